// Search hits as dictionary entries: the flat keys of a hit, its detailed content (an object, or
// JSON text read within the client's nesting bound) and the envelope the reply falls back to. Pure
// functions of the reply, apart from their log lines.
#include "dictionary_service.h"

#include "service_log_text.h"

#include "modules/dictionary/models/dictionary_api_response.h"

#include "base/api/json_input.h"
#include "base/bean/bean_json.h"
#include "utils/log_utils.h"

#include <QRegularExpression>

namespace {

void log(const QString &message) { LogUtils::printLog(QStringLiteral("DictionaryService"), message); }

using dictionary_log::caughtError;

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

} // namespace

QString DictionaryService::_textOf(const Json &value)
{
    if (value.is_null())
        return QString();
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    return QString::fromStdString(value.dump(-1, ' ', false, Json::error_handler_t::replace));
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
    } catch (...) {
        log(QStringLiteral("备用解析也失败: ") + caughtError());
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
    // The text comes from the reply like the rest of it: read within the same nesting bound.
    std::optional<Json> parsed = JsonInput::parse(content.get<std::string>());
    if (!parsed)
        log(QStringLiteral("contentJson解析失败: not JSON, or nested deeper than %1").arg(JsonInput::maxDepth));
    else if (!parsed->is_object())
        log(QStringLiteral("contentJson解析失败: contentJson is not an object"));
    else
        return parsed;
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
    } catch (...) {
        log(QStringLiteral("数据适配异常: ") + caughtError());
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
            const QString grammaticalCase = _textOf(element.value("case", Json()));
            const QString form = _textOf(element.value("form", Json()));
            inflection = grammaticalCase.isEmpty() ? form : grammaticalCase + QStringLiteral("：") + form;
        } else {
            inflection = _textOf(element);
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
