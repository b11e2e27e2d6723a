/*
 * Races a word load against a timer and resumes the waiting coroutine once, for whichever ends
 * first. Both sides share a LoadRace: the load stores its outcome there, and the `resumed` flag
 * stops the loser from resuming the same handle again.
 */
#include "traditional_timed_load.h"

#include "clock.h"

#include <coroutine>

namespace {

// The first of a load and its time-out.
struct LoadRace
{
    // Empty until the load ends; a load that returned false is therefore distinct from a time-out.
    std::optional<bool> result;
    std::coroutine_handle<> waiting;
    bool resumed = false;
    zf::TimerHandle timer;
};

QCoro::Task<void> runLoad(std::shared_ptr<TraditionalLearningDataService> data, std::optional<QString> bookId, int goal,
                          std::shared_ptr<LoadRace> race)
{
    auto load = data->loadLearningWords(bookId, goal);
    const bool loaded = co_await load;
    race->result = loaded;
    // `waiting` is still null when the load ends before run() suspends; await_ready() then finds
    // the result and no timer is started.
    if (race->waiting && !race->resumed) {
        race->resumed = true;
        race->timer.cancel();
        race->waiting.resume();
    }
}

struct LoadRaceAwaiter
{
    LoadRace *race;
    std::chrono::milliseconds timeout;
    bool await_ready() const noexcept { return race->result.has_value(); }
    void await_suspend(std::coroutine_handle<> handle)
    {
        race->waiting = handle;
        LoadRace *r = race;
        race->timer = zf::Clock::instance().singleShot(timeout, [r] {
            if (r->resumed)
                return;
            // Set before resuming, so a load that ends later stores its result but leaves the
            // handle alone.
            r->resumed = true;
            r->waiting.resume();
        });
    }
    // Nothing when the time ran out first.
    std::optional<bool> await_resume() const noexcept { return race->result; }
};

} // namespace

QCoro::Task<std::optional<bool>> TraditionalTimedLoad::run(std::shared_ptr<TraditionalLearningDataService> data,
                                                           std::optional<QString> bookId, int goal,
                                                           std::chrono::milliseconds timeout)
{
    auto race = std::make_shared<LoadRace>();
    runLoad(std::move(data), std::move(bookId), goal, race);
    co_return co_await LoadRaceAwaiter{race.get(), timeout};
}
