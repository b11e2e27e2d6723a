#include <gtest/gtest.h>

#include "base/network_utils.h"
#include "base/sp_service.h"
#include "feature_test.h"

#include "container.h"

#include <qcoro/qcorotask.h>

namespace {

class CaseBoundaryTest : public zt::FeatureTest
{
};

QCoro::Task<void> lookUpThenReadTheStore(bool *landed, SpService **seen)
{
    co_await NetworkUtils::lookupHost(QStringLiteral("localhost"));
    *landed = true;
    *seen = zf::Container::instance().tryFind<SpService>();
}

} // namespace

// A name look-up still under way when a case ends resumes its caller from the application object,
// which outlives the case. It lands while the case's services are there, not in the next case
// against services made afresh (or already gone: the caller's client held the old ones).
TEST_F(CaseBoundaryTest, ALookUpUnderWayLandsBeforeTheServicesAreTakenDown)
{
    bool landed = false;
    SpService *seen = nullptr;
    lookUpThenReadTheStore(&landed, &seen);
    ASSERT_FALSE(landed) << "the look-up resumes from a later turn of the loop";
    EXPECT_EQ(NetworkUtils::pendingLookups(), 1);

    resetProcessState();

    EXPECT_TRUE(landed);
    EXPECT_EQ(seen, sp) << "the continuation saw this case's store";
    EXPECT_EQ(NetworkUtils::pendingLookups(), 0);
    EXPECT_EQ(zf::Container::instance().tryFind<SpService>(), nullptr) << "and the services went after it";
}
