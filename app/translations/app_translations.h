#pragma once

#include "translations.h"

#include <QObject>
#include <QString>

#include <memory>

// The keyed texts of the settings and language pages; everything else is written in the pages.
struct AppTranslations
{
    static QHash<QString, zf::Translations::Table> keys();
};

// The selectable languages, in the order the language page lists them. The name of a value is
// what the preference "locale" stores.
enum class LanguageType { cn, en };
QString languageTypeName(LanguageType type);
// "zh" gives cn, anything else en.
LanguageType languageTypeForCode(const QString &languageCode);

// The translated labels for the current locale, made on first use and dropped on every language
// change so the next use translates anew.
class Strings
{
public:
    static const Strings &s();
    static void reset();

    QString editProfile;
    QString logOut;
    QString search;
    QString setting;
    QString signIn;
    QString switchLanguage;

private:
    Strings();
    static std::unique_ptr<Strings> &slot();
};
