#pragma once

#include "clock.h"

#include <QObject>
#include <QPointer>

#include <chrono>
#include <functional>
#include <vector>

// The delayed steps and timers of one game. A step runs only while its owner exists, the game
// is open and no restart came in between: cancelAll() (a new game, the page closed) drops every
// pending one, so nothing of a finished or closed game runs afterwards.
class GameSteps
{
public:
    explicit GameSteps(QObject *owner) : m_owner(owner) {}
    ~GameSteps() { cancelAll(); }

    // Runs `step` once after `delay`.
    void after(std::chrono::milliseconds delay, std::function<void()> step)
    {
        prune();
        const int generation = m_generation;
        m_timers.push_back(zf::Clock::instance().singleShot(
            delay, m_owner, [this, owner = QPointer<QObject>(m_owner), generation, step = std::move(step)] {
                if (owner && !m_closed && generation == m_generation)
                    step();
            }));
    }
    // Runs `tick` every `interval` until the handle is cancelled (or cancelAll()).
    zf::TimerHandle every(std::chrono::milliseconds interval, std::function<void()> tick)
    {
        const int generation = m_generation;
        zf::TimerHandle handle = zf::Clock::instance().periodic(
            interval, m_owner, [this, owner = QPointer<QObject>(m_owner), generation, tick = std::move(tick)] {
                if (owner && !m_closed && generation == m_generation)
                    tick();
            });
        m_timers.push_back(handle);
        return handle;
    }
    void cancelAll()
    {
        ++m_generation;
        for (zf::TimerHandle &timer : m_timers)
            timer.cancel();
        m_timers.clear();
    }
    // The game's page is gone: nothing runs any more.
    void close()
    {
        m_closed = true;
        cancelAll();
    }
    bool isClosed() const { return m_closed; }

private:
    void prune()
    {
        std::erase_if(m_timers, [](const zf::TimerHandle &timer) { return !timer.isActive(); });
    }

    QObject *m_owner;
    std::vector<zf::TimerHandle> m_timers;
    int m_generation = 0;
    bool m_closed = false;
};
