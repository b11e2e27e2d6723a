// The gerund lines and the morphology panel over the stand-in's language-analysis paths: what
// they show, which requests they make, and which answers they drop.
#include "word_lookup_fixture.h"

#include "modules/word_lookup/declension_widget_state.h"
#include "modules/word_lookup/gerund_display_widget_state.h"
#include "global/services/theme_service.h"
#include "large_text.h"
#include "screen_size.h"
#include "text_fit.h"

namespace {

// The tests use these full paths both to set faults and to count requests, while the answers are
// registered under the last segment alone, such as "verb-conjugation".
const QString kConjugation = QStringLiteral("/api/morph/verb-conjugation");
const QString kSmart = QStringLiteral("/api/morph/smart-analysis");

// Builds a gerund cell from UTF-8 text. A missing aspect is passed as std::nullopt, which is how
// the tests stand for an answer that leaves the field out. The variant flag marks the colloquial
// form.
ConjugationCell gerund(const char *form, std::optional<QString> aspect, bool variant = false)
{
    ConjugationCell cell;
    cell.type = QStringLiteral("gerund");
    cell.form = QString::fromUtf8(form);
    cell.aspect = std::move(aspect);
    cell.variant = variant;
    return cell;
}

TEST(GerundLines, GroupByAspectAndSetColloquialFormsApart)
{
    const QString perf = QStringLiteral("perf");
    const QString impf = QStringLiteral("impf");
    // The two aspects alternate, so grouping has to gather cells that are not neighbours: the
    // first and third go to perf, the second and fourth to impf. Within each group the plain form
    // comes before the colloquial one.
    const QList<ConjugationCell> cells{gerund("прочитав", perf), gerund("читая", std::nullopt),
                                       gerund("прочитавши", perf, true), gerund("читаючи", impf, true)};
    const auto groups = GerundDisplayWidgetState::_groupGerundByAspect(cells);
    // An assertion rather than an expectation, because the lines below index both groups.
    ASSERT_EQ(groups.size(), 2);
    EXPECT_EQ(groups[0].first, perf);
    EXPECT_EQ(groups[1].first, impf) << "a cell without an aspect is imperfective";

    using Line = GerundDisplayWidgetState::CardLine;
    // A card line has three parts: the aspect label, the plain forms and the colloquial tail. The
    // space before the bracket belongs to the tail, so the parts can be joined as they are.
    EXPECT_EQ(GerundDisplayWidgetState::cardLine(perf, groups[0].second),
              (Line{QStringLiteral("完成体"), QStringLiteral("прочитав"), QStringLiteral(" [разг. прочитавши]")}));
    EXPECT_EQ(GerundDisplayWidgetState::cardLine(impf, groups[1].second),
              (Line{QStringLiteral("未完成体"), QStringLiteral("читая"), QStringLiteral(" [разг. читаючи]")}));
    // A group of colloquial forms only: nothing in the main part; the compact text has no tail.
    const QList<ConjugationCell> colloquial{gerund("прочитавши", perf, true)};
    EXPECT_EQ(GerundDisplayWidgetState::cardLine(perf, colloquial),
              (Line{QStringLiteral("完成体"), QString(), QStringLiteral(" [разг. прочитавши]")}));
    // The compact text joins plain and colloquial forms with a comma and drops the разг. mark, so
    // both read alike.
    EXPECT_EQ(GerundDisplayWidgetState::compactText(perf, groups[0].second), QStringLiteral("完成体: прочитав, прочитавши"));
}

TEST(GerundLines, OnlyCyrillicWordsAreRussian)
{
    // Ё lies outside the unbroken Unicode run from А to я, so a check of that run alone would
    // refuse Ёлка. The hyphen in из-за must pass as well.
    for (const char *word : {"читать", "Ёлка", "из-за"})
        EXPECT_TRUE(GerundDisplayWidgetState::isRussianWord(QString::fromUtf8(word))) << word;
    // Each word fails for a different reason: Latin letters, a digit at the end, a space inside,
    // and no letters at all.
    for (const char *word : {"walk", "читать1", "чит ать", ""})
        EXPECT_FALSE(GerundDisplayWidgetState::isRussianWord(QString::fromUtf8(word))) << word;
}

class WordFormsTest : public WordLookupTest
{
protected:
    // Registers the answer for one verb. The cells are JSON objects separated by commas, without
    // the surrounding brackets. They and the verb are pasted in unescaped, so both must already be
    // valid inside JSON.
    void conjugation(const QString &verb, const QByteArray &cells)
    {
        morph(QStringLiteral("verb-conjugation"), verb, R"({"input":")" + verb.toUtf8() + R"(","cells":[)" + cells + "]}");
    }
    // Reads the state object out of a view's property. It gives null both when no item has the
    // name and when the property holds another type, so callers assert on the result before using
    // it.
    template<typename State>
    State *stateOf(const QString &name, const char *property)
    {
        QQuickItem *view = item(name);
        return view ? qvariant_cast<State *>(view->property(property)) : nullptr;
    }
};

TEST_F(WordFormsTest, TheGerundViewShowsLinesOnlyWhenThereAreGerunds)
{
    // Of the four cells two reach the screen. The first is a finite form, not a gerund, and the
    // third has an empty form. The last has no aspect and so joins читая in the imperfective
    // group, which leaves a single line.
    conjugation(QStringLiteral("читать"),
                R"({"type":"conjugation","form":"читаю","aspect":"impf"},{"type":"gerund","form":"читая","aspect":"impf"},)"
                R"({"type":"gerund","form":""},{"type":"gerund","form":"читаючи","variant":true})");
    loadWindow(R"(
        Column {
            width: parent.width
            GerundDisplayWidget { objectName: "card"; width: parent.width; verb: "читать" }
            GerundDisplayWidget { objectName: "compact"; width: parent.width; verb: "читать"; compact: true }
            GerundDisplayWidget { objectName: "noun"; width: parent.width; verb: "книга" }
            GerundDisplayWidget { objectName: "latin"; width: parent.width; verb: "walk" }
        })");
    // The answers to the views' requests come over the event loop, so nothing about their content
    // can be checked before this.
    settle();
    QQuickItem *card = item(QStringLiteral("card"));
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->property("showsContent").toBool());
    QQuickItem *line = inside(card, QStringLiteral("gerundLine"));
    ASSERT_NE(line, nullptr);
    const QString text = line->property("text").toString();
    // The two checks pin the start and the end of the rich text and leave out the style of the
    // tail's span. The label is semi-bold, the form is plain, and the colloquial part sits in a
    // span of its own.
    EXPECT_TRUE(text.startsWith(QStringLiteral("<span style=\"font-weight:600\">未完成体: </span>читая<span"))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("> [разг. читаючи]</span>"))) << text.toStdString();
    QQuickItem *compact = inside(item(QStringLiteral("compact")), QStringLiteral("gerundCompactText"));
    ASSERT_NE(compact, nullptr);
    EXPECT_EQ(compact->property("text").toString(), QStringLiteral("未完成体: читая, читаючи"));

    // Both views end up with nothing to show by different ways: книга is asked and yields no
    // gerunds, walk is not asked. Either way the height must be 0, or the view would leave a gap
    // in the column.
    for (const char *name : {"noun", "latin"}) {
        QQuickItem *empty = item(QString::fromLatin1(name));
        ASSERT_NE(empty, nullptr);
        EXPECT_FALSE(empty->property("showsContent").toBool()) << name;
        EXPECT_EQ(empty->height(), 0) << name;
    }
    EXPECT_EQ(requestsTo(kConjugation, QStringLiteral("walk")), 0);
    // A Russian word without a part of speech is asked; its answer has no gerund cells.
    EXPECT_EQ(requestsTo(kConjugation, QStringLiteral("книга")), 1);
}

// The compact texts flow side by side and wrap inside the view. Each case lays the view out as
// the learning result card does (centred in a column, at most the card's width, no width of its own):
// two short groups share a row, and a group wider than the column wraps inside it rather than
// running past the card's edge.
TEST_F(WordFormsTest, CompactGerundTextsFlowSideBySideAndWrapInsideTheirColumn)
{
    // One cell for each aspect makes two groups and therefore two compact texts.
    conjugation(QStringLiteral("использовать"), R"({"type":"gerund","form":"используя","aspect":"impf"},)"
                                                 R"({"type":"gerund","form":"использовав","aspect":"perf"})");
    // Three cells of the same aspect make one group, so the three long forms are joined into a
    // single text that cannot fit on one line at a width of 160.
    conjugation(QStringLiteral("совершенствовать"),
                R"({"type":"gerund","form":"совершенствуя","aspect":"impf"},)"
                R"({"type":"gerund","form":"совершенствовав","aspect":"impf"},)"
                R"({"type":"gerund","form":"совершенствовавши","aspect":"impf","variant":true})");
    // texts is the number of compact texts expected, one for each aspect group. oneRow picks the
    // last check: equal rows for the short pair, more than one line for the long text.
    struct Case
    {
        const char *verb;
        int width;
        int texts;
        bool oneRow;
    };
    const Case cases[] = {
        {"использовать", 400, 2, true},
        {"совершенствовать", 160, 1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.verb);
        // Each arg call fills the lowest-numbered marker left, so the width must come first and
        // the verb second.
        const QByteArray qml = QStringLiteral(R"(import QtQuick.Layouts
import Zorkamo.WordLookup
Item {
    ColumnLayout {
        id: card
        objectName: "column"
        width: %1
        ColumnLayout {
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: card.width
            GerundDisplayWidget {
                objectName: "gerund"
                Layout.alignment: Qt.AlignHCenter
                Layout.maximumWidth: card.width
                compact: true
                verb: "%2"
            }
        }
    }
})")
                                   .arg(c.width)
                                   .arg(QString::fromUtf8(c.verb))
                                   .toUtf8();
        QQuickItem *root = loadSnippet(qml);
        ASSERT_NE(root, nullptr);
        settle();
        // Qt Quick layouts place their items when a frame is prepared, so a frame is rendered
        // before positions and widths are read.
        pages().render();
        QQuickItem *column = inside(root, QStringLiteral("column"));
        QQuickItem *view = inside(root, QStringLiteral("gerund"));
        ASSERT_NE(column, nullptr);
        ASSERT_NE(view, nullptr);
        // The edge checks below measure against this width, so they would mean nothing if the
        // column had grown with its content.
        ASSERT_EQ(column->width(), c.width);
        ASSERT_TRUE(view->property("showsContent").toBool());
        QList<QQuickItem *> texts = zt::findItems(view, QStringLiteral("gerundCompactText"));
        // The count must hold before the row check reads texts[0] and texts[1].
        ASSERT_EQ(texts.size(), c.texts);
        for (QQuickItem *text : texts) {
            // The text lies several items deep, so its box is mapped into the column's coordinates
            // before the edges are compared. Half a pixel is allowed for rounding: at a width of
            // 160 a right edge of 160.5 still passes.
            const QRectF box = text->mapRectToItem(column, QRectF(0, 0, text->width(), text->height()));
            EXPECT_GE(box.left(), -0.5) << text->property("text").toString().toStdString();
            EXPECT_LE(box.right(), column->width() + 0.5) << text->property("text").toString().toStdString();
            // An item can lie inside the column while its glyphs run past its own edge.
            // contentWidth is the width of the laid-out text, so this catches what the box check
            // misses.
            EXPECT_LE(text->property("contentWidth").toDouble(), text->width() + 0.5);
        }
        EXPECT_EQ(zt::clippedTexts(view), QStringList());
        if (c.oneRow)
            EXPECT_EQ(texts[0]->y(), texts[1]->y()) << "two short groups share a row";
        else
            EXPECT_GT(texts[0]->property("lineCount").toInt(), 1) << "the long group wraps";
    }
}

// A Russian word is asked for its conjugation unless the page names it another part of speech
// than a verb: an inflected verb without one (читал, бегу) still gets its gerund lines. A verb the
// service does not know (404) is asked once, not again after 2 s and 4 s, and its lines settle
// empty at once.
TEST_F(WordFormsTest, RussianWordsButNamedNonVerbsAreAskedForTheirConjugationAndANotFoundIsNotAskedAgain)
{
    // An empty partOfSpeech stands for a page that names none.
    struct Case
    {
        const char *word;
        const char *partOfSpeech;
        bool asked;
    };
    // мать ends like an infinitive yet is not asked, because the page names it a noun, while книга
    // without a name is asked although it is no verb. The given part of speech decides, not the
    // ending.
    const Case cases[] = {
        {"читать", "", true},         {"смеяться", "", true},     {"идти", "", true},
        {"читал", "", true},          {"бегу", "", true},         {"книга", "", true},
        {"тетрадь", "名词", false},   {"мать", "名词", false},    {"быстро", "副词", false},
        {"любить", "动词", true},     {"пишет", "动词", true},
    };
    for (const Case &c : cases) {
        const QString word = QString::fromUtf8(c.word);
        SCOPED_TRACE(c.word);
        // Each case has a fresh state driven by hand as the QML engine would: properties first,
        // then componentComplete. The part of speech is set after the verb, so a request sent from
        // setVerb alone would show up as a count of 1 for мать.
        GerundDisplayWidgetState state;
        state.setVerb(word);
        state.setPartOfSpeech(QString::fromUtf8(c.partOfSpeech));
        state.componentComplete();
        settle();
        // Requests are counted per word, so those of earlier cases do not add up here.
        EXPECT_EQ(requestsTo(kConjugation, word), c.asked ? 1 : 0);
        EXPECT_FALSE(state.isLoading());
    }

    // The fault is set after the table has run, so its words were answered without it.
    backend.setFault(kConjugation, zt::StandInFault{.status = 404});
    GerundDisplayWidgetState state;
    state.setVerb(QStringLiteral("писать"));
    state.componentComplete();
    settle();
    EXPECT_FALSE(state.isLoading());
    EXPECT_FALSE(state.showsContent());
    // Settling after each step gives a repeat due at that moment the chance to go out and be
    // counted. Together the steps move the clock 6 s past the failure.
    for (const auto wait : {std::chrono::seconds(2), std::chrono::seconds(4)}) {
        time.advance(wait);
        settle();
    }
    EXPECT_EQ(requestsTo(kConjugation, QStringLiteral("писать")), 1);
}

// The verb changes while its first request is still out; the first answer, arriving last, is
// dropped.
TEST_F(WordFormsTest, TheGerundAnswerOfAnEarlierVerbIsDropped)
{
    conjugation(QStringLiteral("читать"), R"({"type":"gerund","form":"читая","aspect":"impf"})");
    conjugation(QStringLiteral("писать"), R"({"type":"gerund","form":"пиша","aspect":"impf"})");
    // With times at 1 the first request is held back and the next one is answered normally, which
    // makes the answers arrive in reverse order.
    backend.setFault(kConjugation, zt::StandInFault{.hold = true, .times = 1});
    GerundDisplayWidgetState state;
    state.setVerb(QStringLiteral("читать"));
    state.componentComplete();
    // The verb may change only after the first request has reached the backend. Otherwise the hold
    // could catch the request for писать instead.
    zt::runUntil([&] { return backend.heldCount() == 1; }, std::chrono::seconds(5));
    state.setVerb(QStringLiteral("писать"));
    zt::runUntil([&] { return !state.isLoading(); }, std::chrono::seconds(5));
    // The second verb's lines are already there while the first answer is still held. The same
    // check after the release shows that the late answer did not replace them.
    EXPECT_EQ(state.compactTexts(), QStringList{QStringLiteral("未完成体: пиша")});
    backend.releaseHeld();
    settle();
    EXPECT_EQ(state.compactTexts(), QStringList{QStringLiteral("未完成体: пиша")});
}

TEST_F(WordFormsTest, TheDeclensionPanelSkipsLatinWordsAndRetriesAfterAFailure)
{
    // No analysis is registered for книга at this point, so the Russian panel's first request
    // fails. The Latin panel beside it shows that a skipped word looks empty rather than failed.
    loadWindow(R"(
        Column {
            width: parent.width - 32
            x: 16
            y: 16
            spacing: 16
            DeclensionWidget { objectName: "latin"; width: parent.width; word: "hello" }
            DeclensionWidget { objectName: "russian"; width: parent.width; word: "книга" }
        })");
    settle();
    DeclensionWidgetState *latin = stateOf<DeclensionWidgetState>(QStringLiteral("latin"), "panel");
    DeclensionWidgetState *russian = stateOf<DeclensionWidgetState>(QStringLiteral("russian"), "panel");
    ASSERT_NE(latin, nullptr);
    ASSERT_NE(russian, nullptr);
    EXPECT_EQ(latin->viewKind(), QStringLiteral("empty"));
    EXPECT_EQ(requestsTo(kSmart, QStringLiteral("hello")), 0);
    EXPECT_TRUE(shows(QStringLiteral("暂无形态学数据")));

    // No analysis comes back: the error card; its button analyses again.
    EXPECT_EQ(russian->viewKind(), QStringLiteral("error"));
    EXPECT_TRUE(shows(QStringLiteral("形态学分析失败")));
    EXPECT_TRUE(shows(QStringLiteral("请检查网络连接或稍后重试")));
    shot(QStringLiteral("word-lookup-declension-states-420.png"));
    // The answer is registered only after the error card has been checked. Registered earlier, it
    // would let the first request succeed and there would be nothing to retry.
    smartAnalysis(QStringLiteral("книга"), QStringLiteral("NOUN"));
    tap(inside(item(QStringLiteral("russian")), QStringLiteral("declensionRetry")));
    settle();
    EXPECT_EQ(russian->viewKind(), QStringLiteral("result"));
    // One failed request and one from the button make 2, so the panel did not repeat the failed
    // one by itself.
    EXPECT_EQ(requestsTo(kSmart, QStringLiteral("книга")), 2);
    ASSERT_TRUE(russian->result().has_value());
    EXPECT_EQ(russian->result()->primaryPos, QStringLiteral("NOUN"));
    EXPECT_TRUE(russian->analysisModel()->hasAnalysis());
    // The result's card is slightly translucent in either look; the other cards are not.
    QQuickItem *card = inside(item(QStringLiteral("russian")), QStringLiteral("declensionCard"));
    ASSERT_NE(card, nullptr);
    // The colour is read before each toggle, so the two passes cover both looks and the second
    // toggle brings back the starting one. The lower bound of 0.8 keeps the card nearly opaque.
    for (int look = 0; look < 2; ++look) {
        const double alpha = card->property("color").value<QColor>().alphaF();
        EXPECT_LT(alpha, 1) << (theme->isDarkMode() ? "dark" : "light");
        EXPECT_GT(alpha, 0.8);
        theme->toggleTheme();
    }
    EXPECT_EQ(inside(item(QStringLiteral("latin")), QStringLiteral("declensionCard"))->property("color").value<QColor>().alphaF(), 1);
}

// The panel's word changes while the first analysis runs: the panel restarts empty and only the
// second word's analysis reaches it, also when the first answer comes last.
TEST_F(WordFormsTest, TheDeclensionPanelShowsOnlyTheLatestWord)
{
    smartAnalysis(QStringLiteral("книга"), QStringLiteral("NOUN"));
    smartAnalysis(QStringLiteral("читать"), QStringLiteral("INFN"));
    backend.setFault(kSmart, zt::StandInFault{.hold = true, .times = 1});
    DeclensionWidgetState panel;
    panel.setWord(QStringLiteral("книга"));
    panel.componentComplete();
    // Read without settling: the panel must report loading as soon as componentComplete returns.
    EXPECT_EQ(panel.viewKind(), QStringLiteral("loading"));
    zt::runUntil([&] { return backend.heldCount() == 1; }, std::chrono::seconds(5));
    panel.setWord(QStringLiteral("читать"));
    EXPECT_FALSE(panel.hasResult());
    // The second analysis finishes while the first is still held, so the release below delivers
    // the older answer last.
    zt::runUntil([&] { return !panel.isLoading(); }, std::chrono::seconds(5));
    settle();
    backend.releaseHeld();
    settle();
    ASSERT_TRUE(panel.result().has_value());
    // The input field tells which word's answer the panel kept. Both answers would give the view
    // kind "result", so that check alone could not tell them apart.
    EXPECT_EQ(panel.result()->input, QStringLiteral("читать"));
    EXPECT_EQ(panel.viewKind(), QStringLiteral("result"));
}

// The word changes to one that is not analysed while the first analysis runs: the panel leaves
// its loading state and the late answer of the former word never reaches it.
TEST_F(WordFormsTest, TheDeclensionPanelDropsTheAnswerOfAWordReplacedByOneNotAnalysed)
{
    // A Latin word and a null string are both left without a request, so no newer answer can come
    // to push out the old one. The panel has to reject it by itself.
    for (const QString &next : {QStringLiteral("hello"), QString()}) {
        SCOPED_TRACE(next.toStdString());
        smartAnalysis(QStringLiteral("книга"), QStringLiteral("NOUN"));
        // The hold serves one request, so each pass sets it again.
        backend.setFault(kSmart, zt::StandInFault{.hold = true, .times = 1});
        DeclensionWidgetState panel;
        panel.setWord(QStringLiteral("книга"));
        panel.componentComplete();
        // Without a request on hold there would be no late answer, and the checks after the
        // release would pass without proving anything.
        ASSERT_TRUE(zt::runUntil([&] { return backend.heldCount() == 1; }, std::chrono::seconds(5)));
        panel.setWord(next);
        // Checked right after the change, before the event loop runs: leaving the loading state
        // must not wait for the held answer.
        EXPECT_EQ(panel.viewKind(), QStringLiteral("empty"));
        backend.releaseHeld();
        settle();
        EXPECT_FALSE(panel.hasResult());
        EXPECT_EQ(panel.viewKind(), QStringLiteral("empty"));
    }
}

TEST_F(WordFormsTest, AWordTappedInTheAnalysisOpensTheLookUpSheet)
{
    smartAnalysis(QStringLiteral("книги"), QStringLiteral("NOUN"));
    // The normal form книга differs from the panel's word книги, so the text found and tapped
    // below comes from the analysis and not from the word itself.
    morph(QStringLiteral("smart-analysis"), QStringLiteral("книги"),
          R"({"input":"книги","primary_pos":"NOUN","analysis":{"normal_forms":{"normal_forms":["книга"]}}})");
    loadWindow(R"(DeclensionWidget { objectName: "panel"; x: 16; y: 16; width: parent.width - 32; word: "книги" })");
    settle();
    shot(QStringLiteral("word-lookup-declension-panel-420.png"));
    QQuickItem *panel = item(QStringLiteral("panel"));
    ASSERT_NE(panel, nullptr);
    QQuickItem *form = pages().findByText(QStringLiteral("книга"));
    ASSERT_NE(form, nullptr);
    tap(form);
    settle();
    EXPECT_NE(item(QStringLiteral("wordQueryBottomSheet")), nullptr);
}

} // namespace

// An analysis of a word the service does not know comes back with every part empty: the panel
// says there is nothing, instead of an empty card.
TEST_F(WordFormsTest, AnAnalysisWithNothingInItShowsTheEmptyPanel)
{
    morph(QStringLiteral("smart-analysis"), QStringLiteral("развить"),
          R"({"input":"развить","primary_pos":"","analysis":{"normal_forms":{"normal_forms":[]}}})");
    // The known word serves as the opposite case: with a filled analysis the same two parts must
    // be shown and hidden the other way round.
    smartAnalysis(QStringLiteral("книга"), QStringLiteral("NOUN"));
    loadWindow(R"(
        Column {
            width: parent.width - 32
            x: 16
            y: 16
            spacing: 16
            DeclensionWidget { objectName: "unknown"; width: parent.width; word: "развить" }
            DeclensionWidget { objectName: "known"; width: parent.width; word: "книга" }
        })");
    settle();
    DeclensionWidgetState *unknown = stateOf<DeclensionWidgetState>(QStringLiteral("unknown"), "panel");
    ASSERT_NE(unknown, nullptr);
    // The request succeeded, so the view kind is still "result" and not the "empty" of a word that
    // was not asked. The lack of content shows in which inner part is visible.
    EXPECT_EQ(unknown->viewKind(), QStringLiteral("result"));
    EXPECT_TRUE(zt::isShown(inside(item(QStringLiteral("unknown")), QStringLiteral("declensionEmpty"))));
    EXPECT_FALSE(zt::isShown(inside(item(QStringLiteral("unknown")), QStringLiteral("declensionResult"))));
    EXPECT_TRUE(zt::isShown(inside(item(QStringLiteral("known")), QStringLiteral("declensionResult"))));
    EXPECT_FALSE(zt::isShown(inside(item(QStringLiteral("known")), QStringLiteral("declensionEmpty"))));
}

// At the largest text size on a phone, in a column inset 16 on each side as the pages place the
// panel, every text of its failure and empty screens stays inside its card, wrapping where it
// does not fit on one line.
TEST_F(WordFormsTest, ThePanelsFailureAndEmptyScreensStayInsideAPhoneCardAtTheLargestTextSize)
{
    // развить gets an answer with nothing in it, while книга gets none at all in this test. That
    // brings up the empty and the failure screen side by side.
    morph(QStringLiteral("smart-analysis"), QStringLiteral("развить"),
          R"({"input":"развить","primary_pos":"","analysis":{"normal_forms":{"normal_forms":[]}}})");
    for (const int width : {360, 320}) {
        SCOPED_TRACE(width);
        // Size and text scale are set before the window loads, so the panels are built under them.
        // The cards come out 360 - 32 = 328 and 320 - 32 = 288 wide.
        zt::resizeScreen(pages(), QSize(width, 640));
        ASSERT_TRUE(zt::setTextScale(pages(), 1.6));
        loadWindow(R"(
            Column {
                width: parent.width - 32
                x: 16
                y: 16
                spacing: 16
                DeclensionWidget { objectName: "failed"; width: parent.width; word: "книга" }
                DeclensionWidget { objectName: "empty"; width: parent.width; word: "развить" }
            })");
        settle();
        pages().render();
        // Makes sure the failure screen is really up, since any other screen would have different
        // texts to measure.
        ASSERT_EQ(stateOf<DeclensionWidgetState>(QStringLiteral("failed"), "panel")->viewKind(), QStringLiteral("error"));
        for (const char *name : {"failed", "empty"}) {
            QQuickItem *card = inside(item(QString::fromLatin1(name)), QStringLiteral("declensionCard"));
            ASSERT_NE(card, nullptr) << name;
            for (QQuickItem *text : card->findChildren<QQuickItem *>()) {
                // The text class is private to Qt Quick, so it is matched by name. Hidden texts
                // are skipped because they belong to screens the card is not showing.
                if (!text->inherits("QQuickText") || !zt::isShown(text))
                    continue;
                const QRectF box = text->mapRectToItem(card, QRectF(0, 0, text->width(), text->height()));
                const QString shown = text->property("text").toString();
                EXPECT_GE(box.left(), -0.5) << name << " " << shown.toStdString();
                EXPECT_LE(box.right(), card->width() + 0.5) << name << " " << shown.toStdString();
                EXPECT_LE(text->property("contentWidth").toDouble(), text->width() + 0.5) << name << " " << shown.toStdString();
            }
            EXPECT_EQ(zt::clippedTexts(card), QStringList()) << name;
        }
        // Puts the text scale back at the end of each pass, so the enlarged text does not carry
        // over past the loop.
        ASSERT_TRUE(zt::setTextScale(pages(), 1.0));
    }
}
