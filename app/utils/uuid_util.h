#pragma once

#include <QString>

#include <array>
#include <cstdint>

class QRandomGenerator;

class UuidUtil
{
public:
    // A random version-4 UUID, 36 lower-case characters (8-4-4-4-12).
    static QString generateUuid();
    // The text form of 16 bytes: two lower-case hex digits each, grouped 8-4-4-4-12 by hyphens.
    static QString _formatUuid(const std::array<std::uint8_t, 16> &bytes);

private:
    // The generator the bytes are drawn from, made on first use and seeded by the platform. The
    // system's own generator: the id names this installation to the backend, so one
    // installation's id must not let anyone work out another's.
    static QRandomGenerator &_random();
};
