#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

// The colours of the translation page the theme does not give (the module's palette.json, read once): the error and success tones, the speak button and the error tags.
namespace translate_palette {

// The colour `name` (the same in the light and the dark look).
QColor color(const QString &name);
// Every name the module asks the palette for; the palette holds these and no others.
const QStringList &names();

} // namespace translate_palette
