/*
 * Holds the searched words in memory and mirrors them to the preferences. Loading fills the list
 * through setHistory, and the edits also go through it before save writes the list. So the signal
 * goes out before the write has finished, and a failed write is logged without taking the change
 * back.
 */
#include "dictionary_history_manager.h"

#include "base/sp_service.h"
#include "utils/log_utils.h"

#include "container.h"
#include "error_text.h"

namespace {

const QString kTag = QStringLiteral("DictionaryHistoryManager");

void log(const QString &message) { LogUtils::printLog(kTag, message); }

} // namespace

DictionaryHistoryManager::DictionaryHistoryManager(QObject *parent) : QObject(parent) {}

QCoro::Task<void> DictionaryHistoryManager::initialize()
{
    auto loading = loadSearchHistory();
    co_await loading;
}

QCoro::Task<void> DictionaryHistoryManager::loadSearchHistory()
{
    try {
        auto *sp = zf::Container::instance().tryFind<SpService>();
        setHistory(sp ? sp->getList(storageKey) : QStringList());
    } catch (...) {
        log(QStringLiteral("加载搜索历史失败: ") + zf::errorText(std::current_exception()));
        setHistory({});
    }
    co_return;
}

void DictionaryHistoryManager::addToSearchHistory(const QString &word)
{
    // Trimming only decides whether the word is blank: it is compared and stored as given, so
    // "дом" and "дом " make two entries. A repeated word keeps its old place.
    if (word.trimmed().isEmpty() || m_history.contains(word))
        return;
    QStringList history = m_history;
    history.prepend(word);
    // With ten words stored the prepend makes eleven, and the last, the oldest, goes.
    while (history.size() > maxEntries)
        history.removeLast();
    setHistory(std::move(history));
    save();
}

QCoro::Task<bool> DictionaryHistoryManager::removeSearchHistoryAt(int index)
{
    if (index < 0 || index >= m_history.size())
        co_return true;
    QStringList history = m_history;
    history.removeAt(index);
    setHistory(std::move(history));
    auto saving = save();
    const bool saved = co_await saving;
    co_return saved;
}

QCoro::Task<bool> DictionaryHistoryManager::clearSearchHistory()
{
    setHistory({});
    auto saving = save();
    const bool saved = co_await saving;
    co_return saved;
}

void DictionaryHistoryManager::setHistory(QStringList history)
{
    if (history == m_history)
        return;
    m_history = std::move(history);
    emit searchHistoryChanged();
}

QCoro::Task<bool> DictionaryHistoryManager::save()
{
    // The copy fixes what this write carries, whatever changes the list while it is pending.
    // Nothing after the await reads a member.
    const QStringList snapshot = m_history;
    try {
        auto *sp = zf::Container::instance().tryFind<SpService>();
        if (!sp) {
            log(QStringLiteral("保存搜索历史失败: 偏好存储未注册"));
            co_return false;
        }
        auto writing = sp->setList(storageKey, snapshot);
        const bool saved = co_await writing;
        if (!saved)
            log(QStringLiteral("保存搜索历史失败"));
        co_return saved;
    } catch (...) {
        log(QStringLiteral("保存搜索历史失败: ") + zf::errorText(std::current_exception()));
        co_return false;
    }
}
