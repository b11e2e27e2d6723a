#pragma once

#include <QString>
#include <QStringList>

// The pronunciation pages' colours (the module's palette.json, read once): the rule categories'
// looks and the category chips' gradients.
namespace pronunciation_palette {

// The colour `name` in the light or the dark look as "#RRGGBB", the form the pages bind.
QString hex(const QString &name, bool dark = false);
// The colour `ink` ("#RRGGBB"), or where it would stand out less than `least` from `fill` a
// deeper shade of it that does, in the same form.
QString deepEnough(const QString &ink, const QString &fill, double least);
// Every name the module asks the palette for; the palette holds these and no others.
const QStringList &names();

} // namespace pronunciation_palette
