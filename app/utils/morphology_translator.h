#pragma once

#include <QString>

// Chinese labels of the OpenCorpora morphology tags the analysis host answers with, and the rank
// of a case among the six cases. Stateless; every lookup answers the tag itself when it has no
// label for it.
class MorphologyTranslator
{
public:
    // Part-of-speech tag ("NOUN", "infn"), looked up upper-cased.
    static QString translatePos(const QString &tag);
    // Grammeme tag: looked up as written (the table tells "Supr" from "supr"), then lower-cased.
    static QString translateGrammeme(const QString &tag);
    // The same lookup under names that say which kind of grammeme the caller holds.
    static QString translateCase(const QString &tag) { return translateGrammeme(tag); }
    static QString translateGender(const QString &tag) { return translateGrammeme(tag); }
    static QString translateTense(const QString &tag) { return translateGrammeme(tag); }
    static QString translatePerson(const QString &tag) { return translateGrammeme(tag); }
    // nomn 1 ... loct 6 (any letter case); every other tag 99, so it sorts last.
    static int getCaseOrder(const QString &tag);
};
