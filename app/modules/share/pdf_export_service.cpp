/*
 * Turns a list of words into PNG pictures, a title page followed by pages of numbered entries.
 * generateWordbookImages splits the words into ranges, describes each page as a WordbookPage and
 * awaits _widgetToImage for one page at a time, which renders and encodes it. Painting is done in
 * logical units and scaled only in render. One failed page fails the whole export. The page number
 * reaches the test hook through a shared static, so it has to be set before each _widgetToImage
 * call.
 */
#include "pdf_export_service.h"

#include "poster_painting.h"

#include "base/app_utils.h"
#include "utils/log_utils.h"

#include "clock.h"
#include "error_text.h"

#include <QBuffer>

#include <chrono>
#include <stdexcept>

using namespace PosterPaint;

namespace {

const QString kPdfLogo = QStringLiteral("lib/assets/images/app_logo_4x.jpg");
const QString kName = QStringLiteral("Zorkamo");
const QColor kPdfGrey(0xFF9E9E9E);

// Holds the test hook. It is empty until one is set, so it must be checked before it is called.
std::function<bool(int)> &renderFailure()
{
    static std::function<bool(int)> fails;
    return fails;
}

// The page number the next render stands for (0 for the title page), for the test seam.
int &currentPageNumber()
{
    static int number = 0;
    return number;
}

void log(const QString &message, LogLevel level = LogLevel::debug)
{
    LogUtils::_print(message, PdfExportService::tag, level, QString(), 0);
}

QColor black(qreal opacity) { return alpha(Qt::black, opacity); }

// One watermark (logo, the product name under it) centred on `centre`, at `opacity`.
void watermark(QPainter &p, QPointF centre, qreal logoSize, qreal gap, qreal nameSize, qreal opacity,
               bool circleWhenMissing)
{
    const QImage logo = assetImage(kPdfLogo);
    const QFont nameFont = font(nameSize, QFont::Bold);
    const TextStyle nameStyle{nameFont, kPdfGrey, Qt::AlignHCenter};
    const qreal nameHeight = textHeight(kName, nameStyle, 400);
    // True when something is drawn above the name, be it the logo or the circle standing in for
    // it. Otherwise neither picture nor gap is counted, and the name alone is centred.
    const bool hasLogo = !logo.isNull() || circleWhenMissing;
    const qreal total = (hasLogo ? logoSize + gap : 0) + nameHeight;
    qreal y = centre.y() - total / 2;
    p.save();
    // One opacity for the whole mark; the restore below returns the painter to its former strength
    // for the page's own text.
    p.setOpacity(opacity);
    if (!logo.isNull()) {
        drawContain(p, logo, QRectF(centre.x() - logoSize / 2, y, logoSize, logoSize));
        y += logoSize + gap;
    } else if (circleWhenMissing) {
        fillCircle(p, QPointF(centre.x(), y + logoSize / 2), logoSize, QColor(0xFFEEEEEE));
        drawIcon(p, QStringLiteral("book"), QRectF(centre.x() - 40, y + logoSize / 2 - 40, 80, 80), kPdfGrey);
        y += logoSize + gap;
    }
    drawText(p, kName, nameStyle, QPointF(centre.x() - 200, y), 400);
    p.restore();
}

// One line of an entry with the free space above it. paint and entryLines both take their lines
// from entries, so the listed and the painted text come from one place.
struct EntryLine
{
    QString text;
    TextStyle style;
    qreal gapBefore;
};

QList<QList<EntryLine>> entries(const WordbookPage &page)
{
    QList<QList<EntryLine>> result;
    for (int i = 0; i < page.words.size(); ++i) {
        const RussianWordDto &word = page.words[i];
        QList<EntryLine> lines;
        // firstIndex counts from zero over the whole list, so a page starting at 20 opens with
        // "21. ".
        lines.append({QString::number(page.firstIndex + i + 1) + QStringLiteral(". ") + word.word,
                      {font(12, QFont::Bold), Qt::black}, 0});
        QString translation = word.translation;
        const QString pos = word.partOfSpeech.value_or(QString());
        if (!pos.isEmpty())
            translation += QStringLiteral(" [") + pos + u']';
        lines.append({translation, {font(12), black(0.87)}, 4});
        // Tested after bareTranscription, so a transcription that it leaves empty yields no bare
        // pair of brackets.
        const QString pronunciation = AppUtils::bareTranscription(word.pronunciation.value_or(QString()));
        if (!pronunciation.isEmpty())
            lines.append({u'[' + pronunciation + u']', {font(10, QFont::Normal, 0, true), black(0.54)}, 2});
        const QString examples = word.examples.value_or(QString());
        if (!examples.isEmpty()) {
            lines.append({QStringLiteral("例: ") + examples, {font(11), black(0.87)}, 4});
            // A translation of the examples appears only under examples. Its two leading blanks
            // are turned into an indent by paint.
            const QString exampleTranslation = word.exampleTranslation.value_or(QString());
            if (!exampleTranslation.isEmpty())
                lines.append({QStringLiteral("  ") + exampleTranslation, {font(11), black(0.54)}, 0});
        }
        result.append(lines);
    }
    return result;
}

} // namespace

// --- the page -----------------------------------------------------------------------------------

QString WordbookPage::dateLine(const QDate &date)
{
    return QStringLiteral("导出日期: ") + date.toString(QStringLiteral("yyyy-MM-dd"));
}

// Gives the text without painting. On a words page this includes lines that paint would cut off at
// the bottom margin.
QStringList WordbookPage::entryLines() const
{
    QStringList lines;
    if (kind == Kind::title)
        return {title, dateLine(date)};
    for (const auto &entry : entries(*this))
        for (const auto &line : entry)
            lines.append(line.text);
    return lines;
}

// Expects a painter already scaled to logical units. Watermarks go first so that the text lies
// over them, and a title page returns before anything of a words page is drawn.
void WordbookPage::paint(QPainter &p) const
{
    const qreal w = logicalSize.width(), h = logicalSize.height();
    p.fillRect(QRectF(0, 0, w, h), Qt::white);
    const qreal contentWidth = w - 2 * marginX;

    if (kind == Kind::title) {
        watermark(p, QPointF(w / 2, h / 2), 150, 16, 36, 0.15, true);
        const TextStyle titleStyle{font(18, QFont::Bold), Qt::black, Qt::AlignHCenter};
        const TextStyle dateStyle{font(14), black(0.87), Qt::AlignHCenter};
        const QString line = dateLine(date);
        const qreal total = textHeight(title, titleStyle, contentWidth) + 30 + textHeight(line, dateStyle, contentWidth);
        // Centres the title, the gap of 30 and the date as one block between the margins.
        qreal y = marginY + (h - 2 * marginY - total) / 2;
        y += drawText(p, title, titleStyle, QPointF(marginX, y), contentWidth) + 30;
        drawText(p, line, dateStyle, QPointF(marginX, y), contentWidth);
        return;
    }

    watermark(p, QPointF(w / 2, h / 2), 100, 8, 24, 0.1, false);
    // The corner marks: each 50 from the two nearest edges. A logo that cannot be loaded takes no
    // room, so the name alone then keeps that distance.
    const qreal cornerLogo = 80;
    const bool hasLogo = !assetImage(kPdfLogo).isNull();
    // Repeats the sums watermark makes for the same 80, 6 and 18, because it places a mark by its
    // centre and these are placed by their edges. A name 90 wide gives half = 45, so a centre at x
    // = 95 leaves 50 to the page's edge.
    const qreal cornerHeight = (hasLogo ? cornerLogo + 6 : 0) + textHeight(kName, {font(18, QFont::Bold), kPdfGrey}, 400);
    const qreal half = std::max(hasLogo ? cornerLogo : 0, textWidth(kName, font(18, QFont::Bold))) / 2;
    for (const QPointF corner : {QPointF(50 + half, 50 + cornerHeight / 2), QPointF(w - 50 - half, 50 + cornerHeight / 2),
                                 QPointF(50 + half, h - 50 - cornerHeight / 2),
                                 QPointF(w - 50 - half, h - 50 - cornerHeight / 2)})
        watermark(p, corner, cornerLogo, 6, 18, 0.06, false);

    // The entries, laid out once; what does not fit above the bottom margin is cut off.
    p.save();
    p.setClipRect(QRectF(0, 0, w, h - marginY));
    qreal y = marginY;
    for (const auto &entry : entries(*this)) {
        for (const auto &line : entry) {
            y += line.gapBefore;
            // Blanks that open a line indent it (the laid-out lines are trimmed).
            qsizetype blanks = 0;
            while (blanks < line.text.size() && line.text.at(blanks) == u' ')
                ++blanks;
            // The width handed on shrinks by the indent, so that an indented line still ends at
            // the right margin.
            const qreal indent = blanks > 0 ? textWidth(line.text.left(blanks), line.style.font) : 0;
            y += drawText(p, line.text.mid(blanks), line.style, QPointF(marginX + indent, y), contentWidth - indent);
        }
        y += 12;
    }
    p.restore();
}

QImage WordbookPage::render() const
{
    const QSize pixels(qRound(logicalSize.width() * pixelRatio), qRound(logicalSize.height() * pixelRatio));
    QImage image(pixels, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels. The fill also covers an edge that rounding could
    // leave outside paint's own white rectangle.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    // Lets paint ignore the resolution: with a ratio of 2, a length of 40 would take 80 pixels.
    painter.scale(pixelRatio, pixelRatio);
    paint(painter);
    painter.end();
    return image;
}

// --- the service --------------------------------------------------------------------------------

void PdfExportService::setRenderFailureForTesting(std::function<bool(int)> fails) { renderFailure() = std::move(fails); }

// Ranges are half open and counted from zero, the last one cut at wordCount. If wordsPerPage were
// 20, 45 words would give 0 to 20, 20 to 40 and 40 to 45. No words give no range.
QList<QPair<int, int>> PdfExportService::pageRanges(int wordCount)
{
    QList<QPair<int, int>> ranges;
    const int pages = (wordCount + wordsPerPage - 1) / wordsPerPage;
    for (int i = 1; i <= pages; ++i)
        ranges.append({wordsPerPage * (i - 1), std::min(wordsPerPage * i, wordCount)});
    return ranges;
}

WordbookPage PdfExportService::_buildTitlePageWidget(const QDate &date, const QString &title)
{
    WordbookPage page;
    page.kind = WordbookPage::Kind::title;
    page.date = date;
    page.title = title;
    return page;
}

WordbookPage PdfExportService::_buildWordsPageWidget(int startIndex, const QList<RussianWordDto> &words)
{
    WordbookPage page;
    page.kind = WordbookPage::Kind::words;
    page.firstIndex = startIndex;
    page.words = words;
    return page;
}

// Answers the PNG bytes, or nullopt if rendering or encoding failed; exceptions are logged here
// and not passed on. The page is taken by value because the coroutine still needs it after the
// wait.
QCoro::Task<std::optional<QByteArray>> PdfExportService::_widgetToImage(WordbookPage page)
{
    // Copied before the wait, since the shared number could change while this coroutine is
    // suspended.
    const int pageNumber = currentPageNumber();
    try {
        log(QStringLiteral("开始Widget转图片流程"));
        log(QStringLiteral("创建Widget树"));
        log(QStringLiteral("构建Widget树"));
        log(QStringLiteral("刷新布局和绘制"));
        QImage image = page.render();
        log(QStringLiteral("等待图片渲染"));
        auto settle = zf::delay(std::chrono::milliseconds(300));
        co_await settle;
        // Replaces the first render, so the encoded picture is the one painted after the 300 ms
        // wait.
        image = page.render();
        log(QStringLiteral("转换为图片"));
        QByteArray bytes;
        // A hook that answers true skips the encoding, which leaves bytes empty and takes the same
        // way out as a failed save.
        if (!(renderFailure() && renderFailure()(pageNumber))) {
            QBuffer buffer(&bytes);
            if (!image.isNull() && buffer.open(QIODevice::WriteOnly))
                image.save(&buffer, "PNG");
        }
        if (bytes.isEmpty()) {
            log(QStringLiteral("图片字节数据为空"), LogLevel::warn);
            co_return std::nullopt;
        }
        log(QStringLiteral("Widget转图片成功，大小: ") + QString::number(bytes.size()) + QStringLiteral(" bytes"));
        co_return bytes;
    } catch (...) {
        log(QStringLiteral("Widget转图片失败: ") + zf::errorText(std::current_exception()) + QStringLiteral("\n堆栈: "),
            LogLevel::error);
    }
    co_return std::nullopt;
}

// Throws a runtime_error for an empty list or a failed page, without handing back the pages
// already made. On success the title page comes first, followed by one picture per range.
QCoro::Task<QList<QByteArray>> PdfExportService::generateWordbookImages(QString title, QList<RussianWordDto> words)
{
    log(QStringLiteral("开始生成图片列表: 词书=") + title + QStringLiteral(", 单词数=") + QString::number(words.size()));
    if (words.isEmpty()) {
        log(QStringLiteral("错误: 单词列表为空"), LogLevel::error);
        throw std::runtime_error("单词列表为空");
    }
    QList<QByteArray> images;
    QString failure;
    try {
        log(QStringLiteral("生成标题页图片"));
        // Set before the call, because _widgetToImage reads it in its first statement.
        currentPageNumber() = 0;
        auto titleRender = _widgetToImage(_buildTitlePageWidget(zf::Clock::instance().now().date(), title));
        const std::optional<QByteArray> titleImage = co_await std::move(titleRender);
        if (!titleImage)
            throw std::runtime_error("标题页图片生成失败");
        log(QStringLiteral("标题页图片生成成功: ") + QString::number(titleImage->size()) + QStringLiteral(" bytes"));
        images.append(*titleImage);

        const QList<QPair<int, int>> ranges = pageRanges(int(words.size()));
        log(QStringLiteral("开始生成单词页面图片: 总页数=") + QString::number(ranges.size()));
        // Counts from 1, since 0 stands for the title page; hence ranges[i - 1].
        for (int i = 1; i <= ranges.size(); ++i) {
            const auto [first, end] = ranges[i - 1];
            log(QStringLiteral("生成第") + QString::number(i) + QStringLiteral("页图片: 单词索引=") + QString::number(first)
                + u'-' + QString::number(end));
            currentPageNumber() = i;
            // The end is exclusive: a range of 40 to 45 takes five words, which entries numbers 41
            // to 45.
            auto pageRender = _widgetToImage(_buildWordsPageWidget(first, words.mid(first, end - first)));
            const std::optional<QByteArray> image = co_await std::move(pageRender);
            if (!image) {
                // A missing page would drop its words from the export without a word: fail it.
                log(QStringLiteral("第") + QString::number(i) + QStringLiteral("页图片生成失败"), LogLevel::error);
                throw std::runtime_error(("第" + QString::number(i) + "页图片生成失败").toStdString());
            }
            images.append(*image);
            log(QStringLiteral("第") + QString::number(i) + QStringLiteral("页图片生成成功: ")
                + QString::number(image->size()) + QStringLiteral(" bytes"));
        }
    } catch (...) {
        // Only the text is kept. It is logged and thrown again below as a runtime_error, so the
        // original exception type does not reach the caller.
        failure = zf::errorText(std::current_exception());
    }
    if (!failure.isEmpty()) {
        log(QStringLiteral("图片生成失败: ") + failure + QStringLiteral("\n堆栈: "), LogLevel::error);
        throw std::runtime_error(failure.toStdString());
    }
    log(QStringLiteral("图片列表生成完成: 共") + QString::number(images.size()) + QStringLiteral("张"));
    co_return images;
}
