#pragma once

#include "modules/follow_reading/models/follow_reading_result.h"
#include "modules/reading/models/article.h"
#include "modules/reading/models/font_settings.h"

#include "base/controller/base_controller.h"
#include "modules/word_lookup/sheet_presenter.h"

#include "clock.h"
#include "reactive.h"

#include "router.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>
#include <optional>

class HybridTtsService;
class ReadingController;
class TtsPreloadManager;

enum class PlayMode { sequence, loopSingle };

// The article page: the article named by the route (`id`, or the `Article` a tab card passed),
// its paragraphs and translation switches, the look of the text, previous and next article, the
// read-aloud (by paragraph, or word by word in precision mode, with pauses, loop, speed and word
// tracking), the intensive listening sheet and follow-reading.
//
// Every read-aloud loop carries the run it was started for; a stop or a new start ends the run, so
// a loop that finds its run gone neither speaks nor touches the state again. All waits go through
// the framework's clock. Closing the page stops the speech and the media item; a follow-reading
// recording running then is stopped and its late score is dropped.
class ReadingDetailController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")

    Q_PROPERTY(bool hasArticle READ hasArticle NOTIFY articleChanged)
    Q_PROPERTY(QVariant article READ articleValue NOTIFY articleChanged)
    Q_PROPERTY(QString appBarTitle READ appBarTitle NOTIFY articleChanged)
    Q_PROPERTY(QStringList paragraphs READ paragraphs NOTIFY articleChanged)
    Q_PROPERTY(double fontSize READ fontSize NOTIFY fontSettingsChanged)
    Q_PROPERTY(QString fontFamily READ fontFamily NOTIFY fontSettingsChanged)
    // The family handed to text layout: empty for the default face.
    Q_PROPERTY(QString layoutFamily READ layoutFamily NOTIFY fontSettingsChanged)
    Q_PROPERTY(QColor fontColor READ fontColor NOTIFY fontSettingsChanged)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor NOTIFY fontSettingsChanged)
    Q_PROPERTY(bool showChineseTranslation READ showChineseTranslation NOTIFY translationChanged)
    // Changes whenever a paragraph's own translation switch does (views rebind through it).
    Q_PROPERTY(int translationRevision READ translationRevision NOTIFY translationChanged)

    Q_PROPERTY(bool isPlaying READ isPlaying NOTIFY playbackChanged)
    Q_PROPERTY(QString readingStatus READ readingStatus NOTIFY playbackChanged)
    Q_PROPERTY(bool isReadingArticle READ isReadingArticle NOTIFY playbackChanged)
    Q_PROPERTY(int currentParagraphIndex READ currentParagraphIndex NOTIFY playbackChanged)
    Q_PROPERTY(bool isReadingCompleted READ isReadingCompleted NOTIFY playbackChanged)
    Q_PROPERTY(double readingRate READ readingRate NOTIFY playbackChanged)
    Q_PROPERTY(int highlightedParagraphIndex READ highlightedParagraphIndex NOTIFY playbackChanged)
    Q_PROPERTY(int currentWordIndex READ currentWordIndex NOTIFY currentWordIndexChanged)
    Q_PROPERTY(bool isLoopSingle READ isLoopSingle NOTIFY playbackChanged)
    Q_PROPERTY(int intervalSeconds READ intervalSeconds NOTIFY playbackChanged)
    Q_PROPERTY(bool isIntensivePlayerVisible READ isIntensivePlayerVisible NOTIFY playbackChanged)
    Q_PROPERTY(bool isPrecisionMode READ isPrecisionMode NOTIFY playbackChanged)
    Q_PROPERTY(bool isUserScrolling READ isUserScrolling WRITE setUserScrolling NOTIFY userScrollingChanged)

public:
    static inline const QString tag = QStringLiteral("ReadingDetailController");
    static constexpr auto startCheckInterval = std::chrono::milliseconds(100);
    static constexpr int startChecks = 20;
    static constexpr auto completionTimeout = std::chrono::seconds(120);
    static constexpr auto pauseStep = std::chrono::seconds(1);
    static constexpr auto estimateSlice = std::chrono::milliseconds(500);
    static constexpr auto completedDelay = std::chrono::seconds(2);
    static constexpr auto precisionResumeDelay = std::chrono::milliseconds(200);
    static constexpr auto closeSettle = std::chrono::milliseconds(200);
    static constexpr auto autoScrollThrottle = std::chrono::milliseconds(300);
    static constexpr int preloadAhead = 3;
    static constexpr int shortestPreloaded = 20;
    static inline const QString coreType = QStringLiteral("sent.eval.ru");
    static inline const QString learningMode = QStringLiteral("reading");

    ReadingDetailController();
    ~ReadingDetailController() override;

    void onInit() override;
    void onReady() override;
    void onClose() override;

    // The route's inputs: `id` wins over an `Article` argument (onReady reads the route).
    void applyRoute(const QString &id, const QVariant &arguments);

    const std::optional<Article> &article() const { return m_article; }
    bool hasArticle() const { return m_article.has_value(); }
    QVariant articleValue() const { return m_article ? QVariant::fromValue(*m_article) : QVariant(); }
    QString appBarTitle() const;
    const QString &articleId() const { return m_articleId; }
    const QStringList &paragraphs() const { return m_paragraphs; }
    const FontSettings &fontSettings() const { return m_fontSettings; }
    double fontSize() const { return m_fontSettings.fontSize; }
    QString fontFamily() const { return m_fontSettings.fontFamily; }
    QString layoutFamily() const;
    QColor fontColor() const { return m_fontSettings.fontColor; }
    QColor backgroundColor() const { return m_fontSettings.backgroundColor; }
    bool showChineseTranslation() const { return m_showChineseTranslation; }
    int translationRevision() const { return m_translationRevision; }

    bool isPlaying() const { return m_isPlaying; }
    const QString &readingStatus() const { return m_readingStatus; }
    bool isReadingArticle() const { return m_isReadingArticle; }
    int currentParagraphIndex() const { return m_currentParagraphIndex; }
    bool isReadingCompleted() const { return m_isReadingCompleted; }
    double readingRate() const { return m_readingRate; }
    int highlightedParagraphIndex() const { return m_highlightedParagraphIndex; }
    int currentWordIndex() const { return m_currentWordIndex; }
    PlayMode playMode() const { return m_playMode; }
    bool isLoopSingle() const { return m_playMode == PlayMode::loopSingle; }
    int intervalSeconds() const { return m_intervalSeconds; }
    bool isIntensivePlayerVisible() const { return m_isIntensivePlayerVisible; }
    bool isPrecisionMode() const { return m_isPrecisionMode; }
    bool isUserScrolling() const { return m_isUserScrolling; }
    void setUserScrolling(bool scrolling);

    // Follow-reading values (the dialog reads them).
    zf::Observable<bool> isRecording{false};
    zf::Observable<int> recordingDuration{0};
    zf::Observable<QString> recordingPath;
    zf::Observable<std::optional<FollowReadingResult>> followReadingResult;
    zf::Observable<bool> isEvaluating{false};
    zf::Observable<bool> isSdkInitialized{false};

    // Article and appearance.
    QCoro::Task<void> loadArticleDetail();
    Q_INVOKABLE bool isParagraphTranslationVisible(int index) const { return m_translationVisibility.value(index, false); }
    Q_INVOKABLE void toggleParagraphTranslation(int index);
    Q_INVOKABLE void toggleChineseTranslation();
    QCoro::Task<void> goToPreviousArticle();
    QCoro::Task<void> goToNextArticle();
    Q_INVOKABLE void previousArticle();
    Q_INVOKABLE void nextArticle();
    Q_INVOKABLE void updateFontSize(double size);
    Q_INVOKABLE void updateFontFamily(const QString &family);
    Q_INVOKABLE void updateFontColor(const QColor &color);
    Q_INVOKABLE void updateBackgroundColor(const QColor &color);
    // The appearance sheet's reset: size 18, the default face, black on white.
    Q_INVOKABLE void resetAppearance();
    // The Chinese paragraph of `index`: the translation's pieces between blank lines, by position.
    static QString getChineseParagraph(const QString &content, const QString &translation, int index);
    Q_INVOKABLE QString chineseParagraph(int index) const;
    // The pieces of `content` between blank lines that hold more than white space, unchanged.
    static QStringList splitParagraphs(const QString &content);

    // Read-aloud.
    QCoro::Task<void> readArticle();
    QCoro::Task<void> readParagraph(QString text);
    QCoro::Task<void> togglePlayPause();
    QCoro::Task<void> playNext();
    QCoro::Task<void> playPrevious();
    QCoro::Task<void> playPreviousParagraph();
    QCoro::Task<void> stopAudio(bool clearHighlight = true);
    void resetPlayback();
    Q_INVOKABLE void setReadingRate(double rate);
    Q_INVOKABLE void toggleInterval();
    Q_INVOKABLE void togglePlayMode();
    Q_INVOKABLE void togglePrecisionMode();
    // A horizontal drag over the article ended at `velocity` (pixels per second).
    Q_INVOKABLE void onSwipeEnd(double velocity);
    // For the views: each starts its operation without waiting for it.
    Q_INVOKABLE void read() { launch(readArticle(), QStringLiteral("朗读失败: "), false); }
    Q_INVOKABLE void listen(const QString &text) { launch(readParagraph(text), QStringLiteral("段落朗读失败: "), false); }
    Q_INVOKABLE void stop() { launch(stopAudio(), QStringLiteral("停止朗读失败: "), false); }
    Q_INVOKABLE void playPause() { launch(togglePlayPause(), QStringLiteral("播放失败: "), false); }
    Q_INVOKABLE void next() { launch(playNext(), QStringLiteral("播放失败: "), false); }
    Q_INVOKABLE void previous() { launch(playPrevious(), QStringLiteral("播放失败: "), false); }
    Q_INVOKABLE void previousParagraph() { launch(playPreviousParagraph(), QStringLiteral("播放上一段失败: "), false); }

    // "+0%" at the normal rate, "-100%" at -0.5, "+50%" at 0.25.
    static QString rateLabel(double rate);
    Q_INVOKABLE QString rateText() const { return rateLabel(m_readingRate); }
    // The time the estimate waits for a paragraph of `text` at the app-wide rate `rate`.
    static std::chrono::milliseconds estimatedDuration(const QString &text, double rate);
    // The word index at `positionMs` of `durationMs` (estimated from `readingRate` when not above
    // 0) over the words starting at `starts` in a text of `length` units; -1 before the first.
    static int trackedWordIndex(const QList<int> &starts, int length, qint64 positionMs, qint64 durationMs,
                                double readingRate);

    // Intensive listening.
    Q_INVOKABLE void toggleIntensivePlayer();
    // The appearance sheet over the page.
    Q_INVOKABLE void openAppearanceSheet();
    QCoro::Task<void> startIntensiveListening(int index);
    Q_INVOKABLE void intensiveListen(int index) { launch(startIntensiveListening(index), QStringLiteral("精听失败: "), false); }
    // The intensive sheet closed (by any means).
    void _onIntensivePlayerClosed();

    // Follow-reading.
    QCoro::Task<void> _initFollowReadingSDK();
    QCoro::Task<void> startFollowReading(int index, QString text);
    Q_INVOKABLE void followRead(int index, const QString &text);
    QCoro::Task<void> startRecording();
    QCoro::Task<std::optional<QString>> stopRecording();
    QCoro::Task<void> playRecording();
    QCoro::Task<void> _handleFollowReadingResult(QString json, quint64 recording);
    QCoro::Task<void> _cleanupRecording();

signals:
    void articleChanged();
    void fontSettingsChanged();
    void translationChanged();
    void playbackChanged();
    void currentWordIndexChanged();
    void userScrollingChanged();
    // For the page's list: bring paragraph `index` into view (animated), or jump to the top.
    void scrollToParagraphRequested(int index);
    void scrollToTopRequested();

private:
    void _initializeParagraphs(const Article &article);
    void _applyTranslationVisibilityToAll(bool visible);
    QCoro::Task<void> _saveToReadingHistory(Article article);
    void _initReadingControllerContext(const QVariant &arguments);
    QCoro::Task<void> _switchTo(int index);
    QCoro::Task<void> _stepArticle(bool next);
    QCoro::Task<void> _switchByHistorySequence(bool isNext);
    void _updateThemeColors(bool isDark);
    void setFontSettings(const FontSettings &settings);

    QCoro::Task<void> _playNextParagraph(quint64 run, bool isLooping = false);
    QCoro::Task<void> _playNextParagraphPrecision(quint64 run, bool isLooping);
    QCoro::Task<void> _waitForParagraphCompletion(quint64 run);
    QCoro::Task<void> _waitWithTimeEstimation(quint64 run);
    // Counts the pause down; false when the run ended meanwhile.
    QCoro::Task<bool> _pause(quint64 run);
    void _completePlayback();
    void _startWordTracking(const QString &text);
    void _stopWordTracking();
    void _applyPlaybackRate();
    void _scrollToCurrentParagraph();
    void _preloadNextParagraphs();
    QCoro::Task<void> _preloadArticleAudio(Article article);
    QCoro::Task<void> _startMediaSession();
    // A new run: the running loop, if any, ends.
    quint64 beginRun();
    bool runAlive(quint64 run) const { return run == m_run && !m_stopRequested; }
    void _closeIntensiveSheet();

    void setPlaying(bool playing);
    void setStatus(const QString &status);
    void setReadingArticle(bool reading);
    void setCursor(int index);
    void setCompleted(bool completed);
    void setHighlighted(int index);
    void setWordIndex(int index);
    void setIntensiveVisible(bool visible);
    void setPrecision(bool precision);

    HybridTtsService *_ttsService = nullptr;
    TtsPreloadManager *_preloadManager = nullptr;
    QPointer<ReadingController> _readingController;

    std::optional<Article> m_article;
    QString m_articleId;
    QVariant m_routeArguments;
    QStringList m_paragraphs;
    FontSettings m_fontSettings;
    bool m_showChineseTranslation = false;
    QHash<int, bool> m_translationVisibility;
    int m_translationRevision = 0;

    bool m_isPlaying = false;
    QString m_readingStatus;
    bool m_isReadingArticle = false;
    int m_currentParagraphIndex = -1;
    bool m_isReadingCompleted = false;
    double m_readingRate = 0;
    int m_highlightedParagraphIndex = -1;
    int m_currentWordIndex = -1;
    QMetaObject::Connection _wordTrackingSubscription;
    QList<int> _wordStartOffsets;
    int _trackedLength = 0;
    bool m_isUserScrolling = false;
    qint64 _lastAutoScrollMillis = 0;
    bool m_stopRequested = false;
    quint64 m_run = 0;
    PlayMode m_playMode = PlayMode::sequence;
    int m_intervalSeconds = 0;
    bool m_isIntensivePlayerVisible = false;
    bool m_isPrecisionMode = true;
    QPointer<SheetState> _intensiveSheet;
    zf::TimerHandle _completedTimer;

    int _currentArticleIndex = -1;
    bool _isSwitchingArticle = false;
    bool m_routeApplied = false;

    std::optional<QString> _refText;
    zf::TimerHandle _recordingTimer;
    int _recordingTicks = 0;
    // Counts the recordings; a score of an earlier one, or one after the dialog closed, is dropped.
    quint64 m_recording = 0;
};

// The route's binding: the history service and the page's controller, both made on first use.
class ReadingDetailBinding : public zf::Binding
{
public:
    void dependencies() override;
};

// The state of a sheet over the article page (the intensive listening player, the appearance
// sheet): the page's controller, null once the page is gone.
class ReadingSheetState : public SheetState
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the article page")
    Q_PROPERTY(ReadingDetailController *controller READ controller NOTIFY controllerChanged)

public:
    explicit ReadingSheetState(ReadingDetailController *controller);
    ReadingDetailController *controller() const { return m_controller; }

signals:
    void controllerChanged();

private:
    QPointer<ReadingDetailController> m_controller;
};
