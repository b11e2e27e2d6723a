/*
 * Exercises the preferences store on real files in a temporary folder, mostly by writing through
 * one store and then opening a second one on the same path to see what reached the disk. A write
 * is visible to reads at once and returns a task that answers whether the save carrying it
 * succeeded. That save happens when the event loop turns, which zt::await brings about, or when
 * the store closes. Opening a file the store cannot accept moves it aside and starts empty, so
 * those tests look at both the moved file and the fresh one.
 */
#include <gtest/gtest.h>

#include "harness.h"
#include "preferences_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <csignal>
#include <functional>
#include <limits>
#include <mutex>
#include <thread>
#include <vector>

using zf::PreferencesStore;
using zf::PrefKind;
using zf::PrefValue;

namespace {

// A file that cannot be opened reads as empty bytes, the same as an empty file.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Returns void because gtest's ASSERT macros need it; a failure here leaves only this helper, not
// the test that called it. WriteOnly truncates, so the bytes replace whatever the file held, and
// the QFile destructor flushes them on return.
void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Collects the messages of one logging category while alive.
class CategoryLog
{
public:
    explicit CategoryLog(const char *category)
    {
        // The state is set up before the handler goes in, so the first message already finds the
        // right category and an empty list.
        s_category = category;
        s_messages.clear();
        m_previous = qInstallMessageHandler(&CategoryLog::handle);
    }
    ~CategoryLog() { qInstallMessageHandler(m_previous); }
    const QStringList &messages() const { return s_messages; }

private:
    // qInstallMessageHandler takes a plain function pointer, so this has to be static and the
    // state it uses as well. Two logs alive at once would therefore share one category and one
    // list.
    static void handle(QtMsgType, const QMessageLogContext &context, const QString &message)
    {
        // Messages of other categories are dropped while the log is alive, not passed on to the
        // previous handler.
        if (context.category && qstrcmp(context.category, s_category) == 0)
            s_messages << message;
    }
    static inline const char *s_category = nullptr;
    static inline QStringList s_messages;
    QtMessageHandler m_previous;
};

// Opens the other end of the FIFO at `path` if it is still running after a minute, so a store
// that blocks on the FIFO fails the test instead of hanging it (and a slow machine's open does not).
class FifoWatchdog
{
public:
    explicit FifoWatchdog(const QString &path)
        : m_thread([this, nativePath = QFile::encodeName(path)] {
              std::unique_lock lock(m_mutex);
              // The predicate form ignores spurious wake-ups and returns false only if the minute
              // ran out with m_done still unset.
              if (m_finished.wait_for(lock, std::chrono::seconds(60), [this] { return m_done; }))
                  return;
              m_fired = true;
              // A reader blocked in opening the FIFO is released by this open and then sees end of
              // file after the close. With O_NONBLOCK the open fails at once when there is no
              // reader, so the watchdog cannot hang in its turn.
              const int fd = ::open(nativePath.constData(), O_WRONLY | O_NONBLOCK);
              if (fd >= 0)
                  ::close(fd);
          })
    {
    }
    // Whether it had to step in.
    bool finish()
    {
        {
            // m_done changes under the mutex so that the thread cannot miss it between testing the
            // predicate and going to sleep.
            std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_finished.notify_all();
        // Joining orders the thread's write to m_fired before the read below. It must happen
        // exactly once: a second join throws, and destroying a std::thread that was never joined
        // terminates the program.
        m_thread.join();
        return m_fired;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_finished;
    bool m_done = false;
    bool m_fired = false;
    // Declared last on purpose: members are initialised in declaration order, and the thread uses
    // the mutex, the condition and both flags as soon as it starts.
    std::thread m_thread;
};

// A complete file the store accepts, holding the single value a = true. Tests also pad it with
// spaces to reach an exact size.
const QByteArray kValidFile = R"({"format":"zorkamo-preferences","version":1,"values":{"a":{"kind":"bool","value":true}}})";

class PreferencesStoreTest : public ::testing::Test
{
protected:
    QString path() const { return m_dir.path() + QStringLiteral("/preferences.json"); }
    // Hidden entries are included so that a temporary file left behind by a save shows up even if
    // its name starts with a dot.
    QStringList folderEntries() const { return QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden); }

    zt::FakeTime m_time;
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(PreferencesStoreTest, EveryKindSurvivesReopenWithItsKind)
{
    struct Case { const char *key; PrefValue value; PrefKind kind; };
    // The values would expose a store that guesses kinds from their text: "TRUE" and "1" must stay
    // text, and 2.0 must stay real. 9007199254740993 is 2^53 + 1, which a double cannot hold; read
    // through one it would come back as 9007199254740992. Infinity has no JSON number of its own.
    const Case cases[] = {
        {"text", PrefValue(QStringLiteral("你好, мир")), PrefKind::text},
        {"emptyText", PrefValue(QString()), PrefKind::text},
        {"textTrue", PrefValue(QStringLiteral("TRUE")), PrefKind::text},
        {"textOne", PrefValue(QStringLiteral("1")), PrefKind::text},
        {"boolTrue", PrefValue(true), PrefKind::boolean},
        {"boolFalse", PrefValue(false), PrefKind::boolean},
        {"intMax", PrefValue(std::numeric_limits<qint64>::max()), PrefKind::integer},
        {"intMin", PrefValue(std::numeric_limits<qint64>::min()), PrefKind::integer},
        {"intBeyondDouble", PrefValue(qint64(9007199254740993LL)), PrefKind::integer},
        {"double", PrefValue(0.1), PrefKind::real},
        {"doubleWhole", PrefValue(2.0), PrefKind::real},
        {"doubleInf", PrefValue(-INFINITY), PrefKind::real},
        {"list", PrefValue(QStringList{QStringLiteral("a"), QString(), QStringLiteral("词")}), PrefKind::textList},
        {"emptyList", PrefValue(QStringList()), PrefKind::textList},
    };
    {
        PreferencesStore store(path());
        for (const auto &c : cases)
            store.setValue(QString::fromLatin1(c.key), c.value);
        // Reads see the writes before they are saved.
        EXPECT_EQ(store.kind(QStringLiteral("intMax")), PrefKind::integer);
        // Awaiting the last write is enough, because the writes of one turn go out together in one
        // save.
        EXPECT_EQ(zt::await(store.setValue(QStringLiteral("last"), PrefValue(qint64(1)))), std::optional(true));
    }
    PreferencesStore reopened(path());
    EXPECT_EQ(reopened.status(), PreferencesStore::Status::ok);
    for (const auto &c : cases) {
        const QString key = QString::fromLatin1(c.key);
        EXPECT_EQ(reopened.kind(key), c.kind) << c.key;
        EXPECT_EQ(reopened.value(key), std::optional(c.value)) << c.key;
    }
    EXPECT_EQ(reopened.integer(QStringLiteral("last")), std::optional<qint64>(1));

    // A typed read of another kind answers nothing; the kind tells it from an absent key.
    EXPECT_FALSE(reopened.boolean(QStringLiteral("textTrue")));
    EXPECT_FALSE(reopened.integer(QStringLiteral("textOne")));
    EXPECT_FALSE(reopened.text(QStringLiteral("boolTrue")));
    EXPECT_EQ(reopened.kind(QStringLiteral("missing")), PrefKind::absent);
}

// NaN is unequal to itself, so it is checked with isnan here and not by comparing values as in the
// table above.
TEST_F(PreferencesStoreTest, NaNRoundTrips)
{
    {
        PreferencesStore store(path());
        ASSERT_EQ(zt::await(store.setValue(QStringLiteral("n"), PrefValue(std::nan("")))), std::optional(true));
    }
    PreferencesStore reopened(path());
    ASSERT_TRUE(reopened.real(QStringLiteral("n")));
    EXPECT_TRUE(std::isnan(*reopened.real(QStringLiteral("n"))));
}

TEST_F(PreferencesStoreTest, AnotherKindReplacesTheValueAndRemoveAndClearPersist)
{
    {
        PreferencesStore store(path());
        store.setValue(QStringLiteral("k"), PrefValue(QStringLiteral("text")));
        store.setValue(QStringLiteral("k"), PrefValue(qint64(5)));
        store.setValue(QStringLiteral("gone"), PrefValue(true));
        store.setValue(QStringLiteral("kept"), PrefValue(true));
        // This answer also covers the four writes above, whose tasks are dropped; they belong to
        // the same turn.
        EXPECT_EQ(zt::await(store.remove(QStringLiteral("gone"))), std::optional(true));
    }
    {
        PreferencesStore store(path());
        EXPECT_EQ(store.kind(QStringLiteral("k")), PrefKind::integer);
        EXPECT_FALSE(store.contains(QStringLiteral("gone")));
        EXPECT_TRUE(store.contains(QStringLiteral("kept")));
        EXPECT_EQ(zt::await(store.clear()), std::optional(true));
    }
    EXPECT_TRUE(PreferencesStore(path()).keys().isEmpty());
}

TEST_F(PreferencesStoreTest, WritesReachTheDiskAfterTheCurrentTurn)
{
    PreferencesStore store(path());
    // The tasks are kept and not awaited yet, since awaiting turns the event loop and would let
    // the save happen before the check that no file exists.
    auto first = store.setValue(QStringLiteral("a"), PrefValue(true));
    auto second = store.setValue(QStringLiteral("b"), PrefValue(false));
    // Nothing is on disk until the loop turns.
    EXPECT_FALSE(QFileInfo::exists(path()));
    EXPECT_EQ(zt::await(std::move(first)), std::optional(true));
    EXPECT_EQ(zt::await(std::move(second)), std::optional(true));
    EXPECT_EQ(PreferencesStore(path()).keys().size(), 2);
}

// Writing back a value the file already holds saves nothing; anything else still does. The file
// is removed behind the store's back to see whether a save happened.
TEST_F(PreferencesStoreTest, WritingBackWhatTheFileHoldsSavesNothing)
{
    // The temporary store lives until the end of the full expression, so it is still there while
    // its task is awaited and gone before the next store opens the file.
    ASSERT_EQ(zt::await(PreferencesStore(path()).setValue(QStringLiteral("a"), PrefValue(true))), std::optional(true));
    PreferencesStore store(path());
    // The store has already loaded the file and goes on from what it read, so from here a file at
    // this path can only come from a new save.
    ASSERT_TRUE(QFile::remove(path()));

    EXPECT_EQ(zt::await(store.setValue(QStringLiteral("a"), PrefValue(true))), std::optional(true));
    // Removing a key that is not there changes nothing either, and answers true like a save that
    // succeeded.
    EXPECT_EQ(zt::await(store.remove(QStringLiteral("absent"))), std::optional(true));
    EXPECT_FALSE(QFileInfo::exists(path()));

    // Another kind with an equal number is a change.
    EXPECT_EQ(zt::await(store.setValue(QStringLiteral("a"), PrefValue(qint64(1)))), std::optional(true));
    EXPECT_TRUE(QFileInfo::exists(path()));
    ASSERT_TRUE(QFile::remove(path()));

    // While a save is waiting, an equal write joins it instead of answering at once.
    auto changed = store.setValue(QStringLiteral("b"), PrefValue(QStringLiteral("x")));
    auto same = store.setValue(QStringLiteral("a"), PrefValue(qint64(1)));
    EXPECT_EQ(zt::await(std::move(same)), std::optional(true));
    EXPECT_EQ(zt::await(std::move(changed)), std::optional(true));
    // The file was deleted above, so a can only come from the save that b caused: a save writes
    // all the values, not just the changed ones.
    EXPECT_EQ(PreferencesStore(path()).integer(QStringLiteral("a")), std::optional(qint64(1)));
}

TEST_F(PreferencesStoreTest, PendingWritesAreSavedWhenTheStoreCloses)
{
    {
        PreferencesStore store(path());
        // The task is dropped and the event loop never turns in this scope, which leaves closing
        // the store as the only moment for the save.
        store.setValue(QStringLiteral("a"), PrefValue(QStringLiteral("x")));
    }
    EXPECT_EQ(PreferencesStore(path()).text(QStringLiteral("a")), std::optional(QStringLiteral("x")));
}

TEST_F(PreferencesStoreTest, FailedSaveAnswersFalseAndLeavesTheFileWhole)
{
    PreferencesStore store(path());
    ASSERT_EQ(zt::await(store.setValue(QStringLiteral("small"), PrefValue(QStringLiteral("v")))), std::optional(true));
    const QByteArray before = readAll(path());

    // Files may not grow past the size of the current one: the next, larger save fails mid-write.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    // By default SIGXFSZ ends the process. While it is ignored, a write past the limit fails with
    // an error that the store can report.
    rlimit previous{};
    getrlimit(RLIMIT_FSIZE, &previous);
    // Only the soft limit is lowered; the hard one stays, so the process may raise the soft limit
    // again afterwards.
    rlimit limited = previous;
    limited.rlim_cur = rlim_t(before.size());
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const auto result = zt::await(store.setValue(QStringLiteral("big"), PrefValue(QString(4096, QLatin1Char('x')))));
    // The limit holds for the whole process, so it is lifted before anything else here needs to
    // write a file.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(result, std::optional(false));
    EXPECT_FALSE(store.lastError().isEmpty());
    EXPECT_EQ(readAll(path()), before);
    // The failed save must not leave a partly written file next to the real one.
    EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("preferences.json")});
    // The value stays readable and goes out with the next save that succeeds.
    EXPECT_TRUE(store.contains(QStringLiteral("big")));
    // Writing the same value again is no longer a no-op: the file lacks it.
    EXPECT_EQ(zt::await(store.setValue(QStringLiteral("big"), PrefValue(QString(4096, QLatin1Char('x'))))), std::optional(true));
    EXPECT_TRUE(PreferencesStore(path()).contains(QStringLiteral("big")));
}

TEST_F(PreferencesStoreTest, SaveIntoAMissingFolderAnswersFalse)
{
    const QString folder = m_dir.path() + QStringLiteral("/gone");
    ASSERT_TRUE(QDir().mkdir(folder));
    PreferencesStore store(folder + QStringLiteral("/preferences.json"));
    // The folder goes only after the store has opened, so it is the save and not the opening that
    // meets the missing folder.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    EXPECT_EQ(zt::await(store.setValue(QStringLiteral("a"), PrefValue(true))), std::optional(false));
}

TEST_F(PreferencesStoreTest, UnreadableFileIsMovedAsideReportedAndNeverOverwritten)
{
    const QByteArray valid = R"({"format":"zorkamo-preferences","version":1,"values":{"a":{"kind":"bool","value":true}}})";
    struct Case { const char *name; QByteArray bytes; };
    // The cases built from valid copy it first, because replace edits in place, and each then
    // differs in one respect only. The last one turns the value true into the text "true" while
    // the kind still says bool.
    const Case cases[] = {
        {"garbage", QByteArray("{\"format\": \"zorkamo-pref")},
        {"empty file", QByteArray()},
        {"not an object", QByteArray("[1, 2]")},
        {"other format", QByteArray(R"({"a": "b"})")},
        {"newer version", QByteArray(valid).replace("\"version\":1", "\"version\":2")},
        {"bad integer", QByteArray(R"({"format":"zorkamo-preferences","version":1,"values":{"n":{"kind":"int","value":"12x"}}})")},
        {"unknown kind", QByteArray(valid).replace("\"bool\"", "\"date\"")},
        {"kind and value disagree", QByteArray(valid).replace("true", "\"true\"")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs an empty folder: a file set aside by the previous case would already
        // hold the timestamped name, and the store would have to pick another.
        QDir(m_dir.path()).removeRecursively();
        QDir().mkpath(m_dir.path());
        writeAll(path(), c.bytes);

        // Installed before the store is created, because the message is logged while the file is
        // being opened.
        CategoryLog log("zorkamo.preferences");
        PreferencesStore store(path());
        EXPECT_EQ(store.status(), PreferencesStore::Status::recovered);
        EXPECT_TRUE(store.keys().isEmpty());
        EXPECT_FALSE(store.lastError().isEmpty());
        EXPECT_EQ(log.messages().size(), 1);
        // The suffix can be spelled out because the fixture's FakeTime replaces the real clock.
        EXPECT_EQ(store.setAsidePath(), path() + QStringLiteral(".corrupt-20260105-090000"));
        EXPECT_EQ(readAll(store.setAsidePath()), c.bytes);

        EXPECT_EQ(zt::await(store.setValue(QStringLiteral("fresh"), PrefValue(true))), std::optional(true));
        // Checked a second time because the save just made must leave the file set aside
        // untouched.
        EXPECT_EQ(readAll(store.setAsidePath()), c.bytes);
        EXPECT_EQ(PreferencesStore(path()).status(), PreferencesStore::Status::ok);
    }
}

TEST_F(PreferencesStoreTest, SecondCorruptFileOfTheSameSecondGetsItsOwnName)
{
    writeAll(path(), "first");
    // The temporary store is closed when this statement ends, and the path is free again for the
    // second file. Both files are set aside within one second of the fake clock, so the timestamp
    // alone would give them the same name.
    const QString firstAside = PreferencesStore(path()).setAsidePath();
    writeAll(path(), "second");
    const QString secondAside = PreferencesStore(path()).setAsidePath();
    EXPECT_NE(firstAside, secondAside);
    EXPECT_EQ(readAll(firstAside), QByteArray("first"));
    EXPECT_EQ(readAll(secondAside), QByteArray("second"));
}

TEST_F(PreferencesStoreTest, SharedStoreLivesInTheSupportFolder)
{
    zt::TempFolders folders;
    // The shared store outlives a single test, so one opened earlier would still point to its old
    // folder. It is reset once the temporary folders are in place and before shared() is called.
    PreferencesStore::resetShared();
    auto store = zt::await(PreferencesStore::shared());
    ASSERT_TRUE(store && *store);
    EXPECT_EQ((*store)->path(), folders.root() + QStringLiteral("/support/preferences.json"));
    // A second request gives the same store, not another one on the same file.
    EXPECT_EQ(zt::await(PreferencesStore::shared()), store);
    // Later tests must not be handed a store tied to this test's temporary folder.
    PreferencesStore::resetShared();
}

TEST_F(PreferencesStoreTest, WhatIsNoRegularFileIsSetAsideWithoutBeingRead)
{
    QTemporaryDir elsewhere;
    const QString outside = elsewhere.path() + QStringLiteral("/preferences.json");
    // A std::function and not a function pointer, because one of the lambdas captures the path of
    // the outside file.
    struct Case { const char *name; std::function<bool(const QString &)> make; };
    const Case cases[] = {
        {"FIFO without a writer", [](const QString &at) { return ::mkfifo(QFile::encodeName(at).constData(), 0600) == 0; }},
        {"link to /dev/zero", [](const QString &at) { return QFile::link(QStringLiteral("/dev/zero"), at); }},
        {"link to a preferences file", [&](const QString &at) { writeAll(outside, kValidFile); return QFile::link(outside, at); }},
        {"dangling link", [](const QString &at) { return QFile::link(QStringLiteral("/nonexistent/preferences.json"), at); }},
        {"folder", [](const QString &at) { return QDir().mkdir(at); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QDir(m_dir.path()).removeRecursively();
        QDir().mkpath(m_dir.path());
        ASSERT_TRUE(c.make(path()));

        // Has to run before the store opens: reading from a FIFO without a writer blocks at the
        // open, and the constructor would never return to start a watchdog.
        FifoWatchdog watchdog(path());
        PreferencesStore store(path());
        EXPECT_FALSE(watchdog.finish()) << "opening the store blocked";
        EXPECT_EQ(store.status(), PreferencesStore::Status::recovered);
        EXPECT_TRUE(store.keys().isEmpty());
        EXPECT_FALSE(store.lastError().isEmpty());
        // The thing itself was moved, not what a link points to.
        struct stat aside{};
        // lstat looks at the link itself, so it succeeds for the dangling link too, where stat
        // would follow it and fail.
        EXPECT_EQ(::lstat(QFile::encodeName(store.setAsidePath()).constData(), &aside), 0);

        EXPECT_EQ(zt::await(store.setValue(QStringLiteral("fresh"), PrefValue(true))), std::optional(true));
        // isFile follows links and would also be true for a link to a regular file, hence the
        // second condition.
        EXPECT_TRUE(QFileInfo(path()).isFile() && !QFileInfo(path()).isSymLink());
        PreferencesStore reopened(path());
        EXPECT_EQ(reopened.status(), PreferencesStore::Status::ok);
        EXPECT_EQ(reopened.boolean(QStringLiteral("fresh")), std::optional(true));
    }
    // The file behind the link was neither loaded nor written.
    EXPECT_EQ(readAll(outside), kValidFile);
}

TEST_F(PreferencesStoreTest, FilesOfMoreThanFourMebibytesAreNeitherReadNorWritten)
{
    constexpr qsizetype limit = 4 * 1024 * 1024;
    QByteArray atLimit = kValidFile;
    // JSON allows trailing spaces, so the padded file stays valid at exactly 4194304 bytes. The
    // one space added further down makes 4194305, the first size to be refused.
    atLimit.append(limit - atLimit.size(), ' ');
    writeAll(path(), atLimit);
    {
        PreferencesStore store(path());
        EXPECT_EQ(store.status(), PreferencesStore::Status::ok);
        EXPECT_EQ(store.boolean(QStringLiteral("a")), std::optional(true));
    }

    const QByteArray beyond = atLimit + ' ';
    writeAll(path(), beyond);
    PreferencesStore store(path());
    EXPECT_EQ(store.status(), PreferencesStore::Status::recovered);
    EXPECT_TRUE(store.keys().isEmpty());
    EXPECT_EQ(readAll(store.setAsidePath()), beyond);

    // Nor is a file written that the next start would set aside: the last one stays.
    ASSERT_EQ(zt::await(store.setValue(QStringLiteral("small"), PrefValue(true))), std::optional(true));
    const QByteArray saved = readAll(path());
    // The text alone takes up the whole limit, one byte for each letter, so the JSON around it
    // pushes the file past it.
    EXPECT_EQ(zt::await(store.setValue(QStringLiteral("huge"), PrefValue(QString(limit, QLatin1Char('x'))))),
              std::optional(false));
    EXPECT_FALSE(store.lastError().isEmpty());
    EXPECT_EQ(readAll(path()), saved);
    // A refused save leaves the store usable: without the huge value it again holds just what the
    // file holds.
    EXPECT_EQ(zt::await(store.remove(QStringLiteral("huge"))), std::optional(true));
    EXPECT_EQ(PreferencesStore(path()).keys(), QStringList{QStringLiteral("small")});
}

// A hundred thousand writes in one turn are one save, carrying them all: each write's task answers
// true from that save, and the reopened file holds every entry. The save's time as the entries
// grow is bench/framework's figure.
TEST_F(PreferencesStoreTest, HundredThousandWritesInOneTurnAreSavedOnceAndReadBack)
{
    constexpr int count = 100000;
    PreferencesStore store(path());
    ASSERT_EQ(zt::await(store.setValue(QStringLiteral("first"), PrefValue(true))), std::optional(true));
    // Created after the first save, so that one is not counted. IN_NONBLOCK lets the read loop
    // below end when no events are left instead of waiting for more.
    const int fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(fd, 0);
    // IN_MOVED_TO reports a finished file renamed into place, IN_CREATE one created directly under
    // its name.
    ASSERT_GE(::inotify_add_watch(fd, QFile::encodeName(m_dir.path()).constData(), IN_MOVED_TO | IN_CREATE), 0);

    std::vector<QCoro::Task<bool>> writes;
    writes.reserve(count);
    // Nothing is awaited inside this loop, since that would turn the event loop and spread the
    // writes over several saves.
    for (int i = 0; i < count; ++i)
        writes.push_back(store.setValue(QStringLiteral("k%1").arg(i), PrefValue(i % 2 == 0)));
    int saved = 0;
    // The first await may have to sit through the whole save of all the entries, hence the long
    // timeout.
    for (auto &write : writes)
        saved += zt::await(std::move(write), std::chrono::seconds(60)) == std::optional(true);
    EXPECT_EQ(saved, count);

    // Every file the store put in place under the preferences file's name.
    int placed = 0;
    // The buffer is aligned for inotify_event because its bytes are read through a pointer of that
    // type.
    alignas(inotify_event) char buffer[64 * 1024];
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;) {
        for (char *at = buffer; at < buffer + got;) {
            const auto *event = reinterpret_cast<const inotify_event *>(at);
            // An overflow means that events were lost, and the count of placed files could then
            // come out too low.
            EXPECT_FALSE(event->mask & IN_Q_OVERFLOW) << "more saves than the kernel queues events for";
            // Events for files with other names, such as a temporary one written before a rename,
            // do not count as a save.
            if (event->len > 0 && QByteArray(event->name) == QFile::encodeName(QFileInfo(path()).fileName()))
                ++placed;
            // Events vary in length: len covers the name with its padding, so header plus len
            // leads to the next event.
            at += sizeof(inotify_event) + event->len;
        }
    }
    ::close(fd);
    EXPECT_EQ(placed, 1) << "the writes of one turn were saved more than once";

    PreferencesStore reopened(path());
    // One more than count because of the key first: 100001 in all.
    EXPECT_EQ(reopened.keys().size(), count + 1);
    // The last index, 99999, is odd, so i % 2 == 0 stored false for it; index 0 is even and stored
    // true.
    EXPECT_EQ(reopened.boolean(QStringLiteral("k%1").arg(count - 1)), std::optional(false));
    EXPECT_EQ(reopened.boolean(QStringLiteral("k0")), std::optional(true));
}
