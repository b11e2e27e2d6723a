#include <gtest/gtest.h>

#include "mine_fixture.h"
#include "ink_checks.h"
#include "in_reach.h"
#include "large_text.h"
#include "qml_warnings.h"
#include "screen_size.h"
#include "screenshots.h"

#include "base/api/check_in_api.h"
#include "config/app_routes.h"
#include "global/services/haptic_feedback_service.h"
#include "modules/mine/utils/milestone_dialog_queue.h"
#include "modules/mine/widgets/milestone_unlock_dialog_model.h"
#include "modules/share/fake_share_sheet.h"
#include "modules/share/share_poster_service.h"
#include "modules/share/share_poster_widget.h"
#include "modules/share/share_utils.h"
#include "modules/web_page/web_view_page.h"
#include "base/sp_service.h"
#include "global/services/theme_service.h"
#include "services/user_statistics/learning_milestone_service.h"
#include "services/user_statistics/learning_statistics_service.h"
#include "services/user_statistics/statistics_days.h"
#include "utils/screen_utils.h"

#include "container.h"
#include "folders.h"
#include "router.h"

#include <QDir>
#include <QQuickItem>
#include <QTest>

#include <chrono>
#include <memory>
#include <stdexcept>

using namespace std::chrono_literals;

namespace {

// The me tab's cards in the home shell, against the stand-in.
class MineCardsPageTest : public MineFixture
{
protected:
    void SetUp() override
    {
        MineFixture::SetUp();
        time.clock.setNow(QDateTime(QDate(2026, 6, 10), QTime(10, 0)));
    }
    void openMeTab(QSize size = QSize(400, 800))
    {
        pages().resize(size);
        QQuickItem *page = openRoute(Routes::home);
        ASSERT_NE(page, nullptr) << pages().errors().join(u'\n').toStdString();
        ScreenUtils::_instance().setWindow(&pages().window());
        ScreenUtils::_instance().didChangeMetrics();
        zf::RouteContext *route = zf::Router::instance().current();
        if (QObject *home = route ? route->controller() : nullptr)
            QMetaObject::invokeMethod(home, "changeTabIndex", Q_ARG(int, MineController::mineTabIndex));
        settle();
        pages().render();
    }
    QQuickItem *inWindow(const char *name) { return zt::findItem(pages().window().contentItem(), QString::fromLatin1(name)); }
    QQuickItem *inTab(const char *name) { return zt::findItem(find(QStringLiteral("tab_4")), QString::fromLatin1(name)); }
    bool shown(const char *name)
    {
        QQuickItem *item = inTab(name);
        return item && zt::isShown(item);
    }
    QString text(const char *name)
    {
        QQuickItem *item = inTab(name);
        return item ? item->property("text").toString() : QStringLiteral("<none>");
    }
    bool tap(QQuickItem *item)
    {
        const bool done = pages().tap(item);
        settle(100ms);
        pages().render();
        return done;
    }
    bool shot(const QString &name) { return pages().screenshot(zt::screenshotPath(name)); }
    // Scrolls the tab to its end, where the sign-out bar is.
    void scrollToEnd()
    {
        QQuickItem *flick = inTab("mineScroll");
        ASSERT_NE(flick, nullptr);
        flick->setProperty("contentY", std::max(0.0, flick->property("contentHeight").toDouble() - flick->height()));
        settle(100ms);
        pages().render();
    }
};

// The stand-in runs a challenge: its entry sits in the user card and opens "/check-in" with the
// status; without an entry to show the card is not there.
TEST_F(MineCardsPageTest, CheckInEntryFollowsTheActivityStatus)
{
    openMeTab();
    ASSERT_TRUE(shown("checkInPromotionCard")) << pages().errors().join(u'\n').toStdString();
    EXPECT_EQ(text("checkInTitle"), QStringLiteral("七日打卡挑战"));
    EXPECT_TRUE(shot(QStringLiteral("mine-check-in-entry-light.png")));
    theme->toggleTheme();
    pages().resize(QSize(1300, 740));
    ScreenUtils::_instance().didChangeMetrics();
    settle(100ms);
    pages().render();
    EXPECT_TRUE(shot(QStringLiteral("mine-signed-in-1300-dark.png")));
    theme->toggleTheme();
    ASSERT_TRUE(tap(inTab("checkInPromotionCard")));
    ASSERT_EQ(zf::Router::instance().currentRoute(), Routes::checkIn);
    const QVariantMap status = zf::Router::instance().current()->argument(QStringLiteral("activityStatus")).toMap();
    EXPECT_EQ(status.value(QStringLiteral("activityName")).toString(), QStringLiteral("七日打卡挑战"));
    EXPECT_TRUE(status.value(QStringLiteral("showEntry")).toBool());
}

// On a narrow phone the entry shows the challenge's name and its rules whole, inside the card,
// and still opens the check-in page.
TEST_F(MineCardsPageTest, CheckInEntryReadsWholeOnANarrowPhone)
{
    const QSize windows[] = {QSize(360, 640), QSize(320, 640)};
    const char *const texts[] = {"checkInTitle", "checkInDescription"};
    const auto sceneBox = [](const QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    openMeTab(windows[0]);
    for (const QSize window : windows) {
        pages().resize(window);
        ScreenUtils::_instance().didChangeMetrics();
        settle(100ms);
        pages().render();
        QQuickItem *card = inTab("checkInPromotionCard");
        ASSERT_TRUE(card && zt::isShown(card)) << pages().errors().join(u'\n').toStdString();
        for (const char *name : texts) {
            SCOPED_TRACE(QStringLiteral("%1 at %2 wide").arg(QLatin1String(name)).arg(window.width()).toStdString());
            QQuickItem *label = inTab(name);
            ASSERT_NE(label, nullptr);
            EXPECT_FALSE(label->property("text").toString().isEmpty());
            EXPECT_FALSE(label->property("truncated").toBool()) << label->property("text").toString().toStdString();
            EXPECT_GE(label->height() + 0.5, label->property("contentHeight").toDouble());
            EXPECT_TRUE(sceneBox(card).contains(sceneBox(label))) << "the text stays inside its card";
        }
    }
    ASSERT_TRUE(tap(inTab("checkInPromotionCard")));
    EXPECT_EQ(zf::Router::instance().currentRoute(), Routes::checkIn);
}

// The user card on a phone at the largest text size: the name reads whole beside the gender
// chip, and the check-in entry keeps the challenge's name on one line, with "去打卡" going under
// the rules rather than squeezing them into a narrow strip. At the normal size the entry stays
// one row.
TEST_F(MineCardsPageTest, TheUserCardReadsOnANarrowPhoneAtTheLargestTextSize)
{
    const auto sceneBox = [](const QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    const struct
    {
        int width;
        double scale;
        bool oneRow;
    } looks[] = {{360, 1.0, true}, {320, 1.6, false}, {360, 1.6, false}};
    openMeTab(QSize(360, 640));
    for (const auto &look : looks) {
        SCOPED_TRACE(testing::Message() << look.width << " px, text at " << look.scale);
        zt::resizeScreen(pages(), QSize(look.width, 640));
        ASSERT_TRUE(zt::setTextScale(pages(), look.scale));
        settle(100ms);
        pages().render();
        QQuickItem *name = inTab("profileName");
        ASSERT_TRUE(name && zt::isShown(name));
        EXPECT_EQ(name->property("text").toString(), QStringLiteral("小熊"));
        EXPECT_FALSE(name->property("truncated").toBool()) << "the name is cut";
        EXPECT_FALSE(sceneBox(name).intersects(sceneBox(inTab("genderChip")))) << "the name runs into the chip";
        QQuickItem *card = inTab("checkInPromotionCard");
        ASSERT_TRUE(card && zt::isShown(card)) << pages().errors().join(u'\n').toStdString();
        QQuickItem *title = inTab("checkInTitle");
        QQuickItem *rules = inTab("checkInDescription");
        QQuickItem *go = inTab("checkInGoChip");
        ASSERT_TRUE(title && rules && go);
        EXPECT_EQ(title->property("lineCount").toInt(), 1) << "the challenge's name breaks at " << title->width() << " px";
        const QRectF cardBox = sceneBox(card).adjusted(-0.5, -0.5, 0.5, 0.5);
        for (QQuickItem *item : {title, rules, go})
            EXPECT_TRUE(cardBox.contains(sceneBox(item))) << item->objectName().toStdString() << " leaves the card";
        for (QQuickItem *text : {title, rules}) {
            EXPECT_FALSE(text->property("truncated").toBool()) << text->property("text").toString().toStdString();
            EXPECT_FALSE(sceneBox(text).intersects(sceneBox(go))) << "去打卡 lies over " << text->objectName().toStdString();
        }
        if (look.oneRow)
            EXPECT_GE(sceneBox(go).left(), sceneBox(rules).right()) << "去打卡 left the row";
        else
            EXPECT_GE(sceneBox(go).top(), sceneBox(rules).bottom()) << "去打卡 stayed beside the rules";
    }
}

TEST_F(MineCardsPageTest, NoCheckInEntryWithoutAnActivityToShow)
{
    backend.replaceRoute(QStringLiteral("POST"), CheckInApi::activityStatusPath, [](const zt::RecordedRequest &) {
        return zt::StandInReply::json(R"({"success":true,"code":2000,"data":{"showEntry":false,"hasParticipating":false}})");
    });
    openMeTab();
    ASSERT_TRUE(shown("userProfileCard"));
    EXPECT_FALSE(shown("checkInPromotionCard"));
}

// "取消" and a tap outside keep the user signed in; "确认退出" closes the dialog, signs out and
// says so, and the tab turns to the guest's cards; the profile card that goes with the profile
// reads none of it on its way out.
TEST_F(MineCardsPageTest, SignOutThroughTheDialog)
{
    zt::QmlWarnings warnings;
    openMeTab();
    ASSERT_TRUE(shown("logoutButton"));
    scrollToEnd();
    QQuickItem *button = inTab("logoutButton");
    ASSERT_TRUE(tap(button));
    ASSERT_TRUE(button->property("dialogOpen").toBool());
    EXPECT_TRUE(shot(QStringLiteral("mine-logout-dialog-light.png")));
    ASSERT_TRUE(tap(inWindow("logoutCancel")));
    EXPECT_FALSE(button->property("dialogOpen").toBool());
    EXPECT_TRUE(auth->isLoggedInValue());

    ASSERT_TRUE(tap(button));
    ASSERT_TRUE(button->property("dialogOpen").toBool());
    ASSERT_TRUE(tap(inWindow("logoutConfirm")));
    EXPECT_FALSE(button->property("dialogOpen").toBool());
    EXPECT_FALSE(auth->isLoggedInValue());
    EXPECT_TRUE(toasts.contains(QStringLiteral("success:您已退出登录"))) << toasts.join(u' ').toStdString();
    settle();
    pages().render();
    EXPECT_TRUE(shown("loginCtaCard"));
    EXPECT_FALSE(shown("logoutButton"));
    EXPECT_FALSE(shown("figure_ranking"));
    EXPECT_EQ(text("figureValue_learned"), QStringLiteral("0"));
    EXPECT_TRUE(warnings.lines().isEmpty()) << warnings.lines().join(u'\n').toStdString();
}

// In either theme the learner reads the sign-out dialog's two answers: the quiet "取消" on the
// dialog's card and the white "确认退出" on its orange button.
TEST_F(MineCardsPageTest, TheSignOutDialogsAnswersReadInBothThemes)
{
    openMeTab();
    scrollToEnd();
    QQuickItem *button = inTab("logoutButton");
    ASSERT_TRUE(tap(button));
    ASSERT_TRUE(button->property("dialogOpen").toBool());
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        if (theme->isDarkMode() != dark)
            theme->toggleTheme();
        settle(100ms);
        pages().render();
        QQuickItem *cancel = inWindow("logoutCancel");
        ASSERT_TRUE(zt::isShown(cancel));
        const QString cancelFault = zt::readingFault(cancel, dark);
        EXPECT_TRUE(cancelFault.isEmpty()) << "取消: " << cancelFault.toStdString();
        QQuickItem *confirm = inWindow("logoutConfirmLabel");
        ASSERT_TRUE(zt::isShown(confirm));
        const QString confirmFault = zt::inkOnBackdropFault(confirm);
        EXPECT_TRUE(confirmFault.isEmpty()) << "确认退出: " << confirmFault.toStdString();
    }
}

// The recruitment tile's dialog: "稍后了解" only closes it, "立即申请" closes it and slides in the
// customer-service chat.
// On a short window (a phone held sideways, a low desktop window) the agent recruitment dialog
// stays inside it, opened there or with the window made short while it shows: its benefits scroll
// above the two buttons until the last one comes into sight, and 稍后了解 still closes it.
TEST_F(MineCardsPageTest, OnAShortWindowTheAgentDialogKeepsItsButtonsInReach)
{
    openMeTab();
    MineController *mine = MineBinding::registerController();
    for (const QSize size : {QSize(760, 360), QSize(400, 300)}) {
        for (const bool whileOpen : {false, true}) {
            SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height() << (whileOpen ? ", made short while open" : ""));
            zt::resizeScreen(pages(), whileOpen ? QSize(400, 800) : size);
            mine->handleFeatureServiceTap(QStringLiteral("agent_recruitment"));
            settle(100ms);
            pages().render();
            if (whileOpen)
                zt::resizeScreen(pages(), size);
            QQuickItem *later = inWindow("agentLater");
            ASSERT_TRUE(zt::isShown(later));
            QQuickItem *dialog = later;
            while (dialog->parentItem() && !dialog->inherits("QQuickPopupItem"))
                dialog = dialog->parentItem();
            // The last benefit's line, by its text.
            QQuickItem *lastBenefit = nullptr;
            const std::function<void(QQuickItem *)> look = [&](QQuickItem *item) {
                if (item->property("text").toString() == QStringLiteral("提供完整的推广素材和培训支持以及售后支持"))
                    lastBenefit = item;
                for (QQuickItem *child : item->childItems())
                    look(child);
            };
            look(dialog);
            ASSERT_NE(lastBenefit, nullptr);
            EXPECT_TRUE(zt::dragIntoSight(pages(), dialog, lastBenefit, [this] { settle(100ms); })) << "the last benefit comes into sight";
            for (const char *name : {"agentLater", "agentApply"})
                EXPECT_TRUE(zt::wholeInSight(inWindow(name))) << name << " stays whole in sight";
            ASSERT_TRUE(tap(later));
            EXPECT_FALSE(zt::isShown(inWindow("agentApply"))) << "稍后了解 closes it";
        }
    }
}

// On a phone, at the normal and at the largest text size, the agent recruitment dialog's two
// buttons show their labels whole inside them and the dialog reads whole in its window; where a
// third of the row holds 稍后了解 (a wider window at the normal size) the row is still shared 1 : 2,
// and where the two do not fit side by side (a 320 px phone at the largest size) they are stacked.
TEST_F(MineCardsPageTest, TheAgentDialogsButtonsReadWholeAtTheLargestTextSize)
{
    const auto sceneBox = [](const QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    const struct
    {
        QSize window;
        double scale;
        bool shared;
    } cases[] = {{QSize(420, 760), 1.0, true}, {QSize(360, 640), 1.0, false}, {QSize(360, 640), 1.6, false},
                 {QSize(320, 640), 1.6, false}, {QSize(760, 360), 1.6, false}};
    openMeTab();
    MineController *mine = MineBinding::registerController();
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.window.width() << "x" << c.window.height() << ", text at " << c.scale);
        zt::resizeScreen(pages(), c.window);
        ASSERT_TRUE(zt::setTextScale(pages(), c.scale));
        mine->handleFeatureServiceTap(QStringLiteral("agent_recruitment"));
        settle(100ms);
        pages().render();
        QQuickItem *later = inWindow("agentLater");
        QQuickItem *apply = inWindow("agentApply");
        ASSERT_TRUE(later && apply && zt::isShown(apply));
        for (QQuickItem *button : {later, apply}) {
            QQuickItem *label = button->property("contentItem").value<QQuickItem *>();
            ASSERT_NE(label, nullptr);
            SCOPED_TRACE(label->property("text").toString().toStdString());
            EXPECT_FALSE(label->property("truncated").toBool()) << "the label is cut";
            EXPECT_TRUE(sceneBox(button).adjusted(-0.5, -0.5, 0.5, 0.5).contains(sceneBox(label))) << "the label leaves its button";
        }
        EXPECT_FALSE(sceneBox(later).intersects(sceneBox(apply))) << "the buttons run into each other";
        const QStringList faults = zt::popupTextFaults(apply);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
        for (QQuickItem *button : {later, apply})
            EXPECT_TRUE(zt::wholeInSight(button)) << button->objectName().toStdString() << " is out of reach";
        if (c.shared)
            EXPECT_NEAR(apply->width(), 2 * later->width(), 1);
        ASSERT_TRUE(tap(later));
        ASSERT_FALSE(zt::isShown(inWindow("agentApply")));
    }
}

TEST_F(MineCardsPageTest, AgentRecruitmentDialogLeadsToTheChat)
{
    openMeTab();
    MineController *mine = MineBinding::registerController();
    mine->handleFeatureServiceTap(QStringLiteral("agent_recruitment"));
    settle(100ms);
    pages().render();
    QQuickItem *apply = inWindow("agentApply");
    ASSERT_NE(apply, nullptr);
    ASSERT_TRUE(zt::isShown(apply));
    EXPECT_TRUE(shot(QStringLiteral("mine-agent-dialog-light.png")));
    theme->toggleTheme();
    pages().render();
    EXPECT_TRUE(shot(QStringLiteral("mine-agent-dialog-dark.png")));
    theme->toggleTheme();
    pages().render();
    ASSERT_TRUE(tap(inWindow("agentLater")));
    EXPECT_FALSE(zt::isShown(inWindow("agentApply")));
    EXPECT_EQ(zf::Router::instance().currentRoute(), Routes::home);

    mine->handleFeatureServiceTap(QStringLiteral("agent_recruitment"));
    settle(100ms);
    pages().render();
    ASSERT_TRUE(tap(inWindow("agentApply")));
    settle();
    EXPECT_FALSE(zt::isShown(inWindow("agentApply")));
    zf::RouteContext *route = zf::Router::instance().current();
    ASSERT_NE(route, nullptr);
    auto *chat = qobject_cast<WebViewPage *>(route->controller());
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(chat->title(), QStringLiteral("联系客服"));
    EXPECT_EQ(chat->linkUrl(), MineController::customerServiceUrl());
}

// A guest: the invitation with both buttons, no ranking, and every tap on the statistics card
// leads to "/login"; on a large screen the buttons stand at the right.
TEST_F(MineCardsPageTest, GuestCards)
{
    signOut();
    openMeTab();
    ASSERT_TRUE(shown("loginCtaCard"));
    EXPECT_TRUE(shown("loginButton"));
    EXPECT_TRUE(shown("registerButton"));
    EXPECT_FALSE(shown("loginButtonWide"));
    EXPECT_FALSE(shown("figure_ranking"));
    ASSERT_TRUE(tap(inTab("figure_learned")));
    EXPECT_EQ(zf::Router::instance().currentRoute(), Routes::login);
}

// Signed in: the ranking figure of the fixture account, the grid's rows of four, a tile's tap.
TEST_F(MineCardsPageTest, SignedInFiguresAndGrid)
{
    openMeTab();
    ASSERT_TRUE(shown("learningStatisticsCard"));
    QQuickItem *grid = inTab("featureServicesGrid");
    ASSERT_NE(grid, nullptr);
    const int tiles = int(MineBinding::registerController()->featureServices().size());
    ASSERT_GT(tiles, 4);
    EXPECT_EQ(grid->property("rowCount").toInt(), (tiles + 3) / 4);
    ASSERT_TRUE(tap(inTab("featureTile_study_record")));
    EXPECT_EQ(zf::Router::instance().currentRoute(), Routes::learningRecord);
}

// ---- The milestone dialog ------------------------------------------------------------------------

class MilestoneDialogTest : public MineFixture
{
protected:
    void SetUp() override
    {
        MineFixture::SetUp();
        time.clock.setNow(QDateTime(QDate(2026, 6, 10), QTime(10, 0)));
        auto &c = zf::Container::instance();
        milestones = c.tryFind<LearningMilestoneService>();
        if (!milestones)
            milestones = c.put<LearningMilestoneService>(std::make_unique<LearningMilestoneService>());
        // The user's haptic switch off: the dialog's impacts reach the device all the same.
        sp->setBool(QString::fromLatin1(HapticFeedbackService::key), false);
        auto device = std::make_unique<RecordingHapticDevice>();
        recorded = device.get();
        c.put<HapticFeedbackService>(std::make_unique<HapticFeedbackService>(std::move(device)));
        sheet = std::make_shared<FakeShareSheet>();
        ShareUtils::setShareSheet(sheet);
        MilestoneUnlockDialog::presenter() = MilestoneUnlockDialogModel::present;
        // The page below: it counts the Escape and Back keys that reach it, and has a field that
        // Tab would move to.
        below = loadSnippet("Item { anchors.fill: parent; focus: true; property int backKeys: 0;"
                            " Keys.onPressed: event => { if (event.key === Qt.Key_Escape || event.key === Qt.Key_Back) ++backKeys }"
                            " TextInput { objectName: \"belowField\"; width: 100; height: 30; activeFocusOnTab: true } }",
                            QSize(400, 760));
        attachOverlay();
    }
    void TearDown() override
    {
        MilestoneUnlockDialogModel::setShareStepsForTesting({});
        SharePosterService::setCaptureForTesting({});
        ShareUtils::setShareSheet(nullptr);
        MilestoneUnlockDialog::presenter() = nullptr;
        MineFixture::TearDown();
    }
    LearningMilestone milestone(int index) const { return milestones->milestones().at(index); }
    QQuickItem *inWindow(const char *name) { return zt::findItem(pages().window().contentItem(), QString::fromLatin1(name)); }
    bool dialogShown()
    {
        QQuickItem *dialog = inWindow("milestoneUnlockDialog");
        return dialog && zt::isShown(dialog);
    }
    bool tap(const char *name)
    {
        const bool done = pages().tap(inWindow(name));
        settle(100ms);
        pages().render();
        return done;
    }
    bool shared(const LearningMilestone &m) const { return sp->getBool(LearningMilestoneService::sharedPrefix + m.id); }
    // Shows the dialog of `m` as the queue does and counts the runs of its close callback.
    void show(const LearningMilestone &m)
    {
        done = 0;
        auto shown = MilestoneUnlockDialog::show(m, [this] { ++done; });
        settle(100ms);
        pages().render();
    }

    QQuickItem *below = nullptr;
    LearningMilestoneService *milestones = nullptr;
    RecordingHapticDevice *recorded = nullptr;
    std::shared_ptr<FakeShareSheet> sheet;
    int done = 0;
};

// The medal's icon by name (a trophy for anything else) and colours channel by channel, a low
// alpha byte included.
TEST(MilestoneUnlockDialogLook, IconsColoursAndKinds)
{
    EXPECT_EQ(MilestoneUnlockDialogModel::iconOf(QStringLiteral("local_fire_department")), QStringLiteral("local_fire_department"));
    EXPECT_EQ(MilestoneUnlockDialogModel::iconOf(QStringLiteral("library_books")), QStringLiteral("library_books"));
    EXPECT_EQ(MilestoneUnlockDialogModel::iconOf(QStringLiteral("star")), QStringLiteral("star"));
    EXPECT_EQ(MilestoneUnlockDialogModel::iconOf(QStringLiteral("rocket")), QStringLiteral("emoji_events"));
    EXPECT_EQ(MilestoneUnlockDialogModel::iconOf(QString()), QStringLiteral("emoji_events"));
    const MilestoneUnlockDialogModel model(LearningMilestone{.color = 0x40FF7043, .secondColor = 0xFFFFA270}, {}, {});
    EXPECT_EQ(model.color().alpha(), 0x40);
    EXPECT_EQ(model.color().red(), 0xFF);
    EXPECT_EQ(model.color().green(), 0x70);
    EXPECT_EQ(model.secondColor().alpha(), 0xFF);
    EXPECT_EQ(MilestoneUnlockDialogModel::typeName(MilestoneType::continuousDays), QStringLiteral("continuousDays"));
    EXPECT_EQ(MilestoneUnlockDialogModel::typeName(MilestoneType::totalWords), QStringLiteral("totalWords"));
    EXPECT_EQ(MilestoneUnlockDialogModel::typeName(MilestoneType::masteryRate), QStringLiteral("masteryRate"));
}

// On a short window (a phone held sideways, a low desktop window) the milestone dialog stays
// inside it, opened there or with the window made short while it shows: a drag brings its two
// buttons whole into sight, and "稍后" still closes it.
TEST_F(MilestoneDialogTest, OnAShortWindowItsButtonsComeIntoReach)
{
    for (const QSize size : {QSize(760, 360), QSize(400, 300)}) {
        for (const bool whileOpen : {false, true}) {
            SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height() << (whileOpen ? ", made short while open" : ""));
            zt::resizeScreen(pages(), whileOpen ? QSize(400, 800) : size);
            show(milestone(0));
            ASSERT_TRUE(dialogShown()) << pages().errors().join(u'\n').toStdString();
            if (whileOpen)
                zt::resizeScreen(pages(), size);
            QQuickItem *frame = inWindow("milestoneFrame");
            QQuickItem *later = inWindow("milestoneLater");
            ASSERT_TRUE(frame && later);
            EXPECT_TRUE(zt::dragIntoSight(pages(), frame, later, [this] { settle(100ms); })) << "稍后 comes into reach";
            EXPECT_TRUE(zt::wholeInSight(inWindow("milestoneShare"))) << "and the share button beside it";
            ASSERT_TRUE(tap("milestoneLater"));
            EXPECT_FALSE(dialogShown()) << "稍后 closes it";
        }
    }
}

// "稍后" closes it and shares and marks nothing; the veil does not close it.
TEST_F(MilestoneDialogTest, LaterMarksNothing)
{
    const LearningMilestone seven = milestone(0);
    show(seven);
    ASSERT_TRUE(dialogShown()) << pages().errors().join(u'\n').toStdString();
    QQuickItem *title = inWindow("milestoneTitle");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->property("text").toString(), seven.title);
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("milestone-dialog-light.png"))));
    theme->toggleTheme();
    pages().render();
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("milestone-dialog-dark.png"))));

    ASSERT_TRUE(tap("milestoneBarrier"));
    EXPECT_TRUE(dialogShown()) << "a tap on the veil leaves it open";
    ASSERT_TRUE(tap("milestoneLater"));
    EXPECT_FALSE(dialogShown());
    EXPECT_FALSE(MilestoneUnlockDialog::isOpen());
    settle(1s);
    EXPECT_TRUE(sheet->requests.isEmpty());
    EXPECT_FALSE(shared(seven));
    EXPECT_FALSE(milestones->hasSharedToday());
    EXPECT_EQ(done, 0);
    ASSERT_NE(recorded, nullptr);
    EXPECT_EQ(recorded->events, QStringList{QStringLiteral("medium")});
}

// While the dialog is open no key reaches the page below: Escape and Back neither close it nor
// go to the page, Tab moves no focus to a field under the veil, so typing changes nothing there;
// once a button closed it, the page has the keys again.
TEST_F(MilestoneDialogTest, TheDialogHoldsTheKeysWhileOpen)
{
    ASSERT_NE(below, nullptr);
    QQuickItem *field = zt::findItem(below, QStringLiteral("belowField"));
    ASSERT_NE(field, nullptr);
    for (const char *button : {"milestoneLater", "milestoneShare"}) {
        SCOPED_TRACE(button);
        below->forceActiveFocus();
        const int before = below->property("backKeys").toInt();
        show(milestone(0));
        ASSERT_TRUE(dialogShown());
        for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Back, Qt::Key_Tab, Qt::Key_X})
            QTest::keyClick(&pages().window(), key);
        settle(100ms);
        pages().render();
        EXPECT_TRUE(dialogShown()) << "only the buttons close it";
        EXPECT_EQ(below->property("backKeys").toInt(), before);
        EXPECT_FALSE(field->hasActiveFocus()) << "Tab moved the focus under the veil";
        EXPECT_EQ(field->property("text").toString(), QString());
        ASSERT_TRUE(tap(button));
        EXPECT_FALSE(dialogShown());
        QTest::keyClick(&pages().window(), Qt::Key_Escape);
        EXPECT_EQ(below->property("backKeys").toInt(), before + 1) << "the page has the keys again";
        settle(1s);
    }
}

// "立即分享": the dialog goes at once, the poster of the milestone's own figures is shared, then
// the milestone and the day are marked, "分享成功！" follows 500 ms later and the callback runs.
TEST_F(MilestoneDialogTest, ShareMarksTheMilestoneAndTheDay)
{
    QStringList drawn;
    SharePosterService::setCaptureForTesting([&drawn](const SharePosterWidget &poster) -> std::optional<QByteArray> {
        poster.render(1.0);
        drawn = poster.drawnTexts();
        return std::nullopt;
    });
    const LearningMilestone seven = milestone(0);
    show(seven);
    ASSERT_TRUE(dialogShown());
    ASSERT_TRUE(pages().tap(inWindow("milestoneShare")));
    zt::runUntil([] { return false; }, 20ms);
    EXPECT_FALSE(dialogShown()) << "closed before the share";
    settle(300ms);
    EXPECT_FALSE(toasts.contains(QStringLiteral("success:分享成功！"))) << "not before 500 ms";
    settle(1s);
    EXPECT_TRUE(toasts.contains(QStringLiteral("success:分享成功！"))) << toasts.join(u' ').toStdString();
    EXPECT_TRUE(shared(seven));
    EXPECT_TRUE(milestones->hasSharedToday());
    EXPECT_EQ(sp->getString(LearningMilestoneService::dailyShareDateKey), QStringLiteral("2026-06-10"));
    EXPECT_EQ(done, 1);
    ASSERT_EQ(sheet->requests.size(), 1);
    const QString poster = drawn.join(u'|');
    EXPECT_TRUE(poster.contains(seven.title)) << poster.toStdString();
    EXPECT_TRUE(poster.contains(QStringLiteral("连续学习 7 天"))) << poster.toStdString();
    EXPECT_TRUE(poster.contains(seven.description)) << poster.toStdString();
    EXPECT_TRUE(poster.contains(QStringLiteral("小熊"))) << "the user's own name";
    ASSERT_NE(recorded, nullptr);
    EXPECT_EQ(recorded->events, (QStringList{QStringLiteral("medium"), QStringLiteral("medium")}));
}

// A second share on the same day marks its milestone and leaves the day's record alone.
TEST_F(MilestoneDialogTest, OnlyTheDaysFirstShareMarksTheDay)
{
    int dayMarks = 0;
    MilestoneShareSteps steps = MilestoneShareSteps::services();
    steps.sharePoster = [](LearningMilestone) -> QCoro::Task<void> { co_return; };
    const auto markDay = steps.markSharedToday;
    steps.markSharedToday = [markDay, &dayMarks] {
        ++dayMarks;
        return markDay();
    };
    MilestoneUnlockDialogModel::setShareStepsForTesting(steps);
    show(milestone(0));
    ASSERT_TRUE(tap("milestoneShare"));
    settle(1s);
    show(milestone(4));
    ASSERT_TRUE(tap("milestoneShare"));
    settle(1s);
    EXPECT_TRUE(shared(milestone(0)));
    EXPECT_TRUE(shared(milestone(4)));
    EXPECT_EQ(dayMarks, 1);
    EXPECT_EQ(done, 1);

    // The next day's first share marks the new day.
    time.advance(24h);
    show(milestone(8));
    ASSERT_TRUE(tap("milestoneShare"));
    settle(1s);
    EXPECT_EQ(dayMarks, 2);
}

// A share step that fails stops the steps: no marks, no callback, "分享失败，请重试".
TEST_F(MilestoneDialogTest, FailingShareLeavesTheMarksUnwritten)
{
    MilestoneShareSteps steps = MilestoneShareSteps::services();
    steps.sharePoster = [](LearningMilestone) -> QCoro::Task<void> {
        throw std::runtime_error("海报服务异常");
        co_return;
    };
    MilestoneUnlockDialogModel::setShareStepsForTesting(steps);
    const LearningMilestone seven = milestone(0);
    show(seven);
    ASSERT_TRUE(tap("milestoneShare"));
    settle(1s);
    EXPECT_FALSE(dialogShown());
    EXPECT_FALSE(shared(seven));
    EXPECT_FALSE(milestones->hasSharedToday());
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(toasts.contains(QStringLiteral("error:分享失败，请重试"))) << toasts.join(u' ').toStdString();
    EXPECT_FALSE(toasts.contains(QStringLiteral("success:分享成功！")));

    // A failure at the milestone's mark leaves the day unmarked.
    steps.sharePoster = [](LearningMilestone) -> QCoro::Task<void> { co_return; };
    steps.markMilestoneShared = [](QString) -> QCoro::Task<void> {
        throw std::runtime_error("写入失败");
        co_return;
    };
    MilestoneUnlockDialogModel::setShareStepsForTesting(steps);
    show(seven);
    ASSERT_TRUE(tap("milestoneShare"));
    settle(1s);
    EXPECT_FALSE(milestones->hasSharedToday());
    EXPECT_EQ(done, 0);
}

// A share record that cannot be saved (here the preferences' folder is gone) fails the share: the
// error toast, no success and no callback.
TEST_F(MilestoneDialogTest, AShareRecordThatCannotBeSavedFailsTheShare)
{
    MilestoneShareSteps steps = MilestoneShareSteps::services();
    steps.sharePoster = [](LearningMilestone) -> QCoro::Task<void> { co_return; };
    MilestoneUnlockDialogModel::setShareStepsForTesting(steps);
    const LearningMilestone seven = milestone(0);
    show(seven);
    ASSERT_TRUE(QDir(zf::Folders::support()).removeRecursively());
    ASSERT_TRUE(tap("milestoneShare"));
    settle(1s);
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(toasts.contains(QStringLiteral("error:分享失败，请重试"))) << toasts.join(u' ').toStdString();
    EXPECT_FALSE(toasts.contains(QStringLiteral("success:分享成功！")));
}

// A load of the statistics page that reaches a milestone puts its dialog on screen.
TEST_F(MilestoneDialogTest, TheStatisticsPageQueuesWhatItsLoadReaches)
{
    backend.replaceRoute(QStringLiteral("GET"), LearningStatisticsService::statisticsPath, [](const zt::RecordedRequest &) {
        return zt::StandInReply::json(R"({"success":true,"code":2000,"data":{"totalLearnedWords":120,"totalReviewWords":3}})");
    });
    ASSERT_NE(openRoute(Routes::learningStatistics), nullptr) << pages().errors().join(u'\n').toStdString();
    attachOverlay();
    settle(2s);
    pages().render();
    ASSERT_TRUE(dialogShown());
    EXPECT_EQ(inWindow("milestoneTitle")->property("text").toString(), QStringLiteral("百词达人"));
    ASSERT_TRUE(tap("milestoneLater"));
    EXPECT_FALSE(dialogShown());
}

} // namespace
