// Scrolling the learning statistics page of the fixture learner (a full month of records, the
// stand-in's 100 learners on the leaderboard) in a 1300 × 740 window: each list is moved from
// its top to its end and back, one step of 12 px per swapped frame, and the intervals between
// swapped frames are reported (median, 95th percentile, the longest, and how many exceeded
// 16.7 ms and 33.3 ms). Run it on the window system, whose renderer the learner gets (under Xvfb:
// `DISPLAY=:N QT_QPA_PLATFORM=xcb`); it defaults to the offscreen platform.
// Nothing fails on a slow figure.
#include "in_process_session.h"

#include "config/app_routes.h"

#include "router.h"
#include "secret_store.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using namespace std::chrono_literals;

using zb::settle;
using zb::waitFor;
using zb::loadAverage;

class ScrollSession : public zb::InProcessSession
{
public:
    ScrollSession() : zb::InProcessSession(QSize(1300, 740)) {}
};

struct Figures
{
    QString name;
    int frames = 0;
    double contentHeight = 0;
    double median = 0, p95 = 0, longest = 0;
    int over16 = 0, over33 = 0;
};

// Moves `list` down to its end and back up, one step per swapped frame.
Figures scroll(ScrollSession &s, const QString &name, QQuickItem *list)
{
    Figures f{.name = name};
    const double end = std::max(0.0, list->property("contentHeight").toDouble() - list->height());
    f.contentHeight = list->property("contentHeight").toDouble();
    std::vector<double> intervals;
    QElapsedTimer clock;
    double last = -1;
    double y = 0;
    bool down = true;
    const zb::WatchdogScope guard(QStringLiteral("the scroll of %1 down and back (60000 ms)").arg(name),
                                  60s + zb::waitGrace);
    QEventLoop loop;
    const auto connection = QObject::connect(&s.window(), &QQuickWindow::frameSwapped, &loop, [&] {
        const double now = clock.nsecsElapsed() / 1e6;
        if (last >= 0)
            intervals.push_back(now - last);
        last = now;
        y += down ? 12 : -12;
        if (down && y >= end) {
            y = end;
            down = false;
        } else if (!down && y <= 0) {
            loop.quit();
            return;
        }
        list->setProperty("contentY", y);
        s.window().requestUpdate();
    });
    QTimer::singleShot(60s, &loop, &QEventLoop::quit);
    clock.start();
    list->setProperty("contentY", 0);
    s.window().requestUpdate();
    loop.exec();
    QObject::disconnect(connection);
    f.frames = int(intervals.size());
    if (!intervals.empty()) {
        std::sort(intervals.begin(), intervals.end());
        f.median = intervals[intervals.size() / 2];
        f.p95 = intervals[std::min(intervals.size() - 1, intervals.size() * 95 / 100)];
        f.longest = intervals.back();
        f.over16 = int(std::count_if(intervals.begin(), intervals.end(), [](double v) { return v > 16.7; }));
        f.over33 = int(std::count_if(intervals.begin(), intervals.end(), [](double v) { return v > 33.3; }));
    }
    return f;
}

} // namespace

int main(int argc, char **argv)
{
    zb::prepareProcess();
    // The renderer the application gets, not the page tests' software one.
    qputenv("ZORKAMO_NATIVE_RENDERER", "1");
    QGuiApplication app(argc, argv);
    zf::MemorySecretStore secrets;
    zf::SecretStore::setDefault(&secrets);
    const QString startLoad = loadAverage();
    std::vector<Figures> rows;
    QString renderer;
    {
        ScrollSession s;
        if (!s.begin())
            return 1;
        s.window().show();
        zf::Router::instance().to(Routes::learningStatistics);
        QQuickItem *statistics = nullptr;
        waitFor([&] {
            statistics = s.item(QStringLiteral("statisticsTablet"));
            if (!statistics || !statistics->isVisible())
                statistics = s.item(QStringLiteral("statisticsList"));
            return statistics && statistics->isVisible() && statistics->property("contentHeight").toDouble() > s.window().height();
        });
        settle(1500ms); // the cards' fade-in
        const QSGRendererInterface *rif = s.window().rendererInterface();
        renderer = QString::fromLatin1(!rif ? "no" : rif->graphicsApi() == QSGRendererInterface::Software ? "software" : "OpenGL (RHI)");
        if (statistics) {
            rows.push_back(scroll(s, QStringLiteral("statistics tab (cards, 30-day calendar)"), statistics));
            // The same without the blur behind the list, to show what the blur costs.
            if (QQuickItem *blur = s.item(QStringLiteral("listBlur"))) {
                blur->setVisible(false);
                rows.push_back(scroll(s, QStringLiteral("  the same, the blur hidden"), statistics));
                blur->setVisible(true);
            }
        }
        // The leaderboard tab, as its tab button switches it.
        if (QObject *controller = s.host->currentItem() ? s.host->currentItem()->property("controller").value<QObject *>() : nullptr)
            QMetaObject::invokeMethod(controller, "switchTab", Q_ARG(int, 1));
        QQuickItem *leaderboard = nullptr;
        waitFor([&] {
            leaderboard = s.item(QStringLiteral("leaderboardList"));
            return leaderboard && leaderboard->isVisible() && leaderboard->property("contentHeight").toDouble() > 20 * 40;
        });
        settle(1000ms);
        if (leaderboard)
            rows.push_back(scroll(s, QStringLiteral("leaderboard (100 rows)"), leaderboard));
        s.end();
    }
    std::printf("\nScrolling the statistics page, 1300 x 740, platform %s, %s renderer; load average %s at the start, %s at the end; %d cores\n",
                qPrintable(QGuiApplication::platformName()), qPrintable(renderer), qPrintable(startLoad),
                qPrintable(loadAverage()), QThread::idealThreadCount());
    std::printf("%-42s %7s %9s %9s %9s %9s %8s %8s\n", "list", "frames", "height", "median", "p95", "longest", ">16.7ms", ">33.3ms");
    for (const Figures &f : rows)
        std::printf("%-42s %7d %7.0fpx %7.1fms %7.1fms %7.1fms %8d %8d\n", qPrintable(f.name), f.frames, f.contentHeight, f.median,
                    f.p95, f.longest, f.over16, f.over33);
    if (rows.size() < 3)
        std::printf("(a list did not appear: %zu of 3 measured)\n", rows.size());
    std::fflush(stdout);
    zb::releaseProcess();
    return 0;
}
