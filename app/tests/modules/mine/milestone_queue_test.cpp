#include <gtest/gtest.h>

#include "mine_fixture.h"

#include "modules/mine/utils/milestone_dialog_queue.h"

#include <chrono>
#include <functional>
#include <stdexcept>

using namespace std::chrono_literals;

namespace {

// Records the dialogs the queue opens and lets the test close them.
class MilestoneQueueTest : public MineFixture
{
protected:
    void SetUp() override
    {
        MineFixture::SetUp();
        installPresenter();
    }
    void installPresenter()
    {
        MilestoneUnlockDialog::presenter() = [this](const LearningMilestone &milestone, std::function<void()>, std::function<void()> closed) {
            shown << milestone.title;
            close = closed;
            ++open;
            maxOpen = std::max(maxOpen, open);
            return std::function<void()>([this] { ++dismissed; });
        };
    }
    void TearDown() override
    {
        MilestoneUnlockDialog::presenter() = nullptr;
        MineFixture::TearDown();
    }
    static LearningMilestone milestone(const QString &title) { return LearningMilestone{.id = title, .title = title}; }
    void closeDialog()
    {
        --open;
        auto closing = close;
        close = nullptr;
        closing();
        settle(50ms);
    }

    QStringList shown;
    std::function<void()> close;
    int open = 0;
    int maxOpen = 0;
    int dismissed = 0;
};

// One dialog at a time, in order, the next 400 ms after the previous one closed; milestones
// added meanwhile join the same run.
TEST_F(MilestoneQueueTest, OneDialogAtATimeInOrder)
{
    MilestoneDialogQueue &queue = MilestoneDialogQueue::instance();
    queue.addMilestones({milestone("连续3天"), milestone("学会50词")});
    settle(50ms);
    EXPECT_EQ(shown, QStringList{"连续3天"});
    queue.addMilestones({milestone("掌握率80%")});
    settle(50ms);
    EXPECT_EQ(shown.size(), 1) << "no second dialog over the first";
    closeDialog();
    EXPECT_EQ(shown.size(), 1) << "the next waits 400 ms";
    time.advance(400ms);
    settle(50ms);
    EXPECT_EQ(shown, (QStringList{"连续3天", "学会50词"}));
    closeDialog();
    settle(500ms);
    closeDialog();
    EXPECT_EQ(shown, (QStringList{"连续3天", "学会50词", "掌握率80%"}));
    EXPECT_EQ(maxOpen, 1);
    EXPECT_FALSE(queue.isProcessing());
    EXPECT_EQ(queue.pending(), 0);
}

// Signing out closes the dialog on screen, and the queue goes on with the next one.
TEST_F(MilestoneQueueTest, ADialogClosedBySignOutDoesNotBlockTheNext)
{
    MilestoneDialogQueue &queue = MilestoneDialogQueue::instance();
    queue.addMilestones({milestone("连续7天"), milestone("学会100词")});
    settle(50ms);
    ASSERT_EQ(shown.size(), 1);
    close = nullptr;
    signOut();
    settle(500ms);
    EXPECT_EQ(dismissed, 1);
    EXPECT_EQ(shown, (QStringList{"连续7天", "学会100词"}));
}

// Without a presenter there is no screen: the milestones pass and the queue ends idle. clear()
// empties it; the next add starts at once.
TEST_F(MilestoneQueueTest, WithoutAScreenTheQueueRunsEmptyAndClearRestarts)
{
    MilestoneUnlockDialog::presenter() = nullptr;
    MilestoneDialogQueue &queue = MilestoneDialogQueue::instance();
    queue.addMilestones({milestone("a"), milestone("b")});
    settle(1000ms);
    EXPECT_FALSE(queue.isProcessing());
    EXPECT_EQ(queue.pending(), 0);

    installPresenter();
    queue.addMilestones({milestone("c"), milestone("d")});
    settle(50ms);
    queue.clear();
    EXPECT_FALSE(queue.isProcessing());
    queue.addMilestones({milestone("e")});
    settle(50ms);
    EXPECT_EQ(shown, (QStringList{"c", "e"})) << "after clear the next add shows at once";
}

// A dialog that fails to open is logged and passed over: the next one shows, and no half-made
// dialog is left counted as open.
TEST_F(MilestoneQueueTest, ADialogThatFailsToOpenIsPassedOver)
{
    const auto working = MilestoneUnlockDialog::presenter();
    MilestoneUnlockDialog::presenter() = [working](const LearningMilestone &milestone, std::function<void()> shareDone,
                                                   std::function<void()> closed) -> std::function<void()> {
        if (milestone.title == QStringLiteral("坏的"))
            throw std::runtime_error("no view");
        return working(milestone, std::move(shareDone), std::move(closed));
    };
    MilestoneDialogQueue &queue = MilestoneDialogQueue::instance();
    queue.addMilestones({milestone("坏的"), milestone("学会200词")});
    settle(50ms);
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_FALSE(MilestoneUnlockDialog::isOpen()) << "the failed dialog is not left open";
    time.advance(400ms);
    settle(50ms);
    EXPECT_EQ(shown, QStringList{"学会200词"});
    EXPECT_TRUE(MilestoneUnlockDialog::isOpen());
    closeDialog();
    EXPECT_FALSE(MilestoneUnlockDialog::isOpen());
    EXPECT_FALSE(queue.isProcessing());
}

} // namespace
