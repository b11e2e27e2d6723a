#pragma once

#include "modules/reading/models/article.h"

#include <QDateTime>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

// One article the user opened, as the reading history keeps it: no content, no translations.
struct ReadingHistoryItem
{
    QString articleId;
    QString title;
    QString excerpt;
    std::optional<QString> imageUrl;
    int categoryIndex = 0;
    int difficultyIndex = 0;
    int wordCount = 0;
    QDateTime publishDate;
    QDateTime lastReadAt;

    static ReadingHistoryItem fromArticle(const Article &article, const QDateTime &readAt);
    // Missing keys take their defaults (empty texts, 0, the epoch); a value of the wrong type or a
    // time out of range gives nothing (logged).
    static std::optional<ReadingHistoryItem> fromJson(const nlohmann::ordered_json &json);
    // The nine keys in their order; times as milliseconds since the epoch.
    nlohmann::ordered_json toJson() const;
    // The article a card shows: category and level from their indexes (all when out of range),
    // no content and no translations.
    Article toArticle() const;
};
