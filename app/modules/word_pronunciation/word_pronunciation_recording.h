#pragma once

#include "modules/word_pronunciation/pronunciation_recorder.h"

#include "clock.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

// One recording of the pronunciation tab at a time: the microphone's permission, the recording
// into a temporary file with its running seconds, and its stop or cancel.
class WordPronunciationRecording : public QObject
{
    Q_OBJECT

public:
    // Without a recorder or a permission, the platform's.
    WordPronunciationRecording(std::unique_ptr<PronunciationRecorder> recorder,
                               std::shared_ptr<MicrophonePermission> permission, QObject *parent = nullptr);
    ~WordPronunciationRecording() override;

    bool isRecording() const { return m_isRecording; }
    int seconds() const { return m_seconds; }
    std::optional<QString> path() const { return m_path; }

    // Whether the microphone may be used; what is missing is toasted (and the settings opened
    // where only they can grant it).
    QCoro::Task<bool> checkMicrophonePermission();
    // Starts a recording into `folder` (the platform's temporary folder when empty), once what
    // plays stopped; answers whether it runs.
    QCoro::Task<bool> start(QString folder);
    // Stops the recording; answers its file.
    QCoro::Task<std::optional<QString>> stop();
    // Stops the recording and removes its file; a start still on its way opens no microphone.
    QCoro::Task<void> cancel();
    // The page is left: a recording that still runs is stopped and its file removed.
    void close();

    // The file name of a new recording: "pronunciation_<ms since epoch>.m4a".
    static QString fileName(qint64 epochMs);

signals:
    void isRecordingChanged();
    void secondsChanged();

private:
    bool handlePermissionStatus(MicrophonePermissionStatus status, bool afterRequest);
    void setRecording(bool value);
    void setSeconds(int seconds);

    std::unique_ptr<PronunciationRecorder> m_recorder;
    std::shared_ptr<MicrophonePermission> m_permission;
    bool m_isRecording = false;
    // A start is on its way; it was thrown away before the microphone opened.
    bool m_starting = false;
    bool m_startCancelled = false;
    int m_seconds = 0;
    std::optional<QString> m_path;
    zf::TimerHandle m_timer;
};
