#pragma once

#include "russian_spelling.h"

#include "modules/grammar/grammar_records.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

namespace grammar_questions {

// The Russian words of a question's text, stress marks dropped and bracketed pronunciations
// skipped; a hyphenated word stays whole, an ending written after a hyphen ("-ы") or a digit ("1-й")
// is none.
inline QSet<QString> russianWords(QString text)
{
    text.remove(QChar(0x0301));
    static const QRegularExpression bracketed(QStringLiteral("\\[[^\\]]*\\]"));
    text.replace(bracketed, QStringLiteral(" "));
    static const QRegularExpression word(QStringLiteral("(?<![-\\dа-яё])[а-яё]+(?:-[а-яё]+)*"),
                                         QRegularExpression::CaseInsensitiveOption);
    QSet<QString> words;
    for (auto it = word.globalMatch(text); it.hasNext();)
        words.insert(it.next().captured());
    return words;
}

// What every authored question meets, whatever its bank: an explanation, no earlier question asked
// again with the same options (`asked` holds those seen), Latin letters kept out of Russian words,
// stress marks on vowels, dashes between words; its Russian words go into `firstWithWord` (the
// first question using each) for the spelling check. `fault(id, what)` reports.
template<typename Fault>
void checkQuestionText(const GrammarQuestion &q, QSet<QString> &asked, QHash<QString, QString> &firstWithWord,
                       const Fault &fault)
{
    if (q.explanation.trimmed().isEmpty())
        fault(q.id, QStringLiteral("has no explanation"));
    const QString asking = q.question + QChar(0x1f) + q.options.join(QChar(0x1e));
    if (asked.contains(asking))
        fault(q.id, QStringLiteral("asks an earlier question again, with the same options"));
    asked.insert(asking);

    for (const QString &text : QStringList{q.question, q.explanation} + q.options) {
        for (const QString &word : russianWords(text))
            if (!firstWithWord.contains(word))
                firstWithWord.insert(word, q.id);
        for (const QString &mixed : zt::mixedScriptWords(text))
            fault(q.id, QStringLiteral("mixes Latin letters into %1").arg(mixed));
        for (const QString &mark : zt::misplacedStressMarks(text))
            fault(q.id, QStringLiteral("a stress mark out of place in %1").arg(mark));
        // A hyphen standing for a dash between words.
        static const QRegularExpression hyphenAsDash(QStringLiteral("[а-яё.,!?»] - [а-яё]"),
                                                     QRegularExpression::CaseInsensitiveOption);
        if (hyphenAsDash.match(text).hasMatch())
            fault(q.id, QStringLiteral("a hyphen for a dash in %1").arg(text));
    }
}

} // namespace grammar_questions
