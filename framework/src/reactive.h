#pragma once

#include "clock.h"
#include "uncaught_errors.h"

#include <QBindable>
#include <QObject>
#include <QProperty>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace zf {

// The QObject face of an observable value: QML binds to `value`, C++ listens through the typed
// Observable<T> below. Not created from QML.
class ObservableObject : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Observable)
    QML_UNCREATABLE("Observables are made in C++")
    Q_PROPERTY(QVariant value READ variantValue WRITE setVariantValue NOTIFY valueChanged)

public:
    using QObject::QObject;
    virtual QVariant variantValue() const = 0;
    virtual void setVariantValue(const QVariant &value) = 0;

signals:
    void valueChanged();
};

// A stand-alone observable value, e.g. an application-wide flag registered in the container under
// a tag. Setting an equal value notifies nobody.
template<typename T>
class Observable : public ObservableObject
{
public:
    explicit Observable(T initial = T{}, QObject *parent = nullptr) : ObservableObject(parent), m_value(std::move(initial))
    {
        m_notifier = m_value.addNotifier([this] { emit valueChanged(); });
    }

    T value() const { return m_value.value(); }
    void setValue(const T &value) { m_value.setValue(value); }
    QBindable<T> bindable() { return QBindable<T>(&m_value); }

    QVariant variantValue() const override { return QVariant::fromValue(m_value.value()); }
    void setVariantValue(const QVariant &value) override { setValue(value.template value<T>()); }

private:
    QProperty<T> m_value;
    QPropertyNotifier m_notifier;
};

using ObservableBool = Observable<bool>;
using ObservableInt = Observable<int>;
using ObservableReal = Observable<double>;
using ObservableString = Observable<QString>;

// A listener on an observable value. Move-only; it stops listening when disposed or destroyed.
class Worker
{
public:
    struct State
    {
        virtual ~State() = default;
    };

    Worker() = default;
    explicit Worker(std::unique_ptr<State> state) : m_state(std::move(state)) {}
    Worker(Worker &&) noexcept = default;
    Worker &operator=(Worker &&other) noexcept
    {
        dispose();
        m_state = std::move(other.m_state);
        return *this;
    }
    Worker(const Worker &) = delete;
    Worker &operator=(const Worker &) = delete;
    ~Worker() { dispose(); }

    void dispose() { m_state.reset(); }
    bool disposed() const { return !m_state; }

private:
    std::unique_ptr<State> m_state;
};

// The workers an owner keeps (a controller's listeners); disposes them, in the order they were
// added, on disposeAll() or destruction. A worker disposed earlier is left alone.
class Workers
{
public:
    Workers() = default;
    Workers(Workers &&) noexcept = default;
    Workers &operator=(Workers &&) noexcept = default;
    ~Workers() { disposeAll(); }

    Worker &add(Worker worker)
    {
        m_workers.push_back(std::move(worker));
        return m_workers.back();
    }
    Workers &operator<<(Worker worker)
    {
        add(std::move(worker));
        return *this;
    }
    void disposeAll()
    {
        disposeAll([] {});
    }
    // disposeAll that calls `onDisposed` after each worker it stops (not for one disposed earlier).
    template<typename OnDisposed>
    void disposeAll(OnDisposed onDisposed)
    {
        // Taken out first, so a callback that adds workers while this runs does not disturb it.
        auto workers = std::move(m_workers);
        m_workers.clear();
        for (auto &worker : workers) {
            if (worker.disposed())
                continue;
            worker.dispose();
            onDisposed();
        }
    }
    std::size_t size() const { return m_workers.size(); }
    bool empty() const { return m_workers.empty(); }

private:
    std::deque<Worker> m_workers; // references from add() stay valid
};

namespace detail {

template<typename T>
struct NotifierState : Worker::State
{
    QPropertyNotifier notifier;
};

template<typename T>
struct TimedState : Worker::State
{
    QPropertyNotifier notifier;
    TimerHandle timer;
    T latest{};
    ~TimedState() override { timer.cancel(); }
};

} // namespace detail

// Runs `fn` with the new value on every change.
template<typename T>
Worker ever(QBindable<T> bindable, std::function<void(const T &)> fn)
{
    auto state = std::make_unique<detail::NotifierState<T>>();
    state->notifier = bindable.addNotifier([bindable, fn = std::move(fn)] {
        const T value = bindable.value();
        UncaughtErrors::guard([&] { fn(value); });
    });
    return Worker(std::move(state));
}

// Runs `fn` with the new value on the first change only.
template<typename T>
Worker once(QBindable<T> bindable, std::function<void(const T &)> fn)
{
    auto state = std::make_unique<detail::NotifierState<T>>();
    auto *raw = state.get();
    state->notifier = bindable.addNotifier([raw, bindable, fn = std::move(fn)]() mutable {
        const T value = bindable.value();
        // Stop listening before the callback, which may dispose the worker itself. Dropping the
        // notifier destroys this closure, so the callback is moved out of it first and nothing
        // captured is touched after.
        auto callback = std::move(fn);
        raw->notifier = QPropertyNotifier();
        UncaughtErrors::guard([&] { callback(value); });
    });
    return Worker(std::move(state));
}

// Runs `fn` with the latest value once the value has stayed unchanged for `quiet`.
template<typename T>
Worker debounce(QBindable<T> bindable, std::chrono::milliseconds quiet, std::function<void(const T &)> fn)
{
    auto state = std::make_unique<detail::TimedState<T>>();
    auto *raw = state.get();
    state->notifier = bindable.addNotifier([raw, bindable, quiet, fn = std::move(fn)] {
        // The value is taken now: the observed property may be gone when the timer fires.
        raw->latest = bindable.value();
        raw->timer.cancel();
        raw->timer = Clock::instance().singleShot(quiet, [raw, fn] { fn(raw->latest); });
    });
    return Worker(std::move(state));
}

// Runs `fn` at most once per `period`: the first change opens the period, and `fn` gets the value
// the observable holds when the period ends; changes within the period open no new one.
template<typename T>
Worker interval(QBindable<T> bindable, std::chrono::milliseconds period, std::function<void(const T &)> fn)
{
    auto state = std::make_unique<detail::TimedState<T>>();
    auto *raw = state.get();
    state->notifier = bindable.addNotifier([raw, bindable, period, fn = std::move(fn)] {
        raw->latest = bindable.value();
        if (raw->timer.isActive())
            return;
        raw->timer = Clock::instance().singleShot(period, [raw, fn] { fn(raw->latest); });
    });
    return Worker(std::move(state));
}

} // namespace zf
