/*
 * Swaps the static share sheet for a fake and clears the poster capture hook before a test, then
 * undoes both afterwards so that nothing leaks into the next one. Tests reach the fake through
 * `sheet`, and drive() plays share coroutines to their end on the fake clock.
 */
#pragma once

#include "feature_test.h"

#include "modules/share/fake_share_sheet.h"
#include "modules/share/share_poster_service.h"
#include "modules/share/share_utils.h"

#include "base/bean/user_beans.h"
#include "global/services/user_manager.h"

#include "folders.h"

#include <QDir>
#include <QImage>

#include <chrono>
#include <memory>

namespace share_test {

// A feature fixture with the fake share sheet in place and a signed-in user of the given
// nickname, invite code and avatar address.
class ShareFixture : public zt::FeatureTest
{
protected:
    void SetUp() override
    {
        zt::FeatureTest::SetUp();
        sheet = std::make_shared<FakeShareSheet>();
        ShareUtils::setShareSheet(sheet);
        SharePosterService::setCaptureForTesting({});
    }
    void TearDown() override
    {
        ShareUtils::setShareSheet(nullptr);
        SharePosterService::setCaptureForTesting({});
        zt::FeatureTest::TearDown();
    }

    void signIn(const QString &nickname, const QString &inviteCode, const QString &avatar = QString())
    {
        UserInfoBean user;
        user.userId = QStringLiteral("10086");
        // An empty argument leaves its field at the default, so a test can have a user without
        // that value.
        if (!nickname.isEmpty())
            user.nickname = nickname;
        if (!inviteCode.isEmpty())
            user.inviteCode = inviteCode;
        if (!avatar.isEmpty())
            user.avatar = avatar;
        UserManager::_instance().updateLoginUserInfo(user);
    }

    // Runs a task to its end, moving the fake clock while it waits.
    void drive(QCoro::Task<void> task)
    {
        // The task is passed as a parameter because the lambda object dies at the end of this
        // statement; a capture would dangle once the coroutine suspends.
        auto wrapped = [](QCoro::Task<void> t) -> QCoro::Task<bool> {
            co_await std::move(t);
            co_return true;
        }(std::move(task));
        auto pending = zt::start(std::move(wrapped));
        // Gives up after 2000 rounds of at most 50 ms, or 100 s of fake time.
        for (int i = 0; i < 2000 && !pending->done; ++i)
            if (!zt::runUntil([&] { return pending->done; }, std::chrono::milliseconds(10)))
                time.advance(std::chrono::milliseconds(50));
        ASSERT_TRUE(pending->done);
        ASSERT_TRUE(pending->error.isEmpty()) << pending->error.toStdString();
    }

    QStringList posterFiles() const
    {
        return QDir(zf::Folders::temporary()).entryList({QStringLiteral("share_poster_*.png")}, QDir::Files);
    }

    std::shared_ptr<FakeShareSheet> sheet;
};

} // namespace share_test
