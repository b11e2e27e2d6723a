#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

// The follow-reading colours (the module's palette.json, read once): the grades of a score and
// the dialog's own colours.
namespace follow_reading_palette {

QColor color(const QString &name);
// Every name the module asks the palette for; the palette holds these and no others.
const QStringList &names();

} // namespace follow_reading_palette
