#include "email_pattern.h"

#include <QRegularExpression>

bool EmailPattern::isValid(const QString &email)
{
    // Without the Unicode option \w is [A-Za-z0-9_]; \z, unlike $, admits no final line break.
    static const QRegularExpression pattern(QStringLiteral("\\A[\\w.-]+@([\\w-]+\\.)+[\\w-]{2,4}\\z"));
    return pattern.match(email).hasMatch();
}
