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

} // namespace zt
