#pragma once

#include "base/model/base_model.h"

#include <QList>
#include <QString>

// The case government of a verb, as the case-relation endpoint describes it. The backend's
// writers disagree on key names, so each field takes the first of several keys that is present.

struct CaseRelationExample
{
    // "russianExample", "russian", "russianText", "russian_example", "example", "text"
    QString russianExample;
    // "chineseTranslation", "chinese", "chineseText", "chinese_example", "translation", "translate"
    QString chineseTranslation;

    static CaseRelationExample fromJson(const Json &json);
    // The example layout {"russian", "chinese"}.
    Json toJson() const;
    bool operator==(const CaseRelationExample &) const = default;
};

struct CaseRelation
{
    QString caseDescription; // "caseDescription" or "case_description"
    QString meaning;
    // "examples" when it is a list (every element an object); else one example read from the
    // relation itself when it carries "russianExample" or "chineseTranslation"; else none.
    QList<CaseRelationExample> examples;

    static CaseRelation fromJson(const Json &json);
    Json toJson() const;
    bool operator==(const CaseRelation &) const = default;
};

struct CaseRelationResult
{
    QList<CaseRelation> caseRelations;

    // A bare list, or an object with the list under "caseRelations", "data" or "relations" (the
    // first present; a value there that is no list throws DecodeError); any other value gives an
    // empty result. Elements that are no object or do not decode are dropped.
    static CaseRelationResult fromJson(const Json &json);
    Json toJson() const;
    bool operator==(const CaseRelationResult &) const = default;
};
