/*
 * Measures chapter text with QTextLayout and cuts it into pages that, where possible, fit the area
 * left after the padding, the footer's room and, on a titled first page, the title's room.
 * _splitTextIntoPages loops over _pageAt, which works out the free height and has _getTextForPage
 * search for the longest piece that bodyHeight finds low enough. Fonts and the body's line
 * distance are fixed when the object is made. setImages has to come before a chapter with images
 * is measured: without its size an image adds no height to its line.
 */
#include "epub_pagination.h"

#include "modules/epub_reader/reader/epub_reader_look.h"

#include <QRegularExpression>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace {

QFont styledFont(const QString &family, double pixelSize)
{
    QFont font(family);
    // setPixelSize takes an int above zero, so the size is clamped and then rounded: 20.8 becomes
    // 21, while 0.2, NaN and infinity become 1. The clamp also keeps lround's result within int.
    font.setPixelSize(std::isfinite(pixelSize) ? int(std::lround(std::clamp(pixelSize, 1.0, 1000.0))) : 1);
    return font;
}

// The value is clamped while still 64 bits wide, so an offset plus a large estimate can't wrap
// before it is narrowed to int.
int limited(qint64 value, int low, int high) { return int(std::clamp<qint64>(value, low, high)); }

} // namespace

QFont EpubPageStyle::bodyFont() const
{
    // Text takes font.pixelSize as an integer too.
    QFont font = styledFont(fontFamily, fontSize * textScale);
    font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return font;
}

QFont EpubPageStyle::titleFont() const
{
    QFont font = styledFont(fontFamily, (fontSize + titleExtraSize) * textScale);
    font.setWeight(QFont::Bold);
    return font;
}

QFont EpubPageStyle::headingFont(int level) const
{
    // Levels below 1 look like h1 and levels above 3 keep the body size. With a body size of 16,
    // h2 asks for 20.8 and styledFont makes it 21.
    const double scale = level <= 1 ? 1.5 : level == 2 ? 1.3 : level == 3 ? 1.15 : 1.0;
    QFont font = styledFont(fontFamily, fontSize * textScale * scale);
    font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    font.setWeight(QFont::Bold);
    return font;
}

QFont EpubPageStyle::footerFont() const { return styledFont(fontFamily, footerFontSize * textScale); }

double EpubPageStyle::bodyLineDistance() const
{
    const QFont font = bodyFont();
    // A line's own height as the page's text lays it out.
    QTextLayout probe(QStringLiteral("Ш"), font);
    QTextOption option;
    // The probe needs the same metrics option as layoutHeight; otherwise the distance worked out
    // here wouldn't bring the measured lines to the wanted height.
    option.setUseDesignMetrics(true);
    probe.setTextOption(option);
    probe.beginLayout();
    QTextLine line = probe.createLine();
    double own = font.pixelSize();
    if (line.isValid()) {
        line.setLineWidth(1e6);
        own = line.height();
    }
    probe.endLayout();
    const double wanted = font.pixelSize() * (std::isfinite(lineHeight) ? lineHeight : 1.0);
    // With a 16 pixel font, a line height of 1.6 and a font line of 19, this is 25.6 - 19 = 6.6,
    // which layoutHeight adds to each line.
    return wanted - own;
}

double EpubPageStyle::titleLineHeightPixels() const { return titleFont().pixelSize() * titleLineHeight; }

EpubPagination::EpubPagination(EpubPageStyle style)
    : m_style(std::move(style)), m_body(m_style.bodyFont()), m_lineDistance(m_style.bodyLineDistance())
{
}

QTextCharFormat EpubPagination::markFormat(const EpubTextMark &mark, const EpubPageStyle &style)
{
    QTextCharFormat format;
    if (mark.kind == EpubTextMark::Kind::heading) {
        // Only the pixel size and weight are set, so family and letter spacing still come from the
        // layout's base font.
        format.setProperty(QTextFormat::FontPixelSize, style.headingFont(mark.level).pixelSize());
        format.setFontWeight(QFont::Bold);
    } else if (mark.kind == EpubTextMark::Kind::noteReference) {
        format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
        format.setForeground(EpubReaderLook::color(QStringLiteral("noteReference")));
    }
    return format;
}

double EpubPagination::layoutHeight(QStringView text, const QFont &font, double width, double lineDistance, int maxLines,
                                    const QList<EpubTextMark> &marks, const std::function<double(int)> &boxHeight,
                                    const EpubPageStyle *style)
{
    // Text lays plain text out as one paragraph whose line breaks are line separators.
    QString laid = text.toString();
    // One character replaces one character, so the marks' positions still match the text.
    laid.replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(laid, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setUseDesignMetrics(true);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    QList<QTextLayout::FormatRange> formats;
    QList<int> images;
    for (const EpubTextMark &mark : marks) {
        if (mark.kind == EpubTextMark::Kind::image)
            images << mark.start;
        else if (style)
            formats << QTextLayout::FormatRange{mark.start, mark.end - mark.start, markFormat(mark, *style)};
    }
    layout.setFormats(formats);
    double height = 0;
    int lines = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        double natural = line.height();
        // An image stands on the baseline of a line of its own.
        for (const int at : std::as_const(images))
            if (at >= line.textStart() && at < line.textStart() + line.textLength())
                natural = std::max(natural, boxHeight(at) + line.descent());
        height += natural + lineDistance;
        // A maxLines of 0 means no limit, and lines are then not counted at all.
        if (maxLines > 0 && ++lines >= maxLines)
            break;
    }
    layout.endLayout();
    return height;
}

double EpubPagination::bodyHeight(QStringView text, double width, int start, const EpubChapterText *chapter) const
{
    ++layoutCount;
    if (!chapter || chapter->marks.isEmpty())
        return layoutHeight(text, m_body, width, m_lineDistance, 0);
    // layoutHeight reads mark positions as positions in the piece it lays out, so the marks have
    // to count from `start`, not from the start of the chapter.
    const QList<EpubTextMark> marks = chapter->marksIn(start, start + int(text.size()));
    return layoutHeight(text, m_body, width, m_lineDistance, 0, marks, [&](int at) {
        for (const EpubTextMark &mark : marks)
            if (mark.kind == EpubTextMark::Kind::image && mark.start == at)
                return double(imageBox(mark.target, width).height());
        return 0.0;
    }, &m_style);
}

void EpubPagination::setImages(QHash<QString, QSize> sizes, QSizeF pageSize)
{
    m_imageSizes = std::move(sizes);
    m_pageSize = pageSize;
}

QSize EpubPagination::imageBox(QSize natural, double width) const
{
    // An unknown path looks up an empty size and gets the default QSize back. Its height of -1
    // can't beat the text's height in layoutHeight, so the line stays as it was.
    if (natural.isEmpty())
        return {};
    // On a page 800 high with padding 20 and line height 1.6 the room is 760 * 0.7 / 1.6 = 332.5.
    // A 1000 by 1000 image at width 360 is then scaled by 0.3325, not 0.36, to 332 by 332. A line
    // height under 1 doesn't add room.
    const double room = (m_pageSize.height() - 2 * m_style.pagePadding) * 0.7 / std::max(1.0, m_style.lineHeight);
    const double scale = std::min({1.0, width / natural.width(), std::max(1.0, room) / natural.height()});
    return QSize(std::max(1, int(natural.width() * scale)), std::max(1, int(natural.height() * scale)));
}

QSize EpubPagination::imageBox(const QString &path, double width) const
{
    return imageBox(m_imageSizes.value(path), width);
}

int EpubPagination::titleLines(const QString &title, QSizeF size) const
{
    const double width = size.width() - 2 * m_style.pagePadding;
    const double line = m_style.titleLineHeightPixels();
    // Laid out as the page's title lays itself out: wrapping at words, or anywhere in a word
    // wider than the page.
    QTextLayout layout(title, m_style.titleFont());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setUseDesignMetrics(true);
    layout.setTextOption(option);
    int lines = 0;
    layout.beginLayout();
    for (QTextLine text = layout.createLine(); text.isValid(); text = layout.createLine()) {
        text.setLineWidth(std::max(1.0, width));
        ++lines;
    }
    layout.endLayout();
    // A title never takes more than half of the text's area: a longer one is cut short there.
    const double area = size.height() - 2 * m_style.pagePadding - footerReserve(width);
    // With a title size of 22 a line takes 30.8, so an area of 700 allows floor(350 / 30.8) = 11
    // lines. The clamp below keeps at least one line, even when the area is negative.
    const int most = line > 0 ? int(std::floor(area / 2 / line)) : 1;
    return std::clamp(lines, 1, std::max(1, most));
}

double EpubPagination::titleReserve(const QString &title, QSizeF size) const
{
    return titleLines(title, size) * m_style.titleLineHeightPixels() + EpubPageStyle::titleGap;
}

double EpubPagination::footerReserve(double width) const
{
    // The text is only a sample, as one line's height is wanted; the limit of one line holds even
    // at a width that would wrap it.
    return layoutHeight(u"0/0", m_style.footerFont(), width, 0.0, 1) + EpubPageStyle::footerGap;
}

QString EpubPagination::_extractPlainText(const QString &html) { return EpubChapterText::fromHtml(html).text; }

// Finds the end by binary search, which relies on longer text never being laid out lower than
// shorter text. Each probe lays out the whole piece from `start`, so the first guess matters for
// speed.
EpubPageFit EpubPagination::_getTextForPage(const QString &text, int start, double maxWidth, double maxHeight,
                                            const EpubChapterText *chapter) const
{
    const int length = int(text.size());
    if (start >= length)
        return {QString(), length};
    start = std::max(0, start);

    const auto fits = [&](int end) {
        const double height = bodyHeight(QStringView(text).mid(start, end - start), maxWidth, start, chapter);
        return !std::isnan(height) && height <= maxHeight;
    };

    // The estimate narrows the search to 0.8 ... 2.5 times a rough page capacity.
    // In doubles, limited to the text before any conversion (the sizes come from the preferences).
    const double size = m_body.pixelSize();
    // At width 360, height 700, size 16 and line height 1.6 this gives 37 characters on 27 lines,
    // an estimate of 999. The lower bound is then start + 799 and the upper one start + 2497, both
    // cut off at the text's end.
    const double perLine = std::max(0.0, std::floor(maxWidth / (0.6 * size)));
    const double lines = std::max(0.0, std::floor(maxHeight / (size * m_style.lineHeight)));
    const double estimate = std::isfinite(perLine * lines) ? std::min(perLine * lines, double(length)) : double(length);
    const int lowerEnd = limited(start + qint64(0.8 * estimate), start, length);

    // An estimate under two characters gives an empty lower bound, which always fits: the
    // search then runs up to the upper bound as after any lower bound that fits.
    int lo = start;
    // If the lower bound is already too high for the page, it stays as the upper end and the
    // search runs below it.
    int hi = lowerEnd;
    bool accepted = false;
    if (lowerEnd == start || fits(lowerEnd)) {
        accepted = lowerEnd > start;
        lo = lowerEnd;
        hi = limited(start + qint64(2.5 * estimate), start, length);
    }
    while (lo < hi) {
        // Rounding up keeps the loop moving: with lo 4 and hi 5, mid is 5, so either lo rises or
        // hi falls. Rounding down would give 4 again and never end.
        const int mid = (lo + hi + 1) / 2;
        if (fits(mid)) {
            lo = mid;
            accepted = true;
        } else {
            hi = mid - 1;
        }
    }
    if (accepted && lo > start)
        return {text.mid(start, lo - start), lo};

    // Not even one character fits: take one line, or up to 100 characters, so the chapter ends.
    const QString rest = text.mid(start);
    const qsizetype lineEnd = rest.indexOf(u'\n');
    if (lineEnd >= 0) {
        const QString firstLine = rest.left(lineEnd);
        if (fits(start + int(lineEnd)))
            return {firstLine, start + int(lineEnd) + 1};
    }
    // `start` is before the text's end here, so the piece holds at least one character and the
    // next index moves on.
    const QString piece = rest.left(forcedPieceLength);
    return {piece, start + int(piece.size())};
}

EpubPagePiece EpubPagination::_pageAt(const QString &text, QSizeF size, const QString &title, bool showTitle, int page,
                                      int offset, int *next, const EpubChapterText *chapter) const
{
    const double width = size.width() - 2 * m_style.pagePadding;
    const bool titled = page == 0 && showTitle;
    const double titleRoom = titled ? titleReserve(title, size) : 0.0;
    const double height = size.height() - 2 * m_style.pagePadding - footerReserve(width) - titleRoom;
    const EpubPageFit fit = _getTextForPage(text, offset, width, height, chapter);
    // An empty fit, or one that did not move on, ends the split.
    *next = fit.text.isEmpty() || fit.nextIndex <= offset ? int(text.size()) : fit.nextIndex;
    return EpubPagePiece{fit.text, titled ? std::optional(title) : std::nullopt, offset};
}

QList<EpubPagePiece> EpubPagination::_splitTextIntoPages(const QString &text, QSizeF size, const QString &title,
                                                         bool showTitle, const EpubChapterText *chapter) const
{
    if (text.isEmpty())
        return {EpubPagePiece{QString(), showTitle ? std::optional(title) : std::nullopt, 0}};
    QList<EpubPagePiece> pieces;
    // The offset goes in by value and the next start comes back through the pointer, so each piece
    // keeps its own start while the loop moves on.
    for (int offset = 0, page = 0; offset < text.size(); ++page)
        pieces << _pageAt(text, size, title, showTitle, page, offset, &offset, chapter);
    return pieces;
}
