#include "word_games_fixture.h"

#include "modules/word_games/word_games_controller.h"

#include "base/api/vocabulary_api.h"
#include "config/app_routes.h"

#include "router.h"

#include "developer_log.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

class WordGamesHubTest : public WordGamesTest
{
protected:
    // Settling here lets the user's word books arrive. A selection is matched against that list,
    // so choosing a book any earlier would leave the hub without one.
    WordGamesController *started()
    {
        // The container takes ownership; `hub` is a plain pointer into it and must not be deleted.
        hub = zf::Container::instance().put(std::make_unique<WordGamesController>());
        settle();
        return hub;
    }
    // An unset mode or source is left out of the map altogether, so the hub's own defaults apply.
    // The book name sent is the same for every book, which shows that wordbookName() comes from
    // the user's list and not from the selection.
    void choose(const QString &bookId, std::optional<LearningMode> mode = {}, std::optional<DataSourceType> source = {})
    {
        QVariantMap result{{QStringLiteral("bookId"), bookId}, {QStringLiteral("bookName"), QStringLiteral("书")}};
        if (mode)
            result.insert(QStringLiteral("learningMode"), QVariant::fromValue(*mode));
        if (source)
            result.insert(QStringLiteral("dataSource"), QVariant::fromValue(*source));
        hub->applySelection(result);
    }
    // False covers every way of not starting: no book chosen, no words for the source, or a failed
    // load. The tests tell these apart by the toast.
    bool start(GameType type, int count)
    {
        hub->selectGameType(type);
        return drive(hub->startGame(count));
    }
    // With no request sent this is an empty object, whose fields read as 0 or false. A check that
    // `review` is false therefore needs another beside it that only a real request can meet, such
    // as the learningGoal of 20.
    QJsonObject sentBody() const
    {
        const auto request = backend.lastFor(VocabularyApi::learningWordsPath);
        return request ? QJsonDocument::fromJson(request->body).object() : QJsonObject();
    }
    // Set without `times`, the answer serves repeated requests, which a book with neither new nor
    // due words relies on: both of its requests must get it.
    void reply(const QJsonObject &body)
    {
        backend.setFault(VocabularyApi::learningWordsPath,
                         zt::StandInFault{.body = QJsonDocument(body).toJson(QJsonDocument::Compact)});
    }
    // `code` is the result inside the body, separate from the HTTP status. Left out, `data` is
    // JSON null.
    static QJsonObject envelope(int code, const QJsonValue &data = QJsonValue())
    {
        return {{QStringLiteral("code"), code}, {QStringLiteral("message"), QStringLiteral("ok")}, {QStringLiteral("data"), data}};
    }

    // Null until started() or the last test sets it; choose() and start() use it unchecked.
    WordGamesController *hub = nullptr;
};

} // namespace

TEST_F(WordGamesHubTest, ASelectionWithoutModeOrSourceGivesTraditionalNewWords)
{
    started();
    ASSERT_FALSE(hub->userWordbooks().isEmpty());
    EXPECT_FALSE(hub->hasWordbook());
    choose(QStringLiteral("no-such-book"));
    EXPECT_FALSE(hub->hasWordbook()) << "a book outside the user's list is not chosen";
    // An invalid QVariant carries no book id, so nothing is chosen.
    hub->applySelection(QVariant());
    EXPECT_FALSE(hub->hasWordbook());

    choose(homeBook);
    ASSERT_TRUE(hub->hasWordbook());
    EXPECT_EQ(hub->wordbookName(), QStringLiteral("日常生活词汇"));
    EXPECT_EQ(hub->learningMode(), LearningMode::traditional);
    EXPECT_EQ(hub->dataSource(), DataSourceType::newWords);
    EXPECT_EQ(hub->learningModeLabel(), learningModeLabel(LearningMode::traditional));
    EXPECT_EQ(hub->dataSourceLabel(), QStringLiteral("新学词"));

    choose(homeBook, LearningMode::wordFlashcard, DataSourceType::review);
    EXPECT_EQ(hub->dataSourceLabel(), QStringLiteral("复习词"));
}

TEST_F(WordGamesHubTest, WordsAreAskedWithTheModeTextTheSourceAndTheGamesCount)
{
    started();
    EXPECT_FALSE(start(GameType::adventure, 30));
    EXPECT_TRUE(toasts.contains(QStringLiteral("warning:请先选择词书")));
    choose(homeBook, LearningMode::wordFlashcard, DataSourceType::allWords);
    ASSERT_TRUE(start(GameType::crossword, 20));
    EXPECT_EQ(sentBody().value(QStringLiteral("learningGoal")).toInt(), 20);
    EXPECT_EQ(sentBody().value(QStringLiteral("learningMode")).toString(), QStringLiteral("flashcard"));
    EXPECT_FALSE(sentBody().value(QStringLiteral("review")).toBool()) << "all words are asked as new words";
    EXPECT_EQ(hub->gameWords().size(), 20);
    // The game type is still crossword, so the goal of 40 can only come from the argument: the
    // count is not tied to the type.
    ASSERT_TRUE(drive(hub->startGame(40)));
    EXPECT_EQ(sentBody().value(QStringLiteral("learningGoal")).toInt(), 40);
    EXPECT_EQ(hub->gameWords().size(), 40);
    EXPECT_FALSE(hub->isLoading());
}

TEST_F(WordGamesHubTest, ABookWithoutWordsForTheSourceGivesTheNoWordsToast)
{
    struct Case
    {
        int code;
        DataSourceType source;
        const char *toast;
    };
    started();
    // Each code goes with the source whose lack of words it reports, and the toast names that
    // source.
    for (const Case c : {Case{6202, DataSourceType::newWords, "info:该词书暂无每日学习单词，请选择其他词书或切换数据源"},
                         Case{2302, DataSourceType::review, "info:该词书暂无待复习单词，请选择其他词书或切换数据源"}}) {
        // The whole list is compared below, so a toast left from the previous case would fail this
        // one.
        toasts.clear();
        reply(envelope(c.code));
        choose(homeBook, LearningMode::traditional, c.source);
        EXPECT_FALSE(start(GameType::matchPairs, 12)) << c.code;
        EXPECT_EQ(toasts, QStringList{QString::fromUtf8(c.toast)}) << c.code;
        EXPECT_EQ(sentBody().value(QStringLiteral("review")).toBool(), c.source == DataSourceType::review);
    }
}

// All words: the day's new words while there are any; once they are learned (the backend answers
// that the day's goal is met), the book's words due for review; the no-words toast only when the
// book has neither.
TEST_F(WordGamesHubTest, AllWordsTakeTheWordsDueForReviewOnceTheDaysNewWordsAreLearned)
{
    // The fixture's first book has three words due for review in the traditional mode.
    const QString book = QStringLiteral("66f1a3c0b2d4e6f8a0c2e401");
    started();
    choose(book, LearningMode::traditional, DataSourceType::allWords);
    ASSERT_TRUE(hub->hasWordbook());
    backend.setFault(VocabularyApi::learningWordsPath,
                     zt::StandInFault{.body = QJsonDocument(envelope(6202)).toJson(QJsonDocument::Compact), .times = 1});
    const int asked = backend.countFor(VocabularyApi::learningWordsPath);
    ASSERT_TRUE(start(GameType::matchPairs, 12)) << toasts.join(u'|').toStdString();
    EXPECT_EQ(backend.countFor(VocabularyApi::learningWordsPath), asked + 2);
    EXPECT_TRUE(sentBody().value(QStringLiteral("review")).toBool()) << "the second request asks for the words due";
    EXPECT_EQ(hub->gameWords().size(), 3);
    EXPECT_TRUE(toasts.isEmpty()) << toasts.join(u'|').toStdString();
    // The fallback to review does not show in the label: all words read as 新学词.
    EXPECT_EQ(hub->dataSourceLabel(), QStringLiteral("新学词"));

    // New words only: no second request.
    choose(book, LearningMode::traditional, DataSourceType::newWords);
    backend.setFault(VocabularyApi::learningWordsPath,
                     zt::StandInFault{.body = QJsonDocument(envelope(6202)).toJson(QJsonDocument::Compact), .times = 1});
    const int before = backend.countFor(VocabularyApi::learningWordsPath);
    EXPECT_FALSE(start(GameType::matchPairs, 12));
    EXPECT_EQ(backend.countFor(VocabularyApi::learningWordsPath), before + 1);

    // A book with neither: the toast of the new words asked first.
    time.advance(6s); // past the toasts' repeat window
    toasts.clear();
    choose(book, LearningMode::traditional, DataSourceType::allWords);
    reply(envelope(6202));
    EXPECT_FALSE(start(GameType::matchPairs, 12));
    EXPECT_EQ(toasts, QStringList{QStringLiteral("info:该词书暂无每日学习单词，请选择其他词书或切换数据源")});
}

// A failed load is told apart from a book without words, and its log line keeps the stack.
TEST_F(WordGamesHubTest, AFailedWordLoadSaysSoAndLogsItsStack)
{
    started();
    choose(homeBook, LearningMode::traditional, DataSourceType::newWords);
    ASSERT_TRUE(hub->hasWordbook());
    // Here the HTTP status itself fails, unlike the 6202 answers, which arrive as ordinary
    // replies.
    backend.setFault(VocabularyApi::learningWordsPath, zt::StandInFault{.status = 500});
    // Created before the game starts, so that it is there when the failure is logged.
    zt::DeveloperLog developer;
    toasts.clear();
    EXPECT_FALSE(start(GameType::puzzle, 10));
    EXPECT_EQ(toasts, QStringList{QStringLiteral("error:加载单词失败")});
    EXPECT_FALSE(hub->isLoading());
    EXPECT_TRUE(hub->gameWords().isEmpty());
    const auto logged = std::find_if(developer.lines().begin(), developer.lines().end(), [](const QString &line) {
        return line.contains(QStringLiteral("GameDataService: 获取游戏单词失败: "));
    });
    ASSERT_NE(logged, developer.lines().end()) << developer.lines().join(u'\n').toStdString();
    EXPECT_TRUE(logged->startsWith(QStringLiteral("[Error] ErrorStack "))) << logged->toStdString();
}

TEST_F(WordGamesHubTest, ThreeWordsForThirtyStillStartTheGame)
{
    QJsonArray words;
    for (const char *text : {"дом", "кот", "вода"})
        words.append(QJsonObject{{QStringLiteral("id"), QString::fromUtf8(text)},
                                 {QStringLiteral("word"), QString::fromUtf8(text)},
                                 {QStringLiteral("translation"), QStringLiteral("词")}});
    // 2000 is the code of a successful answer. Setting this before started() is harmless, as it
    // touches only the path of the learning words.
    reply(envelope(2000, QJsonObject{{QStringLiteral("words"), words}, {QStringLiteral("totalCount"), 3}}));
    started();
    choose(homeBook);
    ASSERT_TRUE(start(GameType::adventure, 30));
    // The list is neither padded nor repeated to reach 30.
    EXPECT_EQ(hub->gameWords().size(), 3);
    EXPECT_EQ(hub->gameWords().at(1).word, QStringLiteral("кот"));
    // The words above carry no example sentence, and the missing field stays unset instead of
    // becoming an empty string.
    EXPECT_FALSE(hub->gameWords().at(0).exampleSentence.has_value());
}

TEST_F(WordGamesHubTest, ASecondTapWhileTheWordsLoadOpensOnePage)
{
    ASSERT_NE(openRoute(Routes::wordGames), nullptr) << pages().errors().join(u'\n').toStdString();
    // The route has already created the controller, so it is looked up here; started() would put
    // in another.
    hub = zf::Container::instance().find<WordGamesController>();
    settle();
    choose(homeBook);
    ASSERT_TRUE(hub->hasWordbook());
    backend.setFault(VocabularyApi::learningWordsPath, zt::StandInFault{.hold = true});
    const int depth = zf::Router::instance().depth();
    hub->openGame(1); // match pairs
    // Waiting for the held request makes sure the next taps fall inside the load.
    ASSERT_TRUE(zt::runUntil([&] { return backend.heldCount() == 1; }));
    hub->openGame(1);
    // A tap on another game is ignored too: the selected type must still be match pairs at the
    // end.
    hub->openGame(0);
    // Gives a second request time to reach the backend, so that a held count of 1 means none was
    // sent.
    settle(100ms);
    EXPECT_EQ(backend.heldCount(), 1);
    backend.releaseHeld();
    settle();
    EXPECT_EQ(zf::Router::instance().depth(), depth + 1);
    EXPECT_EQ(hub->selectedGameType(), GameType::matchPairs);
}
