#include "dictionary_service.h"

#include "modules/dictionary/models/dictionary_api_response.h"

#include "base/bean/bean_json.h"
#include "base/http_utils.h"
#include "utils/log_utils.h"

#include "container.h"

#include <QRegularExpression>

namespace {

const QString kTag = QStringLiteral("DictionaryService");
const QString kCaseRelationTag = QStringLiteral("DictionaryService.queryCaseRelation");

void log(const QString &message) { LogUtils::printLog(kTag, message); }
void logError(const QString &message, const QString &secTag = kTag)
{
    LogUtils::printErrorStack(message, QString(), secTag);
}

QString statusText(const std::optional<int> &status) { return status ? QString::number(*status) : QStringLiteral("null"); }

QString errorOf(const std::exception &error) { return QString::fromUtf8(error.what()); }

QString textOf(const Json &value)
{
    if (value.is_null())
        return QString();
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    return QString::fromStdString(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

// The member `key` of the detailed content when there is content and the member is present and
// not null.
const Json *detail(const std::optional<Json> &content, const char *key)
{
    return content ? bean_json::member(*content, key) : nullptr;
}

// A nested part of the detailed content: an object when present, anything else fails.
std::optional<Json> nested(const std::optional<Json> &content, const char *key)
{
    const Json *value = detail(content, key);
    if (!value)
        return std::nullopt;
    if (!value->is_object())
        bean_json::typeError(key, "an object");
    return *value;
}

std::optional<QString> detailText(const std::optional<Json> &content, const char *key)
{
    return content ? bean_json::text(*content, key) : std::nullopt;
}

// A transcription as the backend writes it, with doubled brackets and syllable notes
// ("第2个音节") taken out.
QString cleanTranscription(QString text)
{
    static const QRegularExpression syllableNote(QStringLiteral("第[0-9]+个音节"));
    text.replace(QStringLiteral("[["), QStringLiteral("["));
    text.replace(QStringLiteral("]]"), QStringLiteral("]"));
    text.remove(syllableNote);
    return text.trimmed();
}

PostBody searchBody(const QString &text, bool chinese)
{
    return PostBody(DictionarySearchRequest{text.trimmed(), chinese}.toJson());
}

} // namespace

DictionaryService::DictionaryService(HttpUtils &http) : m_http(http) {}

DictionaryService &DictionaryService::_instance()
{
    return zf::Container::instance().service<DictionaryService>([] { return new DictionaryService(httpUtils()); });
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
            } catch (const std::exception &error) {
                log(QStringLiteral("解析搜索结果失败: ") + errorOf(error));
            }
        }
        log(QStringLiteral("搜索结果: %1 条，生成 %2 项").arg(data->size()).arg(items.size()));
    } catch (const std::exception &error) {
        logError(QStringLiteral("搜索词典列表失败: ") + errorOf(error));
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
    } catch (const std::exception &error) {
        logError(QStringLiteral("查询单词详情失败: ") + errorOf(error));
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<DictionaryData>> DictionaryService::_queryFromAPI(QString word)
{
    HttpResponse<Json> response;
    try {
        auto call = m_http.post<Json>(searchPath, searchBody(word, isChinese(word)));
        response = co_await call;
    } catch (const std::exception &error) {
        logError(QStringLiteral("API请求异常: ") + errorOf(error));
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
                            .arg(textOf(element.value("queryWord", Json())), textOf(element.value("translation", Json())),
                                 bean_json::member(element, "contentJson") ? QStringLiteral("true")
                                                                            : QStringLiteral("false")));
                }
                std::optional<DictionaryData> entry = _adaptApiDataToModel(element);
                if (!entry)
                    continue;
                // An adapted hit always has a text headword.
                const QString headword = textOf(element["queryWord"]);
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
            } catch (const std::exception &error) {
                log(QStringLiteral("数据适配失败: ") + errorOf(error));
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
    } catch (const std::exception &error) {
        logError(QStringLiteral("API响应数据解析失败: ") + errorOf(error));
    }
    co_return _fallbackDecode(body);
}

std::optional<DictionaryData> DictionaryService::_fallbackDecode(const Json &body)
{
    try {
        const auto envelope =
            dictionary::ApiResponse<DictionarySearchResult>::fromJson(body, &DictionarySearchResult::fromJson);
        if (envelope.success && envelope.code == 2000 && envelope.data && !envelope.data->results.isEmpty()) {
            log(QStringLiteral("备用解析成功，找到 %1 个结果").arg(envelope.data->results.size()));
            return envelope.data->results.first();
        }
    } catch (const std::exception &error) {
        log(QStringLiteral("备用解析也失败: ") + errorOf(error));
    }
    return std::nullopt;
}

bool DictionaryService::_hasDetailedContent(const Json &hit)
{
    const Json *content = hit.is_object() ? bean_json::member(hit, "contentJson") : nullptr;
    if (!content)
        return false;
    if (content->is_string())
        return !content->get<std::string>().empty();
    if (content->is_object())
        return !content->empty();
    return true;
}

std::optional<Json> DictionaryService::_parseContentJson(const Json &content)
{
    if (content.is_object())
        return content;
    if (!content.is_string() || content.get<std::string>().empty())
        return std::nullopt;
    try {
        Json parsed = Json::parse(content.get<std::string>());
        if (!parsed.is_object())
            throw DecodeError("contentJson is not an object");
        return parsed;
    } catch (const std::exception &error) {
        log(QStringLiteral("contentJson解析失败: ") + errorOf(error));
    }
    return std::nullopt;
}

std::optional<DictionaryData> DictionaryService::_adaptApiDataToModel(const Json &value)
{
    if (!value.is_object())
        return std::nullopt;
    try {
        using namespace bean_json;
        const std::optional<qint64> id = integer<qint64>(value, "id");
        const std::optional<QString> queryWord = text(value, "queryWord");
        const std::optional<QString> translation = text(value, "translation");
        const std::optional<QString> partOfSpeech = text(value, "partOfSpeech");
        const std::optional<QString> pronunciation = text(value, "pronunciation");
        const std::optional<QString> originalForm = text(value, "originalForm");
        const std::optional<QString> russian = text(value, "russian");
        if (!queryWord || !translation)
            return std::nullopt;
        const std::optional<Json> content = _parseContentJson(rawValue(value, "contentJson"));

        DictionaryData entry;
        entry.id = id;
        entry.type = detailText(content, "type").value_or(QStringLiteral("word"));
        entry.query = *queryWord;
        entry.originalForm = detailText(content, "original_form").value_or(originalForm.value_or(*queryWord));
        entry.russian = detailText(content, "russian");
        if (!entry.russian)
            entry.russian = russian;
        entry.translation = detailText(content, "translation").value_or(*translation);

        const std::optional<Json> spoken = nested(content, "pronunciation");
        if (const auto transcription = spoken ? text(*spoken, "transcription") : std::nullopt)
            entry.pronunciation.transcription = *transcription;
        else if (pronunciation && !pronunciation->isEmpty())
            entry.pronunciation.transcription = cleanTranscription(*pronunciation);

        const std::optional<Json> grammar = nested(content, "grammar");
        entry.grammar.partOfSpeech = detailText(grammar, "part_of_speech");
        if (!entry.grammar.partOfSpeech)
            entry.grammar.partOfSpeech = partOfSpeech;
        entry.grammar.gender = detailText(grammar, "gender");
        entry.grammar.grammaticalCase = detailText(grammar, "case");
        entry.grammar.tense = detailText(grammar, "tense");
        entry.grammar.inflections = _parseInflections(detail(grammar, "inflections"));

        entry.usage = _buildUsageFromDetailedData(content);
        entry.relatedWords = _buildRelatedWordsFromDetailedData(content);
        entry.etymology = detailText(content, "etymology");
        entry.culturalNotes = detailText(content, "cultural_notes");
        entry.aiExplanation = _buildAIExplanationFromDetailedData(content);
        entry.sentenceAnalysis = _buildSentenceAnalysisFromDetailedData(content);
        return entry;
    } catch (const std::exception &error) {
        log(QStringLiteral("数据适配异常: ") + errorOf(error));
    }
    return std::nullopt;
}

std::optional<QStringList> DictionaryService::_parseInflections(const Json *value)
{
    if (!value || !value->is_array())
        return std::nullopt;
    QStringList inflections;
    for (const Json &element : *value) {
        QString inflection;
        if (element.is_object()) {
            const QString grammaticalCase = textOf(element.value("case", Json()));
            const QString form = textOf(element.value("form", Json()));
            inflection = grammaticalCase.isEmpty() ? form : grammaticalCase + QStringLiteral("：") + form;
        } else {
            inflection = textOf(element);
        }
        if (!inflection.isEmpty())
            inflections.append(inflection);
    }
    return inflections;
}

QList<Example> DictionaryService::_buildExamplesFromData(const Json *value)
{
    QList<Example> examples;
    if (!value || !value->is_array())
        return examples;
    for (const Json &element : *value) {
        if (element.is_object())
            examples.append({bean_json::textOr(element, "russian"), bean_json::textOr(element, "chinese")});
        else
            examples.append(Example{});
    }
    return examples;
}

Usage DictionaryService::_buildUsageFromDetailedData(const std::optional<Json> &content)
{
    const std::optional<Json> usage = nested(content, "usage");
    return {_buildExamplesFromData(detail(usage, "examples")), _buildExamplesFromData(detail(usage, "expressions")),
            _buildExamplesFromData(detail(usage, "contexts"))};
}

RelatedWords DictionaryService::_buildRelatedWordsFromDetailedData(const std::optional<Json> &content)
{
    const std::optional<Json> related = nested(content, "related_words");
    if (!related)
        return {};
    return {bean_json::textList(*related, "synonyms"), bean_json::textList(*related, "antonyms"),
            bean_json::textList(*related, "word_family")};
}

std::optional<AIExplanation> DictionaryService::_buildAIExplanationFromDetailedData(const std::optional<Json> &content)
{
    const std::optional<Json> explanation = nested(content, "ai_explanation");
    if (!explanation)
        return std::nullopt;
    return AIExplanation::fromJson(*explanation);
}

std::optional<SentenceAnalysis> DictionaryService::_buildSentenceAnalysisFromDetailedData(const std::optional<Json> &content)
{
    const std::optional<Json> analysis = nested(content, "sentence_analysis");
    if (!analysis)
        return std::nullopt;
    return SentenceAnalysis::fromJson(*analysis);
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
        log(QStringLiteral("接格关系原始数据: ") + textOf(*data));
        CaseRelationResult result;
        try {
            result = CaseRelationResult::fromJson(*data);
        } catch (const std::exception &error) {
            logError(QStringLiteral("接格关系数据解析失败: ") + errorOf(error), kCaseRelationTag);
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
    } catch (const std::exception &error) {
        logError(QStringLiteral("查询接格关系异常: ") + errorOf(error), kCaseRelationTag);
    }
    co_return std::nullopt;
}
