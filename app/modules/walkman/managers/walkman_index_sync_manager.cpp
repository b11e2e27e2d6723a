/*
 * Turns the audio service's queue position into a word index by polling. subscribeToService builds
 * a list with one word index per queue position and starts the timer; each poll reports a change
 * of the playing flag, looks the position up in that list and hands the result to syncWordIndex.
 * Callbacks fire on changes, which the last reported flag and index detect. A manual switch closes
 * the index path for a while, but playing changes still get through.
 */
#include "walkman_index_sync_manager.h"

#include "global/services/app_audio_service.h"
#include "utils/log_utils.h"

#include "error_text.h"

#include <QSet>

namespace {
const QString kTag = QStringLiteral("WalkmanIndexSyncManager");
}

void WalkmanIndexSyncManager::subscribeToService(const QList<WalkmanQueueItem> &items)
{
    // Without a service nothing is touched, so an earlier poll and mapping stay in force.
    if (!AppAudioService::to()) {
        LogUtils::printLog(kTag, QStringLiteral("前台服务未注册，跳过订阅"));
        return;
    }
    m_pollTimer.cancel();
    m_queueToWordIndex.clear();
    for (const WalkmanQueueItem &item : items) {
        bool ok = false;
        // toInt gives 0 on failure, which would mean the first word, so a missing or non-numeric
        // wordIndex becomes -1. The entry is still added, because the list is read by queue
        // position and a gap would shift all later ones.
        const int index = item.value(QStringLiteral("wordIndex")).toString().toInt(&ok);
        m_queueToWordIndex << (ok ? index : -1);
    }
    m_lastSyncedWordIndex = -1;
    m_lastPlaying = false;
    QStringList head;
    for (int i = 0; i < std::min<qsizetype>(10, m_queueToWordIndex.size()); ++i)
        head << QString::number(m_queueToWordIndex[i]);
    QSet<int> words;
    for (const int index : std::as_const(m_queueToWordIndex))
        if (index >= 0)
            words.insert(index);
    LogUtils::printLog(kTag, QStringLiteral("订阅前台服务: 队列 ") + QString::number(items.size()) + QStringLiteral(" 项, ")
                                 + QString::number(words.size()) + QStringLiteral(" 个单词, 映射前10项 [")
                                 + head.join(QStringLiteral(", ")) + QLatin1Char(']'));
    // Reports the present state at once instead of one interval later; it needs the new mapping
    // and the reset values above.
    poll();
    m_pollTimer = zf::Clock::instance().periodic(pollInterval, nullptr, [this] { poll(); });
}

void WalkmanIndexSyncManager::poll()
{
    try {
        AppAudioService *service = AppAudioService::to();
        if (!service)
            return;
        const bool playing = service->isPlaying.value();
        if (playing != m_lastPlaying) {
            m_lastPlaying = playing;
            LogUtils::printLog(kTag, QStringLiteral(" [轮询] 播放状态: ") + (playing ? QStringLiteral("播放中") : QStringLiteral("已停止")));
            if (m_callbacks.onPlayingStateChanged)
                m_callbacks.onPlayingStateChanged(playing);
            if (m_callbacks.onRotationChanged)
                m_callbacks.onRotationChanged(playing);
        }
        const int position = service->currentQueueIndex.value();
        if (position >= 0 && position < m_queueToWordIndex.size())
            syncWordIndex(m_queueToWordIndex[position]);
    } catch (...) {
        LogUtils::printLog(kTag, QStringLiteral(" [轮询] 异常: ") + zf::errorText(std::current_exception()));
    }
}

void WalkmanIndexSyncManager::syncWordIndex(int index)
{
    const qsizetype count = m_callbacks.getWords ? m_callbacks.getWords().size() : 0;
    if (count == 0 || m_isManualSwitching || index < 0)
        return;
    // Several queue items can belong to one word: with the mapping 0, 0, 0, 1 the positions 0 to 2
    // report word 0 once, and position 3 reports word 1.
    if (index < count && index != m_lastSyncedWordIndex) {
        m_lastSyncedWordIndex = index;
        LogUtils::printLog(kTag, QStringLiteral(" [轮询] 同步单词索引: ") + QString::number(index));
        if (m_callbacks.onWordIndexChanged)
            m_callbacks.onWordIndexChanged(index);
    }
}

void WalkmanIndexSyncManager::markManualSwitching()
{
    m_isManualSwitching = true;
    // A second switch restarts the guard: after switches at 0 and 300 ms it ends at 800 ms, where
    // the first timer left running would end it at 500.
    m_manualSwitchTimer.cancel();
    m_manualSwitchTimer = zf::Clock::instance().singleShot(manualSwitchGuard, [this] { m_isManualSwitching = false; });
}

void WalkmanIndexSyncManager::unsubscribe()
{
    m_pollTimer.cancel();
    m_pollTimer = {};
    m_manualSwitchTimer.cancel();
    m_manualSwitchTimer = {};
    // The guard's timer is gone, so is the guard: left on, it would keep the next queue's poll
    // from ever moving the word.
    m_isManualSwitching = false;
    LogUtils::printLog(kTag, QStringLiteral("已取消订阅"));
}

void WalkmanIndexSyncManager::dispose()
{
    // Unsubscribing alone keeps the mapping and the last index; they are dropped here.
    unsubscribe();
    m_queueToWordIndex.clear();
    m_lastSyncedWordIndex = -1;
    m_isManualSwitching = false;
    LogUtils::printLog(kTag, QStringLiteral("资源已清理"));
}
