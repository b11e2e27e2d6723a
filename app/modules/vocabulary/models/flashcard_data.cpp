/*
 * Encodes a flash card to JSON through a table that pairs each key with a struct member, which
 * toJson() hands to the shared encoder.
 */
#include "flashcard_data.h"

#include "base/bean/bean_fields.h"

using namespace bean_json;

namespace {

// Built at compile time. A member added to the struct stays out of the JSON until it gets an entry
// here, and renaming a key changes the output for its readers.
constexpr BeanFields flashcardFields{
    "FlashcardData",
    field("id", &FlashcardData::id),
    field("word", &FlashcardData::word),
    field("sentence", &FlashcardData::sentence),
    field("translation", &FlashcardData::translation),
    field("pronunciation", &FlashcardData::pronunciation),
    field("partOfSpeech", &FlashcardData::partOfSpeech),
    field("exampleSentence", &FlashcardData::exampleSentence),
    field("exampleTranslation", &FlashcardData::exampleTranslation),
    field("grammarNote", &FlashcardData::grammarNote),
    field("note", &FlashcardData::note),
    field("description", &FlashcardData::description),
    field("handwriting", &FlashcardData::handwriting),
    field("progressLabel", &FlashcardData::progressLabel),
    field("difficulty", &FlashcardData::difficulty),
    field("isMastered", &FlashcardData::isMastered),
    field("reviewCount", &FlashcardData::reviewCount),
};

} // namespace

Json FlashcardData::toJson() const { return encodeFields(*this, flashcardFields); }
