/*
 * Hands links to AppDeepLinkService, directly or over its method channel, and checks which routes
 * the router opens and with which arguments. Opened locations, route arguments and toast messages
 * gather in the fixture's lists. A test picks the starting route, delivers the link and then
 * advances the test clock, because several navigations come only after a delay. The service also
 * remembers the link it is working on, and the same link delivered again is dropped until that is
 * cleared.
 */
#include <gtest/gtest.h>

#include "config/app_routes.h"
#include "feature_test.h"
#include "global/services/auth_service.h"
#include "global/services/deep_link_service.h"
#include "utils/toast_utils.h"

#include "container.h"
#include "method_channel.h"
#include "router.h"

using namespace std::chrono_literals;

namespace {

// The deep-link service on a route table of plain entries; what the router opened is recorded.
class DeepLinkServiceTest : public zt::FeatureTest
{
protected:
    // The routes and recorders are in place before the service is put in the container, so
    // whatever it opens or shows afterwards is recorded.
    void SetUp() override
    {
        zt::FeatureTest::SetUp();
        auto &router = zf::Router::instance();
        std::vector<zf::RouteEntry> table;
        for (const QString &name : {Routes::splash, Routes::home, Routes::registerPage, Routes::dictionary})
            table.push_back(zf::RouteEntry{name, QUrl(), {}, {}, {}, false});
        router.setRoutes(std::move(table));
        router.setUnknownRoute(zf::RouteEntry{Routes::notFound, QUrl(), {}, {}, {}, false});
        // The signal carries only the location; the arguments are read from the router's current
        // entry at that moment. Without a current entry nothing is added to arguments, and the two
        // lists no longer match by index.
        QObject::connect(&router, &zf::Router::navigated, &router, [this](const QString &location) {
            opened << location;
            if (auto *current = zf::Router::instance().current())
                arguments << current->arguments();
        });
        ToastUtils::resetForTest();
        ToastCenter::instance().attach(&toastHost);
        // toastHost is the context object, so this connection ends with the fixture.
        QObject::connect(&ToastCenter::instance(), &ToastCenter::toastRequested, &toastHost,
                         [this](const QVariantMap &toast) { toasts << toast.value(QStringLiteral("message")).toString(); });
        // Registered under the base type and owned by the container. The pointer kept here does
        // not own the service; the cast gives access to the members of the concrete class.
        service = static_cast<AppDeepLinkService *>(
            zf::Container::instance().put<DeepLinkService>(std::make_unique<AppDeepLinkService>()));
    }
    void TearDown() override
    {
        // The router is a singleton and the lambda captures the fixture, with the router itself as
        // context, so the connection would outlive the test. The null receiver cuts every
        // connection to this signal, not just the fixture's.
        QObject::disconnect(&zf::Router::instance(), &zf::Router::navigated, nullptr, nullptr);
        ToastCenter::instance().detach(&toastHost);
        zt::FeatureTest::TearDown();
    }
    // Goes to the route and then forgets that navigation, so the lists hold only what the link
    // caused. The toasts are not cleared.
    void startAt(const QString &route)
    {
        zf::Router::instance().offAll(route);
        settle(0ms);
        opened.clear();
        arguments.clear();
    }
    // Events are processed before the clock moves, so that timers set by pending work already
    // exist and count the full time, and again afterwards, so that what came due is delivered. A
    // timer started in the second half waits for the next call, which is why chained delays take
    // several settle calls.
    void settle(std::chrono::milliseconds by)
    {
        for (int i = 0; i < 5; ++i)
            zt::processEvents();
        time.advance(by);
        for (int i = 0; i < 5; ++i)
            zt::processEvents();
    }
    // Returns when the handler's task has ended; a navigation it put off may still be due then.
    void handle(const QString &link) { zt::awaitVoid(service->handleDeepLink(link)); }
    // Sets only the flag of a new AuthService; no login takes place.
    void signIn()
    {
        auto *auth = zf::Container::instance().put<AuthService>(std::make_unique<AuthService>());
        auth->isLoggedIn.setValue(true);
    }

    AppDeepLinkService *service = nullptr;
    QObject toastHost;
    QStringList toasts;
    QStringList opened;
    QVariantList arguments;
};

TEST_F(DeepLinkServiceTest, InvitationWhileSignedOutOpensRegistrationAtOnce)
{
    startAt(Routes::home);
    handle(QStringLiteral("russian://invite/AB12?makeUpDate=2024-05-01&challengeId=7"));
    settle(0ms);
    ASSERT_EQ(opened, QStringList{Routes::registerPage});
    // The query values are passed on as text: the challenge id is "7", not a number.
    EXPECT_EQ(arguments.first().toMap(), (QVariantMap{{QStringLiteral("inviteCode"), QStringLiteral("AB12")},
                                                      {QStringLiteral("inviteMakeUpDate"), QStringLiteral("2024-05-01")},
                                                      {QStringLiteral("inviteMakeUpChallengeId"), QStringLiteral("7")}}));
    EXPECT_EQ(service->pendingLinkValue(), QStringLiteral("russian://invite/AB12?makeUpDate=2024-05-01&challengeId=7"));
}

TEST_F(DeepLinkServiceTest, InvitationFormsAndPlaces)
{
    // Both spellings give the path /invite/AB12; without the optional values only the code goes.
    for (const QString &link : {QStringLiteral("velunar://invite/AB12"), QStringLiteral("russian:///invite/AB12")}) {
        startAt(Routes::home);
        handle(link);
        settle(0ms);
        ASSERT_EQ(opened, QStringList{Routes::registerPage}) << link.toStdString();
        EXPECT_EQ(arguments.first().toMap(), (QVariantMap{{QStringLiteral("inviteCode"), QStringLiteral("AB12")}}));
    }
    // On the splash page the registration opens 500 ms later.
    startAt(Routes::splash);
    handle(QStringLiteral("russian://invite/CD34"));
    // 499 ms and then 1 ms more pin the delay from both sides.
    settle(499ms);
    EXPECT_TRUE(opened.isEmpty());
    settle(1ms);
    EXPECT_EQ(opened, QStringList{Routes::registerPage});
}

TEST_F(DeepLinkServiceTest, InvitationWhileSignedInOnlyTellsTheUser)
{
    signIn();
    startAt(Routes::home);
    handle(QStringLiteral("russian://invite/AB12?makeUpDate=2024-05-01&challengeId=7"));
    // Longer than the 500 ms delay of the splash case, so a late registration page would still be
    // noticed.
    settle(2s);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(toasts, QStringList{QStringLiteral("邀请码仅适用于新用户注册")});
}

TEST_F(DeepLinkServiceTest, LinksThatOpenNothing)
{
    startAt(Routes::home);
    // The first link has no code, and in the second "x" stands in the host's place, so "invite"
    // does not lead. The rest use other schemes, where even a path like /dictionary opens nothing.
    for (const QString &link : {QStringLiteral("velunar://invite/"), QStringLiteral("russian://x/invite/AB12"),
                                QStringLiteral("https://example.com/dictionary?q=a"), QStringLiteral("mailto:a@b.c"),
                                QStringLiteral("weixin://wap/pay"), QStringLiteral("https://api.zorkamo.com/wechat/cb")})
        handle(link);
    settle(3s);
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(DeepLinkServiceTest, AnUnsupportedSchemeStaysMarkedAsInProgress)
{
    startAt(Routes::home);
    const QString link = QStringLiteral("https://example.com/x");
    handle(link);
    EXPECT_EQ(service->pendingLinkValue(), link);
    // Emptying the value by hand does not remove the service's mark on the link, so a value that
    // stays empty shows that the second delivery was dropped. clearPendingLink removes the mark
    // too, and the third delivery is accepted.
    service->pendingLink.setValue(QString());
    // The second delivery is dropped before it is accepted again.
    handle(link);
    EXPECT_FALSE(service->pendingLinkValue());
    service->clearPendingLink();
    handle(link);
    EXPECT_EQ(service->pendingLinkValue(), link);
}

TEST_F(DeepLinkServiceTest, LookUpWords)
{
    struct Case
    {
        const char *link;
        std::optional<QString> word; // none: the plain dictionary page
    };
    // The word is decoded twice: a%2520b becomes a%20b and then "a b". 100%25 becomes 100%, whose
    // percent sign has no hex digits after it, so the second decoding fails and the first result
    // is kept. The cases also cover the keys q, word and text, and a link that names no page.
    const Case cases[] = {
        {"russian://dictionary?q=%D0%BF%D1%80%D0%B8%D0%B2%D0%B5%D1%82", QStringLiteral("привет")},
        {"velunar://query?word=abc", QStringLiteral("abc")},
        // the empty "q" ends the search
        {"russian://dictionary?q=&word=abc", std::nullopt},
        // decoded once by the query, once more fails: the once-decoded word is looked up
        {"russian://dictionary?q=100%25", QStringLiteral("100%")},
        // decoded twice
        {"russian://dictionary?text=a%2520b", QStringLiteral("a b")},
        {"russian://?q=hello+world", QStringLiteral("hello world")},
        // a word written as it reads, not percent-encoded
        {"russian://dictionary?q=привет", QStringLiteral("привет")},
    };
    for (const Case &c : cases) {
        startAt(Routes::home);
        handle(QString::fromUtf8(c.link));
        // Two steps, so that a timer started while the first half-second is handled can still come
        // due in the second.
        settle(500ms);
        settle(500ms);
        if (c.word) {
            ASSERT_EQ(opened, QStringList{Routes::dictionary}) << c.link;
            EXPECT_EQ(arguments.last().toMap().value(QStringLiteral("searchWord")).toString(), *c.word) << c.link;
        } else {
            ASSERT_EQ(opened, QStringList{Routes::dictionary}) << c.link;
            EXPECT_FALSE(arguments.last().toMap().contains(QStringLiteral("searchWord"))) << c.link;
        }
        service->clearPendingLink();
    }
}

TEST_F(DeepLinkServiceTest, ALinkShownAsAnUnknownRouteGoesHomeFirst)
{
    const QString link = QStringLiteral("russian://dictionary?q=abc");
    startAt(link);
    // No entry has the link as its name, so the router shows the unknown route while currentRoute
    // stays the link itself. Home then opens at once and the dictionary 300 ms later.
    ASSERT_EQ(zf::Router::instance().currentRoute(), link);
    handle(link);
    settle(0ms);
    EXPECT_EQ(opened, QStringList{Routes::home});
    settle(300ms);
    EXPECT_EQ(opened, (QStringList{Routes::home, Routes::dictionary}));
}

TEST_F(DeepLinkServiceTest, ChannelLinksAndSharedText)
{
    zf::MethodChannel native(AppDeepLinkService::channelName, zf::MethodChannel::Side::Platform);
    // The test plays the host on the platform side of the same channel. Its answer carries no
    // value, so no initial link arrives and only the calls below can open something.
    native.setMethodCallHandler([](zf::MethodCall) -> QCoro::Task<zf::MethodResult> { co_return zf::MethodResult::success(); });
    startAt(Routes::home);
    service->_initializeDeepLinkListener();

    const auto call = [&](const QString &method, const QVariant &argument) {
        return zt::await(native.invokeMethod(method, argument));
    };
    // Blank text, a number in place of a link and an unknown method are all answered with success
    // and open nothing.
    EXPECT_TRUE(call(QStringLiteral("onSharedText"), QStringLiteral("   "))->isSuccess());
    EXPECT_TRUE(call(QStringLiteral("onDeepLink"), 42)->isSuccess());
    EXPECT_TRUE(call(QStringLiteral("other"), QVariant())->isSuccess());
    settle(2s);
    EXPECT_TRUE(opened.isEmpty());

    // The blanks around the shared text are cut off before the look-up.
    call(QStringLiteral("onSharedText"), QStringLiteral("  книга  "));
    settle(500ms);
    settle(200ms);
    ASSERT_EQ(opened, QStringList{Routes::dictionary});
    EXPECT_EQ(arguments.last().toMap().value(QStringLiteral("searchWord")).toString(), QStringLiteral("книга"));

    call(QStringLiteral("onDeepLink"), QStringLiteral("russian://invite/ZZ9"));
    settle(0ms);
    EXPECT_EQ(opened.last(), Routes::registerPage);
}

// The host answers the initial-link question once.
TEST_F(DeepLinkServiceTest, InitialLink)
{
    startAt(Routes::home);
    int asked = 0;
    {
        zf::MethodChannel native(AppDeepLinkService::channelName, zf::MethodChannel::Side::Platform);
        native.setMethodCallHandler([&asked](zf::MethodCall call) -> QCoro::Task<zf::MethodResult> {
            // Only this question is counted; any other method gets the same answer without being
            // counted.
            if (call.method == QLatin1String("getInitialLink"))
                ++asked;
            co_return zf::MethodResult::success(QStringLiteral("velunar://invite/INIT"));
        });
        service->onInit();
        settle(100ms);
        settle(300ms);
        settle(0ms);
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(opened, QStringList{Routes::registerPage});
        // Well beyond the 1.3 s after which an unanswered question is repeated, so a second one
        // would have been counted by now.
        settle(5s);
        EXPECT_EQ(asked, 1);
    }

}

// A host without the answer (a channel nobody serves): asked again every 1.3 s.
TEST_F(DeepLinkServiceTest, WithoutAnAnswerTheInitialLinkIsAskedAgain)
{
    AppDeepLinkService *lonely = service;
    int calls = 0;
    zf::MethodChannel spy(AppDeepLinkService::channelName, zf::MethodChannel::Side::Platform);
    spy.setMethodCallHandler([&calls](zf::MethodCall) -> QCoro::Task<zf::MethodResult> {
        ++calls;
        // This is the error of a channel without a handler, so the service sees an absent host
        // while the spy can still count the questions.
        co_return zf::MethodResult::error(QString::fromLatin1(zf::MethodResult::missingPluginCode));
    });
    lonely->_initializeDeepLinkListener();
    for (int i = 0; i < 4; ++i)
        settle(1300ms);
    // Four steps of 1.3 s: three questions prove the repetition, and no more than four prove that
    // it keeps to one per period.
    EXPECT_GE(calls, 3);
    EXPECT_LE(calls, 4);
}

TEST(DeepLinkComponents, StrictDecoding)
{
    EXPECT_EQ(AppDeepLinkService::decodeComponent(QStringLiteral("a%20b")), QStringLiteral("a b"));
    EXPECT_EQ(AppDeepLinkService::decodeComponent(QStringLiteral("%D0%BF")), QStringLiteral("п"));
    // No value comes back for a percent sign without two hex digits, nor for bytes that are not
    // UTF-8, such as FF. The look-up depends on this to notice that a word cannot be decoded a
    // second time.
    EXPECT_FALSE(AppDeepLinkService::decodeComponent(QStringLiteral("100%")));
    EXPECT_FALSE(AppDeepLinkService::decodeComponent(QStringLiteral("%zz")));
    EXPECT_FALSE(AppDeepLinkService::decodeComponent(QStringLiteral("%FF")));
}

TEST(DeepLinkComponents, TheFallbackRouteEncodesTheWordAsAUriComponent)
{
    // An "&" left as it is would end the word after "a b", and a "+" would be read back as a
    // blank, as in the hello+world link above.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("привет"), QStringLiteral("/dictionary?q=%D0%BF%D1%80%D0%B8%D0%B2%D0%B5%D1%82")},
        // The marks a URI component leaves alone stay, the query's own separators do not.
        {QStringLiteral("(don't)*!~-_."), QStringLiteral("/dictionary?q=(don't)*!~-_.")},
        {QStringLiteral("a b&c=d+e/f?g#h%"), QStringLiteral("/dictionary?q=a%20b%26c%3Dd%2Be%2Ff%3Fg%23h%25")},
    };
    for (const auto &[word, route] : cases)
        EXPECT_EQ(AppDeepLinkService::dictionaryRouteWithQuery(word), route) << word.toStdString();
}

} // namespace
