/*
 * Tests the follow-reading dialog at three depths: the banding of a score, the state object that
 * turns the caller's observables into texts and kinds, and the dialog shown in a window. A Caller
 * holds the observables and logs the callbacks, standing in for the page that opens the dialog.
 * The view tests start show() as a pending task, wait for one of its items, change the observables
 * and read what is shown. They then close the dialog and wait for the task to end, since the
 * dialog works on pointers into the Caller.
 */
#include "screenshots.h"
#include <gtest/gtest.h>

#include "feature_test.h"
#include "large_text.h"
#include "screen_size.h"
#include "modules/follow_reading/follow_reading_dialog.h"
#include "modules/follow_reading/models/follow_reading_band.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>

using namespace std::chrono_literals;

namespace {

// Sets the overall score and two of the four parts. The others keep their defaults, so tests that
// look at all four rows also cover parts without a score.
FollowReadingResult scores(std::optional<double> overall, std::optional<double> pronunciation = std::nullopt,
                           std::optional<double> fluency = std::nullopt)
{
    FollowReadingResult result;
    result.overall = overall;
    result.pronunciation = pronunciation;
    result.fluency = fluency;
    return result;
}

TEST(FollowReadingBandTest, GradesByTheOverallScore)
{
    struct Case { std::optional<double> overall; const char *label; QRgb color; };
    // The bounds 90, 80 and 60 each stand beside a value just under them, which fixes the lower
    // bound as inclusive and the comparison as made on the unrounded score. Rounding first would
    // lift 89.9 to 90 and into 优秀 instead of 良好. A missing score is a band of its own, apart from
    // a real 0.
    const Case cases[] = {
        {std::nullopt, "未评分", 0x9E9E9E}, {100, "优秀", 0x4CAF50}, {90, "优秀", 0x4CAF50},
        {89.9, "良好", 0x8BC34A},          {80, "良好", 0x8BC34A},   {79.99, "中等", 0xFFC107},
        {70, "中等", 0xFFC107},            {60, "及格", 0xFF9800},   {59.99, "需改进", 0xF44336},
        {0, "需改进", 0xF44336},
    };
    for (const Case &c : cases) {
        const FollowReadingBand band = FollowReadingBand::of(c.overall);
        EXPECT_EQ(band.label, QString::fromUtf8(c.label)) << c.overall.value_or(-1);
        // rgb() carries the alpha in its top byte, so an opaque 0xFF4CAF50 has to lose it before
        // it can equal 0x4CAF50. In the failure message -1 stands for a missing score.
        EXPECT_EQ(band.color.rgb() & 0xFFFFFF, c.color) << c.overall.value_or(-1);
    }
    // The number is cut, not rounded, so it agrees with the band: 89.9 reads 89 beside 良好, where
    // 90 would belong to 优秀.
    EXPECT_EQ(FollowReadingBand::wholeScore(89.9), QStringLiteral("89"));
    // Converting NaN to an integer is undefined in C++, so it needs a defined result of its own.
    EXPECT_EQ(FollowReadingBand::wholeScore(std::nan("")), QStringLiteral("0"));
}

// The caller's side: the five values and what the four buttons were asked.
struct Caller
{
    zf::Observable<bool> isRecording{false};
    zf::Observable<int> recordingDuration{0};
    zf::Observable<QString> recordingPath;
    zf::Observable<std::optional<FollowReadingResult>> result;
    zf::Observable<bool> isEvaluating{false};
    QStringList calls;

    // The callbacks capture this and the pointers lead into this object, so a Caller must keep its
    // address and outlive the dialog's use of them. The text is passed by value and has no such
    // tie.
    FollowReadingDialogInputs inputs(const QString &text)
    {
        FollowReadingDialogInputs in;
        in.text = text;
        in.onStartRecording = [this] { calls << QStringLiteral("start"); };
        in.onStopRecording = [this] { calls << QStringLiteral("stop"); };
        in.onPlayRecording = [this] { calls << QStringLiteral("playRecording"); };
        in.onPlayText = [this] { calls << QStringLiteral("playText"); };
        in.isRecording = &isRecording;
        in.recordingDuration = &recordingDuration;
        in.recordingPath = &recordingPath;
        in.followReadingResult = &result;
        in.isEvaluating = &isEvaluating;
        return in;
    }
};

TEST(FollowReadingDialogStateTest, ShowsTheCallersValues)
{
    Caller caller;
    // The state is built without a window, so each setValue below can be checked at once, with no
    // event loop to run.
    FollowReadingDialogState state(caller.inputs(QStringLiteral("Привет")));
    EXPECT_EQ(state.statusKind(), QStringLiteral("idle"));
    EXPECT_EQ(state.actionKind(), QStringLiteral("start"));
    EXPECT_EQ(state.resultKind(), QStringLiteral("none"));

    int statusChanges = 0;
    int durationChanges = 0;
    QObject::connect(&state, &FollowReadingDialogState::statusKindChanged, [&] { ++statusChanges; });
    QObject::connect(&state, &FollowReadingDialogState::durationTextChanged, [&] { ++durationChanges; });
    caller.isRecording.setValue(true);
    caller.recordingDuration.setValue(65);
    // Two changes must give two signals in all; together with the next check that makes exactly
    // one for the status and one for the duration.
    EXPECT_EQ(statusChanges + durationChanges, 2);
    EXPECT_EQ(statusChanges, 1) << "the duration leaves the status alone";
    EXPECT_EQ(state.statusKind(), QStringLiteral("recording"));
    EXPECT_EQ(state.actionKind(), QStringLiteral("stop"));
    // 65 seconds are 1 minute and 5 seconds, each padded to two digits.
    EXPECT_EQ(state.durationText(), QStringLiteral("01:05"));
    // Minutes do not wrap into hours: 6000 / 60 is 100, so the field grows to three digits.
    EXPECT_EQ(FollowReadingDialogState::formatDuration(6000), QStringLiteral("100:00"));

    // With recording off, a path is what turns the status into "recorded". Evaluating changes only
    // the hint, so the replay action is already there while the scores are awaited.
    caller.isRecording.setValue(false);
    caller.recordingPath.setValue(QStringLiteral("/tmp/take.wav"));
    caller.isEvaluating.setValue(true);
    EXPECT_EQ(state.statusKind(), QStringLiteral("recorded"));
    EXPECT_EQ(state.actionKind(), QStringLiteral("replay"));
    EXPECT_EQ(state.recordedHint(), QStringLiteral("正在评测中..."));
    caller.isEvaluating.setValue(false);
    EXPECT_EQ(state.recordedHint(), QStringLiteral("点击播放按钮试听"));

    // No overall score: 0 and "未评分"; absent parts count as 0; bars stay in their track.
    caller.result.setValue(scores(std::nullopt, 140, -3));
    EXPECT_EQ(state.resultKind(), QStringLiteral("scores"));
    EXPECT_EQ(state.overallText(), QStringLiteral("0"));
    EXPECT_EQ(state.bandLabel(), QStringLiteral("未评分"));
    const QVariantList rows = state.partRows();
    // Fatal, because the rows are indexed up to 3 below.
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0].toMap().value(QStringLiteral("label")).toString(), QStringLiteral("发音准确度"));
    // 140 of 100 would be 1.4 of the track and is held at 1.0; the -3 of the next row is held at
    // 0.0.
    EXPECT_DOUBLE_EQ(rows[0].toMap().value(QStringLiteral("fraction")).toDouble(), 1.0);
    EXPECT_DOUBLE_EQ(rows[1].toMap().value(QStringLiteral("fraction")).toDouble(), 0.0);
    EXPECT_EQ(rows[3].toMap().value(QStringLiteral("label")).toString(), QStringLiteral("韵律度"));
    EXPECT_EQ(rows[3].toMap().value(QStringLiteral("text")).toString(), QStringLiteral("0"));

    // An error result shows only its text, scores or not.
    FollowReadingResult failed = scores(95);
    // The overall score of 95 stays in the result, so the error has to win over a score that could
    // be shown.
    failed.hasError = true;
    caller.result.setValue(failed);
    EXPECT_EQ(state.resultKind(), QStringLiteral("error"));
    // No errorMessage was set, so a fallback text follows the prefix.
    EXPECT_EQ(state.errorText(), QStringLiteral("评测失败: 未知错误"));

    state.startRecording();
    state.stopRecording();
    state.playRecording();
    state.playText();
    EXPECT_EQ(caller.calls, (QStringList{"start", "stop", "playRecording", "playText"}));
    // Closed, its buttons call nothing more.
    state.close();
    state.playText();
    // Still the four calls from before close(); the playText() after it adds no fifth.
    EXPECT_EQ(caller.calls.size(), 4);
}

class FollowReadingDialogViewTest : public zt::FeatureTest
{
protected:
    // A fatal failure here keeps the test body from running. The page accepts and counts every key
    // it gets, so a count that stays at 0 shows that the dialog kept the keyboard.
    void SetUp() override
    {
        zt::FeatureTest::SetUp();
        // A page below the dialog that takes the keys it is given, as the e-book reader does.
        ASSERT_NE(loadSnippet("Item { objectName: \"pageBelow\"; anchors.fill: parent; focus: true; property int keys: 0;"
                              " Keys.onPressed: event => { keys += 1; event.accepted = true } }"),
                  nullptr);
        ASSERT_NE(attachOverlay(), nullptr);
    }
    // Searches from the window's root item, so the dialog is found although it is not part of the
    // loaded page. Null means not there, which the waits below rely on.
    QQuickItem *dialogItem(const QString &name) { return zt::findItem(pages().window().contentItem(), name); }
    QStringList texts()
    {
        // A frame is rendered first, so that values set just before are in the texts that are
        // read.
        pages().render();
        return zt::shownTexts(pages().window().contentItem());
    }
};

TEST_F(FollowReadingDialogViewTest, FollowsARunAndClosesOnATapOutside)
{
    Caller caller;
    // start() returns while show() is still waiting, so the test can act on the open dialog;
    // pending->done turns true once that wait has ended.
    auto pending = zt::start(asBool(FollowReadingDialog::show(caller.inputs(
        QStringLiteral("Москва́ — столица России, и кто-то живёт там.")))));
    ASSERT_TRUE(zt::runUntil([&] { return dialogItem(QStringLiteral("followReadingStatus_idle")) != nullptr; }));
    for (const char *text : {"发音准确测评", "原文", "先听原文，然后点击跟读测评按钮", "播放原文", "跟读测评"})
        EXPECT_TRUE(texts().contains(QString::fromUtf8(text))) << text;
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("follow-reading-dialog-idle-phone.png"))));

    pages().tap(dialogItem(QStringLiteral("followReadingAction_播放原文")));
    pages().tap(dialogItem(QStringLiteral("followReadingAction_跟读测评")));
    // The buttons only report to the caller and record nothing themselves, so the test plays the
    // caller's part by setting the observables below.
    EXPECT_EQ(caller.calls, (QStringList{"playText", "start"}));

    // Both flags are on at once, and recording has to win: the stop action shows, not the one that
    // starts.
    caller.isRecording.setValue(true);
    caller.isEvaluating.setValue(true);
    caller.recordingDuration.setValue(65);
    EXPECT_TRUE(texts().contains(QStringLiteral("正在测评...")));
    EXPECT_TRUE(texts().contains(QStringLiteral("01:05")));
    EXPECT_TRUE(zt::isShown(dialogItem(QStringLiteral("followReadingAction_停止测评"))));
    EXPECT_FALSE(zt::isShown(dialogItem(QStringLiteral("followReadingAction_跟读测评"))));
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("follow-reading-dialog-recording-phone.png"))));

    caller.isRecording.setValue(false);
    // No recordingPath was ever set here, so the scores must show from the result alone. 89.9
    // reads 89 and 82.4 reads 82; the two parts without a score still show their labels.
    caller.result.setValue(scores(89.9, 82.4, 75));
    caller.isEvaluating.setValue(false);
    const QStringList scored = texts();
    for (const char *text : {"综合评分", "89", " 分", "良好", "发音准确度", "82", "流利度", "75", "完整度", "韵律度"})
        EXPECT_TRUE(scored.contains(QString::fromUtf8(text))) << text;
    EXPECT_FALSE(zt::isShown(dialogItem(QStringLiteral("followReadingError"))));
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("follow-reading-dialog-score-phone.png"))));

    // A tap outside the card closes it, and the caller's wait ends.
    QTest::mouseClick(&pages().window(), Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(zt::runUntil([&] { return pending->done; }));
    EXPECT_TRUE(pending->error.isEmpty()) << pending->error.toStdString();
    // The open dialog must also be forgotten once it has closed, not just hidden.
    EXPECT_EQ(FollowReadingDialog::current(), nullptr);
}

TEST_F(FollowReadingDialogViewTest, CloseButtonAndAGoneCallerEndTheDialog)
{
    // Held by pointer so that it can be destroyed while the second dialog is open.
    auto caller = std::make_unique<Caller>();
    auto first = zt::start(asBool(FollowReadingDialog::show(caller->inputs(QStringLiteral("Да")))));
    ASSERT_TRUE(zt::runUntil([&] { return dialogItem(QStringLiteral("followReadingClose")) != nullptr; }));
    FollowReadingResult failed;
    failed.hasError = true;
    failed.errorMessage = QStringLiteral("解析结果失败: oops");
    caller->result.setValue(failed);
    // A message the result brings along is shown whole after the prefix, even when it contains a
    // colon itself.
    EXPECT_TRUE(texts().contains(QStringLiteral("评测失败: 解析结果失败: oops")));
    EXPECT_FALSE(zt::isShown(dialogItem(QStringLiteral("followReadingScores"))));
    pages().tap(dialogItem(QStringLiteral("followReadingClose")));
    ASSERT_TRUE(zt::runUntil([&] { return first->done; }));

    auto second = zt::start(asBool(FollowReadingDialog::show(caller->inputs(QStringLiteral("Да")))));
    ASSERT_TRUE(zt::runUntil([&] { return FollowReadingDialog::current() != nullptr; }));
    // This destroys the observables the open dialog was given pointers to. The dialog has to
    // notice and end its wait; otherwise it would go on with dangling pointers and the task would
    // never finish.
    caller.reset();
    ASSERT_TRUE(zt::runUntil([&] { return second->done; }));
}

// While the dialog is open the keyboard is its own: the page below turns no page at Space or an
// arrow, and Escape or Back closes the dialog (ending the caller's wait) instead of reaching the
// page, which has the keyboard again once the dialog has gone.
TEST_F(FollowReadingDialogViewTest, TakesTheKeysFromThePageBelowAndClosesOnEscapeOrBack)
{
    QQuickItem *page = find(QStringLiteral("pageBelow"));
    ASSERT_NE(page, nullptr);
    for (const Qt::Key dismiss : {Qt::Key_Escape, Qt::Key_Back}) {
        SCOPED_TRACE(dismiss);
        // Focus is given to the page before each dialog opens. Without it the keys might miss the
        // page for another reason, and a count of 0 would prove nothing.
        page->forceActiveFocus();
        Caller caller;
        auto pending = zt::start(asBool(FollowReadingDialog::show(caller.inputs(QStringLiteral("Да")))));
        ASSERT_TRUE(zt::runUntil([&] { return dialogItem(QStringLiteral("followReadingStatus_idle")) != nullptr; }));
        pages().render();
        for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Right, Qt::Key_PageDown})
            QTest::keyClick(&pages().window(), key);
        EXPECT_EQ(page->property("keys").toInt(), 0);
        EXPECT_FALSE(pending->done);
        QTest::keyClick(&pages().window(), dismiss);
        ASSERT_TRUE(zt::runUntil([&] { return pending->done; }));
        // The dismissing key is used up by the dialog too; the page must not see it as its own
        // Escape or Back.
        EXPECT_EQ(page->property("keys").toInt(), 0);
        EXPECT_EQ(FollowReadingDialog::current(), nullptr);
        // Closed, the keys are the page's again.
        pages().render();
        QTest::keyClick(&pages().window(), Qt::Key_Space);
        EXPECT_EQ(page->property("keys").toInt(), 1);
        // Back to 0 for the second round, whose first check expects no keys counted.
        page->setProperty("keys", 0);
    }
}

TEST_F(FollowReadingDialogViewTest, RefusesToShowWithoutItsValues)
{
    Caller caller;
    FollowReadingDialogInputs inputs = caller.inputs(QStringLiteral("Да"));
    // One null pointer among otherwise valid inputs is enough: show() must end with an error
    // instead of opening and waiting.
    inputs.followReadingResult = nullptr;
    QString error;
    driveVoid(FollowReadingDialog::show(inputs), &error);
    EXPECT_FALSE(error.isEmpty());
}


// On a phone, at the normal and at the largest text size, each part score's label (发音准确度 ...)
// reads whole before its bar, and the bars start in one column; at the normal size the labels'
// column keeps its 80.
TEST_F(FollowReadingDialogViewTest, ThePartScoresLabelsStayClearOfTheirBarsAtTheLargestTextSize)
{
    for (const double scale : {1.0, 1.6}) {
        SCOPED_TRACE(testing::Message() << "text at " << scale);
        zt::resizeScreen(pages(), QSize(360, 640));
        ASSERT_TRUE(zt::setTextScale(pages(), scale));
        Caller caller;
        auto pending = zt::start(asBool(FollowReadingDialog::show(caller.inputs(QStringLiteral("Москва́ — столица России.")))));
        ASSERT_TRUE(zt::runUntil([&] { return dialogItem(QStringLiteral("followReadingStatus_idle")) != nullptr; }));
        caller.result.setValue(scores(89.9, 82.4, 75));
        pages().render();
        const QList<QQuickItem *> fills = zt::findItems(pages().window().contentItem(), QStringLiteral("scoreBarFill"));
        ASSERT_EQ(fills.size(), 4);
        // The tracks sit in different rows, so their left edges are compared in scene coordinates,
        // with the first row's as the measure.
        const qreal column = fills.first()->parentItem()->mapToScene(QPointF(0, 0)).x();
        for (QQuickItem *fill : fills) {
            QQuickItem *track = fill->parentItem();
            // Leans on the row's structure: the fill's parent is the track, and the track's parent
            // has the label as its first child. An item put before the label would break this
            // lookup, which the check for an empty name catches if that item has no text.
            QQuickItem *label = track->parentItem()->childItems().first();
            const QString name = label->property("text").toString();
            SCOPED_TRACE(name.toStdString());
            ASSERT_FALSE(name.isEmpty());
            // contentWidth is the width of the text itself. The item's own width would miss text
            // that runs out of its box and into the bar.
            const qreal labelEnd = label->mapToScene(QPointF(label->property("contentWidth").toReal(), 0)).x();
            EXPECT_LE(labelEnd, track->mapToScene(QPointF(0, 0)).x()) << "the label runs into its bar";
            EXPECT_NEAR(track->mapToScene(QPointF(0, 0)).x(), column, 0.5) << "the bars leave their column";
            EXPECT_GT(track->width(), 0) << "no bar is left";
            if (scale == 1.0)
                EXPECT_EQ(label->width(), 80);
        }
        // Closing ends the task before this round's Caller goes out of scope and the next round
        // opens a dialog of its own.
        QTest::mouseClick(&pages().window(), Qt::LeftButton, {}, QPoint(2, 2));
        ASSERT_TRUE(zt::runUntil([&] { return pending->done; }));
    }
}

// On a 320 px phone, at the largest and at the normal text size, the overall score's pill holds its
// score, unit and band, and neither covers "综合评分": at the normal size the two share a line, at the
// largest the pill keeps the right end on a line under the caption.
TEST_F(FollowReadingDialogViewTest, TheOverallScoreReadsWholeOnANarrowPhoneAtEveryTextSize)
{
    // Caption and pill may have different parents, so their boxes are only comparable once mapped
    // to the scene.
    const auto sceneBox = [](QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    // The largest size comes first, so the second round also shows that the layout returns to one
    // line when the text shrinks.
    for (const double scale : {1.6, 1.0}) {
        SCOPED_TRACE(testing::Message() << "text at " << scale);
        zt::resizeScreen(pages(), QSize(320, 640));
        ASSERT_TRUE(zt::setTextScale(pages(), scale));
        Caller caller;
        auto pending = zt::start(asBool(FollowReadingDialog::show(caller.inputs(QStringLiteral("Москва́ — столица России.")))));
        ASSERT_TRUE(zt::runUntil([&] { return dialogItem(QStringLiteral("followReadingStatus_idle")) != nullptr; }));
        caller.result.setValue(scores(91, 88, 95));
        pages().render();
        QQuickItem *caption = dialogItem(QStringLiteral("followReadingOverallCaption"));
        QQuickItem *pill = dialogItem(QStringLiteral("followReadingOverallPill"));
        QQuickItem *box = dialogItem(QStringLiteral("followReadingScores"));
        // Fatal, because all three items are dereferenced below.
        ASSERT_TRUE(caption && pill && box);
        EXPECT_EQ(zt::findItem(pill, QStringLiteral("followReadingOverall"))->property("text").toString(), QStringLiteral("91"));
        // An empty list means that no text runs past the item's edge, checked for the pill and
        // then for the whole score box.
        EXPECT_EQ(zt::textsPast(pill), QStringList());
        EXPECT_EQ(zt::textsPast(box), QStringList());
        EXPECT_FALSE(sceneBox(caption).intersects(sceneBox(pill))) << "the pill covers the caption";
        // Centres within half a pixel mean that the two share a line. At the larger size only the
        // overlap is checked, as the pill then sits lower.
        if (scale == 1.0)
            EXPECT_NEAR(sceneBox(pill).center().y(), sceneBox(caption).center().y(), 0.5) << "beside the caption";
        QTest::mouseClick(&pages().window(), Qt::LeftButton, {}, QPoint(2, 2));
        ASSERT_TRUE(zt::runUntil([&] { return pending->done; }));
    }
}

} // namespace
