#include "favorite_word_button_state.h"

#include "base/controller/assign_if_changed.h"
#include "base/controller/while_alive.h"

#include "favorite_category_selector.h"

#include "global/services/auth_service.h"
#include "modules/favorites/favorite_word_service.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"
#include "widgets/app_overlay.h"

#include "container.h"
#include "error_text.h"
#include "router.h"

#include <QPointer>

#include <exception>

namespace {

const QString kTag = QStringLiteral("FavoriteWordButton");

bool hasCyrillic(const QString &text)
{
    for (const QChar c : text)
        if ((c.unicode() >= 0x0400 && c.unicode() <= 0x04FF))
            return true;
    return false;
}

} // namespace

bool favoriteButtonUserSignedIn()
{
    auto *auth = zf::Container::instance().tryFind<AuthService>();
    return auth && auth->isLoggedInValue();
}

FavoriteWordButtonState::FavoriteWordButtonState(QObject *parent)
    : QObject(parent), m_service(FavoriteWordService::registerOnce())
{
    // Another heart of the same word (or any other change the service learns of) shows here too.
    connect(&m_service, &FavoriteWordService::favoriteStatusChanged, this, [this](const QString &key, bool favorited) {
        if (!m_started || m_wordId.isEmpty())
            return;
        if (key == FavoriteWordService::wordKey(wordType, m_wordId)) {
            setFavorite(favorited || !m_otherRecords.isEmpty());
            return;
        }
        for (qsizetype i = 0; i < m_otherRecords.size(); ++i) {
            if (FavoriteWordService::wordKey(m_otherRecords.at(i).first, m_otherRecords.at(i).second) != key || favorited)
                continue;
            m_otherRecords.removeAt(i);
            if (m_otherRecords.isEmpty() && m_service.getCachedFavoriteStatus(wordType, m_wordId) != true)
                setFavorite(false);
            return;
        }
    });
}

FavoriteWordButtonState::~FavoriteWordButtonState()
{
    m_debounce.cancel();
}

void FavoriteWordButtonState::setFavorite(bool favorite)
{
    assignIfChanged(this, m_isFavorite, favorite, &FavoriteWordButtonState::isFavoriteChanged);
}

void FavoriteWordButtonState::setLoading(bool loading)
{
    assignIfChanged(this, m_isLoading, loading, &FavoriteWordButtonState::isLoadingChanged);
}

void FavoriteWordButtonState::start()
{
    if (m_started)
        return;
    m_started = true;
    _checkFavoriteStatusWithDebounce();
}

void FavoriteWordButtonState::setWordId(const QString &wordId)
{
    if (wordId == m_wordId)
        return;
    const QString previous = m_wordId;
    m_wordId = wordId;
    emit wordIdChanged();
    if (!m_started)
        return;
    LogUtils::printLog(kTag, QStringLiteral("单词ID已改变，重新检查收藏状态: ") + previous + QStringLiteral(" -> ") + wordId);
    m_otherRecords.clear();
    setFavorite(false);
    m_queryWordId.reset();
    m_debounce.cancel();
    _checkFavoriteStatusWithDebounce();
}

void FavoriteWordButtonState::_checkFavoriteStatusWithDebounce()
{
    if (m_queryRunning && m_queryWordId == m_wordId)
        return;
    m_debounce.cancel();
    if (const auto cached = m_service.getCachedFavoriteStatus(wordType, m_wordId)) {
        setFavorite(*cached);
        return;
    }
    m_debounce = zf::Clock::instance().singleShot(debounce, this, [this] { _checkFavoriteStatus(); });
}

QCoro::Task<void> FavoriteWordButtonState::_checkFavoriteStatus()
{
    const QString wordId = m_wordId;
    if (m_queryRunning && m_queryWordId == wordId)
        co_return;
    m_queryRunning = true;
    m_queryWordId = wordId;
    try {
        const auto favorited = co_await whileAlive(this, m_service.isWordFavorited(wordType, wordId));
        if (!favorited)
            co_return;
        if (m_wordId == wordId)
            setFavorite(*favorited);
        // Not a favourite under its own key: a Russian word may be one under a look-up's.
        const QString text = m_word;
        if (!*favorited && m_wordId == wordId && hasCyrillic(text)) {
            const auto found = co_await whileAlive(this, m_service.findFavoritesOfWord(text));
            if (!found)
                co_return;
            if (m_wordId == wordId) {
                m_otherRecords.clear();
                for (const FavoriteWordResponse &record : *found)
                    if (record.wordType != wordType || record.wordId != wordId)
                        m_otherRecords.append({record.wordType, record.wordId});
                if (!m_otherRecords.isEmpty())
                    setFavorite(true);
            }
        }
    } catch (...) {
        LogUtils::printLog(kTag, QStringLiteral("检查收藏状态失败: ") + zf::errorText(std::current_exception()), QString(), LogLevel::warn);
    }
    // A newer look-up (another word) keeps its own running mark.
    if (m_queryWordId == wordId)
        m_queryRunning = false;
}

QCoro::Task<void> FavoriteWordButtonState::_toggleFavorite()
{
    if (!favoriteButtonUserSignedIn()) {
        ToastUtils::showInfo(QStringLiteral("请先登录后再收藏单词"));
        co_return;
    }
    // A tap on the heart emptied by a removal still under way is refused as well: an add of the
    // same word beside it would land in either order with the removal (whose refusal fills the
    // heart again).
    if (m_isLoading || m_toggling)
        co_return;
    const QString wordId = m_wordId;
    m_toggling = true;
    try {
        if (m_isFavorite) {
            setFavorite(false);
            const auto removed = co_await whileAlive(this, _unfavoriteWord());
            if (!removed)
                co_return;
            // The refused removal gives the heart back (unless the heart shows another word now).
            if (!*removed && m_wordId == wordId)
                setFavorite(true);
        } else {
            setLoading(true);
            if (!co_await whileAlive(this, _favoriteWord()))
                co_return;
        }
    } catch (...) {
        LogUtils::printLog(kTag, QStringLiteral("切换收藏状态失败: ") + zf::errorText(std::current_exception()), QString(), LogLevel::error);
        ToastUtils::showError(QStringLiteral("操作失败，请稍后重试"));
    }
    m_toggling = false;
    setLoading(false);
}

QCoro::Task<void> FavoriteWordButtonState::_favoriteWord()
{
    // Hand guard: once a category is chosen the word is saved and the toast says so, also when the
    // heart is gone by then.
    QPointer<FavoriteWordButtonState> self(this);
    const QString wordId = m_wordId;
    const QString note = m_source + QStringLiteral("收藏");
    // The service outlives every heart; `this` is touched only while the heart is alive.
    FavoriteWordService &service = m_service;
    // The page the heart was tapped on and what lay on top of it: the categories may come after
    // the learner moved on.
    const QPointer<zf::RouteContext> page = zf::Router::instance().current();
    const QPointer<QQuickItem> onTop = AppOverlay::topEntry();
    try {
        if (!co_await whileAlive(this, service.getFavoriteCategories()))
            co_return;
        // A picker that comes late opens over nothing else: not once the heart shows another word
        // (a card swiped meanwhile), nor over a page gone to or a sheet opened meanwhile. The word
        // stays as it was.
        if (m_wordId != wordId || page != zf::Router::instance().current() || onTop != AppOverlay::topEntry()) {
            LogUtils::printLog(kTag, QStringLiteral("收藏分类已加载，单词或页面已改变，不再打开分类选择: ") + wordId);
            co_return;
        }
        if (service.favoriteCategories().isEmpty()) {
            ToastUtils::showError(QStringLiteral("没有可用的收藏分类，请先创建分类"));
            co_return;
        }
        auto picking = FavoriteCategorySelector::show(service.favoriteCategories());
        const std::optional<qint64> categoryId = co_await picking;
        if (!categoryId) {
            LogUtils::printLog(kTag, QStringLiteral("用户取消了收藏操作"));
            co_return;
        }
        auto saving = service.favoriteWord(*categoryId, wordId, wordType, note);
        const bool saved = co_await saving;
        if (!saved) {
            ToastUtils::showError(QStringLiteral("收藏失败，请稍后重试"));
            co_return;
        }
        if (self && m_wordId == wordId)
            setFavorite(true);
        ToastUtils::showSuccess(QStringLiteral("已添加到收藏"));
    } catch (...) {
        LogUtils::printLog(kTag, QStringLiteral("收藏单词失败: ") + zf::errorText(std::current_exception()), QString(), LogLevel::error);
        ToastUtils::showError(QStringLiteral("收藏失败，请稍后重试"));
    }
}

QCoro::Task<bool> FavoriteWordButtonState::_unfavoriteWord()
{
    try {
        // Its own record when it has one, then the word's records under other keys. Nothing of the
        // heart is read after the first await: the service outlives it.
        FavoriteWordService &service = m_service;
        const QList<QPair<QString, QString>> others = m_otherRecords;
        bool removed = true;
        if (others.isEmpty() || service.getCachedFavoriteStatus(wordType, m_wordId) == true) {
            auto removal = service.unfavoriteWordByWordId(wordType, m_wordId);
            removed = co_await removal;
        }
        for (const auto &[type, id] : others) {
            if (!removed)
                break;
            auto removal = service.unfavoriteWordByWordId(type, id);
            removed = co_await removal;
        }
        if (removed) {
            ToastUtils::showSuccess(QStringLiteral("已从收藏中移除"));
            co_return true;
        }
        ToastUtils::showError(QStringLiteral("取消收藏失败，请稍后重试"));
        co_return false;
    } catch (...) {
        LogUtils::printLog(kTag, QStringLiteral("取消收藏失败: ") + zf::errorText(std::current_exception()), QString(), LogLevel::error);
        ToastUtils::showError(QStringLiteral("取消收藏失败，请稍后重试"));
        co_return false;
    }
}
