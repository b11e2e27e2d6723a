// Chapter HTML to plain text, and plain text to pages: the plain-text rules, the one page of an
// empty chapter, contiguous pages that fill the area at three settings (one more character would
// not fit), the title's room on the first page only, and pages that still end on an area smaller
// than one line.
#include "epub_fixture.h"

#include "modules/epub_reader/reader/epub_pagination.h"

#include "utils/app_fonts.h"

#include <gtest/gtest.h>

namespace {

const QString indent = QStringLiteral("\u3000\u3000");

// Paragraphs of our own Russian, some longer than a line, one longer than a small page.
QString sampleText()
{
    const QStringList sentences{
        QStringLiteral("Солнце встало рано. Бабушка открыла окно и позвала внука завтракать."),
        QStringLiteral("После завтрака мальчик взял удочку и пошёл к реке. Тропинка вела через поле, где цвели ромашки и пели птицы."),
        QStringLiteral("Вечером вся семья собралась на веранде."),
        QStringLiteral("Дедушка рассказывал старые истории, а внук слушал и смотрел на звёзды."),
    };
    QStringList paragraphs;
    for (int i = 0; i < 40; ++i)
        paragraphs << indent + sentences[i % 4].repeated(1 + i % 3);
    paragraphs << indent + sentences[1].repeated(30);
    return paragraphs.join(QStringLiteral("\n\n"));
}

} // namespace

class EpubPaginationTest : public EpubTest
{
protected:
    static EpubPageStyle style(double font, double line, double padding)
    {
        return EpubPageStyle{AppFonts::russianFamily(), font, line, padding, 1.0};
    }
};

TEST_F(EpubPaginationTest, PlainTextOfChapterHtml)
{
    struct Case
    {
        QString html;
        QString text;
    };
    for (const Case &c : {
             Case{"<p>Утро</p><p>Вечер</p>", indent + "Утро\n\n" + indent + "Вечер"},
             Case{"<P>Один<BR/>два<br >три</P>", indent + "Один\n\n" + indent + "два\n\n" + indent + "три"},
             Case{"<div>Первая</div><div>Вторая</div>", indent + "Первая\n\n" + indent + "Вторая"},
             // The six entities; "&mdash;" and the others stay as written.
             Case{"<p>a&nbsp;b &lt;c&gt; &amp; &quot;d&quot; &apos;e&apos; f&mdash;g &#8212;</p>",
                  indent + "a b <c> & \"d\" 'e' f&mdash;g &#8212;"},
             // The head, style sheets and scripts give nothing; a heading has no indent.
             Case{"<html><head><title>Глава 1</title><style>p { color: red }</style></head><body><h1>Глава 1</h1>"
                  "<script>go()</script><p>Текст</p></body></html>",
                  "Глава 1\n\n" + indent + "Текст"},
             // Block elements end paragraphs; inline ones do not.
             Case{"<section><h2>А</h2>Б<li>В</li><em>Г</em>Д</section>", "А\n\n" + indent + "Б\n\n" + indent + "В\n\n" + indent + "ГД"},
             // Runs of blanks become one; blank lines collapse; lines are trimmed.
             Case{"<p>  много \t\r пробелов  </p>\n\n\n\n<p>\fконец</p>", indent + "много пробелов\n\n" + indent + "конец"},
             Case{"", ""},
             Case{"<p> </p><br/>", ""},
         }) {
        EXPECT_EQ(EpubPagination::_extractPlainText(c.html), c.text) << c.html.toStdString();
    }
}

TEST_F(EpubPaginationTest, AnEmptyChapterIsOnePage)
{
    const EpubPagination pagination(style(16, 1.6, 20));
    EXPECT_EQ(pagination._splitTextIntoPages(QString(), QSizeF(800, 600), QStringLiteral("Глава 1"), true),
              (QList<EpubPagePiece>{{QString(), QStringLiteral("Глава 1"), 0}}));
    EXPECT_EQ(pagination._splitTextIntoPages(QString(), QSizeF(800, 600), QStringLiteral("Глава 6"), false),
              (QList<EpubPagePiece>{{QString(), std::nullopt, 0}}));
}

TEST_F(EpubPaginationTest, PagesAreContiguousAndFullAtThreeSettings)
{
    const QString text = sampleText();
    struct Setting
    {
        double font, line, padding;
        QSizeF size;
    };
    // A short title, one that wraps to a few lines on a phone, and one longer than half a page
    // (kept to half of it, the rest of the book's text still on its pages).
    const QString titles[] = {QStringLiteral("Лето у бабушки"),
                              QStringLiteral("Глава первая, в которой мальчик приезжает к бабушке в деревню и впервые видит реку"),
                              QStringLiteral("Очень длинное название главы ").repeated(40)};
    for (const Setting &s : {Setting{16, 1.6, 20, {1280, 800}}, Setting{22, 1.2, 32, {420, 760}},
                             Setting{13, 2.0, 12, {600, 900}}}) {
        SCOPED_TRACE(testing::Message() << "font " << s.font << ", line " << s.line << ", margin " << s.padding);
        const EpubPagination pagination(style(s.font, s.line, s.padding));
        const double width = s.size.width() - 2 * s.padding;
        const double footer = pagination.footerReserve(width);
        const double area = s.size.height() - 2 * s.padding - footer;
        const double titleLine = style(s.font, s.line, s.padding).titleLineHeightPixels();
        for (const QString &title : titles) {
            SCOPED_TRACE(title.left(20).toStdString());
            const QList<EpubPagePiece> pages = pagination._splitTextIntoPages(text, s.size, title, true);
            ASSERT_GT(pages.size(), 2);
            const double reserve = pagination.titleReserve(title, s.size);
            EXPECT_LE(reserve - EpubPageStyle::titleGap, area / 2 + 0.01) << "the title takes at most half the page";
            EXPECT_GE(reserve, titleLine + EpubPageStyle::titleGap) << "a title has at least its line";

            QString joined;
            for (int i = 0; i < pages.size(); ++i) {
                const EpubPagePiece &page = pages[i];
                EXPECT_EQ(page.startOffset, joined.size()) << "page " << i;
                EXPECT_EQ(page.title.has_value(), i == 0) << "page " << i;
                EXPECT_FALSE(page.text.isEmpty()) << "page " << i;
                joined += page.text;
                const double height = area - (i == 0 ? reserve : 0.0);
                EXPECT_LE(pagination.bodyHeight(page.text, width), height) << "page " << i;
                if (i + 1 < pages.size())
                    EXPECT_GT(pagination.bodyHeight(QString(page.text + text[joined.size()]), width), height)
                        << "page " << i << " could take one more character";
            }
            EXPECT_EQ(joined, text);
        }
        // The title that wraps on the phone's page gets room for every one of its lines there.
        if (s.size.width() < 500)
            EXPECT_GE(pagination.titleLines(titles[1], s.size), 2);
    }
}

TEST_F(EpubPaginationTest, AnAreaSmallerThanOneLineStillEndsEveryChapter)
{
    const QString text = indent + QStringLiteral("Короткая строка") + QStringLiteral("\n")
                         + QStringLiteral("очень").repeated(60);
    const EpubPagination pagination(style(16, 1.6, 20));
    // 10 px of text height: not even one character fits.
    const QList<EpubPagePiece> pages = pagination._splitTextIntoPages(text, QSizeF(300, 40 + 10 + pagination.footerReserve(260)),
                                                                      QString(), false);
    ASSERT_FALSE(pages.isEmpty());
    QString joined;
    for (const EpubPagePiece &page : pages) {
        EXPECT_LE(page.text.size(), EpubPagination::forcedPieceLength);
        EXPECT_GE(page.startOffset, joined.size());
        joined += page.text;
    }
    EXPECT_EQ(pages.size(), 4) << "pieces of 100 characters, line break or not";
    EXPECT_EQ(joined, text);

    // A column one character wide and one line high: the estimate is a single character, and the
    // page still takes the character that fits rather than a forced piece.
    const double lineHigh = pagination.bodyHeight(QStringLiteral("У"), 15);
    ASSERT_LT(lineHigh, 45);
    ASSERT_GT(pagination.bodyHeight(QStringLiteral("Ут"), 15), 45);
    EXPECT_EQ(pagination._getTextForPage(QStringLiteral("Утро"), 0, 15, 45), (EpubPageFit{QStringLiteral("У"), 1}));
}
