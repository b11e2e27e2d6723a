#include "check_in_api.h"

QCoro::Task<HttpResponse<Json>> CheckInApi::updateLearningData(std::optional<int> learnedWordsDelta,
                                                               std::optional<int> learningMinutesDelta)
{
    Json body = Json::object();
    if (learnedWordsDelta)
        body["learnedWordsDelta"] = *learnedWordsDelta;
    if (learningMinutesDelta)
        body["learningMinutesDelta"] = *learningMinutesDelta;
    const PostBody post(std::move(body));
    auto call = httpUtils.post<Json>(updateLearningDataPath, post);
    co_return co_await call;
}
