#include <gtest/gtest.h>

#include "ink_checks.h"
#include "large_text.h"
#include "screen_size.h"
#include "screenshots.h"
#include "text_fit.h"
#include "signed_in_feature_test.h"
#include "zone_scope.h"

#include "config/app_routes.h"
#include "global/services/theme_service.h"
#include "modules/help_feedback/feedback_controller.h"
#include "modules/help_feedback/help_center_controller.h"
#include "modules/help_feedback/help_style.h"
#include "modules/web_page/url_launcher.h"
#include "modules/web_page/web_view_page.h"
#include "widgets/blurred_backdrop.h"
#include "widgets/refresh_control_state.h"
#include "page_transition.h"
#include "palette_names.h"
#include "services/feedback/feedback_api_service.h"

#include "container.h"
#include "router.h"
#include "stand_in_store.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QTest>

#include <chrono>

using namespace std::chrono_literals;

namespace {

// Times with a zone are shown on the local clock; times without one as written; anything else
// unchanged.
TEST(FeedbackTimes, ShownInLocalTime)
{
    struct Case
    {
        const char *zone;
        QString text;
        QString shown;
    };
    for (const Case &c : {Case{"Asia/Shanghai", "2025-03-04T05:06:07.000Z", "2025-03-04 13:06"},
                          Case{"Europe/Berlin", "2025-03-04T05:06:07.000Z", "2025-03-04 06:06"},
                          Case{"Europe/Berlin", "2025-07-04T23:30:00Z", "2025-07-05 01:30"},
                          Case{"Asia/Shanghai", "2025-03-04T05:06:07+08:00", "2025-03-04 05:06"},
                          Case{"Asia/Shanghai", "2025-03-04T05:06:07", "2025-03-04 05:06"},
                          Case{"Asia/Shanghai", "2025-3-4", "2025-3-4"},
                          Case{"Asia/Shanghai", "", ""},
                          Case{"Asia/Shanghai", "昨天", "昨天"}}) {
        SCOPED_TRACE((c.text + u' ' + QString::fromLatin1(c.zone)).toStdString());
        ZoneScope zone(c.zone);
        EXPECT_EQ(FeedbackController::formatDateTime(c.text), c.shown);
    }
}

TEST(FeedbackStatus, ColoursCompareWithoutCase)
{
    struct Case
    {
        QString status;
        QRgb colour;
    };
    for (const Case &c : {Case{"pending", 0xFFFF9800}, Case{"PENDING", 0xFFFF9800}, Case{"Processing", 0xFF2196F3},
                          Case{"rejected", 0xFFF44336}, Case{"completed", 0xFF4CAF50}, Case{"closed", 0xFF9E9E9E},
                          Case{"", 0xFF9E9E9E}})
        EXPECT_EQ(FeedbackController::getStatusColor(c.status).rgba(), c.colour) << c.status.toStdString();
}

// The sixteen questions in their order, the last naming the mailbox of the settings.
TEST(HelpCenter, SixteenQuestions)
{
    const QList<HelpFaqItem> faqs = HelpCenterController::builtInFaqs(QStringLiteral("help@example.com"));
    ASSERT_EQ(faqs.size(), 16);
    EXPECT_EQ(faqs.first().question, "如何登录和注册？");
    EXPECT_EQ(faqs.at(2).answer, "进入\"个人中心-学习统计\"，点击\"学习目标设置\"，可选择每日学习10、20、30、50、70或90个单词。");
    EXPECT_TRUE(faqs.at(1).answer.contains("\n2. 单词闪卡：通过翻卡片学习单词和句子\n"));
    EXPECT_EQ(faqs.last().question, "如何联系客服？");
    EXPECT_EQ(faqs.last().answer, "发送邮件至 help@example.com，我们会尽快回复。也可以加入QQ群或关注小红书、抖音、B站主页获取最新信息。");
}

class HelpFeedbackTest : public zt::SignedInFeatureTest
{
protected:
    HelpFeedbackTest() : zt::SignedInFeatureTest(QSize(420, 900)) {}

    void SetUp() override
    {
        SignedInFeatureTest::SetUp();
        backend.store().setClock([this] { return time.clock.nowMs(); });
        time.clock.setNow(QDateTime(QDate(2026, 12, 17), QTime(10, 0), Qt::UTC));
        UserManager::_instance().updateLoginUserInfo(UserInfoBean{.userId = fixtureUserId, .nickname = QStringLiteral("小熊")});
        UrlLauncher::instance().setOpener([this](const QUrl &url) {
            launched << url.toString();
            return mailProgram;
        });
    }
    void TearDown() override
    {
        UrlLauncher::instance().setOpener({});
        SignedInFeatureTest::TearDown();
    }
    HelpCenterController *openHelp()
    {
        QQuickItem *page = openRoute(Routes::help);
        EXPECT_NE(page, nullptr) << pages().errors().join(u'\n').toStdString();
        settle();
        pages().render();
        return zf::Container::instance().tryFind<HelpCenterController>();
    }
    FeedbackController *feedback() { return zf::Container::instance().tryFind<FeedbackController>(); }
    void shot(const char *name)
    {
        pages().render();
        EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QString::fromLatin1(name)))) << name;
    }
    void back()
    {
        zf::Router::instance().back();
        settle();
        pages().render();
    }
    QStringList launched;
    bool mailProgram = false;
};

// The form: blank text warns and sends nothing; a refused submission keeps the form; an accepted
// one is sent trimmed, clears the form and reloads the list.
TEST_F(HelpFeedbackTest, SubmittingTheForm)
{
    ASSERT_TRUE(openHelp());
    ASSERT_TRUE(pages().tap(find("feedbackTile")));
    settle();
    FeedbackController *c = feedback();
    ASSERT_TRUE(c);
    ASSERT_TRUE(find("contentField"));

    c->setContent(QStringLiteral(" \n  "));
    driveVoid(c->submitFeedback());
    EXPECT_EQ(toasts.last(), "warning:请填写反馈内容");
    EXPECT_EQ(backend.countFor(FeedbackApiService::createPath), 0);

    c->setContent(QStringLiteral("  发音按钮\n没有声音  "));
    c->setContact(QStringLiteral("   "));
    c->selectCategory(2);
    backend.setFault(FeedbackApiService::createPath,
                     zt::StandInFault{.status = 200, .body = QByteArray(R"({"success":false,"code":2006,"message":"反馈内容过长","data":null})"), .times = 1});
    driveVoid(c->submitFeedback());
    EXPECT_EQ(c->content(), "  发音按钮\n没有声音  ");
    EXPECT_EQ(c->selectedCategoryIndex(), 2);
    EXPECT_FALSE(c->isSubmitting());

    const int listed = backend.countFor(FeedbackApiService::myFeedbacksPath);
    driveVoid(c->submitFeedback());
    const auto sent = QJsonDocument::fromJson(backend.lastFor(FeedbackApiService::createPath)->body).object();
    EXPECT_EQ(sent.value("content"), "发音按钮\n没有声音");
    EXPECT_EQ(sent.value("category"), "bug");
    EXPECT_TRUE(sent.value("contactInfo").isNull());
    EXPECT_EQ(sent.value("username"), "小熊");
    EXPECT_EQ(c->content(), "");
    EXPECT_EQ(c->selectedCategoryIndex(), -1);
    EXPECT_EQ(backend.countFor(FeedbackApiService::myFeedbacksPath), listed + 1);
    // (The stand-in kept the refused one too: a fault replaces only its answer.)
    ASSERT_FALSE(c->myFeedbacks().isEmpty());
    EXPECT_EQ(c->myFeedbacks().first().content, "发音按钮\n没有声音");
    pages().render();
    EXPECT_EQ(find("contentField")->property("text").toString(), "");
}

// At the 1000-character limit of the feedback text what is typed is dropped where it is typed:
// the text already written, its end included, stays, and the cursor stays where the typing went.
TEST_F(HelpFeedbackTest, TypingAtTheLimitKeepsTheTextAlreadyWritten)
{
    ASSERT_TRUE(openHelp());
    ASSERT_TRUE(pages().tap(find("feedbackTile")));
    settle();
    FeedbackController *c = feedback();
    ASSERT_TRUE(c);
    QQuickItem *field = find("contentField");
    ASSERT_TRUE(field);
    const QString full = QString(500, u'а') + QString(499, u'б') + u'я';
    const QString nearly = QString(996, u'а') + u'я';
    const struct
    {
        QString before;
        int cursor;
        QString typed;
        QString after;
        int cursorAfter;
    } cases[] = {
        {full, 0, QStringLiteral("xy"), full, 0},
        {full, 437, QStringLiteral("xy"), full, 437},
        {full, 1000, QStringLiteral("xy"), full, 1000},
        // three characters still fit: they go in, the fourth is dropped
        {nearly, 100, QStringLiteral("xyzw"), nearly.left(100) + QStringLiteral("xyz") + nearly.mid(100), 103},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.cursor);
        c->setContent(k.before);
        pages().render();
        ASSERT_EQ(field->property("text").toString(), k.before);
        field->forceActiveFocus();
        field->setProperty("cursorPosition", k.cursor);
        for (const QChar key : k.typed)
            QTest::keyClick(&pages().window(), key.toLatin1());
        pages().render();
        EXPECT_EQ(field->property("text").toString(), k.after);
        EXPECT_EQ(field->property("cursorPosition").toInt(), k.cursorAfter);
        EXPECT_EQ(c->content(), k.after);
        EXPECT_EQ(find("contentCounter")->property("text").toString(), QString::number(k.after.size()) + "/1000");
    }
}

// On a short window the feedback text box sits low in the scrolling form: what the learner types
// there, line after line, stays in sight, and so does the caret walked back up with the keys.
TEST_F(HelpFeedbackTest, AShortWindowKeepsTheFeedbackCaretInSight)
{
    for (const QSize size : {QSize(760, 360), QSize(1280, 480)}) {
        SCOPED_TRACE(size.width() * 10000 + size.height());
        zt::resizeScreen(pages(), size);
        ASSERT_TRUE(openHelp());
        ASSERT_TRUE(pages().tap(find("feedbackTile")));
        settle();
        pages().render();
        QQuickItem *field = zt::findShownItem(pages().window().contentItem(), QStringLiteral("contentField"));
        ASSERT_TRUE(field);
        // The learner scrolls the form until the box's first two lines show at its foot, and taps
        // the first.
        QQuickItem *form = find("feedbackForm");
        ASSERT_TRUE(form);
        const qreal lineHeight = field->property("cursorRectangle").toRectF().height();
        const qreal below = field->mapToScene(QPointF(0, field->property("topPadding").toReal() + 2 * lineHeight)).y()
                            - form->mapToScene(QPointF(0, form->height())).y();
        form->setProperty("contentY", form->property("contentY").toReal() + std::max<qreal>(0, below));
        pages().render();
        QTest::mouseClick(&pages().window(), Qt::LeftButton, {},
                          field->mapToScene(QPointF(field->width() / 4, field->property("topPadding").toReal() + 4)).toPoint());
        pages().render();
        ASSERT_TRUE(field->hasActiveFocus());
        QString fault;
        const int lines = 12;
        for (int i = 0; i < lines; ++i) {
            zt::typeText(pages().window(), i + 1 < lines ? QStringLiteral("Кнопка не работает.\n") : QStringLiteral("Кнопка не работает."));
            pages().render();
            const QString seen = zt::caretOutOfSight(field);
            if (fault.isEmpty() && !seen.isEmpty())
                fault = QStringLiteral("typing line %1: ").arg(i + 1) + seen;
        }
        EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
        fault.clear();
        for (int i = 0; i < lines && fault.isEmpty(); ++i) {
            QTest::keyClick(&pages().window(), Qt::Key_Up);
            pages().render();
            fault = zt::caretOutOfSight(field);
        }
        EXPECT_TRUE(fault.isEmpty()) << "up to the first line: " << fault.toStdString();
        feedback()->setContent({});
    }
}

// The way through the help centre: the form and the progress page share one controller, a reply
// of the staff shows on the progress page after a refresh, the mail card falls back to a toast.
TEST_F(HelpFeedbackTest, FromTheHelpCentreToTheStaffsReply)
{
    HelpCenterController *help = openHelp();
    ASSERT_TRUE(help);
    ASSERT_EQ(find("faqList")->childItems().size(), 17) << "sixteen cards and their repeater";
    EXPECT_FALSE(zt::isShown(zt::findItem(find("faq0"), "faqAnswerBox")));
    ASSERT_TRUE(pages().tap(find("faq0")));
    pages().render();
    EXPECT_TRUE(zt::isShown(zt::findItem(find("faq0"), "faqAnswerBox")));
    shot("help-center-light.png");

    help->launchSupportEmail();
    EXPECT_EQ(launched, QStringList{"mailto:" + HelpCenterSettings::settings().supportEmail});
    EXPECT_EQ(toasts.last(), "info:无法打开邮箱应用");

    ASSERT_TRUE(pages().tap(find("feedbackTile")));
    settle();
    FeedbackController *c = feedback();
    ASSERT_TRUE(c);
    c->selectCategory(1);
    c->setContent(QStringLiteral("希望增加单词本导出功能"));
    c->setContact(QStringLiteral(" bear@example.com "));
    // The page has slid in all the way.
    QQuickItem *form = find("feedbackForm");
    ASSERT_TRUE(form);
    EXPECT_TRUE(zt::runUntil([&] {
        pages().render();
        return form->mapToScene(QPointF(0, 0)).x() == 0;
    }));
    pages().render();
    shot("feedback-form-light.png");
    ASSERT_TRUE(pages().tap(find("submitButton")));
    settle();
    EXPECT_EQ(QJsonDocument::fromJson(backend.lastFor(FeedbackApiService::createPath)->body).object().value("contactInfo"),
              "bear@example.com");
    // Text typed and not sent stays for the next visit.
    c->setContent(QStringLiteral("还没写完"));
    back();
    ASSERT_TRUE(pages().tap(find("progressTile")));
    settle();
    EXPECT_EQ(feedback(), c);
    EXPECT_EQ(c->content(), "还没写完");
    QQuickItem *entry = find("entry0");
    ASSERT_TRUE(entry);
    EXPECT_EQ(zt::findItem(entry, "entryStatus")->property("text").toString(), "待处理");
    EXPECT_FALSE(zt::isShown(zt::findItem(entry, "entryReply")));

    // Half a minute later the staff has answered.
    time.advance(31s);
    driveVoid(c->loadMyFeedbacks());
    pages().render();
    entry = find("entry0");
    EXPECT_EQ(zt::findItem(entry, "entryStatus")->property("text").toString(), "处理中");
    EXPECT_TRUE(zt::isShown(zt::findItem(entry, "entryReply")));
    EXPECT_EQ(find("processingCount")->property("text").toString(), "1");
    EXPECT_EQ(find("pendingCount")->property("text").toString(), "0");
    shot("feedback-progress-light.png");
    theme->toggleTheme();
    shot("feedback-progress-dark.png");
    back();
    // The progress page has slid out and gone, and the intro card's rounded picture is taken
    // again once the window has rested.
    EXPECT_TRUE(zt::runUntil([this] { return find("processingCount") == nullptr; }));
    time.advance(std::chrono::milliseconds(BlurredBackdrop::settleMs + 50));
    shot("help-center-dark.png");
}

// The community pages and the two feedback pages slide in from the right: the web pages in the
// usual 350 ms, the feedback pages in 300 ms.
TEST_F(HelpFeedbackTest, PagesOpenedFromTheHelpCentreSlideIn)
{
    HelpCenterController *help = openHelp();
    ASSERT_TRUE(help);
    struct Case
    {
        const char *name;
        std::function<void()> open;
        const char *title; // of the web page, none for the feedback pages
        int duration;
    };
    const Case cases[] = {
        {"小红书", [&] { help->openXiaohongshu(); }, "小红书", 350},
        {"抖音", [&] { help->openDouyin(); }, "抖音", 350},
        {"QQ群", [&] { help->openQQGroup(); }, "QQ群", 350},
        {"feedback form", [&] { help->openFeedbackPage(); }, nullptr, 300},
        {"feedback progress", [&] { help->openFeedbackProgressPage(); }, nullptr, 300},
    };
    zf::Router &router = zf::Router::instance();
    const int depth = router.depth();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        settle();
        ASSERT_EQ(router.depth(), depth + 1);
        const zf::PageTransition transition = zf::PageTransitions::of(router.current());
        EXPECT_EQ(transition.kind, zf::PageTransition::Kind::slideFromRight);
        EXPECT_EQ(transition.duration.count(), c.duration);
        if (c.title) {
            auto *page = qobject_cast<WebViewPage *>(router.current()->controller());
            ASSERT_NE(page, nullptr);
            EXPECT_EQ(page->title(), QString::fromUtf8(c.title));
        }
        back();
        ASSERT_EQ(router.depth(), depth);
    }
}

// Counters compare exactly, the badges without case; an empty reply shows no box; a list with
// data null empties the page.
TEST_F(HelpFeedbackTest, ProgressCountersAndEmptyState)
{
    const QByteArray list = R"({"success":true,"code":0,"message":"ok","data":[
        {"objectId":"1","content":"一","status":"PENDING","statusDescription":"待处理","adminReply":"","createdAt":"2025-03-04T05:06:07.000Z"},
        {"objectId":"2","content":"二","status":"rejected","statusDescription":"已驳回","adminReply":null,"createdAt":""},
        {"objectId":"3","content":"三","status":"completed","statusDescription":"已完成","adminReply":"已修复","createdAt":"2025-03-04T05:06:07"}]})";
    backend.setFault(FeedbackApiService::myFeedbacksPath, zt::StandInFault{.status = 200, .body = list, .times = 1});
    ASSERT_TRUE(openHelp());
    ASSERT_TRUE(pages().tap(find("progressTile")));
    settle();
    FeedbackController *c = feedback();
    ASSERT_TRUE(c);
    ASSERT_EQ(c->myFeedbacks().size(), 3);
    EXPECT_EQ(c->pendingCount(), 0);
    EXPECT_EQ(c->completedCount(), 1);
    EXPECT_FALSE(zt::isShown(zt::findItem(find("entry0"), "entryReply")));
    EXPECT_EQ(zt::findItem(find("entry1"), "entryTime")->property("text").toString(), "");
    EXPECT_TRUE(zt::isShown(zt::findItem(find("entry2"), "entryReply")));
    EXPECT_EQ(zt::findItem(find("entry2"), "entryTime")->property("text").toString(), "2025-03-04 05:06");

    backend.setFault(FeedbackApiService::myFeedbacksPath,
                     zt::StandInFault{.status = 200, .body = QByteArray(R"({"success":true,"code":2000,"message":"ok","data":null})"), .times = 1});
    driveVoid(c->loadMyFeedbacks());
    pages().render();
    EXPECT_TRUE(c->myFeedbacks().isEmpty());
    EXPECT_TRUE(zt::isShown(find("progressEmpty")));
}

// The progress page's spinner is the controller's loading state: on while the list loads (a
// second load meanwhile asks nothing), off once it has come, one change of the flag each way.
TEST_F(HelpFeedbackTest, TheSpinnerShowsWhileTheListLoads)
{
    ASSERT_TRUE(openHelp());
    backend.setFault(FeedbackApiService::myFeedbacksPath, zt::StandInFault{.hold = true, .times = 1});
    ASSERT_TRUE(pages().tap(find("progressTile")));
    settle();
    FeedbackController *c = feedback();
    ASSERT_TRUE(c);
    ASSERT_EQ(backend.heldCount(), 1);
    QSignalSpy changes(c, &FeedbackController::isLoadingChanged);
    pages().render();
    EXPECT_TRUE(c->isLoading());
    EXPECT_TRUE(zt::isShown(find("progressLoading")));
    EXPECT_FALSE(zt::isShown(find("progressEmpty")));

    driveVoid(c->loadMyFeedbacks());
    EXPECT_EQ(backend.countFor(FeedbackApiService::myFeedbacksPath), 1);
    // A pull meanwhile lasts as long as the list on its way and asks for it no second time.
    RefreshControlState *refresh = nullptr;
    for (QQuickItem *item = find("progressList"); item && !refresh; item = item->parentItem())
        refresh = item->findChild<RefreshControlState *>();
    ASSERT_NE(refresh, nullptr);
    refresh->pull(120);
    settle();
    EXPECT_TRUE(refresh->refreshing());
    EXPECT_EQ(backend.countFor(FeedbackApiService::myFeedbacksPath), 1);

    backend.releaseHeld();
    settle();
    pages().render();
    EXPECT_FALSE(c->isLoading());
    EXPECT_FALSE(zt::isShown(find("progressLoading")));
    EXPECT_EQ(changes.count(), 1);
    EXPECT_FALSE(refresh->refreshing());
    refresh->pull(0);

    driveVoid(c->loadMyFeedbacks());
    EXPECT_EQ(backend.countFor(FeedbackApiService::myFeedbacksPath), 2);
    EXPECT_EQ(changes.count(), 3);
}

// A large screen puts the channels into a second column.
// The mailbox address on its channel card is shown whole in the wide layouts and on a phone, where
// the card is too narrow for it beside the icon and sets the icon above it.
TEST_F(HelpFeedbackTest, TheSupportAddressIsShownWholeAtEverySize)
{
    for (const QSize size : {QSize(400, 800), QSize(1280, 720), QSize(1920, 1080)}) {
        SCOPED_TRACE(size.width());
        zt::resizeScreen(pages(), size);
        HelpCenterController *help = openHelp();
        ASSERT_TRUE(help);
        QQuickItem *mail = zt::findShownItem(pages().window().contentItem(), QStringLiteral("mailTile"));
        ASSERT_TRUE(mail);
        EXPECT_TRUE(zt::shownTexts(mail).contains(help->supportEmail()));
        EXPECT_EQ(zt::clippedTexts(mail), QStringList());
        zf::Router::instance().back();
        settle();
    }
}

// On a narrow phone every tile of the help centre shows its name whole, inside the tile; at the
// largest text size the tile grows to hold its name and its line under it.
TEST_F(HelpFeedbackTest, TileNamesStayWholeOnANarrowPhone)
{
    const QSize windows[] = {QSize(360, 640), QSize(320, 640)};
    const struct
    {
        const char *tile;
        const char *name;
    } tiles[] = {{"feedbackTile", "意见反馈"}, {"progressTile", "进度查询"}, {"xiaohongshuTile", "小红书"},
                 {"douyinTile", "抖音"},       {"qqTile", "QQ群"},          {"mailTile", "邮件支持"}};
    const auto sceneBox = [](const QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    for (const double scale : {1.0, 1.6})
    for (const QSize window : windows) {
        ASSERT_TRUE(zt::setTextScale(pages(), scale));
        zt::resizeScreen(pages(), window);
        ASSERT_TRUE(openHelp());
        for (const auto &row : tiles) {
            SCOPED_TRACE(QStringLiteral("%1 at %2 wide, text at %3").arg(QLatin1String(row.tile)).arg(window.width()).arg(scale).toStdString());
            QQuickItem *tile = zt::findShownItem(pages().window().contentItem(), QString::fromLatin1(row.tile));
            ASSERT_TRUE(tile);
            QQuickItem *heading = nullptr;
            for (QQuickItem *item : tile->findChildren<QQuickItem *>())
                if (item->inherits("QQuickText") && item->property("text").toString() == QString::fromUtf8(row.name))
                    heading = item;
            ASSERT_TRUE(heading) << zt::shownTexts(tile).join(u'|').toStdString();
            EXPECT_FALSE(heading->property("truncated").toBool());
            EXPECT_TRUE(sceneBox(tile).contains(sceneBox(heading))) << "the name stays inside its tile";
            EXPECT_TRUE(zt::textsPast(tile).isEmpty()) << zt::textsPast(tile).join(u'|').toStdString();
            EXPECT_TRUE(zt::clippedTexts(tile).isEmpty()) << zt::clippedTexts(tile).join(u'|').toStdString();
        }
        zf::Router::instance().back();
        settle();
    }
}

TEST_F(HelpFeedbackTest, TwoColumnsOnALargeScreen)
{
    zt::resizeScreen(pages(), {1280, 800});
    ASSERT_TRUE(openHelp());
    QQuickItem *right = find("helpRight");
    ASSERT_TRUE(right);
    EXPECT_TRUE(zt::isShown(right));
    EXPECT_EQ(find("helpChannels")->parentItem()->parentItem()->parentItem(), right);
    EXPECT_NEAR(find("helpLeft")->width(), 1279 * 3 / 5.0, 1);
    shot("help-center-wide-light.png");
    // The layout stays the one the page was built with when the window narrows.
    zt::resizeScreen(pages(), {400, 800});
    settle();
    EXPECT_TRUE(zt::isShown(find("helpRight")));
    EXPECT_EQ(find("helpChannels")->parentItem()->parentItem()->parentItem(), right);
}


// In either theme the learner reads the hints of the feedback form's empty fields.
TEST_F(HelpFeedbackTest, TheFeedbackHintsReadInBothThemes)
{
    ASSERT_TRUE(openHelp());
    ASSERT_TRUE(pages().tap(find("feedbackTile")));
    settle();
    for (const bool dark : {false, true}) {
        if (theme->isDarkMode() != dark)
            theme->toggleTheme();
        pages().render();
        for (const char *name : {"contentField", "contactField"}) {
            SCOPED_TRACE(testing::Message() << (dark ? "dark: " : "light: ") << name);
            QQuickItem *field = find(name);
            ASSERT_TRUE(zt::isShown(field));
            ASSERT_TRUE(field->property("text").toString().isEmpty());
            const QString fault = zt::readingFault(field, dark);
            EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
        }
    }
}

} // namespace

TEST(HelpFeedbackPalette, TheFileHoldsEveryNameTheStyleAsksForAndNoOther)
{
    EXPECT_TRUE(zt::paletteHoldsExactly(QStringLiteral(":/help_feedback/palette.json"), HelpStyle::colorNames()));
}
