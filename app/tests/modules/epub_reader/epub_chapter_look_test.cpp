// Chapters of books shaped as pandoc and calibre write them, in the reader: nothing of the
// document head reaches a page, headings keep their level and size, a figure's image is drawn in
// a bounded box, a footnote reference is marked and leads to its note, and a heading that the
// contents entry repeats is shown once.
#include "epub_builder.h"
#include "epub_reader_view_fixture.h"

#include "modules/epub_reader/reader/epub_chapter_text.h"

#include <QRegularExpression>

namespace {

// The cast narrows Qt's 64-bit count to the int literals it is compared with in the assertions.
int countOf(const QString &text, const QString &part) { return int(text.count(part)); }

} // namespace

class EpubChapterLookTest : public EpubReaderViewTest
{
protected:
    // Writes the built archive under `name` in the book folder, parses it as an import would and
    // saves the result in the store, so that open() gets a book that exists both on disk and in
    // the store. A second import under the same name goes to the same path.
    EpubBookModel importBuilt(const QString &name, const QList<epubbuild::ZipEntry> &entries)
    {
        const QString path = EpubStorageService::booksFolder() + u'/' + name + QStringLiteral(".epub");
        EXPECT_TRUE(epubbuild::write(path, epubbuild::zip(entries)));
        std::optional<EpubBookModel> book = EpubService().parseEpubFile(path);
        EXPECT_TRUE(book.has_value());
        // drive() gives an optional, so a save that yields no result fails the check just as one
        // that yields false.
        EXPECT_TRUE(drive(store.saveBook(*book)).value_or(false));
        return *book;
    }
    // Every page's text with its title, joined.
    QString shownBook()
    {
        // Titles are joined in along with the page texts because a chapter heading may stand in
        // either. A heading shown both as the title and in the text would then be counted twice.
        QString all;
        for (int i = 0; i < reader()->pageCount(); ++i)
            all += reader()->pageTitle(i) + u'\n' + reader()->pageText(i) + u'\n';
        return all;
    }
    // The spans of one page with the given kind, in the reader's order. Their start and end count
    // from the beginning of that page's text, not from the chapter, so they can be compared with
    // indexOf() on the page text.
    QList<QVariantMap> spansOf(int page, const QString &kind)
    {
        QList<QVariantMap> out;
        for (const QVariant &span : reader()->pageSpans(page))
            if (span.toMap().value(QStringLiteral("kind")) == kind)
                out << span.toMap();
        return out;
    }
    // The first page that holds the whole of `text`, or -1. A phrase split over a page break is
    // not found, so callers look for short phrases and assert the result before they use it as an
    // index.
    int pageWith(const QString &text)
    {
        for (int i = 0; i < reader()->pageCount(); ++i)
            if (reader()->pageText(i).contains(text))
                return i;
        return -1;
    }
    // Pixels of the window close to `colour`.
    int pixelsLike(QColor colour)
    {
        const QImage shot = pages().render();
        int count = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                // The three channel differences are summed and must stay below 30. Against (200,
                // 30, 30), a pixel of (210, 35, 35) differs by 20 and counts, while (210, 40, 40)
                // differs by exactly 30 and does not.
                const QColor c = shot.pixelColor(x, y);
                if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green())
                        + std::abs(c.blue() - colour.blue()) < 30)
                    ++count;
            }
        return count;
    }
};

TEST_F(EpubChapterLookTest, PandocAndCalibreChaptersShowTheirTextHeadingsAndImagesOnly)
{
    // `image` is the flat colour looked for in the rendered window, and it differs per book, so
    // one book's picture cannot pass for the other's.
    struct Case
    {
        QString name;
        QList<epubbuild::ZipEntry> entries;
        QList<std::pair<QString, int>> headings; // text, level
        QColor image;
    };
    // The same first heading has level 1 in one book and level 2 in the other, so the size check
    // below has to follow the level given here rather than the heading's text or place.
    const QList<Case> cases{
        {QStringLiteral("pandoc"), epubbuild::pandocBook(),
         {{QStringLiteral("Глава первая. Утро"), 1}, {QStringLiteral("Вечер"), 2}}, QColor(200, 30, 30)},
        {QStringLiteral("calibre"), epubbuild::calibreBook(), {{QStringLiteral("Глава первая. Утро"), 2}},
         QColor(30, 160, 30)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        open(importBuilt(c.name, c.entries));
        const QString book = shownBook();
        // Each string is something only the document head or a file name would bring in: a
        // chapter's file name and pieces of style rules. Any of them in a title or a page text
        // means that markup leaked into what is read.
        for (const QString &head : {QStringLiteral("ch001.xhtml"), QStringLiteral("white-space"),
                                    QStringLiteral("list-style"), QStringLiteral("body{margin")})
            EXPECT_FALSE(book.contains(head)) << head.toStdString();
        EXPECT_EQ(countOf(book, QStringLiteral("Глава первая. Утро")), 1) << "shown once";
        // The documents' titles name the book: only pandoc's title page shows it, once.
        EXPECT_EQ(countOf(book, QStringLiteral("Письмо из деревни")), c.name == u"pandoc" ? 1 : 0);

        for (const auto &entry : c.headings) {
            const QString &heading = entry.first;
            const int level = entry.second;
            const int page = pageWith(heading);
            ASSERT_GE(page, 0) << heading.toStdString();
            // The offset is needed twice: the heading's mark must begin exactly here, and the two
            // characters before it must not be an indent.
            const int at = int(reader()->pageText(page).indexOf(heading));
            const QList<QVariantMap> marks = spansOf(page, QStringLiteral("heading"));
            // The mark has to cover the heading exactly. For the five letters of "Вечер" at offset
            // 40 that means start 40 and end 45; a mark that took in the line break after it would
            // not match.
            const auto mark = std::find_if(marks.begin(), marks.end(), [&](const QVariantMap &m) {
                return m.value(QStringLiteral("start")).toInt() == at
                       && m.value(QStringLiteral("end")).toInt() == at + heading.size();
            });
            ASSERT_NE(mark, marks.end()) << heading.toStdString();
            EXPECT_EQ(mark->value(QStringLiteral("pixelSize")).toInt(),
                      reader()->pageStyle().headingFont(level).pixelSize());
            // For levels 1 and 2 the heading must be larger than the body text. From level 3 on
            // the factor is 0, which asks only for a positive size.
            EXPECT_GT(mark->value(QStringLiteral("pixelSize")).toInt(), reader()->bodyPixelSize() * (level < 3 ? 1 : 0));
            // At offset 0 nothing precedes the heading, so that case is let through before mid()
            // is asked for the two characters in front.
            EXPECT_TRUE(at == 0 || reader()->pageText(page).mid(at - 2, 2) != QStringLiteral("\u3000\u3000"))
                << "a heading has no indent";
        }

        // The figure: its image in a box within the text width and the page, drawn.
        const int figure = pageWith(QString(QChar::ObjectReplacementCharacter));
        // An image stands in the page text as one object replacement character, which is how its
        // page is found.
        ASSERT_GE(figure, 0);
        const QList<QVariantMap> images = spansOf(figure, QStringLiteral("image"));
        ASSERT_EQ(images.size(), 1);
        // Both bounds follow from the 1280 by 800 window less the padding on each side. With a
        // padding of 24, the width may reach 1232, and the height times lineHeight() may reach
        // 0.71 * 752 = 533.92.
        const double width = images[0].value(QStringLiteral("width")).toDouble();
        const double height = images[0].value(QStringLiteral("height")).toDouble();
        EXPECT_GT(width, 0);
        EXPECT_LE(width, 1280 - 2 * reader()->pagePadding());
        EXPECT_LE(height * reader()->lineHeight(), 0.71 * (800 - 2 * reader()->pagePadding()));
        EpubNoteModel place;
        place.chapterIndex = reader()->pages()[figure].chapterIndex;
        place.startPosition = reader()->pages()[figure].startOffset;
        // A note position made from the page's own chapter and start offset brings the figure's
        // page up. The wait and the finished animations must come before the rendering, or the
        // shot could catch a page still in motion.
        reader()->goToNotePosition(place);
        settle();
        finishAnimations();
        // Four fifths of the box is enough, which leaves room for pixels whose colour is not
        // close. A box of 100 by 50 needs more than 4000 matching pixels, counted over the whole
        // window.
        EXPECT_GT(pixelsLike(c.image), int(width * height * 0.8)) << "the image is drawn";
        leave();
    }
}

TEST_F(EpubChapterLookTest, AFootnoteReferenceIsMarkedAndLeadsToItsNote)
{
    open(importBuilt(QStringLiteral("pandoc"), epubbuild::pandocBook()));
    const int page = pageWith(QStringLiteral("письма.1"));
    ASSERT_GE(page, 0);
    // "письма." is seven characters long, so the marker "1" lies at the phrase's offset plus 7,
    // and its span must be just that one character.
    const int at = int(reader()->pageText(page).indexOf(QStringLiteral("письма.1"))) + 7;
    const QList<QVariantMap> refs = spansOf(page, QStringLiteral("noteReference"));
    EXPECT_TRUE(std::any_of(refs.begin(), refs.end(), [&](const QVariantMap &m) {
        return m.value(QStringLiteral("start")).toInt() == at && m.value(QStringLiteral("end")).toInt() == at + 1;
    })) << "the marker, and only it, is marked";

    // A small page: the note lies on a later page than its reference.
    leave();
    // Large type in a small window spreads the book over more pages. The settings are stored while
    // no book is open, so the next open() starts with them.
    EpubReaderSettings large;
    large.fontSize = 28;
    storeSettings(large);
    open(importBuilt(QStringLiteral("pandoc"), epubbuild::pandocBook()), QSize(420, 360));
    const int from = pageWith(QStringLiteral("письма.1"));
    const int note = pageWith(QStringLiteral("Одно письмо было"));
    ASSERT_GE(from, 0);
    // The note must lie on a later page, or the page comparison after the tap would hold without
    // any jump.
    ASSERT_GT(note, from);
    // The reader is put on the reference's page first, so the page reached afterwards is the work
    // of the tap.
    reader()->onPageChanged(from);
    EXPECT_TRUE(reader()->tapPageText(from, int(reader()->pageText(from).indexOf(QStringLiteral("письма.1"))) + 7));
    settle();
    EXPECT_EQ(reader()->currentPageIndex(), note);
    // Its way back returns to the reference.
    const int back = int(reader()->pageText(note).indexOf(QStringLiteral("↩")));
    ASSERT_GE(back, 0);
    EXPECT_TRUE(reader()->tapPageText(note, back));
    settle();
    EXPECT_EQ(reader()->currentPageIndex(), from);
}

TEST(EpubChapterText, MarksAnchorsAndPlainTextOfXhtml)
{
    // The source path is what relative links are resolved against: "b.xhtml#n1" becomes
    // "OEBPS/text/b.xhtml#n1" and "../img/p.png" becomes "OEBPS/img/p.png".
    const QList<EpubChapterSource> sources{{QStringLiteral("OEBPS/text/a.xhtml"), 0}};
    const EpubChapterText text = EpubChapterText::fromHtml(
        QStringLiteral("<html><head><title>a.xhtml</title><style>p{}</style><script>x()</script></head><body>"
                       "<h3 id=\"t\">Заголовок</h3><p>Текст<sup><a href=\"b.xhtml#n1\">[1]</a></sup>.</p>"
                       "<p><a href=\"http://example.org/#x\">ссылка</a> и <a href=\"#t\">длинная внутренняя ссылка</a></p>"
                       "<svg><image xlink:href=\"../img/p.png\"/></svg><!-- <p>скрыто</p> --></body></html>"),
        sources);
    const QString ind = QStringLiteral("\u3000\u3000");
    // Title, style, script and the commented-out paragraph leave no text. Blocks are parted by an
    // empty line, paragraphs get the indent, the heading does not, and the image ends the text as
    // a single character.
    EXPECT_EQ(text.text, QStringLiteral("Заголовок\n\n") + ind + QStringLiteral("Текст[1].\n\n") + ind
                             + QStringLiteral("ссылка и длинная внутренняя ссылка\n\n") + QChar::ObjectReplacementCharacter);
    const int ref = int(text.text.indexOf(QStringLiteral("[1]")));
    const int image = int(text.text.size()) - 1;
    // Only the short superscript link becomes a note reference; the web link and the long internal
    // link stay plain text without a mark. The heading takes 9 characters, the break 2, the indent
    // 2 and "Текст" 5, so the reference covers 18 to 21.
    EXPECT_EQ(text.marks,
              (QList<EpubTextMark>{{EpubTextMark::Kind::heading, 0, 9, 3, {}},
                                   {EpubTextMark::Kind::noteReference, ref, ref + 3, 0, QStringLiteral("OEBPS/text/b.xhtml#n1")},
                                   {EpubTextMark::Kind::image, image, image + 1, 0, QStringLiteral("OEBPS/img/p.png")}}));
    // The default of -1 tells a missing anchor from one that is present at offset 0.
    EXPECT_EQ(text.anchors.value(QStringLiteral("OEBPS/text/a.xhtml#t"), -1), 0);
    EXPECT_EQ(text.leadingHeading(), QStringLiteral("Заголовок"));
    // The line break inside the heading turns into one space, so the words on both sides of it do
    // not run together.
    EXPECT_EQ(EpubChapterText::fromHtml(QStringLiteral("<h1>Глава первая.<br/>Утро</h1><p>Текст</p>")).leadingHeading(),
              QStringLiteral("Глава первая. Утро"));
    // A heading that comes after body text does not lead the chapter, and an empty string says so.
    EXPECT_EQ(EpubChapterText::fromHtml(QStringLiteral("<p>Текст</p><h1>Поздно</h1>")).leadingHeading(), QString());
}
