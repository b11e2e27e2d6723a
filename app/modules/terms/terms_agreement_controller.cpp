/*
 * Runs the consent page. onInit starts a one-second timer that unlocks agreeing; agreeAndContinue
 * then checks the countdown and the tick, stores the consent, asks for the notification permission
 * and replaces the open pages with home. The write comes before the permission, so a refused or
 * failed permission request costs neither the consent nor the way home. Browse mode reaches home
 * through its own dialog and skips both steps.
 */
#include "terms_agreement_controller.h"

#include "config/app_routes.h"
#include "global/services/app_badge_service.h"
#include "base/controller/while_alive.h"
#include "base/sp_service.h"
#include "modules/web_page/agreement_links.h"
#include "widgets/dialog_utils.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"

#include "clock.h"
#include "container.h"
#include "error_text.h"
#include "notifications.h"
#include "router.h"


namespace {

const QString kTag = QStringLiteral("TermsAgreementController");

void log(const QString &message) { LogUtils::printLog(kTag, message); }

} // namespace

TermsAgreementController::TermsAgreementController(QObject *parent) : QObject(parent) {}

// The timer's callback uses the members, so it must not outlive them.
TermsAgreementController::~TermsAgreementController() { m_countdownTimer.cancel(); }

void TermsAgreementController::onInit()
{
    zf::Lifecycle::onInit();
    _startCountdown();
}

// Can be called again: the old timer is cancelled before the new one starts, so two never count at
// once.
void TermsAgreementController::_startCountdown()
{
    m_canAgree = false;
    m_countdown = readingSeconds;
    m_countdownTimer.cancel();
    emit countdownChanged();
    m_countdownTimer = zf::Clock::instance().periodic(std::chrono::seconds(1), this, [this] {
        // The first two ticks take the countdown from 3 to 2 and then to 1. The third finds 1,
        // takes the else branch, stops the timer and sets 0 together with canAgree.
        if (m_countdown > 1) {
            --m_countdown;
        } else {
            m_countdownTimer.cancel();
            m_canAgree = true;
            m_countdown = 0;
        }
        // canAgree and the button text share this signal, so both values are set before it goes
        // out.
        emit countdownChanged();
    });
}

QString TermsAgreementController::agreeButtonText() const
{
    return m_canAgree ? QStringLiteral("同意并使用")
                      : QStringLiteral("同意并使用(") + QString::number(m_countdown) + QStringLiteral("s)");
}

void TermsAgreementController::toggleAgreement()
{
    m_isAgreed = !m_isAgreed;
    emit isAgreedChanged();
}

void TermsAgreementController::openUserAgreement() { AgreementLinks::openUserAgreement(true); }

void TermsAgreementController::openPrivacyPolicy() { AgreementLinks::openPrivacyPolicy(true); }

// The task starts running at once and goes on after its handle is dropped; its outcome shows only
// through toasts and the page change.
void TermsAgreementController::agree()
{
    auto running = agreeAndContinue();
    Q_UNUSED(running)
}

QCoro::Task<void> TermsAgreementController::agreeAndContinue()
{
    // The countdown is tested before the tick, so a tap during the pause names the seconds left
    // even when the box is unticked.
    if (!m_canAgree) {
        ToastUtils::showInfo(QStringLiteral("请先阅读页面内容，") + QString::number(m_countdown) + QStringLiteral("s 后可点击"));
        co_return;
    }
    if (!m_isAgreed) {
        ToastUtils::showInfo(QStringLiteral("请先阅读并同意用户协议和隐私政策"));
        co_return;
    }
    // One agreement at a time: a tap again while the first is on its way would ask for the
    // notification permission a second time. The page goes when it ends.
    if (m_agreeing)
        co_return;
    m_agreeing = true;
    // A failed write leaves the page as it is, so the user can agree again.
    const std::optional<bool> stored = co_await whileAlive(this, zf::Container::instance().find<SpService>()->setBool(agreedKey, true));
    if (!stored)
        co_return; // the page is gone
    if (!*stored) {
        m_agreeing = false;
        log(QStringLiteral("保存同意状态失败"));
        ToastUtils::showError(QStringLiteral("保存失败，请重试"));
        co_return;
    }
    // The waits from here on are not wrapped in whileAlive, so nothing after them may use a
    // member. m_agreeing stays true, which keeps further taps ignored until the page goes.
    co_await _requestNecessaryPermissions();
    zf::Router::instance().offAll(Routes::home);
}

// Exceptions end here as a log line, so agreeAndContinue goes on to home.
QCoro::Task<void> TermsAgreementController::_requestNecessaryPermissions()
{
    std::exception_ptr failure;
    try {
        log(QStringLiteral("开始申请必要权限..."));
        co_await _requestNotificationPermission();
        log(QStringLiteral("应用使用沙盒存储空间，无需存储权限"));
        log(QStringLiteral("权限申请完成"));
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        log(QStringLiteral("申请权限时出错: ") + zf::errorText(failure));
}

QCoro::Task<void> TermsAgreementController::_requestNotificationPermission()
{
    std::exception_ptr failure;
    try {
        zf::NotificationPermission &permission = zf::NotificationPermission::instance();
        const zf::PermissionStatus status = co_await permission.status();
        // Only denied leads to a request; permanentlyDenied and restricted pass without a prompt
        // or a log line.
        if (status == zf::PermissionStatus::denied) {
            ToastUtils::showInfo(QStringLiteral("为了向您发送学习提醒和通知，需要申请通知权限"));
            // Leaves the explaining toast 800 ms before the request follows.
            const auto pause = zf::delay(permissionPause);
            co_await pause;
            // The answer changes nothing here: reminders and the badge check it themselves. The
            // badge service asks once per run, so going through it spares a second prompt.
            if (zf::Container::instance().isRegistered<AppBadgeService>()) {
                co_await AppBadgeService::to()->ensureNotificationPermission();
                log(QStringLiteral("通知权限申请完成"));
            } else {
                co_await permission.request();
            }
        } else if (status == zf::PermissionStatus::granted) {
            log(QStringLiteral("通知权限已授予"));
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        log(QStringLiteral("申请通知权限失败: ") + zf::errorText(failure));
}

void TermsAgreementController::enterBrowseMode()
{
    auto running = browseModeDialog();
    Q_UNUSED(running)
}

QCoro::Task<void> TermsAgreementController::browseModeDialog()
{
    const std::optional<bool> answer = co_await DialogUtils::showConfirmDialog(
        QStringLiteral("确定"),
        QStringLiteral("在浏览模式下，您可以查看应用内容，但无法使用学习功能和账号相关功能。\n\n"
                       "如需完整体验，请同意用户协议和隐私政策。"),
        {}, QStringLiteral("浏览模式"));
    // An empty answer counts as no, so only an explicit confirmation leaves the page.
    if (answer.value_or(false))
        zf::Router::instance().offAll(Routes::home);
}

std::shared_ptr<zf::Binding> termsAgreementBinding()
{
    return zf::makeBinding([] {
        zf::Container::instance().lazyPut<TermsAgreementController>(
            [] { return std::make_unique<TermsAgreementController>(); });
    });
}
