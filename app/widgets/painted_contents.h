#pragma once

class QQuickPaintedItem;

// A painted item keeps a picture of its size for as long as it has contents, whatever it shows:
// hidden, transparent or blank, on both renderers (the software renderer's painter node holds it
// twice, its texture's copy and the one it paints into). An item that often shows nothing (a
// ripple at rest, a placeholder once its content came) has contents only while `shows`: taken
// away, its node is deleted with the pictures; given back, it paints anew at the next frame.
void holdContentsWhile(QQuickPaintedItem &item, bool shows);
