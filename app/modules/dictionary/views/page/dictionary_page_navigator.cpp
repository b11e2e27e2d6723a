/*
 * Opens the dictionary's history and help pages through the shared router and carries a chosen
 * word back into a search. History deletes and clears run as coroutines that wait for the save
 * before picking a toast. Controllers are held through QPointer wherever work may outlive the
 * call.
 */
#include "dictionary_page_navigator.h"

#include "dictionary_pages.h"
#include "modules/dictionary/dictionary_controller.h"
#include "utils/toast_utils.h"

#include "router.h"

void DictionaryPageNavigator::openHistory(DictionaryController *controller)
{
    // The page's controller callback may run later, so it gets null instead of a dangling pointer
    // once the controller is gone.
    QPointer<DictionaryController> target(controller);
    zf::PageRequest request;
    request.page = DictionaryPages::views_page_DictionaryHistoryPage;
    request.controller = [target] { return static_cast<QObject *>(target.data()); };
    auto &router = zf::Router::instance();
    // Only a push that deepened the stack by exactly one proves that current() is the new page;
    // otherwise the handler would sit on another route.
    const int depth = router.depth();
    router.toPage(std::move(request));
    zf::RouteContext *route = router.current();
    if (!route || router.depth() != depth + 1)
        return;
    QObject::connect(route, &zf::RouteContext::finished, controller,
                     [target](const QVariant &result) { applyHistoryResult(target, result); });
}

void DictionaryPageNavigator::openHelp()
{
    zf::PageRequest request;
    request.page = DictionaryPages::views_page_DictionaryHelpPage;
    zf::Router::instance().toPage(std::move(request));
}

void DictionaryPageNavigator::applyHistoryResult(DictionaryController *controller, const QVariant &result)
{
    // Closing without a chosen word gives no QString result, and the search stays as it was.
    if (!controller || result.typeId() != QMetaType::QString)
        return;
    const QString word = result.toString();
    if (word.isEmpty())
        return;
    controller->updateSearchQuery(word);
    controller->searchDictionary();
}

void DictionaryPageNavigator::deleteHistoryItem(DictionaryController *controller, int position)
{
    // The dropped QCoro task has already started and runs on to its end.
    _deleteHistoryItem(controller, position);
}

void DictionaryPageNavigator::clearHistory(DictionaryController *controller) { _clearHistory(controller); }

QCoro::Task<bool> DictionaryPageNavigator::_deleteHistoryItem(QPointer<DictionaryController> controller, int position)
{
    if (!controller || position < 0 || position >= controller->searchHistory().size())
        co_return false;
    // Nothing after the wait touches the controller, so it may go away meanwhile.
    auto removing = controller->removeSearchHistoryAt(position);
    const bool saved = co_await removing;
    if (saved)
        ToastUtils::showSuccess(deletedToast);
    else
        ToastUtils::showError(saveFailedToast);
    co_return saved;
}

QCoro::Task<bool> DictionaryPageNavigator::_clearHistory(QPointer<DictionaryController> controller)
{
    if (!controller)
        co_return false;
    auto clearing = controller->clearSearchHistory();
    const bool saved = co_await clearing;
    if (saved)
        ToastUtils::showSuccess(clearedToast);
    else
        ToastUtils::showError(saveFailedToast);
    co_return saved;
}
