// The vocabulary tab offscreen on its real controller and the stand-in backend: which view fills
// the content, the width of the mode tabs, switching modes, the deletion dialog, and screenshots.
#include "in_reach.h"
#include "large_text.h"
#include "screen_size.h"
#include "screenshots.h"
#include "vocabulary_controller_fixture.h"

#include "modules/vocabulary/widgets/vocabulary_page_rules.h"
#include "utils/screen_utils.h"
#include "vocabulary_pages.h"

#include "global/services/theme_service.h"
#include "config/app_routes.h"
#include "modules/home/home_controller.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStyleHints>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include "large_text.h"

namespace {

// A click in the middle of `target`, then a frame.
void tapCentre(zt::PageHarness &pages, QQuickItem *target)
{
    ASSERT_NE(target, nullptr);
    pages.render();
    QTest::mouseClick(&pages.window(), Qt::LeftButton, {},
                      target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint());
    pages.render();
}

int requestsTo(const zt::StandInBackend &backend, const QString &path)
{
    int count = 0;
    for (const auto &request : backend.requests())
        count += request.path == path ? 1 : 0;
    return count;
}

class VocabularyPageTest : public VocabularyControllerTest
{
protected:
    void SetUp() override
    {
        VocabularyControllerTest::SetUp();
        auth->isLoggedIn.setValue(true);
        // The guide is another test's business.
        VocabularyPageRules::completeGuide();
    }

    QQuickItem *openPage(QSize size = QSize(400, 800))
    {
        controller();
        pages().resize(size);
        ScreenUtils::_instance().setWindow(&pages().window());
        ScreenUtils::_instance().didChangeMetrics();
        page = pages().load(VocabularyPages::VocabularyPage);
        EXPECT_NE(page, nullptr) << pages().errors().join(u'\n').toStdString();
        settle();
        pages().render();
        return page;
    }
    void resize(QSize size)
    {
        pages().resize(size);
        ScreenUtils::_instance().didChangeMetrics();
        pages().render();
    }
    QQuickItem *item(const QString &name) { return zt::findItem(pages().window().contentItem(), name); }
    bool shown(const QString &name) { return zt::isShown(item(name)); }
    QStringList texts(const QString &under) { return zt::shownTexts(item(under)); }
    void tap(QQuickItem *target) { tapCentre(pages(), target); }
    int requestsTo(const QString &path) const { return ::requestsTo(backend, path); }
    // The content view shown, by the object names of the five.
    QString shownView()
    {
        for (const QString &name : {QStringLiteral("loadingView"), QStringLiteral("unloginView"),
                                    QStringLiteral("networkErrorView"), QStringLiteral("emptyView")})
            if (shown(name))
                return name;
        QQuickItem *content = item(QStringLiteral("vocabularyContent"));
        for (QQuickItem *child : content ? content->childItems() : QList<QQuickItem *>())
            if (child->objectName().startsWith(QStringLiteral("modeView_")) && zt::isShown(child))
                return child->objectName();
        return QStringLiteral("none");
    }

    QQuickItem *page = nullptr;
};

// The view choice: loading first, then signed out, then the error (only with no books), then the
// empty view, else the mode's own view.
TEST_F(VocabularyPageTest, ViewChoiceRule)
{
    struct Case
    {
        bool loading, preview, loggedIn, error, empty;
        int mode;
        QString view;
    };
    for (const Case &c : {Case{true, false, false, true, true, 0, "loading"}, Case{false, true, true, false, false, 2, "loading"},
                          Case{false, false, false, true, true, 0, "signedOut"},
                          Case{false, false, true, true, true, 0, "networkError"},
                          Case{false, false, true, true, false, 3, "progressive"},
                          Case{false, false, true, false, true, 1, "empty"},
                          Case{false, false, true, false, false, 1, "wordFlashcard"},
                          Case{false, false, true, false, false, 2, "sentenceFlashcard"},
                          Case{false, false, true, false, false, 0, "traditional"}})
        EXPECT_EQ(VocabularyPageRules::contentView(c.loading, c.preview, c.loggedIn, c.error, c.empty, c.mode), c.view)
            << c.view.toStdString();
    EXPECT_EQ(VocabularyPageRules::bottomPadding(true, 34), 118);
    EXPECT_EQ(VocabularyPageRules::bottomPadding(false, 34), 20);
    EXPECT_EQ(VocabularyPageRules::scrollKey(1), QStringLiteral("flashcard_mode_scroll_false"));
    EXPECT_EQ(VocabularyPageRules::scrollKey(2), QStringLiteral("flashcard_mode_scroll_true"));
}

// The page follows the controller: the books of the mode, the empty view, the signed-out view,
// and the error view after a first load that got no answer.
TEST_F(VocabularyPageTest, ShowsTheViewTheStateCallsFor)
{
    books(QStringLiteral("traditional"), {QStringLiteral("b1"), QStringLiteral("b2")});
    ASSERT_NE(openPage(), nullptr);
    EXPECT_EQ(shownView(), QStringLiteral("modeView_traditional"));
    EXPECT_TRUE(texts(QStringLiteral("vocabularyContent")).contains(QStringLiteral("词书 b1")));
    EXPECT_TRUE(shown(QStringLiteral("addMoreBooksCard")));

    auth->isLoggedIn.setValue(false);
    pages().render();
    EXPECT_EQ(shownView(), QStringLiteral("unloginView"));
    EXPECT_TRUE(texts(QStringLiteral("unloginView")).contains(QStringLiteral("开启学习之旅")));
    auth->isLoggedIn.setValue(true);

    // A mode with no books: the empty view.
    controller().switchLearningModeAt(3);
    settle();
    pages().render();
    EXPECT_EQ(shownView(), QStringLiteral("emptyView"));

    // No answer while the list is empty: the error view, whose retry asks again.
    backend.setFault(recordsPath, zt::StandInFault{.dropConnection = true});
    controller().refresh();
    // The client retries on the test clock; on a busy machine a dropped answer can come after the
    // clock has moved on, so the clock moves until the view shows (a minute of its time at most).
    settle(std::chrono::milliseconds(4000));
    pages().render();
    for (int step = 0; step < 1200 && shownView() != QStringLiteral("networkErrorView"); ++step) {
        settle(std::chrono::milliseconds(50));
        pages().render();
    }
    EXPECT_EQ(shownView(), QStringLiteral("networkErrorView"));
    EXPECT_TRUE(texts(QStringLiteral("networkErrorView")).contains(VocabularyController::noAnswerMessage));
    backend.clearFaults();
    books(QStringLiteral("progressive"), {QStringLiteral("b9")});
    tap(item(QStringLiteral("retryButton")));
    settle();
    pages().render();
    EXPECT_EQ(shownView(), QStringLiteral("modeView_progressive"));
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

// On a 320 or 360 px phone a book card's author line that reads whole at the normal size still
// reads whole with the text at its largest, on its one line.
TEST_F(VocabularyPageTest, AnAuthorLineWholeAtTheNormalSizeStaysWholeAtTheLargest)
{
    QJsonArray list;
    for (const auto &[id, author] : {std::pair{"b1", "Zorkamo 教研组"}, {"b2", "李晓梅"}}) {
        QJsonObject one = record(QString::fromLatin1(id), 1, 10);
        QJsonObject book = one.value("wordbook").toObject();
        book.insert("authorName", QString::fromUtf8(author));
        one.insert("wordbook", book);
        list.append(one);
    }
    recordReplies.insert(QStringLiteral("traditional"), envelope(2000, list));
    const auto lines = [&] {
        pages().render();
        QList<QQuickItem *> shownLines;
        for (QQuickItem *line : zt::findItems(item(QStringLiteral("vocabularyContent")), QStringLiteral("authorLine")))
            if (zt::isShown(line))
                shownLines << line;
        return shownLines;
    };
    ASSERT_NE(openPage(QSize(360, 640)), nullptr);
    for (const int width : {320, 360}) {
        SCOPED_TRACE(width);
        ASSERT_TRUE(zt::setTextScale(pages(), 1.0));
        resize(QSize(width, 640));
        QStringList whole;
        for (QQuickItem *line : lines())
            if (!line->property("truncated").toBool())
                whole << line->property("text").toString();
        ASSERT_FALSE(whole.isEmpty()) << "some line reads whole at the normal size";
        ASSERT_TRUE(zt::setTextScale(pages(), 1.6));
        pages().render();
        for (QQuickItem *line : lines()) {
            const QString text = line->property("text").toString();
            if (whole.contains(text))
                EXPECT_FALSE(line->property("truncated").toBool()) << text.toStdString() << " is cut";
        }
    }
}

// On a 320 or 360 px phone with the text at its largest, the empty tab's and the signed-out tab's
// lines wrap inside their column and card instead of running past them.
TEST_F(VocabularyPageTest, TheEmptyAndSignedOutViewsWrapTheirLinesOnAPhoneAtTheLargestTextSize)
{
    books(QStringLiteral("traditional"), {});
    ASSERT_NE(openPage(QSize(360, 640)), nullptr);
    ASSERT_TRUE(zt::setTextScale(pages(), 1.6));
    const struct
    {
        const char *view;
        bool signedIn;
    } views[] = {{"emptyView", true}, {"unloginView", false}};
    for (const int width : {320, 360}) {
        resize(QSize(width, 640));
        for (const auto &view : views) {
            SCOPED_TRACE(testing::Message() << view.view << " at " << width << " px");
            auth->isLoggedIn.setValue(view.signedIn);
            settle();
            pages().render();
            ASSERT_EQ(shownView(), QString::fromLatin1(view.view));
            const QList<QQuickItem *> lines = zt::visibleTextItems(item(QString::fromLatin1(view.view)));
            ASSERT_FALSE(lines.isEmpty());
            for (QQuickItem *line : lines) {
                const std::string text = line->property("text").toString().toStdString();
                EXPECT_FALSE(line->property("truncated").toBool()) << text << " is cut";
                EXPECT_LE(line->property("contentWidth").toReal(), line->width() + 0.5) << text << " runs past its box";
                EXPECT_TRUE(zt::textsPast(line->parentItem()).isEmpty()) << text << " runs past its column or card";
            }
        }
    }
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

// On a 320 or 360 px phone with the text at its largest, each learning-mode tab's label reads
// whole inside its own tab, clear of its neighbours, and the tabs still switch the mode.
TEST_F(VocabularyPageTest, TheModeTabsLabelsStayInsideTheirTabsAtTheLargestTextSize)
{
    books(QStringLiteral("traditional"), {QStringLiteral("b1")});
    ASSERT_NE(openPage(QSize(360, 640)), nullptr);
    ASSERT_TRUE(zt::setTextScale(pages(), 1.6));
    for (const int width : {320, 360}) {
        SCOPED_TRACE(testing::Message() << width << " px");
        resize(QSize(width, 640));
        for (int mode = 0; mode < 4; ++mode) {
            QQuickItem *tab = item(QStringLiteral("modeTab_%1").arg(mode));
            ASSERT_TRUE(zt::isShown(tab));
            for (QQuickItem *label : zt::visibleTextItems(tab))
                EXPECT_LE(label->property("contentWidth").toReal(), label->width() + 0.5)
                    << label->property("text").toString().toStdString() << " runs past its box";
            EXPECT_EQ(zt::textsPast(tab), QStringList()) << "in tab " << mode;
        }
        tap(item(QStringLiteral("modeTab_%1").arg(width == 320 ? 2 : 0)));
        settle();
        EXPECT_EQ(controller().currentModeIndex(), width == 320 ? 2 : 0);
    }
}

// On a short window (a phone held sideways, a low desktop window) the error view after a first
// load with no answer shows from its icon and scrolls its "重试" into reach, opened there or with
// the window made short while it shows; the button still asks again.
TEST_F(VocabularyPageTest, OnAShortWindowTheErrorViewsRetryComesIntoReach)
{
    for (const QSize size : {QSize(760, 360), QSize(400, 300)}) {
        for (const bool whileOpen : {false, true}) {
            SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height() << (whileOpen ? ", made short while open" : ""));
            books(QStringLiteral("traditional"), {});
            ASSERT_NE(openPage(whileOpen ? QSize(400, 800) : size), nullptr);
            // The error view is for a list still empty: the books of the last round go first.
            controller().refresh();
            settle();
            backend.setFault(recordsPath, zt::StandInFault{.dropConnection = true});
            controller().refresh();
            settle(std::chrono::milliseconds(4000));
            pages().render();
            for (int step = 0; step < 1200 && shownView() != QStringLiteral("networkErrorView"); ++step) {
                settle(std::chrono::milliseconds(50));
                pages().render();
            }
            ASSERT_EQ(shownView(), QStringLiteral("networkErrorView"));
            if (whileOpen)
                zt::resizeScreen(pages(), size);
            QQuickItem *view = item(QStringLiteral("networkErrorContent"));
            QQuickItem *retry = zt::findShownItem(item(QStringLiteral("networkErrorView")), QStringLiteral("retryButton"));
            ASSERT_TRUE(zt::isShown(view) && retry);
            // The lowest window leaves the view less room than its icon takes: its top edge shows.
            QQuickItem *icon = view->childItems().first();
            EXPECT_TRUE(zt::sightOf(icon).adjusted(-0.5, -0.5, 0.5, 0.5).contains(icon->mapToScene(QPointF(icon->width() / 2, 0))))
                << "the view shows from its icon";
            EXPECT_TRUE(zt::dragIntoSight(pages(), view, retry, [this] { settle(std::chrono::milliseconds(100)); })) << "重试 comes into reach";
            backend.clearFaults();
            books(QStringLiteral("traditional"), {QStringLiteral("b1")});
            tap(retry);
            settle();
            pages().render();
            EXPECT_EQ(shownView(), QStringLiteral("modeView_traditional")) << "and takes its tap";
        }
    }
}

// The mode tabs span a phone's width, at most 800 on a landscape tablet and 1000 on a desktop
// window; a tab tap switches the mode and shows that mode's books.
TEST_F(VocabularyPageTest, TabWidthsAndModeSwitch)
{
    books(QStringLiteral("traditional"), {QStringLiteral("t1")});
    books(QStringLiteral("flashcard"), {QStringLiteral("f1"), QStringLiteral("f2")});
    ASSERT_NE(openPage(), nullptr);
    struct Case
    {
        QSize size;
        double maxWidth; // the box at most this wide; 0: the window less its margins
    };
    for (const Case &c : {Case{{400, 800}, 0}, Case{{1280, 720}, 800}, Case{{1600, 1200}, 1000}}) {
        SCOPED_TRACE(c.size.width());
        resize(c.size);
        QQuickItem *box = item(QStringLiteral("learningModeTabsBox"));
        ASSERT_NE(box, nullptr);
        if (c.maxWidth > 0)
            EXPECT_EQ(box->width(), c.maxWidth);
        else
            EXPECT_EQ(box->width(), c.size.width() - 32);
    }
    resize({400, 800});
    tap(item(QStringLiteral("modeTab_1")));
    settle();
    pages().render();
    EXPECT_EQ(controller().currentModeIndex(), 1);
    EXPECT_EQ(shownView(), QStringLiteral("modeView_wordFlashcard"));
    const QStringList shownTexts = texts(QStringLiteral("vocabularyContent"));
    EXPECT_TRUE(shownTexts.contains(QStringLiteral("词书 f2")));
    EXPECT_FALSE(shownTexts.contains(QStringLiteral("词书 t1")));
}

// Each mode view keeps its own scroll position: the word and the sentence flash cards apart from
// each other and from the traditional list, across switches back and forth, dragged or wheeled.
TEST_F(VocabularyPageTest, EachModeKeepsItsOwnScrollPosition)
{
    QStringList ids;
    for (int i = 0; i < 8; ++i)
        ids << QStringLiteral("b%1").arg(i);
    for (const QString &mode : {QStringLiteral("traditional"), QStringLiteral("flashcard"), QStringLiteral("combined")})
        books(mode, ids);
    ASSERT_NE(openPage(), nullptr);
    const auto view = [this]() -> QQuickItem * {
        QQuickItem *content = item(QStringLiteral("vocabularyContent"));
        for (QQuickItem *child : content ? content->childItems() : QList<QQuickItem *>())
            if (child->objectName().startsWith(QStringLiteral("modeView_")))
                return child;
        return nullptr;
    };
    const auto switchTo = [this](int mode) {
        controller().switchLearningModeAt(mode);
        settle();
        pages().render();
    };
    const auto y = [&] { return view()->property("contentY").toDouble(); };
    // A slow drag up by `by`, with no fling after it.
    const auto drag = [&](int by) {
        const QPoint from = view()->mapToScene(QPointF(view()->width() / 2, view()->height() - 100)).toPoint();
        QTest::mousePress(&pages().window(), Qt::LeftButton, {}, from);
        for (int step = 10; step <= by; step += 10)
            QTest::mouseMove(&pages().window(), from - QPoint(0, step), 16);
        QTest::mouseMove(&pages().window(), from - QPoint(0, by), 300);
        QTest::mouseRelease(&pages().window(), Qt::LeftButton, {}, from - QPoint(0, by), 300);
        settle();
        pages().render();
    };
    ASSERT_NE(view(), nullptr);
    drag(300);
    const double traditional = y();
    ASSERT_GT(traditional, 100.0);
    switchTo(1);
    EXPECT_EQ(y(), 0.0) << "the word cards start at their top";
    drag(150);
    const double words = y();
    ASSERT_GT(words, 0.0);
    ASSERT_NE(words, traditional);
    switchTo(2);
    EXPECT_EQ(y(), 0.0) << "the sentence cards keep their own";
    switchTo(0);
    EXPECT_EQ(y(), traditional);
    switchTo(1);
    EXPECT_EQ(y(), words);
    switchTo(2);
    EXPECT_EQ(y(), 0.0);
    // The mouse wheel, as on a desktop, is kept as well.
    const QPointF at = view()->mapToScene(QPointF(view()->width() / 2, view()->height() / 2));
    QWheelEvent wheel(at, pages().window().mapToGlobal(at), QPoint(), QPoint(0, -240), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // Sent twice: offscreen the first of these hand-made events moves nothing.
    for (int turn = 0; turn < 2; ++turn) {
        QCoreApplication::sendEvent(&pages().window(), &wheel);
        settle();
        pages().render();
    }
    const double sentences = y();
    ASSERT_GT(sentences, 0.0);
    switchTo(0);
    switchTo(2);
    EXPECT_EQ(y(), sentences);
}

// Records none of which carries a word book: no card, but the way to more books stays.
TEST_F(VocabularyPageTest, RecordsWithoutBooksStillLeadToMoreBooks)
{
    QJsonObject bare = record(QStringLiteral("b1"), 1, 10);
    bare.remove(QStringLiteral("wordbook"));
    recordReplies.insert(QStringLiteral("traditional"), envelope(2000, QJsonArray{bare}));
    ASSERT_NE(openPage(), nullptr);
    EXPECT_EQ(shownView(), QStringLiteral("modeView_traditional"));
    EXPECT_EQ(item(QStringLiteral("firstBookCard")), nullptr);
    EXPECT_TRUE(shown(QStringLiteral("addMoreBooksCard")));
}

// A card acts on its learning record's book id: a record whose word book comes without an id of
// its own is still deleted by the record's id, not by an empty one.
TEST_F(VocabularyPageTest, ACardIsDeletedByItsRecordsBookId)
{
    QJsonObject record = VocabularyControllerTest::record(QStringLiteral("b7"), 1, 10, QStringLiteral("旅行俄语"));
    QJsonObject book = record.value(QStringLiteral("wordbook")).toObject();
    book.remove(QStringLiteral("wordbookId"));
    record.insert(QStringLiteral("wordbook"), book);
    recordReplies.insert(QStringLiteral("traditional"), envelope(2000, QJsonArray{record}));
    ASSERT_NE(openPage(), nullptr);
    const QString deletePath = QStringLiteral("/api/wordbooks/delete");
    backend.setFault(deletePath, zt::StandInFault{.status = 200, .body = envelope(2000, true)});

    tap(zt::findItem(item(QStringLiteral("firstBookCard")), QStringLiteral("removeButton")));
    ASSERT_TRUE(shown(QStringLiteral("deleteQuestion")));
    EXPECT_EQ(item(QStringLiteral("deleteQuestion"))->property("text").toString(), QStringLiteral("确定要删除词书\"旅行俄语\"吗？"));
    tap(item(QStringLiteral("deleteConfirmButton")));
    for (int i = 0; i < 20 && requestsTo(deletePath) == 0; ++i)
        settle();
    QStringList asked;
    for (const auto &request : backend.requests())
        if (request.path == deletePath)
            asked << QJsonDocument::fromJson(request.body).object().value(QStringLiteral("wordbookId")).toString();
    EXPECT_EQ(asked, QStringList{QStringLiteral("b7")});
}

// On a narrow phone a card's start and review buttons show their labels whole, inside the button.
TEST_F(VocabularyPageTest, CardButtonLabelsStayWholeOnANarrowPhone)
{
    QJsonObject reviewing = VocabularyControllerTest::record(QStringLiteral("b1"), 10, 50, QStringLiteral("大学俄语四级词汇"));
    reviewing.insert(QStringLiteral("todayReviewCount"), 12);
    recordReplies.insert(QStringLiteral("traditional"),
                         envelope(2000, QJsonArray{reviewing, VocabularyControllerTest::record(QStringLiteral("b2"), 0, 468)}));
    const QSize windows[] = {QSize(360, 640), QSize(320, 640)};
    const struct
    {
        const char *button;
        const char *label;
    } parts[] = {{"startButton", "startLabel"}, {"reviewButton", "reviewLabel"}};
    const auto sceneBox = [](const QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    ASSERT_NE(openPage(windows[0]), nullptr);
    for (const QSize window : windows) {
        resize(window);
        QQuickItem *card = item(QStringLiteral("firstBookCard"));
        ASSERT_NE(card, nullptr);
        for (const auto &part : parts) {
            SCOPED_TRACE(QStringLiteral("%1 at %2 wide").arg(QLatin1String(part.label)).arg(window.width()).toStdString());
            QQuickItem *button = zt::findItem(card, QString::fromLatin1(part.button));
            QQuickItem *label = zt::findItem(card, QString::fromLatin1(part.label));
            ASSERT_TRUE(button && label);
            const std::string text = label->property("text").toString().toStdString();
            EXPECT_FALSE(label->property("truncated").toBool()) << text;
            EXPECT_GE(label->height() + 0.5, label->property("contentHeight").toDouble()) << text;
            EXPECT_TRUE(sceneBox(button).contains(sceneBox(label))) << text << ": the label stays inside its button";
        }
    }
}

// The deletion dialog: its texts; two quick taps on "删除" send one deletion; it closes after a
// deletion that worked and stays after one that failed.
TEST_F(VocabularyPageTest, DeleteDialogSendsOneDeletionAndClosesOnlyOnSuccess)
{
    books(QStringLiteral("traditional"), {QStringLiteral("66f1a3c0b2d4e6f8a0c2e401"), QStringLiteral("b2")});
    ASSERT_NE(openPage(), nullptr);
    const QString deletePath = QStringLiteral("/api/wordbooks/delete");

    backend.setFault(deletePath, zt::StandInFault{.status = 200, .body = envelope(5000, QJsonValue(), "删除失败了")});
    tap(zt::findItem(item(QStringLiteral("firstBookCard")), QStringLiteral("removeButton")));
    QQuickItem *question = item(QStringLiteral("deleteQuestion"));
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(zt::isShown(question));
    EXPECT_EQ(question->property("text").toString(), QStringLiteral("确定要删除词书\"词书 66f1a3c0b2d4e6f8a0c2e401\"吗？"));
    tap(item(QStringLiteral("deleteConfirmButton")));
    for (int i = 0; i < 20 && !toasts.contains(QStringLiteral("error:删除失败了")); ++i)
        settle();
    ASSERT_TRUE(toasts.contains(QStringLiteral("error:删除失败了"))) << toasts.join(u' ').toStdString();
    EXPECT_TRUE(shown(QStringLiteral("deleteQuestion"))) << "a failed deletion keeps the dialog";

    backend.clearFaults();
    backend.setFault(deletePath, zt::StandInFault{.status = 200, .body = envelope(2000, true), .hold = true});
    const int before = requestsTo(deletePath);
    tap(item(QStringLiteral("deleteConfirmButton")));
    tap(item(QStringLiteral("deleteConfirmButton")));
    EXPECT_TRUE(zt::shownTexts(pages().window().contentItem()).contains(QStringLiteral("删除中...")));
    // Released only once it is held: a release that comes first would leave it held for good.
    for (int i = 0; i < 20 && requestsTo(deletePath) == before; ++i)
        settle();
    backend.releaseHeld();
    // The answer crosses the loopback and the event loop: give a loaded machine time for it.
    for (int i = 0; i < 20 && (shown(QStringLiteral("deleteQuestion")) || !toasts.contains(QStringLiteral("success:词书删除成功"))); ++i)
        settle();
    EXPECT_EQ(requestsTo(deletePath), before + 1);
    EXPECT_FALSE(shown(QStringLiteral("deleteQuestion")));
    EXPECT_TRUE(toasts.contains(QStringLiteral("success:词书删除成功"))) << toasts.join(u' ').toStdString();
}

// Screenshots of the tab: phone and desktop size, light and dark.
TEST_F(VocabularyPageTest, Screenshots)
{
    struct Book
    {
        QString id, title, category;
        int learned, total;
    };
    QJsonArray list;
    for (const Book &b : {Book{"66f1a3c0b2d4e6f8a0c2e401", "基础俄语入门", "基础俄语", 24, 54},
                          Book{"66f1a3c0b2d4e6f8a0c2e404", "商务俄语核心词汇", "商务俄语", 58, 58},
                          Book{"66f1a3c0b2d4e6f8a0c2e403", "动物世界", "动物", 0, 46}}) {
        QJsonObject r = record(b.id, b.learned, b.total, b.title);
        QJsonObject book = r.value("wordbook").toObject();
        book.insert("category", b.category);
        book.insert("reviewStatus", b.id.endsWith('3') ? "pending" : "approved");
        r.insert("wordbook", book);
        r.insert("todayReviewCount", b.learned > 0 && b.learned < b.total ? 3 : 0);
        list.append(r);
    }
    recordReplies.insert(QStringLiteral("traditional"), envelope(2000, list));
    ASSERT_NE(openPage(), nullptr);
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("vocabulary-tab-phone.png"))));
    resize({1600, 1000});
    settle();
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("vocabulary-tab-desktop.png"))));
    resize({400, 800});
    theme->toggleTheme();
    settle();
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("vocabulary-tab-dark.png"))));
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

// The tab on the stand-in's own vocabulary state (no scripted replies): the fixture account's
// books per mode, a deletion, a start in each mode, signing out and in again.
class VocabularyTabWalkTest : public zt::FeatureTest
{
protected:
    void SetUp() override
    {
        zt::FeatureTest::SetUp();
        UserManager::resetInstance();
        httpUtils().identity.sessionToken = [] { return UserManager::_instance().getSessionToken(); };
        UserManager::_instance().setSessionToken(QStringLiteral("tok-secret-123"));
        UserManager::_instance().updateLoginUserInfo(UserInfoBean{.userId = QStringLiteral("10086")});
        auth = zf::Container::instance().put<AuthService>(std::make_unique<AuthService>());
        auth->isLoggedIn.setValue(true);
        VocabularyPageRules::completeGuide();
        controller = VocabularyBinding::registerController();
        controller->afterNextFrame = [](std::function<void()> step) { step(); };
        controller->showPreviewPage = [this](const QList<TodayWordDto> &words) { previews << int(words.size()); };
        // The tab inside the home shell, as the application shows it.
        ASSERT_NE(openRoute(Routes::home), nullptr) << pages().errors().join(u'\n').toStdString();
        ScreenUtils::_instance().setWindow(&pages().window());
        ScreenUtils::_instance().didChangeMetrics();
        zf::Container::instance().find<HomeController>()->changeTabIndex(2);
        settle();
    }
    void TearDown() override
    {
        zt::FeatureTest::TearDown();
        httpUtils().identity.sessionToken = nullptr;
        UserManager::resetInstance();
    }
    void settle()
    {
        for (int i = 0; i < 12; ++i) {
            zt::runUntil([] { return false; }, std::chrono::milliseconds(15));
            time.advance(std::chrono::milliseconds(100));
        }
        pages().render();
    }
    QQuickItem *item(const QString &name) { return zt::findItem(pages().window().contentItem(), name); }
    QStringList content() { return zt::shownTexts(item(QStringLiteral("vocabularyContent"))); }
    void tap(QQuickItem *target) { tapCentre(pages(), target); }
    int requestsTo(const QString &path) const { return ::requestsTo(backend, path); }

    AuthService *auth = nullptr;
    VocabularyController *controller = nullptr;
    QList<int> previews;
};

TEST_F(VocabularyTabWalkTest, SignInSwitchDeleteStartAndSignOut)
{
    // Traditional: two books with progress; flash cards: one.
    EXPECT_TRUE(content().contains(QStringLiteral("基础俄语入门")));
    EXPECT_TRUE(content().contains(QStringLiteral("日常生活词汇")));
    EXPECT_TRUE(content().contains(QStringLiteral("24/54 单词")));
    tap(item(QStringLiteral("modeTab_1")));
    settle();
    EXPECT_EQ(controller->currentModeIndex(), 1);
    EXPECT_TRUE(content().contains(QStringLiteral("10/54 单词"))) << "the flash-card progress of the same book";
    tap(item(QStringLiteral("modeTab_0")));
    settle();

    // Delete the second book through its card and the dialog.
    QQuickItem *second = item(QStringLiteral("bookCard_1"));
    ASSERT_NE(second, nullptr);
    tap(zt::findItem(second, QStringLiteral("removeButton")));
    tap(item(QStringLiteral("deleteConfirmButton")));
    settle();
    EXPECT_FALSE(content().contains(QStringLiteral("日常生活词汇")));
    EXPECT_EQ(requestsTo(QStringLiteral("/api/wordbooks/delete")), 1);

    // Start the remaining book in each mode: each start asks the server for the day's words or
    // opens the session.
    for (int mode = 0; mode < 4; ++mode) {
        SCOPED_TRACE(mode);
        tap(item(QStringLiteral("modeTab_%1").arg(mode)));
        settle();
        QQuickItem *card = item(QStringLiteral("firstBookCard"));
        if (!card)
            continue; // no record of the book in this mode
        const int asked = requestsTo(QStringLiteral("/api/learning/words"));
        const QString routeBefore = zf::Router::instance().currentRoute();
        const int previewsBefore = int(previews.size());
        tap(zt::findItem(card, QStringLiteral("startButton")));
        settle();
        EXPECT_TRUE(requestsTo(QStringLiteral("/api/learning/words")) > asked || previews.size() > previewsBefore
                    || zf::Router::instance().currentRoute() != routeBefore);
        while (zf::Router::instance().currentRoute() != routeBefore && zf::Router::instance().canGoBack()) {
            zf::Router::instance().back();
            settle();
        }
    }

    // Signing out shows the invitation; signing in again brings the books back.
    auth->isLoggedIn.setValue(false);
    settle();
    EXPECT_TRUE(zt::isShown(item(QStringLiteral("unloginView"))));
    auth->isLoggedIn.setValue(true);
    settle();
    tap(item(QStringLiteral("modeTab_0")));
    settle();
    EXPECT_TRUE(content().contains(QStringLiteral("基础俄语入门")));
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

} // namespace

// A book removed far down the list leaves the learner where they were: the cards above it stay
// where they are and the list does not go back to its top.
TEST_F(VocabularyPageTest, ABookRemovedFarDownKeepsTheListWhereItWas)
{
    QStringList ids;
    for (int i = 0; i < 8; ++i)
        ids << QStringLiteral("b%1").arg(i);
    books(QStringLiteral("traditional"), ids);
    ASSERT_NE(openPage(), nullptr);
    QQuickItem *view = nullptr;
    QQuickItem *content = item(QStringLiteral("vocabularyContent"));
    for (QQuickItem *child : content ? content->childItems() : QList<QQuickItem *>())
        if (child->objectName().startsWith(QStringLiteral("modeView_")))
            view = child;
    ASSERT_NE(view, nullptr);
    const QPoint from = view->mapToScene(QPointF(view->width() / 2, view->height() - 100)).toPoint();
    QTest::mousePress(&pages().window(), Qt::LeftButton, {}, from);
    for (int step = 10; step <= 400; step += 10)
        QTest::mouseMove(&pages().window(), from - QPoint(0, step), 16);
    QTest::mouseMove(&pages().window(), from - QPoint(0, 400), 300);
    QTest::mouseRelease(&pages().window(), Qt::LeftButton, {}, from - QPoint(0, 400), 300);
    settle();
    pages().render();
    const double scrolled = view->property("contentY").toDouble();
    ASSERT_GT(scrolled, 200.0);
    const auto card = [this](int index) {
        return item(index == 0 ? QStringLiteral("firstBookCard") : QStringLiteral("bookCard_%1").arg(index));
    };
    // The first card whose remove button is in sight, below the top of the window.
    int removed = 0;
    QQuickItem *remove = nullptr;
    for (int i = 1; i < 8 && !remove; ++i) {
        QQuickItem *button = zt::findItem(card(i), QStringLiteral("removeButton"));
        const double at = button ? button->mapToScene(QPointF(0, 0)).y() : -1;
        if (at > 150 && at < 700) {
            removed = i;
            remove = button;
        }
    }
    ASSERT_NE(remove, nullptr);
    QQuickItem *above = card(removed - 1);
    ASSERT_NE(above, nullptr);
    const double aboveAt = above->mapToScene(QPointF(0, 0)).y();

    ids.removeAt(removed);
    books(QStringLiteral("traditional"), ids);
    const QString deletePath = QStringLiteral("/api/wordbooks/delete");
    backend.setFault(deletePath, zt::StandInFault{.status = 200, .body = envelope(2000, true)});
    // Past the double-click time of the drag's release.
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100);
    tap(remove);
    ASSERT_TRUE(shown(QStringLiteral("deleteQuestion")));
    tap(item(QStringLiteral("deleteConfirmButton")));
    for (int i = 0; i < 20 && (shown(QStringLiteral("deleteQuestion")) || !toasts.contains(QStringLiteral("success:词书删除成功"))); ++i)
        settle();
    pages().render();
    ASSERT_TRUE(toasts.contains(QStringLiteral("success:词书删除成功"))) << toasts.join(u' ').toStdString();
    EXPECT_EQ(controller().shownBookCount(), 7);
    EXPECT_EQ(view->property("contentY").toDouble(), scrolled);
    QQuickItem *still = card(removed - 1);
    ASSERT_NE(still, nullptr);
    EXPECT_EQ(still->mapToScene(QPointF(0, 0)).y(), aboveAt);
}
