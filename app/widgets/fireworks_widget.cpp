#include "fireworks_widget.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

QColor withAlpha(QColor color, double opacity)
{
    color.setAlphaF(float(std::clamp(opacity, 0.0, 1.0)));
    return color;
}

void fillCircle(QPainter &painter, QPointF centre, double radius, const QBrush &brush)
{
    painter.setBrush(brush);
    painter.drawEllipse(centre, radius, radius);
}

// Shade of a burst colour: each channel moved by the same offset, clamped.
QColor shaded(const QColor &base, double offset)
{
    const auto channel = [offset](float value) { return int(std::clamp(value * 255.0 + offset, 0.0, 255.0)); };
    return QColor(channel(base.redF()), channel(base.greenF()), channel(base.blueF()), 255);
}

void drawStar(QPainter &painter, double radius)
{
    QPainterPath path;
    for (int i = 0; i < 5; ++i) {
        const double outer = (i * 144 - 90) * kPi / 180;
        const double inner = ((i + 0.5) * 144 - 90) * kPi / 180;
        const QPointF point(std::cos(outer) * radius, std::sin(outer) * radius);
        if (i == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
        path.lineTo(std::cos(inner) * radius * 0.45, std::sin(inner) * radius * 0.45);
    }
    path.closeSubpath();
    painter.drawPath(path);
}

void drawRisingFirework(QPainter &painter, const Firework &firework)
{
    const auto n = double(firework.trail.size());
    for (std::size_t i = 0; i < firework.trail.size(); ++i) {
        const double f = double(i) / n;
        const QPointF at(firework.trail[i].x, firework.trail[i].y);
        const double radius = f * 4 + 2.5;
        fillCircle(painter, at, radius * 1.8, withAlpha(firework.color, f * 0.9 * 0.3));
        fillCircle(painter, at, radius, withAlpha(firework.color, f * 0.9));
    }
    const QPointF head(firework.x, firework.y);
    fillCircle(painter, head, 8, withAlpha(firework.color, 0.4));
    fillCircle(painter, head, 5, firework.color);
    fillCircle(painter, head - QPointF(1.5, 1.5), 2, withAlpha(Qt::white, 0.8));
}

QBrush flash(QPointF centre, double radius, std::initializer_list<QColor> stops)
{
    QRadialGradient gradient(centre, radius);
    const auto last = double(stops.size() - 1);
    int i = 0;
    for (const QColor &stop : stops)
        gradient.setColorAt(i++ / last, stop);
    return gradient;
}

void drawExplosion(QPainter &painter, const Firework &firework)
{
    if (firework.particles.empty())
        return;
    const auto brightest = std::max_element(firework.particles.begin(), firework.particles.end(),
                                            [](const Particle &a, const Particle &b) { return a.alpha < b.alpha; });
    if (brightest->alpha > 0.5) {
        const QPointF at(firework.x, firework.y);
        const QColor c = firework.color;
        fillCircle(painter, at, 100, flash(at, 100, {withAlpha(c, 0.6), withAlpha(c, 0.2), withAlpha(c, 0)}));
        fillCircle(painter, at, 70, flash(at, 70, {withAlpha(c, 0.8), withAlpha(c, 0.4), withAlpha(c, 0)}));
        fillCircle(painter, at, 40, flash(at, 40, {Qt::white, withAlpha(c, 0.8), withAlpha(c, 0)}));
        fillCircle(painter, at, 12, QColor(Qt::white));
    }
    for (const Particle &particle : firework.particles) {
        if (particle.alpha <= 0)
            continue;
        const double a = std::clamp(particle.alpha, 0.0, 1.0);
        const QPointF at(particle.x, particle.y);
        if (particle.alpha > 0.3)
            fillCircle(painter, at, 3 * particle.size, withAlpha(particle.color, 0.4 * a));
        painter.save();
        painter.translate(at);
        painter.rotate(particle.rotation * 180 / kPi);
        painter.setBrush(withAlpha(particle.color, a));
        if (particle.shape == 1)
            drawStar(painter, particle.size);
        else
            painter.drawEllipse(QPointF(), particle.size * (particle.shape == 2 ? 0.6 : 1),
                                particle.size * (particle.shape == 2 ? 0.6 : 1));
        painter.restore();
        for (const Particle &spark : particle.subParticles)
            if (spark.alpha > 0)
                fillCircle(painter, QPointF(spark.x, spark.y), spark.size, withAlpha(spark.color, spark.alpha));
    }
}

} // namespace

Particle::Particle(QColor color, int shape, ParticleRandom &random, double alpha, double size, double vx, double vy,
                   double x, double y)
    : x(x), y(y), vx(vx), vy(vy), color(color), alpha(alpha), size(size), shape(shape), random(&random),
      rotation(random.nextDouble() * 2 * kPi), rotationSpeed((random.nextDouble() - 0.5) * 0.25)
{
}

void Particle::update()
{
    x += vx;
    y += vy;
    vx *= 0.98;
    vy = (vy + 0.18) * 0.98;
    rotation += rotationSpeed;
    alpha -= 0.012;
    for (Particle &spark : subParticles)
        spark.update();
    std::erase_if(subParticles, [](const Particle &spark) { return spark.alpha <= 0; });
}

void Particle::explode()
{
    if (hasExploded)
        return;
    hasExploded = true;
    for (int i = 0; i < 8; ++i) {
        const double angle = i * 45 * kPi / 180;
        const double speed = random->nextDouble() * 3 + 2;
        subParticles.emplace_back(color, 0, *random, 0.5, size * 0.6, std::cos(angle) * speed, std::sin(angle) * speed, x, y);
    }
}

Firework::Firework(QColor color, QDateTime launchTime, ParticleRandom &random, double startY, double targetY, double x)
    : x(x), startY(startY), targetY(targetY), launchTime(std::move(launchTime)), color(color), random(&random), y(startY),
      velocityY(-std::sqrt(startY - targetY))
{
}

void Firework::update(const QDateTime &now)
{
    if (!exploded) {
        velocityY += 0.35;
        y += velocityY;
        trail.push_back({x, y});
        if (trail.size() > std::size_t(maxTrail))
            trail.erase(trail.begin());
        if (y <= targetY || velocityY >= 0 || ageMs(now) / 1000.0 > 2.5) {
            exploded = true;
            _explode();
        }
        return;
    }
    for (Particle &particle : particles) {
        particle.update();
        if (!particle.hasExploded && particle.alpha > 0.4 && particle.alpha < 0.6 && random->nextDouble() < 0.15)
            particle.explode();
    }
    std::erase_if(particles, [](const Particle &particle) { return particle.alpha <= 0; });
}

void Firework::_explode()
{
    struct Ring
    {
        double speedFactor;
        int count;
        double baseSize;
    };
    for (const Ring ring : {Ring{1.0, 60, 3.5}, Ring{0.75, 45, 2.8}, Ring{0.5, 30, 2.0}}) {
        for (int j = 0; j < ring.count; ++j) {
            const double u1 = random->nextDouble();
            const double u2 = random->nextDouble();
            const QColor shade = shaded(color, (u2 * 0.5 - 0.25) * 255);
            const int shape = random->nextInt(3);
            const double angle = j * 360.0 / ring.count * kPi / 180;
            const double speed = (u1 * 6 + 5) * ring.speedFactor;
            const double size = random->nextDouble() * 2 + ring.baseSize;
            particles.emplace_back(shade, shape, *random, 1.0, size, std::cos(angle) * speed, std::sin(angle) * speed, x, y);
        }
    }
    for (int i = 0; i < 20; ++i) {
        const double angle = random->nextDouble() * 2 * kPi;
        const double speed = random->nextDouble() * 4;
        const double size = random->nextDouble() * 3 + 2;
        particles.emplace_back(QColor(Qt::white), 0, *random, 0.85, size, std::cos(angle) * speed, std::sin(angle) * speed, x, y);
    }
}

FireworksWidget::FireworksWidget(QQuickItem *parent) : ParticleEffectWidget(parent) {}

FireworksWidget::~FireworksWidget()
{
    m_launchTimer.cancel();
}

QColor FireworksWidget::_getRandomColor()
{
    static constexpr quint32 colors[] = {0xFFFF1744, 0xFFFFD600, 0xFF00E676, 0xFF2979FF, 0xFFE91E63,
                                         0xFFFF6D00, 0xFF9C27B0, 0xFF00BCD4, 0xFFFFEB3B, 0xFFFF4081};
    return QColor::fromRgba(colors[random().nextInt(int(std::size(colors)))]);
}

void FireworksWidget::_launchFirework(QSizeF screen)
{
    const QColor color = _getRandomColor();
    const double u1 = random().nextDouble();
    const double u2 = random().nextDouble();
    m_fireworks.emplace_back(color, zf::Clock::instance().now(), random(), screen.height(),
                             0.15 * screen.height() + u1 * 0.3 * screen.height(), u2 * screen.width());
}

void FireworksWidget::startEffect()
{
    // Every launch uses the size the view had when it started.
    const QSizeF screen = size();
    m_launchTimer = zf::Clock::instance().periodic(launchInterval, this, [this, screen] {
        if (int(m_fireworks.size()) < count())
            _launchFirework(screen);
        else
            m_launchTimer.cancel();
    });
}

void FireworksWidget::_updateFireworks()
{
    const QDateTime now = zf::Clock::instance().now();
    std::erase_if(m_fireworks, [&now](const Firework &firework) { return firework.ageMs(now) > lifetimeMs; });
    for (Firework &firework : m_fireworks)
        firework.update(now);
}

void FireworksWidget::paint(QPainter *painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    for (const Firework &firework : m_fireworks) {
        if (firework.exploded)
            drawExplosion(*painter, firework);
        else
            drawRisingFirework(*painter, firework);
    }
}
