#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The content records of the grammar course. Plain values: a topic's completion changes by
// replacing the topic with a copy.

// One example sentence of a topic.
struct GrammarExample
{
    QString russian;
    QString translation;
    QString explanation;
    // Word forms the detail page marks in `russian`, in their order there.
    QStringList highlightedWords;

    bool operator==(const GrammarExample &) const = default;
};

// One rule of a topic; `description` may run over several lines.
struct GrammarRule
{
    QString title;
    QString description;
    QStringList examples;

    bool operator==(const GrammarRule &) const = default;
};

struct GrammarTopic
{
    QString id;
    QString title;
    QString subtitle;
    QString description;
    QString category;
    int difficulty = 0;
    QStringList keyPoints;
    QList<GrammarExample> examples;
    QList<GrammarRule> rules;
    QString imagePath;
    bool isCompleted = false;
    double progress = 0.0;

    GrammarTopic copyWith(bool completed, double newProgress) const
    {
        GrammarTopic copy = *this;
        copy.isCompleted = completed;
        copy.progress = newProgress;
        return copy;
    }

    bool operator==(const GrammarTopic &) const = default;
};

// One multiple-choice question; `correctAnswer` indexes `options`.
struct GrammarQuestion
{
    QString id;
    QString topicId;
    QString question;
    QStringList options;
    int correctAnswer = 0;
    QString explanation;

    bool operator==(const GrammarQuestion &) const = default;
};
