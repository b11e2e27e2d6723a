// The text reader's page opened through the route table: the phone and large-screen layouts of
// both modes, the boxes cut back to the limit with the caret at the end, the ring at 90 %, the
// reading view and the panel while reading and after a stop, the export control, and the export's
// result in the desktop share dialog with "打开文件夹". Pictures of each go to the screenshots.
#include "screenshots.h"
#include "text_reader_fixture.h"
#include "text_fit.h"
#include "large_text.h"

#include "config/app_routes.h"
#include "global/services/theme_service.h"
#include "utils/app_file_open_service.h"
#include "screen_size.h"

#include "page_harness.h"

#include <QColor>
#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QFont>
#include <QQuickItem>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

const QString kMixed = QStringLiteral("今天我们学习新的课文。Ёжик идёт домо\u0301й по тропи\u0301нке. Он несёт я\u0301блоко. 你听懂了吗？");
const QString kChinese = QStringLiteral("春天来了，公园里的花都开了。我们一起去散步吧！");
const QString kRussian = QStringLiteral("Весна\u0301 пришла\u0301. В па\u0301рке расцвели\u0301 все цветы\u0301. Дава\u0301й пойдём гуля\u0301ть!");

class TextReaderPageTest : public TextReaderTest
{
protected:
    void TearDown() override
    {
        dialogs.reset();
        AppFileOpenService::instance().setOpener({});
        TextReaderTest::TearDown();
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
    }

    QQuickItem *openPage(QSize size)
    {
        resizeTo(size);
        QQuickItem *page = openRoute(Routes::textTtsReader);
        EXPECT_NE(page, nullptr) << pages().errors().join(u'\n').toStdString();
        pages().render();
        return page;
    }
    void resizeTo(QSize size) { zt::resizeScreen(pages(), size); }
    TtsTextReaderController &controller() { return *zf::Container::instance().find<TtsTextReaderController>(); }
    // Anywhere in the window: the page and the dialogs over it.
    QQuickItem *find(const QString &name) { return zt::findItem(pages().window().contentItem(), name); }
    bool shown(const QString &name) { return zt::isShown(find(name)); }
    QString textOf(const QString &name)
    {
        QQuickItem *item = find(name);
        return item ? item->property("text").toString() : QString();
    }
    void tap(const QString &name)
    {
        QQuickItem *item = find(name);
        ASSERT_NE(item, nullptr) << name.toStdString();
        ASSERT_TRUE(pages().tap(item)) << name.toStdString();
        pages().render();
    }
    // What a paste into a box does: the box's whole text replaced, the caret after it.
    void paste(const QString &box, const QString &text)
    {
        QQuickItem *area = find(box);
        ASSERT_NE(area, nullptr) << box.toStdString();
        area->setProperty("text", text);
        area->setProperty("cursorPosition", int(text.size()));
        pages().render();
    }
    // Lets the views' fades end (real time), then shoots light and dark.
    void shoot(const QString &name)
    {
        zt::runUntil([] { return false; }, 450ms);
        pages().render();
        EXPECT_TRUE(pages().screenshot(zt::screenshotPath(name + QStringLiteral("-light.png"))));
        theme->toggleTheme();
        pages().render();
        EXPECT_TRUE(pages().screenshot(zt::screenshotPath(name + QStringLiteral("-dark.png"))));
        theme->toggleTheme();
        pages().render();
    }
    void startReading()
    {
        tap(QStringLiteral("playButton"));
        ASSERT_TRUE(settle([&] { return playing() && controller().currentSegmentIndex() == 1; }));
        pages().render();
    }

    std::unique_ptr<QQuickItem> dialogs;
};

// With the text at its largest on a small phone, the input view's texts keep apart and inside the
// window, none cut: the empty box's hint wraps inside the box instead of ending in an ellipsis.
TEST_F(TextReaderPageTest, TheInputViewsTextsKeepApartAtTheLargestTextSize)
{
    resizeTo(QSize(360, 640));
    ASSERT_TRUE(zt::setTextScale(pages(), 1.6));
    ASSERT_NE(openPage(QSize(360, 640)), nullptr);
    QQuickItem *input = zt::findShownItem(pages().window().contentItem(), QStringLiteral("inputView"));
    ASSERT_TRUE(input);
    const auto ink = [](QQuickItem *text) {
        const QRectF own = text->mapRectToScene(QRectF(0, 0, text->width(), text->height()));
        const qreal w = text->property("contentWidth").toReal();
        const int align = text->property("horizontalAlignment").toInt();
        const qreal left = align == Qt::AlignHCenter ? own.center().x() - w / 2 : align == Qt::AlignRight ? own.right() - w : own.left();
        return QRectF(left, own.top(), w, text->property("contentHeight").toReal());
    };
    QList<QQuickItem *> texts = zt::visibleTextItems(input);
    texts.removeIf([](QQuickItem *text) { return text->property("font").value<QFont>().family().contains(QStringLiteral("Icons")); });
    ASSERT_GT(texts.size(), 3);
    EXPECT_EQ(zt::clippedTexts(input).join(u'|').toStdString(), "") << "cut";
    for (int a = 0; a < texts.size(); ++a) {
        const std::string text = texts[a]->property("text").toString().toStdString();
        EXPECT_GE(ink(texts[a]).left(), -0.5) << text;
        EXPECT_LE(ink(texts[a]).right(), 360.5) << text;
        for (int b = a + 1; b < texts.size(); ++b) {
            const QRectF both = ink(texts[a]).intersected(ink(texts[b]));
            EXPECT_FALSE(both.width() > 1 && both.height() > 1) << text << " over " << texts[b]->property("text").toString().toStdString();
        }
    }
}

// On a phone down to a narrow one each empty box shows its hint whole inside the box, wrapping
// where one line does not hold it: the mixed box's, then the two boxes of the split mode.
TEST_F(TextReaderPageTest, TheBoxesHintsReadWholeOnANarrowPhone)
{
    ASSERT_NE(openPage(QSize(360, 640)), nullptr);
    for (const bool split : {false, true}) {
        if (split)
            tap(QStringLiteral("modeTab_split"));
        for (const QSize window : {QSize(360, 640), QSize(320, 568)}) {
            resizeTo(window);
            for (const char *box : split ? std::initializer_list<const char *>{"chineseInput", "russianInput"}
                                         : std::initializer_list<const char *>{"mixedInput"}) {
                SCOPED_TRACE(QStringLiteral("%1 at %2 wide").arg(QLatin1String(box)).arg(window.width()).toStdString());
                QQuickItem *area = find(QString::fromLatin1(box));
                ASSERT_TRUE(zt::isShown(area));
                const QString hint = area->property("placeholderText").toString();
                QQuickItem *drawn = nullptr;
                for (QQuickItem *child : area->childItems())
                    if (child->inherits("QQuickText") && child->property("text").toString() == hint && child->isVisible())
                        drawn = child;
                ASSERT_NE(drawn, nullptr) << "the hint is shown in the empty box";
                EXPECT_FALSE(drawn->property("truncated").toBool()) << hint.toStdString() << " cut with an ellipsis";
                EXPECT_LE(drawn->property("contentWidth").toDouble(), drawn->width() + 0.5) << "wider than the box";
            }
        }
    }
}

TEST_F(TextReaderPageTest, LayoutsFollowTheScreenAndTheModeKeepsItsText)
{
    openPage(QSize(420, 760));
    EXPECT_TRUE(shown("phoneHero"));
    EXPECT_TRUE(shown("featureGrid"));
    EXPECT_FALSE(shown("tabletBanner"));
    EXPECT_TRUE(shown("mixedCard"));
    EXPECT_FALSE(shown("chineseCard"));
    EXPECT_EQ(textOf("mixedInputCounter"), QStringLiteral("0 / 1000"));
    EXPECT_EQ(textOf("panelStatus"), QStringLiteral("准备就绪"));
    EXPECT_FALSE(shown("stopButton"));
    paste(QStringLiteral("mixedInput"), kMixed);
    EXPECT_EQ(controller().mixedTextController()->text(), kMixed);
    shoot(QStringLiteral("text-reader-mixed-phone"));

    tap(QStringLiteral("modeTab_split"));
    EXPECT_TRUE(controller().isSplitMode());
    EXPECT_TRUE(shown("chineseCard"));
    EXPECT_TRUE(shown("russianCard"));
    EXPECT_FALSE(shown("mixedCard"));
    paste(QStringLiteral("chineseInput"), kChinese);
    paste(QStringLiteral("russianInput"), kRussian);
    const QString combined = QString::number(TtsTextReaderController::graphemeCount(kChinese)
                                             + TtsTextReaderController::graphemeCount(kRussian))
                             + QStringLiteral(" / 1000");
    EXPECT_EQ(textOf("chineseInputCounter"), combined) << "both cards show the combined count";
    EXPECT_EQ(textOf("russianInputCounter"), combined);
    const QQuickItem *chinese = find("chineseCard");
    const QQuickItem *russian = find("russianCard");
    EXPECT_LT(chinese->mapToScene({0, 0}).y(), russian->mapToScene({0, 0}).y()) << "one above the other";

    // Across the threshold: the tablet layout at once, the text and the mode kept.
    resizeTo(QSize(1280, 720));
    EXPECT_TRUE(shown("tabletBanner"));
    EXPECT_TRUE(shown("sidePanel"));
    EXPECT_FALSE(shown("phoneHero"));
    EXPECT_FALSE(shown("chineseInputCounter")) << "the ring shows the count on a large screen";
    EXPECT_EQ(textOf("charRingCount"), combined.section(u' ', 0, 0));
    EXPECT_NEAR(find("chineseCard")->mapToScene({0, 0}).y(), find("russianCard")->mapToScene({0, 0}).y(), 1)
        << "side by side";
    EXPECT_EQ(find("chineseInput")->property("text").toString(), kChinese);
    QStringList features = zt::shownTexts(find("featuresCard"));
    EXPECT_TRUE(features.contains(QStringLiteral("支持音频导出")));
    // Each feature's picture is an icon of the icon font: bolt, waves, infinity, download.
    QStringList icons;
    for (QQuickItem *icon : zt::findItems(find("featuresCard"), QStringLiteral("featureIcon")))
        icons << icon->property("name").toString();
    EXPECT_EQ(icons, QStringList({QStringLiteral("bolt"), QStringLiteral("waves"), QStringLiteral("all_inclusive"),
                                  QStringLiteral("download")}));
    EXPECT_TRUE(zt::shownTexts(find("tipsCard")).contains(QStringLiteral("点击下载按钮可导出为 MP3 文件")));
    shoot(QStringLiteral("text-reader-split-1280x720"));
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

TEST_F(TextReaderPageTest, ABoxIsCutBackWithTheCaretAtTheEndAndTheRingTurnsRed)
{
    openPage(QSize(1280, 720));
    QQuickItem *ring = find("charRing");
    ASSERT_NE(ring, nullptr);
    const QColor primary = ring->property("color").value<QColor>();
    paste(QStringLiteral("mixedInput"), QString(899, u'ё'));
    EXPECT_EQ(ring->property("color").value<QColor>(), primary);
    paste(QStringLiteral("mixedInput"), QString(900, u'ё'));
    EXPECT_EQ(ring->property("color").value<QColor>(), QColor(0xEF, 0x44, 0x44)) << "red from 90 % of the limit";
    EXPECT_DOUBLE_EQ(ring->property("value").toDouble(), 0.9);

    paste(QStringLiteral("mixedInput"), QString(1001, u'ё'));
    QQuickItem *area = find("mixedInput");
    EXPECT_EQ(area->property("text").toString(), QString(1000, u'ё')) << "the box shows the cut text";
    EXPECT_EQ(area->property("cursorPosition").toInt(), 1000);
    EXPECT_EQ(textOf("charRingCount"), QStringLiteral("1000"));
    EXPECT_DOUBLE_EQ(ring->property("value").toDouble(), 1.0);
    EXPECT_EQ(toastMessages().count(QStringLiteral("最多可输入 1000 字")), 1);
}

TEST_F(TextReaderPageTest, TheReadingViewAndThePanelFollowTheRun)
{
    openPage(QSize(420, 760));
    paste(QStringLiteral("mixedInput"), kMixed);
    startReading();
    EXPECT_TRUE(shown("readingView"));
    EXPECT_FALSE(shown("inputView"));
    EXPECT_TRUE(shown("phoneReadingView"));
    EXPECT_EQ(textOf("segmentProgressText"), QStringLiteral("第 1 / 4 段文本正在播放"));
    EXPECT_EQ(textOf("panelProgressText"), QStringLiteral("播放中 1 / 4"));
    EXPECT_TRUE(shown("stopButton"));
    EXPECT_TRUE(shown("exportButton")) << "the export control stays while reading";
    shoot(QStringLiteral("text-reader-mixed-reading-phone"));

    device->finish();
    ASSERT_TRUE(settle([&] { return controller().currentSegmentIndex() == 2 && playing(); }));
    pages().render();
    EXPECT_EQ(textOf("panelProgressText"), QStringLiteral("播放中 2 / 4"));
    EXPECT_DOUBLE_EQ(find("panelProgressBar")->property("value").toDouble(), 0.5);

    tap(QStringLiteral("stopButton"));
    EXPECT_FALSE(controller().isReading());
    EXPECT_TRUE(shown("inputView"));
    EXPECT_EQ(textOf("panelStatus"), QStringLiteral("准备就绪"));
    EXPECT_EQ(find("mixedInput")->property("text").toString(), kMixed);

    // On a large screen in split mode with only the Russian box filled: its text, no empty line first.
    resizeTo(QSize(1280, 720));
    tap(QStringLiteral("modeTab_split"));
    paste(QStringLiteral("russianInput"), kRussian);
    pass(1s);
    startReading();
    EXPECT_TRUE(shown("tabletReadingView"));
    EXPECT_EQ(textOf("readingText"), kRussian);
    tap(QStringLiteral("stopButton"));
    paste(QStringLiteral("chineseInput"), kChinese);
    pass(1s);
    startReading();
    EXPECT_EQ(textOf("readingText"), kChinese + QStringLiteral("\n\n") + kRussian);
    EXPECT_TRUE(zt::shownTexts(find("tabletProgressCard")).contains(QStringLiteral("/ 5")));
    shoot(QStringLiteral("text-reader-split-reading-1280x720"));
    tap(QStringLiteral("playButton"));
    EXPECT_FALSE(controller().isReading()) << "the main button stops while reading";
}

// On a large screen the reading view shows the whole text in a scrolling card. A learner scrolls
// down it, stops, and reads again (the same text, then another): each reading shows its text from
// the top, where it starts being read.
TEST_F(TextReaderPageTest, EachReadingShowsItsTextFromTheTop)
{
    openPage(QSize(1280, 600));
    QString lines;
    for (int i = 1; i <= 60; ++i)
        lines += QStringLiteral("Строка %1.\n").arg(i);
    ASSERT_LT(lines.size() + 20, TtsTextReaderController::characterLimit);
    for (const QString &text : {lines, lines, QStringLiteral("Ещё раз.\n") + lines}) {
        SCOPED_TRACE(text.left(9).toStdString());
        paste(QStringLiteral("mixedInput"), text);
        pass(1s);
        startReading();
        QQuickItem *scroll = find(QStringLiteral("readingScroll"));
        ASSERT_TRUE(zt::isShown(scroll));
        const qreal top = scroll->property("originY").toReal();
        EXPECT_EQ(scroll->property("contentY").toReal(), top) << "the reading from the top of its text";
        ASSERT_GT(scroll->property("contentHeight").toReal(), scroll->height() + 60) << "the text scrolls at this size";
        pages().dragUp(scroll, 300, 20);
        zt::runUntil([scroll] { return !scroll->property("moving").toBool(); }, 3s);
        pages().render();
        ASSERT_GT(scroll->property("contentY").toReal(), top + 40) << "the drag scrolled the text";
        tap(QStringLiteral("stopButton"));
        ASSERT_FALSE(controller().isReading());
    }
}

// The panel's main button turns into its stop while the text is read: the second click of a
// double click is no click of its own, so the reading the first one started goes on.
TEST_F(TextReaderPageTest, ADoubleClickOnThePlayButtonLeavesTheReadingOn)
{
    openPage(QSize(420, 760));
    paste(QStringLiteral("mixedInput"), kMixed);
    QQuickItem *play = find(QStringLiteral("playButton"));
    ASSERT_TRUE(zt::isShown(play));
    QTest::mouseDClick(&pages().window(), Qt::LeftButton, {}, play->mapToScene(QPointF(play->width() / 2, play->height() / 2)).toPoint());
    settle([&] { return playing() && controller().currentSegmentIndex() == 1; });
    pages().render();
    EXPECT_TRUE(controller().isReading()) << "the second click stopped the reading";
}

TEST_F(TextReaderPageTest, TheExportControlSpinsThenTheShareDialogOffersTheFolder)
{
    ShareUtils::setShareSheet(nullptr); // the desktop share dialog
    QList<QUrl> opened;
    AppFileOpenService::instance().setOpener([&](const QUrl &url) {
        opened << url;
        return true;
    });
    for (const QSize size : {QSize(420, 760), QSize(1280, 720)}) {
        SCOPED_TRACE(size.width());
        if (size.width() == 420) {
            openPage(size);
            showDialogOverlay();
            paste(QStringLiteral("mixedInput"), kMixed);
        } else {
            resizeTo(size);
            dialogs->setSize(pages().window().contentItem()->size());
        }
        voice.setFault(zt::EdgeTtsV2ProxyPaths::stream, zt::holdFault());
        tap(QStringLiteral("exportButton"));
        ASSERT_TRUE(settle([&] { return voice.heldCount() == 1; }));
        pages().render();
        EXPECT_TRUE(shown("exportGauge"));
        EXPECT_FALSE(shown("exportButton"));
        EXPECT_TRUE(find("exportGauge")->property("indeterminate").toBool()) << "spinning before the first segment";
        voice.clearFaults();
        voice.releaseHeld();
        ASSERT_TRUE(settle([&] { return find("shareCard") != nullptr; })) << toastMessages().join(u'|').toStdString();
        pages().render();
        EXPECT_TRUE(shown("exportGauge")) << "the export lasts while its share dialog is open";

        const QStringList files = QDir(TtsTextReaderController::exportFolder()).entryList(QDir::Files);
        ASSERT_FALSE(files.isEmpty());
        EXPECT_EQ(textOf("shareFileName"), files.last());
        EXPECT_TRUE(zt::shownIconNames(find("shareFile")).contains(QStringLiteral("audio_file"))) << "the file's icon beside its name";
        EXPECT_TRUE(shown("openFolderButton"));
        EXPECT_FALSE(shown("copyTextButton")) << "no text to copy";
        EXPECT_FALSE(shown("savePictureButton"));
        shoot(QStringLiteral("text-reader-export-share-") + (size.width() == 420 ? QStringLiteral("phone") : QStringLiteral("1280x720")));

        tap(QStringLiteral("openFolderButton"));
        ASSERT_FALSE(opened.isEmpty());
        EXPECT_EQ(opened.last(), QUrl::fromLocalFile(TtsTextReaderController::exportFolder()));
        tap(QStringLiteral("closeShareButton"));
        ASSERT_TRUE(settle([&] { return !controller().isExporting(); }));
        pages().render();
        EXPECT_TRUE(shown("exportButton"));
        pass(10ms); // a new millisecond: a new file name
    }
}

// A box that is not shown takes no keys: what is typed after a switch of mode or a press of play,
// with the caret still in a box, changes nothing, and the box has the keys again once it is shown.
// On a short window the reader's text box sits low in the page's scrolling column: the line the
// learner types in it stays in sight, and so does the caret walked back up with the keys.
TEST_F(TextReaderPageTest, AShortWindowKeepsTheInputCaretInSight)
{
    const QStringList lines{QStringLiteral("Доброе утро!"), QStringLiteral("早上好！"), QStringLiteral("Сегодня мы читаем вслух."),
                            QStringLiteral("今天我们朗读课文。"), QStringLiteral("Повторяйте за мной."), QStringLiteral("跟我读。")};
    for (const QSize size : {QSize(760, 360), QSize(1280, 480)}) {
        SCOPED_TRACE(size.width() * 10000 + size.height());
        openPage(size);
        controller().mixedTextController()->setText({});
        pages().render();
        QQuickItem *field = zt::findShownItem(pages().window().contentItem(), QStringLiteral("mixedInput"));
        ASSERT_NE(field, nullptr);
        const auto settled = [this] { pages().render(); };
        ASSERT_TRUE(zt::tapAtTheColumnsFoot(pages(), field, settled));
        const QStringList faults = zt::typeWatchingTheCaret(pages(), field, lines, settled);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    }
}

TEST_F(TextReaderPageTest, AHiddenBoxTakesNoKeysAndGetsThemBackWhenShown)
{
    openPage(QSize(420, 760));
    const auto typeKeys = [&](const char *keys) {
        for (const char *key = keys; *key; ++key)
            QTest::keyClick(&pages().window(), *key);
        pages().render();
    };
    TextEditingController *mixed = controller().mixedTextController();
    paste(QStringLiteral("mixedInput"), kRussian);
    find("mixedInput")->forceActiveFocus();
    typeKeys(" da");
    ASSERT_EQ(mixed->text(), kRussian + QStringLiteral(" da"));
    tap(QStringLiteral("modeTab_split"));
    typeKeys("x");
    EXPECT_EQ(mixed->text(), kRussian + QStringLiteral(" da")) << "the other mode's box took the keys";
    EXPECT_TRUE(controller().chineseTextController()->text().isEmpty());
    EXPECT_TRUE(controller().russianTextController()->text().isEmpty());
    tap(QStringLiteral("modeTab_mixed"));
    typeKeys("!");
    EXPECT_EQ(mixed->text(), kRussian + QStringLiteral(" da!")) << "back in its mode the box has the keys";

    for (const bool split : {false, true}) {
        SCOPED_TRACE(split);
        const QString box = split ? QStringLiteral("russianInput") : QStringLiteral("mixedInput");
        TextEditingController *field = split ? controller().russianTextController() : mixed;
        tap(split ? QStringLiteral("modeTab_split") : QStringLiteral("modeTab_mixed"));
        paste(box, kRussian);
        find(box)->forceActiveFocus();
        typeKeys(" da");
        ASSERT_EQ(field->text(), kRussian + QStringLiteral(" da"));

        startReading();
        typeKeys(" xyz");
        EXPECT_EQ(field->text(), kRussian + QStringLiteral(" da")) << "the hidden box took the keys";
        EXPECT_EQ(controller().charCount(), TtsTextReaderController::graphemeCount(kRussian) + 3);

        tap(QStringLiteral("stopButton"));
        typeKeys("!");
        EXPECT_EQ(field->text(), kRussian + QStringLiteral(" da!")) << "the box has the keys back";
        pass(1s);
    }
}

} // namespace
