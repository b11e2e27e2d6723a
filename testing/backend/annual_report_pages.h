#pragma once

#include <QString>
#include <QtGlobal>

namespace zt {

class StandInBackend;

// The key that opens an account's annual report page of `year` on this backend ("?key=" on the
// page's address): made at first use and kept for the backend's life. The page's web view sends
// no session, so the key is what tells the account.
QString annualReportKeyOf(StandInBackend &backend, qint64 userId, int year);

} // namespace zt
