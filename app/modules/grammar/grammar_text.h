#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

// How an example sentence is shown: its Russian words are tappable, and the highlighted words
// stand out. A word is a run of Cyrillic letters (any case, ё included) with the combining stress
// mark kept inside it, so a stressed word stays one word; everything else separates words.
struct GrammarSpan
{
    enum Kind { Plain, Marked, Word, HighlightedWord };
    QString text;
    Kind kind = Plain;
    // What a tap on a word looks up: the word without stress marks.
    QString lookup;

    bool operator==(const GrammarSpan &) const = default;
};

namespace GrammarText {

// The sentence as spans. A word is highlighted when it equals a highlighted entry exactly (case
// and stress marks included). The text between words is marked where a highlighted entry occurs
// in it, entry by entry, each searched after the previous one's end; such text is not tappable.
QList<GrammarSpan> spans(const QString &sentence, const QStringList &highlighted);

// How the plain words of a sentence are drawn: semi-bold (an example sentence), or in the text's
// own weight (a rule's example line, a plain tappable text).
enum class WordWeight { SemiBold, Inherit };

// The spans as rich text for a Text item: words are links (href = the look-up word), highlighted
// words and marked text bold in `base` on `highlight`, the other words in `primary`.
QString html(const QList<GrammarSpan> &spans, const QColor &base, const QColor &primary, const QColor &highlight,
             WordWeight wordWeight = WordWeight::SemiBold);

// "ru" when the text holds a Cyrillic letter, otherwise "zh".
QString speechLanguage(const QString &text);

} // namespace GrammarText
