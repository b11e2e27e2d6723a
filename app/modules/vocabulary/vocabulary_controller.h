#pragma once

#include "base/api/vocabulary_api.h"
#include "base/bean/wordbook_beans.h"
#include "base/controller/base_controller.h"
#include "base/model/variant_list_model.h"
#include "modules/vocabulary/models/learning_word_data.h"
#include "modules/vocabulary/models/today_word_dto.h"
#include "modules/vocabulary/models/vocabulary_data.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

struct LearningSessionTarget;

// The vocabulary tab's long-lived controller: the learning mode shown, the user's word books with
// their records in that mode, the progress of each book, a cache of each mode's list, the flags
// the tab renders, deletion, the reset on a user change, and the start of a learning session with
// the word preview before it and the hand-over of the preview's words to the session.
//
// Every load is tagged with the mode it asked for: its reply is stored in that mode's cache and
// shown only while that mode is still the current one, so a late reply never lands under another
// mode.
class VocabularyController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the vocabulary binding")
    // The index of the current mode in LearningMode order (0 traditional .. 3 progressive).
    Q_PROPERTY(int currentMode READ currentModeIndex NOTIFY currentModeChanged)
    // The records of the current mode that hold a word book, in the server's order: the record's
    // map (see recordView()) as "row", its fields as roles.
    Q_PROPERTY(QAbstractItemModel *books READ booksModel CONSTANT)
    Q_PROPERTY(int shownBookCount READ shownBookCount NOTIFY learningRecordsChanged)
    Q_PROPERTY(int bookCount READ bookCount NOTIFY learningRecordsChanged)
    // Word-book id -> progress map (see progressView()).
    Q_PROPERTY(QVariantMap bookProgress READ bookProgressView NOTIFY bookProgressChanged)
    Q_PROPERTY(bool hasNetworkError READ hasNetworkError NOTIFY hasNetworkErrorChanged)
    Q_PROPERTY(QString networkErrorMessage READ networkErrorMessage NOTIFY networkErrorMessageChanged)
    Q_PROPERTY(bool isDeleting READ isDeleting NOTIFY isDeletingChanged)
    Q_PROPERTY(bool isPreviewLoading READ isPreviewLoading NOTIFY isPreviewLoadingChanged)
    // The login flag of the authentication service, for the page's signed-out view.
    Q_PROPERTY(bool isLoggedIn READ isLoggedIn NOTIFY isLoggedInChanged)

public:
    static constexpr auto cacheLifetime = std::chrono::minutes(30);
    static constexpr auto switchDebounce = std::chrono::milliseconds(300);
    static inline const QString loadKeyPrefix = QStringLiteral("learning_records_load_");
    static inline const QString switchKeyPrefix = QStringLiteral("learning_records_");
    static inline const QString noAnswerMessage = QStringLiteral("网络或者服务器连接失败，请检查网络设置或稍后重试");
    static inline const QString randomModeKey = QStringLiteral("randomModeEnabled");

    explicit VocabularyController(QObject *parent = nullptr);
    ~VocabularyController() override;

    void onInit() override;
    void onReady() override;
    void onClose() override;

    // ---- state
    LearningMode currentMode() const { return m_currentMode; }
    int currentModeIndex() const { return learningModeIndex(m_currentMode); }
    const QList<LearningRecordBean> &learningRecords() const { return m_learningRecords; }
    const QMap<QString, LearningProgress> &bookProgress() const { return m_bookProgress; }
    bool hasNetworkError() const { return m_hasNetworkError; }
    QString networkErrorMessage() const { return m_networkErrorMessage; }
    bool isDeleting() const { return m_isDeleting; }
    bool isPreviewLoading() const { return m_isPreviewLoading; }
    bool isLoggedIn() const;
    int bookCount() const { return int(m_learningRecords.size()); }
    bool hasCache(LearningMode mode) const { return m_recordsCache.contains(mode); }
    std::optional<QList<LearningWordData>> prefetchedWords() const { return m_prefetchedWords; }

    // ---- operations
    QCoro::Task<void> switchLearningMode(LearningMode mode);
    // Never fails.
    QCoro::Task<void> refreshData();
    std::optional<LearningProgress> getBookProgress(const QString &wordbookId) const;
    // Never fails.
    QCoro::Task<void> updateSingleBookProgress(QString wordbookId);
    // True when the book was deleted.
    QCoro::Task<bool> removeVocabularyBook(QString wordbookId);
    void resetForUserSwitch();

    // Opening a learning session; a repeated start of the session already on top does nothing.
    QCoro::Task<void> startTraditionalLearning(QString bookId, bool isReviewMode);
    QCoro::Task<void> startFlashcardLearning(QString bookId, bool isReviewMode, bool isSentenceMode);
    QCoro::Task<void> startProgressiveLearning(QString bookId, bool isReviewMode);
    // The words of the last preview shown, once; none afterwards.
    std::optional<QList<LearningWordData>> consumePrefetchedWords();

    // ---- for QML (each starts the operation above without waiting)
    Q_INVOKABLE void switchLearningModeAt(int modeIndex);
    Q_INVOKABLE void refresh();
    // The progress map of the book, or null when it has none.
    Q_INVOKABLE QVariant bookProgressOf(const QString &wordbookId) const;
    // Emits bookRemovalFinished with the outcome.
    Q_INVOKABLE void removeBook(const QString &wordbookId);
    Q_INVOKABLE void startTraditional(const QString &bookId, bool isReviewMode);
    Q_INVOKABLE void startFlashcard(const QString &bookId, bool isReviewMode, bool isSentenceMode);
    Q_INVOKABLE void startProgressive(const QString &bookId, bool isReviewMode);
    // The preview page's start action: closes the preview and opens the session it was shown for.
    Q_INVOKABLE void startFromPreview();

    QVariantList learningRecordsView() const;
    QAbstractItemModel *booksModel() { return &m_booksModel; }
    int shownBookCount() const { return m_booksModel.count(); }
    QVariantMap bookProgressView() const;
    // {wordbookId, title, description, category, difficulty, reviewStatus, authorName,
    //  coverImageUrl, wordCount (null when unknown), isPublic (null when unknown), isAdded,
    //  learnedWordCount, totalCount, todayLearnedCount, todayReviewCount (each 0 when absent),
    //  updatedAt, hasWordbook}; absent texts are empty.
    static QVariantMap recordView(const LearningRecordBean &record);
    // {vocabularyBookId, learnedWords, totalWords, progressPercentage (a fraction), lastStudyTime,
    //  wordReviewCount}
    static QVariantMap progressView(const LearningProgress &progress);

    // ---- seams
    // Shows the preview of `words`; its start action is startFromPreview(). Tests replace it.
    std::function<void(const QList<TodayWordDto> &words)> showPreviewPage;
    // Runs `step` after the next frame (the window's next frame, or the next event-loop turn when
    // there is no window). Tests replace it.
    std::function<void(std::function<void()> step)> afterNextFrame;
    // The study settings' "previewPageEnabled" (none: the preview is shown). A new controller
    // starts with defaultPreviewPageSetting(), which the study settings fill at start-up.
    std::function<std::optional<bool>()> previewPageSetting;
    static std::function<std::optional<bool>()> &defaultPreviewPageSetting();
    // Whether the session controller registered for the page on top is the one a start would open
    // (kind 0 traditional, 1 flash cards, 2 progressive; book id, review flag, sentence flag).
    // The learning sessions' module answers here; with none set, no session is open.
    std::function<bool(int kind, const QString &bookId, bool isReviewMode, bool isSentenceMode)> sessionMatches;

    VocabularyApi api;

signals:
    void currentModeChanged();
    void learningRecordsChanged();
    void bookProgressChanged();
    void hasNetworkErrorChanged();
    void networkErrorMessageChanged();
    void isDeletingChanged();
    void isPreviewLoadingChanged();
    void isLoggedInChanged();
    // The outcome of removeBook().
    void bookRemovalFinished(const QString &wordbookId, bool removed);

private:
    using SessionTarget = LearningSessionTarget;

    QCoro::Task<void> _loadInitialData();
    QCoro::Task<void> _loadUserVocabularyBooks();
    QCoro::Task<void> _loadUserVocabularyBooksWithLightLoading();
    // The light load as a debounced step: true once it ran.
    QCoro::Task<bool> _lightLoadStep();
    QCoro::Task<void> _loadBooks(bool light);
    // A records reply and the user generation (see m_userGeneration) of the request it answers.
    struct RecordsReply
    {
        HttpResponse<ApiResponse<QList<LearningRecordBean>>> response;
        quint64 generation = 0;
    };
    // The records of `mode`, through the shared in-flight request of that mode.
    QCoro::Task<RecordsReply> _fetchRecords(LearningMode mode);
    bool _handleRecordsResponse(LearningMode mode, const HttpResponse<ApiResponse<QList<LearningRecordBean>>> &response);
    void _updateProgressFromRecord(const LearningRecordBean &record);
    void _handleNetworkError(const QString &message);
    void _clearNetworkError();
    bool _isCacheValid(LearningMode mode) const;
    void _loadFromCache(LearningMode mode);
    void _clearAllCache();
    void _setRecords(QList<LearningRecordBean> records);
    void _setDeleting(bool deleting);
    void _setPreviewLoading(bool loading);
    void _listenToCustomWordbookEvents();

    bool _isAlreadyOnLearningPage(const SessionTarget &target) const;
    QCoro::Task<void> _navigateWithPreview(SessionTarget target);
    QCoro::Task<bool> _checkAndShowPreview(SessionTarget target);
    bool _getRandomModeSetting() const;
    static void _openSession(const SessionTarget &target);

    LearningMode m_currentMode = LearningMode::traditional;
    VariantListModel m_booksModel{{"wordbookId", "recordWordbookId", "title", "description", "category", "difficulty",
                                   "coverImageUrl", "wordCount", "learnedWordCount", "totalCount", "todayLearnedCount",
                                   "todayReviewCount"}};
    QList<LearningRecordBean> m_learningRecords;
    QMap<QString, LearningProgress> m_bookProgress;
    bool m_hasNetworkError = false;
    QString m_networkErrorMessage;
    bool m_isDeleting = false;
    bool m_isPreviewLoading = false;
    QMap<LearningMode, QList<LearningRecordBean>> m_recordsCache;
    QMap<LearningMode, QDateTime> m_cacheTimes;
    std::optional<QList<LearningWordData>> m_prefetchedWords;
    // The session the shown preview leads to.
    std::unique_ptr<SessionTarget> m_pendingSession;
    // Mode switches waiting for their debounced load with the loading flag raised.
    int m_pendingSwitchLoads = 0;
    // Raised by every reset on a user change: a request asked before it answers for the user
    // who has gone, and its reply is dropped.
    quint64 m_userGeneration = 0;
};
