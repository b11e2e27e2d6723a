/*
 * Runs three full-window effects, each through its own slot that holds at most one entry at a
 * time. Showing inserts the slot's view into the overlay and starts a timer that dismisses it; the
 * static functions only forward to their slot.
 */
#include "effect_utils.h"

#include "widgets_pages.h"

#include "clock.h"

namespace {

EffectOverlaySlot &fireworks()
{
    // Made on the first call and kept until the program exits, so the `this` captured by a pending
    // timer stays valid between runs.
    static EffectOverlaySlot slot(WidgetsPages::widgets_FireworksOverlay, FireworksUtils::lifetime);
    return slot;
}

EffectOverlaySlot &snow()
{
    static EffectOverlaySlot slot(WidgetsPages::widgets_SnowRainOverlay, SnowRainUtils::lifetime);
    return slot;
}

EffectOverlaySlot &hearts()
{
    static EffectOverlaySlot slot(WidgetsPages::widgets_HeartRainOverlay, HeartRainUtils::lifetime);
    return slot;
}

} // namespace

// A call during a run is ignored: it neither restarts the effect nor extends its time.
void EffectOverlaySlot::show(AppOverlay *overlay)
{
    // An entry whose overlay went away went with it, so the slot reads empty again.
    if (m_entry || !overlay)
        return;
    QQuickItem *entry = overlay->insert(m_view);
    if (!entry)
        return;
    m_entry = entry;
    // Only this run's timer ends this run: an earlier run's timer finds another entry.
    QPointer<QQuickItem> run(entry);
    zf::Clock::instance().singleShot(m_lifetime, [this, run] {
        if (run && run == m_entry)
            dismiss();
    });
}

void EffectOverlaySlot::dismiss()
{
    if (!m_entry)
        return;
    AppOverlay::remove(m_entry);
    // Frees the slot for the next show() at once.
    m_entry = nullptr;
}

void FireworksUtils::showFireworks(AppOverlay *overlay) { fireworks().show(overlay); }
QQuickItem *FireworksUtils::entry() { return fireworks().entry(); }
void FireworksUtils::_dismissFireworks() { fireworks().dismiss(); }

void SnowRainUtils::showSnowRain(AppOverlay *overlay) { snow().show(overlay); }
QQuickItem *SnowRainUtils::entry() { return snow().entry(); }
void SnowRainUtils::_dismissSnowRain() { snow().dismiss(); }

void HeartRainUtils::showHeartRain(AppOverlay *overlay) { hearts().show(overlay); }
QQuickItem *HeartRainUtils::entry() { return hearts().entry(); }
void HeartRainUtils::_dismissHeartRain() { hearts().dismiss(); }
