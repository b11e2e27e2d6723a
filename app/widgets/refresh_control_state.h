#pragma once

#include <QJSValue>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// Pull to refresh at the top of a list: pulling down more than 100 logical pixels starts one
// refresh (a light haptic impact straight from the platform, whatever the user's haptics switch,
// then `refreshAction`); while it runs the list keeps 60 pixels free at the top; it ends when the
// action's promise settles (at once when the action gives none). The indicator's opacity is the
// pulled distance over 100, clamped to 0..1; during a refresh the pulled distance counts the kept
// 60 pixels, so the indicator rests at 0.6 in them.
class RefreshControlState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QJSValue refreshAction READ refreshAction WRITE setRefreshAction NOTIFY refreshActionChanged)
    Q_PROPERTY(double pulled READ pulled NOTIFY pulledChanged)
    Q_PROPERTY(double indicatorOpacity READ indicatorOpacity NOTIFY indicatorOpacityChanged)
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY refreshingChanged)
    // Its own signal, raised only when a refresh starts or ends: the list's top margin follows it,
    // and moving the margin moves the list, which reports a pull (and `pulledChanged`) at once.
    Q_PROPERTY(double keptExtent READ keptExtent NOTIFY keptExtentChanged)

public:
    static constexpr double triggerDistance = 100;
    static constexpr double refreshExtent = 60;

    explicit RefreshControlState(QObject *parent = nullptr) : QObject(parent) {}

    QJSValue refreshAction() const { return m_action; }
    void setRefreshAction(const QJSValue &action);
    double pulled() const { return m_pulled; }
    double indicatorOpacity() const;
    bool refreshing() const { return m_refreshing; }
    double keptExtent() const { return m_refreshing ? refreshExtent : 0; }

    // The list is pulled `distance` pixels beyond its top, past the space a refresh keeps (0 when
    // not pulled).
    Q_INVOKABLE void pull(double distance);
    // The action's promise settled.
    Q_INVOKABLE void finish();

signals:
    void pulledChanged();
    void indicatorOpacityChanged();
    void refreshingChanged();
    void keptExtentChanged();
    void refreshActionChanged();

private:
    void start();

    QJSValue m_action;
    double m_pulled = 0;
    bool m_refreshing = false;
    bool m_armed = true; // a new pull may start a refresh
};
