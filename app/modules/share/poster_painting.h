#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>

// Drawing helpers shared by the share posters and the word-book pages. Everything they draw is
// set explicitly (colours, sizes, faces), since these pictures are painted off screen and inherit
// no theme or default text style.
namespace PosterPaint {

// The face of every poster text: the first installed face of the Chinese sans list.
QString fontFamily();
// `pixelSize` logical pixels, `weight` (QFont::Weight), letter spacing in logical pixels.
QFont font(qreal pixelSize, int weight = QFont::Normal, qreal letterSpacing = 0, bool italic = false);

QColor alpha(const QColor &color, qreal opacity);
QColor argb(quint32 value);

// A soft drop shadow under a rounded rectangle: `blur` layers growing outwards.
void drawShadow(QPainter &painter, const QRectF &rect, qreal radius, const QColor &color, qreal blur,
                QPointF offset = QPointF(0, 0));
void fillRounded(QPainter &painter, const QRectF &rect, qreal radius, const QBrush &brush);
void strokeRounded(QPainter &painter, const QRectF &rect, qreal radius, const QColor &color, qreal width);
// A diagonal (top left to bottom right) gradient over `rect` through `colors`, evenly spaced.
QLinearGradient diagonal(const QRectF &rect, const QList<QColor> &colors);
QLinearGradient vertical(const QRectF &rect, const QList<QColor> &colors);
// A filled circle of `diameter` around `centre`.
void fillCircle(QPainter &painter, QPointF centre, qreal diameter, const QBrush &brush);

struct TextStyle
{
    QFont font;
    QColor color;
    Qt::Alignment alignment = Qt::AlignLeft;
    int maxLines = 0; // 0: no limit
    qreal lineHeight = 0; // factor of the font's line spacing; 0: the font's own
};

// Lays `text` out in `width`, wrapping at words (anywhere for CJK), at most style.maxLines lines,
// the last one ellipsized when cut. Answers the height it takes.
qreal textHeight(const QString &text, const TextStyle &style, qreal width);
// Draws it with its top at `topLeft`; answers the height it took.
qreal drawText(QPainter &painter, const QString &text, const TextStyle &style, QPointF topLeft, qreal width);
// One line, ellipsized to `width`; answers the text drawn.
QString elided(const QString &text, const QFont &font, qreal width);
qreal textWidth(const QString &text, const QFont &font);

// A named outline icon (the poster icon set: "trophy", "flame", "books", "star", "gift", "qr",
// "qrScanner", "timer", "openBook", "analytics", "globe", "school", "book", "person"), filled with
// `color` over `rect`. An unknown name draws nothing.
void drawIcon(QPainter &painter, const QString &name, const QRectF &rect, const QColor &color);
bool hasIcon(const QString &name);

// The picture stretched over `rect` (the whole picture, high-quality filtering).
void drawPicture(QPainter &painter, const QImage &image, const QRectF &rect);
// The picture scaled to cover `rect` (cropped, centred), clipped to a rounded rectangle.
void drawCover(QPainter &painter, const QImage &image, const QRectF &rect, qreal radius);
// The picture scaled to fit inside `rect` (not cropped), centred.
void drawContain(QPainter &painter, const QImage &image, const QRectF &rect);

// A picture of the application bundle ("lib/assets/..." or "assets/..."); null when missing.
QImage assetImage(const QString &path);

} // namespace PosterPaint
