/*
 * Converts book records between JSON and the model, and writes chapters as JSON. One field table
 * drives both directions for books: each entry pairs a key with a member and the reader that
 * checks its value. Readers are strict about types and throw DecodeError with the key's name,
 * while missing optional texts, integers and subjects get an empty or zero value. Dates are held
 * and written in local time, whichever accepted form they were read from.
 */
#include "epub_book_model.h"

#include "base/bean/bean_fields.h"

#include <QRegularExpression>
#include <QTimeZone>

#include <limits>

namespace {

// Callers check for a string first, as get throws on any other type.
QString text(const Json &value) { return QString::fromStdString(value.get<std::string>()); }

// The pointer leads into the given JSON, so it is valid only while that object lives unchanged;
// null means the key is absent.
const Json *member(const Json &json, const char *key)
{
    const auto it = json.find(key);
    return it == json.end() ? nullptr : &*it;
}

// Absent, null and non-text values all throw, but an empty string passes.
QString requiredText(const Json &json, const char *key)
{
    const Json *value = member(json, key);
    if (!value || !value->is_string())
        throw DecodeError(std::string("书籍记录缺少文本字段 ") + key);
    return text(*value);
}

// Absent and null both read as no value; an empty string stays a value of its own.
std::optional<QString> optionalTextOf(const Json &json, const char *key)
{
    const Json *value = member(json, key);
    if (!value || value->is_null())
        return std::nullopt;
    if (!value->is_string())
        throw DecodeError(std::string("书籍记录字段类型错误: ") + key);
    return text(*value);
}

// An absent or null number reads as 0. A number written as 3.0 is a floating-point value in JSON
// and is refused.
qint64 integerOf(const Json &json, const char *key)
{
    const Json *value = member(json, key);
    if (!value || value->is_null())
        return 0;
    if (!value->is_number_integer())
        throw DecodeError(std::string("书籍记录字段不是整数: ") + key);
    return value->get<qint64>();
}

// The range is checked on the 64-bit value before narrowing: 3000000000 is above the int maximum
// of 2147483647 and throws rather than turning into another number.
int intOf(const Json &json, const char *key)
{
    const qint64 value = integerOf(json, key);
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        throw DecodeError(std::string("书籍记录字段超出范围: ") + key);
    return int(value);
}

QDateTime requiredDate(const Json &json, const char *key)
{
    const QDateTime time = EpubBookModel::parseDateTime(requiredText(json, key));
    if (!time.isValid())
        throw DecodeError(std::string("书籍记录日期无法解析: ") + key);
    return time;
}

// The book list's own readers: a record that fails names the key in the list's words.
struct BookText
{
    // The member's type picks the rule: an optional member may be missing from the record, a plain
    // one may not. The branch must be resolved at compile time because the two readers return
    // different types.
    template<typename T>
    T read(const Json &json, const char *key) const
    {
        if constexpr (bean_json::isOptional<T>)
            return optionalTextOf(json, key);
        else
            return requiredText(json, key);
    }
};

struct BookInteger
{
    // Members of type int take the range-checked path; wider ones keep the full 64-bit value.
    template<typename T>
    T read(const Json &json, const char *key) const
    {
        if constexpr (std::is_same_v<T, int>)
            return intOf(json, key);
        else
            return integerOf(json, key);
    }
};

// A required date, written as local ISO 8601 text with milliseconds.
struct BookDate : bean_json::rule::Reader<&requiredDate>
{
    Json write(const QDateTime &time) const { return bean_json::write(EpubBookModel::formatDateTime(time)); }
};

struct BookSubjects
{
    // An absent or null list reads as empty, but a single entry that is not text fails the whole
    // record.
    template<typename T>
    T read(const Json &json, const char *key) const
    {
        QStringList subjects;
        if (const Json *list = member(json, key); list && !list->is_null()) {
            if (!list->is_array())
                throw DecodeError("书籍记录字段 subjects 不是数组");
            for (const Json &subject : *list) {
                if (!subject.is_string())
                    throw DecodeError("书籍记录字段 subjects 含有非文本");
                subjects << text(subject);
            }
        }
        return subjects;
    }
};

using bean_json::field;

// Used by both fromJson and toJson, so a key renamed here no longer finds its value in records
// already stored.
constexpr bean_json::BeanFields bookFields{
    "EpubBookModel",
    field("id", &EpubBookModel::id, BookText{}),
    field("title", &EpubBookModel::title, BookText{}),
    field("author", &EpubBookModel::author, BookText{}),
    field("coverPath", &EpubBookModel::coverPath, BookText{}),
    field("filePath", &EpubBookModel::filePath, BookText{}),
    field("lastReadTime", &EpubBookModel::lastReadTime, BookDate{}),
    field("currentChapterIndex", &EpubBookModel::currentChapterIndex, BookInteger{}),
    field("currentPosition", &EpubBookModel::currentPosition, BookInteger{}),
    field("totalChapters", &EpubBookModel::totalChapters, BookInteger{}),
    field("fileSize", &EpubBookModel::fileSize, BookInteger{}),
    field("importTime", &EpubBookModel::importTime, BookDate{}),
    field("description", &EpubBookModel::description, BookText{}),
    field("publisher", &EpubBookModel::publisher, BookText{}),
    field("language", &EpubBookModel::language, BookText{}),
    field("subjects", &EpubBookModel::subjects, BookSubjects{}),
    field("publishDate", &EpubBookModel::publishDate, BookText{}),
    field("rights", &EpubBookModel::rights, BookText{}),
    field("contributor", &EpubBookModel::contributor, BookText{}),
    field("identifier", &EpubBookModel::identifier, BookText{}),
    field("source", &EpubBookModel::source, BookText{}),
};

// Only ever written.
constexpr bean_json::BeanFields chapterFields{
    "EpubChapterModel",
    field("title", &EpubChapterModel::title),
    field("content", &EpubChapterModel::content),
    field("index", &EpubChapterModel::index),
    field("id", &EpubChapterModel::id),
};

// ISO 8601's basic form (20240501T083012.345+0800, hours and minutes alone allowed) in the
// extended form Qt reads; any other text unchanged.
QString extendedIsoForm(const QString &text)
{
    // Groups 1 to 3 are the date, 4 to 6 hour, minute and second, 7 the fraction with its
    // separator, 8 the zone. Minutes, seconds, fraction and zone may each be absent.
    static const QRegularExpression basic(QStringLiteral(
        "^(\\d{4})(\\d{2})(\\d{2})[T ](\\d{2})(\\d{2})?(\\d{2})?([.,]\\d+)?(Z|[+-]\\d{2}(?:\\d{2})?)?$"));
    const QRegularExpressionMatch m = basic.match(text);
    if (!m.hasMatch())
        return text;
    const auto part = [&](int i, const char *absent) { return m.hasCaptured(i) ? m.captured(i) : QString::fromLatin1(absent); };
    // "+08" has three characters and gains ":00"; "+0800" has five and gets a colon at position 3.
    // Both become "+08:00", while "Z" and an absent zone stay as they are.
    QString zone = m.captured(8);
    if (zone.size() == 3)
        zone += QStringLiteral(":00");
    else if (zone.size() == 5)
        zone.insert(3, u':');
    // "20240501T083012.345+0800" becomes "2024-05-01T08:30:12.345+08:00", and "20240501T08"
    // becomes "2024-05-01T08:00:00".
    return m.captured(1) + u'-' + m.captured(2) + u'-' + m.captured(3) + u'T' + m.captured(4) + u':' + part(5, "00")
           + u':' + part(6, "00") + m.captured(7) + zone;
}

} // namespace

QString EpubBookModel::formatDateTime(const QDateTime &time)
{
    // The text carries no offset, so parseDateTime reads it back as local time of the zone then in
    // force.
    return time.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

QDateTime EpubBookModel::parseDateTime(const QString &text)
{
    const QString trimmed = text.trimmed();
    QDateTime time = QDateTime::fromString(trimmed, Qt::ISODateWithMs);
    // The basic form is tried only after the direct reading fails, which spares text in the
    // written form the pattern match.
    if (!time.isValid())
        time = QDateTime::fromString(extendedIsoForm(trimmed), Qt::ISODateWithMs);
    if (!time.isValid())
        return {};
    // Text without an offset is already local and is returned as read. With a zone it is
    // converted: "2024-05-01T00:30:00Z" gives 08:30 on a machine at UTC+8.
    return time.timeSpec() == Qt::LocalTime ? time : time.toLocalTime();
}

EpubBookModel EpubBookModel::fromJson(const Json &json)
{
    if (!json.is_object())
        throw DecodeError("书籍记录不是 JSON 对象");
    return bean_json::decodeFields(json, bookFields);
}

Json EpubBookModel::toJson() const { return bean_json::encodeFields(*this, bookFields); }

QString EpubBookModel::toJsonText() const { return QString::fromStdString(toJson().dump()); }

// An unset change keeps the current value, so a copy cannot take an optional text back to no
// value. An empty string or an empty subjects list is a set change and does replace the old one.
EpubBookModel EpubBookModel::copyWith(const EpubBookChanges &c) const
{
    EpubBookModel copy = *this;
    if (c.lastReadTime)
        copy.lastReadTime = *c.lastReadTime;
    if (c.currentChapterIndex)
        copy.currentChapterIndex = *c.currentChapterIndex;
    if (c.currentPosition)
        copy.currentPosition = *c.currentPosition;
    if (c.description)
        copy.description = c.description;
    if (c.publisher)
        copy.publisher = c.publisher;
    if (c.language)
        copy.language = c.language;
    if (c.subjects)
        copy.subjects = *c.subjects;
    if (c.publishDate)
        copy.publishDate = c.publishDate;
    if (c.rights)
        copy.rights = c.rights;
    if (c.contributor)
        copy.contributor = c.contributor;
    if (c.identifier)
        copy.identifier = c.identifier;
    if (c.source)
        copy.source = c.source;
    return copy;
}

// Asks whether a value is present, not what it holds: an empty description still counts, while
// subjects count only when the list has entries.
bool EpubBookModel::hasMetadata() const
{
    return description || publisher || language || publishDate || rights || contributor || identifier || source
           || !subjects.isEmpty();
}

Json EpubChapterModel::toJson() const { return bean_json::encodeFields(*this, chapterFields); }
