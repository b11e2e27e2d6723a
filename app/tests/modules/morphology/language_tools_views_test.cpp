// The morphology, declension and handwriting pages opened through the route table on the
// stand-ins: the layouts either side of 600 and 1200 pixels, the start views, the cards of each
// kind of word, the summary rows, the pickers and the paper, the practice page's two layouts, a
// traced stroke, and both exports. Screenshots of every page go to the screenshot folder.
#include "morphology_fixture.h"

#include "modules/declension/declension_query_controller.h"
#include "modules/handwriting/handwriting_controller.h"
#include "modules/handwriting/handwriting_drawing.h"
#include "modules/handwriting/handwriting_practice_controller.h"
#include "modules/home/banner_links.h"
#include "modules/home/home_sections.h"
#include "modules/dictionary/services/morphology_service.h"
#include "modules/morphology/morphology_analysis_controller.h"
#include "modules/share/fake_share_sheet.h"
#include "modules/share/share_utils.h"

#include "config/app_routes.h"
#include "global/services/theme_service.h"
#include "large_text.h"
#include "screen_size.h"
#include "screenshots.h"
#include "text_fit.h"

#include "container.h"
#include "folders.h"
#include "page_harness.h"
#include "router.h"

#include <QFont>
#include <QFontMetricsF>

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QImage>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

using namespace std::chrono_literals;

namespace {

struct ScreenCase
{
    QSize size;
    bool large;
    bool tabletLandscape;
};
// Either side of 600 and 1200 on the shorter side, portrait and landscape.
const ScreenCase kScreens[] = {
    {QSize(900, 599), false, false},  {QSize(900, 600), true, true},   {QSize(600, 900), false, false},
    {QSize(1300, 1199), true, true},  {QSize(1199, 1300), false, false}, {QSize(1300, 1200), true, false},
    {QSize(1200, 1300), true, false},
};

class LanguageToolsViewTest : public LanguageToolsTest
{
protected:
    void SetUp() override
    {
        LanguageToolsTest::SetUp();
        sheet = std::make_shared<FakeShareSheet>();
        ShareUtils::setShareSheet(sheet);
    }
    void TearDown() override
    {
        ShareUtils::setShareSheet(nullptr);
        LanguageToolsTest::TearDown();
    }

    QQuickItem *openPage(const QString &route, QSize size)
    {
        resizeTo(size);
        QQuickItem *page = openRoute(route);
        EXPECT_NE(page, nullptr) << pages().errors().join(u'\n').toStdString();
        time.advance(1s);
        pages().render();
        return page;
    }
    void resizeTo(QSize size) { zt::resizeScreen(pages(), size); }
    bool shown(const QString &name) { return zt::isShown(find(name)); }
    void tap(QQuickItem *item)
    {
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(pages().tap(item));
        pages().render();
    }
    void until(const std::function<bool()> &done)
    {
        for (int i = 0; i < 200 && !done(); ++i)
            if (!zt::runUntil(done, 20ms))
                time.advance(100ms);
    }
    // The two pages that share a picture, the converter in a window of `converter` with its text
    // typed and the tracing canvas with a stroke drawn, and the button that shares it.
    struct ShareCase
    {
        QString route;
        QSize size;
        const char *button;
        std::function<void()> fill;
    };
    std::vector<ShareCase> shareCases(QSize converter)
    {
        return {
            {Routes::handwriting, converter, "exportButton",
             [this] {
                 controller<HandwritingController>().setInputText(QStringLiteral("Привет!"));
                 pages().render();
             }},
            {Routes::handwritingPractice, QSize(420, 800), "shareButton",
             [this] { drag(find("drawingSurface"), {{40, 60}, {60, 80}, {90, 70}, {120, 110}}); }},
        };
    }
    // Gives a share, had one begun, many times the settle and render it needs to offer its picture.
    void letSharesRun()
    {
        for (int i = 0; i < 10; ++i) {
            time.advance(HandwritingPicture::settle);
            pages().render();
            zt::runUntil([] { return false; }, 5ms);
        }
    }
    void shoot(const QString &name)
    {
        pages().render();
        EXPECT_TRUE(pages().screenshot(zt::screenshotPath(name + QStringLiteral("-light.png"))));
        theme->toggleTheme();
        // Twice: a picture the software renderer shows in place of its content (a rounded clip)
        // is taken in one frame and shown in the next.
        pages().render();
        pages().render();
        EXPECT_TRUE(pages().screenshot(zt::screenshotPath(name + QStringLiteral("-dark.png"))));
        theme->toggleTheme();
        pages().render();
    }
    template<typename T>
    T &controller()
    {
        return *zf::Container::instance().find<T>();
    }
    QStringList temporaryPictures() const
    {
        return QDir(zf::Folders::temporary()).entryList({QStringLiteral("*.png")}, QDir::Files);
    }
    void drag(QQuickItem *item, QList<QPointF> points)
    {
        QQuickWindow *window = &pages().window();
        const auto at = [item](QPointF p) { return item->mapToScene(p).toPoint(); };
        QTest::mousePress(window, Qt::LeftButton, {}, at(points.first()));
        for (qsizetype i = 1; i < points.size(); ++i)
            QTest::mouseMove(window, at(points[i]), 5);
        QTest::mouseRelease(window, Qt::LeftButton, {}, at(points.last()));
        pages().render();
    }

    std::shared_ptr<FakeShareSheet> sheet;
};

TEST_F(LanguageToolsViewTest, MorphologyLayoutsAndStartViews)
{
    for (const ScreenCase &c : kScreens) {
        SCOPED_TRACE(c.size.width() * 10000 + c.size.height());
        if (&c == &kScreens[0])
            openPage(Routes::morphologyAnalysis, c.size);
        else
            resizeTo(c.size);
        EXPECT_EQ(shown("desktopLayout"), c.large);
        EXPECT_EQ(shown("mobileLayout"), !c.large);
        EXPECT_EQ(shown("featureSection"), c.large);
        EXPECT_EQ(shown("emptyResultView"), c.large);
        EXPECT_FALSE(shown("summaryCard"));
        EXPECT_FALSE(shown("copyAllButton")) << "no copy before a result";
        EXPECT_TRUE(shown("helpButton"));
    }
    // Each of the start view's feature rows draws its icon from the icon font.
    QStringList features;
    for (QQuickItem *icon : zt::findItems(pages().window().contentItem(), QStringLiteral("featureIcon")))
        if (zt::isShown(icon))
            features << icon->property("name").toString();
    EXPECT_EQ(features, (QStringList{QStringLiteral("auto_awesome"), QStringLiteral("hub"), QStringLiteral("polyline")}));
    for (const QString &name : zt::shownIconNames(pages().window().contentItem()))
        EXPECT_TRUE(zt::iconFontHas(name)) << name.toStdString();
    EXPECT_FALSE(zt::iconFontHas(QStringLiteral("no_such_icon"))) << "a name the font lacks is told apart";
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

// The loading view follows the controller's own analysing flag, on both layouts.
TEST_F(LanguageToolsViewTest, TheLoadingViewShowsWhileAWordIsAnalysed)
{
    const auto loadingShown = [this] {
        const auto views = zt::findItems(pages().window().contentItem(), QStringLiteral("loadingView"));
        return std::any_of(views.begin(), views.end(), [](QQuickItem *view) { return zt::isShown(view); });
    };
    for (const QSize size : {QSize(420, 760), QSize(1280, 800)}) {
        SCOPED_TRACE(size.width());
        if (size.width() == 420)
            openPage(Routes::morphologyAnalysis, size);
        else
            resizeTo(size);
        auto &morphology = controller<MorphologyAnalysisController>();
        analysis.setFault(MorphologyService::smartAnalysisPath, zt::StandInFault{.hold = true, .times = 1});
        morphology.updateQuery(QStringLiteral("книги"));
        morphology.startAnalysis();
        until([&] { return analysis.heldCount() == 1; });
        pages().render();
        EXPECT_TRUE(loadingShown());
        analysis.releaseHeld();
        until([&] { return !morphology.isLoading() && morphology.declensionResult(); });
        pages().render();
        EXPECT_FALSE(loadingShown());
        EXPECT_TRUE(shown("declensionCard"));
    }
}

TEST_F(LanguageToolsViewTest, AVerbsCardsSummaryAndPairedAspect)
{
    openPage(Routes::morphologyAnalysis, QSize(1300, 800));
    shoot(QStringLiteral("morphology-start-desktop"));
    auto &morphology = controller<MorphologyAnalysisController>();
    morphology.updateQuery(QStringLiteral("читать"));
    driveVoid(morphology.analyze());
    pages().render();
    EXPECT_TRUE(shown("copyAllButton"));
    for (const char *name : {"smartCard", "rootAspectCard", "conjugationCard", "summaryCard"})
        EXPECT_TRUE(shown(QString::fromLatin1(name))) << name;
    for (const char *name : {"declensionCard", "adjectiveCard", "comprehensiveCard", "noteCard"})
        EXPECT_FALSE(shown(QString::fromLatin1(name))) << name;
    const auto rowDone = [this](const char *label) {
        return find(QStringLiteral("summaryRow_") + QString::fromUtf8(label))->property("done").toBool();
    };
    EXPECT_FALSE(rowDone("变格分析"));
    EXPECT_TRUE(rowDone("变位分析"));
    EXPECT_TRUE(rowDone("词根探源"));
    EXPECT_FALSE(rowDone("综合变换"));
    shoot(QStringLiteral("morphology-verb-desktop"));

    QQuickItem *results = find("resultView");
    results->setProperty("contentY", find("rootAspectCard")->y());
    pages().render();
    // Only the link's text and the button look the pair up: a tap on the row's free space past the
    // text does nothing.
    QQuickItem *link = find("pairLink");
    ASSERT_NE(link, nullptr);
    EXPECT_FALSE(link->property("truncated").toBool()) << "the partner reads whole";
    const QPointF pastText(link->x() + link->property("contentWidth").toReal() + 12, link->y() + link->height() / 2);
    ASSERT_LT(pastText.x(), find("pairSearchButton")->x());
    QTest::mouseClick(&pages().window(), Qt::LeftButton, {}, link->parentItem()->mapToScene(pastText).toPoint());
    pages().render();
    EXPECT_EQ(morphology.query(), QStringLiteral("читать"));
    tap(link);
    until([&] { return !morphology.isLoading() && morphology.smartAnalysisResult(); });
    pages().render();
    EXPECT_EQ(morphology.query(), QStringLiteral("прочитать"));
    EXPECT_EQ(find("searchField")->property("text").toString(), QStringLiteral("прочитать")) << "the tapped word shows";

    resizeTo(QSize(420, 760));
    morphology.updateQuery(QStringLiteral("книги"));
    driveVoid(morphology.analyze());
    pages().render();
    EXPECT_TRUE(shown("declensionCard"));
    EXPECT_EQ(find("declensionTitle")->property("text").toString(), QStringLiteral("名词全变格"));
    EXPECT_TRUE(shown(QStringLiteral("declensionRow_一格")));
    shoot(QStringLiteral("morphology-noun-phone"));
    morphology.updateQuery(QStringLiteral("быстро"));
    driveVoid(morphology.analyze());
    pages().render();
    EXPECT_TRUE(shown("noteCard"));
    EXPECT_FALSE(shown("declensionCard"));
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

// Each analysis starts at its first card: a word typed and searched after the last word's cards were
// scrolled down shows its own from the top, on the phone and on the desktop, whether its cards are
// fewer or as many.
TEST_F(LanguageToolsViewTest, EachAnalysisShowsItsCardsFromTheTop)
{
    struct Case
    {
        const char *name;
        QSize size;
        const char *next;
    };
    const Case cases[] = {
        {"phone, a shorter result", QSize(420, 760), "быстро"},
        {"phone, as many cards", QSize(420, 760), "книга"},
        {"desktop, a shorter result", QSize(1300, 800), "быстро"},
        {"desktop, as many cards", QSize(1300, 800), "книга"},
    };
    openPage(Routes::morphologyAnalysis, cases[0].size);
    auto &morphology = controller<MorphologyAnalysisController>();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        resizeTo(c.size);
        morphology.updateQuery(QStringLiteral("книги"));
        driveVoid(morphology.analyze());
        pages().render();
        QQuickItem *results = find("resultView");
        ASSERT_NE(results, nullptr);
        const qreal bottom = results->property("contentHeight").toReal() - results->height();
        ASSERT_GT(bottom, 100) << "the noun's cards reach past the view";
        results->setProperty("contentY", bottom);
        pages().render();

        // The next word typed over the last one and sent with the keyboard's search key.
        QQuickItem *field = find("searchField");
        ASSERT_NE(field, nullptr);
        field->forceActiveFocus();
        QTest::keyClick(&pages().window(), Qt::Key_A, Qt::ControlModifier);
        for (const QChar ch : QString::fromUtf8(c.next)) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QGuiApplication::sendEvent(&pages().window(), &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QGuiApplication::sendEvent(&pages().window(), &release);
        }
        QTest::keyClick(&pages().window(), Qt::Key_Return);
        until([&] { return !morphology.isLoading() && morphology.smartAnalysisResult(); });
        pages().render();
        ASSERT_EQ(morphology.query(), QString::fromUtf8(c.next));
        ASSERT_TRUE(shown("resultView"));
        EXPECT_EQ(find("resultView")->property("contentY").toReal(), find("resultView")->property("originY").toReal());
    }
}

// Word after word the declension card takes a new table and lets the last one's rows go. Each
// time, the dropped rows are deleted and the card resized before its layouts' next polish: the
// case in which a Qt 6.4 layout arranged the deleted rows of a plain Repeater (run once more under
// the collector at every allocation, morphology/aggressive_gc). Only the new word's rows show, in
// their order.
TEST_F(LanguageToolsViewTest, TheDeclensionCardShowsOnlyEachNewWordsRows)
{
    QQuickItem *root = pages().loadData(QByteArrayLiteral(
        "import QtQuick\nimport Zorkamo.Morphology\n"
        "Item {\n"
        "  id: host\n"
        "  property var card: ({})\n"
        "  width: 400\n"
        "  DeclensionResultCard { objectName: \"card\"; width: host.width; card: host.card }\n"
        "}\n"));
    ASSERT_NE(root, nullptr) << pages().errors().join(u'\n').toStdString();
    const QStringList cases{QStringLiteral("一格"), QStringLiteral("二格"), QStringLiteral("三格"),
                            QStringLiteral("四格"), QStringLiteral("五格"), QStringLiteral("六格")};
    // Tables of 6, 2, none, 6, 1 and 4 rows, each row's forms naming its word.
    const QList<int> sizes{6, 2, 0, 6, 1, 4};
    for (int round = 0; round < sizes.size(); ++round) {
        SCOPED_TRACE(round);
        const QString word = QStringLiteral("слово%1").arg(round);
        QVariantList rows;
        for (int i = 0; i < sizes[round]; ++i)
            rows.append(QVariantMap{{"label", cases[i]}, {"singular", word + u'-' + QString::number(i)}, {"plural", word}});
        root->setProperty("card", QVariantMap{{"isPronoun", round % 2 == 1},
                                              {"title", QStringLiteral("名词全变格")},
                                              {"subtitle", QStringLiteral("词性: NOUN")},
                                              {"normalForm", word},
                                              {"rows", rows}});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        root->setWidth(400 - 20 * round);
        pages().render();

        QList<QQuickItem *> shownRows;
        const std::function<void(QQuickItem *)> collect = [&](QQuickItem *item) {
            if (item->objectName().startsWith(u"declensionRow_") && zt::isShown(item))
                shownRows << item;
            for (QQuickItem *child : item->childItems())
                collect(child);
        };
        collect(root);
        std::sort(shownRows.begin(), shownRows.end(), [](QQuickItem *a, QQuickItem *b) { return a->y() < b->y(); });
        ASSERT_EQ(shownRows.size(), sizes[round]);
        for (int i = 0; i < sizes[round]; ++i) {
            EXPECT_EQ(shownRows[i]->objectName(), QStringLiteral("declensionRow_") + cases[i]);
            EXPECT_TRUE(zt::shownTexts(shownRows[i]).contains(word + u'-' + QString::number(i)))
                << zt::shownTexts(shownRows[i]).join(u'|').toStdString();
            // Laid out one under the other across the card as it is now.
            EXPECT_EQ(shownRows[i]->width(), shownRows[0]->width());
            EXPECT_LT(shownRows[i]->width(), root->width());
            if (i > 0)
                EXPECT_GE(shownRows[i]->y(), shownRows[i - 1]->y() + shownRows[i - 1]->height());
        }
    }
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

// A long form is shown whole in its column, on a phone's width as on a desktop's: the cells wrap
// rather than cut the form with an ellipsis.
TEST_F(LanguageToolsViewTest, TheDeclensionCardShowsLongFormsWhole)
{
    QQuickItem *root = pages().loadData(QByteArrayLiteral(
        "import QtQuick\nimport Zorkamo.Morphology\n"
        "Item {\n"
        "  id: host\n"
        "  property var card: ({})\n"
        "  DeclensionResultCard { objectName: \"card\"; width: host.width; card: host.card }\n"
        "}\n"));
    ASSERT_NE(root, nullptr) << pages().errors().join(u'\n').toStdString();
    const QString singular = QStringLiteral("достопримечательностью");
    const QString plural = QStringLiteral("достопримечательностями");
    root->setProperty("card", QVariantMap{{"isPronoun", false},
                                          {"title", QStringLiteral("名词全变格")},
                                          {"subtitle", QStringLiteral("词性: NOUN")},
                                          {"normalForm", QStringLiteral("достопримечательность")},
                                          {"rows", QVariantList{QVariantMap{{"label", QStringLiteral("五格")},
                                                                            {"singular", singular},
                                                                            {"plural", plural}}}}});
    for (const int width : {360, 420, 600, 1280}) {
        SCOPED_TRACE(width);
        root->setWidth(width);
        pages().render();
        QQuickItem *card = find(QStringLiteral("card"));
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(zt::clippedTexts(card), QStringList());
        QQuickItem *row = zt::findItem(card, QStringLiteral("declensionRow_五格"));
        ASSERT_NE(row, nullptr);
        const QStringList texts = zt::shownTexts(row);
        EXPECT_TRUE(texts.contains(singular)) << texts.join(u'|').toStdString();
        EXPECT_TRUE(texts.contains(plural)) << texts.join(u'|').toStdString();
        EXPECT_LE(row->x() + row->width(), card->width());
    }
}

// A long aspect partner stays inside the root card on a narrow window: its link breaks into lines
// and the search button beside it keeps its place in the card.
TEST_F(LanguageToolsViewTest, TheRootCardKeepsALongPartnerInsideTheCard)
{
    QQuickItem *root = pages().loadData(QByteArrayLiteral(
        "import QtQuick\nimport Zorkamo.Morphology\n"
        "Item {\n"
        "  id: host\n"
        "  property var card: ({})\n"
        "  RootAndPerfectivityResultCard { objectName: \"card\"; width: host.width; card: host.card }\n"
        "}\n"));
    ASSERT_NE(root, nullptr) << pages().errors().join(u'\n').toStdString();
    const QString pair = QStringLiteral("完成体: усовершенствоваться");
    root->setProperty("card", QVariantMap{{"root", QStringLiteral("соверш")},
                                          {"stem", QStringLiteral("совершенствова")},
                                          {"hasAspect", true},
                                          {"aspectName", QStringLiteral("未完成体")},
                                          {"hasPair", true},
                                          {"pairText", pair},
                                          {"pairWord", QStringLiteral("усовершенствоваться")},
                                          {"grammemes", QStringList{QStringLiteral("INFN"), QStringLiteral("impf")}}});
    const auto sceneBox = [](QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    for (const int width : {300, 360, 420, 1280}) {
        SCOPED_TRACE(width);
        root->setWidth(width);
        pages().render();
        QQuickItem *card = find(QStringLiteral("card"));
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(zt::clippedTexts(card), QStringList());
        QQuickItem *link = zt::findItem(card, QStringLiteral("pairLink"));
        QQuickItem *search = zt::findItem(card, QStringLiteral("pairSearchButton"));
        QQuickItem *box = zt::findItem(card, QStringLiteral("aspectBox"));
        ASSERT_TRUE(link && search && box);
        EXPECT_EQ(link->property("text").toString(), pair);
        const QRectF inner = sceneBox(box).adjusted(-0.5, -0.5, 0.5, 0.5);
        EXPECT_TRUE(inner.contains(sceneBox(link))) << sceneBox(link).right() << " > " << inner.right();
        EXPECT_TRUE(inner.contains(sceneBox(search).adjusted(0, 0, -search->property("trailingMargin").toDouble(), 0)))
            << sceneBox(search).right() << " > " << inner.right();
        EXPECT_LE(sceneBox(link).right(), sceneBox(search).left() + 0.5);
    }
}

// A verb analysed on a 320 px phone, at the largest and at the normal text size: the root card's
// aspect name stays inside its box, and the partner's link keeps its word whole (it breaks only
// between words) left of its search button. At the normal size "配对体" stays beside the link; at the
// largest it takes a line of its own above it.
TEST_F(LanguageToolsViewTest, TheRootCardReadsWholeOnANarrowPhoneAtEveryTextSize)
{
    const auto sceneBox = [](QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    openPage(Routes::morphologyAnalysis, QSize(320, 640));
    auto &morphology = controller<MorphologyAnalysisController>();
    for (const double scale : {1.6, 1.0}) {
        SCOPED_TRACE(testing::Message() << "at " << scale);
        ASSERT_TRUE(zt::setTextScale(pages(), scale));
        morphology.updateQuery(QStringLiteral("читать"));
        driveVoid(morphology.analyze());
        pages().render();
        QQuickItem *card = find("rootAspectCard");
        ASSERT_TRUE(zt::isShown(card));
        find("resultView")->setProperty("contentY", card->y());
        pages().render();
        QQuickItem *box = zt::findItem(card, QStringLiteral("aspectBox"));
        QQuickItem *link = zt::findItem(card, QStringLiteral("pairLink"));
        QQuickItem *caption = zt::findItem(card, QStringLiteral("pairCaption"));
        QQuickItem *search = zt::findItem(card, QStringLiteral("pairSearchButton"));
        ASSERT_TRUE(box && link && caption && search);
        EXPECT_EQ(zt::clippedTexts(card), QStringList());
        EXPECT_EQ(zt::textsPast(box), QStringList());
        EXPECT_EQ(link->property("text").toString(), QStringLiteral("完成体: прочитать"));
        const QFontMetricsF metrics(link->property("font").value<QFont>());
        EXPECT_LE(metrics.horizontalAdvance(QStringLiteral("прочитать")), link->width() + 0.5) << "the partner is broken inside the word";
        EXPECT_LE(sceneBox(link).right(), sceneBox(search).left() + 0.5);
        if (scale == 1.0)
            EXPECT_LT(sceneBox(caption).right(), sceneBox(link).left()) << "beside the link";
        else
            EXPECT_LE(sceneBox(caption).bottom(), sceneBox(link).top() + 0.5) << "above the link";
    }
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

// A long noun analysed on a 320 px phone at the largest text size: its normal form, its tagged
// word and its stem family's forms stay inside the card, each word drawn inside its own chip.
TEST_F(LanguageToolsViewTest, ALongNounsWordsStayInsideTheCardOnANarrowPhone)
{
    const auto sceneBox = [](QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    openPage(Routes::morphologyAnalysis, QSize(320, 640));
    ASSERT_TRUE(zt::setTextScale(pages(), 1.6));
    auto &morphology = controller<MorphologyAnalysisController>();
    morphology.updateQuery(QStringLiteral("достопримечательность"));
    driveVoid(morphology.analyze());
    pages().render();
    QQuickItem *card = find("smartCard");
    ASSERT_TRUE(zt::isShown(card));
    const QRectF outline = sceneBox(card).adjusted(-0.5, -0.5, 0.5, 0.5);
    for (const char *name : {"normalFormChip", "tagWord", "lexemeFormChip"}) {
        const QList<QQuickItem *> words = zt::findItems(card, QString::fromLatin1(name));
        ASSERT_FALSE(words.isEmpty()) << name;
        for (QQuickItem *word : words) {
            if (!zt::isShown(word))
                continue;
            const QString text = word->property("text").toString();
            EXPECT_TRUE(outline.contains(sceneBox(word))) << name << " " << text.toStdString() << " inside the card";
            QQuickItem *edit = word->inherits("QQuickTextEdit") ? word : zt::findItem(word, QStringLiteral("morphologyChipText"));
            ASSERT_NE(edit, nullptr) << name;
            EXPECT_LE(edit->property("contentWidth").toReal(), edit->width() + 0.5) << name << " " << text.toStdString();
            QQuickItem *chip = edit->parentItem();
            while (chip && !chip->inherits("QQuickRectangle"))
                chip = chip->parentItem();
            ASSERT_NE(chip, nullptr) << name;
            EXPECT_TRUE(sceneBox(chip).adjusted(-0.5, -0.5, 0.5, 0.5).contains(sceneBox(edit))) << name << " " << text.toStdString() << " inside its chip";
            EXPECT_EQ(zt::textsPast(word), QStringList()) << name;
        }
    }
}

TEST_F(LanguageToolsViewTest, TheSearchFieldKeepsCyrillicOnly)
{
    openPage(Routes::morphologyAnalysis, QSize(420, 760));
    QQuickItem *field = find("searchField");
    ASSERT_NE(field, nullptr);
    field->forceActiveFocus();
    for (const QChar ch : QStringLiteral("кн,и 3гиі")) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QGuiApplication::sendEvent(&pages().window(), &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QGuiApplication::sendEvent(&pages().window(), &release);
    }
    pages().render();
    EXPECT_EQ(field->property("text").toString(), QStringLiteral("книгиі"));
    EXPECT_EQ(controller<MorphologyAnalysisController>().query(), QStringLiteral("книгиі"));
}

TEST_F(LanguageToolsViewTest, DeclensionPageShowsTheTable)
{
    openPage(Routes::declension, QSize(420, 760));
    EXPECT_TRUE(shown("declensionPlaceholder"));
    EXPECT_FALSE(shown("declensionResult"));
    auto &declension = controller<DeclensionQueryController>();
    // What the learner typed: the field's text and the query it edits.
    find("declensionField")->setProperty("text", QStringLiteral("студент"));
    declension.updateQuery(QStringLiteral("студент"));
    driveVoid(declension.analyze());
    pages().render();
    EXPECT_TRUE(shown("declensionResult"));
    EXPECT_EQ(find("declensionSummary")->property("text").toString(), declension.summary());
    QStringList forms;
    for (int i = 1; i <= 6; ++i)
        forms << zt::shownTexts(find(QStringLiteral("declensionTableRow_%1").arg(i))).join(u'|');
    EXPECT_EQ(forms.first(), QStringLiteral("主格|студент"));
    EXPECT_EQ(forms.last(), QStringLiteral("前置格|студенте"));
    shoot(QStringLiteral("declension-table-phone"));
    resizeTo(QSize(1300, 800));
    EXPECT_EQ(find("declensionContent")->width(), 900);
    shoot(QStringLiteral("declension-table-desktop"));
}

// With the text at its largest on a small phone, the morphology page's start view keeps its texts
// inside the window: the features' descriptions wrap in their panel instead of widening it past
// the window's right edge, and the closing tagline no longer runs past both edges.
TEST_F(LanguageToolsViewTest, TheStartViewStaysInsideTheWindowAtTheLargestTextSize)
{
    resizeTo(QSize(360, 640));
    ASSERT_TRUE(zt::setTextScale(pages(), 1.6));
    openPage(Routes::morphologyAnalysis, QSize(360, 640));
    QQuickItem *start = zt::findShownItem(pages().window().contentItem(), QStringLiteral("initialView"));
    ASSERT_TRUE(start);
    int read = 0;
    for (QQuickItem *text : zt::visibleTextItems(start)) {
        if (text->property("font").value<QFont>().family().contains(QStringLiteral("Icons")))
            continue;
        const QRectF own = text->mapRectToScene(QRectF(0, 0, text->width(), text->height()));
        const qreal width = text->property("contentWidth").toReal();
        const qreal left = text->property("horizontalAlignment").toInt() == Qt::AlignHCenter ? own.center().x() - width / 2 : own.left();
        ++read;
        EXPECT_GE(left, -0.5) << text->property("text").toString().toStdString();
        EXPECT_LE(left + width, 360.5) << text->property("text").toString().toStdString();
    }
    EXPECT_GT(read, 5);
}

// The converter's hint is shown whole, wrapped in the field, at the view tests' three sizes, and
// goes once there is text.
TEST_F(LanguageToolsViewTest, TheConverterHintIsShownWhole)
{
    for (const QSize size : {QSize(400, 800), QSize(1280, 720), QSize(1920, 1080)}) {
        SCOPED_TRACE(size.width());
        openPage(Routes::handwriting, size);
        auto &converter = controller<HandwritingController>();
        converter.clearText();
        pages().render();
        QQuickItem *window = pages().window().contentItem();
        QQuickItem *hint = zt::findShownItem(window, QStringLiteral("handwritingPlaceholder"));
        ASSERT_TRUE(hint);
        EXPECT_EQ(hint->property("text").toString(), QStringLiteral("在这里输入或粘贴你想转换成手写体的俄语内容..."));
        EXPECT_EQ(zt::clippedTexts(hint), QStringList());
        QQuickItem *scroll = zt::findShownItem(window, QStringLiteral("handwritingScroll"));
        ASSERT_TRUE(scroll);
        EXPECT_LE(hint->property("contentWidth").toDouble(), hint->width() + 0.5);
        EXPECT_LE(hint->implicitHeight(), scroll->height() + 0.5) << "the wrapped hint fits the field";
        converter.setInputText(QStringLiteral("Привет"));
        pages().render();
        EXPECT_FALSE(zt::isShown(hint));
    }
}

// The field and the controller's text follow each other both ways: typing mirrors into the
// controller, and the chips replace what was typed.
TEST_F(LanguageToolsViewTest, TheConverterFieldAndItsChipsFollowEachOther)
{
    openPage(Routes::handwriting, QSize(420, 1400));
    auto &converter = controller<HandwritingController>();
    QQuickItem *field = find("handwritingField");
    ASSERT_NE(field, nullptr);
    const auto type = [&](const QString &text) {
        field->forceActiveFocus();
        for (const QChar ch : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QGuiApplication::sendEvent(&pages().window(), &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QGuiApplication::sendEvent(&pages().window(), &release);
        }
        pages().render();
    };
    type(QStringLiteral("Мир"));
    EXPECT_EQ(converter.inputText(), QStringLiteral("Мир"));
    tap(find("clearTextChip"));
    EXPECT_EQ(converter.inputText(), QString());
    EXPECT_EQ(field->property("text").toString(), QString()) << "cleared after typing";
    type(QStringLiteral("Да"));
    EXPECT_EQ(converter.inputText(), QStringLiteral("Да"));
    tap(find("defaultTextChip"));
    EXPECT_EQ(field->property("text").toString(), HandwritingController::defaultText()) << "replaced after typing";
    EXPECT_EQ(converter.inputText(), HandwritingController::defaultText());
}

// On a short window the converter's text box reaches below the page's visible part: the line the
// learner types in it stays in sight, and so does the caret walked back up with the keys.
TEST_F(LanguageToolsViewTest, AShortWindowKeepsTheConverterCaretInSight)
{
    const QStringList lines{QStringLiteral("Здравствуйте!"), QStringLiteral("Как у вас дела?"), QStringLiteral("Я пишу письмо другу."),
                            QStringLiteral("Сегодня хорошая погода."), QStringLiteral("Мы гуляем в парке."), QStringLiteral("Вечером я читаю."),
                            QStringLiteral("Завтра мы едем на дачу."), QStringLiteral("Там растут яблоки."), QStringLiteral("Бабушка печёт пироги."),
                            QStringLiteral("Приезжай к нам летом!"), QStringLiteral("До свидания!"), QStringLiteral("Ваш Иван.")};
    for (const QSize size : {QSize(760, 360), QSize(1280, 480)}) {
        SCOPED_TRACE(size.width() * 10000 + size.height());
        openPage(Routes::handwriting, size);
        controller<HandwritingController>().clearText();
        pages().render();
        QQuickItem *field = zt::findShownItem(pages().window().contentItem(), QStringLiteral("handwritingField"));
        ASSERT_NE(field, nullptr);
        const auto settle = [this] { pages().render(); };
        ASSERT_TRUE(zt::tapAtTheColumnsFoot(pages(), field, settle));
        const QStringList faults = zt::typeWatchingTheCaret(pages(), field, lines, settle);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    }
}

TEST_F(LanguageToolsViewTest, ConverterPaperAndPickers)
{
    attachOverlay();
    openPage(Routes::handwriting, QSize(420, 1400));
    auto &converter = controller<HandwritingController>();
    EXPECT_TRUE(shown("emptyPreview"));
    EXPECT_TRUE(shown("phoneActions"));
    EXPECT_FALSE(shown("tabletActions"));
    tap(find("defaultTextChip"));
    EXPECT_EQ(converter.inputText(), HandwritingController::defaultText());
    EXPECT_EQ(find("handwritingField")->property("text").toString(), HandwritingController::defaultText());
    EXPECT_FALSE(shown("emptyPreview"));
    EXPECT_TRUE(shown("handwrittenText"));

    tap(find("tool_paper"));
    time.advance(1s);
    pages().render();
    QQuickItem *window = pages().window().contentItem();
    tap(zt::findItem(window, QStringLiteral("paperColour_1")));
    EXPECT_EQ(converter.backgroundColor(), HandwritingController::paperColors().at(1));
    EXPECT_TRUE(zt::isShown(zt::findItem(window, QStringLiteral("sheetTitle")))) << "a colour keeps it open";
    // The rulings' icons are the icon font's, by name, and the current ruling is checked.
    const QStringList sheetTexts = zt::shownTexts(window);
    for (const char *icon : {"crop_portrait", "format_align_justify", "grid_on", "more_horiz", "check"}) {
        EXPECT_TRUE(sheetTexts.contains(QString::fromLatin1(icon))) << icon;
        EXPECT_TRUE(zt::iconFontHas(QString::fromLatin1(icon))) << icon;
    }
    for (int style = 0; style < 4; ++style) {
        if (style > 0) {
            tap(find("tool_paper"));
            time.advance(1s);
        }
        tap(zt::findItem(window, QStringLiteral("paperStyle_%1").arg(style)));
        time.advance(1s);
        pages().render();
        EXPECT_EQ(converter.paperStyleValue(), style);
        EXPECT_FALSE(zt::isShown(zt::findItem(window, QStringLiteral("sheetTitle")))) << "a ruling closes it";
        shoot(QStringLiteral("handwriting-paper-%1-phone").arg(paperStyleText(PaperStyle(style)).section(u'.', 1)));
    }
    // The ruling repaints for its style, not for the paper's colour.
    auto *ruling = qobject_cast<PaperPainter *>(find("paperRuling"));
    ASSERT_NE(ruling, nullptr);
    const int paints = ruling->paintCount();
    converter.changeBackgroundColor(HandwritingController::paperColors().at(2));
    pages().render();
    EXPECT_EQ(ruling->paintCount(), paints);

    // The last ink stands alone on the second line of circles, and takes its tap.
    tap(find("tool_ink"));
    time.advance(1s);
    pages().render();
    QQuickItem *lastInk = zt::findItem(window, QStringLiteral("inkColour_5"));
    ASSERT_TRUE(lastInk && zt::isShown(lastInk));
    EXPECT_GT(lastInk->mapToScene(QPointF(0, 0)).y(), zt::findItem(window, QStringLiteral("inkColour_0"))->mapToScene(QPointF(0, 0)).y());
    tap(lastInk);
    time.advance(1s);
    pages().render();
    EXPECT_EQ(converter.fontColor(), HandwritingController::inkColors().at(5));
    EXPECT_FALSE(zt::isShown(zt::findItem(window, QStringLiteral("sheetTitle")))) << "an ink closes it";
    converter.changeFontColor(HandwritingController::inkColors().at(0));

    tap(find("tool_size"));
    time.advance(1s);
    pages().render();
    EXPECT_EQ(zt::findItem(window, QStringLiteral("fontSizeLabel"))->property("text").toString(), QStringLiteral("24 px"));

    resizeTo(QSize(1300, 800));
    EXPECT_TRUE(shown("tabletActions"));
    EXPECT_FALSE(shown("phoneActions"));
    shoot(QStringLiteral("handwriting-converter-desktop"));
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

// A drag down by a sheet's title, by one of its swatches or labels, or from a band along its edges
// (its padding) closes it once it passes a quarter of its height, the sheet following the pointer
// all the way; a shorter slow drag lets it go back.
// The converter's pickers and the tracing canvas's brush sheets alike; a short quick swipe down
// closes either.
TEST_F(LanguageToolsViewTest, ADragDownByTheHandleClosesASheet)
{
    struct Sheet
    {
        QString route;
        QSize size;
        const char *tool;
        const char *title;
        const char *swatch;
    };
    struct Drag
    {
        double share;
        int stepMs; // 20 steps: 0.1 of the sheet in 0.8 s is slow, in 20 ms a swipe
        bool swipe;
    };
    attachOverlay();
    for (const Sheet &c : {Sheet{Routes::handwriting, {420, 1400}, "tool_paper", "sheetTitle", "paperColour_1"},
                           Sheet{Routes::handwritingPractice, {420, 900}, "brushSizeTool", "practiceSheetTitle", "brushSizeLabel"}}) {
        SCOPED_TRACE(c.route.toStdString());
        openPage(c.route, c.size);
        QQuickWindow *window = &pages().window();
        for (const auto &[start, d] : {std::pair{c.title, Drag{0.1, 40, false}}, std::pair{c.title, Drag{0.1, 1, true}},
                                       std::pair{c.title, Drag{0.5, 5, false}}, std::pair{c.swatch, Drag{0.1, 40, false}},
                                       std::pair{c.swatch, Drag{0.1, 1, true}}, std::pair{c.swatch, Drag{0.5, 5, false}},
                                       // Bands along the sheet's edges, in its padding.
                                       std::pair{"top band", Drag{0.1, 40, false}}, std::pair{"top band", Drag{0.5, 5, false}},
                                       std::pair{"left side", Drag{0.5, 5, false}}, std::pair{"right side", Drag{0.5, 5, false}},
                                       std::pair{"bottom band", Drag{0.5, 5, false}}}) {
            const double share = d.share;
            const bool closes = share > 0.25 || d.swipe;
            SCOPED_TRACE(testing::Message() << "from " << start << ", " << share << " in steps of " << d.stepMs << " ms");
            tap(find(c.tool));
            time.advance(1s);
            pages().render();
            QQuickItem *grip = zt::findItem(window->contentItem(), QString::fromLatin1(zt::isSheetEdge(start) ? c.title : start));
            ASSERT_TRUE(grip && zt::isShown(grip));
            QQuickItem *sheet = grip;
            while (sheet->parentItem() && !sheet->inherits("QQuickPopupItem"))
                sheet = sheet->parentItem();
            const auto top = [sheet] { return sheet->mapToScene(QPointF(0, 0)).y(); };
            const qreal resting = top();
            const int dy = int(sheet->height() * share);
            const QPoint from = zt::isSheetEdge(start) ? zt::sheetEdgePoint(grip, start)
                                                       : grip->mapToScene(QPointF(grip->width() / 2, grip->height() / 2)).toPoint();
            QTest::mousePress(window, Qt::LeftButton, {}, from, 20);
            for (int step = 1; step <= 20; ++step)
                QTest::mouseMove(window, from + QPoint(0, dy * step / 20), d.stepMs);
            EXPECT_NEAR(top() - resting, dy, 12) << "the sheet follows the pointer";
            QTest::mouseRelease(window, Qt::LeftButton, {}, from + QPoint(0, dy), d.stepMs);
            time.advance(1s);
            pages().render();
            EXPECT_EQ(zt::isShown(zt::findItem(window->contentItem(), QString::fromLatin1(c.title))), !closes);
            if (!closes) {
                EXPECT_NEAR(top(), resting, 0.5) << "back in place";
                // A tap above the sheet, on the dimmed page, closes it.
                QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(10, 10));
                time.advance(1s);
                pages().render();
            }
        }
    }
}

// On a narrow window the paper colours scroll sideways; however the sheet was closed with them
// scrolled, it opens again at the first colour.
TEST_F(LanguageToolsViewTest, AReopenedPaperSheetStartsAtItsFirstColour)
{
    attachOverlay();
    openPage(Routes::handwriting, QSize(320, 1000));
    QQuickWindow *window = &pages().window();
    const std::function<void()> closes[] = {
        [window] { QTest::keyClick(window, Qt::Key_Escape); },
        [window] { QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(10, 10)); },
    };
    for (size_t way = 0; way < std::size(closes); ++way) {
        SCOPED_TRACE(way);
        tap(find("tool_paper"));
        time.advance(1s);
        pages().render();
        QQuickItem *colours = zt::findItem(window->contentItem(), QStringLiteral("paperColours"));
        ASSERT_TRUE(zt::isShown(colours));
        ASSERT_GT(colours->property("contentWidth").toReal(), colours->width()) << "the colours scroll at this size";
        colours->setProperty("contentX", colours->property("contentWidth").toReal() - colours->width());
        pages().render();
        closes[way]();
        time.advance(1s);
        pages().render();
        ASSERT_FALSE(zt::isShown(colours));
        tap(find("tool_paper"));
        time.advance(1s);
        pages().render();
        EXPECT_EQ(colours->property("contentX").toReal(), 0.0);
        QTest::keyClick(window, Qt::Key_Escape);
        time.advance(1s);
        pages().render();
    }
}

// The converter's pickers follow a drag down that starts on what they offer, as on their handle: a
// ruling, a paper colour, an ink or a face dragged down takes the sheet away and is not picked; a
// tap still picks.
TEST_F(LanguageToolsViewTest, APickerGoesAwayByADragFromItsRows)
{
    attachOverlay();
    openPage(Routes::handwriting, QSize(420, 1400));
    auto &converter = controller<HandwritingController>();
    QQuickWindow *window = &pages().window();
    const auto sheetShown = [&] { return zt::isShown(zt::findItem(window->contentItem(), QStringLiteral("sheetTitle"))); };
    const auto choices = [&] {
        return std::tuple(converter.paperStyleValue(), converter.backgroundColor().rgba(), converter.fontColor().rgba(),
                          converter.selectedFont());
    };
    for (const auto &[tool, start] : {std::pair("tool_paper", "paperStyle_2"), std::pair("tool_paper", "paperColour_3"),
                                      std::pair("tool_ink", "inkColour_4"), std::pair("tool_font", "font_GreatVibes")}) {
        SCOPED_TRACE(start);
        tap(find(QString::fromLatin1(tool)));
        time.advance(1s);
        pages().render();
        ASSERT_TRUE(sheetShown());
        QQuickItem *item = zt::findItem(window->contentItem(), QString::fromLatin1(start));
        QQuickItem *grip = zt::findItem(window->contentItem(), QStringLiteral("sheetGrip"));
        ASSERT_TRUE(item && zt::isShown(item) && grip);
        QQuickItem *sheet = grip->parentItem()->parentItem();
        const auto top = [sheet] { return sheet->mapToScene(QPointF(0, 0)).y(); };
        const qreal resting = top();
        const auto before = choices();
        const int dy = int(sheet->height() * 0.3);
        const QPoint from = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        QTest::mousePress(window, Qt::LeftButton, {}, from, 20);
        for (int step = 1; step <= 20; ++step)
            QTest::mouseMove(window, from + QPoint(0, dy * step / 20), 40);
        EXPECT_NEAR(top() - resting, dy, 12) << "the sheet follows the pointer";
        QTest::mouseRelease(window, Qt::LeftButton, {}, from + QPoint(0, dy), 40);
        time.advance(1s);
        pages().render();
        EXPECT_FALSE(sheetShown()) << "past a quarter the sheet goes";
        EXPECT_EQ(choices(), before) << "and the row dragged is not picked";
    }
    tap(find("tool_paper"));
    time.advance(1s);
    pages().render();
    tap(zt::findItem(window->contentItem(), QStringLiteral("paperStyle_2")));
    EXPECT_EQ(converter.paperStyleValue(), 2) << "a tap still picks";
}

// On a short window (a phone held sideways, a low desktop window) each picker of the converter and
// each brush sheet of the tracing canvas stays inside it: its title stays in sight, what it offers
// scrolls under the title so that the last choice comes into reach and takes its tap, and a drag
// down from its side margin or its foot still takes it away.
TEST_F(LanguageToolsViewTest, OnAShortWindowEverySheetKeepsItsChoicesInReach)
{
    struct Sheet
    {
        QString route;
        const char *tool;
        const char *title;
        const char *last; // the choice at the sheet's foot
        std::function<bool()> picked; // whether a tap on `last` took
    };
    const auto converter = [this]() -> HandwritingController & { return controller<HandwritingController>(); };
    const Sheet sheets[] = {
        {Routes::handwriting, "tool_paper", "sheetTitle", "paperStyle_3", [&] { return converter().paperStyleValue() == 3; }},
        {Routes::handwriting, "tool_ink", "sheetTitle", "inkColour_5",
         [&] { return converter().fontColor() == HandwritingController::inkColors().at(5); }},
        {Routes::handwriting, "tool_font", "sheetTitle", "font_GreatVibes", [&] { return converter().selectedFont() == QStringLiteral("GreatVibes"); }},
        {Routes::handwriting, "tool_size", "sheetTitle", "fontSizeLabel", nullptr},
        {Routes::handwritingPractice, "brushSizeTool", "practiceSheetTitle", "brushSizeLabel", nullptr},
        {Routes::handwritingPractice, "colourTool", "practiceSheetTitle", "lastBrushColour", nullptr},
        {Routes::handwritingPractice, "opacityTool", "practiceSheetTitle", "opacityLabel", nullptr},
    };
    attachOverlay();
    for (const QSize size : {QSize(760, 360), QSize(1280, 520)}) {
        for (const Sheet &s : sheets) {
            SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height() << " " << s.tool);
            if (zf::Router::instance().currentRoute() != s.route || pages().window().size() != size)
                openPage(s.route, size);
            QQuickWindow *window = &pages().window();
            const QRectF sight(QPointF(), QSizeF(window->size()));
            const auto inWindow = [&](const char *name) { return zt::findItem(window->contentItem(), QString::fromLatin1(name)); };
            const auto rectOf = [](QQuickItem *target) { return target->mapRectToScene(QRectF(0, 0, target->width(), target->height())); };
            const auto open = [&] {
                // The tool of the layout on show (the narrow and the wide ones each have theirs).
                QQuickItem *tool = nullptr;
                const std::function<void(QQuickItem *)> look = [&](QQuickItem *item) {
                    for (QQuickItem *child : item->childItems()) {
                        const QString name = child->objectName();
                        if (!tool && zt::isShown(child) && (name == QString::fromLatin1(s.tool) || name == QStringLiteral("side_") + QString::fromLatin1(s.tool)))
                            tool = child;
                        look(child);
                    }
                };
                look(window->contentItem());
                ASSERT_TRUE(zt::isShown(tool));
                // The page scrolls the tool into sight first, as the learner would.
                for (QQuickItem *up = tool->parentItem(); up && !sight.contains(rectOf(tool)); up = up->parentItem())
                    if (up->inherits("QQuickFlickable")) {
                        const qreal below = rectOf(tool).bottom() - rectOf(up).bottom();
                        if (below > 0)
                            up->setProperty("contentY", up->property("contentY").toReal() + below + 8);
                        pages().render();
                    }
                tap(tool);
                time.advance(1s);
                pages().render();
            };
            open();
            QQuickItem *title = inWindow(s.title);
            ASSERT_TRUE(zt::isShown(title));
            QQuickItem *sheet = title;
            while (sheet->parentItem() && !sheet->inherits("QQuickPopupItem"))
                sheet = sheet->parentItem();
            EXPECT_TRUE(sight.contains(rectOf(sheet))) << "the sheet stands inside the window";
            EXPECT_TRUE(sight.contains(rectOf(title)));
            QQuickItem *last = QByteArray(s.last) == "lastBrushColour"
                                   ? inWindow(qPrintable(QStringLiteral("brushColour_%1").arg(HandwritingPracticeController::brushColors().size() - 1)))
                                   : inWindow(s.last);
            ASSERT_TRUE(zt::isShown(last));
            // Drags up the middle of the sheet bring its foot in.
            for (int drag = 0; drag < 3 && !sight.contains(rectOf(last)); ++drag) {
                const QPoint from = sheet->mapToScene(QPointF(sheet->width() / 2, sheet->height() / 2)).toPoint();
                QTest::mousePress(window, Qt::LeftButton, {}, from, 20);
                for (int step = 1; step <= 10; ++step)
                    QTest::mouseMove(window, from - QPoint(0, step * 10), 16);
                QTest::mouseRelease(window, Qt::LeftButton, {}, from - QPoint(0, 100), 16);
                time.advance(1s);
                pages().render();
            }
            EXPECT_TRUE(sight.contains(rectOf(last))) << "the last choice comes into reach";
            EXPECT_TRUE(sight.contains(rectOf(title))) << "under the title, which stays";
            if (s.picked) {
                tap(last);
                time.advance(1s);
                pages().render();
                EXPECT_TRUE(s.picked()) << "and takes its tap";
                if (zt::isShown(title)) {
                    QTest::keyClick(window, Qt::Key_Escape);
                    time.advance(1s);
                    pages().render();
                }
            } else {
                QTest::keyClick(window, Qt::Key_Escape);
                time.advance(1s);
                pages().render();
            }
            ASSERT_FALSE(zt::isShown(title));
            // A slow drag past a quarter of the sheet, or a quick swipe where the window ends sooner.
            for (const char *edge : {"left side", "foot"}) {
                SCOPED_TRACE(edge);
                open();
                ASSERT_TRUE(zt::isShown(title));
                const qreal resting = sheet->mapToScene(QPointF(0, 0)).y();
                const QRectF box = rectOf(sheet);
                const QPoint at = QByteArray(edge) == "foot" ? QPointF(box.center().x(), box.bottom() - 16).toPoint()
                                                             : zt::sheetEdgePoint(title, edge);
                const int far = int(sheet->height() * 0.4);
                const int dy = std::min(far, window->height() - 2 - at.y());
                const int stepMs = dy < far ? 1 : 5;
                QTest::mousePress(window, Qt::LeftButton, {}, at, 20);
                for (int step = 1; step <= 20; ++step)
                    QTest::mouseMove(window, at + QPoint(0, dy * step / 20), stepMs);
                EXPECT_NEAR(sheet->mapToScene(QPointF(0, 0)).y() - resting, dy, 12) << "the sheet follows the pointer";
                QTest::mouseRelease(window, Qt::LeftButton, {}, at + QPoint(0, dy), stepMs);
                time.advance(1s);
                pages().render();
                EXPECT_FALSE(zt::isShown(title)) << "it goes";
                if (zt::isShown(title)) {
                    QTest::keyClick(window, Qt::Key_Escape);
                    time.advance(1s);
                    pages().render();
                }
            }
        }
    }
}

// Going back (Escape or Back) while a dialog or a sheet of these pages is open closes it, not the page.
TEST_F(LanguageToolsViewTest, EscapeClosesTheOpenDialogAndLeavesThePage)
{
    struct Case
    {
        QString route;
        const char *opener;
        const char *inside;
        bool back = false; // Back closes it as well as Escape
    };
    attachOverlay();
    const QSize size(420, 900);
    for (const Case &c : {Case{Routes::morphologyAnalysis, "helpButton", "helpStartButton"},
                          Case{Routes::handwriting, "tool_paper", "sheetTitle", true},
                          Case{Routes::handwriting, "tool_size", "fontSizeLabel", true},
                          Case{Routes::handwritingPractice, "helpButton", "startCreating"},
                          Case{Routes::handwritingPractice, "settingsButton", "settingsDone"},
                          Case{Routes::handwritingPractice, "opacityTool", "practiceSheetTitle"}}) {
        SCOPED_TRACE(c.inside);
        openPage(c.route, size);
        QQuickWindow *window = &pages().window();
        const auto open = [&] { return zt::isShown(zt::findItem(window->contentItem(), QString::fromLatin1(c.inside))); };
        for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Back}) {
            if (key == Qt::Key_Back && !c.back)
                continue;
            SCOPED_TRACE(key);
            tap(find(QString::fromLatin1(c.opener)));
            time.advance(1s);
            pages().render();
            ASSERT_TRUE(open());
            QTest::keyClick(window, key);
            time.advance(1s);
            pages().render();
            EXPECT_FALSE(open());
            EXPECT_EQ(zf::Router::instance().currentRoute(), c.route) << "the page stays";
        }
    }
}

TEST_F(LanguageToolsViewTest, ConverterExportsTheTextAloneAtThreeTimesItsSize)
{
    openPage(Routes::handwriting, QSize(420, 1400));
    auto &converter = controller<HandwritingController>();
    tap(find("exportButton"));
    letSharesRun();
    EXPECT_EQ(toastMessages(), QStringList{QStringLiteral("请先输入要分享的文本")});
    EXPECT_TRUE(sheet->requests.isEmpty());
    EXPECT_TRUE(temporaryPictures().isEmpty());

    converter.setInputText(QStringLiteral("Привет!"));
    converter.changeBackgroundColor(HandwritingController::paperColors().at(3));
    converter.changePaperStyle(PaperStyle::grid);
    pages().render();
    QQuickItem *text = find("previewText");
    driveVoid(converter.shareAsImage(text));
    ASSERT_EQ(sheet->requests.size(), 1);
    const ShareRequest &request = sheet->requests.first();
    EXPECT_EQ(request.subject, QStringLiteral("俄语手写体分享"));
    EXPECT_EQ(request.text, QStringLiteral("我的俄语手写体练习 - Привет!"));
    ASSERT_EQ(request.files.size(), 1);
    EXPECT_TRUE(QFileInfo(request.files.first()).fileName().startsWith(QStringLiteral("handwriting_")));
    QImage picture;
    ASSERT_TRUE(picture.loadFromData(sheet->fileBytes.first().first(), "PNG"));
    EXPECT_EQ(picture.size(), QSize(qCeil(text->width() * 3), qCeil(text->height() * 3)));
    EXPECT_EQ(qAlpha(picture.pixel(picture.width() - 2, picture.height() - 2)), 0) << "transparent beside the glyphs";
    bool inked = false;
    for (int x = 0; x < picture.width() && !inked; ++x)
        for (int y = 0; y < picture.height() && !inked; ++y)
            inked = qAlpha(picture.pixel(x, y)) > 0;
    EXPECT_TRUE(inked);
    EXPECT_EQ(temporaryPictures(), QStringList{QFileInfo(request.files.first()).fileName()})
        << "the picture stays in the temporary folder after its share";
}

// A second tap on the share button while the picture is being made offers nothing more: one
// sheet for the converter and for the tracing canvas; once the share has ended, a tap shares again.
TEST_F(LanguageToolsViewTest, ASecondShareTapWhileThePictureIsMadeOpensNoSecondSheet)
{
    const std::vector<ShareCase> cases = shareCases(QSize(420, 1400));
    // Waits for the share the test expects, then lets a second one, had a tap begun it, run too.
    const auto settleShares = [&](qsizetype expected) {
        until([&] { return sheet->requests.size() >= expected; });
        letSharesRun();
    };
    for (const ShareCase &c : cases) {
        SCOPED_TRACE(c.route.toStdString());
        openPage(c.route, c.size);
        c.fill();
        sheet->requests.clear();
        tap(find(c.button));
        tap(find(c.button));
        settleShares(1);
        EXPECT_EQ(sheet->requests.size(), 1);
        EXPECT_EQ(toastMessages(), QStringList());
        tap(find(c.button));
        settleShares(2);
        EXPECT_EQ(sheet->requests.size(), 2) << "the next tap after the share shares again";
        zf::Router::instance().back();
        time.advance(1s);
    }
}

// The share dialog comes over the whole window, its barrier over the button that opened it: a
// double click on the share button of the converter or of the tracing canvas leaves it open.
TEST_F(LanguageToolsViewTest, ADoubleClickOnAShareButtonLeavesTheShareDialogOpen)
{
    ShareUtils::setShareSheet(std::make_shared<DesktopShareSheet>());
    QQmlComponent component(&pages().engine());
    component.setData("import QtQuick\nimport Zorkamo.Widgets\nDialogHost { anchors.fill: parent }", QUrl());
    std::unique_ptr<QQuickItem> dialogs(qobject_cast<QQuickItem *>(component.beginCreate(pages().engine().rootContext())));
    ASSERT_NE(dialogs, nullptr) << component.errorString().toStdString();
    dialogs->setParentItem(pages().window().contentItem());
    component.completeCreate();
    const std::vector<ShareCase> cases = shareCases(QSize(1280, 720));
    const auto dialogShown = [&] {
        return zt::findShownItem(pages().window().contentItem(), QStringLiteral("shareCard")) != nullptr;
    };
    for (const ShareCase &c : cases) {
        SCOPED_TRACE(c.route.toStdString());
        openPage(c.route, c.size);
        c.fill();
        QQuickItem *button = find(c.button);
        ASSERT_NE(button, nullptr);
        const QPoint at = button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint();
        // A learner's double click: the dialog the first click brought is drawn before the second
        // comes, within the double-click interval (QTest moves its clock past it after a release).
        QTest::mouseClick(&pages().window(), Qt::LeftButton, {}, at);
        QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;
        for (int i = 0; i < 10 && !dialogShown(); ++i) {
            time.advance(HandwritingPicture::settle);
            pages().render();
            zt::runUntil(dialogShown, 20ms);
        }
        ASSERT_TRUE(dialogShown());
        pages().render();
        QTest::mouseClick(&pages().window(), Qt::LeftButton, {}, at);
        letSharesRun();
        EXPECT_TRUE(dialogShown()) << "the second click closed the share dialog";
        tap(zt::findShownItem(pages().window().contentItem(), QStringLiteral("closeShareButton")));
        until([&] { return !dialogShown(); });
        zf::Router::instance().back();
        time.advance(1s);
    }
}

TEST_F(LanguageToolsViewTest, ThePictureIsNeverWrittenThroughAPlantedFile)
{
    const QString planted = zf::Folders::temporary() + QStringLiteral("/handwriting_") + QString::number(time.clock.nowMs())
        + QStringLiteral(".png");
    QDir().mkpath(zf::Folders::temporary());
    ASSERT_TRUE(QFile::link(zf::Folders::temporary() + QStringLiteral("/elsewhere"), planted));
    EXPECT_THROW(HandwritingPicture::write(QImage(4, 4, QImage::Format_ARGB32), QStringLiteral("handwriting_")), std::runtime_error);
    EXPECT_FALSE(QFile::exists(zf::Folders::temporary() + QStringLiteral("/elsewhere")));
}

// Going back while the picture is still to be made drops the share, on the converter and on the
// tracing canvas: no sheet, and no failure shown on the page the learner went back to.
TEST_F(LanguageToolsViewTest, LeavingAPageWhileItsPictureIsMadeShowsNoFailure)
{
    for (const ShareCase &c : shareCases(QSize(420, 1400))) {
        SCOPED_TRACE(c.route.toStdString());
        openPage(Routes::declension, QSize(420, 800));
        toasts->clear();
        openPage(c.route, c.size);
        c.fill();
        sheet->requests.clear();
        tap(find(c.button));
        zf::Router::instance().back();
        letSharesRun();
        EXPECT_EQ(zf::Router::instance().currentRoute(), Routes::declension);
        EXPECT_TRUE(toastMessages().isEmpty()) << toastMessages().join(u'|').toStdString();
        EXPECT_TRUE(sheet->requests.isEmpty());
    }
}

TEST_F(LanguageToolsViewTest, PracticeLayoutsOfferTheFiveActions)
{
    for (const ScreenCase &c : kScreens) {
        SCOPED_TRACE(c.size.width() * 10000 + c.size.height());
        if (&c == &kScreens[0])
            openPage(Routes::handwritingPractice, c.size);
        else
            resizeTo(c.size);
        EXPECT_EQ(shown("sidePanel"), c.tabletLandscape);
        EXPECT_EQ(shown("bottomTools"), !c.tabletLandscape);
        EXPECT_EQ(shown("actionCapsule"), !c.tabletLandscape);
    }
    resizeTo(QSize(1280, 720)); // the host's first window
    EXPECT_TRUE(shown("sidePanel"));
    QStringList actions;
    for (const char *name : {"resetButton", "undoButton", "redoButton", "shareButton", "settingsButton"})
        if (shown(QStringLiteral("side_") + QString::fromLatin1(name)))
            actions << QString::fromLatin1(name);
    EXPECT_EQ(actions.size(), 5) << actions.join(u' ').toStdString();
    EXPECT_EQ(find("practicePhrase")->property("text").toString(), QStringLiteral("Привет"));
}

TEST_F(LanguageToolsViewTest, TraceUndoRedoResetCycleAndShare)
{
    openPage(Routes::handwritingPractice, QSize(420, 800));
    auto &practice = controller<HandwritingPracticeController>();
    QQuickItem *surface = find("drawingSurface");
    ASSERT_NE(surface, nullptr);

    tap(find("shareButton"));
    letSharesRun();
    EXPECT_EQ(toastMessages(), QStringList{QStringLiteral("画板为空，无法分享")});
    EXPECT_TRUE(sheet->requests.isEmpty());

    drag(surface, {{40, 60}, {60, 80}, {90, 70}, {120, 110}, {150, 90}});
    ASSERT_EQ(practice.strokeCount(), 1);
    EXPECT_GE(practice.strokes().first().size(), 3);
    EXPECT_NEAR(practice.strokes().first().first().x(), 40, 1) << "in the canvas's own coordinates";
    drag(surface, {{60, 160}, {100, 200}, {140, 170}});
    EXPECT_EQ(practice.strokeCount(), 2);
    tap(find("undoButton"));
    EXPECT_EQ(practice.strokeCount(), 1);
    tap(find("redoButton"));
    EXPECT_EQ(practice.strokeCount(), 2);
    tap(find("nextPhraseButton"));
    EXPECT_EQ(find("practicePhrase")->property("text").toString(), QStringLiteral("Спасибо"));
    tap(find("gridTool"));
    EXPECT_TRUE(practice.showGrid());
    shoot(QStringLiteral("handwriting-practice-traced-phone"));

    practice.toggleGrid(false);
    theme->toggleTheme();
    pages().render();
    {
        // The canvas the learner sees turns dark with the theme, not only the shared picture.
        pages().render();
        const QImage window = pages().render();
        const QPoint blank = surface->mapToScene(QPointF(surface->width() - 30, surface->height() / 2)).toPoint();
        EXPECT_EQ(window.pixelColor(blank).rgb() & 0xFFFFFF, DrawingSurface::darkBackground & 0xFFFFFF);
    }
    driveVoid(practice.sharePractice(surface));
    theme->toggleTheme();
    ASSERT_EQ(sheet->requests.size(), 1);
    EXPECT_EQ(sheet->requests.first().subject, QStringLiteral("俄语手写练习分享"));
    EXPECT_EQ(sheet->requests.first().text, QStringLiteral("我的俄语手写练习 - Спасибо"));
    QImage picture;
    ASSERT_TRUE(picture.loadFromData(sheet->fileBytes.first().first(), "PNG"));
    EXPECT_EQ(picture.size(), QSize(qCeil(surface->width() * 3), qCeil(surface->height() * 3)));
    EXPECT_EQ(QColor(picture.pixel(picture.width() - 5, 7)).rgb() & 0xFFFFFF, DrawingSurface::darkBackground & 0xFFFFFF)
        << "the dark background";
    const QString shared = QFileInfo(sheet->requests.first().files.value(0)).fileName();
    EXPECT_TRUE(shared.startsWith(QStringLiteral("handwriting_practice_"))) << shared.toStdString();
    EXPECT_EQ(temporaryPictures(), QStringList{shared})
        << "the picture stays in the temporary folder after its share";

    tap(find("resetButton"));
    EXPECT_EQ(practice.strokeCount(), 0);
    EXPECT_EQ(practice.redoCount(), 0);

    resizeTo(QSize(1280, 720));
    drag(surface, {{100, 100}, {200, 150}, {300, 120}});
    shoot(QStringLiteral("handwriting-practice-traced-1280"));
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

// The shared tracing is drawn anew at three times its size, not the canvas as the screen shows it
// blown up: the ink keeps edges as fine as the screen's own. The text names the phrase shown when
// the picture is taken.
TEST_F(LanguageToolsViewTest, TheSharedTracingIsDrawnAtThreeTimesItsSize)
{
    openPage(Routes::handwritingPractice, QSize(420, 800));
    auto &practice = controller<HandwritingPracticeController>();
    QQuickItem *surface = find("drawingSurface");
    ASSERT_NE(surface, nullptr);
    practice.changeBrushColor(QColor(Qt::black));
    drag(surface, {{40, 100}, {120, 100}, {200, 100}, {300, 100}});
    ASSERT_EQ(practice.strokeCount(), 1);
    const qreal y = practice.strokes().first().first().y();

    tap(find("shareButton"));
    tap(find("nextPhraseButton"));
    letSharesRun();
    ASSERT_EQ(sheet->requests.size(), 1);
    EXPECT_EQ(sheet->requests.first().text, QStringLiteral("我的俄语手写练习 - Спасибо"));
    QImage picture;
    ASSERT_TRUE(picture.loadFromData(sheet->fileBytes.first().first(), "PNG"));
    ASSERT_EQ(picture.size(), QSize(qCeil(surface->width() * 3), qCeil(surface->height() * 3)));
    for (const int x : {150, 200, 250}) {
        SCOPED_TRACE(x);
        // Down a column across the stroke, 3 wide (9 in the picture): each edge blends into one
        // pixel at most.
        int inked = 0;
        int blended = 0;
        for (int row = qRound((y - 8) * 3); row <= qRound((y + 8) * 3); ++row) {
            const int grey = qGray(picture.pixel(x * 3, row));
            inked += grey < 10;
            blended += grey >= 10 && grey <= 245;
        }
        EXPECT_GE(inked, 7);
        EXPECT_LE(blended, 2);
    }
}

// Every finger on the canvas feeds the one stroke: each one that goes down restarts it from its
// own place, however many are down already, and each one that lifts ends it.
TEST_F(LanguageToolsViewTest, EveryTouchPointFeedsTheOneStroke)
{
    openPage(Routes::handwritingPractice, QSize(420, 800));
    auto &practice = controller<HandwritingPracticeController>();
    QQuickItem *surface = find("drawingSurface");
    ASSERT_NE(surface, nullptr);
    QQuickWindow *window = &pages().window();
    QPointingDevice *touchScreen = QTest::createTouchDevice();
    const auto at = [surface](QPointF p) { return surface->mapToScene(p).toPoint(); };
    const QList<QPointF> downs{{40, 60}, {120, 100}, {200, 140}, {260, 200}};
    // The fingers already down stay in each event as stationary points.
    auto touch = QTest::touchEvent(window, touchScreen);
    for (int finger = 0; finger < int(downs.size()); ++finger) {
        SCOPED_TRACE(finger);
        for (int held = 0; held < finger; ++held)
            touch.stationary(held);
        touch.press(finger, at(downs[finger]), window).commit();
        pages().render();
        ASSERT_FALSE(practice.currentStroke().isEmpty());
        EXPECT_NEAR(practice.currentStroke().first().x(), downs[finger].x(), 1) << "restarted from the new finger";
        EXPECT_NEAR(practice.currentStroke().first().y(), downs[finger].y(), 1);
    }
    // The last finger moves while the others rest, then all lift together: one stroke of the
    // last finger's two points, none of the resting fingers'. (The move is delivered at the
    // latest with the next touch event.)
    touch.stationary(0).stationary(1).stationary(2).move(3, at({300, 240}), window).commit();
    pages().render();
    for (int finger = 0; finger < int(downs.size()); ++finger)
        touch.release(finger, at(finger == 3 ? QPointF(300, 240) : downs[finger]), window);
    touch.commit();
    pages().render();
    ASSERT_EQ(practice.strokeCount(), 1);
    const Stroke &stroke = practice.strokes().first();
    ASSERT_EQ(stroke.size(), 2);
    EXPECT_NEAR(stroke.first().x(), 260, 1);
    EXPECT_NEAR(stroke.last().x(), 300, 1);
    EXPECT_NEAR(stroke.last().y(), 240, 1);
    EXPECT_TRUE(practice.currentStroke().isEmpty());
}

// Every example phrase shows whole on a phone, however long: the card is there to show what to
// copy, and it stays above the canvas when the phrase takes two lines.
TEST_F(LanguageToolsViewTest, EveryExamplePhraseShowsWholeOnAPhone)
{
    openPage(Routes::handwritingPractice, QSize(360, 740));
    QQuickItem *card = find("exampleCard");
    QQuickItem *phrase = find("practicePhrase");
    QQuickItem *frame = find("canvasFrame");
    ASSERT_NE(card, nullptr);
    ASSERT_NE(phrase, nullptr);
    const auto rectOf = [](QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    for (const QString &text : HandwritingPracticeController::practiceTexts()) {
        SCOPED_TRACE(text.toStdString());
        ASSERT_EQ(phrase->property("text").toString(), text);
        EXPECT_TRUE(zt::clippedTexts(card).isEmpty()) << "cut: " << zt::clippedTexts(card).join(u'|').toStdString();
        EXPECT_LE(phrase->property("contentWidth").toReal(), phrase->width() + 0.5);
        EXPECT_TRUE(rectOf(card).contains(rectOf(phrase))) << "inside the card";
        EXPECT_LE(rectOf(card).bottom(), rectOf(frame).top()) << "above the canvas";
        tap(find("nextPhraseButton"));
    }
}

// A short window scrolls the page rather than squeezing the canvas away under the floating tools:
// the canvas keeps a band clear of the tools to trace in, a drag there draws and does not scroll,
// and the wheel brings the action capsule into reach.
TEST_F(LanguageToolsViewTest, OnAShortWindowTheCanvasStaysTraceableAndTheActionsInReach)
{
    const QSize sizes[] = {QSize(760, 360), QSize(400, 300), QSize(640, 480), QSize(360, 740)};
    for (const QSize &size : sizes) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        // Each window as the page opens in it.
        if (&size == &sizes[0])
            openPage(Routes::handwritingPractice, size);
        else
            resizeTo(size);
        if (QQuickItem *scroller = find("practiceScroller"))
            scroller->setProperty("contentY", 0);
        pages().render();
        auto &practice = controller<HandwritingPracticeController>();
        QQuickWindow *window = &pages().window();
        const QRectF sight(QPointF(), QSizeF(window->size()));
        const auto rectOf = [](QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
        QQuickItem *surface = find("drawingSurface");
        QQuickItem *tools = find("bottomTools");
        ASSERT_NE(surface, nullptr);
        ASSERT_TRUE(zt::isShown(tools));

        const QRectF canvas = rectOf(surface);
        EXPECT_GE(rectOf(tools).top() - canvas.top(), 220) << "the band of canvas the tools leave clear";
        // Where the learner can draw as the page opens: in sight and not under the tools.
        const qreal top = std::max(canvas.top(), 0.0);
        const qreal bottom = std::min({canvas.bottom(), rectOf(tools).top(), sight.bottom()});
        ASSERT_GE(bottom - top, 100) << "the canvas in sight as the page opens";

        QQuickItem *scroller = find("practiceScroller");
        const qreal restingY = scroller ? scroller->property("contentY").toReal() : 0;
        const QPointF from = surface->mapFromScene(QPointF(canvas.center().x() - 80, top + 20));
        drag(surface, {from, from + QPointF(30, 20), from + QPointF(60, 50), from + QPointF(90, 70)});
        ASSERT_EQ(practice.strokeCount(), 1) << "the drag drew";
        if (scroller)
            EXPECT_EQ(scroller->property("contentY").toReal(), restingY) << "and did not scroll the page";

        // The wheel, over the canvas, scrolls the page down to the capsule.
        QQuickItem *reset = find("resetButton");
        ASSERT_TRUE(zt::isShown(reset));
        for (int turn = 0; turn < 12 && !sight.contains(rectOf(reset)); ++turn) {
            const QPointF at = QPointF(canvas.center().x(), std::min(canvas.center().y(), sight.height() / 2));
            QWheelEvent wheel(at, window->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QGuiApplication::sendEvent(window, &wheel);
            zt::runUntil([] { return false; }, 50ms);
            pages().render();
        }
        for (const char *name : {"resetButton", "undoButton", "redoButton", "shareButton", "settingsButton"})
            EXPECT_TRUE(sight.contains(rectOf(find(QString::fromLatin1(name))))) << name << " in reach";
        tap(reset);
        EXPECT_EQ(practice.strokeCount(), 0) << "and takes its tap";
    }
}

TEST_F(LanguageToolsViewTest, TheHomeTilesAndTheBannerOpenThePages)
{
    openPage(Routes::declension, QSize(420, 760));
    const auto opened = [](const char *label) {
        auto &container = zf::Container::instance();
        return QString::fromUtf8(label) == QStringLiteral("变格变位") ? container.tryFind<MorphologyAnalysisController>() != nullptr
                                                                        : container.tryFind<HandwritingController>() != nullptr;
    };
    for (const char *label : {"变格变位", "手写转换"}) {
        QVariantMap tile;
        for (const QVariant &entry : HomeSections::tools())
            if (entry.toMap().value("title").toString() == QString::fromUtf8(label))
                tile = entry.toMap();
        ASSERT_FALSE(tile.isEmpty()) << label;
        HomeSections().activate(tile);
        time.advance(1s);
        pages().render();
        EXPECT_TRUE(opened(label)) << label << ": its page and controller, not the unknown-route page";
    }
    EXPECT_TRUE(BannerLinks::isOpenableRoute(QStringLiteral("/declension")));
}

} // namespace
