#pragma once

#include "base/controller/property_changes.h"
#include "wordbook_export_service.h"

#include "base/api/vocabulary_api.h"
#include "base/controller/base_controller.h"
#include "base/controller/paged_list_model.h"
#include "modules/vocabulary/models/vocabulary_data.h"

#include "router.h"

#include <QAbstractItemModel>
#include <QJSValue>
#include <QList>
#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <algorithm>
#include <optional>

// Speaks the words of a list and their examples, one utterance at a time, and remembers what is
// being spoken: a word's id, or "example_" and the hash of the example text.
class WordbookAudioService : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isPlaying READ isPlaying NOTIFY isPlayingChanged)
    Q_PROPERTY(QString currentPlayingId READ currentPlayingId NOTIFY currentPlayingIdChanged)

public:
    static inline const QString tag = QStringLiteral("WordbookAudioService");

    using QObject::QObject;

    QCoro::Task<void> playPronunciation(QString wordId, QString text);
    QCoro::Task<void> playExamplePronunciation(QString text);
    QCoro::Task<void> stopPronunciation();
    void dispose();
    void preloadWordsAudio(const QList<RussianWordDto> &words);
    void preloadWordAudio(const RussianWordDto &word);

    bool isPlaying() const { return m_isPlaying; }
    QString currentPlayingId() const { return m_currentPlayingId; }
    void setState(bool playing, const QString &id);
    static QString exampleId(const QString &text);
    // How many plays and stops have been asked for so far: a change tells a caller that waited
    // that something was played or stopped meanwhile.
    quint64 requestsBegun() const { return m_requestsBegun; }

signals:
    void isPlayingChanged();
    void currentPlayingIdChanged();
    // Either of the two changed (the controller passes it on).
    void changed();

private:
    // The answer of `task` while no later play or stop has begun since `ticket`.
    template<typename T>
    QCoro::Task<Guarded<T>> whileCurrent(LatestRequest::Ticket ticket, QCoro::Task<T> task);

    // A new play or stop: it takes over from the one before.
    LatestRequest::Ticket beginRequest()
    {
        ++m_requestsBegun;
        return m_plays.begin();
    }

    bool m_isPlaying = false;
    QString m_currentPlayingId;
    LatestRequest m_plays;
    quint64 m_requestsBegun = 0;
};

// The words of one word book, 20 a page from the server (the list model `words`, whose rows have
// the roles `wordData`, the word as a map, and `wordId`), filtered by a keyword on the server,
// with the book's header, pronunciation, the look-up sheet, the state the quick review works on,
// the snapshot of the list kept around a quick review, and the export to page images.
class WordbookWordsController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the route's binding")
    Q_PROPERTY(QString wordbookId READ wordbookId NOTIFY wordbookIdChanged)
    Q_PROPERTY(bool hasWordbookInfo READ hasWordbookInfo NOTIFY hasWordbookInfoChanged)
    Q_PROPERTY(QString wordbookTitle READ wordbookTitle NOTIFY wordbookTitleChanged)
    Q_PROPERTY(int wordbookWordCount READ wordbookWordCount NOTIFY wordbookWordCountChanged)
    Q_PROPERTY(QString wordbookDifficulty READ wordbookDifficulty NOTIFY wordbookDifficultyChanged)
    Q_PROPERTY(QAbstractItemModel *words READ wordsModel CONSTANT)
    Q_PROPERTY(int wordCount READ wordCount NOTIFY wordCountChanged)
    Q_PROPERTY(int currentPage READ currentPage NOTIFY currentPageChanged)
    Q_PROPERTY(int totalCount READ totalCount NOTIFY totalCountChanged)
    Q_PROPERTY(bool hasNext READ hasNext NOTIFY hasNextChanged)
    Q_PROPERTY(QString searchKeyword READ searchKeyword NOTIFY searchKeywordChanged)
    Q_PROPERTY(bool isLoadingMore READ isLoadingMore NOTIFY isLoadingMoreChanged)
    Q_PROPERTY(bool hasReachedEnd READ hasReachedEnd NOTIFY hasReachedEndChanged)
    Q_PROPERTY(bool isLoadingQuickReview READ isLoadingQuickReview NOTIFY isLoadingQuickReviewChanged)
    Q_PROPERTY(int quickReviewWordCount READ quickReviewWordCount NOTIFY quickReviewWordCountChanged)
    Q_PROPERTY(QString hideMode READ hideMode NOTIFY hideModeChanged)
    Q_PROPERTY(bool isQuickReviewMode READ inQuickReview NOTIFY isQuickReviewModeChanged)
    Q_PROPERTY(int currentQuickReviewIndex READ quickReviewIndex NOTIFY currentQuickReviewIndexChanged)
    Q_PROPERTY(bool hasCurrentQuickWord READ hasCurrentQuickWord NOTIFY hasCurrentQuickWordChanged)
    Q_PROPERTY(WordbookAudioService *audioService READ audio CONSTANT)
    Q_PROPERTY(WordbookExportService *exportService READ exporter CONSTANT)

public:
    static inline const QString tag = QStringLiteral("WordbookWordsController");
    static inline const QString routeName = QStringLiteral("/wordbook-words");
    // Distance from the end of the list below which the next page is loaded.
    static constexpr double loadMoreDistance = 200;

    // Without an id the controller takes the route's "wordbookId" argument when it is ready.
    explicit WordbookWordsController(std::optional<QString> wordbookId = std::nullopt, QObject *parent = nullptr);
    ~WordbookWordsController() override;

    void onInit() override;
    void onReady() override;
    void onClose() override;

    // True when the load ended in a failure.
    QCoro::Task<bool> loadWordbookWords(bool refresh = false);
    QCoro::Task<void> refreshData();
    Q_INVOKABLE void searchWords(const QString &keyword);
    Q_INVOKABLE void clearSearch();
    QCoro::Task<void> _autoLoadMore();
    void preloadWordsAudio(const QList<RussianWordDto> &words) { audioService.preloadWordsAudio(words); }
    QCoro::Task<void> playPronunciation(QString wordId, QString text);
    QCoro::Task<void> playExamplePronunciation(QString text);
    QCoro::Task<void> openDictionary(QString word);
    Q_INVOKABLE void setHideMode(const QString &mode);
    Q_INVOKABLE void saveCurrentState();
    QCoro::Task<void> restoreSavedState();
    QCoro::Task<void> exportWordbookToImages();

    // QML faces.
    // A pull to refresh: `done` runs once the first page has answered (or failed).
    Q_INVOKABLE void refresh(const QJSValue &done = QJSValue());
    // The list view reports its scroll position; near the end the next page is loaded.
    Q_INVOKABLE void onScrolled(double maxExtent, double offset);
    Q_INVOKABLE void play(const QString &wordId, const QString &text) { playPronunciation(wordId, text); }
    Q_INVOKABLE void playExample(const QString &text) { playExamplePronunciation(text); }
    Q_INVOKABLE void lookUp(const QString &word) { openDictionary(word); }
    Q_INVOKABLE void restore() { restoreSavedState(); }
    Q_INVOKABLE void startExport() { exportWordbookToImages(); }

    QString wordbookId() const { return m_wordbookId; }
    const std::optional<WordbookInfoDto> &wordbookInfo() const { return m_wordbookInfo; }
    bool hasWordbookInfo() const { return m_wordbookInfo.has_value(); }
    QString wordbookTitle() const { return m_wordbookInfo ? m_wordbookInfo->title : QString(); }
    int wordbookWordCount() const { return m_wordbookInfo ? m_wordbookInfo->wordCount : 0; }
    QString wordbookDifficulty() const { return m_wordbookInfo ? m_wordbookInfo->difficulty.value_or(QString()) : QString(); }
    const QList<RussianWordDto> &words() const { return m_words.items(); }
    QAbstractItemModel *wordsModel() { return &m_words; }
    int wordCount() const { return m_words.count(); }
    // The page last asked for: 1 while a first page (a new search, a refresh) is on its way, the
    // next one while a further page is, else the last page shown (1 before the first one is in).
    // A further page that fails leaves it where it was before.
    int currentPage() const
    {
        if (m_words.isLoading())
            return 1;
        if (m_words.isLoadingMore())
            return m_words.pagesLoaded() + 1;
        return std::max(1, m_words.pagesLoaded());
    }
    int pageSize() const { return m_words.pageSize(); }
    int totalCount() const { return m_totalCount; }
    int totalPages() const { return m_totalPages; }
    // A page after the ones shown exists (none before the first one is in).
    bool hasNext() const { return m_words.pagesLoaded() > 0 && m_words.hasMore(); }
    bool hasPrevious() const { return m_hasPrevious; }
    QString searchKeyword() const { return m_searchKeyword; }
    // The list's next page or the quick review's is on its way.
    bool isLoadingMore() const { return m_words.isLoadingMore() || m_isLoadingMoreForReview; }
    bool hasReachedEnd() const { return m_hasReachedEnd; }
    bool isLoadingQuickReview() const { return m_isLoadingQuickReview; }
    int quickReviewWordCount() const { return int(quickReviewWords.size()); }
    QString hideMode() const { return m_hideMode; }
    WordbookAudioService *audio() { return &audioService; }
    WordbookExportService *exporter() { return &exportService; }

    // The list view's scroll offset, written by the page; none while no list is shown.
    std::optional<double> scrollOffset;

    // Quick-review state, worked on by WordbookQuickReview.
    bool isQuickReviewMode = false;
    int currentQuickReviewIndex = 0;
    QList<RussianWordDto> quickReviewWords;
    void setLoadingQuickReview(bool loading);

    static inline const QString quickReviewTag = QStringLiteral("WordbookQuickReviewMixin");
    // The word shown, while a review runs and its index is inside the list.
    std::optional<RussianWordDto> currentQuickWord() const;
    Q_INVOKABLE void stopQuickReview();
    void setQuickReviewIndex(int index);

    bool inQuickReview() const { return isQuickReviewMode; }
    int quickReviewIndex() const { return currentQuickReviewIndex; }
    bool hasCurrentQuickWord() const { return currentQuickWord().has_value(); }

    WordbookAudioService audioService;
    WordbookExportService exportService;

signals:
    void wordbookIdChanged();
    void hasWordbookInfoChanged();
    void wordbookTitleChanged();
    void wordbookWordCountChanged();
    void wordbookDifficultyChanged();
    void wordCountChanged();
    void currentPageChanged();
    void totalCountChanged();
    void hasNextChanged();
    void searchKeywordChanged();
    void isLoadingMoreChanged();
    void hasReachedEndChanged();
    void isLoadingQuickReviewChanged();
    void quickReviewWordCountChanged();
    void hideModeChanged();
    void isQuickReviewModeChanged();
    void currentQuickReviewIndexChanged();
    void hasCurrentQuickWordChanged();
    // Any of the above may have changed (the page states listen).
    void changed();
    // The page jumps, without animation, to a restored scroll offset.
    void jumpToOffset(double offset);

private:
    // The quick review's requests work on the list's pages and its snapshot.
    friend class WordbookQuickReview;

    // The notify signal of each property that changed, then changed().
    void notifyChanged();
    // The keyword sent with a page request: none while the search field is empty.
    std::optional<QString> keywordFilter() const
    {
        return m_searchKeyword.isEmpty() ? std::nullopt : std::optional(m_searchKeyword);
    }
    void _clearWordbookData();
    void _listenToCustomWordbookEvents();
    // One page of the list; `owner` is reached only from the answer's hook, which runs while the
    // list, and so the controller, exists.
    static QCoro::Task<ListPage<RussianWordDto>> _loadPage(WordbookWordsController *owner,
                                                           QCoro::Task<HttpResponse<Json>> call);
    // What a page says of the book besides its words.
    void _takePageInfo(const WordbookWordsResponse &reply);
    // The error toast of a refused page, unless the page has closed.
    void _showRefusal(const QString &message);
    // Shows `words` as the first `pages` pages (a saved list, the quick review's pages).
    void _showWords(QList<RussianWordDto> words, int pages, bool hasNext);

    VocabularyApi _vocabularyApi;
    bool m_started = false;
    bool m_closed = false;
    // The reason of the latest failed or refused page, for the load-more log.
    QString m_lastLoadFailure;
    QString m_wordbookId;
    std::optional<WordbookInfoDto> m_wordbookInfo;
    // Superseded requests (a new keyword, a refresh) are dropped when they answer.
    PagedListModel<RussianWordDto> m_words;
    int m_totalCount = 0;
    int m_totalPages = 0;
    bool m_hasPrevious = false;
    QString m_searchKeyword;
    bool m_isLoadingQuickReview = false;
    QString m_hideMode = QStringLiteral("none");
    bool m_isLoadingMoreForReview = false;
    // Bumped whenever the list stops the review's paging (the list back, a search, a refresh): a
    // review page answering after that is dropped, the first page of a start included.
    int m_quickReviewPaging = 0;
    // Counts the review's starts: a dropped start lowers the loading flag only while no later one
    // has begun.
    int m_quickReviewStarts = 0;
    bool m_hasReachedEnd = false;

    double _savedScrollOffset = 0;
    QList<RussianWordDto> _savedWords;
    int _savedPage = 1;
    int _savedTotalCount = 0;
    int _savedTotalPages = 0;
    bool _savedHasNext = false;
    bool _savedHasPrevious = false;

    PropertyChanges m_changes{this};
};

// Registers the word-list controller for the route "/wordbook-words".
class WordbookWordsBinding : public zf::Binding
{
public:
    void dependencies() override;
};
