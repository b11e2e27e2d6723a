#pragma once

#include "modules/follow_reading/models/follow_reading_result.h"
#include "modules/reading/detail/reading_detail_follow_reading.h"
#include "modules/reading/detail/reading_detail_read_aloud.h"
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

class ReadingController;

// The article page: the article named by the route (`id`, or the `Article` a tab card passed),
// its paragraphs and translation switches, the look of the text, previous and next article, the
// read-aloud (by paragraph, or word by word in precision mode, with pauses, loop, speed and word
// tracking), the intensive listening sheet and follow-reading.
//
// Every read-aloud loop carries the run it was started for; a stop or a new start ends the run, so
// a loop that finds its run gone neither speaks nor touches the state again. All waits go through
// the framework's clock. Closing the page stops the speech and the media item; a follow-reading
// recording running then is stopped and its late score is dropped.
//
// The read-aloud is ReadingReadAloud's and the follow-reading ReadingFollowReading's, both owned
// by the controller, which shows their state to the page.
class ReadingDetailController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")

    Q_PROPERTY(bool hasArticle READ hasArticle NOTIFY articleChanged)
    // What the page shows in place of the article when there is none to load; empty otherwise.
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged)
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
    Q_PROPERTY(QString rateText READ rateText NOTIFY playbackChanged)
    Q_PROPERTY(int highlightedParagraphIndex READ highlightedParagraphIndex NOTIFY playbackChanged)
    Q_PROPERTY(int currentWordIndex READ currentWordIndex NOTIFY currentWordIndexChanged)
    Q_PROPERTY(bool isLoopSingle READ isLoopSingle NOTIFY playbackChanged)
    Q_PROPERTY(int intervalSeconds READ intervalSeconds NOTIFY playbackChanged)
    Q_PROPERTY(bool isIntensivePlayerVisible READ isIntensivePlayerVisible NOTIFY playbackChanged)
    Q_PROPERTY(bool isPrecisionMode READ isPrecisionMode NOTIFY playbackChanged)
    Q_PROPERTY(bool isUserScrolling READ isUserScrolling WRITE setUserScrolling NOTIFY userScrollingChanged)

public:
    static inline const QString tag = QStringLiteral("ReadingDetailController");
    static constexpr auto startCheckInterval = ReadingReadAloud::startCheckInterval;
    static constexpr int startChecks = ReadingReadAloud::startChecks;
    static constexpr auto completionTimeout = ReadingReadAloud::completionTimeout;
    static constexpr auto pauseStep = ReadingReadAloud::pauseStep;
    static constexpr auto estimateSlice = ReadingReadAloud::estimateSlice;
    static constexpr auto completedDelay = ReadingReadAloud::completedDelay;
    static constexpr auto precisionResumeDelay = ReadingReadAloud::precisionResumeDelay;
    static constexpr auto closeSettle = ReadingReadAloud::closeSettle;
    static constexpr auto autoScrollThrottle = ReadingReadAloud::autoScrollThrottle;
    static constexpr int preloadAhead = ReadingReadAloud::preloadAhead;
    static constexpr int shortestPreloaded = ReadingReadAloud::shortestPreloaded;
    static inline const QString coreType = ReadingFollowReading::coreType;
    static inline const QString learningMode = ReadingFollowReading::learningMode;

    ReadingDetailController();
    ~ReadingDetailController() override;

    void onInit() override;
    void onReady() override;
    // Ends the read-aloud at once, then, in order, waits for the speech to stop and the
    // preloading and media session to end, cleans the follow-reading up, and only then runs the
    // base close; the controller outlives the container's release until that sequence is done.
    void onClose() override;

    // The route's inputs: `id` wins over an `Article` argument (onReady reads the route).
    void applyRoute(const QString &id, const QVariant &arguments);

    const std::optional<Article> &article() const { return m_article; }
    bool hasArticle() const { return m_article.has_value(); }
    QVariant articleValue() const { return m_article ? QVariant::fromValue(*m_article) : QVariant(); }
    QString appBarTitle() const;
    const QString &errorText() const { return m_errorText; }
    const QString &articleId() const { return m_articleId; }
    const QStringList &paragraphs() const { return m_paragraphs; }
    const FontSettings &fontSettings() const { return m_fontSettings; }
    double fontSize() const { return m_fontSettings.fontSize(); }
    QString fontFamily() const { return m_fontSettings.fontFamily(); }
    QString layoutFamily() const;
    QColor fontColor() const { return m_fontSettings.fontColor(); }
    QColor backgroundColor() const { return m_fontSettings.backgroundColor(); }
    bool showChineseTranslation() const { return m_showChineseTranslation; }
    int translationRevision() const { return m_translationRevision; }

    ReadingReadAloud *readAloud() const { return m_readAloud; }
    ReadingFollowReading *followReading() const { return m_followReading; }

    bool isPlaying() const { return m_readAloud->isPlaying(); }
    const QString &readingStatus() const { return m_readAloud->readingStatus(); }
    bool isReadingArticle() const { return m_readAloud->isReadingArticle(); }
    int currentParagraphIndex() const { return m_readAloud->currentParagraphIndex(); }
    bool isReadingCompleted() const { return m_readAloud->isReadingCompleted(); }
    double readingRate() const { return m_readAloud->readingRate(); }
    int highlightedParagraphIndex() const { return m_readAloud->highlightedParagraphIndex(); }
    int currentWordIndex() const { return m_readAloud->currentWordIndex(); }
    PlayMode playMode() const { return m_readAloud->playMode(); }
    bool isLoopSingle() const { return playMode() == PlayMode::loopSingle; }
    int intervalSeconds() const { return m_readAloud->intervalSeconds(); }
    bool isIntensivePlayerVisible() const { return m_readAloud->isIntensivePlayerVisible(); }
    bool isPrecisionMode() const { return m_readAloud->isPrecisionMode(); }
    bool isUserScrolling() const { return m_isUserScrolling; }
    void setUserScrolling(bool scrolling);

protected:
    bool event(QEvent *event) override;

private:
    QCoro::Task<void> _closeSequence(QCoro::Task<void> speechStopped);
    bool m_closing = false;
    bool m_deleteHeld = false;
    ReadingReadAloud *const m_readAloud;
    ReadingFollowReading *const m_followReading;

public:
    // Follow-reading values (the dialog reads them).
    zf::Observable<bool> &isRecording;
    zf::Observable<int> &recordingDuration;
    zf::Observable<QString> &recordingPath;
    zf::Observable<std::optional<FollowReadingResult>> &followReadingResult;
    zf::Observable<bool> &isEvaluating;
    zf::Observable<bool> &isSdkInitialized;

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
    QCoro::Task<void> readArticle(Article article) { return m_readAloud->readArticle(std::move(article)); }
    QCoro::Task<void> readParagraph(QString text) { return m_readAloud->readParagraph(std::move(text)); }
    QCoro::Task<void> togglePlayPause() { return m_readAloud->togglePlayPause(); }
    QCoro::Task<void> playNext() { return m_readAloud->playNext(); }
    QCoro::Task<void> playPrevious() { return m_readAloud->playPrevious(); }
    QCoro::Task<void> playPreviousParagraph() { return m_readAloud->playPreviousParagraph(); }
    QCoro::Task<void> stopAudio(bool clearHighlight = true) { return m_readAloud->stopAudio(clearHighlight); }
    void resetPlayback() { m_readAloud->resetPlayback(); }
    Q_INVOKABLE void setReadingRate(double rate) { m_readAloud->setReadingRate(rate); }
    Q_INVOKABLE void toggleInterval() { m_readAloud->toggleInterval(); }
    Q_INVOKABLE void togglePlayMode() { m_readAloud->togglePlayMode(); }
    Q_INVOKABLE void togglePrecisionMode() { m_readAloud->togglePrecisionMode(); }
    // A horizontal drag over the article ended at `velocity` (pixels per second).
    Q_INVOKABLE void onSwipeEnd(double velocity);
    // For the views: each starts its operation without waiting for it.
    Q_INVOKABLE void read()
    {
        if (m_article)
            launch(readArticle(*m_article), QStringLiteral("朗读失败: "), false);
    }
    Q_INVOKABLE void listen(const QString &text) { launch(readParagraph(text), QStringLiteral("段落朗读失败: "), false); }
    Q_INVOKABLE void stop() { launch(stopAudio(), QStringLiteral("停止朗读失败: "), false); }
    Q_INVOKABLE void playPause() { launch(togglePlayPause(), QStringLiteral("播放失败: "), false); }
    Q_INVOKABLE void next() { launch(playNext(), QStringLiteral("播放失败: "), false); }
    Q_INVOKABLE void previous() { launch(playPrevious(), QStringLiteral("播放失败: "), false); }
    Q_INVOKABLE void previousParagraph() { launch(playPreviousParagraph(), QStringLiteral("播放上一段失败: "), false); }

    // "+0%" at the normal rate, "-100%" at -0.5, "+50%" at 0.25.
    static QString rateLabel(double rate) { return ReadingReadAloud::rateLabel(rate); }
    QString rateText() const { return rateLabel(readingRate()); }
    // The time the estimate waits for a paragraph of `text` at the app-wide rate `rate`.
    static std::chrono::milliseconds estimatedDuration(const QString &text, double rate)
    {
        return ReadingReadAloud::estimatedDuration(text, rate);
    }
    // The word index at `positionMs` of `durationMs` (estimated from `readingRate` when not above
    // 0) over the words starting at `starts` in a text of `length` units; -1 before the first.
    static int trackedWordIndex(const QList<int> &starts, int length, qint64 positionMs, qint64 durationMs,
                                double readingRate)
    {
        return ReadingReadAloud::trackedWordIndex(starts, length, positionMs, durationMs, readingRate);
    }

    // Intensive listening.
    Q_INVOKABLE void toggleIntensivePlayer();
    // The appearance sheet over the page.
    Q_INVOKABLE void openAppearanceSheet();
    QCoro::Task<void> startIntensiveListening(int index);
    Q_INVOKABLE void intensiveListen(int index) { launch(startIntensiveListening(index), QStringLiteral("精听失败: "), false); }
    // The intensive sheet closed (by any means).
    void _onIntensivePlayerClosed();

    // Follow-reading.
    QCoro::Task<void> startFollowReading(int index, QString text)
    {
        return m_followReading->startFollowReading(index, std::move(text));
    }
    Q_INVOKABLE void followRead(int index, const QString &text);
    QCoro::Task<void> startRecording() { return m_followReading->startRecording(); }
    QCoro::Task<std::optional<QString>> stopRecording() { return m_followReading->stopRecording(); }
    QCoro::Task<void> playRecording() { return m_followReading->playRecording(); }

signals:
    void articleChanged();
    void errorTextChanged();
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

    void _closeIntensiveSheet();

    QPointer<ReadingController> _readingController;

    std::optional<Article> m_article;
    QString m_articleId;
    QString m_errorText;
    QVariant m_routeArguments;
    QStringList m_paragraphs;
    FontSettings m_fontSettings;
    bool m_showChineseTranslation = false;
    QHash<int, bool> m_translationVisibility;
    int m_translationRevision = 0;

    bool m_isUserScrolling = false;

    // The article's load; the page's close drops it.
    LatestRequest m_loads;
    int _currentArticleIndex = -1;
    bool _isSwitchingArticle = false;
    bool m_routeApplied = false;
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
