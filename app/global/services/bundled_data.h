#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <stdexcept>

// Raised when a data file compiled into the application cannot be read or does not have its
// schema; the message names the file and the entry.
class BundledDataError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

namespace BundledData {

// The JSON of a file (a resource path works); throws BundledDataError when it cannot be read or
// parsed.
QJsonValue readJson(const QString &path);
// The same for text already in memory; `what` names it in the error.
QJsonValue parseJson(const QByteArray &json, const QString &what);

// The member `key` of `object` as a string; throws naming `where` when absent or not a string.
QString requireString(const QJsonObject &object, const QString &key, const QString &where);

} // namespace BundledData
