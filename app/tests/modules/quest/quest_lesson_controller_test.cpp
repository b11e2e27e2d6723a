/*
 * Plays lessons through QuestLearningController over generated levels and checks the outcome in
 * its getters, in the maps it builds for the views and in the records of QuestProgressService. The
 * fixture's open() installs a recording speaker and hands the level over, answer() walks a started
 * test to its result, and progress() reads back what was stored. Tests that call open() never
 * reach a real speech engine; the one about leaving a lesson builds its controller by hand to run
 * the app's own speech. Clock-bound behaviour is driven by advancing the fixture's time, not by
 * waiting.
 */
#include <gtest/gtest.h>

#include "developer_log.h"
#include "feature_test.h"
#include "speech_stack.h"
#include "toast_recorder.h"

#include "modules/quest/data/quest_data_provider.h"
#include "modules/quest/quest_learning_controller.h"
#include "modules/quest/services/quest_progress_service.h"

#include <QVariantMap>

#include <memory>
#include <stdexcept>

// One lesson's controller over a small level: the knowledge and test phases, scoring and the pass
// marks, what a pass or a failure records, retry and relearn, speech, and the views' texts.
namespace {

using namespace std::chrono_literals;

// Gives a task without a result a value to return once it has ended. The task is taken by value so
// that it lives in this coroutine's frame for as long as the await lasts.
QCoro::Task<bool> finished(QCoro::Task<void> task)
{
    co_await std::move(task);
    co_return true;
}

// A level of `questions` questions ("问题 i", right answer "对 i", three wrong ones) and `points`
// knowledge points.
std::unique_ptr<QuestLevelModel> makeLevel(int questions, int points, int requiredAccuracy, const QString &id = QStringLiteral("level_5"))
{
    // Only the level id varies between calls: question and point ids keep the 5 in "q_5_1" or
    // "kp_5_1", and the order stays 5.
    QuestLevelModel::Fields fields;
    fields.levelId = id;
    fields.levelName = QStringLiteral("基础知识：发音规则");
    fields.order = 5;
    fields.requiredAccuracy = requiredAccuracy;
    for (int i = 1; i <= points; ++i)
        fields.knowledgePoints.append(KnowledgePointModel{QStringLiteral("kp_5_%1").arg(i), QStringLiteral("要点 %1").arg(i),
                                                          QStringLiteral("内容 %1").arg(i),
                                                          {ExampleModel{QStringLiteral("Привет"), QStringLiteral("你好"), {}}}});
    for (int i = 1; i <= questions; ++i) {
        // The right answer goes first in the option list. The tests lean on this: options.at(1)
        // and options.at(2) are taken as wrong answers. Question 2 gets "对 2", "错 2a", "错 2b", "错
        // 2c".
        const QString right = QStringLiteral("对 %1").arg(i);
        fields.questions.append(QuestBuild::question(
            QStringLiteral("q_5_%1").arg(i),
            {QStringLiteral("问题 %1").arg(i), {right, QStringLiteral("错 %1a").arg(i), QStringLiteral("错 %1b").arg(i), QStringLiteral("错 %1c").arg(i)}}));
    }
    return std::make_unique<QuestLevelModel>(std::move(fields));
}

class QuestLessonTest : public zt::FeatureTest
{
protected:
    // Replaces any earlier lesson, so a reference from a previous call is dead afterwards. The
    // level travels as a raw pointer inside the QVariant and stays owned by the caller.
    QuestLearningController &open(QuestLevelModel &level)
    {
        controller = std::make_unique<QuestLearningController>();
        // Set before the lesson gets its level, so no speech can go elsewhere. The lambda captures
        // the fixture, which therefore has to outlive the controller.
        controller->setSpeaker([this](QString text, QString language) -> QCoro::Task<bool> { return speak(std::move(text), std::move(language)); });
        controller->onInit();
        controller->_initData(QVariantMap{{QStringLiteral("level"), QVariant::fromValue(&level)}});
        return *controller;
    }
    QCoro::Task<bool> speak(QString text, QString language)
    {
        // Noted before the throws below, so a failed request is counted too. The entry joins
        // language and text, as in "ru:Привет".
        spoken.append(language + u':' + text);
        // Since this is a coroutine, the exception is kept in the task and surfaces where the task
        // is awaited, not at the call.
        if (speakThrows == Throws::StdException)
            throw std::runtime_error("engine down");
        if (speakThrows == Throws::Other)
            throw 42; // any failure, not only a standard exception

        co_return speakResult;
    }
    // Answers the questions in the lesson's order: the first `right` of them right, the rest wrong.
    void answer(int right)
    {
        // Needs the test phase to be open at its first question. With right = 3 and 15 questions,
        // indexes 0 to 2 are answered correctly and 3 to 14 wrongly; the last nextQuestion() leads
        // to the result phase.
        QuestLearningController &lesson = *controller;
        const int total = lesson.questionCount();
        for (int i = 0; i < total; ++i) {
            // A copy, so the options in use do not depend on the lesson's current position.
            const QuestionModel question = *lesson.currentQuestion();
            lesson.selectAnswer(i < right ? question.correctAnswer : question.options.at(1));
            lesson.nextQuestion();
        }
    }
    QuestProgressService *progress() { return QuestProgressService::ensureRegistered(); }
    void TearDown() override
    {
        // The controller goes first, before the base fixture takes down its own set-up.
        controller.reset();
        zt::FeatureTest::TearDown();
    }

    std::unique_ptr<QuestLearningController> controller;
    QStringList spoken;
    bool speakResult = true;
    enum class Throws { No, StdException, Other };
    Throws speakThrows = Throws::No;
};

TEST_F(QuestLessonTest, OpeningRecordsTheVisitAndShufflesACopy)
{
    auto level = makeLevel(15, 3, 70);
    QuestLearningController &lesson = open(*level);
    EXPECT_EQ(lesson.currentPhase(), QStringLiteral("knowledge"));
    EXPECT_EQ(lesson.questionCount(), 15);
    // One slot for each question, all empty: an empty optional means not answered, which differs
    // from an empty answer.
    EXPECT_EQ(lesson.userAnswers(), QList<std::optional<QString>>(15));
    // Comparing with the level's own list also shows that the level was not shuffled in place;
    // then both lists would be equal.
    EXPECT_NE(lesson.testQuestions(), level->questions()) << "15 questions keep their order once in 15! lessons";
    // No question may be lost or doubled by the shuffle.
    EXPECT_TRUE(std::is_permutation(lesson.testQuestions().cbegin(), lesson.testQuestions().cend(), level->questions().cbegin()));
    const std::optional<LevelProgressData> record = progress()->getLevelProgress(QStringLiteral("level_5"));
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->attempts, 0);
    // Opening alone already makes the service report the level as completed, with attempts still
    // 0. A failed test later leaves a record that is not completed, as the pass mark cases show.
    EXPECT_TRUE(progress()->isLevelCompleted(QStringLiteral("level_5")));
}

TEST_F(QuestLessonTest, WithoutALevelTheLessonStaysEmpty)
{
    controller = std::make_unique<QuestLearningController>();
    controller->onInit();
    // The argument is present but holds an id text instead of a level pointer, so no level can be
    // taken from it.
    controller->_initData(QVariantMap{{QStringLiteral("level"), QStringLiteral("level_5")}});
    EXPECT_EQ(controller->currentLevel(), nullptr);
    EXPECT_FALSE(controller->knowledgeView().value(QStringLiteral("hasPoint")).toBool());
    // With no points to step through, the first step already leads to the test phase, which then
    // has no question to show.
    controller->nextKnowledge();
    EXPECT_EQ(controller->currentPhase(), QStringLiteral("test"));
    EXPECT_FALSE(controller->questionView().value(QStringLiteral("hasQuestion")).toBool());
    // An answer without a question must be dropped, not stored in a slot that does not exist.
    controller->selectAnswer(QStringLiteral("x"));
    EXPECT_FALSE(controller->hasAnswered());
}

TEST_F(QuestLessonTest, KnowledgePhaseStepsAndLeadsOnlyBack)
{
    auto level = makeLevel(4, 3, 70);
    QuestLearningController &lesson = open(*level);
    // Progress counts the point being shown: index 0 of 3 gives (0 + 1) / 3.
    EXPECT_DOUBLE_EQ(lesson.knowledgeProgress(), 1.0 / 3);
    EXPECT_FALSE(lesson.knowledgeView().value(QStringLiteral("showPrevious")).toBool());
    // At the first point a step back does nothing; the index must not go below 0.
    lesson.previousKnowledge();
    EXPECT_EQ(lesson.currentKnowledgeIndex(), 0);

    lesson.nextKnowledge();
    lesson.nextKnowledge();
    EXPECT_EQ(lesson.currentKnowledgeIndex(), 2);
    EXPECT_EQ(lesson.knowledgeView().value(QStringLiteral("mainLabel")).toString(), QStringLiteral("开始测试"));
    EXPECT_TRUE(lesson.knowledgeView().value(QStringLiteral("showPrevious")).toBool());

    // The point list: back to the first, never forward.
    lesson.setCurrentKnowledgeIndex(0);
    EXPECT_EQ(lesson.currentKnowledgeIndex(), 0);
    // Index 2 lies ahead of the current 0, so the jump is ignored although that point was already
    // visited.
    lesson.setCurrentKnowledgeIndex(2);
    EXPECT_EQ(lesson.currentKnowledgeIndex(), 0);
    EXPECT_EQ(lesson.knowledgeView().value(QStringLiteral("mainLabel")).toString(), QStringLiteral("下一步"));
    const QVariantList list = lesson.knowledgeList();
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list.at(0).toMap().value(QStringLiteral("state")).toString(), QStringLiteral("current"));
    // The state follows from the position alone: point 1 was passed earlier, yet it counts as
    // later once the lesson is back at 0.
    EXPECT_EQ(list.at(1).toMap().value(QStringLiteral("state")).toString(), QStringLiteral("later"));

    // Two steps reach the last point, index 2, and the third one leaves the phase.
    lesson.nextKnowledge();
    lesson.nextKnowledge();
    lesson.nextKnowledge();
    EXPECT_EQ(lesson.currentPhase(), QStringLiteral("test"));
    EXPECT_EQ(lesson.currentQuestionIndex(), 0);
}

TEST_F(QuestLessonTest, OnePointLevelStartsTheTestFromIt)
{
    // The single point is first and last at once, so a step back stays on it and a step forward
    // opens the test.
    auto level = makeLevel(2, 1, 70);
    QuestLearningController &lesson = open(*level);
    lesson.previousKnowledge();
    EXPECT_EQ(lesson.currentPhase(), QStringLiteral("knowledge"));
    lesson.nextKnowledge();
    EXPECT_EQ(lesson.currentPhase(), QStringLiteral("test"));
}

TEST_F(QuestLessonTest, AnAnswerCannotBeChangedAndASkippedQuestionCountsWrong)
{
    auto level = makeLevel(3, 1, 70);
    QuestLearningController &lesson = open(*level);
    lesson.startTest();
    const QuestionModel first = *lesson.currentQuestion();
    // Option 2 is wrong, since the right answer stands first.
    lesson.selectAnswer(first.options.at(2));
    EXPECT_TRUE(lesson.hasAnswered());
    EXPECT_FALSE(lesson.isAnswerCorrect());
    // The first choice is final: the slot keeps the wrong option and the verdict does not change,
    // even for the right answer.
    lesson.selectAnswer(first.correctAnswer);
    EXPECT_EQ(lesson.userAnswers().at(0), first.options.at(2));
    EXPECT_FALSE(lesson.isAnswerCorrect());

    lesson.nextQuestion();
    EXPECT_FALSE(lesson.hasAnswered());
    lesson.nextQuestion(); // question 2 left open
    lesson.selectAnswer(lesson.currentQuestion()->correctAnswer);
    lesson.nextQuestion();
    EXPECT_EQ(lesson.currentPhase(), QStringLiteral("result"));
    // Question 1 was wrong, 2 was skipped and 3 was right. The skipped one stays in the total, so
    // the result is 1 of 3, and 33.3 rounds to 33 in both percentages.
    EXPECT_EQ(lesson.calculateStats(), (QuestTestStats{1, 3, 33, 33}));
}

TEST(QuestScoring, RoundsHalvesAwayFromZero)
{
    struct Case
    {
        int correct;
        int total;
        int accuracy;
    };
    // 5 of 8 is 62.5 and must give 63; rounding halves to the even neighbour would give 62. 7 of 8
    // is 87.5 and gives 88, 7 of 40 is 17.5 and gives 18. An empty test, 0 of 0, yields 0 instead
    // of dividing by zero.
    const Case cases[] = {{7, 8, 88}, {5, 8, 63}, {9, 15, 60}, {8, 15, 53}, {10, 15, 67}, {18, 25, 72},
                          {17, 25, 68}, {7, 40, 18}, {1, 3, 33}, {2, 3, 67}, {0, 5, 0}, {5, 5, 100}, {0, 0, 0}};
    for (const Case &c : cases)
        EXPECT_EQ(QuestLearningController::accuracyOf(c.correct, c.total), c.accuracy) << c.correct << "/" << c.total;
}

TEST_F(QuestLessonTest, PassMarksDecideWhatIsRecorded)
{
    struct Case
    {
        int total;
        int right;
        int required;
        bool passed;
        int score;
    };
    // The pairs sit on either side of a mark. Reaching it exactly is enough: 9 of 15 is 60 and
    // passes at 60 but fails at 65, and 6 of 8 is 75 and passes at 75.
    const Case cases[] = {{15, 9, 60, true, 60},  {15, 8, 60, false, 53}, {15, 10, 65, true, 67}, {15, 9, 65, false, 60},
                          {25, 18, 70, true, 72}, {25, 17, 70, false, 68}, {8, 6, 75, true, 75},  {8, 5, 75, false, 63}};
    int n = 0;
    for (const Case &c : cases) {
        // Each case gets its own level, from level_10 upwards, so a record from one case cannot
        // colour the next. The increment matters further down, where 10 + n already names the
        // following level.
        const QString id = QStringLiteral("level_%1").arg(10 + n++);
        auto level = makeLevel(c.total, 1, c.required, id);
        QuestLearningController &lesson = open(*level);
        lesson.startTest();
        answer(c.right);
        ASSERT_EQ(lesson.currentPhase(), QStringLiteral("result"));
        const QVariantMap result = lesson.resultView();
        EXPECT_EQ(result.value(QStringLiteral("passed")).toBool(), c.passed) << c.right << "/" << c.total;
        EXPECT_EQ(result.value(QStringLiteral("score")).toString(), QString::number(c.score));
        EXPECT_EQ(result.value(QStringLiteral("accuracyText")).toString(), QString::number(c.score) + u'%');
        // The record exists even after a failure, because opening the lesson created it.
        const LevelProgressData record = *progress()->getLevelProgress(id);
        EXPECT_EQ(record.isCompleted, c.passed) << id.toStdString();
        EXPECT_EQ(record.attempts, c.passed ? 1 : 0);
        // A failed score is shown in the result view but not stored: 8 of 15 displays 53 while the
        // record keeps 0 and no attempt.
        EXPECT_EQ(record.score, c.passed ? c.score : 0);
        if (c.passed) {
            EXPECT_EQ(record.correctCount, c.right);
            EXPECT_EQ(record.totalCount, c.total);
            // For the first case the lesson was level_10 and n is now 1, so this asks about
            // level_11.
            EXPECT_TRUE(progress()->isLevelUnlocked(QStringLiteral("level_%1").arg(10 + n)));
        }
    }
}

TEST_F(QuestLessonTest, RetryAfterAFailureReshufflesAndThenRecordsThePass)
{
    auto level = makeLevel(15, 2, 70);
    QuestLearningController &lesson = open(*level);
    lesson.startTest();
    // 3 of 15 is 20 percent, well below the mark of 70.
    answer(3);
    EXPECT_FALSE(lesson.isPassed());
    EXPECT_FALSE(progress()->getLevelProgress(QStringLiteral("level_5"))->isCompleted);
    // Kept by value, because the retry builds a new order. Two equal orders in a row are as
    // unlikely as in the opening test.
    const QList<QuestionModel> before = lesson.testQuestions();

    lesson.retryTest();
    EXPECT_EQ(lesson.currentPhase(), QStringLiteral("test"));
    EXPECT_EQ(lesson.currentQuestionIndex(), 0);
    EXPECT_EQ(lesson.userAnswers(), QList<std::optional<QString>>(15));
    EXPECT_FALSE(lesson.hasAnswered());
    EXPECT_NE(lesson.testQuestions(), before);
    answer(15);
    EXPECT_TRUE(lesson.isPassed());
    // Still 1 after two runs: the failed one was not counted.
    EXPECT_EQ(progress()->getLevelProgress(QStringLiteral("level_5"))->attempts, 1);

    // Relearning starts over at the first point; passing again counts a second attempt.
    lesson.restartLearning();
    EXPECT_EQ(lesson.currentPhase(), QStringLiteral("knowledge"));
    EXPECT_EQ(lesson.currentKnowledgeIndex(), 0);
    EXPECT_EQ(lesson.userAnswers(), QList<std::optional<QString>>(15));
    // The test may be started from the first point, without stepping through the second.
    lesson.startTest();
    answer(12);
    const LevelProgressData record = *progress()->getLevelProgress(QStringLiteral("level_5"));
    EXPECT_EQ(record.attempts, 2);
    // 12 of 15 is 80, and it replaces the earlier 100: the record holds the score of the latest
    // pass, not the best one.
    EXPECT_EQ(record.score, 80);
}

TEST_F(QuestLessonTest, QuestionViewShowsTheAnswerAtTheTap)
{
    auto level = makeLevel(2, 1, 70);
    QuestLearningController &lesson = open(*level);
    lesson.startTest();
    const QuestionModel question = *lesson.currentQuestion();
    QVariantMap view = lesson.questionView();
    EXPECT_EQ(view.value(QStringLiteral("badge")).toString(), QStringLiteral("第 1 题"));
    EXPECT_EQ(view.value(QStringLiteral("mainLabel")).toString(), QStringLiteral("确认"));
    // Confirming is blocked until an option is chosen.
    EXPECT_FALSE(view.value(QStringLiteral("confirmEnabled")).toBool());
    // The question being shown counts as done: (0 + 1) / 2.
    EXPECT_DOUBLE_EQ(lesson.testProgress(), 0.5);

    const QString wrong = question.options.at(1);
    lesson.selectAnswer(wrong);
    view = lesson.questionView();
    EXPECT_EQ(view.value(QStringLiteral("mainLabel")).toString(), QStringLiteral("继续"));
    const QVariantList options = view.value(QStringLiteral("options")).toList();
    ASSERT_EQ(options.size(), 4);
    QStringList states;
    for (const QVariant &option : options) {
        const QVariantMap map = option.toMap();
        // State and icon are joined so that one comparison covers both; "right/" means an option
        // with no icon.
        states << map.value(QStringLiteral("state")).toString() + u'/' + map.value(QStringLiteral("icon")).toString();
    }
    // Written order: the right answer first, the chosen wrong one second.
    EXPECT_EQ(states, (QStringList{QStringLiteral("right/"), QStringLiteral("chosenWrong/cancel"), QStringLiteral("neutral/"),
                                   QStringLiteral("neutral/")}));
    // The letter comes from the position in the list, so index 3 is D.
    EXPECT_EQ(options.at(3).toMap().value(QStringLiteral("letter")).toString(), QStringLiteral("D"));
    QVariantList list = lesson.questionList();
    // While the question is still current its marker tells right from wrong; this detail is lost
    // after the next step.
    EXPECT_EQ(list.at(0).toMap().value(QStringLiteral("marker")).toString(), QStringLiteral("wrong"));
    EXPECT_EQ(list.at(1).toMap().value(QStringLiteral("marker")).toString(), QStringLiteral("open"));

    lesson.nextQuestion();
    list = lesson.questionList();
    EXPECT_EQ(list.at(0).toMap().value(QStringLiteral("marker")).toString(), QStringLiteral("answered"))
        << "an earlier question shows a check, right or wrong";
    EXPECT_EQ(list.at(1).toMap().value(QStringLiteral("marker")).toString(), QStringLiteral("current"));
    lesson.selectAnswer(lesson.currentQuestion()->correctAnswer);
    // This is the last question, so the button announces the result instead of a further question.
    EXPECT_EQ(lesson.questionView().value(QStringLiteral("mainLabel")).toString(), QStringLiteral("查看结果"));
    EXPECT_EQ(lesson.questionList().at(1).toMap().value(QStringLiteral("marker")).toString(), QStringLiteral("right"));
}

TEST(QuestSpeechText, FindsTheRussianToSpeak)
{
    struct Case
    {
        const char *text;
        bool russian;
        const char *spoken;
    };
    // The first quoted part with Russian letters wins, so "ЖИ" is spoken and not "И". A quote
    // without them, like "ok", is passed over for the first Russian word outside. The combining
    // stress mark in приве́т stays in the word. Ё needs care because it lies outside the code
    // range А to я, while ї and є do not count as Russian. Text with no Russian comes back whole.
    const Case cases[] = {
        {"\"Москва\"的中文意思是？", true, "Москва"},
        {"字母\"Б\"在字母表中的位置是？", true, "Б"},
        {"\"ЖИ\"中的\"И\"应该读作？", true, "ЖИ"},
        {"\"ok\"和 Спасибо 的区别", true, "Спасибо"},
        {"选择正确的翻译：приве́т", true, "приве́т"},
        {"俄语有几个字母？", false, "俄语有几个字母？"},
        {"[ы]", true, "ы"},
        {"Ёлка", true, "Ёлка"},
        {"ї є", false, "ї є"},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(QuestLearningController::_containsRussian(text), c.russian) << c.text;
        EXPECT_EQ(QuestLearningController::_extractRussianText(text), QString::fromUtf8(c.spoken)) << c.text;
    }
}

TEST_F(QuestLessonTest, LeavingTheLessonSilencesItsSpeech)
{
    zt::SpeechStack speech;
    ASSERT_TRUE(speech.install(*sp));
    auto level = makeLevel(2, 1, 70);
    // Built without open(), so no speaker is set.
    auto lesson = std::make_unique<QuestLearningController>(); // the app's own speech service
    lesson->onInit();
    lesson->_initData(QVariantMap{{QStringLiteral("level"), QVariant::fromValue(level.get())}});
    lesson->speak(QStringLiteral("Привет"));
    // Playback needs both the event loop and the clock to move, so the condition itself advances
    // the time by 10 ms at each turn.
    ASSERT_TRUE(zt::runUntil([&] {
        time.advance(10ms);
        return speech.playing();
    }));
    // The controller is closed and destroyed while the word sounds; the sound must end with it.
    lesson->onClose();
    lesson.reset();
    EXPECT_TRUE(zt::runUntil([&] { return !speech.playing(); })) << "the word does not play on over the map";

    // Left while the word's audio is still on its way: it never plays, and the speech cut short
    // shows no "播放失败" over the map.
    zt::ToastRecorder toasts;
    lesson = std::make_unique<QuestLearningController>();
    lesson->onInit();
    lesson->_initData(QVariantMap{{QStringLiteral("level"), QVariant::fromValue(level.get())}});
    // The request for the audio is held back, which keeps the lesson waiting for an answer.
    speech.voice.setFault(zt::EdgeTtsV2ProxyPaths::generate, zt::holdFault());
    lesson->speak(QStringLiteral("Спасибо"));
    // Leaving before the request is under way would test nothing, so the test first waits until it
    // is held.
    ASSERT_TRUE(zt::runUntil([&] { return speech.voice.heldCount() == 1; }));
    lesson->onClose();
    // The answer is let through only now, after the close, and must find nobody who plays it.
    speech.voice.clearFaults();
    speech.voice.releaseHeld();
    // The condition is never true, so each turn runs the event loop for its full span. Together
    // the turns advance the clock by 2000 ms, giving a late sound or toast the chance to appear.
    for (int i = 0; i < 100; ++i) {
        zt::runUntil([] { return false; }, 2ms);
        time.advance(20ms);
    }
    EXPECT_FALSE(speech.playing());
    // The one entry is the first word; the second never reached the device.
    EXPECT_EQ(speech.device->played.size(), 1);
    EXPECT_TRUE(toasts.messages().isEmpty()) << toasts.messages().join(u' ').toStdString();
}

TEST_F(QuestLessonTest, SpeechHoldsThePlayingFlagForItsTail)
{
    auto level = makeLevel(2, 1, 70);
    QuestLearningController &lesson = open(*level);

    // An empty text ends at once: no flag, no tail and no call to the speaker.
    auto empty = zt::start(finished(lesson.playAudio(QString())));
    EXPECT_TRUE(empty->done);
    EXPECT_FALSE(lesson.isPlayingAudio());
    EXPECT_TRUE(spoken.isEmpty());

    zt::DeveloperLog log;
    struct Case
    {
        bool result;
        Throws throws;
    };
    // Success, a refusal, a standard exception and a thrown int must all end alike: the flag stays
    // up for the tail and then drops.
    for (const Case c : {Case{true, Throws::No}, Case{false, Throws::No}, Case{true, Throws::StdException},
                         Case{true, Throws::Other}}) {
        speakResult = c.result;
        speakThrows = c.throws;
        auto playing = zt::start(finished(lesson.playAudio(QStringLiteral("Привет"))));
        zt::processEvents();
        EXPECT_TRUE(lesson.isPlayingAudio());
        // 499 ms keeps the flag and one more drops it, which pins the tail at exactly 500 ms.
        time.advance(499ms);
        EXPECT_TRUE(lesson.isPlayingAudio()) << "the 500 ms tail";
        time.advance(1ms);
        EXPECT_FALSE(lesson.isPlayingAudio()) << "result " << c.result << " throws " << int(c.throws);
        EXPECT_TRUE(playing->done);
    }
    // One request for each of the four cases, the failing ones included, all marked as Russian.
    EXPECT_EQ(spoken, QStringList(4, QStringLiteral("ru:Привет")));
    // A failed request is a caught failure, logged as an error of the operation; a "no" from the
    // speech service is not.
    const QStringList failures = log.lines().filter(QStringLiteral("QuestLearningController.playAudio"));
    ASSERT_EQ(failures.size(), 2) << log.lines().join(u'\n').toStdString();
    EXPECT_TRUE(failures.at(0).contains(QStringLiteral("播放音频失败: engine down")));
    // The thrown 42 carries no message, so a fixed text takes its place.
    EXPECT_TRUE(failures.at(1).contains(QStringLiteral("播放音频失败: unknown error")));
}

} // namespace
