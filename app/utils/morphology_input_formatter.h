#pragma once

#include "utils/text_editing_value.h"

// The morphology analysis input: Cyrillic letters and hyphens only.
class MorphologyInputFormatter
{
public:
    static TextEditingValue formatEditUpdate(const TextEditingValue &oldValue, const TextEditingValue &newValue);
    static QString _filterText(const QString &text);
};
