/*
 * Drives the sign-in, registration, password reset and terms controllers through the application's
 * routes and checks what they send, show, store and open. The usual path is to open a route, take
 * its controller from the container, fill its fields, await its coroutine and then read the
 * backend's requests, the toast spy and the router. Countdowns and pauses move with the fixture's
 * clock, while replies that must arrive late are held at the backend and released by the test.
 * Session, router, container and toast centre are shared by the process, so the fixture sets them
 * up for a test and hands back what it hooked.
 */
#include <gtest/gtest.h>

#include "feature_test.h"

#include "app.h"
#include "backend_data.h"
#include "stand_in_store.h"
#include "config/app_routes.h"
#include "base/http_utils.h"
#include "global/global.h"
#include "global/services/app_badge_service.h"
#include "global/services/auth_service.h"
#include "base/sp_service.h"
#include "global/services/user_manager.h"
#include "modules/auth/forgot_password_controller.h"
#include "modules/auth/login_controller.h"
#include "modules/auth/register_controller.h"
#include "modules/auth/services/auth_session.h"
#include "modules/auth/services/login_api.h"
#include "modules/auth/services/verification_countdown.h"
#include "modules/terms/terms_agreement_controller.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"

#include "container.h"
#include "notifications.h"
#include "page_transition.h"
#include "router.h"
#include "secret_store.h"
#include "current_user_record.h"

#include <QImage>

#include <QDirIterator>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSignalSpy>

using namespace std::chrono_literals;

namespace {

// The account controllers against the stand-in backend, with the route table of the application
// and the toasts collected.
class AuthFlowTest : public zt::FeatureTest
{
protected:
    void SetUp() override
    {
        // The base fixture goes first because the rest builds on what it prepares: the toast
        // centre must be reset before the host and the spy are attached, or the reset would come
        // after them.
        zt::FeatureTest::SetUp();
        ToastUtils::resetForTest();
        ToastCenter::instance().attach(&toastHost);
        toasts = std::make_unique<QSignalSpy>(&ToastCenter::instance(), &ToastCenter::toastRequested);
        zf::Container::instance().put<AuthService>(std::make_unique<AuthService>());
        App::configure();
        // Requests carry the session as in a running application: signed in, the pages' own
        // requests are answered, not refused as session-over (which opens the sign-in page).
        Global::connectSession(HttpUtils::_instance());
        // The stand-in's codes expire on the test's clock.
        backend.store().setClock([] { return zf::Clock::instance().nowMs(); });
        // The handler in place before is kept so that TearDown can restore it. The log is static
        // and outlives one fixture object, so it is emptied here; otherwise mailedCode could pick
        // up a code from an earlier test.
        m_previous = qInstallMessageHandler(&AuthFlowTest::collect);
        s_log.clear();
    }
    void TearDown() override
    {
        // The handler is restored before the base teardown, so messages from that teardown no
        // longer go to s_log. The toast centre outlives this object and must let go of toastHost
        // before the member is destroyed.
        qInstallMessageHandler(m_previous);
        ToastCenter::instance().detach(&toastHost);
        zt::FeatureTest::TearDown();
    }

    // Opens a route with no page shown and answers its controller.
    template<typename T>
    T *openAt(const QString &route, const QVariant &arguments = {})
    {
        // Pending events run between navigation and lookup, so work the route change has queued is
        // done by then. The lookup goes by type and not by route, which is why two routes sharing
        // a controller yield the same pointer.
        zf::Router::instance().to(route, arguments);
        zt::processEvents();
        return zf::Container::instance().find<T>();
    }

    // Fills the sign-in form with the stand-in's account, the agreement ticked.
    static void fillSignIn(LoginController *login)
    {
        login->setEmail(QStringLiteral("bear@example.com"));
        login->setPassword(QStringLiteral("pass-1234"));
        // The form offers a toggle and no setter, so a blind call would untick a box that is
        // already ticked, as on a controller used before.
        if (!login->isAgreed())
            login->toggleAgreement();
    }

    QString lastToast() const
    {
        // The spy stores one argument list per signal, and its first argument is the map with
        // message and kind. Earlier toasts stay until toasts->clear(), so after a call that shows
        // nothing this still answers the previous message. Without toasts the answer is an empty
        // string.
        return toasts->isEmpty() ? QString() : toasts->last()[0].toMap()[QStringLiteral("message")].toString();
    }
    QString lastKind() const
    {
        return toasts->isEmpty() ? QString() : toasts->last()[0].toMap()[QStringLiteral("kind")].toString();
    }

    QJsonObject lastBody(const QString &path) const
    {
        // A path with no request and a body that is not a JSON object both give an empty object,
        // whose keys read as undefined. Checks on a value then fail instead of crashing.
        const auto request = backend.lastFor(path);
        return request ? QJsonDocument::fromJson(request->body).object() : QJsonObject();
    }
    // The bytes as they were sent, for checks on key order and number or string types. A
    // QJsonObject sorts its keys, so the order could not be seen through lastBody.
    QByteArray lastRawBody(const QString &path) const
    {
        const auto request = backend.lastFor(path);
        return request ? request->body : QByteArray();
    }

    // The code the stand-in logged for the address.
    static QString mailedCode(const QString &email)
    {
        // The address is escaped because its dots would otherwise match any character, letting a
        // similar address supply the code.
        const QRegularExpression line(QStringLiteral("verification code for %1: (\\d+)").arg(QRegularExpression::escape(email)));
        QString code;
        // The loop runs through to the last match, so after a second mail to the same address the
        // newest code is returned. An address with no logged code gives an empty string, which the
        // form checks refuse as blank.
        for (auto it = line.globalMatch(s_log); it.hasNext();)
            code = it.next().captured(1);
        return code;
    }

    // Qt takes a plain function pointer as message handler, so both this function and the text it
    // appends to are static. The type is ignored: debug lines are collected like warnings. The
    // line break keeps neighbouring messages apart for the search.
    static void collect(QtMsgType, const QMessageLogContext &, const QString &message) { s_log += message + u'\n'; }
    static inline QString s_log;
    QtMessageHandler m_previous = nullptr;

    QObject toastHost;
    // Made once the fixture has reset the process state (the toast centre with it).
    std::unique_ptr<QSignalSpy> toasts;
};

// 65 s is one minute and 5 s, shown as "01:05" with both parts padded to two digits. At 0 the text
// is the button's label for sending a code, not "00:00".
TEST(VerificationCountdownTest, TextIsMinutesAndSeconds)
{
    struct Case
    {
        int seconds;
        const char *text;
    };
    for (const Case &c : {Case{300, "05:00"}, Case{120, "02:00"}, Case{65, "01:05"}, Case{59, "00:59"}, Case{1, "00:01"},
                          Case{0, "发送验证码"}}) {
        EXPECT_EQ(VerificationCountdown::text(c.seconds), QString::fromUtf8(c.text)) << c.seconds;
    }
}

TEST(LoginApiTest, RequestBodiesKeepTheirKeysAndTypes)
{
    // The dumped text is compared, so key order and value types count as well as content. The
    // spaces around the password are part of it and must survive, unlike those around the address
    // typed in the form.
    EXPECT_EQ(LoginApi::loginBody(LoginType::email, "a@b.cn", " pw ").dump(),
              R"({"loginType":"email","email":"a@b.cn","password":" pw "})");
    // The reset sends its code as a number, so "007042" becomes 7042 and the leading zeros are
    // gone.
    EXPECT_EQ(LoginApi::modifyPasswordBody("007042", "a@b.cn", "secret").dump(),
              R"({"email":"a@b.cn","password":"secret","code":7042})");
    // A code that is not wholly digits becomes 0; the leading "12" is not taken on its own.
    EXPECT_EQ(LoginApi::modifyPasswordBody("12a4", "a@b.cn", "secret")["code"], 0);
    // Blank optional values are left out; userIdentifier and gender are always there.
    EXPECT_EQ(LoginApi::registerBody(std::nullopt, "", "a@b.cn", "   ", std::nullopt, QString("  "), "小熊", "pw").dump(),
              R"({"nickname":"小熊","email":"a@b.cn","password":"pw","registerType":"email","userIdentifier":null,"gender":0})");
    // Here the code stays a string, unlike in the reset body. An invitation code with content
    // keeps its spaces (" INV "), while the one made of spaces alone in the case above is dropped
    // with its key.
    EXPECT_EQ(LoginApi::registerBody(QString("/u/a.png"), "123456", "a@b.cn", " INV ", QString("c1"), QString("2024-05-01"),
                                     "小熊", "pw")
                  .dump(),
              R"({"nickname":"小熊","email":"a@b.cn","password":"pw","registerType":"email","userIdentifier":null,)"
              R"("gender":0,"inviteCode":" INV ","inviteMakeUpDate":"2024-05-01","inviteMakeUpChallengeId":"c1",)"
              R"("avatar":"/u/a.png","code":"123456"})");
}

TEST_F(AuthFlowTest, SignInChecksRunInOrder)
{
    auto *login = openAt<LoginController>(Routes::login);
    struct Case
    {
        const char *email;
        const char *password;
        bool agreed;
        const char *toast;
        const char *kind;
    };
    // A row passes the checks before the one it names and fails there: blank address, form of the
    // address, blank password, length, agreement. The first row breaks several at once and must
    // still report the address. Five characters are too short and six are enough. The two ivan
    // addresses differ just in their ending, and the longer one is refused.
    const Case cases[] = {
        {"", "", false, "请输入邮箱地址", "warning"},
        {"  ", "123456", true, "请输入邮箱地址", "warning"},
        {"ivan@mail.russia", "123456", true, "请输入有效的邮箱地址", "warning"},
        {"ivan@mail.ru", "", true, "请输入密码", "warning"},
        {"ivan@mail.ru", "12345", true, "密码至少需要6位字符", "warning"},
        {"ivan@mail.ru", "123456", false, "请先同意用户协议和隐私政策", "info"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.toast);
        ToastUtils::resetForTest();
        login->setEmail(QString::fromUtf8(c.email));
        login->setPassword(QString::fromUtf8(c.password));
        // The controller is shared by the rows, so the tick left by the row before is compared
        // with the wanted state and flipped when they differ.
        if (login->isAgreed() != c.agreed)
            login->toggleAgreement();
        EXPECT_TRUE(zt::awaitVoid(login->login()));
        EXPECT_EQ(lastToast(), QString::fromUtf8(c.toast));
        EXPECT_EQ(lastKind(), QString::fromUtf8(c.kind));
    }
    // The refusals are local: after six attempts the backend has seen no sign-in request.
    EXPECT_EQ(backend.countFor(QStringLiteral("/api/auth/login")), 0);
    EXPECT_FALSE(login->isWeChatAvailable());
}

TEST_F(AuthFlowTest, SignInKeepsTheTokenOutOfPreferencesAndLogs)
{
    auto *login = openAt<LoginController>(Routes::login);
    // The spaces around the address are deliberate: the body compared below carries it trimmed.
    login->setEmail(QStringLiteral("  bear@example.com "));
    login->setPassword(QStringLiteral("pass-1234"));
    login->toggleAgreement();
    ASSERT_TRUE(zt::awaitVoid(login->login()));

    // Comparing raw bytes also shows that no further field goes out with the password.
    EXPECT_EQ(lastRawBody(QStringLiteral("/api/auth/login")),
              QByteArray(R"({"loginType":"email","email":"bear@example.com","password":"pass-1234"})"));
    EXPECT_TRUE(AuthService::to()->isLoggedIn.value());
    EXPECT_EQ(UserManager::_instance().getSessionToken(), QStringLiteral("tok-secret-123"));
    EXPECT_EQ(UserManager::_instance().userInfo.value().nickname, QStringLiteral("小熊"));
    EXPECT_EQ(zf::Router::instance().current()->location(), Routes::home);
    // Depth 1 means the home shell has replaced the sign-in page, so going back cannot lead to the
    // form again.
    EXPECT_EQ(zf::Router::instance().depth(), 1);

    // The token is in neither the preferences nor any file of the run, nor the console.
    LogWriteUtils::getIns().flush();
    // The user's record must have been written, or the search below would pass simply because
    // nothing was stored. The token is kept apart from that record.
    EXPECT_FALSE(sp->getString(QStringLiteral("userInfo")).isEmpty());
    // Walks the run's folder with its subfolders and reads the files whole, so a token in any log
    // or settings file there is found whatever the format around it.
    QDirIterator files(folders.root(), QDir::Files, QDirIterator::Subdirectories);
    int seen = 0;
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_FALSE(file.readAll().contains("tok-secret-123")) << file.fileName().toStdString();
        ++seen;
    }
    // An empty folder would let the loop pass without checking anything, so at least one file must
    // have been read.
    EXPECT_GT(seen, 0);
    EXPECT_FALSE(s_log.contains(QStringLiteral("tok-secret-123")));
}

// The sign-in page left (its controller gone) while the attempt runs: the account the backend then
// accepts is still signed in, and the page that is gone is not touched.
TEST_F(AuthFlowTest, ASignInAcceptedAfterThePageWasLeftStillSignsIn)
{
    auto *login = openAt<LoginController>(Routes::login);
    fillSignIn(login);
    // The backend takes the request and keeps back its reply until releaseHeld(), for one request.
    // That fixes the moment between sending and answering, with no dependence on timing.
    backend.setFault(QStringLiteral("/api/auth/login"), {.hold = true, .times = 1});
    // startLogin() returns at once and leaves the attempt running, whereas awaiting login() here
    // would block on the held reply.
    login->startLogin();
    ASSERT_TRUE(zt::runUntil([this] { return backend.heldCount() == 1; }, 5s));
    ASSERT_TRUE(login->isLoading());
    // The container drops the controller, so the login pointer must not be used below this line.
    // The checks that follow go through the services instead.
    zf::Container::instance().remove<LoginController>();
    backend.releaseHeld();
    EXPECT_TRUE(zt::runUntil([] { return AuthService::to()->isLoggedIn.value(); }, 5s));
    EXPECT_EQ(UserManager::_instance().userInfo.value().nickname, QStringLiteral("小熊"));
}

// A tap on 立即登录 while the sign-in is on its way sends nothing more; once it has ended, the
// next tap signs in again.
TEST_F(AuthFlowTest, ASignInOnItsWayIsNotSentAgain)
{
    auto *login = openAt<LoginController>(Routes::login);
    login->setEmail(QStringLiteral("bear@example.com"));
    // A wrong password makes the held attempt end in a refusal, which leaves the same page and
    // controller in place for the retry further down.
    login->setPassword(QStringLiteral("wrong-password"));
    login->toggleAgreement();
    const QString path = QStringLiteral("/api/auth/login");
    backend.setFault(path, {.hold = true, .times = 1});
    login->startLogin();
    ASSERT_TRUE(zt::runUntil([this] { return backend.heldCount() == 1; }, 5s));
    // Counting starts afresh here, so a toast from the second tap would show up at once, and the
    // one counted after the release belongs to the first attempt.
    toasts->clear();
    // This await can finish while the first reply is still held, because the second call returns
    // without waiting for it. The loading mark must stay on, since it belongs to the first
    // attempt.
    ASSERT_TRUE(zt::awaitVoid(login->login()));
    EXPECT_EQ(backend.countFor(path), 1);
    EXPECT_TRUE(toasts->isEmpty()) << lastToast().toStdString();
    EXPECT_TRUE(login->isLoading());
    backend.releaseHeld();
    ASSERT_TRUE(zt::runUntil([&] { return !login->isLoading(); }, 5s));
    // One toast for two taps: the refusal of the request that was really sent.
    EXPECT_EQ(toasts->size(), 1);

    login->setPassword(QStringLiteral("pass-1234"));
    ASSERT_TRUE(zt::awaitVoid(login->login()));
    // Two requests in all, the refused one and this one. The tap in between added none.
    EXPECT_EQ(backend.countFor(path), 2);
    EXPECT_TRUE(AuthService::to()->isLoggedIn.value()) << lastToast().toStdString();
}

TEST_F(AuthFlowTest, SignInReplies)
{
    auto *login = openAt<LoginController>(Routes::login);
    login->setEmail(QStringLiteral("bear@example.com"));
    login->setPassword(QStringLiteral("wrong-password"));
    login->toggleAgreement();
    ASSERT_TRUE(zt::awaitVoid(login->login()));
    EXPECT_EQ(lastToast(), QStringLiteral("密码错误"));

    // A success without a token is no sign-in.
    ToastUtils::resetForTest();
    // The reply claims success and carries a user id but no token. Going by the success flag alone
    // would leave a signed-in state without a session.
    backend.setFault(QStringLiteral("/api/auth/login"),
                     {.body = QByteArray(R"({"success":true,"code":2000,"message":"ok","data":{"userId":10086}})")});
    ASSERT_TRUE(zt::awaitVoid(login->login()));
    EXPECT_EQ(lastToast(), QStringLiteral("邮箱或密码错误，请重试"));
    EXPECT_FALSE(AuthService::to()->isLoggedIn.value());
    EXPECT_TRUE(UserManager::_instance().getSessionToken().isEmpty());
    // The loading mark has to end after a refusal as well; otherwise the guard against double taps
    // would block every later attempt.
    EXPECT_FALSE(login->isLoading());
    EXPECT_EQ(zf::Router::instance().current()->name(), Routes::login);
}

// A sign-in asked for by a guarded route ("/login?then=...") ends on that route, over the home
// shell, when it is one of ours; an outside address, an unknown path or an account page ends on
// "/home".
TEST_F(AuthFlowTest, SignInGoesWhereThenSaysForOwnRoutesOnly)
{
    // Through the guard and a sign-in.
    zf::Router::instance().offAll(Routes::home);
    // No one is signed in, so the guard puts the sign-in page in place of the asked route and
    // carries that route along, query included.
    zf::Router::instance().to(QStringLiteral("/translate?text=мир"));
    zt::processEvents();
    ASSERT_EQ(zf::Router::instance().current()->name(), Routes::login);
    auto *login = zf::Container::instance().find<LoginController>();
    fillSignIn(login);
    ASSERT_TRUE(zt::awaitVoid(login->login()));
    zt::processEvents();
    ASSERT_TRUE(AuthService::to()->isLoggedIn.value());
    // The whole location is compared, not just the name, so the query has to come through the
    // detour with its Cyrillic text unchanged.
    EXPECT_EQ(zf::Router::instance().current()->location(), QStringLiteral("/translate?text=мир"));
    // Over the home shell, where its back arrow leads.
    ASSERT_EQ(zf::Router::instance().depth(), 2);
    EXPECT_EQ(zf::Router::instance().at(0)->name(), Routes::home);

    // Where other requests lead.
    struct Case
    {
        QString then;
        QString landing;
    };
    // The first row is an own route and keeps its query. "//evil.example/translate" begins with a
    // slash like a path but names a host, "/register" is an own route yet an account page, and
    // "/translate" followed by a line break differs from a known path by that one character. These
    // all land on home.
    const QList<Case> cases{
        {Routes::termsAgreement + QStringLiteral("?from=me"), Routes::termsAgreement + QStringLiteral("?from=me")},
        {QStringLiteral("https://evil.example/x"), Routes::home},
        {QStringLiteral("//evil.example/translate"), Routes::home},
        {QStringLiteral("javascript:alert(1)"), Routes::home},
        {QStringLiteral("/nowhere-at-all"), Routes::home},
        {QStringLiteral("/register"), Routes::home},
        {QStringLiteral("/translate\n"), Routes::home},
        {QString(), Routes::home},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.then.toStdString());
        zf::Router::instance().offAll(Routes::home);
        // An empty request opens the plain sign-in page, without a "then" at all.
        zf::Router::instance().to(c.then.isEmpty() ? Routes::login : Routes::loginThen(c.then));
        zt::processEvents();
        // The destination is read from the page stack, so the rows need no sign-in of their own.
        EXPECT_EQ(AuthSession::destination(), c.landing);
    }
    // The sign-in page nearest the top is the one signed in from.
    zf::Router::instance().offAll(Routes::login);
    // Two sign-in pages now lie on the stack, the lower without a destination. Taking the lower
    // one would give home instead of "/translate".
    zf::Router::instance().to(Routes::loginThen(QStringLiteral("/translate")));
    zt::processEvents();
    EXPECT_EQ(AuthSession::destination(), QStringLiteral("/translate"));
}

// Without a keychain the session lives in memory only: the first sign-in of the run says so, the
// next ones do not; with a keychain nothing is said.
TEST_F(AuthFlowTest, SignInWithoutAKeychainSaysOnceThatItEndsWithTheRun)
{
    const QString notice = QString::fromUtf16(AuthSession::kNoKeychainNotice);
    // Signs out, signs in again and answers how many times the notice was shown. The spy is
    // cleared after the form is filled, so the count covers this sign-in alone, and the comparison
    // adds 1 for a match and 0 otherwise.
    const auto signInCounting = [&] {
        AuthService::to()->signOut();
        auto *login = openAt<LoginController>(Routes::login);
        fillSignIn(login);
        ToastUtils::resetForTest();
        toasts->clear();
        EXPECT_TRUE(zt::awaitVoid(login->login()));
        EXPECT_TRUE(AuthService::to()->isLoggedIn.value());
        int shown = 0;
        for (const QList<QVariant> &toast : *toasts)
            shown += toast[0].toMap()[QStringLiteral("message")].toString() == notice;
        return shown;
    };
    EXPECT_EQ(signInCounting(), 0) << "a keychain keeps the session";

    zf::MemorySecretStore memoryOnly;
    // From here the store reports that no keychain is there, and the instance is set process-wide
    // so that the session code meets it.
    memoryOnly.setKeychainMissing(true);
    zf::SecretStore::setInstance(&memoryOnly);
    EXPECT_EQ(signInCounting(), 1);
    EXPECT_EQ(lastKind(), QStringLiteral("info"));
    // The same store and the same sign-in as before give 1 and then 0, so the notice depends on
    // what the run has already said, not just on the store.
    EXPECT_EQ(signInCounting(), 0) << "once a run";
    // memoryOnly is a local object, so the process-wide pointer has to be cleared before the
    // object goes out of scope at the end of the test.
    zf::SecretStore::setInstance(nullptr);
}

// The avatars follow the signed-in learner only: a record left from a session whose token is gone
// (a restart without a keychain) and a signed-out learner's record show the placeholder.
TEST_F(AuthFlowTest, AvatarsForgetASignedOutLearner)
{
    AuthService::to()->signOut();
    // Storing a record after the sign-out creates the mixed state under test: user details are
    // there, but no session token belongs to them.
    UserManager::_instance().updateLoginUserInfo(
        UserInfoBean{.userId = QStringLiteral("77"), .avatar = QStringLiteral("/u/old.png"), .nickname = QStringLiteral("旧熊")});
    QObject owner;
    App::followSignedInUser(&owner);
    // Held by reference, so the later checks see the changes made by signing in and out without
    // fetching the record again.
    const CurrentUserRecord &record = CurrentUserRecord::instance();
    EXPECT_TRUE(record.avatar().isEmpty());
    EXPECT_TRUE(record.nickname().isEmpty());
    EXPECT_TRUE(record.userId().isEmpty());

    auto *login = openAt<LoginController>(Routes::login);
    fillSignIn(login);
    ASSERT_TRUE(zt::awaitVoid(login->login()));
    EXPECT_EQ(record.nickname(), QStringLiteral("小熊"));

    // The sign-out must clear the record by itself; followSignedInUser is not called a second
    // time.
    AuthService::to()->signOut();
    EXPECT_TRUE(record.nickname().isEmpty());
    EXPECT_TRUE(record.avatar().isEmpty());
    EXPECT_TRUE(record.userId().isEmpty());
}

TEST_F(AuthFlowTest, RegistrationChecksRunInOrder)
{
    auto *reg = openAt<RegisterController>(Routes::registerPage);
    struct Case
    {
        const char *nickname, *email, *password, *confirm, *code;
        bool agreed;
        const char *toast;
    };
    // The rows follow the form from top to bottom, and a check is reached when the ones before it
    // pass. The password "123456 " has a trailing space and does not match "123456", so both
    // fields are compared as typed. A code of two spaces counts as blank, while "1" is enough to
    // move on to the agreement.
    const Case cases[] = {
        {"  ", "", "", "", "", false, "请输入昵称"},
        {"熊", "", "", "", "", false, "昵称至少需要2个字符"},
        {"官方熊", "", "", "", "", false, "昵称包含敏感词汇，请使用其他昵称"},
        {"小熊", " ", "", "", "", false, "请输入邮箱地址"},
        {"小熊", "bear@", "", "", "", false, "请输入有效的邮箱地址"},
        {"小熊", "b@e.cn", "", "", "", false, "请输入密码"},
        {"小熊", "b@e.cn", "12345", "", "", false, "密码至少需要6位字符"},
        {"小熊", "b@e.cn", "123456 ", "", "", false, "请确认密码"},
        {"小熊", "b@e.cn", "123456 ", "123456", "", false, "两次输入的密码不一致"},
        {"小熊", "b@e.cn", "123456 ", "123456 ", "  ", false, "请输入验证码"},
        {"小熊", "b@e.cn", "123456 ", "123456 ", "1", false, "请先同意用户协议和隐私政策"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.toast);
        ToastUtils::resetForTest();
        reg->setNickname(QString::fromUtf8(c.nickname));
        reg->setEmail(QString::fromUtf8(c.email));
        reg->setPassword(QString::fromUtf8(c.password));
        reg->setConfirmPassword(QString::fromUtf8(c.confirm));
        reg->setCode(QString::fromUtf8(c.code));
        // The check is called directly, so no registration is started. It answers false and shows
        // the first failure as a toast.
        EXPECT_FALSE(reg->_validateInputs());
        EXPECT_EQ(lastToast(), QString::fromUtf8(c.toast));
    }
    // The form still holds the last row, whose one fault was the missing tick. With it the same
    // values pass.
    reg->toggleAgreement();
    EXPECT_TRUE(reg->_validateInputs());
}

TEST_F(AuthFlowTest, RegistrationCodeCountsDownFiveMinutes)
{
    auto *reg = openAt<RegisterController>(Routes::registerPage);
    reg->setEmail(QStringLiteral(" new@example.com "));
    ASSERT_TRUE(zt::awaitVoid(reg->sendCode()));
    // The address was typed with spaces around it and is sent trimmed.
    EXPECT_EQ(lastRawBody(QStringLiteral("/api/auth/sendCode")), QByteArray(R"({"email":"new@example.com"})"));
    EXPECT_EQ(reg->countdownText(), QStringLiteral("05:00"));
    EXPECT_FALSE(reg->canSendCode());
    // 300 s less 65 s leaves 235 s, which is 3 minutes and 55 s.
    time.advance(65s);
    EXPECT_EQ(reg->countdownText(), QStringLiteral("03:55"));
    ASSERT_TRUE(zt::awaitVoid(reg->sendCode()));
    EXPECT_EQ(lastToast(), QStringLiteral("请等待倒计时结束后再发送验证码"));
    // The refused second try sent nothing, so the count of requests stays at one.
    EXPECT_EQ(backend.countFor(QStringLiteral("/api/auth/sendCode")), 1);
    // 65 s and 235 s make up the full 300 s. At zero the label returns and sending is allowed
    // again.
    time.advance(235s);
    EXPECT_EQ(reg->countdownText(), QStringLiteral("发送验证码"));
    EXPECT_TRUE(reg->canSendCode());

    // 2007 (sent a moment ago) counts as sent.
    backend.setFault(QStringLiteral("/api/auth/sendCode"),
                     {.body = zt::BackendData::reply(QStringLiteral("foundation"), QStringLiteral("codeRecentlySent")).body});
    ASSERT_TRUE(zt::awaitVoid(reg->sendCode()));
    EXPECT_EQ(lastToast(), QStringLiteral("验证码已发送，请检查邮箱"));
    // Counting as sent includes a fresh count of the full 300 s, although this reply is not a
    // success.
    EXPECT_EQ(reg->countdown(), 300);
}

TEST_F(AuthFlowTest, ResetCodeRepliesAndCountdown)
{
    auto *reset = openAt<ForgotPasswordController>(Routes::retrievePw);
    reset->setEmail(QStringLiteral("bear@example.com"));
    struct Case
    {
        const char *reply;
        const char *toast;
    };
    // A code sent a moment ago is among the refusals here, while the registration page treats that
    // same reply as sent. The two pages must not be merged on this point.
    const Case refusals[] = {
        {"badRequest", "邮箱格式错误"},
        {"codeRecentlySent", "验证码已发送，请稍后再试"},
        {"serverError", "服务器内部错误"},
        {"noAccount", "该邮箱未注册"},
    };
    for (const Case &c : refusals) {
        SCOPED_TRACE(c.reply);
        backend.setFault(QStringLiteral("/api/auth/sendCode"),
                         {.body = zt::BackendData::reply(QStringLiteral("foundation"), QString::fromUtf8(c.reply)).body});
        ASSERT_TRUE(zt::awaitVoid(reset->sendCode()));
        EXPECT_EQ(lastToast(), QString::fromUtf8(c.toast));
        // A refusal starts no countdown, so the learner can correct the address and try again at
        // once. The next row depends on that.
        EXPECT_EQ(reset->countdown(), 0);
        EXPECT_FALSE(reset->isCodeSent());
    }
    backend.clearFaults();
    time.advance(61s); // the stand-in answered the faulted requests too: past its resend window
    ASSERT_TRUE(zt::awaitVoid(reset->sendCode()));
    EXPECT_TRUE(reset->isCodeSent());
    // The reset counts from 120 s, not from the 300 s of the registration.
    EXPECT_EQ(reset->countdownText(), QStringLiteral("02:00"));
    // After 119 s one second is left, and the next step reaches zero exactly.
    time.advance(119s);
    EXPECT_EQ(reset->countdownText(), QStringLiteral("00:01"));
    time.advance(1s);
    EXPECT_EQ(reset->countdownText(), QStringLiteral("发送验证码"));
    // The end of the count allows another mail but does not undo the sent mark, since the code
    // already mailed can still be typed in.
    EXPECT_TRUE(reset->isCodeSent());
}

// What the code buttons show is told as it changes: the registration's button hears of the
// sending and of each second of the count, the reset's page of the sent mark once.
TEST_F(AuthFlowTest, TheCodeButtonsAreToldOfWhatTheyShow)
{
    auto *reg = openAt<RegisterController>(Routes::registerPage);
    reg->setEmail(QStringLiteral("new@example.com"));
    QSignalSpy sending(reg, &RegisterController::isSendingCodeChanged);
    QSignalSpy canSend(reg, &RegisterController::canSendCodeChanged);
    QSignalSpy count(reg, &RegisterController::countdownChanged);
    ASSERT_TRUE(zt::awaitVoid(reg->sendCode()));
    EXPECT_EQ(sending.size(), 2) << "on, then off";
    EXPECT_GE(canSend.size(), 2);
    EXPECT_FALSE(reg->canSendCode());
    // Sending has already raised these signals, so the counts so far are noted and the tick is
    // checked as one more on top of them.
    const auto told = canSend.size();
    const auto counted = count.size();
    time.advance(1s);
    // The button's signal comes with the tick although canSendCode() stays false, because the
    // remaining time it shows has changed.
    EXPECT_EQ(canSend.size(), told + 1);
    EXPECT_EQ(count.size(), counted + 1);
    EXPECT_EQ(reg->countdownText(), QStringLiteral("04:59"));

    auto *reset = openAt<ForgotPasswordController>(Routes::retrievePw);
    reset->setEmail(QStringLiteral("bear@example.com"));
    QSignalSpy sent(reset, &ForgotPasswordController::isCodeSentChanged);
    ASSERT_TRUE(zt::awaitVoid(reset->sendCode()));
    ASSERT_TRUE(reset->isCodeSent());
    EXPECT_EQ(sent.size(), 1);
    // One second beyond the reset's 120 s count, so the second send is not turned away by the
    // countdown.
    time.advance(121s);
    ASSERT_TRUE(zt::awaitVoid(reset->sendCode()));
    EXPECT_EQ(sent.size(), 1) << "sent again is no change";
}

TEST_F(AuthFlowTest, ResetChecksAndReplies)
{
    auto *reset = openAt<ForgotPasswordController>(Routes::retrievePw);
    reset->setEmail(QStringLiteral("bear@example.com"));
    // Three spaces count as no code, and that check comes before the one on the new password.
    reset->setCode(QStringLiteral("   "));
    ASSERT_TRUE(zt::awaitVoid(reset->submitModifyPassword()));
    EXPECT_EQ(lastToast(), QStringLiteral("请输入邮箱验证码"));
    reset->setCode(QStringLiteral("012345"));
    reset->setNewPassword(QStringLiteral("12345"));
    ASSERT_TRUE(zt::awaitVoid(reset->submitModifyPassword()));
    EXPECT_EQ(lastToast(), QStringLiteral("新密码至少6位"));
    // Both attempts failed local checks, so nothing has been sent. The refusals below also show
    // that such attempts do not start the waiting time: the first row follows with no pause.
    EXPECT_EQ(backend.countFor(QStringLiteral("/api/auth/modifyPassword")), 0);

    reset->setNewPassword(QStringLiteral("new-secret"));
    struct Case
    {
        const char *reply;
        const char *toast;
    };
    const Case replies[] = {
        {"codeInvalid", "验证码无效，请检查后重试"},
        {"codeExpired", "验证码已过期，请重新获取"},
        {"badRequest", "参数错误"},
        {"serverError", "服务器内部错误"},
        {"noAccount", "该邮箱未注册"},
    };
    for (const Case &c : replies) {
        SCOPED_TRACE(c.reply);
        backend.setFault(QStringLiteral("/api/auth/modifyPassword"),
                         {.body = zt::BackendData::reply(QStringLiteral("foundation"), QString::fromUtf8(c.reply)).body});
        ASSERT_TRUE(zt::awaitVoid(reset->submitModifyPassword()));
        EXPECT_EQ(lastToast(), QString::fromUtf8(c.toast));
        // The next try within 3 s of one that reached the backend is refused without a request.
        const int sent = backend.countFor(QStringLiteral("/api/auth/modifyPassword"));
        // One millisecond short of 3 s after the attempt that was sent, which is still inside the
        // waiting time.
        time.advance(2999ms);
        ASSERT_TRUE(zt::awaitVoid(reset->submitModifyPassword()));
        EXPECT_EQ(lastToast(), QStringLiteral("操作过于频繁，请稍后再试"));
        EXPECT_EQ(backend.countFor(QStringLiteral("/api/auth/modifyPassword")), sent);
        // This completes the 3 s, and the next row is let through. The try refused at 2999 ms
        // therefore did not start the wait anew; otherwise the next row would be refused too.
        time.advance(1ms);
        ToastUtils::resetForTest();
    }
    // The form holds "012345" and the body the number 12345, as the conversion to a number drops
    // the leading zero.
    EXPECT_EQ(lastBody(QStringLiteral("/api/auth/modifyPassword"))[QStringLiteral("code")], 12345);
}

// A password taken once the learner has left the reset page still says so, but goes back from no
// page: the one opened meanwhile stays.
TEST_F(AuthFlowTest, APasswordTakenAfterTheResetPageWasLeftClosesNoOtherPage)
{
    const QString email = QStringLiteral("bear@example.com");
    // The sign-in page lies below the reset page, so leaving the reset page still leaves one page
    // on the stack.
    openAt<LoginController>(Routes::login);
    auto *reset = openAt<ForgotPasswordController>(Routes::retrievePw);
    reset->setEmail(email);
    ASSERT_TRUE(zt::awaitVoid(reset->sendCode()));
    // The backend's own code is used, because this request has to be accepted once it is released.
    reset->setCode(mailedCode(email));
    reset->setNewPassword(QStringLiteral("second-pass"));
    const QString path = QStringLiteral("/api/auth/modifyPassword");
    backend.setFault(path, {.hold = true, .times = 1});
    reset->startSubmit();
    ASSERT_TRUE(zt::runUntil([this] { return backend.heldCount() == 1; }, 5s));

    // The learner goes back while the reply is held, then opens the registration page. The stack
    // is now as deep as before, with another page on top.
    zf::Router::instance().back();
    openAt<RegisterController>(Routes::registerPage);
    ASSERT_EQ(zf::Router::instance().currentRoute(), Routes::registerPage);
    backend.releaseHeld();
    ASSERT_TRUE(zt::runUntil([this] { return lastToast() == QStringLiteral("验证码验证成功，密码已修改"); }, 5s));
    // Lets a queued navigation take effect before the stack is checked.
    zt::processEvents();
    EXPECT_EQ(zf::Router::instance().currentRoute(), Routes::registerPage);
    // Sign-in and registration make two pages. A late back() from the reset would leave one.
    EXPECT_EQ(zf::Router::instance().depth(), 2);
}

TEST_F(AuthFlowTest, RegisterOpenedFromLoginSharesItsControllers)
{
    // The sign-in route already provides the registration controller, so the nickname can be set
    // before the registration page has been opened.
    auto *fromLogin = openAt<RegisterController>(Routes::login);
    fromLogin->setNickname(QStringLiteral("小熊"));
    auto *onRegister = openAt<RegisterController>(Routes::registerPage);
    EXPECT_EQ(onRegister, fromLogin);
    EXPECT_EQ(onRegister->nickname(), QStringLiteral("小熊"));

    // Leaving "/register" keeps what "/login" made; leaving "/login" takes all three with it.
    auto &container = zf::Container::instance();
    zf::Router::instance().back();
    zt::processEvents();
    ASSERT_EQ(zf::Router::instance().current()->name(), Routes::login);
    // tryFind is used here because the controller might be gone, and the answer is compared with
    // the earlier pointer before that pointer is used again.
    EXPECT_EQ(container.tryFind<RegisterController>(), fromLogin);
    EXPECT_EQ(fromLogin->nickname(), QStringLiteral("小熊"));
    zf::Router::instance().offAll(Routes::home);
    zt::processEvents();
    EXPECT_FALSE(container.isRegistered<LoginController>());
    EXPECT_FALSE(container.isRegistered<RegisterController>());
    EXPECT_FALSE(container.isRegistered<ForgotPasswordController>());
}

// The agreement links of the sign-in and registration forms slide the document in from the right,
// as the terms page does.
TEST_F(AuthFlowTest, AgreementLinksOfTheFormsSlideInTheirDocument)
{
    auto *login = openAt<LoginController>(Routes::login);
    auto *reg = zf::Container::instance().find<RegisterController>();
    ASSERT_NE(reg, nullptr);
    struct Case
    {
        const char *name;
        std::function<void()> open;
    };
    // The lambdas hold references to the two local pointers and run inside the loop below, while
    // both pages' controllers still exist.
    const Case cases[] = {
        {"sign-in, user agreement", [&] { login->openUserAgreement(); }},
        {"sign-in, privacy policy", [&] { login->openPrivacyPolicy(); }},
        {"registration, user agreement", [&] { reg->openUserAgreement(); }},
        {"registration, privacy policy", [&] { reg->openPrivacyPolicy(); }},
    };
    zf::Router &router = zf::Router::instance();
    const int depth = router.depth();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        ASSERT_EQ(router.depth(), depth + 1);
        EXPECT_EQ(zf::PageTransitions::of(router.current()).kind, zf::PageTransition::Kind::slideFromRight);
        router.back();
        // The page may take a moment to leave the stack, so the loop waits for the old depth. The
        // next row counts from the same depth.
        ASSERT_TRUE(zt::runUntil([&] { return router.depth() == depth; }, 3s));
    }
}

// A tap on "立即注册" while a registration is on its way sends nothing more (a second request
// showed its refusal beside the first one's answer); once that answer is in, the next tap registers.
TEST_F(AuthFlowTest, ARegistrationOnItsWayIsNotSentAgain)
{
    auto *reg = openAt<RegisterController>(Routes::registerPage);
    const QString email = QStringLiteral("twice@example.com");
    reg->setNickname(QStringLiteral("双击熊"));
    reg->setEmail(email);
    reg->setPassword(QStringLiteral("pass-123"));
    reg->setConfirmPassword(QStringLiteral("pass-123"));
    if (!reg->isAgreed())
        reg->toggleAgreement();
    // The backend has to mail a real code for this address first, as the last part of the test
    // registers with it.
    ASSERT_TRUE(zt::awaitVoid(reg->sendCode()));
    const QString path = QStringLiteral("/api/auth/register");

    // A wrong code first: the held request is refused, which ends the guard.
    reg->setCode(QStringLiteral("000000"));
    backend.setFault(path, {.hold = true, .times = 1});
    reg->startRegister();
    ASSERT_TRUE(zt::runUntil([this] { return backend.heldCount() == 1; }, 5s));
    toasts->clear();
    // Returns while the first reply is still held: no second request, no toast, and the loading
    // mark of the first attempt untouched.
    ASSERT_TRUE(zt::awaitVoid(reg->registerAccount()));
    EXPECT_EQ(backend.countFor(path), 1);
    EXPECT_TRUE(toasts->isEmpty()) << lastToast().toStdString();
    EXPECT_TRUE(reg->isLoading());
    backend.releaseHeld();
    ASSERT_TRUE(zt::runUntil([&] { return !reg->isLoading(); }, 5s));
    EXPECT_EQ(lastKind(), QStringLiteral("error"));

    // Just the code changes; the remaining fields are still filled in after the refusal.
    reg->setCode(mailedCode(email));
    ASSERT_TRUE(zt::awaitVoid(reg->registerAccount()));
    EXPECT_EQ(backend.countFor(path), 2);
    EXPECT_TRUE(AuthService::to()->isLoggedIn.value()) << lastToast().toStdString();
}

TEST_F(AuthFlowTest, InvitationArgumentsFillTheForm)
{
    auto *reg = openAt<RegisterController>(Routes::registerPage,
                                           QVariantMap{{QStringLiteral("inviteCode"), QStringLiteral(" INV1 ")}});
    zt::processEvents();
    // The invitation code keeps its spaces as handed over, and its field is opened so that the
    // learner can see it.
    EXPECT_EQ(reg->invitationCode(), QStringLiteral(" INV1 "));
    EXPECT_TRUE(reg->isInvitationCodeVisible());
    // An argument that was not passed leaves its field empty.
    EXPECT_TRUE(reg->inviteMakeUpDate().isEmpty());
}

// A registration page opened over the sign-in page works with the controller the sign-in page
// made: an invitation link followed from there still fills the form, and an invitation taken
// stays as the learner changed it when a page over the form closes, or when the form is opened
// again without one.
TEST_F(AuthFlowTest, AnInvitationOpenedOverTheSignInPageFillsTheForm)
{
    zf::Router &router = zf::Router::instance();
    auto *reg = openAt<RegisterController>(Routes::login);
    ASSERT_NE(reg, nullptr);
    // The controller already exists when these arguments arrive, so they cannot be taken up just
    // when it is created. The same pointer must come back with the new values in it.
    EXPECT_EQ(openAt<RegisterController>(Routes::registerPage,
                                         QVariantMap{{QStringLiteral("inviteCode"), QStringLiteral("INV2")},
                                                     {QStringLiteral("inviteMakeUpDate"), QStringLiteral(" 2026-12-01 ")},
                                                     {QStringLiteral("inviteMakeUpChallengeId"), QStringLiteral("42")}}),
              reg);
    EXPECT_EQ(reg->invitationCode(), QStringLiteral("INV2"));
    EXPECT_TRUE(reg->isInvitationCodeVisible());
    // The date is trimmed, unlike the invitation code.
    EXPECT_EQ(reg->inviteMakeUpDate(), QStringLiteral("2026-12-01"));
    EXPECT_EQ(reg->inviteMakeUpChallengeId(), QStringLiteral("42"));

    // Stands for an edit by the learner. Reading the route's arguments again later would put INV2
    // back in its place.
    reg->setInvitationCode(QStringLiteral("INV3"));
    reg->openUserAgreement();
    zt::processEvents();
    // Makes sure that another page really covers the form; otherwise the back() below would close
    // the form itself.
    ASSERT_NE(router.current()->name(), Routes::registerPage);
    router.back();
    zt::processEvents();
    ASSERT_EQ(router.current()->name(), Routes::registerPage);
    EXPECT_EQ(reg->invitationCode(), QStringLiteral("INV3")) << "a page closing over the form";

    // Now the registration page itself closes. The sign-in page stays beneath it and keeps the
    // controller with its values.
    router.back();
    zt::processEvents();
    openAt<RegisterController>(Routes::registerPage);
    EXPECT_EQ(reg->invitationCode(), QStringLiteral("INV3")) << "the form opened again without an invitation";
    EXPECT_EQ(reg->inviteMakeUpDate(), QStringLiteral("2026-12-01"));
}

// Terms, registration, sign-out, sign-in and a password reset, the way a new user walks them.
TEST_F(AuthFlowTest, WalkTermsRegisterSignInSignOutReset)
{
    auto *terms = openAt<TermsAgreementController>(Routes::termsAgreement);
    terms->toggleAgreement();
    // The clock has not moved since the page was opened, so the 3 s pause still runs and the
    // consent must not be stored, although the box is ticked.
    ASSERT_TRUE(zt::awaitVoid(terms->agreeAndContinue()));
    EXPECT_FALSE(sp->getBool(TermsAgreementController::agreedKey));
    time.advance(3s);
    ASSERT_TRUE(zt::awaitVoid(terms->agreeAndContinue()));
    EXPECT_TRUE(sp->getBool(TermsAgreementController::agreedKey));
    EXPECT_EQ(zf::Router::instance().current()->location(), Routes::home);

    const QString email = QStringLiteral("walker@example.com");
    auto *reg = openAt<RegisterController>(Routes::registerPage);
    reg->setNickname(QStringLiteral("走路的熊"));
    reg->setEmail(email);
    reg->setPassword(QStringLiteral("first-pass"));
    reg->setConfirmPassword(QStringLiteral("first-pass"));
    ASSERT_TRUE(zt::awaitVoid(reg->sendCode()));
    reg->setCode(mailedCode(email));
    // Has three states: empty if the welcome was never shown, false if it came before the token
    // was stored, true if it came after.
    reg->toggleAgreement();
    // The welcome comes once the new user is signed in and stored.
    std::optional<bool> storedAtWelcome;
    const QMetaObject::Connection welcome =
        QObject::connect(&ToastCenter::instance(), &ToastCenter::toastRequested, [&storedAtWelcome](const QVariantMap &toast) {
            if (toast.value(QStringLiteral("message")).toString() == QStringLiteral("欢迎加入Zorkamo！"))
                storedAtWelcome = !UserManager::_instance().getSessionToken().isEmpty();
        });
    ASSERT_TRUE(zt::awaitVoid(reg->registerAccount()));
    // The lambda holds a reference to a local variable, so it must not stay connected to the
    // process-wide toast centre beyond this test.
    QObject::disconnect(welcome);
    ASSERT_TRUE(AuthService::to()->isLoggedIn.value()) << lastToast().toStdString();
    EXPECT_EQ(storedAtWelcome, std::optional<bool>(true));
    // The registration sends the code as a string, so it can be compared directly with the text
    // from the mail.
    EXPECT_EQ(lastBody(QStringLiteral("/api/auth/register"))[QStringLiteral("code")], mailedCode(email));
    EXPECT_EQ(zf::Router::instance().depth(), 1);
    EXPECT_EQ(zf::Router::instance().current()->location(), Routes::home);

    AuthService::to()->signOut();
    EXPECT_TRUE(UserManager::_instance().getSessionToken().isEmpty());

    auto *login = openAt<LoginController>(Routes::login);
    login->setEmail(email);
    login->setPassword(QStringLiteral("first-pass"));
    login->toggleAgreement();
    ASSERT_TRUE(zt::awaitVoid(login->login()));
    ASSERT_TRUE(AuthService::to()->isLoggedIn.value());
    AuthService::to()->signOut();

    time.advance(61s); // past the stand-in's resend window
    auto *reset = openAt<ForgotPasswordController>(Routes::retrievePw);
    reset->setEmail(email);
    ASSERT_TRUE(zt::awaitVoid(reset->sendCode()));
    reset->setCode(mailedCode(email));
    reset->setNewPassword(QStringLiteral("second-pass"));
    // Noted before the submit, as a successful reset closes its own page and leaves the one
    // beneath.
    const int depth = zf::Router::instance().depth();
    ASSERT_TRUE(zt::awaitVoid(reset->submitModifyPassword()));
    EXPECT_EQ(lastToast(), QStringLiteral("验证码验证成功，密码已修改"));
    EXPECT_EQ(zf::Router::instance().depth(), depth - 1);
    // A new password does not sign the learner in; that takes the separate sign-in below.
    EXPECT_FALSE(AuthService::to()->isLoggedIn.value());

    auto *again = openAt<LoginController>(Routes::login);
    again->setEmail(email);
    again->setPassword(QStringLiteral("second-pass"));
    // This controller may be the one from the earlier sign-in with its box already ticked, so the
    // state is checked first.
    if (!again->isAgreed())
        again->toggleAgreement();
    ASSERT_TRUE(zt::awaitVoid(again->login()));
    EXPECT_TRUE(AuthService::to()->isLoggedIn.value());
}

// Before the reading pause is over the agree button only says how long is left, ticked or not;
// afterwards an unticked box is asked for. Neither stores the consent or leaves the page.
TEST_F(AuthFlowTest, AgreeingEarlyOrUntickedOnlySaysWhy)
{
    struct Case
    {
        std::chrono::milliseconds waited;
        bool ticked;
        const char *toast;
    };
    // The seconds left are rounded up: after 1 s there are 2 s left, and after 2999 ms the last
    // millisecond still reads 1 s. At exactly 3 s the pause is over and the missing tick is
    // reported instead.
    const Case cases[] = {
        {0ms, false, "请先阅读页面内容，3s 后可点击"},
        {1s, true, "请先阅读页面内容，2s 后可点击"},
        {2999ms, true, "请先阅读页面内容，1s 后可点击"},
        {3s, false, "请先阅读并同意用户协议和隐私政策"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.toast);
        // Replacing the whole stack gives the row a new page, with the pause starting from zero
        // and the box unticked.
        zf::Router::instance().offAll(Routes::termsAgreement);
        zt::processEvents();
        auto *terms = zf::Container::instance().find<TermsAgreementController>();
        EXPECT_FALSE(terms->isAgreed());
        time.advance(c.waited);
        if (c.ticked)
            terms->toggleAgreement();
        ToastUtils::resetForTest();
        ASSERT_TRUE(zt::awaitVoid(terms->agreeAndContinue()));
        EXPECT_EQ(lastToast(), QString::fromUtf8(c.toast));
        EXPECT_EQ(lastKind(), QStringLiteral("info"));
        EXPECT_FALSE(sp->getBool(TermsAgreementController::agreedKey));
        EXPECT_EQ(zf::Router::instance().current()->name(), Routes::termsAgreement);
    }
}

// The platform's notification permission as a test sets it; it counts the requests.
class FakePermission final : public zf::NotificationPermission
{
public:
    // The object registers itself as the process-wide permission and its destructor clears that
    // again. One at a time may exist, since a second would replace the first and its end would
    // leave none set.
    explicit FakePermission(zf::PermissionStatus status) : current(status) { zf::NotificationPermission::setInstance(this); }
    ~FakePermission() override { zf::NotificationPermission::setInstance(nullptr); }
    QCoro::Task<zf::PermissionStatus> status() override { co_return current; }
    // A request turns the current status into the prepared answer and counts itself, so a test can
    // tell asking from merely reading the status.
    QCoro::Task<zf::PermissionStatus> request() override
    {
        ++requests;
        current = answer;
        co_return current;
    }
    zf::PermissionStatus current;
    zf::PermissionStatus answer = zf::PermissionStatus::granted;
    int requests = 0;
};

// Agreeing asks for the notification permission only while it is denied: after the explanatory
// toast and a pause of 800 ms, once, through the badge service when it is there. The home shell
// opens whatever the answer.
TEST_F(AuthFlowTest, AgreeingAsksForADeniedNotificationPermissionOnce)
{
    struct Case
    {
        zf::PermissionStatus status;
        bool badgeService;
        int requests;
        bool toast;
    };
    // Denied is the one status that leads to a request, with or without the badge service. Granted
    // needs none, and permanently denied is not asked about again.
    const Case cases[] = {
        {zf::PermissionStatus::denied, true, 1, true},
        {zf::PermissionStatus::denied, false, 1, true},
        {zf::PermissionStatus::granted, true, 0, false},
        {zf::PermissionStatus::permanentlyDenied, true, 0, false},
    };
    for (const Case &c : cases) {
        // Packs both inputs into one number, the status in the tens and the badge service in the
        // units, so a failure names its row.
        SCOPED_TRACE(int(c.status) * 10 + c.badgeService);
        FakePermission permission(c.status);
        permission.answer = zf::PermissionStatus::permanentlyDenied; // a refusal changes nothing
        zf::Container::instance().remove<AppBadgeService>(QString(), true);
        if (c.badgeService)
            zf::Container::instance().put<AppBadgeService>(std::make_unique<AppBadgeService>());
        zf::Router::instance().offAll(Routes::termsAgreement);
        zt::processEvents();
        auto *terms = zf::Container::instance().find<TermsAgreementController>();
        time.advance(3s);
        terms->toggleAgreement();
        // Without this the last toast of the row before could be mistaken for one shown by this
        // row.
        toasts->clear();
        ToastUtils::resetForTest();

        bool done = false;
        // The lambda takes its values as parameters because a coroutine copies these into its
        // frame. Captures would live in the temporary lambda object, which is gone after this
        // statement while the coroutine still waits. The task is kept in a variable until the end
        // of the row.
        auto agreeing = [](TermsAgreementController *controller, bool *finished) -> QCoro::Task<void> {
            co_await controller->agreeAndContinue();
            *finished = true;
        }(terms, &done);
        // At 799 ms no request may have been made, and the next millisecond completes the pause of
        // 800 ms. Rows that ask for nothing pass through the same steps.
        time.advance(799ms);
        EXPECT_EQ(permission.requests, 0);
        time.advance(1ms);
        ASSERT_TRUE(zt::runUntil([&] { return done; }));
        EXPECT_EQ(permission.requests, c.requests);
        EXPECT_EQ(lastToast() == QStringLiteral("为了向您发送学习提醒和通知，需要申请通知权限"), c.toast);
        EXPECT_EQ(zf::Router::instance().current()->location(), Routes::home);
        EXPECT_TRUE(sp->getBool(TermsAgreementController::agreedKey));
    }
}

// A second tap on agree while the first is still on its way (during the pause before the
// permission prompt) asks for the permission no second time.
TEST_F(AuthFlowTest, ASecondAgreeWhileTheFirstIsOnItsWayAsksOnce)
{
    FakePermission permission(zf::PermissionStatus::denied);
    zf::Router::instance().offAll(Routes::termsAgreement);
    zt::processEvents();
    auto *terms = zf::Container::instance().find<TermsAgreementController>();
    time.advance(3s);
    terms->toggleAgreement();
    terms->agree();
    // Called while the first agree() waits in its pause, so the status is still denied and would
    // by itself lead to another request.
    terms->agree();
    time.advance(800ms);
    ASSERT_TRUE(zt::runUntil([&] { return zf::Router::instance().current()->location() == Routes::home; }));
    // A second attempt wrongly started would have its own pause behind it by now, so its request
    // would be counted below.
    time.advance(800ms);
    zt::processEvents();
    EXPECT_EQ(permission.requests, 1);
}

// The picked avatar goes through the file store (compressed where that makes it smaller) and its
// stored address into the registration; a file that is no picture is refused there, and the
// account is made without an avatar.
TEST_F(AuthFlowTest, RegistrationUploadsThePickedAvatar)
{
    const QString picture = folders.root() + QStringLiteral("/me.png");
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(QColor(0x63, 0x66, 0xF1));
    ASSERT_TRUE(image.save(picture));
    const QString notPicture = folders.root() + QStringLiteral("/notes.png");
    {
        // The inner block closes the file at its end, so the text is on disk before the controller
        // reads it. The name ends in .png, so the refusal has to come from the content.
        QFile file(notPicture);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("just some text, not an image");
    }
    struct Case
    {
        QString file;
        bool avatar;
    };
    int n = 0;
    for (const Case &c : {Case{picture, true}, Case{notPicture, false}}) {
        SCOPED_TRACE(c.file.toStdString());
        // The rows each make an account, so they need different addresses.
        const QString email = QStringLiteral("avatar%1@example.com").arg(++n);
        auto *reg = openAt<RegisterController>(Routes::registerPage);
        reg->setNickname(QStringLiteral("头像熊"));
        reg->setEmail(email);
        reg->setPassword(QStringLiteral("pass-123"));
        reg->setConfirmPassword(QStringLiteral("pass-123"));
        reg->avatarPicked(QUrl::fromLocalFile(c.file));
        EXPECT_EQ(reg->avatarPath(), c.file);
        time.advance(61s);
        ASSERT_TRUE(zt::awaitVoid(reg->sendCode()));
        reg->setCode(mailedCode(email));
        if (!reg->isAgreed())
            reg->toggleAgreement();
        // The backend counts uploads over the whole test, so the row compares with the number
        // before its own registration.
        const int uploads = backend.countFor(QStringLiteral("/api/file/upload"));
        ASSERT_TRUE(zt::awaitVoid(reg->registerAccount()));
        // Holds for both rows: a refused avatar must not stop the registration.
        ASSERT_TRUE(AuthService::to()->isLoggedIn.value()) << lastToast().toStdString();
        const QJsonObject body = lastBody(QStringLiteral("/api/auth/register"));
        if (c.avatar) {
            EXPECT_EQ(backend.countFor(QStringLiteral("/api/file/upload")), uploads + 1);
            // The body carries the address the file store gave out, not the local path that was
            // picked.
            EXPECT_TRUE(body[QStringLiteral("avatar")].toString().startsWith(backend.baseUrl() + QStringLiteral("/files/uploads/")))
                << body[QStringLiteral("avatar")].toString().toStdString();
        } else {
            // The text file is turned away before any upload request, and the avatar key is left
            // out of the body instead of being sent empty. A toast is still shown.
            EXPECT_EQ(backend.countFor(QStringLiteral("/api/file/upload")), uploads);
            EXPECT_FALSE(body.contains(QStringLiteral("avatar")));
            EXPECT_TRUE(toasts->size() > 0);
        }
        // The registration has signed the new user in, so the next row would otherwise start with
        // that session.
        AuthService::to()->signOut();
    }
}

} // namespace
