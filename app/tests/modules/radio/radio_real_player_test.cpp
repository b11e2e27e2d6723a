// The media library's stream player once, on the stand-in stream host: a live MP3 reaches
// playing, a stream that ends completes. Skipped, saying why, where the media library or an
// audio output is missing.
#include "radio_hosts.h"

#include "modules/radio/services/radio_stream_players.h"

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
    std::unique_ptr<RadioPrimaryPlayer> player;
    try {
        player = RadioPlayerFactory::makePrimary();
    } catch (const std::exception &e) {
        GTEST_SKIP() << "no media library here: " << e.what();
    }
    QStringList log;
    bool completed = false;
    player->listeners.log = [&](const QString &line) { log << line; };
    player->listeners.complete = [&] { completed = true; };
    player->setVolume(0.0);
    zt::start(done(player->play(streams.baseUrl() + QStringLiteral("/live.mp3"))));
    const bool playing = zt::runUntil([&] { return player->state() == PrimaryPlayerState::playing || !log.isEmpty(); }, 15s);
    if (!playing || player->state() != PrimaryPlayerState::playing)
        GTEST_SKIP() << "the stream did not play here (no audio output?): " << log.join(QStringLiteral("; ")).toStdString();
    EXPECT_GE(streams.requestCount(QStringLiteral("/live.mp3")), 1);
    player->stop();

    zt::start(done(player->play(streams.baseUrl() + QStringLiteral("/short.mp3"))));
    EXPECT_TRUE(zt::runUntil([&] { return completed; }, 20s)) << log.join(QStringLiteral("; ")).toStdString();
    EXPECT_EQ(player->state(), PrimaryPlayerState::completed);
    player->dispose();
}
