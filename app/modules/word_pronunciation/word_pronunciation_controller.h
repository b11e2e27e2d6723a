#pragma once

#include "modules/word_pronunciation/api/word_pronunciation_api.h"
#include "modules/word_pronunciation/pronunciation_recorder.h"
#include "modules/word_pronunciation/word_pronunciation_playback.h"
#include "modules/word_pronunciation/word_pronunciation_recording.h"

#include "base/controller/base_controller.h"
#include "base/controller/paged_list_model.h"

#include "clock.h"

#include <QAbstractItemModel>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

// Drives the pronunciation tab of one word at a time: all users' recordings and the signed-in
// user's own, each paged by 20 in a list model (a row's role `item` is itemOf()) and cached per
// word for five minutes; records a pronunciation into
// a temporary file, uploads it for review, plays one recording at a time and deletes own ones.
// One instance is shared by every pronunciation tab.
class WordPronunciationController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by WordPronunciationBinding")
    Q_PROPERTY(int currentTab READ currentTab NOTIFY currentTabChanged)
    Q_PROPERTY(QAbstractItemModel *allPronunciations READ allModel CONSTANT)
    Q_PROPERTY(QAbstractItemModel *myPronunciations READ myModel CONSTANT)
    Q_PROPERTY(QString allCountText READ allCountText NOTIFY allPronunciationsChanged)
    Q_PROPERTY(QString myCountText READ myCountText NOTIFY myPronunciationsChanged)
    Q_PROPERTY(bool hasMoreAll READ hasMoreAll NOTIFY hasMoreAllChanged)
    Q_PROPERTY(bool hasMoreMy READ hasMoreMy NOTIFY hasMoreMyChanged)
    Q_PROPERTY(bool isLoadingMore READ isLoadingMore NOTIFY isLoadingMoreChanged)
    Q_PROPERTY(bool isLoadingList READ isLoadingList NOTIFY isLoadingListChanged)
    Q_PROPERTY(QVariant playingId READ playingIdValue NOTIFY playingIdChanged)
    Q_PROPERTY(bool isRecording READ isRecording NOTIFY isRecordingChanged)
    Q_PROPERTY(int recordingSeconds READ recordingSeconds NOTIFY recordingDurationChanged)
    Q_PROPERTY(QString recordingDurationText READ recordingDurationText NOTIFY recordingDurationChanged)
    Q_PROPERTY(bool isUploading READ isUploading NOTIFY isUploadingChanged)
    Q_PROPERTY(double uploadProgress READ uploadProgress NOTIFY uploadProgressChanged)
    Q_PROPERTY(bool isLoggedIn READ isLoggedIn NOTIFY loggedInChanged)

public:
    using List = QList<WordPronunciationModel>;

    static constexpr auto cacheLifetime = std::chrono::seconds(300);
    static inline const QString tag = QStringLiteral("WordPronunciationController");

    WordPronunciationController(std::unique_ptr<PronunciationRecorder> recorder = {},
                                std::shared_ptr<MicrophonePermission> permission = {},
                                WordPronunciationApi *api = nullptr);
    ~WordPronunciationController() override;

    void onInit() override;
    void onClose() override;

    QCoro::Task<void> initWordPronunciations(QString wordId);
    Q_INVOKABLE void initForView(const QString &wordId);
    Q_INVOKABLE void switchTab(int index);
    QCoro::Task<void> loadAllPronunciations(bool loadMore = false);
    QCoro::Task<void> loadMyPronunciations(bool loadMore = false);
    Q_INVOKABLE void loadMoreAllPronunciations();
    Q_INVOKABLE void loadMoreMyPronunciations();
    Q_INVOKABLE void refreshAllPronunciations();
    Q_INVOKABLE void refreshMyPronunciations();
    QCoro::Task<bool> uploadPronunciation();
    QCoro::Task<bool> startRecording();
    QCoro::Task<std::optional<QString>> stopRecording();
    QCoro::Task<void> cancelRecording();
    // Stops the recording and uploads it; a call again while one stops or uploads does nothing.
    QCoro::Task<void> finishRecordingAndUpload();
    QCoro::Task<bool> uploadAudioFile(QString path, std::optional<int> duration);
    QCoro::Task<void> playPronunciation(WordPronunciationModel pronunciation);
    QCoro::Task<void> stopPlaying();
    QCoro::Task<void> deletePronunciation(WordPronunciationModel pronunciation);

    // The views' entries. The record button's check for the panel `requester`: only that panel
    // opens its recording dialog when it passes (several panels may share this controller).
    Q_INVOKABLE void requestRecording(QObject *requester);
    Q_INVOKABLE void startRecordingFromView();
    Q_INVOKABLE void cancelRecordingFromView();
    Q_INVOKABLE void finishRecordingFromView();
    // By the row of a listed recording (tab 0 all, 1 mine).
    Q_INVOKABLE void playItem(int tab, int index);
    // The own recording with this id, wherever it stands now (an upload puts new ones above it).
    Q_INVOKABLE void deleteItem(const QVariant &id);
    Q_INVOKABLE void openLogin();

    // "99+" from 100 on.
    static QString countText(qsizetype count);
    // 65 s: "01:05".
    static QString durationText(int seconds);
    // The item a view shows of a recording.
    static QVariantMap itemOf(const WordPronunciationModel &model);

    std::optional<QString> currentWordId() const { return m_currentWordId; }
    const List &allPronunciations() const { return m_all.items(); }
    const List &myPronunciations() const { return m_my.items(); }
    QAbstractItemModel *allModel() { return &m_all; }
    QAbstractItemModel *myModel() { return &m_my; }
    int currentTab() const { return m_currentTab; }
    QString allCountText() const { return countText(m_all.count()); }
    QString myCountText() const { return countText(m_my.count()); }
    bool hasMoreAll() const { return m_all.hasMore(); }
    bool hasMoreMy() const { return m_my.hasMore(); }
    // A further page of either list is on its way.
    bool isLoadingMore() const { return m_all.isLoadingMore() || m_my.isLoadingMore(); }
    // The first page of either list is on its way. It stays up until both initial pages are in: a
    // flag that fell with the first answer would show the other list as empty while it still loads.
    bool isLoadingList() const { return m_all.isLoading() || m_my.isLoading(); }
    std::optional<qint64> playingId() const { return m_playback.playingId(); }
    QVariant playingIdValue() const { return playingId() ? QVariant(*playingId()) : QVariant(); }
    bool isRecording() const { return m_recording.isRecording(); }
    int recordingSeconds() const { return m_recording.seconds(); }
    QString recordingDurationText() const { return durationText(recordingSeconds()); }
    std::optional<QString> recordingPath() const { return m_recording.path(); }
    bool isUploading() const { return m_isUploading; }
    double uploadProgress() const { return m_uploadProgress; }
    bool isLoggedIn() const;
    bool allLoaded() const { return m_allLoaded; }
    bool myLoaded() const { return m_myLoaded; }
    // The pages shown (1 before the first one is in).
    int allPage() const { return std::max(1, m_all.pagesLoaded()); }
    int myPage() const { return std::max(1, m_my.pagesLoaded()); }

    // Where temporary recordings go (the platform's temporary folder unless set).
    QString temporaryFolder;
    // The file name of a new recording: "pronunciation_<ms since epoch>.m4a".
    static QString recordingFileName(qint64 epochMs) { return WordPronunciationRecording::fileName(epochMs); }

signals:
    void currentTabChanged();
    void allPronunciationsChanged();
    void myPronunciationsChanged();
    void hasMoreAllChanged();
    void hasMoreMyChanged();
    void isLoadingMoreChanged();
    void isLoadingListChanged();
    void playingIdChanged();
    void isRecordingChanged();
    void recordingDurationChanged();
    void isUploadingChanged();
    void uploadProgressChanged();
    void loggedInChanged();
    // The record button's check passed: the panel `requester` opens its recording dialog.
    void recordingDialogRequested(QObject *requester);
    // The finish button's upload has returned: the dialog closes.
    void recordingDialogDone();

private:
    enum class Which { all, my };
    // What a word's list keeps for five minutes: its rows as far as they were paged, with the page
    // counter and has-more flag that belong to them (the values left by another word would page
    // the restored list from the wrong place or not at all).
    struct CachedList
    {
        List items;
        int pages = 1;
        bool hasMore = false;
    };
    using Model = PagedListModel<WordPronunciationModel>;
    Model &_model(Which which) { return which == Which::all ? m_all : m_my; }
    QCoro::Task<void> _load(Which which, bool loadMore);
    // The list's request of a page for the current word.
    QCoro::Task<ListPage<WordPronunciationModel>> _requestPage(Which which, ListPageRequest request);
    // A page for `wordId` came in: a first one opens the word's cache; the list counts as loaded.
    void _pageAnswered(Which which, const QString &wordId, bool first);
    // The cached list of the current word follows the rows its model now shows.
    void _rememberRows(Which which);
    void _followLogin(bool signedIn);
    void _clearWordCache(const QString &wordId);
    void _setUploading(bool value);
    void _setUploadProgress(double value);

    WordPronunciationApi &m_api;
    WordPronunciationRecording m_recording;
    WordPronunciationPlayback m_playback;

    std::optional<QString> m_currentWordId;
    std::optional<QString> m_initializedWordId;
    bool m_isInitializing = false;
    bool m_allLoaded = false;
    bool m_myLoaded = false;
    QHash<QString, CachedList> m_allCache;
    QHash<QString, CachedList> m_myCache;
    QHash<QString, QDateTime> m_cacheTimes;
    // Switching to another word drops what an older request for the list still loads.
    Model m_all;
    Model m_my;
    int m_currentTab = 0;
    bool m_isUploading = false;
    // From the recording's stop to its upload's answer.
    bool m_isFinishing = false;
    // The recordings whose deletion is on its way.
    QSet<qint64> m_deleting;
    double m_uploadProgress = 0;
    bool m_closed = false;
    // Counts the plays and stops asked for, so that a playback set up earlier can tell one came since.
    quint64 m_playRequests = 0;
};
