#include "wordbook_beans.h"

using namespace bean_json;

Wordbook Wordbook::fromJson(const Json &json)
{
    requireObject(json, "Wordbook");
    Wordbook book;
    book.title = anyAsText(json, "title");
    book.isPublic = number(json, "isPublic");
    book.createdAt = anyAsText(json, "createdAt");
    book.updatedAt = anyAsText(json, "updatedAt");
    book.wordCount = number(json, "wordCount");
    book.authorName = text(json, "authorName");
    book.difficulty = anyAsText(json, "difficulty");
    book.wordbookId = anyAsText(json, "wordbookId");
    book.description = anyAsText(json, "description");
    if (const Json *cover = member(json, "coverImageUrl"))
        book.coverImageUrl = *cover;
    book.category = anyAsText(json, "category");
    book.reviewStatus = anyAsText(json, "reviewStatus");
    book.userId = anyAsText(json, "userId");
    book.isAdded = flagOneOrTrue(json, "isAdded");
    return book;
}

Json Wordbook::toJson() const
{
    Json json = Json::object();
    json["title"] = write(title);
    json["isPublic"] = write(isPublic);
    json["createdAt"] = write(createdAt);
    json["updatedAt"] = write(updatedAt);
    json["wordCount"] = write(wordCount);
    json["authorName"] = write(authorName);
    json["difficulty"] = write(difficulty);
    json["wordbookId"] = write(wordbookId);
    json["description"] = write(description);
    json["coverImageUrl"] = coverImageUrl;
    json["category"] = write(category);
    json["reviewStatus"] = write(reviewStatus);
    json["userId"] = write(userId);
    json["isAdded"] = isAdded;
    return json;
}

WordbooksBean WordbooksBean::fromJson(const Json &json)
{
    requireObject(json, "WordbooksBean");
    WordbooksBean group;
    group.wordbooks = optionalRecordList<Wordbook>(json, "wordbooks");
    group.category = text(json, "category");
    return group;
}

Json WordbooksBean::toJson() const
{
    Json json = Json::object();
    if (wordbooks)
        json["wordbooks"] = write(*wordbooks);
    json["category"] = write(category);
    return json;
}

LearningRecordBean LearningRecordBean::fromJson(const Json &json)
{
    requireObject(json, "LearningRecordBean");
    LearningRecordBean record;
    record.learningId = integer<qint64>(json, "learningId");
    record.userid = anyAsText(json, "userid");
    record.wordbookId = anyAsText(json, "wordbookId");
    record.learningMode = anyAsText(json, "learningMode");
    record.reviewWordIds = textList(json, "reviewWordIds");
    record.totalCount = integer<int>(json, "totalCount");
    record.createdAt = anyAsText(json, "createdAt");
    record.updatedAt = anyAsText(json, "updatedAt");
    record.wordbook = bean_json::record<Wordbook>(json, "wordbook");
    record.todayLearnedCount = integer<int>(json, "todayLearnedCount");
    record.todayReviewCount = integer<int>(json, "todayReviewCount");
    record.learnedWordCount = integer<int>(json, "learnedWordCount");
    return record;
}

Json LearningRecordBean::toJson() const
{
    Json json = Json::object();
    json["learningId"] = write(learningId);
    json["userid"] = write(userid);
    json["wordbookId"] = write(wordbookId);
    json["learningMode"] = write(learningMode);
    json["reviewWordIds"] = write(reviewWordIds);
    json["totalCount"] = write(totalCount);
    json["createdAt"] = write(createdAt);
    json["updatedAt"] = write(updatedAt);
    json["todayLearnedCount"] = write(todayLearnedCount);
    json["todayReviewCount"] = write(todayReviewCount);
    json["learnedWordCount"] = write(learnedWordCount);
    if (wordbook)
        json["wordbook"] = wordbook->toJson();
    return json;
}

Json AddWordbookRequest::toJson() const
{
    Json json = Json::object();
    json["wordbookId"] = write(wordbookId);
    return json;
}
