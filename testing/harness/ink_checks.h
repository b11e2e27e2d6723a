#pragma once

#include <QString>

class QQuickItem;

namespace zt {

class PageHarness;

// What a learner could not read in `item` as its window draws it now, or an empty text when it
// reads: the fill is the colour most pixels inside the item's paddings have, the ink the one that stands out
// most from it. The ink must stand out from the fill (a contrast ratio of 3 or more), and the fill
// must lie on the theme's side, dark in the dark theme and light in the light one (a light patch
// of the controls' style on a dark page is not the theme's). A hint or a disabled text, drawn
// fainter on purpose, is held to a ratio of 2 (`least`).
QString readingFault(QQuickItem *item, bool darkTheme, double least = 3.0);

// What a learner could not read of the text `item` against what lies behind it, or an empty text
// when it reads: for a text on a gradient, a pattern or a picture, where no one colour is the fill.
// The window is drawn with the text and without it (at no opacity, so nothing moves); the pixels
// it changes are its glyphs, the one that stands out most from what it covers is the ink, and
// that must stand out `least` from the average of what the glyphs cover.
QString inkOnBackdropFault(QQuickItem *item, double least = 3.0);

// Whether a field reads with `typed` in it (its hint when that is empty): the field is given the
// text and the window drawn, then read as above. Empty when it reads; else the fault, after the
// theme and the text it was found with.
QString fieldReadingFault(PageHarness &pages, QQuickItem *field, const QString &typed, bool darkTheme);

} // namespace zt
