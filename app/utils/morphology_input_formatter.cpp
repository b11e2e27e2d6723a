#include "utils/morphology_input_formatter.h"

using namespace InputClasses;

namespace {
bool morphologyAccepts(QChar c) { return isCyrillic(c) || isHyphen(c); }
} // namespace

QString MorphologyInputFormatter::_filterText(const QString &text)
{
    QString result;
    for (const QChar c : text)
        if (morphologyAccepts(c))
            result += c;
    return result;
}

int MorphologyInputFormatter::_calculateCursorPosition(const QString &typed, const QString &filtered, int oldCursor)
{
    return cursorAfterFilter(typed, filtered, oldCursor, morphologyAccepts);
}

TextEditingValue MorphologyInputFormatter::formatEditUpdate(const TextEditingValue &, const TextEditingValue &newValue)
{
    if (newValue.text.isEmpty())
        return newValue;
    const QString filtered = _filterText(newValue.text);
    if (filtered == newValue.text)
        return newValue;
    return filteredValue(filtered, _calculateCursorPosition(newValue.text, filtered, newValue.selectionBase));
}
