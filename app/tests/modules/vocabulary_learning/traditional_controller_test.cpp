#include <gtest/gtest.h>

#include "learning_session_test.h"

#include "base/api/vocabulary_api.h"
#include "global/services/app_lifecycle_service.h"
#include "base/sp_service.h"
#include "modules/vocabulary_learning/session/learning_answer_ledger.h"
#include "modules/vocabulary_learning/traditional_learning/traditional_learning_controller.h"
#include "modules/mine/utils/milestone_dialog_queue.h"
#include "services/user_statistics/learning_milestone_service.h"
#include "services/user_statistics/learning_statistics_service.h"

#include "check_in_state.h"
#include "stand_in_store.h"

#include "container.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QJsonDocument>
#include <QJsonObject>

#include <QCoreApplication>
#include <QDateTime>
#include <QScopeGuard>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <time.h>

namespace {

using namespace std::chrono_literals;

const QString kTraditionalControllerBook = QStringLiteral("66f1a3c0b2d4e6f8a0c2e401");

// A traditional session's controller on the stand-in's words, with a recording speech.
class TraditionalControllerTest : public LearningSessionTest
{
protected:
    void TearDown() override
    {
        zf::Container::instance().remove<TraditionalLearningController>({}, true);
        settle(100ms);
        LearningSessionTest::TearDown();
    }
    void setGoal(int goal) { drive(zf::Container::instance().find<SpService>()->setInt("daily_learning_goal", goal)); }
    void setSwitch(const char *name, bool on)
    {
        drive(zf::Container::instance().find<SpService>()->setBool(fixtureUserId + QString::fromLatin1(name), on));
    }
    TraditionalLearningController *start(int goal = 3, bool review = false,
                                         std::optional<QList<LearningWordData>> prefetched = std::nullopt)
    {
        auto controller = std::make_unique<TraditionalLearningController>(std::move(prefetched), goal);
        controller->setSession(kTraditionalControllerBook, review);
        session = zf::Container::instance().put(std::move(controller));
        settle(400ms);
        return session;
    }
    int optionIndex(bool right) const
    {
        const auto &options = session->questions().at(session->currentIndex()).options;
        const auto found = std::find_if(options.begin(), options.end(), [right](const LearningOption &o) { return o.isCorrect == right; });
        return int(found - options.begin());
    }
    void answer(bool right)
    {
        session->selectAnswer(optionIndex(right));
        session->checkAnswer();
    }
    void next()
    {
        session->handleNextFromResult();
        settle(600ms);
    }
    int uploads() const { return backend.countFor(VocabularyApi::updateRecordsPath); }
    QStringList sentIds() const
    {
        QStringList ids;
        const auto request = backend.lastFor(VocabularyApi::updateRecordsPath);
        if (request)
            for (const QJsonValue &v : QJsonDocument::fromJson(request->body).object().value("wordIds").toArray())
                ids.append(v.toString());
        return ids;
    }

    TraditionalLearningController *session = nullptr;
};

} // namespace

TEST_F(TraditionalControllerTest, LoadsTheGoalAndAsksReviewsWith9999)
{
    start(3);
    ASSERT_EQ(session->questions().size(), 3);
    EXPECT_EQ(session->totalQuestions(), 3);
    EXPECT_EQ(session->progressText(), QStringLiteral("1/3"));
    EXPECT_EQ(QJsonDocument::fromJson(backend.lastFor(VocabularyApi::learningWordsPath)->body).object().value("learningGoal").toInt(), 3);
    zf::Container::instance().remove<TraditionalLearningController>({}, true);
    settle(100ms);
    start(3, true);
    EXPECT_EQ(QJsonDocument::fromJson(backend.lastFor(VocabularyApi::learningWordsPath)->body).object().value("learningGoal").toInt(), 9999);
    EXPECT_EQ(session->questions().size(), 3) << "the fixture has three words due";
}

TEST_F(TraditionalControllerTest, PrefetchedWordsMakeNoRequest)
{
    start(3, false, QList<LearningWordData>{LearningWordData{.id = "p1", .word = "дом", .translation = "房子"}});
    EXPECT_EQ(backend.countFor(VocabularyApi::learningWordsPath), 0);
    ASSERT_EQ(session->questions().size(), 1);
    EXPECT_TRUE(speech->spoken.contains("дом")) << "the first question speaks";
}

TEST_F(TraditionalControllerTest, ALoadBeyond45sEndsInTheUnknownEmptyState)
{
    backend.setFault(VocabularyApi::learningWordsPath, zt::StandInFault{.hold = true});
    start(3);
    EXPECT_TRUE(session->isLoading());
    time.advance(45s);
    settle(200ms);
    EXPECT_FALSE(session->isLoading());
    EXPECT_EQ(session->emptyReason(), LearningEmptyReason::unknown);
    backend.releaseHeld();
    settle(400ms);
    EXPECT_EQ(session->emptyReason(), LearningEmptyReason::unknown) << "a late reply keeps the empty state";
    EXPECT_FALSE(session->hasQuestions());
}

TEST_F(TraditionalControllerTest, NextIsDebouncedAndTheLastCompletes)
{
    start(2);
    answer(true);
    session->handleNextFromResult();
    time.advance(100ms);
    session->handleNextFromResult();
    settle(800ms);
    EXPECT_EQ(session->currentIndex(), 1) << "two taps within 200 ms move one question";
    EXPECT_FALSE(session->isAnswered());
    answer(true);
    next();
    EXPECT_TRUE(session->showCompletionPage());
    EXPECT_EQ(uploads(), 1);
}

// Going back: at the first question a toast and nothing else; two quick taps on "previous" from
// the second question, both taken before the first has moved, stop at the first question and
// show it open to a choice.
TEST_F(TraditionalControllerTest, PreviousStopsAtTheFirstQuestionEvenWhenTappedTwiceQuickly)
{
    start(3);
    answer(true);
    driveVoid(session->previousQuestion());
    EXPECT_EQ(session->currentIndex(), 0);
    EXPECT_TRUE(toasts.contains(QStringLiteral("info:已经是第一题了")));
    EXPECT_TRUE(session->isAnswered()) << "the first question stays as it was";
    next();
    ASSERT_EQ(session->currentIndex(), 1);
    answer(false);
    session->previous();
    session->previous();
    settle(400ms);
    EXPECT_EQ(session->currentIndex(), 0);
    EXPECT_FALSE(session->isAnswered());
    answer(true);
    next();
    EXPECT_EQ(session->currentIndex(), 1) << "the session goes on from there";
}

// A speech whose stop fails costs the session nothing: every 下一题 still moves on.
TEST_F(TraditionalControllerTest, AFailingStopLeavesNextWorking)
{
    start(3);
    speech->stopFails = true;
    for (int expected : {1, 2}) {
        answer(true);
        next();
        EXPECT_EQ(session->currentIndex(), expected);
    }
    answer(true);
    next();
    EXPECT_TRUE(session->showCompletionPage());
}

TEST_F(TraditionalControllerTest, ThreeWrongAnswersGiveOneUploadAndThreeAppendedQuestions)
{
    start(3);
    for (int i = 0; i < 3; ++i) {
        answer(false);
        next();
    }
    EXPECT_EQ(uploads(), 1);
    EXPECT_TRUE(toasts.contains("success:学习进度已保存！发现 3 道错题，请继续学习"));
    EXPECT_EQ(session->questions().size(), 6);
    EXPECT_EQ(session->currentIndex(), 3);
    EXPECT_EQ(session->progressText(), QStringLiteral("4/6"));
    EXPECT_FALSE(session->showCompletionPage());
    for (int i = 0; i < 3; ++i) {
        answer(true);
        next();
    }
    EXPECT_TRUE(session->showCompletionPage());
    EXPECT_EQ(uploads(), 1) << "the wrong-word review sends nothing";
    EXPECT_EQ(session->getLearningStatistics().value("correctCount").toInt(), 0) << "the first pass's figures";
}

TEST_F(TraditionalControllerTest, SlashOfTheLastAndOfTheOnlyQuestion)
{
    // Confirmed once before: the dialog answers yes at once.
    attachDialogHost();
    drive(zf::Container::instance().find<SpService>()->setBool(QString::fromLatin1(DialogUtils::slashWordShownKey), true));
    start(2);
    answer(true);
    next();
    ASSERT_EQ(session->currentIndex(), 1);
    answer(false);
    const QString slashed = session->questions().at(1).wordId;
    driveVoid(session->slashCurrentWord());
    settle(600ms);
    EXPECT_EQ(session->questions().size(), 1);
    EXPECT_EQ(session->currentIndex(), 0) << "the new last question";
    EXPECT_FALSE(session->isAnswered()) << "shown unanswered, it takes a choice";
    session->selectAnswer(optionIndex(true));
    EXPECT_EQ(session->shownSelectedIndex(), optionIndex(true));
    EXPECT_EQ(QJsonDocument::fromJson(backend.lastFor(VocabularyApi::slashWordsPath)->body).object().value("wordIds").toArray().first().toString(), slashed);
    driveVoid(session->slashCurrentWord());
    settle(800ms);
    EXPECT_TRUE(session->questions().isEmpty());
    EXPECT_TRUE(session->showCompletionPage()) << "slashing the only question completes";
    EXPECT_DOUBLE_EQ(session->getLearningStatistics().value("progress").toDouble(), 0.0);
}

// A second tap on 斩 while the first slash is still on its way (the confirmation remembered, so no
// dialog holds it back) slashes nothing more; once it is done, the next tap slashes again.
TEST_F(TraditionalControllerTest, ASlashTappedAgainWhileItRunsSlashesOnce)
{
    attachDialogHost();
    drive(zf::Container::instance().find<SpService>()->setBool(QString::fromLatin1(DialogUtils::slashWordShownKey), true));
    start(3);
    const QString first = session->questions().at(0).wordId;
    speech->spoken.clear();
    session->slashCurrentWord();
    session->slashCurrentWord();
    settle(800ms);
    EXPECT_EQ(backend.countFor(VocabularyApi::slashWordsPath), 1);
    ASSERT_EQ(session->questions().size(), 2);
    EXPECT_NE(session->questions().at(0).wordId, first);
    EXPECT_EQ(speech->spoken.size(), 1) << "the question moved to is spoken once";

    driveVoid(session->slashCurrentWord());
    settle(800ms);
    EXPECT_EQ(backend.countFor(VocabularyApi::slashWordsPath), 2);
    EXPECT_EQ(session->questions().size(), 1);
}

// The completion page is followed, 500 ms later, by the milestone check: the statistics are asked
// for and the milestones reached come up as dialogs; each comes once, also for a session left
// before the half second is over.
TEST_F(TraditionalControllerTest, TheCompletionPageIsFollowedByTheMilestoneCheck)
{
    zf::Container::instance().put<LearningMilestoneService>(std::make_unique<LearningMilestoneService>());
    QStringList shown;
    const auto restore = qScopeGuard([] {
        MilestoneUnlockDialog::presenter() = nullptr;
        MilestoneDialogQueue::instance().clear();
    });
    MilestoneUnlockDialog::presenter() = [&](const LearningMilestone &milestone, std::function<void()>, std::function<void()> closed) {
        shown << milestone.title;
        QMetaObject::invokeMethod(qApp, closed, Qt::QueuedConnection); // the learner closes it
        return std::function<void()>([] {});
    };
    // A learner of 120 words.
    backend.setFault(LearningStatisticsService::statisticsPath,
                     zt::StandInFault{.body = QByteArray(R"({"code":2000,"message":"success","data":{"totalLearnedWords":120,)"
                                                         R"("totalMasteredWords":12}})")});
    setSwitch("wrongWordsReviewEnabled", false);
    start(1);
    answer(true);
    session->handleNextFromResult();
    for (int step = 0; step < 100 && !session->showCompletionPage(); ++step)
        settle(10ms);
    ASSERT_TRUE(session->showCompletionPage());
    const int asked = backend.countFor(LearningStatisticsService::statisticsPath);
    settle(300ms);
    EXPECT_EQ(backend.countFor(LearningStatisticsService::statisticsPath), asked) << "not before 500 ms";
    settle(2000ms);
    EXPECT_GT(backend.countFor(LearningStatisticsService::statisticsPath), asked);
    EXPECT_EQ(shown, QStringList{"百词达人"});

    // A second session, nothing new reached: no dialog.
    zf::Container::instance().remove<TraditionalLearningController>({}, true);
    settle(100ms);
    start(1, false, QList<LearningWordData>{LearningWordData{.id = "p1", .word = "дом", .translation = "房子"}});
    answer(true);
    next();
    ASSERT_TRUE(session->showCompletionPage());
    settle(2000ms);
    EXPECT_EQ(shown, QStringList{"百词达人"}) << "each milestone once";

    // A third session, left at once from its completion page: its milestone still comes up.
    LearningStatisticsService::instance().clearCache();
    backend.setFault(LearningStatisticsService::statisticsPath,
                     zt::StandInFault{.body = QByteArray(R"({"code":2000,"message":"success","data":{"totalLearnedWords":500,)"
                                                         R"("totalMasteredWords":12}})")});
    zf::Container::instance().remove<TraditionalLearningController>({}, true);
    settle(100ms);
    start(1, false, QList<LearningWordData>{LearningWordData{.id = "p2", .word = "кот", .translation = "猫"}});
    answer(true);
    session->handleNextFromResult();
    for (int step = 0; step < 100 && !session->showCompletionPage(); ++step)
        settle(10ms);
    ASSERT_TRUE(session->showCompletionPage());
    zf::Container::instance().remove<TraditionalLearningController>({}, true);
    session = nullptr;
    settle(2000ms);
    EXPECT_EQ(shown, (QStringList{"百词达人", "五百词达人"})) << "the milestone of the session left at once";
}

// The upload rule over the session's paths: a pause sends what is due, a pause after a confirmed
// completion sends nothing, a failed completion is sent again on the way back.
TEST_F(TraditionalControllerTest, PausesCompletionAndBackFollowTheUploadRule)
{
    setSwitch("wrongWordsReviewEnabled", false);
    start(3);
    answer(true);
    pause();
    EXPECT_EQ(uploads(), 1);
    EXPECT_EQ(sentIds().size(), 1);
    pause();
    EXPECT_EQ(uploads(), 1) << "nothing new";
    next();
    answer(false);
    next();
    backend.setFault(VocabularyApi::updateRecordsPath, zt::StandInFault{.status = 500, .body = R"({"code":500})"});
    answer(true);
    next();
    EXPECT_TRUE(session->showCompletionPage());
    EXPECT_FALSE(session->recordsSaved());
    const int afterFailure = uploads();
    backend.clearFaults();
    driveVoid(session->backAndSaveRecords());
    settle(400ms);
    EXPECT_EQ(uploads(), afterFailure + 1);
    EXPECT_EQ(sentIds().size(), 2) << "the two answers of the failed completion";
    EXPECT_TRUE(session->recordsSaved());
    pause();
    EXPECT_EQ(uploads(), afterFailure + 1) << "a pause after the confirmation sends nothing";
}

// From the completion page "再次学习" asks the same words again as a practice pass: no new word
// request, nothing sent on its completion, at a pause or on the way back, and the completion page
// keeps the first pass's figures.
TEST_F(TraditionalControllerTest, ARestartIsAPracticePassThatSendsNothing)
{
    setSwitch("wrongWordsReviewEnabled", false);
    start(3);
    for (bool right : {true, true, false}) {
        answer(right);
        next();
    }
    ASSERT_TRUE(session->showCompletionPage());
    ASSERT_EQ(uploads(), 1);
    const int wordRequests = backend.countFor(VocabularyApi::learningWordsPath);
    const QStringList firstIds = [&] {
        QStringList ids;
        for (const LearningQuestion &q : session->questions())
            ids.append(q.wordId);
        return ids;
    }();

    driveVoid(session->restartPractice());
    settle(200ms);
    EXPECT_FALSE(session->showCompletionPage());
    EXPECT_EQ(session->currentIndex(), 0);
    EXPECT_FALSE(session->isAnswered());
    EXPECT_EQ(session->totalQuestions(), 3);
    EXPECT_EQ(backend.countFor(VocabularyApi::learningWordsPath), wordRequests) << "the words it holds, no new request";
    QStringList againIds;
    for (const LearningQuestion &q : session->questions())
        againIds.append(q.wordId);
    EXPECT_EQ(againIds, firstIds);

    for (int i = 0; i < 3; ++i) {
        answer(true);
        pause();
        next();
    }
    EXPECT_TRUE(session->showCompletionPage());
    EXPECT_EQ(session->getLearningStatistics().value("correctCount").toInt(), 2) << "the first pass's figures";
    driveVoid(session->backAndSaveRecords());
    settle(400ms);
    EXPECT_EQ(uploads(), 1) << "a practice pass sends nothing: not at its completion, a pause or on the way back";
}

TEST_F(TraditionalControllerTest, AControllerGoneWithoutCloseLeavesItsAnswersForTheNextStart)
{
    const QString user = UserManager::_instance().getUserid();
    start(3);
    backend.setFault(VocabularyApi::updateRecordsPath, zt::StandInFault{.status = 500, .body = R"({"code":500})"});
    answer(true);
    // The process ends here: the file holds the answer.
    ASSERT_EQ(PendingLearningAnswers::read(user).size(), 1);
    zf::Container::instance().remove<TraditionalLearningController>({}, true);
    settle(400ms);
    backend.clearFaults();
    const int before = uploads();
    start(3);
    EXPECT_EQ(uploads(), before + 1) << "sent once at the next start";
    EXPECT_TRUE(PendingLearningAnswers::read(user).isEmpty());
}

TEST_F(TraditionalControllerTest, TapsOnNext250msApartGiveOnePronunciation500msAfterTheSecond)
{
    start(3);
    answer(true);
    session->nextQuestion();
    time.advance(250ms);
    speech->spoken.clear();
    speech->calls.clear();
    speech->origin = zf::Clock::instance().nowMs();
    session->nextQuestion();
    settle(450ms);
    EXPECT_TRUE(speech->spoken.isEmpty()) << "no audio during the burst";
    settle(600ms);
    EXPECT_EQ(session->currentIndex(), 2);
    ASSERT_EQ(speech->spoken.size(), 1);
    EXPECT_EQ(speech->spoken.first(), session->questions().at(2).questionText);
    const QString spoke = speech->calls.filter(QStringLiteral("speak:")).first();
    EXPECT_GE(spoke.section(u'@', 1).toInt(), 500) << spoke.toStdString();
}

TEST_F(TraditionalControllerTest, TheSentenceStepFollowsACheckOnlyWithItsSwitchAndAnExample)
{
    start(3);
    answer(true);
    EXPECT_FALSE(session->showSentenceReconstruction()) << "the switch is off by default";
    next();
    setSwitch("isSpellingStageEnabled", true);
    answer(false);
    ASSERT_TRUE(session->showSentenceReconstruction());
    const LearningWordData &word = session->learningWords().at(1);
    const QVariantMap shown = session->sentenceDataMap();
    EXPECT_EQ(shown.value("words").toStringList().join(u' '), *word.exampleSentence);
    EXPECT_EQ(shown.value("translation").toString(), word.exampleTranslation.value_or(QString()));
    EXPECT_TRUE(session->isAnswered());

    // A right sentence stays on screen for 2 s and turns no verdict.
    session->onSentenceReconstructionCompleted(SentenceReconstructionResult{true, 7});
    settle(1900ms);
    EXPECT_TRUE(session->showSentenceReconstruction());
    settle(200ms);
    EXPECT_FALSE(session->showSentenceReconstruction());
    EXPECT_TRUE(session->isAnswered());
    EXPECT_FALSE(session->resultMap().value("isCorrect").toBool()) << "the word stays wrong";
    EXPECT_EQ(session->getLearningStatistics().value("correctCount").toInt(), 1);

    // A skip closes at once.
    next();
    answer(true);
    ASSERT_TRUE(session->showSentenceReconstruction());
    session->skipSentenceReconstruction();
    EXPECT_FALSE(session->showSentenceReconstruction());
    EXPECT_EQ(session->selectedIndexValue(), optionIndex(true));
}

TEST_F(TraditionalControllerTest, TheLateSecondClearingLeavesTheNextQuestionsStep)
{
    setSwitch("isSpellingStageEnabled", true);
    start(3);
    answer(true);
    session->onSentenceReconstructionCompleted(SentenceReconstructionResult{false, 3});
    settle(2100ms);
    ASSERT_FALSE(session->showSentenceReconstruction());
    // Next at once: question 2 is answered and its step opens within the first step's 2 s.
    next();
    ASSERT_EQ(session->currentIndex(), 1);
    answer(true);
    ASSERT_TRUE(session->showSentenceReconstruction());
    const QString second = session->sentenceDataMap().value("id").toString();
    settle(1500ms);
    EXPECT_TRUE(session->showSentenceReconstruction()) << "the first step's clearing is past";
    EXPECT_EQ(session->sentenceDataMap().value("id").toString(), second);

    // Going back a question closes the step and reopens the question unanswered.
    session->skipSentenceReconstruction();
    next();
    answer(false);
    ASSERT_TRUE(session->showSentenceReconstruction());
    driveVoid(session->previousQuestion());
    settle(200ms);
    EXPECT_FALSE(session->showSentenceReconstruction());
    EXPECT_FALSE(session->isAnswered());
    EXPECT_EQ(session->currentIndex(), 1);
}

TEST_F(TraditionalControllerTest, ExercisesAreCutAtSpacesWithTheirPunctuation)
{
    const struct
    {
        QString sentence;
        QStringList words;
    } cases[] = {
        {"Я  люблю   чай.", {"Я", "люблю", "чай."}},
        {" Ты говоришь по-русски? ", {"Ты", "говоришь", "по-русски?"}},
        {"Да,\tон дома.", {"Да,\tон", "дома."}},
        {"Ёлка", {"Ёлка"}},
    };
    for (const auto &c : cases) {
        const SentenceReconstructionData data = TraditionalLearningSentenceService::buildExercise(c.sentence, "");
        QStringList texts;
        QList<int> indexes;
        for (const SentenceWord &word : data.words) {
            texts << word.text;
            indexes << word.originalIndex;
        }
        EXPECT_EQ(texts, c.words) << c.sentence.toStdString();
        for (int i = 0; i < indexes.size(); ++i)
            EXPECT_EQ(indexes.at(i), i);
        EXPECT_TRUE(data.id.startsWith("reconstruction_"));
        EXPECT_EQ(data.originalSentence, c.sentence);
    }
    TraditionalLearningSentenceService service;
    EXPECT_FALSE(service.startSentenceReconstruction(LearningWordData{.id = "w", .word = "дом"}));
    EXPECT_FALSE(service.startSentenceReconstruction(LearningWordData{.id = "w", .word = "дом", .exampleSentence = "   "}));
    EXPECT_FALSE(service.showSentenceReconstruction());
    ASSERT_TRUE(service.startSentenceReconstruction(LearningWordData{.id = "w", .word = "дом", .exampleSentence = "Мой дом."}));
    EXPECT_EQ(service.currentSentenceData()->translation, QString()) << "no translation gives an empty one";
}

// The page's refresh failing on the way: a start shows nothing, a completion closes at once, and
// every close still calls the controller back, once.
TEST_F(TraditionalControllerTest, AFailingRefreshLeavesNoStepHalfWayAndStillCallsBack)
{
    const LearningWordData word{.id = "w", .word = "дом", .exampleSentence = "Мой дом."};
    const auto failing = [] { throw std::runtime_error("refresh failed"); };
    {
        TraditionalLearningSentenceService service;
        service.onChanged = failing;
        EXPECT_FALSE(service.startSentenceReconstruction(word));
        EXPECT_FALSE(service.showSentenceReconstruction());
        EXPECT_FALSE(service.currentSentenceData().has_value());
    }
    const struct
    {
        const char *name;
        std::function<void(TraditionalLearningSentenceService &, std::function<void()>)> end;
    } cases[] = {
        {"completed", [](TraditionalLearningSentenceService &s, std::function<void()> done) {
             s.onSentenceReconstructionCompleted(SentenceReconstructionResult{true, 4}, std::move(done));
         }},
        {"skipped", [](TraditionalLearningSentenceService &s, std::function<void()> done) {
             s.skipSentenceReconstruction(std::move(done));
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TraditionalLearningSentenceService service;
        ASSERT_TRUE(service.startSentenceReconstruction(word));
        service.onChanged = failing;
        int calls = 0;
        EXPECT_NO_THROW(c.end(service, [&] { ++calls; }));
        EXPECT_EQ(calls, 1) << "called back at once";
        EXPECT_FALSE(service.showSentenceReconstruction());
        EXPECT_FALSE(service.currentSentenceData().has_value());
        EXPECT_FALSE(service.lastSentenceResult().has_value());
        time.advance(3s);
        EXPECT_EQ(calls, 1);
    }
}

// A session from 23:50 to 00:10 in the learner's zone, on the stand-in reading the day from the
// requests' zone on the same clock: the minutes reported at a pause before midnight count for that
// evening, the rest at the close for the new day, whose goal serves words again while UTC's date
// stays the same.
TEST_F(TraditionalControllerTest, TheGoalAndTheMinutesFollowTheLearnersMidnight)
{
    const QByteArray savedZone = qgetenv("TZ");
    backend.store().setClock([] { return zf::Clock::instance().nowMs(); });
    const struct
    {
        const char *zone;
        QDateTime at; // 23:50 there
    } cases[] = {
        {"Asia/Shanghai", QDateTime(QDate(2026, 3, 28), QTime(15, 50), Qt::UTC)},
        // Summer time begins at midnight there: 23:50 is followed by 01:10.
        {"America/Havana", QDateTime(QDate(2026, 3, 8), QTime(4, 50), Qt::UTC)},
    };
    setSwitch("wrongWordsReviewEnabled", false);
    zt::CheckInState &state = zt::checkInStateOf(backend);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.zone);
        qputenv("TZ", c.zone);
        ::tzset();
        time.clock.setNow(c.at);
        start(2);
        ASSERT_EQ(session->questions().size(), 2);
        answer(true);
        next();
        answer(true);
        next();
        ASSERT_TRUE(session->showCompletionPage());
        time.advance(std::chrono::minutes(5));
        pause();
        const QDate evening = zf::Clock::instance().now().toLocalTime().date();
        EXPECT_EQ(state.totalsOn(fixtureUserNumber, evening).learningMinutes, 5);
        time.advance(std::chrono::minutes(15));
        ASSERT_EQ(zf::Clock::instance().now().toUTC().date(), c.at.date()) << "UTC's day stays";
        zf::Container::instance().remove<TraditionalLearningController>({}, true);
        settle(400ms);
        const QDate morning = zf::Clock::instance().now().toLocalTime().date();
        ASSERT_EQ(morning, evening.addDays(1));
        EXPECT_EQ(state.totalsOn(fixtureUserNumber, morning).learningMinutes, 15) << "the new day's part alone";
        EXPECT_EQ(state.totalsOn(fixtureUserNumber, evening).learningMinutes, 5) << "the evening keeps its own";
        start(2);
        EXPECT_EQ(session->questions().size(), 2) << "a new day's goal";
        zf::Container::instance().remove<TraditionalLearningController>({}, true);
        settle(400ms);
    }
    if (savedZone.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", savedZone);
    ::tzset();
}

// The page left while its load or its slash runs: the answer that comes afterwards finds the
// controller gone; nothing is spoken or shown for it (under ASan a touch is a use after free).
TEST_F(TraditionalControllerTest, AnAnswerAfterThePageIsLeftShowsNothing)
{
    attachDialogHost();
    drive(zf::Container::instance().find<SpService>()->setBool(QString::fromLatin1(DialogUtils::slashWordShownKey), true));
    const struct
    {
        const char *name;
        QString path;
        bool slash;
        zt::StandInFault fault;
    } cases[] = {
        {"the words' load", VocabularyApi::learningWordsPath, false, {.hold = true}},
        {"the words' load failing", VocabularyApi::learningWordsPath, false, {.status = 500, .hold = true}},
        {"the day's words already learnt", VocabularyApi::learningWordsPath, false,
         {.body = QByteArray(R"({"code":6202,"message":"此词书今日学习已完成"})"), .hold = true}},
        {"no words to learn", VocabularyApi::learningWordsPath, false,
         {.body = QByteArray(R"({"code":2000,"data":{"words":[]}})"), .hold = true}},
        {"the slash", VocabularyApi::slashWordsPath, true, {.hold = true}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.slash)
            start(2);
        backend.setFault(c.path, c.fault);
        if (c.slash)
            session->slashCurrentWord();
        else
            start(2);
        ASSERT_TRUE(zt::runUntil([&] { return backend.heldCount() >= 1; }));
        toasts.clear();
        speech->spoken.clear();
        zf::Container::instance().remove<TraditionalLearningController>({}, true);
        session = nullptr;
        backend.releaseHeld();
        settle(1s);
        EXPECT_TRUE(speech->spoken.isEmpty()) << speech->spoken.join(u' ').toStdString();
        EXPECT_TRUE(toasts.isEmpty()) << toasts.join(u'\n').toStdString();
        backend.clearFaults();
    }
}

// Each property of the session tells its own change: a choice tells the choice and not the
// question; the check tells the answer shown, and the next question tells the move.
TEST_F(TraditionalControllerTest, AChoiceACheckAndAMoveEachTellTheirOwn)
{
    start(3);
    QSignalSpy selected(session, &TraditionalLearningController::selectedIndexChanged);
    QSignalSpy answered(session, &TraditionalLearningController::isAnsweredChanged);
    QSignalSpy index(session, &TraditionalLearningController::currentIndexChanged);
    QSignalSpy question(session, &TraditionalLearningController::questionChanged);
    QSignalSpy review(session, &TraditionalLearningController::isReviewModeChanged);
    session->selectAnswer(optionIndex(true));
    EXPECT_EQ(selected.count(), 1);
    EXPECT_EQ(answered.count(), 0);
    EXPECT_EQ(question.count(), 0) << "a choice leaves the question";
    session->checkAnswer();
    EXPECT_EQ(answered.count(), 1);
    EXPECT_EQ(index.count(), 0);
    next();
    EXPECT_EQ(session->currentIndex(), 1);
    EXPECT_GE(index.count(), 1);
    EXPECT_GE(question.count(), 1);
    EXPECT_EQ(review.count(), 0) << "the session's kind stays";
}

// The last 下一题 tapped again while its upload is on its way: still one upload and one toast,
// and the wrong words come back once, or the completion page is built once.
class TraditionalCompletionTappedTwiceTest : public TraditionalControllerTest, public testing::WithParamInterface<bool>
{
};

TEST_P(TraditionalCompletionTappedTwiceTest, CompletesOnce)
{
    const bool wrongReview = GetParam();
    start(2);
    answer(!wrongReview);
    next();
    answer(!wrongReview);
    backend.setFault(VocabularyApi::updateRecordsPath, zt::StandInFault{.hold = true});
    QSignalSpy completions(session, &TraditionalLearningController::completionChanged);
    next();
    next();
    backend.releaseHeld();
    settle(600ms);
    EXPECT_EQ(uploads(), 1);
    const auto count = [this](const char *kind) {
        return std::count_if(toasts.begin(), toasts.end(), [kind](const QString &t) { return t.startsWith(QLatin1String(kind)); });
    };
    EXPECT_EQ(count("success:"), 1) << toasts.join(" | ").toStdString();
    EXPECT_EQ(count("warning:"), 0) << toasts.join(" | ").toStdString();
    if (wrongReview) {
        EXPECT_EQ(session->questions().size(), 4) << "the two wrong words come back once";
        EXPECT_EQ(session->currentIndex(), 2);
        EXPECT_FALSE(session->showCompletionPage());
    } else {
        EXPECT_TRUE(session->showCompletionPage());
        EXPECT_EQ(completions.count(), 1) << "one completion page";
    }
}

INSTANTIATE_TEST_SUITE_P(WrongWordsOrNone, TraditionalCompletionTappedTwiceTest, testing::Bool());

// After a slash the question that followed comes up at once, open to a choice, while the answer
// of the slashed one is dropped a moment later. A pick or a check made on the new question in that
// moment is the learner's own: the drop of the old answer leaves it standing.
TEST_F(TraditionalControllerTest, APickMadeRightAfterASlashOutlastsTheDropOfTheSlashedAnswer)
{
    attachDialogHost();
    drive(zf::Container::instance().find<SpService>()->setBool(QString::fromLatin1(DialogUtils::slashWordShownKey), true));
    struct Case
    {
        const char *name;
        bool slashedWasAnswered;
        bool checks;
    };
    for (const Case c : {Case{"a pick on an open question", false, false}, Case{"a pick and its check", false, true},
                         Case{"a pick after the slashed one's result", true, false}}) {
        SCOPED_TRACE(c.name);
        start(6);
        if (c.slashedWasAnswered)
            answer(false);
        const qsizetype before = session->questions().size();
        ASSERT_GE(before, 2);
        const QString next = session->questions().at(1).wordId;
        session->slashCurrentWord();
        for (int i = 0; i < 200 && session->questions().size() == before; ++i)
            settle(5ms);
        ASSERT_EQ(session->questions().size(), before - 1);
        ASSERT_EQ(session->questions().at(session->currentIndex()).wordId, next);
        ASSERT_FALSE(session->answerShown()) << "the question moved to is open";
        const int pick = optionIndex(true);
        session->selectAnswer(pick);
        if (c.checks)
            session->checkAnswer();
        settle(800ms);
        EXPECT_EQ(session->shownSelectedIndex(), pick);
        EXPECT_EQ(session->answerShown(), c.checks);
        if (!c.checks) {
            session->checkAnswer();
            EXPECT_TRUE(session->answerShown()) << "the pick still stands to be checked";
        }
        zf::Container::instance().remove<TraditionalLearningController>({}, true);
        settle(100ms);
    }
}

// Going back, the question reached is spoken once its speech is ready; a learner who moves on
// while it gets ready hears what the move made (the next question, the question a slash brings)
// once, and nothing more when the back's wait ends.
TEST_F(TraditionalControllerTest, AQuestionLeftWhileItGetsReadyAfterABackIsNotSpokenLate)
{
    attachDialogHost();
    drive(zf::Container::instance().find<SpService>()->setBool(QString::fromLatin1(DialogUtils::slashWordShownKey), true));
    struct Case
    {
        const char *name;
        std::function<void(TraditionalLearningController *)> meanwhile;
        int spokenQuestion; // the question, as loaded, that the move meanwhile shows
    };
    const Case cases[] = {
        {"next", [this](TraditionalLearningController *s) { answer(true); s->nextQuestion(); }, 1},
        {"a slash", [](TraditionalLearningController *s) { s->slashCurrentWord(); }, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        start(3);
        const QList<LearningQuestion> loaded = session->questions();
        answer(true);
        next();
        ASSERT_EQ(session->currentIndex(), 1);
        settle(1s);
        speech->spoken.clear();
        speech->preloadDelay = 3s;
        session->previousQuestion();
        settle(400ms);
        ASSERT_EQ(session->currentIndex(), 0);
        ASSERT_TRUE(speech->spoken.isEmpty()) << "the question gone back to is still getting ready";
        speech->preloadDelay = 0ms;
        c.meanwhile(session);
        settle(1500ms);
        ASSERT_EQ(session->questions().at(session->currentIndex()).wordId, loaded.at(c.spokenQuestion).wordId);
        settle(6s);
        EXPECT_EQ(session->questions().at(session->currentIndex()).wordId, loaded.at(c.spokenQuestion).wordId);
        EXPECT_EQ(speech->spoken, QStringList{loaded.at(c.spokenQuestion).questionText}) << speech->spoken.join(u' ').toStdString();
        zf::Container::instance().remove<TraditionalLearningController>({}, true);
        settle(100ms);
    }
}

// The wrong words' review speaks its first question a moment after it opens; a learner who has
// gone back in that moment hears the question gone back to, and not the review's first one over it.
TEST_F(TraditionalControllerTest, AReviewLeftInItsFirstMomentDoesNotSpeakItsFirstQuestion)
{
    start(3);
    for (int i = 0; i < 2; ++i) {
        answer(false);
        next();
    }
    answer(false);
    speech->spoken.clear();
    session->handleNextFromResult();
    for (int i = 0; i < 200 && session->questions().size() != 6; ++i)
        settle(5ms);
    ASSERT_EQ(session->questions().size(), 6);
    ASSERT_EQ(session->currentIndex(), 3);
    ASSERT_TRUE(speech->spoken.isEmpty()) << "the review's first question is not spoken yet";
    session->previousQuestion();
    settle(1500ms);
    ASSERT_EQ(session->currentIndex(), 2);
    EXPECT_EQ(speech->spoken, QStringList{session->questions().at(2).questionText}) << speech->spoken.join(u' ').toStdString();
}
