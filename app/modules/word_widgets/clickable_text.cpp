/*
 * Finds the words of a text by one of three patterns and turns the text into rich text whose words
 * are links. The path is the same for each view: extract the words, cut the text into word and
 * plain spans, then render the spans as links or measure them as offsets. Links are numbered by
 * the order of the word spans, so a link's number is also an index into the word list and the
 * ranges, provided that text and rule are the same. The QML-facing functions at the end choose the
 * rule and chain these steps.
 */
#include "clickable_text.h"

#include "russian_to_ipa_converter.h"

#include "utils/app_fonts.h"
#include "utils/log_utils.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QRegularExpression>

namespace {

const QRegularExpression &wordPattern(ClickableText::WordRule rule)
{
    // Ё and ё stand outside the ranges А-Я and а-я, so they are listed apart. The first character
    // must be a letter, so a stress mark on its own begins no word. The patterns are static and
    // thus compiled once.
    static const QRegularExpression russian(QStringLiteral("[А-Яа-яЁё](?:[А-Яа-яЁё]|\\x{0301})*"));
    static const QRegularExpression chinese(QStringLiteral("[\\x{4E00}-\\x{9FFF}]+"));
    static const QRegularExpression article(
        QStringLiteral("[A-Za-z0-9_\\x{0400}-\\x{04FF}](?:[A-Za-z0-9_\\x{0400}-\\x{04FF}]|\\x{0301})*"));
    switch (rule) {
    case ClickableText::WordRule::chinese:
        return chinese;
    case ClickableText::WordRule::article:
        return article;
    case ClickableText::WordRule::russian:
        break;
    }
    return russian;
}

ClickableText::WordRule ruleOf(int rule)
{
    // A number other than 1 or 2 falls back to the Russian rule.
    return rule == 1 ? ClickableText::WordRule::chinese
                     : rule == 2 ? ClickableText::WordRule::article : ClickableText::WordRule::russian;
}

} // namespace

QStringList ClickableText::_extractWords(const QString &text, WordRule rule)
{
    QStringList words;
    auto it = wordPattern(rule).globalMatch(text);
    while (it.hasNext())
        words.append(it.next().captured());
    return words;
}

QList<int> ClickableText::wordStarts(const QString &text, WordRule rule)
{
    QList<int> starts;
    // The same pattern and order as in _extractWords(), so start number i belongs to word number
    // i.
    auto it = wordPattern(rule).globalMatch(text);
    while (it.hasNext())
        starts.append(int(it.next().capturedStart()));
    return starts;
}

QList<ClickableTextSpan> ClickableText::_buildTextSpans(const QStringList &words, const QString &text)
{
    QList<ClickableTextSpan> spans;
    qsizetype position = 0;
    for (const QString &word : words) {
        // The search begins where the previous word ended, so repeated words get their own places:
        // "да, да" gives the word "да", the plain ", " and the second "да".
        const qsizetype at = text.indexOf(word, position);
        // A skipped word leaves the position as it is, so the following words are still found and
        // no text is lost.
        if (word.isEmpty() || at < 0)
            continue;
        if (at > position)
            spans.append({text.mid(position, at - position), false});
        spans.append({word, true});
        position = at + word.size();
    }
    // What follows the last word. With no words at all this is the whole text, as one plain span.
    if (position < text.size())
        spans.append({text.mid(position), false});
    return spans;
}

QString ClickableText::wordForLookup(const QString &word)
{
    QString plain = word;
    // "за́мок" is looked up as "замок".
    plain.remove(stressMark);
    return plain;
}

namespace {

QString escapeSpan(const QString &text)
{
    // Escaping comes first; the other way round the inserted line break tags would be escaped and
    // shown as text.
    return text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br/>"));
}

// Word spans as links numbered from 0, each in `linkStyle`; word number `highlighted` in
// `highlightStyle`.
QString linkedSpans(const QList<ClickableTextSpan> &spans, const QString &linkStyle, int highlighted = -1,
                    const QString &highlightStyle = {})
{
    QString html;
    // Counts word spans only. With the default of -1 no index matches and no word is highlighted.
    int index = 0;
    for (const auto &span : spans) {
        if (!span.isWord) {
            html += escapeSpan(span.text);
            continue;
        }
        const QString &style = index == highlighted ? highlightStyle : linkStyle;
        // Style and text go in with a single two-argument call, so a "%1" or "%2" inside the text
        // itself is not taken for a place to fill.
        html += QStringLiteral("<a href=\"%1\" style=\"%2\">%3</a>").arg(index++).arg(style, escapeSpan(span.text));
    }
    return html;
}

} // namespace

QString ClickableText::richText(const QList<ClickableTextSpan> &spans, const QColor &wordColor, const QColor &underlineColor)
{
    const QString colour = wordColor.name(QColor::HexRgb);
    // Without a valid underline colour the line takes the word's own.
    const QString underline = (underlineColor.isValid() ? underlineColor : wordColor).name(QColor::HexRgb);
    return QStringLiteral("<span style=\"white-space:pre-wrap\">")
           + linkedSpans(spans, QStringLiteral("color:%1;text-decoration:underline;text-decoration-color:%2").arg(colour, underline))
           + QStringLiteral("</span>");
}

QString ClickableText::linkText(const QList<ClickableTextSpan> &spans, const QColor &wordColor, qreal lineHeight,
                                int highlighted, const QColor &highlightColor, const QColor &highlightBackground,
                                int wordWeight)
{
    // A factor of 1.6 becomes 160%. The lower bound of 0.1 keeps a zero or negative factor from
    // giving a height of 0% or less.
    const int percent = qRound(qMax(lineHeight, 0.1) * 100);
    // The highlight replaces the link style and does not add to it, so the highlighted word is
    // bold whatever wordWeight says. Its background is written with alpha, so a translucent colour
    // stays translucent.
    const QString highlightStyle =
        QStringLiteral("color:%1;background-color:%2;font-weight:bold;text-decoration:none")
            .arg((highlightColor.isValid() ? highlightColor : wordColor).name(QColor::HexRgb),
                 highlightBackground.isValid() ? highlightBackground.name(QColor::HexArgb) : QStringLiteral("transparent"));
    return QStringLiteral("<div style=\"line-height:%1%\"><span style=\"white-space:pre-wrap\">").arg(percent)
           + linkedSpans(spans,
                         QStringLiteral("color:%1;text-decoration:none").arg(wordColor.name(QColor::HexRgb))
                             + (wordWeight > 0 ? QStringLiteral(";font-weight:%1").arg(wordWeight) : QString()),
                         highlighted, highlightStyle)
           + QStringLiteral("</span></div>");
}

QList<std::pair<int, int>> ClickableText::wordRanges(const QList<ClickableTextSpan> &spans)
{
    QList<std::pair<int, int>> ranges;
    int position = 0;
    for (const auto &span : spans) {
        // Plain spans move the position too, which keeps the offsets those of the whole text:
        // "кто-то" gives [0, 3) and [4, 6).
        const int end = position + int(span.text.size());
        if (span.isWord)
            ranges.append({position, end});
        position = end;
    }
    return ranges;
}

// The two-way choice maps onto the rule numbers: true is 0, Russian, and false is 1, Chinese. The
// article rule can be reached only by number.
QStringList WordWidgetRules::words(const QString &text, bool isRussian) { return ruleWords(text, isRussian ? 0 : 1); }

QStringList WordWidgetRules::ruleWords(const QString &text, int rule)
{
    return ClickableText::_extractWords(text, ruleOf(rule));
}

QString WordWidgetRules::ruleRichText(const QString &text, int rule, const QColor &wordColor, const QColor &underlineColor)
{
    const QStringList found = ClickableText::_extractWords(text, ruleOf(rule));
    // Without a word there is nothing to link, and the empty answer tells the view to show its
    // plain text.
    if (found.isEmpty())
        return {};
    return ClickableText::richText(ClickableText::_buildTextSpans(found, text), wordColor, underlineColor);
}

QString WordWidgetRules::ruleLinkText(const QString &text, int rule, const QColor &wordColor, qreal lineHeight,
                                      int highlighted, const QColor &highlightColor, const QColor &highlightBackground,
                                      int wordWeight)
{
    const QStringList found = ClickableText::_extractWords(text, ruleOf(rule));
    if (found.isEmpty())
        return {};
    return ClickableText::linkText(ClickableText::_buildTextSpans(found, text), wordColor, lineHeight, highlighted,
                                   highlightColor, highlightBackground, wordWeight);
}

QVariantList WordWidgetRules::ruleWordRanges(const QString &text, int rule)
{
    QVariantList ranges;
    const auto spans = ClickableText::_buildTextSpans(ClickableText::_extractWords(text, ruleOf(rule)), text);
    // Each pair is wrapped in a QVariant of its own: appending the bare list would join its two
    // numbers to the outer list, and the pairs would be lost.
    for (const auto &[start, end] : ClickableText::wordRanges(spans))
        ranges.append(QVariant(QVariantList{start, end}));
    return ranges;
}

QString WordWidgetRules::richText(const QString &text, bool isRussian, const QColor &wordColor, const QColor &underlineColor)
{
    return ruleRichText(text, isRussian ? 0 : 1, wordColor, underlineColor);
}

QString WordWidgetRules::linkText(const QString &text, bool isRussian, const QColor &wordColor, qreal lineHeight)
{
    // No highlight and no word weight: -1 matches no word, and the invalid colours are then never
    // drawn.
    return ruleLinkText(text, isRussian ? 0 : 1, wordColor, lineHeight, -1, {}, {});
}

QVariantList WordWidgetRules::wordRanges(const QString &text, bool isRussian)
{
    return ruleWordRanges(text, isRussian ? 0 : 1);
}

QString WordWidgetRules::tapped(const QString &tag, const QString &word)
{
    // The log keeps the word as it was tapped, stress marks included; only the answer is stripped.
    LogUtils::printLog(tag, QStringLiteral("点击单词: ") + word);
    return ClickableText::wordForLookup(word);
}

QString WordWidgetRules::convertToIpa(const QString &word)
{
    return RussianToIpaConverter::convertToIpa(word);
}

QString WordWidgetRules::russianFontFamily() { return AppFonts::russianFamily(); }

QFont WordWidgetRules::transcriptionFont(const QFont &font, const QString &text)
{
    const QString family = AppFonts::familyCovering(font.family(), text);
    QFont transcription = font;
    transcription.setFamily(family);
    // The family list is narrowed to the one chosen face, so other families named in the given
    // font no longer count. Size, weight and the rest come with the copy.
    transcription.setFamilies({family});
    return transcription;
}

QFont WordWidgetRules::russianFont(const QFont &font)
{
    // The faces nobody chose for Russian: none, the Chinese ones, the generic and the application's
    // default face (what a QML font gets when only its size is set).
    const QString family = font.family();
    // The comparison with the application's font is made on each call, so a later change of that
    // font is followed. The generic names match in either case, the application's face only as
    // written.
    const bool defaultFace = family.isEmpty() || family.contains(QStringLiteral("CJK"))
                             || family.compare(QStringLiteral("sans-serif"), Qt::CaseInsensitive) == 0
                             || family.compare(QStringLiteral("Sans Serif"), Qt::CaseInsensitive) == 0
                             || family == QGuiApplication::font().family();
    // A face outside that list counts as the caller's choice, and the font goes back unchanged.
    if (!defaultFace)
        return font;
    QFont russian = font;
    russian.setFamily(russianFontFamily());
    russian.setFamilies({russianFontFamily()});
    return russian;
}

bool WordWidgetRules::hasCyrillic(const QString &text)
{
    // The same letters as in the Russian word rule, so this is true exactly when that rule finds
    // at least one word in the text. A lone stress mark does not count.
    static const QRegularExpression cyrillic(QStringLiteral("[А-Яа-яЁё]"));
    return text.contains(cyrillic);
}
