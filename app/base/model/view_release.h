#pragma once

#include <QObject>

#include <functional>

// Calls `released` once when the QML view that made `state` (an object declared in a QML file)
// is released: its Repeater or view dropped it, or its page went. That is when the view's
// bindings stop and its Component.onDestruction handlers run; the objects themselves are deleted
// only on a later turn of the event loop, so a state that still answers replies then (its
// coroutines guard only against deletion) fills list models that a dropped view goes on building
// delegates over. Nothing happens for an object no QML file made. Call it from
// componentComplete().
void releaseWithView(QObject *state, std::function<void()> released);

// The receiver of the view's Component.destruction signal (whose class Qt keeps private), owned by
// the state.
class ViewReleaseWatch : public QObject
{
    Q_OBJECT

public:
    ViewReleaseWatch(std::function<void()> released, QObject *state) : QObject(state), m_released(std::move(released)) {}

public slots:
    void fire();

private:
    std::function<void()> m_released;
};
