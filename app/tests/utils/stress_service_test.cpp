// StressService against the stand-in stress host (the real stand-in answers from the dictionary
// data; single cases replace its routes with canned replies).
#include "feature_test.h"

#include "base/api/api.h"
#include "base/bean/bean_json.h"
#include "base/http_utils.h"
#include "base/sp_service.h"
#include "services/stress_service.h"

#include "clock.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <chrono>
#include <optional>

namespace {

// The combining accent U+0301 stands right after the и it marks. QString compares code unit by
// code unit, so an expected value must hold these six units in this order; the plain five-letter
// word does not match.
const QString kKnigaStressed = QStringLiteral(u"кни\u0301га");

class StressServiceTest : public zt::FeatureTest
{
protected:
    void SetUp() override
    {
        // The base set-up has to run first: the lines below read the backend's address and the
        // shared HTTP client.
        zt::FeatureTest::SetUp();
        Api::settings().stressBaseUrl = backend.baseUrl();
        // A name that resolves on the machine itself keeps the service's network check positive
        // without any outside connection. The offline case further down overwrites this setting.
        Api::settings().connectivityProbeHost = QStringLiteral("localhost");
        // Made after the fixture has set up the shared HTTP client.
        service.emplace(httpUtils());
    }

    // Runs a call to its end (see the fixture's drive); what it answers, or the type's default.
    template<typename T>
    T drive(QCoro::Task<T> task)
    {
        // The qualified name is needed because this template hides the fixture's own drive; an
        // unqualified call would recurse. A call that yields nothing gives a default-constructed
        // result, so the test fails on its expectations and does not crash.
        return zt::FeatureTest::drive(std::move(task)).value_or(T());
    }
    StressResult stress(const QString &word) { return drive(service->getStress(word)); }
    BatchStressResult batch(const QStringList &words) { return drive(service->getBatchStress(words)); }
    void clearCache()
    {
        // The drive helper builds a T() as its fallback and so needs a value type, hence the
        // wrapper that returns bool. The service is passed as a parameter, which the coroutine
        // frame keeps; a capture would live in the temporary closure instead.
        drive([](StressService &s) -> QCoro::Task<bool> {
            co_await s.clearCache();
            co_return true;
        }(*service));
    }

    void reply(const QString &path, const QByteArray &body, int status = 200)
    {
        // The handler runs after this method has returned, so status and body are captured by
        // copy. The canned answer stays in place until the same path gets another one.
        backend.replaceRoute(QStringLiteral("POST"), path,
                         [=](const zt::RecordedRequest &) { return zt::StandInReply{status, body, "application/json"}; });
    }
    // Counts requests for one word. An unchanged count is how the tests show that an answer came
    // from the cache.
    int singleRequests() const { return backend.countFor(StressService::singlePath); }
    QJsonObject lastBody(const QString &path) const
    {
        // With no request recorded this gives an empty object, whose values read as empty strings,
        // so a missing request fails the comparison rather than dereferencing nothing.
        const auto request = backend.lastFor(path);
        return request ? QJsonDocument::fromJson(request->body).object() : QJsonObject();
    }
    // A cache record for `word` written `ageSeconds` ago.
    void writeRecord(const QString &word, qint64 ageSeconds, const QString &stressed)
    {
        StressResult result;
        result.success = true;
        result.originalWord = word;
        result.stressedWord = stressed;
        result.hasStress = true;
        result.source = StressService::sourceName;
        // A record keeps the answer under "result" and its time of writing beside it, not inside
        // it.
        Json record = Json::object();
        record["result"] = result.toJson();
        // The age is subtracted from the application's clock, so 60 means written a minute ago and
        // a larger number means an older record.
        record["cacheTime"] = bean_json::write(bean_json::writeIsoDate(zf::Clock::instance().now().addSecs(-ageSeconds)));
        // The word goes into the key exactly as given, neither trimmed nor lower-cased. Callers
        // must pass it in the form the service looks up, such as "книга" and not "Книга".
        drive(sp->setString(StressService::cacheKeyPrefix + word, QString::fromStdString(record.dump())));
    }

    // Being optional lets construction wait for SetUp. The helpers dereference it unchecked, so
    // they may be used only after that.
    std::optional<StressService> service;
};

// A missing or null count falls back to the number of alternatives, and a missing or null flag
// follows the resulting count. One alternative with a count of 3 is therefore multi-stress, while
// an explicit false wins over two alternatives.
TEST(StressResultDecoding, DefaultsFollowTheFieldsReadBefore)
{
    struct Case
    {
        const char *json;
        int optionsCount;
        bool multi;
    };
    const Case cases[] = {
        {R"({})", 0, false},
        {R"({"alternatives": ["a", "b"]})", 2, true},
        {R"({"alternatives": ["a"]})", 1, false},
        {R"({"alternatives": ["a"], "stress_options_count": 3})", 3, true},
        {R"({"alternatives": ["a", "b"], "is_multi_stress": false})", 2, false},
        {R"({"alternatives": null, "stress_options_count": null, "is_multi_stress": null})", 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        const StressResult result = StressResult::fromJson(Json::parse(c.json));
        EXPECT_EQ(result.stressOptionsCount, c.optionsCount);
        EXPECT_EQ(result.isMultiStress, c.multi);
        EXPECT_FALSE(result.success);
        EXPECT_TRUE(result.stressedWord.isEmpty());
        EXPECT_EQ(result.source, StressService::sourceName);
        EXPECT_FALSE(result.errorMessage.has_value());
    }
    // Here confidence is the JSON integer 1, which is accepted for a floating-point field, unlike
    // a string.
    const StressResult full = StressResult::fromJson(Json::parse(
        R"({"success": true, "original_word": "друг", "stressed_word": "дру́г", "has_stress": true, "confidence": 1, "source": "x", "error": "e"})"));
    EXPECT_TRUE(full.success && full.hasStress);
    EXPECT_EQ(full.stressedWord, QStringLiteral(u"дру\u0301г"));
    EXPECT_DOUBLE_EQ(full.confidence, 1.0);
    // The source in the JSON is ignored: "x" goes in and the service's own name comes out.
    EXPECT_EQ(full.source, StressService::sourceName);
    EXPECT_EQ(full.errorMessage, QStringLiteral("e"));
}

// Decoding does not convert between types. Absent and null fields take defaults, but "true" is no
// boolean, 1 is no boolean either, and 1.5 is no count.
TEST(StressResultDecoding, AValueOfTheWrongTypeFails)
{
    const char *single[] = {
        R"([])",
        R"({"success": "true"})",
        R"({"alternatives": "a"})",
        R"({"alternatives": [1]})",
        R"({"stress_options_count": 1.5})",
        R"({"is_multi_stress": 1})",
        R"({"stressed_word": 7})",
        R"({"confidence": "0.9"})",
        R"({"error": {}})",
    };
    for (const char *json : single)
        EXPECT_THROW(StressResult::fromJson(Json::parse(json)), DecodeError) << json;
    // Even 1.0 is refused as a count because JSON parses it as a floating-point number. The last
    // row shows that one bad element makes the whole list fail, not just that element.
    const char *list[] = {
        R"({"total_count": "2"})",
        R"({"processed_count": 1.0})",
        R"({"results": {}})",
        R"({"results": [1]})",
        R"({"results": [{"success": 1}]})",
    };
    for (const char *json : list)
        EXPECT_THROW(BatchStressResult::fromJson(Json::parse(json)), DecodeError) << json;
    // Empty objects are valid elements made of defaults, and the two count fields may be absent.
    EXPECT_EQ(BatchStressResult::fromJson(Json::parse(R"({"success": true, "results": [{}, {}]})")).results.size(), 2);
}

// Two forms of the word are in play. For "  Книга " the request carries "Книга", trimmed with its
// case kept, while the cache key ends in "  книга ", lower-cased with its blanks kept.
TEST_F(StressServiceTest, AnAnswerIsCachedUnderTheWordAsPassedInLowerCase)
{
    const StressResult first = stress(QStringLiteral("  Книга "));
    EXPECT_TRUE(first.success && first.hasStress);
    EXPECT_EQ(first.stressedWord, QStringLiteral(u"Кни\u0301га"));
    EXPECT_EQ(lastBody(StressService::singlePath).value("word").toString(), QStringLiteral("Книга"));
    EXPECT_TRUE(sp->containsKey(QStringLiteral("stress_cache_  книга ")));

    // The same text in another case is answered from that record; the trimmed word has none.
    const StressResult again = stress(QStringLiteral("  кНИГА "));
    EXPECT_EQ(singleRequests(), 1);
    // The cached text comes back unchanged, so it has the capital К of the first query and not the
    // letter case of this one.
    EXPECT_EQ(again.stressedWord, first.stressedWord);
    EXPECT_EQ(again.source, StressService::sourceName);
    EXPECT_FALSE(again.errorMessage.has_value());
    stress(QStringLiteral("книга"));
    EXPECT_EQ(singleRequests(), 2);
}

TEST_F(StressServiceTest, CacheRecordsLastSevenDays)
{
    struct Case
    {
        const char *name;
        std::optional<qint64> ageSeconds; // none: the record is no JSON
        bool fromCache;
    };
    // Six days is 518400 seconds. The next two rows stand one second to either side of the
    // lifetime, so they pin the limit without fixing what happens exactly on it.
    const Case cases[] = {
        {"six days", 6 * 24 * 3600, true},
        {"seven days less a second", StressService::cacheLifetimeSeconds - 1, true},
        {"seven days and a second", StressService::cacheLifetimeSeconds + 1, false},
        {"unreadable", std::nullopt, false},
    };
    const QString cachedForm = QStringLiteral("from-cache");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // All rows share one backend and one key. Clearing the log makes each count start at zero,
        // and the record written next overwrites what the previous row left.
        backend.clearRequests();
        const QString key = StressService::cacheKeyPrefix + QStringLiteral("книга");
        if (c.ageSeconds)
            writeRecord(QStringLiteral("книга"), *c.ageSeconds, cachedForm);
        else
            drive(sp->setString(key, QStringLiteral("{not json")));
        const StressResult result = stress(QStringLiteral("книга"));
        EXPECT_EQ(singleRequests(), c.fromCache ? 0 : 1);
        EXPECT_EQ(result.stressedWord, c.fromCache ? cachedForm : kKnigaStressed);
        // A stale or broken record is replaced by the fresh answer.
        EXPECT_EQ(sp->getString(key).contains(kKnigaStressed), !c.fromCache);
    }
}

// A failure still gives a usable result: both word fields hold the queried word, and the message
// says what went wrong.
TEST_F(StressServiceTest, FailuresBecomeErrorResultsAndAreNotCached)
{
    struct Case
    {
        const char *name;
        QByteArray body;
        int status;
        QString error;
    };
    const QString generic = QStringLiteral("网络错误，请检查网络连接");
    // A bad status is reported by its reason phrase even if the body claims success. An empty body
    // and a JSON null share one message, while a wrong shape, a wrong type and unparsable text all
    // end in the general network message.
    const Case cases[] = {
        {"server error", R"({"success": true})", 500, QStringLiteral("API请求失败: Internal Server Error")},
        {"empty body", "", 200, QStringLiteral("响应数据为空")},
        {"null body", "null", 200, QStringLiteral("响应数据为空")},
        {"a list", R"([{"success": true}])", 200, generic},
        {"wrong type", R"({"success": "yes"})", 200, generic},
        {"not json", "oops", 200, generic},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each row asks for the same word, which works only because failures leave no record; a
        // cached one would answer the next row in place of its canned reply.
        reply(StressService::singlePath, c.body, c.status);
        const StressResult result = stress(QStringLiteral("друг"));
        EXPECT_FALSE(result.success);
        EXPECT_FALSE(result.hasStress);
        EXPECT_EQ(result.originalWord, QStringLiteral("друг"));
        EXPECT_EQ(result.stressedWord, QStringLiteral("друг"));
        EXPECT_EQ(result.errorMessage, c.error);
        EXPECT_FALSE(sp->containsKey(StressService::cacheKeyPrefix + QStringLiteral("друг")));
    }
    // The server's own refusal comes back as it is, uncached.
    reply(StressService::singlePath, R"({"success": false, "original_word": "друг", "error": "busy"})");
    const StressResult refused = stress(QStringLiteral("друг"));
    EXPECT_EQ(refused.errorMessage, QStringLiteral("busy"));
    EXPECT_FALSE(sp->containsKey(StressService::cacheKeyPrefix + QStringLiteral("друг")));
}

TEST_F(StressServiceTest, BlanksAndNoNetworkAreAnsweredWithoutARequest)
{
    const StressResult blanks = stress(QStringLiteral("   "));
    EXPECT_EQ(blanks.errorMessage, QStringLiteral("单词不能为空"));
    // The blanks come back as passed, not trimmed to an empty string.
    EXPECT_EQ(blanks.originalWord, QStringLiteral("   "));
    EXPECT_EQ(blanks.stressedWord, QStringLiteral("   "));
    EXPECT_EQ(batch({}).errorMessage, QStringLiteral("单词列表不能为空"));

    // Offline, even a word cached a minute ago is not answered.
    writeRecord(QStringLiteral("книга"), 60, kKnigaStressed);
    // The empty label between the two dots makes this an invalid host name, so the check fails
    // whatever network the machine has.
    Api::settings().connectivityProbeHost = QStringLiteral("a..b");
    EXPECT_EQ(stress(QStringLiteral("книга")).errorMessage, QStringLiteral("网络连接不可用，请检查网络设置"));
    EXPECT_EQ(batch({QStringLiteral("книга")}).errorMessage, QStringLiteral("网络连接不可用，请检查网络设置"));
    EXPECT_EQ(singleRequests() + backend.countFor(StressService::batchPath), 0);
}

TEST_F(StressServiceTest, ABatchIsSentTrimmedAndCachesEverySuccessfulElement)
{
    // The limit counts entries, not distinct words: one hundred copies of the same word pass and
    // one more is refused before anything is sent. The blanks around each copy let the later check
    // see the trimming.
    QStringList hundred(StressService::maxBatchWords, QStringLiteral(" друг "));
    const BatchStressResult tooMany = batch(hundred + QStringList{QStringLiteral("друг")});
    EXPECT_EQ(tooMany.errorMessage, QStringLiteral("批量查询最多支持100个单词"));
    EXPECT_EQ(backend.countFor(StressService::batchPath), 0);
    EXPECT_TRUE(batch(hundred).success);
    EXPECT_EQ(lastBody(StressService::batchPath).value("words").toArray().first().toString(), QStringLiteral("друг"));

    // The u prefix on the first piece applies to the whole joined literal, so the accent escape in
    // the second piece is one UTF-16 unit, which toUtf8 then encodes for the body.
    reply(StressService::batchPath, QStringLiteral(u"{\"success\": true, \"total_count\": 2, \"results\": ["
                                                  "{\"success\": true, \"original_word\": \"Друга\", \"stressed_word\": \"дру\u0301га\", \"has_stress\": true},"
                                                  "{\"success\": false, \"original_word\": \"xyz\"}]}")
                                         .toUtf8());
    const BatchStressResult result = batch({QStringLiteral("Друга"), QStringLiteral("xyz")});
    ASSERT_EQ(result.results.size(), 2);
    // The key comes from the element's original word in lower case, so "Друга" is stored under
    // "друга". The refused "xyz" leaves no record.
    EXPECT_TRUE(sp->containsKey(StressService::cacheKeyPrefix + QStringLiteral("друга")));
    EXPECT_FALSE(sp->containsKey(StressService::cacheKeyPrefix + QStringLiteral("xyz")));
    // Batch and single queries share their records: this single query is answered by what the
    // batch stored, so no single request is ever made in this test.
    EXPECT_EQ(stress(QStringLiteral("друга")).stressedWord, QStringLiteral(u"дру\u0301га"));
    EXPECT_EQ(singleRequests(), 0);

    // Batches map failures to the same messages as single words: reason phrase, empty data, and
    // the general text for a count of the wrong type.
    const struct
    {
        QByteArray body;
        int status;
        QString error;
    } failures[] = {
        {R"({"success": true})", 503, QStringLiteral("API请求失败: Service Unavailable")},
        {"null", 200, QStringLiteral("响应数据为空")},
        {R"({"success": true, "total_count": "2"})", 200, QStringLiteral("网络错误，请检查网络连接")},
    };
    for (const auto &f : failures) {
        SCOPED_TRACE(f.body.toStdString());
        reply(StressService::batchPath, f.body, f.status);
        const BatchStressResult failed = batch({QStringLiteral("друг")});
        EXPECT_FALSE(failed.success);
        EXPECT_TRUE(failed.results.isEmpty());
        EXPECT_EQ(failed.errorMessage, f.error);
    }
}

TEST_F(StressServiceTest, ClearingTheCacheLeavesOtherPreferences)
{
    writeRecord(QStringLiteral("молоко"), 60, QStringLiteral("молоко\u0301"));
    drive(sp->setList(QStringLiteral("stress_query_history"), {QStringLiteral("молоко")}));
    // This key lacks only the final underscore of the cache prefix. It would be lost if clearing
    // matched anything shorter than the full prefix.
    drive(sp->setString(QStringLiteral("stress_cache"), QStringLiteral("kept")));
    clearCache();
    EXPECT_FALSE(sp->containsKey(StressService::cacheKeyPrefix + QStringLiteral("молоко")));
    EXPECT_TRUE(sp->containsKey(QStringLiteral("stress_query_history")));
    EXPECT_TRUE(sp->containsKey(QStringLiteral("stress_cache")));
}

} // namespace
