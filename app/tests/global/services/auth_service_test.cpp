/*
 * Tests AuthService together with the real UserManager, first on its own and then behind the HTTP
 * client with a test backend. The login state is derived from the session token, which UserManager
 * restores from the secret store, so the token has to be read before the service is made. Signing
 * in and out also runs the feature steps, a process-wide list of callbacks that tests fill with
 * steps recording into events. The second fixture adds identity headers and the reply that ends a
 * session, which leads through sign-out to the login page.
 */
#include "service_fixture.h"

#include "base/http_utils.h"
#include "base/model/user_model_factories.h"
#include "global/global.h"
#include "global/services/auth_service.h"
#include "global/services/user_manager.h"

#include "router.h"
#include "secret_store.h"
#include "slow_secret_store.h"
#include "stand_in_backend.h"

#include <QFile>

#include <stdexcept>

using namespace std::chrono_literals;

namespace {

QString readText(const QString &path)
{
    QFile file(path);
    // The log path is empty until the logger has written again after a reset, and that reads as an
    // empty text.
    return !path.isEmpty() && file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Stands in for a user-dependent page controller of a feature.
class UserPageController : public QObject, public zf::Lifecycle
{
public:
    // The list is borrowed and must outlive the controller, which the container destroys.
    explicit UserPageController(QStringList *events) : m_events(events) {}
    void onClose() override { *m_events << QStringLiteral("closed"); }

private:
    QStringList *m_events;
};

QCoro::Task<bool> slowRefresh(QStringList *events)
{
    *events << QStringLiteral("vocabulary refresh started");
    // The first event is recorded during the call itself, the second a second of test time later,
    // so the list must still exist then.
    co_await zf::delay(1s);
    *events << QStringLiteral("vocabulary refreshed");
    // True reports that the user's word books were loaded again.
    co_return true;
}

using zt::SlowSecretStore;

// Gives each test an empty secret store in memory, a new UserManager and an empty list of feature
// steps, and takes them down in an order that leaves no process-wide pointer to a destroyed
// member.
class AuthServiceTest : public ServiceFixture
{
protected:
    void SetUp() override
    {
        ServiceFixture::SetUp();
        // Counts on across the tests of the process: the first shifts the clock by 3600 s, the
        // second by 7200 s, so their log times are kept apart.
        static int hour = 0;
        time.clock.setNow(time.clock.now().addSecs(3600 * ++hour));
        // With the path cleared, the logger sets it again on its next write, and until then
        // logText() has nothing to read.
        LogWriteUtils::getIns().logFilePath.clear();
        LogWriteUtils::getIns().logDirPath.clear();
        zf::SecretStore::setInstance(&secrets);
        UserManager::resetInstance();
        AuthService::featureSteps() = {};
    }
    void TearDown() override
    {
        // The steps hold lambdas that capture this fixture, so they must be gone before it is
        // destroyed.
        AuthService::featureSteps() = {};
        // Destroys the service while the user manager and the secret store it works with still
        // exist.
        zf::Container::instance().reset();
        UserManager::resetInstance();
        // The store is a member of the fixture; a pointer left here would dangle in the next test.
        zf::SecretStore::setInstance(nullptr);
        // The logger's repeat filter is process-wide: leave a different last line under the tags
        // these tests read, so the next test's first line under them is written.
        time.advance(std::chrono::milliseconds(LogUtils::burstWindowMs + 1));
        LogUtils::printLog(QStringLiteral("AuthService"), QStringLiteral("test finished"));
        ServiceFixture::TearDown();
        LogWriteUtils::getIns().logFilePath.clear();
        LogWriteUtils::getIns().logDirPath.clear();
    }
    // As the start-up sequence does: the stored token is read, then the service registered.
    AuthService *startAuth()
    {
        // The service derives its state when it is made, so a token restored later would leave it
        // signed out.
        zt::awaitVoid(UserManager::_instance().restoreSessionToken());
        // Returns the registered service if there is one. A test that wants the state derived anew
        // has to remove the old one first.
        return zf::Container::instance().putOrFind<AuthService>([] { return std::make_unique<AuthService>(); });
    }
    // Fills the user manager directly, without the service. Called before startAuth(), it makes
    // the service start as signed in.
    void signIn(const QString &userId)
    {
        auto &manager = UserManager::_instance();
        manager.setSessionToken(QStringLiteral("tok-secret-123"));
        zt::await(manager.saveLoginUserInfo(UserInfoBean{.userId = userId, .nickname = QStringLiteral("小熊")}));
    }
    QString logText() const { return readText(LogWriteUtils::getIns().logFilePath); }

    zf::MemorySecretStore secrets;
    QStringList events;
};

} // namespace

TEST_F(AuthServiceTest, StartDerivesTheStateFromTheStoredToken)
{
    struct Case
    {
        const char *name;
        // No value means there is no entry at all; QString() stores an entry with empty text. Both
        // must count as signed out.
        std::optional<QString> stored;
        bool loggedIn;
        // Null skips the check of the log for this case.
        const char *logged;
    };
    const std::vector<Case> cases{
        {"no entry", std::nullopt, false, "登录状态初始化: token=不存在, 状态变化: false -> false"},
        // Logged like the case before, so the logger's repeat filter keeps it out of the file.
        {"empty token", QString(), false, nullptr},
        {"stored token", QStringLiteral("tok-secret-123"), true, "登录状态初始化: token=存在, 状态变化: false -> true"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        time.advance(1s);
        LogWriteUtils::getIns().logFilePath.clear();
        // The store is shared by the cases, so an entry of an earlier case has to go first.
        zt::await(secrets.remove(QStringLiteral("sessionToken")));
        if (c.stored)
            zt::await(secrets.write(QStringLiteral("sessionToken"), *c.stored));
        // A new manager has no token in memory, so the state can come from the store alone.
        UserManager::resetInstance();
        AuthService *auth = startAuth();
        EXPECT_EQ(auth->isLoggedInValue(), c.loggedIn);
        if (c.logged) {
            EXPECT_TRUE(logText().contains(QString::fromUtf8(c.logged))) << logText().toStdString();
        }
        // Otherwise startAuth() would find this instance in the next case and return its old
        // state.
        zf::Container::instance().remove<AuthService>();
    }
    // The last case did hold a token, so this looks at a log in which it could have appeared.
    EXPECT_FALSE(logText().contains(QStringLiteral("tok-secret")));
}

TEST_F(AuthServiceTest, StartUpReadsTheStoredTokenBeforeDerivingTheLoginState)
{
    // Its reads take time, which would expose a start-up that registers the service without
    // waiting for the token.
    SlowSecretStore keychain;
    // Writes to the memory behind the slow store, so the preparation itself needs no waiting.
    zt::await(keychain.memory.write(QStringLiteral("sessionToken"), QStringLiteral("tok-secret-123")));
    zf::SecretStore::setInstance(&keychain);
    // Drops what the fixture has already registered, so init() builds everything itself.
    zf::Container::instance().reset();
    zf::PreferencesStore::resetShared();

    bool started = false;
    Global::init().then([&] { started = true; });
    EXPECT_TRUE(zt::runUntil([&] {
        // The delay runs on the test clock, so each poll has to move it by 10 ms or the read would
        // not finish.
        time.advance(10ms);
        return started;
    }));
    // Looks the service up without creating it, since registering it is init()'s task here.
    AuthService *auth = zf::Container::instance().tryFind<AuthService>();
    ASSERT_TRUE(auth);
    EXPECT_TRUE(auth->isLoggedInValue());
    EXPECT_EQ(UserManager::_instance().getSessionToken(), QStringLiteral("tok-secret-123"));
    // The slow store is a local object: whatever uses it is destroyed first, then the fixture's
    // store is put back.
    zf::Container::instance().reset();
    zf::SecretStore::setInstance(&secrets);
}

TEST_F(AuthServiceTest, LoginIsVisibleAtOnceAndRefreshesInTheBackground)
{
    AuthService *auth = startAuth();
    int changes = 0;
    // Listeners load the user's data as soon as the flag turns: the session must already be there.
    QString tokenSeenByListener;
    QObject::connect(auth, &AuthService::isLoggedInChanged, [&] {
        ++changes;
        tokenSeenByListener = UserManager::_instance().getSessionToken();
    });
    // The refresh takes a second and the reload is immediate, so the order of events shows when
    // each was started.
    AuthService::featureSteps() = {
        {.refreshAfterSignIn = [this] { return slowRefresh(&events); }},
        {.reloadAfterSignIn =
             [this] {
                 events << QStringLiteral("study settings reloaded");
                 return true;
             }},
    };

    auth->login(QStringLiteral("tok-secret-123"));
    EXPECT_TRUE(auth->isLoggedInValue());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(tokenSeenByListener, QStringLiteral("tok-secret-123"));
    EXPECT_EQ(UserManager::_instance().getSessionToken(), QStringLiteral("tok-secret-123"));
    // The refresh has run up to its first wait inside login(), which returned without waiting for
    // the rest.
    EXPECT_EQ(events, QStringList{"vocabulary refresh started"});

    time.advance(499ms);
    EXPECT_EQ(events.size(), 1);
    time.advance(1ms);
    // The reload comes 500 ms after the login, while the refresh is still waiting; it does not
    // depend on the refresh having ended.
    EXPECT_EQ(events, (QStringList{"vocabulary refresh started", "study settings reloaded"}));
    // 499 + 1 + 500 ms add up to the full second of the refresh.
    time.advance(500ms);
    EXPECT_EQ(events.last(), QStringLiteral("vocabulary refreshed"));
    // The outer optional belongs to the wait and the inner one to the entry; value_or() folds
    // them, so a failed read and an absent entry both fail the comparison.
    EXPECT_EQ(zt::await(secrets.read(QStringLiteral("sessionToken"))).value_or(std::nullopt),
              QStringLiteral("tok-secret-123"));
}

// The word-book line of a sign-in says the user's books were loaded again: never for a step
// that only empties caches (the statistics module's), nor without a word-book controller. (Each
// case's first step takes a second, so the logger's burst filter keeps the lines after it.)
TEST_F(AuthServiceTest, SignInLogsTheWordBooksRefreshedOnlyWhenTheyWere)
{
    struct Case
    {
        const char *name;
        // The value returned by the added first step, which decides whether the word-book line is
        // written.
        bool firstLoadsBooks;
        bool logged;
    };
    for (const Case c : {Case{"the modules' steps, no word-book controller", false, false}, Case{"books loaded", true, true}}) {
        SCOPED_TRACE(c.name);
        time.advance(1s);
        LogWriteUtils::getIns().logFilePath.clear();
        AuthService *auth = startAuth();
        AuthService::featureSteps() = FeatureSteps::ofAllModules();
        // Inserted at the front, so its delay comes before the steps of the modules and the lines
        // they log.
        AuthService::featureSteps().insert(AuthService::featureSteps().begin(),
                                           {.refreshAfterSignIn = [loads = c.firstLoadsBooks]() -> QCoro::Task<bool> {
                                               co_await zf::delay(1s);
                                               // The coroutine reads loads from the closure after
                                               // the delay, so the closure has to live until the
                                               // step has finished.
                                               co_return loads;
                                           }});
        auth->login(QStringLiteral("tok-secret-123"));
        time.advance(1s);
        settle();
        EXPECT_EQ(logText().contains(QStringLiteral("词书状态已刷新")), c.logged) << logText().toStdString();
        // Drops the token, so the next case starts signed out and its login is a real change of
        // state.
        auth->signOut();
        zf::Container::instance().remove<AuthService>();
    }
}

TEST_F(AuthServiceTest, SignOutClearsInOrderWithTheCachesOfTheSignedOutUser)
{
    signIn(QStringLiteral("10086"));
    AuthService *auth = startAuth();
    ASSERT_TRUE(auth->isLoggedInValue());
    auto &manager = UserManager::_instance();
    // Without a user record getUserid() falls back to this id, which is how the cleared record is
    // recognised in the events.
    const QString uuid = manager.getUuid();

    zf::Workers workers;
    workers << zf::ever<bool>(auth->isLoggedIn.bindable(), [this](const bool &value) {
        events << QStringLiteral("logged in: ") + (value ? QStringLiteral("true") : QStringLiteral("false"));
    });
    QObject::connect(&manager.userInfo, &zf::ObservableObject::valueChanged, [this, &manager] {
        events << QStringLiteral("user record: ") + manager.getUserid();
    });
    // Each module's steps run point by point, the modules in their declared order (then by name),
    // whatever order the list of modules has.
    const auto step = [this](const char *text) {
        // The lambda keeps the bare pointer, which is fine for string literals as they last for
        // the whole program.
        return [this, text] {
            events << QString::fromUtf8(text);
            return true;
        };
    };
    // The removals show the sorting: learning_record with -1 comes first, favorites without an
    // order next and statistics with 1 last, although statistics is listed first. The reset of
    // vocabulary still precedes them all, because a point is finished for every module before the
    // next one starts.
    AuthService::featureSteps() = FeatureSteps::inOrder({
        {QStringLiteral("statistics"), {.order = 1, .removeControllers = {{.remove = step("statistics removed")}}}},
        {QStringLiteral("leaderboard"),
         {.clearCaches = [this](const QString &userId) { events << QStringLiteral("leaderboard of ") + userId; }}},
        {QStringLiteral("favorites"), {.removeControllers = {{.remove = step("favorites removed")}}}},
        {QStringLiteral("study_settings"), {.closeSettings = step("study settings removed")}},
        {QStringLiteral("learning_record"), {.order = -1, .removeControllers = {{.remove = step("learning records removed")}}}},
        {QStringLiteral("vocabulary"),
         {.order = 1,
          .resetUserData =
              [this, &manager] {
                  // Records the token at this moment; the expected empty text shows that the
                  // session is already gone when the steps run.
                  events << QStringLiteral("vocabulary reset, token: ") + manager.getSessionToken();
                  return true;
              }}},
    });

    auth->signOut();
    // The leaderboard step receives 10086 although the user record was cleared two events earlier,
    // so the id has to be taken before the record goes.
    EXPECT_EQ(events, (QStringList{"logged in: false", "user record: " + uuid, "vocabulary reset, token: ",
                                   "study settings removed", "leaderboard of 10086", "learning records removed",
                                   "favorites removed", "statistics removed"}));
    EXPECT_FALSE(auth->isLoggedInValue());
    EXPECT_EQ(manager.getSessionToken(), QString());
    // The stored entries are removed in the background, so this work has to finish before the
    // stores are looked at.
    settle();
    EXPECT_FALSE(sp->containsKey(QStringLiteral("userInfo")));
    EXPECT_EQ(zt::await(secrets.read(QStringLiteral("sessionToken"))).value_or(std::nullopt), std::nullopt);
}

TEST_F(AuthServiceTest, FailingSignOutStepsAreContained)
{
    signIn(QStringLiteral("10086"));
    AuthService *auth = startAuth();
    // A reference to the shared list, so the changes by index below apply to the second sign-out.
    auto &steps = AuthService::featureSteps();
    steps = {
        {.resetUserData = []() -> bool { throw std::runtime_error("vocabulary busy"); }},
        {.closeSettings =
             [this]() -> bool {
                 events << QStringLiteral("study settings");
                 throw std::runtime_error("close failed");
             }},
        {.clearCaches = [this](const QString &) { events << QStringLiteral("leaderboard"); }},
        {.removeControllers = {{.remove =
                                    [this]() -> bool {
                                        events << QStringLiteral("records");
                                        return true;
                                    }}}},
    };

    auth->signOut();
    // The study settings failure skips the leaderboard and the controllers; nothing escapes.
    EXPECT_EQ(events, QStringList{"study settings"});
    EXPECT_FALSE(auth->isLoggedInValue());
    EXPECT_EQ(UserManager::_instance().getSessionToken(), QString());

    events.clear();
    // An empty callback counts as no step, so the caches are reached this time.
    steps[1].closeSettings = {};
    steps[3].removeControllers = {{.remove = []() -> bool { throw std::runtime_error("record controller"); }}};
    steps.push_back({.removeControllers = {{.remove = [this] {
                         events << QStringLiteral("favorites");
                         return true;
                     }}}});
    auth->signOut();
    // The caches are cleared before the controllers. The first controller's failure then skips the
    // remaining ones, so "favorites" is not recorded. The steps run although the user was already
    // signed out.
    EXPECT_EQ(events, QStringList{"leaderboard"});
    EXPECT_FALSE(auth->isLoggedInValue());
}

TEST_F(AuthServiceTest, RegisteredControllersAreRemovedAndMissingOnesSkipped)
{
    AuthService *auth = startAuth();
    auto &container = zf::Container::instance();
    container.put(std::make_unique<UserPageController>(&events));
    // The first remover stands for a controller that is not registered; finding none must not keep
    // the second from running.
    AuthService::featureSteps() = {{.removeControllers = {{.remove = FeatureSteps::remover<QObject>()}}},
                                    {.removeControllers = {{.remove = FeatureSteps::remover<UserPageController>()}}}};

    auth->signOut();
    EXPECT_EQ(events, QStringList{"closed"});
    EXPECT_FALSE(container.isRegistered<UserPageController>());
    // The controller is already gone, so a repeated sign-out must neither fail nor close it again.
    auth->signOut();
    EXPECT_EQ(events, QStringList{"closed"});
    EXPECT_FALSE(auth->isLoggedInValue());
}

namespace {

// The HTTP client against the stand-in backend with the real user manager and login state.
class SessionRequestsTest : public AuthServiceTest
{
protected:
    void SetUp() override
    {
        AuthServiceTest::SetUp();
        client = &httpUtils();
        // A fatal failure in SetUp makes gtest skip the test body, so no request is sent without a
        // running backend.
        ASSERT_TRUE(backend.start());
        zt::addFoundationEndpoints(backend);
        Api::settings().baseUrl = backend.baseUrl();
        // Connects the client with the user manager and the login state; the identity headers and
        // the sign-out on an ended session depend on it.
        Global::connectSession(*client);
        // Keeps the connectivity probe on this machine, so the result does not depend on an
        // outside network.
        Api::settings().connectivityProbeHost = QStringLiteral("localhost");
        zf::RouteEntry home;
        home.name = QStringLiteral("/home");
        zf::RouteEntry login;
        login.name = QStringLiteral("/login");
        zf::Router::instance().setRoutes({home, login});
        zf::Router::instance().to(QStringLiteral("/home"));
        // The second call makes the stack two deep, so that a depth of 1 later shows that login
        // replaced all of it.
        zf::Router::instance().to(QStringLiteral("/home"));
    }
    void TearDown() override
    {
        zf::Router::instance().reset();
        // The settings are shared by the process; later tests must not be sent to this backend's
        // address.
        Api::settings().baseUrl = Api::settings().defaultBaseUrl;
        AuthServiceTest::TearDown();
    }
    template<typename T>
    std::optional<T> finish(QCoro::Task<T> task)
    {
        // Waits up to five seconds and gives an empty optional if no result arrived, so callers
        // check it before looking inside.
        return zt::await(std::move(task), 5s);
    }
    QCoro::Task<HttpResponse<ApiResponse<UserInfoBean>>> userInfo()
    {
        GetArgs<ApiResponse<UserInfoBean>> args;
        args.decoder = UserModelFactory::fromJson;
        return client->get(QStringLiteral("/api/auth/userInfo"), args);
    }

    zt::StandInBackend backend;
    // Bound in SetUp: the fixture resets the container, which holds the client.
    HttpUtils *client = nullptr;
};

} // namespace

TEST_F(SessionRequestsTest, RequestsCarryTheIdentityOfTheSignedInUser)
{
    AuthService *auth = startAuth();
    const QString uuid = UserManager::_instance().getUuid();

    PostArgs<ApiResponse<UserInfoBean>> args;
    args.decoder = UserModelFactory::fromJson;
    const auto reply = finish(client->post(QStringLiteral("/api/auth/login"),
                                        Json{{"email", "bear@example.com"}, {"password", "pass-1234"}}, args));
    // Three layers can be empty: the wait, the decoded reply and the data in its envelope.
    ASSERT_TRUE(reply && reply->data && reply->data->data);
    const UserInfoBean user = *reply->data->data;
    const auto signedOut = backend.lastFor(QStringLiteral("/api/auth/login"));
    ASSERT_TRUE(signedOut);
    EXPECT_EQ(signedOut->header(QStringLiteral("session-token")), QString());
    // The user id must not be sent at all while signed out, whereas for the token an empty header
    // is accepted.
    EXPECT_FALSE(signedOut->hasHeader(QStringLiteral("userid")));
    EXPECT_EQ(signedOut->header(QStringLiteral("uuid")), uuid);

    auth->login(user.sessionToken.value_or(QString()));
    // login() brings the token alone; the user id in the headers comes from this record, so it has
    // to be saved before the next request.
    zt::await(UserManager::_instance().saveLoginUserInfo(user));
    const auto info = finish(userInfo());
    ASSERT_TRUE(info && info->data);
    EXPECT_EQ(info->data->code, 2000);
    const auto request = backend.lastFor(QStringLiteral("/api/auth/userInfo"));
    ASSERT_TRUE(request);
    EXPECT_EQ(request->header(QStringLiteral("session-token")), QStringLiteral("tok-secret-123"));
    EXPECT_EQ(request->header(QStringLiteral("userid")), QStringLiteral("10086"));
    EXPECT_EQ(request->header(QStringLiteral("uuid")), uuid);
    EXPECT_TRUE(auth->isLoggedInValue());
}

TEST_F(SessionRequestsTest, SessionOverReplySignsOutAndOpensLogin)
{
    signIn(QStringLiteral("10086"));
    // Replaces the token from signIn() with one the backend answers with code 2001, while the app
    // itself still counts as signed in.
    UserManager::_instance().setSessionToken(QStringLiteral("tok-expired"));
    AuthService *auth = startAuth();
    ASSERT_TRUE(auth->isLoggedInValue());
    ASSERT_EQ(zf::Router::instance().depth(), 2);

    const auto reply = finish(userInfo());
    ASSERT_TRUE(reply && reply->data);
    // The caller still gets the reply with its code; the sign-out happens beside it and does not
    // turn it into a failure.
    EXPECT_EQ(reply->data->code, 2001);
    EXPECT_FALSE(auth->isLoggedInValue());
    EXPECT_EQ(UserManager::_instance().getSessionToken(), QString());
    // The change of page is left to the event loop, so the route is checked after the pending
    // events have run.
    zt::processEvents();
    EXPECT_EQ(zf::Router::instance().currentRoute(), QStringLiteral("/login"));
    // The two home pages are gone, so there is no way back from login to a page of the signed-out
    // user.
    EXPECT_EQ(zf::Router::instance().depth(), 1);

    // The next request goes out as a signed-out one.
    finish(userInfo());
    const auto next = backend.lastFor(QStringLiteral("/api/auth/userInfo"));
    ASSERT_TRUE(next);
    EXPECT_EQ(next->header(QStringLiteral("session-token")), QString());
    EXPECT_FALSE(next->hasHeader(QStringLiteral("userid")));
}
