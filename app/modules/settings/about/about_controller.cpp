/*
 * Backs the about page with its texts and links, a manual update check, and a tap counter that
 * leads to a password dialog. Texts and addresses are read from AboutSettings at each call, while
 * the version is copied at construction. onLogoTap counts taps and opens the dialog,
 * verifyPassword hands the entry to DeveloperAccessGate, and an accepted entry closes the dialog
 * and opens the developer page after a delay. The tap count lives in this controller, the failure
 * count and the pause in the gate.
 */
#include "about_controller.h"

#include "base/controller/assign_if_changed.h"
#include "base/controller/while_alive.h"

#include "base/api/api.h"
#include "config/app_routes.h"
#include "global/services/update_service.h"
#include "modules/settings/about/about_settings.h"
#include "modules/web_page/agreement_links.h"
#include "modules/web_page/web_view_page.h"
#include "utils/log_utils.h"
#include "utils/page_animation_utils.h"
#include "utils/toast_utils.h"

#include "clock.h"
#include "error_text.h"
#include "router.h"

#include <QPointer>

namespace {

const QString kTag = QStringLiteral("AboutController");

void log(const QString &message) { LogUtils::printLog(kTag, message); }

// Every link of the page opens the shared web page sliding in from the right.
void openWebPage(const QString &url, const QString &title)
{
    auto opened = PageAnimationUtils::navigateWithSlide(WebViewPage::request(url, title, true));
    Q_UNUSED(opened)
}

} // namespace

AboutController::AboutController(QObject *parent) : QObject(parent), m_appVersion(Api::settings().package.versionName) {}

QString AboutController::recordFilingNumber() const { return AboutSettings::settings().recordFilingNumber; }

QString AboutController::letterGreeting() const { return AboutSettings::settings().letterGreeting; }

QString AboutController::legalNotice() const { return AboutSettings::settings().legalNotice; }

void AboutController::openUserAgreement() { AgreementLinks::openUserAgreement(true); }

void AboutController::openPrivacyPolicy() { AgreementLinks::openPrivacyPolicy(true); }

void AboutController::openBeianInfo()
{
    openWebPage(AboutSettings::settings().recordFilingQueryUrl, QStringLiteral("备案信息"));
}

void AboutController::openOfficialWebsite()
{
    openWebPage(AboutSettings::settings().officialWebsiteUrl, QStringLiteral("官方网站"));
}

void AboutController::openQQGroup() { openWebPage(AboutSettings::settings().qqGroupUrl, QStringLiteral("QQ群")); }

void AboutController::openCustomerService()
{
    openWebPage(AboutSettings::settings().customerServiceUrl, QStringLiteral("联系客服"));
}

void AboutController::openBusinessCooperation()
{
    // Shares the customer service address; only the page title differs.
    openWebPage(AboutSettings::settings().customerServiceUrl, QStringLiteral("商业合作"));
}

void AboutController::startCheckUpdate()
{
    // A QCoro task starts at once and runs on after its Task object is destroyed, so the handle
    // can be dropped here. checkUpdate catches the errors of the update call itself.
    auto running = checkUpdate();
    Q_UNUSED(running)
}

QCoro::Task<void> AboutController::checkUpdate()
{
    // One check at a time: a tap again while the first asks would ask again and, after the
    // update dialog was dismissed, open it a second time.
    if (m_checkingUpdate)
        co_return;
    // Set before the co_await, so a second call made while the first is suspended sees it and
    // returns.
    m_checkingUpdate = true;
    log(QStringLiteral("用户手动触发检查更新"));
    ToastUtils::showInfo(QStringLiteral("正在检查更新..."));
    std::exception_ptr failure;
    try {
        // The service shows its own dialog when an update is due and stays silent otherwise.
        if (!co_await whileAlive(this, UpdateService::to()->checkAndHandleUpdate()))
            co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    // Reached after success and after a caught exception alike, so a failed check can be tried
    // again.
    m_checkingUpdate = false;
    if (failure) {
        LogUtils::printErrorStack(QStringLiteral("检查更新失败: ") + zf::errorText(failure), QString(),
                                  QStringLiteral("AboutController.checkUpdate"));
        ToastUtils::showError(QStringLiteral("检查更新失败，请稍后重试"));
    }
}

void AboutController::onLogoTap()
{
    const QDateTime now = zf::Clock::instance().now();
    // The window runs between neighbouring taps, not from the first one: a gap of 3000 ms still
    // counts, while one of 3001 ms drops the earlier taps and makes this tap number 1.
    if (_lastLogoTapTime && _lastLogoTapTime->msecsTo(now) > tapWindow.count()) {
        _logoTapCount = 0;
        log(QStringLiteral("Logo点击超时，重置计数"));
    }
    _lastLogoTapTime = now;
    ++_logoTapCount;
    log(QStringLiteral("Logo点击次数: %1/%2").arg(_logoTapCount).arg(tapsToUnlock));
    if (_logoTapCount >= tapsToUnlock) {
        // Starts over, so opening the dialog again takes another 15 taps.
        _logoTapCount = 0;
        _showPasswordDialog();
    }
}

void AboutController::_showPasswordDialog() { setDialogOpen(true); }

void AboutController::closePasswordDialog() { setDialogOpen(false); }

void AboutController::setDialogOpen(bool open)
{
    assignIfChanged(this, m_passwordDialogOpen, open, &AboutController::passwordDialogChanged);
}

void AboutController::verifyPassword(const QString &entered)
{
    // Only an accepted entry closes the dialog; after a refused or paused one it stays open for
    // another try.
    switch (DeveloperAccessGate::instance().check(entered)) {
    case DeveloperAccessGate::Result::accepted:
        setDialogOpen(false);
        log(QStringLiteral("密码验证成功，进入日志页面"));
        ToastUtils::showSuccess(QStringLiteral("密码正确，正在进入日志页面..."));
        // developerPage() is looked up when the timer fires, so the function set at that moment is
        // the one that runs.
        zf::Clock::instance().singleShot(developerPageDelay, this, [] { developerPage()(); });
        break;
    case DeveloperAccessGate::Result::refused:
        // The entry itself is never logged.
        log(QStringLiteral("密码验证失败"));
        ToastUtils::showError(QStringLiteral("密码错误，请重试"));
        break;
    case DeveloperAccessGate::Result::paused:
        log(QStringLiteral("密码验证暂停中"));
        ToastUtils::showWarning(QStringLiteral("尝试过于频繁，请稍后再试"));
        break;
    }
}

// Returns a reference to one shared function, so assigning to it changes the target for every
// controller. Until then it goes to Routes::dev.
std::function<void()> &AboutController::developerPage()
{
    static std::function<void()> open = [] { zf::Router::instance().to(Routes::dev); };
    return open;
}

std::shared_ptr<zf::Binding> aboutBinding()
{
    return zf::makeBinding([] {
        zf::Container::instance().lazyPut<AboutController>([] { return std::make_unique<AboutController>(); });
    });
}
