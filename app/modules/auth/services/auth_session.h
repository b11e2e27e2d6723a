#pragma once

#include "base/bean/user_beans.h"
#include "base/model/api_response.h"

#include <qcoro/qcorotask.h>

#include <optional>

// How a sign-in or a registration ends signed in: the session token to the login state (kept in
// the secret store only), the user record to the user manager, then, in place of the whole
// navigation stack, the home shell with the route the sign-in page was asked to lead back to
// over it, if any.
namespace AuthSession {

// The user of a reply with code 2000, provided its record was readable and carries a session
// token; none otherwise (a success without a usable session is no sign-in).
std::optional<UserInfoBean> acceptedUser(const std::optional<ApiResponse<UserInfoBean>> &reply);

// Where a sign-in ends: the "then" of the sign-in route on the stack when it is a location of one
// of our own routes (a path of the route table, not an account page), otherwise "/home". Outside
// addresses, unknown paths and anything else are never opened.
QString destination();
bool isOwnRoute(const QString &location);

// The notice a sign-in gives, once per run, when no keychain keeps the session.
inline constexpr char16_t kNoKeychainNotice[] = u"未检测到系统密钥环，重启后需要重新登录";

QCoro::Task<void> signIn(UserInfoBean user, QString welcome = {});

} // namespace AuthSession
