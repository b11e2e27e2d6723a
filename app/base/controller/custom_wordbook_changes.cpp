/*
 * Finds the shared flag in the container by its tag on every call, to watch it or lower it, and
 * does nothing when it is not registered.
 */
#include "custom_wordbook_changes.h"

#include "container.h"

#include <QPointer>

namespace CustomWordbookChanges {

std::optional<zf::Worker> listen(std::function<bool(bool raised)> onChange)
{
    auto *flag = zf::Container::instance().tryFind<zf::ObservableBool>(flagTag);
    if (!flag)
        return std::nullopt;
    QPointer<zf::ObservableBool> guarded(flag);
    return zf::ever<bool>(flag->bindable(), [guarded, onChange = std::move(onChange)](const bool &raised) {
        // The guard is tested after onChange returns, since the flag may be destroyed during that
        // call.
        if (onChange(raised) && guarded)
            guarded->setValue(false);
    });
}

void lower()
{
    if (auto *flag = zf::Container::instance().tryFind<zf::ObservableBool>(flagTag))
        flag->setValue(false);
}

} // namespace CustomWordbookChanges
