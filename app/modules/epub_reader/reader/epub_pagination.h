#pragma once

#include "modules/epub_reader/reader/epub_chapter_text.h"

#include <QFont>
#include <QHash>
#include <QList>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <QTextCharFormat>

#include <functional>
#include <optional>

// How the reader draws a page: the body text in `fontFamily` at `fontSize` (times `textScale`)
// with letter spacing 0.3, each line `lineHeight` times the font size high, inside `pagePadding`
// on every side; the first page of the book's first chapter has a bold title line above it (1.4
// times its size high), and every page reserves a footer line below it. The page view
// (EpubReaderViewPage.qml) draws with exactly these values, so what is measured here is what the
// page's Text shows.
struct EpubPageStyle
{
    QString fontFamily;
    double fontSize = 16.0;
    double lineHeight = 1.6;
    double pagePadding = 20.0;
    double textScale = 1.0;

    static constexpr double letterSpacing = 0.3;
    static constexpr double titleExtraSize = 6.0;
    static constexpr double titleLineHeight = 1.4;
    static constexpr double titleGap = 20.0;
    static constexpr double footerFontSize = 10.0;
    static constexpr double footerGap = 8.0;

    QFont bodyFont() const;
    QFont titleFont() const;
    QFont footerFont() const;
    // What a body line gets added to the font's own line height so that it is `lineHeight` times
    // the font size high (negative when the font's own is taller); a heading's or an image's line
    // gets the same.
    double bodyLineDistance() const;
    // The title line's height: 1.4 times the title's size.
    double titleLineHeightPixels() const;
    // A heading of `level` (1 ... 6): bold, h1 at 1.5, h2 at 1.3, h3 at 1.15 times the body size.
    QFont headingFont(int level) const;
};

// One page of a chapter before it gets its place in the book.
struct EpubPagePiece
{
    QString text;
    std::optional<QString> title;
    int startOffset = 0;
    bool operator==(const EpubPagePiece &) const = default;
};

struct EpubPageFit
{
    QString text;
    int nextIndex = 0;
    bool operator==(const EpubPageFit &) const = default;
};

// Chapter HTML to plain text, and plain text to pages that fill the page area. Measures with
// QTextLayout as Qt Quick's Text lays out plain text (line breaks as line separators, wrapping at
// word boundaries or anywhere, design metrics, each line its own height plus the one distance
// that makes a body line `lineHeight` times the font size high).
class EpubPagination
{
public:
    explicit EpubPagination(EpubPageStyle style);

    // Paragraphs separated by one empty line (EpubChapterText).
    static QString _extractPlainText(const QString &html);

    // The images' own sizes by archive path, and the page size their boxes must fit.
    void setImages(QHash<QString, QSize> sizes, QSizeF pageSize);
    // The size an image of `natural` size is drawn at: within the text width and 70 % of the
    // page's text height (line height included), never enlarged.
    QSize imageBox(QSize natural, double width) const;
    QSize imageBox(const QString &path, double width) const;

    // Never empty: an empty text gives one empty page. Every chapter ends, even on a page area
    // smaller than one line (each page then takes one line or up to 100 characters). With
    // `chapter` (whose text `text` is), its headings, note references and images are measured
    // in their own looks.
    QList<EpubPagePiece> _splitTextIntoPages(const QString &text, QSizeF size, const QString &title, bool showTitle,
                                             const EpubChapterText *chapter = nullptr) const;
    // One page of the same split: page number `page` starting at `offset` (the loop of
    // _splitTextIntoPages, for callers that give the event loop a turn between pages). The split
    // ends after a piece whose text is empty or whose end is the text's end.
    EpubPagePiece _pageAt(const QString &text, QSizeF size, const QString &title, bool showTitle, int page, int offset,
                          int *next, const EpubChapterText *chapter = nullptr) const;
    // The longest text from `start` whose body layout at `maxWidth` is at most `maxHeight` high.
    EpubPageFit _getTextForPage(const QString &text, int start, double maxWidth, double maxHeight,
                                const EpubChapterText *chapter = nullptr) const;

    // The height of `text` laid out in the body style at `width`, as the page's Text reports it;
    // with `chapter`, `text` is its text from `start` on and its marks count.
    double bodyHeight(QStringView text, double width, int start = 0, const EpubChapterText *chapter = nullptr) const;
    // The character format a mark is drawn in (none for an image, whose box is its look).
    static QTextCharFormat markFormat(const EpubTextMark &mark, const EpubPageStyle &style);
    // Room above the text of a titled page of `size`: the lines `title` wraps to, at most half
    // of the page's text area, and the gap below them.
    double titleReserve(const QString &title, QSizeF size) const;
    // The lines of a title that the room of titleReserve() holds.
    int titleLines(const QString &title, QSizeF size) const;
    // Room below every page (gap and footer line).
    double footerReserve(double width) const;

    // Layouts made by the last calls (the benchmark's and the tests' measure of the work).
    mutable int layoutCount = 0;

    static constexpr int forcedPieceLength = 100;

private:
    static double layoutHeight(QStringView text, const QFont &font, double width, double lineDistance, int maxLines,
                               const QList<EpubTextMark> &marks = {}, const std::function<double(int)> &boxHeight = {},
                               const EpubPageStyle *style = nullptr);

    EpubPageStyle m_style;
    QFont m_body;
    double m_lineDistance = 0;
    QHash<QString, QSize> m_imageSizes;
    QSizeF m_pageSize;
};
