#pragma once

#include "modules/word_pronunciation/api/word_pronunciation_api.h"
#include "modules/word_pronunciation/pronunciation_recorder.h"

#include "base/controller/base_controller.h"

#include "clock.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class TtsAudioPlayer;

// Drives the pronunciation tab of one word at a time: all users' recordings and the signed-in
// user's own, each paged by 20 and cached per word for five minutes; records a pronunciation into
// a temporary file, uploads it for review, plays one recording at a time and deletes own ones.
// One instance is shared by every pronunciation tab.
class WordPronunciationController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by WordPronunciationBinding")
    Q_PROPERTY(int currentTab READ currentTab NOTIFY currentTabChanged)
    Q_PROPERTY(QVariantList allPronunciations READ allPronunciationItems NOTIFY allPronunciationsChanged)
    Q_PROPERTY(QVariantList myPronunciations READ myPronunciationItems NOTIFY myPronunciationsChanged)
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
    using SharedList = std::shared_ptr<List>;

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
    QCoro::Task<void> finishRecordingAndUpload();
    QCoro::Task<bool> uploadAudioFile(QString path, std::optional<int> duration);
    QCoro::Task<void> playPronunciation(WordPronunciationModel pronunciation);
    QCoro::Task<void> stopPlaying();
    QCoro::Task<void> deletePronunciation(WordPronunciationModel pronunciation);

    // The views' entries: by the id of a listed recording (tab 0 all, 1 mine).
    Q_INVOKABLE void requestRecording();
    Q_INVOKABLE void startRecordingFromView();
    Q_INVOKABLE void cancelRecordingFromView();
    Q_INVOKABLE void finishRecordingFromView();
    Q_INVOKABLE void playItem(int tab, int index);
    Q_INVOKABLE void deleteItem(int index);
    Q_INVOKABLE void openLogin();

    // "99+" from 100 on.
    static QString countText(qsizetype count);
    // 65 s: "01:05".
    static QString durationText(int seconds);
    // The item a view shows of a recording.
    static QVariantMap itemOf(const WordPronunciationModel &model);

    std::optional<QString> currentWordId() const { return m_currentWordId; }
    const List &allPronunciations() const { return *m_all; }
    const List &myPronunciations() const { return *m_my; }
    int currentTab() const { return m_currentTab; }
    QVariantList allPronunciationItems() const;
    QVariantList myPronunciationItems() const;
    QString allCountText() const { return countText(m_all->size()); }
    QString myCountText() const { return countText(m_my->size()); }
    bool hasMoreAll() const { return m_hasMoreAll; }
    bool hasMoreMy() const { return m_hasMoreMy; }
    bool isLoadingMore() const { return m_isLoadingMore; }
    bool isLoadingList() const { return m_isLoadingList; }
    std::optional<qint64> playingId() const { return m_playingId; }
    QVariant playingIdValue() const { return m_playingId ? QVariant(*m_playingId) : QVariant(); }
    bool isRecording() const { return m_isRecording; }
    int recordingSeconds() const { return m_recordingSeconds; }
    QString recordingDurationText() const { return durationText(m_recordingSeconds); }
    std::optional<QString> recordingPath() const { return m_recordingPath; }
    bool isUploading() const { return m_isUploading; }
    double uploadProgress() const { return m_uploadProgress; }
    bool isLoggedIn() const;
    bool allLoaded() const { return m_allLoaded; }
    bool myLoaded() const { return m_myLoaded; }
    int allPage() const { return m_allPage; }
    int myPage() const { return m_myPage; }

    // Where temporary recordings go (the platform's temporary folder unless set).
    QString temporaryFolder;
    // The file name of a new recording: "pronunciation_<ms since epoch>.m4a".
    static QString recordingFileName(qint64 epochMs);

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
    // The record button's check passed: the view opens the recording dialog.
    void recordingDialogRequested();
    // The finish button's upload has returned: the dialog closes.
    void recordingDialogDone();

private:
    enum class Which { all, my };
    QCoro::Task<void> _load(Which which, bool loadMore);
    QCoro::Task<bool> _checkMicrophonePermission();
    bool _handlePermissionStatus(MicrophonePermissionStatus status, bool afterRequest);
    void _clearWordCache(const QString &wordId);
    void _setList(Which which, SharedList list);
    void _setHasMore(Which which, bool value);
    void _setPlayingId(std::optional<qint64> id);
    void _setRecording(bool value);
    void _setRecordingSeconds(int seconds);
    void _setUploading(bool value);
    void _setUploadProgress(double value);
    void _setLoadingMore(bool value);
    void _setLoadingList(bool value);
    void _watchPlaybackEnd(qint64 id);
    void _deleteFile(const QString &path);
    bool _playerPlaying() const;
    TtsAudioPlayer *_player() const;

    WordPronunciationApi &m_api;
    std::unique_ptr<PronunciationRecorder> m_recorder;
    std::shared_ptr<MicrophonePermission> m_permission;

    std::optional<QString> m_currentWordId;
    std::optional<QString> m_initializedWordId;
    bool m_isInitializing = false;
    bool m_allLoaded = false;
    bool m_myLoaded = false;
    QHash<QString, SharedList> m_allCache;
    QHash<QString, SharedList> m_myCache;
    QHash<QString, QDateTime> m_cacheTimes;
    int m_allPage = 1;
    int m_myPage = 1;
    bool m_hasMoreAll = true;
    bool m_hasMoreMy = true;
    bool m_isLoadingMore = false;
    bool m_isLoadingList = false;
    SharedList m_all = std::make_shared<List>();
    SharedList m_my = std::make_shared<List>();
    int m_currentTab = 0;
    std::optional<qint64> m_playingId;
    bool m_isRecording = false;
    int m_recordingSeconds = 0;
    std::optional<QString> m_recordingPath;
    bool m_isUploading = false;
    double m_uploadProgress = 0;
    zf::TimerHandle m_recordingTimer;
    zf::TimerHandle m_endWatch;
    bool m_closed = false;
};
