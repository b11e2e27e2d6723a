#pragma once

#include <QColor>
#include <QPair>
#include <QString>

// The placeholder avatar's rules: its initial and its colour, picked from a fixed palette by the
// user id so one user gets the same colour everywhere and in every run.
class AvatarUtils
{
public:
    // The first user-perceived character (a whole grapheme cluster) of `name`, upper-cased; else
    // of `fallback`; else "U".
    static QString initial(const QString &name, const QString &fallback = QString());
    // 0..9: a stable 32-bit hash (FNV-1a over the UTF-8 bytes) of the key, absolute value, mod 10.
    static int paletteIndex(const QString &key);
    static QColor singleColor(int index);
    static QPair<QColor, QColor> gradientPair(int index);
};
