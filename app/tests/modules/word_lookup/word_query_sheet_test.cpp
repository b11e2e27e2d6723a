// The look-up sheet over the shared dictionary controller: what its content area shows through a
// look-up's states, its web-dictionary tabs, and the opener.
#include "word_lookup_fixture.h"
#include "in_reach.h"
#include "large_text.h"
#include "text_fit.h"
#include "screen_size.h"

#include "modules/word_lookup/word_query_bottom_sheet_manager.h"
#include "modules/word_lookup/word_query_bottom_sheet_state.h"
#include "word_query_opener.h"

#include "base/api/api.h"
#include "widgets/web_view_tab_state.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QTcpServer>
#include <QTest>
#include <QWheelEvent>

namespace {

using namespace std::chrono_literals;

const QString kSearch = QStringLiteral("/api/dictionary/search");

class WordQuerySheetTest : public WordLookupTest
{
protected:
    void SetUp() override
    {
        WordLookupTest::SetUp();
        hit(QStringLiteral("книга"), 11, QStringLiteral("书；书籍"), QStringLiteral("noun"));
        hit(QStringLiteral("дом"), 12, QStringLiteral("房子"), QStringLiteral("noun"));
    }
    void webTabs(bool qianyiX, bool bkrs)
    {
        auto &container = zf::Container::instance();
        auto *settings = dynamic_cast<FakeStudySettings *>(container.tryFind<DictionaryStudySettings>());
        if (!settings)
            settings = static_cast<FakeStudySettings *>(container.put<DictionaryStudySettings>(new FakeStudySettings));
        settings->qianyiX = qianyiX;
        settings->bkrs = bkrs;
    }
    WordQueryBottomSheetState *topSheet()
    {
        const QList<QQuickItem *> sheets = wordQueryBottomSheetManager().openSheets();
        return sheets.isEmpty() ? nullptr : qvariant_cast<WordQueryBottomSheetState *>(sheets.last()->property("sheetState"));
    }
    // Opens the sheet for книга on the tab named, waits until its web page has loaded or failed and
    // draws the window: the tab's state, null where the sheet, the tab or its web view is missing.
    WebViewTabState *openWebTab(const QString &tabName, QQuickItem **web)
    {
        wordQueryBottomSheetManager().open(QStringLiteral("книга"));
        settle();
        if (wordQueryBottomSheetManager().openSheetCount() != 1)
            return nullptr;
        tap(item(tabName));
        settle();
        *web = item(QStringLiteral("webView"));
        auto *tab = *web ? qobject_cast<WebViewTabState *>(qvariant_cast<QObject *>((*web)->property("tabState"))) : nullptr;
        if (!tab)
            return nullptr;
        time.advance(1ms);
        zt::runUntil([tab] { return !tab->loading(); }, 20s);
        pages().render();
        return tab;
    }
    static QStringList labels(const WordQueryBottomSheetState &sheet)
    {
        QStringList out;
        for (const QVariant &tab : sheet.tabs())
            out << tab.toMap().value(QStringLiteral("label")).toString();
        return out;
    }
};

// The sheet's own word through its look-up: the querying view until the look-up starts (100 ms),
// the searching view while it runs, then the entry; a word not found gives the no-result view.
TEST_F(WordQuerySheetTest, TheContentFollowsTheLookUpOfItsWord)
{
    webTabs(false, false);
    loadWindow();
    controller();
    backend.setFault(kSearch, zt::StandInFault{.hold = true, .times = 1});
    WordQueryOpener::instance().open(QStringLiteral("кни́га"));
    WordQueryBottomSheetState *sheet = topSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->word(), QStringLiteral("книга")) << "the opener hands on the word without its stress mark";
    EXPECT_EQ(sheet->contentKind(), QStringLiteral("querying"));
    pages().render();
    EXPECT_TRUE(shows(QStringLiteral("正在查询: книга")));
    time.advance(100ms);
    zt::runUntil([&] { return backend.heldCount() == 1; }, 5s);
    EXPECT_EQ(sheet->contentKind(), QStringLiteral("searching"));
    backend.releaseHeld();
    settle();
    EXPECT_EQ(sheet->contentKind(), QStringLiteral("entry"));
    pages().render();
    EXPECT_TRUE(shows(QStringLiteral("书；书籍")));

    // A word tapped inside the entry is looked up in the same sheet.
    sheet->_onWordTap(QStringLiteral("небылица"));
    settle();
    EXPECT_EQ(sheet->contentKind(), QStringLiteral("noResult"));

    wordQueryBottomSheetManager().open(QStringLiteral("небылица"));
    WordQueryBottomSheetState *second = topSheet();
    ASSERT_NE(second, nullptr);
    settle();
    EXPECT_EQ(second->contentKind(), QStringLiteral("noResult"));
    pages().render();
    EXPECT_TRUE(shows(QStringLiteral("未找到相关结果")));
    EXPECT_FALSE(shows(QStringLiteral("请稍候...")));
    shot(QStringLiteral("word-lookup-sheet-no-result-420.png"));
    EXPECT_EQ(wordQueryBottomSheetManager().openSheetCount(), 2) << "every call opens a sheet of its own";
}

// On a narrow phone, and on a phone with the text as large as the learner can make it, the line
// naming what is being looked up stays inside the sheet, for a long word and for a phrase of a
// phrase book: it breaks into lines instead of running off the side. So does the waiting message
// above it, whole.
TEST_F(WordQuerySheetTest, TheWordBeingLookedUpStaysInsideTheSheetOnANarrowPhoneAndAtTheLargestTextSize)
{
    webTabs(false, false);
    const char *const words[] = {"высокопревосходительство", "Не могли бы вы сказать, как пройти к железнодорожному вокзалу?"};
    const struct
    {
        QSize window;
        double scale;
    } screens[] = {{QSize(360, 640), 1.0}, {QSize(320, 640), 1.0}, {QSize(360, 640), 1.6}};
    for (const auto &screen : screens) {
        const QSize window = screen.window;
        pages().resize(window);
        loadWindow();
        ASSERT_TRUE(zt::setTextScale(pages(), screen.scale));
        controller();
        for (const char *word : words) {
            SCOPED_TRACE(QStringLiteral("%1 at %2 wide, text at %3").arg(QString::fromUtf8(word)).arg(window.width()).arg(screen.scale).toStdString());
            backend.setFault(kSearch, zt::StandInFault{.hold = true, .times = 1});
            WordQueryOpener::instance().open(QString::fromUtf8(word));
            WordQueryBottomSheetState *sheet = topSheet();
            ASSERT_NE(sheet, nullptr);
            ASSERT_EQ(sheet->contentKind(), QStringLiteral("querying"));
            pages().render();
            QQuickItem *querying = item(QStringLiteral("sheetQuerying"));
            ASSERT_TRUE(querying && zt::isShown(querying));
            QQuickItem *line = nullptr;
            for (QQuickItem *text : querying->findChildren<QQuickItem *>())
                if (text->inherits("QQuickText") && text->property("text").toString() == QStringLiteral("正在查询: ") + QString::fromUtf8(word))
                    line = text;
            ASSERT_NE(line, nullptr);
            QQuickItem *panel = wordQueryBottomSheetManager().openSheets().last();
            const QRectF box = panel->mapRectToScene(QRectF(0, 0, panel->width(), panel->height()));
            const QRectF painted = line->mapRectToScene(QRectF(0, 0, line->width(), line->height()));
            EXPECT_FALSE(line->property("truncated").toBool());
            EXPECT_LE(line->property("contentWidth").toDouble(), line->width() + 0.5) << "the line runs past its box";
            EXPECT_GE(painted.left(), box.left() - 0.5) << "the line leaves the sheet";
            EXPECT_LE(painted.right(), box.right() + 0.5) << "the line leaves the sheet";
            for (QQuickItem *text : zt::visibleTextItems(querying)) {
                SCOPED_TRACE(text->property("text").toString().toStdString());
                const QRectF shown = text->mapRectToScene(QRectF(0, 0, text->width(), text->height()));
                EXPECT_TRUE(box.adjusted(-0.5, -0.5, 0.5, 0.5).contains(shown)) << "the text leaves the sheet";
            }
            EXPECT_TRUE(zt::clippedTexts(querying).isEmpty()) << zt::clippedTexts(querying).join(u'|').toStdString();
            time.advance(100ms);
            zt::runUntil([&] { return backend.heldCount() == 1; }, 5s);
            backend.releaseHeld();
            settle();
            tapBarrier();
            settle();
        }
    }
}

// Opened without a word, the sheet shows what the shared controller holds.
TEST_F(WordQuerySheetTest, AnEmptyWordShowsTheControllersState)
{
    webTabs(false, false);
    {
        WordQueryBottomSheetState sheet{QString()};
        EXPECT_EQ(sheet.contentKind(), QStringLiteral("initial"));
    }
    run(controller().queryContent(QStringLiteral("дом")));
    {
        WordQueryBottomSheetState sheet{QString()};
        EXPECT_EQ(sheet.contentKind(), QStringLiteral("entry"));
        EXPECT_EQ(controller().dictionaryData()->query, QStringLiteral("дом"));
    }
    hits(QStringLiteral("кни"), {hitJson(QStringLiteral("книга"), 11, QStringLiteral("书"), QStringLiteral("noun")),
                                 hitJson(QStringLiteral("книжка"), 13, QStringLiteral("小书"), QString()),
                                 hitJson(QStringLiteral("книжный"), 14, QStringLiteral("书的"), QString())});
    hit(QStringLiteral("книжка"), 13, QStringLiteral("小书"), QString());
    controller().updateSearchQuery(QStringLiteral("кни"));
    run(controller().searchDictionary());
    ASSERT_TRUE(controller().showingSearchResults());
    WordQueryBottomSheetState sheet{QString()};
    EXPECT_EQ(sheet.contentKind(), QStringLiteral("searchResults"));
    {
        WordQueryBottomSheetState ownWord{QStringLiteral("дом")};
        EXPECT_EQ(ownWord.contentKind(), QStringLiteral("searchResults")) << "until its own look-up starts";
    }
    sheet.selectSearchResultAt(1);
    settle();
    EXPECT_EQ(controller().dictionaryData()->query, QStringLiteral("книжка"));
    EXPECT_EQ(sheet.contentKind(), QStringLiteral("entry"));
}

// With both web dictionaries on, every tab's label stays inside its button on a narrow phone and
// at the largest text size, the chosen tab's and the others'.
TEST_F(WordQuerySheetTest, EveryTabLabelStaysInsideItsButtonOnAPhoneAtTheLargestTextSize)
{
    webTabs(true, true);
    const struct
    {
        QSize window;
        double scale;
    } screens[] = {{QSize(360, 640), 1.6}, {QSize(320, 640), 1.6}, {QSize(320, 640), 1.0}};
    for (const auto &screen : screens) {
        SCOPED_TRACE(QStringLiteral("%1 wide, text at %2").arg(screen.window.width()).arg(screen.scale).toStdString());
        pages().resize(screen.window);
        loadWindow();
        ASSERT_TRUE(zt::setTextScale(pages(), screen.scale));
        controller();
        wordQueryBottomSheetManager().open(QStringLiteral("книга"));
        settle();
        ASSERT_EQ(topSheet() ? topSheet()->contentKind() : QString(), QStringLiteral("tabs"));
        for (int selected = 0; selected < 3; ++selected) {
            tap(item(QStringLiteral("sheetTab%1").arg(selected)));
            settle();
            pages().render();
            for (int index = 0; index < 3; ++index) {
                QQuickItem *tab = item(QStringLiteral("sheetTab%1").arg(index));
                ASSERT_TRUE(tab);
                const QRectF button = tab->mapRectToScene(QRectF(0, 0, tab->width(), tab->height()));
                for (QQuickItem *text : zt::visibleTextItems(tab)) {
                    SCOPED_TRACE(text->property("text").toString().toStdString());
                    const double drawn = std::min(text->property("contentWidth").toDouble(), text->width());
                    const QRectF shown = text->mapRectToScene(QRectF((text->width() - drawn) / 2, 0, drawn, text->height()));
                    EXPECT_LE(text->property("contentWidth").toDouble(), text->width() + 0.5) << "the label runs past its box";
                    EXPECT_TRUE(button.adjusted(-0.5, -0.5, 0.5, 0.5).contains(shown)) << "the label runs past its button";
                    EXPECT_FALSE(text->property("truncated").toBool());
                }
            }
        }
        tapBarrier();
        settle();
    }
}

TEST_F(WordQuerySheetTest, WebDictionariesBecomeTabsBesideTheEntry)
{
    const struct
    {
        bool qianyiX;
        bool bkrs;
        QStringList labels;
    } cases[] = {
        {true, true, {"Zorkamo", "千亿词霸", "BKRS词典"}},
        {false, true, {"Zorkamo", "BKRS词典"}},
        {true, false, {"Zorkamo", "千亿词霸"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.labels.join(u' ').toStdString());
        webTabs(c.qianyiX, c.bkrs);
        WordQueryBottomSheetState sheet{QStringLiteral("книга")};
        settle();
        EXPECT_EQ(sheet.contentKind(), QStringLiteral("tabs"));
        EXPECT_EQ(labels(sheet), c.labels);
        EXPECT_EQ(sheet.tabContentKind(), QStringLiteral("entry"));
        sheet.selectTab(1);
        EXPECT_EQ(sheet.tabContentKind(), QStringLiteral("web"));
        EXPECT_EQ(sheet.tabUrl(), c.qianyiX ? controller().getQianyiXUrl() : controller().getBkrsUrl());
        sheet.selectTab(7);
        EXPECT_EQ(sheet.selectedTabIndex(), 1);
    }

    // The chosen web tab stays chosen for a word tapped inside the entry, with that word's address.
    webTabs(false, true);
    WordQueryBottomSheetState sheet{QStringLiteral("книга")};
    settle();
    sheet.selectTab(1);
    const QString before = sheet.tabUrl();
    sheet._onWordTap(QStringLiteral("дом"));
    settle();
    EXPECT_EQ(sheet.selectedTabIndex(), 1);
    EXPECT_NE(sheet.tabUrl(), before);
    EXPECT_EQ(sheet.tabUrl(), controller().getBkrsUrl());
    EXPECT_TRUE(sheet.tabUrl().contains(QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral("дом")))));

    // Without an entry and without a search there is no tab bar.
    sheet._onWordTap(QStringLiteral("небылица"));
    settle();
    EXPECT_EQ(sheet.contentKind(), QStringLiteral("noResult"));
}

TEST(WordQuerySheetLemma, TheOfferIsAnotherWordAmongTheNormalForms)
{
    const struct
    {
        const char *word;
        QStringList normalForms;
        const char *offer;
    } cases[] = {
        {"щенка", {"щенок"}, "щенок"},
        {"щенка", {}, ""},
        {"Щенка", {"щенка", " щенок "}, "щенок"},
        {"ещё", {"еще"}, ""},
        {"щенка", {"", "щенок"}, "щенок"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WordQueryBottomSheetState::lemmaOffer(QString::fromUtf8(c.word), c.normalForms), QString::fromUtf8(c.offer))
            << c.word;
}

// A form the dictionary lacks: the sheet says which word was not found and, when the analysis
// gives its dictionary form, offers to look that up in the same sheet.
TEST_F(WordQuerySheetTest, AMissingFormOffersItsDictionaryForm)
{
    webTabs(false, false);
    hit(QStringLiteral("щенок"), 13, QStringLiteral("小狗"), QStringLiteral("noun"));
    morph(QStringLiteral("smart-analysis"), QStringLiteral("щенка"),
          R"({"input":"щенка","primary_pos":"NOUN","analysis":{"normal_forms":{"normal_forms":["щенок"]}}})");
    loadWindow();
    controller();
    wordQueryBottomSheetManager().open(QStringLiteral("щенка"));
    WordQueryBottomSheetState *sheet = topSheet();
    ASSERT_NE(sheet, nullptr);
    settle();
    EXPECT_EQ(sheet->contentKind(), QStringLiteral("noResult"));
    EXPECT_EQ(sheet->notFoundWord(), QStringLiteral("щенка"));
    EXPECT_EQ(sheet->lemma(), QStringLiteral("щенок"));
    pages().render();
    EXPECT_TRUE(shows(QStringLiteral("词典中没有收录 щенка")));
    EXPECT_TRUE(shows(QStringLiteral("查询原形 щенок")));
    shot(QStringLiteral("word-lookup-sheet-lemma-420.png"));
    EXPECT_EQ(requestsTo(QStringLiteral("/api/morph/smart-analysis"), QStringLiteral("щенка")), 1);

    tap(item(QStringLiteral("sheetLemmaButton")));
    settle();
    EXPECT_EQ(sheet->contentKind(), QStringLiteral("entry"));
    EXPECT_EQ(sheet->lemma(), QString());
    pages().render();
    EXPECT_TRUE(shows(QStringLiteral("小狗")));

    // A word the analysis knows no other form of is only said to be missing; the analysis is
    // asked once however often the view is rebuilt.
    sheet->_onWordTap(QStringLiteral("небылица"));
    settle();
    EXPECT_EQ(sheet->notFoundWord(), QStringLiteral("небылица"));
    EXPECT_EQ(sheet->lemma(), QString());
    pages().render();
    EXPECT_FALSE(zt::isShown(item(QStringLiteral("sheetLemmaButton"))));
    EXPECT_EQ(requestsTo(QStringLiteral("/api/morph/smart-analysis"), QStringLiteral("небылица")), 1);
}

// On a short window (a phone held sideways, a low desktop window) the sheet's no-result view
// scrolls under its handle, so that 查询原形 comes into reach with a drag, the sheet opened at that
// size or with the window made short while it is open; the button still takes its tap.
TEST_F(WordQuerySheetTest, OnAShortWindowTheDictionaryFormButtonComesIntoReach)
{
    webTabs(false, false);
    hit(QStringLiteral("щенок"), 13, QStringLiteral("小狗"), QStringLiteral("noun"));
    morph(QStringLiteral("smart-analysis"), QStringLiteral("щенка"),
          R"({"input":"щенка","primary_pos":"NOUN","analysis":{"normal_forms":{"normal_forms":["щенок"]}}})");
    loadWindow();
    controller();
    const auto settleDrag = [&] { settle(std::chrono::milliseconds(400)); };
    for (const QSize size : {QSize(760, 360), QSize(400, 300)}) {
        for (const bool whileOpen : {false, true}) {
            SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height() << (whileOpen ? ", made short while open" : ""));
            zt::resizeScreen(pages(), whileOpen ? QSize(420, 760) : size);
            wordQueryBottomSheetManager().open(QStringLiteral("щенка"));
            WordQueryBottomSheetState *sheet = topSheet();
            ASSERT_NE(sheet, nullptr);
            settle();
            ASSERT_EQ(sheet->contentKind(), QStringLiteral("noResult"));
            if (whileOpen)
                zt::resizeScreen(pages(), size);
            settle();
            QQuickItem *message = zt::findShownItem(pages().window().contentItem(), QStringLiteral("sheetNoResult"));
            QQuickItem *button = zt::findShownItem(pages().window().contentItem(), QStringLiteral("sheetLemmaButton"));
            ASSERT_TRUE(message && button);
            EXPECT_TRUE(zt::wholeInSight(inside(message, QStringLiteral("stateIcon")))) << "the view shows from its top";
            EXPECT_TRUE(zt::dragIntoSight(pages(), message, button, settleDrag)) << "查询原形 comes into reach";
            ASSERT_EQ(wordQueryBottomSheetManager().openSheetCount(), 1) << "the drag leaves the sheet open";
            tap(button);
            settle();
            EXPECT_EQ(sheet->contentKind(), QStringLiteral("entry")) << "查询原形 takes its tap";
            tapBarrier();
            settle();
            ASSERT_EQ(wordQueryBottomSheetManager().openSheetCount(), 0);
        }
    }
}

// The wheel over an open sheet, on its panel or beside it, leaves the page behind where it was.
TEST_F(WordQuerySheetTest, TheWheelOverTheSheetLeavesThePageBehind)
{
    webTabs(false, false);
    loadWindow(R"(
        ListView {
            objectName: "pageBehind"
            anchors.fill: parent
            model: 60
            delegate: Text { required property int index; height: 40; text: "行 " + index }
        })");
    controller();
    wordQueryBottomSheetManager().open(QStringLiteral("книга"));
    settle();
    ASSERT_EQ(wordQueryBottomSheetManager().openSheetCount(), 1);
    QQuickItem *behind = item(QStringLiteral("pageBehind"));
    ASSERT_NE(behind, nullptr);
    QQuickItem *panel = item(QStringLiteral("sheetPanel"));
    ASSERT_NE(panel, nullptr);
    pages().render();
    const QPointF onPanel = panel->mapToScene(QPointF(panel->width() / 2, panel->height() - 10));
    const QPointF onBarrier(pages().window().width() / 2.0, 20);
    for (const QPointF &at : {onPanel, onBarrier}) {
        QWheelEvent wheel(at, at, QPoint(), QPoint(0, -240), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&pages().window(), &wheel);
        settle(40ms);
        EXPECT_EQ(behind->property("contentY").toReal(), 0.0) << "the page behind the sheet stays put";
    }
}

// A drag down that starts on the sheet's tabs or on its message, not only on the handle, moves
// the panel with the finger: past a quarter of it, or on a short quick swipe, the sheet closes; a
// short slow drag lets it go back. A drag chooses no tab.
TEST_F(WordQuerySheetTest, TheSheetFollowsADragDownFromItsTabsAndMessage)
{
    loadWindow();
    controller();
    QQuickWindow *window = &pages().window();
    struct Drag
    {
        const char *word;
        const char *from;
        double share;
        int stepMs; // 20 steps: 0.1 of the panel in 0.8 s is slow, in 20 ms a swipe
        bool closes;
    };
    const Drag drags[] = {
        {"книга", "sheetTab1", 0.1, 40, false}, {"книга", "sheetTab1", 0.1, 1, true}, {"книга", "sheetTab0", 0.5, 5, true},
        {"небылица", "sheetNoResult", 0.1, 40, false}, {"небылица", "sheetNoResult", 0.4, 5, true},
    };
    for (const Drag &d : drags) {
        SCOPED_TRACE(testing::Message() << d.word << " from " << d.from << ", " << d.share << " in steps of " << d.stepMs << " ms");
        webTabs(true, true);
        wordQueryBottomSheetManager().open(QString::fromUtf8(d.word));
        settle();
        ASSERT_EQ(wordQueryBottomSheetManager().openSheetCount(), 1);
        QQuickItem *panel = item(QStringLiteral("sheetPanel"));
        QQuickItem *start = item(QString::fromLatin1(d.from));
        ASSERT_TRUE(panel && start);
        pages().render();
        const qreal top = panel->mapToScene(QPointF(0, 0)).y();
        const int dy = int(panel->height() * d.share);
        const QPoint at = start->mapToScene(QPointF(start->width() / 2, start->height() / 2)).toPoint();
        QTest::mousePress(window, Qt::LeftButton, {}, at, 20);
        for (int step = 1; step <= 20; ++step) {
            QTest::mouseMove(window, at + QPoint(0, dy * step / 20), d.stepMs);
            if (step == 10) {
                pages().render();
                EXPECT_GT(panel->mapToScene(QPointF(0, 0)).y(), top + dy / 4) << "follows the finger";
            }
        }
        QTest::mouseRelease(window, Qt::LeftButton, {}, at + QPoint(0, dy), d.stepMs);
        settle(40ms);
        EXPECT_EQ(wordQueryBottomSheetManager().openSheetCount(), d.closes ? 0 : 1);
        if (!d.closes) {
            EXPECT_NEAR(panel->mapToScene(QPointF(0, 0)).y(), top, 0.5) << "back in place";
            if (WordQueryBottomSheetState *sheet = topSheet())
                EXPECT_EQ(sheet->selectedTabIndex(), 0) << "a drag is no tap";
            QTest::keyClick(window, Qt::Key_Escape);
            settle(40ms);
            ASSERT_EQ(wordQueryBottomSheetManager().openSheetCount(), 0);
        }
    }
}

// The entry of a found word, on a phone and on a short landscape window: a slow drag down that
// starts in the band at the entry's top, in a side margin beside it or in the foot under it moves
// the sheet with the finger, and let go short of a quarter it springs back.
TEST_F(WordQuerySheetTest, TheEntryTakesADragDownFromItsTopSidesAndFoot)
{
    webTabs(false, false);
    QQuickWindow *window = &pages().window();
    for (const QSize size : {QSize(420, 800), QSize(760, 360)}) {
        zt::resizeScreen(pages(), size);
        loadWindow();
        controller();
        for (const char *from : {"top", "left", "right", "foot"}) {
            SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height() << " from the " << from);
            wordQueryBottomSheetManager().open(QStringLiteral("книга"));
            settle();
            ASSERT_EQ(wordQueryBottomSheetManager().openSheetCount(), 1);
            ASSERT_EQ(topSheet()->contentKind(), QStringLiteral("entry"));
            QQuickItem *panel = item(QStringLiteral("sheetPanel"));
            ASSERT_NE(panel, nullptr);
            pages().render();
            const QRectF box = panel->mapRectToScene(QRectF(0, 0, panel->width(), panel->height()));
            const QByteArray side(from);
            // Below the handle strip, at the entry's top; the margins at the panel's middle.
            const QPoint at = side == "top"    ? QPointF(box.center().x(), box.top() + 28).toPoint()
                              : side == "foot" ? QPointF(box.center().x(), box.bottom() - 5).toPoint()
                              : side == "left" ? QPointF(box.left() + 5, box.center().y()).toPoint()
                                               : QPointF(box.right() - 5, box.center().y()).toPoint();
            const qreal top = box.top();
            const int dy = int(panel->height() * 0.1);
            QTest::mousePress(window, Qt::LeftButton, {}, at, 20);
            for (int step = 1; step <= 20; ++step)
                QTest::mouseMove(window, at + QPoint(0, dy * step / 20), 40);
            pages().render();
            EXPECT_NEAR(panel->mapToScene(QPointF(0, 0)).y() - top, dy, 12.0) << "the sheet follows the finger";
            QTest::mouseRelease(window, Qt::LeftButton, {}, at + QPoint(0, dy), 40);
            settle(40ms);
            ASSERT_EQ(wordQueryBottomSheetManager().openSheetCount(), 1) << "a short slow drag keeps it";
            pages().render();
            EXPECT_NEAR(panel->mapToScene(QPointF(0, 0)).y(), top, 0.5) << "back in place";
            QTest::keyClick(window, Qt::Key_Escape);
            settle(40ms);
            ASSERT_EQ(wordQueryBottomSheetManager().openSheetCount(), 0);
        }
    }
}

// Tab and Backtab over an open sheet stay on it: none moves the keys to the page's field under the
// barrier (typing then goes nowhere under it), and Escape still closes the sheet afterwards; the
// field has the keys again once it has closed.
TEST_F(WordQuerySheetTest, TabStaysOnTheOpenSheet)
{
    webTabs(false, false);
    loadWindow(R"(
        Column {
            TextField { objectName: "pageField"; width: 200; focus: true }
            Button { text: "翻译" }
        })");
    controller();
    QQuickItem *field = item(QStringLiteral("pageField"));
    ASSERT_NE(field, nullptr);
    field->forceActiveFocus();
    wordQueryBottomSheetManager().open(QStringLiteral("книга"));
    settle();
    ASSERT_EQ(wordQueryBottomSheetManager().openSheetCount(), 1);
    pages().render();
    QQuickItem *sheet = wordQueryBottomSheetManager().openSheets().last();
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Backtab, Qt::Key_Tab, Qt::Key_X}) {
        QTest::keyClick(&pages().window(), key);
        QQuickItem *focused = pages().window().activeFocusItem();
        EXPECT_TRUE(focused == sheet || sheet->isAncestorOf(focused)) << (focused ? focused->metaObject()->className() : "none");
    }
    EXPECT_EQ(field->property("text").toString(), QString());
    QTest::keyClick(&pages().window(), Qt::Key_Escape);
    settle(40ms);
    EXPECT_EQ(wordQueryBottomSheetManager().openSheetCount(), 0);
    EXPECT_TRUE(field->hasActiveFocus());
}

// The tab bar takes a drag down as the handle does: a short slow drag on a tab lets the sheet spring
// back with that tab unchosen; a quick swipe or a long drag closes the sheet.
TEST_F(WordQuerySheetTest, ADragOnTheTabBarMovesTheSheet)
{
    webTabs(false, true);
    loadWindow();
    controller();
    QQuickWindow *window = &pages().window();
    const struct
    {
        double share; // of the sheet's height
        int stepMs;   // 20 steps: 40 ms each is slow, 2 ms a swipe
        bool closes;
    } cases[] = {{0.1, 40, false}, {0.3, 40, true}, {0.1, 2, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.share << " in steps of " << c.stepMs << " ms");
        wordQueryBottomSheetManager().open(QStringLiteral("книга"));
        settle();
        ASSERT_EQ(wordQueryBottomSheetManager().openSheetCount(), 1);
        pages().render();
        QQuickItem *panel = item(QStringLiteral("sheetPanel"));
        QQuickItem *tab = item(QStringLiteral("sheetTab1"));
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(tab, nullptr);
        const int dy = int(panel->height() * c.share);
        const QPoint start = tab->mapToScene(QPointF(tab->width() / 2, tab->height() / 2)).toPoint();
        QTest::mousePress(window, Qt::LeftButton, {}, start, 20);
        for (int step = 1; step <= 20; ++step)
            QTest::mouseMove(window, start + QPoint(0, dy * step / 20), c.stepMs);
        QTest::mouseRelease(window, Qt::LeftButton, {}, start + QPoint(0, dy), c.stepMs);
        settle(40ms);
        if (c.closes) {
            EXPECT_EQ(wordQueryBottomSheetManager().openSheetCount(), 0);
        } else {
            ASSERT_EQ(wordQueryBottomSheetManager().openSheetCount(), 1);
            EXPECT_EQ(topSheet()->selectedTabIndex(), 0);
            QTest::keyClick(window, Qt::Key_Escape);
            settle(40ms);
            ASSERT_EQ(wordQueryBottomSheetManager().openSheetCount(), 0);
        }
    }
}

// In the application's own root view (whose tap handler takes the focus from a text field),
// Escape closes the sheet after clicks on it, after Alt+Left and after the mouse's back button;
// so does the Back key.
// On a web dictionary's tab a drag down on the page is the page's (it selects, scrolls or drags
// the page's scroll bar): the sheet stays where it is. Where the page could not load, the error
// view in its place moves the sheet as the rest of the sheet does.
TEST_F(WordQuerySheetTest, ADragOnAWebPageIsLeftToThePage)
{
    webTabs(false, true);
    loadWindow();
    controller();
    QQuickWindow *window = &pages().window();
    const QString savedHost = Api::settings().bkrsBaseUrl;
    // A loopback port nothing listens on any more.
    QString deadHost;
    {
        QTcpServer server;
        server.listen(QHostAddress::LocalHost);
        deadHost = QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort());
    }
    const struct
    {
        const char *page;
        QString host;
        bool pageShown;
    } cases[] = {
        {"a loaded page", backend.baseUrl(), true},
        {"a page that could not load", deadHost, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.page);
        Api::settings().bkrsBaseUrl = c.host;
        QQuickItem *web = nullptr;
        WebViewTabState *tab = openWebTab(QStringLiteral("sheetTab1"), &web);
        ASSERT_NE(tab, nullptr);
        ASSERT_FALSE(tab->loading());
        ASSERT_EQ(tab->failed(), !c.pageShown);

        QQuickItem *panel = item(QStringLiteral("sheetPanel"));
        ASSERT_NE(panel, nullptr);
        const qreal top = panel->mapToScene(QPointF(0, 0)).y();
        const int dy = int(panel->height() * 0.4);
        const QPoint at = web->mapToScene(QPointF(web->width() / 2, web->height() / 3)).toPoint();
        QTest::mousePress(window, Qt::LeftButton, {}, at, 20);
        for (int step = 1; step <= 20; ++step) {
            QTest::mouseMove(window, at + QPoint(0, dy * step / 20), 40);
            if (step == 10 && c.pageShown) {
                pages().render();
                EXPECT_NEAR(panel->mapToScene(QPointF(0, 0)).y(), top, 0.5) << "the sheet stays under a drag on the page";
            }
        }
        QTest::mouseRelease(window, Qt::LeftButton, {}, at + QPoint(0, dy), 40);
        settle(40ms);
        if (c.pageShown) {
            ASSERT_EQ(wordQueryBottomSheetManager().openSheetCount(), 1);
            EXPECT_EQ(topSheet()->selectedTabIndex(), 1);
            tapBarrier();
            settle(40ms);
        }
        EXPECT_EQ(wordQueryBottomSheetManager().openSheetCount(), 0);
    }
    Api::settings().bkrsBaseUrl = savedHost;
}

// A click inside a loaded web dictionary's page gives the keys to the page; Escape and Back still
// close the sheet, as they do wherever else the keys are inside it.
TEST_F(WordQuerySheetTest, EscapeAndBackCloseTheSheetAfterAClickInAWebPage)
{
    webTabs(true, true);
    loadWindow();
    controller();
    QQuickWindow *window = &pages().window();
    const QString savedQianyiX = Api::settings().qianyixSearchBaseUrl;
    const QString savedBkrs = Api::settings().bkrsBaseUrl;
    Api::settings().qianyixSearchBaseUrl = backend.baseUrl();
    Api::settings().bkrsBaseUrl = backend.baseUrl();
    const struct
    {
        const char *tab; // 千亿词霸, BKRS词典
        Qt::Key key;
        const char *keyName;
    } cases[] = {{"sheetTab1", Qt::Key_Escape, "Escape"}, {"sheetTab2", Qt::Key_Escape, "Escape"},
                 {"sheetTab2", Qt::Key_Back, "Back"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.tab << ", " << c.keyName);
        QQuickItem *web = nullptr;
        WebViewTabState *tab = openWebTab(QString::fromLatin1(c.tab), &web);
        ASSERT_NE(tab, nullptr);
        ASSERT_FALSE(tab->loading());
        ASSERT_FALSE(tab->failed());

        tap(web);
        zt::runUntil([window, web] { return window->activeFocusItem() && web->isAncestorOf(window->activeFocusItem()); }, 5s);
        ASSERT_TRUE(window->activeFocusItem() && web->isAncestorOf(window->activeFocusItem())) << "the page has the keys";
        QTest::keyClick(window, c.key);
        zt::runUntil([] { return wordQueryBottomSheetManager().openSheetCount() == 0; }, 5s);
        EXPECT_EQ(wordQueryBottomSheetManager().openSheetCount(), 0);
        if (wordQueryBottomSheetManager().openSheetCount() > 0) {
            tapBarrier();
            settle(40ms);
        }
        ASSERT_EQ(wordQueryBottomSheetManager().openSheetCount(), 0);
    }
    Api::settings().qianyixSearchBaseUrl = savedQianyiX;
    Api::settings().bkrsBaseUrl = savedBkrs;
}

TEST_F(WordQuerySheetTest, EscapeClosesTheSheetAfterClicksAndBackKeys)
{
    webTabs(false, false);
    ASSERT_NE(loadSnippet("import Zorkamo.App\nAppContent { anchors.fill: parent }"), nullptr);
    settle(40ms);
    controller();
    wordQueryBottomSheetManager().open(QStringLiteral("книга"));
    settle();
    ASSERT_EQ(wordQueryBottomSheetManager().openSheetCount(), 1);
    QQuickItem *panel = item(QStringLiteral("sheetPanel"));
    ASSERT_NE(panel, nullptr);
    pages().render();
    const QPoint onPanel = panel->mapToScene(QPointF(panel->width() / 2, panel->height() - 10)).toPoint();
    const QPoint onBarrier(pages().window().width() / 2, 20);

    for (const double share : {0.1, 0.5, 0.9})
        QTest::mouseClick(&pages().window(), Qt::LeftButton, {},
                          panel->mapToScene(QPointF(panel->width() * share, panel->height() * share)).toPoint());
    QTest::keyClick(&pages().window(), Qt::Key_Left, Qt::AltModifier);
    QTest::mouseClick(&pages().window(), Qt::BackButton, {}, onPanel);
    QTest::mouseClick(&pages().window(), Qt::BackButton, {}, onBarrier);
    settle(40ms);
    ASSERT_EQ(wordQueryBottomSheetManager().openSheetCount(), 1) << "none of them closes the sheet by itself";
    QTest::keyClick(&pages().window(), Qt::Key_Escape);
    settle(40ms);
    EXPECT_EQ(wordQueryBottomSheetManager().openSheetCount(), 0);

    // The Back key (a remote's or a keyboard's) closes it as Escape does; the page stays.
    const int depth = zf::Router::instance().depth();
    wordQueryBottomSheetManager().open(QStringLiteral("книга"));
    settle();
    ASSERT_EQ(wordQueryBottomSheetManager().openSheetCount(), 1);
    QTest::keyClick(&pages().window(), Qt::Key_Back);
    settle(40ms);
    EXPECT_EQ(wordQueryBottomSheetManager().openSheetCount(), 0);
    EXPECT_EQ(zf::Router::instance().depth(), depth);
}

// The root view's tap beside a text field of a page still takes the focus from the field.
TEST_F(WordQuerySheetTest, ATapBesideATextFieldTakesItsFocus)
{
    ASSERT_NE(loadSnippet("import QtQuick.Controls\nimport Zorkamo.App\n"
                          "AppContent { anchors.fill: parent\n"
                          "    TextField { objectName: \"pageField\"; x: 10; y: 10; width: 200 } }"),
              nullptr);
    settle(40ms);
    QQuickItem *field = item(QStringLiteral("pageField"));
    ASSERT_NE(field, nullptr);
    field->forceActiveFocus();
    ASSERT_TRUE(field->hasActiveFocus());
    pages().render();
    QTest::mouseClick(&pages().window(), Qt::LeftButton, {},
                      QPoint(pages().window().width() / 2, pages().window().height() / 2));
    pages().render();
    EXPECT_FALSE(field->hasActiveFocus());
}

TEST_F(WordQuerySheetTest, TheSheetSharesTheDictionarysController)
{
    DictionaryController &shared = controller();
    WordQueryBottomSheetState sheet{QStringLiteral("дом")};
    EXPECT_EQ(sheet.controller(), &shared);
    settle();
    EXPECT_EQ(shared.searchQuery(), QStringLiteral("дом"));
    EXPECT_TRUE(shared.searchHistory().contains(QStringLiteral("дом")));

    // The barrier closes the sheet; the controller keeps the entry for the dictionary page.
    loadWindow();
    wordQueryBottomSheetManager().open(QStringLiteral("книга"));
    settle();
    tapBarrier();
    settle(40ms);
    EXPECT_EQ(wordQueryBottomSheetManager().openSheetCount(), 0);
    EXPECT_EQ(shared.dictionaryData()->query, QStringLiteral("книга"));
}

// Opened before any dictionary page, the sheet makes the shared controller itself and registers
// it without the permanent mark (the dictionary's binding marks its own); the page's binding then
// keeps that instance, and the other registrations of the binding are made as the page makes them.
TEST_F(WordQuerySheetTest, TheSheetOpenedFirstRegistersItsOwnControllerWithoutThePermanentMark)
{
    auto &container = zf::Container::instance();
    ASSERT_FALSE(container.isRegistered<DictionaryController>());
    {
        WordQueryBottomSheetState sheet{QStringLiteral("дом")};
        ASSERT_NE(sheet.controller(), nullptr);
        EXPECT_EQ(sheet.controller(), container.tryFind<DictionaryController>());
        settle();
        EXPECT_EQ(sheet.controller()->searchQuery(), QStringLiteral("дом"));
        DictionaryBinding().dependencies();
        EXPECT_EQ(container.tryFind<DictionaryController>(), sheet.controller()) << "the binding keeps the sheet's";
    }
    EXPECT_TRUE(container.isRegistered<DictionaryResultController>());
    EXPECT_FALSE(container.remove<DictionaryResultController>()) << "the section controller stays permanent";
    EXPECT_TRUE(container.remove<DictionaryController>()) << "the sheet's controller was marked permanent";
    settle();
}

} // namespace
