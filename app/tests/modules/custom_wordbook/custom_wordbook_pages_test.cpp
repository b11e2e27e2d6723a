// The custom word-book pages offscreen on the stand-in: the my-books grid and its dialogs, the
// create and edit form's visibility rule, the word search page, the batch results page, and the
// management page, with screenshots.
#include "in_reach.h"
#include "ink_checks.h"
#include "large_text.h"
#include "screenshots.h"
#include "text_fit.h"
#include "large_text.h"
#include "custom_wordbook_fixture.h"

#include "base/api/vocabulary_api.h"
#include "global/services/theme_service.h"
#include "config/app_routes.h"
#include "modules/custom_wordbook/create_vocabulary_controller.h"
#include "modules/custom_wordbook/custom_wordbook_manage_words_controller.h"
#include "modules/custom_wordbook/custom_wordbook_navigation.h"
#include "modules/custom_wordbook/custom_wordbook_page_states.h"
#include "modules/vocabulary/vocabulary_controller.h"
#include "global/services/user_manager.h"
#include "navigation_host.h"
#include "utils/screen_utils.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QWheelEvent>

#include <functional>

#include <gtest/gtest.h>

#include <optional>

namespace {

zf::NavigationHost *hostUnder(QQuickItem *item)
{
    if (!item)
        return nullptr;
    if (auto *host = qobject_cast<zf::NavigationHost *>(item))
        return host;
    for (QQuickItem *child : item->childItems())
        if (auto *host = hostUnder(child))
            return host;
    return nullptr;
}

void collect(QQuickItem *item, const QString &name, QList<QQuickItem *> &into)
{
    if (!item)
        return;
    if (item->objectName() == name)
        into.append(item);
    for (QQuickItem *child : item->childItems())
        collect(child, name, into);
}

class CustomWordbookPagesTest : public CustomWordbookTest
{
protected:
    QQuickItem *openAt(const QString &route, QSize size, const QVariant &arguments = {})
    {
        pages().resize(size);
        ScreenUtils::_instance().setWindow(&pages().window());
        ScreenUtils::_instance().didChangeMetrics();
        QQuickItem *page = openRoute(route, arguments);
        EXPECT_NE(page, nullptr) << pages().errors().join(u'\n').toStdString();
        settle();
        pages().render();
        return page;
    }
    // The page on top after a push made by the application.
    QQuickItem *top()
    {
        settle();
        zf::NavigationHost *host = hostUnder(pages().window().contentItem());
        pages().render();
        return host ? host->currentItem() : nullptr;
    }
    // The word search page of a new empty book at 1280 × 720: the page, its shown search bar and
    // the bar's text field.
    void openWordSearch(QQuickItem *&page, QQuickItem *&bar, QQuickItem *&field)
    {
        makeBook(QStringLiteral("旅行用语"), 0);
        ASSERT_NE(openAt(Routes::myVocabulary, QSize(1280, 720)), nullptr);
        CustomWordbookNavigation::openWordSearch(controller().myCustomWordbooks().first());
        page = top();
        ASSERT_NE(page, nullptr);
        QList<QQuickItem *> bars;
        collect(page, QStringLiteral("wordSearchBar"), bars);
        for (QQuickItem *each : bars)
            if (zt::isShown(each))
                bar = each;
        ASSERT_NE(bar, nullptr);
        field = bar->property("field").value<QQuickItem *>();
        ASSERT_NE(field, nullptr);
    }
    QStringList texts() { return pages().visibleTexts(); }
    // The learner on a short window scrolls the column until the box's first lines show, taps
    // them, types `lines` and walks the caret back up: the caret stays in sight throughout.
    void typeAtTheColumnsFoot(QQuickItem *field, const QStringList &lines)
    {
        ASSERT_TRUE(zt::tapAtTheColumnsFoot(pages(), field, [this] { settle(); }));
        const QStringList faults = zt::typeWatchingTheCaret(pages(), field, lines, [this] { settle(); });
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    }
    void shot(const QString &name)
    {
        // Selection colours animate in real time.
        zt::runUntil([] { return false; }, std::chrono::milliseconds(350));
        pages().render();
        EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QString()) + name));
    }
    void tap(QQuickItem *item)
    {
        ASSERT_NE(item, nullptr);
        pages().render();
        QTest::mouseClick(&pages().window(), Qt::LeftButton, {},
                          item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
        settle(std::chrono::milliseconds(200));
        pages().render();
    }
};

TEST_F(CustomWordbookPagesTest, GridColumnsFollowTheWidth)
{
    for (const auto &[width, columns] : {std::pair{350.0, 1}, {1000.0, 2}, {1300.0, 3}, {2000.0, 3}})
        EXPECT_EQ(MyVocabularyPageState::gridColumns(width), columns) << width;
}

// On a narrow phone the page's head keeps its line under the title inside the card, clear of the
// add button beside it.
TEST_F(CustomWordbookPagesTest, TheHeadReadsWholeOnANarrowPhone)
{
    const auto sceneBox = [](const QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    for (const QSize window : {QSize(360, 640), QSize(320, 640)}) {
        SCOPED_TRACE(window.width());
        QQuickItem *page = openAt(Routes::myVocabulary, window);
        ASSERT_NE(page, nullptr);
        QQuickItem *line = zt::findShownItem(page, QStringLiteral("headerSubtitle"));
        QQuickItem *add = zt::findShownItem(page, QStringLiteral("headerAddButton"));
        QQuickItem *card = zt::findShownItem(page, QStringLiteral("vocabularyHeaderCard"));
        ASSERT_TRUE(line && add && card);
        EXPECT_EQ(line->property("text").toString(), QStringLiteral("管理您的个人词书集合"));
        EXPECT_FALSE(line->property("truncated").toBool());
        EXPECT_LE(line->property("contentWidth").toDouble(), line->width() + 1) << "the line runs past its box";
        EXPECT_LE(sceneBox(line).left() + line->property("contentWidth").toDouble(), sceneBox(add).left()) << "the line reaches the add button";
        EXPECT_TRUE(sceneBox(card).contains(sceneBox(line))) << "the line stays inside the card";
        zf::Router::instance().back();
        settle();
    }
}

// On a 320 or 360 px phone with the text at its largest, the my-books head reads "我的词书" whole
// beside its add button (laid out once: its texts wrap, and a row layout shared out the head from
// their widths again and again), and the new book's form shows its description's hint whole in its
// box.
TEST_F(CustomWordbookPagesTest, TheHeadAndTheDescriptionsHintReadWholeOnANarrowPhoneAtTheLargestTextSize)
{
    const struct
    {
        QString route;
        const char *part;
        const char *text;
    } cases[] = {{Routes::myVocabulary, "vocabularyHeaderCard", "我的词书"},
                 {Routes::createVocabulary, "cvDescriptionBox", "请输入词书介绍 (可不填)"}};
    // A book on the shelf, so that the head stands above a card.
    makeBook(QStringLiteral("日常会话"), 32);
    for (const QSize window : {QSize(320, 640), QSize(360, 640)}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(testing::Message() << c.part << " at " << window.width());
            ASSERT_TRUE(zt::setTextScale(pages(), 1.6));
            QQuickItem *page = openAt(c.route, window);
            ASSERT_NE(page, nullptr);
            QQuickItem *part = zt::findShownItem(page, QString::fromLatin1(c.part));
            ASSERT_NE(part, nullptr);
            EXPECT_TRUE(zt::shownTexts(part).contains(QString::fromUtf8(c.text))) << zt::shownTexts(part).join(u'|').toStdString();
            EXPECT_EQ(zt::clippedTexts(part).join(u'|').toStdString(), "");
            EXPECT_EQ(zt::textsPast(part).join(u'|').toStdString(), "");
        }
    }
}

// On a phone at the largest text size a book's action sheet reads whole inside the window: the
// book's head (its title and its line of words and category) and the five rows stay inside the
// sheet's sides, and every row is in reach, after a scroll of the rows where they outgrow it.
TEST_F(CustomWordbookPagesTest, TheBooksActionSheetReadsWholeOnAPhoneAtTheLargestTextSize)
{
    makeBook(QStringLiteral("日常会话"), 32);
    for (const QSize window : {QSize(360, 640), QSize(320, 640)}) {
        SCOPED_TRACE(testing::Message() << window.width() << "x" << window.height());
        QQuickItem *page = openAt(Routes::myVocabulary, window);
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(zt::setTextScale(pages(), 1.6));
        QQuickItem *opener = zt::findItem(page, QStringLiteral("cardMenuButton"));
        ASSERT_TRUE(zt::wholeInSight(opener));
        tap(opener);
        settle();
        pages().render();
        QQuickItem *rows = zt::findItem(pages().window().contentItem(), QStringLiteral("cardActions"));
        ASSERT_TRUE(zt::isShown(rows));
        const QStringList faults = zt::popupTextFaults(rows);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
        for (const char *name : {"sheetItem_edit", "sheetItem_add_words", "sheetItem_manage", "sheetItem_add_to_learn", "sheetItem_share"}) {
            QQuickItem *row = zt::findItem(rows, QString::fromLatin1(name));
            ASSERT_NE(row, nullptr) << name;
            EXPECT_TRUE(zt::dragIntoSight(pages(), rows, row, [this] { settle(); })) << name << " is out of reach";
        }
        QTest::keyClick(&pages().window(), Qt::Key_Escape);
        settle();
        ASSERT_TRUE(zt::setTextScale(pages(), 1.0));
        zf::Router::instance().back();
        settle();
    }
}

// The learner has a book's action sheet open when the books are read again (a profile sync
// reloads them) and the server's list has changed around that book meanwhile: the sheet stays
// open on the book it was opened for, and its action is for that book, not for the one that now
// stands in its place.
TEST_F(CustomWordbookPagesTest, ABooksSheetStaysOnItsBookThroughAReloadThatMovesItsRow)
{
    for (const char *title : {"旅行用语", "日常会话", "商务俄语"})
        makeBook(QString::fromUtf8(title), 20);
    QQuickItem *page = openAt(Routes::myVocabulary, QSize(420, 860));
    ASSERT_NE(page, nullptr);
    const QJsonArray stored = post(CustomWordbookService::myCustomWordbooksPath, {})["data"].toArray();
    ASSERT_EQ(stored.size(), 3);
    ASSERT_EQ(controller().bookCount(), 3);
    QJsonObject joining = stored.at(0).toObject();
    joining["id"] = joining["wordbookId"] = QStringLiteral("joined-elsewhere");
    joining["title"] = QStringLiteral("俄语谚语");

    const struct
    {
        const char *what;
        std::function<QJsonArray(QJsonArray)> change;
    } cases[] = {
        {"a book made elsewhere comes first",
         [&](QJsonArray books) {
             books.prepend(joining);
             return books;
         }},
        {"the book before it is gone",
         [](QJsonArray books) {
             books.removeFirst();
             return books;
         }},
        {"the book before it is gone and one comes last",
         [&](QJsonArray books) {
             books.removeFirst();
             books.append(joining);
             return books;
         }},
    };
    // The open action sheet's content, its head and rows.
    const auto shownSheet = [page]() -> QQuickItem * {
        QList<QQuickItem *> cards;
        collect(page, QStringLiteral("customWordbookCard"), cards);
        for (QQuickItem *each : cards)
            for (QObject *sheet : each->findChildren<QObject *>(QStringLiteral("cardActionSheet")))
                if (sheet->property("visible").toBool())
                    return sheet->property("contentItem").value<QQuickItem *>();
        return nullptr;
    };
    int sync = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        backend.clearFaults();
        controller().reload();
        ASSERT_TRUE(zt::runUntil([&] { return controller().bookCount() == 3 && !controller().isLoading(); }));
        settle();
        const QString pressed = controller().myCustomWordbooks().at(1).title;
        QList<QQuickItem *> cards;
        collect(page, QStringLiteral("customWordbookCard"), cards);
        QQuickItem *card = nullptr;
        for (QQuickItem *each : cards)
            if (each->property("book").toMap().value(QStringLiteral("title")).toString() == pressed)
                card = each;
        ASSERT_NE(card, nullptr);
        tap(zt::findItem(card, QStringLiteral("cardMenuButton")));
        ASSERT_NE(shownSheet(), nullptr);
        ASSERT_TRUE(zt::shownTexts(shownSheet()).contains(pressed));

        const QJsonArray changed = c.change(stored);
        backend.setFault(CustomWordbookService::myCustomWordbooksPath,
                         zt::StandInFault{.body = QJsonDocument(QJsonObject{{"code", 2000}, {"success", true}, {"data", changed}}).toJson()});
        UserManager::_instance().updateLoginUserInfo(
            UserManager::_instance().userInfo.value().copyWith(UserInfoBean{.nickname = QStringLiteral("学习者%1").arg(++sync)}));
        ASSERT_TRUE(zt::runUntil([&] {
            return controller().bookCount() == int(changed.size()) && !controller().isLoading() &&
                   controller().myCustomWordbooks().first().id == changed.first().toObject().value("wordbookId").toString();
        }));
        settle();
        QQuickItem *sheet = shownSheet();
        ASSERT_NE(sheet, nullptr) << "the sheet went from under the learner";
        EXPECT_TRUE(zt::shownTexts(sheet).contains(pressed)) << zt::shownTexts(sheet).join(u'|').toStdString();
        tap(zt::findItem(sheet, QStringLiteral("sheetItem_add_to_learn")));
        settle();
        EXPECT_TRUE(dialog().value("content").toString().contains(pressed)) << dialog().value("content").toString().toStdString();
        if (dialog().value("id").isValid())
            answerDialog(false);
        if (shownSheet())
            QTest::keyClick(&pages().window(), Qt::Key_Escape);
        settle();
    }
}

// On a short window, at the largest text size and at the normal one, the floating add button
// leaves a card's own buttons free: the menu button brought into sight opens the book's actions,
// not the create page under the button.
TEST_F(CustomWordbookPagesTest, OnAShortWindowTheFloatingButtonLeavesTheCardsButtonsFree)
{
    makeBook(QStringLiteral("日常会话"), 32);
    const struct
    {
        QSize window;
        double scale;
    } cases[] = {{QSize(760, 360), 1.6}, {QSize(400, 300), 1.6}, {QSize(400, 300), 1.0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.window.width() << "x" << c.window.height() << " at " << c.scale);
        QQuickItem *page = openAt(Routes::myVocabulary, c.window);
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(zt::setTextScale(pages(), c.scale));
        QQuickItem *list = zt::findShownItem(page, QStringLiteral("booksList"));
        QQuickItem *opener = zt::findShownItem(page, QStringLiteral("cardMenuButton"));
        QQuickItem *fab = zt::findShownItem(page, QStringLiteral("floatingAddButton"));
        ASSERT_TRUE(list && opener && fab);
        EXPECT_TRUE(zt::dragIntoSight(pages(), list, opener, [this] { settle(std::chrono::milliseconds(400)); })) << "the menu button comes into reach";
        const QRectF button = opener->mapRectToScene(QRectF(0, 0, opener->width(), opener->height()));
        const QRectF floating = fab->mapRectToScene(QRectF(0, 0, fab->width(), fab->height()));
        EXPECT_FALSE(button.intersects(floating)) << "the floating button lies over the menu button";
        const int depth = zf::Router::instance().depth();
        tap(opener);
        EXPECT_EQ(zf::Router::instance().depth(), depth) << "the tap opened a page";
        EXPECT_TRUE(zt::isShown(zt::findItem(pages().window().contentItem(), QStringLiteral("cardActions")))) << "the book's actions open";
        QTest::keyClick(&pages().window(), Qt::Key_Escape);
        settle();
        while (zf::Router::instance().depth() > depth) {
            zf::Router::instance().back();
            settle();
        }
        // The floating button itself still comes into reach and creates a book.
        EXPECT_TRUE(zt::dragIntoSight(pages(), list, fab, [this] { settle(std::chrono::milliseconds(400)); })) << "the floating button comes into reach";
        tap(fab);
        QQuickItem *form = top();
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->objectName(), QStringLiteral("customWordbookCreatePage")) << "the floating button opens the create page";
        zf::Router::instance().back();
        settle();
        ASSERT_TRUE(zt::setTextScale(pages(), 1.0));
        zf::Router::instance().back();
        settle();
    }
    // A phone held upright keeps the button floating over the list's bottom right corner.
    QQuickItem *page = openAt(Routes::myVocabulary, QSize(420, 860));
    ASSERT_NE(page, nullptr);
    QQuickItem *list = zt::findShownItem(page, QStringLiteral("booksList"));
    QQuickItem *fab = zt::findShownItem(page, QStringLiteral("floatingAddButton"));
    ASSERT_TRUE(list && fab);
    const QRectF area = list->mapRectToScene(QRectF(0, 0, list->width(), list->height()));
    const QRectF floating = fab->mapRectToScene(QRectF(0, 0, fab->width(), fab->height()));
    EXPECT_NEAR(floating.right(), area.right() - 20, 0.5);
    EXPECT_NEAR(floating.bottom(), area.bottom() - 20, 0.5);
}

TEST_F(CustomWordbookPagesTest, MyBooksListsTheBooksAndRefusesTooSmallOnes)
{
    makeBook(QStringLiteral("旅行用语"), 29);
    makeBook(QStringLiteral("日常会话"), 32);
    QQuickItem *page = openAt(Routes::myVocabulary, QSize(420, 860));
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(texts().contains(QStringLiteral("我的自定义词书")));
    EXPECT_TRUE(texts().contains(QStringLiteral("旅行用语")));
    EXPECT_TRUE(texts().contains(QStringLiteral("29个单词")));
    shot(QStringLiteral("custom-wordbook-my-books-phone.png"));

    auto *state = page->findChild<MyVocabularyPageState *>();
    ASSERT_NE(state, nullptr);
    const QVariantList books = controller().myCustomWordbooksView();
    state->handleAction(QStringLiteral("share"), books.at(0).toMap());
    settle();
    EXPECT_EQ(dialog().value("title").toString(), QStringLiteral("无法设为公开"));
    EXPECT_EQ(dialog().value("content").toString(), QStringLiteral("词书需要至少30个单词才能设为公开\n当前词书只有29个单词"));
    EXPECT_EQ(dialog().value("confirmText").toString(), QStringLiteral("去添加单词"));
    EXPECT_EQ(dialog().value("cancelText").toString(), QStringLiteral("知道了"));
    answerDialog(true);
    ASSERT_NE(top(), nullptr);
    EXPECT_EQ(top()->objectName(), QStringLiteral("wordSearchPage"));
    zf::Router::instance().back();
    settle();

    // 32 words: the confirmation, then the update and its message.
    state->handleAction(QStringLiteral("share"), books.at(1).toMap());
    settle();
    EXPECT_EQ(dialog().value("title").toString(), QStringLiteral("设为公开"));
    answerDialog(true);
    settle();
    EXPECT_EQ(lastBodyTo(QStringLiteral("/api/wordbooks/update"))["isPublic"].toInt(), 1);
    EXPECT_TRUE(toasted(QStringLiteral("success:词书已设为公开")));
    EXPECT_EQ(controller().myCustomWordbooks().at(1).isPublic, 1);

    // The learning plan: both success messages.
    state->handleAction(QStringLiteral("add_to_learn"), controller().myCustomWordbooksView().at(1).toMap());
    settle();
    EXPECT_EQ(dialog().value("title").toString(), QStringLiteral("添加到学习计划"));
    answerDialog(true);
    settle();
    const int first = toasts.indexOf(QStringLiteral("success:词书已添加到学习计划"));
    const int second = toasts.indexOf(QStringLiteral("success:词书已成功添加到学习计划"));
    EXPECT_GE(first, 0);
    EXPECT_GT(second, first);

    state->handleAction(QStringLiteral("add_to_learn"), QVariantMap{{"id", "x"}, {"title", "小"}, {"wordCount", 19}});
    settle();
    EXPECT_EQ(dialog().value("title").toString(), QStringLiteral("无法添加到学习计划"));
    EXPECT_EQ(dialog().value("content").toString(),
              QStringLiteral("词书需要至少20个单词才能添加到学习计划\n当前词书\"小\"只有19个单词"));
    answerDialog(false);
}

// The menu picked again for a book whose request is on its way asks nothing and sends nothing:
// one request and one message, not a refusal beside the success.
TEST_F(CustomWordbookPagesTest, ABooksActionPickedAgainWhileItsRequestIsOnItsWaySendsNothingMore)
{
    makeBook(QStringLiteral("日常会话"), 32);
    QQuickItem *page = openAt(Routes::myVocabulary, QSize(420, 860));
    ASSERT_NE(page, nullptr);
    auto *state = page->findChild<MyVocabularyPageState *>();
    ASSERT_NE(state, nullptr);
    const struct
    {
        const char *action;
        const QString &path;
        const char *success;
    } cases[] = {
        {"add_to_learn", CustomWordbookService::addCustomToLearnPath, "success:词书已成功添加到学习计划"},
        {"share", CustomWordbookService::updatePath, "success:词书已设为公开"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.action);
        const QVariantMap book = controller().myCustomWordbooksView().at(0).toMap();
        const int before = backend.countFor(c.path);
        toasts.clear();
        backend.setFault(c.path, zt::StandInFault{.hold = true});
        state->handleAction(QString::fromLatin1(c.action), book);
        settle();
        answerDialog(true);
        ASSERT_TRUE(zt::runUntil([&] { return backend.heldCount() >= 1; }));
        state->handleAction(QString::fromLatin1(c.action), book);
        settle();
        EXPECT_FALSE(dialog().value("id").isValid()) << "no second confirmation over the first request";
        if (dialog().value("id").isValid())
            answerDialog(true);
        backend.clearFaults();
        backend.releaseHeld();
        settle();
        EXPECT_EQ(backend.countFor(c.path), before + 1);
        EXPECT_EQ(toasts.count(QString::fromUtf8(c.success)), 1) << toasts.join(u'\n').toStdString();
    }
    // Once answered, the book takes its actions again.
    state->handleAction(QStringLiteral("share"), controller().myCustomWordbooksView().at(0).toMap());
    settle();
    EXPECT_EQ(dialog().value("title").toString(), QStringLiteral("设为私有"));
    answerDialog(false);
}

// The learner confirms and leaves the page before the server answers: the answer is still told
// (its message on the page the learner is on), and the list of books takes the new visibility.
TEST_F(CustomWordbookPagesTest, AnAnswerThatComesAfterThePageWasLeftIsStillTold)
{
    makeBook(QStringLiteral("日常会话"), 32);
    const struct
    {
        const char *action;
        const QString &path;
        std::optional<QByteArray> reply;
        const char *told;
        int isPublicAfter;
    } cases[] = {
        {"share", CustomWordbookService::updatePath, std::nullopt, "success:词书已设为公开", 1},
        {"add_to_learn", CustomWordbookService::addCustomToLearnPath, std::nullopt, "success:词书已成功添加到学习计划", 1},
        // Now public: the switch back to private is refused, and the list is not reloaded.
        {"share", CustomWordbookService::updatePath, QByteArray(R"({"code":4003,"message":"词书审核中，暂不能修改"})"),
         "error:词书审核中，暂不能修改", 1},
    };
    // The page the learner goes back to.
    ASSERT_NE(openAt(Routes::myVocabulary, QSize(420, 860)), nullptr);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.told);
        zf::Router::instance().to(Routes::myVocabulary);
        QQuickItem *page = top();
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(zf::Router::instance().depth(), 2);
        auto *state = page->findChild<MyVocabularyPageState *>();
        ASSERT_NE(state, nullptr);
        toasts.clear();
        backend.setFault(c.path, zt::StandInFault{.body = c.reply, .hold = true});
        state->handleAction(QString::fromLatin1(c.action), controller().myCustomWordbooksView().at(0).toMap());
        settle();
        answerDialog(true);
        ASSERT_TRUE(zt::runUntil([&] { return backend.heldCount() >= 1; }));
        zf::Router::instance().back();
        settle();
        ASSERT_NE(top(), page);
        backend.releaseHeld();
        settle();
        backend.clearFaults();
        EXPECT_TRUE(toasted(QString::fromUtf8(c.told))) << toasts.join(u'\n').toStdString();
        ASSERT_TRUE(zt::runUntil([&] { return controller().myCustomWordbooks().at(0).isPublic == c.isPublicAfter; }));
    }
}

TEST_F(CustomWordbookPagesTest, MyBooksGridOnATablet)
{
    makeBook(QStringLiteral("旅行用语"), 29);
    makeBook(QStringLiteral("日常会话"), 32, true);
    makeBook(QStringLiteral("商务俄语"), 5);
    ASSERT_NE(openAt(Routes::myVocabulary, QSize(1280, 720)), nullptr);
    shot(QStringLiteral("custom-wordbook-my-books-1280x720.png"));
}

// The grid of a tablet in landscape and the list of a narrow window each come back where they were
// last left: turning the window does not carry one layout's position over to the other.
TEST_F(CustomWordbookPagesTest, EachLayoutKeepsItsOwnScrollPosition)
{
    for (int i = 1; i <= 12; ++i)
        makeBook(QStringLiteral("词书%1").arg(i), 20 + i);
    QQuickItem *page = openAt(Routes::myVocabulary, QSize(1280, 720));
    ASSERT_NE(page, nullptr);
    QQuickItem *list = zt::findItem(page, QStringLiteral("booksList"));
    ASSERT_NE(list, nullptr);
    const auto turnTo = [&](QSize size) {
        pages().resize(size);
        ScreenUtils::_instance().didChangeMetrics();
        settle();
        pages().render();
    };
    list->setProperty("contentY", 200);
    turnTo(QSize(420, 860));
    EXPECT_DOUBLE_EQ(list->property("contentY").toDouble(), 0) << "the narrow list was never scrolled";
    list->setProperty("contentY", 900);
    turnTo(QSize(1280, 720));
    EXPECT_DOUBLE_EQ(list->property("contentY").toDouble(), 200);
    turnTo(QSize(420, 860));
    EXPECT_DOUBLE_EQ(list->property("contentY").toDouble(), 900);
}

TEST_F(CustomWordbookPagesTest, EditPageRefusesPublicUnderThirtyWords)
{
    makeBook(QStringLiteral("二十九"), 29);
    ASSERT_NE(openAt(Routes::myVocabulary, QSize(1280, 720)), nullptr);
    auto &c = controller();
    const QVariantMap book = c.myCustomWordbooksView().first().toMap();
    c.editBook(book);
    CustomWordbookNavigation::openCreatePage(CustomWordbook::fromVariant(book));
    QQuickItem *edit = top();
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(zt::isShown(zt::findItem(edit, QStringLiteral("previewPanel")))) << "1280x720 is a tablet in landscape";
    EXPECT_TRUE(texts().contains(QStringLiteral("更新词书")));
    shot(QStringLiteral("custom-wordbook-edit-1280x720.png"));

    EXPECT_FALSE(c.handlePublicToggle(true, book));
    settle();
    EXPECT_EQ(dialog().value("content").toString(), QStringLiteral("词书需要至少30个单词才能设为公开\n当前词书只有29个单词"));
    answerDialog(true);
    EXPECT_EQ(top()->objectName(), QStringLiteral("wordSearchPage"));
    EXPECT_EQ(zf::Router::instance().depth(), 3) << "the edit page stays under the word search page";
    EXPECT_FALSE(c.isPublic());

    QVariantMap thirty = book;
    thirty.insert(QStringLiteral("wordCount"), 30);
    EXPECT_TRUE(c.handlePublicToggle(true, thirty));
    EXPECT_TRUE(c.handlePublicToggle(true, QVariantMap())) << "create mode";
}

TEST_F(CustomWordbookPagesTest, CreateFormOnAPhone)
{
    ASSERT_NE(openAt(Routes::myVocabulary, QSize(420, 860)), nullptr);
    EXPECT_TRUE(texts().contains(QStringLiteral("还没有创建词书")));
    tap(find(QStringLiteral("emptyCreateButton")));
    QQuickItem *form = top();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->objectName(), QStringLiteral("customWordbookCreatePage"));
    EXPECT_FALSE(zt::isShown(zt::findItem(form, QStringLiteral("previewPanel"))));
    controller().setTitleText(QStringLiteral("我的旅行词书"));
    pages().render();
    shot(QStringLiteral("custom-wordbook-create-phone.png"));
    driveVoid(controller().createCustomWordbook());
    EXPECT_EQ(controller().myCustomWordbooks().size(), 1);
}

// On a short window (a phone held sideways, a low desktop window) the empty list's invitation
// shows from its top and scrolls its "创建词书" into reach, opened there or with the window made
// short while it shows; the button still opens the form.
TEST_F(CustomWordbookPagesTest, OnAShortWindowTheEmptyListsCreateButtonComesIntoReach)
{
    for (const QSize size : {QSize(760, 360), QSize(400, 300)}) {
        for (const bool whileOpen : {false, true}) {
            SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height() << (whileOpen ? ", made short while open" : ""));
            QQuickItem *page = openAt(Routes::myVocabulary, whileOpen ? QSize(420, 860) : size);
            ASSERT_NE(page, nullptr);
            if (whileOpen) {
                pages().resize(size);
                ScreenUtils::_instance().didChangeMetrics();
                settle();
                pages().render();
            }
            QQuickItem *empty = zt::findShownItem(page, QStringLiteral("booksEmpty"));
            QQuickItem *create = zt::findShownItem(page, QStringLiteral("emptyCreateButton"));
            ASSERT_TRUE(zt::isShown(empty) && zt::isShown(create));
            EXPECT_TRUE(zt::wholeInSight(empty->childItems().first())) << "the invitation shows from its icon";
            zt::dragIntoSight(pages(), empty, create, [this] { settle(std::chrono::milliseconds(400)); });
            ASSERT_TRUE(zt::wholeInSight(create)) << "创建词书 comes into reach";
            tap(create);
            QQuickItem *form = top();
            ASSERT_NE(form, nullptr);
            EXPECT_EQ(form->objectName(), QStringLiteral("customWordbookCreatePage")) << "and takes its tap";
        }
    }
}

// A form left while its book is on its way: the answer saves the book, but closes nothing more,
// the page the learner went back to stays (a create and an update alike).
TEST_F(CustomWordbookPagesTest, AFormLeftWhileSavingDoesNotCloseThePageBelow)
{
    const QString id = makeBook(QStringLiteral("旅行用语"), 3);
    ASSERT_NE(openAt(Routes::myVocabulary, QSize(420, 860)), nullptr);
    settle();
    const struct
    {
        const char *name;
        QString path;
        std::optional<CustomWordbook> book;
    } cases[] = {
        {"create", CustomWordbookService::createPath, std::nullopt},
        {"update", CustomWordbookService::updatePath, controller().myCustomWordbooks().value(0)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(!c.book || c.book->id == id);
        if (c.book)
            controller().fillEditForm(*c.book);
        else
            controller().clearForm();
        CustomWordbookNavigation::openCreatePage(c.book);
        settle();
        ASSERT_EQ(top()->objectName(), QStringLiteral("customWordbookCreatePage"));
        const int depth = zf::Router::instance().depth();
        controller().setTitleText(QStringLiteral("新的标题"));
        backs = 0;
        backend.setFault(c.path, zt::StandInFault{.hold = true, .times = 1});
        controller().submitForm();
        ASSERT_TRUE(zt::runUntil([&] { return backend.heldCount() == 1; }));
        zf::Router::instance().back();
        settle();
        ASSERT_EQ(zf::Router::instance().depth(), depth - 1);
        backend.releaseHeld();
        settle();
        EXPECT_FALSE(controller().isSaving());
        EXPECT_EQ(backs, 0) << "the page below is not closed";
        EXPECT_EQ(zf::Router::instance().depth(), depth - 1);
        EXPECT_EQ(top()->objectName(), QStringLiteral("myVocabularyPage"));
    }
}

// A form left while its book is on its way, and the form opened again (for a new book, or the
// book's edit): the new form is not busy, and the late answer, which still saves the first
// book, leaves what is typed into the new form alone.
TEST_F(CustomWordbookPagesTest, ASaveStillOnItsWayLeavesTheNextFormAlone)
{
    makeBook(QStringLiteral("旅行用语"), 3);
    QQuickItem *shelf = openAt(Routes::myVocabulary, QSize(420, 860));
    ASSERT_NE(shelf, nullptr);
    const struct
    {
        const char *name;
        QString path;
        std::function<void()> open;
    } cases[] = {
        {"create", CustomWordbookService::createPath, [&] { tap(zt::findItem(shelf, QStringLiteral("floatingAddButton"))); }},
        {"update", CustomWordbookService::updatePath,
         [&] {
             tap(zt::findItem(shelf, QStringLiteral("cardMenuButton")));
             tap(zt::findItem(pages().window().contentItem(), QStringLiteral("sheetItem_edit")));
         }},
    };
    const auto typeTitle = [&](QQuickItem *form, const char *letters) {
        QQuickItem *field = zt::findItem(form, QStringLiteral("titleField"));
        ASSERT_NE(field, nullptr);
        tap(field);
        QTest::keyClick(&pages().window(), Qt::Key_A, Qt::ControlModifier);
        for (const char *key = letters; *key; ++key)
            QTest::keyClick(&pages().window(), *key);
        settle();
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        QQuickItem *form = top();
        ASSERT_EQ(form->objectName(), QStringLiteral("customWordbookCreatePage"));
        typeTitle(form, "first");
        const int sent = backend.countFor(c.path);
        backend.setFault(c.path, zt::StandInFault{.hold = true, .times = 1});
        tap(zt::findItem(form, QStringLiteral("saveButton")));
        ASSERT_TRUE(zt::runUntil([&] { return backend.heldCount() == 1; }));
        zf::Router::instance().back();
        settle();
        ASSERT_EQ(top()->objectName(), QStringLiteral("myVocabularyPage"));

        c.open();
        form = top();
        ASSERT_EQ(form->objectName(), QStringLiteral("customWordbookCreatePage"));
        EXPECT_FALSE(zt::isShown(zt::findItem(form, QStringLiteral("saveButtonSpinner")))) << "the new form is not busy";
        EXPECT_FALSE(controller().isSaving());
        typeTitle(form, "second");
        backend.releaseHeld();
        ASSERT_TRUE(zt::runUntil([&] { return backend.heldCount() == 0; }));
        settle();
        EXPECT_EQ(backend.countFor(c.path), sent + 1) << "the first book was still saved";
        EXPECT_EQ(top(), form) << "the late answer closes no later form";
        EXPECT_EQ(zt::findItem(form, QStringLiteral("titleField"))->property("text").toString(), QStringLiteral("second"));
        EXPECT_EQ(controller().titleText(), QStringLiteral("second"));
        EXPECT_FALSE(zt::isShown(zt::findItem(form, QStringLiteral("saveButtonSpinner"))));
        zf::Router::instance().back();
        settle();
        backend.clearFaults();
    }
}

// The description of both forms scrolls inside its box: what is typed past its lines stays in
// the box, the line being typed in view, and never runs over the card below. The word book's own
// form is three lines high.
TEST_F(CustomWordbookPagesTest, TheDescriptionScrollsInsideItsBox)
{
    const struct
    {
        const char *form;
        const char *field;
        int lines; // the box's height in lines, or 0 for none asked
    } cases[] = {{"customWordbookCreatePage", "descriptionField", 3}, {"createVocabularyPage", "cvDescriptionField", 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.form);
        QQuickItem *form = nullptr;
        if (c.lines) {
            ASSERT_NE(openAt(Routes::myVocabulary, QSize(420, 860)), nullptr);
            controller().clearForm();
            CustomWordbookNavigation::openCreatePage(std::nullopt);
            form = top();
        } else {
            form = openAt(Routes::createVocabulary, QSize(420, 860));
        }
        ASSERT_NE(form, nullptr);
        ASSERT_EQ(form->objectName(), QString::fromLatin1(c.form));
        QQuickItem *field = zt::findItem(form, QString::fromLatin1(c.field));
        ASSERT_NE(field, nullptr);
        tap(field);
        for (int line = 1; line <= 7; ++line) {
            for (const QChar ch : QStringLiteral("第%1行描述").arg(line))
                QTest::sendKeyEvent(QTest::Click, &pages().window(), Qt::Key_unknown, QString(ch), Qt::NoModifier);
            if (line < 7)
                QTest::keyClick(&pages().window(), Qt::Key_Return);
        }
        settle();
        pages().render();
        ASSERT_TRUE(field->property("text").toString().endsWith(QStringLiteral("第7行描述")));
        ASSERT_EQ(field->property("lineCount").toInt(), 7);

        // The box: the nearest clipping item around the field, inside its card.
        QQuickItem *box = field->parentItem();
        while (box && !box->clip() && box != form)
            box = box->parentItem();
        ASSERT_NE(box, nullptr);
        ASSERT_NE(box, form) << "no box of its own: the text runs over the card below";
        const qreal padding = field->property("topPadding").toReal() + field->property("bottomPadding").toReal();
        const qreal lineHeight = field->property("contentHeight").toReal() / 7;
        if (c.lines)
            EXPECT_NEAR((box->height() - padding) / lineHeight, c.lines, 0.5) << "its lines high";
        EXPECT_LT(box->height(), field->property("contentHeight").toReal() + padding) << "the text is taller than its box";
        const QRectF cursor = field->property("cursorRectangle").toRectF();
        const QPointF inBox = field->mapToItem(box, cursor.bottomLeft());
        EXPECT_LE(inBox.y(), box->height() + 0.5) << "the line being typed is in view";
        EXPECT_GE(inBox.y(), 0);
    }
}

// A learner types, taps a control beside the field that leaves them typing, and types on: the
// rest lands in the same field. The search cross of the word list (the cross goes away with the
// text) and the public switch of either word book form, flipped halfway through the description.
TEST_F(CustomWordbookPagesTest, WhatIsTypedAfterAControlBesideTheFieldStaysInTheField)
{
    makeBook(QStringLiteral("日常会话"), 25);
    const auto myBooks = [this] { return openAt(Routes::myVocabulary, QSize(420, 860)); };
    const struct
    {
        const char *page;
        std::function<QQuickItem *()> open;
        const char *field;
        const char *control;
        const char *before;
        const char *after;
        const char *expected;
    } cases[] = {
        {"manageWordsPage",
         [&] {
             myBooks();
             CustomWordbookNavigation::openManageWords(controller().myCustomWordbooks().first());
             return top();
         },
         "manageSearchField", "manageSearchClear", "слово", "дом", "дом"},
        {"customWordbookCreatePage",
         [&] {
             myBooks();
             controller().clearForm();
             CustomWordbookNavigation::openCreatePage(std::nullopt);
             return top();
         },
         "descriptionField", "publicSwitch", "旅行常用词", "汇", "旅行常用词汇"},
        {"createVocabularyPage", [&] { return openAt(Routes::createVocabulary, QSize(420, 860)); },
         "cvDescriptionField", "cvPublicSwitch", "旅行常用词", "汇", "旅行常用词汇"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.page);
        QQuickItem *page = c.open();
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(page->objectName(), QString::fromLatin1(c.page));
        QQuickItem *field = zt::findShownItem(page, QString::fromLatin1(c.field));
        ASSERT_NE(field, nullptr);
        tap(field);
        zt::typeText(pages().window(), QString::fromUtf8(c.before));
        settle();
        pages().render();
        QQuickItem *control = zt::findShownItem(page, QString::fromLatin1(c.control));
        ASSERT_NE(control, nullptr);
        tap(control);
        settle();
        zt::typeText(pages().window(), QString::fromUtf8(c.after));
        settle();
        EXPECT_EQ(field->property("text").toString(), QString::fromUtf8(c.expected));
        EXPECT_TRUE(field->hasActiveFocus());
    }
}

// On a short window the word book form's description box sits low in the form's scrolling
// column: the line the learner types in it stays in sight, and so does the caret walked back up.
TEST_F(CustomWordbookPagesTest, AShortWindowKeepsTheDescriptionCaretInSight)
{
    const QStringList lines{QStringLiteral("旅行时常用的俄语词汇。"), QStringLiteral("Вокзал, билет, гостиница."),
                            QStringLiteral("每天复习十个单词。"), QStringLiteral("Ресторан и меню."), QStringLiteral("适合初学者。"),
                            QStringLiteral("Дорога и карта.")};
    for (const QSize size : {QSize(760, 360), QSize(1280, 480)}) {
        SCOPED_TRACE(size.width() * 10000 + size.height());
        ASSERT_NE(openAt(Routes::myVocabulary, size), nullptr);
        controller().clearForm();
        CustomWordbookNavigation::openCreatePage(std::nullopt);
        QQuickItem *form = top();
        ASSERT_NE(form, nullptr);
        ASSERT_EQ(form->objectName(), QStringLiteral("customWordbookCreatePage"));
        QQuickItem *field = zt::findItem(form, QStringLiteral("descriptionField"));
        ASSERT_NE(field, nullptr);
        typeAtTheColumnsFoot(field, lines);
    }
}

TEST_F(CustomWordbookPagesTest, WordSearchPageSearchesAndSelects)
{
    const QString id = makeBook(QStringLiteral("旅行用语"), 0);
    ASSERT_NE(openAt(Routes::myVocabulary, QSize(1280, 720)), nullptr);
    CustomWordbookNavigation::openWordSearch(controller().myCustomWordbooks().first());
    QQuickItem *page = top();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(zt::isShown(zt::findItem(page, QStringLiteral("tabletLayout"))));
    EXPECT_TRUE(texts().contains(QStringLiteral("输入关键词开始搜索，推荐输入俄语")));
    controller().onSearchFieldChanged(QStringLiteral("при"));
    time.advance(std::chrono::milliseconds(1000));
    settle();
    pages().render();
    EXPECT_TRUE(texts().contains(QStringLiteral("俄语搜索")));
    // The badge's check is the icon font's, not a text glyph.
    EXPECT_TRUE(texts().contains(QStringLiteral("check")));
    ASSERT_GE(controller().searchResults().size(), 2);
    controller().addWordToSelection(controller().searchResults().at(0));
    pages().render();
    // The add bar rises from below when the first word is picked, and comes to rest in place.
    QQuickItem *bar = zt::findItem(page, QStringLiteral("bottomActions"));
    ASSERT_NE(bar, nullptr);
    EXPECT_GT(bar->y(), 0.0);
    EXPECT_TRUE(zt::runUntil([bar] { return bar->y() == 0.0; }, std::chrono::milliseconds(2000)));
    controller().addWordToSelection(controller().searchResults().at(1));
    pages().render();
    EXPECT_TRUE(texts().contains(QStringLiteral("已选 2")));
    EXPECT_TRUE(texts().contains(QStringLiteral("确认添加 2 个单词")));
    shot(QStringLiteral("custom-wordbook-word-search-1280x720.png"));
    // A second tap while the add is on its way sends nothing more: one request, one toast.
    backend.setFault(CustomWordbookService::addWordsPath, zt::StandInFault{.hold = true});
    tap(zt::findItem(page, QStringLiteral("addSelectedButton")));
    tap(zt::findItem(page, QStringLiteral("addSelectedButton")));
    ASSERT_TRUE(zt::runUntil([&] { return backend.heldCount() >= 1; }));
    settle();
    backend.clearFaults();
    backend.releaseHeld();
    settle();
    EXPECT_EQ(backend.countFor(CustomWordbookService::addWordsPath), 1);
    EXPECT_EQ(toasts.count(QStringLiteral("success:单词添加成功！")), 1) << toasts.join(u'\n').toStdString();
    EXPECT_FALSE(toasts.contains(QStringLiteral("info:请先选择要添加的单词")));
    EXPECT_FALSE(texts().contains(QStringLiteral("已选 2")));
    EXPECT_EQ(lastBodyTo(QStringLiteral("/api/wordbooks/addWords"))["wordbookId"].toString(), id);

    controller().setBatchMode(true);
    pages().render();
    EXPECT_EQ(zt::findItem(page, QStringLiteral("resultsHeader"))->property("label").toString(), QStringLiteral("批量搜索结果"));
    EXPECT_EQ(zt::findItem(page, QStringLiteral("resultsHeader"))->property("icon").toString(), QStringLiteral("list"));
    EXPECT_TRUE(texts().contains(QStringLiteral("输入单词进行批量搜索")));
}

// A phone-sized window too short for the search card and the results under it: the learner
// scrolls the page and reaches the found words, the batch search's start and the add bar; on a
// tall phone the search card stays put over the results, which scroll under it.
TEST_F(CustomWordbookPagesTest, OnAShortWindowTheWordSearchResultsAndTheAddBarStayInReach)
{
    struct Case
    {
        QSize window;
        bool batch;
        const char *target;
    };
    const Case cases[] = {
        {QSize(760, 360), false, "resultCard"},
        {QSize(760, 360), true, "batchStartButton"},
        {QSize(400, 300), false, "resultCard"},
        {QSize(400, 300), true, "batchStartButton"},
        {QSize(400, 800), false, "resultCard"},
    };
    makeBook(QStringLiteral("旅行用语"), 0);
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.window.width() << "x" << c.window.height() << (c.batch ? " batch" : ""));
        ASSERT_NE(openAt(Routes::myVocabulary, c.window), nullptr);
        const int depth = zf::Router::instance().depth();
        CustomWordbookNavigation::openWordSearch(controller().myCustomWordbooks().first());
        QQuickItem *page = top();
        ASSERT_NE(page, nullptr);
        controller().setBatchMode(false);
        controller().onSearchFieldChanged(QStringLiteral("при"));
        time.advance(std::chrono::milliseconds(1000));
        settle();
        ASSERT_GE(controller().searchResults().size(), 2);
        if (controller().selectedCount() == 0)
            controller().addWordToSelection(controller().searchResults().at(0));
        controller().setBatchMode(c.batch);
        // The add bar's rise.
        zt::runUntil([] { return false; }, std::chrono::milliseconds(500));
        pages().render();

        QQuickItem *body = zt::findShownItem(page, QStringLiteral("phoneLayout"));
        QQuickItem *bar = zt::findShownItem(page, QStringLiteral("bottomActions"));
        ASSERT_NE(body, nullptr);
        ASSERT_NE(bar, nullptr);
        const QRectF window(QPointF(0, 0), QSizeF(c.window));
        const QRectF barRect = bar->mapRectToScene(QRectF(0, 0, bar->width(), bar->height()));
        EXPECT_TRUE(window.contains(barRect)) << "the add bar ends at " << barRect.bottom();
        // What the learner sees of the body: under the app bar, above the add bar.
        const QRectF bodyRect = body->mapRectToScene(QRectF(0, 0, body->width(), body->height()));
        const QRectF seen(bodyRect.left(), bodyRect.top(), bodyRect.width(),
                          std::min(barRect.top(), window.bottom()) - bodyRect.top());
        // One item of that name (a result card: any of them) shows whole.
        const auto inView = [&](const char *name) {
            for (QQuickItem *item : zt::findItems(page, QString::fromLatin1(name)))
                if (zt::isShown(item) && seen.contains(item->mapRectToScene(QRectF(0, 0, item->width(), item->height()))))
                    return true;
            return false;
        };
        // The wheel over the middle of the body, a notch at a time, as a learner reads on until
        // the item shows.
        const QPointF middle = bodyRect.center();
        for (int notch = 0; notch < 40 && !inView(c.target); ++notch) {
            QWheelEvent wheel(middle, middle, QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                              false);
            // Notches apart in time, as a hand turns the wheel.
            wheel.setTimestamp(ulong(1000 + 500 * notch));
            QCoreApplication::sendEvent(&pages().window(), &wheel);
            zt::runUntil([] { return false; }, std::chrono::milliseconds(100));
            pages().render();
        }
        EXPECT_TRUE(inView(c.target)) << c.target << " never shows whole";
        if (c.window.height() >= 800) {
            // Reading down the list leaves the search card where it was.
            pages().flickUp(zt::findShownItem(page, QStringLiteral("resultList")), 2);
            EXPECT_TRUE(inView("wordSearchBar"));
        }
        zf::Router::instance().back();
        settle();
        ASSERT_EQ(zf::Router::instance().depth(), depth);
    }
}

// On a phone at the largest text size, in both themes and in both modes, the search panel (its
// title, the line under it, the two mode buttons and the field) and the add bar's label stay
// whole inside their boxes.
TEST_F(CustomWordbookPagesTest, TheWordSearchPanelAndTheAddBarReadWholeOnAPhoneAtTheLargestTextSize)
{
    makeBook(QStringLiteral("旅行用语"), 0);
    for (const bool dark : {false, true}) {
        if (theme->isDarkMode() != dark)
            theme->toggleTheme();
        for (const QSize window : {QSize(320, 568), QSize(360, 640)}) {
            for (const bool batch : {false, true}) {
                SCOPED_TRACE(testing::Message() << (dark ? "dark " : "light ") << window.width() << (batch ? " batch" : " single"));
                // The book list below is opened at the normal size; the text grows once the
                // search page is on top.
                ASSERT_TRUE(zt::setTextScale(pages(), 1.0));
                ASSERT_NE(openAt(Routes::myVocabulary, window), nullptr);
                const int depth = zf::Router::instance().depth();
                CustomWordbookNavigation::openWordSearch(controller().myCustomWordbooks().first());
                QQuickItem *page = top();
                ASSERT_NE(page, nullptr);
                ASSERT_TRUE(zt::setTextScale(pages(), 1.6));
                controller().setBatchMode(false);
                controller().onSearchFieldChanged(QStringLiteral("при"));
                time.advance(std::chrono::milliseconds(1000));
                settle();
                ASSERT_FALSE(controller().searchResults().isEmpty());
                if (controller().selectedCount() == 0)
                    controller().addWordToSelection(controller().searchResults().at(0));
                controller().setBatchMode(batch);
                // The add bar's rise.
                zt::runUntil([] { return false; }, std::chrono::milliseconds(500));
                pages().render();

                QQuickItem *panel = zt::findShownItem(page, QStringLiteral("wordSearchArea"));
                QQuickItem *bar = zt::findShownItem(page, QStringLiteral("bottomActions"));
                QQuickItem *add = zt::findShownItem(page, QStringLiteral("addSelectedButton"));
                ASSERT_TRUE(panel && bar && add);
                EXPECT_EQ(zt::clippedTexts(panel).join(u'|').toStdString(), "");
                EXPECT_EQ(zt::textsPast(panel).join(u'|').toStdString(), "");
                EXPECT_EQ(zt::clippedTexts(bar).join(u'|').toStdString(), "");
                EXPECT_EQ(zt::textsPast(add).join(u'|').toStdString(), "");
                const auto sceneBox = [](QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
                const QRectF panelBox = sceneBox(panel).adjusted(-0.5, -0.5, 0.5, 0.5);
                for (const char *name : {"singleModeButton", "batchModeButton"}) {
                    QQuickItem *button = zt::findShownItem(panel, QString::fromLatin1(name));
                    ASSERT_NE(button, nullptr);
                    EXPECT_TRUE(panelBox.contains(sceneBox(button))) << name << " sticks out of the panel";
                }
                if (!batch) {
                    for (const char *name : {"searchBox", "searchButton"}) {
                        QQuickItem *field = zt::findShownItem(panel, QString::fromLatin1(name));
                        ASSERT_NE(field, nullptr);
                        EXPECT_TRUE(panelBox.contains(sceneBox(field))) << name << " sticks out of the panel";
                    }
                }
                zf::Router::instance().back();
                settle();
                ASSERT_EQ(zf::Router::instance().depth(), depth);
            }
        }
    }
}

TEST_F(CustomWordbookPagesTest, WordSearchFieldFiltersWhatIsTypedAndKeepsTheCursorInPlace)
{
    QQuickItem *page = nullptr, *bar = nullptr, *field = nullptr;
    ASSERT_NO_FATAL_FAILURE(openWordSearch(page, bar, field));
    // What the field reports after an edit: its text with `typed` put in at `at`, the cursor after it.
    auto type = [&](int at, const QString &typed) {
        const QString text = field->property("text").toString();
        field->setProperty("text", text.left(at) + typed + text.mid(at));
        field->setProperty("cursorPosition", at + int(typed.size()));
        QMetaObject::invokeMethod(bar, "changed", Q_ARG(QString, field->property("text").toString()));
        settle();
    };
    type(0, QStringLiteral("кот"));
    ASSERT_EQ(field->property("text").toString(), QStringLiteral("кот"));

    // A refused character typed inside the word leaves the cursor where it was.
    type(1, QStringLiteral("1"));
    EXPECT_EQ(field->property("text").toString(), QStringLiteral("кот"));
    EXPECT_EQ(field->property("cursorPosition").toInt(), 1);
    type(1, QStringLiteral("!"));
    EXPECT_EQ(field->property("cursorPosition").toInt(), 1);

    // An edit of several characters that the filter trims reaches the search as it is shown.
    type(3, QStringLiteral("--кошка!"));
    EXPECT_EQ(field->property("text").toString(), QStringLiteral("кот-кошка"));
    EXPECT_EQ(field->property("cursorPosition").toInt(), 9);
    EXPECT_EQ(controller().searchKeyword(), QStringLiteral("кот-кошка"));
}

// Latin letters are no search: typed into an empty field they stay there with no results and no
// badge; typed after a searched keyword they empty the field and the results.
TEST_F(CustomWordbookPagesTest, WordSearchFieldWithLatinLetters)
{
    QQuickItem *page = nullptr, *bar = nullptr, *field = nullptr;
    ASSERT_NO_FATAL_FAILURE(openWordSearch(page, bar, field));
    auto edit = [&](const QString &text) {
        field->setProperty("text", text);
        field->setProperty("cursorPosition", int(text.size()));
        QMetaObject::invokeMethod(bar, "changed", Q_ARG(QString, text));
        settle();
        pages().render();
    };

    edit(QStringLiteral("abc"));
    EXPECT_EQ(field->property("text").toString(), QStringLiteral("abc"));
    EXPECT_TRUE(controller().searchResults().isEmpty());
    EXPECT_FALSE(zt::isShown(zt::findItem(page, QStringLiteral("scriptBadge"))));

    edit(QString());
    edit(QStringLiteral("при"));
    time.advance(std::chrono::milliseconds(1000));
    settle();
    ASSERT_FALSE(controller().searchResults().isEmpty());
    edit(QStringLiteral("приx"));
    EXPECT_EQ(field->property("text").toString(), QString());
    EXPECT_TRUE(controller().searchResults().isEmpty());
    EXPECT_EQ(controller().searchKeyword(), QString());
}

// On a short window the batch box sits low in the page's scrolling column and grows as lines are
// typed: each word the learner puts on its own line stays in sight, and so does the caret walked
// back up with the keys.
TEST_F(CustomWordbookPagesTest, AShortWindowKeepsTheBatchCaretInSight)
{
    QQuickItem *page = nullptr, *bar = nullptr, *searchField = nullptr;
    ASSERT_NO_FATAL_FAILURE(openWordSearch(page, bar, searchField));
    const QStringList words{QStringLiteral("привет"), QStringLiteral("спасибо"), QStringLiteral("книга"), QStringLiteral("дом"),
                            QStringLiteral("俄语"), QStringLiteral("город"), QStringLiteral("вода"), QStringLiteral("окно"),
                            QStringLiteral("друг"), QStringLiteral("школа"), QStringLiteral("学习"), QStringLiteral("время")};
    for (const QSize size : {QSize(760, 360), QSize(1280, 480)}) {
        SCOPED_TRACE(size.width() * 10000 + size.height());
        pages().resize(size);
        ScreenUtils::_instance().didChangeMetrics();
        settle();
        pages().render();
        if (!controller().isBatchMode()) {
            QList<QQuickItem *> buttons;
            collect(page, QStringLiteral("batchModeButton"), buttons);
            for (QQuickItem *each : buttons)
                if (zt::isShown(each))
                    tap(each);
        }
        ASSERT_TRUE(controller().isBatchMode());
        controller().setBatchInputText({});
        settle();
        QQuickItem *field = nullptr;
        QList<QQuickItem *> boxes;
        collect(page, QStringLiteral("batchField"), boxes);
        for (QQuickItem *each : boxes)
            if (zt::isShown(each))
                field = each;
        ASSERT_NE(field, nullptr);
        typeAtTheColumnsFoot(field, words);
        EXPECT_EQ(controller().batchInputText(), words.join(u'\n'));
    }
}

// The field of the mode switched away from takes the keys along: with the caret in the search
// field a tap on 批量导入, or with it in the batch box a tap on 单个查询, and what is typed next
// changes neither the keyword nor the batch text; nor after a resize that hides the layout.
TEST_F(CustomWordbookPagesTest, TheFieldOfTheModeLeftTakesNoKeys)
{
    QQuickItem *page = nullptr, *bar = nullptr, *searchField = nullptr;
    ASSERT_NO_FATAL_FAILURE(openWordSearch(page, bar, searchField));
    const auto shown = [&](const char *name) -> QQuickItem * {
        QList<QQuickItem *> items;
        collect(page, QLatin1String(name), items);
        for (QQuickItem *each : items)
            if (zt::isShown(each))
                return each;
        return nullptr;
    };
    const auto typeText = [&](const QString &text) {
        for (const QChar ch : text)
            QTest::sendKeyEvent(QTest::Click, &pages().window(), Qt::Key_unknown, QString(ch), Qt::NoModifier);
        settle();
        pages().render();
    };
    const auto state = [&] { return QStringList{searchField->property("text").toString(), controller().batchInputText()}; };

    searchField->forceActiveFocus();
    typeText(QStringLiteral("кот"));
    ASSERT_EQ(searchField->property("text").toString(), QStringLiteral("кот"));
    tap(shown("batchModeButton"));
    ASSERT_TRUE(controller().isBatchMode());
    QStringList before = state();
    typeText(QStringLiteral("дом"));
    EXPECT_EQ(state(), before) << "typed into the hidden search field";
    EXPECT_FALSE(searchField->hasActiveFocus());

    QQuickItem *batchField = shown("batchField");
    ASSERT_NE(batchField, nullptr);
    batchField->forceActiveFocus();
    typeText(QStringLiteral("мир"));
    ASSERT_TRUE(controller().batchInputText().contains(QStringLiteral("мир")));
    tap(shown("singleModeButton"));
    ASSERT_FALSE(controller().isBatchMode());
    before = state();
    typeText(QStringLiteral("сад"));
    EXPECT_EQ(state(), before) << "typed into the hidden batch box";
    EXPECT_FALSE(batchField->hasActiveFocus());

    // The same for the layout a resize hides: the tablet copy of the field keeps no keys.
    searchField->forceActiveFocus();
    pages().resize(QSize(400, 800));
    ScreenUtils::_instance().didChangeMetrics();
    settle();
    pages().render();
    ASSERT_FALSE(zt::isShown(searchField));
    before = state();
    typeText(QStringLiteral("лес"));
    EXPECT_EQ(state(), before) << "typed into the hidden layout's field";
}

TEST_F(CustomWordbookPagesTest, BatchPageSelectsAllAndAdds)
{
    makeBook(QStringLiteral("批量"), 0);
    ASSERT_NE(openAt(Routes::myVocabulary, QSize(420, 860)), nullptr);
    const CustomWordbook book = controller().myCustomWordbooks().first();
    CustomWordbookNavigation::openWordSearch(book);
    ASSERT_NE(top(), nullptr);
    controller().setBatchMode(true);
    controller().setBatchInputText(QStringLiteral("привет\nспасибо\n黄色\nпривет"));
    pages().render();
    shot(QStringLiteral("custom-wordbook-batch-input-phone.png"));
    controller().startBatchSearch(book.toVariant());
    QQuickItem *results = top();
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(results->objectName(), QStringLiteral("batchSearchResultsPage"));
    auto *state = results->findChild<BatchSearchResultsState *>();
    ASSERT_NE(state, nullptr);
    ASSERT_EQ(state->results().size(), 3) << "привет twice is one card";
    EXPECT_TRUE(texts().contains(QStringLiteral("为您匹配了 3 个单词结果")));
    state->_toggleSelectAll();
    EXPECT_EQ(state->selectedCount(), 3);
    state->_toggleWordSelection(state->results().at(1).get());
    EXPECT_FALSE(state->allSelected());
    pages().render();
    QList<QQuickItem *> cards;
    collect(results, QStringLiteral("batchCard"), cards);
    int shownSelected = 0;
    for (QQuickItem *card : cards)
        shownSelected += card->property("selected").toBool() ? 1 : 0;
    EXPECT_EQ(cards.size(), 3);
    EXPECT_EQ(shownSelected, 2) << (cards.isEmpty() ? nullptr : cards.first()->property("word").value<QObject *>()) << " "
                                << state->results().at(0).get() << " " << state->isSelected(state->results().at(0).get());
    shot(QStringLiteral("custom-wordbook-batch-results-phone.png"));
    const QJsonArray expected{state->results().at(0)->id, state->results().at(2)->id};

    // An add the server refuses leaves the page open with its picks, and the word search page's
    // selection holds the words of that add.
    const QString bookId = state->wordbookId;
    state->wordbookId = QStringLiteral("000000000000000000000000");
    EXPECT_FALSE(drive(state->_addSelectedWords()));
    settle();
    EXPECT_EQ(top(), results);
    EXPECT_FALSE(state->isLoading());
    EXPECT_EQ(state->selectedCount(), 2);
    EXPECT_EQ(controller().selectedWords().size(), 2);
    EXPECT_FALSE(toasted(QStringLiteral("success:已添加 2 个单词到词书")));
    state->wordbookId = bookId;

    EXPECT_TRUE(drive(state->_addSelectedWords()));
    EXPECT_TRUE(toasted(QStringLiteral("success:已添加 2 个单词到词书")));
    EXPECT_EQ(lastBodyTo(QStringLiteral("/api/wordbooks/addWords"))["wordIds"].toArray(), expected);
    settle();
    EXPECT_EQ(top()->objectName(), QStringLiteral("wordSearchPage")) << "the page closes after the add";
}

// A double click on a card picks its word and does nothing more, also where the add button comes
// up over the card with the first click: the second click must not add the word and close the page.
// On a window too short for the book's card, the select-all bar and a list under them, the
// page scrolls as one: the found words come out from under the floating add button.
TEST_F(CustomWordbookPagesTest, OnAShortWindowTheBatchResultsComeOutFromUnderTheAddButton)
{
    const QSize windows[] = {QSize(760, 360), QSize(400, 300), QSize(420, 860)};
    makeBook(QStringLiteral("批量"), 0);
    for (const QSize window : windows) {
        SCOPED_TRACE(testing::Message() << window.width() << "x" << window.height());
        ASSERT_NE(openAt(Routes::myVocabulary, window), nullptr);
        const int depth = zf::Router::instance().depth();
        CustomWordbookNavigation::openWordSearch(controller().myCustomWordbooks().first());
        controller().setBatchMode(true);
        controller().setBatchInputText(QStringLiteral("привет\nспасибо\nдом\nкнига"));
        controller().startBatchSearch(controller().myCustomWordbooks().first().toVariant());
        QQuickItem *page = top();
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(page->objectName(), QStringLiteral("batchSearchResultsPage"));
        auto *state = page->findChild<BatchSearchResultsState *>();
        ASSERT_NE(state, nullptr);
        ASSERT_GE(state->results().size(), 3);
        state->_toggleSelectAll();
        settle();
        pages().render();

        QQuickItem *add = zt::findShownItem(page, QStringLiteral("batchAddButton"));
        ASSERT_NE(add, nullptr);
        const QRectF windowRect(QPointF(0, 0), QSizeF(window));
        const QRectF addRect = add->mapRectToScene(QRectF(0, 0, add->width(), add->height()));
        EXPECT_TRUE(windowRect.contains(addRect)) << "the add button ends at " << addRect.bottom();
        // What the learner sees of the page's body: under the app bar, above the add button.
        QQuickItem *bar = zt::findShownItem(page, QStringLiteral("batchSelectAll"));
        ASSERT_NE(bar, nullptr);
        auto *appBar = page->property("appBar").value<QQuickItem *>();
        ASSERT_NE(appBar, nullptr);
        const qreal bodyTop = appBar->mapToScene(QPointF(0, appBar->height())).y();
        const QRectF seen(0, bodyTop, window.width(), addRect.top() - bodyTop);
        const auto cardInView = [&] {
            for (QQuickItem *card : zt::findItems(page, QStringLiteral("batchCard")))
                if (zt::isShown(card) && seen.contains(card->mapRectToScene(QRectF(0, 0, card->width(), card->height()))))
                    return true;
            return false;
        };
        // The wheel over the select-all bar, a notch at a time, as a learner reads on.
        const QPointF over = bar->mapToScene(QPointF(bar->width() / 2, bar->height() / 2));
        for (int notch = 0; notch < 40 && !cardInView(); ++notch) {
            QWheelEvent wheel(over, over, QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            wheel.setTimestamp(ulong(1000 + 500 * notch));
            QCoreApplication::sendEvent(&pages().window(), &wheel);
            zt::runUntil([] { return false; }, std::chrono::milliseconds(100));
            pages().render();
        }
        EXPECT_TRUE(cardInView()) << "no found word ever shows whole";
        // Back over the results and the word search page.
        zf::Router::instance().back();
        settle();
        zf::Router::instance().back();
        settle();
        ASSERT_EQ(zf::Router::instance().depth(), depth);
    }
}

TEST_F(CustomWordbookPagesTest, ADoubleClickOnACardWhereTheAddButtonComesUpOnlyPicksIt)
{
    makeBook(QStringLiteral("批量"), 0);
    ASSERT_NE(openAt(Routes::myVocabulary, QSize(420, 480)), nullptr);
    const CustomWordbook book = controller().myCustomWordbooks().first();
    CustomWordbookNavigation::openWordSearch(book);
    ASSERT_NE(top(), nullptr);
    controller().setBatchMode(true);
    controller().setBatchInputText(QStringLiteral("привет\nспасибо\n黄色"));
    controller().startBatchSearch(book.toVariant());
    QQuickItem *results = top();
    ASSERT_NE(results, nullptr);
    auto *state = results->findChild<BatchSearchResultsState *>();
    ASSERT_NE(state, nullptr);
    ASSERT_EQ(state->results().size(), 3);

    QQuickItem *addButton = zt::findItem(results, QStringLiteral("batchAddButton"));
    QQuickItem *list = zt::findItem(results, QStringLiteral("batchResultList"));
    ASSERT_NE(addButton, nullptr);
    ASSERT_NE(list, nullptr);
    ASSERT_FALSE(addButton->isVisible());
    const QRectF buttonSpot = addButton->mapRectToScene(QRectF(0, 0, addButton->width(), addButton->height()))
                                  .intersected(list->mapRectToScene(QRectF(0, 0, list->width(), list->height())));
    QList<QQuickItem *> cards;
    collect(results, QStringLiteral("batchCard"), cards);
    std::optional<QPointF> spot;
    for (QQuickItem *card : cards) {
        const QRectF both = card->mapRectToScene(QRectF(0, 0, card->width(), card->height())).intersected(buttonSpot);
        if (card->isVisible() && !both.isEmpty())
            spot = both.center();
    }
    ASSERT_TRUE(spot) << "no card lies where the add button comes up";

    const int adds = backend.countFor(QStringLiteral("/api/wordbooks/addWords"));
    QTest::mouseDClick(&pages().window(), Qt::LeftButton, {}, spot->toPoint());
    settle(std::chrono::milliseconds(600));
    EXPECT_EQ(top(), results) << "the page stays open";
    EXPECT_EQ(state->selectedCount(), 1);
    EXPECT_TRUE(addButton->isVisible());
    EXPECT_EQ(backend.countFor(QStringLiteral("/api/wordbooks/addWords")), adds);
}

// A batch search left with back goes on filling the word search page's results, shown in
// "单个查询", until the learner puts other results there: a word typed in "单个查询", or the
// results cleared by "批量导入". From then on its late answers add nothing, it reports no count
// and leaves the searching state alone.
TEST_F(CustomWordbookPagesTest, ABatchSearchLeftRunningGivesWayToWhatIsSearchedOrClearedNext)
{
    enum Then { nothing, typeAWord, batchModeAgain };
    const struct
    {
        const char *name;
        Then then;             // after "单个查询" was tapped
        QStringList expected;  // the words on show once every answer is in
        bool counted;          // whether the batch reports its count
    } cases[] = {
        {"nothing more", nothing, {QStringLiteral("привет"), QStringLiteral("жёлтый")}, true},
        {"a word typed in single mode", typeAWord, {QStringLiteral("спасибо")}, false},
        {"batch mode entered again", batchModeAgain, {}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QQuickItem *page = nullptr, *bar = nullptr, *searchField = nullptr;
        ASSERT_NO_FATAL_FAILURE(openWordSearch(page, bar, searchField));
        pages().resize(QSize(420, 860));
        ScreenUtils::_instance().didChangeMetrics();
        settle();
        pages().render();
        const auto shown = [&](QQuickItem *in, const char *name) -> QQuickItem * {
            QList<QQuickItem *> items;
            collect(in, QLatin1String(name), items);
            for (QQuickItem *each : items)
                if (zt::isShown(each))
                    return each;
            return nullptr;
        };
        const auto typeText = [&](const QString &text) {
            for (const QChar ch : text)
                QTest::sendKeyEvent(QTest::Click, &pages().window(), Qt::Key_unknown, QString(ch), Qt::NoModifier);
            settle();
            pages().render();
        };

        tap(shown(page, "batchModeButton"));
        ASSERT_TRUE(controller().isBatchMode());
        QQuickItem *batchField = shown(page, "batchField");
        ASSERT_NE(batchField, nullptr);
        batchField->forceActiveFocus();
        controller().setBatchInputText(QStringLiteral("привет\n黄色"));
        // The first word's answer waits: the learner leaves the results page before it comes.
        backend.setFault(QStringLiteral("/api/wordbooks/search"), zt::StandInFault{.hold = true, .times = 1});
        tap(shown(page, "batchStartButton"));
        QQuickItem *results = top();
        ASSERT_NE(results, nullptr);
        ASSERT_EQ(results->objectName(), QStringLiteral("batchSearchResultsPage"));
        ASSERT_TRUE(zt::runUntil([this] { return backend.heldCount() == 1; }));
        tap(shown(results, "leadingBox"));
        ASSERT_EQ(top(), page);

        tap(shown(page, "singleModeButton"));
        ASSERT_FALSE(controller().isBatchMode());
        if (c.then == typeAWord) {
            QQuickItem *field = nullptr;
            for (QQuickItem *each : [&] {
                     QList<QQuickItem *> bars;
                     collect(page, QStringLiteral("wordSearchBar"), bars);
                     return bars;
                 }())
                if (zt::isShown(each))
                    field = each->property("field").value<QQuickItem *>();
            ASSERT_NE(field, nullptr);
            field->forceActiveFocus();
            typeText(QStringLiteral("спасибо"));
            time.advance(std::chrono::milliseconds(1000));
            settle();
            ASSERT_TRUE(controller().isSearching() || !controller().searchResults().isEmpty());
        } else if (c.then == batchModeAgain) {
            tap(shown(page, "batchModeButton"));
            ASSERT_TRUE(controller().isBatchMode());
        }
        toasts.clear();
        backend.releaseHeld();
        settle();
        time.advance(std::chrono::milliseconds(1000));
        settle();

        QStringList found;
        for (const RussianWordPtr &word : controller().searchResults())
            found.append(word->word);
        EXPECT_EQ(found, c.expected);
        EXPECT_EQ(toasts.join(u'\n').contains(QStringLiteral("批量搜索完成")), c.counted) << toasts.join(u'\n').toStdString();
        EXPECT_FALSE(controller().isSearching());
        EXPECT_FALSE(controller().isLoading());

        backend.clearFaults();
        while (zf::Router::instance().depth() > 1) {
            zf::Router::instance().back();
            settle();
        }
        controller().setBatchMode(false);
        controller().clearSearchResults();
        controller().clearSelectedWords();
    }
}

// The new word book's category sheet follows a drag down that starts on one of its rows: past a
// quarter of it, or on a short quick swipe, it closes; a short slow drag lets it go back. A drag
// chooses no category.
// On a short window (a phone held sideways, a low desktop window) a book's actions sheet and the
// form's category sheet stay inside it: their rows scroll under the handle, the last one comes
// into reach and takes its tap, and a drag down from the margin still takes the sheet away.
TEST_F(CustomWordbookPagesTest, OnAShortWindowTheSheetsKeepTheirRowsInReach)
{
    makeBook(QStringLiteral("日常会话"), 32);
    struct Sheet
    {
        QString route;
        const char *opener;
        const char *sheet;
        const char *rows; // the part of the sheet that scrolls
        const char *last;
        std::function<bool()> picked; // whether a tap on `last` took
    };
    const Sheet sheets[] = {
        {Routes::myVocabulary, "cardMenuButton", "cardActionSheet", "cardActions", "sheetItem_share", [this] { return !dialog().isEmpty(); }},
        {Routes::createVocabulary, "categoryRow", "categorySheet", "categoryChoices", "categoryOption_4",
         [] { return zf::Container::instance().find<CreateVocabularyController>()->selectedCategoryIndex() == 4; }},
    };
    for (const QSize size : {QSize(760, 360), QSize(1280, 520)}) {
        for (const Sheet &c : sheets) {
            SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height() << " " << c.sheet);
            QQuickItem *page = openAt(c.route, size);
            ASSERT_NE(page, nullptr);
            QQuickWindow *window = &pages().window();
            const QRectF sight(QPointF(), QSizeF(window->size()));
            const auto rectOf = [](QQuickItem *target) { return target->mapRectToScene(QRectF(0, 0, target->width(), target->height())); };
            const auto inWindow = [&](const char *name) { return zt::findItem(window->contentItem(), QString::fromLatin1(name)); };
            QQuickItem *opener = zt::findItem(page, QString::fromLatin1(c.opener));
            ASSERT_TRUE(zt::isShown(opener));
            // The page scrolls its opener into sight first, as the learner would.
            for (QQuickItem *up = opener->parentItem(); up && !sight.contains(rectOf(opener)); up = up->parentItem())
                if (up->inherits("QQuickFlickable")) {
                    const qreal below = rectOf(opener).bottom() - rectOf(up).bottom();
                    if (below > 0)
                        up->setProperty("contentY", up->property("contentY").toReal() + below + 8);
                    pages().render();
                }
            tap(opener);
            settle(std::chrono::milliseconds(400));
            QQuickItem *last = inWindow(c.last);
            ASSERT_TRUE(zt::isShown(last));
            QQuickItem *sheet = last;
            while (sheet->parentItem() && !sheet->inherits("QQuickPopupItem"))
                sheet = sheet->parentItem();
            EXPECT_TRUE(sight.contains(rectOf(sheet))) << "the sheet stands inside the window";
            // Drags up the middle of the rows bring the last one in.
            QQuickItem *rows = inWindow(c.rows);
            ASSERT_TRUE(zt::isShown(rows));
            for (int drag = 0; drag < 3 && !sight.contains(rectOf(last)); ++drag) {
                const QPoint from = rows->mapToScene(QPointF(rows->width() / 2, rows->height() / 2)).toPoint();
                QTest::mousePress(window, Qt::LeftButton, {}, from, 20);
                for (int step = 1; step <= 10; ++step)
                    QTest::mouseMove(window, from - QPoint(0, step * 10), 16);
                QTest::mouseRelease(window, Qt::LeftButton, {}, from - QPoint(0, 100), 16);
                settle(std::chrono::milliseconds(400));
            }
            ASSERT_TRUE(sight.contains(rectOf(last))) << "the last row comes into reach";
            tap(last);
            settle(std::chrono::milliseconds(400));
            EXPECT_TRUE(c.picked()) << "and takes its tap";
            if (!dialog().isEmpty())
                answerDialog(false);
            // A drag down from the sheet's side margin still takes it away.
            tap(opener);
            settle(std::chrono::milliseconds(400));
            ASSERT_TRUE(zt::isShown(last));
            const QPoint at = zt::sheetEdgePoint(last, "left side");
            const int dy = std::min(int(sheet->height() * 0.4), window->height() - 2 - at.y());
            QTest::mousePress(window, Qt::LeftButton, {}, at, 20);
            for (int step = 1; step <= 20; ++step)
                QTest::mouseMove(window, at + QPoint(0, dy * step / 20), 5);
            QTest::mouseRelease(window, Qt::LeftButton, {}, at + QPoint(0, dy), 5);
            settle(std::chrono::milliseconds(400));
            EXPECT_FALSE(zt::isShown(last)) << "a drag from the margin takes it away";
            if (zt::isShown(last)) {
                QTest::keyClick(window, Qt::Key_Escape);
                settle(std::chrono::milliseconds(400));
            }
        }
    }
}

TEST_F(CustomWordbookPagesTest, TheCategorySheetFollowsADragDown)
{
    QQuickItem *page = openAt(Routes::createVocabulary, QSize(420, 860));
    ASSERT_NE(page, nullptr);
    auto *form = zf::Container::instance().find<CreateVocabularyController>();
    const int chosen = form->selectedCategoryIndex();
    QObject *popup = page->findChild<QObject *>(QStringLiteral("categorySheet"));
    ASSERT_NE(popup, nullptr);
    QQuickWindow *window = &pages().window();
    // From the middle of the rows, or from a band along the sheet's edges (its padding).
    struct Drag
    {
        const char *from;
        double share;
        int stepMs;
        bool closes;
    };
    for (const auto &[from_, share, stepMs, closes] :
         {Drag{"rows", 0.1, 40, false}, Drag{"rows", 0.1, 1, true}, Drag{"rows", 0.5, 5, true}, Drag{"top band", 0.1, 40, false},
          Drag{"top band", 0.5, 5, true}, Drag{"left side", 0.5, 5, true}, Drag{"right side", 0.5, 5, true},
          Drag{"bottom band", 0.5, 5, true}}) {
        SCOPED_TRACE(testing::Message() << "from " << from_ << ", " << share << " in steps of " << stepMs << " ms");
        tap(zt::findItem(page, QStringLiteral("categoryRow")));
        settle(std::chrono::milliseconds(400));
        ASSERT_TRUE(popup->property("opened").toBool());
        auto *content = popup->property("contentItem").value<QQuickItem *>();
        ASSERT_NE(content, nullptr);
        const qreal top = content->mapToScene(QPointF(0, 0)).y();
        const int dy = int(popup->property("height").toReal() * share);
        const QPoint from = zt::isSheetEdge(from_)
                                ? zt::sheetEdgePoint(content, from_)
                                : content->mapToScene(QPointF(content->width() / 2, content->height() * 0.6)).toPoint();
        QTest::mousePress(window, Qt::LeftButton, {}, from, 20);
        for (int step = 1; step <= 20; ++step)
            QTest::mouseMove(window, from + QPoint(0, dy * step / 20), stepMs);
        pages().render();
        EXPECT_NEAR(content->mapToScene(QPointF(0, 0)).y() - top, dy, 12) << "follows the finger";
        QTest::mouseRelease(window, Qt::LeftButton, {}, from + QPoint(0, dy), stepMs);
        settle(std::chrono::milliseconds(400));
        EXPECT_EQ(popup->property("visible").toBool(), !closes);
        EXPECT_EQ(form->selectedCategoryIndex(), chosen) << "a drag chooses no category";
        if (!closes) {
            EXPECT_NEAR(content->mapToScene(QPointF(0, 0)).y(), top, 0.5) << "back in place";
            QTest::keyClick(window, Qt::Key_Escape);
            settle(std::chrono::milliseconds(400));
            ASSERT_FALSE(popup->property("visible").toBool());
        }
    }
}

TEST_F(CustomWordbookPagesTest, CreateVocabularyRoute)
{
    QQuickItem *page = openAt(Routes::createVocabulary, QSize(420, 860));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->objectName(), QStringLiteral("createVocabularyPage"));
    EXPECT_TRUE(texts().contains(QStringLiteral("其它")));
    EXPECT_FALSE(zt::isShown(zt::findItem(page, QStringLiteral("publicWarning"))));
    {
        // The switch's track stands inside the page and inside its row (a switch without a text
        // once measured only its padding and drew its track past the right edge).
        QQuickItem *sw = zt::findItem(page, QStringLiteral("cvPublicSwitch"));
        ASSERT_NE(sw, nullptr);
        auto *track = sw->property("indicator").value<QQuickItem *>();
        ASSERT_NE(track, nullptr);
        const QRectF t = track->mapRectToScene(QRectF(0, 0, track->width(), track->height()));
        QQuickItem *line = sw->parentItem();
        const QRectF row = line->mapRectToScene(QRectF(0, 0, line->width(), line->height()));
        EXPECT_LE(t.right(), page->width());
        EXPECT_GE(t.top(), row.top());
        EXPECT_LE(t.bottom(), row.bottom());
    }
    auto *form = zf::Container::instance().find<CreateVocabularyController>();
    form->setIsPublic(true);
    form->setTitleText(QStringLiteral("出行常用词"));
    pages().render();
    EXPECT_TRUE(zt::isShown(zt::findItem(page, QStringLiteral("publicWarning"))));
    shot(QStringLiteral("custom-wordbook-create-vocabulary-phone.png"));
    tap(zt::findItem(page, QStringLiteral("cvCreateButton")));
    settle();
    EXPECT_EQ(lastBodyTo(QStringLiteral("/api/wordbooks/create"))["isPublic"].toInt(), 1);
    EXPECT_TRUE(toasted(QStringLiteral("success:词书创建成功！")));
}

// On a phone and on a short window at the largest text size, the create-vocabulary form reads
// whole, public sharing on: no text and no field hint cut with an ellipsis or run past its box.
TEST_F(CustomWordbookPagesTest, TheCreateVocabularyFormReadsWholeAtTheLargestTextSize)
{
    ASSERT_TRUE(zt::setTextScale(pages(), 1.6));
    for (const QSize size : {QSize(320, 640), QSize(360, 760), QSize(760, 360)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        QQuickItem *page = openAt(Routes::createVocabulary, size);
        ASSERT_NE(page, nullptr);
        zf::Container::instance().find<CreateVocabularyController>()->setIsPublic(true);
        settle();
        pages().render();
        EXPECT_EQ(zt::clippedTexts(page), QStringList());
        zf::Router::instance().back();
        settle();
    }
    ASSERT_TRUE(zt::setTextScale(pages(), 1.0));
}

// What the server took from a page left with back while the request was on its way still shows
// where it belongs: a book made on the create page is on the word-book tab, and words removed on
// the management page leave the book in my books with its new count, a public book under thirty
// words made private as well (also when the page is left while that switch is on its way).
TEST_F(CustomWordbookPagesTest, WhatTheServerTookAfterAPageWasLeftStillShowsWhereItBelongs)
{
    auto &container = zf::Container::instance();
    container.put(std::make_unique<VocabularyController>());
    settle();
    struct Case
    {
        const char *page;
        QString heldPath;
        std::function<void()> start;
        std::function<void()> check;
    };
    QString id;
    const auto bookInMyBooks = [this, &id]() -> std::optional<CustomWordbook> {
        for (const CustomWordbook &book : controller().myCustomWordbooks())
            if (book.id == id)
                return book;
        return std::nullopt;
    };
    // Removes the first word of the book on its management page.
    const auto removeFirstWord = [this, &bookInMyBooks] {
        const std::optional<CustomWordbook> book = bookInMyBooks();
        ASSERT_TRUE(book);
        CustomWordbookNavigation::openManageWords(*book);
        ASSERT_EQ(top()->objectName(), QStringLiteral("manageWordsPage"));
        auto *manage = zf::Container::instance().find<CustomWordbookManageWordsController>();
        ASSERT_NE(manage, nullptr);
        ASSERT_FALSE(manage->words().isEmpty());
        manage->enterSelectionMode();
        manage->toggleWordSelection(manage->words().at(0)->id);
        manage->confirmBatchDeletion();
        settle();
        answerDialog(true);
    };
    int records = 0;
    const Case cases[] = {
        {"new book", CustomWordbookService::createPath,
         [&] {
             // Over my books, as it is opened from there.
             ASSERT_NE(openAt(Routes::myVocabulary, QSize(420, 860)), nullptr);
             zf::Router::instance().to(Routes::createVocabulary);
             QQuickItem *page = top();
             ASSERT_NE(page, nullptr);
             ASSERT_EQ(page->objectName(), QStringLiteral("createVocabularyPage"));
             container.find<CreateVocabularyController>()->setTitleText(QStringLiteral("出行常用词"));
             records = backend.countFor(VocabularyApi::recordsPath);
             tap(zt::findItem(page, QStringLiteral("cvCreateButton")));
         },
         [&] {
             EXPECT_GT(backend.countFor(VocabularyApi::recordsPath), records) << "the word-book tab asks for its books again";
         }},
        {"words removed", CustomWordbookService::removeWordsPath,
         [&] {
             id = makeBook(QStringLiteral("日常会话"), 25);
             ASSERT_NE(openAt(Routes::myVocabulary, QSize(420, 860)), nullptr);
             removeFirstWord();
         },
         [&] {
             const std::optional<CustomWordbook> book = bookInMyBooks();
             ASSERT_TRUE(book);
             EXPECT_EQ(book->wordCount, 24);
         }},
        {"public book under thirty words", CustomWordbookService::removeWordsPath,
         [&] {
             id = makeBook(QStringLiteral("公开词书"), 30, true);
             ASSERT_NE(openAt(Routes::myVocabulary, QSize(420, 860)), nullptr);
             ASSERT_TRUE(bookInMyBooks() && bookInMyBooks()->isPublicBook());
             removeFirstWord();
         },
         [&] {
             const std::optional<CustomWordbook> book = bookInMyBooks();
             ASSERT_TRUE(book);
             EXPECT_EQ(book->wordCount, 29);
             EXPECT_FALSE(book->isPublicBook()) << "a public book needs thirty words";
         }},
        // The removal answered while the page was open; the switch to private that follows it is
        // still on its way when the page is left.
        {"public book left while it turns private", CustomWordbookService::updatePath,
         [&] {
             // Making the book public is an update too: only the one after the removal is held.
             backend.clearFaults();
             id = makeBook(QStringLiteral("公开短语"), 30, true);
             backend.setFault(CustomWordbookService::updatePath, zt::StandInFault{.hold = true, .times = 1});
             ASSERT_NE(openAt(Routes::myVocabulary, QSize(420, 860)), nullptr);
             ASSERT_TRUE(bookInMyBooks() && bookInMyBooks()->isPublicBook());
             removeFirstWord();
         },
         [&] {
             const std::optional<CustomWordbook> book = bookInMyBooks();
             ASSERT_TRUE(book);
             EXPECT_EQ(book->wordCount, 29);
             EXPECT_FALSE(book->isPublicBook()) << "a public book needs thirty words";
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.page);
        toasts.clear();
        backend.setFault(c.heldPath, zt::StandInFault{.hold = true, .times = 1});
        c.start();
        ASSERT_TRUE(zt::runUntil([this] { return backend.heldCount() == 1; }));
        const int depth = zf::Router::instance().depth();
        zf::Router::instance().back();
        settle();
        ASSERT_LT(zf::Router::instance().depth(), depth);
        backend.releaseHeld();
        settle(std::chrono::milliseconds(300));
        c.check();
        backend.clearFaults();
    }
    container.remove<VocabularyController>(QString(), true);
}

// The learner makes a book or removes words, and goes back to my books before the server answers:
// the answer, the refusal as much as the success, is still told on my books, which stays open.
TEST_F(CustomWordbookPagesTest, ACreationOrRemovalAnsweredAfterThePageWasLeftIsStillTold)
{
    auto &container = zf::Container::instance();
    struct Case
    {
        const char *what;
        QString heldPath;
        zt::StandInFault answer;
        std::function<void(QStringList &told)> start;
        QStringList told;
    };
    const auto openCreatePage = [&] {
        zf::Router::instance().to(Routes::createVocabulary);
        QQuickItem *page = top();
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(page->objectName(), QStringLiteral("createVocabularyPage"));
        container.find<CreateVocabularyController>()->setTitleText(QStringLiteral("出行常用词"));
        tap(zt::findItem(page, QStringLiteral("cvCreateButton")));
    };
    // Opens the management page of the book `id` and confirms the removal of its first word, alone
    // or as the selection; the success the page shows for it takes the place of {removed} in `told`.
    const auto removeFirstWord = [&](const QString &id, bool batch, QStringList &told) {
        controller().loadMyCustomWordbooks();
        settle();
        std::optional<CustomWordbook> book;
        for (const CustomWordbook &each : controller().myCustomWordbooks())
            if (each.id == id)
                book = each;
        ASSERT_TRUE(book);
        CustomWordbookNavigation::openManageWords(*book);
        ASSERT_EQ(top()->objectName(), QStringLiteral("manageWordsPage"));
        auto *manage = container.find<CustomWordbookManageWordsController>();
        ASSERT_NE(manage, nullptr);
        ASSERT_FALSE(manage->words().isEmpty());
        const RussianWordPtr first = manage->words().at(0);
        if (batch) {
            manage->enterSelectionMode();
            manage->toggleWordSelection(first->id);
            manage->confirmBatchDeletion();
            told.replaceInStrings(QStringLiteral("{removed}"), QStringLiteral("已删除 1 个单词"));
        } else {
            manage->confirmSingleDeletion(first.get());
            told.replaceInStrings(QStringLiteral("{removed}"), QStringLiteral("已删除单词 \"") + first->word + u'"');
        }
        settle();
        answerDialog(true);
    };
    const QByteArray refusedBook(R"({"success":false,"code":4001,"message":"词书标题已存在","data":null})");
    const QByteArray refusedRemoval(R"({"success":false,"code":4004,"message":"单词不在词书中","data":null})");
    const QString madePrivate = QStringLiteral("info:词书单词数少于30个，已自动切换为私有");
    const Case cases[] = {
        {"a new book", CustomWordbookService::createPath, {}, [&](QStringList &) { openCreatePage(); },
         {QStringLiteral("success:词书创建成功！")}},
        {"a new book refused", CustomWordbookService::createPath, {.body = refusedBook},
         [&](QStringList &) { openCreatePage(); }, {QStringLiteral("error:词书标题已存在")}},
        {"a new book the server failed", CustomWordbookService::createPath, {.body = QByteArray("<html>")},
         [&](QStringList &) { openCreatePage(); }, {QStringLiteral("error:创建失败，请稍后重试")}},
        {"a word removed", CustomWordbookService::removeWordsPath, {},
         [&](QStringList &told) { removeFirstWord(makeBook(QStringLiteral("日常会话"), 25), false, told); }, {QStringLiteral("success:{removed}")}},
        {"the selection removed", CustomWordbookService::removeWordsPath, {},
         [&](QStringList &told) { removeFirstWord(makeBook(QStringLiteral("日常会话"), 25), true, told); }, {QStringLiteral("success:{removed}")}},
        {"a removal refused", CustomWordbookService::removeWordsPath, {.body = refusedRemoval},
         [&](QStringList &told) { removeFirstWord(makeBook(QStringLiteral("日常会话"), 25), false, told); }, {QStringLiteral("error:单词不在词书中")}},
        {"a removal the server failed", CustomWordbookService::removeWordsPath, {.status = 500},
         [&](QStringList &told) { removeFirstWord(makeBook(QStringLiteral("日常会话"), 25), true, told); }, {QStringLiteral("error:删除失败，请稍后重试")}},
        {"a public book left under thirty words", CustomWordbookService::removeWordsPath, {},
         [&](QStringList &told) { removeFirstWord(makeBook(QStringLiteral("公开词书"), 30, true), false, told); }, {QStringLiteral("success:{removed}"), madePrivate}},
        // The removal answered while the page was open; the switch to private that follows it is
        // still on its way when the page is left.
        {"a public book left while it turns private", CustomWordbookService::updatePath, {},
         [&](QStringList &told) {
             // Making the book public is an update too: only the one after the removal is held.
             backend.clearFaults();
             const QString id = makeBook(QStringLiteral("公开短语"), 30, true);
             backend.setFault(CustomWordbookService::updatePath, zt::StandInFault{.hold = true, .times = 1});
             removeFirstWord(id, false, told);
         },
         {madePrivate}},
    };
    ASSERT_NE(openAt(Routes::myVocabulary, QSize(420, 860)), nullptr);
    const int depth = zf::Router::instance().depth();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QStringList told = c.told;
        zt::StandInFault held = c.answer;
        held.hold = true;
        held.times = 1;
        backend.setFault(c.heldPath, held);
        c.start(told);
        ASSERT_TRUE(zt::runUntil([this] { return backend.heldCount() == 1; }));
        toasts.clear();
        zf::Router::instance().back();
        settle();
        ASSERT_EQ(zf::Router::instance().depth(), depth);
        backend.releaseHeld();
        EXPECT_TRUE(zt::runUntil([&] { return toasts.size() >= told.size(); })) << toasts.join(u'\n').toStdString();
        settle(std::chrono::milliseconds(300));
        EXPECT_EQ(toasts.join(u'\n').toStdString(), told.join(u'\n').toStdString());
        EXPECT_EQ(zf::Router::instance().depth(), depth) << "my books stay open";
        EXPECT_EQ(top()->objectName(), QStringLiteral("myVocabularyPage"));
        backend.clearFaults();
    }
}

TEST_F(CustomWordbookPagesTest, ManageWordsPage)
{
    const QString id = makeBook(QStringLiteral("日常会话"), 25);
    ASSERT_NE(openAt(Routes::myVocabulary, QSize(420, 860)), nullptr);
    CustomWordbookNavigation::openManageWords(controller().myCustomWordbooks().first());
    QQuickItem *page = top();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->objectName(), QStringLiteral("manageWordsPage"));
    EXPECT_TRUE(texts().contains(QStringLiteral("词书管理")));
    shot(QStringLiteral("custom-wordbook-manage-words-phone.png"));
    auto *manage = zf::Container::instance().find<CustomWordbookManageWordsController>();
    EXPECT_EQ(manage->book().id, id);
    EXPECT_EQ(manage->words().size(), 20);
    // The cards show the list's rows: the first word's translation is on screen.
    const QString firstTranslation = manage->words().at(0)->translation;
    const QString thirdTranslation = manage->words().at(2)->translation;
    EXPECT_TRUE(texts().contains(firstTranslation));
    manage->enterSelectionMode();
    manage->toggleWordSelection(manage->words().at(0)->id);
    manage->toggleWordSelection(manage->words().at(1)->id);
    manage->confirmBatchDeletion();
    settle();
    EXPECT_EQ(dialog().value("content").toString(), QStringLiteral("确定要删除选中的 2 个单词吗？\n删除后无法恢复。"));
    answerDialog(true);
    settle();
    pages().render();
    EXPECT_TRUE(texts().contains(QStringLiteral("已选 0 项")));
    EXPECT_EQ(manage->wordCount(), 23);
    EXPECT_FALSE(texts().contains(firstTranslation)) << "a deleted word's card goes";
    EXPECT_TRUE(texts().contains(thirdTranslation));
}

// The learner selects every word shown of a 25-word book and deletes them: the five words left
// come up in their place, not the empty book.
TEST_F(CustomWordbookPagesTest, DeletingEveryWordShownBringsUpTheWordsLeft)
{
    makeBook(QStringLiteral("二十五词"), 25);
    ASSERT_NE(openAt(Routes::myVocabulary, QSize(420, 860)), nullptr);
    CustomWordbookNavigation::openManageWords(controller().myCustomWordbooks().first());
    ASSERT_NE(top(), nullptr);
    settle();
    auto *manage = zf::Container::instance().find<CustomWordbookManageWordsController>();
    ASSERT_EQ(manage->words().size(), 20);
    tap(find(QStringLiteral("enterSelectionButton")));
    tap(find(QStringLiteral("selectAllWordsButton")));
    ASSERT_EQ(manage->selectedCount(), 20);
    tap(find(QStringLiteral("batchDeleteButton")));
    answerDialog(true);
    settle();
    pages().render();
    EXPECT_EQ(manage->wordCount(), 5);
    ASSERT_EQ(manage->words().size(), 5);
    EXPECT_FALSE(texts().contains(QStringLiteral("词书为空")));
    EXPECT_TRUE(texts().contains(manage->words().at(0)->translation));
}

// The search box of the layout a resize hides lets the keys go, both ways.
TEST_F(CustomWordbookPagesTest, ManageWordsSearchOfTheHiddenLayoutTakesNoKeys)
{
    makeBook(QStringLiteral("日常会话"), 25);
    ASSERT_NE(openAt(Routes::myVocabulary, QSize(420, 860)), nullptr);
    CustomWordbookNavigation::openManageWords(controller().myCustomWordbooks().first());
    QQuickItem *page = top();
    ASSERT_NE(page, nullptr);
    auto *manage = zf::Container::instance().find<CustomWordbookManageWordsController>();
    ASSERT_NE(manage, nullptr);
    for (const QSize size : {QSize(1280, 720), QSize(420, 860)}) {
        SCOPED_TRACE(size.width());
        QList<QQuickItem *> fields;
        collect(page, QStringLiteral("manageSearchField"), fields);
        QQuickItem *field = nullptr;
        for (QQuickItem *each : fields)
            if (zt::isShown(each))
                field = each;
        ASSERT_NE(field, nullptr);
        field->forceActiveFocus();
        pages().resize(size);
        ScreenUtils::_instance().didChangeMetrics();
        settle();
        pages().render();
        ASSERT_FALSE(zt::isShown(field));
        const QString before = manage->searchText();
        for (const char key : std::string("xy"))
            QTest::keyClick(&pages().window(), key);
        settle();
        EXPECT_EQ(manage->searchText(), before) << "typed into the hidden search box";
        EXPECT_FALSE(field->hasActiveFocus());
    }
}

// The next page is asked within 200 px of the list's end, not earlier; while it loads its row
// follows the last card and scrolls with the cards.
TEST_F(CustomWordbookPagesTest, ManageWordsPagesNearTheEndWithItsRowUnderTheLastCard)
{
    makeBook(QStringLiteral("四十五词"), 45);
    ASSERT_NE(openAt(Routes::myVocabulary, QSize(420, 860)), nullptr);
    CustomWordbookNavigation::openManageWords(controller().myCustomWordbooks().first());
    QQuickItem *page = top();
    ASSERT_NE(page, nullptr);
    auto *manage = zf::Container::instance().find<CustomWordbookManageWordsController>();
    ASSERT_EQ(manage->words().size(), 20);
    QQuickItem *list = zt::findItem(page, QStringLiteral("manageWordList"));
    ASSERT_NE(list, nullptr);
    const auto endOffset = [list] {
        return list->property("originY").toDouble() + list->property("contentHeight").toDouble()
            + list->property("bottomMargin").toDouble() - list->height();
    };
    const auto scrollTo = [&](double contentY) {
        list->setProperty("contentY", contentY);
        settle();
        pages().render();
    };

    scrollTo(endOffset() - 250);
    EXPECT_EQ(manage->words().size(), 20) << "250 px before the end is too early";
    EXPECT_FALSE(manage->isLoadingMore());

    backend.setFault(CustomWordbookService::wordsPath, zt::StandInFault{.hold = true, .times = 1});
    scrollTo(endOffset() - 150);
    ASSERT_TRUE(manage->isLoadingMore());
    scrollTo(endOffset());
    QQuickItem *row = zt::findItem(page, QStringLiteral("manageWordLoadingMore"));
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(zt::isShown(row));
    QQuickItem *last = nullptr;
    for (QQuickItem *child : list->property("contentItem").value<QQuickItem *>()->childItems())
        if (child->objectName() == QStringLiteral("manageWordCard") && (!last || child->y() > last->y()))
            last = child;
    ASSERT_NE(last, nullptr);
    const auto top = [list](QQuickItem *item) { return item->mapToItem(list, QPointF(0, 0)).y(); };
    EXPECT_GE(top(row), top(last) + last->height());
    const double before = top(row);
    scrollTo(list->property("contentY").toDouble() - 100);
    EXPECT_DOUBLE_EQ(top(row), before + 100) << "the row scrolls with the cards";

    backend.releaseHeld();
    settle();
    EXPECT_EQ(manage->words().size(), 40);
    EXPECT_FALSE(zt::isShown(row));
}

// On a short window, at the largest text size and at the normal one, the words page scrolls as
// one: an empty book's invitation reads whole below the book's card, not over it, and a word's
// menu button comes into reach clear of the add button and opens its menu.
TEST_F(CustomWordbookPagesTest, OnAShortWindowTheWordsPageBringsItsViewsIntoReach)
{
    const struct
    {
        QSize window;
        double scale;
    } cases[] = {{QSize(760, 360), 1.6}, {QSize(400, 300), 1.6}, {QSize(400, 300), 1.0}};
    const auto box = [](const QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    for (const int words : {0, 5}) {
        makeBook(words ? QStringLiteral("五个单词") : QStringLiteral("空的词书"), words);
        for (const auto &c : cases) {
            SCOPED_TRACE(testing::Message() << words << " words, " << c.window.width() << "x" << c.window.height() << " at " << c.scale);
            ASSERT_NE(openAt(Routes::myVocabulary, c.window), nullptr);
            ASSERT_TRUE(zt::setTextScale(pages(), c.scale));
            CustomWordbookNavigation::openManageWords(controller().myCustomWordbooks().last());
            QQuickItem *page = top();
            ASSERT_NE(page, nullptr);
            QQuickItem *info = zt::findShownItem(page, QStringLiteral("manageInfoCard"));
            QQuickItem *fab = zt::findShownItem(page, QStringLiteral("manageAddButton"));
            ASSERT_TRUE(info && fab);
            const auto settleDrag = [this] { settle(std::chrono::milliseconds(400)); };
            if (!words) {
                QQuickItem *empty = zt::findShownItem(page, QStringLiteral("manageEmpty"));
                QQuickItem *hint = zt::findShownItem(page, QStringLiteral("manageEmptyHint"));
                ASSERT_TRUE(empty && hint);
                EXPECT_FALSE(box(empty).intersects(box(info))) << "the invitation lies over the book's card";
                EXPECT_TRUE(zt::dragIntoSight(pages(), empty, hint, settleDrag)) << "the invitation's hint comes into sight";
            } else {
                QQuickItem *list = zt::findShownItem(page, QStringLiteral("manageWordList"));
                QQuickItem *opener = zt::findShownItem(page, QStringLiteral("wordMenuButton"));
                ASSERT_TRUE(list && opener);
                EXPECT_TRUE(zt::dragIntoSight(pages(), list, opener, settleDrag)) << "a word's menu button comes into reach";
                EXPECT_FALSE(box(opener).intersects(box(fab))) << "the add button lies over the menu button";
                const int depth = zf::Router::instance().depth();
                tap(opener);
                EXPECT_EQ(zf::Router::instance().depth(), depth) << "the tap opened a page";
                settle(std::chrono::milliseconds(400));
                const QList<QQuickItem *> shown = zt::visibleTextItems(pages().window().contentItem());
                EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](QQuickItem *text) { return text->property("text").toString() == QStringLiteral("删除"); }))
                    << "the word's menu opens";
                QTest::keyClick(&pages().window(), Qt::Key_Escape);
                settle();
                // Dragged back down from the cards' top, the page shows the book's card again.
                for (int drag = 0; drag < 8 && !zt::wholeInSight(info); ++drag) {
                    const QRectF seen = box(list) & zt::sightOf(list);
                    ASSERT_FALSE(seen.isEmpty());
                    const QPoint from = seen.center().toPoint();
                    QTest::mousePress(&pages().window(), Qt::LeftButton, {}, from, 20);
                    for (int step = 1; step <= 10; ++step)
                        QTest::mouseMove(&pages().window(), from + QPoint(0, step * 6), 16);
                    QTest::mouseRelease(&pages().window(), Qt::LeftButton, {}, from + QPoint(0, 60), 16);
                    settleDrag();
                    pages().render();
                }
                EXPECT_TRUE(zt::wholeInSight(info)) << "the book's card comes back into sight";
                while (zf::Router::instance().depth() > depth) {
                    zf::Router::instance().back();
                    settle();
                }
            }
            ASSERT_TRUE(zt::setTextScale(pages(), 1.0));
            zf::Router::instance().back();
            settle();
            zf::Router::instance().back();
            settle();
        }
    }
}

// A first page that does not fill the view cannot be scrolled to its end: the next page comes
// all the same.
TEST_F(CustomWordbookPagesTest, ManageWordsShorterThanTheViewLoadsTheNextPage)
{
    makeBook(QStringLiteral("四十五词"), 45);
    ASSERT_NE(openAt(Routes::myVocabulary, QSize(420, 4000)), nullptr);
    CustomWordbookNavigation::openManageWords(controller().myCustomWordbooks().first());
    ASSERT_NE(top(), nullptr);
    settle();
    auto *manage = zf::Container::instance().find<CustomWordbookManageWordsController>();
    EXPECT_GT(manage->words().size(), 20);
}

} // namespace

// The card's action sheet at the three sizes: every row's icon from the icon font, the titles in
// one column (they once started wherever their own width put them), nothing cut.
TEST_F(CustomWordbookPagesTest, ActionSheetRowsLineUpAndKeepTheirTextsAtTheThreeSizes)
{
    makeBook(QStringLiteral("旅行用语"), 29);
    const QStringList icons{QStringLiteral("edit_note"), QStringLiteral("add_circle_outline"), QStringLiteral("list"),
                            QStringLiteral("school"), QStringLiteral("public")};
    for (const QSize size : {QSize(400, 800), QSize(1280, 720), QSize(1920, 1080)}) {
        SCOPED_TRACE(size.width());
        QQuickItem *page = openAt(Routes::myVocabulary, size);
        ASSERT_NE(page, nullptr);
        tap(zt::findItem(page, QStringLiteral("cardMenuButton")));
        QQuickItem *sheet = zt::findItem(pages().window().contentItem(), QStringLiteral("sheetItem_edit"));
        ASSERT_NE(sheet, nullptr);
        while (sheet->parentItem() && !sheet->parentItem()->inherits("QQuickOverlay"))
            sheet = sheet->parentItem();
        EXPECT_EQ(zt::clippedTexts(sheet), QStringList());
        QStringList names;
        QList<qreal> columns;
        for (QQuickItem *icon : zt::findItems(sheet, QStringLiteral("sheetItemIcon")))
            names << icon->property("name").toString();
        for (QQuickItem *title : zt::findItems(sheet, QStringLiteral("sheetItemTitle")))
            columns << title->mapToScene(QPointF(0, 0)).x();
        EXPECT_EQ(names, icons);
        ASSERT_EQ(columns.size(), icons.size());
        for (qreal x : columns)
            EXPECT_DOUBLE_EQ(x, columns.first());
    }
}

// A card's action sheet follows a drag down that starts on one of its rows: past a quarter of the
// sheet, or on a short quick swipe, it closes; a short slow drag lets it go back. A drag opens
// nothing: the my-books page stays.
TEST_F(CustomWordbookPagesTest, TheActionSheetFollowsADragDown)
{
    makeBook(QStringLiteral("旅行用语"), 29);
    QQuickItem *page = openAt(Routes::myVocabulary, QSize(400, 800));
    ASSERT_NE(page, nullptr);
    const QString location = zf::Router::instance().current()->location();
    QQuickWindow *window = &pages().window();
    struct Drag
    {
        const char *from;
        double share;
        int stepMs; // 20 steps: 0.2 of the sheet in 0.8 s is slow, in 20 ms a swipe
        bool closes;
    };
    // A drag from a band along the sheet's edges (its padding) is watched through the edit row.
    for (const Drag &d : {Drag{"sheetItem_edit", 0.2, 40, false}, Drag{"sheetItem_edit", 0.2, 1, true},
                          Drag{"sheetItem_manage", 0.5, 5, true}, Drag{"top band", 0.2, 40, false},
                          Drag{"top band", 0.5, 5, true}, Drag{"left side", 0.5, 5, true},
                          Drag{"right side", 0.5, 5, true}, Drag{"bottom band", 0.5, 5, true}}) {
        SCOPED_TRACE(testing::Message() << "from " << d.from << ", " << d.share << " in steps of " << d.stepMs << " ms");
        tap(zt::findItem(page, QStringLiteral("cardMenuButton")));
        QQuickItem *row = zt::findItem(window->contentItem(),
                                       QString::fromLatin1(zt::isSheetEdge(d.from) ? "sheetItem_edit" : d.from));
        ASSERT_TRUE(zt::isShown(row));
        QQuickItem *sheet = row;
        while (sheet->parentItem() && !sheet->inherits("QQuickPopupItem"))
            sheet = sheet->parentItem();
        pages().render();
        const qreal top = row->mapToScene(QPointF(0, 0)).y();
        const int dy = int(sheet->height() * d.share);
        const QPoint from = zt::isSheetEdge(d.from) ? zt::sheetEdgePoint(row, d.from)
                                                    : row->mapToScene(QPointF(row->width() / 2, row->height() / 2)).toPoint();
        QTest::mousePress(window, Qt::LeftButton, {}, from, 20);
        for (int step = 1; step <= 20; ++step)
            QTest::mouseMove(window, from + QPoint(0, dy * step / 20), d.stepMs);
        pages().render();
        EXPECT_NEAR(row->mapToScene(QPointF(0, 0)).y() - top, dy, 12) << "follows the finger";
        QTest::mouseRelease(window, Qt::LeftButton, {}, from + QPoint(0, dy), d.stepMs);
        settle(std::chrono::milliseconds(400));
        EXPECT_EQ(zt::isShown(row), !d.closes);
        EXPECT_EQ(zf::Router::instance().current()->location(), location) << "a drag opens nothing";
        if (!d.closes) {
            EXPECT_NEAR(row->mapToScene(QPointF(0, 0)).y(), top, 0.5) << "back in place";
            QTest::keyClick(window, Qt::Key_Escape);
            settle(std::chrono::milliseconds(400));
            ASSERT_FALSE(zt::isShown(row));
        }
    }
}

// Escape and Back close a card's action sheet and stay with it: the my-books page is not left.
TEST_F(CustomWordbookPagesTest, EscapeAndBackCloseTheActionSheetNotThePage)
{
    makeBook(QStringLiteral("旅行用语"), 29);
    QQuickItem *page = openAt(Routes::myVocabulary, QSize(400, 800));
    ASSERT_NE(page, nullptr);
    const QString location = zf::Router::instance().current()->location();
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Back}) {
        tap(zt::findItem(page, QStringLiteral("cardMenuButton")));
        QQuickItem *item = zt::findItem(pages().window().contentItem(), QStringLiteral("sheetItem_edit"));
        ASSERT_TRUE(zt::isShown(item)) << key;
        QTest::keyClick(&pages().window(), key);
        settle(std::chrono::milliseconds(400));
        EXPECT_FALSE(zt::isShown(item)) << key << ": the sheet closed";
        ASSERT_NE(zf::Router::instance().current(), nullptr);
        EXPECT_EQ(zf::Router::instance().current()->location(), location) << key << ": the page stays";
    }
}
// The found words scrolled down by hand show the next keyword's words from the first card, also
// when both keywords fill the list with as many words.
TEST_F(CustomWordbookPagesTest, EachSearchShowsItsWordsFromTheFirstCard)
{
    QQuickItem *page = nullptr, *bar = nullptr, *field = nullptr;
    ASSERT_NO_FATAL_FAILURE(openWordSearch(page, bar, field));
    const auto search = [&](const QString &keyword) {
        field->setProperty("text", keyword);
        field->setProperty("cursorPosition", int(keyword.size()));
        QMetaObject::invokeMethod(bar, "changed", Q_ARG(QString, keyword));
        time.advance(std::chrono::milliseconds(1000));
        settle();
        pages().render();
    };
    const auto shownList = [&]() -> QQuickItem * {
        QList<QQuickItem *> lists;
        collect(page, QStringLiteral("resultList"), lists);
        for (QQuickItem *list : lists)
            if (zt::isShown(list))
                return list;
        return nullptr;
    };
    const auto firstCard = [&](QQuickItem *list) -> QQuickItem * {
        QList<QQuickItem *> cards;
        collect(list, QStringLiteral("resultCard"), cards);
        QQuickItem *first = nullptr;
        for (QQuickItem *card : cards)
            if (zt::isShown(card) && (!first || card->y() < first->y()))
                first = card;
        return first;
    };

    const struct
    {
        const char *first;
        const char *next;
    } searches[] = {
        {"при", "по"},
        {"по", "на"},
        {"на", "кот"},
    };
    for (const auto &each : searches) {
        SCOPED_TRACE(each.next);
        search(QString::fromUtf8(each.first));
        QQuickItem *list = shownList();
        ASSERT_NE(list, nullptr);
        pages().dragUp(list, 300, 40);
        settle();
        pages().render();
        ASSERT_GT(list->property("contentY").toDouble(), 100.0) << "the words do not scroll at this size";

        search(QString::fromUtf8(each.next));
        list = shownList();
        ASSERT_NE(list, nullptr);
        QQuickItem *card = firstCard(list);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->property("word").value<QObject *>(), controller().searchResults().value(0).get());
        EXPECT_GE(card->mapToItem(list, QPointF(0, 0)).y(), 0.0) << "the first card is scrolled out of sight";
    }
}

namespace {

// The cards of `objectName` under `root` that show, and of each the texts it shows.
QList<std::pair<QQuickItem *, QList<QQuickItem *>>> shownCardsAndTexts(QQuickItem *root, const QString &objectName)
{
    QList<QQuickItem *> cards;
    collect(root, objectName, cards);
    QList<std::pair<QQuickItem *, QList<QQuickItem *>>> shown;
    for (QQuickItem *card : std::as_const(cards)) {
        if (!zt::isShown(card))
            continue;
        QList<QQuickItem *> texts;
        const std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
            if (!item->isVisible())
                return;
            if (item->inherits("QQuickText") && !item->property("text").toString().isEmpty())
                texts << item;
            for (QQuickItem *child : item->childItems())
                walk(child);
        };
        walk(card);
        shown.append({card, texts});
    }
    return shown;
}

// A long word with its transcription ("достопримечательность  /dəstəprʲɪmʲɪˈt͡ɕætʲɪlʲnəsʲtʲ/") is
// wider than a phone: on the book's word list and on the word search's and the batch search's
// result cards it wraps inside its card (it ran out past the card's and the window's right side,
// and took the translation with it).
TEST_F(CustomWordbookPagesTest, ALongWordAndItsTranscriptionStayInsideTheirCards)
{
    const QString longWord = QStringLiteral("достопримечательность");
    struct Case
    {
        const char *page;
        const char *card;
        std::function<void(const CustomWordbook &)> open;
    };
    const Case cases[] = {
        {"manageWordsPage", "manageWordCard",
         [](const CustomWordbook &book) { CustomWordbookNavigation::openManageWords(book); }},
        {"batchSearchResultsPage", "batchCard",
         [&](const CustomWordbook &book) {
             CustomWordbookNavigation::openWordSearch(book);
             top();
             controller().setBatchMode(true);
             controller().setBatchInputText(longWord + QStringLiteral("\nпривет"));
             controller().startBatchSearch(book.toVariant());
         }},
        {"wordSearchPage", "resultCard",
         [&](const CustomWordbook &book) {
             CustomWordbookNavigation::openWordSearch(book);
             top();
             controller().setBatchMode(false);
             controller().onSearchFieldChanged(longWord);
             time.advance(std::chrono::milliseconds(1000));
         }},
    };
    const QString id = makeBook(QStringLiteral("名胜古迹"), 0);
    // The word from the word books' data, with its transcription, and a short one beside it.
    post(QStringLiteral("/api/wordbooks/addWords"),
         {{"wordbookId", id}, {"wordIds", QJsonArray{QStringLiteral("69131eabf0f1c9d0d605981d"), wordIds(1).constFirst()}}});
    ASSERT_NE(openAt(Routes::myVocabulary, QSize(400, 800)), nullptr);
    const CustomWordbook book = controller().myCustomWordbooks().first();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.page);
        const int depth = zf::Router::instance().depth();
        c.open(book);
        QQuickItem *page = top();
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(page->objectName(), QString::fromLatin1(c.page));
        const auto cards = shownCardsAndTexts(page, QString::fromLatin1(c.card));
        ASSERT_FALSE(cards.isEmpty());
        bool sawLongWord = false;
        for (const auto &[card, texts] : cards) {
            const QRectF box = card->mapRectToScene(QRectF(0, 0, card->width(), card->height()));
            EXPECT_LE(box.right(), 400) << "the card stays in the window";
            for (QQuickItem *text : texts) {
                const QString shown = text->property("text").toString();
                sawLongWord = sawLongWord || shown.contains(longWord);
                const QRectF drawn = text->mapRectToScene(QRectF(0, 0, text->width(), text->height()));
                EXPECT_GE(drawn.left(), box.left()) << shown.toStdString();
                EXPECT_LE(drawn.right(), box.right()) << shown.toStdString() << " runs out of its card";
            }
            EXPECT_EQ(zt::clippedTexts(card, zt::Previews::allowed), QStringList());
        }
        EXPECT_TRUE(sawLongWord) << "a card shows the long word";
        // Back to the book list (the batch results lie over the word search).
        while (zf::Router::instance().depth() > depth) {
            zf::Router::instance().back();
            settle();
        }
    }
}


// In either theme the learner reads every part of the forms and sheets that the controls' style
// would draw: a sheet's rows, a description box (its hint and what was typed), the difficulty
// box's arrow and its list, the batch box's hint, a word's menu.
TEST_F(CustomWordbookPagesTest, TheFormsAndSheetsReadInBothThemes)
{
    makeBook(QStringLiteral("日常会话"), 25);
    QQuickItem *window = nullptr;
    const auto inWindow = [&](const QString &name) { return zt::findShownItem(window, name); };
    // The shown item of the window (popups included) whose text is `text`.
    const std::function<QQuickItem *(QQuickItem *, const QString &)> withText = [&](QQuickItem *under, const QString &text) -> QQuickItem * {
        if (!under || !under->isVisible())
            return nullptr;
        if (under->property("text").toString() == text)
            return under;
        for (QQuickItem *child : under->childItems())
            if (QQuickItem *found = withText(child, text))
                return found;
        return nullptr;
    };
    const auto openForm = [&] {
        EXPECT_NE(openAt(Routes::myVocabulary, QSize(420, 860)), nullptr);
        controller().clearForm();
        CustomWordbookNavigation::openCreatePage(std::nullopt);
        return top();
    };
    const auto typeInto = [&](QQuickItem *field, const QString &text) {
        tap(field);
        zt::typeText(pages().window(), text);
        settle();
        return field;
    };
    const auto openFrom = [&](QQuickItem *opener, const QString &row) -> QQuickItem * {
        tap(opener);
        settle(std::chrono::milliseconds(400));
        return inWindow(row);
    };
    const struct
    {
        const char *what;
        std::function<QQuickItem *()> read; // opens the part as a learner does; answers what to read
    } cases[] = {
        {"a row of a card's action sheet",
         [&]() -> QQuickItem * {
             openAt(Routes::myVocabulary, QSize(420, 860));
             QQuickItem *row = openFrom(find(QStringLiteral("cardMenuButton")), QStringLiteral("sheetItem_edit"));
             return row ? zt::findShownItem(row, QStringLiteral("sheetItemTitle")) : nullptr;
         }},
        {"the create form's empty description box", [&] { return zt::findItem(openForm(), QStringLiteral("descriptionField")); }},
        {"the create form's description as typed",
         [&] { return typeInto(zt::findItem(openForm(), QStringLiteral("descriptionField")), QStringLiteral("旅行")); }},
        {"the difficulty box's arrow",
         [&]() -> QQuickItem * {
             QQuickItem *box = zt::findItem(openForm(), QStringLiteral("difficultyBox"));
             return box ? box->property("indicator").value<QQuickItem *>() : nullptr;
         }},
        {"a difficulty in the box's list",
         [&]() -> QQuickItem * {
             QQuickItem *box = zt::findItem(openForm(), QStringLiteral("difficultyBox"));
             if (!box)
                 return nullptr;
             tap(box);
             settle(std::chrono::milliseconds(400));
             return withText(window, QStringLiteral("中级"));
         }},
        {"the create page's empty introduction box",
         [&] { return zt::findItem(openAt(Routes::createVocabulary, QSize(420, 860)), QStringLiteral("cvDescriptionField")); }},
        {"a row of the create page's category sheet",
         [&] {
             openAt(Routes::createVocabulary, QSize(420, 860));
             return openFrom(find(QStringLiteral("categoryRow")), QStringLiteral("categoryOption_1"));
         }},
        {"the batch box's empty hint",
         [&]() -> QQuickItem * {
             openAt(Routes::myVocabulary, QSize(420, 860));
             CustomWordbookNavigation::openWordSearch(controller().myCustomWordbooks().first());
             QQuickItem *page = top();
             if (!page)
                 return nullptr;
             tap(zt::findShownItem(page, QStringLiteral("batchModeButton")));
             settle();
             return zt::findShownItem(page, QStringLiteral("batchField"));
         }},
        {"a word's menu on the management page",
         [&]() -> QQuickItem * {
             openAt(Routes::myVocabulary, QSize(420, 860));
             CustomWordbookNavigation::openManageWords(controller().myCustomWordbooks().first());
             QQuickItem *page = top();
             if (!page)
                 return nullptr;
             tap(zt::findShownItem(page, QStringLiteral("wordMenuButton")));
             settle(std::chrono::milliseconds(400));
             return withText(window, QStringLiteral("删除"));
         }},
    };
    for (const bool dark : {false, true}) {
        if (theme->isDarkMode() != dark)
            theme->toggleTheme();
        for (const auto &c : cases) {
            SCOPED_TRACE(testing::Message() << (dark ? "dark: " : "light: ") << c.what);
            window = pages().window().contentItem();
            QQuickItem *part = c.read();
            ASSERT_TRUE(zt::isShown(part));
            pages().render();
            const QString fault = zt::readingFault(part, dark);
            EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
            QTest::keyClick(&pages().window(), Qt::Key_Escape);
            settle(std::chrono::milliseconds(400));
        }
    }
}

} // namespace
