#include "learned_word_beans.h"

#include "bean_fields.h"

using namespace bean_json;

namespace {

constexpr BeanFields learnedWordFields{
    "LearnedWordDto",
    field("wordId", &LearnedWordDto::wordId, rule::textOrEmpty),
    field("word", &LearnedWordDto::word, rule::textOrEmpty),
    field("translation", &LearnedWordDto::translation, rule::textOrEmpty),
    field("pronunciation", &LearnedWordDto::pronunciation, rule::text),
    field("partOfSpeech", &LearnedWordDto::partOfSpeech, rule::text),
    field("difficulty", &LearnedWordDto::difficulty, rule::text),
    field("examples", &LearnedWordDto::examples, rule::text),
    field("exampleTranslation", &LearnedWordDto::exampleTranslation, rule::text),
    field("tags", &LearnedWordDto::tags, rule::textList),
    field("imageUrl", &LearnedWordDto::imageUrl, rule::text),
    field("learningMode", &LearnedWordDto::learningMode, rule::textOrEmpty),
    field("wordbookId", &LearnedWordDto::wordbookId, rule::textOrEmpty),
    field("wordbookTitle", &LearnedWordDto::wordbookTitle, rule::textOrEmpty),
    field("memoryStage", &LearnedWordDto::memoryStage, rule::integerOr0),
    field("nextReviewDate", &LearnedWordDto::nextReviewDate, rule::dateText),
    field("isMastered", &LearnedWordDto::isMastered, rule::flagOrFalse),
    field("firstLearnedAt", &LearnedWordDto::firstLearnedAt, rule::dateText),
    field("lastLearnedAt", &LearnedWordDto::lastLearnedAt, rule::dateText),
};

// A query: written only.
constexpr BeanFields learnedWordsRequestFields{
    "LearnedWordsRequestDto",
    field("learningMode", &LearnedWordsRequestDto::learningMode).omitWhenEmpty(),
    field("wordbookId", &LearnedWordsRequestDto::wordbookId).omitWhenEmpty(),
    field("masteredOnly", &LearnedWordsRequestDto::masteredOnly),
    field("reviewOnly", &LearnedWordsRequestDto::reviewOnly),
    field("page", &LearnedWordsRequestDto::page),
    field("pageSize", &LearnedWordsRequestDto::pageSize),
    field("sortBy", &LearnedWordsRequestDto::sortBy),
    field("sortOrder", &LearnedWordsRequestDto::sortOrder),
};

constexpr BeanFields learnedWordsPageFields{
    "LearnedWordsResponseDto",
    field("learnedWords", &LearnedWordsResponseDto::learnedWords, rule::records),
    field("totalCount", &LearnedWordsResponseDto::totalCount, rule::integerOr0),
    field("currentPage", &LearnedWordsResponseDto::currentPage, rule::integerOr(1)),
    field("pageSize", &LearnedWordsResponseDto::pageSize, rule::integerOr(20)),
    field("totalPages", &LearnedWordsResponseDto::totalPages, rule::integerOr0),
    field("hasNext", &LearnedWordsResponseDto::hasNext, rule::flagOrFalse),
    field("hasPrevious", &LearnedWordsResponseDto::hasPrevious, rule::flagOrFalse),
};

} // namespace

LearnedWordDto LearnedWordDto::fromJson(const Json &json) { return decodeFields(json, learnedWordFields); }

Json LearnedWordDto::toJson() const { return encodeFields(*this, learnedWordFields); }

Json LearnedWordsRequestDto::toJson() const { return encodeFields(*this, learnedWordsRequestFields); }

LearnedWordsResponseDto LearnedWordsResponseDto::fromJson(const Json &json)
{
    return decodeFields(json, learnedWordsPageFields);
}

Json LearnedWordsResponseDto::toJson() const { return encodeFields(*this, learnedWordsPageFields); }
