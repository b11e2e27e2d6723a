/*
 * Builds the text of a random UUID: sixteen bytes are drawn, the version and variant bits are
 * forced into them, and _formatUuid() writes them as hex.
 */
#include "uuid_util.h"

#include <QRandomGenerator>

QRandomGenerator &UuidUtil::_random() { return *QRandomGenerator::system(); }

QString UuidUtil::generateUuid()
{
    std::array<std::uint8_t, 16> bytes{};
    for (std::uint8_t &byte : bytes)
        byte = std::uint8_t(_random().generate() & 0xff);
    // Keeps the low four random bits: 0xb7 becomes 0x47, so the third group starts with 4.
    bytes[6] = std::uint8_t((bytes[6] & 0x0f) | 0x40); // version 4
    // Keeps six random bits, so the fourth group starts with 8, 9, a or b.
    bytes[8] = std::uint8_t((bytes[8] & 0x3f) | 0x80); // variant 10
    return _formatUuid(bytes);
}

QString UuidUtil::_formatUuid(const std::array<std::uint8_t, 16> &bytes)
{
    static constexpr char digits[] = "0123456789abcdef";
    QString text;
    text.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text += u'-';
        text += QLatin1Char(digits[bytes[i] >> 4]);
        text += QLatin1Char(digits[bytes[i] & 0x0f]);
    }
    return text;
}
