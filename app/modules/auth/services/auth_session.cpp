#include "auth_session.h"

#include "config/app_routes.h"
#include "global/services/auth_service.h"
#include "global/services/user_manager.h"
#include "utils/toast_utils.h"

#include "container.h"
#include "router.h"
#include "secret_store.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>

namespace AuthSession {

namespace {

// Whether this run has told the learner that the sign-in does not outlast it.
struct KeychainNotice
{
    bool given = false;
};

void tellWhenNotKept()
{
    if (!zf::SecretStore::instance().keychainMissing())
        return;
    KeychainNotice &notice = zf::Container::instance().service<KeychainNotice>();
    if (notice.given)
        return;
    notice.given = true;
    ToastUtils::showInfo(QString::fromUtf16(kNoKeychainNotice));
}

} // namespace

std::optional<UserInfoBean> acceptedUser(const std::optional<ApiResponse<UserInfoBean>> &reply)
{
    if (!reply || !reply->hasCode(2000) || !reply->data)
        return std::nullopt;
    const std::optional<QString> &token = reply->data->sessionToken;
    if (!token || token->isEmpty())
        return std::nullopt;
    return reply->data;
}

bool isOwnRoute(const QString &location)
{
    // A path of this application: "/" and a name, never "//host", a scheme or a backslash.
    if (!location.startsWith(QLatin1Char('/')) || location.startsWith(QStringLiteral("//"))
        || location.contains(QLatin1Char('\\')))
        return false;
    for (const QChar c : location)
        if (c.category() == QChar::Other_Control)
            return false;
    const QString path = location.section(QLatin1Char('?'), 0, 0);
    if (path == Routes::login || path == Routes::registerPage || path == Routes::retrievePw)
        return false;
    return zf::Router::instance().hasRoute(location);
}

QString destination()
{
    // The sign-in page nearest the top is the one the learner signs in from.
    const auto &stack = zf::Router::instance().stack();
    for (auto route = stack.crbegin(); route != stack.crend(); ++route) {
        if ((*route)->name() != Routes::login)
            continue;
        const QString then = (*route)->parameter(QStringLiteral("then"));
        return isOwnRoute(then) ? then : Routes::home;
    }
    return Routes::home;
}

QCoro::Task<void> signIn(UserInfoBean user, QString welcome)
{
    // Read before anything can change the stack.
    const QString target = destination();
    AuthService::to()->login(*user.sessionToken);
    co_await UserManager::_instance().saveLoginUserInfo(user);
    // The welcome is told once the user is signed in and stored, never before.
    if (!welcome.isEmpty())
        ToastUtils::showSuccess(welcome);
    tellWhenNotKept();
    // The form's field lets go of the keyboard before its page goes, so no cursor is left
    // blinking in a field that slides out.
    for (QWindow *window : QGuiApplication::topLevelWindows())
        if (auto *quick = qobject_cast<QQuickWindow *>(window); quick && quick->activeFocusItem())
            quick->activeFocusItem()->setFocus(false);
    // The home shell under the wanted page: alone on the stack, that page's back arrow would have
    // nowhere to lead (a desktop has no system back either).
    zf::Router::instance().offAll(Routes::home);
    if (target != Routes::home)
        zf::Router::instance().to(target);
}

} // namespace AuthSession
