/*
 * Filters the search text after each edit. An empty, composing or already conforming value passes
 * through unchanged; otherwise the text is rebuilt in one pass from left to right and the cursor
 * is moved to match. Each character is judged against the result so far, which is how the first
 * Chinese or Russian character shuts out the other script.
 */
#include "utils/dictionary_input_formatter.h"

using namespace InputClasses;

namespace {
// Judges a character by its class alone; _filterText may still drop one that passes here because
// of what precedes it.
bool dictionaryAccepts(QChar c)
{
    return isChinese(c) || isCyrillic(c) || isLatin(c) || isSpace(c) || isPunctuation(c) || isHyphen(c);
}
} // namespace

QString DictionaryInputFormatter::_filterText(const QString &text)
{
    QString result;
    bool mark = false;
    for (const QChar c : text) {
        // The flag follows the last unit appended: a unit that is dropped leaves it as it was.
        bool append = false;
        bool isMark = false;
        if (isChinese(c)) {
            append = !containsRussian(result);
        } else if (isCyrillic(c)) {
            append = !containsChinese(result);
        } else if (isLatin(c)) {
            append = true;
        } else if (isSpace(c)) {
            append = !result.endsWith(QLatin1Char(' '));
        } else if (isPunctuation(c)) {
            // Of two marks in a row the second is dropped; a space kept between them resets the
            // flag, so both stay.
            append = !mark;
            isMark = true;
        } else if (isHyphen(c)) {
            // Unlike other punctuation, a hyphen cannot open the text.
            append = !result.isEmpty() && !mark;
            isMark = true;
        }
        if (append) {
            result += c;
            mark = isMark;
        }
    }
    return result;
}

int DictionaryInputFormatter::_calculateCursorPosition(const QString &typed, const QString &filtered, int oldCursor)
{
    return cursorAfterFilter(typed, filtered, oldCursor, dictionaryAccepts);
}

TextEditingValue DictionaryInputFormatter::formatEditUpdate(const TextEditingValue &, const TextEditingValue &newValue)
{
    if (newValue.text.isEmpty() || newValue.composing())
        return newValue;
    const QString filtered = _filterText(newValue.text);
    // Handing back the value itself keeps its selection, whereas the path below works from
    // selectionBase alone.
    if (filtered == newValue.text)
        return newValue;
    return filteredValue(filtered, _calculateCursorPosition(newValue.text, filtered, newValue.selectionBase));
}
