#include <gtest/gtest.h>

#include "large_text.h"
#include "screen_size.h"
#include "text_fit.h"
#include "screenshots.h"
#include "signed_in_feature_test.h"
#include "text_fit.h"

#include "config/app_routes.h"
#include "global/services/theme_service.h"
#include "global/services/user_manager.h"
#include "modules/invite/invite_controller.h"
#include "modules/share/share_utils.h"

#include "container.h"
#include "invite_state.h"
#include "router.h"
#include "stand_in_accounts.h"
#include "stand_in_store.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <qcoro/qcorosignal.h>


namespace {

InviteRecord record(const char *json) { return InviteRecord::fromMap(Json::parse(json)); }

// The records' decoding and the two display rules of a row.
TEST(InviteRecords, DecodingAndDisplayName)
{
    const InviteRecord full = record(R"({"id":7.9,"inviteeEmail":"ivan@example.com","inviteeNickname":"小林","inviteTime":"2026-12-01 09:00:00"})");
    EXPECT_EQ(full.id, 7);
    EXPECT_EQ(full.displayName(), "小林");
    EXPECT_EQ(full.initial(), "小");
    EXPECT_EQ(full.inviteTime, "2026-12-01 09:00:00");

    struct Case
    {
        const char *json;
        QString name;
        QString initial;
    };
    for (const Case &c : {Case{R"({"inviteeNickname":"","inviteeEmail":"lena@example.com"})", "lena@example.com", "L"},
                          Case{R"({"inviteeNickname":null,"inviteeEmail":"ivan@example.com"})", "ivan@example.com", "I"},
                          Case{R"({})", "", "?"},
                          Case{R"({"inviteeNickname":"𝒜nna"})", "𝒜nna", "𝒜"}}) {
        SCOPED_TRACE(c.json);
        const InviteRecord r = record(c.json);
        EXPECT_EQ(r.displayName(), c.name);
        EXPECT_EQ(r.initial(), c.initial);
        EXPECT_EQ(r.id, 0);
    }
    for (const char *bad : {R"({"id":"7"})", R"({"inviteeEmail":3})", R"({"inviteTime":[]})", R"([])"})
        EXPECT_THROW(record(bad), DecodeError) << bad;
    EXPECT_EQ(InviteStats::fromMap(Json::parse(R"({"totalInvites":12.6,"todayInvites":1,"monthInvites":4})")).totalInvites, 12);
    EXPECT_EQ(InviteStats::fromMap(Json::parse(R"({"totalInvites":null})")).totalInvites, 0);
    EXPECT_THROW(InviteStats::fromMap(Json::parse(R"({"totalInvites":"12"})")), DecodeError);
}

TEST(InviteCodes, NameTheirUser)
{
    EXPECT_EQ(zt::InviteState::inviteCodeOf(10086), "ZK0007S6");
    EXPECT_EQ(zt::InviteState::userOfInviteCode(" zk0007s6 "), 10086);
    for (const char *other : {"", "ZK", "ZK0007S", "AB0007S6", "ZK00-7S6", "ZK000000"})
        EXPECT_FALSE(zt::InviteState::userOfInviteCode(QString::fromLatin1(other))) << other;
}

class InviteTest : public zt::SignedInFeatureTest
{
protected:
    void SetUp() override
    {
        SignedInFeatureTest::SetUp();
        backend.store().setClock([this] { return time.clock.nowMs(); });
        time.clock.setNow(QDateTime(QDate(2026, 12, 17), QTime(10, 0)));
        UserManager::_instance().updateLoginUserInfo(
            UserInfoBean{.userId = fixtureUserId, .nickname = QStringLiteral("小熊"), .inviteCode = zt::InviteState::inviteCodeOf(fixtureUserNumber)});
    }
    // Friends registered with the fixture user's code beside the twelve of the fixture.
    void invite(int count)
    {
        zt::InviteState invites(backend.store());
        for (int i = 0; i < count; ++i) {
            time.clock.setNow(time.clock.now().addSecs(1));
            ASSERT_TRUE(invites.record(zt::InviteState::inviteCodeOf(fixtureUserNumber), 20000 + i,
                                       QStringLiteral("friend%1@example.com").arg(i), QStringLiteral("朋友%1").arg(i)));
        }
    }
    InviteController *open()
    {
        QQuickItem *page = openRoute(Routes::invite);
        EXPECT_NE(page, nullptr) << pages().errors().join(u'\n').toStdString();
        settle();
        pages().render();
        return zf::Container::instance().tryFind<InviteController>();
    }
    QList<int> askedPages() const
    {
        QList<int> list;
        for (const zt::RecordedRequest &request : backend.requests())
            if (request.path == InviteApi::recordsPath)
                list << QJsonDocument::fromJson(request.body).object().value("pageNum").toInt();
        return list;
    }
    void shot(const char *name)
    {
        pages().render();
        EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QString::fromLatin1(name)))) << name;
    }
};

// Twenty-five friends: ten, twenty, then a failing page that is asked again, then all 25, and the
// button goes. The page number moves only with a page that arrived.
TEST_F(InviteTest, PagesOfTenWithAFailingPageInTheMiddle)
{
    invite(13);
    InviteController *c = open();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->records().size(), 10);
    EXPECT_EQ(c->total(), 25);
    EXPECT_EQ(c->totalInvites(), 25);
    EXPECT_TRUE(zt::isShown(find("loadMore")));
    EXPECT_EQ(c->records().first().inviteeNickname, "朋友12") << "newest first";
    const auto body = QJsonDocument::fromJson(backend.lastFor(InviteApi::recordsPath)->body).object();
    EXPECT_EQ(body, (QJsonObject{{"pageNum", 1}, {"pageSize", 10}}));
    EXPECT_TRUE(backend.lastFor(InviteApi::statsPath)->header("content-type").startsWith("application/x-www-form-urlencoded"));

    driveVoid(c->loadMore());
    EXPECT_EQ(c->records().size(), 20);
    backend.setFault(InviteApi::recordsPath, zt::StandInFault{.status = 500, .body = QByteArray("{}"), .times = 1});
    driveVoid(c->loadMore());
    EXPECT_EQ(c->records().size(), 20);
    EXPECT_EQ(c->pageNum(), 2);
    EXPECT_TRUE(c->hasMore());
    // A reply that does not decode changes nothing either.
    backend.setFault(InviteApi::recordsPath,
                     zt::StandInFault{.status = 200, .body = QByteArray(R"({"data":{"records":[{"id":1},{"id":"x"}],"total":25}})"), .times = 1});
    driveVoid(c->loadMore());
    EXPECT_EQ(c->records().size(), 20);
    driveVoid(c->loadMore());
    EXPECT_EQ(c->records().size(), 25);
    EXPECT_FALSE(c->hasMore());
    settle();
    pages().render();
    EXPECT_FALSE(zt::isShown(find("loadMore")));
    EXPECT_EQ(askedPages(), (QList<int>{1, 2, 3, 3, 3}));
    // Nothing more to ask for.
    driveVoid(c->loadMore());
    EXPECT_EQ(askedPages().size(), 5);
    // A refresh starts from page 1 again.
    driveVoid(c->loadAll());
    EXPECT_EQ(c->records().size(), 10);
    EXPECT_EQ(askedPages().last(), 1);
}

// Without a reset the records load the page after the ones shown and append it.
TEST_F(InviteTest, LoadingWithoutResetAppendsTheNextPage)
{
    invite(13);
    InviteController *c = open();
    ASSERT_TRUE(c);
    ASSERT_EQ(c->records().size(), 10);
    const QString firstShown = c->records().first().inviteeNickname;
    driveVoid(c->loadRecords());
    EXPECT_EQ(c->records().size(), 20);
    EXPECT_EQ(c->records().first().inviteeNickname, firstShown) << "the first page stays in place";
    EXPECT_EQ(askedPages(), (QList<int>{1, 2}));
}

// A business error with status 200 and no data, or a failing statistics call: nothing changes,
// and the count shows 0.
TEST_F(InviteTest, RepliesWithoutDataChangeNothing)
{
    backend.setFault(InviteApi::recordsPath, zt::StandInFault{.status = 200, .body = QByteArray(R"({"code":500,"success":false,"message":"失败"})")});
    backend.setFault(InviteApi::statsPath, zt::StandInFault{.status = 503, .body = QByteArray("{}")});
    InviteController *c = open();
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->records().isEmpty());
    EXPECT_FALSE(c->stats());
    EXPECT_FALSE(c->hasMore());
    EXPECT_TRUE(zt::isShown(find("emptyRecords")));
    EXPECT_EQ(find("totalInvites")->property("text").toString(), "0");
}

// The code box shows the user's code and copies it; without a code it warns and copies nothing.
TEST_F(InviteTest, CopyingTheInviteCode)
{
    InviteController *c = open();
    ASSERT_TRUE(c);
    EXPECT_EQ(find("inviteCode")->property("text").toString(), "ZK0007S6");
    QGuiApplication::clipboard()->setText("before");
    ASSERT_TRUE(pages().tap(find("codeBox")));
    settle();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "ZK0007S6");
    EXPECT_EQ(toasts.last(), "success:邀请码已复制到剪贴板");

    UserManager::_instance().updateLoginUserInfo(UserInfoBean{.userId = fixtureUserId});
    pages().render();
    EXPECT_EQ(find("inviteCode")->property("text").toString(), "");
    QGuiApplication::clipboard()->setText("before");
    driveVoid(c->copyInviteCode());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
    EXPECT_EQ(toasts.last(), "warning:暂无邀请码");
}

// A pull on the list asks for page 1 again; once the refresh is done the list rests at its top,
// the cards on show above the rows.
TEST_F(InviteTest, APullRefreshesAndTheCardsStayOnShow)
{
    invite(13);
    zt::resizeScreen(pages(), {420, 900});
    InviteController *c = open();
    ASSERT_TRUE(c);
    driveVoid(c->loadMore());
    ASSERT_EQ(c->records().size(), 20);
    QQuickItem *list = find("inviteBody");
    ASSERT_TRUE(list);
    const auto top = [list] { return list->property("originY").toReal() - list->property("topMargin").toReal(); };
    // A finger pulls the list 200 pixels down and lets go.
    QQuickWindow *window = &pages().window();
    const QPoint from = list->mapToScene(QPointF(list->width() / 2, list->height() / 3)).toPoint();
    QTest::mousePress(window, Qt::LeftButton, {}, from);
    for (int step = 1; step <= 20; ++step)
        QTest::mouseMove(window, from + QPoint(0, 10 * step));
    QTest::mouseRelease(window, Qt::LeftButton, {}, from + QPoint(0, 200));
    settle();
    pages().render();
    EXPECT_EQ(askedPages(), (QList<int>{1, 2, 1}));
    EXPECT_EQ(c->records().size(), 10);
    EXPECT_FALSE(find("refreshIndicator")->isVisible()) << "the refresh has ended";
    settle();
    pages().render();
    EXPECT_NEAR(list->property("contentY").toReal(), top(), 0.5) << "back at its top";
    const QRectF view = list->mapRectToScene(QRectF(0, 0, list->width(), list->height()));
    QQuickItem *cards = find("leftColumn");
    const QRectF shown = cards->mapRectToScene(QRectF(0, 0, cards->width(), cards->height()));
    EXPECT_GE(shown.top(), view.top());
    EXPECT_LT(shown.top(), view.top() + 40);
}

// A share sheet that stays open until the test closes it.
class HeldSheet : public ShareSheet
{
public:
    QCoro::Task<QString> open(ShareRequest request) override
    {
        ++opened;
        co_await qCoro(&m_gate, &QObject::objectNameChanged);
        co_return QStringLiteral("dismissed");
    }
    void close() { m_gate.setObjectName(QStringLiteral("closed %1").arg(opened)); }
    int opened = 0;

private:
    QObject m_gate;
};

// "立即邀请" tapped again while the poster is on its way offers no second sheet; once the first
// is closed a tap shares again.
TEST_F(InviteTest, ASecondTapWhileThePosterIsOnItsWaySharesNothingMore)
{
    auto sheet = std::make_shared<HeldSheet>();
    ShareUtils::setShareSheet(sheet);
    ASSERT_TRUE(open());
    ASSERT_TRUE(pages().tap(find("shareButton")));
    settle();
    ASSERT_EQ(sheet->opened, 1);
    ASSERT_TRUE(pages().tap(find("shareButton")));
    settle();
    EXPECT_EQ(sheet->opened, 1);
    sheet->close();
    settle();
    ASSERT_TRUE(pages().tap(find("shareButton")));
    settle();
    EXPECT_EQ(sheet->opened, 2);
    sheet->close();
    settle();
    ShareUtils::setShareSheet(nullptr);
}

// A new account that registers with the user's code joins the list and the count.
TEST_F(InviteTest, ARegistrationWithTheCodeIsListed)
{
    zt::StandInAccounts accounts(backend.store());
    const auto sent = accounts.sendCode("friend@example.com");
    Json body{{"nickname", "新朋友"}, {"email", "friend@example.com"}, {"password", "pass-1234"}, {"code", sent.code.toStdString()},
              {"inviteCode", "zk0007s6"}};
    const auto reply = drive(httpUtils().post<Json>(QStringLiteral("/api/auth/register"), PostBody(body)));
    ASSERT_TRUE(reply.isOk() && reply.data);
    EXPECT_EQ((*reply.data)["data"]["inviteCode"].get<std::string>().size(), 8u) << "every account has a code of its own";
    InviteController *c = open();
    ASSERT_TRUE(c);
    ASSERT_FALSE(c->records().isEmpty());
    EXPECT_EQ(c->records().first().displayName(), "新朋友");
    EXPECT_EQ(c->records().first().inviteTime, "2026-12-17 10:00:00");
    EXPECT_EQ(c->totalInvites(), 13);
    EXPECT_EQ(c->stats()->todayInvites, 1);
}

// One column on a phone, its rows made as they scroll into view; two side by side on a large
// screen, every row made at once; light and dark.
TEST_F(InviteTest, LayoutsAndPictures)
{
    zt::resizeScreen(pages(), {420, 900});
    attachOverlay();
    ASSERT_TRUE(open());
    QQuickItem *cards = find("leftColumn");
    QQuickItem *header = find("recordsHeader");
    const auto scene = [](QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    EXPECT_EQ(scene(cards).left(), scene(header).left());
    EXPECT_GT(scene(header).top(), scene(cards).bottom() - 1);
    EXPECT_EQ(zt::findItem(find("record2"), "recordName")->property("text").toString(), "lena@example.com");
    EXPECT_EQ(zt::findItem(find("record2"), "recordInitial")->property("text").toString(), "L");
    // The rows stand one under the other below the header, as wide as the cards, each as high as
    // its badge and two lines.
    const auto rowsStack = [&](int from, int to) {
        for (int i = from; i + 1 <= to; ++i) {
            QQuickItem *row = find(QStringLiteral("record%1").arg(i));
            QQuickItem *next = find(QStringLiteral("record%1").arg(i + 1));
            ASSERT_TRUE(row && next) << i;
            EXPECT_GE(row->height(), 40) << i;
            EXPECT_EQ(row->width(), cards->width()) << i;
            EXPECT_GE(scene(next).top(), scene(row).bottom()) << i;
            QQuickItem *name = zt::findItem(row, "recordName");
            QQuickItem *when = zt::findItem(row, "recordTime");
            EXPECT_GE(when->mapToItem(row, QPointF()).y(), name->mapToItem(row, QPointF()).y() + name->height()) << i;
        }
    };
    EXPECT_GT(scene(find("record0")).top(), scene(header).bottom());
    rowsStack(0, 3);
    EXPECT_FALSE(find("record9")) << "a row far below the window is not made yet";
    shot("invite-page-light.png");
    theme->toggleTheme();
    shot("invite-page-dark.png");
    QQuickItem *list = find("inviteBody");
    ASSERT_TRUE(list);
    QMetaObject::invokeMethod(list, "positionViewAtEnd");
    settle();
    pages().render();
    ASSERT_TRUE(find("record9")) << "made once scrolled into view";
    rowsStack(6, 9);
    QQuickItem *more = find("loadMore");
    ASSERT_TRUE(zt::isShown(more));
    EXPECT_GE(scene(more).top(), scene(find("record9")).bottom());

    zt::resizeScreen(pages(), {1280, 800});
    list->setProperty("contentY", list->property("originY").toReal() - list->property("topMargin").toReal());
    settle();
    pages().render();
    // The cards on the left, two parts of the width; the header and the rows on the right, three.
    EXPECT_GT(scene(header).left(), scene(cards).right() - 1);
    EXPECT_EQ(scene(header).top(), scene(cards).top());
    ASSERT_TRUE(find("record9")) << "every row at once";
    QQuickItem *row = find("record0");
    EXPECT_EQ(scene(row).left(), scene(header).left());
    EXPECT_GT(scene(row).top(), scene(header).bottom());
    EXPECT_NEAR(cards->width() / row->width(), 2.0 / 3.0, 0.01);
    shot("invite-page-wide-dark.png");
}

// On a 320 or 360 px phone with the text at its largest, a friend's name or address (the longest
// of the fixture, "lena@example.com") reads whole on its one line, set smaller rather than cut.
TEST_F(InviteTest, ARowReadsItsWholeNameOnANarrowPhoneAtTheLargestTextSize)
{
    for (const int width : {320, 360}) {
        SCOPED_TRACE(width);
        zt::resizeScreen(pages(), {width, 640});
        ASSERT_TRUE(zt::setTextScale(pages(), 1.6));
        ASSERT_TRUE(open());
        // The third row, down the list under the taller cards of the largest text size.
        QQuickItem *body = find("inviteBody");
        ASSERT_TRUE(body);
        ASSERT_TRUE(zt::runUntil([&] {
            if (find("record2"))
                return true;
            body->setProperty("contentY", body->property("contentY").toReal() + 60);
            pages().render();
            return false;
        })) << "the third row is made";
        ASSERT_EQ(zt::findItem(find("record2"), "recordName")->property("text").toString(), "lena@example.com");
        // The rows made so far: those in the window and just below it.
        for (int i = 0; QQuickItem *row = find(QStringLiteral("record%1").arg(i)); ++i) {
            EXPECT_EQ(zt::clippedTexts(row).join(u'|').toStdString(), "") << i;
            EXPECT_EQ(zt::textsPast(row).join(u'|').toStdString(), "") << i;
        }
    }
}

// The invite-code card on a 320 px phone, at the largest and at the normal text size: the code and
// its copy icon stay inside their box, the heading and the "长按复制" badge do not overlap (at the
// normal size they share a line, the badge at its right end), and nothing leaves the card.
TEST_F(InviteTest, TheCodeCardReadsWholeOnANarrowPhoneAtEveryTextSize)
{
    const auto scene = [](QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    zt::resizeScreen(pages(), {320, 640});
    ASSERT_TRUE(open());
    for (const double scale : {1.6, 1.0}) {
        SCOPED_TRACE(testing::Message() << "at " << scale);
        ASSERT_TRUE(zt::setTextScale(pages(), scale));
        QQuickItem *card = find("codeCard");
        QQuickItem *box = find("codeBox");
        QQuickItem *heading = find("codeHeadingRow");
        QQuickItem *badge = find("copyBadge");
        ASSERT_TRUE(card && box && heading && badge);
        EXPECT_EQ(zt::findItem(box, "inviteCode")->property("text").toString(), zt::InviteState::inviteCodeOf(fixtureUserNumber));
        EXPECT_EQ(zt::textsPast(box), QStringList());
        EXPECT_EQ(zt::textsPast(card), QStringList());
        EXPECT_EQ(zt::clippedTexts(card), QStringList());
        EXPECT_FALSE(scene(heading).intersects(scene(badge)));
        EXPECT_NEAR(scene(badge).right(), scene(box).right(), 0.5) << "the badge at the right end";
        if (scale == 1.0)
            EXPECT_NEAR(scene(badge).center().y(), scene(heading).center().y(), 0.5) << "beside the heading";
    }
}

// "活动规则" on a short window and on phones, at the largest and the normal text size: the dialog
// stays inside the window with "我知道了" in reach, the rule scrolls above it where it does not fit,
// its figure stays inside its badge, and "我知道了" closes it.
TEST_F(InviteTest, TheRulesDialogKeepsItsButtonInReachOnEveryWindow)
{
    const auto scene = [](QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    attachOverlay();
    zt::resizeScreen(pages(), {760, 360});
    ASSERT_TRUE(open());
    for (const double scale : {1.6, 1.0})
    for (const QSize window : {QSize(760, 360), QSize(400, 300), QSize(360, 640), QSize(320, 568)}) {
        SCOPED_TRACE(testing::Message() << window.width() << "x" << window.height() << " at " << scale);
        zt::resizeScreen(pages(), window);
        ASSERT_TRUE(zt::setTextScale(pages(), scale));
        settle();
        ASSERT_TRUE(pages().tap(find("rulesButton")));
        settle();
        pages().render();
        QQuickItem *ok = find("inviteRulesOk");
        QQuickItem *body = find("inviteRulesBody");
        ASSERT_TRUE(zt::isShown(ok));
        const QRectF view(0, 0, window.width(), window.height());
        EXPECT_TRUE(view.contains(scene(ok))) << "我知道了 lies outside the window";
        EXPECT_TRUE(view.contains(scene(find("inviteRulesTitle"))));
        ASSERT_TRUE(body);
        EXPECT_GE(scene(ok).top(), scene(body).bottom() - 0.5) << "the rule runs over the button";
        if (body->property("contentHeight").toReal() > body->height() + 0.5)
            EXPECT_TRUE(body->property("interactive").toBool()) << "a rule taller than its room scrolls";
        QQuickItem *badge = find("inviteRuleBadge");
        QQuickItem *figure = find("inviteRuleNumber");
        ASSERT_TRUE(badge && figure);
        EXPECT_TRUE(scene(badge).contains(scene(figure))) << "the 1 runs out of its badge";
        ASSERT_TRUE(pages().tap(ok));
        settle();
        pages().render();
        EXPECT_FALSE(zt::isShown(find("inviteRulesOk"))) << "我知道了 closes the dialog";
    }
}

} // namespace
