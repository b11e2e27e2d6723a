#include "reading_history_controller.h"

#include "reading_history_service.h"

#include "config/app_routes.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"
#include "widgets/dialog_utils.h"

#include "error_text.h"
#include "router.h"

#include <QPointer>
#include <QUrlQuery>
#include <QVariantMap>

#include <algorithm>
#include <exception>
#include <functional>
#include <stdexcept>

namespace {

// The history's changes outlive the page that asked for them: their toasts and log lines come
// also once it is gone; the page itself follows only while it is there.
//
// A removal or clearing that the store refused is reported as the failure it is (the error toast,
// the records kept on the page) rather than with the success toast: the stored list still holds
// them, and they would be back at the next load.

// Removes one article's record: true once it is gone; a failure is logged after `failureLog` and
// shown. `success`, when not empty, is shown once it is removed.
QCoro::Task<bool> removedFromHistory(QString articleId, QString failureLog, QString success)
{
    try {
        if (!co_await ReadingHistoryService::to().removeHistoryItem(articleId))
            throw std::runtime_error("the record was not removed");
        if (!success.isEmpty())
            ToastUtils::showSuccess(success);
        co_return true;
    } catch (...) {
        LogUtils::printLog(ReadingHistoryController::tag, failureLog + zf::errorText(std::current_exception()));
        ToastUtils::showError(QStringLiteral("删除失败，请稍后重试"));
    }
    co_return false;
}

// Removes the chosen records one after the other, `removedOne` told of each, and tells the end:
// also once the page is gone meanwhile, so that a deletion the learner confirmed is not cut short
// by going back. True once all are gone; the first failure (shown) ends it.
QCoro::Task<bool> chosenRemoved(QStringList ids, std::function<void(const QString &)> removedOne)
{
    for (const QString &id : ids) {
        auto removing = removedFromHistory(id, QStringLiteral("批量删除历史记录失败: "), QString());
        if (!co_await std::move(removing))
            co_return false;
        removedOne(id);
    }
    ToastUtils::showSuccess(QStringLiteral("已删除选中的阅读记录"));
    co_return true;
}

// Clears the history: true once it is cleared.
QCoro::Task<bool> historyCleared()
{
    try {
        if (!co_await ReadingHistoryService::to().clearHistory())
            throw std::runtime_error("the history was not cleared");
        ToastUtils::showSuccess(QStringLiteral("已清空全部阅读记录"));
        co_return true;
    } catch (...) {
        LogUtils::printLog(ReadingHistoryController::tag,
                           QStringLiteral("清空历史记录失败: ") + zf::errorText(std::current_exception()));
        ToastUtils::showError(QStringLiteral("清空失败，请稍后重试"));
    }
    co_return false;
}

} // namespace

ReadingHistoryController::ReadingHistoryController()
{
    connect(this, &ReadingHistoryController::historyItemsChanged, this,
            [this] { m_historyItemsModel.setRows(historyItemsForView()); });
}

void ReadingHistoryController::onInit()
{
    BaseController::onInit();
    _loadHistory();
}

void ReadingHistoryController::_loadHistory()
{
    try {
        m_items = ReadingHistoryService::to().loadHistory();
    } catch (...) {
        LogUtils::printLog(tag, QStringLiteral("加载历史记录失败: ") + zf::errorText(std::current_exception()));
        m_items.clear();
    }
    emit historyItemsChanged();
    emit selectionChanged();
}

QVariantList ReadingHistoryController::historyItemsForView() const
{
    QVariantList rows;
    for (const ReadingHistoryItem &item : m_items)
        rows.append(QVariantMap{{QStringLiteral("articleId"), item.articleId},
                                {QStringLiteral("article"), QVariant::fromValue(item.toArticle())}});
    return rows;
}

QStringList ReadingHistoryController::selectedIdList() const
{
    QStringList ids(m_selected.cbegin(), m_selected.cend());
    ids.sort();
    return ids;
}

void ReadingHistoryController::toggleSelectionMode()
{
    m_selectionMode = !m_selectionMode;
    m_selected.clear();
    if (m_selectionMode && !m_items.isEmpty() && !m_items.first().articleId.isEmpty())
        m_selected.insert(m_items.first().articleId);
    emit selectionChanged();
}

void ReadingHistoryController::toggleSelect(const QString &articleId)
{
    if (!m_selected.remove(articleId))
        m_selected.insert(articleId);
    emit selectionChanged();
}

void ReadingHistoryController::selectAll(bool select)
{
    m_selected.clear();
    if (select)
        for (const ReadingHistoryItem &item : m_items)
            if (!item.articleId.isEmpty())
                m_selected.insert(item.articleId);
    emit selectionChanged();
}

void ReadingHistoryController::confirmDeleteSelected()
{
    if (m_selected.isEmpty()) {
        ToastUtils::showInfo(QStringLiteral("请先选择要删除的记录"));
        return;
    }
    const QPointer<ReadingHistoryController> self(this);
    launch(DialogUtils::showDeleteConfirmDialog(itemName, [self] {
               if (self)
                   self->launch(self->_deleteSelectedInternal(), QStringLiteral("批量删除历史记录失败: "), false);
           }, int(m_selected.size())),
           QStringLiteral("删除确认失败: "), false);
}

void ReadingHistoryController::confirmClearAllHistory()
{
    if (m_items.isEmpty())
        return;
    const QPointer<ReadingHistoryController> self(this);
    launch(DialogUtils::showDeleteConfirmDialog(itemName, [self] {
               if (self)
                   self->launch(self->_clearAllHistory(), QStringLiteral("清空历史记录失败: "), false);
           }, int(m_items.size())),
           QStringLiteral("删除确认失败: "), false);
}

void ReadingHistoryController::removeFromPage(const QString &articleId)
{
    // Row by row out of the view's model too, so the list keeps its place and the other cards.
    for (qsizetype row = m_items.size() - 1; row >= 0; --row) {
        if (m_items.at(row).articleId != articleId)
            continue;
        m_items.removeAt(row);
        m_historyItemsModel.removeRows(int(row), 1);
    }
    emit historyItemsChanged();
}

QCoro::Task<void> ReadingHistoryController::_deleteSelectedInternal()
{
    // The page follows each removal while it is there.
    const QPointer<ReadingHistoryController> self(this);
    auto removal = chosenRemoved(selectedIdList(), [self](const QString &id) {
        if (!self)
            return;
        self->removeFromPage(id);
        self->m_selected.remove(id);
    });
    const std::optional<bool> removed = co_await whileAlive(std::move(removal));
    if (!removed)
        co_return;
    if (!*removed) {
        emit selectionChanged();
        co_return;
    }
    m_selected.clear();
    m_selectionMode = false;
    emit selectionChanged();
}

QCoro::Task<void> ReadingHistoryController::deleteHistoryItem(ReadingHistoryItem item)
{
    const auto removed = co_await whileAlive(removedFromHistory(item.articleId, QStringLiteral("删除历史记录失败: "),
                                                                QStringLiteral("已删除该条阅读记录")));
    if (!removed)
        co_return;
    if (*removed)
        removeFromPage(item.articleId);
    else
        emit historyItemKept(item.articleId);
}

QCoro::Task<void> ReadingHistoryController::_clearAllHistory()
{
    const auto cleared = co_await whileAlive(historyCleared());
    if (!cleared || !*cleared)
        co_return;
    m_items.clear();
    m_selected.clear();
    emit historyItemsChanged();
    emit selectionChanged();
}

void ReadingHistoryController::deleteHistoryItemAt(int row)
{
    if (row >= 0 && row < m_items.size())
        launch(deleteHistoryItem(m_items.at(row)), QStringLiteral("删除历史记录失败: "), false);
}

void ReadingHistoryController::openHistoryItemAt(int row)
{
    if (row >= 0 && row < m_items.size())
        openHistoryItem(m_items.at(row));
}

void ReadingHistoryController::openHistoryItem(const ReadingHistoryItem &item)
{
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("id"), item.articleId);
    zf::Router::instance().to(Routes::readingDetail + u'?' + query.toString(QUrl::FullyEncoded));
}

void ReadingHistoryBinding::dependencies()
{
    auto &container = zf::Container::instance();
    container.lazyPut<ReadingHistoryService>([] { return std::make_unique<ReadingHistoryService>(); });
    container.lazyPut<ReadingHistoryController>([] { return std::make_unique<ReadingHistoryController>(); });
}
