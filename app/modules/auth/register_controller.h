#pragma once

#include "modules/auth/services/login_api.h"
#include "modules/auth/services/verification_countdown.h"

#include "base/controller/assign_if_changed.h"
#include "base/controller/base_controller.h"

#include "container.h"
#include "router.h"

#include <QObject>
#include <QPointer>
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
    Q_PROPERTY(QString nickname READ nickname WRITE setNickname NOTIFY nicknameChanged)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY emailChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY passwordChanged)
    Q_PROPERTY(QString confirmPassword READ confirmPassword WRITE setConfirmPassword NOTIFY confirmPasswordChanged)
    Q_PROPERTY(QString code READ code WRITE setCode NOTIFY codeChanged)
    Q_PROPERTY(QString invitationCode READ invitationCode WRITE setInvitationCode NOTIFY invitationCodeChanged)
    Q_PROPERTY(bool isPasswordVisible READ isPasswordVisible NOTIFY isPasswordVisibleChanged)
    Q_PROPERTY(bool isConfirmPasswordVisible READ isConfirmPasswordVisible NOTIFY isConfirmPasswordVisibleChanged)
    Q_PROPERTY(bool isInvitationCodeVisible READ isInvitationCodeVisible NOTIFY isInvitationCodeVisibleChanged)
    Q_PROPERTY(bool isAgreed READ isAgreed NOTIFY isAgreedChanged)
    Q_PROPERTY(bool isSendingCode READ isSendingCode NOTIFY isSendingCodeChanged)
    // The button's text follows the count.
    Q_PROPERTY(int countdown READ countdown NOTIFY countdownChanged)
    Q_PROPERTY(QString countdownText READ countdownText NOTIFY countdownChanged)
    // It follows both the count and the sending.
    Q_PROPERTY(bool canSendCode READ canSendCode NOTIFY canSendCodeChanged)
    Q_PROPERTY(QString avatarPath READ avatarPath NOTIFY avatarPathChanged)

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
    void setNickname(const QString &v) { assignIfChanged(this, m_nickname, v, &RegisterController::nicknameChanged); }
    QString email() const { return m_email; }
    void setEmail(const QString &v) { assignIfChanged(this, m_email, v, &RegisterController::emailChanged); }
    QString password() const { return m_password; }
    void setPassword(const QString &v) { assignIfChanged(this, m_password, v, &RegisterController::passwordChanged); }
    QString confirmPassword() const { return m_confirmPassword; }
    void setConfirmPassword(const QString &v)
    {
        assignIfChanged(this, m_confirmPassword, v, &RegisterController::confirmPasswordChanged);
    }
    QString code() const { return m_code; }
    void setCode(const QString &v) { assignIfChanged(this, m_code, v, &RegisterController::codeChanged); }
    QString invitationCode() const { return m_invitationCode; }
    void setInvitationCode(const QString &v)
    {
        assignIfChanged(this, m_invitationCode, v, &RegisterController::invitationCodeChanged);
    }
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
    Q_INVOKABLE void togglePasswordVisibility() { flip(m_isPasswordVisible, &RegisterController::isPasswordVisibleChanged); }
    Q_INVOKABLE void toggleConfirmPasswordVisibility()
    {
        flip(m_isConfirmPasswordVisible, &RegisterController::isConfirmPasswordVisibleChanged);
    }
    Q_INVOKABLE void toggleInvitationCodeVisibility()
    {
        flip(m_isInvitationCodeVisible, &RegisterController::isInvitationCodeVisibleChanged);
    }
    Q_INVOKABLE void toggleAgreement() { flip(m_isAgreed, &RegisterController::isAgreedChanged); }
    Q_INVOKABLE void openUserAgreement();
    Q_INVOKABLE void openPrivacyPolicy();

    bool _validateInputs();
    // The picked avatar (its compressed copy when that is smaller and under 3 MB) sent to the file
    // store: its address; throws when it is too large or no address came back.
    static QCoro::Task<QString> _uploadAvatarForRegister(QString pickedPath);

    // Sends `fileToSend` (the picked image or its compressed copy) to the backend's file store
    // and answers the stored image's address (empty when the upload gave none). The file store
    // unless a test puts another in.
    using Uploader = std::function<QCoro::Task<QString>(QString fileToSend, QString pickedPath)>;
    static Uploader &uploader();

    LoginApi loginApi;

signals:
    void nicknameChanged();
    void emailChanged();
    void passwordChanged();
    void confirmPasswordChanged();
    void codeChanged();
    void invitationCodeChanged();
    void isPasswordVisibleChanged();
    void isConfirmPasswordVisibleChanged();
    void isInvitationCodeVisibleChanged();
    void isAgreedChanged();
    void isSendingCodeChanged();
    void countdownChanged();
    void canSendCodeChanged();
    void avatarPathChanged();
    void avatarPickRequested();

private:
    // 300 s before another code may be asked for, replacing a running count.
    void _startCountdown();
    // The count cancelled and back at 0.
    void _stopCountdown();
    void flip(bool &flag, void (RegisterController::*changed)());
    void setSendingCode(bool sending);
    void setAvatarPath(const QString &path);

    QString m_nickname, m_email, m_password, m_confirmPassword, m_code, m_invitationCode;
    QString m_inviteMakeUpDate, m_inviteMakeUpChallengeId;
    bool m_isPasswordVisible = false;
    bool m_isConfirmPasswordVisible = false;
    bool m_isInvitationCodeVisible = false;
    bool m_isAgreed = false;
    bool m_isSendingCode = false;
    VerificationCountdown m_countdown;
    QString m_avatarPath;
    // The registration route whose arguments were taken last.
    QPointer<zf::RouteContext> m_argumentsOf;
};
