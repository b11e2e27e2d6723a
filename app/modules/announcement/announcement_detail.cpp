/*
 * Loads one announcement and turns it into the rows the detail page shows. start() sets off
 * _load() once; that coroutine fetches the record, stores its fields and parsed blocks, announces
 * them, ends the loading state and then asks the service to mark the announcement as read. Taps
 * take a separate path: pictures go to the photo browser, links and the customer-service card to
 * the in-app web page, a link only after it passes the web-address check.
 */
#include "announcement_detail.h"

#include "base/controller/assign_if_changed.h"

#include "announcement_markdown.h"
#include "base/bean/bean_json.h"
#include "global/services/announcement_service.h"
#include "modules/settings/about/about_settings.h"
#include "modules/web_page/web_view_page.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"
#include "widgets/photo_browser_state.h"

#include "clock.h"
#include "container.h"
#include "error_text.h"
#include "page_transition.h"
#include "router.h"

#include <chrono>


namespace {
const QString kTag = QStringLiteral("AnnouncementDetailPage");

void log(const QString &message) { LogUtils::printLog(kTag, message); }

// The in-app web page slides in from the right over the announcement.
void openWebPage(const QString &address, const QString &title)
{
    constexpr std::chrono::milliseconds slide{300};
    zf::PageTransitions::push(WebViewPage::request(address, title, true),
                              {zf::PageTransition::Kind::slideFromRight, slide, QEasingCurve::OutCubic});
}
} // namespace

// Until an announcement arrives, the rows hold the parsed placeholder text.
AnnouncementDetailPageState::AnnouncementDetailPageState(QObject *parent)
    : QObject(parent), m_blocks(AnnouncementMarkdown::blocks(emptyContent))
{
    m_blockRows.setRows(m_blocks);
}

void AnnouncementDetailPageState::start(const QVariantMap &parameters)
{
    // The flag is set before loading begins and is not cleared, so a repeated call does nothing,
    // even after a failed fetch.
    if (m_started)
        return;
    m_started = true;
    _load(parameters);
}

// Takes the map by value because the coroutine can outlive the reference given to start(); its own
// copy stays valid across each co_await.
QCoro::Task<void> AnnouncementDetailPageState::_load(QVariantMap parameters)
{
    QString id = parameters.value(QStringLiteral("id")).toString();
    // The fallback depends on the key being absent: an "id" that is present but empty does not
    // turn to "modelId".
    if (!parameters.contains(QStringLiteral("id")))
        id = parameters.value(QStringLiteral("modelId")).toString();
    if (id.isEmpty()) {
        assignIfChanged(this, m_loading, false, &AnnouncementDetailPageState::loadingChanged);
        co_return;
    }
    bool loaded = false;
    try {
        const auto answer = co_await whileAlive(this, m_api.detail(id));
        // An empty answer ends the coroutine before any member is touched.
        if (!answer)
            co_return;
        const auto &response = *answer;
        if (response.isOk() && response.data) {
            m_title = response.data->title;
            m_createdAt = response.data->createdAt;
            m_content = response.data->content;
            m_blocks = AnnouncementMarkdown::blocks(m_content.isEmpty() ? emptyContent : m_content);
            loaded = true;
        }
    } catch (...) {
        log(QStringLiteral("加载公告详情失败: ") + zf::errorText(std::current_exception()));
    }
    // The signals wait until title, time and blocks are all stored, so a handler that reads
    // several of them sees one announcement.
    if (loaded) {
        emit titleChanged();
        emit timeTextChanged();
        m_blockRows.setRows(m_blocks);
    }
    assignIfChanged(this, m_loading, false, &AnnouncementDetailPageState::loadingChanged);
    if (!loaded)
        co_return;
    if (auto *service = zf::Container::instance().tryFind<AnnouncementService>()) {
        auto mark = service->markAsRead(id);
        // After this await only the coroutine's own id and the free log function are used, none of
        // the page state's members.
        co_await mark;
    }
    log(QStringLiteral("公告 ") + id + QStringLiteral(" 已标记为已读"));
}

// The divisions drop remainders: 7500 seconds are 125 minutes, then 2 hours. From 24 hours on the
// date is written without padding, as 2024-3-5.
QString AnnouncementDetailPageState::_formatTime(const QString &createdAt)
{
    const std::optional<QDateTime> time = bean_json::parseIsoDate(createdAt);
    if (!time)
        return createdAt;
    const qint64 seconds = time->secsTo(zf::Clock::instance().now());
    const qint64 minutes = seconds / 60;
    if (minutes < 60)
        return QString::number(minutes) + QStringLiteral("分钟前");
    const qint64 hours = minutes / 60;
    if (hours < 24)
        return QString::number(hours) + QStringLiteral("小时前");
    const QDate date = time->date();
    return QStringLiteral("%1-%2-%3").arg(date.year()).arg(date.month()).arg(date.day());
}

void AnnouncementDetailPageState::_onImageTap(const QString &url)
{
    log(QStringLiteral("点击图片: ") + url);
    const QString source = AnnouncementMarkdown::pictureSource(url);
    if (source.isEmpty()) {
        log(QStringLiteral("图片地址不是网页地址，不打开: ") + url);
        return;
    }
    PhotoBrowser::open({PhotoItem{source, QString()}}, 0);
}

void AnnouncementDetailPageState::_handleLinkTap(const QString &target)
{
    log(QStringLiteral("点击链接: ") + target);
    log(QStringLiteral("打开链接: ") + target);
    if (!AnnouncementMarkdown::isWebAddress(target)) {
        // Only web addresses reach the in-app web page.
        log(QStringLiteral("拒绝打开非网页链接: ") + target);
        ToastUtils::showError(QStringLiteral("打开链接失败: 仅支持网页链接"));
        return;
    }
    try {
        // Trimmed because the check above also ignores surrounding spaces; the address opened is
        // the one that passed.
        openWebPage(target.trimmed(), QStringLiteral("链接详情"));
    } catch (...) {
        const QString error = zf::errorText(std::current_exception());
        ToastUtils::showError(QStringLiteral("打开链接失败: ") + error);
        log(QStringLiteral("打开链接异常: ") + error);
    }
}

void AnnouncementDetailPageState::_openCustomerService()
{
    openWebPage(AboutSettings::settings().customerServiceUrl, QStringLiteral("联系客服"));
}

void AnnouncementDetailPageState::goBack() { zf::Router::instance().back(); }

std::shared_ptr<zf::Binding> announcementDetailBinding()
{
    return zf::makeBinding([] {
        zf::Container::instance().lazyPut<AnnouncementDetailController>([] { return std::make_unique<AnnouncementDetailController>(); });
    });
}
