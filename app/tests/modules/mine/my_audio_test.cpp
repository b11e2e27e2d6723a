/*
 * Drives the page of saved recordings through playing, stopping, deleting and reloading, against a
 * scripted backend and a fake playback device. SetUp() puts a player with the fake device into the
 * container, and open() then shows the page and hands back its controller. A typical test scripts
 * or holds a backend reply, acts through the controller or by tapping an item, and compares the
 * controller's state, item properties, toasts and request counts. Replies meant for the first load
 * must be set before open(), since opening the page loads the list. A controller pointer ends with
 * its page, so a test that leaves the page has to call open() again.
 */
#include <gtest/gtest.h>

#include "fake_playback_device.h"
#include "mine_fixture.h"
#include "toast_recorder.h"

#include "config/app_routes.h"
#include "global/services/theme_service.h"
#include "speech/tts_audio_player.h"
#include "modules/mine/controllers/my_audio_controller.h"
#include "modules/word_pronunciation/api/word_pronunciation_api.h"
#include "widgets/refresh_control_state.h"

#include "container.h"
#include "router.h"
#include "dialog_utils.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QUrl>

#include <algorithm>
#include <chrono>

using namespace std::chrono_literals;

namespace {

// "/my-audio" of the fixture account, which has three recordings of its own on the stand-in.
class MyAudioTest : public MineFixture
{
protected:
    void SetUp() override
    {
        // The base fixture has to be up first: it may already have registered a player, which is
        // removed here because the tests need one whose device they can inspect.
        MineFixture::SetUp();
        auto &container = zf::Container::instance();
        if (container.isRegistered<TtsAudioPlayer>())
            container.remove<TtsAudioPlayer>(QString(), true);
        // The container owns the player and the player owns the device, so both pointers kept here
        // are plain observers. The device pointer is filled in when the player calls this factory,
        // not when the player is registered.
        player = container.put(std::make_unique<TtsAudioPlayer>([this] {
            auto device = std::make_unique<zt::FakePlaybackDevice>();
            playback = device.get();
            return device;
        }));
    }
    // Opens the page and waits for its first load, so callers see a filled list or the outcome of
    // a failed one. Returns null when the page registered no controller, which callers that depend
    // on it assert.
    MyAudioController *open()
    {
        page = openRoute(Routes::myAudio);
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot
        // stand in a function that returns one.
        EXPECT_NE(page, nullptr) << pages().errors().join(u'\n').toStdString();
        settle();
        pages().render();
        return zf::Container::instance().tryFind<MyAudioController>();
    }
    // A missing item gives an empty string, so a comparison with the expected text fails instead
    // of dereferencing null.
    QString text(const QString &name) { return find(name) ? find(name)->property("text").toString() : QString(); }
    QString icon(const QString &name) { return find(name) ? find(name)->property("name").toString() : QString(); }

    TtsAudioPlayer *player = nullptr;
    // Null until the player first makes its device; tests therefore assert it before reading it.
    // It must not be used once the player is gone.
    zt::FakePlaybackDevice *playback = nullptr;
    QQuickItem *page = nullptr;
};

// The device's played list grows on a start and not on a stop, which lets the test tell a toggle
// from a restart.
TEST_F(MyAudioTest, ListsTheRecordingsAndPlaysOneAtATime)
{
    MyAudioController *c = open();
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->count(), 3);
    EXPECT_EQ(text("myAudioTitle"), QStringLiteral("已保存 3 条语音"));
    EXPECT_TRUE(zt::isShown(find("audioRow_2")));
    EXPECT_FALSE(zt::isShown(find("myAudioEmpty")));
    EXPECT_EQ(text("duration_0"), QStringLiteral("1\""));
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("my-audio-light.png"))));

    // The ids are optional and are dereferenced unchecked: the test relies on the account's
    // recordings having one. Playback is followed by id, not by row number.
    const qint64 first = *c->pronunciations()[0].id;
    const qint64 second = *c->pronunciations()[1].id;
    c->playAt(0);
    settle();
    EXPECT_EQ(c->playingId(), first);
    ASSERT_NE(playback, nullptr);
    EXPECT_EQ(playback->played.size(), 1);
    pages().render();
    EXPECT_EQ(icon("playIcon_0"), QStringLiteral("pause"));

    c->playAt(0);
    settle();
    EXPECT_FALSE(c->playingId().has_value()) << "a second tap stops it";
    EXPECT_FALSE(playback->playing);

    c->playAt(0);
    settle();
    c->playAt(1);
    settle();
    EXPECT_EQ(c->playingId(), second) << "the other row plays, the first stopped";
    // Four calls but three starts: row 0 plays (1), row 0 stops (still 1), row 0 plays again (2),
    // row 1 takes over (3).
    EXPECT_EQ(playback->played.size(), 3);
    pages().render();
    EXPECT_EQ(icon("playIcon_0"), QStringLiteral("play_arrow"));

    // Here the device reports the end by itself, without a tap, so this covers the other way in
    // which the playing id is cleared.
    playback->finish();
    settle();
    EXPECT_FALSE(c->playingId().has_value()) << "the row returns to its play icon at the end";
}

// Covers leaving in two states: while the sound is already playing, and while its file is still on
// the way.
TEST_F(MyAudioTest, LeavingThePageStopsTheRecordingThatPlays)
{
    ASSERT_NE(openRoute(Routes::about), nullptr) << "a page to go back to";
    MyAudioController *c = open();
    ASSERT_NE(c, nullptr);
    ASSERT_GT(c->count(), 0);
    c->playAt(0);
    settle();
    ASSERT_NE(playback, nullptr);
    ASSERT_TRUE(playback->playing);
    zf::Router::instance().back();
    settle();
    // The controller has gone with the page, so the pointer held above is dead and must be fetched
    // again before further use.
    EXPECT_FALSE(zf::Container::instance().isRegistered<MyAudioController>());
    EXPECT_FALSE(playback->playing) << "the recording does not play on over the page below";

    // Left while the recording is still being fetched: it never plays over the page below, and
    // tells nothing there.
    zt::ToastRecorder toasts;
    c = open();
    ASSERT_NE(c, nullptr);
    // Faults are matched by path, so the scheme and host are cut from the address. Row 1 has not
    // been played in this test, so nothing fetched earlier can take the place of the request that
    // is to be held.
    const QString path = QUrl(c->pronunciations()[1].audioUrl).path();
    backend.setFault(path, zt::StandInFault{.hold = true, .times = 1});
    // The device already carries the play from the first half, so the later check compares with
    // this count rather than with zero.
    const qsizetype played = playback->played.size();
    c->playAt(1);
    // Waits until the request has really reached the backend. Going back sooner could leave before
    // any fetch had begun, and the test would pass without covering the late answer.
    ASSERT_TRUE(zt::runUntil([&] { return backend.heldCount() == 1; }, 5s));
    zf::Router::instance().back();
    settle();
    backend.releaseHeld();
    settle();
    EXPECT_FALSE(playback->playing) << "the recording fetched late does not play over the page below";
    EXPECT_EQ(playback->played.size(), played);
    EXPECT_TRUE(toasts.messages().isEmpty()) << toasts.messages().join(u' ').toStdString();
}

// A tap on another row while the first row's recording is still fetched: only the second plays,
// and the first, ended unplayed, tells no failure.
TEST_F(MyAudioTest, ATapOnAnotherRowWhileOneIsFetchedPlaysOnlyThatOne)
{
    // This local recorder hides the fixture's toast list of the same name for the rest of the
    // test.
    zt::ToastRecorder toasts;
    MyAudioController *c = open();
    ASSERT_NE(c, nullptr);
    ASSERT_GE(c->count(), 2);
    // Limited to one request, so row 0's file is held while row 1's fetch goes through normally.
    backend.setFault(QUrl(c->pronunciations()[0].audioUrl).path(), zt::StandInFault{.hold = true, .times = 1});
    c->playAt(0);
    ASSERT_TRUE(zt::runUntil([&] { return backend.heldCount() == 1; }, 5s));
    c->playAt(1);
    settle();
    ASSERT_NE(playback, nullptr);
    ASSERT_TRUE(playback->playing);
    // Row 0's file arrives now, with row 1 already playing. A controller that played whatever came
    // in last would switch back to row 0 here and raise the play count to 2.
    backend.releaseHeld();
    settle();
    EXPECT_EQ(c->playingId(), *c->pronunciations()[1].id);
    EXPECT_EQ(playback->played.size(), 1) << "the first recording, fetched late, does not play";
    EXPECT_TRUE(toasts.messages().isEmpty()) << toasts.messages().join(u' ').toStdString();
}

// The whole toast list is compared, so the order counts and an additional toast would fail the
// test.
TEST_F(MyAudioTest, RecordingsWithoutIdOrAddressAreRefused)
{
    MyAudioController *c = open();
    // This model has an address but no id, and the next has an id but no address, so each play
    // refusal is traced to one missing value. Deleting needs the id alone.
    driveVoid(c->playPronunciation(WordPronunciationModel{.audioUrl = QStringLiteral("/x.ogg")}));
    driveVoid(c->playPronunciation(WordPronunciationModel{.id = 5}));
    driveVoid(c->deletePronunciation(WordPronunciationModel{}));
    EXPECT_EQ(toasts, (QStringList{QStringLiteral("error:发音ID缺失，无法播放"), QStringLiteral("error:音频地址缺失，无法播放"),
                                   QStringLiteral("error:无法删除：发音ID为空")}));
    EXPECT_FALSE(c->playingId().has_value());
}

// A refused delete keeps the row and says why; an accepted one removes it at once.
TEST_F(MyAudioTest, ADeleteLeavesTheListOnlyWhenTheServerAgreed)
{
    MyAudioController *c = open();
    ASSERT_EQ(c->count(), 3);
    // The refusal comes with HTTP status 200: what marks it as refused is the body, whose message
    // is then shown to the user.
    backend.setFault(WordPronunciationApi::deletePath,
                     zt::StandInFault{.status = 200, .body = QByteArray(R"({"success":false,"code":4003,"message":"只能删除自己的发音"})")});
    driveVoid(c->deletePronunciation(c->pronunciations()[0]));
    EXPECT_EQ(c->count(), 3);
    EXPECT_TRUE(toasts.contains(QStringLiteral("error:只能删除自己的发音")));
    // The fault carries no limit on its uses, so it is taken away before the delete that should
    // succeed.
    backend.clearFaults();

    // This fixed reply removes nothing from the backend's own data, so a freshly loaded list would
    // still hold three recordings. The count of two below therefore shows that the controller
    // drops the row itself.
    backend.replaceRoute(QStringLiteral("POST"), WordPronunciationApi::deletePath, [](const zt::RecordedRequest &) {
        return zt::StandInReply::json(R"({"success":true,"code":2000,"message":"删除成功","data":"删除成功"})");
    });
    driveVoid(c->deletePronunciation(c->pronunciations()[0]));
    EXPECT_EQ(c->count(), 2);
    EXPECT_TRUE(toasts.contains(QStringLiteral("success:删除成功"))) << toasts.join(u'\n').toStdString();
    pages().render();
    EXPECT_EQ(text("myAudioTitle"), QStringLiteral("已保存 2 条语音"));
}

// The row's delete button asks first, under the red warning before "删除确认"; "删除" deletes.
TEST_F(MyAudioTest, TheDeleteButtonAsksBeforeDeleting)
{
    MyAudioController *c = open();
    ASSERT_EQ(c->count(), 3);
    attachDialogHost();
    backend.replaceRoute(QStringLiteral("POST"), WordPronunciationApi::deletePath, [](const zt::RecordedRequest &) {
        return zt::StandInReply::json(R"({"success":true,"code":2000,"message":"删除成功","data":"删除成功"})");
    });
    ASSERT_TRUE(pages().tap(find(QStringLiteral("deleteButton_0"))));
    settle();
    // An empty map means that no dialog is open. The map also carries the id by which the dialog
    // is answered below.
    const QVariantMap dialog = DialogCenter::instance().current();
    ASSERT_FALSE(dialog.isEmpty()) << "the delete button asks";
    EXPECT_EQ(dialog.value(QStringLiteral("title")).toString(), QStringLiteral("删除确认"));
    EXPECT_EQ(dialog.value(QStringLiteral("titleIcon")).toString(), QStringLiteral("warning"));
    EXPECT_EQ(dialog.value(QStringLiteral("titleIconTone")).toString(), QStringLiteral("red"));
    EXPECT_EQ(dialog.value(QStringLiteral("content")).toString(), QStringLiteral("确定要永久删除这条语音记录吗？此操作无法撤销。"));
    EXPECT_EQ(dialog.value(QStringLiteral("confirmText")).toString(), QStringLiteral("删除"));
    EXPECT_TRUE(dialog.value(QStringLiteral("isDanger")).toBool());
    EXPECT_EQ(c->count(), 3) << "nothing goes before the answer";
    // Answers through the dialog centre instead of tapping the button, so this covers what a
    // confirmation does, not how the dialog is laid out.
    DialogCenter::instance().confirm(dialog.value(QStringLiteral("id")).toInt());
    settle();
    EXPECT_EQ(c->count(), 2);
}

// While a recording's removal is on its way, its delete button asks nothing and sends nothing
// more: a second removal of the same recording would fail and toast beside the first success.
TEST_F(MyAudioTest, ADeleteTappedAgainWhileTheRemovalIsOnItsWaySendsNothingMore)
{
    MyAudioController *c = open();
    ASSERT_EQ(c->count(), 3);
    attachDialogHost();
    backend.replaceRoute(QStringLiteral("POST"), WordPronunciationApi::deletePath, [](const zt::RecordedRequest &) {
        return zt::StandInReply::json(R"({"success":true,"code":2000,"message":"删除成功","data":"删除成功"})");
    });
    // Serves two purposes: it confirms a dialog when one is open, and its false result shows that
    // none is.
    const auto confirmOpenDialog = [] {
        const QVariantMap dialog = DialogCenter::instance().current();
        if (dialog.isEmpty())
            return false;
        DialogCenter::instance().confirm(dialog.value(QStringLiteral("id")).toInt());
        return true;
    };
    const int before = backend.countFor(WordPronunciationApi::deletePath);
    // Without a limit on uses, a wrongly sent second removal would be held as well, rather than
    // answered at once.
    backend.setFault(WordPronunciationApi::deletePath, zt::StandInFault{.hold = true});
    ASSERT_TRUE(pages().tap(find(QStringLiteral("deleteButton_0"))));
    settle();
    ASSERT_TRUE(confirmOpenDialog());
    ASSERT_TRUE(zt::runUntil([&] { return backend.heldCount() >= 1; }));

    ASSERT_TRUE(pages().tap(find(QStringLiteral("deleteButton_0"))));
    settle();
    EXPECT_FALSE(confirmOpenDialog()) << "no second confirmation over the first removal";
    // Goes past the button straight to the controller, so a guard that merely disabled the button
    // would not be enough.
    c->deleteAt(0);
    settle();

    // The fault is lifted before the held reply is let go, so that nothing sent afterwards is held
    // again.
    backend.clearFaults();
    backend.releaseHeld();
    settle();
    // Compared with the count taken before the first tap: one confirmed removal may add one
    // request, whatever the second tap and the direct call tried.
    EXPECT_EQ(backend.countFor(WordPronunciationApi::deletePath), before + 1);
    EXPECT_EQ(c->count(), 2);
    EXPECT_EQ(toasts.count(QStringLiteral("success:删除成功")), 1) << toasts.join(u'\n').toStdString();
    EXPECT_TRUE(std::none_of(toasts.begin(), toasts.end(), [](const QString &t) { return t.startsWith(QStringLiteral("error:")); }))
        << toasts.join(u'\n').toStdString();
}

// The learner confirms a removal and goes back before the server answers: the answer is still
// told on the page the learner went back to.
TEST_F(MyAudioTest, ADeleteAnsweredAfterThePageWasLeftIsStillTold)
{
    struct Case
    {
        // The label names the case in failure output, the reply is what the backend sends, and the
        // last field is the expected toast with its kind in front.
        const char *what;
        const char *reply;
        const char *told;
    };
    const Case cases[] = {
        {"removed", R"({"success":true,"code":2000,"message":"删除成功","data":"删除成功"})", "success:删除成功"},
        {"refused", R"({"success":false,"code":4004,"message":"发音不存在","data":null})", "error:发音不存在"},
    };
    attachDialogHost();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Copied into the handler by value, since the handler stays registered with the backend
        // after this round's local variables are gone.
        const QByteArray reply(c.reply);
        backend.replaceRoute(QStringLiteral("POST"), WordPronunciationApi::deletePath,
                             [reply](const zt::RecordedRequest &) { return zt::StandInReply::json(reply); });
        ASSERT_NE(openRoute(Routes::about), nullptr) << "a page to go back to";
        MyAudioController *audio = open();
        ASSERT_NE(audio, nullptr);
        ASSERT_GT(audio->count(), 0);
        // Cleared after the page has opened, so a toast from the round before or from loading
        // cannot satisfy the check at the end.
        toasts.clear();
        backend.setFault(WordPronunciationApi::deletePath, zt::StandInFault{.hold = true});
        ASSERT_TRUE(pages().tap(find(QStringLiteral("deleteButton_0"))));
        settle();
        const QVariantMap dialog = DialogCenter::instance().current();
        ASSERT_FALSE(dialog.isEmpty());
        DialogCenter::instance().confirm(dialog.value(QStringLiteral("id")).toInt());
        ASSERT_TRUE(zt::runUntil([&] { return backend.heldCount() >= 1; }));
        zf::Router::instance().back();
        settle();
        // Makes sure that the controller is gone before the answer is released; otherwise a live
        // controller could show the toast and the test would prove nothing.
        ASSERT_FALSE(zf::Container::instance().isRegistered<MyAudioController>());
        backend.clearFaults();
        backend.releaseHeld();
        EXPECT_TRUE(zt::runUntil([&] { return toasts.contains(QString::fromUtf8(c.told)); }))
            << toasts.join(u'\n').toStdString();
    }
}

// The list answer of an account with `count` recordings, ids 1 to `count`.
QByteArray recordingsReply(int count)
{
    QJsonArray list;
    // The duration equals the id, so the text on a row tells which recording it shows: row 0 holds
    // id 1 and reads 1", row 12 holds id 13 and reads 13".
    for (int id = 1; id <= count; ++id)
        list.append(QJsonObject{{"id", id}, {"audioUrl", QStringLiteral("/audio/%1.mp3").arg(id)}, {"duration", id}});
    return QJsonDocument(QJsonObject{{"success", true}, {"code", 2000}, {"data", QJsonObject{{"list", list}}}}).toJson();
}

QList<qint64> idsOf(const MyAudioController &c)
{
    QList<qint64> ids;
    // A recording without an id is listed as -1 instead of being skipped, so positions and length
    // still match the controller's list.
    for (const WordPronunciationModel &item : c.pronunciations())
        ids << item.id.value_or(-1);
    return ids;
}

// Deleting a recording far down the list leaves the list scrolled where it was, the rows below
// moved up into its place.
TEST_F(MyAudioTest, ADeleteFarDownKeepsTheListWhereItWas)
{
    const QByteArray fifteen = recordingsReply(15);
    // Replaced before the page opens, because the first load must already receive the fifteen
    // rows.
    backend.replaceRoute(QStringLiteral("POST"), WordPronunciationApi::myListPath,
                         [fifteen](const zt::RecordedRequest &) { return zt::StandInReply::json(fifteen); });
    backend.replaceRoute(QStringLiteral("POST"), WordPronunciationApi::deletePath, [](const zt::RecordedRequest &) {
        return zt::StandInReply::json(R"({"success":true,"code":2000,"message":"删除成功","data":"删除成功"})");
    });
    MyAudioController *c = open();
    ASSERT_EQ(c->count(), 15);
    attachDialogHost();
    QQuickItem *list = find(QStringLiteral("myAudioList"));
    ASSERT_NE(list, nullptr);
    // The content height less the visible height is the furthest the list can scroll. It must
    // exceed 200 so that the check after the delete can tell a kept position from a jump to the
    // top.
    const qreal end = list->property("contentHeight").toReal() - list->height();
    ASSERT_GT(end, 200) << "fifteen rows are longer than the window";
    list->setProperty("contentY", end);
    pages().render();

    ASSERT_TRUE(pages().tap(find(QStringLiteral("deleteButton_12"))));
    settle();
    const QVariantMap dialog = DialogCenter::instance().current();
    ASSERT_FALSE(dialog.isEmpty());
    DialogCenter::instance().confirm(dialog.value(QStringLiteral("id")).toInt());
    settle();
    pages().render();

    ASSERT_EQ(c->count(), 14);
    EXPECT_FALSE(idsOf(*c).contains(13));
    // The furthest position shrinks when a row goes, hence the allowance of 100. With an end of
    // 300, for example, anything above 200 passes, while a list thrown back to the top would stand
    // at 0.
    EXPECT_GT(list->property("contentY").toReal(), end - 100) << "the list stays near its end";
    QQuickItem *moved = find(QStringLiteral("audioRow_12"));
    ASSERT_NE(moved, nullptr);
    // Id 13 stood in row 12; once it is gone, id 14 moves up into that row and brings its own
    // duration along.
    EXPECT_EQ(find(QStringLiteral("duration_12"))->property("text").toString(), QStringLiteral("14\""));
    // Mapped to the list itself and not to its scrolled content, so a value from 0 up to the
    // list's height means the row's top edge is in sight.
    const qreal top = moved->mapToItem(list, QPointF()).y();
    EXPECT_TRUE(top >= 0 && top < list->height()) << "the next row stands where the deleted one was, at " << top;
}

// A reload asked for before a delete went through answers with the recording still in it: the
// deleted recording stays gone.
TEST_F(MyAudioTest, AReloadAnsweredAfterADeleteLeavesTheDeletedRecordingOut)
{
    MyAudioController *c = open();
    ASSERT_EQ(c->count(), 3);
    const QList<qint64> before = idsOf(*c);
    attachDialogHost();
    backend.replaceRoute(QStringLiteral("POST"), WordPronunciationApi::deletePath, [](const zt::RecordedRequest &) {
        return zt::StandInReply::json(R"({"success":true,"code":2000,"message":"删除成功","data":"删除成功"})");
    });
    // The list as the server read it before the delete.
    QJsonArray stale;
    for (const qint64 id : before)
        stale.append(QJsonObject{{"id", id}, {"audioUrl", QStringLiteral("/audio/%1.mp3").arg(id)}});
    // The held reply carries a body of its own, fixed before the delete, so it still names all
    // three recordings whenever it is released.
    backend.setFault(WordPronunciationApi::myListPath,
                     zt::StandInFault{.body = QJsonDocument(QJsonObject{{"success", true}, {"code", 2000},
                                                                        {"data", QJsonObject{{"list", stale}}}}).toJson(),
                                      .hold = true, .times = 1});
    auto *refresh = page->findChild<RefreshControlState *>();
    ASSERT_NE(refresh, nullptr);
    // A pull of 120 is far enough to start a reload, as the wait for the held request confirms; a
    // pull of 0 lets the control go again.
    refresh->pull(120);
    ASSERT_TRUE(zt::runUntil([&] { return backend.heldCount() == 1; }, 5s));
    settle();

    ASSERT_TRUE(pages().tap(find(QStringLiteral("deleteButton_0"))));
    settle();
    const QVariantMap dialog = DialogCenter::instance().current();
    ASSERT_FALSE(dialog.isEmpty());
    DialogCenter::instance().confirm(dialog.value(QStringLiteral("id")).toInt());
    settle();
    // The delete must be complete while the reload is still held, as that is the order under test.
    ASSERT_EQ(c->count(), 2);

    backend.releaseHeld();
    // Waits for the refresh to end, so the outdated reply has been dealt with before the ids are
    // compared.
    ASSERT_TRUE(zt::runUntil([&] { return !refresh->refreshing(); }, 5s));
    refresh->pull(0);
    settle();
    // With ids a, b and c before, b and c must remain in that order, though the reply named all
    // three.
    EXPECT_EQ(idsOf(*c), before.mid(1));
    pages().render();
    EXPECT_EQ(text("myAudioTitle"), QStringLiteral("已保存 2 条语音"));
}

// A failed list shows the empty view with the count 0, and a reload brings the rows.
TEST_F(MyAudioTest, AFailedListShowsTheEmptyViewUntilAReload)
{
    // Set before the page opens, so it is the very first load that fails.
    backend.setFault(WordPronunciationApi::myListPath,
                     zt::StandInFault{.status = 200, .body = QByteArray(R"({"success":false,"code":5000,"message":"服务器错误"})")});
    MyAudioController *c = open();
    EXPECT_EQ(c->count(), 0);
    EXPECT_TRUE(zt::isShown(find("myAudioEmpty")));
    EXPECT_EQ(text("myAudioTitle"), QStringLiteral("已保存 0 条语音"));
    EXPECT_TRUE(errorToasts().isEmpty()) << "a failed list shows no message";
    // The switch of theme gives the empty view a screenshot in the other theme.
    theme->toggleTheme();
    pages().render();
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("my-audio-empty-dark.png"))));
    backend.clearFaults();
    c->reload();
    settle();
    pages().render();
    EXPECT_EQ(c->count(), 3);
    EXPECT_FALSE(zt::isShown(find("myAudioEmpty")));
}

// A pull keeps its indicator until the reload it started has answered, a refused one included,
// and a second pull meanwhile asks for nothing more.
TEST_F(MyAudioTest, APullRefreshLastsUntilTheListHasAnswered)
{
    for (const bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "refused" : "answered");
        MyAudioController *c = open();
        ASSERT_NE(c, nullptr);
        ASSERT_NE(page, nullptr);
        auto *refresh = page->findChild<RefreshControlState *>();
        ASSERT_NE(refresh, nullptr);
        // Read after the page has opened, so its own first load is not counted among the reloads.
        const int loads = backend.countFor(WordPronunciationApi::myListPath);
        // Both rounds hold a single reply; the refused one also turns it into a status 500.
        zt::StandInFault held{.hold = true, .times = 1};
        if (refused)
            held.status = 500;
        backend.setFault(WordPronunciationApi::myListPath, held);
        refresh->pull(120);
        ASSERT_TRUE(zt::runUntil([&] { return backend.heldCount() == 1; }, 5s));
        settle();
        EXPECT_TRUE(refresh->refreshing()) << "the list is still on its way";
        // Letting go and pulling again makes a complete second pull while the first reload is
        // still unanswered.
        refresh->pull(0);
        refresh->pull(120);
        settle();
        EXPECT_EQ(backend.countFor(WordPronunciationApi::myListPath), loads + 1);
        backend.releaseHeld();
        ASSERT_TRUE(zt::runUntil([&] { return !refresh->refreshing(); }, 5s));
        refresh->pull(0);
        // Counted again after the answer: the second pull was dropped, not put off until the first
        // reload had finished.
        EXPECT_EQ(backend.countFor(WordPronunciationApi::myListPath), loads + 1);
        // A refused reload empties the list: the three rows loaded on opening do not stay.
        EXPECT_EQ(c->count(), refused ? 0 : 3);
        backend.clearFaults();
        // Leaves the page so that the next round opens it with a fresh controller and a newly
        // loaded list.
        zf::Router::instance().back();
        settle();
    }
}

// These helpers are called on the class itself, so the test needs neither the page nor the
// fixture.
TEST(MyAudioTextsTest, DurationsAndShortenedErrors)
{
    EXPECT_EQ(MyAudioController::durationText(3), QStringLiteral("3\""));
    // A missing duration shows dashes rather than 0, which would read as a real length.
    EXPECT_EQ(MyAudioController::durationText(std::nullopt), QStringLiteral("--\""));
    EXPECT_EQ(MyAudioController::playFailureText(QStringLiteral("short")), QStringLiteral("播放失败: short"));
    // Eighty characters are cut to the first fifty and followed by three dots, while the short
    // message above passes unchanged.
    const QString eighty(80, u'x');
    EXPECT_EQ(MyAudioController::playFailureText(eighty), QStringLiteral("播放失败: ") + QString(50, u'x') + QStringLiteral("..."));
}

} // namespace
