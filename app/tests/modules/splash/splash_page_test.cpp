#include <gtest/gtest.h>

#include "feature_test.h"

#include "config/app_routes.h"
#include "base/sp_service.h"
#include "modules/splash/splash_controller.h"

#include "container.h"
#include "router.h"

#include <QFont>
#include <QQuickItem>
#include <QQuickWindow>
#include <QUrl>

#include <chrono>

using namespace std::chrono_literals;

namespace {

using SplashPageTest = zt::FeatureTest;

// The stages take about 1.8 s; then the whole stack is replaced by the terms page or the home
// shell by "hasAgreedToTerms", the controller is gone and back cannot return to the splash.
TEST_F(SplashPageTest, HandsOverToTermsOrHomeByTheAgreement)
{
    struct Case
    {
        std::optional<bool> agreed;
        QString expected;
    };
    for (const Case &c : {Case{std::nullopt, Routes::termsAgreement}, Case{false, Routes::termsAgreement},
                          Case{true, Routes::home}}) {
        SCOPED_TRACE(c.expected.toStdString());
        zf::Router::instance().offAll(Routes::splash);
        if (c.agreed)
            zt::await(sp->setBool(SplashController::hasAgreedToTermsKey, *c.agreed));
        else
            zt::await(sp->remove(SplashController::hasAgreedToTermsKey));
        ASSERT_NE(openRoute(Routes::splash), nullptr) << pages().errors().join(u'\n').toStdString();
        auto *controller = zf::Container::instance().tryFind<SplashController>();
        ASSERT_NE(controller, nullptr);
        time.advance(1700ms);
        EXPECT_EQ(zf::Router::instance().current()->location(), Routes::splash) << "handed over too early";
        EXPECT_DOUBLE_EQ(controller->logoScale(), 1.0);
        time.advance(200ms);
        EXPECT_EQ(zf::Router::instance().current()->location(), c.expected);
        EXPECT_EQ(zf::Router::instance().depth(), 1);
        EXPECT_FALSE(zf::Container::instance().isRegistered<SplashController>());
    }
}

// A route opened meanwhile (a deep link) keeps the splash from navigating.
TEST_F(SplashPageTest, StaysWhenTheRouteWasLeftMeanwhile)
{
    zt::await(sp->setBool(SplashController::hasAgreedToTermsKey, true));
    ASSERT_NE(openRoute(Routes::splash), nullptr);
    zf::Router::instance().to(Routes::switchLanguage);
    time.advance(3s);
    EXPECT_EQ(zf::Router::instance().current()->location(), Routes::switchLanguage);
    EXPECT_EQ(zf::Router::instance().depth(), 2);
}

// A controller that goes while the logo or the progress still moves hands over nothing: the
// stages stop with it, and the splash route stays.
TEST_F(SplashPageTest, AControllerGoneDuringTheStagesHandsOverNothing)
{
    zt::await(sp->setBool(SplashController::hasAgreedToTermsKey, true));
    for (const auto after : {100ms, 900ms}) {
        SCOPED_TRACE(after.count());
        ASSERT_NE(openRoute(Routes::splash), nullptr);
        time.advance(after);
        ASSERT_TRUE(zf::Container::instance().remove<SplashController>({}, true));
        time.advance(3s);
        EXPECT_EQ(zf::Router::instance().current()->location(), Routes::splash);
    }
}

// Once the controller has gone (it deletes itself before it hands over) the page still shows the
// logo, the name, the slogan and the footer, at full size, until the next page covers it.
TEST_F(SplashPageTest, ThePageKeepsItsContentAtFullSizeOnceTheControllerIsGone)
{
    zt::await(sp->setBool(SplashController::hasAgreedToTermsKey, true));
    ASSERT_NE(openRoute(Routes::splash), nullptr);
    time.advance(100ms);
    ASSERT_TRUE(zf::Container::instance().remove<SplashController>({}, true));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QQuickItem *image = find(QStringLiteral("logoImage"));
    QQuickItem *slogan = find(QStringLiteral("slogan"));
    QQuickItem *footer = find(QStringLiteral("footer"));
    ASSERT_TRUE(image && slogan && footer);
    EXPECT_FALSE(image->property("source").toUrl().isEmpty());
    EXPECT_EQ(slogan->property("font").value<QFont>().family(), SplashController::sloganFontFamily());
    EXPECT_TRUE(footer->property("text").toString().contains(QStringLiteral("Zorkamo")));
}

} // namespace

namespace {

// The logo is decoded at the size it is drawn, and the stand-in glyph exists only for a logo that
// cannot be read.
TEST_F(SplashPageTest, TheLogoAtItsDrawnSizeAndTheStandInOnlyWhenItCannotBeRead)
{
    zt::await(sp->setBool(SplashController::hasAgreedToTermsKey, true));
    ASSERT_NE(openRoute(Routes::splash), nullptr) << pages().errors().join(u'\n').toStdString();
    QQuickItem *logo = find(QStringLiteral("logoImage"));
    QQuickItem *fallback = find(QStringLiteral("logoFallback"));
    ASSERT_NE(logo, nullptr);
    ASSERT_NE(fallback, nullptr);
    ASSERT_TRUE(zt::runUntil([&] { return logo->property("status").toInt() != 2; })); // not Loading
    EXPECT_EQ(logo->property("status").toInt(), 1); // Ready
    const double ratio = logo->window() ? logo->window()->effectiveDevicePixelRatio() : 1.0;
    EXPECT_EQ(logo->property("sourceSize").toSize(), QSize(120 * ratio, 120 * ratio));
    EXPECT_LE(logo->property("implicitWidth").toDouble(), 120 * ratio);
    EXPECT_EQ(fallback->property("item").value<QObject *>(), nullptr);

    logo->setProperty("source", QUrl(QStringLiteral("qrc:/no/such/logo.jpg")));
    ASSERT_TRUE(zt::runUntil([&] { return fallback->property("item").value<QObject *>() != nullptr; }));
    EXPECT_EQ(fallback->property("item").value<QObject *>()->property("name").toString(), QStringLiteral("menu_book"));
}

} // namespace
