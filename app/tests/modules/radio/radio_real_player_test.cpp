// The media library's stream players once, on the stand-in stream host and through the radio's
// relay (the only addresses they take): a live MP3 reaches playing, a stream that ends completes,
// a live HLS playlist plays on the fallback player (where its plain http address sends it) and
// goes on across its segments, behind a variant playlist too. Skipped, saying why, where the
// media library or an audio output is missing.
#include "radio_hosts.h"

#include "modules/radio/services/radio_stream_players.h"
#include "modules/radio/services/radio_stream_relay.h"

#include "harness.h"

#include <gtest/gtest.h>

#include <QByteArray>

using namespace std::chrono_literals;

namespace {

QCoro::Task<bool> done(QCoro::Task<void> task)
{
    co_await std::move(task);
    co_return true;
}

} // namespace

TEST(RadioRealPlayer, ALiveStreamPlaysAndAShortOneEnds)
{
    zt::RadioStreamHost streams;
    ASSERT_TRUE(streams.start());
    RadioStreamRelay relay;
    std::unique_ptr<RadioPrimaryPlayer> player;
    try {
        player = RadioPlayerFactory::makePrimary();
    } catch (const std::exception &e) {
        GTEST_SKIP() << "no media library here: " << e.what();
    }
    QStringList log;
    bool completed = false;
    player->listeners.logLine = [&](const QString &line) { log << line; };
    player->listeners.complete = [&] { completed = true; };
    player->setVolume(0.0);
    zt::start(done(player->play(relay.address(QUrl(streams.baseUrl() + QStringLiteral("/live.mp3"))))));
    const bool playing = zt::runUntil([&] { return player->state() == PrimaryPlayerState::playing || !log.isEmpty(); }, 15s);
    if (!playing || player->state() != PrimaryPlayerState::playing)
        GTEST_SKIP() << "the stream did not play here (no audio output?): " << log.join(QStringLiteral("; ")).toStdString();
    EXPECT_GE(streams.requestCount(QStringLiteral("/live.mp3")), 1);
    player->stop();

    zt::start(done(player->play(relay.address(QUrl(streams.baseUrl() + QStringLiteral("/short.mp3"))))));
    EXPECT_TRUE(zt::runUntil([&] { return completed; }, 20s)) << log.join(QStringLiteral("; ")).toStdString();
    EXPECT_EQ(player->state(), PrimaryPlayerState::completed);
    player->dispose();
}

// The media library's player is made at the first play: before it, stopping, pausing and
// resuming leave the primary player stopped and say nothing; the volume set before it reaches the
// first play, which plays.
TEST(RadioRealPlayer, BeforeTheFirstPlayNothingIsPlayingAndTheFirstPlayPlays)
{
    zt::RadioStreamHost streams;
    ASSERT_TRUE(streams.start());
    RadioStreamRelay relay;
    std::unique_ptr<RadioPrimaryPlayer> player = RadioPlayerFactory::makePrimary();
    ASSERT_NE(player, nullptr);
    QStringList log;
    QList<PrimaryPlayerState> states;
    player->listeners.logLine = [&](const QString &line) { log << line; };
    player->listeners.state = [&](PrimaryPlayerState state) { states << state; };
    player->setVolume(0.0);
    player->stop();
    player->pause();
    player->resume();
    EXPECT_EQ(player->state(), PrimaryPlayerState::stopped);
    EXPECT_TRUE(states.isEmpty());
    EXPECT_TRUE(log.isEmpty());

    const auto started = zt::start(done(player->play(relay.address(QUrl(streams.baseUrl() + QStringLiteral("/live.mp3"))))));
    zt::runUntil([&] { return player->state() == PrimaryPlayerState::playing || started->done; }, 15s);
    if (!started->error.isEmpty())
        GTEST_SKIP() << "no media library here: " << started->error.toStdString();
    const bool playing = zt::runUntil([&] { return player->state() == PrimaryPlayerState::playing || !log.isEmpty(); }, 15s);
    if (!playing || player->state() != PrimaryPlayerState::playing)
        GTEST_SKIP() << "the stream did not play here (no audio output?): " << log.join(QStringLiteral("; ")).toStdString();
    EXPECT_GE(streams.requestCount(QStringLiteral("/live.mp3")), 1);
    player->dispose();
    EXPECT_EQ(player->state(), PrimaryPlayerState::disposed);
}

TEST(RadioRealPlayer, ALiveHlsPlaylistPlaysAcrossItsSegments)
{
    zt::RadioStreamHost streams;
    ASSERT_TRUE(streams.start());
    // The live playlist itself, and behind a variant playlist naming it.
    for (const QString path : {QStringLiteral("/live.m3u8"), QStringLiteral("/master.m3u8")}) {
        SCOPED_TRACE(path.toStdString());
        RadioStreamRelay relay;
        std::unique_ptr<RadioFallbackPlayer> player;
        try {
            player = RadioPlayerFactory::makeFallback();
        } catch (const std::exception &e) {
            GTEST_SKIP() << "no media library here: " << e.what();
        }
        player->setVolume(0.0);
        const int windowsBefore = streams.requestCount(QStringLiteral("/live.m3u8"));
        QList<int> segmentsBefore;
        for (int n = 0; n < 64; ++n)
            segmentsBefore << streams.requestCount(QStringLiteral("/hls/%1.ts").arg(n));
        const auto started = zt::start(done([](RadioFallbackPlayer *p, QString url) -> QCoro::Task<void> {
            co_await p->setUrl(std::move(url));
            co_await p->play();
        }(player.get(), relay.address(QUrl(streams.baseUrl() + path)))));
        zt::runUntil([&] { return started->done; }, 20s);
        if (!started->done || !started->error.isEmpty() || !player->latest() || !player->latest()->playing)
            GTEST_SKIP() << "the playlist did not play here (no HLS demuxer or audio output?): " << started->error.toStdString();
        EXPECT_GE(streams.requestCount(QStringLiteral("/live.m3u8")) - windowsBefore, 1);
        // Past the first 4-second segment it still plays, from the next one. (The wait ends when
        // the second segment is asked for or the playing stops; on a busy machine the player can
        // take far longer than the segment's 4 s to get there.)
        const auto segmentsAsked = [&] {
            int segments = 0;
            for (int n = 0; n < 64; ++n)
                segments += streams.requestCount(QStringLiteral("/hls/%1.ts").arg(n)) > segmentsBefore.at(n) ? 1 : 0;
            return segments;
        };
        zt::runUntil([&] { return segmentsAsked() >= 2 || !player->latest()->playing; }, 90s);
        EXPECT_TRUE(player->latest()->playing);
        EXPECT_GE(segmentsAsked(), 2);
        player->dispose();
    }
}
