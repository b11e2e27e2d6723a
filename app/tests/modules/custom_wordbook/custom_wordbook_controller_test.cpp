// The custom word-book controller on the stand-in: the book list, create and edit, the learning
// plan, the change flag, the single search with its delay and stale replies, the batch search
// and the selection by object.
#include "custom_wordbook_fixture.h"

#include "base/controller/custom_wordbook_changes.h"
#include "modules/custom_wordbook/create_vocabulary_controller.h"
#include "modules/custom_wordbook/custom_wordbook_manage_words_controller.h"

#include "reactive.h"

#include <QSignalSpy>

#include <optional>

#include <gtest/gtest.h>

namespace {

// Single and batch searches both post here, so a count for this path covers the two together.
const QString searchPath = QStringLiteral("/api/wordbooks/search");

// The tests work with two kinds of waiting: time.advance() moves the controlled clock past the
// controller's search delay, and settle() then lets the requests and replies run.
class CustomWordbookControllerTest : public CustomWordbookTest
{
protected:
    // A search for `keyword` whose results are in the controller.
    void searchNow(const QString &keyword)
    {
        controller().searchRussianWords(keyword);
        // A single search is sent one second after the last input, so without this step there
        // would be no reply to wait for.
        time.advance(std::chrono::milliseconds(1000));
        settle();
    }
};

TEST_F(CustomWordbookControllerTest, CreateThenEditReloadsRaisesTheFlagAndCloses)
{
    auto &c = controller();
    // A title of spaces counts as empty: the user is warned and no request leaves.
    c.setTitleText(QStringLiteral("   "));
    driveVoid(c.createCustomWordbook());
    EXPECT_EQ(backend.countFor(QStringLiteral("/api/wordbooks/create")), 0);
    EXPECT_TRUE(toasted(QStringLiteral("warning:请输入词书标题")));

    // The flag does not exist until something changes; the first successful create both registers
    // it and raises it.
    EXPECT_FALSE(zf::Container::instance().isRegistered<zf::ObservableBool>(CustomWordbookChanges::flagTag));
    c.setTitleText(QStringLiteral(" 旅行 "));
    c.setDescriptionText(QStringLiteral("  "));
    driveVoid(c.createCustomWordbook());
    // The title is sent trimmed and a description of blanks is left out of the body. The other
    // three values are the form's defaults.
    EXPECT_EQ(lastBodyTo(QStringLiteral("/api/wordbooks/create")),
              (QJsonObject{{"title", "旅行"}, {"difficulty", "初级"}, {"category", "用户分享"}, {"isPublic", 0}}));
    EXPECT_TRUE(toasted(QStringLiteral("success:词书创建成功！")));
    ASSERT_EQ(c.myCustomWordbooks().size(), 1);
    EXPECT_EQ(backs, 1);
    EXPECT_TRUE(c.titleText().isEmpty()) << "the form is cleared";
    auto *flag = zf::Container::instance().tryFind<zf::ObservableBool>(CustomWordbookChanges::flagTag);
    ASSERT_NE(flag, nullptr);
    EXPECT_TRUE(flag->value());

    // The second raise reuses the flag that a listener lowered.
    flag->setValue(false);
    c.fillEditForm(c.myCustomWordbooks().first());
    c.setTitleText(QStringLiteral("旅行用语"));
    c.setSelectedDifficulty(QStringLiteral("高级"));
    driveVoid(c.updateWordbook());
    // The pointer must be the same, because a listener connected to the first flag would hear
    // nothing from a replacement.
    EXPECT_EQ(zf::Container::instance().tryFind<zf::ObservableBool>(CustomWordbookChanges::flagTag), flag);
    EXPECT_TRUE(flag->value());
    EXPECT_EQ(c.myCustomWordbooks().first().title, QStringLiteral("旅行用语"));
    EXPECT_EQ(c.myCustomWordbooks().first().difficulty, QStringLiteral("高级"));

    // Clearing the form also drops the id of the book being edited, so the update has no book to
    // address and is refused.
    c.clearForm();
    driveVoid(c.updateWordbook());
    EXPECT_TRUE(toasted(QStringLiteral("error:词书ID不能为空")));
}

// A create answered 500 reaches the server once: the client repeats only what surely was not
// processed.
TEST_F(CustomWordbookControllerTest, ACreateAnswered500IsSentOnce)
{
    auto &c = controller();
    backend.setFault(QStringLiteral("/api/wordbooks/create"), zt::StandInFault{.status = 500, .body = QByteArray("{}")});
    c.setTitleText(QStringLiteral("一次"));
    driveVoid(c.createCustomWordbook());
    // Eight seconds leave room for a repeated request to show up; a count taken at once could miss
    // it.
    settle(std::chrono::milliseconds(8000));
    EXPECT_EQ(backend.countFor(QStringLiteral("/api/wordbooks/create")), 1);
    // A failed create ends the saving state but does not leave the page, so the user's input is
    // not lost with it.
    EXPECT_FALSE(c.isSaving());
    EXPECT_EQ(backs, 0);
}

TEST_F(CustomWordbookControllerTest, TheLearningPlanNeedsTwentyWords)
{
    // The two books sit on either side of the limit: 19 words are refused, 20 are accepted.
    makeBook(QStringLiteral("十九"), 19);
    makeBook(QStringLiteral("二十"), 20);
    auto &c = controller();
    driveVoid(c.loadMyCustomWordbooks());
    ASSERT_EQ(c.myCustomWordbooks().size(), 2);
    // The books come back in the order they were made, so index 0 is the one with 19 words.
    const QString nineteen = c.myCustomWordbooks().at(0).id;
    const QString twenty = c.myCustomWordbooks().at(1).id;

    // The refusal comes from the word count in the loaded list, before any request, which is why
    // the list has to be loaded first.
    EXPECT_FALSE(drive(c.addCustomToLearn(nineteen)));
    EXPECT_TRUE(toasted(QStringLiteral("error:词书需要至少20个单词才能添加到学习计划\n当前词书只有19个单词")));
    EXPECT_EQ(backend.countFor(QStringLiteral("/api/wordbooks/addCustomToLearn")), 0);
    EXPECT_FALSE(drive(c.addCustomToLearn(QStringLiteral("missing"))));
    EXPECT_TRUE(toasted(QStringLiteral("error:词书不存在")));

    // Without a vocabulary controller the plan's flag is raised.
    auto *learned = zf::Container::instance().tryFind<zf::ObservableBool>(CustomWordbookController::learningCompletedTag);
    // A flag that is already registered is used as it is; one is put in only if there is none.
    if (!learned)
        learned = zf::Container::instance().put(std::make_unique<zf::ObservableBool>(false),
                                                CustomWordbookController::learningCompletedTag);
    // Lowered first, so that a raised flag further down can only come from the add.
    learned->setValue(false);
    EXPECT_TRUE(drive(c.addCustomToLearn(twenty)));
    EXPECT_TRUE(toasted(QStringLiteral("success:词书已添加到学习计划")));
    EXPECT_TRUE(learned->value());
    // The book is now among the user's word books.
    const QJsonObject mine = post(QStringLiteral("/api/wordbooks/userWordbooks"), {});
    bool found = false;
    // The user's word books name the book they were taken from in wordbookId, so the match is made
    // on that field.
    for (const QJsonValue &book : mine["data"].toArray())
        found = found || book["wordbookId"].toString() == twenty;
    EXPECT_TRUE(found);
}

TEST_F(CustomWordbookControllerTest, ThreeKeystrokesSendOneSearchASecondAfterTheLast)
{
    auto &c = controller();
    // Each keystroke comes 600 ms after the one before, inside the one-second delay, and so starts
    // the delay again. After the loop 1800 ms have passed with nothing sent; the last keystroke
    // has waited 600 ms, and the 400 ms added later complete its second.
    for (const QString &text : {QStringLiteral("п"), QStringLiteral("пр"), QStringLiteral("при")}) {
        c.onSearchFieldChanged(text);
        time.advance(std::chrono::milliseconds(600));
        // The condition is never true, so this simply runs the event loop for 10 ms and gives a
        // request sent too early the chance to be counted.
        zt::runUntil([] { return false; }, std::chrono::milliseconds(10));
    }
    // The search counts as running from the keystroke on, not only once its request is sent.
    EXPECT_TRUE(c.isSearching());
    EXPECT_EQ(backend.countFor(searchPath), 0);
    time.advance(std::chrono::milliseconds(400));
    settle();
    EXPECT_EQ(backend.countFor(searchPath), 1);
    EXPECT_EQ(lastBodyTo(searchPath), (QJsonObject{{"keyword", "при"}, {"chinese", false}}));
    EXPECT_FALSE(c.isSearching());
    EXPECT_FALSE(c.searchResults().isEmpty());
}

// The change handler: what it searches and what it clears.
TEST_F(CustomWordbookControllerTest, SearchFieldChangesAndClears)
{
    auto &c = controller();
    searchNow(QStringLiteral("при"));
    ASSERT_FALSE(c.searchResults().isEmpty());
    struct Case
    {
        QString text;
        bool searches;
    };
    // Chinese text, alone or mixed with Russian, starts a search; a Latin letter, digits or blanks
    // do not. Each searching case is followed by one that does not search, so the refusal must
    // also cancel the search left pending before it. The first case has to clear the results that
    // searchNow() put there.
    for (const Case &step : {Case{"приx", false}, Case{"你好", true}, Case{"  ", false}, Case{"123", false},
                             Case{"俄语 привет", true}, Case{"", false}}) {
        c.onSearchFieldChanged(step.text);
        EXPECT_EQ(c.searchPending(), step.searches) << step.text.toStdString();
        EXPECT_EQ(c.isSearching(), step.searches) << step.text.toStdString();
        // Text that is not searched leaves no keyword behind, not even the previous one.
        EXPECT_EQ(c.searchKeyword(), step.searches ? step.text : QString()) << step.text.toStdString();
        if (!step.searches)
            EXPECT_TRUE(c.searchResults().isEmpty()) << step.text.toStdString();
    }
    EXPECT_EQ(CustomWordbookController::scriptBadge(QStringLiteral("привет")), QStringLiteral("俄语搜索"));
    EXPECT_EQ(CustomWordbookController::scriptBadge(QStringLiteral("你好")), QStringLiteral("中文搜索"));
    // Mixed text can be searched, as the table above shows, but belongs to neither script and gets
    // no badge.
    EXPECT_EQ(CustomWordbookController::scriptBadge(QStringLiteral("你好привет")), QString());
    EXPECT_EQ(CustomWordbookController::scriptBadge(QString()), QString());
    c.onSearchFieldChanged(QStringLiteral("п"));
    c.onSearchCleared();
    time.advance(std::chrono::milliseconds(1500));
    settle();
    // The one request is that of searchNow() at the start. The clock stands still in the loop, so
    // none of its pending searches falls due.
    EXPECT_EQ(backend.countFor(searchPath), 1) << "a cleared search is never sent";
}

TEST_F(CustomWordbookControllerTest, AnOldKeywordsLateReplyIsDropped)
{
    auto &c = controller();
    // Only the first search is held; the second one is answered normally and so overtakes it.
    backend.setFault(searchPath, zt::StandInFault{.hold = true, .times = 1});
    c.searchRussianWords(QStringLiteral("спасибо"));
    time.advance(std::chrono::milliseconds(1000));
    // The first request must really be out before the second search starts. Otherwise the new
    // keyword would just replace a pending one and no late reply would exist.
    zt::runUntil([this] { return backend.heldCount() == 1; });
    c.searchRussianWords(QStringLiteral("привет"));
    time.advance(std::chrono::milliseconds(1000));
    settle();
    ASSERT_EQ(c.searchResults().size(), 1);
    EXPECT_EQ(c.searchResults().first()->word, QStringLiteral("привет"));
    // The reply for the old keyword arrives now, when the newer result is already shown, and must
    // change nothing.
    backend.releaseHeld();
    settle();
    ASSERT_EQ(c.searchResults().size(), 1);
    EXPECT_EQ(c.searchResults().first()->word, QStringLiteral("привет"));
    EXPECT_FALSE(c.isSearching());
}

TEST_F(CustomWordbookControllerTest, BatchSearchTakesTheFirstFiftyLinesAndListsAWordOnce)
{
    auto &c = controller();
    // Of these four lines the two blank ones are dropped. The remaining 2 and the 48 below make
    // exactly 50, so the line appended last is number 51.
    QStringList lines{QStringLiteral("привет"), QStringLiteral(""), QStringLiteral("  "), QStringLiteral(" привет ")};
    for (int i = 0; i < 48; ++i)
        lines.append(QStringLiteral("спасибо"));
    lines.append(QStringLiteral("俄语"));
    c.setBatchInputText(lines.join(u'\n'));
    driveVoid(c.performBatchSearch());
    // Every kept line is sent, repeated ones too; repeated words are removed only when the results
    // are gathered.
    EXPECT_EQ(backend.countFor(searchPath), 50);
    EXPECT_TRUE(toasted(QStringLiteral("info:单次批量搜索最多支持 50 个单词\n已自动处理前 50 个单词，共 51 个")));
    QStringList found;
    for (const RussianWordPtr &word : c.searchResults())
        found.append(word->word);
    EXPECT_EQ(found, (QStringList{"привет", "спасибо"})) << "the 51st line (俄语) is not searched";
    EXPECT_EQ(lastBodyTo(searchPath), (QJsonObject{{"keyword", "спасибо"}, {"chinese", false}}));

    // The splitting is also checked by itself. Index 1 is the padded line, because the blank lines
    // before it are gone.
    const QStringList words = CustomWordbookController::batchWordsFrom(lines.join(u'\n'), false);
    EXPECT_EQ(words.size(), 50);
    EXPECT_EQ(words.at(1), QStringLiteral(" привет ")) << "kept lines are passed on untrimmed";
    EXPECT_TRUE(CustomWordbookController::batchWordsFrom(QStringLiteral(" \n \n"), false).isEmpty());
}

// A batch search started while an earlier one still runs (its results page left, the words edited,
// the search started again) replaces it: the earlier one's late answers join nothing, and only the
// newer one reports its count and ends the loading.
TEST_F(CustomWordbookControllerTest, ANewBatchSearchReplacesOneStillRunning)
{
    auto &c = controller();
    backend.setFault(searchPath, zt::StandInFault{.hold = true, .times = 1});
    c.setBatchInputText(QStringLiteral("привет\nспасибо"));
    // The task is kept and not waited for: the first batch has to stay suspended while the second
    // one runs.
    auto first = c.performBatchSearch();
    // From here the first batch waits for the answer to its first word and has not yet sent its
    // second.
    ASSERT_TRUE(zt::runUntil([this] { return backend.heldCount() == 1; }));
    c.setBatchInputText(QStringLiteral("спасибо"));
    // Emptied so that the comparison at the end sees only what is reported from the second batch
    // on.
    toasts.clear();
    driveVoid(c.performBatchSearch());
    backend.releaseHeld();
    settle();
    // A replaced batch must still run to its end; it may not stay suspended for good.
    ASSERT_TRUE(first.isReady());
    QStringList found;
    for (const RussianWordPtr &word : c.searchResults())
        found.append(word->word);
    EXPECT_EQ(found, QStringList{QStringLiteral("спасибо")});
    // One request is the first batch's held word, the other is the whole second batch.
    EXPECT_EQ(backend.countFor(searchPath), 2) << "the earlier batch sends nothing after its first word";
    EXPECT_EQ(toasts, QStringList{QStringLiteral("success:批量搜索完成，找到 1 个单词")});
    EXPECT_FALSE(c.isSearching());
    EXPECT_FALSE(c.isLoading());
}

// The result list's empty state follows the mode and what was typed; in batch mode a field of
// spaces is not empty.
TEST_F(CustomWordbookControllerTest, EmptyResultListTitles)
{
    auto &c = controller();
    struct Case
    {
        bool batch;
        QString input;
        QString title;
        QString subtitle;
    };
    for (const Case &row : {Case{true, "дом", "未找到相关单词", "请检查输入的单词是否正确"},
                            Case{true, "  \n ", "未找到相关单词", "请检查输入的单词是否正确"},
                            Case{true, "", "输入单词进行批量搜索", ""},
                            Case{false, "кот", "未找到相关单词", "尝试使用其他关键词搜索"},
                            Case{false, "", "输入关键词开始搜索，推荐输入俄语", ""}}) {
        // One controller goes through all rows, so the mode is set before the typing, which takes
        // a different path in each mode.
        c.setBatchMode(row.batch);
        // Created after the mode is set, so that a signal from switching modes does not count as
        // one from typing.
        QSignalSpy changes(&c, &CustomWordbookController::emptyStateChanged);
        if (row.batch)
            c.setBatchInputText(row.input);
        else
            c.onSearchFieldChanged(row.input);
        // A row with an empty field may change nothing, so a signal is required only where
        // something was typed.
        if (!row.input.isEmpty())
            EXPECT_GE(changes.count(), 1) << row.input.toStdString();
        // The clock does not move in this loop, so the title for a typed keyword is already the
        // one for no matches while its search is still pending.
        const QVariantMap empty = c.emptyState();
        EXPECT_EQ(empty.value("title").toString(), row.title) << row.batch << row.input.toStdString();
        EXPECT_EQ(empty.value("subtitle").toString(), row.subtitle) << row.batch << row.input.toStdString();
    }
}

TEST_F(CustomWordbookControllerTest, SelectionWorksOnObjects)
{
    auto &c = controller();
    searchNow(QStringLiteral("при"));
    const RussianWordList results = c.searchResults();
    ASSERT_GE(results.size(), 2);

    c.addWordToSelection(results.at(0));
    c.addWordToSelection(results.at(0));
    EXPECT_EQ(c.selectedWords().size(), 1);
    EXPECT_TRUE(toasted(QStringLiteral("info:该单词已在选择列表中")));

    // One word is selected at this point, and toggling then completes the selection instead of
    // clearing it.
    c.toggleSelectAll();
    EXPECT_TRUE(c.isAllSelected());
    // The all-selected state follows the selection: taking out one result ends it and adding the
    // same object brings it back.
    c.removeWordFromSelection(results.at(1).get());
    EXPECT_FALSE(c.isAllSelected());
    c.addWordToSelection(results.at(1));
    EXPECT_TRUE(c.isAllSelected());

    // A twin decoded from the same JSON is another word.
    const RussianWordPtr twin = RussianWord::fromJson(results.at(0)->toJson());
    // All results are selected already, so the twin makes the count one larger than the result
    // list. Equal content does not make it a duplicate, since objects are compared.
    c.addWordToSelection(twin);
    EXPECT_EQ(c.selectedWords().size(), results.size() + 1);

    // A new search whose results hold none of the selection refuses the add.
    c.setSelectedWords({twin});
    searchNow(QStringLiteral("спасибо"));
    // The selection now holds only the twin, which is no object of the new results. The add is
    // refused before a request is made, so the book id plays no part.
    EXPECT_FALSE(drive(c.addSelectedWordsToWordbook(QStringLiteral("any"))));
    EXPECT_TRUE(toasted(QStringLiteral("error:选中的单词数据异常，请重新选择")));
    EXPECT_EQ(backend.countFor(QStringLiteral("/api/wordbooks/addWords")), 0);
}

TEST_F(CustomWordbookControllerTest, AddingTheSelectionSendsResultOrderAndAnswersWhetherItWorked)
{
    const QString book = makeBook(QStringLiteral("新书"), 0);
    auto &c = controller();
    searchNow(QStringLiteral("при"));
    const RussianWordList results = c.searchResults();
    ASSERT_GE(results.size(), 3);
    // Picked in reverse, index 2 before index 0, so that result order in the request can be told
    // apart from the order of picking.
    c.addWordToSelection(results.at(2));
    c.addWordToSelection(results.at(0));
    EXPECT_TRUE(drive(c.addSelectedWordsToWordbook(book)));
    EXPECT_EQ(lastBodyTo(QStringLiteral("/api/wordbooks/addWords"))["wordIds"].toArray(),
              (QJsonArray{results.at(0)->id, results.at(2)->id}));
    EXPECT_TRUE(c.selectedWords().isEmpty());
    // The book was made without words, so a count of 2 shows that the list was brought up to date
    // after the add.
    EXPECT_EQ(c.myCustomWordbooks().first().wordCount, 2);

    c.addWordToSelection(results.at(1));
    EXPECT_FALSE(drive(c.addSelectedWordsToWordbook(QStringLiteral("000000000000000000000000"))));
    EXPECT_TRUE(toasted(QStringLiteral("error:词书不存在")));
    EXPECT_EQ(c.selectedWords().size(), 1) << "a failed add keeps the selection";
}

TEST_F(CustomWordbookControllerTest, SignOutClearsEverything)
{
    auto &c = controller();
    makeBook(QStringLiteral("书"), 1);
    driveVoid(c.loadMyCustomWordbooks());
    searchNow(QStringLiteral("при"));
    c.toggleSelectAll();
    c.setBatchMode(true);
    c.setBatchInputText(QStringLiteral("дом"));
    // Nothing runs between this line and the checks, so the controller has to clear everything
    // within the change of the flag itself.
    auth->isLoggedIn.setValue(false);
    EXPECT_TRUE(c.myCustomWordbooks().isEmpty());
    EXPECT_TRUE(c.selectedWords().isEmpty());
    EXPECT_FALSE(c.isBatchMode());
    EXPECT_TRUE(c.batchInputText().isEmpty());
}

// Signing out the whole way (the login flag, then the session and the user record) leaves the
// book list empty: neither the reload the emptied user record sets off nor a load still on its
// way at the sign-out brings the last user's books back.
TEST_F(CustomWordbookControllerTest, AFullSignOutLeavesNoBooksOfTheLastUser)
{
    for (const bool loadOnItsWay : {false, true}) {
        SCOPED_TRACE(loadOnItsWay ? "a load on its way" : "nothing on its way");
        auto &c = controller();
        makeBook(QStringLiteral("书"), 1);
        driveVoid(c.loadMyCustomWordbooks());
        ASSERT_FALSE(c.myCustomWordbooks().isEmpty());
        if (loadOnItsWay) {
            // The fault is set after the first load, so it catches the reload and leaves the load
            // above alone.
            backend.setFault(CustomWordbookService::myCustomWordbooksPath, zt::StandInFault{.hold = true, .times = 1});
            c.reload();
            ASSERT_TRUE(zt::runUntil([this] { return backend.heldCount() == 1; }));
        }
        auth->signOut();
        settle();
        // The held answer is let go only after the sign-out has settled, so it meets a controller
        // that is already empty.
        backend.releaseHeld();
        settle();
        EXPECT_TRUE(c.myCustomWordbooks().isEmpty()) << c.myCustomWordbooks().size();
        EXPECT_EQ(c.bookCount(), 0);
        EXPECT_FALSE(c.isLoading());
        backend.clearFaults();
        // The session and the user record are restored before the login flag, so that the load set
        // off by the flag finds both in place.
        UserManager::_instance().setSessionToken(fixtureToken);
        UserManager::_instance().updateLoginUserInfo(UserInfoBean{.userId = fixtureUserId});
        auth->isLoggedIn.setValue(true);
        settle();
        EXPECT_FALSE(c.myCustomWordbooks().isEmpty()) << "signing in again loads the books";
    }
}

// Signing out empties the searches' results for good: an answer still on its way when the user
// signed out, of a single or a batch search, puts nothing back.
TEST_F(CustomWordbookControllerTest, ASearchAnsweredAfterSignOutLeavesTheResultsEmpty)
{
    for (const bool batch : {false, true}) {
        SCOPED_TRACE(batch ? "batch search" : "single search");
        auto &c = controller();
        backend.setFault(searchPath, zt::StandInFault{.hold = true, .times = 1});
        // Declared outside the branch so that the batch's task outlives it and is still there when
        // the held answer arrives. A single search gives no task to keep.
        std::optional<QCoro::Task<void>> running;
        if (batch) {
            c.setBatchInputText(QStringLiteral("привет\nспасибо"));
            running.emplace(c.performBatchSearch());
        } else {
            c.searchRussianWords(QStringLiteral("привет"));
            // Only the single search waits for its delay; a batch sends its first word without the
            // clock being moved.
            time.advance(std::chrono::milliseconds(1000));
        }
        // With no request out, the sign-out would merely cancel a pending search and the late
        // answer would never be tested.
        ASSERT_TRUE(zt::runUntil([this] { return backend.heldCount() == 1; }));
        auth->isLoggedIn.setValue(false);
        settle();
        // The results must be empty before the answer is released, so that anything found
        // afterwards could only have come from it.
        ASSERT_TRUE(c.searchResults().isEmpty());
        backend.releaseHeld();
        settle();
        EXPECT_TRUE(c.searchResults().isEmpty());
        EXPECT_FALSE(c.isSearching());
        EXPECT_FALSE(c.isLoading());
        // The fault is removed and the user signed in again, so that the second turn starts like
        // the first.
        backend.clearFaults();
        auth->isLoggedIn.setValue(true);
        settle();
    }
}

// Each value of the form notifies on its own signal, and only when it changed: filling the form
// with a book of the default difficulty and category leaves those two silent.
TEST_F(CustomWordbookControllerTest, EachFormValueNotifiesOnlyWhenItChanges)
{
    auto &c = controller();
    using Signal = void (CustomWordbookController::*)();
    // The two numbers are running totals of signals: after filling the form twice with the same
    // book, and after clearing it as well. The title shows the pattern: the first fill gives 1,
    // the second changes nothing, and clearing makes it 2.
    const struct
    {
        const char *name;
        Signal signal;
        int afterFill;
        int afterClear;
    } cases[] = {
        {"title", &CustomWordbookController::titleChanged, 1, 2},
        {"description", &CustomWordbookController::descriptionChanged, 0, 0},
        {"difficulty", &CustomWordbookController::selectedDifficultyChanged, 0, 0},
        {"category", &CustomWordbookController::selectedCategoryChanged, 0, 0},
        {"visibility", &CustomWordbookController::isPublicChanged, 1, 2},
        {"book id", &CustomWordbookController::editingWordbookIdChanged, 1, 2},
    };
    // The spies cannot be copied, so the vector holds pointers. They are made before the first
    // fill, or its signals would be missed.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (const auto &entry : cases)
        spies.push_back(std::make_unique<QSignalSpy>(&c, entry.signal));
    // The description is left empty, as it is in a new form, which is why its signal stays silent
    // throughout.
    CustomWordbook book;
    book.id = QStringLiteral("b1");
    book.title = QStringLiteral("旅行");
    book.difficulty = QStringLiteral("初级");
    book.category = QStringLiteral("用户分享");
    book.isPublic = 1;
    c.fillEditForm(book);
    c.fillEditForm(book);
    for (size_t i = 0; i < spies.size(); ++i)
        EXPECT_EQ(spies[i]->count(), cases[i].afterFill) << cases[i].name << " after filling twice";
    c.clearForm();
    for (size_t i = 0; i < spies.size(); ++i)
        EXPECT_EQ(spies[i]->count(), cases[i].afterClear) << cases[i].name << " after clearing";
    EXPECT_TRUE(c.titleText().isEmpty());
    EXPECT_FALSE(c.isPublic());
}

TEST_F(CustomWordbookControllerTest, CreateVocabularySendsTheDisplayTexts)
{
    CreateVocabularyController form;
    int closed = 0;
    form.navigateBack = [&closed] { ++closed; };
    form.setTitleText(QStringLiteral("  "));
    driveVoid(form.saveOrCreate());
    EXPECT_TRUE(toasted(QStringLiteral("info:请输入词书标题")));
    EXPECT_EQ(backend.countFor(QStringLiteral("/api/wordbooks/create")), 0);

    form.setTitleText(QStringLiteral("我的书"));
    form.setDescriptionText(QStringLiteral("   "));
    driveVoid(form.saveOrCreate());
    EXPECT_EQ(lastBodyTo(QStringLiteral("/api/wordbooks/create")),
              (QJsonObject{{"title", "我的书"}, {"difficulty", "初级"}, {"category", "其它"}, {"isPublic", 0}}));
    // The title is not set again: this form keeps its values after a successful create, and the
    // second request carries the same title.
    form.setIsPublic(true);
    // The indexes stand for the texts that are sent: category 0 is 全部, while the default seen
    // above is 其它 at index 1, and level 2 is 高级.
    form.setSelectedCategoryIndex(0);
    form.setSelectedLevelIndex(2);
    driveVoid(form.saveOrCreate());
    EXPECT_EQ(lastBodyTo(QStringLiteral("/api/wordbooks/create")),
              (QJsonObject{{"title", "我的书"}, {"difficulty", "高级"}, {"category", "全部"}, {"isPublic", 1}}));
    // Each of the two successful creates closes the page once; the attempt with a blank title does
    // not.
    EXPECT_EQ(closed, 2);
    EXPECT_TRUE(zf::Container::instance().find<zf::ObservableBool>(CustomWordbookChanges::flagTag)->value());
    EXPECT_EQ(CreateVocabularyController::categoryNames(), (QStringList{"全部", "其它", "初中高中", "商业外贸", "基础俄"}));
}

// A book made on the create page: its success is on screen before the other views are told (and
// before the page closes), whichever of them then reloads first.
TEST_F(CustomWordbookControllerTest, CreateVocabularyShowsItsSuccessBeforeTellingTheOtherViews)
{
    auto &container = zf::Container::instance();
    // The flag has to exist before the create, or there would be nothing to connect to. The guard
    // puts it into the process scope for this registration.
    if (!container.isRegistered<zf::ObservableBool>(CustomWordbookChanges::flagTag)) {
        zf::Container::ScopeGuard process(container, zf::Container::processScope);
        container.put(std::make_unique<zf::ObservableBool>(false), CustomWordbookChanges::flagTag, true);
    }
    auto *flag = container.find<zf::ObservableBool>(CustomWordbookChanges::flagTag);
    // Lowered before the watcher is connected, so that the create is what raises it.
    flag->setValue(false);
    // The connection is bound to this local object and ends with it. The flag may outlive the
    // test, and the lambda refers to the test's local variables.
    QObject watcher;
    std::optional<QStringList> shownWhenTold;
    QObject::connect(flag, &zf::ObservableObject::valueChanged, &watcher, [&] {
        // Only the first raise is recorded, with the messages shown up to that moment.
        if (flag->value() && !shownWhenTold)
            shownWhenTold = toasts;
    });

    CreateVocabularyController form;
    std::optional<QStringList> shownWhenClosed;
    form.navigateBack = [&] { shownWhenClosed = toasts; };
    form.setTitleText(QStringLiteral("旅行词汇"));
    driveVoid(form.saveOrCreate());
    const QStringList success{QStringLiteral("success:词书创建成功！")};
    ASSERT_TRUE(shownWhenTold.has_value());
    // The list must hold exactly the success message: not empty, which would mean the others were
    // told first, and with nothing else in it.
    EXPECT_EQ(*shownWhenTold, success);
    ASSERT_TRUE(shownWhenClosed.has_value());
    EXPECT_EQ(*shownWhenClosed, success);
}

// A page left while its request runs: the late answer touches nothing of it and closes nothing.
// What the server did is still told, and what its rules ask of the book still goes: the public
// book left under thirty words is made private, once. The books' controller itself goes only with
// the application: nothing is left then to tell.
TEST_F(CustomWordbookControllerTest, AnAnswerAfterThePageIsGoneClosesNothingAndIsStillTold)
{
    using Container = zf::Container;
    // Filled in while the third case starts, because the word is known only after the page has
    // loaded its list. The table is built before that, hence the placeholder in its texts.
    QString removedWord;
    // Each case names the request to hold, how to open the page and start that request, and how to
    // take the page away. The last two fields say what may still happen afterwards: the number of
    // update requests and the messages shown.
    const struct
    {
        const char *name;
        QString heldPath;
        std::function<void()> start;
        std::function<void()> leave;
        int followUps = 0;
        QStringList told{}; // {word} stands for the text of the word removed
    } cases[] = {
        {"a new book from my books", CustomWordbookService::createPath,
         [this] {
             auto *c = Container::instance().put(std::make_unique<CustomWordbookController>());
             // The controller's own first requests finish here, so that the create is the only one
             // under way when the page goes.
             settle();
             c->navigateBack = [this] { ++backs; };
             c->setTitleText(QStringLiteral("旅行"));
             c->submitForm();
         },
         [] { Container::instance().remove<CustomWordbookController>({}, true); }},
        {"a new book from the create page", CustomWordbookService::createPath,
         [this] {
             auto *form = Container::instance().put(std::make_unique<CreateVocabularyController>());
             form->navigateBack = [this] { ++backs; };
             form->setTitleText(QStringLiteral("我的书"));
             // The task is not kept, so the request has to run on without its caller.
             form->saveOrCreate();
         },
         [] { Container::instance().remove<CreateVocabularyController>({}, true); }, 0,
         {QStringLiteral("success:词书创建成功！")}},
        {"a word deleted on the management page", CustomWordbookService::removeWordsPath,
         [this, &removedWord] {
             CustomWordbook book;
             // Thirty words is the least a public book may have. Deleting one leaves 29, so the
             // book has to be made private with one update request.
             book.id = makeBook(QStringLiteral("公开的书"), 30, true);
             // The page works from the book it is given, so the count and visibility are filled in
             // to match the one just made.
             book.wordCount = 30;
             book.isPublic = 1;
             auto *manage = Container::instance().put(std::make_unique<CustomWordbookManageWordsController>(book));
             settle();
             // A failure here leaves only the lambda; the loop below then stops because no request
             // is held.
             ASSERT_FALSE(manage->words().isEmpty());
             // The text is copied before the deletion, as the word may be gone from the list
             // afterwards.
             removedWord = manage->words().first()->word;
             manage->deleteSingleWord(manage->words().first());
         },
         [] { Container::instance().remove<CustomWordbookManageWordsController>({}, true); }, 1,
         {QStringLiteral("success:已删除单词 \"{word}\""), QStringLiteral("info:词书单词数少于30个，已自动切换为私有")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        backend.setFault(c.heldPath, zt::StandInFault{.hold = true, .times = 1});
        c.start();
        ASSERT_TRUE(zt::runUntil([this] { return backend.heldCount() == 1; }));
        c.leave();
        settle();
        // Messages and page closings from before this point do not count; what follows is caused
        // by the released answer alone.
        toasts.clear();
        backs = 0;
        const int updates = backend.countFor(CustomWordbookService::updatePath);
        backend.releaseHeld();
        // The wait is given explicitly so that a follow-up request has time to go out and be
        // answered.
        settle(std::chrono::milliseconds(500));
        QStringList told = c.told;
        told.replaceInStrings(QStringLiteral("{word}"), removedWord);
        // Joined into one text, the messages are compared in order and number, and a mismatch
        // prints readably.
        EXPECT_EQ(toasts.join(u'\n').toStdString(), told.join(u'\n').toStdString());
        EXPECT_EQ(backs, 0);
        EXPECT_EQ(backend.countFor(CustomWordbookService::updatePath), updates + c.followUps) << "no other follow-up request";
        // The follow-up update must be the switch to private.
        if (c.followUps)
            EXPECT_EQ(lastBodyTo(CustomWordbookService::updatePath)["isPublic"].toInt(), 0);
    }
}

} // namespace
