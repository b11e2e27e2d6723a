/*
 * Holds the state of one preview card and runs its favourite, speech and look-up actions. start()
 * listens for favourite changes and then asks once for the current status; after that taps drive
 * everything. The asynchronous work is written as coroutines whose tasks the callers drop, so each
 * one deals with its own errors and with the card being destroyed while it waits. Values needed
 * after a wait are copied into locals first, and members are touched again only through a liveness
 * check.
 */
#include "daily_word_item_state.h"

#include "base/controller/assign_if_changed.h"

#include "base/controller/current_error.h"
#include "base/controller/while_alive.h"
#include "speech/hybrid_tts_service.h"
#include "modules/favorites/favorite_word_service.h"
#include "modules/word_widgets/favorite_category_selector.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"
#include "widgets/app_overlay.h"
#include "word_query_opener.h"

#include "container.h"

#include <QPointer>

namespace {

// One speaker shared by every card, created on first use. It starts as an empty std::function,
// which _playPronunciation() reads as "use the real speech service".
DailyWordItemState::Speaker &speakerSeam()
{
    static DailyWordItemState::Speaker speaker;
    return speaker;
}

void log(const QString &message) { LogUtils::printLog(DailyWordItemState::tag, message); }

} // namespace

DailyWordItemState::DailyWordItemState(QObject *parent) : QObject(parent) {}

DailyWordItemState::~DailyWordItemState() = default;

void DailyWordItemState::setSpeakerForTesting(Speaker speaker) { speakerSeam() = std::move(speaker); }

void DailyWordItemState::setWordId(const QString &wordId)
{
    // Id and word share the one wordChanged signal, so a listener has to read both properties
    // again.
    assignIfChanged(this, m_wordId, wordId, &DailyWordItemState::wordChanged);
}

void DailyWordItemState::setWord(const QString &word)
{
    assignIfChanged(this, m_word, word, &DailyWordItemState::wordChanged);
}

void DailyWordItemState::setFavorited(bool favorited)
{
    assignIfChanged(this, _isFavorited, favorited, &DailyWordItemState::isFavoritedChanged);
}

void DailyWordItemState::setProcessing(bool processing)
{
    assignIfChanged(this, _isProcessing, processing, &DailyWordItemState::isProcessingChanged);
}

void DailyWordItemState::start()
{
    // A second call would connect the handler again and repeat the status request.
    if (m_started)
        return;
    m_started = true;
    // Whatever changes the word's favourite state (this card, a heart elsewhere, the look-up
    // sheet) shows on the card at once.
    connect(&FavoriteWordService::registerOnce(), &FavoriteWordService::favoriteStatusChanged, this,
            [this](const QString &key, bool favorited) {
                // The id is read when the signal arrives, not when the connection is made, so a
                // later setWordId() is followed. Without an id the card takes no status at all.
                if (!m_wordId.isEmpty() && key == FavoriteWordService::wordKey(wordType, m_wordId))
                    setFavorited(favorited);
            });
    // Reads m_wordId right away, so the id has to be set before start().
    _checkFavoriteStatus();
}

QCoro::Task<void> DailyWordItemState::_checkFavoriteStatus()
{
    try {
        const auto favorited = co_await whileAlive(this, FavoriteWordService::registerOnce().isWordFavorited(wordType, m_wordId));
        // Tests whether there is an answer, not what it says: a plain "not favourited" still
        // passes and sets the heart to false, while an empty result means the card is gone.
        if (favorited)
            setFavorited(*favorited);
    } catch (...) {
        log(QStringLiteral("检查收藏状态失败: ") + currentErrorText());
    }
}

void DailyWordItemState::toggleMeaning()
{
    // The flag is flipped and announced before speech begins, so the meaning shows without waiting
    // for audio. Only revealing speaks; hiding does not stop a pronunciation that is still
    // running.
    _showMeaning = !_showMeaning;
    emit showMeaningChanged();
    if (_showMeaning)
        _playPronunciation();
}

QCoro::Task<void> DailyWordItemState::_playPronunciation()
{
    // A copy in the coroutine's own frame: the card may get another word, or be destroyed, while
    // the speech is awaited. Nothing after the wait reads a member.
    const QString word = m_word;
    try {
        if (speakerSeam()) {
            auto speaking = speakerSeam()(word, QStringLiteral("ru"));
            co_await speaking;
            co_return;
        }
        // The speech service is process-wide and outlives the card.
        QPointer<HybridTtsService> tts = zf::Container::instance().tryFind<HybridTtsService>();
        // With no speech service registered the card stays silent, and no error is logged.
        if (!tts)
            co_return;
        auto speaking = tts->speak(word, QStringLiteral("ru"));
        co_await speaking;
    } catch (...) {
        log(QStringLiteral("播放发音失败: ") + currentErrorText());
    }
}

QCoro::Task<void> DailyWordItemState::_toggleFavorite()
{
    // Set before the first wait and released at the very end, this flag makes a second tap on the
    // heart do nothing while a request or the category picker is still open.
    if (_isProcessing)
        co_return;
    setProcessing(true);
    // Hand guard: the favourite's outcome is told by its toast also once the card is gone.
    QPointer<DailyWordItemState> self(this);
    // Taken now so that the request, the saving and the log all concern the word that was tapped,
    // even if the card shows another one by then.
    const QString wordId = m_wordId;
    FavoriteWordService &service = FavoriteWordService::registerOnce();
    try {
        if (_isFavorited) {
            auto removal = service.unfavoriteWordByWordId(wordType, wordId);
            const bool removed = co_await removal;
            if (removed) {
                ToastUtils::showSuccess(QStringLiteral("取消收藏成功"));
                // The toast above needs no card; the heart does. A failed removal leaves the heart
                // as it was.
                if (self)
                    setFavorited(false);
            } else {
                ToastUtils::showError(QStringLiteral("取消收藏失败"));
            }
        } else {
            // What lay on top when the heart was tapped: the categories may come after the learner
            // opened the word's look-up sheet or another view, and the picker does not open over it.
            const QPointer<QQuickItem> onTop = AppOverlay::topEntry();
            // Categories are fetched only when the service holds none. The list is read from the
            // service again after the wait, so a load that brought nothing ends in the message
            // below.
            if (service.favoriteCategories().isEmpty()) {
                auto loading = service.getFavoriteCategories();
                co_await loading;
            }
            if (service.favoriteCategories().isEmpty()) {
                ToastUtils::showError(QStringLiteral("没有可用的收藏分类，请先创建分类"));
            } else if (onTop != AppOverlay::topEntry()) {
                log(QStringLiteral("收藏分类已加载，另一视图已打开，不再打开分类选择: ") + wordId);
            } else if (self) {
                // Reached only with the same view on top as at the tap (none both times counts as
                // the same) and with the card still alive.
                auto picking = FavoriteCategorySelector::show(service.favoriteCategories());
                const std::optional<qint64> categoryId = co_await picking;
                // No value means no category was chosen: nothing is saved and no toast appears.
                if (categoryId) {
                    auto saving = service.favoriteWord(*categoryId, wordId, wordType);
                    const bool saved = co_await saving;
                    if (saved) {
                        ToastUtils::showSuccess(QStringLiteral("收藏成功"));
                        if (self)
                            setFavorited(true);
                    } else {
                        ToastUtils::showError(QStringLiteral("收藏失败"));
                    }
                }
            }
        }
    } catch (...) {
        // Uses only statics and free functions, because the card may already be gone when an
        // awaited call throws.
        log(QStringLiteral("收藏操作失败: ") + currentErrorText());
        ToastUtils::showError(QStringLiteral("操作失败"));
    }
    // No branch above returns early, so success, failure, a dismissed picker and an exception all
    // come through here and unlock the heart.
    if (self)
        setProcessing(false);
}

void DailyWordItemState::openDictionary() { WordQueryOpener::instance().open(m_word); }
