#pragma once

#include "completion_timeline.h"
#include "learning_completion_data.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <memory>

// The completion record as the screen's QML sees it: the texts and counts, which optional buttons
// exist, and the buttons' taps. Every tap gives a light haptic at once and a medium one 50 ms
// later (both through the haptic service, so they follow the user's switch) and runs its action
// at once; an absent action does nothing.
class LearningCompletion : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the session page from its completion record")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString subtitle READ subtitle CONSTANT)
    Q_PROPERTY(int totalCount READ totalCount CONSTANT)
    Q_PROPERTY(QString countLabel READ countLabel CONSTANT)
    Q_PROPERTY(bool isReview READ isReview CONSTANT)
    Q_PROPERTY(bool hasShare READ hasShare CONSTANT)
    Q_PROPERTY(bool hasReviewAgain READ hasReviewAgain CONSTANT)
    Q_PROPERTY(bool hasLearnAgain READ hasLearnAgain CONSTANT)

public:
    static constexpr std::chrono::milliseconds secondPulseDelay{50};

    explicit LearningCompletion(LearningCompletionData data, QObject *parent = nullptr);

    const LearningCompletionData &data() const { return m_data; }
    QString title() const { return m_data.title; }
    QString subtitle() const { return m_data.subtitle; }
    int totalCount() const { return m_data.totalCount; }
    QString countLabel() const;
    bool isReview() const { return m_data.isReview; }
    bool hasShare() const { return bool(m_data.onShare); }
    bool hasReviewAgain() const { return bool(m_data.onReviewAgain); }
    bool hasLearnAgain() const { return bool(m_data.onLearnAgain); }

    Q_INVOKABLE void finish() { tap(m_data.onFinish); }
    Q_INVOKABLE void share() { tap(m_data.onShare); }
    Q_INVOKABLE void reviewAgain() { tap(m_data.onReviewAgain); }
    Q_INVOKABLE void learnAgain() { tap(m_data.onLearnAgain); }
    Q_INVOKABLE void adjustTarget() { tap(m_data.onAdjustTarget); }

    static void tap(const LearningCompletionInputs::Action &action);

private:
    LearningCompletionData m_data;
};

// Puts `next` (or nothing) in a session's completion slot. The record it replaces is deleted at
// the next turn of the event loop, once the screen that shows it has been told and has let go of
// it: never while one of the record's own buttons (再次学习, 再次复习) runs the action that
// replaces it, and never under a binding of the screen that still reads it.
void replaceCompletion(std::unique_ptr<LearningCompletion> &slot, std::unique_ptr<LearningCompletion> next);

// The completion screen's state: its five timelines and the start-up sequence. start() (the view
// calls it once it is built) schedules the fade and scale at 100 ms, the trophy's bursts at 200 ms
// (reset to 0 when they end), the slide at 400 ms and the statistics at 600 ms, and sets the
// haptic pattern going. The delayed starts are tied to this object: once the screen is gone they
// start nothing; the haptic pattern holds nothing of the screen and runs to its end.
//
// The values move when the view samples them on every frame (advanceFrame), at the clock's time.
class LearningCompletionWidgetState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // Opacity of the whole content.
    Q_PROPERTY(double fade READ fade NOTIFY framed)
    // Scale of the trophy (overshoots a little on its way to 1).
    Q_PROPERTY(double scale READ scale NOTIFY framed)
    // Downward offset of the title, statistics and buttons, as a fraction of their own height
    // (0.2 before the slide, 0 at its end).
    Q_PROPERTY(double slideOffset READ slideOffset NOTIFY framed)
    Q_PROPERTY(double stats READ stats NOTIFY framed)
    // The bursts' progress, linear.
    Q_PROPERTY(double confetti READ confetti NOTIFY framed)

public:
    enum class Timeline { fade, scale, slide, stats, confetti };
    Q_ENUM(Timeline)

    static constexpr std::chrono::milliseconds fadeScaleDelay{100};
    static constexpr std::chrono::milliseconds confettiDelay{200};
    static constexpr std::chrono::milliseconds slideDelay{400};
    static constexpr std::chrono::milliseconds statsDelay{600};
    static constexpr double slideDistance = 0.2;

    explicit LearningCompletionWidgetState(QObject *parent = nullptr);
    ~LearningCompletionWidgetState() override;

    // The start-up sequence, once.
    Q_INVOKABLE void start();
    // Samples every timeline at the clock's time.
    Q_INVOKABLE void advanceFrame();

    double fade() const { return m_fade; }
    double scale() const { return m_scale; }
    double slideOffset() const { return m_slideOffset; }
    double stats() const { return m_stats; }
    double confetti() const { return m_confetti; }
    bool hasStarted(Timeline timeline) const { return timelineOf(timeline).hasStarted(); }

signals:
    void framed();
    void timelineStarted(LearningCompletionWidgetState::Timeline timeline);

private:
    void _initializeAnimations();
    void _startAnimations();
    void _triggerHapticFeedback();
    void run(Timeline timeline);
    CompletionTimeline &timelineOf(Timeline timeline);
    const CompletionTimeline &timelineOf(Timeline timeline) const;

    CompletionTimeline m_fadeController;
    CompletionTimeline m_scaleController;
    CompletionTimeline m_slideController;
    CompletionTimeline m_statsController;
    CompletionTimeline m_confettiController;
    bool m_started = false;
    double m_fade = 0;
    double m_scale = 0;
    double m_slideOffset = slideDistance;
    double m_stats = 0;
    double m_confetti = 0;
};
