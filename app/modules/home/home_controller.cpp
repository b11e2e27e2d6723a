#include "home_controller.h"

#include "base/controller/assign_if_changed.h"

#include "modules/home/banner_links.h"
#include "modules/home/feeds/feeds_controller.h"
#include "modules/dictionary/dictionary_controller.h"
#include "modules/reading/reading_controller.h"
#include "modules/vocabulary/vocabulary_binding.h"
#include "modules/marketing/marketing_poster_dialog.h"
#include "modules/mine/controllers/mine_controller.h"
#include "global/services/app_badge_service.h"
#include "global/services/app_config_service.h"
#include "global/services/deep_link_service.h"
#include "global/services/haptic_feedback_service.h"
#include "global/services/holiday_egg_service.h"
#include "global/services/update_service.h"
#include "global/services/user_manager.h"
#include "utils/asset_utils.h"
#include "utils/log_utils.h"
#include "utils/screen_utils.h"
#include "utils/toast_utils.h"
#include "widgets/app_overlay.h"
#include "widgets/effect_utils.h"
#include "widgets/holiday_banner.h"

#include "dictionary_pages.h"
#include "mine_pages.h"
#include "reading_pages.h"
#include "vocabulary_pages.h"

#include "clock.h"
#include "container.h"
#include "error_text.h"
#include "router.h"

#include <QGuiApplication>
#include <QPointer>
#include <QRandomGenerator>
#include <QUrl>

namespace {
const QString kTag = QStringLiteral("HomeController");

void log(const QString &message)
{
    LogUtils::printLog(kTag, message);
}

// Runs one opening step; a failure is logged under `failureText` and goes no further.
void guarded(const QString &failureText, const std::function<void()> &step)
{
    try {
        step();
    } catch (...) {
        log(failureText + zf::errorText(std::current_exception()));
    }
}

std::optional<QString> signedInUserId()
{
    const std::optional<QString> id = UserManager::_instance().userInfo.value().userId;
    if (!id || id->isEmpty())
        return std::nullopt;
    return id;
}
} // namespace

HomeController::HomeController(QObject *parent) : BaseController(parent)
{
    m_tabRows.setRows(tabs());
    closeApplication = [] { QCoreApplication::quit(); };
    checkMarketingPoster = [] { _runMarketingPosterCheck(); };
}

const QStringList &HomeController::tabRoutes()
{
    static const QStringList routes{QStringLiteral("/home/feeds"), QStringLiteral("/home/reading"),
                                    QStringLiteral("/home/vocabulary"), QStringLiteral("/home/dictionary"),
                                    QStringLiteral("/home/mine")};
    return routes;
}

const QStringList &HomeController::tabLabels()
{
    static const QStringList labels{QStringLiteral("首页"), QStringLiteral("阅读"), QStringLiteral("词书"),
                                    QStringLiteral("词典"), QStringLiteral("我的")};
    return labels;
}

QString HomeController::tabIconAsset(int index)
{
    static const char *const names[tabCount] = {"home", "reading", "vocabulary", "dictionary", "mine"};
    if (index < 0 || index >= tabCount)
        return {};
    return QStringLiteral("lib/assets/images/tab_") + QLatin1String(names[index]) + QStringLiteral(".png");
}

QVariantList HomeController::tabs()
{
    QVariantList list;
    for (int i = 0; i < tabCount; ++i) {
        const QUrl icon(QStringLiteral("qrc") + AssetUtils::assetResourcePath(tabIconAsset(i)));
        list << QVariantMap{{QStringLiteral("label"), tabLabels().at(i)},
                            {QStringLiteral("icon"), icon},
                            {QStringLiteral("route"), tabRoutes().at(i)}};
    }
    return list;
}

QUrl HomeController::tabPage(int index) const
{
    switch (index) {
    case 1:
        return ReadingPages::ReadingPage;
    case 2:
        return VocabularyPages::VocabularyPage;
    case 3:
        return DictionaryPages::views_page_DictionaryPage;
    case 4:
        return MinePages::pages_MinePage;
    default:
        return {};
    }
}

void HomeController::onInit()
{
    BaseController::onInit();
    subscriptions.push_back(connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
                                    [this](Qt::ApplicationState state) {
                                        switch (state) {
                                        case Qt::ApplicationActive:
                                            didChangeAppLifecycleState(LifecycleState::resumed);
                                            break;
                                        case Qt::ApplicationInactive:
                                            didChangeAppLifecycleState(LifecycleState::inactive);
                                            break;
                                        case Qt::ApplicationHidden:
                                        case Qt::ApplicationSuspended:
                                            didChangeAppLifecycleState(LifecycleState::paused);
                                            break;
                                        }
                                    }));
    if (auto *config = zf::Container::instance().tryFind<AppConfigService>()) {
        // Not awaited: the configuration arrives in the background and nobody waits for it.
        [](AppConfigService *config) -> QCoro::Task<void> { co_await config->requestAppConfig(); }(config);
    }
    ScreenUtils::_instance().initScreenSize();
    guarded(QStringLiteral("营销海报服务初始化失败: "), [this] { _scheduleMarketingPosterCheck(posterDelay); });
    guarded(QStringLiteral("设置登录状态监听器失败: "), [this] { _setupLoginListener(); });
    guarded(QStringLiteral("爱心雨检测初始化失败: "), [this] { _scheduleHeartRainCheck(); });
    timers.push_back(zf::Clock::instance().singleShot(navBarDelay, this, [this] {
        m_navBarVisible = true;
        emit navBarVisibleChanged();
    }));
}

void HomeController::onReady()
{
    BaseController::onReady();
    guarded(QStringLiteral("处理待处理深度链接失败: "), [this] { _handlePendingDeepLink(); });
    guarded(QStringLiteral("节日彩蛋服务初始化失败: "), [this] { _scheduleHolidayCheck(); });
    // Not awaited: the check shows the update dialog itself when an update is due.
    if (auto *update = zf::Container::instance().tryFind<UpdateService>())
        update->checkAndHandleUpdate();
}

void HomeController::onClose()
{
    BaseController::onClose();
}

FeedsController *HomeController::feeds() const { return zf::Container::instance().tryFind<FeedsController>(); }

void HomeController::setIndex(int index)
{
    assignIfChanged(this, m_currentIndex, index, &HomeController::currentIndexChanged);
}

void HomeController::changeTabIndex(int index)
{
    if (index < 0 || index >= tabCount)
        return;
    setIndex(index);
    try {
        if (auto *haptics = zf::Container::instance().tryFind<HapticFeedbackService>())
            haptics->mediumImpact();
    } catch (...) {
    }
}

void HomeController::setCurrentTabIndex(int index)
{
    if (index >= 0 && index < tabCount)
        setIndex(index);
}

void HomeController::setCurrentTabRoute(const QString &route)
{
    const int index = tabRoutes().indexOf(route);
    if (index >= 0)
        setIndex(index);
}

void HomeController::handleBackPress()
{
    const QDateTime now = zf::Clock::instance().now();
    if (!m_lastBackPressTime || m_lastBackPressTime->msecsTo(now) > qint64(std::chrono::milliseconds(exitWindow).count())) {
        m_lastBackPressTime = now;
        ToastUtils::showInfo(exitHint);
        return;
    }
    if (closeApplication)
        closeApplication();
}

void HomeController::_setupLoginListener()
{
    workers << zf::ever<UserInfoBean>(UserManager::_instance().userInfo.bindable(), [this](const UserInfoBean &user) {
        if (!user.userId || user.userId->isEmpty())
            return;
        if (m_lastUserId == user.userId) {
            log(QStringLiteral("用户信息更新，但用户ID未变化，跳过营销海报检查"));
            return;
        }
        m_lastUserId = user.userId;
        log(QStringLiteral("检测到用户登录，准备显示营销海报"));
        _scheduleMarketingPosterCheck(posterAfterLoginDelay);
    });
    log(QStringLiteral("登录状态监听器已设置"));
}

// The opening checks are not the page's: they run when their time comes even if the home page
// has closed meanwhile (a sign-out that replaced the stack), and look up what they need then.
void HomeController::_scheduleMarketingPosterCheck(std::chrono::milliseconds delay)
{
    zf::Clock::instance().singleShot(delay, [self = QPointer<HomeController>(this)] {
        if (!self)
            _runMarketingPosterCheck();
        else if (self->checkMarketingPoster)
            self->checkMarketingPoster();
    });
}

QCoro::Task<void> HomeController::_runMarketingPosterCheck()
{
    try {
        const std::optional<QString> id = signedInUserId();
        if (!id) {
            log(QStringLiteral("用户未登录，跳过营销海报展示"));
            co_return;
        }
        log(QStringLiteral("用户已登录(userId: ") + *id + QStringLiteral(")，继续检查营销海报显示条件"));
        // A due update has precedence over the poster; a failed check lets the poster go on.
        std::optional<QString> updateFailure;
        try {
            UpdateService *update = zf::Container::instance().find<UpdateService>();
            const bool due = co_await update->silentCheckUpdate();
            if (due) {
                log(QStringLiteral("检测到需要更新，跳过营销海报展示"));
                co_return;
            }
        } catch (...) {
            updateFailure = zf::errorText(std::current_exception());
        }
        if (updateFailure)
            log(QStringLiteral("静默检查更新失败，继续营销海报流程: ") + *updateFailure);
        MarketingPosterService *service = MarketingPosterService::to();
        std::optional<MarketingPosterModel> poster = service->currentPoster.value();
        if (!poster) {
            log(QStringLiteral("缓存中无海报数据，重新获取"));
            auto fetch = service->fetchLatestPoster();
            poster = co_await fetch;
        } else {
            log(QStringLiteral("使用缓存的海报数据: ") + poster->title);
        }
        const auto titleOf = [](const std::optional<MarketingPosterModel> &p) {
            return p ? p->title : QStringLiteral("无");
        };
        log(QStringLiteral("获取到海报: ") + titleOf(poster));
        service->resetShowingState();
        const bool shouldShow = service->shouldShowPoster();
        log(QStringLiteral("是否应该显示: ") + LogUtils::boolText(shouldShow));
        if (!poster || !shouldShow) {
            log(QStringLiteral("不显示营销海报 - 海报: ") + (poster ? QStringLiteral("有") : QStringLiteral("无"))
                + QStringLiteral(", 应该显示: ") + LogUtils::boolText(shouldShow));
            co_return;
        }
        log(QStringLiteral("准备显示营销海报: ") + titleOf(poster));
        co_await zf::delay(posterShowDelay);
        // The update check, the fetch and the wait take time: a poster is for the user who was
        // signed in when the check began, never for the login page after a sign-out.
        if (signedInUserId() != id) {
            log(QStringLiteral("登录用户已变化，取消显示营销海报"));
            co_return;
        }
        if (!AppOverlay::root()) {
            log(QStringLiteral("上下文未就绪，跳过显示营销海报"));
            co_return;
        }
        log(QStringLiteral("开始显示营销海报弹窗"));
        auto show = MarketingPosterDialogUtils::showPosterDialog(*poster);
        co_await show;
    } catch (...) {
        log(QStringLiteral("检查营销海报异常: ") + zf::errorText(std::current_exception()));
    }
}

void HomeController::_scheduleHeartRainCheck()
{
    log(QStringLiteral("初始化爱心雨检测"));
    zf::Clock::instance().singleShot(heartRainDelay, [] {
        log(QStringLiteral("开始检测爱心雨"));
        guarded(QStringLiteral("检查爱心雨异常: "), [] {
            log(QStringLiteral("检查爱心雨显示条件"));
            if (!zf::Container::instance().find<HolidayEggService>()->isMorningSpecialTime()) {
                log(QStringLiteral("非早上特殊时间，不显示爱心雨"));
                return;
            }
            log(QStringLiteral("检测到早上特殊时间(5:20)，准备显示爱心雨"));
            zf::Clock::instance().singleShot(effectDelay, [] {
                log(QStringLiteral("开始显示爱心雨"));
                guarded(QStringLiteral("显示爱心雨失败: "), [] {
                    AppOverlay *overlay = AppOverlay::root();
                    if (!overlay)
                        return;
                    log(QStringLiteral("显示爱心雨动画"));
                    HeartRainUtils::showHeartRain(overlay);
                    ToastUtils::showSuccess(morningGreeting);
                });
            });
        });
    });
}

void HomeController::_scheduleHolidayCheck()
{
    zf::Container::instance().putOrFind<HolidayEggService>([] { return std::make_unique<HolidayEggService>(); }, {},
                                                           true);
    zf::Clock::instance().singleShot(holidayDelay, [] {
        guarded(QStringLiteral("检查节日彩蛋异常: "), [] { _checkHoliday(); });
    });
}

void HomeController::_checkHoliday()
{
    auto *egg = zf::Container::instance().find<HolidayEggService>();
    if (!egg->shouldShowEgg())
        return;
    const std::optional<HolidayInfo> holiday = egg->currentHoliday();
    log(QStringLiteral("准备显示节日彩蛋: ") + (holiday ? holiday->name : QStringLiteral("无")));
    if (!holiday || !AppOverlay::root())
        return;
    guarded(QStringLiteral("显示节日横幅失败: "), [] { HolidayBannerUtils::showHolidayBanner(AppOverlay::root()); });
    const HolidayEffectType effect = holiday->effectType;
    zf::Clock::instance().singleShot(effectDelay, [effect] {
        guarded(QStringLiteral("显示节日特效失败: "), [effect] {
            AppOverlay *overlay = AppOverlay::root();
            if (!overlay)
                return;
            switch (effect) {
            case HolidayEffectType::fireworks:
                FireworksUtils::showFireworks(overlay);
                break;
            case HolidayEffectType::snowRain:
                SnowRainUtils::showSnowRain(overlay);
                break;
            case HolidayEffectType::heartRain:
                HeartRainUtils::showHeartRain(overlay);
                break;
            case HolidayEffectType::none:
                break;
            }
        });
    });
    if (holiday->alternativeGreetings.isEmpty())
        return;
    const QString greeting =
        holiday->alternativeGreetings.at(int(QRandomGenerator::global()->bounded(holiday->alternativeGreetings.size())));
    const QString title = holiday->name;
    zf::Clock::instance().singleShot(holidayDelay, [greeting, title] {
        guarded(QStringLiteral("显示节日吐司失败: "), [&] {
            if (AppOverlay::root())
                ToastUtils::showInfo(greeting, title);
        });
    });
}

void HomeController::_handlePendingDeepLink()
{
    auto *links = zf::Container::instance().tryFind<DeepLinkService>();
    if (!links)
        return;
    const std::optional<QString> link = links->pendingLinkValue();
    if (!link || link->isEmpty())
        return;
    log(QStringLiteral("处理待处理的深度链接: ") + *link);
    // Acting on the link is the deep-link service's; the shell only clears it. Not tied to this
    // page: the service is looked up again when the time comes.
    zf::Clock::instance().singleShot(pendingLinkClearDelay, [] {
        guarded(QStringLiteral("处理待处理深度链接失败: "), [] {
            if (auto *service = zf::Container::instance().tryFind<DeepLinkService>())
                service->clearPendingLink();
        });
    });
}

void HomeController::didChangeAppLifecycleState(LifecycleState state)
{
    switch (state) {
    case LifecycleState::resumed:
        log(QStringLiteral("应用恢复到前台"));
        break;
    case LifecycleState::paused:
        _updateBadgeInBackground();
        break;
    default:
        break;
    }
}

QCoro::Task<void> HomeController::_updateBadgeInBackground()
{
    try {
        log(QStringLiteral("应用进入后台，准备更新角标"));
        if (!signedInUserId()) {
            log(QStringLiteral("用户未登录，清除角标"));
            if (auto *badge = zf::Container::instance().tryFind<AppBadgeService>())
                co_await badge->clearBadge();
            co_return;
        }
        // The me tab's refresh brings the words to review, and with them the badge.
        if (auto *mine = zf::Container::instance().tryFind<MineController>()) {
            log(QStringLiteral("刷新用户资料以更新角标"));
            auto refresh = mine->refreshData(true);
            co_await refresh;
        }
    } catch (...) {
        log(QStringLiteral("更新角标失败: ") + zf::errorText(std::current_exception()));
    }
}

std::shared_ptr<zf::Binding> homeBinding()
{
    return zf::makeBinding([] {
        auto &container = zf::Container::instance();
        container.put<HomeController>(std::make_unique<HomeController>());
        // The tab controllers live for the run, registered here in tab order; each tab's own
        // binding, attached after this one, finds its controller already there.
        container.putOrFind<FeedsController>([] { return std::make_unique<FeedsController>(); }, {}, true);
        ReadingBinding::registerController();
        VocabularyBinding::registerController();
        container.putOrFind<DictionaryController>([] { return std::make_unique<DictionaryController>(); }, {}, true);
        // A poster's link goes where a banner's would, by the same rules.
        MarketingPosterService::openLink = [](const QString &link, const QString &title) { BannerLinks::open(link, title); };
    });
}
