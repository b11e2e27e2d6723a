#include "dictionary_data.h"

#include "base/bean/bean_json.h"

namespace {

using namespace bean_json;

std::optional<QStringList> optionalTextList(const Json &json, const char *key)
{
    return member(json, key) ? std::optional<QStringList>(textList(json, key)) : std::nullopt;
}

} // namespace

Pronunciation Pronunciation::fromJson(const Json &json)
{
    requireObject(json, "Pronunciation");
    return {textOr(json, "transcription")};
}

Json Pronunciation::toJson() const
{
    Json json = Json::object();
    json["transcription"] = write(transcription);
    return json;
}

Grammar Grammar::fromJson(const Json &json)
{
    requireObject(json, "Grammar");
    Grammar grammar;
    grammar.partOfSpeech = text(json, "part_of_speech");
    grammar.gender = text(json, "gender");
    grammar.grammaticalCase = text(json, "case");
    grammar.tense = text(json, "tense");
    grammar.inflections = optionalTextList(json, "inflections");
    return grammar;
}

Json Grammar::toJson() const
{
    Json json = Json::object();
    json["part_of_speech"] = write(partOfSpeech);
    json["gender"] = write(gender);
    json["case"] = write(grammaticalCase);
    json["tense"] = write(tense);
    json["inflections"] = write(inflections);
    return json;
}

Example Example::fromJson(const Json &json)
{
    requireObject(json, "Example");
    return {textOr(json, "russian"), textOr(json, "chinese")};
}

Json Example::toJson() const
{
    Json json = Json::object();
    json["russian"] = write(russian);
    json["chinese"] = write(chinese);
    return json;
}

Usage Usage::fromJson(const Json &json)
{
    requireObject(json, "Usage");
    return {recordList<Example>(json, "examples"), recordList<Example>(json, "expressions"),
            recordList<Example>(json, "contexts")};
}

Json Usage::toJson() const
{
    Json json = Json::object();
    json["examples"] = write(examples);
    json["expressions"] = write(expressions);
    json["contexts"] = write(contexts);
    return json;
}

RelatedWords RelatedWords::fromJson(const Json &json)
{
    requireObject(json, "RelatedWords");
    return {textList(json, "synonyms"), textList(json, "antonyms"), textList(json, "word_family")};
}

Json RelatedWords::toJson() const
{
    Json json = Json::object();
    json["synonyms"] = write(synonyms);
    json["antonyms"] = write(antonyms);
    json["word_family"] = write(wordFamily);
    return json;
}

AIExplanation AIExplanation::fromJson(const Json &json)
{
    requireObject(json, "AIExplanation");
    return {textOr(json, "detailed_meaning"), textOr(json, "usage_guide"), textOr(json, "learning_tips"),
            textOr(json, "common_mistakes")};
}

Json AIExplanation::toJson() const
{
    Json json = Json::object();
    json["detailed_meaning"] = write(detailedMeaning);
    json["usage_guide"] = write(usageGuide);
    json["learning_tips"] = write(learningTips);
    json["common_mistakes"] = write(commonMistakes);
    return json;
}

SentenceAnalysis SentenceAnalysis::fromJson(const Json &json)
{
    requireObject(json, "SentenceAnalysis");
    return {textOr(json, "direct_translation"), textOr(json, "grammar_analysis"), textOr(json, "structure"),
            textList(json, "idioms_explained")};
}

Json SentenceAnalysis::toJson() const
{
    Json json = Json::object();
    json["direct_translation"] = write(directTranslation);
    json["grammar_analysis"] = write(grammarAnalysis);
    json["structure"] = write(structure);
    json["idioms_explained"] = write(idiomsExplained);
    return json;
}

TableData TableData::fromJson(const Json &json)
{
    requireObject(json, "TableData");
    TableData table;
    table.title = textOr(json, "title");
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
    Json json = Json::object();
    json["title"] = write(title);
    json["rows"] = write(rows);
    return json;
}

DictionaryData DictionaryData::fromJson(const Json &json)
{
    requireObject(json, "DictionaryData");
    DictionaryData entry;
    entry.id = integer<qint64>(json, "id");
    entry.type = textOr(json, "type");
    entry.query = textOr(json, "query");
    entry.originalForm = textOr(json, "original_form");
    entry.russian = text(json, "russian");
    entry.translation = textOr(json, "translation");
    entry.pronunciation = record<Pronunciation>(json, "pronunciation").value_or(Pronunciation::fromJson(Json::object()));
    entry.grammar = record<Grammar>(json, "grammar").value_or(Grammar::fromJson(Json::object()));
    entry.usage = record<Usage>(json, "usage");
    entry.relatedWords = record<RelatedWords>(json, "related_words");
    entry.etymology = text(json, "etymology");
    entry.culturalNotes = text(json, "cultural_notes");
    entry.aiExplanation = record<AIExplanation>(json, "ai_explanation");
    entry.sentenceAnalysis = record<SentenceAnalysis>(json, "sentence_analysis");
    entry.tables = optionalRecordList<TableData>(json, "tables");
    return entry;
}

Json DictionaryData::toJson() const
{
    Json json = Json::object();
    if (id)
        json["id"] = *id;
    json["type"] = write(type);
    json["query"] = write(query);
    json["original_form"] = write(originalForm);
    if (russian)
        json["russian"] = write(*russian);
    json["translation"] = write(translation);
    json["pronunciation"] = write(pronunciation);
    json["grammar"] = write(grammar);
    json["usage"] = write(usage);
    json["related_words"] = write(relatedWords);
    json["etymology"] = write(etymology);
    json["cultural_notes"] = write(culturalNotes);
    json["ai_explanation"] = write(aiExplanation);
    json["sentence_analysis"] = write(sentenceAnalysis);
    json["tables"] = write(tables);
    return json;
}
