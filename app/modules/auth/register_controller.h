#pragma once

#include "modules/auth/services/login_api.h"
#include "modules/auth/services/verification_countdown.h"

#include "base/controller/base_controller.h"

#include "container.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

// Registration by e-mail: nickname, address, password twice, the mailed code (then 300 s before
// another may be asked for), an optional avatar and invitation code, the agreement tick. Ends
// signed in on the home shell.
class RegisterController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the sign-in routes' binding")
    Q_PROPERTY(QString nickname READ nickname WRITE setNickname NOTIFY changed)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY changed)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY changed)
    Q_PROPERTY(QString confirmPassword READ confirmPassword WRITE setConfirmPassword NOTIFY changed)
    Q_PROPERTY(QString code READ code WRITE setCode NOTIFY changed)
    Q_PROPERTY(QString invitationCode READ invitationCode WRITE setInvitationCode NOTIFY changed)
    Q_PROPERTY(bool isPasswordVisible READ isPasswordVisible NOTIFY changed)
    Q_PROPERTY(bool isConfirmPasswordVisible READ isConfirmPasswordVisible NOTIFY changed)
    Q_PROPERTY(bool isInvitationCodeVisible READ isInvitationCodeVisible NOTIFY changed)
    Q_PROPERTY(bool isAgreed READ isAgreed NOTIFY changed)
    Q_PROPERTY(bool isSendingCode READ isSendingCode NOTIFY changed)
    Q_PROPERTY(int countdown READ countdown NOTIFY changed)
    Q_PROPERTY(bool canSendCode READ canSendCode NOTIFY changed)
    Q_PROPERTY(QString countdownText READ countdownText NOTIFY changed)
    Q_PROPERTY(QString avatarPath READ avatarPath NOTIFY changed)

public:
    static constexpr int resendSeconds = 300;
    static constexpr qint64 megabyte = 1024 * 1024;

    explicit RegisterController(QObject *parent = nullptr);

    void onReady() override;
    void onClose() override;

    // The invitation values of the route that made the controller ("inviteCode",
    // "inviteMakeUpDate", "inviteMakeUpChallengeId").
    void applyArguments(const QVariant &arguments);

    QString nickname() const { return m_nickname; }
    void setNickname(const QString &v) { set(m_nickname, v); }
    QString email() const { return m_email; }
    void setEmail(const QString &v) { set(m_email, v); }
    QString password() const { return m_password; }
    void setPassword(const QString &v) { set(m_password, v); }
    QString confirmPassword() const { return m_confirmPassword; }
    void setConfirmPassword(const QString &v) { set(m_confirmPassword, v); }
    QString code() const { return m_code; }
    void setCode(const QString &v) { set(m_code, v); }
    QString invitationCode() const { return m_invitationCode; }
    void setInvitationCode(const QString &v) { set(m_invitationCode, v); }
    QString inviteMakeUpDate() const { return m_inviteMakeUpDate; }
    QString inviteMakeUpChallengeId() const { return m_inviteMakeUpChallengeId; }
    bool isPasswordVisible() const { return m_isPasswordVisible; }
    bool isConfirmPasswordVisible() const { return m_isConfirmPasswordVisible; }
    bool isInvitationCodeVisible() const { return m_isInvitationCodeVisible; }
    bool isAgreed() const { return m_isAgreed; }
    bool isSendingCode() const { return m_isSendingCode; }
    int countdown() const { return m_countdown.countdown(); }
    bool canSendCode() const { return countdown() == 0 && !m_isSendingCode; }
    QString countdownText() const { return m_countdown.text(); }
    QString avatarPath() const { return m_avatarPath; }

    Q_INVOKABLE void startSendCode();
    QCoro::Task<void> sendCode();
    Q_INVOKABLE void startRegister();
    QCoro::Task<void> registerAccount();

    // The page opens its image picker on this request and hands the picked file back.
    Q_INVOKABLE void pickAvatarFromGallery() { emit avatarPickRequested(); }
    Q_INVOKABLE void avatarPicked(const QUrl &file);
    Q_INVOKABLE void clearAvatar();
    Q_INVOKABLE void togglePasswordVisibility() { flip(m_isPasswordVisible); }
    Q_INVOKABLE void toggleConfirmPasswordVisibility() { flip(m_isConfirmPasswordVisible); }
    Q_INVOKABLE void toggleInvitationCodeVisibility() { flip(m_isInvitationCodeVisible); }
    Q_INVOKABLE void toggleAgreement() { flip(m_isAgreed); }
    Q_INVOKABLE void openUserAgreement();
    Q_INVOKABLE void openPrivacyPolicy();

    bool _validateInputs();

    // Sends `fileToSend` (the picked image or its compressed copy) to the backend's file store
    // and answers the stored image's address (empty when the upload gave none). The file store
    // unless a test puts another in.
    using Uploader = std::function<QCoro::Task<QString>(QString fileToSend, QString pickedPath)>;
    static Uploader &uploader();

    LoginApi loginApi;

signals:
    void changed();
    void avatarPickRequested();

private:
    void set(QString &field, const QString &value);
    void flip(bool &flag);
    void setBusy(bool &flag, bool value);
    void setLoading(bool loading);

    QString m_nickname, m_email, m_password, m_confirmPassword, m_code, m_invitationCode;
    QString m_inviteMakeUpDate, m_inviteMakeUpChallengeId;
    bool m_isPasswordVisible = false;
    bool m_isConfirmPasswordVisible = false;
    bool m_isInvitationCodeVisible = false;
    bool m_isAgreed = false;
    bool m_isSendingCode = false;
    VerificationCountdown m_countdown;
    QString m_avatarPath;
};
