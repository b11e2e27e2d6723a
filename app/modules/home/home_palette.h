#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

// The home shell's colours (the module's palette.json, read once): the feature tiles' accents and
// the feeds tab's cards.
namespace home_palette {

// The colour `name` in the light or the dark look.
QColor color(const QString &name, bool dark = false);
// Every name the module asks the palette for; the palette holds these and no others.
const QStringList &names();

} // namespace home_palette
