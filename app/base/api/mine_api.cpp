/*
 * Builds and sends the account requests. For a call with a body, a static builder turns the
 * caller's values into a JSON object, and the coroutine wraps it in a PostBody, sets the decoder
 * and awaits the shared client. The user query goes out as a GET without a body. Exceptions are
 * not caught here, so they reach whoever awaits the task.
 */
#include "mine_api.h"

#include "base/model/user_model_factories.h"

// Gender is tested for presence only, so 0 is still sent, while an empty avatar or phone leaves
// its key out. An empty avatar, gender 0, nickname "Ann" and no phone give
// {"nickname":"Ann","gender":0}.
Json MineApi::updateInfoBody(const std::optional<QString> &avatar, const std::optional<int> &gender, const QString &nickname,
                             const std::optional<QString> &phone)
{
    Json body = Json::object();
    if (avatar && !avatar->isEmpty())
        body["avatar"] = avatar->toStdString();
    body["nickname"] = nickname.toStdString();
    if (phone && !phone->isEmpty())
        body["phone"] = phone->toStdString();
    if (gender)
        body["gender"] = *gender;
    return body;
}

QCoro::Task<HttpResponse<BaseModel>> MineApi::updateUserInfo(std::optional<QString> avatar, std::optional<int> gender, QString nickname,
                                                             std::optional<QString> phone)
{
    PostArgs<BaseModel> args;
    args.decoder = [](const Json &json) { return BaseModel::fromJson(json); };
    const PostBody post(updateInfoBody(avatar, gender, nickname, phone));
    auto call = httpUtils.post(updateInfoPath, post, std::move(args));
    co_return co_await call;
}

QCoro::Task<HttpResponse<ApiResponse<UserInfoBean>>> MineApi::queryUserInfo()
{
    GetArgs<ApiResponse<UserInfoBean>> args;
    args.decoder = [](const Json &json) { return UserModelFactory::fromJson(json); };
    auto call = httpUtils.get(userInfoPath, std::move(args));
    co_return co_await call;
}

// The parameters run in another order than the keys, with newPassword before password. Both have
// the same type, so swapped arguments would compile and send each password under the other's key.
Json MineApi::changeEmailBody(int code, const QString &newEmail, const std::optional<QString> &newPassword,
                              const std::optional<QString> &password)
{
    // Written in this order: "newEmail", "code", "password", "newPassword".
    Json body = Json::object();
    body["newEmail"] = newEmail.toStdString();
    body["code"] = code;
    if (password && !password->isEmpty())
        body["password"] = password->toStdString();
    if (newPassword && !newPassword->isEmpty())
        body["newPassword"] = newPassword->toStdString();
    return body;
}

QCoro::Task<HttpResponse<ApiResponse<Json>>> MineApi::changeEmail(int code, QString newEmail, std::optional<QString> newPassword,
                                                                  std::optional<QString> password)
{
    PostArgs<ApiResponse<Json>> args;
    args.decoder = [](const Json &json) { return HintModelFactory::fromJson(json); };
    const PostBody post(changeEmailBody(code, newEmail, newPassword, password));
    auto call = httpUtils.post(changeEmailPath, post, std::move(args));
    co_return co_await call;
}

Json MineApi::bindInviteCodeBody(const QString &inviteCode)
{
    Json body = Json::object();
    // Inner spaces stay: " AB 12 " is sent as "AB 12". A text of blanks alone still goes out, as
    // an empty code.
    body["inviteCode"] = inviteCode.trimmed().toStdString();
    return body;
}

QCoro::Task<HttpResponse<ApiResponse<Json>>> MineApi::bindInviteCode(QString inviteCode)
{
    PostArgs<ApiResponse<Json>> args;
    args.decoder = [](const Json &json) { return HintModelFactory::fromJson(json); };
    const PostBody post(bindInviteCodeBody(inviteCode));
    auto call = httpUtils.post(bindInviteCodePath, post, std::move(args));
    co_return co_await call;
}
