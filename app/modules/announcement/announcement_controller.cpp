#include "announcement_controller.h"

#include "base/controller/assign_if_changed.h"
#include "config/app_routes.h"
#include "global/services/announcement_service.h"
#include "base/sp_service.h"
#include "modules/annual_report/annual_report_web_view_page.h"
#include "modules/mine/controllers/mine_controller.h"
#include "utils/api_throttle_utils.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"

#include "clock.h"
#include "container.h"
#include "error_text.h"
#include "router.h"

#include <QPointer>

namespace {
const QString kTag = QStringLiteral("AnnouncementController");

void log(const QString &message) { LogUtils::printLog(kTag, message); }

// Ends when both tasks have.
QCoro::Task<void> both(QCoro::Task<void> first, QCoro::Task<void> second)
{
    co_await first;
    co_await second;
}
} // namespace

AnnouncementController::AnnouncementController(QObject *parent)
    : BaseController(parent),
      m_announcements(
          [this](ListPageRequest request) { return _loadPage(this, request.page, request.refresh); },
          ListRoles<Announcement>{
              {"announcement", [](const Announcement &announcement) { return QVariant(rowOf(announcement)); }},
          },
          pageSize),
      m_annualReportYear(zf::Clock::instance().now().date().year())
{
    // The cards stand in a Repeater and the next page comes on a tap.
    m_announcements.setViewFetches(false);
    connect(&m_announcements, &PagedListModelBase::stateChanged, this, &AnnouncementController::isLoadingDataChanged);
    connect(&m_announcements, &PagedListModelBase::stateChanged, this, &AnnouncementController::hasMoreChanged);
    connect(&m_announcements, &PagedListModelBase::countChanged, this, &AnnouncementController::announcementCountChanged);
}

void AnnouncementController::onInit()
{
    BaseController::onInit();
    if (auto *service = zf::Container::instance().tryFind<AnnouncementService>())
        workers << zf::ever<QStringList>(service->unreadIds.bindable(), [this](const QStringList &) {
            // Every row's unread mark is read again (the rows tell it themselves).
            m_announcements.updateIf([](const Announcement &) { return true; }, [](Announcement &) {});
        });
    launch(loadAnnouncements(), QStringLiteral("加载公告异常"), false);
    _markAnnualReportAsViewed();
    launch(checkAnnualReport(), QStringLiteral("检查年度报告失败"), false);
}

QVariantMap AnnouncementController::rowOf(const Announcement &announcement)
{
    const auto *service = zf::Container::instance().tryFind<AnnouncementService>();
    return {{QStringLiteral("modelId"), announcement.modelId},
            {QStringLiteral("title"), announcement.title},
            {QStringLiteral("summary"), announcement.summary},
            {QStringLiteral("time"), announcement.formattedCreateTime()},
            {QStringLiteral("unread"), service && service->isUnread(announcement.modelId)}};
}

// The loading flag is up from the call on, through the 500 ms quiet time: were it raised only
// when the request leaves, an opening or a refresh would show "暂无公告" for half a second before
// the loading animation. A second tap during the quiet time is refused by the flag instead of
// being merged by the throttle; either way one page is asked for. A refresh drops the loads
// before it at once, and the cards shown stay until its request leaves (_loadPage).
QCoro::Task<void> AnnouncementController::loadAnnouncements(bool isRefresh)
{
    if (isLoadingData() && !isRefresh)
        co_return;
    if (isRefresh)
        m_announcements.refresh();
    else
        m_announcements.loadNext();
    auto waiting = m_announcements.settled();
    co_await waiting;
}

namespace {

using PageReply = std::optional<HttpResponse<PageAnnouncementResponseDto>>;

// The page's request once the debounce let it through; none once the list's owner is gone.
QCoro::Task<PageReply> fetchPage(QPointer<QObject> owner, int page)
{
    if (!owner)
        co_return std::nullopt;
    AnnouncementApi api;
    auto call = api.page(AnnouncementPageRequest{page, AnnouncementController::pageSize, QStringLiteral("published")});
    co_return co_await call;
}

} // namespace

QCoro::Task<ListPage<Announcement>> AnnouncementController::_loadPage(QPointer<QObject> owner, int page, bool isRefresh)
{
    ListPage<Announcement> result;
    result.unchanged = true;
    const auto failed = [isRefresh] {
        if (isRefresh)
            ToastUtils::showError(loadFailedToast);
    };
    try {
        // Keyed by the page asked for, a refresh's by 1: keyed by the next page instead, a refresh
        // tapped while that page is on its way would take the further page's answer and refresh
        // nothing.
        const QString key = QStringLiteral("announcements_page_") + QString::number(page);
        ApiThrottleUtils::Action<PageReply> fetch = [owner, page, isRefresh] {
            // A refresh starts the list again as its request leaves: page 1 alone, or nothing
            // when that fails.
            if (auto *controller = qobject_cast<AnnouncementController *>(owner.data()); controller && isRefresh)
                controller->m_announcements.emptyRows();
            return fetchPage(owner, page);
        };
        auto call = ApiThrottleUtils::debounceAndDeduplicate<PageReply>(key, std::move(fetch), loadDebounce);
        const std::optional<PageReply> answer = co_await call;
        // A later call under the same key took over, or the list went away.
        if (!answer || !*answer)
            co_return result;
        const HttpResponse<PageAnnouncementResponseDto> &response = **answer;
        if (response.isOk() && response.data) {
            for (const AnnouncementDto &dto : response.data->records)
                result.items.append(Announcement::fromDto(dto));
            result.hasMore = result.items.size() >= pageSize;
            result.unchanged = false;
        } else {
            log(QStringLiteral("加载公告失败: ") + response.statusMessage);
            result.answered = failed;
        }
    } catch (...) {
        LogUtils::printErrorStack(QStringLiteral("加载公告异常: ") + zf::errorText(std::current_exception()), QString(), kTag);
        result.answered = failed;
    }
    co_return result;
}

void AnnouncementController::loadMoreAnnouncements()
{
    if (hasMore() && !isLoadingData())
        launch(loadAnnouncements(), QStringLiteral("加载公告异常"), false);
}

QCoro::Task<void> AnnouncementController::refreshAnnouncements()
{
    auto page = loadAnnouncements(true);
    auto report = checkAnnualReport();
    auto joint = both(std::move(page), std::move(report));
    co_await joint;
}

void AnnouncementController::refresh(const QJSValue &done)
{
    launch(refreshAnnouncements(), [done]() mutable {
        if (done.isCallable())
            done.call();
    }, QStringLiteral("刷新公告失败"), false);
}

void AnnouncementController::hideAnnualReport()
{
    assignIfChanged(this, m_showAnnualReport, false, &AnnouncementController::showAnnualReportChanged);
}

QCoro::Task<void> AnnouncementController::checkAnnualReport()
{
    const QDateTime now = zf::Clock::instance().now();
    log(QStringLiteral("checkAnnualReport 被调用: force=false, lastCheck=")
        + (m_lastAnnualReportCheck ? m_lastAnnualReportCheck->toString(Qt::ISODateWithMs) : QStringLiteral("null")));
    if (m_lastAnnualReportCheck) {
        const qint64 elapsed = m_lastAnnualReportCheck->msecsTo(now);
        if (elapsed < annualReportCheckInterval.count()) {
            log(QStringLiteral("跳过年度报告检查（距离上次检查太近: ") + QString::number(elapsed) + QStringLiteral("ms < ")
                + QString::number(annualReportCheckInterval.count()) + QStringLiteral("ms）"));
            co_return;
        }
    }
    m_lastAnnualReportCheck = now;
    const int year = now.date().year();
    std::optional<QString> failure;
    try {
        auto available = m_annualReport.isAnnualReportAvailable(year);
        auto answer = co_await whileAlive(std::move(available));
        if (!answer)
            co_return;
        const bool &open = *answer;
        if (!open) {
            log(QStringLiteral("年度报告不可用"));
            hideAnnualReport();
            co_return;
        }
        auto configCall = m_annualReport.getAnnualReportConfig(year);
        auto answer2 = co_await whileAlive(std::move(configCall));
        if (!answer2)
            co_return;
        const std::optional<AnnualReportConfig> &config = *answer2;
        if (!config) {
            log(QStringLiteral("年度报告配置为空"));
        } else if (!config->enabled) {
            log(QStringLiteral("年度报告未启用"));
        } else if (config->reportUrl.isEmpty()) {
            log(QStringLiteral("年度报告URL为空"));
        } else if (!AnnualReportWebViewPage::isReportAddress(config->reportUrl)) {
            // Only a web address may reach the web view.
            log(QStringLiteral("年度报告URL不是网页地址，不显示: ") + config->reportUrl);
        } else if (config->showsOnAnnouncementPage()) {
            m_annualReportUrl = config->reportUrl;
            assignIfChanged(this, m_annualReportYear, year, &AnnouncementController::annualReportYearChanged);
            assignIfChanged(this, m_showAnnualReport, true, &AnnouncementController::showAnnualReportChanged);
            log(QStringLiteral("✅ 年度报告已显示: ") + m_annualReportUrl + QStringLiteral(", showAnnualReport=true, year=")
                + QString::number(year));
            co_return;
        } else {
            log(QStringLiteral("年度报告不在公告页显示: displayLocation=") + config->displayLocation.value_or(QStringLiteral("null")));
        }
        hideAnnualReport();
        co_return;
    } catch (...) {
        failure = zf::errorText(std::current_exception());
    }
    log(QStringLiteral("检查年度报告失败: ") + *failure);
    hideAnnualReport();
}

void AnnouncementController::_markAnnualReportAsViewed()
{
    try {
        const int year = zf::Clock::instance().now().date().year();
        if (auto *sp = zf::Container::instance().tryFind<SpService>())
            sp->setBool(viewedKeyPrefix + QString::number(year), true);
        log(QStringLiteral("年度报告已标记为已查看: ") + QString::number(year));
        // The me tab counts the report's entry among the unread items until it is viewed.
        if (auto *mine = zf::Container::instance().tryFind<MineController>())
            mine->launch(mine->_checkAnnualReportStatus(), QStringLiteral("通知MineController失败: "), false);
    } catch (...) {
        log(QStringLiteral("标记年度报告已查看失败: ") + zf::errorText(std::current_exception()));
    }
}

void AnnouncementController::logListView() const
{
    LogUtils::printLog(QStringLiteral("AnnouncementPage"), QStringLiteral("构建列表视图: showAnnualReport=")
                                                              + (m_showAnnualReport ? QStringLiteral("true") : QStringLiteral("false"))
                                                              + QStringLiteral(", annualReportYear=")
                                                              + QString::number(m_annualReportYear));
}

void AnnouncementController::navigateToDetail(const QString &modelId)
{
    zf::Router::instance().to(Routes::announcementDetailWithId(modelId));
}

void AnnouncementController::openAnnualReport()
{
    if (!m_showAnnualReport || m_annualReportUrl.isEmpty()) {
        ToastUtils::showInfo(QStringLiteral("年度报告暂未开放"));
        return;
    }
    try {
        // The report slides in from the right over the list.
        AnnualReportWebViewPage::open(m_annualReportUrl, m_annualReportYear,
                                      {zf::PageTransition::Kind::slideFromRight, reportSlide, QEasingCurve::OutCubic});
    } catch (...) {
        log(QStringLiteral("打开年度报告失败: ") + zf::errorText(std::current_exception()));
        ToastUtils::showError(QStringLiteral("打开年度报告失败"));
    }
}

void AnnouncementController::openPastActivityRecords() { zf::Router::instance().to(Routes::pastActivityRecords); }

void AnnouncementController::goBack() { zf::Router::instance().back(); }

std::shared_ptr<zf::Binding> announcementBinding()
{
    return zf::makeBinding([] {
        zf::Container::instance().lazyPut<AnnouncementController>([] { return std::make_unique<AnnouncementController>(); });
    });
}
