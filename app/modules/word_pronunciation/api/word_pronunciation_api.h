#pragma once

#include "modules/word_pronunciation/api/word_pronunciation_model.h"

#include "base/http_utils.h"
#include "base/model/api_response.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

// The client of the community-recording endpoints over the shared HTTP client. No operation
// throws: failures come back as local replies whose status and envelope code agree.
class WordPronunciationApi
{
public:
    using ListReply = HttpResponse<ApiResponse<WordPronunciationListResponse>>;

    static inline const QString wordQueryPath = QStringLiteral("/api/word-pronunciations/word/query");
    static inline const QString myQueryPath = QStringLiteral("/api/word-pronunciations/my/query");
    static inline const QString myListPath = QStringLiteral("/api/word-pronunciations/my/list");
    static inline const QString uploadPath = QStringLiteral("/api/word-pronunciations/upload");
    static inline const QString deletePath = QStringLiteral("/api/word-pronunciations/delete");
    static constexpr int pageSize = 20;
    static constexpr qint64 maxUploadBytes = 10 * 1024 * 1024;

    static WordPronunciationApi &_instance();
    // Without a client, every call goes through the shared HTTP client current at that moment.
    WordPronunciationApi() = default;
    explicit WordPronunciationApi(HttpUtils &client) : m_client(&client) {}

    QCoro::Task<ListReply> getWordPronunciations(QString wordId, int page);
    QCoro::Task<ListReply> getMyPronunciations(QString wordId, int page);
    QCoro::Task<ListReply> getMyAllPronunciations();
    // The progress callback gets the percentage sent (0 to 100).
    QCoro::Task<HttpResponse<ApiResponse<Json>>> uploadPronunciation(QString filePath, std::optional<int> duration,
                                                                     std::function<void(double)> onProgress,
                                                                     QString wordId);
    QCoro::Task<HttpResponse<ApiResponse<QString>>> deletePronunciation(qint64 pronunciationId);

    // Decoders of the list replies: word/query and my/query fill in a default envelope, my/list
    // reads it as sent.
    static ApiResponse<WordPronunciationListResponse> decodeQueryReply(const Json &body);
    static ApiResponse<WordPronunciationListResponse> decodeMyListReply(const Json &body);
    // The allowed extension of an upload, lower case, or none.
    static std::optional<QString> allowedExtension(const QString &filePath);
    // The file name of a path, either separator counting.
    static QString fileNameOf(const QString &filePath);

    HttpUtils &httpUtils() const { return m_client ? *m_client : ::httpUtils(); }

private:
    HttpUtils *m_client = nullptr;
    QCoro::Task<ListReply> _query(QString path, QString operation, Json body,
                                  std::function<ApiResponse<WordPronunciationListResponse>(const Json &)> decoder);
};
