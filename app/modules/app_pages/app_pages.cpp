#include "app_pages.h"

#include "app_routes.h"
#include "modules/switch_language/language_controller.h"

#include "container.h"

const std::vector<zf::RouteEntry> &AppPages::pages()
{
    static const std::vector<zf::RouteEntry> table = [] {
        std::vector<zf::RouteEntry> routes;
        routes.push_back({Routes::switchLanguage, QUrl(QStringLiteral("qrc:/Zorkamo/SwitchLanguage/modules/switch_language/LanguagePage.qml")),
                          {languageBinding()},
                          [] { return static_cast<QObject *>(zf::Container::instance().find<LanguageController>()); },
                          {},
                          false});
        routes.push_back({Routes::completeInfo, QUrl(QStringLiteral("qrc:/Zorkamo/App/modules/app_pages/CompleteInfoPage.qml")),
                          {}, {}, {}, false});
        return routes;
    }();
    return table;
}

zf::RouteEntry AppPages::unknownRoute()
{
    return {Routes::notFound, QUrl(QStringLiteral("qrc:/Zorkamo/Widgets/widgets/NotFoundPage.qml")), {}, {}, {}, false};
}
