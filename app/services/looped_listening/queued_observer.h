#pragma once

#include "reactive.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

// Listens to an observable value the way the looped-listening code expects: each change reaches
// `fn` as a queued event after the change, carrying the value it was changed to; nothing is
// delivered for the value current when the listener is made. Disposing the worker also drops the
// changes still queued.
template<typename T>
zf::Worker everQueued(QBindable<T> bindable, QObject *context, std::function<void(const T &)> fn)
{
    struct State : zf::Worker::State
    {
        QPropertyNotifier notifier;
        std::shared_ptr<bool> alive = std::make_shared<bool>(true);
        ~State() override { *alive = false; }
    };
    auto state = std::make_unique<State>();
    std::weak_ptr<bool> alive = state->alive;
    QPointer<QObject> guard(context);
    state->notifier = bindable.addNotifier([bindable, guard, alive, fn = std::move(fn)] {
        if (!guard)
            return;
        const T value = bindable.value();
        QMetaObject::invokeMethod(
            guard.data(),
            [alive, fn, value] {
                const auto flag = alive.lock();
                if (flag && *flag)
                    fn(value);
            },
            Qt::QueuedConnection);
    });
    return zf::Worker(std::move(state));
}
