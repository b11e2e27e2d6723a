#include "favorite_word_api.h"

QCoro::Task<HttpResponse<Json>> FavoriteWordApi::send(QString path, Json body)
{
    const PostBody postBody(std::move(body));
    auto postCall = m_client.post<Json>(path, postBody);
    co_return co_await postCall;
}

QCoro::Task<HttpResponse<Json>> FavoriteWordApi::checkWordFavorited(CheckWordFavoritedRequest request)
{
    auto sendCall = send(checkPath, request.toJson());
    co_return co_await sendCall;
}

QCoro::Task<HttpResponse<Json>> FavoriteWordApi::getFavoriteWords(FavoriteWordPageRequest request)
{
    auto sendCall = send(listPath, request.toJson());
    co_return co_await sendCall;
}

QCoro::Task<HttpResponse<Json>> FavoriteWordApi::favoriteWord(FavoriteWordRequest request)
{
    auto sendCall = send(favoritePath, request.toJson());
    co_return co_await sendCall;
}

QCoro::Task<HttpResponse<Json>> FavoriteWordApi::unfavoriteWord(DeleteFavoriteWordRequest request)
{
    auto sendCall = send(unfavoritePath, request.toJson());
    co_return co_await sendCall;
}

QCoro::Task<HttpResponse<Json>> FavoriteWordApi::getFavoriteCategories()
{
    auto sendCall = send(categoriesPath, Json::object());
    co_return co_await sendCall;
}

QCoro::Task<HttpResponse<Json>> FavoriteWordApi::createFavoriteCategory(CreateFavoriteCategoryRequest request)
{
    auto sendCall = send(createCategoryPath, request.toJson());
    co_return co_await sendCall;
}

QCoro::Task<HttpResponse<Json>> FavoriteWordApi::deleteFavoriteCategory(DeleteFavoriteCategoryRequest request)
{
    auto sendCall = send(deleteCategoryPath, request.toJson());
    co_return co_await sendCall;
}
