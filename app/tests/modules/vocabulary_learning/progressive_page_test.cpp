// The progressive session's page on the stand-in: the header and its group chip, the word-detail
// stage with its cards, the listening and choice options, the review card, the exit dialog and
// the completion, and their pictures.
#include "fake_learning_speech.h"
#include "large_text.h"
#include "learning_screens_fixture.h"
#include "progressive_session_driver.h"

#include "base/api/vocabulary_api.h"
#include "global/services/app_lifecycle_service.h"
#include "base/sp_service.h"
#include "global/services/theme_service.h"
#include "modules/vocabulary_learning/progressive_stages/spelling_stage_state.h"
#include "modules/vocabulary_learning/progressive_learning/progressive_learning_controller.h"
#include "modules/vocabulary_learning/progressive_stages/progressive_stage_rules.h"
#include "modules/vocabulary_learning/session/sentence_exercise_state.h"
#include "modules/word_learning/result/learning_study_settings.h"
#include "utils/log_utils.h"

#include "config/app_routes.h"
#include "design/design_tokens.h"

#include "router.h"

#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

const QString kProgressivePageBook = QStringLiteral("66f1a3c0b2d4e6f8a0c2e401");

class ProgressivePageTest : public LearningScreensTest
{
protected:
    void SetUp() override
    {
        LearningScreensTest::SetUp();
        speech = std::make_shared<FakeLearningSpeech>();
        LearningSpeech::setFactoryForTest([this] { return speech; });
        zf::Container::instance().putOrFind<AppLifecycleService>([] { return std::make_unique<AppLifecycleService>(); });
        drive(zf::Container::instance().find<SpService>()->setInt("daily_learning_goal", 7));
    }
    void TearDown() override
    {
        zf::Router::instance().reset();
        settle(600ms);
        LearningSpeech::setFactoryForTest({});
        LearningScreensTest::TearDown();
    }
    void open(QSize size = phone, bool review = false)
    {
        pages().resize(size);
        ScreenUtils::_instance().setWindow(&pages().window());
        ScreenUtils::_instance().didChangeMetrics();
        ASSERT_NE(openRoute(Routes::progressiveLearningWithId(kProgressivePageBook), QVariantMap{{"isReviewMode", review}}), nullptr)
            << pages().errors().join(u'\n').toStdString();
        settle(800ms);
        pages().render();
        session = zf::Container::instance().tryFind<ProgressiveLearningController>();
        ASSERT_NE(session, nullptr);
    }
    void rateOnScreen(const QString &button)
    {
        tap(button);
        settle(350ms);
    }
    void setDark(bool dark)
    {
        if (dark != theme->isDarkMode())
            theme->toggleTheme();
        settle(100ms);
    }
    // Every option's letter and look, "A:idle" and so on.
    QStringList optionLooks(int count)
    {
        QStringList looks;
        for (int i = 0; i < count; ++i) {
            QQuickItem *option = item(QStringLiteral("option_%1").arg(i));
            if (!option)
                break;
            looks << zt::findItem(option, "optionLetter")->property("text").toString() + u':' + option->property("look").toString();
        }
        return looks;
    }
    void finishGroup()
    {
        ProgressiveSessionDriver{session, [this](std::chrono::milliseconds span) { settle(span); }}.finishGroup();
    }
    // Plays the group on (spellings right, sentences in order) until it reaches `stage`.
    void finishGroupUntil(LearningStage stage)
    {
        for (int guard = 0; guard < 40 && session->currentStage() != stage && !session->isCompleted(); ++guard) {
            if (session->currentStage() == LearningStage::spelling) {
                session->spellingHelper()->setUserInput(session->currentWord()->wordData.word);
                session->submitSpellingAnswer();
                settle(1600ms);
            } else if (session->currentStage() == LearningStage::sentenceFill && session->sentenceReconstructionQuestion()) {
                session->handleSentenceReconstructionAnswer(session->sentenceReconstructionQuestion()->correctWords);
                settle(1900ms);
            } else {
                session->skipCurrentWord();
                settle(400ms);
            }
        }
    }
    // What a platform back request (the Back or Escape key) runs on the page.
    void requestBack()
    {
        QMetaObject::invokeMethod(item("progressiveLearningPage"), "handleBackRequest");
        events();
    }

    std::shared_ptr<FakeLearningSpeech> speech;
    ProgressiveLearningController *session = nullptr;
};

} // namespace

TEST_F(ProgressivePageTest, TheRouteReadsItsBookAndKindAndTheHeaderFollowsTheSession)
{
    LogUtils::resetFilters();
    open();
    EXPECT_EQ(session->vocabularyBookId(), kProgressivePageBook);
    {
        // The start's log line names the book the route gave.
        QFile log(LogWriteUtils::getIns().logFilePath);
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(log.readAll());
        EXPECT_TRUE(text.contains(QStringLiteral("控制器初始化开始，词书ID: ") + kProgressivePageBook))
            << text.right(2000).toStdString();
    }
    EXPECT_FALSE(session->isReviewMode());
    ASSERT_EQ(session->groups().size(), 2u) << "seven words in fives";
    EXPECT_EQ(textOf("groupChipText"), QStringLiteral("第1/2组"));
    EXPECT_TRUE(shown("wordDetailStage"));
    EXPECT_TRUE(shown("choiceBar")) << "the phone's compact buttons";
    EXPECT_EQ(session->stageTitle(), QStringLiteral("单词预览"));
    EXPECT_EQ(item("headerWord")->property("word").toString(), session->currentWord()->wordData.word);
    for (int i = 0; i < 5; ++i)
        rateOnScreen(QStringLiteral("knowCompactButton"));
    finishGroup();
    EXPECT_EQ(textOf("groupChipText"), QStringLiteral("第2/2组"));
}

// At the largest text size on a phone the header shows the stage's whole name, the slash, feedback
// and group chip staying inside the window, from the first stage to the review of wrong answers.
TEST_F(ProgressivePageTest, TheStagesNameStaysWholeOnAPhoneAtTheLargestTextSize)
{
    int goal = 0;
    for (const QSize size : {QSize(360, 760), QSize(320, 640)}) {
        SCOPED_TRACE(size.width());
        // Each closed session counts its words for today: the next one asks for seven more.
        goal += 7;
        drive(zf::Container::instance().find<SpService>()->setInt("daily_learning_goal", goal));
        open(size);
        ASSERT_TRUE(session->hasGroups());
        ASSERT_TRUE(zt::setTextScale(pages(), 1.6));
        settle(300ms);
        const QRectF window = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(-0.5, -0.5, 0.5, 0.5);
        const auto expectWholeHeader = [&] {
            QQuickItem *title = zt::findItem(item("progressiveAppBar"), QStringLiteral("appBarTitle"));
            ASSERT_NE(title, nullptr);
            EXPECT_EQ(title->property("text").toString(), ProgressiveLearningController::stageTitleOf(session->currentStage()));
            EXPECT_FALSE(title->property("truncated").toBool()) << title->property("text").toString().toStdString();
            for (const char *action : {"slashButton", "feedbackButton", "groupChip"}) {
                EXPECT_TRUE(shown(QString::fromLatin1(action))) << action;
                EXPECT_TRUE(window.contains(sceneRect(item(QString::fromLatin1(action))))) << action;
            }
        };
        expectWholeHeader();
        while (session->currentStage() == LearningStage::wordDetail) {
            session->handleWordDetailChoice(UserChoice::unknown);
            settle(350ms);
        }
        ASSERT_EQ(session->currentStage(), LearningStage::listening);
        expectWholeHeader();
        while (session->currentStage() == LearningStage::listening) {
            session->handleListeningAnswer(session->listeningQuestion()->correctIndex);
            settle(1600ms);
        }
        ASSERT_EQ(session->currentStage(), LearningStage::multipleChoice);
        expectWholeHeader();
        const auto &q = *session->multipleChoiceQuestion();
        session->handleMultipleChoiceAnswer((q.correctIndex + 1) % q.options.size());
        settle(1600ms);
        while (session->currentStage() == LearningStage::multipleChoice) {
            session->handleMultipleChoiceAnswer(session->multipleChoiceQuestion()->correctIndex);
            settle(1600ms);
        }
        settle(400ms);
        ASSERT_EQ(session->currentStage(), LearningStage::reviewWrong);
        expectWholeHeader();
        zf::Router::instance().reset();
        settle(600ms);
    }
}

// The matching board at the largest text size: on a 320 or 360 px phone its header wraps and the
// header, both columns and the footer stay inside the window's width; on a short window the
// board keeps room for its cards (the header scrolls with them).
TEST_F(ProgressivePageTest, TheMatchingBoardFitsAPhoneAndKeepsItsCardsInViewOnAShortWindow)
{
    int goal = 0;
    for (const QSize size : {QSize(320, 640), QSize(360, 640), QSize(760, 360)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        // Each closed session counts its words for today: the next one asks for seven more.
        goal += 7;
        drive(zf::Container::instance().find<SpService>()->setInt("daily_learning_goal", goal));
        open(size);
        ASSERT_TRUE(session->hasGroups());
        ASSERT_TRUE(zt::setTextScale(pages(), 1.6));
        while (session->currentStage() == LearningStage::wordDetail) {
            session->handleWordDetailChoice(UserChoice::know);
            settle(350ms);
        }
        finishGroupUntil(LearningStage::matching);
        ASSERT_EQ(session->currentStage(), LearningStage::matching);
        settle(400ms);
        pages().render();
        QQuickItem *stage = item("matchingStage");
        ASSERT_TRUE(zt::isShown(stage));
        const QRectF across = sceneRect(stage).adjusted(-0.5, -0.5, 0.5, 0.5);
        for (QQuickItem *text : zt::visibleTextItems(stage)) {
            const QRectF box = sceneRect(text);
            const qreal width = std::min(box.width(), text->property("contentWidth").toReal());
            const qreal left = text->property("horizontalAlignment").toInt() == Qt::AlignHCenter ? box.center().x() - width / 2 : box.left();
            EXPECT_GE(left, across.left()) << text->property("text").toString().toStdString();
            EXPECT_LE(left + width, across.right()) << text->property("text").toString().toStdString() << " runs past the window";
        }
        QQuickItem *board = item("matchingBoard");
        QQuickItem *firstCard = item("matchingCard_ru_0");
        ASSERT_NE(firstCard, nullptr);
        EXPECT_GE(board->height(), 2 * firstCard->height()) << "the board between the header and the footer is a strip";
        zf::Router::instance().reset();
        settle(600ms);
    }
}

// The sheet of a wrong spelling keeps its buttons inside the window: opened whole at the largest text
// size on a phone, and on a short window no taller than the window, its answers scrolling above the
// buttons while the sheet stays. "下一个" moves on to the next word.
TEST_F(ProgressivePageTest, TheWrongSpellingsSheetKeepsItsButtonsInTheWindow)
{
    const struct
    {
        QSize size;
        double scale;
        bool scrolls;
    } cases[] = {
        {QSize(360, 760), 1.6, false},
        {QSize(760, 360), 1.6, true},
        {QSize(760, 360), 1.0, true},
    };
    int goal = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1x%2 at %3").arg(c.size.width()).arg(c.size.height()).arg(c.scale).toStdString());
        // Each closed session counts its words for today: the next one asks for seven more.
        goal += 7;
        drive(zf::Container::instance().find<SpService>()->setInt("daily_learning_goal", goal));
        open(c.size);
        ASSERT_TRUE(session->hasGroups());
        ASSERT_TRUE(zt::setTextScale(pages(), c.scale));
        settle(300ms);
        while (session->currentStage() == LearningStage::wordDetail) {
            session->handleWordDetailChoice(UserChoice::unknown);
            settle(350ms);
        }
        finishGroupUntil(LearningStage::spelling);
        ASSERT_EQ(session->currentStage(), LearningStage::spelling);
        settle(400ms);
        const QString word = session->currentWord()->wordData.word;
        session->spellingHelper()->setUserInput(QStringLiteral("нет"));
        session->submitSpellingAnswer();
        settle(600ms);
        ASSERT_TRUE(shown("spellingErrorTitle"));
        const QRectF window = QRectF(QPointF(0, 0), QSizeF(c.size)).adjusted(-0.5, -0.5, 0.5, 0.5);
        QQuickItem *sheet = item("spellingErrorTitle");
        while (sheet && !sheet->inherits("QQuickPopupItem"))
            sheet = sheet->parentItem();
        ASSERT_NE(sheet, nullptr);
        EXPECT_TRUE(window.contains(sceneRect(sheet)));
        for (const char *button : {"spellingRetryButton", "spellingNextButton"})
            EXPECT_TRUE(window.contains(sceneRect(item(QString::fromLatin1(button))))) << button;
        if (c.scrolls) {
            QQuickItem *answers = item("spellingErrorSheetScroll");
            ASSERT_NE(answers, nullptr);
            pages().dragUp(answers, 80, 20);
            settle(300ms);
            EXPECT_GT(answers->property("contentY").toReal(), 0) << "the answers scroll";
            EXPECT_TRUE(shown("spellingErrorTitle")) << "the sheet stays";
        }
        tap("spellingNextButton");
        settle(400ms);
        EXPECT_FALSE(zt::isShown(item("spellingErrorTitle")));
        EXPECT_NE(session->currentWord()->wordData.word, word) << "下一个 moved on";
        zf::Router::instance().reset();
        settle(600ms);
    }
}

TEST_F(ProgressivePageTest, TheTranslationStartsHiddenForEveryWordWhenTheSettingSaysSo)
{
    auto *settings = zf::Container::instance().put<LearningStudySettings>(std::make_unique<FixedLearningStudySettings>());
    static_cast<FixedLearningStudySettings *>(settings)->setProgressivePreviewTranslationHidden(true);
    open();
    EXPECT_TRUE(shown("translationHidden"));
    EXPECT_FALSE(shown("translationText"));
    tap("translationCard");
    settle(400ms);
    EXPECT_TRUE(shown("translationText")) << "a tap reveals it";
    rateOnScreen(QStringLiteral("unknownCompactButton"));
    EXPECT_TRUE(shown("translationHidden")) << "the next word starts hidden again";
    zf::Container::instance().remove<LearningStudySettings>({}, true);
}

// A slash on the word-detail stage puts the next word where the slashed one stood: it starts as a
// new word does, its translation hidden again and its cards from the top, not with what the learner
// had revealed and scrolled to on the slashed one.
TEST_F(ProgressivePageTest, TheWordAfterASlashStartsAfresh)
{
    auto *settings = zf::Container::instance().put<LearningStudySettings>(std::make_unique<FixedLearningStudySettings>());
    static_cast<FixedLearningStudySettings *>(settings)->setProgressivePreviewTranslationHidden(true);
    attachDialogHost();
    drive(zf::Container::instance().find<SpService>()->setBool(QString::fromLatin1(DialogUtils::slashWordShownKey), true));
    open(QSize(390, 520));
    const QString slashed = session->currentWord()->wordData.word;
    tap("translationCard");
    settle(400ms);
    ASSERT_TRUE(shown("translationText"));
    QQuickItem *scroll = item("wordDetailScroll");
    const qreal top = scroll->property("originY").toReal();
    ASSERT_GT(scroll->property("contentHeight").toReal(), scroll->height() + 80) << "the cards scroll at this size";
    pages().dragUp(scroll, 200, 20);
    for (int i = 0; i < 50 && scroll->property("moving").toBool(); ++i)
        settle(100ms);
    ASSERT_GT(scroll->property("contentY").toReal(), top + 40) << "the drag scrolled the cards";

    tap("slashCompactButton");
    settle(600ms);
    ASSERT_EQ(session->currentStage(), LearningStage::wordDetail);
    ASSERT_NE(session->currentWord()->wordData.word, slashed);
    EXPECT_EQ(item("headerWord")->property("word").toString(), session->currentWord()->wordData.word);
    EXPECT_TRUE(shown("translationHidden")) << "the next word's translation starts hidden";
    EXPECT_FALSE(shown("translationText"));
    scroll = item("wordDetailScroll");
    EXPECT_EQ(scroll->property("contentY").toReal(), scroll->property("originY").toReal()) << "the next word from the top";
    zf::Container::instance().remove<LearningStudySettings>({}, true);
}

// On the later stages too a slash puts the next word where the slashed one stood: the review of a
// wrong answer and the spelling stage show it from the top of their cards, not where the learner
// had scrolled on the slashed one.
TEST_F(ProgressivePageTest, TheWordAfterASlashOnALaterStageStartsFromTheTop)
{
    struct Case
    {
        const char *name;
        LearningStage stage;
        const char *scroll;
        // A window short enough for the stage's cards to scroll.
        QSize size;
    };
    const Case cases[] = {
        {"review of a wrong answer", LearningStage::reviewWrong, "reviewScroll", QSize(390, 520)},
        {"spelling", LearningStage::spelling, "spellingScroll", QSize(390, 400)},
    };
    attachDialogHost();
    drive(zf::Container::instance().find<SpService>()->setBool(QString::fromLatin1(DialogUtils::slashWordShownKey), true));
    const auto cardsOf = [this](const QString &name) { return zt::findItems(pages().window().contentItem(), name); };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        open(c.size);
        // The case before took its slashed word out of the book.
        for (int guard = 0; guard < 10 && session->currentStage() == LearningStage::wordDetail; ++guard)
            rateOnScreen(QStringLiteral("unknownCompactButton"));
        for (int guard = 0; guard < 10 && session->currentStage() == LearningStage::listening; ++guard) {
            session->handleListeningAnswer(session->listeningQuestion()->correctIndex);
            settle(1600ms);
        }
        // Two wrong choices: the review has a word after the one slashed.
        for (int guard = 0; guard < 10 && session->currentStage() == LearningStage::multipleChoice; ++guard) {
            const auto &q = *session->multipleChoiceQuestion();
            session->handleMultipleChoiceAnswer(guard < 2 ? (q.correctIndex + 1) % int(q.options.size()) : q.correctIndex);
            settle(1600ms);
        }
        finishGroupUntil(c.stage);
        ASSERT_EQ(session->currentStage(), c.stage);
        settle(400ms);
        const QString slashed = session->currentWord()->wordData.word;
        QQuickItem *scroll = item(c.scroll);
        ASSERT_NE(scroll, nullptr);
        ASSERT_GT(scroll->property("contentHeight").toReal(), scroll->height() + 80) << "the cards scroll at this size";
        // The review card takes touches once it has come in (its fade runs on the display's time).
        ASSERT_TRUE(zt::runUntil([scroll] { return scroll->isEnabled(); }));
        pages().dragUp(scroll, 200, 20);
        for (int i = 0; i < 50 && scroll->property("moving").toBool(); ++i)
            settle(100ms);
        ASSERT_GT(scroll->property("contentY").toReal(), scroll->property("originY").toReal() + 40) << "the drag scrolled the cards";

        tap("slashButton");
        settle(600ms);
        ASSERT_EQ(session->currentStage(), c.stage);
        const QString next = session->currentWord()->wordData.word;
        ASSERT_NE(next, slashed);
        // The slashed word's card, if it still fades out, is gone once faded.
        EXPECT_TRUE(zt::runUntil([&] { return cardsOf(c.scroll).size() == 1; }));
        scroll = item(c.scroll);
        EXPECT_EQ(scroll->property("contentY").toReal(), scroll->property("originY").toReal()) << "the next word from the top";
        if (c.stage == LearningStage::reviewWrong)
            EXPECT_EQ(item("reviewWrongStage")->property("text").toString(), next);
        zf::Router::instance().reset();
        settle(600ms);
    }
}

// The learners' pronunciations and the morphology cards follow their study switches while a word
// is on screen, on the word-detail stage and on the review of wrong answers.
TEST_F(ProgressivePageTest, TheSwitchedCardsFollowTheirStudySwitches)
{
    auto *settings = static_cast<FixedLearningStudySettings *>(
        zf::Container::instance().put<LearningStudySettings>(std::make_unique<FixedLearningStudySettings>()));
    struct Switch
    {
        const char *detailSlot;
        const char *reviewSlot;
        void (FixedLearningStudySettings::*set)(bool);
    };
    const Switch switches[] = {
        {"pronunciationSharing", "reviewPronunciationSharing", &FixedLearningStudySettings::setPronunciationSharingEnabled},
        {"morphologyCard", "reviewMorphologyCard", &FixedLearningStudySettings::setMorphologyAnalysisEnabled},
    };
    open();
    ASSERT_TRUE(ProgressiveStageRules::hasCyrillic(session->currentWord()->wordData.word));
    const auto flipAndCheck = [&](const char *slot, void (FixedLearningStudySettings::*set)(bool)) {
        SCOPED_TRACE(slot);
        EXPECT_TRUE(shown(QString::fromLatin1(slot))) << "on at first";
        (settings->*set)(false);
        events();
        EXPECT_FALSE(shown(QString::fromLatin1(slot))) << "switched off for the word on screen";
        (settings->*set)(true);
        events();
        EXPECT_TRUE(shown(QString::fromLatin1(slot))) << "back when switched on";
    };
    for (const Switch &s : switches)
        flipAndCheck(s.detailSlot, s.set);

    // One wrong choice sends its word to the review.
    for (int i = 0; i < 5; ++i)
        rateOnScreen(QStringLiteral("unknownCompactButton"));
    for (int guard = 0; guard < 10 && session->currentStage() == LearningStage::listening; ++guard) {
        session->handleListeningAnswer(session->listeningQuestion()->correctIndex);
        settle(1600ms);
    }
    ASSERT_EQ(session->currentStage(), LearningStage::multipleChoice);
    session->handleMultipleChoiceAnswer((session->multipleChoiceQuestion()->correctIndex + 1) % 4);
    settle(1600ms);
    for (int guard = 0; guard < 10 && session->currentStage() == LearningStage::multipleChoice; ++guard) {
        session->handleMultipleChoiceAnswer(session->multipleChoiceQuestion()->correctIndex);
        settle(1600ms);
    }
    ASSERT_EQ(session->currentStage(), LearningStage::reviewWrong);
    settle(400ms);
    for (const Switch &s : switches)
        flipAndCheck(s.reviewSlot, s.set);
    zf::Container::instance().remove<LearningStudySettings>({}, true);
}

TEST_F(ProgressivePageTest, ListeningOptionsShowTheirVerdictAndTheReviewFollows)
{
    open();
    for (int i = 0; i < 5; ++i)
        rateOnScreen(QStringLiteral("unknownCompactButton"));
    ASSERT_EQ(session->currentStage(), LearningStage::listening);
    EXPECT_EQ(session->stageTitle(), QStringLiteral("听音选词"));
    EXPECT_TRUE(shown("listeningHint"));
    const int right = session->listeningQuestion()->correctIndex;
    const int wrong = (right + 1) % 4;
    EXPECT_EQ(optionLooks(6), (QStringList{"A:idle", "B:idle", "C:idle", "D:idle"}));
    tap(QStringLiteral("option_%1").arg(wrong));
    const QStringList looks = optionLooks(4);
    EXPECT_EQ(looks.at(wrong).mid(2), "chosenWrong");
    EXPECT_EQ(looks.at(right).mid(2), "right");
    EXPECT_FALSE(shown("listeningHint")) << "the hint goes once an option is chosen";
    tap(QStringLiteral("option_%1").arg(right));
    EXPECT_EQ(optionLooks(4).at(right).mid(2), "right") << "no second answer during the verdict";
    settle(1600ms);
    EXPECT_TRUE(shown("listeningHint")) << "back with the next question";
    for (int i = 0; i < 4; ++i) {
        session->handleListeningAnswer(session->listeningQuestion()->correctIndex);
        settle(1600ms);
    }
    ASSERT_EQ(session->currentStage(), LearningStage::multipleChoice);
    EXPECT_TRUE(shown("multipleChoiceStage"));
    EXPECT_EQ(textOf("choiceHintText"), QStringLiteral("请选择正确的中文翻译"));
    tap(QStringLiteral("option_%1").arg((session->multipleChoiceQuestion()->correctIndex + 1) % 4));
    EXPECT_EQ(textOf("choiceHintText"), QStringLiteral("正在自动进入下一题..."));
    settle(1600ms);
    for (int i = 0; i < 4; ++i) {
        session->handleMultipleChoiceAnswer(session->multipleChoiceQuestion()->correctIndex);
        settle(1600ms);
    }
    ASSERT_EQ(session->currentStage(), LearningStage::reviewWrong);
    EXPECT_TRUE(shown("reviewWrongStage"));
    EXPECT_TRUE(shown("continueButton"));
    // The card takes taps once it has come in (its fade runs on the display's time).
    EXPECT_TRUE(zt::runUntil([this] { return item("reviewWrongStage")->isEnabled(); }));
    tap("continueButton");
    settle(400ms);
    EXPECT_EQ(session->currentStage(), LearningStage::spelling) << "the review's last word leads on to spelling";
}

// The review card draws its favourite heart, and when "继续学习" moves on, the outgoing card keeps
// its own word while it fades and passes no tap, above the card of the next word.
TEST_F(ProgressivePageTest, TheReviewCardShowsItsHeartAndTheOutgoingCardKeepsItsWord)
{
    open();
    for (int i = 0; i < 5; ++i)
        rateOnScreen(QStringLiteral("unknownCompactButton"));
    for (int guard = 0; guard < 10 && session->currentStage() == LearningStage::listening; ++guard) {
        session->handleListeningAnswer(session->listeningQuestion()->correctIndex);
        settle(1600ms);
    }
    // Two wrong choices: the review has two words.
    for (int guard = 0; guard < 10 && session->currentStage() == LearningStage::multipleChoice; ++guard) {
        const auto &q = *session->multipleChoiceQuestion();
        session->handleMultipleChoiceAnswer(guard < 2 ? (q.correctIndex + 1) % int(q.options.size()) : q.correctIndex);
        settle(1600ms);
    }
    ASSERT_EQ(session->currentStage(), LearningStage::reviewWrong);
    settle(400ms);

    QQuickItem *heart = item("favoriteHeart");
    ASSERT_TRUE(zt::isShown(heart));
    const QImage frame = pages().render();
    const qreal ratio = frame.width() / pages().window().width();
    const QRect box = QRectF(sceneRect(heart).topLeft() * ratio, sceneRect(heart).size() * ratio).toRect();
    int inked = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            inked += qGray(frame.pixel(x, y)) < 200;
    EXPECT_GT(inked, 5) << "the heart's outline is drawn over the light card";

    const QString first = session->currentWord()->wordData.word;
    // The card takes taps once it has come in (its fade runs on the display's time).
    EXPECT_TRUE(zt::runUntil([this] { return item("reviewWrongStage")->isEnabled(); }));
    tap("continueButton");
    const QList<QQuickItem *> cards = zt::findItems(pages().window().contentItem(), QStringLiteral("reviewWrongStage"));
    ASSERT_EQ(cards.size(), 2) << "the outgoing card fades out above the next one";
    QQuickItem *outgoing = cards.at(0)->z() > cards.at(1)->z() ? cards.at(0) : cards.at(1);
    QQuickItem *incoming = outgoing == cards.at(0) ? cards.at(1) : cards.at(0);
    // Both fades hold where they are while the cards are looked at: on a busy machine the
    // display's time would otherwise end them before the checks.
    QObject *fadeIn = incoming->findChild<QObject *>(QStringLiteral("reviewIn"));
    QObject *fadeOut = outgoing->findChild<QObject *>(QStringLiteral("reviewOut"));
    ASSERT_NE(fadeIn, nullptr);
    ASSERT_NE(fadeOut, nullptr);
    const bool caughtFadingIn = fadeIn->property("running").toBool();
    fadeIn->setProperty("paused", true);
    fadeOut->setProperty("paused", true);
    EXPECT_EQ(outgoing->property("text").toString(), first);
    EXPECT_EQ(incoming->property("text").toString(), session->currentWord()->wordData.word);
    EXPECT_NE(incoming->property("text").toString(), first);
    EXPECT_FALSE(outgoing->isEnabled()) << "the leaving card takes no taps";
    if (caughtFadingIn) {
        EXPECT_FALSE(incoming->isEnabled()) << "a quick second tap does not skip the word just brought";
        const QString second = session->currentWord()->wordData.word;
        QQuickItem *button = zt::findItem(incoming, QStringLiteral("continueButton"));
        ASSERT_NE(button, nullptr);
        pages().tap(button);
        EXPECT_EQ(session->currentWord()->wordData.word, second);
    }
    fadeIn->setProperty("paused", false);
    fadeOut->setProperty("paused", false);
    EXPECT_TRUE(zt::runUntil([this] {
        return zt::findItems(pages().window().contentItem(), QStringLiteral("reviewWrongStage")).size() == 1;
    })) << "the outgoing card goes once faded";
    EXPECT_EQ(item("reviewWrongStage"), incoming);
    EXPECT_TRUE(zt::runUntil([incoming] { return incoming->isEnabled(); }));
}

TEST_F(ProgressivePageTest, TheExitDialogGuardsAnUnfinishedSession)
{
    open();
    const int depth = zf::Router::instance().depth();
    requestBack();
    settle(400ms);
    EXPECT_TRUE(shown("exitDialogTitle"));
    EXPECT_TRUE(screenshot(QStringLiteral("progressive-exit-dialog-phone.png")));
    tap("stayButton");
    settle(400ms);
    EXPECT_EQ(zf::Router::instance().depth(), depth);
    EXPECT_EQ(zf::Container::instance().tryFind<ProgressiveLearningController>(), session) << "the session goes on";
}

// On a short window at the largest text size the exit dialog stays inside the window and its body
// scrolls, so that both its buttons can be reached; opened again, it starts from its top.
TEST_F(ProgressivePageTest, TheExitDialogsButtonsAreReachedOnAShortWindow)
{
    open(QSize(400, 300));
    ASSERT_TRUE(zt::setTextScale(pages(), 1.6));
    settle(300ms);
    const QRectF window = QRectF(QPointF(0, 0), QSizeF(pages().window().size())).adjusted(-0.5, -0.5, 0.5, 0.5);
    const auto inWindow = [&](const char *name) { return window.contains(sceneRect(item(QString::fromLatin1(name)))); };
    requestBack();
    settle(400ms);
    ASSERT_TRUE(shown("exitDialogTitle"));
    pages().flickUp(item("exitDialogTitle"), 2);
    EXPECT_TRUE(inWindow("stayButton"));
    EXPECT_TRUE(inWindow("leaveButton"));
    tap("stayButton");
    settle(400ms);
    ASSERT_FALSE(zt::isShown(item("exitDialogTitle")));

    requestBack();
    settle(400ms);
    EXPECT_TRUE(inWindow("exitDialogTitle")) << "opened again from its top";
    pages().flickUp(item("exitDialogTitle"), 2);
    ASSERT_TRUE(inWindow("leaveButton"));
    tap("leaveButton");
    settle(400ms);
    EXPECT_FALSE(zt::isShown(item("exitDialogTitle"))) << "确认退出 is reached";
}

// A session that is not completed asks before a platform back leaves it, also when it has no
// words to show; the Escape key is such a request.
TEST_F(ProgressivePageTest, EveryBackKeyOnASessionNotCompletedAsksFirst)
{
    const struct
    {
        const char *name;
        std::optional<QByteArray> body;
    } cases[] = {
        {"words to learn", std::nullopt},
        {"load failed", R"({"code":500})"},
        {"goal reached", R"({"code":6202})"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.body)
            backend.setFault(VocabularyApi::learningWordsPath, zt::StandInFault{.status = 200, .body = *c.body});
        open(phone);
        ASSERT_EQ(shown("progressiveEmptyState"), c.body.has_value());
        const int depth = zf::Router::instance().depth();
        QTest::keyClick(&pages().window(), Qt::Key_Escape);
        settle(400ms);
        EXPECT_TRUE(shown("exitDialogTitle"));
        tap("stayButton");
        settle(400ms);
        EXPECT_FALSE(zt::isShown(item("exitDialogTitle")));
        EXPECT_EQ(zf::Router::instance().depth(), depth) << "继续学习 keeps the page";
        backend.clearFaults();
        zf::Router::instance().reset();
        settle(600ms);
    }
}

TEST_F(ProgressivePageTest, TheCompletionCountsByThePagesMeasure)
{
    open();
    for (int i = 0; i < 3; ++i)
        rateOnScreen(QStringLiteral("knowCompactButton"));
    rateOnScreen(QStringLiteral("unknownCompactButton"));
    rateOnScreen(QStringLiteral("unknownCompactButton"));
    for (int i = 0; i < 2; ++i) {
        session->handleListeningAnswer(session->listeningQuestion()->correctIndex);
        settle(1600ms);
    }
    for (int i = 0; i < 2; ++i) {
        const auto &q = *session->multipleChoiceQuestion();
        session->handleMultipleChoiceAnswer((q.correctIndex + 1) % q.options.size());
        settle(1600ms);
    }
    session->skipCurrentWord();
    session->skipCurrentWord();
    settle(400ms);
    // Both unknown words misspelt once and then skipped.
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(session->currentStage(), LearningStage::spelling);
        session->spellingHelper()->setUserInput(QStringLiteral("нет"));
        session->submitSpellingAnswer();
        settle(100ms);
        session->skipSpellingWord();
        settle(400ms);
    }
    finishGroup();
    ASSERT_EQ(session->currentGroupIndex(), 1);
    rateOnScreen(QStringLiteral("knowCompactButton"));
    rateOnScreen(QStringLiteral("knowCompactButton"));
    finishGroup();
    ASSERT_TRUE(session->isCompleted());
    settle(800ms);
    EXPECT_TRUE(shown("progressiveCompletion"));
    const QVariantMap stats = session->completionStatistics();
    EXPECT_EQ(stats.value("total").toInt(), 7);
    EXPECT_EQ(stats.value("correct").toInt(), 5);
    EXPECT_EQ(session->completion()->totalCount(), 7);
    EXPECT_TRUE(session->completion()->hasLearnAgain());
    EXPECT_FALSE(session->completion()->hasReviewAgain());
    EXPECT_EQ(session->groupProgressText(), QStringLiteral("第2/2组"));
    const int depth = zf::Router::instance().depth();
    requestBack();
    EXPECT_FALSE(zt::isShown(item("exitDialogTitle"))) << "a finished session leaves without asking";
    EXPECT_LE(zf::Router::instance().depth(), depth);
}

TEST_F(ProgressivePageTest, StageRulesOfTheViews)
{
    EXPECT_EQ(ProgressiveStageRules::optionLetter(0), "A");
    EXPECT_EQ(ProgressiveStageRules::optionLetter(4), "E");
    const QString hundred(100, u'я');
    EXPECT_EQ(ProgressiveStageRules::collapsedExplanation(hundred), hundred);
    EXPECT_EQ(ProgressiveStageRules::collapsedExplanation(hundred + u'ё'), hundred + QStringLiteral("..."));
    EXPECT_EQ(ProgressiveStageRules::cardGap(600), 12);
    // The IPA line: the word's own transcription; worked out only without one (a one-vowel word is
    // stressed on its vowel), never from a bare word of two syllables when the book has its line.
    EXPECT_EQ(ProgressiveStageRules::ipaLine(QStringLiteral("замок"), QStringLiteral(" [zɐˈmok] ")), QStringLiteral("[zɐˈmok]"));
    EXPECT_EQ(ProgressiveStageRules::ipaLine(QStringLiteral("дом"), QString()), QStringLiteral("[dom]"));
    EXPECT_EQ(ProgressiveStageRules::ipaLine(QStringLiteral("дом"), QStringLiteral("дом")), QStringLiteral("[dom]"))
        << "a line that is no bracketed transcription is not shown as one";
    EXPECT_EQ(ProgressiveStageRules::cardGap(601), 16);
    EXPECT_EQ(ProgressiveStageRules::cardGap(840), 16);
    EXPECT_EQ(ProgressiveStageRules::headerGap(840), 16);
    EXPECT_EQ(ProgressiveStageRules::cardGap(841), 24);
    EXPECT_EQ(ProgressiveStageRules::headerGap(841), 24);
    EXPECT_EQ(ProgressiveStageRules::optionLook(-1, 0, 0), "idle");
    EXPECT_EQ(ProgressiveStageRules::optionLook(2, 2, 2), "chosenRight");
    EXPECT_EQ(ProgressiveStageRules::optionLook(2, 2, 1), "chosenWrong");
    EXPECT_EQ(ProgressiveStageRules::optionLook(2, 1, 1), "right");
    EXPECT_EQ(ProgressiveStageRules::optionLook(2, 0, 1), "faded");
}

// Each reason for having no words shows its own icon in the primary colour.
TEST_F(ProgressivePageTest, TheEmptyPageShowsTheReasonsIcon)
{
    const struct
    {
        const char *name;
        QByteArray body;
        const char *icon;
    } cases[] = {
        {"goal reached", R"({"code":6202})", "flag_circle"},
        {"nothing due", R"({"code":2302})", "calendar_today"},
        {"nothing new", R"({"code":2000,"data":{"words":[]}})", "menu_book"},
        {"load failed", R"({"code":500})", "wifi_off"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        backend.setFault(VocabularyApi::learningWordsPath, zt::StandInFault{.status = 200, .body = c.body});
        open(phone);
        ASSERT_TRUE(shown("progressiveEmptyState"));
        EXPECT_EQ(textOf("emptyStateIcon"), QString::fromLatin1(c.icon));
        EXPECT_EQ(item("emptyStateIcon")->property("color").value<QColor>(), DesignTokens::primary());
        backend.clearFaults();
        zf::Router::instance().reset();
        settle(600ms);
    }
}

TEST_F(ProgressivePageTest, Pictures)
{
    int goal = 0;
    for (const Shot &shot : shots()) {
        SCOPED_TRACE(shot.name);
        setDark(shot.dark);
        // Each closed session counts its words for today: the next one asks for seven more.
        goal += 7;
        drive(zf::Container::instance().find<SpService>()->setInt("daily_learning_goal", goal));
        open(shot.size);
        ASSERT_TRUE(session->hasGroups());
        EXPECT_TRUE(screenshot(QStringLiteral("progressive-word-detail-%1.png").arg(QString::fromLatin1(shot.name))));
        for (int i = 0; i < 5; ++i) {
            session->handleWordDetailChoice(UserChoice::unknown);
            settle(350ms);
        }
        settle(400ms);
        EXPECT_TRUE(screenshot(QStringLiteral("progressive-listening-%1.png").arg(QString::fromLatin1(shot.name))));
        for (int i = 0; i < 5; ++i) {
            session->handleListeningAnswer(session->listeningQuestion()->correctIndex);
            settle(1600ms);
        }
        ASSERT_TRUE(session->multipleChoiceQuestion());
        const auto &q = *session->multipleChoiceQuestion();
        session->handleMultipleChoiceAnswer((q.correctIndex + 1) % q.options.size());
        // Long enough for the verdict's 200 ms change of look to finish (the animations run on
        // the real clock, a fraction of the fake one here), well within its 1.5 s.
        settle(700ms);
        EXPECT_TRUE(screenshot(QStringLiteral("progressive-choice-%1.png").arg(QString::fromLatin1(shot.name))));
        settle(1600ms);
        for (int i = 0; i < 4; ++i) {
            session->handleMultipleChoiceAnswer(session->multipleChoiceQuestion()->correctIndex);
            settle(1600ms);
        }
        settle(400ms);
        EXPECT_TRUE(screenshot(QStringLiteral("progressive-review-%1.png").arg(QString::fromLatin1(shot.name))));
        zf::Router::instance().reset();
        settle(600ms);
    }
    setDark(false);
}

// The later stages on the page: spelling with tiles (light) or the keyboard (dark), a wrong
// answer's sheet, the sentence being rebuilt and the board with right and wrong pairs.
TEST_F(ProgressivePageTest, PicturesOfTheLaterStages)
{
    int goal = 0;
    for (const Shot &shot : shots()) {
        SCOPED_TRACE(shot.name);
        setDark(shot.dark);
        const QString name = QString::fromLatin1(shot.name);
        drive(zf::Container::instance().find<SpService>()->setBool(fixtureUserId + "progressiveSpellingKeyboardEnabled", shot.dark));
        goal += 7;
        drive(zf::Container::instance().find<SpService>()->setInt("daily_learning_goal", goal));
        open(shot.size);
        ASSERT_TRUE(session->hasGroups());
        for (int i = 0; i < 5; ++i) {
            session->handleWordDetailChoice(UserChoice::unknown);
            settle(350ms);
        }
        for (int i = 0; i < 5; ++i) {
            session->handleListeningAnswer(session->listeningQuestion()->correctIndex);
            settle(1600ms);
        }
        for (int i = 0; i < 5; ++i) {
            session->handleMultipleChoiceAnswer(session->multipleChoiceQuestion()->correctIndex);
            settle(1600ms);
        }
        ASSERT_EQ(session->currentStage(), LearningStage::spelling);
        settle(400ms);
        // A longer word first, for the picture.
        while (session->currentWord()->wordData.word.size() < 2) {
            session->skipSpellingWord();
            settle(100ms);
        }
        const QString word = session->currentWord()->wordData.word;
        if (shot.dark) {
            item("spellingField")->setProperty("text", word.left(2));
        } else {
            auto *state = item("spellingStage")->findChild<SpellingStageState *>();
            ASSERT_NE(state, nullptr);
            for (int i = 0; i < 2; ++i) {
                const QStringList tiles = state->tiles();
                const QVariantList used = state->tileUsed();
                for (int t = 0; t < tiles.size(); ++t)
                    if (tiles.at(t) == word.at(i) && !used.at(t).toBool()) {
                        tap(QStringLiteral("spellingTile%1").arg(t));
                        break;
                    }
            }
        }
        events();
        EXPECT_TRUE(screenshot(QStringLiteral("progressive-spelling-%1.png").arg(name)));
        session->spellingHelper()->setUserInput(QStringLiteral("нет"));
        session->submitSpellingAnswer();
        settle(600ms);
        EXPECT_TRUE(shown("spellingErrorTitle"));
        EXPECT_TRUE(screenshot(QStringLiteral("progressive-spelling-error-%1.png").arg(name)));
        tap("spellingNextButton");
        settle(400ms);
        finishGroupUntil(LearningStage::sentenceFill);
        ASSERT_EQ(session->currentStage(), LearningStage::sentenceFill);
        settle(100ms);
        const QStringList words = session->sentenceReconstructionQuestion()->correctWords;
        const QStringList bank = session->sentenceReconstructionQuestion()->shuffledWords;
        for (int i = 0; i < 2 && i < words.size(); ++i)
            tap(QStringLiteral("sentenceBankWord%1").arg(bank.indexOf(words.at(i))));
        settle(300ms); // the placed words greyed
        EXPECT_TRUE(screenshot(QStringLiteral("progressive-sentence-%1.png").arg(name)));
        finishGroupUntil(LearningStage::matching);
        ASSERT_EQ(session->currentStage(), LearningStage::matching);
        settle(100ms);
        const MatchingGameData board = *session->matchingHelper()->gameData();
        for (int pair = 0; pair < 2; ++pair) {
            tap(QStringLiteral("matchingCard_ru_%1").arg(board.russianOrder.indexOf(pair)));
            tap(QStringLiteral("matchingCard_zh_%1").arg(board.chineseOrder.indexOf(pair)));
        }
        tap(QStringLiteral("matchingCard_ru_%1").arg(board.russianOrder.indexOf(2)));
        tap(QStringLiteral("matchingCard_zh_%1").arg(board.chineseOrder.indexOf(3)));
        QTest::qWait(300);
        EXPECT_TRUE(screenshot(QStringLiteral("progressive-matching-%1.png").arg(name)));
        zf::Router::instance().reset();
        settle(600ms);
    }
    setDark(false);
    drive(zf::Container::instance().find<SpService>()->setBool(fixtureUserId + "progressiveSpellingKeyboardEnabled", false));
}

// A chip dragged across the answer on the page reorders it; the page's word swipe stays out.
TEST_F(ProgressivePageTest, DraggingASentenceChipReordersWithoutSwipingTheWord)
{
    open();
    for (int i = 0; i < 5; ++i)
        rateOnScreen(QStringLiteral("knowCompactButton"));
    ASSERT_EQ(session->currentStage(), LearningStage::sentenceFill);
    settle(100ms);
    const QStringList words = session->sentenceReconstructionQuestion()->correctWords;
    const QStringList bank = session->sentenceReconstructionQuestion()->shuffledWords;
    ASSERT_GE(words.size(), 3);
    QStringList used;
    for (const QString &w : words) {
        int at = -1;
        for (int i = 0; i < bank.size() && at < 0; ++i)
            if (bank.at(i) == w && !used.contains(QString::number(i)))
                at = i;
        used << QString::number(at);
        tap(QStringLiteral("sentenceBankWord%1").arg(at));
    }
    const int index = session->currentWordIndex();
    QQuickItem *from = item("sentenceAnswerChip0");
    QQuickItem *to = item(QStringLiteral("sentenceAnswerChip%1").arg(words.size() - 1));
    ASSERT_TRUE(from && to);
    const QPoint start = sceneRect(from).center().toPoint();
    const QPoint end = sceneRect(to).center().toPoint();
    QTest::mousePress(&pages().window(), Qt::LeftButton, {}, start);
    QTest::qWait(650);
    for (int step = 1; step <= 10; ++step) {
        QTest::mouseMove(&pages().window(), start + (end - start) * step / 10);
        QTest::qWait(20);
    }
    QTest::mouseRelease(&pages().window(), Qt::LeftButton, {}, end);
    settle(800ms);
    EXPECT_EQ(session->currentWordIndex(), index) << "no word swipe";
    auto *state = item("sentenceReconstructionStage")->findChild<SentenceExerciseState *>();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->selectedWords().last(), words.first()) << "the dragged word ends where it was dropped";
}

// A horizontal drag over a stage that allows it moves between words by the drag's direction.
TEST_F(ProgressivePageTest, AHorizontalSwipeMovesBetweenWords)
{
    open();
    for (int i = 0; i < 3; ++i)
        rateOnScreen(QStringLiteral("knowCompactButton"));
    rateOnScreen(QStringLiteral("unknownCompactButton"));
    rateOnScreen(QStringLiteral("unknownCompactButton"));
    ASSERT_EQ(session->currentStage(), LearningStage::listening);
    settle(400ms);
    const QRectF area = sceneRect(item("stageArea"));
    const auto swipe = [&](int dx) {
        const QPoint start(int(area.center().x() - dx / 2), int(area.top() + area.height() * 0.3));
        QTest::mousePress(&pages().window(), Qt::LeftButton, {}, start);
        for (int step = 1; step <= 8; ++step)
            QTest::mouseMove(&pages().window(), start + QPoint(dx * step / 8, 0), 16);
        QTest::mouseRelease(&pages().window(), Qt::LeftButton, {}, start + QPoint(dx, 0), 16);
        settle(900ms);
    };
    ASSERT_EQ(session->currentWordIndex(), 0);
    swipe(200);
    EXPECT_EQ(session->currentWordIndex(), 1) << "a swipe to the right goes on";
    swipe(-200);
    EXPECT_EQ(session->currentWordIndex(), 0) << "a swipe to the left goes back";
}


// The sentence stage's hint sheet takes the Escape and Back keys while open: they close it, and the
// page under it neither asks to leave nor leaves; closed, it gives the keys back to the page.
TEST_F(ProgressivePageTest, TheSentenceHintSheetTakesTheBackKeysAndGivesThemBack)
{
    open();
    for (int i = 0; i < 5; ++i)
        rateOnScreen(QStringLiteral("knowCompactButton"));
    ASSERT_EQ(session->currentStage(), LearningStage::sentenceFill);
    settle(100ms);
    const int depth = zf::Router::instance().depth();
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Back}) {
        SCOPED_TRACE(key == Qt::Key_Escape ? "Escape" : "Back");
        tap("sentenceHintButton");
        settle(400ms);
        ASSERT_TRUE(shown("sentenceHintText"));
        QTest::keyClick(&pages().window(), key);
        settle(400ms);
        EXPECT_FALSE(shown("sentenceHintText")) << "the key closes the sheet";
        EXPECT_FALSE(zt::isShown(item("exitDialogTitle"))) << "the page below never sees the key";
        EXPECT_EQ(zf::Router::instance().depth(), depth);
        EXPECT_EQ(session->currentStage(), LearningStage::sentenceFill);
    }
    QTest::keyClick(&pages().window(), Qt::Key_Escape);
    settle(400ms);
    EXPECT_TRUE(shown("exitDialogTitle")) << "with the sheet closed the page takes the key again";
}

// 斩 in the header on the listening stage: the options on screen become the next word's, and the
// answer tapped is that word's. A slash of the word just answered, made while its verdict shows,
// leaves every other word of the stage to be asked once.
TEST_F(ProgressivePageTest, ASlashOnTheListeningStageAsksTheWordNowCurrent)
{
    attachDialogHost();
    drive(zf::Container::instance().find<SpService>()->setBool(QString::fromLatin1(DialogUtils::slashWordShownKey), true));
    open();
    for (int i = 0; i < 5; ++i)
        rateOnScreen(QStringLiteral("unknownCompactButton"));
    ASSERT_EQ(session->currentStage(), LearningStage::listening);
    const auto optionsOnScreen = [this] {
        QStringList texts;
        for (int i = 0; i < 4; ++i)
            if (QQuickItem *option = item(QStringLiteral("option_%1").arg(i)))
                texts << zt::findItem(option, "optionText")->property("text").toString();
        return texts;
    };
    const auto resultOf = [this](const QString &word) -> std::optional<bool> {
        for (const auto &w : *session->groups().at(0).words)
            if (w->wordData.word == word)
                return w->listeningCorrect;
        return std::nullopt;
    };
    const auto tapRightOption = [&](const QString &word) {
        const int right = int(optionsOnScreen().indexOf(word));
        ASSERT_GE(right, 0) << "the options on screen are " << optionsOnScreen().join(u' ').toStdString() << ", not "
                            << word.toStdString() << "'s";
        tap(QStringLiteral("option_%1").arg(right));
    };

    const QString first = session->currentWord()->wordData.word;
    tap("slashButton");
    settle(600ms);
    const QString next = session->currentWord()->wordData.word;
    ASSERT_NE(next, first);
    tapRightOption(next);
    settle(100ms);
    // Slashed while its verdict shows.
    tap("slashButton");
    settle(1600ms);
    QStringList asked;
    for (int guard = 0; guard < 6 && session->currentStage() == LearningStage::listening; ++guard) {
        const QString word = session->currentWord()->wordData.word;
        asked << word;
        tapRightOption(word);
        settle(1600ms);
        EXPECT_EQ(resultOf(word), std::optional<bool>(true)) << word.toStdString();
    }
    QStringList rest;
    for (const auto &w : *session->groups().at(0).words)
        rest << w->wordData.word;
    asked.sort();
    rest.sort();
    EXPECT_EQ(asked, rest) << "each word left is asked once";
    EXPECT_EQ(rest.size(), 3);
    EXPECT_EQ(session->currentStage(), LearningStage::multipleChoice);
}

namespace {

struct SlashCase
{
    const char *name;
    LearningStage stage;
    // Words of the stage answered before the slash.
    int answeredBefore;
    // The word is answered first and the dialog confirmed once the next word is on screen.
    bool confirmedAfterTheMove;
};

void PrintTo(const SlashCase &c, std::ostream *os) { *os << c.name; }

// Each case on a fresh day: a slash leaves the word out of the book's later loads.
class ProgressiveSlashTest : public ProgressivePageTest, public testing::WithParamInterface<SlashCase>
{
};

} // namespace

// 斩 part way through a question stage: the slashed word leaves the stage, every other word of
// the stage is put to the learner exactly once, and the words answered before keep their answers.
// The slash comes at a later place of the stage, on its last word, on a word answered whose
// verdict shows while the dialog stays open over the move to the next word, and on the choice
// stage after the listening one.
TEST_P(ProgressiveSlashTest, ASlashPartWayThroughAStageAsksEveryOtherWordOnce)
{
    const SlashCase &c = GetParam();
    attachDialogHost();
    auto *sp = zf::Container::instance().find<SpService>();
    // The right option of the question on screen, tapped.
    const auto answerRight = [this](LearningStage stage) {
        if (stage == LearningStage::listening)
            session->handleListeningAnswer(session->listeningQuestion()->correctIndex);
        else
            session->handleMultipleChoiceAnswer(session->multipleChoiceQuestion()->correctIndex);
    };
    const auto resultOf = [this](LearningStage stage, const QString &word) -> std::optional<bool> {
        for (const auto &w : *session->groups().at(0).words)
            if (w->wordData.word == word)
                return stage == LearningStage::listening ? w->listeningCorrect : w->multipleChoiceCorrect;
        return std::nullopt;
    };
    drive(sp->setBool(QString::fromLatin1(DialogUtils::slashWordShownKey), !c.confirmedAfterTheMove));
    open();
    for (int i = 0; i < 5; ++i)
        rateOnScreen(QStringLiteral("unknownCompactButton"));
    for (int guard = 0; guard < 10 && session->currentStage() != c.stage; ++guard) {
        answerRight(session->currentStage());
        settle(1600ms);
    }
    ASSERT_EQ(session->currentStage(), c.stage);
    ASSERT_EQ(session->groups().at(0).words->size(), 5);

    QStringList asked;
    for (int i = 0; i < c.answeredBefore; ++i) {
        asked << session->currentWord()->wordData.word;
        answerRight(c.stage);
        settle(1600ms);
    }
    ASSERT_EQ(session->currentWordIndex(), c.answeredBefore);
    const QString slashed = session->currentWord()->wordData.word;
    if (c.confirmedAfterTheMove) {
        answerRight(c.stage);
        settle(100ms);
        tap("slashButton");
        events();
        const QVariantMap dialog = DialogCenter::instance().current();
        ASSERT_FALSE(dialog.isEmpty()) << "the slash asks first";
        settle(1600ms);
        ASSERT_NE(session->currentWord()->wordData.word, slashed) << "the next word came while the dialog was open";
        DialogCenter::instance().confirm(dialog.value("id").toInt());
    } else {
        tap("slashButton");
    }
    settle(600ms);
    for (int guard = 0; guard < 8 && session->currentStage() == c.stage; ++guard) {
        asked << session->currentWord()->wordData.word;
        answerRight(c.stage);
        settle(1600ms);
    }

    QStringList rest;
    for (const auto &w : *session->groups().at(0).words) {
        rest << w->wordData.word;
        EXPECT_EQ(resultOf(c.stage, w->wordData.word), std::optional<bool>(true)) << w->wordData.word.toStdString();
    }
    EXPECT_FALSE(rest.contains(slashed)) << "the slashed word has left the group";
    asked.sort();
    rest.sort();
    EXPECT_EQ(asked, rest) << "each word left is asked once";
    EXPECT_NE(session->currentStage(), c.stage);
    EXPECT_EQ(session->currentWordIndex(), 0) << "the next stage starts on its first word";
}

const SlashCase kSlashCases[] = {
    {"SecondOfTheListening", LearningStage::listening, 1, false},
    {"ThirdOfTheListening", LearningStage::listening, 2, false},
    {"LastOfTheListening", LearningStage::listening, 4, false},
    {"ThirdAnsweredConfirmedOnTheFourth", LearningStage::listening, 2, true},
    {"FourthOfTheChoices", LearningStage::multipleChoice, 3, false},
};

INSTANTIATE_TEST_SUITE_P(Places, ProgressiveSlashTest, testing::ValuesIn(kSlashCases),
                         [](const testing::TestParamInfo<SlashCase> &info) { return std::string(info.param.name); });

// A button of the word on its way out, tapped while the move to the next word still waits: 斩 in
// the pause after a right spelling, "继续学习" while a swipe on the review card stops the speech and
// settles. Each case then plays its stage to its end: every word of the stage is put to the
// learner once (the slashed one aside), and the stage after it starts on its first word.
TEST_F(ProgressivePageTest, AButtonTappedWhileTheMoveToTheNextWordWaitsPassesNoWordOver)
{
    struct Case
    {
        const char *name;
        LearningStage stage;
        // Multiple-choice answers given wrong on the way: the review's words.
        int wrongChoices;
        // The tap takes the word answered out of the session.
        bool slashes;
    };
    const Case cases[] = {
        {"slash in the pause after a right spelling", LearningStage::spelling, 0, true},
        {"继续学习 while a swipe on the review card waits", LearningStage::reviewWrong, 3, false},
    };
    attachDialogHost();
    drive(zf::Container::instance().find<SpService>()->setBool(QString::fromLatin1(DialogUtils::slashWordShownKey), true));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        open();
        for (int i = 0; i < 5; ++i) {
            session->handleWordDetailChoice(UserChoice::unknown);
            settle(350ms);
        }
        for (int guard = 0; guard < 10 && session->currentStage() == LearningStage::listening; ++guard) {
            session->handleListeningAnswer(session->listeningQuestion()->correctIndex);
            settle(1600ms);
        }
        for (int guard = 0; guard < 10 && session->currentStage() == LearningStage::multipleChoice; ++guard) {
            const auto &q = *session->multipleChoiceQuestion();
            session->handleMultipleChoiceAnswer(guard < c.wrongChoices ? (q.correctIndex + 1) % int(q.options.size())
                                                                       : q.correctIndex);
            settle(1600ms);
        }
        ASSERT_EQ(session->currentStage(), c.stage);
        settle(400ms);

        QStringList expected;
        for (const auto &w : *session->groups().at(0).words)
            if (c.stage == LearningStage::spelling || w->multipleChoiceCorrect == std::optional<bool>(false))
                expected << w->wordData.word;
        const auto cardIn = [this] { return zt::runUntil([this] { return item("reviewWrongStage")->isEnabled(); }); };
        // The word's letters tapped in order, then "提交答案".
        const auto spellRight = [this](const QString &word) {
            // The stage takes its next word with the frame after the move.
            events();
            auto *state = item("spellingStage")->findChild<SpellingStageState *>();
            ASSERT_NE(state, nullptr);
            for (const QChar letter : word) {
                const QStringList tiles = state->tiles();
                const QVariantList used = state->tileUsed();
                for (int t = 0; t < tiles.size(); ++t)
                    if (tiles.at(t) == QString(letter) && !used.at(t).toBool()) {
                        tap(QStringLiteral("spellingTile%1").arg(t));
                        break;
                    }
            }
            tap("spellingSubmitButton");
        };

        QStringList put{session->currentWord()->wordData.word};
        if (c.stage == LearningStage::spelling) {
            spellRight(put.first());
            ASSERT_TRUE(shown("spellingSuccess")) << "the pause before the next word";
            tap("slashButton");
            settle(300ms);
            EXPECT_FALSE(shown("spellingErrorTitle")) << "the word taking the slashed one's place is no wrong answer";
            settle(1300ms);
        } else {
            ASSERT_TRUE(cardIn());
            const QRectF area = sceneRect(item("stageArea"));
            const QPoint start(int(area.center().x() - 100), int(area.top() + area.height() * 0.3));
            QTest::mousePress(&pages().window(), Qt::LeftButton, {}, start);
            for (int step = 1; step <= 8; ++step)
                QTest::mouseMove(&pages().window(), start + QPoint(200 * step / 8, 0), 16);
            QTest::mouseRelease(&pages().window(), Qt::LeftButton, {}, start + QPoint(200, 0), 16);
            events();
            tap("continueButton");
            settle(900ms);
        }
        for (int guard = 0; guard < 8 && session->currentStage() == c.stage; ++guard) {
            const QString word = session->currentWord()->wordData.word;
            put << word;
            if (c.stage == LearningStage::spelling) {
                spellRight(word);
                settle(1600ms);
            } else {
                ASSERT_TRUE(cardIn());
                tap("continueButton");
                settle(400ms);
            }
        }
        if (c.slashes) {
            expected.removeOne(put.first());
            put.removeFirst();
        }
        put.sort();
        expected.sort();
        EXPECT_EQ(put, expected) << "each word of the stage once";
        EXPECT_NE(session->currentStage(), c.stage);
        EXPECT_EQ(session->currentWordIndex(), 0) << "the next stage starts on its first word";
        zf::Router::instance().reset();
        settle(600ms);
    }
}
