#include "user_model_factories.h"

ApiResponse<ConfigBean> AppConfigModelFactory::fromJson(const Json &json)
{
    return ApiResponse<ConfigBean>::object(json, [](const Json &value) { return ConfigBean::fromJson(value); });
}

ApiResponse<UserInfoBean> UserModelFactory::fromJson(const Json &json)
{
    return ApiResponse<UserInfoBean>::object(json, [](const Json &value) { return UserInfoBean::fromJson(value); });
}
