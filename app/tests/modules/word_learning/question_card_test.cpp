// The traditional learning question card: what it shows for each kind of question, the confirm
// and previous buttons by selection and history, the option tiles, the tablet's progress header
// and study tip, the question's type size by its width, and the two layouts by window size.
#include "large_text.h"
#include "learning_views_fixture.h"

#include "modules/word_learning/question/traditional_learning_widget_state.h"

#include <QColor>

#include <gtest/gtest.h>

namespace {

using State = TraditionalLearningWidgetState;

QVariantList optionsOf(const QStringList &texts)
{
    QVariantList options;
    for (const QString &text : texts)
        options << QVariantMap{{QStringLiteral("text"), text}, {QStringLiteral("isCorrect"), false}};
    return options;
}

const QStringList fourOptions{QStringLiteral("书"), QStringLiteral("桌子"), QStringLiteral("房子"), QStringLiteral("窗户")};

// What the card shows for each kind of question: the chip, the pronunciation line (and in which
// language) and the stress view.
TEST(QuestionCardRules, WhatEachKindOfQuestionShows)
{
    struct Case
    {
        const char *name;
        const char *text;
        const char *language;
        const char *pronunciation;
        const char *spelling;
        const char *chip;
        State::PronunciationMode mode;
        const char *lineLanguage;
        const char *russianWord;
        bool stress;
    };
    const Case cases[] = {
        {"russian, no pronunciation", "дом", "ru", "", "", "俄语", State::PronunciationIpa, "ru", "дом", true},
        {"russian with pronunciation", "дом", "ru", "[дом]", "", "俄语", State::PronunciationText, "ru", "дом", true},
        {"chinese, no pronunciation", "房子", "zh", "", "", "中文", State::NoPronunciation, "zh", "房子", false},
        {"chinese with pronunciation", "房子", "zh", "[дом]", "", "中文", State::PronunciationText, "zh", "房子", false},
        {"spelling, no pronunciation", "房子", "zh", "", "дом", "中文", State::PronunciationIpa, "ru", "дом", false},
        {"spelling with pronunciation", "房子", "zh", "[дом]", "дом", "中文", State::PronunciationText, "ru", "дом", false},
    };
    for (const Case &c : cases) {
        State state;
        state.setQuestionText(QString::fromUtf8(c.text));
        state.setQuestionLanguage(QString::fromUtf8(c.language));
        state.setPronunciation(QString::fromUtf8(c.pronunciation));
        state.setCorrectSpelling(QString::fromUtf8(c.spelling));
        EXPECT_EQ(state.languageLabel(), QString::fromUtf8(c.chip)) << c.name;
        EXPECT_EQ(state.pronunciationMode(), c.mode) << c.name;
        EXPECT_EQ(state.pronunciationLanguage(), QString::fromUtf8(c.lineLanguage)) << c.name;
        EXPECT_EQ(state.russianWord(), QString::fromUtf8(c.russianWord)) << c.name;
        EXPECT_EQ(state.showStress(), c.stress) << c.name;
        EXPECT_EQ(state.highlightQuestion(), QByteArray(c.language) == "ru") << c.name;
    }
}

TEST(QuestionCardRules, ProgressLettersAndTypeSize)
{
    State state;
    state.setQuestionNumber(3);
    state.setTotalQuestions(20);
    EXPECT_EQ(state.progressText(), QStringLiteral("3 / 20"));
    EXPECT_DOUBLE_EQ(state.progressValue(), 0.15);
    state.setQuestionNumber(20);
    EXPECT_DOUBLE_EQ(state.progressValue(), 1.0);
    // A session without questions draws an empty bar instead of dividing by zero.
    state.setTotalQuestions(0);
    EXPECT_DOUBLE_EQ(state.progressValue(), 0.0);
    EXPECT_EQ(state.progressText(), QStringLiteral("20 / 0"));

    EXPECT_EQ(State::optionLetter(0), QStringLiteral("A"));
    EXPECT_EQ(State::optionLetter(5), QStringLiteral("F"));
    EXPECT_EQ(State::questionFontSize(299), 16);
    EXPECT_EQ(State::questionFontSize(300), 20);

    EXPECT_EQ(State::getOptionBorderColor(true, false), QColor(0xFF6C5CE7));
    EXPECT_EQ(State::getOptionBorderColor(true, true), QColor(0xFF6C5CE7));
    EXPECT_DOUBLE_EQ(State::getOptionBorderWidth(true), 2.5);
    EXPECT_DOUBLE_EQ(State::getOptionBorderWidth(false), 1.5);
    EXPECT_NEAR(State::getOptionBorderColor(false, false).alphaF(), 0.15, 0.01);
    EXPECT_NEAR(State::getOptionBorderColor(false, true).alphaF(), 0.20, 0.01);
    EXPECT_EQ(State::getOptionTextColor(false, false), QColor(0xFF1E293B));
    EXPECT_EQ(State::getOptionTextColor(false, true), QColor(0xFFF8FAFC));
}

class QuestionCardTest : public LearningViewTest
{
protected:
    QQuickItem *showCard(QSize size, QVariantMap overrides = {})
    {
        QVariantMap properties{
            {QStringLiteral("questionText"), QStringLiteral("дом")},
            {QStringLiteral("questionLanguage"), QStringLiteral("ru")},
            {QStringLiteral("options"), optionsOf(fourOptions)},
            {QStringLiteral("questionNumber"), 3},
            {QStringLiteral("totalQuestions"), 20},
            {QStringLiteral("canGoBack"), false},
        };
        for (auto it = overrides.cbegin(); it != overrides.cend(); ++it)
            properties.insert(it.key(), it.value());
        QQuickItem *card = show(WordLearningPages::question_TraditionalLearningWidget, properties, size);
        if (card) {
            selections = std::make_unique<QSignalSpy>(card, SIGNAL(selectAnswer(int)));
            checks = std::make_unique<QSignalSpy>(card, SIGNAL(checkAnswer()));
            previous = std::make_unique<QSignalSpy>(card, SIGNAL(previous()));
            plays = std::make_unique<QSignalSpy>(card, SIGNAL(playAudio()));
        }
        return card;
    }
    QQuickItem *tile(int index) { return item(QStringLiteral("optionTile_%1").arg(index)); }
    QQuickItem *under(QQuickItem *parent, const QString &name) { return zt::findItem(parent, name); }
    bool radioShown(int index) { return zt::isShown(under(tile(index), QStringLiteral("optionRadio"))); }
    QColor borderOf(int index)
    {
        QQuickItem *body = under(tile(index), QStringLiteral("optionBody"));
        return body ? body->property("border").value<QObject *>()->property("color").value<QColor>() : QColor();
    }

    std::unique_ptr<QSignalSpy> selections, checks, previous, plays;
};

// No selection: "请选择答案", grey at 60 % and deaf. Tapping C selects it (a selection click, the
// index reported), the page marks it: "确定答案", C's border and radio, and one check per tap.
TEST_F(QuestionCardTest, ConfirmFollowsTheSelection)
{
    ASSERT_NE(showCard(phone), nullptr);
    QQuickItem *confirm = item(QStringLiteral("confirmButton"));
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->property("text").toString(), QStringLiteral("请选择答案"));
    EXPECT_TRUE(zt::shownTexts(confirm).contains(QStringLiteral("请选择答案")));
    EXPECT_DOUBLE_EQ(confirm->opacity(), 0.6);
    tap(confirm);
    EXPECT_EQ(checks->count(), 0);

    tap(tile(2));
    ASSERT_EQ(selections->count(), 1);
    EXPECT_EQ(selections->at(0).at(0).toInt(), 2);
    EXPECT_EQ(haptics->events, QStringList{QStringLiteral("selection")});

    view->setProperty("selectedAnswerIndex", 2);
    settle();
    EXPECT_EQ(confirm->property("text").toString(), QStringLiteral("确定答案"));
    EXPECT_TRUE(zt::shownTexts(confirm).contains(QStringLiteral("确定答案")));
    EXPECT_DOUBLE_EQ(confirm->opacity(), 1.0);
    EXPECT_EQ(borderOf(2), QColor(0xFF6C5CE7));
    EXPECT_NE(borderOf(0), QColor(0xFF6C5CE7));
    EXPECT_TRUE(radioShown(2));
    EXPECT_FALSE(radioShown(0));
    EXPECT_FALSE(radioShown(1));
    EXPECT_FALSE(radioShown(3));

    tap(confirm);
    EXPECT_EQ(checks->count(), 1);
    EXPECT_EQ(haptics->events.last(), QStringLiteral("medium"));

    // The selected tile stays tappable and reports its index again.
    tap(tile(2));
    ASSERT_EQ(selections->count(), 2);
    EXPECT_EQ(selections->at(1).at(0).toInt(), 2);
}

TEST_F(QuestionCardTest, PreviousOnlyWithHistory)
{
    ASSERT_NE(showCard(phone), nullptr);
    QQuickItem *back = item(QStringLiteral("previousButton"));
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(zt::shownTexts(back).contains(QStringLiteral("上一个")));
    EXPECT_DOUBLE_EQ(back->opacity(), 0.5);
    tap(back);
    EXPECT_EQ(previous->count(), 0);
    EXPECT_TRUE(haptics->events.isEmpty());

    view->setProperty("canGoBack", true);
    settle();
    EXPECT_DOUBLE_EQ(back->opacity(), 1.0);
    tap(back);
    EXPECT_EQ(previous->count(), 1);
    EXPECT_EQ(haptics->events, QStringList{QStringLiteral("light")});
}

// A selection that matches no tile marks none but still enables the confirm button.
TEST_F(QuestionCardTest, SelectionWithoutATile)
{
    ASSERT_NE(showCard(phone, {{QStringLiteral("selectedAnswerIndex"), 9}}), nullptr);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(radioShown(i)) << i;
        EXPECT_NE(borderOf(i), QColor(0xFF6C5CE7)) << i;
    }
    QQuickItem *confirm = item(QStringLiteral("confirmButton"));
    EXPECT_EQ(confirm->property("text").toString(), QStringLiteral("确定答案"));
    EXPECT_TRUE(zt::shownTexts(confirm).contains(QStringLiteral("确定答案")));
    tap(confirm);
    EXPECT_EQ(checks->count(), 1);
}

TEST_F(QuestionCardTest, SixOptionsAreLetteredAToF)
{
    const QStringList six{"一", "二", "三", "四", "五", "六"};
    ASSERT_NE(showCard(phone, {{QStringLiteral("options"), optionsOf(six)}}), nullptr);
    QStringList letters;
    for (int i = 0; i < 6; ++i) {
        letters << zt::findItem(tile(i), QStringLiteral("optionLetter"))->property("text").toString();
        EXPECT_EQ(zt::findItem(tile(i), QStringLiteral("optionText"))->property("text").toString(), six.at(i));
    }
    EXPECT_EQ(letters, (QStringList{"A", "B", "C", "D", "E", "F"}));
    EXPECT_EQ(tile(6), nullptr);
    // Plain texts serve as options too.
    view->setProperty("options", QVariantList{QStringLiteral("甲"), QStringLiteral("乙")});
    settle();
    EXPECT_EQ(zt::findItem(tile(1), QStringLiteral("optionText"))->property("text").toString(), QStringLiteral("乙"));
}

// The speaker, the chip and the lines under the question, on the phone.
TEST_F(QuestionCardTest, QuestionSectionByKind)
{
    ASSERT_NE(showCard(phone), nullptr);
    EXPECT_EQ(textOf(QStringLiteral("languageChipText")), QStringLiteral("俄语"));
    EXPECT_TRUE(shown(QStringLiteral("questionPronunciationSlot")));
    EXPECT_TRUE(item(QStringLiteral("questionPronunciation"))->property("showIpa").toBool());
    EXPECT_TRUE(shown(QStringLiteral("questionStressSlot")));
    tap(QStringLiteral("questionSpeakerButton"));
    EXPECT_TRUE(zt::runUntil([&] { return plays->count() == 1; }, std::chrono::seconds(3)));

    // A Chinese question without pronunciation: "中文", no line, no stress.
    view->setProperty("questionText", QStringLiteral("房子"));
    view->setProperty("questionLanguage", QStringLiteral("zh"));
    settle();
    EXPECT_EQ(textOf(QStringLiteral("languageChipText")), QStringLiteral("中文"));
    EXPECT_FALSE(shown(QStringLiteral("questionPronunciationSlot")));
    EXPECT_FALSE(shown(QStringLiteral("questionStressSlot")));

    // A spelling question: the IPA of the correct spelling, still no stress.
    view->setProperty("correctSpelling", QStringLiteral("дом"));
    settle();
    EXPECT_TRUE(shown(QStringLiteral("questionPronunciationSlot")));
    EXPECT_EQ(item(QStringLiteral("questionPronunciation"))->property("word").toString(), QStringLiteral("дом"));
    EXPECT_EQ(item(QStringLiteral("questionPronunciation"))->property("language").toString(), QStringLiteral("ru"));
    EXPECT_FALSE(shown(QStringLiteral("questionStressSlot")));
}

// The question text's width decides its size: the box is 299 wide in a window of 435, 300 in 436.
TEST_F(QuestionCardTest, TypeSizeFollowsTheQuestionWidth)
{
    struct Case
    {
        int windowWidth;
        int boxWidth;
        int size;
    };
    for (const Case c : {Case{435, 299, 16}, Case{436, 300, 20}}) {
        ASSERT_NE(showCard(QSize(c.windowWidth, 760)), nullptr);
        EXPECT_DOUBLE_EQ(item(QStringLiteral("questionTextBox"))->width(), c.boxWidth) << c.windowWidth;
        const QFont font = item(QStringLiteral("questionText"))->property("font").value<QFont>();
        EXPECT_EQ(font.pixelSize(), c.size) << c.windowWidth;
    }
}

// Phone: no progress header, options header or tip. Tablet: "3 / 20", the bar at 15 %, the tip of
// the question, the compact tiles; the last question fills the bar.
TEST_F(QuestionCardTest, TabletHeaderTipAndLayoutSwitch)
{
    ASSERT_NE(showCard(phone), nullptr);
    EXPECT_NE(item(QStringLiteral("phoneLayout")), nullptr);
    EXPECT_EQ(item(QStringLiteral("progressText")), nullptr);
    EXPECT_EQ(item(QStringLiteral("studyTip")), nullptr);
    EXPECT_FALSE(texts().contains(QStringLiteral("选择正确答案")));
    EXPECT_TRUE(screenshot(QStringLiteral("word-learning-question-phone.png")));

    resize(tablet);
    EXPECT_NE(item(QStringLiteral("tabletLayout")), nullptr);
    EXPECT_EQ(textOf(QStringLiteral("progressText")), QStringLiteral("3 / 20"));
    QQuickItem *track = item(QStringLiteral("progressTrack"));
    QQuickItem *fill = item(QStringLiteral("progressFill"));
    ASSERT_TRUE(track && fill);
    EXPECT_NEAR(fill->width() / track->width(), 0.15, 1e-6);
    EXPECT_TRUE(texts().contains(QStringLiteral("选择正确答案")));
    EXPECT_TRUE(texts().contains(QStringLiteral("学习小贴士")));
    EXPECT_EQ(textOf(QStringLiteral("studyTipText")), State::studyTips().at(3));
    EXPECT_DOUBLE_EQ(zt::findItem(tile(0), QStringLiteral("optionBadge"))->width(), 28);
    // Not desktop-sized: at most 1000 wide with 24 around.
    EXPECT_DOUBLE_EQ(item(QStringLiteral("tabletRow"))->width(), 1000 - 48);

    view->setProperty("questionNumber", 20);
    settle();
    EXPECT_EQ(textOf(QStringLiteral("progressText")), QStringLiteral("20 / 20"));
    EXPECT_DOUBLE_EQ(fill->width(), track->width());

    view->setProperty("questionNumber", 186);
    view->setProperty("totalQuestions", 200);
    settle();
    EXPECT_EQ(textOf(QStringLiteral("studyTipText")), State::studyTips().at(0));
    view->setProperty("questionNumber", 187);
    settle();
    EXPECT_EQ(textOf(QStringLiteral("studyTipText")), State::studyTips().at(1));

    view->setProperty("questionNumber", 3);
    view->setProperty("totalQuestions", 20);
    view->setProperty("selectedAnswerIndex", 1);
    settle();
    EXPECT_TRUE(screenshot(QStringLiteral("word-learning-question-tablet.png")));

    // Desktop-sized: at most 1200 wide with 32 around.
    resize(desktop);
    EXPECT_DOUBLE_EQ(item(QStringLiteral("tabletRow"))->width(), 1200 - 64);
    setDark(true);
    EXPECT_TRUE(screenshot(QStringLiteral("word-learning-question-desktop-dark.png")));

    resize(phone);
    EXPECT_NE(item(QStringLiteral("phoneLayout")), nullptr);
    EXPECT_EQ(item(QStringLiteral("progressText")), nullptr);
    EXPECT_DOUBLE_EQ(zt::findItem(tile(0), QStringLiteral("optionBadge"))->width(), 36);
}

} // namespace

// A long Chinese meaning as the question breaks into lines inside the card, each underlined: the
// learner reads all of it, on the phone and on the desktop's wider card.
TEST_F(QuestionCardTest, ALongQuestionWrapsInsideTheCard)
{
    const QString meaning = QStringLiteral("丢失；失去；浪费（时间）；错过（机会）；迟到（未完成体）");
    const auto sceneBox = [](QQuickItem *target) {
        return target->mapRectToScene(QRectF(0, 0, target->width(), target->height()));
    };
    for (const QSize size : {phone, QSize(1280, 720)}) {
        ASSERT_NE(showCard(size, {{QStringLiteral("questionText"), meaning}, {QStringLiteral("questionLanguage"), QStringLiteral("zh")}}),
                  nullptr);
        QQuickItem *word = item(QStringLiteral("questionText"));
        QQuickItem *label = zt::findItem(word, QStringLiteral("clickableWordLabel"));
        ASSERT_NE(label, nullptr);
        EXPECT_FALSE(label->property("truncated").toBool()) << size.width();
        const int lines = label->property("lineCount").toInt();
        EXPECT_GE(lines, 2) << size.width();
        const QRectF card = sceneBox(item(QStringLiteral("questionInnerCard")));
        const QRectF text = sceneBox(label);
        EXPECT_TRUE(card.contains(text)) << size.width() << " the text stays inside the inner card";
        EXPECT_GE(sceneBox(word).height(), text.height()) << "the word's box holds every line";
        // The pronunciation slot follows under the last line, not over it.
        EXPECT_GE(sceneBox(item(QStringLiteral("questionTextBox"))).bottom(), text.bottom()) << size.width();
        const QList<QQuickItem *> underlines = zt::findItems(word, QStringLiteral("clickableWordLineUnderline"));
        ASSERT_EQ(underlines.size(), lines) << size.width();
        for (QQuickItem *underline : underlines) {
            const QRectF under = sceneBox(underline);
            EXPECT_GT(under.width(), 0) << size.width();
            EXPECT_GE(under.left(), text.left() - 0.5) << size.width();
            EXPECT_LE(under.right(), text.right() + 0.5) << size.width();
        }
    }
}

// The bar's two labels stay inside their buttons, read whole: on a phone and on the narrowest
// landscape tablet, whose bar is a third of the window, at the usual and the largest text size.
// With the text at its largest on a small phone, the question's word and its stressed line read
// whole: the stressed line of "дом" is not broken between its letters.
TEST_F(QuestionCardTest, TheStressedWordIsWholeAtTheLargestTextSize)
{
    ASSERT_TRUE(zt::setTextScale(pages(), 1.6));
    ASSERT_NE(showCard(QSize(360, 640)), nullptr);
    settle();
    QQuickItem *stressed = zt::findShownItem(pages().window().contentItem(), QStringLiteral("stressText"));
    ASSERT_NE(stressed, nullptr);
    QString text;
    QMetaObject::invokeMethod(stressed, "getText", Q_RETURN_ARG(QString, text), Q_ARG(int, 0), Q_ARG(int, stressed->property("length").toInt()));
    ASSERT_FALSE(text.isEmpty());
    const auto line = [&](int position) {
        QRectF at;
        QMetaObject::invokeMethod(stressed, "positionToRectangle", Q_RETURN_ARG(QRectF, at), Q_ARG(int, position));
        return at.center().y();
    };
    EXPECT_EQ(line(0), line(int(text.size()) - 1)) << text.toStdString() << " broken between two lines";
    EXPECT_EQ(stressed->property("lineCount").toInt(), 1) << text.toStdString();
}

TEST_F(QuestionCardTest, TheBarsLabelsStayInsideTheirButtons)
{
    const auto sceneBox = [](QQuickItem *target) {
        return target->mapRectToScene(QRectF(0, 0, target->width(), target->height()));
    };
    const struct
    {
        QSize window;
        double textScale;
    } cases[] = {{QSize(360, 640), 1.0}, {QSize(360, 640), 1.6}, {phone, 1.6},        {QSize(800, 600), 1.0},
                 {QSize(800, 600), 1.6}, {QSize(1024, 600), 1.6}, {tablet, 1.6}};
    for (const auto &c : cases) {
        for (const bool selected : {false, true}) {
            SCOPED_TRACE(QStringLiteral("%1x%2 at %3, %4")
                             .arg(c.window.width())
                             .arg(c.window.height())
                             .arg(c.textScale)
                             .arg(selected ? QStringLiteral("selected") : QStringLiteral("none selected"))
                             .toStdString());
            ASSERT_NE(showCard(c.window, {{QStringLiteral("canGoBack"), true},
                                          {QStringLiteral("selectedAnswerIndex"), selected ? 1 : -1}}),
                      nullptr);
            for (const QString &name : {QStringLiteral("previousButton"), QStringLiteral("confirmButton")}) {
                QQuickItem *button = item(name);
                ASSERT_NE(button, nullptr) << name.toStdString();
                QQuickItem *label = zt::findItem(button, QStringLiteral("actionButtonLabel"));
                ASSERT_NE(label, nullptr);
                // The text size setting scales every text of the window.
                QFont font = label->property("font").value<QFont>();
                font.setPixelSize(qRound(font.pixelSize() * c.textScale));
                label->setProperty("font", font);
                settle();
                const QRectF body = sceneBox(button);
                for (QQuickItem *part : label->parentItem()->childItems()) {
                    if (!part->isVisible())
                        continue;
                    const QRectF box = sceneBox(part);
                    EXPECT_GE(box.left(), body.left()) << name.toStdString() << " " << part->objectName().toStdString();
                    EXPECT_LE(box.right(), body.right()) << name.toStdString() << " " << part->objectName().toStdString();
                }
                EXPECT_LE(label->property("contentWidth").toDouble(), label->width() + 0.5) << name.toStdString();
                EXPECT_FALSE(label->property("truncated").toBool()) << name.toStdString();
            }
        }
    }
    // Where there is room the icons stay.
    ASSERT_NE(showCard(phone, {{QStringLiteral("canGoBack"), true}, {QStringLiteral("selectedAnswerIndex"), 0}}), nullptr);
    for (const QString &name : {QStringLiteral("previousButton"), QStringLiteral("confirmButton")})
        EXPECT_TRUE(zt::isShown(zt::findItem(item(name), QStringLiteral("actionButtonIcon")))) << name.toStdString();
}

// A long word on a small phone, at the usual and the largest text size, light and dark: the
// question card keeps inside the window's column and its inner card inside it; the word stays on
// one line; the speaker, the word, its transcription and its stressed line all stay inside the
// inner card.
TEST_F(QuestionCardTest, ALongWordKeepsInsideTheCardOnASmallPhone)
{
    const auto sceneBox = [](QQuickItem *target) {
        return target->mapRectToScene(QRectF(0, 0, target->width(), target->height())).adjusted(-0.5, -0.5, 0.5, 0.5);
    };
    for (const bool dark : {false, true}) {
        for (const QSize size : {QSize(320, 640), QSize(360, 640)}) {
            for (const double scale : {1.0, 1.6}) {
                SCOPED_TRACE(testing::Message() << size.width() << " px at " << scale << (dark ? ", dark" : ""));
                setDark(dark);
                ASSERT_TRUE(zt::setTextScale(pages(), scale));
                ASSERT_NE(showCard(size, {{QStringLiteral("questionText"), QStringLiteral("достопримечательность")}}), nullptr);
                settle();
                const QRectF section = sceneBox(item(QStringLiteral("questionSection")));
                const QRectF inner = sceneBox(item(QStringLiteral("questionInnerCard")));
                EXPECT_TRUE(section.contains(inner)) << "the inner card stays inside the question card";
                EXPECT_TRUE(inner.contains(sceneBox(item(QStringLiteral("questionSpeakerButton"))))) << "the speaker";
                EXPECT_EQ(zt::textsPast(item(QStringLiteral("questionInnerCard"))), QStringList());
                QQuickItem *label = zt::findItem(item(QStringLiteral("questionText")), QStringLiteral("clickableWordLabel"));
                ASSERT_NE(label, nullptr);
                EXPECT_EQ(label->property("lineCount").toInt(), 1) << "the word is not broken in the middle";
            }
        }
    }
}
