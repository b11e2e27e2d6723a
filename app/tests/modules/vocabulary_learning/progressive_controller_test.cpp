#include <gtest/gtest.h>

#include "progressive_session_driver.h"
#include "learning_session_test.h"

#include "base/api/vocabulary_api.h"
#include "global/services/app_lifecycle_service.h"
#include "base/sp_service.h"
#include "modules/vocabulary/services/learning_progress_tracker.h"
#include "modules/vocabulary_learning/progressive_learning/progressive_learning_controller.h"
#include "modules/vocabulary_learning/progressive_learning/services/progressive_learning_question_service.h"
#include "modules/vocabulary_learning/session/learning_answer_ledger.h"
#include "widgets/dialog_utils.h"
#include "utils/toast_utils.h"

#include "stand_in_store.h"

#include "container.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

#include <time.h>

namespace {

using namespace std::chrono_literals;

const QString kProgressiveControllerBook = QStringLiteral("66f1a3c0b2d4e6f8a0c2e401");

// Fields not named here keep their defaults, so these words carry no example sentence. The
// sentence stage therefore passes over them unless a test fills in exampleSentence itself.
LearningWordData wordData(const QString &id, const QString &text, const QString &translation)
{
    return LearningWordData{.id = id, .word = text, .translation = translation};
}

// Five everyday words, each with its own meaning, and more when asked.
QList<LearningWordData> words(int count = 5)
{
    static const QList<LearningWordData> all{
        wordData("w1", QStringLiteral("дом"), QStringLiteral("房子")),   wordData("w2", QStringLiteral("кот"), QStringLiteral("猫")),
        wordData("w3", QStringLiteral("вода"), QStringLiteral("水")),    wordData("w4", QStringLiteral("окно"), QStringLiteral("窗户")),
        wordData("w5", QStringLiteral("книга"), QStringLiteral("书")),   wordData("w6", QStringLiteral("стол"), QStringLiteral("桌子")),
        wordData("w7", QStringLiteral("дверь"), QStringLiteral("门")),   wordData("w8", QStringLiteral("мама"), QStringLiteral("妈妈")),
        wordData("w9", QStringLiteral("река"), QStringLiteral("河")),    wordData("w10", QStringLiteral("город"), QStringLiteral("城市")),
    };
    // mid() gives a new list, which a test may edit without touching the shared one. A count above
    // ten simply yields all ten.
    return all.mid(0, count);
}

// A progressive session's controller on words handed over (as the daily preview does), uploading
// to the stand-in, with a recording speech.
class ProgressiveControllerTest : public LearningSessionTest
{
protected:
    // The session is closed before the base teardown so that its closing upload and delayed steps
    // still run against a live backend and clock. Tests that have already closed come through here
    // a second time, so close() has to work with no session open.
    void TearDown() override
    {
        close();
        LearningSessionTest::TearDown();
    }
    // The default hands over five words. Passing std::nullopt, or an empty list, makes the
    // controller load its words from the backend instead. The container owns the controller; the
    // returned pointer is valid until close().
    ProgressiveLearningController *start(std::optional<QList<LearningWordData>> prefetched = words(), bool review = false)
    {
        session = zf::Container::instance().put(
            std::make_unique<ProgressiveLearningController>(review, std::move(prefetched), kProgressiveControllerBook));
        settle(400ms);
        return session;
    }
    void close()
    {
        // Removing the controller ends the session, and whatever is still due is uploaded
        // asynchronously. The settle after it gives that request time to reach the backend before
        // a test counts uploads.
        zf::Container::instance().remove<ProgressiveLearningController>({}, true);
        session = nullptr;
        settle(400ms);
    }
    // A rating, then past the tail in which a second one is ignored.
    void rate(UserChoice choice)
    {
        session->handleWordDetailChoice(choice);
        settle(350ms);
    }
    // Listening and choice stages are shuffled, so a test has to ask which word is up. With
    // neither question open the result is an empty string.
    QString askedWord() const
    {
        if (session->listeningQuestion())
            return session->listeningQuestion()->word->wordData.word;
        return session->multipleChoiceQuestion() ? session->multipleChoiceQuestion()->word->wordData.word : QString();
    }
    void answerChoice(bool right)
    {
        const auto &question = *session->multipleChoiceQuestion();
        // The wrong answer is the option after the right one, wrapping at the end: with four
        // options and correctIndex 3, (3 + 1) % 4 picks 0. It needs at least two options, since
        // with one the wrap lands on the right answer again.
        session->handleMultipleChoiceAnswer(right ? question.correctIndex : (question.correctIndex + 1) % question.options.size());
        // Outlasts the 1500 ms during which the verdict stays on show, so the next question or
        // stage is in place on return.
        settle(1600ms);
    }
    void answerListening(bool right)
    {
        const auto &question = *session->listeningQuestion();
        session->handleListeningAnswer(right ? question.correctIndex : (question.correctIndex + 1) % question.options.size());
        settle(1600ms);
    }
    // Counts requests sent, including those the backend answered with an error.
    int uploads() const { return backend.countFor(VocabularyApi::updateRecordsPath); }
    // The last upload as "id:verdict" entries.
    QStringList lastUpload() const
    {
        // Pairs the two arrays of the request body by position: wordIds ["w1","w2"] with
        // correctList [false,true] gives "w1:0" and "w2:1". The order sent is kept, so tests may
        // compare it directly. Without an upload so far the list is empty, and a verdict missing
        // from the body reads as ":0".
        QStringList sent;
        const auto request = backend.lastFor(VocabularyApi::updateRecordsPath);
        if (!request)
            return sent;
        const QJsonObject body = QJsonDocument::fromJson(request->body).object();
        const QJsonArray ids = body.value("wordIds").toArray();
        const QJsonArray verdicts = body.value("correctList").toArray();
        for (int i = 0; i < ids.size(); ++i)
            sent << ids.at(i).toString() + (verdicts.at(i).toBool() ? ":1" : ":0");
        return sent;
    }
    // The rest of the current group: its spellings right, its sentences in order, its board paired.
    void finishGroup()
    {
        // The driver is a temporary that borrows the session and this fixture's settle, so a
        // session must be open and time passes while the group is played out.
        ProgressiveSessionDriver{session, [this](std::chrono::milliseconds span) { settle(span); }}.finishGroup();
    }
    const ProgressiveLearningWord &inGroup(int group, const QString &id) const
    {
        // Searches by id because a word's position can change when another one is slashed. An id
        // not in the group gives a shared blank word with no results set, not a failure.
        for (const auto &w : *session->groups().at(group).words)
            if (w->wordData.id == id)
                return *w;
        static const ProgressiveLearningWord none{};
        return none;
    }

    // Borrowed from the container, and null whenever no session is open.
    ProgressiveLearningController *session = nullptr;
};

} // namespace

TEST_F(ProgressiveControllerTest, PrefetchedWordsStartTheFirstGroupWithoutARequest)
{
    // Groups hold up to five words, so seven make one of five and one of two.
    start(words(7));
    EXPECT_EQ(backend.countFor(VocabularyApi::learningWordsPath), 0);
    ASSERT_EQ(session->groups().size(), 2u);
    EXPECT_EQ(session->currentStage(), LearningStage::wordDetail);
    EXPECT_EQ(session->groupProgressText(), QStringLiteral("第1/2组"));
    EXPECT_EQ(session->currentWord()->wordData.word, QStringLiteral("дом"));
    EXPECT_TRUE(speech->spoken.contains(QStringLiteral("дом"))) << "the word detail plays its word";
    close();
    // An empty list is not the same as std::nullopt in the signature, but it must lead to the same
    // load rather than to a session without words.
    start(QList<LearningWordData>{});
    EXPECT_EQ(backend.countFor(VocabularyApi::learningWordsPath), 1) << "an empty hand-over loads";
}

TEST_F(ProgressiveControllerTest, EmptyLoadsTellTheirReason)
{
    // All replies arrive with HTTP status 200, so the reason is read from the code in the body.
    // 6202 and 400 both end as the daily goal being completed, while 2000 with an empty list and
    // 2000 with no list at all both end as no new content. A code with no reason of its own falls
    // to unknown and is the one that warns instead of informing. The toast column is the level, a
    // colon, then the text.
    const struct
    {
        const char *name;
        QByteArray body;
        LearningEmptyReason reason;
        const char *toast;
    } cases[] = {
        {"goal", R"({"code":6202,"message":"done"})", LearningEmptyReason::dailyGoalCompleted, "info:今日学习目标已完成"},
        {"400", R"({"code":400})", LearningEmptyReason::dailyGoalCompleted, "info:今日学习目标已完成"},
        {"no review", R"({"code":2302})", LearningEmptyReason::noReviewContent, "info:当前没有需要复习的内容"},
        {"no words", R"({"code":2000,"data":{"words":[]}})", LearningEmptyReason::noLearningContent, "info:暂无新的学习内容"},
        {"no list", R"({"code":2000})", LearningEmptyReason::noLearningContent, "info:暂无新的学习内容"},
        {"server", R"({"code":500})", LearningEmptyReason::unknown, "warning:加载学习内容失败，请稍后重试"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        toasts.clear();
        ToastUtils::resetForTest(); // the same toast twice in a row is shown once
        backend.setFault(VocabularyApi::learningWordsPath, zt::StandInFault{.status = 200, .body = c.body});
        // std::nullopt means nothing was handed over, which forces the request that the fault
        // above answers.
        start(std::nullopt);
        EXPECT_FALSE(session->isLoading());
        EXPECT_EQ(session->emptyReason(), c.reason);
        EXPECT_TRUE(toasts.contains(QString::fromUtf8(c.toast))) << toasts.join(u' ').toStdString();
        close();
    }
    // Looks at the request of the last case; the loop has made at least one, so the lookup can be
    // dereferenced.
    const QJsonObject body = QJsonDocument::fromJson(backend.lastFor(VocabularyApi::learningWordsPath)->body).object();
    EXPECT_EQ(body.value("learningMode").toString(), "progressive");
    EXPECT_FALSE(body.contains("reviewByToday")) << "a learning session";
}

TEST_F(ProgressiveControllerTest, AllKnownGroupsGoToMatchingAndTheSessionUploadsOnce)
{
    start(words(7));
    // Five known words skip listening, choice and spelling. With no examples to rebuild, the
    // sentence stage has nothing to ask either, and the board comes up directly.
    for (int i = 0; i < 5; ++i)
        rate(UserChoice::know);
    EXPECT_EQ(session->currentStage(), LearningStage::matching)
        << "a known group goes on to the sentences, which pass over words without an example";
    finishGroup();
    EXPECT_EQ(session->currentGroupIndex(), 1);
    EXPECT_EQ(session->currentStage(), LearningStage::wordDetail);
    EXPECT_EQ(uploads(), 0) << "nothing goes before the end";
    rate(UserChoice::know);
    rate(UserChoice::vague);
    ASSERT_EQ(session->currentStage(), LearningStage::listening) << "the vague word listens";
    // Answered wrongly on purpose: the upload below still has to report w7 as right, because a
    // listening mistake does not count against a vague word.
    answerListening(false);
    ASSERT_EQ(session->currentStage(), LearningStage::spelling) << "and spells, without the choice";
    finishGroup();
    ASSERT_TRUE(session->isCompleted());
    // At the end the group index has moved one past the last group, so text built from index + 1
    // without a cap would read 3/2.
    EXPECT_EQ(session->groupProgressText(), QStringLiteral("第2/2组")) << "never past n/n";
    // The finishing upload is asynchronous; without this wait the count could be taken before the
    // request arrives.
    settle(400ms);
    EXPECT_EQ(uploads(), 1);
    EXPECT_EQ(lastUpload().size(), 7);
    EXPECT_TRUE(lastUpload().contains("w7:1")) << "a vague word is right whatever it heard";
    ASSERT_NE(session->completion(), nullptr);
    EXPECT_EQ(session->completionStatistics().value("correct").toInt(), 7)
        << "the vague word that spelt and matched right counts right on the page too";
    close();
    EXPECT_EQ(uploads(), 1) << "closing a finished session sends nothing more";
}

TEST_F(ProgressiveControllerTest, ASecondTapInsideTheMoveTailRatesNothing)
{
    start();
    // Timeline: the tap at 0 ms rates w1, the one in the same turn is dropped, and so is the one
    // at 100 ms. The tap at 400 ms is past the tail and rates w2. Without the guard a double tap
    // would rate a word the learner has not yet seen.
    session->handleWordDetailChoice(UserChoice::unknown);
    session->handleWordDetailChoice(UserChoice::know);
    settle(100ms);
    session->handleWordDetailChoice(UserChoice::know);
    EXPECT_EQ(inGroup(0, "w1").userChoice, UserChoice::unknown);
    EXPECT_FALSE(inGroup(0, "w2").userChoice.has_value()) << "the next, unseen word stays unrated";
    EXPECT_EQ(session->currentWordIndex(), 1);
    settle(300ms);
    session->handleWordDetailChoice(UserChoice::know);
    EXPECT_EQ(inGroup(0, "w2").userChoice, UserChoice::know);
}

// The answer stages: a second tap during the pause changes nothing, each result lands on the word
// that was asked in the shuffled stage, the next question comes 1500 ms later.
TEST_F(ProgressiveControllerTest, ChoiceAnswersLandOnTheAskedWordAndArePaced)
{
    start();
    for (int i = 0; i < 5; ++i)
        rate(UserChoice::unknown);
    ASSERT_EQ(session->currentStage(), LearningStage::listening);
    QStringList asked;
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(session->listeningQuestion());
        const QString word = askedWord();
        asked << word;
        // The question is read before answering, since the right index decides both the tap and
        // the expected selection.
        const auto &q = *session->listeningQuestion();
        const bool right = i % 2 == 0;
        // Even rounds answer right and odd ones wrong, giving three right and two wrong, so a
        // result stored on the wrong word would show up.
        session->handleListeningAnswer(right ? q.correctIndex : (q.correctIndex + 1) % 4);
        // This tap picks the right option, so in a wrong round it would turn the verdict around if
        // it were accepted.
        session->handleListeningAnswer(q.correctIndex);
        EXPECT_EQ(session->selectedListeningIndex(), right ? q.correctIndex : (q.correctIndex + 1) % 4) << "the second tap is ignored";
        // 1400 ms is still inside the 1500 ms pause, and the 200 ms that follow bring it to 1600
        // ms, just past it. Together they pin the pause from both sides.
        settle(1400ms);
        EXPECT_EQ(askedWord(), word) << "the verdict stays for the pause";
        settle(200ms);
        for (const auto &w : *session->groups().at(0).words)
            if (w->wordData.word == word)
                EXPECT_EQ(w->listeningCorrect, right) << word.toStdString();
    }
    // The stage order is random, so the words are sorted before comparing. Equality then shows
    // that each of the five was asked exactly once.
    asked.sort();
    EXPECT_EQ(asked, (QStringList{QStringLiteral("вода"), QStringLiteral("дом"), QStringLiteral("книга"), QStringLiteral("кот"),
                                  QStringLiteral("окно")}));
    ASSERT_EQ(session->currentStage(), LearningStage::multipleChoice);
    // One wrong choice is enough for the review stage to appear, holding that word. Skipping it
    // empties the review and spelling follows.
    answerChoice(false);
    for (int i = 0; i < 4; ++i)
        answerChoice(true);
    EXPECT_EQ(session->currentStage(), LearningStage::reviewWrong);
    EXPECT_EQ(session->currentWord()->multipleChoiceCorrect, false);
    session->skipCurrentWord();
    settle(400ms);
    EXPECT_EQ(session->currentStage(), LearningStage::spelling);
}

TEST_F(ProgressiveControllerTest, AutoPlayOnTheChoiceStageAndSilenceOnListeningWhenSwitchedOff)
{
    speech->autoPlaySwitch = false;
    start(words(1));
    // Drops what the start recorded, so the check below sees the listening question's own
    // playback.
    speech->calls.clear();
    speech->spoken.clear();
    rate(UserChoice::unknown);
    EXPECT_TRUE(speech->spoken.contains(QStringLiteral("дом"))) << "the listening question speaks whatever the switch";
    speech->spoken.clear();
    answerListening(true);
    ASSERT_EQ(session->currentStage(), LearningStage::multipleChoice);
    // Long enough for a delayed playback to have happened, which makes the empty list mean silence
    // rather than not yet.
    settle(1000ms);
    EXPECT_TRUE(speech->spoken.isEmpty()) << "the choice stage follows the switch";
}

// The upload rule: only interacted words, each once; a verdict sent early and corrected later
// goes again; a failed upload stays due for the next save.
TEST_F(ProgressiveControllerTest, UploadsSendWhatIsNewOrChanged)
{
    start(words(2));
    pause();
    EXPECT_EQ(uploads(), 0) << "a pause before the first rating sends nothing";
    rate(UserChoice::unknown);
    // w1 is the one rated word, so it goes alone although w2 is already on screen.
    pause();
    EXPECT_EQ(lastUpload(), QStringList{"w1:1"}) << "unknown without a wrong result counts right so far";
    rate(UserChoice::unknown);
    answerListening(true);
    answerListening(true);
    ASSERT_EQ(session->currentStage(), LearningStage::multipleChoice);
    // The choice stage is shuffled, so the wrong answer is aimed at w1 wherever it comes. If w1 is
    // first the calls are wrong then right; if w2 is first they are right then wrong.
    const bool firstIsW1 = session->multipleChoiceQuestion()->word->wordData.id == "w1";
    answerChoice(!firstIsW1); // w1 wrong, w2 right
    answerChoice(firstIsW1);
    ASSERT_EQ(session->currentStage(), LearningStage::reviewWrong);
    pause();
    // Listed in word order whichever question came first. w1 goes a second time because its
    // confirmed verdict, right, no longer matches the current one.
    EXPECT_EQ(lastUpload(), (QStringList{"w1:0", "w2:1"})) << "w1 corrected, w2 new";
    // The count is kept because a further pause and the close must both find every verdict equal
    // to the one already confirmed.
    const int before = uploads();
    pause();
    EXPECT_EQ(uploads(), before) << "nothing changed, nothing sent";
    close();
    EXPECT_EQ(uploads(), before) << "closing mid-session sends nothing already confirmed";
}

TEST_F(ProgressiveControllerTest, ClosingMidSessionSendsTheRatedWordsAndRaisesTheEvent)
{
    start();
    rate(UserChoice::know);
    rate(UserChoice::vague);
    close();
    EXPECT_EQ(lastUpload(), (QStringList{"w1:1", "w2:1"}));
    // The event is an observable in the container, so it outlives the session that raised it. It
    // is set back to false below so that the second close has to raise it anew.
    auto *completed = zf::Container::instance().tryFind<zf::Observable<bool>>(QStringLiteral("learning_completed"));
    ASSERT_NE(completed, nullptr);
    EXPECT_TRUE(completed->value());
    completed->setValue(false);
    start();
    close();
    EXPECT_EQ(uploads(), 1) << "no request when nothing was rated";
    EXPECT_TRUE(completed->value()) << "the event is raised all the same";
}

TEST_F(ProgressiveControllerTest, AFailedFinishStaysDueForTheNextSaveAlsoAfterARestart)
{
    start(words(2));
    // HTTP succeeds but the body carries an error code, which must count as a failed upload: the
    // words stay due and the learner gets a warning toast, not an interruption.
    backend.setFault(VocabularyApi::updateRecordsPath,
                     zt::StandInFault{.status = 200, .body = R"({"code":5001,"message":"busy","data":false})"});
    rate(UserChoice::know);
    rate(UserChoice::know);
    finishGroup();
    ASSERT_TRUE(session->isCompleted());
    settle(400ms);
    EXPECT_EQ(uploads(), 1);
    EXPECT_TRUE(toasts.contains(QStringLiteral("warning:学习进度保存失败，但不影响学习")));
    // From here uploads succeed again, so the one further request expected below is the retry of
    // the first pass.
    backend.clearFaults();
    driveVoid(session->restartLearningPractice());
    settle(400ms);
    EXPECT_TRUE(session->isPracticeMode());
    EXPECT_EQ(session->currentStage(), LearningStage::wordDetail);
    EXPECT_FALSE(inGroup(0, "w1").userChoice.has_value()) << "the restart clears the choices";
    // The practice rates w1 alone. Finding w2 in the last upload therefore shows that it carries
    // the first pass's answers.
    rate(UserChoice::unknown);
    close();
    EXPECT_EQ(uploads(), 2);
    EXPECT_EQ(lastUpload(), (QStringList{"w1:1", "w2:1"})) << "the first pass's answers, not the practice's";
    // A fresh session on the same words that is closed unrated would send a request if the earlier
    // answers were still due.
    start(words(2));
    close();
    EXPECT_EQ(uploads(), 2) << "confirmed at the close, nothing is left";
}

TEST_F(ProgressiveControllerTest, APracticePassAloneSendsNothing)
{
    start(words(1));
    rate(UserChoice::know);
    finishGroup();
    ASSERT_TRUE(session->isCompleted());
    settle(400ms);
    ASSERT_EQ(uploads(), 1);
    driveVoid(session->restartLearningPractice());
    rate(UserChoice::know);
    finishGroup();
    ASSERT_TRUE(session->isCompleted());
    // The finish, a pause and the close are the three occasions for a save seen in these tests,
    // and none may send practice answers once the first pass is confirmed.
    pause();
    close();
    EXPECT_EQ(uploads(), 1);
}

// A pause just before midnight and the finish just after it: the words rated before midnight go
// with the pause, the rest with the finish, so each day counts its own.
TEST_F(ProgressiveControllerTest, APauseBeforeMidnightAndAFinishAfterItSendEachWordOnce)
{
    // A variable that is not set comes back as a null array, which differs from one set to empty
    // text. The end of the test uses that to choose between removing TZ and putting its value
    // back.
    const QByteArray savedZone = qgetenv("TZ");
    qputenv("TZ", "Asia/Shanghai");
    ::tzset();
    // The backend's store reads the same clock as the application, so both cross midnight
    // together.
    backend.store().setClock([] { return zf::Clock::instance().nowMs(); });
    // 15:59 UTC plus eight hours is 23:59 on the 16th in the zone set above. The two minutes added
    // later make it 00:01 on the 17th, so the finish falls on the next local day.
    time.clock.setNow(QDateTime(QDate(2026, 12, 16), QTime(15, 59), Qt::UTC)); // 23:59 there
    start(words(3));
    rate(UserChoice::know);
    rate(UserChoice::know);
    pause();
    EXPECT_EQ(lastUpload(), (QStringList{"w1:1", "w2:1"}));
    time.advance(2min);
    rate(UserChoice::know);
    finishGroup();
    ASSERT_TRUE(session->isCompleted());
    settle(400ms);
    EXPECT_EQ(lastUpload(), QStringList{"w3:1"}) << "the finish after midnight sends only its own word";
    EXPECT_EQ(uploads(), 2);
    // The zone belongs to the whole process, so it is restored for later tests, and tzset() makes
    // the C library take it up again.
    if (savedZone.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", savedZone);
    ::tzset();
}

TEST_F(ProgressiveControllerTest, WordMovesWaitForTheirTailAndStopAtTheEnds)
{
    start(words(2));
    rate(UserChoice::unknown);
    rate(UserChoice::unknown);
    ASSERT_EQ(session->currentStage(), LearningStage::listening);
    // Moving back from index 0 must not wrap round or leave the stage.
    driveVoid(session->goToPreviousWord());
    EXPECT_EQ(session->currentWordIndex(), 0) << "the first word keeps its place";
    settle(400ms);
    // Both moves are made in the same turn. If the second were accepted the index would pass the
    // last word and the stage would end.
    session->goToNextWord();
    session->goToNextWord();
    settle(600ms);
    EXPECT_EQ(session->currentWordIndex(), 1) << "the second swipe inside the first one's handling is ignored";
    // Moving on needs no answer: with two words, a move from index 1 ends listening and opens the
    // choice stage.
    session->goToNextWord();
    settle(600ms);
    EXPECT_EQ(session->currentStage(), LearningStage::multipleChoice) << "past the last word the stage ends";
}

// A speech whose stop fails with something other than a standard exception costs one move or one
// slash its step, never the session: the next move goes, and the slash ends in its toast.
TEST_F(ProgressiveControllerTest, AFailingStopLeavesMovesAndSlashesWorking)
{
    attachDialogHost();
    drive(zf::Container::instance().find<SpService>()->setBool(QString::fromLatin1(DialogUtils::slashWordShownKey), true));
    start(words(3));
    rate(UserChoice::unknown);
    rate(UserChoice::unknown);
    rate(UserChoice::unknown);
    ASSERT_EQ(session->currentStage(), LearningStage::listening);
    const int before = session->currentWordIndex();
    // The move stops the running speech first, so a failure there has to abandon the move before
    // the index changes and still release the guard against overlapping moves. The second call
    // below would be ignored if that guard stayed set.
    speech->stopFails = true;
    session->goToNextWord();
    settle(600ms);
    EXPECT_EQ(session->currentWordIndex(), before) << "the failed move stays";
    speech->stopFails = false;
    session->goToNextWord();
    settle(600ms);
    EXPECT_EQ(session->currentWordIndex(), before + 1) << "a failed move leaves no move blocked";

    toasts.clear();
    speech->stopFails = true;
    session->slashCurrentWord();
    settle(600ms);
    EXPECT_TRUE(toasts.contains(QStringLiteral("error:斩词失败，请稍后重试"))) << toasts.join(u' ').toStdString();
    // Reset so that the close in TearDown runs with a speech that stops normally.
    speech->stopFails = false;
}

TEST_F(ProgressiveControllerTest, SlashRemovesTheWordAndTheLastOneFinishes)
{
    // Confirmed once before: the dialog answers yes at once.
    attachDialogHost();
    drive(zf::Container::instance().find<SpService>()->setBool(QString::fromLatin1(DialogUtils::slashWordShownKey), true));
    // Six words make groups of five and one, which gives a slash inside a group and one that
    // empties the last group.
    start(words(6));
    // Driving the task waits for the slash to finish. The index stays at 0 while w1 leaves the
    // list, so w2 becomes the current word and four remain to rate.
    driveVoid(session->slashCurrentWord());
    EXPECT_EQ(backend.countFor(VocabularyApi::slashWordsPath), 1);
    EXPECT_EQ(session->groups().at(0).words->size(), 4);
    EXPECT_EQ(session->currentWord()->wordData.id, "w2");
    for (int i = 0; i < 4; ++i)
        rate(UserChoice::know);
    finishGroup();
    ASSERT_EQ(session->currentGroupIndex(), 1);
    // w6 is alone in its group, so no word is left to show. The session must complete, and its
    // upload then holds the four words rated in the first group.
    driveVoid(session->slashCurrentWord());
    settle(400ms);
    EXPECT_TRUE(session->isCompleted()) << "slashing the last word of the last group finishes";
    EXPECT_EQ(lastUpload().size(), 4) << "the slashed words are not uploaded";
}

// A second tap on 斩 while the first slash is on its way (the confirmation remembered, so no dialog
// holds it back) slashes nothing more; once it is done, the next tap slashes again.
TEST_F(ProgressiveControllerTest, ASlashTappedAgainWhileItRunsSlashesOnce)
{
    attachDialogHost();
    drive(zf::Container::instance().find<SpService>()->setBool(QString::fromLatin1(DialogUtils::slashWordShownKey), true));
    start(words(6));
    toasts.clear();
    // Neither call is driven to its end, so the second comes while the first is still running. If
    // it were accepted it would slash w2, the word that moves into the same place.
    session->slashCurrentWord();
    session->slashCurrentWord();
    settle(600ms);
    EXPECT_EQ(backend.countFor(VocabularyApi::slashWordsPath), 1);
    EXPECT_EQ(session->groups().at(0).words->size(), 4);
    EXPECT_EQ(toasts.count(QStringLiteral("success:斩词成功")), 1) << toasts.join(u' ').toStdString();

    // The guard has to be released once the first slash is done, so this call makes the second
    // request and takes the group from four words to three.
    driveVoid(session->slashCurrentWord());
    EXPECT_EQ(backend.countFor(VocabularyApi::slashWordsPath), 2);
    EXPECT_EQ(session->groups().at(0).words->size(), 3);
}

TEST_F(ProgressiveControllerTest, AWordSlashedAfterItsRatingIsNotUploaded)
{
    attachDialogHost();
    drive(zf::Container::instance().find<SpService>()->setBool(QString::fromLatin1(DialogUtils::slashWordShownKey), true));
    start(words(3));
    for (int i = 0; i < 3; ++i)
        rate(UserChoice::unknown);
    ASSERT_EQ(session->currentStage(), LearningStage::listening);
    // The listening order is shuffled, so the slashed id is read from the session rather than
    // assumed.
    const QString slashed = session->currentWord()->wordData.id;
    driveVoid(session->slashCurrentWord());
    settle(400ms);
    ASSERT_EQ(session->groups().at(0).words->size(), 2);
    close();
    const QStringList sent = lastUpload();
    EXPECT_EQ(sent.size(), 2) << sent.join(u' ').toStdString();
    // The colon ends the id in the pattern, so "^w1:" would not match an entry such as "w10:1".
    EXPECT_TRUE(sent.filter(QRegularExpression(u'^' + slashed + u':')).isEmpty()) << "its rating went with the word";
}

TEST_F(ProgressiveControllerTest, AnEarlierSessionsTrackerIsReplaced)
{
    auto &container = zf::Container::instance();
    container.put<LearningProgressTracker>(std::make_unique<LearningProgressTracker>());
    LearningProgressTracker *stale = container.find<LearningProgressTracker>();
    // The old tracker is left running in the container to imitate a session that never cleaned up.
    // After start() the pointer is compared as an address and not dereferenced, since its object
    // may be gone.
    stale->startTracking();
    start();
    EXPECT_NE(container.tryFind<LearningProgressTracker>(), stale);
    EXPECT_NE(container.tryFind<LearningProgressTracker>(), nullptr);
    close();
    EXPECT_EQ(container.tryFind<LearningProgressTracker>(), nullptr);
}

TEST_F(ProgressiveControllerTest, DelayedStepsAfterTheCloseDoNothing)
{
    start(words(1));
    rate(UserChoice::unknown);
    ASSERT_TRUE(session->listeningQuestion());
    // Answering schedules the next step 1500 ms ahead, and the close happens before it is due. The
    // 400 ms in close() and the 2000 ms after it carry the clock past that moment, when the step
    // must not touch the destroyed controller.
    session->handleListeningAnswer(session->listeningQuestion()->correctIndex);
    close();
    settle(2000ms);
    SUCCEED() << "the 1500 ms step found no session and ended";
}

TEST_F(ProgressiveControllerTest, SentenceAnswersLandOnTheAskedWord)
{
    QList<LearningWordData> list = words(3);
    list[0].exampleSentence = QStringLiteral("Это мой дом.");
    list[1].exampleSentence = QStringLiteral("Кот спит.");
    // A single word cannot be put in a different order, so this example gives no question and w3
    // keeps no sentence result.
    list[2].exampleSentence = QStringLiteral("Вода.");
    start(list);
    for (int i = 0; i < 3; ++i)
        rate(UserChoice::know);
    ASSERT_EQ(session->currentStage(), LearningStage::sentenceFill);
    QStringList asked;
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(session->sentenceReconstructionQuestion()) << "the one-word example is passed over";
        // Copied, because answering moves the session to another question while this one's word
        // and lists are still needed.
        const auto question = *session->sentenceReconstructionQuestion();
        asked << question.word->wordData.id;
        // The first answer is in order and the second is left as shuffled. The second counts as
        // wrong because the shuffled order differs from the correct one.
        session->handleSentenceReconstructionAnswer(i == 0 ? question.correctWords : question.shuffledWords);
        settle(1900ms);
        EXPECT_EQ(inGroup(0, question.word->wordData.id).sentenceFillCorrect, i == 0);
    }
    asked.sort();
    EXPECT_EQ(asked, (QStringList{"w1", "w2"}));
    EXPECT_FALSE(inGroup(0, "w3").sentenceFillCorrect.has_value());
}

// Two unknown words through every stage: the misspelt one is reviewed, both rebuild their sentence
// and match; the upload after the board carries the spelling verdicts, the board's marks stay.
TEST_F(ProgressiveControllerTest, UnknownWordsPassEveryStageAndTheFinishCarriesTheirSpelling)
{
    QList<LearningWordData> list = words(2);
    list[0].exampleSentence = QStringLiteral("Это мой дом.");
    list[1].exampleSentence = QStringLiteral("Кот спит.");
    start(list);
    QStringList stages;
    // Records the current stage without its "LearningStage." prefix and drops a repeat of the last
    // entry, so the list shows the order of stages rather than how often it was called.
    const auto note = [&] {
        const QString stage = learningStageText(session->currentStage()).mid(QStringLiteral("LearningStage.").size());
        if (stages.isEmpty() || stages.last() != stage)
            stages << stage;
    };
    rate(UserChoice::unknown);
    rate(UserChoice::unknown);
    note();
    answerListening(true);
    answerListening(true);
    note();
    answerChoice(true);
    answerChoice(true);
    note();
    ASSERT_EQ(session->currentStage(), LearningStage::spelling);
    const QString misspelt = session->currentWord()->wordData.id;
    // These letters match neither "дом" nor "кот", so the answer is wrong whichever word the
    // shuffled stage asks first.
    session->spellingHelper()->setUserInput(QStringLiteral("кто"));
    session->submitSpellingAnswer();
    settle(600ms);
    EXPECT_EQ(session->currentWord()->wordData.id, misspelt) << "a wrong spelling stays on its word";
    // A wrong spelling does not advance by itself; the skip moves on and leaves the wrong verdict
    // in place for the review.
    session->skipSpellingWord();
    // Upper case is accepted as right, since the comparison ignores case.
    session->spellingHelper()->setUserInput(session->currentWord()->wordData.word.toUpper());
    session->submitSpellingAnswer();
    settle(1600ms);
    note();
    ASSERT_EQ(session->currentStage(), LearningStage::reviewSpellingWrong);
    EXPECT_EQ(session->currentWord()->wordData.id, misspelt);
    session->skipCurrentWord();
    settle(100ms);
    note();
    ASSERT_EQ(session->currentStage(), LearningStage::sentenceFill);
    for (int i = 0; i < 2; ++i) {
        session->handleSentenceReconstructionAnswer(session->sentenceReconstructionQuestion()->correctWords);
        settle(1900ms);
    }
    note();
    ASSERT_EQ(session->currentStage(), LearningStage::matching);
    ASSERT_TRUE(session->matchingHelper()->hasBoard());
    EXPECT_EQ(uploads(), 0);
    finishGroup();
    ASSERT_TRUE(session->isCompleted());
    EXPECT_EQ(stages, (QStringList{"listening", "multipleChoice", "spelling", "reviewSpellingWrong", "sentenceFill", "matching"}));
    settle(400ms);
    const QString other = misspelt == "w1" ? "w2" : "w1";
    EXPECT_EQ(inGroup(0, misspelt).spellingCorrect, false);
    EXPECT_EQ(inGroup(0, other).spellingCorrect, true);
    EXPECT_EQ(inGroup(0, misspelt).matchingCorrect, true);
    EXPECT_EQ(inGroup(0, other).matchingCorrect, true);
    EXPECT_EQ(uploads(), 1);
    QStringList sent = lastUpload();
    sent.sort();
    // The misspelt word is sent as wrong although it was matched correctly afterwards: a right
    // pair does not lift a spelling mistake. Both lists are sorted because the misspelt word may
    // be either one.
    QStringList expected{misspelt + ":0", other + ":1"};
    expected.sort();
    EXPECT_EQ(sent, expected);
}

// The board's last right pair: the results 1.5 s later, the next group 1.8 s after that; a check
// that finds the stage changed meanwhile records nothing and ends nothing.
TEST_F(ProgressiveControllerTest, TheLastPairEndsTheGroupAfterItsPausesUnlessTheStageMovedOn)
{
    start(words(7));
    for (int i = 0; i < 5; ++i)
        rate(UserChoice::know);
    ASSERT_EQ(session->currentStage(), LearningStage::matching);
    // The driver gets an empty settle function, so the clock stands still while pairing and the
    // pauses below are measured from the last pair.
    ProgressiveSessionDriver{session, {}}.pairAll();
    EXPECT_TRUE(session->matchingHelper()->isComplete());
    // The clock is advanced to exact milliseconds here. Nothing is recorded at 1499 ms and
    // everything at 1500; the group holds until 1799 ms after that and changes at 1800, which is
    // 3300 ms after the last pair.
    time.advance(1499ms);
    EXPECT_FALSE(inGroup(0, "w1").matchingCorrect.has_value());
    time.advance(1ms);
    for (const auto &w : *session->groups().at(0).words)
        EXPECT_EQ(w->matchingCorrect, true);
    time.advance(1799ms);
    EXPECT_EQ(session->currentGroupIndex(), 0) << "the group stays on its board meanwhile";
    time.advance(1ms);
    EXPECT_EQ(session->currentGroupIndex(), 1);
    EXPECT_EQ(session->currentStage(), LearningStage::wordDetail);

    // The second group: its board completed, then its stage left word by word before the check.
    rate(UserChoice::know);
    rate(UserChoice::know);
    ASSERT_EQ(session->currentStage(), LearningStage::matching);
    ProgressiveSessionDriver{session, {}}.pairAll();
    // Two skips pass both words of the group and finish the session while the board's delayed
    // check is still pending.
    session->skipCurrentWord();
    session->skipCurrentWord();
    ASSERT_TRUE(session->isCompleted());
    // Longer than the 3300 ms that both pauses take together, so the pending check has had its
    // turn.
    settle(4000ms);
    EXPECT_FALSE(inGroup(1, "w6").matchingCorrect.has_value()) << "the check after the stage changed records nothing";
    // Index 2 is one past the last of two groups. The late check must not advance it again.
    EXPECT_EQ(session->currentGroupIndex(), 2);
}

TEST_F(ProgressiveControllerTest, TwoSpellingSubmitsInOneTurnMoveOnOnce)
{
    start(words(3));
    // Vague words take listening and then spelling without the choice stage, the shortest way here
    // to a spelling question.
    for (int i = 0; i < 3; ++i)
        rate(UserChoice::vague);
    for (int i = 0; i < 3; ++i)
        answerListening(true);
    ASSERT_EQ(session->currentStage(), LearningStage::spelling);
    const QString first = session->currentWord()->wordData.id;
    session->spellingHelper()->setUserInput(session->currentWord()->wordData.word);
    // Enter in the field and the button in the same turn.
    session->submitSpellingAnswer();
    // The first submit has already been accepted and its move is pending. A second move would
    // leave index 2 and skip a word unseen.
    session->submitSpellingAnswer();
    settle(1600ms);
    EXPECT_EQ(session->currentWordIndex(), 1) << "one word on, none skipped";
    EXPECT_NE(session->currentWord()->wordData.id, first);
    // The helper is shared by the words of the stage, so it has to be cleared for the next one;
    // otherwise the old verdict and text would show under the new word.
    EXPECT_FALSE(session->spellingHelper()->showResult());
    EXPECT_TRUE(session->spellingHelper()->userInput().isEmpty());
}

// Each property of the session tells its own change: a move to the next word tells the word and
// its key, not the stage, the group or the kind of session.
TEST_F(ProgressiveControllerTest, AWordMoveTellsTheWordAndNotTheStage)
{
    start(words(2));
    rate(UserChoice::unknown);
    rate(UserChoice::unknown);
    ASSERT_EQ(session->currentStage(), LearningStage::listening);
    // Lets the signals from entering the stage die down before the spies are attached.
    settle(400ms);
    const struct
    {
        // Each row pairs a change signal with whether a plain word move may raise it. The false
        // rows matter as much as the true ones, since they catch a move that announces everything.
        const char *name;
        void (ProgressiveLearningController::*signal)();
        bool told;
    } table[] = {
        {"currentWordIndex", &ProgressiveLearningController::currentWordIndexChanged, true},
        {"currentWord", &ProgressiveLearningController::currentWordChanged, true},
        {"wordKey", &ProgressiveLearningController::wordKeyChanged, true},
        {"currentStage", &ProgressiveLearningController::currentStageChanged, false},
        {"currentGroupIndex", &ProgressiveLearningController::currentGroupIndexChanged, false},
        {"isReviewMode", &ProgressiveLearningController::isReviewModeChanged, false},
        {"completion", &ProgressiveLearningController::completionChanged, false},
    };
    // A QSignalSpy is a QObject and cannot be copied or moved, so the vector holds pointers.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (const auto &row : table)
        spies.push_back(std::make_unique<QSignalSpy>(session, row.signal));
    session->goToNextWord();
    settle(600ms);
    ASSERT_EQ(session->currentWordIndex(), 1);
    // Checks whether a signal came, not how often, so a property may announce the same move more
    // than once.
    for (size_t i = 0; i < std::size(table); ++i)
        EXPECT_EQ(spies[i]->count() > 0, table[i].told) << table[i].name;
}

// The listening question speaks its word a moment after it shows. A learner who leaves the
// session in that moment hears nothing of it over the page gone back to; one who stays hears it
// once.
TEST_F(ProgressiveControllerTest, TheListeningWordIsSpokenOnlyWhileItsQuestionIsOpen)
{
    for (const bool leaves : {false, true}) {
        SCOPED_TRACE(leaves ? "left at once" : "stayed");
        start(words(1));
        // Called directly instead of through rate(), whose 350 ms wait could use up the moment
        // between showing the question and speaking its word.
        session->handleWordDetailChoice(UserChoice::unknown);
        settle(50ms);
        ASSERT_EQ(session->currentStage(), LearningStage::listening);
        ASSERT_TRUE(session->listeningQuestion());
        speech->spoken.clear();
        if (leaves)
            close();
        // Passes the playback delay with 200 ms to spare, so the word has been spoken if it is
        // going to be.
        settle(ProgressiveLearningQuestionService::listeningPlayDelay + 200ms);
        EXPECT_EQ(speech->spoken, leaves ? QStringList{} : QStringList{QStringLiteral("дом")});
        close();
    }
}

// A word moved to is spoken once its audio is ready; a learner who goes on while it gets ready (a
// skip, a slash) hears the word that move brings once, and nothing more when the first move's
// wait ends.
TEST_F(ProgressiveControllerTest, AWordLeftWhileItGetsReadyIsNotSpokenLate)
{
    attachDialogHost();
    drive(zf::Container::instance().find<SpService>()->setBool(QString::fromLatin1(DialogUtils::slashWordShownKey), true));
    struct Case
    {
        const char *name;
        std::function<void(ProgressiveLearningController *)> meanwhile;
    };
    const Case cases[] = {
        {"a skip", [](ProgressiveLearningController *s) { s->skipCurrentWord(); }},
        {"a slash", [](ProgressiveLearningController *s) { s->slashCurrentWord(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        start(words(4));
        ASSERT_EQ(session->currentStage(), LearningStage::wordDetail);
        // Lets the first word's own playback finish before the record is cleared.
        settle(1s);
        speech->spoken.clear();
        // Applies to the move that follows, so "кот" stays in preparation for 3 s while the
        // learner is already on it.
        speech->preloadDelay = 3s;
        session->goToNextWord();
        settle(600ms);
        ASSERT_EQ(session->currentWord()->wordData.word, QStringLiteral("кот"));
        ASSERT_TRUE(speech->spoken.isEmpty()) << "the word moved to is still getting ready";
        // Set back before the second move, so "вода" is ready at once while the earlier wait is
        // still running.
        speech->preloadDelay = 0ms;
        c.meanwhile(session);
        settle(1s);
        // Both ways lead to the third word: the skip steps from index 1 to 2, and the slash
        // removes "кот" so that "вода" takes its place.
        ASSERT_EQ(session->currentWord()->wordData.word, QStringLiteral("вода"));
        // Carries the clock well past the 3 s wait of the first move. When that wait ends it must
        // neither speak "кот" nor repeat "вода".
        settle(6s);
        EXPECT_EQ(session->currentWord()->wordData.word, QStringLiteral("вода"));
        EXPECT_EQ(speech->spoken, QStringList{QStringLiteral("вода")}) << speech->spoken.join(u' ').toStdString();
        close();
    }
}
