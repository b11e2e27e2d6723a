#include "listening_fixture.h"

#include "widgets/dialog_utils.h"

using namespace listening;
using namespace std::chrono_literals;

using ListeningControllerTest = ListeningTest;

TEST_F(ListeningControllerTest, StartNeedsABookAndSignOutClearsEverything)
{
    started();
    ASSERT_EQ(controller->userWordbooks().size(), 3);
    EXPECT_FALSE(controller->canStartTraining());
    // The check below compares the whole list, so earlier messages have to go first; equality then
    // also proves that exactly one message came.
    toasts.clear();
    driveVoid(controller->startTraining());
    EXPECT_EQ(toasts, QStringList{QStringLiteral("info:请先选择词书")});
    controller->selectWordbookById(homeBook);
    controller->setDataSourceIndex(1);
    controller->setQuestionTypeIndex(1);
    EXPECT_EQ(controller->selectedWordbookId(), homeBook) << "switching the choices keeps the book";
    EXPECT_TRUE(controller->canStartTraining());

    // A reload without books keeps the choice but allows no start.
    backend.setFault(VocabularyApi::userWordbooksPath, zt::StandInFault{.body = QByteArray(R"({"code":2000,"message":"ok","data":[]})")});
    driveVoid(controller->refreshWordbooks());
    EXPECT_EQ(controller->selectedWordbookId(), homeBook);
    EXPECT_FALSE(controller->canStartTraining());
    EXPECT_TRUE(toasts.contains(QStringLiteral("info:您还没有添加任何词书，请先添加词书后再进行听力训练")));
    // Without this the next refresh would get the empty book list again and the start further down
    // would fail.
    backend.clearFaults();

    driveVoid(controller->refreshWordbooks());
    // Back to the daily words: the home book has no review words due, so a start with source 1
    // would be refused and leave no session for the sign-out to clear.
    controller->setDataSourceIndex(0);
    controller->setQuestionTypeIndex(0);
    ASSERT_TRUE(startOn(homeBook));
    auth->isLoggedIn.setValue(false);
    settle();
    EXPECT_TRUE(controller->userWordbooks().isEmpty());
    EXPECT_FALSE(controller->selectedWordbook());
    EXPECT_FALSE(controller->currentSession());
    EXPECT_FALSE(controller->isTraining());
    EXPECT_EQ(controller->questionTypeIndex(), 0);

    // Signing in is enough to load the books again; the test asks for no refresh.
    auth->isLoggedIn.setValue(true);
    settle();
    EXPECT_EQ(controller->userWordbooks().size(), 3);
}

TEST_F(ListeningControllerTest, ReviewWithoutDueWordsIsOneMessage)
{
    started();
    // Index 1 asks for the words due for review, index 0 for the daily ones.
    controller->setDataSourceIndex(1);
    toasts.clear();
    EXPECT_FALSE(startOn(homeBook));
    EXPECT_EQ(toasts, QStringList{QStringLiteral("info:该词书暂无待复习单词，请选择其他词书或切换到新学词模式")});
    EXPECT_FALSE(controller->isLoading());
}

// 每日学习 on a book whose words of today are learned says so, instead of calling the book empty.
TEST_F(ListeningControllerTest, DailyWordsLearnedTodaySayWhyThereAreNone)
{
    started();
    controller->setDataSourceIndex(0);
    // Here the reply is a refusal with code 6202; the second half of the test sends a success with
    // an empty word list. Both leave no words to train, but they must lead to different messages.
    backend.setFault(VocabularyApi::learningWordsPath,
                     zt::StandInFault{.body = QByteArray(R"({"success":false,"code":6202,"message":"今日学习目标已完成"})")});
    toasts.clear();
    EXPECT_FALSE(startOn(homeBook));
    EXPECT_EQ(toasts, QStringList{QStringLiteral("info:") + ListeningTrainingController::dailyWordsLearnedMessage});
    EXPECT_FALSE(controller->isTraining());

    // A book that truly has nothing new keeps the plain message.
    backend.setFault(VocabularyApi::learningWordsPath,
                     zt::StandInFault{.body = QByteArray(R"({"success":true,"code":2000,"message":"ok","data":{"words":[],"totalCount":0}})")});
    toasts.clear();
    EXPECT_FALSE(startOn(homeBook));
    EXPECT_EQ(toasts, QStringList{QStringLiteral("info:该词书暂无每日学习单词，请选择其他词书或切换到复习词模式")});
    backend.clearFaults();
    EXPECT_FALSE(controller->isLoading());
}

TEST_F(ListeningControllerTest, AutoPlayAfterHalfASecondAndAQuickReplayIsRefused)
{
    started();
    ASSERT_TRUE(startOn(homeBook));
    EXPECT_EQ(controller->totalQuestions(), 20);
    EXPECT_EQ(controller->counterText(), QStringLiteral("1/20"));
    // Progress counts the question on screen as done: 1 / 20 = 0.05, so the last question reads
    // 1.0.
    EXPECT_DOUBLE_EQ(controller->progressValue(), 0.05);
    const QString text = controller->questionText();
    pass(400ms);
    // Looks for this question's text alone, because audio of a following question may be fetched
    // ahead.
    EXPECT_FALSE(speech.synthesized().contains(text));
    // Each round that finds the condition unmet moves the clock 10 ms, so the 300 default rounds
    // allow about 3 s of fake time.
    ASSERT_TRUE(waitFor([&] { return controller->playCount() == 1; }));
    EXPECT_TRUE(speech.synthesized().contains(text));

    toasts.clear();
    // The same text asked again at once counts as a double tap for the speech service, which
    // answers false: the controller reports a failure and the count stays at 1.
    driveVoid(controller->playAudio());
    EXPECT_EQ(controller->playCount(), 1);
    EXPECT_TRUE(toasts.contains(QStringLiteral("error:音频播放失败，请稍后重试")));
}

// Settings that cannot be read leave the drill asking by sound, whatever the failure.
TEST_F(ListeningControllerTest, AnUnreadableSettingAsksBySound)
{
    class FailingSettings : public ListeningStudySettings
    {
    public:
        // Throws an int, which a handler for std::exception would let through; only a catch-all
        // keeps the start going.
        bool isListeningSpellingModeMeaning() const override { throw 42; }
    };
    zf::Container::instance().put<ListeningStudySettings>(std::make_unique<FailingSettings>());
    started();
    ASSERT_TRUE(startOn(homeBook));
    EXPECT_FALSE(controller->isMeaningMode());
    pass(1500ms);
    EXPECT_FALSE(speech.synthesized().isEmpty());
}

TEST_F(ListeningControllerTest, MeaningModePlaysNothing)
{
    zf::Container::instance().put<ListeningStudySettings>(std::make_unique<FixedListeningStudySettings>(true));
    started();
    ASSERT_TRUE(startOn(homeBook));
    EXPECT_TRUE(controller->isMeaningMode());
    // Three times the half-second wait of auto-play, so a pending playing would have shown itself
    // by now.
    pass(1500ms);
    EXPECT_TRUE(speech.synthesized().isEmpty());
    EXPECT_EQ(controller->playCount(), 0);
}

TEST_F(ListeningControllerTest, SubmissionTimingBlankAnswersAndRetry)
{
    serveWords({word("w1", "молоко", "牛奶"), word("w2", "хлеб", "面包")});
    started();
    ASSERT_TRUE(startOn(homeBook));
    toasts.clear();
    // Spaces alone count as no answer: the submission is refused with a warning and adds no
    // record.
    controller->setUserAnswer(QStringLiteral("   "));
    EXPECT_FALSE(controller->canSubmitAnswer());
    controller->submitAnswer();
    EXPECT_EQ(toasts, QStringList{QStringLiteral("warning:请输入答案")});
    EXPECT_TRUE(controller->currentSession()->answers.isEmpty());

    // Read from the controller because the service shuffles the words, so either of the two may
    // come first.
    const QString first = controller->questionText();
    controller->setUserAnswer(QStringLiteral("xx"));
    controller->submitAnswer();
    ASSERT_EQ(controller->currentSession()->answers.size(), 1);
    EXPECT_TRUE(controller->canRetry());
    EXPECT_TRUE(toasts.contains(QStringLiteral("error:正确答案: ") + first));

    // The time of an answer runs from the (re)start of its question, in whole seconds. (Timed
    // from the retry: starting the session moves the test clock for as long as its loads take.)
    controller->retryAnswer();
    EXPECT_FALSE(controller->isAnswerSubmitted());
    EXPECT_EQ(controller->userAnswer(), QString());
    // The upper-case spelling is accepted as right, so the comparison ignores case.
    controller->setUserAnswer(first.toUpper());
    time.advance(1900ms);
    controller->submitAnswer();
    ASSERT_EQ(controller->currentSession()->answers.size(), 2);
    // 1900 ms gives 1, not 2: the time is cut to whole seconds, not rounded. The retry added a
    // second record and kept the wrong one at index 0.
    EXPECT_EQ(controller->currentSession()->answers[1].answerTimeSeconds, 1);
    EXPECT_TRUE(controller->isAnswerCorrect());
    EXPECT_TRUE(toasts.contains(QStringLiteral("success:准确率: 100.0%")));
    EXPECT_EQ(controller->currentSession()->answers.size(), 2);
    // One right answer among two records gives 50%, while the toast above rates the latest answer
    // alone at 100.0%.
    EXPECT_EQ(controller->accuracyText(), QStringLiteral("50%"));
}

// A skip leaves no record and says nothing; after the last question the counter stays at the
// total while the result dialog is up; "重新开始" ends the session.
TEST_F(ListeningControllerTest, SkipAndTheResultDialog)
{
    attachDialogHost();
    serveWords({word("w1", "дом", "房子"), word("w2", "кот", "猫")});
    started();
    ASSERT_TRUE(startOn(homeBook));
    toasts.clear();
    controller->skipCurrentQuestion();
    EXPECT_TRUE(toasts.isEmpty());
    EXPECT_TRUE(controller->currentSession()->answers.isEmpty());
    EXPECT_EQ(controller->counterText(), QStringLiteral("2/2"));
    EXPECT_DOUBLE_EQ(controller->progressValue(), 1.0);
    controller->setUserAnswer(controller->questionText());
    controller->submitAnswer();
    controller->nextQuestion();
    settle();
    // The question number runs one past the total, 3 of 2, while the counter text stops at 2/2.
    EXPECT_EQ(controller->currentQuestionNumber(), 3);
    EXPECT_EQ(controller->counterText(), QStringLiteral("2/2"));
    const QVariantMap dialog = DialogCenter::instance().current();
    ASSERT_FALSE(dialog.isEmpty());
    EXPECT_EQ(dialog.value(QStringLiteral("title")).toString(), QStringLiteral("训练完成"));
    // The skipped question counts in the two questions but has no record, so accuracy is 1 right
    // of 1 answered, 100.0%, not 50%.
    EXPECT_EQ(dialog.value(QStringLiteral("content")).toString(),
              QStringLiteral("词书: 日常生活词汇\n题目数量: 2\n正确数量: 1\n准确率: 100.0%\n平均用时: 0.0秒\n总播放次数: %1")
                  .arg(controller->currentSession()->totalPlayCount()));
    // False stands for "重新开始", which ends the session; finishing with true is "完成", which keeps
    // it.
    DialogCenter::instance().finish(dialog.value(QStringLiteral("id")).toInt(), false);
    settle();
    EXPECT_FALSE(controller->isTraining());
    EXPECT_FALSE(controller->currentSession());
}

TEST_F(ListeningControllerTest, AClosedSessionPageStopsSpeechAndDropsAutoPlay)
{
    serveWords({word("w1", "дом", "房子"), word("w2", "кот", "猫")});
    started();
    ASSERT_TRUE(startOn(homeBook));
    // Comes before the half-second wait is over, so the auto-play is still pending when the page
    // closes.
    controller->sessionPageClosed();
    pass(1000ms);
    EXPECT_TRUE(speech.synthesized().isEmpty());
    EXPECT_EQ(controller->playCount(), 0);
    // The question id is unchanged, yet the answer no longer counts as current, so a delayed
    // wrong-answer sheet has nothing to show for.
    EXPECT_FALSE(controller->wrongAnswerStillCurrent(controller->questionId()));
}

// The training left while a question is about to be spoken: the answer that comes back later
// counts nothing and shows nothing.
TEST_F(ListeningControllerTest, TheTrainingLeftBeforeTheQuestionIsSpokenTouchesNothing)
{
    started();
    ASSERT_TRUE(startOn(homeBook));
    toasts.clear();
    auto playing = controller->playAudio();
    zf::Container::instance().remove<ListeningTrainingController>();
    controller = nullptr;
    pass(1000ms);
    EXPECT_TRUE(playing.isReady());
    EXPECT_TRUE(toasts.isEmpty());
}
