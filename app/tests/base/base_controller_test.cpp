/*
 * Checks what page controllers promise about their lifetime: signals, timers, workers and awaited
 * tasks stop reaching a controller once it is closed, destroyed or superseded. The fixture gives
 * each test a fake clock, an emptied container and cleared log paths, because the container and
 * the log writer are shared by the whole process. Asynchronous tests park a coroutine on a Gate,
 * change the controller's state, then emit the gate's signal and run the event loop before they
 * assert. Results go to counters and lists owned by the test, so they can still be read after the
 * controller is deleted.
 */
#include <gtest/gtest.h>

#include "base/controller/base_controller.h"
#include "base/controller/controller_of.h"
#include "harness.h"
#include "toast_recorder.h"
#include "utils/log_utils.h"

#include "container.h"

#include <QFile>

#include <qcoro/qcorosignal.h>

#include <stdexcept>

using namespace std::chrono_literals;

namespace {

class Emitter : public QObject
{
    Q_OBJECT
signals:
    void ping();
};

// Owned by the test and not by the controller, so it can be read after the controller has been
// removed.
struct Counts
{
    int pings = 0;
    int ticks = 0;
    int changes = 0;
    int earlyChanges = 0;
};

// A page controller that starts one of each kind of resource when it is set up.
class ListeningController : public BaseController
{
    Q_OBJECT
public:
    ListeningController(Emitter *emitter, zf::ObservableInt *value, Counts *counts)
        : m_emitter(emitter), m_value(value), m_counts(counts)
    {
    }

    // Leaves one live resource in each of the base's lists, and adds a second worker that is
    // disposed on the spot.
    void onInit() override
    {
        BaseController::onInit();
        // A local copy lets the lambdas capture the pointer instead of `this`: a callback that
        // wrongly fired after the close would raise a counter, not read a deleted controller.
        Counts *counts = m_counts;
        // This form of connect names no receiver, so Qt would not end the connection along with
        // the controller. The stored handle is what allows it to be cut while the emitter lives
        // on.
        subscriptions.push_back(connect(m_emitter, &Emitter::ping, [counts] { ++counts->pings; }));
        timers.push_back(zf::Clock::instance().periodic(100ms, nullptr, [counts] { ++counts->ticks; }));
        // Registering does not count the present value as a change: the test expects 1 after a
        // single setValue.
        workers << zf::ever<int>(m_value->bindable(), [counts](const int &) { ++counts->changes; });
        // Disposed by the subclass itself before the page closes.
        workers.add(zf::ever<int>(m_value->bindable(), [counts](const int &) { ++counts->earlyChanges; })).dispose();
    }

private:
    Emitter *m_emitter;
    zf::ObservableInt *m_value;
    Counts *m_counts;
};

class PlainController : public OptimizedBaseController
{
    Q_OBJECT
};

class BaseControllerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Static, so it carries over from one test's fixture to the next: the first test moves the
        // clock by 3600 s, the second by 7200 s, and so on.
        static int hour = 0;
        time.clock.setNow(time.clock.now().addSecs(3600 * ++hour));
        LogWriteUtils::getIns().logFilePath.clear();
        LogWriteUtils::getIns().logDirPath.clear();
        zf::Container::instance().reset();
    }
    void TearDown() override
    {
        // Runs while the fake clock and the temporary folders still exist, since gtest destroys
        // the fixture's members only after TearDown.
        zf::Container::instance().reset();
        LogWriteUtils::getIns().logFilePath.clear();
        LogWriteUtils::getIns().logDirPath.clear();
    }
    // Follows the writer's current path. A log that cannot be opened reads as empty text, so a
    // search in it finds nothing instead of failing the test by itself.
    QString logText() const
    {
        QFile file(LogWriteUtils::getIns().logFilePath);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // Declared before the clock and so destroyed after it.
    zt::TempFolders folders;
    zt::FakeTime time;
};

} // namespace

TEST_F(BaseControllerTest, LoadingMessageIsKeptUntilHidden)
{
    Emitter emitter;
    zf::ObservableInt value;
    Counts counts;
    ListeningController controller(&emitter, &value, &counts);
    int loadingChanges = 0;
    QObject::connect(&controller, &BaseController::isLoadingChanged, [&] { ++loadingChanges; });

    controller.showLoading(QStringLiteral("加载中..."));
    // A call without a text while already loading keeps the earlier text and signals no second
    // change. That is why loadingChanges ends at 2: one for showing, one for hiding.
    controller.showLoading();
    EXPECT_TRUE(controller.isLoading());
    EXPECT_EQ(controller.loadingMessage(), QStringLiteral("加载中..."));
    controller.hideLoading();
    EXPECT_FALSE(controller.isLoading());
    EXPECT_EQ(controller.loadingMessage(), QString());
    EXPECT_EQ(loadingChanges, 2);

    PlainController optimized;
    optimized.setHasError(true);
    optimized.setErrorMessage(QStringLiteral("网络错误"));
    // In this controller starting to load also takes down an earlier error.
    optimized.showLoading(QStringLiteral("正在刷新数据..."));
    EXPECT_FALSE(optimized.hasError());
    EXPECT_TRUE(optimized.isLoading());
    // Raised again because showLoading has just lowered it; otherwise clearError would have no
    // flag to clear.
    optimized.setHasError(true);
    optimized.clearError();
    EXPECT_FALSE(optimized.hasError());
    EXPECT_EQ(optimized.errorMessage(), QString());
}

TEST_F(BaseControllerTest, NothingFiresAfterTheControllerIsClosed)
{
    Emitter emitter;
    zf::ObservableInt value;
    Counts counts;
    auto &container = zf::Container::instance();
    // The container takes ownership and runs onInit before put returns: the ping emitted right
    // after it is already counted.
    container.put(std::make_unique<ListeningController>(&emitter, &value, &counts));

    emit emitter.ping();
    time.advance(100ms);
    value.setValue(1);
    EXPECT_EQ(counts.pings, 1);
    EXPECT_EQ(counts.ticks, 1);
    EXPECT_EQ(counts.changes, 1);
    EXPECT_EQ(counts.earlyChanges, 0);

    // As when its route leaves the stack: closed at once, the object deleted later.
    EXPECT_TRUE(container.remove<ListeningController>());
    // No events are processed between the removal and this ping, so the silence has to come from
    // the close itself, not from the later deletion.
    emit emitter.ping();
    // Ten periods of the 100ms timer: a timer left running would push ticks from 1 to 11.
    time.advance(1s);
    value.setValue(2);
    EXPECT_EQ(counts.pings, 1);
    EXPECT_EQ(counts.ticks, 1);
    EXPECT_EQ(counts.changes, 1);
    // The timer must be gone from the clock, not merely have a callback that does nothing.
    EXPECT_EQ(time.clock.pendingTimers(), 0);

    const QString log = logText();
    EXPECT_TRUE(log.contains(QStringLiteral("ListeningController onInit:\n Controller initialized")));
    EXPECT_TRUE(log.contains(QStringLiteral("ListeningController onReady:\n Controller is ready")));
    EXPECT_TRUE(log.contains(QStringLiteral("ListeningController onClose:\n Controller disposed")));
    // The live worker's disposal is logged; the one the subclass disposed itself is not again.
    EXPECT_EQ(log.count(QStringLiteral("BaseController\n Worker disposed")), 1) << log.toStdString();
}

TEST_F(BaseControllerTest, DestroyedControllerStopsItsTimers)
{
    // Never put in the container, so nothing closes it: the destructor alone has to stop the
    // timer.
    auto controller = std::make_unique<PlainController>();
    int ticks = 0;
    controller->timers.push_back(zf::Clock::instance().periodic(100ms, nullptr, [&ticks] { ++ticks; }));
    time.advance(100ms);
    controller.reset();
    time.advance(1s);
    EXPECT_EQ(ticks, 1);
}

namespace {

// A call the test completes (or fails) by emitting `done`.
class Gate : public QObject
{
    Q_OBJECT
public:
    // Read only after `done` arrives, so it must be set before the emit. Empty means the call
    // succeeds.
    QString failure;
signals:
    // Wakes only those waiting at that moment; an emit with nobody waiting is lost, so each await
    // needs an emit of its own.
    void done();
};

// A QCoro task starts running when called, so it is already waiting for `done` when the caller
// gets it. The gate must outlive it, as `failure` is read after the wait.
QCoro::Task<int> wordCountAfter(Gate *gate)
{
    co_await qCoro(gate, &Gate::done);
    if (!gate->failure.isEmpty())
        throw std::runtime_error(gate->failure.toStdString());
    co_return 42;
}

QCoro::Task<void> waitFor(Gate *gate)
{
    co_await qCoro(gate, &Gate::done);
}

class CountingController : public BaseController
{
    Q_OBJECT
public:
    // Stands for "nothing delivered"; it cannot be mistaken for the 42 that wordCountAfter
    // answers.
    int shown = -1;
};

} // namespace

TEST_F(BaseControllerTest, ALaunchedTaskReachesItsControllerOnlyWhileItLives)
{
    struct Case
    {
        const char *name;
        bool destroyFirst;
        bool fails;
        int shown;
        QStringList toasts;
        // Expected for both failing cases: losing the controller suppresses the toast but not the
        // log entry.
        bool logged;
    };
    const Case cases[] = {
        {"answers", false, false, 42, {}, false},
        {"controller gone", true, false, -1, {}, false},
        {"fails", false, true, -1, {QStringLiteral("加载单词失败: 网络错误")}, true},
        {"fails after the controller is gone", true, true, -1, {}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        zt::ToastRecorder toasts;
        LogWriteUtils::getIns().logFilePath.clear();
        // Two cases log the same failure text, so filter state from one must not carry over into
        // the next.
        LogUtils::resetFilters();
        Gate gate;
        gate.failure = c.fails ? QStringLiteral("网络错误") : QString();
        int shown = -1;
        auto controller = std::make_unique<CountingController>();
        // Dangles once the controller is reset. The continuation may use it only because launch
        // must not run it after that; the outer `shown` is what the test can read in either case.
        CountingController *raw = controller.get();
        controller->launch(
            wordCountAfter(&gate),
            [raw, &shown](int count) {
                raw->shown = count;
                shown = count;
            },
            QStringLiteral("加载单词失败: "));
        if (c.destroyFirst)
            controller.reset();
        // Emitted even when the controller is gone: the task is not cancelled and runs to its
        // answer or its exception, and only the delivery is held back.
        emit gate.done();
        zt::processEvents();

        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(toasts.messages(), c.toasts);
        // In the last case the controller is destroyed before the failure, yet its class name is
        // expected in the log, so the name cannot be fetched from the object at that point.
        EXPECT_EQ(logText().contains(QStringLiteral("CountingController")) &&
                      logText().contains(QStringLiteral("加载单词失败: 网络错误")),
                  c.logged);
    }
}

TEST_F(BaseControllerTest, AFailingContinuationIsReportedLikeAFailingTask)
{
    zt::ToastRecorder toasts;
    Gate gate;
    CountingController controller;
    // The task itself succeeds and the exception comes from the continuation. It is reported in
    // the same form, prefix followed by the exception's text.
    controller.launch(
        waitFor(&gate), [] { throw std::runtime_error("坏数据"); }, QStringLiteral("刷新失败: "));
    // Waits on the same gate, so one emit finishes both launches. This one has no continuation and
    // succeeds, which leaves the first launch's toast as the only one.
    controller.launch(waitFor(&gate), QStringLiteral("静默: "), false);
    emit gate.done();
    zt::processEvents();
    EXPECT_EQ(toasts.messages(), QStringList{QStringLiteral("刷新失败: 坏数据")});
}

TEST_F(BaseControllerTest, TheFailureHookRunsAfterAFailureWhileTheControllerLives)
{
    struct Case
    {
        const char *name;
        bool destroyFirst;
        bool fails;
        bool shown;
        bool hooked;
    };
    const Case cases[] = {
        {"answers", false, false, true, false},
        {"fails", false, true, false, true},
        {"fails after the controller is gone", true, true, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        zt::ToastRecorder toasts;
        LogWriteUtils::getIns().logFilePath.clear();
        LogUtils::resetFilters();
        Gate gate;
        gate.failure = c.fails ? QStringLiteral("网络错误") : QString();
        bool shown = false;
        bool hooked = false;
        auto controller = std::make_unique<CountingController>();
        // The continuation may leave the answer out: this one takes no argument although the task
        // yields an int.
        controller->launch(
            wordCountAfter(&gate), [&shown] { shown = true; }, QStringLiteral("保存失败: "), true,
            [&hooked, &toasts] {
                EXPECT_EQ(toasts.messages().size(), 1) << "the hook runs after the failure is shown";
                hooked = true;
            });
        if (c.destroyFirst)
            controller.reset();
        emit gate.done();
        zt::processEvents();
        EXPECT_EQ(shown, c.shown);
        // The hook needs both a failure and a living controller, whereas the log line checked next
        // needs only the failure.
        EXPECT_EQ(hooked, c.hooked);
        EXPECT_EQ(logText().contains(QStringLiteral("保存失败: 网络错误")), c.fails);
    }
}

TEST_F(BaseControllerTest, OnlyTheLatestRequestOfASlotReachesItsController)
{
    zt::ToastRecorder toasts;
    Gate first;
    Gate second;
    first.failure = QStringLiteral("超时");
    CountingController controller;
    // The slot that ties requests together: starting one through it makes the previous one
    // outdated.
    LatestRequest searches;
    QList<int> shown;
    int hooked = 0;
    const auto show = [&shown](int count) { shown << count; };
    const auto hook = [&hooked] { ++hooked; };
    controller.launchLatest(searches, wordCountAfter(&first), show, QStringLiteral("搜索失败: "), true, hook);
    // Supersedes the first request without cancelling it; that coroutine still waits on its own
    // gate and later runs into its failure.
    controller.launchLatest(searches, wordCountAfter(&second), show, QStringLiteral("搜索失败: "), true, hook);
    // The replaced request fails after the newer one began: logged, not shown.
    emit first.done();
    zt::processEvents();
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(hooked, 0);
    EXPECT_TRUE(toasts.messages().isEmpty());
    EXPECT_TRUE(logText().contains(QStringLiteral("搜索失败: 超时")));
    emit second.done();
    zt::processEvents();
    EXPECT_EQ(shown, QList<int>{42});

    // Dropped: the pending answer is not shown, and a later request is.
    Gate third;
    Gate fourth;
    controller.launchLatest(searches, wordCountAfter(&third), show, QStringLiteral("搜索失败: "));
    // Outdates the pending request without starting another. The slot stays usable, so the next
    // launch through it is current again.
    searches.drop();
    emit third.done();
    controller.launchLatest(searches, wordCountAfter(&fourth), show, QStringLiteral("搜索失败: "));
    emit fourth.done();
    zt::processEvents();
    // The first 42 is the answer of `second`, the other that of `fourth`. An answer leaking from
    // `third` would make three entries.
    EXPECT_EQ(shown, (QList<int>{42, 42}));
}

TEST_F(BaseControllerTest, TheLatestRequestOfAControllerDestroyedMidRequestShowsNothing)
{
    zt::ToastRecorder toasts;
    Gate gate;
    gate.failure = QStringLiteral("网络错误");
    // Outlives the controller and still holds this request as its latest, so only the controller's
    // end can keep the failure from being shown.
    LatestRequest searches;
    auto controller = std::make_unique<CountingController>();
    bool hooked = false;
    controller->launchLatest(
        searches, wordCountAfter(&gate), [](int) { ADD_FAILURE() << "shown after the controller is gone"; },
        QStringLiteral("搜索失败: "), true, [&hooked] { hooked = true; });
    controller.reset();
    emit gate.done();
    zt::processEvents();
    EXPECT_FALSE(hooked);
    EXPECT_TRUE(toasts.messages().isEmpty());
}

namespace {

// A controller whose coroutine goes on after an await, through whileAlive or whileCurrent.
class AwaitingController : public CountingController
{
    Q_OBJECT
public:
    // What the coroutine reached: "shown 42", "gone", "failed: …", "done".
    QStringList *steps = nullptr;
    LatestRequest searches;

    QCoro::Task<void> countWords(Gate *gate)
    {
        // Copied before the first await, because the coroutine may resume after the controller is
        // deleted, when the member can no longer be read. The list itself belongs to the test.
        QStringList *record = steps;
        try {
            // Gives none once the controller is gone, even if the task failed: the "fails once
            // gone" case expects "gone" and not the catch branch.
            const std::optional<int> count = co_await whileAlive(wordCountAfter(gate));
            if (!count) {
                *record << QStringLiteral("gone");
                // No member may be touched on this path, as `this` is already deleted.
                co_return;
            }
            shown = *count;
            *record << QStringLiteral("shown %1").arg(shown);
            // For a task without a value the answer is a bool, false when the controller is gone.
            // The life check has to be made anew after each await, since the controller can go
            // during this one too.
            const bool waited = co_await whileAlive(waitFor(gate));
            *record << (waited ? QStringLiteral("done") : QStringLiteral("gone"));
        } catch (const std::exception &error) {
            // Reached only while the controller lives.
            shown = 0;
            *record << QStringLiteral("failed: ") + QString::fromUtf8(error.what());
        }
    }

    QCoro::Task<void> search(Gate *gate)
    {
        // Taken before the await, so a later begin() on the same slot outdates this ticket and
        // whileCurrent then gives none.
        const LatestRequest::Ticket ticket = searches.begin();
        const std::optional<int> count = co_await whileCurrent(searches, ticket, wordCountAfter(gate));
        *steps << (count ? QStringLiteral("shown %1").arg(shown = *count) : QStringLiteral("replaced"));
    }
};

} // namespace

TEST_F(BaseControllerTest, AnAwaitingCoroutineResumesEmptyOnceItsControllerIsGone)
{
    struct Case
    {
        const char *name;
        bool fails;
        int destroyAfter; // the gate's emits after which the controller is destroyed (-1: never)
        QStringList steps;
    };
    const Case cases[] = {
        {"lives", false, -1, {QStringLiteral("shown 42"), QStringLiteral("done")}},
        {"gone before the answer", false, 0, {QStringLiteral("gone")}},
        {"gone between the awaits", false, 1, {QStringLiteral("shown 42"), QStringLiteral("gone")}},
        {"fails", true, -1, {QStringLiteral("failed: 网络错误")}},
        {"fails once gone", true, 0, {QStringLiteral("gone")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Gate gate;
        gate.failure = c.fails ? QStringLiteral("网络错误") : QString();
        QStringList steps;
        auto controller = std::make_unique<AwaitingController>();
        controller->steps = &steps;
        controller->launch(controller->countWords(&gate), QStringLiteral("数单词失败: "));
        // One emit for each await in countWords. With destroyAfter 1 the first emit records "shown
        // 42", the reset comes before the second, and the second await ends in "gone". With 0 the
        // reset precedes both emits, and -1 never matches.
        for (int emits = 0; emits < 2; ++emits) {
            if (emits == c.destroyAfter)
                controller.reset();
            emit gate.done();
            zt::processEvents();
        }
        EXPECT_EQ(steps, c.steps);
    }
}

TEST_F(BaseControllerTest, AnAwaitingCoroutineResumesEmptyOnceItsRequestIsReplaced)
{
    Gate first;
    Gate second;
    QStringList steps;
    AwaitingController controller;
    controller.steps = &steps;
    controller.launch(controller.search(&first), QStringLiteral("搜索失败: "));
    controller.launch(controller.search(&second), QStringLiteral("搜索失败: "));
    // Answered in reverse order: the older request succeeds last, with 42 as well, and must still
    // end as "replaced".
    emit second.done();
    emit first.done();
    zt::processEvents();
    EXPECT_EQ(steps, (QStringList{QStringLiteral("shown 42"), QStringLiteral("replaced")}));
}

namespace {

// A coroutine of an object that is no page controller, awaiting through the free whileAlive.
QCoro::Task<void> countFor(QObject *owner, Gate *gate, QStringList *steps)
{
    // The owner is not used after the await, so the coroutine can finish without it.
    const std::optional<int> count = co_await whileAlive(owner, wordCountAfter(gate));
    *steps << (count ? QStringLiteral("shown %1").arg(*count) : QStringLiteral("gone"));
}

} // namespace

TEST_F(BaseControllerTest, AnyObjectCanOwnAnAwaitedTask)
{
    for (const bool destroyFirst : {false, true}) {
        SCOPED_TRACE(destroyFirst ? "owner gone" : "owner lives");
        Gate gate;
        QStringList steps;
        auto owner = std::make_unique<QObject>();
        // Runs up to its await right here, so the reset below hits a task that is already waiting.
        auto counting = countFor(owner.get(), &gate, &steps);
        if (destroyFirst)
            owner.reset();
        emit gate.done();
        zt::processEvents();
        EXPECT_EQ(steps, QStringList{destroyFirst ? QStringLiteral("gone") : QStringLiteral("shown 42")});
    }
}

TEST_F(BaseControllerTest, ControllerOfFindsWhatTheBindingsRegistered)
{
    auto &container = zf::Container::instance();
    // controllerOf only builds the lookup, and the second pair of parentheses runs it. A missing
    // registration throws by default and gives null with `optional`.
    EXPECT_THROW(controllerOf<CountingController>()(), zf::NotRegistered);
    EXPECT_EQ(controllerOf<CountingController>(ControllerLookup::optional)(), nullptr);

    auto *registered = container.put(std::make_unique<CountingController>());
    int prepared = 0;
    // The preparing function runs in each lookup and not when the lookup is built: two calls take
    // `shown` from -1 to 1 and then 2.
    const auto lookup = controllerOf<CountingController>([&prepared](CountingController &controller) {
        controller.shown = ++prepared;
    });
    EXPECT_EQ(lookup(), registered);
    EXPECT_EQ(lookup(), registered);
    EXPECT_EQ(registered->shown, 2) << "prepared each time the route opens";
    EXPECT_EQ(controllerOf<CountingController>(ControllerLookup::optional)(), registered);
}

#include "base_controller_test.moc"
