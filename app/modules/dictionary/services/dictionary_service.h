#pragma once

#include "modules/dictionary/models/case_relation_result.h"
#include "modules/dictionary/models/dictionary_data.h"
#include "modules/dictionary/models/search_result_item.h"

#include "base/model/base_model.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <optional>

class HttpUtils;

// The client of the backend's dictionary search and case-government endpoints, one for the
// process. It turns hits into entries, keeps the raw hits of the last list search so that opening
// one of them needs no second request, and never lets a failure escape: each is logged under
// "DictionaryService" and answered with an empty list or none.
class DictionaryService
{
public:
    static inline const QString searchPath = QStringLiteral("/api/dictionary/search");
    static inline const QString caseRelationPath = QStringLiteral("/api/ai/case-relation");

    // The process's instance, made on first use. There is no other: the hit cache is shared by
    // the dictionary page, the look-up sheet and the case-relation view through it.
    static DictionaryService &_instance();

    DictionaryService(const DictionaryService &) = delete;
    DictionaryService &operator=(const DictionaryService &) = delete;

    // The hits of a search in reply order; empty on no hits and on every failure.
    QCoro::Task<QList<SearchResultItem>> searchDictionaryList(QString text);
    // The entry of a word: from a cached hit of the last list search when it carries detailed
    // content, else from the network.
    QCoro::Task<std::optional<DictionaryData>> queryDictionaryByWord(QString word);
    // The case relations of a Russian word; an empty result when the backend has none.
    QCoro::Task<std::optional<CaseRelationResult>> queryCaseRelation(QString word);
    // Ten common Russian words for the welcome view.
    QStringList getPopularQueries() const;

    // A text is Chinese when it holds a character of U+4E00 to U+9FFF.
    static bool isChinese(const QString &text);

    // The raw hits of the last list search that had a "data" list, by headword, in insertion order.
    Json _searchCache = Json::object();

    // A search hit as an entry; none when it does not adapt (no headword or translation, or a
    // value of the wrong type).
    static std::optional<DictionaryData> _adaptApiDataToModel(const Json &value);
    // False when the hit's "contentJson" is missing, null, an empty text or an empty object.
    static bool _hasDetailedContent(const Json &hit);

    // A value as a log line or an inflection shows it: a text as it is, null as the empty text,
    // anything else as compact JSON.
    static QString _textOf(const Json &value);

private:
    // Makes the one instance over the application's HTTP client (for _instance only).
    static DictionaryService *_internal();
    explicit DictionaryService(HttpUtils &http);

    QCoro::Task<std::optional<DictionaryData>> _queryFromAPI(QString word);
    static std::optional<DictionaryData> _fallbackDecode(const Json &body);

    static std::optional<Json> _parseContentJson(const Json &content);
    static std::optional<QStringList> _parseInflections(const Json *value);
    static Usage _buildUsageFromDetailedData(const std::optional<Json> &detail);
    static QList<Example> _buildExamplesFromData(const Json *value);
    static RelatedWords _buildRelatedWordsFromDetailedData(const std::optional<Json> &detail);
    static std::optional<AIExplanation> _buildAIExplanationFromDetailedData(const std::optional<Json> &detail);
    static std::optional<SentenceAnalysis> _buildSentenceAnalysisFromDetailedData(const std::optional<Json> &detail);

    HttpUtils &m_http;
};
