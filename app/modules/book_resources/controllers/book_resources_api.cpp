/*
 * Sends one catalogue query and decodes its answer into a page of resources; category, keyword and
 * page number are set here, while the other request fields keep their defaults and an absent
 * filter stays an empty optional.
 */
#include "book_resources_api.h"

QCoro::Task<HttpResponse<ApiResponse<PageBookResourceResponse>>>
BookResourcesApi::queryBookResources(std::optional<QString> category, std::optional<QString> keyword, int pageNum)
{
    BookResourceQueryRequest request;
    request.category = std::move(category);
    request.keyword = std::move(keyword);
    request.pageNum = pageNum;
    PostArgs<ApiResponse<PageBookResourceResponse>> args;
    args.decoder = &BookResourcesModelFactory::fromJson;
    // Named, not a temporary inside the awaited expression (a g++ 12 fault).
    auto call = m_http.post(queryPath, PostBody(request.toJson()), std::move(args));
    co_return co_await std::move(call);
}
