#include <gtest/gtest.h>

#include "page_harness.h"
#include "surface_shadow.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

struct ShadowCase
{
    const char *name;
    QSize box;
    double blur;
    double spread;
    double radius;
};

// The whole shadow rendered at the item's full size and tinted, as the item drew it before it
// stretched the straight middle of its sides.
QImage wholeShadow(SurfaceShadow &shadow)
{
    const QSize size = shadow.boundingRect().size().toSize();
    const double e = shadow.extent();
    const QRectF box = shadow.boundingRect().adjusted(e, e, -e, -e).adjusted(-shadow.spread(), -shadow.spread(), shadow.spread(),
                                                                              shadow.spread());
    const QImage mask = SurfaceShadow::render(size, box, shadow.radius() + std::max(0.0, shadow.spread()),
                                              SurfaceShadow::sigmaFor(shadow.blur()));
    QImage tinted(size, QImage::Format_ARGB32_Premultiplied);
    tinted.fill(shadow.color());
    QPainter tint(&tinted);
    tint.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    tint.drawImage(0, 0, mask);
    return tinted;
}

int largestDifference(const QImage &a, const QImage &b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto *ra = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *rb = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            largest = std::max({largest, std::abs(qAlpha(ra[x]) - qAlpha(rb[x])), std::abs(qRed(ra[x]) - qRed(rb[x])),
                                std::abs(qBlue(ra[x]) - qBlue(rb[x]))});
    }
    return largest;
}

// The shapes the pages draw: wide and tall cards (both sides stretched, or one), a small tile
// and a chip (too small to stretch), a shadow grown by its spread.
TEST(SurfaceShadow, APaintedShadowIsTheWholeShadowAtEverySize)
{
    const ShadowCase cases[] = {
        {"wide card", {1122, 334}, 10, 0, 16},
        {"tall panel", {136, 744}, 30, 0, 20},
        {"statistics card", {600, 420}, 30, 2, 24},
        {"tile", {78, 78}, 12, 0, 12},
        {"chip", {16, 16}, 8, 0, 8},
        {"spread bar", {900, 60}, 20, 6, 30},
    };
    for (const ShadowCase &c : cases) {
        SCOPED_TRACE(c.name);
        SurfaceShadow shadow;
        shadow.setColor(QColor(40, 90, 200, 90));
        shadow.setBlur(c.blur);
        shadow.setSpread(c.spread);
        shadow.setRadius(c.radius);
        shadow.setSize(QSizeF(c.box) + QSizeF(2 * shadow.extent(), 2 * shadow.extent()));
        const QImage painted = shadow.toImage();
        const QImage whole = wholeShadow(shadow);
        ASSERT_EQ(painted.size(), whole.size());
        EXPECT_LE(largestDifference(painted, whole), 1);
        // Painted again at another size, the mask follows it.
        shadow.setSize(shadow.size() + QSizeF(37, 5));
        EXPECT_LE(largestDifference(shadow.toImage(), wholeShadow(shadow)), 1);
    }
}

TEST(SurfaceShadow, KeptMasksAreTheShapesAskedFor)
{
    const QSize size(200, 120);
    const QRectF box(40, 40, 120, 40);
    const QImage first = SurfaceShadow::cachedRender(size, box, 8, 12);
    EXPECT_EQ(SurfaceShadow::cachedRender(size, box, 8, 12), first);
    // The same numbers in other places are other shadows.
    EXPECT_EQ(SurfaceShadow::cachedRender(size, box, 12, 8), SurfaceShadow::render(size, box, 12, 8));
    EXPECT_NE(SurfaceShadow::cachedRender(size, box, 12, 8), first);
    EXPECT_EQ(SurfaceShadow::cachedRender(size, box.translated(4, 0), 8, 12), SurfaceShadow::render(size, box.translated(4, 0), 8, 12));
}

// The blur, worked out the plain way: each pixel the average of the 2r + 1 around it along a row,
// then along a column (those past the edge count as transparent), three times over; the radius of
// the boxes is the one whose three passes come nearest the Gaussian of `sigma`.
QImage plainBlur(const QImage &mask, double sigma)
{
    const int w = mask.width();
    const int h = mask.height();
    const int r = std::max(1, int(std::lround((std::sqrt(4 * sigma * sigma + 1) - 1) / 2)));
    std::vector<double> data(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            data[size_t(y) * w + x] = mask.constScanLine(y)[x];
    const auto pass = [&](bool alongRows) {
        const std::vector<double> in = data;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                double sum = 0;
                for (int d = -r; d <= r; ++d) {
                    const int xx = alongRows ? x + d : x;
                    const int yy = alongRows ? y : y + d;
                    if (xx >= 0 && xx < w && yy >= 0 && yy < h)
                        sum += in[size_t(yy) * w + xx];
                }
                data[size_t(y) * w + x] = sum / (2 * r + 1);
            }
    };
    for (int i = 0; i < 3; ++i) {
        pass(true);
        pass(false);
    }
    QImage out(mask.size(), QImage::Format_Alpha8);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            out.scanLine(y)[x] = uchar(std::clamp(std::lround(data[size_t(y) * w + x]), 0L, 255L));
    return out;
}

// A mask is the rounded box blurred: wide, tall, a box larger than its blur and one smaller, a
// mask a single row high.
TEST(SurfaceShadow, AMaskIsItsBoxBlurred)
{
    const struct
    {
        const char *name;
        QSize size;
        QRectF box;
        double radius;
        double sigma;
    } cases[] = {
        {"wide", {230, 90}, {30, 30, 170, 30}, 12, 9},
        {"tall", {70, 260}, {20, 20, 30, 220}, 8, 6},
        {"small box", {60, 60}, {25, 25, 10, 10}, 4, 14},
        {"one row", {120, 1}, {10, -2, 100, 5}, 0, 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QImage blurred = SurfaceShadow::render(c.size, c.box, c.radius, c.sigma);
        const QImage expected = plainBlur(SurfaceShadow::render(c.size, c.box, c.radius, 0), c.sigma);
        ASSERT_EQ(blurred.size(), expected.size());
        int largest = 0;
        for (int y = 0; y < c.size.height(); ++y)
            for (int x = 0; x < c.size.width(); ++x)
                largest = std::max(largest, std::abs(int(blurred.constScanLine(y)[x]) - int(expected.constScanLine(y)[x])));
        EXPECT_LE(largest, 1);
    }
}

// A shadow made while hidden (a dialog's card before the dialog opens) is drawn once it shows,
// and the window shows what the item says it draws, in its corners and its stretched sides.
TEST(SurfaceShadow, AShadowMadeHiddenIsDrawnWhenItShows)
{
    zt::PageHarness pages(QSize(300, 220));
    QQuickItem *root = pages.loadData(R"(
import QtQuick
import Zorkamo.Widgets
Rectangle {
    color: "white"
    Item {
        objectName: "holder"
        anchors.fill: parent
        visible: false
        ShadowOf {
            objectName: "shadow"
            target: box
            shadow: ({color: "black", x: 0, y: 0, blur: 12, spread: 0})
            cornerRadius: 8
        }
        Rectangle { id: box; x: 60; y: 60; width: 180; height: 100; color: "white" }
    }
}
)");
    ASSERT_NE(root, nullptr) << pages.errors().join(u'\n').toStdString();
    const QPoint beside(56, 110); // just left of the box, inside its shadow
    EXPECT_EQ(pages.render().pixelColor(beside), QColor(Qt::white));
    pages.findByObjectName(QStringLiteral("holder"))->setVisible(true);
    const QImage frame = pages.render();
    EXPECT_LT(frame.pixelColor(beside).lightness(), 230);

    auto *shadow = qobject_cast<SurfaceShadow *>(pages.findByObjectName(QStringLiteral("shadow")));
    ASSERT_NE(shadow, nullptr);
    QImage expected(pages.window().size(), QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::white);
    {
        QPainter painter(&expected);
        painter.drawImage(shadow->position(), shadow->toImage());
        painter.fillRect(QRect(60, 60, 180, 100), Qt::white);
    }
    // Every pixel: the corners, the stretched sides and the seams between them.
    EXPECT_LE(largestDifference(frame.convertToFormat(QImage::Format_ARGB32_Premultiplied), expected), 2);
}

// A shadow that changes size inside a moved, clipped part of the window (a card of a scrolled
// list growing as its content loads) is drawn where its item is and cut by the clip, as a window
// that shows the same scene from the start draws it: on the software renderer the pieces made
// for the new size take their place and clip from the node they hang under.
TEST(SurfaceShadow, AResizedShadowStaysInItsPlaceAndItsClip)
{
    const QByteArray scene = R"(
import QtQuick
import Zorkamo.Widgets
Rectangle {
    property real boxWidth: 160
    color: "white"
    Item {
        x: 90
        y: 40
        width: 190
        height: 120
        clip: true
        Item {
            x: 10
            y: 50
            ShadowOf {
                target: box
                shadow: ({color: "black", x: 0, y: 4, blur: 12, spread: 0})
                cornerRadius: 8
            }
            Rectangle { id: box; width: parent.parent.parent.boxWidth; height: 200; color: "white" }
        }
    }
}
)";
    const QSize size(300, 220);
    zt::PageHarness moved(size);
    QQuickItem *root = moved.loadData(scene);
    ASSERT_NE(root, nullptr) << moved.errors().join(u'\n').toStdString();
    moved.render();
    root->setProperty("boxWidth", 120);
    const QImage frame = moved.render();

    zt::PageHarness fresh(size);
    QQuickItem *freshRoot = fresh.loadData(scene, {{QStringLiteral("boxWidth"), 120}});
    ASSERT_NE(freshRoot, nullptr) << fresh.errors().join(u'\n').toStdString();
    const QImage expected = fresh.render();

    ASSERT_EQ(frame.size(), expected.size());
    EXPECT_LE(largestDifference(frame.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                                expected.convertToFormat(QImage::Format_ARGB32_Premultiplied)),
              2);
    // Nothing of it outside the clip (above its top left corner), some of it inside.
    EXPECT_EQ(frame.pixelColor(40, 40), QColor(Qt::white));
    EXPECT_LT(frame.pixelColor(97, 100).lightness(), 250);
}

} // namespace
