#pragma once

#include <QString>

// The two text classes the dictionary tells apart.

// Holds a character of U+4E00 to U+9FFF.
inline bool isChineseText(const QString &text)
{
    for (QChar c : text) {
        if (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF)
            return true;
    }
    return false;
}

// Holds a letter of the Russian alphabet (а-я, А-Я, ё, Ё); other Cyrillic letters do not count.
inline bool isRussianLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'а' && u <= u'я') || (u >= u'А' && u <= u'Я') || u == u'ё' || u == u'Ё';
}

inline bool isRussianText(const QString &text)
{
    for (QChar c : text) {
        if (isRussianLetter(c))
            return true;
    }
    return false;
}
