#pragma once

#include "base/http_utils.h"
#include "base/bean/wordbook_beans.h"
#include "base/model/api_response.h"

#include <QList>

#include <QString>

#include <qcoro/qcorotask.h>

// The client of the word-book store's endpoints over the shared HTTP client.
class VocabularyStoreApi
{
public:
    static inline const QString allWordbooksPath = QStringLiteral("/api/wordbooks/allWordbooks");
    static inline const QString addWordbookPath = QStringLiteral("/api/wordbooks/add");

    explicit VocabularyStoreApi(HttpUtils &client = ::httpUtils()) : httpUtils(client) {}

    // The whole catalogue, one group per category, with an empty object as the body.
    QCoro::Task<HttpResponse<ApiResponse<QList<WordbooksBean>>>> allWordbooks();
    // {"wordbookId"}: adds a store book to the user's books; the reply is an envelope without
    // typed data (no data when the request got no readable reply).
    QCoro::Task<HttpResponse<ApiResponse<Json>>> addWordbook(QString wordbookId);

    HttpUtils &httpUtils;
};
