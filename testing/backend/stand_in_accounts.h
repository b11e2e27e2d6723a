#pragma once

#include <QJsonObject>
#include <QSqlQuery>
#include <QString>

#include <optional>

namespace zt {

class StandInStore;

struct StandInAccount
{
    qint64 userId = 0;
    QString email;
    QString nickname;
    QString avatar;
    int gender = 0;
    QString createdAt; // ISO 8601, UTC

    // The user record of the sign-in, registration and user-information replies.
    QJsonObject record(const QString &sessionToken) const;
};

// The accounts of the stand-in backend in its store: e-mail addresses (compared without regard to
// letter case), salted PBKDF2 password hashes, sessions by the SHA-256 of their random token, and
// the verification codes that would be mailed. Created with the fixture accounts of
// "foundation/accounts.json" the first time a database meets them.
class StandInAccounts
{
public:
    static constexpr qint64 codeLifetimeMs = 10 * 60 * 1000;
    // A second request for the same address within this time keeps the code already sent.
    static constexpr qint64 codeResendMs = 60 * 1000;
    // Wrong tries after which a code is spent.
    static constexpr int codeTries = 5;

    explicit StandInAccounts(StandInStore &store);

    std::optional<StandInAccount> find(const QString &email) const;
    // The account whose password this is; none for an unknown address or a wrong password.
    std::optional<StandInAccount> signIn(const QString &email, const QString &password) const;
    std::optional<StandInAccount> forSession(const QString &token) const;
    // None when the address is taken or the store fails.
    std::optional<StandInAccount> create(const QString &email, const QString &password, const QString &nickname,
                                         const QString &avatar, int gender);
    // Sets a new password and ends every session of the account.
    bool setPassword(qint64 userId, const QString &password);
    // Whether `password` is the account's.
    bool checkPassword(qint64 userId, const QString &password) const;
    // The profile fields the editor saves; an absent avatar or phone keeps the stored one.
    bool updateProfile(qint64 userId, const QString &nickname, const std::optional<QString> &avatar,
                       const std::optional<QString> &phone, int gender);
    std::optional<QString> phoneOf(qint64 userId) const;
    // A new address for the account (false when it is taken or the store fails); a new password
    // with it when one is given. Sessions stay.
    bool changeEmail(qint64 userId, const QString &email, const std::optional<QString> &newPassword);
    // The inviter an account bound (its user id), if any.
    std::optional<qint64> inviterOf(qint64 userId) const;
    bool bindInviter(qint64 userId, qint64 inviterId);
    std::optional<StandInAccount> byId(qint64 userId) const;
    // A new session: a fresh random token, or the fixed token a fixture account names in its data.
    QString openSession(const StandInAccount &account);

    struct SentCode
    {
        QString code;   // empty when the store failed
        bool fresh = false; // false: the code sent a moment ago still stands
    };
    // A six-digit code for the address, valid for `codeLifetimeMs`.
    SentCode sendCode(const QString &email);
    enum class CodeCheck { accepted, wrong, expired };
    // Checks `code` against the address's code; an accepted code is spent.
    CodeCheck takeCode(const QString &email, const QString &code);

    static QString emailKey(const QString &email) { return email.trimmed().toCaseFolded(); }

private:
    static std::optional<StandInAccount> read(QSqlQuery query);
    bool insert(qint64 userId, const QString &email, const QString &password, const QString &nickname,
                const QString &avatar, int gender, const QString &createdAt);
    bool addSession(const QString &token, qint64 userId);
    bool seed();
    int rounds() const;

    StandInStore &m_store;
};

} // namespace zt
