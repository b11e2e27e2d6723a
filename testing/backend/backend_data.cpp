#include "backend_data.h"

#include "stand_in_backend.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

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
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes(path), &error);
    if (error.error != QJsonParseError::NoError)
        qFatal("stand-in data file %s does not parse: %s at %d", qPrintable(path), qPrintable(error.errorString()),
               error.offset);
    return document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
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
    return StandInReply::json(QJsonDocument(body).toJson(QJsonDocument::Compact));
}

} // namespace zt
