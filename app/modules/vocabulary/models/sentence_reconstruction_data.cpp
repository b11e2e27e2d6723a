/*
 * Writes sentence exercises and their words as JSON from constant tables that pair each key with a
 * member. It also supplies the shuffled word order for an exercise and turns a measured time into
 * a result.
 */
#include "sentence_reconstruction_data.h"

#include "base/bean/bean_fields.h"

#include <QRandomGenerator>

#include <algorithm>

using namespace bean_json;

namespace {

// The type goes out by its value's name.
struct TypeName
{
    // Ignores the value because the enum has just one; a second one would need a case here and in
    // sentenceReconstructionTypeText.
    Json write(SentenceReconstructionType) const { return Json("reconstruction"); }
};

constexpr BeanFields sentenceWordFields{
    "SentenceWord",
    field("text", &SentenceWord::text),
    field("originalIndex", &SentenceWord::originalIndex),
    field("isBlank", &SentenceWord::isBlank),
    field("translation", &SentenceWord::translation),
};

constexpr BeanFields exerciseFields{
    "SentenceReconstructionData",
    field("id", &SentenceReconstructionData::id),
    field("originalSentence", &SentenceReconstructionData::originalSentence),
    field("translation", &SentenceReconstructionData::translation),
    field("words", &SentenceReconstructionData::words),
    field("type", &SentenceReconstructionData::type, TypeName{}),
    field("blankIndices", &SentenceReconstructionData::blankIndices),
    field("audioUrl", &SentenceReconstructionData::audioUrl),
};

} // namespace

QString sentenceReconstructionTypeText(SentenceReconstructionType)
{
    return QStringLiteral("SentenceReconstructionType.reconstruction");
}

Json SentenceWord::toJson() const { return encodeFields(*this, sentenceWordFields); }

Json SentenceReconstructionData::toJson() const { return encodeFields(*this, exerciseFields); }

QList<SentenceWord> SentenceReconstructionData::getShuffledWords() const
{
    // QList shares its data until written to; the non-const begin() below detaches this copy, so
    // `words` keeps its order. Each word carries its originalIndex along.
    QList<SentenceWord> shuffled = words;
    std::shuffle(shuffled.begin(), shuffled.end(), *QRandomGenerator::global());
    return shuffled;
}

SentenceReconstructionResult SentenceReconstructionResult::fromElapsed(bool isCorrect, qint64 elapsedMicroseconds)
{
    // Integer division drops the rest: 2'999'999 microseconds give 2 seconds, and 999'999 give 0.
    return {isCorrect, int(elapsedMicroseconds / 1'000'000)};
}
