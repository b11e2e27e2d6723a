/*
 * Drives the waveform bars from the player's state. Changes of controller, station or playback all
 * end in update(), which starts or stops a periodic timer; its ticks turn elapsed clock time into
 * a phase and recompute the bars.
 */
#include "radio_waveform_state.h"

#include <cmath>
#include <numbers>
#include <utility>

RadioWaveformState::RadioWaveformState(QObject *parent) : QObject(parent) {}

RadioWaveformState::~RadioWaveformState() { m_timer.cancel(); }

void RadioWaveformState::setController(RadioController *controller)
{
    if (controller == m_controller)
        return;
    // The old controller's signals must go first, or it would still trigger update() after being
    // replaced.
    for (const QMetaObject::Connection &connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    m_controller = controller;
    if (m_controller) {
        m_connections << connect(m_controller, &RadioController::currentStationChanged, this, &RadioWaveformState::update);
        m_connections << connect(m_controller, &RadioController::playbackStateChanged, this, &RadioWaveformState::update);
    }
    emit inputsChanged();
    update();
}

void RadioWaveformState::setStationId(const QString &id)
{
    if (id == m_stationId)
        return;
    m_stationId = id;
    emit inputsChanged();
    update();
}

void RadioWaveformState::setTabletLandscape(bool on)
{
    if (on == m_tabletLandscape)
        return;
    m_tabletLandscape = on;
    emit inputsChanged();
    if (m_active)
        setHeights(m_phase);
}

QVariantList RadioWaveformState::heightsView() const
{
    QVariantList out;
    for (double height : m_heights)
        out << height;
    return out;
}

double RadioWaveformState::barHeight(int bar, double phase, double maxHeight)
{
    constexpr double twoPi = 2 * std::numbers::pi;
    // The wave lies in 0 to 1 and the swell in 0.4 to 1, so a bar stays between 20% and 100% of
    // maxHeight. Bar 0 at phase 0 with 50: 50 × (0.2 + 0.8 × 0.5 × 0.7) = 24.
    const double wave = 0.5 + 0.5 * std::sin(twoPi * (0.05 * bar + phase));
    const double swell = 0.7 + 0.3 * std::sin(0.5 * bar + twoPi * phase);
    return maxHeight * (0.2 + 0.8 * wave * swell);
}

void RadioWaveformState::update()
{
    const bool active = m_controller && !m_stationId.isEmpty() && m_controller->currentStationId() == m_stationId
        && m_controller->isPlaying();
    // Repeated signals during playback end here, so they don't restart the phase.
    if (active == m_active)
        return;
    m_active = active;
    m_timer.cancel();
    m_phase = 0;
    if (active) {
        m_startMs = zf::Clock::instance().nowMs();
        setHeights(0);
        m_timer = zf::Clock::instance().periodic(frame, this, [this] { tick(); });
    } else {
        m_heights.clear();
        emit heightsChanged();
    }
    emit activeChanged();
}

void RadioWaveformState::tick()
{
    const qint64 elapsed = zf::Clock::instance().nowMs() - m_startMs;
    // Taken from the clock, not from counted ticks, so late ticks cause no drift: 1250 ms gives
    // 0.25.
    setHeights(double(elapsed % period.count()) / double(period.count()));
}

void RadioWaveformState::setHeights(double phase)
{
    m_phase = phase;
    m_heights.clear();
    for (int bar = 0; bar < barCount; ++bar)
        m_heights << barHeight(bar, phase, maxHeight());
    emit heightsChanged();
}
