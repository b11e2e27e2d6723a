/*
 * Turns a JSON object of named colours into a table of light and dark pairs and answers colour
 * queries from it. A file goes through fromFile to fromJson, which hands each value to parseColor;
 * shared keeps the result by path for the rest of the process. Parsing is all or nothing, so one
 * bad entry costs the whole palette.
 */
#include "palette.h"

#include "base/api/json_input.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QMutex>
#include <QMutexLocker>

#include <algorithm>
#include <map>
#include <optional>

namespace {

Q_LOGGING_CATEGORY(lcPalette, "zorkamo.palette")

// "#RRGGBB", "#AARRGGBB" or "transparent", optionally followed by "@<opacity>".
std::optional<QColor> parseColor(const QString &text)
{
    const qsizetype at = text.indexOf(u'@');
    const QString body = (at < 0 ? text : text.left(at)).trimmed();
    QColor color;
    if (body == QLatin1String("transparent"))
        color = QColor(Qt::transparent);
    else if (body.startsWith(u'#') && (body.size() == 7 || body.size() == 9))
        color = QColor::fromString(body);
    // A default QColor is invalid, so a body that matched neither form above, such as "#FFF" or
    // "red", ends here too.
    if (!color.isValid())
        return std::nullopt;
    if (at >= 0) {
        bool ok = false;
        const double opacity = text.mid(at + 1).trimmed().toDouble(&ok);
        if (!ok || opacity < 0 || opacity > 1)
            return std::nullopt;
        color.setAlphaF(float(opacity));
    }
    return color;
}

} // namespace

Palette Palette::fromJson(const QByteArray &json, QString *error)
{
    // Returns a fresh palette, so entries read before the fault are dropped.
    const auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return Palette();
    };
    QJsonParseError parseError{};
    const QJsonDocument document = JsonInput::parseDocument(json, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return fail(parseError.errorString());
    if (!document.isObject())
        return fail(QStringLiteral("a palette is a JSON object of named colours"));
    Palette palette;
    const QJsonObject object = document.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        // Skipped before the value is looked at, so a comment key may hold a value of any JSON
        // type.
        if (it.key().startsWith(QLatin1String("//")))
            continue;
        QString lightText;
        QString darkText;
        if (it->isString()) {
            lightText = darkText = it->toString();
        } else if (it->isArray() && it->toArray().size() == 2 && it->toArray().at(0).isString()
                   && it->toArray().at(1).isString()) {
            lightText = it->toArray().at(0).toString();
            darkText = it->toArray().at(1).toString();
        } else {
            return fail(QStringLiteral("%1: a colour or a pair [light, dark] of colours").arg(it.key()));
        }
        const std::optional<QColor> light = parseColor(lightText);
        const std::optional<QColor> dark = parseColor(darkText);
        if (!light)
            return fail(QStringLiteral("%1: '%2' is not a colour").arg(it.key(), lightText));
        if (!dark)
            return fail(QStringLiteral("%1: '%2' is not a colour").arg(it.key(), darkText));
        palette.m_colors.insert(it.key(), {*light, *dark});
    }
    // An empty error is the sign of success: "{}" is valid and gives an empty palette too, so
    // emptiness alone does not tell a fault.
    if (error)
        error->clear();
    return palette;
}

Palette Palette::fromFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcPalette) << "no palette at" << path;
        return {};
    }
    QString error;
    Palette palette = fromJson(file.readAll(), &error);
    if (!error.isEmpty())
        qCWarning(lcPalette).noquote() << "palette" << path << "is faulty:" << error;
    return palette;
}

const Palette &Palette::shared(const QString &path)
{
    static QMutex guard;
    // A node-based map: a palette, once read, stays where its readers hold it.
    static std::map<QString, Palette> read;
    // Held while the file is read as well, so a second thread asking for the same path waits and
    // then finds the entry. A failed read is stored as an empty palette and not tried again.
    const QMutexLocker lock(&guard);
    auto it = read.find(path);
    if (it == read.end())
        it = read.emplace(path, fromFile(path)).first;
    return it->second;
}

QStringList Palette::names() const
{
    QStringList names = m_colors.keys();
    // QHash keeps no order of its own; sorting makes the list the same on each run.
    std::sort(names.begin(), names.end());
    return names;
}

QColor Palette::color(const QString &name, bool dark) const
{
    const auto it = m_colors.constFind(name);
    if (it == m_colors.constEnd()) {
        qCWarning(lcPalette) << "no colour" << name << "in the palette";
        return QColor(Qt::magenta);
    }
    return dark ? it->second : it->first;
}
