// The flash card and the flash-card page offscreen: the card's drag and release, hint and border,
// its turn-over; the stack, the buttons and the brainwash dialog over the stand-in's deck.
#include "fake_learning_speech.h"
#include "in_reach.h"
#include "large_text.h"
#include "learning_screens_fixture.h"
#include "screen_size.h"

#include "base/api/vocabulary_api.h"
#include "global/services/app_lifecycle_service.h"
#include "global/services/background_audio_service.h"
#include "global/services/learning_goal_service.h"
#include "base/sp_service.h"
#include "global/services/theme_service.h"
#include "modules/vocabulary_learning/flashcard_learning/flashcard_controller.h"
#include "modules/word_learning/result/learning_study_settings.h"
#include "modules/vocabulary_learning/flashcard_learning/flashcard_swipe_rules.h"

#include "config/app_routes.h"
#include "widgets/dialog_utils.h"
#include "widgets/word_query_opener.h"
#include "vocabulary_learning_pages.h"

#include "router.h"
#include "global/services/user_manager.h"

#include <QFont>
#include <QGuiApplication>
#include <QQmlProperty>
#include <QSignalSpy>
#include <QWheelEvent>

using namespace std::chrono_literals;

namespace {

const QString kFlashcardPageBook = QStringLiteral("66f1a3c0b2d4e6f8a0c2e401");

const QVariantMap kCard{{"id", "w1"}, {"word", "дом"}, {"translation", "房子"}, {"progressLabel", "1/3"},
                        {"exampleSentence", ""}, {"description", ""}};

// The views' animations run on Qt Quick's animation clock, in real time: a step waits out the
// animation's length and a little more.
class SteppedAnimations
{
public:
    void step(std::chrono::milliseconds span) { QTest::qWait(int(span.count()) + 100); }
};

class FlashcardPageTest : public LearningScreensTest
{
protected:
    void SetUp() override
    {
        LearningScreensTest::SetUp();
        speech = std::make_shared<FakeLearningSpeech>();
        LearningSpeech::setFactoryForTest([this] { return speech; });
        zf::Container::instance().putOrFind<AppLifecycleService>([] { return std::make_unique<AppLifecycleService>(); });
        drive(sp->setInt("daily_learning_goal", 3));
    }
    void TearDown() override
    {
        LearningSpeech::setFactoryForTest({});
        LearningScreensTest::TearDown();
    }
    QQuickItem *card(bool interactive = true)
    {
        return show(VocabularyLearningPages::flashcard_learning_FlashcardWidget,
                    {{"flashcard", kCard}, {"isInteractive", interactive}, {"width", 340}, {"height", 420}});
    }
    void call(QQuickItem *target, const char *method, QVariant a = {}, QVariant b = {})
    {
        if (!b.isValid() && !a.isValid())
            QMetaObject::invokeMethod(target, method);
        else if (!b.isValid())
            QMetaObject::invokeMethod(target, method, Q_ARG(QVariant, a));
        else
            QMetaObject::invokeMethod(target, method, Q_ARG(QVariant, a), Q_ARG(QVariant, b));
        events();
    }
    void drag(QQuickItem *target, double dx) { call(target, "panUpdate", dx, 0.0); }
    void open(bool review = false, QSize size = phone)
    {
        pages().resize(size);
        ScreenUtils::_instance().setWindow(&pages().window());
        ScreenUtils::_instance().didChangeMetrics();
        attachOverlay();
        ASSERT_NE(openRoute(Routes::flashcardLearning, QVariantMap{{"bookId", kFlashcardPageBook}, {"isReviewMode", review}}), nullptr)
            << pages().errors().join(u'\n').toStdString();
        settle(800ms);
        animations.step(800ms);
        events();
        session = zf::Container::instance().tryFind<FlashcardController>();
        ASSERT_NE(session, nullptr);
    }
    // An item of the card on top of the stack (the cards behind have the same parts).
    QQuickItem *onTop(const QString &name) { return zt::findItem(item("flashcardCurrent"), name); }
    void turnTheCard()
    {
        session->toggleCard();
        animations.step(std::chrono::milliseconds(FlashcardSwipeRules::flipDuration()));
        events();
    }
    void setDark(bool dark)
    {
        auto *theme = zf::Container::instance().find<ThemeService>();
        if (dark != theme->isDarkMode())
            theme->toggleTheme();
        events();
    }

    // Opened on an empty stack, the session is the root: it goes with the stack.
    void leave()
    {
        zf::Router::instance().reset();
        settle(600ms);
        animations.step(600ms);
        events();
        session = nullptr;
        ASSERT_EQ(zf::Container::instance().tryFind<FlashcardController>(), nullptr);
    }

    // Marks every card but the last known, then the last unknown with the answers' upload held: the
    // move to the pass over the not-mastered cards waits for that upload. Gives the last card's index.
    int swipeTheLastCardWhileTheUploadIsHeld()
    {
        const int last = int(session->flashcards().size()) - 1;
        while (session->currentIndex() < last) {
            tap("flashcardKnownButton");
            settle(400ms);
            animations.step(400ms);
            events();
        }
        backend.setFault(VocabularyApi::updateRecordsPath, zt::StandInFault{.hold = true, .times = 1});
        tap("flashcardUnknownButton");
        settle(100ms);
        EXPECT_TRUE(zt::runUntil([&] { return backend.heldCount() >= 1; }));
        return last;
    }

    SteppedAnimations animations;
    std::shared_ptr<FakeLearningSpeech> speech;
    FlashcardController *session = nullptr;
};

} // namespace

// On the 420 px window a drag of exactly 84 px released slowly springs back; a hair more swipes.
TEST_F(FlashcardPageTest, ExactlyAFifthOfTheWidthSpringsBack)
{
    QQuickItem *view = card();
    QSignalSpy right(view, SIGNAL(swipeRight()));
    QSignalSpy left(view, SIGNAL(swipeLeft()));
    call(view, "panStart");
    drag(view, 84.0);
    call(view, "panEnd", 0.0);
    EXPECT_EQ(right.count() + left.count(), 0);
    animations.step(std::chrono::milliseconds(FlashcardSwipeRules::springDuration()));
    events();
    EXPECT_NEAR(view->property("dragX").toDouble(), 0.0, 0.5) << "back in the middle";
    EXPECT_FALSE(view->property("isDragging").toBool());

    call(view, "panStart");
    drag(view, 84.5);
    call(view, "panEnd", 0.0);
    EXPECT_EQ(right.count(), 1);
    EXPECT_EQ(view->property("dragX").toDouble(), 800.0) << "out at once, no spring";
}

// A fast fling with a tiny offset goes the offset's way even against the fling; none goes left.
TEST_F(FlashcardPageTest, AFlingFollowsTheOffsetsSign)
{
    QQuickItem *view = card();
    QSignalSpy right(view, SIGNAL(swipeRight()));
    QSignalSpy left(view, SIGNAL(swipeLeft()));
    call(view, "panStart");
    drag(view, 3.0);
    call(view, "panEnd", -900.0);
    EXPECT_EQ(right.count(), 1);
    view = card();
    QSignalSpy left2(view, SIGNAL(swipeLeft()));
    call(view, "panStart");
    call(view, "panEnd", 900.0);
    EXPECT_EQ(left2.count(), 1);
}

// Real pointer drags on the card, wherever they start: on the front's blank face, its word or its
// play button, or sideways on the back's scrolling column. A drag is judged by the release's own
// speed: one that came to rest before it let go springs back. On the 420 px window a fifth is
// 84 px; the quick drags move 15 px every 16 ms (about 900 px/s).
TEST_F(FlashcardPageTest, APointerDragAnywhereOnTheCardMovesIt)
{
    struct Case
    {
        const char *name;
        const char *startOn; // an item of the card, or "" for the front's lower left corner
        bool onBack;
        int dx;
        int restMs;
        int expected; // 1 right, -1 left, 0 springs back
    };
    const Case cases[] = {
        {"a quick short drag flings", "", false, 60, 16, 1},
        {"the same drag held still before letting go", "", false, 60, 300, 0},
        {"a long drag that came to rest still swipes", "", false, 120, 300, 1},
        {"from the word", "flashcardFrontWord", false, 120, 300, 1},
        {"from the play button", "flashcardFrontPlay", false, -120, 300, -1},
        {"sideways on the back", "flashcardTranslation", true, -120, 300, -1},
        {"a quick short drag on the back", "flashcardTranslation", true, 60, 16, 1},
    };
    QQuickWindow *window = &pages().window();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QQuickItem *view = card();
        if (c.onBack) {
            call(view, "performFlip");
            animations.step(std::chrono::milliseconds(FlashcardSwipeRules::flipDuration()));
            events();
            ASSERT_TRUE(shown("flashcardBack"));
        }
        QSignalSpy right(view, SIGNAL(swipeRight()));
        QSignalSpy left(view, SIGNAL(swipeLeft()));
        QQuickItem *start = *c.startOn ? item(QString::fromLatin1(c.startOn)) : nullptr;
        ASSERT_TRUE(!*c.startOn || zt::isShown(start));
        const QPoint from = start ? start->mapToScene(QPointF(start->width() / 2, start->height() / 2)).toPoint()
                                  : view->mapToScene(QPointF(30, view->height() - 30)).toPoint();
        const int steps = std::abs(c.dx) / 15;
        QTest::mousePress(window, Qt::LeftButton, {}, from, 20);
        for (int step = 1; step <= steps; ++step)
            QTest::mouseMove(window, from + QPoint(c.dx * step / steps, 0), 16);
        QTest::mouseRelease(window, Qt::LeftButton, {}, from + QPoint(c.dx, 0), c.restMs);
        events();
        EXPECT_EQ(right.count(), c.expected == 1 ? 1 : 0);
        EXPECT_EQ(left.count(), c.expected == -1 ? 1 : 0);
        if (c.expected == 0) {
            animations.step(std::chrono::milliseconds(FlashcardSwipeRules::springDuration()));
            events();
            EXPECT_NEAR(view->property("dragX").toDouble(), 0.0, 0.5) << "back in the middle";
        }
        EXPECT_EQ(view->property("isFlipped").toBool(), c.onBack) << "a drag is no tap";
    }
}

// A press under the card (on the hint) dragged up onto it is no drag of the card: no card is
// marked, the card stays in the middle, and a drag that begins on the card still swipes.
TEST_F(FlashcardPageTest, ADragBegunOffTheCardMovesNoCard)
{
    open();
    QQuickWindow *window = &pages().window();
    const struct
    {
        const char *name;
        QPoint move;
    } cases[] = {{"straight up", QPoint(0, -60)}, {"up and to the right", QPoint(150, -80)}, {"up and to the left", QPoint(-150, -80)}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QQuickItem *hint = item("flashcardHelpHintText");
        ASSERT_TRUE(zt::isShown(hint));
        const QPoint from = hint->mapToScene(QPointF(hint->width() / 2, hint->height() / 2)).toPoint();
        ASSERT_FALSE(sceneRect(item("flashcardCurrent")).contains(from));
        QTest::mousePress(window, Qt::LeftButton, {}, from, 20);
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(window, from + c.move * step / 10, 16);
        QTest::mouseRelease(window, Qt::LeftButton, {}, from + c.move, 16);
        settle(400ms);
        animations.step(400ms);
        events();
        EXPECT_EQ(session->currentIndex(), 0);
        EXPECT_TRUE(session->stats().masteredWordIds().isEmpty() && session->stats().unmasteredWordIds().isEmpty());
        EXPECT_NEAR(item("flashcardCurrent")->property("dragX").toDouble(), 0.0, 0.5);
    }
    QQuickItem *current = item("flashcardCurrent");
    const QPoint on = current->mapToScene(QPointF(current->width() / 2, current->height() - 30)).toPoint();
    QTest::mousePress(window, Qt::LeftButton, {}, on, 20);
    for (int step = 1; step <= 10; ++step)
        QTest::mouseMove(window, on + QPoint(15 * step, 0), 16);
    QTest::mouseRelease(window, Qt::LeftButton, {}, on + QPoint(150, 0), 16);
    settle(400ms);
    animations.step(400ms);
    events();
    EXPECT_EQ(session->currentIndex(), 1) << "a drag on the card swipes";
}

// The back turns over on a tap between its controls, as the front does, and a vertical drag on it
// scrolls its column without moving the card.
TEST_F(FlashcardPageTest, TheBackTurnsOnATapAndScrollsOnAVerticalDrag)
{
    QQuickItem *view = card();
    tap(item("flashcardFrontWord")->parentItem()->parentItem());
    animations.step(std::chrono::milliseconds(FlashcardSwipeRules::flipDuration()));
    events();
    ASSERT_TRUE(view->property("isFlipped").toBool()) << "the front turns on a tap";
    ASSERT_TRUE(shown("flashcardBack"));

    QQuickItem *column = item("flashcardBackScroll");
    ASSERT_GT(column->property("contentHeight").toDouble(), column->height()) << "the fixture's back scrolls";
    QQuickWindow *window = &pages().window();
    QQuickItem *translation = item("flashcardTranslation");
    const QPoint from = translation->mapToScene(QPointF(translation->width() / 2, translation->height() / 2)).toPoint();
    QTest::mousePress(window, Qt::LeftButton, {}, from, 20);
    for (int step = 1; step <= 8; ++step)
        QTest::mouseMove(window, from - QPoint(0, 15 * step), 16);
    QTest::mouseRelease(window, Qt::LeftButton, {}, from - QPoint(0, 120), 300);
    events();
    EXPECT_GT(column->property("contentY").toDouble(), 0.0);
    EXPECT_EQ(view->property("dragY").toDouble(), 0.0);
    EXPECT_FALSE(view->property("isDragging").toBool());
    EXPECT_TRUE(view->property("isFlipped").toBool());

    tap(item("flashcardTranslation"));
    EXPECT_FALSE(view->property("isFlipped").toBool()) << "a tap on the back turns it to the front";
    animations.step(std::chrono::milliseconds(FlashcardSwipeRules::flipDuration()));
    events();
    EXPECT_TRUE(shown("flashcardFront"));
}

// The progress label until 30 px, the side's hint past it; the border from 50 px on.
TEST_F(FlashcardPageTest, HintAndBorderThresholds)
{
    QQuickItem *view = card();
    call(view, "panStart");
    drag(view, 30.0);
    EXPECT_TRUE(shown("flashcardProgressLabel"));
    EXPECT_FALSE(shown("flashcardDragHint"));
    drag(view, 1.0);
    EXPECT_TRUE(shown("flashcardDragHint"));
    EXPECT_EQ(textOf("flashcardDragHintText"), QStringLiteral("已掌握"));
    EXPECT_EQ(item("flashcardBody")->property("border").value<QObject *>()->property("width").toDouble(), 0.0);
    drag(view, 19.0);
    EXPECT_EQ(item("flashcardBody")->property("border").value<QObject *>()->property("width").toDouble(), 2.0);
    drag(view, -100.0);
    EXPECT_EQ(textOf("flashcardDragHintText"), QStringLiteral("未掌握"));
}

// The front's pronunciation: the word's own text when it has one, else the worked-out IPA line,
// never both (an unmarked word's IPA reduces every vowel beside the book's right line).
TEST_F(FlashcardPageTest, TheFrontShowsTheWordsPronunciationOrElseItsIpa)
{
    for (const QString &pronunciation : {QStringLiteral("[nʲɪˈʂto]"), QString()}) {
        QVariantMap data = kCard;
        data.insert(QStringLiteral("word"), QStringLiteral("ничто"));
        data.insert(QStringLiteral("pronunciation"), pronunciation);
        QQuickItem *view = show(VocabularyLearningPages::flashcard_learning_FlashcardWidget,
                                {{"flashcard", data}, {"isInteractive", true}, {"width", 340}, {"height", 420}});
        ASSERT_NE(view, nullptr);
        QQuickItem *display = zt::findItem(view, QStringLiteral("flashcardPronunciation"));
        ASSERT_NE(display, nullptr);
        const bool own = !pronunciation.isEmpty();
        EXPECT_EQ(zt::isShown(zt::findItem(display, QStringLiteral("pronunciationLine"))), own);
        EXPECT_EQ(zt::isShown(zt::findItem(display, QStringLiteral("ipaLine"))), !own) << pronunciation.toStdString();
    }
}

// A word card's word is one tappable word on both sides, a phrase included; a sentence card's
// sentence is running text whose words are looked up one by one.
TEST_F(FlashcardPageTest, AWordCardLooksUpItsWholeWordASentenceCardEachWord)
{
    QStringList lookedUp;
    WordQueryOpener::instance().setHandler([&lookedUp](const QString &word) { lookedUp << word; });
    QVariantMap data = kCard;
    data.insert(QStringLiteral("word"), QStringLiteral("до свидания"));
    data.insert(QStringLiteral("sentence"), QStringLiteral("Мама читает книгу."));
    QQuickItem *view = show(VocabularyLearningPages::flashcard_learning_FlashcardWidget,
                            {{"flashcard", data}, {"isInteractive", true}, {"width", 340}, {"height", 420}});
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(zt::isShown(zt::findItem(view, QStringLiteral("flashcardFrontText"))));
    tap(zt::findItem(view, QStringLiteral("flashcardFrontWord")));
    call(view, "performFlip");
    QTest::qWait(FlashcardSwipeRules::flipDuration() + 100);
    events();
    EXPECT_FALSE(zt::isShown(zt::findItem(view, QStringLiteral("flashcardTitleText"))));
    tap(zt::findItem(view, QStringLiteral("flashcardTitleWord")));
    EXPECT_EQ(lookedUp, QStringList({QStringLiteral("до свидания"), QStringLiteral("до свидания")}));

    QQuickItem *sentence = show(VocabularyLearningPages::flashcard_learning_FlashcardWidget,
                                {{"flashcard", data}, {"isInteractive", true}, {"isSentenceMode", true}, {"width", 340}, {"height", 420}});
    ASSERT_NE(sentence, nullptr);
    EXPECT_FALSE(zt::isShown(zt::findItem(sentence, QStringLiteral("flashcardFrontWord"))));
    QQuickItem *text = zt::findItem(sentence, QStringLiteral("flashcardFrontText"));
    ASSERT_TRUE(zt::isShown(text));
    EXPECT_EQ(QQmlProperty::read(text, "wordCount").toInt(), 3);
    WordQueryOpener::instance().setHandler({});
}

// A word card's phrase longer than the card is read whole on both sides of a phone's card: it
// breaks into lines inside the card, each underlined, instead of ending in an ellipsis.
TEST_F(FlashcardPageTest, ALongPhraseBreaksIntoLinesInsideTheCardOnBothSides)
{
    QVariantMap data = kCard;
    data.insert(QStringLiteral("word"), QStringLiteral("в соответствии с требованиями"));
    QQuickItem *view = show(VocabularyLearningPages::flashcard_learning_FlashcardWidget,
                            {{"flashcard", data}, {"isInteractive", true}}, QSize(360, 640));
    ASSERT_NE(view, nullptr);
    const auto sceneBox = [](QQuickItem *target) {
        return target->mapRectToScene(QRectF(0, 0, target->width(), target->height()));
    };
    const auto expectWhole = [&](const char *wordName, QQuickItem *card) {
        SCOPED_TRACE(wordName);
        QQuickItem *word = zt::findItem(view, QString::fromLatin1(wordName));
        ASSERT_TRUE(zt::isShown(word));
        QQuickItem *label = zt::findItem(word, QStringLiteral("clickableWordLabel"));
        ASSERT_NE(label, nullptr);
        EXPECT_FALSE(label->property("truncated").toBool());
        const int lines = label->property("lineCount").toInt();
        EXPECT_GE(lines, 2);
        EXPECT_TRUE(sceneBox(card).contains(sceneBox(label))) << "the phrase stays inside its card";
        EXPECT_EQ(zt::findItems(word, QStringLiteral("clickableWordLineUnderline")).size(), lines);
    };
    expectWhole("flashcardFrontWord", view);
    call(view, "performFlip");
    QTest::qWait(FlashcardSwipeRules::flipDuration() + 100);
    events();
    expectWhole("flashcardTitleWord", zt::findItem(view, QStringLiteral("flashcardTitleCard")));
}

// On a small phone the front of each sentence card keeps its handwritten line inside the card: a
// sentence wider than the card ("Вот твоё письмо, оно пришло утром.") wraps onto more lines
// instead of running out at both sides.
TEST_F(FlashcardPageTest, TheHandwrittenSentenceWrapsInsideTheCard)
{
    drive(sp->setInt("daily_learning_goal", 5));
    pages().resize(QSize(360, 760));
    ScreenUtils::_instance().setWindow(&pages().window());
    ScreenUtils::_instance().didChangeMetrics();
    attachOverlay();
    ASSERT_NE(openRoute(Routes::flashcardLearning,
                        QVariantMap{{"bookId", kFlashcardPageBook}, {"isReviewMode", false}, {"isSentenceMode", true}}),
              nullptr)
        << pages().errors().join(u'\n').toStdString();
    settle(800ms);
    animations.step(800ms);
    events();
    session = zf::Container::instance().tryFind<FlashcardController>();
    ASSERT_NE(session, nullptr);
    ASSERT_TRUE(session->isSentenceMode());
    int wrapped = 0;
    for (int index = 0; index < session->cardCount(); ++index) {
        ASSERT_EQ(session->currentIndex(), index);
        QQuickItem *line = onTop("handwritingText");
        ASSERT_NE(line, nullptr);
        const QString sentence = line->property("text").toString();
        const QRectF body = sceneRect(onTop("flashcardBody"));
        // The drawn text, centred in the line's box.
        const qreal inked = line->property("contentWidth").toReal();
        const qreal left = sceneRect(line).center().x() - inked / 2;
        EXPECT_GE(left, body.left()) << sentence.toStdString();
        EXPECT_LE(left + inked, body.right()) << sentence.toStdString();
        if (line->property("lineCount").toInt() > 1)
            ++wrapped;
        tap("flashcardKnownButton");
        settle(400ms);
        animations.step(400ms);
        events();
        if (session->isCompleted())
            break;
    }
    EXPECT_GT(wrapped, 0) << "the deck holds a sentence wider than the card";
}

// Every part of the front of a word or sentence card stays inside the card and clear of its
// progress label: with the text at its largest on a 360 px phone and on short windows, the word or
// sentence, its handwritten copy, the pronunciation and the play button are all within reach.
TEST_F(FlashcardPageTest, TheFrontOfEveryCardFitsInsideTheCard)
{
    drive(sp->setInt("daily_learning_goal", 5));
    const struct
    {
        QSize window;
        double scale;
        bool sentences;
    } cases[] = {{QSize(360, 640), 1.6, true}, {QSize(400, 300), 1.0, true}, {QSize(360, 640), 1.6, false},
                 {QSize(760, 360), 1.6, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1x%2 at %3").arg(c.window.width()).arg(c.window.height()).arg(c.scale).toStdString());
        zt::resizeScreen(pages(), c.window);
        ScreenUtils::_instance().setWindow(&pages().window());
        ScreenUtils::_instance().didChangeMetrics();
        ASSERT_TRUE(zt::setTextScale(pages(), c.scale));
        attachOverlay();
        ASSERT_NE(openRoute(Routes::flashcardLearning,
                            QVariantMap{{"bookId", kFlashcardPageBook}, {"isReviewMode", false}, {"isSentenceMode", c.sentences}}),
                  nullptr)
            << pages().errors().join(u'\n').toStdString();
        settle(800ms);
        animations.step(800ms);
        events();
        session = zf::Container::instance().tryFind<FlashcardController>();
        ASSERT_NE(session, nullptr);
        const QStringList parts = c.sentences ? QStringList{"flashcardFrontText", "flashcardHandwriting", "flashcardFrontPlay"}
                                              : QStringList{"flashcardFrontWord", "flashcardHandwriting", "flashcardPronunciation", "flashcardFrontPlay"};
        for (int index = 0; index < session->cardCount() && !session->isCompleted(); ++index) {
            const QRectF body = sceneRect(onTop("flashcardBody"));
            const QRectF label = sceneRect(onTop("flashcardProgressLabel"));
            for (const QString &name : parts) {
                QQuickItem *part = onTop(name);
                ASSERT_NE(part, nullptr) << name.toStdString();
                const QRectF box = sceneRect(part);
                EXPECT_TRUE(body.contains(box)) << name.toStdString() << " of card " << index;
                EXPECT_FALSE(box.intersects(label)) << name.toStdString() << " of card " << index << " clear of the progress label";
            }
            tap("flashcardKnownButton");
            settle(400ms);
            animations.step(400ms);
            events();
        }
        leave();
    }
}

// On a 360 px phone at the largest text size and on short windows the card area stays inside the
// window: the card shows its whole front, each bottom button holds its icon and label, the
// floating buttons keep clear of the app bar, and what the window cannot hold comes into sight by
// a drag beside the card.
TEST_F(FlashcardPageTest, TheCardAreaFitsPhonesShortWindowsAndLargeText)
{
    drive(sp->setInt("daily_learning_goal", 5));
    const struct
    {
        QSize window;
        double scale;
    } cases[] = {{QSize(360, 640), 1.6}, {QSize(400, 300), 1.0}, {QSize(760, 360), 1.6}, {QSize(420, 760), 1.0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1x%2 at %3").arg(c.window.width()).arg(c.window.height()).arg(c.scale).toStdString());
        zt::resizeScreen(pages(), c.window);
        ScreenUtils::_instance().setWindow(&pages().window());
        ScreenUtils::_instance().didChangeMetrics();
        ASSERT_TRUE(zt::setTextScale(pages(), c.scale));
        attachOverlay();
        ASSERT_NE(openRoute(Routes::flashcardLearning, QVariantMap{{"bookId", kFlashcardPageBook}, {"isReviewMode", false}}), nullptr)
            << pages().errors().join(u'\n').toStdString();
        settle(800ms);
        animations.step(800ms);
        events();
        session = zf::Container::instance().tryFind<FlashcardController>();
        ASSERT_NE(session, nullptr);
        ASSERT_GE(session->cardCount(), 2);
        // The shown one of the name (the wide and the narrow layout have parts of the same names).
        const std::function<QQuickItem *(QQuickItem *, const QString &)> shownIn = [&](QQuickItem *in, const QString &name) -> QQuickItem * {
            if (!in->isVisible())
                return nullptr;
            if (in->objectName() == name)
                return in;
            for (QQuickItem *child : in->childItems())
                if (QQuickItem *found = shownIn(child, name))
                    return found;
            return nullptr;
        };
        const auto part = [&](const QString &name) { return shownIn(item("flashcardCardArea"), name); };
        const auto settleDrag = [&] {
            settle(300ms);
            animations.step(300ms);
            events();
        };

        const double width = pages().window().width();
        for (const QString &name : {"flashcardProgress", "flashcardStack", "flashcardHelpHint", "flashcardBottomBar",
                                    "flashcardFloatingSlash", "flashcardFloatingPrevious"}) {
            ASSERT_TRUE(zt::isShown(part(name))) << name.toStdString();
            const QRectF box = sceneRect(part(name));
            EXPECT_GE(box.left(), -0.5) << name.toStdString();
            EXPECT_LE(box.right(), width + 0.5) << name.toStdString() << " runs past the window's right edge";
        }
        for (const char *name : {"flashcardFlipButton", "flashcardUnknownButton", "flashcardKnownButton"}) {
            QQuickItem *inside = zt::findItem(part(name), QStringLiteral("navButtonContent"));
            ASSERT_NE(inside, nullptr) << name;
            EXPECT_TRUE(sceneRect(part(name)).contains(sceneRect(inside))) << name << ": its icon and label run past it";
        }
        const QRectF bar = sceneRect(item("flashcardAppBar"));
        for (const char *name : {"flashcardFloatingSlash", "flashcardFloatingPrevious"})
            EXPECT_FALSE(sceneRect(part(name)).intersects(bar)) << name << " over the app bar";

        // The word on the card's front lies whole inside the card.
        QQuickItem *word = onTop("flashcardFrontWord");
        ASSERT_NE(word, nullptr);
        EXPECT_TRUE(sceneRect(onTop("flashcardBody")).contains(sceneRect(word))) << "the word is cut by the card";

        // What the window cannot hold comes into sight by a drag beside the card, which moves
        // no card; the buttons then work.
        QQuickItem *stack = part("flashcardStack");
        const auto dragBeside = [&](QQuickItem *target) {
            for (int drag = 0; drag < 10 && !zt::wholeInSight(target); ++drag) {
                const QRectF seen = sceneRect(stack) & zt::sightOf(stack);
                if (seen.isEmpty())
                    return false;
                const QPoint from(int(seen.left()) - 20, int(seen.center().y()));
                QTest::mousePress(&pages().window(), Qt::LeftButton, {}, from, 20);
                for (int step = 1; step <= 10; ++step)
                    QTest::mouseMove(&pages().window(), from - QPoint(0, step * 6), 16);
                QTest::mouseRelease(&pages().window(), Qt::LeftButton, {}, from - QPoint(0, 60), 16);
                settleDrag();
                pages().render();
            }
            return zt::wholeInSight(target);
        };
        for (const char *name : {"flashcardFloatingPrevious", "flashcardFlipButton", "flashcardUnknownButton", "flashcardKnownButton"})
            EXPECT_TRUE(dragBeside(part(name))) << name << " out of reach";
        EXPECT_EQ(session->currentIndex(), 0) << "a drag beside the card moved a card";
        tap(part("flashcardKnownButton"));
        settleDrag();
        EXPECT_EQ(session->currentIndex(), 1);
        leave();
    }
}

// On a tablet and a desktop the side panel's four buttons hold their titles and subtitles at every
// text size: at the largest the two lines no longer fit the button's usual height, and it grows.
TEST_F(FlashcardPageTest, TheSidePanelButtonsHoldTheirTextsAtEveryTextSize)
{
    const struct
    {
        QSize window;
        double scale;
    } cases[] = {{QSize(1024, 600), 1.0}, {QSize(1024, 600), 1.6}, {QSize(1280, 720), 1.6}};
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1x%2 at %3").arg(c.window.width()).arg(c.window.height()).arg(c.scale).toStdString());
        ASSERT_TRUE(zt::setTextScale(pages(), c.scale));
        open(true, c.window);
        QQuickItem *panel = item("flashcardActionPanel");
        ASSERT_TRUE(zt::isShown(panel));
        const QRectF window(QPointF(), QSizeF(pages().window().size()));
        QRectF above;
        for (const char *name : {"flashcardPanelSlash", "flashcardPanelKnown", "flashcardPanelUnknown", "flashcardPanelPrevious"}) {
            QQuickItem *button = item(QString::fromLatin1(name));
            ASSERT_TRUE(zt::isShown(button)) << name;
            const QRectF box = sceneRect(button);
            EXPECT_TRUE(window.contains(box)) << name << " runs past the window";
            EXPECT_FALSE(box.intersects(above)) << name << " overlaps the button above it";
            above = box;
            // The title and the subtitle; the icons' glyphs are not texts.
            QList<QQuickItem *> texts = zt::visibleTextItems(button);
            texts.removeIf([](QQuickItem *text) { return text->property("font").value<QFont>().family().contains(QStringLiteral("Icons")); });
            ASSERT_EQ(texts.size(), 2) << name;
            for (QQuickItem *text : texts) {
                const QRectF own = sceneRect(text);
                const QRectF drawn(own.left(), own.top(), text->property("contentWidth").toReal(),
                                   text->property("contentHeight").toReal());
                EXPECT_TRUE(box.contains(drawn)) << text->property("text").toString().toStdString() << " runs past " << name;
                EXPECT_FALSE(text->property("truncated").toBool()) << text->property("text").toString().toStdString() << " is cut";
            }
        }
        leave();
    }
}

// The narrow layout's three bottom buttons stand as tall as the tallest of them needs and no
// taller: the card above takes the window's spare height, at the normal text size and the largest.
TEST_F(FlashcardPageTest, TheBottomButtonsAreAsTallAsTheTallestNeedsAndTheCardTakesTheRest)
{
    drive(sp->setInt("daily_learning_goal", 5));
    const struct
    {
        QSize window;
        double scale;
    } cases[] = {{QSize(420, 760), 1.0}, {QSize(360, 640), 1.0}, {QSize(360, 640), 1.6}};
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1x%2 at %3").arg(c.window.width()).arg(c.window.height()).arg(c.scale).toStdString());
        zt::resizeScreen(pages(), c.window);
        ScreenUtils::_instance().setWindow(&pages().window());
        ScreenUtils::_instance().didChangeMetrics();
        ASSERT_TRUE(zt::setTextScale(pages(), c.scale));
        attachOverlay();
        ASSERT_NE(openRoute(Routes::flashcardLearning, QVariantMap{{"bookId", kFlashcardPageBook}, {"isReviewMode", false}}), nullptr)
            << pages().errors().join(u'\n').toStdString();
        settle(800ms);
        animations.step(800ms);
        events();
        pages().render();
        // The shown one of the name (the wide and the narrow layout have parts of the same names).
        const std::function<QQuickItem *(QQuickItem *, const QString &)> shownIn = [&](QQuickItem *in, const QString &name) -> QQuickItem * {
            if (!in->isVisible())
                return nullptr;
            if (in->objectName() == name)
                return in;
            for (QQuickItem *child : in->childItems())
                if (QQuickItem *found = shownIn(child, name))
                    return found;
            return nullptr;
        };
        const auto button = [&](const char *name) { return shownIn(item("flashcardCardArea"), QString::fromLatin1(name)); };
        double tallest = 0;
        for (const char *name : {"flashcardFlipButton", "flashcardUnknownButton", "flashcardKnownButton"}) {
            ASSERT_NE(button(name), nullptr) << name;
            tallest = std::max(tallest, button(name)->implicitHeight());
        }
        for (const char *name : {"flashcardFlipButton", "flashcardUnknownButton", "flashcardKnownButton"})
            EXPECT_NEAR(button(name)->height(), tallest, 0.5) << name;
        leave();
    }
}

// A card that takes no gestures ignores drags and taps, yet turns on the trigger; turning to the
// back reports each time, turning to the front does not.
TEST_F(FlashcardPageTest, AnInertCardTurnsOnTheTrigger)
{
    QQuickItem *view = card(false);
    QSignalSpy back(view, SIGNAL(flippedToBack()));
    call(view, "panStart");
    drag(view, 200.0);
    EXPECT_EQ(view->property("dragX").toDouble(), 0.0);
    call(view, "handleTap");
    EXPECT_FALSE(view->property("isFlipped").toBool());
    view->setProperty("flipTrigger", 1);
    EXPECT_TRUE(view->property("isFlipped").toBool());
    view->setProperty("flipTrigger", 2);
    view->setProperty("flipTrigger", 3);
    EXPECT_EQ(back.count(), 2);
    // Three turns end on the back.
    animations.step(std::chrono::milliseconds(FlashcardSwipeRules::flipDuration()));
    events();
    EXPECT_TRUE(shown("flashcardBack"));
    EXPECT_TRUE(shown("flashcardTranslationCard"));
    EXPECT_FALSE(shown("flashcardExampleCard")) << "no example";
    EXPECT_FALSE(shown("flashcardDescriptionCard")) << "neither description nor note";
}

// The page over the stand-in's review deck of two: one card behind the first, none behind the
// last; after completion the bottom buttons are off; the pictures of the stack.
TEST_F(FlashcardPageTest, TheStackAndTheButtonsAfterCompletion)
{
    open(true);
    EXPECT_TRUE(shown("flashcardCurrent"));
    EXPECT_TRUE(shown("flashcardBehind1"));
    EXPECT_FALSE(shown("flashcardBehind2"));
    EXPECT_EQ(textOf("flashcardProgressText"), QStringLiteral("1/2"));
    tap("flashcardKnownButton");
    settle(400ms);
    EXPECT_EQ(session->currentIndex(), 1);
    EXPECT_FALSE(shown("flashcardBehind1")) << "nothing behind the last card";
    tap("flashcardUnknownButton");
    settle(800ms);
    EXPECT_TRUE(session->isCompleted());
    EXPECT_TRUE(shown("flashcardCompletion"));
    EXPECT_FALSE(shown("flashcardBottomBar"));
    session->handleSwipeRight();
    EXPECT_EQ(session->stats().unmasteredWordIds().size(), 1) << "swipes after completion change nothing";
}

// 再次学习 on the completion screen starts the practice round over the same cards, and the screen
// goes without a single QML warning (no binding reads the record after it is gone).
TEST_F(FlashcardPageTest, LearnAgainLeavesTheCompletionWithoutAWarning)
{
    QStringList warnings;
    QObject::connect(&pages().engine(), &QQmlEngine::warnings, &pages().engine(), [&](const QList<QQmlError> &list) {
        for (const QQmlError &warning : list)
            warnings << warning.toString();
    });
    open(false);
    for (int guard = 0; guard < 10 && !session->isCompleted(); ++guard) {
        tap("flashcardKnownButton");
        settle(400ms);
    }
    ASSERT_TRUE(session->isCompleted());
    settle(800ms); // the buttons come in after the trophy
    animations.step(800ms);
    events();
    ASSERT_TRUE(shown("flashcardCompletion"));
    QQuickItem *again = item("againButton");
    ASSERT_TRUE(zt::isShown(again));
    warnings.clear();
    tap(again);
    settle(800ms);
    animations.step(800ms);
    events();
    EXPECT_FALSE(session->isCompleted());
    EXPECT_TRUE(session->isPracticeMode());
    EXPECT_FALSE(shown("flashcardCompletion"));
    EXPECT_TRUE(shown("flashcardCurrent"));
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
}

// The completion screen on an upright phone shows its buttons at once; turned sideways (a short
// window) it scrolls, and the learner turns the wheel down to 调整目标 and 再次复习 and taps them.
TEST_F(FlashcardPageTest, OnAShortWindowTheCompletionButtonsCanBeScrolledTo)
{
    open(true, phone);
    for (int guard = 0; guard < 10 && !session->isCompleted(); ++guard) {
        session->handleSwipeRight();
        settle(400ms);
        animations.step(400ms);
        events();
    }
    ASSERT_TRUE(session->isCompleted());
    settle(800ms); // the buttons come in after the trophy
    animations.step(800ms);
    events();
    ASSERT_TRUE(shown("flashcardCompletion"));
    const auto inSight = [&](const QString &name) {
        const QRectF window(QPointF(), QSizeF(pages().window().size()));
        QQuickItem *target = item(name);
        return target && zt::isShown(target) && window.contains(sceneRect(target));
    };
    const QStringList buttons{QStringLiteral("mainButton"), QStringLiteral("adjustTargetButton"), QStringLiteral("againButton")};
    for (const QString &name : buttons)
        EXPECT_TRUE(inSight(name)) << name.toStdString() << " on an upright phone";

    pages().resize(QSize(760, 360));
    ScreenUtils::_instance().didChangeMetrics();
    settle(100ms);
    QQuickItem *screen = item(QStringLiteral("flashcardCompletion"));
    const QPointF over = screen->mapToScene(QPointF(screen->width() / 2, screen->height() / 2));
    ulong stamp = 1000;
    for (int turn = 0; turn < 12 && !inSight(QStringLiteral("againButton")); ++turn) {
        QWheelEvent wheel(over, pages().window().mapToGlobal(over), QPoint(), QPoint(0, -240), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        wheel.setTimestamp(stamp += 200);
        QGuiApplication::sendEvent(&pages().window(), &wheel);
        animations.step(0ms); // the flick's frames
        events();
    }
    EXPECT_TRUE(inSight(QStringLiteral("adjustTargetButton")));
    ASSERT_TRUE(inSight(QStringLiteral("againButton")));
    tap("againButton");
    settle(800ms);
    animations.step(800ms);
    events();
    EXPECT_TRUE(session->isPracticeMode()) << "再次复习 was reached";
    EXPECT_FALSE(shown("flashcardCompletion"));
}

// The goal-reached page's 去调整目标: back from the settings with a raised goal, the deck of today's
// next words is dealt at once.
TEST_F(FlashcardPageTest, TheGoalReachedPageFollowsARaisedGoal)
{
    drive(sp->setInt("daily_learning_goal", 5));
    open(false);
    for (int guard = 0; guard < 10 && !session->isCompleted(); ++guard) {
        tap("flashcardKnownButton");
        settle(400ms);
    }
    ASSERT_TRUE(session->isCompleted());
    leave();
    open(false);
    ASSERT_EQ(session->emptyReason(), LearningEmptyReason::dailyGoalCompleted);
    ASSERT_TRUE(shown("flashcardEmptyState"));
    tap("emptyAdjustButton");
    settle(600ms);
    animations.step(600ms);
    ASSERT_EQ(zf::Router::instance().current()->location(), Routes::studySettings);
    ASSERT_TRUE(drive(LearningGoalService::setDailyGoal(10)));
    zf::Router::instance().back();
    settle(800ms);
    animations.step(800ms);
    events();
    EXPECT_FALSE(session->emptyReason().has_value());
    EXPECT_EQ(session->cardCount(), 5);
    EXPECT_TRUE(shown("flashcardCurrent"));
}

// A learner's double click on a button that marks the card, slashes it or goes back acts on one
// card: the next card comes beside the button within the double click, and its second click would
// mark (or slash, or go back past) a card the learner never saw. Both layouts.
TEST_F(FlashcardPageTest, ADoubleClickOnAButtonActsOnOneCard)
{
    const struct
    {
        QSize size;
        const char *button;
        int before; // cards marked with single taps first
    } cases[] = {
        {phone, "flashcardKnownButton", 0},   {phone, "flashcardUnknownButton", 0},
        {phone, "flashcardFloatingSlash", 0}, {phone, "flashcardFloatingPrevious", 2},
        {desktop, "flashcardPanelKnown", 0},  {desktop, "flashcardPanelUnknown", 0},
        {desktop, "flashcardPanelSlash", 0},  {desktop, "flashcardPanelPrevious", 2},
    };
    drive(sp->setBool(QString::fromLatin1(DialogUtils::slashWordShownKey), true));
    // Room in the day's goal for every case's cards.
    drive(sp->setInt("daily_learning_goal", 40));
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.button << " at " << c.size.width() << "x" << c.size.height());
        open(false, c.size);
        attachDialogHost();
        ASSERT_GE(session->flashcards().size(), 3);
        for (int i = 0; i < c.before; ++i) {
            tap(c.size == phone ? "flashcardKnownButton" : "flashcardPanelKnown");
            settle(400ms);
            animations.step(400ms);
            events();
        }
        const int index = session->currentIndex();
        const auto cards = session->flashcards().size();
        QQuickItem *button = item(QString::fromLatin1(c.button));
        ASSERT_TRUE(zt::isShown(button));
        const QPoint at = button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint();
        QTest::mouseClick(&pages().window(), Qt::LeftButton, {}, at);
        QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;
        settle(100ms);
        QTest::mouseClick(&pages().window(), Qt::LeftButton, {}, at);
        settle(600ms);
        animations.step(400ms);
        events();
        const QString name = QString::fromLatin1(c.button);
        if (name.endsWith(QStringLiteral("Slash"))) {
            EXPECT_EQ(session->flashcards().size(), cards - 1);
            EXPECT_EQ(session->currentIndex(), index);
        } else if (name.endsWith(QStringLiteral("Previous"))) {
            EXPECT_EQ(session->currentIndex(), index - 1);
        } else {
            EXPECT_EQ(session->currentIndex(), index + 1);
            EXPECT_FALSE(session->isCompleted());
        }
        leave();
    }
}

// 上一张 tapped at once after the last card's swipe, while the answers go out before the pass over
// the not-mastered cards: nothing is taken back, and once the upload is answered the pass starts on
// its first card, from which 上一张 goes back to the swiped card.
TEST_F(FlashcardPageTest, BackWhileTheUploadBeforeThePassRunsTakesNoAnswerBack)
{
    open();
    const QList<FlashcardData> deck = session->flashcards();
    ASSERT_GE(deck.size(), 2);
    const int last = swipeTheLastCardWhileTheUploadIsHeld();
    ASSERT_GE(backend.heldCount(), 1) << "the upload before the pass is not on its way";
    ASSERT_TRUE(shown("flashcardFloatingPrevious"));
    tap("flashcardFloatingPrevious");
    settle(100ms);
    EXPECT_EQ(session->currentIndex(), last) << "the swiped card stays until the pass starts";
    EXPECT_EQ(session->masteredCount(), last) << "the card before the swiped one keeps its answer";
    EXPECT_EQ(session->stats().unmasteredWordIds(), QStringList{deck.last().id});

    backend.releaseHeld();
    settle(400ms);
    animations.step(400ms);
    events();
    ASSERT_TRUE(session->isPracticeMode());
    EXPECT_EQ(session->currentIndex(), last + 1) << "the pass starts on its first card";
    EXPECT_EQ(onTop(QStringLiteral("flashcardFrontWord"))->property("word").toString(), deck.last().word);
    EXPECT_EQ(session->masteredCount(), last);

    tap("flashcardFloatingPrevious");
    settle(100ms);
    EXPECT_EQ(session->currentIndex(), last) << "back on the swiped card";
}

// 斩 tapped while the upload before the pass over the not-mastered cards runs: the last card has
// been swiped away, so nothing is slashed, and the pass starts on that card. Slashed there, the
// pass's only card ends the session rather than giving way to the same word's first showing.
TEST_F(FlashcardPageTest, TheLastCardIsSlashedOnlyWhereItIsShown)
{
    drive(sp->setBool(QString::fromLatin1(DialogUtils::slashWordShownKey), true));
    open();
    attachDialogHost();
    const QList<FlashcardData> deck = session->flashcards();
    ASSERT_GE(deck.size(), 2);
    const int last = swipeTheLastCardWhileTheUploadIsHeld();
    ASSERT_GE(backend.heldCount(), 1) << "the upload before the pass is not on its way";
    tap("flashcardSlashTile");
    settle(600ms);
    EXPECT_EQ(backend.countFor(VocabularyApi::slashWordsPath), 0) << "the swiped-away card was slashed";
    EXPECT_EQ(session->flashcards().size(), deck.size());

    backend.releaseHeld();
    settle(400ms);
    animations.step(400ms);
    events();
    ASSERT_TRUE(session->isPracticeMode());
    EXPECT_EQ(session->currentIndex(), last + 1) << "the pass starts on its first card";
    ASSERT_NE(session->currentFlashcard(), std::nullopt);
    EXPECT_EQ(session->currentFlashcard()->id, deck.last().id);

    tap("flashcardSlashTile");
    settle(600ms);
    EXPECT_EQ(backend.countFor(VocabularyApi::slashWordsPath), 1) << "the card shown is slashed";
    EXPECT_TRUE(session->isCompleted()) << "the pass's only card was slashed";
    EXPECT_TRUE(shown("flashcardCompletion")) << "the slashed word is still on screen";
}

// A slash takes the card out of the deck under the same index: the cards behind follow the deck,
// not only the index.
TEST_F(FlashcardPageTest, TheCardsBehindFollowASlash)
{
    drive(sp->setBool(QString::fromLatin1(DialogUtils::slashWordShownKey), true));
    open();
    attachDialogHost();
    ASSERT_GE(session->flashcards().size(), 3);
    ASSERT_TRUE(shown("flashcardBehind1"));
    const QString third = session->flashcards().at(2).id;
    session->slashCurrentWord();
    settle(600ms);
    animations.step(300ms);
    events();
    ASSERT_EQ(session->currentIndex(), 0);
    ASSERT_EQ(session->flashcards().size(), 2);
    EXPECT_EQ(item("flashcardBehind1")->property("flashcard").toMap().value("id").toString(), third)
        << "the card behind is the one after the new current card";
    EXPECT_FALSE(shown("flashcardBehind2"));
}

// On the wide layout the card turns to its back; the next card, made after the turn, starts on
// its front; the hint under the card is whole.
TEST_F(FlashcardPageTest, TheWideCardTurnsAndTheNextStartsOnItsFront)
{
    open(true, desktop);
    ASSERT_TRUE(shown("flashcardActionPanel")) << "the wide layout";
    EXPECT_TRUE(zt::isShown(onTop("flashcardFront")));
    turnTheCard();
    EXPECT_TRUE(zt::isShown(onTop("flashcardBack")));
    EXPECT_FALSE(zt::isShown(onTop("flashcardFront")));
    EXPECT_TRUE(zt::isShown(onTop("flashcardTranslationCard")));
    tap("flashcardPanelKnown");
    settle(400ms);
    animations.step(400ms);
    events();
    ASSERT_EQ(session->currentIndex(), 1);
    EXPECT_TRUE(zt::isShown(onTop("flashcardFront"))) << "a new card shows its front";
    EXPECT_FALSE(zt::isShown(onTop("flashcardBack")));
    turnTheCard();
    EXPECT_TRUE(zt::isShown(onTop("flashcardBack"))) << "and turns on the next press";
    QQuickItem *hint = item("flashcardCardHintText");
    ASSERT_NE(hint, nullptr);
    EXPECT_FALSE(hint->property("truncated").toBool());
    const QRectF hintArea = sceneRect(hint);
    EXPECT_GE(hintArea.top(), sceneRect(item("flashcardStack")).bottom()) << "under the card";
    EXPECT_LE(hintArea.bottom(), pages().window().height());
}

// The community recordings on the card's back follow the sharing switch while the card is shown.
TEST_F(FlashcardPageTest, TheRecordingsFollowTheSharingSwitch)
{
    auto *settings = static_cast<FixedLearningStudySettings *>(
        zf::Container::instance().put<LearningStudySettings>(std::make_unique<FixedLearningStudySettings>()));
    open();
    turnTheCard();
    ASSERT_TRUE(zt::isShown(onTop("flashcardBack")));
    EXPECT_NE(onTop("flashcardRecordings"), nullptr) << "shared recordings while the switch is on";
    settings->setPronunciationSharingEnabled(false);
    events();
    EXPECT_EQ(onTop("flashcardRecordings"), nullptr) << "gone as soon as it is turned off";
    settings->setPronunciationSharingEnabled(true);
    events();
    EXPECT_NE(onTop("flashcardRecordings"), nullptr) << "and back when it is turned on again";
}

// The card on screen follows the study settings as they change: the front's Chinese meaning and
// the back's morphology sections.
TEST_F(FlashcardPageTest, TheCardOnScreenFollowsTheStudySettings)
{
    auto *settings = static_cast<FixedLearningStudySettings *>(
        zf::Container::instance().put<LearningStudySettings>(std::make_unique<FixedLearningStudySettings>()));
    open();
    ASSERT_TRUE(zt::isShown(onTop("flashcardFront")));
    EXPECT_FALSE(zt::isShown(onTop("flashcardFrontMeaning")));
    drive(sp->setBool(UserManager::_instance().getUserid() + QStringLiteral("flashcardFrontShowChinese"), true));
    settings->setPronunciationSharingEnabled(false); // any change of the settings is announced
    events();
    EXPECT_TRUE(zt::isShown(onTop("flashcardFrontMeaning"))) << "the shown front turns to the meaning";
    EXPECT_TRUE(zt::isShown(zt::findItem(item("flashcardBehind1"), QStringLiteral("flashcardFrontMeaning")))) << "so does the card behind";

    turnTheCard();
    EXPECT_NE(onTop("flashcardDeclension"), nullptr);
    settings->setMorphologyAnalysisEnabled(false);
    events();
    EXPECT_EQ(onTop("flashcardDeclension"), nullptr) << "the declension goes with the switch";
    settings->setMorphologyAnalysisEnabled(true);
    events();
    EXPECT_NE(onTop("flashcardDeclension"), nullptr);
}

// A tap outside closes the dialog and leaves the loop running; the card stays inert.
TEST_F(FlashcardPageTest, ATapOutsideClosesTheDialogAndTheLoopRunsOn)
{
    zf::Container::instance().putOrFind<BackgroundAudioService>([] { return std::make_unique<BackgroundAudioService>(); });
    open(true);
    tap("flashcardBrainwashButton");
    tap("brainwashStart");
    ASSERT_TRUE(session->brainwash()->isBrainwashMode());
    ASSERT_TRUE(shown("brainwashTitle"));
    QTest::mouseClick(&pages().window(), Qt::LeftButton, {}, QPoint(8, pages().window().height() - 8));
    animations.step(400ms);
    events();
    EXPECT_FALSE(shown("brainwashTitle")) << "closed";
    EXPECT_TRUE(session->brainwash()->isBrainwashMode()) << "the loop runs on";
    EXPECT_FALSE(item("flashcardCurrent")->property("isInteractive").toBool());
    EXPECT_EQ(session->stats().masteredCount() + session->stats().unmasteredWordIds().size(), 0)
        << "the tap reached no button under the dialog";
    tap("flashcardBrainwashButton");
    EXPECT_EQ(textOf("brainwashTitle"), QStringLiteral("闪卡洗脑训练中")) << "it opens again on the running loop";
    tap("brainwashStop");
}

// On a phone (360 and 320 px), at the normal and at the largest text size, the looped-listening
// dialog keeps inside the window before the loop starts and while it runs: no text past its sides
// (the speed chips go two to a line where four do not fit), each button's label whole, the buttons
// in reach (稍后再说 goes onto a line of its own rather than push 停止 and 暂停播放 past the
// dialog's edge), 屏幕常亮 beside the card's position rather than over it, and 暂停播放 still pauses.
TEST_F(FlashcardPageTest, TheLoopDialogStaysInsideThePhoneAtTheLargestTextSize)
{
    zf::Container::instance().putOrFind<BackgroundAudioService>([] { return std::make_unique<BackgroundAudioService>(); });
    const auto check = [this](const QStringList &buttons) {
        QQuickItem *card = item(QStringLiteral("brainwashTitle"));
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(zt::popupTextFaults(card), QStringList());
        for (const QString &name : buttons)
            EXPECT_TRUE(zt::wholeInSight(item(name))) << name.toStdString() << " is out of reach";
    };
    for (const int width : {360, 320})
    for (const double scale : {1.0, 1.6}) {
        SCOPED_TRACE(testing::Message() << width << " px, text at " << scale);
        zt::resizeScreen(pages(), QSize(width, 640));
        ASSERT_TRUE(zt::setTextScale(pages(), scale));
        open(true, QSize(width, 640));
        tap("flashcardBrainwashButton");
        animations.step(400ms);
        events();
        {
            SCOPED_TRACE("before the loop");
            check({QStringLiteral("brainwashLater"), QStringLiteral("brainwashStart")});
        }
        tap("brainwashStart");
        animations.step(400ms);
        events();
        ASSERT_TRUE(session->brainwash()->isBrainwashMode());
        {
            SCOPED_TRACE("while it runs");
            check({QStringLiteral("brainwashLater"), QStringLiteral("brainwashStop"), QStringLiteral("brainwashPauseResume")});
            QQuickItem *wakelock = item(QStringLiteral("brainwashWakelock"));
            ASSERT_TRUE(shown("brainwashWakelock"));
            EXPECT_LE(sceneRect(item(QStringLiteral("brainwashPosition"))).right(), sceneRect(wakelock).left())
                << "屏幕常亮 is drawn over the position";
        }
        tap("brainwashPauseResume");
        events();
        EXPECT_TRUE(session->brainwash()->isBrainwashPaused()) << "暂停播放 pauses";
        tap("brainwashStop");
        animations.step(400ms);
        events();
        leave();
    }
}

// Escape and Back close the dialog as its × does: the key stays with the dialog (the page is not
// left) and the loop runs on; with the word sheet open over it, the sheet closes first.
TEST_F(FlashcardPageTest, EscapeAndBackCloseTheDialogNotThePage)
{
    zf::Container::instance().putOrFind<BackgroundAudioService>([] { return std::make_unique<BackgroundAudioService>(); });
    open(true);
    const QString page = zf::Router::instance().current()->location();
    tap("flashcardBrainwashButton");
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Back}) {
        tap("brainwashManage");
        animations.step(400ms);
        events();
        ASSERT_TRUE(shown("selectorCounter")) << key << ": the word sheet is open";
        QTest::keyClick(&pages().window(), key);
        animations.step(400ms);
        events();
        EXPECT_FALSE(shown("selectorCounter")) << key << ": the sheet closes";
        EXPECT_TRUE(shown("brainwashTitle")) << key << ": the dialog stays under it";
    }
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Back}) {
        if (!shown("brainwashTitle"))
            tap("flashcardBrainwashButton");
        if (!session->brainwash()->isBrainwashMode())
            tap("brainwashStart");
        ASSERT_TRUE(shown("brainwashTitle")) << key;
        QTest::keyClick(&pages().window(), key);
        animations.step(400ms);
        events();
        EXPECT_FALSE(shown("brainwashTitle")) << key << ": closed";
        ASSERT_NE(zf::Router::instance().current(), nullptr);
        EXPECT_EQ(zf::Router::instance().current()->location(), page) << key << ": the page stays";
        EXPECT_TRUE(session->brainwash()->isBrainwashMode()) << key << ": the loop runs on";
    }
    session->stopBrainwash();
}

// The dialog's two views, and the chips: 1.5 lights "极速", 2.0 lights none.
TEST_F(FlashcardPageTest, TheBrainwashDialogsTwoViewsAndChips)
{
    zf::Container::instance().putOrFind<BackgroundAudioService>([] { return std::make_unique<BackgroundAudioService>(); });
    open(true);
    tap("flashcardBrainwashButton");
    EXPECT_TRUE(shown("brainwashTitle")) << "the dialog is open";
    EXPECT_EQ(textOf("brainwashTitle"), QStringLiteral("闪卡洗脑训练"));
    EXPECT_EQ(textOf("brainwashSelectedLine"), QStringLiteral("已选择 0 / 2 个"));
    EXPECT_FALSE(shown("brainwashProgress"));
    FlashcardBrainwashService *loop = session->brainwash();
    loop->setBrainwashPlaybackSpeed(1.5);
    events();
    EXPECT_EQ(item("brainwashChip_极速")->property("chosen").toBool(), true);
    loop->setBrainwashPlaybackSpeed(2.0);
    events();
    for (const char *chip : {"brainwashChip_慢速", "brainwashChip_正常", "brainwashChip_快速", "brainwashChip_极速"})
        EXPECT_FALSE(item(QString::fromUtf8(chip))->property("chosen").toBool()) << chip;
    tap("brainwashStart");
    EXPECT_TRUE(session->brainwash()->isBrainwashMode());
    EXPECT_EQ(textOf("brainwashTitle"), QStringLiteral("闪卡洗脑训练中"));
    EXPECT_TRUE(shown("brainwashProgress"));
    EXPECT_EQ(textOf("brainwashSelectedLine"), QStringLiteral("已选择 2 / 2 个"));
    EXPECT_FALSE(item("brainwashManage")->isEnabled());
    EXPECT_FALSE(item("flashcardCurrent")->property("isInteractive").toBool()) << "the card is inert while the loop runs";
    tap("brainwashStop");
    EXPECT_FALSE(session->brainwash()->isBrainwashMode());
}

// On a short window (a phone held sideways, a low desktop window) the dialog stays inside it: its
// settings scroll, the buttons under them stay in reach and work, and it opens again at its top.
TEST_F(FlashcardPageTest, OnAShortWindowTheBrainwashButtonsStayInReach)
{
    zf::Container::instance().putOrFind<BackgroundAudioService>([] { return std::make_unique<BackgroundAudioService>(); });
    struct Case
    {
        const char *name;
        QSize size;
        bool scrolls;
    };
    const Case cases[] = {
        {"a phone held sideways", QSize(760, 360), true},
        {"a low desktop window", QSize(1280, 520), true},
        {"a phone upright", phone, false},
    };
    // The wheel's turns each at their own time, as a hand gives them.
    ulong stamp = 1000;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        open(true, c.size);
        const QRectF window(QPointF(), QSizeF(pages().window().size()));
        const auto inSight = [&](const QString &name) {
            QQuickItem *target = item(name);
            return target && zt::isShown(target) && window.contains(sceneRect(target));
        };
        tap("flashcardBrainwashButton");
        animations.step(400ms);
        events();
        ASSERT_TRUE(inSight(QStringLiteral("brainwashStart")));
        tap("brainwashStart");
        ASSERT_TRUE(session->brainwash()->isBrainwashMode()) << "开始洗脑 was reached";
        EXPECT_TRUE(inSight(QStringLiteral("brainwashStop")));
        EXPECT_TRUE(inSight(QStringLiteral("brainwashPauseResume")));
        tap("brainwashPauseResume");
        EXPECT_TRUE(session->brainwash()->isBrainwashPaused()) << "暂停播放 was reached";
        tap("brainwashPauseResume");
        EXPECT_FALSE(session->brainwash()->isBrainwashPaused());

        // The wheel brings in the speed setting and its chips at the foot of the settings.
        QQuickItem *body = item(QStringLiteral("brainwashBody"));
        ASSERT_NE(body, nullptr);
        QQuickItem *title = item(QStringLiteral("brainwashTitle"));
        const QPointF over = title->mapToScene(QPointF(title->width() / 2, title->height() / 2));
        for (int turn = 0; turn < 12; ++turn) {
            QWheelEvent wheel(over, pages().window().mapToGlobal(over), QPoint(), QPoint(0, -240), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            wheel.setTimestamp(stamp += 200);
            QGuiApplication::sendEvent(&pages().window(), &wheel);
            animations.step(0ms); // the flick's frames
            events();
        }
        const QRectF sight = sceneRect(body);
        EXPECT_EQ(body->property("contentY").toReal() > body->property("originY").toReal(), c.scrolls);
        EXPECT_TRUE(sight.contains(sceneRect(item(QStringLiteral("brainwashSpeedSlider")))));
        QQuickItem *fast = item(QStringLiteral("brainwashChip_快速"));
        ASSERT_NE(fast, nullptr);
        EXPECT_TRUE(sight.contains(sceneRect(fast)));
        tap(fast);
        EXPECT_DOUBLE_EQ(session->brainwash()->brainwashPlaybackSpeed(), 1.25) << "快速 was reached";

        tap("brainwashLater");
        animations.step(400ms);
        events();
        ASSERT_FALSE(shown("brainwashTitle"));
        EXPECT_TRUE(session->brainwash()->isBrainwashMode()) << "稍后再说 leaves the loop playing";
        tap("flashcardBrainwashButton");
        animations.step(400ms);
        events();
        EXPECT_TRUE(sight.contains(sceneRect(title))) << "opened again at its top";
        ASSERT_TRUE(inSight(QStringLiteral("brainwashStop")));
        tap("brainwashStop");
        EXPECT_FALSE(session->brainwash()->isBrainwashMode());
        leave();
    }
}

// The pictures: a card dragged each way and its back, the stack, and the dialog's two views, on a
// phone and a 1280×720 window, light and dark.
TEST_F(FlashcardPageTest, Pictures)
{
    zf::Container::instance().putOrFind<BackgroundAudioService>([] { return std::make_unique<BackgroundAudioService>(); });
    for (const Shot &shot : shots()) {
        const QString name = QString::fromLatin1(shot.name);
        setDark(shot.dark);
        open(true, shot.size);
        EXPECT_TRUE(screenshot(QStringLiteral("flashcard-stack-%1.png").arg(name)));
        QQuickItem *current = item("flashcardCurrent");
        ASSERT_NE(current, nullptr);
        call(current, "panStart");
        drag(current, 70.0);
        EXPECT_TRUE(screenshot(QStringLiteral("flashcard-drag-right-%1.png").arg(name)));
        drag(current, -140.0);
        EXPECT_TRUE(screenshot(QStringLiteral("flashcard-drag-left-%1.png").arg(name)));
        drag(current, 70.0);
        current->setProperty("isDragging", false);
        session->toggleCard();
        animations.step(std::chrono::milliseconds(FlashcardSwipeRules::flipDuration()));
        events();
        EXPECT_TRUE(screenshot(QStringLiteral("flashcard-back-%1.png").arg(name)));
        tap("flashcardBrainwashButton");
        EXPECT_TRUE(screenshot(QStringLiteral("flashcard-brainwash-setup-%1.png").arg(name)));
        tap("brainwashStart");
        settle(600ms);
        EXPECT_TRUE(screenshot(QStringLiteral("flashcard-brainwash-running-%1.png").arg(name)));
        tap("brainwashStop");
        leave();
    }
}

