#pragma once

#include <QColor>
#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// What the flash card does with a drag, decided here so the view only feeds the pointer in: the
// offset and tilt while dragging, whether a release swipes the card away and to which side, and
// the colours, border, shadow and top label that the drag shows.
class FlashcardSwipeRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The card's spring back (elastic) and its turn-over, in ms.
    Q_PROPERTY(int springDuration READ springDuration CONSTANT)
    Q_PROPERTY(int flipDuration READ flipDuration CONSTANT)
    Q_PROPERTY(double verticalFollow READ verticalFollowShare CONSTANT)
    Q_PROPERTY(double outOffset READ outOffsetPx CONSTANT)
    Q_PROPERTY(double outDrop READ outDropPx CONSTANT)
    Q_PROPERTY(double outTilt READ outTiltRad CONSTANT)

public:
    // A release swipes when the offset passes this share of the screen width, or failing that
    // when the horizontal release speed passes `flingVelocity` (px/s). Both strictly.
    static constexpr double distanceShare = 0.2;
    static constexpr double flingVelocity = 500.0;
    static constexpr double verticalFollow = 0.2;
    static constexpr double tiltDivisor = 200.0;
    static constexpr double maxTilt = 0.4;
    // The drag hint replaces the progress label past this offset; the border shows from the other.
    static constexpr double hintOffset = 30.0;
    static constexpr double borderOffset = 50.0;
    static constexpr double outOffset = 800.0;
    static constexpr double outDrop = 80.0;
    static constexpr double outTilt = 0.6;
    // A pointer that rested longer than this before it let go was released still.
    static constexpr double restMs = 50.0;
    static int springDuration() { return 250; }
    static int flipDuration() { return 600; }
    static double verticalFollowShare() { return verticalFollow; }
    static double outOffsetPx() { return outOffset; }
    static double outDropPx() { return outDrop; }
    static double outTiltRad() { return outTilt; }

    enum class Release { springBack, swipeLeft, swipeRight };
    Q_ENUM(Release)

    using QObject::QObject;
    static FlashcardSwipeRules *create(class QQmlEngine *, class QJSEngine *) { return new FlashcardSwipeRules; }

    // The side is the offset's sign alone, whatever the fling's direction; no offset goes left.
    static Release release(double dragX, double screenWidth, double velocityX);
    // The speed of the release itself: the last move's speed, or none when the pointer came to
    // rest before letting go.
    static double releaseSpeed(double lastVelocityX, double msSinceLastMove);
    // 0 for no offset, else |dragX| / 100 up to 1.
    static double dragRatio(double dragX);
    static double tiltFor(double dragX);

    static QColor cardColor(bool dragging, double dragX, bool dark);
    static QColor shadowColor(bool dragging, double dragX);
    // Border width 0 when none is drawn.
    static double borderWidth(bool dragging, double dragX);
    static QColor borderColor(double dragX);
    static bool showsDragHint(bool dragging, double dragX);

    // For the view: release(...) as its number (0 spring back, 1 left, 2 right).
    Q_INVOKABLE int releaseOf(double dragX, double screenWidth, double velocityX) const
    {
        return int(release(dragX, screenWidth, velocityX));
    }
    Q_INVOKABLE double tilt(double dragX) const { return tiltFor(dragX); }
    Q_INVOKABLE double speedAtRelease(double lastVelocityX, double msSinceLastMove) const
    {
        return releaseSpeed(lastVelocityX, msSinceLastMove);
    }
    // {"cardColor", "shadowColor", "borderWidth", "borderColor", "hint" (bool), "hintRight" (bool),
    //  "hintBackground", "hintBorder", "hintForeground"} for a drag state.
    Q_INVOKABLE QVariantMap feedback(bool dragging, double dragX, bool dark) const;
};

// What the card does by itself: the haptic signals of a turn and of a swipe, and its own speech
// when no play action is given (Russian, through the shared speech service, not awaited).
class FlashcardCardEffects : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    static FlashcardCardEffects *create(class QQmlEngine *, class QJSEngine *) { return new FlashcardCardEffects; }

    Q_INVOKABLE void lightImpact() const;
    Q_INVOKABLE void mediumImpact() const;
    Q_INVOKABLE void speak(const QString &text) const;
};
