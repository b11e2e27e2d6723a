#pragma once

#include "app_overlay.h"

#include <QPointer>
#include <QQuickItem>
#include <QUrl>

#include <chrono>

// One kind of celebration effect in the overlay: at most one run at a time, removed after its
// lifetime.
class EffectOverlaySlot
{
public:
    EffectOverlaySlot(QUrl view, std::chrono::milliseconds lifetime) : m_view(std::move(view)), m_lifetime(lifetime) {}

    // Inserts the effect into `overlay` unless a run is on screen; nothing without an overlay.
    void show(AppOverlay *overlay);
    // Ends the run on screen, if any.
    void dismiss();
    // The run on screen, or null.
    QQuickItem *entry() const { return m_entry; }

private:
    QUrl m_view;
    std::chrono::milliseconds m_lifetime;
    QPointer<QQuickItem> m_entry;
};

// Fireworks over every page for 20 s.
class FireworksUtils
{
public:
    static constexpr std::chrono::milliseconds lifetime{20000};
    static void showFireworks(AppOverlay *overlay = AppOverlay::root());
    static QQuickItem *entry();

private:
    static void _dismissFireworks();
};

// Snow over every page for 15 s.
class SnowRainUtils
{
public:
    static constexpr std::chrono::milliseconds lifetime{15000};
    static void showSnowRain(AppOverlay *overlay = AppOverlay::root());
    static QQuickItem *entry();

private:
    static void _dismissSnowRain();
};

// Hearts over every page for 10 s.
class HeartRainUtils
{
public:
    static constexpr std::chrono::milliseconds lifetime{10000};
    static void showHeartRain(AppOverlay *overlay = AppOverlay::root());
    static QQuickItem *entry();

private:
    static void _dismissHeartRain();
};
