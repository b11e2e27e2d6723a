#pragma once

#include <QString>

class QQuickItem;

namespace zt {

// What is wrong with the blur a BlurredBackdrop `item` draws (the frosted glass's blur on the
// software renderer), or an empty text when it is right: it draws a picture, cut to its rounded
// shape; the picture is smooth, as a Gaussian of the item's sigma leaves it (no sharp edge of
// the backdrop left); and it is the backdrop's region under the item (its mean colour, its
// transparency), not a flat fill where the backdrop varies. The backdrop is grabbed as it draws
// now: let the item become `ready` first.
QString blurredBackdropFault(QQuickItem *item);

} // namespace zt
