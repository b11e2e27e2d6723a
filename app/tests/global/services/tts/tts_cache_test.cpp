// The speech audio cache: keys on disk, merged downloads, the start rate, cancelling, clearing.
#include "tts_fixture.h"

#include <QDir>
#include <QFile>

using namespace std::chrono_literals;

namespace {

// Checks the cache against real files in its folder, while download delays and the start rate run
// on the fake clock. Each simulated download counts its run, notes its start time, waits and then
// writes the file its key stands for, so a test can tell merged, delayed and cancelled calls
// apart. The restore, restart and clearing tests place files by hand instead, to separate what is
// on disk from what the manager holds in memory.
QString writeFile(const QString &path, const QByteArray &bytes = QByteArray(200, 'a'))
{
    // QFile does not create missing folders, and one test writes into a subfolder that does not
    // exist yet.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

class TtsCacheTest : public TtsTest
{
protected:
    void SetUp() override
    {
        TtsTest::SetUp();
        cache = zf::Container::instance().put(std::make_unique<TtsCacheManager>());
        // Lets events queued by the construction run before a test body places its files.
        settle();
    }
    // A download that takes `delay` on the fake clock and writes the key's file.
    TtsCacheManager::Download download(const QString &key, std::chrono::milliseconds delay = 100ms)
    {
        // The inner lambda is a coroutine and captures nothing: its arguments are copied into the
        // coroutine frame, whereas captures would live in a temporary closure that is gone once
        // the coroutine first suspends.
        return [this, key, delay]() -> QCoro::Task<std::optional<QString>> {
            return [](TtsCacheManager *c, QString k, std::chrono::milliseconds d, int *runs,
                      QList<QDateTime> *starts) -> QCoro::Task<std::optional<QString>> {
                // Counted before the delay, so a download shows up here as soon as it starts, even
                // if it never finishes.
                ++*runs;
                starts->append(zf::Clock::instance().now());
                co_await zf::delay(d);
                co_return writeFile(*c->cacheDirPath() + u'/' + k + QStringLiteral(".mp3"));
            }(cache, key, delay, &runs, &starts);
        };
    }
    // Gives 32 characters, the length of a real cache key. Use single digits: `key(11)` would be
    // the same string as `key(1)`.
    QString key(int n) const { return QString::number(n).repeated(32).left(32); }

    int runs = 0;
    QList<QDateTime> starts;
};

TEST_F(TtsCacheTest, RestoresKeyedFilesAndForgetsVanishedOnes)
{
    const QString folder = *cache->cacheDirPath();
    writeFile(folder + u'/' + key(1) + QStringLiteral(".mp3"));
    // Neither this name, too short for a key, nor the `.wav` below may be restored, which leaves
    // one entry of the three files.
    writeFile(folder + QStringLiteral("/short.mp3"));
    writeFile(folder + u'/' + key(2) + QStringLiteral(".wav"));
    zt::awaitVoid(cache->_restoreCacheFromDisk());
    EXPECT_EQ(cache->memoryCacheSize(), 1);
    EXPECT_TRUE(zt::await(cache->getAudioFromCache(key(1))).value());

    // On disk but not in memory: isCached finds it, getAudioFromCache alone does not.
    writeFile(folder + u'/' + key(3) + QStringLiteral(".mp3"));
    EXPECT_FALSE(zt::await(cache->getAudioFromCache(key(3))).value());
    EXPECT_EQ(zt::await(cache->isCached(key(3))), true);
    // The `isCached` call above has put the file it found into memory, so the lookup now succeeds.
    EXPECT_TRUE(zt::await(cache->getAudioFromCache(key(3))).value());

    QFile::remove(folder + u'/' + key(1) + QStringLiteral(".mp3"));
    // The entry was in memory, so this shows that a lookup checks the file too before handing out
    // its path.
    EXPECT_FALSE(zt::await(cache->getAudioFromCache(key(1))).value());
    EXPECT_EQ(zt::await(cache->isCached(key(1))), false);
}

// A start finds the files an earlier run left once the folder has been listed beside it; the
// listing does not hold up the start itself.
TEST_F(TtsCacheTest, AnEarlierRunsFilesComeBackAfterTheStart)
{
    const QString folder = *cache->cacheDirPath();
    writeFile(folder + u'/' + key(1) + QStringLiteral(".mp3"));
    writeFile(folder + u'/' + key(2) + QStringLiteral(".mp3"));
    // A second manager on the same folder plays the next run; the fixture's own one stays in
    // place.
    TtsCacheManager restarted;
    restarted.onInit();
    EXPECT_EQ(restarted.memoryCacheSize(), 0) << "the start went on without listing the folder";
    // A file recorded before the listing ends keeps its record.
    const QString elsewhere = writeFile(folder + QStringLiteral("/other/") + key(2) + QStringLiteral(".mp3"));
    zt::awaitVoid(restarted.cacheAudio(key(2), elsewhere));
    // `cacheAudio` alone accounts for one entry, so a size of 2 means that the listing has been
    // merged in.
    ASSERT_TRUE(zt::runUntil([&] { return restarted.memoryCacheSize() == 2; }));
    EXPECT_EQ(zt::await(restarted.getAudioFromCache(key(1))).value(), folder + u'/' + key(1) + QStringLiteral(".mp3"));
    EXPECT_EQ(zt::await(restarted.getAudioFromCache(key(2))).value(), elsewhere);
}

TEST_F(TtsCacheTest, OverlappingDownloadsOfOneKeyFetchOnce)
{
    auto first = zt::start(cache->getOrDownloadAudio(key(1), download(key(1))));
    // Joins the download already running for this key; its own callback is not run.
    auto second = zt::start(cache->getOrDownloadAudio(key(1), download(key(1))));
    time.advance(200ms);
    ASSERT_TRUE(first->done && second->done);
    EXPECT_EQ(runs, 1);
    ASSERT_TRUE(first->value && *first->value);
    EXPECT_EQ(*first->value, *second->value);
    EXPECT_EQ(cache->pendingDownloadCount(), 0);

    // Through the real first neural-voice proxy: two speak-time downloads, one proxy request.
    factory = zf::Container::instance().put(std::make_unique<TtsEngineFactory>());
    factory->preferEdgeTts.setValue(true);
    auto fetch = [this] {
        return cache->getOrDownloadAudio(key(5), [this] {
            return factory->downloadAudioFromEdgeTts(QStringLiteral("да"), QStringLiteral("ru"), {}, key(5), 0);
        });
    };
    auto a = zt::start(fetch());
    auto b = zt::start(fetch());
    // The replies come over loopback in real time, so this waits on events instead of advancing
    // the fake clock.
    ASSERT_TRUE(zt::runUntil([&] { return a->done && b->done; }));
    EXPECT_EQ(calls(edge, zt::EdgeTtsProxyPaths::synthesize), 1);
    EXPECT_EQ(calls(edge, zt::EdgeTtsProxyPaths::audio), 1);
    ASSERT_TRUE(a->value && *a->value);
    EXPECT_EQ(QFileInfo(**a->value).size(), zt::generatedMp3().size());
    EXPECT_EQ(*a->value, *b->value);
}

TEST_F(TtsCacheTest, AtMostThreeStartsPerSecondForCallersArrivingTogether)
{
    QList<std::shared_ptr<zt::Pending<std::optional<QString>>>> pending;
    for (int n = 1; n <= 7; ++n)
        pending << zt::start(cache->getOrDownloadAudio(key(n), download(key(n), 10ms)));
    // Long enough for the seventh start at 2 s and its 10 ms download. Downloads this short end
    // well before the next slot, so the spacing comes from the start rate and not from a limit on
    // parallel downloads.
    time.advance(3000ms);
    ASSERT_EQ(starts.size(), 7);
    const QDateTime t0 = starts.first();
    const QList<qint64> offsets{0, 0, 0, 1000, 1000, 1000, 2000};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(t0.msecsTo(starts[i]), offsets[i]) << i;
    for (const auto &p : pending)
        EXPECT_TRUE(p->done && p->value && *p->value);
}

TEST_F(TtsCacheTest, CancelReleasesWaitersButTheDownloadStillCaches)
{
    auto owner = zt::start(cache->getOrDownloadAudio(key(1), download(key(1), 500ms)));
    auto waiter = zt::start(cache->getOrDownloadAudio(key(1), download(key(1))));
    // Lets both calls get going without moving the clock, so the 500 ms download is still open
    // when the cancel arrives.
    zt::processEvents();
    cache->cancelAllDownloadingTasks();
    zt::processEvents();
    ASSERT_TRUE(waiter->done);
    // The outer optional says that the call finished, the empty inner one that it brought no file.
    EXPECT_EQ(waiter->value, std::optional<std::optional<QString>>(std::optional<QString>()));
    time.advance(600ms);
    ASSERT_TRUE(owner->done);
    EXPECT_TRUE(owner->value && *owner->value);
    EXPECT_EQ(zt::await(cache->isCached(key(1))), true);
}

TEST_F(TtsCacheTest, ClearingTouchesOnlyTheCacheFolder)
{
    const QString neighbour = writeFile(QFileInfo(*cache->cacheDirPath()).absolutePath() + QStringLiteral("/other.bin"));
    const QString cached = writeFile(*cache->cacheDirPath() + u'/' + key(1) + QStringLiteral(".mp3"));
    // Loads the file into memory first; otherwise the size of 0 at the end would prove nothing.
    zt::await(cache->isCached(key(1)));
    zt::awaitVoid(cache->clearCache());
    EXPECT_FALSE(QFileInfo::exists(cached));
    EXPECT_TRUE(QFileInfo::exists(neighbour));
    EXPECT_TRUE(QDir(*cache->cacheDirPath()).exists());
    EXPECT_EQ(cache->memoryCacheSize(), 0);
}

} // namespace
