#include "backend_data.h"
#include "check_in_state.h"
#include "endpoint_registry.h"
#include "invite_state.h"
#include "learning_streak.h"
#include "stand_in_accounts.h"
#include "stand_in_backend.h"
#include "stand_in_store.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <QRegularExpression>

#include <memory>

namespace zt {

namespace {

// The position of "unknown" among the gender codes 0 to 35.
constexpr int kUnsetGender = 3;


const QString kFeature = QStringLiteral("foundation");

StandInReply envelope(const QString &name, const QJsonValue &data = QJsonValue::Undefined)
{
    return BackendData::reply(kFeature, name, data);
}

QString text(const QJsonObject &body, const char *key) { return body.value(QLatin1String(key)).toString(); }

// A verification code arrives as text from the registration form and as a number elsewhere.
QString codeOf(const QJsonObject &body)
{
    const QJsonValue code = body.value(QStringLiteral("code"));
    return code.isDouble() ? QString::number(code.toInteger()) : code.toString();
}

bool plausibleEmail(const QString &email)
{
    static const QRegularExpression pattern(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
    return pattern.match(email.trimmed()).hasMatch();
}

bool acceptablePassword(const QString &password) { return password.size() >= 6; }

// A file uploaded to this backend is kept by its path, which the client resolves against the
// backend it talks to: the stand-in's port changes from run to run, and the picture with it.
std::optional<QString> keptAddress(const std::optional<QString> &address)
{
    if (!address)
        return address;
    const QUrl url(*address);
    const bool here = url.scheme() == QLatin1String("http")
        && (url.host() == QLatin1String("127.0.0.1") || url.host() == QLatin1String("localhost"));
    return here && url.path().startsWith(QLatin1String("/files/uploads/")) ? url.path() : *address;
}

std::optional<StandInReply> refusedCode(StandInAccounts &accounts, const QString &email, const QString &code)
{
    switch (accounts.takeCode(email, code)) {
    case StandInAccounts::CodeCheck::accepted: return std::nullopt;
    case StandInAccounts::CodeCheck::expired: return envelope(QStringLiteral("codeExpired"));
    case StandInAccounts::CodeCheck::wrong: break;
    }
    return envelope(QStringLiteral("codeInvalid"));
}

StandInReply signedIn(StandInAccounts &accounts, const StandInAccount &account)
{
    return envelope(QStringLiteral("ok"), account.record(accounts.openSession(account)));
}

// The record of "/api/auth/userInfo": the sign-in record and the account's profile fields. The
// stand-in keeps the phone the profile editor saved, no level or membership: a level 1 member from the day of registration
// without an end, no phone; the streak is the one the learning statistics count; the invitation
// code is the account record's (the invitation pages' own, made from the user id).
QJsonObject userInfoRecord(const StandInAccounts &accounts, const StandInAccount &account, const QString &token, qint64 streak)
{
    QJsonObject record = account.record(token);
    const QDateTime created = QDateTime::fromString(account.createdAt, Qt::ISODate);
    const auto phone = accounts.phoneOf(account.userId);
    record.insert(QStringLiteral("phone"), phone && !phone->isEmpty() ? QJsonValue(*phone) : QJsonValue::Null);
    record.insert(QStringLiteral("level"), 1);
    record.insert(QStringLiteral("startDate"), created.isValid() ? QJsonValue(account.createdAt) : QJsonValue::Null);
    record.insert(QStringLiteral("endDate"), QJsonValue::Null);
    record.insert(QStringLiteral("continuousLearning"), streak);
    record.insert(QStringLiteral("wxOpenid"), QJsonValue::Null);
    record.insert(QStringLiteral("appleUid"), QJsonValue::Null);
    record.insert(QStringLiteral("isWxBound"), 0);
    return record;
}

void addAccountRoutes(StandInBackend &backend, StandInStore &store)
{
    auto accounts = std::make_shared<StandInAccounts>(store);

    // A verification code for an address. No mail leaves the machine: the code is written to the
    // stand-in's log, where the developer trying the flow reads it.
    backend.addRoute(QStringLiteral("POST"), QStringLiteral("/api/auth/sendCode"), [accounts](const RecordedRequest &request) {
        const QString email = text(request.jsonBody(), "email").trimmed();
        if (!plausibleEmail(email))
            return envelope(QStringLiteral("badRequest"));
        const auto sent = accounts->sendCode(email);
        if (sent.code.isEmpty())
            return envelope(QStringLiteral("serverError"));
        const char *use = accounts->find(email) ? "password reset" : "new address";
        qInfo("[stand-in] verification code for %s: %s (%s%s)", qPrintable(email), qPrintable(sent.code), use,
              sent.fresh ? "" : ", sent before and still valid");
        return envelope(sent.fresh ? QStringLiteral("ok") : QStringLiteral("codeRecentlySent"));
    });

    // Registration with an address, a password and the code mailed to the address; the new user
    // is signed in.
    // A registration with a make-up invite code makes up the inviter's day (the check-in state's
    // rules); one with a user's own invite code joins that user's invited friends; any other
    // code, or none, changes nothing.
    StandInBackend *owner = &backend;
    StandInStore *kept = &store;
    backend.addRoute(QStringLiteral("POST"), QStringLiteral("/api/auth/register"), [accounts, owner, kept](const RecordedRequest &request) {
        const QJsonObject body = request.jsonBody();
        const QString email = text(body, "email").trimmed();
        const QString password = text(body, "password");
        const QString nickname = text(body, "nickname").trimmed();
        if (!plausibleEmail(email) || !acceptablePassword(password) || nickname.isEmpty())
            return envelope(QStringLiteral("badRequest"));
        if (accounts->find(email))
            return envelope(QStringLiteral("emailTaken"));
        if (auto refused = refusedCode(*accounts, email, codeOf(body)))
            return *refused;
        // The registration form asks for no gender and the client always sends 0 there, the
        // first code (female): the account's gender stays unset ("unknown") until the profile
        // names one. Another code from 1 to 35 is kept.
        const int named = body.value(QStringLiteral("gender")).toInt(kUnsetGender);
        const int gender = named > 0 && named <= 35 ? named : kUnsetGender;
        const auto account = accounts->create(email, password, nickname, text(body, "avatar"), gender);
        if (!account)
            return envelope(QStringLiteral("serverError"));
        qInfo("[stand-in] registered %s as user %lld", qPrintable(account->email), account->userId);
        if (checkInStateOf(*owner, *kept).redeemInvite(text(body, "inviteCode"), account->userId))
            qInfo("[stand-in] user %lld made up a check-in day by invitation", account->userId);
        if (InviteState(*kept).record(text(body, "inviteCode"), account->userId, account->email, account->nickname))
            qInfo("[stand-in] user %lld registered with an invite code", account->userId);
        return signedIn(*accounts, *account);
    });

    // Sign-in with address and password: the user record with a session token.
    backend.addRoute(QStringLiteral("POST"), QStringLiteral("/api/auth/login"), [accounts](const RecordedRequest &request) {
        const QJsonObject body = request.jsonBody();
        const auto account = accounts->signIn(text(body, "email"), text(body, "password"));
        return account ? signedIn(*accounts, *account) : envelope(QStringLiteral("wrongPassword"));
    });

    // User information of the session the token names, with the account fields the profile shows;
    // an unknown token ends the session.
    backend.addRoute(QStringLiteral("GET"), QStringLiteral("/api/auth/userInfo"), [accounts, owner, kept](const RecordedRequest &request) {
        const QString token = request.header(QStringLiteral("session-token"));
        const auto account = accounts->forSession(token);
        if (!account)
            return envelope(QStringLiteral("sessionOver"));
        const qint64 streak = learningStreakOf(*owner, *kept, account->userId, request.header(QStringLiteral("timezone")));
        return envelope(QStringLiteral("ok"), userInfoRecord(*accounts, *account, token, streak));
    });

    // A new password proven by the code mailed to the address; the account's sessions end.
    backend.addRoute(QStringLiteral("POST"), QStringLiteral("/api/auth/modifyPassword"), [accounts](const RecordedRequest &request) {
        const QJsonObject body = request.jsonBody();
        const QString email = text(body, "email").trimmed();
        const QString password = text(body, "password");
        if (!plausibleEmail(email) || !acceptablePassword(password))
            return envelope(QStringLiteral("badRequest"));
        const auto account = accounts->find(email);
        if (!account)
            return envelope(QStringLiteral("noAccount"));
        if (auto refused = refusedCode(*accounts, email, codeOf(body)))
            return *refused;
        if (!accounts->setPassword(account->userId, password))
            return envelope(QStringLiteral("serverError"));
        qInfo("[stand-in] new password for %s", qPrintable(account->email));
        return envelope(QStringLiteral("ok"));
    });

    // The profile editor's fields for the session's user: the nickname always, the avatar and
    // the phone when sent, the gender as a code 0 to 35. "/api/auth/userInfo" then answers them.
    // Without a session: 2004.
    backend.addRoute(QStringLiteral("POST"), QStringLiteral("/api/auth/updateInfo"), [accounts](const RecordedRequest &request) {
        const auto account = accounts->forSession(request.header(QStringLiteral("session-token")));
        if (!account)
            return envelope(QStringLiteral("unauthorized"));
        const QJsonObject body = request.jsonBody();
        const QJsonValue nickname = body.value(QStringLiteral("nickname"));
        const QJsonValue gender = body.value(QStringLiteral("gender"));
        if (!nickname.isString() || nickname.toString().trimmed().isEmpty() || nickname.toString().size() > 32
            || (!gender.isUndefined() && (!gender.isDouble() || gender.toInteger() < 0 || gender.toInteger() > 35)))
            return envelope(QStringLiteral("badRequest"));
        const auto optionalText = [&body](const char *key) -> std::optional<QString> {
            const QJsonValue value = body.value(QLatin1String(key));
            return value.isString() && !value.toString().isEmpty() ? std::optional<QString>(value.toString()) : std::nullopt;
        };
        if (!accounts->updateProfile(account->userId, nickname.toString().trimmed(), keptAddress(optionalText("avatar")), optionalText("phone"),
                                     gender.isUndefined() ? account->gender : int(gender.toInteger())))
            return envelope(QStringLiteral("serverError"));
        qInfo("[stand-in] profile of user %lld saved", account->userId);
        return envelope(QStringLiteral("ok"));
    });

    // A new address for the session's user, proven by the code sent to it and by the current
    // password (every stand-in account has one: none sent, or a wrong one, is 2003, which leaves
    // the session alone). The stored address changes, so the new one signs in.
    backend.addRoute(QStringLiteral("POST"), QStringLiteral("/api/auth/changeEmail"), [accounts](const RecordedRequest &request) {
        const auto account = accounts->forSession(request.header(QStringLiteral("session-token")));
        if (!account)
            return envelope(QStringLiteral("sessionOver"));
        const QJsonObject body = request.jsonBody();
        const QString email = text(body, "newEmail").trimmed();
        const QJsonValue newPasswordValue = body.value(QStringLiteral("newPassword"));
        const std::optional<QString> newPassword =
            newPasswordValue.isString() && !newPasswordValue.toString().isEmpty() ? std::optional<QString>(newPasswordValue.toString())
                                                                                   : std::nullopt;
        if (!plausibleEmail(email) || !body.value(QStringLiteral("code")).isDouble()
            || (newPassword && (newPassword->size() < 6 || newPassword->size() > 20)))
            return envelope(QStringLiteral("badRequest"));
        if (StandInAccounts::emailKey(email) == StandInAccounts::emailKey(account->email))
            return envelope(QStringLiteral("sameEmail"));
        if (!accounts->checkPassword(account->userId, text(body, "password")))
            return envelope(QStringLiteral("currentPasswordWrong"));
        if (accounts->find(email))
            return envelope(QStringLiteral("emailTaken"));
        if (auto refused = refusedCode(*accounts, email, codeOf(body)))
            return *refused;
        if (!accounts->changeEmail(account->userId, email, newPassword))
            return envelope(QStringLiteral("serverError"));
        qInfo("[stand-in] user %lld now signs in as %s", account->userId, qPrintable(email));
        return envelope(QStringLiteral("ok"));
    });

    // The code of the user who invited the session's user, within 24 hours of registering, once
    // per account; not the user's own code.
    StandInStore *clock = &store;
    backend.addRoute(QStringLiteral("POST"), QStringLiteral("/api/auth/bindInviteCode"), [accounts, clock](const RecordedRequest &request) {
        const auto account = accounts->forSession(request.header(QStringLiteral("session-token")));
        if (!account)
            return envelope(QStringLiteral("sessionOver"));
        const QString code = text(request.jsonBody(), "inviteCode").trimmed();
        if (code.isEmpty())
            return envelope(QStringLiteral("badRequest"));
        const QDateTime created = QDateTime::fromString(account->createdAt, Qt::ISODate);
        if (!created.isValid() || clock->nowMs() - created.toMSecsSinceEpoch() >= 24LL * 3600 * 1000)
            return envelope(QStringLiteral("inviteWindowOver"));
        if (accounts->inviterOf(account->userId))
            return envelope(QStringLiteral("inviteAlreadyBound"));
        const auto inviter = InviteState::userOfInviteCode(code);
        if (!inviter || !accounts->byId(*inviter))
            return envelope(QStringLiteral("inviteCodeUnknown"));
        if (*inviter == account->userId)
            return envelope(QStringLiteral("inviteOwnCode"));
        if (!accounts->bindInviter(account->userId, *inviter))
            return envelope(QStringLiteral("serverError"));
        qInfo("[stand-in] user %lld bound inviter %lld", account->userId, *inviter);
        return envelope(QStringLiteral("inviteBindOk"));
    });
}

const EndpointRegistry accountEndpoints{"foundation", &addAccountRoutes};

} // namespace

} // namespace zt
