#pragma once

#include "utils/text_editing_value.h"

// The dictionary's search box: Chinese or Russian, never both (whichever comes first wins), Latin
// letters for pinyin, single spaces and single punctuation marks; filtering waits while an input
// method composes.
class DictionaryInputFormatter
{
public:
    static TextEditingValue formatEditUpdate(const TextEditingValue &oldValue, const TextEditingValue &newValue);
    static QString _filterText(const QString &text);
};
