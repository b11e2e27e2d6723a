#pragma once

#include <QString>
#include <QtGlobal>

namespace zt {

class StandInBackend;
class StandInStore;

// The user's days in a row with learning, ending today (or yesterday while today has none yet),
// counted from the same day records the statistics answer with; `timeZone` is a request's
// "timezone" header and decides which day is today.
qint64 learningStreakOf(StandInBackend &backend, StandInStore &store, qint64 userId, const QString &timeZone);

// The user's learning in one calendar year, from the same day records: the days with learning,
// and the words and minutes of those days.
struct LearningYear
{
    qint64 days = 0;
    qint64 words = 0;
    qint64 minutes = 0;
};
LearningYear learningYearOf(StandInBackend &backend, StandInStore &store, qint64 userId, int year);

} // namespace zt
