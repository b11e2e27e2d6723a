/*
 * Checks how the user manager keeps an installation id, a user record and a session token across
 * sign-out and restart. The record and the id live in the preferences, while the token goes only
 * to the secret store and is read back by a separate restore step. A restart is imitated by
 * letting writes finish, dropping the manager, reading the stores again and restoring the token.
 * The manager, the logger and the secret store in use are process-wide, so the fixture sets them
 * up and puts them back around each test.
 */
#include "service_fixture.h"

#include "global/services/user_manager.h"

#include "folders.h"
#include "secret_store.h"
#include "slow_secret_store.h"

#include <QFile>
#include <QRegularExpression>

using namespace std::chrono_literals;

namespace {

// An empty path and a file that cannot be opened both give an empty text.
QString userManagerReadText(const QString &path)
{
    QFile file(path);
    return !path.isEmpty() && file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

using zt::SlowSecretStore;

class UserManagerTest : public ServiceFixture
{
protected:
    void SetUp() override
    {
        ServiceFixture::SetUp();
        // Static, so it keeps counting across tests: the first moves its clock one hour on, the
        // second two, and so on.
        static int hour = 0;
        time.clock.setNow(time.clock.now().addSecs(3600 * ++hour));
        LogWriteUtils::getIns().logFilePath.clear();
        LogWriteUtils::getIns().logDirPath.clear();
        // Installed before the manager is reset, so that the next manager works with this store.
        zf::SecretStore::setInstance(&secrets);
        UserManager::resetInstance();
    }
    void TearDown() override
    {
        UserManager::resetInstance();
        // The store is a member of this fixture and the pointer is process-wide, so it must not
        // stay set once the fixture is destroyed. The manager goes first, while its store still
        // exists.
        zf::SecretStore::setInstance(nullptr);
        // The logger's repeat filter is process-wide: leave a different last line under the tags
        // these tests read, so the next test's first line under them is written.
        time.advance(std::chrono::milliseconds(LogUtils::burstWindowMs + 1));
        LogUtils::printLog(QStringLiteral("_getUserInfo"), QStringLiteral("test finished"));
        LogUtils::printLog(QStringLiteral("getUuid"), QStringLiteral("test finished"));
        ServiceFixture::TearDown();
        LogWriteUtils::getIns().logFilePath.clear();
        LogWriteUtils::getIns().logDirPath.clear();
    }
    // The next start of the application: stores read again, the token restored as start-up does.
    UserManager &restartManager()
    {
        // Pending writes have to land first, or the next start would read stores that lack them.
        // References to the earlier manager must not be used after the reset.
        settle();
        UserManager::resetInstance();
        restart();
        zt::awaitVoid(UserManager::_instance().restoreSessionToken());
        return UserManager::_instance();
    }
    std::optional<QString> storedSecret()
    {
        // The await adds its own optional around the one from the read; both an absent token and a
        // read without a result come out as nullopt.
        return zt::await(secrets.read(QStringLiteral("sessionToken"))).value_or(std::nullopt);
    }
    QString logText() const { return userManagerReadText(LogWriteUtils::getIns().logFilePath); }

    // Belongs to the fixture and not to the manager, so its content survives restartManager() as a
    // real store would.
    zf::MemorySecretStore secrets;
};

// The record deliberately includes a token, so that the tests can show it is left out when the
// record is stored.
UserInfoBean signedInUser()
{
    return UserInfoBean::fromJson(Json::parse(R"({"sessionToken": "tok-secret-123", "userId": "10086", "nickname": "小熊",
        "phone": "13800000000", "avatar": "/uploads/a.png", "createdAt": "2024-05-01T08:30:15.250Z", "gender": 1})"));
}

} // namespace

TEST_F(UserManagerTest, InstallationIdIsMadeOnceAndOutlivesSignOut)
{
    auto &manager = UserManager::_instance();
    const QString uuid = manager.getUuid();
    // The form of a random UUID: the third group starts with the version digit 4, the fourth with
    // 8, 9, a or b.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"))
                    .match(uuid)
                    .hasMatch())
        << uuid.toStdString();
    EXPECT_EQ(manager.getUuid(), uuid);
    // With nobody signed in, the installation id serves as the user id.
    EXPECT_EQ(manager.getUserid(), uuid);

    manager.signOut();
    EXPECT_EQ(restartManager().getUuid(), uuid);
    EXPECT_EQ(sp->getString(QStringLiteral("uuid")), uuid);
}

TEST_F(UserManagerTest, SignedInUserSurvivesARestartWithTheTokenOnlyInTheSecretStore)
{
    auto &manager = UserManager::_instance();
    manager.setSessionToken(QStringLiteral("tok-secret-123"));
    EXPECT_EQ(zt::await(manager.saveLoginUserInfo(signedInUser())), std::optional(true));
    EXPECT_EQ(manager.getUserid(), QStringLiteral("10086"));
    EXPECT_EQ(manager.getNickname(), QStringLiteral("小熊"));

    const QString stored = sp->getString(QStringLiteral("userInfo"));
    EXPECT_FALSE(stored.contains(QStringLiteral("sessionToken")));
    EXPECT_FALSE(stored.contains(QStringLiteral("tok-secret")));
    // The preferences file is written later than the call, so it is read only after the pending
    // work is done.
    settle();
    EXPECT_FALSE(userManagerReadText(zf::Folders::support() + QStringLiteral("/preferences.json")).contains(QStringLiteral("tok-secret")));
    EXPECT_FALSE(logText().contains(QStringLiteral("tok-secret")));
    EXPECT_EQ(storedSecret(), QStringLiteral("tok-secret-123"));

    auto &next = restartManager();
    EXPECT_EQ(next.getSessionToken(), QStringLiteral("tok-secret-123"));
    const UserInfoBean user = next.userInfo.value();
    EXPECT_EQ(user.userId, QStringLiteral("10086"));
    EXPECT_EQ(user.phone, QStringLiteral("13800000000"));
    EXPECT_EQ(user.createdAt, QDateTime(QDate(2024, 5, 1), QTime(8, 30, 15, 250), Qt::UTC));
    // The token comes back through getSessionToken() only; the restored record has none because
    // none was stored in it.
    EXPECT_FALSE(user.sessionToken);
}

TEST_F(UserManagerTest, UnreadableStoredRecordGivesTheSignedOutLook)
{
    struct Case
    {
        const char *name;
        std::function<void(SpService *)> store;
        const char *logged;
    };
    // Each row damages the stored record in its own way and names the log text expected for it.
    // The last row removes the record, which is no error, so it has no text and skips the log
    // check.
    const std::vector<Case> cases{
        {"literal null", [](SpService *s) { s->setString(QStringLiteral("userInfo"), QStringLiteral("null")); },
         "检测到异常数据 'null'，返回空用户信息"},
        {"not JSON", [](SpService *s) { s->setString(QStringLiteral("userInfo"), QStringLiteral("{\"userId\": ")); },
         "解析用户信息失败"},
        {"wrong member type, old token inside",
         [](SpService *s) {
             s->setString(QStringLiteral("userInfo"), QStringLiteral(R"({"sessionToken":"tok-old","continuousLearning":"3"})"));
         },
         "解析用户信息失败: \"continuousLearning\" is not an integer"},
        {"not a text at all", [](SpService *s) { s->setInt(QStringLiteral("userInfo"), 7); }, "解析用户信息失败"},
        {"missing", [](SpService *s) { s->remove(QStringLiteral("userInfo")); }, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        time.advance(1s);
        c.store(sp);
        // The record is read when a manager is created, so the damaged one has to be stored before
        // this reset.
        UserManager::resetInstance();
        auto &manager = UserManager::_instance();
        EXPECT_FALSE(manager.userInfo.value().userId);
        EXPECT_EQ(manager.getNickname(), QString());
        if (c.logged) {
            EXPECT_TRUE(logText().contains(QString::fromUtf8(c.logged))) << logText().toStdString();
            // What could not be read stays stored until something overwrites it.
            EXPECT_TRUE(sp->containsKey(QStringLiteral("userInfo")));
        }
    }
    // The row with the wrong member type has a token in its text; the log may name the faulty
    // member but must not quote the record.
    EXPECT_FALSE(logText().contains(QStringLiteral("tok-old")));
}

TEST_F(UserManagerTest, ConfigurationUserDataIsMergedWithoutThePhoneNumber)
{
    auto &manager = UserManager::_instance();
    zt::await(manager.saveLoginUserInfo(signedInUser()));
    // Each member tests one rule: the new email is taken, the null nickname leaves the old one,
    // the different phone number is ignored, and the token goes to the session instead of the
    // record.
    const UserDto dto = UserDto::fromJson(Json::parse(
        R"({"sessionToken": "tok-new-456", "email": "bear@example.com", "phone": "19900000000", "nickname": null})"));
    manager.updateUserInfoFromUserDto(dto);
    // No user data at all must change nothing, so the checks below see the result of the first
    // call alone.
    manager.updateUserInfoFromUserDto(std::nullopt);

    const UserInfoBean user = manager.userInfo.value();
    EXPECT_EQ(user.nickname, QStringLiteral("小熊"));
    EXPECT_EQ(user.phone, QStringLiteral("13800000000"));
    EXPECT_EQ(user.email, QStringLiteral("bear@example.com"));
    EXPECT_EQ(manager.getSessionToken(), QStringLiteral("tok-new-456"));
    EXPECT_EQ(storedSecret(), QStringLiteral("tok-new-456"));
    settle();
    EXPECT_TRUE(sp->getString(QStringLiteral("userInfo")).contains(QStringLiteral("bear@example.com")));
    EXPECT_FALSE(sp->getString(QStringLiteral("userInfo")).contains(QStringLiteral("tok-new")));
}

TEST_F(UserManagerTest, SignOutClearsSessionAndRecordButKeepsTheInstallationId)
{
    auto &manager = UserManager::_instance();
    const QString uuid = manager.getUuid();
    manager.setSessionToken(QStringLiteral("tok-secret-123"));
    zt::await(manager.saveLoginUserInfo(signedInUser()));

    manager.signOut();
    EXPECT_EQ(manager.getSessionToken(), QString());
    // Without a user record the id falls back from "10086" to the installation id.
    EXPECT_EQ(manager.getUserid(), uuid);
    settle();
    EXPECT_FALSE(sp->containsKey(QStringLiteral("userInfo")));
    EXPECT_EQ(sp->getString(QStringLiteral("uuid")), uuid);
    EXPECT_EQ(storedSecret(), std::nullopt);
    EXPECT_EQ(restartManager().getSessionToken(), QString());

    // An empty user id is the user's id all the same.
    UserManager::_instance().updateLoginUserInfo(UserInfoBean{.userId = QString()});
    // The fallback depends on whether an id is present, not on its length: an empty id is returned
    // as it is, not replaced by the installation id.
    EXPECT_EQ(UserManager::_instance().getUserid(), QString());
}

TEST_F(UserManagerTest, LateTokenRestoreDoesNotUndoANewerSession)
{
    SlowSecretStore slow;
    zf::SecretStore::setInstance(&slow);
    // Written straight to the inner memory store, so the old token is in place without the slow
    // store's delay.
    zt::await(slow.memory.write(QStringLiteral("sessionToken"), QStringLiteral("tok-old")));

    auto &manager = UserManager::_instance();
    bool restored = false;
    manager.restoreSessionToken().then([&] { restored = true; });
    // The restore has started but its read is still pending, so the old token arrives after the
    // new one was set and must be discarded.
    manager.setSessionToken(QStringLiteral("tok-new"));
    time.advance(100ms);
    ASSERT_TRUE(restored);
    EXPECT_EQ(manager.getSessionToken(), QStringLiteral("tok-new"));

    // The slow store is a local object, so the fixture's store has to be back in place before it
    // goes out of scope.
    zf::SecretStore::setInstance(&secrets);
}

TEST_F(UserManagerTest, ConfigManagerStoresTheConfigurationText)
{
    const ConfigBean config = ConfigBean::fromJson(Json::parse(R"({"latestVersion": "2.4.0", "needUpdate": 1})"));
    ConfigManager::_instance().updateConfig(config);
    // The text follows the model and not the input: needUpdate comes before latestVersion, and
    // members that were not given are written as null.
    EXPECT_EQ(sp->getString(QStringLiteral("appConfig")),
              QStringLiteral(R"({"needUpdate":1,"latestVersion":"2.4.0","updateInfo":null,"downloadUrl":null,"loadImageSource":null})"));
}
