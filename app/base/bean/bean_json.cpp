#include "bean_json.h"

#include <QRegularExpression>
#include <QTimeZone>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

double JsonNumber::toDouble() const
{
    return std::visit([](auto value) { return double(value); }, m_value);
}

qint64 JsonNumber::toInteger() const
{
    return std::visit([](auto value) { return qint64(value); }, m_value);
}

Json JsonNumber::toJson() const
{
    return std::visit([](auto value) { return Json(value); }, m_value);
}

namespace bean_json {

const Json *member(const Json &object, const char *key)
{
    const auto it = object.find(key);
    return it == object.end() || it->is_null() ? nullptr : &*it;
}

void requireObject(const Json &json, const char *what)
{
    if (!json.is_object())
        throw DecodeError(std::string(what) + " is not a JSON object");
}

void typeError(const char *key, const char *expected)
{
    throw DecodeError(std::string("\"") + key + "\" is not " + expected);
}

std::optional<QDateTime> parseIsoDate(const QString &text)
{
    // Date, then an optional time ("T" or a blank) with optional seconds, fraction and zone; the
    // separators of the extended form may be left out (basic form). A year beyond 0000..9999 is
    // signed, as writeIsoDate writes it ("+012024"); an unsigned year has four digits, so a bare
    // count of seconds is never read as a far-off year.
    static const QRegularExpression pattern(QStringLiteral(
        R"(^([+-]\d{4,6}|\d{4})-?(\d\d)-?(\d\d))"
        R"((?:[ T](\d\d)(?::?(\d\d)(?::?(\d\d)(?:[.,](\d+))?)?)?)"
        R"(( ?[zZ]| ?([-+])(\d\d)(?::?(\d\d))?)?)?$)"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const auto field = [&match](int group) { return match.captured(group).toInt(); };
    const QDate date(field(1), field(2), field(3));
    if (!date.isValid())
        return std::nullopt;
    int milliseconds = 0;
    if (const QString fraction = match.captured(7); !fraction.isEmpty())
        milliseconds = (fraction + QStringLiteral("00")).left(3).toInt();
    const QTime time(field(4), field(5), field(6), milliseconds);
    if (!time.isValid())
        return std::nullopt;
    if (match.captured(8).isEmpty())
        return QDateTime(date, time, Qt::LocalTime);
    QDateTime utc(date, time, Qt::UTC);
    if (!match.captured(9).isEmpty()) {
        const int minutes = field(10) * 60 + field(11);
        if (field(10) > 23 || field(11) > 59)
            return std::nullopt;
        utc = utc.addSecs((match.captured(9) == u'-' ? 60 : -60) * minutes);
    }
    return utc;
}

QString writeIsoDate(const QDateTime &value)
{
    const bool local = value.timeSpec() == Qt::LocalTime;
    const QDateTime at = local ? value : value.toUTC();
    const QDate date = at.date();
    const QTime time = at.time();
    const int year = date.year();
    const QString yearText = year >= 0 && year <= 9999
        ? QString::asprintf("%04d", year)
        : QString::asprintf("%c%06d", year < 0 ? '-' : '+', std::abs(year));
    return yearText
        + QString::asprintf("-%02d-%02dT%02d:%02d:%02d.%03d", date.month(), date.day(), time.hour(), time.minute(),
                            time.second(), time.msec())
        + (local ? QString() : QStringLiteral("Z"));
}

std::optional<QString> text(const Json &object, const char *key)
{
    const Json *value = member(object, key);
    if (!value)
        return std::nullopt;
    if (!value->is_string())
        typeError(key, "a text");
    return QString::fromStdString(value->get<std::string>());
}

QString textOr(const Json &object, const char *key, const QString &fallback)
{
    return text(object, key).value_or(fallback);
}

std::optional<QString> anyAsText(const Json &object, const char *key)
{
    const Json *value = member(object, key);
    if (!value)
        return std::nullopt;
    if (value->is_string())
        return QString::fromStdString(value->get<std::string>());
    return QString::fromStdString(value->dump(-1, ' ', false, Json::error_handler_t::replace));
}

std::optional<JsonNumber> number(const Json &object, const char *key)
{
    const Json *value = member(object, key);
    if (!value)
        return std::nullopt;
    // An unsigned integer past qint64 is kept as the nearest real rather than wrapped around.
    if (value->is_number_float()
        || (value->is_number_unsigned() && value->get<std::uint64_t>() > std::uint64_t(std::numeric_limits<qint64>::max())))
        return JsonNumber(value->get<double>());
    if (value->is_number_integer())
        return JsonNumber(value->get<qint64>());
    typeError(key, "a number");
}

double realOr0(const Json &object, const char *key)
{
    const Json *value = member(object, key);
    if (!value)
        return 0.0;
    if (!value->is_number())
        typeError(key, "a number");
    return value->get<double>();
}

std::optional<bool> flag(const Json &object, const char *key)
{
    const Json *value = member(object, key);
    if (!value)
        return std::nullopt;
    if (!value->is_boolean())
        typeError(key, "a boolean");
    return value->get<bool>();
}

bool flagOrFalse(const Json &object, const char *key)
{
    return flag(object, key).value_or(false);
}

bool flagOneOrTrue(const Json &object, const char *key)
{
    const Json *value = member(object, key);
    if (!value)
        return false;
    if (value->is_boolean())
        return value->get<bool>();
    return value->is_number() && value->get<double>() == 1.0;
}

std::optional<QDateTime> dateText(const Json &object, const char *key)
{
    const std::optional<QString> value = text(object, key);
    return value ? parseIsoDate(*value) : std::nullopt;
}

std::optional<QDateTime> date(const Json &object, const char *key)
{
    const std::optional<QString> value = anyAsText(object, key);
    return value ? parseIsoDate(*value) : std::nullopt;
}

Json rawValue(const Json &object, const char *key)
{
    const Json *value = member(object, key);
    return value ? *value : Json();
}

QStringList textList(const Json &object, const char *key)
{
    const Json *value = member(object, key);
    if (!value)
        return {};
    if (!value->is_array())
        typeError(key, "a list");
    QStringList items;
    items.reserve(qsizetype(value->size()));
    for (const Json &element : *value) {
        if (!element.is_string())
            typeError(key, "a list of texts");
        items.append(QString::fromStdString(element.get<std::string>()));
    }
    return items;
}

} // namespace bean_json
