/*
 * Turns the choice made on the vocabulary tab into what navigation needs: location() gives the
 * route, arguments() the values passed along, and mode() the learning mode. All three depend on
 * kind, so a new kind must be handled in each.
 */
#pragma once

#include "config/app_routes.h"
#include "modules/vocabulary/models/vocabulary_data.h"

#include <QString>
#include <QVariantMap>

// The learning session a start on the vocabulary tab opens: its kind, book and modes, and the
// route and arguments that open it.
struct LearningSessionTarget
{
    enum Kind { traditional, flashcard, progressive } kind = traditional;
    QString bookId;
    bool isReviewMode = false;
    bool isSentenceMode = false;

    QString location() const
    {
        switch (kind) {
        case traditional:
            return Routes::traditionalLearning;
        case flashcard:
            return Routes::flashcardLearning;
        case progressive:
            // The book id travels inside the route here, which is why arguments() leaves it out
            // for this kind.
            return Routes::progressiveLearningWithId(bookId);
        }
        // Reached only when kind holds a value outside the enumerators.
        return QString();
    }
    QVariantMap arguments() const
    {
        switch (kind) {
        case traditional:
            return {{QStringLiteral("bookId"), bookId}, {QStringLiteral("isReviewMode"), isReviewMode}};
        case flashcard:
            return {{QStringLiteral("bookId"), bookId},
                    {QStringLiteral("isSentenceMode"), isSentenceMode},
                    {QStringLiteral("isReviewMode"), isReviewMode}};
        case progressive:
            return {{QStringLiteral("isReviewMode"), isReviewMode}};
        }
        return {};
    }
    // Flash cards have no mode of their own here and count as traditional.
    LearningMode mode() const { return kind == progressive ? LearningMode::progressive : LearningMode::traditional; }
};
