/*
 * Drives the vocabulary controller through loading, mode switches, single-book refresh, deletion,
 * user changes and session starts. A test scripts the server with books() or a fault, calls the
 * controller, moves the test clock with settle() so that debounced loads fire and replies arrive,
 * then reads the list, the progress or the recorded requests. A fault with hold keeps replies back
 * until releaseHeld(), so the state in between can be checked. A switch that is started but not
 * driven shows what the controller does before any reply.
 */
#include "vocabulary_controller_fixture.h"

#include "base/controller/custom_wordbook_changes.h"
#include "config/app_routes.h"
#include "base/sp_service.h"

#include "reactive.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {
// The server's names of the modes. They are the keys of recordReplies, so a name that differs from
// the request's "learningMode" would get the default empty list instead of the scripted one.
const QString kTraditional = QStringLiteral("traditional");
const QString kFlashcard = QStringLiteral("flashcard");
const QString kCombined = QStringLiteral("combined");
const QString kProgressive = QStringLiteral("progressive");
const QString kWordsPath = QStringLiteral("/api/learning/words");
const QString kDeletePath = QStringLiteral("/api/wordbooks/delete");
const QString kSinglePath = QStringLiteral("/api/learning/records/single");

// Items of a words reply, numbered from 0 in the id, the word and the translation, so a test can
// check a position: item 3 is "слово3".
QJsonArray words(int count)
{
    QJsonArray list;
    for (int i = 0; i < count; ++i)
        list.append(QJsonObject{{"wordId", QStringLiteral("w%1").arg(i)},
                                {"word", QStringLiteral("слово%1").arg(i)},
                                {"translation", QStringLiteral("词%1").arg(i)}});
    return list;
}
} // namespace

// ---- the list and its progress

TEST_F(VocabularyControllerTest, DerivesProgressFromEachRecord)
{
    // The total comes from the record's totalCount, else from the book's wordCount, else it is 0.
    // The rows take these away one after the other.
    QJsonObject noTotal = record("b2", 3, 0);
    noTotal.remove("totalCount");
    QJsonObject noCounts = record("b3", 2, 0);
    noCounts.remove("totalCount");
    // toObject() gives a copy, so the changed book has to be inserted again or the record would
    // keep its wordCount.
    QJsonObject book3 = noCounts.value("wordbook").toObject();
    book3.remove("wordCount");
    noCounts.insert("wordbook", book3);
    QJsonObject noBook = record("b4", 1, 5);
    noBook.remove("wordbook");
    QJsonObject badDate = record("b5", 5, 20);
    badDate.insert("updatedAt", "not a date");
    QJsonObject reviewed = record("b6", 4, 8);
    reviewed.insert("todayReviewCount", 3);
    // Starts from the record without totalCount and gives its book 12 words: 3 learned of 12 is
    // 0.25.
    QJsonObject wordCountOnly = noTotal;
    QJsonObject wcBook = wordCountOnly.value("wordbook").toObject();
    wcBook.insert("wordCount", 12);
    wordCountOnly.insert("wordbook", wcBook);

    recordReplies.insert(kTraditional,
                         envelope(2000, QJsonArray{record("b1", 5, 20), wordCountOnly, noCounts, noBook, badDate, reviewed}));
    const QDateTime loadStarted(QDate(2026, 12, 15), QTime(9, 0));
    // Set before controller() is first called, because that call registers the controller and runs
    // its first load.
    time.clock.setNow(loadStarted);
    controller();

    // The record without a book stays in the list but has no progress.
    EXPECT_EQ(shownIds(), (QStringList{"b1", "b2", "b3", "", "b5", "b6"}));
    struct Expected
    {
        const char *id;
        int learned;
        int total;
        double fraction;
        int reviews;
    };
    const Expected table[] = {
        {"b1", 5, 20, 0.25, 0}, {"b2", 3, 12, 0.25, 0}, {"b3", 2, 0, 0.0, 0}, {"b5", 5, 20, 0.25, 0}, {"b6", 4, 8, 0.5, 3},
    };
    for (const Expected &row : table) {
        SCOPED_TRACE(row.id);
        const auto progress = controller().getBookProgress(row.id);
        ASSERT_TRUE(progress);
        EXPECT_EQ(progress->learnedWords, row.learned);
        EXPECT_EQ(progress->totalWords, row.total);
        // Despite its name the value is a fraction from 0 to 1, as 5 of 20 gives 0.25. With a
        // total of 0 it is 0.0, so there is no division by zero.
        EXPECT_DOUBLE_EQ(progress->progressPercentage, row.fraction);
        EXPECT_EQ(progress->wordReviewCount, row.reviews);
    }
    EXPECT_FALSE(controller().getBookProgress("b4"));
    // A date without a zone is read as local time, which is what this QDateTime constructor makes
    // as well.
    EXPECT_EQ(controller().getBookProgress("b1")->lastStudyTime, QDateTime(QDate(2026, 12, 1), QTime(8, 0)));
    // An unreadable date counts as now: the test clock's time when the reply was read, which lies
    // somewhere in the settling after the load (the real clock is a day later).
    const QDateTime unreadable = controller().getBookProgress("b5")->lastStudyTime;
    EXPECT_GE(unreadable, loadStarted);
    EXPECT_LE(unreadable, time.clock.now());
}

TEST_F(VocabularyControllerTest, FailedLoadsSetTheErrorOnlyWhenNoAnswerCame)
{
    struct Case
    {
        const char *name;
        zt::StandInFault fault;
        bool error;
        QString message;
    };
    // Only a lost connection raises the error. A refusal with code 5000 is an answer, so the flag
    // stays down and the message stays empty, whatever text the server sent.
    const Case cases[] = {
        {"no answer", zt::StandInFault{.dropConnection = true}, true, VocabularyController::noAnswerMessage},
        {"refused", zt::StandInFault{.body = envelope(5000, QJsonValue(), "服务器繁忙")}, false, QString()},
    };
    books(kTraditional, {"b1"});
    controller();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        backend.setFault(recordsPath, c.fault);
        driveVoid(controller().refreshData());
        EXPECT_EQ(controller().hasNetworkError(), c.error);
        EXPECT_EQ(controller().networkErrorMessage(), c.message);
        EXPECT_FALSE(controller().isLoading());
        // Without the fault the scripted reply is served again; the good load must lower the error
        // of the round before and leave the list as it was.
        backend.clearFaults();
        driveVoid(controller().refreshData());
        EXPECT_FALSE(controller().hasNetworkError());
        EXPECT_EQ(shownIds(), QStringList{"b1"});
    }
}

// ---- mode switches and the cache

TEST_F(VocabularyControllerTest, SwitchingToTheShownModeDoesNothing)
{
    books(kTraditional, {"b1"});
    controller();
    const int before = backend.countFor(recordsPath);
    driveVoid(controller().switchLearningMode(LearningMode::traditional));
    // Lets the debounce time pass, so that a request put off by the switch would be counted too.
    settle();
    EXPECT_EQ(backend.countFor(recordsPath), before);
    EXPECT_EQ(shownIds(), QStringList{"b1"});
}

TEST_F(VocabularyControllerTest, CachedModeShowsAtOnceAndRefreshesOnlyWhenStale)
{
    struct Case
    {
        std::chrono::minutes age;
        bool refreshed;
    };
    // The two rows stand on either side of the limit: a cache aged 29 minutes is still fresh, one
    // aged 30 minutes is asked for again.
    for (const Case c : {Case{29min, false}, Case{30min, true}}) {
        SCOPED_TRACE(c.age.count());
        books(kTraditional, {"t1"});
        books(kFlashcard, {"f1"});
        driveVoid(controller().switchLearningMode(LearningMode::traditional));
        settle();
        // Only traditional is cached after a refresh.
        driveVoid(controller().refreshData());
        driveVoid(controller().switchLearningMode(LearningMode::wordFlashcard));
        settle();
        ASSERT_EQ(shownIds(), QStringList{"f1"});
        // Traditional was cached by the refresh; its server list changes meanwhile.
        books(kTraditional, {"t1", "t2"});
        time.advance(std::chrono::duration_cast<std::chrono::milliseconds>(c.age));
        // Clears the requests of the preparation, so the counts below start at 0.
        backend.clearRequests();

        // Started but not driven: the checks that follow see what the switch does at once, before
        // it has asked the server for anything.
        controller().switchLearningMode(LearningMode::traditional);
        EXPECT_EQ(shownIds(), QStringList{"t1"}) << "the cached list shows at once";
        EXPECT_FALSE(controller().isLoading());
        // 250 ms is still within the debounce and the 200 ms after it take the wait to 450 ms,
        // past its end. Changing the controller's debounce beyond these two marks breaks the test.
        settle(250ms);
        EXPECT_EQ(backend.countFor(recordsPath), 0) << "nothing is asked before the debounce";
        settle(200ms);
        EXPECT_EQ(backend.countFor(recordsPath), c.refreshed ? 1 : 0);
        EXPECT_EQ(shownIds(), c.refreshed ? (QStringList{"t1", "t2"}) : QStringList{"t1"});
    }
}

TEST_F(VocabularyControllerTest, QuickSwitchesEndOnTheLastModeWithLateRepliesKeptInTheirOwnMode)
{
    books(kTraditional, {"t1", "t2"});
    books(kFlashcard, {"f1"});
    books(kCombined, {"c1"});
    // Set before the controller exists, so its very first load is held as well.
    backend.setFault(recordsPath, zt::StandInFault{.hold = true});
    controller();
    ASSERT_EQ(backend.heldCount(), 1) << "the first load of traditional waits";

    controller().switchLearningMode(LearningMode::wordFlashcard);
    // Shorter than the debounce, so the refresh for flash cards is still waiting when the next
    // switch comes. That is why flashcard is missing from the modes asked for.
    settle(100ms);
    controller().switchLearningMode(LearningMode::sentenceFlashcard);
    EXPECT_TRUE(controller().isLoading());
    settle(500ms);
    zt::runUntil([&] { return recordModesAsked().size() >= 2; });
    // Every pending refresh loads the mode current when it fires, through one request.
    EXPECT_EQ(recordModesAsked(), (QStringList{kTraditional, kCombined}));
    backend.releaseHeld();
    backend.clearFaults();
    settle();

    EXPECT_EQ(controller().currentMode(), LearningMode::sentenceFlashcard);
    EXPECT_EQ(shownIds(), QStringList{"c1"});
    EXPECT_FALSE(controller().isLoading());
    // The late reply with t1 arrived after the switch; had it been applied to the shown mode, t1
    // would have progress here.
    EXPECT_FALSE(controller().getBookProgress("t1")) << "progress is that of the shown mode";
    // The late traditional reply went to the traditional cache: switching back shows it at once.
    const int before = backend.countFor(recordsPath);
    controller().switchLearningMode(LearningMode::traditional);
    EXPECT_EQ(shownIds(), (QStringList{"t1", "t2"}));
    settle();
    // The late reply also counts as a fresh load of traditional, so showing it again costs no
    // request.
    EXPECT_EQ(backend.countFor(recordsPath), before);
}

TEST_F(VocabularyControllerTest, SupersededSwitchLowersTheLoadingFlagOnlyWithTheLast)
{
    books(kFlashcard, {"f1"});
    controller();
    controller().switchLearningMode(LearningMode::wordFlashcard);
    controller().switchLearningMode(LearningMode::progressive);
    // A second switch to flash cards replaces the first one's pending refresh.
    controller().switchLearningMode(LearningMode::wordFlashcard);
    // Runs the event loop without moving the test clock: the superseded switch can finish while
    // the newer ones still wait. If it lowered the loading flag on its way out, the flag would be
    // down too early.
    zt::processEvents();
    EXPECT_TRUE(controller().isLoading()) << "the newer switches still wait";
    settle();
    EXPECT_FALSE(controller().isLoading());
    EXPECT_EQ(shownIds(), QStringList{"f1"});
    EXPECT_EQ(recordModesAsked().last(), kFlashcard);
}

TEST_F(VocabularyControllerTest, EmptyReplyEmptiesTheListButKeepsTheModesCache)
{
    books(kTraditional, {"t1"});
    controller();
    driveVoid(controller().switchLearningMode(LearningMode::progressive));
    settle();
    recordReplies.insert(kTraditional, envelope(2000, QJsonArray()));
    // Past the 30 minutes, so switching back asks the server again and meets the empty reply.
    time.advance(31min);
    controller().switchLearningMode(LearningMode::traditional);
    settle();
    EXPECT_TRUE(shownIds().isEmpty());
    EXPECT_TRUE(controller().getBookProgress("t1")) << "progress entries are only replaced";
    driveVoid(controller().switchLearningMode(LearningMode::progressive));
    settle();
    controller().switchLearningMode(LearningMode::traditional);
    // The empty reply cleared the shown list but was not written to the cache, so the old list
    // comes back at the next switch.
    EXPECT_EQ(shownIds(), QStringList{"t1"});
}

// ---- one book, deletion, user change

TEST_F(VocabularyControllerTest, SingleBookRefreshReplacesTheRecordAndAddsProgress)
{
    books(kTraditional, {"b1", "b2"});
    controller();
    // One book that is in the list and one that is not. Both get progress, but only the first has
    // a record to replace.
    for (const QString &id : {QStringLiteral("b2"), QStringLiteral("new")}) {
        SCOPED_TRACE(id.toStdString());
        backend.setFault(kSinglePath, zt::StandInFault{.body = envelope(2000, record(id, 9, 10, "更新后"))});
        driveVoid(controller().updateSingleBookProgress(id));
        EXPECT_EQ(controller().getBookProgress(id)->learnedWords, 9);
        EXPECT_EQ(lastBodyTo(kSinglePath).value("learningMode").toString(), kTraditional);
    }
    EXPECT_EQ(shownIds(), (QStringList{"b1", "b2"})) << "a book not in the list is not added to it";
    EXPECT_EQ(controller().learningRecords().at(1).wordbook->title, QStringLiteral("更新后"));
    // The cast is not checked at run time, so it is valid only as long as booksModel() returns a
    // VariantListModel.
    auto *cards = static_cast<VariantListModel *>(controller().booksModel());
    EXPECT_EQ(cards->get(1).value(QStringLiteral("title")).toString(), QStringLiteral("更新后"))
        << "the tab's cards show the new record";

    // The cache took the same record: a later switch back shows it.
    driveVoid(controller().switchLearningMode(LearningMode::progressive));
    settle();
    controller().switchLearningMode(LearningMode::traditional);
    EXPECT_EQ(controller().learningRecords().at(1).wordbook->title, QStringLiteral("更新后"));

    // A refused refresh changes nothing: b1 keeps the 1 learned word that books() gave it.
    backend.setFault(kSinglePath, zt::StandInFault{.body = envelope(4000, QJsonValue())});
    driveVoid(controller().updateSingleBookProgress("b1"));
    EXPECT_EQ(controller().getBookProgress("b1")->learnedWords, 1);
}

// A session saved under another mode than the shown one: that mode's cached list is shown again
// at once but asked again, so its review count is the new one, not the count from before.
TEST_F(VocabularyControllerTest, SingleBookRefreshLeavesNoOtherModeCachedAsFresh)
{
    const auto withReviews = [](int reviews) {
        QJsonObject r = record("b1", 5, 20);
        r.insert("todayReviewCount", reviews);
        return r;
    };
    recordReplies.insert(kTraditional, envelope(2000, QJsonArray{withReviews(16)}));
    books(kProgressive, {"b1"});
    controller();
    driveVoid(controller().switchLearningMode(LearningMode::progressive));
    settle();
    // The shown mode is now progressive, whose record comes from books() with no reviews, so the
    // 16 of traditional must not shine through.
    ASSERT_EQ(controller().getBookProgress("b1")->wordReviewCount, 0);

    // Reviews in traditional mode leave 4 words to review.
    recordReplies.insert(kTraditional, envelope(2000, QJsonArray{withReviews(4)}));
    // The refresh runs while progressive is shown. It updates that mode and makes the cached lists
    // of the others count as old.
    backend.setFault(kSinglePath, zt::StandInFault{.body = envelope(2000, record("b1", 5, 20))});
    driveVoid(controller().updateSingleBookProgress("b1"));
    backend.clearFaults();
    // One minute is far below the 30 minute limit, so if traditional is asked for again below, it
    // is because of the refresh above and not because of age.
    time.advance(1min);

    controller().switchLearningMode(LearningMode::traditional);
    EXPECT_EQ(controller().getBookProgress("b1")->wordReviewCount, 16) << "the cached list shows at once";
    settle(500ms);
    EXPECT_EQ(controller().getBookProgress("b1")->wordReviewCount, 4);

    // The shown mode's own cache stays fresh: switching back asks nothing.
    const int asked = backend.countFor(recordsPath);
    controller().switchLearningMode(LearningMode::progressive);
    settle(500ms);
    // If the refresh had aged the shown mode's cache as well, this switch would cost one more
    // request.
    EXPECT_EQ(backend.countFor(recordsPath), asked);
}

TEST_F(VocabularyControllerTest, DeletionOutcomes)
{
    struct Case
    {
        const char *name;
        zt::StandInFault fault;
        bool removed;
        QStringList shown;
        QString toast;
    };
    const Case cases[] = {
        {"accepted", zt::StandInFault{.body = envelope(2000, QJsonValue())}, true, {"b2"}, "success:词书删除成功"},
        {"refused", zt::StandInFault{.body = envelope(4003, QJsonValue(), "词书不存在")}, false, {"b1", "b2"},
         "error:词书不存在"},
        {"refused silently", zt::StandInFault{.body = envelope(4003, QJsonValue(), "")}, false, {"b1", "b2"},
         "error:删除失败"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        books(kTraditional, {"b1", "b2"});
        // Brings both books back after the accepted case has removed one, so each row starts from
        // the same list.
        driveVoid(controller().refreshData());
        toasts.clear();
        ToastUtils::resetForTest();
        backend.setFault(kDeletePath, c.fault);
        // After an accepted deletion the server's list lacks the book too, so a reload would not
        // bring it back.
        if (c.removed)
            books(kTraditional, {"b2"});
        // drive gives an optional, so a call that never finishes with a value fails here as well,
        // also where false is expected.
        EXPECT_EQ(drive(controller().removeVocabularyBook("b1")), c.removed);
        EXPECT_EQ(shownIds(), c.shown);
        // Exactly one toast is expected. A refusal shows the server's message, and an empty
        // message is replaced by "删除失败".
        EXPECT_EQ(toasts, QStringList{c.toast});
        EXPECT_FALSE(controller().isDeleting());
    }
}

TEST_F(VocabularyControllerTest, SecondDeletionWhileOneRunsIsRefused)
{
    books(kTraditional, {"b1", "b2"});
    controller();
    // The first deletion stays unanswered, so the second certainly meets it while it is running.
    backend.setFault(kDeletePath, zt::StandInFault{.body = envelope(2000, QJsonValue()), .hold = true});
    auto first = zt::start(controller().removeVocabularyBook("b1"));
    ASSERT_TRUE(zt::runUntil([&] { return backend.heldCount() == 1; }));
    EXPECT_TRUE(controller().isDeleting());
    // Refused at once without reaching the server, as the count of 1 at the end shows. The first
    // deletion is not disturbed and still ends with true.
    EXPECT_EQ(drive(controller().removeVocabularyBook("b2")), false);
    backend.releaseHeld();
    ASSERT_TRUE(zt::runUntil([&] { return first->done; }));
    EXPECT_EQ(first->value, true);
    EXPECT_EQ(backend.countFor(kDeletePath), 1);
}

TEST_F(VocabularyControllerTest, SignOutEmptiesAndSignInLoadsTheModeLastShown)
{
    books(kTraditional, {"t1"});
    books(kProgressive, {"p1"});
    controller();
    driveVoid(controller().switchLearningMode(LearningMode::progressive));
    settle();
    ASSERT_EQ(shownIds(), QStringList{"p1"});

    auth->signOut();
    settle();
    EXPECT_TRUE(shownIds().isEmpty());
    // Signing out clears more than the visible list: progress and the caches of modes not shown
    // must go too, or the next user could see them.
    EXPECT_TRUE(controller().bookProgress().isEmpty());
    EXPECT_FALSE(controller().hasCache(LearningMode::traditional));
    EXPECT_FALSE(controller().isLoggedIn());

    // The requests from before the sign-out include one for traditional, which would spoil the
    // last check. After sign-in only progressive, the mode last shown, may be asked for.
    backend.clearRequests();
    auth->login(fixtureToken);
    settle();
    EXPECT_EQ(shownIds(), QStringList{"p1"});
    EXPECT_TRUE(recordModesAsked().contains(kProgressive));
    EXPECT_FALSE(recordModesAsked().contains(kTraditional));
}

// Records asked for the user who signs out are not that user's successor's: a reply still on its
// way at sign-out leaves the signed-out state empty, and the next user's loads, joining that
// request, ask for their own books again.
TEST_F(VocabularyControllerTest, RecordsOnTheirWayAtSignOutReachNoOne)
{
    books(kTraditional, {"t1"});
    backend.setFault(recordsPath, zt::StandInFault{.hold = true});
    controller();
    ASSERT_EQ(backend.heldCount(), 1) << "the first load waits";

    auth->signOut();
    settle();
    // The reply asked for by the signed-out user arrives only now and must fill neither the list,
    // nor the progress, nor the cache.
    backend.releaseHeld();
    settle();
    EXPECT_TRUE(shownIds().isEmpty());
    EXPECT_TRUE(controller().bookProgress().isEmpty());
    EXPECT_FALSE(controller().hasCache(LearningMode::traditional));

    // Signed in again while the last user's request still waits; that request answers with the
    // last user's books.
    auth->login(fixtureToken);
    settle();
    ASSERT_GE(backend.heldCount(), 1) << "the old user's sign-in load waits";
    auth->signOut();
    settle();
    books(kTraditional, {"n1", "n2"});
    // Lets new requests through, while the one already held waits on until releaseHeld() below, so
    // the old reply arrives when the new user is already signed in.
    backend.clearFaults();
    auth->login(fixtureToken);
    settle();
    backend.releaseHeld();
    settle();
    EXPECT_EQ(shownIds(), (QStringList{"n1", "n2"}));
    // Checked besides the list, because progress is stored apart from it and could keep a book of
    // the last user.
    EXPECT_FALSE(controller().getBookProgress("t1"));
}

TEST_F(VocabularyControllerTest, LateRepliesAndFrameStepsAfterTheControllerWentDoNothing)
{
    books(kTraditional, {"b1"});
    backend.setFault(recordsPath, zt::StandInFault{.hold = true});
    controller();
    // The steps put off to the next frame are kept, not run, so they can be run after the
    // controller is gone.
    const auto steps = frameSteps;
    ASSERT_FALSE(steps.isEmpty());
    zf::Container::instance().put<zf::ObservableBool>(std::make_unique<zf::ObservableBool>(false),
                                                      CustomWordbookChanges::flagTag);
    // The fixture still holds its pointer after this, so controller() must not be called again in
    // this test.
    zf::Container::instance().remove<VocabularyController>(QString(), true);
    settle();
    backend.releaseHeld();
    settle();
    for (const auto &step : steps)
        step();
    // Raising the flag must reach no listener left behind by the controller; the count below would
    // show a refresh it had started.
    zf::Container::instance().find<zf::ObservableBool>(CustomWordbookChanges::flagTag)->setValue(true);
    settle();
    // The one request is the first load, held from the beginning.
    EXPECT_EQ(backend.countFor(recordsPath), 1);
}

// A mode switch whose controller goes before its debounced load starts, or while that load runs,
// asks for nothing more and touches nothing of it.
TEST_F(VocabularyControllerTest, ASwitchWhoseControllerWentDoesNothingMore)
{
    books(kFlashcard, {"f1"});
    for (const bool whileLoading : {false, true}) {
        SCOPED_TRACE(whileLoading ? "gone while the load runs" : "gone during the wait");
        // Registered here and not through controller(), which would hand back the first round's
        // controller after it has been removed.
        VocabularyController *tab = VocabularyBinding::registerController();
        tab->afterNextFrame = [](std::function<void()>) {};
        settle();
        const int before = backend.countFor(recordsPath);
        tab->switchLearningMode(LearningMode::wordFlashcard);
        if (whileLoading) {
            // The fault holds just one request, the debounced load that is about to start.
            backend.setFault(recordsPath, zt::StandInFault{.hold = true, .times = 1});
            ASSERT_TRUE(zt::runUntil([this] {
                // The debounce runs on the test clock, so the wait has to move that clock itself,
                // 50 ms at a time, until the load is out.
                time.advance(std::chrono::milliseconds(50));
                return backend.heldCount() == 1;
            }));
        }
        zf::Container::instance().remove<VocabularyController>(QString(), true);
        settle();
        backend.releaseHeld();
        settle();
        // Gone during the wait, the switch sends nothing. Gone while loading, it has sent its one
        // request and the reply leads to no other.
        EXPECT_EQ(backend.countFor(recordsPath), before + (whileLoading ? 1 : 0));
        EXPECT_TRUE(toasts.isEmpty()) << toasts.join(u',').toStdString();
    }
}

TEST_F(VocabularyControllerTest, CustomBookChangesRefreshOnlyWhenTheFlagWasRegisteredInTime)
{
    for (const bool registered : {true, false}) {
        SCOPED_TRACE(registered);
        // Each round needs a new controller and no flag left from the round before, or the
        // unregistered case would find the old flag.
        zf::Container::instance().remove<VocabularyController>(QString(), true);
        zf::Container::instance().remove<zf::ObservableBool>(CustomWordbookChanges::flagTag);
        settle();
        frameSteps.clear();
        books(kTraditional, {"b1"});
        VocabularyController *controller = VocabularyBinding::registerController();
        controller->afterNextFrame = [this](std::function<void()> step) { frameSteps.append(std::move(step)); };
        settle();
        zf::ObservableBool *flag = nullptr;
        if (registered)
            flag = zf::Container::instance().put<zf::ObservableBool>(std::make_unique<zf::ObservableBool>(false),
                                                                     CustomWordbookChanges::flagTag);
        // The controller looks for the flag in its put-off step. A flag put before the steps run
        // is heard; one put after them, as in the second round, is not.
        for (const auto &step : frameSteps)
            step();
        if (!registered)
            flag = zf::Container::instance().put<zf::ObservableBool>(std::make_unique<zf::ObservableBool>(false),
                                                                     CustomWordbookChanges::flagTag);
        books(kTraditional, {"b1", "b2"});
        flag->setValue(true);
        settle();
        EXPECT_EQ(controller->bookCount(), registered ? 2 : 1);
        // When heard, the raise loads the second book and the flag is lowered again, ready for the
        // next change. When not heard, the flag stays true and the list keeps its one book.
        EXPECT_EQ(flag->value(), !registered) << "a heard raise is set back";
    }
}

// ---- session launch and preview

TEST_F(VocabularyControllerTest, PreviewOffOpensTheSessionAtOnce)
{
    App::configure();
    controller().previewPageSetting = [] { return std::optional<bool>(false); };
    driveVoid(controller().startTraditionalLearning("b1", true));
    EXPECT_EQ(zf::Router::instance().currentRoute(), QStringLiteral("/traditionalLearning"));
    EXPECT_EQ(zf::Router::instance().current()->arguments().toMap(),
              (QVariantMap{{"bookId", "b1"}, {"isReviewMode", true}}));
    // With the preview off, no words are fetched beforehand, so there are none for the session to
    // take over.
    EXPECT_EQ(backend.countFor(kWordsPath), 0);
    EXPECT_FALSE(controller().consumePrefetchedWords());
}

TEST_F(VocabularyControllerTest, PreviewWordsReachTheSessionOnce)
{
    App::configure();
    // The reply is held so that both loading flags can be seen while the words are on their way.
    backend.setFault(kWordsPath, zt::StandInFault{.body = envelope(2000, QJsonObject{{"words", words(20)}}), .hold = true});
    auto start = startVoid(controller().startProgressiveLearning("b7", false));
    ASSERT_TRUE(zt::runUntil([&] { return backend.heldCount() == 1; }));
    EXPECT_TRUE(controller().isPreviewLoading());
    EXPECT_TRUE(controller().isLoading());
    backend.releaseHeld();
    ASSERT_TRUE(zt::runUntil([&] { return start->done; }));

    ASSERT_EQ(previews.size(), 1);
    EXPECT_EQ(previews.front().size(), 20);
    // Checks that the preview gets the words in the server's order.
    EXPECT_EQ(previews.front().at(3).word, QStringLiteral("слово3"));
    EXPECT_TRUE(controller().isPreviewLoading()) << "the loading view stays until the next frame";
    // The fixture collects frame steps instead of running them, so the next frame comes exactly
    // here.
    for (const auto &step : frameSteps)
        step();
    EXPECT_FALSE(controller().isPreviewLoading());
    EXPECT_FALSE(controller().isLoading());
    const QJsonObject body = lastBodyTo(kWordsPath);
    EXPECT_EQ(body.value("learningGoal").toInt(), 20);
    EXPECT_EQ(body.value("learningMode").toString(), kProgressive);
    EXPECT_EQ(body.value("wordbookId").toString(), QStringLiteral("b7"));
    EXPECT_FALSE(body.value("randomMode").toBool());

    controller().startFromPreview();
    EXPECT_EQ(zf::Router::instance().currentRoute(), QStringLiteral("/progressive-learning/b7"));
    // The session's route binding took the words as the route opened: none are left to take,
    // and none were asked for again.
    EXPECT_FALSE(controller().consumePrefetchedWords());
    // Still the single request made for the preview: the session uses those words and does not
    // load its own.
    EXPECT_EQ(backend.countFor(kWordsPath), 1);
}

// The learner opened another page while the preview's words were on their way: neither the
// preview nor the session opens over it.
TEST_F(VocabularyControllerTest, PreviewWordsAnsweredAfterThePageWasLeftOpenNothing)
{
    App::configure();
    backend.setFault(kWordsPath, zt::StandInFault{.body = envelope(2000, QJsonObject{{"words", words(20)}}), .hold = true});
    auto start = startVoid(controller().startProgressiveLearning("b7", false));
    ASSERT_TRUE(zt::runUntil([&] { return backend.heldCount() == 1; }));
    // Another page goes on top while the reply is held. The depth is read after this, so any page
    // opened by the late reply would change it.
    zf::Router::instance().to(Routes::notFound);
    zt::processEvents();
    const int depth = zf::Router::instance().depth();
    backend.releaseHeld();
    ASSERT_TRUE(zt::runUntil([&] { return start->done; }));
    zt::processEvents();
    EXPECT_TRUE(previews.isEmpty());
    EXPECT_EQ(zf::Router::instance().currentRoute(), Routes::notFound);
    EXPECT_EQ(zf::Router::instance().depth(), depth);
    // The start is given up, but its loading flags must still come down and its words must be
    // dropped, or a later session could pick them up.
    EXPECT_FALSE(controller().isPreviewLoading());
    EXPECT_FALSE(controller().isLoading());
    EXPECT_FALSE(controller().consumePrefetchedWords());
}

TEST_F(VocabularyControllerTest, PreviewWithoutWordsOpensTheSessionDirectly)
{
    App::configure();
    struct Case
    {
        const char *name;
        QByteArray reply;
    };
    // A refusal and an empty word list end the same way: there is nothing to preview, so the
    // session opens directly and nothing is kept for it.
    const Case cases[] = {
        {"daily limit", envelope(6202, QJsonValue(), "今日学习已完成")},
        {"no words", envelope(2000, QJsonObject{{"words", QJsonArray()}})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the pages of the previous case, so its session is not on top and the next start
        // is not taken for the same one.
        zf::Router::instance().offAll(Routes::notFound);
        backend.setFault(kWordsPath, zt::StandInFault{.body = c.reply});
        driveVoid(controller().startTraditionalLearning("b1", false));
        EXPECT_EQ(zf::Router::instance().currentRoute(), QStringLiteral("/traditionalLearning"));
        EXPECT_TRUE(previews.isEmpty());
        EXPECT_FALSE(controller().isPreviewLoading());
        EXPECT_FALSE(controller().isLoading());
        EXPECT_FALSE(controller().consumePrefetchedWords());
    }
}

TEST_F(VocabularyControllerTest, FlashcardsNeverPreview)
{
    App::configure();
    driveVoid(controller().startFlashcardLearning("b1", false, true));
    EXPECT_EQ(zf::Router::instance().currentRoute(), QStringLiteral("/flashcardLearning"));
    // The call passes review before sentence mode, false and then true, so swapping the two flags
    // would show up in these arguments.
    EXPECT_EQ(zf::Router::instance().current()->arguments().toMap(),
              (QVariantMap{{"bookId", "b1"}, {"isSentenceMode", true}, {"isReviewMode", false}}));
    EXPECT_EQ(backend.countFor(kWordsPath), 0);
    EXPECT_FALSE(controller().prefetchedWords());
}

TEST_F(VocabularyControllerTest, RandomOrderPreferenceIsTheSignedInUsers)
{
    App::configure();
    controller();
    struct Case
    {
        QString key;
        bool sent;
    };
    // The same setting under two keys: only the one that begins with the user's id is read, the
    // bare one is ignored and false is sent.
    for (const Case &c : {Case{fixtureUserId + "randomModeEnabled", true}, Case{"randomModeEnabled", false}}) {
        SCOPED_TRACE(c.key.toStdString());
        // Resets the user's own key first, so the true stored by the first case cannot answer for
        // the second.
        zt::await(sp->setBool(fixtureUserId + "randomModeEnabled", false));
        zt::await(sp->setBool(c.key, true));
        // This code brings no words and so no preview; the request's body is recorded all the
        // same, and that is what the test reads.
        backend.setFault(kWordsPath, zt::StandInFault{.body = envelope(6202, QJsonValue())});
        driveVoid(controller().startTraditionalLearning("b1", false));
        EXPECT_EQ(lastBodyTo(kWordsPath).value("randomMode").toBool(), c.sent);
        // Leave the session page, or the next start finds the same session on top and is ignored.
        zf::Router::instance().offAll(Routes::home);
    }
}

TEST_F(VocabularyControllerTest, StartOfTheSessionAlreadyOnTopIsIgnored)
{
    App::configure();
    controller().previewPageSetting = [] { return std::optional<bool>(false); };
    // The opened session's route binding installs its own check; the test's stands in for it
    // before every start.
    const auto onTop = [](int kind, const QString &bookId, bool review, bool) {
        return kind == 2 && bookId == QStringLiteral("7") && review;
    };
    controller().sessionMatches = onTop;
    driveVoid(controller().startProgressiveLearning("7", true));
    ASSERT_EQ(zf::Router::instance().depth(), 1);
    struct Case
    {
        QString bookId;
        bool review;
        bool opens;
    };
    // A session is the same only if both the book and the review flag match: "7" in review is
    // ignored, while "8" in review and "7" without review each open a page.
    for (const Case &c : {Case{"7", true, false}, Case{"8", true, true}, Case{"7", false, true}}) {
        SCOPED_TRACE(c.bookId.toStdString() + (c.review ? " review" : ""));
        // Takes away the page opened by the case before, so the next start is again made with the
        // first session on top.
        while (zf::Router::instance().depth() > 1)
            zf::Router::instance().back();
        const int depth = zf::Router::instance().depth();
        controller().sessionMatches = onTop;
        driveVoid(controller().startProgressiveLearning(c.bookId, c.review));
        EXPECT_EQ(zf::Router::instance().depth(), depth + (c.opens ? 1 : 0));
    }
}

// ---- on the stand-in's own word books

class VocabularyOnStandInTest : public VocabularyControllerTest
{
protected:
    // The base class has to run first: it installs the scripted records route, which the call
    // after it replaces. In these tests books() therefore has no effect on what is shown.
    void SetUp() override
    {
        VocabularyControllerTest::SetUp();
        // The stand-in's own records, not the scripted ones.
        zt::replaceEndpoints(backend, QStringLiteral("vocabulary"));
    }
    static inline const QString basics = QStringLiteral("66f1a3c0b2d4e6f8a0c2e401");
    static inline const QString daily = QStringLiteral("66f1a3c0b2d4e6f8a0c2e402");
};

TEST_F(VocabularyOnStandInTest, ModesDeletionAndSignOut)
{
    controller();
    ASSERT_TRUE(shownIds().contains(basics)) << shownIds().join(u',').toStdString();
    // The same book has its own count in each mode, 24 here and 10 for flash cards below, which
    // shows which mode's progress is being read.
    EXPECT_EQ(controller().getBookProgress(basics)->learnedWords, 24);
    EXPECT_TRUE(shownIds().contains(daily));

    driveVoid(controller().switchLearningMode(LearningMode::wordFlashcard));
    settle();
    ASSERT_TRUE(shownIds().contains(basics));
    EXPECT_EQ(controller().getBookProgress(basics)->learnedWords, 10) << "the progress of the mode shown";

    driveVoid(controller().switchLearningMode(LearningMode::traditional));
    // Deleted while traditional is shown, after flash cards had already been loaded with this
    // book, so the later check also covers that mode's earlier list.
    EXPECT_EQ(drive(controller().removeVocabularyBook(daily)), true);
    EXPECT_FALSE(shownIds().contains(daily));
    EXPECT_TRUE(shownIds().contains(basics));
    driveVoid(controller().switchLearningMode(LearningMode::wordFlashcard));
    settle();
    EXPECT_FALSE(shownIds().contains(daily)) << "deletion drops the book in every mode";

    auth->signOut();
    settle();
    EXPECT_TRUE(shownIds().isEmpty());
    UserManager::_instance().setSessionToken(fixtureToken);
    auth->login(fixtureToken);
    settle();
    EXPECT_TRUE(shownIds().contains(basics));
    // The mode outlives the sign-out, though lists and progress do not.
    EXPECT_EQ(controller().currentMode(), LearningMode::wordFlashcard);
}
