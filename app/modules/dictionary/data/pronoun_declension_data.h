#pragma once

#include "modules/dictionary/models/morphology/analysis_data.h"
#include "modules/dictionary/models/morphology/morphology_records.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

// The built-in declensions of Russian pronouns: 34 paradigms stored under their forms (a form two
// paradigms share belongs to one of them only). Built once on first use, never changed.
class PronounDeclensionData
{
public:
    PronounDeclensionData() = delete;

    // The declension stored under the word, trimmed and lower-cased; none for any other word.
    static std::optional<DeclensionResult> getDeclension(const QString &word);
    // The same declension as the six case forms ("-" for a case without a form), gender empty and
    // the number of the first form.
    static std::optional<AnalysisData> getAnalysisData(const QString &word);

    // The whole table: lower-case form -> declension.
    static const QHash<QString, DeclensionResult> &_pronounDeclensions();

private:
    // Six forms, nominative to prepositional, become six cells "nomn" … "loct".
    static DeclensionResult _createDeclension(const QString &input, const QString &normalForm,
                                              const QStringList &forms);
    static QString _getCaseForm(const DeclensionResult &result, const QString &grammaticalCase);
    static QString _getNumber(const DeclensionResult &result);
};
