// A learner's hour in one process: rounds of the word-learning modes, the dictionary, an article,
// a book and the walkman, each through its real page over the feature tests' harness (the fixture
// user signed in, the stand-in backend and language-analysis host, the second neural voice's
// stand-in behind the speech stack, a playback device without sound), on the harness's fake clock
// so that a round's minutes take seconds. A round:
//
// - a traditional session: two answers wrong (their words come back in the session's review
//   pass), one word slashed (斩) from the header, the rest right, to the completion;
// - a flash-card session of words and one of sentences, every card turned and swiped;
// - a progressive session played through its groups;
// - ten dictionary look-ups on the dictionary page, each with its morphology, and the look-up
//   sheet of each word opened over the page and closed;
// - an article opened and read aloud;
// - a book of the shelf opened and paged;
// - the walkman playing for a minute.
//
// After each round (back on the home shell) it prints the resident set, its heap share, what malloc
// holds in use and, of it, the stand-ins' SQLite store; every Qt warning is printed as it comes.
// The exit status is 1 when a warning came or a step did not reach its end, 0 otherwise: no figure
// fails it. `--rounds=N` (default 20); `--objects` lists after each round the classes of QObject
// whose count of live objects grew over the round. Runs on the offscreen platform unless
// QT_QPA_PLATFORM says otherwise.
#include "page_session.h"
#include "progressive_session_driver.h"

#include "fake_playback_device.h"
#include "tts_standins.h"

#include "base/sp_service.h"
#include "config/app_routes.h"
#include "global/global.h"
#include "global/services/app_audio_service.h"
#include "global/services/media_session.h"
#include "modules/dictionary/dictionary_controller.h"
#include "modules/epub_reader/reader/epub_reader_view_controller.h"
#include "modules/reading/detail/reading_detail_controller.h"
#include "modules/vocabulary_learning/flashcard_learning/flashcard_controller.h"
#include "modules/vocabulary_learning/progressive_learning/progressive_learning_controller.h"
#include "modules/vocabulary_learning/traditional_learning/traditional_learning_controller.h"
#include "modules/walkman/walkman_controller.h"
#include "modules/word_lookup/sheet_presenter.h"
#include "modules/word_lookup/word_query_bottom_sheet_manager.h"
#include "speech/global_tts_request_throttle.h"
#include "speech/hybrid_tts_service.h"
#include "speech/tts_audio_player.h"
#include "speech/tts_cache_manager.h"
#include "speech/tts_engine_factory.h"
#include "speech/tts_settings_manager.h"
#include "widgets/dialog_utils.h"
#include "widgets/word_query_opener.h"

#include "backend_data.h"
#include "stand_in_store.h"

#include "clock.h"
#include "container.h"
#include "keep_awake.h"
#include "router.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <QThread>

#include <algorithm>
#include <cstdio>
#include <map>
#include <mutex>
#include <unordered_set>
#include <cstring>

#include <dlfcn.h>
#include <malloc.h>
#include <functional>
#include <memory>

// Qt's hooks for tools (qhooks_p.h): [3] is called as each QObject is made, [4] as it goes.
extern quintptr Q_CORE_EXPORT qtHookData[];

namespace {

using namespace std::chrono_literals;

const QString kBook = QStringLiteral("66f1a3c0b2d4e6f8a0c2e401");
const QString kWalkmanBook = QStringLiteral("66f1a3c0b2d4e6f8a0c2e402");

// Headwords of the stand-in's dictionary: nouns, verbs and adjectives, so each look-up has its
// forms and its morphology.
const QStringList kLookUps{QStringLiteral("книга"), QStringLiteral("читать"), QStringLiteral("идти"), QStringLiteral("новый"),
                           QStringLiteral("дом"),   QStringLiteral("город"),  QStringLiteral("вода"), QStringLiteral("говорить"),
                           QStringLiteral("писать"), QStringLiteral("большой")};

// With --objects: every QObject alive, through Qt's hooks for tools, so that each round can list
// the classes whose count grew.
namespace census {

std::mutex g_lock;
std::unordered_set<QObject *> *g_alive = nullptr;
void (*g_previousAdd)(QObject *) = nullptr;
void (*g_previousRemove)(QObject *) = nullptr;

void added(QObject *object)
{
    {
        std::lock_guard guard(g_lock);
        g_alive->insert(object);
    }
    if (g_previousAdd)
        g_previousAdd(object);
}
void removed(QObject *object)
{
    {
        std::lock_guard guard(g_lock);
        g_alive->erase(object);
    }
    if (g_previousRemove)
        g_previousRemove(object);
}
void install()
{
    g_alive = new std::unordered_set<QObject *>;
    g_previousAdd = reinterpret_cast<void (*)(QObject *)>(qtHookData[3]);
    g_previousRemove = reinterpret_cast<void (*)(QObject *)>(qtHookData[4]);
    qtHookData[3] = reinterpret_cast<quintptr>(&added);
    qtHookData[4] = reinterpret_cast<quintptr>(&removed);
}
// The live objects of the calling thread, counted by class.
std::map<QString, int> count()
{
    std::map<QString, int> counts;
    std::lock_guard guard(g_lock);
    for (QObject *object : *g_alive)
        if (object->thread() == QThread::currentThread())
            ++counts[QString::fromLatin1(object->metaObject()->className())];
    return counts;
}
// The classes that grew since `before`, most first, at most `limit` of them.
void printGrowth(const std::map<QString, int> &before, const std::map<QString, int> &now, int limit = 25)
{
    std::vector<std::pair<int, QString>> grown;
    int total = 0;
    for (const auto &[name, n] : now) {
        total += n;
        const auto was = before.find(name);
        const int delta = n - (was == before.end() ? 0 : was->second);
        if (delta > 0)
            grown.emplace_back(delta, name);
    }
    std::sort(grown.begin(), grown.end(), std::greater<>());
    std::printf("  objects %d; grown:", total);
    for (int i = 0; i < int(grown.size()) && i < limit; ++i)
        std::printf(" %s +%d", qPrintable(grown[i].second), grown[i].first);
    std::printf("\n");
}

} // namespace census

int g_warnings = 0;
QtMessageHandler g_previousHandler = nullptr;

// Every warning, critical and fatal message is counted and printed as it comes.
void noteWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg) {
        ++g_warnings;
        std::fprintf(stdout, "warning: %s\n", qPrintable(message));
        std::fflush(stdout);
    }
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

// A playback device without sound whose clips last `clip` of the session's clock.
class TimedPlaybackDevice : public zt::FakePlaybackDevice
{
public:
    static constexpr auto clip = 700ms;
    QCoro::Task<bool> play(QString path) override
    {
        played.clear(); // only the last clip matters here
        const bool started = co_await zt::FakePlaybackDevice::play(path);
        if (started) {
            const int serial = ++m_serial;
            m_end = zf::Clock::instance().singleShot(clip, this, [this, serial] {
                if (serial == m_serial && playing)
                    finish();
            });
        }
        co_return started;
    }
    void stop() override
    {
        ++m_serial;
        zt::FakePlaybackDevice::stop();
    }

private:
    int m_serial = 0;
    zf::TimerHandle m_end;
};

class SoakSession : public zb::PageSession
{
public:
    bool start()
    {
        if (!begin(false))
            return false;
        attachOverlay();
        attachDialogHost();
        return true;
    }

    // Moves the clock by `span` in steps of 50 ms, the event loop running between steps.
    void pass(std::chrono::milliseconds span)
    {
        for (auto passed = 0ms; passed < span; passed += 50ms) {
            zt::runUntil([] { return false; }, 8ms);
            time.advance(50ms);
        }
        zt::processEvents();
    }
    // Moves the clock until `done` holds (true) or `limit` of it has passed (false).
    bool until(const std::function<bool()> &done, std::chrono::milliseconds limit = 20s)
    {
        for (auto passed = 0ms; passed < limit; passed += 50ms) {
            if (done())
                return true;
            pass(50ms);
        }
        return done();
    }
    QQuickItem *item(const QString &name) { return zt::findItem(window().contentItem(), name); }
    QQuickItem *shownItem(const QString &name) { return zt::findShownItem(window().contentItem(), name); }
    bool tap(QQuickItem *target)
    {
        if (!target)
            return false;
        pages().render();
        const QPoint centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
        QTest::mouseClick(&window(), Qt::LeftButton, {}, centre);
        zt::processEvents();
        return true;
    }
    bool tap(const QString &name) { return tap(shownItem(name)); }
    // Opens `location` over the home shell and waits for its controller.
    template<typename C>
    C *open(const QString &location, const QVariant &arguments = {})
    {
        zf::Router::instance().to(location, arguments);
        C *controller = nullptr;
        until([&] { return (controller = zf::Container::instance().tryFind<C>()) != nullptr; }, 10s);
        return controller;
    }
    // The fixture learner back at its starting point in the stand-in (every round learns the
    // same day's words), and what the stand-ins recorded of the requests dropped: the process's
    // memory is the client's, not the stand-ins' records.
    void freshStart()
    {
        zt::StandInStore &store = backend.store();
        store.run("DELETE FROM documents WHERE feature = 'vocabulary' AND user_id = ?", {fixtureUserNumber});
        store.run("DELETE FROM document_users WHERE feature = 'vocabulary' AND user_id = ?", {fixtureUserNumber});
        for (zt::StandInBackend *standIn : {&backend, &analysis, &voice})
            standIn->clearRequests();
    }
    void home()
    {
        zf::Router::instance().offAll(Routes::home);
        pass(1500ms);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    zt::StandInBackend voice;
    std::shared_ptr<zt::EdgeTtsV2StreamScript> script = std::make_shared<zt::EdgeTtsV2StreamScript>();
    zf::FakeKeepAwake keepAwake;
    std::unique_ptr<zf::KeepAwakeScope> keepAwakeScope;

protected:
    // The speech stack over the second neural voice's stand-in with a device without sound; the
    // media session and the keep-awake lock of the walkman without a desktop.
    void prepareServices() override
    {
        zb::PageSession::prepareServices();
        voice.start();
        zt::addEdgeTtsV2ProxyRoutes(voice, script);
        TtsEndpoints::settings().edgeTtsV2BaseUrl = voice.baseUrl() + zt::EdgeTtsV2ProxyPaths::base;
        TtsEndpoints::settings().edgeTtsBaseUrl = zt::StandInBackend::closedPortUrl();
        zt::await(sp->setString(TtsSettingsManager::engineTypeKey, QStringLiteral("edgeTtsV2")));
        zt::await(sp->setInt(QStringLiteral("daily_learning_goal"), 5));
        zt::await(sp->setBool(QString::fromLatin1(DialogUtils::slashWordShownKey), true));
        auto &container = zf::Container::instance();
        container.put(std::make_unique<GlobalTtsRequestThrottle>());
        container.put(std::make_unique<TtsEngineFactory>());
        container.put(std::make_unique<TtsCacheManager>());
        container.put(std::make_unique<TtsAudioPlayer>([] { return std::make_unique<TimedPlaybackDevice>(); }));
        container.put(std::make_unique<TtsSettingsManager>());
        auto *hybrid = container.put(std::make_unique<HybridTtsService>());
        zt::awaitVoid(hybrid->ready());
        AppAudioService::setSessionMaker([] { return std::make_unique<FakeMediaSession>(); });
        keepAwakeScope = std::make_unique<zf::KeepAwakeScope>(keepAwake);
        // The services the application starts after its first frame (audio, haptics, the
        // activity tracker, the record sync, ...), beside those the harness made.
        Global::_startNonCriticalServices();
    }
};

// What a step reports when it did not reach its end ("" when it did).
using Step = std::function<QString(SoakSession &)>;

QString traditionalSession(SoakSession &s)
{
    auto *session = s.open<TraditionalLearningController>(Routes::traditionalLearning,
                                                          QVariantMap{{"bookId", kBook}, {"isReviewMode", false}});
    if (!session || !s.until([&] { return !session->questions().isEmpty() && s.shownItem("traditionalQuestion"); }))
        return QStringLiteral("no question");
    int answered = 0;
    bool slashed = false;
    for (int guard = 0; guard < 40 && !session->showCompletionPage(); ++guard) {
        if (!s.until([&] { return session->showCompletionPage() || (s.shownItem("traditionalQuestion") && !session->isAnswered()); }, 5s))
            return QStringLiteral("question %1 not shown").arg(session->currentIndex());
        if (session->showCompletionPage())
            break;
        // The third word slashed from the header before it is answered.
        if (!slashed && answered == 2) {
            const qsizetype before = session->questions().size();
            s.tap(zt::findItems(s.item("traditionalAppBar"), QStringLiteral("slashButton")).value(0));
            s.pass(800ms);
            slashed = session->questions().size() < before;
            if (!slashed)
                return QStringLiteral("the slash took no question away");
            continue;
        }
        // The first two answers wrong: their words come back at the end.
        const bool right = answered++ >= 2;
        const auto &options = session->questions().at(session->currentIndex()).options;
        int at = 0;
        while (at < options.size() && options.at(at).isCorrect != right)
            ++at;
        s.tap(QStringLiteral("optionTile_%1").arg(at));
        s.tap("confirmButton");
        s.pass(400ms);
        if (s.shownItem("traditionalSentence")) {
            s.tap("sentenceSkipButton");
            s.pass(400ms);
        }
        if (!s.until([&] { return s.shownItem("traditionalResult") != nullptr; }, 5s))
            return QStringLiteral("no result for question %1").arg(session->currentIndex());
        s.pass(600ms); // the result's word card and its forms
        session->handleNextFromResult();
        s.pass(600ms);
    }
    if (!session->showCompletionPage())
        return QStringLiteral("no completion");
    if (!slashed)
        return QStringLiteral("no word slashed");
    s.pass(1s);
    return {};
}

QString flashcards(SoakSession &s, bool sentences)
{
    auto *session = s.open<FlashcardController>(Routes::flashcardLearning,
                                                QVariantMap{{"bookId", kBook}, {"isReviewMode", false}, {"isSentenceMode", sentences}});
    if (!session || !s.until([&] { return session->hasWords() && session->cardCount() > 0; }))
        return QStringLiteral("no cards");
    s.pass(800ms);
    for (int guard = 0; guard < 60 && !session->isCompleted(); ++guard) {
        session->toggleCard();
        QTest::qWait(450); // the turn runs on Qt Quick's animation clock
        s.pass(800ms);     // the back's word spoken, its forms shown
        if (guard % 3 == 2)
            session->handleSwipeLeft();
        else
            session->handleSwipeRight();
        QTest::qWait(350);
        s.pass(500ms);
    }
    if (!session->isCompleted())
        return QStringLiteral("not completed");
    s.pass(1s);
    return {};
}

QString progressiveSession(SoakSession &s)
{
    auto *session = s.open<ProgressiveLearningController>(Routes::progressiveLearningWithId(kBook), QVariantMap{{"isReviewMode", false}});
    if (!session || !s.until([&] { return !session->isLoading() && session->currentWord(); }))
        return QStringLiteral("the session did not start");
    const ProgressiveSessionDriver driver{session, [&s](std::chrono::milliseconds span) { s.pass(span); }};
    for (int group = 0; group < 6 && !session->isCompleted(); ++group)
        driver.finishGroup();
    if (!session->isCompleted())
        return QStringLiteral("not completed");
    s.pass(1s);
    return {};
}

QString lookUps(SoakSession &s)
{
    auto *dictionary = s.open<DictionaryController>(Routes::dictionary);
    if (!dictionary)
        return QStringLiteral("no dictionary page");
    s.pass(500ms);
    for (const QString &word : kLookUps) {
        dictionary->updateSearchQuery(word);
        dictionary->search();
        if (!s.until([&] { return dictionary->hasDictionaryData() && dictionary->hasMorphologyAnalysis(); }, 10s))
            return QStringLiteral("no entry with morphology for %1").arg(word);
        s.pass(500ms);
        // The same word's look-up sheet over the page, as a tap on a word opens it.
        WordQueryOpener::instance().open(word);
        if (!s.until([&] { return wordQueryBottomSheetManager().openSheetCount() == 1; }, 5s))
            return QStringLiteral("no look-up sheet for %1").arg(word);
        s.pass(1500ms);
        for (QQuickItem *sheet : wordQueryBottomSheetManager().openSheets())
            if (auto *state = qvariant_cast<SheetState *>(sheet->property("sheetState")))
                state->requestClose();
        if (!s.until([&] { return wordQueryBottomSheetManager().openSheetCount() == 0; }, 5s))
            return QStringLiteral("the sheet of %1 stayed").arg(word);
        s.pass(300ms);
    }
    return {};
}

QString article(SoakSession &s)
{
    const QString id =
        zt::BackendData::json(QStringLiteral("articles/articles.json")).toArray().first().toObject().value(QStringLiteral("articleId")).toString();
    auto *page = s.open<ReadingDetailController>(Routes::readingDetail + QStringLiteral("?id=") + id);
    if (!page || !s.until([&] { return page->hasArticle() && !page->isLoading(); }))
        return QStringLiteral("no article");
    s.pass(500ms);
    page->read();
    if (!s.until([&] { return page->isPlaying(); }, 10s))
        return QStringLiteral("not read aloud");
    s.pass(20s);
    page->stop();
    if (!s.until([&] { return !page->isPlaying(); }, 5s))
        return QStringLiteral("not stopped");
    return {};
}

QString book(SoakSession &s)
{
    zb::RouteCase *reader = nullptr;
    for (zb::RouteCase &c : zb::routeCases())
        if (c.name == Routes::epubReaderView)
            reader = &c;
    if (!reader)
        return QStringLiteral("no reader route");
    if (const QString why = reader->prepare(s, *reader); !why.isEmpty())
        return why;
    auto *view = s.open<EpubReaderViewController>(reader->location, reader->arguments);
    if (!view || !s.until([&] { return view->pageCount() > 1; }, 20s))
        return QStringLiteral("the book was not laid out");
    for (int page = 0; page < 20; ++page) {
        view->nextPage();
        QTest::qWait(50);
        s.pass(400ms);
    }
    if (view->currentPageIndex() == 0 && view->currentChapterIndex() == 0)
        return QStringLiteral("not paged");
    return {};
}

QString walkman(SoakSession &s)
{
    auto *player = s.open<WalkmanController>(Routes::walkman, QVariantMap{{"bookId", kWalkmanBook}, {"bookName", "日常生活词汇"}});
    if (!player || !s.until([&] { return !player->isLoadingWords() && player->loadedWordCount() > 0; }))
        return QStringLiteral("no words");
    player->startPlayback();
    if (!s.until([&] { return player->isPlaying(); }, 5s))
        return QStringLiteral("not playing");
    s.pass(60s);
    player->stopPlayback();
    s.pass(500ms);
    return {};
}

// What the process holds: the resident set and its heap share, what malloc has handed out and
// not taken back (the rest of the heap share is free memory malloc keeps), and of it what SQLite
// holds, which here is the stand-ins' store (in memory) and no part of the client.
struct Held
{
    double residentMib = 0;
    double heapMib = 0;
    double mallocMib = 0;
    double sqliteMib = 0;
};

Held held()
{
    Held figures;
    const zb::Memory memory = zb::residentMemory(QCoreApplication::applicationPid());
    figures.residentMib = double(memory.residentKb) / 1024;
    for (const auto &[what, kb] : memory.shares)
        if (what.startsWith(QLatin1String("heap")))
            figures.heapMib = double(kb) / 1024;
    const struct mallinfo2 info = mallinfo2();
    figures.mallocMib = double(info.uordblks + info.hblkhd) / (1024 * 1024);
    // The copy of SQLite the stand-ins' driver loaded, when it is loaded.
    if (void *sqlite = dlopen("libsqlite3.so.0", RTLD_LAZY | RTLD_NOLOAD)) {
        if (auto used = reinterpret_cast<long long (*)()>(dlsym(sqlite, "sqlite3_memory_used")))
            figures.sqliteMib = double(used()) / (1024 * 1024);
        dlclose(sqlite);
    }
    return figures;
}

void printHeld(const Held &h)
{
    std::printf("resident %.1f MiB, heap %.1f MiB (in use %.1f MiB, of it the stand-ins' SQLite %.1f MiB)", h.residentMib, h.heapMib,
                h.mallocMib, h.sqliteMib);
}

} // namespace

int main(int argc, char **argv)
{
    int rounds = 20;
    bool objects = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--rounds=", 9) == 0)
            rounds = std::atoi(argv[i] + 9);
        if (std::strcmp(argv[i], "--objects") == 0)
            objects = true;
    }
    if (objects)
        census::install();
    zb::prepareProcess();
    zb::PageProcess process(argc, argv);
    const QString startLoad = zb::loadAverage();
    int failures = 0;
    {
        SoakSession s;
        if (!s.start())
            return 1;
        g_previousHandler = qInstallMessageHandler(noteWarnings);
        s.window().show();
        s.pass(500ms);
        s.home();
        std::printf("platform %s, %d rounds; load average %s\nstart: ", qPrintable(QGuiApplication::platformName()), rounds,
                    qPrintable(startLoad));
        printHeld(held());
        std::printf("\n");
        const std::vector<std::pair<const char *, Step>> steps{
            {"traditional", traditionalSession},
            {"word flash cards", [](SoakSession &s) { return flashcards(s, false); }},
            {"sentence flash cards", [](SoakSession &s) { return flashcards(s, true); }},
            {"progressive", progressiveSession},
            {"look-ups", lookUps},
            {"article", article},
            {"book", book},
            {"walkman", walkman},
        };
        std::map<QString, int> counted;
        if (objects)
            counted = census::count();
        for (int round = 1; round <= rounds; ++round) {
            QElapsedTimer clock;
            clock.start();
            s.freshStart();
            for (const auto &[name, step] : steps) {
                const QString failed = step(s);
                if (!failed.isEmpty()) {
                    ++failures;
                    std::printf("round %d, %s: %s\n", round, name, qPrintable(failed));
                }
                s.home();
            }
            std::printf("round %d: ", round);
            printHeld(held());
            std::printf(", %.1f s, warnings %d\n", clock.elapsed() / 1000.0, g_warnings);
            if (objects) {
                const std::map<QString, int> now = census::count();
                census::printGrowth(counted, now);
                counted = now;
            }
            std::fflush(stdout);
        }
        qInstallMessageHandler(g_previousHandler);
        s.keepAwakeScope.reset();
        AppAudioService::setSessionMaker({});
        s.end();
    }
    std::printf("steps not ended: %d, warnings: %d; load average %s at the end\n", failures, g_warnings, qPrintable(zb::loadAverage()));
    return failures == 0 && g_warnings == 0 ? 0 : 1;
}
