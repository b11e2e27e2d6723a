#pragma once

#include "base/model/base_model.h"

#include <QDateTime>
#include <QString>

#include <optional>

// One reader note: a range of a chapter's plain text (UTF-16 offsets), the text it was made on,
// the learner's note and an optional highlight colour (32-bit ARGB; none means the default).
struct EpubNoteModel
{
    QString id;
    QString bookId;
    int chapterIndex = 0;
    QString selectedText;
    QString noteContent;
    int startPosition = 0;
    int length = 0;
    QDateTime createTime;
    QDateTime updateTime;
    std::optional<quint32> colorValue;

    // Every key but colorValue is required: texts as texts, the numbers as integers, the times as
    // ISO 8601 texts; colorValue may be absent or null. Anything else throws DecodeError.
    static EpubNoteModel fromJson(const Json &json);
    // The keys in declaration order; times as local ISO 8601 with microseconds and no zone;
    // colorValue only when the note has one.
    Json toJson() const;

    // 2024-05-01T08:30:15.123000
    static QString formatTime(const QDateTime &time);

    bool operator==(const EpubNoteModel &) const = default;
};
