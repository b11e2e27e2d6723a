#pragma once

#include "stand_in_documents.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QUrlQuery>

#include <optional>

namespace zt {

class StandInBackend;
class StandInStore;

// The check-in side of the stand-in backend: each user's learning totals of every day, the
// running activity and each user's challenges in it, and the invite codes that make up a day.
// The backend owns every streak; the client only reports learning and asks.
//
// Rules (also in the README):
// - The activity runs in rounds. A round starts on the day of the first request that meets no
//   running round; users join during its first `joinDays` days and the round ends `joinDays` +
//   `lengthDays` days after its start, when the next request starts a new one.
// - A signed-in user who opens the activity ("activity/info") during the join window and has no
//   challenge in the round joins it: a challenge of `lengthDays` days from that day. The status
//   call only tells whether one may join.
// - A day is checked in once (else 6102), only with both daily targets met by the day's reported
//   totals (else 6101), and only on a day of a running challenge (else 6103).
// - The streak is the run of checked days ending today, or yesterday while today is still open.
//   A missed day breaks it; it can be made up until `makeUpDays` days after it, by an invite code
//   that a new user registers with. A made-up day counts as checked and joins the runs around it.
// - The challenge completes when all its days are checked, and fails once a missed day's make-up
//   window has passed.
// - "Today" is the local day of the request, from its "timezone" header ("+08:00"), on the
//   store's clock; without the header the machine's own zone.
class CheckInState
{
public:
    explicit CheckInState(StandInStore &store);
    CheckInState(const CheckInState &) = delete;
    CheckInState &operator=(const CheckInState &) = delete;

    void setRequestTimeZone(const QString &header);
    void clearRequestTimeZone() { m_offset.reset(); }
    QDate today() const;

    struct DayTotals
    {
        qint64 learnedWords = 0;
        qint64 learningMinutes = 0;
    };
    DayTotals totalsOn(qint64 userId, const QDate &date);

    QJsonObject updateLearningData(qint64 userId, const QJsonObject &body);
    QJsonObject activityInfo(qint64 userId);
    QJsonObject activityStatus(qint64 userId);
    QJsonObject calendar(qint64 userId, const QUrlQuery &query);
    // Each day from `start` to `end` as the user's challenges of every round record it: {date,
    // status, canMakeUp, isMakeUp, checkInTime of a checked day}. A day is CHECKED only when a
    // challenge holds its check-in, whatever was learned on it.
    QJsonArray checkInDays(qint64 userId, const QDate &start, const QDate &end);
    QJsonObject checkIn(qint64 userId);
    QJsonObject challengeDetail(qint64 userId, const QUrlQuery &query);
    QJsonObject histories(qint64 userId);
    QJsonObject generateInviteMakeUp(qint64 userId, const QUrlQuery &query);
    // A registration with `code`: the inviter's day is made up when the code is one of theirs,
    // unused, unexpired and the day still open. Answers whether it was.
    bool redeemInvite(const QString &code, qint64 newUserId);

    // A sample learner's challenges, laid out from `shape` in days counted back from today (in
    // the machine's zone): "past" challenges of earlier rounds with their status, and the
    // "current" one of the running round, whose start the round takes; "today" holds the day's
    // totals so far. Refused (false) when a round is running already, whose days it would move.
    bool seedLearner(qint64 userId, const QJsonObject &shape);

    static QJsonObject envelope(int code, const QString &message, const QJsonValue &data = QJsonValue::Null);

private:
    struct Activity
    {
        QString activityId;
        QString activityName;
        QString activityType;
        QString description;
        QString rulesLink;
        QString posterUrl;
        int dailyWordsRequired = 20;
        int dailyTimesRequired = 15;
        int lengthDays = 7;
        int joinDays = 7;
        int makeUpDays = 3;
    };
    struct Round
    {
        int number = 0;
        QDate start;
        QDate joinEnd;  // last day to join
        QDate end;      // last day of the round
    };

    Round round();
    std::optional<QJsonObject> currentChallenge(qint64 userId, const Round &round);
    // Joins the round when the user may and has not yet.
    std::optional<QJsonObject> joinIfOpen(qint64 userId, const Round &round);
    // The challenge with its status moved on to today (completed or failed) and stored.
    QJsonObject settle(qint64 userId, QJsonObject challenge);
    void save(qint64 userId, const QJsonObject &challenge);
    QJsonObject roundTimes(const Round &round) const;
    QString timeText(const QDate &date, const QTime &at) const;
    QString nowText() const;
    static qint64 streakOn(const QJsonObject &checked, const QDate &day);
    QJsonObject detailJson(qint64 userId, const QJsonObject &challenge);
    QJsonObject historyJson(const QJsonObject &challenge) const;
    bool canMakeUp(const QJsonObject &challenge, const QDate &day) const;
    // One calendar day without its totals, from the challenges that may hold it.
    QJsonObject dayEntry(const QList<QJsonObject> &challenges, const QDate &day, const QDate &now) const;
    // A challenge of `round` from `start`, checked on the days `checkedDaysAgo` names (each
    // with learning totals of its own), with `status` and, once ended, its end date.
    QJsonObject seededChallenge(qint64 userId, int round, const QDate &start, const QJsonArray &checkedDaysAgo, const QString &status);
    static QString partStatusOf(const std::optional<QJsonObject> &challenge, const Round &round, const QDate &today);

    StandInStore &m_store;
    StandInDocuments m_documents;
    Activity m_activity;
    std::optional<int> m_offset;
};

CheckInState &checkInStateOf(StandInBackend &backend, StandInStore &store);
// The sample learners of "check_in/sample_learners.json": their accounts and challenges, made
// once per database, the first time the backend program starts on it (README).
bool seedCheckInSampleLearners(StandInBackend &backend, StandInStore &store);
CheckInState &checkInStateOf(StandInBackend &backend);

} // namespace zt
