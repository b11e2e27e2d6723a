/*
 * Runs the password reset in two steps: a code is mailed, then a new password is sent with that
 * code. The controller's methods check the input and the busy flag, then pass copies of the values
 * to free coroutines that make the request and show its toasts. Those coroutines never touch the
 * controller, so they can outlive it. Both steps share one busy flag, so neither starts while the
 * other runs.
 */
#include "forgot_password_controller.h"

#include "base/controller/assign_if_changed.h"

#include "utils/email_pattern.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"

#include "clock.h"
#include "error_text.h"
#include "router.h"

#include <QPointer>

namespace {

const QString kTag = QStringLiteral("ForgotPasswordController");
const QString kNetworkFailure = QStringLiteral("网络或者服务器连接失败，请检查网络设置或稍后重试，请检查网络后重试");

// An absent envelope and an absent message both come out as an empty text, which orElse then
// replaces with its fallback.
QString messageOf(const std::optional<ApiResponse<Json>> &reply)
{
    return reply ? reply->message.value_or(QString()) : QString();
}

QString orElse(const QString &message, const QString &fallback) { return message.isEmpty() ? fallback : message; }

// The requests run to their end with their toasts even once the page is gone.

// The code mailed to `email`: whether it went out.
QCoro::Task<bool> sendResetCode(LoginApi api, QString email)
{
    bool sent = false;
    std::exception_ptr failure;
    try {
        const LoginApi::HintReply reply = co_await api.sendCode(email);
        const auto &envelope = reply.data;
        // Code 2000 alone counts as sent. After 2007 the result stays false, so the caller starts
        // no countdown of its own.
        if (envelope && envelope->hasCode(2000)) {
            sent = true;
            ToastUtils::showSuccess(QStringLiteral("验证码已发送到您的邮箱，请查收"));
        } else if (envelope && envelope->hasCode(2006)) {
            ToastUtils::showError(QStringLiteral("邮箱格式错误"));
        } else if (envelope && envelope->hasCode(2007)) {
            ToastUtils::showError(orElse(messageOf(envelope), QStringLiteral("验证码已发送，请稍后再试")));
        } else if (envelope && envelope->hasCode(5000)) {
            ToastUtils::showError(QStringLiteral("服务器内部错误"));
        } else {
            ToastUtils::showError(orElse(messageOf(envelope), QStringLiteral("发送失败，请稍后重试")));
        }
    } catch (...) {
        // Any exception ends here: the caller gets false instead of a throw and can clear its busy
        // flag.
        failure = std::current_exception();
    }
    if (failure) {
        LogUtils::printLog(kTag, QStringLiteral("发送验证码失败: ") + zf::errorText(failure));
        ToastUtils::showError(kNetworkFailure);
    }
    co_return sent;
}

// The new password with the mailed code; once taken, the page goes back, unless the learner left
// it meanwhile: then the page shown now stays.
QCoro::Task<void> resetPassword(LoginApi api, QString code, QString email, QString newPassword)
{
    // Taken before the first co_await, so it is the page the learner submitted from. The QPointer
    // turns null if that page is destroyed during the request.
    const QPointer<zf::RouteContext> page = zf::Router::instance().current();
    std::exception_ptr failure;
    try {
        const LoginApi::HintReply reply = co_await api.modifyPassword(code, email, newPassword);
        const auto &envelope = reply.data;
        // Both the success flag and code 2000 are needed, and a missing flag counts as false. A
        // reply with 2000 but no flag falls through to the last branch and shows an error.
        if (envelope && envelope->success.value_or(false) && envelope->hasCode(2000)) {
            ToastUtils::showSuccess(QStringLiteral("验证码验证成功，密码已修改"));
            // The null test comes first because a destroyed page and an absent current route would
            // otherwise compare as equal and trigger back().
            if (page && zf::Router::instance().current() == page)
                zf::Router::instance().back();
        } else if (envelope && envelope->hasCode(6003)) {
            ToastUtils::showError(QStringLiteral("验证码无效，请检查后重试"));
        } else if (envelope && envelope->hasCode(6004)) {
            ToastUtils::showError(QStringLiteral("验证码已过期，请重新获取"));
        } else if (envelope && envelope->hasCode(2006)) {
            ToastUtils::showError(orElse(messageOf(envelope), QStringLiteral("参数错误，请检查后重试")));
        } else if (envelope && envelope->hasCode(5000)) {
            ToastUtils::showError(QStringLiteral("服务器内部错误"));
        } else {
            ToastUtils::showError(orElse(messageOf(envelope), reply.statusMessage));
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        LogUtils::printLog(kTag, QStringLiteral("重置密码失败: ") + zf::errorText(failure));
        ToastUtils::showError(kNetworkFailure);
    }
}

} // namespace

ForgotPasswordController::ForgotPasswordController(QObject *parent) : BaseController(parent)
{
    // Relays the count's signal, which notifies the three countdown properties at once.
    connect(&m_countdown, &VerificationCountdown::changed, this, &ForgotPasswordController::countdownChanged);
}

void ForgotPasswordController::onClose()
{
    _stopCountdown();
    // The fields are cleared directly, without their change signals.
    m_email.clear();
    m_code.clear();
    m_newPassword.clear();
    BaseController::onClose();
}

void ForgotPasswordController::setEmail(const QString &value)
{
    assignIfChanged(this, m_email, value, &ForgotPasswordController::emailChanged);
}

void ForgotPasswordController::setCode(const QString &value)
{
    assignIfChanged(this, m_code, value, &ForgotPasswordController::codeChanged);
}

void ForgotPasswordController::setNewPassword(const QString &value)
{
    assignIfChanged(this, m_newPassword, value, &ForgotPasswordController::newPasswordChanged);
}

bool ForgotPasswordController::_validateEmail()
{
    // Checks a trimmed copy and leaves the field as typed; the senders trim again for the request.
    const QString email = m_email.trimmed();
    if (email.isEmpty()) {
        ToastUtils::showWarning(QStringLiteral("请输入邮箱地址"));
        return false;
    }
    if (!EmailPattern::isValid(email)) {
        ToastUtils::showWarning(QStringLiteral("请输入有效的邮箱地址"));
        return false;
    }
    return true;
}

void ForgotPasswordController::startSendCode()
{
    // Dropping the task does not cancel it: the coroutine runs on by itself.
    auto running = sendCode();
    Q_UNUSED(running)
}

QCoro::Task<void> ForgotPasswordController::sendCode()
{
    // The busy test comes first, so a tap during a request shows no toast.
    if (isLoading() || !_validateEmail())
        co_return;
    if (countdown() > 0) {
        ToastUtils::showWarning(QStringLiteral("请等待倒计时结束后再发送验证码"));
        co_return;
    }
    setLoading(true);
    const std::optional<bool> sent = co_await whileAlive(sendResetCode(loginApi, m_email.trimmed()));
    // An empty result means the controller is gone, so no member may be touched from here on. A
    // false result means the sending failed while the controller lives, and the busy flag must
    // still be cleared.
    if (!sent)
        co_return;
    if (*sent) {
        assignIfChanged(this, m_isCodeSent, true, &ForgotPasswordController::isCodeSentChanged);
        _startCountdown();
    }
    setLoading(false);
}

void ForgotPasswordController::startSubmit()
{
    auto running = submitModifyPassword();
    Q_UNUSED(running)
}

QCoro::Task<void> ForgotPasswordController::submitModifyPassword()
{
    if (isLoading())
        co_return;
    const QDateTime now = zf::Clock::instance().now();
    // With the last accepted submit at 0 ms, one at 2000 ms is refused and one at 3000 ms passes.
    // Before the first accepted submit there is no time to compare with.
    if (_lastSubmitTime && _lastSubmitTime->msecsTo(now) < submitGuardMs) {
        ToastUtils::showWarning(QStringLiteral("操作过于频繁，请稍后再试"));
        co_return;
    }
    if (!_validateEmail())
        co_return;
    if (m_code.trimmed().isEmpty()) {
        ToastUtils::showWarning(QStringLiteral("请输入邮箱验证码"));
        co_return;
    }
    // The password is neither trimmed here nor when sent, so spaces at its ends count towards the
    // six.
    if (m_newPassword.size() < 6) {
        ToastUtils::showWarning(QStringLiteral("新密码至少6位"));
        co_return;
    }
    setLoading(true);
    // Set only after all checks have passed, so correcting a refused form costs no waiting time.
    _lastSubmitTime = now;
    // False once the controller is gone; the busy flag is then left alone.
    if (co_await whileAlive(resetPassword(loginApi, m_code.trimmed(), m_email.trimmed(), m_newPassword)))
        setLoading(false);
}
