#include <gtest/gtest.h>

#include "kit_style.h"
#include "svg_path.h"

#include <QPainterPath>

#include <cmath>

namespace {

std::string segmentsOf(const QPainterPath &path)
{
    QStringList parts;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        parts << QStringLiteral("%1(%2,%3)").arg(int(e.type)).arg(e.x).arg(e.y);
    }
    return parts.join(u' ').toStdString();
}

// Each form against the plain absolute one it stands for: relative commands, implicit repeats
// (pairs after a moveto are lines), numbers run together, the smooth curves' reflected control
// points, and a relative command after a closepath starting from the subpath's start.
TEST(SvgPath, EveryFormReadsAsThePlainPathItStandsFor)
{
    const struct
    {
        const char *name;
        const char *data;
        const char *plain;
    } cases[] = {
        {"relative lines and close", "m2 2l8 0l0 8z", "M2 2L10 2L10 10Z"},
        {"moveto pairs are lines", "M0 0 10 0 10 10", "M0 0L10 0L10 10"},
        {"relative moveto pairs are relative lines", "m1 1 2 0 0 2", "M1 1L3 1L3 3"},
        {"a first relative moveto is from the origin", "m3 4h1", "M3 4H4"},
        {"horizontal and vertical, repeated", "M1 1H5 6V7 8h-2 -1v-1", "M1 1L5 1L6 1L6 7L6 8L4 8L3 8L3 7"},
        {"numbers run together", "M10.5.5L-.5-1e-3l+2,1E1", "M10.5 0.5L-0.5 -0.001L1.5 9.999"},
        {"commas and spaces", "M 1 , 2 L3,4,5 6", "M1 2L3 4L5 6"},
        {"relative cubic", "M1 1c1 1 2 2 3 0", "M1 1C2 2 3 3 4 1"},
        {"smooth cubic reflects the last control", "M0 0C1 2 3 4 5 5S9 8 10 10", "M0 0C1 2 3 4 5 5C7 6 9 8 10 10"},
        {"relative smooth cubic, repeated", "M0 0c1 2 3 4 5 5s4 3 5 5 2 2 3 3",
         "M0 0C1 2 3 4 5 5C7 6 9 8 10 10C11 12 12 12 13 13"},
        {"smooth cubic after a line starts at the point", "M0 0L5 5S9 8 10 10", "M0 0L5 5C5 5 9 8 10 10"},
        {"quadratic and its smooth repeat", "M0 0Q5 10 10 0T20 0", "M0 0Q5 10 10 0Q15 -10 20 0"},
        {"relative quadratic and smooth repeats", "M0 0q5 10 10 0t10 0 10 0", "M0 0Q5 10 10 0Q15 -10 20 0Q25 10 30 0"},
        {"smooth quadratic after a cubic starts at the point", "M0 0C1 1 2 2 3 3T6 6", "M0 0C1 1 2 2 3 3Q3 3 6 6"},
        {"relative after a close starts at the subpath's start", "M5 5l5 0l0 5zl-5 0", "M5 5L10 5L10 10ZL0 5"},
        {"two subpaths", "M0 0h2v2zm5 5h1", "M0 0H2V2ZM5 5H6"},
        {"arc flags need no separators", "M0 0a10 10 0 0110 10", "M0 0A10 10 0 0 1 10 10"},
        {"an arc of no radius is a line", "M0 0A0 5 0 0 1 10 10", "M0 0L10 10"},
        {"an arc to its own start draws nothing", "M3 3A5 5 0 1 1 3 3L4 4", "M3 3L4 4"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        const QPainterPath path = parseSvgPath(QString::fromLatin1(c.data), &error);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        QString plainError;
        const QPainterPath plain = parseSvgPath(QString::fromLatin1(c.plain), &plainError);
        ASSERT_TRUE(plainError.isEmpty()) << plainError.toStdString();
        EXPECT_EQ(segmentsOf(path), segmentsOf(plain));
    }
}

// The absolute forms themselves, against the painter path built by hand.
TEST(SvgPath, AbsoluteCommandsBuildTheirSegments)
{
    QPainterPath expected;
    expected.moveTo(1, 2);
    expected.lineTo(3, 4);
    expected.lineTo(7, 4);
    expected.lineTo(7, 9);
    expected.cubicTo(8, 9, 9, 10, 10, 12);
    expected.quadTo(11, 13, 14, 14);
    expected.closeSubpath();
    EXPECT_EQ(segmentsOf(parseSvgPath(u"M1 2L3 4H7V9C8 9 9 10 10 12Q11 13 14 14Z")), segmentsOf(expected));
}

// Arcs of every pair of flags between the same two points on a circle of radius 10, one with radii
// too small to reach (scaled up to a half circle), and a turned ellipse: the arc ends at its end
// point and passes through the midpoint the flags choose.
TEST(SvgPath, ArcsFollowTheirFlagsRadiiAndRotation)
{
    const double h = 10 / std::sqrt(2.0);
    const struct
    {
        const char *name;
        const char *data;
        QPointF end, middle;
    } cases[] = {
        {"small, clockwise", "M10 0A10 10 0 0 1 20 10", {20, 10}, {10 + h, 10 - h}},
        {"small, anticlockwise", "M10 0A10 10 0 0 0 20 10", {20, 10}, {20 - h, h}},
        {"large, clockwise", "M10 0A10 10 0 1 1 20 10", {20, 10}, {20 + h, -h}},
        {"large, anticlockwise", "M10 0A10 10 0 1 0 20 10", {20, 10}, {10 - h, 10 + h}},
        {"relative, large, clockwise", "M10 0a10 10 0 1 1 10 10", {20, 10}, {20 + h, -h}},
        {"radii scaled up to reach", "M0 0A1 1 0 0 1 20 0", {20, 0}, {10, -10}},
        {"a turned ellipse", "M0 0A5 10 90 0 1 20 0", {20, 0}, {10, -5}},
        {"negative radii count as positive", "M0 0A-10 -10 0 0 0 20 0", {20, 0}, {10, 10}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        const QPainterPath path = parseSvgPath(QString::fromLatin1(c.data), &error);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        ASSERT_GT(path.elementCount(), 1);
        for (int i = 1; i < path.elementCount(); ++i)
            EXPECT_NE(path.elementAt(i).type, QPainterPath::LineToElement) << "an arc is drawn as curves";
        const QPointF end = path.currentPosition();
        EXPECT_NEAR(end.x(), c.end.x(), 1e-9);
        EXPECT_NEAR(end.y(), c.end.y(), 1e-9);
        const QPointF middle = path.pointAtPercent(0.5);
        EXPECT_NEAR(middle.x(), c.middle.x(), 0.02);
        EXPECT_NEAR(middle.y(), c.middle.y(), 0.02);
    }
}

// A fault stops the reading there: what came before it is kept and the error names it.
TEST(SvgPath, MalformedDataKeepsWhatCameBeforeTheFault)
{
    const struct
    {
        const char *data;
        int elementsKept;
    } cases[] = {
        {"M0 0L5 5L3", 2},
        {"M0 0L5 5X3 3", 2},
        {"M0 0L5 5a1 1 0 2 1 5 5", 2},
        {"M0 0L5 5z3 3", 3},
        {"5 5", 0},
        {"M0 0L5 5#", 2},
        {"M0 0C1 1 2 2", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.data);
        QString error;
        const QPainterPath path = parseSvgPath(QString::fromLatin1(c.data), &error);
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(path.isEmpty() ? 0 : path.elementCount(), c.elementsKept) << segmentsOf(path);
    }
    QString error = QStringLiteral("stale");
    parseSvgPath(u"M0 0", &error);
    EXPECT_TRUE(error.isEmpty()) << "a good reading clears the error";
}

// Every outline icon of the kit reads whole and lies in its 24-unit box.
TEST(SvgPath, EveryKitIconReadsAndFitsItsBox)
{
    const char *names[] = {"person", "globe",  "brokenImage",     "wifiOff", "bolt",
                           "libraryBooksOutline", "back", "categoryOutline", "volumeUp"};
    for (const char *name : names) {
        SCOPED_TRACE(name);
        const QString data = KitStyle::iconPath(QString::fromLatin1(name));
        ASSERT_FALSE(data.isEmpty());
        QString error;
        const QPainterPath path = parseSvgPath(data, &error);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        const QRectF box = path.boundingRect();
        EXPECT_GE(box.width(), 8);
        EXPECT_GE(box.height(), 8);
        EXPECT_TRUE(QRectF(0, 0, 24, 24).adjusted(-1e-6, -1e-6, 1e-6, 1e-6).contains(box))
            << box.x() << "," << box.y() << " " << box.width() << "x" << box.height();
    }
}

} // namespace
