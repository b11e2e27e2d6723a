#pragma once

#include "signed_in_feature_test.h"

#include "global/services/app_badge_service.h"
#include "global/services/user_manager.h"
#include "modules/mine/bindings/mine_binding.h"
#include "modules/mine/controllers/mine_controller.h"

#include "app_badge.h"
#include "container.h"
#include "reactive.h"

#include <QList>

// The application icon's badge, as the platform would show it.
class RecordingBadge final : public zf::AppBadge
{
public:
    RecordingBadge() { zf::AppBadge::setInstance(this); }
    ~RecordingBadge() override { zf::AppBadge::setInstance(nullptr); }

    QCoro::Task<bool> isSupported() override { co_return true; }
    QCoro::Task<void> setCount(int value) override
    {
        counts.append(value);
        co_return;
    }

    QList<int> counts;
};

// A signed-in user (10086, the stand-in's fixture account) with the badge service and the
// "learning_completed" flag registered, as the application has them.
class MineFixture : public zt::SignedInFeatureTest
{
protected:
    void SetUp() override
    {
        zt::SignedInFeatureTest::SetUp();
        auto &c = zf::Container::instance();
        badgeService = c.put<AppBadgeService>(std::make_unique<AppBadgeService>());
        learningCompleted = c.put<zf::Observable<bool>>(std::make_unique<zf::Observable<bool>>(false), QStringLiteral("learning_completed"));
        UserManager::_instance().updateLoginUserInfo(UserInfoBean{.userId = fixtureUserId, .nickname = QStringLiteral("小熊")});
    }

    // The controller as the home route's binding makes it, once its first load is over.
    MineController *start()
    {
        MineController *controller = MineBinding::registerController();
        settle();
        return controller;
    }

    void signOut() { auth->signOut(); }

    QStringList errorToasts() const
    {
        QStringList found;
        for (const QString &toast : toasts)
            if (toast.startsWith(QStringLiteral("error:")))
                found << toast;
        return found;
    }

    RecordingBadge badge;
    AppBadgeService *badgeService = nullptr;
    zf::Observable<bool> *learningCompleted = nullptr;
};
