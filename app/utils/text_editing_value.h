#pragma once

#include <QChar>
#include <algorithm>
#include <QRegularExpression>
#include <QString>

// The state of a text field handed to an input formatter: the text, the selection and the input
// method's composing range, all in UTF-16 code units. A composing range of -1, -1 means none.
struct TextEditingValue
{
    QString text;
    int selectionBase = 0;
    int selectionExtent = 0;
    int composingStart = -1;
    int composingEnd = -1;

    // A valid composing range: both ends set (an input method is composing).
    bool composing() const { return composingStart >= 0 && composingEnd >= 0; }
    bool operator==(const TextEditingValue &) const = default;
};

// Character classes of the search-field formatters, by UTF-16 code unit.
namespace InputClasses {
inline bool isChinese(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0x3400 && u <= 0x4DBF) || (u >= 0xF900 && u <= 0xFAFF);
}
inline bool isCyrillic(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x0400 && u <= 0x052F) || (u >= 0x2DE0 && u <= 0x2DFF) || (u >= 0xA640 && u <= 0xA69F);
}
inline bool isLatin(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
}
inline bool isSpace(QChar c) { return c.unicode() == u' '; }
inline bool isHyphen(QChar c) { return c.unicode() == u'-'; }
inline bool isPunctuation(QChar c)
{
    static const QString marks = QStringLiteral(",.?!，。？！;:；：");
    return marks.contains(c);
}
// The main CJK block only.
inline bool containsChinese(const QString &text)
{
    static const QRegularExpression re(QStringLiteral("[\\x{4e00}-\\x{9fff}]"));
    return re.match(text).hasMatch();
}
// The 33 Russian letters in both cases only.
inline bool containsRussian(const QString &text)
{
    static const QRegularExpression re(QStringLiteral("[а-яёА-ЯЁ]"));
    return re.match(text).hasMatch();
}

// The cursor after a filtered edit: at or beyond the end of the typed text, the end of the
// filtered text; else the number of units before it of the classes `accepted` lets through
// (whether or not a contextual rule kept them), limited to the filtered length.
template<typename Accepted>
int cursorAfterFilter(const QString &typed, const QString &filtered, int oldCursor, Accepted accepted)
{
    const int filteredLength = int(filtered.size());
    if (oldCursor >= int(typed.size()))
        return filteredLength;
    int cursor = 0;
    for (int i = 0; i < std::max(0, oldCursor); ++i)
        if (accepted(typed[i]))
            ++cursor;
    return std::clamp(cursor, 0, filteredLength);
}

// The value a formatter gives for a changed text: the filtered text, a collapsed cursor, no
// composing range.
inline TextEditingValue filteredValue(const QString &filtered, int cursor)
{
    return TextEditingValue{filtered, cursor, cursor, -1, -1};
}
} // namespace InputClasses
