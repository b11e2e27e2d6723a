#include "screenshots.h"
#include <gtest/gtest.h>

#include "reading_detail_fixture.h"
#include "large_text.h"
#include "screen_size.h"

#include "modules/follow_reading/follow_reading_dialog.h"
#include "modules/reading/api/reading_api.h"
#include "modules/reading/history/reading_history_controller.h"
#include "modules/reading/history/reading_history_service.h"
#include "modules/reading/reading_controller.h"

#include "app.h"
#include "config/app_routes.h"
#include "global/services/theme_service.h"

#include "router.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QWheelEvent>

#include <functional>
#include <ostream>
#include <string>

using namespace std::chrono_literals;

namespace {

class ReadingDetailPageTest : public ReadingDetailTest
{
protected:
    explicit ReadingDetailPageTest(QSize size = QSize(420, 760)) : ReadingDetailTest(size) {}

    void SetUp() override
    {
        ReadingDetailTest::SetUp();
        App::configure();
    }
    ReadingDetailController *controller() { return zf::Container::instance().tryFind<ReadingDetailController>(); }
    // Opens the article page of `id` and waits for its article.
    QQuickItem *openArticle(const QString &id)
    {
        QQuickItem *page = openRoute(Routes::readingDetail + QStringLiteral("?id=") + id);
        EXPECT_NE(page, nullptr) << pages().errors().join(u'\n').toStdString();
        EXPECT_TRUE(settle([&] { return controller() && controller()->hasArticle() && !controller()->isLoading(); }));
        pages().render();
        return page;
    }
    // Taps the intensive listening button and waits for its sheet to have risen.
    bool openIntensiveSheet()
    {
        pages().tap(find(QStringLiteral("intensiveButton")));
        return settle([&] {
            QQuickItem *panel = inWindow(QStringLiteral("sheetPanel"));
            return panel && qFuzzyIsNull(panel->property("rise").toReal());
        });
    }
    // Activates the link of word `index` in the paragraph text named `name`, as a click does.
    void tapWord(const QString &name, int index)
    {
        QQuickItem *text = find(name);
        ASSERT_NE(text, nullptr);
        QQuickItem *label = zt::findItem(text, QStringLiteral("clickableTextDottedLabel"));
        ASSERT_NE(label, nullptr);
        ASSERT_TRUE(label->isVisible());
        QMetaObject::invokeMethod(label, "linkActivated", Q_ARG(QString, QString::number(index)));
        time.advance(1s); // past the logger's burst filter
    }
    QQuickItem *inWindow(const QString &name) { return zt::findItem(pages().window().contentItem(), name); }
    // A learner's double click at `at`: the first click, what it brings drawn (once `firstTook`
    // holds: on a busy machine the speech's answer to the first click can come late), then the
    // second click within the double-click interval (QTest moves its clock past the interval after
    // a release), so that the window makes the pair a double click.
    void doubleClickAt(const QPoint &at, const std::function<bool()> &firstTook)
    {
        QQuickWindow &window = pages().window();
        QTest::mouseClick(&window, Qt::LeftButton, {}, at);
        QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;
        pass(100ms);
        ASSERT_TRUE(settle(firstTook, 3000)) << "the first click did not take";
        pages().render();
        QTest::mouseClick(&window, Qt::LeftButton, {}, at);
        pass(300ms);
        pages().render();
    }
    // A double click on the read-aloud panel's round play button, in the panel `panel`, does what
    // its first click does: it reads the article (the pause icon it turns into, a stop, takes no
    // second click), and once reading, it stops (the play icon that comes back starts nothing).
    void expectPlayButtonActsOnceOnADoubleClick(const QString &panel)
    {
        QQuickItem *play = zt::findItem(find(panel), QStringLiteral("controlsPlayButton"));
        ASSERT_TRUE(zt::isShown(play));
        const QPoint centre = play->mapToScene(QPointF(play->width() / 2, play->height() / 2)).toPoint();
        doubleClickAt(centre, [&] { return controller()->isPlaying(); });
        EXPECT_TRUE(controller()->isReadingArticle()) << "the second click stopped the reading";
        ASSERT_TRUE(settle([&] { return playing(); }));
        // The reading may have moved the page under the panel meanwhile: the button is found again.
        play = zt::findItem(find(panel), QStringLiteral("controlsPlayButton"));
        ASSERT_TRUE(zt::isShown(play));
        const QPoint pause = play->mapToScene(QPointF(play->width() / 2, play->height() / 2)).toPoint();
        doubleClickAt(pause, [&] { return !controller()->isPlaying(); });
        EXPECT_FALSE(controller()->isReadingArticle()) << "the second click read the article again";
        EXPECT_TRUE(settle([&] { return !controller()->isPlaying(); }));
    }
    // The rate label of the read-aloud panel `panel` reads the rate the controller holds, shown
    // whole; a rate beside the slider keeps the slider clear of it.
    void expectRateFollowsTheSlider(QQuickItem *panel)
    {
        QQuickItem *rate = zt::findItem(panel, QStringLiteral("rateLabel"));
        QQuickItem *slider = zt::findItem(panel, QStringLiteral("rateSlider"));
        ASSERT_TRUE(rate && slider);
        const bool besideSlider = rate->parentItem() == slider->parentItem();
        const std::pair<double, const char *> rates[] = {{0.25, "+50%"}, {0.5, "+100%"}, {-0.5, "-100%"}, {-0.05, "-10%"}, {0.0, "+0%"}};
        for (const auto &[value, label] : rates) {
            controller()->setReadingRate(value);
            pages().render();
            EXPECT_EQ(rate->property("text").toString(), QString::fromLatin1(label)) << value;
            EXPECT_EQ(slider->property("value").toDouble(), value);
            EXPECT_LE(rate->property("contentWidth").toDouble(), rate->width() + 0.5) << label;
            if (besideSlider) {
                const QRectF row = rate->parentItem()->mapRectToScene(QRectF(0, 0, rate->parentItem()->width(), 1));
                EXPECT_LE(rate->mapToScene(QPointF(rate->width(), 0)).x(), row.right() + 0.5);
                EXPECT_LE(slider->mapToScene(QPointF(slider->width(), 0)).x(), rate->mapToScene(QPointF(0, 0)).x() + 0.5);
            }
        }
    }
    QStringList windowTexts()
    {
        pages().render();
        return zt::shownTexts(pages().window().contentItem());
    }
};

TEST_F(ReadingDetailPageTest, PhonePageHandsTappedWordsToTheLookUpAsWritten)
{
    serveLocal({QStringLiteral("Москва́ — столица."), QStringLiteral("Кто-то читает книгу.")},
               QStringLiteral("莫斯科是首都。\n\n有人在读书。"));
    openArticle(QStringLiteral("local"));
    const QStringList texts = pages().visibleTexts();
    for (const char *text : {"正文内容", "朗读全文", "准备就绪", "朗读", "跟读", "精听", "翻译"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
    EXPECT_TRUE(zt::isShown(find(QStringLiteral("phoneControls"))));
    EXPECT_FALSE(zt::isShown(find(QStringLiteral("sidebar"))));
    expectRateFollowsTheSlider(find(QStringLiteral("phoneControls")));

    // Opening the route installs the look-up sheet as the handler: listen in its place.
    WordQueryOpener::instance().setHandler([this](const QString &word) { lookedUp << word; });
    tapWord(QStringLiteral("paragraphText_0"), 0);
    tapWord(QStringLiteral("paragraphText_1"), 0);
    tapWord(QStringLiteral("paragraphText_1"), 1);
    // The stressed word whole and without its mark; the hyphen separates "Кто" and "то".
    EXPECT_EQ(lookedUp, (QStringList{QStringLiteral("Москва"), QStringLiteral("Кто"), QStringLiteral("то")}));

    pages().tap(find(QStringLiteral("paragraphButton_翻译")));
    EXPECT_TRUE(zt::isShown(find(QStringLiteral("paragraphTranslation_0"))));
    EXPECT_TRUE(pages().visibleTexts().contains(QStringLiteral("莫斯科是首都。")));
}

// While the article is read aloud the floating button is a capsule with a stop: a tap on the
// capsule's text does nothing, and in particular does not reach the paragraph drawn under it.
TEST_F(ReadingDetailPageTest, TheReadingCapsuleKeepsItsTapsFromTheArticleBelow)
{
    QStringList paragraphs;
    for (int i = 0; i < 8; ++i)
        paragraphs << QStringLiteral("Мама мыла раму, а папа читал книгу у окна. Дети играли во дворе весь день.");
    serveLocal(paragraphs);
    openArticle(QStringLiteral("local"));
    QQuickItem *fab = find(QStringLiteral("readFab"));
    ASSERT_TRUE(zt::isShown(fab));
    EXPECT_EQ(find(QStringLiteral("readFabLabel"))->property("text").toString(), QStringLiteral("朗读全文"));

    pages().tap(fab);
    ASSERT_TRUE(settle([&] { return playing(); }));
    pages().render();
    ASSERT_TRUE(controller()->isReadingArticle());
    QQuickItem *label = find(QStringLiteral("readFabLabel"));
    EXPECT_EQ(label->property("text").toString(), QStringLiteral("正在朗读全文..."));

    // Every point of the capsule's label, the stop aside, belongs to the capsule.
    QQuickWindow &window = pages().window();
    for (const qreal share : {0.1, 0.5, 0.9}) {
        const QPoint at = label->mapToScene(QPointF(label->width() * share, label->height() / 2)).toPoint();
        QTest::mousePress(&window, Qt::LeftButton, {}, at);
        QQuickItem *grabber = window.mouseGrabberItem();
        EXPECT_TRUE(grabber && (grabber == fab || fab->isAncestorOf(grabber)))
            << share << " went to " << (grabber ? grabber->metaObject()->className() : "nothing");
        QTest::mouseRelease(&window, Qt::LeftButton, {}, at);
        time.advance(1s);
    }
    pages().render();
    EXPECT_TRUE(lookedUp.isEmpty()) << lookedUp.join(u' ').toStdString();
    EXPECT_TRUE(controller()->isReadingArticle());

    pages().tap(find(QStringLiteral("readFabStop")));
    ASSERT_TRUE(settle([&] { return !controller()->isReadingArticle(); }));
    pages().render();
    EXPECT_EQ(find(QStringLiteral("readFabLabel"))->property("text").toString(), QStringLiteral("朗读全文"));
}

// The floating button and its capsule take each other's place under the pointer, the capsule's
// stop over the right of the button's label. A double click does what its first click does: on
// the label it reads the article (its second click does not stop it), on the stop it stops (its
// second click does not start the reading again from the button that comes back).
TEST_F(ReadingDetailPageTest, ADoubleClickOnTheReadButtonOrItsStopActsOnce)
{
    serveLocal({QStringLiteral("Мама мыла раму, а папа читал книгу у окна."), QStringLiteral("Дети играли во дворе весь день.")});
    openArticle(QStringLiteral("local"));
    // A learner's double click: the first click, its change on screen, then the second click as
    // the window delivers it (a press, the double click, a release).
    QQuickWindow &window = pages().window();
    const auto doubleClick = [&](const QPoint &at) {
        QTest::mouseClick(&window, Qt::LeftButton, {}, at);
        pass(100ms);
        pages().render();
        QTest::mousePress(&window, Qt::LeftButton, {}, at);
        QMouseEvent second(QEvent::MouseButtonDblClick, at, window.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&window, &second);
        QTest::mouseRelease(&window, Qt::LeftButton, {}, at);
        pass(300ms);
        pages().render();
    };
    for (const qreal share : {0.9, 0.5}) {
        SCOPED_TRACE(share);
        QQuickItem *label = find(QStringLiteral("readFabLabel"));
        ASSERT_EQ(label->property("text").toString(), QStringLiteral("朗读全文"));
        doubleClick(label->mapToScene(QPointF(label->width() * share, label->height() / 2)).toPoint());
        EXPECT_TRUE(controller()->isReadingArticle()) << "the second click stopped the reading";

        QQuickItem *stop = find(QStringLiteral("readFabStop"));
        ASSERT_TRUE(zt::isShown(stop));
        doubleClick(stop->mapToScene(QPointF(stop->width() / 2, stop->height() / 2)).toPoint());
        EXPECT_FALSE(controller()->isReadingArticle()) << "the second click read the article again";
        ASSERT_TRUE(settle([&] { return !controller()->isPlaying(); }));
        pass(1s);
    }
}

TEST_F(ReadingDetailPageTest, ADoubleClickOnThePanelsPlayButtonActsOnce)
{
    serveLocal({QStringLiteral("Мама мыла раму, а папа читал книгу у окна."), QStringLiteral("Дети играли во дворе весь день.")});
    openArticle(QStringLiteral("local"));
    expectPlayButtonActsOnceOnADoubleClick(QStringLiteral("phoneControls"));
}

// Read aloud, a long article keeps the paragraph being read in view: the column glides to the
// next card as each paragraph begins, and when the learner has scrolled back to the top, the
// paragraph that begins next is brought into view all the same.
TEST_F(ReadingDetailPageTest, ReadingAloudKeepsTheSpokenParagraphInView)
{
    QStringList paragraphs;
    for (int i = 0; i < 14; ++i)
        paragraphs << QStringLiteral("Абзац %1. Мама мыла раму, а папа читал книгу у окна. Дети играли во дворе весь день, "
                                     "а вечером вся семья пила чай на веранде.").arg(i + 1);
    serveLocal(paragraphs);
    openArticle(QStringLiteral("local"));
    QQuickItem *column = find(QStringLiteral("articleColumn"));
    ASSERT_NE(column, nullptr);
    const auto inView = [&](int index) {
        pages().render();
        QQuickItem *card = find(QStringLiteral("paragraphCard_%1").arg(index));
        if (!card || !card->isVisible())
            return false;
        const QRectF view = column->mapRectToScene(QRectF(0, 0, column->width(), column->height()));
        const QRectF shown = card->mapRectToScene(QRectF(0, 0, card->width(), card->height()));
        return view.contains(shown.topLeft());
    };
    const auto readTo = [&](int index) {
        ASSERT_TRUE(settle([&] { return playing() && controller()->highlightedParagraphIndex() == index; }, 2000)) << index;
        ASSERT_TRUE(zt::runUntil([&] { return inView(index); }, 3s)) << "paragraph " << index << " out of view";
    };
    ASSERT_FALSE(inView(9));
    controller()->read();
    for (int i = 0; i < 10; ++i) {
        readTo(i);
        finishPlayback();
        pass(400ms);
    }
    readTo(10);
    // The glide to the paragraph ends before the learner scrolls back, or it would carry on over
    // the scroll.
    QObject *glide = column->findChild<QObject *>(QStringLiteral("articleGlide"));
    ASSERT_NE(glide, nullptr);
    ASSERT_TRUE(zt::runUntil([&] {
        pages().render();
        return !glide->property("running").toBool();
    }, 3s));
    column->setProperty("contentY", column->property("originY").toReal() - column->property("topMargin").toReal());
    ASSERT_FALSE(inView(11));
    finishPlayback();
    pass(400ms);
    readTo(11);
    controller()->stop();
    ASSERT_TRUE(settle([&] { return !controller()->isPlaying(); }));
}

// Gestures back up the article, made by the learner over `view`.
struct ScrollGesture
{
    const char *name;
    void (*act)(QQuickWindow &window, QQuickItem *view);
};
const ScrollGesture kGesturesUp[] = {
    {"drag",
     [](QQuickWindow &window, QQuickItem *view) {
         const QPoint from = view->mapToScene(QPointF(view->width() / 2, view->height() * 0.25)).toPoint();
         QTest::mousePress(&window, Qt::LeftButton, {}, from);
         for (int step = 1; step <= 10; ++step)
             QTest::mouseMove(&window, from + QPoint(0, 30 * step));
         QTest::mouseRelease(&window, Qt::LeftButton, {}, from + QPoint(0, 300));
     }},
    {"wheel",
     [](QQuickWindow &window, QQuickItem *view) {
         const QPointF at = view->mapToScene(QPointF(view->width() / 2, view->height() / 2));
         QWheelEvent wheel(at, window.mapToGlobal(at), QPoint(), QPoint(0, 360), Qt::NoButton, Qt::NoModifier,
                           Qt::NoScrollPhase, false);
         // Sent twice: offscreen the first of these hand-made events moves nothing.
         for (int turn = 0; turn < 2; ++turn) {
             QCoreApplication::sendEvent(&window, &wheel);
             QTest::qWait(20);
         }
     }},
};

void PrintTo(const ScrollGesture &gesture, std::ostream *out)
{
    *out << gesture.name;
}

class ReadingDetailGlideTest : public ReadingDetailPageTest, public ::testing::WithParamInterface<ScrollGesture>
{};

// While the article is read aloud the page glides to each new paragraph; a drag or a wheel turn
// back up the article made during that glide keeps the page where the learner took it.
TEST_P(ReadingDetailGlideTest, AGestureDuringTheGlideToTheReadParagraphWins)
{
    QStringList paragraphs;
    for (int i = 0; i < 14; ++i)
        paragraphs << QStringLiteral("Абзац %1. Мама мыла раму, а папа читал книгу у окна. Дети играли во дворе весь день, "
                                     "а вечером вся семья пила чай на веранде.").arg(i + 1);
    serveLocal(paragraphs);
    openArticle(QStringLiteral("local"));
    QQuickItem *column = find(QStringLiteral("articleColumn"));
    ASSERT_NE(column, nullptr);
    QObject *glide = column->findChild<QObject *>(QStringLiteral("articleGlide"));
    ASSERT_NE(glide, nullptr);
    controller()->read();
    // Paragraph 4 read and glided to; paragraph 5 starts and the glide to it begins.
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(settle([&] { return playing() && controller()->highlightedParagraphIndex() == i; }, 2000)) << i;
        ASSERT_TRUE(zt::runUntil([&] {
            pages().render();
            return !glide->property("running").toBool();
        }, 3s));
        finishPlayback();
        pass(400ms);
    }
    ASSERT_TRUE(settle([&] { return playing() && controller()->highlightedParagraphIndex() == 5; }, 2000));
    ASSERT_TRUE(glide->property("running").toBool());
    const qreal before = column->property("contentY").toReal();
    GetParam().act(pages().window(), column);
    // The glide's own time (it runs on real time).
    for (int i = 0; i < 8; ++i) {
        QTest::qWait(100);
        pages().render();
    }
    EXPECT_LT(column->property("contentY").toReal(), before) << "the glide took the page on over the learner's gesture";
    controller()->stop();
    ASSERT_TRUE(settle([&] { return !controller()->isPlaying(); }));
}

INSTANTIATE_TEST_SUITE_P(Gestures, ReadingDetailGlideTest, ::testing::ValuesIn(kGesturesUp),
                         [](const ::testing::TestParamInfo<ScrollGesture> &info) { return std::string(info.param.name); });

// A paragraph's 朗读 turns into its 停止 while the paragraph is read: the second click of a double
// click is no click of its own, so the reading the first one started goes on.
TEST_F(ReadingDetailPageTest, ADoubleClickOnAParagraphsReadButtonReadsIt)
{
    serveLocal({QStringLiteral("Мама мыла раму, а папа читал книгу у окна."), QStringLiteral("Дети играли во дворе весь день.")});
    openArticle(QStringLiteral("local"));
    QQuickItem *card = find(QStringLiteral("paragraphCard_0"));
    ASSERT_NE(card, nullptr);
    QQuickItem *read = zt::findItem(card, QStringLiteral("paragraphButton_朗读"));
    ASSERT_TRUE(zt::isShown(read));
    QTest::mouseDClick(&pages().window(), Qt::LeftButton, {}, read->mapToScene(QPointF(read->width() / 2, read->height() / 2)).toPoint());
    pass(300ms);
    pages().render();
    EXPECT_TRUE(controller()->isPlaying()) << "the second click stopped the paragraph";
    EXPECT_TRUE(zt::isShown(zt::findItem(card, QStringLiteral("paragraphButton_停止"))));
}

TEST_F(ReadingDetailPageTest, OpenedWithoutAnArticleThePageSaysSoInsteadOfLoading)
{
    QQuickItem *page = openRoute(Routes::readingDetail);
    ASSERT_NE(page, nullptr) << pages().errors().join(u'\n').toStdString();
    ASSERT_NE(controller(), nullptr);
    EXPECT_TRUE(settle([&] { return !controller()->errorText().isEmpty(); }));
    pages().render();
    EXPECT_FALSE(controller()->isLoading());
    EXPECT_FALSE(controller()->hasArticle());
    EXPECT_TRUE(zt::isShown(find(QStringLiteral("articleError"))));
    EXPECT_FALSE(zt::isShown(find(QStringLiteral("loadingCard"))));
    EXPECT_TRUE(pages().visibleTexts().contains(QStringLiteral("文章不存在或加载失败"))) << pages().visibleTexts().join(u' ').toStdString();
    // The bar stays as the way back; the article's own actions have nothing to act on.
    EXPECT_NE(zt::findShownItem(page, QStringLiteral("leadingBox")), nullptr);
    EXPECT_EQ(zt::findShownItem(page, QStringLiteral("intensiveButton")), nullptr);
    EXPECT_EQ(zt::findShownItem(page, QStringLiteral("appearanceButton")), nullptr);
}

// The article page left while its article is still on its way: the answer that comes while the
// page's close still runs (it waits for the speech to stop) belongs to no page. A missing article
// neither says so nor goes back from the page the learner returned to; a found one is not
// recorded in the history.
TEST_F(ReadingDetailPageTest, AnArticleThatArrivesAfterThePageWasLeftChangesNothing)
{
    pages().loadNavigationHost();
    for (const char *id : {"nope", "a001"}) {
        SCOPED_TRACE(id);
        zf::Router::instance().offAll(Routes::readingHistory);
        zf::Router::instance().to(Routes::readingHistory);
        ASSERT_TRUE(settle([&] { return zf::Router::instance().depth() == 2; }));
        const int before = toastMessages().size();
        backend.setReplyDelay(QStringLiteral("/api/articles/articleId"), 300ms);
        const int asked = backend.countFor(QStringLiteral("/api/articles/articleId"));
        zf::Router::instance().to(Routes::readingDetail + QStringLiteral("?id=") + QString::fromLatin1(id));
        ASSERT_TRUE(zt::runUntil([&] { return backend.countFor(QStringLiteral("/api/articles/articleId")) > asked; }, 2s));
        zf::Router::instance().back();
        // The reply, on the loopback's own time; the page's close is still waiting on the clock.
        zt::runUntil([] { return false; }, 800ms);
        pass(1s);
        EXPECT_EQ(zf::Router::instance().depth(), 2);
        EXPECT_EQ(toastMessages().mid(before), QStringList());
        EXPECT_TRUE(ReadingHistoryService::to().loadHistory().isEmpty());
    }
}

TEST_F(ReadingDetailPageTest, ThePageOnAPhoneLightAndDark)
{
    openArticle(QStringLiteral("a001"));
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("reading-detail-phone-light.png"))));
    theme->toggleTheme();
    pages().render();
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("reading-detail-phone-dark.png"))));
}

// At the largest text size the read-aloud panel's rate keeps to its own box beside the slider on
// a phone, a small phone and a short window, whichever layout the window gives (the card on a
// phone, the side panel's block otherwise), and no text of the panel runs past it.
TEST_F(ReadingDetailPageTest, ThePanelsRateStaysBesideTheSliderAtTheLargestTextSize)
{
    openArticle(QStringLiteral("a001"));
    ASSERT_TRUE(zt::setTextScale(pages(), 1.6));
    for (const QSize size : {QSize(360, 640), QSize(320, 568), QSize(760, 360)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        zt::resizeScreen(pages(), size);
        pages().render();
        QQuickItem *panel = zt::isShown(find(QStringLiteral("phoneControls"))) ? find(QStringLiteral("phoneControls"))
                                                                              : zt::findItem(find(QStringLiteral("sidebar")), QStringLiteral("sidebarControls"));
        ASSERT_NE(panel, nullptr);
        expectRateFollowsTheSlider(panel);
        EXPECT_EQ(zt::textsPast(panel), QStringList());
    }
}

TEST_F(ReadingDetailPageTest, TheAppearanceSheetChangesThePageAtOnce)
{
    attachOverlay();
    openArticle(QStringLiteral("a001"));
    controller()->openAppearanceSheet();
    pages().render();
    ASSERT_NE(inWindow(QStringLiteral("appearancePreview")), nullptr);
    EXPECT_FALSE(zt::isShown(inWindow(QStringLiteral("previewChinese"))));
    pages().tap(inWindow(QStringLiteral("theme_2")));
    EXPECT_EQ(controller()->backgroundColor().rgba(), 0xFFC7EDCCu);
    pages().tap(inWindow(QStringLiteral("fontChip_MarckScript")));
    EXPECT_EQ(controller()->fontFamily(), QStringLiteral("MarckScript"));
    pages().tap(inWindow(QStringLiteral("appearanceTranslationSwitch")));
    EXPECT_TRUE(controller()->showChineseTranslation());
    EXPECT_TRUE(zt::isShown(inWindow(QStringLiteral("previewChinese"))));
    EXPECT_FALSE(inWindow(QStringLiteral("customBackground"))->property("highlighted").toBool());
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("reading-appearance-sheet-phone.png"))));
    controller()->resetAppearance();
    EXPECT_EQ(controller()->fontSize(), 18);
    EXPECT_EQ(controller()->fontFamily(), QStringLiteral("默认字体"));
}

class ReadingDetailTabletTest : public ReadingDetailPageTest
{
protected:
    ReadingDetailTabletTest() : ReadingDetailPageTest(QSize(1280, 720)) {}
};

TEST_F(ReadingDetailTabletTest, TheTabletLayoutHasTheSidePanelAndNoFloatingButton)
{
    openArticle(QStringLiteral("a001"));
    EXPECT_TRUE(zt::isShown(find(QStringLiteral("sidebar"))));
    EXPECT_FALSE(zt::isShown(find(QStringLiteral("readFab"))));
    EXPECT_FALSE(zt::isShown(find(QStringLiteral("phoneControls"))));
    for (const char *text : {"阅读控制台", "文章信息", "朗读控制", "显示中文翻译", "上一段"})
        EXPECT_TRUE(pages().visibleTexts().contains(QString::fromUtf8(text))) << text;
    expectRateFollowsTheSlider(find(QStringLiteral("sidebar")));
    controller()->setReadingRate(0);
    pages().render();
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("reading-detail-1280-light.png"))));
    theme->toggleTheme();
    pages().render();
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("reading-detail-1280-dark.png"))));
}

TEST_F(ReadingDetailTabletTest, ADoubleClickOnTheSidePanelsPlayButtonActsOnce)
{
    serveLocal({QStringLiteral("Мама мыла раму, а папа читал книгу у окна."), QStringLiteral("Дети играли во дворе весь день.")});
    openArticle(QStringLiteral("local"));
    expectPlayButtonActsOnceOnADoubleClick(QStringLiteral("sidebar"));
}

// The platform voice of a machine without a sound output, as speech-dispatcher behaves there: the
// speech is reported begun and never ends (and the service answers nothing more).
class VoiceWithoutSoundOutput : public TtsPlatformVoice
{
public:
    QCoro::Task<bool> prepare() override { co_return true; }
    bool hasSoundOutput() const override { return false; }
    QCoro::Task<bool> speak(Utterance utterance) override
    {
        spoken << utterance.text;
        co_return true;
    }
    void stop() override {}
    void pause() override {}
    void resume() override {}

    QStringList spoken;
};

// The system voice chosen on a machine with no sound output: reading aloud does not wait on
// speech that never ends ("正在朗读" at the first paragraph for good) but reads through the neural
// voice, paragraph after paragraph, and the platform voice is given nothing.
class ReadingWithoutSoundOutputTest : public ReadingDetailPageTest
{
protected:
    ReadingWithoutSoundOutputTest() : ReadingDetailPageTest(QSize(1280, 720))
    {
        storedEngine = QStringLiteral("system");
        platformVoice = [this] {
            auto made = std::make_unique<VoiceWithoutSoundOutput>();
            systemVoice = made.get();
            return made;
        };
    }
    VoiceWithoutSoundOutput *systemVoice = nullptr;
};

TEST_F(ReadingWithoutSoundOutputTest, ReadingAloudGoesOnThroughTheNeuralVoice)
{
    openArticle(QStringLiteral("a001"));
    ASSERT_GE(controller()->paragraphs().size(), 2);
    QQuickItem *play = zt::findItem(find(QStringLiteral("sidebar")), QStringLiteral("controlsPlayButton"));
    ASSERT_NE(play, nullptr);
    pages().tap(play);
    ASSERT_TRUE(settle([&] { return device && device->playing && controller()->highlightedParagraphIndex() == 0; }, 2000));
    EXPECT_EQ(controller()->readingStatus(), QStringLiteral("正在朗读第1段..."));
    pages().render();
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("reading-without-sound-output-1280.png"))));
    device->finish();
    EXPECT_TRUE(settle([&] { return controller()->highlightedParagraphIndex() == 1; }, 2000));
    pages().render();
    EXPECT_EQ(zt::findItem(find(QStringLiteral("sidebar")), QStringLiteral("controlsPosition"))->property("text").toString(),
              QStringLiteral("2 / ") + QString::number(controller()->paragraphs().size()));
    EXPECT_TRUE(systemVoice == nullptr || systemVoice->spoken.isEmpty());
    controller()->stop();
    EXPECT_TRUE(settle([&] { return !controller()->isPlaying(); }));
}

// The whole way on the stand-in: the tab's list, an article, a swipe to the next one, reading it
// aloud, follow-reading a paragraph, the history, and the article opened again from there.
TEST_F(ReadingDetailPageTest, FromTheTabThroughTheArticleToTheHistoryAndBack)
{
    attachOverlay();
    ReadingController *tab = ReadingBinding::registerController();
    tab->seedRandom(7);
    ASSERT_TRUE(settle([&] { return !tab->isLoading() && tab->articles().size() > 2; }));
    pages().loadNavigationHost();
    tab->selectArticle(0);
    ASSERT_TRUE(settle([&] { return controller() && controller()->hasArticle() && !controller()->isLoading(); }));
    const QString first = tab->articles().at(0).id();
    const QString second = tab->articles().at(1).id();
    EXPECT_EQ(controller()->articleId(), first);

    // A slow swipe does nothing; a quick leftward one opens the next article of the tab.
    controller()->onSwipeEnd(-349);
    pass(100ms);
    EXPECT_EQ(controller()->articleId(), first);
    controller()->onSwipeEnd(-350);
    ASSERT_TRUE(settle([&] { return controller()->articleId() == second && !controller()->isLoading(); }));

    controller()->read();
    ASSERT_TRUE(settle([&] { return playing(); }));
    EXPECT_EQ(controller()->highlightedParagraphIndex(), 0);
    controller()->stop();
    ASSERT_TRUE(settle([&] { return !controller()->isPlaying(); }));

    controller()->followRead(0, controller()->paragraphs().first());
    ASSERT_TRUE(settle([&] { return FollowReadingDialog::current() != nullptr && controller()->isSdkInitialized.value(); }));
    pages().tap(zt::findItem(pages().window().contentItem(), QStringLiteral("followReadingAction_跟读测评")));
    ASSERT_TRUE(settle([&] { return controller()->isRecording.value(); }));
    pages().tap(zt::findItem(pages().window().contentItem(), QStringLiteral("followReadingAction_停止测评")));
    ASSERT_TRUE(settle([&] { return !controller()->isRecording.value(); }));
    plugin.score(QStringLiteral(R"({"result":{"overall":91,"pronunciation":90,"fluency":88,"completeness":95,"prosody":80}})"));
    ASSERT_TRUE(settle([&] { return backend.countFor(QStringLiteral("/api/follow-reading/save")) == 1; }));
    EXPECT_TRUE(windowTexts().contains(QStringLiteral("优秀")));
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("reading-follow-reading-dialog-phone.png"))));
    pages().tap(zt::findItem(pages().window().contentItem(), QStringLiteral("followReadingClose")));
    ASSERT_TRUE(settle([&] { return FollowReadingDialog::current() == nullptr; }));

    // The history (a banner's route) lists both, newest first.
    zf::Router::instance().offAll(Routes::readingHistory);
    ASSERT_TRUE(settle([&] { return zf::Container::instance().tryFind<ReadingHistoryController>() != nullptr; }));
    auto *history = zf::Container::instance().tryFind<ReadingHistoryController>();
    ASSERT_EQ(history->count(), 2);
    EXPECT_EQ(history->historyItems().at(0).articleId, second);
    EXPECT_EQ(history->historyItems().at(1).articleId, first);
    pages().render();
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("reading-history-phone.png"))));
    // The bar's actions draw the icon font's symbols, by name, in both modes.
    for (const char *icon : {"checklist", "delete_sweep"})
        EXPECT_TRUE(windowTexts().contains(QString::fromLatin1(icon))) << icon;
    history->toggleSelectionMode();
    pages().render();
    for (const char *icon : {"select_all", "delete", "close"})
        EXPECT_TRUE(windowTexts().contains(QString::fromLatin1(icon))) << icon;
    history->toggleSelectionMode();
    pages().render();

    history->openHistoryItemAt(1);
    ASSERT_TRUE(settle([&] {
        zf::RouteContext *top = zf::Router::instance().current();
        return top && top->location().startsWith(Routes::readingDetail) && top->parameter(QStringLiteral("id")) == first;
    }));
    ASSERT_TRUE(settle([&] {
        auto *page = qobject_cast<ReadingDetailController *>(zf::Router::instance().current()->controller());
        return page && page->hasArticle() && page->article()->id() == first && !page->isLoading();
    }));
    EXPECT_EQ(ReadingHistoryService::to().loadHistory().first().articleId, first);
}

} // namespace

namespace {

TEST_F(ReadingDetailPageTest, TheIntensiveSheetOpensOnceAndClosingItStopsTheLoop)
{
    attachOverlay();
    openArticle(QStringLiteral("a001"));
    pages().tap(find(QStringLiteral("intensiveButton")));
    ASSERT_TRUE(controller()->isIntensivePlayerVisible());
    ASSERT_NE(inWindow(QStringLiteral("intensiveText")), nullptr);
    EXPECT_TRUE(toastMessages().contains(QStringLiteral("已进入精听模式")));
    EXPECT_TRUE(windowTexts().contains(QStringLiteral("1 / ") + QString::number(controller()->paragraphs().size())));
    controller()->toggleIntensivePlayer();
    EXPECT_EQ(toastMessages().count(QStringLiteral("已进入精听模式")), 1);

    controller()->intensiveListen(0);
    ASSERT_TRUE(settle([&] { return playing() && controller()->currentWordIndex() == 0; }));
    EXPECT_TRUE(controller()->isLoopSingle());
    // The picture once the sheet has risen into place.
    ASSERT_TRUE(settle([&] {
        QQuickItem *panel = inWindow(QStringLiteral("sheetPanel"));
        return panel && qFuzzyIsNull(panel->property("rise").toReal());
    }));
    pages().render();
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("reading-intensive-sheet-phone.png"))));
    // Closing the sheet, however it happens, ends the loop and resets it.
    QQuickItem *sheet = inWindow(QStringLiteral("sheetBarrier"));
    ASSERT_NE(sheet, nullptr);
    QTest::mouseClick(&pages().window(), Qt::LeftButton, {}, QPoint(20, 20));
    ASSERT_TRUE(settle([&] { return !controller()->isIntensivePlayerVisible() && !controller()->isPlaying(); }));
    EXPECT_FALSE(controller()->isLoopSingle());
    EXPECT_EQ(controller()->intervalSeconds(), 0);
}

// The speed menu: choosing "1.5x" sets the rate and the chip's text; opened again, the menu
// starts on "1.5x" (the keys move on from it), the one entry in the primary colour with the tick.
TEST_F(ReadingDetailPageTest, TheSpeedMenuOpensOnTheChosenSpeed)
{
    attachOverlay();
    openArticle(QStringLiteral("a001"));
    ASSERT_TRUE(openIntensiveSheet());
    QQuickItem *chip = inWindow(QStringLiteral("intensiveSpeed"));
    ASSERT_NE(chip, nullptr);
    QObject *menu = nullptr;
    const auto openMenu = [&] {
        pages().tap(chip);
        pass(300ms);
        pages().render();
        for (QObject *child : chip->children())
            if (child->inherits("QQuickMenu"))
                menu = child;
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(menu->property("opened").toBool());
    };
    const auto entries = [&] {
        QList<QQuickItem *> items;
        for (int i = 0; i < menu->property("count").toInt(); ++i) {
            QQuickItem *item = nullptr;
            QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem *, item), Q_ARG(int, i));
            items << item;
        }
        return items;
    };
    openMenu();
    QList<QQuickItem *> items = entries();
    ASSERT_EQ(items.size(), 5);
    EXPECT_EQ(menu->property("currentIndex").toInt(), 2) << "opens on 1.0x";
    pages().tap(items.at(4));
    pass(300ms);
    EXPECT_DOUBLE_EQ(controller()->readingRate(), 0.5);
    pages().render();
    EXPECT_TRUE(zt::shownTexts(chip).contains(QStringLiteral("1.5x")));

    openMenu();
    items = entries();
    EXPECT_EQ(menu->property("currentIndex").toInt(), 4);
    for (int i = 0; i < items.size(); ++i)
        EXPECT_EQ(items.at(i)->property("current").toBool(), i == 4) << i;
}

// Switching the precision mode pauses and resumes 200 ms later; a play or a skip tapped in that
// pause is the learner's own and stays: the resume of the switch does not pause it again.
TEST_F(ReadingDetailPageTest, APlayOrSkipTappedRightAfterAPrecisionSwitchKeepsPlaying)
{
    attachOverlay();
    openArticle(QStringLiteral("a001"));
    ASSERT_TRUE(openIntensiveSheet());
    ASSERT_GT(controller()->paragraphs().size(), 2);
    const struct
    {
        const char *button;
        int paragraph;
    } cases[] = {{"intensivePlay", 0}, {"intensiveNext", 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.button);
        controller()->intensiveListen(0);
        ASSERT_TRUE(settle([&] { return playing() && controller()->isPlaying() && controller()->currentParagraphIndex() == 0; }));
        pages().render();
        pages().tap(inWindow(QStringLiteral("intensivePrecision")));
        ASSERT_TRUE(settle([&] { return !controller()->isPlaying(); }, 5));
        pass(50ms);
        pages().tap(inWindow(QString::fromLatin1(c.button)));
        pass(600ms);
        EXPECT_TRUE(controller()->isPlaying()) << "the switch's resume paused what was tapped";
        EXPECT_EQ(controller()->currentParagraphIndex(), c.paragraph);
        controller()->stop();
        ASSERT_TRUE(settle([&] { return !controller()->isPlaying(); }));
        pass(600ms);
    }
}

// The close button asks first: "取消" keeps the loop playing, "确认退出" closes the sheet and
// stops it.
TEST_F(ReadingDetailPageTest, TheIntensiveSheetsCloseButtonConfirmsTheExit)
{
    attachOverlay();
    openArticle(QStringLiteral("a001"));
    pages().tap(find(QStringLiteral("intensiveButton")));
    controller()->intensiveListen(0);
    ASSERT_TRUE(settle([&] { return playing(); }));
    const auto dialogShown = [&] {
        QQuickItem *title = inWindow(QStringLiteral("intensiveExitTitle"));
        return title && title->isVisible() && title->opacity() > 0.99;
    };
    pages().tap(inWindow(QStringLiteral("intensiveClose")));
    ASSERT_TRUE(settle(dialogShown));
    EXPECT_TRUE(windowTexts().contains(QStringLiteral("确定要退出精听模式吗？")));
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("reading-intensive-exit-dialog-phone.png"))));
    pages().tap(inWindow(QStringLiteral("intensiveExitCancel")));
    ASSERT_TRUE(settle([&] { return !dialogShown(); }));
    EXPECT_TRUE(controller()->isIntensivePlayerVisible());
    EXPECT_TRUE(controller()->isPlaying());

    pages().tap(inWindow(QStringLiteral("intensiveClose")));
    ASSERT_TRUE(settle(dialogShown));
    pages().tap(inWindow(QStringLiteral("intensiveExitConfirm")));
    ASSERT_TRUE(settle([&] { return !controller()->isIntensivePlayerVisible() && !controller()->isPlaying(); }));
    EXPECT_FALSE(controller()->isLoopSingle());
}

// A quick horizontal drag of the finger across the paragraphs steps through the tab's articles:
// leftwards to the next one, rightwards back; at the first article a rightward one stays.
TEST_F(ReadingDetailPageTest, AQuickDragAcrossTheArticleStepsToTheNextAndBack)
{
    attachOverlay();
    ReadingController *tab = ReadingBinding::registerController();
    tab->seedRandom(7);
    ASSERT_TRUE(settle([&] { return !tab->isLoading() && tab->articles().size() > 2; }));
    pages().loadNavigationHost();
    tab->selectArticle(0);
    ASSERT_TRUE(settle([&] { return controller() && controller()->hasArticle() && !controller()->isLoading(); }));
    pages().render();
    const QString first = tab->articles().at(0).id();
    const QString second = tab->articles().at(1).id();
    const auto drag = [&](int dx) {
        QQuickItem *card = inWindow(QStringLiteral("paragraphCard_0"));
        ASSERT_NE(card, nullptr);
        const QPoint from = card->mapToScene(QPointF(card->width() / 2, card->height() / 3)).toPoint();
        QTest::mousePress(&pages().window(), Qt::LeftButton, {}, from);
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(&pages().window(), from + QPoint(dx * step / 10, 0));
        QTest::mouseRelease(&pages().window(), Qt::LeftButton, {}, from + QPoint(dx, 0));
    };
    drag(-200);
    ASSERT_TRUE(settle([&] { return controller()->articleId() == second && !controller()->isLoading(); }));
    pages().render();
    drag(200);
    ASSERT_TRUE(settle([&] { return controller()->articleId() == first && !controller()->isLoading(); }));
    pages().render();
    drag(200);
    pass(100ms);
    EXPECT_EQ(controller()->articleId(), first);
}

// While a swipe's next article loads, the one shown can still be read aloud, a paragraph or the
// whole; once the next article comes, that sound ends: its loop never reads on into the new
// article's paragraphs under the old one's highlight and title.
TEST_F(ReadingDetailPageTest, SoundStartedWhileTheNextArticleLoadsEndsWhenItComes)
{
    attachOverlay();
    ReadingController *tab = ReadingBinding::registerController();
    tab->seedRandom(7);
    ASSERT_TRUE(settle([&] { return !tab->isLoading() && tab->articles().size() > 2; }));
    pages().loadNavigationHost();
    tab->selectArticle(0);
    ASSERT_TRUE(settle([&] { return controller() && controller()->hasArticle() && !controller()->isLoading(); }));
    // The read button of the first paragraph card whose button lies within the window, once the
    // article is scrolled a little under the head.
    const auto readButtonInView = [&]() -> QQuickItem * {
        QQuickItem *column = inWindow(QStringLiteral("articleColumn"));
        column->setProperty("contentY", column->property("contentY").toReal() + 300);
        pages().render();
        const QRectF window(QPointF(0, 0), QSizeF(pages().window().size()));
        for (int i = 0; i < 8; ++i) {
            QQuickItem *read = zt::findItem(inWindow(QStringLiteral("paragraphCard_%1").arg(i)), QStringLiteral("paragraphButton_朗读"));
            if (read && zt::isShown(read) && window.contains(read->mapToScene(QPointF(read->width() / 2, read->height() / 2))))
                return read;
        }
        return nullptr;
    };
    // Each swipe (to the next, then back) while the learner starts sound on the article shown.
    struct Case
    {
        const char *name;
        int dx;
        int target;
        std::function<QQuickItem *()> button;
    };
    const Case cases[] = {
        {"the read button", -200, 1, [&] { return find(QStringLiteral("readFab")); }},
        {"a paragraph's read button", 200, 0, [&] { return readButtonInView(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        pages().render();
        const QString target = tab->articles().at(c.target).id();
        backend.setFault(ReadingApi::detailPath, {.hold = true, .times = 1});
        QQuickItem *card = inWindow(QStringLiteral("paragraphCard_0"));
        ASSERT_NE(card, nullptr);
        const QPoint from = card->mapToScene(QPointF(card->width() / 2, card->height() / 3)).toPoint();
        QTest::mousePress(&pages().window(), Qt::LeftButton, {}, from);
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(&pages().window(), from + QPoint(c.dx * step / 10, 0));
        QTest::mouseRelease(&pages().window(), Qt::LeftButton, {}, from + QPoint(c.dx, 0));
        ASSERT_TRUE(settle([&] { return backend.heldCount() == 1; }));
        ASSERT_TRUE(controller()->isLoading());
        pages().render();
        QQuickItem *button = c.button();
        ASSERT_TRUE(zt::isShown(button));
        pages().tap(button);
        ASSERT_TRUE(settle([&] { return playing(); }));
        const qsizetype spokenBefore = synthesized().size();

        backend.releaseHeld();
        ASSERT_TRUE(settle([&] { return controller()->articleId() == target && !controller()->isLoading(); }));
        pass(500ms);
        pages().render();
        EXPECT_FALSE(controller()->isPlaying());
        EXPECT_FALSE(controller()->isReadingArticle());
        EXPECT_EQ(controller()->highlightedParagraphIndex(), -1);
        EXPECT_FALSE(playing());
        EXPECT_EQ(synthesized().size(), spokenBefore) << synthesized().join(u'|').toStdString();
    }
}

// Dragged down by its handle: a short slow drag lets the sheet spring back and play on; one past a
// quarter of its height closes it like "确认退出" does.
TEST_F(ReadingDetailPageTest, DraggingTheIntensiveSheetDownClosesItAndStopsTheLoop)
{
    attachOverlay();
    openArticle(QStringLiteral("a001"));
    pages().tap(find(QStringLiteral("intensiveButton")));
    controller()->intensiveListen(0);
    ASSERT_TRUE(settle([&] { return playing(); }));
    // In steps of 10 px every 40 ms: slow, not a swipe.
    const auto drag = [&](double share) {
        QQuickItem *handle = inWindow(QStringLiteral("sheetHandle"));
        QQuickItem *panel = inWindow(QStringLiteral("sheetPanel"));
        ASSERT_NE(handle, nullptr);
        ASSERT_NE(panel, nullptr);
        const int distance = int(panel->height() * share);
        const QPoint grip = handle->mapToScene(QPointF(handle->width() / 2, handle->height() / 2)).toPoint();
        QTest::mousePress(&pages().window(), Qt::LeftButton, {}, grip, 40);
        for (int step = 10; step <= distance; step += 10)
            QTest::mouseMove(&pages().window(), grip + QPoint(0, step), 40);
        QTest::mouseRelease(&pages().window(), Qt::LeftButton, {}, grip + QPoint(0, distance), 40);
    };
    drag(0.1);
    pages().render();
    EXPECT_TRUE(controller()->isIntensivePlayerVisible());
    EXPECT_TRUE(controller()->isPlaying());
    drag(0.35);
    ASSERT_TRUE(settle([&] { return !controller()->isIntensivePlayerVisible() && !controller()->isPlaying(); }));
    EXPECT_FALSE(controller()->isLoopSingle());
    EXPECT_EQ(controller()->intervalSeconds(), 0);
}

// A quick short swipe down closes the sheet, also one that starts on its play button or on the
// paragraph; a tap on the play button still pauses.
TEST_F(ReadingDetailPageTest, AQuickSwipeFromTheSheetsButtonsOrWordsClosesIt)
{
    attachOverlay();
    openArticle(QStringLiteral("a001"));
    for (const char *from : {"intensivePlay", "intensiveText", "intensiveLoop"}) {
        if (!controller()->isIntensivePlayerVisible())
            controller()->toggleIntensivePlayer();
        controller()->intensiveListen(0);
        ASSERT_TRUE(settle([&] { return playing(); })) << from;
        ASSERT_TRUE(settle([&] {
            QQuickItem *panel = inWindow(QStringLiteral("sheetPanel"));
            return panel && qFuzzyIsNull(panel->property("rise").toReal());
        }));
        pages().render();
        QQuickItem *start = inWindow(QString::fromLatin1(from));
        ASSERT_NE(start, nullptr) << from;
        const QPoint grip = start->mapToScene(QPointF(start->width() / 2, start->height() / 2)).toPoint();
        QTest::mousePress(&pages().window(), Qt::LeftButton, {}, grip, 10);
        for (int step = 15; step <= 90; step += 15)
            QTest::mouseMove(&pages().window(), grip + QPoint(0, step), 10);
        QTest::mouseRelease(&pages().window(), Qt::LeftButton, {}, grip + QPoint(0, 90), 10);
        EXPECT_TRUE(settle([&] { return !controller()->isIntensivePlayerVisible() && !controller()->isPlaying(); })) << from;
    }

    // A click on a word of the paragraph still looks it up.
    controller()->toggleIntensivePlayer();
    ASSERT_TRUE(settle([&] {
        QQuickItem *panel = inWindow(QStringLiteral("sheetPanel"));
        return panel && qFuzzyIsNull(panel->property("rise").toReal());
    }));
    pages().render();
    QQuickItem *label = zt::findItem(inWindow(QStringLiteral("intensiveText")), QStringLiteral("clickableTextDottedLabel"));
    ASSERT_NE(label, nullptr);
    // A point on the first letter that carries a word's link.
    QRectF letter;
    for (int at = 0; at < 200; ++at) {
        QRectF rect;
        QString link;
        QMetaObject::invokeMethod(label, "positionToRectangle", Q_RETURN_ARG(QRectF, rect), Q_ARG(int, at));
        QMetaObject::invokeMethod(label, "linkAt", Q_RETURN_ARG(QString, link), Q_ARG(qreal, rect.x() + 3), Q_ARG(qreal, rect.center().y()));
        if (!link.isEmpty()) {
            letter = QRectF(rect.x() + 3, rect.y(), 0, rect.height());
            break;
        }
    }
    ASSERT_GT(letter.height(), 0);
    const QPoint onWord = label->mapToScene(letter.center()).toPoint();
    WordQueryOpener::instance().setHandler([this](const QString &word) { lookedUp << word; });
    QTest::mouseClick(&pages().window(), Qt::LeftButton, {}, onWord);
    pages().render();
    EXPECT_EQ(lookedUp.size(), 1);
}

} // namespace

// A phone tall enough for the whole appearance sheet: its body does not scroll, so a drag down
// anywhere on it is the sheet's.
class ReadingDetailTallPhoneTest : public ReadingDetailPageTest
{
protected:
    ReadingDetailTallPhoneTest() : ReadingDetailPageTest(QSize(420, 1400)) {}
};

// On a phone the background themes run past the sheet's edge: a drag sideways that starts on a
// circle scrolls the row and picks nothing, a tap still picks, the custom button at the row's end
// opens the colour picker, and a drag down from a circle still takes the sheet away.
TEST_F(ReadingDetailTallPhoneTest, TheThemeRowScrollsUnderADragFromItsCircles)
{
    attachOverlay();
    openArticle(QStringLiteral("a001"));
    controller()->openAppearanceSheet();
    pages().render();
    QQuickItem *theme = inWindow(QStringLiteral("theme_3"));
    ASSERT_NE(theme, nullptr);
    QQuickItem *row = theme->parentItem()->parentItem()->parentItem();
    ASSERT_TRUE(row->inherits("QQuickFlickable"));
    ASSERT_GT(row->property("contentWidth").toReal(), row->width()) << "the themes overflow at this size";
    auto settleAll = [&] {
        for (int i = 0; i < 40; ++i) {
            zt::processEvents();
            time.advance(50ms);
            pages().render();
        }
    };
    auto dragFrom = [&](QQuickItem *item, QPoint by) {
        const QPoint from = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        QTest::mousePress(&pages().window(), Qt::LeftButton, {}, from);
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(&pages().window(), from + by * step / 10, 20);
        QTest::mouseRelease(&pages().window(), Qt::LeftButton, {}, from + by, 20);
        settleAll();
    };
    const QRgb before = controller()->backgroundColor().rgba();

    dragFrom(theme, QPoint(-200, 0));
    EXPECT_GT(row->property("contentX").toReal(), 100) << "the row follows a drag that starts on a circle";
    EXPECT_EQ(controller()->backgroundColor().rgba(), before) << "a drag picks no theme";
    ASSERT_NE(inWindow(QStringLiteral("appearancePreview")), nullptr) << "a sideways drag leaves the sheet open";

    pages().tap(inWindow(QStringLiteral("theme_5")));
    EXPECT_EQ(controller()->backgroundColor().rgba(), 0xFFFCE4ECu) << "a tap still picks";

    QQuickItem *custom = inWindow(QStringLiteral("customBackground"));
    ASSERT_NE(custom, nullptr);
    dragFrom(theme, QPoint(-400, 0));
    pages().tap(custom);
    settleAll();
    EXPECT_TRUE(zt::isShown(inWindow(QStringLiteral("colorPickerDialog")))) << "the custom button opens the picker";
    QTest::keyClick(&pages().window(), Qt::Key_Escape);
    settleAll();
    EXPECT_FALSE(zt::isShown(inWindow(QStringLiteral("colorPickerDialog"))));
    ASSERT_NE(inWindow(QStringLiteral("appearancePreview")), nullptr) << "Escape closes the picker, not the sheet";

    row->setProperty("contentX", 0);
    pages().render();
    dragFrom(inWindow(QStringLiteral("theme_1")), QPoint(0, 400));
    EXPECT_EQ(inWindow(QStringLiteral("appearancePreview")), nullptr) << "a drag down from a circle closes the sheet";
    EXPECT_EQ(controller()->backgroundColor().rgba(), 0xFFFCE4ECu);
}

class ReadingDetailShortWindowTest : public ReadingDetailPageTest
{
protected:
    ReadingDetailShortWindowTest() : ReadingDetailPageTest(QSize(760, 360)) {}
};

// On a short window the appearance sheet's sections scroll under its header; a drag down that
// starts in the margin beside them or in the foot below them still moves the sheet: past a quarter
// of its height it goes, a short one lets it spring back.
TEST_F(ReadingDetailShortWindowTest, ADragBesideTheScrollingAppearanceSectionsMovesTheSheet)
{
    attachOverlay();
    openArticle(QStringLiteral("a001"));
    QQuickWindow *window = &pages().window();
    auto settleAll = [&] {
        for (int i = 0; i < 40; ++i) {
            zt::processEvents();
            time.advance(50ms);
            pages().render();
        }
    };
    struct Drag
    {
        const char *side;
        double share; // of the sheet's height, in 20 slow steps
        bool closes;
    };
    for (const Drag &d : {Drag{"left", 0.1, false}, Drag{"left", 0.4, true}, Drag{"right", 0.4, true},
                          Drag{"foot", 0.1, false}, Drag{"foot", 0.4, true}}) {
        SCOPED_TRACE(testing::Message() << "from the " << d.side << ", " << d.share);
        controller()->openAppearanceSheet();
        settleAll();
        QQuickItem *sections = inWindow(QStringLiteral("appearanceSections"));
        ASSERT_NE(sections, nullptr);
        ASSERT_GT(sections->property("contentHeight").toReal(), sections->height() + 1) << "the sections scroll";
        QQuickItem *panel = sections->parentItem();
        while (panel && panel->objectName() != QLatin1String("sheetPanel"))
            panel = panel->parentItem();
        ASSERT_NE(panel, nullptr);
        const QRectF box = panel->mapRectToScene(QRectF(0, 0, panel->width(), panel->height()));
        const qreal beside = sections->mapToScene(QPointF(0, sections->height() / 2)).y();
        const QByteArray side(d.side);
        const QPoint from = side == "foot"   ? QPointF(box.center().x(), box.bottom() - 5).toPoint()
                            : side == "left" ? QPointF(box.left() + 5, beside).toPoint()
                                             : QPointF(box.right() - 5, beside).toPoint();
        const int dy = int(box.height() * d.share);
        QTest::mousePress(window, Qt::LeftButton, {}, from, 20);
        for (int step = 1; step <= 20; ++step)
            QTest::mouseMove(window, from + QPoint(0, dy * step / 20), 40);
        pages().render();
        EXPECT_NEAR(panel->mapToScene(QPointF()).y() - box.top(), dy, 12.0) << "the sheet follows the finger";
        QTest::mouseRelease(window, Qt::LeftButton, {}, from + QPoint(0, dy), 40);
        settleAll();
        EXPECT_EQ(inWindow(QStringLiteral("appearancePreview")) != nullptr, !d.closes);
        if (inWindow(QStringLiteral("appearancePreview"))) {
            EXPECT_NEAR(panel->mapToScene(QPointF()).y(), box.top(), 1.0) << "back in place";
            QTest::keyClick(window, Qt::Key_Escape);
            settleAll();
            ASSERT_EQ(inWindow(QStringLiteral("appearancePreview")), nullptr);
        }
    }
}

// On a short window, at the normal text size and the largest, the intensive listening sheet still
// shows the paragraph the learner studies: its first two lines in the paragraph area (at the
// largest size, where the sheet fills the window, one line whole and the next for the most part),
// with the position, the tool row, the transport buttons and the close button whole inside the
// sheet and the window.
TEST_F(ReadingDetailShortWindowTest, TheIntensiveSheetShowsTheParagraphOnAShortWindow)
{
    attachOverlay();
    openArticle(QStringLiteral("a001"));
    const auto sceneBox = [](QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    const struct
    {
        double scale;
        double lines; // at least this many of the paragraph's lines show
    } cases[] = {{1.0, 2.0}, {1.6, 1.75}};
    for (const auto &[scale, least] : cases) {
        SCOPED_TRACE(scale);
        ASSERT_TRUE(zt::setTextScale(pages(), scale));
        ASSERT_TRUE(openIntensiveSheet());
        pages().render();
        QQuickItem *area = inWindow(QStringLiteral("intensiveParagraphArea"));
        QQuickItem *text = zt::findItem(inWindow(QStringLiteral("intensiveText")), QStringLiteral("clickableTextDottedLabel"));
        ASSERT_TRUE(area && text);
        const int lines = text->property("lineCount").toInt();
        ASSERT_GE(lines, 2) << "the paragraph wraps at this width";
        EXPECT_GE(area->height() + 0.5, least * text->height() / lines) << "too little of the paragraph shows";
        const QRectF panel = sceneBox(inWindow(QStringLiteral("sheetPanel"))).adjusted(-0.5, -0.5, 0.5, 0.5);
        const QRectF window = QRectF(QPointF(), QSizeF(pages().window().size())).adjusted(-0.5, -0.5, 0.5, 0.5);
        for (const char *name : {"intensivePosition", "intensiveLoop", "intensiveSpeed", "intensiveFollowReading", "intensivePrevious",
                                 "intensivePlay", "intensiveNext", "intensiveClose"}) {
            QQuickItem *control = inWindow(QString::fromLatin1(name));
            ASSERT_NE(control, nullptr) << name;
            EXPECT_TRUE(panel.contains(sceneBox(control)) && window.contains(sceneBox(control))) << name << " is cut off";
        }
        controller()->toggleIntensivePlayer(); // already open: nothing happens
        QTest::keyClick(&pages().window(), Qt::Key_Escape);
        ASSERT_TRUE(settle([&] { return !controller()->isIntensivePlayerVisible() && inWindow(QStringLiteral("sheetPanel")) == nullptr; }));
    }
}
