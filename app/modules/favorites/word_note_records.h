#pragma once

#include "base/model/api_response.h"
#include "base/model/base_model.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

// The user's own note on a word, as the word-note endpoints send it. It derives from the reply
// base model but reads none of the envelope's fields.
struct WordNote : BaseModel
{
    std::optional<qint64> noteId;
    std::optional<QString> wordId;
    std::optional<QString> title;
    QString content;
    std::optional<qint64> isShared; // 1 shared, anything else not
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> updatedAt;

    // Throws std::invalid_argument "JSON数据不能为空" for null, DecodeError for a value of the
    // wrong type ("noteId" as text, "isShared" as a boolean ...). Dates never fail a note.
    static WordNote fromJson(const Json &json);
    // "noteId", "wordId", "title" when set; "content"; "isShared", "createdAt", "updatedAt" when set.
    Json toJson() const;
    // The same note with another title (kept when none is given), content and share flag.
    WordNote copyWith(std::optional<QString> title, QString content, std::optional<qint64> isShared) const;

    bool shared() const { return isShared == 1; }
    // Absent or null gives none; other values are read as trimmed text, the first blank becomes
    // "T", and what is then no ISO 8601 date-time gives none.
    static std::optional<QDateTime> _parseDateTime(const Json &json, const char *key);

    // {noteId (-1 when none), wordId, title, content, isShared (bool)} for the views.
    QVariantMap toVariant() const;
};

// Body of the create call.
struct CreateWordNoteRequest
{
    QString wordId;
    std::optional<QString> title;
    QString content;
    int isShared = 0;
    // "wordId", "content", "title" when set, "isShared".
    Json toJson() const;
};

// Body of the update call.
struct UpdateWordNoteRequest
{
    std::optional<qint64> noteId;
    std::optional<QString> title;
    QString content;
    int isShared = 0;
    // "noteId" when set, "title" when set, "content", "isShared".
    Json toJson() const;
};

// The create reply: one note from "data", or from the reply itself when "data" is absent or
// null; a note that does not decode is logged and leaves the data none.
struct CreateWordNoteModelFactory
{
    static ApiResponse<WordNote> fromJson(const Json &json);
};

// The list reply: every element of a "data" array that decodes, in order; anything else is an
// empty list.
struct WordNoteListModelFactory
{
    static ApiResponse<QList<WordNote>> fromJson(const Json &json);
};
