/*
 * Reads and writes one reader note as JSON through a single field table, so both directions share
 * the same keys and order. Decoding checks that the value is an object, then lets each field's
 * reader check presence, type and range, and the first failure throws DecodeError. Encoding walks
 * the same table, with times going through formatTime.
 */
#include "epub_note_model.h"

#include "base/bean/bean_fields.h"
#include "modules/epub_reader/models/epub_book_model.h"

#include <limits>
#include <string>

namespace {

// A key holding null counts as missing. The result refers into `json`, so it must not outlive it.
const Json &required(const Json &json, const char *key)
{
    const auto it = json.find(key);
    if (it == json.end() || it->is_null())
        throw DecodeError(std::string("笔记缺少字段 ") + key);
    return *it;
}

QString textOf(const Json &json, const char *key)
{
    const Json &value = required(json, key);
    if (!value.is_string())
        throw DecodeError(std::string("笔记字段不是文本: ") + key);
    return QString::fromStdString(value.get<std::string>());
}

// Accepts integers only: 3 passes, 3.0 throws.
int noteIntOf(const Json &json, const char *key)
{
    const Json &value = required(json, key);
    if (!value.is_number_integer())
        throw DecodeError(std::string("笔记字段不是整数: ") + key);
    // The parser keeps non-negative numbers as unsigned, so each storage kind is compared in its
    // own type before narrowing. 2147483647 passes and 2147483648 throws instead of wrapping to a
    // negative offset.
    if (value.is_number_unsigned() ? value.get<quint64>() > quint64(std::numeric_limits<int>::max())
                                   : (value.get<qint64>() < std::numeric_limits<int>::min()
                                      || value.get<qint64>() > std::numeric_limits<int>::max()))
        throw DecodeError(std::string("笔记字段超出范围: ") + key);
    return int(value.get<qint64>());
}

// A missing or non-text value already throws in textOf; the check here catches text that is no
// date-time.
QDateTime timeOf(const Json &json, const char *key)
{
    const QDateTime time = EpubBookModel::parseDateTime(textOf(json, key));
    if (!time.isValid())
        throw DecodeError(std::string("笔记时间无法解析: ") + key);
    return time;
}

// The note list's own readers: a note that fails names the key in the list's words.
constexpr bean_json::rule::Reader<&textOf> noteText{};
constexpr bean_json::rule::Reader<&noteIntOf> noteInteger{};

// A required time, written by formatTime.
struct NoteTime : bean_json::rule::Reader<&timeOf>
{
    Json write(const QDateTime &time) const { return bean_json::write(EpubNoteModel::formatTime(time)); }
};

// A 32-bit colour; none when absent or null.
struct NoteColour
{
    // T is the member's own type, an optional here, which is what lets "no colour" be returned as
    // nullopt.
    template<typename T>
    T read(const Json &json, const char *key) const
    {
        const auto it = json.find(key);
        if (it == json.end() || it->is_null())
            return std::nullopt;
        // The sign is tested before the value is read as unsigned. 4294967295 is the largest
        // colour accepted; 4294967296 throws.
        if (!it->is_number_integer() || (!it->is_number_unsigned() && it->get<qint64>() < 0)
            || it->get<quint64>() > std::numeric_limits<quint32>::max())
            throw DecodeError("笔记颜色不是 32 位整数");
        return quint32(it->get<quint64>());
    }
};

using bean_json::field;

// The order here is the order of the written keys. Only colorValue may be left out; a new field
// needs a line here to be both read and saved.
constexpr bean_json::BeanFields noteFields{
    "EpubNoteModel",
    field("id", &EpubNoteModel::id, noteText),
    field("bookId", &EpubNoteModel::bookId, noteText),
    field("chapterIndex", &EpubNoteModel::chapterIndex, noteInteger),
    field("selectedText", &EpubNoteModel::selectedText, noteText),
    field("noteContent", &EpubNoteModel::noteContent, noteText),
    field("startPosition", &EpubNoteModel::startPosition, noteInteger),
    field("length", &EpubNoteModel::length, noteInteger),
    field("createTime", &EpubNoteModel::createTime, NoteTime{}),
    field("updateTime", &EpubNoteModel::updateTime, NoteTime{}),
    field("colorValue", &EpubNoteModel::colorValue, NoteColour{}).omitWhenNone(),
};

} // namespace

QString EpubNoteModel::formatTime(const QDateTime &time)
{
    // QDateTime stops at milliseconds, so the last three of the six fraction digits are fixed
    // zeros.
    return time.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + QStringLiteral("000");
}

EpubNoteModel EpubNoteModel::fromJson(const Json &json)
{
    if (!json.is_object())
        throw DecodeError("笔记不是 JSON 对象");
    return bean_json::decodeFields(json, noteFields);
}

Json EpubNoteModel::toJson() const { return bean_json::encodeFields(*this, noteFields); }
