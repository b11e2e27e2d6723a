#pragma once

#include "quest_map_layout.h"

#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// The winding path of the quest map behind its nodes: one cubic curve from each node's centre to
// the next, in a grey 8-pixel stroke with round caps. Redrawn when the level count or the layout
// changes. An item may hold one band of the path: `pathTop` is the map's y at its upper edge.
class QuestPathPainter : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int levelCount READ levelCount WRITE setLevelCount NOTIFY geometryChangedSignal)
    Q_PROPERTY(double nodeSize READ nodeSize WRITE setNodeSize NOTIFY geometryChangedSignal)
    Q_PROPERTY(double step READ step WRITE setStep NOTIFY geometryChangedSignal)
    Q_PROPERTY(double amplitude READ amplitude WRITE setAmplitude NOTIFY geometryChangedSignal)
    Q_PROPERTY(double centerX READ centerX WRITE setCenterX NOTIFY geometryChangedSignal)
    Q_PROPERTY(double pathTop READ pathTop WRITE setPathTop NOTIFY geometryChangedSignal)

public:
    explicit QuestPathPainter(QQuickItem *parent = nullptr);

    int levelCount() const { return m_count; }
    void setLevelCount(int value);
    double nodeSize() const { return m_layout.nodeSize; }
    void setNodeSize(double value);
    double step() const { return m_layout.step; }
    void setStep(double value);
    double amplitude() const { return m_layout.amplitude; }
    void setAmplitude(double value);
    double centerX() const { return m_layout.centerX; }
    void setCenterX(double value);
    double pathTop() const { return m_pathTop; }
    void setPathTop(double value);

    // The stroke: 8 pixels, round caps, grey at 30 %.
    static QPen pen();
    QPainterPath path() const { return m_layout.path(m_count); }

    void paint(QPainter *painter) override;

signals:
    void geometryChangedSignal();

private:
    void changed();

    QuestMapLayout m_layout;
    int m_count = 0;
    double m_pathTop = 0;
};
