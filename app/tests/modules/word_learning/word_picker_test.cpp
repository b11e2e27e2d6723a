/*
 * Checks the word picker at two levels: the sheet's state object built directly on a source, and
 * the real QML sheet opened by the manager over a small page. Both read a scripted source that the
 * fixture registers in the container. Tests shape its fields, act on the sheet, then compare what
 * it shows and which requests the source recorded. The QML tests load a page holding the overlay
 * first, open the sheet, render, and then look items up by name. Closing takes time, so they wait
 * until a guarded pointer to the sheet turns null before opening another one or reading the final
 * requests.
 */
#include "screenshots.h"
#include <gtest/gtest.h>

#include "feature_test.h"
#include "large_text.h"

#include "app_overlay.h"
#include "modules/word_learning/picker/walkman_word_picker_bottom_sheet_manager.h"
#include "modules/word_learning/picker/walkman_word_picker_sheet_state.h"
#include "modules/word_learning/picker/walkman_word_picker_source.h"

#include "container.h"

#include <QPointer>
#include <QQuickItem>
#include <QGuiApplication>
#include <QTest>
#include <QWheelEvent>

namespace {

// The walkman as the picker sees it, scripted: a word list, paging and labels, and a record of
// what the picker asked for.
class ScriptedWalkman : public WalkmanWordPickerSource
{
public:
    // The fields are public so that a test can assign them directly. A plain assignment emits no
    // changed(), so it suits values set before a sheet is built or read back through a getter; use
    // set() when a live sheet has to be told.
    QList<WalkmanPickerWord> list;
    int current = 0;
    bool loadingWords = false;
    bool moreData = false;
    bool loadingNextPage = false;
    // Independent of the list's length. Zero means the total is not known, which the header shows
    // as "--".
    int total = 0;
    QString book = QStringLiteral("基础俄语入门");
    bool bookChosen = true;
    // Requests in the order they came, with an argument after a colon, as in "jumpToWord:4". It
    // grows until a test clears it, so exact comparisons need either a fresh fixture or a clear()
    // first.
    QStringList asked;

    QList<WalkmanPickerWord> words() const override { return list; }
    bool isLoadingWords() const override { return loadingWords; }
    int currentIndex() const override { return current; }
    // The range check covers an empty list and the -1 that the header test sets, because
    // QList::at() must not be given an index outside the list. currentIndex() still reports the
    // raw number in those cases.
    std::optional<WalkmanPickerWord> currentWord() const override
    {
        if (current < 0 || current >= list.size())
            return std::nullopt;
        return list.at(current);
    }
    bool hasMoreData() const override { return moreData; }
    bool isLoadingNextPage() const override { return loadingNextPage; }
    // Derived from the list, so the loaded count cannot drift from the words, and a repeated word
    // counts twice. The cast narrows QList's wider size type to the interface's int.
    int loadedWordCount() const override { return int(list.size()); }
    int totalWordCount() const override { return total; }
    QString bookName() const override { return book; }
    bool hasSelectedBook() const override { return bookChosen; }
    QString learningModeLabel() const override { return QStringLiteral("传统模式"); }
    QString dataSourceLabel() const override { return QStringLiteral("新学词"); }
    // A QCoro task starts running when called, and this one has no suspension point, so the entry
    // is in the record as soon as the call returns. No words are added and no flag changes, which
    // leaves the paging state to the test.
    QCoro::Task<void> loadMoreWords() override
    {
        asked << QStringLiteral("loadMoreWords");
        co_return;
    }
    QCoro::Task<void> preloadAllWords() override
    {
        asked << QStringLiteral("preloadAllWords");
        co_return;
    }
    // The index counts from 0 in the whole list, not in a search result. The current index stays
    // as it was, so a test sees the jump only in the record.
    QCoro::Task<void> jumpToWord(int index) override
    {
        asked << QStringLiteral("jumpToWord:%1").arg(index);
        co_return;
    }
    void openWordbookSelector() override { asked << QStringLiteral("openWordbookSelector"); }
    // Applies the whole change before one signal, so a listener that reads the source on changed()
    // sees the final values and no half-made state, such as a cleared list without its loading
    // flag.
    void set(const std::function<void(ScriptedWalkman &)> &change)
    {
        change(*this);
        emit changed();
    }
};

// Positions matter to the tests: w2 stands at 1 and again at 8 to exercise duplicate ids, the
// capital in w3 exercises case folding, and w5 at 4 is the target of the jump in the sheet walk.
QList<WalkmanPickerWord> someWords()
{
    return {
        {QStringLiteral("w1"), QStringLiteral("привет"), QStringLiteral("你好")},
        {QStringLiteral("w2"), QStringLiteral("спасибо"), QStringLiteral("谢谢")},
        {QStringLiteral("w3"), QStringLiteral("Пожалуйста"), QStringLiteral("请；不客气")},
        {QStringLiteral("w4"), QStringLiteral("до свидания"), QStringLiteral("再见")},
        {QStringLiteral("w5"), QStringLiteral("друг"), QStringLiteral("朋友")},
        {QStringLiteral("w6"), QStringLiteral("книга"), QStringLiteral("书")},
        {QStringLiteral("w7"), QStringLiteral("вода"), QStringLiteral("水")},
        {QStringLiteral("w8"), QStringLiteral("время"), QStringLiteral("时间")},
        {QStringLiteral("w2"), QStringLiteral("спасибо"), QStringLiteral("谢谢")}, // the same word again
    };
}

// Keeps one entry per tile. A tile without a "word" key would give an empty string instead of
// being dropped, so a comparison with the expected words would still fail.
QStringList wordsOf(const QVariantList &tiles)
{
    QStringList words;
    for (const QVariant &tile : tiles)
        words << tile.toMap().value(QStringLiteral("word")).toString();
    return words;
}

// The container owns the source and the fixture keeps a plain pointer to it. Once a test removes
// the source from the container, neither the pointer nor scripted() may be used again.
class WordPickerTest : public zt::FeatureTest
{
protected:
    void SetUp() override
    {
        zt::FeatureTest::SetUp();
        // Registered under the interface type, the same type a test names to remove it. The
        // returned pointer is therefore of that type too, and scripted() has to cast it back.
        walkman = zf::Container::instance().put<WalkmanWordPickerSource>(std::make_unique<ScriptedWalkman>());
        static_cast<ScriptedWalkman *>(walkman)->list = someWords();
    }
    // The cast is unchecked at run time; it holds because SetUp() puts a ScriptedWalkman there. A
    // test that registers another kind of source must not call this.
    ScriptedWalkman &scripted() { return *static_cast<ScriptedWalkman *>(walkman); }

    WalkmanWordPickerSource *walkman = nullptr;
};

// One state object serves all the cases, so a query has to replace the one before it. "xyz" must
// stay last, because the two checks after the loop read the empty result it leaves behind.
TEST_F(WordPickerTest, SearchMatchesWordOrTranslationIgnoringCaseAndSpaces)
{
    WalkmanWordPickerBottomSheetState sheet(walkman);
    struct Case { QString query; QStringList words; };
    const Case cases[] = {
        {QStringLiteral("ПРИВЕТ"), {QStringLiteral("привет")}},
        {QStringLiteral("  пожалуйста "), {QStringLiteral("Пожалуйста")}},
        {QStringLiteral("谢谢"), {QStringLiteral("спасибо"), QStringLiteral("спасибо")}},
        {QStringLiteral("客气"), {QStringLiteral("Пожалуйста")}},
        {QStringLiteral("др"), {QStringLiteral("друг")}},
        {QStringLiteral("до"), {QStringLiteral("до свидания")}},
        {QStringLiteral("xyz"), {}},
    };
    for (const Case &c : cases) {
        sheet.setSearchText(c.query);
        // The stored query loses its outer spaces: "  пожалуйста " is kept as "пожалуйста", and
        // still finds the capitalised word.
        EXPECT_EQ(sheet.searchText(), c.query.trimmed());
        // The order and the repeats count. "谢谢" yields "спасибо" twice, from positions 1 and 8, so
        // equal words are not merged.
        EXPECT_EQ(wordsOf(sheet.tiles()), c.words) << c.query.toStdString();
    }
    EXPECT_EQ(sheet.listView(), QStringLiteral("empty"));
    EXPECT_EQ(sheet.emptyTitle(), QStringLiteral("没有找到“xyz”相关的单词"));
}

TEST_F(WordPickerTest, TilesNumberTheShownListAndMarkTheFirstWordOfTheCurrentId)
{
    scripted().current = 1; // спасибо (w2), which also stands at 8
    WalkmanWordPickerBottomSheetState sheet(walkman);
    const QVariantList all = sheet.tiles();
    ASSERT_EQ(all.size(), 9);
    EXPECT_TRUE(all.at(1).toMap().value(QStringLiteral("isCurrent")).toBool());
    EXPECT_TRUE(all.at(8).toMap().value(QStringLiteral("isCurrent")).toBool()) << "same id as the current word";
    EXPECT_FALSE(all.at(0).toMap().value(QStringLiteral("isCurrent")).toBool());

    // Narrows the list to positions 1 and 8. Their numbers restart at 1 and 2, while "index" keeps
    // the position in the full list; a jump made with the number would land on the wrong word.
    sheet.setSearchText(QStringLiteral("谢谢"));
    const QVariantList found = sheet.tiles();
    ASSERT_EQ(found.size(), 2);
    EXPECT_EQ(found.at(0).toMap().value(QStringLiteral("number")).toInt(), 1);
    EXPECT_EQ(found.at(1).toMap().value(QStringLiteral("number")).toInt(), 2);
    EXPECT_EQ(found.at(1).toMap().value(QStringLiteral("index")).toInt(), 8);
    EXPECT_TRUE(found.at(0).toMap().value(QStringLiteral("isCurrent")).toBool());

    // A word at the current index whose id first stands earlier is not the current one.
    scripted().current = 8;
    // The query still stands, so at(1) is the entry from position 8. No changed() was emitted, so
    // the state has to read the current index from the source at the time of the call.
    EXPECT_FALSE(sheet.tiles().at(1).toMap().value(QStringLiteral("isCurrent")).toBool());
}

// The argument of onScrolled() is the distance in pixels that remains to the end of the list. 500
// asks for nothing, 120 already does, so the limit itself is included.
TEST_F(WordPickerTest, PagingOnlyWithoutAQuery)
{
    scripted().moreData = true;
    WalkmanWordPickerBottomSheetState sheet(walkman);
    EXPECT_TRUE(sheet.showLoadMore());
    sheet.onScrolled(500);
    EXPECT_TRUE(scripted().asked.isEmpty()) << "far from the end";
    sheet.onScrolled(120);
    EXPECT_EQ(scripted().asked, QStringList{QStringLiteral("loadMoreWords")});

    // Cleared so that the request made at 120 is not mistaken for one made while a page load runs.
    scripted().asked.clear();
    scripted().loadingNextPage = true;
    sheet.onScrolled(0);
    EXPECT_TRUE(scripted().asked.isEmpty()) << "a page load runs";
    scripted().loadingNextPage = false;

    // More data is still available here, so it is the query alone that hides the loading item and
    // stops the paging, even at distance 0.
    sheet.setSearchText(QStringLiteral("при"));
    EXPECT_FALSE(sheet.showLoadMore());
    sheet.onScrolled(0);
    EXPECT_TRUE(scripted().asked.isEmpty());

    // An empty query must bring the paging back, which shows that a search does not switch it off
    // for good.
    sheet.setSearchText(QString());
    EXPECT_TRUE(sheet.showLoadMore());
    sheet.onScrolled(0);
    EXPECT_EQ(scripted().asked, QStringList{QStringLiteral("loadMoreWords")});

    scripted().moreData = false;
    EXPECT_FALSE(sheet.showLoadMore());
}

TEST_F(WordPickerTest, HeaderLabelsAndBadges)
{
    WalkmanWordPickerBottomSheetState sheet(walkman);
    EXPECT_EQ(sheet.title(), QStringLiteral("基础俄语入门"));
    // Nine entries are counted, the repeated w2 among them.
    EXPECT_EQ(sheet.loadedText(), QStringLiteral("9"));
    EXPECT_EQ(sheet.totalText(), QStringLiteral("--")) << "total not known yet";
    EXPECT_EQ(sheet.currentText(), QStringLiteral("привет"));

    // The state already exists, so these values have to reach it after construction. The book
    // keeps its name, yet the title turns to the fixed text because no book counts as chosen; the
    // index -1 leaves no current word.
    scripted().set([](ScriptedWalkman &w) {
        w.total = 54;
        w.bookChosen = false;
        w.current = -1;
    });
    EXPECT_EQ(sheet.totalText(), QStringLiteral("54"));
    EXPECT_EQ(sheet.title(), QStringLiteral("尚未选择词书"));
    EXPECT_EQ(sheet.currentText(), QStringLiteral("--"));

    // No words yet while they load: the full loading view.
    scripted().set([](ScriptedWalkman &w) {
        w.list.clear();
        w.loadingWords = true;
    });
    EXPECT_EQ(sheet.listView(), QStringLiteral("loading"));
    scripted().set([](ScriptedWalkman &w) { w.loadingWords = false; });
    EXPECT_EQ(sheet.listView(), QStringLiteral("empty"));
}

TEST_F(WordPickerTest, OpenWithoutWordsOpensTheBookSelectorAndWithoutWalkmanNothing)
{
    auto *overlay = loadSnippet("AppOverlay { anchors.fill: parent }");
    ASSERT_NE(overlay, nullptr) << pages().errors().join(u'\n').toStdString();
    // Emptied before open(), which decides from the words present at that moment. The exact
    // comparison below also shows that no preload is asked for when the book selector opens
    // instead.
    scripted().list.clear();
    walkmanWordPickerBottomSheetManager().open();
    EXPECT_EQ(scripted().asked, QStringList{QStringLiteral("openWordbookSelector")});
    EXPECT_EQ(walkmanWordPickerBottomSheetManager().openSheet(), nullptr);

    // From here the source is gone, so the test looks only at the manager. open() has to cope with
    // finding no source and leave no sheet behind.
    zf::Container::instance().remove<WalkmanWordPickerSource>();
    walkmanWordPickerBottomSheetManager().open();
    EXPECT_EQ(walkmanWordPickerBottomSheetManager().openSheet(), nullptr);
}

// Clicks the item's centre and renders, so that bindings and layout have settled before the
// caller's next check. The centre must lie inside the window and not be covered. A failed
// assertion here leaves only this helper; the calling test goes on.
void wordPickerTap(zt::PageHarness &pages, QQuickItem *item)
{
    ASSERT_NE(item, nullptr);
    // The item's size is in its own coordinates while the click needs a window position, hence the
    // mapping to the scene.
    const QPoint centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    QTest::mouseClick(&pages.window(), Qt::LeftButton, {}, centre);
    pages.render();
}

// The walk: open the sheet over a page, search, clear, tap a word; the sheet closes and the
// walkman jumps to it.
TEST_F(WordPickerTest, SheetWalkFromOpenToJump)
{
    // Index 2 puts "Пожалуйста" in the current word's badge. More data has to be available for the
    // loading item to appear at the end of the list.
    scripted().current = 2;
    scripted().moreData = true;
    scripted().total = 54;
    auto *overlay = loadSnippet(R"(
Rectangle {
    anchors.fill: parent
    color: Tokens.pageBackground
    AppOverlay { anchors.fill: parent }
})");
    ASSERT_NE(overlay, nullptr) << pages().errors().join(u'\n').toStdString();
    walkmanWordPickerBottomSheetManager().open();
    // A QPointer turns null when the sheet is destroyed, which is how the test notices that it has
    // closed.
    QPointer<QQuickItem> sheet = walkmanWordPickerBottomSheetManager().openSheet();
    ASSERT_TRUE(sheet) << pages().errors().join(u'\n').toStdString();
    // The exact list shows that opening asks for the preload once and for no further page before a
    // scroll.
    EXPECT_EQ(scripted().asked, QStringList{QStringLiteral("preloadAllWords")});
    pages().render();
    const QStringList texts = zt::shownTexts(sheet);
    for (const char *text : {"基础俄语入门", "传统模式", "新学词", "已加载", "9", "词书总量", "54", "当前单词", "Пожалуйста",
                             "привет", "你好"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
    // Scrolled to the end: the loading item shows and the next page is asked for.
    auto *list = zt::findItem(sheet, QStringLiteral("pickerList"));
    ASSERT_NE(list, nullptr);
    const auto number = [list](const char *name) { return list->property(name).toDouble(); };
    // The lowest scroll position. originY is added because a list view's content need not start at
    // 0, and the bottom margin because the space below the last tile belongs to the scrolled
    // length as well.
    list->setProperty("contentY", number("originY") + number("contentHeight") + number("bottomMargin") - list->height());
    pages().render();
    EXPECT_TRUE(zt::isShown(zt::findItem(sheet, QStringLiteral("pickerLoadMore"))));
    EXPECT_TRUE(zt::shownTexts(sheet).contains(QStringLiteral("正在加载更多...")));
    // Counted instead of compared as a list, since the preload is already recorded. The source
    // does not report a running load, so a repeated request at the end would show up here as 2.
    EXPECT_EQ(scripted().asked.count(QStringLiteral("loadMoreWords")), 1);
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("word-learning-picker-end.png"))));
    QMetaObject::invokeMethod(list, "positionViewAtBeginning");
    pages().render();
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("word-learning-picker.png"))));

    // A second open while it is shown keeps the one sheet.
    walkmanWordPickerBottomSheetManager().open();
    // open() must return with the sheet already shown. Later tests depend on this too: they wait
    // for the old sheet to go before they open a new one.
    EXPECT_EQ(walkmanWordPickerBottomSheetManager().openSheet(), sheet.data());

    auto *search = zt::findItem(sheet, QStringLiteral("pickerSearch"));
    ASSERT_NE(search, nullptr);
    // Sets the text without key events. The query is matched as "пожал", so "привет" disappears,
    // and so does the loading item although more data is available.
    search->setProperty("text", QStringLiteral("  ПОЖАЛ "));
    pages().render();
    EXPECT_TRUE(zt::isShown(zt::findItem(sheet, QStringLiteral("pickerClear"))));
    EXPECT_FALSE(zt::shownTexts(sheet).contains(QStringLiteral("正在加载更多...")));
    EXPECT_FALSE(zt::shownTexts(sheet).contains(QStringLiteral("привет")));

    search->setProperty("text", QStringLiteral("нет такого"));
    pages().render();
    EXPECT_TRUE(zt::shownTexts(sheet).contains(QStringLiteral("没有找到“нет такого”相关的单词")));
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("word-learning-picker-empty.png"))));

    // The clear button has to do both: empty the field itself and bring the full list back.
    wordPickerTap(pages(), zt::findItem(sheet, QStringLiteral("pickerClear")));
    EXPECT_EQ(search->property("text").toString(), QString());
    EXPECT_TRUE(zt::shownTexts(sheet).contains(QStringLiteral("привет")));

    // Leaves one tile, numbered 1 in the result but at position 4 in the full list. The jump at
    // the end must carry the 4.
    search->setProperty("text", QStringLiteral("朋友"));
    pages().render();
    QQuickItem *tile = zt::findItem(sheet, QStringLiteral("tileWord"));
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->property("text").toString(), QStringLiteral("друг"));
    wordPickerTap(pages(), tile);
    // The search field, the tile and the list lie inside the sheet, so the pointers to them must
    // not be used after this wait.
    ASSERT_TRUE(zt::runUntil([&] { return sheet.isNull(); }));
    EXPECT_EQ(scripted().asked.last(), QStringLiteral("jumpToWord:4"));
}

// On a phone a word or phrase too long for one line is shown whole over more lines, inside its
// tile and above the next one; a tap on it still jumps there.
TEST_F(WordPickerTest, ALongWordIsShownWholeOnAPhone)
{
    // Different ways of being too long: a sentence that can break at its spaces, one long word
    // that has no space to break at, and a phrase of two words. The short last entry is an
    // ordinary tile for comparison.
    scripted().list = {
        {QStringLiteral("p1"), QStringLiteral("Не могли бы вы сказать, как пройти к железнодорожному вокзалу?"),
         QStringLiteral("请问去火车站怎么走？")},
        {QStringLiteral("p2"), QStringLiteral("высокопревосходительство"), QStringLiteral("阁下")},
        {QStringLiteral("p3"), QStringLiteral("достопримечательности города"), QStringLiteral("城市名胜")},
        {QStringLiteral("p4"), QStringLiteral("да"), QStringLiteral("是")},
    };
    auto *overlay = loadSnippet("AppOverlay { anchors.fill: parent }", QSize(360, 760));
    ASSERT_NE(overlay, nullptr) << pages().errors().join(u'\n').toStdString();
    walkmanWordPickerBottomSheetManager().open();
    QPointer<QQuickItem> sheet = walkmanWordPickerBottomSheetManager().openSheet();
    ASSERT_TRUE(sheet);
    pages().render();
    const QList<QQuickItem *> words = zt::findItems(sheet, QStringLiteral("tileWord"));
    // A list view creates delegates only for what is in or near view. The four tiles have to exist
    // at once here, or the loop below would skip some of them.
    ASSERT_EQ(words.size(), scripted().list.size());
    // Starting at 0 also requires the first tile to begin no higher than the top of the window.
    // The comparison needs the tiles to come in order from top to bottom.
    double lastBottom = 0;
    for (QQuickItem *word : words) {
        SCOPED_TRACE(word->property("text").toString().toStdString());
        EXPECT_FALSE(word->property("truncated").toBool());
        // Half a pixel of slack for fractional layout widths.
        EXPECT_LE(word->property("contentWidth").toDouble(), word->width() + 0.5);
        // The whole text lies inside its tile, and tiles do not overlap.
        QQuickItem *tile = word->parentItem()->parentItem();
        // Uses the painted height of the text instead of the item's own height, so lines that
        // spill below the item are noticed.
        const QRectF text = word->mapRectToScene(QRectF(0, 0, word->width(), word->property("contentHeight").toDouble()));
        const QRectF box = tile->mapRectToScene(QRectF(0, 0, tile->width(), tile->height()));
        EXPECT_TRUE(box.contains(text)) << "text " << text.top() << "-" << text.bottom() << ", tile " << box.top() << "-"
                                        << box.bottom();
        EXPECT_GE(box.top(), lastBottom);
        lastBottom = box.bottom();
    }
    // Guards the test itself: if the sentence fitted on one line, the checks above would say
    // nothing about wrapping.
    EXPECT_GT(words.first()->property("lineCount").toInt(), 1);
    wordPickerTap(pages(), words.first());
    ASSERT_TRUE(zt::runUntil([&] { return sheet.isNull(); }));
    EXPECT_EQ(scripted().asked.last(), QStringLiteral("jumpToWord:0"));
}

// On a narrow phone the sheet's title, the name of the book the walkman plays, reads whole: a
// long name (a learner's own book can be given one) breaks into lines inside the sheet.
TEST_F(WordPickerTest, TheBooksNameReadsWholeOnANarrowPhone)
{
    // The last row has an empty name and no chosen book, so its title is the fixed text, not the
    // name.
    const struct
    {
        const char *book;
        bool chosen;
        const char *title;
    } books[] = {
        {"我的旅行俄语：机场、酒店、餐厅与问路常用表达", true, "我的旅行俄语：机场、酒店、餐厅与问路常用表达"},
        {"大学俄语四级形容词与副词", true, "大学俄语四级形容词与副词"},
        {"", false, "尚未选择词书"},
    };
    for (const QSize window : {QSize(360, 640), QSize(320, 640)}) {
        auto *overlay = loadSnippet("AppOverlay { anchors.fill: parent }", window);
        ASSERT_NE(overlay, nullptr) << pages().errors().join(u'\n').toStdString();
        for (const auto &row : books) {
            SCOPED_TRACE(QStringLiteral("%1 at %2 wide").arg(QString::fromUtf8(row.title)).arg(window.width()).toStdString());
            // Set before open(), so the sheet is built with this book's name.
            scripted().set([&](ScriptedWalkman &walkman) {
                walkman.book = QString::fromUtf8(row.book);
                walkman.bookChosen = row.chosen;
            });
            walkmanWordPickerBottomSheetManager().open();
            QPointer<QQuickItem> sheet = walkmanWordPickerBottomSheetManager().openSheet();
            ASSERT_TRUE(sheet);
            pages().render();
            QQuickItem *title = zt::findItem(sheet, QStringLiteral("pickerTitle"));
            QQuickItem *panel = zt::findItem(sheet, QStringLiteral("pickerSheet"));
            ASSERT_TRUE(title && panel);
            EXPECT_EQ(title->property("text").toString(), QString::fromUtf8(row.title));
            EXPECT_FALSE(title->property("truncated").toBool());
            EXPECT_LE(title->property("contentWidth").toDouble(), title->width() + 0.5) << "the title runs past its box";
            // Complements the check of "truncated": text can also be lost when the box is lower
            // than its lines, without an ellipsis being drawn.
            EXPECT_GE(title->height() + 0.5, title->property("contentHeight").toDouble()) << "the title's lines are cut";
            const QRectF box = panel->mapRectToScene(QRectF(0, 0, panel->width(), panel->height()));
            EXPECT_TRUE(box.contains(title->mapRectToScene(QRectF(0, 0, title->width(), title->height())))) << "the title leaves the sheet";
            // Closed and waited for before the next row; otherwise open() would keep the old
            // sheet, and the row would not test a newly opened one.
            QTest::keyClick(&pages().window(), Qt::Key_Escape);
            ASSERT_TRUE(zt::runUntil([&] { return sheet.isNull(); }));
        }
    }
}

// On a phone, at the normal and at the largest text size, the current word's badge (at most 110
// wide) shows a word whole that it shows whole at the normal size: a larger text is drawn no
// smaller than the normal size instead of ending in an ellipsis.
TEST_F(WordPickerTest, TheCurrentWordReadsWholeInItsBadgeAtTheLargestTextSize)
{
    const char *const words[] = {"дом", "привет", "спасибо"};
    for (const double scale : {1.0, 1.6}) {
        auto *overlay = loadSnippet("AppOverlay { anchors.fill: parent }", QSize(360, 640));
        ASSERT_NE(overlay, nullptr) << pages().errors().join(u'\n').toStdString();
        // Applied after the page is loaded and before a sheet opens. It is an assertion because
        // without the larger scale the second pass would merely repeat the first.
        ASSERT_TRUE(zt::setTextScale(pages(), scale));
        for (const char *word : words) {
            SCOPED_TRACE(testing::Message() << word << ", text at " << scale);
            scripted().set([&](ScriptedWalkman &walkman) {
                // A list of one word, so index 0 makes it the current word.
                walkman.list = {{QStringLiteral("w1"), QString::fromUtf8(word), QStringLiteral("词")}};
                walkman.current = 0;
            });
            walkmanWordPickerBottomSheetManager().open();
            QPointer<QQuickItem> sheet = walkmanWordPickerBottomSheetManager().openSheet();
            ASSERT_TRUE(sheet);
            pages().render();
            QQuickItem *badge = zt::findItem(sheet, QStringLiteral("pickerCurrentBadge"));
            ASSERT_NE(badge, nullptr);
            // Looked up inside the badge, not in the whole sheet, so that the value measured is
            // the current word's and not that of another figure in the header.
            QQuickItem *value = zt::findItem(badge, QStringLiteral("statValue"));
            ASSERT_NE(value, nullptr);
            EXPECT_EQ(value->property("text").toString(), QString::fromUtf8(word));
            EXPECT_FALSE(value->property("truncated").toBool()) << "the word is cut";
            EXPECT_LE(value->property("contentWidth").toDouble(), value->width() + 0.5) << "the word runs past its badge";
            // The limit of 110 plus half a pixel of slack. It stops the word from reading whole
            // merely because the badge grew.
            EXPECT_LE(badge->width(), 110.5);
            QTest::keyClick(&pages().window(), Qt::Key_Escape);
            ASSERT_TRUE(zt::runUntil([&] { return sheet.isNull(); }));
        }
    }
}

TEST_F(WordPickerTest, BarrierTapClosesWithoutAJump)
{
    auto *overlay = loadSnippet("AppOverlay { anchors.fill: parent }");
    ASSERT_NE(overlay, nullptr) << pages().errors().join(u'\n').toStdString();
    walkmanWordPickerBottomSheetManager().open();
    QPointer<QQuickItem> sheet = walkmanWordPickerBottomSheetManager().openSheet();
    ASSERT_TRUE(sheet);
    pages().render();
    // A point near the top of the window, above the sheet, so the click lands on the barrier.
    QTest::mouseClick(&pages().window(), Qt::LeftButton, {}, QPoint(200, 20));
    ASSERT_TRUE(zt::runUntil([&] { return sheet.isNull(); }));
    // The exact list shows that closing this way asks the source for nothing more than opening
    // did.
    EXPECT_EQ(scripted().asked, QStringList{QStringLiteral("preloadAllWords")});
}

// The sheet follows a drag down that starts anywhere on it: on its handle or header, on the empty
// view of a search, on the tiles of a list that fits, in the margins beside a list that scrolls.
// Let go past a quarter of its height, or in a quick swipe, it closes; a short slow drag lets it
// spring back. A list that scrolls keeps the drags on its tiles.
TEST_F(WordPickerTest, ADragAnywhereOnTheSheetFollowsTheFingerAndClosesIt)
{
    auto *overlay = loadSnippet("AppOverlay { anchors.fill: parent }");
    ASSERT_NE(overlay, nullptr) << pages().errors().join(u'\n').toStdString();
    QQuickWindow *window = &pages().window();
    // Forty copies of the nine words, 360 entries, so the list is far longer than the sheet and
    // has to scroll.
    QList<WalkmanPickerWord> longList;
    for (int i = 0; i < 40; ++i)
        longList << someWords();
    struct Case
    {
        const char *from;  // where the finger goes down: an item's centre, or 5 px inside the sheet's
                           // "left margin" / "right margin" beside the middle of the list
        const char *query; // typed in the search field first
        bool longList;     // so many words that the list scrolls
        double share;      // of the sheet's height
        int stepMs;        // 20 steps: 40 ms each is slow, 2 ms a swipe
        bool moves;        // the sheet follows the finger
        bool closes;
    };
    // The shares lie on both sides of a quarter: a slow drag of 0.1 springs back and one of 0.3
    // closes. Speed decides the remaining kind: on a sheet 400 px high, 0.1 is 40 px, which takes
    // about 800 ms in steps of 40 ms but about 40 ms in steps of 2 ms, and the fast one closes.
    const Case cases[] = {
        {"pickerHandle", "", false, 0.1, 40, true, false},
        {"pickerHandle", "", false, 0.3, 40, true, true},
        {"pickerTitle", "", false, 0.1, 40, true, false},
        {"pickerTitle", "", false, 0.3, 40, true, true},
        {"pickerCurrentBadge", "", false, 0.1, 2, true, true},
        {"pickerHandle", "", false, 0.1, 2, true, true},
        {"pickerEmpty", "нет такого", false, 0.3, 40, true, true},
        {"tileWord", "друг", false, 0.3, 40, true, true},
        {"tileWord", "", true, 0.3, 40, false, false},
        {"pickerTitle", "", true, 0.3, 40, true, true},
        {"left margin", "", true, 0.1, 40, true, false},
        {"left margin", "", true, 0.3, 40, true, true},
        {"right margin", "", true, 0.3, 40, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " after \"" << c.query << "\"" << (c.longList ? " in a long list " : " ")
                                        << c.share << " in steps of " << c.stepMs << " ms");
        // Assigned before open(), because the list's length decides whether the list or the sheet
        // takes a drag on the tiles.
        scripted().list = c.longList ? longList : someWords();
        walkmanWordPickerBottomSheetManager().open();
        QPointer<QQuickItem> sheet = walkmanWordPickerBottomSheetManager().openSheet();
        ASSERT_TRUE(sheet);
        zt::findItem(sheet, QStringLiteral("pickerSearch"))->setProperty("text", QString::fromUtf8(c.query));
        pages().render();
        QQuickItem *panel = zt::findItem(sheet, QStringLiteral("pickerSheet"));
        const QByteArray from(c.from);
        // The margins are not items of their own, so these cases look up the list and take only
        // its vertical middle from it.
        const bool margin = from.endsWith(" margin");
        QQuickItem *grab = zt::findItem(sheet, margin ? QStringLiteral("pickerList") : QString::fromLatin1(c.from));
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(grab, nullptr);
        // The item must be visible under the case's query, such as the empty view after a search
        // without results; otherwise the press would land on something else.
        ASSERT_TRUE(zt::isShown(grab));
        // In a margin case the list must really scroll, or the case would not differ from a drag
        // on a list that fits.
        if (margin)
            ASSERT_GT(grab->property("contentHeight").toReal(), grab->height()) << "the list scrolls";
        // The reference for the later checks, read after the sheet has been rendered and before
        // the press.
        const qreal restingY = panel->y();
        const int dy = int(panel->height() * c.share);
        const qreal middle = grab->mapToScene(QPointF(0, grab->height() / 2)).y();
        // In scene coordinates, because the panel and the list have different origins. For a
        // margin, x comes from the panel's edge, 5 px inside it, and y from the middle of the
        // list.
        const QPoint start = !margin ? grab->mapToScene(QPointF(grab->width() / 2, grab->height() / 2)).toPoint()
                             : QPointF(from == "left margin" ? panel->mapToScene(QPointF(5, 0)).x()
                                                             : panel->mapToScene(QPointF(panel->width() - 5, 0)).x(),
                                       middle)
                                   .toPoint();
        QTest::mousePress(window, Qt::LeftButton, {}, start, 20);
        // Multiplying before dividing makes the last step land exactly on dy. With dy = 45 the
        // steps are 2, 4, 6 and so on up to 45; dividing first would give 2 per step and stop at
        // 40.
        for (int step = 1; step <= 20; ++step)
            QTest::mouseMove(window, start + QPoint(0, dy * step / 20), c.stepMs);
        // The 12 px let the panel lag a little behind the finger, for instance by the distance
        // before a drag is recognised. When the list takes the drag, the panel must not move by
        // even a fraction.
        if (c.moves)
            EXPECT_NEAR(panel->y() - restingY, dy, 12.0) << "the sheet follows the finger";
        else
            EXPECT_DOUBLE_EQ(panel->y(), restingY) << "the list takes the drag";
        // Released at the last position after the same delay as the steps, so the finger neither
        // jumps nor rests before letting go.
        QTest::mouseRelease(window, Qt::LeftButton, {}, start + QPoint(0, dy), c.stepMs);
        if (c.closes) {
            EXPECT_TRUE(zt::runUntil([&] { return sheet.isNull(); }));
        } else {
            pages().render();
            ASSERT_FALSE(sheet.isNull());
            EXPECT_DOUBLE_EQ(panel->y(), restingY);
            // The sheet survived this drag, so it is closed on the barrier to let the next case
            // open a new one.
            QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(200, 20));
            ASSERT_TRUE(zt::runUntil([&] { return sheet.isNull(); }));
        }
    }
    // A drag that starts on a tile must not end as a tap. Without a query the first tile would
    // jump to 0, and after "друг" to 4. The record is not cleared between cases, so this covers
    // the whole loop.
    EXPECT_FALSE(scripted().asked.contains(QStringLiteral("jumpToWord:0")));
    EXPECT_FALSE(scripted().asked.contains(QStringLiteral("jumpToWord:4")));
}

// The barrier and the sheet are modal: a wheel turned over them never scrolls the page under.
TEST_F(WordPickerTest, AWheelOverTheBarrierOrTheSheetDoesNotReachThePage)
{
    // The mouse area fills the page and counts the wheel events that reach it. The overlay is
    // declared last, so it lies above the mouse area and gets the events first.
    auto *page = loadSnippet(R"(
Item {
    anchors.fill: parent
    property int wheels: 0
    MouseArea {
        anchors.fill: parent
        onWheel: wheel => { parent.wheels += 1; wheel.accepted = true }
    }
    AppOverlay { anchors.fill: parent }
})");
    ASSERT_NE(page, nullptr) << pages().errors().join(u'\n').toStdString();
    walkmanWordPickerBottomSheetManager().open();
    QPointer<QQuickItem> sheet = walkmanWordPickerBottomSheetManager().openSheet();
    ASSERT_TRUE(sheet);
    pages().render();
    QQuickItem *title = zt::findItem(sheet, QStringLiteral("pickerTitle"));
    ASSERT_NE(title, nullptr);
    const QPointF onTitle = title->mapToScene(QPointF(title->width() / 2, title->height() / 2));
    for (const QPointF &at : {QPointF(200, 20), onTitle}) {
        SCOPED_TRACE(testing::Message() << at.x() << "," << at.y());
        // One notch of an ordinary wheel, 120 units, turned to scroll down. There is no pixel
        // delta, as with a mouse and unlike a touchpad.
        QWheelEvent wheel(at, at, QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        // sendEvent() delivers before it returns, so the counter can be read at once.
        QGuiApplication::sendEvent(&pages().window(), &wheel);
        EXPECT_EQ(page->property("wheels").toInt(), 0);
    }
}

} // namespace

namespace {

// Escape and Back close the sheet, also while the search field holds the keys, and never reach
// the page under it; closed, the sheet gives the keys back to the page.
TEST_F(WordPickerTest, EscapeAndBackCloseTheSheetAndNotThePageUnderIt)
{
    auto *page = loadSnippet(R"(
Item {
    anchors.fill: parent
    property int keys: 0
    Keys.onPressed: event => { keys += 1; event.accepted = true }
    AppOverlay { anchors.fill: parent }
})");
    ASSERT_NE(page, nullptr) << pages().errors().join(u'\n').toStdString();
    QQuickWindow *window = &pages().window();
    for (const auto &[key, inSearch] : {std::pair{Qt::Key_Escape, false}, std::pair{Qt::Key_Back, false},
                                        std::pair{Qt::Key_Escape, true}, std::pair{Qt::Key_Back, true}}) {
        SCOPED_TRACE(testing::Message() << int(key) << (inSearch ? " in the search field" : ""));
        // Reset for each key, since the check at the end of the previous pass leaves the counter
        // at 1.
        page->setProperty("keys", 0);
        // The page must hold the focus before the sheet opens; otherwise the last check could not
        // show that the sheet gives it back.
        page->forceActiveFocus();
        walkmanWordPickerBottomSheetManager().open();
        QPointer<QQuickItem> sheet = walkmanWordPickerBottomSheetManager().openSheet();
        ASSERT_TRUE(sheet);
        pages().render();
        if (inSearch) {
            QQuickItem *search = zt::findItem(sheet, QStringLiteral("pickerSearch"));
            ASSERT_NE(search, nullptr);
            search->forceActiveFocus();
            // Typing a letter proves that the field really receives the keys. Without it, these
            // passes could silently repeat the ones outside the search field.
            QTest::keyClick(window, Qt::Key_D);
            ASSERT_EQ(search->property("text").toString(), QStringLiteral("d"));
        }
        QTest::keyClick(window, key);
        EXPECT_TRUE(zt::runUntil([&] { return sheet.isNull(); }));
        EXPECT_EQ(page->property("keys").toInt(), 0) << "the key reached the page";
        QTest::keyClick(window, Qt::Key_A);
        // Exactly 1: the page receives this key, and the closing key has not arrived late either.
        EXPECT_EQ(page->property("keys").toInt(), 1) << "the keys went back to the page";
    }
    EXPECT_FALSE(scripted().asked.contains(QStringLiteral("jumpToWord:0")));
}

// The next page is asked for within 120 px of the list's end, the "正在加载更多..." item
// included; the rest of the book is loaded again when the sheet is laid out anew.
TEST_F(WordPickerTest, NextPageNearTheListsEndAndPreloadOnANewLayout)
{
    // Distinct ids and enough words to make the list much longer than the view, so that its start
    // lies well over 120 px from its end.
    QList<WalkmanPickerWord> many;
    for (int i = 0; i < 40; ++i)
        many.append({QStringLiteral("id%1").arg(i), QStringLiteral("слово%1").arg(i), QStringLiteral("词%1").arg(i)});
    scripted().list = many;
    scripted().moreData = true;
    auto *overlay = loadSnippet("AppOverlay { anchors.fill: parent }");
    ASSERT_NE(overlay, nullptr) << pages().errors().join(u'\n').toStdString();
    walkmanWordPickerBottomSheetManager().open();
    QPointer<QQuickItem> sheet = walkmanWordPickerBottomSheetManager().openSheet();
    ASSERT_TRUE(sheet);
    pages().render();
    // More data is available, yet no page is asked for, because the sheet opens at the top, far
    // from the end.
    EXPECT_EQ(scripted().asked, QStringList{QStringLiteral("preloadAllWords")});
    auto *list = zt::findItem(sheet, QStringLiteral("pickerList"));
    ASSERT_NE(list, nullptr);
    const auto number = [list](const char *name) { return list->property(name).toDouble(); };
    ASSERT_GT(number("bottomMargin"), 20) << "the loading item has a height";
    // The scroll position at the very end. With originY 0, a content height of 2000, a margin of
    // 48 and a view 400 high it is 1648; the cases then scroll to 1523 and 1533, on either side of
    // the 120 px limit.
    const double end = number("originY") + number("contentHeight") + number("bottomMargin") - list->height();
    const struct {
        double fromEnd;
        int asked;
    } cases[] = {{125, 0}, {115, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fromEnd);
        scripted().asked.clear();
        list->setProperty("contentY", end - c.fromEnd);
        pages().render();
        EXPECT_EQ(scripted().asked.count(QStringLiteral("loadMoreWords")), c.asked);
        // Back to the top, so that the next case approaches the end from far away instead of
        // starting beside the limit.
        list->setProperty("contentY", number("originY"));
        pages().render();
    }

    scripted().asked.clear();
    // Both the width and the height change, so the sheet has to be laid out anew.
    pages().window().resize(pages().window().width() + 40, pages().window().height() - 60);
    pages().render();
    // Tests only that the request is there, since one resize may lead to more than one layout or
    // to other requests.
    EXPECT_TRUE(scripted().asked.contains(QStringLiteral("preloadAllWords")));
}


// Tab and Backtab move the keys only between the sheet and its search field, never to the page
// under it: a key pressed afterwards stays in the sheet, and Escape still closes it.
TEST_F(WordPickerTest, TabKeepsTheKeysInTheSheet)
{
    // The rectangle accepts focus by Tab, so it is where the keys would go if they left the sheet,
    // and it counts what it receives.
    auto *page = loadSnippet(R"(
Item {
    anchors.fill: parent
    property int keys: 0
    Rectangle {
        width: 50; height: 50
        activeFocusOnTab: true
        Keys.onPressed: event => { parent.keys += 1; event.accepted = true }
    }
    AppOverlay { anchors.fill: parent }
})");
    ASSERT_NE(page, nullptr) << pages().errors().join(u'\n').toStdString();
    QQuickWindow *window = &pages().window();
    for (const auto &[key, inSearch] : {std::pair{Qt::Key_Tab, false}, std::pair{Qt::Key_Backtab, false},
                                        std::pair{Qt::Key_Tab, true}, std::pair{Qt::Key_Backtab, true}}) {
        SCOPED_TRACE(testing::Message() << int(key) << (inSearch ? " from the search field" : ""));
        page->setProperty("keys", 0);
        walkmanWordPickerBottomSheetManager().open();
        QPointer<QQuickItem> sheet = walkmanWordPickerBottomSheetManager().openSheet();
        ASSERT_TRUE(sheet);
        pages().render();
        if (inSearch) {
            QQuickItem *search = zt::findItem(sheet, QStringLiteral("pickerSearch"));
            ASSERT_NE(search, nullptr);
            search->forceActiveFocus();
        }
        // Three presses are more than the two places the focus may take, so going round past the
        // last one is covered in both directions.
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(window, key);
            QQuickItem *focused = window->activeFocusItem();
            // The focused item may be null, and isAncestorOf() does not count the item itself, so
            // the sheet is compared separately.
            EXPECT_TRUE(focused && (focused == sheet.data() || sheet->isAncestorOf(focused))) << "press " << i;
            // Sent after each move: had the focus slipped to the page's rectangle, this key would
            // raise its counter.
            QTest::keyClick(window, Qt::Key_Space);
        }
        EXPECT_EQ(page->property("keys").toInt(), 0) << "a key reached the page under the sheet";
        QTest::keyClick(window, Qt::Key_Escape);
        EXPECT_TRUE(zt::runUntil([&] { return sheet.isNull(); }));
    }
}

} // namespace
