#pragma once

#include "base/bean/learned_word_beans.h"
#include "base/http_utils.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

// The client of the learned-words endpoint: one page of the words the user has learned.
class LearningRecordApi
{
public:
    static inline const QString learnedWordsPath = QStringLiteral("/api/learning/learned-words");

    explicit LearningRecordApi(HttpUtils &client) : m_client(client) {}

    // The page, or none on any failure (no reply, a refusal, a reply that does not decode). Never
    // throws.
    QCoro::Task<std::optional<LearnedWordsResponseDto>> getLearnedWords(LearnedWordsRequestDto request);

private:
    HttpUtils &m_client;
};
