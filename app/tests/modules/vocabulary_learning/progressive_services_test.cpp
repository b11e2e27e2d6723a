/*
 * Exercises the services behind a progressive learning session and two static helpers of its
 * controller: grouping, settings, verdicts, stage order, question building and audio timing. The
 * tests run on one fixture, which signs an account in through its base class and hands a fresh
 * recording speech to the question and audio services. Settings are written under the account's id
 * before the code that reads them is called. Audio tests start a task, move time on with settle,
 * act while the task still waits, and then compare what the speech recorded. Tests of shuffled
 * options compare sorted lists and look the key up through correctIndex, because the order is not
 * fixed.
 */
#include <gtest/gtest.h>

#include "fake_learning_speech.h"
#include "signed_in_feature_test.h"

#include "base/sp_service.h"
#include "modules/vocabulary_learning/progressive_learning/progressive_learning_controller.h"
#include "modules/vocabulary_learning/progressive_learning/services/progressive_learning_audio_service.h"
#include "modules/vocabulary_learning/progressive_learning/services/progressive_learning_data_service.h"
#include "modules/vocabulary_learning/progressive_learning/services/progressive_learning_question_service.h"
#include "modules/vocabulary_learning/progressive_learning/services/progressive_learning_stage_service.h"

#include "container.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <functional>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Words built without a translation all share 翻译, so a test that compares meanings between words
// has to pass its own. Without an example the optional stays unset, which the services see as a
// word with no sentence.
LearningWordData progressiveServicesWordData(const QString &id, const QString &text, const QString &translation = QStringLiteral("翻译"),
                          std::optional<QString> example = std::nullopt)
{
    return LearningWordData{.id = id, .word = text, .translation = translation, .exampleSentence = example};
}

// Runs a readiness check in the background, its answer into `out`.
QCoro::Task<void> answerInto(std::optional<bool> &out, QCoro::Task<bool> check)
{
    // QCoro tasks start at once and keep running when the returned task is dropped, so callers may
    // ignore it. `out` is a reference written after the wait: the caller's variable must outlive
    // the check, and it stays unset until the check has answered, which tells "not finished" from
    // false.
    out = co_await check;
}

// The text doubles as the id, so two words made here from the same text also share their id. Tests
// that need equal texts with different ids build the data themselves.
ProgressiveLearningWordPtr progressiveServicesWord(const QString &text, ProgressiveWordResults results = {})
{
    return ProgressiveLearningWord::create(progressiveServicesWordData(text, text), results);
}

// The services of a progressive session, with the fixture account signed in and a recording speech.
class ProgressiveServicesTest : public zt::SignedInFeatureTest
{
protected:
    void SetUp() override
    {
        // The base goes first, since it prepares the signed-in account the tests depend on. The
        // speech is made anew for each test, so recorded calls and changed delays do not carry
        // over.
        zt::SignedInFeatureTest::SetUp();
        speech = std::make_shared<FakeLearningSpeech>();
    }
    void setUserInt(const char *name, qint64 value)
    {
        // The key is the account's id directly followed by the setting's name, with no separator.
        // A name written without the id would be a different key.
        drive(zf::Container::instance().find<SpService>()->setInt(fixtureUserId + QString::fromLatin1(name), value));
    }
    void setUserText(const char *name, const QString &value)
    {
        drive(zf::Container::instance().find<SpService>()->setString(fixtureUserId + QString::fromLatin1(name), value));
    }
    void setUserSwitch(const char *name, bool on)
    {
        drive(zf::Container::instance().find<SpService>()->setBool(fixtureUserId + QString::fromLatin1(name), on));
    }

    // Shared with the services under test: a test changes its delay or switch after handing it
    // over, and reads its recorded calls while the service still holds it.
    std::shared_ptr<FakeLearningSpeech> speech;
};

// Short names keep the result tables below to one row per case.
const UserChoice K = UserChoice::know;
const UserChoice V = UserChoice::vague;
const UserChoice U = UserChoice::unknown;

} // namespace

TEST_F(ProgressiveServicesTest, GroupsKeepTheServedOrderAndOnlyTheLastIsShorter)
{
    // Twelve words in groups of five give 5, 5 and 2. Ids equal the positions, so group 1 must
    // start at id 5 and the last group must end at id 11; a reordered or dropped word would show
    // there.
    QList<LearningWordData> words;
    for (int i = 0; i < 12; ++i)
        words.append(progressiveServicesWordData(QString::number(i), QStringLiteral("слово%1").arg(i)));
    const auto groups = ProgressiveLearningDataService::createGroups(words, 5);
    // Stops the test here on a wrong count, because the next lines index groups 0 to 2 and would
    // read out of range.
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].words->size(), 5);
    EXPECT_EQ(groups[1].words->size(), 5);
    EXPECT_EQ(groups[2].words->size(), 2);
    EXPECT_EQ(groups[1].words->first()->wordData.id, "5");
    EXPECT_EQ(groups[2].words->last()->wordData.id, "11");
    EXPECT_EQ(groups[2].currentStage, LearningStage::wordDetail);
    // No words give no groups at all, not one empty group.
    EXPECT_TRUE(ProgressiveLearningDataService::createGroups({}, 5).empty());
}

TEST_F(ProgressiveServicesTest, WordsPerGroupTakesOnlyMultiplesOfFiveUpTo20)
{
    // Anything outside 5, 10, 15 and 20 falls back to 5. 7 is in range but no multiple; 25 is a
    // multiple but too large; 0 and -5 divide evenly by five and still have to be refused, so a
    // remainder check alone is not enough.
    const struct
    {
        qint64 value;
        int expected;
    } cases[] = {{7, 5}, {25, 5}, {0, 5}, {-5, 5}, {10, 10}, {15, 15}, {20, 20}, {5, 5}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        setUserInt("progressiveWordsPerGroup", c.value);
        EXPECT_EQ(ProgressiveLearningController::_getWordsPerGroupFromSettings(), c.expected);
    }
    // Puts text under the key that held a number until now, so the reader meets a value of the
    // wrong type and has to fall back instead of failing.
    setUserText("progressiveWordsPerGroup", QStringLiteral("十"));
    EXPECT_EQ(ProgressiveLearningController::_getWordsPerGroupFromSettings(), 5) << "an unreadable setting";
}

// The upload's verdict and the completion view's 70 % measure side by side: they differ on purpose.
TEST_F(ProgressiveServicesTest, UploadVerdictBesideTheCompletionMeasure)
{
    // For the upload, know and vague count as right whatever the exercises gave, while unknown is
    // wrong once choice, spelling or matching is wrong; no choice is wrong. For display, know is
    // right outright and otherwise the share of right answers among those set decides: 2 of 3 is
    // about 67 % and fails, 2 of 2 is 100 % and passes. The sentence result is left out of that
    // share: the last row would otherwise be 1 of 2, or 50 %, and fail.
    const struct
    {
        const char *name;
        ProgressiveWordResults results;
        bool uploadedCorrect;
        bool shownCorrect;
    } cases[] = {
        {"no choice", {}, false, false},
        {"know", {.userChoice = K, .multipleChoiceCorrect = false}, true, true},
        {"vague, failed spelling and matching", {.userChoice = V, .spellingCorrect = false, .matchingCorrect = false}, true, false},
        {"vague, 2 of 3 right", {.userChoice = V, .multipleChoiceCorrect = true, .spellingCorrect = true, .matchingCorrect = false}, true, false},
        {"vague, 3 of 3 right", {.userChoice = V, .multipleChoiceCorrect = true, .spellingCorrect = true, .matchingCorrect = true}, true, true},
        {"vague, 2 right none unset", {.userChoice = V, .multipleChoiceCorrect = true, .spellingCorrect = true}, true, true},
        {"vague, nothing set", {.userChoice = V}, true, false},
        {"unknown, only listening wrong", {.userChoice = U, .listeningCorrect = false}, true, false},
        {"unknown, spelling wrong", {.userChoice = U, .multipleChoiceCorrect = true, .spellingCorrect = false}, false, false},
        {"unknown, choice wrong", {.userChoice = U, .multipleChoiceCorrect = false}, false, false},
        {"unknown, matching wrong", {.userChoice = U, .matchingCorrect = false}, false, false},
        {"unknown, sentence wrong only", {.userChoice = U, .multipleChoiceCorrect = true, .sentenceFillCorrect = false}, true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto w = progressiveServicesWord(QStringLiteral("дом"), c.results);
        EXPECT_EQ(ProgressiveLearningDataService::isWordCorrectlyAnswered(*w), c.uploadedCorrect);
        EXPECT_EQ(ProgressiveLearningController::isWordCorrectForDisplay(*w), c.shownCorrect);
    }
}

// Each load puts the reason back to none before it asks, then tells why it gave no words.
TEST_F(ProgressiveServicesTest, EachLoadClearsTheEmptyReasonThenTellsIt)
{
    ProgressiveLearningDataService data;
    QList<std::optional<LearningEmptyReason>> heard;
    // Connected before the first load so that no change is missed. The signal reports changes
    // only, which is why the expected list below has three entries for two loads.
    QObject::connect(&data.emptyReason, &zf::ObservableObject::valueChanged, [&] { heard.append(data.emptyReason.value()); });
    // The HTTP status is 200 in both faults, so the reason has to come from the code in the body.
    // Code 2302 becomes noReviewContent and 6202 becomes dailyGoalCompleted.
    backend.setFault(VocabularyApi::learningWordsPath, zt::StandInFault{.status = 200, .body = R"({"code":2302})"});
    EXPECT_FALSE(drive(data.loadLearningWords(20, true, QStringLiteral("b1"))));
    backend.setFault(VocabularyApi::learningWordsPath, zt::StandInFault{.status = 200, .body = R"({"code":6202})"});
    EXPECT_FALSE(drive(data.loadLearningWords(20, false, QStringLiteral("b1"))));
    // The first load finds the reason already unset, so clearing it is silent and only
    // noReviewContent is heard. The second load first clears that value, heard as nullopt, and
    // then sets its own reason. Without the clearing, a stale reason would remain visible during
    // the second load.
    EXPECT_EQ(heard, (QList<std::optional<LearningEmptyReason>>{LearningEmptyReason::noReviewContent, std::nullopt,
                                                               LearningEmptyReason::dailyGoalCompleted}));
}

// Which stages a group passes, with the stage rules and the switches.
TEST_F(ProgressiveServicesTest, StageTable)
{
    ProgressiveLearningStageService stages;
    // Walks one group from its start to completed and returns the stages a learner would see,
    // joined by commas. Each entry of `results` becomes one word, so a path shows how the words of
    // a group together decide its stages.
    const auto path = [&](const std::vector<ProgressiveWordResults> &results) {
        ProgressiveWordList list;
        for (const auto &r : results)
            list.append(progressiveServicesWord(QStringLiteral("слово"), r));
        ProgressiveLearningGroup group(list);
        QStringList passed;
        // A new group stands at wordDetail. Moving on before the loop keeps that stage out of the
        // paths.
        group.moveToNextStage();
        // The bound of 20 moves ends the walk if a stage rule ever loops, so the test fails on its
        // comparison instead of hanging.
        for (int guard = 0; guard < 20 && group.currentStage != LearningStage::completed; ++guard) {
            // Two separate decisions meet here: the group's own rule picks the next stage, and the
            // service says whether to pass over it. A skipped stage is not recorded, but the group
            // still leaves it by its normal rule.
            if (!stages.shouldSkipStage(group.currentStage, group))
                passed.append(learningStageText(group.currentStage).mid(QStringLiteral("LearningStage.").size()));
            group.moveToNextStage();
        }
        return passed.join(u',');
    };
    const ProgressiveWordResults know{.userChoice = K};
    const ProgressiveWordResults vague{.userChoice = V};
    const ProgressiveWordResults unknownRight{.userChoice = U, .multipleChoiceCorrect = true};
    const ProgressiveWordResults unknownWrong{.userChoice = U, .multipleChoiceCorrect = false};
    const ProgressiveWordResults misspelt{.userChoice = U, .multipleChoiceCorrect = true, .spellingCorrect = false};
    // One word is enough to bring a stage in for the whole group: beside a known word, a vague one
    // adds listening and spelling, an unknown one also adds multipleChoice, a wrong choice adds
    // reviewWrong, and a misspelling adds reviewSpellingWrong.
    EXPECT_EQ(path({know, know}), "sentenceFill,matching") << "all know: word detail straight to the sentences";
    EXPECT_EQ(path({vague, know}), "listening,spelling,sentenceFill,matching") << "a vague word is not asked to choose";
    EXPECT_EQ(path({unknownWrong, know}), "listening,multipleChoice,reviewWrong,spelling,sentenceFill,matching");
    EXPECT_EQ(path({misspelt, know}), "listening,multipleChoice,spelling,reviewSpellingWrong,sentenceFill,matching");
    // The switches are set after the service was built and after it was used, so it must take up a
    // changed setting without being made again. This one stays on for the check after the next
    // switch as well.
    setUserSwitch("progressiveSpellingSkipped", true);
    EXPECT_EQ(path({unknownRight}), "listening,multipleChoice,sentenceFill,matching")
        << "spelling off: passed over, and its rule leads on to the sentences";
    setUserSwitch("progressiveSentenceReconstructionSkipped", true);
    EXPECT_EQ(path({unknownRight}), "listening,multipleChoice,matching");
}

TEST_F(ProgressiveServicesTest, ListeningVariantsAreFixedBySeed)
{
    using Q = ProgressiveLearningQuestionService;
    // The seed alone decides the result. Seed 1 turns the first о into ё and к into г; seed 2
    // changes only the last о to е; seed 3 changes the first two о, to ё and е. Seed 4 hands the
    // word back unchanged, so a caller cannot take every variant to be a wrong answer.
    EXPECT_EQ(Q::_generateWordVariant(QStringLiteral("молоко"), 1), QStringLiteral("мёлого"));
    EXPECT_EQ(Q::_generateWordVariant(QStringLiteral("молоко"), 2), QStringLiteral("молоке"));
    EXPECT_EQ(Q::_generateWordVariant(QStringLiteral("молоко"), 3), QStringLiteral("мёлеко"));
    EXPECT_EQ(Q::_generateWordVariant(QStringLiteral("молоко"), 4), QStringLiteral("молоко")) << "л has no look-alike";
    EXPECT_EQ(Q::_generateWordVariant(QStringLiteral("Москва"), 1), QStringLiteral("Мёскфа")) << "the capital stays first";
    // An empty string means no variant could be made; the question then has to find its wrong
    // options another way, as checked below for the same word.
    EXPECT_EQ(Q::_generateWordVariant(QStringLiteral("да"), 1), QString());

    Q service(speech);
    const auto milk = service.prepareListeningQuestion(progressiveServicesWord(QStringLiteral("молоко")));
    ASSERT_TRUE(milk);
    QStringList sorted = milk->options;
    sorted.sort();
    // The word itself and the results of seeds 1 to 3.
    QStringList expected{QStringLiteral("молоко"), QStringLiteral("мёлого"), QStringLiteral("молоке"), QStringLiteral("мёлеко")};
    expected.sort();
    EXPECT_EQ(sorted, expected);
    // The index has to follow the word to wherever it was placed; otherwise a right pick would be
    // marked wrong.
    EXPECT_EQ(milk->options.at(milk->correctIndex), QStringLiteral("молоко"));

    const auto yes = service.prepareListeningQuestion(progressiveServicesWord(QStringLiteral("да")));
    ASSERT_TRUE(yes);
    sorted = yes->options;
    sorted.sort();
    expected = {QStringLiteral("да"), QStringLiteral("даа"), QStringLiteral("дао"), QStringLiteral("дау")};
    expected.sort();
    EXPECT_EQ(sorted, expected) << "a two-letter word takes endings";
}

// е written for ё is a right spelling: the word heard must not come back among the wrong options
// with only its dots gone, which would mark a learner wrong for picking the word itself.
TEST_F(ProgressiveServicesTest, AListeningWordWithYoOffersNoOptionThatOnlyDropsTheDots)
{
    // Makes two spellings comparable by lowering the case and writing е for ё: "Пётр" and "Петр"
    // both become "петр".
    const auto readAlike = [](QString text) { return text.toLower().replace(u'ё', u'е'); };
    ProgressiveLearningQuestionService service(speech);
    for (const QString &word : {QStringLiteral("ещё"), QStringLiteral("всё"), QStringLiteral("идём"), QStringLiteral("счёт"),
                                QStringLiteral("самолёт"), QStringLiteral("Пётр")}) {
        SCOPED_TRACE(word.toStdString());
        const auto question = service.prepareListeningQuestion(progressiveServicesWord(word));
        ASSERT_TRUE(question);
        // Ruling out a spelling must not shorten the list: even the three-letter words still need
        // three wrong options beside the key. The loop below also relies on correctIndex pointing
        // into this list.
        ASSERT_EQ(question->options.size(), 4);
        EXPECT_EQ(question->options.at(question->correctIndex), word);
        for (int i = 0; i < question->options.size(); ++i)
            if (i != question->correctIndex)
                EXPECT_NE(readAlike(question->options.at(i)), readAlike(word)) << "offers " << question->options.at(i).toStdString();
    }
}

TEST_F(ProgressiveServicesTest, ChoiceOptionsFromDistractorsSessionWordsAndPlaceholders)
{
    ProgressiveLearningQuestionService service(speech);
    // Without groups there are no session words to borrow from, so only a word's own distractors
    // and placeholders can fill the options.
    std::vector<ProgressiveLearningGroup> none;

    const auto lonely = service.prepareMultipleChoiceQuestion(progressiveServicesWord(QStringLiteral("дом")), none);
    ASSERT_TRUE(lonely);
    QStringList sorted = lonely->options;
    sorted.sort();
    EXPECT_EQ(sorted, (QStringList{QStringLiteral("翻译"), QStringLiteral("选项1"), QStringLiteral("选项2"), QStringLiteral("选项3")}));
    EXPECT_EQ(lonely->options.at(lonely->correctIndex), QStringLiteral("翻译"));

    LearningWordData rich = progressiveServicesWordData("r", QStringLiteral("книга"), QStringLiteral("书"));
    // Six distractors are given, one of them equal to the translation. Dropping it leaves five,
    // and with the key that makes six options: own distractors are not cut down to the usual
    // three.
    rich.distractors = QStringList{QStringLiteral("笔"), QStringLiteral("书"), QStringLiteral("桌子"), QStringLiteral("椅子"),
                                   QStringLiteral("门"), QStringLiteral("窗")};
    const auto six = service.prepareMultipleChoiceQuestion(ProgressiveLearningWord::create(rich), none);
    ASSERT_TRUE(six);
    EXPECT_EQ(six->options.size(), 6) << "five usable distractors and the translation";
    EXPECT_EQ(six->options.count(QStringLiteral("书")), 1) << "the distractor equal to the key is dropped";
    EXPECT_EQ(six->options.at(six->correctIndex), QStringLiteral("书"));

    // Too few own distractors: the session's other words fill up, never the word's own text.
    ProgressiveWordList list{ProgressiveLearningWord::create(progressiveServicesWordData("a", QStringLiteral("кот"), QStringLiteral("猫"))),
                             ProgressiveLearningWord::create(progressiveServicesWordData("b", QStringLiteral("пёс"), QStringLiteral("狗"))),
                             ProgressiveLearningWord::create(progressiveServicesWordData("c", QStringLiteral("рыба"), QStringLiteral("鱼"))),
                             ProgressiveLearningWord::create(progressiveServicesWordData("d", QStringLiteral("кот"), QStringLiteral("公猫")))};
    std::vector<ProgressiveLearningGroup> groups;
    groups.emplace_back(list);
    // кот borrows 狗 and 鱼 and still lacks one wrong option. The filler is 选项3, not 选项1, because
    // its number continues after the two wrong options already taken.
    const auto cat = service.prepareMultipleChoiceQuestion(list.first(), groups);
    ASSERT_TRUE(cat);
    sorted = cat->options;
    sorted.sort();
    QStringList expected{QStringLiteral("猫"), QStringLiteral("狗"), QStringLiteral("鱼"), QStringLiteral("选项3")};
    expected.sort();
    EXPECT_EQ(sorted, expected) << "the other кот's meaning is no distractor";

    // The session's words fill up past the distractors already taken: a meaning the word's own
    // distractors hold comes once, and no placeholder takes the place of a real word.
    LearningWordData owl = progressiveServicesWordData("f", QStringLiteral("сова"), QStringLiteral("猫头鹰"));
    owl.distractors = QStringList{QStringLiteral("狗")};
    ProgressiveWordList birds{ProgressiveLearningWord::create(owl),
                              ProgressiveLearningWord::create(progressiveServicesWordData("g", QStringLiteral("пёс"), QStringLiteral("狗"))),
                              ProgressiveLearningWord::create(progressiveServicesWordData("h", QStringLiteral("рыба"), QStringLiteral("鱼"))),
                              ProgressiveLearningWord::create(progressiveServicesWordData("i", QStringLiteral("птица"), QStringLiteral("鸟")))};
    std::vector<ProgressiveLearningGroup> flock;
    flock.emplace_back(birds);
    // The own distractor 狗 comes first, the session's 狗 is passed over as a duplicate, and 鱼 and 鸟
    // bring the wrong options to three. Counting the duplicate as a filled place would leave room
    // for a placeholder.
    const auto bird = service.prepareMultipleChoiceQuestion(birds.first(), flock);
    ASSERT_TRUE(bird);
    sorted = bird->options;
    sorted.sort();
    expected = {QStringLiteral("猫头鹰"), QStringLiteral("狗"), QStringLiteral("鱼"), QStringLiteral("鸟")};
    expected.sort();
    EXPECT_EQ(sorted, expected);

    EXPECT_FALSE(service.prepareMultipleChoiceQuestion(ProgressiveLearningWord::create(progressiveServicesWordData("e", QStringLiteral("дом"), QString())), none))
        << "no translation, no question";
}

TEST_F(ProgressiveServicesTest, SentenceWordsKeepStressMarksAndSplitHyphens)
{
    using Q = ProgressiveLearningQuestionService;
    // Words keep their sentence order and their case, and the closing full stop belongs to none of
    // them.
    EXPECT_EQ(Q::_extractWordsFromSentence(QStringLiteral("Я читаю книгу.")),
              (QStringList{QStringLiteral("Я"), QStringLiteral("читаю"), QStringLiteral("книгу")}));
    EXPECT_EQ(Q::_extractWordsFromSentence(QStringLiteral("Скажи что-то!")),
              (QStringList{QStringLiteral("Скажи"), QStringLiteral("что"), QStringLiteral("то")}));
    // U+0301 is a combining mark, not a letter. A split on everything that is not a letter would
    // cut the word into "за" and "мок".
    EXPECT_EQ(Q::_extractWordsFromSentence(QStringLiteral("Это за\u0301мок, 2 раза")),
              (QStringList{QStringLiteral("Это"), QStringLiteral("за\u0301мок"), QStringLiteral("раза")}))
        << "the stress mark stays inside its word; digits separate";

    Q service(speech);
    const auto question = service.prepareSentenceReconstructionQuestion(ProgressiveLearningWord::create(
        progressiveServicesWordData("k", QStringLiteral("книга"), QStringLiteral("书"), QStringLiteral("Я читаю книгу."))));
    ASSERT_TRUE(question);
    EXPECT_EQ(question->correctWords, (QStringList{QStringLiteral("Я"), QStringLiteral("читаю"), QStringLiteral("книгу")}));
    // Three different words have six orders, so a plain shuffle would return the solved sentence
    // about one time in six. This check holds on every run only because the service does not hand
    // out the original order.
    EXPECT_NE(question->shuffledWords, question->correctWords);
    QStringList sorted = question->shuffledWords;
    sorted.sort();
    QStringList expected = question->correctWords;
    expected.sort();
    EXPECT_EQ(sorted, expected);
    // A single word has no second order, so a shuffled list that differs from the answer cannot
    // exist.
    EXPECT_FALSE(service.prepareSentenceReconstructionQuestion(ProgressiveLearningWord::create(
        progressiveServicesWordData("s", QStringLiteral("стоп"), QStringLiteral("停"), QStringLiteral("Стоп!")))))
        << "one word is no exercise";
    // This helper sets no example sentence, so there is nothing to rebuild and no question comes
    // back.
    EXPECT_FALSE(service.prepareSentenceReconstructionQuestion(progressiveServicesWord(QStringLiteral("дом"))));
}

TEST_F(ProgressiveServicesTest, ReadinessSharesALoadAndStopsAtACancellation)
{
    // Gives each fetch a length of 100 ms, so that a second request or a cancellation can arrive
    // while it is still running.
    speech->preloadDelay = 100ms;
    ProgressiveLearningAudioService audio(speech);
    const auto milk = ProgressiveLearningWord::create(progressiveServicesWordData("m", QStringLiteral("молоко"), QStringLiteral("牛奶"), QStringLiteral("Я пью молоко.")));
    // The key joins the text and a language taken from its script, Cyrillic giving ru and Chinese
    // characters zh. A word without an example has no example key.
    EXPECT_EQ(ProgressiveLearningAudioService::wordKey(milk->wordData), QStringLiteral("молоко_ru"));
    EXPECT_EQ(ProgressiveLearningAudioService::wordKey(progressiveServicesWordData("z", QStringLiteral("你好"))), QStringLiteral("你好_zh"));
    EXPECT_FALSE(ProgressiveLearningAudioService::exampleKey(progressiveServicesWordData("z", QStringLiteral("дом"))));

    // Two at once: one fetch, both ready.
    std::optional<bool> first;
    std::optional<bool> second;
    // The call runs until its first wait and then returns, so the second request below arrives
    // while the first load is under way and has to join it.
    answerInto(first, audio.ensureWordAudioReady(milk));
    answerInto(second, audio.ensureWordAudioReady(milk));
    settle(1000ms);
    EXPECT_EQ(first, true);
    EXPECT_EQ(second, true);
    // Matches the word's own fetch only: the example contains молоко too, but its entry has other
    // text right after "preload:".
    EXPECT_EQ(speech->calls.filter(QStringLiteral("preload:молоко@")).size(), 1);

    // Cancelled during the word's own fetch: not ready, the example is left.
    speech->calls.clear();
    std::optional<bool> duringWord;
    answerInto(duringWord, audio.ensureWordAudioReady(milk));
    // No time has passed since the request began, so the cancellation lands before the word's 100
    // ms fetch can end.
    audio.cancelAudioRequest(*milk);
    settle(1000ms);
    EXPECT_EQ(duringWord, false);
    EXPECT_TRUE(speech->calls.filter(QStringLiteral("preload:Я пью молоко.")).isEmpty());

    // Cancelled and not cleared: nothing is fetched.
    speech->calls.clear();
    // A cancellation stays in force for later requests of the same word. This one must answer
    // false at once, without asking the speech for anything.
    audio.cancelAudioRequest(*milk);
    std::optional<bool> cancelled;
    answerInto(cancelled, audio.ensureWordAudioReady(milk));
    settle(400ms);
    EXPECT_EQ(cancelled, false);
    EXPECT_TRUE(speech->calls.isEmpty());

    // Cancelled while the example is fetched: the word is ready.
    audio.clearCancelledRequests();
    speech->calls.clear();
    std::optional<bool> duringExample;
    answerInto(duringExample, audio.ensureWordAudioReady(milk));
    time.advance(100ms); // the word's fetch
    settle(250ms);       // the pause and into the example's fetch
    // The cancellation below tests the right moment only if the example's fetch has begun and not
    // yet ended. That window is 100 ms wide, so a change to the preload delay or to the pause in
    // the service means choosing the two waits above anew.
    ASSERT_EQ(speech->calls.filter(QStringLiteral("preload:Я пью молоко.")).size(), 1);
    audio.cancelAudioRequest(*milk);
    settle(600ms);
    // The example is an extra: losing it does not undo the word's readiness, whereas a
    // cancellation during the word's own fetch gave false above.
    EXPECT_EQ(duringExample, true);
}

TEST_F(ProgressiveServicesTest, AutoPlayFollowsTheSwitchAndTheLanguage)
{
    ProgressiveLearningAudioService audio(speech);
    speech->autoPlaySwitch = false;
    // Run to its end before checking, so an empty list means the play was declined and not merely
    // still waiting.
    driveVoid(audio.autoPlayCurrentWord(progressiveServicesWord(QStringLiteral("дом"))));
    EXPECT_TRUE(speech->spoken.isEmpty());
    speech->autoPlaySwitch = true;
    // Left running on purpose; settle then carries it past the pause before it speaks. The entry
    // checked below also holds the language, zh, which the service worked out from the text.
    audio.autoPlayCurrentWord(progressiveServicesWord(QStringLiteral("你好")));
    settle(400ms);
    EXPECT_TRUE(speech->calls.filter(QStringLiteral("speak:你好:zh@")).size() == 1) << speech->calls.join(u' ').toStdString();
}

// An automatic play waits before it speaks: a stop, a text spoken by hand or the session's end in
// that time leaves the word unspoken; only what came last is heard.
TEST_F(ProgressiveServicesTest, AutoPlayGivesWayToWhatCameWhileItWaited)
{
    speech->preloadDelay = 100ms;
    using Audio = std::unique_ptr<ProgressiveLearningAudioService>;
    // One interruption: `at` is the time from the start of the play to the moment `meanwhile`
    // acts. The action receives the owning pointer itself, not the service, so that a case can
    // destroy the service in the middle of a play.
    struct Case
    {
        const char *what;
        std::chrono::milliseconds at;
        std::function<void(Audio &)> meanwhile;
        QStringList spoken;
    };
    // The row "nothing" is the control: it shows the play does speak within the time allowed, so
    // the empty lists below it mean silence was caused by the interruption. 100 ms falls in the
    // pause before the fetch, and 250 ms falls within the 100 ms fetch that follows it.
    const std::vector<Case> cases{
        {"nothing", 100ms, [](Audio &) {}, {QStringLiteral("дом")}},
        {"a stop in the pause", 100ms, [](Audio &audio) { audio->stopAudio(); }, {}},
        {"a stop while the word is fetched", 250ms, [](Audio &audio) { audio->stopAudio(); }, {}},
        {"the example spoken by hand", 100ms, [](Audio &audio) { audio->speak(QStringLiteral("Мой дом.")); },
         {QStringLiteral("Мой дом.")}},
        {"the session closed", 100ms, [](Audio &audio) { audio.reset(); }, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The speech is shared by all cases, so its list is emptied here. The service is new in
        // each round, so a stop from one case cannot silence the next.
        speech->spoken.clear();
        Audio audio = std::make_unique<ProgressiveLearningAudioService>(speech);
        audio->autoPlayCurrentWord(progressiveServicesWord(QStringLiteral("дом")));
        settle(c.at);
        // In the last case the service is gone after this call while its play is still waiting.
        // The waiting coroutine must notice that when it wakes, before it touches any member.
        c.meanwhile(audio);
        // Long enough for the rest of the pause and the fetch, so a play that was wrongly kept
        // alive would speak before the comparison.
        settle(600ms);
        EXPECT_EQ(speech->spoken, c.spoken);
    }
}
