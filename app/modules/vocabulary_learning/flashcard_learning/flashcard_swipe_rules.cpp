/*
 * Turns a drag offset into the card's look and a release into a swipe or a spring back, and gives
 * the card its haptics and speech. The rules are pure functions of the drag, which feedback
 * gathers into one map for the view. On release the view needs releaseSpeed first, as its result
 * is the velocity that release judges. The effects class stands apart from the rules and shares no
 * state with them.
 */
#include "flashcard_swipe_rules.h"

#include "global/services/haptic_feedback_service.h"
#include "modules/vocabulary_learning/session/learning_speech.h"

#include <algorithm>
#include <cmath>

namespace {

const QColor kGreen(0x4C, 0xAF, 0x50);
const QColor kRed(0xF4, 0x43, 0x36);
const QColor kLightCard(0xFF, 0xFF, 0xFF);
const QColor kDarkCard(0x1E, 0x29, 0x3B);

// Clamped because setAlphaF expects a value from 0 to 1.
QColor withAlpha(QColor color, double alpha)
{
    color.setAlphaF(float(std::clamp(alpha, 0.0, 1.0)));
    return color;
}

// Linear blend of a towards b by t, alpha included.
QColor blend(const QColor &a, const QColor &b, double t)
{
    const auto mix = [t](float x, float y) { return x + (y - x) * float(t); };
    QColor out;
    out.setRgbF(mix(a.redF(), b.redF()), mix(a.greenF(), b.greenF()), mix(a.blueF(), b.blueF()), mix(a.alphaF(), b.alphaF()));
    return out;
}

// An offset of 0 gives red, in line with release, which sends it left. It is not seen: the card
// and shadow colours return early at 0, and the border's alpha is then 0.
const QColor &sideColor(double dragX) { return dragX > 0 ? kGreen : kRed; }

} // namespace

FlashcardSwipeRules::Release FlashcardSwipeRules::release(double dragX, double screenWidth, double velocityX)
{
    // On a screen 400 wide the limit is 80: an offset of 80 springs back and 81 swipes. An offset
    // of 10 thrown at -600 also swipes, and to the right, as the offset is positive.
    const bool swipe = std::abs(dragX) > distanceShare * screenWidth || std::abs(velocityX) > flingVelocity;
    if (!swipe)
        return Release::springBack;
    return dragX > 0 ? Release::swipeRight : Release::swipeLeft;
}

double FlashcardSwipeRules::releaseSpeed(double lastVelocityX, double msSinceLastMove)
{
    // A rest of exactly 50 ms still keeps the speed; only a longer one drops it, so a card held
    // still is judged by its offset alone.
    return msSinceLastMove > restMs ? 0.0 : lastVelocityX;
}

double FlashcardSwipeRules::dragRatio(double dragX)
{
    return dragX == 0 ? 0.0 : std::min(std::abs(dragX) / 100.0, 1.0);
}

// An offset of 40 gives 0.2, and from 80 on the tilt stays at 0.4. The sign follows the drag.
double FlashcardSwipeRules::tiltFor(double dragX) { return std::clamp(dragX / tiltDivisor, -maxTilt, maxTilt); }

QColor FlashcardSwipeRules::cardColor(bool dragging, double dragX, bool dark)
{
    const QColor base = dark ? kDarkCard : kLightCard;
    if (!dragging || dragX == 0)
        return base;
    // The weight stops at 0.5, and the blend takes alpha along: at an offset of 100 the card's
    // alpha is 1 + (0.1 - 1) * 0.5 = 0.55, so it lets the background through.
    return blend(base, withAlpha(sideColor(dragX), 0.1), dragRatio(dragX) * 0.5);
}

QColor FlashcardSwipeRules::shadowColor(bool dragging, double dragX)
{
    const QColor base = withAlpha(Qt::black, 0.1);
    if (!dragging || dragX == 0)
        return base;
    // Here the blend goes all the way. At an offset of 50 the alpha is halfway between 0.1 and
    // 0.2, at 0.15, and from 100 on the shadow is the side's colour at 0.2.
    return blend(base, withAlpha(sideColor(dragX), 0.2), dragRatio(dragX));
}

double FlashcardSwipeRules::borderWidth(bool dragging, double dragX)
{
    // The limit itself counts: an offset of exactly 50 has a border, while the hint below needs
    // more than its own limit.
    return dragging && std::abs(dragX) >= borderOffset ? 2.0 : 0.0;
}

QColor FlashcardSwipeRules::borderColor(double dragX) { return withAlpha(sideColor(dragX), 0.8 * dragRatio(dragX)); }

bool FlashcardSwipeRules::showsDragHint(bool dragging, double dragX) { return dragging && std::abs(dragX) > hintOffset; }

QVariantMap FlashcardSwipeRules::feedback(bool dragging, double dragX, bool dark) const
{
    // The hint colours are filled in even when no hint is due, so the view has to go by "hint". At
    // an offset of 50 the ratio is 0.5, giving alphas of 0.15 for the background, 0.4 for the
    // border and 0.9 for the text.
    const double t = dragRatio(dragX);
    const QColor side = sideColor(dragX);
    return {{QStringLiteral("cardColor"), cardColor(dragging, dragX, dark)},
            {QStringLiteral("shadowColor"), shadowColor(dragging, dragX)},
            {QStringLiteral("borderWidth"), borderWidth(dragging, dragX)},
            {QStringLiteral("borderColor"), borderColor(dragX)},
            {QStringLiteral("hint"), showsDragHint(dragging, dragX)},
            {QStringLiteral("hintRight"), dragX > 0},
            {QStringLiteral("hintBackground"), withAlpha(side, 0.1 + 0.1 * t)},
            {QStringLiteral("hintBorder"), withAlpha(side, 0.8 * t)},
            {QStringLiteral("hintForeground"), withAlpha(side, 0.8 + 0.2 * t)}};
}

void FlashcardCardEffects::lightImpact() const
{
    // Without a haptic service the call does nothing.
    if (auto *haptics = HapticFeedbackService::to())
        haptics->lightImpact();
}

void FlashcardCardEffects::mediumImpact() const
{
    if (auto *haptics = HapticFeedbackService::to())
        haptics->mediumImpact();
}

void FlashcardCardEffects::speak(const QString &text) const
{
    if (text.isEmpty())
        return;
    lightImpact();
    std::shared_ptr<LearningSpeech> speech = LearningSpeech::make();
    // The lambda captures nothing and takes both values as parameters, which the coroutine's frame
    // copies. A capture would die with the temporary lambda while the speech is still running.
    [](std::shared_ptr<LearningSpeech> speech, QString text) -> QCoro::Task<void> {
        auto spoken = speech->speak(text, QStringLiteral("ru"), speech->rate());
        co_await spoken;
    }(speech, text);
}
