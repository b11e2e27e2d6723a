#include <gtest/gtest.h>

#include "cached_paint_item.h"
#include "gradient_surface.h"
#include "kept_images.h"
#include "page_harness.h"

#include <QImage>
#include <QPainter>
#include <QSemaphore>
#include <QThread>

#include <atomic>
#include <cstdlib>
#include <thread>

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

// An image one thread is making is waited for by another that asks for it, not made twice, while
// other images are found and made meanwhile.
TEST(KeptImages, AnImageBeingMadeIsWaitedForNotMadeTwice)
{
    KeptImages kept(1 << 20);
    std::atomic_int makes{0};
    QSemaphore making, finish;
    const auto slowRed = [&] {
        ++makes;
        making.release();
        finish.acquire();
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::red);
        return image;
    };
    QImage first, second;
    std::thread maker([&] { first = kept.get("red", slowRed); });
    making.acquire();
    const QImage blue = kept.get("blue", [] {
        QImage image(2, 2, QImage::Format_RGB32);
        image.fill(Qt::blue);
        return image;
    });
    EXPECT_EQ(blue.pixelColor(0, 0), QColor(Qt::blue)) << "not held up by the red one";
    std::thread waiter([&] { second = kept.get("red", slowRed); });
    QThread::msleep(30);
    finish.release(2); // enough for a second make too, so that a fault fails instead of hanging
    maker.join();
    waiter.join();
    EXPECT_EQ(makes.load(), 1);
    EXPECT_EQ(second.cacheKey(), first.cacheKey());
    EXPECT_EQ(second.pixelColor(1, 1), QColor(Qt::red));
}

// A surface painted ahead on a worker is the picture a surface of that look and size shows: it
// paints nothing itself and shows its gradient, border and corners. Another look is painted in
// place.
TEST(CachedPaintItem, ASurfacePaintedAheadIsShownWithoutPaintingAgain)
{
    zt::PageHarness pages(QSize(300, 200));
    const QVariantList colors{QColor(200, 20, 20), QColor(20, 20, 200)};
    const int before = CachedPaintItem::paintCount();
    GradientSurface::paintAhead(QSizeF(211, 97), pages.window().effectiveDevicePixelRatio(), colors, 12, QColor(0, 0, 0), 2);
    CachedPaintItem::waitForPaintsAhead();
    EXPECT_EQ(CachedPaintItem::paintCount() - before, 1);

    QQuickItem *root = pages.loadData(R"(
import QtQuick
import Zorkamo.Widgets
Rectangle {
    color: "white"
    GradientSurface {
        objectName: "ahead"
        x: 10; y: 10; width: 211; height: 97
        radius: 12; borderColor: "black"; borderWidth: 2
        colors: ["#c81414", "#1414c8"]
    }
    GradientSurface {
        objectName: "other"
        x: 10; y: 120; width: 211; height: 60
        colors: ["#20a020"]
    }
}
)");
    ASSERT_NE(root, nullptr) << pages.errors().join(u'\n').toStdString();
    const QImage frame = pages.render();
    EXPECT_EQ(CachedPaintItem::paintCount() - before, 2) << "only the other look was painted";
    EXPECT_LE(distance(frame.pixelColor(20, 20), QColor(200, 20, 20)), 40);
    EXPECT_LE(distance(frame.pixelColor(210, 96), QColor(20, 20, 200)), 40);
    EXPECT_LE(distance(frame.pixelColor(10 + 105, 10), QColor(0, 0, 0)), 8) << "its border";
    EXPECT_EQ(frame.pixelColor(10, 10), QColor(Qt::white)) << "its rounded corner";

}

} // namespace
