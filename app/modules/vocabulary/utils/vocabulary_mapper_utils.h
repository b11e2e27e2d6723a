#pragma once

#include "modules/vocabulary/models/vocabulary_data.h"

#include <QColor>
#include <QString>
#include <QVariant>

#include <optional>

// Word-book values from the backend as the pages show them: levels, categories, review states and
// cover colours. Stateless. (The enumerations live with the vocabulary models; only their values
// are used here.)
class VocabularyMapperUtils
{
public:
    VocabularyMapperUtils() = delete;

    // The trimmed text; "其它" when absent.
    static QString safeToString(const std::optional<QString> &text);
    // Any value by its text form (an invalid or null value counts as empty).
    static VocabularyLevel mapLevel(const QVariant &value);
    static VocabularyCategory mapCategory(const std::optional<QString> &text);
    // "approved" or "pending".
    static QString normalizeReviewStatus(const std::optional<QString> &text);
    static bool isReviewed(const std::optional<QString> &text);
    // The cover colour of a category, by the same key words as mapCategory.
    static QColor mapThemeColor(const QString &category);
};
