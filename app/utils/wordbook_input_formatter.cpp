/*
 * Filters what is typed into a search field and, separately, classifies such text.
 * formatEditUpdate() runs the text through _filterText() and, only if that changed something,
 * builds a new value with the cursor mapped by _calculateCursorPosition(). The validator keeps no
 * state and tests text with regular expressions.
 */
#include "utils/wordbook_input_formatter.h"

using namespace InputClasses;

namespace {
// Must name the same classes as _filterText(), since the cursor is worked out by counting the
// characters accepted here.
bool wordbookAccepts(QChar c) { return isChinese(c) || isCyrillic(c) || isLatin(c) || isSpace(c) || isHyphen(c); }
} // namespace

QString WordbookInputFormatter::_filterText(const QString &text)
{
    QString result;
    // True while the last character kept is a hyphen. Dropped characters leave it alone, so "a--b"
    // and "a-1-b" both become "a-b", while the space in "a- -b" clears it and both hyphens stay.
    bool hyphen = false;
    for (const QChar c : text) {
        if (isChinese(c) || isCyrillic(c) || isLatin(c)) {
            result += c;
            hyphen = false;
        } else if (isSpace(c)) {
            // Looks at the result, not the input, so "a 1 b" becomes "a b". One leading space is
            // kept, unlike a leading hyphen.
            if (!result.endsWith(QLatin1Char(' ')))
                result += c;
            hyphen = false;
        } else if (isHyphen(c) && !result.isEmpty() && !hyphen) {
            result += c;
            hyphen = true;
        }
    }
    return result;
}

int WordbookInputFormatter::_calculateCursorPosition(const QString &typed, const QString &filtered, int oldCursor)
{
    // For "a1b" filtered to "ab" with the cursor at 2, only "a" counts before it, so the cursor
    // lands at 1.
    return cursorAfterFilter(typed, filtered, oldCursor, wordbookAccepts);
}

TextEditingValue WordbookInputFormatter::formatEditUpdate(const TextEditingValue &, const TextEditingValue &newValue)
{
    if (newValue.text.isEmpty())
        return newValue;
    const QString filtered = _filterText(newValue.text);
    // Unchanged text goes back whole, with its selection and composing range; a rebuilt value
    // would clear the range in the middle of an input method's composition.
    if (filtered == newValue.text)
        return newValue;
    return filteredValue(filtered, _calculateCursorPosition(newValue.text, filtered, newValue.selectionBase));
}

QString WordbookInputValidator::getInputType(const QString &text)
{
    const bool chinese = containsChinese(text);
    const bool russian = containsRussian(text);
    if (chinese && russian)
        return QStringLiteral("mixed");
    if (chinese)
        return QStringLiteral("chinese");
    if (russian)
        return QStringLiteral("russian");
    return QStringLiteral("invalid");
}

bool WordbookInputValidator::containsEnglish(const QString &text)
{
    static const QRegularExpression re(QStringLiteral("[a-zA-Z]"));
    return re.match(text).hasMatch();
}

bool WordbookInputValidator::isValidInput(const QString &text)
{
    const QString trimmed = text.trimmed();
    // Latin letters alone do not pass, although the formatter lets them be typed.
    return !trimmed.isEmpty() && (containsChinese(trimmed) || containsRussian(trimmed));
}
