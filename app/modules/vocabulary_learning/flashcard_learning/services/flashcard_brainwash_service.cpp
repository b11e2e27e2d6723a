#include "flashcard_brainwash_service.h"

#include "modules/favorites/favorite_words_brainwash_service.h"
#include "modules/favorites/queued_observer.h"

#include "global/services/background_audio_service.h"
#include "speech/tts_preload_manager.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"

#include "error_text.h"

#include <QPointer>

#include <algorithm>

namespace {

const QString kTag = QStringLiteral("FlashcardBrainwashService");

void log(const QString &message, const QString &secTag = QString()) { LogUtils::printLog(kTag, message, secTag); }

QList<int> sorted(const QSet<int> &set)
{
    QList<int> list(set.begin(), set.end());
    std::sort(list.begin(), list.end());
    return list;
}

QString russianOf(const FlashcardData &card, bool isSentenceMode)
{
    return isSentenceMode ? card.sentence.value_or(QString()) : card.word;
}

} // namespace

FlashcardBrainwashService::FlashcardBrainwashService(QObject *parent) : QObject(parent)
{
    auto &container = zf::Container::instance();
    m_audio = container.tryFind<BackgroundAudioService>();
    m_preload = container.tryFind<TtsPreloadManager>();
}

FlashcardBrainwashService::~FlashcardBrainwashService() { m_subscriptions.clear(); }

void FlashcardBrainwashService::onClose() { m_subscriptions.clear(); }

void FlashcardBrainwashService::setBrainwashRepeatCount(int count) { set(m_repeatCount, std::clamp(count, 1, 10)); }

void FlashcardBrainwashService::setBrainwashPlaybackSpeed(double speed)
{
    speed = std::clamp(speed, 0.5, 2.0);
    if (speed == m_playbackSpeed)
        return;
    m_playbackSpeed = speed;
    // A running loop takes the new speed from its next item; the stored speech rate is not touched.
    if (m_isBrainwashMode && m_audio)
        m_audio->updatePlaybackSpeed(speed);
    log(QStringLiteral("洗脑播放速度: %1x").arg(speed, 0, 'f', 1));
    emit changed();
}

QSet<int> FlashcardBrainwashService::_resolveSelection(int count, const QSet<int> &selection)
{
    // The same rule as the favourites' looped listening.
    return FavoriteWordsBrainwashService::_resolveSelection(count, selection);
}

QSet<int> FlashcardBrainwashService::getSelectedIndices(int cardCount) const
{
    return _resolveSelection(cardCount, QSet<int>(m_selectedIndices.begin(), m_selectedIndices.end()));
}

void FlashcardBrainwashService::setSelectedIndices(int cardCount, const QSet<int> &selection)
{
    m_selectedIndices = sorted(_resolveSelection(cardCount, selection));
    m_selectedCount = int(m_selectedIndices.size());
    emit changed();
}

QList<QVariantMap> FlashcardBrainwashService::queueItems(const QList<FlashcardData> &cards, const QList<int> &positions,
                                                         bool isSentenceMode)
{
    QList<QVariantMap> items;
    for (int index : positions) {
        if (index < 0 || index >= cards.size())
            continue;
        const FlashcardData &card = cards.at(index);
        const QString russian = russianOf(card, isSentenceMode);
        if (russian.isEmpty() && card.translation.isEmpty())
            continue;
        items.append(QVariantMap{{QStringLiteral("russian"), russian},
                                 {QStringLiteral("chinese"), card.translation},
                                 {QStringLiteral("id"), card.id},
                                 {QStringLiteral("sourceIndex"), QString::number(index)}});
    }
    return items;
}

void FlashcardBrainwashService::startBrainwash(const QList<FlashcardData> &cards, bool isSentenceMode, const QSet<int> &selection)
{
    if (cards.isEmpty()) {
        ToastUtils::showInfo(QStringLiteral("没有可用的单词"));
        return;
    }
    m_cards = cards;
    m_isSentenceMode = isSentenceMode;
    const QSet<int> previous(m_selectedIndices.begin(), m_selectedIndices.end());
    const QSet<int> chosen = _resolveSelection(int(m_cards.size()), selection);
    m_selectedIndices = sorted(chosen);
    m_selectedCount = int(m_selectedIndices.size());
    m_isBrainwashMode = true;
    m_isPaused = false;
    m_currentRepeat = 0;
    m_currentWordIndex = m_selectedIndices.isEmpty() ? 0 : m_selectedIndices.first();
    log(QStringLiteral("开始洗脑模式: %1 张卡片, 已选择 %2 张").arg(m_cards.size()).arg(m_selectedCount));
    emit changed();
    emit currentCardChanged(m_currentWordIndex);
    _preloadBrainwashAudios(m_selectedIndices);
    const int startIndex = previous == chosen && m_lastQueueIndex >= 1 ? m_lastQueueIndex : 0;
    _startBackgroundBrainwash(m_selectedIndices, startIndex);
}

QCoro::Task<void> FlashcardBrainwashService::_startBackgroundBrainwash(QList<int> positions, int startIndex)
{
    const QString secTag = kTag + QStringLiteral("._startBackgroundBrainwash");
    QList<int> playable;
    for (int index : positions)
        if (index >= 0 && index < m_cards.size())
            playable.append(index);
    if (playable.isEmpty())
        co_return;
    const QList<QVariantMap> items = queueItems(m_cards, playable, m_isSentenceMode);
    if (items.isEmpty()) {
        ToastUtils::showInfo(QStringLiteral("没有可用的单词进行洗脑训练"));
        co_return;
    }
    m_lastQueueLength = 0;
    if (!m_audio) {
        log(QStringLiteral("启动后台洗脑模式失败: 后台播放服务不可用"), secTag);
        co_return;
    }
    try {
        QPointer<FlashcardBrainwashService> self(this);
        auto started = m_audio->startBackgroundPlayback(m_repeatCount, startIndex, items, m_playbackSpeed);
        co_await started;
        if (!self)
            co_return;
        _listenToBackgroundPlayback();
        log(QStringLiteral("后台洗脑模式已启动: %1 个单词").arg(items.size()));
    } catch (...) {
        log(QStringLiteral("启动后台洗脑模式失败: ") + zf::errorText(std::current_exception()), secTag);
    }
}

QCoro::Task<void> FlashcardBrainwashService::_preloadBrainwashAudios(QList<int> positions)
{
    if (positions.isEmpty() || !m_preload)
        co_return;
    try {
        log(QStringLiteral("开始预加载洗脑模式音频..."));
        QList<QVariantMap> entries;
        const auto entry = [](const QString &text, const char *language) {
            return QVariantMap{{QStringLiteral("text"), text}, {QStringLiteral("language"), QString::fromLatin1(language)},
                               {QStringLiteral("priority"), QStringLiteral("high")}};
        };
        for (const QVariantMap &item : queueItems(m_cards, positions, m_isSentenceMode)) {
            const QString russian = item.value(QStringLiteral("russian")).toString();
            const QString chinese = item.value(QStringLiteral("chinese")).toString();
            if (!russian.isEmpty())
                entries.append(entry(russian, "ru"));
            if (!chinese.isEmpty())
                entries.append(entry(chinese, "zh"));
        }
        const int count = int(entries.size());
        auto preload = m_preload->preloadTextList(entries, TtsPreloadPriority::high);
        co_await preload;
        log(QStringLiteral("洗脑模式音频预加载: %1 条").arg(count));
    } catch (...) {
        log(QStringLiteral("预加载洗脑音频失败: ") + zf::errorText(std::current_exception()),
            kTag + QStringLiteral("._preloadBrainwashAudios"));
    }
}

void FlashcardBrainwashService::_setCurrentWordIndex(int index)
{
    if (index < 0 || index >= m_cards.size() || index == m_currentWordIndex)
        return;
    m_currentWordIndex = index;
    emit changed();
    if (m_isBrainwashMode)
        emit currentCardChanged(index);
}

void FlashcardBrainwashService::_listenToBackgroundPlayback()
{
    m_subscriptions.clear();
    BackgroundAudioService *audio = m_audio;
    // Queued, each with the value it changed to: when the player ends its queue it sets the
    // position to 0 and the length to 0 together, and the position handler then sees the length
    // at 0 and keeps the last position, which tells the end of the queue from a stop elsewhere.
    m_subscriptions.push_back(everQueued<int>(audio->totalLength.bindable(), this, [this](const int &length) {
        if (length > 0)
            m_lastQueueLength = length;
        emit changed();
    }));
    m_subscriptions.push_back(everQueued<int>(audio->currentIndex.bindable(), this, [this, audio](const int &index) {
        if (audio->totalLength.value() > 0)
            m_lastQueueIndex = index;
        emit changed();
    }));
    m_subscriptions.push_back(everQueued<int>(audio->currentSourceIndex.bindable(), this,
                                              [this](const int &source) { _setCurrentWordIndex(source); }));
    m_subscriptions.push_back(everQueued<int>(audio->currentRepeatIndex.bindable(), this,
                                              [this](const int &repeat) { set(m_currentRepeat, repeat); }));
    m_subscriptions.push_back(
        everQueued<bool>(audio->isPlaying.bindable(), this, [this](const bool &playing) { _onPlayingChanged(playing); }));
    m_subscriptions.push_back(everQueued<QString>(audio->currentText.bindable(), this,
                                                  [this](const QString &text) { set(m_currentText, text); }));
    m_subscriptions.push_back(everQueued<QString>(audio->currentLanguage.bindable(), this, [this](const QString &language) {
        set(m_isPlayingRussian, language == u"ru");
    }));

    // The player announced its first entry before these listeners existed: read it once.
    try {
        const QVariantMap info = audio->getCurrentPlaybackInfo();
        _setCurrentWordIndex(info.value(QStringLiteral("currentSourceIndex"), -1).toInt());
        m_currentRepeat = info.value(QStringLiteral("currentRepeatIndex"), 0).toInt();
        m_currentText = info.value(QStringLiteral("currentText")).toString();
        m_isPlayingRussian = info.value(QStringLiteral("currentLanguage"), QStringLiteral("ru")).toString() == u"ru";
        m_lastQueueIndex = info.value(QStringLiteral("currentIndex"), 0).toInt();
        const int length = info.value(QStringLiteral("totalLength"), 0).toInt();
        if (length > 0)
            m_lastQueueLength = length;
        log(QStringLiteral("首帧同步: queueIdx=%1, sourceIdx=%2, text=%3").arg(m_lastQueueIndex).arg(m_currentWordIndex).arg(m_currentText));
        emit changed();
    } catch (...) {
    }
}

void FlashcardBrainwashService::_onPlayingChanged(bool playing)
{
    if (playing || !m_isBrainwashMode)
        return;
    const QVariantMap info = getBackgroundPlaybackInfo();
    const bool paused = info.value(QStringLiteral("isPaused"), false).toBool();
    const int length = info.value(QStringLiteral("totalLength"), 0).toInt();
    if (paused) {
        set(m_isPaused, true);
        return;
    }
    if (m_lastQueueLength > 0 && m_lastQueueIndex >= m_lastQueueLength - 1 && length == 0) {
        stopBrainwash();
        emit finishedAll();
        ToastUtils::showSuccess(QStringLiteral("已完成所有单词的洗脑训练"));
        return;
    }
    // Stopped from elsewhere before its end: paused, so the learner can resume where it was.
    set(m_isPaused, true);
}

QCoro::Task<void> FlashcardBrainwashService::pauseBrainwash()
{
    if (!m_isBrainwashMode)
        co_return;
    set(m_isPaused, true);
    if (m_audio) {
        auto pausing = m_audio->pauseBackgroundPlayback();
        co_await pausing;
    }
}

QCoro::Task<void> FlashcardBrainwashService::resumeBrainwash()
{
    if (!m_isBrainwashMode)
        co_return;
    set(m_isPaused, false);
    if (getBackgroundPlaybackInfo().value(QStringLiteral("totalLength"), 0).toInt() < 1) {
        auto restart = _startBackgroundBrainwash(m_selectedIndices, m_lastQueueIndex);
        co_await restart;
        co_return;
    }
    if (m_audio) {
        auto resuming = m_audio->resumeBackgroundPlayback();
        co_await resuming;
    }
}

void FlashcardBrainwashService::stopBrainwash()
{
    m_isBrainwashMode = false;
    m_isPaused = false;
    m_currentWordIndex = 0;
    m_currentRepeat = 0;
    m_currentText.clear();
    m_isPlayingRussian = true;
    m_lastQueueIndex = 0;
    m_lastQueueLength = 0;
    if (m_audio)
        m_audio->stopBackgroundPlayback();
    m_subscriptions.clear();
    log(QStringLiteral("停止洗脑模式"));
    emit changed();
}

QVariantMap FlashcardBrainwashService::getBackgroundPlaybackInfo() const
{
    return m_audio ? m_audio->getCurrentPlaybackInfo() : QVariantMap();
}
