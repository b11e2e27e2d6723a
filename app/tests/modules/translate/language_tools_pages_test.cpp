// The translation and text-check pages opened through the route table on the stand-in: the
// layouts at 599 and 600 pixels and on a desktop, the empty states and the cards, the counters,
// the language picker, the tappable Russian words and the look-up sheet, the actions a target
// language has, the grammar card's list, the text-check cards, and the way in from the home
// tiles and past the sign-in middleware. Screenshots of both pages go to the screenshot folder.
#include "screenshots.h"
#include "signed_in_feature_test.h"
#include "translate_fixture.h"

#include "base/api/api.h"
#include "config/app_routes.h"
#include "global/services/theme_service.h"
#include "modules/text_check/text_check_page_rules.h"
#include "modules/text_check/text_check_palette.h"
#include "modules/translate/translate_palette.h"
#include "palette_names.h"
#include "modules/translate/translate_page_rules.h"
#include "modules/word_lookup/word_query_bottom_sheet_manager.h"
#include "large_text.h"
#include "text_fit.h"
#include "screen_size.h"

#include "dictionary_standins.h"
#include "page_harness.h"
#include "router.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QJsonArray>
#include <QQuickItem>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

const QString kHint = QStringLiteral("Я учусь русский язык каждый день.");

// The screen classes either side of 600 pixels, a phone and a desktop.
struct ScreenCase
{
    QSize size;
    bool large;
};
const ScreenCase kScreens[] = {{QSize(1000, 599), false}, {QSize(1000, 600), true}, {QSize(420, 760), false}, {QSize(1400, 1300), true}};

// A text-check reply of the given errors and texts.
QByteArray checkReply(int grammarErrors, int spellingErrors, double overall, const QString &comment,
                      const QStringList &suggestions, const QString &errorType = QStringLiteral("grammar"))
{
    QJsonArray grammar, spelling;
    for (int i = 0; i < grammarErrors; ++i)
        grammar << QJsonObject{{"position", i}, {"errorText", QStringLiteral("ошибка%1").arg(i)}, {"correction", "правка"},
                               {"description", "说明"}, {"errorType", errorType}};
    for (int i = 0; i < spellingErrors; ++i)
        spelling << QJsonObject{{"position", 20 + i}, {"errorText", "превет"}, {"correction", "привет"},
                                {"description", "拼写"}, {"errorType", "spelling"}};
    const QJsonObject data{{"originalText", "Привет, друг!"}, {"correctedText", "Привет, друг!"}, {"overallScore", overall},
                           {"grammarScore", 70}, {"spellingScore", 95}, {"grammarErrors", grammar}, {"spellingErrors", spelling},
                           {"overallComment", comment}, {"suggestions", QJsonArray::fromStringList(suggestions)}};
    return QJsonDocument(QJsonObject{{"success", true}, {"data", data}}).toJson(QJsonDocument::Compact);
}

// The fixture account signed in, the stand-ins answering at once, the pages at a size.
class LanguageToolsPageTest : public zt::SignedInFeatureTest
{
protected:
    void SetUp() override
    {
        zt::SignedInFeatureTest::SetUp();
        backend.setReplyDelay(TranslateApiService::path, 0ms);
        backend.setReplyDelay(TextCheckApiService::path, 0ms);
        // The look-up sheet's services, on loopback too.
        Api &api = Api::settings();
        ASSERT_TRUE(analysis.start());
        zt::addLanguageAnalysisEndpoints(analysis);
        api.languageAnalysisBaseUrl = analysis.baseUrl();
        api.stressBaseUrl = backend.baseUrl();
        api.qianyixSearchBaseUrl = backend.baseUrl();
        api.qianyixHomeUrl = backend.baseUrl();
        api.bkrsBaseUrl = backend.baseUrl();
    }

    QQuickItem *openPage(const QString &route, QSize size)
    {
        resizeTo(size);
        QQuickItem *page = openRoute(route);
        EXPECT_NE(page, nullptr) << pages().errors().join(u'\n').toStdString();
        time.advance(1s); // the page's slide in
        pages().render();
        return page;
    }
    void resizeTo(QSize size) { zt::resizeScreen(pages(), size); }
    TranslateController &translator() { return *zf::Container::instance().find<TranslateController>(); }
    TextCheckController &checker() { return *zf::Container::instance().find<TextCheckController>(); }
    bool shown(const QString &name) { return zt::isShown(find(name)); }
    QStringList textsOf(const QString &name) { return zt::shownTexts(find(name)); }
    void tap(QQuickItem *item)
    {
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(pages().tap(item));
        pages().render();
    }
    void translate(const QString &text)
    {
        translator().setSourceText(text);
        driveVoid(translator().executeTranslate());
        settle();
        time.advance(1s); // the cards' fade-in
        pages().render();
    }
    void checkText(const QString &text)
    {
        checker().setInputText(text);
        driveVoid(checker().executeCheckText());
        pages().render();
    }
    void shoot(const QString &name)
    {
        pages().render();
        EXPECT_TRUE(pages().screenshot(zt::screenshotPath(name + QStringLiteral("-light.png"))));
        theme->toggleTheme();
        pages().render();
        EXPECT_TRUE(pages().screenshot(zt::screenshotPath(name + QStringLiteral("-dark.png"))));
        theme->toggleTheme();
        pages().render();
    }
    void until(const std::function<bool()> &done)
    {
        for (int i = 0; i < 100 && !done(); ++i)
            if (!zt::runUntil(done, 20ms))
                time.advance(100ms);
    }
    QColor colourOf(const QString &name) { return find(name)->property("color").value<QColor>(); }

    QQuickItem *inWindow(const QString &name) { return zt::findItem(pages().window().contentItem(), name); }

    zt::StandInBackend analysis;
};

TEST_F(LanguageToolsPageTest, TranslateLayoutsShowTheEmptyStateUntilATranslation)
{
    for (const ScreenCase &c : kScreens) {
        SCOPED_TRACE(c.size.width() * 10000 + c.size.height());
        if (&c == &kScreens[0])
            openPage(Routes::translate, c.size);
        else
            resizeTo(c.size);
        EXPECT_EQ(shown("largeLayout"), c.large);
        EXPECT_EQ(shown("bottomBar"), !c.large) << "the phone's fixed button bar";
        EXPECT_TRUE(shown("emptyState"));
        EXPECT_FALSE(shown("resultCard"));
        EXPECT_EQ(find("emptyState")->height(), c.large ? 500 : 220);
    }
    translate(QStringLiteral("你好，朋友！"));
    EXPECT_FALSE(shown("emptyState"));
    EXPECT_TRUE(shown("resultCard"));
    EXPECT_TRUE(shown("grammarAnalysis"));
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

TEST_F(LanguageToolsPageTest, TranslateButtonAndCounterFollowTheInput)
{
    openPage(Routes::translate, QSize(420, 760));
    EXPECT_FALSE(find("translateButtonArea")->property("enabled").toBool());
    EXPECT_TRUE(textsOf("translateButton").contains(QStringLiteral("立即翻译")));
    EXPECT_EQ(find("wordCounterText")->property("text").toString(), QStringLiteral("0 / 500"));
    translator().setSourceText(QStringLiteral(" \u3000 "));
    pages().render();
    EXPECT_FALSE(find("translateButtonArea")->property("enabled").toBool()) << "blanks only";
    EXPECT_FALSE(shown("clearButton"));
    // The counter counts words, not characters: a Chinese sentence without blanks is one word,
    // and a Russian one counts its blank-separated words.
    for (const auto &[text, shownCount] : {std::pair{QStringLiteral("我每天学习俄语，也喜欢读俄罗斯小说。"), QStringLiteral("1 / 500")},
                                           std::pair{QStringLiteral("Я люблю читать книги."), QStringLiteral("4 / 500")}}) {
        translator().setSourceText(text);
        pages().render();
        EXPECT_EQ(find("wordCounterText")->property("text").toString(), shownCount) << text.toStdString();
    }

    QStringList many;
    for (int i = 0; i < 501; ++i)
        many << QStringLiteral("да");
    translator().setSourceText(many.join(u' '));
    pages().render();
    EXPECT_TRUE(find("translateButtonArea")->property("enabled").toBool());
    EXPECT_EQ(find("wordCounterText")->property("text").toString(), QStringLiteral("501 / 500"));
    EXPECT_EQ(colourOf("wordCounterText"), TranslatePageRules::error());
    translator().setSourceText(many.mid(1).join(u' '));
    pages().render();
    EXPECT_NE(colourOf("wordCounterText"), TranslatePageRules::error());

    tap(find("copySourceButton"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), many.mid(1).join(u' '));
    EXPECT_TRUE(toasts.contains(QStringLiteral("success:已复制原文")));
    tap(find("clearButton"));
    EXPECT_TRUE(translator().sourceText().isEmpty());
    EXPECT_TRUE(toasts.contains(QStringLiteral("success:已清空")));
}

TEST_F(LanguageToolsPageTest, PickerGreysTheOtherSidesLanguage)
{
    attachOverlay();
    openPage(Routes::translate, QSize(420, 760));
    tap(find("sourceSelector"));
    time.advance(1s);
    pages().render();
    QQuickItem *picker = zt::findItem(pages().window().contentItem(), QStringLiteral("pickerTitle"));
    ASSERT_TRUE(zt::isShown(picker));
    QQuickItem *ru = inWindow("language_ru");
    QQuickItem *zh = inWindow("language_zh");
    ASSERT_NE(ru, nullptr);
    EXPECT_FALSE(ru->isEnabled()) << "the target's language";
    EXPECT_TRUE(zh->isEnabled());
    EXPECT_EQ(zt::findItem(zh, QStringLiteral("radioMark"))->property("name").toString(), QStringLiteral("radio_button_checked"));
    EXPECT_EQ(picker->property("text").toString(), QStringLiteral("选择源语言"));
    // The dimmed page behind the sheet is blurred: the blur reads the page itself, not the overlay.
    QQuickItem *backdrop = inWindow("languagePickerBackdrop");
    ASSERT_NE(backdrop, nullptr);
    auto *content = backdrop->property("content").value<QQuickItem *>();
    ASSERT_NE(content, nullptr);
    EXPECT_TRUE(content->isAncestorOf(find("sourceSelector")));
    EXPECT_EQ(zt::findItem(backdrop, QStringLiteral("modalBackdropBlur"))->property("backdrop").value<QQuickItem *>(), content);
    // Every row's name starts at the same place, right after its mark, whatever its length.
    const qreal nameX = zt::findItem(zh, QStringLiteral("languageName"))->mapToItem(zh, QPointF()).x();
    QQuickItem *be = inWindow("language_be");
    ASSERT_NE(be, nullptr);
    EXPECT_EQ(zt::findItem(be, QStringLiteral("languageName"))->mapToItem(be, QPointF()).x(), nameX);
    EXPECT_LT(nameX, zh->width() / 4);
    tap(inWindow("language_pl"));
    EXPECT_EQ(translator().sourceLanguage(), QStringLiteral("pl"));
    EXPECT_EQ(translator().targetLanguage(), QStringLiteral("ru"));
    EXPECT_EQ(backend.countFor(TranslateApiService::path), 0);

    tap(find("targetSelector"));
    EXPECT_FALSE(inWindow("language_pl")->isEnabled());
    EXPECT_TRUE(inWindow("language_zh")->isEnabled());
    EXPECT_EQ(zt::findItem(inWindow("language_ru"), QStringLiteral("radioMark"))->property("name").toString(), QStringLiteral("radio_button_checked"));
}

// The picker follows a drag down by its handle: past a quarter of its height or in a quick swipe
// it closes, a short slow drag lets it go back; Back closes it as Escape does. Each opening starts
// at the first language, wherever the list was left.
TEST_F(LanguageToolsPageTest, PickerFollowsADragByItsHandleAndOpensAtTheTop)
{
    struct Drag
    {
        double share;
        int stepMs; // 20 steps: 0.1 of the sheet in 0.8 s is slow, in 20 ms a swipe
        bool closes;
    };
    attachOverlay();
    openPage(Routes::translate, QSize(420, 760));
    QQuickWindow *window = &pages().window();
    const auto openPicker = [&](bool source) {
        tap(find(source ? "sourceSelector" : "targetSelector"));
        time.advance(1s);
        pages().render();
    };
    const auto pickerOpen = [&] { return zt::isShown(inWindow("pickerTitle")); };
    for (const Drag &d : {Drag{0.1, 40, false}, Drag{0.1, 1, true}, Drag{0.5, 5, true}}) {
        SCOPED_TRACE(testing::Message() << d.share << " in steps of " << d.stepMs << " ms");
        openPicker(true);
        QQuickItem *handle = inWindow("languagePickerHandle");
        ASSERT_TRUE(handle && pickerOpen());
        // The sheet's column fills it, the handle at its top.
        QQuickItem *sheet = handle->parentItem();
        ASSERT_NE(sheet, nullptr);
        const auto top = [sheet] { return sheet->mapToScene(QPointF(0, 0)).y(); };
        const qreal resting = top();
        const int dy = int(sheet->height() * d.share);
        const QPoint from = handle->mapToScene(QPointF(handle->width() / 2, handle->height() / 2)).toPoint();
        QTest::mousePress(window, Qt::LeftButton, {}, from, 20);
        for (int step = 1; step <= 20; ++step)
            QTest::mouseMove(window, from + QPoint(0, dy * step / 20), d.stepMs);
        EXPECT_NEAR(top() - resting, dy, 12) << "the sheet follows the pointer";
        QTest::mouseRelease(window, Qt::LeftButton, {}, from + QPoint(0, dy), d.stepMs);
        time.advance(1s);
        pages().render();
        EXPECT_EQ(pickerOpen(), !d.closes);
        if (!d.closes) {
            EXPECT_NEAR(top(), resting, 0.5) << "back in place";
            QTest::keyClick(window, Qt::Key_Back);
            time.advance(1s);
            pages().render();
            EXPECT_FALSE(pickerOpen()) << "Back closes it";
            EXPECT_EQ(zf::Router::instance().currentRoute(), Routes::translate);
        }
    }

    // Scrolled to the last language and closed: the next opening shows the first one again.
    openPicker(true);
    // The rows stand in the list's content item.
    QQuickItem *list = inWindow("language_ru")->parentItem()->parentItem();
    ASSERT_NE(list, nullptr);
    const auto scrolled = [list] { return list->property("contentY").toReal() - list->property("originY").toReal(); };
    ASSERT_GT(list->property("contentHeight").toReal(), list->height()) << "the fifteen rows do not fit";
    QMetaObject::invokeMethod(list, "positionViewAtEnd");
    pages().render();
    ASSERT_GT(scrolled(), 0);
    QTest::keyClick(window, Qt::Key_Escape);
    time.advance(1s);
    pages().render();
    EXPECT_FALSE(pickerOpen()) << "Escape closes it";
    openPicker(false);
    EXPECT_NEAR(scrolled(), 0, 0.5);
}

// On a window tall enough for all fifteen rows a drag down that starts on a row moves the sheet as
// the handle does, and the row is not chosen; where they do not fit, the same drag up scrolls the
// list and the sheet stays.
TEST_F(LanguageToolsPageTest, PickerRowsTakeTheDragWhileTheyFit)
{
    attachOverlay();
    QQuickWindow *window = &pages().window();
    const auto pickerOpen = [&] { return zt::isShown(inWindow("pickerTitle")); };
    const auto openPicker = [&] {
        tap(find("sourceSelector"));
        time.advance(1s);
        pages().render();
    };
    const auto drag = [&](QQuickItem *held, int dy, int stepMs) {
        const QPoint from = held->mapToScene(QPointF(held->width() / 2, held->height() / 2)).toPoint();
        QTest::mousePress(window, Qt::LeftButton, {}, from, 20);
        for (int step = 1; step <= 20; ++step)
            QTest::mouseMove(window, from + QPoint(0, dy * step / 20), stepMs);
        QTest::mouseRelease(window, Qt::LeftButton, {}, from + QPoint(0, dy), stepMs);
        time.advance(1s);
        pages().render();
    };
    openPage(Routes::translate, QSize(420, 1600));
    struct Drag
    {
        double share;
        int stepMs;
        bool closes;
    };
    for (const Drag &d : {Drag{0.1, 40, false}, Drag{0.1, 1, true}, Drag{0.5, 5, true}}) {
        SCOPED_TRACE(testing::Message() << d.share << " in steps of " << d.stepMs << " ms");
        openPicker();
        ASSERT_TRUE(pickerOpen());
        QQuickItem *list = inWindow("language_ru")->parentItem()->parentItem();
        ASSERT_LE(list->property("contentHeight").toReal(), list->height()) << "the fifteen rows fit";
        QQuickItem *sheet = inWindow("languagePickerHandle")->parentItem();
        const qreal resting = sheet->mapToScene(QPointF(0, 0)).y();
        drag(inWindow("language_bg"), int(sheet->height() * d.share), d.stepMs);
        EXPECT_EQ(pickerOpen(), !d.closes);
        EXPECT_NE(translator().sourceLanguage(), QStringLiteral("bg")) << "the dragged row is not chosen";
        if (!d.closes) {
            EXPECT_NEAR(sheet->mapToScene(QPointF(0, 0)).y(), resting, 0.5) << "back in place";
            QTest::keyClick(window, Qt::Key_Escape);
            time.advance(1s);
            pages().render();
        }
    }

    // Rows that do not fit scroll under the drag; the sheet stays open where it was.
    resizeTo(QSize(420, 760));
    openPicker();
    ASSERT_TRUE(pickerOpen());
    QQuickItem *list = inWindow("language_ru")->parentItem()->parentItem();
    ASSERT_GT(list->property("contentHeight").toReal(), list->height());
    QQuickItem *sheet = inWindow("languagePickerHandle")->parentItem();
    const qreal resting = sheet->mapToScene(QPointF(0, 0)).y();
    drag(inWindow("language_uk"), -160, 40);
    EXPECT_TRUE(pickerOpen());
    EXPECT_GT(list->property("contentY").toReal() - list->property("originY").toReal(), 100);
    EXPECT_NEAR(sheet->mapToScene(QPointF(0, 0)).y(), resting, 0.5);
    EXPECT_NE(translator().sourceLanguage(), QStringLiteral("uk"));
}

// The e-book sheet drops its controller as it closes, while its picker still stands: a picker
// without one, opened for either side or losing it while open, marks and greys no row and every
// binding stays quiet.
TEST_F(LanguageToolsTest, PickerWithoutAControllerMarksNothingAndLogsNoError)
{
    QStringList warnings;
    QObject listening; // ends the connection with the test
    QObject::connect(&pages().engine(), &QQmlEngine::warnings, &listening, [&](const QList<QQmlError> &list) {
        for (const QQmlError &warning : list)
            warnings << warning.toString();
    });
    const std::unique_ptr<TranslateController> controller = startedTranslate();
    const auto inWindow = [&](const QString &name) { return zt::findItem(pages().window().contentItem(), name); };
    zt::resizeScreen(pages(), QSize(420, 1600)); // every row of the list made
    QQuickItem *root = pages().loadData("import QtQuick\nimport Zorkamo.Translate\n"
                                        "Item { property alias picker: sheet\n"
                                        "    LanguagePickerSheet { id: sheet; controller: null } }");
    ASSERT_NE(root, nullptr) << pages().errors().join(u'\n').toStdString();
    auto *picker = root->property("picker").value<QObject *>();
    ASSERT_NE(picker, nullptr);
    const auto expectNoRowMarkedOrGreyed = [&](const char *state) {
        SCOPED_TRACE(state);
        pages().render();
        ASSERT_TRUE(zt::isShown(inWindow(QStringLiteral("pickerTitle"))));
        for (const QVariant &language : TranslatePageRules::languages()) {
            const QString code = language.toMap().value("code").toString();
            QQuickItem *row = inWindow(QStringLiteral("language_") + code);
            ASSERT_NE(row, nullptr) << code.toStdString();
            EXPECT_TRUE(row->isEnabled()) << code.toStdString();
            EXPECT_EQ(zt::findItem(row, QStringLiteral("radioMark"))->property("name").toString(),
                      QStringLiteral("radio_button_unchecked"))
                << code.toStdString();
        }
        EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
    };
    for (const bool source : {true, false}) {
        picker->setProperty("source", source);
        QMetaObject::invokeMethod(picker, "open");
        expectNoRowMarkedOrGreyed(source ? "source side" : "target side");
    }
    ASSERT_TRUE(picker->setProperty("controller", QVariant::fromValue(controller.get())));
    pages().render();
    EXPECT_FALSE(inWindow("language_" + controller->sourceLanguage())->isEnabled()) << "on the target side, the source's language";
    ASSERT_TRUE(picker->setProperty("controller", QVariant::fromValue<TranslateController *>(nullptr)));
    expectNoRowMarkedOrGreyed("controller dropped while open");
}

TEST_F(LanguageToolsPageTest, RussianResultHasTappableWordsThatOpenTheLookUp)
{
    attachOverlay();
    openPage(Routes::translate, QSize(420, 760));
    translate(QStringLiteral("你好，朋友！"));
    QQuickItem *text = find("tappableTranslation");
    ASSERT_TRUE(zt::isShown(text));
    EXPECT_EQ(text->property("words").toStringList(), (QStringList{"Привет", "друг"}));
    EXPECT_TRUE(shown("tapHint"));
    EXPECT_TRUE(shown("sentenceQueryButton"));
    EXPECT_TRUE(shown("speakButton"));
    EXPECT_TRUE(shown("copyButton"));
    EXPECT_TRUE(textsOf("resultCard").contains(QStringLiteral("俄语")));

    tap(find("copyButton"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Привет, друг!"));
    EXPECT_TRUE(toasts.contains(QStringLiteral("success:翻译结果已复制")));
    // Read aloud through the page's controller; without a speech service it says so.
    tap(find("speakButton"));
    EXPECT_TRUE(zt::runUntil([&] { return toasts.contains(QStringLiteral("error:播放失败")); }));

    // The second word alone goes to the sheet; a stress mark stays in its word and is dropped
    // from the word handed on.
    QQuickItem *label = zt::findItem(text, QStringLiteral("clickableTextDottedLabel"));
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->isVisible()) << "the result's words are underlined with dots";
    EXPECT_EQ(zt::findItem(text, QStringLiteral("clickableTextUnderlines"))->property("segments").toList().size(), 2);
    QMetaObject::invokeMethod(label, "linkActivated", Q_ARG(QString, QStringLiteral("1")));
    time.advance(1s); // past the logger's burst filter
    translator().setTranslatedText(QStringLiteral("Приве\u0301т, друг!"));
    pages().render();
    EXPECT_EQ(text->property("words").toStringList(), (QStringList{QStringLiteral("Приве\u0301т"), "друг"}));
    QMetaObject::invokeMethod(label, "linkActivated", Q_ARG(QString, QStringLiteral("0")));
    QStringList opened;
    static const QRegularExpression line(QStringLiteral("打开单词查询底部弹窗: (\\S+)"));
    for (auto it = line.globalMatch(languageToolsLog()); it.hasNext();)
        opened << it.next().captured(1);
    EXPECT_EQ(opened, (QStringList{"друг", "Привет"})) << "the word alone, without its stress mark";

}

TEST_F(LanguageToolsPageTest, OtherTargetsShowPlainTextAndFewerActions)
{
    openPage(Routes::translate, QSize(420, 760));
    translator().setTargetLanguage(QStringLiteral("uk"));
    translate(QStringLiteral("你好，朋友！"));
    EXPECT_EQ(translator().translatedText(), QStringLiteral("Привіт, друже!"));
    EXPECT_TRUE(shown("plainTranslation"));
    EXPECT_EQ(find("plainTranslation")->property("textFormat").toInt(), int(Qt::PlainText));
    EXPECT_EQ(find("tappableTranslation"), nullptr);
    EXPECT_EQ(find("tapHint"), nullptr);
    EXPECT_FALSE(shown("sentenceQueryButton"));
    EXPECT_FALSE(shown("speakButton"));
    EXPECT_TRUE(shown("copyButton"));
    EXPECT_FALSE(shown("grammarCard")) << "no grammar check out of Russian";
    EXPECT_TRUE(textsOf("resultCard").contains(QStringLiteral("乌克兰语")));

    translator().swapLanguages();
    translator().setTargetLanguage(QStringLiteral("zh"));
    translate(QStringLiteral("Привіт, друже!"));
    EXPECT_EQ(translator().translatedText(), QStringLiteral("你好，朋友！"));
    EXPECT_TRUE(shown("speakButton"));
    EXPECT_FALSE(shown("sentenceQueryButton"));
}

TEST_F(LanguageToolsPageTest, GrammarCardListsFiveErrorsAndHidesAnUnchangedText)
{
    openPage(Routes::translate, QSize(420, 900));
    backend.setFault(TextCheckApiService::path, {.status = 200, .body = checkReply(4, 3, 89.6, QStringLiteral("评语"), {"建议一"})});
    translate(QStringLiteral("你好，朋友！"));
    ASSERT_TRUE(shown("grammarAnalysis"));
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(shown(QStringLiteral("grammarError_%1").arg(i))) << i;
    EXPECT_EQ(find("grammarError_5"), nullptr);
    EXPECT_EQ(find("moreErrors")->property("text").toString(), QStringLiteral("还有 2 个错误..."));
    EXPECT_EQ(find("errorBadge")->property("text").toString(), QStringLiteral("7 个错误"));
    EXPECT_FALSE(shown("grammarCorrected")) << "the corrected text equals the original";
    EXPECT_TRUE(shown("grammarComment"));
    EXPECT_TRUE(shown("grammarSuggestions"));
    QQuickItem *overall = zt::findItem(find("overallFigure"), QStringLiteral("scoreFigure"));
    EXPECT_EQ(overall->property("text").toString(), QStringLiteral("90"));
    EXPECT_EQ(overall->property("color").value<QColor>().rgba(), 0xFF8BC34A) << "89.6 is in the 80-to-90 band";
    EXPECT_TRUE(zt::shownTexts(find("grammarError_4")).contains(QStringLiteral("拼写")));
    EXPECT_TRUE(zt::shownTexts(find("grammarError_0")).contains(QStringLiteral("语法")));
}

TEST_F(LanguageToolsPageTest, TranslatePagePictures)
{
    openPage(Routes::translate, QSize(420, 900));
    translate(QStringLiteral("你好！"));
    translator().setSourceText(QStringLiteral("我每天学习俄语。"));
    translate(QStringLiteral("我每天学习俄语。"));
    // The cards and the button's label fade in on the window's own animation clock.
    const auto faded = [this] {
        QQuickItem *card = find("resultCard");
        QQuickItem *label = find("translateButtonLabel");
        return card && card->opacity() >= 1 && label && label->parentItem()->opacity() >= 1;
    };
    until(faded);
    shoot(QStringLiteral("translate-result-phone"));
    resizeTo(QSize(1280, 800));
    time.advance(1s); // the cards of the new layout fade in
    until(faded);
    EXPECT_TRUE(shown("resultCard"));
    shoot(QStringLiteral("translate-result-desktop"));
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

TEST_F(LanguageToolsPageTest, TextCheckLayoutsAndCards)
{
    for (const ScreenCase &c : kScreens) {
        SCOPED_TRACE(c.size.width() * 10000 + c.size.height());
        if (&c == &kScreens[0])
            openPage(Routes::textCheck, c.size);
        else
            resizeTo(c.size);
        EXPECT_TRUE(shown("inputCard"));
        EXPECT_TRUE(shown("startButton"));
        EXPECT_FALSE(shown("resultCards"));
        EXPECT_EQ(shown("emptyState"), c.large) << "the large screen's empty panel";
    }
    EXPECT_TRUE(textsOf("appBar").contains(QStringLiteral("语法分析")));

    checkText(kHint);
    EXPECT_TRUE(shown("resultCards"));
    EXPECT_FALSE(shown("emptyState"));
    for (const char *card : {"scoreCard", "statisticsCard", "commentCard", "correctedCard", "errorListCard", "suggestionsCard"})
        EXPECT_TRUE(shown(QString::fromUtf8(card))) << card;
    EXPECT_EQ(find("correctedText")->property("text").toString(), QStringLiteral("Я изучаю русский язык каждый день."));
    EXPECT_EQ(zt::findItem(find("grammarTile"), QStringLiteral("count"))->property("text").toString(), QStringLiteral("1"));
    EXPECT_TRUE(zt::shownTexts(find("errorItem_0")).contains(QStringLiteral("учусь русский язык")));
    EXPECT_TRUE(zt::shownTexts(find("errorItem_0")).contains(QStringLiteral("close"))) << "the wrong text after its cross";
    tap(find("copyCorrectedButton"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Я изучаю русский язык каждый день."));
    EXPECT_TRUE(toasts.contains(QStringLiteral("success:已复制修正后的文本")));

    tap(find("clearButton"));
    EXPECT_FALSE(shown("resultCards"));
    EXPECT_EQ(find("wordCounterText")->property("text").toString(), QStringLiteral("0 / 100 词"));
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

// The translate page's empty field on a phone down to a narrow one: its hint reads whole inside
// the room the field's buttons leave, wrapping where one line does not hold it.
TEST_F(LanguageToolsPageTest, TheTranslateHintReadsWholeOnANarrowPhone)
{
    openPage(Routes::translate, QSize(360, 640));
    for (const QSize window : {QSize(360, 640), QSize(320, 568)}) {
        SCOPED_TRACE(window.width());
        resizeTo(window);
        QQuickItem *field = find("sourceField");
        ASSERT_NE(field, nullptr);
        const QString hint = field->property("placeholderText").toString();
        ASSERT_EQ(hint, QStringLiteral("在此输入或粘贴文本..."));
        QQuickItem *drawn = nullptr;
        for (QQuickItem *child : field->childItems())
            if (child->inherits("QQuickText") && child->property("text").toString() == hint && child->isVisible())
                drawn = child;
        ASSERT_NE(drawn, nullptr) << "the hint is shown in the empty field";
        EXPECT_FALSE(drawn->property("truncated").toBool()) << "cut with an ellipsis";
        EXPECT_LE(drawn->property("contentWidth").toDouble(), drawn->width() + 0.5) << "wider than the field";
        const QRectF inField(field->property("leftPadding").toDouble(), 0,
                             field->width() - field->property("leftPadding").toDouble() - field->property("rightPadding").toDouble(), field->height());
        const QRectF box = drawn->mapRectToItem(field, QRectF(0, 0, drawn->width(), drawn->property("contentHeight").toDouble()));
        EXPECT_TRUE(inField.adjusted(-0.5, -0.5, 0.5, 0.5).contains(box)) << "inside the field";
    }
}

// The text check's empty field on a phone, at the normal size and with the text as large as the
// learner can make it: both lines of its hint, the example sentence included, read whole inside the
// field, wrapping where a line does not fit rather than running out of it; where the field is wide
// enough each line stays one line.
TEST_F(LanguageToolsPageTest, TheTextCheckHintReadsWholeOnAPhoneAtEveryTextSize)
{
    const struct
    {
        QSize window;
        double scale;
        bool oneLinePerLine;
    } cases[] = {{QSize(420, 760), 1.0, true}, {QSize(360, 640), 1.0, false}, {QSize(360, 640), 1.6, false}, {QSize(320, 640), 1.35, false}};
    openPage(Routes::textCheck, QSize(360, 640));
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1x%2 at %3").arg(c.window.width()).arg(c.window.height()).arg(c.scale).toStdString());
        resizeTo(c.window);
        ASSERT_TRUE(zt::setTextScale(pages(), c.scale));
        QQuickItem *field = find("inputField");
        ASSERT_NE(field, nullptr);
        const QString hint = field->property("placeholderText").toString();
        ASSERT_TRUE(hint.contains(QStringLiteral("Я учусь русский язык каждый день.")));
        QQuickItem *drawn = nullptr;
        for (QQuickItem *child : field->childItems())
            if (child->inherits("QQuickText") && child->property("text").toString() == hint && child->isVisible())
                drawn = child;
        ASSERT_NE(drawn, nullptr) << "the hint is shown in the empty field";
        EXPECT_FALSE(drawn->property("truncated").toBool()) << "cut with an ellipsis";
        EXPECT_LE(drawn->property("contentWidth").toDouble(), drawn->width() + 0.5) << "wider than the field";
        const QRectF inField(field->property("leftPadding").toDouble(), 0,
                             field->width() - field->property("leftPadding").toDouble() - field->property("rightPadding").toDouble(), field->height());
        const QRectF box = drawn->mapRectToItem(field, QRectF(0, 0, drawn->width(), drawn->property("contentHeight").toDouble()));
        EXPECT_TRUE(inField.adjusted(-0.5, -0.5, 0.5, 0.5).contains(box)) << "inside the field";
        if (c.oneLinePerLine)
            EXPECT_EQ(drawn->property("lineCount").toInt(), 2);
    }
}

// The result cards on a phone down to a narrow one, at the normal text size and larger, for a
// full and a failing score: every label, heading, figure and badge reads whole inside its box, the
// score rows beside the large overall figure and the error list's heading beside its count
// included.
TEST_F(LanguageToolsPageTest, TheTextCheckCardsReadWholeOnAPhoneAtEveryTextSize)
{
    const struct
    {
        QSize window;
        double scale;
    } cases[] = {{QSize(420, 760), 1.0}, {QSize(360, 640), 1.6}, {QSize(320, 568), 1.35}, {QSize(320, 568), 1.6}, {QSize(320, 568), 1.0}};
    openPage(Routes::textCheck, QSize(360, 640));
    for (const double overall : {100.0, 59.5}) {
        backend.setFault(TextCheckApiService::path,
                         {.status = 200,
                          .body = checkReply(2, 1, overall, QStringLiteral("整体不错，但有几处语法和拼写问题需要注意。"), {QStringLiteral("注意动词后名词的格")})});
        ASSERT_TRUE(zt::setTextScale(pages(), 1.0));
        checkText(QStringLiteral("Привет, друг!"));
        ASSERT_TRUE(shown("resultCards"));
        for (const auto &c : cases) {
            SCOPED_TRACE(QStringLiteral("score %1, %2x%3 at %4").arg(overall).arg(c.window.width()).arg(c.window.height()).arg(c.scale).toStdString());
            resizeTo(c.window);
            ASSERT_TRUE(zt::setTextScale(pages(), c.scale));
            EXPECT_EQ(zt::clippedTexts(find("resultCards")).join(u'|').toStdString(), "") << "cut or squeezed";
            for (const char *card : {"scoreCard", "statisticsCard", "commentCard", "correctedCard", "errorListCard", "suggestionsCard"})
                EXPECT_EQ(zt::textsPast(find(QString::fromUtf8(card))).join(u'|').toStdString(), "") << card;
        }
    }
}

TEST_F(LanguageToolsPageTest, TextCheckCardsFollowTheResult)
{
    openPage(Routes::textCheck, QSize(420, 1400));
    QStringList many;
    for (int i = 0; i < 101; ++i)
        many << QStringLiteral("да");
    checker().setInputText(many.join(u' '));
    pages().render();
    EXPECT_EQ(find("wordCounterText")->property("text").toString(), QStringLiteral("101 / 100 词"));
    EXPECT_EQ(colourOf("wordCounterText"), TextCheckPageRules::counterOver());

    // No comment and no suggestions: four cards; 89.5 shows as 90 "良好".
    backend.setFault(TextCheckApiService::path, {.status = 200, .body = checkReply(1, 0, 89.5, QString(), {}, QStringLiteral("style"))});
    checkText(QStringLiteral("Привет, друг!"));
    EXPECT_FALSE(shown("commentCard"));
    EXPECT_FALSE(shown("suggestionsCard"));
    for (const char *card : {"scoreCard", "statisticsCard", "correctedCard", "errorListCard"})
        EXPECT_TRUE(shown(QString::fromUtf8(card))) << card;
    EXPECT_EQ(find("overallScore")->property("text").toString(), QStringLiteral("90"));
    EXPECT_EQ(find("overallBand")->property("text").toString(), QStringLiteral("良好"));
    EXPECT_EQ(colourOf("overallBand").rgba(), 0xFF8BC34A);
    EXPECT_EQ(zt::findItem(find("errorItem_0"), QStringLiteral("errorTypeLabel"))->property("text").toString(), QStringLiteral("其他"));
    EXPECT_EQ(zt::findItem(find("errorItem_0"), QStringLiteral("errorTypeLabel"))->property("color").value<QColor>().rgba(), 0xFF9E9E9E);

    // No errors: the no-error message and zeros.
    backend.clearFaults();
    checkText(QStringLiteral("Я изучаю русский язык каждый день."));
    EXPECT_TRUE(shown("noErrors"));
    EXPECT_EQ(zt::findItem(find("grammarTile"), QStringLiteral("count"))->property("text").toString(), QStringLiteral("0"));
    EXPECT_EQ(zt::findItem(find("spellingTile"), QStringLiteral("count"))->property("text").toString(), QStringLiteral("0"));
}

TEST_F(LanguageToolsPageTest, TextCheckPagePictures)
{
    openPage(Routes::textCheck, QSize(420, 1500));
    checkText(kHint + QStringLiteral(" Спосибо!"));
    shoot(QStringLiteral("text-check-result-phone"));
    resizeTo(QSize(1280, 1100));
    time.advance(1s);
    shoot(QStringLiteral("text-check-result-desktop"));
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

// On a short window the input fields grow with the text inside the page's scrolling column: the
// column follows the caret as the learner types line after line at the end, and as they walk
// the caret back up and down with the arrow keys.
TEST_F(LanguageToolsPageTest, ShortWindowKeepsTheInputCaretInSight)
{
    struct Field
    {
        QString route;
        const char *name;
        std::function<void()> clear; // the controller outlives its page: each round starts empty
    };
    const Field fields[] = {{Routes::textCheck, "inputField", [this] { checker().setInputText({}); }},
                            {Routes::translate, "sourceField", [this] { translator().setSourceText({}); }}};
    const QString line = QStringLiteral("Я каждый день читаю по-русски.");
    const int lines = 20;
    for (const Field &f : fields) {
        for (const QSize size : {QSize(760, 360), QSize(1280, 480)}) {
            SCOPED_TRACE((f.route + u' ' + QString::number(size.width()) + u'x' + QString::number(size.height())).toStdString());
            openPage(f.route, size);
            f.clear();
            pages().render();
            QQuickItem *field = zt::findShownItem(pages().window().contentItem(), QString::fromUtf8(f.name));
            ASSERT_NE(field, nullptr);
            // A tap on the field's first line, which a short window still shows.
            QTest::mouseClick(&pages().window(), Qt::LeftButton, {},
                              field->mapToScene(QPointF(field->width() / 4, field->property("topPadding").toReal() + 4)).toPoint());
            pages().render();
            ASSERT_TRUE(field->hasActiveFocus());

            auto press = [&](Qt::Key key) {
                QTest::keyClick(&pages().window(), key);
                pages().render();
                return zt::caretOutOfSight(field);
            };
            QString fault;
            for (int i = 0; i < lines; ++i) {
                zt::typeText(pages().window(), line);
                pages().render();
                QString seen = zt::caretOutOfSight(field);
                if (i + 1 < lines) {
                    const QString next = press(Qt::Key_Return);
                    if (seen.isEmpty())
                        seen = next;
                }
                if (fault.isEmpty() && !seen.isEmpty())
                    fault = QStringLiteral("typing line %1: ").arg(i + 1) + seen;
            }
            EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
            EXPECT_EQ(field->property("text").toString().count(u'\n'), lines - 1) << "every line went into the field";

            fault.clear();
            for (int i = 0; i < lines && fault.isEmpty(); ++i)
                fault = press(Qt::Key_Up);
            EXPECT_TRUE(fault.isEmpty()) << "up to the first line: " << fault.toStdString();
            for (int i = 0; i < lines && fault.isEmpty(); ++i)
                fault = press(Qt::Key_Down);
            EXPECT_TRUE(fault.isEmpty()) << "back down to the last line: " << fault.toStdString();
        }
    }
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

// The e-book reader's instances, registered under "epub_reader", drive the same cards.
TEST_F(LanguageToolsPageTest, CardsRunOnTheReadersInstances)
{
    auto &container = zf::Container::instance();
    container.lazyPut<TranslateApiService>([] { return std::make_unique<TranslateApiService>(); }, {}, true);
    container.lazyPut<TextCheckApiService>([] { return std::make_unique<TextCheckApiService>(); }, {}, true);
    auto *translator = container.put(std::make_unique<TranslateController>(), QStringLiteral("epub_reader"));
    auto *checker = container.put(std::make_unique<TextCheckController>(), QStringLiteral("epub_reader"));
    QQuickItem *view = loadSnippet(R"(
        import QtQuick.Layouts
        import Zorkamo.TextCheck
        import Zorkamo.Translate
        ColumnLayout {
            width: 420
            property TranslateController translator: null
            property TextCheckController checker: null
            Repeater {
                model: parent.translator ? 1 : 0
                delegate: TranslateResultCard { Layout.fillWidth: true; controller: parent.translator }
            }
            Repeater {
                model: parent.translator ? 1 : 0
                delegate: TranslateGrammarCard { Layout.fillWidth: true; controller: parent.translator }
            }
            Repeater {
                model: parent.checker ? 1 : 0
                delegate: TextCheckResultCards { Layout.fillWidth: true; controller: parent.checker }
            }
        })", QSize(420, 1600));
    ASSERT_NE(view, nullptr);
    translator->setSourceText(QStringLiteral("你好，朋友！"));
    driveVoid(translator->executeTranslate());
    settle();
    checker->setInputText(kHint);
    driveVoid(checker->executeCheckText());
    view->setProperty("translator", QVariant::fromValue(translator));
    view->setProperty("checker", QVariant::fromValue(checker));
    time.advance(1s);
    pages().render();
    EXPECT_EQ(find("tappableTranslation")->property("words").toStringList(), (QStringList{"Привет", "друг"}));
    EXPECT_TRUE(shown("grammarAnalysis"));
    EXPECT_TRUE(shown("resultCards"));
    EXPECT_EQ(find("correctedText")->property("text").toString(), QStringLiteral("Я изучаю русский язык каждый день."));
    EXPECT_FALSE(container.isRegistered<TranslateController>()) << "the page's instance is not involved";
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

// From the home's tiles, signed in: the translation with its grammar card, and the text check.
TEST_F(LanguageToolsPageTest, HomeTilesOpenBothPages)
{
    resizeTo(QSize(1280, 2400));
    ASSERT_NE(openRoute(Routes::home), nullptr) << pages().errors().join(u'\n').toStdString();
    time.advance(1s);
    pages().render();
    tap(zt::findShownItem(pages().window().contentItem(), QStringLiteral("tile_翻译")));
    settle();
    ASSERT_EQ(zf::Router::instance().currentRoute(), Routes::translate);
    time.advance(1s);
    pages().render();
    QQuickItem *field = find("sourceField");
    ASSERT_NE(field, nullptr);
    field->setProperty("text", QStringLiteral("你好，朋友！"));
    pages().render();
    tap(find("translateButton"));
    settle();
    time.advance(1s);
    pages().render();
    EXPECT_TRUE(shown("resultCard"));
    EXPECT_TRUE(shown("grammarAnalysis"));
    EXPECT_EQ(find("errorBadge")->property("text").toString(), QStringLiteral("无错误"));
    // A swap and a clearing reach the typed-in field.
    tap(find("swapButton"));
    EXPECT_EQ(find("sourceField")->property("text").toString(), QStringLiteral("Привет, друг!"));
    tap(find("clearButton"));
    EXPECT_TRUE(find("sourceField")->property("text").toString().isEmpty());
    EXPECT_TRUE(shown("emptyState"));

    zf::Router::instance().back();
    settle();
    time.advance(1s);
    pages().render();
    tap(zt::findShownItem(pages().window().contentItem(), QStringLiteral("tile_语法检查")));
    settle();
    ASSERT_EQ(zf::Router::instance().currentRoute(), Routes::textCheck);
}

// Signed out, the translation route sends the visitor to the login page first.
class SignedOutLanguageToolsTest : public LanguageToolsTest
{
};

TEST_F(SignedOutLanguageToolsTest, TranslateAsksForTheLoginFirst)
{
    openRoute(Routes::translate);
    zt::runUntil([] { return zf::Router::instance().current() && zf::Router::instance().currentRoute() != Routes::translate; });
    ASSERT_NE(zf::Router::instance().current(), nullptr);
    EXPECT_EQ(zf::Router::instance().current()->location(), QStringLiteral("/login?then=%2Ftranslate"));
    EXPECT_EQ(zf::Container::instance().tryFind<TranslateController>(), nullptr);
    // The text check needs no account.
    openRoute(Routes::textCheck);
    EXPECT_EQ(zf::Router::instance().currentRoute(), Routes::textCheck);
}


TEST(LanguageToolsPalettes, EachFileHoldsEveryNameItsPageAsksForAndNoOther)
{
    const struct
    {
        const char *path;
        const QStringList &names;
    } palettes[] = {{":/translate/palette.json", translate_palette::names()},
                    {":/text_check/palette.json", text_check_palette::names()}};
    for (const auto &p : palettes)
        EXPECT_TRUE(zt::paletteHoldsExactly(QString::fromLatin1(p.path), p.names));
}

} // namespace

// On a phone, at the normal text size and as large as the learner can make it, the language
// selectors and the result card keep what they show inside them: a long language name stays in its
// selector beside its expand icon, the result's header (with a long target name) and toolbar stay
// on the card, every toolbar button whole, and a long error stays on the grammar card.
TEST_F(LanguageToolsPageTest, TranslateCardsKeepTheirTextsInsideOnAPhoneAtEveryTextSize)
{
    const struct
    {
        double scale;
        const char *source;
        const char *target;
    } cases[] = {{1.0, "sl", "ru"}, {1.0, "be", "ky"}, {1.35, "sl", "ru"}, {1.6, "sl", "ru"}, {1.6, "ky", "zh"}, {1.6, "be", "ky"}};
    // What a text item draws (its texts are set from the left): as wide as its widest line, also
    // where an unwrapped line runs past the item.
    const auto drawn = [](QQuickItem *text, QQuickItem *in) {
        return text->mapRectToItem(in, QRectF(0, 0, text->property("contentWidth").toDouble(),
                                              text->property("contentHeight").toDouble()));
    };
    const auto boxOf = [](QQuickItem *item) { return QRectF(0, 0, item->width(), item->height()).adjusted(-0.5, -0.5, 0.5, 0.5); };
    openPage(Routes::translate, QSize(360, 1600));
    // A grammar analysis whose error is a whole clause, as the check marks a wrong government.
    const QJsonObject error{{"position", 0}, {"errorText", "я каждый день очень внимательно изучаю русский язык"},
                            {"correction", "я каждый день очень внимательно изучаю русский язык"}, {"description", "说明"},
                            {"errorType", "grammar"}};
    const QJsonObject data{{"originalText", "Я изучаю русский язык каждый день."}, {"correctedText", "Я изучаю русский язык каждый день!"},
                           {"overallScore", 72}, {"grammarScore", 70}, {"spellingScore", 95},
                           {"grammarErrors", QJsonArray{error}}, {"spellingErrors", QJsonArray{}}, {"overallComment", "评语"},
                           {"suggestions", QJsonArray{"建议一"}}};
    backend.setFault(TextCheckApiService::path,
                     {.status = 200, .body = QJsonDocument(QJsonObject{{"success", true}, {"data", data}}).toJson(QJsonDocument::Compact)});
    translate(QStringLiteral("我每天学习俄语。"));
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 -> %2 at %3").arg(QLatin1String(c.source), QLatin1String(c.target)).arg(c.scale).toStdString());
        ASSERT_TRUE(zt::setTextScale(pages(), c.scale));
        translator().setSourceLanguage(QString::fromLatin1(c.source));
        translator().setTargetLanguage(QString::fromLatin1(c.target));
        time.advance(1s);
        pages().render();

        for (const char *name : {"sourceSelector", "targetSelector"}) {
            QQuickItem *selector = find(QString::fromLatin1(name));
            ASSERT_NE(selector, nullptr) << name;
            const QList<QQuickItem *> texts = zt::visibleTextItems(selector);
            ASSERT_GE(texts.size(), 3) << name << ": caption, name and expand icon";
            for (int i = 0; i < texts.size(); ++i) {
                const QRectF box = drawn(texts[i], selector);
                EXPECT_TRUE(boxOf(selector).contains(box)) << name << ": \"" << texts[i]->property("text").toString().toStdString()
                                                           << "\" runs past the selector";
                for (int j = i + 1; j < texts.size(); ++j)
                    EXPECT_FALSE(box.intersects(drawn(texts[j], selector)))
                        << name << ": \"" << texts[i]->property("text").toString().toStdString() << "\" runs into \""
                        << texts[j]->property("text").toString().toStdString() << '"';
            }
        }

        QQuickItem *card = find("resultCard");
        ASSERT_NE(card, nullptr);
        for (QQuickItem *text : zt::visibleTextItems(card))
            EXPECT_TRUE(boxOf(card).contains(drawn(text, card)))
                << '"' << text->property("text").toString().toStdString() << "\" runs past the result card";
        QQuickItem *analysis = find("grammarAnalysis");
        ASSERT_TRUE(zt::isShown(analysis));
        for (QQuickItem *text : zt::visibleTextItems(analysis))
            EXPECT_TRUE(boxOf(analysis).contains(drawn(text, analysis)))
                << '"' << text->property("text").toString().toStdString() << "\" runs past the grammar card";
        for (const char *button : {"sentenceQueryButton", "speakButton", "copyButton"}) {
            QQuickItem *chip = find(QString::fromLatin1(button));
            ASSERT_NE(chip, nullptr) << button;
            if (chip->isVisible())
                EXPECT_TRUE(boxOf(card).contains(chip->mapRectToItem(card, QRectF(0, 0, chip->width(), chip->height()))))
                    << button << " runs past the result card";
        }
    }
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

// The tappable Russian translation is set at the result card's title size (both 18) at every text
// size the learner picks, and back again: the text scale applies to it once, as to every other text.
TEST_F(LanguageToolsPageTest, TheTappableTranslationFollowsTheTextSizeOnce)
{
    openPage(Routes::translate, QSize(420, 1600));
    translate(QStringLiteral("我每天学习俄语。"));
    const auto pixelSize = [](QQuickItem *text) { return text->property("font").value<QFont>().pixelSize(); };
    for (double scale : {1.0, 1.35, 1.6, 1.0}) {
        SCOPED_TRACE(scale);
        ASSERT_TRUE(zt::setTextScale(pages(), scale));
        QQuickItem *translation = zt::findItem(find("tappableTranslation"), QStringLiteral("clickableTextDottedLabel"));
        ASSERT_NE(translation, nullptr);
        QQuickItem *title = nullptr;
        for (QQuickItem *text : zt::visibleTextItems(find("resultCard")))
            if (text->property("text").toString() == QStringLiteral("智能翻译"))
                title = text;
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(pixelSize(translation), pixelSize(title));
        EXPECT_GE(pixelSize(title), qRound(18 * scale)) << "the title follows the scale";
    }
}

// The selectors' captions are two short words: on a 360 px phone they read on one line, whole, at
// every text size (a larger size gives back its enlargement before the word breaks over two lines),
// while a long language name below still wraps inside its selector.
TEST_F(LanguageToolsPageTest, TranslateSelectorCaptionsReadOnOneLineAtEveryTextSize)
{
    openPage(Routes::translate, QSize(360, 1600));
    translator().setSourceLanguage(QStringLiteral("sl"));
    translator().setTargetLanguage(QStringLiteral("ru"));
    for (const double scale : {1.0, 1.35, 1.6}) {
        SCOPED_TRACE(QStringLiteral("at %1").arg(scale).toStdString());
        ASSERT_TRUE(zt::setTextScale(pages(), scale));
        time.advance(1s);
        pages().render();
        for (const char *name : {"sourceSelector", "targetSelector"}) {
            QQuickItem *caption = zt::findItem(find(QString::fromLatin1(name)), QStringLiteral("languageCaption"));
            ASSERT_NE(caption, nullptr) << name;
            const QString text = caption->property("text").toString();
            EXPECT_EQ(caption->property("lineCount").toInt(), 1) << name << ": \"" << text.toStdString() << "\" breaks over lines";
            EXPECT_FALSE(caption->property("truncated").toBool()) << name << ": \"" << text.toStdString() << "\" is cut";
            EXPECT_LE(caption->property("contentWidth").toReal(), caption->width() + 0.5) << name << ": \"" << text.toStdString() << '"';
        }
        // Slovenian's long name needs two lines on the phone at the largest size, as before.
        if (scale == 1.6)
            EXPECT_GT(zt::findItem(find("sourceSelector"), QStringLiteral("languageName"))->property("lineCount").toInt(), 1);
    }
}
