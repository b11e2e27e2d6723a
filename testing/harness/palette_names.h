#pragma once

#include "design/palette.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>

#include <algorithm>

namespace zt {

// Whether the palette file at `path` parses and holds exactly `names`: a name the code asks for
// that the file lacks draws magenta, one only in the file is a colour nobody uses. (Header only:
// the palette belongs to the application, which the harness does not link.)
inline ::testing::AssertionResult paletteHoldsExactly(const QString &path, QStringList names)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return ::testing::AssertionFailure() << "no palette at " << path.toStdString();
    QString error;
    const Palette palette = Palette::fromJson(file.readAll(), &error);
    if (!error.isEmpty())
        return ::testing::AssertionFailure() << path.toStdString() << " is faulty: " << error.toStdString();
    std::sort(names.begin(), names.end());
    if (const auto twice = std::adjacent_find(names.cbegin(), names.cend()); twice != names.cend())
        return ::testing::AssertionFailure() << "the code lists " << twice->toStdString() << " twice";
    const QStringList held = palette.names();
    QStringList missing;
    QStringList unused;
    std::set_difference(names.cbegin(), names.cend(), held.cbegin(), held.cend(), std::back_inserter(missing));
    std::set_difference(held.cbegin(), held.cend(), names.cbegin(), names.cend(), std::back_inserter(unused));
    if (!missing.isEmpty() || !unused.isEmpty())
        return ::testing::AssertionFailure() << "missing from the file: " << missing.join(u' ').toStdString()
                                             << "; only in the file: " << unused.join(u' ').toStdString();
    return ::testing::AssertionSuccess();
}

} // namespace zt
