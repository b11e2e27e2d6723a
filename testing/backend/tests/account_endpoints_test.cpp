#include <gtest/gtest.h>

#include "backend_client.h"
#include "backend_data.h"
#include "endpoint_registry.h"
#include "stand_in_accounts.h"
#include "stand_in_backend.h"
#include "stand_in_store.h"

#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>

namespace {

// The account endpoints in process, on the backend's in-memory store and a clock the test moves.
// The stand-in's log (where the codes appear) is collected while the fixture lives.
class AccountEndpointsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        s_log.clear();
        m_previous = qInstallMessageHandler(&AccountEndpointsTest::collect);
        ASSERT_TRUE(started);
        backend.store().setClock([this] { return now; });
        zt::addFoundationEndpoints(backend);
    }
    void TearDown() override { qInstallMessageHandler(m_previous); }

    QString sentCode(const QString &email)
    {
        EXPECT_EQ(zt::codeOf(client.sendCode(email)), 2000);
        return zt::loggedCode(s_log, email);
    }
    // Registers with a code just sent and answers the new account's session token.
    QString registered(const QString &email, const QString &password, const QString &nickname = QStringLiteral("新同学"))
    {
        const QJsonObject reply = client.registerAccount(email, password, sentCode(email), nickname);
        EXPECT_EQ(zt::codeOf(reply), 2000) << reply.value(QStringLiteral("message")).toString().toStdString();
        return reply[QStringLiteral("data")][QStringLiteral("sessionToken")].toString();
    }

    static void collect(QtMsgType, const QMessageLogContext &, const QString &message) { s_log += message + u'\n'; }
    static inline QString s_log;
    QtMessageHandler m_previous = nullptr;

    qint64 now = 1'700'000'000'000;
    zt::StandInBackend backend;
    const bool started = backend.start();
    zt::BackendClient client{backend.baseUrl()};
};

} // namespace

TEST_F(AccountEndpointsTest, FixtureAccountSignsInWithTheTokenItsDataNames)
{
    const QJsonArray fixtures = zt::BackendData::json(QStringLiteral("foundation/accounts.json")).toArray();
    const QJsonObject bear = fixtures.first().toObject();

    // Surrounding blanks and letter case of the address do not matter; the password is exact.
    const QJsonObject reply = client.login(QStringLiteral("  Bear@Example.com "), bear[QStringLiteral("password")].toString());
    ASSERT_EQ(zt::codeOf(reply), 2000);
    const QJsonObject user = reply[QStringLiteral("data")].toObject();
    EXPECT_EQ(user[QStringLiteral("sessionToken")], bear[QStringLiteral("sessionToken")]);
    EXPECT_EQ(user[QStringLiteral("userId")].toString(), QString::number(bear[QStringLiteral("userId")].toInteger()));
    EXPECT_EQ(user[QStringLiteral("email")], bear[QStringLiteral("email")]);
    EXPECT_EQ(user[QStringLiteral("nickname")], bear[QStringLiteral("nickname")]);

    // The user record holds what sign-in answered, and the profile's own keys beside it.
    const QJsonObject info = client.userInfo(bear[QStringLiteral("sessionToken")].toString())[QStringLiteral("data")].toObject();
    for (auto it = user.begin(); it != user.end(); ++it)
        EXPECT_EQ(info.value(it.key()), it.value()) << it.key().toStdString();
    EXPECT_FALSE(info.value(QStringLiteral("inviteCode")).toString().isEmpty());
    EXPECT_EQ(client.login(bear[QStringLiteral("email")].toString(), QStringLiteral("Pass-1234")),
              zt::BackendData::envelope(QStringLiteral("foundation"), QStringLiteral("wrongPassword")));
    EXPECT_EQ(zt::codeOf(client.login(QStringLiteral("nobody@example.com"), QStringLiteral("pass-1234"))), 4001);
    EXPECT_EQ(client.userInfo(QStringLiteral("tok-expired")),
              zt::BackendData::envelope(QStringLiteral("foundation"), QStringLiteral("sessionOver")));
    EXPECT_EQ(zt::codeOf(client.userInfo(QString())), 2001);
}

TEST_F(AccountEndpointsTest, RegistrationSignsTheNewUserIn)
{
    const QString token = registered(QStringLiteral("new@example.com"), QStringLiteral("secret-99"), QStringLiteral("小兔"));
    ASSERT_FALSE(token.isEmpty());
    EXPECT_TRUE(s_log.contains(QStringLiteral("verification code for new@example.com: ")));

    const QJsonObject info = client.userInfo(token);
    ASSERT_EQ(zt::codeOf(info), 2000);
    EXPECT_EQ(info[QStringLiteral("data")][QStringLiteral("email")], QStringLiteral("new@example.com"));
    EXPECT_EQ(info[QStringLiteral("data")][QStringLiteral("nickname")], QStringLiteral("小兔"));
    EXPECT_NE(info[QStringLiteral("data")][QStringLiteral("userId")], QStringLiteral("10086"));
    // Nobody chose a gender: the account has none ("unknown", code 3), not the first of the list.
    EXPECT_EQ(info[QStringLiteral("data")][QStringLiteral("gender")].toInt(-1), 3);

    // Each sign-in opens a session of its own with a fresh random token.
    const QJsonObject again = client.login(QStringLiteral("new@example.com"), QStringLiteral("secret-99"));
    ASSERT_EQ(zt::codeOf(again), 2000);
    const QString second = again[QStringLiteral("data")][QStringLiteral("sessionToken")].toString();
    EXPECT_GE(second.size(), 32);
    EXPECT_NE(second, token);
    EXPECT_EQ(zt::codeOf(client.userInfo(token)), 2000);
    EXPECT_EQ(zt::codeOf(client.userInfo(second)), 2000);
}

TEST_F(AccountEndpointsTest, RegistrationRefusals)
{
    const QString email = QStringLiteral("late@example.com");
    struct Case
    {
        const char *name;
        std::function<QJsonObject()> attempt;
        int code;
    };
    const Case cases[] = {
        {"no code was sent", [&] { return client.registerAccount(email, QStringLiteral("secret-99"), QStringLiteral("123456")); }, 6003},
        {"wrong code",
         [&] {
             const QString code = sentCode(email);
             return client.registerAccount(email, QStringLiteral("secret-99"), code == QStringLiteral("111111") ? QStringLiteral("222222") : QStringLiteral("111111"));
         },
         6003},
        {"code of another address",
         [&] { return client.registerAccount(email, QStringLiteral("secret-99"), sentCode(QStringLiteral("other@example.com"))); }, 6003},
        {"expired code",
         [&] {
             const QString code = sentCode(email);
             now += zt::StandInAccounts::codeLifetimeMs;
             return client.registerAccount(email, QStringLiteral("secret-99"), code);
         },
         6004},
        {"address taken (in other letter case)",
         [&] { return client.registerAccount(QStringLiteral("BEAR@example.com"), QStringLiteral("secret-99"), sentCode(QStringLiteral("BEAR@example.com"))); },
         6001},
        {"short password", [&] { return client.registerAccount(email, QStringLiteral("12345"), sentCode(email)); }, 2006},
        {"not an address", [&] { return client.registerAccount(QStringLiteral("late.example.com"), QStringLiteral("secret-99"), QStringLiteral("123456")); }, 2006},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        now += zt::StandInAccounts::codeResendMs; // every case asks for a fresh code
        const QJsonObject reply = c.attempt();
        EXPECT_EQ(zt::codeOf(reply), c.code);
        EXPECT_FALSE(reply[QStringLiteral("success")].toBool());
        EXPECT_EQ(zt::codeOf(client.login(email, QStringLiteral("secret-99"))), 4001);
    }
}

TEST_F(AccountEndpointsTest, CodeIsSpentByUseAndByTooManyWrongTries)
{
    const QString email = QStringLiteral("tries@example.com");
    const QString code = sentCode(email);
    for (int i = 0; i < zt::StandInAccounts::codeTries; ++i)
        ASSERT_EQ(zt::codeOf(client.registerAccount(email, QStringLiteral("secret-99"), QStringLiteral("000000"))), 6003);
    EXPECT_EQ(zt::codeOf(client.registerAccount(email, QStringLiteral("secret-99"), code)), 6003);

    // A spent code can ask for a new one at once; the new code works once, sent as a number too.
    const QString next = sentCode(email);
    ASSERT_NE(next, QString());
    EXPECT_EQ(zt::codeOf(client.registerAccount(email, QStringLiteral("secret-99"), next.toInt())), 2000);
    EXPECT_EQ(zt::codeOf(client.post(QStringLiteral("/api/auth/modifyPassword"),
                                     {{"email", email}, {"password", "another-1"}, {"code", next.toInt()}})),
              6003);
}

TEST_F(AccountEndpointsTest, RepeatedCodeRequestKeepsTheCodeUntilTheResendTimePasses)
{
    const QString email = QStringLiteral("again@example.com");
    const QString first = sentCode(email);
    now += zt::StandInAccounts::codeResendMs - 1;
    EXPECT_EQ(client.sendCode(email), zt::BackendData::envelope(QStringLiteral("foundation"), QStringLiteral("codeRecentlySent")));
    EXPECT_EQ(zt::loggedCode(s_log, email), first);
    now += 1;
    EXPECT_EQ(zt::codeOf(client.sendCode(email)), 2000);
    const QString second = zt::loggedCode(s_log, email);
    // The first code gave way to the second (they may be equal only by chance).
    if (second != first) {
        EXPECT_EQ(zt::codeOf(client.registerAccount(email, QStringLiteral("secret-99"), first)), 6003);
    }
    EXPECT_EQ(zt::codeOf(client.registerAccount(email, QStringLiteral("secret-99"), second)), 2000);
    EXPECT_EQ(zt::codeOf(client.sendCode(QStringLiteral("no address"))), 2006);
}

TEST_F(AccountEndpointsTest, PasswordResetWithACodeEndsTheOldSessions)
{
    const QString email = QStringLiteral("forgetful@example.com");
    const QString token = registered(email, QStringLiteral("old-secret"));
    now += zt::StandInAccounts::codeResendMs;
    const QString code = sentCode(email);
    EXPECT_TRUE(s_log.contains(QStringLiteral("verification code for %1: %2 (password reset)").arg(email, code)));

    const auto reset = [&](const QString &address, const QString &password, const QJsonValue &value) {
        return zt::codeOf(client.post(QStringLiteral("/api/auth/modifyPassword"),
                                      {{"email", address}, {"password", password}, {"code", value}}));
    };
    EXPECT_EQ(reset(email, QStringLiteral("12345"), code.toInt()), 2006);
    EXPECT_EQ(reset(QStringLiteral("stranger@example.com"), QStringLiteral("new-secret"), code.toInt()), 6002);
    EXPECT_EQ(reset(email, QStringLiteral("new-secret"), 0), 6003);
    ASSERT_EQ(reset(email, QStringLiteral("new-secret"), code.toInt()), 2000);

    EXPECT_EQ(zt::codeOf(client.login(email, QStringLiteral("old-secret"))), 4001);
    EXPECT_EQ(zt::codeOf(client.login(email, QStringLiteral("new-secret"))), 2000);
    EXPECT_EQ(zt::codeOf(client.userInfo(token)), 2001);
}

TEST_F(AccountEndpointsTest, QuotesAndSqlInInputAreJustData)
{
    const QString email = QStringLiteral("o'brien+x\"--@example.com");
    const QString password = QStringLiteral("' OR '1'='1");
    const QString nickname = QStringLiteral("Robert'); DROP TABLE accounts;--");
    const QString token = registered(email, password, nickname);
    ASSERT_FALSE(token.isEmpty());

    const QJsonObject info = client.userInfo(token)[QStringLiteral("data")].toObject();
    EXPECT_EQ(info[QStringLiteral("email")], email);
    EXPECT_EQ(info[QStringLiteral("nickname")], nickname);
    EXPECT_EQ(zt::codeOf(client.login(email, password)), 2000);
    // The same text opens no other account, and the tables are all still there.
    EXPECT_EQ(zt::codeOf(client.login(QStringLiteral("bear@example.com"), password)), 4001);
    EXPECT_EQ(zt::codeOf(client.login(QStringLiteral("bear@example.com' --"), QStringLiteral("x"))), 4001);
    EXPECT_EQ(zt::codeOf(client.userInfo(QStringLiteral("' OR 1=1 --"))), 2001);
    EXPECT_EQ(zt::codeOf(client.login(QStringLiteral("bear@example.com"), QStringLiteral("pass-1234"))), 2000);
}

TEST(StandInStoreTest, DatabaseFileHoldsNeitherPasswordsNorSessionTokens)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("backend.sqlite"));
    QString token;
    {
        zt::StandInStore store(path);
        ASSERT_TRUE(store.isOpen());
        zt::StandInAccounts accounts(store);
        const auto account = accounts.create(QStringLiteral("plain@example.com"), QStringLiteral("clear-text-pw"),
                                             QStringLiteral("n"), {}, 0);
        ASSERT_TRUE(account);
        token = accounts.openSession(*account);
        ASSERT_TRUE(accounts.forSession(token));
        // The same password on another account is salted differently.
        ASSERT_TRUE(accounts.create(QStringLiteral("plain2@example.com"), QStringLiteral("clear-text-pw"), QStringLiteral("n"), {}, 0));
        QSqlQuery hashes = store.run("SELECT password_hash FROM accounts WHERE email_key LIKE 'plain%'");
        QList<QByteArray> seen;
        while (hashes.next())
            seen << hashes.value(0).toByteArray();
        ASSERT_EQ(seen.size(), 2);
        EXPECT_NE(seen[0], seen[1]);
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    for (const char *secret : {"clear-text-pw", "pass-1234", "tok-secret-123"})
        EXPECT_FALSE(bytes.contains(secret)) << secret;
    EXPECT_FALSE(bytes.contains(token.toUtf8()));
    EXPECT_TRUE(bytes.contains("plain@example.com"));
}

// A change of e-mail: the session's user, the code sent to the new address (a number, so its
// value counts), the current password (none or a wrong one is 2003, never 2004), the same address
// refused; afterwards the new address signs in and the old one does not.
TEST_F(AccountEndpointsTest, ChangeOfEmailMovesTheSignIn)
{
    const QString token = registered(QStringLiteral("fox@example.com"), QStringLiteral("secret-1"));
    const QString code = sentCode(QStringLiteral("fox.new@example.com"));
    const auto change = [&](const QJsonObject &body) {
        return zt::codeOf(client.post(QStringLiteral("/api/auth/changeEmail"), body, token));
    };
    const QJsonObject base{{"newEmail", "fox.new@example.com"}, {"code", code.toInt()}, {"password", "secret-1"}};
    QJsonObject noPassword = base;
    noPassword.remove(QStringLiteral("password"));
    QJsonObject wrongPassword = base;
    wrongPassword[QStringLiteral("password")] = QStringLiteral("secret-2");
    QJsonObject same = base;
    same[QStringLiteral("newEmail")] = QStringLiteral("FOX@example.com");
    QJsonObject textCode = base;
    textCode[QStringLiteral("code")] = code;
    QJsonObject wrongCode = base;
    wrongCode[QStringLiteral("code")] = code.toInt() == 999999 ? 100000 : code.toInt() + 1;
    EXPECT_EQ(change(noPassword), 2003);
    EXPECT_EQ(change(wrongPassword), 2003);
    EXPECT_EQ(change(same), 2006);
    EXPECT_EQ(change(textCode), 2006);
    EXPECT_EQ(change(wrongCode), 6003);
    EXPECT_EQ(zt::codeOf(client.post(QStringLiteral("/api/auth/changeEmail"), base, QStringLiteral("tok-none"))), 2001);
    EXPECT_EQ(change(base), 2000);
    EXPECT_EQ(client.userInfo(token)[QStringLiteral("data")][QStringLiteral("email")].toString(), QStringLiteral("fox.new@example.com"));
    EXPECT_EQ(zt::codeOf(client.login(QStringLiteral("fox.new@example.com"), QStringLiteral("secret-1"))), 2000);
    EXPECT_EQ(zt::codeOf(client.login(QStringLiteral("fox@example.com"), QStringLiteral("secret-1"))), 4001);

    // An expired code, and an address another account holds.
    const QString later = sentCode(QStringLiteral("fox.third@example.com"));
    now += zt::StandInAccounts::codeLifetimeMs;
    EXPECT_EQ(change({{"newEmail", "fox.third@example.com"}, {"code", later.toInt()}, {"password", "secret-1"}}), 6004);
    EXPECT_EQ(change({{"newEmail", "bear@example.com"}, {"code", 123456}, {"password", "secret-1"}}), 6001);
}

// The inviter's code: another user's, within 24 hours of registering, once.
TEST_F(AccountEndpointsTest, InviterCodeBindsOnceWithinTheFirstDay)
{
    now = 1'800'000'000'000; // 2027, after the fixture account registered
    const QString token = registered(QStringLiteral("owl@example.com"), QStringLiteral("secret-1"));
    const QJsonObject me = client.userInfo(token)[QStringLiteral("data")].toObject();
    const auto bind = [&](const QString &code, const QString &session) {
        return client.post(QStringLiteral("/api/auth/bindInviteCode"), {{"inviteCode", code}}, session);
    };
    const QString bearCode = client.userInfo(QStringLiteral("tok-secret-123"))[QStringLiteral("data")][QStringLiteral("inviteCode")].toString();
    EXPECT_EQ(zt::codeOf(bind(me[QStringLiteral("inviteCode")].toString(), token)), 2006);
    EXPECT_EQ(zt::codeOf(bind(QStringLiteral("ZK00ZZZZ"), token)), 2006);
    now += 24LL * 3600 * 1000 - 60'000; // 23 h 59 min
    const QJsonObject bound = bind(QStringLiteral(" ") + bearCode.toLower() + QStringLiteral(" "), token);
    EXPECT_EQ(zt::codeOf(bound), 2000);
    EXPECT_EQ(bound[QStringLiteral("message")].toString(), QStringLiteral("绑定成功"));
    EXPECT_EQ(bind(bearCode, token)[QStringLiteral("message")].toString(), QStringLiteral("您已绑定过邀请人"));

    const QString second = registered(QStringLiteral("owl2@example.com"), QStringLiteral("secret-1"));
    now += 24LL * 3600 * 1000;
    EXPECT_EQ(bind(bearCode, second)[QStringLiteral("message")].toString(), QStringLiteral("注册超过24小时，无法绑定邀请码"));
    // The fixture account registered long ago.
    EXPECT_EQ(zt::codeOf(bind(me[QStringLiteral("inviteCode")].toString(), QStringLiteral("tok-secret-123"))), 2006);
}

// The profile update changes what "/api/auth/userInfo" answers; an absent avatar or phone keeps
// the stored one; a bad gender or an empty nickname is refused.
TEST_F(AccountEndpointsTest, ProfileUpdateIsWhatUserInfoAnswers)
{
    const QString token = QStringLiteral("tok-secret-123");
    const auto update = [&](const QJsonObject &body) { return zt::codeOf(client.post(QStringLiteral("/api/auth/updateInfo"), body, token)); };
    EXPECT_EQ(update({{"nickname", "大熊"}, {"gender", 1}, {"phone", "13800000000"}, {"avatar", "/files/uploads/b.png"}}), 2000);
    EXPECT_EQ(update({{"nickname", "  熊猫  "}, {"gender", 0}}), 2000);
    EXPECT_EQ(update({{"nickname", ""}, {"gender", 0}}), 2006);
    EXPECT_EQ(update({{"nickname", "熊"}, {"gender", 36}}), 2006);
    EXPECT_EQ(zt::codeOf(client.post(QStringLiteral("/api/auth/updateInfo"), {{"nickname", "x"}}, QStringLiteral("tok-none"))), 2004);
    const QJsonObject info = client.userInfo(token)[QStringLiteral("data")].toObject();
    EXPECT_EQ(info[QStringLiteral("nickname")].toString(), QStringLiteral("熊猫"));
    EXPECT_EQ(info[QStringLiteral("gender")].toInt(), 0);
    EXPECT_EQ(info[QStringLiteral("phone")].toString(), QStringLiteral("13800000000"));
    EXPECT_EQ(info[QStringLiteral("avatar")].toString(), QStringLiteral("/files/uploads/b.png"));
}
