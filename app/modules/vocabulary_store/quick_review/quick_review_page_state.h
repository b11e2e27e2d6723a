#pragma once

#include "speech/tts_preload_manager.h"
#include "modules/vocabulary/models/vocabulary_data.h"
#include "modules/vocabulary_store/word_list/wordbook_words_controller.h"

#include <QAbstractListModel>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <chrono>

class WordbookWordsController;

// What the cards need to know about texts: the Russian-word test and the tags worth showing.
struct QuickReviewText
{
    // True when the trimmed text holds at least one Cyrillic letter а–я, А–Я, ё or Ё.
    static bool isRussianWord(const QString &text);
    // The tags without difficulty labels ("easy", "中等", "Level 3", "初级"...), in their order.
    static QStringList shownTags(const QStringList &tags);
    // The description under the meaning: none when empty or the same as the translation.
    static QString shownDescription(const RussianWordDto &word);
};

// The pager's pages: one per word of the review and, while a further page loads, one last page
// with a spinner. Kept in step with the controller's list by inserting and removing rows, so the
// pager keeps its position and its pages when the review grows.
class QuickReviewWordsModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    enum Role {
        WordIdRole = Qt::UserRole + 1,
        WordRole,
        TranslationRole,
        PronunciationRole,
        PartOfSpeechRole,
        ExamplesRole,
        ExampleTranslationRole,
        DescriptionRole,
        TagsRole,
        IsRussianRole,
        IsLoaderRole,
    };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Brings the rows to `words` followed by the spinner page when `loader`.
    void sync(const QList<RussianWordDto> &words, bool loader);
    int wordCount() const { return int(m_words.size()); }
    bool hasLoader() const { return m_loader; }

signals:
    void countChanged();

private:
    QList<RussianWordDto> m_words;
    bool m_loader = false;
};

// The speech the review page uses; replaced in tests.
class QuickReviewSpeech
{
public:
    virtual ~QuickReviewSpeech() = default;
    // The app-wide auto-play setting of the speech service.
    virtual bool autoPlay() const;
    virtual void preload(const QString &text, TtsPreloadPriority priority);
    virtual void play(WordbookWordsController &controller, const QString &wordId, const QString &text);

    static QuickReviewSpeech &current();
    // nullptr puts the real speech back.
    static void setForTest(QuickReviewSpeech *speech);
};

// The state of the quick-review page: the pager's model, the page's start (preloading and the
// delayed first playback), the page changes with their load-more, preload and playback, and the
// error view's actions.
class QuickReviewPageState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(WordbookWordsController *controller READ controller WRITE setController NOTIFY controllerChanged)
    Q_PROPERTY(QuickReviewWordsModel *pages READ pages CONSTANT)
    Q_PROPERTY(bool showPager READ showPager NOTIFY stateChanged)
    Q_PROPERTY(int position READ position NOTIFY stateChanged)
    Q_PROPERTY(int total READ total NOTIFY stateChanged)

public:
    static inline const QString tag = QStringLiteral("QuickReviewPage");
    static constexpr auto openingPlayDelay = std::chrono::milliseconds(500);
    static constexpr auto swipePlayDelay = std::chrono::milliseconds(300);
    // A further page is asked for when at most this many words remain ahead.
    static constexpr int loadMoreRemaining = 5;
    static constexpr int preloadCount = 4;

    explicit QuickReviewPageState(QObject *parent = nullptr);

    WordbookWordsController *controller() const { return m_controller.data(); }
    void setController(WordbookWordsController *controller);
    QuickReviewWordsModel *pages() { return &m_pages; }
    // The pager, or the error view when there is no word to show (the spinner page counts as one).
    bool showPager() const;
    // 1-based position of the word shown, and the review's length, for the badge.
    int position() const;
    int total() const;

    // The page was drawn: preload from the word shown and, with auto-play, play it after a moment.
    Q_INVOKABLE void start();
    // The pager moved to page `index`.
    Q_INVOKABLE void pageChanged(int index);
    // The error view's "重新加载": the review from page 1 at its first word.
    Q_INVOKABLE void reload();
    // The app bar's back button: the review stops before the page goes; the error view's "返回"
    // leaves it running.
    Q_INVOKABLE void leave(bool stopReview);

    void _preloadNextWords(WordbookWordsController &controller, int start);

signals:
    void controllerChanged();
    void stateChanged();

private:
    void controllerUpdated();
    void playLater(std::chrono::milliseconds delay, const RussianWordDto &word);

    QPointer<WordbookWordsController> m_controller;
    QuickReviewWordsModel m_pages;
    // The delayed playbacks in the order they were asked for, and the latest one that has played.
    int m_playsAsked = 0;
    int m_lastPlayed = 0;
    // The count of the list's play and stop requests right after this page's last own playback.
    quint64 m_audioAfterOwnPlay = 0;
};
