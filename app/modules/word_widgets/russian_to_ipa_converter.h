#pragma once

#include <QList>
#include <QString>

#include <utility>

// A broad IPA transcription of one Russian word, letter by letter: each vowel by its stress and
// its left neighbour, each consonant by its right neighbour and whether it ends the word. No
// assimilation between consonants, no exceptions. The stress may be marked by a combining acute
// accent (U+0301) or an apostrophe right after the stressed vowel.
class RussianToIpaConverter
{
public:
    RussianToIpaConverter() = delete;

    // "[məlɐko]" for "молоко́"; "" for ""; a word already in square brackets comes back unchanged.
    static QString convertToIpa(const QString &word);

    // The letters without stress marks and the index of the stressed one (-1 for none).
    static std::pair<QList<QChar>, int> _parseStress(const QString &lowered);
    static QString _processVowel(QChar letter, int index, int stressIndex, const QList<QChar> &letters);
    static QString _processConsonant(QChar letter, int index, const QList<QChar> &letters);
    static int _findPrevVowelIndex(int index, const QList<QChar> &letters);

    static bool _isVowel(QChar c);
    static bool _isConsonant(QChar c);
    static bool _isSign(QChar c);
    static bool _isAlwaysHard(QChar c);
    static bool _isAlwaysSoft(QChar c);
};
