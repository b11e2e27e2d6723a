#include "gradient_text_item.h"

#include "base/controller/assign_if_changed.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

GradientTextItem::GradientTextItem(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    for (auto changed : {&GradientTextItem::textChanged, &GradientTextItem::fontChanged, &GradientTextItem::startColorChanged,
                         &GradientTextItem::endColorChanged, &GradientTextItem::lineHeightChanged})
        connect(this, changed, this, &GradientTextItem::refresh);
}

void GradientTextItem::refresh()
{
    relayout();
    update();
}

void GradientTextItem::setText(const QString &text)
{
    assignIfChanged(this, m_text, text, &GradientTextItem::textChanged);
}

void GradientTextItem::setFont(const QFont &font)
{
    assignIfChanged(this, m_font, font, &GradientTextItem::fontChanged);
}

void GradientTextItem::setStartColor(const QColor &color)
{
    assignIfChanged(this, m_start, color, &GradientTextItem::startColorChanged);
}

void GradientTextItem::setEndColor(const QColor &color)
{
    assignIfChanged(this, m_end, color, &GradientTextItem::endColorChanged);
}

void GradientTextItem::setLineHeight(double lineHeight)
{
    if (qFuzzyCompare(lineHeight, m_lineHeight))
        return;
    m_lineHeight = lineHeight;
    emit lineHeightChanged();
}

void GradientTextItem::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    if (!qFuzzyCompare(newGeometry.width(), oldGeometry.width()))
        relayout();
}

QRectF GradientTextItem::textBounds(double width) const
{
    const QFontMetricsF metrics(m_font);
    const double available = width > 0 ? width : 1e6;
    const QRectF bounds = metrics.boundingRect(QRectF(0, 0, available, 1e6), Qt::AlignHCenter | Qt::TextWordWrap, m_text);
    const int lines = std::max(1, int(std::lround(bounds.height() / metrics.lineSpacing())));
    return QRectF(0, 0, bounds.width(), lines * m_font.pixelSize() * m_lineHeight);
}

void GradientTextItem::relayout()
{
    const QRectF bounds = textBounds(width());
    setImplicitWidth(std::ceil(textBounds(0).width()));
    setImplicitHeight(std::ceil(bounds.height()));
}

void GradientTextItem::paint(QPainter *painter)
{
    painter->setRenderHint(QPainter::TextAntialiasing);
    painter->setFont(m_font);
    const QRectF box(0, 0, width(), height());
    const QRectF used = QFontMetricsF(m_font).boundingRect(box, Qt::AlignHCenter | Qt::TextWordWrap, m_text);
    QLinearGradient gradient(used.left(), 0, used.right(), 0);
    gradient.setColorAt(0, m_start);
    gradient.setColorAt(1, m_end);
    painter->setPen(QPen(QBrush(gradient), 1));
    painter->drawText(box, Qt::AlignCenter | Qt::TextWordWrap, m_text);
}
