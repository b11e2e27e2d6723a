#pragma once

#include "base/model/base_model.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The dictionary entry and its parts. Decoders read one JSON object: a missing or null key takes
// the default, a value of another type throws DecodeError, lists of records need objects as
// elements and lists of texts need texts. Encoders write their keys in a fixed order; decoding
// what they write gives an equal record.

struct Pronunciation
{
    QString transcription;

    static Pronunciation fromJson(const Json &json);
    Json toJson() const;
    bool operator==(const Pronunciation &) const = default;
};

struct Grammar
{
    std::optional<QString> partOfSpeech;
    std::optional<QString> gender;
    std::optional<QString> grammaticalCase; // "case"
    std::optional<QString> tense;
    std::optional<QStringList> inflections;

    static Grammar fromJson(const Json &json);
    // All five keys, null for a missing field.
    Json toJson() const;
    bool operator==(const Grammar &) const = default;
};

struct Example
{
    QString russian;
    QString chinese;

    static Example fromJson(const Json &json);
    Json toJson() const;
    bool operator==(const Example &) const = default;
};

struct Usage
{
    QList<Example> examples;
    QList<Example> expressions;
    QList<Example> contexts;

    static Usage fromJson(const Json &json);
    Json toJson() const;
    bool operator==(const Usage &) const = default;
};

struct RelatedWords
{
    QStringList synonyms;
    QStringList antonyms;
    QStringList wordFamily; // "word_family"

    static RelatedWords fromJson(const Json &json);
    Json toJson() const;
    bool hasAnyWords() const { return !synonyms.isEmpty() || !antonyms.isEmpty() || !wordFamily.isEmpty(); }
    bool operator==(const RelatedWords &) const = default;
};

struct AIExplanation
{
    QString detailedMeaning;
    QString usageGuide;
    QString learningTips;
    QString commonMistakes;

    static AIExplanation fromJson(const Json &json);
    Json toJson() const;
    bool operator==(const AIExplanation &) const = default;
};

struct SentenceAnalysis
{
    QString directTranslation;
    QString grammarAnalysis;
    QString structure;
    QStringList idiomsExplained;

    static SentenceAnalysis fromJson(const Json &json);
    Json toJson() const;
    bool operator==(const SentenceAnalysis &) const = default;
};

struct TableData
{
    QString title;
    QList<QStringList> rows;

    static TableData fromJson(const Json &json);
    Json toJson() const;
    bool operator==(const TableData &) const = default;
};

// One entry of the dictionary (JSON keys in snake case).
struct DictionaryData
{
    std::optional<qint64> id;
    QString type; // "word" or "sentence"
    QString query;
    QString originalForm;
    std::optional<QString> russian;
    QString translation;
    Pronunciation pronunciation;
    Grammar grammar;
    std::optional<Usage> usage;
    std::optional<RelatedWords> relatedWords;
    std::optional<QString> etymology;
    std::optional<QString> culturalNotes;
    std::optional<AIExplanation> aiExplanation;
    std::optional<SentenceAnalysis> sentenceAnalysis;
    std::optional<QList<TableData>> tables;

    static DictionaryData fromJson(const Json &json);
    // "id" and "russian" only when present; the other optional parts as null when missing.
    Json toJson() const;
    // The word that pronunciation, morphology, case relations and the web dictionaries are asked
    // about: the Russian word of an entry found through Chinese, else the dictionary form.
    QString russianWord() const { return russian && !russian->isEmpty() ? *russian : originalForm; }
    bool operator==(const DictionaryData &) const = default;
};
