/*
 * Reads JSON from a file or from memory and turns every failure into a BundledDataError that names
 * its source.
 */
#include "bundled_data.h"

#include "base/api/json_input.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>

namespace BundledData {

QJsonValue parseJson(const QByteArray &json, const QString &what)
{
    QJsonParseError error;
    const QJsonDocument document = JsonInput::parseDocument(json, &error);
    if (error.error != QJsonParseError::NoError)
        throw BundledDataError((what + QStringLiteral(": ") + error.errorString()).toStdString());
    if (document.isArray())
        return document.array();
    // A document that holds no array and no object ends here as an empty object.
    return document.object();
}

QJsonValue readJson(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw BundledDataError((path + QStringLiteral(": ") + file.errorString()).toStdString());
    // The path doubles as the name shown in parse errors.
    return parseJson(file.readAll(), path);
}

QString requireString(const QJsonObject &object, const QString &key, const QString &where)
{
    // An absent key yields an undefined value, so it fails the same test as a wrong type.
    const QJsonValue value = object.value(key);
    if (!value.isString())
        throw BundledDataError((where + QStringLiteral(": \"") + key + QStringLiteral("\" is not a string")).toStdString());
    return value.toString();
}

} // namespace BundledData
