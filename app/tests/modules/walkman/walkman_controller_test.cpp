// The walkman's controller: switching words, restarts, settings while playing, the play order of
// a session queue, jumps from the picker, and the loader on the stand-in.
#include "walkman_fixture.h"

#include "modules/walkman/managers/walkman_queue_builder.h"

#include "modules/study_plan/wordbook_selector_controller.h"
#include "base/sp_service.h"
#include "global/services/learning_goal_service.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaProperty>
#include <QSignalSpy>

using namespace std::chrono_literals;

namespace {

const QString dailyBook = QStringLiteral("66f1a3c0b2d4e6f8a0c2e402"); // 日常生活词汇, 108 words
const QString animalBook = QStringLiteral("66f1a3c0b2d4e6f8a0c2e403"); // 动物世界

class WalkmanControllerTest : public WalkmanTest
{
protected:
    // The local loop only: the media session cannot start.
    WalkmanController *localController(int count)
    {
        sessionFails = true;
        return started(walkmanWords(count));
    }
};

} // namespace

TEST_F(WalkmanControllerTest, NextAndPreviousWrapAround)
{
    WalkmanController *c = started(walkmanWords(3));
    c->updateConfig(defaultWalkmanConfig.copyWith({.autoPlayNext = false}));
    EXPECT_EQ(c->progressText(), "1 / 3");
    c->_switchToWordIndex(2);
    EXPECT_EQ(c->progressText(), "3 / 3");
    EXPECT_DOUBLE_EQ(c->progressFraction(), 1.0);
    c->nextWord();
    EXPECT_EQ(c->currentIndex(), 0);
    c->previousWord();
    EXPECT_EQ(c->currentIndex(), 2);
    c->_switchToWordIndex(3);
    EXPECT_EQ(c->currentIndex(), 2);

    WalkmanController empty;
    empty.onInit();
    empty.nextWord();
    EXPECT_EQ(empty.currentIndex(), 0);
    empty.onClose();
}

TEST_F(WalkmanControllerTest, AnIdleSwitchStartsThePlayback300MsLaterWithAutoPlayNext)
{
    WalkmanController *c = localController(3);
    c->nextWord();
    EXPECT_EQ(c->currentIndex(), 1);
    advance(250ms);
    EXPECT_FALSE(c->isPlaying());
    advance(100ms);
    EXPECT_TRUE(c->isPlaying());
    ASSERT_FALSE(speech.said.isEmpty());
    EXPECT_EQ(speech.said.first().text, "слово1");
    EXPECT_TRUE(keepAwake.isEnabled());

    // Without it the switch only moves the word.
    c->stopPlayback();
    c->updateConfig(c->config().copyWith({.autoPlayNext = false}));
    c->nextWord();
    advance(1s);
    EXPECT_FALSE(c->isPlaying());
    EXPECT_EQ(c->currentIndex(), 2);
}

TEST_F(WalkmanControllerTest, TheLocalLoopMovesToTheNextWordByItself)
{
    WalkmanController *c = localController(2);
    c->updateConfig(c->config().copyWith({.skipExamples = true}));
    // The item the loop is on is announced as it moves: to the meaning, then back to the next
    // word's Russian item.
    const QMetaObject *meta = c->metaObject();
    const QMetaProperty item = meta->property(meta->indexOfProperty("currentPlaybackItem"));
    ASSERT_TRUE(item.hasNotifySignal());
    QSignalSpy changes(c, item.notifySignal());
    c->startPlayback();
    advance(5000ms); // word 1 s, 500 ms, meaning 1 s, two skipped items, 1 s, then 300 ms
    EXPECT_EQ(c->currentIndex(), 1);
    EXPECT_EQ(speech.texts().mid(0, 3), QStringList({"слово0", "意思", "слово1"}));
    EXPECT_GE(changes.count(), 2);
    EXPECT_EQ(item.read(c).toInt(), int(c->playbackManager()->currentItem()));
}

// The spelling speaks "с л о в о" from 1.5 s, one letter a second (no recordings ship).
TEST_F(WalkmanControllerTest, AStopOrPauseDuringTheSpellingHoldsItsRemainingLetters)
{
    WalkmanController *c = localController(2);
    c->updateConfig(c->config().copyWith({.autoPlayNext = false, .spellLettersEnabled = true, .skipExamples = true}));
    const QStringList begun{"слово0", "с"};

    // Stopped, or moved to the next word, while "с" is spoken: no further letter of the old word.
    c->startPlayback();
    advance(2000ms);
    ASSERT_EQ(speech.texts(), begun);
    c->stopPlayback();
    advance(10s);
    EXPECT_EQ(speech.texts(), begun);

    speech.said.clear();
    c->updateConfig(c->config().copyWith({.autoPlayNext = true}));
    c->startPlayback();
    advance(2000ms);
    c->nextWord();
    advance(1000ms);
    EXPECT_EQ(speech.texts(), (QStringList{"слово0", "с", "слово1"}));
    c->stopPlayback();

    // Paused there: nothing more is said until the resume, then the word is spelled once more
    // from its first letter and the meaning follows.
    c->_switchToWordIndex(0);
    c->updateConfig(c->config().copyWith({.autoPlayNext = false}));
    speech.said.clear();
    c->startPlayback();
    advance(2000ms);
    c->pausePlayback();
    advance(10s);
    EXPECT_EQ(speech.texts(), begun);
    c->resumePlayback();
    advance(10s);
    EXPECT_EQ(speech.texts(), (QStringList{"слово0", "с", "с", "л", "о", "в", "о", "意思"}));
}

// A pause and a resume tapped while an item is still being synthesised (the word, or the
// meaning after its gap) go on with that item: it is asked for once, and the loop goes on.
TEST_F(WalkmanControllerTest, APauseAndResumeWhileAnItemIsSynthesisedSpeakItOnce)
{
    struct Case
    {
        const char *name;
        std::chrono::milliseconds pauseAt;
    };
    // Each text takes 500 ms to synthesise and 1 s to hear: the word is asked for at 0, the
    // meaning at 2 s.
    const Case cases[] = {{"the word", 100ms}, {"the meaning", 2100ms}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        speech = SpeechLog{};
        speech.synthesis = 500ms;
        WalkmanController *walkman = localController(1);
        walkman->updateConfig(walkman->config().copyWith({.autoPlayNext = false, .skipExamples = true}));
        walkman->startPlayback();
        advance(c.pauseAt);
        walkman->pausePlayback();
        advance(200ms);
        walkman->resumePlayback();
        advance(10s);
        EXPECT_EQ(speech.texts(), (QStringList{"слово0", "意思"}));
        EXPECT_EQ(walkman->playbackState(), PlaybackState::idle) << "the word's pass ended";
        controller->onClose();
        controller.reset();
    }
}

TEST_F(WalkmanControllerTest, ARepeatChangeWhilePlayingRestartsOnTheSameWord200MsLater)
{
    WalkmanController *c = localController(4);
    c->updateConfig(c->config().copyWith({.autoPlayNext = false}));
    c->_switchToWordIndex(2);
    c->startPlayback();
    advance(1200ms);
    ASSERT_TRUE(c->isPlaying());
    speech.said.clear();
    c->setRepeatCount(3);
    EXPECT_FALSE(c->isPlaying());
    advance(150ms);
    EXPECT_TRUE(speech.said.isEmpty());
    advance(100ms);
    EXPECT_TRUE(c->isPlaying());
    EXPECT_EQ(c->currentIndex(), 2);
    ASSERT_FALSE(speech.said.isEmpty());
    EXPECT_EQ(speech.said.first().text, "слово2");
    EXPECT_TRUE(c->showRepeatRow());
    EXPECT_EQ(c->repeatText(), "1 / 3");

    // Only the move to the next word: stored, nothing restarts.
    speech.said.clear();
    c->setAutoPlayNext(true);
    EXPECT_TRUE(c->isPlaying());
    EXPECT_TRUE(speech.said.isEmpty());
}

// A pause in the moment the walkman starts again after a settings change (the play button, or a
// pause from the media keys) holds: nothing starts after it.
TEST_F(WalkmanControllerTest, APauseWhileASettingsChangeRestartsHolds)
{
    WalkmanController *c = localController(4);
    c->updateConfig(c->config().copyWith({.autoPlayNext = false}));
    c->_switchToWordIndex(2);
    c->startPlayback();
    advance(1200ms);
    ASSERT_TRUE(c->isPlaying());
    int repeats = 2;
    for (const bool button : {true, false}) {
        SCOPED_TRACE(button ? "play button" : "pause");
        c->setRepeatCount(repeats++);
        advance(100ms);
        speech.said.clear();
        if (button)
            c->togglePlayback();
        else
            c->pausePlayback();
        advance(1000ms);
        EXPECT_FALSE(c->isPlaying());
        EXPECT_TRUE(speech.said.isEmpty());
        EXPECT_EQ(c->currentIndex(), 2);
        // The next tap plays again, on the same word.
        c->togglePlayback();
        advance(300ms);
        EXPECT_TRUE(c->isPlaying());
        ASSERT_FALSE(speech.said.isEmpty());
        EXPECT_EQ(speech.said.first().text, "слово2");
    }
}

TEST_F(WalkmanControllerTest, TheSpeedIsTheWalkmansOwnAndNeverTheStoredOne)
{
    WalkmanController *c = localController(2);
    c->setPlaybackSpeed(1.5);
    EXPECT_FALSE(c->isPlaying());
    EXPECT_DOUBLE_EQ(c->config().playbackSpeed, 1.5);
    c->startPlayback();
    advance(100ms);
    ASSERT_FALSE(speech.said.isEmpty());
    EXPECT_DOUBLE_EQ(speech.said.first().speed, 1.5);
    // A change while playing reaches the next item.
    c->setPlaybackSpeed(0.75);
    advance(1600ms);
    EXPECT_DOUBLE_EQ(speech.said.last().speed, 0.75);
    EXPECT_FALSE(sp->containsKey(QStringLiteral("hybrid_tts_playback_speed")));
    EXPECT_EQ(WalkmanController::speedLabel(0.75), "0.8x");
    EXPECT_EQ(WalkmanController::speedLabel(1.25), "1.3x");
    EXPECT_EQ(WalkmanController::speedLabel(2.0), "2.0x");
}

TEST_F(WalkmanControllerTest, ASessionQueueFromWord5KeepsThePlayOrder)
{
    WalkmanController *c = started(walkmanWords(20));
    c->updateConfig(c->config().copyWith({.autoPlayNext = false}));
    c->_switchToWordIndex(5);
    c->startPlayback();
    settle(100ms);
    ASSERT_EQ(c->queueWordIds().size(), 20);
    EXPECT_EQ(c->queueWordIds().first(), "w5");
    EXPECT_EQ(c->currentPlayOrderIndex(), 0);
    EXPECT_EQ(c->progressText(), "1 / 20");
    ASSERT_NE(session, nullptr);
    EXPECT_TRUE(AppAudioService::to()->isForegroundActive.value());

    // The picker's jump, while the session plays: word 0 is the 16th of the queue.
    c->playbackManager()->updatePlaybackState(PlaybackState::playing);
    zt::awaitVoid(c->jumpToWord(0));
    EXPECT_EQ(c->currentIndex(), 0);
    EXPECT_EQ(c->currentPlayOrderIndex(), 15);
    EXPECT_EQ(c->progressText(), "16 / 20");
    EXPECT_TRUE(c->indexSync()->isManualSwitching());

    // A jump out of range or below 0 changes nothing.
    zt::awaitVoid(c->jumpToWord(-1));
    zt::awaitVoid(c->jumpToWord(25));
    EXPECT_EQ(c->currentIndex(), 0);

    // Leaving: no poll, timer or speech runs afterwards.
    c->onClose();
    const int said = int(speech.said.size());
    EXPECT_FALSE(c->indexSync()->isSubscribed());
    EXPECT_FALSE(c->isRotating());
    advance(2s);
    EXPECT_EQ(speech.said.size(), said);
    controller.reset();
}

TEST_F(WalkmanControllerTest, MergingAppendsNewWordsAndALongerListReplaces)
{
    WalkmanController *c = started(walkmanWords(20));
    QList<WalkmanWord> page = walkmanWords(15).mid(0, 15);
    for (int i = 0; i < 5; ++i)
        page << walkmanWord(QStringLiteral("n%1").arg(i), QStringLiteral("новое"));
    EXPECT_EQ(c->mergeWords(page), 5);
    EXPECT_EQ(c->loadedWordCount(), 25);
    EXPECT_EQ(c->mergeWords(walkmanWords(10)), 0);
    EXPECT_EQ(c->mergeWords(walkmanWords(30)), 10);
    EXPECT_EQ(c->loadedWordCount(), 30);
    EXPECT_EQ(c->learningModeLabel(), "传统模式");
    c->dataLoader()->learningMode = LearningMode::wordFlashcard;
    c->dataLoader()->dataSource = DataSourceType::allWords;
    EXPECT_EQ(c->learningModeLabel(), "未知模式");
    EXPECT_EQ(c->dataSourceLabel(), "全部单词");
}

// ---- the loader on the stand-in ----

namespace {

class WalkmanLoaderTest : public WalkmanTest
{
protected:
    WalkmanController *loading(const QVariant &arguments)
    {
        controller = std::make_unique<WalkmanController>();
        controller->onInit();
        driveVoid(controller->dataLoader()->initDataFlow(arguments));
        return controller.get();
    }
    static QVariantMap book(const QString &id, const QString &name)
    {
        return {{QStringLiteral("bookId"), id}, {QStringLiteral("bookName"), name}};
    }
    int learningRequests() const { return backend.countFor(QStringLiteral("/api/learning/words")); }
};

} // namespace

TEST_F(WalkmanLoaderTest, RouteArgumentsSkipTheSelectorAndLoadTodaysNewWords)
{
    WalkmanController *c = loading(book(dailyBook, QStringLiteral("日常生活词汇")));
    ASSERT_EQ(learningRequests(), 1);
    const QJsonObject body = QJsonDocument::fromJson(backend.lastFor(QStringLiteral("/api/learning/words"))->body).object();
    EXPECT_EQ(body.value("wordbookId").toString(), dailyBook);
    EXPECT_EQ(body.value("learningMode").toString(), "traditional");
    EXPECT_EQ(body.value("learningGoal").toInt(), 20);
    EXPECT_FALSE(body.value("review").toBool());
    EXPECT_EQ(c->loadedWordCount(), 20);
    EXPECT_EQ(c->bookName(), "日常生活词汇");
    EXPECT_EQ(c->words().first().learningMode, "new");
    EXPECT_EQ(c->words().first().wordbookId, dailyBook);
    EXPECT_FALSE(c->isLoadingWords());
    EXPECT_TRUE(toasts.contains(QStringLiteral("success:已加载 20 个传统模式新学词/共 108")));
    EXPECT_TRUE(c->hasMoreData());
}

TEST_F(WalkmanLoaderTest, ADismissedSelectorWarnsAndAsksNothing)
{
    WalkmanController *c = loading(QVariant());
    EXPECT_EQ(learningRequests(), 0);
    EXPECT_TRUE(toasts.contains(QStringLiteral("warning:请先选择词书")));
    EXPECT_EQ(c->contentView(), "empty");
}

TEST_F(WalkmanLoaderTest, AGoalOfZeroPagesBy20)
{
    zt::await(sp->setInt(LearningGoalService::goalKey, 0));
    WalkmanController *c = loading(book(dailyBook, QStringLiteral("日常生活词汇")));
    EXPECT_EQ(c->dataLoader()->pageSize, 20);
}

TEST_F(WalkmanLoaderTest, ThePreloadTriggersAtTheFifteenthWordAndFiveLeft)
{
    WalkmanController *c = started(walkmanWords(40));
    WalkmanDataLoader *loader = c->dataLoader();
    loader->bookId = dailyBook;
    loader->hasMoreData = true;
    loader->totalCount = 108;
    struct Case
    {
        int index;
        bool loads;
    };
    for (const Case &k : {Case{14, true}, Case{35, true}, Case{20, false}}) {
        backend.clearRequests();
        loader->checkPreload(k.index, 40);
        settle();
        EXPECT_EQ(learningRequests() > 0, k.loads) << k.index;
        loader->hasMoreData = true;
    }
}

TEST_F(WalkmanLoaderTest, ARepeatedStudyPlanPageEndsPaging)
{
    WalkmanController *c = loading(book(dailyBook, QStringLiteral("日常生活词汇")));
    ASSERT_TRUE(c->hasMoreData());
    driveVoid(c->preloadAllWords());
    // The study plan sends no page number: the second page is the first again and ends paging.
    EXPECT_FALSE(c->hasMoreData());
    EXPECT_FALSE(c->isLoadingNextPage());
    EXPECT_EQ(c->loadedWordCount(), 20);
    EXPECT_EQ(learningRequests(), 2);
    // The picker's jump beyond the loaded words then only logs.
    driveVoid(c->jumpToWord(50));
    EXPECT_EQ(c->currentIndex(), 0);
}

TEST_F(WalkmanLoaderTest, AllWordsPageThroughTheWholeBook)
{
    controller = std::make_unique<WalkmanController>();
    controller->onInit();
    WalkmanDataLoader *loader = controller->dataLoader();
    loader->bookId = dailyBook;
    loader->dataSource = DataSourceType::allWords;
    driveVoid(loader->loadWords());
    EXPECT_EQ(controller->loadedWordCount(), 20);
    EXPECT_EQ(controller->totalWordCount(), 108);
    EXPECT_EQ(controller->words().first().learningMode, "all");
    driveVoid(controller->preloadAllWords());
    EXPECT_EQ(controller->loadedWordCount(), 108);
    EXPECT_FALSE(controller->hasMoreData());
    EXPECT_EQ(controller->currentPlayOrderTotal(), 108);
}

TEST_F(WalkmanLoaderTest, AServerFailureOnTheFirstAndANextPage)
{
    const QString path = QStringLiteral("/api/wordbooks/words");
    const QByteArray failure = R"({"code": 500, "message": "服务器开小差了", "data": null})";
    backend.setFault(path, zt::StandInFault{.status = 200, .body = failure});
    controller = std::make_unique<WalkmanController>();
    controller->onInit();
    WalkmanDataLoader *loader = controller->dataLoader();
    loader->bookId = dailyBook;
    loader->dataSource = DataSourceType::allWords;
    driveVoid(loader->loadWords());
    EXPECT_TRUE(toasts.contains(QStringLiteral("error:服务器开小差了")));
    EXPECT_FALSE(controller->isLoadingWords());
    EXPECT_EQ(controller->loadedWordCount(), 0);

    backend.clearFaults();
    driveVoid(loader->loadWords());
    ASSERT_EQ(controller->loadedWordCount(), 20);
    backend.setFault(path, zt::StandInFault{.status = 200, .body = failure});
    driveVoid(controller->loadMoreWords());
    EXPECT_FALSE(controller->hasMoreData());
    EXPECT_FALSE(controller->isLoadingNextPage());

    // A page whose transfer fails rolls back and clears the loading flag.
    backend.setFault(path, zt::StandInFault{.status = 500, .body = QByteArray("oops")});
    loader->hasMoreData = true;
    const int before = loader->currentPage;
    driveVoid(controller->loadMoreWords());
    EXPECT_EQ(loader->currentPage, before);
    EXPECT_FALSE(controller->isLoadingNextPage());
}

TEST_F(WalkmanLoaderTest, NoNewWordsLeftOffersReviewMode)
{
    attachDialogHost();
    // Today's goal is met: the stand-in hands out no new words.
    backend.setFault(QStringLiteral("/api/learning/words"),
                     zt::StandInFault{.status = 200, .body = QByteArray(R"({"code": 6202, "message": "今日学习目标已完成"})"), .times = 1});
    controller = std::make_unique<WalkmanController>();
    controller->onInit();
    auto pending = zt::start(asBool(controller->dataLoader()->initDataFlow(book(dailyBook, QStringLiteral("日常生活词汇")))));
    for (int i = 0; i < 100 && DialogCenter::instance().current().isEmpty(); ++i)
        settle(100ms);
    const QVariantMap dialog = DialogCenter::instance().current();
    ASSERT_FALSE(dialog.isEmpty());
    EXPECT_EQ(dialog.value(QStringLiteral("title")).toString(), "今日新学任务已完成");
    EXPECT_EQ(dialog.value(QStringLiteral("content")).toString(), "恭喜你完成了今天的新学任务！\n\n是否切换到复习模式，复习已学单词？");
    EXPECT_FALSE(dialog.value(QStringLiteral("barrierDismissible")).toBool());
    EXPECT_FALSE(controller->isLoadingWords());
    DialogCenter::instance().finish(dialog.value(QStringLiteral("id")).toInt(), true);
    for (int i = 0; i < 100 && !pending->done; ++i)
        settle(100ms);
    EXPECT_EQ(controller->dataLoader()->dataSource, DataSourceType::review);
    // The fixture's record of this book has no words due for review.
    EXPECT_TRUE(toasts.contains(QStringLiteral("warning:暂无可复习的单词")));
    EXPECT_EQ(controller->contentView(), "empty");
}
