#pragma once

#include "base/controller/base_controller.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace zf {
class Binding;
}

// The settings page's controller. It keeps no settings of its own: every entry reads and writes
// the global services (theme, login state), and the labels come from the translation table.
class SettingsController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by its route's binding")
    // The labels are told again whenever the language may have changed (a route changed).
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(QString editProfileLabel READ editProfileLabel NOTIFY editProfileLabelChanged)
    Q_PROPERTY(QString switchLanguageLabel READ switchLanguageLabel NOTIFY switchLanguageLabelChanged)
    Q_PROPERTY(bool isDarkMode READ isDarkMode NOTIFY isDarkModeChanged)
    Q_PROPERTY(QString themeLabel READ themeLabel NOTIFY themeLabelChanged)
    Q_PROPERTY(bool isLoggedIn READ isLoggedIn NOTIFY isLoggedInChanged)
    Q_PROPERTY(QString signButtonLabel READ signButtonLabel NOTIFY signButtonLabelChanged)
    Q_PROPERTY(QString versionLine READ versionLine CONSTANT)

public:
    explicit SettingsController(QObject *parent = nullptr);

    void onInit() override;

    // Every word's first letter upper case and the rest lower case; Chinese stays as it is.
    static QString capitalizeWords(const QString &text);

    QString title() const;
    QString editProfileLabel() const;
    QString switchLanguageLabel() const;
    bool isDarkMode() const;
    // "浅色模式" while the dark theme is on, else "深色模式".
    QString themeLabel() const;
    bool isLoggedIn() const;
    // "登出" while signed in, else "登录" (translated, each word capitalised).
    QString signButtonLabel() const;
    // "V" + version name + two spaces + build number.
    static QString versionLine();

    Q_INVOKABLE void openProfile();
    Q_INVOKABLE void openLanguage();
    Q_INVOKABLE void toggleTheme();
    Q_INVOKABLE void openAbout();
    // Signed in: signs out first. Either way the whole stack is replaced by the sign-in page.
    Q_INVOKABLE void signInOrOut();

signals:
    void titleChanged();
    void editProfileLabelChanged();
    void switchLanguageLabelChanged();
    void isDarkModeChanged();
    void themeLabelChanged();
    void isLoggedInChanged();
    void signButtonLabelChanged();

private:
    void _loadSettings();
};

// Registers the controller lazily; the page's first lookup builds it.
std::shared_ptr<zf::Binding> settingsBinding();
