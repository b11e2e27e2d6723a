// FavoriteWordsController against the stand-in: paging of 20, the per-category cache and the
// load generation, deletion bookkeeping and the stored display mode.
#include "favorites_fixture.h"
#include "speech_stack.h"
#include "toast_recorder.h"

#include "modules/favorites/favorite_words_brainwash_service.h"
#include "modules/favorites/favorite_words_controller.h"

#include "base/sp_service.h"
#include "global/services/auth_service.h"
#include "modules/feature_module.h"
#include "modules/learning_statistics/learning_statistics_controller.h"
#include "modules/learning_statistics/record/learning_record_controller.h"

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

namespace {

class FavoriteWordsControllerTest : public FavoritesTest
{
protected:
    // As the route does: the binding, then the controller's first loads.
    FavoriteWordsController *open()
    {
        FavoritesBinding().dependencies();
        auto *controller = zf::Container::instance().find<FavoriteWordsController>();
        EXPECT_TRUE(zt::runUntil([&] { return !controller->isLoadingWords() && !controller->categories().isEmpty(); }));
        return controller;
    }
    static QList<qint64> idsOf(const QList<FavoriteWordResponse> &words)
    {
        QList<qint64> ids;
        for (const auto &word : words)
            ids << word.id;
        return ids;
    }
};

// A word spoken from the page ends with it: silenced while it plays, never played when its audio
// was still on its way, and no "无法播放" toast over the page shown next.
TEST_F(FavoriteWordsControllerTest, LeavingThePageEndsTheWordStillSpoken)
{
    zt::SpeechStack speech;
    ASSERT_TRUE(speech.install(*sp));
    zt::ToastRecorder toasts;
    const auto untilPlaying = [&](bool playing) {
        return zt::runUntil([&] {
            time.advance(std::chrono::milliseconds(10));
            return speech.playing() == playing;
        });
    };

    FavoriteWordsController *c = open();
    ASSERT_FALSE(c->favoriteWords().isEmpty());
    c->speakWord(c->favoriteWords().first().id);
    ASSERT_TRUE(untilPlaying(true));
    c->onClose();
    EXPECT_TRUE(untilPlaying(false)) << "the word does not play on over the page below";
    zf::Container::instance().remove<FavoriteWordsController>(QString(), true);

    c = open();
    speech.voice.setFault(zt::EdgeTtsV2ProxyPaths::generate, zt::holdFault());
    c->speakWord(c->favoriteWords().at(1).id);
    ASSERT_TRUE(zt::runUntil([&] { return speech.voice.heldCount() == 1; }));
    toasts.reset();
    c->onClose();
    speech.voice.clearFaults();
    speech.voice.releaseHeld();
    for (int i = 0; i < 100; ++i) {
        zt::runUntil([] { return false; }, std::chrono::milliseconds(2));
        time.advance(std::chrono::milliseconds(20));
    }
    EXPECT_FALSE(speech.playing());
    EXPECT_EQ(speech.device->played.size(), 1);
    EXPECT_TRUE(toasts.messages().isEmpty()) << toasts.messages().join(u' ').toStdString();
}

// A second word tapped while the first one's audio is still on its way: the speech service answers
// the first with false once the second takes over, which is no failure of the first to show.
TEST_F(FavoriteWordsControllerTest, AWordTappedWhileTheLastIsFetchedTakesOverWithoutAFailure)
{
    zt::SpeechStack speech;
    ASSERT_TRUE(speech.install(*sp));
    zt::ToastRecorder toasts;
    FavoriteWordsController *c = open();
    ASSERT_GE(c->favoriteWords().size(), 4);
    const auto title = [&](int row) { return c->displayTitle(c->favoriteWords().at(row)); };

    struct Case
    {
        const char *what;
        int first;
        int second;
    };
    for (const Case &k : {Case{"the next word", 0, 1}, Case{"a word further up", 3, 2}}) {
        SCOPED_TRACE(k.what);
        ASSERT_NE(title(k.first), title(k.second));
        speech.voice.setFault(zt::EdgeTtsV2ProxyPaths::generate, zt::holdFault());
        const int heldBefore = int(speech.voice.heldCount());
        c->speakWord(c->favoriteWords().at(k.first).id);
        ASSERT_TRUE(zt::runUntil([&] { return int(speech.voice.heldCount()) == heldBefore + 1; }));
        toasts.reset();
        c->speakWord(c->favoriteWords().at(k.second).id);
        speech.voice.clearFaults();
        speech.voice.releaseHeld();
        ASSERT_TRUE(zt::runUntil([&] {
            time.advance(std::chrono::milliseconds(10));
            return speech.playing() && speech.device->played.size() > 0;
        }));
        for (int i = 0; i < 50; ++i) {
            zt::runUntil([] { return false; }, std::chrono::milliseconds(2));
            time.advance(std::chrono::milliseconds(20));
        }
        EXPECT_TRUE(toasts.messages().isEmpty()) << toasts.messages().join(u' ').toStdString();
        EXPECT_EQ(speech.synthesized().last(), title(k.second));
        speech.device->finish();
        zt::runUntil([&] { return !speech.playing(); });
    }
}

TEST_F(FavoriteWordsControllerTest, PagesOfTwentyUntilTheLastPage)
{
    FavoriteWordsController *c = open();
    EXPECT_EQ(c->favoriteWords().size(), 20);
    EXPECT_EQ(c->totalCount(), 45);
    EXPECT_EQ(c->overallTotalCount(), 45);
    EXPECT_TRUE(c->hasMore());
    EXPECT_EQ(lastBodyTo(FavoriteWordApi::listPath), (QJsonObject{{"current", 1}, {"size", 20}}));

    driveVoid(c->loadMoreFavoriteWords());
    driveVoid(c->loadMoreFavoriteWords());
    EXPECT_EQ(c->favoriteWords().size(), 45);
    EXPECT_EQ(c->currentPage(), 3);
    EXPECT_FALSE(c->hasMore());
    EXPECT_TRUE(c->allDataLoaded());
    const int asked = requestsTo(FavoriteWordApi::listPath);
    driveVoid(c->loadMoreFavoriteWords());
    EXPECT_EQ(requestsTo(FavoriteWordApi::listPath), asked) << "3 of 3 asks for no page 4";

    // A failed next page puts the page number back, so the next scroll asks for it again.
    driveVoid(c->refreshWords());
    replyWith(FavoriteWordApi::listPath, R"({"success":false,"code":5000})");
    driveVoid(c->loadMoreFavoriteWords());
    EXPECT_EQ(c->currentPage(), 1);
    EXPECT_EQ(c->favoriteWords().size(), 20);
    EXPECT_FALSE(c->isLoadingMore());
}

// Switching to a category and back while its first page is still on its way: the late reply is
// dropped and "all" comes back from the cache with its paging position.
TEST_F(FavoriteWordsControllerTest, StaleReplyIsDroppedOnSwitchAndBack)
{
    FavoriteWordsController *c = open();
    driveVoid(c->loadMoreFavoriteWords());
    ASSERT_EQ(c->favoriteWords().size(), 40);
    const QList<qint64> all = idsOf(c->favoriteWords());

    backend.setFault(FavoriteWordApi::listPath, zt::StandInFault{.hold = true, .times = 1});
    auto toDaily = zt::start([](FavoriteWordsController *ctl) -> QCoro::Task<bool> {
        auto selecting = ctl->selectCategory(2);
        co_await selecting;
        co_return true;
    }(c));
    ASSERT_TRUE(zt::runUntil([&] { return requestsTo(FavoriteWordApi::listPath) == 3; }));
    EXPECT_TRUE(c->isLoadingWords());
    driveVoid(c->selectCategory(std::nullopt));
    EXPECT_EQ(idsOf(c->favoriteWords()), all);
    EXPECT_EQ(c->currentPage(), 2);
    EXPECT_FALSE(c->isLoadingWords());
    EXPECT_EQ(requestsTo(FavoriteWordApi::listPath), 3) << "cache hit, no request";

    backend.releaseHeld();
    ASSERT_TRUE(zt::runUntil([&] { return toDaily->done; }));
    EXPECT_EQ(idsOf(c->favoriteWords()), all);
    EXPECT_EQ(c->totalCount(), 45);
    EXPECT_FALSE(c->isLoadingWords());
    // The category was never saved (its page was loading), so it loads afresh.
    EXPECT_FALSE(c->hasCachedSelection(2));
    driveVoid(c->selectCategory(2));
    EXPECT_EQ(c->favoriteWords().size(), 18);
    EXPECT_EQ(c->overallTotalCount(), 45);
}

// A refresh that overtakes a next-page load clears its flag, so paging goes on.
TEST_F(FavoriteWordsControllerTest, RefreshOvertakingNextPageKeepsPaging)
{
    FavoriteWordsController *c = open();
    backend.setFault(FavoriteWordApi::listPath, zt::StandInFault{.hold = true, .times = 1});
    auto more = zt::start([](FavoriteWordsController *ctl) -> QCoro::Task<bool> {
        auto loading = ctl->loadMoreFavoriteWords();
        co_await loading;
        co_return true;
    }(c));
    ASSERT_TRUE(c->isLoadingMore());
    driveVoid(c->refreshWords());
    EXPECT_FALSE(c->isLoadingMore());
    backend.releaseHeld();
    ASSERT_TRUE(zt::runUntil([&] { return more->done; }));
    EXPECT_EQ(c->favoriteWords().size(), 20) << "the overtaken page is dropped";
    driveVoid(c->loadMoreFavoriteWords());
    EXPECT_EQ(c->favoriteWords().size(), 40);
}

// A deletion removes the card, lowers the totals and the chip's count, empties the category
// cache and tells the service the word is no favourite any more.
TEST_F(FavoriteWordsControllerTest, DeleteBookkeeping)
{
    FavoriteWordsController *c = open();
    driveVoid(c->selectCategory(3));
    driveVoid(c->selectCategory(std::nullopt));
    ASSERT_TRUE(c->hasCachedSelection(3));
    const FavoriteWordResponse first = c->favoriteWords().first();
    ASSERT_EQ(first.categoryId, 1);
    EXPECT_EQ(drive(service().isWordFavorited(first.wordType, first.wordId)), true);

    EXPECT_EQ(drive(c->deleteFavoriteWord(first.id)), true);
    EXPECT_EQ(c->favoriteWords().size(), 19);
    EXPECT_EQ(c->totalCount(), 44);
    EXPECT_EQ(c->overallTotalCount(), 44);
    EXPECT_EQ(c->categories().first().wordCount, 19);
    EXPECT_FALSE(c->hasCachedSelection(3));
    EXPECT_FALSE(c->hasCachedSelection(std::nullopt));
    const int checks = requestsTo(FavoriteWordApi::checkPath);
    EXPECT_EQ(drive(service().isWordFavorited(first.wordType, first.wordId)), false);
    EXPECT_EQ(requestsTo(FavoriteWordApi::checkPath), checks) << "answered from the updated cache";

    // A refused deletion changes nothing.
    replyWith(FavoriteWordApi::unfavoritePath, R"({"success":false,"code":5000,"message":"失败"})");
    const qint64 second = c->favoriteWords().first().id;
    EXPECT_EQ(drive(c->deleteFavoriteWord(second)), false);
    EXPECT_EQ(c->favoriteWords().size(), 19);
    EXPECT_EQ(c->totalCount(), 44);
}

// Looped listening over everything first loads the pages not yet seen.
TEST_F(FavoriteWordsControllerTest, EnsureAllDataLoadedFetchesTheRemainingPages)
{
    FavoriteWordsController *c = open();
    backend.clearRequests();
    driveVoid(c->ensureAllDataLoaded());
    QList<int> pages;
    for (const auto &request : backend.requests())
        if (request.path == FavoriteWordApi::listPath)
            pages << QJsonDocument::fromJson(request.body).object().value(QStringLiteral("current")).toInt();
    EXPECT_EQ(pages, (QList<int>{2, 3}));
    EXPECT_EQ(c->favoriteWords().size(), 45);
    EXPECT_TRUE(c->allDataLoaded());
}

// That load runs in the background: the list shows no "loading more" row, and a switch of
// category while it runs still keeps what the list held, from which the selection comes back.
TEST_F(FavoriteWordsControllerTest, TheBackgroundLoadSetsNoLoadingFlagAndKeepsTheCategoryCache)
{
    FavoriteWordsController *c = open();
    backend.setFault(FavoriteWordApi::listPath, zt::StandInFault{.hold = true, .times = 1});
    const auto run = zt::start([](FavoriteWordsController *ctl) -> QCoro::Task<bool> {
        co_await ctl->ensureAllDataLoaded();
        co_return true;
    }(c));
    ASSERT_TRUE(zt::runUntil([&] { return backend.heldCount() == 1; }, std::chrono::seconds(5)));
    EXPECT_FALSE(c->isLoadingMore());
    EXPECT_FALSE(c->isLoadingWords());
    driveVoid(c->selectCategory(3));
    EXPECT_TRUE(c->hasCachedSelection(std::nullopt));
    backend.releaseHeld();
    ASSERT_TRUE(zt::runUntil([&] { return run->done; }, std::chrono::seconds(5)));
    driveVoid(c->selectCategory(std::nullopt));
    EXPECT_EQ(c->favoriteWords().size(), 20) << "the first page, from the cache";
}

// The stored display mode is in force from the start; a new one is stored.
TEST_F(FavoriteWordsControllerTest, HideModeIsStored)
{
    zt::await(sp->setString(FavoriteWordsController::hideModeKey, QStringLiteral("chinese")));
    FavoriteWordsController *c = open();
    EXPECT_EQ(c->hideMode(), QStringLiteral("chinese"));
    driveVoid(c->setHideMode(QStringLiteral("russian")));
    EXPECT_EQ(sp->getString(FavoriteWordsController::hideModeKey), QStringLiteral("russian"));
}

// The module's sign-out step removes the page's controller, so the next visit starts afresh; the
// service stays for the application.
TEST_F(FavoriteWordsControllerTest, SignOutStepRemovesTheController)
{
    open();
    const FeatureModule *module = FeatureModule::find("favorites");
    ASSERT_TRUE(module && module->steps);
    const FeatureSteps steps = module->steps();
    const auto removeAll = [&steps] {
        bool removed = false;
        for (const FeatureSteps::Removal &removal : steps.removeControllers)
            removed = removal.remove() || removed;
        return removed;
    };
    ASSERT_FALSE(steps.removeControllers.empty());
    EXPECT_TRUE(removeAll());
    EXPECT_FALSE(zf::Container::instance().isRegistered<FavoriteWordsController>());
    EXPECT_TRUE(zf::Container::instance().isRegistered<FavoriteWordService>());
    EXPECT_FALSE(removeAll());
}

// Signing out runs that step through the auth service, as every module's.
TEST_F(FavoriteWordsControllerTest, SigningOutRemovesTheController)
{
    open();
    ASSERT_TRUE(zf::Container::instance().isRegistered<FavoriteWordsController>());
    zf::Container::instance().putOrFind<AuthService>([] { return std::make_unique<AuthService>(); })->signOut();
    EXPECT_FALSE(zf::Container::instance().isRegistered<FavoriteWordsController>());
}

// The user's page controllers of the modules go in one order at sign-out: the learning record's,
// then the favourites', then the statistics'.
TEST_F(FavoriteWordsControllerTest, SigningOutRemovesTheRecordsTheFavouritesAndTheStatisticsControllersInThisOrder)
{
    QStringList removed;
    const auto watch = [&removed](QObject *controller, const char *name) {
        QObject::connect(controller, &QObject::destroyed, [&removed, name] { removed << QString::fromUtf8(name); });
    };
    auto &container = zf::Container::instance();
    watch(container.put(std::make_unique<LearningStatisticsController>()), "statistics");
    watch(open(), "favorites");
    watch(container.put(std::make_unique<LearningRecordController>()), "learning record");
    zt::processEvents();

    container.putOrFind<AuthService>([] { return std::make_unique<AuthService>(); })->signOut();
    zt::processEvents();
    EXPECT_EQ(removed, (QStringList{"learning record", "favorites", "statistics"}));
}

// A category's deletion on the management page reloads the list and drops every saved one.
TEST_F(FavoriteWordsControllerTest, CategoryControllerCreatesAndDeletes)
{
    FavoriteWordsController *words = open();
    driveVoid(words->selectCategory(3));
    driveVoid(words->selectCategory(std::nullopt));
    auto *categories = zf::Container::instance().put(std::make_unique<FavoriteCategoryController>());
    ASSERT_TRUE(zt::runUntil([&] { return !categories->isLoadingCategories(); }));
    ASSERT_EQ(categories->categories().size(), 3);
    EXPECT_EQ(categories->categories().at(1).wordCount, 18);

    EXPECT_EQ(drive(categories->createCategory(QStringLiteral("旅行"), QString())), true);
    EXPECT_FALSE(lastBodyTo(FavoriteWordApi::createCategoryPath).contains(QStringLiteral("description")));
    EXPECT_EQ(categories->categories().size(), 4);

    EXPECT_EQ(drive(categories->deleteCategory(1)), false) << "the default category stays";
    EXPECT_EQ(drive(categories->deleteCategory(3)), true);
    EXPECT_EQ(categories->categories().size(), 3);
    // As the favourites page does on categoryDeleted.
    driveVoid(words->refreshWords());
    driveVoid(words->ensureAllDataLoaded());
    EXPECT_EQ(words->favoriteWords().size(), 38);
}

// The list model the page binds stays consistent through paging, a failed further page and its
// retry, a category from the server and one from the cache, and a deletion; its rows are the
// controller's words.
TEST_F(FavoriteWordsControllerTest, TheListModelFollowsPagesFailuresCategoriesAndDeletions)
{
    FavoriteWordsController *c = open();
    QAbstractItemModel *model = c->favoriteWordsModel();
    QAbstractItemModelTester tester{model, QAbstractItemModelTester::FailureReportingMode::Fatal};
    const int idRole = model->roleNames().key("favoriteId");
    const auto rowIds = [&] {
        QList<qint64> ids;
        for (int row = 0; row < model->rowCount(); ++row)
            ids << model->data(model->index(row, 0), idRole).toLongLong();
        return ids;
    };
    EXPECT_EQ(rowIds(), idsOf(c->favoriteWords()));
    EXPECT_EQ(model->rowCount(), 20);

    replyWith(FavoriteWordApi::listPath, R"({"success":false,"code":5000})");
    driveVoid(c->loadMoreFavoriteWords());
    EXPECT_EQ(model->rowCount(), 20) << "a failed page keeps what was shown";
    EXPECT_TRUE(c->hasMore());
    backend.clearFaults();
    driveVoid(c->loadMoreFavoriteWords());
    EXPECT_EQ(lastBodyTo(FavoriteWordApi::listPath).value(QStringLiteral("current")).toInt(), 2) << "the same page again";
    EXPECT_EQ(model->rowCount(), 40);

    driveVoid(c->selectCategory(2));
    EXPECT_EQ(model->rowCount(), 18);
    driveVoid(c->selectCategory(std::nullopt));
    EXPECT_EQ(model->rowCount(), 40) << "from the cache, both pages";
    EXPECT_EQ(rowIds(), idsOf(c->favoriteWords()));

    const qint64 first = c->favoriteWords().first().id;
    EXPECT_EQ(drive(c->deleteFavoriteWord(first)), true);
    EXPECT_EQ(model->rowCount(), 39);
    EXPECT_FALSE(rowIds().contains(first));
}

// The pages left while their requests run: the deletion and the new category still reach the
// server, the answers touch nothing of the controllers that are gone, and the word is then no
// favourite for the rest of the application.
TEST_F(FavoriteWordsControllerTest, RequestsOutliveTheirPagesWithoutTouchingThem)
{
    FavoriteWordsController *c = open();
    const FavoriteWordResponse first = c->favoriteWords().first();
    auto *categories = zf::Container::instance().put(std::make_unique<FavoriteCategoryController>());
    ASSERT_TRUE(zt::runUntil([&] { return !categories->isLoadingCategories(); }));
    backend.clearRequests();

    auto deleting = zt::start(c->deleteFavoriteWord(first.id));
    auto creating = zt::start(categories->createCategory(QStringLiteral("旅行"), QString()));
    auto removing = zt::start(categories->deleteCategory(3));
    c->loadCategories();
    ASSERT_TRUE(zf::Container::instance().remove<FavoriteCategoryController>(QString(), true));
    ASSERT_TRUE(zf::Container::instance().remove<FavoriteWordsController>(QString(), true));
    ASSERT_TRUE(zt::runUntil([&] { return deleting->done && creating->done && removing->done; }));
    // The categories' answer comes in after the page is gone.
    zt::runUntil([] { return false; }, std::chrono::milliseconds(300));

    for (const auto *error : {&deleting->error, &creating->error, &removing->error})
        EXPECT_TRUE(error->isEmpty()) << error->toStdString();
    EXPECT_EQ(deleting->value, false) << "no page to tell";
    EXPECT_EQ(creating->value, false);
    EXPECT_EQ(removing->value, false);
    EXPECT_EQ(requestsTo(FavoriteWordApi::unfavoritePath), 1);
    EXPECT_EQ(requestsTo(FavoriteWordApi::createCategoryPath), 1);
    EXPECT_EQ(requestsTo(FavoriteWordApi::deleteCategoryPath), 1);
    EXPECT_EQ(drive(service().isWordFavorited(first.wordType, first.wordId)), false);
}

} // namespace

namespace {

// A title with any Cyrillic letter is spoken in Russian, anything else with the Chinese voice.
TEST(FavoriteWordCardSpeech, LanguageByCyrillicLetters)
{
    const std::pair<const char *, const char *> cases[] = {
        {"дом", "ru"}, {"Ёлка", "ru"}, {"SMS-сообщение 2", "ru"}, {"Wi-Fi", "zh"}, {"123", "zh"}, {"房子", "zh"}};
    for (const auto &[text, language] : cases)
        EXPECT_EQ(FavoriteWordsController::speechLanguage(QString::fromUtf8(text)), QLatin1String(language)) << text;
}

} // namespace

// Favourites deleted from the first page move the later ones up on the server: paging on, by
// scrolling or before looped listening, still brings every other favourite, each once, in order;
// a first page deleted to its last card brings the next favourites at once.
struct DeletionCase
{
    const char *what;
    QList<int> deleted; // positions in the first page; empty: all of it
    bool loopedListening;
};

class FavouritesDeletedThenPagedOn : public FavoritesTest, public testing::WithParamInterface<DeletionCase>
{
};

TEST_P(FavouritesDeletedThenPagedOn, LosesNoFavourite)
{
    const DeletionCase &c = GetParam();
    FavoritesBinding().dependencies();
    FavoriteWordsController *controller = zf::Container::instance().find<FavoriteWordsController>();
    ASSERT_TRUE(zt::runUntil([&] { return !controller->isLoadingWords() && !controller->categories().isEmpty(); }));
    driveVoid(controller->ensureAllDataLoaded());
    QList<qint64> all;
    for (const auto &word : controller->favoriteWords())
        all << word.id;
    ASSERT_EQ(all.size(), 45);
    driveVoid(controller->refreshWords());
    ASSERT_EQ(controller->favoriteWords().size(), 20);

    QList<qint64> gone;
    for (int position = 0; position < 20; ++position) {
        if (c.deleted.isEmpty() || c.deleted.contains(position))
            gone << all.at(position);
    }
    for (qint64 id : gone)
        ASSERT_EQ(drive(controller->deleteFavoriteWord(id)), true);
    const auto shown = [controller] {
        QList<qint64> ids;
        for (const auto &word : controller->favoriteWords())
            ids << word.id;
        return ids;
    };
    if (c.deleted.isEmpty()) {
        ASSERT_TRUE(zt::runUntil([&] { return !controller->favoriteWords().isEmpty() && !controller->isLoadingMore(); }));
        EXPECT_EQ(shown(), all.mid(20, 20)) << "the emptied list fills again";
    }
    if (c.loopedListening) {
        driveVoid(controller->ensureAllDataLoaded());
    } else {
        for (int scroll = 0; scroll < 5 && controller->hasMore(); ++scroll)
            driveVoid(controller->loadMoreFavoriteWords());
    }
    QList<qint64> expected = all;
    for (qint64 id : gone)
        expected.removeAll(id);
    EXPECT_EQ(shown(), expected);
    EXPECT_FALSE(controller->hasMore());
}

INSTANTIATE_TEST_SUITE_P(FavoriteWordsController, FavouritesDeletedThenPagedOn,
                         testing::Values(DeletionCase{"OneThenScrolled", {3}, false},
                                         DeletionCase{"ThreeThenLoopedListening", {0, 7, 19}, true},
                                         DeletionCase{"TheWholeFirstPage", {}, false}),
                         [](const testing::TestParamInfo<DeletionCase> &info) { return std::string(info.param.what); });
