#pragma once

#include <QString>
#include <QStringList>

class QQuickItem;

namespace zt {

// The texts of the shown Text items at or under `root` that do not fit their box: cut with an
// ellipsis, or, on one line without wrapping, wider than the item. Empty when all fit.
QStringList clippedTexts(QQuickItem *root);
// Whether the placeholder (hint) of a text field fits the width its padding leaves; a field
// without a placeholder fits.
bool placeholderFits(QQuickItem *field);

} // namespace zt
