#include "dictionary_controller_fixture.h"

#include "modules/dictionary/managers/dictionary_favorite_manager.h"
#include "modules/dictionary/managers/dictionary_history_manager.h"
#include "modules/dictionary/managers/dictionary_morphology_manager.h"
#include "modules/dictionary/managers/dictionary_query_stack_manager.h"
#include "modules/favorites/favorite_word_api.h"
#include "modules/favorites/favorite_word_service.h"

#include <functional>

namespace {

// The id is absent unless given. History, stack and morphology tests work by word alone, while the
// favourite tests need the id, since it is what gets sent as `wordId`.
DictionaryData entryFor(const QString &word, std::optional<qint64> id = std::nullopt)
{
    DictionaryData entry;
    entry.id = id;
    entry.type = QStringLiteral("word");
    entry.query = word;
    entry.originalForm = word;
    return entry;
}

// Reduces a stack to its words, so that order and content can be compared in one expectation.
QStringList queries(const QList<DictionaryData> &stack)
{
    QStringList out;
    for (const auto &entry : stack)
        out << entry.query;
    return out;
}

// ---- history

class DictionaryHistoryTest : public DictionaryTest
{
protected:
    // The additions are not driven to an end here, so a caller that depends on the stored list has
    // to let the writes settle first.
    void addAll(DictionaryHistoryManager &history, const QStringList &words)
    {
        for (const auto &word : words)
            history.addToSearchHistory(word);
    }
    // Gives слово0, слово1 and so on, in the order of adding, which makes the first word the
    // oldest.
    static QStringList numbered(int count)
    {
        QStringList words;
        for (int i = 0; i < count; ++i)
            words << QStringLiteral("слово%1").arg(i);
        return words;
    }
    // Takes its list by value, so reversing in place leaves the caller's copy in adding order.
    static QStringList newestFirst(QStringList words)
    {
        std::reverse(words.begin(), words.end());
        return words;
    }
};

TEST_F(DictionaryHistoryTest, KeepsTenDistinctWordsNewestFirst)
{
    // Each case adds its words, runs the optional `then` step and names the list that must result,
    // newest first.
    struct Case
    {
        const char *name;
        QStringList added;
        std::function<void(DictionaryHistoryTest &, DictionaryHistoryManager &)> then;
        QStringList expected;
    };
    const QStringList ten = numbered(10);
    const QStringList tenNewestFirst = newestFirst(ten);
    // In the first case the list is б, а before а is added again, and it stays б, а: a repeat is
    // not moved to the front. With eleven words слово0 falls out and слово10 leads. Indexes count
    // from the newest word, so removing 1 from в, б, а takes out б. Index 10 is just past the end
    // of ten; nothing is removed, yet the call still reports true.
    const Case cases[] = {
        {"a word already second stays where it is", {QStringLiteral("а"), QStringLiteral("б")},
         [](auto &, auto &h) { h.addToSearchHistory(QStringLiteral("а")); }, {QStringLiteral("б"), QStringLiteral("а")}},
        {"comparison is case-sensitive", {QStringLiteral("дом")},
         [](auto &, auto &h) { h.addToSearchHistory(QStringLiteral("Дом")); }, {QStringLiteral("Дом"), QStringLiteral("дом")}},
        {"the eleventh word drops the oldest", numbered(11), nullptr, newestFirst(numbered(11).mid(1))},
        {"blanks are ignored", {QStringLiteral("дом"), QStringLiteral("   "), QString()}, nullptr, {QStringLiteral("дом")}},
        {"index 10 of ten removes nothing", ten,
         [](auto &t, auto &h) { EXPECT_EQ(t.drive(h.removeSearchHistoryAt(10)), true); }, tenNewestFirst},
        {"a negative index removes nothing", ten, [](auto &t, auto &h) { t.drive(h.removeSearchHistoryAt(-1)); },
         tenNewestFirst},
        {"an index in the list removes that word", {QStringLiteral("а"), QStringLiteral("б"), QStringLiteral("в")},
         [](auto &t, auto &h) { EXPECT_EQ(t.drive(h.removeSearchHistoryAt(1)), true); },
         {QStringLiteral("в"), QStringLiteral("а")}},
        {"clearing empties it", ten, [](auto &t, auto &h) { EXPECT_EQ(t.drive(h.clearSearchHistory()), true); }, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        DictionaryHistoryManager history;
        // `initialize` reads the stored history, and the cases share one store, so the words left
        // by the previous case have to be cleared before this one adds its own.
        run(history.initialize());
        drive(history.clearSearchHistory());
        addAll(history, c.added);
        if (c.then)
            c.then(*this, history);
        EXPECT_EQ(history.searchHistory(), c.expected);

        // What the list shows is what the next start reads back.
        settle(std::chrono::milliseconds(60));
        // A new manager holds nothing from the first, so its list can come only from the store.
        // The wait above gives the pending writes time to get there.
        DictionaryHistoryManager reloaded;
        run(reloaded.initialize());
        EXPECT_EQ(reloaded.searchHistory(), c.expected);
    }
}

TEST_F(DictionaryHistoryTest, RemovingOrClearingReportsAFailedWrite)
{
    DictionaryHistoryManager history;
    run(history.initialize());
    addAll(history, {QStringLiteral("а"), QStringLiteral("б"), QStringLiteral("в")});
    // The additions must be written before the store is broken, so that the failures below belong
    // to the removal and the clearing alone.
    settle(std::chrono::milliseconds(60));
    breakPreferencesStore();

    // The list changes even when the write fails: index 0 is в, the newest, and it is gone
    // although the call returns false. There is no rollback, unlike with the favourite mark.
    EXPECT_EQ(drive(history.removeSearchHistoryAt(0)), false);
    EXPECT_EQ(history.searchHistory(), (QStringList{QStringLiteral("б"), QStringLiteral("а")}));
    EXPECT_EQ(drive(history.clearSearchHistory()), false);
    EXPECT_TRUE(history.searchHistory().isEmpty());
}

// ---- query stack

TEST(DictionaryQueryStackTest, PushAfterGoingBackDropsTheForwardPart)
{
    DictionaryQueryStackManager stack;
    // After three pushes the index is 2. Going back twice returns B, then A, and leaves the index
    // at 0 with B and C still ahead.
    for (const char *word : {"A", "B", "C"})
        stack.addToStack(entryFor(QString::fromLatin1(word)));
    ASSERT_EQ(stack.goBack()->query, QStringLiteral("B"));
    ASSERT_EQ(stack.goBack()->query, QStringLiteral("A"));
    EXPECT_TRUE(stack.canGoForward());

    // Pushing from index 0 cuts off B and C before D is added, so the stack is A, D with the index
    // at 1 and nothing ahead.
    stack.addToStack(entryFor(QStringLiteral("D")));
    EXPECT_EQ(queries(stack.stack()), (QStringList{QStringLiteral("A"), QStringLiteral("D")}));
    EXPECT_EQ(stack.currentIndex(), 1);
    EXPECT_FALSE(stack.canGoForward());
    EXPECT_FALSE(stack.goForward().has_value());
    EXPECT_EQ(stack.goBack()->query, QStringLiteral("A"));
    EXPECT_EQ(stack.goForward()->query, QStringLiteral("D"));
}

TEST(DictionaryQueryStackTest, HoldsTheLastTwentyAndStopsAtBothEnds)
{
    DictionaryQueryStackManager stack;
    // An empty stack has index -1, and going back returns nothing instead of failing.
    EXPECT_FALSE(stack.goBack().has_value());
    EXPECT_EQ(stack.currentIndex(), -1);
    // The twenty-first push drops "1" from the front. The index then stays at 19, which is the
    // place of "21", the entry just added.
    for (int i = 1; i <= 21; ++i)
        stack.addToStack(entryFor(QString::number(i)));
    EXPECT_EQ(stack.stack().size(), 20);
    EXPECT_EQ(stack.stack().first().query, QStringLiteral("2"));
    EXPECT_EQ(stack.currentIndex(), 19);

    while (stack.canGoBack())
        stack.goBack();
    EXPECT_EQ(stack.currentIndex(), 0);
    // A refused step must leave the index at 0; letting it slip to -1 would make a filled stack
    // look empty.
    EXPECT_FALSE(stack.goBack().has_value());
    EXPECT_EQ(stack.currentIndex(), 0);

    // The same entry twice is kept twice.
    DictionaryQueryStackManager repeated;
    repeated.addToStack(entryFor(QStringLiteral("A")));
    repeated.addToStack(entryFor(QStringLiteral("A")));
    EXPECT_EQ(repeated.stack().size(), 2);
}

// ---- result sections

TEST(DictionaryResultControllerTest, EtymologyStartsCollapsedAndResetRestoresEveryDefault)
{
    DictionaryResultController sections;
    // Walks through the whole key list, so a new key in it is expected to start expanded unless
    // this condition is changed too.
    for (DictionarySectionKey key : allDictionarySectionKeys)
        EXPECT_EQ(sections.isSectionExpanded(key), key != DictionarySectionKey::etymology) << toString(key).toStdString();

    sections.toggleSection(DictionarySectionKey::etymology);
    sections.toggleSection(DictionarySectionKey::grammar);
    EXPECT_TRUE(sections.isSectionExpanded(DictionarySectionKey::etymology));
    // Set through the enum key and read through the plain name "grammar": both ways must reach the
    // same state. The plain name is not what `toString` returns, which carries the prefix
    // "DictionarySectionKey.".
    EXPECT_FALSE(sections.isExpanded(QStringLiteral("grammar")));
    sections.toggle(QStringLiteral("grammar"));
    EXPECT_TRUE(sections.isSectionExpanded(DictionarySectionKey::grammar));

    // Etymology is expanded at this point, so the reset has to collapse it again and not merely
    // expand everything.
    sections.resetSections();
    EXPECT_FALSE(sections.isSectionExpanded(DictionarySectionKey::etymology));
    EXPECT_EQ(toString(DictionarySectionKey::usageExamples), QStringLiteral("DictionarySectionKey.usageExamples"));
    // The limit is exclusive: 599 is narrow and 600 is not.
    EXPECT_TRUE(DictionaryResultController::isNarrowScreen(599));
    EXPECT_FALSE(DictionaryResultController::isNarrowScreen(600));
}

// ---- favourites

// A category dialog that records what it was offered and answers as told.
class FakeChooser : public FavoriteCategoryChooser
{
public:
    bool cancel = false;
    QList<qint64> offered;
    QCoro::Task<std::optional<qint64>> choose(QList<FavoriteCategoryResponse> categories) override
    {
        // Clearing first means `offered` describes the latest call only. It is filled before the
        // cancel check, so a cancelled choice still shows what was on offer.
        offered.clear();
        for (const auto &category : categories)
            offered << category.id;
        // An empty list answers like a cancelled dialog, which also keeps `first()` from being
        // called on it.
        if (cancel || categories.isEmpty())
            co_return std::nullopt;
        co_return categories.first().id;
    }
};

class DictionaryFavoriteTest : public DictionaryTest
{
protected:
    void SetUp() override
    {
        DictionaryTest::SetUp();
        // Registered before the tests fetch the service through `FavoriteWordService::to()`.
        FavoriteWordService::registerOnce();
        chooser = std::make_shared<FakeChooser>();
        // The manager and the test share the chooser, so a test can set `cancel` or read `offered`
        // after the manager has been given it.
        manager.fallbackChooser = chooser;
    }
    void refuse(const QString &path)
    {
        // The refusal is carried by the body, as "success" false, so the request itself does get
        // an answer.
        backend.setFault(path, zt::StandInFault{.body = QByteArray(R"({"success":false,"code":500,"message":"no"})")});
    }

    DictionaryFavoriteManager manager;
    std::shared_ptr<FakeChooser> chooser;
    // A word the fixture account has no favourite of (its word books' favourites include книга).
    const DictionaryData entry = entryFor(QStringLiteral("карандаш"), 4242);
};

TEST_F(DictionaryFavoriteTest, TheMarkFollowsTheServiceAndRollsBackOnRefusal)
{
    // `refusedPath` points to the path that must fail in this case, or is null when the backend
    // accepts the request.
    struct Case
    {
        const char *name;
        bool startFavorited;
        const QString *refusedPath;
        bool expected;
        const char *toast;
    };
    const Case cases[] = {
        {"adding accepted", false, nullptr, true, "已添加到收藏"},
        {"adding refused", false, &FavoriteWordApi::favoritePath, false, "收藏失败，请稍后重试"},
        {"removing accepted", true, nullptr, false, "已取消收藏"},
        {"removing refused", true, &FavoriteWordApi::unfavoritePath, true, "取消收藏失败，请稍后重试"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The refusal from the second case would otherwise still stand in the third, where the
        // preparation has to add a favourite through the same path.
        backend.clearFaults();
        // The backend keeps its state from case to case, so the start state is read first and
        // toggled only if it differs. The first case, for example, ends favourited and the second
        // must start without the mark.
        run(manager.checkFavoriteStatus(entry));
        if (manager.isFavorited() != c.startFavorited)
            run(manager.toggleFavorite(entry));
        ASSERT_EQ(manager.isFavorited(), c.startFavorited);
        // The preparing toggle may have shown a toast of its own, which must not count towards the
        // single one expected below.
        toasts->clear();
        ToastUtils::resetForTest();
        if (c.refusedPath)
            refuse(*c.refusedPath);

        run(manager.toggleFavorite(entry));
        EXPECT_EQ(manager.isFavorited(), c.expected);
        // Checked for accepted and refused requests alike: a flag left on after a refusal would
        // block further taps.
        EXPECT_FALSE(manager.isToggling());
        EXPECT_EQ(toastMessages(), QStringList{QString::fromUtf8(c.toast)});
    }
    // The last such request is the preparing add of the fourth case. It shows that the numeric id
    // 4242 travels as a string.
    const auto favouring = backend.lastFor(FavoriteWordApi::favoritePath);
    ASSERT_TRUE(favouring.has_value());
    const QJsonObject body = QJsonDocument::fromJson(favouring->body).object();
    EXPECT_EQ(body.value(QStringLiteral("wordType")).toString(), QStringLiteral("dictionary_cache"));
    EXPECT_EQ(body.value(QStringLiteral("wordId")).toString(), QStringLiteral("4242"));
}

TEST_F(DictionaryFavoriteTest, TheMarkIsOnWhileTheRequestRunsAndASecondTapIsIgnored)
{
    backend.setFault(FavoriteWordApi::favoritePath, zt::StandInFault{.hold = true, .times = 1});
    // The coroutine takes what it needs as parameters, not as captures. Parameters live in the
    // coroutine's own frame, whereas captures would be gone with the temporary lambda while the
    // request is still held.
    auto pending = zt::start([](DictionaryFavoriteManager &m, DictionaryData e) -> QCoro::Task<bool> {
        auto toggling = m.toggleFavorite(e);
        co_await toggling;
        co_return true;
    }(manager, entry));
    // Waits until the backend holds the request, so that the checks below see the state in the
    // middle of the call.
    ASSERT_TRUE(zt::runUntil([&] { return backend.heldCount() == 1; }));
    // The mark is set before the answer arrives; a refusal would take it back, as the table test
    // above shows.
    EXPECT_TRUE(manager.isFavorited());
    EXPECT_TRUE(manager.isToggling());
    // The second tap returns while the first is still pending. The count stays at 1 and the mark
    // stays on, so the tap is dropped and not queued.
    run(manager.toggleFavorite(entry));
    EXPECT_EQ(requestsTo(FavoriteWordApi::favoritePath), 1);

    backend.releaseHeld();
    ASSERT_TRUE(zt::runUntil([&] { return pending->done; }));
    EXPECT_TRUE(manager.isFavorited());
    EXPECT_FALSE(manager.isToggling());
}

TEST_F(DictionaryFavoriteTest, NothingIsFavouredWithoutAnIdACategoryOrALogin)
{
    // An entry without a usable id reads as not favoured and fails after the category choice.
    const DictionaryData noId = entryFor(QStringLiteral("карандаш"), 0);
    run(manager.checkFavoriteStatus(noId));
    EXPECT_FALSE(manager.isFavorited());
    run(manager.toggleFavorite(noId));
    EXPECT_FALSE(chooser->offered.isEmpty());
    EXPECT_EQ(toastMessages(), QStringList{QStringLiteral("当前单词数据异常，无法收藏")});

    // Cancelling the choice says nothing.
    toasts->clear();
    chooser->cancel = true;
    run(manager.toggleFavorite(entry));
    EXPECT_TRUE(toastMessages().isEmpty());
    EXPECT_FALSE(manager.isFavorited());
    // Covers both attempts so far: neither the unusable id nor the cancelled choice reached the
    // favourite request.
    EXPECT_EQ(requestsTo(FavoriteWordApi::favoritePath), 0);

    // `cancel` is still set, and a cancelled choice is silent, so the login message can appear
    // only if login is checked before the category is asked for.
    auth->isLoggedIn.setValue(false);
    run(manager.toggleFavorite(entry));
    EXPECT_EQ(toastMessages(), QStringList{QStringLiteral("请先登录后再收藏单词")});
}

// перевод favourited in a word book (its "russian_word" record) is a favourite in the dictionary
// too, under its dictionary id; taking the dictionary's mark away removes that record, once.
TEST_F(DictionaryFavoriteTest, AWordBookFavouriteMarksTheDictionaryEntryOfTheSameWord)
{
    FavoriteWordService &service = FavoriteWordService::to();
    const QString bookWordId = QStringLiteral("cacf492d4ad76387c4ff4fe0");
    const auto categories = drive(service.getFavoriteCategories()).value_or(QList<FavoriteCategoryResponse>());
    ASSERT_FALSE(categories.isEmpty());
    ASSERT_TRUE(drive(service.favoriteWord(categories.first().id, bookWordId, QStringLiteral("russian_word"))).value_or(false));
    // Adding the favourite went through the service, so its cache is emptied to make the check
    // below find the record on the backend.
    service.clearFavoriteStatusCache();

    // Written with a stress mark and a capital, as a look-up may show it.
    const DictionaryData word = entryFor(QStringLiteral("Перево\u0301д"), 10121);
    // The record is stored under another id and type than the entry's 10121, so only the word
    // itself can connect them, with the stress mark and the capital letter disregarded.
    run(manager.checkFavoriteStatus(word));
    EXPECT_TRUE(manager.isFavorited());
    // Another word is not marked by it.
    run(manager.checkFavoriteStatus(entryFor(QStringLiteral("переводчик"), 10122)));
    // переводчик begins with перевод, so a match on the start of the word would wrongly set the
    // mark here.
    EXPECT_FALSE(manager.isFavorited());

    // The check in between moved the manager on to another word, so this entry has to be checked
    // again before its mark is toggled.
    run(manager.checkFavoriteStatus(word));
    ASSERT_TRUE(manager.isFavorited());
    run(manager.toggleFavorite(word));
    EXPECT_FALSE(manager.isFavorited());
    EXPECT_EQ(toastMessages(), QStringList{QStringLiteral("已取消收藏")});
    // The one request counted is the test's own add through the service; the toggle only removed.
    EXPECT_EQ(requestsTo(FavoriteWordApi::favoritePath), 1) << "nothing added in the dictionary";
    // The status must be known to be false. An empty cache would return no value, which does not
    // equal false.
    EXPECT_EQ(service.getCachedFavoriteStatus(QStringLiteral("russian_word"), bookWordId), false)
        << "the word book's hearts follow";
    const auto left = drive(service.getFavoriteWordsPage(std::nullopt, 1, 100, QStringLiteral("перевод")));
    // The outer optional tells whether the call produced a result, the inner one whether the
    // service returned a page.
    ASSERT_TRUE(left.has_value() && left->has_value());
    EXPECT_TRUE((*left)->records.isEmpty());
    // Without this the last check could be answered from the cache; now the backend has to confirm
    // that the record is gone.
    service.clearFavoriteStatusCache();
    run(manager.checkFavoriteStatus(word));
    EXPECT_FALSE(manager.isFavorited());
}

// The dictionary's mark follows a change of the same word's record made elsewhere while it shows.
TEST_F(DictionaryFavoriteTest, TheMarkFollowsTheWordsRecordsChangedElsewhere)
{
    FavoriteWordService &service = FavoriteWordService::to();
    const auto categories = drive(service.getFavoriteCategories()).value_or(QList<FavoriteCategoryResponse>());
    ASSERT_FALSE(categories.isEmpty());
    // This check makes the entry the one on display, which the changes below must reach.
    run(manager.checkFavoriteStatus(entry));
    ASSERT_FALSE(manager.isFavorited());
    // The change goes through the service and not through the manager. No check and no extra wait
    // follows, so the mark must already have changed when this call has finished.
    ASSERT_TRUE(drive(service.favoriteWord(categories.first().id, QStringLiteral("4242"), DictionaryFavoriteManager::wordType)).value_or(false));
    EXPECT_TRUE(manager.isFavorited()) << "favourited in the look-up sheet over the same controller's entry";
    ASSERT_TRUE(drive(service.unfavoriteWordByWordId(DictionaryFavoriteManager::wordType, QStringLiteral("4242"))).value_or(false));
    EXPECT_FALSE(manager.isFavorited());
}

// The dictionary tab stays open while the learner signs out and in again on the me tab: the mark
// of the shown entry is that of whoever is signed in now, without a new look-up.
TEST_F(DictionaryFavoriteTest, TheMarkFollowsWhoIsSignedIn)
{
    FavoriteWordService &service = FavoriteWordService::to();
    const auto categories = drive(service.getFavoriteCategories()).value_or(QList<FavoriteCategoryResponse>());
    ASSERT_FALSE(categories.isEmpty());
    ASSERT_TRUE(drive(service.favoriteWord(categories.first().id, QStringLiteral("4242"), DictionaryFavoriteManager::wordType)).value_or(false));
    // The add above may have left a cached status; clearing it makes the first check read from the
    // backend.
    service.clearFavoriteStatusCache();
    run(manager.checkFavoriteStatus(entry));
    ASSERT_TRUE(manager.isFavorited());

    auth->signOut();
    // Nobody calls the manager after the sign-out, so this wait gives its own reaction time to
    // finish.
    settle();
    EXPECT_FALSE(manager.isFavorited()) << "signed out, the mark of the last user stayed";
    EXPECT_FALSE(manager.isCheckingFavorite());

    // Signing in takes two steps, the token and then the user record with its id. The mark is read
    // only after both have settled.
    auth->login(fixtureToken);
    UserManager::_instance().updateLoginUserInfo(UserInfoBean{.userId = fixtureUserId});
    settle();
    EXPECT_TRUE(manager.isFavorited()) << "signed in again, the user's own mark is back";
    EXPECT_FALSE(manager.isCheckingFavorite());
    // Another field of the same user's record asks nothing again.
    const auto checks = requestsTo(FavoriteWordApi::checkPath);
    UserManager::_instance().updateLoginUserInfo(UserInfoBean{.userId = fixtureUserId, .nickname = QStringLiteral("小熊")});
    settle();
    EXPECT_EQ(requestsTo(FavoriteWordApi::checkPath), checks);
}

// Two checks overlap when the next entry shows before the first answer. The heart spins, and takes
// no tap, until the check of the entry on display has answered, whichever check ends first, and
// only that check sets the mark.
TEST_F(DictionaryFavoriteTest, TheCheckOfTheShownEntryOwnsTheSpinnerAndTheMark)
{
    FavoriteWordService &service = FavoriteWordService::to();
    const auto categories = drive(service.getFavoriteCategories()).value_or(QList<FavoriteCategoryResponse>());
    ASSERT_FALSE(categories.isEmpty());
    // Favoured: its check asks once. Not favoured: its check also searches the word's records,
    // which is where it is held.
    const DictionaryData favoured = entry;
    // Its check goes on to the record list, the path held below, while the favoured entry's check
    // ends without it.
    const DictionaryData plain = entryFor(QStringLiteral("ручка"), 4243);
    ASSERT_TRUE(drive(service.favoriteWord(categories.first().id, QStringLiteral("4242"), DictionaryFavoriteManager::wordType))
                    .value_or(false));

    struct Case
    {
        const char *name;
        bool heldShownLast; // the entry shown last is the one whose check is held
    };
    const Case cases[] = {
        {"the earlier check ends while the shown one runs", true},
        {"the shown one ends while the earlier check runs", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case must really send its requests; a status remembered from the previous case
        // would let a check end without reaching the held path.
        service.clearFavoriteStatusCache();
        // A fresh manager for each case, so no mark or running check carries over.
        DictionaryFavoriteManager checks;
        const DictionaryData &first = c.heldShownLast ? favoured : plain;
        const DictionaryData &shown = c.heldShownLast ? plain : favoured;
        // Holds one request only. Just the check of the plain entry reaches this path, so it is
        // the one that waits, whichever check starts first.
        backend.setFault(FavoriteWordApi::listPath, zt::StandInFault{.hold = true, .times = 1});
        const auto check = [](DictionaryFavoriteManager &m, DictionaryData e) -> QCoro::Task<bool> {
            auto checking = m.checkFavoriteStatus(e);
            co_await checking;
            co_return true;
        };
        auto earlier = zt::start(check(checks, first));
        auto latest = zt::start(check(checks, shown));
        // With `heldShownLast` true, the favoured check starts first and ends while the plain one
        // is held. With false, the plain check starts first and is held while the favoured one
        // ends. The two names follow that, so the steps below serve both cases.
        auto &ended = c.heldShownLast ? earlier : latest;
        auto &held = c.heldShownLast ? latest : earlier;
        ASSERT_TRUE(zt::runUntil([&] { return ended->done && backend.heldCount() == 1; }));
        // In the first case a check has ended, but for an entry no longer shown, so the spinner
        // must stay on. In the second the shown entry has its answer and the spinner is off
        // although the older check still runs.
        EXPECT_EQ(checks.isCheckingFavorite(), c.heldShownLast);
        if (!c.heldShownLast)
            EXPECT_TRUE(checks.isFavorited());

        backend.releaseHeld();
        ASSERT_TRUE(zt::runUntil([&] { return held->done; }));
        EXPECT_FALSE(checks.isCheckingFavorite());
        // Comparing addresses asks which entry is shown. In the second case the late answer for
        // the plain entry must not remove the mark already set.
        EXPECT_EQ(checks.isFavorited(), &shown == &favoured);
    }
}

TEST(DictionaryFavoriteChooserTest, DefaultChoiceIsTheDefaultCategoryElseTheFirst)
{
    FavoriteCategoryResponse first;
    first.id = 7;
    FavoriteCategoryResponse marked;
    marked.id = 9;
    marked.isDefault = true;
    // The marked category 9 wins although 7 comes first. Without a marked one the first is taken,
    // and an empty list gives no choice.
    EXPECT_EQ(DefaultFavoriteCategoryChooser::pick({first, marked}), 9);
    EXPECT_EQ(DefaultFavoriteCategoryChooser::pick({first}), 7);
    EXPECT_FALSE(DefaultFavoriteCategoryChooser::pick({}).has_value());
}

// ---- morphology

class DictionaryMorphologyTest : public DictionaryTest
{
protected:
    DictionaryMorphologyManager manager;
};

TEST_F(DictionaryMorphologyTest, ThePartOfSpeechChoosesTheInflectionThatIsMergedIn)
{
    // `path` is the last part of the inflection address expected for this part of speech, and null
    // means that none may be called.
    struct Case
    {
        const char *pos;
        const char *path; // none: no inflection asked
    };
    const Case cases[] = {
        {"NOUN", "declension"},          {"NPRO", "declension"},       {"ADJF", "adjective-declension"},
        {"ADJS", "adjective-declension"}, {"INFN", "verb-conjugation"}, {"VERB", "verb-conjugation"},
        {"ADVB", nullptr},
    };
    const QStringList inflections{QStringLiteral("declension"), QStringLiteral("adjective-declension"),
                                  QStringLiteral("verb-conjugation")};
    int index = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pos);
        // Each case gets a word of its own, словоа, словоб and so on, so the request counts per
        // word start at zero and no earlier answer can be mistaken for this one.
        const QString word = QStringLiteral("слово") + QChar(u'а' + index++);
        smartAnalysis(word, QString::fromLatin1(c.pos));
        // One body serves all three inflections: it carries case, number and tense together, and
        // `arg` puts the word in both places marked %1.
        const QByteArray cells = QStringLiteral(R"({"input":"%1","cells":[{"case":"nomn","number":"sing","tense":"pres","form":"%1"}]})")
                                     .arg(word)
                                     .toUtf8();
        // All three paths are given an answer, so a wrong choice shows up in the counts below
        // instead of failing for want of data.
        for (const auto &path : inflections)
            morph(path, word, cells);

        manager.clearMorphologyAnalysis();
        run(manager.analyzeMorphology(entryFor(word)));
        ASSERT_TRUE(manager.morphologyAnalysis().has_value());
        const SmartAnalysisResult &analysis = *manager.morphologyAnalysis();
        EXPECT_EQ(analysis.primaryPos, QString::fromLatin1(c.pos));
        EXPECT_EQ(analysis.analysis.normalForms.normalForms, QStringList{word});
        // Checks the paths that must stay silent as well: for NOUN the counts are 1, 0 and 0, and
        // for ADVB all three are 0.
        for (const auto &path : inflections)
            EXPECT_EQ(requestsTo(QStringLiteral("/api/morph/") + path, word), c.path && path == QLatin1String(c.path) ? 1 : 0)
                << path.toStdString();

        const auto &changes = analysis.analysis.comprehensiveChanges;
        const QString chosen = c.path ? QString::fromLatin1(c.path) : QString();
        // The three checks together require that only the chosen inflection is merged into the
        // analysis and the other two stay absent.
        EXPECT_EQ(changes.nounDeclension.has_value(), chosen == QStringLiteral("declension"));
        EXPECT_EQ(changes.adjectiveDeclension.has_value(), chosen == QStringLiteral("adjective-declension"));
        EXPECT_EQ(changes.verbConjugation.has_value(), chosen == QStringLiteral("verb-conjugation"));
        // `value(0)` gives a default cell when the list is empty, so an empty result fails the
        // comparison without an invalid access.
        if (changes.nounDeclension)
            EXPECT_EQ(changes.nounDeclension->cells.value(0).form, word);
        if (changes.verbConjugation)
            EXPECT_EQ(changes.verbConjugation->cells.value(0).form, word);
    }
}

TEST_F(DictionaryMorphologyTest, RootAnalysisRunsOnlyWhenTheStudySettingIsOn)
{
    const QString word = QStringLiteral("читать");
    // ADVB asks for no inflection, which leaves the root analysis as the only possible follow-up
    // request.
    smartAnalysis(word, QStringLiteral("ADVB"));
    morph(QStringLiteral("root-aspect-analysis"), word,
          R"({"input":"читать","root_analysis":[{"word":"читать","root":"чит","aspect":"impf"}]})");
    const QString path = QStringLiteral("/api/morph/root-aspect-analysis");

    // No study settings have been put in the container by this test yet, and that must count as
    // off.
    run(manager.analyzeMorphology(entryFor(word)));
    EXPECT_EQ(requestsTo(path), 0);

    // The container takes ownership, and the returned pointer lets the test change the settings
    // later. They are present now but not switched on, so the count has to stay at 0.
    auto *settings = zf::Container::instance().put<DictionaryStudySettings>(std::make_unique<FakeStudySettings>());
    run(manager.analyzeMorphology(entryFor(word)));
    EXPECT_EQ(requestsTo(path), 0);

    // `put` returns the interface type, hence the cast. The same object is changed in place, so
    // the manager has to read the setting on each analysis and not keep an earlier value.
    static_cast<FakeStudySettings *>(settings)->rootAnalysis = true;
    run(manager.analyzeMorphology(entryFor(word)));
    EXPECT_EQ(requestsTo(path), 1);
    ASSERT_TRUE(manager.rootAspectAnalysis().has_value());
    EXPECT_EQ(manager.rootAspectAnalysis()->rootAnalysis.value(0).root, QStringLiteral("чит"));
}

TEST_F(DictionaryMorphologyTest, OnlySingleRussianWordsAreAnalysed)
{
    struct Case
    {
        const char16_t *word;
        const char16_t *toast; // none: analysed
    };
    // A hyphen does not split a word, so по-русски is analysed. A space or Latin letters lead to
    // the same message, while an empty word has a message of its own.
    const Case cases[] = {
        {u"по-русски", nullptr},
        {u"привет мир", u"仅支持对俄语单词进行形态学分析"},
        {u"hello", u"仅支持对俄语单词进行形态学分析"},
        {u"", u"暂无可分析的俄语单词"},
    };
    smartAnalysis(QStringLiteral("по-русски"), QStringLiteral("ADVB"));
    for (const auto &c : cases) {
        const QString word = QString::fromUtf16(c.word);
        SCOPED_TRACE(word.toStdString());
        toasts->clear();
        ToastUtils::resetForTest();
        // The count runs on across the cases, so each one compares against its own starting value.
        const int before = requestsTo(QStringLiteral("/api/morph/smart-analysis"));
        run(manager.analyzeMorphology(entryFor(word)));
        // A rejected word must be stopped before any request is sent, not after an answer comes
        // back.
        EXPECT_EQ(requestsTo(QStringLiteral("/api/morph/smart-analysis")) - before, c.toast ? 0 : 1);
        EXPECT_EQ(toastMessages(), c.toast ? QStringList{QString::fromUtf16(c.toast)} : QStringList());
    }
}

} // namespace
