#pragma once

#include "base/api/check_in_api.h"
#include "global/services/app_lifecycle_service.h"

#include "container.h"
#include "reactive.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

// Counts the words and sentences learned in one learning session and its minutes, and reports
// them as increments to check-in when the app goes to the background and when tracking stops;
// nothing is reported twice. Check-in counts whole minutes: the seconds short of a whole minute
// at each report are kept for the signed-in user and today (in the preferences, so a new session
// or a restart goes on from them) and count towards the next report, so five sessions of
// 1 min 50 s add 9 minutes, not 5. The session is in the background while no window of the app
// is on screen (all hidden or minimised), and the time spent there counts for nothing; it comes
// back when a window is on screen again, whether or not the window got the focus. Each session makes its own tracker, registers it in
// the service container and finds it again through `to()`.
class LearningProgressTracker : public QObject, public zf::Lifecycle
{
    Q_OBJECT

public:
    explicit LearningProgressTracker(QObject *parent = nullptr);
    ~LearningProgressTracker() override;

    // The tracker registered in the container (throws when none is).
    static LearningProgressTracker *to();

    // Start hook: observes the app lifecycle. Close hook: stops observing, then stops tracking.
    void onInit() override;
    void onClose() override;

    void startTracking();
    void recordLearnedWord();
    void undoLearnedWord();
    // A sentence also counts as a word.
    void recordLearnedSentence();
    void undoLearnedSentence();
    void stopTracking();

    void didChangeAppLifecycleState(AppLifecycleState state);

    bool isTracking() const { return m_isTracking; }
    int wordsLearned() const { return m_wordsLearned; }
    int sentencesLearned() const { return m_sentencesLearned; }
    int reportedMinutes() const { return m_reportedMinutes; }
    std::optional<QDateTime> startTime() const { return m_startTime; }
    std::optional<QDateTime> pausedAt() const { return m_pausedAt; }

    // Whole minutes from `from` to `to` (rounded down; 0 when `to` is earlier).
    static int wholeMinutes(const QDateTime &from, const QDateTime &to);

    // The milliseconds short of a whole minute carried to the next report: the signed-in user's
    // own, of today only (0 for another day, another user or nobody signed in).
    static qint64 carriedMs();
    // Preference key of the carry, per user; its value is "<yyyy-MM-dd>|<milliseconds>".
    static QString carryKey(const QString &userId);

    CheckInApi checkInApi;

private:
    void _onAppPaused();
    void _onAppResumed();
    void _reportCurrentProgress();
    // Adds the time of the current stretch up to `end` not yet counted to the carry and takes the
    // whole minutes out of it; the rest stays carried.
    int _takeWholeMinutes(const QDateTime &end);
    static void _storeCarry(qint64 ms);
    // Not awaited by the callers; never fails.
    QCoro::Task<void> _reportLearningData(int minutes, int words);
    static bool _loggedIn();
    // No top-level window is on screen (each hidden or minimised); false without windows.
    static bool _inBackground();
    // A top-level window was shown, hidden, minimised or restored.
    void _onWindowsChanged();

    bool m_isTracking = false;
    int m_wordsLearned = 0;
    int m_sentencesLearned = 0;
    std::optional<QDateTime> m_startTime;
    int m_reportedMinutes = 0;
    // Time of the current stretch already counted (reported or carried).
    qint64 m_countedMs = 0;
    std::optional<QDateTime> m_pausedAt;
    zf::Worker m_lifecycleWorker;
    // The windows' visibility, watched from the start hook to the close hook.
    QList<QMetaObject::Connection> m_windowWatches;
};
