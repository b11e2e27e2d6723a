/*
 * Holds the text rules of a page as free functions without shared state: what a selection reads
 * as, which parts are coloured, what a tap hits and which menu entries fit. Colouring runs in two
 * steps, highlightRanges cutting notes and read-aloud down to sorted page offsets and spans
 * turning these into runs without gaps. The language tests at the top feed the menu, the word
 * lookup and the choice of a speech language.
 */
#include "epub_page_text.h"

#include <QLineF>
#include <QRegularExpression>

#include <algorithm>

namespace EpubPageText {

bool isRussianLetter(QChar c)
{
    const char16_t u = c.unicode();
    // The letters Ё and ё lie outside the contiguous block from А to я, hence the two extra
    // values.
    return (u >= 0x0410 && u <= 0x044F) || u == 0x0401 || u == 0x0451;
}

namespace {

bool isCjk(QChar c) { return c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF; }

bool hasRussianLetter(const QString &text) { return std::any_of(text.begin(), text.end(), isRussianLetter); }

} // namespace

bool _isRussianText(const QString &text)
{
    const QString trimmed = text.trimmed();
    return !trimmed.isEmpty() && hasRussianLetter(trimmed);
}

std::optional<QString> _extractSingleRussianWord(const QString &text)
{
    const QString trimmed = text.trimmed();
    // The emptiness test is needed because all_of is true for an empty range.
    if (trimmed.isEmpty() || !std::all_of(trimmed.begin(), trimmed.end(), isRussianLetter))
        return std::nullopt;
    return trimmed;
}

QString _mapFormattedToOriginalText(const QString &formatted)
{
    static const QRegularExpression lineFeeds(QStringLiteral("\n+"));
    static const QRegularExpression blanks(QStringLiteral("[ \t]+"));
    // An image's object character is not text.
    const QString text = QString(formatted).remove(QChar::ObjectReplacementCharacter);
    QString mapped = text;
    // Indents go first and line feeds become spaces before blanks are merged, so a space, two line
    // feeds and an indent between two words end as one space. A single ideographic space within
    // the text stays.
    mapped.remove(QStringLiteral("\u3000\u3000"));
    mapped.replace(lineFeeds, QStringLiteral(" "));
    mapped.replace(blanks, QStringLiteral(" "));
    mapped = mapped.trimmed();
    return mapped.isEmpty() ? text.trimmed() : mapped;
}

QString selectedPlainText(const QString &pageText, int start, int end)
{
    const int length = int(pageText.size());
    // Ordering before clamping lets a backward drag work: 12 to 7 on a page of 10 units selects
    // [7, 10).
    const int from = std::clamp(std::min(start, end), 0, length);
    const int to = std::clamp(std::max(start, end), 0, length);
    return _mapFormattedToOriginalText(pageText.mid(from, to - from));
}

QList<EpubHighlightRange> highlightRanges(int pageLength, int pageStart, const QList<EpubNoteModel> &notes,
                                          std::optional<EpubChapterRange> tts)
{
    QList<EpubHighlightRange> ranges;
    for (const EpubNoteModel &note : notes) {
        // Stored notes come from the preferences: a negative length, or a range past any int,
        // marks nothing.
        if (note.length <= 0)
            continue;
        // The sums are done in 64 bits so that extreme stored positions cannot overflow. A note at
        // 95 of length 20, on a page of 50 units starting at 100, gives -5 to 15 and is cut to [0,
        // 15).
        const qint64 s = qint64(note.startPosition) - pageStart;
        const qint64 e = s + note.length;
        if (e <= 0 || s >= pageLength)
            continue;
        ranges << EpubHighlightRange{int(std::clamp<qint64>(s, 0, pageLength)), int(std::clamp<qint64>(e, 0, pageLength)),
                                     EpubHighlightRange::Type::note, note};
    }
    if (tts && tts->start < pageStart + pageLength && pageStart < tts->end) {
        const int s = std::clamp(tts->start - pageStart, 0, pageLength);
        const int e = std::clamp(tts->end - pageStart, 0, pageLength);
        // An empty range lying inside the page passes the overlap test above and is dropped here.
        if (s < e)
            ranges << EpubHighlightRange{s, e, EpubHighlightRange::Type::tts, std::nullopt};
    }
    // Stability matters for equal starts: notes keep their list order and stay ahead of the
    // read-aloud, and spans gives the shared text to whichever comes first.
    std::stable_sort(ranges.begin(), ranges.end(),
                     [](const EpubHighlightRange &a, const EpubHighlightRange &b) { return a.start < b.start; });
    return ranges;
}

QColor noteColor(const EpubNoteModel &note) { return QColor::fromRgba(note.colorValue.value_or(defaultNoteColor)); }

// Expects ranges sorted by start, since the cursor only moves forward. On a page of 12 units, [2,
// 6) and [4, 9) give plain [0, 2), then [2, 6), [6, 9) and plain [9, 12).
QList<EpubTextSpan> spans(int pageLength, const QList<EpubHighlightRange> &ranges)
{
    QList<EpubTextSpan> out;
    int cursor = 0;
    for (const EpubHighlightRange &range : ranges) {
        const int start = std::max(range.start, cursor);
        const int end = std::min(range.end, pageLength);
        // A range wholly under earlier ones has nothing left to show and makes no run.
        if (start >= end)
            continue;
        if (cursor < start)
            out << EpubTextSpan{cursor, start, std::nullopt, QColor()};
        out << EpubTextSpan{start, end, range.type, range.note ? noteColor(*range.note) : QColor()};
        cursor = end;
    }
    // An empty page still gets one plain run, [0, 0), so the result is never empty.
    if (cursor < pageLength || out.isEmpty())
        out << EpubTextSpan{cursor, pageLength, std::nullopt, QColor()};
    return out;
}

bool isTap(QPointF down, QPointF up, std::chrono::milliseconds held)
{
    // Only the two end points are compared, so a press that wanders and comes back still counts as
    // a tap.
    return held <= tapTime && QLineF(down, up).length() <= tapSlop;
}

std::optional<EpubNoteModel> _findNoteAtTapOffset(int pageStart, const QList<EpubNoteModel> &notes, int offset,
                                                  int textLength)
{
    if (offset < 0 || offset > textLength)
        return std::nullopt;
    for (const EpubNoteModel &note : notes) {
        const qint64 from = qint64(note.startPosition) - pageStart;
        const qint64 s = std::clamp<qint64>(from, 0, textLength);
        const qint64 e = std::clamp<qint64>(from + note.length, 0, textLength);
        // With the end included, offset 5 touches both a note over [0, 5) and one over [5, 9); the
        // earlier in the list wins, whatever its position.
        if (s < e && s <= offset && offset <= e)
            return note;
    }
    return std::nullopt;
}

std::optional<QString> _findWordAtTapOffset(int offset, const QString &text)
{
    // Unlike the note search, an offset equal to the text's size is refused, because the character
    // at it is read.
    if (offset < 0 || offset >= text.size() || !isRussianLetter(text.at(offset)))
        return std::nullopt;
    int from = offset;
    int to = offset + 1;
    while (from > 0 && isRussianLetter(text.at(from - 1)))
        --from;
    while (to < text.size() && isRussianLetter(text.at(to)))
        ++to;
    return text.mid(from, to - from);
}

QStringList menuEntries(const QString &selection, bool isSpeaking)
{
    Q_UNUSED(isSpeaking);
    const bool russian = _isRussianText(selection);
    const bool word = _extractSingleRussianWord(selection).has_value();
    QStringList keys{QStringLiteral("copy")};
    if (word)
        keys << QStringLiteral("lookup");
    // A single word gets "lookup" and other Russian text gets "textCheck", never both: "мир" is
    // looked up, while "мир!" is checked.
    if (russian && !word)
        keys << QStringLiteral("textCheck");
    keys << QStringLiteral("translate") << QStringLiteral("speak");
    if (russian)
        keys << QStringLiteral("followReading");
    keys << QStringLiteral("note");
    return keys;
}

QString menuLabel(const QString &key, bool isSpeaking)
{
    if (key == u"copy")
        return QStringLiteral("复制");
    if (key == u"lookup")
        return QStringLiteral("查词");
    if (key == u"textCheck")
        return QStringLiteral("语法分析");
    if (key == u"translate")
        return QStringLiteral("翻译");
    if (key == u"speak")
        return isSpeaking ? QStringLiteral("停止朗读") : QStringLiteral("朗读");
    if (key == u"followReading")
        return QStringLiteral("跟读");
    if (key == u"note")
        return QStringLiteral("笔记");
    return QString();
}

QString _detectLanguage(const QString &text)
{
    return std::any_of(text.begin(), text.end(), isCjk) ? QStringLiteral("zh") : QStringLiteral("ru");
}

QString _detectLanguageCode(const QString &text)
{
    // Russian is tested first here, so text mixing both scripts gives "ru", whereas
    // _detectLanguage alone gives "zh" for it.
    if (hasRussianLetter(text))
        return QStringLiteral("ru");
    return _detectLanguage(text);
}

std::chrono::milliseconds ttsTimeout(const QString &selection)
{
    // 5 units are raised to 1000 ms, 42 units give 4200 ms, and from 600 units on the wait stays
    // at 60000 ms.
    return std::chrono::milliseconds(std::clamp<qint64>(100 * qint64(selection.size()), 1000, 60000));
}

} // namespace EpubPageText
