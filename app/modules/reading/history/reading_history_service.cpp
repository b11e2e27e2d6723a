/*
 * Keeps the reading history as a list of JSON texts in the preferences store, with no copy held in
 * memory: adding or removing a record loads the list, edits it and writes it back whole. Loading
 * skips the texts it cannot read and sorts the rest, so skipped texts are also left out of the
 * next write. A store that refuses, throws or is not registered ends in a log line, and for the
 * removals in a false result too.
 */
#include "reading_history_service.h"

#include "error_text.h"

#include "base/api/json_input.h"
#include "base/sp_service.h"
#include "utils/log_utils.h"

#include "clock.h"

#include <QStringList>

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace {

// Throws when no store is registered, so a caller must sit inside a try or, like _saveHistory, be
// awaited inside one.
SpService &store()
{
    SpService *sp = zf::Container::instance().tryFind<SpService>();
    if (!sp)
        throw std::runtime_error("no preferences store");
    return *sp;
}

} // namespace

ReadingHistoryService &ReadingHistoryService::to()
{
    auto &container = zf::Container::instance();
    if (ReadingHistoryService *service = container.tryFind<ReadingHistoryService>())
        return *service;
    // The container takes ownership, so the next call finds this same instance through tryFind.
    return *container.put(std::make_unique<ReadingHistoryService>());
}

QList<ReadingHistoryItem> ReadingHistoryService::loadHistory() const
{
    try {
        QList<ReadingHistoryItem> items;
        for (const QString &text : store().getList(storageKey)) {
            const std::optional<nlohmann::ordered_json> json = JsonInput::parse(text.toStdString());
            if (!json) {
                // The parser's own words for what is wrong with it.
                QJsonParseError error{};
                // The text is parsed a second time only to get a message for the log. The two
                // parsers may disagree, hence the fallback wording when this one reports no error.
                JsonInput::parseDocument(text.toUtf8(), &error);
                LogUtils::printLog(tag, QStringLiteral("解析历史记录失败: ")
                                            + (error.error != QJsonParseError::NoError ? error.errorString()
                                                                                       : QStringLiteral("不是有效的 JSON")));
                continue;
            }
            if (std::optional<ReadingHistoryItem> item = ReadingHistoryItem::fromJson(*json))
                items.append(std::move(*item));
        }
        // The sort is stable, so records with the same time keep their stored order.
        std::stable_sort(items.begin(), items.end(),
                         [](const ReadingHistoryItem &a, const ReadingHistoryItem &b) { return a.lastReadAt > b.lastReadAt; });
        return items;
    } catch (...) {
        LogUtils::printLog(tag, QStringLiteral("加载历史记录失败: ") + zf::errorText(std::current_exception()));
        return {};
    }
}

QCoro::Task<void> ReadingHistoryService::addArticle(Article article)
{
    try {
        // QCoro tasks start running at once, so nothing suspends between this load and the call of
        // setList. An await placed in between would let another change slip in and be overwritten.
        QList<ReadingHistoryItem> items = loadHistory();
        const ReadingHistoryItem item = ReadingHistoryItem::fromArticle(article, zf::Clock::instance().now());
        // The old record goes before the new one is put in front, so an article opened again moves
        // to the head. With 100 records, a new article makes 101 and the last is cut; a reopened
        // one stays at 100.
        items.removeIf([&](const ReadingHistoryItem &old) { return old.articleId == item.articleId; });
        items.prepend(item);
        if (items.size() > maxItems)
            items.resize(maxItems);
        if (!co_await _saveHistory(std::move(items)))
            throw std::runtime_error("the store refused the write");
    } catch (...) {
        LogUtils::printLog(tag, QStringLiteral("添加历史记录失败: ") + zf::errorText(std::current_exception()));
    }
}

QCoro::Task<bool> ReadingHistoryService::removeHistoryItem(QString articleId)
{
    try {
        QList<ReadingHistoryItem> items = loadHistory();
        // An id that is not in the list removes nothing; the list is still written and the result
        // is still true.
        items.removeIf([&](const ReadingHistoryItem &old) { return old.articleId == articleId; });
        // The refusal is thrown so that it shares the log line and the false result with an
        // exception from the store.
        if (!co_await _saveHistory(std::move(items)))
            throw std::runtime_error("the store refused the write");
        co_return true;
    } catch (...) {
        LogUtils::printLog(tag, QStringLiteral("删除单条历史记录失败: ") + zf::errorText(std::current_exception()));
        co_return false;
    }
}

QCoro::Task<bool> ReadingHistoryService::clearHistory()
{
    try {
        if (!co_await store().remove(storageKey))
            throw std::runtime_error("the store refused the removal");
        co_return true;
    } catch (...) {
        LogUtils::printLog(tag, QStringLiteral("清空历史记录失败: ") + zf::errorText(std::current_exception()));
        co_return false;
    }
}

// Writes the records in the order given, without sorting or trimming: the caller has to keep the
// newest first and the count within maxItems.
QCoro::Task<bool> ReadingHistoryService::_saveHistory(QList<ReadingHistoryItem> items)
{
    QStringList texts;
    texts.reserve(items.size());
    for (const ReadingHistoryItem &item : items)
        texts.append(QString::fromStdString(item.toJson().dump()));
    co_return co_await store().setList(storageKey, texts);
}
