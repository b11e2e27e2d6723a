#pragma once

#include <QColor>
#include <QImage>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <vector>

// The record player's three rings, a third of a period apart, each growing from the ring
// diameter to 1.25 times it while it fades out: a circle filled with a radial gradient of the
// colour (alpha 0.1 f up to 60 % of its radius, transparent at its edge) under a 1-pixel border
// (white in the dark theme, black in the light one, alpha 0.08), drawn at opacity 0.55 f and
// scaled by 1 + 0.25 p, for a ring at phase p and f = 1 - p.
//
// The three rings are drawn as one picture, the size of the largest ring in device pixels, made
// anew at each change of `phase` and shown as it is, neither scaled nor turned. The rings are
// round, so the picture is worked out once per radius (a table of a quarter pixel's steps) and
// laid out by each pixel's distance from the centre. Inside `coveredRadius` (what the opaque disc
// hides) nothing is drawn. Drawn as three scaled translucent circles instead, the rings cost Qt
// Quick's software renderer most of each frame.
class PulsingRings : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double diameter READ diameter WRITE setDiameter NOTIFY diameterChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY darkChanged)
    Q_PROPERTY(double phase READ phase WRITE setPhase NOTIFY phaseChanged)
    Q_PROPERTY(double coveredRadius READ coveredRadius WRITE setCoveredRadius NOTIFY coveredRadiusChanged)

public:
    // What a picture of the rings is made of, in logical pixels.
    struct Look
    {
        double diameter = 0;
        QColor color;
        bool dark = false;
        double phase = 0;
        double coveredRadius = 0;
        double devicePixelRatio = 1;
    };

    explicit PulsingRings(QQuickItem *parent = nullptr);

    double diameter() const { return m_look.diameter; }
    void setDiameter(double value);
    QColor color() const { return m_look.color; }
    void setColor(const QColor &value);
    bool dark() const { return m_look.dark; }
    void setDark(bool value);
    double phase() const { return m_look.phase; }
    void setPhase(double value);
    double coveredRadius() const { return m_look.coveredRadius; }
    void setCoveredRadius(double value);

    // The largest ring's side, in logical pixels: the picture's.
    static double pictureSide(double diameter);
    // The picture of the rings for `look`, premultiplied, centred on the rings' centre.
    static QImage picture(const Look &look);

    // Makes the pictures, keeping what one size of them has in common.
    class Painter
    {
    public:
        QImage paint(const Look &look);

    private:
        struct QuarterPixel
        {
            int x, y, step;
        };
        int m_side = 0;
        double m_inner = -1;
        double m_outer = -1;
        int m_steps = 0;
        std::vector<QuarterPixel> m_quarter;
    };

signals:
    void diameterChanged();
    void colorChanged();
    void darkChanged();
    void phaseChanged();
    void coveredRadiusChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    void changed();

    Look m_look;
    Painter m_painter;
    bool m_dirty = true;
};
