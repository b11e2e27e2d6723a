#pragma once

#include "api_response.h"
#include "base/bean/wordbook_beans.h"

#include <QList>

// Decoders handed to the HTTP client for the word-book and learning-record replies. A reply that
// is not an object, or whose "success", "message" or "code" has the wrong type, throws
// DecodeError; a payload that fails is logged and left out.

// POST "/api/learning/records/single": one record (the whole reply when "data" is missing).
struct SingleLearningRecordModelFactory
{
    static ApiResponse<LearningRecordBean> fromJson(const Json &json);
};

// POST "/api/learning/records": the records of one learning mode.
struct LearningRecordsModelFactory
{
    static ApiResponse<QList<LearningRecordBean>> fromJson(const Json &json);
};

// POST "/api/wordbooks/userWordbooks": the user's word books.
struct UserWordbooksListModelFactory
{
    static ApiResponse<QList<Wordbook>> fromJson(const Json &json);
};

// POST "/api/wordbooks/allWordbooks": the store's category groups.
struct WordbookModelFactory
{
    static ApiResponse<QList<WordbooksBean>> fromJson(const Json &json);
};
