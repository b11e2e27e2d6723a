/*
 * Changes the signed-in user's email address in two steps: a code is sent to the new address, then
 * the form is submitted with that code. Both steps check the input first and warn about one
 * problem at a time. The requests themselves are free coroutines that show their own toasts and
 * report only success, so they can outlast the page, while the controller keeps the busy flags,
 * the countdown and the navigation. Page updates go out through two signals, one for the form's
 * texts and one for the remaining state.
 */
#include "change_email_controller.h"

#include "base/controller/assign_if_changed.h"

#include "global/services/user_manager.h"
#include "utils/email_pattern.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"

#include "container.h"
#include "error_text.h"
#include "router.h"


namespace {

void log(const QString &message) { LogUtils::printLog(ChangeEmailController::tag, message); }

QString messageOr(const std::optional<QString> &message, const QString &fallback)
{
    // A missing message and an empty one are treated alike, so a toast never appears without text.
    return message && !message->isEmpty() ? *message : fallback;
}

// The requests run to their end with their toasts even once the page is left; the stored record
// takes a changed address whatever became of the page.

// The code sent to the new address: whether it went out.
QCoro::Task<bool> sendCodeTo(LoginApi api, QString email)
{
    // The api object and the address are by-value parameters: this coroutine owns its copies and
    // needs nothing from the controller after the page is left.
    bool sent = false;
    std::exception_ptr failure;
    try {
        const LoginApi::HintReply reply = co_await api.sendCode(email);
        // No usable reply gets a general text; a reply with another code than 2000 shows the
        // backend's message when there is one.
        if (!reply.isOk() || !reply.data) {
            ToastUtils::showError(QStringLiteral("发送失败，请稍后重试"));
        } else if (reply.data->hasCode(2000)) {
            ToastUtils::showSuccess(QStringLiteral("验证码已发送到新邮箱"));
            sent = true;
        } else {
            ToastUtils::showError(messageOr(reply.data->message, QStringLiteral("发送失败，请稍后重试")));
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // An exception is told apart from a refusal: it is logged and the toast points to the network.
    // The result stays false either way.
    if (failure) {
        log(QStringLiteral("发送验证码失败: ") + zf::errorText(failure));
        ToastUtils::showError(QStringLiteral("发送失败，请检查网络后重试"));
    }
    co_return sent;
}

// The change of address, stored in the user record once the backend took it: whether it did.
QCoro::Task<bool> changeEmailTo(MineApi api, int code, QString email, std::optional<QString> newPassword,
                                std::optional<QString> password)
{
    bool changed = false;
    std::exception_ptr failure;
    try {
        const auto reply = co_await api.changeEmail(code, email, newPassword, password);
        if (!reply.isOk() || !reply.data) {
            ToastUtils::showError(QStringLiteral("修改失败，请稍后重试"));
        } else {
            const auto &envelope = *reply.data;
            if (envelope.hasCode(2000)) {
                ToastUtils::showSuccess(QStringLiteral("邮箱修改成功"));
                // Read only after the backend has answered, so other fields that changed during
                // the request are kept. A copy is edited and then stored, with the address as its
                // only difference.
                UserInfoBean user = UserManager::_instance().userInfo.value();
                user.email = email;
                co_await UserManager::_instance().saveLoginUserInfo(user);
                changed = true;
            } else if (envelope.hasCode(2006)) {
                ToastUtils::showError(messageOr(envelope.message, QStringLiteral("参数错误")));
            } else if (envelope.hasCode(6003)) {
                ToastUtils::showError(messageOr(envelope.message, QStringLiteral("验证码无效")));
            } else if (envelope.hasCode(6004)) {
                ToastUtils::showError(messageOr(envelope.message, QStringLiteral("验证码已过期")));
            } else if (envelope.hasCode(2003) || envelope.hasCode(2004)) {
                ToastUtils::showError(messageOr(envelope.message, QStringLiteral("密码错误或未授权")));
            } else {
                ToastUtils::showError(messageOr(envelope.message, QStringLiteral("修改失败，请稍后重试")));
            }
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        log(QStringLiteral("修改邮箱失败: ") + zf::errorText(failure));
        ToastUtils::showError(QStringLiteral("修改失败，请检查网络后重试"));
    }
    co_return changed;
}

} // namespace

ChangeEmailController::ChangeEmailController(MineApi api, LoginApi loginApi) : m_api(api), m_loginApi(loginApi)
{
    // The countdown's ticks are passed on as stateChanged, so the page has one signal to follow
    // for the remaining seconds as well.
    connect(&m_countdown, &VerificationCountdown::changed, this, &ChangeEmailController::stateChanged);
}

void ChangeEmailController::onInit()
{
    BaseController::onInit();
    _loadCurrentEmail();
}

void ChangeEmailController::onClose()
{
    // Set before anything else is torn down: a coroutine that resumes later checks it before
    // starting the countdown or going back.
    _isDisposed = true;
    m_countdown.stop();
    BaseController::onClose();
}

void ChangeEmailController::_loadCurrentEmail()
{
    const UserInfoBean user = UserManager::_instance().userInfo.value();
    m_currentEmail = user.email.value_or(QString());
    // One non-empty outside identity is enough. It decides whether submitChangeEmail insists on
    // the current password.
    m_isThirdPartyLogin = (user.wxOpenid && !user.wxOpenid->isEmpty()) || (user.appleUid && !user.appleUid->isEmpty());
    log(QStringLiteral("当前邮箱: ") + m_currentEmail + QStringLiteral(", 是否第三方登录: ") +
        (m_isThirdPartyLogin ? QStringLiteral("true") : QStringLiteral("false")));
    emit stateChanged();
}

void ChangeEmailController::setFlag(bool &flag, bool value)
{
    assignIfChanged(this, flag, value, &ChangeEmailController::stateChanged);
}

void ChangeEmailController::setNewEmail(const QString &text)
{
    assignIfChanged(this, m_newEmail, text, &ChangeEmailController::formChanged);
}

// Keeps the first six ASCII digits and drops everything else: "12a34 5678" becomes "123456".
QString ChangeEmailController::digitsOnly(const QString &text)
{
    QString digits;
    for (const QChar c : text)
        if (c >= u'0' && c <= u'9' && digits.size() < 6)
            digits += c;
    return digits;
}

void ChangeEmailController::setCode(const QString &text)
{
    const QString digits = digitsOnly(text);
    // Skipped only if the field already shows the stored digits. With "12" stored and "12a" typed
    // the digits are unchanged, yet the signal must go out so that the field drops the letter.
    if (digits == m_code && digits == text)
        return;
    m_code = digits;
    emit formChanged();
}

void ChangeEmailController::setPassword(const QString &text)
{
    assignIfChanged(this, m_password, text, &ChangeEmailController::formChanged);
}

void ChangeEmailController::setNewPassword(const QString &text)
{
    assignIfChanged(this, m_newPassword, text, &ChangeEmailController::formChanged);
}

void ChangeEmailController::togglePasswordVisibility()
{
    m_isPasswordVisible = !m_isPasswordVisible;
    emit stateChanged();
}

void ChangeEmailController::toggleNewPasswordVisibility()
{
    m_isNewPasswordVisible = !m_isNewPasswordVisible;
    emit stateChanged();
}

bool ChangeEmailController::_isValidEmail(const QString &email) { return EmailPattern::isValid(email); }

QString ChangeEmailController::sendText(int countdown)
{
    // At 59 the button reads "59s"; at 0 it offers sending again.
    return countdown < 1 ? QStringLiteral("获取验证码") : QString::number(countdown) + u's';
}

void ChangeEmailController::_startCountdown() { m_countdown.start(countdownSeconds); }

QCoro::Task<void> ChangeEmailController::sendVerificationCode()
{
    if (!canSend())
        co_return;
    // The trimmed address is the one that is checked and sent, so blanks around it cause no
    // refusal.
    const QString email = m_newEmail.trimmed();
    if (email.isEmpty()) {
        ToastUtils::showWarning(QStringLiteral("请输入新邮箱地址"));
        co_return;
    }
    if (!_isValidEmail(email)) {
        ToastUtils::showWarning(QStringLiteral("请输入有效的邮箱地址"));
        co_return;
    }
    // Compared without regard to case: an address that differs only in capitals counts as the
    // current one.
    if (email.compare(m_currentEmail, Qt::CaseInsensitive) == 0) {
        ToastUtils::showWarning(QStringLiteral("新邮箱不能与当前邮箱相同"));
        co_return;
    }
    // Raised after the checks, so their early returns cannot leave it set.
    setFlag(m_isSending, true);
    const std::optional<bool> sent = co_await whileAlive(sendCodeTo(m_loginApi, email));
    // Empty once the controller is gone, when the flag below may no longer be touched.
    if (!sent)
        co_return;
    // A failed sending starts no countdown. After a success it begins before the sending flag
    // falls, which leaves no gap between the two.
    if (*sent && !_isDisposed)
        _startCountdown();
    setFlag(m_isSending, false);
}

void ChangeEmailController::startSendCode() { launch(sendVerificationCode(), QStringLiteral("发送验证码失败: "), false); }

QCoro::Task<void> ChangeEmailController::submitChangeEmail()
{
    // A second tap during a running request is dropped, so the same code is not submitted twice.
    if (m_isSubmitting)
        co_return;
    const QString email = m_newEmail.trimmed();
    const QString codeText = m_code.trimmed();
    const QString password = m_password.trimmed();
    const QString newPassword = m_newPassword.trimmed();
    bool isNumber = false;
    const int code = codeText.toInt(&isNumber);
    // The first rule that fails supplies the warning, and an empty text means all have passed. The
    // order matters for the code: an empty one is no number either, and would get the format
    // warning if that test came first.
    const QString warning = [&]() -> QString {
        if (email.isEmpty())
            return QStringLiteral("请输入新邮箱地址");
        if (!_isValidEmail(email))
            return QStringLiteral("请输入有效的邮箱地址");
        if (codeText.isEmpty())
            return QStringLiteral("请输入验证码");
        if (!isNumber)
            return QStringLiteral("验证码格式不正确");
        // Users with an outside identity may leave the password empty; one they do enter is still
        // sent.
        if (!m_isThirdPartyLogin && password.isEmpty())
            return QStringLiteral("请输入当前密码以验证身份");
        // The new password is optional. Once given, its trimmed length counts: 5 and 21 are
        // refused, 6 and 20 pass.
        if (!newPassword.isEmpty() && (newPassword.size() < 6 || newPassword.size() > 20))
            return QStringLiteral("新密码长度必须为6-20位");
        return {};
    }();
    if (!warning.isEmpty()) {
        ToastUtils::showWarning(warning);
        co_return;
    }
    // Set only when the request is about to go out; both outcomes reset it below while the
    // controller lives.
    setFlag(m_isSubmitting, true);
    const std::optional<bool> changed =
        co_await whileAlive(changeEmailTo(m_api, code, email, newPassword.isEmpty() ? std::nullopt : std::optional<QString>(newPassword),
                                          password.isEmpty() ? std::nullopt : std::optional<QString>(password)));
    if (!changed)
        co_return;
    // Reset before going back, since leaving the route can end this controller. The page that
    // opened this one receives true; after a refusal the form stays open with its input.
    setFlag(m_isSubmitting, false);
    if (*changed && !_isDisposed)
        zf::Router::instance().back(true);
}

void ChangeEmailController::startSubmit() { launch(submitChangeEmail(), QStringLiteral("修改邮箱失败: "), false); }

std::shared_ptr<zf::Binding> changeEmailBinding()
{
    // Registers the controller unless it is already there; it is built at the first lookup.
    return zf::makeBinding([] {
        auto &container = zf::Container::instance();
        if (!container.isRegistered<ChangeEmailController>())
            container.lazyPut<ChangeEmailController>([] { return std::make_unique<ChangeEmailController>(); });
    });
}
