/*
 * Opens a look-up sheet per request and remembers it through a guarded pointer, which does not own
 * it. Requests from views pass from open() through the coroutine to show(), which creates the
 * state and presents it. C++ callers and QML share one function-local static manager.
 */
#include "word_query_bottom_sheet_manager.h"

#include "word_lookup_pages.h"
#include "word_query_bottom_sheet_state.h"

#include "app_overlay.h"
#include "utils/log_utils.h"

#include "qml_singleton.h"

#include <QQuickItem>

WordQueryBottomSheetManager &WordQueryBottomSheetManager::_instance()
{
    static WordQueryBottomSheetManager manager;
    return manager;
}

WordQueryBottomSheetManager *WordQueryBottomSheetManager::create(QQmlEngine *, QJSEngine *)
{
    return zf::qmlSingleton<WordQueryBottomSheetManager>(&WordQueryBottomSheetManager::_instance);
}

WordQueryBottomSheetManager &wordQueryBottomSheetManager() { return WordQueryBottomSheetManager::_instance(); }

QCoro::Task<void> WordQueryBottomSheetManager::openWordQueryBottomSheet(QString word)
{
    show(word);
    co_return;
}

QQuickItem *WordQueryBottomSheetManager::show(const QString &word)
{
    LogUtils::printLog(tag, QStringLiteral("打开单词查询底部弹窗: ") + word);
    QQuickItem *sheet = presentSheet(WordLookupPages::WordQueryBottomSheet, new WordQueryBottomSheetState(word));
    if (sheet)
        m_sheets.append(sheet);
    return sheet;
}

// A QCoro task starts running at the call, so the sheet is shown although the task is dropped.
void WordQueryBottomSheetManager::open(const QString &word) { openWordQueryBottomSheet(word); }

QList<QQuickItem *> WordQueryBottomSheetManager::openSheets() const
{
    // Closed sheets leave the list here, on reading, which is why a const method changes it.
    m_sheets.removeIf([](const QPointer<QQuickItem> &sheet) { return !AppOverlay::isMounted(sheet); });
    QList<QQuickItem *> sheets;
    for (const auto &sheet : m_sheets)
        sheets.append(sheet);
    return sheets;
}
