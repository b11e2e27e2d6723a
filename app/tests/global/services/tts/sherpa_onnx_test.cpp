// The on-device voices: model archives from the model-host stand-in, unpacking, the ready marker,
// variants, synthesis into WAV files on a fake engine, and the real library binding.
#include "sherpa_fixture.h"

#include "utils/first_frame.h"
#include "global/services/sherpa_model_archive.h"
#include "speech/sherpa_onnx_tts_service.h"

#include "folders.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// ---- archives ----

QString writeArchive(const QTemporaryDir &work, const QString &name, const QByteArray &bytes)
{
    // The file is closed when it goes out of scope on return, so the caller gets the path of an
    // archive whose bytes are all written out.
    QFile file(work.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    return file.fileName();
}

// Everything in a folder, recursively, as relative paths (hidden ones included).
QStringList contentsOf(const QString &folder)
{
    QStringList found;
    // Hidden names are listed too, so a leftover dot file or marker shows up in the comparisons
    // below.
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        found << QDir(folder).relativeFilePath(it.next());
    // The iterator promises no order; sorting lets callers compare against a fixed list.
    found.sort();
    return found;
}

// A safe archive is unpacked whole, over what the folder held under the same names; its "./" top
// entry is the folder itself.
TEST(SherpaArchive, UnpacksASafeArchiveWholeIntoTheFolder)
{
    QTemporaryDir work;
    const QString target = work.filePath(QStringLiteral("model"));
    QDir().mkpath(target + QStringLiteral("/top"));
    // This file shares its path with an archive entry, so the read further down tells replacing
    // ("new") from keeping ("old").
    QFile old(target + QStringLiteral("/top/tokens.txt"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
    old.close();
    // top/deep/ and top/deep/er/ have no entries of their own, so the unpacker has to create the
    // parents of model.onnx itself. empty.txt has no bytes but must still appear as a file.
    const QString archive = writeArchive(work, QStringLiteral("a.tar.bz2"),
                                         zt::makeTarBz2({{QStringLiteral("./"), {}, {}},
                                                         {QStringLiteral("./top/"), {}, {}},
                                                         {QStringLiteral("top/deep/er/model.onnx"), "m", {}},
                                                         {QStringLiteral("top/tokens.txt"), "new", {}},
                                                         {QStringLiteral("top/empty.txt"), {}, {}}}));
    const SherpaExtractResult result = sherpa::extractTarBz2(archive, target);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(contentsOf(target), (QStringList{"top", "top/deep", "top/deep/er", "top/deep/er/model.onnx", "top/empty.txt",
                                               "top/tokens.txt"}));
    QFile tokens(target + QStringLiteral("/top/tokens.txt"));
    ASSERT_TRUE(tokens.open(QIODevice::ReadOnly));
    EXPECT_EQ(tokens.readAll(), QByteArray("new"));
    // The staging folder stands beside the target, not in it, so the parent is searched: after a
    // success no name with "unpacking" may be left.
    EXPECT_EQ(contentsOf(work.path()).filter(QStringLiteral("unpacking")), QStringList());

    // A link left where the archive is unpacked first is removed, not followed.
    QTemporaryDir elsewhere;
    QFile kept(elsewhere.filePath(QStringLiteral("kept.txt")));
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly) && kept.write("kept") == 4);
    kept.close();
    // The link takes the very name used for staging, the target path plus ".unpacking". If it were
    // followed, cleaning or filling the staging folder would reach kept.txt in the other
    // directory.
    ASSERT_TRUE(QFile::link(elsewhere.path(), target + QStringLiteral(".unpacking")));
    ASSERT_TRUE(sherpa::extractTarBz2(archive, target).ok);
    EXPECT_TRUE(QFile::exists(kept.fileName()));
    EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral(".unpacking")));
}

// One unsafe entry refuses the whole archive, wherever it stands: the error names it, nothing of
// the archive is written (inside the folder, beside it or where the entry points), and what the
// folder held stays as it was.
TEST(SherpaArchive, RefusesAnArchiveWithAnUnsafeEntryAndLeavesNothing)
{
    // One unwanted entry and the words its refusal must contain, so that an entry refused for a
    // different reason does not pass.
    struct Case
    {
        zt::ArchiveEntry entry;
        const char *why;
    };
    // The two ".." rows differ on purpose: "../x" starts by climbing, while "top/../../y" enters a
    // folder first and ends one level above the target, so looking at the start of the name is not
    // enough. The link rows point outside as well as inside the archive, and "top/hard2" is
    // refused although its target is an ordinary entry.
    const QList<Case> cases{
        {{QStringLiteral("../x"), "escaped", {}}, "leaves the folder"},
        {{QStringLiteral("top/../../y"), "escaped", {}}, "leaves the folder"},
        {{QStringLiteral("/tmp/abs"), "escaped", {}}, "absolute"},
        {{QStringLiteral("top/link"), {}, QStringLiteral("/etc/passwd")}, "symbolic link"},
        {{QStringLiteral("top/inner"), {}, QStringLiteral("../../x")}, "symbolic link"},
        {{QStringLiteral("top/hard"), {}, QStringLiteral("/etc/passwd"), true}, "hard link"},
        {{QStringLiteral("top/hard2"), {}, QStringLiteral("top/model.onnx"), true}, "hard link"},
        {{QStringLiteral("top/pipe"), {}, {}, false, true}, "neither a file nor a folder"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.entry.name.toStdString());
        // With last false the entry comes second, before the model file; with last true it follows
        // three good entries, so whatever was unpacked for those must not reach the folder either.
        for (const bool last : {false, true}) {
            QTemporaryDir work;
            const QString target = work.filePath(QStringLiteral("model"));
            QDir().mkpath(target);
            // The target already holds a file, as a model folder does when its archive has been
            // downloaded into it. A refusal must not clear it.
            QFile kept(target + QStringLiteral("/model.tar.bz2"));
            ASSERT_TRUE(kept.open(QIODevice::WriteOnly) && kept.write("archive") == 7);
            kept.close();
            QList<zt::ArchiveEntry> entries{{QStringLiteral("top/"), {}, {}},
                                            {QStringLiteral("top/model.onnx"), "m", {}},
                                            {QStringLiteral("top/tokens.txt"), "t", {}}};
            if (last)
                entries.append(c.entry);
            else
                entries.insert(1, c.entry);
            const QString archive = writeArchive(work, QStringLiteral("a.tar.bz2"), zt::makeTarBz2(entries));

            const SherpaExtractResult result = sherpa::extractTarBz2(archive, target);
            EXPECT_FALSE(result.ok);
            EXPECT_TRUE(result.error.contains(QStringLiteral("unsafe entry"))) << result.error.toStdString();
            EXPECT_TRUE(result.error.contains(c.entry.name)) << result.error.toStdString();
            EXPECT_TRUE(result.error.contains(QLatin1String(c.why))) << result.error.toStdString();
            EXPECT_EQ(contentsOf(target), QStringList{QStringLiteral("model.tar.bz2")});
            // The parent is listed as well: "../x" and "top/../../y" would land there as x and y,
            // and so would a staging folder that was not removed.
            EXPECT_EQ(contentsOf(work.path()), (QStringList{"a.tar.bz2", "model", "model/model.tar.bz2"}));
            EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/tmp/abs")));
        }
    }
}

// An archive that unpacks to more than the cap (a bomb: 260 MiB of zeros in a few hundred bytes
// of bzip2) is refused under the default cap, and leaves nothing behind.
TEST(SherpaArchive, ABombStopsAtTheDefaultCap)
{
    QTemporaryDir work;
    const QString target = work.filePath(QStringLiteral("model"));
    QDir().mkpath(target);
    // The last field repeats the 1 MiB block 260 times, which gives 272,629,760 bytes unpacked
    // without holding them all in memory here.
    const QByteArray bomb = zt::makeTarBz2({{QStringLiteral("top/model.onnx"), QByteArray(1024 * 1024, '\0'), {}, false, false, 260}});
    // The compressed file stays under 64 KiB, so its own size gives no hint; the limit has to
    // count bytes as they are unpacked.
    ASSERT_LT(bomb.size(), 64 * 1024);
    const QString archive = writeArchive(work, QStringLiteral("bomb.tar.bz2"), bomb);
    const SherpaExtractResult result = sherpa::extractTarBz2(archive, target);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.error.contains(QStringLiteral("more than %1 bytes").arg(sherpa::maxUnpackedBytes))) << result.error.toStdString();
    // "model" is listed with nothing under it and nothing new beside it, so the part unpacked
    // before the cap was reached is gone too.
    EXPECT_EQ(contentsOf(work.path()), (QStringList{"bomb.tar.bz2", "model"}));
}

// An archive is bounded by its number of entries as well as by its bytes: a voice with its
// phoneme data at the cap unpacks; one more entry (an empty file) and it is refused, leaving
// nothing of it behind, beside the model folder's own files.
TEST(SherpaArchive, EntriesBeyondTheCapRefuseTheArchive)
{
    // Both sides of the limit are tried: extra 0 makes exactly maxArchiveEntries entries, extra 1
    // makes one more.
    for (const int extra : {0, 1}) {
        SCOPED_TRACE(extra);
        QTemporaryDir work;
        const QString target = work.filePath(QStringLiteral("model"));
        QDir().mkpath(target);
        QList<zt::ArchiveEntry> entries{{QStringLiteral("top/"), {}, {}},
                                        {QStringLiteral("top/model.onnx"), "m", {}},
                                        {QStringLiteral("top/tokens.txt"), "t", {}},
                                        {QStringLiteral("top/espeak-ng-data/"), {}, {}},
                                        {QStringLiteral("top/espeak-ng-data/phontab"), "p", {}}};
        // Counting starts at the five entries already listed, so the total comes to
        // maxArchiveEntries + extra. Folder entries count towards it like files. The index in each
        // name keeps the names distinct, and the files are empty so that the byte cap plays no
        // part.
        for (int i = int(entries.size()); i < sherpa::maxArchiveEntries + extra; ++i)
            entries.append({QStringLiteral("top/espeak-ng-data/voices/v%1").arg(i), {}, {}});
        const QString archive = writeArchive(work, QStringLiteral("many.tar.bz2"), zt::makeTarBz2(entries));
        const SherpaExtractResult result = sherpa::extractTarBz2(archive, target);
        EXPECT_EQ(result.ok, extra == 0) << result.error.toStdString();
        if (extra == 0) {
            EXPECT_TRUE(QFileInfo::exists(target + QStringLiteral("/top/espeak-ng-data/phontab")));
        } else {
            EXPECT_TRUE(result.error.contains(QStringLiteral("more than %1 entries").arg(sherpa::maxArchiveEntries)))
                << result.error.toStdString();
            EXPECT_EQ(contentsOf(work.path()), (QStringList{"many.tar.bz2", "model"}));
        }
    }
}

// The cap is an argument with a default, so a small one can be tested with a small archive. Bytes
// that are no archive must come back as a failed result too.
TEST(SherpaArchive, CapsTheUnpackedSizeAndReportsBrokenArchives)
{
    QTemporaryDir work;
    QFile big(work.filePath(QStringLiteral("big.tar.bz2")));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    big.write(zt::makeTarBz2({{QStringLiteral("f"), QByteArray(4096, 'a'), {}}}));
    big.close();
    // One file of 4096 bytes against a cap of 1000: a single entry is enough to go over it, the
    // limit is not only checked between entries.
    const SherpaExtractResult capped = sherpa::extractTarBz2(big.fileName(), work.path(), 1000);
    EXPECT_FALSE(capped.ok);
    EXPECT_TRUE(capped.error.contains(QStringLiteral("more than 1000")));

    QFile junk(work.filePath(QStringLiteral("junk.tar.bz2")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("this is not an archive at all");
    junk.close();
    EXPECT_FALSE(sherpa::extractTarBz2(junk.fileName(), work.path()).ok);
}

// ---- models ----

TEST_F(SherpaTest, DownloadUnpacksMarksAndBuildsTheEngine)
{
    // Follows one voice through its whole path: not ready, fetched, unpacked, engine built,
    // marked. The flags and the model name must be back at rest afterwards, while the two progress
    // values stay at 1.0.
    startSherpa();
    EXPECT_FALSE(ready(QStringLiteral("zh")));
    QList<double> progress;
    // Watching starts before the download so that the intermediate values are collected, not just
    // the final one.
    auto watch = zf::ever<double>(sherpa->downloadProgress.bindable(), [&](const double &v) { progress << v; });

    ASSERT_TRUE(download(QStringLiteral("zh")));
    EXPECT_TRUE(ready(QStringLiteral("zh")));
    const QString folder = modelFolder(QStringLiteral("zh"));
    QFile marker(folder + QStringLiteral("/.ok"));
    ASSERT_TRUE(marker.open(QIODevice::ReadOnly));
    EXPECT_EQ(marker.readAll(), QByteArray("ok"));
    // The archive is deleted once it is unpacked; only the voice itself and the marker stay.
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/model.tar.bz2")));
    EXPECT_FALSE(progress.isEmpty());
    EXPECT_DOUBLE_EQ(progress.last(), 1.0);
    EXPECT_FALSE(sherpa->isDownloading.value());
    EXPECT_FALSE(sherpa->isExtracting.value());
    EXPECT_DOUBLE_EQ(sherpa->extractProgress.value(), 1.0);
    EXPECT_EQ(sherpa->currentModel.value(), QString());

    // The engine is built as part of the download, so it exists before anything is spoken.
    ASSERT_EQ(bindingLog->engines.size(), 1);
    const SherpaVitsConfig &config = bindingLog->engines.first();
    // The archive keeps its own top folder inside the key's folder, so the model path is found by
    // looking below the key's folder, not assumed to be directly in it.
    EXPECT_TRUE(config.model.endsWith(QStringLiteral("zh/vits-zh-hf-fanchen-C/model.onnx")));
    EXPECT_TRUE(config.tokens.endsWith(QStringLiteral("/tokens.txt")));
    EXPECT_TRUE(config.lexicon.endsWith(QStringLiteral("/lexicon.txt")));
    // This voice works from a lexicon, so the phoneme data folder is left empty.
    EXPECT_EQ(config.dataDir, QString());
    EXPECT_FLOAT_EQ(config.noiseScale, 0.667f);
    EXPECT_FLOAT_EQ(config.noiseScaleW, 0.8f);
    EXPECT_GE(config.numThreads, 1);
    EXPECT_LE(config.numThreads, 2);
    EXPECT_EQ(config.provider, QStringLiteral("cpu"));
    EXPECT_FLOAT_EQ(config.silenceScale, 0.35f);
}

// Two model keys share one archive. Readiness belongs to the key's folder, so fetching it as
// ru_dmitri does not make ru_ruslan ready.
TEST_F(SherpaTest, DmitriUnpacksTheRuslanArchiveIntoItsOwnFolder)
{
    startSherpa();
    ASSERT_TRUE(download(QStringLiteral("ru_dmitri")));
    EXPECT_EQ(host.countFor(zt::ModelHostPaths::ruslan), 1);
    EXPECT_TRUE(QFile::exists(modelFolder(QStringLiteral("ru_dmitri")) + QStringLiteral("/.ok")));
    EXPECT_FALSE(ready(QStringLiteral("ru_ruslan")));
    // An alternative model already there: true at once, no engine made.
    const int engines = bindingLog->engines.size();
    EXPECT_TRUE(download(QStringLiteral("ru_dmitri")));
    EXPECT_EQ(bindingLog->engines.size(), engines);
    EXPECT_EQ(host.countFor(zt::ModelHostPaths::ruslan), 1);
}

// The download fails before there is anything to unpack, so no engine is tried either. The flags
// and the current model name must be reset on this early way out as well.
TEST_F(SherpaTest, NotFoundLeavesNoMarkerAndResetsTheFlags)
{
    startSherpa();
    host.setFault(zt::ModelHostPaths::irina, zt::statusFault(404));
    EXPECT_FALSE(download(QStringLiteral("ru")));
    EXPECT_FALSE(ready(QStringLiteral("ru")));
    EXPECT_FALSE(sherpa->isDownloading.value());
    EXPECT_FALSE(sherpa->isExtracting.value());
    EXPECT_EQ(sherpa->currentModel.value(), QString());
    EXPECT_TRUE(bindingLog->engines.isEmpty());
}

TEST_F(SherpaTest, ABrokenArchiveIsNotMarkedAndItsFolderIsEmptied)
{
    startSherpa();
    host.setFault(zt::ModelHostPaths::fanchen, zt::StandInFault{std::nullopt, QByteArray("BZh9 broken")});
    EXPECT_FALSE(download(QStringLiteral("zh")));
    EXPECT_FALSE(ready(QStringLiteral("zh")));
    // With its default filters isEmpty does not count hidden names such as .ok, so the ready check
    // above is what covers the marker.
    EXPECT_TRUE(QDir(modelFolder(QStringLiteral("zh"))).isEmpty());
    EXPECT_FALSE(sherpa->isExtracting.value());
    // The next attempt starts afresh and succeeds.
    host.clearFaults();
    EXPECT_TRUE(download(QStringLiteral("zh")));
}

// An archive whose digest differs from the host's catalogue is deleted, never unpacked or marked;
// with the right digest the next attempt succeeds.
TEST_F(SherpaTest, ADigestMismatchDeletesTheArchiveAndFails)
{
    startSherpa();
    // The correct digest is saved first because the later attempt needs it again. It is hex text,
    // 64 characters for the 32 bytes of SHA-256.
    const QByteArray right = SherpaModelHost::settings().sha256.value(zt::ModelHostPaths::irina);
    ASSERT_EQ(right.size(), 64);
    // The replacement has the right length and consists of hex digits, so it can only fail by
    // comparison, not for its form.
    SherpaModelHost::settings().sha256.insert(zt::ModelHostPaths::irina, QByteArray(64, 'a'));
    EXPECT_FALSE(download(QStringLiteral("ru")));
    EXPECT_FALSE(ready(QStringLiteral("ru")));
    EXPECT_FALSE(QFileInfo::exists(QDir(modelFolder(QStringLiteral("ru"))).filePath(SherpaOnnxTtsService::archiveName)));
    EXPECT_TRUE(QDir(modelFolder(QStringLiteral("ru"))).isEmpty()) << "nothing was unpacked";
    EXPECT_FALSE(sherpa->isDownloading.value());
    EXPECT_EQ(sherpa->currentModel.value(), QString());
    // The mismatch ends the download before the engine step.
    EXPECT_TRUE(bindingLog->engines.isEmpty());

    // The digest goes back in upper case: the comparison must not depend on the case of the hex
    // digits.
    SherpaModelHost::settings().sha256.insert(zt::ModelHostPaths::irina, right.toUpper());
    EXPECT_TRUE(download(QStringLiteral("ru")));
}

// Both calls are started before the event loop runs on, so the second finds the first still under
// way. It has to share that result: one request, one engine, and true for both callers.
TEST_F(SherpaTest, ConcurrentDownloadsOfOneKeyFetchOnce)
{
    startSherpa();
    auto first = zt::start(sherpa->downloadModel(QStringLiteral("ru")));
    auto second = zt::start(sherpa->downloadModel(QStringLiteral("ru")));
    // Waiting for both matters: a second caller that is never woken would make this time out
    // instead of passing unnoticed.
    ASSERT_TRUE(zt::runUntil([&] { return first->done && second->done; }));
    EXPECT_EQ(first->value, true);
    EXPECT_EQ(second->value, true);
    EXPECT_EQ(host.countFor(zt::ModelHostPaths::irina), 1);
    EXPECT_EQ(bindingLog->engines.size(), 1);
}

// A marker alone makes a voice count as ready, so a folder that lost its model file is only found
// out when an engine is built from it. That failure must empty the folder, or each later download
// would trust the marker and fail the same way.
TEST_F(SherpaTest, MarkerWithoutModelFileFailsEngineCreation)
{
    startSherpa();
    // The folder is made by hand to get a state a normal download does not leave: marker and token
    // file present, model file absent.
    const QString folder = modelFolder(QStringLiteral("zh"));
    QDir().mkpath(folder);
    QFile marker(folder + QStringLiteral("/.ok"));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.write("ok");
    marker.close();
    QFile tokens(folder + QStringLiteral("/tokens.txt"));
    ASSERT_TRUE(tokens.open(QIODevice::WriteOnly));
    tokens.close();
    EXPECT_TRUE(ready(QStringLiteral("zh")));
    // The marker stops this call from fetching anything, as the request count of 0 below shows; it
    // goes straight to building the engine, which fails and clears the folder.
    EXPECT_FALSE(download(QStringLiteral("zh")));
    EXPECT_EQ(synthesize(QStringLiteral("zh"), QStringLiteral("你好")), std::nullopt);
    // The broken voice is gone, so the next download fetches it again and makes it whole.
    EXPECT_FALSE(ready(QStringLiteral("zh")));
    EXPECT_TRUE(QDir(folder).isEmpty());
    EXPECT_EQ(host.countFor(zt::ModelHostPaths::fanchen), 0);
    // With the marker gone the same call now takes the full path, and the request count goes from
    // 0 to 1.
    EXPECT_TRUE(download(QStringLiteral("zh")));
    EXPECT_EQ(host.countFor(zt::ModelHostPaths::fanchen), 1);
    EXPECT_TRUE(ready(QStringLiteral("zh")));
}

// A voice is ready only once its engine is built: an archive without a model file, or a model
// the library cannot build an engine from, is not marked, leaves an empty folder, and the next
// download fetches it again.
TEST_F(SherpaTest, AVoiceWhoseEngineFailsIsNotMarkedAndIsFetchedAgain)
{
    startSherpa();
    // This works after startSherpa because the fake asks the fixture for the value each time
    // instead of keeping a copy.
    failCreate = true;
    EXPECT_FALSE(download(QStringLiteral("ru")));
    EXPECT_FALSE(ready(QStringLiteral("ru")));
    EXPECT_TRUE(QDir(modelFolder(QStringLiteral("ru"))).isEmpty());
    EXPECT_FALSE(sherpa->isDownloading.value());
    EXPECT_FALSE(sherpa->isExtracting.value());
    EXPECT_EQ(sherpa->currentModel.value(), QString());
    failCreate = false;
    EXPECT_TRUE(download(QStringLiteral("ru")));
    // Two requests: the failed attempt did fetch and unpack the archive, and nothing of it was
    // reused for the second.
    EXPECT_EQ(host.countFor(zt::ModelHostPaths::irina), 2);
    EXPECT_TRUE(ready(QStringLiteral("ru")));

    // The alternative voices' path as well, here with no model file in the archive.
    const QByteArray noModel = zt::makeTarBz2({{QStringLiteral("vits-zh-hf-theresa/tokens.txt"), "a 1\n", {}}});
    // The replaced archive does not match the registered digest and would be refused for that
    // alone. Without a digest the check is skipped, so the download gets as far as looking for a
    // model file; the last download of this test also succeeds without one.
    SherpaModelHost::settings().sha256.remove(zt::ModelHostPaths::theresa);
    host.setFault(zt::ModelHostPaths::theresa, zt::StandInFault{std::nullopt, noModel});
    EXPECT_FALSE(download(QStringLiteral("zh_alt")));
    EXPECT_FALSE(ready(QStringLiteral("zh_alt")));
    EXPECT_TRUE(QDir(modelFolder(QStringLiteral("zh_alt"))).isEmpty());
    host.clearFaults();
    EXPECT_TRUE(download(QStringLiteral("zh_alt")));
    EXPECT_TRUE(ready(QStringLiteral("zh_alt")));
}

// Stored variants are read at the start, so they are written before startSherpa. An unknown stored
// name falls back to "default", and an unknown name passed to a setter changes nothing.
TEST_F(SherpaTest, VariantsRestorePersistAndPrompt)
{
    zt::await(sp->setString(SherpaOnnxTtsService::ruVariantKey, QStringLiteral("dmitri")));
    zt::await(sp->setString(SherpaOnnxTtsService::zhVariantKey, QStringLiteral("bogus")));
    startSherpa();
    EXPECT_EQ(sherpa->ruModelVariant.value(), QStringLiteral("dmitri"));
    EXPECT_EQ(sherpa->zhModelVariant.value(), QStringLiteral("default"));
    EXPECT_EQ(sherpa->modelKeyFor(QStringLiteral("ru")), QStringLiteral("ru_dmitri"));

    QSignalSpy prompts(sherpa, &SherpaOnnxTtsService::variantDownloadRequested);
    // No voice is on disk in this test, yet going back to irina, whose model key is plain "ru",
    // asks for no download.
    sherpa->setRuModelVariant(QStringLiteral("irina"));
    sherpa->setRuModelVariant(QStringLiteral("nobody"));
    // Saving and signalling may need the event loop, so it runs before the counts and the stored
    // value are read.
    settle();
    EXPECT_EQ(prompts.count(), 0);
    // The stored value is still irina after the call with "nobody", so a refused name is not saved
    // either.
    EXPECT_EQ(sp->getString(SherpaOnnxTtsService::ruVariantKey), QStringLiteral("irina"));

    sherpa->setZhModelVariant(QStringLiteral("alt"));
    settle();
    ASSERT_EQ(prompts.count(), 1);
    // The signal carries the model key to download, "zh_alt", not the variant name "alt".
    EXPECT_EQ(prompts.first().first().toString(), QStringLiteral("zh_alt"));
    EXPECT_EQ(sherpa->modelKeyFor(QStringLiteral("zh")), QStringLiteral("zh_alt"));
}

TEST_F(SherpaTest, AFailingBindingStillCompletesTheStart)
{
    // Set before startSherpa, because the binding copies it when it is made. startSherpa itself
    // expects the start to complete, so a failed binding must not leave the init future hanging or
    // failing.
    failInit = true;
    startSherpa();
    ASSERT_TRUE(download(QStringLiteral("ru")) == false);
    // Without an engine the voice cannot speak: it is not marked ready, and nothing of it stays.
    EXPECT_FALSE(ready(QStringLiteral("ru")));
    EXPECT_TRUE(QDir(modelFolder(QStringLiteral("ru"))).isEmpty());
}

// ---- synthesis ----

TEST(SherpaBatches, SplitTable)
{
    // Sentences are joined into one batch while they fit together, with their end marks dropped
    // and a comma put between them: ", " for Russian and the full-width comma for Chinese. A
    // single sentence is not cut, however long, which the 200-letter row checks.
    const QString longSentence = QString(200, QChar(u'д'));
    struct Case
    {
        // Text made of punctuation only has no sentence to keep and comes back unchanged. In the
        // last row two sentences of 40 letters would make 82 characters with the joining comma,
        // which is too long for one batch, so they stay apart.
        QString text, language;
        QStringList batches;
    } cases[] = {
        {QStringLiteral("Привет, как дела"), QStringLiteral("ru"), {QStringLiteral("Привет, как дела")}},
        {QStringLiteral("Привет. Как дела?"), QStringLiteral("ru"), {QStringLiteral("Привет, Как дела")}},
        {QStringLiteral("你好。今天天气很好！"), QStringLiteral("zh"), {QStringLiteral("你好，今天天气很好")}},
        {longSentence, QStringLiteral("ru"), {longSentence}},
        {QStringLiteral("..."), QStringLiteral("ru"), {QStringLiteral("...")}},
        {QString(40, u'а') + QStringLiteral(". ") + QString(40, u'б'), QStringLiteral("ru"), {QString(40, u'а'), QString(40, u'б')}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SherpaOnnxTtsService::_splitTextToBatches(c.text, c.language), c.batches) << c.text.toStdString();
}

// Fixed values for the pure helpers. The rate text is part of the cache key, so a change to how it
// is written would change each file name and make existing cached files unreachable.
TEST(SherpaWav, GoldenHeaderAndShaping)
{
    EXPECT_EQ(SherpaOnnxTtsService::_rateText(1), QStringLiteral("1.0"));
    EXPECT_EQ(SherpaOnnxTtsService::_rateText(0.75), QStringLiteral("0.75"));
    EXPECT_EQ(SherpaOnnxTtsService::_rateText(-0.1), QStringLiteral("-0.1"));
    // The language stands in front of the hash and is also hashed, together with a version tag,
    // the rate as text and the prepared sentence. Note what is absent: the model variant.
    EXPECT_EQ(SherpaOnnxTtsService::_buildCacheKey(QStringLiteral("ru"), QStringLiteral("дом."), 0),
              QStringLiteral("ru_") + QCryptographicHash::hash(QStringLiteral("v9|ru|0.0|дом.").toUtf8(), QCryptographicHash::Md5).toHex());

    // The third sample is out of range on purpose: -2.0 is clamped to -1.0 and becomes -32767,
    // where a plain conversion would overflow 16 bits. 0.5 gives 16383.5, rounded to 16384.
    const QByteArray wav = SherpaOnnxTtsService::_encodeWavPcm16({0.0f, 1.0f, -2.0f, 0.5f}, 22050);
    // The sizes follow from the input: four samples of 2 bytes make 8 data bytes, the size field
    // near the start is 36 + 8 = 44, and the byte rate is 22050 * 2 = 44100. Numbers are
    // little-endian.
    const QByteArray golden = QByteArray::fromHex("52494646" "2c000000" "57415645" "666d7420" "10000000" "0100" "0100"
                                                  "22560000" "44ac0000" "0200" "1000" "64617461" "08000000"
                                                  "0000" "ff7f" "0180" "0040");
    EXPECT_EQ(wav.toHex(), golden.toHex());

    // 10 samples at 100 Hz: 8 lead, 10, 32 tail = 50, below the 90-sample minimum.
    const auto padded = SherpaOnnxTtsService::_padSamples(std::vector<float>(10, 0.5f), 100);
    // The 40 samples missing from 50 to 90 are added after the sound: it still begins at index 8
    // and is over at index 18.
    ASSERT_EQ(padded.size(), 90u);
    EXPECT_EQ(padded[7], 0.0f);
    EXPECT_EQ(padded[8], 0.5f);
    EXPECT_EQ(padded[18], 0.0f);
    // 200 ms at 16000 Hz is 16000 * 200 / 1000 = 3200 samples.
    EXPECT_EQ(SherpaOnnxTtsService::_silenceSamples(16000, 200).size(), 3200u);
}

// Traces a single word from input to file: the language tag is cut to "ru", the text is trimmed
// and given a full stop, and the engine receives it behind three spaces. The pauses around the
// sound are then checked sample by sample.
TEST_F(SherpaTest, ShortRussianWordBecomesAProtectedCachedFile)
{
    startSherpa();
    ASSERT_TRUE(download(QStringLiteral("ru")));
    // Blank text gives nothing even though the voice is ready, and the engine is not called: the
    // log below holds one sentence only.
    EXPECT_EQ(synthesize(QStringLiteral("ru"), QStringLiteral("   ")), std::nullopt);
    const auto path = synthesize(QStringLiteral("ru-RU"), QStringLiteral(" дом "), 0.0);
    ASSERT_TRUE(path);
    ASSERT_EQ(bindingLog->generated, QStringList{QStringLiteral("   дом.")});
    // The neutral rate 0.0 becomes an engine speed of 0.65 for Russian.
    EXPECT_FLOAT_EQ(bindingLog->speeds.first(), 0.65f);
    // The file name is built from the prepared text "дом." without the three leading spaces, which
    // are for the engine alone.
    EXPECT_EQ(QFileInfo(*path).fileName(), SherpaOnnxTtsService::_buildCacheKey(QStringLiteral("ru"), QStringLiteral("дом."), 0.0) + QStringLiteral(".wav"));

    QFile file(*path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The header takes 44 bytes, so anything longer holds audio. The sample rate is at offset 24,
    // and each mono sample takes 2 bytes.
    ASSERT_GT(bytes.size(), 44);
    EXPECT_EQ(qFromLittleEndian<quint32>(bytes.constData() + 24), 16000u);
    const int samples = (bytes.size() - 44) / 2;
    // 80 ms lead-in + 500 ms protection (the tone is loud from its first sample) + 100 ms + 200 ms + 320 ms tail.
    EXPECT_EQ(samples, 1280 + 8000 + 1600 + 3200 + 5120);
    auto sample = [&](int i) { return qFromLittleEndian<qint16>(bytes.constData() + 44 + 2 * i); };
    // The lead-in and the protection make 1280 + 8000 = 9280 silent samples. Every 97th is tested,
    // which spreads the probes over the stretch, and the tone has to begin exactly at index 9280.
    for (int i = 0; i < 9280; i += 97)
        ASSERT_EQ(sample(i), 0) << i;
    EXPECT_NE(sample(9280), 0);

    // The same text again: from the cache, even after the variant changed.
    sherpa->setRuModelVariant(QStringLiteral("ruslan"));
    sherpa->setRuModelVariant(QStringLiteral("irina"));
    EXPECT_EQ(synthesize(QStringLiteral("ru"), QStringLiteral("дом")), path);
    EXPECT_EQ(bindingLog->generated.size(), 1);
}

// At 1000 Hz one sample lasts one millisecond, so the sample counts can be read as times.
TEST_F(SherpaTest, LongTextIsSynthesisedBatchByBatchWithLateOnsetProtection)
{
    // Silence for 0.25 s, then sound: the onset is late, so 600 ms of protection.
    answer = [](const QString &) {
        SherpaGeneratedAudio audio;
        audio.sampleRate = 1000;
        audio.samples.assign(250, 0.0f);
        // resize fills only the new positions, so the 250 zeros stay and 50 loud samples follow:
        // 300 in all for each batch.
        audio.samples.resize(300, 0.2f);
        return audio;
    };
    // The service is started only now because the binding takes its copy of answer when it is
    // made.
    startSherpa();
    ASSERT_TRUE(download(QStringLiteral("zh")));
    // The two short sentences fit into one batch; the 70 further characters make a second one.
    const auto path = synthesize(QStringLiteral("zh-CN"), QStringLiteral("你好。今天天气很好，我们去公园散步吧！") + QString(70, u'好'), 1.0);
    ASSERT_TRUE(path);
    // Only the first batch carries the three leading spaces; the second goes to the engine as it
    // is.
    EXPECT_EQ(bindingLog->generated, (QStringList{QStringLiteral("   你好，今天天气很好，我们去公园散步吧"), QString(70, u'好')}));
    // The same conversion from rate to speed gives 1.1 here, for Chinese at rate 1.0.
    EXPECT_FLOAT_EQ(bindingLog->speeds.first(), 1.1f);
    QFile file(*path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // 80 lead + (600 + 300 + 200) + (300 + 200) + 320 tail, at 1 kHz.
    EXPECT_EQ((file.size() - 44) / 2, 80 + 1100 + 500 + 320);
}

// Speaking must not start a large download on its own. With no model the call ends with no result,
// no request to the host and no engine call.
TEST_F(SherpaTest, ModelNotReadyGivesNothingAndDownloadsNothing)
{
    startSherpa();
    EXPECT_EQ(synthesize(QStringLiteral("ru"), QStringLiteral("дом")), std::nullopt);
    EXPECT_EQ(host.requests().size(), 0);
    EXPECT_TRUE(bindingLog->generated.isEmpty());
}

TEST_F(SherpaTest, AFailingSynthesisOfAnyKindGivesNothing)
{
    // The engine library may fail with something that is no std::exception.
    answer = [](const QString &text) -> SherpaGeneratedAudio {
        // The two words take different ways out: "дом" throws a std::exception and "кот" throws an
        // int, which a handler for std::exception alone would let through.
        if (text.contains(QStringLiteral("дом")))
            throw std::runtime_error("engine failed");
        throw 42;
    };
    startSherpa();
    ASSERT_TRUE(download(QStringLiteral("ru")));
    for (const QString &word : {QStringLiteral("дом"), QStringLiteral("кот")}) {
        // The synthesize helper is not used because it folds two outcomes into one. Here the outer
        // optional says that the coroutine finished without an exception, and the inner one that
        // it produced no file.
        const auto result = drive(sherpa->synthesizeToFile(QStringLiteral("ru"), word, 0.0));
        ASSERT_TRUE(result) << word.toStdString();
        EXPECT_EQ(*result, std::nullopt) << word.toStdString();
    }
}

// The cache and the models live in separate folders, so clearing the first must leave a downloaded
// voice ready.
TEST_F(SherpaTest, ClearCacheEmptiesOnlyTheCacheFolder)
{
    startSherpa();
    ASSERT_TRUE(download(QStringLiteral("ru")));
    ASSERT_TRUE(synthesize(QStringLiteral("ru"), QStringLiteral("дом")));
    // A subfolder is added so that clearing has to remove folders as well as files.
    QDir().mkpath(sherpa->cacheDir() + QStringLiteral("/sub"));
    EXPECT_TRUE(zt::awaitVoid(sherpa->clearCache()));
    // Existence is checked apart, since isEmpty also returns true for a folder that is not there.
    // The next line passes the hidden filter so that dot files count too.
    EXPECT_TRUE(QDir(sherpa->cacheDir()).exists());
    EXPECT_TRUE(QDir(sherpa->cacheDir()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    EXPECT_TRUE(ready(QStringLiteral("ru")));
}

TEST_F(SherpaTest, TheFacadeSpeaksThroughTheOfflineVoice)
{
    startSherpa();
    ASSERT_TRUE(download(QStringLiteral("ru")));
    startServices(QStringLiteral("sherpaOnnx"));
    EXPECT_TRUE(speak(QStringLiteral("дом"), QStringLiteral("ru")));
    EXPECT_EQ(bindingLog->generated, QStringList{QStringLiteral("   дом.")});
    EXPECT_EQ(calls(edgeV2, zt::EdgeTtsV2ProxyPaths::stream) + calls(edge, zt::EdgeTtsProxyPaths::synthesize), 0);
}

// ---- the real library ----

TEST(SherpaLibrary, LoadsAndRefusesMissingOrBrokenModelsCleanly)
{
    // The library is fetched separately and may be absent, so the test skips itself then instead
    // of failing.
    const QString path = SherpaOnnxBinding::defaultLibraryPath();
    if (path.isEmpty() || !QFileInfo::exists(path))
        GTEST_SKIP() << "the on-device voice library was not fetched (scripts/fetch-sherpa-onnx)";
    auto binding = SherpaOnnxBinding::library(path);
    ASSERT_NO_THROW(binding->initBindings());
    // The second call checks that binding again after a success does no harm.
    ASSERT_NO_THROW(binding->initBindings());
    // The fetched release is the one whose record layout is known: engines get one sentence per
    // call and the silence scale.
    EXPECT_EQ(binding->version(), QStringLiteral("2.0.3"));
    EXPECT_TRUE(binding->passesGenerationOptions());

    QTemporaryDir work;
    // Neither path exists. The failure has to arrive as a C++ exception, because the callers that
    // clean up a voice can handle that but not a null engine or an abort inside the library.
    SherpaVitsConfig missing;
    missing.model = work.filePath(QStringLiteral("absent.onnx"));
    missing.tokens = work.filePath(QStringLiteral("tokens.txt"));
    EXPECT_THROW(binding->createEngine(missing), std::runtime_error);

    SherpaVitsConfig broken;
    broken.model = work.filePath(QStringLiteral("broken.onnx"));
    broken.tokens = work.filePath(QStringLiteral("tokens.txt"));
    // Each file is closed at the end of its round, so both are complete on disk before the library
    // reads them.
    for (const auto &[file, bytes] : {std::pair{broken.model, QByteArray("not a model")}, std::pair{broken.tokens, QByteArray("a 0\n")}}) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    EXPECT_THROW(binding->createEngine(broken), std::runtime_error);

    // Two ways for loading to fail: here the path does not exist, and below the file is there but
    // cannot be loaded. Both must give the same kind of exception.
    EXPECT_THROW(SherpaOnnxBinding::library(work.filePath(QStringLiteral("nothing.so")))->initBindings(), std::runtime_error);
    QFile fake(work.filePath(QStringLiteral("fake.so")));
    ASSERT_TRUE(fake.open(QIODevice::WriteOnly));
    fake.write("not a library");
    fake.close();
    EXPECT_THROW(SherpaOnnxBinding::library(fake.fileName())->initBindings(), std::runtime_error);
}

} // namespace

// The library waits for the first frame when one is pending, and binds once it is shown.
TEST_F(SherpaTest, TheLibraryIsBoundAfterAPendingFirstFrame)
{
    // Must come before the service is made, or it would find no frame to wait for and bind at
    // once.
    FirstFrame::markPending();
    // startSherpa cannot be used: it waits for the init future, which does not complete while the
    // frame is pending. The fixture's sherpa pointer therefore stays null here, and its helpers
    // must not be called.
    auto *service = zf::Container::instance().put(std::make_unique<SherpaOnnxTtsService>([this] {
        return std::make_unique<zt::FakeSherpaBinding>(bindingLog);
    }));
    // Running the event loop gives a binding that does not wait the chance to happen, so the count
    // of 0 means something.
    zt::processEvents();
    EXPECT_EQ(bindingLog->initCalls, 0);
    // The frame is marked as shown before the init future is awaited; the other way round the wait
    // could not end.
    FirstFrame::markShown();
    EXPECT_TRUE(drive([](SherpaOnnxTtsService *s) -> QCoro::Task<bool> {
                    co_await s->initFuture();
                    co_return true;
                }(service))
                    .value_or(false));
    // Exactly one: the wait was released once, and nothing had been bound before it.
    EXPECT_EQ(bindingLog->initCalls, 1);
    EXPECT_FALSE(FirstFrame::isPending());
}
