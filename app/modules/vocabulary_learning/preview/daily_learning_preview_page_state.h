#pragma once

#include "base/controller/base_controller.h"
#include "base/model/variant_list_model.h"
#include "modules/vocabulary/models/today_word_dto.h"

#include <QAbstractListModel>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

// The preview of the day's words before a session: the words in groups of ten, paging, and the
// start action that closes the preview and opens the session. It shows the words it was given and
// loads none; opened without any, it goes back at once. When it starts it hands every word to the
// speech preloader (three fetched at once) without waiting.
class DailyLearningPreviewPageState : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the preview route")
    Q_PROPERTY(int currentPage READ currentPage NOTIFY pageChanged)
    Q_PROPERTY(int totalPages READ totalPages CONSTANT)
    Q_PROPERTY(int wordCount READ wordCount CONSTANT)
    // One row per word of the shown group, with the roles id, word, translation, pronunciation,
    // pronunciationLabel and partOfSpeech ("" for an absent part of speech). Every group shows on
    // rows of its own (each card asks once for the favourite state of its word).
    Q_PROPERTY(QAbstractListModel *currentWords READ currentWordModel CONSTANT)
    // "第 1 / 3 组".
    Q_PROPERTY(QString title READ title NOTIFY pageChanged)
    // "下一组" before the last group, "开始学习" on it.
    Q_PROPERTY(QString mainButtonLabel READ mainButtonLabel NOTIFY pageChanged)
    Q_PROPERTY(bool hasPrevious READ hasPrevious NOTIFY pageChanged)
    // The help dialog's questions and answers: the roles question and answer.
    Q_PROPERTY(QAbstractListModel *faqItems READ faqModel CONSTANT)

public:
    static inline const QString tag = QStringLiteral("DailyLearningPreviewPage");
    static constexpr int pageSize = 10;
    static constexpr int immediatePreloads = 3;

    DailyLearningPreviewPageState(QList<TodayWordDto> words, std::function<void()> onStart, QObject *parent = nullptr);
    ~DailyLearningPreviewPageState() override;

    const QList<TodayWordDto> &words() const { return m_words; }
    int currentPage() const { return _currentPage; }
    int totalPages() const { return _totalPages(); }
    int wordCount() const { return int(m_words.size()); }
    QList<TodayWordDto> _currentWords() const;
    // The shown group's rows: wordView of each of its words.
    QVariantList currentWords() const;
    QAbstractListModel *currentWordModel() const { return m_currentWords; }
    QAbstractListModel *faqModel() const { return m_faqItems; }
    QString title() const;
    QString mainButtonLabel() const;
    bool hasPrevious() const { return _currentPage > 0; }
    // The help dialog's rows: [{question, answer}].
    static QVariantList faqItems();
    static QVariantMap wordView(const TodayWordDto &word);
    // The pronunciation in one pair of square brackets, whether or not it came with brackets or
    // slashes of its own; "" for none.
    static QString pronunciationLabel(const QString &pronunciation);

    // The set-up once the page is built: the preload, or the way back when there is nothing to
    // show.
    Q_INVOKABLE void start();
    Q_INVOKABLE void _nextPage();
    Q_INVOKABLE void _previousPage();
    // "跳过预览" and the main button on the last group; the session opens once.
    Q_INVOKABLE void startLearning();

    // Replaces the speech preload (tests); an empty function restores TtsPreloadManager's.
    using Preloader = std::function<QCoro::Task<void>(QList<QVariantMap> items, int immediateCount)>;
    static void setPreloaderForTesting(Preloader preloader);

signals:
    void pageChanged();

private:
    int _totalPages() const;
    QCoro::Task<void> _preloadAudioInBackground();
    void goBackWhenShown();
    void _showPage();

    QList<TodayWordDto> m_words;
    std::function<void()> m_onStart;
    int _currentPage = 0;
    bool m_setUp = false;
    bool m_startCalled = false;
    VariantListModel *m_currentWords;
    VariantListModel *m_faqItems;
};
