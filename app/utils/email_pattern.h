#pragma once

#include <QString>

// The one e-mail check of the account pages: sign-in, registration, password reset and the change
// of e-mail all accept the same addresses, so an address accepted once can always sign in. Letters,
// digits, "_", "." and "-" before "@"; labels of letters, digits, "_" and "-", each followed by a
// dot; a last label of 2 to 4 of those. ASCII only, no blanks, case-sensitive.
class EmailPattern
{
public:
    static bool isValid(const QString &email);
};
