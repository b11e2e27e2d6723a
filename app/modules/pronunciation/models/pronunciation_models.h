#pragma once

#include <QList>
#include <QString>

#include <optional>

// The records of the pronunciation course. Every record is a plain value with all its fields set.

// One consonant-vowel syllable of the table: its row is the consonant, its column the vowel.
struct PronunciationCombination
{
    QString syllable;      // "ба"
    QString transcription; // "[ba]"
    bool isSoft = false;
    QString consonant;
    QString vowel;

    bool operator==(const PronunciationCombination &) const = default;
};

enum class RuleCategory { basic, advanced, special };

// "basic", "advanced", "special".
QString ruleCategoryName(RuleCategory category);
// "RuleCategory." followed by the name.
QString ruleCategoryText(RuleCategory category);
// The category of a name; none for anything else.
std::optional<RuleCategory> ruleCategoryFromName(const QString &name);
// "基础规则", "进阶规则", "特殊规则".
QString ruleCategoryLabel(RuleCategory category);

struct RuleExample
{
    QString title;         // "硬元音示例"
    QString text;          // "мама [mama]"
    QString transcription; // "[mama]"
    QString translation;   // "妈妈"

    bool operator==(const RuleExample &) const = default;
};

struct PronunciationRule
{
    QString id;
    QString title;
    QString categoryName;
    QString description;
    RuleCategory category = RuleCategory::basic;
    int difficulty = 1;
    // Lines: a lead line, then sections of a heading line and "- " items, an empty line between
    // sections.
    QString content;
    QList<RuleExample> examples;

    bool operator==(const PronunciationRule &) const = default;
};

struct QuestionOption
{
    QString label; // "A" to "D"
    QString text;
    bool isCorrect = false;

    bool operator==(const QuestionOption &) const = default;
};

struct PronunciationQuestion
{
    QString id;
    QString prompt;
    int difficulty = 1;
    QList<QuestionOption> options;

    bool operator==(const PronunciationQuestion &) const = default;
};

// The counts of one practice run. `currentNumber` counts up with every answer, so after the last
// one it is one more than `totalQuestions`.
struct PracticeProgress
{
    int currentNumber = 1;
    int totalQuestions = 0;
    int correctCount = 0;
    int wrongCount = 0;

    bool operator==(const PracticeProgress &) const = default;

    // correct ÷ (correct + wrong) × 100; 0 before any answer is counted.
    double accuracy() const;
    // The accuracy with one decimal place: "66.7".
    QString accuracyText() const;
};
