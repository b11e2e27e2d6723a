#pragma once

#include <QObject>
#include <QPointer>

#include <qcoro/qcorotask.h>

#include <optional>
#include <type_traits>
#include <utility>

// The requests of one kind where the latest wins (the search being typed, the month on show):
// begin() opens a request and replaces the one before, whose answer is then dropped; drop()
// replaces the pending one without opening another. A controller keeps one as a member per kind
// and hands it to launchLatest or whileCurrent, which check the ticket for it.
class LatestRequest
{
public:
    using Ticket = quint64;

    Ticket begin() { return ++m_latest; }
    void drop() { ++m_latest; }
    bool isCurrent(Ticket ticket) const { return ticket == m_latest; }

private:
    Ticket m_latest = 0;
};

// What an awaited task answers through BaseController::whileAlive: its value, or nothing once the
// controller is gone; for a task of void, whether the controller is still there.
template<typename T>
using Guarded = std::conditional_t<std::is_void_v<T>, bool, std::optional<T>>;

namespace lifetime {

// Whether a request still counts: always, or while it is the latest of its slot. The slot is read
// only after the object that holds it was seen to exist.
struct Always
{
    bool operator()() const { return true; }
};
struct Current
{
    LatestRequest *slot;
    LatestRequest::Ticket ticket;
    bool operator()() const { return slot->isCurrent(ticket); }
};

template<typename T, typename Counts>
QCoro::Task<Guarded<T>> awaitedWhile(QPointer<QObject> owner, Counts counts, QCoro::Task<T> task)
{
    try {
        if constexpr (std::is_void_v<T>) {
            co_await task;
            co_return owner && counts();
        } else {
            T value = co_await task;
            if (!owner || !counts())
                co_return std::nullopt;
            co_return std::optional<T>(std::move(value));
        }
    } catch (...) {
        if (owner && counts())
            throw;
    }
    co_return Guarded<T>{};
}

} // namespace lifetime

// BaseController::whileAlive for an object that is no page controller (a page's state object, a
// service): the task's answer, empty once `owner` is destroyed, on the same terms.
template<typename T>
QCoro::Task<Guarded<T>> whileAlive(QObject *owner, QCoro::Task<T> task)
{
    return lifetime::awaitedWhile(QPointer<QObject>(owner), lifetime::Always{}, std::move(task));
}
