#pragma once

#include <QRegularExpression>
#include <QSet>
#include <QString>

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

} // namespace grammar_questions
