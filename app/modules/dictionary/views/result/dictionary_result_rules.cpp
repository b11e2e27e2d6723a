/*
 * Turns entry texts into the summaries, bullets, tappable runs and icon glyphs that the views
 * show. clickableRuns does the central work: it splits a text into Russian, Chinese and plain
 * runs, and both clickableRunsView and clickableHtml build their output from that list. A link
 * written by clickableHtml goes back through wordOfLink to recover the word to look up. The
 * functions are static and share no changing state, so they can be called in any order.
 */
#include "dictionary_result_rules.h"

#include <QHash>
#include <QRegularExpression>
#include <QUrl>
#include <QVariantMap>

bool DictionaryResultRules::isRussianLetter(QChar c)
{
    // ё (U+0451) and Ё (U+0401) lie outside the contiguous block from А to я, so the two range
    // tests miss them and they need their own comparisons.
    const char16_t u = c.unicode();
    return (u >= u'а' && u <= u'я') || (u >= u'А' && u <= u'Я') || u == u'ё' || u == u'Ё';
}

bool DictionaryResultRules::isChineseCharacter(QChar c)
{
    return c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF;
}

bool DictionaryResultRules::isRussianText(const QString &text)
{
    // One letter is enough, so a mixed text such as "дом 房子" counts as Russian. An empty text does
    // not, which makes speechLanguage answer "zh" for it.
    return std::any_of(text.cbegin(), text.cend(), isRussianLetter);
}

QString DictionaryResultRules::speechLanguage(const QString &text)
{
    return isRussianText(text) ? QStringLiteral("ru") : QStringLiteral("zh");
}

QString DictionaryResultRules::cutSummary(const QString &text, int length)
{
    // The ellipsis is not counted in the limit: with a length of 35, a text of 36 units comes back
    // as 35 units plus "…", while one of 35 stays whole.
    if (text.size() <= length)
        return text;
    return text.left(length) + QChar(0x2026);
}

QString DictionaryResultRules::relatedWordsSummary(const RelatedWords &words)
{
    // mid() tolerates shorter lists, so two synonyms give two and five give the first three.
    // Collecting the groups first keeps " · " out when one of them is missing.
    QStringList parts;
    if (!words.synonyms.isEmpty())
        parts << QStringLiteral("近义词 ") + words.synonyms.mid(0, 3).join(QStringLiteral("、"));
    if (!words.antonyms.isEmpty())
        parts << QStringLiteral("反义词 ") + words.antonyms.mid(0, 2).join(QStringLiteral("、"));
    if (parts.isEmpty())
        return {};
    return cutSummary(parts.join(QStringLiteral(" · ")), relatedWordsSummaryLength);
}

QString DictionaryResultRules::usageSummary(const QList<Example> &items)
{
    if (items.isEmpty())
        return {};
    const Example &first = items.first();
    // The cut applies to the joined line, and the separator takes 3 units, so a Russian sentence
    // of 27 units or more leaves no room for the Chinese within the 30.
    return cutSummary(first.russian + QStringLiteral(" — ") + first.chinese, usageSummaryLength);
}

QStringList DictionaryResultRules::splitToBullets(const QString &text)
{
    static const QRegularExpression separators(QStringLiteral("[\\n；;。]+"));
    QString normalized = text;
    // "\r\n" becomes two line feeds here, which the "+" in the pattern then swallows as a single
    // separator.
    normalized.replace(u'\r', u'\n');
    QStringList bullets;
    for (const QString &piece : normalized.split(separators)) {
        const QString trimmed = piece.trimmed();
        // A text ending in "。" yields an empty last piece, so "a；b。" gives two bullets, not three.
        if (!trimmed.isEmpty())
            bullets << trimmed;
    }
    return bullets;
}

QList<ClickableRun> DictionaryResultRules::clickableRuns(const QString &text)
{
    QList<ClickableRun> runs;
    // At the top of the loop, i stands on the first character not yet put into a run. Every branch
    // moves it forward by at least one, so the loop ends and the run texts joined together give
    // the input back.
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (isRussianLetter(c)) {
            qsizetype end = i + 1;
            // The stress mark is accepted here but not as the start of a run, so "за́мок" is one
            // run with the word "замок". A hyphen or space ends the run.
            while (end < text.size() && (isRussianLetter(text.at(end)) || text.at(end) == combiningAcute))
                ++end;
            const QString run = text.mid(i, end - i);
            runs << ClickableRun{ClickableRun::Kind::russian, run, withoutStressMarks(run)};
            i = end;
        } else if (isChineseCharacter(c)) {
            qsizetype end = i + 1;
            while (end < text.size() && isChineseCharacter(text.at(end)))
                ++end;
            const QString run = text.mid(i, end - i);
            runs << ClickableRun{ClickableRun::Kind::chinese, run, run};
            i = end;
        } else {
            runs << ClickableRun{ClickableRun::Kind::plain, QString(c), QString()};
            ++i;
        }
    }
    return runs;
}

QVariantList DictionaryResultRules::clickableRunsView(const QString &text)
{
    QVariantList list;
    for (const ClickableRun &run : clickableRuns(text)) {
        const QString kind = run.kind == ClickableRun::Kind::russian   ? QStringLiteral("russian")
                             : run.kind == ClickableRun::Kind::chinese ? QStringLiteral("chinese")
                                                                       : QStringLiteral("plain");
        list << QVariantMap{{QStringLiteral("text"), run.text}, {QStringLiteral("word"), run.word},
                            {QStringLiteral("kind"), kind}};
    }
    return list;
}

QString DictionaryResultRules::withoutStressMarks(const QString &text)
{
    QString plain = text;
    plain.remove(combiningAcute);
    return plain;
}

QString DictionaryResultRules::clickableHtml(const QString &text, const QColor &primary)
{
    QString html;
    for (const ClickableRun &run : clickableRuns(text)) {
        if (run.kind == ClickableRun::Kind::plain) {
            html += run.text == QStringLiteral("\n") ? QStringLiteral("<br/>") : run.text.toHtmlEscaped();
            continue;
        }
        const QColor color = run.kind == ClickableRun::Kind::russian ? primary : chineseColor();
        // The three-argument arg() fills the markers in one pass, so percent escapes inside the
        // encoded word are not mistaken for markers. The encoded word is pure ASCII, which makes
        // fromLatin1 lossless and keeps quotes out of the href.
        html += QStringLiteral("<a href=\"w:%1\" style=\"color:%2;text-decoration:underline\">"
                               "<span style=\"color:%2\">%3</span></a>")
                    .arg(QString::fromLatin1(QUrl::toPercentEncoding(run.word)), color.name(), run.text.toHtmlEscaped());
    }
    return html;
}

QString DictionaryResultRules::wordOfLink(const QString &link)
{
    // Undoes the link format of clickableHtml: "w:%D0%B4%D0%BE%D0%BC" gives "дом". The prefix must
    // stay the same in both places.
    if (!link.startsWith(QStringLiteral("w:")))
        return {};
    return QUrl::fromPercentEncoding(link.mid(2).toUtf8());
}

QString DictionaryResultRules::iconGlyph(const QString &name)
{
    // The code points lie in the private use area, so they show as icons only when drawn with
    // iconFamily. Each fits a single QChar.
    static const QHash<QString, char16_t> glyphs{
        {QStringLiteral("school"), 0xe80c},       {QStringLiteral("tree"), 0xe97a},
        {QStringLiteral("analytics"), 0xef3e},    {QStringLiteral("quote"), 0xe244},
        {QStringLiteral("document"), 0xe873},     {QStringLiteral("place"), 0xe55f},
        {QStringLiteral("link"), 0xe157},         {QStringLiteral("quill"), 0xea3e},
        {QStringLiteral("globe"), 0xe80b},        {QStringLiteral("bulb"), 0xe0f0},
        {QStringLiteral("copy"), 0xe14d},         {QStringLiteral("report"), 0xe160},
        {QStringLiteral("heart"), 0xe87d},        {QStringLiteral("heartOutline"), 0xe87e},
        {QStringLiteral("up"), 0xe316},           {QStringLiteral("down"), 0xe313},
        {QStringLiteral("info"), 0xe88e},         {QStringLiteral("table"), 0xe265},
        {QStringLiteral("grid"), 0xe3ec},         {QStringLiteral("transform"), 0xe428},
        {QStringLiteral("schedule"), 0xe8b5},     {QStringLiteral("sparkle"), 0xe65f},
        {QStringLiteral("gavel"), 0xe90e},        {QStringLiteral("arrowForward"), 0xe5c8},
        {QStringLiteral("arrowBack"), 0xe5c4},    {QStringLiteral("leaf"), 0xea35},
        {QStringLiteral("plant"), 0xe545},        {QStringLiteral("check"), 0xe86c},
        {QStringLiteral("swap"), 0xe8d4},         {QStringLiteral("search"), 0xe8b6},
        {QStringLiteral("label"), 0xe892},        {QStringLiteral("more"), 0xe5d3},
        {QStringLiteral("category"), 0xe574},     {QStringLiteral("volume"), 0xe050},
        {QStringLiteral("guide"), 0xea19},        {QStringLiteral("warning"), 0xe002},
        {QStringLiteral("park"), 0xea63},
    };
    const auto found = glyphs.constFind(name);
    return found == glyphs.constEnd() ? QString() : QString(QChar(*found));
}
