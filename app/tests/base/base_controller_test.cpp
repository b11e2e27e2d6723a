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

    void onInit() override
    {
        BaseController::onInit();
        Counts *counts = m_counts;
        subscriptions.push_back(connect(m_emitter, &Emitter::ping, [counts] { ++counts->pings; }));
        timers.push_back(zf::Clock::instance().periodic(100ms, nullptr, [counts] { ++counts->ticks; }));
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
        static int hour = 0;
        time.clock.setNow(time.clock.now().addSecs(3600 * ++hour));
        LogWriteUtils::getIns().logFilePath.clear();
        LogWriteUtils::getIns().logDirPath.clear();
        zf::Container::instance().reset();
    }
    void TearDown() override
    {
        zf::Container::instance().reset();
        LogWriteUtils::getIns().logFilePath.clear();
        LogWriteUtils::getIns().logDirPath.clear();
    }
    QString logText() const
    {
        QFile file(LogWriteUtils::getIns().logFilePath);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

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
    optimized.showLoading(QStringLiteral("正在刷新数据..."));
    EXPECT_FALSE(optimized.hasError());
    EXPECT_TRUE(optimized.isLoading());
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
    emit emitter.ping();
    time.advance(1s);
    value.setValue(2);
    EXPECT_EQ(counts.pings, 1);
    EXPECT_EQ(counts.ticks, 1);
    EXPECT_EQ(counts.changes, 1);
    EXPECT_EQ(time.clock.pendingTimers(), 0);

    const QString log = logText();
    EXPECT_TRUE(log.contains(QStringLiteral("ListeningController onInit:\n Controller initialized")));
    EXPECT_TRUE(log.contains(QStringLiteral("ListeningController onReady:\n Controller is ready")));
    EXPECT_TRUE(log.contains(QStringLiteral("ListeningController onClose:\n Controller disposed")));
}

TEST_F(BaseControllerTest, DestroyedControllerStopsItsTimers)
{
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
    QString failure;
signals:
    void done();
};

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
        LogUtils::resetFilters();
        Gate gate;
        gate.failure = c.fails ? QStringLiteral("网络错误") : QString();
        int shown = -1;
        auto controller = std::make_unique<CountingController>();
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
        emit gate.done();
        zt::processEvents();

        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(toasts.messages(), c.toasts);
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
    controller.launch(
        waitFor(&gate), [] { throw std::runtime_error("坏数据"); }, QStringLiteral("刷新失败: "));
    controller.launch(waitFor(&gate), QStringLiteral("静默: "), false);
    emit gate.done();
    zt::processEvents();
    EXPECT_EQ(toasts.messages(), QStringList{QStringLiteral("刷新失败: 坏数据")});
}

TEST_F(BaseControllerTest, ControllerOfFindsWhatTheBindingsRegistered)
{
    auto &container = zf::Container::instance();
    EXPECT_THROW(controllerOf<CountingController>()(), zf::NotRegistered);
    EXPECT_EQ(controllerOf<CountingController>(ControllerLookup::optional)(), nullptr);

    auto *registered = container.put(std::make_unique<CountingController>());
    int prepared = 0;
    const auto lookup = controllerOf<CountingController>([&prepared](CountingController &controller) {
        controller.shown = ++prepared;
    });
    EXPECT_EQ(lookup(), registered);
    EXPECT_EQ(lookup(), registered);
    EXPECT_EQ(registered->shown, 2) << "prepared each time the route opens";
    EXPECT_EQ(controllerOf<CountingController>(ControllerLookup::optional)(), registered);
}

#include "base_controller_test.moc"
