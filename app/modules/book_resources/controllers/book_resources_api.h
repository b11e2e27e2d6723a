#pragma once

#include "modules/book_resources/models/book_resource_records.h"

#include "base/http_utils.h"

#include <qcoro/qcorotask.h>

#include <optional>

// The catalogue endpoint over the shared HTTP client.
class BookResourcesApi
{
public:
    static inline const QString queryPath = QStringLiteral("/api/book-resources/query");

    explicit BookResourcesApi(HttpUtils &http) : m_http(http) {}

    // One page (from 1) of the approved resources, 20 a page.
    QCoro::Task<HttpResponse<ApiResponse<PageBookResourceResponse>>> queryBookResources(std::optional<QString> category,
                                                                                       std::optional<QString> keyword,
                                                                                       int pageNum);

private:
    HttpUtils &m_http;
};
