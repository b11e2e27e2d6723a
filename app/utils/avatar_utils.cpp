/*
 * Derives a user's placeholder letter and colours from text alone, with no stored state.
 * paletteIndex turns a key into 0 to 9, and singleColor and gradientPair look that number up in
 * separate tables. Reordering a table or changing the hash would therefore recolour existing
 * users.
 */
#include "avatar_utils.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {
QString firstGrapheme(const QString &text)
{
    // Cutting at a grapheme boundary keeps a surrogate pair, or a letter with its combining
    // accent, in one piece.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    const qsizetype end = finder.toNextBoundary();
    return end > 0 ? text.left(end) : text.left(1);
}

// Entries 0 to 6 equal the first colours of kPairs; from index 7 on the two tables differ.
constexpr std::array<QRgb, 10> kSingle{0xFF6C5CE7, 0xFF00C9FF, 0xFFFF6B6B, 0xFF4ECDC4, 0xFFFFD89B,
                                       0xFF667EEA, 0xFFF093FB, 0xFF43E97B, 0xFFFA709A, 0xFF9B59B6};
constexpr std::array<std::pair<QRgb, QRgb>, 10> kPairs{{{0xFF6C5CE7, 0xFF5A4FCF},
                                                        {0xFF00C9FF, 0xFF92FE9D},
                                                        {0xFFFF6B6B, 0xFFFF8E53},
                                                        {0xFF4ECDC4, 0xFF44A08D},
                                                        {0xFFFFD89B, 0xFF19547B},
                                                        {0xFF667EEA, 0xFF764BA2},
                                                        {0xFFF093FB, 0xFFF5576C},
                                                        {0xFF4FACFE, 0xFF00F2FE},
                                                        {0xFF43E97B, 0xFF38F9D7},
                                                        {0xFFFA709A, 0xFFFEE140}}};
} // namespace

// Upper-casing follows the cut, so the result can be longer than one character: "ß" gives "SS".
QString AvatarUtils::initial(const QString &name, const QString &fallback)
{
    if (!name.isEmpty())
        return firstGrapheme(name).toUpper();
    if (!fallback.isEmpty())
        return firstGrapheme(fallback).toUpper();
    return QStringLiteral("U");
}

int AvatarUtils::paletteIndex(const QString &key)
{
    quint32 hash = 2166136261u;
    for (const char byte : key.toUtf8()) {
        // The cast matters where char is signed: a byte from 0x80 up would otherwise be
        // sign-extended and change the hash's upper bits.
        hash ^= quint8(byte);
        hash *= 16777619u;
    }
    // Widened to 64 bits because the absolute value of -2147483648 does not fit in 32. An empty
    // key skips the loop: 2166136261 reads as -2128831035, which gives index 5.
    const qint64 signedHash = qint32(hash);
    return int(std::llabs(signedHash) % 10);
}

QColor AvatarUtils::singleColor(int index)
{
    // An index outside the table takes the nearest end: -1 gives the first colour and 12 the last.
    return QColor::fromRgba(kSingle[size_t(std::clamp(index, 0, 9))]);
}

QPair<QColor, QColor> AvatarUtils::gradientPair(int index)
{
    const auto &pair = kPairs[size_t(std::clamp(index, 0, 9))];
    return {QColor::fromRgba(pair.first), QColor::fromRgba(pair.second)};
}
