// VocabularyApi::getLearningWords lives beside the records it decodes into: the API class sits in
// the base layer, below the feature modules that hold these records.
#include "base/api/vocabulary_api.h"
#include "learning_word_data.h"

QCoro::Task<HttpResponse<ApiResponse<LearningWordsResponse>>> VocabularyApi::getLearningWords(int learningGoal,
                                                                                            QString learningMode,
                                                                                            bool randomMode, bool review,
                                                                                            QString wordbookId)
{
    Json body = Json::object();
    body["wordbookId"] = wordbookId.toStdString();
    body["learningMode"] = learningMode.toStdString();
    body["learningGoal"] = learningGoal;
    body["review"] = review;
    body["randomMode"] = randomMode;
    if (review)
        body["reviewByToday"] = true;
    PostArgs<ApiResponse<LearningWordsResponse>> args;
    args.decoder = [](const Json &json) { return LearningWordsModelFactory::fromJson(json); };
    const PostBody post(std::move(body));
    auto call = httpUtils.post(learningWordsPath, post, std::move(args));
    co_return co_await call;
}
