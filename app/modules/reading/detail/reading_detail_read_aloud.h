#pragma once

#include "modules/reading/models/article.h"

#include "base/controller/while_alive.h"

#include "clock.h"

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <optional>

class BaseController;
class HybridTtsService;
class SheetState;
class TtsPreloadManager;

enum class PlayMode { sequence, loopSingle };

// The article page's read-aloud: paragraph after paragraph or one paragraph, normal or word by
// word (precision mode), with pauses, loop, speed, word tracking, scrolling, preloading and the
// media item; and the playback side of the intensive listening sheet.
//
// Every read-aloud loop carries the run it was started for (a ticket of `m_runs`); a stop or a new
// start ends the run, so a loop whose run ended neither speaks nor touches the state again: its
// awaits go through whileCurrent, which answers nothing once the run ended or the reading is gone.
// All waits go through the framework's clock.
class ReadingReadAloud : public QObject
{
    Q_OBJECT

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

    // What the reading asks of its page.
    struct Page
    {
        // Splits `article` into paragraphs when that has not been done yet (setParagraphs follows).
        std::function<void(const Article &)> splitArticle;
        // The article on the page, none while it loads.
        std::function<std::optional<Article>()> article;
        // The learner scrolls the article: no scrolling to the paragraph read.
        std::function<bool()> learnerScrolls;
    };

    // `owner` launches the stops the reading starts without waiting (and is its parent).
    ReadingReadAloud(BaseController *owner, Page page);
    ~ReadingReadAloud() override;

    // The article's paragraphs; the cursor goes back before the first.
    void setParagraphs(const QStringList &paragraphs);
    // Ends every run and clears the state at once, then stops the speech, waits `closeSettle`,
    // clears the preloading and ends the media session; the page closes. The returned task
    // touches nothing of this object once it has started waiting.
    QCoro::Task<void> close();

    bool isPlaying() const { return m_isPlaying; }
    const QString &readingStatus() const { return m_readingStatus; }
    bool isReadingArticle() const { return m_isReadingArticle; }
    int currentParagraphIndex() const { return m_currentParagraphIndex; }
    bool isReadingCompleted() const { return m_isReadingCompleted; }
    double readingRate() const { return m_readingRate; }
    int highlightedParagraphIndex() const { return m_highlightedParagraphIndex; }
    int currentWordIndex() const { return m_currentWordIndex; }
    PlayMode playMode() const { return m_playMode; }
    int intervalSeconds() const { return m_intervalSeconds; }
    bool isIntensivePlayerVisible() const { return m_isIntensivePlayerVisible; }
    bool isPrecisionMode() const { return m_isPrecisionMode; }

    QCoro::Task<void> readArticle(Article article);
    QCoro::Task<void> readParagraph(QString text);
    QCoro::Task<void> togglePlayPause();
    QCoro::Task<void> playNext();
    QCoro::Task<void> playPrevious();
    QCoro::Task<void> playPreviousParagraph();
    QCoro::Task<void> stopAudio(bool clearHighlight = true);
    void resetPlayback();
    void resetRate() { m_readingRate = 0; }
    void setReadingRate(double rate);
    void toggleInterval();
    void togglePlayMode();
    void togglePrecisionMode();
    QCoro::Task<void> _preloadArticleAudio(Article article);

    // Intensive listening: the sheet's state, the paragraph looped in it, and its end (back to
    // reading in order without pauses; the caller stops the speech).
    void setCursor(int index);
    void setIntensiveVisible(bool visible);
    void setPrecision(bool precision);
    void setIntensiveSheet(SheetState *sheet) { _intensiveSheet = sheet; }
    bool hasIntensiveSheet() const { return _intensiveSheet; }
    QCoro::Task<void> loopCurrentParagraph();
    void leaveIntensive();
    // Something plays, or the intensive sheet is open.
    bool isBusy() const { return m_isPlaying || _intensiveSheet || m_isIntensivePlayerVisible; }
    // The page takes another article: the intensive sheet closes and whatever plays ends.
    QCoro::Task<void> leaveArticle();

    // "+0%" at the normal rate, "-100%" at -0.5, "+50%" at 0.25.
    static QString rateLabel(double rate);
    // The time the estimate waits for a paragraph of `text` at the app-wide rate `rate`.
    static std::chrono::milliseconds estimatedDuration(const QString &text, double rate);
    // The word index at `positionMs` of `durationMs` (estimated from `readingRate` when not above
    // 0) over the words starting at `starts` in a text of `length` units; -1 before the first.
    static int trackedWordIndex(const QList<int> &starts, int length, qint64 positionMs, qint64 durationMs,
                                double readingRate);

signals:
    void playbackChanged();
    void currentWordIndexChanged();
    // Bring paragraph `index` into view.
    void scrollToParagraphRequested(int index);

private:
    QCoro::Task<void> _playNextParagraph(LatestRequest::Ticket run, bool isLooping = false);
    QCoro::Task<void> _playNextParagraphPrecision(LatestRequest::Ticket run, bool isLooping);
    QCoro::Task<void> _waitForParagraphCompletion(LatestRequest::Ticket run);
    QCoro::Task<void> _waitWithTimeEstimation(LatestRequest::Ticket run);
    // Counts the pause down; false when the run ended meanwhile.
    QCoro::Task<bool> _pause(LatestRequest::Ticket run);
    void _completePlayback();
    void _startWordTracking(const QString &text);
    void _stopWordTracking();
    void _applyPlaybackRate();
    void _scrollToCurrentParagraph();
    void _preloadNextParagraphs();
    QCoro::Task<void> _startMediaSession(QString title);
    // Speaks `text` in Russian with the current voice and rate; empty once `run` ended.
    QCoro::Task<Guarded<bool>> _speak(LatestRequest::Ticket run, QString text);
    // `task`'s answer, empty once `run` ended or this reading is gone.
    template<typename T>
    QCoro::Task<Guarded<T>> whileRun(LatestRequest::Ticket run, QCoro::Task<T> task)
    {
        return lifetime::awaitedWhile(QPointer<QObject>(this), lifetime::Current{&m_runs, run}, std::move(task));
    }
    void launchStop();

    void setPlaying(bool playing);
    void setStatus(const QString &status);
    void setReadingArticle(bool reading);
    void setCompleted(bool completed);
    void setHighlighted(int index);
    void setWordIndex(int index);

    BaseController *m_owner;
    Page m_page;
    HybridTtsService *_ttsService = nullptr;
    TtsPreloadManager *_preloadManager = nullptr;
    QStringList m_paragraphs;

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
    qint64 _lastAutoScrollMillis = 0;
    // The last text asked of the speech service and when.
    QString _lastSpeechText;
    std::optional<qint64> _lastSpeechMs;
    // The read-aloud runs: begin() starts one and ends the one before, drop() ends it (a stop).
    LatestRequest m_runs;
    PlayMode m_playMode = PlayMode::sequence;
    int m_intervalSeconds = 0;
    bool m_isIntensivePlayerVisible = false;
    bool m_isPrecisionMode = true;
    QPointer<SheetState> _intensiveSheet;
    zf::TimerHandle _completedTimer;
};
