#pragma once

#include "modules/follow_reading/models/follow_reading_result.h"

#include "base/controller/while_alive.h"

#include "clock.h"
#include "reactive.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

class BaseController;
class ReadingReadAloud;

// The article page's follow-reading: the dialog for one paragraph, its recording and score (the
// values the dialog shows), the saved record and the recording's playback. A recording running
// when the dialog or the page closes is stopped and its late score is dropped.
class ReadingFollowReading : public QObject
{
    Q_OBJECT

public:
    static inline const QString tag = QStringLiteral("ReadingDetailController");
    static inline const QString coreType = QStringLiteral("sent.eval.ru");
    static inline const QString learningMode = QStringLiteral("reading");

    // `owner` launches what the dialog's buttons start (and is its parent); a recording first
    // stops `readAloud`, and the dialog's text button reads through it.
    ReadingFollowReading(BaseController *owner, ReadingReadAloud *readAloud);

    // The values the dialog reads.
    zf::Observable<bool> isRecording{false};
    zf::Observable<int> recordingDuration{0};
    zf::Observable<QString> recordingPath;
    zf::Observable<std::optional<FollowReadingResult>> followReadingResult;
    zf::Observable<bool> isEvaluating{false};
    zf::Observable<bool> isSdkInitialized{false};

    QCoro::Task<void> _initFollowReadingSDK();
    QCoro::Task<void> startFollowReading(int index, QString text);
    // A call again while the engine's start or stop is on its way, or once the recording runs,
    // sends nothing.
    QCoro::Task<void> startRecording();
    QCoro::Task<std::optional<QString>> stopRecording();
    QCoro::Task<void> playRecording();
    QCoro::Task<void> _handleFollowReadingResult(QString json, LatestRequest::Ticket recording);
    QCoro::Task<void> _cleanupRecording();

private:
    BaseController *m_owner;
    ReadingReadAloud *m_readAloud;
    std::optional<QString> _refText;
    zf::TimerHandle _recordingTimer;
    int _recordingTicks = 0;
    // The recordings; a score of an earlier one, or one after the dialog closed, is dropped.
    LatestRequest m_recordings;
    bool m_starting = false;
    bool m_stopping = false;
    // A start or stop waits for the engine: the dialog's buttons take no tap meanwhile.
    zf::Observable<bool> m_engineBusy{false};
    // m_engineBusy from the two flags above, after either changed.
    void followEngineWait();
    // Raised when the dialog closes: a start or stop of its recording still on its way then
    // leaves the next dialog's recording, and its marks, alone.
    quint64 m_dialogRun = 0;
};
