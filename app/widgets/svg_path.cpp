/*
 * Turns SVG path text into a QPainterPath in one pass from left to right. Reader is the tokenizer:
 * it holds the only cursor into the text and hands out command letters, numbers and arc flags on
 * request. parseSvgPath asks it for a letter or an implied repeat, collects all the numbers that
 * command takes, and only then draws, so a segment cut short by a fault leaves nothing in the
 * path. The pen position, the start of the subpath and the last control point carry over from one
 * segment to the next. Arcs go through arcTo, which appends cubic curves.
 */
#include "svg_path.h"

#include <QPointF>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace {

// A cursor over the path text. A failed read returns nullopt with the cursor on the offending
// character, past any separators, so position() can be reported as the place of the fault. It only
// views the characters, so the text must outlive it.
class Reader
{
public:
    explicit Reader(QStringView data) : m_data(data) {}

    qsizetype position() const { return m_at; }
    // Moves past white space before it looks, so trailing blanks don't count as a missing command.
    bool atEnd()
    {
        skipSpace();
        return m_at >= m_data.size();
    }
    // The next command letter, if one comes next.
    std::optional<QChar> command()
    {
        skipSpace();
        if (m_at < m_data.size() && m_data[m_at].isLetter())
            return m_data[m_at++];
        return std::nullopt;
    }
    // True when a number (an implicit repeat of the last command) comes next.
    bool numberFollows()
    {
        skipSeparators();
        if (m_at >= m_data.size())
            return false;
        const QChar c = m_data[m_at];
        return c.isDigit() || c == u'.' || c == u'-' || c == u'+';
    }
    // Takes the longest number from the cursor on and stops where it can't go on: "10.5.5" gives
    // 10.5, and the next call gives .5. A sign or a point without any digit is refused.
    std::optional<double> number()
    {
        skipSeparators();
        const qsizetype start = m_at;
        if (m_at < m_data.size() && (m_data[m_at] == u'-' || m_data[m_at] == u'+'))
            ++m_at;
        const qsizetype digitsFrom = m_at;
        skipDigits();
        bool digits = m_at > digitsFrom;
        if (m_at < m_data.size() && m_data[m_at] == u'.') {
            ++m_at;
            const qsizetype fractionFrom = m_at;
            skipDigits();
            digits = digits || m_at > fractionFrom;
        }
        if (!digits) {
            m_at = start;
            return std::nullopt;
        }
        // The exponent is looked at ahead of the cursor and taken only when a digit follows. In
        // "2e-3" it belongs to the number; in "2e" the number is 2 and the letter stays for
        // command().
        if (m_at < m_data.size() && (m_data[m_at] == u'e' || m_data[m_at] == u'E')) {
            qsizetype exponent = m_at + 1;
            if (exponent < m_data.size() && (m_data[exponent] == u'-' || m_data[exponent] == u'+'))
                ++exponent;
            if (exponent < m_data.size() && m_data[exponent].isDigit()) {
                m_at = exponent;
                skipDigits();
            }
        }
        bool ok = false;
        const double value = m_data.sliced(start, m_at - start).toString().toDouble(&ok);
        if (!ok) {
            m_at = start;
            return std::nullopt;
        }
        return value;
    }
    // An arc's flag: a lone 0 or 1, which needs no separator after it ("a1 1 0 00.5.5").
    std::optional<bool> flag()
    {
        skipSeparators();
        if (m_at < m_data.size() && (m_data[m_at] == u'0' || m_data[m_at] == u'1'))
            return m_data[m_at++] == u'1';
        return std::nullopt;
    }

private:
    void skipSpace()
    {
        while (m_at < m_data.size() && m_data[m_at].isSpace())
            ++m_at;
    }
    // Takes one comma at most, with white space on either side.
    void skipSeparators()
    {
        skipSpace();
        if (m_at < m_data.size() && m_data[m_at] == u',') {
            ++m_at;
            skipSpace();
        }
    }
    void skipDigits()
    {
        while (m_at < m_data.size() && m_data[m_at].isDigit())
            ++m_at;
    }

    QStringView m_data;
    qsizetype m_at = 0;
};

// The signed angle from `u` to `v` in radians, negative when the cross product is. Opposite
// vectors have a cross product of 0 and give plus pi. The clamp matters because rounding can push
// the cosine just past 1, where acos returns NaN. Neither vector may have zero length.
double angleBetween(QPointF u, QPointF v)
{
    const double sign = u.x() * v.y() - u.y() * v.x() < 0 ? -1 : 1;
    const double cosine = (u.x() * v.x() + u.y() * v.y()) / (std::hypot(u.x(), u.y()) * std::hypot(v.x(), v.y()));
    return sign * std::acos(std::clamp(cosine, -1.0, 1.0));
}

// An elliptical arc from `from` to `to`, as cubic curves of at most a quarter turn each: the
// endpoint form turned into the centre form, with radii too small to reach scaled up.
void arcTo(QPainterPath &path, QPointF from, double rx, double ry, double rotationDegrees, bool largeArc, bool sweep,
           QPointF to)
{
    if (from == to)
        return;
    rx = std::abs(rx);
    ry = std::abs(ry);
    if (rx == 0 || ry == 0) {
        path.lineTo(to);
        return;
    }
    const double phi = rotationDegrees * std::numbers::pi / 180;
    const double cosPhi = std::cos(phi);
    const double sinPhi = std::sin(phi);
    const double dx = (from.x() - to.x()) / 2;
    const double dy = (from.y() - to.y()) / 2;
    // Half the chord, turned into the ellipse's own axes. With the chord's midpoint as origin,
    // `from` is now (x1, y1) and `to` is (-x1, -y1).
    const double x1 = cosPhi * dx + sinPhi * dy;
    const double y1 = -sinPhi * dx + cosPhi * dy;
    // Above 1 the ellipse can't span the two points. With both radii 1 and points 4 apart, lambda
    // is 4 and the radii double to 2, which just reaches.
    const double lambda = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
    if (lambda > 1) {
        rx *= std::sqrt(lambda);
        ry *= std::sqrt(lambda);
    }
    const double numerator = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
    const double denominator = rx * rx * y1 * y1 + ry * ry * x1 * x1;
    // After scaling up, the numerator should be 0 but may round to slightly below it; the max
    // keeps the square root from giving NaN.
    double root = denominator > 0 ? std::sqrt(std::max(0.0, numerator / denominator)) : 0;
    // Two ellipses of this size pass through both points, their centres on opposite sides of the
    // chord. The two flags together pick one.
    if (largeArc == sweep)
        root = -root;
    const double cx1 = root * rx * y1 / ry;
    const double cy1 = -root * ry * x1 / rx;
    const QPointF centre(cosPhi * cx1 - sinPhi * cy1 + (from.x() + to.x()) / 2,
                         sinPhi * cx1 + cosPhi * cy1 + (from.y() + to.y()) / 2);
    // Divided by the radii, the end points lie on the unit circle, where plain angles apply.
    const double start = angleBetween(QPointF(1, 0), QPointF((x1 - cx1) / rx, (y1 - cy1) / ry));
    double extent = angleBetween(QPointF((x1 - cx1) / rx, (y1 - cy1) / ry), QPointF((-x1 - cx1) / rx, (-y1 - cy1) / ry));
    // angleBetween gives the shorter way round, but `sweep` fixes the direction: with it set, -90
    // degrees becomes 270.
    if (!sweep && extent > 0)
        extent -= 2 * std::numbers::pi;
    else if (sweep && extent < 0)
        extent += 2 * std::numbers::pi;

    // The small subtraction keeps rounding from adding a curve: a half turn that comes out a hair
    // over 2 quarters still gives 2 segments, not 3.
    const int segments = std::max(1, int(std::ceil(std::abs(extent) / (std::numbers::pi / 2) - 1e-9)));
    const double step = extent / segments;
    // The length of the control arms on a unit circle for one step; about 0.552 for a quarter
    // turn.
    const double k = 4.0 / 3.0 * std::tan(step / 4);
    // A point of the unit circle at angle `a`, stretched, turned and moved onto the ellipse.
    const auto onEllipse = [&](double x, double y) {
        return QPointF(centre.x() + cosPhi * rx * x - sinPhi * ry * y, centre.y() + sinPhi * rx * x + cosPhi * ry * y);
    };
    double angle = start;
    for (int i = 0; i < segments; ++i) {
        const double next = angle + step;
        const double c0 = std::cos(angle), s0 = std::sin(angle);
        const double c1 = std::cos(next), s1 = std::sin(next);
        // The last curve ends on `to` itself, not on a computed point, so rounding leaves no gap
        // before the next segment.
        const QPointF end = i == segments - 1 ? to : onEllipse(c1, s1);
        // Both control points lie on the tangents at the curve's ends. cubicTo starts at the
        // path's current point, so that must already be `from`.
        path.cubicTo(onEllipse(c0 - k * s0, s0 + k * c0), onEllipse(c1 + k * s1, s1 - k * c1), end);
        angle = next;
    }
}

} // namespace

QPainterPath parseSvgPath(QStringView data, QString *error)
{
    QPainterPath path;
    // SVG fills by the nonzero rule unless told otherwise, while QPainterPath starts with
    // odd-even.
    path.setFillRule(Qt::WindingFill);
    Reader in(data);
    QPointF current;
    QPointF subpathStart;
    QPointF lastControl; // the last curve's second control point, for S and T
    QChar previous;      // the command the last segment was drawn with, upper case
    QChar command;
    // Returns the path as drawn so far, so each use is a `return fail(...)`.
    const auto fail = [&](const QString &what) {
        if (error)
            *error = QStringLiteral("%1 at %2").arg(what).arg(in.position());
        return path;
    };
    if (error)
        error->clear();

    while (!in.atEnd()) {
        if (const std::optional<QChar> letter = in.command()) {
            command = *letter;
        } else if (command.isNull() || !in.numberFollows()) {
            // Also reached when the data opens with a number, as there is no command yet to
            // repeat.
            return fail(QStringLiteral("a command expected"));
        } else if (command == u'M') {
            command = u'L'; // the pairs after a moveto are lines
        } else if (command == u'm') {
            command = u'l';
        } else if (command == u'z' || command == u'Z') {
            return fail(QStringLiteral("a number after closepath"));
        }
        const bool relative = command.isLower();
        const QChar kind = command.toUpper();
        // Relative points of one segment are all measured from where it starts, including a
        // curve's control points: from (10, 10), "l5 0" ends at (15, 10).
        const QPointF origin = relative ? current : QPointF();

        // Takes no numbers. The pen goes back to the subpath's start, from which a following
        // relative command counts.
        if (kind == u'Z') {
            path.closeSubpath();
            current = subpathStart;
            previous = kind;
            continue;
        }
        // Reads `count` numbers, or fails.
        double n[7];
        const int count = kind == u'H' || kind == u'V' ? 1
                          : kind == u'M' || kind == u'L' || kind == u'T' ? 2
                          : kind == u'S' || kind == u'Q' ? 4
                          : kind == u'C' ? 6
                          : kind == u'A' ? 7
                                         : 0;
        if (count == 0)
            return fail(QStringLiteral("an unknown command"));
        for (int i = 0; i < count; ++i) {
            // The fourth and fifth values of an arc are flags. Read as numbers, the "00.5.5" of a
            // compact arc would be taken as 0.5 and .5 rather than 0, 0, .5 and .5.
            if (kind == u'A' && (i == 3 || i == 4)) {
                const std::optional<bool> f = in.flag();
                if (!f)
                    return fail(QStringLiteral("an arc flag expected"));
                n[i] = *f ? 1 : 0;
                continue;
            }
            const std::optional<double> value = in.number();
            if (!value)
                return fail(QStringLiteral("a number expected"));
            n[i] = *value;
        }
        const auto point = [&](int i) { return origin + QPointF(n[i], n[i + 1]); };

        if (kind == u'M') {
            current = subpathStart = point(0);
            path.moveTo(current);
        } else if (kind == u'L') {
            current = point(0);
            path.lineTo(current);
        } else if (kind == u'H') {
            // Only x changes: from (10, 10), "h5" goes to (15, 10) and "H5" to (5, 10).
            current.setX(origin.x() + n[0]);
            path.lineTo(current);
        } else if (kind == u'V') {
            current.setY(origin.y() + n[0]);
            path.lineTo(current);
        } else if (kind == u'C' || kind == u'S') {
            QPointF first;
            QPointF second;
            QPointF end;
            if (kind == u'C') {
                first = point(0);
                second = point(2);
                end = point(4);
            } else {
                // The last control point mirrored through the pen: with the pen at (10, 0) and the
                // control at (8, 4) it is (12, -4). After anything but a cubic there is nothing to
                // mirror, and the pen position itself serves.
                first = previous == u'C' || previous == u'S' ? 2 * current - lastControl : current;
                second = point(0);
                end = point(2);
            }
            path.cubicTo(first, second, end);
            lastControl = second;
            current = end;
        } else if (kind == u'Q' || kind == u'T') {
            QPointF control;
            QPointF end;
            if (kind == u'Q') {
                control = point(0);
                end = point(2);
            } else {
                control = previous == u'Q' || previous == u'T' ? 2 * current - lastControl : current;
                end = point(0);
            }
            path.quadTo(control, end);
            // For T this is the mirrored point, so a chain of T commands keeps mirroring from one
            // to the next.
            lastControl = control;
            current = end;
        } else if (kind == u'A') {
            // Only the end point is relative; radii, rotation and flags are used as read.
            const QPointF end = point(5);
            arcTo(path, current, n[0], n[1], n[2], n[3] != 0, n[4] != 0, end);
            current = end;
        }
        previous = kind;
    }
    return path;
}
