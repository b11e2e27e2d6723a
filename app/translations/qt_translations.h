#pragma once

#include <QLocale>

// Qt's own texts (the file dialog's buttons and labels, the text fields' context menus) in the
// application's language. The program speaks Chinese unless the learner chose English, so Qt's
// Simplified Chinese catalogue is installed then, with the few file-dialog labels it lacks.
class QtTranslations
{
public:
    // Installs the catalogue for `language` into the application once; a later call for another
    // language replaces it. English needs none (Qt's texts are English).
    static void install(const QLocale &language);
    // Where the catalogue was looked for (Qt's translations folder).
    static QString folder();
};
