#pragma once

#include "container.h"

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <memory>

class QQmlEngine;
class QJSEngine;

// The platform's haptic facility. Desktops have no vibration motor: the default layer records
// the signals it was asked for (for tests, and for a device that may one day play them). Views
// that must give a signal whatever the user's switch (the learning screens' heavy impacts, the
// pull to refresh) call the device directly.
class HapticDevice
{
public:
    virtual ~HapticDevice() = default;
    virtual void lightImpact() = 0;
    virtual void mediumImpact() = 0;
    virtual void heavyImpact() = 0;
    virtual void selectionClick() = 0;
};

class RecordingHapticDevice : public HapticDevice
{
public:
    void lightImpact() override { events << QStringLiteral("light"); }
    void mediumImpact() override { events << QStringLiteral("medium"); }
    void heavyImpact() override { events << QStringLiteral("heavy"); }
    void selectionClick() override { events << QStringLiteral("selection"); }
    QStringList events;
};

// Short haptic signals on taps and successes, with the user's switch tested here so callers call
// unconditionally.
class HapticFeedbackService : public QObject, public zf::Lifecycle
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool enabled READ enabled NOTIFY enabledChanged)

public:
    static constexpr auto key = "haptic_feedback_enabled";

    explicit HapticFeedbackService(std::unique_ptr<HapticDevice> device = {}, QObject *parent = nullptr);
    ~HapticFeedbackService() override;

    static HapticFeedbackService *to();
    static HapticFeedbackService *create(QQmlEngine *, QJSEngine *);

    bool enabled() const { return m_enabled; }
    HapticDevice &device() { return *m_device; }

    Q_INVOKABLE void lightImpact();
    Q_INVOKABLE void mediumImpact();
    // 35 pulses 45 ms apart (about 1.6 s); every fourth a medium impact, the others selection
    // clicks. Stops before the next pulse once the switch is off.
    QCoro::Task<void> sustainedSuccessVibration();
    Q_INVOKABLE void toggleHaptic();

    void onInit() override;

signals:
    void enabledChanged();

private:
    // Stores the switch and logs whether it was saved.
    QCoro::Task<void> saveSettings(bool value);

    std::unique_ptr<HapticDevice> m_device;
    bool m_enabled = true;
};
