// The stress page opened through the route table on the stand-in: the layouts at 599 and 600
// pixels and on a desktop, the empty state without tabs, the result cards, the history sheet, the
// reference tab on Qt WebEngine with its error filter, and the walk from the home tile through a
// sentence, play-all and the history to the reference tab.
#include "in_reach.h"
#include "ink_checks.h"
#include "large_text.h"
#include "text_fit.h"
#include "screenshots.h"
#include "stress_fixture.h"

#include "config/app_routes.h"
#include "global/services/theme_service.h"
#include "modules/stress/widgets/gramota_web_view_state.h"
#include "modules/stress/stress_palette.h"
#include "palette_names.h"
#include "modules/word_widgets/clickable_text.h"
#include "screen_size.h"
#include "utils/screen_utils.h"
#include "utils/toast_utils.h"

#include "page_harness.h"
#include "router.h"
#include "uncaught_errors.h"

#include <QGuiApplication>
#include <QStyleHints>
#include <QClipboard>
#include <QQuickItem>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

const QString kSentence = QStringLiteral("Старый замок стоит на берегу реки.");

class StressPageTest : public StressTest
{
protected:
    void SetUp() override
    {
        StressTest::SetUp();
        startSpeech();
    }

    QQuickItem *openPage(QSize size)
    {
        resizeTo(size);
        QQuickItem *page = openRoute(Routes::stress);
        EXPECT_NE(page, nullptr) << pages().errors().join(u'\n').toStdString();
        pages().render();
        return page;
    }
    void resizeTo(QSize size) { zt::resizeScreen(pages(), size); }
    StressController &controller() { return *zf::Container::instance().find<StressController>(); }
    bool shown(const QString &name) { return zt::isShown(find(name)); }
    QQuickItem *findShown(const QString &name) { return zt::findItem(pages().window().contentItem(), name); }
    void tap(QQuickItem *item)
    {
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(pages().tap(item));
        pages().render();
    }
    void submit(const QString &text)
    {
        query(controller(), text);
        pages().render();
    }
    void shoot(const QString &name)
    {
        EXPECT_TRUE(pages().screenshot(zt::screenshotPath(name + QStringLiteral("-light.png"))));
        theme->toggleTheme();
        pages().render();
        EXPECT_TRUE(pages().screenshot(zt::screenshotPath(name + QStringLiteral("-dark.png"))));
        theme->toggleTheme();
        pages().render();
    }
    // The reference tab's state once its web view loaded (real time for the web engine).
    GramotaWebViewState *webState()
    {
        QQuickItem *tab = find(QStringLiteral("webTab"));
        return tab ? tab->findChild<GramotaWebViewState *>() : nullptr;
    }
    void waitForLoad(GramotaWebViewState *state)
    {
        time.advance(1ms);
        zt::runUntil([state] { return !state->loading(); }, 20s);
        pages().render();
    }
};

TEST_F(StressPageTest, LayoutFollowsTheScreenClass)
{
    struct Case
    {
        QSize size;
        bool large;
    };
    const Case cases[] = {{QSize(1000, 599), false}, {QSize(1000, 600), true}, {QSize(420, 760), false},
                          {QSize(1400, 1300), true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.size.width() * 10000 + c.size.height());
        if (&c == &cases[0])
            openPage(c.size);
        else
            resizeTo(c.size);
        EXPECT_TRUE(shown("inputSection"));
        EXPECT_EQ(shown("historyCard"), c.large);
        EXPECT_TRUE(shown("emptyState"));
        EXPECT_FALSE(shown("stressTabBar")) << "no tabs while there is nothing to show";
        QQuickItem *input = find("inputSection");
        QQuickItem *content = find("contentArea");
        const QPointF inputAt = input->mapToScene(QPointF(0, 0));
        const QPointF contentAt = content->mapToScene(QPointF(0, 0));
        if (c.large) {
            EXPECT_LT(inputAt.x(), contentAt.x()) << "two columns";
            EXPECT_NEAR(input->width() / content->width(), 2.0 / 3.0, 0.02);
        } else {
            EXPECT_LT(inputAt.y(), contentAt.y()) << "the input above the content";
        }
    }
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

// On a phone held sideways and on a low window, opened there or made so while open: the field, its
// buttons, the history button, the tabs and play-all each come whole into sight by a drag of the
// page, and a result card's read button by a drag of the results.
TEST_F(StressPageTest, OnAShortWindowEveryControlIsInReach)
{
    const struct
    {
        QSize window;
        bool openedThere;
    } cases[] = {{QSize(760, 360), true}, {QSize(400, 300), true}, {QSize(760, 360), false}, {QSize(400, 300), false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1x%2 %3").arg(c.window.width()).arg(c.window.height()).arg(c.openedThere ? "opened there" : "resized to").toStdString());
        zf::Router::instance().offAll(Routes::home);
        pages().render();
        openPage(c.openedThere ? c.window : QSize(420, 760));
        submit(kSentence);
        ASSERT_TRUE(shown("resultsView"));
        if (!c.openedThere) {
            resizeTo(c.window);
            pages().render();
        }
        const auto settleDrag = [this] { time.advance(1s); };
        for (const char *name : {"historyButton", "searchBar", "queryButton", "deleteQueryButton", "stressTab_0", "stressTab_1", "playAllButton"}) {
            SCOPED_TRACE(name);
            EXPECT_TRUE(zt::dragIntoSight(pages(), find("body"), findShown(QString::fromLatin1(name)), settleDrag)) << "out of reach";
        }
        QQuickItem *card = findShown(QStringLiteral("resultCard_1"));
        ASSERT_NE(card, nullptr);
        QQuickItem *speak = zt::findItem(card, QStringLiteral("speakButton"));
        EXPECT_TRUE(zt::dragIntoSight(pages(), find("resultsView"), speak, settleDrag))
            << "a result's read button out of reach";
    }
}

// On a phone at the largest text size in the dark theme, the learner finds the empty state's
// crossed-out search icon on the page.
TEST_F(StressPageTest, TheEmptyStatesIconStandsOutInTheDarkTheme)
{
    openPage(QSize(360, 640));
    ASSERT_TRUE(zt::setTextScale(pages(), 1.6));
    if (!theme->isDarkMode())
        theme->toggleTheme();
    pages().render();
    QQuickItem *icon = find("emptyStateIcon");
    ASSERT_TRUE(zt::isShown(icon));
    const QString fault = zt::inkOnBackdropFault(icon);
    EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
}

TEST_F(StressPageTest, CardsShowTheStressedFormsAndTheirTags)
{
    openPage(QSize(420, 760));
    EXPECT_TRUE(shown("emptyState"));
    shoot(QStringLiteral("stress-empty-phone"));

    // A failed empty query: the tab bar, and the error on the first tab.
    controller().query();
    pages().render();
    EXPECT_TRUE(shown("stressTabBar"));
    EXPECT_TRUE(shown("errorView"));
    EXPECT_EQ(find("errorText")->property("text").toString(), QStringLiteral("请输入俄语单词或句子"));

    submit(kSentence);
    ASSERT_TRUE(shown("resultsView"));
    EXPECT_EQ(find("resultsHeader")->property("text").toString(), QStringLiteral("查询结果 (6)"));
    QQuickItem *castle = find("resultCard_1");
    ASSERT_NE(castle, nullptr);
    const QStringList texts = zt::shownTexts(castle);
    EXPECT_TRUE(texts.contains(stressed("за'мок"))) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("原词: замок")));
    EXPECT_TRUE(texts.contains(QStringLiteral("多重音候选")));
    EXPECT_TRUE(texts.contains(QStringLiteral("置信度: 可靠")));
    const QStringList old = zt::shownTexts(find("resultCard_0"));
    EXPECT_FALSE(old.contains(QStringLiteral("多重音候选")));
    EXPECT_TRUE(old.contains(QStringLiteral("置信度: 极高")));
    EXPECT_TRUE(zt::shownTexts(find("resultCard_3")).contains(QStringLiteral("置信度: 重音库未收录")));
    // Stressed forms are set in the Russian face.
    QQuickItem *word = zt::findItem(castle, QStringLiteral("stressedWord"));
    ASSERT_NE(word, nullptr);
    EXPECT_EQ(word->property("font").value<QFont>().family(), WordWidgetRules::russianFontFamily());
    EXPECT_EQ(word->property("textFormat").toInt(), int(Qt::PlainText));
    shoot(QStringLiteral("stress-sentence-phone"));

    tap(zt::findItem(castle, QStringLiteral("copyButton")));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), stressed("за'мок"));
    EXPECT_TRUE(toastMessages().contains(QStringLiteral("复制成功")));

    // While one word plays, play-all keeps its label and only stops it.
    tap(zt::findItem(castle, QStringLiteral("speakButton")));
    settle([&] { return controller().isPlayingAudio() && !spoken.isEmpty(); });
    EXPECT_EQ(spoken, QStringList{stressed("за'мок")});
    EXPECT_EQ(zt::findItem(castle, QStringLiteral("speakButton"))->property("icon").toString(), QStringLiteral("stop"));
    EXPECT_TRUE(zt::shownTexts(find("playAllButton")).contains(QStringLiteral("顺序朗读")));
    EXPECT_TRUE(zt::shownTexts(find("playAllButton")).contains(QStringLiteral("play_arrow")));
    tap(find("playAllButton"));
    settle([&] { return !controller().isPlayingAudio(); });
    EXPECT_FALSE(controller().isPlayingAudio());
    EXPECT_EQ(spoken.size(), 1);
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

// A sentence's results on a 320 px phone at the largest text size: each tab's symbol and label
// stay inside the tab (they do not run into the other one), and the results' count reads whole
// beside the play-all button; and so at the normal size.
TEST_F(StressPageTest, TabsAndResultCountReadWholeOnANarrowPhoneAtTheLargestTextSize)
{
    const auto sceneBox = [](const QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    openPage(QSize(320, 640));
    for (const double scale : {1.6, 1.0}) {
        SCOPED_TRACE(testing::Message() << "at " << scale);
        ASSERT_TRUE(zt::setTextScale(pages(), scale));
        submit(kSentence);
        ASSERT_TRUE(shown("resultsView"));
        for (const char *name : {"stressTab_0", "stressTab_1"}) {
            QQuickItem *tab = find(name);
            ASSERT_NE(tab, nullptr) << name;
            EXPECT_EQ(zt::textsPast(tab), QStringList()) << name;
            EXPECT_EQ(zt::clippedTexts(tab), QStringList()) << name;
        }
        QQuickItem *header = find("resultsHeader");
        ASSERT_NE(header, nullptr);
        EXPECT_EQ(zt::clippedTexts(header), QStringList());
        const qreal drawnRight = sceneBox(header).left() + header->property("contentWidth").toReal();
        EXPECT_LE(drawnRight, sceneBox(find("playAllButton")).left() + 0.5);
    }
}

// A start button that turns into a stop: the second click of a double click is no click of its
// own, so the reading the first one started goes on (the voice takes a moment to start, so no toast
// has come between the two).
TEST_F(StressPageTest, ADoubleClickOnAReadButtonStartsTheReadingAndLeavesItOn)
{
    struct Case
    {
        const char *button;
        const char *card; // the result card holding it; none for the list's own button
        QString reading;
    };
    const Case cases[] = {
        {"playAllButton", nullptr, stressed("Ста'рый за'мок сто'ит берегу' реки'.")},
        {"speakButton", "resultCard_1", stressed("за'мок")},
    };
    openPage(QSize(420, 760));
    submit(kSentence);
    ASSERT_TRUE(shown("resultsView"));
    voiceStartsAfter = 500ms;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.button);
        spoken.clear();
        QQuickItem *under = c.card ? find(QString::fromLatin1(c.card)) : pages().window().contentItem();
        ASSERT_NE(under, nullptr);
        QQuickItem *button = zt::findItem(under, QString::fromLatin1(c.button));
        ASSERT_TRUE(zt::isShown(button));
        const QPoint at = button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint();
        QTest::mouseDClick(&pages().window(), Qt::LeftButton, {}, at);
        settle([&] { return !spoken.isEmpty(); });
        pages().render();
        EXPECT_TRUE(controller().isPlayingAudio());
        EXPECT_EQ(spoken, QStringList{c.reading});
        controller().stop();
        settle([&] { return !controller().isPlayingAudio(); });
        // Past the window's double-click interval before the next case.
        time.advance(1s);
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
    }
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

TEST_F(StressPageTest, HistorySheetAndDesktopCard)
{
    attachOverlay();
    openPage(QSize(1400, 1300));
    submit(QStringLiteral("молоко и хлеб с маслом"));
    submit(QStringLiteral("хлеб"));
    ASSERT_TRUE(shown("historyCard"));
    EXPECT_TRUE(zt::shownTexts(find("historyCard")).contains(QStringLiteral("молоко и хлеб с...")));
    shoot(QStringLiteral("stress-sentence-desktop"));

    tap(find("historyButton"));
    QQuickItem *sheet = findShown(QStringLiteral("sheetHistory"));
    ASSERT_TRUE(zt::isShown(sheet));
    tap(zt::findItem(sheet, QStringLiteral("historyChip_1")));
    settle([&] { return !controller().isLoading() && controller().results().size() == 5; });
    EXPECT_EQ(controller().queryText(), QStringLiteral("молоко и хлеб с маслом")) << "the whole entry runs";
    EXPECT_TRUE(zt::isShown(findShown(QStringLiteral("sheetHistory")))) << "the sheet stays open";
    // The field shows the chosen entry, and is emptied with the query.
    QQuickItem *field = zt::findItem(find("searchBar"), QStringLiteral("searchField"));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->property("text").toString(), QStringLiteral("молоко и хлеб с маслом"));
    controller().clearInput();
    pages().render();
    EXPECT_EQ(field->property("text").toString(), QString());

    tap(findShown(QStringLiteral("sheetClearHistoryButton")));
    EXPECT_TRUE(controller().history().isEmpty());
    EXPECT_TRUE(zt::isShown(zt::findItem(sheet, QStringLiteral("historyEmpty"))));
}

// The history sheet closes by going back (Escape), which must not reach the page below, and by a
// drag down past a quarter of its height or in a quick swipe, from its title as from a chip or its
// clear button (which then choose and clear nothing), or, once the history is empty, from its empty
// text; a shorter, slow drag lets it settle back.
TEST_F(StressPageTest, TheHistorySheetClosesByEscapeAndByADragDown)
{
    const QStringList history{QStringLiteral("молоко"), QStringLiteral("хлеб")};
    ASSERT_TRUE(zt::await(sp->setList(StressController::historyKey, history)).value_or(false));
    attachOverlay();
    openPage(QSize(420, 760));
    QQuickWindow *window = &pages().window();
    const auto sheetShown = [this] { return zt::isShown(findShown(QStringLiteral("historySheetTitle"))); };
    struct Case
    {
        const char *name;
        const char *from; // where the drag starts
        double drag;      // a share of the sheet's height; 0 presses Escape
        int stepMs;       // 20 steps: a tenth of the sheet in 0.8 s is slow, in 20 ms a swipe
        bool closes;
    };
    for (const Case &c : {Case{"escape", "", 0, 0, true}, Case{"short slow drag", "historySheetTitle", 0.1, 40, false},
                          Case{"short quick swipe", "historySheetTitle", 0.1, 1, true},
                          Case{"long drag", "historySheetTitle", 0.5, 5, true},
                          Case{"long drag from a chip", "historyChip_0", 0.5, 5, true},
                          Case{"quick swipe from a chip", "historyChip_1", 0.1, 1, true},
                          Case{"long drag from the clear button", "sheetClearHistoryButton", 0.5, 5, true},
                          Case{"short slow drag on the empty history", "historyEmpty", 0.1, 40, false},
                          Case{"short quick swipe on the empty history", "historyEmpty", 0.1, 1, true},
                          Case{"long drag on the empty history", "historyEmpty", 0.5, 5, true}}) {
        SCOPED_TRACE(c.name);
        const bool emptyHistory = QByteArray(c.from) == "historyEmpty";
        if (emptyHistory)
            controller().clearHistory();
        const QStringList kept = emptyHistory ? QStringList() : history;
        tap(find("historyButton"));
        time.advance(1s);
        pages().render();
        ASSERT_TRUE(sheetShown());
        if (c.drag == 0) {
            QTest::keyClick(window, Qt::Key_Escape);
        } else {
            QQuickItem *grip = findShown(QStringLiteral("historySheetGrip"));
            ASSERT_NE(grip, nullptr);
            QQuickItem *sheet = grip->parentItem();
            QQuickItem *start = zt::findItem(sheet, QString::fromLatin1(c.from));
            ASSERT_TRUE(start && zt::isShown(start));
            const auto top = [sheet] { return sheet->mapToScene(QPointF(0, 0)).y(); };
            const qreal resting = top();
            const int dy = int(sheet->height() * c.drag);
            const QPoint from = start->mapToScene(QPointF(start->width() / 2, start->height() / 2)).toPoint();
            QTest::mousePress(window, Qt::LeftButton, {}, from, 20);
            for (int step = 1; step <= 20; ++step)
                QTest::mouseMove(window, from + QPoint(0, dy * step / 20), c.stepMs);
            EXPECT_NEAR(top() - resting, dy, 12) << "the sheet follows the pointer";
            QTest::mouseRelease(window, Qt::LeftButton, {}, from + QPoint(0, dy), c.stepMs);
        }
        time.advance(1s);
        pages().render();
        EXPECT_EQ(sheetShown(), !c.closes);
        EXPECT_EQ(zf::Router::instance().currentRoute(), Routes::stress) << "the page stays";
        EXPECT_TRUE(shown("emptyState")) << "a drag from a chip runs no query";
        EXPECT_TRUE(controller().queryText().isEmpty());
        EXPECT_EQ(controller().history(), kept) << "a drag from the clear button clears nothing";
        if (!c.closes) {
            QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(10, 10));
            time.advance(1s);
            pages().render();
            EXPECT_FALSE(sheetShown()) << "a tap on the dimmed page closes it";
        }
    }
}

// A history longer than the sheet scrolls inside it; the sheet opens again at its top, and a wheel
// over it or over the dimmed page leaves the results under it where they were.
TEST_F(StressPageTest, TheHistorySheetReopensAtItsTopAndKeepsTheWheel)
{
    QStringList history;
    for (int i = 0; i < StressController::maxHistory; ++i)
        history << QStringLiteral("очень длинный запрос %1").arg(i);
    ASSERT_TRUE(zt::await(sp->setList(StressController::historyKey, history)).value_or(false));
    attachOverlay();
    openPage(QSize(420, 560));
    submit(kSentence);
    QQuickItem *results = find("resultList");
    ASSERT_NE(results, nullptr);
    ASSERT_GT(results->property("contentHeight").toReal(), results->height()) << "the results scroll";

    tap(find("historyButton"));
    time.advance(1s);
    pages().render();
    QQuickItem *flick = findShown(QStringLiteral("sheetHistoryFlick"));
    ASSERT_TRUE(zt::isShown(flick));
    const qreal bottom = flick->property("contentHeight").toReal() - flick->height();
    ASSERT_GT(bottom, 0.0) << "the history overflows the sheet";

    QQuickItem *sheet = findShown(QStringLiteral("historySheetGrip"));
    ASSERT_NE(sheet, nullptr);
    for (const QPointF &at : {QPointF(10, 10), sheet->mapToScene(QPointF(sheet->width() / 2, sheet->height() / 2))}) {
        SCOPED_TRACE(testing::Message() << at.x() << "," << at.y());
        QWheelEvent wheel(at, at, QPoint(), QPoint(0, -240), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        // Sent twice: offscreen the first of these hand-made events moves nothing.
        for (int turn = 0; turn < 2; ++turn) {
            QCoreApplication::sendEvent(&pages().window(), &wheel);
            time.advance(500ms);
            pages().render();
        }
        EXPECT_EQ(results->property("contentY").toReal(), results->property("originY").toReal()) << "the page keeps still";
    }

    flick->setProperty("contentY", bottom);
    pages().render();
    QTest::keyClick(&pages().window(), Qt::Key_Escape);
    time.advance(1s);
    pages().render();
    ASSERT_FALSE(zt::isShown(findShown(QStringLiteral("historySheetTitle"))));
    tap(find("historyButton"));
    time.advance(1s);
    pages().render();
    EXPECT_EQ(flick->property("contentY").toReal(), 0.0) << "the sheet opens at the newest entries";
}

TEST_F(StressPageTest, ReferenceTabReloadsOnlyForANewFirstWord)
{
    openPage(QSize(420, 760));
    submit(kSentence);
    tap(find("stressTab_1"));
    EXPECT_EQ(controller().selectedTabIndex(), 1);
    GramotaWebViewState *state = webState();
    ASSERT_NE(state, nullptr) << pages().errors().join(u'\n').toStdString();
    waitForLoad(state);
    EXPECT_FALSE(state->loading());
    EXPECT_EQ(state->loadCount(), 1);
    EXPECT_EQ(backend.countFor(QStringLiteral("/poisk")), 1);
    EXPECT_EQ(backend.lastFor(QStringLiteral("/poisk"))->query.queryItemValue(QStringLiteral("query"), QUrl::FullyDecoded),
              QStringLiteral("Старый"));
    EXPECT_TRUE(toastMessages().isEmpty());
    shoot(QStringLiteral("stress-reference-phone"));

    // Typing on after the first word keeps the address; a new first word reloads.
    controller().setInputText(kSentence + QStringLiteral(" Город"));
    pages().render();
    time.advance(1ms);
    EXPECT_EQ(state->loadCount(), 1);
    controller().setInputText(QStringLiteral("Новый замок"));
    time.advance(1ms);
    waitForLoad(state);
    EXPECT_EQ(state->loadCount(), 2);
    EXPECT_EQ(backend.countFor(QStringLiteral("/poisk")), 2);

    // Back to the results and again: the same page, not loaded again.
    tap(find("stressTab_0"));
    EXPECT_TRUE(shown("resultsView"));
    tap(find("stressTab_1"));
    EXPECT_EQ(webState(), state);
    EXPECT_EQ(state->loadCount(), 2);

    EXPECT_FALSE(shown("webLoadError"));

    // A site that does not answer: the failure toast, and the tab's own error view in Chinese in
    // place of the engine's page.
    const QString working = Api::settings().gramotaBaseUrl;
    Api::settings().gramotaBaseUrl = zt::StandInBackend::closedPortUrl();
    controller().setInputText(QStringLiteral("Дом"));
    time.advance(1ms);
    waitForLoad(state);
    EXPECT_EQ(toastMessages(), QStringList{GramotaWebViewState::failureToast});
    EXPECT_TRUE(state->failed());
    pages().render();
    ASSERT_TRUE(shown("webLoadError"));
    EXPECT_EQ(find("webLoadErrorText")->property("text").toString(), QStringLiteral("加载页面失败，请稍后重试"));
    shoot(QStringLiteral("stress-reference-failed-phone"));

    // The next address that loads takes the error view away.
    Api::settings().gramotaBaseUrl = working;
    controller().setInputText(QStringLiteral("Лес"));
    time.advance(1ms);
    waitForLoad(state);
    EXPECT_FALSE(state->failed());
    pages().render();
    EXPECT_FALSE(shown("webLoadError"));

    // With the results in front the kept tab still follows the query, but a failure there is only
    // logged; coming back shows the tab's error view.
    tap(find("stressTab_0"));
    toasts->reset();
    Api::settings().gramotaBaseUrl = zt::StandInBackend::closedPortUrl();
    controller().setInputText(QStringLiteral("Река"));
    time.advance(1ms);
    waitForLoad(state);
    EXPECT_TRUE(state->failed());
    EXPECT_TRUE(toastMessages().isEmpty()) << "no toast over the results";
    tap(find("stressTab_1"));
    EXPECT_TRUE(shown("webLoadError"));
    Api::settings().gramotaBaseUrl = working;
}

TEST_F(StressPageTest, ReferenceTabOnADesktop)
{
    openPage(QSize(1400, 1300));
    submit(kSentence);
    tap(find("stressTab_1"));
    GramotaWebViewState *state = webState();
    ASSERT_NE(state, nullptr);
    waitForLoad(state);
    shoot(QStringLiteral("stress-reference-desktop"));
}

// For the root account the web engine starts only with its sandbox turned off; otherwise the
// process would go down with it, so the tab shows a line in place of the view.
TEST(WebViewTabStateTest, TheEngineRunsForRootOnlyWithoutItsSandbox)
{
    struct Case
    {
        bool root;
        bool sandboxDisabled;
        QByteArray flags;
        bool runs;
    };
    const Case cases[] = {
        {false, false, "", true},
        {true, false, "", false},
        {true, true, "", true},
        {true, false, "--no-sandbox", true},
        {true, false, "--disable-gpu --no-sandbox", true},
        {true, false, "--no-sandboxing", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.root << ' ' << c.sandboxDisabled << " '" << c.flags.constData() << "'");
        EXPECT_EQ(WebViewTabState::engineCanRun(c.root, c.sandboxDisabled, c.flags), c.runs);
    }
}

TEST_F(StressTest, TheTabsErrorFilterLetsOtherErrorsThroughToTheHandlerInPlace)
{
    QStringList captured;
    zf::UncaughtErrors::setHandler([&captured](const QString &error, const QString &) {
        captured << error;
        return true;
    });
    GramotaWebViewState first;
    GramotaWebViewState second; // a tab made again does not wrap its own filter
    zf::UncaughtErrors::report(QStringLiteral("QtWebEngine: arg_request != null\nat frame 2"));
    zf::UncaughtErrors::report(QStringLiteral("WebEngineView: arg_challenge != null"));
    EXPECT_TRUE(captured.isEmpty());
    zf::UncaughtErrors::report(QStringLiteral("arg_request != null")); // not the web view's
    zf::UncaughtErrors::report(QStringLiteral("WebEngineView: renderer crashed"));
    zf::UncaughtErrors::report(QStringLiteral("TypeError: x is undefined"));
    EXPECT_EQ(captured, (QStringList{"arg_request != null", "WebEngineView: renderer crashed", "TypeError: x is undefined"}));
    zf::UncaughtErrors::setHandler({});
}

// From the home's tool tile: a sentence, its cards, play-all with the fake voice, the history and
// the reference tab.
TEST_F(StressPageTest, FromTheHomeTileToTheReferenceTab)
{
    resizeTo(QSize(1280, 2400));
    ASSERT_NE(openRoute(Routes::home), nullptr) << pages().errors().join(u'\n').toStdString();
    ScreenUtils::_instance().setWindow(&pages().window());
    ScreenUtils::_instance().didChangeMetrics();
    pages().render();
    QQuickItem *tile = zt::findShownItem(pages().window().contentItem(), QStringLiteral("tile_重音查询"));
    ASSERT_TRUE(zt::isShown(tile));
    tap(tile);
    settle([] { return zf::Router::instance().currentRoute() == Routes::stress; });
    ASSERT_EQ(zf::Router::instance().currentRoute(), Routes::stress);
    time.advance(1s); // the page's slide in
    pages().render();
    ASSERT_TRUE(shown("emptyState"));

    QQuickItem *bar = find("searchBar");
    ASSERT_NE(bar, nullptr);
    QMetaObject::invokeMethod(bar, "changed", Q_ARG(QString, kSentence));
    tap(find("queryButton"));
    settle([&] { return !controller().isLoading() && controller().resultCount() == 6; });
    pages().render();
    ASSERT_EQ(controller().resultCount(), 6);
    EXPECT_TRUE(shown("resultCard_5"));

    tap(find("playAllButton"));
    settle([&] { return !spoken.isEmpty() && controller().isPlayingAll(); });
    EXPECT_EQ(spoken, QStringList{stressed("Ста'рый за'мок сто'ит берегу' реки'.")});
    EXPECT_TRUE(zt::shownTexts(find("playAllButton")).contains(QStringLiteral("停止播放")));
    EXPECT_TRUE(zt::shownTexts(find("playAllButton")).contains(QStringLiteral("stop")));
    time.advance(10s);
    settle([&] { return !controller().isPlayingAudio(); });
    pages().render();
    EXPECT_TRUE(zt::shownTexts(find("playAllButton")).contains(QStringLiteral("顺序朗读")));
    EXPECT_TRUE(zt::shownTexts(find("playAllButton")).contains(QStringLiteral("play_arrow")));
    EXPECT_EQ(controller().history(), QStringList{kSentence});

    tap(find("stressTab_1"));
    GramotaWebViewState *state = webState();
    ASSERT_NE(state, nullptr);
    waitForLoad(state);
    EXPECT_FALSE(state->loading());
    EXPECT_EQ(backend.countFor(QStringLiteral("/poisk")), 1);
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}


TEST(StressPalette, TheFileHoldsEveryNameThePageAsksForAndNoOther)
{
    EXPECT_TRUE(zt::paletteHoldsExactly(QStringLiteral(":/stress/palette.json"), stress_palette::names()));
}


// On a phone the results scrolled down by hand show the next sentence's words from the first card,
// also when it has as many words as the last one.
TEST_F(StressPageTest, EachQueryShowsItsResultsFromTheFirstCard)
{
    const QString next = QStringLiteral("Мой брат живёт в большом городе.");
    openPage(QSize(420, 760));
    const auto ask = [&](const QString &text) {
        QQuickItem *field = find("searchBar")->property("field").value<QQuickItem *>();
        ASSERT_NE(field, nullptr);
        field->setProperty("text", text);
        QMetaObject::invokeMethod(find("searchBar"), "changed", Q_ARG(QString, text));
        tap(find("queryButton"));
        settle([&] { return !controller().isLoading(); });
        pages().render();
        ASSERT_TRUE(shown("resultsView"));
    };
    ask(kSentence);
    QQuickItem *list = find("resultList");
    const QPoint from = list->mapToScene(QPointF(list->width() / 2, list->height() - 20)).toPoint();
    QTest::mousePress(&pages().window(), Qt::LeftButton, {}, from);
    for (int step = 1; step <= 20; ++step)
        QTest::mouseMove(&pages().window(), from - QPoint(0, 15 * step));
    QTest::mouseRelease(&pages().window(), Qt::LeftButton, {}, from - QPoint(0, 300));
    settle([&] { return !list->property("moving").toBool(); });
    pages().render();
    ASSERT_GT(list->property("contentY").toDouble(), list->property("originY").toDouble() + 20)
        << "the results do not scroll at this size";

    ask(next);
    ASSERT_EQ(controller().results().size(), 6);
    QQuickItem *first = find("resultCard_0");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(zt::shownTexts(first).contains(QStringLiteral("原词: Мой"))) << zt::shownTexts(first).join(u'|').toStdString();
    EXPECT_GE(first->mapToItem(list, QPointF(0, 0)).y(), 0.0) << "the first card is scrolled out of sight";
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

// The delete button pressed while a word or a sentence is still being asked about ends that
// query: the page goes back to its start at once, and the late answer shows no cards and adds
// nothing to the history.
TEST_F(StressPageTest, ClearingDuringAQueryLeavesNoLateResults)
{
    struct Case
    {
        const char *name;
        QString text;
        QString path;
    };
    const Case cases[] = {
        {"a word", QStringLiteral("молоко"), StressService::singlePath},
        {"a sentence", kSentence, StressService::batchPath},
    };
    openPage(QSize(420, 760));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        backend.setFault(c.path, zt::StandInFault{.hold = true, .times = 1});
        QQuickItem *field = find("searchBar")->property("field").value<QQuickItem *>();
        ASSERT_NE(field, nullptr);
        field->setProperty("text", c.text);
        QMetaObject::invokeMethod(find("searchBar"), "changed", Q_ARG(QString, c.text));
        tap(find("queryButton"));
        ASSERT_TRUE(zt::runUntil([&] { return backend.heldCount() == 1; }));
        pages().render();
        ASSERT_TRUE(shown("loadingView"));

        tap(find("deleteQueryButton"));
        EXPECT_TRUE(shown("emptyState")) << "the page is back at its start";
        EXPECT_FALSE(shown("loadingView"));
        backend.releaseHeld();
        settle();
        pages().render();
        EXPECT_TRUE(shown("emptyState"));
        EXPECT_TRUE(controller().results().isEmpty());
        EXPECT_FALSE(controller().isLoading());
        EXPECT_TRUE(controller().history().isEmpty()) << controller().history().join(u'|').toStdString();
        EXPECT_TRUE(controller().queryText().isEmpty());
        EXPECT_TRUE(field->property("text").toString().isEmpty());
    }
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

} // namespace
