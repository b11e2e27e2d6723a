#include "listening_fixture.h"

#include "modules/listening_training/listening_session_page_state.h"

#include "global/services/haptic_feedback_service.h"
#include "global/services/theme_service.h"

#include "config/app_routes.h"
#include "word_query_opener.h"
#include "ink_checks.h"
#include "large_text.h"
#include "qml_warnings.h"
#include "text_fit.h"
#include "screen_size.h"
#include "screenshots.h"

#include "router.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QFont>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QWheelEvent>

#include <functional>
#include <memory>
#include <utility>

using namespace std::chrono_literals;

namespace {

const QSize kPhone(420, 760);
const QSize kDesktop(1280, 720);

// The pages as the route opens them (its binding makes the service), in a window of a phone or
// of the desktop, with the dialog overlay over them.
class ListeningPagesTest : public ListeningTest
{
protected:
    void SetUp() override
    {
        ListeningTest::SetUp();
        zf::Container::instance().remove<ListeningTrainingService>();
    }
    void TearDown() override
    {
        dialogs.reset();
        ListeningTest::TearDown();
    }

    QQuickItem *openSelection(QSize size)
    {
        zt::resizeScreen(pages(), size);
        QQuickItem *page = openRoute(Routes::listeningTraining);
        EXPECT_NE(page, nullptr) << pages().errors().join(u'\n').toStdString();
        QQmlComponent component(&pages().engine());
        component.setData("import QtQuick\nimport Zorkamo.Widgets\nDialogHost {}", QUrl());
        dialogs.reset(qobject_cast<QQuickItem *>(component.create()));
        EXPECT_NE(dialogs, nullptr) << component.errorString().toStdString();
        if (dialogs) {
            dialogs->setParentItem(pages().window().contentItem());
            dialogs->setSize(pages().window().contentItem()->size());
        }
        controller = zf::Container::instance().find<ListeningTrainingController>();
        settle();
        pages().render();
        return page;
    }
    // Picks the book and presses the start button; answers the session page.
    QQuickItem *startSession(const QString &bookId = homeBook)
    {
        controller->selectWordbookById(bookId);
        pages().render();
        tap(find(shown(QStringLiteral("startButton")) ? QStringLiteral("startButton") : QStringLiteral("startButtonLarge")));
        EXPECT_TRUE(waitFor([] { return zf::Router::instance().depth() == 2; })) << toasts.join(u' ').toStdString() << controller->isTraining();
        settle();
        pages().render();
        return find(QStringLiteral("listeningTrainingPage"));
    }
    QQuickItem *find(const QString &name) { return zt::findItem(pages().window().contentItem(), name); }
    bool shown(const QString &name) { return zt::isShown(find(name)); }
    QString textOf(const QString &name)
    {
        QQuickItem *item = find(name);
        return item ? item->property("text").toString() : QString();
    }
    QStringList texts() { return zt::shownTexts(pages().window().contentItem()); }
    void tap(QQuickItem *item)
    {
        ASSERT_NE(item, nullptr);
        const QPoint centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        EXPECT_TRUE(QRect(QPoint(), pages().window().size()).contains(centre)) << item->objectName().toStdString() << " " << centre.y();
        QTest::mouseClick(&pages().window(), Qt::LeftButton, {}, centre);
        pages().render();
    }
    // The pool's tiles showing `letter`, in pool order.
    QList<QQuickItem *> tilesOf(const QString &letter)
    {
        QList<QQuickItem *> found;
        for (int i = 0;; ++i) {
            QQuickItem *tile = find(QStringLiteral("tile_%1").arg(i));
            if (!tile)
                return found;
            if (zt::findItem(tile, QStringLiteral("tileLetter"))->property("text").toString() == letter)
                found.append(tile);
        }
    }
    int tileCount()
    {
        int count = 0;
        while (find(QStringLiteral("tile_%1").arg(count)))
            ++count;
        return count;
    }
    // After the 200 to 300 ms changes of look have run.
    void shoot(const char *name)
    {
        QTest::qWait(350);
        EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QString::fromUtf8(name))));
    }

    std::unique_ptr<QQuickItem> dialogs;
};

} // namespace

TEST_F(ListeningPagesTest, SelectionPageOnAPhoneAndTheDesktop)
{
    openSelection(kPhone);
    for (const char *text : {"听力训练", "通过听写练习提高俄语听力水平", "此功能没有记录同步，不会记录进度", "每日学习", "待复习",
                             "单词听写", "句子听写", "选择词书", "基础俄语入门", "日常生活词汇", "动物世界", "开始训练"})
        EXPECT_TRUE(texts().contains(QString::fromUtf8(text))) << text;
    EXPECT_FALSE(controller->canStartTraining());
    QQuickItem *column = find(QStringLiteral("phoneColumn"));
    ASSERT_NE(column, nullptr);
    column->setProperty("contentY", column->property("contentHeight").toDouble() - column->height());
    pages().render();
    tap(find(QStringLiteral("book_") + homeBook));
    tap(find(QStringLiteral("typeSentence")));
    EXPECT_EQ(controller->selectedWordbookId(), homeBook);
    EXPECT_EQ(controller->questionTypeIndex(), 1);
    shoot("listening-selection-phone-books.png");
    column->setProperty("contentY", 0);
    shoot("listening-selection-phone.png");

    theme->toggleTheme();
    zt::resizeScreen(pages(), kDesktop);
    pages().render();
    EXPECT_TRUE(shown(QStringLiteral("bookPanel")));
    shoot("listening-selection-desktop-dark.png");
}

TEST_F(ListeningPagesTest, SelectionPageWithoutBooks)
{
    backend.setFault(VocabularyApi::userWordbooksPath, zt::StandInFault{.body = QByteArray(R"({"code":2000,"message":"ok","data":[]})")});
    openSelection(kPhone);
    EXPECT_TRUE(shown(QStringLiteral("emptyCard")));
    EXPECT_TRUE(texts().contains(QStringLiteral("暂无可用词书")));
    tap(find(QStringLiteral("startButton")));
    EXPECT_EQ(zf::Router::instance().depth(), 1);
}

// At the largest text size on a small phone the selection page keeps its texts inside their cards:
// the header's labels in their chips and the card, a book whose long title takes two lines with
// its description under it, and the empty card's two lines. (A description is one line and may
// end in an ellipsis.)
TEST_F(ListeningPagesTest, TheSelectionPageKeepsItsTextsInsideTheCardsAtTheLargestTextSize)
{
    const QByteArray longTitled = QStringLiteral(
        R"({"code":2000,"message":"ok","data":[{"wordbookId":"66f1a3c0b2d4e6f8a0c2e4f1","title":"大学俄语四级核心词汇与常用搭配精讲",)"
        R"("description":"按主题编排的四级高频词，附例句。","category":"大学俄语","wordCount":120,"isAdded":1}]})").toUtf8();
    struct Case
    {
        const char *name;
        QByteArray books;
        QStringList cards;
    };
    const QList<Case> cases{
        {"a long title", longTitled, {QStringLiteral("book_66f1a3c0b2d4e6f8a0c2e4f1")}},
        {"no books", QByteArray(R"({"code":2000,"message":"ok","data":[]})"), {QStringLiteral("emptyCard")}},
    };
    for (const QSize size : {QSize(320, 640), QSize(360, 640)}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << size.width() << " px, " << c.name);
            backend.setFault(VocabularyApi::userWordbooksPath, zt::StandInFault{.body = c.books});
            zt::resizeScreen(pages(), size);
            ASSERT_TRUE(zt::setTextScale(pages(), 1.6));
            ASSERT_NE(openSelection(size), nullptr);
            // The books as the stand-in now gives them (the list a learner sees on coming back
            // from the store).
            zt::awaitVoid(controller->refreshWordbooks());
            settle();
            pages().render();
            QQuickItem *window = pages().window().contentItem();
            QQuickItem *header = zt::findShownItem(window, QStringLiteral("headerCard"));
            ASSERT_NE(header, nullptr);
            EXPECT_EQ(zt::clippedTexts(header).join(u'|').toStdString(), "");
            QList<QQuickItem *> boxes{header};
            const std::function<void(QQuickItem *)> addChips = [&](QQuickItem *item) {
                if (item->objectName() == u"headerTag")
                    boxes << item;
                for (QQuickItem *child : item->childItems())
                    addChips(child);
            };
            addChips(header);
            EXPECT_EQ(boxes.size(), 4) << "the header's three labels";
            for (const QString &name : c.cards) {
                QQuickItem *card = zt::findShownItem(window, name);
                ASSERT_NE(card, nullptr) << name.toStdString();
                boxes << card;
            }
            for (QQuickItem *box : boxes)
                EXPECT_EQ(zt::textsPast(box).join(u'|').toStdString(), "") << box->objectName().toStdString();
            zf::Router::instance().back();
            settle();
        }
    }
}

// In either theme the learner reads the answer field: its hint while empty, and the word typed.
TEST_F(ListeningPagesTest, TheAnswerFieldReadsInBothThemes)
{
    openSelection(kPhone);
    ASSERT_NE(startSession(), nullptr);
    QQuickItem *field = find(QStringLiteral("answerField"));
    ASSERT_TRUE(zt::isShown(field));
    for (const bool dark : {false, true}) {
        if (theme->isDarkMode() != dark)
            theme->toggleTheme();
        for (const QString &typed : {QString(), QStringLiteral("дом")})
            EXPECT_EQ(zt::fieldReadingFault(pages(), field, typed, dark), QString());
    }
}

// A word question typed, a wrong answer's sheet half a second later, once; "重新填写" opens the
// question again; the counter runs from 1/20 to 20/20.
TEST_F(ListeningPagesTest, KeyboardSessionWithTheWrongAnswerSheet)
{
    openSelection(kPhone);
    ASSERT_NE(startSession(), nullptr);
    EXPECT_EQ(textOf(QStringLiteral("progressCounter")), QStringLiteral("1/20"));
    EXPECT_EQ(textOf(QStringLiteral("progressTitle")), QStringLiteral("日常生活词汇"));
    EXPECT_TRUE(shown(QStringLiteral("answerField")));
    EXPECT_EQ(textOf(QStringLiteral("mainLabel")), QStringLiteral("检查答案"));
    shoot("listening-question-keyboard.png");

    controller->setUserAnswer(QStringLiteral("неправильно "));
    controller->submitAnswer();
    pages().render();
    EXPECT_EQ(textOf(QStringLiteral("mainLabel")), QStringLiteral("继续训练"));
    pass(400ms);
    EXPECT_FALSE(shown(QStringLiteral("errorAnswerSheet")));
    pass(150ms);
    ASSERT_TRUE(shown(QStringLiteral("errorAnswerSheet")));
    EXPECT_EQ(textOf(QStringLiteral("sheetUserAnswerText")), QStringLiteral("неправильно "));
    EXPECT_EQ(textOf(QStringLiteral("sheetCorrectText")), controller->questionText());
    EXPECT_TRUE(texts().contains(QStringLiteral("翻译: ") + controller->translationText()));
    shoot("listening-wrong-answer-sheet.png");

    // While it shows no key reaches the page: Tab moves no focus to the answer field under it, and
    // typing changes no answer.
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_X})
        QTest::keyClick(&pages().window(), key);
    pages().render();
    EXPECT_FALSE(find(QStringLiteral("answerField"))->hasActiveFocus()) << "the focus went under the sheet";
    EXPECT_EQ(controller->userAnswer(), QStringLiteral("неправильно "));
    EXPECT_TRUE(shown(QStringLiteral("errorAnswerSheet")));
    // A press on either button dragged off it chooses nothing, and whatever took the keys with
    // the press, Tab and typing stay on the sheet.
    QQuickItem *sheetRoot = find(QStringLiteral("errorAnswerPopup"));
    ASSERT_NE(sheetRoot, nullptr);
    for (const QString &name : {QStringLiteral("sheetNext"), QStringLiteral("sheetRetry")}) {
        SCOPED_TRACE(name.toStdString());
        QQuickItem *button = find(name);
        const QPoint at = button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint();
        QTest::mousePress(&pages().window(), Qt::LeftButton, {}, at);
        QTest::mouseMove(&pages().window(), at - QPoint(0, 120));
        QTest::mouseRelease(&pages().window(), Qt::LeftButton, {}, at - QPoint(0, 120));
        pages().render();
        ASSERT_TRUE(shown(QStringLiteral("errorAnswerSheet")));
        for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_X}) {
            QTest::keyClick(&pages().window(), key);
            QQuickItem *focused = pages().window().activeFocusItem();
            EXPECT_TRUE(focused == sheetRoot || (focused && sheetRoot->isAncestorOf(focused))) << "the keys left the sheet";
        }
        QTest::keyClick(&pages().window(), Qt::Key_Backtab);
        QQuickItem *focused = pages().window().activeFocusItem();
        EXPECT_TRUE(focused == sheetRoot || (focused && sheetRoot->isAncestorOf(focused))) << "Backtab left the sheet";
        EXPECT_EQ(controller->userAnswer(), QStringLiteral("неправильно "));
        EXPECT_TRUE(shown(QStringLiteral("errorAnswerSheet")));
    }

    // Dismissed: the question stays answered and the sheet does not come back.
    QTest::keyClick(&pages().window(), Qt::Key_Escape);
    pass(700ms);
    EXPECT_FALSE(shown(QStringLiteral("errorAnswerSheet")));
    EXPECT_TRUE(controller->isAnswerSubmitted());

    // Back closes it as Escape does, and leaves the page where it is.
    const int depth = zf::Router::instance().depth();
    controller->retryAnswer();
    controller->setUserAnswer(QStringLiteral("нет"));
    controller->submitAnswer();
    pass(600ms);
    ASSERT_TRUE(shown(QStringLiteral("errorAnswerSheet")));
    QTest::keyClick(&pages().window(), Qt::Key_Back);
    pass(700ms);
    EXPECT_FALSE(shown(QStringLiteral("errorAnswerSheet")));
    EXPECT_EQ(zf::Router::instance().depth(), depth);

    // Answered wrongly again after a retry: one sheet again; "重新填写" re-opens the question.
    controller->retryAnswer();
    controller->setUserAnswer(QStringLiteral("нет"));
    controller->submitAnswer();
    pass(600ms);
    ASSERT_TRUE(shown(QStringLiteral("errorAnswerSheet")));
    tap(find(QStringLiteral("sheetRetry")));
    pass(600ms);
    EXPECT_FALSE(shown(QStringLiteral("errorAnswerSheet")));
    EXPECT_FALSE(controller->isAnswerSubmitted());
    EXPECT_EQ(controller->currentSession()->answers.size(), 3);

    // A wrong answer followed at once by the next question: no sheet for a question gone.
    controller->setUserAnswer(QStringLiteral("нет"));
    controller->submitAnswer();
    controller->nextQuestion();
    pass(700ms);
    EXPECT_FALSE(shown(QStringLiteral("errorAnswerSheet")));
    EXPECT_EQ(textOf(QStringLiteral("progressCounter")), QStringLiteral("2/20"));

    while (controller->currentQuestionNumber() < 20)
        controller->skipCurrentQuestion();
    pages().render();
    EXPECT_EQ(textOf(QStringLiteral("progressCounter")), QStringLiteral("20/20"));
    QQuickItem *line = find(QStringLiteral("progressLine"));
    ASSERT_NE(line, nullptr);
    EXPECT_DOUBLE_EQ(line->width(), line->parentItem()->width());

    // The result dialog; "完成" goes back to the selection page.
    controller->skipCurrentQuestion();
    settle();
    pages().render();
    EXPECT_TRUE(texts().contains(QStringLiteral("训练完成")));
    shoot("listening-result-dialog.png");
    const QVariantMap dialog = DialogCenter::instance().current();
    DialogCenter::instance().finish(dialog.value(QStringLiteral("id")).toInt(), true);
    ASSERT_TRUE(waitFor([] { return zf::Router::instance().depth() == 1; }));
    EXPECT_TRUE(controller->currentSession().has_value());
}

// After an answer a phone's page scrolls down to its buttons; the next question, reached by
// 继续训练 after a right answer or by the sheet's 下一题 after a wrong one, shows from the top of
// the page, its card in sight.
TEST_F(ListeningPagesTest, TheNextQuestionShowsFromTheTop)
{
    struct Case
    {
        const char *name;
        QSize size;
        bool right;
    };
    const Case cases[] = {
        {"right, 继续训练", QSize(420, 520), true},
        {"wrong, 下一题", QSize(420, 520), false},
        {"right, a shorter phone", QSize(360, 480), true},
    };
    openSelection(cases[0].size);
    ASSERT_NE(startSession(), nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        zt::resizeScreen(pages(), c.size);
        pass(100ms);
        pages().render();
        const int number = controller->currentQuestionNumber();
        QQuickItem *scroll = find(QStringLiteral("phoneScroll"));
        ASSERT_TRUE(zt::isShown(scroll));
        const qreal top = scroll->property("originY").toReal();
        ASSERT_EQ(scroll->property("contentY").toReal(), top);

        // The answer typed and checked with the keyboard's Enter.
        QQuickItem *field = find(QStringLiteral("answerField"));
        ASSERT_TRUE(zt::isShown(field));
        field->forceActiveFocus();
        const QString answer = c.right ? controller->questionText() : QStringLiteral("нет");
        for (const QChar ch : answer) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QGuiApplication::sendEvent(&pages().window(), &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QGuiApplication::sendEvent(&pages().window(), &release);
        }
        ASSERT_EQ(controller->userAnswer(), answer);
        QTest::keyClick(&pages().window(), Qt::Key_Return);
        ASSERT_TRUE(controller->isAnswerSubmitted());
        pass(700ms);
        QQuickItem *buttons = zt::findShownItem(scroll, QStringLiteral("actionButtons"));
        ASSERT_NE(buttons, nullptr);
        const auto buttonsInSight = [&] {
            const QRectF sight = scroll->mapRectToScene(QRectF(0, 0, scroll->width(), scroll->height()));
            return sight.contains(buttons->mapRectToScene(QRectF(0, 0, buttons->width(), buttons->height())));
        };
        ASSERT_TRUE(waitFor(buttonsInSight)) << "the page scrolls down to its buttons";
        ASSERT_GT(scroll->property("contentY").toReal(), top + 20);

        if (c.right) {
            ASSERT_EQ(textOf(QStringLiteral("mainLabel")), QStringLiteral("继续训练"));
            tap(find(QStringLiteral("mainButton")));
        } else {
            ASSERT_TRUE(waitFor([this] { return shown(QStringLiteral("errorAnswerSheet")); }));
            tap(find(QStringLiteral("sheetNext")));
        }
        pass(700ms);
        pages().render();
        ASSERT_EQ(controller->currentQuestionNumber(), number + 1);
        EXPECT_EQ(scroll->property("contentY").toReal(), top) << "the next question from the top";
    }
}

// On a large screen the next question opens with its answer area from the top, as on a phone,
// however the last one was left: its tiles run below a short window's column, so the learner
// scrolls down to the buttons under them before skipping or checking.
TEST_F(ListeningPagesTest, OnALargeScreenTheNextQuestionShowsItsAnswerAreaFromTheTop)
{
    serveWords({word("w1", "парк", "公园", "Мы каждый вечер гуляем в парке у реки.", "我们每天晚上在河边的公园散步。"),
                word("w2", "река", "河", "Летом дети часто купаются в тёплой реке.", "夏天孩子们常在温暖的河里游泳。"),
                word("w3", "лес", "森林", "Осенью мы собираем грибы в густом лесу.", "秋天我们在茂密的森林里采蘑菇。"),
                word("w4", "сад", "花园", "Бабушка выращивает яблоки в своём саду.", "奶奶在自己的花园里种苹果。")});
    // A landscape tablet's window: the large layout, with a short right column.
    openSelection(QSize(1000, 600));
    controller->setQuestionTypeIndex(1);
    ASSERT_NE(startSession(), nullptr);
    tap(find(QStringLiteral("inputModeButton")));
    QQuickItem *right = find(QStringLiteral("rightScroll"));
    ASSERT_TRUE(zt::isShown(right));
    const auto atTop = [right] { return right->property("contentY").toReal() == right->property("originY").toReal(); };
    const auto shownItem = [this](const char *name) {
        return zt::findShownItem(pages().window().contentItem(), QString::fromUtf8(name));
    };
    // Spells `answer` tile by tile, as the learner taps them.
    const auto spell = [this](const QString &answer) {
        QList<QQuickItem *> tapped;
        for (const QChar letter : answer) {
            QQuickItem *next = nullptr;
            for (QQuickItem *tile : tilesOf(QString(letter)))
                if (!tapped.contains(tile)) {
                    next = tile;
                    break;
                }
            ASSERT_NE(next, nullptr) << QString(letter).toStdString();
            tapped << next;
            tap(next);
        }
    };
    enum class Way { skip, right, wrong };
    struct Case
    {
        const char *name;
        Way way;
    };
    const Case cases[] = {{"跳过此题", Way::skip}, {"right, 继续训练", Way::right}, {"wrong, 下一题", Way::wrong}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const int number = controller->currentQuestionNumber();
        ASSERT_TRUE(atTop());
        ASSERT_TRUE(shown(QStringLiteral("letterSelectionInput")));
        if (c.way != Way::skip) {
            // A wrong answer stops after the sentence's first word.
            const QString text = controller->questionText();
            spell(c.way == Way::right ? text : text.section(u' ', 0, 0));
        }
        // Down to the buttons under the tiles.
        right->setProperty("contentY", right->property("contentHeight").toReal() - right->height());
        pages().render();
        ASSERT_FALSE(atTop()) << "the answer area is taller than its column";
        if (c.way == Way::skip) {
            tap(shownItem("skipButton"));
        } else {
            tap(shownItem("mainButton"));
            ASSERT_TRUE(controller->isAnswerSubmitted());
            pass(700ms);
            pages().render();
            if (c.way == Way::right) {
                tap(shownItem("mainButton"));
            } else {
                ASSERT_TRUE(waitFor([this] { return shown(QStringLiteral("errorAnswerSheet")); }));
                tap(find(QStringLiteral("sheetNext")));
            }
        }
        pass(700ms);
        pages().render();
        ASSERT_EQ(controller->currentQuestionNumber(), number + 1);
        EXPECT_TRUE(atTop()) << "the next question's slots and tiles from the top";
        right->setProperty("contentY", right->property("originY"));
    }
}

// After an answer the phone's page glides down to its buttons; a drag or a wheel turn back up to the
// question made during that glide keeps the page where the learner took it.
TEST_F(ListeningPagesTest, TheGlideToTheButtonsGivesWayToTheLearner)
{
    const struct
    {
        const char *gesture;
        std::function<void(QQuickItem *)> act;
    } cases[] = {
        {"drag",
         [this](QQuickItem *view) {
             QQuickWindow &window = pages().window();
             const QPoint from = view->mapToScene(QPointF(view->width() / 2, view->height() * 0.2)).toPoint();
             QTest::mousePress(&window, Qt::LeftButton, {}, from);
             for (int step = 1; step <= 10; ++step)
                 QTest::mouseMove(&window, from + QPoint(0, 30 * step));
             QTest::mouseRelease(&window, Qt::LeftButton, {}, from + QPoint(0, 300));
         }},
        {"wheel",
         [this](QQuickItem *view) {
             const QPointF at = view->mapToScene(QPointF(view->width() / 2, view->height() / 2));
             QWheelEvent wheel(at, pages().window().mapToGlobal(at), QPoint(), QPoint(0, 360), Qt::NoButton,
                               Qt::NoModifier, Qt::NoScrollPhase, false);
             // Sent twice: offscreen the first of these hand-made events moves nothing.
             for (int turn = 0; turn < 2; ++turn) {
                 QCoreApplication::sendEvent(&pages().window(), &wheel);
                 QTest::qWait(20);
             }
         }},
    };
    openSelection(QSize(420, 520));
    ASSERT_NE(startSession(), nullptr);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.gesture);
        pass(100ms);
        pages().render();
        QQuickItem *scroll = find(QStringLiteral("phoneScroll"));
        ASSERT_TRUE(zt::isShown(scroll));
        QObject *glide = zt::findItem(pages().window().contentItem(), QStringLiteral("listeningTrainingPage"))
                             ->findChild<QObject *>(QStringLiteral("actionsGlide"));
        ASSERT_NE(glide, nullptr);
        // A wrong answer typed and checked with Enter; the sheet it brings is not yet up.
        QQuickItem *field = find(QStringLiteral("answerField"));
        ASSERT_TRUE(zt::isShown(field));
        field->forceActiveFocus();
        for (const QChar ch : QStringLiteral("нет")) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QGuiApplication::sendEvent(&pages().window(), &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QGuiApplication::sendEvent(&pages().window(), &release);
        }
        QTest::keyClick(&pages().window(), Qt::Key_Return);
        ASSERT_TRUE(controller->isAnswerSubmitted());
        time.advance(ListeningSessionPageState::scrollDelay);
        zt::processEvents();
        ASSERT_TRUE(glide->property("running").toBool());
        const qreal target = glide->property("to").toReal();
        ASSERT_GT(target, scroll->property("originY").toReal() + 40);
        // The learner acts as the page has started down.
        ASSERT_TRUE(zt::runUntil([&] {
            pages().render();
            return scroll->property("contentY").toReal() > scroll->property("originY").toReal() + 20;
        }, 2s));
        ASSERT_TRUE(glide->property("running").toBool());
        c.act(scroll);
        // The glide's own time (it runs on real time).
        for (int i = 0; i < 6; ++i) {
            QTest::qWait(100);
            pages().render();
        }
        EXPECT_LT(scroll->property("contentY").toReal(), target - 20) << "the glide took the page down over the learner's gesture";
        // On to the next question.
        ASSERT_TRUE(waitFor([this] { return shown(QStringLiteral("errorAnswerSheet")); }));
        tap(find(QStringLiteral("sheetNext")));
        pass(700ms);
        pages().render();
    }
}

// The tiles and slots of a word through a switch of the input, taps, a wrong answer and a retry;
// the lines of slots and tiles the page takes away on the way go without a failed binding.
TEST_F(ListeningPagesTest, LetterTilesOfAWord)
{
    zt::QmlWarnings warnings;
    serveWords({word("w1", "молоко", "")});
    openSelection(kPhone);
    ASSERT_NE(startSession(), nullptr);
    ASSERT_EQ(controller->questionText(), QStringLiteral("молоко"));

    // Typed, then switched: the slots are empty, the typed text stays the pending answer.
    controller->setUserAnswer(QStringLiteral("мол"));
    tap(find(QStringLiteral("inputModeButton")));
    ASSERT_TRUE(shown(QStringLiteral("letterSelectionInput")));
    EXPECT_EQ(tileCount(), 6);
    EXPECT_TRUE(controller->canSubmitAnswer());
    EXPECT_EQ(controller->userAnswer(), QStringLiteral("мол"));

    QList<QQuickItem *> os = tilesOf(QStringLiteral("о"));
    ASSERT_EQ(os.size(), 3);
    tap(os[0]);
    EXPECT_EQ(controller->userAnswer(), QStringLiteral("о"));
    tap(os[0]);
    EXPECT_EQ(controller->userAnswer(), QStringLiteral("о")) << "a used tile ignores taps";
    tap(os[1]);
    tap(os[2]);
    EXPECT_EQ(controller->userAnswer(), QStringLiteral("ооо"));
    shoot("listening-question-tiles.png");
    tap(find(QStringLiteral("deleteLetter")));
    EXPECT_EQ(controller->userAnswer(), QStringLiteral("оо"));

    // Switching back shows the placed letters in the field.
    tap(find(QStringLiteral("inputModeButton")));
    EXPECT_EQ(textOf(QStringLiteral("answerField")), QStringLiteral("оо"));
    tap(find(QStringLiteral("inputModeButton")));

    // A wrong answer from the tiles, then "重新填写": empty slots over a fresh pool.
    controller->submitAnswer();
    pass(600ms);
    ASSERT_TRUE(shown(QStringLiteral("errorAnswerSheet")));
    EXPECT_FALSE(shown(QStringLiteral("sheetTranslation"))) << "a word without a meaning has no translation box";
    tap(find(QStringLiteral("sheetRetry")));
    pages().render();
    EXPECT_EQ(controller->userAnswer(), QString());
    EXPECT_EQ(tileCount(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_DOUBLE_EQ(find(QStringLiteral("tile_%1").arg(i))->property("opacity").toDouble(), 1.0) << i;

    // A question without a meaning says so.
    controller->toggleWordDetails();
    pages().render();
    EXPECT_EQ(textOf(QStringLiteral("detailsTranslation")), QStringLiteral("暂无翻译"));
    EXPECT_TRUE(warnings.lines().isEmpty()) << warnings.lines().join(u'\n').toStdString();
}

// The tiles give their signals through the app's haptic facility: a light one for a letter placed
// or taken back, a medium one for the reset, none for a tap that changes nothing, and none at all
// once the user's haptics switch is off.
TEST_F(ListeningPagesTest, TileHapticsFollowTheHapticsSwitch)
{
    auto device = std::make_unique<RecordingHapticDevice>();
    RecordingHapticDevice *haptics = device.get();
    auto *service = zf::Container::instance().put<HapticFeedbackService>(std::make_unique<HapticFeedbackService>(std::move(device)));
    ASSERT_TRUE(service->enabled());
    serveWords({word("w1", "молоко", "")});
    openSelection(kPhone);
    ASSERT_NE(startSession(), nullptr);
    tap(find(QStringLiteral("inputModeButton")));
    ASSERT_TRUE(shown(QStringLiteral("letterSelectionInput")));

    QList<QQuickItem *> os = tilesOf(QStringLiteral("о"));
    ASSERT_EQ(os.size(), 3);
    tap(os[0]);
    tap(os[0]); // used already: nothing
    tap(os[1]);
    tap(find(QStringLiteral("deleteLetter")));
    tap(find(QStringLiteral("resetLetters")));
    tap(find(QStringLiteral("resetLetters"))); // nothing left: nothing
    EXPECT_EQ(haptics->events, (QStringList{"light", "light", "light", "medium"}));

    service->toggleHaptic();
    tap(os[2]);
    tap(find(QStringLiteral("resetLetters")));
    EXPECT_EQ(haptics->events.size(), 4) << "the switch is off";
    EXPECT_EQ(controller->userAnswer(), QString());
}

// Dragging the wrong-answer sheet down far enough closes it, as a tap outside does; a short drag
// lets it spring back.
TEST_F(ListeningPagesTest, TheWrongAnswerSheetClosesOnADragDown)
{
    serveWords({word("w1", "молоко", "молоко")});
    openSelection(kPhone);
    ASSERT_NE(startSession(), nullptr);
    controller->setUserAnswer(QStringLiteral("нет"));
    controller->submitAnswer();
    pass(600ms);
    QQuickItem *sheet = find(QStringLiteral("errorAnswerSheet"));
    ASSERT_TRUE(shown(QStringLiteral("errorAnswerSheet")));
    const auto drag = [&](double distance) {
        pages().render();
        const QPoint from = sheet->mapToScene(QPointF(sheet->width() / 2, 30)).toPoint();
        QTest::mousePress(&pages().window(), Qt::LeftButton, {}, from);
        // The sheet measures a fling in real time: the moves come at least 16 ms apart, as a
        // hand's would, however the machine is loaded.
        for (int step = 1; step <= 10; ++step) {
            QTest::qWait(16);
            QTest::mouseMove(&pages().window(), from + QPoint(0, int(distance * step / 10)), 16);
        }
        QTest::mouseRelease(&pages().window(), Qt::LeftButton, {}, from + QPoint(0, int(distance)), 200);
        pass(400ms);
    };
    drag(40);
    EXPECT_TRUE(shown(QStringLiteral("errorAnswerSheet"))) << "a short drag springs back";
    drag(sheet->height() * 0.7);
    EXPECT_FALSE(shown(QStringLiteral("errorAnswerSheet")));
    EXPECT_TRUE(controller->isAnswerSubmitted());
    EXPECT_EQ(textOf(QStringLiteral("mainLabel")), QStringLiteral("继续训练"));
    pass(700ms);
    EXPECT_FALSE(shown(QStringLiteral("errorAnswerSheet"))) << "the sheet does not come back for that answer";

    // A drag down from its buttons or its boxes moves the sheet: past a quarter of it, or on a
    // short quick swipe, it closes with neither button's effect; a short slow drag lets it go back.
    struct Drag
    {
        const char *from;
        double share;
        int stepMs; // 20 steps: 0.1 of the sheet in 0.8 s is slow, in 20 ms a swipe
        bool closes;
    };
    for (const Drag &d : {Drag{"sheetNext", 0.4, 5, true}, Drag{"sheetRetry", 0.1, 1, true}, Drag{"sheetCorrect", 0.1, 40, false},
                          Drag{"sheetUserAnswer", 0.4, 5, true}}) {
        SCOPED_TRACE(testing::Message() << "from " << d.from << ", " << d.share << " in steps of " << d.stepMs << " ms");
        if (!shown(QStringLiteral("errorAnswerSheet"))) {
            controller->retryAnswer();
            controller->setUserAnswer(QStringLiteral("нет"));
            controller->submitAnswer();
            pass(600ms);
        }
        ASSERT_TRUE(shown(QStringLiteral("errorAnswerSheet")));
        pass(1s); // risen into place
        const QString question = controller->questionText();
        QQuickItem *sheet = find(QStringLiteral("errorAnswerSheet"));
        QQuickItem *start = find(QString::fromLatin1(d.from));
        ASSERT_TRUE(sheet && start);
        pages().render();
        const qreal top = sheet->mapToScene(QPointF(0, 0)).y();
        const int dy = int(sheet->height() * d.share);
        const QPoint at = start->mapToScene(QPointF(start->width() / 2, start->height() / 2)).toPoint();
        QTest::mousePress(&pages().window(), Qt::LeftButton, {}, at, 20);
        for (int step = 1; step <= 20; ++step)
            QTest::mouseMove(&pages().window(), at + QPoint(0, dy * step / 20), d.stepMs);
        pages().render();
        EXPECT_NEAR(sheet->mapToScene(QPointF(0, 0)).y() - top, dy, 12) << "follows the finger";
        QTest::mouseRelease(&pages().window(), Qt::LeftButton, {}, at + QPoint(0, dy), d.stepMs);
        pass(700ms);
        EXPECT_EQ(shown(QStringLiteral("errorAnswerSheet")), !d.closes);
        EXPECT_TRUE(controller->isAnswerSubmitted()) << "no retry";
        EXPECT_EQ(controller->questionText(), question) << "no next question";
        if (!d.closes)
            EXPECT_NEAR(sheet->mapToScene(QPointF(0, 0)).y(), top, 0.5) << "back in place";
    }
}

// On a short window (a phone held sideways, a low desktop window) the wrong-answer sheet stays
// inside it: its boxes scroll between its title and its buttons, "重新填写" and "下一题" stay in reach
// and take their taps, and a drag down from its margin still takes it away.
TEST_F(ListeningPagesTest, OnAShortWindowTheWrongAnswerSheetKeepsItsButtonsInReach)
{
    serveWords({word("w1", "молоко", "牛奶")});
    openSelection(QSize(760, 360));
    ASSERT_NE(startSession(), nullptr);
    for (const QSize size : {QSize(760, 360), QSize(1280, 520)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        zt::resizeScreen(pages(), size);
        pass(400ms);
        const QRectF sight(QPointF(), QSizeF(pages().window().size()));
        const auto rectOf = [](QQuickItem *target) { return target->mapRectToScene(QRectF(0, 0, target->width(), target->height())); };
        const auto answerWrongly = [&] {
            if (!shown(QStringLiteral("errorAnswerSheet"))) {
                controller->retryAnswer();
                controller->setUserAnswer(QStringLiteral("нет"));
                controller->submitAnswer();
                pass(600ms);
            }
            pass(1s); // risen into place
            pages().render();
        };
        answerWrongly();
        QQuickItem *sheet = find(QStringLiteral("errorAnswerSheet"));
        ASSERT_TRUE(shown(QStringLiteral("errorAnswerSheet")));
        EXPECT_TRUE(sight.contains(rectOf(sheet))) << "the sheet stands inside the window";
        for (const char *name : {"sheetUserAnswer", "sheetCorrect", "sheetTranslation", "sheetRetry", "sheetNext"}) {
            QQuickItem *part = find(QString::fromLatin1(name));
            ASSERT_TRUE(part && part->isVisible()) << name;
            // Drags up the middle of the sheet bring in what lies below the window.
            for (int drag = 0; drag < 3 && !sight.contains(rectOf(part)); ++drag) {
                const QPoint from = sheet->mapToScene(QPointF(sheet->width() / 2, sheet->height() / 2)).toPoint();
                QTest::mousePress(&pages().window(), Qt::LeftButton, {}, from, 20);
                for (int step = 1; step <= 10; ++step)
                    QTest::mouseMove(&pages().window(), from - QPoint(0, step * 10), 16);
                QTest::mouseRelease(&pages().window(), Qt::LeftButton, {}, from - QPoint(0, 100), 16);
                pass(400ms);
                pages().render();
            }
            EXPECT_TRUE(sight.contains(rectOf(part))) << name << " comes into reach";
        }
        tap(find(QStringLiteral("sheetRetry")));
        EXPECT_FALSE(shown(QStringLiteral("errorAnswerSheet")));
        EXPECT_FALSE(controller->isAnswerSubmitted()) << "重新填写 took its tap";

        // A slow drag down past a quarter of the sheet from the margin beside the boxes, which may
        // scroll, takes it away.
        answerWrongly();
        ASSERT_TRUE(shown(QStringLiteral("errorAnswerSheet")));
        const QRectF box = rectOf(sheet).intersected(sight);
        const QPoint at = QPointF(box.left() + 5, box.center().y()).toPoint();
        const int dy = std::min(int(sheet->height() * 0.4), pages().window().height() - 2 - at.y());
        ASSERT_GT(dy, sheet->height() / 4);
        QTest::mousePress(&pages().window(), Qt::LeftButton, {}, at, 20);
        for (int step = 1; step <= 20; ++step)
            QTest::mouseMove(&pages().window(), at + QPoint(0, dy * step / 20), 5);
        QTest::mouseRelease(&pages().window(), Qt::LeftButton, {}, at + QPoint(0, dy), 5);
        pass(700ms);
        EXPECT_FALSE(shown(QStringLiteral("errorAnswerSheet"))) << "a drag from the margin takes it away";
    }
}

// A double click on "跳过此题" skips the question on screen only, not the one it brings.
TEST_F(ListeningPagesTest, ADoubleClickOnSkipSkipsOneQuestion)
{
    openSelection(kPhone);
    ASSERT_NE(startSession(), nullptr);
    ASSERT_EQ(controller->currentQuestionNumber(), 1);
    QQuickItem *skip = zt::findShownItem(pages().window().contentItem(), QStringLiteral("skipButton"));
    ASSERT_NE(skip, nullptr);
    const QPoint at = skip->mapToScene(QPointF(skip->width() / 2, skip->height() / 2)).toPoint();
    ASSERT_TRUE(QRect(QPoint(), pages().window().size()).contains(at)) << at.y();
    QTest::mouseDClick(&pages().window(), Qt::LeftButton, {}, at);
    pages().render();
    EXPECT_EQ(controller->currentQuestionNumber(), 2) << "the double click skipped the next question too";
    QTest::mouseClick(&pages().window(), Qt::LeftButton, {}, at);
    pages().render();
    EXPECT_EQ(controller->currentQuestionNumber(), 3) << "a later click skips again";
}

// A double click on "检查答案" checks the answer once: the second click does not land on the
// "继续训练" that the first one made of the button, so the answer's feedback and, for a wrong one,
// the sheet come as after a single click.
TEST_F(ListeningPagesTest, ADoubleClickOnCheckChecksWithoutMovingOn)
{
    openSelection(kPhone);
    ASSERT_NE(startSession(), nullptr);
    QQuickItem *main = zt::findShownItem(pages().window().contentItem(), QStringLiteral("mainButton"));
    ASSERT_NE(main, nullptr);
    const QPoint at = main->mapToScene(QPointF(main->width() / 2, main->height() / 2)).toPoint();
    ASSERT_TRUE(QRect(QPoint(), pages().window().size()).contains(at)) << at.y();
    for (const QString &answer : {QStringLiteral("нет"), QStringLiteral("нет")}) {
        SCOPED_TRACE("after a retry of the same wrong answer, whose repeated toast does not show again");
        controller->setUserAnswer(answer);
        pages().render();
        QTest::mouseDClick(&pages().window(), Qt::LeftButton, {}, at);
        pages().render();
        EXPECT_EQ(controller->currentQuestionNumber(), 1) << "the second click moved on";
        EXPECT_TRUE(controller->isAnswerSubmitted());
        EXPECT_EQ(textOf(QStringLiteral("mainLabel")), QStringLiteral("继续训练"));
        pass(600ms);
        ASSERT_TRUE(shown(QStringLiteral("errorAnswerSheet")));
        tap(find(QStringLiteral("sheetRetry")));
        pass(600ms);
        ASSERT_FALSE(shown(QStringLiteral("errorAnswerSheet")));
    }
    // A right answer likewise: it stays on screen with its praise until the learner moves on.
    controller->setUserAnswer(controller->questionText());
    pages().render();
    QTest::mouseDClick(&pages().window(), Qt::LeftButton, {}, at);
    pages().render();
    EXPECT_EQ(controller->currentQuestionNumber(), 1);
    EXPECT_TRUE(controller->isAnswerCorrect());
    // The praise above it has moved the button down.
    QTest::mouseClick(&pages().window(), Qt::LeftButton, {}, main->mapToScene(QPointF(main->width() / 2, main->height() / 2)).toPoint());
    pages().render();
    EXPECT_EQ(controller->currentQuestionNumber(), 2) << "a later click moves on";
}

// "重新开始" in the result dialog ends the session: the page says so, and its "返回" leads back
// to the selection page.
TEST_F(ListeningPagesTest, ARestartedSessionLeavesTheEndedStateWithItsWayBack)
{
    serveWords({word("w1", "молоко", "молоко")});
    openSelection(kPhone);
    ASSERT_NE(startSession(), nullptr);
    controller->skipCurrentQuestion();
    settle();
    const QVariantMap dialog = DialogCenter::instance().current();
    ASSERT_EQ(dialog.value(QStringLiteral("title")).toString(), QStringLiteral("训练完成"));
    DialogCenter::instance().finish(dialog.value(QStringLiteral("id")).toInt(), false);
    settle();
    pass(400ms);
    pages().render();
    ASSERT_TRUE(shown(QStringLiteral("sessionEnded")));
    for (const QString &line : {QStringLiteral("训练会话已结束"), QStringLiteral("请返回重新开始训练")})
        EXPECT_TRUE(texts().contains(line)) << line.toStdString();
    EXPECT_FALSE(shown(QStringLiteral("phoneScroll")));
    tap(find(QStringLiteral("endedBack")));
    EXPECT_TRUE(waitFor([] { return zf::Router::instance().depth() == 1; }));
}

// The window crossing the large-screen width switches the layout at once: the question on the
// left and the answer with the buttons on the right (4 : 5), or all in one column; the question
// and its pending answer stay as they were.
TEST_F(ListeningPagesTest, TheLayoutFollowsTheWindowAcrossTheLargeScreenWidth)
{
    openSelection(kDesktop);
    ASSERT_NE(startSession(), nullptr);
    controller->setUserAnswer(QStringLiteral("мол"));
    pages().render();
    const auto columns = [this] {
        QQuickItem *right = find(QStringLiteral("rightScroll"));
        QQuickItem *left = right ? right->parentItem()->childItems().first() : nullptr;
        return std::pair{left ? left->width() : 0.0, right ? right->width() : 0.0};
    };
    ASSERT_TRUE(shown(QStringLiteral("rightScroll")));
    EXPECT_NEAR(columns().first / columns().second, 4.0 / 5.0, 0.01);
    const QString question = controller->questionId();
    for (const QSize size : {kPhone, kDesktop, kPhone}) {
        SCOPED_TRACE(size.width());
        zt::resizeScreen(pages(), size);
        pages().render();
        const bool large = size == kDesktop;
        EXPECT_EQ(shown(QStringLiteral("rightScroll")), large);
        EXPECT_EQ(shown(QStringLiteral("phoneScroll")), !large);
        EXPECT_EQ(controller->questionId(), question);
        EXPECT_EQ(controller->userAnswer(), QStringLiteral("мол"));
        QQuickItem *field = zt::findShownItem(pages().window().contentItem(), QStringLiteral("answerField"));
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->property("text").toString(), QStringLiteral("мол"));
    }
}

// A start on its way keeps its button from starting another, also when a reload of the books
// (a change of the user record, the store's return) ends first and hides the loading view: the
// session page opens once.
TEST_F(ListeningPagesTest, AReloadDuringAStartLetsNoSecondStartIn)
{
    serveWords({word("w1", "молоко", "молоко")});
    openSelection(kPhone);
    controller->selectWordbookById(homeBook);
    pages().render();
    serveWords({word("w1", "молоко", "молоко")}, -1, true);
    tap(find(QStringLiteral("startButton")));
    ASSERT_TRUE(waitFor([this] { return backend.heldCount() == 1; }));
    driveVoid(controller->refreshWordbooks());
    pages().render();
    if (shown(QStringLiteral("startButton")))
        tap(find(QStringLiteral("startButton")));
    controller->startAndOpen();
    backend.releaseHeld();
    ASSERT_TRUE(waitFor([] { return zf::Router::instance().depth() == 2; }));
    EXPECT_EQ(backend.heldCount(), 0) << "a second start asks for the words again";
    backend.releaseHeld();
    pass(500ms);
    EXPECT_EQ(zf::Router::instance().depth(), 2) << "a second session page";
}

// A wrong last answer followed at once by "继续训练": the result dialog comes, and the wrong
// answer's sheet, whose question is no longer asked, stays away from it.
TEST_F(ListeningPagesTest, AWrongLastAnswerLeftAtOnceBringsTheResultWithoutTheSheet)
{
    serveWords({word("w1", "молоко", "молоко")});
    openSelection(kPhone);
    ASSERT_NE(startSession(), nullptr);
    controller->setUserAnswer(QStringLiteral("нет"));
    controller->submitAnswer();
    pages().render();
    ASSERT_EQ(textOf(QStringLiteral("mainLabel")), QStringLiteral("继续训练"));
    tap(find(QStringLiteral("mainButton")));
    pass(700ms);
    pages().render();
    EXPECT_TRUE(texts().contains(QStringLiteral("训练完成")));
    EXPECT_FALSE(shown(QStringLiteral("errorAnswerSheet"))) << "the sheet rose with the result";
}

// A wheel over the wrong answer's sheet, on its barrier or on the sheet, leaves the page under it
// where it was.
TEST_F(ListeningPagesTest, AWheelOverTheWrongAnswerSheetLeavesThePageStill)
{
    serveWords({word("w1", "молоко", "молоко")});
    openSelection(kPhone);
    ASSERT_NE(startSession(), nullptr);
    controller->setUserAnswer(QStringLiteral("нет"));
    controller->submitAnswer();
    pass(600ms);
    ASSERT_TRUE(shown(QStringLiteral("errorAnswerSheet")));
    QQuickItem *sheet = find(QStringLiteral("errorAnswerSheet"));
    QQuickItem *column = find(QStringLiteral("phoneScroll"));
    ASSERT_NE(column, nullptr);
    if (column->property("contentHeight").toReal() <= column->height())
        column->setProperty("contentHeight", column->height() * 3); // so that it could scroll
    pages().render();
    const qreal before = column->property("contentY").toReal();
    for (const QPointF &at : {QPointF(20, 20), sheet->mapToScene(QPointF(sheet->width() / 2, 30))}) {
        SCOPED_TRACE(testing::Message() << at.x() << "," << at.y());
        QWheelEvent wheel(at, at, QPoint(), QPoint(0, -240), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        // Sent twice: offscreen the first of these hand-made events moves nothing.
        for (int turn = 0; turn < 2; ++turn) {
            QCoreApplication::sendEvent(&pages().window(), &wheel);
            zt::runUntil([] { return false; }, 100ms); // the flick's frames
            pages().render();
        }
        EXPECT_EQ(column->property("contentY").toReal(), before);
    }
    EXPECT_TRUE(shown(QStringLiteral("errorAnswerSheet")));
}

// The look-up of the right answer opens over the sheet, as the app's look-up does: in the app's
// overlay above the pages. The sheet stays open under it.
TEST_F(ListeningPagesTest, TheRightAnswersLookUpOpensOverTheSheet)
{
    serveWords({word("w1", "молоко", "молоко")});
    openSelection(kPhone);
    QQmlComponent overlayComponent(&pages().engine());
    overlayComponent.setData("import QtQuick\nimport Zorkamo.Widgets\nAppOverlay {}", QUrl());
    std::unique_ptr<QQuickItem> overlay(qobject_cast<QQuickItem *>(overlayComponent.create()));
    ASSERT_NE(overlay, nullptr) << overlayComponent.errorString().toStdString();
    overlay->setParentItem(pages().window().contentItem());
    overlay->setSize(pages().window().contentItem()->size());
    overlay->setZ(800);
    QQmlComponent lookUpComponent(&pages().engine());
    lookUpComponent.setData("import QtQuick\nMouseArea { property int taps: 0; onClicked: taps++ }", QUrl());
    std::unique_ptr<QQuickItem> lookUp;
    QStringList lookedUp;
    WordQueryOpener::instance().setHandler([&](const QString &text) {
        lookedUp << text;
        lookUp.reset(qobject_cast<QQuickItem *>(lookUpComponent.create()));
        lookUp->setParentItem(overlay.get());
        lookUp->setSize(overlay->size());
    });
    ASSERT_NE(startSession(), nullptr);
    controller->setUserAnswer(QStringLiteral("нет"));
    controller->submitAnswer();
    pass(600ms);
    ASSERT_TRUE(shown(QStringLiteral("errorAnswerSheet")));

    tap(find(QStringLiteral("sheetCorrect")));
    WordQueryOpener::instance().setHandler({});
    EXPECT_EQ(lookedUp, QStringList{QStringLiteral("молоко")});
    ASSERT_NE(lookUp, nullptr);
    // A tap on the page's upper half reaches the look-up, not the sheet's backdrop.
    QTest::mouseClick(&pages().window(), Qt::LeftButton, {}, QPoint(kPhone.width() / 2, 100));
    pages().render();
    EXPECT_EQ(lookUp->property("taps").toInt(), 1);
    EXPECT_TRUE(shown(QStringLiteral("errorAnswerSheet")));
    lookUp.reset();
}

TEST_F(ListeningPagesTest, SentenceTilesAndTheMeaningCardOnTheDesktop)
{
    auto settings = std::make_unique<FixedListeningStudySettings>(true);
    zf::Container::instance().put<ListeningStudySettings>(std::move(settings));
    serveWords({word("w1", "дом", "房子", "Где дом?", "房子在哪里？")});
    openSelection(kDesktop);
    controller->setQuestionTypeIndex(1);
    ASSERT_NE(startSession(), nullptr);
    EXPECT_EQ(textOf(QStringLiteral("meaningText")), QStringLiteral("房子在哪里？"));
    controller->toggleInputMode();
    pages().render();
    EXPECT_EQ(tileCount(), 8);
    EXPECT_EQ(tilesOf(QStringLiteral(" ")).size(), 1) << "the space is a tile of its own";
    EXPECT_EQ(tilesOf(QStringLiteral("?")).size(), 1);
    EXPECT_EQ(tilesOf(QStringLiteral("Г")).size(), 1);
    EXPECT_TRUE(find(QStringLiteral("slot_7")) != nullptr);
    shoot("listening-sentence-desktop.png");
    theme->toggleTheme();
    pages().render();
    shoot("listening-sentence-desktop-dark.png");
}

// A button tapped while the question's own playing is still being fetched: the speech service
// answers the playing that the tap overtook with false, which is no failure of the audio to tell.
TEST_F(ListeningPagesTest, AReplayOrSkipWhileTheQuestionIsFetchedTellsNoFailure)
{
    openSelection(kPhone);
    ASSERT_NE(startSession(), nullptr);
    struct Case
    {
        const char *what;
        const char *button;
        int questionAfter; // the number of the question shown once it is over
    };
    const Case cases[] = {
        {"the replay", "replayButton", 2},
        {"the skip to the next question", "skipButton", 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh question, whose playing the stand-in voice holds.
        speech.voice.setFault(zt::EdgeTtsV2ProxyPaths::generate, zt::holdFault());
        tap(zt::findShownItem(pages().window().contentItem(), QStringLiteral("skipButton")));
        // Its audio fetched ahead while the question before was shown is forgotten, so that the
        // question's own playing asks the voice.
        const QString question = controller->questionText();
        ASSERT_TRUE(zt::awaitVoid(speech.hybrid->clearCache()));
        const auto asked = speech.synthesized().count(question);
        ASSERT_TRUE(waitFor([&] { return speech.synthesized().count(question) > asked; }));
        // Past the window in which the same text asked again counts as a double tap.
        pass(600ms);
        toasts.clear();
        tap(zt::findShownItem(pages().window().contentItem(), QString::fromUtf8(c.button)));
        speech.voice.clearFaults();
        speech.voice.releaseHeld();
        ASSERT_TRUE(waitFor([&] { return controller->playCount() == 1; })) << toasts.join(u' ').toStdString();
        pass(1000ms);
        EXPECT_EQ(controller->currentQuestionNumber(), c.questionAfter);
        EXPECT_EQ(controller->playCount(), 1);
        EXPECT_TRUE(toasts.filter(QStringLiteral("error:")).isEmpty()) << toasts.join(u' ').toStdString();
        speech.device->finish();
        pass(100ms);
    }
}

// The question's speaker tapped while its auto-play still waits: the learner's playing goes on to
// its end, the auto-play neither stops it nor asks for the text again (which the speech service
// would take for a double tap and the page report as a failed playing).
TEST_F(ListeningPagesTest, TheSpeakerTappedDuringTheAutoPlaysWaitKeepsTheLearnersPlaying)
{
    openSelection(kPhone);
    ASSERT_NE(startSession(), nullptr);
    speech.device->finish();
    pass(1000ms);
    tap(zt::findShownItem(pages().window().contentItem(), QStringLiteral("skipButton")));
    const QStringList playedBefore = speech.device->played;
    toasts.clear();
    // The button's action comes after its press animation, within the auto-play's wait.
    tap(zt::findShownItem(pages().window().contentItem(), QStringLiteral("questionPlay")));
    QTest::qWait(500);
    ASSERT_TRUE(waitFor([&] { return speech.device->played.size() > playedBefore.size(); }, 40))
        << "the learner's tap played nothing within the wait";
    pass(ListeningTrainingController::autoPlayDelay + 500ms);
    EXPECT_TRUE(speech.playing()) << "the auto-play stopped the learner's playing";
    EXPECT_EQ(speech.device->played.size(), playedBefore.size() + 1);
    EXPECT_TRUE(toasts.filter(QStringLiteral("error:")).isEmpty()) << toasts.join(u' ').toStdString();
    speech.device->finish();
    ASSERT_TRUE(waitFor([&] { return controller->playCount() == 1; }));

    // Left alone, the next question plays by itself once.
    const int question = controller->currentQuestionNumber();
    tap(zt::findShownItem(pages().window().contentItem(), QStringLiteral("skipButton")));
    ASSERT_TRUE(waitFor([&] { return controller->currentQuestionNumber() > question && speech.playing(); }))
        << controller->currentQuestionNumber() << " " << question << " " << speech.playing() << " " << toasts.join(u' ').toStdString();
    speech.device->finish();
    pass(1000ms);
    EXPECT_EQ(controller->playCount(), 1);
    EXPECT_TRUE(toasts.filter(QStringLiteral("error:")).isEmpty()) << toasts.join(u' ').toStdString();
}

// The replay tapped twice in a moment: the question is heard, with no failure to play reported
// (the second tap asks for the text again at once, which the speech service takes for a double tap).
TEST_F(ListeningPagesTest, AReplayTappedTwiceQuicklyPlaysWithoutAFailure)
{
    openSelection(kPhone);
    ASSERT_NE(startSession(), nullptr);
    speech.device->finish();
    pass(1000ms);
    toasts.clear();
    const QStringList playedBefore = speech.device->played;
    QQuickItem *replay = zt::findShownItem(pages().window().contentItem(), QStringLiteral("replayButton"));
    tap(replay);
    pass(100ms);
    tap(replay);
    pass(1000ms);
    EXPECT_TRUE(toasts.filter(QStringLiteral("error:")).isEmpty()) << toasts.join(u' ').toStdString();
    EXPECT_TRUE(speech.playing()) << "the second tap left the question silent";
    EXPECT_GT(speech.device->played.size(), playedBefore.size());
    speech.device->finish();
    pass(200ms);
}

// With the text at its largest on a small phone, the answer area's header, buttons and tiles keep
// every text whole inside its button and the card: nothing runs past an edge or under a neighbour.
TEST_F(ListeningPagesTest, TheAnswerAreaHoldsItsTextsAtTheLargestTextSize)
{
    serveWords({word("w1", "молоко", "牛奶")});
    zt::resizeScreen(pages(), QSize(360, 640));
    ASSERT_TRUE(zt::setTextScale(pages(), 1.6));
    openSelection(QSize(360, 640));
    ASSERT_NE(startSession(), nullptr);
    const auto box = [](QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    // The drawn text of a label: its content, placed by its alignment inside its own box.
    const auto ink = [&](QQuickItem *text) {
        const QRectF own = box(text);
        const qreal w = text->property("contentWidth").toReal();
        const int align = text->property("horizontalAlignment").toInt();
        const qreal left = align == Qt::AlignHCenter ? own.center().x() - w / 2 : align == Qt::AlignRight ? own.right() - w : own.left();
        return QRectF(left, own.top(), w, own.height());
    };
    for (bool selection : {true, false}) {
        SCOPED_TRACE(selection ? "letter tiles" : "keyboard");
        if (selection != shown(QStringLiteral("letterSelectionInput")))
            tap(find(QStringLiteral("inputModeButton")));
        ASSERT_EQ(shown(QStringLiteral("letterSelectionInput")), selection);
        const QStringList holders = selection ? QStringList{"letterSelectionInput", "resetLetters", "deleteLetter", "replayButton", "skipButton", "mainButton"}
                                              : QStringList{"answerInputCard", "replayButton", "skipButton", "mainButton"};
        QList<QRectF> buttons;
        for (const QString &name : holders.mid(1))
            buttons << box(find(name));
        for (const QString &name : holders) {
            QQuickItem *holder = find(name);
            ASSERT_TRUE(zt::isShown(holder)) << name.toStdString();
            const QRectF outer = box(holder);
            EXPECT_TRUE(QRectF(QPointF(), QSizeF(pages().window().size())).contains(QRectF(outer.left(), 0, outer.width(), 1)))
                << name.toStdString() << " inside the window's width";
            for (QQuickItem *text : zt::visibleTextItems(holder)) {
                const QString shownText = text->property("text").toString();
                const QRectF drawn = ink(text);
                EXPECT_FALSE(text->property("truncated").toBool()) << shownText.toStdString() << " cut short";
                EXPECT_TRUE(outer.adjusted(-0.5, -0.5, 0.5, 0.5).contains(drawn)) << shownText.toStdString() << " inside " << name.toStdString();
                if (name == holders.first())
                    for (const QRectF &button : buttons)
                        if (!button.contains(box(text)))
                            EXPECT_FALSE(button.intersects(drawn)) << shownText.toStdString() << " clear of a button";
            }
        }
    }
}

// With the text at its largest on a small phone, the question card's texts stay inside it, and
// the badge that names the kind of question ("听音拼写") holds its label inside its pill.
TEST_F(ListeningPagesTest, TheQuestionCardHoldsItsTextsAtTheLargestTextSize)
{
    serveWords({word("w1", "дом", "房子", "Где дом?", "房子在哪里？")});
    zt::resizeScreen(pages(), QSize(360, 640));
    ASSERT_TRUE(zt::setTextScale(pages(), 1.6));
    const auto box = [](QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    const auto ink = [&](QQuickItem *text) {
        const QRectF own = box(text);
        const qreal w = text->property("contentWidth").toReal();
        const qreal h = text->property("contentHeight").toReal();
        const int align = text->property("horizontalAlignment").toInt();
        const qreal left = align == Qt::AlignHCenter ? own.center().x() - w / 2 : align == Qt::AlignRight ? own.right() - w : own.left();
        const int valign = text->property("verticalAlignment").toInt();
        const qreal top = valign == Qt::AlignVCenter ? own.center().y() - h / 2 : valign == Qt::AlignBottom ? own.bottom() - h : own.top();
        return QRectF(left, top, w, h);
    };
    openSelection(QSize(360, 640));
    ASSERT_NE(startSession(), nullptr);
    QQuickItem *card = zt::findShownItem(pages().window().contentItem(), QStringLiteral("questionCard"));
    ASSERT_NE(card, nullptr);
    QQuickItem *badge = zt::findShownItem(card, QStringLiteral("questionBadge"));
    ASSERT_NE(badge, nullptr);
    for (QQuickItem *text : zt::visibleTextItems(card)) {
        if (text->property("font").value<QFont>().family() == QStringLiteral("Material Icons"))
            continue;
        const std::string shownText = text->property("text").toString().toStdString();
        EXPECT_TRUE(box(card).adjusted(-0.5, -0.5, 0.5, 0.5).contains(ink(text))) << shownText << " inside the card";
        if (badge->isAncestorOf(text))
            EXPECT_TRUE(box(badge).adjusted(-0.5, -0.5, 0.5, 0.5).contains(ink(text))) << shownText << " inside its pill";
    }
}

// With the text at its largest on a small phone, the progress line under the app bar keeps its
// book, accuracy and counter apart, each whole or, for the book, ended in an ellipsis, and all of
// them above the thin line of the questions done.
TEST_F(ListeningPagesTest, TheProgressLineKeepsItsTextsApartAtTheLargestTextSize)
{
    serveWords({word("w1", "молоко", "牛奶"), word("w2", "дом", "房子")});
    zt::resizeScreen(pages(), QSize(360, 640));
    ASSERT_TRUE(zt::setTextScale(pages(), 1.6));
    openSelection(QSize(360, 640));
    ASSERT_NE(startSession(), nullptr);
    QQuickItem *bar = zt::findShownItem(pages().window().contentItem(), QStringLiteral("compactProgressBar"));
    ASSERT_NE(bar, nullptr);
    const auto box = [](QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    const auto ink = [&](QQuickItem *text) {
        const QRectF own = box(text);
        return QRectF(own.left(), own.top(), std::min(own.width(), text->property("contentWidth").toReal()), text->property("contentHeight").toReal());
    };
    QList<QQuickItem *> texts;
    for (const char *name : {"progressTitle", "progressAccuracy", "progressCounter"}) {
        QQuickItem *text = zt::findShownItem(bar, QString::fromLatin1(name));
        ASSERT_NE(text, nullptr) << name;
        texts << text;
        EXPECT_LE(text->property("contentWidth").toReal(), text->width() + 0.5) << name << " wider than its place";
        if (qstrcmp(name, "progressTitle") != 0)
            EXPECT_FALSE(text->property("truncated").toBool()) << name;
    }
    for (int a = 0; a < texts.size(); ++a)
        for (int b = a + 1; b < texts.size(); ++b)
            EXPECT_LE(ink(texts[a]).right(), ink(texts[b]).left() + 0.5)
                << texts[a]->objectName().toStdString() << " runs into " << texts[b]->objectName().toStdString();
    QQuickItem *line = zt::findShownItem(bar, QStringLiteral("progressLine"));
    ASSERT_NE(line, nullptr);
    for (QQuickItem *text : texts)
        EXPECT_LE(ink(text).bottom(), box(line).top() + 0.5) << text->objectName().toStdString() << " over the line";
    EXPECT_LE(box(line).bottom(), box(bar).bottom() + 0.5);
}

// The progress line under the app bar on a phone, at the normal and at the largest text size: the
// book's title, the accuracy and the counter each read whole, apart from each other and from
// their icons, inside the bar and above the line of the questions done.
TEST_F(ListeningPagesTest, TheProgressLineKeepsItsWordsApartAtTheLargestTextSize)
{
    const auto box = [](QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    const auto ink = [&](QQuickItem *text) {
        const QRectF own = box(text);
        return QRectF(own.left(), own.top(), std::min(own.width(), text->property("contentWidth").toReal()),
                      std::min(own.height(), text->property("contentHeight").toReal()));
    };
    for (const double scale : {1.0, 1.6}) {
        SCOPED_TRACE(testing::Message() << "text at " << scale);
        zf::Router::instance().reset();
        settle();
        zt::resizeScreen(pages(), QSize(360, 640));
        ASSERT_TRUE(zt::setTextScale(pages(), scale));
        openSelection(QSize(360, 640));
        ASSERT_NE(startSession(), nullptr);
        QQuickItem *bar = find(QStringLiteral("compactProgressBar"));
        ASSERT_TRUE(zt::isShown(bar));
        const QRectF outer = box(bar).adjusted(-0.5, -0.5, 0.5, 0.5);
        const QRectF line = box(find(QStringLiteral("progressLine"))->parentItem());
        EXPECT_EQ(textOf(QStringLiteral("progressTitle")), QStringLiteral("日常生活词汇"));
        const QList<QQuickItem *> texts = zt::visibleTextItems(bar);
        ASSERT_GE(texts.size(), 5) << "the three words and their two icons";
        for (QQuickItem *text : texts) {
            const QString shownText = text->property("text").toString();
            const QRectF drawn = ink(text);
            EXPECT_FALSE(text->property("truncated").toBool()) << shownText.toStdString() << " cut short";
            EXPECT_TRUE(outer.contains(drawn)) << shownText.toStdString() << " runs out of the bar";
            EXPECT_LE(drawn.bottom(), line.top() + 0.5) << shownText.toStdString() << " runs into the line below";
            for (QQuickItem *other : texts)
                if (other != text && drawn.adjusted(0.5, 0.5, -0.5, -0.5).intersects(ink(other)))
                    ADD_FAILURE() << shownText.toStdString() << " runs into " << other->property("text").toString().toStdString();
        }
    }
}

// With the text at its largest on a phone, a word book's long title under the app bar reads
// whole on more lines, the bar growing with it: nothing of it is cut, and it stays clear of the
// accuracy, the counter and the line of the questions done.
TEST_F(ListeningPagesTest, ALongBookTitleReadsWholeUnderTheAppBarAtTheLargestTextSize)
{
    const QString title = QStringLiteral("大学俄语四级核心词汇与常用搭配精讲");
    backend.setFault(VocabularyApi::userWordbooksPath,
                     zt::StandInFault{.body = QStringLiteral(R"({"code":2000,"message":"ok","data":[{"wordbookId":"66f1a3c0b2d4e6f8a0c2e4f1","title":"%1",)"
                                                             R"("description":"按主题编排的四级高频词。","category":"大学俄语","wordCount":120,"isAdded":1}]})")
                                                  .arg(title)
                                                  .toUtf8()});
    serveWords({word("w1", "молоко", "牛奶"), word("w2", "дом", "房子")});
    const auto box = [](QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    for (const QSize size : {QSize(320, 568), QSize(360, 640)}) {
        SCOPED_TRACE(size.width());
        zf::Router::instance().reset();
        settle();
        zt::resizeScreen(pages(), size);
        ASSERT_TRUE(zt::setTextScale(pages(), 1.6));
        openSelection(size);
        zt::awaitVoid(controller->refreshWordbooks());
        settle();
        ASSERT_NE(startSession(QStringLiteral("66f1a3c0b2d4e6f8a0c2e4f1")), nullptr);
        QQuickItem *bar = find(QStringLiteral("compactProgressBar"));
        ASSERT_TRUE(zt::isShown(bar));
        EXPECT_EQ(textOf(QStringLiteral("progressTitle")), title);
        EXPECT_EQ(zt::clippedTexts(bar).join(u'|').toStdString(), "");
        EXPECT_EQ(zt::textsPast(bar).join(u'|').toStdString(), "");
        QQuickItem *heading = find(QStringLiteral("progressTitle"));
        const QRectF drawn(box(heading).topLeft(), QSizeF(heading->property("contentWidth").toReal(), heading->property("contentHeight").toReal()));
        for (const char *name : {"progressAccuracy", "progressCounter"})
            EXPECT_LE(drawn.right(), box(find(QString::fromLatin1(name))).left() + 0.5) << "the title runs into " << name;
        EXPECT_LE(drawn.bottom(), box(find(QStringLiteral("progressLine"))->parentItem()).top() + 0.5) << "the title runs into the line below";
        // The page's content starts below the grown bar.
        EXPECT_LE(box(bar).bottom(), box(find(QStringLiteral("questionCard"))).top() + 0.5);
    }
}

// With the text at its largest on a phone, the answer in display type breaks its lines between
// words only: a long word stays whole on one line (in the word's details and in the wrong-answer
// sheet), while the learner's answer of several words still wraps, and letters typed without a
// space, too long for the line at any size, wrap inside their box.
TEST_F(ListeningPagesTest, ALongAnswerWordStaysWholeOnAPhoneAtTheLargestTextSize)
{
    const QString longWord = QStringLiteral("достопримечательность");
    const QStringList typed{QStringLiteral("длинный неправильный ответ ученика"),
                            QStringLiteral("досторпимечательностьдостопримечательность")};
    serveWords({word("w1", "достопримечательность", "名胜古迹")});
    for (const QSize size : {QSize(320, 568), QSize(360, 640)}) {
        SCOPED_TRACE(size.width());
        zf::Router::instance().reset();
        settle();
        zt::resizeScreen(pages(), size);
        ASSERT_TRUE(zt::setTextScale(pages(), 1.6));
        openSelection(size);
        ASSERT_NE(startSession(), nullptr);
        controller->toggleWordDetails();
        pass(400ms);
        pages().render();

        struct Shown
        {
            const char *name;
            QString text;
            bool oneLine;
        };
        const auto check = [&](const Shown &expected) {
            QQuickItem *text = find(QString::fromLatin1(expected.name));
            ASSERT_TRUE(zt::isShown(text)) << expected.name;
            EXPECT_EQ(text->property("text").toString(), expected.text);
            EXPECT_LE(text->property("contentWidth").toReal(), text->width() + 0.5) << expected.name << " wider than its place";
            if (expected.oneLine)
                EXPECT_EQ(text->property("lineCount").toInt(), 1) << expected.name << ": the word is broken";
            else
                EXPECT_GT(text->property("lineCount").toInt(), 1) << expected.name << ": the words shrank onto one line";
        };
        check({"detailsText", longWord, true});

        for (const QString &answer : typed) {
            SCOPED_TRACE(answer.toStdString());
            if (controller->isAnswerSubmitted())
                tap(find(QStringLiteral("sheetRetry")));
            controller->setUserAnswer(answer);
            controller->submitAnswer();
            pass(400ms);
            pass(150ms);
            pass(400ms);
            pages().render();
            ASSERT_TRUE(shown(QStringLiteral("errorAnswerSheet")));
            for (const Shown &expected : {Shown{"sheetCorrectText", longWord, true}, Shown{"sheetUserAnswerText", answer, false}})
                check(expected);
        }
    }
}

// A question heard and then left, by skipping it or by moving on after its answer, falls silent
// with it: asked by meaning, no auto-play of the next question cuts it, and a sentence would run on
// over the question the learner now answers.
TEST_F(ListeningPagesTest, AQuestionLeftWhileItIsHeardFallsSilent)
{
    zf::Container::instance().put<ListeningStudySettings>(std::make_unique<FixedListeningStudySettings>(true));
    serveWords({word("w1", "дом", "房子"), word("w2", "кот", "猫"), word("w3", "сад", "花园")});
    openSelection(kPhone);
    ASSERT_NE(startSession(), nullptr);
    const struct
    {
        const char *how;
        bool answerFirst;
    } moves[] = {{"skipped", false}, {"answered, then the next question", true}};
    for (const auto &move : moves) {
        SCOPED_TRACE(move.how);
        const int question = controller->currentQuestionNumber();
        tap(zt::findShownItem(pages().window().contentItem(), QStringLiteral("replayButton")));
        ASSERT_TRUE(waitFor([&] { return speech.playing(); })) << toasts.join(u' ').toStdString();
        if (move.answerFirst) {
            controller->setUserAnswer(controller->questionText());
            pages().render();
            tap(zt::findShownItem(pages().window().contentItem(), QStringLiteral("mainButton")));
            ASSERT_TRUE(controller->isAnswerSubmitted());
            EXPECT_TRUE(speech.playing()) << "checking the answer leaves the question heard";
            pass(1600ms);
            tap(zt::findShownItem(pages().window().contentItem(), QStringLiteral("mainButton")));
        } else {
            tap(zt::findShownItem(pages().window().contentItem(), QStringLiteral("skipButton")));
        }
        ASSERT_TRUE(waitFor([&] { return controller->currentQuestionNumber() == question + 1; }));
        EXPECT_TRUE(waitFor([&] { return !speech.playing(); })) << "the question left is still heard";
        pass(1000ms);
        EXPECT_FALSE(speech.playing());
        EXPECT_TRUE(toasts.filter(QStringLiteral("error:")).isEmpty()) << toasts.join(u' ').toStdString();
    }
}
