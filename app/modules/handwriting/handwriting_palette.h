#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

// The handwriting pages' colours (the module's palette.json, read once).
namespace handwriting_palette {

QColor color(const QString &name, bool dark = false);
// The colours of `names`, in order.
QList<QColor> colors(const QStringList &names);
// Every name the module asks the palette for; the palette holds these and no others.
const QStringList &names();

} // namespace handwriting_palette
