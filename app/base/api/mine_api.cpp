#include "mine_api.h"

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
