// The text reader's controller on the fake clock with the silent player and the neural-voice
// stand-in: the limit and its warning, reading segment by segment, stopping and restarting, and
// the export to one file (partial and failed exports, a second export, closing mid-export).
#include "text_reader_fixture.h"

#include "folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Compared with whole toast messages by QStringList::count, so it has to match the controller's
// wording exactly.
const QString kLimitWarning = QStringLiteral("最多可输入 1000 字");

// Hidden and system files are listed too, so a temporary file left behind by an export would show
// up. A folder that does not exist gives an empty list.
QStringList exportFiles()
{
    return QDir(TtsTextReaderController::exportFolder()).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

// A file that cannot be opened reads as empty, which then fails the comparison with the expected
// audio.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

using TextReaderLimitTest = TextReaderTest;

TEST_F(TextReaderLimitTest, CutsAPasteBackToTheLimitWithOneWarningInTwoSeconds)
{
    auto reader = started();
    TextEditingController &box = *reader->mixedTextController();
    // One character over the limit, with the caret behind it. The cut has to move the caret from
    // 1001 to 1000 as well, or it would point past the end of the text.
    box.edit(QString(1001, u'я'), 1001);
    EXPECT_EQ(box.text(), QString(1000, u'я'));
    EXPECT_EQ(box.selectionStart(), 1000);
    EXPECT_EQ(box.selectionEnd(), 1000) << "the caret where the kept text ends";
    EXPECT_EQ(reader->charCount(), 1000);
    EXPECT_EQ(toastMessages().count(kLimitWarning), 1);

    // Another overflow within the quiet time is cut without a second warning; after it, warned again.
    pass(1500ms);
    box.edit(box.text() + QStringLiteral("ещё"), 1003);
    EXPECT_EQ(box.text().size(), 1000);
    EXPECT_EQ(toastMessages().count(kLimitWarning), 1);
    // This makes 1500 + 600 = 2100 ms since the warning, just past the two seconds. The overflow
    // in between is only 600 ms old, so it must not have started the quiet time anew.
    pass(600ms);
    // Emptied so that the count of 1 below means a new warning and not the first one again.
    toasts->reset();
    box.edit(box.text() + QStringLiteral("ё"), 1001);
    EXPECT_EQ(toastMessages().count(kLimitWarning), 1);
}

TEST_F(TextReaderLimitTest, SplitModeSharesTheLimitAndCountsGraphemes)
{
    auto reader = started();
    reader->setSplitMode(true);
    // The two boxes draw on one limit of 1000: the Chinese text uses all of it, so the Russian box
    // is cut back to nothing.
    reader->chineseTextController()->edit(QString(1000, u'中'), 1000);
    EXPECT_EQ(reader->charCount(), 1000);
    reader->russianTextController()->edit(QStringLiteral("да"), 2);
    EXPECT_EQ(reader->russianTextController()->text(), QString()) << "no room left for the Russian box";
    EXPECT_EQ(reader->charCount(), 1000);

    // 998 Chinese characters leave two: a stressed letter and an emoji count once each, and the
    // cut keeps them whole.
    reader->chineseTextController()->setText(QString(998, u'中'));
    // The stressed letter is two UTF-16 units and the emoji with its skin tone is four, yet each
    // is one grapheme. So 998 + 1 + 1 = 1000 and the "б" after them is cut.
    const QString stressed = QStringLiteral("а\u0301");
    const QString emoji = QStringLiteral("👍🏽");
    reader->russianTextController()->edit(stressed + emoji + QStringLiteral("б"), 8);
    EXPECT_EQ(reader->russianTextController()->text(), stressed + emoji);
    // The caret counts UTF-16 units, not graphemes: 2 + 4 = 6, although only two characters are
    // counted for the limit.
    EXPECT_EQ(reader->russianTextController()->selectionEnd(), int((stressed + emoji).size()));
    EXPECT_EQ(reader->charCount(), 1000);
    EXPECT_TRUE(reader->nearLimit());
}

TEST_F(TextReaderLimitTest, TheRingTurnsAtNinetyPercent)
{
    auto reader = started();
    // 899 of 1000 is a share of 0.899, still below the threshold; 900 gives exactly 0.9, which
    // already counts as near.
    reader->mixedTextController()->edit(QString(899, u'a'), 899);
    EXPECT_FALSE(reader->nearLimit());
    reader->mixedTextController()->edit(QString(900, u'a'), 900);
    EXPECT_TRUE(reader->nearLimit());
    EXPECT_DOUBLE_EQ(reader->charShare(), 0.9);
}

TEST_F(TextReaderLimitTest, StartAndExportRefuseEmptyOrBlankInput)
{
    struct Case
    {
        const char *name;
        bool split;
        QString mixed, chinese, russian;
        QString onStart, onExport;
    };
    // Reading and exporting refuse blanks in different words. For a mixed box of spaces
    // startReading answers as if the box were empty, while exportAudio answers that only Chinese
    // and Russian are supported. Both use this message when nothing was entered.
    const QString noText = QStringLiteral("请输入要朗读的文本");
    const Case cases[] = {
        {"nothing", false, {}, {}, {}, noText, noText},
        {"a mixed box of spaces", false, QStringLiteral("   "), {}, {}, noText, QStringLiteral("仅支持中文和俄语文本")},
        {"two split boxes of spaces", true, {}, QStringLiteral("  "), QStringLiteral(" "),
         QStringLiteral("请输入中文或俄语文本"), QStringLiteral("仅支持中文和俄语文本")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto reader = started();
        reader->setSplitMode(c.split);
        reader->mixedTextController()->setText(c.mixed);
        reader->chineseTextController()->setText(c.chinese);
        reader->russianTextController()->setText(c.russian);
        // Reset after the boxes are filled, so that the exact list below holds nothing but the
        // refusal.
        toasts->reset();
        driveVoid(reader->startReading());
        EXPECT_FALSE(reader->isReading());
        EXPECT_EQ(toastMessages(), QStringList{c.onStart});
        toasts->reset();
        driveVoid(reader->exportAudio());
        EXPECT_EQ(toastMessages(), QStringList{c.onExport});
        // The count runs over the whole test, so zero here also covers the cases before: a refused
        // export never reaches the voice service.
        EXPECT_EQ(streamRequests(), 0);
    }
}

using TextReaderReadingTest = TextReaderTest;

TEST_F(TextReaderReadingTest, ReadsSegmentBySegmentWithTheProgress)
{
    auto reader = started();
    reader->mixedTextController()->setText(QStringLiteral("你好。Привет! Как дела?"));
    driveVoid(reader->startReading());
    // The text is cut at sentence ends, with or without a blank after them, and the blank between
    // two sentences belongs to neither segment.
    const QStringList expected{QStringLiteral("你好。"), QStringLiteral("Привет!"), QStringLiteral("Как дела?")};
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        // The loop waits for the n-th clip to be playing and not merely for a new index, since the
        // synthesis lies between the two.
        ASSERT_TRUE(settle([&] { return playing() && device->played.size() == n; }));
        EXPECT_TRUE(reader->isReading());
        EXPECT_EQ(reader->currentSegmentIndex(), n);
        EXPECT_EQ(reader->totalSegments(), 3);
        // While segment n plays, the last text sent for synthesis is segment n itself: the
        // following one is not requested ahead of time.
        EXPECT_EQ(synthesized().last(), expected[n - 1]);
        // Ends the clip on the fake device, which lets the run go on to the next segment.
        device->finish();
    }
    ASSERT_TRUE(settle([&] { return !reader->isReading(); }));
    EXPECT_EQ(reader->currentSegmentIndex(), 3) << "the counters keep their last values";
    EXPECT_EQ(reader->totalSegments(), 3);
    EXPECT_EQ(synthesized(), expected);
}

TEST_F(TextReaderReadingTest, SplitModeReadsTheChineseBoxFirst)
{
    auto reader = started();
    reader->setSplitMode(true);
    reader->chineseTextController()->setText(QStringLiteral("第一句。Hello"));
    reader->russianTextController()->setText(QStringLiteral("Раз. 二"));
    driveVoid(reader->startReading());
    // Each box is also cut where the language changes: "第一句。" and "Hello" from the Chinese box,
    // "Раз." and "二" from the Russian one, 4 in all. The total is known as soon as the start
    // returns.
    EXPECT_EQ(reader->totalSegments(), 4);
    for (int n = 1; n <= 4; ++n) {
        ASSERT_TRUE(settle([&] { return playing() && device->played.size() == n; })) << n;
        device->finish();
    }
    ASSERT_TRUE(settle([&] { return !reader->isReading(); }));
    EXPECT_EQ(synthesized(), (QStringList{QStringLiteral("第一句。"), QStringLiteral("Hello"), QStringLiteral("Раз."),
                                          QStringLiteral("二")}));
}

TEST_F(TextReaderReadingTest, AStopMidSegmentEndsTheRunQuietly)
{
    auto reader = started();
    reader->mixedTextController()->setText(QStringLiteral("Раз. Два. Три."));
    driveVoid(reader->startReading());
    ASSERT_TRUE(settle([&] { return playing() && device->played.size() == 1; }));
    pass(1s);
    reader->stopReading();
    EXPECT_FALSE(reader->isReading());
    // A stop sets both counters back to 0, unlike a run that reaches its end, which keeps its last
    // values.
    EXPECT_EQ(reader->currentSegmentIndex(), 0);
    EXPECT_EQ(reader->totalSegments(), 0);
    ASSERT_TRUE(settle([&] { return !playing(); })) << "the segment is silenced";
    // Time enough for a run that had survived the stop to synthesise and play its next segment.
    pass(2s);
    EXPECT_EQ(device->played.size(), 1) << "nothing of the stopped run is spoken afterwards";
    EXPECT_EQ(synthesized(), QStringList{QStringLiteral("Раз.")});

    // A stop while the next segment is still being synthesised: its audio never plays.
    reader->mixedTextController()->setText(QStringLiteral("Четыре. Пять."));
    voice.setFault(zt::EdgeTtsV2ProxyPaths::generate, zt::holdFault());
    driveVoid(reader->startReading());
    ASSERT_TRUE(settle([&] { return voice.heldCount() == 1; }));
    reader->stopReading();
    // The fault is cleared before the release, so that a request sent by a run that wrongly went
    // on would be answered and its clip would show in the count below.
    voice.clearFaults();
    voice.releaseHeld();
    pass(2s);
    // Still the one clip of the first run.
    EXPECT_EQ(device->played.size(), 1);
    EXPECT_FALSE(reader->isReading());
}

TEST_F(TextReaderReadingTest, ANewRunReplacesTheOldOneFiftyMillisecondsAfterItsStop)
{
    auto reader = started();
    reader->mixedTextController()->setText(QStringLiteral("Раз. Два. Три."));
    driveVoid(reader->startReading());
    ASSERT_TRUE(settle([&] { return playing() && device->played.size() == 1; }));
    pass(1s);

    // Started without being awaited, because the call first stops the old run and then waits 50
    // ms. The expectations that follow look into that gap; driving the call to its end would skip
    // it.
    auto restart = zt::start(asBool(reader->startReading()));
    EXPECT_FALSE(reader->isReading()) << "the old run stops at once";
    EXPECT_FALSE(playing());
    pass(40ms);
    EXPECT_FALSE(reader->isReading()) << "the new one waits 50 ms";
    // Two clips in all: the first segment of the old run, then the first segment again for the new
    // one.
    ASSERT_TRUE(settle([&] { return restart->done && playing() && device->played.size() == 2; }));
    EXPECT_TRUE(reader->isReading());
    EXPECT_EQ(reader->currentSegmentIndex(), 1) << "the new run starts from its first segment";
    pass(1s);
    EXPECT_EQ(reader->currentSegmentIndex(), 1) << "the old run's released wait does not move the new one";
    EXPECT_EQ(device->played.size(), 2);
    // The new run must still advance by itself: the end of its own clip takes it to segment 2.
    device->finish();
    ASSERT_TRUE(settle([&] { return reader->currentSegmentIndex() == 2 && playing(); }));
}

TEST_F(TextReaderReadingTest, ARestartDuringASynthesisLeavesTheNewRunToItself)
{
    auto reader = started();
    reader->mixedTextController()->setText(QStringLiteral("Один. Два. Три."));
    // Holding the synthesis keeps the first run waiting for its audio, so it is replaced before it
    // has played anything.
    voice.setFault(zt::EdgeTtsV2ProxyPaths::generate, zt::holdFault());
    driveVoid(reader->startReading());
    ASSERT_TRUE(settle([&] { return voice.heldCount() == 1; }));
    pass(1s);

    // The old run still waits for its first segment's audio when the new run takes over.
    auto restart = zt::start(asBool(reader->startReading()));
    ASSERT_TRUE(settle([&] { return restart->done && reader->isReading(); }));
    voice.clearFaults();
    // With the fault gone the old run's late answer arrives as well, which is the moment it could
    // disturb the new run.
    voice.releaseHeld();
    ASSERT_TRUE(settle([&] { return playing(); }));
    pass(1s);
    // The position belongs to the controller and not to a run. Had the old run gone on, it would
    // have moved the index to 2 and asked for "Два.", and its clip would have made two played.
    EXPECT_EQ(reader->currentSegmentIndex(), 1);
    EXPECT_FALSE(synthesized().contains(QStringLiteral("Два."))) << "the old run took no segment of the new one";
    EXPECT_EQ(device->played.size(), 1);
}

TEST_F(TextReaderReadingTest, ClosingThePageSilencesTheRunAndStartsNoFurtherSegment)
{
    auto reader = started();
    reader->mixedTextController()->setText(QStringLiteral("Раз. Два."));
    driveVoid(reader->startReading());
    ASSERT_TRUE(settle([&] { return playing(); }));
    // Closed first and then destroyed, while the run is still waiting on its clip. What is left of
    // the run must cope with a controller that no longer exists.
    reader->onClose();
    reader.reset();
    ASSERT_TRUE(settle([&] { return !playing(); })) << "the segment being spoken stops with the page";
    pass(2s);
    EXPECT_EQ(device->played.size(), 1);

    // Closed while a segment is still being synthesised: its audio never plays on the next page.
    reader = started();
    reader->mixedTextController()->setText(QStringLiteral("Три. Четыре."));
    voice.setFault(zt::EdgeTtsV2ProxyPaths::generate, zt::holdFault());
    driveVoid(reader->startReading());
    ASSERT_TRUE(settle([&] { return voice.heldCount() == 1; }));
    reader->onClose();
    reader.reset();
    // The answer comes after the controller is gone, when the speech services, which outlive the
    // page, could still play it.
    voice.clearFaults();
    voice.releaseHeld();
    pass(2s);
    EXPECT_FALSE(playing());
    // The one clip is from the first page; neither "Два." nor "Три." was played.
    EXPECT_EQ(device->played.size(), 1);
}

using TextReaderExportTest = TextReaderTest;

TEST_F(TextReaderExportTest, JoinsEverySegmentIntoOneSharedFile)
{
    auto reader = started();
    reader->mixedTextController()->setText(QStringLiteral("你好。Привет! Как дела?"));
    QList<double> progress;
    // Records the progress at every change signal. The controller is also the context object, so
    // the connection ends with it.
    QObject::connect(reader.get(), &TtsTextReaderController::exportProgressChanged, reader.get(),
                     [&] { progress << reader->exportProgress(); });
    driveVoid(reader->exportAudio());

    ASSERT_EQ(shares->requests.size(), 1);
    const ShareRequest &share = shares->requests.first();
    EXPECT_EQ(share.subject, QStringLiteral("智能语音朗读导出"));
    ASSERT_EQ(share.files.size(), 1);
    const QFileInfo file(share.files.first());
    EXPECT_EQ(file.absolutePath(), QDir(zf::Folders::documents()).filePath(QStringLiteral("tts_exports")));
    EXPECT_TRUE(file.fileName().startsWith(QStringLiteral("语音导出_")));
    EXPECT_TRUE(file.fileName().endsWith(QStringLiteral(".mp3")));
    // Each segment is spoken by the voice of its language, and the file is the plain concatenation
    // of the clips with nothing between them.
    const QByteArray expected = zt::speechClip(QStringLiteral("你好。"), QStringLiteral("zh-CN-XiaoxiaoNeural"))
                                + zt::speechClip(QStringLiteral("Привет!"), QStringLiteral("ru-RU-SvetlanaNeural"))
                                + zt::speechClip(QStringLiteral("Как дела?"), QStringLiteral("ru-RU-SvetlanaNeural"));
    EXPECT_EQ(readFile(file.filePath()), expected) << "the blocks joined in segment order";
    EXPECT_EQ(exportFiles(), QStringList{file.fileName()}) << "nothing beside it";
    EXPECT_EQ(toastMessages(), QStringList{QStringLiteral("音频生成成功，正在打开分享...")});
    // One step for each of the three segments, then back to 0 when the export is over, so the next
    // one does not begin with a full gauge.
    EXPECT_EQ(progress, (QList<double>{1.0 / 3, 2.0 / 3, 1.0, 0.0}));
    EXPECT_FALSE(reader->isExporting());
}

TEST_F(TextReaderExportTest, FailedSegmentsAreLeftOutAndAllFailingWritesNothing)
{
    auto reader = started();
    reader->mixedTextController()->setText(QStringLiteral("Раз. Два. Три."));

    // The second request is the one for "Два.". The export goes on without it, and the user sees
    // the same success message as for a complete file.
    script->failRequest = 2;
    driveVoid(reader->exportAudio());
    ASSERT_EQ(shares->requests.size(), 1);
    const QString voiceName = QStringLiteral("ru-RU-SvetlanaNeural");
    EXPECT_EQ(readFile(shares->requests.first().files.first()),
              zt::speechClip(QStringLiteral("Раз."), voiceName) + zt::speechClip(QStringLiteral("Три."), voiceName));
    EXPECT_EQ(toastMessages(), QStringList{QStringLiteral("音频生成成功，正在打开分享...")});

    // The first export's file has to go, or the check for an empty folder below would find it.
    QDir(TtsTextReaderController::exportFolder()).removeRecursively();
    toasts->reset();
    script->failAll = true;
    driveVoid(reader->exportAudio());
    // The one request is the share of the first export.
    EXPECT_EQ(shares->requests.size(), 1) << "nothing to share";
    EXPECT_TRUE(exportFiles().isEmpty());
    EXPECT_EQ(toastMessages(), QStringList{QStringLiteral("音频生成失败，请检查网络连接后重试")});
    EXPECT_FALSE(reader->isExporting());
    EXPECT_EQ(reader->exportProgress(), 0.0);
}

TEST_F(TextReaderExportTest, ASaveThatFailsLeavesNoFileAndTellsTheUser)
{
    auto reader = started();
    reader->mixedTextController()->setText(QStringLiteral("Раз."));
    // The export folder's name is taken by a file: the folder cannot be made.
    QDir().mkpath(zf::Folders::documents());
    // A plain file at the folder's path makes creating the folder fail. Its parent has to exist
    // first, or the file itself could not be opened for writing.
    QFile blocker(TtsTextReaderController::exportFolder());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    driveVoid(reader->exportAudio());
    EXPECT_TRUE(shares->requests.isEmpty());
    EXPECT_EQ(toastMessages(), QStringList{QStringLiteral("导出失败，请重试")});
    // The file in the way is left as it was, neither replaced nor written to.
    EXPECT_EQ(QFileInfo(blocker.fileName()).size(), 0);
    EXPECT_FALSE(reader->isExporting());

    // A name that would leave the folder is refused before anything is written.
    QString error;
    // From the export folder this name leads one level up into the documents folder, which is
    // where the last expectation looks for a stray file.
    drive(TtsTextReaderController::_saveToLocalFile(QByteArray("x"), QStringLiteral("../out.mp3")), &error);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(zf::Folders::documents() + QStringLiteral("/out.mp3")));
}

TEST_F(TextReaderExportTest, ASecondExportIsRefusedWhileOneRunsAndReadingGoesOnBeside)
{
    auto reader = started();
    reader->mixedTextController()->setText(QStringLiteral("Раз. Два."));
    voice.setFault(zt::EdgeTtsV2ProxyPaths::stream, zt::holdFault());
    // Not awaited: the export stays open at its first held request while the rest of the test acts
    // beside it.
    auto first = zt::start(asBool(reader->exportAudio()));
    ASSERT_TRUE(settle([&] { return voice.heldCount() == 1; }));
    EXPECT_TRUE(reader->isExporting());
    EXPECT_EQ(reader->exportProgress(), 0.0);

    // This can be driven to its end although the first export is still held, because the refusal
    // waits for nothing.
    driveVoid(reader->exportAudio());
    EXPECT_EQ(streamRequests(), 1) << "the second export asks for nothing";

    // Reading asks the generate path for its audio and exporting the stream path, so the held
    // export does not block it.
    driveVoid(reader->startReading());
    EXPECT_TRUE(reader->isReading()) << "reading may run beside an export";

    voice.clearFaults();
    voice.releaseHeld();
    ASSERT_TRUE(settle([&] { return first->done; }));
    EXPECT_EQ(shares->requests.size(), 1);
    EXPECT_FALSE(reader->isExporting());
}

TEST_F(TextReaderExportTest, ClosingThePageMidExportStillSavesAndSharesOnce)
{
    auto reader = started();
    reader->mixedTextController()->setText(QStringLiteral("Раз. Два."));
    voice.setFault(zt::EdgeTtsV2ProxyPaths::stream, zt::holdFault());
    auto running = zt::start(asBool(reader->exportAudio()));
    ASSERT_TRUE(settle([&] { return voice.heldCount() == 1; }));
    reader->onClose();
    // Unlike a reading, an export goes on after its page is closed. From here it has no controller
    // to rely on, with both segments still to fetch, join, save and share.
    reader.reset();

    voice.clearFaults();
    voice.releaseHeld();
    ASSERT_TRUE(settle([&] { return running->done; }));
    // The run has to end without an error as well, not merely end.
    EXPECT_TRUE(running->error.isEmpty()) << running->error.toStdString();
    ASSERT_EQ(shares->requests.size(), 1);
    EXPECT_EQ(exportFiles().size(), 1);
    const QString voiceName = QStringLiteral("ru-RU-SvetlanaNeural");
    EXPECT_EQ(readFile(shares->requests.first().files.first()),
              zt::speechClip(QStringLiteral("Раз."), voiceName) + zt::speechClip(QStringLiteral("Два."), voiceName));
}

TEST_F(TextReaderExportTest, AShareThatFailsKeepsTheFile)
{
    auto reader = started();
    reader->mixedTextController()->setText(QStringLiteral("Раз."));
    // Only the sharing fails. By then the file is saved and the success message shown, so a second
    // message follows that tells the user the file was kept.
    shares->failWith = QStringLiteral("没有可显示分享窗口的界面");
    driveVoid(reader->exportAudio());
    EXPECT_EQ(exportFiles().size(), 1);
    EXPECT_EQ(toastMessages(), (QStringList{QStringLiteral("音频生成成功，正在打开分享..."),
                                            QStringLiteral("分享失败，文件已保存至应用目录")}));
}

} // namespace
