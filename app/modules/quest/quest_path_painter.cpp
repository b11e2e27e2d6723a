/*
 * Draws the curve of a layout whose fields arrive one by one through the setters. A setter that
 * gets a new value stores it and calls changed(), which notifies bindings and schedules a repaint;
 * paint() then rebuilds the curve from the fields as they are by then.
 */
#include "quest_path_painter.h"

#include <QPainter>
#include <QPen>

QuestPathPainter::QuestPathPainter(QQuickItem *parent) : QQuickPaintedItem(parent) { setAntialiasing(true); }

void QuestPathPainter::changed()
{
    // One signal serves all the properties, so a change to one re-evaluates the bindings on the
    // others too.
    emit geometryChangedSignal();
    update();
}

void QuestPathPainter::setLevelCount(int value)
{
    if (value != m_count) {
        m_count = value;
        changed();
    }
}

void QuestPathPainter::setNodeSize(double value)
{
    if (value != m_layout.nodeSize) {
        m_layout.nodeSize = value;
        changed();
    }
}

void QuestPathPainter::setStep(double value)
{
    if (value != m_layout.step) {
        m_layout.step = value;
        changed();
    }
}

void QuestPathPainter::setAmplitude(double value)
{
    if (value != m_layout.amplitude) {
        m_layout.amplitude = value;
        changed();
    }
}

void QuestPathPainter::setCenterX(double value)
{
    if (value != m_layout.centerX) {
        m_layout.centerX = value;
        changed();
    }
}

void QuestPathPainter::setPathTop(double value)
{
    if (value != m_pathTop) {
        m_pathTop = value;
        changed();
    }
}

QPen QuestPathPainter::pen()
{
    QColor grey(0x9E, 0x9E, 0x9E);
    grey.setAlphaF(0.3f);
    QPen pen(grey, 8);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

void QuestPathPainter::paint(QPainter *painter)
{
    const QPainterPath curve = path();
    if (curve.isEmpty())
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(pen());
    painter->setBrush(Qt::NoBrush);
    // Brings the band's upper edge to the item's top: with a pathTop of 1000, a centre at y 1040
    // is drawn at 40.
    painter->translate(0, -m_pathTop);
    painter->drawPath(curve);
}
