#include "dictionary_data.h"

#include "base/bean/bean_fields.h"

namespace {

using namespace bean_json;

// A list of texts, or none when the key is absent.
struct OptionalTextList
{
    template<typename T>
    T read(const Json &object, const char *key) const
    {
        return member(object, key) ? std::optional<QStringList>(textList(object, key)) : std::nullopt;
    }
};
constexpr OptionalTextList optionalTextList{};

constexpr BeanFields pronunciationFields{"Pronunciation",
                                         field("transcription", &Pronunciation::transcription, rule::textOrEmpty)};

constexpr BeanFields grammarFields{
    "Grammar",
    field("part_of_speech", &Grammar::partOfSpeech, rule::text),
    field("gender", &Grammar::gender, rule::text),
    field("case", &Grammar::grammaticalCase, rule::text),
    field("tense", &Grammar::tense, rule::text),
    field("inflections", &Grammar::inflections, optionalTextList),
};

constexpr BeanFields exampleFields{
    "Example",
    field("russian", &Example::russian, rule::textOrEmpty),
    field("chinese", &Example::chinese, rule::textOrEmpty),
};

constexpr BeanFields usageFields{
    "Usage",
    field("examples", &Usage::examples, rule::records),
    field("expressions", &Usage::expressions, rule::records),
    field("contexts", &Usage::contexts, rule::records),
};

constexpr BeanFields relatedWordsFields{
    "RelatedWords",
    field("synonyms", &RelatedWords::synonyms, rule::textList),
    field("antonyms", &RelatedWords::antonyms, rule::textList),
    field("word_family", &RelatedWords::wordFamily, rule::textList),
};

constexpr BeanFields aiExplanationFields{
    "AIExplanation",
    field("detailed_meaning", &AIExplanation::detailedMeaning, rule::textOrEmpty),
    field("usage_guide", &AIExplanation::usageGuide, rule::textOrEmpty),
    field("learning_tips", &AIExplanation::learningTips, rule::textOrEmpty),
    field("common_mistakes", &AIExplanation::commonMistakes, rule::textOrEmpty),
};

constexpr BeanFields sentenceAnalysisFields{
    "SentenceAnalysis",
    field("direct_translation", &SentenceAnalysis::directTranslation, rule::textOrEmpty),
    field("grammar_analysis", &SentenceAnalysis::grammarAnalysis, rule::textOrEmpty),
    field("structure", &SentenceAnalysis::structure, rule::textOrEmpty),
    field("idioms_explained", &SentenceAnalysis::idiomsExplained, rule::textList),
};

// The rows are read in code (a list of lists of texts).
constexpr BeanFields tableFields{
    "TableData",
    field("title", &TableData::title, rule::textOrEmpty),
    field("rows", &TableData::rows),
};

constexpr BeanFields dictionaryDataFields{
    "DictionaryData",
    field("id", &DictionaryData::id, rule::integer).omitWhenNone(),
    field("type", &DictionaryData::type, rule::textOrEmpty),
    field("query", &DictionaryData::query, rule::textOrEmpty),
    field("original_form", &DictionaryData::originalForm, rule::textOrEmpty),
    field("russian", &DictionaryData::russian, rule::text).omitWhenNone(),
    field("translation", &DictionaryData::translation, rule::textOrEmpty),
    field("pronunciation", &DictionaryData::pronunciation, rule::recordOrEmpty),
    field("grammar", &DictionaryData::grammar, rule::recordOrEmpty),
    field("usage", &DictionaryData::usage, rule::record),
    field("related_words", &DictionaryData::relatedWords, rule::record),
    field("etymology", &DictionaryData::etymology, rule::text),
    field("cultural_notes", &DictionaryData::culturalNotes, rule::text),
    field("ai_explanation", &DictionaryData::aiExplanation, rule::record),
    field("sentence_analysis", &DictionaryData::sentenceAnalysis, rule::record),
    field("tables", &DictionaryData::tables, rule::records),
};

} // namespace

Pronunciation Pronunciation::fromJson(const Json &json)
{
    return decodeFields(json, pronunciationFields);
}

Json Pronunciation::toJson() const
{
    return encodeFields(*this, pronunciationFields);
}

Grammar Grammar::fromJson(const Json &json)
{
    return decodeFields(json, grammarFields);
}

Json Grammar::toJson() const
{
    return encodeFields(*this, grammarFields);
}

Example Example::fromJson(const Json &json)
{
    return decodeFields(json, exampleFields);
}

Json Example::toJson() const
{
    return encodeFields(*this, exampleFields);
}

Usage Usage::fromJson(const Json &json)
{
    return decodeFields(json, usageFields);
}

Json Usage::toJson() const
{
    return encodeFields(*this, usageFields);
}

RelatedWords RelatedWords::fromJson(const Json &json)
{
    return decodeFields(json, relatedWordsFields);
}

Json RelatedWords::toJson() const
{
    return encodeFields(*this, relatedWordsFields);
}

AIExplanation AIExplanation::fromJson(const Json &json)
{
    return decodeFields(json, aiExplanationFields);
}

Json AIExplanation::toJson() const
{
    return encodeFields(*this, aiExplanationFields);
}

SentenceAnalysis SentenceAnalysis::fromJson(const Json &json)
{
    return decodeFields(json, sentenceAnalysisFields);
}

Json SentenceAnalysis::toJson() const
{
    return encodeFields(*this, sentenceAnalysisFields);
}

TableData TableData::fromJson(const Json &json)
{
    TableData table = decodeFields(json, tableFields);
    if (const Json *rows = member(json, "rows")) {
        if (!rows->is_array())
            typeError("rows", "a list");
        for (const Json &row : *rows) {
            if (!row.is_array())
                typeError("rows", "a list of lists");
            QStringList cells;
            for (const Json &cell : row) {
                if (!cell.is_string())
                    typeError("rows", "a list of lists of texts");
                cells.append(QString::fromStdString(cell.get<std::string>()));
            }
            table.rows.append(cells);
        }
    }
    return table;
}

Json TableData::toJson() const
{
    return encodeFields(*this, tableFields);
}

DictionaryData DictionaryData::fromJson(const Json &json)
{
    return decodeFields(json, dictionaryDataFields);
}

Json DictionaryData::toJson() const
{
    return encodeFields(*this, dictionaryDataFields);
}
