// The quick-review page offscreen over a word-list controller on the stand-in: the pager, its
// growth and spinner page, preloading and the delayed playbacks (also once page or controller are
// gone), the three display modes with their reveal views, the settings sheet, the error views,
// and screenshots at phone and desktop width.
#include "screenshots.h"
#include "large_text.h"
#include "word_list_fixture.h"
#include "speech_stack.h"

#include "modules/vocabulary_store/quick_review/quick_review_page_state.h"
#include "modules/vocabulary_store/word_list/wordbook_words_controller.h"
#include "modules/vocabulary_store/word_list/wordbook_quick_review.h"
#include "modules/word_lookup/word_lookup_install.h"
#include "modules/word_pronunciation/api/word_pronunciation_api.h"

#include "app.h"
#include "base/api/api.h"
#include "config/app_routes.h"
#include "utils/screen_utils.h"

#include "container.h"
#include "navigation_host.h"
#include "router.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>

#include "qstring_print.h"

#include <algorithm>
#include <memory>

namespace {

using namespace std::chrono_literals;

class FakeSpeech : public QuickReviewSpeech
{
public:
    bool autoPlay() const override { return autoPlayOn; }
    void preload(const QString &text, TtsPreloadPriority priority) override
    {
        static const char *const names[] = {"critical", "high", "normal", "low"};
        preloads << text + u':' + QString::fromLatin1(names[int(priority)]);
    }
    void play(WordbookWordsController &, const QString &wordId, const QString &) override { plays << wordId; }

    bool autoPlayOn = true;
    QStringList preloads;
    QStringList plays;
};

// Items that are visible and inside the window: the pager's neighbouring pages are visible too,
// beside the one shown.
bool onScreen(QQuickItem *item)
{
    const QRectF scene = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    const QRectF window(QPointF(0, 0), item->window() ? QSizeF(item->window()->size()) : QSizeF());
    return scene.center().x() >= 0 && scene.center().x() < window.width() && scene.intersects(window);
}

void quickReviewPageCollect(QQuickItem *item, const QString &name, QList<QQuickItem *> &into)
{
    if (!item || !item->isVisible())
        return;
    if ((name.isEmpty() || item->objectName() == name) && onScreen(item))
        into.append(item);
    for (QQuickItem *child : item->childItems())
        quickReviewPageCollect(child, name, into);
}

// Real words with what the cards show: transcriptions, examples with and without translation,
// tags that are difficulty labels and tags that are not.
QJsonObject richWord(int i)
{
    struct Entry
    {
        const char *word;
        const char *translation;
        const char *pos;
        const char *example;
        const char *exampleTranslation;
        QStringList tags;
        const char *transcription;
    };
    static const Entry entries[] = {
        {"книга", "书", "名词", "Я читаю интересную книгу.", "我在读一本有趣的书。", {QStringLiteral("Level 3"), QStringLiteral("学习")}, "[ˈknʲiɡə]"},
        {"читать", "读；阅读", "动词", "Он любит читать по вечерам.", "他喜欢在晚上读书。", {QStringLiteral("Easy")}, "[t͡ɕɪˈtatʲ]"},
        {"город", "城市", "名词", "Москва — большой город.", "", {QStringLiteral("困难"), QStringLiteral("地点")}, "[ˈɡorət]"},
        {"красивый", "美丽的", "形容词", "", "", {}, "[krɐˈsʲivɨj]"},
        {"вода", "水", "名词", "Дайте, пожалуйста, воды.", "请给我一些水。", {QStringLiteral("生活")}, "[vɐˈda]"},
    };
    const Entry &e = entries[(i - 1) % 5];
    QJsonArray tags;
    for (const QString &tag : e.tags)
        tags.append(tag);
    QJsonObject word{{"wordId", QStringLiteral("w%1").arg(i)},
                     {"word", QString::fromUtf8(e.word)},
                     {"translation", QString::fromUtf8(e.translation)},
                     {"partOfSpeech", QString::fromUtf8(e.pos)},
                     {"pronunciation", QString::fromUtf8(e.transcription)},
                     {"description", QString::fromUtf8(e.translation)},
                     {"tags", tags}};
    if (*e.example)
        word.insert("examples", QString::fromUtf8(e.example));
    if (*e.exampleTranslation)
        word.insert("exampleTranslation", QString::fromUtf8(e.exampleTranslation));
    return word;
}

class QuickReviewPageTest : public WordListTest
{
protected:
    void SetUp() override
    {
        WordListTest::SetUp();
        // The cards' stress and grammar look-ups go to the stand-in too.
        Api::settings().stressBaseUrl = backend.baseUrl();
        Api::settings().languageAnalysisBaseUrl = backend.baseUrl();
        Api::settings().connectivityProbeHost = QStringLiteral("localhost");
        QuickReviewSpeech::setForTest(&speech);
    }
    void TearDown() override
    {
        if (opening && !opening->done)
            zf::Router::instance().back();
        if (controller)
            controller->onClose();
        controller.reset();
        zf::Router::instance().reset();
        // The cards' look-ups still under way end before the process state goes.
        settle(1000ms);
        QuickReviewSpeech::setForTest(nullptr);
        WordListTest::TearDown();
    }

    QString putRichBook(int count)
    {
        const QString id = QStringLiteral("rich-") + QString::number(count);
        QJsonArray words;
        for (int i = 1; i <= count; ++i)
            words.append(richWord(i));
        zt::vocabularyStateOf(backend).putBook(
            QJsonObject{{"wordbookId", id}, {"title", QStringLiteral("日常俄语")}, {"difficulty", QStringLiteral("初级")}, {"isPublic", 0}},
            words, fixtureUserNumber);
        return id;
    }

    // The list's controller with page 1 loaded, the review opened over a stand-in list page.
    QQuickItem *openReview(int words, const QString &startWordId = {}, QSize size = QSize(390, 844))
    {
        return openReviewOf(putRichBook(words), startWordId, size);
    }
    // The same over the book `bookId` the stand-in already holds.
    QQuickItem *openReviewOf(const QString &bookId, const QString &startWordId, QSize size)
    {
        pages().resize(size);
        ScreenUtils::_instance().setWindow(&pages().window());
        ScreenUtils::_instance().didChangeMetrics();
        App::configure();
        host = pages().loadNavigationHost();
        EXPECT_NE(host, nullptr);
        zf::Router::instance().to(QStringLiteral("/nowhere"));
        controller = std::make_unique<WordbookWordsController>(bookId);
        controller->onInit();
        settle();
        opening = zt::start(asBool(WordbookQuickReview::open(controller.get(), startWordId)));
        zt::runUntil([&] { return zf::Router::instance().currentRoute() == Routes::quickReview; }, 5s);
        zt::runUntil([&] { return host->currentItem() && host->currentItem()->objectName() == u"quickReviewPage"; }, 2s);
        zt::processEvents();
        pages().render();
        return host ? host->currentItem() : nullptr;
    }
    QuickReviewPageState *pageState()
    {
        QQuickItem *page = host ? host->currentItem() : nullptr;
        return page ? page->findChild<QuickReviewPageState *>() : nullptr;
    }
    QList<QQuickItem *> shown(const QString &name)
    {
        pages().render();
        QList<QQuickItem *> found;
        quickReviewPageCollect(pages().window().contentItem(), name, found);
        return found;
    }
    // Waits, within a bound, for a text to be gone from the page (a fade out ends it).
    bool gone(const QString &text)
    {
        return zt::runUntil([&] { return !showsText(text); }, std::chrono::seconds(5));
    }
    QQuickItem *one(const QString &name)
    {
        const QList<QQuickItem *> found = shown(name);
        return found.isEmpty() ? nullptr : found.first();
    }
    QString text(const QString &name)
    {
        QQuickItem *item = one(name);
        return item ? item->property("text").toString() : QString();
    }
    bool showsText(const QString &wanted)
    {
        for (QQuickItem *item : shown(QString()))
            if (item->inherits("QQuickText") && item->property("text").toString() == wanted)
                return true;
        return false;
    }
    void tap(QQuickItem *item)
    {
        ASSERT_NE(item, nullptr);
        pages().render();
        QTest::mouseClick(&pages().window(), Qt::LeftButton, {},
                          item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
        zt::processEvents();
        settle(300ms);
    }
    void shot(const QString &name)
    {
        zt::runUntil([] { return false; }, 300ms);
        pages().render();
        EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QString()) + name));
    }
    // A finger's swipe to the next word across the pager, from right to left.
    void swipeToNext()
    {
        QQuickItem *pager = one(QStringLiteral("quickReviewPager"));
        ASSERT_NE(pager, nullptr);
        QQuickWindow *window = &pages().window();
        const QPoint from = pager->mapToScene(QPointF(pager->width() * 0.8, pager->height() / 2)).toPoint();
        const int dx = int(pager->width() * 0.6);
        QTest::mousePress(window, Qt::LeftButton, {}, from, 20);
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(window, from - QPoint(dx * step / 10, 0), 10);
        QTest::mouseRelease(window, Qt::LeftButton, {}, from - QPoint(dx, 0), 10);
        settle(500ms);
    }
    // Moves the fake clock by `span` in small steps, letting the loop run.
    void advance(std::chrono::milliseconds span)
    {
        for (auto at = 0ms; at < span; at += 10ms) {
            zt::processEvents();
            time.advance(10ms);
        }
        zt::processEvents();
    }

    FakeSpeech speech;
    zf::NavigationHost *host = nullptr;
    std::shared_ptr<zt::Pending<bool>> opening;
};

TEST_F(QuickReviewPageTest, OpensAtTheStartWordPreloadsFromItAndPlaysItAfterAMoment)
{
    speech.preloads.clear();
    ASSERT_NE(openReview(20, QStringLiteral("w8")), nullptr) << pages().errors().join(u'\n').toStdString();
    EXPECT_EQ(text(QStringLiteral("progressPosition")), QStringLiteral("8"));
    EXPECT_EQ(text(QStringLiteral("progressTotal")), QStringLiteral("/20"));
    ASSERT_NE(one(QStringLiteral("heroWord")), nullptr);
    EXPECT_EQ(one(QStringLiteral("heroWord"))->property("word").toString(), QStringLiteral("город"));

    // w8..w11: the shown word first, the next one high, the two after normal; examples normal.
    EXPECT_EQ(speech.preloads, (QStringList{
                                   QStringLiteral("город:critical"),
                                   QStringLiteral("Москва — большой город.:normal"),
                                   QStringLiteral("красивый:high"),
                                   QStringLiteral("вода:normal"),
                                   QStringLiteral("Дайте, пожалуйста, воды.:normal"),
                                   QStringLiteral("книга:normal"),
                                   QStringLiteral("Я читаю интересную книгу.:normal"),
                               }));
    speech.plays.clear();
    advance(400ms);
    EXPECT_TRUE(speech.plays.isEmpty());
    advance(200ms);
    EXPECT_EQ(speech.plays, QStringList{QStringLiteral("w8")});
}

// The opening work waits for the page's first frame: a window that draws nothing gets neither
// preloads nor the delayed playback, until it draws.
TEST_F(QuickReviewPageTest, TheOpeningWorkWaitsForTheFirstFrame)
{
    pages().window().hide();
    speech.preloads.clear();
    ASSERT_NE(openReview(20), nullptr);
    advance(600ms);
    EXPECT_TRUE(speech.preloads.isEmpty());
    EXPECT_TRUE(speech.plays.isEmpty());

    pages().window().show();
    ASSERT_TRUE(zt::runUntil([&] { return !speech.preloads.isEmpty(); }, 2s));
    EXPECT_EQ(speech.preloads.first(), QStringLiteral("книга:critical"));
    advance(400ms);
    EXPECT_TRUE(speech.plays.isEmpty());
    advance(200ms);
    EXPECT_EQ(speech.plays, QStringList{QStringLiteral("w1")});
}

TEST_F(QuickReviewPageTest, SwipesPlayTheWordOfEachSwipeAndNearTheEndLoadTheNextPage)
{
    ASSERT_NE(openReview(45), nullptr);
    advance(600ms);
    QuickReviewPageState *state = pageState();
    ASSERT_NE(state, nullptr);
    speech.plays.clear();

    // Two quick swipes: both delayed playbacks run, each for the word of its own swipe.
    state->pageChanged(1);
    advance(100ms);
    state->pageChanged(2);
    advance(400ms);
    EXPECT_EQ(speech.plays, (QStringList{QStringLiteral("w2"), QStringLiteral("w3")}));
    EXPECT_EQ(text(QStringLiteral("progressPosition")), QStringLiteral("3"));

    // Six words ahead: nothing more yet. Five ahead: page 2, with a spinner page meanwhile.
    const int requests = wordPageRequests();
    state->pageChanged(13);
    settle();
    EXPECT_EQ(wordPageRequests(), requests);
    backend.setFault(QStringLiteral("/api/wordbooks/words"), zt::StandInFault{.delay = 400ms, .times = 1});
    QSignalSpy resets(state->pages(), &QAbstractItemModel::modelReset);
    state->pageChanged(14);
    zt::runUntil([&] { return controller->isLoadingMore(); }, 2s);
    EXPECT_EQ(state->pages()->rowCount(), 21);
    EXPECT_TRUE(state->pages()->data(state->pages()->index(20), QuickReviewWordsModel::IsLoaderRole).toBool());
    zt::runUntil([&] { return !controller->isLoadingMore(); }, 5s);
    settle();
    EXPECT_EQ(wordPageRequests(), requests + 1);
    EXPECT_EQ(state->pages()->rowCount(), 40);
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(text(QStringLiteral("progressTotal")), QStringLiteral("/40"));

    // Swiping onto the spinner page plays nothing; its page turns into the word that arrives.
    backend.setFault(QStringLiteral("/api/wordbooks/words"), zt::StandInFault{.delay = 400ms, .times = 1});
    state->pageChanged(34);
    zt::runUntil([&] { return controller->isLoadingMore(); }, 2s);
    advance(350ms); // w35's own playback
    speech.plays.clear();
    state->pageChanged(40);
    advance(350ms);
    EXPECT_TRUE(speech.plays.isEmpty());
    EXPECT_TRUE(state->showPager());
    zt::runUntil([&] { return !controller->isLoadingMore(); }, 5s);
    settle();
    EXPECT_EQ(state->pages()->rowCount(), 45);
    EXPECT_TRUE(controller->hasReachedEnd());
    EXPECT_EQ(state->pages()->data(state->pages()->index(40), QuickReviewWordsModel::WordIdRole).toString(),
              QStringLiteral("w41"));
}

// A swipe before the opening's delayed playback: its own playback comes first, and the opening's
// word, no longer on screen, is not spoken after it.
TEST_F(QuickReviewPageTest, ASwipeBeforeTheOpeningPlaybackLeavesItsWordTheLastHeard)
{
    ASSERT_NE(openReview(20), nullptr);
    speech.plays.clear();
    swipeToNext();
    advance(600ms);
    EXPECT_EQ(text(QStringLiteral("progressPosition")), QStringLiteral("2"));
    ASSERT_FALSE(speech.plays.isEmpty());
    EXPECT_EQ(speech.plays.last().toStdString(), "w2") << speech.plays.join(u' ').toStdString();
}

// A speaker tapped while an auto-play still waits: what the learner started goes on, the auto-play
// neither stops the word just started nor cuts off the example with the word. The auto-play goes
// through the real speech here, as the learner hears it; the voice holds its answer, so the
// learner's playback is still on when the wait ends.
TEST_F(QuickReviewPageTest, ASpeakerTappedDuringAnAutoPlaysWaitKeepsWhatTheLearnerStarted)
{
    zt::SpeechStack voice;
    ASSERT_TRUE(voice.install(*sp));
    QuickReviewSpeech::setForTest(nullptr);
    ASSERT_NE(openReview(20), nullptr);
    QQuickItem *pager = one(QStringLiteral("quickReviewPager"));
    ASSERT_NE(pager, nullptr);

    struct Case
    {
        const char *what;
        int moveTo; // the page the pager turns to first, or -1 for the opening's wait
        const char *button;
        QString keepsPlaying;
    };
    const Case cases[] = {
        {"the word's speaker during the opening's wait", -1, "heroPlayButton", QStringLiteral("w1")},
        {"the example's speaker during a swipe's wait", 1, "examplePlayButton",
         WordbookAudioService::exampleId(QStringLiteral("Он любит читать по вечерам."))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        voice.voice.clearFaults();
        voice.voice.setFault(zt::EdgeTtsV2ProxyPaths::generate, zt::holdFault());
        if (c.moveTo >= 0) {
            pager->setProperty("currentIndex", c.moveTo);
            ASSERT_TRUE(zt::runUntil([&] { return text(QStringLiteral("progressPosition")) == QString::number(c.moveTo + 1); }, 2s));
            zt::runUntil([] { return false; }, 400ms); // the pager's glide to the page
        }
        QQuickItem *button = one(QString::fromLatin1(c.button));
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(&pages().window(), Qt::LeftButton, {},
                          button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
        // The speaker acts once its press animation has run, and its request goes over loopback:
        // on a busy machine that can take a few seconds.
        ASSERT_TRUE(zt::runUntil([&] { return voice.voice.heldCount() >= 1; }, 10s));
        advance(600ms);
        EXPECT_TRUE(controller->audioService.isPlaying());
        EXPECT_EQ(controller->audioService.currentPlayingId().toStdString(), c.keepsPlaying.toStdString());

        voice.voice.clearFaults();
        voice.voice.releaseHeld();
        settle(1500ms);
        driveVoid(controller->audioService.stopPronunciation());
    }
}

// A speaker tapped, then the pager turned on at once: the speaker acts once its press animation
// is over, when the next word is shown. The tap was for the word left and says nothing over the
// word the learner moved to; a press over before the turn plays what was tapped. Auto-play is off,
// so every voice request comes from a tap.
TEST_F(QuickReviewPageTest, ASpeakerTappedJustBeforeASwipePlaysNothingOverTheNextWord)
{
    speech.autoPlayOn = false;
    zt::SpeechStack voice;
    ASSERT_TRUE(voice.install(*sp));
    ASSERT_NE(openReview(20), nullptr);
    QQuickItem *pager = one(QStringLiteral("quickReviewPager"));
    ASSERT_NE(pager, nullptr);
    const auto afterThePress = [this] {
        // The press animation runs on real time.
        for (int i = 0; i < 10; ++i) {
            zt::runUntil([] { return false; }, 50ms);
            pages().render();
        }
    };
    struct Case
    {
        const char *what;
        const char *button;
        bool turnsDuringThePress;
    };
    const Case cases[] = {
        {"the word's speaker, turned on during the press", "heroPlayButton", true},
        {"the example's speaker, turned on during the press", "examplePlayButton", true},
        {"the word's speaker, turned on after the press", "heroPlayButton", false},
        {"the example's speaker, turned on after the press", "examplePlayButton", false},
    };
    // Each case on a word of its own, whose sounds no earlier case has fetched.
    int from = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        pager->setProperty("currentIndex", from);
        ASSERT_TRUE(zt::runUntil([&] { return text(QStringLiteral("progressPosition")) == QString::number(from + 1); }, 2s));
        zt::runUntil([] { return false; }, 400ms); // the pager's glide to the page
        voice.voice.clearFaults();
        voice.voice.setFault(zt::EdgeTtsV2ProxyPaths::generate, zt::holdFault());
        QQuickItem *button = one(QString::fromLatin1(c.button));
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(&pages().window(), Qt::LeftButton, {},
                          button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
        pages().render();
        if (!c.turnsDuringThePress)
            afterThePress();
        pager->setProperty("currentIndex", from + 1);
        pages().render();
        afterThePress();
        zt::runUntil([&] { return voice.voice.heldCount() > 0; }, 500ms);
        EXPECT_EQ(voice.voice.heldCount(), c.turnsDuringThePress ? 0 : 1);

        voice.voice.clearFaults();
        voice.voice.releaseHeld();
        settle(1500ms);
        driveVoid(controller->audioService.stopPronunciation());
        from += 2;
    }
}

TEST_F(QuickReviewPageTest, WithAutoPlayOffSwipesOnlyPreload)
{
    speech.autoPlayOn = false;
    ASSERT_NE(openReview(20), nullptr);
    advance(600ms);
    pageState()->pageChanged(3);
    advance(400ms);
    EXPECT_TRUE(speech.plays.isEmpty());
    EXPECT_TRUE(speech.preloads.contains(QStringLiteral("книга:critical"))); // w1 from the opening
    EXPECT_TRUE(speech.preloads.contains(QStringLiteral("красивый:critical"))); // w4 from the swipe
}

TEST_F(QuickReviewPageTest, DelayedPlaysDoNothingOnceThePageOrTheControllerIsGone)
{
    // The page is left before its opening playback is due.
    ASSERT_NE(openReview(20), nullptr);
    advance(200ms);
    zf::Router::instance().back();
    advance(600ms);
    EXPECT_TRUE(speech.plays.isEmpty());
    ASSERT_TRUE(opening->done);

    // A swipe's playback is due after its controller went away.
    QuickReviewPageState state;
    state.setController(controller.get());
    driveVoid(WordbookQuickReview::start(controller.get()));
    state.pageChanged(2);
    controller->onClose();
    controller.reset();
    EXPECT_FALSE(state.showPager());
    advance(500ms);
    EXPECT_TRUE(speech.plays.isEmpty());
}

TEST_F(QuickReviewPageTest, HidingChineseHidesTheMeaningAndTheExampleTranslationUntilTapped)
{
    ASSERT_NE(openReview(20), nullptr);
    EXPECT_TRUE(showsText(QStringLiteral("书")));
    EXPECT_TRUE(showsText(QStringLiteral("我在读一本有趣的书。")));
    // The description equals the translation: shown once. Difficulty tags are left out.
    EXPECT_EQ(one(QStringLiteral("descriptionText")), nullptr);
    QStringList tags;
    for (QQuickItem *chip : shown(QStringLiteral("tagChip")))
        tags << chip->childItems().first()->property("text").toString();
    EXPECT_EQ(tags, QStringList{QStringLiteral("学习")});

    // Chosen through the settings sheet; the shown card changes at once.
    tap(one(QStringLiteral("settingsButton")));
    ASSERT_NE(one(QStringLiteral("option_chinese")), nullptr);
    EXPECT_NE(one(QStringLiteral("option_none"))->findChild<QQuickItem *>(QStringLiteral("optionCheck")), nullptr);
    tap(one(QStringLiteral("option_chinese")));
    EXPECT_EQ(controller->hideMode(), QStringLiteral("chinese"));
    EXPECT_EQ(one(QStringLiteral("option_chinese")), nullptr); // the sheet closed
    EXPECT_TRUE(showsText(QStringLiteral("点击查看释义")));
    EXPECT_TRUE(showsText(QStringLiteral("点击查看翻译")));
    EXPECT_FALSE(showsText(QStringLiteral("书")));
    EXPECT_FALSE(showsText(QStringLiteral("我在读一本有趣的书。")));
    EXPECT_TRUE(showsText(QStringLiteral("Я читаю интересную книгу.")));
    EXPECT_TRUE(showsText(QStringLiteral("книга")) || one(QStringLiteral("heroWord")) != nullptr);

    tap(one(QStringLiteral("hiddenTranslation")));
    EXPECT_TRUE(showsText(QStringLiteral("书")));
    EXPECT_TRUE(gone(QStringLiteral("点击查看释义")));
    tap(one(QStringLiteral("exampleTranslationToggle")));
    EXPECT_TRUE(showsText(QStringLiteral("我在读一本有趣的书。")));
    tap(one(QStringLiteral("hiddenTranslation")));
    EXPECT_TRUE(gone(QStringLiteral("书")));
    EXPECT_TRUE(showsText(QStringLiteral("点击查看释义")));

    // A word whose example has no translation has no toggle.
    one(QStringLiteral("quickReviewPager"))->setProperty("currentIndex", 2);
    settle(600ms);
    EXPECT_TRUE(showsText(QStringLiteral("Москва — большой город.")));
    EXPECT_EQ(one(QStringLiteral("exampleTranslationToggle")), nullptr);
}

// The display sheet follows a drag down that starts on one of its options: past a quarter of the
// sheet, or on a short quick swipe, it closes; a short slow drag (70 px) lets it go back. A
// drag chooses no option.
TEST_F(QuickReviewPageTest, TheDisplaySheetFollowsADragDown)
{
    ASSERT_NE(openReview(20), nullptr);
    QQuickWindow *window = &pages().window();
    struct Drag
    {
        const char *from;
        int dy;
        int stepMs; // 20 steps: 70 px in 0.8 s is slow, 40 px in 20 ms a swipe
        bool closes;
    };
    // A drag from a band along the sheet's edges (its padding) is watched through the Chinese option.
    for (const Drag &d : {Drag{"option_chinese", 70, 40, false}, Drag{"option_chinese", 40, 1, true},
                          Drag{"option_russian", 240, 5, true}, Drag{"top band", 70, 40, false}, Drag{"top band", 240, 5, true},
                          Drag{"left side", 240, 5, true}, Drag{"right side", 240, 5, true}, Drag{"bottom band", 240, 5, true}}) {
        SCOPED_TRACE(testing::Message() << "from " << d.from << ", " << d.dy << " px in steps of " << d.stepMs << " ms");
        tap(one(QStringLiteral("settingsButton")));
        const QString watched = QString::fromLatin1(zt::isSheetEdge(d.from) ? "option_chinese" : d.from);
        QQuickItem *row = one(watched);
        ASSERT_NE(row, nullptr);
        pages().render();
        const qreal top = row->mapToScene(QPointF(0, 0)).y();
        const QPoint from = zt::isSheetEdge(d.from) ? zt::sheetEdgePoint(row, d.from)
                                                    : row->mapToScene(QPointF(row->width() / 2, row->height() / 2)).toPoint();
        QTest::mousePress(window, Qt::LeftButton, {}, from, 20);
        for (int step = 1; step <= 20; ++step) {
            QTest::mouseMove(window, from + QPoint(0, d.dy * step / 20), d.stepMs);
            if (step == 10) {
                pages().render();
                EXPECT_GT(row->mapToScene(QPointF(0, 0)).y(), top + d.dy / 4) << "follows the finger";
            }
        }
        QTest::mouseRelease(window, Qt::LeftButton, {}, from + QPoint(0, d.dy), d.stepMs);
        settle(300ms);
        EXPECT_EQ(one(watched) != nullptr, !d.closes);
        EXPECT_EQ(controller->hideMode(), QStringLiteral("none")) << "a drag chooses no option";
        if (!d.closes) {
            EXPECT_NEAR(row->mapToScene(QPointF(0, 0)).y(), top, 0.5) << "back in place";
            QTest::keyClick(window, Qt::Key_Escape);
            settle(300ms);
            ASSERT_EQ(one(watched), nullptr);
        }
    }
}

// On a short window (a phone held sideways, a low desktop window) the display sheet stays inside
// it: its choices scroll under its title, the last one comes into reach and takes its tap, and a
// drag down from its margin still takes it away.
TEST_F(QuickReviewPageTest, OnAShortWindowTheDisplaySheetKeepsItsChoicesInReach)
{
    ASSERT_NE(openReview(20, {}, QSize(760, 360)), nullptr);
    QQuickWindow *window = &pages().window();
    for (const QSize size : {QSize(760, 360), QSize(1280, 520)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        pages().resize(size);
        ScreenUtils::_instance().didChangeMetrics();
        settle(300ms);
        tap(one(QStringLiteral("settingsButton")));
        const QRectF sight(QPointF(), QSizeF(window->size()));
        const auto rectOf = [](QQuickItem *target) { return target->mapRectToScene(QRectF(0, 0, target->width(), target->height())); };
        QQuickItem *last = zt::findItem(window->contentItem(), QStringLiteral("option_russian"));
        ASSERT_TRUE(zt::isShown(last));
        QQuickItem *sheet = last;
        while (sheet->parentItem() && !sheet->inherits("QQuickPopupItem"))
            sheet = sheet->parentItem();
        EXPECT_TRUE(sight.contains(rectOf(sheet))) << "the sheet stands inside the window";
        // Drags up the middle of the sheet bring its last choice in.
        for (int drag = 0; drag < 3 && !sight.contains(rectOf(last)); ++drag) {
            const QPoint from = sheet->mapToScene(QPointF(sheet->width() / 2, sheet->height() / 2)).toPoint();
            QTest::mousePress(window, Qt::LeftButton, {}, from, 20);
            for (int step = 1; step <= 10; ++step)
                QTest::mouseMove(window, from - QPoint(0, step * 10), 16);
            QTest::mouseRelease(window, Qt::LeftButton, {}, from - QPoint(0, 100), 16);
            settle(300ms);
        }
        ASSERT_TRUE(sight.contains(rectOf(last))) << "the last choice comes into reach";
        tap(last);
        EXPECT_EQ(controller->hideMode(), QStringLiteral("russian")) << "and takes its tap";
        controller->setHideMode(QStringLiteral("none"));
        settle(300ms);
        // A drag down from the sheet's side margin still takes it away.
        tap(one(QStringLiteral("settingsButton")));
        ASSERT_TRUE(zt::isShown(last));
        const QPoint at = zt::sheetEdgePoint(last, "left side");
        const int dy = std::min(int(sheet->height() * 0.4), window->height() - 2 - at.y());
        QTest::mousePress(window, Qt::LeftButton, {}, at, 20);
        for (int step = 1; step <= 20; ++step)
            QTest::mouseMove(window, at + QPoint(0, dy * step / 20), 5);
        QTest::mouseRelease(window, Qt::LeftButton, {}, at + QPoint(0, dy), 5);
        settle(300ms);
        EXPECT_FALSE(zt::isShown(last)) << "a drag from the margin takes it away";
        if (zt::isShown(last)) {
            QTest::keyClick(window, Qt::Key_Escape);
            settle(300ms);
        }
    }
}

TEST_F(QuickReviewPageTest, HidingRussianHidesTheWordUntilTappedAndATapBesideItHidesItAgain)
{
    ASSERT_NE(openReview(20), nullptr);
    controller->setHideMode(QStringLiteral("russian"));
    settle();
    EXPECT_TRUE(showsText(QStringLiteral("点击查看俄语单词")));
    EXPECT_EQ(one(QStringLiteral("heroWord")), nullptr);
    EXPECT_EQ(one(QStringLiteral("revealedWord")), nullptr);
    EXPECT_TRUE(showsText(QStringLiteral("书"))); // the meaning stays

    QQuickItem *area = one(QStringLiteral("hiddenRussianArea"));
    ASSERT_NE(area, nullptr);
    tap(area);
    ASSERT_NE(one(QStringLiteral("revealedWord")), nullptr);
    EXPECT_NE(one(QStringLiteral("revealedStress")), nullptr);
    EXPECT_TRUE(gone(QStringLiteral("点击查看俄语单词")));
    // A tap beside the word, near the area's edge.
    pages().render();
    QTest::mouseClick(&pages().window(), Qt::LeftButton, {}, area->mapToScene(QPointF(8, 8)).toPoint());
    EXPECT_TRUE(zt::runUntil([&] { return one(QStringLiteral("revealedWord")) == nullptr; }, 5s));
    EXPECT_TRUE(showsText(QStringLiteral("点击查看俄语单词")));
}

// The word comes out where its hint was, over the area that took the tap: a double click on the
// hint shows the word, and its second click is no tap on the word (which opens the look-up).
TEST_F(QuickReviewPageTest, ADoubleClickOnTheHiddenRussianShowsTheWordWithoutLookingItUp)
{
    ASSERT_NE(openReview(20), nullptr);
    std::unique_ptr<QQuickItem> overlay(attachOverlay());
    ASSERT_NE(overlay, nullptr);
    installWordLookup();
    const auto lookUps = [&] {
        return std::ranges::count_if(overlay->childItems(), [](const QQuickItem *entry) {
            return entry->isVisible() && entry->objectName() == u"wordQueryBottomSheet";
        });
    };
    controller->setHideMode(QStringLiteral("russian"));
    settle();
    QQuickItem *area = one(QStringLiteral("hiddenRussianArea"));
    ASSERT_NE(area, nullptr);
    const QPoint at = area->mapToScene(QPointF(area->width() / 2, area->height() / 2)).toPoint();
    // A learner's double click: the window draws what the first click brought before the second
    // comes, within the double-click interval (QTest moves its clock past it after a release).
    QTest::mouseClick(&pages().window(), Qt::LeftButton, {}, at);
    QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;
    pages().render();
    QTest::mouseClick(&pages().window(), Qt::LeftButton, {}, at);
    settle(300ms);
    QQuickItem *word = one(QStringLiteral("revealedWord"));
    ASSERT_NE(word, nullptr);
    ASSERT_TRUE(word->contains(word->mapFromScene(at))) << "the word is to come out under the pointer";
    EXPECT_EQ(lookUps(), 0) << "the second click looked the word up";

    // A click of its own on the word shown still looks it up.
    QTest::mouseClick(&pages().window(), Qt::LeftButton, {}, at);
    settle(300ms);
    EXPECT_EQ(lookUps(), 1);
}

// Each of the three reveals fades both ways: hiding what was shown, it is still there while the
// hint fades in over it, and goes once the fade is over.
TEST_F(QuickReviewPageTest, TheRevealsFadeOutAsTheyFadeIn)
{
    ASSERT_NE(openReview(20), nullptr);
    controller->setHideMode(QStringLiteral("chinese"));
    settle();
    struct Case
    {
        const char *reveal;
        const char *content;
    };
    for (const Case c : {Case{"hiddenTranslation", "revealedTranslation"},
                         Case{"exampleTranslationToggle", "revealedExampleTranslation"}}) {
        SCOPED_TRACE(c.reveal);
        QQuickItem *reveal = one(QString::fromLatin1(c.reveal));
        ASSERT_NE(reveal, nullptr);
        QQuickItem *content = zt::findItem(reveal, QString::fromLatin1(c.content));
        ASSERT_NE(content, nullptr);
        // The content's opacity as drawn: its own and that of everything between it and the reveal.
        const auto opacity = [&] {
            qreal product = 1;
            for (QQuickItem *item = content; item && item != reveal; item = item->parentItem())
                product *= item->opacity();
            return product;
        };
        reveal->setProperty("revealed", true);
        ASSERT_TRUE(zt::runUntil([&] { return opacity() > 0.999; }, 5s));
        reveal->setProperty("revealed", false);
        EXPECT_TRUE(zt::isShown(content)) << "still there as the fade out begins";
        EXPECT_GT(opacity(), 0.5);
        EXPECT_TRUE(zt::runUntil([&] { return !zt::isShown(content); }, 5s));
    }
}

TEST_F(QuickReviewPageTest, ARevealStartsHiddenAgainOnTheNextWord)
{
    ASSERT_NE(openReview(20), nullptr);
    controller->setHideMode(QStringLiteral("chinese"));
    settle();
    tap(one(QStringLiteral("hiddenTranslation")));
    EXPECT_TRUE(showsText(QStringLiteral("书")));
    QQuickItem *pager = one(QStringLiteral("quickReviewPager"));
    ASSERT_NE(pager, nullptr);
    pager->setProperty("currentIndex", 1);
    settle(600ms);
    EXPECT_EQ(controller->currentQuickReviewIndex, 1);
    EXPECT_TRUE(showsText(QStringLiteral("点击查看释义")));
    EXPECT_FALSE(showsText(QStringLiteral("读；阅读")));
}

// The learner swipes onto the spinner page while the next words load, and none come: the page
// fails, is refused or brings no words. The spinner page goes and the pager stays, on the last
// word; it is not swapped for the error view.
TEST_F(QuickReviewPageTest, WordsThatDoNotComeToTheSpinnerPageLeaveThePagerOnTheLastWord)
{
    const struct
    {
        const char *name;
        QByteArray body;
    } cases[] = {
        {"failed", QByteArray("<html>")},
        {"refused", QByteArray(R"({"code":5000,"message":"服务器繁忙"})")},
        {"empty", QByteArray(R"({"code":2000,"data":{"words":[],"hasNext":false}})")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(openReview(45, QStringLiteral("w19")), nullptr);
        backend.setFault(QStringLiteral("/api/wordbooks/words"), zt::StandInFault{.body = c.body, .delay = 800ms, .times = 1});
        swipeToNext(); // w20: the next page is asked for
        ASSERT_TRUE(controller->isLoadingMore());
        swipeToNext(); // the spinner page
        ASSERT_EQ(controller->currentQuickReviewIndex, 20);
        ASSERT_TRUE(zt::runUntil([&] { return !controller->isLoadingMore(); }, 5s));
        settle(300ms);
        EXPECT_FALSE(showsText(QStringLiteral("无法加载单词详情")));
        ASSERT_NE(one(QStringLiteral("quickReviewPager")), nullptr);
        EXPECT_EQ(controller->currentQuickReviewIndex, 19);
        EXPECT_EQ(text(QStringLiteral("progressPosition")), QStringLiteral("20"));
        ASSERT_NE(one(QStringLiteral("heroWord")), nullptr);
        EXPECT_EQ(one(QStringLiteral("heroWord"))->property("word").toString(), QStringLiteral("вода"));
        backend.clearFaults();
        zf::Router::instance().back();
        settle();
        controller->onClose();
        controller.reset();
        zf::Router::instance().reset();
    }
}

// The learner reloads the review from its error view and leaves before the first page has come,
// by "返回" or by the bar's back: the list is put back as it was, at once, and the page that comes
// late neither adds to it nor turns the review on again.
TEST_F(QuickReviewPageTest, AReloadLeftBeforeItsFirstPageCameAddsNothingToTheList)
{
    for (const char *back : {"errorBackButton", "leadingBox"}) {
        SCOPED_TRACE(back);
        ASSERT_NE(openReview(20), nullptr);
        controller->stopQuickReview();
        settle();
        ASSERT_TRUE(showsText(QStringLiteral("无法加载单词详情")));
        backend.setFault(QStringLiteral("/api/wordbooks/words"), zt::StandInFault{.delay = 800ms, .times = 1});
        tap(one(QStringLiteral("reloadButton")));
        ASSERT_TRUE(controller->isLoadingQuickReview());
        tap(one(QString::fromLatin1(back)));
        ASSERT_TRUE(zt::runUntil([&] { return opening->done; }, 2s));
        EXPECT_EQ(controller->wordCount(), 20);
        EXPECT_FALSE(controller->isLoadingQuickReview()) << "the list is not held behind the review's loading";

        ASSERT_TRUE(zt::runUntil([&] { return backend.heldCount() == 0; }, 5s));
        settle(300ms);
        EXPECT_EQ(controller->wordCount(), 20);
        QStringList ids;
        for (const RussianWordDto &word : controller->words())
            ids << word.wordId;
        EXPECT_EQ(ids.first(), QStringLiteral("w1"));
        EXPECT_EQ(ids.last(), QStringLiteral("w20"));
        EXPECT_FALSE(controller->isQuickReviewMode);
        EXPECT_FALSE(controller->isLoadingQuickReview());
        EXPECT_NE(zf::Router::instance().currentRoute(), Routes::quickReview);

        backend.clearFaults();
        controller->onClose();
        controller.reset();
        zf::Router::instance().reset();
    }
}

TEST_F(QuickReviewPageTest, ErrorViewsOfferWhatCanBeDone)
{
    // Review stopped under the page: no current word.
    ASSERT_NE(openReview(20, QStringLiteral("w5")), nullptr);
    controller->stopQuickReview();
    settle();
    EXPECT_TRUE(showsText(QStringLiteral("无法加载单词详情")));
    EXPECT_TRUE(showsText(QStringLiteral("单词数量: 20")));
    EXPECT_EQ(one(QStringLiteral("quickReviewPager")), nullptr);
    tap(one(QStringLiteral("reloadButton")));
    settle();
    EXPECT_TRUE(controller->isQuickReviewMode);
    EXPECT_EQ(controller->currentQuickReviewIndex, 0);
    ASSERT_NE(one(QStringLiteral("quickReviewPager")), nullptr);
    EXPECT_EQ(text(QStringLiteral("progressPosition")), QStringLiteral("1"));

    // "返回" leaves the page with the review still on; the app bar's back stops it.
    controller->setQuickReviewIndex(99);
    settle();
    tap(one(QStringLiteral("errorBackButton")));
    settle();
    EXPECT_TRUE(opening->done);
    EXPECT_TRUE(controller->isQuickReviewMode);
}

TEST_F(QuickReviewPageTest, WithoutAWordListThePageOnlyAsksToGoBack)
{
    QQuickItem *page = nullptr;
    {
        App::configure();
        host = pages().loadNavigationHost();
        zf::Router::instance().to(QStringLiteral("/nowhere"));
        page = openRoute(Routes::quickReview);
    }
    ASSERT_NE(page, nullptr) << pages().errors().join(u'\n').toStdString();
    settle();
    EXPECT_TRUE(showsText(QStringLiteral("无法加载快速刷词")));
    EXPECT_TRUE(showsText(QStringLiteral("请返回重试")));
    EXPECT_EQ(one(QStringLiteral("progressBadge")), nullptr);
    EXPECT_EQ(one(QStringLiteral("settingsButton")), nullptr);
}

TEST_F(QuickReviewPageTest, Screenshots)
{
    struct Shot
    {
        QSize size;
        const char *mode;
        const char *name;
    };
    const Shot shots[] = {
        {QSize(390, 844), "none", "quick-review-none-390.png"},
        {QSize(390, 844), "chinese", "quick-review-chinese-390.png"},
        {QSize(1280, 800), "none", "quick-review-none-1280.png"},
        {QSize(1280, 800), "chinese", "quick-review-chinese-1280.png"},
    };
    for (const Shot &s : shots) {
        SCOPED_TRACE(s.name);
        ASSERT_NE(openReview(20, QString(), s.size), nullptr);
        controller->setHideMode(QString::fromUtf8(s.mode));
        settle(800ms);
        shot(QString::fromUtf8(s.name));
        zf::Router::instance().back();
        settle();
        controller->onClose();
        controller.reset();
        zf::Router::instance().reset();
    }
    ASSERT_NE(openReview(20), nullptr);
    tap(one(QStringLiteral("settingsButton")));
    shot(QStringLiteral("quick-review-settings-390.png"));
}

// ---- rules of the cards ------------------------------------------------------------------------

TEST(QuickReviewText, RussianWordsTagsAndDescriptions)
{
    const std::pair<QString, bool> russian[] = {
        {QStringLiteral("книга"), true},     {QStringLiteral("ЁЛКА"), true},  {QStringLiteral("  ёж "), true},
        {QStringLiteral("Wi-Fi роутер"), true}, {QStringLiteral("hello"), false}, {QStringLiteral(""), false},
        {QStringLiteral("   "), false},      {QStringLiteral("书"), false},   {QStringLiteral("ѣ"), false},
    };
    for (const auto &[text, expected] : russian)
        EXPECT_EQ(QuickReviewText::isRussianWord(text), expected) << text.toStdString();

    EXPECT_EQ(QuickReviewText::shownTags({QStringLiteral("Level 3"), QStringLiteral("困难")}), QStringList());
    EXPECT_EQ(QuickReviewText::shownTags({QStringLiteral("Easy"), QStringLiteral("MEDIUM"), QStringLiteral("hard"),
                                          QStringLiteral("简单"), QStringLiteral("中等"), QStringLiteral("levels"),
                                          QStringLiteral("初级"), QStringLiteral("四级词汇")}),
              QStringList());
    EXPECT_EQ(QuickReviewText::shownTags({QStringLiteral("生活"), QStringLiteral("easy"), QStringLiteral("名词"),
                                          QStringLiteral("hardware")}),
              (QStringList{QStringLiteral("生活"), QStringLiteral("名词"), QStringLiteral("hardware")}));

    RussianWordDto word;
    word.translation = QStringLiteral("书");
    EXPECT_EQ(QuickReviewText::shownDescription(word), QString());
    word.description = QStringLiteral("书");
    EXPECT_EQ(QuickReviewText::shownDescription(word), QString());
    word.description = QStringLiteral("装订成册的著作");
    EXPECT_EQ(QuickReviewText::shownDescription(word), QStringLiteral("装订成册的著作"));
}

TEST(QuickReviewWordsModel, GrowsInPlaceAndResetsOnlyForAnotherList)
{
    const auto words = [](int from, int to) {
        QList<RussianWordDto> list;
        for (int i = from; i <= to; ++i) {
            RussianWordDto word;
            word.wordId = QStringLiteral("w%1").arg(i);
            word.word = QStringLiteral("слово");
            list << word;
        }
        return list;
    };
    QuickReviewWordsModel model;
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy inserts(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removes(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);

    model.sync(words(1, 3), false);
    EXPECT_EQ(model.rowCount(), 3);
    model.sync(words(1, 3), true);
    EXPECT_EQ(model.rowCount(), 4);
    EXPECT_TRUE(model.data(model.index(3), QuickReviewWordsModel::IsLoaderRole).toBool());
    // The spinner page becomes the first new word; the rest is inserted after it.
    model.sync(words(1, 6), false);
    EXPECT_EQ(model.rowCount(), 6);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(model.data(model.index(3), QuickReviewWordsModel::WordIdRole).toString(), QStringLiteral("w4"));
    EXPECT_FALSE(model.data(model.index(3), QuickReviewWordsModel::IsLoaderRole).toBool());
    // An empty further page: the spinner page goes.
    model.sync(words(1, 6), true);
    model.sync(words(1, 6), false);
    EXPECT_EQ(model.rowCount(), 6);
    EXPECT_EQ(removes.count(), 1);
    EXPECT_EQ(resets.count(), 0);
    EXPECT_GE(inserts.count(), 3);

    model.sync(words(10, 12), false);
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(model.data(model.index(0), QuickReviewWordsModel::WordIdRole).toString(), QStringLiteral("w10"));
    EXPECT_FALSE(model.data(model.index(5), QuickReviewWordsModel::WordIdRole).isValid());
}

} // namespace

// On a narrow phone the review's card keeps a long word inside it, shown or revealed, broken into
// lines instead of running out past the card's sides.
TEST_F(QuickReviewPageTest, ALongWordStaysInsideTheCard)
{
    const char *const words[] = {"достопримечательностями", "в соответствии с требованиями", "непосредственно", "книга"};
    QJsonArray list;
    int n = 0;
    for (const char *word : words)
        list.append(QJsonObject{{"wordId", QStringLiteral("long%1").arg(++n)},
                                {"word", QString::fromUtf8(word)},
                                {"translation", QStringLiteral("名胜；古迹；景点")},
                                {"partOfSpeech", QStringLiteral("名词")}});
    zt::vocabularyStateOf(backend).putBook(
        QJsonObject{{"wordbookId", "long-words"}, {"title", QStringLiteral("长词")}, {"difficulty", QStringLiteral("高级")}, {"isPublic", 0}},
        list, fixtureUserNumber);
    for (int i = 0; i < int(std::size(words)); ++i) {
        for (const bool hidden : {false, true}) {
            SCOPED_TRACE(testing::Message() << words[i] << (hidden ? ", revealed" : ""));
            if (controller)
                controller->onClose();
            controller.reset();
            zf::Router::instance().reset();
            settle(400ms);
            ASSERT_NE(openReviewOf(QStringLiteral("long-words"), QStringLiteral("long%1").arg(i + 1), QSize(360, 760)), nullptr);
            controller->setHideMode(hidden ? QStringLiteral("russian") : QStringLiteral("none"));
            settle();
            if (hidden) {
                QQuickItem *area = one(QStringLiteral("hiddenRussianArea"));
                ASSERT_NE(area, nullptr);
                tap(area);
            }
            QQuickItem *word = one(hidden ? QStringLiteral("revealedWord") : QStringLiteral("heroWord"));
            ASSERT_NE(word, nullptr);
            ASSERT_EQ(word->property("word").toString(), QString::fromUtf8(words[i]));
            QQuickItem *card = one(QStringLiteral("quickReviewHeroCard"));
            ASSERT_NE(card, nullptr);
            const QRectF box = card->mapRectToScene(QRectF(0, 0, card->width(), card->height()));
            ASSERT_LE(box.right(), 360);
            QQuickItem *label = zt::findItem(word, QStringLiteral("clickableWordLabel"));
            ASSERT_NE(label, nullptr);
            const QRectF at = label->mapRectToScene(QRectF(0, 0, label->width(), label->height()));
            EXPECT_GE(at.left(), box.left()) << "runs out of the card's left side";
            EXPECT_LE(at.right(), box.right()) << "runs out of the card's right side";
            EXPECT_LE(label->property("contentWidth").toReal(), label->width() + 0.5) << "wider than its box";
        }
    }
}

// At the largest text size on a narrow phone a long word, its transcription and its stress line
// stay inside the hero card, shown or revealed: a transcription wider than the card once pushed
// everything on it out past the card's right side.
TEST_F(QuickReviewPageTest, AtTheLargestTextSizeTheHeroCardKeepsItsLinesInside)
{
    zt::vocabularyStateOf(backend).putBook(
        QJsonObject{{"wordbookId", "long-lines"}, {"title", QStringLiteral("名胜")}, {"difficulty", QStringLiteral("高级")}, {"isPublic", 0}},
        QJsonArray{QJsonObject{{"wordId", "sight"},
                               {"word", QStringLiteral("достопримечательность")},
                               {"translation", QStringLiteral("名胜；古迹")},
                               {"partOfSpeech", QStringLiteral("名词")},
                               {"pronunciation", QStringLiteral("[dəstəprʲɪmʲɪˈt͡ɕætʲɪlʲnəsʲtʲ]")}}},
        fixtureUserNumber);
    ASSERT_TRUE(zt::setTextScale(pages(), 1.6));
    struct Case
    {
        const char *mode;
        const char *word;
        const char *stress;
    };
    for (const Case c : {Case{"none", "heroWord", "heroStress"}, Case{"russian", "revealedWord", "revealedStress"}}) {
        SCOPED_TRACE(c.mode);
        if (controller)
            controller->onClose();
        controller.reset();
        zf::Router::instance().reset();
        settle(400ms);
        ASSERT_NE(openReviewOf(QStringLiteral("long-lines"), QString(), QSize(360, 760)), nullptr);
        controller->setHideMode(QString::fromLatin1(c.mode));
        settle();
        if (QQuickItem *area = one(QStringLiteral("hiddenRussianArea")))
            tap(area);
        settle(300ms);
        QQuickItem *card = one(QStringLiteral("quickReviewHeroCard"));
        ASSERT_NE(card, nullptr);
        const QRectF box = card->mapRectToScene(QRectF(0, 0, card->width(), card->height()));
        ASSERT_LE(box.right(), 360);
        QQuickItem *word = one(QString::fromLatin1(c.word));
        ASSERT_NE(word, nullptr);
        const struct
        {
            const char *what;
            QQuickItem *item;
        } lines[] = {
            {"word", zt::findItem(word, QStringLiteral("clickableWordLabel"))},
            {"transcription", one(QStringLiteral("transcriptionText"))},
            {"stress", one(QString::fromLatin1(c.stress))},
        };
        for (const auto &line : lines) {
            SCOPED_TRACE(line.what);
            ASSERT_NE(line.item, nullptr);
            const qreal drawn = std::max(line.item->width(), line.item->property("contentWidth").toReal());
            const QRectF at = line.item->mapRectToScene(QRectF(0, 0, drawn, line.item->height()));
            EXPECT_GE(at.left(), box.left()) << "runs out of the card's left side";
            EXPECT_LE(at.right(), box.right()) << "runs out of the card's right side";
        }
    }
}

// At the largest text size the revealed word is as wide as its letters: a tap beside it on its
// line hides it again rather than looking it up (the word measured its line at the enlarged size
// enlarged once more, and took the whole width).
TEST_F(QuickReviewPageTest, AtTheLargestTextSizeATapBesideTheRevealedWordHidesIt)
{
    ASSERT_TRUE(zt::setTextScale(pages(), 1.6));
    ASSERT_NE(openReview(20, QString(), QSize(360, 760)), nullptr);
    std::unique_ptr<QQuickItem> overlay(attachOverlay());
    ASSERT_NE(overlay, nullptr);
    installWordLookup();
    controller->setHideMode(QStringLiteral("russian"));
    settle();
    QQuickItem *area = one(QStringLiteral("hiddenRussianArea"));
    ASSERT_NE(area, nullptr);
    tap(area);
    QQuickItem *word = one(QStringLiteral("revealedWord"));
    ASSERT_NE(word, nullptr);
    QQuickItem *label = zt::findItem(word, QStringLiteral("clickableWordLabel"));
    ASSERT_NE(label, nullptr);
    // Beside the word on its line: halfway between the card's left side and the first letter.
    const QRectF card = area->mapRectToScene(QRectF(0, 0, area->width(), area->height()));
    const qreal letters = label->property("contentWidth").toReal();
    const qreal beside = (card.left() + (card.center().x() - letters / 2)) / 2;
    const QPointF onItsLine = word->mapToScene(QPointF(0, word->height() / 2));
    QTest::mouseClick(&pages().window(), Qt::LeftButton, {}, QPoint(int(beside), int(onItsLine.y())));
    settle(300ms);
    EXPECT_TRUE(zt::runUntil([&] { return one(QStringLiteral("revealedWord")) == nullptr; }, 5s)) << "the word stays shown";
    EXPECT_FALSE(std::ranges::any_of(overlay->childItems(), [](const QQuickItem *entry) {
        return entry->isVisible() && entry->objectName() == u"wordQueryBottomSheet";
    })) << "the tap beside the word looked it up";
}

// At the largest text size on a narrow phone the title still reads whole beside the position
// badge and the settings button.
// On a 360 and on a 320 px phone at the largest text size the title reads whole, and the badge
// and the settings button stay in the window, above the word's page and clear of the title.
TEST_F(QuickReviewPageTest, AtTheLargestTextSizeTheTitleReadsWholeBesideTheBadge)
{
    ASSERT_TRUE(zt::setTextScale(pages(), 1.6));
    const auto sceneBox = [](const QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    for (const QSize size : {QSize(360, 760), QSize(320, 640)}) {
        SCOPED_TRACE(size.width());
        QQuickItem *page = openReview(20, QStringLiteral("w12"), size);
        ASSERT_NE(page, nullptr);
        QQuickItem *title = zt::findItem(page, QStringLiteral("appBarTitle"));
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->property("text").toString(), QStringLiteral("快速刷词"));
        EXPECT_FALSE(title->property("truncated").toBool()) << "cut to " << title->width() << " px";
        EXPECT_EQ(text(QStringLiteral("progressPosition")), QStringLiteral("12"));
        const QRectF window(QPointF(0, 0), QSizeF(size));
        const QRectF titleBox = sceneBox(title);
        QQuickItem *pager = one(QStringLiteral("quickReviewPager"));
        ASSERT_NE(pager, nullptr);
        for (const char *name : {"progressBadge", "settingsButton"}) {
            QQuickItem *action = one(QString::fromLatin1(name));
            ASSERT_NE(action, nullptr) << name;
            const QRectF box = sceneBox(action);
            EXPECT_TRUE(window.contains(box)) << name << " runs past the window";
            EXPECT_FALSE(box.intersects(titleBox)) << name << " lies over the title";
            EXPECT_LE(box.bottom(), sceneBox(pager).top() + 0.5) << name << " lies over the word's page";
        }
        zf::Router::instance().back();
        settle();
        controller->onClose();
        controller.reset();
        zf::Router::instance().reset();
        settle();
    }
    ASSERT_TRUE(zt::setTextScale(pages(), 1.0));
}

// The recordings' two tabs on a phone, at the normal and at the largest text size, the learners'
// tab with a full page of recordings counted: each tab's icon, label and count stay inside its
// own half of the bar, so "用户发音" and "我的发音" never run into each other; at the normal size
// each icon stays beside its label.
TEST_F(QuickReviewPageTest, ThePronunciationTabsKeepTheirLabelsApartAtTheLargestTextSize)
{
    QByteArray recordings = "[";
    for (int i = 0; i < WordPronunciationApi::pageSize; ++i)
        recordings += QByteArray(i ? "," : "") + "{\"id\":" + QByteArray::number(1000 + i) + "}";
    recordings += "]";
    backend.setFault(WordPronunciationApi::wordQueryPath, zt::StandInFault{.body = recordings});
    const auto sceneBox = [](const QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    for (const double scale : {1.0, 1.6}) {
        SCOPED_TRACE(testing::Message() << "text at " << scale);
        if (controller)
            controller->onClose();
        controller.reset();
        zf::Router::instance().reset();
        settle(400ms);
        ASSERT_TRUE(zt::setTextScale(pages(), scale));
        ASSERT_NE(openReview(3, QString(), QSize(360, 640)), nullptr);
        ASSERT_TRUE(zt::runUntil([&] {
            QQuickItem *tab = zt::findItem(pages().window().contentItem(), QStringLiteral("pronunciationTab0"));
            return tab && zt::shownTexts(tab).contains(QString::number(WordPronunciationApi::pageSize));
        }, 3s)) << "the learners' recordings are not counted";
        settle();
        QList<QRectF> labels;
        for (const char *label : {"用户发音", "我的发音"}) {
            SCOPED_TRACE(label);
            QQuickItem *tab = zt::findItem(pages().window().contentItem(),
                                           QStringLiteral("pronunciationTab%1").arg(labels.size()));
            ASSERT_NE(tab, nullptr);
            const QRectF box = sceneBox(tab).adjusted(-0.5, -0.5, 0.5, 0.5);
            bool found = false;
            QRectF icon;
            for (QQuickItem *text : zt::visibleTextItems(tab)) {
                const QRectF drawn = text->mapRectToScene(
                    QRectF(0, 0, std::max(text->width(), text->property("contentWidth").toReal()), text->height()));
                EXPECT_TRUE(box.contains(drawn)) << text->property("text").toString().toStdString() << " runs out of its tab";
                if (text->property("text").toString() == QString::fromUtf8(label)) {
                    found = true;
                    labels << drawn;
                } else if (icon.isNull()) {
                    icon = drawn; // the icon glyph comes first
                }
            }
            ASSERT_TRUE(found) << "the tab shows no label";
            // At the normal size the icon stands on the label's line, before it.
            if (scale == 1.0) {
                EXPECT_LE(icon.right(), labels.last().left());
                EXPECT_NEAR(icon.center().y(), labels.last().center().y(), 2.0);
            }
        }
        EXPECT_FALSE(labels[0].intersects(labels[1])) << "the two labels run into each other";
    }
}
