/*
 * Keeps the password reset form's fields, busy guard and resend count, and offers them to QML. QML
 * writes the fields and calls the two start methods, which launch the coroutines; the results come
 * back through the change signals.
 */
#pragma once

#include "modules/auth/services/login_api.h"
#include "modules/auth/services/verification_countdown.h"

#include "base/controller/base_controller.h"

#include "container.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <optional>

// The password reset: a code mailed to the registered address (then 120 s before another may be
// asked for), and a new password set with it. A reset does not sign the user in.
class ForgotPasswordController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the sign-in routes' binding")
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY emailChanged)
    Q_PROPERTY(QString code READ code WRITE setCode NOTIFY codeChanged)
    Q_PROPERTY(QString newPassword READ newPassword WRITE setNewPassword NOTIFY newPasswordChanged)
    Q_PROPERTY(bool isCodeSent READ isCodeSent NOTIFY isCodeSentChanged)
    // The button's text and whether it may be tapped follow the count.
    Q_PROPERTY(int countdown READ countdown NOTIFY countdownChanged)
    Q_PROPERTY(bool canSendCode READ canSendCode NOTIFY countdownChanged)
    Q_PROPERTY(QString countdownText READ countdownText NOTIFY countdownChanged)

public:
    static constexpr int resendSeconds = 120;
    // Shortest time in milliseconds between two submits that passed the checks.
    static constexpr qint64 submitGuardMs = 3000;

    explicit ForgotPasswordController(QObject *parent = nullptr);

    void onClose() override;

    QString email() const { return m_email; }
    void setEmail(const QString &value);
    QString code() const { return m_code; }
    void setCode(const QString &value);
    QString newPassword() const { return m_newPassword; }
    void setNewPassword(const QString &value);
    bool isCodeSent() const { return m_isCodeSent; }
    int countdown() const { return m_countdown.countdown(); }
    // Looks at the count alone: it stays true while a request runs, and sendCode() itself turns
    // such a tap away.
    bool canSendCode() const { return countdown() == 0; }
    QString countdownText() const { return m_countdown.text(); }

    // The entry for QML, which does not wait for the end; C++ callers can await sendCode()
    // instead.
    Q_INVOKABLE void startSendCode();
    QCoro::Task<void> sendCode();
    Q_INVOKABLE void startSubmit();
    QCoro::Task<void> submitModifyPassword();

    bool _validateEmail();
    void _startCountdown() { m_countdown.start(resendSeconds); }
    void _stopCountdown() { m_countdown.stop(); }

    // Handed to the request coroutines by value, so they hold their own copy when the controller
    // goes.
    LoginApi loginApi;

signals:
    void emailChanged();
    void codeChanged();
    void newPasswordChanged();
    void isCodeSentChanged();
    void countdownChanged();

private:
    QString m_email;
    QString m_code;
    QString m_newPassword;
    // Turns true with the first code that goes out and stays so, even when a later sending fails.
    bool m_isCodeSent = false;
    VerificationCountdown m_countdown;
    // Empty until a submit passes the checks, so the first one is never held back.
    std::optional<QDateTime> _lastSubmitTime;
};
