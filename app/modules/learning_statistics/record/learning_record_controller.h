#pragma once

#include "base/bean/learned_word_beans.h"
#include "base/controller/base_controller.h"
#include "base/controller/paged_list_model.h"

#include <QAbstractItemModel>
#include <QDateTime>
#include <QJSValue>
#include <QObject>
#include <QString>
#include <QTimeZone>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

class LearningRecordApi;

namespace zf {
class Binding;
}

// The date texts of the learning record.
namespace learning_record_dates {

// `time` as read in `zone`; an invalid zone stands for the learner's own (the system's) zone.
QDateTime inZone(const QDateTime &time, const QTimeZone &zone = QTimeZone());
// The record's date: "今天 09:05" and "昨天 23:50" by calendar date (not by elapsed 24-hour
// periods), "3天前" for 2 to 6 days back, else "2024-03-05"; a time later than now reads
// "今天 HH:mm" today, "明天 HH:mm" tomorrow and the full date after. Dates, hour and minute are
// read in the learner's time zone (`zone`, the system's when left out).
QString formatDateTime(const QDateTime &time, const QDateTime &now, const QTimeZone &zone = QTimeZone());
// The card's relative time, by elapsed time: "刚刚", "12分钟前", "5小时前", "昨天" (24 up to 48
// hours), "3天前", then "3/5" (month/day); empty for none.
QString relativeTime(const std::optional<QDateTime> &time, const QDateTime &now);
// The detail page's short date: "今天 09:05", "昨天", "3天前", else "3月5日": calendar days in
// the learner's time zone (`zone`, the system's when left out), the time shown in that zone.
QString shortDate(const QDateTime &time, const QDateTime &now, const QTimeZone &zone = QTimeZone());
// "简单", "中等", "困难" for easy, medium and hard in any case; anything else as it stands.
QString difficultyText(const QString &difficulty);
// "传统模式", "卡片模式", else the mode as it stands.
QString learningModeText(const QString &mode);

} // namespace learning_record_dates

// The learning record: the words the user has learned, a page of 20 at a time (most recently
// learned first), filtered by learning mode, mastery or review (the two exclude each other), the
// cards' display mode ("none", "chinese" hides the translations, "russian" the words; kept under
// "learningRecordHideMode") and the current word, which the tablet's detail pane and the word
// detail page show. A reply for filters the controller no longer holds is dropped; a failed first
// page keeps the loaded words and shows the error; a failed next page keeps them shown and is
// asked for again by the next scroll or "重试". The first page loads again when learning ends.
class LearningRecordController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    // Rows: `word` (the card's map: see wordView), `wordId`.
    Q_PROPERTY(QAbstractItemModel *learnedWords READ learnedWordsModel CONSTANT)
    Q_PROPERTY(int wordCount READ wordCount NOTIFY wordsChanged)
    Q_PROPERTY(bool isLoadingMore READ isLoadingMore NOTIFY stateChanged)
    Q_PROPERTY(bool hasError READ hasError NOTIFY stateChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)
    Q_PROPERTY(int totalCount READ totalCount NOTIFY stateChanged)
    // The filter bar's "共 N 个单词".
    Q_PROPERTY(QString totalCountText READ totalCountText NOTIFY stateChanged)
    Q_PROPERTY(bool hasNext READ hasNext NOTIFY stateChanged)
    Q_PROPERTY(QString selectedLearningMode READ selectedLearningModeText NOTIFY filtersChanged)
    Q_PROPERTY(bool masteredOnly READ masteredOnly NOTIFY filtersChanged)
    Q_PROPERTY(bool reviewOnly READ reviewOnly NOTIFY filtersChanged)
    Q_PROPERTY(QString hideMode READ hideMode NOTIFY hideModeChanged)
    Q_PROPERTY(bool hideTranslation READ hideTranslation NOTIFY hideModeChanged)
    Q_PROPERTY(int currentWordIndex READ currentWordIndex NOTIFY currentWordChanged)
    // The current word's map (see wordView); empty when there is none.
    Q_PROPERTY(QVariantMap currentWord READ currentWordView NOTIFY currentWordChanged)
    Q_PROPERTY(bool hasCurrentWord READ hasCurrentWord NOTIFY currentWordChanged)

public:
    static inline const QString tag = QStringLiteral("LearningRecordController");
    static inline const QString hideModeKey = QStringLiteral("learningRecordHideMode");
    static constexpr int pageSize = 20;

    explicit LearningRecordController(QObject *parent = nullptr);
    ~LearningRecordController() override;

    void onInit() override;
    void onClose() override;
    void onReady() override;

    // Reads the route's arguments ({"filter": "review"} shows only the words due for review) and
    // starts the first load.
    void applyArguments(const QVariant &arguments);

    QCoro::Task<void> loadLearnedWords(bool isLoadMore = false);
    QCoro::Task<void> loadMore();
    QCoro::Task<void> refreshData();
    Q_INVOKABLE void setReviewOnly(bool value);
    Q_INVOKABLE void setMasteredOnly(bool value);
    // "traditional", "flashcard", or an empty text for every mode.
    Q_INVOKABLE void setLearningModeFilter(const QString &mode);
    Q_INVOKABLE void clearFilters();
    Q_INVOKABLE void clearMasteredAndReviewFilters();
    QCoro::Task<void> setHideMode(QString mode);
    QCoro::Task<void> toggleHideMode();
    QCoro::Task<void> toggleHideTranslation();
    Q_INVOKABLE void setCurrentWordIndex(int index);
    std::optional<LearnedWordDto> getCurrentWord() const;

    // The page's actions, started without waiting. `done`, when callable, is called once the
    // first page has come (or failed), so a pull's indicator lasts as long as its load.
    Q_INVOKABLE void refresh(const QJSValue &done = QJSValue());
    Q_INVOKABLE void requestMore();
    Q_INVOKABLE void chooseHideMode(const QString &mode);
    // A tap on the word at `index`: it becomes the current word; on a phone-sized window the word
    // detail page opens with {"wordIndex": index}.
    Q_INVOKABLE void openWord(int index, bool largeScreen);
    Q_INVOKABLE void speakCurrentWord();
    Q_INVOKABLE void goBack();

    // The date texts on the clock's now.
    Q_INVOKABLE QString formatDateTime(const QVariant &time) const;

    const QList<LearnedWordDto> &learnedWords() const { return m_words.items(); }
    QAbstractItemModel *learnedWordsModel() { return &m_words; }
    PagedListModel<LearnedWordDto> &pagedWords() { return m_words; }
    int wordCount() const { return m_words.count(); }
    bool isLoadingMore() const { return m_words.isLoadingMore(); }
    bool hasError() const { return m_hasError; }
    QString errorMessage() const { return m_errorMessage; }
    int totalCount() const { return m_totalCount; }
    QString totalCountText() const { return QStringLiteral("共 ") + QString::number(m_totalCount) + QStringLiteral(" 个单词"); }
    int currentPage() const { return m_currentPage; }
    // A further page exists (none before the first page is in).
    bool hasNext() const { return m_words.pagesLoaded() > 0 && m_words.hasMore(); }
    const std::optional<QString> &selectedLearningMode() const { return m_learningMode; }
    QString selectedLearningModeText() const { return m_learningMode.value_or(QString()); }
    bool masteredOnly() const { return m_masteredOnly; }
    bool reviewOnly() const { return m_reviewOnly; }
    QString hideMode() const { return m_hideMode; }
    bool hideTranslation() const { return m_hideMode == QStringLiteral("chinese"); }
    int currentWordIndex() const { return m_currentWordIndex; }
    QVariantMap currentWordView() const;
    bool hasCurrentWord() const { return getCurrentWord().has_value(); }
    // The request a load would send now for `page`.
    LearnedWordsRequestDto requestFor(int page) const;

    // A word as the views show it: the DTO's keys, with the dates as local "yyyy-MM-ddTHH:mm:ss"
    // texts, plus `relativeTime`, `difficultyText`, `learningModeText`, `firstLearnedText`,
    // `lastLearnedText`, `nextReviewText` and `masteryText`.
    QVariantMap wordView(const LearnedWordDto &word) const;

signals:
    void wordsChanged();
    void stateChanged();
    void filtersChanged();
    void hideModeChanged();
    void currentWordChanged();

private:
    void startFirstPage();
    void listenToLearningEvents();
    void setError(const QString &message);
    void logLine(const QString &message) const;
    // A page arrived for the current filters: the count, the page and the summary line.
    void pageTaken(int page, int totalCount, int currentPage);
    void pageRefused(int page);
    friend struct LearningRecordPages;

    std::shared_ptr<LearningRecordApi> m_api;
    PagedListModel<LearnedWordDto> m_words;
    bool m_hasError = false;
    QString m_errorMessage;
    int m_totalCount = 0;
    int m_currentPage = 1;
    std::optional<QString> m_learningMode;
    bool m_masteredOnly = false;
    bool m_reviewOnly = false;
    QString m_sortBy = QStringLiteral("lastLearnedAt");
    QString m_sortOrder = QStringLiteral("desc");
    QString m_hideMode = QStringLiteral("none");
    int m_currentWordIndex = 0;
    // The current word's pronunciation was asked for: it ends with its word and with the page.
    bool m_spoke = false;
    void stopSpeaking();
    bool m_argumentsApplied = false;
};

// Registers the controller lazily; a registration already in place (the list under the word
// detail page) stays.
std::shared_ptr<zf::Binding> learningRecordBinding();
