// The notes block and the note editor: what the block shows for 0, 2 and 3 notes, the date
// labels, the study setting, and the editor's refusals, failures (nothing typed is lost) and
// successes; then the block rendered under a favourite word, a note opened, edited and saved.
#include "screen_size.h"
#include "ink_checks.h"
#include "screenshots.h"
#include "word_notes_fixture.h"
#include "screen_size.h"

#include "global/services/theme_service.h"
#include "modules/favorites/word_note_edit_dialog_state.h"
#include "modules/favorites/word_note_setting.h"
#include "modules/favorites/word_note_widget_state.h"

#include <QAction>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include "palette_names.h"

#include <algorithm>

using namespace std::chrono_literals;

namespace {

QStringList titlesOf(const QVariantList &cards)
{
    QStringList titles;
    for (const QVariant &card : cards)
        titles << card.toMap().value(QStringLiteral("title")).toString();
    return titles;
}

class WordNoteBlockTest : public WordNotesTest
{
protected:
    // A block on `wordId`, loaded.
    std::unique_ptr<WordNoteWidgetState> blockOn(const QString &wordId)
    {
        auto block = std::make_unique<WordNoteWidgetState>();
        block->setWordId(wordId);
        block->start();
        EXPECT_TRUE(driveUntil([&] { return !block->isLoading(); }));
        return block;
    }
};

TEST(WordNoteDates, CalendarDaysInLocalTime)
{
    const QDateTime now(QDate(2024, 3, 12), QTime(8, 0), Qt::LocalTime);
    struct Case
    {
        QDateTime at;
        const char *label;
    };
    const Case cases[] = {
        {QDateTime(QDate(2024, 3, 12), QTime(7, 59), Qt::LocalTime), "今天 07:59"},
        {QDateTime(QDate(2024, 3, 11), QTime(23, 0), Qt::LocalTime), "昨天 23:00"},
        {QDateTime(QDate(2024, 3, 11), QTime(0, 5), Qt::LocalTime), "昨天 00:05"},
        {QDateTime(QDate(2024, 3, 9), QTime(12, 0), Qt::LocalTime), "3天前"},
        {QDateTime(QDate(2024, 3, 6), QTime(9, 0), Qt::LocalTime), "6天前"},
        {QDateTime(QDate(2024, 3, 5), QTime(14, 20), Qt::LocalTime), "2024-03-05"},
        {QDateTime(QDate(2023, 12, 31), QTime(14, 20), Qt::LocalTime), "2023-12-31"},
        {QDateTime(QDate(2024, 3, 14), QTime(9, 0), Qt::LocalTime), "2024-03-14"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(WordNoteWidgetState::dateLabel(c.at, now), QString::fromUtf8(c.label)) << c.label;
}

// Three notes: two cards and the more button; expanded, all three and "收起笔记". A note without
// a title is headed "我的笔记".
TEST_F(WordNoteBlockTest, ThreeNotesCollapseToTwo)
{
    auto block = blockOn(QStringLiteral("rw-101"));
    EXPECT_TRUE(block->shown());
    EXPECT_EQ(titlesOf(block->visibleNotes()), (QStringList{"词形变化", "我的笔记"}));
    EXPECT_TRUE(block->showMoreButton());
    EXPECT_EQ(block->showMoreText(), QStringLiteral("显示更多笔记 (1条)"));
    block->toggleExpanded();
    EXPECT_EQ(titlesOf(block->visibleNotes()), (QStringList{"词形变化", "我的笔记", "例句"}));
    EXPECT_EQ(block->showMoreText(), QStringLiteral("收起笔记"));
    EXPECT_TRUE(block->visibleNotes().first().toMap().value(QStringLiteral("isShared")).toBool());

    // Another word: collapsed again, its own notes.
    block->setWordId(QStringLiteral("rw-121"));
    EXPECT_FALSE(block->isExpanded());
    ASSERT_TRUE(driveUntil([&] { return !block->isLoading(); }));
    EXPECT_EQ(titlesOf(block->visibleNotes()), (QStringList{"体的配对"}));
    EXPECT_FALSE(block->showMoreButton());
}

TEST_F(WordNoteBlockTest, TwoNotesNeedNoMoreButtonAndAnEmptyTitleIsMine)
{
    replyWith(WordNoteService::listPath, R"({"success":true,"code":2000,"data":[
        {"noteId":1,"wordId":"w","title":"","content":"a"},{"noteId":2,"wordId":"w","title":"二","content":"b"},
        {"noteId":3,"wordId":"other","content":"c"}]})");
    auto block = blockOn(QStringLiteral("w"));
    EXPECT_EQ(titlesOf(block->visibleNotes()), (QStringList{"我的笔记", "二"}));
    EXPECT_FALSE(block->showMoreButton());
}

// No word id: nothing is asked and the create button shows. A failed load also shows it; an
// unexpected error hides the block.
TEST_F(WordNoteBlockTest, EmptyWordFailedLoadAndErrors)
{
    auto empty = blockOn(QString());
    EXPECT_EQ(listRequests(), 0);
    EXPECT_TRUE(empty->shown());
    EXPECT_EQ(empty->noteCount(), 0);

    replyWith(WordNoteService::listPath, R"({"success":false,"code":5000,"message":"服务繁忙"})", 500);
    auto failed = blockOn(QStringLiteral("rw-101"));
    EXPECT_TRUE(failed->shown());
    EXPECT_EQ(failed->noteCount(), 0);

    replyWith(WordNoteService::listPath, R"({"success":"yes","code":2000,"data":[]})");
    auto broken = blockOn(QStringLiteral("rw-101"));
    EXPECT_EQ(broken->errorMessage(), QStringLiteral("加载笔记失败，请稍后重试"));
    EXPECT_FALSE(broken->shown());
}

// The study setting: followed when a settings object is handed over; none means on.
TEST_F(WordNoteBlockTest, StudySettingHidesEveryBlockAndShowsItAgain)
{
    auto block = blockOn(QStringLiteral("rw-101"));
    ASSERT_TRUE(block->shown());
    auto settings = std::make_unique<QAction>();
    settings->setCheckable(true);
    settings->setChecked(false);
    WordNoteSetting::instance().follow(settings.get(), "checked");
    EXPECT_FALSE(block->shown());
    settings->setChecked(true);
    EXPECT_TRUE(block->shown());
    EXPECT_EQ(block->noteCount(), 3) << "the notes were loaded while hidden";
    settings->setChecked(false);
    settings.reset();
    EXPECT_TRUE(block->shown()) << "the settings object went away: on";
}

// A block and an editor closed while their requests run: the note is still created, and the
// answers that come after touch neither (a failing answer neither).
TEST_F(WordNoteBlockTest, ClosedWhileItsRequestsRun)
{
    for (const bool failing : {false, true}) {
        SCOPED_TRACE(failing ? "failing answers" : "answers");
        if (failing) {
            replyWith(WordNoteService::listPath, "", 500);
            replyWith(WordNoteService::createPath, "", 500);
        }
        backend.clearRequests();
        auto block = std::make_unique<WordNoteWidgetState>();
        block->setWordId(QStringLiteral("rw-101"));
        block->start();
        auto editor = std::make_unique<WordNoteEditDialogState>();
        editor->startCreate(QStringLiteral("rw-101"), QStringLiteral("дом"));
        editor->setContent(QStringLiteral("新的笔记"));
        editor->submit();
        block.reset();
        editor.reset();
        ASSERT_TRUE(driveUntil([&] { return requestsTo(WordNoteService::createPath) == 1 && listRequests() >= 1; }));
        // The answers come in after both are gone.
        zt::runUntil([] { return false; }, std::chrono::milliseconds(300));
    }
    backend.clearFaults();
    const auto all = drive(notes().getNotesByWordId(QStringLiteral("rw-101")));
    ASSERT_TRUE(all && all->data && all->data->data);
    EXPECT_TRUE(std::any_of(all->data->data->cbegin(), all->data->data->cend(),
                            [](const WordNote &note) { return note.content == QStringLiteral("新的笔记"); }));
}

// The word changes while its list request runs, and that request ends in an unexpected error:
// the error is the former word's, and the new word's notes show.
TEST_F(WordNoteBlockTest, AnErrorOfTheFormerWordsLoadLeavesTheNewWordShown)
{
    backend.setFault(WordNoteService::listPath,
                     zt::StandInFault{.body = QByteArray(R"({"success":"yes","code":2000,"data":[]})"), .hold = true, .times = 1});
    WordNoteWidgetState block;
    block.setWordId(QStringLiteral("rw-102"));
    block.start();
    ASSERT_TRUE(driveUntil([&] { return backend.heldCount() == 1; }));
    block.setWordId(QStringLiteral("rw-101"));
    backend.releaseHeld();
    ASSERT_TRUE(driveUntil([&] { return !block.isLoading(); }));
    EXPECT_EQ(block.errorMessage(), QString());
    EXPECT_TRUE(block.shown());
    EXPECT_EQ(block.noteCount(), 3);
}

// The host moves on to a word without an id, once the former word's notes have come and while
// they are still on their way: the block shows the create button, neither the former word's
// notes nor a load that never ends.
TEST_F(WordNoteBlockTest, MovedOnToAWordWithoutAnIdShowsTheCreateButton)
{
    for (const bool stillLoading : {true, false}) {
        SCOPED_TRACE(stillLoading ? "while the former word loads" : "after the former word loaded");
        if (stillLoading)
            backend.setFault(WordNoteService::listPath, zt::StandInFault{.hold = true, .times = 1});
        WordNoteWidgetState block;
        block.setWordId(QStringLiteral("rw-101"));
        block.start();
        if (stillLoading)
            ASSERT_TRUE(driveUntil([&] { return backend.heldCount() == 1; }));
        else
            ASSERT_TRUE(driveUntil([&] { return !block.isLoading() && block.noteCount() == 3; }));
        block.setWordId(QString());
        backend.releaseHeld();
        zt::runUntil([] { return false; }, std::chrono::milliseconds(200));
        EXPECT_FALSE(block.isLoading());
        EXPECT_TRUE(block.shown());
        EXPECT_EQ(block.noteCount(), 0);
        backend.clearFaults();
    }
}

class WordNoteEditorTest : public WordNotesTest
{
protected:
    void SetUp() override
    {
        WordNotesTest::SetUp();
        spy = std::make_unique<QSignalSpy>(&editor, &WordNoteEditDialogState::snackbar);
        finished = std::make_unique<QSignalSpy>(&editor, &WordNoteEditDialogState::finished);
    }
    bool submitAndWait()
    {
        editor.submit();
        return driveUntil([&] { return !editor.isSubmitting(); });
    }
    WordNoteEditDialogState editor;
    std::unique_ptr<QSignalSpy> spy;
    std::unique_ptr<QSignalSpy> finished;
};

// Blank content and a signed-out user are refused before anything is sent.
TEST_F(WordNoteEditorTest, RefusedBeforeSending)
{
    editor.startCreate(QStringLiteral("rw-101"), QStringLiteral("дом"));
    EXPECT_TRUE(editor.isShared()) << "a new note starts shared";
    editor.setContent(QStringLiteral("  \n\t "));
    editor.submit();
    auth->isLoggedIn.setValue(false);
    editor.setContent(QStringLiteral("内容"));
    editor.submit();
    EXPECT_EQ(snackbarsOf(*spy), (QStringList{"提示|笔记内容不能为空", "提示|请先登录"}));
    EXPECT_EQ(requestsTo(WordNoteService::createPath), 0);
    EXPECT_EQ(finished->size(), 0);

    WordNoteWidgetState block;
    QSignalSpy blockSpy(&block, &WordNoteWidgetState::snackbar);
    EXPECT_FALSE(block.mayCreate());
    EXPECT_EQ(snackbarsOf(blockSpy), QStringList{"提示|请先登录"});
    EXPECT_EQ(blockSpy.first().at(2).value<QColor>(), WordNoteSnackbar::background(QStringLiteral("提示")));
    EXPECT_EQ(WordNoteSnackbar::background(QStringLiteral("提示")), QColor::fromRgbF(0xEF / 255.0, 0x44 / 255.0, 0x44 / 255.0, 0.9));
    EXPECT_NE(WordNoteSnackbar::background(QStringLiteral("成功")), WordNoteSnackbar::background(QStringLiteral("错误")));
}

// A failed save keeps the sheet open with what was typed and says why; the retry then succeeds.
TEST_F(WordNoteEditorTest, FailedSaveKeepsTheInput)
{
    editor.startCreate(QString(), QStringLiteral("дом"));
    editor.setTitle(QStringLiteral("   "));
    editor.setContent(QStringLiteral("  Мой дом — моя крепость.  "));
    editor.setIsShared(false);

    struct Case
    {
        QByteArray body;
        int status;
        const char *shown;
    };
    const Case cases[] = {
        {R"({"success":false,"code":5000,"data":null})", 200, "错误|Exception: 创建笔记失败"},
        {R"({"success":false,"code":4009,"message":"笔记过多"})", 200, "错误|Exception: 笔记过多"},
        {R"({"success":false,"code":5000,"message":"服务器错误"})", 500, "错误|Exception: 服务器错误"},
        {"", 500, "错误|Exception: 创建笔记失败"},
    };
    for (const Case &c : cases) {
        spy->clear();
        replyWith(WordNoteService::createPath, c.body, c.status);
        ASSERT_TRUE(submitAndWait());
        EXPECT_EQ(snackbarsOf(*spy), QStringList{QString::fromUtf8(c.shown)});
        EXPECT_EQ(finished->size(), 0);
        EXPECT_EQ(editor.content(), QStringLiteral("  Мой дом — моя крепость.  ")) << "the typed text stays";
        EXPECT_FALSE(editor.isShared());
    }

    backend.clearFaults();
    spy->clear();
    ASSERT_TRUE(submitAndWait());
    EXPECT_EQ(finished->size(), 1);
    EXPECT_EQ(snackbarsOf(*spy), QStringList{"成功|笔记已创建"});
    EXPECT_EQ(lastBodyTo(WordNoteService::createPath),
              QJsonObject({{"wordId", ""}, {"content", "Мой дом — моя крепость."}, {"isShared", 0}}))
        << "a blank title is no title; an empty word id is sent as it is";
    ASSERT_TRUE(editor.result());
    EXPECT_TRUE(editor.result()->noteId);
}

// A create reply without a readable note: the editor makes the note itself.
TEST_F(WordNoteEditorTest, CreateReplyWithoutANoteStillCreates)
{
    replyWith(WordNoteService::createPath, R"({"success":true,"code":2000,"data":{"noteId":"x"}})");
    editor.startCreate(QStringLiteral("rw-103"), QStringLiteral("вода"));
    editor.setTitle(QStringLiteral(" 搭配 "));
    editor.setContent(QStringLiteral("пить воду"));
    ASSERT_TRUE(submitAndWait());
    ASSERT_EQ(finished->size(), 1);
    ASSERT_TRUE(editor.result());
    EXPECT_FALSE(editor.result()->noteId);
    EXPECT_EQ(editor.result()->wordId, QStringLiteral("rw-103"));
    EXPECT_EQ(editor.result()->title, QStringLiteral("搭配"));
    EXPECT_EQ(editor.result()->content, QStringLiteral("пить воду"));
    EXPECT_EQ(editor.result()->isShared, 1);
}

// Edit: opened with the note's values; a blank title is left out of the request and the old
// title kept in the returned copy. Delete: a failure keeps the sheet, a success closes it.
TEST_F(WordNoteEditorTest, EditAndDelete)
{
    const auto all = drive(notes().getNotesByWordId(QStringLiteral("rw-101")));
    const WordNote note = all->data->data->at(0);
    editor.startEdit(note, QStringLiteral("дом"));
    EXPECT_EQ(editor.headerText(), QStringLiteral("编辑笔记"));
    EXPECT_EQ(editor.submitText(), QStringLiteral("保存笔记"));
    EXPECT_EQ(editor.title(), QStringLiteral("词形变化"));
    EXPECT_TRUE(editor.isShared());
    editor.setTitle(QString(60, u'标'));
    EXPECT_EQ(editor.title().size(), 50);
    EXPECT_EQ(editor.titleCounter(), QStringLiteral("50/50"));
    editor.setContent(QString(1200, u'я'));
    EXPECT_EQ(editor.content().size(), 1000);
    editor.setTitle(QString());
    editor.setContent(QStringLiteral("复数形式是 дома。"));
    ASSERT_TRUE(submitAndWait());
    EXPECT_EQ(snackbarsOf(*spy), QStringList{"成功|笔记已更新"});
    EXPECT_FALSE(lastBodyTo(WordNoteService::updatePath).contains(QStringLiteral("title")));
    EXPECT_EQ(editor.result()->title, QStringLiteral("词形变化"));
    EXPECT_EQ(editor.result()->noteId, 9001);

    spy->clear();
    finished->clear();
    replyWith(WordNoteService::deletePathPrefix + QStringLiteral("9001"), R"({"success":false,"code":5000})", 500);
    editor.deleteConfirmed();
    ASSERT_TRUE(driveUntil([&] { return !editor.isSubmitting(); }));
    EXPECT_EQ(snackbarsOf(*spy), QStringList{"错误|Exception: 删除笔记失败"});
    EXPECT_EQ(finished->size(), 0);
    EXPECT_TRUE(editor.canDelete()) << "the sheet stays, ready for another try";

    editor.startEdit(all->data->data->at(1), QStringLiteral("дом"));
    spy->clear();
    editor.deleteConfirmed();
    ASSERT_TRUE(driveUntil([&] { return !editor.isSubmitting(); }));
    EXPECT_EQ(snackbarsOf(*spy), QStringList{"成功|笔记已删除"});
    EXPECT_EQ(finished->size(), 1);
    EXPECT_FALSE(editor.result());
}

// --- The block on screen --------------------------------------------------------------------

class WordNoteViewTest : public WordNotesTest
{
protected:
    QQuickItem *item(const QString &name) { return zt::findItem(pages().window().contentItem(), name); }
    QStringList texts() { return zt::shownTexts(pages().window().contentItem()); }
    void tap(QQuickItem *target)
    {
        ASSERT_NE(target, nullptr);
        pages().render();
        const QPoint centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
        QTest::mouseClick(&pages().window(), Qt::LeftButton, {}, centre);
        pages().render();
    }
    void settle()
    {
        for (int i = 0; i < 5; ++i)
            zt::processEvents();
        pages().render();
    }
    // The block under a favourite word ("дом" unless told), as a learning page places it; answers
    // once the block shows its first note or its create button.
    QQuickItem *hostBlock(const QString &wordId = QStringLiteral("rw-101"), const QString &word = QStringLiteral("дом"))
    {
        QQuickItem *host = loadSnippet(QStringLiteral(R"(
import QtQuick.Layouts
import Zorkamo.Favorites
Rectangle {
    color: Tokens.pageBackground
    Column {
        x: 16
        y: 16
        width: parent.width - 32
        Text { text: "%2"; font.pixelSize: 28; font.bold: true; color: Tokens.text }
        WordNoteWidget { width: parent.width; wordId: "%1"; word: "%2"; spacing: 16 }
    }
}
)").arg(wordId, word).toUtf8());
        EXPECT_TRUE(driveUntil([&] {
            zt::processEvents();
            return item(QStringLiteral("noteCard_0")) != nullptr || zt::isShown(item(QStringLiteral("createNoteButton")));
        }));
        settle();
        return host;
    }
};

// A favourite word's notes: opened, edited, saved and seen; the editor's picture is kept.
TEST_F(WordNoteViewTest, OpenEditSaveAndSeeANote)
{
    ASSERT_NE(hostBlock(), nullptr) << pages().errors().join(u'\n').toStdString();
    EXPECT_TRUE(texts().contains(QStringLiteral("词形变化")));
    EXPECT_TRUE(texts().contains(QStringLiteral("我的笔记")));
    EXPECT_TRUE(texts().contains(QStringLiteral("已分享")));
    for (const char *icon : {"share", "sticky_note_2", "edit", "expand_more"})
        EXPECT_TRUE(texts().contains(QString::fromLatin1(icon))) << "icon-font icon " << icon;
    EXPECT_TRUE(texts().contains(QStringLiteral("2024-03-05")));
    EXPECT_TRUE(texts().join(u' ').contains(QStringLiteral("显示更多笔记 (1条)")));
    EXPECT_FALSE(zt::isShown(item(QStringLiteral("createNoteButton"))));
    EXPECT_EQ(item(QStringLiteral("noteCard_2")), nullptr);
    tap(item(QStringLiteral("showMoreNotes")));
    settle();
    EXPECT_NE(item(QStringLiteral("noteCard_2")), nullptr);
    EXPECT_TRUE(texts().join(u' ').contains(QStringLiteral("收起笔记")));
    pages().screenshot(zt::screenshotPath(QStringLiteral("favorites-notes-block-phone.png")));

    tap(zt::findItem(item(QStringLiteral("noteCard_0")), QStringLiteral("editNoteButton")));
    settle();
    ASSERT_TRUE(zt::isShown(item(QStringLiteral("editorHeader"))));
    EXPECT_TRUE(texts().contains(QStringLiteral("编辑笔记")));
    EXPECT_EQ(zt::shownTexts(item(QStringLiteral("noteWordChip"))), (QStringList{"translate", "дом"}));
    EXPECT_EQ(item(QStringLiteral("noteTitleField"))->property("text").toString(), QStringLiteral("词形变化"));
    EXPECT_TRUE(item(QStringLiteral("shareSwitch"))->property("checked").toBool());
    const QString edited = QStringLiteral("复数 дома，重音在词尾；у меня дома（在我家）。");
    item(QStringLiteral("noteContentField"))->setProperty("text", edited);
    settle();
    EXPECT_TRUE(texts().contains(QStringLiteral("%1/1000").arg(edited.size())));
    pages().screenshot(zt::screenshotPath(QStringLiteral("favorites-note-editor-phone.png")));

    tap(item(QStringLiteral("noteSubmit")));
    ASSERT_TRUE(driveUntil([&] {
        zt::processEvents();
        return !zt::isShown(item(QStringLiteral("editorHeader")))
            && texts().contains(QStringLiteral("复数 дома，重音在词尾；у меня дома（在我家）。"));
    }));
    settle();
    EXPECT_TRUE(texts().contains(QStringLiteral("笔记已更新")));
    EXPECT_TRUE(texts().contains(QStringLiteral("成功")));
    pages().screenshot(zt::screenshotPath(QStringLiteral("favorites-note-saved-phone.png")));
    EXPECT_EQ(lastBodyTo(WordNoteService::updatePath).value(QStringLiteral("noteId")).toInteger(), 9001);
}

// The editor sheet follows a drag down that starts on its header: past a quarter of it, or on a
// short quick swipe, it closes and saves nothing; a short slow drag lets it go back. A drag in
// the title field is the field's: the sheet stays where it is.
TEST_F(WordNoteViewTest, TheEditorFollowsADragDownButNotInItsFields)
{
    ASSERT_NE(hostBlock(), nullptr) << pages().errors().join(u'\n').toStdString();
    QQuickWindow *window = &pages().window();
    struct Drag
    {
        const char *from;
        double share;
        int stepMs; // 20 steps: 0.1 of the sheet in 0.8 s is slow, in 20 ms a swipe
        bool moves;
        bool closes;
    };
    for (const Drag &d : {Drag{"editorHeader", 0.1, 40, true, false}, Drag{"editorHeader", 0.1, 1, true, true},
                          Drag{"editorHeaderIcon", 0.4, 5, true, true}, Drag{"noteTitleField", 0.4, 5, false, false}}) {
        SCOPED_TRACE(testing::Message() << "from " << d.from << ", " << d.share << " in steps of " << d.stepMs << " ms");
        tap(zt::findItem(item(QStringLiteral("noteCard_0")), QStringLiteral("editNoteButton")));
        settle();
        QQuickItem *header = item(QStringLiteral("editorHeader"));
        QQuickItem *start = item(QString::fromLatin1(d.from));
        ASSERT_TRUE(zt::isShown(header) && start);
        QQuickItem *sheet = header;
        while (sheet->parentItem() && !sheet->inherits("QQuickPopupItem"))
            sheet = sheet->parentItem();
        const qreal top = header->mapToScene(QPointF(0, 0)).y();
        const int dy = int(sheet->height() * d.share);
        const QPoint from = start->mapToScene(QPointF(start->width() / 2, start->height() / 2)).toPoint();
        QTest::mousePress(window, Qt::LeftButton, {}, from, 20);
        for (int step = 1; step <= 20; ++step)
            QTest::mouseMove(window, from + QPoint(0, dy * step / 20), d.stepMs);
        pages().render();
        EXPECT_NEAR(header->mapToScene(QPointF(0, 0)).y() - top, d.moves ? dy : 0, 12) << "follows the finger or stays";
        QTest::mouseRelease(window, Qt::LeftButton, {}, from + QPoint(0, dy), d.stepMs);
        settle();
        EXPECT_EQ(zt::isShown(item(QStringLiteral("editorHeader"))), !d.closes);
        EXPECT_TRUE(lastBodyTo(WordNoteService::updatePath).isEmpty()) << "a drag saves nothing";
        if (!d.closes) {
            EXPECT_NEAR(header->mapToScene(QPointF(0, 0)).y(), top, 0.5) << "back in place";
            QTest::keyClick(window, Qt::Key_Escape);
            settle();
            ASSERT_FALSE(zt::isShown(item(QStringLiteral("editorHeader"))));
        }
    }
}

// On a short window the editor's form scrolls under its header; a drag down that starts in the
// margin beside the form or in the foot below it still moves the sheet: past a quarter of it, it
// closes and saves nothing; a short one lets it go back.
TEST_F(WordNoteViewTest, OnAShortWindowADragBesideTheScrollingFormMovesTheEditor)
{
    zt::resizeScreen(pages(), {760, 360});
    ASSERT_NE(hostBlock(), nullptr) << pages().errors().join(u'\n').toStdString();
    QQuickWindow *window = &pages().window();
    struct Drag
    {
        const char *side;
        double share;
        bool closes;
    };
    for (const Drag &d : {Drag{"left", 0.1, false}, Drag{"left", 0.4, true}, Drag{"right", 0.4, true},
                          Drag{"foot", 0.1, false}, Drag{"foot", 0.4, true}}) {
        SCOPED_TRACE(testing::Message() << "from the " << d.side << ", " << d.share);
        tap(zt::findItem(item(QStringLiteral("noteCard_0")), QStringLiteral("editNoteButton")));
        settle();
        QQuickItem *header = item(QStringLiteral("editorHeader"));
        QQuickItem *form = item(QStringLiteral("noteForm"));
        ASSERT_TRUE(zt::isShown(header) && form);
        ASSERT_GT(form->property("contentHeight").toReal(), form->height() + 1) << "the form scrolls";
        QQuickItem *sheet = header;
        while (sheet->parentItem() && !sheet->inherits("QQuickPopupItem"))
            sheet = sheet->parentItem();
        const QRectF box = sheet->mapRectToScene(QRectF(0, 0, sheet->width(), sheet->height()));
        const qreal top = header->mapToScene(QPointF(0, 0)).y();
        const int dy = int(sheet->height() * d.share);
        const QByteArray side(d.side);
        const qreal beside = form->mapToScene(QPointF(0, form->height() / 2)).y();
        const QPoint from = side == "foot"   ? QPointF(box.center().x(), box.bottom() - 5).toPoint()
                            : side == "left" ? QPointF(box.left() + 5, beside).toPoint()
                                             : QPointF(box.right() - 5, beside).toPoint();
        QTest::mousePress(window, Qt::LeftButton, {}, from, 20);
        for (int step = 1; step <= 20; ++step)
            QTest::mouseMove(window, from + QPoint(0, dy * step / 20), 40);
        pages().render();
        EXPECT_NEAR(header->mapToScene(QPointF(0, 0)).y() - top, dy, 12) << "the sheet follows the finger";
        QTest::mouseRelease(window, Qt::LeftButton, {}, from + QPoint(0, dy), 40);
        settle();
        EXPECT_EQ(zt::isShown(item(QStringLiteral("editorHeader"))), !d.closes);
        EXPECT_TRUE(lastBodyTo(WordNoteService::updatePath).isEmpty()) << "a drag saves nothing";
        if (zt::isShown(item(QStringLiteral("editorHeader")))) {
            EXPECT_NEAR(header->mapToScene(QPointF(0, 0)).y(), top, 0.5) << "back in place";
            QTest::keyClick(window, Qt::Key_Escape);
            settle();
            ASSERT_FALSE(zt::isShown(item(QStringLiteral("editorHeader"))));
        }
    }
}

// Blank content on screen: the snackbar over the sheet, the sheet still open.
TEST_F(WordNoteViewTest, BlankContentIsRefusedOnScreen)
{
    ASSERT_NE(hostBlock(), nullptr);
    tap(zt::findItem(item(QStringLiteral("noteCard_1")), QStringLiteral("editNoteButton")));
    settle();
    item(QStringLiteral("noteContentField"))->setProperty("text", QStringLiteral("   "));
    tap(item(QStringLiteral("noteSubmit")));
    settle();
    EXPECT_TRUE(texts().contains(QStringLiteral("笔记内容不能为空")));
    EXPECT_TRUE(zt::isShown(item(QStringLiteral("editorHeader"))));
    EXPECT_EQ(requestsTo(WordNoteService::updatePath), 0);

    // Delete, cancelled: nothing changes; confirmed: the sheet closes and the card goes.
    tap(item(QStringLiteral("deleteNoteButton")));
    settle();
    EXPECT_TRUE(texts().contains(QStringLiteral("确定要删除这条笔记吗？删除后无法恢复。")));
    tap(item(QStringLiteral("cancelNoteDelete")));
    settle();
    EXPECT_TRUE(zt::isShown(item(QStringLiteral("editorHeader"))));
    tap(item(QStringLiteral("deleteNoteButton")));
    settle();
    tap(item(QStringLiteral("confirmNoteDelete")));
    ASSERT_TRUE(driveUntil([&] {
        zt::processEvents();
        return !zt::isShown(item(QStringLiteral("editorHeader"))) && !texts().contains(QStringLiteral("我的笔记"));
    }));
    EXPECT_EQ(requestsTo(WordNoteService::deletePathPrefix + QStringLiteral("9002")), 1);
}

// A word without notes: the create button opens the editor in create mode, sharing on; the
// saved note replaces the button with its card.
TEST_F(WordNoteViewTest, CreateTheFirstNoteOfAWord)
{
    ASSERT_NE(hostBlock(QStringLiteral("rw-102"), QStringLiteral("книга")), nullptr);
    EXPECT_EQ(item(QStringLiteral("noteCard_0")), nullptr);
    tap(item(QStringLiteral("createNoteButton")));
    settle();
    ASSERT_TRUE(zt::isShown(item(QStringLiteral("editorHeader"))));
    EXPECT_TRUE(texts().contains(QStringLiteral("创建笔记")));
    EXPECT_FALSE(zt::isShown(item(QStringLiteral("deleteNoteButton"))));
    EXPECT_TRUE(item(QStringLiteral("shareSwitch"))->property("checked").toBool());
    item(QStringLiteral("noteContentField"))->setProperty("text", QStringLiteral("复数 книги，二格复数 книг。"));
    tap(item(QStringLiteral("noteSubmit")));
    ASSERT_TRUE(driveUntil([&] {
        zt::processEvents();
        return item(QStringLiteral("noteCard_0")) != nullptr && !zt::isShown(item(QStringLiteral("editorHeader")));
    }));
    settle();
    EXPECT_TRUE(texts().contains(QStringLiteral("复数 книги，二格复数 книг。")));
    EXPECT_TRUE(texts().contains(QStringLiteral("笔记已创建")));
    EXPECT_FALSE(zt::isShown(item(QStringLiteral("createNoteButton"))));
    EXPECT_EQ(lastBodyTo(WordNoteService::createPath).value(QStringLiteral("isShared")).toInt(), 1);
}

// Sharing switched off halfway through the note, the learner writes on: the rest of the note
// lands in the field, and its spaces leave the switch alone.
TEST_F(WordNoteViewTest, ANoteWrittenOnAfterTheShareSwitchStaysInItsField)
{
    ASSERT_NE(hostBlock(QStringLiteral("rw-102"), QStringLiteral("книга")), nullptr);
    tap(item(QStringLiteral("createNoteButton")));
    settle();
    QQuickItem *field = item(QStringLiteral("noteContentField"));
    QQuickItem *share = item(QStringLiteral("shareSwitch"));
    ASSERT_TRUE(field && share);
    ASSERT_TRUE(share->property("checked").toBool());
    tap(field);
    zt::typeText(pages().window(), QStringLiteral("复数 книги"));
    tap(share);
    settle();
    ASSERT_FALSE(share->property("checked").toBool());
    zt::typeText(pages().window(), QStringLiteral("，二格复数 книг。"));
    settle();
    EXPECT_EQ(field->property("text").toString(), QStringLiteral("复数 книги，二格复数 книг。"));
    EXPECT_FALSE(share->property("checked").toBool());
}

// A long title of the learner's own note is read whole on a phone: it wraps inside the card
// instead of ending in an ellipsis.
TEST_F(WordNoteViewTest, ALongTitleIsReadWholeOnAPhone)
{
    zt::resizeScreen(pages(), {360, 740});
    const QString title = QStringLiteral("第一变位法与第二变位法的区别，以及重音移动的常见例外");
    ASSERT_LE(title.size(), WordNoteEditDialogState::maxTitleLength);
    const auto created = drive(notes().createWordNote(
        CreateWordNoteRequest{QStringLiteral("rw-102"), title, QStringLiteral("第一变位法：читать — читаю, читаешь。"), 0}));
    ASSERT_TRUE(created && created->isOk());
    ASSERT_NE(hostBlock(QStringLiteral("rw-102"), QStringLiteral("книга")), nullptr);
    QQuickItem *card = item(QStringLiteral("noteCard_0"));
    ASSERT_NE(card, nullptr);
    QQuickItem *heading = zt::findItem(card, QStringLiteral("noteTitle"));
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->property("text").toString(), title);
    EXPECT_FALSE(heading->property("truncated").toBool());
    const QRectF inCard = heading->mapRectToItem(card, QRectF(0, 0, heading->width(), heading->height()));
    EXPECT_LE(inCard.right(), card->width());
    EXPECT_GE(heading->height(), heading->property("contentHeight").toReal());
    pages().screenshot(zt::screenshotPath(QStringLiteral("favorites-note-long-title-phone.png")));
}

// The content field at its limit takes no more: a typed or pasted text keeps only what fits,
// the rest of the note stays whole and the caret stays after what went in.
TEST_F(WordNoteViewTest, ContentFieldAtItsLimitKeepsTheNoteAndTheCaret)
{
    ASSERT_NE(hostBlock(QStringLiteral("rw-102"), QStringLiteral("книга")), nullptr);
    tap(item(QStringLiteral("createNoteButton")));
    settle();
    QQuickItem *field = item(QStringLiteral("noteContentField"));
    ASSERT_NE(field, nullptr);
    const QString full = QString(999, u'а') + u'я';
    const QString nearlyFull = QString(994, u'а') + u'я';
    struct Case
    {
        const char *what;
        QString before;
        int at;
        QString typed;
        QString after;
        int caret;
    };
    const Case cases[] = {
        {"a letter typed into a full note", full, 10, QStringLiteral("ё"), full, 10},
        {"a paste into a note five short", nearlyFull, 5, QStringLiteral("0123456789"),
         QString(5, u'а') + QStringLiteral("01234") + QString(989, u'а') + u'я', 10},
    };
    for (const Case &c : cases) {
        field->setProperty("text", c.before);
        field->setProperty("cursorPosition", c.at);
        QMetaObject::invokeMethod(field, "insert", Q_ARG(int, c.at), Q_ARG(QString, c.typed));
        settle();
        EXPECT_EQ(field->property("text").toString(), c.after) << c.what;
        EXPECT_EQ(field->property("cursorPosition").toInt(), c.caret) << c.what;
        EXPECT_TRUE(texts().contains(QStringLiteral("1000/1000"))) << c.what;
    }
}

// On a short window the note editor's content box reaches below the sheet as it grows: what the
// learner types there, line after line, stays in sight, and so does the caret walked back up.
TEST_F(WordNoteViewTest, AShortWindowKeepsTheNoteCaretInSight)
{
    for (const QSize size : {QSize(760, 360), QSize(1280, 480)}) {
        SCOPED_TRACE(size.width() * 10000 + size.height());
        zt::resizeScreen(pages(), size);
        ASSERT_NE(hostBlock(QStringLiteral("rw-102"), QStringLiteral("книга")), nullptr);
        tap(item(QStringLiteral("createNoteButton")));
        settle();
        QQuickItem *field = zt::findShownItem(pages().window().contentItem(), QStringLiteral("noteContentField"));
        ASSERT_NE(field, nullptr);
        QTest::mouseClick(&pages().window(), Qt::LeftButton, {},
                          field->mapToScene(QPointF(field->width() / 4, field->property("topPadding").toReal() + 4)).toPoint());
        settle();
        ASSERT_TRUE(field->hasActiveFocus());
        QString fault;
        const int lines = 12;
        for (int i = 0; i < lines; ++i) {
            zt::typeText(pages().window(), i + 1 < lines ? QStringLiteral("Книги — 复数形式。\n") : QStringLiteral("Книги."));
            settle();
            const QString seen = zt::caretOutOfSight(field);
            if (fault.isEmpty() && !seen.isEmpty())
                fault = QStringLiteral("typing line %1: ").arg(i + 1) + seen;
        }
        EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
        fault.clear();
        for (int i = 0; i < lines && fault.isEmpty(); ++i) {
            QTest::keyClick(&pages().window(), Qt::Key_Up);
            settle();
            fault = zt::caretOutOfSight(field);
        }
        EXPECT_TRUE(fault.isEmpty()) << "up to the first line: " << fault.toStdString();
        QTest::keyClick(&pages().window(), Qt::Key_Escape);
        settle();
    }
}

// A save on its way when the learner dismissed its sheet, then opened the editor again: the new
// sheet is ready at once, the late answer leaves it and what is typed in it alone, and the block
// then shows what was saved.
TEST_F(WordNoteViewTest, ASaveStillOnItsWayLeavesTheNextOpeningAlone)
{
    struct Case
    {
        const char *what;
        const char *wordId;
        QString path;
        const char *firstOpener; // a card's edit button, or the create button
        const char *saved;
    };
    const Case cases[] = {
        {"an edit", "rw-101", WordNoteService::updatePath, "noteCard_0", "笔记已更新"},
        {"a new note", "rw-102", WordNoteService::createPath, "createNoteButton", "笔记已创建"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(hostBlock(QString::fromLatin1(c.wordId)), nullptr);
        QQuickItem *opener = item(QString::fromLatin1(c.firstOpener));
        if (opener && opener->objectName().startsWith(QStringLiteral("noteCard_")))
            opener = zt::findItem(opener, QStringLiteral("editNoteButton"));
        tap(opener);
        settle();
        const QString typed = QStringLiteral("先写的笔记 %1").arg(QString::fromLatin1(c.what));
        item(QStringLiteral("noteContentField"))->setProperty("text", typed);
        backend.setFault(c.path, zt::StandInFault{.hold = true, .times = 1});
        tap(item(QStringLiteral("noteSubmit")));
        ASSERT_TRUE(driveUntil([&] { return backend.heldCount() == 1; }));
        QTest::keyClick(&pages().window(), Qt::Key_Escape);
        settle();
        ASSERT_FALSE(zt::isShown(item(QStringLiteral("editorHeader"))));

        // Opened again: on the first card when the word has notes, else for a new note again.
        ASSERT_TRUE(driveUntil([&] {
            zt::processEvents();
            return item(QStringLiteral("noteCard_0")) != nullptr || zt::isShown(item(QStringLiteral("createNoteButton")));
        }));
        settle();
        QQuickItem *again = item(QStringLiteral("noteCard_0"));
        tap(again ? zt::findItem(again, QStringLiteral("editNoteButton")) : item(QStringLiteral("createNoteButton")));
        settle();
        ASSERT_TRUE(zt::isShown(item(QStringLiteral("editorHeader"))));
        EXPECT_TRUE(item(QStringLiteral("noteSubmit"))->isEnabled()) << "the new sheet is not busy";
        EXPECT_FALSE(zt::isShown(item(QStringLiteral("submitSpinner"))));
        item(QStringLiteral("noteContentField"))->setProperty("text", QStringLiteral("正在写的"));

        backend.releaseHeld();
        ASSERT_TRUE(driveUntil([&] {
            zt::processEvents();
            return texts().contains(QString::fromUtf8(c.saved));
        }));
        settle();
        ASSERT_TRUE(zt::isShown(item(QStringLiteral("editorHeader")))) << "the late answer closes no later sheet";
        EXPECT_EQ(item(QStringLiteral("noteContentField"))->property("text").toString(), QStringLiteral("正在写的"));
        EXPECT_TRUE(item(QStringLiteral("noteSubmit"))->isEnabled());
        QTest::keyClick(&pages().window(), Qt::Key_Escape);
        ASSERT_TRUE(driveUntil([&] {
            zt::processEvents();
            return !zt::isShown(item(QStringLiteral("editorHeader"))) && texts().contains(typed);
        })) << "the block shows what was saved";
        backend.clearFaults();
    }
}

// Each opening of the editor starts its content at the top, not where the last note was left.
TEST_F(WordNoteViewTest, EachOpeningShowsTheContentFromItsTop)
{
    const QString lines = QStringList(40, QStringLiteral("строка")).join(QStringLiteral("\\n"));
    replyWith(WordNoteService::listPath, QStringLiteral(R"({"success":true,"code":2000,"data":[
        {"noteId":1,"wordId":"w","title":"一","content":"%1"},{"noteId":2,"wordId":"w","title":"二","content":"%1"}]})")
                                             .arg(lines)
                                             .toUtf8());
    ASSERT_NE(hostBlock(QStringLiteral("w")), nullptr);
    QQuickItem *field = nullptr;
    for (const char *card : {"noteCard_0", "noteCard_1"}) {
        SCOPED_TRACE(card);
        tap(zt::findItem(item(QString::fromLatin1(card)), QStringLiteral("editNoteButton")));
        settle();
        field = item(QStringLiteral("noteContentField"));
        ASSERT_NE(field, nullptr);
        QQuickItem *view = field->parentItem() ? field->parentItem()->parentItem() : nullptr;
        ASSERT_TRUE(view && view->inherits("QQuickFlickable"));
        ASSERT_GT(view->property("contentHeight").toReal(), view->height()) << "the content scrolls";
        EXPECT_EQ(view->property("contentY").toReal(), view->property("originY").toReal()) << "opens at its top";
        // The learner reads on to the end of the note, then closes the sheet.
        QTest::mouseClick(&pages().window(), Qt::LeftButton, {}, field->mapToScene(QPointF(field->width() / 2, 20)).toPoint());
        QTest::keyClick(&pages().window(), Qt::Key_End, Qt::ControlModifier);
        settle();
        EXPECT_GT(view->property("contentY").toReal(), view->property("originY").toReal());
        QTest::keyClick(&pages().window(), Qt::Key_Escape);
        settle();
        ASSERT_FALSE(zt::isShown(item(QStringLiteral("editorHeader"))));
        ASSERT_TRUE(driveUntil([&] {
            zt::processEvents();
            return item(QStringLiteral("noteCard_1")) != nullptr;
        }));
        settle();
    }
}


// In either theme the learner reads the editor's fields: their hints while empty, and what was
// put in them.
TEST_F(WordNoteViewTest, TheEditorReadsInBothThemes)
{
    ASSERT_NE(hostBlock(QStringLiteral("rw-102"), QStringLiteral("книга")), nullptr);
    for (const bool dark : {false, true}) {
        if (theme->isDarkMode() != dark)
            theme->toggleTheme();
        tap(item(QStringLiteral("createNoteButton")));
        settle();
        ASSERT_TRUE(zt::isShown(item(QStringLiteral("editorHeader"))));
        const QList<QQuickItem *> parts{item(QStringLiteral("noteTitleField")), item(QStringLiteral("noteContentField"))};
        for (const QString &typed : {QString(), QStringLiteral("复数 книги")}) {
            for (QQuickItem *part : parts) {
                ASSERT_TRUE(zt::isShown(part));
                SCOPED_TRACE(testing::Message() << (dark ? "dark: " : "light: ") << part->objectName().toStdString() << " \""
                                                << typed.toStdString() << "\"");
                part->setProperty("text", typed);
                pages().render();
                const QString fault = zt::readingFault(part, dark);
                EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
            }
        }
        QTest::keyClick(&pages().window(), Qt::Key_Escape);
        settle();
        ASSERT_FALSE(zt::isShown(item(QStringLiteral("editorHeader"))));
    }
}

} // namespace

TEST(FavoritesPalette, TheFileHoldsEveryNameTheNotesAskForAndNoOther)
{
    // The names the C++ asks for, and those the pages read themselves (the shared note badge, the
    // square behind a category's folder in both themes).
    const QStringList pages{"sharedBadge", "sharedBadgeText", "categoryTint", "categoryTintDark"};
    EXPECT_TRUE(zt::paletteHoldsExactly(QStringLiteral(":/favorites/palette.json"), WordNoteSnackbar::colorNames() + pages));
}
