#pragma once

#include "modules/radio/radio_controller.h"

#include "clock.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The bars of the full-screen player's waveform. While its station is the current one and plays,
// a phase runs from 0 to 1 once a second on the application clock and the twenty bar heights
// follow it; otherwise there are no bars and the phase starts from 0 again next time.
class RadioWaveformState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(RadioController *controller READ controller WRITE setController NOTIFY inputsChanged)
    Q_PROPERTY(QString stationId READ stationId WRITE setStationId NOTIFY inputsChanged)
    Q_PROPERTY(bool tabletLandscape READ tabletLandscape WRITE setTabletLandscape NOTIFY inputsChanged)
    Q_PROPERTY(bool active READ active NOTIFY activeChanged)
    // Twenty heights in logical pixels, empty while inactive.
    Q_PROPERTY(QVariantList heights READ heightsView NOTIFY heightsChanged)
    Q_PROPERTY(double barWidth READ barWidth NOTIFY inputsChanged)
    Q_PROPERTY(double maxHeight READ maxHeight NOTIFY inputsChanged)
    Q_PROPERTY(int barCount READ barCountView CONSTANT)

public:
    static constexpr int barCount = 20;
    static constexpr std::chrono::milliseconds period{1000};
    // 40 frames a second, so that the quarter phases fall on frames.
    static constexpr std::chrono::milliseconds frame{25};

    explicit RadioWaveformState(QObject *parent = nullptr);
    ~RadioWaveformState() override;

    RadioController *controller() const { return m_controller; }
    void setController(RadioController *controller);
    QString stationId() const { return m_stationId; }
    void setStationId(const QString &id);
    bool tabletLandscape() const { return m_tabletLandscape; }
    void setTabletLandscape(bool on);

    bool active() const { return m_active; }
    int barCountView() const { return barCount; }
    double phase() const { return m_phase; }
    const QList<double> &heights() const { return m_heights; }
    QVariantList heightsView() const;
    double barWidth() const { return m_tabletLandscape ? 4 : 3; }
    double maxHeight() const { return m_tabletLandscape ? 60 : 50; }

    // H × (0.2 + 0.8 × (0.5 + 0.5 sin 2π(0.05 i + t)) × (0.7 + 0.3 sin(0.5 i + 2π t))).
    static double barHeight(int bar, double phase, double maxHeight);

signals:
    void inputsChanged();
    void activeChanged();
    void heightsChanged();

private:
    void update();
    void tick();
    void setHeights(double phase);

    QPointer<RadioController> m_controller;
    QString m_stationId;
    bool m_tabletLandscape = false;
    bool m_active = false;
    double m_phase = 0;
    qint64 m_startMs = 0;
    QList<double> m_heights;
    zf::TimerHandle m_timer;
    QList<QMetaObject::Connection> m_connections;
};
