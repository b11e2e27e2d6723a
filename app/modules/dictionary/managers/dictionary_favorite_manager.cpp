/*
 * Keeps the favourite mark for the entry on display and carries out the toggle behind it.
 * checkFavoriteStatus records the entry, its key and the keys of the same word's other records;
 * follow() then adjusts the mark whenever the service reports a change to one of those keys.
 * toggleFavorite branches on the current mark, changes it before the service has answered and puts
 * it back on refusal. Since the entry, the session or the manager itself may change during any
 * wait, results are checked with whileAlive, m_checkRound or isShown before they touch the state.
 */
#include "dictionary_favorite_manager.h"

#include "base/controller/assign_if_changed.h"
#include "base/controller/while_alive.h"

#include "global/services/auth_service.h"
#include "global/services/user_manager.h"
#include "modules/favorites/favorite_word_service.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"
#include "widgets/app_overlay.h"

#include "container.h"
#include "error_text.h"

#include <QPointer>

namespace {

const QString kTag = QStringLiteral("DictionaryFavoriteManager");

void log(const QString &message) { LogUtils::printLog(kTag, message); }

} // namespace

DictionaryFavoriteManager::DictionaryFavoriteManager(QObject *parent) : QObject(parent) {}

// Only a positive id can name a record. Without one the entry can be neither checked nor added
// under its own key, and callers have to handle the empty result.
std::optional<QString> DictionaryFavoriteManager::_generateWordId(const DictionaryData &entry)
{
    if (!entry.id || *entry.id <= 0)
        return std::nullopt;
    return QString::number(*entry.id);
}

FavoriteWordService *DictionaryFavoriteManager::_favoriteWordService()
{
    auto *service = zf::Container::instance().tryFind<FavoriteWordService>();
    if (!service)
        log(QStringLiteral("收藏服务未注册"));
    return service;
}

// Without a registered AuthService the learner counts as signed out.
bool DictionaryFavoriteManager::isLoggedIn()
{
    auto *auth = zf::Container::instance().tryFind<AuthService>();
    return auth && auth->isLoggedInValue();
}

// Empty when signed out, and also when the signed-in user has no id, so comparing two results
// shows a change of user but not the reason for it.
QString DictionaryFavoriteManager::sessionUser()
{
    return isLoggedIn() ? UserManager::_instance().userInfo.value().userId.value_or(QString()) : QString();
}

void DictionaryFavoriteManager::followSession()
{
    // The dictionary stays open as a home tab while the learner signs out or in on the me tab.
    if (!m_entry || sessionUser() == m_checkedUser)
        return;
    checkFavoriteStatus(m_entry);
}

// A chooser registered in the container takes precedence. The fallback is dereferenced without a
// test, so it must be set before an entry can be added.
FavoriteCategoryChooser &DictionaryFavoriteManager::chooser()
{
    if (auto *registered = zf::Container::instance().tryFind<FavoriteCategoryChooser>())
        return *registered;
    return *fallbackChooser;
}

void DictionaryFavoriteManager::follow(FavoriteWordService &service)
{
    // Every check calls this, but the connection is made only once; a second one would run the
    // handler twice per signal.
    if (m_following)
        return;
    m_following = true;
    connect(&service, &FavoriteWordService::favoriteStatusChanged, this, [this, &service](const QString &key, bool favorited) {
        // An entry without an id has an empty m_entryKey, so an empty key would match it by
        // accident. Keys of other words are ignored.
        if (key.isEmpty() || (key != m_entryKey && !m_otherKeys.contains(key)))
            return;
        if (favorited) {
            setFavorited(true);
            return;
        }
        // The mark goes out only with the last record. With own key A and others B and C, losing B
        // leaves C and the mark stays; losing C as well leaves the decision to the cached status
        // of A.
        m_otherKeys.removeAll(key);
        const bool ownRecord = !m_entryKey.isEmpty() && key != m_entryKey
            && service._favoriteStatusCache.value(m_entryKey, false);
        setFavorited(ownRecord || !m_otherKeys.isEmpty());
    });
}

// Empty when the entry has no usable id.
QString DictionaryFavoriteManager::entryKeyOf(const DictionaryData &entry)
{
    const auto wordId = _generateWordId(entry);
    return wordId ? FavoriteWordService::wordKey(wordType, *wordId) : QString();
}

bool DictionaryFavoriteManager::isShown(const QString &entryKey) const
{
    // Before any check the mark is for whichever entry is toggled.
    return !m_entry || entryKeyOf(*m_entry) == entryKey;
}

QCoro::Task<void> DictionaryFavoriteManager::checkFavoriteStatus(std::optional<DictionaryData> entry)
{
    // Only the check of the entry on display sets the mark and ends the spinner: an earlier one
    // that answers later, or sooner, changes neither.
    const quint64 check = ++m_checkRound;
    // Cleared before anything is awaited, so a signal about the previous entry can't change the
    // mark of the new one.
    m_entryKey.clear();
    m_otherKeys.clear();
    m_entryWord.clear();
    m_entry = entry;
    // Remembered so that followSession can tell whether this check was made for the user who is
    // signed in now.
    m_checkedUser = sessionUser();
    // Runs on every check, so the connection has to be unique. Qt can recognise the duplicate only
    // because the slot is a member function, not a lambda.
    connect(&UserManager::_instance().userInfo, &zf::ObservableObject::valueChanged, this,
            &DictionaryFavoriteManager::followSession, Qt::UniqueConnection);
    // The spinner is ended here too: an older check still waiting has lost its round and will no
    // longer do it.
    if (!entry || !isLoggedIn()) {
        setFavorited(false);
        setChecking(false);
        co_return;
    }
    setChecking(true);
    try {
        auto *service = _favoriteWordService();
        const auto wordId = _generateWordId(*entry);
        const QString entryKey = wordId ? FavoriteWordService::wordKey(wordType, *wordId) : QString();
        const QString word = entry->russianWord();
        // Set before the first wait, so that changes the service reports in the meantime already
        // find their entry.
        m_entryKey = entryKey;
        m_entryWord = word;
        if (!service || !wordId) {
            setFavorited(false);
        } else {
            follow(*service);
            const auto own = co_await whileAlive(this, service->isWordFavorited(wordType, *wordId));
            // An empty result means the manager is gone, and no member may be touched any more.
            if (!own)
                co_return;
            bool favorited = *own;
            // Not favoured here: the same word may be a favourite from a word book.
            QStringList others;
            // The second query is needed only when the entry's own record doesn't already light
            // the mark.
            if (!favorited) {
                const auto found = co_await whileAlive(this, service->findFavoritesOfWord(word));
                if (!found)
                    co_return;
                for (const FavoriteWordResponse &record : *found) {
                    const QString key = FavoriteWordService::wordKey(record.wordType, record.wordId);
                    // The own key was answered by the first query, and a key listed twice would
                    // count one record as two.
                    if (key != entryKey && !others.contains(key))
                        others << key;
                }
            }
            // If check 4 is waiting when another entry starts check 5, the answer to 4 finds the
            // round at 5 and is dropped.
            if (check == m_checkRound) {
                m_otherKeys = others;
                setFavorited(favorited || !others.isEmpty());
            }
        }
    } catch (...) {
        log(QStringLiteral("检查收藏状态失败: ") + zf::errorText(std::current_exception()));
        if (check == m_checkRound)
            setFavorited(false);
    }
    if (check == m_checkRound)
        setChecking(false);
}

QCoro::Task<void> DictionaryFavoriteManager::toggleFavorite(std::optional<DictionaryData> entry)
{
    if (!entry)
        co_return;
    // One toggle at a time: a second tap during the wait would act on a mark that has been changed
    // but not yet confirmed.
    if (m_isToggling) {
        log(QStringLiteral("收藏操作进行中，忽略重复点击"));
        co_return;
    }
    if (!isLoggedIn()) {
        ToastUtils::showInfo(QStringLiteral("请先登录后再收藏单词"));
        co_return;
    }
    setToggling(true);
    // The answer is about this entry: another one shown meanwhile keeps its own mark.
    const QString toggledKey = entryKeyOf(*entry);
    try {
        // The mark on display picks the direction, so a word that is a favourite only through
        // another record is removed, not added a second time.
        if (m_isFavorited) {
            const bool before = m_isFavorited;
            setFavorited(false);
            const auto removed = co_await whileAlive(this, _removeFromFavorite(*entry));
            if (!removed)
                co_return;
            // The mark is restored only if the same entry is still shown; otherwise it belongs to
            // another entry by now.
            if (!*removed && isShown(toggledKey))
                setFavorited(before);
        } else if (!co_await whileAlive(this, _addToFavorite(*entry))) {
            co_return;
        }
    } catch (...) {
        log(QStringLiteral("收藏操作失败: ") + zf::errorText(std::current_exception()));
        ToastUtils::showError(QStringLiteral("操作失败，请稍后重试"));
    }
    // Reached after a failure as well, since the catch falls through; without it every later tap
    // would be ignored. Only a destroyed manager skips it.
    setToggling(false);
}

// Returns true only when all records it set out to remove are gone; on false the caller lights the
// mark again.
QCoro::Task<bool> DictionaryFavoriteManager::_removeFromFavorite(DictionaryData entry)
{
    auto *service = _favoriteWordService();
    if (!service) {
        ToastUtils::showError(QStringLiteral("收藏服务未初始化"));
        co_return false;
    }
    const auto wordId = _generateWordId(entry);
    const QString entryKey = wordId ? FavoriteWordService::wordKey(wordType, *wordId) : QString();
    // Read before the first wait, because the handler in follow() takes keys out of m_otherKeys
    // while the records are being removed.
    const bool fromElsewhere = !m_otherKeys.isEmpty();
    if (!wordId) {
        log(QStringLiteral("取消收藏失败: 单词没有可用的 id"));
        co_return false;
    }
    // Hand guard: the word has left the favourites also when the page is gone, and the toast says so.
    QPointer<DictionaryFavoriteManager> self(this);
    try {
        // The entry's own record, unless the mark came only from the word's records elsewhere.
        if (!fromElsewhere || service->getCachedFavoriteStatus(wordType, *wordId) == true) {
            auto removing = service->unfavoriteWordByWordId(wordType, *wordId);
            if (!co_await removing) {
                ToastUtils::showError(QStringLiteral("取消收藏失败，请稍后重试"));
                co_return false;
            }
        }
        // Then every other record of the same word, so the word is no favourite anywhere.
        bool removed = true;
        if (fromElsewhere) {
            // The records are fetched again because m_otherKeys holds only keys, while
            // unfavoriteWord needs the id of the record.
            auto finding = service->findFavoritesOfWord(entry.russianWord());
            const QList<FavoriteWordResponse> records = co_await finding;
            for (const FavoriteWordResponse &record : records) {
                // The entry's own record was dealt with above through its word id.
                if (FavoriteWordService::wordKey(record.wordType, record.wordId) == entryKey)
                    continue;
                auto removing = service->unfavoriteWord(record.id);
                // A refusal doesn't stop the loop. If the second of three records fails, the first
                // and third are still removed and the method reports false.
                if (co_await removing)
                    service->noteFavoriteRemoved(record);
                else
                    removed = false;
            }
        }
        if (removed) {
            // The pointer is tested first, as isShown and setFavorited both use members.
            if (self && self->isShown(entryKey))
                setFavorited(false);
            ToastUtils::showSuccess(QStringLiteral("已取消收藏"));
            co_return true;
        }
    } catch (...) {
        log(QStringLiteral("取消收藏失败: ") + zf::errorText(std::current_exception()));
    }
    // Reached after an exception and after a partial removal.
    ToastUtils::showError(QStringLiteral("取消收藏失败，请稍后重试"));
    co_return false;
}

QCoro::Task<void> DictionaryFavoriteManager::_addToFavorite(DictionaryData entry)
{
    auto *service = _favoriteWordService();
    if (!service) {
        ToastUtils::showError(QStringLiteral("收藏服务未初始化"));
        co_return;
    }
    try {
        // With categories already at hand the picker opens without a wait, so the checks for a
        // changed view are needed only in the branch below.
        QList<FavoriteCategoryResponse> categories = service->favoriteCategories();
        if (categories.isEmpty()) {
            // The categories may come after the learner went to another entry, opened a sheet over
            // this one or left its view for another home tab: the picker, about this entry, then
            // does not open.
            const QString tappedKey = entryKeyOf(entry);
            // A weak pointer, so a sheet destroyed during the wait reads as null instead of
            // leaving a stale address to compare.
            const QPointer<QQuickItem> onTop = AppOverlay::topEntry();
            const quint64 hides = m_viewHides;
            auto loaded = co_await whileAlive(this, service->getFavoriteCategories());
            if (!loaded)
                co_return;
            if (!isShown(tappedKey) || onTop != AppOverlay::topEntry() || hides != m_viewHides) {
                log(QStringLiteral("收藏分类已加载，词条或视图已改变，不再打开分类选择"));
                co_return;
            }
            categories = std::move(*loaded);
        }
        if (categories.isEmpty()) {
            ToastUtils::showError(QStringLiteral("没有可用的收藏分类，请先创建分类"));
            co_return;
        }
        const auto chosen = co_await whileAlive(this, chooser().choose(categories));
        // The outer level is empty when the manager is gone, the inner one when no category was
        // chosen; both end without a message.
        if (!chosen || !*chosen)
            co_return;
        const auto &categoryId = *chosen;
        const auto wordId = _generateWordId(entry);
        if (!wordId) {
            ToastUtils::showError(QStringLiteral("当前单词数据异常，无法收藏"));
            co_return;
        }
        const QString entryKey = entryKeyOf(entry);
        // Kept so that a refusal returns to the mark as it was just before the request, after the
        // picker has closed.
        const bool before = m_isFavorited;
        // Lit before the service answers, and only for the entry still on display, as the learner
        // may have moved on while the picker was open.
        if (isShown(entryKey))
            setFavorited(true);
        const auto added = co_await whileAlive(this, service->favoriteWord(*categoryId, *wordId, wordType, favoriteNote));
        if (!added)
            co_return;
        if (*added) {
            ToastUtils::showSuccess(QStringLiteral("已添加到收藏"));
        } else {
            if (isShown(entryKey))
                setFavorited(before);
            ToastUtils::showError(QStringLiteral("收藏失败，请稍后重试"));
        }
    } catch (...) {
        log(QStringLiteral("收藏失败: ") + zf::errorText(std::current_exception()));
        if (isShown(entryKeyOf(entry)))
            setFavorited(false);
        ToastUtils::showError(QStringLiteral("收藏失败，请稍后重试"));
    }
}

// All three setters announce through stateChanged, so a listener has to reread the flags to learn
// which one moved.
void DictionaryFavoriteManager::setFavorited(bool value)
{
    assignIfChanged(this, m_isFavorited, value, &DictionaryFavoriteManager::stateChanged);
}

void DictionaryFavoriteManager::setChecking(bool value)
{
    assignIfChanged(this, m_isCheckingFavorite, value, &DictionaryFavoriteManager::stateChanged);
}

void DictionaryFavoriteManager::setToggling(bool value)
{
    assignIfChanged(this, m_isToggling, value, &DictionaryFavoriteManager::stateChanged);
}
