#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

// The dictionary's own colours (the module's palette.json, read once): the Chinese text of an
// entry and the morphology and case-government cards' shadow, background, muted and title tones.
namespace dictionary_palette {

// The colour `name` in the light or the dark look.
QColor color(const QString &name, bool dark = false);
// Every name the module asks the palette for; the palette holds these and no others.
const QStringList &names();

} // namespace dictionary_palette
