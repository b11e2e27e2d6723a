/*
 * Drives pairs of channels that share a name, one on the platform side and one on the default
 * side, and checks what a caller gets back. A call made with invokeMethod goes to the handler set
 * on the other end, a coroutine whose MethodResult returns through the task that zt::await waits
 * for. Handlers can be set on either side, and a channel's name and side decide which calls reach
 * it.
 */
#include <gtest/gtest.h>

#include "harness.h"
#include "method_channel.h"

using zf::MethodCall;
using zf::MethodChannel;
using zf::MethodResult;

namespace {
// The call is taken by value so that it lives in the coroutine's own frame and stays valid however
// late the body runs.
QCoro::Task<MethodResult> echo(MethodCall call)
{
    if (call.method == QLatin1String("echo"))
        co_return MethodResult::success(call.arguments);
    if (call.method == QLatin1String("fail"))
        co_return MethodResult::error(QStringLiteral("E42"), QStringLiteral("failed"));
    if (call.method == QLatin1String("throw"))
        throw std::runtime_error("handler blew up");
    if (call.method == QLatin1String("throwValue"))
        throw 42;
    co_return MethodResult::notImplemented();
}
} // namespace

TEST(MethodChannel, CallsReachTheOtherEndAndAnswerAsync)
{
    MethodChannel platform(QStringLiteral("test/echo"), MethodChannel::Side::Platform);
    platform.setMethodCallHandler(echo);
    MethodChannel app(QStringLiteral("test/echo"));

    bool handlerRanSynchronously = false;
    auto task = app.invokeMethod(QStringLiteral("echo"), QVariantMap{{QStringLiteral("a"), 1}});
    // Read before the event loop can turn: a ready task here would mean that the handler ran
    // inside invokeMethod.
    handlerRanSynchronously = task.isReady();
    EXPECT_FALSE(handlerRanSynchronously);
    auto result = zt::await(std::move(task));
    // An empty optional has to end the test, since the lines below dereference it.
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->isSuccess());
    EXPECT_EQ(result->value.toMap().value(QStringLiteral("a")).toInt(), 1);

    struct Case { const char *method; MethodResult::Kind kind; const char *code; };
    const Case cases[] = {
        {"fail", MethodResult::Kind::Error, "E42"},
        {"throw", MethodResult::Kind::Error, "HANDLER_FAILED"},
        // A handler failure that is no standard exception still answers with an error.
        {"throwValue", MethodResult::Kind::Error, "HANDLER_FAILED"},
        {"unknown", MethodResult::Kind::NotImplemented, ""},
    };
    for (const auto &c : cases) {
        auto r = zt::await(app.invokeMethod(QString::fromLatin1(c.method)));
        ASSERT_TRUE(r) << c.method;
        EXPECT_EQ(r->kind, c.kind) << c.method;
        EXPECT_EQ(r->errorCode, QString::fromLatin1(c.code)) << c.method;
    }
}

TEST(MethodChannel, BothDirectionsAndMissingPlugin)
{
    MethodChannel app(QStringLiteral("test/two-way"));
    MethodChannel platform(QStringLiteral("test/two-way"), MethodChannel::Side::Platform);
    // The platform channel exists but has no handler yet, and that alone does not count as
    // serving.
    EXPECT_FALSE(app.otherSideServes());

    auto missing = zt::await(app.invokeMethod(QStringLiteral("anything")));
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->errorCode, QString::fromLatin1(MethodResult::missingPluginCode));

    // The platform calls back into the application (e.g. a score arriving).
    QVariant received;
    // The capture lives in the lambda object and not in the coroutine frame, so the handler object
    // must outlive each run of its body.
    app.setMethodCallHandler([&received](MethodCall call) -> QCoro::Task<MethodResult> {
        received = call.arguments;
        co_return MethodResult::success();
    });
    EXPECT_TRUE(platform.otherSideServes());
    auto ok = zt::await(platform.invokeMethod(QStringLiteral("onScore"), QStringLiteral("{}")));
    ASSERT_TRUE(ok);
    EXPECT_EQ(received.toString(), QStringLiteral("{}"));
}

TEST(MethodChannel, DestroyedChannelStopsServingButNotItsSuccessor)
{
    MethodChannel app(QStringLiteral("test/lifetime"));
    {
        MethodChannel first(QStringLiteral("test/lifetime"), MethodChannel::Side::Platform);
        first.setMethodCallHandler(echo);
        EXPECT_TRUE(app.otherSideServes());
    }
    EXPECT_FALSE(app.otherSideServes());

    // Held by pointer so that the older channel can go first; two locals would be destroyed newest
    // first.
    auto first = std::make_unique<MethodChannel>(QStringLiteral("test/lifetime"), MethodChannel::Side::Platform);
    first->setMethodCallHandler(echo);
    MethodChannel second(QStringLiteral("test/lifetime"), MethodChannel::Side::Platform);
    second.setMethodCallHandler(echo);
    first.reset();
    EXPECT_TRUE(app.otherSideServes());
}
