/*
 * Gets the recording's path out of the plugin's stop answer and plays such a file, reporting the
 * outcome by toast.
 */
#include "follow_reading_playback.h"

#include "speech/tts_audio_player.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"

#include "container.h"
#include "error_text.h"

#include <QFileInfo>

#include <exception>

namespace follow_reading_playback {

QString recordingPathOf(const QVariant &stopAnswer)
{
    // The type is tested first because toString() would turn a bool answer into the path "false".
    return stopAnswer.typeId() == QMetaType::QString ? stopAnswer.toString().trimmed() : QString();
}

QCoro::Task<void> playRecording(QString path, QString tag)
{
    // The try block spans the wait too, so a failed playback ends in the toast below instead of
    // reaching the awaiting caller.
    try {
        if (path.isEmpty()) {
            ToastUtils::showError(QStringLiteral("没有录音文件"));
            co_return;
        }
        // isFile() also turns away a directory.
        if (!QFileInfo(path).isFile()) {
            ToastUtils::showError(QStringLiteral("录音文件不存在"));
            co_return;
        }
        if (auto *audio = zf::Container::instance().tryFind<TtsAudioPlayer>())
            co_await audio->playAudio(path);
        ToastUtils::showInfo(QStringLiteral("正在播放录音"));
    } catch (...) {
        LogUtils::printLog(tag, QStringLiteral("播放录音失败: ") + zf::errorText(std::current_exception()));
        ToastUtils::showError(QStringLiteral("播放录音失败"));
    }
}

} // namespace follow_reading_playback
