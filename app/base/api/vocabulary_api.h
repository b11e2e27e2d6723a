#pragma once

#include "base/bean/wordbook_beans.h"
#include "base/http_utils.h"
#include "base/model/api_response.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <optional>

// Defined with the vocabulary models (modules/vocabulary/models/learning_word_data.h); a caller of
// getLearningWords includes that header. The call itself is compiled with those models, since this
// layer sits below the feature modules.
struct LearningWordsResponse;

// The client of the learning and word-book endpoints. Stateless besides the shared client: every
// call is a POST with a JSON object body whose keys go out in the order listed, and the response
// comes back as the client gave it. Modes are the server names of LearningMode.
class VocabularyApi
{
public:
    static inline const QString learningWordsPath = QStringLiteral("/api/learning/words");
    static inline const QString recordsPath = QStringLiteral("/api/learning/records");
    static inline const QString singleRecordPath = QStringLiteral("/api/learning/records/single");
    static inline const QString updateRecordsPath = QStringLiteral("/api/learning/updateRecords");
    static inline const QString slashWordsPath = QStringLiteral("/api/learning/slashWords");
    static inline const QString userWordbooksPath = QStringLiteral("/api/wordbooks/userWordbooks");
    static inline const QString wordbookWordsPath = QStringLiteral("/api/wordbooks/words");
    static inline const QString deleteWordbookPath = QStringLiteral("/api/wordbooks/delete");

    explicit VocabularyApi(HttpUtils &client = ::httpUtils()) : httpUtils(client) {}

    // {"wordbookId", "learningMode", "learningGoal", "review", "randomMode"} and "reviewByToday":
    // true only with `review`; the data by LearningWordsResponse::fromJson.
    QCoro::Task<HttpResponse<ApiResponse<LearningWordsResponse>>> getLearningWords(int learningGoal, QString learningMode,
                                                                                 bool randomMode, bool review,
                                                                                 QString wordbookId);
    // {"learningMode"}: one record per word book the user has added, each with its book.
    QCoro::Task<HttpResponse<ApiResponse<QList<LearningRecordBean>>>> getLearningRecords(QString learningMode);
    // {"wordbookId", "learningMode"}
    QCoro::Task<HttpResponse<ApiResponse<LearningRecordBean>>> getSingleLearningRecord(QString learningMode,
                                                                                     QString wordbookId);
    // {"wordbookId", "learningMode", "wordIds", "correctList", "review"}: the lists unchanged and
    // in the caller's order; the reply's data is a boolean (false when absent).
    QCoro::Task<HttpResponse<ApiResponse<bool>>> updateLearningRecords(QList<bool> correctList, QString learningMode,
                                                                      bool review, QStringList wordIds, QString wordbookId);
    // {"wordbookId", "learningMode", "wordIds"}: marks the words mastered; envelope only.
    QCoro::Task<HttpResponse<BaseModel>> slashWords(QString learningMode, QStringList wordIds, QString wordbookId);
    // {} (an empty object, not an empty body).
    QCoro::Task<HttpResponse<ApiResponse<QList<Wordbook>>>> getUserWordbooks();
    // {"wordbookId", "page", "pageSize"} and "keyword" only when given and not empty. Not decoded:
    // the raw reply {"code", "message", "data"}, whose data WordbookWordsResponse::fromJson reads.
    QCoro::Task<HttpResponse<Json>> getWordbookWords(int page, int pageSize, QString wordbookId,
                                                     std::optional<QString> keyword = std::nullopt);
    // {"wordbookId"}: removes the book and its records; envelope only.
    QCoro::Task<HttpResponse<BaseModel>> deleteWordbook(QString wordbookId);

    HttpUtils &httpUtils;

private:
    QCoro::Task<HttpResponse<BaseModel>> postForEnvelope(QString path, Json body);
};
