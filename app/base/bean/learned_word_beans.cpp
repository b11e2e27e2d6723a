#include "learned_word_beans.h"

using namespace bean_json;

LearnedWordDto LearnedWordDto::fromJson(const Json &json)
{
    requireObject(json, "LearnedWordDto");
    LearnedWordDto word;
    word.wordId = textOr(json, "wordId");
    word.word = textOr(json, "word");
    word.translation = textOr(json, "translation");
    word.pronunciation = text(json, "pronunciation");
    word.partOfSpeech = text(json, "partOfSpeech");
    word.difficulty = text(json, "difficulty");
    word.examples = text(json, "examples");
    word.exampleTranslation = text(json, "exampleTranslation");
    word.tags = textList(json, "tags");
    word.imageUrl = text(json, "imageUrl");
    word.learningMode = textOr(json, "learningMode");
    word.wordbookId = textOr(json, "wordbookId");
    word.wordbookTitle = textOr(json, "wordbookTitle");
    word.memoryStage = integerOr<int>(json, "memoryStage");
    word.nextReviewDate = dateText(json, "nextReviewDate");
    word.isMastered = flagOrFalse(json, "isMastered");
    word.firstLearnedAt = dateText(json, "firstLearnedAt");
    word.lastLearnedAt = dateText(json, "lastLearnedAt");
    return word;
}

Json LearnedWordDto::toJson() const
{
    Json json = Json::object();
    json["wordId"] = write(wordId);
    json["word"] = write(word);
    json["translation"] = write(translation);
    json["pronunciation"] = write(pronunciation);
    json["partOfSpeech"] = write(partOfSpeech);
    json["difficulty"] = write(difficulty);
    json["examples"] = write(examples);
    json["exampleTranslation"] = write(exampleTranslation);
    json["tags"] = write(tags);
    json["imageUrl"] = write(imageUrl);
    json["learningMode"] = write(learningMode);
    json["wordbookId"] = write(wordbookId);
    json["wordbookTitle"] = write(wordbookTitle);
    json["memoryStage"] = memoryStage;
    json["nextReviewDate"] = write(nextReviewDate);
    json["isMastered"] = isMastered;
    json["firstLearnedAt"] = write(firstLearnedAt);
    json["lastLearnedAt"] = write(lastLearnedAt);
    return json;
}

Json LearnedWordsRequestDto::toJson() const
{
    Json json = Json::object();
    if (learningMode && !learningMode->isEmpty())
        json["learningMode"] = write(*learningMode);
    if (wordbookId && !wordbookId->isEmpty())
        json["wordbookId"] = write(*wordbookId);
    json["masteredOnly"] = write(masteredOnly);
    json["reviewOnly"] = write(reviewOnly);
    json["page"] = page;
    json["pageSize"] = pageSize;
    json["sortBy"] = write(sortBy);
    json["sortOrder"] = write(sortOrder);
    return json;
}

LearnedWordsResponseDto LearnedWordsResponseDto::fromJson(const Json &json)
{
    requireObject(json, "LearnedWordsResponseDto");
    LearnedWordsResponseDto page;
    page.learnedWords = recordList<LearnedWordDto>(json, "learnedWords");
    page.totalCount = integerOr<int>(json, "totalCount");
    page.currentPage = integerOr<int>(json, "currentPage", 1);
    page.pageSize = integerOr<int>(json, "pageSize", 20);
    page.totalPages = integerOr<int>(json, "totalPages");
    page.hasNext = flagOrFalse(json, "hasNext");
    page.hasPrevious = flagOrFalse(json, "hasPrevious");
    return page;
}

Json LearnedWordsResponseDto::toJson() const
{
    Json json = Json::object();
    json["learnedWords"] = write(learnedWords);
    json["totalCount"] = totalCount;
    json["currentPage"] = currentPage;
    json["pageSize"] = pageSize;
    json["totalPages"] = totalPages;
    json["hasNext"] = hasNext;
    json["hasPrevious"] = hasPrevious;
    return json;
}
