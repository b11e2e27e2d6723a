/*
 * Runs the completion screen from its record to its animation values. Button taps go through one
 * static function that gives the haptics and then calls the stored action. The screen state resets
 * its timelines, schedules their starts on the shared clock, and turns them into plain values
 * whenever a frame is sampled; starts and samples read the same clock, so the two agree on elapsed
 * time.
 */
#include "learning_completion_widget_state.h"

#include "celebration_haptics.h"
#include "completion_rules.h"

#include "global/services/haptic_feedback_service.h"

#include "clock.h"
#include "container.h"

#include <QPointer>

#include <utility>

using namespace std::chrono_literals;

QString LearningCompletion::countLabel() const
{
    return m_data.countLabel.isEmpty() ? CompletionRules::statsLabel() : m_data.countLabel;
}

LearningCompletion::LearningCompletion(LearningCompletionData data, QObject *parent)
    : QObject(parent), m_data(std::move(data))
{
}

void LearningCompletion::tap(const LearningCompletionInputs::Action &action)
{
    // Without a haptic service both pulses are skipped, but the action below still runs.
    if (auto *haptics = zf::Container::instance().tryFind<HapticFeedbackService>()) {
        haptics->lightImpact();
        QPointer<HapticFeedbackService> guarded(haptics);
        // This delay is tied to no object, so the second pulse still comes when the action
        // replaces the record. The guarded pointer covers the service being destroyed within those
        // 50 ms.
        zf::Clock::instance().singleShot(secondPulseDelay, [guarded] {
            if (guarded)
                guarded->mediumImpact();
        });
    }
    if (action)
        action();
}

void replaceCompletion(std::unique_ptr<LearningCompletion> &slot, std::unique_ptr<LearningCompletion> next)
{
    // Released before the new record is moved in, because assigning over an owning slot would
    // delete the old one on the spot. An empty `next` just leaves the slot empty.
    if (slot)
        slot.release()->deleteLater();
    slot = std::move(next);
}

LearningCompletionWidgetState::LearningCompletionWidgetState(QObject *parent)
    : QObject(parent),
      m_fadeController(600ms, CompletionTimeline::easeOut()),
      m_scaleController(800ms, CompletionTimeline::easeOutBack()),
      m_slideController(800ms, CompletionTimeline::easeOut()),
      m_statsController(1200ms, CompletionTimeline::easeOut()),
      m_confettiController(4000ms, CompletionTimeline::linear())
{
}

LearningCompletionWidgetState::~LearningCompletionWidgetState() = default;

CompletionTimeline &LearningCompletionWidgetState::timelineOf(Timeline timeline)
{
    // as_const selects the const overload; without it this function would call itself forever.
    // Casting the const away again is allowed because this object is not const here.
    return const_cast<CompletionTimeline &>(std::as_const(*this).timelineOf(timeline));
}

const CompletionTimeline &LearningCompletionWidgetState::timelineOf(Timeline timeline) const
{
    switch (timeline) {
    case Timeline::fade:
        return m_fadeController;
    case Timeline::scale:
        return m_scaleController;
    case Timeline::slide:
        return m_slideController;
    case Timeline::stats:
        return m_statsController;
    case Timeline::confetti:
        break;
    }
    return m_confettiController;
}

void LearningCompletionWidgetState::start()
{
    if (m_started)
        return;
    // Set before anything is scheduled, so a repeated start() neither resets running timelines nor
    // queues their starts twice.
    m_started = true;
    _initializeAnimations();
    _startAnimations();
    _triggerHapticFeedback();
}

void LearningCompletionWidgetState::_initializeAnimations()
{
    for (const Timeline timeline : {Timeline::fade, Timeline::scale, Timeline::slide, Timeline::stats, Timeline::confetti})
        timelineOf(timeline).reset();
    // Publishes the values of the reset timelines at once, before the first delay falls due.
    advanceFrame();
}

// Starts a timeline from the present clock time; its value reaches the properties only with the
// next advanceFrame().
void LearningCompletionWidgetState::run(Timeline timeline)
{
    timelineOf(timeline).forward(zf::Clock::instance().nowMs());
    emit timelineStarted(timeline);
}

void LearningCompletionWidgetState::_startAnimations()
{
    // Each delay belongs to this object: a delay that falls due after the screen closed never runs.
    auto &clock = zf::Clock::instance();
    clock.singleShot(fadeScaleDelay, this, [this] {
        run(Timeline::fade);
        run(Timeline::scale);
    });
    clock.singleShot(confettiDelay, this, [this] {
        run(Timeline::confetti);
        // Scheduled from within the start, so the length counts from the moment the bursts begin:
        // 200 ms plus 4000 ms after start(). The sample after the reset publishes the zero even if
        // the view requests no further frame.
        zf::Clock::instance().singleShot(m_confettiController.length(), this, [this] {
            m_confettiController.reset();
            advanceFrame();
        });
    });
    clock.singleShot(slideDelay, this, [this] { run(Timeline::slide); });
    clock.singleShot(statsDelay, this, [this] { run(Timeline::stats); });
}

void LearningCompletionWidgetState::_triggerHapticFeedback() { CelebrationHaptics::play(); }

void LearningCompletionWidgetState::advanceFrame()
{
    // One reading of the time serves all five, so the values belong to the same instant.
    const qint64 now = zf::Clock::instance().nowMs();
    m_fade = m_fadeController.value(now);
    m_scale = m_scaleController.value(now);
    // Turns progress into remaining distance: 0 gives 0.2, 0.5 gives 0.1 and 1 gives 0.
    m_slideOffset = slideDistance * (1 - m_slideController.value(now));
    m_stats = m_statsController.value(now);
    m_confetti = m_confettiController.value(now);
    // Emitted after every value is stored, since all five properties notify through it and
    // bindings read them right away.
    emit framed();
}
