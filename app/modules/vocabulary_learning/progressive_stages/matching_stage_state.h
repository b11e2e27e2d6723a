#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlparserstatus.h>
#include <QtQml/qqmlregistration.h>

class ProgressiveLearningController;

// The matching stage view's state: while the view is shown it is the session's wrong-match
// listener and has both cards of a wrong pair shake ("ru_" or "zh_" and the card index); taps go
// to the session with a light haptic.
class MatchingStageState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(ProgressiveLearningController *controller READ controller WRITE setController NOTIFY controllerChanged)
    // A card's shake, in milliseconds.
    Q_PROPERTY(int shakeDuration READ shakeDuration CONSTANT)
    // A card's change of look, and the footer bar's growth, in milliseconds.
    Q_PROPERTY(int lookDuration READ lookDuration CONSTANT)
    Q_PROPERTY(int progressDuration READ progressDuration CONSTANT)

public:
    int shakeDuration() const { return 500; }
    int lookDuration() const { return 250; }
    int progressDuration() const { return 500; }

    explicit MatchingStageState(QObject *parent = nullptr);
    // Leaves the session without a listener.
    ~MatchingStageState() override;

    void classBegin() override {}
    void componentComplete() override;

    ProgressiveLearningController *controller() const { return m_controller; }
    void setController(ProgressiveLearningController *controller);

    // A card's sideways offset at shake value `t`: none at 0 or below, else (1 − t) × 8, to the
    // right below 0.5 and to the left from 0.5 on.
    Q_INVOKABLE static double shakeOffset(double t);
    // A tap on a card that is not matched.
    Q_INVOKABLE void tapCard(int index, bool isRussian);

    void _handleWrongMatch(int russianIndex, int chineseIndex);

signals:
    void controllerChanged();
    void shake(const QString &cardKey);

private:
    void _register();

    QPointer<ProgressiveLearningController> m_controller;
    bool m_complete = false;
};
