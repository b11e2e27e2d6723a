#include "morphology_records.h"

#include "base/bean/bean_fields.h"

namespace {

using namespace bean_json;

// The suggestions of a spell check, as texts; elements of other shapes are skipped. An object
// without a text "word" or "suggestion" is skipped too rather than shown as its JSON text: that
// would put a chip like {"score": 1} on screen, which looks up nonsense when tapped.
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

// The suggestions of a spell check (see suggestionsOf()).
struct Suggestions
{
    template<typename T>
    T read(const Json &object, const char *) const
    {
        return suggestionsOf(object);
    }
};
constexpr Suggestions suggestionList{};

constexpr BeanFields declensionCellFields{
    "DeclensionCell",
    field("case", &DeclensionCell::grammaticalCase, rule::text),
    field("number", &DeclensionCell::number, rule::text),
    field("gender", &DeclensionCell::gender, rule::text),
    field("form", &DeclensionCell::form, rule::textOrEmpty),
};

// The noun and the adjective declension share their fields.
template<typename Declension>
constexpr auto declensionFields(const char *name)
{
    return BeanFields{
        name,
        field("input", &Declension::input, rule::textOrEmpty),
        field("normal_form", &Declension::normalForm, rule::textOrEmpty),
        field("pos", &Declension::pos, rule::textOrEmpty),
        field("cells", &Declension::cells, rule::records),
    };
}
constexpr auto nounDeclensionFields = declensionFields<DeclensionResult>("DeclensionResult");
constexpr auto adjectiveDeclensionFields = declensionFields<AdjectiveDeclensionResult>("AdjectiveDeclensionResult");

constexpr BeanFields conjugationCellFields{
    "ConjugationCell",
    field("type", &ConjugationCell::type, rule::text),
    field("tense", &ConjugationCell::tense, rule::text),
    field("person", &ConjugationCell::person, rule::text),
    field("number", &ConjugationCell::number, rule::text),
    field("gender", &ConjugationCell::gender, rule::text),
    field("form", &ConjugationCell::form, rule::text),
    field("aspect", &ConjugationCell::aspect, rule::text),
    field("voice", &ConjugationCell::voice, rule::text),
    field("case", &ConjugationCell::grammaticalCase, rule::text),
    field("animacy", &ConjugationCell::animacy, rule::text),
    field("short", &ConjugationCell::isShort, rule::flag),
    field("variant", &ConjugationCell::variant, rule::flag),
};

constexpr BeanFields verbConjugationFields{
    "VerbConjugationResult",
    field("input", &VerbConjugationResult::input, rule::textOrEmpty),
    field("normal_form", &VerbConjugationResult::normalForm, rule::textOrEmpty),
    field("pos", &VerbConjugationResult::pos, rule::textOrEmpty),
    field("aspect", &VerbConjugationResult::aspect, rule::text),
    field("cells", &VerbConjugationResult::cells, rule::records),
};

constexpr BeanFields comprehensiveChangesFields{
    "ComprehensiveChangesData",
    field("input", &ComprehensiveChangesData::input, rule::textOrEmpty),
    field("language", &ComprehensiveChangesData::language, rule::textOr("ru")),
    field("normal_form", &ComprehensiveChangesData::normalForm, rule::textOrEmpty),
    field("pos", &ComprehensiveChangesData::pos, rule::textOrEmpty),
    field("noun_declension", &ComprehensiveChangesData::nounDeclension, rule::record),
    field("adjective_declension", &ComprehensiveChangesData::adjectiveDeclension, rule::record),
    field("verb_conjugation", &ComprehensiveChangesData::verbConjugation, rule::record),
};

// The same keys as the data, without the language, which is read for its type only.
constexpr BeanFields comprehensiveResultFields{
    "ComprehensiveChangesResult",
    field("input", &ComprehensiveChangesResult::input, rule::textOrEmpty),
    checked<std::optional<QString>>("language", rule::text),
    field("normal_form", &ComprehensiveChangesResult::normalForm, rule::textOrEmpty),
    field("pos", &ComprehensiveChangesResult::pos, rule::textOrEmpty),
    field("noun_declension", &ComprehensiveChangesResult::nounDeclension, rule::record),
    field("adjective_declension", &ComprehensiveChangesResult::adjectiveDeclension, rule::record),
    field("verb_conjugation", &ComprehensiveChangesResult::verbConjugation, rule::record),
};

constexpr BeanFields posTagFields{
    "PosTag",
    field("word", &PosTag::word, rule::textOrEmpty),
    field("pos", &PosTag::pos, rule::textOrEmpty),
    field("grammemes", &PosTag::grammemes, rule::textList),
};

constexpr BeanFields posTaggingFields{"PosTaggingData", field("pos_tags", &PosTaggingData::posTags, rule::records)};
constexpr BeanFields normalFormsFields{"NormalFormsData",
                                       field("normal_forms", &NormalFormsData::normalForms, rule::textList)};
constexpr BeanFields stemFields{"Stem", field("word", &Stem::word, rule::textOrEmpty)};
constexpr BeanFields lexemeFormFields{"LexemeForm", field("word", &LexemeForm::word, rule::textOrEmpty)};
constexpr BeanFields lexemeFields{
    "Lexeme",
    field("word", &Lexeme::word, rule::textOrEmpty),
    field("lexeme_forms", &Lexeme::lexemeForms, rule::records),
};

// The stems are checked like every other member though no field keeps them.
constexpr BeanFields stemLexemeFields{
    "StemLexemeData",
    checked<QList<Stem>>("stems", rule::records),
    field("lexemes", &StemLexemeData::lexemes, rule::records),
};

constexpr BeanFields spellCheckDataFields{"SpellCheckData",
                                          field("suggestions", &SpellCheckData::suggestions, suggestionList)};
constexpr BeanFields spellCheckResultFields{
    "SpellCheckResult",
    field("is_known", &SpellCheckResult::isKnown, rule::flagOrFalse),
    field("suggestions", &SpellCheckResult::suggestions, suggestionList),
};

constexpr BeanFields smartAnalysisDataFields{
    "SmartAnalysisData",
    field("pos_tagging", &SmartAnalysisData::posTagging, rule::recordOrEmpty),
    field("comprehensive_changes", &SmartAnalysisData::comprehensiveChanges, rule::recordOrEmpty),
    field("stem_lexeme", &SmartAnalysisData::stemLexeme, rule::recordOrEmpty),
    field("normal_forms", &SmartAnalysisData::normalForms, rule::recordOrEmpty),
    field("spell_check", &SmartAnalysisData::spellCheck, rule::recordOrEmpty),
};

constexpr BeanFields smartAnalysisResultFields{
    "SmartAnalysisResult",
    field("input", &SmartAnalysisResult::input, rule::textOrEmpty),
    field("language", &SmartAnalysisResult::language, rule::textOr("ru")),
    field("is_known", &SmartAnalysisResult::isKnown, rule::flagOrFalse),
    field("primary_pos", &SmartAnalysisResult::primaryPos, rule::textOrEmpty),
    field("confidence", &SmartAnalysisResult::confidence, rule::realOr0),
    field("analysis", &SmartAnalysisResult::analysis, rule::recordOrEmpty),
};

constexpr BeanFields aspectPairFields{
    "AspectPair",
    field("aspect", &AspectPair::aspect, rule::textOrEmpty),
    field("word", &AspectPair::word, rule::textOrEmpty),
};

constexpr BeanFields rootAspectFields{
    "RootAspectAnalysis",
    field("word", &RootAspectAnalysis::word, rule::textOrEmpty),
    field("normal_form", &RootAspectAnalysis::normalForm, rule::textOrEmpty),
    field("pos", &RootAspectAnalysis::pos, rule::textOrEmpty),
    field("root", &RootAspectAnalysis::root, rule::textOrEmpty),
    field("stem", &RootAspectAnalysis::stem, rule::textOrEmpty),
    field("aspect", &RootAspectAnalysis::aspect, rule::text),
    field("aspect_pair", &RootAspectAnalysis::aspectPair, rule::record),
    field("grammemes", &RootAspectAnalysis::grammemes, rule::textList),
};

constexpr BeanFields rootAspectResultFields{
    "RootAspectAnalysisResult",
    field("input", &RootAspectAnalysisResult::input, rule::textOrEmpty),
    field("is_known", &RootAspectAnalysisResult::isKnown, rule::flagOrFalse),
    field("root_analysis", &RootAspectAnalysisResult::rootAnalysis, rule::records),
};

} // namespace

DeclensionCell DeclensionCell::fromJson(const Json &json)
{
    return decodeFields(json, declensionCellFields);
}

DeclensionResult DeclensionResult::fromJson(const Json &json)
{
    return decodeFields(json, nounDeclensionFields);
}

AdjectiveDeclensionResult AdjectiveDeclensionResult::fromJson(const Json &json)
{
    return decodeFields(json, adjectiveDeclensionFields);
}

ConjugationCell ConjugationCell::fromJson(const Json &json)
{
    return decodeFields(json, conjugationCellFields);
}

VerbConjugationResult VerbConjugationResult::fromJson(const Json &json)
{
    return decodeFields(json, verbConjugationFields);
}

ComprehensiveChangesData ComprehensiveChangesData::fromJson(const Json &json)
{
    return decodeFields(json, comprehensiveChangesFields);
}

ComprehensiveChangesResult ComprehensiveChangesResult::fromJson(const Json &json)
{
    return decodeFields(json, comprehensiveResultFields);
}

PosTag PosTag::fromJson(const Json &json)
{
    return decodeFields(json, posTagFields);
}

PosTaggingData PosTaggingData::fromJson(const Json &json)
{
    return decodeFields(json, posTaggingFields);
}

NormalFormsData NormalFormsData::fromJson(const Json &json)
{
    return decodeFields(json, normalFormsFields);
}

Stem Stem::fromJson(const Json &json)
{
    return decodeFields(json, stemFields);
}

LexemeForm LexemeForm::fromJson(const Json &json)
{
    return decodeFields(json, lexemeFormFields);
}

Lexeme Lexeme::fromJson(const Json &json)
{
    return decodeFields(json, lexemeFields);
}

StemLexemeData StemLexemeData::fromJson(const Json &json)
{
    return decodeFields(json, stemLexemeFields);
}

SpellCheckData SpellCheckData::fromJson(const Json &json)
{
    return decodeFields(json, spellCheckDataFields);
}

SpellCheckResult SpellCheckResult::fromJson(const Json &json)
{
    return decodeFields(json, spellCheckResultFields);
}

SmartAnalysisData SmartAnalysisData::fromJson(const Json &json)
{
    return decodeFields(json, smartAnalysisDataFields);
}

SmartAnalysisResult SmartAnalysisResult::fromJson(const Json &json)
{
    return decodeFields(json, smartAnalysisResultFields);
}

AspectPair AspectPair::fromJson(const Json &json)
{
    return decodeFields(json, aspectPairFields);
}

RootAspectAnalysis RootAspectAnalysis::fromJson(const Json &json)
{
    return decodeFields(json, rootAspectFields);
}

std::optional<QString> RootAspectAnalysis::aspectName() const
{
    if (!aspect)
        return std::nullopt;
    return *aspect == QLatin1String("perf") ? QStringLiteral("完成体") : QStringLiteral("未完成体");
}

RootAspectAnalysisResult RootAspectAnalysisResult::fromJson(const Json &json)
{
    return decodeFields(json, rootAspectResultFields);
}
