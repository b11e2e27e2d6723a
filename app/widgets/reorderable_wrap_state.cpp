/*
 * Gates chip drags: a drop reaches the owner as the reorder signal only when accepts allows the
 * pair.
 */
#include "reorderable_wrap_state.h"

#include "global/services/haptic_feedback_service.h"

#include "container.h"

void ReorderableWrapState::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    emit enabledChanged();
}

bool ReorderableWrapState::accepts(int dragged, int target) const
{
    return m_enabled && dragged >= 0 && dragged != target;
}

void ReorderableWrapState::dragStarted()
{
    // A failing haptic call must not stop the drag, so whatever it throws is swallowed here.
    try {
        if (auto *haptics = zf::Container::instance().tryFind<HapticFeedbackService>())
            haptics->device().mediumImpact();
    } catch (...) {
    }
}

void ReorderableWrapState::drop(int dragged, int target)
{
    if (accepts(dragged, target))
        emit reorder(dragged, target);
}
