#include "screenshots.h"
#include <gtest/gtest.h>

#include "feature_test.h"

#include "config/app_routes.h"
#include "base/sp_service.h"
#include "global/services/theme_service.h"
#include "modules/switch_language/language_controller.h"

#include "container.h"
#include "router.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QTest>

namespace {

using LanguagePageTest = zt::FeatureTest;

// The page built from the kit: the app bar carries the controller's title, a tap anywhere on a
// language card chooses it, and the radio marks follow the controller.
TEST_F(LanguagePageTest, TappingACardChoosesItsLanguage)
{
    QQuickItem *page = openRoute(Routes::switchLanguage);
    ASSERT_NE(page, nullptr) << pages().errors().join(u'\n').toStdString();
    auto *controller = zf::Container::instance().find<LanguageController>();
    EXPECT_EQ(find("title")->property("title").toString(), controller->title());
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();

    // Qt's own texts (a text field's context menu, the file dialog) switch along at once.
    const auto qtCancel = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); };
    struct Case
    {
        const char *tile;
        LanguageType language;
        const char *stored;
        QString qtCancel;
    };
    for (const Case &c : {Case{"tile_en", LanguageType::en, "en", QStringLiteral("Cancel")},
                          Case{"tile_cn", LanguageType::cn, "cn", QStringLiteral("取消")},
                          Case{"tile_en", LanguageType::en, "en", QStringLiteral("Cancel")}}) {
        SCOPED_TRACE(c.tile);
        QQuickItem *mark = find(QString::fromLatin1(c.tile));
        ASSERT_NE(mark, nullptr);
        // The card's left part, away from the radio mark.
        const QPoint onCard = mark->mapToScene(QPointF(-200, mark->height() / 2)).toPoint();
        QTest::mouseClick(&pages().window(), Qt::LeftButton, {}, onCard);
        pages().render();
        EXPECT_EQ(controller->language(), c.language);
        EXPECT_EQ(sp->getString(QStringLiteral("locale")), QString::fromLatin1(c.stored));
        EXPECT_TRUE(mark->property("checked").toBool());
        EXPECT_EQ(qtCancel(), c.qtCancel);
    }
    EXPECT_FALSE(find("tile_cn")->property("checked").toBool());
}

TEST_F(LanguagePageTest, ScreenshotsLightAndDark)
{
    ASSERT_NE(openRoute(Routes::switchLanguage), nullptr);
    pages().render();
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("language-page-light.png"))));
    theme->toggleTheme();
    pages().render();
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("language-page-dark.png"))));
}

} // namespace
