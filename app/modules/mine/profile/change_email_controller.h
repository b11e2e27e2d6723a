#pragma once

#include "base/api/mine_api.h"
#include "base/controller/base_controller.h"
#include "modules/auth/services/login_api.h"
#include "modules/auth/services/verification_countdown.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <memory>

namespace zf {
class Binding;
}

// "/change-email": a new address for the signed-in account, proven by a code sent to it and, for
// an account with a password, by that password; optionally a new password with it. A success
// stores the new address in the user record and closes the page with true.
class ChangeEmailController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(QString newEmail READ newEmail WRITE setNewEmail NOTIFY formChanged)
    Q_PROPERTY(QString code READ code WRITE setCode NOTIFY formChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY formChanged)
    Q_PROPERTY(QString newPassword READ newPassword WRITE setNewPassword NOTIFY formChanged)
    Q_PROPERTY(bool isPasswordVisible READ isPasswordVisible NOTIFY stateChanged)
    Q_PROPERTY(bool isNewPasswordVisible READ isNewPasswordVisible NOTIFY stateChanged)
    Q_PROPERTY(bool isSending READ isSending NOTIFY stateChanged)
    Q_PROPERTY(bool isSubmitting READ isSubmitting NOTIFY stateChanged)
    Q_PROPERTY(int countdown READ countdown NOTIFY stateChanged)
    Q_PROPERTY(QString sendButtonText READ sendButtonText NOTIFY stateChanged)
    Q_PROPERTY(bool canSend READ canSend NOTIFY stateChanged)
    Q_PROPERTY(QString currentEmail READ currentEmail NOTIFY stateChanged)
    Q_PROPERTY(bool isThirdPartyLogin READ isThirdPartyLogin NOTIFY stateChanged)

public:
    static inline const QString tag = QStringLiteral("ChangeEmailController");
    static constexpr int countdownSeconds = 60;

    explicit ChangeEmailController(MineApi api = MineApi(), LoginApi loginApi = LoginApi());

    void onInit() override;
    void onClose() override;

    QCoro::Task<void> sendVerificationCode();
    QCoro::Task<void> submitChangeEmail();
    Q_INVOKABLE void startSendCode();
    Q_INVOKABLE void startSubmit();
    Q_INVOKABLE void togglePasswordVisibility();
    Q_INVOKABLE void toggleNewPasswordVisibility();

    // The one address pattern of the account forms, so an address changed to can sign in.
    static bool _isValidEmail(const QString &email);
    // "获取验证码" when a code may be asked for, else the seconds and "s".
    static QString sendText(int countdown);
    // The code field keeps digits only, at most six.
    static QString digitsOnly(const QString &text);

    QString newEmail() const { return m_newEmail; }
    void setNewEmail(const QString &text);
    QString code() const { return m_code; }
    void setCode(const QString &text);
    QString password() const { return m_password; }
    void setPassword(const QString &text);
    QString newPassword() const { return m_newPassword; }
    void setNewPassword(const QString &text);
    bool isPasswordVisible() const { return m_isPasswordVisible; }
    bool isNewPasswordVisible() const { return m_isNewPasswordVisible; }
    bool isSending() const { return m_isSending; }
    bool isSubmitting() const { return m_isSubmitting; }
    int countdown() const { return m_countdown.countdown(); }
    QString sendButtonText() const { return sendText(countdown()); }
    bool canSend() const { return countdown() <= 0 && !m_isSending; }
    QString currentEmail() const { return m_currentEmail; }
    bool isThirdPartyLogin() const { return m_isThirdPartyLogin; }

signals:
    void formChanged();
    void stateChanged();

private:
    void _loadCurrentEmail();
    void _startCountdown();
    void setFlag(bool &flag, bool value);

    MineApi m_api;
    LoginApi m_loginApi;
    QString m_newEmail;
    QString m_code;
    QString m_password;
    QString m_newPassword;
    bool m_isPasswordVisible = false;
    bool m_isNewPasswordVisible = false;
    bool m_isSending = false;
    bool m_isSubmitting = false;
    QString m_currentEmail;
    bool m_isThirdPartyLogin = false;
    VerificationCountdown m_countdown;
    bool _isDisposed = false;
};

std::shared_ptr<zf::Binding> changeEmailBinding();
