#include <gtest/gtest.h>

#include "signed_in_feature_test.h"

#include "modules/reading/api/reading_api.h"
#include "modules/splash/splash_controller.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <chrono>

using namespace std::chrono_literals;

namespace {

using SplashPreloadTest = zt::SignedInFeatureTest;

// For a signed-in user the preload asks, half a second after the user record, for the first
// page of ten articles (and drops it); nothing before the pause.
TEST_F(SplashPreloadTest, AsksForTheFirstTenArticlesAfterThePause)
{
    backend.setReplyDelay(ReadingApi::pagePath, 0ms);
    auto preload = zt::start(asBool(SplashController::_startBackgroundPreloading()));
    ASSERT_TRUE(zt::runUntil([&] { return backend.countFor(QStringLiteral("/api/auth/userInfo")) == 1; }));
    zt::runUntil([] { return false; }, 100ms);
    EXPECT_EQ(backend.countFor(ReadingApi::pagePath), 0);
    time.advance(500ms);
    ASSERT_TRUE(zt::runUntil([&] { return preload->done; }));
    ASSERT_EQ(backend.countFor(ReadingApi::pagePath), 1);
    const QJsonObject body = QJsonDocument::fromJson(backend.lastFor(ReadingApi::pagePath)->body).object();
    EXPECT_EQ(body, (QJsonObject{{"current", 1}, {"size", 10}, {"status", "published"}}));
}

} // namespace
