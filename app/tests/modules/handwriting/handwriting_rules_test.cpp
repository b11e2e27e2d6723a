// The handwriting corner's rules: the clamps, the paper rulings and the practice grid as data, the
// smoothed stroke path, the undo and redo of strokes, phrase cycling, and the texts and faces.
#include "modules/handwriting/handwriting_controller.h"
#include "modules/handwriting/handwriting_drawing.h"
#include "modules/handwriting/handwriting_practice_controller.h"

#include "russian_spelling.h"
#include "utils/app_fonts.h"

#include <QFontMetricsF>
#include <QRawFont>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace {

// Picks the x of each upright line, or the y of each other one, in the order drawn, so the
// comparisons below also fix that order. A diagonal would count as not vertical, so pass only
// lines parallel to the axes.
QList<qreal> xs(const QList<QLineF> &lines, bool vertical)
{
    QList<qreal> out;
    for (const QLineF &line : lines)
        if ((line.x1() == line.x2()) == vertical)
            out << (vertical ? line.x1() : line.y1());
    return out;
}

TEST(HandwritingRules, ValuesAreClampedToTheirRanges)
{
    HandwritingController converter;
    // Below the range gives 12, above it 48, and a value inside is kept as it is.
    for (const auto &[asked, kept] : {std::pair{5.0, 12.0}, std::pair{60.0, 48.0}, std::pair{30.0, 30.0}}) {
        converter.changeFontSize(asked);
        EXPECT_EQ(converter.fontSize(), kept) << asked;
    }
    HandwritingPracticeController practice;
    // Setter and getter are held as member pointers so that one loop serves three properties. The
    // rows share one object, and the labels checked after the loop depend on the values it leaves.
    const struct
    {
        void (HandwritingPracticeController::*change)(double);
        double (HandwritingPracticeController::*value)() const;
        double asked, kept;
    } cases[] = {
        {&HandwritingPracticeController::changeBrushSize, &HandwritingPracticeController::brushSize, 0.5, 1},
        {&HandwritingPracticeController::changeBrushSize, &HandwritingPracticeController::brushSize, 30, 20},
        {&HandwritingPracticeController::changeBrushOpacity, &HandwritingPracticeController::brushOpacity, 0.01, 0.1},
        {&HandwritingPracticeController::changeBrushOpacity, &HandwritingPracticeController::brushOpacity, 1.5, 1.0},
        {&HandwritingPracticeController::changeGridSize, &HandwritingPracticeController::gridSize, 5, 10},
        {&HandwritingPracticeController::changeGridSize, &HandwritingPracticeController::gridSize, 100, 50},
    };
    for (const auto &c : cases) {
        (practice.*c.change)(c.asked);
        EXPECT_EQ((practice.*c.value)(), c.kept) << c.asked;
    }
    // 20 is what the second row left behind, 30 having been clamped.
    EXPECT_EQ(practice.brushSizeLabel(), QStringLiteral("20 pt"));
    practice.changeBrushOpacity(0.7);
    EXPECT_EQ(practice.opacityLabel(), QStringLiteral("70 %"));
    // 24.6 shows as 24; rounding to the nearest whole would show 25.
    converter.changeFontSize(24.6);
    EXPECT_EQ(converter.fontSizeLabel(), QStringLiteral("24 px"));
}

TEST(HandwritingRules, PaperRulings)
{
    EXPECT_TRUE(PaperRuling::of(PaperStyle::plain, {300, 300}).lines.isEmpty());
    const PaperRuling lined = PaperRuling::of(PaperStyle::lined, {200, 100});
    // The first line lies one step of 32 down, not on the top edge, and the next after 96 would be
    // 128, past the height of 100.
    EXPECT_EQ(xs(lined.lines, false), (QList<qreal>{32, 64, 96}));
    EXPECT_EQ(lined.lines.first(), QLineF(0, 32, 200, 32)) << "across the full width";
    const PaperRuling grid = PaperRuling::of(PaperStyle::grid, {50, 50});
    EXPECT_EQ(xs(grid.lines, true), (QList<qreal>{24, 48}));
    EXPECT_EQ(xs(grid.lines, false), (QList<qreal>{24, 48}));
    const PaperRuling dotted = PaperRuling::of(PaperStyle::dotted, {48, 48});
    EXPECT_TRUE(dotted.lines.isEmpty());
    // On a 48 by 48 paper a dot at 48 would lie on the edge, and none is expected there, so a
    // single dot remains.
    EXPECT_EQ(dotted.dots, QList<QPointF>{QPointF(24, 24)});
    EXPECT_EQ(paperStyleText(PaperStyle::dotted), QStringLiteral("PaperStyle.dotted"));
}

TEST(HandwritingRules, PracticeGridCellsAndGuides)
{
    const PracticeGrid grid = PracticeGrid::of({100, 60}, 20);
    // Unlike the paper rulings, the cell lines include both edges, 0 and 100.
    EXPECT_EQ(xs(grid.cellLines, true), (QList<qreal>{0, 20, 40, 60, 80, 100}));
    EXPECT_EQ(xs(grid.cellLines, false), (QList<qreal>{0, 20, 40, 60}));
    // Five columns by three rows, with four guide lines in each cell: 60.
    EXPECT_EQ(grid.guideLines.size(), 5 * 3 * 4);
    // The last cell runs from (80, 40) to (100, 60). QLineF compares its ends in order, so the
    // same line drawn from the other end would not be found.
    EXPECT_TRUE(grid.guideLines.contains(QLineF(80, 40, 100, 60))) << "the last cell's diagonal";
    EXPECT_TRUE(grid.guideLines.contains(QLineF(90, 40, 90, 60))) << "its vertical centre line";
    const PracticeGrid ragged = PracticeGrid::of({50, 30}, 20);
    // 50 / 20 is rounded up to 3 columns and 30 / 20 to 2 rows, which makes 24 guide lines.
    EXPECT_EQ(ragged.guideLines.size(), 3 * 2 * 4) << "edge cells are drawn whole";
}

TEST(HandwritingRules, StrokesAreSmoothedThroughTheirMidpoints)
{
    using E = QPainterPath::ElementType;
    const auto kinds = [](const QPainterPath &path) {
        QList<E> out;
        for (int i = 0; i < path.elementCount(); ++i)
            out << path.elementAt(i).type;
        return out;
    };
    // A single point gives no path at all, two give a plain line; smoothing starts with the third.
    EXPECT_TRUE(smoothStrokePath({{1, 1}}).isEmpty());
    EXPECT_EQ(kinds(smoothStrokePath({{0, 0}, {10, 0}})), (QList<E>{E::MoveToElement, E::LineToElement}));
    // quadTo is stored as a cubic: a curve element and two data elements.
    const QPainterPath three = smoothStrokePath({{0, 0}, {10, 0}, {10, 10}});
    EXPECT_EQ(kinds(three), (QList<E>{E::MoveToElement, E::CurveToElement, E::CurveToDataElement, E::CurveToDataElement,
                                      E::LineToElement}));
    // Element 0 is the move, 1 and 2 are the control points and 3 is the curve's end: (10, 5) lies
    // halfway between (10, 0) and (10, 10). The closing line then reaches the last point itself.
    EXPECT_EQ(QPointF(three.elementAt(3)), QPointF(10, 5)) << "ends at the midpoint of p1 and p2";
    EXPECT_EQ(QPointF(three.elementAt(4)), QPointF(10, 10));
    const QPainterPath five = smoothStrokePath({{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}});
    // One move, a curve of three elements for each of the three inner points, and one closing
    // line: 11. Element 9 is the last curve's end, halfway between 30 and 40.
    EXPECT_EQ(five.elementCount(), 1 + 3 * 3 + 1);
    EXPECT_EQ(QPointF(five.elementAt(9)), QPointF(35, 0));
}

TEST(HandwritingRules, UndoRedoAndReset)
{
    HandwritingPracticeController c;
    // startStroke already lays the first point, so the loop adds only points - 1 more, and a count
    // of 1 makes a tap.
    const auto draw = [&c](qreal x, int points) {
        c.startStroke({x, 0});
        for (int i = 1; i < points; ++i)
            c.updateStroke({x, qreal(i)});
        c.endStroke();
    };
    const auto state = [&c] { return std::pair{c.strokeCount(), c.redoCount()}; };
    draw(1, 1); // a tap: one point, no ink, but a stroke
    draw(2, 3);
    EXPECT_EQ(state(), std::pair(2, 0));
    c.undo();
    EXPECT_EQ(state(), std::pair(1, 1));
    // Undo took the newer three-point stroke, so the one left must be the tap with its single
    // point.
    EXPECT_EQ(c.strokes().first().size(), 1) << "the tap stays";
    c.redo();
    EXPECT_EQ(state(), std::pair(2, 0));
    c.undo();
    c.undo();
    c.undo(); // nothing left to undo
    EXPECT_EQ(state(), std::pair(0, 2));
    c.clearCanvas(); // an empty canvas keeps what can be redone
    EXPECT_EQ(state(), std::pair(0, 2));
    c.redo();
    EXPECT_EQ(state(), std::pair(1, 1));
    draw(3, 2); // a new stroke drops the redo stack
    EXPECT_EQ(state(), std::pair(2, 0));
    // With the redo stack dropped, redo must change nothing.
    c.redo();
    EXPECT_EQ(state(), std::pair(2, 0));
    // The undo first puts one stroke on each stack, so the clearing has both to empty.
    c.undo();
    c.clearCanvas(); // a canvas with strokes drops it too
    EXPECT_EQ(state(), std::pair(0, 0));
    c.endStroke(); // no current stroke: nothing
    EXPECT_EQ(state(), std::pair(0, 0));

    // A second pointer going down restarts the stroke from its own position.
    c.startStroke({0, 0});
    c.updateStroke({5, 5});
    c.startStroke({50, 50});
    c.updateStroke({60, 60});
    c.endStroke();
    // The points of the interrupted stroke, (0, 0) and (5, 5), must not lead into the new one.
    EXPECT_EQ(c.strokes().last(), (Stroke{{50, 50}, {60, 60}}));
}

TEST(HandwritingRules, PhrasesCycleAndTheBrushStylesEveryStroke)
{
    HandwritingPracticeController c;
    EXPECT_TRUE(c.practiceText().isEmpty());
    // The phrase is empty until onInit sets the first one.
    c.onInit();
    EXPECT_EQ(c.practiceText(), QStringLiteral("Привет"));
    c.startStroke({0, 0});
    c.updateStroke({1, 1});
    c.endStroke();
    // Fourteen steps lead from the first phrase to the fifteenth and last; one more wraps round to
    // the first.
    for (int i = 1; i < 15; ++i)
        c.nextPracticeText();
    EXPECT_EQ(c.practiceText(), QStringLiteral("Русский алфавит"));
    c.nextPracticeText();
    EXPECT_EQ(c.practiceText(), QStringLiteral("Привет"));
    EXPECT_EQ(c.strokeCount(), 1) << "the drawing stays";

    c.changeBrushColor(QColor::fromRgba(0xFF8B0000));
    c.changeBrushOpacity(0.5);
    c.changeBrushSize(8);
    const QPen pen = c.currentBrush();
    // rgb() leaves the alpha out, so the colour is compared apart from the opacity, which the pen
    // carries in its colour's alpha.
    EXPECT_EQ(pen.color().rgb(), QColor::fromRgba(0xFF8B0000).rgb());
    // QColor stores alpha in whole steps, so 0.5 does not come back exactly.
    EXPECT_NEAR(pen.color().alphaF(), 0.5, 0.01);
    EXPECT_EQ(pen.widthF(), 8);
    EXPECT_EQ(pen.capStyle(), Qt::RoundCap);
    EXPECT_EQ(pen.joinStyle(), Qt::RoundJoin);
    c.toggleGrid();
    EXPECT_TRUE(c.showGrid());
    // Given a value, toggleGrid sets it instead of flipping: the grid is already shown and must
    // stay so.
    c.toggleGrid(true);
    EXPECT_TRUE(c.showGrid());
    c.toggleGrid();
    EXPECT_FALSE(c.showGrid());
}

TEST(HandwritingRules, ConverterTextsAndShareLine)
{
    HandwritingController c;
    c.setDefaultText();
    EXPECT_EQ(c.inputText().count(u'\n'), 3);
    // The default text has three line breaks, yet only one of its lines goes into the share line.
    EXPECT_EQ(c.shareText(), QStringLiteral("我的俄语手写体练习 - Привет! Меня зовут Анна."));
    c.setInputText(QStringLiteral("Одна строка"));
    EXPECT_EQ(c.shareText(), QStringLiteral("我的俄语手写体练习 - Одна строка"));
    c.clearText();
    EXPECT_TRUE(c.inputText().isEmpty());
    c.changeFont(QStringLiteral("NoSuchFace"));
    EXPECT_EQ(c.selectedFont(), QStringLiteral("NoSuchFace")) << "taken as given";
}

// Every Russian word the handwriting pages show, spelled right, in faces that draw every letter.
TEST(HandwritingRules, TextsAreRussianAndTheFacesCoverThem)
{
    QStringList texts = HandwritingPracticeController::practiceTexts();
    EXPECT_EQ(texts.size(), 15);
    texts << HandwritingController::defaultText() << QStringLiteral("Русский текст");
    QSet<QString> words;
    QString letters;
    // Ё and ё are named apart because they lie outside the ranges А-Я and а-я.
    static const QRegularExpression word(QStringLiteral("[А-Яа-яЁё]+"));
    for (const QString &text : texts) {
        for (auto it = word.globalMatch(text); it.hasNext();)
            words.insert(it.next().captured());
        letters += text;
    }
    const zt::SpellingCheck check = zt::checkRussianSpelling(words);
    // Without a dictionary only the spelling is passed over; the faces are still checked.
    if (check.unavailable.isEmpty())
        EXPECT_TRUE(check.unknown.isEmpty()) << check.unknown.join(u' ').toStdString();

    const QStringList registered = AppFonts::registerBundled();
    // GTEST_SKIP leaves the test here, so the spelling check has to come before it.
    if (registered.size() < 2)
        GTEST_SKIP() << "the script faces were not fetched";
    for (const QString &face : {QStringLiteral("MarckScript"), QStringLiteral("GreatVibes")}) {
        // QRawFont answers for this one face, whereas drawing through QFont may borrow a lacking
        // letter from another font and hide the gap.
        const QRawFont raw = QRawFont::fromFont(QFont(AppFonts::family(face)));
        ASSERT_TRUE(raw.isValid()) << face.toStdString();
        // Spaces and line breaks in the joined texts are passed over, since they need no glyph.
        for (const QChar ch : letters)
            if (ch.isLetterOrNumber() || ch.isPunct())
                EXPECT_TRUE(raw.supportsCharacter(ch)) << face.toStdString() << " lacks " << QString(ch).toStdString();
    }
}

} // namespace
