/*
 * Sends the article requests as JSON posts through the shared HTTP client. Each method picks the
 * decoder matching its response type, then awaits the call and hands its response on. The client
 * is held by reference and must outlive running calls.
 */
#include "reading_api.h"

QCoro::Task<HttpResponse<ApiResponse<ArticlePageResponse>>> ReadingApi::getArticlesPage(ArticlePageRequest request)
{
    PostArgs<ApiResponse<ArticlePageResponse>> args;
    args.decoder = &ArticlePageModelFactory::fromJson;
    args.options.onlyWriteLogging = true;
    // Named, not a temporary inside the awaited expression (a g++ 12 fault).
    auto call = m_http.post(pagePath, PostBody(request.toJson()), std::move(args));
    co_return co_await std::move(call);
}

QCoro::Task<HttpResponse<ApiResponse<ArticlePageResponse>>> ReadingApi::searchArticles(ArticleSearchRequest request)
{
    PostArgs<ApiResponse<ArticlePageResponse>> args;
    args.decoder = &ArticlePageModelFactory::fromJson;
    auto call = m_http.post(searchPath, PostBody(request.toJson()), std::move(args));
    co_return co_await std::move(call);
}

QCoro::Task<HttpResponse<ApiResponse<ArticleDetailResponse>>> ReadingApi::getArticleById(QString articleId)
{
    PostArgs<ApiResponse<ArticleDetailResponse>> args;
    args.decoder = &ArticleDetailModelFactory::fromJson;
    // The bare id is wrapped in a request record, so this endpoint also receives a JSON object
    // built by toJson().
    auto call = m_http.post(detailPath, PostBody(ArticleIdRequest{articleId}.toJson()), std::move(args));
    co_return co_await std::move(call);
}
