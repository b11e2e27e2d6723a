#pragma once

#include "modules/follow_reading/models/follow_reading_result.h"

#include "clock.h"
#include "reactive.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class BaseController;
class HybridTtsService;

// The reader's follow-reading of a selection: the dialog, its recording and score (the values the
// dialog shows), the saved record and the playback of the original text and of the recording.
class EpubFollowReading : public QObject
{
    Q_OBJECT

public:
    static inline const QString tag = QStringLiteral("EpubReaderViewController");
    static inline const QString learningMode = QStringLiteral("epub_reader");
    static inline const QString coreType = QStringLiteral("sent.eval.ru");

    // What the follow-reading asks of the reader: its speech service, whether its read-aloud
    // speaks, and that it now stopped (the recording stops the speech first).
    struct Reader
    {
        std::function<HybridTtsService *()> speechService;
        std::function<bool()> speaks;
        std::function<void()> speechEnded;
    };

    // `owner` launches what the dialog's buttons start (and is its parent).
    EpubFollowReading(BaseController *owner, Reader reader);

    // The evaluation engine is ready; set once, never lowered.
    zf::Observable<bool> &isSdkInitialized() { return m_isSdkInitialized; }
    const std::optional<QString> &refText() const { return m_refText; }
    zf::Observable<bool> &isRecording() { return m_isRecording; }
    zf::Observable<int> &recordingDuration() { return m_recordingDuration; }
    zf::Observable<QString> &recordingPath() { return m_recordingPath; }
    zf::Observable<bool> &isEvaluating() { return m_isEvaluating; }
    zf::Observable<std::optional<FollowReadingResult>> &followReadingResult() { return m_followReadingResult; }

    QCoro::Task<void> _initFollowReadingSDK();
    // Completes once the dialog has closed and its state is cleaned up.
    QCoro::Task<void> openDialog(QString text);
    // A call again while the engine's start or stop is on its way, or once the recording runs,
    // sends nothing.
    QCoro::Task<void> startRecording();
    QCoro::Task<std::optional<QString>> stopRecording();
    QCoro::Task<void> playRecording();
    QCoro::Task<void> playOriginal(QString text);
    // Shows a score the engine sent and keeps it with the backend.
    void handleResult(const QString &resultJson);
    QCoro::Task<void> _cleanupFollowReading();
    // The reader closes: the recording's clock stops.
    void stopClock() { m_recordingTimer.cancel(); }

private:
    BaseController *m_owner;
    Reader m_reader;
    zf::Observable<bool> m_isSdkInitialized{false};
    std::optional<QString> m_refText;
    zf::Observable<bool> m_isRecording{false};
    zf::Observable<int> m_recordingDuration{0};
    zf::Observable<QString> m_recordingPath;
    zf::Observable<std::optional<FollowReadingResult>> m_followReadingResult;
    zf::Observable<bool> m_isEvaluating{false};
    zf::TimerHandle m_recordingTimer;
    int m_recordingTicks = 0;
    bool m_starting = false;
    bool m_stopping = false;
    // A start or stop waits for the engine: the dialog's buttons take no tap meanwhile.
    zf::Observable<bool> m_engineBusy{false};
    // m_engineBusy from the two flags above, after either changed.
    void followEngineWait();
    // Raised when the dialog closes: a start, stop or score of its recording still on its way
    // then leaves the next dialog's recording, and its marks, alone.
    quint64 m_dialogRun = 0;
};
