#pragma once

#include "modules/auth/services/login_api.h"

#include "base/controller/base_controller.h"

#include "container.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

// The sign-in pages' state and actions: e-mail, password, the agreement tick, the password's
// visibility and the busy flag. Checks the input in a fixed order, signs in through LoginApi and
// opens the home shell. WeChat sign-in is not offered on this platform.
class LoginController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the sign-in routes' binding")
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY emailChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY passwordChanged)
    Q_PROPERTY(bool isPasswordVisible READ isPasswordVisible NOTIFY isPasswordVisibleChanged)
    Q_PROPERTY(bool isAgreed READ isAgreed NOTIFY isAgreedChanged)
    Q_PROPERTY(bool isWeChatAvailable READ isWeChatAvailable CONSTANT)

public:
    explicit LoginController(QObject *parent = nullptr);

    void onInit() override;

    QString email() const { return m_email; }
    void setEmail(const QString &email);
    QString password() const { return m_password; }
    void setPassword(const QString &password);
    bool isPasswordVisible() const { return m_isPasswordVisible; }
    bool isAgreed() const { return m_isAgreed; }
    bool isWeChatAvailable() const { return m_isWeChatAvailable; }

    // The "立即登录" button; every tap starts an attempt, also while one runs.
    Q_INVOKABLE void startLogin();
    QCoro::Task<void> login();
    Q_INVOKABLE void toggleAgreement();
    Q_INVOKABLE void togglePasswordVisibility();
    Q_INVOKABLE void openUserAgreement();
    Q_INVOKABLE void openPrivacyPolicy();
    // The phone layout's e-mail button: the e-mail page, on this controller.
    Q_INVOKABLE void openEmailLogin();

    // The first failing check shows its toast and answers false.
    bool _validateInputs();
    static bool _isValidEmail(const QString &email);

    LoginApi loginApi;

signals:
    void emailChanged();
    void passwordChanged();
    void isPasswordVisibleChanged();
    void isAgreedChanged();

private:
    void _loadWeChatAvailability();

    QString m_email;
    QString m_password;
    bool m_isPasswordVisible = false;
    bool m_isAgreed = false;
    bool m_isWeChatAvailable = false;
};
