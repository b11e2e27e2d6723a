/*
 * Turns the account forms into JSON bodies and posts them over the client the object was given.
 * Sign-in, registration and the password reset each have a static body builder that needs neither
 * client nor network, while the code request builds its one-field body in place. Every call hands
 * the client a decoder along with the body: a user record for sign-in and registration, a hint for
 * the other two. Nothing is checked or caught here, so an empty password is sent as it is and the
 * caller judges the reply.
 */
#include "login_api.h"

#include "base/model/user_model_factories.h"

namespace {

std::string utf8(const QString &text) { return text.toStdString(); }

// Blank text counts as missing. The trimming serves the test only, so a value that passes is sent
// with its spaces.
bool present(const std::optional<QString> &value) { return value && !value->trimmed().isEmpty(); }

} // namespace

Json LoginApi::loginBody(LoginType type, const QString &email, const QString &password)
{
    Json body = Json::object();
    body["loginType"] = utf8(loginTypeName(type));
    body["email"] = utf8(email);
    body["password"] = utf8(password);
    return body;
}

Json LoginApi::registerBody(const std::optional<QString> &avatar, const QString &code, const QString &email,
                            const QString &inviteCode, const std::optional<QString> &inviteMakeUpChallengeId,
                            const std::optional<QString> &inviteMakeUpDate, const QString &nickname,
                            const QString &password)
{
    Json body = Json::object();
    body["nickname"] = utf8(nickname);
    body["email"] = utf8(email);
    body["password"] = utf8(password);
    body["registerType"] = "email";
    // Sent as an explicit null, unlike the optional fields below, whose keys are left out
    // altogether when there is no value.
    body["userIdentifier"] = nullptr;
    body["gender"] = 0;
    if (!inviteCode.trimmed().isEmpty())
        body["inviteCode"] = utf8(inviteCode);
    if (present(inviteMakeUpDate))
        body["inviteMakeUpDate"] = utf8(*inviteMakeUpDate);
    if (present(inviteMakeUpChallengeId))
        body["inviteMakeUpChallengeId"] = utf8(*inviteMakeUpChallengeId);
    // Tested without trimming: only a missing or empty address leaves the key out.
    if (avatar && !avatar->isEmpty())
        body["avatar"] = utf8(*avatar);
    if (!code.isEmpty())
        body["code"] = utf8(code);
    return body;
}

Json LoginApi::modifyPasswordBody(const QString &code, const QString &email, const QString &password)
{
    // "4821" travels as 4821 and "0482" as 482, since a number keeps no leading zero; "48a1" fails
    // the conversion and travels as 0.
    bool ok = false;
    const qint64 value = code.toLongLong(&ok, 10);
    Json body = Json::object();
    body["email"] = utf8(email);
    body["password"] = utf8(password);
    body["code"] = ok ? value : 0;
    return body;
}

// The texts come by value, here and in the calls below, because the coroutine's frame must own
// them while it is suspended; a reference could outlive the caller's string.
QCoro::Task<LoginApi::UserReply> LoginApi::login(LoginType type, QString email, QString password)
{
    PostArgs<ApiResponse<UserInfoBean>> args;
    args.decoder = &UserModelFactory::fromJson;
    co_return co_await m_client.post(QStringLiteral("/api/auth/login"), loginBody(type, email, password), args);
}

QCoro::Task<LoginApi::UserReply> LoginApi::registerAccount(std::optional<QString> avatar, QString code, QString email,
                                                           QString inviteCode,
                                                           std::optional<QString> inviteMakeUpChallengeId,
                                                           std::optional<QString> inviteMakeUpDate, QString nickname,
                                                           QString password)
{
    PostArgs<ApiResponse<UserInfoBean>> args;
    args.decoder = &UserModelFactory::fromJson;
    co_return co_await m_client.post(QStringLiteral("/api/auth/register"),
                                     registerBody(avatar, code, email, inviteCode, inviteMakeUpChallengeId,
                                                  inviteMakeUpDate, nickname, password),
                                     args);
}

QCoro::Task<LoginApi::HintReply> LoginApi::sendCode(QString email)
{
    PostArgs<ApiResponse<Json>> args;
    args.decoder = &HintModelFactory::fromJson;
    Json body = Json::object();
    body["email"] = utf8(email);
    co_return co_await m_client.post(QStringLiteral("/api/auth/sendCode"), body, args);
}

QCoro::Task<LoginApi::HintReply> LoginApi::modifyPassword(QString code, QString email, QString password)
{
    PostArgs<ApiResponse<Json>> args;
    args.decoder = &HintModelFactory::fromJson;
    co_return co_await m_client.post(QStringLiteral("/api/auth/modifyPassword"),
                                     modifyPasswordBody(code, email, password), args);
}
