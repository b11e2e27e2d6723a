#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

// The handwriting pages' colours (the module's palette.json, read once).
namespace handwriting_palette {

QColor color(const QString &name, bool dark = false);
// The colours of `names`, in order.
QList<QColor> colors(const QStringList &names);
// The rows of a swatch list model: one {colour} each.
QVariantList swatchRows(const QList<QColor> &colours);
// Every name the module asks the palette for; the palette holds these and no others.
const QStringList &names();

} // namespace handwriting_palette
