#pragma once

#include "base/model/base_model.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The replies of the language-analysis host. Words are tagged with the OpenCorpora tag set (parts
// of speech in upper case such as "NOUN" or "NPRO", grammemes in lower case such as "gent" or
// "perf"), passed through unchanged. Decoders read one JSON object: a missing or null key takes
// the default, a value of another type throws DecodeError, lists of records need objects and
// lists of texts need texts. Keys a reply carries beside these fields are not kept.

// One form of a declined word.
struct DeclensionCell
{
    std::optional<QString> grammaticalCase; // "case"
    std::optional<QString> number;
    std::optional<QString> gender;
    QString form;

    static DeclensionCell fromJson(const Json &json);
    bool operator==(const DeclensionCell &) const = default;
};

// The noun declension of a word (also the records of the pronoun table).
struct DeclensionResult
{
    QString input;
    QString normalForm;
    QString pos;
    QList<DeclensionCell> cells;

    static DeclensionResult fromJson(const Json &json);
    bool operator==(const DeclensionResult &) const = default;
};

// The adjective declension of a word; the same fields as the noun declension.
struct AdjectiveDeclensionResult
{
    QString input;
    QString normalForm;
    QString pos;
    QList<DeclensionCell> cells;

    static AdjectiveDeclensionResult fromJson(const Json &json);
    bool operator==(const AdjectiveDeclensionResult &) const = default;
};

// One form of a verb. `type` is "conjugation", "imperative", "gerund" or "participle"; views
// read a missing type as "conjugation".
struct ConjugationCell
{
    std::optional<QString> type;
    std::optional<QString> tense;
    std::optional<QString> person;
    std::optional<QString> number;
    std::optional<QString> gender;
    std::optional<QString> form;
    std::optional<QString> aspect;
    std::optional<QString> voice;
    std::optional<QString> grammaticalCase; // "case"
    std::optional<QString> animacy;
    std::optional<bool> isShort; // "short"
    std::optional<bool> variant;

    static ConjugationCell fromJson(const Json &json);
    bool operator==(const ConjugationCell &) const = default;
};

struct VerbConjugationResult
{
    QString input;
    QString normalForm;
    QString pos;
    std::optional<QString> aspect;
    QList<ConjugationCell> cells;

    static VerbConjugationResult fromJson(const Json &json);
    bool operator==(const VerbConjugationResult &) const = default;
};

// The inflection part of a smart analysis.
struct ComprehensiveChangesData
{
    QString input;
    QString language = QStringLiteral("ru");
    QString normalForm;
    QString pos;
    std::optional<DeclensionResult> nounDeclension;
    std::optional<AdjectiveDeclensionResult> adjectiveDeclension;
    std::optional<VerbConjugationResult> verbConjugation;

    static ComprehensiveChangesData fromJson(const Json &json);
    bool operator==(const ComprehensiveChangesData &) const = default;
};

// The reply of the combined inflection look-up.
struct ComprehensiveChangesResult
{
    QString input;
    QString normalForm;
    QString pos;
    std::optional<DeclensionResult> nounDeclension;
    std::optional<AdjectiveDeclensionResult> adjectiveDeclension;
    std::optional<VerbConjugationResult> verbConjugation;

    static ComprehensiveChangesResult fromJson(const Json &json);
    bool operator==(const ComprehensiveChangesResult &) const = default;
};

// One reading of a word.
struct PosTag
{
    QString word;
    QString pos;
    QStringList grammemes;

    static PosTag fromJson(const Json &json);
    bool operator==(const PosTag &) const = default;
};

struct PosTaggingData
{
    QList<PosTag> posTags;

    static PosTaggingData fromJson(const Json &json);
    bool operator==(const PosTaggingData &) const = default;
};

struct NormalFormsData
{
    QStringList normalForms;

    static NormalFormsData fromJson(const Json &json);
    bool operator==(const NormalFormsData &) const = default;
};

// A stem of the word; the reply lists them but no field keeps them.
struct Stem
{
    QString word;

    static Stem fromJson(const Json &json);
};

struct LexemeForm
{
    QString word;

    static LexemeForm fromJson(const Json &json);
    bool operator==(const LexemeForm &) const = default;
};

struct Lexeme
{
    QString word;
    QList<LexemeForm> lexemeForms;

    static Lexeme fromJson(const Json &json);
    bool operator==(const Lexeme &) const = default;
};

struct StemLexemeData
{
    QList<Lexeme> lexemes;

    static StemLexemeData fromJson(const Json &json);
    bool operator==(const StemLexemeData &) const = default;
};

// Spelling suggestions are read from "suggestions" when it is a list: a text is taken, an object
// gives its "word", else its "suggestion" (when that is a text); other elements are skipped.
struct SpellCheckData
{
    QStringList suggestions;

    static SpellCheckData fromJson(const Json &json);
    bool operator==(const SpellCheckData &) const = default;
};

struct SpellCheckResult
{
    bool isKnown = false;
    QStringList suggestions;

    static SpellCheckResult fromJson(const Json &json);
    bool operator==(const SpellCheckResult &) const = default;
};

// The five analyses of a smart analysis; each is always there (decoded from an empty object when
// its key is missing).
struct SmartAnalysisData
{
    PosTaggingData posTagging;
    ComprehensiveChangesData comprehensiveChanges;
    StemLexemeData stemLexeme;
    NormalFormsData normalForms;
    SpellCheckData spellCheck;

    static SmartAnalysisData fromJson(const Json &json);
    bool operator==(const SmartAnalysisData &) const = default;
};

struct SmartAnalysisResult
{
    QString input;
    QString language = QStringLiteral("ru");
    bool isKnown = false;
    QString primaryPos;
    double confidence = 0.0;
    SmartAnalysisData analysis;

    static SmartAnalysisResult fromJson(const Json &json);
    bool operator==(const SmartAnalysisResult &) const = default;
};

// A verb's aspect partner.
struct AspectPair
{
    QString aspect;
    QString word;

    static AspectPair fromJson(const Json &json);
    bool operator==(const AspectPair &) const = default;
};

// One reading of the root and aspect analysis.
struct RootAspectAnalysis
{
    QString word;
    QString normalForm;
    QString pos;
    QString root;
    QString stem;
    std::optional<QString> aspect; // "perf" or "impf"
    std::optional<AspectPair> aspectPair;
    QStringList grammemes;

    static RootAspectAnalysis fromJson(const Json &json);
    // "完成体" for "perf", "未完成体" for any other aspect, none without one.
    std::optional<QString> aspectName() const;
    bool operator==(const RootAspectAnalysis &) const = default;
};

struct RootAspectAnalysisResult
{
    QString input;
    bool isKnown = false;
    QList<RootAspectAnalysis> rootAnalysis;

    static RootAspectAnalysisResult fromJson(const Json &json);
    bool operator==(const RootAspectAnalysisResult &) const = default;
};
