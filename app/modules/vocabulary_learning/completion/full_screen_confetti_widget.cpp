/*
 * Drops confetti over the item, refilling it for a while and then letting it run out.
 * startEffect() fills the particle list and starts the timer that ends the spawning;
 * _updateParticles() moves each piece one step per call, reuses or removes those past the bottom
 * limit, and stops once spawning is over and the list is empty. Positions are fractions of the
 * item's size, which paint() scales to pixels. A seed has to be set before the start, because
 * later changes are ignored.
 */
#include "full_screen_confetti_widget.h"

#include "completion_rules.h"

#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr double kConfettiPi = std::numbers::pi;
}

FullScreenConfettiWidget::FullScreenConfettiWidget(QQuickItem *parent) : ParticleEffectWidget(parent)
{
    setCount(initialCount);
}

FullScreenConfettiWidget::~FullScreenConfettiWidget() { m_spawnTimer.cancel(); }

void FullScreenConfettiWidget::setSeed(int seed)
{
    if (seed == m_seed || started())
        return;
    m_seed = seed;
    if (seed != 0)
        setRandom(std::make_unique<SeededParticleRandom>(quint32(seed)));
    emit seedChanged();
}

ConfettiParticle FullScreenConfettiWidget::_generateParticle(bool initial)
{
    // With a seeded source, the order of these draws decides the picture: moving one changes the
    // values drawn after it.
    ParticleRandom &draw = random();
    ConfettiParticle particle;
    particle.shape = draw.nextInt(3);
    const QList<QColor> &colors = CompletionRules::confettiColors();
    particle.color = colors.at(draw.nextInt(int(colors.size())));
    particle.x = draw.nextDouble();
    // The first pieces are spread over a full height above the top edge, so they drift in
    // gradually; later ones start 0.1 to 0.6 of the height above it.
    particle.y = initial ? -draw.nextDouble() : -0.1 - 0.5 * draw.nextDouble();
    particle.size = 6 + 8 * draw.nextDouble();
    particle.speed = 0.005 + 0.015 * draw.nextDouble();
    particle.rotation = 2 * kConfettiPi * draw.nextDouble();
    particle.rotationSpeed = (draw.nextDouble() - 0.5) * 0.2;
    return particle;
}

void FullScreenConfettiWidget::startEffect()
{
    m_startedMs = zf::Clock::instance().nowMs();
    m_particles.reserve(std::size_t(count()));
    for (int i = 0; i < count(); ++i)
        m_particles.push_back(_generateParticle(true));
    // The timer just clears the flag. Pieces still in the air fall on, and _updateParticles()
    // notices when none is left.
    m_spawnTimer = zf::Clock::instance().singleShot(spawnPeriod, this, [this] { m_spawning = false; });
    emit runningChanged();
}

double FullScreenConfettiWidget::cycleValue() const
{
    const qint64 elapsed = std::max<qint64>(0, zf::Clock::instance().nowMs() - m_startedMs);
    return double(elapsed % swayCycle.count()) / double(swayCycle.count());
}

void FullScreenConfettiWidget::_updateParticles()
{
    if (m_stopped)
        return;
    const double v = cycleValue();
    // Walks backwards because erase() shifts the later elements down, while the ones still to be
    // visited keep their indexes.
    for (auto i = std::ptrdiff_t(m_particles.size()) - 1; i >= 0; --i) {
        ConfettiParticle &particle = m_particles[std::size_t(i)];
        // The step is per call and not scaled by elapsed time: a speed of 0.01 takes 100 calls to
        // cross the height.
        particle.y += particle.speed;
        particle.rotation += particle.rotationSpeed;
        particle.x += 0.002 * std::sin(2 * kConfettiPi * v + 10 * particle.y);
        if (particle.y <= bottomLimit)
            continue;
        if (m_spawning) {
            // Rotation and its speed are not copied, so a reused piece keeps turning as before.
            const ConfettiParticle fresh = _generateParticle(false);
            particle.x = fresh.x;
            particle.y = fresh.y;
            particle.speed = fresh.speed;
            particle.color = fresh.color;
            particle.size = fresh.size;
            particle.shape = fresh.shape;
        } else {
            m_particles.erase(m_particles.begin() + i);
        }
    }
    if (!m_spawning && m_particles.empty()) {
        m_stopped = true;
        emit runningChanged();
    }
}

void FullScreenConfettiWidget::paint(QPainter *painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    const double w = width();
    const double h = height();
    for (const ConfettiParticle &particle : m_particles) {
        // translate() and rotate() add to the painter's transform, so without save() and restore()
        // each piece would be placed relative to the one before.
        painter->save();
        painter->translate(particle.x * w, particle.y * h);
        painter->rotate(particle.rotation * 180 / kConfettiPi);
        painter->setBrush(particle.color);
        // The size is in pixels, unlike the position, so pieces do not grow with the item. Each
        // shape is laid around the origin, which makes it turn about its middle.
        const double s = particle.size;
        switch (particle.shape) {
        case 0:
            painter->drawRect(QRectF(-s / 2, -0.3 * s, s, 0.6 * s));
            break;
        case 1:
            painter->drawEllipse(QPointF(), s / 2, s / 2);
            break;
        default:
            painter->drawPolygon(QPolygonF{QPointF(0, -s / 2), QPointF(s / 2, s / 2), QPointF(-s / 2, s / 2)});
            break;
        }
        painter->restore();
    }
}
