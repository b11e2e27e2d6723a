#pragma once

#include <QPainterPath>
#include <QString>
#include <QStringView>

// Reads SVG path data ("M12 2l-5.5 9h11z", the `d` of a <path>) into a painter path: every command
// in its absolute and relative form, implicit repeats, numbers run together ("10.5.5", "-.5-1e-3"),
// and elliptical arcs turned into cubic curves. On malformed data the path holds what came before
// the fault, as SVG renderers draw it, and `error` (when given) says where it lies.
QPainterPath parseSvgPath(QStringView data, QString *error = nullptr);
