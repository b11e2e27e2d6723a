/*
 * Posts the store's two requests through the shared client, each with a decoder that gives the
 * reply its type, and passes the response on unjudged.
 */
#include "vocabulary_store_api.h"

#include "base/bean/wordbook_beans.h"
#include "base/model/wordbook_model_factories.h"

QCoro::Task<HttpResponse<ApiResponse<QList<WordbooksBean>>>> VocabularyStoreApi::allWordbooks()
{
    PostArgs<ApiResponse<QList<WordbooksBean>>> args;
    args.decoder = [](const Json &json) { return WordbookModelFactory::fromJson(json); };
    const PostBody post(Json::object());
    auto call = httpUtils.post(allWordbooksPath, post, std::move(args));
    co_return co_await call;
}

QCoro::Task<HttpResponse<ApiResponse<Json>>> VocabularyStoreApi::addWordbook(QString wordbookId)
{
    // The body's JSON comes from the request type's own toJson(), so a change to that type changes
    // what is sent here.
    AddWordbookRequest request;
    request.wordbookId = wordbookId;
    PostArgs<ApiResponse<Json>> args;
    args.decoder = [](const Json &json) { return AddWordbookModelFactory::fromJson(json); };
    const PostBody post(request.toJson());
    auto call = httpUtils.post(addWordbookPath, post, std::move(args));
    co_return co_await call;
}
