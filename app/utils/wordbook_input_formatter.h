#pragma once

#include "utils/text_editing_value.h"

// The custom word-book word search: Chinese, Cyrillic and Latin letters, single spaces and single
// hyphens (never first).
class WordbookInputFormatter
{
public:
    static TextEditingValue formatEditUpdate(const TextEditingValue &oldValue, const TextEditingValue &newValue);

private:
    static QString _filterText(const QString &text);
    // The cursor offset in `filtered` for one at `oldCursor` in `typed`.
    static int _calculateCursorPosition(const QString &typed, const QString &filtered, int oldCursor);
};

class WordbookInputValidator
{
public:
    // "mixed", "chinese", "russian" or "invalid".
    static QString getInputType(const QString &text);
    static bool containsEnglish(const QString &text);
    static bool isValidInput(const QString &text);
};
