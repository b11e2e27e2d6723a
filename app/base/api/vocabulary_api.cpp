/*
 * Turns the arguments of each learning or word-book call into a JSON object, posts it through the
 * shared client and awaits the result. Most calls set a decoder that gives the reply its type; the
 * two that need only the envelope go through one private helper, and the word listing asks for
 * plain JSON. Arguments are sent without range or length checks, and exceptions pass on to the
 * caller.
 */
#include "vocabulary_api.h"

#include "base/model/wordbook_model_factories.h"

namespace {

// Starting from Json::array() matters for an empty list: it is sent as [], whereas a
// default-constructed Json would be null. Order and duplicates are kept.
Json textArray(const QStringList &texts)
{
    Json list = Json::array();
    for (const QString &text : texts)
        list.push_back(text.toStdString());
    return list;
}

} // namespace

QCoro::Task<HttpResponse<ApiResponse<QList<LearningRecordBean>>>> VocabularyApi::getLearningRecords(QString learningMode)
{
    Json body = Json::object();
    body["learningMode"] = learningMode.toStdString();
    PostArgs<ApiResponse<QList<LearningRecordBean>>> args;
    args.decoder = [](const Json &json) { return LearningRecordsModelFactory::fromJson(json); };
    const PostBody post(std::move(body));
    auto call = httpUtils.post(recordsPath, post, std::move(args));
    co_return co_await call;
}

// Both parameters are QStrings and the mode comes first, although the body starts with the book.
// Swapped arguments would compile and send each value under the wrong key.
QCoro::Task<HttpResponse<ApiResponse<LearningRecordBean>>> VocabularyApi::getSingleLearningRecord(QString learningMode,
                                                                                                QString wordbookId)
{
    Json body = Json::object();
    body["wordbookId"] = wordbookId.toStdString();
    body["learningMode"] = learningMode.toStdString();
    PostArgs<ApiResponse<LearningRecordBean>> args;
    args.decoder = [](const Json &json) { return SingleLearningRecordModelFactory::fromJson(json); };
    const PostBody post(std::move(body));
    auto call = httpUtils.post(singleRecordPath, post, std::move(args));
    co_return co_await call;
}

QCoro::Task<HttpResponse<ApiResponse<bool>>> VocabularyApi::updateLearningRecords(QList<bool> correctList, QString learningMode,
                                                                                 bool review, QStringList wordIds,
                                                                                 QString wordbookId)
{
    // The flags are copied one by one into JSON booleans, so true, false becomes [true,false] and
    // an empty list []. Their number is not compared with that of wordIds: three ids with two
    // flags go out just so, and keeping the lists matched is up to the caller.
    Json correct = Json::array();
    for (const bool flag : correctList)
        correct.push_back(flag);
    Json body = Json::object();
    body["wordbookId"] = wordbookId.toStdString();
    body["learningMode"] = learningMode.toStdString();
    body["wordIds"] = textArray(wordIds);
    body["correctList"] = std::move(correct);
    body["review"] = review;
    PostArgs<ApiResponse<bool>> args;
    args.decoder = [](const Json &json) { return BoolModelFactory::fromJson(json); };
    const PostBody post(std::move(body));
    auto call = httpUtils.post(updateRecordsPath, post, std::move(args));
    co_return co_await call;
}

QCoro::Task<HttpResponse<BaseModel>> VocabularyApi::slashWords(QString learningMode, QStringList wordIds, QString wordbookId)
{
    Json body = Json::object();
    body["wordbookId"] = wordbookId.toStdString();
    body["learningMode"] = learningMode.toStdString();
    body["wordIds"] = textArray(wordIds);
    auto call = postForEnvelope(slashWordsPath, std::move(body));
    co_return co_await call;
}

QCoro::Task<HttpResponse<ApiResponse<QList<Wordbook>>>> VocabularyApi::getUserWordbooks()
{
    PostArgs<ApiResponse<QList<Wordbook>>> args;
    args.decoder = [](const Json &json) { return UserWordbooksListModelFactory::fromJson(json); };
    // The explicit object makes the body {}; a default-constructed Json would stand for null.
    const PostBody post(Json::object());
    auto call = httpUtils.post(userWordbooksPath, post, std::move(args));
    co_return co_await call;
}

// Page and page size go out as given, and the keyword is not trimmed, so a single space counts as
// a keyword. Book "b1", page 2, size 20 and an empty keyword give
// {"wordbookId":"b1","page":2,"pageSize":20}.
QCoro::Task<HttpResponse<Json>> VocabularyApi::getWordbookWords(int page, int pageSize, QString wordbookId,
                                                                std::optional<QString> keyword)
{
    Json body = Json::object();
    body["wordbookId"] = wordbookId.toStdString();
    body["page"] = page;
    body["pageSize"] = pageSize;
    if (keyword && !keyword->isEmpty())
        body["keyword"] = keyword->toStdString();
    const PostBody post(std::move(body));
    // The reply type is named here because there is no typed PostArgs argument to deduce it from,
    // as the other calls have.
    auto call = httpUtils.post<Json>(wordbookWordsPath, post);
    co_return co_await call;
}

QCoro::Task<HttpResponse<BaseModel>> VocabularyApi::deleteWordbook(QString wordbookId)
{
    Json body = Json::object();
    body["wordbookId"] = wordbookId.toStdString();
    auto call = postForEnvelope(deleteWordbookPath, std::move(body));
    co_return co_await call;
}

// Path and body are taken by value, so the coroutine frame owns them while the request is pending,
// whatever becomes of the caller's variables.
QCoro::Task<HttpResponse<BaseModel>> VocabularyApi::postForEnvelope(QString path, Json body)
{
    PostArgs<BaseModel> args;
    args.decoder = [](const Json &json) { return BaseModel::fromJson(json); };
    const PostBody post(std::move(body));
    auto call = httpUtils.post(path, post, std::move(args));
    co_return co_await call;
}
