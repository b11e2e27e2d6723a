// The sentence exercise: building the answer from the bank, the one check, what "继续" reports,
// the haptics and speech on the way, and the exercise drawn offscreen.
#include "fake_learning_speech.h"
#include "learning_screens_fixture.h"
#include "large_text.h"

#include "global/services/theme_service.h"
#include "modules/vocabulary_learning/traditional_learning/widgets/sentence_reconstruction_widget_state.h"
#include "vocabulary_learning_pages.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

class SentenceReconstructionTest : public LearningScreensTest
{
protected:
    void SetUp() override
    {
        LearningScreensTest::SetUp();
        speech = std::make_shared<FakeLearningSpeech>();
        LearningSpeech::setFactoryForTest([this] { return speech; });
    }
    void TearDown() override
    {
        exercise.reset();
        view = nullptr;
        LearningSpeech::setFactoryForTest({});
        LearningScreensTest::TearDown();
    }
    SentenceReconstructionWidgetState &make(const QStringList &words)
    {
        exercise = std::make_unique<SentenceReconstructionWidgetState>();
        exercise->setWords(words);
        exercise->componentComplete();
        haptics->events.clear();
        return *exercise;
    }
    // The first free bank slot holding `word`.
    int bankSlot(const QString &word) const
    {
        for (int i = 0; i < exercise->bankWords().size(); ++i)
            if (exercise->bankWords().at(i) == word && !exercise->bankUsed().at(i))
                return i;
        return -1;
    }
    void place(const QStringList &words)
    {
        for (const QString &word : words)
            exercise->selectBankWord(bankSlot(word));
    }

    std::shared_ptr<FakeLearningSpeech> speech;
    std::unique_ptr<SentenceReconstructionWidgetState> exercise;
};

} // namespace

TEST_F(SentenceReconstructionTest, ARepeatedWordFreesItsFirstPlacedSlotAndEitherCopyCounts)
{
    auto &state = make({"Мама", "и", "мама."});
    ASSERT_EQ(state.bankWords().size(), 3);
    state.setWords({"мама", "и", "мама"});
    place({"мама", "мама"});
    const int first = int(state.bankWords().indexOf("мама"));
    const int second = int(state.bankWords().lastIndexOf("мама"));
    ASSERT_NE(first, second);
    state.removeReconstructionWord(1);
    EXPECT_FALSE(state.bankUsed().at(first)) << "the first used slot with the text is freed";
    EXPECT_TRUE(state.bankUsed().at(second));
    EXPECT_EQ(state.selectedWords(), QStringList{"мама"});
    place({"и", "мама"});
    EXPECT_TRUE(state.canSubmit());
    state.handleButtonPress();
    EXPECT_TRUE(state.isChecked());
    EXPECT_TRUE(state.isCorrect());
}

TEST_F(SentenceReconstructionTest, CheckWaitsForEveryWordAndJudgesOncePositionByPosition)
{
    auto &state = make({"Я", "студент", "из", "Китая."});
    place({"Я", "из", "студент"});
    EXPECT_FALSE(state.buttonEnabled());
    state.handleButtonPress();
    EXPECT_FALSE(state.isChecked()) << "a missing word keeps the check inert";
    place({"Китая."});
    EXPECT_TRUE(state.buttonEnabled());
    EXPECT_EQ(state.buttonText(), QStringLiteral("检查"));
    time.advance(2700ms);
    state.handleButtonPress();
    EXPECT_TRUE(state.isChecked());
    EXPECT_FALSE(state.isCorrect());
    EXPECT_EQ(state.buttonText(), QStringLiteral("继续"));
    const QList<bool> colours{state.chipCorrect(0), state.chipCorrect(1), state.chipCorrect(2), state.chipCorrect(3)};
    EXPECT_EQ(colours, (QList<bool>{true, false, false, true}));
    EXPECT_EQ(haptics->events, (QStringList{"light", "light", "light", "light", "medium", "heavy"}));
    EXPECT_FALSE(speech->spoken.contains(state.sentenceText())) << "a wrong sentence is not spoken";

    // Frozen after the check.
    state.removeReconstructionWord(0);
    state.onReorderSelectedWords(0, 3);
    state.selectBankWord(0);
    EXPECT_EQ(state.selectedWords(), (QStringList{"Я", "из", "студент", "Китая."}));

    // The whole seconds since set-up, the time after the check included.
    time.advance(1500ms);
    QSignalSpy done(&state, &SentenceReconstructionWidgetState::completed);
    state.handleButtonPress();
    ASSERT_EQ(done.size(), 1);
    EXPECT_FALSE(done.first().at(0).toBool());
    EXPECT_EQ(done.first().at(1).toInt(), 4);
}

TEST_F(SentenceReconstructionTest, ReorderingMovesTheDraggedWordToTheDropTarget)
{
    auto &state = make({"А", "Б", "В"});
    place({"А", "Б", "В"});
    state.onReorderSelectedWords(0, 2);
    EXPECT_EQ(state.selectedWords(), (QStringList{"Б", "В", "А"}));
    state.onReorderSelectedWords(2, 0);
    EXPECT_EQ(state.selectedWords(), (QStringList{"А", "Б", "В"}));
    state.onReorderSelectedWords(2, 0);
    EXPECT_EQ(state.selectedWords(), (QStringList{"В", "А", "Б"}));
    EXPECT_TRUE(state.isReconstructionMode());
}

TEST_F(SentenceReconstructionTest, ARightCheckSpeaksTheSentenceOnceItsPreloadIsDone)
{
    speech->preloadDelay = 400ms;
    auto &state = make({"Ёж"});
    EXPECT_EQ(speech->calls.filter("preload:Ёж").size(), 1) << "the sentence is fetched at set-up";
    ASSERT_EQ(state.bankWords(), QStringList{"Ёж"});
    state.selectBankWord(0);
    EXPECT_TRUE(speech->spoken.contains("Ёж")) << "a tapped word is spoken";
    speech->spoken.clear();
    state.handleButtonPress();
    EXPECT_TRUE(state.isCorrect());
    settle(100ms);
    EXPECT_TRUE(speech->spoken.isEmpty()) << "waits for the preload";
    settle(400ms);
    EXPECT_EQ(speech->spoken, QStringList{"Ёж"});
    EXPECT_EQ(haptics->events, (QStringList{"light", "medium"}));
}

// A right check still waiting for its sentence's preload when the next sentence is set speaks
// nothing of the old one over the new exercise.
TEST_F(SentenceReconstructionTest, TheOldSentenceWaitingForItsPreloadIsNotSpokenOverTheNextOne)
{
    speech->preloadDelay = 400ms;
    auto &state = make({"Ёж"});
    state.selectBankWord(0);
    state.handleButtonPress();
    ASSERT_TRUE(state.isCorrect());
    settle(100ms);
    speech->spoken.clear();
    state.setWords({"Кот"});
    settle(800ms);
    EXPECT_FALSE(speech->spoken.contains("Ёж")) << speech->spoken.join(u' ').toStdString();
    EXPECT_FALSE(state.isChecked()) << "the new sentence starts unchecked";
}

// The view: taps through the bank, the hint sheet, and the pictures of the exercise before and
// after a wrong check.
TEST_F(SentenceReconstructionTest, TheViewBuildsTheAnswerFromTapsAndShowsTheRightSentenceAfterAWrongCheck)
{
    const QStringList words{"Я", "студент", "из", "Китая."};
    for (const QSize size : {phone, desktop}) {
        show(VocabularyLearningPages::traditional_learning_widgets_SentenceReconstructionWidget,
             {{"words", words}, {"translation", "我是来自中国的学生。"}}, size);
        pages().window().setColor(QColor(0xFFF5F7FB));
        auto *state = view->findChild<SentenceReconstructionWidgetState *>();
        ASSERT_NE(state, nullptr);
        EXPECT_TRUE(shown("sentenceAnswerPlaceholder"));
        EXPECT_EQ(textOf("sentenceTranslation"), QStringLiteral("我是来自中国的学生。"));
        EXPECT_FALSE(item("sentenceMainButton")->isEnabled());
        // Ends as Я студент Китая. из: the last two chips wrong.
        for (const QString &word : {QStringLiteral("Я"), QStringLiteral("из"), QStringLiteral("студент")})
            tap(QStringLiteral("sentenceBankWord%1").arg(state->bankWords().indexOf(word)));
        EXPECT_EQ(state->selectedWords(), (QStringList{"Я", "из", "студент"}));
        tap("sentenceAnswerChip1");
        EXPECT_EQ(state->selectedWords(), (QStringList{"Я", "студент"})) << "a chip tap sends its word back";
        tap(QStringLiteral("sentenceBankWord%1").arg(state->bankWords().indexOf("Китая.")));
        tap(QStringLiteral("sentenceBankWord%1").arg(state->bankWords().indexOf("из")));
        EXPECT_EQ(state->selectedWords(), (QStringList{"Я", "студент", "Китая.", "из"}));
        EXPECT_TRUE(item("sentenceMainButton")->isEnabled());
        tap("sentenceHintButton");
        EXPECT_TRUE(shown("sentenceHintText"));
        EXPECT_EQ(textOf("sentenceHintText"), words.join(u' '));
        EXPECT_FALSE(state->isChecked()) << "the hint changes nothing";
        if (size == phone)
            EXPECT_TRUE(screenshot(QStringLiteral("traditional-sentence-hint-light.png")));
        tap("sentenceHintClose");
        settle(400ms);
        EXPECT_FALSE(shown("sentenceHintText"));
        const QString side = size == phone ? QStringLiteral("phone") : QStringLiteral("desktop");
        EXPECT_TRUE(screenshot(QStringLiteral("traditional-sentence-%1-light.png").arg(side)));
        tap("sentenceMainButton");
        settle(600ms);
        EXPECT_TRUE(state->isChecked());
        EXPECT_EQ((QList<bool>{state->chipCorrect(0), state->chipCorrect(1), state->chipCorrect(2), state->chipCorrect(3)}),
                  (QList<bool>{true, true, false, false}));
        EXPECT_TRUE(shown("sentenceCorrectAnswerHint"));
        EXPECT_EQ(textOf("sentenceCorrectAnswerText"), words.join(u' '));
        EXPECT_FALSE(shown("sentenceHintButton"));
        EXPECT_EQ(textOf("actionButtonLabel"), QStringLiteral("继续"));
        theme->toggleTheme();
        pages().window().setColor(QColor(0xFF0F172A));
        events();
        EXPECT_TRUE(screenshot(QStringLiteral("traditional-sentence-%1-checked-dark.png").arg(side)));
        theme->toggleTheme();
        pages().window().setColor(QColor(0xFFF5F7FB));
        QSignalSpy done(state, &SentenceReconstructionWidgetState::completed);
        tap("sentenceMainButton");
        ASSERT_EQ(done.size(), 1);
        EXPECT_FALSE(done.first().at(0).toBool());
    }
}

// The hint sheet follows a drag down on it: a short one that comes back up leaves it open, a long
// one closes it; the exercise is as it was.
TEST_F(SentenceReconstructionTest, ADragDownClosesTheHintSheet)
{
    show(VocabularyLearningPages::traditional_learning_widgets_SentenceReconstructionWidget,
         {{"words", QStringList{"Я", "студент."}}, {"translation", "我是学生。"}}, phone);
    auto *state = view->findChild<SentenceReconstructionWidgetState *>();
    ASSERT_NE(state, nullptr);
    tap("sentenceHintButton");
    settle(400ms);
    ASSERT_TRUE(shown("sentenceHintText"));
    const QPoint grip = sceneRect(item("sentenceHintText")).center().toPoint();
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
    EXPECT_TRUE(shown("sentenceHintText")) << "a short drag springs back";
    dragSheet({40, 80, 120, 160, 200, 240});
    EXPECT_FALSE(shown("sentenceHintText")) << "a long drag closes the sheet";
    EXPECT_TRUE(state->selectedWords().isEmpty());
    EXPECT_FALSE(state->isChecked());

    // A short drag closes it when quick, and springs back when slow; from its text or from the
    // sheet's top edge above the handle alike.
    struct Swipe
    {
        const char *from;
        int stepMs; // 20 steps over 0.15 of the sheet
        bool closes;
    };
    for (const Swipe &swipe : {Swipe{"text", 1, true}, Swipe{"text", 40, false}, Swipe{"top", 1, true}, Swipe{"top", 40, false}}) {
        SCOPED_TRACE(testing::Message() << swipe.from << " in steps of " << swipe.stepMs << " ms");
        tap("sentenceHintButton");
        settle(400ms);
        ASSERT_TRUE(shown("sentenceHintText"));
        QQuickItem *sheet = item("sentenceHintText");
        while (sheet->parentItem() && !sheet->inherits("QQuickPopupItem"))
            sheet = sheet->parentItem();
        const QPoint from = QByteArray(swipe.from) == "top"
            ? sheet->mapToScene(QPointF(sheet->width() / 2, 6)).toPoint()
            : sceneRect(item("sentenceHintText")).center().toPoint();
        const int dy = int(sheet->height() * 0.15);
        QTest::mousePress(&pages().window(), Qt::LeftButton, {}, from, 20);
        for (int step = 1; step <= 20; ++step)
            QTest::mouseMove(&pages().window(), from + QPoint(0, dy * step / 20), swipe.stepMs);
        QTest::mouseRelease(&pages().window(), Qt::LeftButton, {}, from + QPoint(0, dy), swipe.stepMs);
        settle(400ms);
        EXPECT_EQ(shown("sentenceHintText"), !swipe.closes);
        if (shown("sentenceHintText")) {
            QTest::keyClick(&pages().window(), Qt::Key_Escape);
            settle(400ms);
            ASSERT_FALSE(shown("sentenceHintText"));
        }
    }
}

// The hint sheet shows the whole sentence however many lines it wraps to: on a phone the sheet
// grows with it, on a short window the sentence scrolls under the title, the close button stays in
// sight, and the sheet's top band still takes a drag down.
TEST_F(SentenceReconstructionTest, TheHintSheetShowsALongSentenceWhole)
{
    const QStringList words =
        QStringLiteral("Вчера вечером мы с друзьями долго гуляли по старому парку и разговаривали о будущем.").split(u' ');
    struct Case
    {
        const char *name;
        QSize size;
    };
    const Case cases[] = {
        {"a narrow phone", QSize(360, 640)},
        {"a phone held sideways", QSize(760, 360)},
        {"a small window", QSize(400, 300)},
        {"a window lower than the sheet", QSize(400, 240)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        show(VocabularyLearningPages::traditional_learning_widgets_SentenceReconstructionWidget,
             {{"words", words}, {"translation", "昨天晚上我和朋友们在老公园里散步了很久，聊了聊未来。"}}, c.size);
        const QRectF window(QPointF(), QSizeF(pages().window().size()));
        tap("sentenceHintButton");
        settle(400ms);
        QQuickItem *text = item("sentenceHintText");
        ASSERT_TRUE(zt::isShown(text));
        EXPECT_TRUE(window.contains(sceneRect(item("sentenceHintClose"))));
        // What of the sentence can be seen: inside the window and every box that clips it.
        const auto seen = [&] {
            QRectF sight = window;
            for (QQuickItem *box = text->parentItem(); box; box = box->parentItem())
                if (box->clip())
                    sight = sight.intersected(sceneRect(box));
            return sight;
        };
        // A learner drags up on the sentence to read its end.
        pages().flickUp(text, 2);
        settle(400ms);
        const QRectF sentence = sceneRect(text);
        EXPECT_LE(sentence.bottom(), seen().bottom() + 1) << "the last line is cut off";
        EXPECT_TRUE(window.contains(sceneRect(item("sentenceHintClose"))));

        // A quick swipe down from the top band closes the sheet.
        QQuickItem *sheet = text;
        while (sheet->parentItem() && !sheet->inherits("QQuickPopupItem"))
            sheet = sheet->parentItem();
        const QPoint from = sheet->mapToScene(QPointF(sheet->width() / 2, 6)).toPoint();
        const int dy = int(sheet->height() * 0.3);
        QTest::mousePress(&pages().window(), Qt::LeftButton, {}, from, 20);
        for (int step = 1; step <= 20; ++step)
            QTest::mouseMove(&pages().window(), from + QPoint(0, dy * step / 20), 1);
        QTest::mouseRelease(&pages().window(), Qt::LeftButton, {}, from + QPoint(0, dy), 1);
        settle(400ms);
        EXPECT_FALSE(shown("sentenceHintText"));
    }
}

// A long word of the sentence stays whole inside its bank button and, once placed, inside its
// chip and the answer area, within the window, also with the text at its largest on a phone.
TEST_F(SentenceReconstructionTest, ALongWordStaysInsideItsButtonChipAndArea)
{
    const QString longWord = QStringLiteral("Достопримечательности");
    const QStringList words{longWord, QStringLiteral("привлекают"), QStringLiteral("туристов.")};
    struct Case
    {
        QSize size;
        double scale;
    };
    const Case cases[] = {{QSize(360, 640), 1.6}, {QSize(360, 640), 1.0}, {QSize(320, 640), 1.6}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.width() << " px at " << c.scale);
        show(VocabularyLearningPages::traditional_learning_widgets_SentenceReconstructionWidget,
             {{"words", words}, {"translation", "名胜古迹吸引游客。"}}, c.size);
        ASSERT_TRUE(zt::setTextScale(pages(), c.scale));
        settle(400ms);
        auto *state = view->findChild<SentenceReconstructionWidgetState *>();
        ASSERT_NE(state, nullptr);
        const QRectF window(QPointF(), QSizeF(pages().window().size()));
        // What a text draws, by its alignment inside its own box.
        const auto ink = [&](QQuickItem *text) {
            const QRectF own = sceneRect(text);
            const qreal w = text->property("contentWidth").toReal();
            const int align = text->property("horizontalAlignment").toInt();
            const qreal left = align == Qt::AlignHCenter ? own.center().x() - w / 2 : align == Qt::AlignRight ? own.right() - w : own.left();
            return QRectF(left, own.top(), w, own.height());
        };
        const auto holds = [&](QQuickItem *outer, const QString &what) {
            const QRectF box = sceneRect(outer);
            EXPECT_TRUE(window.contains(box)) << what.toStdString() << " inside the window";
            const QList<QQuickItem *> texts = zt::visibleTextItems(outer);
            ASSERT_EQ(texts.size(), 1) << what.toStdString();
            EXPECT_EQ(texts.first()->property("text").toString(), longWord);
            EXPECT_TRUE(box.adjusted(-0.5, -0.5, 0.5, 0.5).contains(ink(texts.first()))) << what.toStdString() << "'s word inside it";
        };
        const QString bankName = QStringLiteral("sentenceBankWord%1").arg(state->bankWords().indexOf(longWord));
        holds(item(bankName), QStringLiteral("the bank button"));
        EXPECT_TRUE(sceneRect(item("sentenceWordBank")).adjusted(-0.5, -0.5, 0.5, 0.5).contains(sceneRect(item(bankName))))
            << "the bank button inside the bank";
        tap(bankName);
        settle(400ms);
        ASSERT_EQ(state->selectedWords(), QStringList{longWord});
        QQuickItem *chip = item("sentenceAnswerChip0");
        ASSERT_NE(chip, nullptr);
        holds(chip, QStringLiteral("the chip"));
        EXPECT_TRUE(sceneRect(item("sentenceAnswerArea")).contains(sceneRect(chip))) << "the chip inside the answer area";
        // It still goes back to the bank on a tap.
        tap("sentenceAnswerChip0");
        settle(400ms);
        EXPECT_TRUE(state->selectedWords().isEmpty());
    }
}

// A double click on "检查" checks the answer and leaves its verdict on screen: the second click
// finds the same button, now "继续", and must not hand the answer on unseen. A later click on
// "继续" does.
TEST_F(SentenceReconstructionTest, ADoubleClickOnCheckLeavesTheVerdictOnScreen)
{
    show(VocabularyLearningPages::traditional_learning_widgets_SentenceReconstructionWidget,
         {{"words", QStringList{"Я", "студент."}}, {"translation", "我是学生。"}}, phone);
    auto *state = view->findChild<SentenceReconstructionWidgetState *>();
    ASSERT_NE(state, nullptr);
    for (const QString &word : {QStringLiteral("Я"), QStringLiteral("студент.")})
        tap(QStringLiteral("sentenceBankWord%1").arg(state->bankWords().indexOf(word)));
    ASSERT_TRUE(item("sentenceMainButton")->isEnabled());
    QSignalSpy done(state, &SentenceReconstructionWidgetState::completed);
    QQuickItem *button = item("sentenceMainButton");
    const QPoint at = sceneRect(button).center().toPoint();
    QTest::mouseClick(&pages().window(), Qt::LeftButton, {}, at);
    // The second click as a hand makes it: after the next frame, within the double-click interval
    // (the test library spaces its clicks apart so that they never pair).
    QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval - 100;
    events();
    ASSERT_TRUE(state->isChecked());
    QTest::mouseClick(&pages().window(), Qt::LeftButton, {}, at);
    events();
    EXPECT_EQ(done.size(), 0) << "the verdict was handed on unseen";
    EXPECT_EQ(textOf("actionButtonLabel"), QStringLiteral("继续"));

    settle(800ms);
    tap("sentenceMainButton");
    ASSERT_EQ(done.size(), 1);
    EXPECT_TRUE(done.first().at(0).toBool());
}
