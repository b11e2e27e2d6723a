#include "router.h"

#include "container.h"
#include "harness.h"

#include <gtest/gtest.h>

#include <QPointer>

using namespace std::chrono_literals;

namespace {

QStringList events;

// A page controller as a route's binding registers it.
class PageController : public QObject, public zf::Lifecycle
{
public:
    explicit PageController(QString route) { setObjectName(std::move(route)); }
    void onInit() override { events << "init:" + objectName(); }
    void onClose() override { events << "close:" + objectName(); }
};

// Registers the route's controller under the route name as tag.
zf::RouteEntry entry(const QString &name, bool permanent = false)
{
    zf::RouteEntry route;
    route.name = name;
    route.bindings.push_back(zf::makeBinding([name, permanent] {
        zf::Container::instance().put(std::make_unique<PageController>(name), name, permanent);
    }));
    route.controller = [name] { return zf::Container::instance().tryFind<PageController>(name); };
    return route;
}

// Redirects after a delay, as a middleware that asks a service would.
class DelayedRedirect : public zf::Middleware
{
public:
    explicit DelayedRedirect(std::function<std::optional<QString>(const QString &)> answer) : m_answer(std::move(answer)) {}
    QCoro::Task<std::optional<QString>> redirect(const QString &location) override
    {
        ++calls;
        co_await zf::delay(100ms);
        co_return m_answer(location);
    }
    int calls = 0;

private:
    std::function<std::optional<QString>(const QString &)> m_answer;
};

class RouterTest : public testing::Test
{
protected:
    void SetUp() override
    {
        events.clear();
        std::vector<zf::RouteEntry> table;
        for (const char *name : {"/splash", "/home", "/a", "/b", "/c", "/grammarTest/:id",
                                 "/progressive-learning/:vocabularyBookId", "/login", "/dictionary"})
            table.push_back(entry(QString::fromLatin1(name)));
        table.push_back(entry("/keeper", true));
        router.setRoutes(std::move(table));
        zf::RouteEntry unknown;
        unknown.name = QStringLiteral("/404");
        router.setUnknownRoute(unknown);
    }
    void TearDown() override
    {
        router.reset();
        container.reset();
        zt::processEvents();
    }
    bool alive(const QString &route) { return container.tryFind<PageController>(route) != nullptr; }
    QStringList stackNames() const
    {
        QStringList names;
        for (const auto *route : router.stack())
            names << route->location();
        return names;
    }

    zt::FakeTime time;
    zf::Router &router = zf::Router::instance();
    zf::Container &container = zf::Container::instance();
};

TEST_F(RouterTest, ResolvesPathParametersQueryAndUnknownNames)
{
    struct Case
    {
        QString location;
        QString name;
        QVariantMap parameters;
    };
    const std::vector<Case> cases = {
        {"/grammarTest/42", "/grammarTest/:id", {{"id", "42"}}},
        {"/progressive-learning/b%207?isReviewMode=true", "/progressive-learning/:vocabularyBookId",
         {{"vocabularyBookId", "b 7"}, {"isReviewMode", "true"}}},
        {"/login?then=%2Ftranslate%3Ftext%3Dabc", "/login", {{"then", "/translate?text=abc"}}},
        {"/dictionary?q=good+day", "/dictionary", {{"q", "good day"}}},
        {"/grammarTest/42?id=query", "/grammarTest/:id", {{"id", "42"}}},
        {"/grammarTest", "/404", {}},
        {"/grammarTest/42/more", "/404", {}},
        {"/nowhere", "/404", {}},
        {"russian://dictionary?word=мир", "/404", {{"word", "мир"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.location.toStdString());
        router.to(c.location);
        ASSERT_NE(router.current(), nullptr);
        EXPECT_EQ(router.current()->name(), c.name);
        EXPECT_EQ(router.currentRoute(), c.location) << "the asked name is the current route";
        EXPECT_EQ(router.current()->parameters(), c.parameters);
        EXPECT_EQ(router.hasRoute(c.location), c.name != "/404") << "only table entries are routes of the table";
    }
}

TEST_F(RouterTest, ArgumentsReachTheRoute)
{
    router.to("/a", QVariantMap{{"bookId", "12"}, {"isReviewMode", true}});
    EXPECT_EQ(router.current()->argument("bookId").toString(), "12");
    EXPECT_TRUE(router.current()->argument("isReviewMode").toBool());
    EXPECT_FALSE(router.current()->argument("missing").isValid());
}

TEST_F(RouterTest, ABindingReadsTheArgumentsOfTheRouteItEnters)
{
    // What each binding of "/book" saw, and whether the stack already held its route.
    QStringList seen;
    zf::RouteEntry book;
    book.name = "/book";
    book.bindings.push_back(zf::makeBinding([&seen, this] {
        const zf::RouteContext *route = router.entering();
        seen << (route ? route->argument("bookId").toString() : QStringLiteral("none"));
        seen << (router.current() == route ? QStringLiteral("on the stack") : QStringLiteral("entering"));
    }));
    router.setRoutes({book, entry("/home")});
    router.to("/home");
    EXPECT_EQ(router.entering(), nullptr);
    router.to("/book", QVariantMap{{"bookId", "12"}});
    router.to("/book", QVariantMap{{"bookId", "13"}});
    EXPECT_EQ(seen, QStringList({"12", "entering", "13", "entering"}));
    EXPECT_EQ(router.entering(), nullptr) << "only while the bindings run";
}

TEST_F(RouterTest, MiddlewareRedirectsAsynchronouslyAndItsTargetOpensInstead)
{
    std::vector<zf::RouteEntry> table;
    auto guard = std::make_shared<DelayedRedirect>([](const QString &location) -> std::optional<QString> {
        return QStringLiteral("/login?then=") + QString::fromUtf8(QUrl::toPercentEncoding(location));
    });
    zf::RouteEntry translate = entry("/translate");
    translate.middlewares.push_back(guard);
    table.push_back(translate);
    table.push_back(entry("/login"));
    table.push_back(entry("/home"));
    router.setRoutes(table);
    router.to("/home");

    router.to("/translate?text=abc");
    EXPECT_EQ(router.currentRoute(), "/home") << "opened before the middleware answered";
    time.advance(100ms);
    EXPECT_EQ(router.currentRoute(), "/login?then=%2Ftranslate%3Ftext%3Dabc");
    EXPECT_EQ(router.current()->parameters().value("then").toString(), "/translate?text=abc");
    EXPECT_FALSE(alive("/translate")) << "the redirected route's bindings ran";
    EXPECT_EQ(guard->calls, 1);

    // Answering nothing opens the route as asked.
    auto pass = std::make_shared<DelayedRedirect>([](const QString &) { return std::nullopt; });
    translate.middlewares = {pass};
    router.setRoutes({translate});
    router.to("/translate");
    time.advance(100ms);
    EXPECT_EQ(router.currentRoute(), "/translate");
    EXPECT_TRUE(alive("/translate"));
}

TEST_F(RouterTest, ARedirectLoopIsCancelled)
{
    zf::RouteEntry a = entry("/a"), b = entry("/b");
    a.middlewares.push_back(std::make_shared<DelayedRedirect>([](const QString &) { return QStringLiteral("/b"); }));
    b.middlewares.push_back(std::make_shared<DelayedRedirect>([](const QString &) { return QStringLiteral("/a"); }));
    router.setRoutes({a, b, entry("/home")});
    router.to("/home");
    router.to("/a");
    time.advance(10s);
    EXPECT_EQ(stackNames(), QStringList({"/home"}));
}

TEST_F(RouterTest, StackOperationsAndTheControllersOfLeavingRoutes)
{
    router.to("/splash");
    router.to("/a");
    router.to("/b");
    router.to("/c");
    EXPECT_EQ(stackNames(), QStringList({"/splash", "/a", "/b", "/c"}));
    EXPECT_TRUE(alive("/a") && alive("/b") && alive("/c")) << "routes under others keep their controllers";

    QPointer<QObject> c = container.tryFind<PageController>("/c");
    router.back();
    EXPECT_EQ(stackNames(), QStringList({"/splash", "/a", "/b"}));
    EXPECT_FALSE(alive("/c"));
    zt::processEvents();
    EXPECT_TRUE(c.isNull()) << "the controller of a route that left was not deleted";

    router.off("/c");
    EXPECT_EQ(stackNames(), QStringList({"/splash", "/a", "/c"}));
    EXPECT_FALSE(alive("/b"));
    EXPECT_TRUE(alive("/c"));

    router.to("/b");
    router.until("/a");
    EXPECT_EQ(stackNames(), QStringList({"/splash", "/a"}));
    EXPECT_FALSE(alive("/b") || alive("/c"));

    router.offAll("/home");
    EXPECT_EQ(stackNames(), QStringList({"/home"}));
    EXPECT_FALSE(alive("/splash") || alive("/a"));
    EXPECT_TRUE(alive("/home"));

    router.back();
    EXPECT_EQ(stackNames(), QStringList({"/home"})) << "back on the last route";
    EXPECT_FALSE(router.canGoBack());

    router.to("/a");
    router.until([](const zf::RouteContext &route) { return route.name() == "/nowhere"; });
    EXPECT_EQ(stackNames(), QStringList({"/home"})) << "until keeps the last route";
}

TEST_F(RouterTest, EachControllerIsClosedOnceWhenItsRouteLeaves)
{
    router.to("/a");
    router.to("/b");
    router.offAll("/c");
    EXPECT_EQ(events, QStringList({"init:/a", "init:/b", "close:/b", "close:/a", "init:/c"}));
}

TEST_F(RouterTest, PermanentControllersOutliveTheirRoute)
{
    router.to("/home");
    router.to("/keeper");
    router.back();
    EXPECT_TRUE(alive("/keeper"));
    router.to("/keeper");
    EXPECT_EQ(events.count("init:/keeper"), 1) << "the second put kept the permanent instance";
    router.offAll("/home");
    EXPECT_TRUE(alive("/keeper"));
}

TEST_F(RouterTest, ALazyControllerIsBuiltForThePageAndLeavesWithItsRoute)
{
    zf::RouteEntry lazy;
    lazy.name = "/lazy";
    lazy.bindings.push_back(zf::makeBinding([] {
        zf::Container::instance().lazyPut<PageController>([] { return std::make_unique<PageController>("/lazy"); });
    }));
    lazy.controller = [] { return zf::Container::instance().find<PageController>(); };
    router.setRoutes({lazy, entry("/home")});
    router.to("/home");
    router.to("/lazy");
    ASSERT_NE(router.current()->controller(), nullptr);
    EXPECT_EQ(router.current()->controller()->objectName(), "/lazy");
    router.back();
    EXPECT_FALSE(container.isRegistered<PageController>());
    EXPECT_TRUE(events.contains("close:/lazy"));
}

TEST_F(RouterTest, RoutingCallbackSeesCurrentAndPreviousOfEveryChange)
{
    QStringList seen;
    router.onRouting([&](const zf::RoutingState &state) {
        seen << state.previous + ">" + state.current + (state.isBack ? " back" : "");
    });
    router.to("/splash");
    router.offAll("/home");
    router.to("russian://dictionary?word=x");
    router.back();
    EXPECT_EQ(seen, QStringList({">/splash", "/splash>/home", "/home>russian://dictionary?word=x",
                                 "russian://dictionary?word=x>/home back"}));
    EXPECT_EQ(router.previousRoute(), "russian://dictionary?word=x");
}

TEST_F(RouterTest, APageOpenedDirectlyGetsItsBindingsAndAName)
{
    router.to("/splash");
    zf::PageRequest home;
    home.page = QUrl("qrc:/Zorkamo/Home/HomePage.qml");
    for (const char *tag : {"HomeBinding", "FeedsBinding"})
        home.bindings.push_back(zf::makeBinding([tag] {
            zf::Container::instance().put(std::make_unique<PageController>(tag), tag);
        }));
    router.offAllPage(home);
    EXPECT_EQ(router.currentRoute(), "/HomePage");
    EXPECT_EQ(events, QStringList({"init:/splash", "close:/splash", "init:HomeBinding", "init:FeedsBinding"}));
    EXPECT_FALSE(router.canGoBack());
}

TEST_F(RouterTest, ToForResultCompletesWithWhatBackWasGiven)
{
    router.to("/home");
    bool done = false;
    QVariant result;
    router.toForResult("/a").then([&](QVariant value) {
        result = value;
        done = true;
    });
    EXPECT_FALSE(done);
    router.back(QStringLiteral("привет"));
    zt::runUntil([&] { return done; });
    EXPECT_EQ(result.toString(), "привет");
}

} // namespace
