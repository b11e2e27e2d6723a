#pragma once

#include "modules/radio/models/radio_station.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <optional>

// The radio's own colours, read from the module's palette (palette.json).
namespace radio_palette {

// The colour of `name` in the light or the dark look.
QColor color(const QString &name, bool dark = false);
// The names the module asks the palette for.
const QStringList &names();
// The palette's name of a category's colour (its name followed by `use`, "Card" or "Page"), none
// for other.
std::optional<QString> categoryName(RadioCategory category, const QString &use);

} // namespace radio_palette
