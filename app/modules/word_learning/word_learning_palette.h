#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

// The learning views' own colours (the forgetting curve, the question and the result cards), each
// with a light and a dark value, declared as data in the module's palette.json.
namespace WordLearningPalette {

QColor color(const QString &name, bool dark = false);
// Every name the module asks the palette for.
const QStringList &colorNames();

} // namespace WordLearningPalette
