/*
 * Feeds the settings page its labels and states and carries out its actions. Labels are worked out
 * from the current translations and services at each read and are not stored, so onInit only has
 * to forward change signals: theme and login changes refresh the labels that depend on them, a
 * route change refreshes all five. Theme and login services are looked up with tryFind, and a
 * missing one reads as light mode or logged out.
 */
#include "settings_controller.h"

#include "base/api/api.h"
#include "config/app_routes.h"
#include "global/services/auth_service.h"
#include "global/services/theme_service.h"
#include "translations/app_translations.h"
#include "utils/log_utils.h"

#include "error_text.h"
#include "router.h"

namespace {

const QString kTag = QStringLiteral("SettingsController");

} // namespace

SettingsController::SettingsController(QObject *parent) : BaseController(parent) {}

void SettingsController::onInit()
{
    BaseController::onInit();
    _loadSettings();
    // themeLabel is derived from isDarkMode, so both signals go out together; otherwise the page
    // would keep showing the old label.
    if (ThemeService *theme = zf::Container::instance().tryFind<ThemeService>())
        subscriptions.push_back(connect(theme, &ThemeService::isDarkModeChanged, this, [this] {
            emit isDarkModeChanged();
            emit themeLabelChanged();
        }));
    if (AuthService *auth = zf::Container::instance().tryFind<AuthService>())
        subscriptions.push_back(connect(auth, &AuthService::isLoggedInChanged, this, [this] {
            emit isLoggedInChanged();
            emit signButtonLabelChanged();
        }));
    // Coming back from the language page shows the labels of the language chosen there.
    subscriptions.push_back(connect(&zf::Router::instance(), &zf::Router::routeChanged, this, [this] {
        emit titleChanged();
        emit editProfileLabelChanged();
        emit switchLanguageLabelChanged();
        emit themeLabelChanged();
        emit signButtonLabelChanged();
    }));
}

void SettingsController::_loadSettings()
{
    try {
        LogUtils::printLog(kTag, QStringLiteral("加载设置"));
    } catch (...) {
        LogUtils::printLog(kTag, QStringLiteral("加载设置失败: ") + zf::errorText(std::current_exception()));
    }
}

// Raises the first character after white space and lowers the others: "log OUT" becomes "Log Out".
// No other separator starts a word, so "e-mail" becomes "E-mail". White space is kept as it is.
QString SettingsController::capitalizeWords(const QString &text)
{
    QString result;
    result.reserve(text.size());
    bool wordStart = true;
    for (const QChar c : text) {
        if (c.isSpace()) {
            wordStart = true;
            result += c;
            continue;
        }
        result += wordStart ? c.toUpper() : c.toLower();
        wordStart = false;
    }
    return result;
}

QString SettingsController::title() const
{
    const QString text = Strings::s().setting;
    // Raises the first character only and leaves the rest as translated, unlike capitalizeWords.
    // An empty text stays empty, since left and mid accept it.
    return text.left(1).toUpper() + text.mid(1);
}

QString SettingsController::editProfileLabel() const { return capitalizeWords(Strings::s().editProfile); }

QString SettingsController::switchLanguageLabel() const { return capitalizeWords(Strings::s().switchLanguage); }

bool SettingsController::isDarkMode() const
{
    const ThemeService *theme = zf::Container::instance().tryFind<ThemeService>();
    return theme && theme->isDarkMode();
}

QString SettingsController::themeLabel() const
{
    // Names the mode a switch would lead to, not the current one: dark mode gives the label for
    // light mode.
    return isDarkMode() ? QStringLiteral("浅色模式") : QStringLiteral("深色模式");
}

bool SettingsController::isLoggedIn() const
{
    const AuthService *auth = zf::Container::instance().tryFind<AuthService>();
    return auth && auth->isLoggedIn.value();
}

QString SettingsController::signButtonLabel() const
{
    // Names the action signInOrOut would take: logging out during a session, signing in otherwise.
    return capitalizeWords(isLoggedIn() ? Strings::s().logOut : Strings::s().signIn);
}

QString SettingsController::versionLine()
{
    const PackageInfo &package = Api::settings().package;
    // Two spaces separate the parts: version 1.2.0 with build 34 gives "V1.2.0  34".
    return QStringLiteral("V") + package.versionName + QStringLiteral("  ") + package.buildNumber;
}

void SettingsController::openProfile() { zf::Router::instance().to(Routes::completeInfo); }

void SettingsController::openLanguage() { zf::Router::instance().to(Routes::switchLanguage); }

void SettingsController::toggleTheme()
{
    if (ThemeService *theme = zf::Container::instance().tryFind<ThemeService>())
        theme->toggleTheme();
}

void SettingsController::openAbout() { zf::Router::instance().to(Routes::about); }

void SettingsController::signInOrOut()
{
    // "登出" means what it says: the session ends before the sign-in page opens.
    if (isLoggedIn())
        AuthService::to()->signOut();
    // Runs in both cases, so logging out and signing in both lead to the login page.
    zf::Router::instance().offAll(Routes::login);
}

std::shared_ptr<zf::Binding> settingsBinding()
{
    // The outer function only registers the factory; the controller itself is built when it is
    // first looked up.
    return zf::makeBinding([] {
        zf::Container::instance().lazyPut<SettingsController>([] { return std::make_unique<SettingsController>(); });
    });
}
