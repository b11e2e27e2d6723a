#include <gtest/gtest.h>

#include "backend_data.h"
#include "feature_test.h"
#include "modules/follow_reading/follow_reading_api.h"
#include "modules/follow_reading/models/follow_reading_result.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace std::chrono_literals;

namespace {

class FollowReadingApiTest : public zt::FeatureTest
{
protected:
    ApiResponse<Json> save(QCoro::Task<ApiResponse<Json>> task)
    {
        auto response = zt::await(std::move(task), 10s);
        EXPECT_TRUE(response);
        return response ? *response : ApiResponse<Json>();
    }
    Json lastBody() const
    {
        const auto request = backend.lastFor(FollowReadingApi::savePath);
        return request ? Json::parse(request->body.toStdString()) : Json();
    }

    FollowReadingApi &api() { return FollowReadingApi::_instance(); }
};

TEST_F(FollowReadingApiTest, BodyHoldsThePresentValuesInOrder)
{
    struct Case
    {
        const char *name;
        std::optional<double> pronunciation, fluency, completeness, prosody;
        std::optional<QString> mode;
        const char *body;
    };
    const Case cases[] = {
        {"word component", 80.5, {}, {}, {}, {},
         R"({"wordText":"Привет","overallScore":87.0,"pronunciationScore":80.5})"},
        {"reader", 0.0, 70.0, 100.0, 0.0, QStringLiteral("epub_reader"),
         R"({"wordText":"Привет","overallScore":87.0,"pronunciationScore":0.0,"fluencyScore":70.0,"completenessScore":100.0,"prosodyScore":0.0,"learningMode":"epub_reader"})"},
        {"absent pronunciation", {}, {}, {}, {}, {}, R"({"wordText":"Привет","overallScore":87.0})"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto response = save(api().saveRecord(QStringLiteral("Привет"), 87.0, c.pronunciation, c.fluency,
                                                  c.completeness, c.prosody, c.mode));
        EXPECT_EQ(response.success, true);
        const QJsonObject saved = zt::BackendData::envelope(QStringLiteral("follow_reading"), QStringLiteral("saved"));
        EXPECT_EQ(response.data, Json::parse(QJsonDocument(saved.value(QStringLiteral("data")).toObject()).toJson().toStdString()));
        // Compared as text: key order and presence both count.
        EXPECT_EQ(lastBody().dump(), Json::parse(c.body).dump());
    }
    EXPECT_EQ(backend.lastFor(FollowReadingApi::savePath)->method, QStringLiteral("POST"));
}

TEST_F(FollowReadingApiTest, AReplyWithoutBodyIsAFailedSave)
{
    // An empty reply and a connection that breaks off both leave no body: a failed save, not a throw.
    const std::pair<const char *, zt::StandInFault> faults[] = {
        {"empty reply", zt::StandInFault{.body = QByteArray()}},
        {"dropped connection", zt::StandInFault{.dropConnection = true}},
    };
    for (const auto &[name, fault] : faults) {
        SCOPED_TRACE(name);
        backend.clearFaults();
        backend.setFault(FollowReadingApi::savePath, fault);
        const auto response = save(api().saveRecord(QStringLiteral("Да"), 0.0, std::nullopt));
        EXPECT_EQ(response.success, false);
        EXPECT_EQ(response.message, QStringLiteral("保存失败"));
        EXPECT_EQ(response.code, -1);
        EXPECT_EQ(lastBody().dump(), R"({"wordText":"Да","overallScore":0.0})");
    }

    // The backend's own refusal comes back as it is.
    backend.clearFaults();
    const QJsonObject refusal = zt::BackendData::envelope(QStringLiteral("follow_reading"), QStringLiteral("badRequest"));
    backend.setFault(FollowReadingApi::savePath, zt::StandInFault{.body = QJsonDocument(refusal).toJson()});
    const auto refused = save(api().saveRecord(QStringLiteral("Да"), 1.0, std::nullopt));
    EXPECT_EQ(refused.success, false);
    EXPECT_EQ(refused.code, refusal.value(QStringLiteral("code")).toInt());
    EXPECT_EQ(refused.message, refusal.value(QStringLiteral("message")).toString());
}

TEST(FollowReadingResult, ReadsTheScoresOfTheEvaluationText)
{
    const auto full = FollowReadingResult::fromScoreJson(QStringLiteral(
        R"({"eof":1,"result":{"overall":87,"pronunciation":80.5,"fluency":0,"completeness":100,"prosody":66}})"));
    EXPECT_FALSE(full.hasError);
    EXPECT_EQ(full.overall, 87.0);
    EXPECT_EQ(full.pronunciation, 80.5);
    EXPECT_EQ(full.fluency, 0.0);
    EXPECT_EQ(full.completeness, 100.0);
    EXPECT_EQ(full.prosody, 66.0);

    const auto partial = FollowReadingResult::fromScoreJson(QStringLiteral(R"({"result":{"overall":50}})"));
    EXPECT_FALSE(partial.hasError);
    EXPECT_EQ(partial.overall, 50.0);
    EXPECT_FALSE(partial.pronunciation);
    EXPECT_FALSE(partial.prosody);
}

TEST(FollowReadingResult, UnreadableTextsGiveAnErrorRecord)
{
    struct Case { const char *text; const char *messageStart; };
    const Case cases[] = {
        {R"({"errId":20013,"error":"server timeout","eof":1})", "解析结果失败: 评测结果格式错误：缺少result字段"},
        {R"({"result":"90"})", "解析结果失败: 评测结果格式错误：缺少result字段"},
        {R"({"result":[]})", "解析结果失败: 评测结果格式错误：缺少result字段"},
        {"not json", "解析结果失败: "},
        {R"({"result":{"overall":"high"}})", "解析结果失败: "},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const auto record = FollowReadingResult::fromScoreJson(QString::fromUtf8(c.text));
        EXPECT_TRUE(record.hasError);
        EXPECT_FALSE(record.overall);
        ASSERT_TRUE(record.errorMessage);
        EXPECT_TRUE(record.errorMessage->startsWith(QString::fromUtf8(c.messageStart))) << record.errorMessage->toStdString();
        EXPECT_EQ(record.failureText(), QStringLiteral("评测失败: ") + *record.errorMessage);
    }
    FollowReadingResult withoutMessage;
    withoutMessage.hasError = true;
    EXPECT_EQ(withoutMessage.failureText(), QStringLiteral("评测失败: 未知错误"));
}

} // namespace
