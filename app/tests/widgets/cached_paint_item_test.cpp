#include <gtest/gtest.h>

#include "cached_paint_item.h"
#include "gradient_surface.h"
#include "page_harness.h"

#include <QImage>
#include <QPainter>

#include <cstdlib>

namespace {

int distance(const QColor &a, const QColor &b)
{
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue()),
                     std::abs(a.alpha() - b.alpha())});
}

// What `surface` draws over a white window at its place, as the window would show it.
QImage overWhite(QQuickWindow &window, QQuickItem &item, const QImage &picture)
{
    QImage expected(window.size(), QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::white);
    QPainter painter(&expected);
    painter.drawImage(item.mapToScene(QPointF(0, 0)), picture);
    return expected;
}

struct SurfaceCase
{
    const char *name;
    QSizeF size;
    QVariantList colors;
    double radius;
    QColor border;
    double borderWidth;
};

// Each shape the pages use: a page's opaque background, a rounded card with three stops and a
// border, a translucent chip, a card whose size is not a whole number of pixels.
TEST(CachedPaintItem, ASurfaceDrawsItsGradientCornersAndBorderInTheWindow)
{
    const QList<SurfaceCase> cases{
        {"page background", {300, 200}, {QColor(250, 0, 0), QColor(0, 0, 250)}, 0, Qt::transparent, 0},
        {"rounded card", {240, 120}, {QColor(10, 200, 10), QColor(200, 200, 10), QColor(10, 10, 200)}, 16, QColor(0, 0, 0), 2},
        {"translucent chip", {90, 30}, {QColor(20, 40, 200, 128)}, 15, Qt::transparent, 0},
        {"fractional card", {150.5, 60.25}, {QColor(0, 120, 0), QColor(0, 0, 120)}, 0, Qt::transparent, 0},
    };
    for (const SurfaceCase &c : cases) {
        SCOPED_TRACE(c.name);
        zt::PageHarness pages(QSize(320, 240));
        QQuickItem *root = pages.loadData("import QtQuick\nRectangle { color: \"white\" }");
        ASSERT_NE(root, nullptr) << pages.errors().join(u'\n').toStdString();
        GradientSurface surface(root);
        surface.setPosition(QPointF(10, 10));
        surface.setSize(c.size);
        surface.setColors(c.colors);
        surface.setRadius(c.radius);
        surface.setBorderColor(c.border);
        surface.setBorderWidth(c.borderWidth);

        const QImage picture = surface.toImage();
        ASSERT_EQ(picture.size(), QSize(std::ceil(c.size.width()), std::ceil(c.size.height())));
        const int w = int(c.size.width()), h = int(c.size.height());
        const int in = int(c.radius / 2 + c.borderWidth + 3); // inside the rounding and the border
        // The gradient runs from the first colour at the top left to the last at the bottom right.
        EXPECT_LE(distance(picture.pixelColor(in, in), c.colors.first().value<QColor>()), 40);
        EXPECT_LE(distance(picture.pixelColor(w - 1 - in, h - 1 - in), c.colors.last().value<QColor>()), 40);
        if (c.radius > 0)
            EXPECT_EQ(picture.pixelColor(0, 0).alpha(), 0) << "a rounded corner stays clear";
        if (c.borderWidth > 0)
            EXPECT_LE(distance(picture.pixelColor(w / 2, 0), c.border), 8) << "the border lies inside the box";

        // The window shows that picture where the item is, its last row and column too.
        const QImage frame = pages.render();
        const QImage expected = overWhite(pages.window(), surface, picture);
        for (const QPoint at : {QPoint(10 + in, 10 + in), QPoint(10 + w / 2, 10 + h / 2), QPoint(10 + w - 1, 10 + h / 2),
                                QPoint(10 + w / 2, 10 + h - 1), QPoint(10, 10)}) {
            SCOPED_TRACE(testing::Message() << at.x() << "," << at.y());
            EXPECT_LE(distance(frame.pixelColor(at), expected.pixelColor(at)), 3);
        }
        EXPECT_EQ(frame.pixelColor(10 + int(std::ceil(c.size.width())) + 1, 10 + h / 2), QColor(Qt::white)) << "nothing past it";
    }
}

// Twenty cards alike are painted once; a card whose colour changes is painted anew and shows its
// new colour, the others keep theirs; one that grows is painted at its new size.
TEST(CachedPaintItem, SurfacesAlikeSharePicturesAndAChangeRepaintsOnlyItsOwn)
{
    zt::PageHarness pages(QSize(400, 300));
    const int before = CachedPaintItem::paintCount();
    QQuickItem *root = pages.loadData(R"(
import QtQuick
import Zorkamo.Widgets
Rectangle {
    color: "white"
    Grid {
        columns: 5
        spacing: 4
        Repeater {
            model: 20
            GradientSurface {
                objectName: "card" + index
                width: 70; height: 50
                radius: 6
                colors: ["#123456", "#654321"]
            }
        }
    }
}
)");
    ASSERT_NE(root, nullptr) << pages.errors().join(u'\n').toStdString();
    QImage frame = pages.render();
    EXPECT_EQ(CachedPaintItem::paintCount() - before, 1);
    EXPECT_LE(distance(frame.pixelColor(35, 25), QColor("#123456")), 60);

    auto *first = qobject_cast<GradientSurface *>(pages.findByObjectName(QStringLiteral("card0")));
    ASSERT_NE(first, nullptr);
    first->setColors({QColor(240, 10, 10)});
    frame = pages.render();
    EXPECT_EQ(CachedPaintItem::paintCount() - before, 2);
    EXPECT_LE(distance(frame.pixelColor(35, 25), QColor(240, 10, 10)), 2);
    EXPECT_GT(distance(frame.pixelColor(74 + 35, 25), QColor(240, 10, 10)), 100) << "the second card keeps its colours";

    first->setSize(QSizeF(140, 50));
    frame = pages.render();
    EXPECT_EQ(CachedPaintItem::paintCount() - before, 3);
    EXPECT_LE(distance(frame.pixelColor(130, 25), QColor(240, 10, 10)), 2) << "painted over its new width";
}

// A surface made hidden (a dialog's card before the dialog opens) is painted when it shows.
TEST(CachedPaintItem, AHiddenSurfacePaintsWhenItShows)
{
    zt::PageHarness pages(QSize(200, 120));
    QQuickItem *root = pages.loadData(R"(
import QtQuick
import Zorkamo.Widgets
Rectangle {
    color: "white"
    GradientSurface {
        objectName: "card"
        visible: false
        x: 20; y: 20; width: 100; height: 60
        colors: ["#0a8a3a"]
    }
}
)");
    ASSERT_NE(root, nullptr) << pages.errors().join(u'\n').toStdString();
    const int before = CachedPaintItem::paintCount();
    EXPECT_EQ(pages.render().pixelColor(70, 50), QColor(Qt::white));
    EXPECT_EQ(CachedPaintItem::paintCount(), before);
    pages.findByObjectName(QStringLiteral("card"))->setVisible(true);
    EXPECT_EQ(pages.render().pixelColor(70, 50), QColor("#0a8a3a"));
    EXPECT_EQ(CachedPaintItem::paintCount() - before, 1);
}

} // namespace
