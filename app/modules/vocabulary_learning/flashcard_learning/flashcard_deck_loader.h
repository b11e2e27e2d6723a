#pragma once

#include "base/http_utils.h"
#include "base/model/api_response.h"
#include "modules/vocabulary/models/learning_word_data.h"
#include "modules/vocabulary_learning/models/learning_empty_reason.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

// What one request for the day's flash-card words came to: the words, or why there are none.
struct FlashcardLoad
{
    QList<LearningWordData> words;
    std::optional<LearningEmptyReason> emptyReason;
};

using FlashcardWordsReply = HttpResponse<ApiResponse<LearningWordsResponse>>;

// The request for the words of a flash-card session and the reading of its reply.
struct FlashcardDeckLoader
{
    // Up to `limit` words of `bookId`, in the signed-in user's random order when switched on. A
    // request that fails outright throws.
    static QCoro::Task<FlashcardWordsReply> request(int limit, bool sentenceMode, bool reviewMode, QString bookId);
    // The words of `reply`, or why there are none. The learner is told by a toast what an empty
    // reply means ("暂无学习内容，请稍后再试", "暂无到期的复习单词，稍后再来试试～", the server's
    // message or "此词书今日学习已完成"); a failed request shows "网络请求失败，请检查网络连接".
    static FlashcardLoad read(const FlashcardWordsReply &reply, bool reviewMode);
};
