#pragma once

#include "utils/text_editing_value.h"

// The dictionary's search box: Chinese or Russian, never both (whichever comes first wins), Latin
// letters for pinyin, single spaces and single punctuation marks; filtering waits while an input
// method composes.
class DictionaryInputFormatter
{
public:
    static TextEditingValue formatEditUpdate(const TextEditingValue &oldValue, const TextEditingValue &newValue);

private:
    static QString _filterText(const QString &text);
    // The cursor offset in `filtered` for one at `oldCursor` in `typed`.
    static int _calculateCursorPosition(const QString &typed, const QString &filtered, int oldCursor);
};
