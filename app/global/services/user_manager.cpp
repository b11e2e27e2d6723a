/*
 * Holds the current user record, the installation id and the session token in memory and mirrors
 * them to storage: record and id to the preferences, the token to the secret store. Construction
 * loads the record at once, while the token arrives later through restoreSessionToken, guarded by
 * a generation number. Changes take effect in memory without waiting for the writes they start.
 * ConfigManager only writes the configuration and keeps no copy.
 */
#include "user_manager.h"

#include "base/api/json_input.h"

#include "base/sp_service.h"
#include "base/log_mask.h"
#include "utils/log_utils.h"
#include "base/request_support.h"

#include "container.h"
#include "error_text.h"
#include "secret_store.h"

namespace {

const QString kUuidKey = QStringLiteral("uuid");
const QString kUserInfoKey = QStringLiteral("userInfo");
const QString kAppConfigKey = QStringLiteral("appConfig");
// The entry of the secret store; the token is kept nowhere else.
const QString kSessionTokenSecret = QStringLiteral("sessionToken");

// One counter for all instances, so no number is used twice. If each instance counted for itself,
// a new one could reach the number that an old restore is still carrying.
quint64 nextGeneration()
{
    static quint64 generation = 0;
    return ++generation;
}

// Invalid UTF-8 is replaced instead of making dump throw, so one bad character in a record cannot
// stop it from being saved.
QString jsonText(const Json &json) { return QString::fromStdString(json.dump(-1, ' ', false, Json::error_handler_t::replace)); }

// Takes the write by value, so the task lives in this coroutine until the result is logged and
// passed on.
QCoro::Task<bool> logSaved(QCoro::Task<bool> write)
{
    const bool saved = co_await std::move(write);
    LogUtils::printLog(QStringLiteral("save userInfo"), saved ? QStringLiteral("true") : QStringLiteral("false"));
    co_return saved;
}

// Wraps a known result as a task, for the paths of saveLoginUserInfo that have nothing to write.
QCoro::Task<bool> answer(bool value) { co_return value; }

} // namespace

UserManager &UserManager::_instance()
{
    return zf::Container::instance().service<UserManager>([] { return _internal(); });
}

UserManager *UserManager::_internal() { return new UserManager; }

void UserManager::resetInstance() { zf::Container::instance().remove<UserManager>({}, true); }

// Reads the preferences but not the token: the cache stays empty until restoreSessionToken or
// setSessionToken fills it.
UserManager::UserManager() : m_tokenGeneration(nextGeneration()) { userInfo.setValue(_getUserInfo()); }

SpService *UserManager::preferences() const { return SpService::to(); }

UserInfoBean UserManager::_getUserInfo()
{
    const QString tag = QStringLiteral("_getUserInfo");
    // Declared outside the try so that the handler can still log the text that failed.
    QString stored;
    try {
        if (SpService *sp = preferences())
            stored = sp->getString(kUserInfoKey);
        if (stored.isEmpty())
            return UserInfoBean();
        // The bare word null is valid JSON, so a syntax check alone would not catch it.
        if (stored == QLatin1String("null")) {
            LogUtils::printLog(tag, QStringLiteral("检测到异常数据 'null'，返回空用户信息"));
            return UserInfoBean();
        }
        LogUtils::printLog(tag, QStringLiteral("解析用户信息 JSON"));
        const std::optional<Json> json = JsonInput::parse(stored.toStdString());
        // Thrown to share the handler with a failing fromJson: both are logged and give an empty
        // record, and the stored text stays as it is.
        if (!json)
            throw std::runtime_error("the stored record is not JSON");
        return UserInfoBean::fromJson(*json);
    } catch (...) {
        LogUtils::printErrorStack(QStringLiteral("解析用户信息失败: ") + zf::errorText(std::current_exception()), QString(), tag);
        // A record stored by an older version may still carry a token: it is masked.
        LogUtils::printLog(tag, QStringLiteral("原始数据: ") + LogMask::maskedText(stored));
        return UserInfoBean();
    }
}

// The generation is taken now, before the wait, and _restore is static, so the coroutine does not
// depend on this instance.
QCoro::Task<void> UserManager::restoreSessionToken() { return _restore(m_tokenGeneration); }

QCoro::Task<void> UserManager::_restore(quint64 generation)
{
    const std::optional<QString> stored = co_await zf::SecretStore::instance().read(kSessionTokenSecret);
    // Looked up again after the wait, as the instance may have been removed or replaced. If the
    // restore began at generation 5 and setSessionToken has since moved it to 6, the stored token
    // is dropped.
    UserManager *current = zf::Container::instance().tryFind<UserManager>();
    if (!current || current->m_tokenGeneration != generation)
        co_return;
    current->m_sessionToken = stored.value_or(QString());
}

void UserManager::setSessionToken(const std::optional<QString> &token)
{
    m_sessionToken = token.value_or(QString());
    // Advanced for an empty token too, so that a restore still waiting cannot overwrite that
    // choice.
    m_tokenGeneration = nextGeneration();
    auto write = zf::SecretStore::instance().write(kSessionTokenSecret, m_sessionToken);
    Q_UNUSED(write)
}

QString UserManager::getUuid()
{
    const QString tag = QStringLiteral("getUuid");
    // The id comes from the cache, then the preferences, then the generator. A read that throws
    // leaves it empty and so also leads to a new id.
    if (m_uuid.isEmpty()) {
        try {
            if (SpService *sp = preferences())
                m_uuid = sp->getString(kUuidKey);
        } catch (...) {
            LogUtils::printLog(tag, QStringLiteral("读取uuid失败: ") + zf::errorText(std::current_exception()));
        }
        LogUtils::printLog(tag, QStringLiteral("当前用户的 uuid: ") + m_uuid);
    }
    if (m_uuid.isEmpty()) {
        // Cached before it is stored, so later calls in this run get the same id even without a
        // preferences store.
        m_uuid = UuidUtil::generateUuid();
        if (SpService *sp = preferences()) {
            auto write = sp->setString(kUuidKey, m_uuid);
            Q_UNUSED(write)
        }
        LogUtils::printLog(tag, QStringLiteral("重新生成uuid....") + m_uuid);
    }
    return m_uuid;
}

QString UserManager::getUserid()
{
    const std::optional<QString> userId = userInfo.value().userId;
    return userId ? *userId : getUuid();
}

QString UserManager::getNickname() const { return userInfo.value().nickname.value_or(QString()); }

QString UserManager::getAvatar() const { return userInfo.value().avatar.value_or(QString()); }

// Not a coroutine itself: the record is current and its listeners served before the task is
// returned, and the task stands for the write alone. Without a preferences store the answer is
// false, yet the record has changed.
QCoro::Task<bool> UserManager::saveLoginUserInfo(std::optional<UserInfoBean> user)
{
    if (!user)
        return answer(false);
    userInfo.setValue(*user);
    SpService *sp = preferences();
    if (!sp)
        return logSaved(answer(false));
    // toJson carries no session token.
    return logSaved(sp->setString(kUserInfoKey, jsonText(user->toJson())));
}

void UserManager::updateLoginUserInfo(const UserInfoBean &user) { userInfo.setValue(user); }

void UserManager::updateUserInfoFromUserDto(const std::optional<UserDto> &user)
{
    if (!user)
        return;
    // A reply without a token must not reach setSessionToken, which would turn the missing value
    // into an empty token and overwrite the stored one.
    if (user->sessionToken)
        setSessionToken(user->sessionToken);
    // The phone number is the user's own entry and is not taken from the configuration reply.
    const UserInfoBean merged = userInfo.value().copyWith({
        .sessionToken = user->sessionToken,
        .userId = user->userId,
        .email = user->email,
        .avatar = user->avatar,
        .nickname = user->nickname,
        .startDate = user->startDate,
        .createdAt = user->createdAt,
        .continuousLearning = user->continuousLearning,
        .wxOpenid = user->wxOpenid,
        .appleUid = user->appleUid,
        .isWxBound = user->isWxBound,
        .inviteCode = user->inviteCode,
        .gender = user->gender,
    });
    auto save = saveLoginUserInfo(merged);
    Q_UNUSED(save)
}

void UserManager::signOut()
{
    auto removeToken = zf::SecretStore::instance().remove(kSessionTokenSecret);
    Q_UNUSED(removeToken)
    if (SpService *sp = preferences()) {
        auto removeRecord = sp->remove(kUserInfoKey);
        Q_UNUSED(removeRecord)
    }
    userInfo.setValue(UserInfoBean());
    m_sessionToken.clear();
    // Without a new number, a restore still waiting for the secret store could put the removed
    // token back into the cache.
    m_tokenGeneration = nextGeneration();
}

ConfigManager &ConfigManager::_instance()
{
    return zf::Container::instance().service<ConfigManager>([] { return new ConfigManager; });
}

void ConfigManager::updateConfig(const ConfigBean &config)
{
    // Catches what is thrown while the text is built or the write is started. The write's own
    // result is not awaited, so a later failure is not logged here.
    try {
        if (SpService *sp = SpService::to()) {
            auto write = sp->setString(kAppConfigKey, jsonText(config.toJson()));
            Q_UNUSED(write)
        }
    } catch (...) {
        LogUtils::printLog(QStringLiteral("ConfigManager"), QStringLiteral("保存配置失败: ") + zf::errorText(std::current_exception()));
    }
}
