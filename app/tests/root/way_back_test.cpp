// Every page a learner can open over another has a way back to it on a desktop, which has no
// system back gesture or key: a shown, enabled back control (its bar's leading box, a flat bar's
// arrow, a page's own back button) that, tapped, leaves the page below on top again, after the
// page's exit confirmation where it asks for one.
#include <gtest/gtest.h>

#include "route_walk_test.h"

#include "navigation_host.h"

#include <QQuickItem>

#include <set>

namespace {

using namespace std::chrono_literals;

// The controls a page offers as its way back, and the confirmations of an exit dialog.
const QStringList kWaysBack{QStringLiteral("leadingBox"), QStringLiteral("simpleBackButton"),
                            QStringLiteral("backButton"), QStringLiteral("detailBack")};
const QStringList kExitConfirmations{QStringLiteral("dialogConfirm"), QStringLiteral("exitConfirmButton")};

QQuickItem *firstShown(QQuickItem *root, const QStringList &names)
{
    for (const QString &name : names)
        if (QQuickItem *item = zt::findShownItem(root, name))
            return item;
    return nullptr;
}

class WayBackTest : public RouteWalkTest
{
};

TEST_F(WayBackTest, EveryPushedPageLeadsBackToThePageBelow)
{
    // The roots of a stack: the start, the agreement it replaces itself by and the home shell.
    const std::set<QString> roots{Routes::splash, Routes::home, Routes::termsAgreement};
    const QString below = QStringLiteral("/no-such-page");
    ASSERT_NE(openRoute(below), nullptr) << pages().errors().join(u'\n').toStdString();
    pages().resize(QSize(1280, 720));
    auto *host = qobject_cast<zf::NavigationHost *>(pages().root());
    ASSERT_NE(host, nullptr);
    const auto atBelow = [&] {
        return zf::Router::instance().currentRoute() == below && zf::Router::instance().depth() == 1;
    };
    QStringList deadEnds;
    for (const zf::RouteEntry &entry : AppPages::pages()) {
        const QString location = routeLocation(entry.name);
        if (location.contains(u':') || entry.name == Routes::quickReview || roots.count(entry.name))
            continue;
        SCOPED_TRACE(location.toStdString());
        zf::Router::instance().offAll(below);
        pages().render();
        zf::Router::instance().to(location);
        settleRoute();
        // A page that needs what its opener hands it (a book, a list of words) closes itself
        // without it: nothing is left to go back from.
        if (atBelow())
            continue;
        QQuickItem *page = host->currentItem();
        ASSERT_NE(page, nullptr);
        QQuickItem *back = firstShown(page, kWaysBack);
        if (!back || !back->isEnabled()) {
            deadEnds << location + QStringLiteral(": no way back shown");
            continue;
        }
        pages().tap(back);
        zt::runUntil(atBelow, 1s);
        if (!atBelow())
            pages().tap(firstShown(pages().window().contentItem(), kExitConfirmations));
        zt::runUntil(atBelow, 2s);
        settleRoute();
        if (!atBelow())
            deadEnds << location + QStringLiteral(": back leads to %1").arg(zf::Router::instance().currentRoute());
    }
    EXPECT_TRUE(deadEnds.isEmpty()) << deadEnds.join(u'\n').toStdString();
}

} // namespace
