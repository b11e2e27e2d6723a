#include <gtest/gtest.h>

#include "config/app_routes.h"
#include "feature_test.h"
#include "modules/app_pages/app_pages.h"
#include "modules/feature_module.h"
#include "route_names.h"

#include "container.h"
#include "router.h"

#include <QFile>
#include <QMetaProperty>
#include <QQuickItem>

#include <set>

namespace {

using HouseTest = zt::FeatureTest;

// Every page of the route table is compiled into the program under the address the table names,
// and no two entries share a name.
TEST_F(HouseTest, EveryRouteOpensAPageThatIsInTheProgram)
{
    std::set<QString> names;
    for (const zf::RouteEntry &entry : AppPages::pages()) {
        SCOPED_TRACE(entry.name.toStdString());
        EXPECT_TRUE(names.insert(entry.name).second) << "declared twice";
        ASSERT_EQ(entry.page.scheme(), QStringLiteral("qrc"));
        EXPECT_TRUE(QFile::exists(u':' + entry.page.path()));
    }
    EXPECT_TRUE(QFile::exists(u':' + AppPages::unknownRoute().page.path()));

    // A feature module's routes reach the table through the generated module list alone.
    bool languageModule = false;
    for (const FeatureModule &module : FeatureModule::all())
        languageModule |= QLatin1String(module.name) == QLatin1String("switch_language");
    EXPECT_TRUE(languageModule);
    EXPECT_TRUE(names.count(Routes::switchLanguage));
}

// QML's `Routes` and the C++ constants come from the same declarations: every route of the table
// (the quick review and the daily preview among them) is a property of `Routes`, under a name
// whose C++ constant holds the same path.
TEST_F(HouseTest, EveryRouteOfTheTableIsNamedForQml)
{
    RouteNames routes;
    std::set<QString> qmlValues;
    const QMetaObject &names = RouteNames::staticMetaObject;
    for (int i = names.propertyOffset(); i < names.propertyCount(); ++i)
        qmlValues.insert(names.property(i).read(&routes).toString());
    for (const zf::RouteEntry &entry : AppPages::pages())
        EXPECT_TRUE(qmlValues.count(entry.name)) << entry.name.toStdString();
    EXPECT_TRUE(qmlValues.count(AppPages::unknownRoute().name));

    struct Case
    {
        const char *property;
        QString constant;
    };
    for (const Case &c : {Case{"quickReview", Routes::quickReview}, Case{"dailyLearningPreview", Routes::dailyLearningPreview},
                          Case{"walkman", Routes::walkman}}) {
        SCOPED_TRACE(c.property);
        const int index = names.indexOfProperty(c.property);
        ASSERT_GE(index, 0);
        EXPECT_EQ(names.property(index).read(&routes).toString(), c.constant);
    }
}

// A feature's page opens by its route through the table, with its controller and route handed
// over by the router.
TEST_F(HouseTest, AFeaturePageOpensByItsRoute)
{
    QQuickItem *page = openRoute(Routes::switchLanguage);
    ASSERT_NE(page, nullptr) << pages().errors().join(u'\n').toStdString();
    EXPECT_EQ(zf::Router::instance().currentRoute(), Routes::switchLanguage);
    EXPECT_NE(find(QStringLiteral("tile_cn")), nullptr);
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

// QML reaches the route names through the Routes singleton, and the services' singletons answer
// even before the start-up sequence registered them (they are built then, not thrown).
TEST_F(HouseTest, SingletonsAnswerFromTheContainerEvenWhenTouchedEarly)
{
    zf::Container::instance().reset();
    QQuickItem *item = loadSnippet(R"(
        Item {
            objectName: "probe"
            property string login: Routes.login
            property string then: Routes.loginThen("/translate?text=abc")
            property color primary: Tokens.primary
        })");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->property("login").toString(), Routes::login);
    EXPECT_EQ(item->property("then").toString(), QStringLiteral("/login?then=%2Ftranslate%3Ftext%3Dabc"));
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

} // namespace
