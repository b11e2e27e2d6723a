#pragma once

#include "particle_effect_widget.h"

#include <vector>

struct SnowflakeParticle
{
    double x = 0;
    double y = 0;
    double size = 0;          // 4 to 20
    double speed = 0;         // 0.2 to 1.2: the smallest flakes fall fastest
    double opacity = 0;       // 0.4 to 1.0
    double rotation = 0;      // radians
    double rotationSpeed = 0; // radians per frame, -0.05 to 0.05
};

// Snow falling over the whole window; a flake that leaves at the bottom starts again above the
// top at a new place and angle.
class SnowRainWidget : public ParticleEffectWidget
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit SnowRainWidget(QQuickItem *parent = nullptr);

    const std::vector<SnowflakeParticle> &snowflakes() const { return m_snowflakes; }
    // The painter's stroke width and opacity of a flake.
    static double strokeWidth(double size);
    static double drawnOpacity(double opacity);

    void paint(QPainter *painter) override;
    // Six arms from the origin, each half of `size` long, stroked with the painter's pen as one path.
    static void _drawSnowflake(QPainter &painter, double size);

protected:
    void startEffect() override { _initSnowflakes(); }
    void step() override { _updateSnowflakes(); }

private:
    void _initSnowflakes();
    SnowflakeParticle _createSnowflake();
    void _updateSnowflakes();

    std::vector<SnowflakeParticle> m_snowflakes;
};
