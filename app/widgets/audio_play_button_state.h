#pragma once

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// The speaker button's press sequence: a tap gives a light haptic tick, runs the press animation
// forward and back, and only then asks for the action. A tap while the animation runs restarts
// it; the interrupted tap's action is dropped, so the action runs once. The view runs the
// animation and reports each leg's end. A button that stays on screen while what it speaks for
// changes (the next question on the same card) says so through `subject`: a tap belongs to what
// the button stood for then, and a change of it before the animation is over drops the action.
class AudioPlayButtonState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Phase phase READ phase NOTIFY phaseChanged)
    Q_PROPERTY(QVariant subject READ subject WRITE setSubject NOTIFY subjectChanged)
    Q_PROPERTY(int duration READ duration CONSTANT)
    Q_PROPERTY(double pressedScale READ pressedScale CONSTANT)
    Q_PROPERTY(double pressedOpacity READ pressedOpacity CONSTANT)
    Q_PROPERTY(double shadowOpacity READ shadowOpacity CONSTANT)
    Q_PROPERTY(double labelGap READ labelGap CONSTANT)

public:
    enum Phase { Idle, Forward, Reverse };
    Q_ENUM(Phase)

    explicit AudioPlayButtonState(QObject *parent = nullptr) : QObject(parent) {}

    Phase phase() const { return m_phase; }
    QVariant subject() const { return m_subject; }
    void setSubject(const QVariant &subject);
    int duration() const { return 220; }
    double pressedScale() const { return 1.03; }
    double pressedOpacity() const { return 0.85; }
    double shadowOpacity() const { return 0.35; }
    double labelGap() const { return 6; }

    // The button at animation value `t` (0 at rest, 1 pressed): scale on an ease-out curve,
    // opacity on an ease-in-out curve.
    Q_INVOKABLE double scaleAt(double t) const;
    Q_INVOKABLE double opacityAt(double t) const;
    // Time left for a leg that starts at value `t` (a restarted press continues from where the
    // button is).
    Q_INVOKABLE int forwardDuration(double t) const;
    Q_INVOKABLE int reverseDuration(double t) const;

    Q_INVOKABLE void tap();
    // The animation reached the pressed end / came back to rest.
    Q_INVOKABLE void forwardFinished();
    Q_INVOKABLE void reverseFinished();

signals:
    void phaseChanged();
    void subjectChanged();
    // The press animation has gone forward and back: run the action.
    void actionDue();

private:
    void setPhase(Phase phase);
    Phase m_phase = Idle;
    QVariant m_subject;
    // What the button stood for changed during the press under way: its action is not run.
    bool m_subjectLeft = false;
};
