#include "morphology_records.h"

#include "base/bean/bean_json.h"

namespace {

using namespace bean_json;

// A nested analysis that is always there: decoded from an empty object when its key is missing.
template<typename T>
T part(const Json &json, const char *key)
{
    return record<T>(json, key).value_or(T::fromJson(Json::object()));
}

// The suggestions of a spell check, as texts; elements of other shapes are skipped.
QStringList suggestionsOf(const Json &json)
{
    QStringList suggestions;
    const Json *list = member(json, "suggestions");
    if (!list || !list->is_array())
        return suggestions;
    for (const Json &element : *list) {
        if (element.is_string()) {
            suggestions.append(QString::fromStdString(element.get<std::string>()));
        } else if (element.is_object()) {
            const Json *word = member(element, "word");
            if (!word)
                word = member(element, "suggestion");
            if (word && word->is_string())
                suggestions.append(QString::fromStdString(word->get<std::string>()));
        }
    }
    return suggestions;
}

} // namespace

DeclensionCell DeclensionCell::fromJson(const Json &json)
{
    requireObject(json, "DeclensionCell");
    return {text(json, "case"), text(json, "number"), text(json, "gender"), textOr(json, "form")};
}

DeclensionResult DeclensionResult::fromJson(const Json &json)
{
    requireObject(json, "DeclensionResult");
    return {textOr(json, "input"), textOr(json, "normal_form"), textOr(json, "pos"),
            recordList<DeclensionCell>(json, "cells")};
}

AdjectiveDeclensionResult AdjectiveDeclensionResult::fromJson(const Json &json)
{
    requireObject(json, "AdjectiveDeclensionResult");
    return {textOr(json, "input"), textOr(json, "normal_form"), textOr(json, "pos"),
            recordList<DeclensionCell>(json, "cells")};
}

ConjugationCell ConjugationCell::fromJson(const Json &json)
{
    requireObject(json, "ConjugationCell");
    ConjugationCell cell;
    cell.type = text(json, "type");
    cell.tense = text(json, "tense");
    cell.person = text(json, "person");
    cell.number = text(json, "number");
    cell.gender = text(json, "gender");
    cell.form = text(json, "form");
    cell.aspect = text(json, "aspect");
    cell.voice = text(json, "voice");
    cell.grammaticalCase = text(json, "case");
    cell.animacy = text(json, "animacy");
    cell.isShort = flag(json, "short");
    cell.variant = flag(json, "variant");
    return cell;
}

VerbConjugationResult VerbConjugationResult::fromJson(const Json &json)
{
    requireObject(json, "VerbConjugationResult");
    return {textOr(json, "input"), textOr(json, "normal_form"), textOr(json, "pos"), text(json, "aspect"),
            recordList<ConjugationCell>(json, "cells")};
}

ComprehensiveChangesData ComprehensiveChangesData::fromJson(const Json &json)
{
    requireObject(json, "ComprehensiveChangesData");
    ComprehensiveChangesData data;
    data.input = textOr(json, "input");
    data.language = textOr(json, "language", QStringLiteral("ru"));
    data.normalForm = textOr(json, "normal_form");
    data.pos = textOr(json, "pos");
    data.nounDeclension = record<DeclensionResult>(json, "noun_declension");
    data.adjectiveDeclension = record<AdjectiveDeclensionResult>(json, "adjective_declension");
    data.verbConjugation = record<VerbConjugationResult>(json, "verb_conjugation");
    return data;
}

ComprehensiveChangesResult ComprehensiveChangesResult::fromJson(const Json &json)
{
    requireObject(json, "ComprehensiveChangesResult");
    const ComprehensiveChangesData data = ComprehensiveChangesData::fromJson(json);
    return {data.input, data.normalForm, data.pos, data.nounDeclension, data.adjectiveDeclension,
            data.verbConjugation};
}

PosTag PosTag::fromJson(const Json &json)
{
    requireObject(json, "PosTag");
    return {textOr(json, "word"), textOr(json, "pos"), textList(json, "grammemes")};
}

PosTaggingData PosTaggingData::fromJson(const Json &json)
{
    requireObject(json, "PosTaggingData");
    return {recordList<PosTag>(json, "pos_tags")};
}

NormalFormsData NormalFormsData::fromJson(const Json &json)
{
    requireObject(json, "NormalFormsData");
    return {textList(json, "normal_forms")};
}

Stem Stem::fromJson(const Json &json)
{
    requireObject(json, "Stem");
    return {textOr(json, "word")};
}

LexemeForm LexemeForm::fromJson(const Json &json)
{
    requireObject(json, "LexemeForm");
    return {textOr(json, "word")};
}

Lexeme Lexeme::fromJson(const Json &json)
{
    requireObject(json, "Lexeme");
    return {textOr(json, "word"), recordList<LexemeForm>(json, "lexeme_forms")};
}

StemLexemeData StemLexemeData::fromJson(const Json &json)
{
    requireObject(json, "StemLexemeData");
    // The stems are checked like every other member though no field keeps them.
    recordList<Stem>(json, "stems");
    return {recordList<Lexeme>(json, "lexemes")};
}

SpellCheckData SpellCheckData::fromJson(const Json &json)
{
    requireObject(json, "SpellCheckData");
    return {suggestionsOf(json)};
}

SpellCheckResult SpellCheckResult::fromJson(const Json &json)
{
    requireObject(json, "SpellCheckResult");
    return {flagOrFalse(json, "is_known"), suggestionsOf(json)};
}

SmartAnalysisData SmartAnalysisData::fromJson(const Json &json)
{
    requireObject(json, "SmartAnalysisData");
    return {part<PosTaggingData>(json, "pos_tagging"), part<ComprehensiveChangesData>(json, "comprehensive_changes"),
            part<StemLexemeData>(json, "stem_lexeme"), part<NormalFormsData>(json, "normal_forms"),
            part<SpellCheckData>(json, "spell_check")};
}

SmartAnalysisResult SmartAnalysisResult::fromJson(const Json &json)
{
    requireObject(json, "SmartAnalysisResult");
    SmartAnalysisResult result;
    result.input = textOr(json, "input");
    result.language = textOr(json, "language", QStringLiteral("ru"));
    result.isKnown = flagOrFalse(json, "is_known");
    result.primaryPos = textOr(json, "primary_pos");
    result.confidence = realOr0(json, "confidence");
    result.analysis = part<SmartAnalysisData>(json, "analysis");
    return result;
}

AspectPair AspectPair::fromJson(const Json &json)
{
    requireObject(json, "AspectPair");
    return {textOr(json, "aspect"), textOr(json, "word")};
}

RootAspectAnalysis RootAspectAnalysis::fromJson(const Json &json)
{
    requireObject(json, "RootAspectAnalysis");
    RootAspectAnalysis reading;
    reading.word = textOr(json, "word");
    reading.normalForm = textOr(json, "normal_form");
    reading.pos = textOr(json, "pos");
    reading.root = textOr(json, "root");
    reading.stem = textOr(json, "stem");
    reading.aspect = text(json, "aspect");
    reading.aspectPair = record<AspectPair>(json, "aspect_pair");
    reading.grammemes = textList(json, "grammemes");
    return reading;
}

std::optional<QString> RootAspectAnalysis::aspectName() const
{
    if (!aspect)
        return std::nullopt;
    return *aspect == QLatin1String("perf") ? QStringLiteral("完成体") : QStringLiteral("未完成体");
}

RootAspectAnalysisResult RootAspectAnalysisResult::fromJson(const Json &json)
{
    requireObject(json, "RootAspectAnalysisResult");
    return {textOr(json, "input"), flagOrFalse(json, "is_known"), recordList<RootAspectAnalysis>(json, "root_analysis")};
}
