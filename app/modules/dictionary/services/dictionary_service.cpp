#include "dictionary_service.h"

#include "service_log_text.h"

#include "base/bean/bean_json.h"
#include "base/http_utils.h"
#include "base/log_mask.h"
#include "utils/log_utils.h"

#include "container.h"

namespace {

const QString kTag = QStringLiteral("DictionaryService");
const QString kCaseRelationTag = QStringLiteral("DictionaryService.queryCaseRelation");

void log(const QString &message) { LogUtils::printLog(kTag, message); }
void logError(const QString &message, const QString &secTag = kTag)
{
    LogUtils::printErrorStack(message, QString(), secTag);
}

using dictionary_log::statusText;

using dictionary_log::caughtError;

PostBody searchBody(const QString &text, bool chinese)
{
    return PostBody(DictionarySearchRequest{text.trimmed(), chinese}.toJson());
}

} // namespace

DictionaryService::DictionaryService(HttpUtils &http) : m_http(http) {}

DictionaryService *DictionaryService::_internal() { return new DictionaryService(httpUtils()); }

DictionaryService &DictionaryService::_instance()
{
    return zf::Container::instance().service<DictionaryService>(&DictionaryService::_internal);
}

bool DictionaryService::isChinese(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF)
            return true;
    }
    return false;
}

QStringList DictionaryService::getPopularQueries() const
{
    return {QStringLiteral("привет"),   QStringLiteral("спасибо"),     QStringLiteral("здравствуйте"),
            QStringLiteral("до свидания"), QStringLiteral("извините"), QStringLiteral("пожалуйста"),
            QStringLiteral("хорошо"),   QStringLiteral("медведь"),     QStringLiteral("любовь"),
            QStringLiteral("друзьями")};
}

QCoro::Task<QList<SearchResultItem>> DictionaryService::searchDictionaryList(QString text)
{
    const bool chinese = isChinese(text);
    log(QStringLiteral("搜索词典列表: %1 (chinese=%2)").arg(text, chinese ? QStringLiteral("true") : QStringLiteral("false")));
    QList<SearchResultItem> items;
    try {
        auto call = m_http.post<Json>(searchPath, searchBody(text, chinese));
        const HttpResponse<Json> response = co_await call;
        if (response.statusCode != 200 || !response.data)
            co_return items;
        const Json &body = *response.data;
        bean_json::requireObject(body, "search reply");
        const std::optional<bool> success = bean_json::flag(body, "success");
        const std::optional<QString> message = bean_json::text(body, "message");
        if (success == false) {
            log(QStringLiteral("后端返回搜索失败: ") + message.value_or(QString()));
            logError(QStringLiteral("搜索词典列表失败: ") + message.value_or(QStringLiteral("搜索失败")));
            co_return items;
        }
        const Json *data = bean_json::member(body, "data");
        if (!data) {
            log(QStringLiteral("搜索结果为空"));
            co_return items;
        }
        if (!data->is_array())
            bean_json::typeError("data", "a list");

        _searchCache = Json::object();
        for (const Json &element : *data) {
            try {
                if (!element.is_object())
                    throw DecodeError("a hit is not an object");
                const Json *headword = bean_json::member(element, "queryWord");
                if (!headword || !headword->is_string())
                    throw DecodeError("a hit's queryWord is not a text");
                if (!headword->get<std::string>().empty())
                    _searchCache[headword->get<std::string>()] = element;
                Json copy = element;
                copy["isChinese"] = chinese;
                items.append(SearchResultItem::fromJson(copy));
            } catch (...) {
                log(QStringLiteral("解析搜索结果失败: ") + caughtError());
            }
        }
        log(QStringLiteral("搜索结果: %1 条，生成 %2 项").arg(data->size()).arg(items.size()));
    } catch (...) {
        logError(QStringLiteral("搜索词典列表失败: ") + caughtError());
        items.clear();
    }
    co_return items;
}

QCoro::Task<std::optional<DictionaryData>> DictionaryService::queryDictionaryByWord(QString word)
{
    log(QStringLiteral("查询单词详情: ") + word);
    try {
        const std::string key = word.toStdString();
        if (_searchCache.contains(key)) {
            const Json hit = _searchCache[key];
            if (!_hasDetailedContent(hit)) {
                log(QStringLiteral("缓存数据缺少 contentJson，跳过缓存直接请求 API: ") + word);
            } else if (auto entry = _adaptApiDataToModel(hit)) {
                log(QStringLiteral("从搜索缓存获取详情: ") + word + QStringLiteral("（含详细数据，跳过网络请求）"));
                co_return entry;
            } else {
                log(QStringLiteral("缓存数据转换失败，回退到 API 请求"));
            }
        }
        auto lookUp = _queryFromAPI(word);
        std::optional<DictionaryData> entry = co_await lookUp;
        co_return entry;
    } catch (...) {
        logError(QStringLiteral("查询单词详情失败: ") + caughtError());
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<DictionaryData>> DictionaryService::_queryFromAPI(QString word)
{
    HttpResponse<Json> response;
    try {
        auto call = m_http.post<Json>(searchPath, searchBody(word, isChinese(word)));
        response = co_await call;
    } catch (...) {
        logError(QStringLiteral("API请求异常: ") + caughtError());
        co_return std::nullopt;
    }
    if (response.statusCode != 200 || !response.data) {
        log(QStringLiteral("API请求失败: statusCode=") + statusText(response.statusCode));
        co_return std::nullopt;
    }
    const Json &body = *response.data;
    try {
        bean_json::requireObject(body, "search reply");
        const Json *data = bean_json::member(body, "data");
        if (!data || !data->is_array())
            bean_json::typeError("data", "a list");
        if (data->empty()) {
            log(QStringLiteral("API查询成功但无结果数据"));
            co_return std::nullopt;
        }
        std::optional<DictionaryData> exact;
        std::optional<DictionaryData> partial;
        std::optional<DictionaryData> other;
        QString matched;
        qsizetype position = 0;
        for (const Json &element : *data) {
            ++position;
            try {
                if (element.is_object()) {
                    log(QStringLiteral("扫描第 %1 个结果: %2 - %3, contentJson=%4")
                            .arg(position)
                            .arg(_textOf(element.value("queryWord", Json())), _textOf(element.value("translation", Json())),
                                 bean_json::member(element, "contentJson") ? QStringLiteral("true")
                                                                            : QStringLiteral("false")));
                }
                std::optional<DictionaryData> entry = _adaptApiDataToModel(element);
                if (!entry)
                    continue;
                // An adapted hit always has a text headword.
                const QString headword = _textOf(element["queryWord"]);
                if (headword == word) {
                    log(QStringLiteral("找到完全匹配: ") + headword);
                    exact = std::move(entry);
                    matched = headword;
                    break;
                }
                if (headword.contains(word)) {
                    log(QStringLiteral("找到部分匹配: ") + headword);
                    partial = std::move(entry);
                } else if (other) {
                    continue;
                } else {
                    log(QStringLiteral("找到备用结果: ") + headword);
                    other = std::move(entry);
                }
                if (matched.isEmpty())
                    matched = headword;
            } catch (...) {
                log(QStringLiteral("数据适配失败: ") + caughtError());
            }
        }
        std::optional<DictionaryData> result = exact ? exact : partial ? partial : other;
        if (!result) {
            log(QStringLiteral("所有结果适配失败"));
            co_return std::nullopt;
        }
        log(QStringLiteral("API查询成功，返回结果: ") + (matched.isEmpty() ? QStringLiteral("unknown") : matched)
            + QStringLiteral(" -> ") + result->translation);
        co_return result;
    } catch (...) {
        logError(QStringLiteral("API响应数据解析失败: ") + caughtError());
    }
    co_return _fallbackDecode(body);
}

QCoro::Task<std::optional<CaseRelationResult>> DictionaryService::queryCaseRelation(QString word)
{
    const QString russianWord = word.trimmed();
    if (russianWord.isEmpty()) {
        log(QStringLiteral("接格关系查询：俄语单词为空"));
        co_return std::nullopt;
    }
    log(QStringLiteral("查询接格关系: ") + russianWord);
    try {
        Json request = Json::object();
        request["russianWord"] = russianWord.toStdString();
        auto call = m_http.post<Json>(caseRelationPath, PostBody(request));
        const HttpResponse<Json> response = co_await call;
        if (response.statusCode != 200 || !response.data) {
            log(QStringLiteral("接格关系查询失败: statusCode=") + statusText(response.statusCode));
            co_return std::nullopt;
        }
        const Json &body = *response.data;
        bean_json::requireObject(body, "case-relation reply");
        const std::optional<bool> success = bean_json::flag(body, "success");
        const std::optional<qint64> code = bean_json::integer<qint64>(body, "code");
        const std::optional<QString> message = bean_json::text(body, "message");
        if (success != true || code != 2000) {
            log(QStringLiteral("接格关系查询失败: ") + message.value_or(QStringLiteral("null")) + QStringLiteral(" (code: ")
                + (code ? QString::number(*code) : QStringLiteral("null")) + QStringLiteral(")"));
            co_return std::nullopt;
        }
        const Json *data = bean_json::member(body, "data");
        if (!data) {
            log(QStringLiteral("接格关系查询成功但无数据（可能是非动词）"));
            co_return CaseRelationResult{};
        }
        log(QStringLiteral("接格关系原始数据: ") + LogMask::capped(_textOf(*data), m_http.limits.loggedBodyChars));
        CaseRelationResult result;
        try {
            result = CaseRelationResult::fromJson(*data);
        } catch (...) {
            logError(QStringLiteral("接格关系数据解析失败: ") + caughtError(), kCaseRelationTag);
            co_return std::nullopt;
        }
        log(QStringLiteral("接格关系数量: %1").arg(result.caseRelations.size()));
        for (qsizetype i = 0; i < result.caseRelations.size(); ++i) {
            const CaseRelation &relation = result.caseRelations[i];
            log(QStringLiteral("关系 %1: %2, 例句 %3 个").arg(i).arg(relation.caseDescription).arg(relation.examples.size()));
            for (qsizetype j = 0; j < relation.examples.size(); ++j)
                log(QStringLiteral("例句 %1: %2 - %3")
                        .arg(j)
                        .arg(relation.examples[j].russianExample, relation.examples[j].chineseTranslation));
        }
        co_return result;
    } catch (...) {
        logError(QStringLiteral("查询接格关系异常: ") + caughtError(), kCaseRelationTag);
    }
    co_return std::nullopt;
}
