/*
 * Checks when AppBadgeService puts a number on the app icon, using a fake platform badge that
 * records each count and a fake notification permission with scripted answers. An update passes
 * three gates before a count reaches the badge: the stored on/off switch, the platform's support
 * and the permission. The service remembers the support answer and whether it has already asked
 * for permission, so tests register a new instance wherever they need a new run.
 */
#include "fake_notifications.h"
#include "service_fixture.h"

#include "global/services/app_badge_service.h"

#include "app_badge.h"

namespace {

class FakeBadge final : public zf::AppBadge
{
public:
    // Installs itself as the process-wide badge, so it has to exist before a service uses the
    // badge, and one fake at a time can be active.
    FakeBadge() { zf::AppBadge::setInstance(this); }
    ~FakeBadge() override { zf::AppBadge::setInstance(nullptr); }

    QCoro::Task<bool> isSupported() override
    {
        ++supportCalls;
        // Because the function is a coroutine, the exception is kept in the task and surfaces
        // where the service awaits it, not at the call.
        if (failSupport)
            throw std::runtime_error("no launcher");
        co_return supported;
    }
    QCoro::Task<void> setCount(int value) override
    {
        // Records every put in order, so clearing appears as a 0 and a skipped update as no entry.
        counts.append(value);
        co_return;
    }

    bool supported = true;
    bool failSupport = false;
    int supportCalls = 0;
    QList<int> counts;
};

class AppBadgeServiceTest : public ServiceFixture
{
protected:
    AppBadgeService *start()
    {
        return zf::Container::instance().put<AppBadgeService>(std::make_unique<AppBadgeService>());
    }

    FakeBadge badge;
    FakePermission permission;
};

TEST_F(AppBadgeServiceTest, UpdatesAskSupportOnceAndPutTheCount)
{
    auto *service = start();
    zt::awaitVoid(service->updateBadge(5));
    zt::awaitVoid(service->setReviewWordsCount(7, true, {{QStringLiteral("旅游俄语"), 7}}));
    zt::awaitVoid(service->clearBadge());
    // Three updates, one question: the answer is kept for the life of the service.
    EXPECT_EQ(badge.supportCalls, 1);
    EXPECT_EQ(badge.counts, (QList<int>{5, 7, 0}));
    EXPECT_EQ(service->badgeCount(), 0);
}

TEST_F(AppBadgeServiceTest, UnsupportedOrFailingSupportSkipsEveryUpdate)
{
    // The first round has the platform answer no, the second has the question itself throw. Both
    // outcomes are remembered, so the second update does not ask again.
    for (const bool fail : {false, true}) {
        SCOPED_TRACE(fail);
        zf::Container::instance().remove<AppBadgeService>();
        badge.supported = false;
        badge.failSupport = fail;
        badge.supportCalls = 0;
        auto *service = start();
        zt::awaitVoid(service->updateBadge(3));
        zt::awaitVoid(service->updateBadge(4));
        EXPECT_EQ(badge.supportCalls, 1);
        EXPECT_TRUE(badge.counts.isEmpty());
    }
}

TEST_F(AppBadgeServiceTest, SwitchingOffClearsAndLaterUpdatesDoNothing)
{
    badge.supported = false; // switching off clears even where badges were never found
    auto *service = start();
    zt::awaitVoid(service->setBadgeEnabled(false));
    EXPECT_EQ(badge.counts, QList<int>{0});
    // Switching off puts its 0 without asking for support; a number left on the icon has to go in
    // any case.
    EXPECT_EQ(badge.supportCalls, 0);
    EXPECT_FALSE(sp->getBool(QString::fromLatin1(AppBadgeService::enabledKey), true));

    badge.supported = true;
    zt::awaitVoid(service->updateBadge(9));
    zt::awaitVoid(service->clearBadge());
    // While switched off, even clearBadge() puts nothing, so the single 0 from switching off
    // remains the whole record.
    EXPECT_EQ(badge.counts, QList<int>{0});
    EXPECT_EQ(badge.supportCalls, 0);

    // The switch survives the run; switching on puts the current count back.
    restart();
    service = start();
    EXPECT_FALSE(service->badgeEnabled());
    zt::awaitVoid(service->setBadgeEnabled(true));
    EXPECT_TRUE(sp->getBool(QString::fromLatin1(AppBadgeService::enabledKey), false));
    // The restarted service has a count of 0, so the second 0 comes from switching on; the 9
    // requested while off was not kept.
    EXPECT_EQ(badge.counts, (QList<int>{0, 0}));
}

TEST_F(AppBadgeServiceTest, DeniedPermissionIsRequestedOncePerRun)
{
    struct Case
    {
        zf::PermissionStatus status;
        // What the user would answer to a request. For restricted and provisional it is granted,
        // yet it has no effect because no request is made.
        zf::PermissionStatus answer;
        bool granted;
        int requests;
    };
    const QList<Case> cases{
        {zf::PermissionStatus::granted, zf::PermissionStatus::granted, true, 0},
        {zf::PermissionStatus::denied, zf::PermissionStatus::granted, true, 1},
        {zf::PermissionStatus::denied, zf::PermissionStatus::permanentlyDenied, false, 1},
        {zf::PermissionStatus::denied, zf::PermissionStatus::denied, false, 1},
        {zf::PermissionStatus::restricted, zf::PermissionStatus::granted, false, 0},
        {zf::PermissionStatus::provisional, zf::PermissionStatus::granted, false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.status));
        // Whether permission was already requested is remembered in the instance, so each case
        // needs its own.
        zf::Container::instance().remove<AppBadgeService>();
        permission.current = c.status;
        permission.answer = c.answer;
        permission.requestCalls = 0;
        auto *service = start();
        EXPECT_EQ(zt::await(service->ensureNotificationPermission()), c.granted);
        EXPECT_EQ(permission.requestCalls, c.requests);
        // Later calls of the run only read the status.
        zt::await(service->ensureNotificationPermission());
        zt::awaitVoid(service->updateBadge(2));
        // updateBadge() goes through the same permission check and must not lead to a second
        // request either.
        EXPECT_EQ(permission.requestCalls, c.requests);
    }
    // A new run asks again while the permission is still denied.
    zf::Container::instance().remove<AppBadgeService>();
    permission.current = zf::PermissionStatus::denied;
    permission.answer = zf::PermissionStatus::denied;
    permission.requestCalls = 0;
    // The granted cases above put counts on the badge; they have to go before the list can show
    // that a denied run puts none.
    badge.counts.clear();
    auto *service = start();
    zt::awaitVoid(service->updateBadge(2));
    zt::awaitVoid(service->updateBadge(3));
    EXPECT_EQ(permission.requestCalls, 1);
    EXPECT_TRUE(badge.counts.isEmpty());
}

} // namespace
