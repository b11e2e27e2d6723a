// Playback on the scripted players and the fake clock: which player a stream goes to, the start
// checks, switches, reconnects, pause and stop, the error toasts and the background service.
#include "radio_fixture.h"

#include "utils/toast_utils.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

const QString kHttps = QStringLiteral("https://stream.example.de/live.mp3");

bool hasCall(const QStringList &calls, const QString &prefix)
{
    for (const QString &call : calls)
        if (call.startsWith(prefix))
            return true;
    return false;
}

} // namespace

class RadioPlaybackTest : public RadioTest
{
protected:
    // Selects `s` and lets the attempt run through its checks.
    void playStation(const RadioStation &s, std::chrono::milliseconds run = 15s)
    {
        controller->selectStation(s);
        pass(run);
    }
};

TEST_F(RadioPlaybackTest, EachStreamGoesToItsPlayer)
{
    start();
    struct Case
    {
        const char *what;
        QString url;
        bool primary;
        QString fallbackUrl;
    };
    const std::vector<Case> cases{
        {"AAC+", QStringLiteral("https://a.example.de/s.aacp"), false, QStringLiteral("https://a.example.de/s.aacp")},
        {"plain http", QStringLiteral("http://b.example.de/s"), false, QStringLiteral("http://b.example.de/s")},
        {"https", kHttps, true, QString()},
    };
    int n = 0;
    for (const Case &c : cases) {
        script->calls.clear();
        playStation(station(QStringLiteral("s%1").arg(n++), c.url));
        EXPECT_EQ(controller->playbackState(), RadioPlaybackState::playing) << c.what;
        EXPECT_EQ(hasCall(script->calls, QStringLiteral("primary play")), c.primary) << c.what;
        if (!c.primary)
            EXPECT_TRUE(script->calls.contains(QStringLiteral("fallback load ") + c.fallbackUrl)) << c.what;
        EXPECT_EQ(controller->usingFallbackPlayer(), !c.primary) << c.what;
    }
    // Only the primary player's playing starts the background playback.
    EXPECT_TRUE(keepAwake.isEnabled());
    EXPECT_EQ(toastMessages().last(), QStringLiteral("正在播放: s2 台"));
}

TEST_F(RadioPlaybackTest, ACertificateFailureTriesTheHttpTwin)
{
    start();
    const QString twin = QStringLiteral("http://stream.example.de/live.mp3");
    probes[kHttps] = ProbeReply{std::nullopt, PlainHttpProbe::FailureKind::tls, QStringLiteral("certificate verify failed: self-signed")};

    // An audio twin with 200: played over http on the fallback player.
    probes[twin] = heard(200, "Audio/MPEG");
    playStation(station(QStringLiteral("a"), kHttps));
    EXPECT_TRUE(script->calls.contains(QStringLiteral("fallback load ") + twin));
    EXPECT_FALSE(hasCall(script->calls, QStringLiteral("primary play")));
    EXPECT_EQ(controller->playbackState(), RadioPlaybackState::playing);
    EXPECT_FALSE(keepAwake.isEnabled());

    // A twin that answers with a page: the fallback player gets the https address, and its
    // certificate failure gives the certificate toast.
    script->calls.clear();
    toasts->clear();
    probes[twin] = heard(200, "text/html");
    script->fallback = RadioPlayerScript::Start::fails;
    script->failText = QStringLiteral("TLS: certificate verify failed");
    playStation(station(QStringLiteral("b"), kHttps));
    EXPECT_TRUE(script->calls.contains(QStringLiteral("fallback load ") + kHttps));
    EXPECT_EQ(controller->playbackState(), RadioPlaybackState::error);
    EXPECT_EQ(toastMessages(), QStringList{"该电台证书配置错误，无法播放（证书主机名不匹配）"});

    // Any other probe failure (a time-out) changes nothing: the primary player plays.
    script->calls.clear();
    script->fallback = RadioPlayerScript::Start::plays;
    probes[kHttps] = ProbeReply{std::nullopt, PlainHttpProbe::FailureKind::timeout, QStringLiteral("连接超时")};
    playStation(station(QStringLiteral("c"), kHttps));
    EXPECT_TRUE(hasCall(script->calls, QStringLiteral("primary play")));
    EXPECT_EQ(controller->playbackState(), RadioPlaybackState::playing);
}

TEST_F(RadioPlaybackTest, AFailedFallbackShowsTheToastOfItsErrorText)
{
    start();
    script->primary = RadioPlayerScript::Start::fails;
    script->fallback = RadioPlayerScript::Start::fails;
    struct Case
    {
        const char *text;
        const char *toast;
    };
    const std::vector<Case> cases{
        {"MissingPluginException: no media library", "播放器未初始化，请完全重启应用（停止应用后重新打开）"},
        {"Hostname stream.example.de not verified", "该电台证书配置错误，无法播放（证书主机名不匹配）"},
        {"UnrecognizedInputFormatException: none of the extractors", "该电台流格式无法识别，可能不支持此格式或服务器配置错误"},
        {"Could not open resource: connection refused", "无法连接到该电台，请检查网络或尝试其他电台"},
        {"Not Found", "播放失败，请尝试其他电台"},
    };
    int n = 0;
    for (const Case &c : cases) {
        toasts->clear();
        script->failText = QString::fromUtf8(c.text);
        playStation(station(QStringLiteral("e%1").arg(n++), kHttps));
        EXPECT_EQ(controller->playbackState(), RadioPlaybackState::error) << c.text;
        // One attempt on each player: a dead stream is not retried.
        EXPECT_EQ(toastMessages(), QStringList{QString::fromUtf8(c.toast)}) << c.text;
    }
}

// Play again right after a failure: the new attempt tells of its own failure, although its toast
// reads as the first one and comes within the toasts' repeat window; the mini player's "已暂停"
// is then not all the learner sees.
TEST_F(RadioPlaybackTest, EveryFailedAttemptSaysSoEvenRightAfterTheLast)
{
    start();
    script->primary = RadioPlayerScript::Start::fails;
    script->fallback = RadioPlayerScript::Start::fails;
    script->failText = QStringLiteral("Source error: host not found");
    const QString failure = QStringLiteral("无法连接到该电台，请检查网络或尝试其他电台");
    controller->selectStation(station(QStringLiteral("am846"), kHttps));
    settle([this] { return controller->playbackState() == RadioPlaybackState::error; });
    ASSERT_EQ(controller->playbackState(), RadioPlaybackState::error);
    EXPECT_EQ(toastMessages(), QStringList{failure});
    for (int tap = 0; tap < 2; ++tap) {
        SCOPED_TRACE(tap);
        toasts->clear();
        pass(1s);
        controller->togglePlayPause();
        settle([this] { return controller->playbackState() == RadioPlaybackState::error; });
        EXPECT_EQ(controller->playbackState(), RadioPlaybackState::error);
        EXPECT_EQ(toastMessages(), QStringList{failure});
    }
    // Another toast of the same text that is no new failure still keeps to the repeat window.
    toasts->clear();
    ToastUtils::showError(failure);
    EXPECT_TRUE(toastMessages().isEmpty());
}

TEST_F(RadioPlaybackTest, ASwitchDuringTheStartCheckEndsTheFirstQuietly)
{
    start();
    script->primary = RadioPlayerScript::Start::silent;
    controller->selectStation(station(QStringLiteral("first"), kHttps));
    pass(4s);
    script->primary = RadioPlayerScript::Start::plays;
    controller->selectStation(station(QStringLiteral("second"), QStringLiteral("https://other.example.de/s")));
    pass(20s);
    EXPECT_EQ(controller->currentStation()->id, QStringLiteral("second"));
    EXPECT_EQ(controller->playbackState(), RadioPlaybackState::playing);
    EXPECT_EQ(toastMessages(), QStringList{"正在播放: second 台"});
    // The first attempt never reached the fallback player.
    EXPECT_FALSE(hasCall(script->calls, QStringLiteral("fallback")));
}

// The play button or the station tapped again while its start is still being checked: the attempt
// on its way goes on alone (no second attempt races it to the players and the toasts).
TEST_F(RadioPlaybackTest, ATapAgainWhileTheStationLoadsStartsNoSecondAttempt)
{
    const struct
    {
        const char *name;
        std::function<void(RadioController &, const RadioStation &)> tap;
    } taps[] = {
        {"play button", [](RadioController &c, const RadioStation &) { c.togglePlayPause(); }},
        {"station", [](RadioController &c, const RadioStation &s) { c.selectStation(s); }},
    };
    for (const auto &t : taps) {
        SCOPED_TRACE(t.name);
        start();
        script->calls.clear();
        toasts->reset();
        script->primary = RadioPlayerScript::Start::silent;
        const RadioStation s = station(QStringLiteral("s"), kHttps);
        controller->selectStation(s);
        pass(4s);
        ASSERT_EQ(controller->playbackState(), RadioPlaybackState::loading);
        t.tap(*controller, s);
        pass(40s);
        EXPECT_EQ(controller->playbackState(), RadioPlaybackState::playing);
        EXPECT_EQ(script->calls.count(QStringLiteral("primary play ") + kHttps), 1) << script->calls.join(u'|').toStdString();
        EXPECT_EQ(toastMessages(), QStringList{"正在播放: s 台"});
    }
}

// Another station chosen and the first chosen back while its start was still being checked (a
// quick swipe back and forth in the full-screen player): the first attempt ends at its next check,
// and only the new one plays and says so.
TEST_F(RadioPlaybackTest, AStationChosenBackWhileItsFirstStartIsCheckedStartsOnce)
{
    const struct
    {
        const char *name;
        // How the primary player answers the attempt made on the way back.
        RadioPlayerScript::Start back;
        const char *toast;
        int fallbackLoads;
    } cases[] = {
        {"the new start plays", RadioPlayerScript::Start::plays, "正在播放: first 台", 0},
        {"neither start plays", RadioPlayerScript::Start::silent, "正在播放: first 台", 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        start();
        script->calls.clear();
        toasts->reset();
        script->primary = RadioPlayerScript::Start::silent;
        const RadioStation first = station(QStringLiteral("first"), kHttps);
        controller->selectStation(first);
        pass(4s);
        ASSERT_EQ(controller->playbackState(), RadioPlaybackState::loading);
        controller->selectStation(station(QStringLiteral("second"), QStringLiteral("https://other.example.de/s")));
        pass(50ms);
        script->primary = c.back;
        controller->selectStation(first);
        pass(40s);
        EXPECT_EQ(controller->currentStation()->id, QStringLiteral("first"));
        EXPECT_EQ(controller->playbackState(), RadioPlaybackState::playing);
        EXPECT_EQ(toastMessages(), QStringList{QString::fromUtf8(c.toast)});
        EXPECT_EQ(script->calls.count(QStringLiteral("fallback load ") + kHttps), c.fallbackLoads)
            << script->calls.join(u'|').toStdString();
    }
}

// The primary player's log tells of an error: half a second later the attempt it served ends in
// "播放出错". When the learner has meanwhile moved on (another station, or a stop and play again),
// the new attempt is not the one that erred and goes on untouched.
TEST_F(RadioPlaybackTest, APlayerErrorEndsOnlyTheAttemptItServed)
{
    const struct
    {
        const char *name;
        // What the learner does right after the error line; none: nothing.
        std::function<void(RadioController &)> then;
        RadioPlaybackState state;
        QStringList toasts;
    } cases[] = {
        {"nothing", {}, RadioPlaybackState::error, {"播放出错，请尝试其他电台"}},
        {"another station",
         [this](RadioController &c) { c.selectStation(station(QStringLiteral("second"), QStringLiteral("https://other.example.de/s"))); },
         RadioPlaybackState::playing, {"正在播放: second 台"}},
        {"stop and play again",
         [](RadioController &c) {
             c.stop();
             c.play();
         },
         RadioPlaybackState::playing, {"正在播放: first 台"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        start();
        toasts->reset();
        script->primary = RadioPlayerScript::Start::silent;
        controller->selectStation(station(QStringLiteral("first"), kHttps));
        pass(1s);
        ASSERT_EQ(controller->playbackState(), RadioPlaybackState::loading);
        primary->listeners.logLine(QStringLiteral("MEDIA_ERROR: Unknown error"));
        if (c.then)
            c.then(*controller);
        pass(1s);
        // The new attempt's stream sounds a little later.
        if (c.then)
            primary->emitState(PrimaryPlayerState::playing);
        pass(200ms);
        EXPECT_EQ(controller->playbackState(), c.state);
        pass(5s);
        EXPECT_EQ(toastMessages(), c.toasts);
        if (c.then)
            EXPECT_EQ(controller->playbackState(), RadioPlaybackState::playing);
    }
}

// A station whose last start ended on the fallback player and failed, played again on the primary
// player: pause and resume reach the player that plays.
TEST_F(RadioPlaybackTest, PauseReachesThePrimaryPlayerAfterAFailedFallback)
{
    start();
    script->primary = RadioPlayerScript::Start::fails;
    script->fallback = RadioPlayerScript::Start::fails;
    playStation(station(QStringLiteral("s"), kHttps));
    ASSERT_EQ(controller->playbackState(), RadioPlaybackState::error);
    script->primary = RadioPlayerScript::Start::plays;
    script->fallback = RadioPlayerScript::Start::plays;
    controller->togglePlayPause();
    pass(5s);
    ASSERT_EQ(controller->playbackState(), RadioPlaybackState::playing);
    script->calls.clear();
    controller->togglePlayPause();
    pass(1s);
    EXPECT_EQ(controller->playbackState(), RadioPlaybackState::paused);
    EXPECT_EQ(script->calls, QStringList{QStringLiteral("primary pause")});
    script->calls.clear();
    controller->togglePlayPause();
    pass(1s);
    EXPECT_EQ(controller->playbackState(), RadioPlaybackState::playing);
    EXPECT_EQ(script->calls, QStringList{QStringLiteral("primary resume")});
}

// The radio left while an attempt runs: the attempt wakes to find its session gone and touches
// nothing (under ASan a touch is a failure), and shows nothing more.
TEST_F(RadioPlaybackTest, LeavingDuringAnAttemptTouchesNothing)
{
    const struct
    {
        const char *name;
        std::chrono::milliseconds run;
    } moments[] = {
        {"the switch's settling pause", 50ms},
        {"the primary player's start checks", 4s},
        {"the fallback player's checks", 3s + 5 * 2s + 1s},
    };
    for (const auto &m : moments) {
        SCOPED_TRACE(m.name);
        start();
        script->primary = RadioPlayerScript::Start::silent;
        script->fallback = RadioPlayerScript::Start::silent;
        controller->selectStation(station(QStringLiteral("s"), kHttps));
        pass(m.run);
        toasts->reset();
        controller.reset();
        pass(30s);
        EXPECT_EQ(toastMessages(), QStringList());
    }
}

TEST_F(RadioPlaybackTest, ASilentPrimaryHandsOverToTheFallbackAfterFiveChecks)
{
    start();
    script->primary = RadioPlayerScript::Start::silent;
    controller->selectStation(station(QStringLiteral("s"), kHttps));
    pass(3s + 4 * 2s - 200ms);
    EXPECT_FALSE(hasCall(script->calls, QStringLiteral("fallback")));
    pass(2s);
    EXPECT_TRUE(script->calls.contains(QStringLiteral("fallback load ") + kHttps));
    pass(3s);
    EXPECT_EQ(controller->playbackState(), RadioPlaybackState::playing);
}

TEST_F(RadioPlaybackTest, AnEndedStreamIsReconnectedThreeTimesThenGivenUp)
{
    start();
    playStation(station(QStringLiteral("live"), kHttps));
    ASSERT_EQ(controller->playbackState(), RadioPlaybackState::playing);
    toasts->clear();
    for (int attempt = 1; attempt <= 3; ++attempt) {
        primary->endStream();
        pass(2s + 1s);
        EXPECT_EQ(controller->playbackState(), RadioPlaybackState::playing) << attempt;
        pass(5s);
    }
    primary->endStream();
    pass(3s);
    EXPECT_EQ(controller->playbackState(), RadioPlaybackState::error);
    QStringList expected;
    for (int attempt = 1; attempt <= 3; ++attempt)
        expected << QStringLiteral("电台连接中断，正在尝试重新连接... (%1/3)").arg(attempt) << QStringLiteral("正在播放: live 台");
    expected << QStringLiteral("电台流媒体连接失败，请稍后重试");
    EXPECT_EQ(toastMessages(), expected);
    EXPECT_EQ(controller->reconnectAttempts(), 0);
    EXPECT_FALSE(keepAwake.isEnabled());
}

// What the learner does in the two seconds before a reconnect stands: the stream stays off.
TEST_F(RadioPlaybackTest, AStopOrPauseBeforeTheReconnectKeepsTheStreamOff)
{
    const struct
    {
        const char *name;
        bool pause;
        RadioPlaybackState after;
    } cases[] = {
        {"stop", false, RadioPlaybackState::idle},
        {"pause", true, RadioPlaybackState::paused},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        start();
        playStation(station(QStringLiteral("live"), kHttps));
        ASSERT_EQ(controller->playbackState(), RadioPlaybackState::playing);
        primary->endStream();
        pass(500ms);
        if (c.pause)
            controller->pause();
        else
            controller->stop();
        pass(500ms);
        toasts->clear();
        script->calls.clear();
        pass(10s);
        EXPECT_EQ(controller->playbackState(), c.after);
        EXPECT_FALSE(hasCall(script->calls, QStringLiteral("primary play")));
        EXPECT_TRUE(toastMessages().isEmpty());
    }
}

// A play the learner starts again in the two seconds before a reconnect is their own: the
// reconnect of the stream that ended neither stops it nor starts another over it.
TEST_F(RadioPlaybackTest, APlayStartedAgainBeforeTheReconnectIsLeftAlone)
{
    const struct
    {
        const char *name;
        bool viaOtherStation;
    } cases[] = {
        {"stop, then play", false},
        {"another station, then back", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        start();
        const RadioStation live = station(QStringLiteral("live"), kHttps);
        playStation(live);
        ASSERT_EQ(controller->playbackState(), RadioPlaybackState::playing);
        primary->endStream();
        pass(500ms);
        if (c.viaOtherStation) {
            controller->selectStation(station(QStringLiteral("other"), kHttps));
            pass(200ms);
        } else {
            controller->stop();
            pass(200ms);
        }
        script->calls.clear();
        if (c.viaOtherStation)
            controller->selectStation(live);
        else
            controller->play();
        pass(10s);
        EXPECT_EQ(controller->playbackState(), RadioPlaybackState::playing);
        EXPECT_EQ(script->calls.filter(QStringLiteral("primary play")).size(), 1) << script->calls.join(u'|').toStdString();
        EXPECT_FALSE(hasCall(script->calls, QStringLiteral("fallback")));
        controller->stop();
        pass(1s);
    }
}

// A station paused while its start is still being checked stays paused: the check neither hands
// the stream to the other player nor starts its own again; a resume plays the same player.
TEST_F(RadioPlaybackTest, APauseDuringTheStartChecksStands)
{
    const struct
    {
        const char *name;
        RadioPlayerScript::Start primary;
        std::chrono::milliseconds pauseAt;
        const char *resumeCall;
    } cases[] = {
        {"the primary player's", RadioPlayerScript::Start::plays, 1s, "primary resume"},
        {"the fallback player's", RadioPlayerScript::Start::silent, 3s + 4 * 2s + 1s, "fallback play"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        start();
        script->primary = c.primary;
        controller->selectStation(station(QStringLiteral("live"), kHttps));
        pass(c.pauseAt);
        ASSERT_EQ(controller->playbackState(), RadioPlaybackState::playing);
        controller->selectStation(*controller->currentStation()); // pause
        script->calls.clear();
        pass(20s);
        EXPECT_EQ(controller->playbackState(), RadioPlaybackState::paused);
        EXPECT_TRUE(script->calls.isEmpty()) << script->calls.join(u',').toStdString();
        controller->selectStation(*controller->currentStation()); // resume
        pass(1s);
        EXPECT_EQ(controller->playbackState(), RadioPlaybackState::playing);
        EXPECT_EQ(script->calls, QStringList{QString::fromLatin1(c.resumeCall)});
    }
}

// A station on the fallback player resumed, and before its stream sounds again the learner stops
// the radio, picks a station that fails, or taps play once more and pauses as soon as the stream
// sounds: what they did last stands, and the late answer of a resume does not show the radio as
// playing.
TEST_F(RadioPlaybackTest, AResumeOvertakenBeforeTheStreamSoundsChangesNothing)
{
    const struct
    {
        const char *name;
        std::function<void(RadioController &)> then;
        RadioPlaybackState after;
    } cases[] = {
        {"stop", [](RadioController &c) { c.stop(); }, RadioPlaybackState::idle},
        {"another station that fails",
         [this](RadioController &c) {
             script->primary = RadioPlayerScript::Start::fails;
             script->fallback = RadioPlayerScript::Start::fails;
             c.selectStation(station(QStringLiteral("dead"), kHttps));
         },
         RadioPlaybackState::error},
        {"play tapped again, then pause once it sounds",
         [this](RadioController &c) {
             c.selectStation(*c.currentStation()); // still shown paused: a second resume
             pass(2600ms);
             ASSERT_EQ(c.playbackState(), RadioPlaybackState::playing);
             c.selectStation(*c.currentStation()); // pause
         },
         RadioPlaybackState::paused},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        start();
        script->primary = RadioPlayerScript::Start::plays;
        script->fallback = RadioPlayerScript::Start::plays;
        script->fallbackStartDelay = {};
        playStation(station(QStringLiteral("plain"), QStringLiteral("http://plain.example.de/s")));
        ASSERT_EQ(controller->playbackState(), RadioPlaybackState::playing);
        controller->selectStation(*controller->currentStation()); // pause
        pass(1s);
        ASSERT_EQ(controller->playbackState(), RadioPlaybackState::paused);
        script->fallbackStartDelay = 3s;
        controller->selectStation(*controller->currentStation()); // resume
        pass(500ms);
        c.then(*controller);
        pass(30s);
        EXPECT_EQ(controller->playbackState(), c.after);
    }
}

TEST_F(RadioPlaybackTest, AReconnectThatHoldsAndAPauseDoNotCount)
{
    start();
    playStation(station(QStringLiteral("live"), kHttps));
    primary->endStream();
    pass(10s);
    EXPECT_EQ(controller->reconnectAttempts(), 1);
    // Played on long enough: the earlier end no longer counts.
    pass(RadioController::reconnectSettleTime);
    EXPECT_EQ(controller->reconnectAttempts(), 0);

    primary->endStream();
    pass(10s);
    EXPECT_EQ(controller->reconnectAttempts(), 1);
    controller->selectStation(*controller->currentStation()); // pause
    pass(1s);
    EXPECT_EQ(controller->playbackState(), RadioPlaybackState::paused);
    EXPECT_EQ(controller->reconnectAttempts(), 0);
    controller->selectStation(*controller->currentStation()); // resume
    pass(1s);
    EXPECT_EQ(controller->playbackState(), RadioPlaybackState::playing);
    EXPECT_TRUE(script->calls.contains(QStringLiteral("primary resume")));
}

TEST_F(RadioPlaybackTest, StopTwiceAndPlayAgain)
{
    start();
    playStation(station(QStringLiteral("s"), kHttps));
    controller->stop();
    controller->stop();
    pass(1s);
    EXPECT_EQ(controller->playbackState(), RadioPlaybackState::idle);
    EXPECT_FALSE(controller->isStopping());
    // The station stays selected; the play button plays it again.
    ASSERT_TRUE(controller->currentStation());
    controller->togglePlayPause();
    pass(5s);
    EXPECT_EQ(controller->playbackState(), RadioPlaybackState::playing);
    // A stream that ends after a stop is not reconnected.
    controller->stop();
    pass(1s);
    toasts->clear();
    primary->endStream();
    pass(5s);
    EXPECT_TRUE(toastMessages().isEmpty());
}

TEST_F(RadioPlaybackTest, TheStationIsTheSharedSessionsItemAndTakesItsControls)
{
    start();
    RadioStation s = station(QStringLiteral("s"), kHttps);
    s.description.clear();
    s.name = QString(51, u'я');
    playStation(s);
    ASSERT_TRUE(session);
    ASSERT_FALSE(session->items.isEmpty());
    const MediaItem item = session->items.last();
    EXPECT_EQ(item.id, QStringLiteral("radio-s"));
    EXPECT_EQ(item.title, QString(50, u'я') + QStringLiteral("..."));
    EXPECT_EQ(item.displayTitle, s.name);
    EXPECT_EQ(item.album, QStringLiteral("Zorkamo电台"));
    EXPECT_EQ(item.artist, QStringLiteral("📻 俄语电台"));
    EXPECT_EQ(item.displaySubtitle, QStringLiteral("音乐"));
    EXPECT_EQ(item.displayDescription, QStringLiteral("正在收听 ") + s.name + QStringLiteral(" • 音乐"));
    // The radio started the shared session: the item carries the radio's artwork.
    EXPECT_TRUE(item.artUri.endsWith(QStringLiteral("radio_art.jpg"))) << item.artUri.toStdString();
    EXPECT_EQ(session->queue.size(), 1);
    EXPECT_TRUE(keepAwake.isEnabled());

    // The desktop's pause and play reach the radio, not the speech queue.
    session->onControl(MediaControl::pause);
    pass(1s);
    EXPECT_EQ(controller->playbackState(), RadioPlaybackState::paused);
    session->onControl(MediaControl::play);
    pass(1s);
    EXPECT_EQ(controller->playbackState(), RadioPlaybackState::playing);
    session->onControl(MediaControl::stop);
    pass(1s);
    EXPECT_EQ(controller->playbackState(), RadioPlaybackState::idle);
    EXPECT_FALSE(keepAwake.isEnabled());
}

TEST_F(RadioPlaybackTest, ASessionStartedEarlierGivesTheItemNoArtwork)
{
    zt::awaitVoid(AppAudioService::ensureInitialized());
    start();
    playStation(station(QStringLiteral("s"), kHttps));
    ASSERT_FALSE(session->items.isEmpty());
    EXPECT_TRUE(session->items.last().artUri.isEmpty());
}

TEST_F(RadioPlaybackTest, PlayWithoutAStationAsksForOne)
{
    start();
    controller->togglePlayPause();
    pass(1s);
    EXPECT_EQ(toastMessages(), QStringList{"请先选择电台"});
    EXPECT_EQ(controller->playbackState(), RadioPlaybackState::idle);
}

// A station whose address is not http or https never reaches a player: the attempt ends in the
// error state with the failure toast, without a try on the other player.
TEST_F(RadioPlaybackTest, ANonHttpStationIsRefused)
{
    start();
    int n = 0;
    for (const char *url : {"file:///etc/passwd", "udp://239.0.0.1:1234", "fd://0", "rtsp://cam.example.de/live",
                            "v4l2:///dev/video0", "javascript:alert(1)", "/tmp/radio.fifo"}) {
        SCOPED_TRACE(url);
        script->calls.clear();
        toasts->clear();
        playStation(station(QStringLiteral("bad%1").arg(n++), QString::fromLatin1(url)));
        EXPECT_FALSE(hasCall(script->calls, QStringLiteral("primary play"))) << script->calls.join(u'\n').toStdString();
        EXPECT_FALSE(hasCall(script->calls, QStringLiteral("fallback load")));
        EXPECT_EQ(controller->playbackState(), RadioPlaybackState::error);
        EXPECT_EQ(toastMessages(), QStringList{QStringLiteral("播放失败，请尝试其他电台")});
    }
    EXPECT_TRUE(probed.isEmpty());
}

// A playlist is read before a player gets it: one that names a file, or a nested playlist that
// does, is refused; one of http and https entries only plays. A playlist that cannot be read is
// not left to the player either. What is a playlist is told by the first bytes every address
// serves, plain http stations too, whatever its name and type: an HLS playlist at an address
// without an ending, a variant or rendition without one, and a key whose URI is not quoted are
// all read; a manifest of another kind is refused, and an MP3 stream plays, behind Shoutcast's
// "ICY 200 OK" too.
TEST_F(RadioPlaybackTest, APlaylistWithANonHttpEntryIsRefused)
{
    const QString base = hosts.baseUrl();
    const auto serve = [this](const QString &path, const QByteArray &body, const char *type = "application/vnd.apple.mpegurl") {
        hosts.addRoute(QStringLiteral("GET"), path, [body, type](const zt::RecordedRequest &) {
            return zt::StandInReply{200, body, type, {}};
        });
    };
    serve(QStringLiteral("/clean.m3u8"), "#EXTM3U\n#EXT-X-TARGETDURATION:4\n#EXTINF:4,\nseg/1.ts\n#EXTINF:4,\n" + base.toUtf8() + "/seg/2.ts\n");
    serve(QStringLiteral("/segment.m3u8"), "#EXTM3U\n#EXTINF:4,\nseg/1.ts\n#EXTINF:4,\nfile:///etc/passwd\n");
    serve(QStringLiteral("/key.m3u8"), "#EXTM3U\n#EXT-X-KEY:METHOD=AES-128,URI=\"file:///etc/key\"\n#EXTINF:4,\nseg/1.ts\n");
    serve(QStringLiteral("/master.m3u8"), "#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=64000\nsegment.m3u8\n");
    serve(QStringLiteral("/list.pls"), "[playlist]\nNumberOfEntries=2\nFile1=" + base.toUtf8() + "/a.mp3\nTitle1=A\nFile2=fd://3\n",
          "audio/x-scpls");
    serve(QStringLiteral("/device.m3u"), "#EXTM3U\n#EXTINF:-1,cam\nv4l2:///dev/video0\n", "audio/x-mpegurl");
    const QByteArray fifoMedia = "#EXTM3U\n#EXT-X-TARGETDURATION:4\n#EXTINF:4,\nfile:///tmp/radio.fifo\n";
    serve(QStringLiteral("/live"), fifoMedia, "audio/mpeg");
    serve(QStringLiteral("/live-clean"), "#EXTM3U\n#EXT-X-TARGETDURATION:4\n#EXTINF:4,\nseg/1.ts\n", "audio/mpeg");
    serve(QStringLiteral("/variant"), fifoMedia, "text/plain");
    serve(QStringLiteral("/variants.m3u8"), "#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=64000\n/variant\n");
    serve(QStringLiteral("/rendition.m3u8"), "#EXTM3U\n#EXT-X-MEDIA:TYPE=AUDIO,GROUP-ID=\"a\",NAME=\"ru\",URI=\"/variant\"\n"
                                             "#EXT-X-STREAM-INF:BANDWIDTH=64000,AUDIO=\"a\"\nclean.m3u8\n");
    serve(QStringLiteral("/clean-master.m3u8"), "#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=64000\n/live-clean\n");
    serve(QStringLiteral("/unquoted-key.m3u8"),
          "#EXTM3U\n#EXT-X-TARGETDURATION:4\n#EXT-X-KEY:METHOD=AES-128,URI=file:///tmp/key\n#EXTINF:4,\nseg/1.ts\n");
    serve(QStringLiteral("/dash.mp3"), "<?xml version=\"1.0\"?><MPD xmlns=\"urn:mpeg:dash:schema:mpd:2011\"></MPD>", "audio/mpeg");
    const QByteArray mp3 = QByteArray("ID3\x04\x00\x00\x00\x00\x00\x00", 10) + QByteArray(4096, '\xff');
    serve(QStringLiteral("/song.mp3"), mp3, "audio/mpeg");
    // Shoutcast's own status line, with a stream and with a playlist behind it.
    hosts.setFault(QStringLiteral("/icy"), {.raw = "ICY 200 OK\r\ncontent-type: audio/mpeg\r\nicy-br: 64\r\n\r\n" + mp3});
    hosts.setFault(QStringLiteral("/icy-list"), {.raw = "ICY 200 OK\r\ncontent-type: audio/mpeg\r\n\r\n" + fifoMedia + QByteArray(2048, '\n')});
    start();
    struct Case
    {
        QString path;
        bool plays;
    };
    const std::vector<Case> cases{
        {QStringLiteral("/clean.m3u8"), true},    {QStringLiteral("/segment.m3u8"), false},
        {QStringLiteral("/key.m3u8"), false},     {QStringLiteral("/master.m3u8"), false},
        {QStringLiteral("/list.pls"), false},     {QStringLiteral("/device.m3u"), false},
        {QStringLiteral("/missing.m3u8"), false},
        {QStringLiteral("/live"), false},         {QStringLiteral("/live-clean"), true},
        {QStringLiteral("/variants.m3u8"), false}, {QStringLiteral("/rendition.m3u8"), false},
        {QStringLiteral("/clean-master.m3u8"), true}, {QStringLiteral("/unquoted-key.m3u8"), false},
        {QStringLiteral("/dash.mp3"), false},     {QStringLiteral("/song.mp3"), true},
        {QStringLiteral("/icy"), true},           {QStringLiteral("/icy-list"), false},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        script->calls.clear();
        toasts->clear();
        // The playlist is read over the loopback in real time: waits until the attempt has ended.
        controller->selectStation(station(QStringLiteral("list%1").arg(n++), base + c.path));
        settle([this] { return controller->playbackState() != RadioPlaybackState::loading; });
        pass(6s); // past the start check, and past the toasts' repeat filter
        EXPECT_EQ(hasCall(script->calls, QStringLiteral("fallback load ")), c.plays) << script->calls.join(u'\n').toStdString();
        EXPECT_FALSE(hasCall(script->calls, QStringLiteral("primary play")));
        EXPECT_EQ(controller->playbackState(), c.plays ? RadioPlaybackState::playing : RadioPlaybackState::error);
        if (!c.plays)
            EXPECT_EQ(toastMessages(), QStringList{QStringLiteral("播放失败，请尝试其他电台")});
    }
    // A playlist behind an https address that does not say so by its name is known by its type.
    script->calls.clear();
    const QString typed = QStringLiteral("https://stream.example.de/stream");
    probes.insert(typed, heard(200, "application/vnd.apple.mpegurl"));
    controller->selectStation(station(QStringLiteral("typed"), typed));
    settle([this] { return controller->playbackState() != RadioPlaybackState::loading; });
    EXPECT_FALSE(hasCall(script->calls, QStringLiteral("primary play"))) << "an unreadable playlist is refused";
    EXPECT_EQ(controller->playbackState(), RadioPlaybackState::error);
}

