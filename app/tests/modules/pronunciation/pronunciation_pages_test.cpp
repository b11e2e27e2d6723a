// A learner's walk through the course pages: the table, a syllable spoken, the rules and a rule's
// page, a practice round, and the three views on their own routes.
#include "ink_checks.h"
#include "large_text.h"
#include "screenshots.h"
#include "screen_size.h"
#include "pronunciation_fixture.h"

#include "config/app_routes.h"
#include "global/services/theme_service.h"
#include "modules/pronunciation/services/pronunciation_audio_mapper.h"

#include "container.h"
#include "router.h"

#include <QFont>
#include <QGuiApplication>
#include <QPointer>
#include <QQuickItem>
#include <QStyleHints>
#include <QTest>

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

class PronunciationPagesTest : public PronunciationTest
{
protected:
    PronunciationController *openCourse(const QString &route = Routes::pronunciation)
    {
        startServices();
        QQuickItem *page = openRoute(route);
        EXPECT_NE(page, nullptr) << pages().errors().join(u'\n').toStdString();
        controller = zf::Container::instance().tryFind<PronunciationController>();
        pages().render();
        return controller;
    }
    int countShown(const QString &prefix) const
    {
        int count = 0;
        std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
            if (item->objectName().startsWith(prefix) && zt::isShown(item))
                ++count;
            for (QQuickItem *child : item->childItems())
                walk(child);
        };
        walk(harness->root());
        return count;
    }
    // Scrolls the course page so that the item is in view.
    void scrollTo(QQuickItem *item)
    {
        auto *scroller = find(QStringLiteral("pageScroller"));
        if (!item || !scroller || !zt::isShown(scroller) || !scroller->isAncestorOf(item))
            return;
        const qreal y = item->mapToItem(scroller->property("contentItem").value<QQuickItem *>(), QPointF(0, 0)).y();
        scroller->setProperty("contentY", std::max(0.0, y - 100));
        pages().render();
    }
    // Lets nested layouts settle, then writes the picture.
    bool shoot(const QString &path)
    {
        // The 200 to 400 ms transitions run on the real animation clock.
        zt::runUntil([] { return false; }, 450ms);
        pages().render();
        pages().render();
        return pages().screenshot(path);
    }
    // Brings the item into view and taps it.
    void tapOn(const QString &name)
    {
        QQuickItem *item = find(name);
        scrollTo(item);
        tap(pages(), item);
    }
};

TEST_F(PronunciationPagesTest, TableTabPlaysASyllableThroughSpeech)
{
    ASSERT_NE(openCourse(), nullptr);
    const QStringList texts = pages().visibleTexts();
    for (const char *text : {"俄语拼读", "基础发音", "俄语拼读表", "掌握 33 个字母发音与拼读规则", "组合表", "发音规则",
                             "练习", "拼读组合表", "播放所有组合"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
    EXPECT_EQ(countShown(QStringLiteral("cell_")), 130);
    // The vowels head the columns and each consonant its row; the spinner has gone.
    const QVariantMap table = controller->table();
    QStringList letters = table.value(u"vowels"_qs).toStringList();
    for (const QVariant &row : table.value(u"rows"_qs).toList())
        letters << row.toMap().value(u"consonant"_qs).toString();
    ASSERT_FALSE(letters.isEmpty());
    for (const QString &letter : letters)
        EXPECT_TRUE(zt::isShown(find(u"letter_"_qs + letter))) << letter.toStdString();
    EXPECT_FALSE(zt::isShown(find(QStringLiteral("tableLoading"))));
    EXPECT_NE(find(QStringLiteral("cell_ча")), nullptr);
    EXPECT_EQ(find(QStringLiteral("cell_щы")), nullptr);
    // Every icon of the home page is one the font draws (the banner's letters included).
    for (const QString &name : zt::shownIconNames(pages().window().contentItem()))
        EXPECT_TRUE(zt::iconFontHas(name)) << name.toStdString();
    EXPECT_TRUE(shoot(zt::screenshotPath(QStringLiteral("pronunciation-home-phone.png"))));

    // No recordings ship: the syllable is spoken in Russian.
    tapOn(QStringLiteral("cell_ба"));
    ASSERT_TRUE(zt::runUntil([&] { return !spokenTexts().isEmpty(); }));
    EXPECT_EQ(spokenTexts(), QStringList{QStringLiteral("ба")});
    zt::runUntil([&] { return controller->currentPlayingText() == u"正在播放: ба"_qs && device->playing; });
    pages().render();
    EXPECT_TRUE(find(QStringLiteral("cell_ба"))->property("playing").toBool());
    EXPECT_TRUE(shoot(zt::screenshotPath(QStringLiteral("pronunciation-playing-phone.png"))));
    device->finish();
    settleFor(200ms);
    EXPECT_FALSE(controller->isPlayingAudio());
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

// The play-all button and the letter tiles of the table: the label and the lit cell follow the
// run, a head letter leaves it going, a second press stops it.
TEST_F(PronunciationPagesTest, PlayAllFromTheTableFollowsTheRun)
{
    assets = {QStringLiteral("rupd/б/ba.mp3"), QStringLiteral("rupd/б/bo.mp3"), QStringLiteral("rupd/б/bu.mp3")};
    ASSERT_NE(openCourse(), nullptr);
    auto label = [&] { return find(QStringLiteral("playAllLabel"))->property("text").toString(); };
    auto lit = [&](const QString &syllable) { return find(QStringLiteral("cell_") + syllable)->property("playing").toBool(); };
    EXPECT_EQ(label(), QStringLiteral("播放所有组合"));
    tapOn(QStringLiteral("playAllButton"));
    settle();
    pages().render();
    EXPECT_EQ(label(), QStringLiteral("停止播放 (1/130)"));
    EXPECT_TRUE(lit(QStringLiteral("ба")));
    player->finish();
    time.advance(300ms);
    settle();
    pages().render();
    EXPECT_EQ(label(), QStringLiteral("停止播放 (2/130)"));
    EXPECT_FALSE(lit(QStringLiteral("ба")));
    EXPECT_TRUE(lit(QStringLiteral("бо")));

    // A head letter stops the syllable only; no cell lights for it, and the run goes on.
    tapOn(QStringLiteral("letter_а"));
    settle();
    pages().render();
    EXPECT_TRUE(controller->isPlayingAll());
    EXPECT_FALSE(lit(QStringLiteral("бо")));
    time.advance(300ms);
    settle();
    pages().render();
    EXPECT_EQ(label(), QStringLiteral("停止播放 (3/130)"));
    EXPECT_TRUE(lit(QStringLiteral("бу")));

    tapOn(QStringLiteral("playAllButton"));
    settle();
    pages().render();
    EXPECT_EQ(label(), QStringLiteral("播放所有组合"));
    EXPECT_FALSE(controller->isPlayingAll());
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

// What the table plays, the run of play-all as a syllable or a letter, a second press stops: the
// second click of a double click is no click of its own, so what the first one started goes on.
TEST_F(PronunciationPagesTest, ADoubleClickOnTheTablePlaysAndLeavesItPlaying)
{
    struct Case
    {
        const char *button;
        bool (PronunciationController::*playing)() const;
    };
    const Case cases[] = {
        {"playAllButton", &PronunciationController::isPlayingAll},
        {"cell_ба", &PronunciationController::isPlayingAudio},
        {"letter_б", &PronunciationController::isPlayingAudio},
    };
    // A letter sounds from its recording.
    const QStringList letterPaths = PronunciationAudioMapper::getLetterAudioPaths(QStringLiteral("б"));
    assets = QSet<QString>(letterPaths.begin(), letterPaths.end());
    ASSERT_NE(openCourse(), nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.button);
        QQuickItem *button = find(QString::fromUtf8(c.button));
        scrollTo(button);
        ASSERT_TRUE(zt::isShown(button));
        QTest::mouseDClick(&pages().window(), Qt::LeftButton, {},
                           button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
        settle();
        pages().render();
        EXPECT_TRUE((controller->*c.playing)()) << "the second click stopped it";
        controller->stopPlaying();
        settleFor(200ms);
        // The next case's clicks are a pair of their own.
        time.advance(1s);
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
    }
}

TEST_F(PronunciationPagesTest, RulesTabOpensACardAndItsPage)
{
    ASSERT_NE(openCourse(), nullptr);
    tapOn(QStringLiteral("tab_1"));
    EXPECT_EQ(controller->currentTab(), 1);
    EXPECT_EQ(countShown(QStringLiteral("ruleCard_")), 10);
    tapOn(QStringLiteral("chip_基础"));
    EXPECT_EQ(countShown(QStringLiteral("ruleCard_")), 5);
    tapOn(QStringLiteral("ruleHead_3"));
    settleFor(500ms);
    pages().render();
    EXPECT_EQ(controller->expandedRuleId(), QStringLiteral("3"));
    // The card opens in place, its body growing to its height.
    zt::runUntil([&] {
        pages().render();
        return zt::isShown(find(QStringLiteral("ruleDetailButton_3")));
    }, 2s);
    EXPECT_TRUE(zt::isShown(find(QStringLiteral("ruleDetailButton_3"))));
    EXPECT_TRUE(shoot(zt::screenshotPath(QStringLiteral("pronunciation-rules-phone.png"))));

    // 5 stars on the practice view leaves no basic rule.
    controller->switchDifficulty(5);
    pages().render();
    EXPECT_TRUE(pages().visibleTexts().contains(QStringLiteral("暂无规则")));
    controller->switchDifficulty(0);
    pages().render();

    tapOn(QStringLiteral("ruleDetailButton_3"));
    EXPECT_EQ(zf::Router::instance().currentRoute(), QStringLiteral("/pronunciation/rule/3"));
    pages().render();
    const QStringList texts = pages().visibleTexts();
    for (const char *text : {"规则详情", "辅音软化规则", "基础规则", "难度: ", "示例", "唇音软化", "петь [pʲetʲ]", "唱歌"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
    // Difficulty 2: two filled stars, then three outlined.
    const QStringList stars = zt::shownIconNames(find(QStringLiteral("pronunciationRuleDetailPage"))).filter(QStringLiteral("star"));
    EXPECT_EQ(stars, (QStringList{QStringLiteral("star"), QStringLiteral("star"), QStringLiteral("star_border"),
                                  QStringLiteral("star_border"), QStringLiteral("star_border")}));
    for (const QString &name : stars)
        EXPECT_TRUE(zt::iconFontHas(name)) << name.toStdString();
    EXPECT_TRUE(shoot(zt::screenshotPath(QStringLiteral("pronunciation-rule-detail-phone.png"))));
    // The detail page works on the home's controller; leaving it keeps that controller.
    EXPECT_EQ(zf::Container::instance().find<PronunciationController>(), controller);
    zf::Router::instance().back();
    pages().render();
    EXPECT_EQ(zf::Container::instance().find<PronunciationController>(), controller);
    EXPECT_EQ(controller->expandedRuleId(), QStringLiteral("3"));
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

// Only the selected tab's view is there, made anew from the controller each time its tab is
// selected.
TEST_F(PronunciationPagesTest, ATabsViewIsMadeAnewEachTimeItsTabIsSelected)
{
    ASSERT_NE(openCourse(), nullptr);
    QPointer<QQuickItem> table = find(QStringLiteral("combinationView"));
    ASSERT_TRUE(zt::isShown(table));
    EXPECT_EQ(find(QStringLiteral("rulesView")), nullptr);
    EXPECT_EQ(find(QStringLiteral("practiceView")), nullptr);
    tapOn(QStringLiteral("tab_1"));
    QPointer<QQuickItem> rules = find(QStringLiteral("rulesView"));
    ASSERT_TRUE(rules);
    EXPECT_TRUE(zt::isShown(rules));
    EXPECT_EQ(countShown(QStringLiteral("ruleCard_")), 10);
    EXPECT_EQ(find(QStringLiteral("combinationView")), nullptr);
    EXPECT_EQ(find(QStringLiteral("practiceView")), nullptr);
    tapOn(QStringLiteral("tab_2"));
    EXPECT_TRUE(zt::isShown(find(QStringLiteral("practiceView"))));
    EXPECT_EQ(find(QStringLiteral("progressText"))->property("text").toString(), QStringLiteral("1/20"));
    EXPECT_EQ(find(QStringLiteral("rulesView")), nullptr) << "the rules view is gone";
    tapOn(QStringLiteral("tab_1"));
    QQuickItem *rulesAgain = find(QStringLiteral("rulesView"));
    ASSERT_NE(rulesAgain, nullptr);
    EXPECT_TRUE(zt::isShown(rulesAgain));
    EXPECT_NE(rulesAgain, rules.data()) << "made anew";
    tapOn(QStringLiteral("tab_0"));
    QQuickItem *tableAgain = find(QStringLiteral("combinationView"));
    ASSERT_NE(tableAgain, nullptr);
    EXPECT_NE(tableAgain, table.data());
    EXPECT_EQ(countShown(QStringLiteral("cell_")), 130);
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

TEST_F(PronunciationPagesTest, RulePageWithoutExamplesAndAnUnknownRule)
{
    ASSERT_NE(openCourse(QStringLiteral("/pronunciation/rule/9")), nullptr);
    EXPECT_TRUE(pages().visibleTexts().contains(QStringLiteral("外来词发音")));
    EXPECT_FALSE(zt::isShown(find(QStringLiteral("examplesSection"))));
    zf::Router::instance().to(QStringLiteral("/pronunciation/rule/99"));
    pages().render();
    EXPECT_TRUE(pages().visibleTexts().contains(QStringLiteral("规则不存在")));
    EXPECT_TRUE(pages().visibleTexts().contains(QStringLiteral("规则详情")));
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

TEST_F(PronunciationPagesTest, PracticeRoundWithThePromptSpoken)
{
    ASSERT_NE(openCourse(), nullptr);
    tapOn(QStringLiteral("tab_2"));
    EXPECT_EQ(find(QStringLiteral("progressText"))->property("text").toString(), QStringLiteral("1/20"));
    EXPECT_EQ(find(QStringLiteral("accuracyText"))->property("text").toString(), QStringLiteral("正确率: 0.0%"));
    EXPECT_TRUE(pages().visibleTexts().contains(QStringLiteral("1星")));
    EXPECT_EQ(zt::shownIconNames(find(QStringLiteral("difficultyBadge"))), QStringList{QStringLiteral("star")});

    // The prompt is spoken; its button and the status line stop it.
    tapOn(QStringLiteral("promptPlayButton"));
    settleFor(600ms);
    ASSERT_TRUE(zt::runUntil([&] { return controller->isPromptPlaying() && device->playing; }));
    pages().render();
    EXPECT_EQ(spokenTexts(), QStringList{QStringLiteral("以下哪个字母组合的发音是[pa]?")});
    EXPECT_TRUE(zt::isShown(find(QStringLiteral("playbackStatus"))));
    EXPECT_TRUE(zt::isShown(find(QStringLiteral("promptStopIcon"))));
    tapOn(QStringLiteral("statusStopButton"));
    settleFor(200ms);
    pages().render();
    EXPECT_FALSE(controller->isPlayingAudio());
    EXPECT_FALSE(zt::isShown(find(QStringLiteral("playbackStatus"))));

    // A wrong answer: the chosen row red with a cross, the right one green with a check.
    tapOn(QStringLiteral("option_B"));
    time.advance(200ms);
    pages().render();
    for (const auto &[option, mark] : {std::pair{"B", "close"}, std::pair{"A", "check"}}) {
        QQuickItem *icon = find(QStringLiteral("optionMark_") + QLatin1String(option));
        ASSERT_NE(icon, nullptr) << option;
        EXPECT_TRUE(zt::isShown(icon)) << option;
        EXPECT_EQ(icon->property("name").toString(), QLatin1String(mark)) << option;
        EXPECT_FALSE(zt::isShown(find(QStringLiteral("optionBadge_") + QLatin1String(option)))) << "the mark replaces the letter";
    }
    for (const QString &name : zt::shownIconNames(pages().window().contentItem()))
        EXPECT_TRUE(zt::iconFontHas(name)) << name.toStdString();
    EXPECT_EQ(lastToast(), QStringLiteral("正确答案是: па"));
    scrollTo(find(QStringLiteral("progressSection")));
    EXPECT_TRUE(shoot(zt::screenshotPath(QStringLiteral("pronunciation-practice-phone.png"))));
    time.advance(2s);
    pages().render();
    EXPECT_EQ(find(QStringLiteral("progressText"))->property("text").toString(), QStringLiteral("2/20"));

    // Switching tabs keeps the run; the app bar's reset restarts it.
    tapOn(QStringLiteral("tab_0"));
    tapOn(QStringLiteral("tab_2"));
    EXPECT_EQ(find(QStringLiteral("progressText"))->property("text").toString(), QStringLiteral("2/20"));
    tapOn(QStringLiteral("tab_0"));
    QMetaObject::invokeMethod(find(QStringLiteral("resetPracticeButton")), "pressed");
    EXPECT_EQ(controller->currentTab(), 0);
    EXPECT_EQ(controller->practiceProgress(), (PracticeProgress{1, 20, 0, 0}));

    // The completion view after the last answer.
    tapOn(QStringLiteral("tab_2"));
    while (controller->currentQuestion()) {
        controller->chooseOption(QStringLiteral("A"));
        time.advance(200ms);
        time.advance(2s);
    }
    pages().render();
    EXPECT_TRUE(zt::isShown(find(QStringLiteral("completionView"))));
    EXPECT_TRUE(zt::shownIconNames(find(QStringLiteral("completionView"))).contains(QStringLiteral("check_circle")));
    EXPECT_TRUE(zt::iconFontHas(QStringLiteral("check_circle")));
    EXPECT_TRUE(pages().visibleTexts().contains(QStringLiteral("练习完成！")));
    EXPECT_EQ(find(QStringLiteral("finalAccuracy"))->property("text").toString(), QStringLiteral("正确率: 85.0%"));
    EXPECT_TRUE(shoot(zt::screenshotPath(QStringLiteral("pronunciation-complete-phone.png"))));
    tapOn(QStringLiteral("restartButton"));
    EXPECT_EQ(controller->currentQuestion()->id, QStringLiteral("1"));
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

// The prompt's speaker tapped in the pause after an answer: its action comes once its press
// animation is over. A press over before the next question comes speaks the answered prompt; one
// that ends after it was for the question left and speaks nothing, not the new question's prompt.
TEST_F(PronunciationPagesTest, APromptTappedAsThePauseAfterAnAnswerEndsSpeaksNoOtherQuestion)
{
    struct Case
    {
        const char *what;
        std::chrono::milliseconds tappedAfter; // the answer
        QStringList heard;
    };
    const Case cases[] = {
        {"early in the pause", 200ms, {QStringLiteral("以下哪个字母组合的发音是[pa]?")}},
        {"as the pause ends", PronunciationController::submitDelay + PronunciationController::advanceDelay - 100ms, {}},
    };
    ASSERT_NE(openCourse(), nullptr);
    tapOn(QStringLiteral("tab_2"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        controller->resetPractice();
        pages().render();
        ASSERT_EQ(controller->currentQuestion()->id, QStringLiteral("1"));
        edgeV2.clearRequests();
        tapOn(QStringLiteral("option_A"));
        time.advance(c.tappedAfter);
        pages().render();
        ASSERT_EQ(controller->currentQuestion()->id, QStringLiteral("1"));
        tapOn(QStringLiteral("promptPlayButton"));
        // The next question comes while the button is still pressed, or long after the press.
        time.advance(200ms);
        pages().render();
        // The press animation runs on real time.
        QTest::qWait(500);
        settleFor(600ms);
        EXPECT_EQ(spokenTexts(), c.heard);
        controller->stopPlaying();
        settleFor(2500ms);
    }
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

TEST_F(PronunciationPagesTest, TheLongestPromptShowsWholeInThePlayingLine)
{
    ASSERT_NE(openCourse(), nullptr);
    tapOn(QStringLiteral("tab_2"));
    // The practice's longest prompt, a few questions in.
    while (controller->currentQuestion() && !controller->currentQuestion()->prompt.contains(QStringLiteral("деревня"))) {
        controller->chooseOption(QStringLiteral("A"));
        time.advance(200ms);
        time.advance(2s);
    }
    ASSERT_TRUE(controller->currentQuestion());
    pages().render();
    tapOn(QStringLiteral("promptPlayButton"));
    settleFor(600ms);
    ASSERT_TRUE(zt::runUntil([&] { return controller->isPromptPlaying(); }));
    pages().render();
    QQuickItem *line = find(QStringLiteral("playingText"));
    ASSERT_TRUE(zt::isShown(line));
    EXPECT_EQ(line->property("text").toString(), QStringLiteral("正在播放: ") + controller->currentQuestion()->prompt);
    EXPECT_FALSE(line->property("truncated").toBool()) << "the line is cut with an ellipsis";
    // Its box grows with it.
    QQuickItem *box = find(QStringLiteral("playbackStatus"));
    const QRectF inBox = line->mapRectToItem(box, QRectF(0, 0, line->width(), line->height()));
    EXPECT_GE(inBox.top(), 0);
    EXPECT_LE(inBox.bottom(), box->height());
}

QRectF sceneBox(const QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); }

// Every text (and icon glyph) shown under `holder` whole and inside the holder's box: none cut with
// an ellipsis, none running past its own box or the holder's edges.
void checkTexts(QQuickItem *holder)
{
    // Where a text's letters are drawn, its own box when it is wider.
    const auto drawn = [](const QQuickItem *text) {
        const QRectF box = sceneBox(text);
        return QRectF(box.topLeft(), QSizeF(std::min(text->property("contentWidth").toReal(), box.width()),
                                            std::min(text->property("contentHeight").toReal(), box.height())));
    };
    const QRectF box = sceneBox(holder).adjusted(-0.5, -0.5, 0.5, 0.5);
    for (QQuickItem *text : zt::visibleTextItems(holder)) {
        const std::string shown = text->property("text").toString().toStdString();
        EXPECT_FALSE(text->property("truncated").toBool()) << shown << " is cut";
        EXPECT_LE(text->property("contentWidth").toReal(), text->width() + 0.5) << shown << " runs past its box";
        EXPECT_TRUE(box.contains(drawn(text))) << shown << " leaves " << holder->objectName().toStdString();
    }
}

// On a 360 and a 320 px phone, at the normal and the largest text size, every rule card and chip
// shows its texts whole and inside its box: no title cut with an ellipsis, no label or icon running
// past the edge.
TEST_F(PronunciationPagesTest, RuleCardsAndChipsShowTheirTextsWholeOnANarrowPhone)
{
    startServices();
    zt::resizeScreen(pages(), QSize(360, 640));
    ASSERT_NE(openRoute(Routes::pronunciationRules), nullptr) << pages().errors().join(u'\n').toStdString();
    controller = zf::Container::instance().tryFind<PronunciationController>();
    for (const int width : {360, 320}) {
        zt::resizeScreen(pages(), QSize(width, 640));
        for (const double scale : {1.0, 1.6}) {
            SCOPED_TRACE(testing::Message() << width << " px, text at " << scale);
            ASSERT_TRUE(zt::setTextScale(pages(), scale));
            for (const char *chip : {"chip_全部", "chip_基础", "chip_进阶", "chip_特殊"}) {
                SCOPED_TRACE(chip);
                QQuickItem *item = find(QString::fromUtf8(chip));
                ASSERT_TRUE(zt::isShown(item));
                checkTexts(item);
            }
            EXPECT_EQ(countShown(QStringLiteral("ruleCard_")), 10);
            for (int id = 1; id <= 10; ++id) {
                SCOPED_TRACE(testing::Message() << "rule " << id);
                QQuickItem *card = find(QStringLiteral("ruleCard_%1").arg(id));
                ASSERT_NE(card, nullptr);
                checkTexts(card);
            }
            // The page of the rule with the longest examples.
            zf::Router::instance().to(QStringLiteral("/pronunciation/rule/8"));
            pages().render();
            for (const char *name : {"detailRuleCard", "detailContentCard"}) {
                SCOPED_TRACE(name);
                QQuickItem *card = find(QString::fromUtf8(name));
                ASSERT_TRUE(zt::isShown(card));
                checkTexts(card);
            }
            zf::Router::instance().back();
            pages().render();
        }
    }
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

// The learner reads the selected tab's bold label on its tint in either theme, and on the table's
// pale tiles the small transcription under a hard and a soft syllable (normal text: 4.5:1).
TEST_F(PronunciationPagesTest, TheSelectedTabAndTheTranscriptionsRead)
{
    ASSERT_NE(openCourse(), nullptr);
    const struct
    {
        const char *cell;
        bool dark;
        double least;
    } cases[] = {{nullptr, false, 3.0}, {nullptr, true, 3.0}, {"cell_ба", false, 4.5}, {"cell_ча", false, 4.5}};
    for (const auto &k : cases) {
        SCOPED_TRACE(testing::Message() << (k.dark ? "dark: " : "light: ") << (k.cell ? k.cell : "tab_0"));
        if (theme->isDarkMode() != k.dark)
            theme->toggleTheme();
        // The 200 ms colour transitions run on the real animation clock.
        zt::runUntil([] { return false; }, 450ms);
        QQuickItem *item = k.cell ? zt::findItem(find(QString::fromUtf8(k.cell)), QStringLiteral("transcription"))
                                  : find(QStringLiteral("tab_0"));
        ASSERT_TRUE(zt::isShown(item));
        scrollTo(item);
        pages().render();
        const QString fault = zt::readingFault(item, k.dark, k.least);
        EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
    }
}

// On the rules tab, in either theme, the learner reads the selected category chip's white label
// on its colours and the first rule card's title and category on the card's pale shade, for
// each category: the basic blue, the advanced green and the special orange.
TEST_F(PronunciationPagesTest, TheRuleChipsAndCardsReadInBothThemes)
{
    ASSERT_NE(openCourse(), nullptr);
    tapOn(QStringLiteral("tab_1"));
    const struct
    {
        const char *part;
        double least;
    } parts[] = {{"ruleTitle", 3.0}, {"ruleCategory", 4.5}};
    for (const bool dark : {false, true}) {
        if (theme->isDarkMode() != dark)
            theme->toggleTheme();
        for (const char *chipName : {"chip_全部", "chip_基础", "chip_进阶", "chip_特殊"}) {
            SCOPED_TRACE(testing::Message() << (dark ? "dark: " : "light: ") << chipName);
            tapOn(QString::fromUtf8(chipName));
            // The 200 ms colour transitions run on the real animation clock.
            zt::runUntil([] { return false; }, 450ms);
            QQuickItem *label = zt::findItem(find(QString::fromUtf8(chipName)), QStringLiteral("chipLabel"));
            ASSERT_TRUE(zt::isShown(label));
            const QString chipFault = zt::inkOnBackdropFault(label);
            EXPECT_TRUE(chipFault.isEmpty()) << "chip: " << chipFault.toStdString();
            // The other chips' grey labels, in normal weight.
            for (const char *otherName : {"chip_全部", "chip_基础", "chip_进阶", "chip_特殊"}) {
                if (QByteArray(otherName) == chipName)
                    continue;
                QQuickItem *other = zt::findItem(find(QString::fromUtf8(otherName)), QStringLiteral("chipLabel"));
                ASSERT_TRUE(zt::isShown(other));
                const QString otherFault = zt::inkOnBackdropFault(other, 4.5);
                EXPECT_TRUE(otherFault.isEmpty()) << otherName << ": " << otherFault.toStdString();
            }
            for (const auto &p : parts) {
                QQuickItem *text = zt::findShownItem(find(QStringLiteral("ruleList")), QString::fromLatin1(p.part));
                ASSERT_NE(text, nullptr) << p.part;
                scrollTo(text);
                const QString fault = zt::inkOnBackdropFault(text, p.least);
                EXPECT_TRUE(fault.isEmpty()) << p.part << ": " << fault.toStdString();
            }
        }
    }
}

// On the practice tab, in either theme, the learner reads every difficulty button's label: the
// selected one's white on its gradient, the others' grey on the card in normal weight.
TEST_F(PronunciationPagesTest, TheDifficultyLabelsReadInBothThemes)
{
    ASSERT_NE(openCourse(), nullptr);
    tapOn(QStringLiteral("tab_2"));
    for (const bool dark : {false, true}) {
        if (theme->isDarkMode() != dark)
            theme->toggleTheme();
        zt::runUntil([] { return false; }, 450ms);
        pages().render();
        for (int value = 0; value <= 5; ++value) {
            QQuickItem *button = find(QStringLiteral("difficulty_%1").arg(value));
            ASSERT_TRUE(zt::isShown(button)) << value;
            const bool selected = controller->selectedDifficulty() == value;
            SCOPED_TRACE(testing::Message() << (dark ? "dark: " : "light: ") << "difficulty " << value << (selected ? " (selected)" : ""));
            const QString fault = zt::inkOnBackdropFault(zt::findItem(button, QStringLiteral("levelLabel")), selected ? 3.0 : 4.5);
            EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
        }
    }
}

// On a rule's own page, in either theme, the learner reads the rule's bold title and its small
// category line on the category's card: a basic, an advanced and a special rule.
TEST_F(PronunciationPagesTest, ARulesPageReadsInBothThemes)
{
    const struct
    {
        const char *part;
        double least;
    } parts[] = {{"detailTitle", 3.0}, {"detailCategory", 4.5}};
    ASSERT_NE(openCourse(), nullptr);
    for (const char *rule : {"3", "7", "9"}) {
        zf::Router::instance().offAll(QStringLiteral("/pronunciation/rule/") + QLatin1String(rule));
        pages().render();
        for (const bool dark : {false, true}) {
            if (theme->isDarkMode() != dark)
                theme->toggleTheme();
            zt::runUntil([] { return false; }, 100ms);
            pages().render();
            for (const auto &p : parts) {
                SCOPED_TRACE(testing::Message() << (dark ? "dark: rule " : "light: rule ") << rule << ", " << p.part);
                QQuickItem *text = find(QString::fromLatin1(p.part));
                ASSERT_TRUE(zt::isShown(text));
                const QString fault = zt::readingFault(text, dark, p.least);
                EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
            }
        }
        if (theme->isDarkMode())
            theme->toggleTheme();
    }
}

TEST_F(PronunciationPagesTest, ViewsOpenOnTheirOwnRoutes)
{
    const struct
    {
        QString route;
        const char *title;
    } cases[] = {{Routes::pronunciationCombination, "拼读组合表"},
                 {Routes::pronunciationRules, "发音规则"},
                 {Routes::pronunciationPractice, "发音练习"}};
    startServices();
    ASSERT_NE(openRoute(cases[0].route), nullptr) << pages().errors().join(u'\n').toStdString();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.route.toStdString());
        zf::Router::instance().offAll(c.route);
        pages().render();
        EXPECT_EQ(find(QStringLiteral("viewTitle"))->property("text").toString(), QString::fromUtf8(c.title));
        EXPECT_FALSE(pages().visibleTexts().contains(QStringLiteral("俄语拼读"))) << "not the course home's bar";
        // Alone on its route, the view still has a way back to the page that opened it.
        EXPECT_NE(zt::findShownItem(pages().root(), QStringLiteral("leadingBox")), nullptr);
    }
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

class PronunciationDesktopTest : public PronunciationPagesTest
{
protected:
    PronunciationDesktopTest() { }
    void SetUp() override
    {
        PronunciationPagesTest::SetUp();
        pages().resize(QSize(1400, 900));
    }
};

TEST_F(PronunciationDesktopTest, ColumnStaysCentredAtMostAThousandWide)
{
    ASSERT_NE(openCourse(), nullptr);
    QQuickItem *column = find(QStringLiteral("contentColumn"));
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->width(), 1000);
    EXPECT_NEAR(column->x(), (1400 - 1000) / 2.0, 1.0);
    EXPECT_FALSE(find(QStringLiteral("tableScroller"))->property("interactive").toBool()) << "the table fits";
    EXPECT_TRUE(shoot(zt::screenshotPath(QStringLiteral("pronunciation-home-desktop.png"))));
    tapOn(QStringLiteral("tab_1"));
    tapOn(QStringLiteral("ruleHead_6"));
    settleFor(500ms);
    EXPECT_TRUE(shoot(zt::screenshotPath(QStringLiteral("pronunciation-rules-desktop.png"))));
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

} // namespace

// The six difficulty buttons stay one row of equal buttons on a 360 and a 320 px phone, and at the
// largest text size each still shows its icon and label inside it, as do the question's badges
// and option rows.
TEST_F(PronunciationPagesTest, DifficultyButtonsHoldTheirLabelsOnANarrowPhone)
{
    ASSERT_NE(openCourse(), nullptr);
    for (const int width : {360, 320}) {
        zt::resizeScreen(pages(), QSize(width, 640));
        for (const double scale : {1.0, 1.6}) {
            SCOPED_TRACE(testing::Message() << width << " px, text at " << scale);
            ASSERT_TRUE(zt::setTextScale(pages(), scale));
            tapOn(QStringLiteral("tab_2"));
            QList<QRectF> buttons;
            for (int value = 0; value <= 5; ++value) {
                SCOPED_TRACE(testing::Message() << "difficulty " << value);
                QQuickItem *button = find(QStringLiteral("difficulty_%1").arg(value));
                ASSERT_TRUE(zt::isShown(button));
                checkTexts(button);
                EXPECT_EQ(zt::shownIconNames(button).size(), 1) << "its icon is shown";
                buttons << sceneBox(button);
            }
            for (const QRectF &button : buttons) {
                EXPECT_DOUBLE_EQ(button.top(), buttons.first().top()) << "one row";
                EXPECT_NEAR(button.width(), buttons.first().width(), 1.0) << "of equal buttons";
                EXPECT_DOUBLE_EQ(button.height(), buttons.first().height());
            }
            for (const char *name : {"difficultyBadge", "option_A", "option_B", "option_C", "option_D"}) {
                SCOPED_TRACE(name);
                checkTexts(find(QString::fromUtf8(name)));
            }
        }
    }
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

// The course's banner and its tab bar on a 320 and a 360 px phone: at the largest text size the
// banner's lines break inside it (the banner growing to hold them) and each tab's label, bold
// while its tab is selected, keeps clear of its tab's edges; at the normal size the banner keeps
// its 150 and the labels their full size.
TEST_F(PronunciationPagesTest, TheBannerAndTheTabsReadWholeOnANarrowPhone)
{
    ASSERT_NE(openCourse(), nullptr);
    for (const int width : {320, 360}) {
        zt::resizeScreen(pages(), QSize(width, 640));
        for (const double scale : {1.0, 1.6}) {
            ASSERT_TRUE(zt::setTextScale(pages(), scale));
            for (int selected = 0; selected < 3; ++selected) {
                SCOPED_TRACE(testing::Message() << width << " px, text at " << scale << ", tab " << selected << " selected");
                tapOn(QStringLiteral("tab_%1").arg(selected));
                settleFor(300ms);
                pages().render();
                QQuickItem *banner = find(QStringLiteral("heroBanner"));
                ASSERT_TRUE(zt::isShown(banner));
                checkTexts(banner);
                EXPECT_TRUE(pages().visibleTexts().contains(QStringLiteral("掌握 33 个字母发音与拼读规则")));
                if (scale == 1.0)
                    EXPECT_EQ(banner->height(), 150);
                for (int index = 0; index < 3; ++index) {
                    QQuickItem *tab = find(QStringLiteral("tab_%1").arg(index));
                    ASSERT_TRUE(zt::isShown(tab));
                    const QList<QQuickItem *> labels = zt::visibleTextItems(tab);
                    ASSERT_EQ(labels.size(), 1);
                    QQuickItem *label = labels.first();
                    SCOPED_TRACE(label->property("text").toString().toStdString());
                    checkTexts(tab);
                    // Where its letters are drawn, with room to spare on either side.
                    const qreal drawnWidth = std::min(label->property("contentWidth").toReal(), label->width());
                    const QRectF drawn = label->mapRectToItem(tab, QRectF((label->width() - drawnWidth) / 2, 0, drawnWidth, label->height()));
                    EXPECT_GE(drawn.left(), 4) << "the label touches its tab's edge";
                    EXPECT_LE(drawn.right(), tab->width() - 4) << "the label touches its tab's edge";
                    if (scale == 1.0)
                        EXPECT_GE(label->width() + 0.5, label->implicitWidth()) << "a label keeps its size";
                }
            }
        }
    }
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

// The table's view on a 320 and a 360 px phone and on a short window, at the normal and the
// largest text size, idle and while play-all runs: the header, the explanation, the play-all
// button with its count and every syllable and letter tile show their texts whole and inside
// their boxes.
TEST_F(PronunciationPagesTest, TheTableReadsWholeOnAPhoneAndAShortWindow)
{
    assets = {QStringLiteral("rupd/б/ba.mp3")};
    // The text size's service is there before the page, as in the app.
    ASSERT_TRUE(zt::setTextScale(pages(), 1.0));
    ASSERT_NE(openCourse(), nullptr);
    for (const QSize window : {QSize(320, 640), QSize(360, 640), QSize(760, 360)}) {
        zt::resizeScreen(pages(), window);
        for (const double scale : {1.0, 1.6}) {
            ASSERT_TRUE(zt::setTextScale(pages(), scale));
            for (const bool running : {false, true}) {
                SCOPED_TRACE(testing::Message() << window.width() << "x" << window.height() << ", text at " << scale
                                                << (running ? ", play-all running" : ", idle"));
                if (controller->isPlayingAll() != running)
                    tapOn(QStringLiteral("playAllButton"));
                settle();
                pages().render();
                ASSERT_EQ(controller->isPlayingAll(), running);
                QQuickItem *view = find(QStringLiteral("combinationView"));
                ASSERT_NE(view, nullptr);
                QQuickItem *title = find(QStringLiteral("viewTitle"));
                ASSERT_TRUE(zt::isShown(title));
                checkTexts(title->parentItem());
                checkTexts(find(QStringLiteral("playAllButton")));
                for (QQuickItem *text : zt::visibleTextItems(view))
                    if (text->property("text").toString().startsWith(QStringLiteral("点击组合")))
                        checkTexts(text->parentItem());
                for (const char *name : {"cell_ба", "cell_ща", "cell_тя", "cell_хё", "cell_цы", "letter_щ", "letter_ё"}) {
                    SCOPED_TRACE(name);
                    QQuickItem *tile = find(QString::fromUtf8(name));
                    ASSERT_NE(tile, nullptr);
                    checkTexts(tile);
                }
            }
        }
        if (controller->isPlayingAll())
            tapOn(QStringLiteral("playAllButton"));
    }
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}
