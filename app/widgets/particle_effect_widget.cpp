/*
 * Starts a particle effect once its QML item is complete and moves it on by one step per frame,
 * with random numbers from a replaceable source.
 */
#include "particle_effect_widget.h"

#include <QRandomGenerator>

double SeededParticleRandom::nextDouble()
{
    // 53 random bits, as a double in [0, 1).
    const quint64 high = m_generator() >> 5;
    // The high part supplies 27 bits and this one 26; 67108864 is 2^26 and makes room for them,
    // and the divisor is 2^53.
    const quint64 low = m_generator() >> 6;
    return double(high * 67108864ULL + low) / 9007199254740992.0;
}

int SeededParticleRandom::nextInt(int max)
{
    // With max = 6 a draw of 0.5 gives 3. Zero or a negative max gives 0.
    return max <= 0 ? 0 : std::min(int(nextDouble() * max), max - 1);
}

ParticleEffectWidget::ParticleEffectWidget(QQuickItem *parent)
    : QQuickPaintedItem(parent), m_random(std::make_unique<SeededParticleRandom>(QRandomGenerator::global()->generate()))
{
    setAntialiasing(true);
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptHoverEvents(false);
    setAcceptTouchEvents(false);
}

ParticleEffectWidget::~ParticleEffectWidget() = default;

void ParticleEffectWidget::setCount(int count)
{
    if (count == m_count)
        return;
    m_count = count;
    emit countChanged();
}

void ParticleEffectWidget::setRandom(std::unique_ptr<ParticleRandom> random)
{
    // Particles keep a pointer to the source they were made with.
    if (random && !m_started)
        m_random = std::move(random);
}

void ParticleEffectWidget::componentComplete()
{
    // QML has assigned the declared properties by now, so start() sees their values.
    QQuickPaintedItem::componentComplete();
    start();
}

void ParticleEffectWidget::start()
{
    if (m_started)
        return;
    // Set before startEffect(), so from here on setRandom() leaves the source alone and a second
    // start() returns at once.
    m_started = true;
    startEffect();
}

void ParticleEffectWidget::advanceFrame()
{
    step();
    update();
}
