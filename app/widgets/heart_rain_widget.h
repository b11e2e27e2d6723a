#pragma once

#include "particle_effect_widget.h"

#include <vector>

struct HeartParticle
{
    double x = 0;
    double y = 0;
    double size = 0;    // 20 to 40
    double speed = 0;   // 0.5 to 1.5
    double opacity = 0; // 0.6 to 1.0
    int colorIndex = 0; // one of three pinks
};

// Hearts falling over the whole window, swaying with their height; one that leaves at the bottom
// starts again above the top at a new place.
class HeartRainWidget : public ParticleEffectWidget
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit HeartRainWidget(QQuickItem *parent = nullptr);

    const std::vector<HeartParticle> &hearts() const { return m_hearts; }
    void paint(QPainter *painter) override;
    // One heart of size `size` centred on `centre`, filled with the painter's brush, and its white
    // highlight.
    static void _drawHeart(QPainter &painter, QPointF centre, double size);

protected:
    void startEffect() override { _initHearts(); }
    void step() override { _updateHearts(); }

private:
    void _initHearts();
    HeartParticle _createHeart();
    void _updateHearts();

    std::vector<HeartParticle> m_hearts;
};
