// The bookshelf through the route table: loading, empty and full states, the grid's columns,
// import (cancelled, done, refused), the book menu with the information sheet, the help sheet and
// deletion; and the card's and the sheet's texts.
#include "epub_builder.h"
#include "epub_fixture.h"
#include "in_reach.h"
#include "large_text.h"
#include "screen_size.h"
#include "screenshots.h"
#include "text_fit.h"

#include "modules/epub_reader/epub_reader_controller.h"
#include "modules/epub_reader/reader/epub_reader_view_controller.h"
#include "modules/epub_reader/widgets/epub_book_card.h"
#include "modules/epub_reader/widgets/epub_book_info.h"
#include "modules/epub_reader/services/epub_fallback_service.h"
#include "modules/epub_reader/services/epub_service.h"

#include "config/app_routes.h"
#include "global/services/theme_service.h"
#include "widgets/dialog_utils.h"

#include "page_harness.h"
#include "router.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace std::chrono_literals;

class EpubShelfTest : public EpubTest
{
protected:
    void SetUp() override
    {
        EpubTest::SetUp();
        m_toasts = std::make_unique<zt::ToastRecorder>();
        DialogCenter::instance().attach(&m_dialogHost);
        EpubReaderController::setFilePicker([this]() -> QCoro::Task<std::optional<QString>> {
            ++picks;
            co_return nextPick;
        });
    }
    void TearDown() override
    {
        EpubReaderController::setFilePicker({});
        DialogCenter::instance().detach(&m_dialogHost);
        m_toasts.reset();
        EpubTest::TearDown();
    }

    QQuickItem *openShelf(QSize size = QSize(420, 760))
    {
        attachOverlay();
        zt::resizeScreen(pages(), size);
        QQuickItem *page = openRoute(Routes::epubReader);
        EXPECT_NE(page, nullptr) << pages().errors().join(u'\n').toStdString();
        settle();
        return page;
    }
    EpubReaderController &shelf() { return *zf::Container::instance().find<EpubReaderController>(); }
    QQuickItem *anywhere(const QString &name) { return zt::findItem(pages().window().contentItem(), name); }
    bool shown(const QString &name) { return zt::isShown(anywhere(name)); }
    void settle(std::chrono::milliseconds span = 400ms)
    {
        for (auto passed = 0ms; passed < span; passed += 50ms) {
            zt::runUntil([] { return false; }, 10ms);
            time.advance(50ms);
        }
        pages().render();
    }
    void import(const QString &fixtureName)
    {
        nextPick = fixture(fixtureName);
        shelf().importBook();
        zt::runUntil([this] { return !shelf().isLoading(); }, 20s);
        settle();
    }
    void answerDialog(const QVariant &answer)
    {
        ASSERT_FALSE(DialogCenter::instance().current().isEmpty());
        DialogCenter::instance().finish(DialogCenter::instance().current().value(QStringLiteral("id")).toInt(), answer);
        zt::runUntil([this] { return !shelf().isLoading(); }, 5s);
        settle();
    }
    void shoot(const QString &name)
    {
        EXPECT_TRUE(pages().screenshot(zt::screenshotPath(name + QStringLiteral("-light.png"))));
        theme->toggleTheme();
        pages().render();
        EXPECT_TRUE(pages().screenshot(zt::screenshotPath(name + QStringLiteral("-dark.png"))));
        theme->toggleTheme();
        pages().render();
    }

    zt::ToastRecorder &toasts() { return *m_toasts; }

    // The shelf with one stored book, and its information and help sheets opened as a learner does.
    void openShelfWithOneBook()
    {
        const auto book = EpubService().parseEpubFile(imported(QStringLiteral("epub2")));
        ASSERT_TRUE(book.has_value());
        ASSERT_TRUE(drive(EpubStorageService().saveBook(*book)).value_or(false));
        openShelf();
    }
    void openInfoSheet()
    {
        QMetaObject::invokeMethod(anywhere(QStringLiteral("bookCard_0")), "longPressed");
        settle();
        pages().tap(anywhere(QStringLiteral("menuInfo")));
        settle();
    }
    void openHelpSheet()
    {
        pages().tap(anywhere(QStringLiteral("helpButton")));
        settle();
    }

    std::optional<QString> nextPick;
    int picks = 0;

private:
    QObject m_dialogHost;
    std::unique_ptr<zt::ToastRecorder> m_toasts;
};

// A book's subject headings, as catalogues write them, can run longer than a phone is wide: each
// subject's chip keeps its text inside the information sheet (the chip ran out of its right side,
// cut off by the sheet's edge), a short one still on one line.
TEST_F(EpubShelfTest, TheInformationSheetKeepsALongSubjectInsideIt)
{
    const auto book = EpubService().parseEpubFile(imported(QStringLiteral("epub2")));
    ASSERT_TRUE(book.has_value());
    const QString heading = QStringLiteral("Русская литература — XIX век — История и критика — Учебные пособия для иностранцев");
    const EpubBookModel withSubjects = book->copyWith({.subjects = QStringList{QStringLiteral("Повесть"), heading}});
    ASSERT_TRUE(drive(EpubStorageService().saveBook(withSubjects)).value_or(false));
    openShelf(QSize(400, 800));
    openInfoSheet();
    ASSERT_TRUE(shown(QStringLiteral("bookInfoSheet")));
    QQuickItem *body = anywhere(QStringLiteral("bookInfoBody"));
    ASSERT_NE(body, nullptr);
    const QRectF box = body->mapRectToScene(QRectF(0, 0, body->width(), body->height()));
    QStringList seen;
    for (QQuickItem *text : zt::findItems(pages().window().contentItem(), QStringLiteral("infoSubject"))) {
        const QString subject = text->property("text").toString();
        seen << subject;
        SCOPED_TRACE(subject.toStdString());
        for (QQuickItem *item : {text, text->parentItem()}) {
            const QRectF drawn = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            EXPECT_GE(drawn.left(), box.left() - 0.5);
            EXPECT_LE(drawn.right(), box.right() + 0.5) << "runs out of the sheet's right side";
        }
        EXPECT_TRUE(zt::clippedTexts(text->parentItem()).isEmpty());
        EXPECT_EQ(text->property("lineCount").toInt() > 1, subject == heading);
    }
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Повесть"), heading}));
}

// On a phone, at the normal and at the largest text size, the information sheet's details read as
// a table: each label (出版日期, 文件大小 ...) whole inside its column, clear of the value beside it,
// and the values lined up in one column; at the normal size the label column keeps its 72.
TEST_F(EpubShelfTest, TheInformationSheetsLabelsStayClearOfTheirValuesAtTheLargestTextSize)
{
    openShelfWithOneBook();
    for (const double scale : {1.0, 1.6}) {
        SCOPED_TRACE(testing::Message() << "text at " << scale);
        zt::resizeScreen(pages(), QSize(360, 640));
        ASSERT_TRUE(zt::setTextScale(pages(), scale));
        openInfoSheet();
        ASSERT_TRUE(shown(QStringLiteral("bookInfoSheet")));
        QList<QQuickItem *> values;
        for (QQuickItem *text : zt::visibleTextItems(anywhere(QStringLiteral("bookInfoSheet"))))
            if (text->objectName().startsWith(QStringLiteral("infoRow_")))
                values << text;
        ASSERT_GE(values.size(), 4);
        const qreal column = values.first()->mapToScene(QPointF(0, 0)).x();
        for (QQuickItem *value : values) {
            QQuickItem *label = value->parentItem()->childItems().first();
            const QString name = label->property("text").toString();
            SCOPED_TRACE(name.toStdString());
            EXPECT_EQ(QStringLiteral("infoRow_") + name, value->objectName());
            const qreal labelEnd = label->mapToScene(QPointF(label->property("contentWidth").toReal(), 0)).x();
            EXPECT_LE(labelEnd, value->mapToScene(QPointF(0, 0)).x()) << "the label runs into its value";
            EXPECT_NEAR(value->mapToScene(QPointF(0, 0)).x(), column, 0.5) << "the values leave their column";
            if (scale == 1.0)
                EXPECT_EQ(label->width(), 72);
        }
        QTest::keyClick(&pages().window(), Qt::Key_Escape);
        settle();
        ASSERT_FALSE(shown(QStringLiteral("bookInfoSheet")));
    }
}

TEST_F(EpubShelfTest, EmptyStateCancelledPickerThenAnImportedBook)
{
    openShelf();
    EXPECT_TRUE(shown(QStringLiteral("emptyState")));
    EXPECT_FALSE(shown(QStringLiteral("booksGrid")));
    EXPECT_TRUE(pages().visibleTexts().contains(QStringLiteral("点击右上角\"+\"按钮导入 EPUB 格式电子书")));
    shoot(QStringLiteral("epub-shelf-empty"));

    // Cancelled: nothing changes and nothing is said.
    nextPick = std::nullopt;
    shelf().importBook();
    settle();
    EXPECT_EQ(picks, 1);
    EXPECT_TRUE(toasts().messages().isEmpty());
    EXPECT_TRUE(QDir(EpubStorageService::booksFolder()).entryList(QDir::Files).isEmpty());

    import(QStringLiteral("epub2"));
    EXPECT_TRUE(toasts().messages().contains(QStringLiteral("书籍导入成功"))) << toasts().messages().join(u'|').toStdString();
    ASSERT_EQ(shelf().bookCount(), 1);
    EXPECT_TRUE(shown(QStringLiteral("booksGrid")));
    EXPECT_TRUE(shown(QStringLiteral("bookCover")));

    // The same file again: a second book.
    import(QStringLiteral("epub2"));
    EXPECT_EQ(shelf().bookCount(), 2);
    EXPECT_NE(shelf().books()[0].id, shelf().books()[1].id);
}

// The learner imports or deletes a book and goes back before it is done: the shelf's store still
// takes the change (the picked book is there at the next visit with only its own file in the books'
// folder, the deleted one is gone), and the outcome is told on the page the learner went back to.
TEST_F(EpubShelfTest, AChangeOfTheShelfFinishedAfterItWasLeftIsStillKeptAndTold)
{
    struct Case
    {
        const char *what;
        bool storedBefore; // a book on the shelf to begin with
        std::function<void()> start;
        const char *told;
        int storedAfter;
    };
    const Case cases[] = {
        {"import", false,
         [&] {
             nextPick = fixture(QStringLiteral("epub2"));
             shelf().importBook();
         },
         "书籍导入成功", 1},
        {"delete", true,
         [&] {
             shelf().deleteBookAt(0);
             settle();
             ASSERT_EQ(DialogCenter::instance().current().value(QStringLiteral("title")).toString(), QStringLiteral("删除书籍"));
             DialogCenter::instance().finish(DialogCenter::instance().current().value(QStringLiteral("id")).toInt(), true);
         },
         "删除成功", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.storedBefore) {
            const auto book = EpubService().parseEpubFile(imported(QStringLiteral("epub2")));
            ASSERT_TRUE(book.has_value());
            ASSERT_TRUE(drive(EpubStorageService().saveBook(*book)).value_or(false));
        }
        ASSERT_NE(openRoute(Routes::about), nullptr) << "a page to go back to";
        openShelf();
        toasts().reset();
        c.start();
        zf::Router::instance().back();
        ASSERT_TRUE(zt::runUntil([] { return !zf::Container::instance().isRegistered<EpubReaderController>(); }));
        EXPECT_TRUE(zt::runUntil([&] { return toasts().messages().contains(QString::fromUtf8(c.told)); }, 20s))
            << toasts().messages().join(u'|').toStdString();
        const auto books = drive(EpubStorageService().getAllBooks());
        ASSERT_TRUE(books.has_value());
        ASSERT_EQ(books->size(), c.storedAfter);
        QStringList own;
        for (const EpubBookModel &book : *books)
            own << QFileInfo(book.filePath).fileName();
        EXPECT_EQ(QDir(EpubStorageService::booksFolder()).entryList(QDir::Files), own);
        for (const EpubBookModel &book : *books)
            ASSERT_TRUE(drive(EpubStorageService().deleteBook(book.id)).value_or(false));
        for (const QString &name : own)
            QFile::remove(QDir(EpubStorageService::booksFolder()).filePath(name));
    }
}

// The empty shelf with the text as large as the learner can make it: its title and its hint stay
// whole inside the window, wrapping where one line does not fit; at the normal size the hint keeps
// to one line.
TEST_F(EpubShelfTest, TheEmptyShelfReadsWholeAtEveryTextSize)
{
    const QString hint = QStringLiteral("点击右上角\"+\"按钮导入 EPUB 格式电子书");
    const struct
    {
        QSize window;
        double scale;
        bool oneLine;
    } cases[] = {{QSize(360, 640), 1.0, true}, {QSize(360, 640), 1.6, false}, {QSize(320, 640), 1.35, false}, {QSize(1280, 800), 1.6, true}};
    openShelf(QSize(360, 640));
    ASSERT_TRUE(shown(QStringLiteral("emptyState")));
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1x%2 at %3").arg(c.window.width()).arg(c.window.height()).arg(c.scale).toStdString());
        zt::resizeScreen(pages(), c.window);
        ASSERT_TRUE(zt::setTextScale(pages(), c.scale));
        settle();
        QQuickItem *view = anywhere(QStringLiteral("emptyState"));
        ASSERT_NE(view, nullptr);
        const QRectF window(QPointF(0, 0), QSizeF(c.window));
        QStringList texts;
        for (QQuickItem *item : zt::visibleTextItems(view)) {
            const QString text = item->property("text").toString();
            texts << text;
            const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            EXPECT_TRUE(window.contains(box)) << text.toStdString() << " runs past the window";
            if (text == hint && c.oneLine)
                EXPECT_EQ(item->property("lineCount").toInt(), 1);
        }
        EXPECT_TRUE(texts.contains(hint)) << texts.join(u'|').toStdString();
        EXPECT_TRUE(zt::clippedTexts(view).isEmpty()) << zt::clippedTexts(view).join(u'|').toStdString();
    }
}

// On a short window, at the largest text size and at the normal one, each text of the empty shelf
// is brought by a drag where it reads whole and clear of the floating import button.
TEST_F(EpubShelfTest, OnAShortWindowTheEmptyShelfReadsClearOfTheImportButton)
{
    const struct
    {
        QSize window;
        double scale;
    } cases[] = {{QSize(760, 360), 1.6}, {QSize(400, 300), 1.6}, {QSize(400, 300), 1.0}};
    const auto box = [](const QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1x%2 at %3").arg(c.window.width()).arg(c.window.height()).arg(c.scale).toStdString());
        QQuickItem *page = openShelf(c.window);
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(zt::setTextScale(pages(), c.scale));
        settle();
        QQuickItem *view = zt::findShownItem(page, QStringLiteral("emptyState"));
        QQuickItem *fab = zt::findShownItem(page, QStringLiteral("importFab"));
        ASSERT_TRUE(view && fab);
        const auto readable = [&](QQuickItem *text) { return zt::wholeInSight(text) && !box(text).intersects(box(fab)); };
        for (QQuickItem *text : zt::visibleTextItems(view)) {
            const std::string shown = text->property("text").toString().toStdString();
            for (int drag = 0; drag < 8 && !readable(text); ++drag) {
                const QRectF seen = box(view) & zt::sightOf(view);
                ASSERT_FALSE(seen.isEmpty()) << shown;
                const QPoint from = seen.center().toPoint();
                QTest::mousePress(&pages().window(), Qt::LeftButton, {}, from, 20);
                for (int step = 1; step <= 10; ++step)
                    QTest::mouseMove(&pages().window(), from - QPoint(0, step * 6), 16);
                QTest::mouseRelease(&pages().window(), Qt::LeftButton, {}, from - QPoint(0, 60), 16);
                settle();
            }
            EXPECT_TRUE(readable(text)) << shown << " stays under the import button or out of sight";
        }
        ASSERT_TRUE(zt::setTextScale(pages(), 1.0));
        zf::Router::instance().back();
        settle();
    }
}

TEST_F(EpubShelfTest, RefusedAndUnreadableFilesToastTheirReason)
{
    openShelf();
    struct Case
    {
        QString fixture;
        QString toast;
    };
    for (const Case &c : {Case{"bomb", "EPUB 文件解析失败: 解压后内容过大"}, Case{"external_entity", "EPUB 文件解析失败: 文件结构不安全"}}) {
        toasts().reset();
        import(c.fixture);
        EXPECT_TRUE(toasts().messages().contains(c.toast)) << toasts().messages().join(u'|').toStdString();
        EXPECT_EQ(shelf().bookCount(), 0);
        // Nothing of a refused file stays in the books' folder.
        EXPECT_TRUE(QDir(EpubStorageService::booksFolder()).entryList(QDir::Files).isEmpty()) << c.fixture.toStdString();
    }

    // Over the size limit: refused before anything is copied.
    EpubLimits::current().maxFileBytes = 1000;
    toasts().reset();
    const int copies = int(QDir(EpubStorageService::booksFolder()).entryList(QDir::Files).size());
    import(QStringLiteral("epub3"));
    EXPECT_TRUE(toasts().messages().contains(QStringLiteral("EPUB 文件解析失败: 文件过大")));
    EXPECT_EQ(QDir(EpubStorageService::booksFolder()).entryList(QDir::Files).size(), copies);
    EXPECT_FALSE(shelf().isLoading());
}

TEST_F(EpubShelfTest, DamagedAndOverlappingArchivesAreRefusedOnBothPaths)
{
    openShelf();
    // A chapter whose data fails its checksum; two entries that share one stored chapter (the
    // names are as long as each other, as the local header's name must be).
    QList<epubbuild::ZipEntry> badCrc = epubbuild::calibreBook();
    QList<epubbuild::ZipEntry> overlapping = epubbuild::calibreBook();
    for (qsizetype i = 0; i < badCrc.size(); ++i)
        if (badCrc[i].name == u"text/part0001.html")
            badCrc[i].badCrc = true;
    for (qsizetype i = 0; i < overlapping.size(); ++i)
        if (overlapping[i].name == u"text/part0002.html")
            overlapping[i].sharesWith = int(i - 1);
    struct Case
    {
        QString name;
        QByteArray bytes;
        QString reason;
    };
    for (const Case &c : {Case{"bad_crc", epubbuild::zip(badCrc), "文件已损坏"},
                          Case{"overlapping", epubbuild::zip(overlapping), "文件结构不安全"}}) {
        SCOPED_TRACE(c.name.toStdString());
        const QString picked = folders.root() + u'/' + c.name + QStringLiteral(".epub");
        ASSERT_TRUE(epubbuild::write(picked, c.bytes));
        QString refusal;
        EXPECT_FALSE(EpubService().parseEpubFile(picked, &refusal).has_value());
        EXPECT_EQ(refusal, c.reason);
        EXPECT_FALSE(EpubFallbackService::parseEpubFile(picked).has_value()) << "the fallback saves no unreadable book";
        EXPECT_TRUE(EpubService().getChapters(picked).isEmpty());

        toasts().reset();
        nextPick = picked;
        shelf().importBook();
        zt::runUntil([this] { return !shelf().isLoading(); }, 20s);
        settle();
        EXPECT_TRUE(toasts().messages().contains(QStringLiteral("EPUB 文件解析失败: ") + c.reason))
            << toasts().messages().join(u'|').toStdString();
        EXPECT_EQ(shelf().bookCount(), 0);
        EXPECT_TRUE(QDir(EpubStorageService::booksFolder()).entryList(QDir::Files).isEmpty());
        EXPECT_TRUE(QDir(EpubStorageService::coversFolder()).entryList(QDir::Files).isEmpty());
    }
    // The same book undamaged imports.
    const QString sound = folders.root() + QStringLiteral("/sound.epub");
    ASSERT_TRUE(epubbuild::write(sound, epubbuild::zip(epubbuild::calibreBook())));
    nextPick = sound;
    shelf().importBook();
    zt::runUntil([this] { return !shelf().isLoading(); }, 20s);
    settle();
    EXPECT_EQ(shelf().bookCount(), 1);
}

TEST_F(EpubShelfTest, TheGridHasThreeFiveOrSixColumns)
{
    for (const QString &name : {QStringLiteral("epub2"), QStringLiteral("epub3"), QStringLiteral("no_toc"),
                                QStringLiteral("two_creators"), QStringLiteral("spine_gap"), QStringLiteral("prefixed"),
                                QStringLiteral("shared_content")}) {
        const auto book = EpubService().parseEpubFile(imported(name));
        ASSERT_TRUE(book.has_value());
        EpubBookModel stored = *book;
        stored.currentChapterIndex = stored.totalChapters > 1 ? 1 : 0;
        ASSERT_TRUE(drive(EpubStorageService().saveBook(stored)).value_or(false));
    }
    struct Case
    {
        QSize size;
        int columns;
    };
    QQuickItem *page = openShelf();
    ASSERT_NE(page, nullptr);
    for (const Case &c : {Case{QSize(420, 760), 3}, Case{QSize(1000, 700), 5}, Case{QSize(1920, 1200), 6}}) {
        zt::resizeScreen(pages(), c.size);
        settle();
        EXPECT_EQ(page->property("columns").toInt(), c.columns) << c.size.width();
        QQuickItem *grid = anywhere(QStringLiteral("booksGrid"));
        QQuickItem *card = anywhere(QStringLiteral("bookCard_0"));
        ASSERT_TRUE(grid && card);
        EXPECT_NEAR(card->height() * 0.68, card->width(), 1.0);
        EXPECT_LT(card->width() * c.columns, grid->width() + 1);
        EXPECT_GT(card->width() * (c.columns + 1), grid->width());
        // On a generated cover nothing overlaps, not even on a phone's narrow cards: the badge
        // above the icon box (or, on a card too short for it, above the title), the title above
        // the author pill, the pill above the progress. The title is never cut to one line.
        for (int i = 0; QQuickItem *each = anywhere(QStringLiteral("bookCard_%1").arg(i)); ++i) {
            if (!zt::isShown(zt::findItem(each, QStringLiteral("cardTitle"))))
                continue;
            const auto rect = [each](const char *name) {
                QQuickItem *item = zt::findItem(each, QString::fromLatin1(name));
                return item ? item->mapRectToScene(QRectF(0, 0, item->width(), item->height())) : QRectF();
            };
            const bool boxShown = zt::isShown(zt::findItem(each, QStringLiteral("cardIconBox")));
            EXPECT_LE(rect("cardBadge").bottom(), rect(boxShown ? "cardIconBox" : "cardTitle").top() + 0.5)
                << c.size.width() << " card " << i;
            if (boxShown)
                EXPECT_LE(rect("cardIconBox").bottom(), rect("cardTitle").top() + 0.5) << c.size.width() << " card " << i;
            EXPECT_FALSE(zt::findItem(each, QStringLiteral("cardTitle"))->property("truncated").toBool())
                << c.size.width() << " card " << i;
            EXPECT_LE(rect("cardTitle").bottom(), rect("cardAuthorPill").top() + 0.5) << c.size.width() << " card " << i;
            EXPECT_LE(rect("cardAuthorPill").bottom(), rect("cardProgressText").top() + 0.5) << c.size.width() << " card " << i;
            // On a card wide enough for it the author's name is shown whole.
            QQuickItem *author = zt::findItem(each, QStringLiteral("cardAuthor"));
            if (c.columns == 6 && author->property("text").toString() == QStringLiteral("Анна Петрова"))
                EXPECT_FALSE(author->property("truncated").toBool()) << "card " << i;
        }
        if (c.columns == 3)
            shoot(QStringLiteral("epub-shelf-phone"));
        if (c.columns == 6)
            shoot(QStringLiteral("epub-shelf-desktop"));
    }
}

// On a phone's narrow cards, at the normal and at the largest text size, every card names its book
// whole, on its cover and on the generated one, and the generated cover's progress reads whole
// inside its pill and its card, under the title and the author.
TEST_F(EpubShelfTest, OnAPhoneEveryCardNamesItsBookAtEveryTextSize)
{
    // Two covers and four generated looks: unread, read into a chapter without a chapter count,
    // and read to the end (the widest progress text).
    int n = 0;
    for (const QString &name : {QStringLiteral("epub2"), QStringLiteral("epub3"), QStringLiteral("no_toc"),
                                QStringLiteral("two_creators"), QStringLiteral("spine_gap"), QStringLiteral("prefixed")}) {
        const auto book = EpubService().parseEpubFile(imported(name));
        ASSERT_TRUE(book.has_value());
        EpubBookModel stored = *book;
        if (n >= 2)
            stored.coverPath.reset();
        if (n == 3)
            stored.currentChapterIndex = 2, stored.totalChapters = 0;
        if (n >= 4)
            stored.currentChapterIndex = std::max(0, stored.totalChapters - 1);
        ++n;
        ASSERT_TRUE(drive(EpubStorageService().saveBook(stored)).value_or(false));
    }
    QQuickItem *page = openShelf();
    ASSERT_NE(page, nullptr);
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
        int generatedLooks = 0;
        for (int i = 0; i < shelf().bookCount(); ++i) {
            SCOPED_TRACE(QStringLiteral("card %1").arg(i).toStdString());
            QQuickItem *card = anywhere(QStringLiteral("bookCard_%1").arg(i));
            ASSERT_NE(card, nullptr);
            const auto rect = [card](const char *name) {
                QQuickItem *item = zt::findItem(card, QString::fromLatin1(name));
                return item ? item->mapRectToScene(QRectF(0, 0, item->width(), item->height())) : QRectF();
            };
            const QRectF inside = rect("generatedCover");
            QQuickItem *onCover = zt::findItem(card, QStringLiteral("coverTitle"));
            const bool generated = !zt::isShown(onCover);
            QQuickItem *title = generated ? zt::findItem(card, QStringLiteral("cardTitle")) : onCover;
            ASSERT_TRUE(zt::isShown(title)) << "the card names no book";
            EXPECT_EQ(title->property("text").toString(), shelf().books()[i].title);
            EXPECT_FALSE(title->property("truncated").toBool()) << "the title is cut";
            EXPECT_LE(title->property("contentHeight").toReal(), title->height() + 0.5) << "the title runs out of its box";
            if (!generated)
                continue;
            ++generatedLooks;
            QQuickItem *progress = zt::findItem(card, QStringLiteral("cardProgressText"));
            ASSERT_TRUE(zt::isShown(progress));
            EXPECT_FALSE(progress->property("truncated").toBool());
            EXPECT_LE(progress->property("contentWidth").toReal(), progress->width() + 0.5) << "the progress runs past its pill";
            const QRectF pill = rect("cardProgressPill");
            EXPECT_GE(pill.left(), inside.left() - 0.5);
            EXPECT_LE(pill.right(), inside.right() + 0.5) << "the progress pill runs past the card";
            EXPECT_LE(pill.bottom(), inside.bottom() + 0.5);
            const bool author = zt::isShown(zt::findItem(card, QStringLiteral("cardAuthorPill")));
            EXPECT_LE(rect("cardTitle").bottom(), (author ? rect("cardAuthorPill") : pill).top() + 0.5) << "overlap";
            if (author)
                EXPECT_LE(rect("cardAuthorPill").bottom(), pill.top() + 0.5) << "overlap";
        }
        EXPECT_EQ(generatedLooks, 4);
    }
}

// Russian titles hold words longer than a phone's narrow card is wide, even at the title's
// smallest size: such a word is broken inside it, and the title stays within its card on the
// cover and on the generated look (it ran past both edges, its first letters cut off), ending in
// an ellipsis where two lines do not hold it.
TEST_F(EpubShelfTest, ATitleOfLongWordsStaysInsideItsCardOnAPhone)
{
    const struct
    {
        const char *fixture;
        bool cover;
        const char *title;
    } books[] = {
        {"epub2", true, "Достопримечательности Санкт-Петербурга и его окрестностей"},
        {"no_toc", false, "Преступление и наказание: роман в шести частях с эпилогом"},
        {"two_creators", false, "Человеконенавистничество"},
    };
    for (const auto &b : books) {
        const auto book = EpubService().parseEpubFile(imported(QString::fromLatin1(b.fixture)));
        ASSERT_TRUE(book.has_value());
        EpubBookModel stored = *book;
        stored.title = QString::fromUtf8(b.title);
        if (!b.cover)
            stored.coverPath.reset();
        ASSERT_TRUE(drive(EpubStorageService().saveBook(stored)).value_or(false));
    }
    ASSERT_NE(openShelf(), nullptr);
    ASSERT_EQ(shelf().bookCount(), 3);
    const struct
    {
        QSize window;
        double scale;
    } cases[] = {{QSize(360, 720), 1.0}, {QSize(320, 640), 1.0}, {QSize(360, 720), 1.6}, {QSize(320, 640), 1.6}, {QSize(760, 360), 1.6}};
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1x%2 at %3").arg(c.window.width()).arg(c.window.height()).arg(c.scale).toStdString());
        zt::resizeScreen(pages(), c.window);
        ASSERT_TRUE(zt::setTextScale(pages(), c.scale));
        settle();
        for (int i = 0; i < shelf().bookCount(); ++i) {
            QQuickItem *card = anywhere(QStringLiteral("bookCard_%1").arg(i));
            ASSERT_NE(card, nullptr);
            QQuickItem *onCover = zt::findItem(card, QStringLiteral("coverTitle"));
            QQuickItem *title = zt::isShown(onCover) ? onCover : zt::findItem(card, QStringLiteral("cardTitle"));
            ASSERT_TRUE(zt::isShown(title));
            SCOPED_TRACE(title->property("text").toString().toStdString());
            EXPECT_LE(title->property("contentWidth").toReal(), title->width() + 0.5) << "the title runs past its card";
            const QRectF box = title->mapRectToScene(QRectF(0, 0, title->width(), title->height()));
            const QRectF frame = card->mapRectToScene(QRectF(0, 0, card->width(), card->height()));
            EXPECT_GE(box.left(), frame.left() - 0.5);
            EXPECT_LE(box.right(), frame.right() + 0.5);
            // The whole title, or its start with an ellipsis: never lines lost without a sign.
            EXPECT_TRUE(title->property("truncated").toBool() || title->property("contentHeight").toReal() <= title->height() + 0.5)
                << "lines lost without an ellipsis";
        }
    }
}

// Every card names its book: on its cover, on the generated cover, and on the generated cover
// that stands in for a cover file that does not load. A book read and left shows its progress bar
// at once, without the shelf being opened again.
TEST_F(EpubShelfTest, EveryCardShowsItsTitleAndALeftBookItsProgress)
{
    openShelf(QSize(1280, 720));
    import(QStringLiteral("epub2"));
    for (const QString &name : {QStringLiteral("no_toc"), QStringLiteral("twelve_chapters")}) {
        std::optional<EpubBookModel> book = EpubService().parseEpubFile(imported(name));
        ASSERT_TRUE(book.has_value());
        book->coverPath.reset();
        if (name == QStringLiteral("twelve_chapters")) {
            const QString broken = QDir(EpubStorageService::coversFolder()).filePath(QStringLiteral("broken.jpg"));
            QFile file(broken);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("not a picture");
            file.close();
            book->coverPath = broken;
        }
        ASSERT_TRUE(drive(EpubStorageService().saveBook(*book)).value_or(false));
    }
    auto loading = shelf().loadBooks();
    zt::runUntil([&] { return loading.isReady(); }, 5s);
    settle();
    ASSERT_EQ(shelf().bookCount(), 3);

    int twelve = -1;
    for (int i = 0; i < shelf().bookCount(); ++i) {
        QQuickItem *card = anywhere(QStringLiteral("bookCard_%1").arg(i));
        ASSERT_NE(card, nullptr);
        QQuickItem *onCover = zt::findItem(card, QStringLiteral("coverTitle"));
        QQuickItem *generated = zt::findItem(card, QStringLiteral("cardTitle"));
        QQuickItem *title = zt::isShown(onCover) ? onCover : generated;
        EXPECT_TRUE(zt::isShown(title)) << "card " << i;
        EXPECT_EQ(title->property("text").toString(), shelf().books()[i].title) << "card " << i;
        EXPECT_FALSE(zt::isShown(zt::findItem(card, QStringLiteral("cardProgressBar")))) << "unread, card " << i;
        if (shelf().books()[i].totalChapters == 12)
            twelve = i;
    }
    ASSERT_GE(twelve, 0);
    QQuickItem *brokenCard = anywhere(QStringLiteral("bookCard_%1").arg(twelve));
    // The cover files are decoded off the main thread: the broken one shows as broken once its
    // decoding has failed, which a slow build (the sanitizers') may not have reached yet.
    zt::runUntil([&] { return !zt::isShown(zt::findItem(brokenCard, QStringLiteral("bookCover"))); }, 5s);
    int onCovers = 0;
    for (int i = 0; i < shelf().bookCount(); ++i)
        onCovers += zt::isShown(zt::findItem(anywhere(QStringLiteral("bookCard_%1").arg(i)), QStringLiteral("coverTitle")));
    EXPECT_EQ(onCovers, 1) << "the imported cover";
    EXPECT_TRUE(zt::isShown(zt::findItem(brokenCard, QStringLiteral("cardTitle")))) << "the cover that did not load";
    EXPECT_TRUE(zt::isShown(zt::findItem(brokenCard, QStringLiteral("cardProgressText"))));
    shoot(QStringLiteral("epub-shelf-titles"));

    const QString readId = shelf().books()[twelve].id;
    shelf().openBookAt(twelve);
    const auto reader = [] { return zf::Container::instance().tryFind<EpubReaderViewController>(); };
    zt::runUntil([&] { return reader() && reader()->pageCount() > 0; }, 10s);
    ASSERT_NE(reader(), nullptr);
    settle();
    reader()->nextChapter();
    settle();
    ASSERT_EQ(reader()->currentChapterIndex(), 1);
    zf::Router::instance().back();
    // The shelf lists the book just read (its order may change with the reading time).
    const auto readIndex = [&] {
        for (int i = 0; i < shelf().bookCount(); ++i)
            if (shelf().books()[i].id == readId)
                return i;
        return -1;
    };
    zt::runUntil([&] { return readIndex() >= 0 && shelf().books()[readIndex()].currentChapterIndex == 1; }, 5s);
    settle();
    ASSERT_GE(readIndex(), 0);
    EXPECT_EQ(shelf().books()[readIndex()].currentChapterIndex, 1);
    QQuickItem *bar = zt::findItem(anywhere(QStringLiteral("bookCard_%1").arg(readIndex())), QStringLiteral("cardProgressBar"));
    EXPECT_TRUE(zt::isShown(bar)) << "the book just read";
    EXPECT_FALSE(shown(QStringLiteral("shelfLoading"))) << "the shelf reloads behind its cards";
    EXPECT_TRUE(pages().visibleTexts().contains(QStringLiteral("已读 17%")));
}

TEST_F(EpubShelfTest, TheMenuOpensTheInformationSheetAndHelpOpensItsSheet)
{
    const auto book = EpubService().parseEpubFile(imported(QStringLiteral("epub2")));
    ASSERT_TRUE(book.has_value());
    ASSERT_TRUE(drive(EpubStorageService().saveBook(*book)).value_or(false));
    openShelf();
    QQuickItem *card = anywhere(QStringLiteral("bookCard_0"));
    ASSERT_NE(card, nullptr);
    QMetaObject::invokeMethod(card, "longPressed");
    settle();
    ASSERT_TRUE(shown(QStringLiteral("menuInfo")));
    // Both rows lie inside the sheet, and the sheet inside the window.
    QQuickItem *menu = anywhere(QStringLiteral("menuInfo"));
    while (menu && menu->parentItem() && !menu->parentItem()->inherits("QQuickOverlay"))
        menu = menu->parentItem(); // up to the popup's own item, whose parent is the overlay
    ASSERT_NE(menu, nullptr);
    const QRectF sheet(menu->mapToScene(QPointF(0, 0)), menu->size());
    EXPECT_LE(sheet.bottom(), pages().window().height());
    for (const char *row : {"menuInfo", "menuDelete"}) {
        QQuickItem *item = anywhere(QString::fromLatin1(row));
        ASSERT_NE(item, nullptr) << row;
        const QRectF place(item->mapToScene(QPointF(0, 0)), item->size());
        EXPECT_TRUE(sheet.contains(place)) << row;
        EXPECT_GT(place.height(), 0) << row;
    }
    ASSERT_TRUE(pages().tap(anywhere(QStringLiteral("menuInfo"))));
    settle();
    ASSERT_TRUE(shown(QStringLiteral("bookInfoSheet")));
    EXPECT_EQ(anywhere(QStringLiteral("infoTitle"))->property("text").toString(), QStringLiteral("Лето у бабушки"));
    EXPECT_EQ(anywhere(QStringLiteral("infoDescription"))->property("text").toString(),
              QStringLiteral("Короткая повесть о лете в деревне."));
    EXPECT_EQ(anywhere(QStringLiteral("infoRow_语言"))->property("text").toString(), QStringLiteral("俄语"));
    EXPECT_EQ(anywhere(QStringLiteral("infoRow_章节数"))->property("text").toString(), QStringLiteral("3 章"));
    const QStringList infoTexts = zt::shownTexts(anywhere(QStringLiteral("bookInfoSheet")));
    for (const char *icon : {"language", "list", "save"})
        EXPECT_TRUE(infoTexts.contains(QString::fromLatin1(icon))) << "the quick tags' icons: " << icon;
    shoot(QStringLiteral("epub-book-info"));
    ASSERT_TRUE(pages().tap(anywhere(QStringLiteral("infoClose"))));
    settle();
    EXPECT_FALSE(shown(QStringLiteral("bookInfoSheet")));

    ASSERT_TRUE(pages().tap(anywhere(QStringLiteral("helpButton"))));
    settle();
    ASSERT_TRUE(shown(QStringLiteral("helpSheet")));
    const QStringList texts = zt::shownTexts(anywhere(QStringLiteral("helpSheet")));
    EXPECT_TRUE(texts.contains(QStringLiteral("电子书阅读说明")));
    // The title's and the sections' icons are the icon font's, by name.
    for (const char *icon : {"menu_book", "folder", "tune", "language"})
        EXPECT_TRUE(texts.contains(QString::fromLatin1(icon))) << icon;
    EXPECT_TRUE(texts.contains(QStringLiteral("我知道了")));
    EXPECT_TRUE(texts.contains(QStringLiteral("阅读进度")));
    shoot(QStringLiteral("epub-help"));
}

// The book menu and the information and help sheets follow a finger dragging them down, from a
// button or a row too: let go past a quarter of the sheet's height they close, short of that they
// go back into place, and the row the drag began on is not chosen.
TEST_F(EpubShelfTest, TheMenuAndTheInformationAndHelpSheetsGoAwayByADragDown)
{
    ASSERT_NO_FATAL_FAILURE(openShelfWithOneBook());
    const auto openMenu = [this] {
        QMetaObject::invokeMethod(anywhere(QStringLiteral("bookCard_0")), "longPressed");
        settle();
    };
    const auto openInfo = [this] { openInfoSheet(); };
    const auto openHelp = [this] { openHelpSheet(); };
    struct Case
    {
        const char *sheet;
        const char *grip;
        const char *close;
        std::function<void()> open;
        // A drag of this share of the sheet's height stays short of a quarter of it, and is still
        // a drag, not a tap: the menu is only two rows high.
        double shortShare;
    };
    for (const Case &c : {Case{"bookMenuRows", "bookMenuGrip", "menuInfo", openMenu, 0.2},
                          Case{"bookInfoSheet", "infoGrip", "infoClose", openInfo, 0.1},
                          Case{"helpSheet", "helpGrip", "helpClose", openHelp, 0.1}}) {
        // From the close button, which a drag does not press, or from a band along the sheet's
        // edges (its padding).
        struct Start
        {
            const char *from;
            double share;
            bool closes;
        };
        for (const auto &[from, share, closes] :
             {Start{"close", c.shortShare, false}, Start{"close", 0.5, true}, Start{"top band", c.shortShare, false},
              Start{"top band", 0.5, true}, Start{"left side", 0.5, true}, Start{"right side", 0.5, true},
              Start{"bottom band", 0.5, true}}) {
            SCOPED_TRACE(std::string(c.sheet) + " from " + from + " " + std::to_string(share));
            c.open();
            ASSERT_TRUE(shown(QString::fromLatin1(c.sheet)));
            QQuickItem *sheet = anywhere(QString::fromLatin1(c.sheet));
            QQuickItem *grip = anywhere(QString::fromLatin1(c.grip));
            ASSERT_TRUE(sheet && grip);
            ASSERT_GT(grip->height(), 0);
            const double top = sheet->mapToScene(QPointF(0, 0)).y();
            const int dy = int(sheet->height() * share);
            QQuickItem *close = anywhere(QString::fromLatin1(c.close));
            ASSERT_TRUE(close);
            const QPoint end = zt::isSheetEdge(from) ? dragDownHeld(&pages().window(), zt::sheetEdgePoint(close, from), dy)
                                                     : dragDownHeld(&pages().window(), close, dy);
            pages().render();
            EXPECT_NEAR(sheet->mapToScene(QPointF(0, 0)).y() - top, dy, 1.0) << "the sheet follows the whole drag";
            QTest::mouseRelease(&pages().window(), Qt::LeftButton, {}, end, 5);
            settle();
            EXPECT_EQ(shown(QString::fromLatin1(c.sheet)), !closes);
            EXPECT_FALSE(shown(QStringLiteral("bookInfoSheet")) && std::string(c.sheet) == "bookMenuRows")
                << "the drag chose no row";
            if (!closes) {
                EXPECT_NEAR(sheet->mapToScene(QPointF(0, 0)).y(), top, 0.5) << "back in place";
                QTest::keyClick(&pages().window(), Qt::Key_Escape);
                settle();
                EXPECT_FALSE(shown(QString::fromLatin1(c.sheet)));
            }
        }
    }
}

// Each opening of the information or the help sheet starts at its top, wherever the one before
// was scrolled to.
TEST_F(EpubShelfTest, TheInformationAndHelpSheetsOpenAtTheirTop)
{
    ASSERT_NO_FATAL_FAILURE(openShelfWithOneBook());
    const auto openInfo = [this] { openInfoSheet(); };
    const auto openHelp = [this] { openHelpSheet(); };
    const struct {
        const char *sheet;
        const char *body;
        std::function<void()> open;
    } cases[] = {{"bookInfoSheet", "bookInfoBody", openInfo}, {"helpSheet", "helpBody", openHelp}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sheet);
        c.open();
        QQuickItem *body = anywhere(QString::fromLatin1(c.body));
        ASSERT_NE(body, nullptr);
        const qreal top = body->property("originY").toReal();
        body->setProperty("contentY", top + 120);
        QTest::keyClick(&pages().window(), Qt::Key_Escape);
        settle();
        ASSERT_FALSE(shown(QString::fromLatin1(c.sheet)));
        c.open();
        ASSERT_TRUE(shown(QString::fromLatin1(c.sheet)));
        EXPECT_EQ(body->property("contentY").toReal(), top);
        QTest::keyClick(&pages().window(), Qt::Key_Escape);
        settle();
    }
}

TEST_F(EpubShelfTest, DeletionAsksRemovesTheFilesAndSurvivesFilesAlreadyGone)
{
    for (const QString &name : {QStringLiteral("epub2"), QStringLiteral("epub3")}) {
        const auto book = EpubService().parseEpubFile(imported(name));
        ASSERT_TRUE(book && book->coverPath);
        ASSERT_TRUE(drive(EpubStorageService().saveBook(*book)).value_or(false));
    }
    // A stored cover path outside the book folders (the preferences are outside input).
    const QString foreign = folders.root() + QStringLiteral("/keep.jpg");
    {
        QFile f(foreign);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    openShelf();
    ASSERT_EQ(shelf().bookCount(), 2);

    // Tapping outside keeps the book.
    shelf().deleteBookAt(0);
    settle();
    EXPECT_EQ(DialogCenter::instance().current().value(QStringLiteral("title")).toString(), QStringLiteral("删除书籍"));
    answerDialog(QVariant());
    EXPECT_EQ(shelf().bookCount(), 2);

    // Confirmed: the record, the copy and the cover go.
    const EpubBookModel first = shelf().books()[0];
    shelf().deleteBookAt(0);
    settle();
    answerDialog(true);
    EXPECT_TRUE(toasts().messages().contains(QStringLiteral("删除成功")));
    EXPECT_EQ(shelf().bookCount(), 1);
    EXPECT_FALSE(QFile::exists(first.filePath));
    EXPECT_FALSE(QFile::exists(*first.coverPath));

    // Files already gone, and a cover path outside our folders: the record still goes, the
    // foreign file stays.
    EpubBookModel second = shelf().books()[0];
    QFile::remove(second.filePath);
    second.coverPath = foreign;
    ASSERT_TRUE(drive(EpubStorageService().saveBook(second)).value_or(false));
    driveVoid(shelf().loadBooks());
    toasts().reset();
    shelf().deleteBookAt(0);
    settle();
    answerDialog(true);
    EXPECT_TRUE(toasts().messages().contains(QStringLiteral("删除成功")));
    EXPECT_EQ(shelf().bookCount(), 0);
    EXPECT_TRUE(QFile::exists(foreign));
    EXPECT_TRUE(shown(QStringLiteral("emptyState")));
}

// A learner scrolled down a full shelf on a phone deletes a book there through its menu: the grid
// stays where it was (it went back to its top) and the next book moves into the deleted one's
// place, whether the book was in the middle or the last.
TEST_F(EpubShelfTest, DeletingABookDownTheShelfKeepsTheGridWhereItWas)
{
    const auto parsed = EpubService().parseEpubFile(imported(QStringLiteral("epub2")));
    ASSERT_TRUE(parsed.has_value());
    for (int i = 0; i < 15; ++i) {
        EpubBookModel book = *parsed;
        book.id = QStringLiteral("book%1").arg(i);
        book.title = QStringLiteral("Книга %1").arg(i);
        ASSERT_TRUE(drive(EpubStorageService().saveBook(book)).value_or(false));
    }
    openShelf(QSize(360, 640));
    ASSERT_EQ(shelf().bookCount(), 15);
    QQuickItem *grid = anywhere(QStringLiteral("booksGrid"));
    ASSERT_NE(grid, nullptr);
    grid->setProperty("contentY", grid->property("contentHeight").toDouble() - grid->height());
    settle();
    const double scrolled = grid->property("contentY").toDouble();
    ASSERT_GT(scrolled, grid->height() / 2) << "the shelf is longer than the window";

    const struct
    {
        const char *what;
        int row;
    } cases[] = {{"in the middle", 12}, {"the last", 13}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const int before = shelf().bookCount();
        const QString deleted = shelf().books().at(c.row).id;
        const QString next = c.row + 1 < before ? shelf().books().at(c.row + 1).id : QString();
        QQuickItem *card = anywhere(QStringLiteral("bookCard_%1").arg(c.row));
        ASSERT_TRUE(zt::isShown(card));
        QMetaObject::invokeMethod(card, "longPressed");
        settle();
        pages().tap(anywhere(QStringLiteral("menuDelete")));
        settle();
        answerDialog(true);
        ASSERT_EQ(shelf().bookCount(), before - 1);
        for (const EpubBookModel &book : shelf().books())
            EXPECT_NE(book.id, deleted);
        ASSERT_TRUE(shown(QStringLiteral("booksGrid")));
        const double top = grid->property("contentY").toDouble();
        EXPECT_GT(top, grid->height() / 2) << "the grid went back to its top";
        if (!next.isEmpty()) {
            EXPECT_EQ(shelf().books().at(c.row).id, next);
            EXPECT_NEAR(top, scrolled, 1.0) << "the grid moved under the finger";
        }
    }
}

// The learner opens a book's menu and, before choosing, an import still on its way finishes and
// puts its book first on the shelf: the menu's rows still act on the book that was pressed (they
// showed and asked to delete the book that had moved into its place).
TEST_F(EpubShelfTest, TheBookMenuActsOnThePressedBookAfterTheShelfReloadsUnderIt)
{
    const auto parsed = EpubService().parseEpubFile(imported(QStringLiteral("epub2")));
    ASSERT_TRUE(parsed.has_value());
    const auto store = [&](const QString &id, const QString &title, int hoursAgo) {
        EpubBookModel book = *parsed;
        book.id = id;
        book.title = title;
        book.lastReadTime = zf::Clock::instance().now().addSecs(-3600 * hoursAgo);
        ASSERT_TRUE(drive(EpubStorageService().saveBook(book)).value_or(false));
    };
    const struct
    {
        const char *row;
        std::function<QString()> named; // the title the chosen row shows or asks about
    } cases[] = {
        {"menuInfo",
         [&] {
             EXPECT_TRUE(shown(QStringLiteral("bookInfoSheet")));
             const QString title = anywhere(QStringLiteral("infoTitle"))->property("text").toString();
             pages().tap(anywhere(QStringLiteral("infoClose")));
             settle();
             return title;
         }},
        {"menuDelete",
         [&] {
             const QString message = DialogCenter::instance().current().value(QStringLiteral("content")).toString();
             answerDialog(QVariant());
             return message;
         }},
    };
    store(QStringLiteral("first"), QStringLiteral("Первая"), 2);
    store(QStringLiteral("second"), QStringLiteral("Вторая"), 3);
    openShelf();
    int added = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.row);
        driveVoid(shelf().loadBooks());
        settle();
        const int pressed = shelf().bookIndex(QStringLiteral("second"));
        ASSERT_GE(pressed, 0);
        QMetaObject::invokeMethod(anywhere(QStringLiteral("bookCard_%1").arg(pressed)), "longPressed");
        settle();
        ASSERT_TRUE(shown(QString::fromLatin1(c.row)));
        store(QStringLiteral("new%1").arg(added), QStringLiteral("Новая %1").arg(added), 0);
        ++added;
        driveVoid(shelf().loadBooks());
        settle();
        ASSERT_NE(shelf().bookIndex(QStringLiteral("second")), pressed) << "the pressed book moved";
        pages().tap(anywhere(QString::fromLatin1(c.row)));
        settle();
        EXPECT_TRUE(c.named().contains(QStringLiteral("Вторая")));
    }
}

TEST(EpubBookCardTest, ProgressTextsBarsAndColours)
{
    struct Case
    {
        int chapter;
        int position;
        int total;
        QString text;
        bool started;
        double fraction;
    };
    for (const Case &c : {Case{0, 0, 10, "未读", false, 0.1}, Case{0, 3, 10, "未读", true, 0.1},
                          Case{4, 0, 10, "已读 50%", true, 0.5}, Case{9, 0, 10, "已读 100%", true, 1.0},
                          Case{2, 0, 0, "第3章", true, 0.0}, Case{1, 0, 3, "已读 67%", true, 2.0 / 3},
                          Case{12, 0, 10, "已读 130%", true, 1.0}}) {
        EpubBookModel book;
        book.title = QStringLiteral("Книга");
        book.currentChapterIndex = c.chapter;
        book.currentPosition = c.position;
        book.totalChapters = c.total;
        EXPECT_EQ(EpubBookCard::_getProgressText(book), c.text) << c.chapter << "/" << c.total;
        EXPECT_EQ(EpubBookCard::hasStarted(book), c.started);
        EXPECT_NEAR(EpubBookCard::progressFraction(book), c.fraction, 1e-9);
    }
    EXPECT_EQ(EpubBookCard::_getBookColor(QStringLiteral("Война и мир")), EpubBookCard::_getBookColor(QStringLiteral("Война и мир")));
    EXPECT_TRUE(EpubBookCard::palette().contains(EpubBookCard::_getBookColor(QStringLiteral("Анна"))));
    EXPECT_NEAR(EpubBookCard::darkened(QColor(0x3B, 0x82, 0xF6)).toHsl().lightnessF(),
                QColor(0x3B, 0x82, 0xF6).toHsl().lightnessF() - 0.15, 0.01);
    EXPECT_EQ(EpubBookCard::darkened(QColor(0x10, 0x10, 0x10)).toHsl().lightness(), 0) << "kept within 0..1";

    EpubBookModel web;
    web.coverPath = QStringLiteral("https://example.invalid/c.jpg");
    EXPECT_TRUE(EpubBookCard::_hasCover(web)) << "a web address counts without a check";
    web.coverPath = QStringLiteral("/nowhere/c.jpg");
    EXPECT_FALSE(EpubBookCard::_hasCover(web));
}

TEST(EpubBookInfoTest, SizesDatesLanguagesAndDescriptions)
{
    using namespace EpubBookInfoBottomSheet;
    EXPECT_EQ(_formatFileSize(512), QStringLiteral("512 B"));
    EXPECT_EQ(_formatFileSize(1023), QStringLiteral("1023 B"));
    EXPECT_EQ(_formatFileSize(1024), QStringLiteral("1.0 KB"));
    EXPECT_EQ(_formatFileSize(1536), QStringLiteral("1.5 KB"));
    EXPECT_EQ(_formatFileSize(1048575), QStringLiteral("1024.0 KB"));
    EXPECT_EQ(_formatFileSize(1048576), QStringLiteral("1.0 MB"));
    EXPECT_EQ(_formatFileSize(-5), QStringLiteral("-5 B"));
    EXPECT_EQ(_formatDateTime(QDateTime(QDate(2023, 12, 31), QTime(23, 5))), QStringLiteral("2023-12-31 23:05"));
    EXPECT_EQ(_formatDateTime(QDateTime(QDate(2024, 1, 1), QTime(0, 0))), QStringLiteral("2024-01-01 00:00"));
    EXPECT_EQ(_formatLanguage(QStringLiteral("zh-CN")), QStringLiteral("简体中文"));
    EXPECT_EQ(_formatLanguage(QStringLiteral("ru")), QStringLiteral("俄语"));
    EXPECT_EQ(_formatLanguage(QStringLiteral("RU")), QStringLiteral("RU"));
    EXPECT_EQ(_formatLanguage(QStringLiteral("ru-RU")), QStringLiteral("ru-RU"));
    EXPECT_EQ(_cleanDescription(QStringLiteral("  <p>Повесть &amp; рассказы</p>&#10;")), QStringLiteral("Повесть & рассказы"));
    EXPECT_EQ(_cleanDescription(QStringLiteral("a &amp;lt; b")), QStringLiteral("a < b")) << "each step runs on the last";
    EXPECT_EQ(_cleanDescription(QStringLiteral("&amp;amp;")), QStringLiteral("&amp;")) << "one pass per step";
    EXPECT_EQ(_cleanDescription(QStringLiteral("<b></b>")), QString());

    EpubBookModel book;
    book.title = QStringLiteral("Книга");
    book.author = QString();
    book.importTime = QDateTime(QDate(2024, 3, 5), QTime(9, 7));
    const QVariantMap view = EpubBookInfoBottomSheet::view(book);
    EXPECT_FALSE(view.value(QStringLiteral("hasAuthor")).toBool()) << "an empty author: no header line";
    QStringList labels;
    for (const QVariant &row : view.value(QStringLiteral("rows")).toList())
        labels << row.toMap().value(QStringLiteral("label")).toString();
    EXPECT_EQ(labels, (QStringList{"标题", "作者", "章节数", "文件大小", "导入时间"})) << "but an empty 作者 row";
    EXPECT_EQ(view.value(QStringLiteral("quickTags")).toList().size(), 1) << "a size of 0 gives no tag";
}
