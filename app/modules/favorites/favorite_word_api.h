#pragma once

#include "base/http_utils.h"
#include "favorite_word_records.h"

#include <qcoro/qcorotask.h>

// The client of the favourite-word endpoints: every operation is a POST with a JSON body through
// the shared client, answering the raw response (status and the decoded JSON body). It reads
// nothing of the replies; FavoriteWordService does.
class FavoriteWordApi
{
public:
    static inline const QString checkPath = QStringLiteral("/api/favorites/words/check");
    static inline const QString listPath = QStringLiteral("/api/favorites/words/list");
    static inline const QString favoritePath = QStringLiteral("/api/favorites/words/favorite");
    static inline const QString unfavoritePath = QStringLiteral("/api/favorites/words/unfavorite");
    static inline const QString categoriesPath = QStringLiteral("/api/favorites/categories/list");
    static inline const QString createCategoryPath = QStringLiteral("/api/favorites/categories/create");
    static inline const QString deleteCategoryPath = QStringLiteral("/api/favorites/categories/delete");

    explicit FavoriteWordApi(HttpUtils &client) : m_client(client) {}

    QCoro::Task<HttpResponse<Json>> checkWordFavorited(CheckWordFavoritedRequest request);
    QCoro::Task<HttpResponse<Json>> getFavoriteWords(FavoriteWordPageRequest request);
    QCoro::Task<HttpResponse<Json>> favoriteWord(FavoriteWordRequest request);
    QCoro::Task<HttpResponse<Json>> unfavoriteWord(DeleteFavoriteWordRequest request);
    QCoro::Task<HttpResponse<Json>> getFavoriteCategories();
    QCoro::Task<HttpResponse<Json>> createFavoriteCategory(CreateFavoriteCategoryRequest request);
    QCoro::Task<HttpResponse<Json>> deleteFavoriteCategory(DeleteFavoriteCategoryRequest request);

private:
    QCoro::Task<HttpResponse<Json>> send(QString path, Json body);

    HttpUtils &m_client;
};
