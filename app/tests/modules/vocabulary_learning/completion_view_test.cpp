// The completion screen offscreen: which buttons the record gives and where they sit, a share
// that fails, and pictures of the screen on its way in.
#include "large_text.h"
#include "text_fit.h"
#include "learning_screens_fixture.h"

#include "modules/vocabulary_learning/completion/full_screen_confetti_widget.h"
#include "modules/vocabulary_learning/completion/learning_completion_widget_state.h"
#include "modules/vocabulary_learning/completion/learning_share_service.h"
#include "vocabulary_learning_pages.h"

#include "global/services/theme_service.h"

#include <QFont>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace std::chrono_literals;

namespace {

// Shows either the buttons alone or the whole screen. The fixture owns the records, while the
// views, the widget state and the confetti are reached through plain pointers that hold only for
// the view last shown.
class CompletionViewTest : public LearningScreensTest
{
protected:
    // The order matters: the harness goes before the records, because its views hold plain
    // pointers to them. The share override is emptied because the tests' lambdas capture their own
    // locals by reference.
    void TearDown() override
    {
        view = nullptr;
        harness.reset();
        records.clear();
        LearningShareService::setPosterShareForTesting({});
        LearningScreensTest::TearDown();
    }

    // The vector holds unique_ptrs, so it can grow without moving the records themselves, and
    // pointers returned earlier stay valid.
    LearningCompletion *record(LearningCompletionInputs inputs)
    {
        // Each record outlives the views shown with it.
        records.push_back(std::make_unique<LearningCompletion>(LearningCompletionData::create(std::move(inputs))));
        return records.back().get();
    }
    // The buttons alone, fully shown.
    void showButtons(LearningCompletion *shown)
    {
        // slideOffset 0 and stats 1 are the values the timelines end on, so the buttons can be
        // checked and tapped without playing the entrance.
        show(VocabularyLearningPages::completion_ActionButtonsWidget,
             {{"completion", QVariant::fromValue(shown)}, {"slideOffset", 0.0}, {"stats", 1.0}, {"width", 380}});
    }
    // The whole screen with the confetti on a fixed seed, stepped by hand.
    void showScreen(LearningCompletion *shown, QSize size = phone)
    {
        // With `animate` off the frames come from playUntil, and with the fixed seed the confetti
        // falls the same way in each run.
        show(VocabularyLearningPages::completion_LearningCompletionWidget,
             {{"completion", QVariant::fromValue(shown)}, {"confettiSeed", 2026}, {"animate", false}}, size);
        // Fetched again at each show, since the pointers from the view before do not belong to
        // this one.
        state = view->property("widgetState").value<LearningCompletionWidgetState *>();
        confetti = qobject_cast<FullScreenConfettiWidget *>(item(QStringLiteral("fullScreenConfetti")));
        ASSERT_TRUE(state && confetti);
        // Zero for the times given to playUntil, so it is set anew with each screen.
        opened = nowMs();
    }
    // Moves the screen on to `at` after it opened, one 16 ms frame at a time.
    void playUntil(std::chrono::milliseconds at)
    {
        // `at` counts from the opening, not from the last call, so a time already reached does
        // nothing. Whole frames are stepped: 300 ms ends at 304, after 19 frames of 16 ms.
        while (nowMs() - opened < at.count()) {
            time.advance(16ms);
            // The state and the confetti are stepped together after the clock, so both draw the
            // same moment.
            state->advanceFrame();
            confetti->advanceFrame();
        }
        // Lets the view take in the new values before the caller reads items or takes a picture.
        events();
    }

    std::vector<std::unique_ptr<LearningCompletion>> records;
    LearningCompletionWidgetState *state = nullptr;
    FullScreenConfettiWidget *confetti = nullptr;
    qint64 opened = 0;
};

// The review flag picks the main button's words, and a secondary button shows only if its matching
// action was given. The last case shows the pairing: a review that is given only onLearnAgain gets
// no again button.
TEST_F(CompletionViewTest, ButtonsFollowTheReviewFlagAndTheGivenActions)
{
    const auto act = [] {};
    struct Case
    {
        const char *name;
        LearningCompletionInputs inputs;
        const char *main;
        bool share;
        const char *again; // "" for none
    };
    const Case cases[] = {
        {"learning, everything", {.isReview = false, .onReviewAgain = act, .onLearnAgain = act, .onShare = act},
         "先去复习", true, "再次学习"},
        {"learning, no share, no learn-again", {.isReview = false, .onReviewAgain = act}, "先去复习", false, ""},
        {"review, review-again", {.isReview = true, .onReviewAgain = act, .onShare = act}, "完成学习", true, "再次复习"},
        {"review, learn-again only", {.isReview = true, .onLearnAgain = act}, "完成学习", false, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        showButtons(record(c.inputs));
        // The items are looked up after each showButtons, because every case puts up a new view.
        QQuickItem *main = item(QStringLiteral("mainButton"));
        QQuickItem *share = item(QStringLiteral("shareButton"));
        QQuickItem *row = item(QStringLiteral("secondaryRow"));
        QQuickItem *adjust = item(QStringLiteral("adjustTargetButton"));
        ASSERT_TRUE(main && share && row && adjust);
        EXPECT_TRUE(pages().findByText(QString::fromUtf8(c.main)));
        EXPECT_EQ(zt::isShown(share), c.share);
        // 12 px between what is shown; an absent share button leaves no gap.
        QQuickItem *aboveRow = c.share ? share : main;
        // The row hangs below whichever button is last above it: the share button if shown,
        // otherwise the main one.
        EXPECT_DOUBLE_EQ(sceneRect(row).top(), sceneRect(aboveRow).bottom() + 12);
        if (c.share)
            EXPECT_DOUBLE_EQ(sceneRect(share).top(), sceneRect(main).bottom() + 12);
        const QString again = QString::fromUtf8(c.again);
        EXPECT_EQ(zt::isShown(item(QStringLiteral("againButton"))), !again.isEmpty());
        if (again.isEmpty()) {
            EXPECT_DOUBLE_EQ(adjust->width(), row->width()) << "the adjust-target button fills the row";
        } else {
            EXPECT_TRUE(pages().findByText(again));
            // With two buttons in the row, both get the same width.
            EXPECT_DOUBLE_EQ(adjust->width(), item(QStringLiteral("againButton"))->width());
        }
        EXPECT_TRUE(pages().findByText(QStringLiteral("调整目标")));
    }
}

// No onReviewAgain is given here, and the main button then ends in onFinish even though this is a
// learning session.
TEST_F(CompletionViewTest, EachButtonCallsItsOwnAction)
{
    QStringList called;
    showButtons(record({.isReview = false,
                        .onFinish = [&] { called << "finish"; },
                        .onLearnAgain = [&] { called << "learnAgain"; },
                        .onAdjustTarget = [&] { called << "adjust"; },
                        .onShare = [&] { called << "share"; }}));
    for (const char *name : {"mainButton", "shareButton", "againButton", "adjustTargetButton"})
        tap(QString::fromLatin1(name));
    EXPECT_EQ(called, (QStringList{"finish", "share", "learnAgain", "adjust"}));
    // The medium pulse follows a tap after 50 ms, so 60 ms is enough for the last of the four.
    time.advance(60ms);
    EXPECT_EQ(haptics->events.count(QStringLiteral("medium")), 4);
}

// Before the buttons have begun to appear, a tap where they will stand (a second tap on the last
// answer's button, say) leaves the screen unseen through none of them; once they show they work.
TEST_F(CompletionViewTest, TheButtonsTakeNoTapBeforeTheyShow)
{
    QStringList called;
    showScreen(record({.totalCount = 5, .isReview = false,
                       .onFinish = [&] { called << "finish"; },
                       .onLearnAgain = [&] { called << "learnAgain"; },
                       .onAdjustTarget = [&] { called << "adjust"; }}));
    // Neither the slide, from 400 ms, nor the statistics, from 600 ms, have begun at this point.
    playUntil(300ms);
    // Asserted first, because the taps prove something only while the buttons are really
    // invisible.
    ASSERT_DOUBLE_EQ(item(QStringLiteral("actionButtons"))->opacity(), 0.0);
    for (const char *name : {"mainButton", "againButton", "adjustTargetButton"})
        tap(QString::fromLatin1(name));
    // Compared with an empty list, so a failure prints which action got through.
    EXPECT_EQ(called, QStringList()) << "a tap on an unseen button";
    // By 3 s all the entrance timelines have ended, the last at 1800 ms, and the same button now
    // has to answer.
    playUntil(3s);
    tap(QStringLiteral("mainButton"));
    EXPECT_EQ(called, QStringList{"finish"});
}

TEST_F(CompletionViewTest, AShareThatThrowsShowsOneSnackbarAndLeavesTheScreen)
{
    int shares = 0;
    LearningShareService::setPosterShareForTesting([&](int, bool, QString, int, double) -> QCoro::Task<void> {
        ++shares;
        throw std::runtime_error("poster painter gone");
        // Never reached, but it makes the lambda a coroutine: the exception is then kept in the
        // task and surfaces where the task is awaited, instead of flying out of the call itself.
        co_return;
    });
    auto data = LearningCompletionData::create({.totalCount = 12, .correctCount = 11, .accuracy = 91.7});
    // The lambda copies `data` before onShare is assigned, so the copy inside it has no share
    // action and does not hold itself.
    data.onShare = [data] { LearningShareService::shareAchievement(data); };
    records.push_back(std::make_unique<LearningCompletion>(data));
    // The notices object is shared by the whole process, so the spy can listen before any screen
    // is shown.
    QSignalSpy failures(&LearningShareNotices::instance(), &LearningShareNotices::shareFailed);
    showScreen(records.back().get());
    playUntil(2s);
    // Taken at 2 s, after the count-up has ended at 1.8 s, so a later difference could not come
    // from the animation.
    const QStringList before = zt::shownTexts(item(QStringLiteral("completionContent")));

    tap(QStringLiteral("shareButton"));
    events();
    EXPECT_EQ(shares, 1);
    // Asserted because front() is read further down.
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(shown(QStringLiteral("snackbarTitle")));
    EXPECT_EQ(textOf(QStringLiteral("snackbarTitle")), QStringLiteral("分享失败"));
    EXPECT_EQ(textOf(QStringLiteral("snackbarMessage")), QStringLiteral("分享功能暂时不可用，请稍后重试"));
    EXPECT_EQ(failures.front().at(2).toInt(), 2000);
    EXPECT_EQ(zt::shownTexts(item(QStringLiteral("completionContent"))), before);
    EXPECT_TRUE(screenshot(QStringLiteral("completion-share-failed.png")));
}

// A tap again while a share is on its way starts no second one; once it has ended, a tap shares
// again, also after one that failed.
TEST_F(CompletionViewTest, AShareTappedAgainWhileItRunsIsNotStartedTwice)
{
    int shares = 0;
    // Captured by reference and read only after the delay, so the loop below decides how each
    // share ends.
    bool fail = false;
    LearningShareService::setPosterShareForTesting([&](int, bool, QString, int, double) -> QCoro::Task<void> {
        ++shares;
        // Keeps the share running for one second of the fake clock, which leaves room for taps in
        // the middle of it.
        co_await zf::delay(1s);
        if (fail)
            throw std::runtime_error("poster painter gone");
    });
    auto data = LearningCompletionData::create({.totalCount = 12, .correctCount = 11, .accuracy = 91.7});
    data.onShare = [data] { LearningShareService::shareAchievement(data); };
    records.push_back(std::make_unique<LearningCompletion>(data));
    QSignalSpy failures(&LearningShareNotices::instance(), &LearningShareNotices::shareFailed);
    showScreen(records.back().get());
    playUntil(2s);
    // The failing share comes first, so the second round also shows that a failure does not leave
    // the button blocked.
    for (const bool failing : {true, false}) {
        SCOPED_TRACE(failing);
        fail = failing;
        failures.clear();
        const int before = shares;
        tap(QStringLiteral("shareButton"));
        // The second tap falls at the same clock time as the first, before the share has had any
        // chance to end.
        tap(QStringLiteral("shareButton"));
        EXPECT_EQ(shares, before + 1);
        // playUntil takes a time since the opening, so the time already played is added to move on
        // by half a second. The tap that follows lands half way through the share.
        playUntil(std::chrono::milliseconds(nowMs() - opened) + 500ms);
        tap(QStringLiteral("shareButton"));
        // 1.5 s after the first tap, the one-second share is over. A share started by the third
        // tap would have shown up in the count as a second one.
        playUntil(std::chrono::milliseconds(nowMs() - opened) + 1s);
        EXPECT_EQ(shares, before + 1);
        EXPECT_EQ(failures.size(), failing ? 1 : 0);
        // The running mark must be cleared after a failure as well as after a success, otherwise
        // the next round's tap would start nothing.
        EXPECT_FALSE(LearningShareService::isSharing());
    }
}

TEST_F(CompletionViewTest, CountsUpAndCentresTheTrophy)
{
    showScreen(record({.totalCount = 7, .correctCount = 6, .isReview = false}));
    playUntil(600ms);
    // The frames stop at 608 ms, when the count has run for only 8 of its 1200 ms; a small
    // fraction of 7 is cut down to 0.
    EXPECT_EQ(textOf(QStringLiteral("statsCount")), QStringLiteral("0"));
    playUntil(3s);
    EXPECT_EQ(textOf(QStringLiteral("statsCount")), QStringLiteral("7"));
    EXPECT_EQ(textOf(QStringLiteral("statsLabel")), QStringLiteral("本次学习单词"));
    for (const QSize size : {phone, desktop}) {
        SCOPED_TRACE(size.width());
        pages().resize(size);
        // The new size is announced and the events are run before any geometry is read, so the
        // positions belong to the resized window.
        ScreenUtils::_instance().didChangeMetrics();
        events();
        const QRectF disc = sceneRect(item(QStringLiteral("trophyDisc")));
        const QRectF content = sceneRect(item(QStringLiteral("completionContent")));
        // Half a pixel can be lost in centring, hence the tolerance of 1.
        EXPECT_NEAR(disc.center().x(), size.width() / 2.0, 1.0);
        EXPECT_NEAR(content.center().x(), size.width() / 2.0, 1.0);
        EXPECT_LE(content.width(), 600);
        EXPECT_GT(disc.top(), 0);
        EXPECT_LT(sceneRect(item(QStringLiteral("actionButtons"))).bottom(), size.height());
    }
    // Taps reach the buttons through the confetti.
    EXPECT_TRUE(pages().tap(item(QStringLiteral("adjustTargetButton"))));
}

// The encouraging line shows whole on a 360 px phone at every text size, the longest lines of
// both kinds of session included, inside its pill.
TEST_F(CompletionViewTest, TheEncouragingLineShowsWholeOnAPhoneAtEveryTextSize)
{
    // 0 of 10 is in the lowest band and 6 of 10 in the one from 50 %; with fewer than 20 words
    // both take the small-session wording.
    const struct
    {
        int correct;
        bool review;
    } lines[] = {{0, false}, {0, true}, {6, false}, {6, true}};
    for (const double scale : {1.0, 1.3, 1.6}) {
        for (const auto &line : lines) {
            LearningCompletion *shown = record({.totalCount = 10, .correctCount = line.correct, .isReview = line.review});
            SCOPED_TRACE(QStringLiteral("%1 at %2").arg(shown->data().subtitle).arg(scale).toStdString());
            showScreen(shown, QSize(360, 640));
            // The scale is set with the screen already up, so the line has to be laid out again at
            // the new size.
            ASSERT_TRUE(zt::setTextScale(pages(), scale));
            playUntil(3s);
            QQuickItem *subtitle = item(QStringLiteral("completionSubtitle"));
            ASSERT_NE(subtitle, nullptr);
            // A line cut short reports itself as truncated; the number of lines is printed to show
            // how far it got.
            EXPECT_FALSE(subtitle->property("truncated").toBool()) << subtitle->property("lineCount").toInt() << " lines shown";
            const QRectF pill = sceneRect(item(QStringLiteral("subtitlePill")));
            EXPECT_TRUE(pill.contains(sceneRect(subtitle)));
            // The pill may grow with the text but not past the phone's right edge.
            EXPECT_LE(pill.right(), 360);
        }
    }
}

// With the text at its largest on a small phone (360 and 320 px), every button of the completion
// screen keeps its symbol, label and badge inside it, and the share button's gift emoji inside its
// round badge, for a learning and for a review.
TEST_F(CompletionViewTest, TheButtonsHoldTheirLabelsAtTheLargestTextSize)
{
    const auto act = [] {};
    // Set once before any screen is shown, so each of the four looks opens with the large text
    // already in force.
    ASSERT_TRUE(zt::setTextScale(pages(), 1.6));
    const struct
    {
        int width;
        bool review;
    } looks[] = {{360, false}, {360, true}, {320, false}, {320, true}};
    for (const auto &[width, review] : looks) {
        SCOPED_TRACE(testing::Message() << (review ? "review" : "learning") << " at " << width << " px");
        // All three actions are given, so that the share and the again button are there for both
        // kinds of session.
        showScreen(record({.totalCount = 7, .correctCount = 6, .isReview = review, .onReviewAgain = act, .onLearnAgain = act, .onShare = act}),
                   QSize(width, 640));
        playUntil(3s);
        for (const char *name : {"mainButton", "shareButton", "adjustTargetButton", "againButton"}) {
            QQuickItem *button = item(QString::fromLatin1(name));
            ASSERT_TRUE(zt::isShown(button)) << name;
            const QRectF box = sceneRect(button);
            EXPECT_LE(box.right(), width) << name;
            // The symbol, the label, the arrow and the badge together.
            QQuickItem *face = zt::findItem(button, QStringLiteral("buttonFace"));
            // Asserted before sceneRect reads the face.
            ASSERT_NE(face, nullptr) << name;
            EXPECT_TRUE(box.contains(sceneRect(face))) << name << "'s face runs past it: " << sceneRect(face).left() << ".."
                                                       << sceneRect(face).right() << " in " << box.left() << ".." << box.right();
            // Joined into one string, so a failure prints the very texts that are cut off.
            EXPECT_EQ(zt::clippedTexts(button).join(u'|').toStdString(), "") << name;
            for (QQuickItem *text : zt::visibleTextItems(button)) {
                // The words and the emoji; the icons' glyphs are not texts.
                if (text->property("font").value<QFont>().family().contains(QStringLiteral("Icons")))
                    continue;
                const QRectF own = sceneRect(text);
                // An item's box can differ from what is drawn in it, so the rectangle is built
                // from the content size, centred on the item's height. In an item 40 px high that
                // begins at 100, text 24 px high is taken to run from 108 to 132.
                const QRectF drawn(own.left(), own.center().y() - text->property("contentHeight").toReal() / 2,
                                   text->property("contentWidth").toReal(), text->property("contentHeight").toReal());
                const std::string label = text->property("text").toString().toStdString();
                // Half a pixel each way allows for rounding in the layout.
                EXPECT_TRUE(box.adjusted(-0.5, -0.5, 0.5, 0.5).contains(drawn)) << label << " past " << name;
                // Checked against the direct parent too: an emoji could leave its round badge and
                // still lie within the button.
                EXPECT_TRUE(sceneRect(text->parentItem()).adjusted(-0.5, -0.5, 0.5, 0.5).contains(drawn)) << label << " past its holder";
            }
        }
    }
}

TEST_F(CompletionViewTest, Screenshots)
{
    const auto act = [] {};
    for (const Shot &shot : shots()) {
        SCOPED_TRACE(shot.name);
        // toggleTheme only flips the theme, so it is called just when the wanted one is not set;
        // the shots can then come in any order.
        if (shot.dark != theme->isDarkMode())
            theme->toggleTheme();
        showScreen(record({.totalCount = 20,
                           .correctCount = 18,
                           .isReview = false,
                           .onLearnAgain = act,
                           .onShare = act}),
                   shot.size);
        // The window's own colour is set to suit the theme, so nothing of the previous shot's
        // background stays behind the screen.
        pages().window().setColor(shot.dark ? QColor(0xFF0F172A) : QColor(0xFFF5F7FB));
        // Rising times, because playUntil only moves forward: the bursts have just begun, then the
        // statistics are counting, then the entrance is over.
        for (const auto at : {200ms, 1000ms, 2500ms}) {
            playUntil(at);
            EXPECT_TRUE(screenshot(QStringLiteral("completion-%1-%2ms.png").arg(QString::fromLatin1(shot.name)).arg(at.count())));
        }
        // After the confetti has gone.
        for (int frame = 0; frame < 2000 && confetti->running(); ++frame)
            playUntil(std::chrono::milliseconds(nowMs() - opened + 16));
        // Tells a layer that has really stopped from a loop that ran into its limit of 2000
        // frames.
        EXPECT_FALSE(confetti->running());
        EXPECT_TRUE(confetti->particles().empty());
        EXPECT_TRUE(screenshot(QStringLiteral("completion-%1-settled.png").arg(QString::fromLatin1(shot.name))));
        // Read at the end of each shot, so an error raised while the screen was loading or playing
        // fails under that shot's name.
        EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
    }
}

} // namespace
