#include <gtest/gtest.h>

#include "study_settings_fixture.h"

#include "config/app_routes.h"
#include "global/services/auth_service.h"
#include "global/services/device_info_service.h"
#include "modules/home/banner_links.h"
#include "modules/study_settings/delete_account_flow.h"

#include "router.h"

#include "page_harness.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QTest>

using namespace std::chrono_literals;

namespace {

class DeleteAccountFlowTest : public zt::StudySettingsTest
{
protected:
    void SetUp() override
    {
        StudySettingsTest::SetUp();
        onlyStudySettingsSteps();
        zf::Container::instance().put(std::make_unique<DeviceInfoService>());
    }

    // Walks `flow` to its last step with a fixed set of answers.
    static void answerEverything(DeleteAccountFlowController &flow)
    {
        for (int box = 0; box < 3; ++box)
            flow.setChecked(box, true);
        flow.next();
        flow.setOption(2, true);
        flow.setChecked(0, true);
        flow.next();
        flow.setOption(3, true);
        flow.setOption(0, true);
        flow.setOption(3, false);
        flow.setOption(3, true);
        flow.next();
        flow.setOption(4, true);
        flow.next();
        flow.setOption(9, true);
        flow.setOption(1, true);
        flow.next();
        flow.setProblemDescription(QStringLiteral("  发音有时不准确  "));
        flow.next();
        flow.setOption(2, true);
        flow.next();
        flow.setOption(1, true);
        flow.next();
        flow.setConfirmationPhrase(QStringLiteral(" 确认注销\n"));
        flow.next();
        flow.setChecked(0, true);
        flow.setChecked(1, true);
        flow.next();
        flow.next();
        flow.next();
        flow.setChecked(0, true);
        flow.next();
        flow.setChecked(0, true);
        flow.setChecked(1, true);
    }
};

// What each step asks before "继续" is enabled; the answers survive going back and forth.
TEST_F(DeleteAccountFlowTest, EachStepGatesTheNextOne)
{
    DeleteAccountFlowController flow;
    EXPECT_EQ(flow.progressText(), QStringLiteral("步骤 1 / 14"));
    // Step 1: all three boxes.
    EXPECT_FALSE(flow.canProceed());
    flow.setChecked(0, true);
    flow.setChecked(1, true);
    EXPECT_FALSE(flow.canProceed());
    flow.next();
    EXPECT_EQ(flow.step(), 0);
    flow.setChecked(2, true);
    EXPECT_TRUE(flow.canProceed());
    flow.next();
    // Step 2: a reason and its confirmation.
    EXPECT_FALSE(flow.canProceed());
    flow.setOption(0, true);
    EXPECT_FALSE(flow.canProceed());
    flow.setChecked(0, true);
    EXPECT_TRUE(flow.canProceed());
    flow.next();
    EXPECT_TRUE(flow.canProceed()); // step 3 (any number, none too)
    flow.next();
    EXPECT_FALSE(flow.canProceed()); // step 4: a duration
    flow.setOption(5, true);
    EXPECT_TRUE(flow.canProceed());
    flow.next();
    EXPECT_TRUE(flow.canProceed()); // step 5
    flow.next();
    // Step 6: the description, trimmed; its error shows from the start.
    EXPECT_FALSE(flow.canProceed());
    EXPECT_EQ(flow.card().value(QStringLiteral("fieldError")).toString(), QStringLiteral("请填写具体问题描述"));
    flow.setProblemDescription(QStringLiteral("   "));
    EXPECT_FALSE(flow.canProceed());
    flow.setProblemDescription(QStringLiteral("x"));
    EXPECT_TRUE(flow.canProceed());
    EXPECT_TRUE(flow.card().value(QStringLiteral("fieldError")).toString().isEmpty());
    flow.next();
    EXPECT_FALSE(flow.canProceed());
    flow.setOption(0, true);
    flow.next();
    EXPECT_FALSE(flow.canProceed());
    flow.setOption(2, true);
    flow.next();
    // Step 9: the phrase exactly, white space around it aside.
    for (const char *typed : {"确认 注销", "确认注销。", "确认", ""}) {
        flow.setConfirmationPhrase(QString::fromUtf8(typed));
        EXPECT_FALSE(flow.canProceed()) << typed;
    }
    flow.setConfirmationPhrase(QStringLiteral("\t确认注销  "));
    EXPECT_TRUE(flow.canProceed());
    flow.next();
    EXPECT_FALSE(flow.canProceed());
    flow.setChecked(0, true);
    flow.setChecked(1, true);
    flow.next();
    EXPECT_TRUE(flow.canProceed()); // 11
    flow.next();
    EXPECT_TRUE(flow.canProceed()); // 12
    flow.next();
    EXPECT_FALSE(flow.canProceed()); // 13
    flow.setChecked(0, true);
    flow.next();
    EXPECT_TRUE(flow.isLastStep());
    EXPECT_FALSE(flow.canProceed());
    flow.setChecked(0, true);
    flow.setChecked(1, true);
    EXPECT_TRUE(flow.canProceed());

    // Back to the first step: unticking there blocks it, and the later answers stay.
    for (int i = 0; i < 13; ++i)
        flow.previous();
    EXPECT_EQ(flow.step(), 0);
    flow.setChecked(1, false);
    EXPECT_FALSE(flow.canProceed());
    flow.setChecked(1, true);
    for (int i = 0; i < 13; ++i)
        flow.next();
    EXPECT_TRUE(flow.isLastStep());
    EXPECT_EQ(flow.progressText(), QStringLiteral("步骤 14 / 14"));
}

// The record for a fixed set of answers: ticks in the order ticked, the trimmed description, the
// untouched slider as 3.0, no e-mail line for a record without one.
TEST_F(DeleteAccountFlowTest, RecordTextOfTheAnswers)
{
    DeleteAccountFlowController flow;
    answerEverything(flow);
    const QString text = flow.recordText({QStringLiteral("10086"), QString(), QStringLiteral("小熊"), QStringLiteral("Linux"),
                                          QStringLiteral("2.3.1"), QStringLiteral("windows")});
    EXPECT_EQ(text, QStringLiteral("【账号注销申请】\n\n【用户信息】\n用户ID：10086\n用户昵称：小熊\n\n"
                                   "【注销主要原因】\n功能不符合预期/体验不佳\n\n"
                                   "【详细原因】\n功能太少，无法满足学习需求、学习内容不够丰富\n\n"
                                   "【使用时长】\n6个月 - 1年\n\n"
                                   "【最不满意的功能】\n其他、阅读功能\n\n"
                                   "【具体问题描述】\n发音有时不准确\n\n"
                                   "【是否联系过客服】\n否，不知道如何联系\n\n"
                                   "【是否愿意接受改进邀请】\n不确定，看改进情况\n\n"
                                   "【满意度评分】\n3.0 / 5.0\n\n"
                                   "【设备信息】\n设备型号：Linux\n应用版本：2.3.1\n平台：windows\n"));
}

// Delivered: the pending mark, the success message, the user signed out and the login page.
// Refused, failed, dropped: the user stays signed in on the last step with the answers kept. The
// backend takes the user from the session, not from the record's text.
TEST_F(DeleteAccountFlowTest, SignsOutOnlyOnceTheRecordIsDelivered)
{
    struct Case
    {
        const char *name;
        std::optional<zt::StandInFault> fault;
        bool delivered;
    };
    const std::vector<Case> cases{
        {"refused", zt::StandInFault{.body = R"({"success":false,"code":2006,"message":"反馈内容不能为空","data":null})"}, false},
        {"server error", zt::StandInFault{.status = 500}, false},
        {"dropped", zt::StandInFault{.dropConnection = true}, false},
        {"delivered", std::nullopt, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        backend.clearFaults();
        backend.clearRequests();
        ToastUtils::resetForTest();
        toasts.clear();
        if (c.fault)
            backend.setFault(QStringLiteral("/api/feedback"), *c.fault);
        DeleteAccountFlowController flow;
        answerEverything(flow);
        ASSERT_TRUE(flow.canProceed());
        const bool done = drive(flow.submit());
        EXPECT_EQ(done, c.delivered);
        EXPECT_EQ(auth->isLoggedInValue(), !c.delivered);
        EXPECT_EQ(sp->getBool(QStringLiteral("pendingAccountDeletion")), c.delivered);
        EXPECT_TRUE(flow.isLastStep());
        EXPECT_EQ(flow.problemDescription(), QStringLiteral("  发音有时不准确  "));
        EXPECT_FALSE(flow.submitting());
        const auto sent = backend.lastFor(QStringLiteral("/api/feedback"));
        ASSERT_TRUE(sent.has_value());
        const QJsonObject body = QJsonDocument::fromJson(sent->body).object();
        EXPECT_EQ(body.value(QStringLiteral("category")).toString(), QStringLiteral("other"));
        EXPECT_EQ(body.value(QStringLiteral("contactInfo")).toString(), fixtureUserId);
        EXPECT_FALSE(sent->body.contains(fixtureToken.toUtf8()));
        if (c.delivered) {
            EXPECT_TRUE(toasts.contains(QStringLiteral(
                "success:你的账号将在7个工作日内完成注销。在此期间重新登录将自动取消注销申请。")));
            EXPECT_EQ(zf::Router::instance().currentRoute(), Routes::login);
        } else {
            EXPECT_FALSE(toasts.filter(QStringLiteral("error:提交反馈失败")).isEmpty()) << toasts.join(u'|').toStdString();
        }
    }
}

// A held delivery keeps the flow busy (a second tap sends nothing more) until it is answered.
TEST_F(DeleteAccountFlowTest, AHeldDeliveryIsSentOnce)
{
    backend.setFault(QStringLiteral("/api/feedback"), zt::StandInFault{.hold = true});
    DeleteAccountFlowController flow;
    answerEverything(flow);
    auto pending = zt::start(flow.submit());
    ASSERT_TRUE(zt::runUntil([this] { return backend.heldCount() == 1; }));
    EXPECT_TRUE(flow.submitting());
    EXPECT_FALSE(zt::await(flow.submit()).value_or(true));
    EXPECT_TRUE(auth->isLoggedInValue());
    backend.releaseHeld();
    ASSERT_TRUE(zt::runUntil([&] { return pending->done; }));
    EXPECT_TRUE(pending->value.value_or(false));
    EXPECT_EQ(backend.countFor(QStringLiteral("/api/feedback")), 1);
    EXPECT_FALSE(auth->isLoggedInValue());
}

// The page left while the delivery is held: once it is delivered the account is still marked,
// the user signed out and the login page opened.
TEST_F(DeleteAccountFlowTest, ADeliveryAnsweredAfterThePageIsGoneStillSignsOut)
{
    backend.setFault(QStringLiteral("/api/feedback"), zt::StandInFault{.hold = true});
    auto flow = std::make_unique<DeleteAccountFlowController>();
    answerEverything(*flow);
    auto pending = zt::start(flow->submit());
    ASSERT_TRUE(zt::runUntil([this] { return backend.heldCount() == 1; }));
    flow.reset();
    backend.releaseHeld();
    ASSERT_TRUE(zt::runUntil([&] { return pending->done; }));
    EXPECT_TRUE(pending->value.value_or(false));
    EXPECT_FALSE(auth->isLoggedInValue());
    EXPECT_TRUE(sp->getBool(QStringLiteral("pendingAccountDeletion")));
    EXPECT_EQ(zf::Router::instance().currentRoute(), Routes::login);
}

// An empty description at submission goes back to step 6 and sends nothing; the route is behind
// the sign-in middleware and no banner link.
TEST_F(DeleteAccountFlowTest, EmptyDescriptionAndSignedOutUser)
{
    DeleteAccountFlowController flow;
    answerEverything(flow);
    flow.setProblemDescription(QStringLiteral(" "));
    EXPECT_FALSE(drive(flow.submit()));
    EXPECT_EQ(flow.step(), 5);
    EXPECT_TRUE(toasts.contains(QStringLiteral("error:请先填写具体问题描述")));
    EXPECT_EQ(backend.countFor(QStringLiteral("/api/feedback")), 0);

    // Banners, posters and announcements never open it.
    EXPECT_FALSE(BannerLinks::openableRoutes().contains(Routes::deleteAccountFlow));
    auth->signOut();
    openRoute(Routes::deleteAccountFlow);
    settle();
    EXPECT_TRUE(zf::Router::instance().currentRoute().startsWith(Routes::login)) << zf::Router::instance().currentRoute().toStdString();
}

// On a narrow phone every statement and answer beside a box reads whole, inside the window, on
// each of the steps the learner walks through.
TEST_F(DeleteAccountFlowTest, EveryAnswerReadsWholeOnANarrowPhone)
{
    const QSize windows[] = {QSize(360, 640), QSize(320, 640)};
    QQuickItem *page = openRoute(Routes::deleteAccountFlow);
    ASSERT_NE(page, nullptr) << pages().errors().join(u'\n').toStdString();
    settle();
    auto *flow = page->property("controller").value<DeleteAccountFlowController *>();
    ASSERT_NE(flow, nullptr);
    for (int step = 0; step < flow->stepCount(); ++step) {
        ASSERT_EQ(flow->step(), step);
        const int options = flow->optionRowsModel()->rowCount();
        const int checks = flow->checkRowsModel()->rowCount();
        for (const QSize window : windows) {
            SCOPED_TRACE(QStringLiteral("step %1 at %2 wide").arg(step + 1).arg(window.width()).toStdString());
            pages().resize(window);
            pages().render();
            QList<QQuickItem *> answers;
            for (int i = 0; i < options; ++i) {
                answers << zt::findShownItem(page, QStringLiteral("option_%1").arg(i));
                answers << zt::findShownItem(page, QStringLiteral("multi_%1").arg(i));
            }
            for (int i = 0; i < checks; ++i)
                answers << zt::findShownItem(page, QStringLiteral("check_%1").arg(i));
            answers.removeAll(nullptr);
            EXPECT_EQ(answers.size(), options + checks);
            for (QQuickItem *answer : std::as_const(answers)) {
                const std::string text = answer->property("text").toString().toStdString();
                auto *label = answer->property("contentItem").value<QQuickItem *>();
                ASSERT_NE(label, nullptr);
                EXPECT_FALSE(label->property("truncated").toBool()) << text;
                EXPECT_LE(label->property("contentWidth").toDouble(), label->width() + 1) << text;
                const QRectF box = label->mapRectToScene(QRectF(0, 0, label->width(), label->height()));
                EXPECT_LE(box.right(), window.width() + 0.5) << text;
                EXPECT_GE(answer->height() + 0.5, label->property("contentHeight").toDouble()) << text;
            }
        }
        if (step + 1 == flow->stepCount())
            break;
        // An answer for each step: the first option, every box, and the field it asks for.
        if (options > 0)
            flow->setOption(0, true);
        for (int i = 0; i < checks; ++i)
            flow->setChecked(i, true);
        const QString field = flow->card().value(QStringLiteral("field")).toString();
        if (field == QLatin1String("problem"))
            flow->setProblemDescription(QStringLiteral("发音有时不准确"));
        if (field == QLatin1String("phrase"))
            flow->setConfirmationPhrase(QStringLiteral("确认注销"));
        flow->next();
        settle();
    }
}

// On the optional feedback step the learner writes, sets the satisfaction on the slider, and
// writes on: the rest of the feedback lands in its field.
TEST_F(DeleteAccountFlowTest, FeedbackWrittenOnAfterTheSatisfactionIsSetStaysInItsField)
{
    QQuickItem *page = openRoute(Routes::deleteAccountFlow);
    ASSERT_NE(page, nullptr) << pages().errors().join(u'\n').toStdString();
    settle();
    auto *flow = page->property("controller").value<DeleteAccountFlowController *>();
    ASSERT_NE(flow, nullptr);
    // The steps before it answered as a learner would: the first option, every box, the fields.
    while (!flow->card().value(QStringLiteral("slider")).toBool()) {
        ASSERT_LT(flow->step(), flow->stepCount() - 1);
        if (flow->optionRowsModel()->rowCount() > 0)
            flow->setOption(0, true);
        for (int i = 0; i < flow->checkRowsModel()->rowCount(); ++i)
            flow->setChecked(i, true);
        const QString field = flow->card().value(QStringLiteral("field")).toString();
        if (field == QLatin1String("problem"))
            flow->setProblemDescription(QStringLiteral("发音有时不准确"));
        if (field == QLatin1String("phrase"))
            flow->setConfirmationPhrase(QStringLiteral("确认注销"));
        flow->next();
        settle();
    }
    pages().render();
    QQuickItem *field = zt::findShownItem(page, QStringLiteral("otherField"));
    QQuickItem *slider = zt::findShownItem(page, QStringLiteral("satisfactionSlider"));
    ASSERT_TRUE(field && slider);
    ASSERT_TRUE(pages().tap(field));
    zt::typeText(pages().window(), QStringLiteral("界面"));
    const double before = flow->satisfaction();
    QTest::mouseClick(&pages().window(), Qt::LeftButton, {},
                      slider->mapToScene(QPointF(slider->width() * 0.1, slider->height() / 2)).toPoint());
    settle();
    ASSERT_NE(flow->satisfaction(), before) << "the slider moved";
    zt::typeText(pages().window(), QStringLiteral("很清楚"));
    settle();
    EXPECT_EQ(flow->otherFeedback(), QStringLiteral("界面很清楚"));
}

} // namespace
