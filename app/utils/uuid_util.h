#pragma once

#include <QString>

class UuidUtil
{
public:
    // A random version-4 UUID, 36 lower-case characters (8-4-4-4-12), from the system's
    // cryptographic generator.
    static QString generateUuid();
};
