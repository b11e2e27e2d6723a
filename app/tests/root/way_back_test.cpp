// Every page a learner can open over another has a way back to it on a desktop, which has no
// system back gesture or key: a shown, enabled back control (its bar's leading box, a flat bar's
// arrow, a page's own back button) that, tapped, leaves the page below on top again, after the
// page's exit confirmation where it asks for one.
#include <gtest/gtest.h>

#include "route_walk_test.h"

#include "backend_data.h"
#include "modules/radio/radio_controller.h"
#include "navigation_host.h"

#include <QJsonArray>
#include <QJsonObject>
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

// A desktop window as a laptop opens it, and one a learner narrowed to the phone layout.
const QSize kWindowSizes[] = {QSize(1280, 720), QSize(400, 800)};

class WayBackTest : public RouteWalkTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(WayBackTest, EveryPushedPageLeadsBackToThePageBelow)
{
    // The roots of a stack: the start, the agreement it replaces itself by and the home shell.
    const std::set<QString> roots{Routes::splash, Routes::home, Routes::termsAgreement};
    // The radio's first-visit disclaimer opens a moment after its page, on a real timer: on a
    // busy machine it would be up before the back tap, which would then only close it. Its own
    // test walks it; here it has been read.
    zt::await(sp->setBool(RadioController::disclaimerSeenKey, true));
    const QString below = QStringLiteral("/no-such-page");
    ASSERT_NE(openRoute(below), nullptr) << pages().errors().join(u'\n').toStdString();
    pages().resize(kWindowSizes[GetParam()]);
    auto *host = qobject_cast<zf::NavigationHost *>(pages().root());
    ASSERT_NE(host, nullptr);
    const auto atBelow = [&] {
        return zf::Router::instance().currentRoute() == below && zf::Router::instance().depth() == 1;
    };
    QStringList deadEnds;
    const auto visit = [&](const QString &location, const QVariant &arguments) {
        SCOPED_TRACE(location.toStdString());
        zf::Router::instance().offAll(below);
        pages().render();
        zf::Router::instance().to(location, arguments);
        // While its first loads are on their way, too.
        // The bounds only matter on a busy machine: each wait ends as soon as its page is there.
        zt::runUntil([&] { return host->currentItem() && zf::Router::instance().currentRoute() != below; }, 10s);
        pages().render();
        if (zf::Router::instance().currentRoute() != below) {
            QQuickItem *loading = firstShown(host->currentItem(), kWaysBack);
            if (!loading || !loading->isEnabled())
                deadEnds << location + QStringLiteral(": no way back shown while it loads");
        }
        settleRoute();
        // A page that needs what its opener hands it (a book, a list of words) closes itself
        // without it: nothing is left to go back from.
        if (atBelow())
            return;
        QQuickItem *page = host->currentItem();
        QQuickItem *back = page ? firstShown(page, kWaysBack) : nullptr;
        if (!back || !back->isEnabled()) {
            deadEnds << location + QStringLiteral(": no way back shown");
            return;
        }
        pages().tap(back);
        const auto confirmation = [&] { return firstShown(pages().window().contentItem(), kExitConfirmations); };
        zt::runUntil([&] { return atBelow() || confirmation(); }, 10s);
        if (!atBelow())
            pages().tap(confirmation());
        zt::runUntil(atBelow, 10s);
        settleRoute();
        if (!atBelow())
            deadEnds << location + QStringLiteral(": back leads to %1").arg(zf::Router::instance().currentRoute());
    };
    // Each route as it stands: most pages without what an opener hands them show their empty or
    // failed state.
    for (const zf::RouteEntry &entry : AppPages::pages()) {
        const QString location = routeLocation(entry.name);
        if (!location.contains(u':') && entry.name != Routes::quickReview && !roots.count(entry.name))
            visit(location, {});
    }
    // And the pages that show their content only with what their openers hand them, on the
    // stand-in's first word book and article and one of its notices.
    const QJsonObject book = zt::BackendData::json(QStringLiteral("vocabulary/wordbooks.json")).toArray().first().toObject();
    const QString bookId = book.value(QStringLiteral("wordbookId")).toString();
    const QString title = book.value(QStringLiteral("title")).toString();
    const QString articleId = zt::BackendData::json(QStringLiteral("articles/articles.json"))
                                  .toArray().first().toObject().value(QStringLiteral("articleId")).toString();
    const struct
    {
        QString location;
        QVariant arguments;
    } opened[] = {
        {Routes::readingDetail + QStringLiteral("?id=") + articleId, {}},
        {Routes::wordbookWords, QVariantMap{{QStringLiteral("wordbookId"), bookId}}},
        {Routes::customWordbookManageWords,
         QVariantMap{{QStringLiteral("book"), QVariantMap{{QStringLiteral("id"), bookId}, {QStringLiteral("title"), title},
                                                          {QStringLiteral("wordCount"), book.value(QStringLiteral("wordCount")).toInt()}}}}},
        {Routes::walkman, QVariantMap{{QStringLiteral("bookId"), bookId}, {QStringLiteral("bookName"), title}}},
        {Routes::announcementDetailWithId(QStringLiteral("a-103")), {}},
        {Routes::progressiveLearningWithId(bookId), {}},
    };
    for (const auto &c : opened)
        visit(c.location, c.arguments);
    EXPECT_TRUE(deadEnds.isEmpty()) << deadEnds.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Size, WayBackTest, ::testing::Range(0, int(std::size(kWindowSizes))), [](const ::testing::TestParamInfo<int> &info) {
    return QStringLiteral("%1x%2").arg(kWindowSizes[info.param].width()).arg(kWindowSizes[info.param].height()).toStdString();
});

} // namespace
