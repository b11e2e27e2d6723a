#pragma once

#include <QString>

// The text glyph the pages draw for an icon name ("check" ✓, "quiz" ?, "speaker" 🔊 ...); a name
// without one is shown as it is.
QString iconGlyph(const QString &icon);

// A rating of five stars, `filled` of them full: "★★☆☆☆" for 2.
QString starRating(int filled);
