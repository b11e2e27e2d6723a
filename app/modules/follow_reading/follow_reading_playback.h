#pragma once

#include <QString>
#include <QVariant>

#include <qcoro/qcorotask.h>

// The learner's own recording of a follow-reading session: the speech plugin's stop answers the
// file the engine recorded into, and both readers play it back the same way.
namespace follow_reading_playback {

// The recording file named by the plugin's answer to a stop; empty when it named none.
QString recordingPathOf(const QVariant &stopAnswer);

// Plays the recording at `path` through the app's audio player: the error toast "没有录音文件"
// for no path, "录音文件不存在" for a missing file, else "正在播放录音"; a failure is logged
// under `tag` ("播放录音失败: " and the failure) and shown as "播放录音失败".
QCoro::Task<void> playRecording(QString path, QString tag);

} // namespace follow_reading_playback
