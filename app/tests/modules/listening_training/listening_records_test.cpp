/*
 * Checks the listening records as plain values: answer scores, session totals, equality and log
 * text. Answers come either from direct construction or from the service's recordAnswer, and
 * updateSessionProgress folds each into a session that is passed in and returned, so every step
 * must reassign the result. No event loop or backend is involved.
 */
#include <gtest/gtest.h>

#include "modules/listening_training/listening_training_models.h"
#include "modules/listening_training/listening_training_service.h"

using namespace listening;

TEST(ListeningRecordsTest, AnswerAccuracyFollowsTheEditDistance)
{
    // The score is 1 minus the edit distance over the length of the correct text, after trimming
    // and ignoring case. For "дом" and "дама" the distance is 2, giving 1 - 2/3 = 1/3. Nothing
    // clamps it: "да" against "привет" needs 6 edits over length 2, giving -2. An empty correct
    // text gives 0 instead of a division by zero. Punctuation counts, so the lost "?" costs 1/8.
    const struct
    {
        const char *correct;
        const char *given;
        double accuracy;
    } cases[] = {
        {"Дом", "дом", 1.0},
        {"дом", "дама", 1.0 / 3},
        {"да", "привет", -2.0},
        {"молоко", "  МОЛОКО ", 1.0},
        {"", "дом", 0.0},
        {"где дом?", "где дом", 7.0 / 8},
    };
    for (const auto &c : cases) {
        // The status stays incorrect even for exact matches, which shows that accuracy comes from
        // the texts alone.
        const ListeningAnswer answer{QStringLiteral("q"), QString::fromUtf8(c.given), QString::fromUtf8(c.correct),
                                     ListeningAnswerStatus::incorrect, 0, 0};
        EXPECT_DOUBLE_EQ(answer.accuracy(), c.accuracy) << c.correct << " / " << c.given;
    }
    // ё and е are different letters here, so swapping them costs one edit.
    EXPECT_EQ(levenshteinDistance(QStringLiteral("ещё"), QStringLiteral("еще")), 1);
    EXPECT_EQ(levenshteinDistance(QString(), QStringLiteral("кот")), 3);
}

TEST(ListeningRecordsTest, SessionTotalsAndARetry)
{
    ListeningTrainingService service(1u);
    const QList<ListeningQuestion> questions{{QStringLiteral("b_w1_0_0"), ListeningQuestionType::word, QStringLiteral("дом"),
                                              QStringLiteral("房子")}};
    ListeningTrainingSession session = service.createSession(QStringLiteral("b"), QStringLiteral("日常生活词汇"),
                                                             ListeningQuestionType::word, questions);
    // With no answers yet, the averages must come out as 0 and not as a division by zero.
    EXPECT_EQ(session.accuracy(), 0.0);
    EXPECT_EQ(session.averageAnswerTime(), 0.0);
    EXPECT_EQ(session.totalPlayCount(), 0);
    EXPECT_EQ(session.progress(), 0.0);
    EXPECT_TRUE(session.sessionId.startsWith(QStringLiteral("session_")));
    // A session without questions has no total to divide by, and still reports 0.
    EXPECT_EQ(ListeningTrainingSession{}.progress(), 0.0);

    // Wrong, retried, right: two records for the one question.
    session = service.updateSessionProgress(session, service.recordAnswer(questions[0].id, QStringLiteral("дам"),
                                                                          QStringLiteral("дом"), 3, 1));
    // One answer to the only question already ends the session, yet the retry below is still
    // accepted.
    ASSERT_TRUE(session.endTime.has_value());
    session = service.updateSessionProgress(session, service.recordAnswer(questions[0].id, QStringLiteral("дом"),
                                                                          QStringLiteral("дом"), 2, 2));
    EXPECT_EQ(session.answers.size(), 2);
    // The index counts recorded answers, so a retry moves it past the single question.
    EXPECT_EQ(session.currentIndex, 2);
    // Totals run over both records: 1 right of 2, times (3 + 2) / 2 = 2.5, plays 1 + 2 = 3.
    EXPECT_DOUBLE_EQ(session.accuracy(), 0.5);
    EXPECT_DOUBLE_EQ(session.averageAnswerTime(), 2.5);
    EXPECT_EQ(session.totalPlayCount(), 3);
    EXPECT_EQ(session.questions.size(), 1) << "the question list is shared, never changed";
}

TEST(ListeningRecordsTest, Equality)
{
    Wordbook book;
    book.wordbookId = QStringLiteral("b");
    book.title = QStringLiteral("动物世界");
    const UserWordbook a = *UserWordbook::fromWordbook(book);
    book.title = QStringLiteral("别的名字");
    // The titles differ but the id is the same, so a renamed book still equals its earlier copy.
    EXPECT_EQ(a, *UserWordbook::fromWordbook(book));
    const ListeningQuestion q1{QStringLiteral("id"), ListeningQuestionType::word, QStringLiteral("дом"), std::nullopt};
    ListeningQuestion q2 = q1;
    q2.text = QStringLiteral("кот");
    // A question's text takes part in equality even when the ids match, while its translation,
    // changed below, does not.
    EXPECT_FALSE(q1 == q2);
    q2.text = q1.text;
    q2.translation = QStringLiteral("房子");
    EXPECT_TRUE(q1 == q2);
}

// The log forms carry every text as given, placeholders and all.
TEST(ListeningRecordsTest, TextForms)
{
    // The %1 here and the %2 below would be filled in by a later argument if the text were built
    // with chained QString::arg calls.
    const UserWordbook book{QStringLiteral("b1"), QStringLiteral("100%1 俄语"), QString(), 12, QStringLiteral("其它")};
    ListeningTrainingSession session;
    session.sessionId = QStringLiteral("session_1_2");
    session.wordbookTitle = QStringLiteral("日常%2");
    session.questions = {{QStringLiteral("q1"), ListeningQuestionType::sentence, QStringLiteral("Я дома."), std::nullopt},
                         {QStringLiteral("q2"), ListeningQuestionType::word, QStringLiteral("дом"), QStringLiteral("房子")},
                         {QStringLiteral("q3"), ListeningQuestionType::word, QStringLiteral("кот"), QStringLiteral("猫")}};
    // Index 1 of 3 questions gives the 33.3% expected below.
    session.currentIndex = 1;
    const ListeningAnswer answer{QStringLiteral("q2"), QStringLiteral("дама"), QStringLiteral("дом"),
                                 ListeningAnswerStatus::incorrect, 4, 1};
    const struct
    {
        QString actual;
        const char *expected;
    } cases[] = {
        {book.toString(), "UserWordbook(id: b1, title: 100%1 俄语, wordCount: 12)"},
        {session.questions[0].toString(),
         "ListeningQuestion(id: q1, type: ListeningQuestionType.sentence, text: Я дома., translation: null)"},
        {answer.toString(), "ListeningAnswer(questionId: q2, status: ListeningAnswerStatus.incorrect, accuracy: 0.33)"},
        {session.toString(), "ListeningTrainingSession(sessionId: session_1_2, dictionary: 日常%2, progress: 33.3%)"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.actual.toStdString(), std::string(c.expected));
}
