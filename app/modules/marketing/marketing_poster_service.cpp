/*
 * Decides whether the marketing poster may appear, and carries out a click on it.
 * fetchLatestPoster has to run first: it fills currentPoster, which shouldShowPoster then weighs
 * together with the user's setting, the loading and showing flags and the day of the last display.
 * The dialog code calls markPosterShowing and markPosterClosed around the time the poster is on
 * screen. The setting and the last display time are kept in SpService; the rest lives in this
 * object.
 */
#include "marketing_poster_service.h"

#include "marketing_poster_dialog.h"

#include "base/sp_service.h"
#include "modules/web_page/web_view_page.h"
#include "utils/log_utils.h"
#include "widgets/web_view_tab_state.h"

#include "clock.h"
#include "error_text.h"
#include "router.h"

namespace {
const QString kTag = QStringLiteral("MarketingPosterService");

void log(const QString &message) { LogUtils::printLog(kTag, message); }

// Looked up on each use and may be null. Readers then act as if nothing was stored: posters
// disabled, none shown yet.
SpService *store() { return zf::Container::instance().tryFind<SpService>(); }
} // namespace

MarketingPosterService::MarketingPosterService(QObject *parent) : QObject(parent) {}

MarketingPosterService *MarketingPosterService::to() { return zf::Container::instance().find<MarketingPosterService>(); }

bool MarketingPosterService::isPosterEnabled() const
{
    const SpService *sp = store();
    return sp && sp->getBool(enabledKey, false);
}

QCoro::Task<bool> MarketingPosterService::setPosterEnabled(bool enabled)
{
    SpService *sp = store();
    if (!sp)
        co_return false;
    co_return co_await sp->setBool(enabledKey, enabled);
}

// The poster dialog itself counts: while it stands, the showing flag is not stale.
bool MarketingPosterService::dialogOpen() const { return MarketingPosterDialogUtils::isAnyDialogOpen(); }

QCoro::Task<std::optional<MarketingPosterModel>> MarketingPosterService::fetchLatestPoster()
{
    // A call during a running fetch does not wait for it: it gets the poster held at that moment,
    // which may be none.
    if (isLoading.value())
        co_return currentPoster.value();
    isLoading.setValue(true);
    std::optional<MarketingPosterModel> poster;
    try {
        auto call = m_api.getLatestPoster();
        const ApiResponse<MarketingPosterModel> result = co_await call;
        if (result.success == true && result.data) {
            // A poster that arrived but is inactive or outside its dates is dropped without a log
            // line, and the result is none.
            if (result.data->isValid())
                poster = result.data;
        } else {
            log(QStringLiteral("获取营销海报失败: ") + result.message.value_or(QString()));
        }
    } catch (...) {
        poster.reset();
    }
    // Replaced after a failure too, so an earlier poster does not linger. It is set before the
    // loading flag drops, so code that runs when loading ends finds the new value.
    currentPoster.setValue(poster);
    isLoading.setValue(false);
    co_return poster;
}

qint64 MarketingPosterService::_getLastShownTime() const
{
    const SpService *sp = store();
    return sp ? sp->getInt(lastShownKey, 0) : 0;
}

QCoro::Task<void> MarketingPosterService::_saveLastShownTime()
{
    if (SpService *sp = store())
        co_await sp->setInt(lastShownKey, zf::Clock::instance().now().toMSecsSinceEpoch());
}

// The limit is one local calendar day, not 24 hours: a poster shown at 23:50 may appear again at
// 00:10, while one shown at 00:10 blocks until midnight.
bool MarketingPosterService::_isInCooldownPeriod() const
{
    const qint64 last = _getLastShownTime();
    // 0 stands for "not shown yet" and must not be converted into a date.
    if (last == 0)
        return false;
    const QDate shown = QDateTime::fromMSecsSinceEpoch(last).toLocalTime().date();
    return shown == zf::Clock::instance().now().toLocalTime().date();
}

// Not a pure query: it may clear a stale showing flag on the way. The poster itself is looked at
// last, after the setting, the flags and the day.
bool MarketingPosterService::shouldShowPoster()
{
    if (!isPosterEnabled())
        return false;
    if (isLoading.value()) {
        log(QStringLiteral("正在加载中，不显示海报"));
        return false;
    }
    if (isShowingPoster.value()) {
        // The flag counts only while some dialog is open. Without one it was left behind, so it is
        // reset and the remaining checks go on.
        if (dialogOpen()) {
            log(QStringLiteral("海报已在显示中，避免重复显示"));
            return false;
        }
        log(QStringLiteral("检测到状态异常：isShowingPoster=true 但无 dialog，重置状态"));
        isShowingPoster.setValue(false);
    }
    if (_isInCooldownPeriod()) {
        log(QStringLiteral("今天已显示过营销海报，上次显示时间: ")
            + QDateTime::fromMSecsSinceEpoch(_getLastShownTime()).toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        return false;
    }
    // Checked again although the fetch did so, because the poster may have run out since then.
    const std::optional<MarketingPosterModel> poster = currentPoster.value();
    if (poster && poster->isValid()) {
        log(QStringLiteral("满足显示条件，可以显示营销海报"));
        return true;
    }
    log(QStringLiteral("无有效营销海报 - poster: ") + (poster ? QStringLiteral("存在但无效") : QStringLiteral("null")));
    return false;
}

void MarketingPosterService::resetShowingState()
{
    if (isShowingPoster.value() && !dialogOpen()) {
        log(QStringLiteral("重置营销海报显示状态（检测到异常状态）"));
        isShowingPoster.setValue(false);
    }
}

QCoro::Task<void> MarketingPosterService::markPosterShowing()
{
    // Set before the save, so the flag already holds while the save is pending. The stamp is that
    // of the opening: a poster left open past midnight counts for the day it appeared.
    isShowingPoster.setValue(true);
    co_await _saveLastShownTime();
    log(QStringLiteral("标记海报开始显示，已保存时间戳"));
}

// Clears only the flag; the saved time stays, so the poster does not come back the same day.
void MarketingPosterService::markPosterClosed()
{
    isShowingPoster.setValue(false);
    log(QStringLiteral("标记海报已关闭"));
}

QCoro::Task<void> MarketingPosterService::handlePosterClick(MarketingPosterModel poster)
{
    std::optional<QString> failure;
    try {
        log(QStringLiteral("处理海报点击: ") + poster.posterId);
        // The page the poster was tapped over: the learner may go elsewhere while the click is
        // reported, and the poster's link then does not open over where they went.
        const QPointer<zf::RouteContext> page = zf::Router::instance().current();
        // The link waits for the report to finish, but its result is not used: a refused report
        // still lets the link open.
        auto report = m_api.reportPosterClick(poster.posterId);
        co_await report;
        // The remembered page turns null if it is destroyed meanwhile, so a page that was closed
        // also differs from the one now current.
        if (poster.hasLink() && page != zf::Router::instance().current()) {
            log(QStringLiteral("点击已上报，页面已改变，不再跳转: ") + poster.linkUrl);
        } else if (poster.hasLink()) {
            log(QStringLiteral("跳转到: ") + poster.linkUrl);
            // Trimmed so that white space around the address does not hide its scheme and turn a
            // web link into a route.
            const QString link = poster.linkUrl.trimmed();
            const bool web = link.startsWith(QLatin1String("http://")) || link.startsWith(QLatin1String("https://"));
            log((web ? QStringLiteral("使用内置浏览器打开: ") : QStringLiteral("使用路由跳转: ")) + poster.linkUrl);
            // A web address that is not allowed is ignored and never handed to openLink, which
            // gets only links without a web scheme, and only when it is set.
            if (web && WebViewTabState::isAllowedAddress(QUrl(link))) {
                WebViewPage::open(link, poster.title, true);
            } else if (!web && openLink) {
                openLink(link, poster.title);
            } else {
                log(QStringLiteral("海报链接不是可打开的页面，忽略: ") + poster.linkUrl);
            }
        }
    } catch (...) {
        failure = zf::errorText(std::current_exception());
    }
    if (failure)
        log(QStringLiteral("处理海报点击异常: ") + *failure);
}
