#pragma once

#include "base/bean/user_beans.h"
#include "base/model/api_response.h"

#include <qcoro/qcorotask.h>

#include <optional>

// How a sign-in or a registration ends signed in: the session token to the login state (kept in
// the secret store only), the user record to the user manager, then the home shell in place of
// the whole navigation stack.
namespace AuthSession {

// The user of a reply with code 2000, provided its record was readable and carries a session
// token; none otherwise (a success without a usable session is no sign-in).
std::optional<UserInfoBean> acceptedUser(const std::optional<ApiResponse<UserInfoBean>> &reply);

QCoro::Task<void> signIn(UserInfoBean user);

} // namespace AuthSession
