#include "backend_data.h"

#include "stand_in_backend.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QMutex>

namespace zt {

QByteArray BackendData::bytes(const QString &path)
{
    QFile file(QStringLiteral(":/backend-data/") + path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("stand-in data file %s is missing", qPrintable(path));
    return file.readAll();
}

QJsonValue BackendData::json(const QString &path)
{
    // The files never change while the program runs: each is parsed once, and the values (shared
    // until written to) handed out from then on.
    static QMutex mutex;
    static QHash<QString, QJsonValue> parsed;
    const QMutexLocker lock(&mutex);
    if (const auto known = parsed.constFind(path); known != parsed.constEnd())
        return *known;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes(path), &error);
    if (error.error != QJsonParseError::NoError)
        qFatal("stand-in data file %s does not parse: %s at %d", qPrintable(path), qPrintable(error.errorString()),
               error.offset);
    return *parsed.insert(path, document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object()));
}

QJsonObject BackendData::envelope(const QString &feature, const QString &name)
{
    const QJsonValue value = json(feature + QStringLiteral("/replies.json"))[name];
    if (!value.isObject())
        qFatal("stand-in reply %s/%s is missing", qPrintable(feature), qPrintable(name));
    return value.toObject();
}

StandInReply BackendData::reply(const QString &feature, const QString &name, const QJsonValue &data)
{
    QJsonObject body = envelope(feature, name);
    if (!data.isUndefined())
        body.insert(QStringLiteral("data"), data);
    return StandInReply::object(body);
}

} // namespace zt
