#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

namespace zt {

// What hunspell's Russian dictionary said of a set of words.
struct SpellingCheck
{
    // Empty when the check ran; otherwise why it could not (hunspell or its ru_RU dictionary is
    // missing), for GTEST_SKIP.
    QString unavailable;
    // The words the dictionary does not know, sorted, less the allowed ones.
    QStringList unknown;
};

// Runs `hunspell -d ru_RU -l` over `words` (UTF-8). A hunspell that fails to run fails the test.
SpellingCheck checkRussianSpelling(const QSet<QString> &words, const QSet<QString> &allowed = {});
// The same with another of hunspell's dictionaries: "uk_UA" (Debian package hunspell-uk),
// "pl_PL" (hunspell-pl). `words` may also be whole sentences: hunspell finds the words itself.
SpellingCheck checkSpelling(const QString &dictionary, const QSet<QString> &words, const QSet<QString> &allowed = {});

// What OpenCC's Traditional-to-Simplified conversion makes of each text, in order; `unavailable`
// says why it could not run (for GTEST_SKIP). A conversion that fails to run fails the test.
struct Conversion
{
    QString unavailable;
    QStringList converted;
};
// Each text must be one line.
Conversion simplifiedByOpenCc(const QStringList &texts);

// The words of `text` that mix Latin letters into Cyrillic ones (a Latin "o" or "ó" typed for the
// Cyrillic "о"), in order. Modifier letters such as the IPA "ʲ" count as neither script.
QStringList mixedScriptWords(const QString &text);
// Every stress mark of `text` that is not the combining acute U+0301 directly after a Cyrillic
// vowel, as the word it stands in: a mark after a consonant, a space or another mark.
QStringList misplacedStressMarks(const QString &text);

} // namespace zt
