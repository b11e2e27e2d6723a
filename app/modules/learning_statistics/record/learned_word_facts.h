#pragma once

#include "base/bean/learned_word_beans.h"

#include <QColor>
#include <QString>
#include <QStringList>

// What the learning record's cards and the word detail page read off one learned word.
namespace learned_word_facts {

// Cyrillic letters, hyphens and spaces only (after trimming), not empty.
bool isRussianWord(const QString &text);
// 1 for a mastered word, else the memory stage over 5, within 0 … 1.
double masteryProgress(const LearnedWordDto &word);

// The mastery bar's caption pill: "已掌握" (green) for a mastered word, else the stage's
// name (amber), "学习中" outside stages 0 to 4; the bar is green for a mastered word.
struct MasteryLevel
{
    QString label;
    double progress = 0;
    QColor color;
};
MasteryLevel masteryLevel(const LearnedWordDto &word);
// The tags shown: without difficulty words ("easy", "medium", "hard", "简单", "中等",
// "困难", any case), "level…" tags and tags holding "级".
QStringList visibleTags(const QStringList &tags);

} // namespace learned_word_facts
