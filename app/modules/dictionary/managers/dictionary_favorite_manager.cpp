#include "dictionary_favorite_manager.h"

#include "base/controller/assign_if_changed.h"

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
    QPointer<DictionaryFavoriteManager> self(this);
    setChecking(true);
    try {
        auto *service = _favoriteWordService();
        const auto wordId = _generateWordId(*entry);
        if (!service || !wordId) {
            setFavorited(false);
        } else {
            auto asking = service->isWordFavorited(wordType, *wordId);
            const bool favorited = co_await asking;
            if (!self)
                co_return;
            setFavorited(favorited);
        }
    } catch (...) {
        log(QStringLiteral("检查收藏状态失败: ") + zf::errorText(std::current_exception()));
        if (!self)
            co_return;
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
    QPointer<DictionaryFavoriteManager> self(this);
    setToggling(true);
    try {
        if (m_isFavorited) {
            const bool before = m_isFavorited;
            setFavorited(false);
            auto removing = _removeFromFavorite(*entry);
            const bool removed = co_await removing;
            if (!self)
                co_return;
            if (!removed)
                setFavorited(before);
        } else {
            auto adding = _addToFavorite(*entry);
            co_await adding;
            if (!self)
                co_return;
        }
    } catch (...) {
        log(QStringLiteral("收藏操作失败: ") + zf::errorText(std::current_exception()));
        ToastUtils::showError(QStringLiteral("操作失败，请稍后重试"));
    }
    if (self)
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
    QPointer<DictionaryFavoriteManager> self(this);
    try {
        QList<FavoriteCategoryResponse> categories = service->favoriteCategories();
        if (categories.isEmpty()) {
            auto loading = service->getFavoriteCategories();
            categories = co_await loading;
        }
        if (!self)
            co_return;
        if (categories.isEmpty()) {
            ToastUtils::showError(QStringLiteral("没有可用的收藏分类，请先创建分类"));
            co_return;
        }
        auto choosing = chooser().choose(categories);
        const auto categoryId = co_await choosing;
        if (!self || !categoryId)
            co_return;
        const auto wordId = _generateWordId(entry);
        if (!wordId) {
            ToastUtils::showError(QStringLiteral("当前单词数据异常，无法收藏"));
            co_return;
        }
        const bool before = m_isFavorited;
        setFavorited(true);
        auto favoring = service->favoriteWord(*categoryId, *wordId, wordType, favoriteNote);
        const bool added = co_await favoring;
        if (!self)
            co_return;
        if (added) {
            ToastUtils::showSuccess(QStringLiteral("已添加到收藏"));
        } else {
            setFavorited(before);
            ToastUtils::showError(QStringLiteral("收藏失败，请稍后重试"));
        }
    } catch (...) {
        log(QStringLiteral("收藏失败: ") + zf::errorText(std::current_exception()));
        if (self)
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
