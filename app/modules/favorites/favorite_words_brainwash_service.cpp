#include "favorite_words_brainwash_service.h"

#include "queued_observer.h"

#include "global/services/background_audio_service.h"
#include "speech/tts_preload_manager.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"

#include <algorithm>
#include <exception>

namespace {

const QString kTag = QStringLiteral("FavoriteWordsBrainwashService");

void log(const QString &message, const QString &secTag = QString()) { LogUtils::printLog(kTag, message, secTag); }

QList<int> sorted(const QSet<int> &set)
{
    QList<int> list(set.begin(), set.end());
    std::sort(list.begin(), list.end());
    return list;
}

} // namespace

FavoriteWordsBrainwashService::FavoriteWordsBrainwashService(QObject *parent) : QObject(parent)
{
    auto &container = zf::Container::instance();
    m_audio = container.tryFind<BackgroundAudioService>();
    m_preload = container.tryFind<TtsPreloadManager>();
    m_speedChangedNotifier = m_playbackSpeed.addNotifier([this] { emit changed(); });
}

FavoriteWordsBrainwashService::~FavoriteWordsBrainwashService() { _disposeBackgroundSubscriptions(); }

void FavoriteWordsBrainwashService::onClose()
{
    _disposeBackgroundSubscriptions();
    m_speedWorker.dispose();
}

void FavoriteWordsBrainwashService::setRepeatCount(int count) { set(m_repeatCount, count); }

QSet<int> FavoriteWordsBrainwashService::_resolveSelection(int count, const QSet<int> &selection)
{
    QSet<int> resolved;
    if (count < 1)
        return resolved;
    if (!selection.isEmpty()) {
        for (int position : selection) {
            if (position >= 0 && position < count)
                resolved.insert(position);
        }
        return resolved;
    }
    for (int position = 0; position < count; ++position)
        resolved.insert(position);
    return resolved;
}

QSet<int> FavoriteWordsBrainwashService::getSelectedIndices(int count) const
{
    return _resolveSelection(count, QSet<int>(m_selectedIndices.begin(), m_selectedIndices.end()));
}

void FavoriteWordsBrainwashService::setSelectedIndices(int count, const QSet<int> &selection)
{
    m_selectedIndices = sorted(_resolveSelection(count, selection));
    m_selectedCount = int(m_selectedIndices.size());
    emit changed();
}

void FavoriteWordsBrainwashService::reresolveSelection(const QList<FavoriteWordResponse> &before,
                                                       const QList<FavoriteWordResponse> &after)
{
    if (m_selectedIndices.isEmpty())
        return;
    QSet<qint64> ids;
    for (int position : std::as_const(m_selectedIndices)) {
        if (position >= 0 && position < before.size())
            ids.insert(before[position].id);
    }
    QList<int> positions;
    for (int i = 0; i < after.size(); ++i) {
        if (ids.contains(after[i].id))
            positions.append(i);
    }
    if (positions == m_selectedIndices)
        return;
    m_selectedIndices = positions;
    m_selectedCount = int(positions.size());
    emit changed();
}

QList<FavoriteWordResponse> FavoriteWordsBrainwashService::playWordsOf(const QList<int> &positions) const
{
    QList<FavoriteWordResponse> playWords;
    for (int position : positions) {
        if (position >= 0 && position < m_words.size())
            playWords.append(m_words[position]);
    }
    return playWords;
}

void FavoriteWordsBrainwashService::startBrainwash(const QList<FavoriteWordResponse> &favoriteWords, const QSet<int> &selection)
{
    if (favoriteWords.isEmpty()) {
        ToastUtils::showInfo(QStringLiteral("没有可用的收藏单词"));
        return;
    }
    m_words = favoriteWords;
    const QSet<int> oldSelection(m_selectedIndices.begin(), m_selectedIndices.end());
    const QSet<int> chosen = _resolveSelection(int(m_words.size()), selection);
    m_selectedIndices = sorted(chosen);
    m_selectedCount = int(m_selectedIndices.size());
    m_isBrainwashMode = true;
    m_isPaused = false;
    m_currentRepeatIndex = 0;
    m_currentWordIndex = m_selectedIndices.isEmpty() ? 0 : m_selectedIndices.first();
    emit changed();
    _setupSpeedListener();
    const QList<FavoriteWordResponse> playWords = playWordsOf(m_selectedIndices);
    _preloadAudios(playWords);
    const int startIndex = (oldSelection == chosen && m_lastQueueIndex >= 1) ? m_lastQueueIndex : 0;
    _startBackgroundBrainwash(m_selectedIndices, playWords, startIndex);
}

QCoro::Task<void> FavoriteWordsBrainwashService::_startBackgroundBrainwash(QList<int> positions,
                                                                           QList<FavoriteWordResponse> playWords,
                                                                           int startIndex)
{
    if (playWords.isEmpty())
        co_return;
    QList<QVariantMap> items;
    for (int k = 0; k < playWords.size(); ++k) {
        const FavoriteWordResponse &word = playWords[k];
        if (word.wordText.isEmpty() && word.translation.isEmpty())
            continue;
        const int sourceIndex = k < positions.size() ? positions[k] : k;
        items.append(QVariantMap{{QStringLiteral("russian"), word.wordText},
                                 {QStringLiteral("chinese"), word.translation},
                                 {QStringLiteral("id"), QString::number(word.id)},
                                 {QStringLiteral("sourceIndex"), QString::number(sourceIndex)}});
    }
    if (items.isEmpty()) {
        ToastUtils::showInfo(QStringLiteral("没有可用的收藏单词进行洗脑训练"));
        co_return;
    }
    m_lastQueueLength = 0;
    if (!m_audio) {
        log(QStringLiteral("启动后台洗脑模式失败: 后台播放服务不可用"), QStringLiteral("FavoriteWordsBrainwashService._startBackgroundBrainwash"));
        co_return;
    }
    try {
        QPointer<FavoriteWordsBrainwashService> self(this);
        const int count = int(items.size());
        auto started = m_audio->startBackgroundPlayback(m_repeatCount, startIndex, items, m_playbackSpeed.value());
        co_await started;
        if (!self)
            co_return;
        _listenToBackgroundPlayback();
        log(QStringLiteral("后台洗脑模式已启动: %1 个收藏单词").arg(count));
    } catch (const std::exception &error) {
        LogUtils::printLog(kTag, QStringLiteral("启动后台洗脑模式失败: %1").arg(QString::fromUtf8(error.what())),
                           QStringLiteral("FavoriteWordsBrainwashService._startBackgroundBrainwash"), LogLevel::error);
    }
}

QCoro::Task<void> FavoriteWordsBrainwashService::_preloadAudios(QList<FavoriteWordResponse> playWords)
{
    if (playWords.isEmpty() || !m_preload)
        co_return;
    try {
        QList<QVariantMap> items;
        for (const FavoriteWordResponse &word : playWords) {
            if (!word.wordText.isEmpty())
                items.append({{QStringLiteral("text"), word.wordText}, {QStringLiteral("language"), QStringLiteral("ru")},
                              {QStringLiteral("priority"), QStringLiteral("high")}});
            if (!word.translation.isEmpty())
                items.append({{QStringLiteral("text"), word.translation}, {QStringLiteral("language"), QStringLiteral("zh")},
                              {QStringLiteral("priority"), QStringLiteral("high")}});
        }
        auto preload = m_preload->preloadTextList(items, TtsPreloadPriority::high);
        co_await preload;
    } catch (const std::exception &error) {
        LogUtils::printLog(kTag, QStringLiteral("预加载洗脑音频失败: %1").arg(QString::fromUtf8(error.what())),
                           QStringLiteral("FavoriteWordsBrainwashService._preloadAudios"), LogLevel::error);
    }
}

void FavoriteWordsBrainwashService::_setupSpeedListener()
{
    m_speedWorker.dispose();
    m_speedWorker = zf::ever<double>(QBindable<double>(&m_playbackSpeed), [this](const double &speed) {
        if (m_isBrainwashMode && m_audio)
            m_audio->updatePlaybackSpeed(speed);
    });
}

void FavoriteWordsBrainwashService::_disposeBackgroundSubscriptions() { m_subscriptions.clear(); }

void FavoriteWordsBrainwashService::_listenToBackgroundPlayback()
{
    _disposeBackgroundSubscriptions();
    BackgroundAudioService *audio = m_audio;
    m_subscriptions.push_back(everQueued<int>(audio->totalLength.bindable(), this, [this](const int &length) {
        if (length > 0)
            m_lastQueueLength = length;
    }));
    m_subscriptions.push_back(everQueued<int>(audio->currentIndex.bindable(), this, [this, audio](const int &index) {
        if (audio->totalLength.value() > 0)
            m_lastQueueIndex = index;
    }));
    m_subscriptions.push_back(everQueued<int>(audio->currentSourceIndex.bindable(), this, [this](const int &source) {
        if (source >= 0 && source < m_words.size())
            set(m_currentWordIndex, source);
    }));
    m_subscriptions.push_back(everQueued<int>(audio->currentRepeatIndex.bindable(), this,
                                              [this](const int &repeat) { set(m_currentRepeatIndex, repeat); }));
    m_subscriptions.push_back(
        everQueued<bool>(audio->isPlaying.bindable(), this, [this](const bool &playing) { _onPlayingChanged(playing); }));
    m_subscriptions.push_back(everQueued<QString>(audio->currentText.bindable(), this,
                                                  [this](const QString &text) { set(m_currentText, text); }));
    m_subscriptions.push_back(everQueued<QString>(audio->currentLanguage.bindable(), this, [this](const QString &language) {
        set(m_isPlayingRussian, language == u"ru");
    }));

    // The first entry was announced before these listeners existed: read it once.
    try {
        const QVariantMap info = audio->getCurrentPlaybackInfo();
        const int source = info.value(QStringLiteral("currentSourceIndex"), -1).toInt();
        if (source >= 0 && source < m_words.size())
            m_currentWordIndex = source;
        m_currentRepeatIndex = info.value(QStringLiteral("currentRepeatIndex"), 0).toInt();
        m_currentText = info.value(QStringLiteral("currentText")).toString();
        m_isPlayingRussian = info.value(QStringLiteral("currentLanguage"), QStringLiteral("ru")).toString() == u"ru";
        const int length = info.value(QStringLiteral("totalLength"), 0).toInt();
        if (length > 0)
            m_lastQueueLength = length;
        emit changed();
        log(QStringLiteral("首帧同步: sourceIdx=%1, text=%2").arg(source).arg(m_currentText));
    } catch (...) {
    }
}

void FavoriteWordsBrainwashService::_onPlayingChanged(bool playing)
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
    if (m_lastQueueLength >= 1 && m_lastQueueIndex >= m_lastQueueLength - 1 && length == 0) {
        stopBrainwash();
        ToastUtils::showSuccess(QStringLiteral("已完成收藏单词的洗脑训练"));
        return;
    }
    // Stopped from elsewhere before its end: shown as paused, resumed where it was.
    set(m_isPaused, true);
}

QCoro::Task<void> FavoriteWordsBrainwashService::pauseBrainwash()
{
    if (!m_isBrainwashMode)
        co_return;
    set(m_isPaused, true);
    if (m_audio) {
        auto pausing = m_audio->pauseBackgroundPlayback();
        co_await pausing;
    }
}

QCoro::Task<void> FavoriteWordsBrainwashService::resumeBrainwash()
{
    if (!m_isBrainwashMode)
        co_return;
    set(m_isPaused, false);
    if (getBackgroundPlaybackInfo().value(QStringLiteral("totalLength"), 0).toInt() < 1) {
        auto restart = _startBackgroundBrainwash(m_selectedIndices, playWordsOf(m_selectedIndices), m_lastQueueIndex);
        co_await restart;
        co_return;
    }
    if (m_audio) {
        auto resuming = m_audio->resumeBackgroundPlayback();
        co_await resuming;
    }
}

void FavoriteWordsBrainwashService::stopBrainwash()
{
    m_isBrainwashMode = false;
    m_isPaused = false;
    m_currentWordIndex = 0;
    m_currentRepeatIndex = 0;
    m_currentText.clear();
    m_isPlayingRussian = true;
    m_lastQueueIndex = 0;
    m_lastQueueLength = 0;
    if (m_audio)
        m_audio->stopBackgroundPlayback();
    _disposeBackgroundSubscriptions();
    m_speedWorker.dispose();
    emit changed();
}

QVariantMap FavoriteWordsBrainwashService::getBackgroundPlaybackInfo() const
{
    return m_audio ? m_audio->getCurrentPlaybackInfo() : QVariantMap();
}
