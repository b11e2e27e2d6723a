#include <gtest/gtest.h>

#include "signed_in_feature_test.h"

#include "base/api/vocabulary_api.h"
#include "base/sp_service.h"
#include "modules/vocabulary_learning/session/learning_answer_ledger.h"
#include "modules/vocabulary_learning/session/leftover_answers_upload.h"
#include "modules/vocabulary_learning/traditional_learning/services/traditional_learning_data_service.h"

#include "container.h"
#include "folders.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QString kTraditionalDataBook = QStringLiteral("66f1a3c0b2d4e6f8a0c2e401");

// A traditional session's data side against the stand-in, with the fixture account signed in.
class TraditionalDataTest : public zt::SignedInFeatureTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, so the service is created with the account already signed
        // in.
        zt::SignedInFeatureTest::SetUp();
        data = std::make_unique<TraditionalLearningDataService>();
        data->bookId = kTraditionalDataBook;
    }
    void TearDown() override
    {
        // Destroys the service before the fixture beneath it is torn down. Tests that already
        // reset the pointer pass through here harmlessly.
        data.reset();
        zt::SignedInFeatureTest::TearDown();
    }
    // Sets the answer for later requests to this path. A second call for the same path replaces
    // the first, which the table loop below relies on.
    void reply(const QString &path, const QByteArray &body, int status = 200)
    {
        backend.setFault(path, zt::StandInFault{.status = status, .body = body});
    }
    // Gives an empty object both when no request was made and when the body is not a JSON object,
    // so a missing request shows up as missing values, not as a crash.
    QJsonObject lastBody(const QString &path) const
    {
        const auto request = backend.lastFor(path);
        return request ? QJsonDocument::fromJson(request->body).object() : QJsonObject();
    }
    // Keeps the order in which the ids were sent, so comparisons also check that answers go out in
    // the order they were recorded.
    QStringList sentIds() const
    {
        QStringList ids;
        for (const QJsonValue &v : lastBody(VocabularyApi::updateRecordsPath).value(QStringLiteral("wordIds")).toArray())
            ids.append(v.toString());
        return ids;
    }
    int uploads() const { return backend.countFor(VocabularyApi::updateRecordsPath); }
    bool save() { return drive(data->saveLearningRecords(kTraditionalDataBook)); }
    // Reads the stored sessions afresh on each call, under the signed-in user's id, so it shows
    // what would outlive the service and not what the service holds in memory.
    QList<PendingLearningAnswers::Session> pendingFile() const
    {
        return PendingLearningAnswers::read(UserManager::_instance().getUserid());
    }

    // Held by pointer so that a test can destroy the service midway and check what it leaves
    // behind.
    std::unique_ptr<TraditionalLearningDataService> data;
};

} // namespace

TEST_F(TraditionalDataTest, LoadCodesPerSessionKind)
{
    const QByteArray words = R"({"code":2000,"message":"ok","data":{"words":[{"wordId":"w1","word":"дом","translation":"房子"}]}})";
    // The same code means different things by session kind: 400 in new learning marks the goal
    // done and shows the server's message, while in review it silently means no content. 6202
    // without a message falls back to a built-in text.
    const struct
    {
        const char *name;
        bool review;
        bool practice;
        int status;
        QByteArray body;
        bool loaded;
        // Written as kind, colon, text; null means that no toast may appear.
        const char *toast;
        int flag; // 0 none, 1 goal done, 2 no review, 3 no content
    } cases[] = {
        {"words", false, false, 200, words, true, nullptr, 0},
        {"2000 without words", false, false, 200, R"({"code":2000,"data":{"words":[]}})", false, "info:暂无学习内容，请稍后再试", 3},
        {"6202 without message", false, false, 200, R"({"code":6202})", false, "info:此词书今日学习已完成", 1},
        {"400 in new learning", false, false, 200, R"({"code":400,"message":"今天够了"})", false, "info:今天够了", 1},
        {"400 in review", true, false, 200, R"({"code":400,"message":"今天够了"})", false, nullptr, 3},
        {"2302 in review", true, false, 200, R"({"code":2302})", false, "info:暂无到期的复习单词，稍后再来试试～", 2},
        {"2302 in a practice review keeps the words", true, true, 200, R"({"code":2302})", true, nullptr, 0},
        {"6202 in review", true, false, 200, R"({"code":6202})", false, nullptr, 3},
        {"an empty body in new learning", false, false, 200, "", false, nullptr, 3},
        {"an empty body in review", true, false, 200, "", false, nullptr, 3},
        {"server error", false, false, 500, R"({"code":500})", false, "error:网络请求失败，请检查网络连接", 0},
    };
    for (const auto &c : cases) {
        toasts.clear();
        data->isReviewMode = c.review;
        data->isPracticeReview = c.practice;
        // The service is shared by all rows, so words from the row before must go. The flags are
        // not cleared here: each load has to drop the old one itself, as when 2302 sets flag 2 and
        // the next row expects 0.
        data->learningWords.clear();
        if (c.practice)
            data->learningWords.append(LearningWordData{.id = QStringLiteral("kept"), .word = QStringLiteral("кот")});
        reply(VocabularyApi::learningWordsPath, c.body, c.status);
        EXPECT_EQ(drive(data->loadLearningWords(kTraditionalDataBook, 20)), c.loaded) << c.name;
        // Joining the toasts makes an unexpected second one fail the comparison too.
        EXPECT_EQ(toasts.join(u'|'), c.toast ? QString::fromUtf8(c.toast) : QString()) << c.name;
        EXPECT_EQ(data->isDailyGoalCompleted, c.flag == 1) << c.name;
        EXPECT_EQ(data->hasNoReviewContent, c.flag == 2) << c.name;
        EXPECT_EQ(data->hasNoLearningContent, c.flag == 3) << c.name;
    }
    EXPECT_FALSE(drive(data->loadLearningWords(std::nullopt, 20)));
}

TEST_F(TraditionalDataTest, LoadsFromTheStandInAndAsksEachWordOnce)
{
    ASSERT_TRUE(drive(data->loadLearningWords(kTraditionalDataBook, 5)));
    const QJsonObject body = lastBody(VocabularyApi::learningWordsPath);
    EXPECT_EQ(body.value(QStringLiteral("learningMode")).toString(), QStringLiteral("traditional"));
    EXPECT_EQ(body.value(QStringLiteral("learningGoal")).toInt(), 5);
    ASSERT_EQ(data->learningWords.size(), 5);
    const QList<LearningQuestion> questions = data->convertWordsToQuestions();
    ASSERT_EQ(questions.size(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(questions[i].wordId, data->learningWords[i].id);
        EXPECT_GE(questions[i].options.size(), 4);
        // The spelling switch has not been turned on here, so no question carries a correct
        // spelling.
        EXPECT_FALSE(questions[i].correctSpelling.has_value());
    }
}

TEST_F(TraditionalDataTest, SpellingQuestionsWhenTheSwitchIsOn)
{
    // The setting's key starts with the user id, so it belongs to one account. It must be stored
    // before the questions are built.
    drive(zf::Container::instance().find<SpService>()->setBool(fixtureUserId + "traditionalLetterReplacementEnabled", true));
    data->learningWords = {LearningWordData{.id = "w1", .word = "молоко", .translation = "牛奶"},
                           LearningWordData{.id = "w2", .word = "OK", .translation = "好"}};
    const QList<LearningQuestion> questions = data->convertWordsToQuestions();
    EXPECT_EQ(questions[0].instruction, QStringLiteral("选择正确的俄语拼写"));
    EXPECT_EQ(questions[0].questionText, QStringLiteral("牛奶"));
    EXPECT_EQ(questions[0].correctSpelling, QStringLiteral("молоко"));
    const auto correct = std::find_if(questions[0].options.begin(), questions[0].options.end(),
                                      [](const LearningOption &o) { return o.isCorrect; });
    // Stops the test before the iterator is dereferenced if no option is marked correct.
    ASSERT_NE(correct, questions[0].options.end());
    EXPECT_EQ(correct->explanation, QStringLiteral("牛奶"));
    EXPECT_EQ(questions[1].instruction, QStringLiteral("选择正确的俄语单词")) << "no Cyrillic: never a spelling question";
    EXPECT_EQ(questions[1].questionLanguage, QStringLiteral("zh"));
}

// In review a word counts as right only if every answer was right, so false then true stays false.
// In new learning the latest answer wins, so false then true becomes true.
TEST_F(TraditionalDataTest, AnswerMergeByKindOfSession)
{
    const struct
    {
        bool review;
        QList<bool> answers;
        bool stored;
    } cases[] = {
        {true, {true, false}, false}, {true, {false, true}, false}, {true, {true, true}, true},
        {false, {true, false}, false}, {false, {false, true}, true},
    };
    for (const auto &c : cases) {
        TraditionalLearningDataService service;
        service.isReviewMode = c.review;
        // A different word goes first, so the repeated word must update its own entry: two answers
        // to w1 still leave two ids, with its result last.
        service.recordAnswerResult("w0", true);
        for (bool answer : c.answers)
            service.recordAnswerResult("w1", answer);
        EXPECT_EQ(service.answeredWordIds, (QStringList{"w0", "w1"}));
        EXPECT_EQ(service.answerResults.last(), c.stored) << c.review << c.answers.first() << c.answers.last();
    }
}

TEST_F(TraditionalDataTest, StatisticsAndAZeroTotal)
{
    data->recordAnswerResult("w1", true);
    data->recordAnswerResult("w2", false);
    // Two of four questions answered gives progress 0.5, and one right out of two answered gives
    // accuracy 0.5.
    QVariantMap stats = data->getLearningStatistics(4);
    EXPECT_EQ(stats.value("totalAnswered").toInt(), 2);
    EXPECT_EQ(stats.value("correctCount").toInt(), 1);
    EXPECT_DOUBLE_EQ(stats.value("accuracy").toDouble(), 0.5);
    EXPECT_DOUBLE_EQ(stats.value("progress").toDouble(), 0.5);
    EXPECT_DOUBLE_EQ(data->getLearningStatistics(0).value("progress").toDouble(), 0.0) << "every question slashed";
    // The figures are saved before the reset clears the way for practice. The single practice
    // answer that follows would otherwise give a total of 1 instead of 2.
    data->saveFirstLearningStatistics(4);
    data->resetForPracticeReview();
    data->recordAnswerResult("w1", true);
    EXPECT_EQ(data->getLearningStatistics(4).value("totalAnswered").toInt(), 2) << "the first pass's figures stay";
}

// One upload rule: only answers new or changed since their last confirmed upload, never one on its
// way; practice answers never go out; a failure stays due.
TEST_F(TraditionalDataTest, UploadsSendOnlyWhatIsDue)
{
    data->recordAnswerResult("w1", true);
    data->recordAnswerResult("w2", false);
    EXPECT_TRUE(save());
    EXPECT_EQ(sentIds(), (QStringList{"w1", "w2"}));
    EXPECT_TRUE(toasts.contains("success:学习进度已保存"));

    EXPECT_FALSE(save()) << "nothing new: nothing goes out";
    EXPECT_EQ(uploads(), 1);

    data->recordAnswerResult("w2", true);
    data->recordAnswerResult("w3", true);
    // Holds the request open without a reply, so the upload of w2 and w3 is sent but not yet
    // confirmed.
    backend.setFault(VocabularyApi::updateRecordsPath, zt::StandInFault{.hold = true});
    // Started without waiting for its end, since it cannot finish until the held reply is
    // released.
    auto held = zt::start(data->saveLearningRecords(kTraditionalDataBook));
    ASSERT_TRUE(zt::runUntil([&] { return backend.heldCount() == 1; }));
    EXPECT_EQ(sentIds(), (QStringList{"w2", "w3"}));
    data->recordAnswerResult("w4", false);
    // Lets new requests through while the held one keeps waiting, so w4 can be confirmed before w2
    // and w3.
    backend.clearFaults();
    EXPECT_TRUE(save());
    EXPECT_EQ(sentIds(), QStringList{"w4"}) << "the answers on their way are not sent twice";
    backend.releaseHeld();
    ASSERT_TRUE(zt::runUntil([&] { return held->done; }));
    EXPECT_FALSE(data->hasUnsavedAnswers());

    data->recordAnswerResult("w5", true);
    // Status 200 and code 2000 are not enough: data must not be false for the upload to count as
    // confirmed.
    reply(VocabularyApi::updateRecordsPath, R"({"code":2000,"data":false})");
    EXPECT_FALSE(save());
    EXPECT_TRUE(toasts.contains("warning:学习进度保存失败，但不影响学习"));
    backend.clearFaults();
    data->resetForPracticeReview();
    data->recordAnswerResult("w6", false);
    EXPECT_TRUE(save()) << "the failed first-pass answer is still due in the practice pass";
    EXPECT_EQ(sentIds(), QStringList{"w5"});
    EXPECT_FALSE(save()) << "practice answers never go out";
    // The five are the first save, the held one, w4, the refused w5 and its repeat. Saves with
    // nothing due add none.
    EXPECT_EQ(uploads(), 5);
}

TEST_F(TraditionalDataTest, ASaveWithoutBookOrAnswersSendsNothing)
{
    // Here a book is given but no answers; the next save has an answer but no book. Both return
    // false without a toast.
    EXPECT_FALSE(save());
    data->recordAnswerResult("w1", true);
    EXPECT_FALSE(drive(data->saveLearningRecords(std::nullopt)));
    EXPECT_EQ(uploads(), 0);
    EXPECT_TRUE(toasts.isEmpty());
}

TEST_F(TraditionalDataTest, UnconfirmedAnswersSurviveInThePendingFile)
{
    const QString user = UserManager::_instance().getUserid();
    data->isReviewMode = true;
    data->recordAnswerResult("w1", true);
    data->recordAnswerResult("w2", false);
    // The answers are in the file as soon as they are recorded, before any save is tried.
    ASSERT_EQ(pendingFile().size(), 1);
    EXPECT_EQ(pendingFile().first().wordIds, (QStringList{"w1", "w2"}));
    EXPECT_TRUE(pendingFile().first().review);
    reply(VocabularyApi::updateRecordsPath, R"({"code":500})", 500);
    EXPECT_FALSE(save());
    EXPECT_EQ(pendingFile().size(), 1) << "a failed upload keeps the file";
    backend.clearFaults();
    data.reset(); // gone without close: the answers stay in the file

    // Returns 1 for one session holding two words, so the result does not count words.
    EXPECT_EQ(drive(sendLeftoverLearningAnswers(user)), 1);
    EXPECT_EQ(sentIds(), (QStringList{"w1", "w2"}));
    // The session kind is stored with the answers, so it reaches the server although the service
    // that knew it is gone.
    EXPECT_EQ(lastBody(VocabularyApi::updateRecordsPath).value("review").toBool(), true);
    EXPECT_TRUE(pendingFile().isEmpty());
    EXPECT_FALSE(QFile::exists(PendingLearningAnswers::filePath(user)));
    EXPECT_EQ(drive(sendLeftoverLearningAnswers(user)), 0) << "sent once";
    // One is the failed save and one the leftover upload; the second leftover call sends nothing.
    EXPECT_EQ(uploads(), 2);
}

TEST_F(TraditionalDataTest, LeftoversOfAnEarlierDayAreDropped)
{
    const QString user = UserManager::_instance().getUserid();
    time.clock.setNow(QDateTime(QDate(2026, 3, 1), QTime(23, 50)));
    data->recordAnswerResult("w1", true);
    data.reset();
    // Only twenty minutes pass, but midnight lies between, so the calendar day decides and not the
    // age of the answers. They are removed from the file without being sent.
    time.clock.setNow(QDateTime(QDate(2026, 3, 2), QTime(0, 10)));
    EXPECT_EQ(drive(sendLeftoverLearningAnswers(user)), 0);
    EXPECT_EQ(uploads(), 0);
    EXPECT_TRUE(pendingFile().isEmpty());
}
