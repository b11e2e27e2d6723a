/*
 * Runs the text through DictionaryInputFormatter as both old and new value and returns the kept
 * text and cursor.
 */
#include "dictionary_input_filter.h"

#include "utils/dictionary_input_formatter.h"

QVariantMap DictionaryInputFilter::format(const QString &text, int cursor)
{
    TextEditingValue value;
    value.text = text;
    // The cursor is clamped to the text: 9 in a three-character text becomes 3.
    value.selectionBase = value.selectionExtent = qBound(0, cursor, int(text.size()));
    const TextEditingValue kept = DictionaryInputFormatter::formatEditUpdate(value, value);
    return {{QStringLiteral("text"), kept.text}, {QStringLiteral("cursor"), kept.selectionExtent}};
}
