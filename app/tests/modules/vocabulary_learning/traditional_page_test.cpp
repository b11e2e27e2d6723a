// The traditional session's page on the stand-in: question, sentence step, result and empty
// state as the route shows them, the result page following the question index, the share of the
// completion screen, and their pictures.
#include "fake_learning_speech.h"
#include "large_text.h"
#include "learning_screens_fixture.h"
#include "screen_size.h"

#include "base/api/vocabulary_api.h"
#include "modules/favorites/favorite_word_api.h"
#include "global/services/app_lifecycle_service.h"
#include "global/services/learning_goal_service.h"
#include "base/sp_service.h"
#include "global/services/theme_service.h"
#include "modules/vocabulary_learning/completion/learning_share_service.h"
#include "modules/vocabulary_learning/traditional_learning/traditional_learning_controller.h"
#include "modules/vocabulary_learning/traditional_learning/widgets/sentence_reconstruction_widget_state.h"

#include "config/app_routes.h"
#include "design/design_tokens.h"
#include "widgets/dialog_utils.h"

#include "router.h"

#include <gtest/gtest.h>

#include <QTest>

#include <stdexcept>

using namespace std::chrono_literals;

namespace {

const QString kTraditionalPageBook = QStringLiteral("66f1a3c0b2d4e6f8a0c2e401");

class TraditionalPageTest : public LearningScreensTest
{
protected:
    void SetUp() override
    {
        LearningScreensTest::SetUp();
        speech = std::make_shared<FakeLearningSpeech>();
        LearningSpeech::setFactoryForTest([this] { return speech; });
        zf::Container::instance().putOrFind<AppLifecycleService>([] { return std::make_unique<AppLifecycleService>(); });
        drive(zf::Container::instance().find<SpService>()->setInt("daily_learning_goal", 3));
        drive(zf::Container::instance().find<SpService>()->setBool(fixtureUserId + "isSpellingStageEnabled", true));
    }
    void TearDown() override
    {
        LearningShareService::setPosterShareForTesting({});
        LearningSpeech::setFactoryForTest({});
        LearningScreensTest::TearDown();
    }
    void open(QSize size = phone, bool review = false)
    {
        pages().resize(size);
        ScreenUtils::_instance().setWindow(&pages().window());
        ScreenUtils::_instance().didChangeMetrics();
        ASSERT_NE(openRoute(Routes::traditionalLearning, QVariantMap{{"bookId", kTraditionalPageBook}, {"isReviewMode", review}}), nullptr)
            << pages().errors().join(u'\n').toStdString();
        settle(800ms);
        pages().render();
        session = zf::Container::instance().tryFind<TraditionalLearningController>();
        ASSERT_NE(session, nullptr);
    }
    void answerOnScreen(bool right)
    {
        const auto &options = session->questions().at(session->currentIndex()).options;
        int at = 0;
        while (at < options.size() && options.at(at).isCorrect != right)
            ++at;
        tap(QStringLiteral("optionTile_%1").arg(at));
        tap(QStringLiteral("confirmButton"));
        settle(400ms);
    }
    void leave()
    {
        // Opened on an empty stack, the session is the root: it goes with the stack.
        zf::Router::instance().reset();
        settle(600ms);
        session = nullptr;
        ASSERT_EQ(zf::Container::instance().tryFind<TraditionalLearningController>(), nullptr);
    }
    void setDark(bool dark)
    {
        if (dark != theme->isDarkMode())
            theme->toggleTheme();
        settle(100ms);
    }

    std::shared_ptr<FakeLearningSpeech> speech;
    TraditionalLearningController *session = nullptr;
};

} // namespace

TEST_F(TraditionalPageTest, TheSentenceStepSitsBetweenTheAnswerAndTheResult)
{
    open();
    ASSERT_TRUE(shown("traditionalQuestion"));
    answerOnScreen(false);
    ASSERT_TRUE(shown("traditionalSentence"));
    EXPECT_FALSE(shown("traditionalResult"));
    EXPECT_TRUE(pages().findByText(QStringLiteral("句子练习")));
    tap("sentenceSkipButton");
    settle(400ms);
    ASSERT_TRUE(shown("traditionalResult"));
    EXPECT_EQ(textOf("modeChipText"), QStringLiteral("新学"));
    EXPECT_EQ(session->resultPageWordId(), session->questions().at(0).wordId);
    // The star in the result view's slot, for this word and its right meaning.
    QQuickItem *star = item("traditionalResultFavorite");
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->property("wordId").toString(), session->questions().at(0).wordId);
    EXPECT_EQ(star->property("word").toString(), session->resultMap().value("correctAnswer").toString());

    // The index moves first and the answer state follows 100 ms later: meanwhile the next
    // question shows unanswered, never its result; the result page's listener follows the index.
    session->handleNextFromResult();
    for (int step = 0; step < 40 && session->currentIndex() == 0; ++step)
        time.advance(10ms);
    ASSERT_EQ(session->currentIndex(), 1);
    ASSERT_TRUE(session->isAnswered()) << "still the first question's answer";
    events();
    EXPECT_TRUE(shown("traditionalQuestion"));
    EXPECT_FALSE(shown("traditionalResult"));
    EXPECT_EQ(item("traditionalQuestion")->property("selectedAnswerIndex").toInt(), -1);
    EXPECT_EQ(session->resultPageWordId(), session->questions().at(1).wordId);
    settle(600ms);
    EXPECT_FALSE(session->isAnswered());
    ASSERT_TRUE(shown("traditionalQuestion"));

    // The sentence, built on screen in its right order, is spoken and reported right.
    answerOnScreen(true);
    QQuickItem *exercise = item("traditionalSentence");
    ASSERT_NE(exercise, nullptr);
    const QStringList words = session->sentenceDataMap().value("words").toStringList();
    auto *state = exercise->findChild<SentenceReconstructionWidgetState *>();
    ASSERT_NE(state, nullptr);
    for (const QString &word : words)
        tap(QStringLiteral("sentenceBankWord%1").arg(state->bankWords().indexOf(word)));
    tap("sentenceMainButton");
    EXPECT_TRUE(state->isCorrect());
    tap("sentenceMainButton");
    EXPECT_TRUE(shown("traditionalSentence")) << "the exercise stays for 2 s";
    settle(2200ms);
    EXPECT_TRUE(shown("traditionalResult"));
    EXPECT_TRUE(session->resultMap().value("isCorrect").toBool());
}

// With the text at its largest on a small phone, the result page's cards keep their texts whole
// inside them: the follow-reading card's title beside its listen button, the morphology card's
// line while the analysis runs, and the learners' pronunciations' empty hint.
TEST_F(TraditionalPageTest, TheResultPageHoldsItsTextsAtTheLargestTextSize)
{
    zt::resizeScreen(pages(), QSize(360, 640));
    ASSERT_TRUE(zt::setTextScale(pages(), 1.6));
    open(QSize(360, 640));
    answerOnScreen(false);
    ASSERT_TRUE(shown("traditionalSentence"));
    tap("sentenceSkipButton");
    settle(400ms);
    ASSERT_TRUE(shown("traditionalResult"));
    const struct
    {
        const char *text;
        const char *card;
    } parts[] = {{"followReadingTitle", "followReadingCard"},
                 {"declensionLoadingText", "declensionCard"},
                 {"pronunciationEmptyHint", "pronunciationEmptyState"}};
    const QRectF window(QPointF(), QSizeF(pages().window().size()));
    for (const auto &part : parts) {
        SCOPED_TRACE(part.text);
        QQuickItem *text = nullptr;
        for (QQuickItem *candidate : zt::findItems(item("traditionalResult"), QString::fromLatin1(part.text)))
            if (zt::isShown(candidate))
                text = candidate;
        ASSERT_NE(text, nullptr) << "not shown";
        QQuickItem *card = text->parentItem();
        while (card && card->objectName() != QString::fromLatin1(part.card))
            card = card->parentItem();
        ASSERT_NE(card, nullptr);
        const QRectF box = sceneRect(card);
        const QRectF own = sceneRect(text);
        const qreal width = text->property("contentWidth").toReal();
        const qreal left = text->property("horizontalAlignment").toInt() == Qt::AlignHCenter ? own.center().x() - width / 2 : own.left();
        const QRectF drawn(left, own.top(), width, text->property("contentHeight").toReal());
        EXPECT_FALSE(text->property("truncated").toBool()) << "cut short";
        EXPECT_TRUE(box.adjusted(-0.5, -0.5, 0.5, 0.5).contains(drawn)) << "runs past its card";
        EXPECT_GE(drawn.left(), window.left());
        EXPECT_LE(drawn.right(), window.right());
    }
}

TEST_F(TraditionalPageTest, TheCompletionSharesThePosterAndAFailureIsAToast)
{
    drive(zf::Container::instance().find<SpService>()->setBool(fixtureUserId + "isSpellingStageEnabled", false));
    QList<QVariantList> shares;
    bool fail = false;
    LearningShareService::setPosterShareForTesting(
        [&](int correct, bool review, QString title, int total, double accuracy) -> QCoro::Task<void> {
            shares.append({correct, review, title, total, accuracy});
            if (fail)
                throw std::runtime_error("no poster");
            co_return;
        });
    open();
    for (int i = 0; i < 3; ++i) {
        answerOnScreen(i != 1);
        session->handleNextFromResult();
        settle(600ms);
    }
    // The wrong word comes back once.
    answerOnScreen(true);
    session->handleNextFromResult();
    settle(800ms);
    ASSERT_TRUE(session->showCompletionPage());
    ASSERT_TRUE(session->completion());
    // Three words and the wrong one asked again: the card counts four questions and says so.
    EXPECT_EQ(session->completion()->totalCount(), 4);
    ASSERT_TRUE(zt::runUntil([&] { return item("statsLabel") != nullptr; }, 5s));
    EXPECT_EQ(item("statsLabel")->property("text").toString(), QStringLiteral("本次答题数"));
    driveVoid(session->shareTraditionalLearningAchievement(3, 2, false, 200.0 / 3));
    ASSERT_EQ(shares.size(), 1);
    EXPECT_EQ(shares.first().at(2).toString(), QStringLiteral("俄语学习成就"));
    fail = true;
    driveVoid(session->shareTraditionalLearningAchievement(3, 2, false, 200.0 / 3));
    EXPECT_TRUE(toasts.contains(QStringLiteral("error:分享失败，请稍后重试")));
}

// In the wrong-word review, slashing the last question from its result page and then from the
// header: each time the question now shown takes a choice, and each question stays with its word.
TEST_F(TraditionalPageTest, AQuestionAfterASlashOfTheLastTakesAChoice)
{
    drive(zf::Container::instance().find<SpService>()->setBool(fixtureUserId + "isSpellingStageEnabled", false));
    drive(zf::Container::instance().find<SpService>()->setBool(QString::fromLatin1(DialogUtils::slashWordShownKey), true));
    attachDialogHost();
    open();
    for (int i = 0; i < 5; ++i) {
        answerOnScreen(i >= 3);
        session->handleNextFromResult();
        settle(600ms);
    }
    ASSERT_EQ(session->questions().size(), 6);
    ASSERT_EQ(session->currentIndex(), 5) << "the last question of the wrong-word review";
    const auto choiceTaken = [&] {
        if (!shown("traditionalQuestion"))
            return false;
        tap(QStringLiteral("optionTile_0"));
        return item("traditionalQuestion")->property("selectedAnswerIndex").toInt() == 0;
    };
    const auto aligned = [&] {
        for (qsizetype i = 0; i < session->questions().size(); ++i)
            if (session->questions().at(i).wordId != session->learningWords().at(i).id)
                return false;
        return session->questions().size() == session->learningWords().size();
    };
    answerOnScreen(true);
    ASSERT_TRUE(shown("traditionalResult"));
    QList<QQuickItem *> slashes = zt::findItems(item("traditionalResult"), QStringLiteral("slashButton"));
    slashes.removeIf([](QQuickItem *found) { return !zt::isShown(found); });
    ASSERT_EQ(slashes.size(), 1);
    tap(slashes.front());
    settle(800ms);
    EXPECT_TRUE(toasts.contains(QStringLiteral("success:斩词成功")));
    EXPECT_EQ(session->questions().size(), 4) << "both questions of the word go";
    EXPECT_TRUE(aligned());
    EXPECT_EQ(session->progressText(), QStringLiteral("4/4"));
    EXPECT_TRUE(choiceTaken()) << "after 斩掉它";

    tap(zt::findItems(item("traditionalAppBar"), QStringLiteral("slashButton")).value(0));
    settle(800ms);
    EXPECT_EQ(session->questions().size(), 2);
    EXPECT_TRUE(aligned());
    EXPECT_EQ(session->progressText(), QStringLiteral("2/2"));
    EXPECT_TRUE(choiceTaken()) << "after the header's 斩";
    tap(QStringLiteral("confirmButton"));
    settle(400ms);
    EXPECT_TRUE(shown("traditionalResult"));
}

// 斩 on the last question's result card while 下一题 uploads the answers (the completion has taken
// the wrong words to ask again): tapped after 下一题 it is not taken, and the result stays until
// the wrong-word review starts; sent before 下一题 and ending during the upload, its word is not
// asked again. Either way no slashed word comes back.
TEST_F(TraditionalPageTest, ASlashBesideTheLastUploadLeavesNoSlashedWordToAsk)
{
    drive(zf::Container::instance().find<SpService>()->setBool(fixtureUserId + "isSpellingStageEnabled", false));
    drive(zf::Container::instance().find<SpService>()->setBool(QString::fromLatin1(DialogUtils::slashWordShownKey), true));
    attachDialogHost();
    struct Case
    {
        const char *name;
        bool slashFirst;
    };
    int goal = 0;
    for (const Case &c : {Case{"下一题, then 斩", false}, Case{"斩, then 下一题", true}}) {
        SCOPED_TRACE(c.name);
        // Three new words each time: the day's goal counts the words learned before.
        goal += 3;
        drive(zf::Container::instance().find<SpService>()->setInt("daily_learning_goal", goal));
        open();
        ASSERT_EQ(session->questions().size(), 3);
        answerOnScreen(true);
        tap(QStringLiteral("nextButton"));
        settle(600ms);
        answerOnScreen(true);
        tap(QStringLiteral("nextButton"));
        settle(600ms);
        ASSERT_EQ(session->currentIndex(), 2);
        const QString last = session->questions().at(2).wordId;
        answerOnScreen(false);
        ASSERT_TRUE(shown("traditionalResult"));
        QList<QQuickItem *> slashes = zt::findItems(item("traditionalResult"), QStringLiteral("slashButton"));
        slashes.removeIf([](QQuickItem *found) { return !zt::isShown(found); });
        ASSERT_EQ(slashes.size(), 1);
        backend.clearRequests();
        backend.setFault(VocabularyApi::updateRecordsPath, zt::StandInFault{.hold = true, .times = 1});
        if (c.slashFirst) {
            // The slash is answered at once and waits its 300 ms; 下一题 goes after its 200 ms.
            tap(slashes.front());
            tap(QStringLiteral("nextButton"));
            settle(600ms);
            ASSERT_EQ(backend.heldCount(), 1);
            EXPECT_EQ(backend.countFor(VocabularyApi::slashWordsPath), 1);
            EXPECT_TRUE(toasts.contains(QStringLiteral("success:斩词成功")));
        } else {
            tap(QStringLiteral("nextButton"));
            settle(300ms);
            ASSERT_EQ(backend.heldCount(), 1);
            tap(slashes.front());
            settle(800ms);
            EXPECT_EQ(backend.countFor(VocabularyApi::slashWordsPath), 0) << "the word is already on its way out";
            EXPECT_EQ(session->currentIndex(), 2);
            EXPECT_TRUE(shown("traditionalResult")) << "the result stays while the answers upload";
        }
        backend.releaseHeld();
        settle(800ms);
        const bool slashed = backend.countFor(VocabularyApi::slashWordsPath) > 0;
        for (const LearningQuestion &question : session->questions())
            if (slashed)
                EXPECT_NE(question.wordId.toStdString(), last.toStdString()) << "a slashed word is asked again";
        if (slashed) {
            EXPECT_TRUE(session->showCompletionPage()) << "its only wrong word was slashed";
        } else {
            ASSERT_EQ(session->questions().size(), 4) << "the wrong word is asked once more";
            EXPECT_EQ(session->questions().at(3).wordId, last);
            EXPECT_EQ(session->currentIndex(), 3);
            EXPECT_TRUE(shown("traditionalQuestion"));
        }
        leave();
        toasts.clear();
    }
}

// A double click on "确认" answers the question and leaves its result on screen: the second
// click, a frame later, finds the result's "下一题" where "确认" was and must not press it.
TEST_F(TraditionalPageTest, ADoubleClickOnConfirmLeavesTheResultOnScreen)
{
    drive(zf::Container::instance().find<SpService>()->setBool(fixtureUserId + "isSpellingStageEnabled", false));
    for (const QSize size : {phone, desktop}) {
        SCOPED_TRACE(size.width());
        open(size);
        ASSERT_TRUE(shown("traditionalQuestion"));
        tap(QStringLiteral("optionTile_0"));
        QQuickItem *confirm = item("confirmButton");
        ASSERT_NE(confirm, nullptr);
        const QPoint at = confirm->mapToScene(QPointF(confirm->width() / 2, confirm->height() / 2)).toPoint();
        QTest::mouseClick(&pages().window(), Qt::LeftButton, {}, at);
        // The second click as a hand makes it: after the next frame, within the double-click
        // interval (the test library spaces its clicks apart so that they never pair).
        QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval - 100;
        events();
        pages().render();
        ASSERT_TRUE(shown("traditionalResult"));
        QTest::mouseClick(&pages().window(), Qt::LeftButton, {}, at);
        settle(800ms);
        EXPECT_EQ(session->currentIndex(), 0) << "moved on past the result";
        EXPECT_TRUE(shown("traditionalResult"));
        leave();
    }
}

// The result page's "收藏单词" favourites the word: the category chosen, the word sent with its id,
// the success toast, and both hearts of the page filled; on every result page of the session, not
// only the first.
TEST_F(TraditionalPageTest, TheFavoriteSectionFavoritesTheWordAndBothHeartsFollow)
{
    drive(zf::Container::instance().find<SpService>()->setBool(fixtureUserId + "isSpellingStageEnabled", false));
    open(desktop);
    attachOverlay();
    for (int index = 0; index < 3; ++index) {
        SCOPED_TRACE(index);
        ASSERT_EQ(session->currentIndex(), index);
        answerOnScreen(true);
        ASSERT_TRUE(shown("traditionalResult"));
        const QString wordId = session->questions().at(index).wordId;
        QList<QQuickItem *> hearts = zt::findItems(item("traditionalResult"), QStringLiteral("favoriteWordButton"));
        ASSERT_EQ(hearts.size(), 2) << "the word card's and the favourite section's";
        for (QQuickItem *heart : hearts) {
            EXPECT_EQ(heart->property("wordId").toString(), wordId);
            EXPECT_FALSE(heart->property("isFavorite").toBool());
        }
        toasts.clear();
        // Past the five seconds in which the same toast is shown once: each word's own success.
        time.advance(6s);
        tap(pages().findByText(QStringLiteral("收藏单词")));
        settle(400ms);
        ASSERT_TRUE(shown("favoriteCategorySelector")) << "the category is asked for";
        tap(QStringLiteral("confirmButton"));
        settle(800ms);
        EXPECT_TRUE(toasts.contains(QStringLiteral("success:已添加到收藏")));
        ASSERT_EQ(backend.countFor(FavoriteWordApi::favoritePath), index + 1);
        EXPECT_TRUE(backend.lastFor(FavoriteWordApi::favoritePath)->body.contains(wordId.toUtf8()));
        for (QQuickItem *heart : hearts)
            EXPECT_TRUE(heart->property("isFavorite").toBool()) << "every heart of the word";

        if (index == 0) {
            // Removed by the word card's heart: the section's empties with it.
            tap(hearts.front());
            settle(800ms);
            EXPECT_TRUE(toasts.contains(QStringLiteral("success:已从收藏中移除")));
            for (QQuickItem *heart : hearts)
                EXPECT_FALSE(heart->property("isFavorite").toBool());
        }
        session->handleNextFromResult();
        settle(600ms);
    }
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

// The goal-reached page's 去调整目标: back from the settings with a raised goal, the session loads
// today's next words at once; with the goal as it was, the page stays.
TEST_F(TraditionalPageTest, TheGoalReachedPageFollowsARaisedGoal)
{
    drive(zf::Container::instance().find<SpService>()->setBool(fixtureUserId + "isSpellingStageEnabled", false));
    // The smallest goal the settings offer.
    drive(zf::Container::instance().find<SpService>()->setInt("daily_learning_goal", 5));
    open();
    for (int i = 0; i < 5; ++i) {
        answerOnScreen(true);
        session->handleNextFromResult();
        settle(600ms);
    }
    ASSERT_TRUE(session->showCompletionPage());
    leave();
    open();
    ASSERT_TRUE(shown("traditionalEmptyState")) << "today's five words are learned";
    ASSERT_EQ(session->emptyReason(), LearningEmptyReason::dailyGoalCompleted);

    // Back with the goal unchanged: the page stays and nothing is asked again.
    const int loads = backend.countFor(VocabularyApi::learningWordsPath);
    tap("emptyAdjustButton");
    settle(600ms);
    ASSERT_EQ(zf::Router::instance().current()->location(), Routes::studySettings);
    zf::Router::instance().back();
    settle(800ms);
    EXPECT_TRUE(shown("traditionalEmptyState"));
    EXPECT_EQ(backend.countFor(VocabularyApi::learningWordsPath), loads);

    // Raised to ten: the next five words are there without starting the session again.
    tap("emptyAdjustButton");
    settle(600ms);
    ASSERT_TRUE(drive(LearningGoalService::setDailyGoal(10)));
    zf::Router::instance().back();
    settle(800ms);
    EXPECT_EQ(backend.countFor(VocabularyApi::learningWordsPath), loads + 1);
    EXPECT_FALSE(session->emptyReason().has_value());
    EXPECT_TRUE(shown("traditionalQuestion"));
    EXPECT_EQ(session->totalQuestions(), 5);
}

// Each reason for having no words shows its own icon, in the primary colour, on the card and in
// the app bar's leading box.
TEST_F(TraditionalPageTest, TheEmptyPageShowsTheReasonsIcon)
{
    const struct
    {
        const char *name;
        bool review;
        int status;
        QByteArray body;
        const char *icon;
    } cases[] = {
        {"goal reached", false, 200, R"({"code":6202})", "flag_circle"},
        {"nothing due", true, 200, R"({"code":2302})", "calendar_today"},
        {"nothing new", false, 200, R"({"code":2000,"data":{"words":[]}})", "menu_book"},
        {"load failed", false, 500, R"({"code":500})", "wifi_off"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        backend.setFault(VocabularyApi::learningWordsPath, zt::StandInFault{.status = c.status, .body = c.body});
        open(phone, c.review);
        settle(8s);
        pages().render();
        ASSERT_TRUE(shown("traditionalEmptyState"));
        EXPECT_EQ(textOf("emptyStateIcon"), QString::fromLatin1(c.icon));
        EXPECT_EQ(item("emptyStateIcon")->property("color").value<QColor>(), DesignTokens::primary());
        EXPECT_EQ(textOf("emptyStateLeadingIcon"), QString::fromLatin1(c.icon));
        backend.clearFaults();
        leave();
    }
}

// The word with its stress, under the question's word and on the result page, stays one line
// and inside its card on a phone when the text size grows while the page is up (the view applies
// a new size at once): it is never broken inside the word.
TEST_F(TraditionalPageTest, TheStressedWordStaysWholeWhenTheTextSizeGrows)
{
    drive(zf::Container::instance().find<SpService>()->setInt("daily_learning_goal", 10));
    for (const double scale : {1.3, 1.6}) {
        SCOPED_TRACE(scale);
        ASSERT_TRUE(zt::setTextScale(pages(), 1.0));
        open(QSize(360, 640));
        ASSERT_TRUE(zt::setTextScale(pages(), scale));
        settle(100ms);
        const struct
        {
            const char *stress;
            const char *card;
        } views[] = {{"questionStress", "questionInnerCard"}, {"resultStress", "traditionalResult"}};
        for (const auto &view : views) {
            SCOPED_TRACE(view.stress);
            if (QString::fromLatin1(view.stress) == QStringLiteral("resultStress")) {
                ASSERT_TRUE(zt::setTextScale(pages(), 1.0));
                answerOnScreen(false);
                ASSERT_TRUE(shown("traditionalSentence"));
                tap("sentenceSkipButton");
                settle(600ms);
                ASSERT_TRUE(shown("traditionalResult"));
                ASSERT_TRUE(zt::setTextScale(pages(), scale));
                settle(100ms);
            }
            QQuickItem *stress = item(QString::fromLatin1(view.stress));
            ASSERT_TRUE(zt::isShown(stress));
            QQuickItem *line = zt::findItem(stress, QStringLiteral("stressText"));
            ASSERT_NE(line, nullptr);
            EXPECT_EQ(line->property("lineCount").toInt(), 1) << line->property("text").toString().toStdString();
            const QRectF card = item(QString::fromLatin1(view.card))->mapRectToScene(item(QString::fromLatin1(view.card))->boundingRect());
            const QRectF box = line->mapRectToScene(line->boundingRect());
            EXPECT_GE(box.left(), card.left());
            EXPECT_LE(box.right(), card.right());
        }
        leave();
    }
    ASSERT_TRUE(zt::setTextScale(pages(), 1.0));
}

TEST_F(TraditionalPageTest, Screenshots)
{
    // Every pass sends one answer on its way out: room for all of them in the day's goal.
    drive(zf::Container::instance().find<SpService>()->setInt("daily_learning_goal", 10));
    for (const Shot &shot : shots()) {
        SCOPED_TRACE(shot.name);
        setDark(shot.dark);
        open(shot.size);
        const QString name = QString::fromLatin1(shot.name);
        ASSERT_TRUE(shown("traditionalQuestion"));
        EXPECT_TRUE(screenshot(QStringLiteral("traditional-question-%1.png").arg(name)));
        answerOnScreen(false);
        ASSERT_TRUE(shown("traditionalSentence"));
        EXPECT_TRUE(screenshot(QStringLiteral("traditional-sentence-step-%1.png").arg(name)));
        tap("sentenceSkipButton");
        settle(600ms);
        ASSERT_TRUE(shown("traditionalResult"));
        EXPECT_TRUE(screenshot(QStringLiteral("traditional-result-%1.png").arg(name)));
        leave();

        backend.setFault(VocabularyApi::learningWordsPath, zt::StandInFault{.status = 500, .body = R"({"code":500})"});
        open(shot.size);
        settle(8s);
        pages().render();
        ASSERT_TRUE(shown("traditionalEmptyState")) << backend.countFor(VocabularyApi::learningWordsPath);
        EXPECT_TRUE(screenshot(QStringLiteral("traditional-empty-%1.png").arg(name)));
        backend.clearFaults();
        leave();
        EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
    }
    setDark(false);
}

// The question's speaker tapped while the next question's auto-play is still getting ready (its
// pause after the stop, its fetch): the word is heard once, from the learner's tap, and the
// auto-play does not stop it to say it again.
TEST_F(TraditionalPageTest, TheSpeakerTappedWhileTheAutoPlayGetsReadySpeaksOnce)
{
    drive(zf::Container::instance().find<SpService>()->setBool(fixtureUserId + "isSpellingStageEnabled", false));
    open();
    answerOnScreen(true);
    speech->preloadDelay = 400ms;
    const int question = session->currentIndex();
    session->handleNextFromResult();
    // The question after the stop's short pause, its auto-play still getting ready.
    for (int i = 0; i < 100 && session->currentIndex() == question; ++i)
        settle(10ms);
    ASSERT_EQ(session->currentIndex(), question + 1);
    ASSERT_TRUE(item("questionSpeakerButton"));
    speech->spoken.clear();
    speech->calls.clear();
    // The button's action comes after its press animation (on real time), within the wait.
    tap(QStringLiteral("questionSpeakerButton"));
    QTest::qWait(500);
    settle(30ms);
    ASSERT_EQ(speech->spoken.size(), 1) << "the tap said nothing within the wait";
    settle(1500ms);
    EXPECT_EQ(speech->spoken.size(), 1) << speech->calls.join(u' ').toStdString();

    // Left alone, the next question says its word by itself.
    answerOnScreen(true);
    speech->spoken.clear();
    session->handleNextFromResult();
    settle(1500ms);
    EXPECT_EQ(speech->spoken.size(), 1) << speech->calls.join(u' ').toStdString();
}

// The question's speaker tapped twice in a moment: the word goes on sounding (asked for again so
// soon, the speech service stops it and answers nothing, leaving the question silent).
TEST_F(TraditionalPageTest, TheSpeakerTappedTwiceQuicklyKeepsTheWordSounding)
{
    speech->refusesRepeats = true;
    open();
    settle(1500ms);
    ASSERT_TRUE(item("questionSpeakerButton"));
    const QString word = speech->spoken.value(0);
    ASSERT_FALSE(word.isEmpty()) << "the question's auto-play said nothing";
    speech->calls.clear();
    // The button's action comes after its press animation (on real time).
    tap(QStringLiteral("questionSpeakerButton"));
    QTest::qWait(500);
    settle(100ms);
    ASSERT_EQ(speech->sounding, word) << speech->calls.join(u' ').toStdString();
    tap(QStringLiteral("questionSpeakerButton"));
    QTest::qWait(500);
    settle(100ms);
    EXPECT_EQ(speech->sounding, word) << speech->calls.join(u' ').toStdString();
}
