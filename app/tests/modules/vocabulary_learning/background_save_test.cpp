// The upload a pause starts, when the session's page is left while it is on its way: the answers
// still reach the server, and the reply finds no page to update.
#include <gtest/gtest.h>

#include "learning_session_test.h"

#include "base/api/vocabulary_api.h"
#include "base/sp_service.h"
#include "modules/vocabulary_learning/flashcard_learning/flashcard_controller.h"
#include "modules/vocabulary_learning/session/learning_answer_ledger.h"
#include "modules/vocabulary_learning/traditional_learning/traditional_learning_controller.h"
#include "utils/toast_utils.h"

#include "container.h"

#include <algorithm>
#include <functional>

namespace {

using namespace std::chrono_literals;

// Both flows open on this one id: the flashcards take it in their constructor, the traditional
// session through setSession.
const QString kBackgroundSaveBook = QStringLiteral("66f1a3c0b2d4e6f8a0c2e401");

class BackgroundSaveTest : public LearningSessionTest
{
protected:
    void SetUp() override
    {
        LearningSessionTest::SetUp();
        // The goal is stored here because the test body, which opens the sessions, runs only after
        // SetUp.
        drive(sp->setInt("daily_learning_goal", 3));
    }
};

// A session's page: `start` opens it, `answer` gives one answer once its words are there, `leave`
// closes it.
struct SavingSession
{
    const char *name;
    std::function<void()> start;
    std::function<void()> answer;
    std::function<void()> leave;
};

// Each caller looks the session up afresh and borrows the pointer, since the container owns the
// controller and `leave` removes it.
template<typename Controller>
Controller *openedSession()
{
    return zf::Container::instance().tryFind<Controller>();
}

const SavingSession kSavingSessions[] = {
    {"flashcards",
     [] { zf::Container::instance().put(std::make_unique<FlashcardController>(false, false, kBackgroundSaveBook)); },
     [] {
         ASSERT_FALSE(openedSession<FlashcardController>()->flashcards().isEmpty());
         openedSession<FlashcardController>()->handleSwipeRight();
     },
     [] { zf::Container::instance().remove<FlashcardController>({}, true); }},
    {"traditional",
     [] {
         auto controller = std::make_unique<TraditionalLearningController>(std::nullopt, 3);
         // The session is set while this lambda still owns the controller; after the std::move
         // below, `controller` is empty.
         controller->setSession(kBackgroundSaveBook, false);
         zf::Container::instance().put(std::move(controller));
     },
     [] {
         TraditionalLearningController &session = *openedSession<TraditionalLearningController>();
         ASSERT_TRUE(session.hasQuestions());
         const auto &options = session.questions().at(session.currentIndex()).options;
         const auto right = std::find_if(options.begin(), options.end(), [](const LearningOption &o) { return o.isCorrect; });
         // The distance from begin is the option's index: if the third option is the correct one,
         // selectAnswer gets 2.
         session.selectAnswer(int(right - options.begin()));
         session.checkAnswer();
     },
     [] { zf::Container::instance().remove<TraditionalLearningController>({}, true); }},
};

} // namespace

TEST_F(BackgroundSaveTest, APageLeftDuringThePausesUploadLeavesTheReplyToTheUploadAlone)
{
    for (const SavingSession &flow : kSavingSessions) {
        SCOPED_TRACE(flow.name);
        // Drops the hold set for the previous flow, so the next session opens and answers against
        // a backend without faults.
        backend.clearFaults();
        flow.start();
        settle(400ms);
        flow.answer();
        settle(100ms);
        // Counted after the answer has settled, so whatever earlier steps and the earlier flow
        // sent is not blamed on the pause.
        const int before = backend.countFor(VocabularyApi::updateRecordsPath);
        // The hold has to be in place before the pause, or the reply could arrive while the page
        // is still open.
        backend.setFault(VocabularyApi::updateRecordsPath, zt::StandInFault{.hold = true});
        lifecycle->lifecycleState.setValue(AppLifecycleState::paused);
        ASSERT_TRUE(zt::runUntil([this] { return backend.heldCount() == 1; }, 5s)) << "the pause sends the answer";
        // Back to resumed, so the pause of the next flow is a change of state again.
        lifecycle->lifecycleState.setValue(AppLifecycleState::resumed);

        flow.leave();
        settle(100ms);
        // Cleared after leaving and before the release, so the list can only hold what the late
        // reply brings about.
        toasts.clear();
        ToastUtils::resetForTest(); // the first session's toast would hide the second's
        backend.releaseHeld();
        settle(800ms);

        // The one extra request is the held upload itself.
        EXPECT_EQ(backend.countFor(VocabularyApi::updateRecordsPath), before + 1) << "leaving sent nothing more";
        EXPECT_TRUE(PendingLearningAnswers::read(fixtureUserId).isEmpty()) << "the late confirmation still counts";
        EXPECT_EQ(toasts, QStringList{QStringLiteral("success:学习进度已保存")}) << "only the upload's own word";
    }
}
