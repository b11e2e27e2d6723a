#include "app.h"

#include "global/services/deep_link_service.h"
#include "global/services/sp_service.h"
#include "modules/app_pages/app_pages.h"
#include "modules/app_pages/app_routes.h"
#include "translations/app_translations.h"
#include "utils/log_utils.h"
#include "utils/screen_utils.h"

#include "clock.h"
#include "container.h"
#include "engine.h"
#include "router.h"
#include "translations.h"

#include <QQuickView>

QLocale App::getLanguage()
{
    const auto *sp = zf::Container::instance().tryFind<SpService>();
    const QString stored = sp ? sp->getString(QStringLiteral("locale")) : QString();
    if (stored == QLatin1String("en"))
        return QLocale(QLocale::English);
    if (stored == QLatin1String("cn"))
        return QLocale(QLocale::Chinese, QLocale::China);
    return QLocale::system();
}

void App::configure()
{
    auto &translations = zf::Translations::instance();
    translations.setKeys(AppTranslations::keys());
    translations.setFallbackLocale(QLocale(QLocale::English));
    translations.setLocale(getLanguage());

    auto &router = zf::Router::instance();
    router.setRoutes(AppPages::pages());
    router.setUnknownRoute(AppPages::unknownRoute());
    router.setInitialRoute(Routes::splash);
    router.onRouting([](const zf::RoutingState &state) {
        LogUtils::localLogWriter(QStringLiteral("GOING TO ROUTE %1").arg(state.current));
        if (!DeepLinkService::isDeepLink(state.current))
            return;
        const QString link = state.current;
        LogUtils::printLog(QStringLiteral("App"), QStringLiteral("检测到深度链接路由: ") + link);
        // After the route change has finished.
        zf::Clock::instance().microtask([link] {
            auto *service = zf::Container::instance().tryFind<DeepLinkService>();
            if (!service)
                return;
            [](DeepLinkService *service, QString link) -> QCoro::Task<void> {
                try {
                    co_await service->handleDeepLink(link);
                } catch (const std::exception &e) {
                    LogUtils::printLog(QStringLiteral("App"), QStringLiteral("处理深度链接失败: ") + QString::fromUtf8(e.what()));
                }
            }(service, link);
        });
    });
}

void App::run(zf::Engine *engine)
{
    configure();
    if (!engine || !engine->view())
        return;
    engine->view()->setColor(Qt::black);
    engine->view()->setSource(QUrl(QStringLiteral("qrc:/Zorkamo/App/App.qml")));
    ScreenUtils::_instance().setWindow(engine->view());
    zf::Router::instance().start();
}
