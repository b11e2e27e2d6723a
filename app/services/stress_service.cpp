/*
 * Answers stress lookups by posting words to a separate host and keeps successful answers in the
 * preferences for a week. A single lookup passes the checks for a blank word and for the network,
 * then tries the cache, and only then posts. A list goes from its checks straight to the host, but
 * its successful entries land in the same cache for later single lookups. Replies and cache
 * records go through the same StressResult decoder, so what toJson writes must stay readable by
 * fromJson. A failed request becomes an error result that carries a message.
 */
#include "services/stress_service.h"

#include "base/api/json_input.h"
#include "base/bean/bean_fields.h"
#include "base/http_utils.h"
#include "base/sp_service.h"
#include "utils/log_utils.h"
#include "base/network_utils.h"

#include "clock.h"
#include "container.h"
#include "error_text.h"
#include "preferences_store.h"

#include <QDateTime>

namespace {

const QString kTag = QStringLiteral("StressService");
const QString kEmptyWord = QStringLiteral("单词不能为空");
const QString kEmptyList = QStringLiteral("单词列表不能为空");
const QString kTooManyWords = QStringLiteral("批量查询最多支持100个单词");
const QString kOffline = QStringLiteral("网络连接不可用，请检查网络设置");
const QString kRequestFailed = QStringLiteral("API请求失败: ");
const QString kEmptyBody = QStringLiteral("响应数据为空");

// Null when the container holds no SpService. Cache reads then find nothing and cache writes do
// nothing, so lookups still work by asking the host.
SpService *preferences() { return zf::Container::instance().tryFind<SpService>(); }

// Lower case lets spellings that differ only in case share one record: "Дом" and "дом" both end in
// "stress_cache_дом". clearCache finds the records by the same prefix.
QString cacheKey(const QString &word) { return StressService::cacheKeyPrefix + word.toLower(); }

// Lets the reply through undecoded, so that the queries can look at the status code and a null
// body before they run fromJson themselves, inside their own try.
Json asIs(const Json &json) { return json; }

using namespace bean_json;

// The option count and the multi-stress flag fall back on what was read before them (the
// alternatives, then the count): set by hand after the table. The source is this service's name,
// never read.
constexpr BeanFields stressResultFields{
    "StressResult",
    field("success", &StressResult::success, rule::flagOrFalse),
    field("original_word", &StressResult::originalWord, rule::textOrEmpty),
    field("stressed_word", &StressResult::stressedWord, rule::textOrEmpty),
    field("has_stress", &StressResult::hasStress, rule::flagOrFalse),
    field("confidence", &StressResult::confidence, rule::realOr0),
    field("source", &StressResult::source),
    field("alternatives", &StressResult::alternatives, rule::textList),
    field("stress_options_count", &StressResult::stressOptionsCount),
    field("is_multi_stress", &StressResult::isMultiStress),
    field("error", &StressResult::errorMessage, rule::text).notWritten(),
};

// Only read. The two counts beside the results are checked for their type by hand; nothing keeps
// them.
constexpr BeanFields batchStressResultFields{
    "BatchStressResult",
    field("success", &BatchStressResult::success, rule::flagOrFalse),
    field("results", &BatchStressResult::results, rule::records),
    field("error", &BatchStressResult::errorMessage, rule::text),
};

// Arguments common to the single and the batch request: the raw decoder and the stress host as
// base address. The address is read from the settings at each call, so a changed setting takes
// effect with the next request.
PostArgs<Json> hostArgs()
{
    PostArgs<Json> args;
    args.decoder = &asIs;
    args.options.baseUrl = StressService::hostUrl();
    return args;
}

} // namespace

StressResult StressResult::fromJson(const Json &json)
{
    StressResult result = decodeFields(json, stressResultFields);
    // The count must be settled before the flag, which falls back on it. With three alternatives
    // and neither member sent, the count becomes 3 and the flag true; with a count of 1 sent
    // beside them, the flag becomes false. A flag that was sent wins over the count.
    result.stressOptionsCount = integerOr<int>(json, "stress_options_count", int(result.alternatives.size()));
    result.isMultiStress = flag(json, "is_multi_stress").value_or(result.stressOptionsCount > 1);
    // Set after decoding because the table does not read this member. A cached record passes here
    // too, so it gets the present name whatever it was stored with.
    result.source = StressService::sourceName;
    return result;
}

// success keeps its default of false, which marks the failure. The word also fills the stressed
// form, so the result still has a text to show.
StressResult StressResult::error(const QString &word, const QString &message)
{
    StressResult result;
    result.originalWord = word;
    result.stressedWord = word;
    result.errorMessage = message;
    return result;
}

Json StressResult::toJson() const { return encodeFields(*this, stressResultFields); }

BatchStressResult BatchStressResult::fromJson(const Json &json)
{
    BatchStressResult result = decodeFields(json, batchStressResultFields);
    // Called for the check alone: a count of the wrong type fails the decoding, and getBatchStress
    // then reports the whole answer as an error.
    integer<qint64>(json, "total_count");
    integer<qint64>(json, "processed_count");
    return result;
}

BatchStressResult BatchStressResult::error(const QString &message)
{
    BatchStressResult result;
    result.errorMessage = message;
    return result;
}

QString StressService::hostUrl() { return Api::settings().stressBaseUrl; }

StressService::StressService(HttpUtils &http) : m_http(http) {}

// The word is taken by value because the coroutine needs it after its suspension points, when the
// caller's string may be gone.
QCoro::Task<StressResult> StressService::getStress(QString word)
{
    const QString trimmed = word.trimmed();
    if (trimmed.isEmpty())
        co_return StressResult::error(word, kEmptyWord);
    const bool online = co_await NetworkUtils::isNetworkAvailable();
    if (!online)
        co_return StressResult::error(word, kOffline);
    auto cached = co_await _getFromCache(word);
    if (cached)
        co_return *cached;
    try {
        Json body = Json::object();
        body["word"] = bean_json::write(trimmed);
        auto posting = m_http.post<Json>(singlePath, PostBody(std::move(body)), hostArgs());
        const HttpResponse<Json> response = co_await posting;
        // A reply without a status code counts as failed, and so does a success code other than
        // 200.
        if (!response.statusCode || *response.statusCode != 200)
            co_return StressResult::error(word, kRequestFailed + response.statusMessage);
        // Caught here to give its own message; fromJson would throw on null, since it accepts only
        // objects.
        if (!response.data || response.data->is_null())
            co_return StressResult::error(word, kEmptyBody);
        StressResult result = StressResult::fromJson(*response.data);
        // An answer the host marks as unsuccessful is returned but not stored, so the next lookup
        // of the word asks the host again.
        if (result.success) {
            auto saving = _saveToCache(word, result);
            co_await saving;
        }
        co_return result;
    } catch (const std::exception &e) {
        LogUtils::printLog(kTag, QStringLiteral("获取重音失败: ") + QString::fromUtf8(e.what()), QStringLiteral("getStress"),
                           LogLevel::error);
        co_return StressResult::error(word, NetworkUtils::getNetworkErrorMessage(e));
    } catch (...) {
        // Not a standard exception: still an error result, never an escape.
        const QString text = zf::errorText(std::current_exception());
        LogUtils::printLog(kTag, QStringLiteral("获取重音失败: ") + text, QStringLiteral("getStress"), LogLevel::error);
        co_return StressResult::error(word, NetworkUtils::getNetworkErrorMessage(text));
    }
}

QCoro::Task<BatchStressResult> StressService::getBatchStress(QStringList words)
{
    if (words.isEmpty())
        co_return BatchStressResult::error(kEmptyList);
    // The limit is inclusive: 100 words pass, 101 are refused as a whole and nothing is sent.
    if (words.size() > maxBatchWords)
        co_return BatchStressResult::error(kTooManyWords);
    const bool online = co_await NetworkUtils::isNetworkAvailable();
    if (!online)
        co_return BatchStressResult::error(kOffline);
    try {
        Json list = Json::array();
        for (const QString &word : words)
            list.push_back(bean_json::write(word.trimmed()));
        Json body = Json::object();
        body["words"] = std::move(list);
        auto posting = m_http.post<Json>(batchPath, PostBody(std::move(body)), hostArgs());
        const HttpResponse<Json> response = co_await posting;
        if (!response.statusCode || *response.statusCode != 200)
            co_return BatchStressResult::error(kRequestFailed + response.statusMessage);
        if (!response.data || response.data->is_null())
            co_return BatchStressResult::error(kEmptyBody);
        BatchStressResult result = BatchStressResult::fromJson(*response.data);
        // Entries are stored one after another, each under the original word the host reports for
        // it. The loop may hold references across the awaits because result lives in the
        // coroutine's frame. A write that fails is logged by _saveToCache and does not spoil the
        // answer.
        for (const StressResult &element : result.results) {
            if (!element.success)
                continue;
            auto saving = _saveToCache(element.originalWord, element);
            co_await saving;
        }
        co_return result;
    } catch (const std::exception &e) {
        LogUtils::printLog(kTag, QStringLiteral("批量获取重音失败: ") + QString::fromUtf8(e.what()),
                           QStringLiteral("getBatchStress"), LogLevel::error);
        co_return BatchStressResult::error(NetworkUtils::getNetworkErrorMessage(e));
    } catch (...) {
        const QString text = zf::errorText(std::current_exception());
        LogUtils::printLog(kTag, QStringLiteral("批量获取重音失败: ") + text, QStringLiteral("getBatchStress"), LogLevel::error);
        co_return BatchStressResult::error(NetworkUtils::getNetworkErrorMessage(text));
    }
}

QCoro::Task<void> StressService::clearCache()
{
    // The preferences wrapper lists no keys; the store it wraps does.
    auto opening = zf::PreferencesStore::shared();
    const std::shared_ptr<zf::PreferencesStore> store = co_await opening;
    // The list is a copy, so removing keys from the store does not disturb the loop. The prefix
    // check keeps other preferences untouched. If a removal throws, the loop ends there and the
    // remaining records stay.
    const QStringList keys = store->keys();
    for (const QString &key : keys) {
        if (!key.startsWith(cacheKeyPrefix))
            continue;
        auto removing = store->remove(key);
        co_await removing;
    }
}

// An empty optional means "ask the host", whether the record is absent, expired or unreadable. An
// unreadable record is replaced when a later successful answer is saved under the same key.
QCoro::Task<std::optional<StressResult>> StressService::_getFromCache(QString word)
{
    SpService *sp = preferences();
    if (!sp)
        co_return std::nullopt;
    const QString key = cacheKey(word);
    std::optional<StressResult> found;
    bool expired = false;
    try {
        const QString stored = sp->getString(key);
        if (stored.isEmpty())
            co_return std::nullopt;
        const std::optional<Json> parsed = JsonInput::parse(stored.toStdString());
        // The exceptions thrown in this block end in the handlers below, which log them and report
        // a miss.
        if (!parsed)
            throw DecodeError("stress cache record is not JSON");
        const Json &record = *parsed;
        bean_json::requireObject(record, "stress cache record");
        const auto cachedAt = bean_json::dateText(record, "cacheTime");
        if (!cachedAt)
            throw DecodeError("stress cache record has no time");
        // The end of the lifetime is exclusive: a record written on the 1st at 12:00 is served
        // until just before 12:00 on the 8th and counts as expired from that moment.
        if (zf::Clock::instance().now() < cachedAt->addSecs(cacheLifetimeSeconds)) {
            const Json *result = bean_json::member(record, "result");
            if (!result)
                throw DecodeError("stress cache record has no result");
            found = StressResult::fromJson(*result);
        } else {
            expired = true;
        }
    } catch (const std::exception &e) {
        LogUtils::printLog(kTag, QStringLiteral("读取缓存失败: ") + QString::fromUtf8(e.what()), QStringLiteral("_getFromCache"));
        co_return std::nullopt;
    } catch (...) {
        LogUtils::printLog(kTag, QStringLiteral("读取缓存失败: ") + zf::errorText(std::current_exception()), QStringLiteral("_getFromCache"));
        co_return std::nullopt;
    }
    // found is still empty here for an expired record, so after the removal the caller gets a miss
    // and fetches the word anew.
    if (expired) {
        auto removing = sp->remove(key);
        co_await removing;
    }
    co_return found;
}

// Writes an object with the members "result" and "cacheTime", the shape _getFromCache demands;
// change both together. An earlier record of the word is overwritten, which also restarts its
// lifetime. Exceptions stop here, so a failed write cannot turn a good answer into an error.
QCoro::Task<void> StressService::_saveToCache(QString word, StressResult result)
{
    SpService *sp = preferences();
    if (!sp)
        co_return;
    try {
        Json record = Json::object();
        record["result"] = result.toJson();
        record["cacheTime"] = bean_json::write(bean_json::writeIsoDate(zf::Clock::instance().now()));
        auto writing = sp->setString(cacheKey(word), QString::fromStdString(record.dump()));
        co_await writing;
    } catch (const std::exception &e) {
        LogUtils::printLog(kTag, QStringLiteral("写入缓存失败: ") + QString::fromUtf8(e.what()), QStringLiteral("_saveToCache"));
    } catch (...) {
        LogUtils::printLog(kTag, QStringLiteral("写入缓存失败: ") + zf::errorText(std::current_exception()), QStringLiteral("_saveToCache"));
    }
}
