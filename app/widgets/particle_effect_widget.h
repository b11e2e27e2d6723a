#pragma once

#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <random>

// The random source of a particle effect: uniform numbers in [0, 1) and integers, injectable so a
// test can play one step with known draws.
class ParticleRandom
{
public:
    virtual ~ParticleRandom() = default;
    virtual double nextDouble() = 0;
    // 0 to max - 1.
    virtual int nextInt(int max) = 0;
};

// mt19937 with our own conversions (the standard's distributions differ between libraries).
class SeededParticleRandom : public ParticleRandom
{
public:
    explicit SeededParticleRandom(quint32 seed) : m_generator(seed) {}
    double nextDouble() override;
    int nextInt(int max) override;

private:
    std::mt19937 m_generator;
};

// A full-screen effect painted over the pages: its particles move one fixed step per displayed
// frame (the view's FrameAnimation calls advanceFrame) and are all painted again. It takes no
// pointer input, so taps reach the page below.
class ParticleEffectWidget : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ANONYMOUS
    // Snow and hearts: the particles on screen; fireworks: the most alive at a time.
    Q_PROPERTY(int count READ count WRITE setCount NOTIFY countChanged)

public:
    explicit ParticleEffectWidget(QQuickItem *parent = nullptr);
    ~ParticleEffectWidget() override;

    int count() const { return m_count; }
    void setCount(int count);

    // Replaces the random source (before start); by default one seeded at random.
    void setRandom(std::unique_ptr<ParticleRandom> random);
    ParticleRandom &random() { return *m_random; }

    // Sets the particles going, once: later calls do nothing. Runs when the view is complete.
    void start();
    bool started() const { return m_started; }

    // One displayed frame: every particle moves one step, then the view repaints.
    Q_INVOKABLE void advanceFrame();

signals:
    void countChanged();

protected:
    void componentComplete() override;
    virtual void startEffect() = 0;
    virtual void step() = 0;

private:
    std::unique_ptr<ParticleRandom> m_random;
    int m_count = 0;
    bool m_started = false;
};
