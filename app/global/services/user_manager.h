#pragma once

#include "base/bean/user_beans.h"

#include "reactive.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

class SpService;

// Who is using the application: the installation id (made once per installation), the session
// token of the signed-in user and the current user record. The record and the installation id
// live in the preferences; the token lives only in the secret store (the system keychain) and is
// never written to the preferences or a log line. Created on first use, after the preferences
// store is registered. UI thread only.
class UserManager
{
public:
    static UserManager &_instance();
    // Forgets the instance, so the next use builds it again from what is stored (tests; the next
    // start of the application).
    static void resetInstance();

    UserManager(const UserManager &) = delete;
    UserManager &operator=(const UserManager &) = delete;

    // The current user record; pages and services listen to it.
    zf::Observable<UserInfoBean> userInfo;

    // Reads the stored session token into the cache. The secret store answers asynchronously, so
    // the start-up sequence awaits this once, before anything asks for the token. A token set or
    // cleared meanwhile wins over what was stored.
    QCoro::Task<void> restoreSessionToken();

    // The cached token; empty when signed out.
    QString getSessionToken() const { return m_sessionToken; }
    // Caches the token (none becomes empty) and stores it in the secret store without waiting.
    void setSessionToken(const std::optional<QString> &token);

    // The installation id, made and stored on first use.
    QString getUuid();
    // The current record's user id; the installation id when the record has none (an empty id is
    // answered as it is).
    QString getUserid();
    QString getNickname() const;
    QString getAvatar() const;

    // Makes `user` the current record and stores it (without the token) under "userInfo";
    // answers whether the write reached the disk. Nothing happens for no record.
    QCoro::Task<bool> saveLoginUserInfo(std::optional<UserInfoBean> user);
    // Makes `user` the current record without storing it.
    void updateLoginUserInfo(const UserInfoBean &user);
    // Merges the user data of a configuration reply into the current record (not the phone
    // number), takes its session token when it has one, and stores the record without waiting.
    void updateUserInfoFromUserDto(const std::optional<UserDto> &user);

    // Back to signed out: removes the stored token and record (without waiting), empties the
    // current record and the token cache. The installation id stays.
    void signOut();

private:
    // The one way an instance is made: empty caches, then the stored record becomes the current
    // record.
    static UserManager *_internal();
    UserManager();
    UserInfoBean _getUserInfo();
    static QCoro::Task<void> _restore(quint64 generation);
    SpService *preferences() const;

    QString m_uuid;
    QString m_sessionToken;
    // Changes with every new instance and every change of the token, so a restore that finishes
    // late neither undoes a newer token nor reaches an instance made after it started.
    quint64 m_tokenGeneration = 0;
};

// Keeps the latest app configuration received from the backend.
class ConfigManager
{
public:
    static ConfigManager &_instance();

    // Stores the configuration's JSON text under "appConfig" without waiting for the write.
    void updateConfig(const ConfigBean &config);

private:
    ConfigManager() = default;
};
