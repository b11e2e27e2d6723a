/*
 * Checks the study settings from two sides. Some tests build the state objects directly, change
 * them and read back what the preferences, the theme or the speech service then hold. The others
 * load a small QML snippet, open a sheet or dialog through a function on its root, find items by
 * object name and send real mouse and key events to the window. The fixture's `sp`, `theme` and
 * `toasts` are the shared places where results show. Steps that change something are followed by
 * `settle()`, and by `pages().render()` where positions are read next, so both come before the
 * checks.
 */
#include <gtest/gtest.h>

#include "study_settings_fixture.h"
#include "screenshots.h"
#include "large_text.h"

#include "speech/hybrid_tts_service.h"
#include "global/services/learning_goal_service.h"
#include "speech/sherpa_download_dialogs.h"
#include "speech/sherpa_onnx_tts_service.h"
#include "global/services/theme_service.h"
#include "speech/tts_types.h"
#include "modules/study_settings/custom_color_picker.h"
#include "modules/study_settings/study_settings_tiles.h"
#include "widgets/dialog_utils.h"

#include "russian_spelling.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QTest>
#include <QWheelEvent>

#include <cmath>

namespace {

// Gives these tests a suite name of their own; the members they use without declaring them, such
// as `sp`, `theme`, `toasts`, `settle()`, `find()` and `pages()`, come from the base fixture.
class SettingsBlocksTest : public zt::StudySettingsTest
{
};

// Where a drag starts: `held`'s centre, or 5 px inside an edge of the sheet that holds `inSheet`.
QPoint dragStart(const char *grip, QQuickItem *held, QQuickItem *inSheet)
{
    // An edge name such as "left side" is not the name of an item, so the point is worked out from
    // the sheet around `inSheet`, and `held` plays no part in it.
    if (zt::isSheetEdge(grip))
        return zt::sheetEdgePoint(inSheet, grip);
    // QTest takes whole window pixels, so the item's centre is mapped to the scene and rounded.
    // The point is right only for where the item stands now, so it must be taken before the drag
    // moves the sheet.
    return held->mapToScene(QPointF(held->width() / 2, held->height() / 2)).toPoint();
}

// The stored goal made valid when the block opens, and stored only when that changed it.
TEST_F(SettingsBlocksTest, GoalIsMadeValidWhenTheBlockOpens)
{
    struct Case
    {
        int stored;
        int shown;
    };
    // The shown goals are multiples of 5 within 5 .. 400. 23 becomes 25 and 398 becomes 400, while
    // 3 and -7 both end at the lower bound and 500 at the upper one. 20 is valid already and has
    // to come through unchanged. Rounding up and rounding to the nearest 5 would both satisfy
    // these cases.
    for (const Case &c : {Case{3, 5}, Case{23, 25}, Case{500, 400}, Case{20, 20}, Case{398, 400}, Case{-7, 5}}) {
        // The write is awaited before the block is built, because the block takes the stored goal
        // when it is created.
        zt::await(sp->setInt(QStringLiteral("daily_learning_goal"), c.stored));
        LearningGoalSettingsState block;
        settle();
        EXPECT_EQ(block.goal(), c.shown) << c.stored;
        EXPECT_EQ(block.maxGoal(), 400);
        // Read back from the preferences, not from the block, so a goal that was corrected only on
        // screen would fail here. The `settle()` above gives the block's own write time to land.
        EXPECT_EQ(sp->getInt(QStringLiteral("daily_learning_goal")), c.shown) << c.stored;
    }
    LearningGoalSettingsState block;
    // 35 is already a valid goal, so it must arrive unchanged. It is read through the service,
    // which shows that the block and the service use the same stored value.
    block.changeGoal(35);
    settle();
    EXPECT_EQ(LearningGoalService::getDailyGoal(), 35);
}

// Every colour survives the hue, saturation and lightness form within one unit per channel; the
// 23 presets in their order; the colour text.
TEST_F(SettingsBlocksTest, ColourFormsAndPresets)
{
    // The steps divide 255 evenly, so both ends of each channel are included: 16 reds (0, 17 ..
    // 255), 6 greens (0, 51 .. 255) and 4 blues (0, 85, 170, 255), 384 colours in all. Black,
    // white and pure red, green and blue are among them, where hue or saturation are edge cases.
    for (int r = 0; r < 256; r += 17)
        for (int g = 0; g < 256; g += 51)
            for (int b = 0; b < 256; b += 85) {
                const QColor c(r, g, b);
                const QColor back = ColorPickerRules::fromHsl(ColorPickerRules::hue(c), ColorPickerRules::saturation(c),
                                                              ColorPickerRules::lightness(c));
                // One unit is allowed because the way there and back goes through fractions and
                // ends in whole channel values again.
                EXPECT_LE(std::abs(back.red() - r), 1) << r << ' ' << g << ' ' << b;
                EXPECT_LE(std::abs(back.green() - g), 1) << r << ' ' << g << ' ' << b;
                EXPECT_LE(std::abs(back.blue() - b), 1) << r << ' ' << g << ' ' << b;
            }
    const QList<QRgb> presets = ColorPickerRules::presetValues();
    ASSERT_EQ(presets.size(), 23);
    EXPECT_EQ(presets.first(), 0xFFF44336u);
    // The order matters beyond this test: cells are named by index, so `preset_0` is #F44336 and
    // `preset_19`, the second value of the last five, is #3262C7. The dialog tests below rely on
    // both.
    EXPECT_EQ(presets[17], 0xFF607D8Bu);
    EXPECT_EQ(presets.mid(18), (QList<QRgb>{0xFF6849DD, 0xFF3262C7, 0xFF9BE34F, 0xFFEF2F5A, 0xFFE79641}));
    EXPECT_EQ(ColorPickerRules::hexText(QColor::fromRgba(0xFF3262C7)), QStringLiteral("#3262C7"));
    // The alpha of 0x80 is left out of the text: half transparent and opaque #6849DD read the
    // same.
    EXPECT_EQ(ColorPickerRules::hexText(QColor::fromRgba(0x806849DD)), QStringLiteral("#6849DD"));
    // A grey has hue 0; raising its saturation gives a red tint. Lightness 0 and 1 are black and white.
    const QColor grey(128, 128, 128);
    EXPECT_EQ(ColorPickerRules::hue(grey), 0.0);
    const QColor tinted = ColorPickerRules::withSaturation(grey, 0.5);
    EXPECT_GT(tinted.red(), tinted.green());
    // The green put in has a hue and a saturation of its own, yet at lightness 0 and 1 these must
    // not tint the result. The comparison is exact, without the one unit allowed above.
    EXPECT_EQ(ColorPickerRules::withLightness(QColor(10, 200, 30), 0).rgb(), QColor(Qt::black).rgb());
    EXPECT_EQ(ColorPickerRules::withLightness(QColor(10, 200, 30), 1).rgb(), QColor(Qt::white).rgb());
}

// The colour dialog opens with the preset of the colour it was given marked (ringed, ticked and
// glowing) and no other; a colour that is no preset marks none.
TEST_F(SettingsBlocksTest, TheColourDialogMarksThePresetItWasGiven)
{
    QQuickItem *root = loadSnippet("import Zorkamo.StudySettings\n"
                                   "Item { width: 420; height: 900\n"
                                   "  SimpleColorPickerDialog { id: dialog }\n"
                                   "  function show(c) { dialog.show(c) } }\n",
                                   QSize(420, 900));
    ASSERT_NE(root, nullptr);
    // Collects the index of each cell whose `chosen` is true, so one comparison with `{19}` shows
    // both that the right cell is marked and that no second one is. A cell that is not found
    // counts as unmarked, which is why the presence of `preset_19` is asserted before the first
    // use.
    const auto marked = [&] {
        QList<int> chosen;
        for (int i = 0; i < 23; ++i)
            if (QQuickItem *cell = find(QStringLiteral("preset_") + QString::number(i)); cell && cell->property("chosen").toBool())
                chosen << i;
        return chosen;
    };
    // A QML function takes its untyped parameters as QVariant, so the colour is wrapped in one and
    // the argument is declared as QVariant, not as QColor. With another argument type the call
    // would not find the function.
    QMetaObject::invokeMethod(root, "show", Q_ARG(QVariant, QVariant(QColor::fromRgba(0xFF3262C7))));
    settle();
    pages().render();
    ASSERT_NE(find(QStringLiteral("preset_19")), nullptr);
    ASSERT_TRUE(zt::isShown(find(QStringLiteral("preset_19"))));
    EXPECT_EQ(marked(), QList<int>{19});
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("study-settings-colour-dialog.png"))));
    // The same dialog is shown a second time without being closed, so the mark left by #3262C7 has
    // to be cleared by the new colour and not just be absent from a fresh dialog.
    QMetaObject::invokeMethod(root, "show", Q_ARG(QVariant, QVariant(QColor::fromRgba(0xFF123456))));
    settle();
    pages().render();
    EXPECT_TRUE(marked().isEmpty());
}

// A drag down the custom colour sheet, from anywhere on it (its handle, a swatch, a button, the
// margins along its top edge and its sides), moves it with the finger; past a quarter of its
// height or in a quick swipe it closes, a shorter slow one lets it go back in place.
TEST_F(SettingsBlocksTest, TheCustomColourSheetFollowsADragDownAndClosesPastAQuarter)
{
    QQuickItem *root = loadSnippet("import QtQuick\nimport Zorkamo.StudySettings\n"
                                   "Item { width: 420; height: 900\n"
                                   "  CustomColorPickerDialog { id: sheet }\n"
                                   "  function openSheet() { sheet.open() }\n"
                                   "  function isOpen() { return sheet.opened } }\n",
                                   QSize(420, 900));
    ASSERT_NE(root, nullptr);
    QQuickWindow *window = &pages().window();
    // Asks the QML side through a function, whose result comes back as a QVariant. The call runs
    // directly on this thread, so `open` is filled in when `invokeMethod` returns.
    const auto isOpen = [&] {
        QVariant open;
        QMetaObject::invokeMethod(root, "isOpen", Q_RETURN_ARG(QVariant, open));
        return open.toBool();
    };
    // 20 steps: a tenth of the sheet in 0.8 s is slow, in 20 ms a swipe.
    const struct {
        const char *grip;
        double share;
        int stepMs;
        bool closes;
    } drags[] = {{"customColorHandle", 0.1, 40, false}, {"customColorHandle", 0.1, 1, true},
                 {"customColorHandle", 0.5, 5, true},    {"swatch_次色调", 0.1, 40, false},
                 {"swatch_主色调", 0.1, 1, true},         {"swatch_次色调", 0.5, 5, true},
                 {"colorPreviewCard", 0.4, 5, true},     {"applyCustomColors", 0.1, 40, false},
                 {"applyCustomColors", 0.3, 5, true},    {"customColorClose", 0.3, 5, true},
                 {"top edge", 0.1, 40, false},           {"top edge", 0.5, 5, true},
                 {"side margin", 0.5, 5, true}};
    for (const auto &[grip, share, stepMs, closes] : drags) {
        SCOPED_TRACE(testing::Message() << grip << ": " << share << " in steps of " << stepMs << " ms");
        QMetaObject::invokeMethod(root, "openSheet");
        settle();
        pages().render();
        ASSERT_TRUE(isOpen());
        QQuickItem *handle = find(QStringLiteral("customColorHandle"));
        ASSERT_NE(handle, nullptr);
        QQuickItem *sheet = handle->parentItem();
        // The handle's parent is the sheet's content, which has a margin of 20 above and below.
        // Adding both gives the height of the whole sheet, which `share` is a part of.
        const qreal sheetHeight = sheet->height() + 2 * 20;
        const qreal top = handle->mapToScene(QPointF(0, 0)).y();
        const int dy = int(sheetHeight * share);
        // The sheet's top edge lies 20 above its handle; its side margin beside the swatches.
        const std::string at = grip;
        QPoint from;
        if (at == "top edge") {
            // 15 above the handle's centre stays on the sheet whatever the handle's height: for a
            // handle 10 high the point is 10 above the handle's top, still 10 below the sheet's
            // edge.
            from = handle->mapToScene(QPointF(handle->width() / 2, handle->height() / 2 - 15)).toPoint();
        } else if (at == "side margin") {
            QQuickItem *swatch = find(QStringLiteral("swatch_主色调"));
            ASSERT_NE(swatch, nullptr);
            // Only the swatch's height on the screen is used; x is 5 px from the window's left
            // side, so the press lands beside the swatch and not on it.
            from = QPoint(5, int(swatch->mapToScene(QPointF(0, swatch->height() / 2)).y()));
        } else {
            QQuickItem *start = find(QString::fromUtf8(grip));
            ASSERT_NE(start, nullptr);
            from = start->mapToScene(QPointF(start->width() / 2, start->height() / 2)).toPoint();
        }
        // The last argument is a delay in milliseconds before the event. These delays give the
        // drag its speed, so changing them can turn a slow drag into a swipe.
        QTest::mousePress(window, Qt::LeftButton, {}, from, 20);
        // Multiplying before dividing keeps the whole-number steps even and makes the last one
        // land exactly on `dy`: for 63 px the first move is 3, the tenth 31 and the twentieth 63.
        for (int step = 1; step <= 20; ++step)
            QTest::mouseMove(window, from + QPoint(0, dy * step / 20), stepMs);
        pages().render();
        // Measured while the button is still down, because letting go starts either the way back
        // or the closing. The sheet may lag or lead the finger by up to 12 px.
        EXPECT_NEAR(handle->mapToScene(QPointF(0, 0)).y() - top, dy, 12) << "the sheet follows the finger";
        QTest::mouseRelease(window, Qt::LeftButton, {}, from + QPoint(0, dy), stepMs);
        settle();
        pages().render();
        EXPECT_EQ(isOpen(), !closes);
        if (!closes) {
            // Far tighter than the 12 px during the drag: at rest the sheet must stand where it
            // stood, without a remainder that would add up over several drags.
            EXPECT_NEAR(handle->mapToScene(QPointF(0, 0)).y(), top, 0.5) << "back in place";
            QMetaObject::invokeMethod(root, "openSheet");
        }
    }
}

// Taps still act through the sheet's drag: a swatch opens the colour dialog on its colour, a preset
// and "确定" set that one colour only, and "应用配色" stores the three, says so once and closes.
TEST_F(SettingsBlocksTest, TheCustomColourSheetTakesTapsOnItsSwatchesAndButtons)
{
    QQuickItem *root = loadSnippet("import QtQuick\nimport Zorkamo.StudySettings\n"
                                   "Item { width: 420; height: 900\n"
                                   "  CustomColorPickerDialog { id: sheet }\n"
                                   "  function openSheet() { sheet.open() }\n"
                                   "  function isOpen() { return sheet.opened } }\n",
                                   QSize(420, 900));
    ASSERT_NE(root, nullptr);
    // Kept from before the sheet opens, to show at the end that changing the secondary colour and
    // applying left the primary one alone.
    const QColor primary = theme->primaryColor();
    QMetaObject::invokeMethod(root, "openSheet");
    settle();
    pages().render();
    // The colour text is the first child of the swatch. The swatch is looked up at each call, and
    // an empty text comes back when it or its child is missing, so the comparison fails instead of
    // the test crashing.
    const auto swatchText = [&](const QString &label) {
        QQuickItem *swatch = find(QStringLiteral("swatch_") + label);
        return swatch && !swatch->childItems().isEmpty() ? swatch->childItems().at(0)->property("text").toString() : QString();
    };
    ASSERT_TRUE(pages().tap(find(QStringLiteral("swatch_次色调"))));
    settle();
    pages().render();
    // The dialog opens from the sheet, in the window's overlay.
    const auto inWindow = [&](const char *name) { return zt::findItem(pages().window().contentItem(), QString::fromUtf8(name)); };
    QQuickItem *preview = inWindow("colorPreviewText");
    ASSERT_TRUE(zt::isShown(preview)) << "the colour dialog is open";
    // Checked before a preset is tapped: the dialog must start from the colour of the swatch that
    // was tapped, here the theme's secondary one.
    EXPECT_EQ(preview->property("text").toString(), ColorPickerRules::hexText(theme->secondaryColor()));
    ASSERT_TRUE(pages().tap(inWindow("preset_0")));
    ASSERT_TRUE(pages().tap(inWindow("confirmColor")));
    settle();
    pages().render();
    // `preview` is kept from when the dialog was open and serves again here, to see that the
    // dialog is no longer shown after the choice.
    EXPECT_FALSE(zt::isShown(preview));
    EXPECT_EQ(swatchText(QStringLiteral("次色调")), QStringLiteral("#F44336"));
    EXPECT_EQ(swatchText(QStringLiteral("主色调")), ColorPickerRules::hexText(primary));

    // Emptied first, so that comparing with a list of one entry proves that applying gave this
    // message once and gave no other.
    toasts.clear();
    ASSERT_TRUE(pages().tap(find(QStringLiteral("applyCustomColors"))));
    settle();
    pages().render();
    QVariant open;
    QMetaObject::invokeMethod(root, "isOpen", Q_RETURN_ARG(QVariant, open));
    EXPECT_FALSE(open.toBool());
    EXPECT_EQ(toasts, QStringList{QStringLiteral("success:已应用自定义配色")});
    EXPECT_EQ(sp->getString(QStringLiteral("themeColorScheme")), QStringLiteral("custom"));
    // With an alpha of 0xFF the colour does not fit a signed 32-bit number: read as one,
    // 0xFFF44336 is -769226. The cast brings it back to the unsigned form it is compared with.
    EXPECT_EQ(quint32(sp->getInt(QStringLiteral("customSecondaryColor"))), 0xFFF44336u);
    EXPECT_EQ(theme->primaryColor(), primary);
}

// On a short window (a phone held sideways, a low desktop window) the colour dialog opened from
// the custom colour sheet stays inside it: its presets and sliders scroll, 取消 and 确定 stay in
// reach and work, and it opens again at its top.
TEST_F(SettingsBlocksTest, OnAShortWindowTheColourDialogsButtonsStayInReach)
{
    // `scrolls` tells whether the dialog's settings are too high for the window, so that a drag
    // has to move them; where it is false the same drag must leave them in place.
    struct Case
    {
        const char *name;
        QSize size;
        bool scrolls;
    };
    const Case cases[] = {
        {"a phone held sideways", QSize(760, 360), true},
        {"a low desktop window", QSize(1280, 520), true},
        {"a tall window", QSize(420, 900), false},
    };
    // The wheel's turns each at their own time, as a hand gives them.
    ulong stamp = 1000;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The snippet is built anew for each size, with width and height put into its text, so
        // that the root item and the window agree.
        QQuickItem *root = loadSnippet(QStringLiteral("import QtQuick\nimport Zorkamo.StudySettings\n"
                                                      "Item { width: %1; height: %2\n"
                                                      "  CustomColorPickerDialog { id: sheet }\n"
                                                      "  function openSheet() { sheet.open() }\n"
                                                      "  function closeSheet() { sheet.close() } }\n")
                                           .arg(c.size.width())
                                           .arg(c.size.height())
                                           .toUtf8(),
                                       c.size);
        ASSERT_NE(root, nullptr);
        QMetaObject::invokeMethod(root, "openSheet");
        settle();
        pages().render();
        // The window in scene coordinates, whose origin is its top left corner; `rectOf` maps
        // items into the same coordinates so that the two can be compared.
        const QRectF window(QPointF(), QSizeF(pages().window().size()));
        const auto inWindow = [&](const char *name) { return zt::findItem(pages().window().contentItem(), QString::fromUtf8(name)); };
        const auto rectOf = [](QQuickItem *target) { return target->mapRectToScene(QRectF(0, 0, target->width(), target->height())); };
        // An item is in sight only when it exists, is shown and lies in the window with its whole
        // rectangle. A button cut off at the window's edge therefore counts as out of reach.
        const auto inSight = [&](const char *name) {
            QQuickItem *target = inWindow(name);
            return target && zt::isShown(target) && window.contains(rectOf(target));
        };
        ASSERT_TRUE(inSight("swatch_次色调"));
        ASSERT_TRUE(pages().tap(inWindow("swatch_次色调")));
        settle();
        pages().render();
        ASSERT_TRUE(zt::isShown(inWindow("colorPreviewText"))) << "the colour dialog is open";
        EXPECT_TRUE(inSight("simpleColorClose"));
        EXPECT_TRUE(inSight("cancelColor"));
        EXPECT_TRUE(inSight("confirmColor"));

        // Two drags up the middle of the settings bring in the lightness slider at their foot.
        QQuickItem *body = inWindow("simpleColorBody");
        ASSERT_NE(body, nullptr);
        pages().flickUp(body, 2);
        // The place of the scrolling area itself, which does not move when its content does. The
        // rectangle is kept by value and used again after the dialog has been closed and reopened,
        // which must bring the area back to the same place.
        const QRectF sight = rectOf(body);
        // A Flickable's content need not begin at 0, so a move is measured against `originY`. The
        // comparison with `scrolls` works both ways: content that fits must not have moved.
        EXPECT_EQ(body->property("contentY").toReal() > body->property("originY").toReal(), c.scrolls);
        EXPECT_TRUE(sight.contains(rectOf(inWindow("slider_lightness"))));

        ASSERT_TRUE(pages().tap(inWindow("cancelColor")));
        settle();
        pages().render();
        EXPECT_FALSE(zt::isShown(inWindow("colorPreviewText"))) << "取消 closes it";
        ASSERT_TRUE(pages().tap(inWindow("swatch_次色调")));
        settle();
        pages().render();
        QQuickItem *first = inWindow("preset_0");
        // The dialog was left scrolled to its foot when it was cancelled. On the two low windows
        // the first preset is back in sight only if opening it again resets the scroll position.
        EXPECT_TRUE(sight.contains(rectOf(first))) << "opened again at its top";
        ASSERT_TRUE(pages().tap(first));
        ASSERT_TRUE(inSight("confirmColor"));
        ASSERT_TRUE(pages().tap(inWindow("confirmColor")));
        settle();
        pages().render();
        EXPECT_FALSE(zt::isShown(inWindow("colorPreviewText"))) << "确定 closes it";
        QQuickItem *swatch = inWindow("swatch_次色调");
        ASSERT_FALSE(swatch->childItems().isEmpty());
        EXPECT_EQ(swatch->childItems().at(0)->property("text").toString(), QStringLiteral("#F44336")) << "确定 took the colour";
        QMetaObject::invokeMethod(root, "closeSheet");
        settle();
    }
}

// On a short window (a phone held sideways, a low desktop window) the custom colour sheet stays
// inside it: its colour rows and preview scroll, "取消" and "应用配色" stay in reach and work, and
// its handle still moves it.
TEST_F(SettingsBlocksTest, OnAShortWindowTheCustomColourSheetsButtonsStayInReach)
{
    struct Case
    {
        const char *name;
        QSize size;
        bool scrolls;
    };
    // The sheet's rows need less height than the colour dialog's settings: at 520 the dialog in
    // the test above scrolls, while the sheet here fits and must stay still.
    const Case cases[] = {
        {"a phone held sideways", QSize(760, 360), true},
        {"a low desktop window", QSize(1280, 520), false},
        {"a tall window", QSize(420, 900), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QQuickItem *root = loadSnippet(QStringLiteral("import QtQuick\nimport Zorkamo.StudySettings\n"
                                                      "Item { width: %1; height: %2\n"
                                                      "  CustomColorPickerDialog { id: sheet }\n"
                                                      "  function openSheet() { sheet.open() }\n"
                                                      "  function isOpen() { return sheet.opened } }\n")
                                           .arg(c.size.width())
                                           .arg(c.size.height())
                                           .toUtf8(),
                                       c.size);
        ASSERT_NE(root, nullptr);
        QMetaObject::invokeMethod(root, "openSheet");
        settle();
        pages().render();
        const QRectF window(QPointF(), QSizeF(pages().window().size()));
        const auto inWindow = [&](const char *name) { return zt::findItem(pages().window().contentItem(), QString::fromUtf8(name)); };
        const auto rectOf = [](QQuickItem *target) { return target->mapRectToScene(QRectF(0, 0, target->width(), target->height())); };
        const auto inSight = [&](const char *name) {
            QQuickItem *target = inWindow(name);
            return target && zt::isShown(target) && window.contains(rectOf(target));
        };
        EXPECT_TRUE(inSight("customColorHandle"));
        EXPECT_TRUE(inSight("customColorClose"));
        EXPECT_TRUE(inSight("cancelCustomColors"));
        ASSERT_TRUE(inSight("applyCustomColors"));

        // The handle still moves the sheet: a short slow drag down follows the finger, and the
        // sheet goes back in place when it is let go.
        QQuickItem *handle = inWindow("customColorHandle");
        // Taken before the press, as both checks below compare with the place at rest.
        const qreal top = handle->mapToScene(QPointF(0, 0)).y();
        const QPoint grip = handle->mapToScene(QPointF(handle->width() / 2, handle->height() / 2)).toPoint();
        QTest::mousePress(&pages().window(), Qt::LeftButton, {}, grip, 20);
        // Ten moves of 3 px each 40 ms apart: 30 px at about 75 px a second. That is too slow for
        // a swipe, and less than a quarter of any sheet higher than 120 px, so the sheet has to
        // stay open.
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(&pages().window(), grip + QPoint(0, 3 * step), 40);
        pages().render();
        EXPECT_NEAR(handle->mapToScene(QPointF(0, 0)).y() - top, 30, 12) << "the sheet follows the finger";
        QTest::mouseRelease(&pages().window(), Qt::LeftButton, {}, grip + QPoint(0, 30), 40);
        settle();
        pages().render();
        EXPECT_NEAR(handle->mapToScene(QPointF(0, 0)).y(), top, 0.5) << "back in place";

        // Two drags up the rows bring the preview in at their foot.
        QQuickItem *body = inWindow("customColorBody");
        ASSERT_NE(body, nullptr);
        pages().flickUp(body, 2);
        settle();
        pages().render();
        EXPECT_EQ(body->property("contentY").toReal() > body->property("originY").toReal(), c.scrolls);
        EXPECT_TRUE(rectOf(body).contains(rectOf(inWindow("colorPreviewCard"))));

        // The case before has left "custom" stored. Setting another scheme first makes the check
        // below show that this tap stored it, and not an earlier one.
        zt::await(sp->setString(QStringLiteral("themeColorScheme"), QStringLiteral("purple")));
        ASSERT_TRUE(pages().tap(inWindow("applyCustomColors")));
        settle();
        pages().render();
        QVariant open;
        QMetaObject::invokeMethod(root, "isOpen", Q_RETURN_ARG(QVariant, open));
        EXPECT_FALSE(open.toBool()) << "应用配色 closes it";
        EXPECT_EQ(sp->getString(QStringLiteral("themeColorScheme")), QStringLiteral("custom")) << "应用配色 stored the colours";
    }
}

// The settings' sheets take the keyboard while open: Escape or Back closes each without a
// choice and never reaches the page below, which has the keys again once the sheet has gone.
TEST_F(SettingsBlocksTest, SheetsCloseOnEscapeOrBackAndKeepTheKeysFromThePage)
{
    // The page counts and accepts the key presses that reach it, and the two other counters record
    // a choice made in the picker or in the single colour dialog. `sheet(name)` hands out the
    // object itself, so the test can open it and read its properties from C++.
    QQuickItem *root = loadSnippet("import QtQuick\nimport Zorkamo.StudySettings\n"
                                   "Item { width: 420; height: 900\n"
                                   "  Item { objectName: \"pageBelow\"; anchors.fill: parent; focus: true; property int keys: 0\n"
                                   "         Keys.onPressed: event => { keys += 1; event.accepted = true } }\n"
                                   "  property int picked: 0\n"
                                   "  PickerSheet { id: picker; rows: [{text: \"俄语 (ru)\", on: true}, {text: \"中文 (zh)\", on: false}]\n"
                                   "                onRowPicked: picked += 1 }\n"
                                   "  CustomColorPickerDialog { id: colours }\n"
                                   "  property int chosenColours: 0\n"
                                   "  SimpleColorPickerDialog { id: single; onColorSelected: chosenColours += 1 }\n"
                                   "  function sheet(name) { return name === \"picker\" ? picker : name === \"single\" ? single : colours } }\n",
                                   QSize(420, 900));
    ASSERT_NE(root, nullptr);
    QQuickItem *page = find(QStringLiteral("pageBelow"));
    ASSERT_NE(page, nullptr);
    QQuickWindow *window = &pages().window();
    for (const char *name : {"picker", "colours", "single"}) {
        for (const Qt::Key dismiss : {Qt::Key_Escape, Qt::Key_Back}) {
            SCOPED_TRACE(std::string(name) + " " + std::to_string(dismiss));
            // The page gets the focus before the sheet opens and is not given it again afterwards.
            // The last check of the round therefore shows that the sheet took the keys and that
            // closing it gave them back.
            page->forceActiveFocus();
            QVariant found;
            QMetaObject::invokeMethod(root, "sheet", Q_RETURN_ARG(QVariant, found), Q_ARG(QVariant, QString::fromLatin1(name)));
            QObject *sheet = found.value<QObject *>();
            ASSERT_NE(sheet, nullptr);
            QMetaObject::invokeMethod(sheet, "open");
            settle();
            pages().render();
            ASSERT_TRUE(sheet->property("opened").toBool());
            // Space is a key the page would count. The count staying at 0 shows that the open
            // sheet keeps ordinary keys too, not just the one that closes it.
            QTest::keyClick(window, Qt::Key_Space);
            EXPECT_EQ(page->property("keys").toInt(), 0);
            QTest::keyClick(window, dismiss);
            settle();
            pages().render();
            // Looks at `visible`, not at `opened`: the sheet must be gone from the window, not
            // merely on its way out.
            EXPECT_FALSE(sheet->property("visible").toBool());
            EXPECT_EQ(page->property("keys").toInt(), 0);
            EXPECT_EQ(root->property("picked").toInt(), 0);
            EXPECT_EQ(root->property("chosenColours").toInt(), 0);
            QTest::keyClick(window, Qt::Key_Space);
            EXPECT_EQ(page->property("keys").toInt(), 1);
            // Back to 0 for the next round, whose checks expect an untouched page. The counters of
            // choices are not reset, since they have to stay 0 through all six rounds.
            page->setProperty("keys", 0);
        }
    }
}

// A picker opens at the top of its rows each time, also after a longer list was scrolled down
// (the 17 cloud voices, then the two of another engine).
TEST_F(SettingsBlocksTest, APickerReopensAtTheTopOfItsRows)
{
    QQuickItem *root = loadSnippet("import QtQuick\nimport Zorkamo.StudySettings\n"
                                   "Item { width: 420; height: 700\n"
                                   "  PickerSheet { id: picker }\n"
                                   "  function show(count) { const rows = []; for (let i = 0; i < count; ++i) rows.push({text: \"voice \" + i, on: i === 0});\n"
                                   "                         picker.rows = rows; picker.open() }\n"
                                   "  function hide() { picker.close() } }\n",
                                   QSize(420, 700));
    ASSERT_NE(root, nullptr);
    // The number of rows decides whether the list scrolls. The new rows are set before the picker
    // opens, and it is the same picker each time, so a scroll position left from the last opening
    // could carry over.
    QMetaObject::invokeMethod(root, "show", Q_ARG(QVariant, 17));
    settle();
    pages().render();
    QQuickItem *list = find(QStringLiteral("pickerList"));
    ASSERT_NE(list, nullptr);
    // Without this the test would prove nothing: in a list that fits, the first row is in sight
    // whatever the picker does on opening.
    ASSERT_GT(list->property("contentHeight").toReal(), list->height()) << "the long list scrolls";
    // Brings the end of the list to the bottom of its view: 900 px of rows in a view of 500 give a
    // position of 400.
    list->setProperty("contentY", list->property("contentHeight").toReal() - list->height());
    QMetaObject::invokeMethod(root, "hide");
    settle();
    // First the same 17 rows again, then 2. The short list comes after a scrolled long one, where
    // an old position would lie beyond its end.
    for (const int count : {17, 2}) {
        SCOPED_TRACE(count);
        QMetaObject::invokeMethod(root, "show", Q_ARG(QVariant, count));
        settle();
        pages().render();
        QQuickItem *first = find(QStringLiteral("pickerRow_0"));
        ASSERT_NE(first, nullptr);
        const QRectF shown = list->mapRectToScene(QRectF(0, 0, list->width(), list->height()));
        const QRectF row = first->mapRectToScene(QRectF(0, 0, first->width(), first->height()));
        // The row has to lie wholly inside the list's view, so a position off by part of a row
        // fails as well; the message gives the numbers.
        EXPECT_TRUE(shown.contains(row)) << row.top() << " outside " << shown.top() << ".." << shown.bottom();
        // Scrolled down again so that the next round starts from the worst case. Two rows can be
        // lower than the view, which would make the difference negative, hence the lower bound of
        // 0.
        list->setProperty("contentY", std::max(0.0, list->property("contentHeight").toReal() - list->height()));
        QMetaObject::invokeMethod(root, "hide");
        settle();
    }
}

// A picker follows a drag down by its handle or, while its rows fit, by a row; past a quarter of
// its height or in a quick swipe it closes without a choice, a shorter slow drag lets it go back
// in place. A dragged row is not picked.
TEST_F(SettingsBlocksTest, APickerFollowsADragDownAndClosesPastAQuarter)
{
    QQuickItem *root = loadSnippet("import QtQuick\nimport Zorkamo.StudySettings\n"
                                   "Item { width: 420; height: 900; property int picked: 0\n"
                                   "  PickerSheet { id: picker; rows: [{text: \"俄语 (ru)\", on: true}, {text: \"中文 (zh)\", on: false}]\n"
                                   "                onRowPicked: picked += 1 }\n"
                                   "  function openSheet() { picker.open() }\n"
                                   "  function longList() { const r = []; for (let i = 0; i < 17; ++i) r.push({text: \"voice \" + i, on: false});\n"
                                   "                        picker.rows = r }\n"
                                   "  function isOpen() { return picker.opened } }\n",
                                   QSize(420, 900));
    ASSERT_NE(root, nullptr);
    QQuickWindow *window = &pages().window();
    const auto isOpen = [&] {
        QVariant open;
        QMetaObject::invokeMethod(root, "isOpen", Q_RETURN_ARG(QVariant, open));
        return open.toBool();
    };
    // 20 steps: a tenth of the sheet in 0.8 s is slow, in 20 ms a swipe.
    const struct {
        const char *grip;
        double share;
        int stepMs;
        bool closes;
    } drags[] = {{"pickerHandle", 0.1, 40, false}, {"pickerHandle", 0.1, 1, true}, {"pickerHandle", 0.5, 5, true},
                 {"pickerRow_1", 0.1, 40, false},  {"pickerRow_0", 0.1, 1, true},  {"pickerRow_1", 0.5, 5, true},
                 {"pickerRow_1", 0.1, 1, true},    {"pickerRow_0", 0.4, 5, true},
                 {"top band", 0.1, 40, false},     {"top band", 0.4, 5, true},    {"left side", 0.4, 5, true},
                 {"right side", 0.4, 5, true},     {"bottom band", 0.4, 5, true}};
    for (const auto &[grip, share, stepMs, closes] : drags) {
        SCOPED_TRACE(testing::Message() << grip << ": " << share << " in steps of " << stepMs << " ms");
        QMetaObject::invokeMethod(root, "openSheet");
        settle();
        pages().render();
        ASSERT_TRUE(isOpen());
        QQuickItem *handle = find(QStringLiteral("pickerHandle"));
        QQuickItem *list = find(QStringLiteral("pickerList"));
        ASSERT_NE(handle, nullptr);
        ASSERT_NE(list, nullptr);
        // An edge has no item to find, so the handle stands in for it; it also tells `dragStart`
        // which sheet the edge belongs to.
        QQuickItem *held = zt::isSheetEdge(grip) ? handle : find(QString::fromLatin1(grip));
        ASSERT_NE(held, nullptr);
        if (!closes && held == handle)
            EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("study-settings-language-picker.png"))));
        const qreal top = handle->mapToScene(QPointF(0, 0)).y();
        // The picker is measured from its handle down to the window's bottom. With the handle at
        // 600 in a window of 900, a share of 0.1 is 30 px and one of 0.4 is 120 px, past the
        // quarter of about 75.
        const int dy = int((window->height() - top) * share);
        const QPoint from = dragStart(grip, held, handle);
        QTest::mousePress(window, Qt::LeftButton, {}, from, 20);
        for (int step = 1; step <= 20; ++step)
            QTest::mouseMove(window, from + QPoint(0, dy * step / 20), stepMs);
        pages().render();
        EXPECT_NEAR(handle->mapToScene(QPointF(0, 0)).y() - top, dy, 12) << "the sheet follows the finger";
        // The list begins right under the handle. During the drag the distance between their tops
        // must still be the handle's height, or the rows would have stayed behind or begun to
        // scroll by themselves.
        EXPECT_NEAR(list->mapToScene(QPointF(0, 0)).y() - handle->mapToScene(QPointF(0, 0)).y(), handle->height(), 0.5)
            << "the rows go with it";
        QTest::mouseRelease(window, Qt::LeftButton, {}, from + QPoint(0, dy), stepMs);
        settle();
        pages().render();
        EXPECT_EQ(isOpen(), !closes);
        // Never reset, so it covers the drags so far too. It matters most for those on a row,
        // where letting go must not count as a choice.
        EXPECT_EQ(root->property("picked").toInt(), 0);
        if (!closes)
            EXPECT_NEAR(handle->mapToScene(QPointF(0, 0)).y(), top, 0.5) << "back in place";
    }

    // Rows that do not fit scroll under a drag; the sheet stays where it is.
    QMetaObject::invokeMethod(root, "longList");
    QMetaObject::invokeMethod(root, "openSheet");
    settle();
    pages().render();
    QQuickItem *handle = find(QStringLiteral("pickerHandle"));
    QQuickItem *list = find(QStringLiteral("pickerList"));
    QQuickItem *row = find(QStringLiteral("pickerRow_3"));
    ASSERT_NE(row, nullptr);
    const qreal top = handle->mapToScene(QPointF(0, 0)).y();
    const QPoint from = row->mapToScene(QPointF(row->width() / 2, row->height() / 2)).toPoint();
    QTest::mousePress(window, Qt::LeftButton, {}, from, 20);
    for (int step = 1; step <= 20; ++step)
        QTest::mouseMove(window, from - QPoint(0, 8 * step), 40);
    QTest::mouseRelease(window, Qt::LeftButton, {}, from - QPoint(0, 160), 40);
    settle();
    pages().render();
    // More than 100 of the 160 px is enough, as a list may start to move only after the finger has
    // gone some way.
    EXPECT_GT(list->property("contentY").toReal(), 100);
    EXPECT_NEAR(handle->mapToScene(QPointF(0, 0)).y(), top, 0.5);
    EXPECT_TRUE(isOpen());
    EXPECT_EQ(root->property("picked").toInt(), 0);
}

// The sheet starts from the scheme in use; a new primary colour brings its derived two, picked
// ones stay after it; apply stores the three and makes "custom" the scheme.
TEST_F(SettingsBlocksTest, CustomColoursAreStoredAsThree)
{
    CustomColorPickerState sheet;
    EXPECT_EQ(sheet.primary(), theme->primaryColor());
    EXPECT_EQ(sheet.tertiary(), theme->tertiaryColor());
    // Picked before the primary colour on purpose: this green must be replaced by the colour
    // derived from the new primary. The tertiary colour is picked after it and has to survive
    // until the colours are applied.
    sheet.pickSecondary(QColor::fromRgba(0xFF00FF00));
    const QColor red = QColor::fromRgba(0xFFF44336);
    sheet.pickPrimary(red);
    EXPECT_EQ(sheet.secondary(), ThemeService::_generateSecondaryColor(red));
    sheet.pickTertiary(QColor::fromRgba(0xFF123456));
    EXPECT_EQ(sheet.primary(), red);
    sheet.apply();
    settle();
    EXPECT_EQ(quint32(sp->getInt(QStringLiteral("customPrimaryColor"))), 0xFFF44336u);
    EXPECT_EQ(quint32(sp->getInt(QStringLiteral("customTertiaryColor"))), 0xFF123456u);
    // The derived colour is stored as a value of its own, like the picked ones, so all three
    // settings are written and not just those the user touched.
    EXPECT_EQ(quint32(sp->getInt(QStringLiteral("customSecondaryColor"))), ThemeService::_generateSecondaryColor(red).rgba());
    EXPECT_EQ(sp->getString(QStringLiteral("themeColorScheme")), QStringLiteral("custom"));
    EXPECT_EQ(toasts.last(), QStringLiteral("success:已应用自定义配色"));
    // A second state built after applying starts from the stored colours, which shows that they
    // reached the theme and not just the first object.
    CustomColorPickerState again;
    EXPECT_EQ(again.tertiary(), QColor::fromRgba(0xFF123456));
}

// Loading: the stored values as the sliders show them (the rate within 25 .. 75, so it saves
// within -0.5 .. 0.5); an unknown voice becomes the engine's first and is stored.
TEST_F(SettingsBlocksTest, SpeechSectionLoadsAndSavesInTheServiceUnits)
{
    HybridTtsService *speech = startSpeech();
    // The first row of fields is in the service's units, the second in the sliders'. The rate runs
    // from -0.5 .. 0.5 to 25 .. 75 with 0 at 50, the other three are shown as percent.
    struct Case
    {
        double rate, volume, pitch, speed;
        double shownRate, shownVolume, shownPitch, shownSpeed;
    };
    // Small and missing values differ. A volume of 0.05 is raised to the slider's lower end of 10,
    // but 0 shows as 100; a speed of 0.1 shows as 25, but -1 as 80. At the upper end a pitch of
    // 2.5 would be 250 and is held at 200, and a rate of -0.8 would be 10 and is held at 25.
    for (const Case &c : {Case{0, 1, 1, 1, 50, 100, 100, 100}, Case{0, 0, 0, -1, 50, 100, 80, 80},
                          Case{3, 0.05, 2.5, 0.1, 75, 10, 200, 25}, Case{-0.8, 1, 1, 1, 25, 100, 100, 100}}) {
        zt::await(speech->setRate(c.rate));
        zt::await(speech->setVolume(c.volume));
        zt::await(speech->setPitch(c.pitch));
        zt::await(speech->setPlaybackSpeed(c.speed));
        // Built after the four writes have been awaited, since it takes its values when it is
        // created and they are checked straight away.
        HybridTtsSettingsState section;
        EXPECT_DOUBLE_EQ(section.rate(), c.shownRate) << c.rate;
        EXPECT_DOUBLE_EQ(section.volume(), c.shownVolume) << c.volume;
        EXPECT_DOUBLE_EQ(section.pitch(), c.shownPitch) << c.pitch;
        EXPECT_DOUBLE_EQ(section.playbackSpeed(), c.shownSpeed) << c.speed;
    }
    HybridTtsSettingsState section;
    // Takes the slider's units. 200 is held at 75, which saves as 0.5, and 10 further down is held
    // at 25, which saves as -0.5.
    section.setParameter(QStringLiteral("rate"), 200);
    settle();
    EXPECT_DOUBLE_EQ(speech->rate(), 0.5);
    section.setParameter(QStringLiteral("rate"), 10);
    settle();
    EXPECT_DOUBLE_EQ(speech->rate(), -0.5);

    section.chooseEngine(QStringLiteral("edgeTtsV2"));
    section.chooseVoice(QStringLiteral("ru-RU-SvetlanaNeural"));
    // The voice chosen just before belongs to the other engine, so this change leaves it unknown.
    // The three calls follow each other without a wait, and the outcome must still be that of the
    // last one, both in the section and in the service.
    section.chooseEngine(QStringLiteral("qwenTts"));
    settle();
    EXPECT_EQ(section.voice(), QStringLiteral("Cherry"));
    EXPECT_EQ(speech->voice(), QStringLiteral("Cherry"));
    EXPECT_EQ(HybridTtsSettingsState::testText(QStringLiteral("zh")), QStringLiteral("你好，欢迎使用Zorkamo。"));
    // A language without a text of its own gets the Russian one.
    EXPECT_EQ(HybridTtsSettingsState::testText(QStringLiteral("de")), QStringLiteral("Привет! Как дела?"));
    const QStringList words{QStringLiteral("Привет"), QStringLiteral("Как"), QStringLiteral("дела")};
    const zt::SpellingCheck spelling = zt::checkRussianSpelling(QSet<QString>(words.begin(), words.end()));
    EXPECT_TRUE(HybridTtsSettingsState::testText(QStringLiteral("ru")).startsWith(QStringLiteral("Привет!")));
    // The words are judged only where the spelling check could run; otherwise this part is passed
    // over and the test does not fail for lack of it.
    if (spelling.unavailable.isEmpty())
        EXPECT_TRUE(spelling.unknown.isEmpty()) << spelling.unknown.join(u' ').toStdString();
}

// The platform voice stored while it cannot be used opens as the default engine and only the
// engine is stored so: the volume and pitch stored out of range stay as they were.
TEST_F(SettingsBlocksTest, UnavailableSystemVoiceFallsBackToTheDefaultEngine)
{
    HybridTtsService *speech = startSpeech();
    // Stored first, together with a volume and a pitch outside the sliders' ranges, so the section
    // opens on values it would have to correct for display.
    speech->setEngineType(TtsEngineType::system);
    zt::await(speech->setVolume(0));
    zt::await(speech->setPitch(-1));
    settle();
    // What is tested is the fallback, which needs a platform without a usable voice. Where there
    // is one, the test ends here as skipped.
    if (speech->isSystemTtsAvailable().value())
        GTEST_SKIP() << "the platform voice is available here";
    HybridTtsSettingsState section;
    settle();
    EXPECT_EQ(section.engine(), QStringLiteral("edgeTtsV2"));
    EXPECT_EQ(speech->currentEngine().value(), TtsEngineType::edgeTtsV2);
    // The section shows 100 for the stored 0, while the service keeps 0. The corrected figures are
    // for display and are not written back just because the section was opened.
    EXPECT_DOUBLE_EQ(section.volume(), 100);
    EXPECT_DOUBLE_EQ(speech->volume(), 0) << "opening stores the engine alone";
    EXPECT_DOUBLE_EQ(speech->pitch(), -1);
}

// A confirmed reset restores only the four parameters, and its dialog lists only those; a
// dismissed one changes nothing. Choosing the offline engine offers the models' download once.
TEST_F(SettingsBlocksTest, ResetAndTheOfflineDownloadPrompt)
{
    HybridTtsService *speech = startSpeech();
    HybridTtsSettingsState section;
    // Three settings are moved off their defaults: volume and pitch, which the reset must restore,
    // and the language, which it must leave alone.
    section.chooseLanguage(QStringLiteral("zh"));
    section.setParameter(QStringLiteral("volume"), 40);
    section.setParameter(QStringLiteral("pitch"), 150);
    settle();
    EXPECT_FALSE(HybridTtsSettingsState::resetItems().contains(QStringLiteral("语言设置")));
    EXPECT_EQ(HybridTtsSettingsState::resetItems().size(), 4);

    attachDialogHost();
    // Dismissed by a tap outside: nothing changes, no toast.
    section.resetToDefaults();
    settle();
    // `resetToDefaults()` does not return the user's answer; it puts a dialog up and goes on once
    // that is finished. The test therefore reads the dialog now showing and answers it by its id.
    QVariantMap shown = DialogCenter::instance().current();
    ASSERT_FALSE(shown.isEmpty());
    // An empty QVariant as the result stands for closing the dialog without an answer, which must
    // count as a no.
    DialogCenter::instance().finish(shown.value(QStringLiteral("id")).toInt(), QVariant());
    settle();
    EXPECT_DOUBLE_EQ(section.volume(), 40);
    toasts.clear();
    section.resetToDefaults();
    settle();
    shown = DialogCenter::instance().current();
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.value(QStringLiteral("content")).toString(), QStringLiteral("确定要将所有语音设置恢复到默认值吗？\n这将重置以下设置："));
    EXPECT_EQ(shown.value(QStringLiteral("bullets")).toStringList(), HybridTtsSettingsState::resetItems()) << "one row each";
    EXPECT_TRUE(shown.value(QStringLiteral("cancelOutlined")).toBool());
    DialogCenter::instance().confirm(shown.value(QStringLiteral("id")).toInt());
    settle();
    EXPECT_DOUBLE_EQ(section.volume(), 100);
    EXPECT_DOUBLE_EQ(section.pitch(), 100);
    // The same volume in the two units: 100 on the slider is 1.0 in the service.
    EXPECT_DOUBLE_EQ(speech->volume(), 1.0);
    EXPECT_EQ(section.language(), QStringLiteral("zh"));
    EXPECT_EQ(toasts.last(), QStringLiteral("success:语音设置已恢复为默认值"));

    // Choosing the offline engine hands this service to the download prompt, so it has to be in
    // the container before the engine is chosen.
    zf::Container::instance().put(std::make_unique<SherpaOnnxTtsService>());
    int prompts = 0;
    // Stands in for the real dialog: it counts the call, reports through `onOpenState` that it is
    // closed again, and finishes at once, so nothing waits for a user.
    SherpaDownloadDialogs::instance().showMain = [&prompts](zf::ObservableBool &, std::function<void(bool)> onOpenState,
                                                            SherpaOnnxTtsService &) -> QCoro::Task<void> {
        ++prompts;
        onOpenState(false);
        co_return;
    };
    section.chooseEngine(QStringLiteral("sherpaOnnx"));
    settle();
    // The dialogs object is shared beyond this test and the lambda refers to the local `prompts`,
    // so it has to be taken out again before the test ends.
    SherpaDownloadDialogs::instance().showMain = {};
    EXPECT_EQ(prompts, 1);
    EXPECT_TRUE(section.voiceNames().isEmpty());
}

// At the largest text size, on a narrow phone and on a phone held sideways, each sheet and dialog
// of the settings reads whole inside the window: the colour sheet and its colour dialog, a picker
// with a long voice name, the cache sheet beside its two buttons, the reminder's time.
TEST_F(SettingsBlocksTest, TheSheetsReadWholeAtTheLargestTextSize)
{
    for (const QSize size : {QSize(320, 640), QSize(760, 360)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        QQuickItem *root = loadSnippet(QStringLiteral("import QtQuick\nimport Zorkamo.StudySettings\n"
                                                      "Item { width: %1; height: %2\n"
                                                      "  CustomColorPickerDialog { id: sheet }\n"
                                                      "  PickerSheet { id: picker }\n"
                                                      "  ClearCacheSheet { id: cache }\n"
                                                      "  ReminderTimePicker { id: time }\n"
                                                      "  function openColours() { sheet.open() }\n"
                                                      "  function openPicker() { picker.rows = [{text: \"俄语（俄罗斯） · 女声 Светлана Николаевна\", on: true},\n"
                                                      "                                        {text: \"中文（普通话） · 男声\", on: false}]; picker.open() }\n"
                                                      "  function openCache() { cache.open() }\n"
                                                      "  function openTime() { time.openAt(7, 5) }\n"
                                                      "  function closeAll() { sheet.close(); picker.close(); cache.close(); time.close() } }\n")
                                           .arg(size.width())
                                           .arg(size.height())
                                           .toUtf8(),
                                       size);
        ASSERT_NE(root, nullptr);
        // The scale is set on the loaded snippet and put back to 1.0 at the end of each size.
        ASSERT_TRUE(zt::setTextScale(pages(), 1.6));
        // Checks all popups shown at that moment, so with the colour dialog open over its sheet
        // both have to read whole. A failed ASSERT leaves just this lambda, and the loop goes on
        // with the next sheet.
        const auto expectWhole = [&](const char *what) {
            settle();
            pages().render();
            const QList<QQuickItem *> popups = zt::shownPopups(pages().window().contentItem());
            ASSERT_FALSE(popups.isEmpty()) << what << " is open";
            for (QQuickItem *popup : popups)
                EXPECT_TRUE(zt::popupTextFaults(popup).isEmpty()) << what << ": " << zt::popupTextFaults(popup).join(u" | ").toStdString();
        };
        for (const char *opener : {"openColours", "openPicker", "openCache", "openTime"}) {
            QMetaObject::invokeMethod(root, opener);
            expectWhole(opener);
            // Closed before the next one opens, so that each is measured alone and a fault is
            // reported under the right name.
            QMetaObject::invokeMethod(root, "closeAll");
            settle();
        }
        QMetaObject::invokeMethod(root, "openColours");
        settle();
        pages().render();
        // The colour dialog has no opener of its own in the snippet; it is reached as a user
        // would, by a tap on a swatch, which also shows that the swatch can be hit at this text
        // size.
        ASSERT_TRUE(pages().tap(zt::findItem(pages().window().contentItem(), QStringLiteral("swatch_次色调"))));
        expectWhole("the colour dialog");
        QMetaObject::invokeMethod(root, "closeAll");
        settle();
        ASSERT_TRUE(zt::setTextScale(pages(), 1.0));
    }
}

} // namespace
