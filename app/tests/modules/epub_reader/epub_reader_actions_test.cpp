// The reader's actions on the twelve-chapter fixture: a selection on the page and its menu, notes
// made, marked across a page boundary before and after a font change, jumped to and deleted; the
// translate and text-check sheets' own controllers; the settings panel's page modes, re-layout
// on the same page, defaults and background picture.
#include "epub_builder.h"
#include "epub_reader_view_fixture.h"

#include "modules/epub_reader/reader/epub_page_text.h"
#include "modules/epub_reader/reader/epub_reader_notes.h"
#include "modules/epub_reader/reader/epub_selection_read_aloud.h"
#include "modules/epub_reader/services/epub_note_service.h"
#include "modules/epub_reader/widgets/epub_reader_language_sheets.h"
#include "modules/text_check/services/text_check_api_service.h"
#include "modules/text_check/text_check_controller.h"
#include "modules/translate/services/translate_api_service.h"
#include "modules/translate/translate_controller.h"

#include "large_text.h"
#include "screen_size.h"
#include "text_fit.h"
#include "speech_stack.h"

#include "widgets/dialog_utils.h"
#include "widgets/refresh_control_state.h"
#include "widgets/snackbar.h"

#include "container.h"
#include "router.h"
#include "folders.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QQmlComponent>
#include <QRegularExpression>
#include <QSignalSpy>

#include <cmath>
#include <functional>

class EpubReaderActionsTest : public EpubReaderViewTest
{
protected:
    // The page and chapter offsets of `length` units around the end of the current page.
    struct Across
    {
        int start;
        int end;
    };
    Across acrossPageEnd(int before, int after)
    {
        const EpubPageModel &page = reader()->pages().at(reader()->currentPageIndex());
        const int end = page.startOffset + int(page.text.size());
        return {end - before, end + after};
    }
    QString chapterText(int chapter) const
    {
        return EpubPagination::_extractPlainText(
            zf::Container::instance().find<EpubReaderViewController>()->chapters().at(chapter).content);
    }
    // The marked text of every page of `chapter`, joined.
    QString markedInChapter(int chapter)
    {
        QString marked;
        for (const EpubPageModel &page : reader()->pages()) {
            if (page.chapterIndex != chapter)
                continue;
            for (const EpubTextSpan &span : reader()->spansOfPage(page.globalPageIndex))
                if (span.type == EpubHighlightRange::Type::note)
                    marked += page.text.mid(span.start, span.end - span.start);
        }
        return marked;
    }
    // Makes a note over chapter offsets [start, end) as the menu's "笔记" would, answering the
    // editor with `answer`.
    void makeNote(int start, int end, const QVariantMap &answer)
    {
        const QString text = EpubPageText::_mapFormattedToOriginalText(chapterText(reader()->currentChapterIndex()).mid(
            std::min(start, end), std::abs(end - start)));
        reader()->handleTextSelection(text, start, end);
        QSignalSpy editor(reader(), &EpubReaderViewController::noteEditorRequested);
        reader()->runMenuEntry(QStringLiteral("note"), text);
        ASSERT_EQ(editor.size(), 1);
        EXPECT_EQ(editor.at(0).at(0).toString(), text);
        reader()->closeNoteEditor(answer);
        settle(100ms);
    }
    QList<EpubNoteModel> storedNotes() { return drive(EpubNoteService().getAllNotes()).value_or(QList<EpubNoteModel>()); }
};

TEST_F(EpubReaderActionsTest, TheSelectionOnThePageAndItsMenu)
{
    open(storedBook(0, 0));
    QQuickItem *text = anywhere(QStringLiteral("pageText_0"));
    ASSERT_NE(text, nullptr);
    const EpubPageModel page = reader()->pages().at(0);
    const int word = int(page.text.indexOf(u"Солнце"));
    ASSERT_GE(word, 0);
    // A single word, selected from its end to its start.
    QMetaObject::invokeMethod(text, "select", Q_ARG(int, word + 6), Q_ARG(int, word));
    // The reader knows the selection at once; only the menu waits for it to rest.
    ASSERT_TRUE(reader()->hasSelection());
    EXPECT_EQ(reader()->selectedText(), QStringLiteral("Солнце"));
    EXPECT_EQ(std::min(reader()->selectionStart(), reader()->selectionEnd()), page.startOffset + word);
    EXPECT_FALSE(shown(QStringLiteral("menu_copy")));
    zt::runUntil([&] { pages().render(); return shown(QStringLiteral("menu_copy")); }, 2s);
    pages().render();
    for (const QString &key : {"copy", "lookup", "translate", "speak", "followReading", "note"})
        EXPECT_TRUE(shown(QStringLiteral("menu_") + key)) << key.toStdString();
    EXPECT_FALSE(shown(QStringLiteral("menu_textCheck")));
    shootThemes(QStringLiteral("epub-reader-selection-menu"));

    // A sentence: 语法分析 in place of 查词.
    QMetaObject::invokeMethod(text, "select", Q_ARG(int, word), Q_ARG(int, word + 19));
    EXPECT_EQ(reader()->selectedText(), QStringLiteral("Солнце встало рано."));
    zt::runUntil([&] { pages().render(); return shown(QStringLiteral("menu_textCheck")); }, 2s);
    pages().render();
    EXPECT_TRUE(shown(QStringLiteral("menu_textCheck")));
    EXPECT_FALSE(shown(QStringLiteral("menu_lookup")));

    // Copy puts the text on the clipboard and lets the selection go, on the page too.
    tapItem(QStringLiteral("menu_copy"));
    EXPECT_FALSE(reader()->hasSelection());
    EXPECT_EQ(text->property("selectedText").toString(), QString());

    // A drag with the mouse selects too.
    const QRectF from = [&] {
        QRectF r;
        QMetaObject::invokeMethod(text, "positionToRectangle", Q_RETURN_ARG(QRectF, r), Q_ARG(int, word));
        return r;
    }();
    const QPoint start = text->mapToScene(from.center()).toPoint();
    QTest::mousePress(&pages().window(), Qt::LeftButton, {}, start);
    for (int dx = 10; dx <= 120; dx += 10)
        QTest::mouseMove(&pages().window(), start + QPoint(dx, 0), 10);
    QTest::mouseRelease(&pages().window(), Qt::LeftButton, {}, start + QPoint(120, 0));
    zt::runUntil([this] { return reader()->hasSelection(); }, 2s);
    EXPECT_TRUE(reader()->hasSelection());
    EXPECT_TRUE(reader()->selectedText().startsWith(QStringLiteral("Солнце"))) << reader()->selectedText().toStdString();
    reader()->clearSelection();

    // A drag from the paragraph's indent keeps selecting into the words after it.
    const QRectF indent = [&] {
        QRectF r;
        QMetaObject::invokeMethod(text, "positionToRectangle", Q_RETURN_ARG(QRectF, r), Q_ARG(int, word - 2));
        return r;
    }();
    const QPoint atIndent = text->mapToScene(indent.center()).toPoint();
    QTest::mousePress(&pages().window(), Qt::LeftButton, {}, atIndent);
    for (int dx = 5; dx <= 160; dx += 5)
        QTest::mouseMove(&pages().window(), atIndent + QPoint(dx, 0), 10);
    QTest::mouseRelease(&pages().window(), Qt::LeftButton, {}, atIndent + QPoint(160, 0));
    EXPECT_TRUE(reader()->hasSelection());
    EXPECT_TRUE(reader()->selectedText().startsWith(QStringLiteral("Солнце"))) << reader()->selectedText().toStdString();
    reader()->clearSelection();

    // Escape or Back lets the selection and its menu go, and goes no further: the reader stays.
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Back}) {
        QMetaObject::invokeMethod(text, "select", Q_ARG(int, word), Q_ARG(int, word + 6));
        ASSERT_TRUE(zt::runUntil([&] { pages().render(); return shown(QStringLiteral("menu_copy")); }, 2s)) << key;
        QTest::keyClick(&pages().window(), key);
        EXPECT_FALSE(reader()->hasSelection()) << key;
        EXPECT_TRUE(zt::runUntil([&] { pages().render(); return !shown(QStringLiteral("menu_copy")); }, 2s)) << key;
        EXPECT_EQ(text->property("selectedText").toString(), QString()) << key;
        EXPECT_TRUE(shown(QStringLiteral("readerPage"))) << key;
    }

    // Only an indent: no selection.
    QMetaObject::invokeMethod(text, "select", Q_ARG(int, 0), Q_ARG(int, 2));
    zt::runUntil([] { return false; }, 400ms);
    EXPECT_FALSE(reader()->hasSelection());
}

// On a phone the menu of a sentence is wider than the page: it wraps, and every entry, the last
// one too, lies inside the window where a finger reaches it.
TEST_F(EpubReaderActionsTest, OnAPhoneEveryMenuEntryIsInTheWindow)
{
    open(storedBook(0, 0));
    for (const QSize size : {QSize(360, 720), QSize(320, 640)}) {
        SCOPED_TRACE(size.width());
        zt::resizeScreen(pages(), size);
        settle();
        QQuickItem *text = anywhere(QStringLiteral("pageText_0"));
        ASSERT_NE(text, nullptr);
        const int at = int(reader()->pages().at(0).text.indexOf(u"Солнце встало рано."));
        ASSERT_GE(at, 0);
        QMetaObject::invokeMethod(text, "select", Q_ARG(int, at), Q_ARG(int, at + 19));
        ASSERT_TRUE(zt::runUntil([&] { pages().render(); return shown(QStringLiteral("menu_note")); }, 2s));
        pages().render();
        for (const QString &key : {"copy", "textCheck", "translate", "speak", "followReading", "note"}) {
            QQuickItem *entry = anywhere(QStringLiteral("menu_") + key);
            ASSERT_TRUE(zt::isShown(entry)) << key.toStdString();
            const QRectF box = entry->mapRectToScene(QRectF(0, 0, entry->width(), entry->height()));
            EXPECT_GE(box.left(), 0) << key.toStdString();
            EXPECT_LE(box.right(), size.width()) << key.toStdString();
        }
        // The last entry answers a tap.
        QSignalSpy editor(reader(), &EpubReaderViewController::noteEditorRequested);
        tapItem(QStringLiteral("menu_note"));
        EXPECT_EQ(editor.size(), 1);
        reader()->closeNoteEditor(QVariantMap());
        settle(100ms);
        reader()->clearSelection();
        settle(100ms);
    }
}

// On a phone, at the normal and at the largest text size, the translate sheet's boxes and the
// result's three actions keep inside the sheet's body (the actions wrap when one line is too
// narrow for them), and the last action still answers a tap.
TEST_F(EpubReaderActionsTest, OnAPhoneTheTranslateSheetKeepsInsideItsBody)
{
    open(storedBook(0, 0));
    // A Chinese passage: translated into Russian, so the result offers all three actions.
    const QString passage = QStringLiteral("太阳升得很早。");
    const struct
    {
        QSize window;
        double scale;
    } cases[] = {{QSize(360, 720), 1.0}, {QSize(320, 640), 1.0}, {QSize(360, 720), 1.6}, {QSize(320, 640), 1.6}};
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 px at %2").arg(c.window.width()).arg(c.scale).toStdString());
        zt::resizeScreen(pages(), c.window);
        ASSERT_TRUE(zt::setTextScale(pages(), c.scale));
        settle();
        reader()->openTranslateDrawer(passage);
        auto *translator = zf::Container::instance().tryFind<TranslateController>(EpubReaderLanguageSheets::sheetTag);
        ASSERT_NE(translator, nullptr);
        ASSERT_TRUE(zt::runUntil([&] { return translator->hasTranslation(); }, 10s));
        settle(100ms);
        finishAnimations();
        QQuickItem *body = anywhere(QStringLiteral("translateBody"));
        ASSERT_TRUE(zt::isShown(body));
        const QRectF inside = body->mapRectToScene(QRectF(0, 0, body->width(), body->height()))
                                  .intersected(QRectF(QPointF(0, 0), QSizeF(c.window)));
        for (const char *name : {"translateSource", "translateSourceLanguage", "translateTargetLanguage", "translateButton",
                                 "translateResult", "translateLookup", "translateSpeak", "translateCopy"}) {
            QQuickItem *item = anywhere(QString::fromLatin1(name));
            ASSERT_TRUE(zt::isShown(item)) << name;
            const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            EXPECT_GE(box.left(), inside.left() - 0.5) << name;
            EXPECT_LE(box.right(), inside.right() + 0.5) << name << " runs past the sheet's body";
        }
        // Scrolled to its end, the last action lies in the sheet and copies the result.
        body->setProperty("contentY", std::max(body->property("originY").toReal(),
                                               body->property("contentHeight").toReal() - body->height()));
        pages().render();
        QGuiApplication::clipboard()->clear();
        tapItem(QStringLiteral("translateCopy"));
        EXPECT_EQ(QGuiApplication::clipboard()->text(), translator->resultText());
        tapItem(QStringLiteral("translateSheetClose"));
        settle(100ms);
        finishAnimations();
        ASSERT_FALSE(shown(QStringLiteral("translateBody")));
    }
}

// On a phone, at the normal and at the largest text size, the text-check sheet's passage and the
// result cards of a passage without errors ("太棒了！没有发现错误", which ran past its card at 320 px)
// read whole inside their boxes.
TEST_F(EpubReaderActionsTest, OnAPhoneTheTextCheckSheetReadsWhole)
{
    open(storedBook(0, 0));
    const QString passage = QStringLiteral("Солнце встало рано.");
    const struct
    {
        QSize window;
        double scale;
    } cases[] = {{QSize(360, 720), 1.0}, {QSize(320, 640), 1.0}, {QSize(360, 720), 1.6}, {QSize(320, 640), 1.6}, {QSize(760, 360), 1.6}};
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 px at %2").arg(c.window.width()).arg(c.scale).toStdString());
        zt::resizeScreen(pages(), c.window);
        ASSERT_TRUE(zt::setTextScale(pages(), c.scale));
        settle();
        reader()->openTextCheckDrawer(passage);
        auto *checker = zf::Container::instance().tryFind<TextCheckController>(EpubReaderLanguageSheets::sheetTag);
        ASSERT_NE(checker, nullptr);
        ASSERT_TRUE(zt::runUntil([&] { return checker->showsResult(); }, 10s));
        settle(100ms);
        finishAnimations();
        ASSERT_TRUE(shown(QStringLiteral("noErrors")));
        EXPECT_EQ(zt::clippedTexts(anywhere(QStringLiteral("resultCards"))).join(u'|').toStdString(), "") << "cut or squeezed";
        for (const char *card : {"scoreCard", "statisticsCard", "commentCard", "correctedCard", "errorListCard", "suggestionsCard"}) {
            QQuickItem *item = anywhere(QString::fromLatin1(card));
            if (zt::isShown(item))
                EXPECT_EQ(zt::textsPast(item).join(u'|').toStdString(), "") << card;
        }
        tapItem(QStringLiteral("textCheckSheetClose"));
        ASSERT_FALSE(shown(QStringLiteral("resultCards")));
    }
}

TEST_F(EpubReaderActionsTest, NotesAreMadeMarkedAcrossPagesJumpedToAndDeleted)
{
    open(storedBook(0, 0));
    const Across across = acrossPageEnd(12, 9);
    const QString words = chapterText(0).mid(across.start, across.end - across.start);

    // Cancelled, and saved blank: nothing is stored, the selection stays.
    for (const QVariantMap &answer : {QVariantMap(), QVariantMap{{"content", "   "}, {"colorValue", 0xFF4CAF50u}}}) {
        makeNote(across.end, across.start, answer);
        EXPECT_TRUE(storedNotes().isEmpty());
        EXPECT_TRUE(reader()->hasSelection());
    }

    // Saved, selected from right to left: the smaller offset and the length.
    toasts().reset();
    // (The editor hands the colour over as QML's number, a double.)
    makeNote(across.end, across.start, {{"content", "  第一条  "}, {"colorValue", double(0xFF4CAF50u)}});
    ASSERT_EQ(storedNotes().size(), 1);
    const EpubNoteModel note = storedNotes().at(0);
    EXPECT_EQ(note.startPosition, across.start);
    EXPECT_EQ(note.length, across.end - across.start);
    EXPECT_EQ(note.noteContent, QStringLiteral("第一条"));
    EXPECT_EQ(note.colorValue, 0xFF4CAF50u);
    EXPECT_EQ(note.chapterIndex, 0);
    EXPECT_EQ(note.bookId, reader()->book().id);
    EXPECT_TRUE(toasts().messages().contains(QStringLiteral("笔记已保存")));
    EXPECT_FALSE(reader()->hasSelection());
    // Marked from the end of the first page to the start of the second: the same words.
    EXPECT_EQ(markedInChapter(0), words);
    const auto marksOn = [this](int index) {
        int count = 0;
        for (const EpubTextSpan &span : reader()->spansOfPage(index))
            count += span.type == EpubHighlightRange::Type::note;
        return count;
    };
    EXPECT_EQ(marksOn(0), 1);
    EXPECT_EQ(marksOn(1), 1);

    // A larger font lays the chapter out anew: the same words are marked, wherever they fall now.
    reader()->setFontSizeLive(22);
    driveVoid(reader()->applyReaderSettingsAndRepaginate(false));
    settle();
    EXPECT_EQ(markedInChapter(0), words);

    // Elsewhere in the book, the jump comes back to the page holding the note's start.
    reader()->goToChapter(4);
    settle(100ms);
    ASSERT_EQ(reader()->currentChapterIndex(), 4);
    reader()->goToNotePosition(note);
    settle(100ms);
    const EpubPageModel &at = reader()->pages().at(reader()->currentPageIndex());
    EXPECT_EQ(at.chapterIndex, 0);
    EXPECT_LE(at.startOffset, note.startPosition);
    EXPECT_LT(note.startPosition, at.startOffset + at.text.size());
    // That page is also the one the lengths of the chapter's pages before it add up to.
    int sum = 0;
    for (const EpubPageModel &page : reader()->pages())
        if (page.chapterIndex == 0 && page.globalPageIndex < at.globalPageIndex)
            sum += int(page.text.size());
    EXPECT_EQ(sum, at.startOffset);
    EXPECT_EQ(storedPosition(reader()->book().id), std::pair(0, at.pageIndexInChapter));

    // A chapter outside the book leaves the reader where it is.
    EpubNoteModel stray = note;
    stray.chapterIndex = 40;
    reader()->goToNotePosition(stray);
    settle(100ms);
    EXPECT_EQ(reader()->pages().at(reader()->currentPageIndex()).globalPageIndex, at.globalPageIndex);

    // Tapping the marked words opens the note's sheet.
    QSignalSpy detail(reader(), &EpubReaderViewController::noteDetailRequested);
    EXPECT_TRUE(reader()->tapPageText(at.globalPageIndex, note.startPosition - at.startOffset + 1));
    ASSERT_EQ(detail.size(), 1);
    EXPECT_EQ(detail.at(0).at(0).toMap().value(QStringLiteral("id")).toString(), note.id);

    toasts().reset();
    driveVoid(reader()->deleteNote(note.id));
    EXPECT_TRUE(toasts().messages().contains(QStringLiteral("笔记已删除")));
    EXPECT_TRUE(storedNotes().isEmpty());
    EXPECT_EQ(reader()->chapterNoteCount(), 0);
    EXPECT_TRUE(markedInChapter(0).isEmpty());
}

// A click on the page's text reaches it in every page mode: on a note's words it opens the note
// (anywhere on the page), on a Russian word in the middle it runs the word action; neither turns
// the page or toggles the bars. In the curl mode the page on top is the live page.
TEST_F(EpubReaderActionsTest, ClicksOnANoteOrAWordReachThePageInEveryPageMode)
{
    open(storedBook(0, 0));
    const EpubPageModel page = reader()->pages().at(0);
    const int noted = int(page.text.indexOf(u"Солнце"));
    ASSERT_GE(noted, 0);
    makeNote(page.startOffset + noted, page.startOffset + noted + 6, {{"content", "太阳"}, {"colorValue", double(0xFF4CAF50u)}});
    // (The editor answered through the reader; its sheet goes as a learner closes it.)
    QTest::keyClick(&pages().window(), Qt::Key_Escape);
    settle();
    finishAnimations();
    ASSERT_EQ(storedNotes().size(), 1);
    reader()->setClickWordAction(1);

    const struct
    {
        int mode;
        const char *name;
    } modes[] = {{0, "sliding"}, {1, "curl"}};
    for (const auto &[mode, name] : modes) {
        SCOPED_TRACE(name);
        reader()->setPageMode(mode);
        settle();
        finishAnimations();
        ASSERT_EQ(reader()->currentPageIndex(), 0);
        ASSERT_TRUE(shown(mode == 1 ? QStringLiteral("curlView") : QStringLiteral("pageView")));
        QQuickItem *text = anywhere(QStringLiteral("pageText_0"));
        ASSERT_TRUE(zt::isShown(text));
        const auto at = [&](int offset) {
            QRectF rect;
            QMetaObject::invokeMethod(text, "positionToRectangle", Q_RETURN_ARG(QRectF, rect), Q_ARG(int, offset));
            return text->mapToScene(QPointF(rect.right() + 3, rect.center().y()));
        };
        // A Russian word of the page, outside the note, whose letters lie in the middle half.
        int word = -1;
        static const QRegularExpression russian(QStringLiteral("[а-яёА-ЯЁ]{4,}"));
        for (auto match = russian.globalMatch(page.text); match.hasNext();) {
            const QRegularExpressionMatch m = match.next();
            const double x = at(int(m.capturedStart()) + 1).x() / pages().window().width();
            if (m.capturedStart() > noted + 6 && x > 0.3 && x < 0.7) {
                word = int(m.capturedStart());
                break;
            }
        }
        ASSERT_GE(word, 0);
        const bool bars = reader()->isToolbarVisible();

        QSignalSpy detail(reader(), &EpubReaderViewController::noteDetailRequested);
        clickAt(at(noted + 1));
        EXPECT_EQ(detail.size(), 1) << "the note opens";
        QTest::keyClick(&pages().window(), Qt::Key_Escape);
        settle();
        finishAnimations();

        QSignalSpy translating(reader(), &EpubReaderViewController::translateSheetRequested);
        clickAt(at(word + 1));
        EXPECT_EQ(translating.size(), 1) << "the word action runs";
        QTest::keyClick(&pages().window(), Qt::Key_Escape);
        settle();
        finishAnimations();

        EXPECT_EQ(reader()->currentPageIndex(), 0);
        EXPECT_EQ(reader()->isToolbarVisible(), bars);
    }
}

TEST_F(EpubReaderActionsTest, StoredNotesOutsideTheirChapterAreNotDrawn)
{
    const EpubBookModel book = storedBook(0, 0);
    EpubNoteModel note;
    note.bookId = book.id;
    note.createTime = note.updateTime = QDateTime(QDate(2024, 1, 1), QTime(8, 0));
    QList<EpubNoteModel> notes;
    for (const auto &[id, start, length] : {std::tuple("far", 900000, 10), std::tuple("negative", 50, -30),
                                            std::tuple("huge", 2147483000, 2147483000), std::tuple("fine", 10, 5)}) {
        note.id = QString::fromUtf8(id);
        note.startPosition = start;
        note.length = length;
        notes << note;
    }
    ASSERT_TRUE(drive(EpubNoteService()._saveAllNotes(notes)).value_or(false));
    open(book);
    EXPECT_EQ(reader()->chapterNoteCount(), 4);
    EXPECT_EQ(markedInChapter(0), chapterText(0).mid(10, 5));
    for (const EpubPageModel &page : reader()->pages()) {
        if (page.chapterIndex != 0)
            continue;
        QString rebuilt;
        for (const EpubTextSpan &span : reader()->spansOfPage(page.globalPageIndex))
            rebuilt += page.text.mid(span.start, span.end - span.start);
        EXPECT_EQ(rebuilt, page.text) << "page " << page.globalPageIndex;
    }
}

TEST_F(EpubReaderActionsTest, TheSheetsRunTheirOwnTaggedControllers)
{
    auto &container = zf::Container::instance();
    // The language tools' own controllers, registered before: never touched.
    auto *ownTranslate = container.put(std::make_unique<TranslateApiService>());
    Q_UNUSED(ownTranslate);
    container.put(std::make_unique<TextCheckApiService>());
    auto *pageTranslator = container.put(std::make_unique<TranslateController>());
    auto *pageChecker = container.put(std::make_unique<TextCheckController>());

    TranslateController *translator = EpubReaderLanguageSheets::openTranslate(QStringLiteral("  你好，朋友！ "));
    ASSERT_NE(translator, nullptr);
    EXPECT_NE(translator, pageTranslator);
    EXPECT_EQ(container.tryFind<TranslateController>(EpubReaderLanguageSheets::sheetTag), translator);
    EXPECT_EQ(translator->sourceLanguage(), QStringLiteral("zh"));
    EXPECT_EQ(translator->targetLanguage(), QStringLiteral("ru"));
    EXPECT_EQ(translator->sourceText(), QStringLiteral("你好，朋友！"));
    // Into Russian, then the grammar check of the translation.
    zt::runUntil([&] { return translator->hasGrammarResult(); }, 10s);
    EXPECT_EQ(translator->translatedText(), QStringLiteral("Привет, друг!"));
    EXPECT_TRUE(translator->hasGrammarResult());
    EpubReaderLanguageSheets::closeTranslate();
    zt::processEvents();
    EXPECT_EQ(container.tryFind<TranslateController>(EpubReaderLanguageSheets::sheetTag), nullptr);
    EXPECT_EQ(container.tryFind<TranslateController>(), pageTranslator);

    // A Russian word the other way; a Latin word counts as Russian. Each opening is a fresh one.
    for (const auto &[text, from, to] : {std::tuple("слово", "ru", "zh"), std::tuple("hello", "ru", "zh")}) {
        TranslateController *again = EpubReaderLanguageSheets::openTranslate(QString::fromUtf8(text));
        EXPECT_EQ(again->sourceLanguage(), QString::fromUtf8(from));
        EXPECT_EQ(again->targetLanguage(), QString::fromUtf8(to));
        EpubReaderLanguageSheets::closeTranslate();
        zt::processEvents();
    }

    TextCheckController *checker = EpubReaderLanguageSheets::openTextCheck();
    ASSERT_NE(checker, nullptr);
    EXPECT_NE(checker, pageChecker);
    EpubReaderLanguageSheets::startTextCheck(checker, QStringLiteral("Я учусь русский язык каждый день."));
    EXPECT_TRUE(checker->isChecking());
    zt::runUntil([&] { return checker->showsResult(); }, 10s);
    EXPECT_TRUE(checker->showsResult());
    EpubReaderLanguageSheets::closeTextCheck();
    zt::processEvents();
    EXPECT_EQ(container.tryFind<TextCheckController>(EpubReaderLanguageSheets::sheetTag), nullptr);
    EXPECT_EQ(container.tryFind<TextCheckController>(), pageChecker);
}

TEST_F(EpubReaderActionsTest, PageModesReLayoutOnTheSamePageAndTheDefaults)
{
    open(storedBook(4, 2));
    ASSERT_EQ(position(), std::pair(4, 2));

    struct Mode
    {
        int mode;
        bool vertical;
        bool curl;
    };
    for (const Mode &m : {Mode{2, true, false}, Mode{1, false, true}, Mode{0, false, false}}) {
        SCOPED_TRACE(m.mode);
        toasts().reset();
        reader()->setPageMode(m.mode);
        settle();
        EXPECT_EQ(reader()->isVerticalScroll(), m.vertical);
        EXPECT_EQ(reader()->isPageCurl(), m.curl);
        EXPECT_EQ(position(), std::pair(4, 2));
        EXPECT_TRUE(toasts().messages().contains(QStringLiteral("已重新分页")));
        // The selected mode again: nothing.
        toasts().reset();
        reader()->setPageMode(m.mode);
        settle();
        EXPECT_TRUE(toasts().messages().isEmpty());
    }

    // A drag of the font slider redraws at once; its end lays out again, on the same page.
    const int pagesBefore = reader()->pageCount();
    reader()->setFontSizeLive(24);
    EXPECT_EQ(reader()->pageCount(), pagesBefore) << "not laid out while dragging";
    reader()->applyAndRepaginate(false);
    settle();
    EXPECT_GT(reader()->pageCount(), pagesBefore);
    EXPECT_EQ(position(), std::pair(4, 2));

    reader()->setClickWordAction(2);
    settle(100ms);
    EpubReaderSettings stored = drive(EpubReaderSettingsService().getSettings()).value_or(EpubReaderSettings());
    EXPECT_EQ(stored.clickWordAction, 2);
    EXPECT_EQ(stored.fontSize, 24);

    toasts().reset();
    reader()->setBackgroundColor(QColor::fromRgba(0xFF1E1E1E));
    driveVoid(reader()->resetSettings());
    settle();
    EXPECT_EQ(drive(EpubReaderSettingsService().getSettings()).value_or(EpubReaderSettings()), EpubReaderSettings());
    EXPECT_EQ(reader()->fontSize(), 16);
    EXPECT_EQ(reader()->clickWordAction(), 0);
    EXPECT_EQ(reader()->backgroundColor().rgba(), 0xFFF5F5DC);
    EXPECT_FALSE(reader()->isPageCurl());
    EXPECT_TRUE(toasts().messages().contains(QStringLiteral("已恢复为默认设置")));
    EXPECT_EQ(reader()->pageCount(), pagesBefore);

    reader()->openSettingsSheet();
    finishAnimations();
    EXPECT_TRUE(shown(QStringLiteral("settingsPanel")));
    shootThemes(QStringLiteral("epub-reader-settings-panel"));
}

// The settings sheet follows a drag down that starts on one of its tiles: a short slow drag lets
// it go back, past a quarter of it, or on a short quick swipe, it closes; no tile is chosen.
TEST_F(EpubReaderActionsTest, TheSettingsSheetFollowsADragDownFromItsTiles)
{
    open(storedBook(0, 0));
    QQuickWindow *window = &pages().window();
    const bool curl = reader()->isPageCurl();
    const int action = reader()->clickWordAction();
    for (const auto &[from, share, stepMs, closes] :
         {std::tuple{"pageMode_1", 0.1, 40, false}, std::tuple{"pageMode_1", 0.4, 5, true}, std::tuple{"wordAction_1", 0.1, 1, true}}) {
        SCOPED_TRACE(testing::Message() << from << " " << share << " in steps of " << stepMs << " ms");
        reader()->openSettingsSheet();
        letSheetsSettle();
        QQuickItem *tile = anywhere(QString::fromLatin1(from));
        QQuickItem *handle = anywhere(QStringLiteral("settingsHandle"));
        ASSERT_TRUE(tile && handle && zt::isShown(tile));
        QQuickItem *sheet = handle;
        while (sheet->parentItem() && !sheet->inherits("QQuickPopupItem"))
            sheet = sheet->parentItem();
        const double top = sheet->mapToScene(QPointF(0, 0)).y();
        const int dy = int(sheet->height() * share);
        const QPoint at = tile->mapToScene(QPointF(tile->width() / 2, tile->height() / 2)).toPoint();
        QTest::mousePress(window, Qt::LeftButton, {}, at, 20);
        for (int step = 1; step <= 20; ++step)
            QTest::mouseMove(window, at + QPoint(0, dy * step / 20), stepMs);
        pages().render();
        EXPECT_NEAR(sheet->mapToScene(QPointF(0, 0)).y() - top, dy, 12) << "follows the finger";
        QTest::mouseRelease(window, Qt::LeftButton, {}, at + QPoint(0, dy), stepMs);
        settle(100ms);
        finishAnimations();
        EXPECT_EQ(shown(QStringLiteral("settingsPanel")), !closes);
        EXPECT_EQ(reader()->isPageCurl(), curl) << "a drag chooses no page mode";
        EXPECT_EQ(reader()->clickWordAction(), action) << "a drag chooses no word action";
        if (!closes) {
            EXPECT_NEAR(sheet->mapToScene(QPointF(0, 0)).y(), top, 0.5) << "back in place";
            QTest::keyClick(window, Qt::Key_Escape);
            settle(100ms);
            finishAnimations();
            ASSERT_FALSE(shown(QStringLiteral("settingsPanel")));
        }
    }
}

// On a phone, at the normal and at the largest text size, the page modes and the word actions
// stand three to a row and every label reads whole (over two lines where one is too narrow), the
// backgrounds and the colour picker's button all stand inside the sheet; a tap still chooses.
TEST_F(EpubReaderActionsTest, OnAPhoneTheSettingsChoicesReadWholeAtEveryTextSize)
{
    open(storedBook(0, 0));
    const struct
    {
        QSize window;
        double scale;
    } cases[] = {{QSize(360, 720), 1.0}, {QSize(320, 640), 1.0}, {QSize(360, 720), 1.6}, {QSize(320, 640), 1.6}};
    const QStringList labels{"左右翻页", "仿真翻页", "上下滚动", "无操作", "快速翻译", "抽屉查词"};
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 px at %2").arg(c.window.width()).arg(c.scale).toStdString());
        zt::resizeScreen(pages(), c.window);
        ASSERT_TRUE(zt::setTextScale(pages(), c.scale));
        settle();
        reader()->setClickWordAction(0);
        reader()->openSettingsSheet();
        letSheetsSettle();
        finishAnimations();
        QQuickItem *panel = anywhere(QStringLiteral("settingsPanel"));
        ASSERT_TRUE(zt::isShown(panel));
        const QRectF inside = panel->mapRectToScene(QRectF(0, 0, panel->width(), panel->height()));
        EXPECT_EQ(zt::clippedTexts(panel), QStringList()) << "no text of the sheet is cut";
        for (int i = 0; i < 6; ++i) {
            const QString name = (i < 3 ? QStringLiteral("pageMode_%1") : QStringLiteral("wordAction_%1")).arg(i % 3);
            SCOPED_TRACE(name.toStdString());
            QQuickItem *choice = anywhere(name);
            ASSERT_TRUE(zt::isShown(choice));
            const QRectF box = choice->mapRectToScene(QRectF(0, 0, choice->width(), choice->height()));
            EXPECT_GE(box.left(), inside.left() - 0.5);
            EXPECT_LE(box.right(), inside.right() + 0.5);
            QQuickItem *first = anywhere(i < 3 ? QStringLiteral("pageMode_0") : QStringLiteral("wordAction_0"));
            EXPECT_NEAR(box.top(), first->mapToScene(QPointF(0, 0)).y(), 0.5) << "side by side";
            auto *label = choice->property("contentItem").value<QQuickItem *>();
            ASSERT_NE(label, nullptr);
            EXPECT_FALSE(label->property("truncated").toBool()) << "cut";
            EXPECT_LE(label->property("contentWidth").toReal(), label->width() + 0.5) << "runs past its button";
            EXPECT_LE(label->property("contentHeight").toReal(), choice->height() + 0.5);
            EXPECT_EQ(label->property("text").toString().remove(u'\n'), labels.at(i));
        }
        // The four backgrounds and the colour picker's button side by side, all of them inside.
        for (const QString &name : {QStringLiteral("themePreset_0"), QStringLiteral("themePreset_1"), QStringLiteral("themePreset_2"),
                                    QStringLiteral("themePreset_3"), QStringLiteral("customColourButton")}) {
            QQuickItem *circle = anywhere(name);
            ASSERT_TRUE(zt::isShown(circle)) << name.toStdString();
            const QRectF box = circle->mapRectToScene(QRectF(0, 0, circle->width(), circle->height()));
            EXPECT_GE(box.left(), inside.left() - 0.5) << name.toStdString();
            EXPECT_LE(box.right(), inside.right() + 0.5) << name.toStdString() << " runs past the sheet";
        }
        // (On the smallest of them the sections scroll: the word actions are brought up first.)
        QQuickItem *body = anywhere(QStringLiteral("settingsBody"));
        body->setProperty("contentY", std::max(body->property("originY").toReal(),
                                               body->property("contentHeight").toReal() - body->height()));
        pages().render();
        tapItem(QStringLiteral("wordAction_2"));
        EXPECT_EQ(reader()->clickWordAction(), 2);
        QTest::keyClick(&pages().window(), Qt::Key_Escape);
        settle(100ms);
        finishAnimations();
        ASSERT_FALSE(shown(QStringLiteral("settingsPanel")));
    }
}

// The panel's sliders: while a finger drags one the page takes the value at once and keeps its
// layout; the release lays the book out again, without a toast, on the same chapter and page. A
// step by the keyboard (the slider has the focus after the drag) lays it out at once as well.
TEST_F(EpubReaderActionsTest, TheSlidersRedrawWhileDraggedAndLayOutAgainWhenLetGo)
{
    open(storedBook(4, 2));
    reader()->openSettingsSheet();
    finishAnimations();
    QQuickWindow *window = &pages().window();
    struct Case
    {
        const char *slider;
        std::function<double()> value;
        double afterDrag;
        double afterKey;
    };
    for (const Case &c : {Case{"fontSizeSlider", [this] { return reader()->fontSize(); }, 20, 22},
                          Case{"lineHeightSlider", [this] { return reader()->lineHeight(); }, 1.75, 2.0}}) {
        SCOPED_TRACE(c.slider);
        QQuickItem *slider = anywhere(QString::fromLatin1(c.slider));
        ASSERT_NE(slider, nullptr);
        auto *handle = slider->property("handle").value<QQuickItem *>();
        ASSERT_NE(handle, nullptr);
        const double from = slider->property("from").toDouble();
        const double to = slider->property("to").toDouble();
        const double track = slider->property("availableWidth").toDouble() - handle->width();
        const int dx = int(std::lround((c.afterDrag - c.value()) / (to - from) * track));
        const int version = reader()->paginationVersion();
        toasts().reset();

        const QPoint start = handle->mapToScene(QPointF(handle->width() / 2, handle->height() / 2)).toPoint();
        QTest::mousePress(window, Qt::LeftButton, {}, start, 20);
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(window, start + QPoint(dx * step / 10, 0), 5);
        pages().render();
        EXPECT_NEAR(c.value(), c.afterDrag, 1e-9) << "the page takes the value while dragged";
        EXPECT_EQ(reader()->paginationVersion(), version) << "no layout while dragging";
        QTest::mouseRelease(window, Qt::LeftButton, {}, start + QPoint(dx, 0), 5);
        settle();
        EXPECT_GT(reader()->paginationVersion(), version) << "laid out again when let go";
        EXPECT_EQ(position(), std::pair(4, 2));
        EXPECT_TRUE(toasts().messages().isEmpty());

        const int released = reader()->paginationVersion();
        ASSERT_TRUE(slider->hasActiveFocus());
        QTest::keyClick(window, Qt::Key_Right);
        settle();
        EXPECT_NEAR(c.value(), c.afterKey, 1e-9);
        EXPECT_GT(reader()->paginationVersion(), released) << "a step by the keyboard lays out again too";
        EXPECT_EQ(position(), std::pair(4, 2));
        const EpubReaderSettings stored = drive(EpubReaderSettingsService().getSettings()).value_or(EpubReaderSettings());
        EXPECT_NEAR(std::string(c.slider) == "fontSizeSlider" ? stored.fontSize : stored.lineHeight, c.afterKey, 1e-9);
    }
}

TEST_F(EpubReaderActionsTest, BackgroundPicturesAreCheckedScaledAndCopied)
{
    open(storedBook(0, 0));
    const QString picked = folders.root() + QStringLiteral("/picked");
    QDir().mkpath(picked);

    QImage large(3840, 2400, QImage::Format_RGB32);
    large.fill(QColor(0x33, 0x66, 0x99));
    ASSERT_TRUE(large.save(picked + QStringLiteral("/large.png")));
    toasts().reset();
    driveVoid(reader()->pickBackgroundImage(QUrl::fromLocalFile(picked + QStringLiteral("/large.png"))));
    const QString copy = reader()->backgroundImagePath();
    EXPECT_TRUE(copy.startsWith(QDir(zf::Folders::documents()).filePath(QStringLiteral("epub_backgrounds/background_"))));
    EXPECT_TRUE(copy.endsWith(QStringLiteral(".jpg")));
    EXPECT_EQ(QImageReader(copy).size(), QSize(1728, 1080));
    EXPECT_EQ(QImageReader(copy).format(), QByteArray("jpeg"));
    EXPECT_TRUE(toasts().messages().contains(QStringLiteral("背景图片设置成功")));

    // Too many pixels (refused from the header alone), not a picture, or gone: the old one stays.
    QImage huge(7000, 6000, QImage::Format_Mono);
    huge.fill(0);
    ASSERT_TRUE(huge.save(picked + QStringLiteral("/huge.png")));
    QFile text(picked + QStringLiteral("/notes.png"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();
    for (const QString &name : {QStringLiteral("huge.png"), QStringLiteral("notes.png"), QStringLiteral("gone.png")}) {
        SCOPED_TRACE(name.toStdString());
        toasts().reset();
        driveVoid(reader()->pickBackgroundImage(QUrl::fromLocalFile(picked + u'/' + name)));
        EXPECT_EQ(reader()->backgroundImagePath(), copy);
        EXPECT_TRUE(toasts().messages().contains(QStringLiteral("选择图片失败")));
    }
    EXPECT_EQ(QDir(QFileInfo(copy).path()).entryList(QDir::Files).size(), 1);
    // A colour replaces the picture.
    reader()->setBackgroundColor(QColor(Qt::white));
    EXPECT_TRUE(reader()->backgroundImagePath().isEmpty());
}

// On a phone a note's card keeps its chapter's title inside itself: a long title, as novels
// name their chapters, ends in an ellipsis before the card's bin (it ran on over the bin and out
// of the card).
TEST_F(EpubReaderActionsTest, ALongChapterTitleStaysInsideItsNoteCard)
{
    const QString title = QStringLiteral("Глава первая, в которой Иван Петрович знакомится с соседями и впервые слышит о старом доме");
    const QString sentence = QStringLiteral("Солнце встало рано.");
    const QString path = EpubStorageService::booksFolder() + QStringLiteral("/long_titles.epub");
    ASSERT_TRUE(epubbuild::write(path, epubbuild::zip(epubbuild::package(
        QStringLiteral("OEBPS"),
        {{QStringLiteral("c1"), QStringLiteral("c1.xhtml"),
          QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<html xmlns=\"http://www.w3.org/1999/xhtml\"><head><title>1</title></head>"
                         "<body><h1>%1</h1><p>%2 Мы пошли в лес.</p></body></html>\n").arg(title, sentence)}},
        {{0, title}}))));
    std::optional<EpubBookModel> book = EpubService().parseEpubFile(path);
    ASSERT_TRUE(book.has_value());
    ASSERT_TRUE(drive(store.saveBook(*book)).value_or(false));
    EpubNoteModel note;
    note.id = EpubNoteService::generateNoteId();
    note.bookId = book->id;
    note.selectedText = sentence;
    note.noteContent = QStringLiteral("早晨的第一句");
    note.length = int(sentence.size());
    note.createTime = note.updateTime = zf::Clock::instance().now();
    ASSERT_TRUE(drive(EpubNoteService().saveNote(note)).value_or(false));

    open(*book, QSize(400, 800));
    if (!reader()->isToolbarVisible())
        tapShare(0.5);
    tapItem(QStringLiteral("notesItem"));
    ASSERT_TRUE(shown(QStringLiteral("notesSheet")));
    QQuickItem *card = anywhere(QStringLiteral("noteCard_0"));
    ASSERT_TRUE(zt::isShown(card));
    const QRectF box = card->mapRectToScene(QRectF(0, 0, card->width(), card->height()));
    QQuickItem *bin = anywhere(QStringLiteral("deleteNote_0"));
    ASSERT_NE(bin, nullptr);
    const QRectF binBox = bin->mapRectToScene(QRectF(0, 0, bin->width(), bin->height()));
    EXPECT_LE(binBox.right(), box.right()) << "the bin stays in the card";
    QQuickItem *heading = zt::findItem(card, QStringLiteral("noteChapterTitle"));
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->property("text").toString(), title);
    const QRectF drawn = heading->mapRectToScene(QRectF(0, 0, heading->width(), heading->height()));
    EXPECT_LE(drawn.left() + heading->property("contentWidth").toReal(), binBox.left() + 0.5) << "the title runs on over the bin";
    EXPECT_LE(drawn.right(), binBox.left() + 0.5);
}

TEST_F(EpubReaderActionsTest, FromTheShelfToANoteAndATranslation)
{
    const EpubBookModel book = storedBook(0, 0);
    attachOverlay();
    zt::resizeScreen(pages(), QSize(1280, 800));
    openRoute(Routes::epubReader);
    settle();
    ASSERT_NE(anywhere(QStringLiteral("bookCard_0")), nullptr);
    tapItem(QStringLiteral("bookCard_0"));
    zt::runUntil([this] { return reader() && reader()->pageCount() > 0; }, 10s);
    settle();
    ASSERT_EQ(reader()->book().id, book.id);

    // Select the first sentence on the page and make a note of it from the menu.
    QQuickItem *text = anywhere(QStringLiteral("pageText_0"));
    ASSERT_NE(text, nullptr);
    const QString sentence = QStringLiteral("Солнце встало рано.");
    const int at = int(reader()->pages().at(0).text.indexOf(sentence));
    ASSERT_GE(at, 0);
    QMetaObject::invokeMethod(text, "select", Q_ARG(int, at), Q_ARG(int, at + int(sentence.size())));
    zt::runUntil([this] { return shown(QStringLiteral("menu_note")); }, 2s);
    tapItem(QStringLiteral("menu_note"));
    QQuickItem *input = anywhere(QStringLiteral("noteEditorInput"));
    ASSERT_TRUE(zt::isShown(input));
    input->setProperty("text", QStringLiteral("早晨的第一句"));
    pages().render();
    shootThemes(QStringLiteral("epub-reader-note-editor"));
    // The nine colours are wider than the dialog: the row scrolls to the green.
    QQuickItem *colours = anywhere(QStringLiteral("noteColours"));
    ASSERT_NE(colours, nullptr);
    colours->setProperty("contentX", colours->property("contentWidth").toDouble() - colours->width());
    pages().render();
    tapItem(QStringLiteral("noteColor_7"));
    tapItem(QStringLiteral("noteEditorSave"));
    settle(100ms);
    ASSERT_EQ(reader()->chapterNoteCount(), 1);
    EXPECT_EQ(reader()->chapterNotes().at(0).selectedText, sentence);
    EXPECT_EQ(reader()->chapterNotes().at(0).colorValue, 0xFF4CAF50u) << "the green chosen in the editor";

    // The notes sheet from the bottom bar, from another chapter: the card jumps back.
    reader()->goToChapter(2);
    settle(100ms);
    tapShare(0.5);
    tapItem(QStringLiteral("notesItem"));
    ASSERT_TRUE(shown(QStringLiteral("notesSheet")));
    EXPECT_EQ(anywhere(QStringLiteral("notesCount"))->property("text").toString(), QStringLiteral("共 1 条笔记"));
    shootThemes(QStringLiteral("epub-reader-notes-sheet"));
    tapItem(QStringLiteral("noteCard_0"));
    EXPECT_FALSE(shown(QStringLiteral("notesSheet")));
    EXPECT_EQ(reader()->currentPageIndex(), 0);
    EXPECT_EQ(reader()->currentChapterIndex(), 0);

    // The marked sentence, tapped, shows its note.
    if (reader()->isToolbarVisible())
        tapShare(0.5);
    text = anywhere(QStringLiteral("pageText_0"));
    QRectF first;
    QMetaObject::invokeMethod(text, "positionToRectangle", Q_RETURN_ARG(QRectF, first), Q_ARG(int, at + 2));
    clickAt(text->mapToScene(first.center()));
    ASSERT_TRUE(shown(QStringLiteral("noteDetailContent")));
    EXPECT_EQ(anywhere(QStringLiteral("noteDetailContent"))->property("text").toString(), QStringLiteral("早晨的第一句"));
    // The sheet is as high as its note needs, up to 85 % of the window; a long note scrolls inside
    // it, down to its last line.
    {
        const double windowHeight = pages().window().height();
        QQuickItem *scroller = anywhere(QStringLiteral("noteDetailScroller"));
        ASSERT_NE(scroller, nullptr);
        EXPECT_GT(scroller->mapToScene(QPointF()).y(), windowHeight * 0.5) << "a short note takes a short sheet";
        const QVariantMap longNote{{QStringLiteral("id"), QStringLiteral("1")},
                                   {QStringLiteral("selectedText"), sentence},
                                   {QStringLiteral("noteContent"), QStringLiteral("很长的一段想法。").repeated(300)}};
        emit reader()->noteDetailRequested(longNote);
        settle(100ms);
        finishAnimations();
        const double top = scroller->mapToScene(QPointF()).y();
        EXPECT_GT(top, windowHeight * 0.15) << "at most 85 % of the window";
        EXPECT_LE(top + scroller->height(), windowHeight + 0.5);
        scroller->setProperty("contentY", scroller->property("contentHeight").toDouble() - scroller->height());
        pages().render();
        QQuickItem *content = anywhere(QStringLiteral("noteDetailContent"));
        EXPECT_LE(content->mapToScene(QPointF(0, content->height())).y(), top + scroller->height() + 0.5)
            << "the note's last line can be scrolled into the sheet";
    }
    QTest::keyClick(&pages().window(), Qt::Key_Escape);
    settle(100ms);
    finishAnimations();

    // Translate the sentence: Russian into Chinese on the sheet's own controller.
    QMetaObject::invokeMethod(text, "select", Q_ARG(int, at), Q_ARG(int, at + int(sentence.size())));
    zt::runUntil([this] { return shown(QStringLiteral("menu_translate")); }, 2s);
    tapItem(QStringLiteral("menu_translate"));
    ASSERT_TRUE(shown(QStringLiteral("translateSource")));
    auto *translator = zf::Container::instance().tryFind<TranslateController>(EpubReaderLanguageSheets::sheetTag);
    ASSERT_NE(translator, nullptr);
    zt::runUntil([&] { return translator->hasTranslation(); }, 10s);
    settle(100ms);
    finishAnimations();
    EXPECT_EQ(anywhere(QStringLiteral("translateResult"))->property("text").toString(), QStringLiteral("太阳升得很早。"));
    EXPECT_TRUE(shown(QStringLiteral("translateSpeak")));
    EXPECT_FALSE(shown(QStringLiteral("translateLookup"))) << "no look-up for a Chinese result";
    shootThemes(QStringLiteral("epub-reader-translate-sheet"));
    // A tap beside the sheet closes it and drops its controller but leaves the selection; only the
    // close button clears it as well.
    clickAt(QPointF(pages().window().width() / 2.0, 8));
    settle(100ms);
    finishAnimations();
    EXPECT_FALSE(shown(QStringLiteral("translateSource")));
    EXPECT_EQ(zf::Container::instance().tryFind<TranslateController>(EpubReaderLanguageSheets::sheetTag), nullptr);
    EXPECT_TRUE(reader()->hasSelection());
    reader()->runMenuEntry(QStringLiteral("translate"), sentence);
    settle(100ms);
    finishAnimations();
    ASSERT_TRUE(shown(QStringLiteral("translateSource")));
    tapItem(QStringLiteral("translateSheetClose"));
    settle(100ms);
    zt::processEvents();
    EXPECT_EQ(zf::Container::instance().tryFind<TranslateController>(EpubReaderLanguageSheets::sheetTag), nullptr);
    EXPECT_FALSE(reader()->hasSelection());

    // The card's bin asks first (on the window's dialog overlay) and, on "删除", deletes the note.
    QQmlComponent overlay(&pages().engine());
    overlay.setData("import QtQuick\nimport Zorkamo.Widgets\nDialogHost { z: 900 }", QUrl());
    std::unique_ptr<QQuickItem> dialogs(qobject_cast<QQuickItem *>(overlay.create()));
    ASSERT_NE(dialogs, nullptr) << overlay.errorString().toStdString();
    dialogs->setParentItem(pages().window().contentItem());
    dialogs->setSize(pages().window().contentItem()->size());
    if (!reader()->isToolbarVisible())
        tapShare(0.5);
    tapItem(QStringLiteral("notesItem"));
    ASSERT_TRUE(shown(QStringLiteral("notesSheet")));
    tapItem(QStringLiteral("deleteNote_0"));
    ASSERT_TRUE(zt::runUntil([] { return !DialogCenter::instance().current().isEmpty(); }, 2s)) << "the bin asks first";
    EXPECT_EQ(reader()->chapterNoteCount(), 1) << "nothing is deleted before the answer";
    DialogCenter::instance().confirm(DialogCenter::instance().current().value(QStringLiteral("id")).toInt());
    for (int i = 0; i < 40 && reader()->chapterNoteCount() != 0; ++i)
        settle(100ms);
    EXPECT_EQ(reader()->chapterNoteCount(), 0);
    EXPECT_EQ(anywhere(QStringLiteral("notesCount"))->property("text").toString(), QStringLiteral("共 0 条笔记"));
}

// Read-aloud over the speech services as the start-up sequence registers them, the second neural
// voice on a loopback proxy and a playback device that plays until the test ends it.
class EpubReaderReadAloudTest : public EpubReaderActionsTest
{
protected:
    void SetUp() override
    {
        EpubReaderActionsTest::SetUp();
        ASSERT_TRUE(speech.install(*sp));
    }

    zt::SpeechStack speech;
};

TEST_F(EpubReaderReadAloudTest, TheSpokenWordsAreMarkedAndTheWaitEndsIt)
{
    open(storedBook(0, 0));
    const EpubPageModel page = reader()->pages().at(0);
    const QString sentence = QStringLiteral("Бабушка открыла окно и позвала внука завтракать.");
    const int at = int(page.text.indexOf(sentence));
    ASSERT_GT(at, 20);
    reader()->handleTextSelection(sentence, page.startOffset + at, page.startOffset + at + int(sentence.size()));
    QSignalSpy sheet(reader(), &EpubReaderViewController::ttsSheetRequested);
    reader()->runMenuEntry(QStringLiteral("speak"), sentence);
    zt::runUntil([this] { return reader()->isSpeaking(); }, 10s);
    ASSERT_TRUE(reader()->isSpeaking());
    EXPECT_EQ(sheet.size(), 1);
    EXPECT_EQ(reader()->ttsHighlightEnd(), sentence.size()) << "the sheet marks the spoken text";
    // The page marks the spoken words, not the chapter's first characters.
    QString marked;
    for (const EpubTextSpan &span : reader()->spansOfPage(0))
        if (span.type == EpubHighlightRange::Type::tts)
            marked += page.text.mid(span.start, span.end - span.start);
    EXPECT_EQ(marked, sentence);
    EXPECT_EQ(EpubReaderViewController::selectionMenu(sentence, true).at(3).toMap().value("label").toString(),
              QStringLiteral("停止朗读"));
    // A tap on the page while it is read aloud keeps the selection and the bars as they are.
    const bool bars = reader()->isToolbarVisible();
    for (const double share : {0.1, 0.5, 0.9}) {
        reader()->handleTap(share * 400, 400);
        EXPECT_TRUE(reader()->hasSelection()) << "tap at " << share;
        EXPECT_EQ(reader()->selectedText(), sentence);
        EXPECT_EQ(reader()->isToolbarVisible(), bars);
        EXPECT_EQ(reader()->currentPageIndex(), 0);
    }
    // The sheet marks the spoken range, in the passage's own characters.
    settle(100ms);
    finishAnimations();
    QQuickItem *passage = anywhere(QStringLiteral("ttsText"));
    ASSERT_NE(passage, nullptr);
    EXPECT_EQ(passage->property("textFormat").toInt(), int(Qt::RichText));
    EXPECT_TRUE(passage->property("text").toString().contains(QStringLiteral("font-weight:600\">") + sentence + QStringLiteral("</span>")));
    shootThemes(QStringLiteral("epub-reader-tts-sheet"));
    // The wait: 100 ms a character of the selection (48 characters: 4.8 s), then the marks go.
    settle(4500ms);
    EXPECT_TRUE(reader()->isSpeaking());
    settle(600ms);
    EXPECT_FALSE(reader()->isSpeaking());
    for (const EpubTextSpan &span : reader()->spansOfPage(0))
        EXPECT_NE(span.type, EpubHighlightRange::Type::tts);
    EXPECT_EQ(passage->property("textFormat").toInt(), int(Qt::PlainText));
    EXPECT_EQ(passage->property("text").toString(), sentence);
}

// A second press of the sheet's 开始朗读 while the first is still starting the speech asks for
// nothing more: no "朗读失败" for a passage that is being read.
TEST_F(EpubReaderReadAloudTest, ASecondPressWhileTheSpeechStartsIsThatStart)
{
    open(storedBook(0, 0));
    const QString sentence = QStringLiteral("Бабушка открыла окно и позвала внука завтракать.");
    toasts().reset();
    reader()->runMenuEntry(QStringLiteral("speak"), sentence);
    ASSERT_FALSE(reader()->isSpeaking()) << "the speech is still being made";
    EXPECT_EQ(anywhere(QStringLiteral("ttsButton"))->property("text").toString(), QStringLiteral("开始朗读"));
    // The button's press, before the speech service has answered the first.
    reader()->speak(sentence);
    ASSERT_TRUE(zt::runUntil([this] { return reader()->isSpeaking(); }, 10s));
    settle(100ms);
    EXPECT_EQ(toasts().messages(), QStringList{QStringLiteral("开始朗读")});
    EXPECT_TRUE(reader()->isSpeaking());
}

// A stop while the passage is still being made into speech is the end of it: "已停止朗读" alone,
// no "朗读失败" when the speech service gives up the stopped passage, and nothing read after it,
// by the sheet's close button as by a swipe that closes the sheet.
TEST_F(EpubReaderReadAloudTest, AStopWhileTheSpeechIsMadeEndsItWithOneToast)
{
    open(storedBook(0, 0));
    // Two passages: one spoken before would come from the speech cache at once.
    for (const bool closeButton : {true, false}) {
        SCOPED_TRACE(closeButton ? "close button" : "swipe");
        const QString sentence = closeButton ? QStringLiteral("Бабушка открыла окно и позвала внука завтракать.")
                                             : QStringLiteral("Внук умылся и сел за стол.");
        toasts().reset();
        reader()->runMenuEntry(QStringLiteral("speak"), sentence);
        ASSERT_FALSE(reader()->isSpeaking()) << "the speech is still being made";
        if (closeButton)
            reader()->stopSpeaking();
        reader()->ttsSheetClosed();
        settle(3000ms);
        EXPECT_FALSE(reader()->isSpeaking());
        EXPECT_FALSE(reader()->ttsChapterRange(reader()->pages().at(0).chapterIndex).has_value());
        EXPECT_EQ(toasts().messages(), QStringList{QStringLiteral("已停止朗读")});
    }
}

// Without a reader page to show it, a read-aloud still speaks but leaves no sheet counted as
// open: a page that comes later opens its own.
TEST_F(EpubReaderReadAloudTest, WithoutTheReaderPageNoSheetIsTakenAsOpen)
{
    EpubReaderViewController alone;
    alone.onInit();
    driveVoid(alone.speakSelectedText(QStringLiteral("Доброе утро")));
    EXPECT_TRUE(alone.isSpeaking());
    EXPECT_FALSE(alone.isTtsSheetOpen());
    driveVoid(alone.stopTts());
    EXPECT_FALSE(alone.isSpeaking());
}

// The notes sheet reloads the book's notes when its list is pulled down: a note stored meanwhile
// shows up.
TEST_F(EpubReaderActionsTest, TheNotesSheetReloadsOnAPull)
{
    const EpubBookModel book = storedBook(0, 0);
    EpubNoteModel note;
    note.bookId = book.id;
    note.id = QStringLiteral("first");
    note.selectedText = QStringLiteral("Солнце");
    note.length = 6;
    note.createTime = note.updateTime = QDateTime(QDate(2024, 1, 1), QTime(8, 0));
    ASSERT_TRUE(drive(EpubNoteService().saveNote(note)).value_or(false));
    open(book);
    reader()->openNotesDrawer();
    settle(100ms);
    finishAnimations();
    ASSERT_TRUE(shown(QStringLiteral("notesSheet")));
    EXPECT_EQ(anywhere(QStringLiteral("notesCount"))->property("text").toString(), QStringLiteral("共 1 条笔记"));

    note.id = QStringLiteral("second");
    ASSERT_TRUE(drive(EpubNoteService().saveNote(note)).value_or(false));
    QQuickItem *control = anywhere(QStringLiteral("notesRefresh"));
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(control->isVisible());
    auto *pull = control->findChild<RefreshControlState *>();
    ASSERT_NE(pull, nullptr);
    // The cards stay in place while the notes are read again: the pull's own indicator shows it.
    QQuickItem *list = anywhere(QStringLiteral("notesList"));
    ASSERT_TRUE(list && list->isVisible());
    bool listHidden = false;
    QObject watch; // ends the watching with the test, before the page goes
    QObject::connect(list, &QQuickItem::visibleChanged, &watch, [&] { listHidden |= !list->isVisible(); });
    pull->pull(120);
    EXPECT_TRUE(zt::runUntil([this] {
        return anywhere(QStringLiteral("notesCount"))->property("text").toString() == QStringLiteral("共 2 条笔记");
    }, 5s));
    EXPECT_TRUE(zt::runUntil([pull] { return !pull->refreshing(); }, 5s)) << "the pull ends with the reload";
    EXPECT_FALSE(listHidden) << "the list flickered out during the reload";
    EXPECT_TRUE(list->isVisible());
}

// A note deleted from far down the notes sheet leaves the list where the learner had scrolled it:
// the cards below move up into the deleted one's place instead of the list jumping to its top.
TEST_F(EpubReaderActionsTest, DeletingANoteDownTheSheetKeepsTheListWhereItWas)
{
    const EpubBookModel book = storedBook(0, 0);
    for (int i = 0; i < 12; ++i) {
        EpubNoteModel note;
        note.bookId = book.id;
        note.id = QStringLiteral("note%1").arg(i);
        note.selectedText = QStringLiteral("Солнце встало рано, заметка %1.").arg(i + 1);
        note.noteContent = QStringLiteral("第 %1 条想法").arg(i + 1);
        note.length = 6;
        note.createTime = note.updateTime = QDateTime(QDate(2024, 1, 1), QTime(8, i));
        ASSERT_TRUE(drive(EpubNoteService().saveNote(note)).value_or(false));
    }
    open(book);
    QQmlComponent overlay(&pages().engine());
    overlay.setData("import QtQuick\nimport Zorkamo.Widgets\nDialogHost { z: 900 }", QUrl());
    std::unique_ptr<QQuickItem> dialogs(qobject_cast<QQuickItem *>(overlay.create()));
    ASSERT_NE(dialogs, nullptr) << overlay.errorString().toStdString();
    dialogs->setParentItem(pages().window().contentItem());
    dialogs->setSize(pages().window().contentItem()->size());
    if (!reader()->isToolbarVisible())
        tapShare(0.5);
    tapItem(QStringLiteral("notesItem"));
    settle(100ms);
    finishAnimations();
    ASSERT_TRUE(shown(QStringLiteral("notesList")));
    QQuickItem *list = anywhere(QStringLiteral("notesList"));
    const double originY = list->property("originY").toReal();
    const double bottom = list->property("contentHeight").toReal() - list->height();
    ASSERT_GT(bottom, 300) << "the list must scroll for the case to mean anything";
    list->setProperty("contentY", originY + bottom * 0.5);
    pages().render();
    const double scrolled = list->property("contentY").toReal();

    // The first card wholly in sight, and the one after it.
    const QRectF view = list->mapRectToScene(QRectF(0, 0, list->width(), list->height()));
    int target = -1;
    for (int i = 1; i < 11 && target < 0; ++i) {
        QQuickItem *card = anywhere(QStringLiteral("noteCard_%1").arg(i));
        if (!card || !card->isVisible())
            continue;
        const QRectF box = card->mapRectToScene(QRectF(0, 0, card->width(), card->height()));
        if (box.top() >= view.top() && box.bottom() <= view.bottom())
            target = i;
    }
    ASSERT_GT(target, 0) << "no card lies wholly in sight";
    QQuickItem *card = anywhere(QStringLiteral("noteCard_%1").arg(target));
    const double cardTop = card->mapToScene(QPointF(0, 0)).y();
    const QString next = anywhere(QStringLiteral("noteCard_%1").arg(target + 1))->property("selectedText").toString();

    tapItem(QStringLiteral("deleteNote_%1").arg(target));
    ASSERT_TRUE(zt::runUntil([] { return !DialogCenter::instance().current().isEmpty(); }, 2s));
    DialogCenter::instance().confirm(DialogCenter::instance().current().value(QStringLiteral("id")).toInt());
    ASSERT_TRUE(zt::runUntil([this] {
        return anywhere(QStringLiteral("notesCount"))->property("text").toString() == QStringLiteral("共 11 条笔记");
    }, 5s));
    settle(100ms);
    finishAnimations();

    EXPECT_NEAR(list->property("contentY").toReal(), scrolled, 1.0) << "the list went back to its top";
    QQuickItem *moved = anywhere(QStringLiteral("noteCard_%1").arg(target));
    ASSERT_TRUE(zt::isShown(moved));
    EXPECT_EQ(moved->property("selectedText").toString(), next) << "the next card takes the deleted one's place";
    EXPECT_NEAR(moved->mapToScene(QPointF(0, 0)).y(), cardTop, 1.0);
}

// The notes sheet and the note editor close on Escape and on Back, and the key goes no further:
// the reader stays open and has the keyboard again. A quick swipe down by the sheet's header
// closes it as a long drag does; a short slow one lets it go back. Each opening of the sheet
// starts at the top of its list.
// On a short window the note editor's box grows below the dialog's visible part: what the learner
// types there, line after line, stays in sight, and so does the caret walked back up.
// On a phone, at the normal and at the largest text size, the note editor's title stands whole
// between "取消" and "保存" without running into either, the field's hint reads whole, and "保存"
// still answers.
TEST_F(EpubReaderActionsTest, OnAPhoneTheNoteEditorsTitleKeepsClearOfItsButtons)
{
    const EpubBookModel book = storedBook(0, 0);
    const struct
    {
        QSize window;
        double scale;
    } cases[] = {{QSize(360, 720), 1.0}, {QSize(320, 640), 1.0}, {QSize(360, 720), 1.6}, {QSize(320, 640), 1.6}};
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 px at %2").arg(c.window.width()).arg(c.scale).toStdString());
        open(book, c.window);
        ASSERT_TRUE(zt::setTextScale(pages(), c.scale));
        settle();
        const QString text = QStringLiteral("Солнце");
        reader()->handleTextSelection(text, 0, 6);
        QSignalSpy closed(reader(), &EpubReaderViewController::noteEditorClosed);
        reader()->runMenuEntry(QStringLiteral("note"), text);
        settle(100ms);
        finishAnimations();
        // The editor of the reader opened last, over the one before.
        QQuickItem *editor = nullptr;
        for (QQuickItem *each : zt::findItems(pages().window().contentItem(), QStringLiteral("noteEditorBody")))
            if (zt::isShown(each))
                editor = each;
        ASSERT_NE(editor, nullptr);
        // Where a text's glyphs lie across the window: centred in its box.
        const auto glyphs = [](QQuickItem *label) {
            const QRectF box = label->mapRectToScene(QRectF(0, 0, label->width(), label->height()));
            const double width = label->property("contentWidth").toReal();
            return std::pair(box.center().x() - width / 2, box.center().x() + width / 2);
        };
        QQuickItem *title = zt::findItem(editor, QStringLiteral("noteEditorTitle"));
        QQuickItem *cancel = zt::findItem(editor, QStringLiteral("noteEditorCancel"));
        QQuickItem *save = zt::findItem(editor, QStringLiteral("noteEditorSave"));
        ASSERT_TRUE(title && cancel && save);
        const auto [titleLeft, titleRight] = glyphs(title);
        QQuickItem *cancelText = cancel->property("contentItem").value<QQuickItem *>();
        QQuickItem *saveText = save->property("contentItem").value<QQuickItem *>();
        EXPECT_FALSE(cancelText->property("truncated").toBool()) << "取消 is cut";
        EXPECT_FALSE(saveText->property("truncated").toBool()) << "保存 is cut";
        const auto cancelLabel = glyphs(cancelText);
        const auto saveLabel = glyphs(saveText);
        EXPECT_GE(titleLeft, cancelLabel.second) << "the title runs into 取消";
        EXPECT_LE(titleRight, saveLabel.first) << "the title runs into 保存";
        EXPECT_LE(title->property("contentWidth").toReal(), title->width() + 0.5);
        EXPECT_FALSE(title->property("truncated").toBool());
        // The empty field's hint reads whole too.
        QQuickItem *field = zt::findItem(editor, QStringLiteral("noteEditorInput"));
        ASSERT_NE(field, nullptr);
        QQuickItem *hint = nullptr;
        for (QQuickItem *child : field->childItems())
            if (child->property("text").toString() == field->property("placeholderText").toString())
                hint = child;
        ASSERT_TRUE(zt::isShown(hint));
        EXPECT_FALSE(hint->property("truncated").toBool()) << "the hint is cut";
        EXPECT_LE(hint->property("contentWidth").toReal(), hint->width() + 0.5);

        QTest::mouseClick(&pages().window(), Qt::LeftButton, {},
                          save->mapToScene(QPointF(save->width() / 2, save->height() / 2)).toPoint());
        settle(100ms);
        finishAnimations();
        ASSERT_EQ(closed.size(), 1);
    }
}

TEST_F(EpubReaderActionsTest, AShortWindowKeepsTheNoteCaretInSight)
{
    const EpubBookModel book = storedBook(0, 0);
    for (const QSize size : {QSize(760, 360), QSize(1280, 480)}) {
        SCOPED_TRACE(size.width() * 10000 + size.height());
        open(book, size);
        const QString text = QStringLiteral("Солнце");
        reader()->handleTextSelection(text, 0, 6);
        reader()->runMenuEntry(QStringLiteral("note"), text);
        settle(100ms);
        finishAnimations();
        // The editor of the reader opened last, over the one before.
        QQuickItem *field = nullptr;
        for (QQuickItem *editor : zt::findItems(pages().window().contentItem(), QStringLiteral("noteEditorInput")))
            if (zt::isShown(editor))
                field = editor;
        ASSERT_NE(field, nullptr);
        QTest::mouseClick(&pages().window(), Qt::LeftButton, {},
                          field->mapToScene(QPointF(field->width() / 4, field->property("topPadding").toReal() + 4)).toPoint());
        pages().render();
        ASSERT_TRUE(field->hasActiveFocus());
        QString fault;
        const int lines = 12;
        for (int i = 0; i < lines; ++i) {
            zt::typeText(pages().window(), i + 1 < lines ? QStringLiteral("Солнце встаёт рано.\n") : QStringLiteral("Солнце."));
            pages().render();
            const QString seen = zt::caretOutOfSight(field);
            if (fault.isEmpty() && !seen.isEmpty())
                fault = QStringLiteral("typing line %1: ").arg(i + 1) + seen;
        }
        EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
        fault.clear();
        for (int i = 0; i < lines && fault.isEmpty(); ++i) {
            QTest::keyClick(&pages().window(), Qt::Key_Up);
            pages().render();
            fault = zt::caretOutOfSight(field);
        }
        EXPECT_TRUE(fault.isEmpty()) << "up to the first line: " << fault.toStdString();
        QTest::keyClick(&pages().window(), Qt::Key_Escape);
        settle(100ms);
        finishAnimations();
    }
}

TEST_F(EpubReaderActionsTest, TheNotesSheetAndEditorCloseOnKeysAndASwipe)
{
    const EpubBookModel book = storedBook(0, 0);
    for (int i = 0; i < 12; ++i) {
        EpubNoteModel note;
        note.bookId = book.id;
        note.id = QStringLiteral("note%1").arg(i);
        note.selectedText = QStringLiteral("Солнце");
        note.noteContent = QStringLiteral("早晨");
        note.length = 6;
        note.createTime = note.updateTime = QDateTime(QDate(2024, 1, 1), QTime(8, 0));
        ASSERT_TRUE(drive(EpubNoteService().saveNote(note)).value_or(false));
    }
    open(book);
    const QString route = zf::Router::instance().currentRoute();
    QQuickWindow *window = &pages().window();
    const auto openSheet = [&] {
        reader()->openNotesDrawer();
        settle(100ms);
        finishAnimations();
    };
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Back}) {
        SCOPED_TRACE(int(key));
        openSheet();
        ASSERT_TRUE(shown(QStringLiteral("notesList")));
        QQuickItem *list = anywhere(QStringLiteral("notesList"));
        EXPECT_DOUBLE_EQ(list->property("contentY").toReal(), list->property("originY").toReal()) << "at the top";
        QMetaObject::invokeMethod(list, "positionViewAtEnd");
        pages().render();
        ASSERT_GT(list->property("contentY").toReal(), list->property("originY").toReal() + 100);
        QTest::keyClick(window, key);
        settle(100ms);
        finishAnimations();
        EXPECT_FALSE(shown(QStringLiteral("notesSheet")));
        EXPECT_EQ(zf::Router::instance().currentRoute(), route) << "the reader stays open";
        const int page = reader()->currentPageIndex();
        QTest::keyClick(window, Qt::Key_Right);
        EXPECT_EQ(reader()->currentPageIndex(), page + 1) << "the page has the keyboard again";
        reader()->previousPage();
        settle(100ms);

        const QString text = QStringLiteral("Солнце");
        reader()->handleTextSelection(text, 0, 6);
        reader()->runMenuEntry(QStringLiteral("note"), text);
        settle(100ms);
        finishAnimations();
        ASSERT_TRUE(shown(QStringLiteral("noteEditorInput")));
        QTest::keyClick(window, key);
        settle(100ms);
        finishAnimations();
        EXPECT_FALSE(shown(QStringLiteral("noteEditorInput")));
        EXPECT_EQ(zf::Router::instance().currentRoute(), route) << "the reader stays open";
        EXPECT_EQ(storedNotes().size(), 12) << "no note is made";
        reader()->clearSelection();
    }

    struct Drag
    {
        double share;
        int stepMs; // 20 steps: 0.1 of the sheet in 0.8 s is slow, in 40 ms a swipe
        bool closes;
    };
    for (const auto &[share, stepMs, closes] : {Drag{0.1, 40, false}, Drag{0.1, 2, true}, Drag{0.5, 5, true}}) {
        SCOPED_TRACE(testing::Message() << share << " in steps of " << stepMs << " ms");
        openSheet();
        QQuickItem *grip = anywhere(QStringLiteral("notesPopupGrip"));
        QQuickItem *list = anywhere(QStringLiteral("notesList"));
        ASSERT_TRUE(grip && list && zt::isShown(list));
        const qreal listTop = list->mapToScene(QPointF(0, 0)).y();
        const int dy = int(window->height() * 0.75 * share);
        // From the close button, which a drag does not press.
        QQuickItem *close = anywhere(QStringLiteral("notesPopupClose"));
        ASSERT_NE(close, nullptr);
        const QPoint from = close->mapToScene(QPointF(close->width() / 2, close->height() / 2)).toPoint();
        QTest::mousePress(window, Qt::LeftButton, {}, from, 20);
        for (int step = 1; step <= 20; ++step)
            QTest::mouseMove(window, from + QPoint(0, dy * step / 20), stepMs);
        QTest::mouseRelease(window, Qt::LeftButton, {}, from + QPoint(0, dy), stepMs);
        settle(100ms);
        finishAnimations();
        EXPECT_EQ(shown(QStringLiteral("notesSheet")), !closes);
        if (!closes) {
            EXPECT_NEAR(list->mapToScene(QPointF(0, 0)).y(), listTop, 0.5) << "back in place";
            tapItem(QStringLiteral("notesPopupClose"));
            settle(100ms);
            finishAnimations();
        }
    }
}

// A note's sheet goes away by a drag down from its delete or close button or from the note itself,
// as from its handle, and deletes nothing; a tap on either button still does its part. A note
// opened after a long one that was scrolled shows from its top.
TEST_F(EpubReaderActionsTest, TheNoteSheetGoesByADragFromAnyPartAndOpensAtItsTop)
{
    open(storedBook(0, 0));
    QQuickWindow *window = &pages().window();
    EpubNoteModel note;
    note.id = QStringLiteral("note1");
    note.bookId = reader()->book().id;
    note.selectedText = QStringLiteral("Солнце встало рано.");
    note.noteContent = QStringLiteral("早晨的太阳");
    note.length = 6;
    const auto showNote = [&](const EpubNoteModel &shown) {
        emit reader()->noteDetailRequested(EpubReaderNotes::noteView(shown));
        settle(100ms);
        finishAnimations();
    };
    // A band along the sheet's edges (its padding) is found from the handle.
    for (const char *start : {"deleteNoteButton", "noteDetailSheetClose", "noteDetailQuote", "noteDetailContent", "top band",
                              "left side", "right side", "bottom band"}) {
        SCOPED_TRACE(start);
        showNote(note);
        QQuickItem *item = anywhere(QString::fromLatin1(zt::isSheetEdge(start) ? "noteDetailSheetHandle" : start));
        ASSERT_TRUE(zt::isShown(item));
        QSignalSpy deleteTaps(anywhere(QStringLiteral("deleteNoteButton")), SIGNAL(clicked()));
        QQuickItem *handle = anywhere(QStringLiteral("noteDetailSheetHandle"));
        const double top = handle->mapToScene(QPointF(0, 0)).y();
        const int dy = int((window->height() - top) * 0.4);
        const QPoint at = zt::isSheetEdge(start) ? zt::sheetEdgePoint(item, start)
                                                 : item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        // The pointer comes over the item first, as a mouse does (the delete button shows its tip).
        QTest::mouseMove(window, at);
        settle(100ms);
        const QPoint end = dragDownHeld(window, at, dy);
        pages().render();
        // (Within a drag threshold: over the delete button, whose tip is up, the drag is taken
        // over a few pixels after the press.)
        EXPECT_NEAR(handle->mapToScene(QPointF(0, 0)).y() - top, dy, 12) << "the sheet follows the drag";
        QTest::mouseRelease(window, Qt::LeftButton, {}, end, 5);
        settle(100ms);
        finishAnimations();
        EXPECT_FALSE(shown(QStringLiteral("noteDetailScroller"))) << "past a quarter it goes";
        EXPECT_TRUE(deleteTaps.isEmpty()) << "no deletion is asked for";
    }

    // A tap on either button still reaches it.
    for (const char *button : {"deleteNoteButton", "noteDetailSheetClose"}) {
        SCOPED_TRACE(button);
        showNote(note);
        QQuickItem *item = anywhere(QString::fromLatin1(button));
        QSignalSpy clicks(item, SIGNAL(clicked()));
        tapItem(QString::fromLatin1(button));
        EXPECT_EQ(clicks.size(), 1);
        // (A question the delete button put up goes unanswered.)
        DialogCenter::instance().finish(DialogCenter::instance().current().value(QStringLiteral("id")).toInt(), QVariant());
    }
    EXPECT_FALSE(shown(QStringLiteral("noteDetailScroller"))) << "a tap on close closes";

    EpubNoteModel longNote = note;
    longNote.noteContent = QStringLiteral("早晨的太阳照在窗台上。").repeated(200);
    showNote(longNote);
    QQuickItem *scroller = anywhere(QStringLiteral("noteDetailScroller"));
    ASSERT_GT(scroller->property("contentHeight").toReal(), scroller->height() + 200);
    scroller->setProperty("contentY", scroller->property("contentHeight").toReal() - scroller->height());
    pages().render();
    QTest::keyClick(window, Qt::Key_Escape);
    settle(100ms);
    finishAnimations();
    ASSERT_FALSE(shown(QStringLiteral("noteDetailScroller")));
    longNote.id = QStringLiteral("note2");
    showNote(longNote);
    EXPECT_DOUBLE_EQ(scroller->property("contentY").toReal(), scroller->property("originY").toReal());
}

// The translate sheet's copy button says so in a short note; its language boxes open the
// picker, and a new target translates again.
TEST_F(EpubReaderActionsTest, TheTranslateSheetCopiesAndPicksLanguages)
{
    open(storedBook(0, 0));
    const QString sentence = QStringLiteral("Солнце встало рано.");
    reader()->openTranslateDrawer(sentence);
    auto *translator = zf::Container::instance().tryFind<TranslateController>(EpubReaderLanguageSheets::sheetTag);
    ASSERT_NE(translator, nullptr);
    ASSERT_TRUE(zt::runUntil([&] { return translator->hasTranslation(); }, 10s));
    settle(100ms);
    finishAnimations();

    Snackbar::instance().resetForTest();
    ASSERT_TRUE(shown(QStringLiteral("translateCopy")));
    tapItem(QStringLiteral("translateCopy"));
    ASSERT_TRUE(Snackbar::instance().last().has_value());
    EXPECT_EQ(Snackbar::instance().last()->title, QStringLiteral("翻译结果已复制"));
    EXPECT_EQ(Snackbar::instance().last()->duration, 1s);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), translator->translatedText());

    // A swap exchanges the languages and the controller's texts; the box keeps the result's text
    // (not the passage the swap put in the output).
    const QString translation = translator->translatedText();
    tapItem(QStringLiteral("translateSwap"));
    EXPECT_EQ(translator->sourceLanguage(), QStringLiteral("zh"));
    EXPECT_EQ(translator->translatedText(), sentence);
    EXPECT_EQ(anywhere(QStringLiteral("translateResult"))->property("text").toString(), translation);
    tapItem(QStringLiteral("translateSwap"));
    EXPECT_EQ(translator->sourceLanguage(), QStringLiteral("ru"));

    const auto translations = [this] {
        return std::count_if(backend.requests().begin(), backend.requests().end(),
                             [](const zt::RecordedRequest &r) { return r.path.contains(QLatin1String("translate")); });
    };
    const auto before = translations();
    tapItem(QStringLiteral("translateTargetLanguageTap"));
    ASSERT_TRUE(shown(QStringLiteral("pickerTitle")));
    EXPECT_EQ(anywhere(QStringLiteral("pickerTitle"))->property("text").toString(), QStringLiteral("选择目标语言"));
    tapItem(QStringLiteral("language_uk"));
    EXPECT_FALSE(shown(QStringLiteral("pickerTitle")));
    EXPECT_EQ(translator->targetLanguage(), QStringLiteral("uk"));
    EXPECT_TRUE(zt::runUntil([&] { return translations() > before; }, 5s)) << "a new target translates again";

    // The other side's language can be chosen too: that side moves away.
    settle(100ms);
    finishAnimations();
    tapItem(QStringLiteral("translateSourceLanguageTap"));
    ASSERT_TRUE(shown(QStringLiteral("pickerTitle")));
    EXPECT_EQ(anywhere(QStringLiteral("pickerTitle"))->property("text").toString(), QStringLiteral("选择源语言"));
    tapItem(QStringLiteral("language_uk"));
    EXPECT_FALSE(shown(QStringLiteral("pickerTitle")));
    EXPECT_EQ(translator->sourceLanguage(), QStringLiteral("uk"));
    EXPECT_EQ(translator->targetLanguage(), QStringLiteral("zh"));

    // An input of spaces is not an empty one: the new choice hands it on, and the translation
    // asks for a text.
    settle(100ms);
    finishAnimations();
    translator->setSourceText(QStringLiteral("  "));
    toasts().reset();
    tapItem(QStringLiteral("translateTargetLanguageTap"));
    tapItem(QStringLiteral("language_ru"));
    EXPECT_EQ(translator->targetLanguage(), QStringLiteral("ru"));
    EXPECT_TRUE(toasts().messages().contains(QStringLiteral("请输入要翻译的文本"))) << toasts().messages().join(u'|').toStdString();
}

// Escape and Back close the language picker alone, then the translate sheet, and reach neither the
// reader page under them (no page turns, the reader stays open); the page has the keyboard again
// after. The body stands 24 below the sheet's divider.
// The translate sheet's language picker follows a drag down that starts on its title: a short
// slow drag lets it go back, past a quarter of it the picker closes and the sheet stays.
TEST_F(EpubReaderActionsTest, TheLanguagePickerFollowsADragDown)
{
    open(storedBook(0, 0));
    reader()->openTranslateDrawer(QStringLiteral("Солнце встало рано."));
    settle(100ms);
    finishAnimations();
    ASSERT_TRUE(shown(QStringLiteral("translateSheetGrip")));
    for (const auto &[share, closes] : {std::pair{0.1, false}, std::pair{0.5, true}}) {
        SCOPED_TRACE(share);
        if (!shown(QStringLiteral("pickerTitle")))
            tapItem(QStringLiteral("translateTargetLanguageTap"));
        settle(100ms);
        finishAnimations();
        QQuickItem *title = anywhere(QStringLiteral("pickerTitle"));
        ASSERT_TRUE(title && zt::isShown(title));
        QQuickItem *picker = title;
        while (picker->parentItem() && !picker->inherits("QQuickPopupItem"))
            picker = picker->parentItem();
        const double top = picker->mapToScene(QPointF(0, 0)).y();
        const int dy = int(picker->height() * share);
        const QPoint end = dragDownHeld(&pages().window(), title, dy);
        pages().render();
        EXPECT_NEAR(picker->mapToScene(QPointF(0, 0)).y() - top, dy, 12) << "follows the finger";
        QTest::mouseRelease(&pages().window(), Qt::LeftButton, {}, end, 5);
        settle(100ms);
        finishAnimations();
        EXPECT_EQ(shown(QStringLiteral("pickerTitle")), !closes);
        EXPECT_TRUE(shown(QStringLiteral("translateSheetGrip"))) << "the sheet stays";
        if (!closes)
            EXPECT_NEAR(picker->mapToScene(QPointF(0, 0)).y(), top, 0.5) << "back in place";
    }
}

// The picker goes by a short quick swipe down from its title as by a long slow drag; a short slow
// one puts it back. A drag on its list of languages is the list's: the translate sheet under the
// picker neither follows it nor closes, and no language is chosen.
TEST_F(EpubReaderActionsTest, TheLanguagePickerTakesSwipesAndKeepsThemFromTheSheet)
{
    open(storedBook(0, 0));
    reader()->openTranslateDrawer(QStringLiteral("Солнце встало рано."));
    settle(100ms);
    finishAnimations();
    QQuickWindow *window = &pages().window();
    auto *translator = zf::Container::instance().tryFind<TranslateController>(EpubReaderLanguageSheets::sheetTag);
    ASSERT_NE(translator, nullptr);
    const QString target = translator->targetLanguage();
    QQuickItem *grip = anywhere(QStringLiteral("translateSheetGrip"));
    ASSERT_NE(grip, nullptr);
    const double gripTop = grip->mapToScene(QPointF(0, 0)).y();
    struct Drag
    {
        const char *start;
        double share;
        int stepMs; // 20 steps: 0.1 of the picker in 0.8 s is slow, in 40 ms a swipe
        bool closes;
    };
    for (const auto &[start, share, stepMs, closes] :
         {Drag{"pickerTitle", 0.1, 40, false}, Drag{"pickerTitle", 0.1, 2, true}, Drag{"pickerTitle", 0.5, 5, true},
          Drag{"language_be", 0.5, 5, false}, Drag{"language_be", 0.1, 2, false}}) {
        SCOPED_TRACE(testing::Message() << start << " " << share << " in steps of " << stepMs << " ms");
        if (!shown(QStringLiteral("pickerTitle")))
            tapItem(QStringLiteral("translateTargetLanguageTap"));
        settle(100ms);
        finishAnimations();
        QQuickItem *item = anywhere(QString::fromLatin1(start));
        ASSERT_TRUE(item && zt::isShown(item));
        const int dy = int(window->height() * 0.6 * share);
        const QPoint from = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        QTest::mousePress(window, Qt::LeftButton, {}, from, 20);
        for (int step = 1; step <= 20; ++step)
            QTest::mouseMove(window, from + QPoint(0, dy * step / 20), stepMs);
        pages().render();
        EXPECT_NEAR(grip->mapToScene(QPointF(0, 0)).y(), gripTop, 0.5) << "the sheet under the picker follows";
        QTest::mouseRelease(window, Qt::LeftButton, {}, from + QPoint(0, dy), stepMs);
        settle(100ms);
        finishAnimations();
        EXPECT_EQ(shown(QStringLiteral("pickerTitle")), !closes);
        ASSERT_TRUE(shown(QStringLiteral("translateSheetGrip"))) << "the sheet stays";
        EXPECT_EQ(translator->targetLanguage(), target) << "a drag chooses nothing";
    }
}

// "查词" shows the look-up in front: the translate sheet makes way for it, and the look-up has the
// taps (one beside it closes it) and the keys (Escape closes it, not the reader).
TEST_F(EpubReaderActionsTest, TheLookUpFromTheTranslateSheetComesToTheFront)
{
    open(storedBook(0, 0));
    const QString route = zf::Router::instance().currentRoute();
    reader()->openTranslateDrawer(QStringLiteral("太阳升得很早。"));
    auto *translator = zf::Container::instance().tryFind<TranslateController>(EpubReaderLanguageSheets::sheetTag);
    ASSERT_NE(translator, nullptr);
    zt::runUntil([&] { return translator->hasTranslation(); }, 10s);
    settle(100ms);
    finishAnimations();
    ASSERT_TRUE(shown(QStringLiteral("translateLookup")));
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "Escape" : "tap beside");
        if (!shown(QStringLiteral("translateLookup"))) {
            reader()->openTranslateDrawer(QStringLiteral("太阳升得很早。"));
            translator = zf::Container::instance().tryFind<TranslateController>(EpubReaderLanguageSheets::sheetTag);
            zt::runUntil([&] { return translator && translator->hasTranslation(); }, 10s);
            settle(100ms);
            finishAnimations();
        }
        tapItem(QStringLiteral("translateLookup"));
        settle(100ms);
        finishAnimations();
        ASSERT_TRUE(shown(QStringLiteral("wordQueryBottomSheet")));
        EXPECT_FALSE(shown(QStringLiteral("translateSheetGrip"))) << "the translate sheet stands over the look-up";
        if (byKey)
            QTest::keyClick(&pages().window(), Qt::Key_Escape);
        else
            clickAt(QPointF(pages().window().width() / 2.0, 8));
        settle(100ms);
        finishAnimations();
        EXPECT_FALSE(shown(QStringLiteral("wordQueryBottomSheet")));
        EXPECT_EQ(zf::Router::instance().currentRoute(), route) << "the reader stays open";
    }
}

TEST_F(EpubReaderActionsTest, EscapeAndBackCloseThePickerThenTheTranslateSheet)
{
    open(storedBook(0, 0));
    const QString route = zf::Router::instance().currentRoute();
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Back}) {
        SCOPED_TRACE(key);
        reader()->openTranslateDrawer(QStringLiteral("Солнце встало рано."));
        settle(100ms);
        finishAnimations();
        ASSERT_TRUE(shown(QStringLiteral("translateSheetGrip")));
        const int page = reader()->currentPageIndex();
        QTest::keyClick(&pages().window(), Qt::Key_Right);
        EXPECT_EQ(reader()->currentPageIndex(), page) << "no page turns under the sheet";

        tapItem(QStringLiteral("translateTargetLanguageTap"));
        ASSERT_TRUE(shown(QStringLiteral("pickerTitle")));
        QTest::keyClick(&pages().window(), key);
        settle(100ms);
        finishAnimations();
        EXPECT_FALSE(shown(QStringLiteral("pickerTitle"))) << "the picker closes";
        EXPECT_TRUE(shown(QStringLiteral("translateSheetGrip"))) << "the sheet stays";

        QTest::keyClick(&pages().window(), key);
        settle(100ms);
        finishAnimations();
        zt::processEvents();
        EXPECT_FALSE(shown(QStringLiteral("translateSheetGrip"))) << "then the sheet closes";
        EXPECT_EQ(zf::Container::instance().tryFind<TranslateController>(EpubReaderLanguageSheets::sheetTag), nullptr);
        EXPECT_EQ(zf::Router::instance().currentRoute(), route) << "the reader stays open";
        QTest::keyClick(&pages().window(), Qt::Key_Right);
        EXPECT_EQ(reader()->currentPageIndex(), page + 1) << "the page has the keyboard again";
        reader()->previousPage();
        settle(100ms);
        finishAnimations();
    }
}

// The translate and text-check sheets follow a finger dragging them down, from their close button
// too: short of a quarter of their height they go back, past it they close and drop their
// controller.
TEST_F(EpubReaderActionsTest, TheLanguageSheetsGoAwayByADragDown)
{
    open(storedBook(0, 0));
    const QString passage = QStringLiteral("Солнце встало рано.");
    const auto tagged = [](const char *sheet) -> QObject * {
        auto &container = zf::Container::instance();
        return std::string(sheet) == "translateSheet"
                   ? static_cast<QObject *>(container.tryFind<TranslateController>(EpubReaderLanguageSheets::sheetTag))
                   : static_cast<QObject *>(container.tryFind<TextCheckController>(EpubReaderLanguageSheets::sheetTag));
    };
    for (const char *sheet : {"translateSheet", "textCheckSheet"}) {
        for (const auto &[share, closes] : {std::pair{0.1, false}, std::pair{0.5, true}}) {
            SCOPED_TRACE(std::string(sheet) + " " + std::to_string(share));
            if (std::string(sheet) == "translateSheet")
                reader()->openTranslateDrawer(passage);
            else
                reader()->openTextCheckDrawer(passage);
            settle(100ms);
            finishAnimations();
            QQuickItem *grip = anywhere(QString::fromLatin1(sheet) + QStringLiteral("Grip"));
            ASSERT_NE(grip, nullptr);
            ASSERT_TRUE(zt::isShown(grip));
            ASSERT_NE(tagged(sheet), nullptr);
            const double top = grip->mapToScene(QPointF(0, 0)).y();
            const int dy = int((pages().window().height() - top) * share);
            // From the close button, which a drag does not press.
            const QPoint end = dragDownHeld(&pages().window(), anywhere(QString::fromLatin1(sheet) + QStringLiteral("Close")), dy);
            pages().render();
            EXPECT_NEAR(grip->mapToScene(QPointF(0, 0)).y() - top, dy, 1.0) << "the sheet follows the whole drag";
            QTest::mouseRelease(&pages().window(), Qt::LeftButton, {}, end, 5);
            settle(100ms);
            finishAnimations();
            zt::processEvents();
            EXPECT_EQ(zt::isShown(grip), !closes);
            EXPECT_EQ(tagged(sheet) != nullptr, !closes);
            if (!closes) {
                EXPECT_NEAR(grip->mapToScene(QPointF(0, 0)).y(), top, 0.5) << "back in place";
                tapItem(QString::fromLatin1(sheet) + QStringLiteral("Close"));
                zt::processEvents();
                EXPECT_EQ(tagged(sheet), nullptr);
            }
        }
    }
}

// A sheet asked for while no reader page listens cannot open: each says so.
TEST_F(EpubReaderActionsTest, SheetsWithoutTheReaderPageReportTheFailure)
{
    EpubReaderViewController alone;
    toasts().reset();
    alone.openNotesDrawer();
    alone.openTranslateDrawer(QStringLiteral("Привет"));
    alone.openTextCheckDrawer(QStringLiteral("Привет"));
    alone.openDictionaryDrawer(QStringLiteral("привет"));
    EXPECT_EQ(toasts().messages(),
              (QStringList{QStringLiteral("打开笔记功能失败"), QStringLiteral("打开翻译功能失败"), QStringLiteral("打开语法检查功能失败"),
                           QStringLiteral("打开查词功能失败")}));
}

// Closing the read-aloud sheet stops the speech with one "已停止朗读", by its close button as by
// its stop button, and the close button says it also when nothing is spoken.
TEST_F(EpubReaderReadAloudTest, ClosingTheSheetStopsWithOneToast)
{
    open(storedBook(0, 0));
    const QString sentence = QStringLiteral("Бабушка открыла окно и позвала внука завтракать.");
    for (const QString &button : {QStringLiteral("ttsSheetClose"), QStringLiteral("ttsButton")}) {
        reader()->runMenuEntry(QStringLiteral("speak"), sentence);
        ASSERT_TRUE(zt::runUntil([this] { return reader()->isSpeaking(); }, 10s));
        settle(100ms);
        finishAnimations();
        ASSERT_TRUE(shown(QStringLiteral("ttsText")));
        toasts().reset();
        tapItem(button);
        settle(300ms);
        EXPECT_FALSE(reader()->isSpeaking()) << button.toStdString();
        EXPECT_FALSE(shown(QStringLiteral("ttsText"))) << button.toStdString();
        EXPECT_EQ(toasts().messages().count(QStringLiteral("已停止朗读")), 1) << button.toStdString();
        settle(600ms); // the speech service takes the same text again only after 500 ms
    }
    // Nothing spoken: the close button still stops, and says so once.
    reader()->runMenuEntry(QStringLiteral("speak"), sentence);
    ASSERT_TRUE(zt::runUntil([this] { return reader()->isSpeaking(); }, 10s));
    reader()->stopSpeaking();
    settle(100ms);
    finishAnimations();
    toasts().reset();
    tapItem(QStringLiteral("ttsSheetClose"));
    settle(300ms);
    EXPECT_EQ(toasts().messages().count(QStringLiteral("已停止朗读")), 1);
}

// The read-aloud sheet follows a drag down that starts anywhere on it but a passage that scrolls:
// on its button as on a passage that fits. Short of a quarter of its height it goes back; past it
// the sheet closes and the speech ends.
TEST_F(EpubReaderReadAloudTest, TheSheetFollowsADragFromItsButtonOrItsPassage)
{
    open(storedBook(0, 0));
    const QString sentence = QStringLiteral("Бабушка открыла окно и позвала внука завтракать.");
    for (const char *from : {"ttsButton", "ttsText"}) {
        for (const auto &[share, closes] : {std::pair{0.1, false}, std::pair{0.5, true}}) {
            SCOPED_TRACE(std::string(from) + " " + std::to_string(share));
            if (!shown(QStringLiteral("ttsText"))) {
                reader()->runMenuEntry(QStringLiteral("speak"), sentence);
                ASSERT_TRUE(zt::runUntil([this] { return reader()->isSpeaking(); }, 10s));
                settle(100ms);
                finishAnimations();
            }
            QQuickItem *start = anywhere(QString::fromLatin1(from));
            QQuickItem *sheetTop = anywhere(QStringLiteral("ttsSheetHandle"));
            ASSERT_TRUE(start && sheetTop && zt::isShown(start));
            const double top = sheetTop->mapToScene(QPointF(0, 0)).y();
            const int dy = int((pages().window().height() - top) * share);
            const QPoint end = dragDownHeld(&pages().window(), start, dy);
            pages().render();
            EXPECT_NEAR(sheetTop->mapToScene(QPointF(0, 0)).y() - top, dy, 1.0) << "the sheet follows the drag";
            QTest::mouseRelease(&pages().window(), Qt::LeftButton, {}, end, 5);
            settle(100ms);
            finishAnimations();
            EXPECT_EQ(shown(QStringLiteral("ttsText")), !closes);
            EXPECT_EQ(reader()->isSpeaking(), !closes) << "closing the sheet stops the speech";
            if (!closes)
                EXPECT_NEAR(sheetTop->mapToScene(QPointF(0, 0)).y(), top, 0.5) << "back in place";
            settle(600ms); // the speech service takes the same text again only after 500 ms
        }
    }
    // A passage longer than the sheet scrolls under the finger; the sheet stays where it is.
    QStringList sentences;
    for (int i = 0; i < 40; ++i)
        sentences << sentence;
    reader()->runMenuEntry(QStringLiteral("speak"), sentences.join(u' '));
    ASSERT_TRUE(zt::runUntil([this] { return reader()->isSpeaking(); }, 10s));
    settle(100ms);
    finishAnimations();
    QQuickItem *scroll = anywhere(QStringLiteral("ttsScroll"));
    QQuickItem *sheetTop = anywhere(QStringLiteral("ttsSheetHandle"));
    ASSERT_TRUE(scroll && sheetTop);
    ASSERT_GT(scroll->property("contentHeight").toReal(), scroll->height() + 100);
    const double top = sheetTop->mapToScene(QPointF(0, 0)).y();
    const QPoint end = dragDownHeld(&pages().window(), scroll, -100);
    QTest::mouseRelease(&pages().window(), Qt::LeftButton, {}, end, 5);
    settle(100ms);
    finishAnimations();
    EXPECT_GT(scroll->property("contentY").toReal(), scroll->property("originY").toReal() + 50) << "the passage scrolled";
    EXPECT_NEAR(sheetTop->mapToScene(QPointF(0, 0)).y(), top, 0.5);
    EXPECT_TRUE(shown(QStringLiteral("ttsText")));
}

// A stop that fails says so and leaves the read-aloud as it was: the speech may still run, and the
// sheet keeps offering 停止朗读.
// However the reader's passage sheets were left scrolled down, the next passage opens at rest at
// their top; the note editor opens with its colours from the first, the one chosen.
TEST_F(EpubReaderReadAloudTest, TheReaderSheetsOpenAgainAtTheirTop)
{
    open(storedBook(0, 0));
    QStringList sentences;
    for (int i = 0; i < 60; ++i)
        sentences << QStringLiteral("Бабушка открыла окно и позвала внука завтракать.");
    const QString passage = sentences.join(u' ');
    struct Case
    {
        const char *scroller;
        const char *close;
        std::function<void()> show;
        std::function<bool()> ready;
    };
    const Case cases[] = {
        {"ttsScroll", "ttsSheetClose", [&] { reader()->runMenuEntry(QStringLiteral("speak"), passage); },
         [&] { return reader()->isSpeaking(); }},
        {"translateBody", "translateSheetClose", [&] { reader()->openTranslateDrawer(passage); },
         [&] {
             auto *translator = zf::Container::instance().tryFind<TranslateController>(EpubReaderLanguageSheets::sheetTag);
             return translator && translator->hasTranslation();
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.scroller);
        const QString name = QString::fromLatin1(c.scroller);
        for (int opening = 0; opening < 2; ++opening) {
            c.show();
            ASSERT_TRUE(zt::runUntil(c.ready, 10s));
            settle(100ms);
            finishAnimations();
            QQuickItem *scroller = anywhere(name);
            ASSERT_TRUE(zt::isShown(scroller));
            const qreal top = scroller->property("originY").toReal();
            if (opening == 1) {
                EXPECT_DOUBLE_EQ(scroller->property("contentY").toReal(), top) << "the new passage opens at its top";
                EXPECT_FALSE(scroller->property("moving").toBool());
            } else {
                ASSERT_GT(scroller->property("contentHeight").toReal(), scroller->height() + 100) << "the passage scrolls";
                scroller->setProperty("contentY", top + scroller->property("contentHeight").toReal() - scroller->height());
                pages().render();
            }
            tapItem(QString::fromLatin1(c.close));
            settle(600ms); // the speech service takes the same text again only after 500 ms
            finishAnimations();
            ASSERT_FALSE(shown(name));
        }
    }

    // The note editor's colours, scrolled to their end and left, start from the first again.
    const QString text = QStringLiteral("Солнце");
    for (const char *close : {"noteEditorCancel", "noteEditorSave"}) {
        SCOPED_TRACE(close);
        for (int opening = 0; opening < 2; ++opening) {
            reader()->handleTextSelection(text, 0, 6);
            reader()->runMenuEntry(QStringLiteral("note"), text);
            settle(100ms);
            finishAnimations();
            QQuickItem *colours = anywhere(QStringLiteral("noteColours"));
            ASSERT_TRUE(zt::isShown(colours));
            if (opening == 1) {
                EXPECT_DOUBLE_EQ(colours->property("contentX").toReal(), 0.0);
            } else {
                ASSERT_GT(colours->property("contentWidth").toReal(), colours->width()) << "the colours scroll at this size";
                colours->setProperty("contentX", colours->property("contentWidth").toReal() - colours->width());
                pages().render();
            }
            tapItem(QString::fromLatin1(close));
            settle(100ms);
            finishAnimations();
            ASSERT_FALSE(shown(QStringLiteral("noteEditorInput")));
            reader()->clearSelection();
        }
    }
}

TEST_F(EpubReaderActionsTest, AFailedStopKeepsTheReadAloudAsItWas)
{
    BaseController owner;
    EpubSelectionReadAloud aloud(&owner, {.speech = []() -> HybridTtsService * { throw std::runtime_error("no speech"); },
                                          .selectionActive = [] { return false; },
                                          .selectionRange = [] { return std::pair(0, 0); },
                                          .selectionText = [] { return QString(); },
                                          .chapterShown = [] { return 0; },
                                          .canShowSheet = [] { return false; }});
    aloud.setSpeaking(true, 0, 11);
    toasts().reset();
    driveVoid(aloud.stop());
    EXPECT_EQ(toasts().messages(), QStringList{QStringLiteral("停止朗读失败")});
    EXPECT_TRUE(aloud.isSpeaking());
    EXPECT_EQ(aloud.highlightEnd(), 11);
}

// On a phone at the largest text size, where the passage alone is taller than the sheet: the text
// check's result, scrolled to its end and closed, shows the next check from its top, the passage
// first, not somewhere down it.
TEST_F(EpubReaderActionsTest, TheTextCheckSheetOpensAgainAtItsTop)
{
    open(storedBook(0, 0));
    zt::resizeScreen(pages(), QSize(320, 640));
    ASSERT_TRUE(zt::setTextScale(pages(), 1.6));
    settle();
    QStringList sentences;
    for (int i = 0; i < 12; ++i)
        sentences << QStringLiteral("Бабушка открыла окно и позвала внука завтракать.");
    const QString passage = sentences.join(u' ');
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        reader()->openTextCheckDrawer(passage);
        auto *checker = zf::Container::instance().tryFind<TextCheckController>(EpubReaderLanguageSheets::sheetTag);
        ASSERT_NE(checker, nullptr);
        ASSERT_TRUE(zt::runUntil([&] { return checker->showsResult(); }, 10s));
        settle(100ms);
        finishAnimations();
        QQuickItem *body = anywhere(QStringLiteral("textCheckBody"));
        ASSERT_TRUE(zt::isShown(body));
        const qreal top = body->property("originY").toReal();
        if (opening == 1) {
            EXPECT_DOUBLE_EQ(body->property("contentY").toReal(), top) << "the new result opens at its top";
        } else {
            ASSERT_GT(body->property("contentHeight").toReal(), body->height() + 100) << "the result scrolls";
            body->setProperty("contentY", top + body->property("contentHeight").toReal() - body->height());
            pages().render();
        }
        tapItem(QStringLiteral("textCheckSheetClose"));
        settle(100ms);
        finishAnimations();
        ASSERT_FALSE(shown(QStringLiteral("resultCards")));
    }
}
