#pragma once

#include "modules/dictionary/models/dictionary_data.h"
#include "modules/dictionary/models/morphology/morphology_records.h"

#include <QString>

#include <optional>

// The plain text of an entry that the copy button puts on the clipboard: titled blocks in a
// fixed order, each line ended by a line feed; a block without content is left out whole.
class DictionaryExport
{
public:
    // Whether the text has a stress line to ask for: the entry's Russian word holds a Russian
    // letter.
    static bool wantsStress(const DictionaryData &entry);

    // `stressedWord`: the entry's word with its stress mark, none when the look-up found none.
    // `morphology`: the analysis the morphology manager holds, whatever word it belongs to.
    static QString buildText(const DictionaryData &entry, const std::optional<QString> &stressedWord,
                             const std::optional<SmartAnalysisResult> &morphology);

    // The morphology block's lines without its heading and closing blank line.
    static QString morphologyLines(const SmartAnalysisResult &analysis);
};
