/*
 * Splits an example sentence into typed spans, turns such spans into rich text, and picks a speech
 * language for a text. spans() walks the Cyrillic words from left to right and hands the text
 * between them to appendMarked, so the span texts joined in order give the sentence back
 * unchanged. html() works from those spans and the colours alone, and no state is kept between
 * calls except the compiled patterns.
 */
#include "grammar_text.h"

#include <QRegularExpression>

namespace {

const QChar kStress(0x0301);

void appendMarked(QList<GrammarSpan> &out, const QString &piece, const QStringList &highlighted)
{
    if (piece.isEmpty())
        return;
    if (highlighted.isEmpty()) {
        out.append({piece, GrammarSpan::Plain, {}});
        return;
    }
    // `from` is the end of what has been emitted. Each entry is marked at most once per piece, and
    // the order of entries matters: for "1 2" with entries "2", "1" the result is plain "1 " and
    // marked "2", and "1" is then no longer found.
    qsizetype from = 0;
    for (const QString &word : highlighted) {
        if (word.isEmpty())
            continue;
        const qsizetype at = piece.indexOf(word, from);
        if (at < 0)
            continue;
        if (at > from)
            out.append({piece.mid(from, at - from), GrammarSpan::Plain, {}});
        out.append({word, GrammarSpan::Marked, {}});
        from = at + word.size();
    }
    if (from < piece.size())
        out.append({piece.mid(from), GrammarSpan::Plain, {}});
}

QString escaped(const QString &text)
{
    // Escaping comes first; the other way round the inserted <br/> would itself be escaped and
    // shown as text.
    return text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br/>"));
}

} // namespace

namespace GrammarText {

QList<GrammarSpan> spans(const QString &sentence, const QStringList &highlighted)
{
    // ё is listed separately because it lies outside the range а-я. A stress mark cannot start a
    // word, so a stray one goes to the text between words.
    static const QRegularExpression word(QStringLiteral("[а-яё][а-яё\\x{0301}]*"),
                                         QRegularExpression::CaseInsensitiveOption);
    QList<GrammarSpan> out;
    qsizetype previousEnd = 0;
    for (auto it = word.globalMatch(sentence); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        appendMarked(out, sentence.mid(previousEnd, match.capturedStart() - previousEnd), highlighted);
        const QString text = match.captured();
        QString lookup = text;
        lookup.remove(kStress);
        // The comparison uses the word as written, the look-up the stripped form: "за́мок" is not
        // highlighted by the entry "замок", yet looks up "замок".
        out.append({text, highlighted.contains(text) ? GrammarSpan::HighlightedWord : GrammarSpan::Word, lookup});
        previousEnd = match.capturedEnd();
    }
    appendMarked(out, sentence.mid(previousEnd), highlighted);
    return out;
}

QString html(const QList<GrammarSpan> &spans, const QColor &base, const QColor &primary, const QColor &highlight,
            WordWeight wordWeight)
{
    const QString mark = QStringLiteral("<span style=\"font-weight:700; background-color:%1;\">%2</span>");
    const QString link = QStringLiteral("<a href=\"%1\" style=\"color:%2; text-decoration:underline; text-decoration-color:%3;%4\">%5</a>");
    const QString highlightColor = highlight.name(QColor::HexArgb);
    QString out;
    for (const GrammarSpan &span : spans) {
        switch (span.kind) {
        case GrammarSpan::Plain:
            out += escaped(span.text);
            break;
        case GrammarSpan::Marked:
            // Passing all values in one arg() call keeps a "%1" inside the sentence from being
            // taken for a placeholder.
            out += mark.arg(highlightColor, escaped(span.text));
            break;
        case GrammarSpan::Word:
            out += link.arg(span.lookup.toHtmlEscaped(), primary.name(), primary.name(),
                            wordWeight == WordWeight::SemiBold ? QStringLiteral(" font-weight:600;") : QString(),
                            escaped(span.text));
            break;
        case GrammarSpan::HighlightedWord:
            // A highlighted word keeps the sentence's colour; its underline is still the links' colour.
            out += link.arg(span.lookup.toHtmlEscaped(), base.name(), primary.name(),
                            QStringLiteral(" font-weight:700; background-color:%1;").arg(highlightColor),
                            escaped(span.text));
            break;
        }
    }
    return out;
}

QString speechLanguage(const QString &text)
{
    static const QRegularExpression cyrillic(QStringLiteral("[а-яё]"), QRegularExpression::CaseInsensitiveOption);
    // One Cyrillic letter is enough for "ru", even in a mixed text; empty text and bare digits
    // give "zh".
    return text.contains(cyrillic) ? QStringLiteral("ru") : QStringLiteral("zh");
}

} // namespace GrammarText
