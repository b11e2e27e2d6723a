/*
 * Paints the building blocks of share pictures: shadows, rounded shapes, gradients, wrapped text,
 * icons and images. Callers pass a painter and geometry in its coordinates; helpers that change
 * painter state save and restore it, so they can be called in any order. Text passes through one
 * layout step, layOut, shared by measuring and drawing, so a height reserved with textHeight
 * matches what drawText fills. Fonts are sized in pixels, which the line-height arithmetic relies
 * on. The chosen font family and the icon table are built on first use and kept for the life of
 * the process.
 */
#include "poster_painting.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QPainterPath>
#include <QSvgRenderer>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace PosterPaint {

namespace {

// Outline icons, 24 × 24 path data.
const QHash<QString, QString> &iconPaths()
{
    // Built once, on the first lookup. The keys are the names that hasIcon and drawIcon accept,
    // matched exactly and with case; the path data assumes the 0 0 24 24 view box that drawIcon
    // declares.
    static const QHash<QString, QString> paths{
        {QStringLiteral("trophy"),
         QStringLiteral("M19 5h-2V3H7v2H5c-1.1 0-2 .9-2 2v1c0 2.55 1.92 4.63 4.39 4.94.63 1.5 1.98 2.63 3.61 2.96V19H7v2"
                        "h10v-2h-4v-3.1c1.63-.33 2.98-1.46 3.61-2.96C19.08 12.63 21 10.55 21 8V7c0-1.1-.9-2-2-2zM5 8V7h2"
                        "v3.82C5.84 10.4 5 9.3 5 8zm14 0c0 1.3-.84 2.4-2 2.82V7h2v1z")},
        {QStringLiteral("flame"),
         QStringLiteral("M19.48 12.35c-1.57-4.08-7.16-4.3-5.81-10.23.1-.44-.37-.78-.75-.55C9.29 3.71 6.68 8 8.87 13.62c.18"
                        ".46-.36.89-.75.59-1.81-1.37-2-3.34-1.84-4.75.06-.52-.62-.77-.91-.34C4.69 10.16 4 11.84 4 14.37c.38"
                        " 5.6 5.11 7.32 6.81 7.54 2.43.31 5.06-.14 6.95-1.87 2.08-1.93 2.84-5.01 1.72-7.69zm-9.28 5.03c1.44"
                        "-.35 2.18-1.39 2.38-2.31.33-1.43-.96-2.83-.09-5.09.33 1.87 3.27 3.04 3.27 5.08.08 2.53-2.66 4.7-5.56"
                        " 2.32z")},
        {QStringLiteral("books"),
         QStringLiteral("M4 6H2v14c0 1.1.9 2 2 2h14v-2H4V6zm16-4H8c-1.1 0-2 .9-2 2v12c0 1.1.9 2 2 2h12c1.1 0 2-.9 2-2V4"
                        "c0-1.1-.9-2-2-2zm-1 9H9V9h10v2zm-4 4H9v-2h6v2zm4-8H9V5h10v2z")},
        {QStringLiteral("star"),
         QStringLiteral("M12 17.27L18.18 21l-1.64-7.03L22 9.24l-7.19-.61L12 2 9.19 8.63 2 9.24l5.46 4.73L5.82 21z")},
        {QStringLiteral("gift"),
         QStringLiteral("M20 6h-2.18c.11-.31.18-.65.18-1 0-1.66-1.34-3-3-3-1.05 0-1.96.54-2.5 1.35l-.5.67-.5-.68C10.96"
                        " 2.54 10.05 2 9 2 7.34 2 6 3.34 6 5c0 .35.07.69.18 1H4c-1.11 0-1.99.89-1.99 2L2 19c0 1.11.89 2 2 2"
                        "h16c1.11 0 2-.89 2-2V8c0-1.11-.89-2-2-2zm-5-2c.55 0 1 .45 1 1s-.45 1-1 1-1-.45-1-1 .45-1 1-1zM9 4"
                        "c.55 0 1 .45 1 1s-.45 1-1 1-1-.45-1-1 .45-1 1-1zm11 15H4v-2h16v2zm0-5H4V8h5.08L7 10.83 8.62 12 11"
                        " 8.76l1-1.36 1 1.36L15.38 12 17 10.83 14.92 8H20v6z")},
        {QStringLiteral("qr"),
         QStringLiteral("M3 11h8V3H3v8zm2-6h4v4H5V5zM3 21h8v-8H3v8zm2-6h4v4H5v-4zM13 3v8h8V3h-8zm6 6h-4V5h4v4zM19 19h2"
                        "v2h-2zM13 13h2v2h-2zM15 15h2v2h-2zM13 17h2v2h-2zM15 19h2v2h-2zM17 17h2v2h-2zM17 13h2v2h-2zM19 15h2"
                        "v2h-2z")},
        {QStringLiteral("qrScanner"),
         QStringLiteral("M9.5 6.5v3h-3v-3h3M11 5H5v6h6V5zm-1.5 9.5v3h-3v-3h3M11 13H5v6h6v-6zm6.5-6.5v3h-3v-3h3M19 5h-6v6"
                        "h6V5zm-6 8h1.5v1.5H13V13zm1.5 1.5H16V16h-1.5v-1.5zM16 13h1.5v1.5H16V13zm-3 3h1.5v1.5H13V16zm1.5"
                        " 1.5H16V19h-1.5v-1.5zM16 16h1.5v1.5H16V16zm1.5-1.5H19V16h-1.5v-1.5zm0 3H19V19h-1.5v-1.5zM22 7h-2"
                        "V4h-3V2h5v5zm0 15v-5h-2v3h-3v2h5zM2 22h5v-2H4v-3H2v5zM2 2v5h2V4h3V2H2z")},
        {QStringLiteral("timer"),
         QStringLiteral("M15 1H9v2h6V1zm-4 13h2V8h-2v6zm8.03-6.61l1.42-1.42c-.43-.51-.9-.99-1.41-1.41l-1.42 1.42C16.07"
                        " 4.74 14.12 4 12 4c-4.97 0-9 4.03-9 9s4.02 9 9 9 9-4.03 9-9c0-2.12-.74-4.07-1.97-5.61zM12 20c-3.87"
                        " 0-7-3.13-7-7s3.13-7 7-7 7 3.13 7 7-3.13 7-7 7z")},
        {QStringLiteral("openBook"),
         QStringLiteral("M21 5c-1.11-.35-2.33-.5-3.5-.5-1.95 0-4.05.4-5.5 1.5-1.45-1.1-3.55-1.5-5.5-1.5S2.45 4.9 1 6v14.65"
                        "c0 .25.25.5.5.5.1 0 .15-.05.25-.05C3.1 20.45 5.05 20 6.5 20c1.95 0 4.05.4 5.5 1.5 1.35-.85 3.8-1.5"
                        " 5.5-1.5 1.65 0 3.35.3 4.75 1.05.1.05.15.05.25.05.25 0 .5-.25.5-.5V6c-.6-.45-1.25-.75-2-1zm0 13.5"
                        "c-1.1-.35-2.3-.5-3.5-.5-1.7 0-4.15.65-5.5 1.5V8c1.35-.85 3.8-1.5 5.5-1.5 1.2 0 2.4.15 3.5.5v11.5z")},
        {QStringLiteral("analytics"),
         QStringLiteral("M19 3H5c-1.1 0-2 .9-2 2v14c0 1.1.9 2 2 2h14c1.1 0 2-.9 2-2V5c0-1.1-.9-2-2-2zm0 16H5V5h14v14zM7"
                        " 12h2v5H7zm8-5h2v10h-2zm-4 7h2v3h-2zm0-4h2v2h-2z")},
        {QStringLiteral("globe"),
         QStringLiteral("M12 2C6.48 2 2 6.48 2 12s4.48 10 10 10 10-4.48 10-10S17.52 2 12 2zm-1 17.93c-3.95-.49-7-3.85-7"
                        "-7.93 0-.62.08-1.21.21-1.79L9 15v1c0 1.1.9 2 2 2v1.93zm6.9-2.54c-.26-.81-1-1.39-1.9-1.39h-1v-3c0"
                        "-.55-.45-1-1-1H8v-2h2c.55 0 1-.45 1-1V7h2c1.1 0 2-.9 2-2v-.41c2.93 1.19 5 4.06 5 7.41 0 2.08-.8"
                        " 3.97-2.1 5.39z")},
        {QStringLiteral("school"), QStringLiteral("M5 13.18v4L12 21l7-3.82v-4L12 17l-7-3.82zM12 3L1 9l11 6 9-4.91V17h2V9L12 3z")},
        {QStringLiteral("book"),
         QStringLiteral("M18 2H6c-1.1 0-2 .9-2 2v16c0 1.1.9 2 2 2h12c1.1 0 2-.9 2-2V4c0-1.1-.9-2-2-2zM6 4h5v8l-2.5-1.5"
                        "L6 12V4z")},
        {QStringLiteral("person"),
         QStringLiteral("M12 12c2.21 0 4-1.79 4-4s-1.79-4-4-4-4 1.79-4 4 1.79 4 4 4zm0 2c-2.67 0-8 1.34-8 4v2h16v-2c0"
                        "-2.66-5.33-4-8-4z")},
    };
    return paths;
}

// The outcome of wrapping a text: strings ready to draw, already trimmed and ellipsized, with the
// vertical metrics they share. Total height is the number of lines times lineStep.
struct Laid
{
    QList<QString> lines;
    // Distance from one line's top to the next, the same for all lines.
    qreal lineStep = 0;
    // Distance from a line's top down to its baseline, including half of the extra leading.
    qreal ascent = 0;
};

// Wraps paragraph by paragraph and stops early once maxLines is reached. An empty text would still
// give one blank line here, which is why textHeight and drawText return 0 before calling it.
Laid layOut(const QString &text, const TextStyle &style, qreal width)
{
    Laid laid;
    const QFontMetricsF metrics(style.font);
    // A positive lineHeight multiplies the pixel size, not the font's own spacing: 20 pixels at
    // 1.5 gives a step of 30. This needs a font sized in pixels, since pixelSize() is -1 for one
    // sized in points.
    laid.lineStep = style.lineHeight > 0 ? style.font.pixelSize() * style.lineHeight : metrics.lineSpacing();
    // Splits the spare height evenly above and below the glyphs. With ascent 15, height 20 and
    // step 30 the baseline lies at 15 + 5 = 20; a step smaller than the height moves it up
    // instead.
    laid.ascent = metrics.ascent() + (laid.lineStep - metrics.height()) / 2;
    const QStringList paragraphs = text.split(u'\n');
    for (int p = 0; p < paragraphs.size(); ++p) {
        QTextLayout layout(paragraphs[p], style.font);
        QTextOption option;
        // Breaks at word boundaries where possible and inside a word only when it is wider than
        // the line, so a long unbroken string cannot run past the width.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        QList<QPair<int, int>> ranges;
        // The width must be set before the next createLine(), because it decides how many
        // characters this line takes and so where the next one starts.
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            ranges.append({line.textStart(), line.textLength()});
        }
        layout.endLayout();
        // A paragraph that yields no line still gets an empty range, so a blank line in the text
        // keeps its height.
        if (ranges.isEmpty())
            ranges.append({0, 0});
        for (int r = 0; r < ranges.size(); ++r) {
            // True on the last permitted line while more text follows, in this paragraph or a
            // later one. With maxLines 2 and three wrapped lines, the first is added normally and
            // the second takes this branch; text that fills exactly two lines is left uncut.
            if (style.maxLines > 0 && laid.lines.size() == style.maxLines - 1
                && (r < ranges.size() - 1 || p < paragraphs.size() - 1)) {
                // The last line allowed: the rest of the text, ellipsized.
                QString rest = paragraphs[p].mid(ranges[r].first);
                for (int q = p + 1; q < paragraphs.size(); ++q)
                    rest += u' ' + paragraphs[q];
                // The ellipsis is appended first, so the cut shows even when the joined rest fits
                // the width, as with short paragraphs. When it does not fit, elidedText drops the
                // end, that ellipsis included, and puts its own in place.
                laid.lines.append(metrics.elidedText(rest.simplified() + QStringLiteral("…"), Qt::ElideRight, width));
                return laid;
            }
            // Trimming removes the space left at a wrap point, which would otherwise count in the
            // line's width and shift centred or right-aligned text.
            laid.lines.append(paragraphs[p].mid(ranges[r].first, ranges[r].second).trimmed());
        }
    }
    return laid;
}

} // namespace

// Chosen once and then fixed: fonts registered after the first call are not considered. The font
// database needs a QGuiApplication, so the first call must come after it is created.
QString fontFamily()
{
    static const QString family = [] {
        const QStringList installed = QFontDatabase::families();
        for (const QString &name : {QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Sans SC"),
                                    QStringLiteral("Source Han Sans SC"), QStringLiteral("WenQuanYi Micro Hei")})
            if (installed.contains(name))
                return name;
        return QStringLiteral("sans-serif");
    }();
    return family;
}

// The size is rounded to whole pixels, so 13.5 becomes 14, and kept at 1 or more because Qt
// rejects a pixel size of zero or less.
QFont font(qreal pixelSize, int weight, qreal letterSpacing, bool italic)
{
    QFont f(fontFamily());
    f.setPixelSize(std::max(1, int(std::lround(pixelSize))));
    f.setWeight(QFont::Weight(weight));
    f.setItalic(italic);
    if (letterSpacing != 0)
        f.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    // Unhinted glyphs are not snapped to the pixel grid, which keeps their proportions when the
    // painter is scaled.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

// Replaces the colour's own alpha rather than multiplying it; opacity is clamped to 0 to 1, the
// range setAlphaF accepts.
QColor alpha(const QColor &color, qreal opacity)
{
    QColor c = color;
    c.setAlphaF(float(std::clamp(opacity, 0.0, 1.0)));
    return c;
}

// Takes 0xAARRGGBB and keeps the alpha byte, which the QColor constructor from a QRgb ignores.
// 0x80FF0000 is half-transparent red; a value written without alpha, such as 0xFF0000, is fully
// transparent.
QColor argb(quint32 value) { return QColor::fromRgba(value); }

// Stacks translucent rounded rectangles from the largest to the smallest, so their opacities add
// up towards the middle and fade at the rim. A blur of 0 leaves a single layer of the rectangle's
// own size.
void drawShadow(QPainter &painter, const QRectF &rect, qreal radius, const QColor &color, qreal blur, QPointF offset)
{
    const int steps = std::max(1, int(std::ceil(blur)));
    painter.save();
    painter.setPen(Qt::NoPen);
    // Base opacity of a layer, scaled down by the layer count so that a larger blur does not
    // darken the shadow. With alpha 0.5 and blur 10 it is 0.08; the outermost layer then gets
    // 0.008 and grows by 7.5, the innermost gets 0.08 and grows by 0.75.
    const qreal alpha = color.alphaF() / steps * 1.6;
    for (int i = steps; i >= 1; --i) {
        const qreal grow = blur * i / steps * 0.75;
        QColor c = color;
        c.setAlphaF(float(std::clamp(alpha * (1.0 - qreal(i - 1) / steps), 0.0, 1.0)));
        painter.setBrush(c);
        // The corner radius grows with the rectangle, keeping the layers' corners concentric.
        const QRectF r = rect.translated(offset).adjusted(-grow, -grow, grow, grow);
        painter.drawRoundedRect(r, radius + grow, radius + grow);
    }
    painter.restore();
}

void fillRounded(QPainter &painter, const QRectF &rect, qreal radius, const QBrush &brush)
{
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(brush);
    painter.drawRoundedRect(rect, radius, radius);
    painter.restore();
}

// A pen straddles its path, so the path is inset by half the width to keep the stroke inside rect.
// Width 2 and radius 12 give a path inset by 1 with radius 11, whose outer edge follows the
// original corner.
void strokeRounded(QPainter &painter, const QRectF &rect, qreal radius, const QColor &color, qreal width)
{
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(color, width));
    const qreal h = width / 2;
    painter.drawRoundedRect(rect.adjusted(h, h, -h, -h), std::max(0.0, radius - h), std::max(0.0, radius - h));
    painter.restore();
}

// Places the first colour at 0 and the last at 1; three colours land at 0, 0.5 and 1. A single
// colour is handled apart, since the spacing would divide by zero, and an empty list sets no
// stops.
static void spread(QGradient &gradient, const QList<QColor> &colors)
{
    if (colors.size() == 1) {
        gradient.setColorAt(0, colors[0]);
        gradient.setColorAt(1, colors[0]);
        return;
    }
    for (int i = 0; i < colors.size(); ++i)
        gradient.setColorAt(qreal(i) / (colors.size() - 1), colors[i]);
}

// The gradient's end points are painter coordinates, not relative to the shape filled, so pass the
// rectangle that will be painted; a shape elsewhere would show another part of the gradient.
QLinearGradient diagonal(const QRectF &rect, const QList<QColor> &colors)
{
    QLinearGradient g(rect.topLeft(), rect.bottomRight());
    spread(g, colors);
    return g;
}

QLinearGradient vertical(const QRectF &rect, const QList<QColor> &colors)
{
    QLinearGradient g(rect.topLeft(), rect.bottomLeft());
    spread(g, colors);
    return g;
}

void fillCircle(QPainter &painter, QPointF centre, qreal diameter, const QBrush &brush)
{
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(brush);
    painter.drawEllipse(centre, diameter / 2, diameter / 2);
    painter.restore();
}

qreal textHeight(const QString &text, const TextStyle &style, qreal width)
{
    if (text.isEmpty())
        return 0;
    const Laid laid = layOut(text, style, width);
    return laid.lines.size() * laid.lineStep;
}

// Aligns each line separately by its measured width and returns the same height as textHeight, so
// callers can add it to their y position to stack blocks.
qreal drawText(QPainter &painter, const QString &text, const TextStyle &style, QPointF topLeft, qreal width)
{
    if (text.isEmpty())
        return 0;
    const Laid laid = layOut(text, style, width);
    painter.save();
    painter.setFont(style.font);
    painter.setPen(style.color);
    qreal y = topLeft.y();
    const QFontMetricsF metrics(style.font);
    for (const QString &line : laid.lines) {
        const qreal w = metrics.horizontalAdvance(line);
        qreal x = topLeft.x();
        if (style.alignment & Qt::AlignHCenter)
            x += (width - w) / 2;
        else if (style.alignment & Qt::AlignRight)
            x += width - w;
        // QPainter places text by its baseline, hence the ascent added to the line's top.
        painter.drawText(QPointF(x, y + laid.ascent), line);
        y += laid.lineStep;
    }
    painter.restore();
    return laid.lines.size() * laid.lineStep;
}

// Only computes the string and leaves the drawing to the caller; text that fits comes back
// unchanged.
QString elided(const QString &text, const QFont &font, qreal width)
{
    return QFontMetricsF(font).elidedText(text, Qt::ElideRight, width);
}

qreal textWidth(const QString &text, const QFont &font) { return QFontMetricsF(font).horizontalAdvance(text); }

bool hasIcon(const QString &name) { return iconPaths().contains(name); }

// Builds a small SVG document on each call and renders it stretched over rect, so a rect that is
// not square distorts the icon.
void drawIcon(QPainter &painter, const QString &name, const QRectF &rect, const QColor &color)
{
    const QString path = iconPaths().value(name);
    if (path.isEmpty())
        return;
    // Colour and opacity are separate attributes because the #rrggbb form carries no alpha.
    // Half-transparent red becomes fill #ff0000 with fill-opacity 0.500.
    const QString svg = QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 24 24\">"
                                       "<path fill=\"%1\" fill-opacity=\"%2\" d=\"%3\"/></svg>")
                            .arg(color.name(QColor::HexRgb), QString::number(color.alphaF(), 'f', 3), path);
    QSvgRenderer renderer(svg.toUtf8());
    renderer.render(&painter, rect);
}

void drawPicture(QPainter &painter, const QImage &image, const QRectF &rect)
{
    if (image.isNull())
        return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(rect, image, QRectF(0, 0, image.width(), image.height()));
    painter.restore();
}

// Crops in image pixels first, then scales the crop onto rect. For a 400 × 200 image in a 100 ×
// 100 rect the scale is max(0.25, 0.5) = 0.5, so the source is 200 × 200 starting at x = 100.
void drawCover(QPainter &painter, const QImage &image, const QRectF &rect, qreal radius)
{
    if (image.isNull())
        return;
    const qreal scale = std::max(rect.width() / image.width(), rect.height() / image.height());
    const QSizeF source(rect.width() / scale, rect.height() / scale);
    const QRectF sourceRect((image.width() - source.width()) / 2, (image.height() - source.height()) / 2,
                            source.width(), source.height());
    painter.save();
    QPainterPath clip;
    clip.addRoundedRect(rect, radius, radius);
    // Intersecting keeps a clip the caller has already set; replacing it could let the picture
    // spill outside.
    painter.setClipPath(clip, Qt::IntersectClip);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(rect, image, sourceRect);
    painter.restore();
}

// The smaller ratio makes both sides fit: a 400 × 200 image in a 100 × 100 rect scales by 0.25 to
// 100 × 50, leaving 25 free above and below.
void drawContain(QPainter &painter, const QImage &image, const QRectF &rect)
{
    if (image.isNull())
        return;
    const qreal scale = std::min(rect.width() / image.width(), rect.height() / image.height());
    const QSizeF size(image.width() * scale, image.height() * scale);
    const QRectF target(rect.center().x() - size.width() / 2, rect.center().y() - size.height() / 2, size.width(),
                        size.height());
    drawPicture(painter, image, target);
}

// Maps "assets/a.png" to ":/lib/assets/a.png" and leaves other paths as they are under ":/". The
// picture helpers skip a null image, so a missing resource leaves a gap instead of failing.
QImage assetImage(const QString &path)
{
    QString resource = path;
    if (resource.startsWith(QLatin1String("assets/")))
        resource = QStringLiteral("lib/") + resource;
    return QImage(QStringLiteral(":/") + resource);
}

} // namespace PosterPaint
