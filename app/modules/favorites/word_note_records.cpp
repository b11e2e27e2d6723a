#include "word_note_records.h"

#include "base/bean/bean_json.h"

#include <stdexcept>

namespace {

Json noteText(const QString &value) { return value.toStdString(); }

} // namespace

std::optional<QDateTime> WordNote::_parseDateTime(const Json &json, const char *key)
{
    std::optional<QString> raw;
    try {
        raw = bean_json::anyAsText(json, key);
    } catch (const std::exception &) {
        return std::nullopt;
    }
    if (!raw)
        return std::nullopt;
    QString value = raw->trimmed();
    if (value.isEmpty())
        return std::nullopt;
    const qsizetype blank = value.indexOf(u' ');
    if (blank >= 0)
        value[blank] = u'T';
    return bean_json::parseIsoDate(value);
}

WordNote WordNote::fromJson(const Json &json)
{
    if (json.is_null())
        throw std::invalid_argument("JSON数据不能为空");
    bean_json::requireObject(json, "WordNote");
    WordNote note;
    note.noteId = bean_json::integer<qint64>(json, "noteId");
    note.wordId = bean_json::text(json, "wordId");
    note.title = bean_json::text(json, "title");
    note.content = bean_json::textOr(json, "content");
    note.isShared = bean_json::integer<qint64>(json, "isShared");
    note.createdAt = _parseDateTime(json, "createdAt");
    note.updatedAt = _parseDateTime(json, "updatedAt");
    return note;
}

Json WordNote::toJson() const
{
    Json json = Json::object();
    if (noteId)
        json["noteId"] = *noteId;
    if (wordId)
        json["wordId"] = noteText(*wordId);
    if (title)
        json["title"] = noteText(*title);
    json["content"] = noteText(content);
    if (isShared)
        json["isShared"] = *isShared;
    if (createdAt)
        json["createdAt"] = noteText(bean_json::writeIsoDate(*createdAt));
    if (updatedAt)
        json["updatedAt"] = noteText(bean_json::writeIsoDate(*updatedAt));
    return json;
}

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
    return {{QStringLiteral("noteId"), noteId ? double(*noteId) : -1.0},
            {QStringLiteral("wordId"), wordId.value_or(QString())},
            {QStringLiteral("title"), title.value_or(QString())},
            {QStringLiteral("content"), content},
            {QStringLiteral("isShared"), shared()}};
}

Json CreateWordNoteRequest::toJson() const
{
    Json json = Json::object();
    json["wordId"] = noteText(wordId);
    json["content"] = noteText(content);
    if (title)
        json["title"] = noteText(*title);
    json["isShared"] = isShared;
    return json;
}

Json UpdateWordNoteRequest::toJson() const
{
    Json json = Json::object();
    if (noteId)
        json["noteId"] = *noteId;
    if (title)
        json["title"] = noteText(*title);
    json["content"] = noteText(content);
    json["isShared"] = isShared;
    return json;
}

ApiResponse<WordNote> CreateWordNoteModelFactory::fromJson(const Json &json)
{
    return ApiResponse<WordNote>::object(json, [](const Json &value) { return WordNote::fromJson(value); });
}

ApiResponse<QList<WordNote>> WordNoteListModelFactory::fromJson(const Json &json)
{
    return listResponse<WordNote>(json, [](const Json &value) { return std::optional<WordNote>(WordNote::fromJson(value)); });
}
