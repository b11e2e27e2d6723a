/*
 * Puts one word picker sheet into the app overlay and ties its state object to the overlay item.
 * open() asks the registered source for its words, then builds the state, inserts the sheet, hands
 * the state over to it and starts preloading, in that order. The QPointer m_sheet is the only
 * memory between calls.
 */
#include "walkman_word_picker_bottom_sheet_manager.h"

#include "walkman_word_picker_sheet_state.h"
#include "walkman_word_picker_source.h"
#include "word_learning_pages.h"

#include "app_overlay.h"
#include "utils/log_utils.h"

#include "container.h"
#include "qml_singleton.h"

#include <QQuickItem>

namespace {

const QString kTag = QStringLiteral("WalkmanWordPickerBottomSheet");

} // namespace

WalkmanWordPickerBottomSheetManager &WalkmanWordPickerBottomSheetManager::_instance()
{
    return zf::Container::instance().service<WalkmanWordPickerBottomSheetManager>();
}

WalkmanWordPickerBottomSheetManager *WalkmanWordPickerBottomSheetManager::create(QQmlEngine *, QJSEngine *)
{
    return zf::qmlSingleton(&walkmanWordPickerBottomSheetManager);
}

WalkmanWordPickerBottomSheetManager &walkmanWordPickerBottomSheetManager()
{
    return WalkmanWordPickerBottomSheetManager::_instance();
}

void WalkmanWordPickerBottomSheetManager::open()
{
    auto *source = zf::Container::instance().tryFind<WalkmanWordPickerSource>();
    if (!source) {
        LogUtils::printLog(kTag, QStringLiteral("随身听未就绪，无法打开单词列表"));
        return;
    }
    if (source->words().isEmpty()) {
        source->openWordbookSelector();
        return;
    }
    // m_sheet can still point to an item that has left the overlay, so being non-null isn't enough
    // to skip opening.
    if (m_sheet && AppOverlay::isMounted(m_sheet))
        return;
    AppOverlay *overlay = AppOverlay::root();
    auto *state = new WalkmanWordPickerBottomSheetState(source);
    QQuickItem *entry = overlay ? overlay->insert(WordLearningPages::picker_WalkmanWordPickerBottomSheet,
                                                  {{QStringLiteral("sheetState"), QVariant::fromValue<QObject *>(state)}})
                                : nullptr;
    // Without an overlay root, or when insertion fails, the state has no parent yet and must be
    // deleted here.
    if (!entry) {
        LogUtils::printLog(kTag, QStringLiteral("无法显示单词列表"));
        delete state;
        return;
    }
    // From here the sheet item owns the state, so both go together.
    state->setParent(entry);
    m_sheet = entry;
    const QPointer<QQuickItem> handle(entry);
    connect(state, &WalkmanWordPickerBottomSheetState::closeRequested, entry, [handle] { AppOverlay::remove(handle); });
    state->preload();
}

QQuickItem *WalkmanWordPickerBottomSheetManager::openSheet() const { return m_sheet; }
