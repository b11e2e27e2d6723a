#pragma once

#include "particle_effect_widget.h"

#include "clock.h"

#include <QColor>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <vector>

// One confetti piece. Positions are fractions of the layer (y below 0 is above its top edge);
// `speed` is the fall per frame as a fraction of the height, `rotationSpeed` the turn per frame.
struct ConfettiParticle
{
    QColor color;
    double x = 0;
    double y = 0;
    double size = 0;
    double speed = 0;
    double rotation = 0;
    double rotationSpeed = 0;
    // 0 rectangle, 1 circle, 2 triangle.
    int shape = 0;
};

// Confetti falling over the whole completion screen. It starts with 50 pieces spread over one
// screen height above the top; for the first 2 s a piece that falls past 1.2 of the height comes
// back a little above the top with a fresh look, afterwards it is dropped, and once the last is
// gone the layer stops asking for frames (`running`). The pieces move one step per displayed frame
// and sway with a 2-second cycle of the clock. Touches go through to the screen below.
class FullScreenConfettiWidget : public ParticleEffectWidget
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)
    // A fixed seed for the random source (set before the layer starts); 0 keeps a random one.
    Q_PROPERTY(int seed READ seed WRITE setSeed NOTIFY seedChanged)

public:
    static constexpr int initialCount = 50;
    static constexpr std::chrono::milliseconds spawnPeriod{2000};
    static constexpr std::chrono::milliseconds swayCycle{2000};
    static constexpr double bottomLimit = 1.2;

    explicit FullScreenConfettiWidget(QQuickItem *parent = nullptr);
    ~FullScreenConfettiWidget() override;

    const std::vector<ConfettiParticle> &particles() const { return m_particles; }
    bool spawning() const { return m_spawning; }
    bool running() const { return started() && !m_stopped; }
    int seed() const { return m_seed; }
    void setSeed(int seed);

    // A fresh piece: the first ones anywhere within one height above the top, later ones between
    // 0.1 and 0.6 of the height above it.
    ConfettiParticle _generateParticle(bool initial);

    void paint(QPainter *painter) override;

signals:
    void runningChanged();
    void seedChanged();

protected:
    void startEffect() override;
    void step() override { _updateParticles(); }

private:
    void _updateParticles();
    // The sway cycle's progress now, 0 to 1.
    double cycleValue() const;

    std::vector<ConfettiParticle> m_particles;
    bool m_spawning = true;
    bool m_stopped = false;
    int m_seed = 0;
    qint64 m_startedMs = 0;
    zf::TimerHandle m_spawnTimer;
};
