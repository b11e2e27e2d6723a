#include "vocabulary_api.h"

QCoro::Task<HttpResponse<ApiResponse<bool>>> VocabularyApi::updateLearningRecords(QList<bool> correctList, QString learningMode,
                                                                                 bool review, QStringList wordIds,
                                                                                 QString wordbookId)
{
    Json ids = Json::array();
    for (const QString &id : wordIds)
        ids.push_back(id.toStdString());
    Json correct = Json::array();
    for (const bool flag : correctList)
        correct.push_back(flag);
    Json body = Json::object();
    body["wordbookId"] = wordbookId.toStdString();
    body["learningMode"] = learningMode.toStdString();
    body["wordIds"] = std::move(ids);
    body["correctList"] = std::move(correct);
    body["review"] = review;
    PostArgs<ApiResponse<bool>> args;
    args.decoder = [](const Json &json) { return BoolModelFactory::fromJson(json); };
    const PostBody post(std::move(body));
    co_return co_await httpUtils.post(updateRecordsPath, post, std::move(args));
}
