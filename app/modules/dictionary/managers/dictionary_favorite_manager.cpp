#include "dictionary_favorite_manager.h"

#include "base/controller/assign_if_changed.h"
#include "base/controller/while_alive.h"

#include "global/services/auth_service.h"
#include "modules/favorites/favorite_word_service.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"

#include "container.h"
#include "error_text.h"

#include <QPointer>

namespace {

const QString kTag = QStringLiteral("DictionaryFavoriteManager");

void log(const QString &message) { LogUtils::printLog(kTag, message); }

} // namespace

DictionaryFavoriteManager::DictionaryFavoriteManager(QObject *parent) : QObject(parent) {}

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

bool DictionaryFavoriteManager::isLoggedIn()
{
    auto *auth = zf::Container::instance().tryFind<AuthService>();
    return auth && auth->isLoggedInValue();
}

FavoriteCategoryChooser &DictionaryFavoriteManager::chooser()
{
    if (auto *registered = zf::Container::instance().tryFind<FavoriteCategoryChooser>())
        return *registered;
    return *fallbackChooser;
}

QCoro::Task<void> DictionaryFavoriteManager::checkFavoriteStatus(std::optional<DictionaryData> entry)
{
    if (!entry || !isLoggedIn()) {
        setFavorited(false);
        co_return;
    }
    setChecking(true);
    try {
        auto *service = _favoriteWordService();
        const auto wordId = _generateWordId(*entry);
        if (!service || !wordId) {
            setFavorited(false);
        } else {
            const auto favorited = co_await whileAlive(this, service->isWordFavorited(wordType, *wordId));
            if (!favorited)
                co_return;
            setFavorited(*favorited);
        }
    } catch (...) {
        log(QStringLiteral("检查收藏状态失败: ") + zf::errorText(std::current_exception()));
        setFavorited(false);
    }
    setChecking(false);
}

QCoro::Task<void> DictionaryFavoriteManager::toggleFavorite(std::optional<DictionaryData> entry)
{
    if (!entry)
        co_return;
    if (m_isToggling) {
        log(QStringLiteral("收藏操作进行中，忽略重复点击"));
        co_return;
    }
    if (!isLoggedIn()) {
        ToastUtils::showInfo(QStringLiteral("请先登录后再收藏单词"));
        co_return;
    }
    setToggling(true);
    try {
        if (m_isFavorited) {
            const bool before = m_isFavorited;
            setFavorited(false);
            const auto removed = co_await whileAlive(this, _removeFromFavorite(*entry));
            if (!removed)
                co_return;
            if (!*removed)
                setFavorited(before);
        } else if (!co_await whileAlive(this, _addToFavorite(*entry))) {
            co_return;
        }
    } catch (...) {
        log(QStringLiteral("收藏操作失败: ") + zf::errorText(std::current_exception()));
        ToastUtils::showError(QStringLiteral("操作失败，请稍后重试"));
    }
    setToggling(false);
}

QCoro::Task<bool> DictionaryFavoriteManager::_removeFromFavorite(DictionaryData entry)
{
    auto *service = _favoriteWordService();
    if (!service) {
        ToastUtils::showError(QStringLiteral("收藏服务未初始化"));
        co_return false;
    }
    const auto wordId = _generateWordId(entry);
    if (!wordId) {
        log(QStringLiteral("取消收藏失败: 单词没有可用的 id"));
        co_return false;
    }
    // Hand guard: the word has left the favourites also when the page is gone, and the toast says so.
    QPointer<DictionaryFavoriteManager> self(this);
    try {
        auto removing = service->unfavoriteWordByWordId(wordType, *wordId);
        const bool removed = co_await removing;
        if (removed) {
            if (self)
                setFavorited(false);
            ToastUtils::showSuccess(QStringLiteral("已取消收藏"));
            co_return true;
        }
    } catch (...) {
        log(QStringLiteral("取消收藏失败: ") + zf::errorText(std::current_exception()));
    }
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
        QList<FavoriteCategoryResponse> categories = service->favoriteCategories();
        if (categories.isEmpty()) {
            auto loaded = co_await whileAlive(this, service->getFavoriteCategories());
            if (!loaded)
                co_return;
            categories = std::move(*loaded);
        }
        if (categories.isEmpty()) {
            ToastUtils::showError(QStringLiteral("没有可用的收藏分类，请先创建分类"));
            co_return;
        }
        const auto chosen = co_await whileAlive(this, chooser().choose(categories));
        if (!chosen || !*chosen)
            co_return;
        const auto &categoryId = *chosen;
        const auto wordId = _generateWordId(entry);
        if (!wordId) {
            ToastUtils::showError(QStringLiteral("当前单词数据异常，无法收藏"));
            co_return;
        }
        const bool before = m_isFavorited;
        setFavorited(true);
        const auto added = co_await whileAlive(this, service->favoriteWord(*categoryId, *wordId, wordType, favoriteNote));
        if (!added)
            co_return;
        if (*added) {
            ToastUtils::showSuccess(QStringLiteral("已添加到收藏"));
        } else {
            setFavorited(before);
            ToastUtils::showError(QStringLiteral("收藏失败，请稍后重试"));
        }
    } catch (...) {
        log(QStringLiteral("收藏失败: ") + zf::errorText(std::current_exception()));
        setFavorited(false);
        ToastUtils::showError(QStringLiteral("收藏失败，请稍后重试"));
    }
}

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
