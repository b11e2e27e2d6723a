#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

// The vocabulary tab's colours, read from the module's palette (palette.json).
namespace VocabularyPalette {

// The colour `name` (light and dark are the same).
QColor color(const QString &name);
// Every name the module asks the palette for.
const QStringList &colorNames();

} // namespace VocabularyPalette
