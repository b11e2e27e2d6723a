#include <gtest/gtest.h>

#include "ink_ripple.h"
#include "page_harness.h"

#include <QColor>
#include <QImage>

namespace {

constexpr const char *kRippleOnWhite = R"(
import QtQuick
import Zorkamo.Widgets
Rectangle {
    color: "white"
    InkRipple {
        objectName: "ink"
        x: 20; y: 20; width: 200; height: 100
        radius: 12
        color: "#ff0000"
        center: Qt.point(100, 50)
        opacity: 0
    }
}
)";

bool hasContents(const QQuickItem *item) { return item->flags().testFlag(QQuickItem::ItemHasContents); }

struct RestCase
{
    const char *name;
    double opacity;
    double spread;
    QColor color;
    QSizeF size;
};

// A ripple that shows nothing has no contents, so the scene graph keeps no picture of its size for
// it (a list's every card has one); spread and opaque it paints, and faded out it gives the picture
// back and paints again at the next press.
TEST(InkRipple, HoldsAPictureOnlyWhileItShowsInk)
{
    zt::PageHarness pages(QSize(260, 160));
    QQuickItem *root = pages.loadData(kRippleOnWhite);
    ASSERT_NE(root, nullptr) << pages.errors().join(u'\n').toStdString();
    auto *ink = qobject_cast<InkRipple *>(pages.findByObjectName("ink"));
    ASSERT_NE(ink, nullptr);
    const QPoint middle(20 + 100, 20 + 50);

    const QList<RestCase> resting{
        {"faded out, fully spread", 0, 1, QColor(255, 0, 0), {200, 100}},
        {"opaque, not spread", 1, 0, QColor(255, 0, 0), {200, 100}},
        {"opaque and spread, colourless", 1, 1, QColor(255, 0, 0, 0), {200, 100}},
        {"opaque and spread, no size", 1, 1, QColor(255, 0, 0), {0, 100}},
    };
    for (const RestCase &c : resting) {
        SCOPED_TRACE(c.name);
        ink->setSize(c.size);
        ink->setColor(c.color);
        ink->setSpread(c.spread);
        ink->setOpacity(c.opacity);
        const QImage frame = pages.render();
        EXPECT_FALSE(ink->showsInk());
        EXPECT_FALSE(hasContents(ink));
        EXPECT_EQ(frame.pixelColor(middle), QColor(Qt::white));
    }

    ink->setSize({200, 100});
    ink->setColor(QColor(255, 0, 0));
    for (int press = 1; press <= 2; ++press) {
        SCOPED_TRACE(testing::Message() << "press " << press);
        ink->setSpread(0);
        ink->setOpacity(1);
        EXPECT_FALSE(hasContents(ink)) << "not spread yet";
        ink->setSpread(1);
        QImage frame = pages.render();
        EXPECT_TRUE(hasContents(ink));
        EXPECT_EQ(frame.pixelColor(middle), QColor(255, 0, 0));
        EXPECT_EQ(frame.pixelColor(20, 20), QColor(Qt::white)) << "cut to the rounded box";
        EXPECT_EQ(frame.pixelColor(10, 10), QColor(Qt::white)) << "nothing outside the item";

        ink->setOpacity(0);
        frame = pages.render();
        EXPECT_FALSE(hasContents(ink));
        EXPECT_EQ(frame.pixelColor(middle), QColor(Qt::white));
    }
}

} // namespace
