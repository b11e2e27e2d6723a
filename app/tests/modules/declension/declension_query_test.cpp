// The declension query on the language-analysis stand-in: the input checks of the page and of the
// service, a word only the local pronoun table knows, an overtaken query and the copied table.
#include "../morphology/morphology_fixture.h"

#include "modules/declension/declension_query_controller.h"
#include "modules/dictionary/services/declension_service.h"

#include "container.h"
#include "global/services/theme_service.h"
#include "in_reach.h"
#include "large_text.h"
#include "page_harness.h"
#include "palette_names.h"
#include "screen_size.h"
#include "screenshots.h"
#include "text_fit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QQuickWindow>
#include <QWheelEvent>
#include <QTest>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

class DeclensionQueryTest : public LanguageToolsTest
{
protected:
    DeclensionQueryController &controller()
    {
        auto &container = zf::Container::instance();
        if (!container.tryFind<DeclensionQueryController>())
            container.lazyPut<DeclensionQueryController>([] { return std::make_unique<DeclensionQueryController>(); });
        return *container.find<DeclensionQueryController>();
    }
    void query(const QString &word)
    {
        controller().updateQuery(word);
        driveVoid(controller().analyze());
    }
};

TEST_F(DeclensionQueryTest, TheTableOfANoun)
{
    query(QStringLiteral(" студент "));
    ASSERT_TRUE(controller().result());
    EXPECT_EQ(analysis.countFor(DeclensionService::analyzePath), 1);
    QStringList forms;
    for (const QVariant &row : controller().rows())
        forms << row.toMap().value("label").toString() + u'=' + row.toMap().value("form").toString();
    EXPECT_EQ(forms, (QStringList{"主格=студент", "生格=студента", "与格=студенту", "宾格=студента", "工具格=студентом",
                                  "前置格=студенте"}));
    EXPECT_FALSE(controller().isLoadingValue());
    EXPECT_TRUE(toastMessages().isEmpty()) << toastMessages().join(u'\n').toStdString();
}

TEST_F(DeclensionQueryTest, RefusedWordsSendNothing)
{
    const struct
    {
        QString word;
        QString toast;
    } cases[] = {
        {QStringLiteral("  "), QStringLiteral("请输入俄语单词")},
        {QStringLiteral("студ3нт"), QStringLiteral("仅支持俄语单词查询")},
        {QStringLiteral("stud"), QStringLiteral("仅支持俄语单词查询")},
        {QStringLiteral("два слова"), QStringLiteral("仅支持俄语单词查询")},
    };
    for (const auto &c : cases) {
        toasts->reset();
        query(c.word);
        EXPECT_EQ(toastMessages(), QStringList{c.toast}) << c.word.toStdString();
    }
    // 51 letters pass the page's check; the service refuses them before any request, and only the
    // page's toast is shown.
    toasts->reset();
    query(QString(51, QChar(u'а')));
    EXPECT_EQ(toastMessages(), QStringList{QStringLiteral("查询失败，请稍后重试")});
    EXPECT_FALSE(controller().result());
    EXPECT_TRUE(analysis.requests().isEmpty());
}

TEST_F(DeclensionQueryTest, APronounOnlyTheLocalTableKnowsNeedsNoToast)
{
    query(QStringLiteral("каждый"));
    EXPECT_EQ(analysis.countFor(DeclensionService::analyzePath), 1) << "asked, and not known there";
    ASSERT_TRUE(controller().result());
    EXPECT_EQ(controller().result()->cases.instrumental, QStringLiteral("каждым"));
    EXPECT_TRUE(toastMessages().isEmpty()) << toastMessages().join(u'\n').toStdString();

    // The copy: a result without gender shows its label with nothing after it.
    driveVoid(controller().copyTable());
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("=== 名词/形容词变格查询 ===\n原型: каждый\n词性: %1\n性:  数: %2\n\n"
                             "主格: каждый\n生格: каждого\n与格: каждому\n宾格: каждый\n工具格: каждым\n前置格: каждом\n")
                  .arg(controller().result()->pos, controller().result()->number));
    EXPECT_EQ(toastMessages(), QStringList{QStringLiteral("已复制变格表")});
}

TEST_F(DeclensionQueryTest, CopiedTableWithEmptyGenderAndNumber)
{
    AnalysisData data;
    data.normalForm = QStringLiteral("кофе");
    data.pos = QStringLiteral("NOUN");
    data.cases = {"кофе", "кофе", "кофе", "кофе", "кофе", "кофе"};
    EXPECT_EQ(DeclensionQueryController::tableText(data),
              QStringLiteral("=== 名词/形容词变格查询 ===\n原型: кофе\n词性: NOUN\n性:  数: \n\n主格: кофе\n生格: кофе\n"
                             "与格: кофе\n宾格: кофе\n工具格: кофе\n前置格: кофе\n"));
    driveVoid(controller().copyTable());
    EXPECT_EQ(toastMessages(), QStringList{QStringLiteral("暂无可复制的结果")});
}

TEST_F(DeclensionQueryTest, AFailingHostEndsInTheServiceToastAndThePageToast)
{
    analysis.setFault(DeclensionService::analyzePath, zt::StandInFault{.dropConnection = true});
    query(QStringLiteral("студент"));
    EXPECT_FALSE(controller().result());
    ASSERT_EQ(toastMessages().size(), 2) << toastMessages().join(u'\n').toStdString();
    EXPECT_TRUE(toastMessages().first().startsWith(QStringLiteral("变格查询异常: ")));
    EXPECT_EQ(toastMessages().last(), QStringLiteral("查询失败，请稍后重试"));
    EXPECT_FALSE(controller().isLoadingValue());
}

// The page left while its query is on its way: the failure that comes afterwards shows no toast
// over the page shown next.
TEST_F(DeclensionQueryTest, AFailureAnsweredAfterThePageWasLeftShowsNothing)
{
    analysis.setFault(DeclensionService::analyzePath, zt::StandInFault{.status = 500, .hold = true});
    controller().updateQuery(QStringLiteral("студент"));
    auto running = zt::start(asBool(controller().analyze()));
    ASSERT_TRUE(zt::runUntil([this] { return analysis.heldCount() == 1; }, 5s));
    zf::Container::instance().remove<DeclensionQueryController>(QString(), true);
    analysis.releaseHeld();
    ASSERT_TRUE(zt::runUntil([&] { return running->done; }, 5s));
    EXPECT_TRUE(toastMessages().isEmpty()) << toastMessages().join(u'\n').toStdString();
}

TEST_F(DeclensionQueryTest, ANewQueryOvertakesASlowOne)
{
    analysis.setFault(DeclensionService::analyzePath, zt::StandInFault{.hold = true, .times = 1});
    controller().updateQuery(QStringLiteral("студент"));
    auto first = zt::start(asBool(controller().analyze()));
    ASSERT_TRUE(zt::runUntil([this] { return analysis.heldCount() == 1; }, 5s));
    query(QStringLiteral("книга"));
    analysis.releaseHeld();
    ASSERT_TRUE(zt::runUntil([&] { return first->done; }, 5s));
    ASSERT_TRUE(controller().result());
    EXPECT_EQ(controller().result()->normalForm, QStringLiteral("книга")) << "the slow answer is dropped";
    EXPECT_FALSE(controller().isLoadingValue());
}

// The field's submit stays open while a query runs: pressing it again for the word on its way
// sends nothing more, so the learner gets one answer, or one pair of failure toasts.
TEST_F(DeclensionQueryTest, ASecondSubmitOfTheRunningWordSendsNothingMore)
{
    const struct
    {
        const char *name;
        zt::StandInFault fault;
        bool answered;
        int toasts;
    } cases[] = {
        {"answered", zt::StandInFault{.hold = true, .times = 1}, true, 0},
        {"host failing", zt::StandInFault{.status = 500, .hold = true}, false, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        toasts->reset();
        analysis.clearRequests();
        analysis.setFault(DeclensionService::analyzePath, c.fault);
        controller().updateQuery(QStringLiteral("студент"));
        auto first = zt::start(asBool(controller().analyze()));
        ASSERT_TRUE(zt::runUntil([this] { return analysis.heldCount() == 1; }, 5s));
        controller().updateQuery(QStringLiteral("студент "));
        auto second = zt::start(asBool(controller().analyze()));
        ASSERT_TRUE(zt::runUntil([&] { return second->done; }, 5s)) << "the repeat ends at once";
        EXPECT_TRUE(controller().isLoadingValue()) << "the first query still runs";
        analysis.releaseHeld();
        ASSERT_TRUE(zt::runUntil([&] { return first->done; }, 5s));
        EXPECT_EQ(analysis.countFor(DeclensionService::analyzePath), 1);
        EXPECT_EQ(controller().result().has_value(), c.answered);
        EXPECT_EQ(toastMessages().size(), c.toasts) << toastMessages().join(u'\n').toStdString();
        EXPECT_FALSE(controller().isLoadingValue());
        analysis.clearFaults();
    }
}

} // namespace

namespace {

double luminance(const QColor &c)
{
    return 0.2126 * c.redF() + 0.7152 * c.greenF() + 0.0722 * c.blueF();
}

// In either look the field's text stands out from the field, and the hero runs between two blues.
TEST_F(DeclensionQueryTest, TheFieldReadsAndTheHeroIsBlueInBothLooks)
{
    controller();
    ASSERT_NE(openRoute(QStringLiteral("/declension")), nullptr) << pages().errors().join(u'\n').toStdString();
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        if (theme->isDarkMode() != dark)
            theme->toggleTheme();
        pages().render();
        QQuickItem *field = find(QStringLiteral("declensionField"));
        QQuickItem *background = find(QStringLiteral("declensionFieldBackground"));
        ASSERT_NE(field, nullptr);
        ASSERT_NE(background, nullptr);
        const QColor text = field->property("color").value<QColor>();
        const QColor fill = background->property("color").value<QColor>();
        EXPECT_GT(std::abs(luminance(text) - luminance(fill)), 0.5) << text.name().toStdString() << " on " << fill.name().toStdString();
        QQuickItem *hero = find(QStringLiteral("declensionHero"));
        ASSERT_NE(hero, nullptr);
        for (const char *stop : {"startColor", "endColor"}) {
            const QColor colour = hero->property(stop).value<QColor>();
            EXPECT_GE(colour.hslHue(), 200) << stop << " " << colour.name(QColor::HexArgb).toStdString();
            EXPECT_LE(colour.hslHue(), 235) << stop << " " << colour.name(QColor::HexArgb).toStdString();
        }
        pages().screenshot(zt::screenshotPath(QStringLiteral("declension-query-") + (dark ? u"dark"_qs : u"light"_qs) + u".png"_qs));
    }
}

// Typing keeps every character the learner types, spaces included, while the query is the trimmed
// word.
TEST_F(DeclensionQueryTest, TypingKeepsTheSpacesTheQueryTrims)
{
    controller();
    ASSERT_NE(openRoute(QStringLiteral("/declension")), nullptr) << pages().errors().join(u'\n').toStdString();
    QQuickItem *field = find(QStringLiteral("declensionField"));
    ASSERT_NE(field, nullptr);
    field->forceActiveFocus();
    pages().render();
    const auto type = [this](const char *keys) {
        for (const char *key = keys; *key; ++key)
            QTest::keyClick(&pages().window(), *key);
    };
    type("ab c");
    QTest::keyClick(&pages().window(), Qt::Key_Backspace);
    pages().render();
    EXPECT_EQ(field->property("text").toString(), QStringLiteral("ab "));
    EXPECT_EQ(controller().query(), QStringLiteral("ab"));
    type("d");
    pages().render();
    EXPECT_EQ(field->property("text").toString(), QStringLiteral("ab d"));
    EXPECT_EQ(controller().query(), QStringLiteral("ab d"));
}

// While a query runs the button is disabled and reads "查询中..." and the loading animation shows;
// its answer brings the button back.
TEST_F(DeclensionQueryTest, TheButtonAndTheCardFollowARunningQuery)
{
    controller();
    ASSERT_NE(openRoute(QStringLiteral("/declension")), nullptr) << pages().errors().join(u'\n').toStdString();
    analysis.setFault(DeclensionService::analyzePath, zt::StandInFault{.hold = true, .times = 1});
    controller().updateQuery(QStringLiteral("студент"));
    auto running = zt::start(asBool(controller().analyze()));
    ASSERT_TRUE(zt::runUntil([this] { return analysis.heldCount() == 1; }, 5s));
    pages().render();
    EXPECT_EQ(find(QStringLiteral("declensionButtonLabel"))->property("text").toString(), QStringLiteral("查询中..."));
    EXPECT_FALSE(find(QStringLiteral("declensionButton"))->isEnabled());
    EXPECT_TRUE(find(QStringLiteral("declensionLoading"))->isVisible());
    analysis.releaseHeld();
    ASSERT_TRUE(zt::runUntil([&] { return running->done; }, 5s));
    pages().render();
    EXPECT_EQ(find(QStringLiteral("declensionButtonLabel"))->property("text").toString(), QStringLiteral("查询"));
    EXPECT_TRUE(find(QStringLiteral("declensionButton"))->isEnabled());
    EXPECT_TRUE(find(QStringLiteral("declensionResult"))->isVisible());
}

// On a window too short for the whole table the table scrolls. The next word's table starts at its
// first case however far the last word's was scrolled, also when its answer comes while the window
// was put away and drew nothing.
TEST_F(DeclensionQueryTest, EachNewWordsTableStartsAtItsFirstCase)
{
    controller();
    zt::resizeScreen(pages(), QSize(900, 560));
    ASSERT_NE(openRoute(QStringLiteral("/declension")), nullptr) << pages().errors().join(u'\n').toStdString();
    QQuickItem *field = find(QStringLiteral("declensionField"));
    ASSERT_NE(field, nullptr);
    QQuickWindow &window = pages().window();
    const auto search = [&](const QString &word) {
        field->forceActiveFocus();
        QTest::keyClick(&window, Qt::Key_A, Qt::ControlModifier);
        for (const QChar ch : word) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QGuiApplication::sendEvent(&window, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QGuiApplication::sendEvent(&window, &release);
        }
        QTest::keyClick(&window, Qt::Key_Return);
    };
    const auto answered = [this](const QString &word) {
        return !controller().isLoadingValue() && controller().result() && controller().result()->normalForm == word;
    };

    search(QStringLiteral("студент"));
    ASSERT_TRUE(zt::runUntil([&] { return answered(QStringLiteral("студент")); }, 5s));
    pages().render();
    QQuickItem *table = find(QStringLiteral("declensionTableView"));
    ASSERT_NE(table, nullptr);
    ASSERT_GT(table->property("contentHeight").toReal(), table->height()) << "the table scrolls at this height";
    // The wheel over the table's rows, as the learner scrolls down to the last cases.
    QQuickItem *row = find(QStringLiteral("declensionTableRow_2"));
    ASSERT_NE(row, nullptr);
    const QPoint at = row->mapToScene(QPointF(row->width() / 2, row->height() / 2)).toPoint();
    for (int i = 0; i < 5; ++i) {
        QWheelEvent wheel(at, window.mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QGuiApplication::sendEvent(&window, &wheel);
    }
    ASSERT_TRUE(zt::runUntil([&] { return table->property("contentY").toReal() > 0 && !table->property("moving").toBool(); }, 5s));
    pages().render();
    ASSERT_GT(table->property("contentY").toReal(), table->property("originY").toReal());

    // The next word sent, the window put away while its answer is on its way.
    analysis.setFault(DeclensionService::analyzePath, zt::StandInFault{.hold = true, .times = 1});
    search(QStringLiteral("книга"));
    ASSERT_TRUE(zt::runUntil([this] { return analysis.heldCount() == 1; }, 5s));
    window.hide();
    analysis.releaseHeld();
    ASSERT_TRUE(zt::runUntil([&] { return answered(QStringLiteral("книга")); }, 5s));
    window.show();
    pages().render();
    EXPECT_EQ(table->property("contentY").toReal(), table->property("originY").toReal());
    EXPECT_TRUE(zt::isShown(find(QStringLiteral("declensionTableRow_1")))) << "主格 shows";
}

// After a table copied, the next word is typed straight into the field: the copy button does not
// keep the keys.
TEST_F(DeclensionQueryTest, AfterTheTableIsCopiedTheNextWordIsTypedIntoTheField)
{
    controller();
    ASSERT_NE(openRoute(QStringLiteral("/declension")), nullptr) << pages().errors().join(u'\n').toStdString();
    QQuickWindow &window = pages().window();
    const auto answered = [this](const QString &word) {
        return !controller().isLoadingValue() && controller().result() && controller().result()->normalForm == word;
    };
    QQuickItem *field = find(QStringLiteral("declensionField"));
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(pages().tap(field));
    zt::typeText(window, QStringLiteral("студент"));
    QTest::keyClick(&window, Qt::Key_Return);
    ASSERT_TRUE(zt::runUntil([&] { return answered(QStringLiteral("студент")); }, 5s));
    pages().render();
    ASSERT_TRUE(pages().tap(find(QStringLiteral("declensionCopyButton"))));
    QTest::keyClick(&window, Qt::Key_A, Qt::ControlModifier);
    zt::typeText(window, QStringLiteral("книга"));
    QTest::keyClick(&window, Qt::Key_Return);
    EXPECT_EQ(field->property("text").toString(), QStringLiteral("книга"));
    EXPECT_TRUE(zt::runUntil([&] { return answered(QStringLiteral("книга")); }, 5s));
}

// On a short window (a phone held sideways, a low desktop window) the page scrolls: after a query
// the copy button and the table's first case come into reach with a drag, the page opened at that
// size or made short while it shows; 复制 still takes its tap.
TEST_F(DeclensionQueryTest, OnAShortWindowTheCopyButtonComesIntoReach)
{
    controller();
    // The open page's own item: a page left by Back may still be on its way out.
    const auto shown = [&](const QString &name) { return zt::findShownItem(pages().window().contentItem(), name); };
    for (const QSize size : {QSize(760, 360), QSize(400, 300)}) {
        for (const bool whileOpen : {false, true}) {
            SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height() << (whileOpen ? ", made short while open" : ""));
            zt::resizeScreen(pages(), whileOpen ? QSize(420, 760) : size);
            ASSERT_NE(openRoute(QStringLiteral("/declension")), nullptr) << pages().errors().join(u'\n').toStdString();
            query(QStringLiteral("студент"));
            ASSERT_TRUE(controller().result());
            pages().render();
            if (whileOpen)
                zt::resizeScreen(pages(), size);
            const auto settle = [] { zt::runUntil([] { return false; }, 400ms); };
            QQuickItem *content = shown(QStringLiteral("declensionContent"));
            ASSERT_NE(content, nullptr);
            EXPECT_TRUE(zt::wholeInSight(shown(QStringLiteral("declensionField")))) << "the page shows from its top";
            QQuickItem *copy = shown(QStringLiteral("declensionCopyButton"));
            ASSERT_NE(copy, nullptr);
            EXPECT_TRUE(zt::dragIntoSight(pages(), content, copy, settle)) << "复制 comes into reach";
            EXPECT_TRUE(zt::dragIntoSight(pages(), content, shown(QStringLiteral("declensionTableRow_1")), settle)) << "主格 comes into reach";
            QGuiApplication::clipboard()->clear();
            EXPECT_TRUE(zt::dragIntoSight(pages(), content, copy, settle));
            pages().render();
            QTest::mouseClick(&pages().window(), Qt::LeftButton, {}, copy->mapToScene(QPointF(copy->width() / 2, copy->height() / 2)).toPoint());
            EXPECT_TRUE(QGuiApplication::clipboard()->text().contains(QStringLiteral("студента"))) << "复制 takes its tap";
            zf::Router::instance().back();
            pages().render();
        }
    }
}

// The field's hint, with its example words, reads whole on a phone down to a narrow one, also at
// the largest text size (where the field's own size and the row's follow each other).
TEST_F(DeclensionQueryTest, TheFieldsHintReadsWholeOnANarrowPhone)
{
    controller();
    for (const double scale : {1.0, 1.6})
    for (const QSize window : {QSize(400, 800), QSize(360, 640), QSize(320, 640)}) {
        SCOPED_TRACE(testing::Message() << window.width() << " at " << scale);
        ASSERT_TRUE(zt::setTextScale(pages(), scale));
        zt::resizeScreen(pages(), window);
        ASSERT_NE(openRoute(QStringLiteral("/declension")), nullptr) << pages().errors().join(u'\n').toStdString();
        pages().render();
        QQuickItem *field = find(QStringLiteral("declensionField"));
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->property("placeholderText").toString(), QStringLiteral("输入俄语单词（如: студент, красивый）"));
        EXPECT_TRUE(zt::placeholderFits(field)) << "drawn at " << field->property("font").value<QFont>().pixelSize() << " px in " << field->width();
        EXPECT_TRUE(zt::clippedTexts(field).isEmpty()) << zt::clippedTexts(field).join(u'|').toStdString();
        // The button stays in the window, beside the field or under it.
        QQuickItem *button = find(QStringLiteral("declensionButton"));
        ASSERT_NE(button, nullptr);
        EXPECT_LE(button->mapToScene(QPointF(button->width(), 0)).x(), window.width() + 0.5);
        zf::Router::instance().back();
        pages().render();
    }
}

// On a phone, at the normal and at the largest text size, a long word's table reads whole: a form
// wider than its cell wraps in a taller row instead of ending in an ellipsis, a case's name stays
// inside the first column, and the hero's title and line stay inside the banner.
TEST_F(DeclensionQueryTest, ALongFormReadsWholeOnAPhone)
{
    controller();
    const auto box = [](const QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    for (const double scale : {1.0, 1.6})
    for (const int width : {320, 360}) {
        SCOPED_TRACE(testing::Message() << width << " at " << scale);
        ASSERT_TRUE(zt::setTextScale(pages(), scale));
        zt::resizeScreen(pages(), QSize(width, 1100));
        // Each opening's own page: the one opened before may still be in the stack under it.
        QQuickItem *page = openRoute(QStringLiteral("/declension"));
        ASSERT_NE(page, nullptr) << pages().errors().join(u'\n').toStdString();
        query(QStringLiteral("достопримечательность"));
        ASSERT_TRUE(controller().result());
        pages().render();
        QQuickItem *hero = zt::findShownItem(page, QStringLiteral("declensionHero"));
        ASSERT_NE(hero, nullptr);
        EXPECT_EQ(zt::textsPast(hero).join(u'|').toStdString(), "");
        QStringList forms;
        for (int i = 1; i <= 6; ++i) {
            QQuickItem *row = zt::findShownItem(page, QStringLiteral("declensionTableRow_%1").arg(i));
            ASSERT_NE(row, nullptr) << i;
            QQuickItem *form = nullptr;
            QQuickItem *name = nullptr;
            for (QQuickItem *child : row->childItems()) {
                if (child->objectName() == u"declensionForm")
                    form = child;
                if (child->objectName() == u"declensionCaseName")
                    name = child;
            }
            ASSERT_NE(form, nullptr) << i;
            ASSERT_NE(name, nullptr) << i;
            forms << form->property("text").toString();
            EXPECT_FALSE(form->property("truncated").toBool()) << form->property("text").toString().toStdString();
            EXPECT_LE(form->property("contentWidth").toReal(), form->width()) << form->property("text").toString().toStdString();
            EXPECT_LE(form->y() + form->height(), row->height()) << "the row holds its form";
            // The first column ends at its rule, 80 px in.
            const std::string label = name->property("text").toString().toStdString();
            EXPECT_LE(name->property("contentWidth").toReal(), name->width() + 0.5) << label;
            EXPECT_LE(box(name).left() + name->property("contentWidth").toReal(), box(row).left() + 80) << label << " runs into the form's cell";
        }
        EXPECT_TRUE(forms.contains(QStringLiteral("достопримечательностью"))) << forms.join(u' ').toStdString();
    }
}

} // namespace

TEST(DeclensionPalette, TheFileHoldsTheHerosColoursAndNoOther)
{
    EXPECT_TRUE(zt::paletteHoldsExactly(QStringLiteral(":/declension/palette.json"), {u"heroStart"_qs, u"heroEnd"_qs}));
}
