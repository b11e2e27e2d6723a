#pragma once

#include <QString>
#include <QList>
#include <QStringList>

class QQuickItem;

namespace zt {

// Whether a text of several lines that ends in an ellipsis at its last allowed line (a preview)
// counts as cut.
enum class Previews { cut, allowed };

// The texts of the shown Text items at or under `root` that do not fit their box: cut with an
// ellipsis, or, on one line without wrapping, wider than the item. Empty when all fit.
QStringList clippedTexts(QQuickItem *root, Previews previews = Previews::cut);
// The same Text items themselves.
QList<QQuickItem *> clippedTextItems(QQuickItem *root, Previews previews = Previews::cut);
// Whether the placeholder (hint) of a text field fits the width its padding leaves; a field
// without a placeholder fits.
bool placeholderFits(QQuickItem *field);

} // namespace zt
