#include "vocabulary_controller_fixture.h"

#include "global/services/app_lifecycle_service.h"
#include "modules/vocabulary/services/learning_progress_tracker.h"

#include <gtest/gtest.h>

#include <QWindow>

using namespace std::chrono_literals;

namespace {

const QString kReportPath = QStringLiteral("/api/check-in/learning-data/update");

struct Scenario
{
    const char *name;
    // "w" word, "s" sentence, "uw" / "us" undo, "+<seconds>" time passes, "pause" / "hidden" /
    // "inactive" / "resume" lifecycle, "stop".
    QStringList steps;
    // The reports' bodies, in order, as "<learnedWordsDelta>/<learningMinutesDelta>" with "-"
    // for a key left out.
    QStringList reports;
    bool loggedIn = true;
};

class LearningProgressTrackerTest : public VocabularyControllerTest, public ::testing::WithParamInterface<Scenario>
{
protected:
    QStringList reportsSent() const
    {
        QStringList reports;
        for (const auto &request : backend.requests()) {
            if (request.path != kReportPath)
                continue;
            const QJsonObject body = QJsonDocument::fromJson(request.body).object();
            const auto part = [&](const char *key) {
                return body.contains(key) ? QString::number(body.value(key).toInt()) : QStringLiteral("-");
            };
            reports.append(part("learnedWordsDelta") + u'/' + part("learningMinutesDelta"));
        }
        return reports;
    }
    void run(LearningProgressTracker &tracker, const QStringList &steps)
    {
        for (const QString &step : steps) {
            if (step == "w")
                tracker.recordLearnedWord();
            else if (step == "s")
                tracker.recordLearnedSentence();
            else if (step == "uw")
                tracker.undoLearnedWord();
            else if (step == "us")
                tracker.undoLearnedSentence();
            else if (step == "pause")
                tracker.didChangeAppLifecycleState(AppLifecycleState::paused);
            else if (step == "hidden")
                tracker.didChangeAppLifecycleState(AppLifecycleState::hidden);
            else if (step == "inactive")
                tracker.didChangeAppLifecycleState(AppLifecycleState::inactive);
            else if (step == "resume")
                tracker.didChangeAppLifecycleState(AppLifecycleState::resumed);
            else if (step == "stop")
                tracker.stopTracking();
            else if (step.startsWith(u'+'))
                time.advance(std::chrono::seconds(step.mid(1).toInt()));
            settle(100ms);
        }
    }
};

TEST_P(LearningProgressTrackerTest, ReportsIncrementsOnce)
{
    const Scenario &scenario = GetParam();
    if (!scenario.loggedIn)
        auth->signOut();
    auto *tracker = zf::Container::instance().put<LearningProgressTracker>(std::make_unique<LearningProgressTracker>());
    ASSERT_EQ(LearningProgressTracker::to(), tracker);
    tracker->startTracking();
    run(*tracker, scenario.steps);
    settle();
    EXPECT_EQ(reportsSent(), scenario.reports);
    EXPECT_FALSE(tracker->isTracking());
}

INSTANTIATE_TEST_SUITE_P(
    Scenarios, LearningProgressTrackerTest,
    ::testing::Values(
        Scenario{"ThreeWordsNinetySeconds", {"w", "w", "w", "+90", "stop"}, {"3/1"}},
        Scenario{"NothingToReport", {"+40", "stop"}, {}},
        Scenario{"BackgroundStartsANewStretch",
                 {"w", "w", "+300", "pause", "+600", "resume", "w", "+180", "stop"},
                 {"2/5", "1/3"}},
        // Stopping in the background counts only up to the pause.
        Scenario{"StopWhilePaused", {"w", "+30", "pause", "+600", "stop"}, {"1/-"}},
        Scenario{"StopWhilePausedWithTimeBeforeThePause", {"+150", "pause", "+30", "w", "+600", "stop"}, {"-/2", "1/-"}},
        Scenario{"MinutesOnly", {"+240", "pause", "+120", "stop"}, {"-/4"}},
        Scenario{"WordsOnly", {"w", "w", "w", "s", "s", "s", "+20", "stop"}, {"6/-"}},
        // A hidden window is the background too; a second background signal is the same pause.
        Scenario{"HiddenThenPaused", {"w", "+60", "hidden", "pause", "+60", "resume", "+120", "stop"}, {"1/1", "-/2"}},
        // Losing the focus with the window on screen keeps the session going.
        Scenario{"InactiveIsNoPause", {"w", "+60", "inactive", "+60", "stop"}, {"1/2"}},
        // The seconds short of a minute at a pause are not lost when the session comes back.
        Scenario{"SecondsCarryOverAPause", {"+50", "pause", "+600", "resume", "+20", "stop"}, {"-/1"}},
        Scenario{"UndoNeverBelowZero", {"w", "uw", "uw", "s", "us", "us", "w", "+10", "stop"}, {"1/-"}},
        // Undoing a sentence needs a counted sentence, even with words counted.
        Scenario{"UndoSentenceNeedsASentence", {"w", "w", "us", "+10", "stop"}, {"2/-"}},
        Scenario{"SignedOutNeverTracks", {"w", "+120", "pause", "resume", "stop"}, {}, false}),
    [](const ::testing::TestParamInfo<Scenario> &info) { return std::string(info.param.name); });

TEST_F(VocabularyControllerTest, TrackerFollowsTheLifecycleServiceUntilClosed)
{
    auto *lifecycle = zf::Container::instance().put<AppLifecycleService>(std::make_unique<AppLifecycleService>());
    auto *tracker = zf::Container::instance().put<LearningProgressTracker>(std::make_unique<LearningProgressTracker>());
    tracker->startTracking();
    tracker->recordLearnedWord();
    lifecycle->lifecycleState.setValue(AppLifecycleState::paused);
    settle();
    EXPECT_EQ(backend.countFor(kReportPath), 1);
    EXPECT_TRUE(tracker->pausedAt());
    lifecycle->lifecycleState.setValue(AppLifecycleState::resumed);
    EXPECT_FALSE(tracker->pausedAt());
    tracker->recordLearnedWord();
    // Closing stops tracking with a final report and stops listening.
    zf::Container::instance().remove<LearningProgressTracker>();
    settle();
    EXPECT_EQ(backend.countFor(kReportPath), 2);
    EXPECT_EQ(lastBodyTo(kReportPath), (QJsonObject{{"learnedWordsDelta", 1}}));
}

// Under a display without a window manager a window that comes back on screen never gets the
// focus again, so the platform stays "inactive": the session's clock follows the window itself.
TEST_F(VocabularyControllerTest, TrackerCountsTheTimeAWindowIsOnScreenWithoutTheFocus)
{
    QWindow window;
    window.resize(200, 200);
    window.show();
    auto *tracker = zf::Container::instance().put<LearningProgressTracker>(std::make_unique<LearningProgressTracker>());
    tracker->startTracking();
    tracker->recordLearnedWord();
    time.advance(70s);
    window.showMinimized();
    settle();
    ASSERT_TRUE(tracker->pausedAt());
    EXPECT_EQ(lastBodyTo(kReportPath), (QJsonObject{{"learnedWordsDelta", 1}, {"learningMinutesDelta", 1}}));
    // Ten minutes minimised count for nothing; the platform never says "resumed".
    time.advance(600s);
    tracker->didChangeAppLifecycleState(AppLifecycleState::inactive);
    window.showNormal();
    settle();
    EXPECT_FALSE(tracker->pausedAt());
    time.advance(180s);
    window.hide();
    settle();
    EXPECT_TRUE(tracker->pausedAt());
    EXPECT_EQ(lastBodyTo(kReportPath), (QJsonObject{{"learningMinutesDelta", 3}}));
    window.show();
    settle();
    time.advance(120s);
    tracker->stopTracking();
    settle();
    EXPECT_EQ(backend.countFor(kReportPath), 3);
    EXPECT_EQ(lastBodyTo(kReportPath), (QJsonObject{{"learningMinutesDelta", 2}}));
}

// The close hook ends all watching: a tracker started again after its close follows neither the
// lifecycle service nor the windows.
TEST_F(VocabularyControllerTest, AClosedTrackerFollowsNeitherTheAppNorItsWindows)
{
    QWindow window;
    window.resize(200, 200);
    window.show();
    auto *lifecycle = zf::Container::instance().put<AppLifecycleService>(std::make_unique<AppLifecycleService>());
    LearningProgressTracker tracker;
    tracker.onInit();
    tracker.startTracking();
    tracker.onClose();
    tracker.startTracking();
    ASSERT_TRUE(tracker.isTracking());
    time.advance(70s);
    lifecycle->lifecycleState.setValue(AppLifecycleState::paused);
    settle();
    EXPECT_FALSE(tracker.pausedAt()) << "the app paused";
    window.showMinimized();
    settle();
    EXPECT_FALSE(tracker.pausedAt()) << "a minimised window";
    tracker.stopTracking();
    settle();
}

// Each session makes its own tracker; the seconds short of a minute at each report carry over to
// the next session, so five sessions of 1 min 50 s (9 min 10 s) add 9 minutes, not 5.
TEST_F(VocabularyControllerTest, ShortSessionsAddUpTheirSeconds)
{
    time.clock.setNow(QDateTime(QDate(2026, 12, 30), QTime(10, 0)));
    const auto session = [&](std::chrono::seconds length) {
        auto *tracker = zf::Container::instance().put<LearningProgressTracker>(std::make_unique<LearningProgressTracker>());
        tracker->startTracking();
        tracker->recordLearnedWord();
        time.advance(length);
        zf::Container::instance().remove<LearningProgressTracker>();
        settle();
    };
    const auto minutesReported = [&] {
        QList<int> minutes;
        for (const auto &request : backend.requests())
            if (request.path == kReportPath)
                minutes.append(QJsonDocument::fromJson(request.body).object().value("learningMinutesDelta").toInt());
        return minutes;
    };
    for (int i = 0; i < 5; ++i)
        session(110s);
    EXPECT_EQ(minutesReported(), (QList<int>{1, 2, 2, 2, 2}));
    EXPECT_EQ(LearningProgressTracker::carriedMs(), 10000);

    // The carry is kept in the preferences (a restart goes on from it), for this user and today:
    // another user starts from nothing, and so does the next day.
    UserManager::_instance().updateLoginUserInfo(UserInfoBean{.userId = QStringLiteral("10087")});
    session(55s);
    EXPECT_EQ(minutesReported().size(), 6);
    EXPECT_EQ(minutesReported().last(), 0) << "another user's 10 s are not this user's";
    UserManager::_instance().updateLoginUserInfo(UserInfoBean{.userId = fixtureUserId});
    EXPECT_EQ(LearningProgressTracker::carriedMs(), 10000);
    time.clock.setNow(QDateTime(QDate(2026, 12, 31), QTime(9, 0)));
    EXPECT_EQ(LearningProgressTracker::carriedMs(), 0) << "yesterday's seconds are not today's";
    session(55s);
    EXPECT_EQ(minutesReported().last(), 0);
    session(5s);
    EXPECT_EQ(minutesReported().last(), 1) << "55 s and 5 s of today make a minute";
}

} // namespace
