// Time to a usable page, every figure side by side in one run:
//
// - the first page: the host program started in turns with the minimal Qt Quick window, each a
//   fresh process on the offscreen platform, against the stand-in backend program on loopback.
//   "first frame" is the first QQuickWindow::frameSwapped of the window, "first page" the first
//   one after the first route's page (the splash) was made, "home" the first one after the home
//   shell was made (its first tab drawn, the terms accepted beforehand);
// - memory: the resident set of the host at the home shell and of the minimal window, each after
//   10 s idle, with the shares of the host's by what the mappings hold;
// - route opening: in this process, every route of the application's route table opened over
//   the home shell (a signed-in fixture user, the stand-in backend in this process, fixture
//   arguments where a route needs them), the time from the navigation call to the swap of the
//   first frame drawn with its page in the window, the first and the second time;
// - the dictionary: from the last keystroke (Return in the search field) to the swap of the first
//   frame with the suggestion list, and from the tap on a hit to that of the first frame with its
//   entry, against the stand-in; beside them the same look-ups as queries on an SQLite FTS5 table
//   of the same data set, the floor of a local look-up. The stand-in answers on this thread, the
//   first hit's entry (asked for while the list shows) before the list's frame can begin, so the
//   list's own drawing is given too: from that frame's synchronization to its swap.
//
// On the offscreen platform (the default) frames are drawn by Qt Quick's software renderer (that
// platform has no OpenGL): a swapped frame is one painted into the window's backing store. On an
// X display (QT_QPA_PLATFORM=xcb with DISPLAY set, e.g. under xvfb-run) the run is made twice:
// with OpenGL in this process (the host told so by QSG_RHI_BACKEND), then in a child process with
// the software renderer (the host by its own choice, the probe of the driver included), and the
// figures of the two are printed side by side with their ratios. Nothing fails on a slow figure.
#include "page_session.h"
#include "program_run.h"
#include "watchdog.h"

#include "config/app_routes.h"
#include "modules/app_pages/app_pages.h"
#include "modules/dictionary/dictionary_controller.h"

#include "dictionary_standins.h"

#include "router.h"
#include "secret_store.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QProcess>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>

// The stand-in backend program this build made (pages_bench_paths.cpp).
const char *zorkamoBackendPath();

namespace {

using namespace std::chrono_literals;

using zb::loadAverage;

// What the closing summary prints, gathered as the benchmarks run.
struct Summary
{
    QStringList lines;
    std::vector<std::pair<QString, double>> figures; // the figures the two renderers are compared by
    void add(const QString &line) { lines << line; }
    void figure(const QString &name, double value) { figures.emplace_back(name, value); }
};
Summary &summary()
{
    static Summary s;
    return s;
}

// ---- the renderer

enum class Renderer { Offscreen, OpenGL, Software };

// This run's renderer: the software renderer's child says so in ZORKAMO_PAGES_RENDERER; on an X
// display the first run is OpenGL's; elsewhere the offscreen platform's software renderer.
Renderer renderer()
{
    static const Renderer chosen = [] {
        if (qEnvironmentVariable("ZORKAMO_PAGES_RENDERER") == QStringLiteral("software"))
            return Renderer::Software;
        if (qgetenv("QT_QPA_PLATFORM") == "xcb" && qEnvironmentVariableIsSet("DISPLAY"))
            return Renderer::OpenGL;
        return Renderer::Offscreen;
    }();
    return chosen;
}

// What the programs this run starts are given for its renderer: the display, and OpenGL named by
// Qt's variable (the host's choice would be the software renderer on a CPU rasteriser).
QProcessEnvironment rendererEnvironment(bool host)
{
    QProcessEnvironment env;
    if (renderer() == Renderer::Offscreen)
        return env;
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"), qEnvironmentVariable("DISPLAY"));
    if (renderer() == Renderer::OpenGL)
        env.insert(QStringLiteral("QSG_RHI_BACKEND"), QStringLiteral("opengl"));
    else if (!host)
        env.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
    return env;
}

QProcessEnvironment with(QProcessEnvironment env, const QProcessEnvironment &more)
{
    env.insert(more);
    return env;
}

// ---- programs

// A home folder in which the terms are accepted, so that the splash hands over to the home shell.
void acceptTerms(const QString &home)
{
    const QString folder = home + QStringLiteral("/data/Zorkamo");
    QDir().mkpath(folder);
    QSaveFile file(folder + QStringLiteral("/preferences.json"));
    file.open(QIODevice::WriteOnly);
    file.write(R"({"format":"zorkamo-preferences","version":1,"values":{"hasAgreedToTerms":{"kind":"bool","value":true}}})");
    file.commit();
}

struct Programs
{
    QTemporaryDir folder;
    std::unique_ptr<zb::BackendProgram> backend;
    QString home() const { return folder.path() + QStringLiteral("/home"); }
    QString minimalHome() const { return folder.path() + QStringLiteral("/minimal"); }
};

Programs &programs()
{
    static Programs p = [] {
        Programs made;
        made.backend = std::make_unique<zb::BackendProgram>(QString::fromUtf8(zorkamoBackendPath()), made.folder.path());
        acceptTerms(made.home());
        QDir().mkpath(made.minimalHome());
        return made;
    }();
    return p;
}

// Both programs in turns within each iteration, so that a change in the machine's speed weighs on
// both alike; the counters are the medians and their ratios to the minimal window's first frame.
void BM_FirstPageInTurns(benchmark::State &state)
{
    Programs &p = programs();
    if (!p.backend->isRunning()) {
        state.SkipWithError("the stand-in backend did not start");
        return;
    }
    std::vector<double> minimal, firstFrame, firstPage, home;
    int routes = -1;
    for (auto _ : state) {
        const zb::Start reference =
            zb::startUp(QString::fromUtf8(zb::minimalWindowPath()), p.minimalHome(), false, rendererEnvironment(false));
        zb::ProgramRun host(QString::fromUtf8(zb::clientProgramPath()), p.home(),
                            with(p.backend->environment(), rendererEnvironment(true)));
        const double frame = host.waitFor("first frame shown");
        const double page = host.waitFor("first page shown");
        const double shell = host.waitFor("page shown: /home", 30s);
        if (reference.firstFrameMs < 0 || frame < 0 || page < 0 || shell < 0) {
            state.SkipWithError("a program reported no frame");
            return;
        }
        static const QRegularExpression count(QStringLiteral("routes: (\\d+)"));
        if (const auto match = count.match(QString::fromUtf8(host.output())); match.hasMatch())
            routes = match.captured(1).toInt();
        minimal.push_back(reference.firstFrameMs);
        firstFrame.push_back(frame);
        firstPage.push_back(page);
        home.push_back(shell);
        state.SetIterationTime(page / 1000);
    }
    const double reference = zb::median(minimal);
    state.counters["minimal_ms"] = reference;
    state.counters["first_frame_ms"] = zb::median(firstFrame);
    state.counters["first_page_ms"] = zb::median(firstPage);
    state.counters["home_ms"] = zb::median(home);
    state.counters["frame_ratio"] = zb::median(firstFrame) / reference;
    state.counters["page_ratio"] = zb::median(firstPage) / reference;
    state.counters["routes"] = routes;
    summary().figure(QStringLiteral("minimal window, first frame (ms)"), reference);
    summary().figure(QStringLiteral("host first frame (ms)"), zb::median(firstFrame));
    summary().figure(QStringLiteral("first page, splash drawn (ms)"), zb::median(firstPage));
    summary().figure(QStringLiteral("home shell drawn at start-up (ms)"), zb::median(home));
    summary().add(QStringLiteral("start-up (medians of %1, load %2): minimal window first frame %3 ms; host first frame %4 ms "
                                 "(%5x), first page (splash) %6 ms (%7x, goal <= 3x), home shell drawn %8 ms")
                      .arg(minimal.size())
                      .arg(loadAverage())
                      .arg(reference, 0, 'f', 1)
                      .arg(zb::median(firstFrame), 0, 'f', 1)
                      .arg(zb::median(firstFrame) / reference, 0, 'f', 2)
                      .arg(zb::median(firstPage), 0, 'f', 1)
                      .arg(zb::median(firstPage) / reference, 0, 'f', 2)
                      .arg(zb::median(home), 0, 'f', 1));
}

QString megabytes(qint64 kb) { return QString::number(kb / 1024.0, 'f', 1) + QStringLiteral(" MB"); }

// The host at the home shell and the minimal window, side by side, each 10 s after it drew.
void BM_IdleMemory(benchmark::State &state)
{
    Programs &p = programs();
    for (auto _ : state) {
        zb::ProgramRun host(QString::fromUtf8(zb::clientProgramPath()), p.home(),
                            with(p.backend->environment(), rendererEnvironment(true)));
        zb::ProgramRun minimal(QString::fromUtf8(zb::minimalWindowPath()), p.minimalHome(), rendererEnvironment(false),
                               {QStringLiteral("--stay")});
        if (host.waitFor("page shown: /home", 30s) < 0 || minimal.waitFor("first frame shown") < 0) {
            state.SkipWithError("a program reported no frame");
            return;
        }
        host.idle(10s);
        const zb::Memory hostMemory = zb::residentMemory(host.pid());
        const zb::Memory minimalMemory = zb::residentMemory(minimal.pid());
        state.counters["host_rss_mb"] = hostMemory.residentKb / 1024.0;
        state.counters["minimal_rss_mb"] = minimalMemory.residentKb / 1024.0;
        state.counters["ratio"] = double(hostMemory.residentKb) / double(std::max<qint64>(1, minimalMemory.residentKb));
        summary().figure(QStringLiteral("host at the home shell after 10 s idle (MB)"), hostMemory.residentKb / 1024.0);
        summary().figure(QStringLiteral("minimal window after 10 s idle (MB)"), minimalMemory.residentKb / 1024.0);
        summary().add(QStringLiteral("memory after 10 s idle (load %1): host at the home shell %2, minimal window %3 (%4x)")
                          .arg(loadAverage(), megabytes(hostMemory.residentKb), megabytes(minimalMemory.residentKb))
                          .arg(double(hostMemory.residentKb) / double(std::max<qint64>(1, minimalMemory.residentKb)), 0, 'f', 2));
        for (int i = 0; i < hostMemory.shares.size(); ++i) {
            qint64 inMinimal = 0;
            for (const auto &[name, kb] : minimalMemory.shares)
                if (name == hostMemory.shares[i].first)
                    inMinimal = kb;
            summary().add(QStringLiteral("  %1: %2 (minimal window %3)")
                              .arg(hostMemory.shares[i].first, megabytes(hostMemory.shares[i].second), megabytes(inMinimal)));
        }
    }
}

// ---- this process: the route table over the home shell (page_session.h)

using zb::PageSession;
using zb::RouteCase;
using zb::backHome;
using zb::open;
using zb::openStartPages;
using zb::routeCases;
using zb::session;
using zb::settle;
using zb::untilFrame;

bool g_startPagesOpened = false;

PageSession *sessionAtHome()
{
    PageSession *s = session();
    if (s && !g_startPagesOpened) {
        g_startPagesOpened = true;
        double splash = -1, home = -1;
        openStartPages(*s, &splash, &home);
        for (RouteCase &c : routeCases()) {
            if (c.name == Routes::splash)
                c.first = splash;
            if (c.name == Routes::home)
                c.first = home;
        }
    }
    return s;
}

void openRound(benchmark::State &state, double RouteCase::*figure)
{
    PageSession *s = sessionAtHome();
    if (!s) {
        state.SkipWithError("the page session did not start");
        return;
    }
    std::vector<double> opened;
    int skipped = 0;
    for (auto _ : state) {
        for (RouteCase &c : routeCases()) {
            if (!c.skipped.isEmpty()) {
                ++skipped;
                continue;
            }
            if (c.*figure < 0) {
                backHome(*s);
                if (c.prepare) {
                    const QString failed = c.prepare(*s, c);
                    if (!failed.isEmpty()) {
                        std::fprintf(stderr, "%s: %s\n", qPrintable(c.name), qPrintable(failed));
                        continue;
                    }
                }
                // The home shell is the stack's root: it opens in place of what is there.
                c.*figure = open(*s, c.location, c.arguments, c.name == Routes::home);
                settle(300ms); // its loads answer before the next route opens
            }
            if (c.*figure >= 0)
                opened.push_back(c.*figure);
        }
        backHome(*s);
        state.SetIterationTime(std::max(1.0, zb::median(opened)) / 1000);
    }
    std::vector<double> sorted = opened;
    std::sort(sorted.begin(), sorted.end());
    state.counters["routes"] = double(routeCases().size());
    state.counters["opened"] = double(opened.size());
    state.counters["skipped"] = skipped;
    state.counters["median_ms"] = zb::median(opened);
    state.counters["slowest_ms"] = sorted.empty() ? -1 : sorted.back();
}

void BM_RoutesFirstOpen(benchmark::State &state) { openRound(state, &RouteCase::first); }
void BM_RoutesSecondOpen(benchmark::State &state) { openRound(state, &RouteCase::second); }

void summariseRoutes()
{
    std::vector<RouteCase> cases = routeCases();
    std::vector<double> first, second;
    for (const RouteCase &c : cases) {
        if (c.first >= 0)
            first.push_back(c.first);
        if (c.second >= 0)
            second.push_back(c.second);
    }
    if (first.empty())
        return;
    std::sort(cases.begin(), cases.end(), [](const RouteCase &a, const RouteCase &b) { return a.first > b.first; });
    summary().figure(QStringLiteral("route opening: median first open (ms)"), zb::median(first));
    summary().figure(QStringLiteral("route opening: slowest first open (ms)"), *std::max_element(first.begin(), first.end()));
    if (!second.empty()) {
        summary().figure(QStringLiteral("route opening: median second open (ms)"), zb::median(second));
        summary().figure(QStringLiteral("route opening: slowest second open (ms)"), *std::max_element(second.begin(), second.end()));
    }
    summary().add(QStringLiteral("route opening (%1 routes in the table, load %2): median first open %3 ms (goal <= 80), slowest "
                                 "first open %4 ms (goal <= 250), median second open %5 ms (goal <= 30), slowest second open %6 ms")
                      .arg(cases.size())
                      .arg(loadAverage())
                      .arg(zb::median(first), 0, 'f', 1)
                      .arg(*std::max_element(first.begin(), first.end()), 0, 'f', 1)
                      .arg(zb::median(second), 0, 'f', 1)
                      .arg(second.empty() ? -1 : *std::max_element(second.begin(), second.end()), 0, 'f', 1));
    summary().add(QStringLiteral("  the slowest ten first opens (first / second, ms):"));
    for (size_t i = 0; i < cases.size() && i < 10; ++i)
        if (cases[i].first >= 0)
            summary().add(QStringLiteral("    %1  %2 / %3").arg(cases[i].location, -34).arg(cases[i].first, 7, 'f', 1).arg(cases[i].second, 7, 'f', 1));
    summary().add(QStringLiteral("  every route (first / second, ms):"));
    for (const RouteCase &c : routeCases())
        summary().add(c.skipped.isEmpty()
                          ? QStringLiteral("    %1  %2 / %3").arg(c.location, -34).arg(c.first, 7, 'f', 1).arg(c.second, 7, 'f', 1)
                          : QStringLiteral("    %1  skipped: %2").arg(c.name, -34).arg(c.skipped));
}

// ---- the dictionary

// Russian prefixes of several headwords each that are no form of their own, so that a search
// answers with a list.
QStringList dictionaryQueries(int count)
{
    const auto lexicon = zt::DictionaryLexicon::shared();
    QStringList queries;
    for (const zt::LexiconEntry &entry : lexicon->entries()) {
        if (entry.isSentence() || entry.lemma.size() < 4)
            continue;
        const QString prefix = entry.lemma.left(3).toLower();
        if (queries.contains(prefix) || !lexicon->readings(prefix).isEmpty() || lexicon->withPrefix(prefix).size() < 2)
            continue;
        queries << prefix;
        if (queries.size() == count)
            break;
    }
    return queries;
}

struct DictionaryFigures
{
    std::vector<double> list, entry;
    std::vector<double> listDrawn; // of `list`, from the frame's synchronization to its swap
    int hits = 0;
};
DictionaryFigures &dictionaryFigures()
{
    static DictionaryFigures f;
    return f;
}

void BM_DictionaryLookUp(benchmark::State &state)
{
    PageSession *s = sessionAtHome();
    if (!s) {
        state.SkipWithError("the page session did not start");
        return;
    }
    backHome(*s);
    if (open(*s, Routes::dictionary, {}, false) < 0) {
        state.SkipWithError("the dictionary did not open");
        return;
    }
    settle(300ms);
    auto *controller = qobject_cast<DictionaryController *>(zf::Router::instance().current()->controller());
    QQuickItem *bar = s->item(QStringLiteral("dictionarySearchBar"));
    auto *field = bar ? bar->property("field").value<QQuickItem *>() : nullptr;
    if (!controller || !field) {
        state.SkipWithError("no search field");
        return;
    }
    s->window().requestActivate();
    if (!QTest::qWaitForWindowActive(&s->window(), 2000))
        std::fprintf(stderr, "the window did not become active\n");
    DictionaryFigures &figures = dictionaryFigures();
    const QStringList queries = dictionaryQueries(int(state.max_iterations));
    int next = 0;
    for (auto _ : state) {
        const QString query = queries.value(next++ % std::max<qsizetype>(1, queries.size()));
        field->forceActiveFocus();
        field->setProperty("text", QString());
        controller->updateSearchQuery(QString());
        // Typed letter by letter as an input method commits Cyrillic text.
        for (const QChar letter : query) {
            QInputMethodEvent typed;
            typed.setCommitString(QString(letter));
            QCoreApplication::sendEvent(field, &typed);
        }
        settle(50ms);
        if (controller->searchQuery() != query) {
            state.SkipWithError("the typed query did not reach the controller");
            return;
        }
        QElapsedTimer timer;
        timer.start();
        QTest::keyClick(&s->window(), Qt::Key_Return);
        double listSynchronized = -1;
        const double list = untilFrame(
            s->window(), timer,
            [&] {
                QQuickItem *card = s->item(QStringLiteral("suggestionList"));
                QQuickItem *row = s->item(QStringLiteral("suggestionRow_0"));
                return card && card->isVisible() && row && row->isVisible();
            },
            10s, &listSynchronized);
        settle(100ms);
        QQuickItem *row = s->item(QStringLiteral("suggestionRow_0"));
        if (list < 0 || !row) {
            state.SkipWithError(qPrintable(QStringLiteral("no suggestion list for ") + query));
            return;
        }
        figures.hits += controller->searchResults().size();
        const QPoint centre = row->mapToScene(QPointF(row->width() / 2, row->height() / 2)).toPoint();
        timer.start();
        QTest::mouseClick(&s->window(), Qt::LeftButton, {}, centre);
        const double entry = untilFrame(s->window(), timer, [&] {
            QQuickItem *view = s->item(QStringLiteral("entryView"));
            return controller->hasDictionaryData() && !controller->showingSearchResults() && view && view->isVisible();
        });
        if (entry < 0) {
            state.SkipWithError(qPrintable(QStringLiteral("no entry for ") + query));
            return;
        }
        figures.list.push_back(list);
        figures.listDrawn.push_back(list - listSynchronized);
        figures.entry.push_back(entry);
        state.SetIterationTime((list + entry) / 1000);
        settle(300ms); // the entry's morphology and case government answer
    }
    state.counters["list_ms"] = zb::median(figures.list);
    state.counters["entry_ms"] = zb::median(figures.entry);
    backHome(*s);
}

// The same data set in an SQLite FTS5 table (in memory): headword, every spelled-out form,
// senses, and the entry as JSON.
struct LocalIndex
{
    QSqlDatabase db;
    bool fts5 = false;
    QString kind;
};

LocalIndex &localIndex()
{
    static LocalIndex index = [] {
        LocalIndex made;
        made.db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("local_index"));
        made.db.setDatabaseName(QStringLiteral(":memory:"));
        made.db.open();
        QSqlQuery query(made.db);
        made.fts5 = query.exec(QStringLiteral("CREATE VIRTUAL TABLE entries USING fts5(lemma, forms, translation, body UNINDEXED)"));
        if (made.fts5) {
            made.kind = QStringLiteral("FTS5");
        } else {
            // Without FTS5: the best the driver has, a B-tree index on the lower-case headword.
            made.kind = QStringLiteral("B-tree index (no FTS5: ") + query.lastError().text() + u')';
            query.exec(QStringLiteral("CREATE TABLE entries (rowid INTEGER PRIMARY KEY, lemma TEXT, forms TEXT, translation TEXT, body TEXT)"));
            query.exec(QStringLiteral("CREATE INDEX entries_lemma ON entries (lemma)"));
        }
        made.db.transaction();
        QSqlQuery insert(made.db);
        insert.prepare(QStringLiteral("INSERT INTO entries (rowid, lemma, forms, translation, body) VALUES (?, ?, ?, ?, ?)"));
        for (const zt::LexiconEntry &entry : zt::DictionaryLexicon::shared()->entries()) {
            QStringList forms;
            for (const QJsonArray &cells : {entry.declension(), entry.conjugation()})
                for (const QJsonValue &cell : cells)
                    forms << zt::DictionaryLexicon::cellForm(cell.toObject());
            insert.addBindValue(entry.id);
            insert.addBindValue(entry.lemma.toLower());
            insert.addBindValue(forms.join(u' '));
            insert.addBindValue(entry.text(QStringLiteral("translation")));
            insert.addBindValue(QString::fromUtf8(QJsonDocument(entry.json).toJson(QJsonDocument::Compact)));
            insert.exec();
        }
        made.db.commit();
        return made;
    }();
    return index;
}

// The hits of a headword prefix, as rows a list would show.
QVariantList localSearch(LocalIndex &index, const QString &prefix)
{
    QSqlQuery query(index.db);
    if (index.fts5) {
        query.prepare(QStringLiteral("SELECT rowid, lemma, translation FROM entries WHERE entries MATCH ? ORDER BY rank LIMIT 20"));
        query.addBindValue(QStringLiteral("lemma : \"%1\"*").arg(prefix));
    } else {
        query.prepare(QStringLiteral("SELECT rowid, lemma, translation FROM entries WHERE lemma >= ? AND lemma < ? LIMIT 20"));
        query.addBindValue(prefix);
        query.addBindValue(prefix + QChar(0xFFFF));
    }
    query.exec();
    QVariantList rows;
    while (query.next())
        rows.append(QVariantMap{{QStringLiteral("id"), query.value(0)}, {QStringLiteral("lemma"), query.value(1)},
                                {QStringLiteral("translation"), query.value(2)}});
    return rows;
}

// One entry, read and decoded as a view would get it.
QVariantMap localEntry(LocalIndex &index, qint64 id)
{
    QSqlQuery query(index.db);
    query.prepare(QStringLiteral("SELECT body FROM entries WHERE rowid = ?"));
    query.addBindValue(id);
    query.exec();
    return query.next() ? QJsonDocument::fromJson(query.value(0).toString().toUtf8()).object().toVariantMap() : QVariantMap();
}

struct FloorFigures
{
    double searchMs = -1;
    double entryMs = -1;
};
FloorFigures &floorFigures()
{
    static FloorFigures f;
    return f;
}

void BM_LocalIndexLookUp(benchmark::State &state)
{
    LocalIndex &index = localIndex();
    const QStringList queries = dictionaryQueries(12);
    std::vector<double> searches, entries;
    qint64 found = 0;
    for (auto _ : state) {
        for (const QString &query : queries) {
            QElapsedTimer timer;
            timer.start();
            const QVariantList rows = localSearch(index, query);
            searches.push_back(timer.nsecsElapsed() / 1e6);
            if (rows.isEmpty())
                continue;
            found += rows.size();
            timer.start();
            const QVariantMap entry = localEntry(index, rows.first().toMap().value(QStringLiteral("id")).toLongLong());
            entries.push_back(timer.nsecsElapsed() / 1e6);
            benchmark::DoNotOptimize(entry);
        }
    }
    floorFigures() = {zb::median(searches), zb::median(entries)};
    state.counters["fts5"] = index.fts5 ? 1 : 0;
    state.counters["search_us"] = floorFigures().searchMs * 1000;
    state.counters["entry_us"] = floorFigures().entryMs * 1000;
    state.counters["hits_per_search"] = double(found) / double(std::max<size_t>(1, searches.size()));
}

void summariseDictionary()
{
    const DictionaryFigures &figures = dictionaryFigures();
    const FloorFigures &floor = floorFigures();
    if (figures.list.empty() || floor.searchMs <= 0)
        return;
    const double list = zb::median(figures.list);
    const double entry = zb::median(figures.entry);
    summary().figure(QStringLiteral("dictionary: Return to suggestion list drawn (ms)"), list);
    summary().figure(QStringLiteral("dictionary: the list's frame drawn and swapped (ms)"), zb::median(figures.listDrawn));
    summary().figure(QStringLiteral("dictionary: hit chosen to entry drawn (ms)"), entry);
    summary().add(QStringLiteral("dictionary (medians of %1 look-ups, load %2): last keystroke to suggestion list drawn %3 ms; "
                                 "hit chosen to entry drawn %4 ms; of the first, the list's frame from its synchronization to its swap %5 ms")
                      .arg(figures.list.size())
                      .arg(loadAverage())
                      .arg(list, 0, 'f', 1)
                      .arg(entry, 0, 'f', 1)
                      .arg(zb::median(figures.listDrawn), 0, 'f', 1));
    summary().add(QStringLiteral("  local floor (SQLite %1, same data set): prefix query %2 ms, entry read %3 ms; ratios %4x and %5x")
                      .arg(localIndex().kind)
                      .arg(floor.searchMs, 0, 'f', 3)
                      .arg(floor.entryMs, 0, 'f', 3)
                      .arg(list / floor.searchMs, 0, 'f', 0)
                      .arg(entry / floor.entryMs, 0, 'f', 0));
}

} // namespace

BENCHMARK(BM_FirstPageInTurns)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(BM_IdleMemory)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RoutesFirstOpen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RoutesSecondOpen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_DictionaryLookUp)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(12);
BENCHMARK(BM_LocalIndexLookUp)->Unit(benchmark::kMillisecond)->Iterations(50);

namespace {

const char *rendererName(Renderer r)
{
    switch (r) {
    case Renderer::OpenGL:
        return "OpenGL";
    case Renderer::Software:
        return "Qt Quick software renderer";
    case Renderer::Offscreen:
        break;
    }
    return "offscreen, Qt Quick software renderer";
}

// The same benchmarks with the software renderer, in a child process on the same display; its
// figures as it printed them, and its output forwarded.
std::vector<std::pair<QString, double>> runSoftwareChild(int argc, char **argv)
{
    std::vector<std::pair<QString, double>> figures;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZORKAMO_PAGES_RENDERER"), QStringLiteral("software"));
    env.remove(QStringLiteral("ZORKAMO_NATIVE_RENDERER"));
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    std::printf("\n---- the same with the software renderer, in a child process\n");
    std::fflush(stdout);
    const std::chrono::minutes budget(40);
    const zb::WatchdogScope guard(QStringLiteral("the software renderer's child run"), budget + 1min);
    const int status = zb::runSelfAsChild(arguments, env, budget, [&figures](const QByteArray &line) {
        if (line.startsWith("pages_bench-figure\t")) {
            const QList<QByteArray> fields = line.split('\t');
            if (fields.size() == 3)
                figures.emplace_back(QString::fromUtf8(fields[1]), fields[2].toDouble());
        } else {
            std::printf("%s\n", line.constData());
            std::fflush(stdout);
        }
    });
    if (status != 0)
        std::printf("pages_bench: the software renderer's run ended with status %d\n", status);
    return figures;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // On a display the page session draws as the run's renderer says, not as the tests do.
    if (renderer() == Renderer::OpenGL)
        qputenv("ZORKAMO_NATIVE_RENDERER", "1");
    zb::startWatchdog("pages_bench");
    const int childArgc = argc;
    std::vector<char *> childArgv(argv, argv + argc);
    zb::PageProcess process(argc, argv);
    const QString started = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
    const QString startLoad = loadAverage();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    summariseRoutes();
    summariseDictionary();
    std::printf("\nSide by side (%s; run started %s UTC, load average %s at the start, %s at the end; %d cores):\n",
                rendererName(renderer()), qPrintable(started), qPrintable(startLoad), qPrintable(loadAverage()),
                QThread::idealThreadCount());
    for (const QString &line : summary().lines)
        std::printf("%s\n", qPrintable(line));
    if (renderer() == Renderer::Software)
        for (const auto &[name, value] : summary().figures)
            std::printf("pages_bench-figure\t%s\t%.3f\n", qPrintable(name), value);
    std::fflush(stdout);
    if (renderer() == Renderer::OpenGL) {
        const auto software = runSoftwareChild(childArgc, childArgv.data());
        std::printf("\nThe two renderers in one run (software / OpenGL; below 1 is quicker or smaller):\n");
        std::printf("%-52s %12s %12s %8s\n", "figure", "OpenGL", "software", "ratio");
        for (const auto &[name, value] : summary().figures) {
            const QString wanted = name;
            const auto twin = std::find_if(software.begin(), software.end(), [&](const auto &f) { return f.first == wanted; });
            if (twin == software.end())
                std::printf("%-52s %12.1f %12s %8s\n", qPrintable(name), value, "-", "-");
            else
                std::printf("%-52s %12.1f %12.1f %7.2fx\n", qPrintable(name), value, twin->second,
                            value > 0 ? twin->second / value : 0.0);
        }
        std::fflush(stdout);
    }
    return 0;
}
