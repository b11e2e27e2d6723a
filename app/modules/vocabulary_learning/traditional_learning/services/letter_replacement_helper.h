#pragma once

#include <QString>
#include <QStringList>

// The options of a spelling question: the word and look-alike misspellings made by replacing one
// or two letters (never the first) with similar ones. The same word always gives the same
// variants; only their order changes between calls.
class LetterReplacementHelper
{
public:
    // The word and three variants, shuffled.
    static QStringList generateOptionsWithVariants(const QString &word);
    // One variant for `seed`, or "" for a word shorter than three characters.
    static QString generateWordVariant(const QString &word, int seed);
};
