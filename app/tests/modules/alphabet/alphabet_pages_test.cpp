#include "screenshots.h"
#include <gtest/gtest.h>

#include "alphabet_fixture.h"
#include "large_text.h"
#include "text_fit.h"

#include "config/app_routes.h"
#include "modules/alphabet/alphabet_controller.h"

#include "container.h"
#include "router.h"
#include "utils/screen_utils.h"

#include <QQuickItem>
#include <QTest>
#include <QWheelEvent>

#include <chrono>
#include <functional>

using namespace std::chrono_literals;

namespace {

void tap(zt::PageHarness &pages, QQuickItem *item)
{
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(zt::isShown(item));
    const QPoint centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    QTest::mouseClick(&pages.window(), Qt::LeftButton, {}, centre);
    pages.render();
}

// A quick horizontal drag of dx pixels from the item's centre, released restMs after its last
// move (16: while still moving).
void swipeAcross(zt::PageHarness &pages, QQuickItem *item, int dx, int restMs = 16)
{
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(zt::isShown(item));
    QQuickWindow *window = &pages.window();
    const QPoint from = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    QTest::mousePress(window, Qt::LeftButton, {}, from, 20);
    for (int step = 1; step <= 10; ++step) {
        QTest::mouseMove(window, from + QPoint(dx * step / 10, 0), 16);
        pages.render();
    }
    QTest::mouseRelease(window, Qt::LeftButton, {}, from + QPoint(dx, 0), restMs);
    pages.render();
}

// The first shown item with this objectName (the letter page holds both of its layouts).
QQuickItem *shownItem(QQuickItem *under, const QString &name)
{
    if (!under)
        return nullptr;
    if (under->objectName() == name && zt::isShown(under))
        return under;
    for (QQuickItem *child : under->childItems())
        if (QQuickItem *found = shownItem(child, name))
            return found;
    return nullptr;
}

// Counts the letter cards the grid shows.
int shownCards(zt::PageHarness &pages)
{
    auto *grid = pages.findByObjectName(QStringLiteral("letterGrid"));
    return grid ? grid->property("count").toInt() : -1;
}

class AlphabetPhoneTest : public AlphabetTest
{
protected:
    QQuickItem *shown(const QString &name) { return shownItem(pages().window().contentItem(), name); }
    void SetUp() override
    {
        AlphabetTest::SetUp();
        startSpeech();
    }
    // The audio play button's action runs after its press animation.
    void pressPlay(QQuickItem *button)
    {
        tap(pages(), button);
        for (int i = 0; i < 40; ++i) {
            QTest::qWait(20);
            time.advance(20ms);
            pages().render();
        }
    }
};

// A learner's walk on a phone: the grid, a letter, its sound, a word, the next letter.
TEST_F(AlphabetPhoneTest, GridToLetterAndBack)
{
    ASSERT_NE(openRoute(Routes::alphabet), nullptr) << pages().errors().join(u'\n').toStdString();
    auto *controller = zf::Container::instance().find<AlphabetController>();
    pages().render();
    EXPECT_TRUE(pages().visibleTexts().contains(QStringLiteral("俄语字母")));
    EXPECT_FALSE(zt::isShown(find(QStringLiteral("sidePanel")))) << "a phone shows no side panel";
    EXPECT_EQ(shownCards(pages()), 33);
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("alphabet-page-phone.png"))));

    // The grid shows the filter held, and a card opens its place in the full list.
    controller->setFilter(QStringLiteral("vowel"));
    pages().render();
    EXPECT_EQ(shownCards(pages()), 10);
    bundled = {QStringLiteral("audio/fayingtwo/Е.m4a")};
    tap(pages(), find(QStringLiteral("letterCard_Е")));
    EXPECT_EQ(zf::Router::instance().depth(), 2);
    EXPECT_EQ(controller->currentIndex(), 5);
    EXPECT_EQ(shown(QStringLiteral("letterPosition"))->property("text").toString(), QStringLiteral("6 / 33"));
    EXPECT_TRUE(pages().visibleTexts().contains(QStringLiteral("字母详情")));
    EXPECT_TRUE(pages().visibleTexts().contains(QStringLiteral("左右滑动切换字母")));
    EXPECT_TRUE(shown(QStringLiteral("swipeLeftArrow")) != nullptr);
    time.advance(299ms);
    EXPECT_TRUE(sounds.events.isEmpty());
    time.advance(1ms);
    EXPECT_EQ(sounds.events, QStringList{QStringLiteral("asset:audio/fayingtwo/Е.m4a")});
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("alphabet-detail-phone.png"))));

    // The play button plays the letter; an example's button speaks its word.
    sounds.events.clear();
    pressPlay(shown(QStringLiteral("letterPlayButton")));
    EXPECT_EQ(sounds.events, QStringList{QStringLiteral("asset:audio/fayingtwo/Е.m4a")});
    sounds.events.clear();
    auto *exampleButton = shown(QStringLiteral("examplePlay_0"));
    ASSERT_NE(exampleButton, nullptr);
    // Bring the example into view in the scrolling column.
    auto *column = find(QStringLiteral("detailColumn"));
    ASSERT_NE(column, nullptr);
    column->setProperty("contentY", exampleButton->mapToItem(column->property("contentItem").value<QQuickItem *>(),
                                                             QPointF(0, 0)).y() - 100);
    pages().render();
    pressPlay(exampleButton);
    EXPECT_EQ(sounds.filtered(QStringLiteral("speech:")), QStringList{QStringLiteral("еда")});

    // A leftward swipe goes to Ё, the next letter, not the next vowel.
    ASSERT_TRUE(QMetaObject::invokeMethod(pages().findByObjectName(QStringLiteral("alphabetDetailPage")), "swiped",
                                          Q_ARG(double, -900.0)));
    pages().render();
    EXPECT_EQ(shown(QStringLiteral("letterPosition"))->property("text").toString(), QStringLiteral("7 / 33"));
    EXPECT_EQ(shown(QStringLiteral("detailUpper"))->property("text").toString(), QStringLiteral("Ё"));
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

// A speaker tapped while the letter's auto-play still waits keeps what the learner started: the
// auto-play neither plays the letter over the example word being spoken nor stops the letter's
// recording the learner just started to start it over. The recording's start is held, so the
// learner's playback is still starting when the wait ends.
TEST_F(AlphabetPhoneTest, ASpeakerTappedDuringTheAutoPlaysWaitKeepsWhatTheLearnerStarted)
{
    ASSERT_NE(openRoute(Routes::alphabet), nullptr) << pages().errors().join(u'\n').toStdString();
    auto *controller = zf::Container::instance().find<AlphabetController>();
    bundled = {QStringLiteral("audio/fayingtwo/Е.m4a"), QStringLiteral("audio/fayingtwo/E_diaeresis.m4a")};
    struct Case
    {
        const char *what;
        const char *button;
        QStringList heard;
    };
    const Case cases[] = {
        {"the letter's speaker", "letterPlayButton", {QStringLiteral("asset:audio/fayingtwo/Е.m4a")}},
        {"an example's speaker", "examplePlay_0", {QStringLiteral("speech:еда")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (zf::Router::instance().depth() > 1) {
            zf::Router::instance().back();
            pages().render();
            settle(1s);
        }
        tap(pages(), find(QStringLiteral("letterCard_Е")));
        ASSERT_EQ(controller->currentIndex(), 5);
        sounds.events.clear();
        starts.held = true;
        auto *button = shown(QString::fromLatin1(c.button));
        ASSERT_NE(button, nullptr);
        if (auto *column = find(QStringLiteral("detailColumn"))) {
            column->setProperty("contentY", std::max(0.0, button->mapToItem(column->property("contentItem").value<QQuickItem *>(),
                                                                            QPointF(0, 0)).y() - 100));
            pages().render();
        }
        // The button's action comes after its press animation, within the auto-play's wait.
        tap(pages(), button);
        for (int i = 0; i < 30; ++i) {
            QTest::qWait(20);
            pages().render();
        }
        const int stopsBefore = starts.stops;
        settle(AlphabetController::autoPlayDelay + 100ms);
        EXPECT_EQ(sounds.events, c.heard) << "the auto-play played over the learner's sound";
        EXPECT_EQ(starts.stops, stopsBefore) << "the auto-play stopped what the learner started";
        starts.held = false;
        settle(1s);
    }
    // Untouched, the letter's auto-play plays once its wait is over.
    sounds.events.clear();
    ASSERT_TRUE(QMetaObject::invokeMethod(pages().findByObjectName(QStringLiteral("alphabetDetailPage")), "swiped",
                                          Q_ARG(double, -900.0)));
    pages().render();
    time.advance(AlphabetController::autoPlayDelay);
    zt::processEvents();
    EXPECT_EQ(sounds.events, QStringList{QStringLiteral("asset:audio/fayingtwo/E_diaeresis.m4a")});
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

// The letter's speaker tapped, then a swipe at once: the speaker's action comes once its press
// animation is over, after the letter moved to has played by itself. The tap was for the letter
// left: the new letter is heard once, from its auto-play, not started over by the late tap.
TEST_F(AlphabetPhoneTest, ALetterSpeakerTappedJustBeforeASwipeLeavesTheNextLetterToItsAutoPlay)
{
    ASSERT_NE(openRoute(Routes::alphabet), nullptr) << pages().errors().join(u'\n').toStdString();
    auto *controller = zf::Container::instance().find<AlphabetController>();
    bundled = {QStringLiteral("audio/fayingtwo/Е.m4a"), QStringLiteral("audio/fayingtwo/E_diaeresis.m4a"),
               QStringLiteral("audio/fayingtwo/Д.m4a")};
    struct Case
    {
        const char *what;
        double velocity;
        const char *heard;
    };
    const Case cases[] = {
        {"to the next letter", -900.0, "asset:audio/fayingtwo/E_diaeresis.m4a"},
        {"to the previous letter", 900.0, "asset:audio/fayingtwo/Д.m4a"},
    };
    tap(pages(), find(QStringLiteral("letterCard_Е")));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        controller->setCurrentIndex(5);
        settle(1s);
        sounds.events.clear();
        tap(pages(), shown(QStringLiteral("letterPlayButton")));
        ASSERT_TRUE(QMetaObject::invokeMethod(pages().findByObjectName(QStringLiteral("alphabetDetailPage")), "swiped",
                                              Q_ARG(double, c.velocity)));
        pages().render();
        time.advance(AlphabetController::autoPlayDelay);
        zt::processEvents();
        ASSERT_EQ(sounds.events, QStringList{QString::fromUtf8(c.heard)}) << "the letter moved to plays by itself";
        // The press animation runs on real time.
        for (int i = 0; i < 30; ++i) {
            QTest::qWait(20);
            pages().render();
        }
        settle(1s);
        EXPECT_EQ(sounds.events, QStringList{QString::fromUtf8(c.heard)}) << sounds.events.join(u' ').toStdString();
    }
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

// A drag across the letter page moves by one letter, wherever on the page it starts: over the
// letter itself and over the scrolling sections. A drag that came to rest before the release
// moves nowhere.
TEST_F(AlphabetPhoneTest, ADragAcrossTheLetterPageMovesToTheNeighbour)
{
    ASSERT_NE(openRoute(Routes::alphabet), nullptr) << pages().errors().join(u'\n').toStdString();
    auto *controller = zf::Container::instance().find<AlphabetController>();
    tap(pages(), find(QStringLiteral("letterCard_Е")));
    ASSERT_EQ(controller->currentIndex(), 5);
    struct Case
    {
        const char *over;
        int dx;
        int restMs;
        int index;
    };
    for (const Case &move : {Case{"detailUpper", -160, 16, 6}, Case{"letterHint", 160, 16, 5}, Case{"letterHint", 160, 16, 4},
                             Case{"letterPosition", -160, 16, 5}, Case{"letterHint", -160, 500, 5},
                             Case{"detailUpper", 160, 300, 5}}) {
        SCOPED_TRACE(std::string(move.over) + " " + std::to_string(move.dx) + " rest " + std::to_string(move.restMs));
        swipeAcross(pages(), shown(QString::fromLatin1(move.over)), move.dx, move.restMs);
        EXPECT_EQ(controller->currentIndex(), move.index);
        EXPECT_EQ(shown(QStringLiteral("letterPosition"))->property("text").toString(),
                  QString::number(move.index + 1) + QStringLiteral(" / 33"));
    }
}

TEST_F(AlphabetPhoneTest, TheEndsOfTheAlphabetShowOneArrow)
{
    ASSERT_NE(openRoute(Routes::alphabet), nullptr) << pages().errors().join(u'\n').toStdString();
    auto *controller = zf::Container::instance().find<AlphabetController>();
    tap(pages(), find(QStringLiteral("letterCard_А")));
    EXPECT_FALSE(shown(QStringLiteral("swipeLeftArrow")) != nullptr);
    EXPECT_TRUE(shown(QStringLiteral("swipeRightArrow")) != nullptr);
    controller->swipeEnded(900);
    EXPECT_EQ(controller->currentIndex(), 0);

    controller->setCurrentIndex(32);
    pages().render();
    ASSERT_TRUE(shown(QStringLiteral("swipeLeftArrow")) != nullptr);
    EXPECT_FALSE(shown(QStringLiteral("swipeRightArrow")) != nullptr);
    // The arrows are icons of the icon font, not arrow characters of the text face.
    EXPECT_EQ(shown(QStringLiteral("swipeLeftArrow"))->property("name").toString(), QStringLiteral("arrow_back"));
    EXPECT_EQ(shown(QStringLiteral("letterPosition"))->property("text").toString(), QStringLiteral("33 / 33"));
    // The handwritten forms follow the chosen font.
    controller->setHandwritingFont(QStringLiteral("GreatVibes"));
    pages().render();
    EXPECT_EQ(shown(QStringLiteral("handwritten"))->property("font").value<QFont>().family(),
              controller->handwritingFamily());
}

TEST_F(AlphabetPhoneTest, TheSettingsSheetOpensAndCloses)
{
    ASSERT_NE(openRoute(Routes::alphabet), nullptr) << pages().errors().join(u'\n').toStdString();
    // The sheet's open and close transitions.
    auto transition = [&] {
        for (int i = 0; i < 30; ++i) {
            QTest::qWait(20);
            pages().render();
        }
    };
    QObject *sheet = pages().root()->findChild<QObject *>(QStringLiteral("settingsSheet"));
    ASSERT_NE(sheet, nullptr);
    auto open = [&] {
        tap(pages(), find(QStringLiteral("settingsButton")));
        transition();
        ASSERT_TRUE(sheet->property("opened").toBool());
    };
    open();
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("alphabet-settings-phone.png"))));
    // The sheet's drag leaves the choices their taps.
    tap(pages(), find(QStringLiteral("alphabet_GreatVibes")));
    EXPECT_EQ(zf::Container::instance().find<AlphabetController>()->handwritingFont(), QStringLiteral("GreatVibes"));
    ASSERT_TRUE(QMetaObject::invokeMethod(sheet, "close"));
    transition();
    EXPECT_FALSE(sheet->property("visible").toBool());

    // Escape and Back close the sheet and leave the page.
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Back}) {
        SCOPED_TRACE(key);
        open();
        QTest::keyClick(&pages().window(), key);
        transition();
        EXPECT_FALSE(sheet->property("visible").toBool());
        EXPECT_EQ(zf::Router::instance().depth(), 1);
    }

    // A drag down on the sheet: a short one springs back, past a quarter of its height it closes,
    // and a fast one that came to rest before the release springs back too; one that starts on a
    // choice moves the sheet as well and chooses nothing, and so does one from a band along the
    // sheet's edges (above its title, beside its rows, below its last choices).
    struct Drag
    {
        double share;
        int restMs;
        bool closes;
        const char *onChoice = nullptr; // a choice, or a band along the sheet's edges
    };
    for (const Drag &drag : {Drag{0.1, 16, false}, Drag{0.4, 16, true}, Drag{0.2, 400, false},
                             Drag{0.1, 16, false, "alphabet_human"}, Drag{0.4, 16, true, "alphabet_machine"},
                             Drag{0.1, 16, false, "top band"}, Drag{0.4, 16, true, "top band"},
                             Drag{0.4, 16, true, "left side"}, Drag{0.4, 16, true, "right side"},
                             Drag{0.1, 16, false, "bottom band"}, Drag{0.4, 16, true, "bottom band"}}) {
        SCOPED_TRACE(std::to_string(drag.share) + " rest " + std::to_string(drag.restMs) + (drag.onChoice ? drag.onChoice : ""));
        open();
        auto *face = find(QStringLiteral("closeSettingsButton"));
        ASSERT_NE(face, nullptr);
        const double top = face->mapToScene(QPointF(0, 0)).y();
        const int dy = int(sheet->property("height").toDouble() * drag.share);
        const QString typeBefore = zf::Container::instance().find<AlphabetController>()->pronunciationType();
        // Left of the close button, on the sheet's title row, or on a choice.
        const bool edge = drag.onChoice && zt::isSheetEdge(drag.onChoice);
        QQuickItem *choice = drag.onChoice && !edge ? find(QString::fromLatin1(drag.onChoice)) : nullptr;
        const QPoint from = edge     ? zt::sheetEdgePoint(face, drag.onChoice)
                            : choice ? choice->mapToScene(QPointF(choice->width() / 2, choice->height() / 2)).toPoint()
                                     : face->mapToScene(QPointF(-80, face->height() / 2)).toPoint();
        QTest::mousePress(&pages().window(), Qt::LeftButton, {}, from, 20);
        for (int step = 1; step <= 10; ++step) {
            QTest::mouseMove(&pages().window(), from + QPoint(0, dy * step / 10), 8);
            pages().render();
        }
        EXPECT_NEAR(face->mapToScene(QPointF(0, 0)).y(), top + dy, 1.5) << "the sheet follows the finger";
        QTest::mouseRelease(&pages().window(), Qt::LeftButton, {}, from + QPoint(0, dy), drag.restMs);
        transition();
        EXPECT_EQ(sheet->property("visible").toBool(), !drag.closes);
        EXPECT_EQ(zf::Container::instance().find<AlphabetController>()->pronunciationType(), typeBefore) << "a drag chooses nothing";
        if (!drag.closes) {
            EXPECT_NEAR(face->mapToScene(QPointF(0, 0)).y(), top, 0.5) << "back in place";
            ASSERT_TRUE(QMetaObject::invokeMethod(sheet, "close"));
            transition();
        }
    }
}

// While the settings sheet is open, a wheel over it or over the grid above leaves the grid still,
// and Tab keeps the keys in the sheet.
TEST_F(AlphabetPhoneTest, TheOpenSettingsSheetKeepsTheWheelAndTheKeys)
{
    ASSERT_NE(openRoute(Routes::alphabet), nullptr) << pages().errors().join(u'\n').toStdString();
    QQuickItem *grid = find(QStringLiteral("letterGrid"));
    ASSERT_NE(grid, nullptr);
    const double top = grid->property("contentY").toDouble();
    tap(pages(), find(QStringLiteral("settingsButton")));
    QTest::qWait(400);
    pages().render();
    QObject *sheet = pages().root()->findChild<QObject *>(QStringLiteral("settingsSheet"));
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(sheet->property("opened").toBool());
    QQuickWindow *window = &pages().window();
    for (const QPointF at : {QPointF(window->width() / 2.0, 200), QPointF(window->width() / 2.0, window->height() - 60)}) {
        QWheelEvent wheel(at, window->mapToGlobal(at), QPoint(), QPoint(0, -240), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        for (int i = 0; i < 5; ++i)
            QCoreApplication::sendEvent(window, &wheel);
        QTest::qWait(100);
        pages().render();
        EXPECT_EQ(grid->property("contentY").toDouble(), top) << "a wheel at " << at.y() << " scrolled the grid";
    }
    for (int i = 0; i < 8; ++i) {
        QTest::keyClick(window, Qt::Key_Tab);
        bool inPopup = false;
        for (QQuickItem *item = window->activeFocusItem(); item; item = item->parentItem())
            inPopup = inPopup || item->metaObject()->className() == QByteArray("QQuickPopupItem");
        EXPECT_TRUE(inPopup) << "Tab " << i;
    }
}

// A compact window that grows shows the side panel with the filter held.
TEST_F(AlphabetPhoneTest, GrowingTheWindowShowsTheSidePanel)
{
    ASSERT_NE(openRoute(Routes::alphabet), nullptr) << pages().errors().join(u'\n').toStdString();
    zf::Container::instance().find<AlphabetController>()->setFilter(QStringLiteral("consonant"));
    ScreenUtils::_instance().setWindow(&pages().window());
    pages().resize(QSize(1400, 1250));
    ScreenUtils::_instance().didChangeMetrics();
    pages().render();
    pages().render();
    EXPECT_TRUE(zt::isShown(find(QStringLiteral("sidePanel"))));
    EXPECT_EQ(find(QStringLiteral("filter_consonant"))->property("selected").toBool(), true);
    EXPECT_EQ(find(QStringLiteral("filter_all"))->property("selected").toBool(), false);
    EXPECT_EQ(shownCards(pages()), 23);
}

// The grid with the text as large as the learner can make it: every card shows its capital, its
// small letter and its sound whole inside the card, on a phone as on a laptop.
TEST_F(AlphabetPhoneTest, TheLetterCardsHoldTheirLettersAtEveryTextSize)
{
    ASSERT_NE(openRoute(Routes::alphabet), nullptr) << pages().errors().join(u'\n').toStdString();
    ScreenUtils::_instance().setWindow(&pages().window());
    const auto sceneBox = [](const QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    const struct
    {
        QSize window;
        double scale;
    } cases[] = {{QSize(360, 640), 1.0}, {QSize(360, 640), 1.6}, {QSize(320, 640), 1.35}, {QSize(1280, 800), 1.6}};
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1x%2 at %3").arg(c.window.width()).arg(c.window.height()).arg(c.scale).toStdString());
        pages().resize(c.window);
        ScreenUtils::_instance().didChangeMetrics();
        ASSERT_TRUE(zt::setTextScale(pages(), c.scale));
        pages().render();
        for (const QString letter : {QStringLiteral("А"), QStringLiteral("Ж"), QStringLiteral("Щ")}) {
            QQuickItem *card = shown(QStringLiteral("letterCard_") + letter);
            ASSERT_NE(card, nullptr) << letter.toStdString();
            const QRectF box = sceneBox(card).adjusted(-0.5, -0.5, 0.5, 0.5);
            int texts = 0;
            std::function<void(QQuickItem *)> check = [&](QQuickItem *item) {
                if (item->inherits("QQuickText")) {
                    ++texts;
                    EXPECT_TRUE(box.contains(sceneBox(item)))
                        << item->property("text").toString().toStdString() << " runs past the card of " << letter.toStdString();
                }
                for (QQuickItem *child : item->childItems())
                    check(child);
            };
            check(card);
            EXPECT_EQ(texts, 3) << letter.toStdString();
        }
        EXPECT_TRUE(zt::clippedTexts(find(QStringLiteral("letterGrid"))).isEmpty());
    }
}

// Every letter's page at the largest text size, on a phone, a narrow phone and a low window: no
// text of it is cut or wider than its box, and each example word stays inside its card (the
// longest, "электричество", on a 320 px phone).
TEST_F(AlphabetPhoneTest, EveryLettersPageReadsWholeAtTheLargestTextSize)
{
    ASSERT_NE(openRoute(Routes::alphabet), nullptr) << pages().errors().join(u'\n').toStdString();
    auto *controller = zf::Container::instance().find<AlphabetController>();
    ScreenUtils::_instance().setWindow(&pages().window());
    ASSERT_TRUE(zt::setTextScale(pages(), 1.6));
    tap(pages(), find(QStringLiteral("letterCard_А")));
    ASSERT_EQ(controller->currentIndex(), 0);
    auto *page = pages().findByObjectName(QStringLiteral("alphabetDetailPage"));
    ASSERT_NE(page, nullptr);
    const auto sceneBox = [](const QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    for (const QSize size : {QSize(360, 640), QSize(320, 568), QSize(760, 360)}) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toStdString());
        pages().resize(size);
        ScreenUtils::_instance().didChangeMetrics();
        pages().render();
        while (controller->currentIndex() > 0) {
            ASSERT_TRUE(QMetaObject::invokeMethod(page, "swiped", Q_ARG(double, 900.0)));
            pages().render();
        }
        for (int letter = 0; letter < controller->letters().size(); ++letter) {
            ASSERT_EQ(controller->currentIndex(), letter);
            SCOPED_TRACE(controller->letters().at(letter).letter.toStdString());
            const QStringList clipped = zt::clippedTexts(page);
            EXPECT_TRUE(clipped.isEmpty()) << clipped.join(QStringLiteral(", ")).toStdString() << " cut or wider than its box";
            for (int i = 0; QQuickItem *example = shown(QStringLiteral("example_%1").arg(i)); ++i) {
                const QRectF card = sceneBox(example).adjusted(-0.5, -0.5, 0.5, 0.5);
                for (QQuickItem *text : zt::visibleTextItems(example)) {
                    const QRectF own = sceneBox(text);
                    const QRectF drawn(own.topLeft(), QSizeF(text->property("contentWidth").toReal(),
                                                             text->property("contentHeight").toReal()));
                    EXPECT_TRUE(card.contains(drawn)) << text->property("text").toString().toStdString() << " runs past its card";
                }
            }
            ASSERT_TRUE(QMetaObject::invokeMethod(page, "swiped", Q_ARG(double, -900.0)));
            pages().render();
        }
    }
}

// A learner scrolls down a letter's sections to its example words, then swipes to the next
// letter: the page stays on screen from letter to letter, and the new letter starts at its top,
// on a phone's single column as in the sections' column of a low wide window.
TEST_F(AlphabetPhoneTest, TheNextLetterShowsFromTheTop)
{
    struct Case
    {
        const char *layout;
        QSize size;
        const char *scroll;
    };
    const Case cases[] = {{"phone", QSize(420, 760), "detailColumn"}, {"low wide window", QSize(1000, 600), "sectionsScroll"}};
    ASSERT_NE(openRoute(Routes::alphabet), nullptr) << pages().errors().join(u'\n').toStdString();
    auto *controller = zf::Container::instance().find<AlphabetController>();
    ScreenUtils::_instance().setWindow(&pages().window());
    tap(pages(), find(QStringLiteral("letterCard_Б")));
    ASSERT_EQ(controller->currentIndex(), 1);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.layout);
        pages().resize(c.size);
        ScreenUtils::_instance().didChangeMetrics();
        pages().render();
        pages().render();
        for (int step = 0; step < 2; ++step) {
            SCOPED_TRACE(step);
            const int index = controller->currentIndex();
            QQuickItem *scroll = shown(QString::fromLatin1(c.scroll));
            ASSERT_NE(scroll, nullptr);
            const qreal top = scroll->property("originY").toReal();
            ASSERT_GT(scroll->property("contentHeight").toReal(), scroll->height() + 60) << "the sections scroll at this size";
            pages().dragUp(scroll, 300, 20);
            zt::runUntil([scroll] { return !scroll->property("moving").toBool(); }, 3s);
            pages().render();
            ASSERT_GT(scroll->property("contentY").toReal(), top + 40) << "the drag scrolled the sections";
            ASSERT_TRUE(QMetaObject::invokeMethod(pages().findByObjectName(QStringLiteral("alphabetDetailPage")), "swiped",
                                                  Q_ARG(double, -900.0)));
            pages().render();
            ASSERT_EQ(controller->currentIndex(), index + 1);
            EXPECT_EQ(scroll->property("contentY").toReal(), scroll->property("originY").toReal())
                << "the next letter from its top";
        }
    }
}

class AlphabetDesktopTest : public AlphabetTest
{
protected:
    QQuickItem *shown(const QString &name) { return shownItem(pages().window().contentItem(), name); }
    AlphabetDesktopTest() : AlphabetTest(QSize(1400, 1250)) {}
};

TEST_F(AlphabetDesktopTest, SidePanelFiltersTheGrid)
{
    startSpeech();
    ASSERT_NE(openRoute(Routes::alphabet), nullptr) << pages().errors().join(u'\n').toStdString();
    pages().render();
    EXPECT_TRUE(zt::isShown(find(QStringLiteral("sidePanel"))));
    const QStringList texts = pages().visibleTexts();
    for (const char *text : {"字母统计", "总字母", "元音", "辅音", "已学习", "字母分类", "全部字母", "元音字母", "辅音字母",
                             "学习进度", "总体进度", "100%"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
    EXPECT_EQ(find(QStringLiteral("stat_总字母"))->property("text").toString(), QStringLiteral("33"));
    EXPECT_EQ(find(QStringLiteral("stat_元音"))->property("text").toString(), QStringLiteral("10"));
    EXPECT_EQ(find(QStringLiteral("stat_辅音"))->property("text").toString(), QStringLiteral("23"));
    EXPECT_EQ(find(QStringLiteral("stat_已学习"))->property("text").toString(), QStringLiteral("33"));
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("alphabet-page-desktop.png"))));

    tap(pages(), find(QStringLiteral("filter_vowel")));
    EXPECT_EQ(zf::Container::instance().find<AlphabetController>()->currentFilter(), QStringLiteral("vowel"));
    EXPECT_EQ(shownCards(pages()), 10);
    tap(pages(), find(QStringLiteral("filter_consonant")));
    EXPECT_EQ(shownCards(pages()), 23);
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("alphabet-consonants-desktop.png"))));

    tap(pages(), find(QStringLiteral("letterCard_Ж")));
    EXPECT_EQ(shown(QStringLiteral("letterPosition"))->property("text").toString(), QStringLiteral("8 / 33"));
    EXPECT_TRUE(pages().visibleTexts().contains(QStringLiteral("жизнь")));
    EXPECT_TRUE(pages().visibleTexts().contains(QStringLiteral("生命")));
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("alphabet-detail-desktop.png"))));
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

// On a large screen the letter stands on the left and the sections scroll on the right: a drag
// over either half changes the letter.
TEST_F(AlphabetDesktopTest, ADragOverEitherHalfOfTheLetterPageMovesToTheNeighbour)
{
    startSpeech();
    ASSERT_NE(openRoute(Routes::alphabet), nullptr) << pages().errors().join(u'\n').toStdString();
    auto *controller = zf::Container::instance().find<AlphabetController>();
    tap(pages(), find(QStringLiteral("letterCard_Ж")));
    ASSERT_EQ(controller->currentIndex(), 7);
    swipeAcross(pages(), shown(QStringLiteral("detailUpper")), -200);
    EXPECT_EQ(controller->currentIndex(), 8);
    swipeAcross(pages(), shown(QStringLiteral("letterHint")), 200);
    EXPECT_EQ(controller->currentIndex(), 7);
    swipeAcross(pages(), shown(QStringLiteral("letterHint")), -200);
    EXPECT_EQ(controller->currentIndex(), 8);
}

// A swipe that starts on something tappable (the letter's play button, an example word, its play
// button) still changes the letter, and speaks no word on its way; a tap on an example speaks it.
TEST_F(AlphabetDesktopTest, ASwipeStartingOnAButtonOrAnExampleChangesTheLetter)
{
    startSpeech();
    ASSERT_NE(openRoute(Routes::alphabet), nullptr) << pages().errors().join(u'\n').toStdString();
    auto *controller = zf::Container::instance().find<AlphabetController>();
    tap(pages(), find(QStringLiteral("letterCard_Ж")));
    ASSERT_EQ(controller->currentIndex(), 7);
    struct Case
    {
        const char *over;
        int dx;
        int index;
    };
    for (const Case &move : {Case{"letterPlayButton", -200, 8}, Case{"examplePlay_0", 200, 7}, Case{"example_1", -200, 8},
                             Case{"example_0", 200, 7}}) {
        SCOPED_TRACE(move.over);
        sounds.events.clear();
        swipeAcross(pages(), shown(QString::fromLatin1(move.over)), move.dx);
        EXPECT_EQ(controller->currentIndex(), move.index);
        EXPECT_TRUE(sounds.filtered(QStringLiteral("speech:")).isEmpty()) << "no word is spoken by a swipe";
    }
    // A tap anywhere on an example, its word included, speaks that word.
    sounds.events.clear();
    tap(pages(), shown(QStringLiteral("example_1")));
    EXPECT_EQ(sounds.filtered(QStringLiteral("speech:")).size(), 1);
}

} // namespace
