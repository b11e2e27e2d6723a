#pragma once

#include "modules/vocabulary/models/flashcard_data.h"
#include "modules/vocabulary/models/learning_word_data.h"
#include "modules/vocabulary_learning/models/learning_empty_reason.h"

#include <QList>
#include <QSet>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

// The flash-card deck as data: the cards made of the day's words, and the views the page shows of
// a card, of the empty deck and of the brainwash selection.
struct FlashcardDeck
{
    // One card per word with an id and a text, in order, "i/n" counted over all the words; a
    // sentence card shows the example (the word where there is none) with its translation.
    static QList<FlashcardData> cardsOf(const QList<LearningWordData> &words, bool sentenceMode);

    // {"id", "word", "sentence", "translation", "pronunciation", "partOfSpeech", "exampleSentence",
    // "exampleTranslation", "description" (else the note), "progressLabel"}.
    static QVariantMap cardView(const FlashcardData &card);
    // The empty state for `reason`; without one, the plain state of a failed load (none while
    // there are words or the load runs).
    static QVariantMap emptyState(std::optional<LearningEmptyReason> reason, bool hasWords, bool loading, bool review);
    // The selector's rows: {word, translation, selectable} per card, in deck order.
    static QVariantList brainwashItems(const QList<FlashcardData> &cards);

    // A selection of card indices from QML and back, in ascending order.
    static QSet<int> indexSet(const QVariantList &list);
    static QVariantList indexList(const QSet<int> &set);
};
