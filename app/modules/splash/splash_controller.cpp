#include "splash_controller.h"

#include "base/controller/assign_if_changed.h"

#include "base/bean/user_beans.h"
#include "base/http_utils.h"
#include "base/model/api_response.h"
#include "config/app_routes.h"
#include "global/services/announcement_service.h"
#include "modules/marketing/marketing_poster_service.h"
#include "global/services/auth_service.h"
#include "base/sp_service.h"
#include "global/services/theme_service.h"
#include "global/services/user_activity_tracker.h"
#include "global/services/user_manager.h"
#include "global/services/user_retention_service.h"
#include "modules/reading/services/article_service.h"
#include "services/user_statistics/user_profile_service.h"
#include "utils/app_fonts.h"
#include "utils/asset_utils.h"
#include "utils/log_utils.h"
#include "utils/optimized_image_cache.h"
#include "widgets/app_bar_factory.h"
#include "widgets/startup_optimizer.h"

#include "clock.h"
#include "container.h"
#include "error_text.h"
#include "router.h"

#include <QFile>
#include <QImage>

namespace {
const QString kTag = QStringLiteral("SplashController");

void log(const QString &message)
{
    LogUtils::printLog(kTag, message);
}

// The first page of ten articles, dropped: it warms the connection and the reading tab's way there.
QCoro::Task<void> preloadArticles()
{
    try {
        auto page = ArticleService::instance().getArticlesPage(1, 10);
        co_await std::move(page);
    } catch (...) {
        log(QStringLiteral("预加载文章失败: ") + zf::errorText(std::current_exception()));
    }
}

QCoro::Task<void> checkAnnouncements()
{
    std::exception_ptr failure;
    try {
        if (auto *announcements = zf::Container::instance().tryFind<AnnouncementService>())
            co_await announcements->checkUnreadAnnouncements();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        log(QStringLiteral("检查未读公告失败: ") + zf::errorText(failure));
}

// The clock's pause as a task, for whileAlive.
QCoro::Task<void> pauseFor(std::chrono::milliseconds pause)
{
    co_await zf::delay(pause);
}

} // namespace

SplashController::SplashController(QObject *parent) : BaseController(parent) {}

// The poster service of the process, made here when none is, and its first fetch in a microtask
// of its own.
void SplashController::_preloadMarketingPoster()
{
    try {
        auto &container = zf::Container::instance();
        if (!container.isRegistered<MarketingPosterService>()) {
            container.put<MarketingPosterService>(std::make_unique<MarketingPosterService>(), {}, true);
            log(QStringLiteral("营销海报服务初始化成功"));
        }
        zf::Clock::instance().microtask([] {
            [](MarketingPosterService *poster) -> QCoro::Task<void> {
                std::optional<QString> failure;
                try {
                    if (!poster)
                        throw std::runtime_error("no poster service");
                    co_await poster->fetchLatestPoster();
                } catch (...) {
                    failure = zf::errorText(std::current_exception());
                }
                log(failure ? QStringLiteral("营销海报预加载失败: ") + *failure : QStringLiteral("营销海报预加载完成"));
            }(zf::Container::instance().tryFind<MarketingPosterService>());
        });
    } catch (...) {
        log(QStringLiteral("营销海报服务初始化失败: ") + zf::errorText(std::current_exception()));
    }
}

// The controller leaves with the splash route: it is not built again.
void SplashController::_safeDeleteSplashController()
{
    try {
        auto &container = zf::Container::instance();
        if (container.isRegistered<SplashController>() && container.remove<SplashController>({}, true))
            log(QStringLiteral("Controller 已安全删除"));
    } catch (...) {
        log(QStringLiteral("删除 Controller 时发生异常（可忽略）: ") + zf::errorText(std::current_exception()));
    }
}

void SplashController::_navigateToHome()
{
    _safeDeleteSplashController();
    auto *sp = zf::Container::instance().tryFind<SpService>();
    const bool agreed = sp && sp->getBool(hasAgreedToTermsKey, false);
    zf::Router::instance().offAll(agreed ? Routes::home : Routes::termsAgreement);
}

// The start of the application behind the splash page: its stages, then after a pause the home
// shell (or the terms), unless another route was opened meanwhile, and the background preload. A
// failure of the stages goes home at once. Once the page reached its last stretch the hand-over
// goes on whatever becomes of the page; a page left before that hands over nothing.
QCoro::Task<void> SplashController::_initializeApp(QCoro::Task<bool> stages)
{
    // Hand guard: static, so it holds no controller across its awaits; the stages guard their own
    // awaits, and the hand-over deletes the controller.
    std::exception_ptr failure;
    try {
        if (!co_await std::move(stages))
            co_return;
        co_await zf::delay(handOverPause);
        const QString current = zf::Router::instance().currentRoute();
        if (current != Routes::splash) {
            log(QStringLiteral("检测到已离开启动页（当前路由=") + current + QStringLiteral("），跳过自动跳转到主页"));
            co_return;
        }
        _navigateToHome();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        log(QStringLiteral("启动初始化失败: ") + zf::errorText(failure));
        _navigateToHome();
    }
    _startBackgroundPreloading();
}

void SplashController::onInit()
{
    BaseController::onInit();
    _initializeApp(_showStages());
}

void SplashController::onClose()
{
    _isDisposed = true;
    BaseController::onClose();
}

QUrl SplashController::logoSource() const
{
    return QUrl(QStringLiteral("qrc") + AssetUtils::assetResourcePath(AppBarFactory::logoAsset));
}

QString SplashController::sloganFontFamily()
{
    return AppFonts::family(QStringLiteral("GreatVibes"));
}

QString SplashController::footerText()
{
    return QStringLiteral("© %1 Zorkamo. All rights reserved.").arg(zf::Clock::instance().now().date().year());
}

void SplashController::setStatusText(const QString &text)
{
    assignIfChanged(this, m_statusText, text, &SplashController::statusTextChanged);
}

QCoro::Task<bool> SplashController::_showStages()
{
    if (!co_await whileAlive(_animateLogo()))
        co_return false;
    setStatusText(QStringLiteral("正在初始化..."));
    if (!co_await whileAlive(_updateProgress(0.1)) || !co_await whileAlive(_preloadBackgroundImage())
        || !co_await whileAlive(_updateProgress(0.4)))
        co_return false;
    setStatusText(QStringLiteral("正在加载配置..."));
    _lightweightGlobalInit();
    if (!co_await whileAlive(_updateProgress(0.7)))
        co_return false;
    setStatusText(QStringLiteral("准备就绪..."));
    co_await _updateProgress(1.0);
    co_return true;
}

QCoro::Task<void> SplashController::_animateLogo()
{
    for (int i = 0; i < logoSteps; ++i) {
        const double t = double(i) / (logoSteps - 1);
        m_logoScale = 0.5 + 0.5 * t;
        m_logoOpacity = t;
        emit logoChanged();
        if (!co_await whileAlive(pauseFor(logoStep)))
            co_return;
    }
}

QCoro::Task<void> SplashController::_updateProgress(double target)
{
    const double start = m_progress;
    for (int k = 1; k <= progressSteps; ++k) {
        m_progress = start + (target - start) * k / progressSteps;
        emit progressChanged();
        if (!co_await whileAlive(pauseFor(progressStep)))
            co_return;
    }
}

QCoro::Task<void> SplashController::_preloadBackgroundImage()
{
    try {
        auto *theme = zf::Container::instance().tryFind<ThemeService>();
        if (!theme || !theme->useCustomBackground() || theme->customBackgroundImagePath().isEmpty())
            co_return;
        const QString path = theme->customBackgroundImagePath();
        const QString type = theme->backgroundImageType();
        QString file;
        if (type == QLatin1String("asset"))
            file = AssetUtils::assetResourcePath(path);
        else if (type == QLatin1String("file") && QFile::exists(path))
            file = path;
        if (file.isEmpty() || zf::Router::instance().depth() == 0)
            co_return;
        const QImage image(file);
        if (image.isNull())
            throw std::runtime_error(("cannot decode " + path).toStdString());
        OptimizedImageCache::instance().insert(path, image);
        log(QStringLiteral("背景图片预加载完成: ") + path);
    } catch (...) {
        log(QStringLiteral("背景图片预加载失败: ") + zf::errorText(std::current_exception()));
    }
}

void SplashController::_lightweightGlobalInit()
{
    // The background part of the light start-up work: the optimiser, its reads, then the poster.
    // A failure ends it quietly; the home shell fetches the poster again.
    zf::Clock::instance().microtask([] {
        []() -> QCoro::Task<void> {
            try {
                co_await StartupOptimizer::instance().optimizeStartup();
                co_await StartupOptimizer::instance().waitForPreloadCompletion();
                _preloadMarketingPoster();
            } catch (...) {
            }
        }();
    });
}

QCoro::Task<void> SplashController::_startBackgroundPreloading()
{
    co_await zf::nextMicrotask();
    auto &container = zf::Container::instance();
    std::exception_ptr failure;
    try {
        // The tracker keeps the time this start replaces, so the retention check below still
        // grades the absence that ended now.
        if (auto *tracker = container.tryFind<UserActivityTracker>())
            co_await tracker->recordActivity();
        auto *auth = container.tryFind<AuthService>();
        if (!auth || !auth->isLoggedIn.value())
            co_return;
        if (auto *retention = container.tryFind<UserRetentionService>())
            co_await retention->checkAndSendRetentionNotification();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        log(QStringLiteral("后台预加载失败: ") + zf::errorText(failure));
        co_return;
    }
    try {
        co_await UserProfileService::refreshUserRecord();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        log(QStringLiteral("刷新用户信息失败: ") + zf::errorText(failure));
        failure = nullptr;
    }
    co_await zf::delay(preloadPause);
    // The first page of articles and the unread announcements, side by side.
    auto articles = preloadArticles();
    auto announcements = checkAnnouncements();
    co_await std::move(articles);
    co_await std::move(announcements);
}

std::shared_ptr<zf::Binding> splashBinding()
{
    return zf::makeBinding([] {
        zf::Container::instance().lazyPut<SplashController>([] { return std::make_unique<SplashController>(); });
    });
}
