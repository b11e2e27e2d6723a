#include <gtest/gtest.h>

#include "text_fit.h"
#include "large_text.h"

#include "page_harness.h"
#include "screen_size.h"
#include "screenshots.h"
#include "statistics_fixture.h"

#include "base/api/api.h"
#include "config/app_routes.h"
#include "global/services/theme_service.h"
#include "modules/learning_statistics/learning_statistics_controller.h"
#include "modules/learning_statistics/widgets/ranking_layouts.h"
#include "services/user_statistics/invite_ranking_service.h"
#include "services/user_statistics/leaderboard_service.h"
#include "widgets/shaped_image.h"

#include "container.h"
#include "reactive.h"
#include "router.h"

#include <QFont>
#include <QQuickItem>

#include <algorithm>
#include <functional>
#include <chrono>
#include <limits>

using namespace std::chrono_literals;

namespace {

using namespace ranking_layouts;

LeaderboardUserDto entry(const QString &id, int rank, bool flag = false)
{
    LeaderboardUserDto user;
    user.userid = id;
    user.rank = rank;
    user.isCurrentUser = flag;
    return user;
}

QStringList ids(const QList<LeaderboardUserDto> &entries)
{
    QStringList list;
    for (const LeaderboardUserDto &e : entries)
        list << e.userid;
    return list;
}

// Every entry lands in one group (rank 3 or less on the podium, 0 and negatives included); the
// user is found by id or by flag, pinned only when not on the podium.
TEST(RankingLayouts, LeaderboardGroupsAndPinnedUser)
{
    LeaderboardResponseDto board;
    board.topUsers = {entry("a", 1), entry("b", 2), entry("c", 3), entry("z", 0), entry("d", 4), entry("me", 57)};
    board.isInTopHundred = true;
    LeaderboardLayout layout = leaderboardLayout(board, "me");
    EXPECT_EQ(ids(layout.podium), (QStringList{"a", "b", "c", "z"}));
    EXPECT_EQ(ids(layout.rest), (QStringList{"d", "me"}));
    ASSERT_TRUE(layout.me);
    EXPECT_EQ(layout.me->rank, 57);
    EXPECT_TRUE(layout.pinned);

    struct Case
    {
        const char *name;
        QList<LeaderboardUserDto> top;
        bool inTop;
        std::optional<LeaderboardUserDto> current;
        QString userId;
        std::optional<int> meRank;
        bool pinned;
    };
    for (const Case &c : {
             Case{"ranked second by id", {entry("a", 1), entry("me", 2)}, true, std::nullopt, "me", 2, false},
             Case{"ranked second by flag", {entry("a", 1), entry("x", 2, true)}, true, entry("x", 2, true), "", 2, false},
             Case{"in the top but not loaded", {entry("a", 1)}, true, entry("me", 80), "me", 80, true},
             Case{"outside the top", {entry("a", 1)}, false, entry("me", 150), "me", 150, true},
             Case{"no own entry", {entry("a", 1)}, false, std::nullopt, "me", std::nullopt, false},
         }) {
        SCOPED_TRACE(c.name);
        LeaderboardResponseDto b;
        b.topUsers = c.top;
        b.isInTopHundred = c.inTop;
        b.currentUser = c.current;
        const LeaderboardLayout l = leaderboardLayout(b, c.userId);
        EXPECT_EQ(l.me ? std::optional<int>(l.me->rank) : std::nullopt, c.meRank);
        EXPECT_EQ(l.pinned, c.pinned);
    }
}

TEST(RankingLayouts, InviteMeAndAvatarSources)
{
    QList<InviteRankingDto> rows;
    for (int rank : {1, 2, 3, 4, 5}) {
        InviteRankingDto row;
        row.rank = rank;
        row.inviterUserId = rank == 2 ? "me" : QString::number(rank);
        rows << row;
    }
    const InviteRankingLayout layout = inviteRankingLayout(rows, "me");
    EXPECT_EQ(layout.podium.size(), 3);
    EXPECT_EQ(layout.rest.size(), 2);
    ASSERT_TRUE(layout.me) << "pinned also on the podium";
    EXPECT_EQ(layout.me->rank, 2);
    EXPECT_FALSE(inviteRankingLayout(rows, "nobody").me);
    EXPECT_FALSE(inviteRankingLayout(rows, "").me);

    const QString base = Api::settings().baseUrl;
    EXPECT_EQ(avatarSource(""), "");
    EXPECT_EQ(avatarSource("/avatars/7.png"), base + "/avatars/7.png");
    EXPECT_EQ(avatarSource("https://cdn.example.net/a.png"), "https://cdn.example.net/a.png");
    EXPECT_EQ(avatarSource("httpx://evil/a.png"), "");
    EXPECT_EQ(avatarSource("http:/no-host"), base + "/http:/no-host") << "a path on the backend";
}

class RankingTabsTest : public StatisticsFixture
{
protected:
    void SetUp() override
    {
        StatisticsFixture::SetUp();
        time.clock.setNow(QDateTime(QDate(2026, 5, 10), QTime(15, 0)));
        setRecord(UserInfoBean{.userId = fixtureUserId, .nickname = QStringLiteral("小熊"), .continuousLearning = 3});
        auto &c = zf::Container::instance();
        if (!c.tryFind<zf::Observable<bool>>("learning_completed"))
            c.put<zf::Observable<bool>>(std::make_unique<zf::Observable<bool>>(false), "learning_completed");
    }
    LearningStatisticsController *controller() { return zf::Container::instance().tryFind<LearningStatisticsController>(); }
    // The ranks, lowest first, that have a row named `prefix` + rank under `root`.
    static QList<int> rowRanks(QQuickItem *root, const QString &prefix)
    {
        QList<int> ranks;
        for (int rank = 1; rank <= LearningStatisticsController::maxEntries; ++rank)
            if (zt::findItem(root, prefix + QString::number(rank)))
                ranks << rank;
        return ranks;
    }
    static QList<int> ranksOf(const QVariantList &entries)
    {
        QList<int> ranks;
        for (const QVariant &entry : entries)
            ranks << entry.toMap().value("rank").toInt();
        return ranks;
    }
};

// The leaderboard pages to its end as the user scrolls: "加载中..." while a page loads, then the
// closing note naming the loaded entries; the user's own card stays pinned.
TEST_F(RankingTabsTest, LeaderboardPagesToTheEnd)
{
    backend.setFault(LeaderboardService::leaderboardPath, zt::StandInFault{.hold = true, .times = 1});
    ASSERT_TRUE(openRoute(Routes::learningStatistics, QVariantMap{{"initialTab", 1}}));
    ASSERT_TRUE(zt::runUntil([&] { return backend.heldCount() == 1; }, 5s));
    pages().render();
    EXPECT_TRUE(find("rankingLoading")->isVisible());
    backend.releaseHeld();
    settle();
    pages().render();
    LearningStatisticsController *c = controller();
    ASSERT_TRUE(find("leaderboardList")->isVisible());
    EXPECT_EQ(c->leaderboardView()["podium"].toList().size(), 3);
    ASSERT_TRUE(find("leaderboardPinned")) << "the fixture user is far down the board";
    // The pinned card has room for all it says: the words and the streak are not cut.
    EXPECT_EQ(zt::clippedTexts(find("leaderboardPinned")), QStringList());
    // The user's picture is decoded at twice the row avatar's 44 px, not at its full size.
    QQuickItem *picture = zt::findItem(find("leaderboardPinned"), "avatarImage");
    ASSERT_TRUE(picture);
    ASSERT_TRUE(zt::runUntil([picture] { return picture->property("status").toInt() == ShapedImage::Ready; }, 5s));
    const QSize decoded = picture->property("sourceSize").toSize();
    EXPECT_EQ(std::min(decoded.width(), decoded.height()), 88) << decoded.width() << "x" << decoded.height();
    QQuickItem *list = find("leaderboardList");
    // The rows are made as they come near: the last of the first page is not made yet.
    EXPECT_TRUE(zt::findItem(list, "leaderboardRow_4")) << "the first row";
    EXPECT_FALSE(zt::findItem(list, "leaderboardRow_20")) << "not made before it comes near";
    for (int i = 0; i < 40 && c->hasMore(); ++i) {
        list->setProperty("contentY", std::max(0.0, list->property("contentHeight").toDouble() - list->height()));
        settle(200ms);
        pages().render();
    }
    EXPECT_FALSE(c->hasMore());
    EXPECT_EQ(c->leaderboardCount(), LearningStatisticsController::maxEntries);
    EXPECT_TRUE(find("leaderboardNote")->isVisible());
    EXPECT_EQ(find("leaderboardNoteText")->property("text").toString(), "排行榜仅显示前 100 名");
    // Every entry below the podium has its row, in rank order, pages loaded later included: walked
    // from the top, each row is made when it comes into view and stands below the one before.
    const QList<int> ranks = ranksOf(c->leaderboardView()["rows"].toList());
    ASSERT_EQ(ranks.size(), LearningStatisticsController::maxEntries - 3);
    qreal above = -std::numeric_limits<qreal>::infinity();
    for (int i = 0; i < ranks.size(); ++i) {
        SCOPED_TRACE(ranks[i]);
        QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, i), Q_ARG(int, 2 /* ListView.Contain */));
        pages().render();
        QQuickItem *row = zt::findItem(list, QStringLiteral("leaderboardRow_%1").arg(ranks[i]));
        ASSERT_TRUE(row);
        const qreal top = row->y(); // in the list's content
        EXPECT_GT(top, above);
        above = top;
    }
    // Scrolled to its end, the list shows the closing note below the last row.
    for (int i = 0; i < 3; ++i) { // the rows' estimated height settles as the last ones are made
        list->setProperty("contentY", list->property("originY").toReal() + list->property("contentHeight").toReal()
                                          + list->property("bottomMargin").toReal() - list->height());
        pages().render();
    }
    QQuickItem *last = zt::findItem(list, QStringLiteral("leaderboardRow_%1").arg(ranks.last()));
    QQuickItem *note = find("leaderboardNote");
    ASSERT_TRUE(last && note);
    const QRectF noteRect = note->mapRectToItem(list, QRectF(0, 0, note->width(), note->height()));
    EXPECT_GE(noteRect.top(), last->mapRectToItem(list, QRectF(0, 0, last->width(), last->height())).bottom());
    EXPECT_LE(noteRect.bottom(), list->height());
}

// A reload of the board starts its paging again: no further page is asked for while the first one
// is on its way, and one asked for before the reload is dropped when it answers, so the next page
// follows the reloaded first one instead of skipping the pages in between.
TEST_F(RankingTabsTest, AReloadStartsThePagingAgain)
{
    ASSERT_TRUE(openRoute(Routes::learningStatistics, QVariantMap{{"initialTab", 1}}));
    settle();
    LearningStatisticsController *c = controller();
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(zt::awaitVoid(c->loadMoreLeaderboard()));
    ASSERT_EQ(c->currentPage(), 2);
    ASSERT_EQ(c->leaderboardCount(), 40);
    const auto requests = [&] { return backend.countFor(LeaderboardService::leaderboardPath); };
    const auto lastPage = [&] { return backend.lastFor(LeaderboardService::leaderboardPath)->query.queryItemValue("page"); };

    // A further page held on its way while the board reloads.
    backend.setFault(LeaderboardService::leaderboardPath, zt::StandInFault{.hold = true, .times = 1});
    c->checkPreload(c->leaderboardCount());
    ASSERT_TRUE(zt::runUntil([&] { return backend.heldCount() == 1; }, 5s));
    EXPECT_EQ(lastPage(), "3");
    c->refreshData();
    ASSERT_TRUE(zt::runUntil([&] { return !c->refreshBusy(); }, 5s));
    backend.releaseHeld();
    ASSERT_TRUE(zt::runUntil([&] { return !c->isLoadingMore(); }, 5s));
    settle();
    EXPECT_EQ(c->leaderboardCount(), 20) << "the third page does not join the reloaded first one";
    EXPECT_EQ(c->currentPage(), 1);

    // A reload held on its way: the rows still shown ask for no further page meanwhile.
    backend.setFault(LeaderboardService::leaderboardPath, zt::StandInFault{.hold = true, .times = 1});
    c->refreshData();
    ASSERT_TRUE(zt::runUntil([&] { return backend.heldCount() == 1; }, 5s));
    const int before = requests();
    c->checkPreload(c->leaderboardCount());
    settle();
    EXPECT_EQ(requests(), before);
    backend.releaseHeld();
    ASSERT_TRUE(zt::runUntil([&] { return !c->refreshBusy(); }, 5s));

    ASSERT_TRUE(zt::awaitVoid(c->loadMoreLeaderboard()));
    EXPECT_EQ(lastPage(), "2");
    EXPECT_EQ(c->leaderboardCount(), 40);
}

// A board whose loaded entries are all below the podium shows no empty podium and still pages:
// its first row, the only one here, asks for the next page as soon as it is on show.
TEST_F(RankingTabsTest, AFirstRowWithoutAPodiumAsksForTheNextPage)
{
    answer("GET", LeaderboardService::leaderboardPath,
           ok(QJsonObject{{"topUsers", QJsonArray{QJsonObject{{"userid", "u10"}, {"nickname", "学员"}, {"rank", 10}}}},
                          {"isInTopHundred", false},
                          {"hasMore", true}}));
    ASSERT_TRUE(openRoute(Routes::learningStatistics, QVariantMap{{"initialTab", 1}}));
    settle();
    pages().render();
    settle();
    ASSERT_TRUE(find("leaderboardRow_10"));
    EXPECT_FALSE(find("leaderboardPodium")->isVisible()) << "no empty podium";
    const std::optional<zt::RecordedRequest> last = backend.lastFor(LeaderboardService::leaderboardPath);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->query.queryItemValue("page"), "2") << "the next page is asked for";
    EXPECT_FALSE(controller()->hasMore()) << "a page with nothing new ends the paging";
}

// The invitation tab's empty view, without its filter bar.
TEST_F(RankingTabsTest, EmptyAndErrorStates)
{
    answer("GET", LeaderboardService::leaderboardPath,
           ok(QJsonObject{{"topUsers", QJsonArray()}, {"isInTopHundred", false}, {"hasMore", false}}));
    answer("POST", InviteRankingService::rankingPath, ok(QJsonArray()));
    ASSERT_TRUE(openRoute(Routes::learningStatistics, QVariantMap{{"initialTab", 2}}));
    settle();
    pages().render();
    EXPECT_TRUE(find("rankingTab2")->isVisible());
    QQuickItem *empty = zt::findItem(find("rankingTab2"), "rankingEmpty");
    ASSERT_TRUE(empty && empty->isVisible());
    EXPECT_EQ(zt::findItem(empty, "rankingStateText")->property("text").toString(), "暂无邀请排行榜数据");
    EXPECT_FALSE(find("inviteFilterBar")->isVisible()) << "the filter bar belongs to the list";

}

// The invitation ranking with the user second: on the podium and pinned as well; the selected
// filter buttons start no request.
TEST_F(RankingTabsTest, InviteRankingPinsTheUserOnThePodium)
{
    QJsonArray rows;
    for (int rank = 1; rank <= 6; ++rank)
        rows.append(QJsonObject{{"inviterUserId", rank == 2 ? fixtureUserId : QString::number(rank)},
                                {"inviterNickname", rank == 2 ? "小熊" : QStringLiteral("学员%1").arg(rank)},
                                {"inviterAvatar", rank == 1 ? "/avatars/1.png" : ""},
                                {"inviteCount", 20 - rank},
                                {"rank", rank}});
    answer("POST", InviteRankingService::rankingPath, ok(rows));
    ASSERT_TRUE(openRoute(Routes::learningStatistics, QVariantMap{{"initialTab", 2}}));
    settle();
    pages().render();
    EXPECT_TRUE(find("invitePinned"));
    EXPECT_EQ(controller()->inviteRankingView()["rows"].toList().size(), 3);
    EXPECT_EQ(rowRanks(find("rankingTab2"), "inviteRow_"), (QList<int>{4, 5, 6}));
    const int before = backend.countFor(InviteRankingService::rankingPath);
    pages().tap(find("typeButton"));
    pages().tap(find("timeRangeButton"));
    settle();
    EXPECT_EQ(backend.countFor(InviteRankingService::rankingPath), before);
}

// Forty invitation rows on a phone: the ones far below the window are made only once the list
// scrolls to them.
TEST_F(RankingTabsTest, InviteRankingRowsAreMadeAsTheyScrollIn)
{
    QJsonArray rows;
    for (int rank = 1; rank <= 40; ++rank)
        rows.append(QJsonObject{{"inviterUserId", QString::number(rank)},
                                {"inviterNickname", QStringLiteral("学员%1").arg(rank)},
                                {"inviteCount", 50 - rank},
                                {"rank", rank}});
    answer("POST", InviteRankingService::rankingPath, ok(rows));
    zt::resizeScreen(pages(), {400, 800});
    ASSERT_TRUE(openRoute(Routes::learningStatistics, QVariantMap{{"initialTab", 2}}));
    settle();
    pages().render();
    QQuickItem *list = find("inviteRankingList");
    ASSERT_TRUE(list && list->isVisible());
    EXPECT_TRUE(zt::findItem(list, "inviteRow_4")) << "the first row";
    EXPECT_FALSE(zt::findItem(list, "inviteRow_40")) << "not made before it comes near";
    const QRectF bar = find("inviteFilterBar")->mapRectToScene(QRectF(0, 0, 1, 1));
    const QRectF first = zt::findItem(list, "inviteRow_4")->mapRectToScene(QRectF(0, 0, 1, 1));
    EXPECT_GT(first.top(), bar.top()) << "the filter bar and the podium stand above the rows";
    QMetaObject::invokeMethod(list, "positionViewAtEnd");
    settle();
    pages().render();
    EXPECT_TRUE(zt::findItem(list, "inviteRow_40"));
}

// The user's own pinned card stands below the list, so it covers none of it (on a short window
// the podium's labels reach the bottom), at the view tests' three sizes.
TEST_F(RankingTabsTest, ThePinnedCardLeavesThePodiumClear)
{
    // The user second in the invitations, so that the invitation ranking pins the user too.
    QJsonArray rows;
    for (int rank = 1; rank <= 6; ++rank)
        rows.append(QJsonObject{{"inviterUserId", rank == 2 ? fixtureUserId : QString::number(rank)},
                                {"inviterNickname", rank == 2 ? "小熊" : QStringLiteral("学员%1").arg(rank)},
                                {"inviteCount", 20 - rank},
                                {"rank", rank}});
    answer("POST", InviteRankingService::rankingPath, ok(rows));
    struct Tab
    {
        int index;
        const char *pinned;
        const char *list;
        const char *picture;
    };
    for (const Tab &tab : {Tab{1, "leaderboardPinned", "leaderboardList", "leaderboard"},
                           Tab{2, "invitePinned", "inviteRankingList", "invite-ranking"}})
    for (const QSize size : {QSize(1280, 720), QSize(1920, 1080), QSize(400, 800)}) {
        SCOPED_TRACE(tab.picture);
        SCOPED_TRACE(size.width());
        zt::resizeScreen(pages(), size);
        ASSERT_TRUE(openRoute(Routes::learningStatistics, QVariantMap{{"initialTab", tab.index}}));
        controller()->switchTab(tab.index);
        settle();
        pages().render();
        QQuickItem *window = pages().window().contentItem();
        QQuickItem *pinned = zt::findShownItem(window, QString::fromLatin1(tab.pinned));
        QQuickItem *list = zt::findShownItem(window, QString::fromLatin1(tab.list));
        ASSERT_TRUE(pinned);
        ASSERT_TRUE(list);
        const QRectF card = pinned->mapRectToScene(QRectF(0, 0, pinned->width(), pinned->height()));
        const QRectF viewport = list->mapRectToScene(QRectF(0, 0, list->width(), list->height()));
        EXPECT_LE(viewport.bottom(), card.top()) << "the card covers the list's bottom";
        EXPECT_TRUE(pages().screenshot(zt::screenshotPath(
            QStringLiteral("%1-%2x%3.png").arg(QString::fromLatin1(tab.picture)).arg(size.width()).arg(size.height()))));
        zf::Router::instance().back();
        settle();
    }
}

// The names in the rows keep their whole text however wide the window was when the rows were
// made, and the "我" tag on the user's own row (fifth here) stands just after the name, not at the
// far end of the line.
TEST_F(RankingTabsTest, RowNamesKeepTheirTextAndTheTagFollowsTheName)
{
    QJsonArray board;
    QJsonArray invites;
    for (int rank = 1; rank <= 6; ++rank) {
        const QString id = rank == 5 ? fixtureUserId : QString::number(rank);
        const QString name = rank == 5 ? QStringLiteral("小熊") : QStringLiteral("学员%1").arg(rank);
        board.append(QJsonObject{{"userid", id}, {"nickname", name}, {"rank", rank}, {"score", 100.0 - rank},
                                 {"isCurrentUser", rank == 5}});
        invites.append(QJsonObject{{"inviterUserId", id}, {"inviterNickname", name}, {"inviteCount", 20 - rank}, {"rank", rank}});
    }
    answer("GET", LeaderboardService::leaderboardPath,
           ok(QJsonObject{{"topUsers", board}, {"isInTopHundred", true}, {"hasMore", false}}));
    answer("POST", InviteRankingService::rankingPath, ok(invites));

    struct Tab
    {
        int index;
        const char *row;
        const char *name;
        const char *tag;
    };
    const auto check = [&](const Tab &tab) {
        QQuickItem *window = pages().window().contentItem();
        for (int rank = 4; rank <= 6; ++rank) {
            SCOPED_TRACE(rank);
            QQuickItem *row = zt::findShownItem(window, QString::fromLatin1(tab.row) + QString::number(rank));
            ASSERT_TRUE(row);
            EXPECT_EQ(zt::clippedTexts(row), QStringList()) << "a name cut on a row with room for it";
        }
        QQuickItem *own = zt::findShownItem(window, QString::fromLatin1(tab.row) + "5");
        ASSERT_TRUE(own);
        QQuickItem *name = zt::findShownItem(own, QString::fromLatin1(tab.name));
        QQuickItem *tag = zt::findShownItem(own, QString::fromLatin1(tab.tag));
        ASSERT_TRUE(name && tag);
        // Where the name's letters end, not its box.
        const qreal nameEnd = name->mapToScene(QPointF(std::min(name->width(), name->property("contentWidth").toReal()), 0)).x();
        const qreal tagStart = tag->mapToScene(QPointF(0, 0)).x();
        EXPECT_GE(tagStart, nameEnd);
        EXPECT_LE(tagStart - nameEnd, 12) << "the tag stands apart from the name";
    };
    for (const Tab &tab : {Tab{1, "leaderboardRow_", "rowNickname", "rowSelfTag"}, Tab{2, "inviteRow_", "inviteNickname", "meTag"}}) {
        SCOPED_TRACE(tab.index);
        // Opened at each size, as the pinned card's test does, then widened while open.
        for (const QSize size : {QSize(1280, 720), QSize(1920, 1080), QSize(400, 800)}) {
            SCOPED_TRACE(size.width());
            zt::resizeScreen(pages(), size);
            ASSERT_TRUE(openRoute(Routes::learningStatistics, QVariantMap{{"initialTab", tab.index}}));
            controller()->switchTab(tab.index);
            settle();
            pages().render();
            check(tab);
            if (size.width() == 400) {
                SCOPED_TRACE("widened");
                zt::resizeScreen(pages(), {1920, 1080});
                settle();
                pages().render();
                check(tab);
            }
            zf::Router::instance().back();
            settle();
        }
    }
}

// A leaderboard row on a phone as narrow as 300, with the stand-in's learners: the score stays
// inside the row and the window, and the words and the streak under the name keep their whole
// texts (on one line beside each other while they fit, the streak under the words when they do
// not); the words and the streak stood in one line that never gave way, and it pushed the score
// past the window's edge. On a wide window they stay side by side.
TEST_F(RankingTabsTest, ARowsCountsAndScoreStayInsideTheRow)
{
    const auto box = [](QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    for (const int width : {300, 360, 1280}) {
        SCOPED_TRACE(width);
        zt::resizeScreen(pages(), {width, 800});
        ASSERT_TRUE(openRoute(Routes::learningStatistics, QVariantMap{{"initialTab", 1}}));
        controller()->switchTab(1);
        settle();
        pages().render();
        QQuickItem *window = pages().window().contentItem();
        QList<QQuickItem *> rows;
        for (int rank = 4; rank <= 8; ++rank)
            if (QQuickItem *row = zt::findShownItem(window, QStringLiteral("leaderboardRow_%1").arg(rank)))
                rows << row;
        if (QQuickItem *pinned = zt::findShownItem(window, QStringLiteral("leaderboardPinned")))
            rows << pinned;
        ASSERT_GE(rows.size(), 2) << "the stand-in's board shows rows below the podium";
        for (QQuickItem *row : rows) {
            SCOPED_TRACE(row->objectName().toStdString());
            const QRectF rowBox = box(row);
            EXPECT_LE(rowBox.right(), width) << "the row stays in the window";
            QQuickItem *score = zt::findShownItem(row, QStringLiteral("rowScore"));
            QQuickItem *counts = zt::findShownItem(row, QStringLiteral("rowCounts"));
            ASSERT_TRUE(score && counts);
            EXPECT_TRUE(rowBox.contains(box(score))) << "the score ends at " << box(score).right() << ", the row at " << rowBox.right();
            EXPECT_LE(box(counts).right(), box(score).left()) << "the counts run into the score";
            EXPECT_EQ(zt::clippedTexts(counts), QStringList());
            QQuickItem *words = zt::findShownItem(counts, QStringLiteral("rowWords"));
            QQuickItem *streak = zt::findShownItem(counts, QStringLiteral("rowStreak"));
            ASSERT_TRUE(words && streak);
            for (QQuickItem *text : {words, streak})
                EXPECT_TRUE(box(counts).contains(box(text))) << text->property("text").toString().toStdString();
            if (width >= 1280)
                EXPECT_DOUBLE_EQ(box(words).top(), box(streak).top()) << "side by side";
        }
        zf::Router::instance().back();
        settle();
    }
}

// At the largest text size on a small phone both podiums and the leaderboard's rows keep their
// parts apart: place 1 stands below the title, each step's number above its count, the values and
// counts whole (only a name may end in an ellipsis on the podium), and a row's score clear of its
// name and counts. At the normal size the steps and the standing row keep their own heights.
TEST_F(RankingTabsTest, ThePodiumsAndRowsKeepTheirPartsApartAtTheLargestTextSize)
{
    const auto box = [](const QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    const auto drawn = [&box](const QQuickItem *text) {
        const QRectF own = box(text);
        return QRectF(own.left(), own.top(), own.width(), text->property("contentHeight").toReal());
    };
    const auto named = [](QQuickItem *root, const QString &name) {
        QList<QQuickItem *> found;
        const std::function<void(QQuickItem *)> visit = [&](QQuickItem *item) {
            if (!item->isVisible())
                return;
            if (item->objectName() == name)
                found << item;
            for (QQuickItem *child : item->childItems())
                visit(child);
        };
        visit(root);
        return found;
    };
    const struct
    {
        QSize window;
        double scale;
    } looks[] = {{QSize(320, 800), 1.6}, {QSize(360, 800), 1.6}, {QSize(420, 900), 1.0}};
    for (const auto &look : looks) {
        for (const int tab : {1, 2}) {
            SCOPED_TRACE(testing::Message() << look.window.width() << " px at " << look.scale << (tab == 1 ? ", leaderboard" : ", invitations"));
            zt::resizeScreen(pages(), look.window);
            ASSERT_TRUE(zt::setTextScale(pages(), look.scale));
            ASSERT_TRUE(openRoute(Routes::learningStatistics, QVariantMap{{"initialTab", tab}}));
            controller()->switchTab(tab);
            settle();
            pages().render();
            QQuickItem *window = pages().window().contentItem();
            QQuickItem *podium = zt::findShownItem(window, tab == 1 ? QStringLiteral("leaderboardPodium") : QStringLiteral("invitePodium"));
            ASSERT_NE(podium, nullptr);
            QQuickItem *title = zt::findShownItem(podium, QStringLiteral("podiumTitle"));
            QQuickItem *first = zt::findShownItem(podium, QStringLiteral("podiumPlace1"));
            ASSERT_TRUE(title && first);
            QQuickItem *avatar = zt::findShownItem(first, QStringLiteral("podiumAvatar"));
            ASSERT_NE(avatar, nullptr);
            EXPECT_GE(box(avatar).top() + 0.5, box(title).bottom()) << "place 1 stands over the title";
            QStringList names;
            for (QQuickItem *name : named(podium, QStringLiteral("podiumName")))
                names << name->property("text").toString();
            QStringList cut = zt::clippedTexts(podium);
            cut.removeIf([&names](const QString &text) { return names.contains(text); });
            EXPECT_EQ(cut.join(u'|').toStdString(), "") << "values or counts cut";
            const QList<QQuickItem *> numbers = named(podium, QStringLiteral("podiumBaseNumber"));
            const QList<QQuickItem *> pills = named(podium, QStringLiteral("podiumBasePill"));
            ASSERT_EQ(numbers.size(), 3);
            ASSERT_EQ(pills.size(), 3);
            for (int i = 0; i < 3; ++i)
                EXPECT_LE(drawn(numbers[i]).bottom(), box(pills[i]).top() + 0.5) << "the number " << numbers[i]->property("text").toString().toStdString() << " over its count";
            if (look.scale == 1.0) {
                const QList<int> heights = tab == 1 ? QList<int>{150, 110, 80} : QList<int>{140, 110, 80};
                for (int place = 1; place <= 3; ++place)
                    EXPECT_DOUBLE_EQ(zt::findShownItem(podium, QStringLiteral("podiumBase%1").arg(place))->height(), heights[place - 1]) << place;
                EXPECT_DOUBLE_EQ(zt::findShownItem(podium, QStringLiteral("podiumStanding"))->height(), tab == 1 ? 240 : 180);
            }
            if (tab == 1) {
                QList<QQuickItem *> rows;
                for (int rank = 4; rank <= 6; ++rank)
                    if (QQuickItem *row = zt::findShownItem(window, QStringLiteral("leaderboardRow_%1").arg(rank)))
                        rows << row;
                if (QQuickItem *pinned = zt::findShownItem(window, QStringLiteral("leaderboardPinned")))
                    rows << pinned;
                ASSERT_GE(rows.size(), 2);
                for (QQuickItem *row : rows) {
                    SCOPED_TRACE(row->objectName().toStdString());
                    QQuickItem *score = zt::findShownItem(row, QStringLiteral("rowScore"));
                    QQuickItem *counts = zt::findShownItem(row, QStringLiteral("rowCounts"));
                    QQuickItem *name = zt::findShownItem(row, QStringLiteral("rowNickname"));
                    ASSERT_TRUE(score && counts && name);
                    QStringList cut = zt::clippedTexts(row);
                    cut.removeAll(name->property("text").toString());
                    EXPECT_EQ(cut.join(u'|').toStdString(), "") << "the counts and the score read whole";
                    // A long name may end in an ellipsis, after its first few characters.
                    const qreal shown = std::min(name->implicitWidth(), 4.0 * name->property("font").value<QFont>().pixelSize());
                    EXPECT_GE(name->width() + 0.5, shown) << "the name is cut to " << name->width() << " px";
                    EXPECT_TRUE(box(row).contains(box(score)));
                    for (QQuickItem *text : zt::visibleTextItems(counts))
                        EXPECT_FALSE(drawn(text).intersects(box(score))) << text->property("text").toString().toStdString() << " runs into the score";
                    EXPECT_FALSE(drawn(name).intersects(box(score))) << "the name runs into the score";
                }
            }
            zf::Router::instance().back();
            settle();
        }
    }
}

// The podiums' names at the largest text size on a phone: on a 360 px one every name of the
// fixture reads whole, as at the normal size; on a 320 px one no name is cut that the normal size
// shows whole.
TEST_F(RankingTabsTest, ThePodiumsNamesReadAtTheLargestTextSizeAsAtTheNormalSize)
{
    for (const int tab : {1, 2})
    for (const int width : {360, 320}) {
        const QString podiumName = tab == 1 ? QStringLiteral("leaderboardPodium") : QStringLiteral("invitePodium");
        const auto cutNames = [&](double scale) {
            zt::resizeScreen(pages(), QSize(width, 800));
            EXPECT_TRUE(zt::setTextScale(pages(), scale));
            EXPECT_TRUE(openRoute(Routes::learningStatistics, QVariantMap{{"initialTab", tab}}));
            controller()->switchTab(tab);
            settle();
            pages().render();
            QStringList cut;
            QStringList names;
            if (QQuickItem *podium = zt::findShownItem(pages().window().contentItem(), podiumName)) {
                for (QQuickItem *text : zt::clippedTextItems(podium))
                    if (text->objectName() == QLatin1String("podiumName"))
                        cut << text->property("text").toString();
                for (QQuickItem *text : zt::visibleTextItems(podium))
                    if (text->objectName() == QLatin1String("podiumName"))
                        names << text->property("text").toString();
            }
            zf::Router::instance().back();
            settle();
            EXPECT_EQ(names.size(), 3) << "three names on the podium";
            return cut;
        };
        SCOPED_TRACE(testing::Message() << width << " px" << (tab == 1 ? ", leaderboard" : ", invitations"));
        const QStringList normal = cutNames(1.0);
        const QStringList largest = cutNames(1.6);
        if (width == 360)
            EXPECT_EQ(normal.join(u'|').toStdString(), "") << "the fixture's names fit a 360 px phone";
        for (const QString &name : largest)
            EXPECT_TRUE(normal.contains(name)) << name.toStdString() << " is cut only at the largest text size";
    }
}

TEST_F(RankingTabsTest, Screenshots)
{
    struct Shot
    {
        const char *name;
        int tab;
        bool dark;
    };
    for (const Shot &shot : {Shot{"leaderboard-light.png", 1, false}, Shot{"leaderboard-dark.png", 1, true},
                             Shot{"invite-ranking-light.png", 2, false}, Shot{"invite-ranking-dark.png", 2, true}}) {
        SCOPED_TRACE(shot.name);
        if (theme->isDarkMode() != shot.dark)
            theme->toggleTheme();
        zt::resizeScreen(pages(), {420, 900});
        ASSERT_TRUE(openRoute(Routes::learningStatistics, QVariantMap{{"initialTab", shot.tab}}));
        controller()->switchTab(shot.tab); // the page of the shot before may still stand
        settle();
        pages().render();
        EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QString::fromLatin1(shot.name))));
        zf::Router::instance().back();
        settle();
    }
}

} // namespace
