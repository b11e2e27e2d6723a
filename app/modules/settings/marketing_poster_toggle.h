#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

// What the settings row needs of the marketing-poster service: the stored on/off preference
// ("marketingPosterEnabled", false when never set) and the write of it, which answers whether the
// preference was stored.
struct MarketingPosterAccess
{
    std::function<bool()> isPosterEnabled;
    std::function<QCoro::Task<bool>(bool)> setPosterEnabled;
};

// The state of the "营销海报" row. The value is read once when the row is made; while the poster
// service is not registered the row shows the switch on, disabled, and ignores taps.
class MarketingPosterToggle : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool available READ available CONSTANT)
    Q_PROPERTY(bool value READ value NOTIFY valueChanged)
    Q_PROPERTY(bool badgeVisible READ badgeVisible NOTIFY valueChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    explicit MarketingPosterToggle(QObject *parent = nullptr);

    // The registered poster service, or none (the marketing module fills it at start-up; a test
    // without that module finds none).
    using Lookup = std::function<std::optional<MarketingPosterAccess>()>;
    static Lookup &lookup();

    bool available() const { return m_service.has_value(); }
    // The stored value, or on while it could not be read.
    bool value() const { return m_isPosterEnabled.value_or(true); }
    bool badgeVisible() const { return !value(); }
    bool busy() const { return m_busy; }

    // The switch moved to `enabled`.
    Q_INVOKABLE void setValue(bool enabled);
    // A tap on the row: the shown value flipped.
    Q_INVOKABLE void toggle() { setValue(!value()); }
    QCoro::Task<void> change(bool enabled);

signals:
    void valueChanged();
    void busyChanged();

private:
    std::optional<MarketingPosterAccess> m_service;
    std::optional<bool> m_isPosterEnabled;
    bool m_busy = false;
};
