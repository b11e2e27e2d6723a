// The full-screen player's waveform: the bar heights of the first and the last bar at two phases,
// on a phone and on a tablet in landscape, and the bars on the fake clock while the station plays,
// gone and reset while it does not.
#include "radio_fixture.h"

#include "modules/radio/widgets/radio_waveform_state.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

struct Heights
{
    double bar0;
    double bar19;
};

} // namespace

class RadioWaveformTest : public RadioTest
{
};

TEST_F(RadioWaveformTest, BarHeightsAtTwoPhases)
{
    struct Case
    {
        double phase;
        double maxHeight;
        Heights expected;
    };
    const std::vector<Case> cases{
        {0.0, 50, {24.0, 19.3622}},
        {0.0, 60, {28.8, 23.2346}},
        {0.25, 50, {50.0, 25.6416}},
        {0.25, 60, {60.0, 30.7699}},
    };
    for (const Case &c : cases) {
        EXPECT_NEAR(RadioWaveformState::barHeight(0, c.phase, c.maxHeight), c.expected.bar0, 1e-4) << c.phase << " " << c.maxHeight;
        EXPECT_NEAR(RadioWaveformState::barHeight(19, c.phase, c.maxHeight), c.expected.bar19, 1e-4) << c.phase << " " << c.maxHeight;
    }
}

TEST_F(RadioWaveformTest, BarsMoveOnlyWhileTheirStationPlays)
{
    start();
    const RadioStation playing = station(QStringLiteral("s1"), QStringLiteral("https://stream.example.de/live.mp3"));
    RadioWaveformState waveform;
    waveform.setController(controller.get());
    waveform.setStationId(playing.id);
    EXPECT_FALSE(waveform.active());
    EXPECT_TRUE(waveform.heights().isEmpty());

    controller->selectStation(playing);
    settle([this] { return controller->isRadioLoading(); });
    EXPECT_TRUE(waveform.heights().isEmpty());
    settle([this] { return controller->isPlaying(); });
    ASSERT_TRUE(controller->isPlaying());
    EXPECT_TRUE(waveform.active());
    EXPECT_EQ(waveform.heights().size(), 20);

    // Shown while the station plays: the phase counts from that moment.
    RadioWaveformState shown;
    shown.setController(controller.get());
    shown.setStationId(playing.id);
    ASSERT_EQ(shown.heights().size(), 20);
    EXPECT_NEAR(shown.heights().first(), 24.0, 1e-4);
    EXPECT_NEAR(shown.heights().last(), 19.3622, 1e-4);
    time.advance(250ms);
    EXPECT_NEAR(shown.heights().first(), 50.0, 1e-4);
    EXPECT_NEAR(shown.heights().last(), 25.6416, 1e-4);
    // A second later the same phase again.
    time.advance(1s);
    EXPECT_NEAR(shown.heights().first(), 50.0, 1e-4);
    // Wider and taller on a tablet in landscape.
    shown.setTabletLandscape(true);
    EXPECT_EQ(shown.barWidth(), 4);
    EXPECT_NEAR(shown.heights().first(), 60.0, 1e-4);

    // Paused: no bars; playing again starts from phase 0.
    driveVoid(controller->pause());
    EXPECT_FALSE(waveform.active());
    EXPECT_TRUE(waveform.heights().isEmpty());
    time.advance(250ms);
    EXPECT_TRUE(waveform.heights().isEmpty());
    driveVoid(controller->resume());
    ASSERT_TRUE(waveform.active());
    EXPECT_EQ(waveform.phase(), 0.0);
    EXPECT_NEAR(waveform.heights().first(), 24.0, 1e-4);

    // Another station's waveform stays empty while this one plays.
    RadioWaveformState other;
    other.setController(controller.get());
    other.setStationId(QStringLiteral("s2"));
    EXPECT_TRUE(other.heights().isEmpty());
}
