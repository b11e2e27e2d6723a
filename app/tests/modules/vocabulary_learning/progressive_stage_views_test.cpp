// The spelling, sentence and matching stage views offscreen over a session on handed-over words:
// tiles and slots, submit gating, the success overlay's wait, one error sheet per wrong answer,
// keyboard or tiles from the learner's setting (also signed out), the sentence's reorder and its
// answer to the session, the matching board's looks, shakes, footer and the listener it leaves.
#include "fake_learning_speech.h"
#include "learning_screens_fixture.h"
#include "progressive_session_driver.h"

#include "global/services/app_lifecycle_service.h"
#include "base/sp_service.h"
#include "global/services/theme_service.h"
#include "modules/vocabulary_learning/progressive_learning/progressive_learning_controller.h"
#include "modules/vocabulary_learning/progressive_stages/matching_stage_state.h"
#include "modules/vocabulary_learning/progressive_stages/sentence_reconstruction_stage_state.h"
#include "modules/vocabulary_learning/progressive_stages/spelling_stage_state.h"
#include "vocabulary_learning_pages.h"

#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace std::chrono_literals;

namespace {

const QString kProgressiveStageViewsBook = QStringLiteral("66f1a3c0b2d4e6f8a0c2e401");

LearningWordData progressiveStageViewsWordData(const QString &id, const QString &text, const QString &translation, const QString &example = {})
{
    LearningWordData data{.id = id, .word = text, .translation = translation};
    if (!example.isEmpty())
        data.exampleSentence = example;
    return data;
}

class ProgressiveStageViewsTest : public LearningScreensTest
{
protected:
    void SetUp() override
    {
        LearningScreensTest::SetUp();
        speech = std::make_shared<FakeLearningSpeech>();
        LearningSpeech::setFactoryForTest([this] { return speech; });
        zf::Container::instance().putOrFind<AppLifecycleService>([] { return std::make_unique<AppLifecycleService>(); });
    }
    void TearDown() override
    {
        delete view;
        view = nullptr;
        zf::Container::instance().remove<ProgressiveLearningController>({}, true);
        settle(400ms);
        LearningSpeech::setFactoryForTest({});
        LearningScreensTest::TearDown();
    }
    // A session on `words`, every word rated vague (so it listens and spells), the listening
    // answered right: on its spelling stage.
    void startAtSpelling(const QList<LearningWordData> &words)
    {
        session = zf::Container::instance().put(std::make_unique<ProgressiveLearningController>(false, words, kProgressiveStageViewsBook));
        settle(400ms);
        for (int i = 0; i < words.size(); ++i) {
            session->handleWordDetailChoice(UserChoice::vague);
            settle(350ms);
        }
        for (int i = 0; i < words.size(); ++i) {
            session->handleListeningAnswer(session->listeningQuestion()->correctIndex);
            settle(1600ms);
        }
        ASSERT_EQ(session->currentStage(), LearningStage::spelling);
    }
    // A session on `words` rated known: straight to the sentences (or the board without examples).
    void startKnown(const QList<LearningWordData> &words)
    {
        session = zf::Container::instance().put(std::make_unique<ProgressiveLearningController>(false, words, kProgressiveStageViewsBook));
        settle(400ms);
        for (int i = 0; i < words.size(); ++i) {
            session->handleWordDetailChoice(UserChoice::know);
            settle(350ms);
        }
        settle(100ms);
    }
    QQuickItem *showStage(const QUrl &stage, QSize size = phone)
    {
        delete view;
        view = nullptr;
        show(stage, {{"controller", QVariant::fromValue(session)}}, size);
        pages().window().setColor(theme->isDarkMode() ? QColor(0xFF0F172A) : QColor(0xFFF5F7FB));
        events();
        return view;
    }
    SpellingStageState *spelling() const { return view ? view->findChild<SpellingStageState *>() : nullptr; }
    QString currentText() const { return session->currentWord() ? session->currentWord()->wordData.word : QString(); }
    // Taps the tiles that spell `text`, letter by letter.
    void tapTiles(const QString &text)
    {
        for (const QChar ch : text) {
            const QStringList tiles = spelling()->tiles();
            const QVariantList used = spelling()->tileUsed();
            int free = -1;
            for (int i = 0; i < tiles.size() && free < 0; ++i)
                if (tiles.at(i) == QString(ch) && !used.at(i).toBool())
                    free = i;
            ASSERT_GE(free, 0) << "no free tile for " << QString(ch).toStdString();
            tap(QStringLiteral("spellingTile%1").arg(free));
        }
    }
    bool submitEnabled() { return item("spellingSubmitButton")->isEnabled(); }
    void setDark(bool dark)
    {
        if (dark != theme->isDarkMode())
            theme->toggleTheme();
        pages().window().setColor(dark ? QColor(0xFF0F172A) : QColor(0xFFF5F7FB));
        // The looks' colour animations run on real time.
        QTest::qWait(300);
        events();
    }
    void setKeyboard(const QString &owner, bool on)
    {
        drive(zf::Container::instance().find<SpService>()->setBool(owner + QString::fromLatin1(SpellingStageState::keyboardSettingName), on));
    }

    std::shared_ptr<FakeLearningSpeech> speech;
    ProgressiveLearningController *session = nullptr;
};

const QList<LearningWordData> kSpellingWords{progressiveStageViewsWordData("w1", QStringLiteral("что-то"), QStringLiteral("某事")),
                                             progressiveStageViewsWordData("w2", QStringLiteral("до свидания"), QStringLiteral("再见")),
                                             progressiveStageViewsWordData("w3", QStringLiteral("книга"), QStringLiteral("书"))};

} // namespace

// Tiles are the word's own characters, hyphen and space included; submit waits for every tile;
// a right answer shows the overlay until the session moves on 1.5 s later.
TEST_F(ProgressiveStageViewsTest, TilesAreTheWordsCharactersAndARightAnswerWaitsUnderTheOverlay)
{
    startAtSpelling(kSpellingWords);
    showStage(VocabularyLearningPages::progressive_stages_SpellingStage);
    EXPECT_EQ(textOf("stageLabel"), QStringLiteral("点击字母拼写"));
    for (int round = 0; round < 3; ++round) {
        const QString word = currentText();
        SCOPED_TRACE(word.toStdString());
        EXPECT_EQ(textOf("spellingTranslation"), session->currentWord()->wordData.translation);
        QStringList tiles = spelling()->tiles();
        QStringList letters;
        for (const QChar ch : word)
            letters << QString(ch);
        EXPECT_EQ(tiles.size(), word.size()) << "one tile per character, no distractors";
        tiles.sort();
        letters.sort();
        EXPECT_EQ(tiles, letters);
        EXPECT_EQ(spelling()->slotTexts().size(), word.size());
        EXPECT_EQ(textOf("spellingCounter"), QStringLiteral("0 / %1").arg(word.size()));
        EXPECT_FALSE(submitEnabled());
        tapTiles(word.left(word.size() - 1));
        EXPECT_FALSE(submitEnabled()) << "right so far, but a tile is left";
        EXPECT_EQ(session->spellingHelper()->userInput(), word.left(word.size() - 1)) << "the check follows the answer";
        if (round == 0) {
            EXPECT_TRUE(screenshot(QStringLiteral("progressive-spelling-tiles-phone-light.png")));
        }
        tapTiles(word.right(1));
        EXPECT_TRUE(submitEnabled());
        tap("spellingSubmitButton");
        EXPECT_TRUE(shown("spellingSuccessText"));
        if (round == 0) {
            EXPECT_TRUE(screenshot(QStringLiteral("progressive-spelling-right-phone-light.png")));
            // A wheel over the overlay leaves the stage under it where it was.
            QQuickItem *scroll = item(QStringLiteral("spellingScroll"));
            ASSERT_NE(scroll, nullptr);
            if (scroll->property("contentHeight").toReal() <= scroll->height())
                scroll->setProperty("contentHeight", scroll->height() * 3); // so that it could scroll
            const QPointF at = scroll->mapToScene(QPointF(scroll->width() / 2, scroll->height() / 2));
            QWheelEvent wheel(at, at, QPoint(), QPoint(0, -240), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            // Sent twice: offscreen the first of these hand-made events moves nothing.
            for (int turn = 0; turn < 2; ++turn) {
                QCoreApplication::sendEvent(&pages().window(), &wheel);
                zt::runUntil([] { return false; }, 100ms); // the flick's frames; the fake clock stands
                events();
            }
            EXPECT_EQ(scroll->property("contentY").toReal(), 0.0);
        }
        time.advance(1499ms);
        events();
        EXPECT_TRUE(shown("spellingSuccessText")) << "the overlay stays for the pause";
        EXPECT_EQ(currentText(), word);
        time.advance(1ms);
        events();
        EXPECT_FALSE(shown("spellingSuccessText"));
        settle(400ms);
    }
    EXPECT_EQ(session->currentStage(), LearningStage::matching) << "no spelling error, no review; no example, no sentence";
}

// The success card grows in from nothing each time a right answer shows it and goes with its
// overlay at once. Animated back through the elastic curve it went below zero, and the next word
// spelt right in that moment showed it mirrored (which the software renderer does not survive).
TEST_F(ProgressiveStageViewsTest, TheSuccessCardGrowsInFromNothingEachTime)
{
    startAtSpelling(kSpellingWords);
    showStage(VocabularyLearningPages::progressive_stages_SpellingStage);
    for (int round = 0; round < 2; ++round) {
        const QString word = currentText();
        SCOPED_TRACE(word.toStdString());
        tapTiles(word);
        tap("spellingSubmitButton");
        ASSERT_TRUE(shown("spellingSuccess"));
        QQuickItem *card = item(QStringLiteral("spellingSuccessCard"));
        ASSERT_NE(card, nullptr);
        // The card's frames while it grows (the animation runs on the real clock).
        double least = card->scale();
        zt::runUntil(
            [&] {
                least = std::min(least, card->scale());
                return false;
            },
            500ms);
        EXPECT_GE(least, 0.0) << "never drawn mirrored";
        EXPECT_DOUBLE_EQ(card->scale(), 1.0) << "full size once it has grown";
        time.advance(1500ms);
        events();
        ASSERT_FALSE(shown("spellingSuccess")) << "the pause is over";
        EXPECT_DOUBLE_EQ(card->scale(), 0.0) << "gone with its overlay, not on its way back through the curve";
        settle(400ms);
    }
}

// The stage is kept from word to word: on a phone on its side the learner scrolls down to the tiles,
// and the next word, after a right answer's pause or after "下一个" on a wrong one, shows from the
// top, its meaning in sight.
TEST_F(ProgressiveStageViewsTest, TheNextWordShowsFromTheTopOfTheStage)
{
    startAtSpelling(kSpellingWords);
    showStage(VocabularyLearningPages::progressive_stages_SpellingStage, QSize(640, 360));
    for (const bool right : {true, false}) {
        SCOPED_TRACE(right ? "a right answer" : "下一个 after a wrong one");
        const QString word = currentText();
        QQuickItem *scroll = item(QStringLiteral("spellingScroll"));
        ASSERT_TRUE(zt::isShown(scroll));
        const qreal top = scroll->property("originY").toReal();
        ASSERT_EQ(scroll->property("contentY").toReal(), top);
        ASSERT_GT(scroll->property("contentHeight").toReal(), scroll->height() + 40) << "the stage scrolls at this size";
        pages().dragUp(scroll, 300, 20);
        for (int i = 0; i < 50 && scroll->property("moving").toBool(); ++i)
            settle(100ms);
        ASSERT_GT(scroll->property("contentY").toReal(), top + 40) << "the drag scrolled the stage";

        if (right) {
            tapTiles(word);
        } else {
            QString reversed = word;
            std::reverse(reversed.begin(), reversed.end());
            tapTiles(reversed);
        }
        tap("spellingSubmitButton");
        events();
        if (right) {
            ASSERT_TRUE(shown("spellingSuccessText"));
            time.advance(1500ms);
        } else {
            ASSERT_TRUE(shown("spellingErrorTitle"));
            tap("spellingNextButton");
        }
        settle(400ms);
        ASSERT_NE(currentText(), word);
        ASSERT_EQ(session->currentStage(), LearningStage::spelling);
        EXPECT_EQ(textOf("spellingTranslation"), session->currentWord()->wordData.translation);
        EXPECT_EQ(scroll->property("contentY").toReal(), top) << "the next word from the top";
        EXPECT_FALSE(scroll->property("moving").toBool());
    }
}

// The listening and the choice stages are kept from word to word too: on a phone on its side the
// learner scrolls down to the options, and on a wide window down the options' side column when
// long translations fill it; the next word's question shows from the top.
TEST_F(ProgressiveStageViewsTest, TheNextQuestionShowsFromTheTopOfItsStage)
{
    // Translations of many senses: three of them fill the side column of a wide window.
    const QList<LearningWordData> manySenses{
        progressiveStageViewsWordData("w1", QStringLiteral("достопримечательность"),
                                      QStringLiteral("名胜；古迹；景点；值得一看的地方；旅游胜地；著名的建筑或自然景观；游客必到之处；历史遗迹；纪念地；有名的去处")),
        progressiveStageViewsWordData("w2", QStringLiteral("обстоятельство"),
                                      QStringLiteral("情况；情形；状况；环境；条件；事情的经过；（语法）状语；（法律）案情；使事情变得复杂的因素；客观原因")),
        progressiveStageViewsWordData("w3", QStringLiteral("представление"),
                                      QStringLiteral("演出；表演；介绍；引见；呈交；提交；概念；观念；想象；认识；印象；（哲学）表象；对某事的理解或看法"))};
    struct Case
    {
        const char *stage;
        UserChoice rating;
        LearningStage expected;
        QUrl view;
        std::function<int()> right;
        QSize size;
        const char *scroll; // the scroll view the learner drags
        QList<LearningWordData> words;
    };
    const Case cases[] = {
        {"listening", UserChoice::vague, LearningStage::listening, VocabularyLearningPages::progressive_stages_ListeningStage,
         [this] { return session->listeningQuestion()->correctIndex; }, QSize(640, 360), "choiceScroll", kSpellingWords},
        {"multiple choice", UserChoice::unknown, LearningStage::multipleChoice,
         VocabularyLearningPages::progressive_stages_MultipleChoiceStage,
         [this] { return session->multipleChoiceQuestion()->correctIndex; }, QSize(640, 360), "choiceScroll", kSpellingWords},
        {"multiple choice, wide", UserChoice::unknown, LearningStage::multipleChoice,
         VocabularyLearningPages::progressive_stages_MultipleChoiceStage,
         [this] { return session->multipleChoiceQuestion()->correctIndex; }, QSize(1000, 600), "choiceOptionsScroll", manySenses},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stage);
        delete view;
        view = nullptr;
        zf::Container::instance().remove<ProgressiveLearningController>({}, true);
        settle(400ms);
        session = zf::Container::instance().put(std::make_unique<ProgressiveLearningController>(false, c.words, kProgressiveStageViewsBook));
        settle(400ms);
        for (int i = 0; i < c.words.size(); ++i) {
            session->handleWordDetailChoice(c.rating);
            settle(350ms);
        }
        for (int i = 0; i < 10 && session->currentStage() != c.expected; ++i) {
            ASSERT_EQ(session->currentStage(), LearningStage::listening) << "listening comes before the choice";
            session->handleListeningAnswer(session->listeningQuestion()->correctIndex);
            settle(1600ms);
        }
        ASSERT_EQ(session->currentStage(), c.expected);
        showStage(c.view, c.size);
        for (int round = 0; round + 1 < c.words.size(); ++round) {
            SCOPED_TRACE(round);
            const QString word = currentText();
            QQuickItem *scroll = item(QString::fromLatin1(c.scroll));
            ASSERT_TRUE(zt::isShown(scroll));
            const qreal top = scroll->property("originY").toReal();
            EXPECT_EQ(scroll->property("contentY").toReal(), top) << "the question from the top";
            ASSERT_GT(scroll->property("contentHeight").toReal(), scroll->height() + 40) << "the stage scrolls at this size";
            pages().dragUp(scroll, 300, 20);
            for (int i = 0; i < 50 && scroll->property("moving").toBool(); ++i)
                settle(100ms);
            ASSERT_GT(scroll->property("contentY").toReal(), top + 40) << "the drag scrolled the stage";
            // The right option if it is in sight after the drag, else the first one in sight.
            const QRectF sight = sceneRect(scroll);
            int choice = c.right();
            for (int i = 0; !sight.contains(sceneRect(item(QStringLiteral("option_%1").arg(choice)))); ++i) {
                ASSERT_NE(item(QStringLiteral("option_%1").arg(i)), nullptr) << "no option in sight";
                choice = i;
            }
            tap(QStringLiteral("option_%1").arg(choice));
            settle(1600ms);
            for (int i = 0; i < 50 && currentText() == word; ++i) {
                zt::runUntil([&] { return currentText() != word; }, 50ms);
                settle(100ms);
            }
            ASSERT_EQ(session->currentStage(), c.expected);
            ASSERT_NE(currentText(), word);
        }
        QQuickItem *scroll = item(QString::fromLatin1(c.scroll));
        ASSERT_TRUE(zt::isShown(scroll));
        EXPECT_EQ(scroll->property("contentY").toReal(), scroll->property("originY").toReal()) << "the last question from the top";
        EXPECT_FALSE(scroll->property("moving").toBool());
    }
}

// A wrong answer opens one sheet; "再次拼写" starts the word over, a drag away keeps the answer for
// another submit, "下一个" moves on with the verdict left wrong.
TEST_F(ProgressiveStageViewsTest, EachWrongAnswerOpensOneErrorSheet)
{
    startAtSpelling(kSpellingWords);
    showStage(VocabularyLearningPages::progressive_stages_SpellingStage);
    QSignalSpy sheets(spelling(), &SpellingStageState::openErrorSheet);
    const QString word = currentText();
    const QString id = session->currentWord()->wordData.id;
    QString reversed = word;
    std::reverse(reversed.begin(), reversed.end());
    haptics->events.clear();
    tapTiles(reversed);
    tap("spellingSubmitButton");
    events();
    EXPECT_EQ(sheets.size(), 1);
    EXPECT_TRUE(shown("spellingErrorTitle"));
    EXPECT_EQ(textOf("spellingUserAnswer"), reversed);
    EXPECT_EQ(item("spellingRightWord")->property("word").toString(), word);
    settle(600ms);
    EXPECT_EQ(sheets.size(), 1) << "rebuilds meanwhile open no second sheet";
    EXPECT_TRUE(speech->spoken.contains(word)) << "the right word is spoken";
    EXPECT_TRUE(screenshot(QStringLiteral("progressive-spelling-error-phone-light.png")));
    setDark(true);
    EXPECT_TRUE(screenshot(QStringLiteral("progressive-spelling-error-phone-dark.png")));
    setDark(false);

    // "再次拼写": the same word, fresh tiles, nothing placed.
    tap("spellingRetryButton");
    settle(400ms);
    EXPECT_FALSE(shown("spellingErrorTitle"));
    EXPECT_EQ(currentText(), word);
    EXPECT_TRUE(spelling()->slotTexts().join(QString()).isEmpty());
    EXPECT_FALSE(session->spellingHelper()->showResult());

    // Wrong again, the sheet dismissed from outside: the answer stays and can go again.
    tapTiles(reversed);
    tap("spellingSubmitButton");
    events();
    ASSERT_EQ(sheets.size(), 2);
    QTest::mouseClick(&pages().window(), Qt::LeftButton, {}, QPoint(10, 10));
    events();
    EXPECT_FALSE(shown("spellingErrorTitle"));
    EXPECT_EQ(spelling()->answerText(), reversed);
    EXPECT_TRUE(submitEnabled());
    tap("spellingSubmitButton");
    events();
    EXPECT_EQ(sheets.size(), 3);

    // A drag down on the sheet: a short one that comes back up leaves it open; a long one closes
    // it, and the answer stays for another try.
    const QPoint grip = sceneRect(item("spellingErrorTitle")).center().toPoint();
    const auto dragSheet = [&](QList<int> path) {
        QTest::mousePress(&pages().window(), Qt::LeftButton, {}, grip);
        for (const int dy : path) {
            QTest::mouseMove(&pages().window(), grip + QPoint(0, dy));
            pages().render();
        }
        QTest::mouseRelease(&pages().window(), Qt::LeftButton, {}, grip + QPoint(0, path.last()));
        settle(400ms);
    };
    dragSheet({10, 25, 40, 25, 10});
    EXPECT_TRUE(shown("spellingErrorTitle")) << "a short drag springs back";
    dragSheet({40, 80, 120, 160, 200, 240});
    EXPECT_FALSE(shown("spellingErrorTitle")) << "a long drag closes the sheet";
    EXPECT_FALSE(session->spellingHelper()->showResult());
    EXPECT_EQ(spelling()->answerText(), reversed);
    tap("spellingSubmitButton");
    events();
    EXPECT_EQ(sheets.size(), 4);

    // "下一个": the next word; this one stays wrong.
    tap("spellingNextButton");
    settle(400ms);
    EXPECT_NE(session->currentWord()->wordData.id, id);
    for (const auto &w : *session->groups().at(0).words)
        if (w->wordData.id == id)
            EXPECT_EQ(w->spellingCorrect, false);

    // Backspace and clear with nothing placed do nothing.
    haptics->events.clear();
    spelling()->removeLastLetter();
    spelling()->clearAllSelections();
    EXPECT_TRUE(haptics->events.isEmpty());
    tapTiles(currentText().left(2));
    tap("spellingBackspaceButton");
    EXPECT_EQ(spelling()->slotTexts().join(QString()), currentText().left(1));
    tap("spellingClearButton");
    EXPECT_TRUE(spelling()->answerText().isEmpty());
    EXPECT_EQ(haptics->events, (QStringList{"light", "light", "light", "medium"}));
}

// The right word of a wrong answer is spoken half a second later for the learner still on it
// ("再次拼写" keeps it); "下一个" tapped before then leaves it unsaid, so the next word's own
// auto-play is the last thing heard and the word left is not spoken over the new card.
TEST_F(ProgressiveStageViewsTest, TheRightWordOfAWrongAnswerIsSpokenOnlyWhileTheLearnerIsOnIt)
{
    struct Case
    {
        const char *button;
        bool staysOnTheWord;
    };
    for (const Case c : {Case{"spellingRetryButton", true}, Case{"spellingNextButton", false}}) {
        SCOPED_TRACE(c.button);
        startAtSpelling(kSpellingWords);
        showStage(VocabularyLearningPages::progressive_stages_SpellingStage);
        settle(600ms); // the word's own auto-play as the stage shows
        const QString word = currentText();
        QString reversed = word;
        std::reverse(reversed.begin(), reversed.end());
        tapTiles(reversed);
        tap("spellingSubmitButton");
        events();
        ASSERT_TRUE(shown("spellingErrorTitle"));
        speech->spoken.clear();
        tap(c.button);
        settle(1s);
        EXPECT_EQ(currentText() == word, c.staysOnTheWord);
        if (c.staysOnTheWord) {
            EXPECT_EQ(speech->spoken, QStringList{word}) << "the right spelling is still heard";
        } else {
            EXPECT_FALSE(speech->spoken.contains(word)) << "the word left is not spoken over the next one";
            EXPECT_EQ(speech->spoken, QStringList{currentText()}) << "only the next word's auto-play";
        }
        delete view;
        view = nullptr;
        zf::Container::instance().remove<ProgressiveLearningController>({}, true);
        settle(400ms);
    }
}

// The keyboard: from the learner's switch, read when the view starts; signed out, under the
// installation id. Enter and the button in one turn move on once.
TEST_F(ProgressiveStageViewsTest, KeyboardOrTilesFromTheSettingAlsoSignedOut)
{
    setKeyboard(fixtureUserId, true);
    startAtSpelling(kSpellingWords);
    showStage(VocabularyLearningPages::progressive_stages_SpellingStage);
    EXPECT_TRUE(spelling()->keyboardMode());
    EXPECT_EQ(textOf("stageLabel"), QStringLiteral("键盘拼写"));
    EXPECT_TRUE(shown("spellingField"));
    EXPECT_FALSE(shown("spellingTiles"));
    EXPECT_FALSE(shown("spellingBackspaceButton"));
    EXPECT_FALSE(submitEnabled());
    const QString word = currentText();
    QQuickItem *field = item("spellingField");
    field->setProperty("text", word.left(2));
    events();
    EXPECT_EQ(textOf("spellingKeyboardCounter"), QStringLiteral("2 / %1 个字母").arg(word.size()));
    EXPECT_EQ(session->spellingHelper()->userInput(), word.left(2));
    setKeyboard(fixtureUserId, false);
    EXPECT_TRUE(spelling()->keyboardMode()) << "read once per stage view";
    setKeyboard(fixtureUserId, true);
    field->setProperty("text", QStringLiteral("  ") + word.toUpper() + QStringLiteral(" "));
    events();
    EXPECT_TRUE(screenshot(QStringLiteral("progressive-spelling-keyboard-phone-light.png")));
    QMetaObject::invokeMethod(field, "forceActiveFocus");
    QTest::keyClick(&pages().window(), Qt::Key_Return);
    tap("spellingSubmitButton");
    EXPECT_TRUE(shown("spellingSuccessText")) << "case and outer spaces do not count";
    // Under the overlay the field takes no keys: typing changes no answer, Return sends none.
    const QString answered = field->property("text").toString();
    for (const Qt::Key key : {Qt::Key_Backspace, Qt::Key_X, Qt::Key_Return})
        QTest::keyClick(&pages().window(), key);
    events();
    EXPECT_EQ(field->property("text").toString(), answered) << "typed into the field under the overlay";
    settle(1600ms);
    EXPECT_EQ(session->currentWordIndex(), 1) << "moved on once";
    EXPECT_TRUE(field->property("text").toString().isEmpty()) << "the next word starts with an empty field";
    EXPECT_TRUE(field->hasActiveFocus()) << "the field has the keys again";

    // Signed out: the installation's switch.
    delete view;
    view = nullptr;
    UserManager::_instance().signOut();
    setKeyboard(UserManager::_instance().getUuid(), false);
    showStage(VocabularyLearningPages::progressive_stages_SpellingStage);
    EXPECT_FALSE(spelling()->keyboardMode()) << "the signed-in user's switch is not read";
    delete view;
    view = nullptr;
    setKeyboard(UserManager::_instance().getUuid(), true);
    showStage(VocabularyLearningPages::progressive_stages_SpellingStage);
    EXPECT_TRUE(spelling()->keyboardMode());
}

// The sentence stage: taps build the answer, a drop reorders it (A B C to B C A and C A B), the
// check judges and "继续" hands the answer to the session; the next question starts afresh.
TEST_F(ProgressiveStageViewsTest, TheSentenceStageReordersChecksAndHandsOn)
{
    startKnown({progressiveStageViewsWordData("w1", QStringLiteral("дом"), QStringLiteral("房子"), QStringLiteral("Это мой дом.")),
                progressiveStageViewsWordData("w2", QStringLiteral("кот"), QStringLiteral("猫"), QStringLiteral("Кот спит дома."))});
    ASSERT_EQ(session->currentStage(), LearningStage::sentenceFill);
    showStage(VocabularyLearningPages::progressive_stages_SentenceReconstructionStage);
    auto *state = view->findChild<SentenceReconstructionStageState *>();
    ASSERT_NE(state, nullptr);
    const auto question = *session->sentenceReconstructionQuestion();
    EXPECT_EQ(state->words(), question.correctWords);
    EXPECT_EQ(state->bankWords(), question.shuffledWords) << "the bank is the question's own order";
    EXPECT_EQ(textOf("sentenceTranslation"), QStringLiteral("暂无翻译")) << "an example without a translation";
    const QStringList abc = question.correctWords;
    for (const QString &w : abc)
        tap(QStringLiteral("sentenceBankWord%1").arg(state->bankWords().indexOf(w)));
    EXPECT_EQ(state->selectedWords(), abc);
    state->onReorderSelectedWords(0, 2);
    EXPECT_EQ(state->selectedWords(), (QStringList{abc[1], abc[2], abc[0]}));
    state->onReorderSelectedWords(2, 0);
    state->onReorderSelectedWords(2, 0);
    EXPECT_EQ(state->selectedWords(), (QStringList{abc[2], abc[0], abc[1]}));
    settle(300ms); // the placed words greyed
    EXPECT_TRUE(screenshot(QStringLiteral("progressive-sentence-phone-light.png")));
    tap("sentenceMainButton");
    EXPECT_TRUE(state->isChecked());
    EXPECT_FALSE(state->isCorrect());
    EXPECT_TRUE(shown("sentenceCorrectAnswerHint"));
    state->onReorderSelectedWords(0, 2);
    EXPECT_EQ(state->selectedWords(), (QStringList{abc[2], abc[0], abc[1]})) << "frozen after the check";
    setDark(true);
    EXPECT_TRUE(screenshot(QStringLiteral("progressive-sentence-checked-phone-dark.png")));
    setDark(false);
    const QString asked = question.word->wordData.id;
    tap("sentenceMainButton");
    EXPECT_EQ(session->currentWordIndex(), 1) << "\"继续\" moves on at once";
    tap("sentenceMainButton");
    settle(1900ms);
    for (const auto &w : *session->groups().at(0).words)
        if (w->wordData.id == asked)
            EXPECT_EQ(w->sentenceFillCorrect, false);
    ASSERT_EQ(session->currentWordIndex(), 1) << "the second press answers nothing";
    EXPECT_EQ(session->currentStage(), LearningStage::sentenceFill);
    EXPECT_FALSE(state->isChecked()) << "the next question starts afresh";
    EXPECT_TRUE(state->selectedWords().isEmpty());
    EXPECT_EQ(state->words(), session->sentenceReconstructionQuestion()->correctWords);
}

// The sentence stage is kept from word to word: on a phone on its side the learner scrolls down to
// the word bank and checks the sentence, and at 继续 the next word's sentence shows from the top.
TEST_F(ProgressiveStageViewsTest, TheNextSentenceShowsFromTheTopOfTheStage)
{
    startKnown({progressiveStageViewsWordData("w1", QStringLiteral("дом"), QStringLiteral("房子"),
                                              QStringLiteral("Мы долго искали в этом городе большой и светлый дом.")),
                progressiveStageViewsWordData("w2", QStringLiteral("кот"), QStringLiteral("猫"),
                                              QStringLiteral("Наш старый рыжий кот весь день спит на тёплом окне.")),
                // The same sentence again: the exercise starts afresh over the same words.
                progressiveStageViewsWordData("w3", QStringLiteral("окно"), QStringLiteral("窗户"),
                                              QStringLiteral("Наш старый рыжий кот весь день спит на тёплом окне."))});
    ASSERT_EQ(session->currentStage(), LearningStage::sentenceFill);
    showStage(VocabularyLearningPages::progressive_stages_SentenceReconstructionStage, QSize(640, 360));
    auto *state = view->findChild<SentenceReconstructionStageState *>();
    ASSERT_NE(state, nullptr);
    for (const bool right : {true, false}) {
        SCOPED_TRACE(right ? "a right sentence, then another" : "a wrong one, then the same sentence again");
        const int index = session->currentWordIndex();
        // Down to the word bank, which is under the fold at this size.
        QQuickItem *scroll = item(QStringLiteral("sentenceScroll"));
        ASSERT_TRUE(zt::isShown(scroll));
        const qreal top = scroll->property("originY").toReal();
        ASSERT_EQ(scroll->property("contentY").toReal(), top);
        ASSERT_GT(scroll->property("contentHeight").toReal(), scroll->height() + 40) << "the stage scrolls at this size";
        pages().dragUp(scroll, 300, 20);
        for (int i = 0; i < 50 && scroll->property("moving").toBool(); ++i)
            settle(100ms);
        ASSERT_GT(scroll->property("contentY").toReal(), top + 40) << "the drag scrolled the stage";

        QStringList words = session->sentenceReconstructionQuestion()->correctWords;
        if (!right)
            std::reverse(words.begin(), words.end());
        for (const QString &w : words)
            tap(QStringLiteral("sentenceBankWord%1").arg(state->bankWords().indexOf(w)));
        tap("sentenceMainButton");
        ASSERT_TRUE(state->isChecked());
        EXPECT_EQ(state->isCorrect(), right);
        settle(300ms);

        tap("sentenceMainButton");
        settle(400ms);
        ASSERT_EQ(session->currentWordIndex(), index + 1);
        ASSERT_FALSE(state->isChecked());
        EXPECT_EQ(scroll->property("contentY").toReal(), top) << "the next sentence from the top";
        EXPECT_FALSE(scroll->property("moving").toBool());
    }
}

// A question with the very sentence of the one before still starts the exercise over, and a
// press that comes before it has is no answer to it.
TEST_F(ProgressiveStageViewsTest, ARepeatedSentenceStillStartsAfresh)
{
    startKnown({progressiveStageViewsWordData("w1", QStringLiteral("дом"), QStringLiteral("房子"), QStringLiteral("Мой дом.")),
                progressiveStageViewsWordData("w2", QStringLiteral("домик"), QStringLiteral("小房子"), QStringLiteral("Мой дом."))});
    showStage(VocabularyLearningPages::progressive_stages_SentenceReconstructionStage);
    auto *state = view->findChild<SentenceReconstructionStageState *>();
    for (const QString &w : session->sentenceReconstructionQuestion()->correctWords)
        state->selectBankWord(int(state->bankWords().indexOf(w)));
    state->handleButtonPress();
    state->handleButtonPress();
    EXPECT_EQ(session->currentWordIndex(), 1) << "\"继续\" moves on at once";
    // A second "继续" before the exercise has started over answers nothing.
    state->handleButtonPress();
    settle(1900ms);
    ASSERT_EQ(session->currentWordIndex(), 1) << "the next question is not answered by the last verdict";
    EXPECT_EQ(session->currentStage(), LearningStage::sentenceFill);
    EXPECT_FALSE(state->isChecked()) << "not the last word's verdict";
    EXPECT_TRUE(state->selectedWords().isEmpty());
}

// A wrong pair made again within its 1.2 s is shown for its own 1.2 s: the first one's undo
// does not wipe it early.
TEST_F(ProgressiveStageViewsTest, AWrongPairMadeAgainShowsForItsOwnMoment)
{
    startKnown(QList<LearningWordData>{progressiveStageViewsWordData("w1", QStringLiteral("дом"), QStringLiteral("房子")),
                                       progressiveStageViewsWordData("w2", QStringLiteral("кот"), QStringLiteral("猫")),
                                       progressiveStageViewsWordData("w3", QStringLiteral("вода"), QStringLiteral("水"))});
    ASSERT_EQ(session->currentStage(), LearningStage::matching);
    showStage(VocabularyLearningPages::progressive_stages_MatchingStage);
    const MatchingGameData board = *session->matchingHelper()->gameData();
    const auto card = [&](bool russian, int pair) {
        return item(QStringLiteral("matchingCard_%1_%2")
                        .arg(russian ? "ru" : "zh")
                        .arg((russian ? board.russianOrder : board.chineseOrder).indexOf(pair)));
    };
    tap(card(true, 0));
    tap(card(false, 1));
    ASSERT_EQ(card(true, 0)->property("look").toString(), "wrong");
    time.advance(600ms);
    events();
    // The same wrong pair again: the Russian card's tap clears the first, the Chinese one pairs it.
    tap(card(true, 0));
    tap(card(false, 1));
    ASSERT_EQ(card(true, 0)->property("look").toString(), "wrong");
    EXPECT_EQ(card(true, 0)->property("shakes").toInt(), 2);
    time.advance(600ms);
    events();
    EXPECT_EQ(card(true, 0)->property("look").toString(), "wrong") << "the first pair's undo leaves the second alone";
    EXPECT_EQ(card(false, 1)->property("look").toString(), "wrong");
    time.advance(600ms);
    events();
    EXPECT_EQ(card(true, 0)->property("look").toString(), "normal");
    EXPECT_EQ(card(false, 1)->property("look").toString(), "normal");
}

// The board: 5 cards a column, the footer's count and bar, red and shaking cards on a wrong pair,
// green ones that ignore taps; the listener is the view's only while it is shown.
TEST_F(ProgressiveStageViewsTest, TheBoardShowsPairsShakesWrongOnesAndLeavesNoListener)
{
    startKnown(QList<LearningWordData>{progressiveStageViewsWordData("w1", QStringLiteral("дом"), QStringLiteral("房子")),
                                       progressiveStageViewsWordData("w2", QStringLiteral("кот"), QStringLiteral("猫")),
                                       progressiveStageViewsWordData("w3", QStringLiteral("вода"), QStringLiteral("水")),
                                       progressiveStageViewsWordData("w4", QStringLiteral("окно"), QStringLiteral("窗户")),
                                       progressiveStageViewsWordData("w5", QStringLiteral("книга"), QStringLiteral("书"))});
    ASSERT_EQ(session->currentStage(), LearningStage::matching);
    EXPECT_FALSE(session->hasWrongMatchCallback());
    showStage(VocabularyLearningPages::progressive_stages_MatchingStage);
    EXPECT_TRUE(session->hasWrongMatchCallback()) << "set while the stage is shown";
    const MatchingGameData board = *session->matchingHelper()->gameData();
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(item(QStringLiteral("matchingCard_ru_%1").arg(i)));
        EXPECT_TRUE(item(QStringLiteral("matchingCard_zh_%1").arg(i)));
    }
    EXPECT_FALSE(item("matchingCard_ru_5"));
    EXPECT_EQ(textOf("matchingProgressCount"), "0 / 5");
    EXPECT_EQ(textOf("matchingProgressLabel"), QStringLiteral("配对进度"));
    const auto card = [&](bool russian, int pair) {
        return item(QStringLiteral("matchingCard_%1_%2")
                        .arg(russian ? "ru" : "zh")
                        .arg((russian ? board.russianOrder : board.chineseOrder).indexOf(pair)));
    };
    // A wrong pair: both red, both shake once, normal again 1.2 s later.
    tap(card(true, 0));
    EXPECT_EQ(card(true, 0)->property("look").toString(), "selected");
    tap(card(false, 1));
    EXPECT_EQ(card(true, 0)->property("look").toString(), "wrong");
    EXPECT_EQ(card(false, 1)->property("look").toString(), "wrong");
    EXPECT_EQ(card(true, 0)->property("shakes").toInt(), 1);
    EXPECT_EQ(card(false, 1)->property("shakes").toInt(), 1);
    EXPECT_EQ(card(true, 1)->property("shakes").toInt(), 0);
    EXPECT_TRUE(screenshot(QStringLiteral("progressive-matching-wrong-phone-light.png")));
    time.advance(1200ms);
    events();
    EXPECT_EQ(card(true, 0)->property("look").toString(), "normal");
    EXPECT_EQ(card(false, 1)->property("look").toString(), "normal");

    // Three right pairs: 3 / 5 and the bar at 60 %.
    for (int pair = 0; pair < 3; ++pair) {
        tap(card(false, pair));
        tap(card(true, pair));
    }
    EXPECT_EQ(textOf("matchingProgressCount"), "3 / 5");
    // The bar grows on the animation clock; it is waited for, not given a fixed time.
    QQuickItem *bar = item("matchingProgressBar");
    zt::runUntil([bar] { return qAbs(bar->width() / bar->parentItem()->width() - 0.6) <= 0.01; }, 5s);
    EXPECT_NEAR(bar->width() / bar->parentItem()->width(), 0.6, 0.01);
    EXPECT_EQ(card(true, 0)->property("look").toString(), "matched");
    tap(card(true, 0));
    EXPECT_TRUE(session->matchingHelper()->selectedRussianKey().isEmpty()) << "a matched card ignores taps";
    EXPECT_TRUE(screenshot(QStringLiteral("progressive-matching-phone-light.png")));
    setDark(true);
    EXPECT_TRUE(screenshot(QStringLiteral("progressive-matching-phone-dark.png")));
    setDark(false);

    // Leaving during a shake: no listener is left, and a later wrong pair shakes nothing.
    tap(card(true, 3));
    tap(card(false, 4));
    delete view;
    view = nullptr;
    EXPECT_FALSE(session->hasWrongMatchCallback());
    session->handleMatchingSelection(int(board.russianOrder.indexOf(4)), true);
    session->handleMatchingSelection(int(board.chineseOrder.indexOf(3)), false);
    settle(1300ms);
    EXPECT_EQ(session->matchingHelper()->matchedCount(), 3);

    // Shown again and finished: the footer turns green.
    showStage(VocabularyLearningPages::progressive_stages_MatchingStage);
    for (int pair = 3; pair < 5; ++pair) {
        tap(card(true, pair));
        tap(card(false, pair));
    }
    EXPECT_EQ(textOf("matchingProgressLabel"), QStringLiteral("恭喜！配对完成"));
    EXPECT_EQ(textOf("matchingProgressCount"), "5 / 5");
    settle(3400ms);
    EXPECT_TRUE(session->isCompleted()) << "the board's last pair ends the only group";
    EXPECT_EQ(MatchingStageState::shakeOffset(0), 0);
    EXPECT_EQ(MatchingStageState::shakeOffset(-0.1), 0);
    EXPECT_DOUBLE_EQ(MatchingStageState::shakeOffset(0.25), 6);
    EXPECT_DOUBLE_EQ(MatchingStageState::shakeOffset(0.75), -2);
}

// A tile tapped tells what it changed (the slots, the counter, the answer, its own row of the
// tiles) and nothing else of the stage: the word, its tiles and the input mode stay untold.
TEST_F(ProgressiveStageViewsTest, ATappedTileTellsOnlyWhatItChanged)
{
    startAtSpelling(kSpellingWords);
    showStage(VocabularyLearningPages::progressive_stages_SpellingStage);
    SpellingStageState *stage = spelling();
    ASSERT_NE(stage, nullptr);
    const struct
    {
        const char *name;
        void (SpellingStageState::*signal)();
        bool told;
    } table[] = {
        {"letterSlots", &SpellingStageState::letterSlotsChanged, true},
        {"counterText", &SpellingStageState::counterTextChanged, true},
        {"answerText", &SpellingStageState::answerTextChanged, true},
        {"canClear", &SpellingStageState::canClearChanged, true},
        {"word", &SpellingStageState::wordChanged, false},
        {"tiles", &SpellingStageState::tilesChanged, false},
        {"keyboardMode", &SpellingStageState::keyboardModeChanged, false},
        {"stageLabel", &SpellingStageState::stageLabelChanged, false},
    };
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (const auto &row : table)
        spies.push_back(std::make_unique<QSignalSpy>(stage, row.signal));
    QSignalSpy tileRows(stage->letterTiles(), &QAbstractItemModel::dataChanged);
    QSignalSpy tilesReset(stage->letterTiles(), &QAbstractItemModel::modelReset);
    tapTiles(currentText().left(1));
    for (size_t i = 0; i < std::size(table); ++i)
        EXPECT_EQ(spies[i]->count() > 0, table[i].told) << table[i].name;
    EXPECT_EQ(tileRows.count(), 1) << "the tapped tile's row changes in place";
    EXPECT_EQ(tilesReset.count(), 0);
}

// The explanation card of the word-detail stage reads the word's description first and its
// explanation only in its place; a word with neither has no card.
TEST_F(ProgressiveStageViewsTest, TheExplanationCardPrefersTheDescription)
{
    const struct {
        const char *name;
        std::optional<QString> description, explanation;
        QString shown;
    } cases[] = {
        {"both", QStringLiteral("описание слова"), QStringLiteral("объяснение"), QStringLiteral("описание слова")},
        {"explanation only", QString(), QStringLiteral("объяснение"), QStringLiteral("объяснение")},
        {"description only", QStringLiteral("описание слова"), std::nullopt, QStringLiteral("описание слова")},
        {"neither", std::nullopt, std::nullopt, QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        LearningWordData word = progressiveStageViewsWordData("w1", QStringLiteral("книга"), QStringLiteral("书"));
        word.description = c.description;
        word.explanation = c.explanation;
        zf::Container::instance().remove<ProgressiveLearningController>({}, true);
        session = zf::Container::instance().put(std::make_unique<ProgressiveLearningController>(
            false, QList<LearningWordData>{word}, kProgressiveStageViewsBook));
        settle(400ms);
        showStage(VocabularyLearningPages::progressive_stages_WordDetailStage);
        QQuickItem *card = item("explanationCard");
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->isVisible(), !c.shown.isEmpty());
        if (!c.shown.isEmpty())
            EXPECT_EQ(textOf("explanationText"), c.shown);
    }
}

// The error sheet over the keyboard field: Tab goes round the sheet, a wheel over the sheet or its
// barrier leaves the stage still, Escape closes it and gives the field its keys back; a drag down
// that starts on a button, a card or the sheet's margins closes it past a quarter of its height
// or on a short quick swipe.
TEST_F(ProgressiveStageViewsTest, TheErrorSheetKeepsTheKeysAndFollowsADrag)
{
    setKeyboard(fixtureUserId, true);
    startAtSpelling(kSpellingWords);
    showStage(VocabularyLearningPages::progressive_stages_SpellingStage);
    QQuickWindow *window = &pages().window();
    QQuickItem *field = item("spellingField");
    ASSERT_NE(field, nullptr);
    QQuickItem *scroll = item("spellingScroll");
    scroll->setProperty("contentHeight", scroll->height() * 3);
    const auto submitWrong = [&] {
        field->setProperty("text", QStringLiteral("ошибка"));
        events();
        tap("spellingSubmitButton");
        events();
        ASSERT_TRUE(shown("spellingErrorTitle"));
    };
    submitWrong();
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(window, Qt::Key_Tab);
    events();
    EXPECT_FALSE(field->hasActiveFocus()) << "Tab reached the field under the sheet";
    QTest::keyClick(window, Qt::Key_X);
    events();
    EXPECT_EQ(field->property("text").toString(), QStringLiteral("ошибка")) << "typed under the sheet";

    for (QQuickItem *over : {item("spellingErrorTitle"), scroll}) {
        const QPointF at = over == scroll ? QPointF(window->width() / 2, 40) : sceneRect(over).center();
        QWheelEvent wheel(at, at, QPoint(), QPoint(0, -240), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        for (int turn = 0; turn < 2; ++turn) {
            QCoreApplication::sendEvent(window, &wheel);
            zt::runUntil([] { return false; }, 100ms);
            events();
        }
        EXPECT_EQ(scroll->property("contentY").toReal(), 0.0) << "a wheel scrolled the stage under the sheet";
    }

    QTest::keyClick(window, Qt::Key_Escape);
    settle(400ms);
    EXPECT_FALSE(shown("spellingErrorTitle"));
    EXPECT_TRUE(field->hasActiveFocus()) << "the field has the keys again";

    // Where the finger goes down: on the item itself, or on the sheet's margin above its handle,
    // beside its content or under its buttons (the item then shows how far the sheet moved).
    enum class Grip { onItem, topBand, side, foot };
    struct Drag
    {
        const char *from;
        Grip grip;
        double share;
        int stepMs;
        bool closes;
    };
    for (const Drag &d : {Drag{"spellingRetryButton", Grip::onItem, 0.1, 40, false},
                          Drag{"spellingNextButton", Grip::onItem, 0.1, 1, true},
                          Drag{"spellingUserAnswer", Grip::onItem, 0.35, 40, true},
                          Drag{"spellingErrorTitle", Grip::topBand, 0.35, 40, true},
                          Drag{"spellingUserAnswer", Grip::side, 0.1, 40, false},
                          Drag{"spellingRetryButton", Grip::foot, 0.35, 40, true}}) {
        SCOPED_TRACE(testing::Message() << "from " << d.from << " (grip " << int(d.grip) << "), " << d.share << " in steps of "
                                        << d.stepMs << " ms");
        submitWrong();
        QQuickItem *button = item(d.from);
        QQuickItem *sheet = button;
        while (sheet->parentItem() && !sheet->inherits("QQuickPopupItem"))
            sheet = sheet->parentItem();
        const qreal top = sceneRect(button).top();
        const int dy = int(sheet->height() * d.share);
        const QRectF face = sceneRect(sheet);
        QPoint from = sceneRect(button).center().toPoint();
        if (d.grip == Grip::topBand)
            from = QPointF(face.center().x(), face.top() + 6).toPoint();
        else if (d.grip == Grip::side)
            from = QPointF(face.left() + 6, sceneRect(button).center().y()).toPoint();
        else if (d.grip == Grip::foot)
            from = QPointF(face.center().x(), face.bottom() - 6).toPoint();
        const QString wordBefore = currentText();
        QTest::mousePress(window, Qt::LeftButton, {}, from, 20);
        for (int step = 1; step <= 20; ++step)
            QTest::mouseMove(window, from + QPoint(0, dy * step / 20), d.stepMs);
        pages().render();
        EXPECT_NEAR(sceneRect(button).top() - top, dy, 12) << "follows the finger";
        QTest::mouseRelease(window, Qt::LeftButton, {}, from + QPoint(0, dy), d.stepMs);
        settle(400ms);
        EXPECT_EQ(shown("spellingErrorTitle"), !d.closes);
        EXPECT_EQ(currentText(), wordBefore) << "a drag is no tap";
        if (!d.closes) {
            QTest::keyClick(window, Qt::Key_Escape);
            settle(400ms);
        }
    }
}



// On a phone the word-detail stage's header keeps a long word inside its card: the word, its
// stressed form and its handwriting ("достопримечательность | достопримечательность" on one
// row ran out past the card's right side), and a word of ordinary length keeps its row.
TEST_F(ProgressiveStageViewsTest, TheWordHeaderKeepsALongWordInsideItsCard)
{
    const struct
    {
        const char *word;
        bool oneRow; // keeps the stressed form and the handwriting side by side
    } cases[] = {
        {"достопримечательность", false},
        {"высокопоставленный", false},
        {"книга", true},
    };
    for (const auto &c : cases) {
        const QString word = QString::fromUtf8(c.word);
        SCOPED_TRACE(c.word);
        zf::Container::instance().remove<ProgressiveLearningController>({}, true);
        session = zf::Container::instance().put(std::make_unique<ProgressiveLearningController>(
            false, QList<LearningWordData>{progressiveStageViewsWordData("w1", word, QStringLiteral("名胜；古迹；景点"))},
            kProgressiveStageViewsBook));
        settle(400ms);
        showStage(VocabularyLearningPages::progressive_stages_WordDetailStage, QSize(400, 800));
        settle(400ms);
        QQuickItem *card = item("wordHeaderCard");
        ASSERT_NE(card, nullptr);
        const QRectF box = sceneRect(card);
        ASSERT_LE(box.right(), 400);
        for (const char *name : {"headerWord", "stressText", "cursiveWord"}) {
            QQuickItem *text = item(name);
            ASSERT_TRUE(zt::isShown(text)) << name;
            const QRectF drawn = sceneRect(text);
            EXPECT_GE(drawn.left(), box.left()) << name;
            EXPECT_LE(drawn.right(), box.right()) << name << " runs out of the card's right side";
        }
        const qreal stressTop = sceneRect(item("stressText")).top();
        const qreal cursiveTop = sceneRect(item("cursiveWord")).top();
        if (c.oneRow)
            EXPECT_LT(std::abs(stressTop - cursiveTop), sceneRect(item("cursiveWord")).height()) << "one row";
    }
}

// The choice card shows the word it asks about and its handwriting inside the card on a narrow
// phone, a long word broken into lines instead of running out past the card's right side.
TEST_F(ProgressiveStageViewsTest, TheChoiceCardKeepsALongWordInsideItsCard)
{
    for (const char *text : {"достопримечательность", "высокопоставленный", "книга"}) {
        const QString word = QString::fromUtf8(text);
        SCOPED_TRACE(text);
        delete view;
        view = nullptr;
        zf::Container::instance().remove<ProgressiveLearningController>({}, true);
        settle(400ms);
        const QList<LearningWordData> words{progressiveStageViewsWordData("w1", word, QStringLiteral("名胜"))};
        session = zf::Container::instance().put(std::make_unique<ProgressiveLearningController>(false, words, kProgressiveStageViewsBook));
        settle(400ms);
        for (int i = 0; i < words.size(); ++i) {
            session->handleWordDetailChoice(UserChoice::unknown);
            settle(350ms);
        }
        for (int i = 0; i < 10 && session->currentStage() != LearningStage::multipleChoice; ++i) {
            session->handleListeningAnswer(session->listeningQuestion()->correctIndex);
            settle(1600ms);
        }
        ASSERT_EQ(session->currentStage(), LearningStage::multipleChoice);
        ASSERT_EQ(currentText(), word);
        showStage(VocabularyLearningPages::progressive_stages_MultipleChoiceStage, QSize(360, 760));
        settle(400ms);
        const QRectF card = sceneRect(item("choiceCard"));
        ASSERT_LE(card.right(), 360);
        QQuickItem *label = zt::findItem(item("questionWord"), "clickableWordLabel");
        ASSERT_NE(label, nullptr);
        for (QQuickItem *drawn : {label, item("choiceCursiveWord")}) {
            ASSERT_TRUE(zt::isShown(drawn));
            const QRectF box = sceneRect(drawn);
            EXPECT_GE(box.left(), card.left()) << drawn->objectName().toStdString();
            EXPECT_LE(box.right(), card.right()) << drawn->objectName().toStdString() << " runs out of the card's right side";
            EXPECT_LE(drawn->property("contentWidth").toReal(), drawn->width() + 0.5) << drawn->objectName().toStdString() << " is wider than its box";
        }
        EXPECT_LE(sceneRect(item("choicePlayButton")).right(), card.right());
    }
}

// On a narrow phone the word-detail stage's information cards keep a long word's forms inside
// them: the IPA line of "достопримечательностями" (one line in a monospaced face) ran out past its
// card's right side and out of the window.
TEST_F(ProgressiveStageViewsTest, TheWordDetailsCardsKeepALongWordInsideThem)
{
    const char *const words[] = {"достопримечательностями", "непосредственно", "в соответствии с требованиями", "книга"};
    for (const char *text : words) {
        const QString word = QString::fromUtf8(text);
        SCOPED_TRACE(text);
        delete view;
        view = nullptr;
        zf::Container::instance().remove<ProgressiveLearningController>({}, true);
        settle(400ms);
        session = zf::Container::instance().put(std::make_unique<ProgressiveLearningController>(
            false, QList<LearningWordData>{progressiveStageViewsWordData("w1", word, QStringLiteral("名胜；古迹；景点；值得一看的地方；旅游胜地；著名的建筑或自然景观"))},
            kProgressiveStageViewsBook));
        settle(400ms);
        showStage(VocabularyLearningPages::progressive_stages_WordDetailStage, QSize(360, 760));
        settle(400ms);
        const struct
        {
            const char *card;
            const char *text;
        } shown[] = {{"ipaCard", "ipaText"}, {"translationCard", "translationText"}};
        for (const auto &s : shown) {
            QQuickItem *card = item(s.card);
            QQuickItem *drawn = item(s.text);
            ASSERT_TRUE(zt::isShown(card)) << s.card;
            ASSERT_TRUE(zt::isShown(drawn)) << s.text;
            const QRectF box = sceneRect(card);
            ASSERT_LE(box.right(), 360) << s.card;
            const QRectF at = sceneRect(drawn);
            EXPECT_GE(at.left(), box.left()) << s.text;
            EXPECT_LE(at.right(), box.right()) << s.text << " runs out of its card's right side";
            EXPECT_LE(drawn->property("contentWidth").toReal(), drawn->width() + 0.5) << s.text << " is wider than its box";
            EXPECT_FALSE(drawn->property("truncated").toBool()) << s.text << " is cut";
        }
    }
}

// A speaker tapped while the next word's auto-play still waits: what the learner asked for is
// all that is heard, the auto-play neither says the word again after the learner's own tap nor
// cuts the example off with the word.
TEST_F(ProgressiveStageViewsTest, ASpeakerTappedDuringTheAutoPlaysWaitIsAllThatIsHeard)
{
    const QList<LearningWordData> words{
        progressiveStageViewsWordData("w1", QStringLiteral("книга"), QStringLiteral("书"), QStringLiteral("Это моя книга.")),
        progressiveStageViewsWordData("w2", QStringLiteral("вода"), QStringLiteral("水"), QStringLiteral("Я пью воду.")),
        progressiveStageViewsWordData("w3", QStringLiteral("дом"), QStringLiteral("房子"), QStringLiteral("Наш дом большой."))};
    struct Case
    {
        const char *button;
        bool example; // the example's speaker rather than the word's
    };
    for (const Case c : {Case{"headerPlayButton", false}, Case{"examplePlayButton", true}}) {
        SCOPED_TRACE(c.button);
        zf::Container::instance().remove<ProgressiveLearningController>({}, true);
        session = zf::Container::instance().put(std::make_unique<ProgressiveLearningController>(false, words, kProgressiveStageViewsBook));
        settle(400ms);
        showStage(VocabularyLearningPages::progressive_stages_WordDetailStage, QSize(420, 1400));
        ASSERT_EQ(session->currentStage(), LearningStage::wordDetail);
        session->handleWordDetailChoice(UserChoice::vague);
        events();
        ASSERT_NE(currentText(), QStringLiteral("книга"));
        const QString heard = c.example ? *session->currentWord()->wordData.exampleSentence : currentText();
        speech->spoken.clear();
        // The button's action comes after its press animation (on real time), within the wait.
        tap(QString::fromLatin1(c.button));
        QTest::qWait(500);
        events();
        ASSERT_EQ(speech->spoken, QStringList{heard}) << "the tap said nothing within the wait";
        settle(1s);
        EXPECT_EQ(speech->spoken, QStringList{heard}) << speech->spoken.join(u' ').toStdString();
    }
    // Left alone, the next word is heard by itself.
    speech->spoken.clear();
    session->handleWordDetailChoice(UserChoice::vague);
    settle(1s);
    EXPECT_EQ(speech->spoken, QStringList{currentText()});
}

// A card's speaker tapped just before the session moves on (late in the pause after a question's
// answer, or right before "继续" on a checked sentence): its action comes once the press
// animation is over, by which time the next item is on the same card. The tap was for the item
// left, and the item moved to is not spoken by it: it says its word by itself when it does (the
// listening question always, the choice with the auto-play on), once, and otherwise stays
// silent; the next sentence, the one to rebuild now, is not read out. A press that ends before
// the move speaks what the learner tapped, as it always did.
TEST_F(ProgressiveStageViewsTest, ASpeakerWhosePressEndsAfterTheMoveLeavesTheNextItemAlone)
{
    enum class Heard { nothing, nextWord, tapped, tappedThenNextWord };
    struct Case
    {
        const char *what;
        LearningStage stage;
        bool autoPlay;
        bool movesDuringThePress;
        Heard heard;
    };
    const Case cases[] = {
        {"choice, auto-play off, the move during the press", LearningStage::multipleChoice, false, true, Heard::nothing},
        {"choice, auto-play on, the move during the press", LearningStage::multipleChoice, true, true, Heard::nextWord},
        {"choice, auto-play off, the press over before the move", LearningStage::multipleChoice, false, false, Heard::tapped},
        {"listening, the move during the press", LearningStage::listening, false, true, Heard::nextWord},
        {"listening, the press over before the move", LearningStage::listening, false, false, Heard::tappedThenNextWord},
        {"sentence, 继续 during the press", LearningStage::sentenceFill, true, true, Heard::nothing},
        {"sentence, 继续 after the press", LearningStage::sentenceFill, true, false, Heard::tapped},
    };
    const QList<LearningWordData> sentences{
        progressiveStageViewsWordData("w1", QStringLiteral("дом"), QStringLiteral("房子"), QStringLiteral("Это мой дом.")),
        progressiveStageViewsWordData("w2", QStringLiteral("кот"), QStringLiteral("猫"), QStringLiteral("Кот спит дома."))};
    const auto afterThePress = [this] {
        // The press animation runs on real time.
        QTest::qWait(500);
        events();
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const bool listening = c.stage == LearningStage::listening;
        delete view;
        view = nullptr;
        zf::Container::instance().remove<ProgressiveLearningController>({}, true);
        settle(400ms);
        speech->autoPlaySwitch = c.autoPlay;
        QString tapped;
        QString speaker;
        std::function<void()> move;
        if (c.stage == LearningStage::sentenceFill) {
            startKnown(sentences);
            ASSERT_EQ(session->currentStage(), LearningStage::sentenceFill);
            showStage(VocabularyLearningPages::progressive_stages_SentenceReconstructionStage);
            auto *state = view->findChild<SentenceReconstructionStageState *>();
            ASSERT_NE(state, nullptr);
            // A wrong order, checked: the check itself reads nothing.
            QStringList reversed = session->sentenceReconstructionQuestion()->correctWords;
            std::reverse(reversed.begin(), reversed.end());
            for (const QString &w : reversed)
                tap(QStringLiteral("sentenceBankWord%1").arg(state->bankWords().indexOf(w)));
            tap("sentenceMainButton");
            ASSERT_TRUE(state->isChecked());
            ASSERT_FALSE(state->isCorrect());
            settle(500ms);
            tapped = state->sentenceText();
            speaker = QStringLiteral("sentencePlayButton");
            move = [this] { tap("sentenceMainButton"); };
        } else {
            session = zf::Container::instance().put(std::make_unique<ProgressiveLearningController>(false, kSpellingWords, kProgressiveStageViewsBook));
            settle(400ms);
            for (int i = 0; i < kSpellingWords.size(); ++i) {
                session->handleWordDetailChoice(UserChoice::unknown);
                settle(350ms);
            }
            for (int i = 0; i < 10 && session->currentStage() != c.stage; ++i) {
                session->handleListeningAnswer(session->listeningQuestion()->correctIndex);
                settle(1600ms);
            }
            ASSERT_EQ(session->currentStage(), c.stage);
            showStage(listening ? VocabularyLearningPages::progressive_stages_ListeningStage
                                : VocabularyLearningPages::progressive_stages_MultipleChoiceStage,
                      QSize(420, 900));
            settle(1s);
            tapped = currentText();
            tap(QStringLiteral("option_%1").arg(listening ? session->listeningQuestion()->correctIndex
                                                          : session->multipleChoiceQuestion()->correctIndex));
            // The last moment of the pause, or its start.
            settle(c.movesDuringThePress ? ProgressiveLearningController::answerPause - 200ms : 100ms);
            ASSERT_EQ(currentText(), tapped);
            speaker = QString::fromLatin1(listening ? "listeningPlayButton" : "choicePlayButton");
            // The move at the end of the pause, and the next question's own playing.
            move = [this, &c] { settle(c.movesDuringThePress ? 800ms : ProgressiveLearningController::answerPause); };
        }
        const QString word = currentText();
        speech->spoken.clear();
        tap(speaker);
        if (!c.movesDuringThePress)
            afterThePress();
        move();
        ASSERT_NE(currentText(), word) << "the session moved on";
        afterThePress();
        settle(2s);
        const QStringList expected = c.heard == Heard::nothing  ? QStringList{}
                                     : c.heard == Heard::nextWord ? QStringList{currentText()}
                                     : c.heard == Heard::tapped   ? QStringList{tapped}
                                                                  : QStringList{tapped, currentText()};
        EXPECT_EQ(speech->spoken, expected) << speech->spoken.join(u' ').toStdString();
    }
}

// The listening question's speaker tapped while the question's own playing still waits: the word
// is heard once, not again right after the learner's tap.
TEST_F(ProgressiveStageViewsTest, TheListeningSpeakerTappedDuringTheQuestionsWaitSpeaksOnce)
{
    session = zf::Container::instance().put(std::make_unique<ProgressiveLearningController>(false, kSpellingWords, kProgressiveStageViewsBook));
    settle(400ms);
    for (int i = 0; i + 1 < kSpellingWords.size(); ++i) {
        session->handleWordDetailChoice(UserChoice::vague);
        settle(350ms);
    }
    showStage(VocabularyLearningPages::progressive_stages_ListeningStage);
    session->handleWordDetailChoice(UserChoice::vague);
    events();
    ASSERT_EQ(session->currentStage(), LearningStage::listening);
    ASSERT_TRUE(session->listeningQuestion());
    const QString word = session->listeningQuestion()->word->wordData.word;
    speech->spoken.clear();
    // The button's action comes after its press animation (on real time), within the wait.
    tap(QStringLiteral("listeningPlayButton"));
    QTest::qWait(500);
    events();
    ASSERT_EQ(speech->spoken, QStringList{word}) << "the tap said nothing within the wait";
    settle(1s);
    EXPECT_EQ(speech->spoken, QStringList{word}) << speech->spoken.join(u' ').toStdString();

    // Left alone, the next question says its word by itself.
    speech->spoken.clear();
    session->handleListeningAnswer(session->listeningQuestion()->correctIndex);
    settle(2500ms);
    ASSERT_TRUE(session->listeningQuestion());
    ASSERT_NE(session->listeningQuestion()->word->wordData.word, word);
    EXPECT_EQ(speech->spoken, QStringList{session->listeningQuestion()->word->wordData.word});
}
