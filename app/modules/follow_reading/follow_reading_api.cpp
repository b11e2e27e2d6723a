/*
 * Collects one evaluation's scores into a JSON body, posts it and returns the decoded reply, with
 * a locally built failure standing in when the reply has no data.
 */
#include "modules/follow_reading/follow_reading_api.h"

#include "container.h"

FollowReadingApi &FollowReadingApi::_instance()
{
    // The constructor is private, so the container gets a factory written inside the class's own
    // scope.
    return zf::Container::instance().service<FollowReadingApi>([] { return new FollowReadingApi; });
}

// The parameters are taken by value because the coroutine outlives the call expression: a
// reference to a caller's temporary could dangle after the wait.
QCoro::Task<ApiResponse<Json>> FollowReadingApi::saveRecord(QString wordText, double overallScore,
                                                            std::optional<double> pronunciationScore,
                                                            std::optional<double> fluencyScore,
                                                            std::optional<double> completenessScore,
                                                            std::optional<double> prosodyScore,
                                                            std::optional<QString> learningMode)
{
    Json body = Json::object();
    body["wordText"] = wordText.toStdString();
    body["overallScore"] = overallScore;
    const std::pair<const char *, const std::optional<double> &> scores[] = {
        {"pronunciationScore", pronunciationScore},
        {"fluencyScore", fluencyScore},
        {"completenessScore", completenessScore},
        {"prosodyScore", prosodyScore},
    };
    for (const auto &[key, value] : scores) {
        // This tests presence, not size: a score of 0 is still sent, while an absent one leaves no
        // key at all.
        if (value)
            body[key] = *value;
    }
    if (learningMode)
        body["learningMode"] = learningMode->toStdString();

    PostArgs<ApiResponse<Json>> args;
    args.decoder = [](const Json &json) { return ApiResponse<Json>::fromJson(json); };
    PostBody postBody(std::move(body));
    const HttpResponse<ApiResponse<Json>> response = co_await m_http.post(savePath, std::move(postBody), std::move(args));
    // Callers get an ordinary response here too, so they can test success without handling a
    // missing value.
    if (!response.data) {
        ApiResponse<Json> failed;
        failed.success = false;
        failed.message = QStringLiteral("保存失败");
        failed.code = -1;
        co_return failed;
    }
    co_return *response.data;
}
