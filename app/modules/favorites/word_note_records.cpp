/*
 * Converts word notes between the backend's JSON, the WordNote struct and the map the views read.
 * A single field table drives both decoding and encoding of a note, while the two request bodies
 * have tables used for writing alone. Dates go through _parseDateTime, which turns what it cannot
 * read into none, whereas a wrongly typed noteId makes the whole note throw. The reply factories
 * hand WordNote::fromJson to the ApiResponse helpers as their decoder.
 */
#include "word_note_records.h"

#include "base/bean/bean_fields.h"

#include <stdexcept>

using namespace bean_json;

namespace {

// A note's time: read as _parseDateTime reads it, written in ISO 8601.
struct NoteTime
{
    template<typename T>
    T read(const Json &object, const char *key) const
    {
        return WordNote::_parseDateTime(object, key);
    }
    // Dereferences without a check, so a field using this rule has to carry omitWhenNone(), as
    // createdAt and updatedAt do.
    Json write(const std::optional<QDateTime> &value) const { return bean_json::write(writeIsoDate(*value)); }
};
constexpr NoteTime noteTime{};

constexpr BeanFields noteFields{
    "WordNote",
    field("noteId", &WordNote::noteId, rule::integer).omitWhenNone(),
    field("wordId", &WordNote::wordId, rule::text).omitWhenNone(),
    field("title", &WordNote::title, rule::text).omitWhenNone(),
    field("content", &WordNote::content, rule::textOrEmpty),
    field("isShared", &WordNote::isShared, rule::integer).omitWhenNone(),
    field("createdAt", &WordNote::createdAt, noteTime).omitWhenNone(),
    field("updatedAt", &WordNote::updatedAt, noteTime).omitWhenNone(),
};

// The request bodies, only ever written.
constexpr BeanFields createRequestFields{
    "CreateWordNoteRequest",
    field("wordId", &CreateWordNoteRequest::wordId),
    field("content", &CreateWordNoteRequest::content),
    field("title", &CreateWordNoteRequest::title).omitWhenNone(),
    field("isShared", &CreateWordNoteRequest::isShared),
};
constexpr BeanFields updateRequestFields{
    "UpdateWordNoteRequest",
    field("noteId", &UpdateWordNoteRequest::noteId).omitWhenNone(),
    field("title", &UpdateWordNoteRequest::title).omitWhenNone(),
    field("content", &UpdateWordNoteRequest::content),
    field("isShared", &UpdateWordNoteRequest::isShared),
};

} // namespace

std::optional<QDateTime> WordNote::_parseDateTime(const Json &json, const char *key)
{
    std::optional<QString> raw;
    // A value that anyAsText refuses counts as no date, so a malformed time cannot make the
    // decoding of the note fail.
    try {
        raw = anyAsText(json, key);
    } catch (const std::exception &) {
        return std::nullopt;
    }
    if (!raw)
        return std::nullopt;
    QString value = raw->trimmed();
    if (value.isEmpty())
        return std::nullopt;
    // Only the first blank is replaced: "2024-03-05 14:20:00" becomes "2024-03-05T14:20:00", the
    // form parseIsoDate takes. The trim above comes first, or a leading blank would be the one
    // turned into "T".
    const qsizetype blank = value.indexOf(u' ');
    if (blank >= 0)
        value[blank] = u'T';
    return parseIsoDate(value);
}

WordNote WordNote::fromJson(const Json &json)
{
    if (json.is_null())
        throw std::invalid_argument("JSON数据不能为空");
    return decodeFields(json, noteFields);
}

Json WordNote::toJson() const { return encodeFields(*this, noteFields); }

// The two optionals behave differently when none: no title keeps the present one, while no share
// flag clears isShared. An empty title is still a given title and replaces the old one.
WordNote WordNote::copyWith(std::optional<QString> newTitle, QString newContent, std::optional<qint64> newIsShared) const
{
    WordNote copy;
    copy.noteId = noteId;
    copy.wordId = wordId;
    copy.title = newTitle ? newTitle : title;
    copy.content = std::move(newContent);
    copy.isShared = newIsShared;
    copy.createdAt = createdAt;
    copy.updatedAt = updatedAt;
    return copy;
}

QVariantMap WordNote::toVariant() const
{
    // The id goes out as a double, which holds integers exactly up to 2^53; -1 marks a note
    // without an id.
    return {{QStringLiteral("noteId"), noteId ? double(*noteId) : -1.0},
            {QStringLiteral("wordId"), wordId.value_or(QString())},
            {QStringLiteral("title"), title.value_or(QString())},
            {QStringLiteral("content"), content},
            {QStringLiteral("isShared"), shared()}};
}

Json CreateWordNoteRequest::toJson() const { return encodeFields(*this, createRequestFields); }

Json UpdateWordNoteRequest::toJson() const { return encodeFields(*this, updateRequestFields); }

ApiResponse<WordNote> CreateWordNoteModelFactory::fromJson(const Json &json)
{
    return ApiResponse<WordNote>::object(json, [](const Json &value) { return WordNote::fromJson(value); });
}

ApiResponse<QList<WordNote>> WordNoteListModelFactory::fromJson(const Json &json)
{
    // The lambda never returns none itself: an element that cannot be decoded leaves it as an
    // exception.
    return ApiResponse<QList<WordNote>>::list(json, [](const Json &value) { return std::optional<WordNote>(WordNote::fromJson(value)); });
}
