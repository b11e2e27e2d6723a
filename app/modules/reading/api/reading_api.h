#pragma once

#include "modules/reading/models/article_records.h"

#include "base/http_utils.h"

#include <QString>

#include <qcoro/qcorotask.h>

// The client of the backend's three article endpoints. Each call posts its request and returns
// the HTTP client's response unchanged, the envelope decoded by the article decoders; transport
// failures come back as responses.
class ReadingApi
{
public:
    static inline const QString pagePath = QStringLiteral("/api/articles/page");
    static inline const QString searchPath = QStringLiteral("/api/articles/search");
    static inline const QString detailPath = QStringLiteral("/api/articles/articleId");

    explicit ReadingApi(HttpUtils &http) : m_http(http) {}

    QCoro::Task<HttpResponse<ApiResponse<ArticlePageResponse>>> getArticlesPage(ArticlePageRequest request);
    QCoro::Task<HttpResponse<ApiResponse<ArticlePageResponse>>> searchArticles(ArticleSearchRequest request);
    QCoro::Task<HttpResponse<ApiResponse<ArticleDetailResponse>>> getArticleById(QString articleId);

private:
    HttpUtils &m_http;
};
