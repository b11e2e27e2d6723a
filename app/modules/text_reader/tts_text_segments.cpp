// The text reader's pure text rules: counting user-perceived characters and cutting a text into
// segments of one language each.
#include "tts_text_reader_controller.h"

#include <QRegularExpression>
#include <QTextBoundaryFinder>

namespace {

// Judges one UTF-16 unit by its code block: 0x3400–0x4DBF and 0x4E00–0x9FFF count as Chinese,
// 0x0400–0x052F as Russian. Digits, blanks, punctuation, Latin letters and surrogate halves have
// no language of their own, which lets _splitToLanguageRuns keep them in the run around them.
std::optional<QString> unitLanguage(QChar unit)
{
    const char16_t u = unit.unicode();
    if ((u >= 0x3400 && u <= 0x4DBF) || (u >= 0x4E00 && u <= 0x9FFF))
        return QStringLiteral("zh");
    if (u >= 0x0400 && u <= 0x052F)
        return QStringLiteral("ru");
    return std::nullopt;
}

} // namespace

int TtsTextReaderController::graphemeCount(const QString &text)
{
    if (text.isEmpty())
        return 0;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    // The finder starts at position 0, so each step lands on the end of one cluster, and the end
    // of the text counts as the last. "e" with a combining accent followed by "a" gives the
    // boundaries 2 and 3, hence a count of 2.
    while (finder.toNextBoundary() != -1)
        ++count;
    return count;
}

int TtsTextReaderController::graphemePrefixLength(const QString &text, int count)
{
    if (count <= 0 || text.isEmpty())
        return 0;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype position = 0;
    for (int i = 0; i < count; ++i) {
        const qsizetype next = finder.toNextBoundary();
        // A text with fewer than `count` clusters runs out here, and `position` stays at its end,
        // so the answer never exceeds the text's length.
        if (next == -1)
            break;
        position = next;
    }
    return int(position);
}

QString TtsTextReaderController::_normalizeWhitespace(const QString &text)
{
    static const QRegularExpression tabsAndNoBreakSpaces(QStringLiteral("[\\t\\x{00A0}]+"));
    static const QRegularExpression lineFeeds(QStringLiteral("\\n{2,}"));
    QString out = text;
    // Carriage returns must go first: "a\r\n\r\nb" becomes four line feeds in a row, which the
    // last replacement then folds into one. Folding earlier would leave doubled breaks behind.
    out.replace(u'\r', u'\n');
    out.replace(tabsAndNoBreakSpaces, QStringLiteral(" "));
    out.replace(lineFeeds, QStringLiteral("\n"));
    return out.trimmed();
}

QList<TtsTextReaderController::_Piece> TtsTextReaderController::_splitToLanguageRuns(
    const QString &text, const std::optional<QString> &preferredLang)
{
    QList<_Piece> runs;
    QString current;
    std::optional<QString> currentLang;
    for (const QChar unit : text) {
        const std::optional<QString> lang = unitLanguage(unit);
        // A run ends only when a unit of the other language arrives. "Привет, 你好!" gives "Привет,
        // " as "ru" and "你好!" as "zh": units without a language stay with the run before them, and
        // those at the very start join the first run.
        if (lang && currentLang && *lang != *currentLang && !current.isEmpty()) {
            runs.append({current, *currentLang});
            current.clear();
            currentLang = lang;
        }
        current.append(unit);
        if (!currentLang && lang)
            currentLang = lang;
    }
    // `currentLang` is still unset when the text held no Chinese or Cyrillic unit, such as "123";
    // the preferred language decides then, and "ru" without one.
    if (!current.isEmpty())
        runs.append({current, currentLang.value_or(preferredLang.value_or(QStringLiteral("ru")))});
    return runs;
}

QList<TtsTextReaderController::_Segment> TtsTextReaderController::_chunkByLengthAndPunct(const QString &text,
                                                                                     const QString &lang)
{
    // Unicode properties on purpose: the blank after a mark, a full-width space (U+3000) too, is
    // dropped with the cut, as trimming drops it at either end of a piece.
    static const QRegularExpression cut(QStringLiteral("(?<=[.!?。！？；;:])\\s*|\\n+"),
                                        QRegularExpression::UseUnicodePropertiesOption);
    QList<_Segment> segments;
    // The lookbehind leaves each mark with the sentence it ends. "Да. Нет!" splits into "Да.",
    // "Нет!" and an empty tail, which the check below drops.
    for (const QString &piece : text.split(cut)) {
        const QString sentence = piece.trimmed();
        if (sentence.isEmpty())
            continue;
        if (sentence.size() <= maxSegmentUnits) {
            segments.append({sentence, lang});
            continue;
        }
        // A sentence of 600 units becomes slices of 280, 280 and 40. `start` moves by the
        // untrimmed length, so the trimming of a slice does not shift the ones after it.
        for (qsizetype start = 0; start < sentence.size();) {
            qsizetype length = std::min<qsizetype>(maxSegmentUnits, sentence.size() - start);
            // A slice never ends between the two halves of a character beyond the 16-bit range.
            if (start + length < sentence.size() && sentence.at(start + length - 1).isHighSurrogate()
                && sentence.at(start + length).isLowSurrogate())
                --length;
            segments.append({sentence.mid(start, length).trimmed(), lang});
            start += length;
        }
    }
    return segments;
}

QList<TtsTextReaderController::_Segment> TtsTextReaderController::_buildSegments(
    const QString &text, const std::optional<QString> &preferredLang)
{
    const QString normalized = _normalizeWhitespace(text);
    if (normalized.isEmpty())
        return {};
    QList<_Segment> segments;
    // Runs and their sentences are appended in text order, so the segments keep the order in which
    // the text reads.
    for (const _Piece &run : _splitToLanguageRuns(normalized, preferredLang))
        segments.append(_chunkByLengthAndPunct(run.text, run.lang));
    return segments;
}
