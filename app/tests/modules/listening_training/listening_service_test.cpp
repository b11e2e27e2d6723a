#include "listening_fixture.h"

#include "global/services/learning_goal_service.h"

#include "russian_spelling.h"

#include <QRegularExpression>
#include <QSet>

using namespace listening;

using ListeningServiceTest = ListeningTest;

TEST_F(ListeningServiceTest, AnswerCheck)
{
    const struct
    {
        const char *given;
        const char *correct;
        ListeningAnswerStatus status;
    } cases[] = {
        // One wrong letter: 8/9 is not enough, 9/10 is.
        {"прогромма", "программа", ListeningAnswerStatus::incorrect},
        {"библеотека", "библиотека", ListeningAnswerStatus::correct},
        // One letter too many in a 9-letter word: the longer text sets the length, 9/10.
        {"программма", "программа", ListeningAnswerStatus::correct},
        {"дома", "дом", ListeningAnswerStatus::incorrect},
        {"еще", "ещё", ListeningAnswerStatus::incorrect},
        {"где дом", "Где дом?", ListeningAnswerStatus::correct},
        {"  где    дом ", "Где дом?", ListeningAnswerStatus::correct},
        {"«Дом» — наш!", "дом наш", ListeningAnswerStatus::correct},
        // A Latin o in place of the Cyrillic one.
        {"дoм", "дом", ListeningAnswerStatus::incorrect},
    };
    for (const auto &c : cases)
        EXPECT_EQ(service->checkAnswer(QString::fromUtf8(c.given), QString::fromUtf8(c.correct)), c.status) << c.given;
    EXPECT_DOUBLE_EQ(ListeningTrainingService::_calculateSimilarity(QString(), QString()), 1.0);
    EXPECT_DOUBLE_EQ(ListeningTrainingService::_calculateSimilarity(QStringLiteral("a"), QString()), 0.0);
    EXPECT_EQ(ListeningTrainingService::_normalizeAnswer(QStringLiteral(" Я\tвижу  ДОМ. ")), QStringLiteral("я вижу дом"));
}

TEST_F(ListeningServiceTest, WordBooksKeepThoseWithAnId)
{
    backend.setFault(VocabularyApi::userWordbooksPath, zt::StandInFault{.body = QByteArray(R"({"code":2000,"message":"ok","data":[
        {"wordbookId":"a","title":"动物世界","description":"动物","wordCount":46.7,"category":"动物"},
        {"wordbookId":"","title":"空"},
        {"title":"没有编号"},
        {"wordbookId":"b"}]})")});
    const QList<UserWordbook> books = drive(service->getUserWordbooks());
    ASSERT_EQ(books.size(), 2);
    EXPECT_EQ(books[0].wordCount, 46);
    EXPECT_EQ(books[1].title, QStringLiteral("未知词书"));
    EXPECT_EQ(books[1].category, QStringLiteral("其它"));
    EXPECT_EQ(books[1].description, QString());

    backend.setFault(VocabularyApi::userWordbooksPath, zt::StandInFault{.status = 500, .body = QByteArray("{}")});
    EXPECT_TRUE(drive(service->getUserWordbooks()).isEmpty());
}

// On the stand-in, every page of the study plan is the same day's words: the second page brings
// nothing new and the collection ends with the first page's words, each asked once.
TEST_F(ListeningServiceTest, CollectionStopsWhenAPageBringsNothingNew)
{
    const QList<ListeningQuestion> questions =
        drive(service->generateQuestionsFromLearningWords(homeBook, ListeningQuestionType::word, false));
    ASSERT_EQ(questions.size(), 20);
    EXPECT_EQ(backend.countFor(VocabularyApi::learningWordsPath), 2);
    QSet<QString> texts;
    for (const ListeningQuestion &question : questions) {
        texts.insert(question.text);
        EXPECT_TRUE(question.id.startsWith(homeBook + u'_'));
        EXPECT_TRUE(question.translation && !question.translation->isEmpty());
    }
    EXPECT_EQ(texts.size(), 20);

    // The same seed gives the same order.
    ListeningTrainingService again(7u);
    const QList<ListeningQuestion> repeated =
        drive(again.generateQuestionsFromLearningWords(homeBook, ListeningQuestionType::word, false));
    ASSERT_EQ(repeated.size(), questions.size());
    for (int i = 0; i < repeated.size(); ++i)
        EXPECT_EQ(repeated[i].text, questions[i].text);
}

TEST_F(ListeningServiceTest, PagesUntilTheTotalAndAGoalOfZeroAsksForTwenty)
{
    ASSERT_TRUE(zt::await(sp->setInt(LearningGoalService::goalKey, 0)).value_or(false));
    serveWords({word("w1", "дом", "房子"), word("w2", "кот", "猫")}, 2);
    const auto questions = drive(service->generateQuestionsFromLearningWords(QStringLiteral("b"), ListeningQuestionType::word, false));
    EXPECT_EQ(questions.size(), 2);
    EXPECT_EQ(backend.countFor(VocabularyApi::learningWordsPath), 1) << "the total was reached on the first page";
    const auto body = QJsonDocument::fromJson(backend.lastFor(VocabularyApi::learningWordsPath)->body).object();
    EXPECT_EQ(body.value(QStringLiteral("learningGoal")).toInt(), 20);
    EXPECT_EQ(body.value(QStringLiteral("learningMode")).toString(), QStringLiteral("traditional"));
}

TEST_F(ListeningServiceTest, SentencesFromExamplesOrTemplates)
{
    QJsonObject book = word("w4", "книга", "书");
    book.insert(QStringLiteral("partOfSpeech"), QStringLiteral("名词"));
    serveWords({word("w1", "окно", "窗户", "Окно открыто.", "窗户开着。"), word("w2", "кот", "猫"), word("w3", "", "空"), book});
    const auto questions =
        drive(service->generateQuestionsFromLearningWords(QStringLiteral("b"), ListeningQuestionType::sentence, false));
    ASSERT_EQ(questions.size(), 3) << "a word without text gives no sentence";
    for (const ListeningQuestion &question : questions) {
        EXPECT_EQ(question.type, ListeningQuestionType::sentence);
        if (question.id.contains(QStringLiteral("_w1_"))) {
            EXPECT_EQ(question.text, QStringLiteral("Окно открыто."));
            EXPECT_EQ(question.translation, QStringLiteral("窗户开着。"));
        } else if (question.id.contains(QStringLiteral("_w4_"))) {
            EXPECT_TRUE(ListeningTrainingService::templateSentences(QStringLiteral("книга"), QStringLiteral("名词")).contains(question.text))
                << question.text.toStdString();
        } else {
            EXPECT_EQ(question.text, QStringLiteral("Повторите: кот.")) << "no part of speech: a sentence right for any word";
            EXPECT_EQ(question.translation, QString()) << "the word's (empty) example translation";
        }
    }
}

TEST_F(ListeningServiceTest, FailuresGiveNoQuestions)
{
    backend.setFault(VocabularyApi::learningWordsPath, zt::StandInFault{.status = 500, .body = QByteArray("{}")});
    EXPECT_TRUE(drive(service->generateQuestionsFromLearningWords(homeBook, ListeningQuestionType::word, false)).isEmpty());
    // A reply that never comes: the client's time-out and retries end it, on the fake clock.
    backend.setFault(VocabularyApi::learningWordsPath, zt::StandInFault{.hold = true});
    EXPECT_TRUE(drive(service->generateQuestionsFromLearningWords(homeBook, ListeningQuestionType::word, false)).isEmpty());
    backend.clearFaults();
    backend.releaseHeld();
    // The fixture book has no words due for review.
    EXPECT_TRUE(drive(service->generateQuestionsFromLearningWords(homeBook, ListeningQuestionType::word, true)).isEmpty());
}

// The selection page closed while the words were on their way: its scope took the service
// along, and the generation, still waiting for the page, must end without touching it.
TEST_F(ListeningServiceTest, AGenerationWhoseServiceWentAwayEndsWithoutIt)
{
    backend.setFault(VocabularyApi::learningWordsPath, zt::StandInFault{.hold = true, .times = 1});
    auto gone = std::make_unique<ListeningTrainingService>(3u);
    const auto run = zt::start(gone->generateQuestionsFromLearningWords(homeBook, ListeningQuestionType::word, false));
    ASSERT_TRUE(zt::runUntil([&] { return backend.heldCount() == 1; }, std::chrono::seconds(5)));
    // Whatever the freed service held is no longer its own.
    gone.reset();
    backend.releaseHeld();
    ASSERT_TRUE(zt::runUntil([&] { return run->done; }, std::chrono::seconds(5)));
    ASSERT_TRUE(run->value.has_value()) << run->error.toStdString();
    EXPECT_TRUE(run->value->isEmpty());
}

// A template takes the word as it is, so each puts it where its dictionary form is right: a noun
// as a nominative subject (never after вижу, which wants книгу, брата), an infinitive after хочу
// or нужно (right for either aspect), an adjective as the predicate of он, anything else quoted
// after "Повторите:".
TEST(ListeningTemplatesTest, EachPartOfSpeechGetsTemplatesWhereItsDictionaryFormIsRight)
{
    struct Case
    {
        const char *word;
        const char *partOfSpeech;
        QStringList sentences;
    };
    const Case cases[] = {
        {"книга", "名词", {"Это книга.", "Где книга?", "У меня есть книга."}},
        {"брат", "名词", {"Это брат.", "Где брат?", "У меня есть брат."}},
        {"деньги", "名词", {"Это деньги.", "Где деньги?", "У меня есть деньги."}},
        {"прочитать", "动词", {"Я хочу прочитать.", "Мне нужно прочитать."}},
        {"заниматься", "动词", {"Я хочу заниматься.", "Мне нужно заниматься."}},
        {"красивый", "形容词", {"Он красивый."}},
        {"рад", "形容词", {"Он рад."}},
        {"быстро", "副词", {"Повторите: быстро."}},
        {"три", "数词", {"Повторите: три."}},
        {"приятного аппетита", "短语", {"Повторите: приятного аппетита."}},
        {"дом", "", {"Повторите: дом."}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ListeningTrainingService::templateSentences(QString::fromUtf8(c.word), QString::fromUtf8(c.partOfSpeech)),
                  c.sentences)
            << c.word;
}

TEST(ListeningTemplatesTest, TemplateSentencesAreSpelledRight)
{
    QSet<QString> words;
    for (const char *partOfSpeech : {"名词", "动词", "形容词", "副词", ""})
        for (const QString &sentence : ListeningTrainingService::templateSentences(QStringLiteral("дом"), QString::fromUtf8(partOfSpeech)))
            for (const QString &part : sentence.split(QRegularExpression(QStringLiteral("[\\s.?:]+")), Qt::SkipEmptyParts))
                words.insert(part);
    const zt::SpellingCheck check = zt::checkRussianSpelling(words);
    if (!check.unavailable.isEmpty())
        GTEST_SKIP() << check.unavailable.toStdString();
    EXPECT_TRUE(check.unknown.isEmpty()) << check.unknown.join(u' ').toStdString();
}
