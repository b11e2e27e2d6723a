// The catalogue and detail pages offscreen: the walk from the home's tile to a downloaded, opened
// and reported resource, the layouts and their pictures.
#include "signed_in_feature_test.h"
#include "ink_checks.h"
#include "large_text.h"
#include "screen_size.h"
#include "screenshots.h"
#include "text_fit.h"

#include "modules/book_resources/controllers/book_resource_detail_controller.h"
#include "modules/book_resources/controllers/book_resources_api.h"
#include "modules/book_resources/controllers/book_resources_controller.h"

#include "config/app_routes.h"
#include "global/services/theme_service.h"
#include "services/feedback/feedback_api_service.h"
#include "utils/app_file_open_service.h"
#include "utils/screen_utils.h"
#include "widgets/dialog_utils.h"

#include "page_transition.h"
#include "router.h"

#include <QFont>
#include <QFontMetricsF>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace std::chrono_literals;

namespace {

class BookResourcesPagesTest : public zt::SignedInFeatureTest
{
protected:
    BookResourcesPagesTest() : zt::SignedInFeatureTest(QSize(420, 760)) {}

    void SetUp() override
    {
        zt::SignedInFeatureTest::SetUp();
        backend.setReplyDelay(BookResourcesApi::queryPath, 0ms);
        AppFileOpenService::instance().setOpener([this](const QUrl &url) {
            opened.append(url.toLocalFile());
            return true;
        });
    }
    void TearDown() override
    {
        dialogs.reset();
        AppFileOpenService::instance().setOpener({});
        zt::SignedInFeatureTest::TearDown();
    }

    // The window's dialog overlay over the pages, as the application's root view holds it.
    void showDialogOverlay()
    {
        QQmlComponent component(&pages().engine());
        component.setData("import QtQuick\nimport Zorkamo.Widgets\nDialogHost {}", QUrl());
        dialogs.reset(qobject_cast<QQuickItem *>(component.create()));
        ASSERT_NE(dialogs, nullptr) << component.errorString().toStdString();
        dialogs->setParentItem(pages().window().contentItem());
        dialogs->setSize(pages().window().contentItem()->size());
        dialogs->setZ(900);
    }

    void resizeTo(QSize size)
    {
        zt::resizeScreen(pages(), size);
        ScreenUtils::_instance().setWindow(&pages().window());
        ScreenUtils::_instance().didChangeMetrics();
    }
    QQuickItem *find(const QString &name) { return zt::findShownItem(pages().window().contentItem(), name); }
    bool shown(const QString &name) { return zt::isShown(find(name)); }
    void tap(QQuickItem *target)
    {
        ASSERT_NE(target, nullptr);
        pages().render();
        const QPoint centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
        QTest::mouseClick(&pages().window(), Qt::LeftButton, {}, centre);
        pages().render();
    }
    template<typename Done>
    void settleUntil(Done done, int rounds = 200)
    {
        for (int i = 0; i < rounds && !done(); ++i) {
            zt::runUntil([] { return false; }, 10ms);
            time.advance(50ms);
        }
        pages().render();
    }
    BookResourcesController *catalogue() { return zf::Container::instance().tryFind<BookResourcesController>(); }
    // Opens the catalogue in a window that shows every category and loads its later pages, so
    // that every category's rows are there.
    void openWholeCatalogue()
    {
        resizeTo(QSize(1400, 1300));
        ASSERT_NE(openRoute(Routes::bookResources), nullptr) << pages().errors().join(u'\n').toStdString();
        settleUntil([&] { return catalogue() && catalogue()->resourceCount() > 0 && shown("resourceCard_0"); });
        while (catalogue()->hasMore()) {
            const int count = catalogue()->resourceCount();
            catalogue()->loadMoreResources();
            settleUntil([&] { return !catalogue()->isLoadingResources() && catalogue()->resourceCount() > count; });
            ASSERT_GT(catalogue()->resourceCount(), count);
        }
    }
    BookResourceDetailController *detail() { return zf::Container::instance().tryFind<BookResourceDetailController>(); }
    QStringList texts() { return zt::shownTexts(pages().window().contentItem()); }
    static QStringList iconsIn(QQuickItem *item) { return item ? zt::shownIconNames(item) : QStringList(); }
    static QStringList colourNames(const QVariantList &colours)
    {
        QStringList names;
        for (const QVariant &colour : colours)
            names.append(colour.value<QColor>().name());
        return names;
    }

    QStringList opened;
    std::unique_ptr<QQuickItem> dialogs;
};

} // namespace

TEST_F(BookResourcesPagesTest, FromTheHomeTileToADownloadedOpenedAndReportedResource)
{
    attachOverlay();
    resizeTo(QSize(420, 2400));
    ASSERT_NE(openRoute(Routes::home), nullptr) << pages().errors().join(u'\n').toStdString();
    pages().render();
    QQuickItem *tile = find(QStringLiteral("tile_图书资源"));
    ASSERT_TRUE(zt::isShown(tile));
    tap(tile);
    settleUntil([] { return zf::Router::instance().currentRoute() == Routes::bookResources; });
    ASSERT_EQ(zf::Router::instance().currentRoute(), Routes::bookResources);
    resizeTo(QSize(420, 760));
    showDialogOverlay();
    settleUntil([&] { return catalogue() && catalogue()->resourceCount() == 20 && shown("resourceCard_0"); });
    ASSERT_TRUE(shown("resourceCard_0"));
    ASSERT_TRUE(shown("categoryFilter"));
    EXPECT_FALSE(shown("sidePanel"));
    // Each chip draws its category's icon from the icon font beside its name.
    EXPECT_EQ(iconsIn(find("categoryChip_语法")), QStringList{QStringLiteral("school")});
    EXPECT_EQ(iconsIn(find("categoryChip_all")), QStringList{QStringLiteral("apps")});
    EXPECT_TRUE(zt::shownTexts(find("categoryChip_语法")).contains(QStringLiteral("语法")));
    EXPECT_FALSE(iconsIn(find("resourceCard_0")).isEmpty());
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("book-resources-catalogue-phone.png"))));

    // A search from the bar: two characters start it.
    QQuickItem *bar = zt::findShownItem(pages().window().contentItem(), QStringLiteral("searchBox"));
    ASSERT_NE(bar, nullptr);
    tap(find("categoryChip_文学"));
    settleUntil([&] { return !catalogue()->isLoadingResources() && catalogue()->resourceCount() == 7; });
    EXPECT_EQ(catalogue()->selectedCategory(), QStringLiteral("文学"));
    EXPECT_EQ(catalogue()->resourceCount(), 7);
    const QVariantList cardColours = find("resourceCard_0")->findChild<QQuickItem *>("cardGradient")->property("colors").toList();
    tap(find("resourceCard_0"));
    // Until the page has slid in all the way.
    settleUntil([&] {
        return detail() != nullptr && shown("downloadButton") && find("downloadBar")->mapToScene(QPointF(0, 0)).x() == 0;
    });
    ASSERT_NE(detail(), nullptr);
    EXPECT_EQ(detail()->resource().title, QStringLiteral("Утро в деревне"));
    // The page slides in from the right edge over the catalogue in 300 ms.
    const zf::PageTransition slide = zf::PageTransitions::of(zf::Router::instance().current());
    EXPECT_EQ(slide.kind, zf::PageTransition::Kind::slideFromRight);
    EXPECT_EQ(slide.duration, std::chrono::milliseconds(300));
    EXPECT_TRUE(texts().contains(QStringLiteral("图书详情")));
    EXPECT_TRUE(texts().contains(QStringLiteral("上传者：李娜")));
    // The book's generated cover is in the category's information colour (文学: pink), not in the
    // red of its card in the grid.
    ASSERT_NE(find("coverGradient"), nullptr);
    const QVariantList coverColours = find("coverGradient")->property("colors").toList();
    ASSERT_FALSE(coverColours.isEmpty());
    EXPECT_EQ(coverColours.first().value<QColor>().name(), QStringLiteral("#fd79a8"));
    EXPECT_NE(colourNames(coverColours), colourNames(cardColours));
    EXPECT_TRUE(iconsIn(find("categoryChip")).contains(QStringLiteral("auto_stories")));
    EXPECT_TRUE(texts().contains(QStringLiteral("2024-01-15")));
    EXPECT_TRUE(texts().contains(QStringLiteral("免责声明与法律提示")));
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("book-resources-detail-phone.png"))));

    // "阅读资源": the download, the toast, the question, the fake opener; then "打开文件".
    tap(find("downloadButton"));
    settleUntil([&] { return !DialogCenter::instance().current().isEmpty(); });
    ASSERT_FALSE(DialogCenter::instance().current().isEmpty()) << "the opening asks first";
    EXPECT_TRUE(toasts.contains(QStringLiteral("success:下载完成！")));
    EXPECT_TRUE(shown("downloadProgressBar")) << "the bar keeps the download state until the opening ends";
    ASSERT_TRUE(shown("dialogCard"));
    EXPECT_TRUE(texts().contains(QStringLiteral("用系统默认程序打开「utro-v-derevne.epub」吗？")));
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("book-resources-open-question-phone.png"))));
    EXPECT_TRUE(opened.isEmpty()) << "nothing opens before the answer";
    tap(find("dialogConfirm"));
    settleUntil([&] { return shown("openFileButton"); });
    ASSERT_TRUE(shown("openFileButton"));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened.first().endsWith(QStringLiteral("/book_resources/utro-v-derevne.epub")));
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("book-resources-detail-open-phone.png"))));

    // The report: disabled until a reason, then submitted to the feedback endpoint.
    tap(find("reportButton"));
    settleUntil([&] { return shown("reportSubmit"); });
    ASSERT_TRUE(shown("reportSubmit"));
    // (A MouseArea's own "enabled" says whether it takes presses, not the item's.)
    QQuickItem *submitArea = zt::findItem(pages().window().contentItem(), QStringLiteral("reportSubmitArea"));
    ASSERT_NE(submitArea, nullptr);
    EXPECT_FALSE(submitArea->property("enabled").toBool());
    tap(find("reportSubmit"));
    settleUntil([] { return false; }, 5);
    EXPECT_FALSE(backend.lastFor(FeedbackApiService::createPath)) << "no report without a reason";
    tap(find("reason_3"));
    EXPECT_TRUE(submitArea->property("enabled").toBool());
    QQuickItem *description = find("reportDescription");
    ASSERT_NE(description, nullptr);
    // The field stops at 200 characters. Typed into a full field, the character is refused:
    // the text and the cursor stay as they were. A paste that runs past the limit from below
    // it keeps its own characters and loses the end of the text.
    struct Edit
    {
        const char *name;
        QString before;
        QString typed;
        QString after;
        int cursor;
    };
    const QString full(200, u'书');
    const QString nearlyFull = QString(195, u'书') + QStringLiteral("末尾巴"); // 198
    const Edit edits[] = {
        {"a character into a full field", full, QStringLiteral("X"), full, 5},
        {"a paste past the limit", nearlyFull, QStringLiteral("XYZ"),
         QString(5, u'书') + QStringLiteral("XYZ") + QString(190, u'书') + QStringLiteral("末尾"), 8},
    };
    for (const Edit &e : edits) {
        SCOPED_TRACE(e.name);
        description->setProperty("text", e.before);
        description->setProperty("cursorPosition", 5);
        QMetaObject::invokeMethod(description, "insert", Q_ARG(int, 5), Q_ARG(QString, e.typed));
        EXPECT_EQ(description->property("text").toString(), e.after);
        EXPECT_EQ(description->property("cursorPosition").toInt(), e.cursor);
        EXPECT_EQ(find("reportCounter")->property("text").toString(), QStringLiteral("200/200"));
    }
    description->setProperty("text", QStringLiteral("链接打不开"));
    pages().render();
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("book-resources-report-phone.png"))));
    tap(find("reportSubmit"));
    settleUntil([&] { return !shown("reportSubmit"); });
    EXPECT_FALSE(shown("reportSubmit")) << "a successful report closes the sheet";
    const auto posted = backend.lastFor(FeedbackApiService::createPath);
    ASSERT_TRUE(posted);
    const QJsonObject body = QJsonDocument::fromJson(posted->body).object();
    EXPECT_EQ(body.value("category").toString(), QStringLiteral("图书资源举报"));
    EXPECT_EQ(body.value("content").toString(),
              QStringLiteral("举报图书资源：\n资源标题：Утро в деревне\n资源ID：res-015\n举报原因：链接失效\n详细描述：链接打不开\n"));
    EXPECT_TRUE(toasts.contains(QStringLiteral("success:举报已提交，感谢您的反馈！")));

    // Back in the catalogue: the detail's controller went with its page.
    zf::Router::instance().back();
    settleUntil([&] { return zf::Router::instance().currentRoute() == Routes::bookResources && detail() == nullptr; });
    EXPECT_EQ(zf::Router::instance().currentRoute(), Routes::bookResources);
    EXPECT_EQ(detail(), nullptr) << "the controller goes once the page has slid out";
}

// The report sheet goes away by Escape, by Back and by a drag down by its title, each time
// without the key or the drag reaching the detail page under it, and drops what was chosen (a
// long drag or a quick short swipe closes it); a short, slow drag lets it spring back. Its title row stays put while its column scrolls.
TEST_F(BookResourcesPagesTest, TheReportSheetClosesByEscapeBackAndADragDown)
{
    attachOverlay();
    resizeTo(QSize(420, 560));
    ASSERT_NE(openRoute(Routes::bookResources), nullptr) << pages().errors().join(u'\n').toStdString();
    settleUntil([&] { return catalogue() && catalogue()->resourceCount() > 0 && shown("resourceCard_0"); });
    tap(find("resourceCard_0"));
    settleUntil([&] {
        return detail() != nullptr && shown("downloadButton") && find("downloadBar")->mapToScene(QPointF(0, 0)).x() == 0;
    });
    ASSERT_NE(detail(), nullptr);
    const QString detailRoute = zf::Router::instance().currentRoute();

    auto openSheet = [&] {
        tap(find("reportButton"));
        settleUntil([&] { return shown("reportSubmit"); });
        ASSERT_TRUE(shown("reportSubmit"));
        QQuickItem *submitArea = zt::findItem(pages().window().contentItem(), QStringLiteral("reportSubmitArea"));
        ASSERT_NE(submitArea, nullptr);
        EXPECT_FALSE(submitArea->property("enabled").toBool()) << "the reason of an earlier opening is gone";
        tap(find("reason_1"));
        EXPECT_TRUE(submitArea->property("enabled").toBool());
    };
    // From an item's centre, or from a band along the sheet's edges (its padding).
    auto dragFrom = [&](const char *name, int distance, int stepMs) {
        QQuickItem *title = find(zt::isSheetEdge(name) ? "reportTitle" : name);
        ASSERT_NE(title, nullptr);
        const QPoint from = zt::isSheetEdge(name) ? zt::sheetEdgePoint(title, name)
                                                  : title->mapToScene(QPointF(title->width() / 2, title->height() / 2)).toPoint();
        QTest::mousePress(&pages().window(), Qt::LeftButton, {}, from);
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(&pages().window(), from + QPoint(0, distance * step / 10), stepMs);
        QTest::mouseRelease(&pages().window(), Qt::LeftButton, {}, from + QPoint(0, distance), stepMs);
        settleUntil([] { return false; }, 10);
    };

    struct Dismissal
    {
        const char *name;
        std::function<void()> act;
    };
    const Dismissal dismissals[] = {
        {"Escape", [&] { QTest::keyClick(&pages().window(), Qt::Key_Escape); }},
        {"Back", [&] { QTest::keyClick(&pages().window(), Qt::Key_Back); }},
        {"a drag down by the title", [&] { dragFrom("reportTitle", 260, 5); }},
        {"a quick short swipe down by the title", [&] { dragFrom("reportTitle", 40, 1); }},
        {"a drag down from the sheet's top band", [&] { dragFrom("top band", 260, 5); }},
        {"a drag down from the sheet's left side", [&] { dragFrom("left side", 260, 5); }},
        {"a drag down from the sheet's right side", [&] { dragFrom("right side", 260, 5); }},
        {"a drag down from the sheet's bottom band", [&] { dragFrom("bottom band", 260, 5); }},
    };
    for (const Dismissal &d : dismissals) {
        SCOPED_TRACE(d.name);
        openSheet();
        d.act();
        settleUntil([&] { return !shown("reportSubmit"); });
        EXPECT_FALSE(shown("reportSubmit")) << "the sheet closes";
        EXPECT_EQ(zf::Router::instance().currentRoute(), detailRoute) << "the detail page stays";
        EXPECT_NE(detail(), nullptr);
    }

    // A short drag: the sheet springs back and keeps its reason.
    openSheet();
    QQuickItem *title = find("reportTitle");
    ASSERT_NE(title, nullptr);
    const qreal titleY = title->mapToScene(QPointF(0, 0)).y();
    dragFrom("reportTitle", 30, 80);
    EXPECT_TRUE(shown("reportSubmit"));
    EXPECT_NEAR(title->mapToScene(QPointF(0, 0)).y(), titleY, 1);
    // The column scrolls under the title, which stays where it is.
    QQuickItem *body = find("reportBody");
    ASSERT_NE(body, nullptr);
    if (body->property("contentHeight").toReal() > body->height()) {
        body->setProperty("contentY", body->property("contentHeight").toReal() - body->height());
        pages().render();
        EXPECT_NEAR(title->mapToScene(QPointF(0, 0)).y(), titleY, 1) << "the title stays while the column scrolls";
    }
    QQuickItem *submitArea = zt::findItem(pages().window().contentItem(), QStringLiteral("reportSubmitArea"));
    ASSERT_NE(submitArea, nullptr);
    EXPECT_TRUE(submitArea->property("enabled").toBool()) << "a sheet that sprang back keeps its reason";
    QTest::keyClick(&pages().window(), Qt::Key_Escape);
    settleUntil([&] { return !shown("reportSubmit"); });
    // The keyboard is the page's again.
    EXPECT_EQ(zf::Router::instance().currentRoute(), detailRoute);

    // A sheet dismissed while its report is under way: the report still ends in its toast, but the
    // sheet opened after it is a fresh one that the late answer neither closes nor clears.
    backend.setReplyDelay(FeedbackApiService::createPath, 2000ms);
    openSheet();
    // The button at the end of the column, scrolled into the sheet.
    body->setProperty("contentY", std::max(0.0, body->property("contentHeight").toReal() - body->height()));
    pages().render();
    tap(find("reportSubmit"));
    settleUntil([&] { return shown("reportSubmitSpinner"); }, 5);
    ASSERT_TRUE(shown("reportSubmitSpinner"));
    QTest::keyClick(&pages().window(), Qt::Key_Escape);
    settleUntil([&] { return !shown("reportSubmit"); });
    openSheet();
    EXPECT_FALSE(shown("reportSubmitSpinner")) << "the fresh sheet's button is not busy";
    settleUntil([&] { return toasts.contains(QStringLiteral("success:举报已提交，感谢您的反馈！")); });
    EXPECT_TRUE(toasts.contains(QStringLiteral("success:举报已提交，感谢您的反馈！")));
    settleUntil([] { return false; }, 5);
    EXPECT_TRUE(shown("reportSubmit")) << "the late answer leaves the sheet opened after it";
    EXPECT_TRUE(submitArea->property("enabled").toBool()) << "and its chosen reason";
}

// The search field's hint fits its field, in the side panel of the wide layout as above the list
// of the narrow one.
TEST_F(BookResourcesPagesTest, TheSearchHintFitsAtEverySize)
{
    for (const QSize size : {QSize(1280, 720), QSize(400, 800)}) {
        SCOPED_TRACE(size.width());
        resizeTo(size);
        ASSERT_NE(openRoute(Routes::bookResources), nullptr) << pages().errors().join(u'\n').toStdString();
        settleUntil([&] { return catalogue() && catalogue()->resourceCount() > 0; });
        QQuickItem *field = find("searchField");
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->property("placeholderText").toString(), QStringLiteral("搜索书名、作者、描述..."));
        EXPECT_TRUE(zt::placeholderFits(field)) << "field " << field->width();
        zf::Router::instance().back();
        settleUntil([] { return false; }, 10);
    }
}

// The search field of the layout a resize hides lets the keys go, both ways: what is typed
// next changes no keyword behind the field on screen.
TEST_F(BookResourcesPagesTest, TheSearchFieldOfTheHiddenLayoutTakesNoKeys)
{
    resizeTo(QSize(1280, 720));
    ASSERT_NE(openRoute(Routes::bookResources), nullptr) << pages().errors().join(u'\n').toStdString();
    settleUntil([&] { return catalogue() && catalogue()->resourceCount() > 0; });
    for (const QSize size : {QSize(400, 800), QSize(1280, 720)}) {
        SCOPED_TRACE(size.width());
        QQuickItem *field = find("searchField");
        ASSERT_NE(field, nullptr);
        field->forceActiveFocus();
        resizeTo(size);
        pages().render();
        ASSERT_FALSE(zt::isShown(field));
        const QString keyword = catalogue()->searchKeyword();
        const QString text = field->property("text").toString();
        for (const char key : std::string("xy"))
            QTest::keyClick(&pages().window(), key);
        settleUntil([] { return false; }, 10);
        EXPECT_EQ(field->property("text").toString(), text) << "typed into the hidden field";
        EXPECT_EQ(catalogue()->searchKeyword(), keyword);
        EXPECT_FALSE(field->hasActiveFocus());
    }
}

// On a phone's three columns every card of the first rows shows its title whole, no word of it
// broken across lines, between the file-type badge at its top and the pills at its foot.
TEST_F(BookResourcesPagesTest, CardTitlesReadWholeBetweenTheBadgeAndThePillsOnAPhone)
{
    const auto box = [](const QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    const auto inCard = [](QQuickItem *card, const char *name) {
        const QList<QQuickItem *> items = card->findChildren<QQuickItem *>(QString::fromLatin1(name));
        return items.isEmpty() ? nullptr : items.first();
    };
    for (const QSize size : {QSize(360, 640), QSize(320, 568)}) {
        resizeTo(size);
        ASSERT_NE(openRoute(Routes::bookResources), nullptr) << pages().errors().join(u'\n').toStdString();
        settleUntil([&] { return catalogue() && catalogue()->resourceCount() > 0 && shown("resourceCard_5"); });
        for (int index = 0; index < 6; ++index) {
            QQuickItem *card = find(QStringLiteral("resourceCard_%1").arg(index));
            ASSERT_NE(card, nullptr) << index;
            QQuickItem *title = inCard(card, "cardTitle");
            QQuickItem *badge = inCard(card, "fileTypeBadge");
            // The uploader's pill heads the pills; a resource without an uploader has only its category's.
            QQuickItem *pill = inCard(card, "uploaderPill");
            if (pill && !pill->isVisible())
                pill = inCard(card, "categoryPill");
            ASSERT_TRUE(title && badge && pill);
            const QString text = title->property("text").toString();
            SCOPED_TRACE(QStringLiteral("%1 at %2 wide").arg(text).arg(size.width()).toStdString());
            EXPECT_FALSE(title->property("truncated").toBool());
            // A Russian word stands whole on its line (Chinese breaks between any two characters):
            // measured at the size the title is drawn in, which its lines' height tells.
            const QFontMetricsF metrics(title->property("font").value<QFont>());
            const int lines = title->property("lineCount").toInt();
            ASSERT_GT(lines, 0);
            const double drawn = title->property("contentHeight").toDouble() / lines / metrics.height();
            for (const QString &word : text.split(u' ', Qt::SkipEmptyParts))
                if (word.front().script() == QChar::Script_Cyrillic)
                    EXPECT_LE(metrics.horizontalAdvance(word) * drawn, title->width() + 1) << word.toStdString() << " is broken across lines";
            const QRectF titleBox = box(title);
            EXPECT_GE(titleBox.top(), box(badge).bottom()) << "the title runs under the file-type badge";
            EXPECT_LE(titleBox.bottom(), box(pill).top()) << "the title runs into the pills";
            EXPECT_TRUE(box(card).contains(titleBox));
        }
        zf::Router::instance().back();
        settleUntil([] { return false; }, 10);
    }
}

// On a phone's three columns with the text at its largest, a card's texts that read whole at the
// normal size (its title, the uploader's name, the category and the file type) still read whole
// inside the card, the title still between the badge and the pills.
TEST_F(BookResourcesPagesTest, CardTextsWholeAtTheNormalSizeStayWholeAtTheLargest)
{
    const auto box = [](const QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    const auto inCard = [](QQuickItem *card, const char *name) {
        const QList<QQuickItem *> items = card->findChildren<QQuickItem *>(QString::fromLatin1(name));
        return items.isEmpty() ? nullptr : items.first();
    };
    for (const QSize size : {QSize(360, 640), QSize(320, 640)}) {
        SCOPED_TRACE(size.width());
        QHash<int, QStringList> whole;
        for (const double scale : {1.0, 1.6}) {
            SCOPED_TRACE(scale);
            resizeTo(size);
            ASSERT_TRUE(zt::setTextScale(pages(), scale));
            ASSERT_NE(openRoute(Routes::bookResources), nullptr) << pages().errors().join(u'\n').toStdString();
            settleUntil([&] { return catalogue() && catalogue()->resourceCount() > 0 && shown("resourceCard_8"); });
            for (int index = 0; index < 9; ++index) {
                QQuickItem *card = find(QStringLiteral("resourceCard_%1").arg(index));
                ASSERT_NE(card, nullptr) << index;
                QStringList cut = zt::clippedTexts(card);
                for (QQuickItem *text : zt::visibleTextItems(card)) {
                    const QString shownText = text->property("text").toString();
                    if (!cut.contains(shownText) && !box(card).adjusted(-0.5, -0.5, 0.5, 0.5).contains(box(text)))
                        cut << shownText;
                }
                if (scale == 1.0) {
                    for (QQuickItem *text : zt::visibleTextItems(card))
                        if (!cut.contains(text->property("text").toString()))
                            whole[index] << text->property("text").toString();
                    continue;
                }
                for (const QString &text : cut)
                    EXPECT_FALSE(whole[index].contains(text)) << text.toStdString() << " is cut on card " << index;
                QQuickItem *title = inCard(card, "cardTitle");
                QQuickItem *badge = inCard(card, "fileTypeBadge");
                QQuickItem *pill = inCard(card, "uploaderPill");
                if (pill && !pill->isVisible())
                    pill = inCard(card, "categoryPill");
                ASSERT_TRUE(title && badge && pill);
                EXPECT_GE(box(title).top(), box(badge).bottom() - 0.5) << "the title runs under the file-type badge on card " << index;
                EXPECT_LE(box(title).bottom(), box(pill).top() + 0.5) << "the title runs into the pills on card " << index;
            }
            zf::Router::instance().back();
            settleUntil([] { return false; }, 10);
        }
    }
}

// On a phone with the text at its largest, the detail page's head card reads whole: the title,
// the tags and the uploader's name wrap inside the card instead of being cut (a Chinese title, a
// short Russian one and one of long Russian words).
TEST_F(BookResourcesPagesTest, TheDetailsHeadCardReadsWholeAtTheLargestTextOnAPhone)
{
    for (const QSize size : {QSize(360, 640), QSize(320, 640)}) {
        for (const int row : {0, 1, 7}) {
            SCOPED_TRACE(testing::Message() << size.width() << " px, row " << row);
            resizeTo(size);
            ASSERT_TRUE(zt::setTextScale(pages(), 1.6));
            ASSERT_NE(openRoute(Routes::bookResources), nullptr) << pages().errors().join(u'\n').toStdString();
            settleUntil([&] { return catalogue() && catalogue()->resourceCount() > row && shown("resourceCard_0"); });
            ASSERT_GT(catalogue()->resourceCount(), row);
            // As a tap on the row's card does, wherever the grid has it.
            catalogue()->openResourceDetailAt(row);
            settleUntil([&] { return detail() != nullptr && shown("infoCard") && find("downloadBar")->mapToScene(QPointF(0, 0)).x() == 0; });
            QQuickItem *head = find("infoCard");
            ASSERT_NE(head, nullptr);
            ASSERT_FALSE(detail()->resource().uploaderName.isEmpty());
            const QStringList shownThere = zt::shownTexts(head);
            EXPECT_TRUE(shownThere.contains(detail()->resource().title));
            EXPECT_TRUE(shownThere.contains(QStringLiteral("上传者：") + detail()->resource().uploaderName));
            EXPECT_EQ(zt::clippedTexts(head), QStringList());
            EXPECT_EQ(zt::textsPast(head), QStringList());
            zf::Router::instance().back();
            settleUntil([&] { return zf::Router::instance().currentRoute() == Routes::bookResources && detail() == nullptr; });
        }
    }
}

TEST_F(BookResourcesPagesTest, WideLayoutsHaveTheSidePanelAndMoreColumns)
{
    struct Case
    {
        QSize size;
        int columns;
        const char *picture;
    };
    for (const Case &c : {Case{QSize(1000, 700), 4, "book-resources-catalogue-tablet.png"},
                          Case{QSize(1400, 1300), 5, "book-resources-catalogue-desktop.png"}}) {
        SCOPED_TRACE(c.picture);
        resizeTo(c.size);
        ASSERT_NE(openRoute(Routes::bookResources), nullptr) << pages().errors().join(u'\n').toStdString();
        settleUntil([&] { return catalogue() && catalogue()->resourceCount() > 0 && shown("resourceCard_0"); });
        ASSERT_TRUE(shown("sidePanel"));
        EXPECT_TRUE(shown("categoryRow_语法"));
        EXPECT_FALSE(shown("categoryFilter"));
        QQuickItem *grid = find("resourcesGrid");
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(qRound(grid->width() / grid->property("cellWidth").toDouble()), c.columns);
        tap(find("categoryRow_词汇"));
        settleUntil([&] { return !catalogue()->isLoadingResources(); });
        EXPECT_EQ(catalogue()->selectedCategory(), QStringLiteral("词汇"));
        EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QString::fromLatin1(c.picture))));
        zf::Router::instance().back();
        settleUntil([] { return false; }, 10);
    }
}

// The next page is asked for once the grid is scrolled to within 200 pixels of the end of its
// scroll range (the load-more room below the last row included), and not before: not when the
// last row merely comes near enough for the grid to make it.
TEST_F(BookResourcesPagesTest, TheNextPageLoadsWithinTwoHundredPixelsOfTheEnd)
{
    ASSERT_NE(openRoute(Routes::bookResources), nullptr) << pages().errors().join(u'\n').toStdString();
    settleUntil([&] { return catalogue() && catalogue()->resourceCount() > 0 && shown("resourceCard_0"); });
    ASSERT_EQ(catalogue()->resourceCount(), 20);
    ASSERT_TRUE(catalogue()->hasMore());
    ASSERT_EQ(backend.countFor(BookResourcesApi::queryPath), 1);
    QQuickItem *grid = find("resourcesGrid");
    ASSERT_NE(grid, nullptr);
    const auto endOfRange = [grid] {
        return grid->property("originY").toDouble() + grid->property("contentHeight").toDouble()
               + grid->property("bottomMargin").toDouble() - grid->height();
    };
    ASSERT_GT(endOfRange(), 400) << "the first page is taller than the grid";

    for (const double before : {300.0, 250.0, 201.0}) {
        SCOPED_TRACE(before);
        grid->setProperty("contentY", endOfRange() - before);
        settleUntil([] { return false; }, 5);
        EXPECT_EQ(backend.countFor(BookResourcesApi::queryPath), 1);
        EXPECT_FALSE(catalogue()->isLoadingMore());
    }
    grid->setProperty("contentY", endOfRange() - 150);
    settleUntil([&] { return catalogue()->resourceCount() == 40; });
    EXPECT_EQ(catalogue()->resourceCount(), 40);
    EXPECT_EQ(backend.countFor(BookResourcesApi::queryPath), 2);
    EXPECT_EQ(QJsonDocument::fromJson(backend.lastFor(BookResourcesApi::queryPath)->body).object().value("pageNum").toInt(), 2);
}

// The description box is four lines high: a description that runs past them scrolls inside the
// box, which keeps the cursor in sight and draws nothing over the counter below it.
TEST_F(BookResourcesPagesTest, ALongDescriptionScrollsInsideItsFourLines)
{
    attachOverlay();
    resizeTo(QSize(420, 760));
    ASSERT_NE(openRoute(Routes::bookResources), nullptr) << pages().errors().join(u'\n').toStdString();
    settleUntil([&] { return catalogue() && catalogue()->resourceCount() > 0 && shown("resourceCard_0"); });
    tap(find("resourceCard_0"));
    settleUntil([&] { return detail() != nullptr && shown("downloadButton"); });
    tap(find("reportButton"));
    settleUntil([&] { return shown("reportSubmit"); });
    QQuickItem *description = find("reportDescription");
    ASSERT_NE(description, nullptr);
    // What the learner sees of the field: the nearest box that clips it, else the field itself.
    QQuickItem *box = description;
    for (QQuickItem *up = description->parentItem(); up && up != find("reportBody"); up = up->parentItem())
        if (up->clip()) {
            box = up;
            break;
        }
    description->forceActiveFocus();
    const QString lines[] = {QString(200, u'书'), QStringLiteral("一\n二\n三\n四\n五\n六\n七")};
    for (const QString &text : lines) {
        SCOPED_TRACE(text.left(3).toStdString());
        description->setProperty("text", text);
        description->setProperty("cursorPosition", text.size());
        settleUntil([] { return false; }, 5);
        const QRectF seen = box->mapRectToScene(QRectF(0, 0, box->width(), box->height()));
        EXPECT_LT(seen.height(), description->property("contentHeight").toReal()) << "the text is taller than the box";
        const QRectF cursor = description->mapRectToScene(description->property("cursorRectangle").toRectF());
        EXPECT_GE(cursor.top(), seen.top() - 0.5);
        EXPECT_LE(cursor.bottom(), seen.bottom() + 0.5) << "the cursor at the end is in sight";
        QQuickItem *counter = find("reportCounter");
        EXPECT_LE(seen.bottom(), counter->mapToScene(QPointF(0, 0)).y() + 0.5) << "the box ends above the counter";
    }
}

// On a short landscape window the report sheet's body scrolls and its description box sits low
// in it: the learner opens a resource from the strip of the catalogue in sight, opens its report sheet, taps the part of the
// box in sight and types line after line. The line being typed stays in sight in the box and in

// In either theme the learner reads a card's white title on its category's colours and the
// category's name on its white pill, whatever the category: the bright ones (grammar's green,
// the textbooks' sky blue, the exercises' amber) as well as the deep ones.
TEST_F(BookResourcesPagesTest, CardTitlesAndCategoriesReadOnEveryCategorysColours)
{
    ASSERT_NO_FATAL_FAILURE(openWholeCatalogue());
    const auto inCard = [](QQuickItem *card, const char *name) {
        const QList<QQuickItem *> items = card->findChildren<QQuickItem *>(QString::fromLatin1(name));
        return items.isEmpty() ? nullptr : items.first();
    };
    for (const bool dark : {false, true}) {
        if (theme->isDarkMode() != dark)
            theme->toggleTheme();
        for (const char *category : {"语法", "词汇", "文学", "教材", "练习", "其它"}) {
            tap(find(QStringLiteral("categoryRow_") + QString::fromUtf8(category)));
            settleUntil([&] { return !catalogue()->isLoadingResources() && shown("resourceCard_0"); });
            QQuickItem *card = find("resourceCard_0");
            ASSERT_NE(card, nullptr) << category;
            for (const char *part : {"cardTitle", "cardCategoryLabel"}) {
                SCOPED_TRACE(testing::Message() << (dark ? "dark: " : "light: ") << category << ", " << part);
                QQuickItem *text = inCard(card, part);
                ASSERT_TRUE(zt::isShown(text));
                const QString fault = zt::inkOnBackdropFault(text);
                EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
            }
        }
    }
}

// On a resource's page the learner reads its category's name on the category's faint chip in
// either theme, the light information colours (vocabulary's green, literature's pink, the pale
// blue of the others) as well as the deep ones.
TEST_F(BookResourcesPagesTest, TheDetailsCategoryChipReadsInBothThemes)
{
    ASSERT_NO_FATAL_FAILURE(openWholeCatalogue());
    for (const char *category : {"语法", "词汇", "文学", "教材", "练习", "其它"}) {
        tap(find(QStringLiteral("categoryRow_") + QString::fromUtf8(category)));
        settleUntil([&] { return !catalogue()->isLoadingResources() && shown("resourceCard_0"); });
        tap(find("resourceCard_0"));
        settleUntil([&] { return detail() != nullptr && shown("categoryChip") && find("downloadBar")->mapToScene(QPointF(0, 0)).x() == 0; });
        for (const bool dark : {false, true}) {
            SCOPED_TRACE(testing::Message() << (dark ? "dark: " : "light: ") << category);
            if (theme->isDarkMode() != dark)
                theme->toggleTheme();
            settleUntil([] { return false; }, 10);
            QQuickItem *chip = find("categoryChip");
            ASSERT_TRUE(zt::isShown(chip));
            const QString fault = zt::readingFault(chip, dark);
            EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
        }
        if (theme->isDarkMode())
            theme->toggleTheme();
        zf::Router::instance().back();
        settleUntil([&] { return zf::Router::instance().currentRoute() == Routes::bookResources && shown("resourceCard_0"); });
    }
}

// In either theme the learner reads the report's description box: its hint while empty, and what
// was typed.
TEST_F(BookResourcesPagesTest, TheReportDescriptionReadsInBothThemes)
{
    attachOverlay();
    resizeTo(QSize(420, 760));
    ASSERT_NE(openRoute(Routes::bookResources), nullptr) << pages().errors().join(u'\n').toStdString();
    settleUntil([&] { return catalogue() && catalogue()->resourceCount() > 0 && shown("resourceCard_0"); });
    tap(find("resourceCard_0"));
    settleUntil([&] { return detail() != nullptr && shown("downloadButton"); });
    tap(find("reportButton"));
    settleUntil([&] { return shown("reportSubmit"); });
    QQuickItem *description = find("reportDescription");
    ASSERT_TRUE(zt::isShown(description));
    for (const bool dark : {false, true}) {
        if (theme->isDarkMode() != dark)
            theme->toggleTheme();
        for (const QString &typed : {QString(), QStringLiteral("链接打不开")})
            EXPECT_EQ(zt::fieldReadingFault(pages(), description, typed, dark), QString());
    }
}

// the sheet's column around it.
TEST_F(BookResourcesPagesTest, AShortWindowKeepsTheReportCaretInSight)
{
    attachOverlay();
    resizeTo(QSize(760, 360));
    ASSERT_NE(openRoute(Routes::bookResources), nullptr) << pages().errors().join(u'\n').toStdString();
    settleUntil([&] { return catalogue() && catalogue()->resourceCount() > 0 && zt::findItem(pages().window().contentItem(), QStringLiteral("resourceCard_0")); });
    QQuickItem *grid = find("resourcesGrid");
    ASSERT_NE(grid, nullptr);
    // The grid below the search field and the category card is a short strip: the first card
    // is taller than it, and the learner taps the part of it in sight.
    QQuickItem *card = zt::findItem(grid, QStringLiteral("resourceCard_0"));
    ASSERT_NE(card, nullptr);
    const QRectF gridSeen = grid->mapRectToScene(QRectF(0, 0, grid->width(), grid->height()));
    const QRectF cardSeen = card->mapRectToScene(QRectF(0, 0, card->width(), card->height())).intersected(gridSeen);
    ASSERT_GE(cardSeen.height(), 20) << "some of the card shows";
    QTest::mouseClick(&pages().window(), Qt::LeftButton, {}, cardSeen.center().toPoint());
    pages().render();
    settleUntil([&] { return detail() != nullptr && shown("reportButton"); });
    // The detail page's way in comes to its end before the learner reaches for the flag.
    settleUntil([] { return false; }, 20);
    tap(find("reportButton"));
    settleUntil([&] { return shown("reportSubmit"); });
    settleUntil([] { return false; }, 10);
    QQuickItem *body = find("reportBody");
    QQuickItem *field = find("reportDescription");
    ASSERT_NE(body, nullptr);
    ASSERT_NE(field, nullptr);
    const QRectF bodySeen = body->mapRectToScene(QRectF(0, 0, body->width(), body->height()));
    const QRectF fieldSeen = field->mapRectToScene(QRectF(0, 0, field->width(), field->height())).intersected(bodySeen);
    ASSERT_FALSE(fieldSeen.isEmpty()) << "some of the box shows in the sheet";
    QTest::mouseClick(&pages().window(), Qt::LeftButton, {}, QPointF(fieldSeen.center().x(), fieldSeen.top() + 4).toPoint());
    pages().render();
    ASSERT_TRUE(field->hasActiveFocus());

    const int lineCount = 7;
    for (int line = 1; line <= lineCount; ++line) {
        for (const QChar ch : QStringLiteral("第%1行：内容有误").arg(line))
            QTest::sendKeyEvent(QTest::Click, &pages().window(), Qt::Key_unknown, QString(ch), Qt::NoModifier);
        if (line < lineCount)
            QTest::keyClick(&pages().window(), Qt::Key_Return);
        settleUntil([] { return false; }, 3);
        SCOPED_TRACE(line);
        // What shows of the field: its own box, cut by the sheet's column.
        QQuickItem *box = field->parentItem();
        while (box && !box->clip())
            box = box->parentItem();
        ASSERT_NE(box, nullptr);
        const QRectF seen = box->mapRectToScene(QRectF(0, 0, box->width(), box->height())).intersected(bodySeen);
        const QRectF caret = field->mapRectToScene(field->property("cursorRectangle").toRectF());
        EXPECT_GE(caret.top(), seen.top() - 0.5) << "the line being typed is in sight";
        EXPECT_LE(caret.bottom(), seen.bottom() + 0.5) << "the line being typed is in sight";
    }
    EXPECT_TRUE(field->property("text").toString().endsWith(QStringLiteral("第7行：内容有误")))
        << field->property("text").toString().toStdString();
}

// On a phone the category chips run past the card: a learner scrolls the row to a chip, then
// scrolls the grid on, and the next page brings categories not seen before. The row gains their
// chips and stays where the learner left it.
TEST_F(BookResourcesPagesTest, TheChipRowKeepsItsPlaceWhenANextPageBringsNewCategories)
{
    resizeTo(QSize(320, 760));
    ASSERT_NE(openRoute(Routes::bookResources), nullptr) << pages().errors().join(u'\n').toStdString();
    settleUntil([&] { return catalogue() && catalogue()->resourceCount() == 20 && shown("resourceCard_0"); });
    ASSERT_EQ(catalogue()->categories(), (QStringList{QStringLiteral("语法"), QStringLiteral("词汇"), QStringLiteral("文学")}));
    QQuickItem *row = find("categoryChips");
    ASSERT_NE(row, nullptr);
    ASSERT_GT(row->property("contentWidth").toDouble(), row->width()) << "the chips run past the card";

    // Drag the row to its end, as a finger would.
    const QPointF from = row->mapToScene(QPointF(row->width() - 10, row->height() / 2));
    QTest::mousePress(&pages().window(), Qt::LeftButton, {}, from.toPoint());
    for (int dx = 10; dx <= 200; dx += 10) {
        QTest::mouseMove(&pages().window(), (from - QPointF(dx, 0)).toPoint());
        pages().render();
    }
    QTest::mouseRelease(&pages().window(), Qt::LeftButton, {}, (from - QPointF(200, 0)).toPoint());
    settleUntil([] { return false; }, 20);
    zt::runUntil([] { return false; }, 600ms);
    pages().render();
    QQuickItem *literature = find("categoryChip_文学");
    ASSERT_NE(literature, nullptr);
    const double scrolled = row->property("contentX").toDouble();
    ASSERT_GT(scrolled, 0);
    const double chipX = literature->mapToScene(QPointF(0, 0)).x();

    QQuickItem *grid = find("resourcesGrid");
    ASSERT_NE(grid, nullptr);
    grid->setProperty("contentY", grid->property("originY").toDouble() + grid->property("contentHeight").toDouble()
                                      + grid->property("bottomMargin").toDouble() - grid->height());
    settleUntil([&] { return catalogue()->resourceCount() == 40; });
    ASSERT_EQ(catalogue()->resourceCount(), 40);
    ASSERT_GT(catalogue()->categories().size(), 3) << "the second page names new categories";
    pages().render();
    EXPECT_NEAR(row->property("contentX").toDouble(), scrolled, 1);
    literature = find("categoryChip_文学");
    ASSERT_NE(literature, nullptr);
    EXPECT_NEAR(literature->mapToScene(QPointF(0, 0)).x(), chipX, 1) << "the chip stays under the finger";
    EXPECT_NE(find("categoryChip_其它"), nullptr);
}
