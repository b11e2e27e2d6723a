/*
 * Checks the word and wordbook requests, the cover helpers, the selection value and the selector
 * sheet against a test backend. The API tests set the backend's reply, drive a coroutine to its
 * end, then compare the result or the request body that was sent. The sheet tests start show()
 * without waiting, find items by object name, send real mouse, key and wheel events to the window,
 * and read the outcome from the pending call. A sheet has to be closed, and its item gone, before
 * the next one opens, because the controller sits in a container shared by the process.
 */
#include <gtest/gtest.h>

#include "screenshots.h"
#include "screen_size.h"
#include "signed_in_feature_test.h"

#include "base/api/vocabulary_api.h"
#include "base/sp_service.h"
#include "global/services/theme_service.h"
#include "modules/study_plan/study_plan_api.h"
#include "modules/study_plan/wordbook_cover.h"
#include "modules/study_plan/wordbook_selector_controller.h"

#include "container.h"

#include <QJsonDocument>
#include <QPointer>
#include <QQuickItem>
#include <QTest>
#include <QWheelEvent>

#include <utility>

namespace {

// The second book of the fixture's list: a tap on bookCard_1 has to return this id. The request
// test also asks for its words.
const QString kHomeBook = QStringLiteral("66f1a3c0b2d4e6f8a0c2e402");

// Adds short helpers to the signed-in fixture, which supplies the backend, the stored preferences,
// the theme and the window that the tests use.
class StudyPlanTest : public zt::SignedInFeatureTest
{
protected:
    // Sets only the body, so the other fields of the fault keep their defaults. A later call for
    // the same path takes over from the earlier one, which lets one test go through several
    // replies.
    void reply(const QString &path, const QByteArray &body) { backend.setFault(path, zt::StandInFault{.body = body}); }
    // What the call threw, "" when it answered.
    template<typename T>
    QString failureOf(QCoro::Task<T> task)
    {
        // drive() writes here only when the task throws. The result itself is dropped, so a call
        // that answers leaves the string empty and any check for a message prefix fails.
        QString error;
        FeatureTest::drive(std::move(task), &error);
        return error;
    }
    QByteArray sent() const
    {
        const auto request = backend.lastFor(VocabularyApi::learningWordsPath);
        return request ? request->body : QByteArray("<none>");
    }
    void tap(QQuickItem *item)
    {
        // A failed ASSERT leaves only this helper, not the test that called it, so the test goes
        // on and its later checks fail too.
        ASSERT_NE(item, nullptr);
        // QTest takes window coordinates while an item knows its own, hence the mapping to the
        // scene. The centre has to be in view and uncovered, or another item gets the click.
        const QPoint centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        QTest::mouseClick(&pages().window(), Qt::LeftButton, {}, centre);
        pages().render();
    }
};

} // namespace

TEST_F(StudyPlanTest, GetWordsSendsTheBodyAndTheSignedInUsersRandomChoice)
{
    StudyPlanApi api;
    // Another user's preference does not apply.
    ASSERT_TRUE(zt::await(sp->setBool(QStringLiteral("77randomModeEnabled"), true)).value_or(false));
    TodayWordsPage page = drive(api.getWords(kHomeBook, false, QStringLiteral("traditional"), 1, 5));
    // The body is compared byte for byte, so the order of the keys counts, and so does the absence
    // of reviewByToday for new words. The page size 5 travels as learningGoal; the page number 1
    // appears nowhere.
    EXPECT_EQ(sent(), QByteArray(R"({"wordbookId":"66f1a3c0b2d4e6f8a0c2e402","learningMode":"traditional","learningGoal":5,)"
                                 R"("review":false,"randomMode":false})"));
    EXPECT_EQ(page.words.size(), 5);
    // The total comes from the server and is not the length of the page: 5 words arrive out of
    // 108.
    EXPECT_EQ(page.total, 108);
    EXPECT_FALSE(page.words.front().exampleSentence.isEmpty());

    // The key is the user's id followed by randomModeKey, which is why the value stored under 77
    // above left randomMode false. A write that fails counts as false and stops the test.
    ASSERT_TRUE(zt::await(sp->setBool(fixtureUserId + StudyPlanApi::randomModeKey, true)).value_or(false));
    drive(api.getWords(kHomeBook, true, QStringLiteral("flashcard"), 2, 20));
    // Now the signed-in user's own choice shows as randomMode true, and a review request carries
    // the extra reviewByToday.
    EXPECT_EQ(sent(), QByteArray(R"({"wordbookId":"66f1a3c0b2d4e6f8a0c2e402","learningMode":"flashcard","learningGoal":20,)"
                                 R"("review":true,"randomMode":true,"reviewByToday":true})"));

    // Pages 1 and 2 of one request are the same request.
    backend.clearRequests();
    // The requests were cleared first, otherwise the count below would include the two sent
    // earlier and come to 4.
    drive(api.getWords(kHomeBook, false, QStringLiteral("traditional"), 1, 3));
    const QByteArray first = sent();
    drive(api.getWords(kHomeBook, false, QStringLiteral("traditional"), 2, 3));
    EXPECT_EQ(sent(), first);
    // Two requests show that page 2 was asked of the server again and not answered from the reply
    // to page 1.
    EXPECT_EQ(backend.countFor(VocabularyApi::learningWordsPath), 2);
}

TEST_F(StudyPlanTest, GetWordsMapsTheReplyAndReportsFailures)
{
    StudyPlanApi api;
    reply(VocabularyApi::learningWordsPath, R"({"code":2000,"message":"ok","data":{"words":[
        {"id":"w1","word":"дом","translation":"房子","partOfSpeech":"n.","distractors":["猫","狗"]},
        {"id":"w2","word":"окно","translation":"窗户","pronunciation":"[ak'no]","examples":"Окно открыто.",
         "exampleTranslation":"窗户开着。"}],"totalCount":40}})");
    // Asks for 20 words and gets 2. The total still has to be 40, taken from totalCount and not
    // from the size of the list.
    TodayWordsPage page = drive(api.getWords(QStringLiteral("b"), false, QStringLiteral("traditional"), 1, 20));
    ASSERT_EQ(page.words.size(), 2);
    EXPECT_EQ(page.total, 40);
    // The first word lacks these fields. Missing text becomes an empty string, while a missing
    // part of speech, checked on the second word, stays an optional without a value.
    EXPECT_EQ(page.words[0].pronunciation, QString());
    EXPECT_EQ(page.words[0].exampleSentence, QString());
    EXPECT_EQ(page.words[0].partOfSpeech, QStringLiteral("n."));
    EXPECT_EQ(page.words[0].distractors, (QStringList{QStringLiteral("猫"), QStringLiteral("狗")}));
    EXPECT_EQ(page.words[1].exampleSentence, QStringLiteral("Окно открыто."));
    EXPECT_EQ(page.words[1].exampleTranslation, QStringLiteral("窗户开着。"));
    EXPECT_FALSE(page.words[1].partOfSpeech.has_value());

    // The server's "nothing to give" answers are an empty page, not a failure.
    for (const char *body : {R"({"success":false,"code":6202,"message":"今日学习目标已完成"})",
                             R"({"success":false,"code":2302,"message":"暂无需要复习的单词"})",
                             R"({"code":6202,"message":"今日学习目标已完成"})"}) {
        // Both codes, 6202 and 2302, mean an empty page. The third body has no success field, so
        // the code alone must be enough to recognise the case.
        reply(VocabularyApi::learningWordsPath, body);
        const TodayWordsPage empty = drive(api.getWords(QStringLiteral("b"), false, QStringLiteral("traditional"), 1, 20));
        EXPECT_EQ(empty.total, 0) << body;
        EXPECT_TRUE(empty.words.isEmpty()) << body;
    }
    // Everything else that brings no list is a failure the caller sees, never "no words".
    const struct
    {
        // Printed with a failed check, to tell which row of the table it was.
        const char *name;
        zt::StandInFault fault;
    } failures[] = {
        {"server error", {.status = 500, .body = QByteArray("{}")}},
        {"not JSON", {.body = QByteArray("<html>")}},
        {"refused", {.body = QByteArray(R"({"success":false,"code":5000,"message":"服务器繁忙"})")}},
        {"unknown book", {.body = QByteArray(R"({"code":4004,"message":"词书不存在"})")}},
        {"dropped", {.dropConnection = true}},
    };
    // The rows fail at different levels: the HTTP status, the JSON parsing, the success flag, the
    // code alone (4004 comes without a success field) and the connection.
    for (const auto &c : failures) {
        backend.setFault(VocabularyApi::learningWordsPath, c.fault);
        // The prefix names the call that failed. If the call wrongly answered, failureOf() would
        // return an empty string and this check would fail as well.
        EXPECT_TRUE(failureOf(api.getWords(QStringLiteral("b"), false, QStringLiteral("traditional"), 1, 20)).startsWith(u"getWords: "))
            << c.name;
    }
}

TEST_F(StudyPlanTest, UserWordbooksKeepOnlyBooksWithAnId)
{
    StudyPlanApi api;
    // Four entries, two usable: the one with an empty id and the one with no id are both dropped,
    // leaving "a" and "b" in the server's order.
    reply(VocabularyApi::userWordbooksPath, R"({"code":2000,"message":"ok","data":[
        {"wordbookId":"a","title":"日常生活词汇","category":"日常生活","authorName":"编辑部"},
        {"wordbookId":"","title":"空的"},
        {"title":"没有编号"},
        {"wordbookId":"b"}]})");
    const QList<WordbookBrief> books = drive(api.getUserWordbooks());
    ASSERT_EQ(books.size(), 2);
    EXPECT_EQ(books[0].bookId, QStringLiteral("a"));
    EXPECT_EQ(books[0].bookName, QStringLiteral("日常生活词汇"));
    EXPECT_EQ(books[0].category, QStringLiteral("日常生活"));
    // An id is all that a book needs. "b" has nothing else and is kept, with an empty name and no
    // category.
    EXPECT_EQ(books[1].bookName, QString());
    EXPECT_FALSE(books[1].category.has_value());

    backend.setFault(VocabularyApi::userWordbooksPath, zt::StandInFault{.status = 500, .body = QByteArray("{}")});
    EXPECT_TRUE(failureOf(api.getUserWordbooks()).startsWith(u"getUserWordbooks: "));
    reply(VocabularyApi::userWordbooksPath, R"({"success":false,"code":5000,"message":"服务器繁忙"})");
    EXPECT_TRUE(failureOf(api.getUserWordbooks()).startsWith(u"getUserWordbooks: "));
    // An empty list in a successful reply is a valid answer. It has to come back as no books,
    // without the error that the two replies above cause.
    reply(VocabularyApi::userWordbooksPath, R"({"success":true,"code":2000,"message":"ok","data":[]})");
    EXPECT_TRUE(drive(api.getUserWordbooks()).isEmpty());
}

// A failure that is not a standard exception (thrown here from the request's identity) is
// reported like any other, and the sheet's load still ends with its failed state.
TEST_F(StudyPlanTest, AFailureOfAnyKindIsReportedAndEndsTheLoad)
{
    // The thrown int does not derive from std::exception, so a handler for that type alone would
    // let it through. exchange() hands back the original function, needed again at the end.
    const auto uuid = std::exchange(httpUtils().identity.uuid, []() -> QString { throw 42; });
    StudyPlanApi api;
    EXPECT_TRUE(failureOf(api.getWords(QStringLiteral("b"), false, QStringLiteral("traditional"), 1, 20)).startsWith(u"getWords: "));
    EXPECT_TRUE(failureOf(api.getUserWordbooks()).startsWith(u"getUserWordbooks: "));
    WordbookSelectorController controller;
    // Runs the load directly, without a sheet. If the exception escaped, the loading flag would
    // stay set and the user would watch a spinner instead of the failed state.
    driveVoid(controller._loadBooks());
    EXPECT_FALSE(controller.isLoading());
    EXPECT_TRUE(controller.loadFailed());
    // Puts the original function back. The checks above are EXPECT and not ASSERT, since a failed
    // ASSERT would return before this line.
    httpUtils().identity.uuid = uuid;
}

// Needs no backend or window, so it runs without the fixture: the cover helpers work from their
// arguments alone.
TEST(WordbookCoverTest, IconsAndShortTitles)
{
    const struct
    {
        // No value stands for a book without a category, which gets the general "book" icon, as
        // does a category with no icon of its own.
        std::optional<QString> category;
        const char *icon;
    } icons[] = {
        {QStringLiteral("基础俄语"), "school"},   {QStringLiteral("大学俄语"), "school"},
        {QStringLiteral("大学"), "book"},         {QStringLiteral("高中"), "school"},
        {QStringLiteral("商务俄语"), "business_center"}, {QStringLiteral(" Business "), "business_center"},
        {QStringLiteral("用户分享"), "share"},    {QStringLiteral("JuniorHigh"), "school"},
        {QStringLiteral("日常生活"), "book"},     {std::nullopt, "book"},
    };
    // The table holds near misses: 大学俄语 gives "school" but 大学 alone gives "book", and the spaces
    // around " Business " do not stop it from matching.
    for (const auto &c : icons)
        EXPECT_EQ(WordbookCover::icon(c.category), QString::fromLatin1(c.icon)) << c.category.value_or("none").toStdString();
    // A category the helper does not know and a missing one share the same fallback colour.
    EXPECT_EQ(WordbookCover::color(std::nullopt), WordbookCover::color(QStringLiteral("其它")));

    EXPECT_EQ(WordbookCover::shortTitle(QString()), QString());
    EXPECT_EQ(WordbookCover::shortTitle(QStringLiteral("日常生活词汇")), QStringLiteral("日常生活词汇"));
    // Six characters fit, so the six of 日常生活词汇 stay whole, while these eight are cut to six plus
    // three dots. In the Russian title below, the stressed first word counts as six characters
    // although it takes seven UTF-16 units.
    EXPECT_EQ(WordbookCover::shortTitle(QStringLiteral("大学俄语校园词汇")), QStringLiteral("大学俄语校园..."));
    // A stressed letter is one character: the accent stays with its letter.
    EXPECT_EQ(WordbookCover::shortTitle(QStringLiteral("мо\u0301локо и хлеб")), QStringLiteral("мо\u0301локо..."));
}

TEST(WordbookSelectionTest, CallersAcceptOnlyAMapWithABookId)
{
    // Uses values other than the defaults for mode and source, so that a field lost on the way
    // through the map would show up as the default.
    const WordbookSelection chosen{QStringLiteral("b1"), QStringLiteral("动物世界"), LearningMode::progressive,
                                   DataSourceType::review};
    const QVariantMap result = chosen.toResult();
    // One entry for each of the four fields. A new field has to be written by toResult() and read
    // by fromResult(), or it is lost between the sheet and its caller.
    EXPECT_EQ(result.size(), 4);
    EXPECT_EQ(result.value(QStringLiteral("learningMode")).value<LearningMode>(), LearningMode::progressive);
    const auto back = WordbookSelection::fromResult(result);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->dataSource, DataSourceType::review);
    EXPECT_EQ(back->bookName, QStringLiteral("动物世界"));

    // Only the book id is required. A map without the other entries gives the traditional mode and
    // new words.
    const auto defaults = WordbookSelection::fromResult(QVariantMap{{QStringLiteral("bookId"), QStringLiteral("b2")}});
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->learningMode, LearningMode::traditional);
    EXPECT_EQ(defaults->dataSource, DataSourceType::newWords);
    // Three results that hold no choice: an invalid variant, which is what a dismissed sheet
    // yields, a map whose id is empty, and a plain string instead of a map.
    EXPECT_FALSE(WordbookSelection::fromResult(QVariant()));
    EXPECT_FALSE(WordbookSelection::fromResult(QVariantMap{{QStringLiteral("bookId"), QString()}}));
    EXPECT_FALSE(WordbookSelection::fromResult(QStringLiteral("b3")));
    EXPECT_EQ(dataSourceTypeText(DataSourceType::allWords), QStringLiteral("DataSourceType.allWords"));
}

// The sheet over a page: the fixture's three books; the chips change only what a tap returns; a
// tap on a book closes it with the choice, the barrier with nothing.
TEST_F(StudyPlanTest, SheetReturnsTheChoiceOnlyOnABookTap)
{
    ASSERT_NE(loadSnippet(R"(
Rectangle {
    anchors.fill: parent
    color: Tokens.pageBackground
    AppOverlay { anchors.fill: parent }
})"),
              nullptr)
        << pages().errors().join(u'\n').toStdString();
    // show() finishes only when the sheet closes, so waiting for it here would hang. start() lets
    // it run on, and `pending` later tells whether it is done and with which value.
    auto pending = zt::start(WordbookSelectorPage::show());
    // The QPointer turns null when the item is destroyed. The test relies on that below to see
    // that the sheet has really gone.
    QPointer<QQuickItem> sheet = qobject_cast<QQuickItem *>(WordbookSelectorPage::openSheet());
    ASSERT_TRUE(sheet) << pages().errors().join(u'\n').toStdString();
    // Item numbers start at 0, so bookCard_2 is the third and last of the fixture's books; once it
    // shows, the list has loaded.
    ASSERT_TRUE(zt::runUntil([&] { return zt::isShown(zt::findItem(sheet, QStringLiteral("bookCard_2"))); }));
    // Counted after the load, so that any request the taps on the chips cause stands out.
    const int requests = backend.requests().size();
    const QStringList texts = zt::shownTexts(sheet);
    for (const char *text : {"选择学习模式", "传统模式", "单词闪卡", "句子闪卡", "渐进", "选择数据源", "新学模式", "复习模式",
                             "全部单词", "基础俄语入门", "日常生活词汇", "动物世界"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
    // Third mode and third source. They come back in the result as sentenceFlashcard and allWords,
    // which ties the order of the chips to the enums.
    tap(zt::findItem(sheet, QStringLiteral("modeChip_2")));
    tap(zt::findItem(sheet, QStringLiteral("sourceButton_2")));
    // The picture once the choices' 200 ms change of fill has run.
    zt::runUntil([] { return false; }, std::chrono::milliseconds(300));
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("study-plan-selector.png"))));
    EXPECT_EQ(backend.requests().size(), requests);
    EXPECT_FALSE(pending->done);
    tap(zt::findItem(sheet, QStringLiteral("bookCard_1")));
    ASSERT_TRUE(zt::runUntil([&] { return pending->done; }));
    // The value is itself optional. An unset one becomes an invalid variant, which fromResult()
    // turns down, so the ASSERT below catches it before anything is dereferenced.
    const auto chosen = WordbookSelection::fromResult(pending->value.value_or(QVariant()));
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->bookId, kHomeBook);
    EXPECT_EQ(chosen->bookName, QStringLiteral("日常生活词汇"));
    EXPECT_EQ(chosen->learningMode, LearningMode::sentenceFlashcard);
    EXPECT_EQ(chosen->dataSource, DataSourceType::allWords);
    // The call may be done before the item is destroyed, hence a second wait.
    EXPECT_TRUE(zt::runUntil([&] { return sheet.isNull(); }));
    // The controller lives only as long as its sheet. If it stayed registered, the next sheet
    // would start with the old choices.
    EXPECT_FALSE(zf::Container::instance().isRegistered<WordbookSelectorController>());

    // Opened again: afresh, and the barrier gives nothing.
    theme->toggleTheme();
    auto again = zt::start(WordbookSelectorPage::show());
    sheet = qobject_cast<QQuickItem *>(WordbookSelectorPage::openSheet());
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(zt::runUntil([&] { return zt::isShown(zt::findItem(sheet, QStringLiteral("bookCard_0"))); }));
    // The first sheet was left on mode 2; index 0 here shows that nothing was carried over.
    EXPECT_EQ(zf::Container::instance().find<WordbookSelectorController>()->selectedModeIndex(), 0);
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("study-plan-selector-dark.png"))));
    QQuickItem *barrier = zt::findItem(sheet, QStringLiteral("selectorBarrier"));
    ASSERT_NE(barrier, nullptr);
    // A point near the window's top left corner, clear of the panel. The barrier's own centre
    // might lie under the panel, where the click would not reach the barrier.
    QTest::mouseClick(&pages().window(), Qt::LeftButton, {}, QPoint(20, 20));
    ASSERT_TRUE(zt::runUntil([&] { return again->done; }));
    EXPECT_FALSE(WordbookSelection::fromResult(again->value.value_or(QVariant())));
}

TEST_F(StudyPlanTest, UserWithoutBooksSeesTheEmptyText)
{
    reply(VocabularyApi::userWordbooksPath, R"({"code":2000,"message":"ok","data":[]})");
    ASSERT_NE(loadSnippet("AppOverlay { anchors.fill: parent }"), nullptr);
    auto pending = zt::start(WordbookSelectorPage::show());
    QPointer<QQuickItem> sheet = qobject_cast<QQuickItem *>(WordbookSelectorPage::openSheet());
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(zt::runUntil([&] { return zt::isShown(zt::findItem(sheet, QStringLiteral("selectorEmpty"))); }));
    EXPECT_TRUE(zt::shownTexts(sheet).contains(QStringLiteral("暂无可用词书，请在词书商店添加词书")));
    // Index 0 is out of range for an empty list. The call has to be ignored: no crash, and the
    // sheet stays open.
    QMetaObject::invokeMethod(zf::Container::instance().find<WordbookSelectorController>(), "chooseBook", Q_ARG(int, 0));
    EXPECT_FALSE(pending->done);
    QTest::keyClick(&pages().window(), Qt::Key_Escape);
    ASSERT_TRUE(zt::runUntil([&] { return pending->done; }));
    EXPECT_FALSE(pending->value.value_or(QVariant()).isValid());
}

// While the sheet shows no key reaches the page under it: Tab moves no focus to the page's field
// and typing changes nothing there; Escape and Back dismiss it, and the field has the keys again.
TEST_F(StudyPlanTest, TheSheetHoldsTheKeysWhileShown)
{
    // The field below takes part in Tab navigation and starts with the focus, so any key that
    // slipped past the sheet would leave a visible trace in it.
    ASSERT_NE(loadSnippet("Item { anchors.fill: parent\n"
                          "  TextInput { objectName: \"belowField\"; width: 100; height: 30; focus: true; activeFocusOnTab: true }\n"
                          "  AppOverlay { anchors.fill: parent } }"),
              nullptr);
    QQuickItem *field = zt::findItem(pages().window().contentItem(), QStringLiteral("belowField"));
    ASSERT_NE(field, nullptr);
    // Key_Back is how Qt reports the back button on Android. Each round opens its own sheet and
    // closes it with one of the two keys.
    for (const Qt::Key closing : {Qt::Key_Escape, Qt::Key_Back}) {
        SCOPED_TRACE(closing);
        // Gives the field the focus before the sheet opens, so that the check at the end of the
        // round proves it was handed back.
        field->forceActiveFocus();
        auto pending = zt::start(WordbookSelectorPage::show());
        QPointer<QQuickItem> sheet = qobject_cast<QQuickItem *>(WordbookSelectorPage::openSheet());
        ASSERT_TRUE(sheet);
        ASSERT_TRUE(zt::runUntil([&] { return zt::isShown(zt::findItem(sheet, QStringLiteral("bookCard_0"))); }));
        // Tab goes first: if it moved the focus to the field, the X after it would turn up there
        // as text.
        for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_X})
            QTest::keyClick(&pages().window(), key);
        pages().render();
        EXPECT_FALSE(field->hasActiveFocus()) << "the focus went under the sheet";
        EXPECT_EQ(field->property("text").toString(), QString());
        EXPECT_FALSE(pending->done);
        QTest::keyClick(&pages().window(), closing);
        ASSERT_TRUE(zt::runUntil([&] { return pending->done; }));
        EXPECT_FALSE(pending->value.value_or(QVariant()).isValid());
        // The focus is checked only after the sheet is destroyed, and the next round must not open
        // while the old item is still there.
        ASSERT_TRUE(zt::runUntil([&] { return sheet.isNull(); }));
        EXPECT_TRUE(field->hasActiveFocus());
    }
}

// A drag down by the handle, a learning mode or a word source follows the finger and, past a
// quarter of the sheet or on a short quick swipe, closes it with nothing; a short slow drag lets it
// settle back and chooses nothing.
TEST_F(StudyPlanTest, DraggingTheSheetDownClosesIt)
{
    ASSERT_NE(loadSnippet("AppOverlay { anchors.fill: parent }"), nullptr);
    struct Drag
    {
        const char *from; // none: the handle
        // Part of the panel's height that the finger travels. A slow drag has to pass 0.25 to
        // close the sheet.
        double share;
        int stepMs; // 20 steps: 0.1 of the sheet in 0.8 s is slow, in 20 ms a swipe
        bool closes;
    };
    // On a panel 600 high, 0.1 is 60 pixels, short of the quarter at 150, so only speed can close
    // it; 0.4 is 240 pixels and closes by distance.
    for (const Drag &d : {Drag{nullptr, 0.1, 40, false}, Drag{nullptr, 0.1, 1, true}, Drag{nullptr, 0.4, 5, true},
                          Drag{"modeChip_1", 0.1, 40, false}, Drag{"modeChip_1", 0.4, 5, true},
                          Drag{"sourceButton_0", 0.1, 1, true}}) {
        SCOPED_TRACE(testing::Message() << (d.from ? d.from : "handle") << ", " << d.share << " in steps of " << d.stepMs << " ms");
        auto pending = zt::start(WordbookSelectorPage::show());
        QPointer<QQuickItem> sheet = qobject_cast<QQuickItem *>(WordbookSelectorPage::openSheet());
        ASSERT_TRUE(sheet);
        ASSERT_TRUE(zt::runUntil([&] { return zt::isShown(zt::findItem(sheet, QStringLiteral("bookCard_0"))); }));
        // The panel is the part that moves, while `sheet` is the whole overlay item that holds it.
        QQuickItem *panel = zt::findItem(sheet, QStringLiteral("selectorSheet"));
        ASSERT_NE(panel, nullptr);
        QQuickItem *start = d.from ? zt::findItem(sheet, QString::fromLatin1(d.from)) : nullptr;
        ASSERT_TRUE(!d.from || start);
        pages().render();
        // Read after a render, when the layout has placed the panel. Both later position checks
        // measure from here.
        const qreal restY = panel->y();
        const int dy = int(panel->height() * d.share);
        // Without a named item the press lands 12 pixels below the top edge, in the middle, where
        // the handle is.
        const QPoint from = start ? start->mapToScene(QPointF(start->width() / 2, start->height() / 2)).toPoint()
                                  : panel->mapToScene(QPointF(panel->width() / 2, 12)).toPoint();
        QTest::mousePress(&pages().window(), Qt::LeftButton, {}, from, 20);
        // Each position is worked out from the start, so rounding does not add up: with dy = 59
        // the first step is at 2 and the twentieth at exactly 59.
        for (int step = 1; step <= 20; ++step)
            QTest::mouseMove(&pages().window(), from + QPoint(0, dy * step / 20), d.stepMs);
        pages().render();
        EXPECT_NEAR(panel->y(), restY + dy, 12) << "follows the finger";
        // The release waits no longer than one step. A pause here would let a quick swipe slow
        // down before the finger lifts.
        QTest::mouseRelease(&pages().window(), Qt::LeftButton, {}, from + QPoint(0, dy), d.stepMs);
        pages().render();
        if (d.closes) {
            ASSERT_TRUE(zt::runUntil([&] { return pending->done; }));
            EXPECT_FALSE(pending->value.value_or(QVariant()).isValid());
            ASSERT_TRUE(zt::runUntil([&] { return sheet.isNull(); }));
        } else {
            EXPECT_FALSE(pending->done);
            EXPECT_NEAR(panel->y(), restY, 1);
            // The sheet is still open after a short slow drag, so it is closed by key before the
            // next case opens another.
            QTest::keyClick(&pages().window(), Qt::Key_Escape);
            ASSERT_TRUE(zt::runUntil([&] { return pending->done; }));
            EXPECT_FALSE(pending->value.value_or(QVariant()).isValid()) << "a drag chooses no book";
            ASSERT_TRUE(zt::runUntil([&] { return sheet.isNull(); }));
        }
    }
}

// A drag down that starts on the handle, the title or a learning mode moves the sheet with the
// finger: let go past a quarter of its height, or in a quick swipe, it closes with nothing; a short
// slow drag lets it settle back and chooses no mode (a tap on a mode still chooses it).
TEST_F(StudyPlanTest, ADragOnTheHandleTitleOrModesFollowsTheFingerAndClosesTheSheet)
{
    ASSERT_NE(loadSnippet("AppOverlay { anchors.fill: parent }"), nullptr);
    QQuickWindow *window = &pages().window();
    struct Case
    {
        const char *from; // where the finger goes down; "" for the handle
        double share;     // of the sheet's height
        int stepMs;       // 20 steps: 40 ms each is slow, 2 ms a swipe
        bool closes;
    };
    // The slow drags take 800 ms: 0.1 settles back and 0.3 closes by distance alone. At 2 ms a
    // step the same 0.1 takes 40 ms and closes by speed.
    const Case cases[] = {
        {"", 0.1, 40, false},           {"", 0.3, 40, true},            {"selectorTitle", 0.1, 40, false},
        {"selectorTitle", 0.3, 40, true}, {"selectorTitle", 0.1, 2, true}, {"", 0.1, 2, true},
        {"modeChip_2", 0.1, 40, false},   {"modeChip_2", 0.3, 40, true},   {"modeChip_2", 0.1, 2, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " " << c.share << " in steps of " << c.stepMs << " ms");
        auto pending = zt::start(WordbookSelectorPage::show());
        QPointer<QQuickItem> sheet = qobject_cast<QQuickItem *>(WordbookSelectorPage::openSheet());
        ASSERT_TRUE(sheet);
        ASSERT_TRUE(zt::runUntil([&] { return zt::isShown(zt::findItem(sheet, QStringLiteral("bookCard_0"))); }));
        QQuickItem *panel = zt::findItem(sheet, QStringLiteral("selectorSheet"));
        ASSERT_NE(panel, nullptr);
        // Tests the first character, so the empty string selects the handle.
        QQuickItem *grab = *c.from ? zt::findItem(sheet, QString::fromLatin1(c.from)) : nullptr;
        const qreal restY = panel->y();
        const QPoint start = grab ? grab->mapToScene(QPointF(grab->width() / 2, grab->height() / 2)).toPoint()
                                  : panel->mapToScene(QPointF(panel->width() / 2, 12)).toPoint();
        const int dy = int(panel->height() * c.share);
        QTest::mousePress(window, Qt::LeftButton, {}, start, 20);
        for (int step = 1; step <= 20; ++step)
            QTest::mouseMove(window, start + QPoint(0, dy * step / 20), c.stepMs);
        pages().render();
        EXPECT_NEAR(panel->y() - restY, dy, 12.0) << "the sheet follows the finger";
        QTest::mouseRelease(window, Qt::LeftButton, {}, start + QPoint(0, dy), c.stepMs);
        if (c.closes) {
            ASSERT_TRUE(zt::runUntil([&] { return pending->done; }));
            EXPECT_FALSE(pending->value.value_or(QVariant()).isValid());
            ASSERT_TRUE(zt::runUntil([&] { return sheet.isNull(); }));
        } else {
            pages().render();
            EXPECT_FALSE(pending->done);
            EXPECT_NEAR(panel->y(), restY, 1);
            // Matters most for the drag that begins on modeChip_2: the press and release must not
            // count as a tap there, so the mode stays at the first.
            EXPECT_EQ(zf::Container::instance().find<WordbookSelectorController>()->selectedModeIndex(), 0);
            QTest::keyClick(window, Qt::Key_Escape);
            ASSERT_TRUE(zt::runUntil([&] { return sheet.isNull(); }));
        }
    }
}

// The barrier and the sheet's fixed parts keep the wheel: the page under the sheet never gets it.
TEST_F(StudyPlanTest, AWheelOverTheBarrierOrTheSheetDoesNotReachThePage)
{
    // The page counts each wheel event it gets and accepts it, so one that leaked through the
    // sheet would raise `wheels` above 0.
    QQuickItem *page = loadSnippet(R"(
Item {
    anchors.fill: parent
    property int wheels: 0
    MouseArea {
        anchors.fill: parent
        onWheel: wheel => { parent.wheels += 1; wheel.accepted = true }
    }
    AppOverlay { anchors.fill: parent }
})");
    ASSERT_NE(page, nullptr) << pages().errors().join(u'\n').toStdString();
    auto pending = zt::start(WordbookSelectorPage::show());
    QPointer<QQuickItem> sheet = qobject_cast<QQuickItem *>(WordbookSelectorPage::openSheet());
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(zt::runUntil([&] { return zt::isShown(zt::findItem(sheet, QStringLiteral("bookCard_0"))); }));
    QQuickItem *title = zt::findItem(sheet, QStringLiteral("selectorTitle"));
    QQuickItem *chip = zt::findItem(sheet, QStringLiteral("modeChip_1"));
    ASSERT_NE(title, nullptr);
    ASSERT_NE(chip, nullptr);
    // One point on the barrier, one on the title and one on a mode chip.
    for (const QPointF &at : {QPointF(200, 20), title->mapToScene(QPointF(title->width() / 2, title->height() / 2)),
                              chip->mapToScene(QPointF(chip->width() / 2, chip->height() / 2))}) {
        SCOPED_TRACE(testing::Message() << at.x() << "," << at.y());
        // An angle of -120 is one notch of an ordinary wheel, turned down. The same point serves
        // as local and global position.
        QWheelEvent wheel(at, at, QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        // sendEvent() delivers before it returns, so the counter can be read at once.
        QCoreApplication::sendEvent(&pages().window(), &wheel);
        EXPECT_EQ(page->property("wheels").toInt(), 0);
    }
    EXPECT_FALSE(pending->done);
}

// A sheet dismissed while its books load: the late list reaches nothing, and the next sheet
// starts afresh.
TEST_F(StudyPlanTest, BooksThatComeAfterTheSheetClosedAreDropped)
{
    ASSERT_NE(loadSnippet("AppOverlay { anchors.fill: parent }"), nullptr);
    // Holds only the first request for books. With times at 1, the sheet opened later in the test
    // gets its list in the normal way.
    backend.setFault(VocabularyApi::userWordbooksPath, zt::StandInFault{.hold = true, .times = 1});
    auto pending = zt::start(WordbookSelectorPage::show());
    // Waits until the request has reached the backend; closing any earlier would not test a late
    // reply.
    ASSERT_TRUE(zt::runUntil([this] { return backend.heldCount() == 1; }));
    QTest::keyClick(&pages().window(), Qt::Key_Escape);
    ASSERT_TRUE(zt::runUntil([&] { return pending->done; }));
    // The controller has to be gone before the reply is released, otherwise the list would still
    // find its receiver.
    ASSERT_TRUE(zt::runUntil([] { return !zf::Container::instance().isRegistered<WordbookSelectorController>(); }));
    backend.releaseHeld();
    // Lets the late reply run through the event loop, so that a use of the destroyed controller
    // would happen here and not in a later test.
    settle();
    EXPECT_FALSE(pending->value.value_or(QVariant()).isValid());

    auto again = zt::start(WordbookSelectorPage::show());
    QPointer<QQuickItem> sheet = qobject_cast<QQuickItem *>(WordbookSelectorPage::openSheet());
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(zt::runUntil([&] { return zt::isShown(zt::findItem(sheet, QStringLiteral("bookCard_0"))); }));
    QTest::keyClick(&pages().window(), Qt::Key_Escape);
    ASSERT_TRUE(zt::runUntil([&] { return again->done; }));
}

// On a low window (a phone held sideways, a low desktop window) the books get less room than one
// card under the choices: the choices and the books then scroll together, so that a drag up
// brings the last book wholly into sight, and a tap on it chooses it. A drag down from the side
// margin still takes the sheet away.
TEST_F(StudyPlanTest, OnALowWindowEveryBookScrollsIntoSight)
{
    ASSERT_NE(loadSnippet("AppOverlay { anchors.fill: parent }"), nullptr);
    QQuickWindow *window = &pages().window();
    // Two low windows and one upright phone, where the same steps have to work as well.
    for (const QSize size : {QSize(760, 360), QSize(1280, 520), QSize(420, 760)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        // Resized before the sheet opens, so it is laid out for this size from the start.
        zt::resizeScreen(pages(), size);
        auto pending = zt::start(WordbookSelectorPage::show());
        QPointer<QQuickItem> sheet = qobject_cast<QQuickItem *>(WordbookSelectorPage::openSheet());
        ASSERT_TRUE(sheet);
        ASSERT_TRUE(zt::runUntil([&] { return zt::isShown(zt::findItem(sheet, QStringLiteral("bookCard_2"))); }));
        pages().render();
        QQuickItem *panel = zt::findItem(sheet, QStringLiteral("selectorSheet"));
        QQuickItem *last = zt::findItem(sheet, QStringLiteral("bookCard_2"));
        ASSERT_TRUE(panel && last);
        // What of `item` the window shows: cut by every clipping item above it and by the window.
        const auto inSight = [window](QQuickItem *item) {
            // Starts with the whole item in scene coordinates and cuts it down at each clipping
            // ancestor. Rectangles that do not overlap give an empty one, so a card scrolled out
            // of view has height 0.
            QRectF seen = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            for (QQuickItem *up = item->parentItem(); up; up = up->parentItem())
                if (up->clip())
                    seen &= up->mapRectToScene(QRectF(0, 0, up->width(), up->height()));
            return seen & QRectF(QPointF(), QSizeF(window->size()));
        };
        // Drags up from low on the sheet until the last card stands whole in sight.
        for (int drag = 0; drag < 4 && inSight(last).height() < last->height() - 0.5; ++drag) {
            // Begins 40 pixels above the window's bottom edge. Each drag moves up 150 pixels in 15
            // steps, and at most four are made, 600 pixels in all.
            const QPoint from(window->width() / 2, window->height() - 40);
            QTest::mousePress(window, Qt::LeftButton, {}, from);
            for (int step = 1; step <= 15; ++step)
                QTest::mouseMove(window, from - QPoint(0, step * 10), 20);
            QTest::mouseRelease(window, Qt::LeftButton, {}, from - QPoint(0, 150), 20);
            // The condition is never true, so this simply waits 600 ms for the scrolling to come
            // to rest before the card is measured again.
            zt::runUntil([] { return false; }, std::chrono::milliseconds(600));
            pages().render();
        }
        EXPECT_NEAR(inSight(last).height(), last->height(), 0.5) << "the last book comes wholly into sight";
        // The drags started on the sheet's content, yet none of them may choose a book or close
        // the sheet.
        EXPECT_FALSE(pending->done);

        // Only the lowest window is closed by a drag, and its round ends there. The other two go
        // on to tap the last card.
        if (size.height() == 360) {
            // A drag down in the side margin, beside the scrolled content, closes the sheet.
            const QPoint from = panel->mapToScene(QPointF(6, panel->height() / 2)).toPoint();
            // The press is 6 pixels in from the panel's left edge. The drag covers 0.4 of the
            // height, past the quarter that closes the sheet.
            QTest::mousePress(window, Qt::LeftButton, {}, from, 20);
            for (int step = 1; step <= 20; ++step)
                QTest::mouseMove(window, from + QPoint(0, int(panel->height() * 0.4) * step / 20), 5);
            QTest::mouseRelease(window, Qt::LeftButton, {}, from + QPoint(0, int(panel->height() * 0.4)), 5);
            ASSERT_TRUE(zt::runUntil([&] { return pending->done; }));
            EXPECT_FALSE(pending->value.value_or(QVariant()).isValid());
            ASSERT_TRUE(zt::runUntil([&] { return sheet.isNull(); }));
            continue;
        }
        // tap() aims at the centre of the card, which is why the card had to be scrolled into
        // sight first.
        tap(last);
        ASSERT_TRUE(zt::runUntil([&] { return pending->done; }));
        const auto chosen = WordbookSelection::fromResult(pending->value.value_or(QVariant()));
        ASSERT_TRUE(chosen);
        EXPECT_EQ(chosen->bookName, QStringLiteral("动物世界"));
        ASSERT_TRUE(zt::runUntil([&] { return sheet.isNull(); }));
    }
}
