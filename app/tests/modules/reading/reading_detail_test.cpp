#include "screenshots.h"
#include <gtest/gtest.h>

#include <QPointer>

#include "reading_detail_fixture.h"

#include "modules/reading/widgets/article_card_style.h"

#include "modules/follow_reading/follow_reading_dialog.h"
#include "modules/reading/detail/reading_detail_style.h"
#include "palette_names.h"
#include "modules/reading/history/reading_history_service.h"
#include "modules/word_widgets/clickable_text.h"

#include "global/services/app_audio_service.h"
#include "global/services/theme_service.h"

#include "router.h"

#include <QQuickItem>
#include <QFile>
#include <QQuickWindow>
#include <QTemporaryDir>

using namespace std::chrono_literals;

namespace {

TEST(ReadingDetailRulesTest, ParagraphsTranslationsAndSwipes)
{
    struct Split { const char *content; QStringList paragraphs; };
    const Split splits[] = {
        {"Раз\n\n\n\nДва", {"Раз", "Два"}},
        {"Раз\n\n\nДва", {"Раз", "\nДва"}},
        {"Раз\n\n   \n\nДва", {"Раз", "Два"}},
        {"", {}},
    };
    for (const Split &c : splits)
        EXPECT_EQ(ReadingDetailController::splitParagraphs(QString::fromUtf8(c.content)), c.paragraphs) << c.content;

    const QString translation = QStringLiteral("一\n\n\n\n三");
    EXPECT_EQ(ReadingDetailController::getChineseParagraph({}, translation, 0), QStringLiteral("一"));
    EXPECT_EQ(ReadingDetailController::getChineseParagraph({}, translation, 1), QString());
    EXPECT_EQ(ReadingDetailController::getChineseParagraph({}, translation, 2), QStringLiteral("三"));
    EXPECT_EQ(ReadingDetailController::getChineseParagraph({}, translation, 3), QString());
    EXPECT_EQ(ReadingDetailController::getChineseParagraph({}, translation, -1), QString());

    for (const auto &[velocity, direction] : {std::pair{349.0, 0}, {-349.0, 0}, {350.0, -1}, {-350.0, 1}, {0.0, 0}})
        EXPECT_EQ(ReadingDetailStyle::swipeDirection(velocity), direction) << velocity;

    for (const auto &[rate, label] : {std::pair{0.0, "+0%"}, {-0.5, "-100%"}, {0.25, "+50%"}, {0.9, "+100%"}})
        EXPECT_EQ(ReadingDetailController::rateLabel(rate), QString::fromLatin1(label)) << rate;
}

TEST(ReadingDetailRulesTest, EstimateAndTrackingAgreeWithTheParagraphWords)
{
    const auto words = [](int n) { return QStringList(n, QStringLiteral("слово")).join(u' '); };
    EXPECT_EQ(ReadingDetailController::estimatedDuration(words(1), 0), 3000ms);
    EXPECT_EQ(ReadingDetailController::estimatedDuration(words(100), 0), 50000ms);
    EXPECT_EQ(ReadingDetailController::estimatedDuration(words(200), 0), 60000ms);

    // The tracked word is the word the paragraph view marks: both count words by the same rule.
    const QString text = QStringLiteral("«Москва́ — кто-то, 2024 год_1»");
    const QStringList found = ClickableText::_extractWords(text, ClickableText::WordRule::article);
    EXPECT_EQ(found, (QStringList{QStringLiteral("Москва́"), "кто", "то", "2024", "год_1"}));
    // A stress mark inside a word keeps the word whole.
    EXPECT_EQ(ClickableText::_extractWords(QStringLiteral("ру́сский язы́к"), ClickableText::WordRule::article),
              (QStringList{QStringLiteral("ру́сский"), QStringLiteral("язы́к")}));
    const QList<int> starts = ClickableText::wordStarts(text, ClickableText::WordRule::article);
    const auto ranges = ClickableText::wordRanges(ClickableText::_buildTextSpans(found, text));
    ASSERT_EQ(ranges.size(), starts.size());
    for (int i = 0; i < starts.size(); ++i) {
        EXPECT_EQ(ranges[i].first, starts[i]);
        // Halfway through word i, tracking names word i.
        const int middle = (ranges[i].first + ranges[i].second) / 2;
        EXPECT_EQ(ReadingDetailController::trackedWordIndex(starts, int(text.size()), middle * 10, text.size() * 10, 0), i);
    }
    // Before the first word: none.
    EXPECT_EQ(ReadingDetailController::trackedWordIndex(starts, int(text.size()), 0, 1000, 0), -1);
    // The word marked at index 2 is "то" in the view's rich text.
    const QString marked = ClickableText::linkText(ClickableText::_buildTextSpans(found, text), Qt::black, 1.6, 2, Qt::red, {});
    EXPECT_TRUE(marked.contains(QStringLiteral("font-weight:bold;text-decoration:none\">то</a>"))) << marked.toStdString();
}

TEST_F(ReadingDetailTest, LoadsTheArticleAndRecordsItInTheHistory)
{
    auto controller = opened();
    ASSERT_TRUE(controller->hasArticle());
    EXPECT_EQ(controller->article()->id(), QStringLiteral("a001"));
    EXPECT_FALSE(controller->paragraphs().isEmpty());
    EXPECT_EQ(ReadingHistoryService::to().loadHistory().first().articleId, QStringLiteral("a001"));
    EXPECT_FALSE(controller->chineseParagraph(0).isEmpty());

    // All translations on, then one paragraph's own switch off: still shown through the global one.
    controller->toggleChineseTranslation();
    EXPECT_TRUE(controller->isParagraphTranslationVisible(1));
    controller->toggleParagraphTranslation(1);
    EXPECT_FALSE(controller->isParagraphTranslationVisible(1));
    controller->toggleChineseTranslation();
    controller->toggleChineseTranslation();
    EXPECT_TRUE(controller->isParagraphTranslationVisible(1));

    controller->updateFontSize(22);
    controller->updateFontFamily(QStringLiteral("MarckScript"));
    EXPECT_EQ(controller->layoutFamily(), QStringLiteral("MarckScript"));
    theme->toggleTheme();
    ASSERT_TRUE(theme->isDarkMode());
    EXPECT_EQ(controller->backgroundColor().rgba(), 0xFF1C1C1E);
    EXPECT_EQ(controller->fontColor().rgba(), 0xFFFFFFFF);
    EXPECT_EQ(controller->fontSize(), 22);
    controller->resetAppearance();
    EXPECT_EQ(controller->fontSize(), 18);
    EXPECT_EQ(controller->backgroundColor().rgba(), 0xFFFFFFFF);
    EXPECT_EQ(controller->layoutFamily(), QString());
}

TEST_F(ReadingDetailTest, PauseCycleAndRateClamp)
{
    auto controller = withParagraphs({QStringLiteral("Раз два.")});
    for (int i = 0; i < 4; ++i)
        controller->toggleInterval();
    EXPECT_EQ(toastMessages(), (QStringList{"句间停顿 1秒", "句间停顿 3秒", "句间停顿 5秒", "已关闭句间停顿"}));
    EXPECT_EQ(controller->intervalSeconds(), 0);

    controller->setReadingRate(0.7);
    EXPECT_EQ(controller->readingRate(), 0.5);
    ASSERT_NE(device, nullptr);
    settle([&] { return device->lastRate == 1.5; });
    EXPECT_DOUBLE_EQ(device->lastRate, 1.5);
    controller->setReadingRate(-0.8);
    EXPECT_EQ(controller->readingRate(), -0.5);
    EXPECT_DOUBLE_EQ(hybrid->rate(), -0.5);
}

TEST_F(ReadingDetailTest, ReadsTheArticleParagraphByParagraphWithTheMediaItem)
{
    auto controller = withParagraphs({QStringLiteral("Первый абзац."), QStringLiteral("Второй абзац.")});
    controller->read();
    ASSERT_TRUE(settle([&] { return playing(); }));
    EXPECT_TRUE(controller->isReadingArticle());
    EXPECT_EQ(controller->highlightedParagraphIndex(), 0);
    EXPECT_EQ(controller->readingStatus(), QStringLiteral("正在朗读第1段..."));
    ASSERT_NE(AppAudioService::to(), nullptr);
    EXPECT_TRUE(AppAudioService::to()->isForegroundActive.value());

    // Word tracking from the player's position.
    emit device->durationChanged(1300);
    emit device->positionChanged(900);
    zt::processEvents();
    EXPECT_EQ(controller->currentWordIndex(), 1);

    finishPlayback();
    ASSERT_TRUE(settle([&] { return controller->highlightedParagraphIndex() == 1 && playing(); }));
    finishPlayback();
    ASSERT_TRUE(settle([&] { return controller->readingStatus() == QStringLiteral("朗读完成"); }));
    EXPECT_FALSE(controller->isPlaying());
    EXPECT_TRUE(toastMessages().contains(QStringLiteral("文章朗读已完成")));
    pass(2100ms);
    EXPECT_TRUE(controller->isReadingCompleted());
    EXPECT_EQ(synthesized(), (QStringList{"Первый абзац.", "Второй абзац."}));

    // Closing the page ends the speech and the media item.
    controller->onClose();
    pass(300ms);
    EXPECT_FALSE(AppAudioService::to()->isForegroundActive.value());
}

// The desktop's stop on the article's media item ends the read-aloud, not only the paragraph it
// came in: the next paragraph is not spoken and the page shows it stopped.
TEST_F(ReadingDetailTest, TheDesktopsStopEndsTheReadAloud)
{
    FakeMediaSession *session = nullptr;
    AppAudioService::setSessionMaker([&session] {
        auto made = std::make_unique<FakeMediaSession>();
        session = made.get();
        return made;
    });
    auto controller = withParagraphs({QStringLiteral("Первый абзац."), QStringLiteral("Второй абзац.")});
    controller->read();
    ASSERT_TRUE(settle([&] { return playing(); }));
    ASSERT_TRUE(session && session->onControl);
    session->onControl(MediaControl::stop);
    pass(3s);
    EXPECT_FALSE(playing());
    EXPECT_FALSE(controller->isPlaying());
    EXPECT_FALSE(controller->isReadingArticle());
    EXPECT_EQ(synthesized(), QStringList{"Первый абзац."});
    EXPECT_FALSE(AppAudioService::to()->isForegroundActive.value());
}

// Closed while a paragraph is spoken, the page ends the read-aloud at once, but the media item
// ends only after the speech has stopped and settled, and the controller, released as the
// container releases it, stays until then.
TEST_F(ReadingDetailTest, ClosingWaitsForTheSpeechBeforeTheControllerGoes)
{
    auto opened = withParagraphs({QStringLiteral("Первый абзац."), QStringLiteral("Второй абзац.")});
    opened->read();
    ASSERT_TRUE(settle([&] { return playing(); }));
    ASSERT_TRUE(AppAudioService::to()->isForegroundActive.value());

    QPointer<ReadingDetailController> controller = opened.release();
    controller->onClose();
    controller->deleteLater();
    zt::processEvents();
    ASSERT_TRUE(controller);
    EXPECT_FALSE(controller->isPlaying());
    EXPECT_EQ(controller->highlightedParagraphIndex(), -1);
    EXPECT_TRUE(controller->readingStatus().isEmpty());
    EXPECT_TRUE(AppAudioService::to()->isForegroundActive.value());

    pass(300ms);
    zt::processEvents();
    EXPECT_FALSE(AppAudioService::to()->isForegroundActive.value());
    EXPECT_FALSE(controller);
}

TEST_F(ReadingDetailTest, PrecisionResumesAtTheWordItPausedOnAndASingleLoopNeverEnds)
{
    auto controller = withParagraphs({QStringLiteral("Один два три четыре пять шесть семь."), QStringLiteral("Другой.")});
    controller->intensiveListen(0);
    ASSERT_TRUE(controller->isPrecisionMode());
    ASSERT_TRUE(controller->isLoopSingle());
    for (int word = 0; word < 5; ++word) {
        ASSERT_TRUE(settle([&] { return controller->currentWordIndex() == word && playing(); })) << word;
        finishPlayback();
    }
    ASSERT_TRUE(settle([&] { return controller->currentWordIndex() == 5 && playing(); }));
    // Paused on word 5 ("шесть"), then resumed: from word 5 of the same paragraph.
    controller->playPause();
    ASSERT_TRUE(settle([&] { return !controller->isPlaying(); }));
    EXPECT_EQ(controller->currentWordIndex(), 5);
    // (The speech service drops a repeat of the same text within 500 ms.)
    pass(600ms);
    const int before = int(device->played.size());
    controller->playPause();
    ASSERT_TRUE(settle([&] { return playing() && device->played.size() > before; }));
    EXPECT_EQ(controller->currentWordIndex(), 5);
    EXPECT_EQ(synthesized().count(QStringLiteral("семь")), 0);

    // Loop: after the last word the same paragraph starts again, and again.
    for (int round = 0; round < 2; ++round) {
        for (int word = round == 0 ? 5 : 0; word < 7; ++word)
            finishPlayback();
        ASSERT_TRUE(settle([&] { return controller->currentWordIndex() == 0 && playing(); })) << round;
        EXPECT_EQ(controller->currentParagraphIndex(), 0);
        EXPECT_FALSE(controller->isReadingCompleted());
    }
    // A stopped loop never speaks again.
    controller->stop();
    ASSERT_TRUE(settle([&] { return !controller->isPlaying(); }));
    const int spoken = int(synthesized().size());
    if (device->playing)
        device->finish();
    pass(3s);
    EXPECT_EQ(synthesized().size(), spoken);
}

// The speech service answers the same text asked for again within half a second with nothing (it
// takes it for a double tap). The read-aloud asks again at once in three places: a word repeated in
// a row ("чуть-чуть"), a short paragraph looping, and a word resumed right after a pause. Each is
// still spoken, and a loop goes on without a failure.
TEST_F(ReadingDetailTest, AWordOrParagraphAskedForAgainAtOnceIsStillSpoken)
{
    {
        SCOPED_TRACE("a word repeated in a row");
        // The second "да" and after it the third come from the cache at once.
        auto controller = withParagraphs({QStringLiteral("Да-да-да, конечно.")});
        controller->intensiveListen(0);
        for (int word = 0; word < 2; ++word) {
            ASSERT_TRUE(settle([&] { return controller->currentWordIndex() == word && playing(); })) << word;
            finishPlayback();
        }
        ASSERT_TRUE(settle([&] { return playing(); }));
        EXPECT_EQ(controller->currentWordIndex(), 2) << "the third да is passed over";
        controller->stop();
        ASSERT_TRUE(settle([&] { return !controller->isPlaying(); }));
    }
    {
        SCOPED_TRACE("a word resumed right after its pause");
        // Word 2 comes from the cache at once: paused and resumed in the same moment.
        auto controller = withParagraphs({QStringLiteral("Раз, два, раз.")});
        controller->intensiveListen(0);
        for (int word = 0; word < 2; ++word) {
            ASSERT_TRUE(settle([&] { return controller->currentWordIndex() == word && playing(); })) << word;
            finishPlayback();
        }
        ASSERT_TRUE(settle([&] { return controller->currentWordIndex() == 2 && playing(); }));
        controller->playPause();
        ASSERT_TRUE(settle([&] { return !controller->isPlaying(); }));
        const int before = int(device->played.size());
        controller->playPause();
        ASSERT_TRUE(settle([&] { return playing() && device->played.size() > before; }));
        EXPECT_EQ(controller->currentWordIndex(), 2) << "the resumed word is passed over";
        controller->stop();
        ASSERT_TRUE(settle([&] { return !controller->isPlaying(); }));
    }
    {
        SCOPED_TRACE("a short paragraph looping in the normal mode");
        auto controller = withParagraphs({QStringLiteral("Да."), QStringLiteral("Нет.")});
        controller->intensiveListen(0);
        ASSERT_TRUE(settle([&] { return controller->currentWordIndex() == 0 && playing(); }));
        controller->togglePrecisionMode();
        ASSERT_TRUE(settle([&] { return playing() && !controller->isPrecisionMode() && controller->isPlaying(); }));
        ASSERT_TRUE(controller->isLoopSingle());
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(testing::Message() << "round " << round);
            const int before = int(device->played.size());
            finishPlayback();
            ASSERT_TRUE(settle([&] { return playing() && device->played.size() > before; }));
            EXPECT_TRUE(controller->isPlaying());
            EXPECT_EQ(controller->currentParagraphIndex(), 0);
        }
        EXPECT_FALSE(toastMessages().contains(QStringLiteral("段落朗读失败，请重试")));
        controller->stop();
        ASSERT_TRUE(settle([&] { return !controller->isPlaying(); }));
    }
}

TEST_F(ReadingDetailTest, FollowReadingSavesTheScoreAndDropsALateOne)
{
    attachOverlay();
    auto controller = withParagraphs({QStringLiteral("Я читаю книгу.")});
    ASSERT_TRUE(settle([&] { return controller->isSdkInitialized.value(); }));
    controller->followRead(0, controller->paragraphs().first());
    ASSERT_TRUE(settle([&] { return FollowReadingDialog::current() != nullptr; }));

    driveVoid(controller->startRecording());
    EXPECT_TRUE(controller->isRecording.value());
    EXPECT_EQ(plugin.lastRequest.value(QStringLiteral("refText")).toString(), QStringLiteral("Я читаю книгу."));
    EXPECT_EQ(plugin.lastRequest.value(QStringLiteral("coreType")).toString(), QStringLiteral("sent.eval.ru"));
    time.advance(3s);
    EXPECT_EQ(controller->recordingDuration.value(), 3);
    EXPECT_EQ(drive(controller->stopRecording()).value_or(std::nullopt), std::optional<QString>(QStringLiteral("stopped")));
    EXPECT_TRUE(controller->isEvaluating.value());

    plugin.score(QStringLiteral(R"({"result":{"overall":87.9,"pronunciation":80,"fluency":null}})"));
    ASSERT_TRUE(settle([&] { return !controller->isEvaluating.value(); }));
    ASSERT_TRUE(controller->followReadingResult.value());
    EXPECT_EQ(controller->followReadingResult.value()->overall, 87.9);
    const auto saved = backend.lastFor(QStringLiteral("/api/follow-reading/save"));
    ASSERT_TRUE(saved);
    const QJsonObject body = QJsonDocument::fromJson(saved->body).object();
    EXPECT_EQ(body.value(QStringLiteral("wordText")).toString(), QStringLiteral("Я читаю книгу."));
    EXPECT_EQ(body.value(QStringLiteral("learningMode")).toString(), QStringLiteral("reading"));
    EXPECT_TRUE(body.contains(QStringLiteral("pronunciationScore")));
    EXPECT_FALSE(body.contains(QStringLiteral("fluencyScore")));
    EXPECT_FALSE(body.contains(QStringLiteral("prosodyScore")));
    EXPECT_TRUE(toastMessages().contains(QStringLiteral("评测完成，得分: 87")));

    // A recording left running when the dialog closes is stopped; its late score is dropped.
    driveVoid(controller->startRecording());
    const int stopsBefore = int(plugin.methods.count(QStringLiteral("Tonvex.Stop")));
    QMetaObject::invokeMethod(FollowReadingDialog::current()->property("dialogState").value<QObject *>(), "close");
    ASSERT_TRUE(settle([&] { return FollowReadingDialog::current() == nullptr && !controller->isRecording.value(); }));
    EXPECT_GT(plugin.methods.count(QStringLiteral("Tonvex.Stop")), stopsBefore);
    plugin.score(QStringLiteral(R"({"result":{"overall":95}})"));
    pass(200ms);
    EXPECT_EQ(backend.countFor(QStringLiteral("/api/follow-reading/save")), 1);
    EXPECT_FALSE(controller->followReadingResult.value());
}

// A second tap on the dialog's record or stop button while the first one's call to the engine is
// on its way sends nothing more: one start, one stop, and no failure toast before the score.
TEST_F(ReadingDetailTest, FollowReadingTapsAgainWhileTheEngineAnswersSendNothingMore)
{
    attachOverlay();
    auto controller = withParagraphs({QStringLiteral("Я читаю книгу.")});
    ASSERT_TRUE(settle([&] { return controller->isSdkInitialized.value(); }));
    controller->followRead(0, controller->paragraphs().first());
    ASSERT_TRUE(settle([&] { return FollowReadingDialog::current() != nullptr; }));
    const qsizetype starts = plugin.methods.count(QStringLiteral("Tonvex.Start"));
    const qsizetype stops = plugin.methods.count(QStringLiteral("Tonvex.Stop"));

    const auto started = [](QCoro::Task<void> task) -> QCoro::Task<bool> {
        co_await std::move(task);
        co_return true;
    };
    // Meanwhile the dialog shows itself busy: its buttons take no tap.
    QObject *dialog = FollowReadingDialog::current()->property("dialogState").value<QObject *>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->property("busy").toBool());
    auto first = zt::start(started(controller->startRecording()));
    EXPECT_TRUE(dialog->property("busy").toBool()) << "while the engine starts";
    auto again = zt::start(started(controller->startRecording()));
    ASSERT_TRUE(settle([&] { return first->done && again->done; }));
    EXPECT_EQ(plugin.methods.count(QStringLiteral("Tonvex.Start")), starts + 1);
    ASSERT_TRUE(controller->isRecording.value());
    EXPECT_FALSE(dialog->property("busy").toBool());

    auto stop = zt::start(controller->stopRecording());
    EXPECT_TRUE(dialog->property("busy").toBool()) << "while the engine stops";
    auto stopAgain = zt::start(controller->stopRecording());
    ASSERT_TRUE(settle([&] { return stop->done && stopAgain->done; }));
    EXPECT_EQ(plugin.methods.count(QStringLiteral("Tonvex.Stop")), stops + 1);
    EXPECT_TRUE(controller->isEvaluating.value());
    EXPECT_FALSE(dialog->property("busy").toBool());
    plugin.score(QStringLiteral(R"({"result":{"overall":91}})"));
    ASSERT_TRUE(settle([&] { return !controller->isEvaluating.value(); }));
    EXPECT_TRUE(toastMessages().contains(QStringLiteral("评测完成，得分: 91")));
    EXPECT_FALSE(toastMessages().contains(QStringLiteral("停止评测失败"))) << toastMessages().join(u'\n').toStdString();
    EXPECT_FALSE(toastMessages().contains(QStringLiteral("启动评测失败"))) << toastMessages().join(u'\n').toStdString();
}

// The dialog is closed while the engine's stop of its recording is on its way, and follow-reading
// opened again at once: the new recording stops at the first tap, and the old stop's end, coming
// after, offers not its file in place of the new one's.
TEST_F(ReadingDetailTest, FollowReadingOpenedAgainWhileTheLastStopIsOnItsWayIsItsOwn)
{
    attachOverlay();
    auto controller = withParagraphs({QStringLiteral("Я читаю книгу."), QStringLiteral("Он пишет письмо.")});
    ASSERT_TRUE(settle([&] { return controller->isSdkInitialized.value(); }));
    controller->followRead(0, controller->paragraphs().first());
    ASSERT_TRUE(settle([&] { return FollowReadingDialog::current() != nullptr; }));
    driveVoid(controller->startRecording());
    ASSERT_TRUE(controller->isRecording.value());

    plugin.recordPath = QStringLiteral("/tmp/first.wav");
    plugin.slowStops = 1;
    const qsizetype stops = plugin.methods.count(QStringLiteral("Tonvex.Stop"));
    auto oldStop = zt::start(controller->stopRecording());
    ASSERT_TRUE(settle([&] { return plugin.methods.count(QStringLiteral("Tonvex.Stop")) == stops + 1; }));
    QMetaObject::invokeMethod(FollowReadingDialog::current()->property("dialogState").value<QObject *>(), "close");
    ASSERT_TRUE(settle([&] { return FollowReadingDialog::current() == nullptr; }));

    plugin.recordPath = QStringLiteral("/tmp/second.wav");
    controller->followRead(1, controller->paragraphs().at(1));
    ASSERT_TRUE(settle([&] { return FollowReadingDialog::current() != nullptr; }));
    driveVoid(controller->startRecording());
    ASSERT_TRUE(controller->isRecording.value());
    EXPECT_EQ(plugin.lastRequest.value(QStringLiteral("refText")).toString(), QStringLiteral("Он пишет письмо."));

    const qsizetype before = plugin.methods.count(QStringLiteral("Tonvex.Stop"));
    auto newStop = zt::start(controller->stopRecording());
    ASSERT_TRUE(settle([&] { return newStop->done; }, 50));
    ASSERT_FALSE(oldStop->done);
    EXPECT_EQ(plugin.methods.count(QStringLiteral("Tonvex.Stop")), before + 1) << "the stop tap was dropped";
    EXPECT_FALSE(controller->isRecording.value());
    EXPECT_EQ(controller->recordingPath.value(), QStringLiteral("/tmp/second.wav"));

    pass(3s);
    ASSERT_TRUE(oldStop->done);
    EXPECT_EQ(controller->recordingPath.value(), QStringLiteral("/tmp/second.wav")) << "the old stop offered its file";
    EXPECT_TRUE(controller->isEvaluating.value()) << "the new recording still waits for its score";
    EXPECT_FALSE(toastMessages().contains(QStringLiteral("停止评测失败"))) << toastMessages().join(u'\n').toStdString();
}

// The recording the session made is the one "播放录音" plays: the plugin's stop names its file,
// the dialog offers it, and a new recording takes the offer back until it ends.
TEST_F(ReadingDetailTest, FollowReadingPlaysBackTheSessionsOwnRecording)
{
    attachOverlay();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString recording = dir.filePath(QStringLiteral("follow.wav"));
    QFile file(recording);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("RIFF") == 4);
    file.close();
    plugin.recordPath = recording;

    auto controller = withParagraphs({QStringLiteral("Я читаю книгу.")});
    ASSERT_TRUE(settle([&] { return controller->isSdkInitialized.value(); }));
    controller->followRead(0, controller->paragraphs().first());
    ASSERT_TRUE(settle([&] { return FollowReadingDialog::current() != nullptr; }));
    QObject *dialog = FollowReadingDialog::current()->property("dialogState").value<QObject *>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->property("actionKind").toString(), QStringLiteral("start"));

    driveVoid(controller->startRecording());
    drive(controller->stopRecording());
    EXPECT_EQ(controller->recordingPath.value(), recording);
    EXPECT_EQ(dialog->property("statusKind").toString(), QStringLiteral("recorded"));
    EXPECT_EQ(dialog->property("actionKind").toString(), QStringLiteral("replay"));

    toasts->reset();
    driveVoid(controller->playRecording());
    ASSERT_TRUE(settle([&] { return playing(); }));
    EXPECT_EQ(device->played.last(), recording);
    EXPECT_TRUE(toastMessages().contains(QStringLiteral("正在播放录音")));
    device->finish();

    driveVoid(controller->startRecording());
    EXPECT_TRUE(controller->recordingPath.value().isEmpty());
    EXPECT_EQ(dialog->property("actionKind").toString(), QStringLiteral("stop"));
    plugin.recordPath.clear();
    drive(controller->stopRecording());
    EXPECT_EQ(dialog->property("actionKind").toString(), QStringLiteral("start")) << "a stop that names no file offers none";
    toasts->reset();
    driveVoid(controller->playRecording());
    EXPECT_EQ(toastMessages(), QStringList{QStringLiteral("没有录音文件")});
}

TEST_F(ReadingDetailTest, HistoryOrderStepsBetweenTheLastTwoArticles)
{
    // No tab list: previous and next follow the history.
    auto controller = opened(QStringLiteral("a002"));
    controller.reset();
    controller = opened(QStringLiteral("a001"));
    driveVoid(controller->goToNextArticle());
    EXPECT_TRUE(toastMessages().contains(QStringLiteral("已经是最新阅读的一篇了")));
    driveVoid(controller->goToPreviousArticle());
    ASSERT_TRUE(settle([&] { return controller->articleId() == QStringLiteral("a002") && !controller->isLoading(); }));
    driveVoid(controller->goToPreviousArticle());
    ASSERT_TRUE(settle([&] { return controller->articleId() == QStringLiteral("a001") && !controller->isLoading(); }));
}

// The page left while it reads aloud: its loops wake to find it gone and end without touching it
// (under ASan a touch is a failure), and nothing more is spoken.
TEST_F(ReadingDetailTest, APageLeftWhileItReadsAloudTouchesNothingAndSpeaksNoMore)
{
    const struct
    {
        const char *name;
        bool intensive;
        bool pauseBetween;
    } cases[] = {
        {"a paragraph playing", false, false},
        {"a word of the intensive loop playing", true, false},
        {"the pause after a paragraph", false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto controller = withParagraphs({QStringLiteral("Первый абзац."), QStringLiteral("Второй абзац.")});
        if (c.pauseBetween)
            controller->toggleInterval();
        if (c.intensive)
            controller->intensiveListen(0);
        else
            controller->read();
        ASSERT_TRUE(settle([&] { return playing(); }));
        if (c.pauseBetween) {
            finishPlayback();
            ASSERT_TRUE(settle([&] { return controller->readingStatus().startsWith(QStringLiteral("句间停顿")); }));
        }
        const qsizetype spoken = synthesized().size();
        controller.reset();
        if (device->playing)
            device->finish();
        pass(3s);
        EXPECT_EQ(synthesized().size(), spoken);
        hybrid->stop();
        pass(300ms);
    }
}

// Skipping back and forth while the article is read: which paragraph is spoken next, and the
// previous-paragraph button at the first paragraph and outside continuous reading.
TEST_F(ReadingDetailTest, SkippingSpeaksTheParagraphTheButtonNames)
{
    const QStringList paragraphs{QStringLiteral("Первый абзац."), QStringLiteral("Второй абзац."),
                                 QStringLiteral("Третий абзац."), QStringLiteral("Четвёртый абзац.")};
    const struct
    {
        const char *name;
        int from;
        void (ReadingDetailController::*press)();
        int spoken;
    } cases[] = {
        {"previous on the first", 0, &ReadingDetailController::previous, 0},
        {"previous on the fourth", 3, &ReadingDetailController::previous, 2},
        {"next on the second", 1, &ReadingDetailController::next, 2},
        {"previous paragraph on the third", 2, &ReadingDetailController::previousParagraph, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto controller = withParagraphs(paragraphs);
        controller->read();
        ASSERT_TRUE(settle([&] { return playing() && controller->highlightedParagraphIndex() == 0; }));
        for (int i = 0; i < c.from; ++i) {
            finishPlayback();
            ASSERT_TRUE(settle([&] { return playing() && controller->highlightedParagraphIndex() == i + 1; }));
        }
        // (The speech service drops a repeat of the same text within 500 ms.)
        pass(600ms);
        (controller.get()->*c.press)();
        ASSERT_TRUE(settle([&] { return playing() && controller->currentParagraphIndex() == c.spoken; }));
        EXPECT_EQ(controller->highlightedParagraphIndex(), c.spoken);
        EXPECT_EQ(controller->readingStatus(), QStringLiteral("正在朗读第%1段...").arg(c.spoken + 1));
        EXPECT_TRUE(controller->isReadingArticle());
        controller->stop();
        ASSERT_TRUE(settle([&] { return !controller->isPlaying(); }));
        pass(600ms);
    }

    auto controller = withParagraphs(paragraphs);
    controller->read();
    ASSERT_TRUE(settle([&] { return playing() && controller->currentParagraphIndex() == 0; }));
    controller->previousParagraph();
    zt::processEvents();
    EXPECT_TRUE(toastMessages().contains(QStringLiteral("已经是第一段了")));
    EXPECT_EQ(controller->currentParagraphIndex(), 0);
    EXPECT_TRUE(controller->isPlaying());
    controller->stop();
    ASSERT_TRUE(settle([&] { return !controller->isPlaying(); }));
    // Outside continuous reading the button does nothing.
    const qsizetype requests = synthesized().size();
    controller->previousParagraph();
    pass(600ms);
    EXPECT_FALSE(controller->isPlaying());
    EXPECT_EQ(synthesized().size(), requests);
}

// Switching the precision mode while the article is read pauses with the paragraph kept and
// resumes 200 ms after the stop in the other mode, at the same paragraph.
TEST_F(ReadingDetailTest, SwitchingPrecisionWhileSpeakingResumesAtTheSameParagraph)
{
    auto controller = withParagraphs({QStringLiteral("Первый абзац."), QStringLiteral("Второй абзац.")});
    controller->read();
    ASSERT_TRUE(settle([&] { return playing() && controller->currentParagraphIndex() == 0; }));
    finishPlayback();
    ASSERT_TRUE(settle([&] { return playing() && controller->currentParagraphIndex() == 1; }));
    ASSERT_FALSE(controller->isPrecisionMode());
    controller->togglePrecisionMode();
    EXPECT_TRUE(controller->isPrecisionMode());
    EXPECT_TRUE(toastMessages().contains(QStringLiteral("已开启精准定位模式")));
    ASSERT_TRUE(settle([&] { return !controller->isPlaying(); }, 5));
    EXPECT_EQ(controller->highlightedParagraphIndex(), 1);
    pass(100ms);
    EXPECT_FALSE(controller->isPlaying());
    ASSERT_TRUE(settle([&] { return playing() && controller->isPlaying(); }));
    EXPECT_EQ(controller->currentParagraphIndex(), 1);
    EXPECT_EQ(controller->highlightedParagraphIndex(), 1);
    EXPECT_EQ(synthesized().last(), QStringLiteral("Второй"));
    controller->stop();
    ASSERT_TRUE(settle([&] { return !controller->isPlaying(); }));
}

// A paragraph's listen button: the paragraph spoken alone keeps the read-aloud on after its end
// (the next press of any listen button stops instead of speaking); after the article has been read
// to its end, the read button pressed within two seconds completes again at once, and later starts
// again at the first paragraph.
TEST_F(ReadingDetailTest, OneParagraphStaysOnAndAFinishedArticleStartsAgain)
{
    auto controller = withParagraphs({QStringLiteral("Первый абзац."), QStringLiteral("Второй абзац.")});
    controller->listen(QStringLiteral("Второй абзац."));
    ASSERT_TRUE(settle([&] { return playing(); }));
    EXPECT_EQ(controller->readingStatus(), QStringLiteral("正在朗读段落..."));
    EXPECT_FALSE(controller->isReadingArticle());
    EXPECT_EQ(controller->highlightedParagraphIndex(), -1);
    finishPlayback();
    pass(1s);
    EXPECT_TRUE(controller->isPlaying());
    const qsizetype requests = synthesized().size();
    controller->listen(QStringLiteral("Первый абзац."));
    ASSERT_TRUE(settle([&] { return !controller->isPlaying(); }));
    pass(600ms);
    EXPECT_EQ(synthesized().size(), requests);
    EXPECT_TRUE(controller->readingStatus().isEmpty());

    controller->read();
    ASSERT_TRUE(settle([&] { return playing() && controller->currentParagraphIndex() == 0; }));
    finishPlayback();
    ASSERT_TRUE(settle([&] { return playing() && controller->currentParagraphIndex() == 1; }));
    finishPlayback();
    ASSERT_TRUE(settle([&] { return controller->readingStatus() == QStringLiteral("朗读完成"); }));
    // (The toast centre holds back a repeat of a recent toast.)
    toasts->reset();
    pass(500ms);
    controller->read();
    ASSERT_TRUE(settle([&] { return !toastMessages().isEmpty(); }));
    EXPECT_EQ(toastMessages(), QStringList{QStringLiteral("文章朗读已完成")});
    EXPECT_FALSE(controller->isPlaying());
    EXPECT_EQ(controller->readingStatus(), QStringLiteral("朗读完成"));
    pass(2100ms);
    ASSERT_TRUE(controller->isReadingCompleted());
    controller->read();
    ASSERT_TRUE(settle([&] { return playing() && controller->currentParagraphIndex() == 0; }));
    EXPECT_FALSE(controller->isReadingCompleted());
    controller->stop();
    ASSERT_TRUE(settle([&] { return !controller->isPlaying(); }));
}

// The finished article turns the play button into "read again" two seconds after its end; a
// paragraph the learner starts in those two seconds is read with its own status and button, not
// marked finished under them.
TEST_F(ReadingDetailTest, AParagraphStartedRightAfterTheEndIsNotMarkedFinished)
{
    auto controller = withParagraphs({QStringLiteral("Первый абзац."), QStringLiteral("Второй абзац.")});
    const struct
    {
        const char *name;
        std::function<void()> start;
        const char *status;
    } cases[] = {
        {"a paragraph's listen button", [&] { controller->listen(QStringLiteral("Первый абзац.")); }, "正在朗读段落..."},
        {"the previous button", [&] { controller->previous(); }, "正在朗读第2段..."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        controller->read();
        ASSERT_TRUE(settle([&] { return playing() && controller->currentParagraphIndex() == 0; }));
        finishPlayback();
        ASSERT_TRUE(settle([&] { return playing() && controller->currentParagraphIndex() == 1; }));
        finishPlayback();
        ASSERT_TRUE(settle([&] { return controller->readingStatus() == QStringLiteral("朗读完成"); }));
        pass(500ms);
        c.start();
        ASSERT_TRUE(settle([&] { return playing(); }));
        pass(2100ms);
        EXPECT_TRUE(controller->isPlaying());
        EXPECT_FALSE(controller->isReadingCompleted()) << "the end of the reading before marked this one finished";
        EXPECT_EQ(controller->readingStatus(), QString::fromUtf8(c.status));
        controller->stop();
        ASSERT_TRUE(settle([&] { return !controller->isPlaying(); }));
        pass(2100ms);
        controller->resetPlayback();
    }
}

} // namespace

TEST(ReadingPalette, TheFileHoldsEveryNameTheStyleAsksForAndNoOther)
{
    EXPECT_TRUE(zt::paletteHoldsExactly(QStringLiteral(":/reading/palette.json"), ReadingDetailStyle::colorNames()
                                                                                 + ArticleCardStyle::colorNames()
                                                                                 + articleDifficultyColorNames()));
}
