#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

namespace zt {

struct StandInReply;

// The canned data of the stand-in backend: the files under testing/backend/data/<feature>/,
// compiled in as resources under ":/backend-data/". The stand-in's endpoints and the tests read
// the same files, so a test names the reply it expects instead of copying it.
class BackendData
{
public:
    // The bytes of "<feature>/<file>". A missing file is a build fault and ends the program.
    static QByteArray bytes(const QString &path);
    // The parsed JSON of "<feature>/<file>". A file that does not parse ends the program.
    static QJsonValue json(const QString &path);

    // The envelope `name` of "<feature>/replies.json" as a JSON reply; `data`, when given,
    // takes the place of the envelope's "data".
    static StandInReply reply(const QString &feature, const QString &name, const QJsonValue &data = QJsonValue::Undefined);
    // The same envelope as an object (for tests comparing against it).
    static QJsonObject envelope(const QString &feature, const QString &name);
};

} // namespace zt
