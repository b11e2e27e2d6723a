#include "login_controller.h"

#include "base/controller/assign_if_changed.h"

#include "base/controller/controller_of.h"
#include "modules/auth/services/auth_session.h"
#include "modules/web_page/agreement_links.h"
#include "utils/email_pattern.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"

#include "auth_pages.h"
#include "error_text.h"
#include "router.h"


namespace {
const QString kTag = QStringLiteral("LoginController");
const QString kFailed = QStringLiteral("邮箱或密码错误，请重试");

// The attempt with its toasts. It runs to its end even once the page is gone: an accepted account
// is signed in whatever became of the page.
QCoro::Task<void> signInWith(LoginApi api, QString email, QString password)
{
    std::exception_ptr failure;
    try {
        const LoginApi::UserReply reply = co_await api.login(LoginType::email, email, password);
        if (const std::optional<UserInfoBean> user = AuthSession::acceptedUser(reply.data)) {
            co_await AuthSession::signIn(*user);
        } else if (reply.data && reply.data->hasCode(2000)) {
            // A success without a readable record or token signs nobody in.
            LogUtils::printLog(kTag, QStringLiteral("登录响应缺少用户信息或会话令牌"));
            ToastUtils::showError(kFailed);
        } else {
            const QString message = reply.data ? reply.data->message.value_or(QString()) : QString();
            ToastUtils::showError(message.isEmpty() ? kFailed : message);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        LogUtils::printLog(kTag, QStringLiteral("登录失败: ") + zf::errorText(failure));
        ToastUtils::showError(kFailed);
    }
}

} // namespace

LoginController::LoginController(QObject *parent) : BaseController(parent) {}

void LoginController::onInit()
{
    BaseController::onInit();
    _loadWeChatAvailability();
}

void LoginController::_loadWeChatAvailability()
{
    // No WeChat sign-in on this platform.
    m_isWeChatAvailable = false;
}

void LoginController::setEmail(const QString &email)
{
    assignIfChanged(this, m_email, email, &LoginController::emailChanged);
}

void LoginController::setPassword(const QString &password)
{
    assignIfChanged(this, m_password, password, &LoginController::passwordChanged);
}

bool LoginController::_isValidEmail(const QString &email) { return EmailPattern::isValid(email); }

bool LoginController::_validateInputs()
{
    const QString email = m_email.trimmed();
    if (email.isEmpty()) {
        ToastUtils::showWarning(QStringLiteral("请输入邮箱地址"));
        return false;
    }
    if (!_isValidEmail(email)) {
        ToastUtils::showWarning(QStringLiteral("请输入有效的邮箱地址"));
        return false;
    }
    if (m_password.isEmpty()) {
        ToastUtils::showWarning(QStringLiteral("请输入密码"));
        return false;
    }
    if (m_password.size() < 6) {
        ToastUtils::showWarning(QStringLiteral("密码至少需要6位字符"));
        return false;
    }
    if (!m_isAgreed) {
        ToastUtils::showInfo(QStringLiteral("请先同意用户协议和隐私政策"));
        return false;
    }
    return true;
}

void LoginController::startLogin()
{
    auto attempt = login();
    Q_UNUSED(attempt)
}

QCoro::Task<void> LoginController::login()
{
    // The button stays tappable while the spinner shows, but a tap then sends nothing: a second
    // sign-in showed its toast again and its end cleared the spinner while the first still ran.
    if (isLoading())
        co_return;
    if (!_validateInputs())
        co_return;
    setLoading(true);
    if (co_await whileAlive(signInWith(loginApi, m_email.trimmed(), m_password)))
        setLoading(false);
}

void LoginController::toggleAgreement()
{
    m_isAgreed = !m_isAgreed;
    emit isAgreedChanged();
}

void LoginController::togglePasswordVisibility()
{
    m_isPasswordVisible = !m_isPasswordVisible;
    emit isPasswordVisibleChanged();
}

void LoginController::openUserAgreement() { AgreementLinks::openUserAgreement(true); }

void LoginController::openPrivacyPolicy() { AgreementLinks::openPrivacyPolicy(true); }

void LoginController::openEmailLogin()
{
    zf::PageRequest request;
    request.page = AuthPages::EmailLoginPage;
    // The page works with the registered sign-in controller; where none is, the page registers
    // one of its own, which goes with it.
    request.bindings = {zf::makeBinding([] {
        auto &container = zf::Container::instance();
        if (!container.isRegistered<LoginController>())
            container.put<LoginController>(std::make_unique<LoginController>());
    })};
    request.controller = controllerOf<LoginController>();
    zf::Router::instance().toPage(std::move(request));
}
