#pragma once

#include "utils/text_editing_value.h"

// The morphology analysis input: Cyrillic letters and hyphens only.
class MorphologyInputFormatter
{
public:
    static TextEditingValue formatEditUpdate(const TextEditingValue &oldValue, const TextEditingValue &newValue);

private:
    static QString _filterText(const QString &text);
    // The cursor offset in `filtered` for one at `oldCursor` in `typed`.
    static int _calculateCursorPosition(const QString &typed, const QString &filtered, int oldCursor);
};
