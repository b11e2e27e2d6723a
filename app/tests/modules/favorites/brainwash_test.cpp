// Looped listening on the real background playback (silent player), and the word selector.
#include "screen_size.h"
#include "screenshots.h"
#include "../../global/services/tts/tts_fixture.h"

#include "modules/favorites/brainwash_word_selector.h"
#include "modules/favorites/favorite_word_api.h"
#include "modules/favorites/favorite_words_brainwash_service.h"
#include "modules/favorites/favorite_words_controller.h"

#include "config/app_routes.h"
#include "global/services/user_manager.h"
#include "global/services/auth_service.h"

#include "global/services/background_audio_service.h"
#include "speech/tts_preload_manager.h"

#include "keep_awake.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

FavoriteWordResponse favorite(qint64 id, const QString &russian, const QString &chinese)
{
    FavoriteWordResponse word;
    word.id = id;
    word.wordText = russian;
    word.translation = chinese;
    return word;
}

const QList<FavoriteWordResponse> kWords{favorite(1, QStringLiteral("дом"), QStringLiteral("房子")),
                                         favorite(2, QStringLiteral("кот"), QStringLiteral("猫")),
                                         favorite(3, QStringLiteral("вода"), QStringLiteral("水"))};

class BrainwashTest : public TtsTest
{
protected:
    void SetUp() override
    {
        TtsTest::SetUp();
        startServices();
        auto &container = zf::Container::instance();
        audio = container.put(std::make_unique<BackgroundAudioService>());
        container.put(std::make_unique<TtsPreloadManager>());
        brainwash = container.put(std::make_unique<FavoriteWordsBrainwashService>());
    }
    QStringList queue() const
    {
        QStringList out;
        for (const QVariantMap &item : audio->playQueue())
            out << item.value(QStringLiteral("text")).toString();
        return out;
    }
    // Moves the clock until `done` holds (playback steps wait on it).
    bool playUntil(const std::function<bool()> &done)
    {
        return zt::runUntil(
            [&] {
                time.advance(100ms);
                return done();
            },
            60s);
    }

    zf::FakeKeepAwake keepAwake;
    zf::KeepAwakeScope keepAwakeScope{keepAwake};
    BackgroundAudioService *audio = nullptr;
    FavoriteWordsBrainwashService *brainwash = nullptr;
};

// Nothing chosen plays all words, each Russian then Chinese, three times before the next; the
// progress follows the playback as queued changes.
TEST_F(BrainwashTest, PlaysAllWordsInPairsForTheRepeatCount)
{
    brainwash->startBrainwash(kWords.mid(0, 2), {});
    EXPECT_TRUE(brainwash->isBrainwashMode());
    EXPECT_EQ(brainwash->selectedCount(), 2);
    ASSERT_TRUE(playUntil([&] { return audio->totalLength.value() > 0; }));
    EXPECT_EQ(queue(), (QStringList{"дом", "房子", "дом", "房子", "дом", "房子", "кот", "猫", "кот", "猫", "кот", "猫"}));
    ASSERT_TRUE(playUntil([&] { return brainwash->currentWordIndex() == 1; }));
    EXPECT_EQ(brainwash->currentRepeatIndex(), 0);
    EXPECT_TRUE(brainwash->isPlayingRussian());
    brainwash->stopBrainwash();
    EXPECT_FALSE(brainwash->isBrainwashMode());
    EXPECT_EQ(brainwash->selectedCount(), 2) << "the selection stays for the next start";
}

// The natural end turns looped listening off; a stop from elsewhere shows it paused, and
// resuming starts again where it was.
TEST_F(BrainwashTest, NaturalEndVersusStopFromElsewhere)
{
    brainwash->setRepeatCount(1);
    brainwash->startBrainwash(kWords.mid(0, 1), {});
    ASSERT_TRUE(playUntil([&] { return !brainwash->isBrainwashMode(); }));
    EXPECT_FALSE(brainwash->isPaused());
    EXPECT_EQ(audio->totalLength.value(), 0);

    brainwash->startBrainwash(kWords, {});
    ASSERT_TRUE(playUntil([&] { return audio->currentIndex.value() >= 3; }));
    const int reached = audio->currentIndex.value();
    drive(finished(audio->stopBackgroundPlayback()));
    ASSERT_TRUE(playUntil([&] { return brainwash->isPaused(); }));
    EXPECT_TRUE(brainwash->isBrainwashMode());
    EXPECT_EQ(brainwash->lastQueueIndex(), reached);

    drive(finished(brainwash->resumeBrainwash()));
    EXPECT_FALSE(brainwash->isPaused());
    EXPECT_EQ(audio->currentIndex.value(), reached);
    EXPECT_EQ(audio->totalLength.value(), 6) << "three words, each once in both languages";
    brainwash->stopBrainwash();
}

// Pausing and resuming within the queue continues at the same entry; starting again with the
// same selection continues at the last position, another selection starts at 0.
TEST_F(BrainwashTest, PauseResumeAndRestartPositions)
{
    brainwash->startBrainwash(kWords, {});
    ASSERT_TRUE(playUntil([&] { return audio->currentIndex.value() >= 2; }));
    drive(finished(brainwash->pauseBrainwash()));
    EXPECT_TRUE(brainwash->isPaused());
    const int at = audio->currentIndex.value();
    time.advance(5s);
    EXPECT_EQ(audio->currentIndex.value(), at);
    drive(finished(brainwash->resumeBrainwash()));
    EXPECT_FALSE(brainwash->isPaused());
    EXPECT_TRUE(audio->isPlaying.value());

    ASSERT_TRUE(playUntil([&] { return brainwash->lastQueueIndex() >= 3; }));
    const int last = brainwash->lastQueueIndex();
    // Restarted without a stop in between: same selection, same place.
    brainwash->startBrainwash(kWords, {0, 1, 2});
    ASSERT_TRUE(playUntil([&] { return audio->totalLength.value() > 0; }));
    EXPECT_GE(audio->currentIndex.value(), last);
    brainwash->startBrainwash(kWords, {2});
    ASSERT_TRUE(playUntil([&] { return audio->totalLength.value() == 6; }));
    EXPECT_EQ(audio->currentIndex.value(), 0);
    EXPECT_EQ(queue().first(), QStringLiteral("вода"));
    brainwash->stopBrainwash();
}

// The shown list changing under a running loop (another category, a deletion) moves the selection
// with the words, but a queue stopped from elsewhere and then resumed plays the words the loop was
// started with, from where it was.
TEST_F(BrainwashTest, AResumedQueuePlaysTheStartedWordsAfterTheListChanged)
{
    brainwash->setRepeatCount(1);
    brainwash->startBrainwash(kWords, {0, 2});
    ASSERT_TRUE(playUntil([&] { return audio->currentIndex.value() >= 1; }));
    const int reached = audio->currentIndex.value();
    drive(finished(audio->stopBackgroundPlayback()));
    ASSERT_TRUE(playUntil([&] { return brainwash->isPaused(); }));

    const QList<FavoriteWordResponse> shown{kWords[2]};
    brainwash->reresolveSelection(kWords, shown);
    EXPECT_EQ(brainwash->selectedIndices(), QList<int>{0});

    drive(finished(brainwash->resumeBrainwash()));
    EXPECT_EQ(queue(), (QStringList{"дом", "房子", "вода", "水"}));
    EXPECT_EQ(audio->currentIndex.value(), reached);
    brainwash->stopBrainwash();
}

// Resolving selections; a chosen set entirely outside the list turns it on with nothing to play.
TEST_F(BrainwashTest, SelectionResolvesAndFollowsTheWords)
{
    EXPECT_EQ(FavoriteWordsBrainwashService::_resolveSelection(0, {1}), QSet<int>());
    EXPECT_EQ(FavoriteWordsBrainwashService::_resolveSelection(3, {}), (QSet<int>{0, 1, 2}));
    EXPECT_EQ(FavoriteWordsBrainwashService::_resolveSelection(3, {-1, 2, 5}), (QSet<int>{2}));
    brainwash->setSelectedIndices(3, {});
    EXPECT_EQ(brainwash->selectedCount(), 3) << "choosing nothing stores all";

    brainwash->setSelectedIndices(3, {0, 2});
    QList<FavoriteWordResponse> after{kWords[0], kWords[2]};
    brainwash->reresolveSelection(kWords, after);
    EXPECT_EQ(brainwash->selectedIndices(), (QList<int>{0, 1}));
    brainwash->reresolveSelection(after, {kWords[1], kWords[2]});
    EXPECT_EQ(brainwash->selectedIndices(), (QList<int>{1}));
    EXPECT_EQ(brainwash->selectedCount(), 1);

    brainwash->startBrainwash(kWords.mid(0, 2), {7});
    EXPECT_TRUE(brainwash->isBrainwashMode());
    EXPECT_EQ(brainwash->selectedCount(), 0);
    time.advance(1s);
    EXPECT_EQ(audio->totalLength.value(), 0);
    brainwash->stopBrainwash();
}

// The dialog over the favourites page with the fixture account: starting with nothing chosen
// loads pages 2 and 3 first and then plays all 45 words; the on face shows the word, the repeat
// and the language spoken; "停止" turns it off.
class BrainwashDialogTest : public BrainwashTest
{
protected:
    void SetUp() override
    {
        BrainwashTest::SetUp();
        UserManager::resetInstance();
        httpUtils().identity.sessionToken = [] { return UserManager::_instance().getSessionToken(); };
        UserManager::_instance().setSessionToken(QStringLiteral("tok-secret-123"));
        UserManager::_instance().updateLoginUserInfo(UserInfoBean{.userId = QStringLiteral("10086")});
    }
    void TearDown() override
    {
        BrainwashTest::TearDown();
        httpUtils().identity.sessionToken = nullptr;
        UserManager::resetInstance();
    }
    QQuickItem *item(const QString &name) { return zt::findItem(pages().window().contentItem(), name); }
    void tap(QQuickItem *target)
    {
        ASSERT_NE(target, nullptr);
        pages().render();
        const QPoint centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
        QTest::mouseClick(&pages().window(), Qt::LeftButton, {}, centre);
        pages().render();
    }
    QString textOf(const QString &name) { return item(name) ? item(name)->property("text").toString() : QString(); }
};

TEST_F(BrainwashDialogTest, PlaysAllFavouritesAndShowsProgress)
{
    QQuickItem *page = openRoute(Routes::favorites);
    ASSERT_NE(page, nullptr) << pages().errors().join(u'\n').toStdString();
    auto *c = zf::Container::instance().find<FavoriteWordsController>();
    ASSERT_TRUE(zt::runUntil([&] { return !c->isLoadingWords() && c->wordCount() == 20; }));
    QMetaObject::invokeMethod(page, "_showBrainwashDialog");
    pages().render();
    EXPECT_EQ(textOf(QStringLiteral("brainwashTitle")), QStringLiteral("收藏单词洗脑训练"));
    EXPECT_EQ(textOf(QStringLiteral("selectionText")), QStringLiteral("已选择 0 / 20 个"));

    tap(item(QStringLiteral("startButton")));
    ASSERT_TRUE(playUntil([&] { return audio->totalLength.value() > 0; }));
    EXPECT_EQ(c->wordCount(), 45);
    EXPECT_EQ(audio->totalLength.value(), 45 * 2 * 3);
    ASSERT_TRUE(playUntil([&] { return c->brainwashCurrentWordIndex() == 1 && !c->brainwashIsPlayingRussian(); }));
    pages().render();
    EXPECT_EQ(textOf(QStringLiteral("brainwashTitle")), QStringLiteral("收藏洗脑训练中"));
    EXPECT_EQ(textOf(QStringLiteral("positionText")), QStringLiteral("2/45"));
    EXPECT_EQ(textOf(QStringLiteral("selectionText")), QStringLiteral("已选择 45 / 45 个"));
    EXPECT_FALSE(item(QStringLiteral("manageButton"))->isEnabled());
    EXPECT_FALSE(item(QStringLiteral("repeatSlider"))->isEnabled());
    EXPECT_TRUE(item(QStringLiteral("speedSlider"))->isEnabled());
    EXPECT_TRUE(zt::isShown(item(QStringLiteral("stopButton"))));
    pages().screenshot(zt::screenshotPath(QStringLiteral("favorites-loop-dialog-phone.png")));

    tap(item(QStringLiteral("pauseResumeButton")));
    ASSERT_TRUE(zt::runUntil([&] { return c->isBrainwashPaused(); }));
    pages().render();
    EXPECT_EQ(textOf(QStringLiteral("pauseResumeButton")), QStringLiteral("继续播放"));
    EXPECT_EQ(item(QStringLiteral("pauseResumeButton"))->property("iconName").toString(), QStringLiteral("play_arrow"));
    // The screen lock goes only once the pause has been awaited, and comes back after a resume:
    // "屏幕常亮" follows the playback, not the last change of the loop's own values.
    ASSERT_TRUE(playUntil([&] { return !audio->isWakelockEnabled.value(); }));
    pages().render();
    EXPECT_FALSE(zt::isShown(item(QStringLiteral("wakelockBadge"))));
    tap(item(QStringLiteral("pauseResumeButton")));
    ASSERT_TRUE(playUntil([&] { return audio->isWakelockEnabled.value(); }));
    pages().render();
    EXPECT_TRUE(zt::isShown(item(QStringLiteral("wakelockBadge"))));
    EXPECT_EQ(textOf(QStringLiteral("pauseResumeButton")), QStringLiteral("暂停播放"));
    tap(item(QStringLiteral("stopButton")));
    EXPECT_FALSE(c->isBrainwashMode());
    EXPECT_FALSE(zt::isShown(item(QStringLiteral("brainwashTitle"))));
    EXPECT_EQ(audio->totalLength.value(), 0);
}

// A category chosen while the loop plays changes the page's list but not what is heard: reopened,
// the progress card shows the word being spoken and its place in the list that plays.
TEST_F(BrainwashDialogTest, AfterACategorySwitchTheCardShowsTheWordHeard)
{
    QQuickItem *page = openRoute(Routes::favorites);
    ASSERT_NE(page, nullptr) << pages().errors().join(u'\n').toStdString();
    auto *c = zf::Container::instance().find<FavoriteWordsController>();
    ASSERT_TRUE(zt::runUntil([&] { return !c->isLoadingWords() && c->wordCount() == 20; }));
    c->setBrainwashRepeatCount(1);
    QMetaObject::invokeMethod(page, "_showBrainwashDialog");
    pages().render();
    tap(item(QStringLiteral("startButton")));
    ASSERT_TRUE(playUntil([&] { return audio->totalLength.value() > 0; }));
    ASSERT_EQ(c->wordCount(), 45);
    tap(item(QStringLiteral("laterButton")));
    ASSERT_FALSE(zt::isShown(item(QStringLiteral("brainwashTitle"))));

    tap(item(QStringLiteral("chip_日常用语")));
    ASSERT_TRUE(zt::runUntil([&] { return !c->isLoadingWords() && c->selectedCategoryId() == 2; }));
    ASSERT_EQ(c->wordCount(), 18);
    QMetaObject::invokeMethod(page, "_showBrainwashDialog");
    pages().render();

    // The card read against what sounds, at a word inside and one beyond the category's length.
    for (const int word : {1, 19}) {
        SCOPED_TRACE(word);
        ASSERT_TRUE(playUntil([&] { return c->brainwashCurrentWordIndex() == word && c->brainwashIsPlayingRussian(); }));
        pages().render();
        ASSERT_TRUE(zt::isShown(item(QStringLiteral("russianBox"))));
        EXPECT_EQ(item(QStringLiteral("russianBox"))->property("word").toString(), audio->currentText.value());
        EXPECT_EQ(textOf(QStringLiteral("positionText")), QStringLiteral("%1/45").arg(word + 1));
        EXPECT_FALSE(zt::isShown(item(QStringLiteral("preparingText"))));
    }
    tap(item(QStringLiteral("stopButton")));
    EXPECT_FALSE(c->isBrainwashMode());
}

// The selector sheet: counter, which actions are enabled, and an opening selection limited to
// selectable positions that exist.
TEST(BrainwashWordSelectorSheetState, CounterAndEnabling)
{
    BrainwashWordSelectorSheetState selector;
    selector.open({0, 1, 5, -1},
                  {{QStringLiteral("дом"), QStringLiteral("房子"), true}, {QString(), QString(), false},
                   {QStringLiteral("дом"), QStringLiteral("房子"), true}},
                  QStringLiteral("选择要洗脑的收藏单词"));
    EXPECT_EQ(selector.selected(), QSet<int>{0});
    EXPECT_EQ(selector.counterText(), QStringLiteral("已选择 1/2"));
    selector.toggle(1);
    EXPECT_EQ(selector.selected(), QSet<int>{0}) << "not selectable";
    selector.selectAll();
    EXPECT_EQ(selector.confirmedSelection(), (QVariantList{0, 2}));
    selector.toggle(2);
    EXPECT_EQ(selector.counterText(), QStringLiteral("已选择 1/2"));
    selector.selectNone();
    EXPECT_FALSE(selector.canConfirm());
    EXPECT_FALSE(selector.canSelectNone());
    EXPECT_TRUE(selector.canSelectAll());

    selector.open({0}, {{QString(), QString(), false}}, QString());
    EXPECT_EQ(selector.counterText(), QStringLiteral("已选择 0/0"));
    EXPECT_FALSE(selector.canSelectAll());
    EXPECT_FALSE(selector.canConfirm());
}

} // namespace

// Escape and Back close the dialog over the favourites page; a second tap on "开始洗脑" while the
// remaining favourites still load starts the loop once.
TEST_F(BrainwashDialogTest, KeysCloseTheDialogAndASecondStartWhileLoadingDoesNothing)
{
    QQuickItem *page = openRoute(Routes::favorites);
    ASSERT_NE(page, nullptr) << pages().errors().join(u'\n').toStdString();
    auto *c = zf::Container::instance().find<FavoriteWordsController>();
    ASSERT_TRUE(zt::runUntil([&] { return !c->isLoadingWords() && c->wordCount() == 20; }));
    const int depth = zf::Router::instance().depth();
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Back}) {
        SCOPED_TRACE(key);
        QMetaObject::invokeMethod(page, "_showBrainwashDialog");
        pages().render();
        ASSERT_TRUE(zt::isShown(item(QStringLiteral("brainwashTitle"))));
        QTest::keyClick(&pages().window(), key);
        pages().render();
        EXPECT_FALSE(zt::isShown(item(QStringLiteral("brainwashTitle"))));
        EXPECT_EQ(zf::Router::instance().depth(), depth) << "the page stays";
    }

    QMetaObject::invokeMethod(page, "_showBrainwashDialog");
    pages().render();
    int starts = 0;
    QObject::connect(brainwash, &FavoriteWordsBrainwashService::currentWordChanged, [&](int index) { starts += index == 0; });
    backend.setFault(FavoriteWordApi::listPath, zt::StandInFault{.hold = true});
    tap(item(QStringLiteral("startButton")));
    tap(item(QStringLiteral("startButton")));
    ASSERT_TRUE(zt::runUntil([&] { return backend.heldCount() == 1; }));
    backend.clearFaults();
    backend.releaseHeld();
    ASSERT_TRUE(playUntil([&] { return audio->totalLength.value() > 0; }));
    EXPECT_EQ(c->wordCount(), 45);
    EXPECT_EQ(starts, 1) << "the queue was handed to the player once";
    tap(item(QStringLiteral("stopButton")));
    EXPECT_FALSE(c->isBrainwashMode());
}

// "开始洗脑" tapped while the other favourites still load, then the dialog closed and the page
// left before they came: the loop outlives the page, so it still starts with every favourite. A
// sign-out before they come starts nothing.
TEST_F(BrainwashDialogTest, AStartWhoseFavouritesStillLoadOutlivesThePage)
{
    struct Case
    {
        const char *name;
        bool signOut;
        int plays;
    };
    for (const Case &c : {Case{"the page left", false, 45}, Case{"signed out", true, 0}}) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(openRoute(Routes::about), nullptr) << "a page to go back to";
        zf::Router::instance().to(Routes::favorites);
        ASSERT_TRUE(zt::runUntil([&] {
            pages().render();
            return zt::isShown(item(QStringLiteral("brainwashButton")));
        }));
        auto *favorites = zf::Container::instance().find<FavoriteWordsController>();
        ASSERT_TRUE(zt::runUntil([&] { return !favorites->isLoadingWords() && favorites->wordCount() == 20; }));
        favorites->setBrainwashRepeatCount(1);
        tap(item(QStringLiteral("brainwashButton")));
        ASSERT_TRUE(zt::isShown(item(QStringLiteral("startButton"))));
        backend.setFault(FavoriteWordApi::listPath, zt::StandInFault{.hold = true});
        tap(item(QStringLiteral("startButton")));
        ASSERT_TRUE(zt::runUntil([&] { return backend.heldCount() == 1; }));
        tap(item(QStringLiteral("laterButton")));
        zf::Router::instance().back();
        ASSERT_TRUE(zt::runUntil([] { return !zf::Container::instance().isRegistered<FavoriteWordsController>(); }));
        if (c.signOut)
            zf::Container::instance().putOrFind<AuthService>([] { return std::make_unique<AuthService>(); })->signOut();
        backend.clearFaults();
        backend.releaseHeld();
        if (c.plays > 0)
            ASSERT_TRUE(playUntil([&] { return audio->totalLength.value() > 0; }));
        else // long enough for the pages to come, and for a start that must not follow them
            zt::runUntil(
                [&] {
                    time.advance(100ms);
                    return false;
                },
                2s);
        EXPECT_EQ(brainwash->isBrainwashMode(), c.plays > 0);
        EXPECT_EQ(audio->totalLength.value(), c.plays * 2);
        if (c.plays > 0)
            EXPECT_EQ(brainwash->words().size(), c.plays) << "every favourite, not only the first page";
        brainwash->stopBrainwash();
        if (c.signOut) {
            UserManager::_instance().setSessionToken(QStringLiteral("tok-secret-123"));
            UserManager::_instance().updateLoginUserInfo(UserInfoBean{.userId = QStringLiteral("10086")});
        }
    }
}

// On a short window the dialog stays inside the window: its settings
// scroll, the buttons under them stay in reach, and it opens again at its top.
TEST_F(BrainwashDialogTest, OnAShortWindowTheButtonsStayInReach)
{
    QQuickItem *page = openRoute(Routes::favorites);
    ASSERT_NE(page, nullptr) << pages().errors().join(u'\n').toStdString();
    auto *controller = zf::Container::instance().find<FavoriteWordsController>();
    ASSERT_TRUE(zt::runUntil([&] { return !controller->isLoadingWords() && controller->wordCount() == 20; }));
    struct Case
    {
        const char *name;
        QSize size;
        bool scrolls;
    };
    const Case cases[] = {
        {"a low, narrow window", QSize(760, 360), true},
        {"a short desktop window", QSize(1280, 520), true},
        {"a phone", QSize(400, 800), false},
    };
    // The wheel's turns each at their own time, as a hand gives them.
    ulong stamp = 1000;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        zt::resizeScreen(pages(), c.size);
        const QRectF window(QPointF(), QSizeF(pages().window().size()));
        const auto inSight = [&](const QString &name) {
            QQuickItem *target = item(name);
            return target && zt::isShown(target)
                   && window.contains(target->mapRectToScene(QRectF(0, 0, target->width(), target->height())));
        };
        tap(item(QStringLiteral("brainwashButton")));
        ASSERT_TRUE(inSight(QStringLiteral("startButton")));
        tap(item(QStringLiteral("startButton")));
        ASSERT_TRUE(playUntil([&] { return controller->isBrainwashMode() && controller->brainwashCurrentWordIndex() == 1; }));
        pages().render();
        EXPECT_TRUE(inSight(QStringLiteral("stopButton")));
        EXPECT_TRUE(inSight(QStringLiteral("pauseResumeButton")));

        // The wheel brings in the speed setting at the foot of the settings.
        QQuickItem *body = item(QStringLiteral("brainwashBody"));
        ASSERT_NE(body, nullptr);
        QQuickItem *title = item(QStringLiteral("brainwashTitle"));
        const QPointF over = title->mapToScene(QPointF(title->width() / 2, title->height() / 2));
        QQuickItem *list = item(QStringLiteral("wordList"));
        const qreal listAt = list->property("contentY").toReal();
        for (int turn = 0; turn < 12; ++turn) {
            QWheelEvent wheel(over, pages().window().mapToGlobal(over), QPoint(), QPoint(0, -240), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            wheel.setTimestamp(stamp += 200);
            QGuiApplication::sendEvent(&pages().window(), &wheel);
            zt::runUntil([] { return false; }, std::chrono::milliseconds(100)); // the flick's frames
            pages().render();
        }
        const QRectF sight = body->mapRectToScene(QRectF(0, 0, body->width(), body->height()));
        QQuickItem *speed = item(QStringLiteral("speedSlider"));
        EXPECT_EQ(body->property("contentY").toReal() > body->property("originY").toReal(), c.scrolls);
        EXPECT_EQ(list->property("contentY").toReal(), listAt) << "the wheel over the dialog scrolls the page under it";
        EXPECT_TRUE(sight.contains(speed->mapRectToScene(QRectF(0, 0, speed->width(), speed->height()))));

        tap(item(QStringLiteral("laterButton")));
        ASSERT_FALSE(zt::isShown(item(QStringLiteral("brainwashTitle"))));
        EXPECT_TRUE(controller->isBrainwashMode()) << "稍后再说 leaves the loop playing";
        tap(item(QStringLiteral("brainwashButton")));
        EXPECT_TRUE(sight.contains(title->mapRectToScene(QRectF(0, 0, title->width(), title->height()))))
            << "opened again at its top";
        tap(item(QStringLiteral("stopButton")));
        EXPECT_FALSE(controller->isBrainwashMode());
        EXPECT_FALSE(zt::isShown(item(QStringLiteral("brainwashTitle"))));
    }
}
