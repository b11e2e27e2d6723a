#pragma once

#include <QColor>
#include <QImage>
#include <QLineF>
#include <QList>
#include <QObject>
#include <QPainterPath>
#include <QPointF>
#include <QQuickPaintedItem>
#include <QSizeF>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "handwriting_practice_controller.h"
class QPainter;

// The ruling of the converter's paper, in the order the paper picker offers it.
enum class PaperStyle { plain, lined, grid, dotted };

// "PaperStyle.lined"
QString paperStyleText(PaperStyle style);

// What a ruling draws over a paper of a given size: lines and dots, in logical pixels from the
// paper's top-left corner. It depends on nothing but the style and the size.
struct PaperRuling
{
    static constexpr qreal linedStep = 32;
    static constexpr qreal gridStep = 24;
    static constexpr qreal dotRadius = 1;

    QList<QLineF> lines;
    QList<QPointF> dots;

    static PaperRuling of(PaperStyle style, QSizeF size);
    // Grey 0xFF9E9E9E at 15 %, 0.5 wide, for lines and dots alike.
    static QColor ink();
    static constexpr qreal penWidth = 0.5;
    void paint(QPainter &painter) const;
};

// The tracing canvas's reference grid: square cells with their lines at 0, g, 2g … up to and
// including the edge, and in every cell whose corner lies inside the canvas its two diagonals and
// two centre lines (cells on the far edges are drawn whole; the frame cuts them).
struct PracticeGrid
{
    QList<QLineF> cellLines;
    QList<QLineF> guideLines;

    static PracticeGrid of(QSizeF size, qreal cell);
    // The primary colour at 10 % in dark mode, 15 % in light; the guides at half of that.
    static qreal cellOpacity(bool dark) { return dark ? 0.1 : 0.15; }
    static constexpr qreal cellPenWidth = 0.8;
    static constexpr qreal guidePenWidth = 0.5;
};

// A stroke through its points as one path: a quadratic segment to the midpoint of each pair of
// inner neighbours (the inner point its control point), then a straight line to the last point.
// An empty path for fewer than two points.
QPainterPath smoothStrokePath(const QList<QPointF> &points);

// The paper's ruling, painted anew only when its style or size changes.
class PaperPainter : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    // A PaperStyle as a number.
    Q_PROPERTY(int style READ style WRITE setStyle NOTIFY styleChanged)

public:
    explicit PaperPainter(QQuickItem *parent = nullptr);
    int style() const { return int(m_style); }
    void setStyle(int style);
    void paint(QPainter *painter) override;
    // How often it painted (tests).
    int paintCount() const { return m_paints; }

signals:
    void styleChanged();

private:
    PaperStyle m_style = PaperStyle::plain;
    int m_paints = 0;
};

// The tracing surface: the background, the grid when it is on, every finished stroke and the one
// being drawn, all with the controller's one brush. Repaints whenever the controller's drawing or
// brush changes.
class DrawingSurface : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(HandwritingPracticeController *controller READ controller WRITE setController NOTIFY controllerChanged)
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY darkChanged)
    Q_PROPERTY(QColor gridColor READ gridColor WRITE setGridColor NOTIFY gridColorChanged)

public:
    // The background in dark mode, whatever the light canvas colour.
    static constexpr QRgb darkBackground = 0xFF3A3A4E;

    explicit DrawingSurface(QQuickItem *parent = nullptr);
    HandwritingPracticeController *controller() const { return m_controller; }
    void setController(HandwritingPracticeController *controller);
    bool dark() const { return m_dark; }
    void setDark(bool dark);
    QColor gridColor() const { return m_gridColor; }
    void setGridColor(const QColor &color);
    void paint(QPainter *painter) override;
    // The surface drawn anew at `ratio` times its size, as it shows on the screen; a null image
    // when it has no size.
    QImage picture(qreal ratio) const;

signals:
    void controllerChanged();
    void darkChanged();
    void gridColorChanged();

private:
    void draw(QPainter &painter) const;

    HandwritingPracticeController *m_controller = nullptr;
    QMetaObject::Connection m_connection;
    bool m_dark = false;
    QColor m_gridColor;
};
