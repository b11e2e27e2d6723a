#pragma once

#include "base/model/base_model.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

// The replaceable fields of EpubBookModel::copyWith; a field left empty keeps its old value.
struct EpubBookChanges
{
    std::optional<QDateTime> lastReadTime;
    std::optional<int> currentChapterIndex;
    std::optional<int> currentPosition;
    std::optional<QString> description;
    std::optional<QString> publisher;
    std::optional<QString> language;
    std::optional<QStringList> subjects;
    std::optional<QString> publishDate;
    std::optional<QString> rights;
    std::optional<QString> contributor;
    std::optional<QString> identifier;
    std::optional<QString> source;
};

// One imported EPUB book: where its copy and cover lie, its metadata and how far it has been read.
// A value: changes go through copyWith, which keeps the identity and file fields.
struct EpubBookModel
{
    QString id;
    QString title;
    std::optional<QString> author;
    std::optional<QString> coverPath;
    QString filePath;
    QDateTime lastReadTime;
    int currentChapterIndex = 0;
    int currentPosition = 0;
    int totalChapters = 0;
    qint64 fileSize = 0;
    QDateTime importTime;
    std::optional<QString> description;
    std::optional<QString> publisher;
    std::optional<QString> language;
    QStringList subjects;
    std::optional<QString> publishDate;
    std::optional<QString> rights;
    std::optional<QString> contributor;
    std::optional<QString> identifier;
    std::optional<QString> source;

    // From one decoded record: `id`, `title`, `filePath`, `lastReadTime` and `importTime` are
    // required texts (the dates any ISO 8601 date-time); the numbers default to 0, `subjects` to an
    // empty list, the optional texts to none (null counts as absent). A missing required field, a
    // wrongly typed one or an unparsable date throws DecodeError.
    static EpubBookModel fromJson(const Json &json);
    // The 20 keys in the order of the fields above; dates as local ISO 8601 text with
    // milliseconds and no zone; absent texts as null.
    Json toJson() const;
    QString toJsonText() const;

    EpubBookModel copyWith(const EpubBookChanges &changes = {}) const;
    // Any of description, publisher, language, publishDate, rights, contributor, identifier,
    // source has a value, or subjects is not empty.
    bool hasMetadata() const;

    bool operator==(const EpubBookModel &) const = default;

    // 2024-05-01T08:30:12.345 (local time, no zone).
    static QString formatDateTime(const QDateTime &time);
    // Any ISO 8601 date-time; a zoned one is turned into local time. Invalid when it does not parse.
    static QDateTime parseDateTime(const QString &text);
};

// Where one content file's source begins inside a chapter's content.
struct EpubChapterSource
{
    QString path; // archive path of the content file
    int start = 0;
    bool operator==(const EpubChapterSource &) const = default;
};

// One chapter of a book: its title, the whole source of its content files (one after another, in
// spine order), its position and id.
struct EpubChapterModel
{
    QString title;
    QString content;
    int index = 0;
    std::optional<QString> id;
    // The content files in `content`, by their start; empty when unknown.
    QList<EpubChapterSource> sources;

    // {"title", "content", "index", "id"} in that order.
    Json toJson() const;
    bool operator==(const EpubChapterModel &) const = default;
};
