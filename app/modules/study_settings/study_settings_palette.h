#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

// The study settings page's own colours, each with a light and a dark value, declared as data in
// the module's palette.json.
namespace StudySettingsPalette {

QColor color(const QString &name, bool dark = false);
// Every name the module asks the palette for.
const QStringList &colorNames();
// The colour picker's swatches ("swatch1", "swatch2" ...), in the order the grid shows them.
QList<QColor> swatches();

} // namespace StudySettingsPalette
