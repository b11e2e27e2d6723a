#include "clickable_text.h"

#include "russian_to_ipa_converter.h"

#include "utils/app_fonts.h"
#include "utils/log_utils.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QRegularExpression>

QStringList ClickableText::_extractWords(const QString &text, bool isRussian)
{
    static const QRegularExpression russian(QStringLiteral("[А-Яа-яЁё](?:[А-Яа-яЁё]|\\x{0301})*"));
    static const QRegularExpression chinese(QStringLiteral("[\\x{4E00}-\\x{9FFF}]+"));
    QStringList words;
    auto it = (isRussian ? russian : chinese).globalMatch(text);
    while (it.hasNext())
        words.append(it.next().captured());
    return words;
}

QList<ClickableTextSpan> ClickableText::_buildTextSpans(const QStringList &words, const QString &text)
{
    QList<ClickableTextSpan> spans;
    qsizetype position = 0;
    for (const QString &word : words) {
        const qsizetype at = text.indexOf(word, position);
        if (word.isEmpty() || at < 0)
            continue;
        if (at > position)
            spans.append({text.mid(position, at - position), false});
        spans.append({word, true});
        position = at + word.size();
    }
    if (position < text.size())
        spans.append({text.mid(position), false});
    return spans;
}

QString ClickableText::wordForLookup(const QString &word)
{
    QString plain = word;
    plain.remove(stressMark);
    return plain;
}

QString ClickableText::richText(const QList<ClickableTextSpan> &spans, const QColor &wordColor, const QColor &underlineColor)
{
    const auto escape = [](const QString &text) {
        return text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br/>"));
    };
    const QString colour = wordColor.name(QColor::HexRgb);
    const QString underline = (underlineColor.isValid() ? underlineColor : wordColor).name(QColor::HexRgb);
    QString html = QStringLiteral("<span style=\"white-space:pre-wrap\">");
    int index = 0;
    for (const auto &span : spans) {
        if (!span.isWord) {
            html += escape(span.text);
            continue;
        }
        html += QStringLiteral("<a href=\"%1\" style=\"color:%2;text-decoration:underline;text-decoration-color:%3\">%4</a>")
                    .arg(index++)
                    .arg(colour, underline, escape(span.text));
    }
    html += QStringLiteral("</span>");
    return html;
}

QStringList WordWidgetRules::words(const QString &text, bool isRussian)
{
    return ClickableText::_extractWords(text, isRussian);
}

QString WordWidgetRules::richText(const QString &text, bool isRussian, const QColor &wordColor, const QColor &underlineColor)
{
    const QStringList found = ClickableText::_extractWords(text, isRussian);
    if (found.isEmpty())
        return {};
    return ClickableText::richText(ClickableText::_buildTextSpans(found, text), wordColor, underlineColor);
}

QString WordWidgetRules::tapped(const QString &tag, const QString &word)
{
    LogUtils::printLog(tag, QStringLiteral("点击单词: ") + word);
    return ClickableText::wordForLookup(word);
}

QString WordWidgetRules::convertToIpa(const QString &word)
{
    return RussianToIpaConverter::convertToIpa(word);
}

QString WordWidgetRules::russianFontFamily() { return AppFonts::russianFamily(); }

QFont WordWidgetRules::russianFont(const QFont &font)
{
    // The faces nobody chose for Russian: none, the Chinese ones, the generic and the application's
    // default face (what a QML font gets when only its size is set).
    const QString family = font.family();
    const bool defaultFace = family.isEmpty() || family.contains(QStringLiteral("CJK"))
                             || family.compare(QStringLiteral("sans-serif"), Qt::CaseInsensitive) == 0
                             || family.compare(QStringLiteral("Sans Serif"), Qt::CaseInsensitive) == 0
                             || family == QGuiApplication::font().family();
    if (!defaultFace)
        return font;
    QFont russian = font;
    russian.setFamily(russianFontFamily());
    russian.setFamilies({russianFontFamily()});
    return russian;
}

bool WordWidgetRules::hasCyrillic(const QString &text)
{
    static const QRegularExpression cyrillic(QStringLiteral("[А-Яа-яЁё]"));
    return text.contains(cyrillic);
}
