#pragma once

#include "base/bean/user_beans.h"
#include "base/model/api_response.h"

// Decoders of the replies that carry the app configuration and the user record. A reply without
// "data" has its whole object decoded as the record; a reply that is not an envelope fails.
struct AppConfigModelFactory
{
    static ApiResponse<ConfigBean> fromJson(const Json &json);
};

struct UserModelFactory
{
    static ApiResponse<UserInfoBean> fromJson(const Json &json);
};
