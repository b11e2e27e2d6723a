#pragma once

#include "particle_effect_widget.h"

#include "clock.h"

#include <QColor>
#include <QDateTime>

#include <vector>

struct TrailPoint
{
    double x = 0;
    double y = 0;
};

// One spark of a burst; it may burst once more into eight smaller ones.
class Particle
{
public:
    Particle(QColor color, int shape, ParticleRandom &random, double alpha, double size, double vx, double vy, double x,
             double y);

    // One frame: moves, slows, falls, turns and fades; so do its own sparks.
    void update();
    // Bursts into eight sparks around it, once.
    void explode();

    double x, y, vx, vy;
    QColor color;
    double alpha;
    double size;
    int shape; // 0 circle, 1 five-pointed star, 2 small circle
    ParticleRandom *random;
    double rotation;
    double rotationSpeed;
    bool hasExploded = false;
    std::vector<Particle> subParticles;
};

// One rocket: it rises with its trail until it reaches its height, stops climbing or has flown
// 2.5 s, then bursts into three rings of sparks and twenty white sparkles.
class Firework
{
public:
    Firework(QColor color, QDateTime launchTime, ParticleRandom &random, double startY, double targetY, double x);

    void update(const QDateTime &now);
    qint64 ageMs(const QDateTime &now) const { return launchTime.msecsTo(now); }

    static constexpr int maxTrail = 25;

    double x;
    double startY;
    double targetY;
    QDateTime launchTime;
    QColor color;
    ParticleRandom *random;
    double y;
    double velocityY;
    bool exploded = false;
    std::vector<Particle> particles;
    std::vector<TrailPoint> trail;

private:
    void _explode();
};

// Fireworks over the whole window: a rocket every 2.5 s while fewer than `count` are alive, each
// dropped 4 s after its launch.
class FireworksWidget : public ParticleEffectWidget
{
    Q_OBJECT
    QML_ELEMENT

public:
    static constexpr std::chrono::milliseconds launchInterval{2500};
    static constexpr qint64 lifetimeMs = 4000;

    explicit FireworksWidget(QQuickItem *parent = nullptr);
    ~FireworksWidget() override;

    const std::vector<Firework> &fireworks() const { return m_fireworks; }
    // Launches one rocket inside `screen` now (the timer's step).
    void _launchFirework(QSizeF screen);
    QColor _getRandomColor();

    void paint(QPainter *painter) override;

protected:
    void startEffect() override;
    void step() override { _updateFireworks(); }

private:
    void _updateFireworks();

    std::vector<Firework> m_fireworks;
    zf::TimerHandle m_launchTimer;
};
