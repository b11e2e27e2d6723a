/*
 * Announces word-book changes through objects looked up in the service container, so the code that
 * made the change needs no reference to its listeners. Both functions catch every exception, so a
 * failed announcement does not interrupt the caller.
 */
#include "custom_wordbook_events.h"

#include "base/controller/current_error.h"
#include "base/controller/custom_wordbook_changes.h"
#include "modules/vocabulary/vocabulary_controller.h"
#include "utils/log_utils.h"

#include "container.h"
#include "reactive.h"

namespace CustomWordbookEvents {

void raiseChanged(const QString &logTag)
{
    try {
        LogUtils::printLog(logTag, QStringLiteral("发送自定义词书变化事件"));
        auto &container = zf::Container::instance();
        if (!container.isRegistered<zf::ObservableBool>(CustomWordbookChanges::flagTag)) {
            // The flag is shared across pages, so it is registered under the process scope,
            // whatever scope the calling page runs in.
            zf::Container::ScopeGuard process(container, zf::Container::processScope);
            container.put(std::make_unique<zf::ObservableBool>(false), CustomWordbookChanges::flagTag, true);
        }
        // A newly registered flag goes from false to true here; listeners lower it again once they
        // have reloaded.
        container.find<zf::ObservableBool>(CustomWordbookChanges::flagTag)->setValue(true);
        LogUtils::printLog(logTag, QStringLiteral("自定义词书变化事件已发送"));
    } catch (...) {
        LogUtils::printLog(logTag, QStringLiteral("发送自定义词书变化事件失败: ") + currentErrorText());
    }
}

void refreshVocabulary(const QString &logTag)
{
    try {
        auto &container = zf::Container::instance();
        if (container.isRegistered<VocabularyController>()) {
            if (auto *vocabulary = container.tryFind<VocabularyController>()) {
                vocabulary->refreshData();
                return;
            }
        }
        // Reached only when no vocabulary controller was obtained; if the flag is missing too,
        // nothing happens and nothing is logged.
        if (auto *flag = container.tryFind<zf::ObservableBool>(learningCompletedTag))
            flag->setValue(true);
    } catch (...) {
        LogUtils::printLog(logTag, QStringLiteral("刷新数据失败: ") + currentErrorText());
    }
}

} // namespace CustomWordbookEvents
