#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

// The kit's own colours (cards, dialogs, loading, page background, skeletons, avatars, snackbars),
// each with a light and a dark value, declared as data in the widgets' palette.json.
namespace WidgetsPalette {

// The colour of `name` in the light or the dark look.
QColor color(const QString &name, bool dark = false);
// Every name the widgets ask the palette for.
const QStringList &colorNames();

} // namespace WidgetsPalette
