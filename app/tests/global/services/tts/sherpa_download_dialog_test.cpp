// The offline-voice download dialogs: the main dialog the facade opens for the default voices,
// the restart notice after it, and the prompt for an alternative voice, against the model-host
// stand-in.
#include "screenshots.h"
#include "large_text.h"
#include "text_fit.h"
#include "sherpa_fixture.h"

#include "widgets/sherpa_download_dialog.h"
#include "global/services/theme_service.h"
#include "widgets/dialog_utils.h"
#include "utils/toast_utils.h"

#include <QFile>
#include <QQuickItem>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// ---- texts ----

TEST(SherpaDownloadTexts, MainMessageListsTheMissingKeys)
{
    // With nothing missing, the text opens with the all-ready sentence and leaves out the download
    // question.
    EXPECT_TRUE(SherpaDownloadDialog::messageFor({}).startsWith(QStringLiteral("所有离线语音包均已就绪。\n\n离线语音具备以下优势：")));
    EXPECT_FALSE(SherpaDownloadDialog::messageFor({}).contains(QStringLiteral("需要下载")));
    const QString both = SherpaDownloadDialog::messageFor({QStringLiteral("ru"), QStringLiteral("zh")});
    EXPECT_TRUE(both.startsWith(QStringLiteral("离线语音具备以下优势：\n• 更快：本地合成，无需网络等待\n")));
    // The keys are joined by a comma and a space in the order given; a single key stands alone.
    EXPECT_TRUE(both.contains(QStringLiteral("需要下载以下离线语音包：ru, zh。\n是否现在开始下载？\n")));
    EXPECT_TRUE(SherpaDownloadDialog::messageFor({QStringLiteral("zh")}).contains(QStringLiteral("需要下载以下离线语音包：zh。")));
}

TEST(SherpaDownloadTexts, VariantPromptNamesItsKeyLanguageAndRealVoice)
{
    struct Case
    {
        // An empty sharedVoice means that the variant has a voice model of its own.
        QString key, firstLine, sharedVoice;
    } cases[] = {
        {QStringLiteral("zh_alt"), QStringLiteral("需要下载备用模型（zh_alt）后才能使用：中文"), QString()},
        {QStringLiteral("ru_ruslan"), QStringLiteral("需要下载备用模型（ru_ruslan）后才能使用：俄语"), QString()},
        {QStringLiteral("ru_dmitri"), QStringLiteral("需要下载备用模型（ru_dmitri）后才能使用：俄语"), QStringLiteral("ruslan")},
    };
    for (const Case &c : cases) {
        const QString text = SherpaVariantDownloadPrompt::messageFor(c.key);
        EXPECT_EQ(text.section(QLatin1Char('\n'), 0, 0), c.firstLine);
        EXPECT_EQ(SherpaOnnxTtsService::sharedVoiceOf(c.key), c.sharedVoice) << c.key.toStdString();
        EXPECT_TRUE(text.endsWith(QStringLiteral("提示：此为非必要备用模型，下载约 2 分钟左右，可稍后在 设置 → 离线TTS 中下载。")));
    }
    // The variant that has no voice of its own says whose voice it brings.
    EXPECT_EQ(SherpaVariantDownloadPrompt::messageFor(QStringLiteral("ru_dmitri")).section(QLatin1Char('\n'), 1, 1),
              QStringLiteral("（dmitri 没有单独的语音模型：下载的是 ruslan 的语音，听起来与 ruslan 相同）"));
    // The default voice and an unknown key both give an empty answer.
    EXPECT_EQ(SherpaOnnxTtsService::sharedVoiceOf(QStringLiteral("ru")), QString());
    EXPECT_EQ(SherpaOnnxTtsService::sharedVoiceOf(QStringLiteral("other")), QString());
}

TEST(SherpaDownloadTexts, ProgressLineTable)
{
    using Line = SherpaDownloadDialogState::ProgressLine;
    // No text means that no line is shown. The percentage is rounded and the bar value is not:
    // 0.005 reads 1% but stays 0.005. Values outside 0 to 1 are clamped, so 1.7 gives 100% and 1,
    // and -0.2 gives 0. When both flags are set unpacking wins, and its own value is used: 1.0
    // gives 100%, not 30%.
    struct Case
    {
        bool downloading, extracting;
        double download, extract;
        QString label;
        std::optional<QString> text;
        double value;
    } cases[] = {
        {false, false, 0.5, 0.5, QStringLiteral("俄语"), std::nullopt, 0},
        {true, false, 0.424, 0.0, QStringLiteral("俄语"), QStringLiteral("正在下载（俄语）42%"), 0.424},
        {true, false, 0.005, 0.0, QStringLiteral("中文"), QStringLiteral("正在下载（中文）1%"), 0.005},
        {false, true, 1.0, 0.0, QStringLiteral("中文"), QStringLiteral("正在解压（中文）0%"), 0},
        {true, true, 0.3, 1.0, QStringLiteral("中文"), QStringLiteral("正在解压（中文）100%"), 1},
        {true, false, 1.7, 0.0, QStringLiteral("俄语"), QStringLiteral("正在下载（俄语）100%"), 1},
        {true, false, -0.2, 0.0, QStringLiteral("俄语"), QStringLiteral("正在下载（俄语）0%"), 0},
    };
    for (const Case &c : cases) {
        const std::optional<Line> line =
            SherpaDownloadDialogState::progressLine(c.downloading, c.extracting, c.download, c.extract, c.label);
        // Checked with ASSERT because both optionals are read below.
        ASSERT_EQ(line.has_value(), c.text.has_value());
        if (line) {
            EXPECT_EQ(line->text, *c.text);
            EXPECT_DOUBLE_EQ(line->value, c.value);
        }
    }
}

// ---- the dialogs on screen ----

class SherpaDialogTest : public SherpaTest
{
protected:
    // The toast reset is a static call, made before each test so that a toast from an earlier one
    // is not taken for this one's.
    void SetUp() override
    {
        SherpaTest::SetUp();
        ToastUtils::resetForTest();
    }
    void TearDown() override
    {
        // A test that stops early may leave a download held. It is released before the base class
        // takes the services down.
        host.releaseHeld();
        SherpaTest::TearDown();
    }
    // A page with the window's dialog and toast layers.
    void loadWindow()
    {
        // In QML later siblings are drawn on top, so DialogHost comes last to cover both the page
        // and the toasts.
        loadSnippet(R"qml(
Rectangle {
    color: Tokens.pageBackground
    Text { x: 24; y: 120; text: "设置 → 离线TTS"; font.pixelSize: 20; color: Tokens.text }
    ToastHost {}
    DialogHost {}
})qml");
    }
    // The window is loaded last, after the services. Tests that need a theme change or another
    // page in between make these calls themselves.
    void startAll()
    {
        startSherpa();
        startServices();
        loadWindow();
    }
    // Creates the model folder with its .ok marker and nothing else, which is enough for the voice
    // to count as installed and not be offered.
    void markReady(const QString &key)
    {
        QDir().mkpath(modelFolder(key));
        QFile marker(modelFolder(key) + QStringLiteral("/.ok"));
        ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
        marker.write("ok");
    }
    // Returns while the dialog is still open, so a test can look at it straight afterwards.
    void prompt() { drive(finished(hybrid->promptSherpaDownloadIfNeeded())); }

    // The download dialogs on screen.
    QList<SherpaDownloadDialogState *> dialogs()
    {
        // Rendering first lets pending changes reach the scene. The search then filters on isOpen,
        // because a dialog object may exist while it is closed.
        pages().render();
        QList<SherpaDownloadDialogState *> shown;
        const QList<QObject *> all = pages().root()->findChildren<QObject *>();
        for (QObject *object : all)
            if (auto *state = qobject_cast<SherpaDownloadDialogState *>(object); state && state->isOpen())
                shown << state;
        return shown;
    }
    SherpaDownloadDialogState *dialog()
    {
        const auto shown = dialogs();
        // Gives null for no dialog and also for more than one, so a check against null proves that
        // exactly one is open.
        return shown.size() == 1 ? shown.first() : nullptr;
    }
    QQuickItem *part(const char *name) { return find(QString::fromLatin1(name)); }
    QString text(const char *name) { return part(name)->property("text").toString(); }
    bool enabled(const char *name) { return part(name)->isEnabled(); }
    // Raises the signal by name, past position, visibility and the enabled state. Tests that ask
    // whether a button can really be reached use pages().tap instead.
    void tap(const char *name) { QMetaObject::invokeMethod(part(name), "tapped"); }
    // Lets downloads, unpacking and queued dialog answers run to their ends.
    void settleUntil(const std::function<bool()> &done)
    {
        ASSERT_TRUE(zt::runUntil(done, 5s));
        // The condition is never true, so this runs the event loop for the full 30 ms and lets
        // work queued behind the awaited change finish.
        zt::runUntil([] { return false; }, 30ms);
        pages().render();
    }
    QString confirmTitle()
    {
        pages().render();
        // An empty title stands for "no confirmation on screen", which the tests use to wait for
        // the card to come and to go.
        return zt::isShown(find(QStringLiteral("dialogCard"))) ? text("dialogTitle") : QString();
    }
    void shoot(const char *name)
    {
        EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QString()) + QString::fromLatin1(name)));
    }
};

TEST_F(SherpaDialogTest, MainDialogDownloadsBothVoicesThenAsksForARestart)
{
    startAll();
    // Holding the Russian archive stops the run in its first download, so the running state can be
    // examined for as long as needed.
    host.setFault(zt::ModelHostPaths::irina, zt::StandInFault{.hold = true});
    // Two quick requests open one dialog.
    prompt();
    prompt();
    ASSERT_EQ(dialogs().size(), 1);
    EXPECT_TRUE(hybrid->isSherpaDialogShowing());
    EXPECT_EQ(text("sherpaDialogTitle"), QStringLiteral("离线语音未就绪"));
    EXPECT_EQ(text("sherpaDialogMessage"), SherpaDownloadDialog::messageFor({QStringLiteral("ru"), QStringLiteral("zh")}));
    EXPECT_EQ(part("sherpaDialogLater")->property("label").toString(), QStringLiteral("稍后"));
    EXPECT_EQ(part("sherpaDialogDownload")->property("label").toString(), QStringLiteral("开始下载"));
    EXPECT_TRUE(enabled("sherpaDialogLater"));
    EXPECT_TRUE(enabled("sherpaDialogDownload"));
    EXPECT_FALSE(zt::isShown(part("sherpaDialogProgress")));
    shoot("voice-download-offer.png");

    tap("sherpaDialogDownload");
    // The held request is the sign that the download has really begun.
    ASSERT_TRUE(zt::runUntil([&] { return host.heldCount() == 1; }, 5s));
    pages().render();
    EXPECT_TRUE(hybrid->sherpaDownloading().value());
    EXPECT_FALSE(enabled("sherpaDialogLater"));
    EXPECT_FALSE(enabled("sherpaDialogDownload"));
    EXPECT_EQ(part("sherpaDialogDownload")->property("label").toString(), QStringLiteral("下载中…"));
    ASSERT_TRUE(zt::isShown(part("sherpaDialogProgress")));
    EXPECT_EQ(text("sherpaDialogProgressText"), QStringLiteral("正在下载（俄语）0%"));
    // The line follows the service's report.
    sherpa->downloadProgress.setValue(0.42);
    pages().render();
    EXPECT_EQ(text("sherpaDialogProgressText"), QStringLiteral("正在下载（俄语）42%"));
    EXPECT_NEAR(part("sherpaDialogProgressBar")->width(), part("sherpaDialogProgressTrack")->width() * 0.42, 0.5);
    shoot("voice-download-progress.png");
    // Disabled buttons do nothing.
    dialog()->later();
    EXPECT_EQ(dialogs().size(), 1);

    // Cleared first, so that a later request is not held, then the waiting one is let go.
    host.clearFaults();
    host.releaseHeld();
    // Waits for both changes: the download dialog closing and the restart notice taking its place.
    settleUntil([&] { return dialogs().isEmpty() && !confirmTitle().isEmpty(); });
    // One request for each archive: the second prompt started no second download.
    EXPECT_EQ(host.countFor(zt::ModelHostPaths::irina), 1);
    EXPECT_EQ(host.countFor(zt::ModelHostPaths::fanchen), 1);
    EXPECT_TRUE(ready(QStringLiteral("ru")));
    EXPECT_TRUE(ready(QStringLiteral("zh")));
    EXPECT_FALSE(hybrid->sherpaDownloading().value());
    // Both facade flags have to be down again, or the dialog would still count as showing or
    // downloading.
    EXPECT_FALSE(hybrid->isSherpaDialogShowing());
    EXPECT_EQ(confirmTitle(), QStringLiteral("需要重启应用"));
    EXPECT_EQ(text("dialogMessage"), QStringLiteral("离线语音包已安装完成，为确保生效，请重启应用。"));
    EXPECT_EQ(part("dialogCancel")->property("label").toString(), QStringLiteral("稍后"));
    EXPECT_EQ(part("dialogConfirm")->property("label").toString(), QStringLiteral("我知道了"));
    shoot("voice-download-restart.png");
    tap("dialogConfirm");
    settleUntil([&] { return confirmTitle().isEmpty(); });

    // Both voices there: nothing more is offered.
    prompt();
    EXPECT_TRUE(dialogs().isEmpty());
    EXPECT_FALSE(hybrid->isSherpaDialogShowing());
}

TEST_F(SherpaDialogTest, AFailedVoiceClosesWithoutRestartAndIsOfferedAgain)
{
    startAll();
    // Only the Russian archive fails, so the run has one failure and one success.
    host.setFault(zt::ModelHostPaths::irina, zt::statusFault(404));
    prompt();
    ASSERT_NE(dialog(), nullptr);
    tap("sherpaDialogDownload");
    settleUntil([&] { return dialogs().isEmpty(); });
    // "ru" failed, "zh" was still fetched; no restart notice, a toast tells why nothing changed.
    EXPECT_FALSE(ready(QStringLiteral("ru")));
    EXPECT_TRUE(ready(QStringLiteral("zh")));
    // One voice was installed, yet one failure is enough to hold back the restart notice.
    EXPECT_EQ(confirmTitle(), QString());
    EXPECT_TRUE(pages().visibleTexts().contains(QStringLiteral("离线语音包下载失败，请检查网络后重试")));
    EXPECT_FALSE(hybrid->sherpaDownloading().value());
    EXPECT_FALSE(hybrid->isSherpaDialogShowing());
    // The toast has slid in.
    zt::runUntil([] { return false; }, 800ms);
    shoot("voice-download-failed.png");

    host.clearFaults();
    prompt();
    ASSERT_NE(dialog(), nullptr);
    // The message is made from what is missing now, so zh is no longer listed.
    EXPECT_TRUE(text("sherpaDialogMessage").contains(QStringLiteral("需要下载以下离线语音包：ru。")));
    tap("sherpaDialogDownload");
    settleUntil([&] { return dialogs().isEmpty() && !confirmTitle().isEmpty(); });
    // Only the missing one is fetched.
    EXPECT_EQ(host.countFor(zt::ModelHostPaths::fanchen), 1);
    EXPECT_EQ(confirmTitle(), QStringLiteral("需要重启应用"));
}

// An archive that fails its digest check ends the run as a failed download does.
TEST_F(SherpaDialogTest, ADigestMismatchEndsInTheDownloadFailedToast)
{
    startAll();
    // Only the expected digest is changed. The archive itself still arrives, so the failure comes
    // from the check after the download and not from the network.
    SherpaModelHost::settings().sha256.insert(zt::ModelHostPaths::irina, QByteArray(64, '0'));
    prompt();
    ASSERT_NE(dialog(), nullptr);
    tap("sherpaDialogDownload");
    settleUntil([&] { return dialogs().isEmpty(); });
    EXPECT_FALSE(ready(QStringLiteral("ru")));
    EXPECT_EQ(confirmTitle(), QString());
    EXPECT_TRUE(pages().visibleTexts().contains(QStringLiteral("离线语音包下载失败，请检查网络后重试")));
}

TEST_F(SherpaDialogTest, TappingOutsideDuringARunLetsTheDownloadsFinish)
{
    startAll();
    host.setFault(zt::ModelHostPaths::irina, zt::StandInFault{.hold = true});
    prompt();
    tap("sherpaDialogDownload");
    ASSERT_TRUE(zt::runUntil([&] { return host.heldCount() == 1; }, 5s));
    // A tap on the barrier, beside the card.
    QTest::mouseClick(&pages().window(), Qt::LeftButton, {}, QPoint(5, 5));
    pages().render();
    EXPECT_TRUE(dialogs().isEmpty());
    // The facade's flags follow the dialog and drop when it closes, while the service's own flag
    // stays up because the download goes on.
    EXPECT_FALSE(hybrid->sherpaDownloading().value());
    EXPECT_FALSE(hybrid->isSherpaDialogShowing());
    EXPECT_TRUE(sherpa->isDownloading.value());

    host.clearFaults();
    host.releaseHeld();
    // The run started by the closed dialog still continues to the second voice and still ends in
    // the restart notice.
    settleUntil([&] { return !confirmTitle().isEmpty(); });
    EXPECT_TRUE(ready(QStringLiteral("ru")));
    EXPECT_TRUE(ready(QStringLiteral("zh")));
    EXPECT_EQ(confirmTitle(), QStringLiteral("需要重启应用"));
}

// On a short window (a phone held sideways, a low desktop window) the offer stays inside it: its
// message scrolls, "稍后" and "开始下载" stay in reach and work, it opens again at its top, and while
// the download runs its progress line shows above them.
TEST_F(SherpaDialogTest, OnAShortWindowTheDownloadButtonsStayInReach)
{
    struct Case
    {
        const char *name;
        QSize size;
        bool scrolls;
    };
    // The window keeps the size of the last row after the loop, and the download check below
    // relies on that being the short one.
    const Case cases[] = {
        {"a phone upright", QSize(420, 760), false},
        {"a low desktop window", QSize(1280, 520), false},
        {"a phone held sideways", QSize(760, 360), true},
    };
    startAll();
    // Maps an item into scene coordinates, so items with different parents can be compared with
    // each other and with the window.
    const auto rectOf = [](QQuickItem *target) { return target->mapRectToScene(QRectF(0, 0, target->width(), target->height())); };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        pages().resize(c.size);
        pages().render();
        const QRectF window(QPointF(), QSizeF(pages().window().size()));
        const auto inSight = [&](const char *name) {
            QQuickItem *target = part(name);
            // The whole item has to lie inside the window; a partly cut button does not count.
            return target && zt::isShown(target) && window.contains(rectOf(target));
        };
        prompt();
        ASSERT_NE(dialog(), nullptr);
        EXPECT_TRUE(inSight("sherpaDialogTitle"));
        EXPECT_TRUE(inSight("sherpaDialogLater"));
        ASSERT_TRUE(inSight("sherpaDialogDownload"));

        // Two drags up the message bring in its last line.
        QQuickItem *body = part("sherpaDialogBody");
        ASSERT_NE(body, nullptr);
        pages().flickUp(body, 2);
        ASSERT_NE(dialog(), nullptr) << "a drag on the card does not close it";
        // The rectangle of the scrolling area is kept, to judge where the message starts when the
        // dialog is opened again.
        const QRectF sight = rectOf(body);
        // The top of a scrolling item is originY, which need not be zero. The comparison holds
        // both ways: the short window has to scroll and the other two must not.
        EXPECT_EQ(body->property("contentY").toReal() > body->property("originY").toReal(), c.scrolls);
        EXPECT_LE(rectOf(part("sherpaDialogMessage")).bottom(), sight.bottom() + 1) << "its last line is in sight";

        ASSERT_TRUE(pages().tap(part("sherpaDialogLater")));
        pages().render();
        EXPECT_TRUE(dialogs().isEmpty()) << "稍后 closes it";
        prompt();
        ASSERT_NE(dialog(), nullptr);
        // On the short window the message was scrolled up before closing, so its top corner is
        // back in the area only if the position was reset.
        EXPECT_TRUE(sight.contains(rectOf(part("sherpaDialogMessage")).topLeft())) << "opened again at its top";
        ASSERT_TRUE(pages().tap(part("sherpaDialogLater")));
        pages().render();
        ASSERT_TRUE(dialogs().isEmpty());
    }

    // Still on the short window: "开始下载" starts the download and its progress shows above the
    // buttons.
    const QRectF window(QPointF(), QSizeF(pages().window().size()));
    host.setFault(zt::ModelHostPaths::irina, zt::StandInFault{.hold = true});
    prompt();
    ASSERT_NE(dialog(), nullptr);
    // A real tap at the button's place, so it works only if the button can be reached.
    ASSERT_TRUE(pages().tap(part("sherpaDialogDownload")));
    ASSERT_TRUE(zt::runUntil([&] { return host.heldCount() == 1; }, 5s));
    pages().render();
    EXPECT_TRUE(hybrid->sherpaDownloading().value()) << "开始下载 was reached";
    ASSERT_TRUE(zt::isShown(part("sherpaDialogProgress")));
    // Checked during the run, when the progress line takes up extra height that could push the
    // buttons out.
    EXPECT_TRUE(window.contains(rectOf(part("sherpaDialogProgress"))));
    EXPECT_TRUE(window.contains(rectOf(part("sherpaDialogDownload"))));
    host.clearFaults();
    host.releaseHeld();
    settleUntil([&] { return dialogs().isEmpty() && !confirmTitle().isEmpty(); });
    tap("dialogConfirm");
    settleUntil([&] { return confirmTitle().isEmpty(); });
}

// At the largest text size on a narrow phone and on a low window, every text of both dialogs (the
// title above all, on one line it would be wider than the card) stays between the card's sides.
TEST_F(SherpaDialogTest, EveryTextStaysInsideTheCardAtTheLargestTextSize)
{
    startAll();
    const auto sceneBox = [](const QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    for (const QSize size : {QSize(320, 640), QSize(360, 640), QSize(760, 360)}) {
        for (const bool variant : {false, true}) {
            SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height() << (variant ? ", variant prompt" : ""));
            pages().resize(size);
            // Set again for every size and dialog, before the dialog opens, so that it is laid out
            // at the large size from the start.
            ASSERT_TRUE(zt::setTextScale(pages(), 1.6));
            if (variant)
                ASSERT_TRUE(SherpaVariantDownloadPrompt::show(*sherpa, QStringLiteral("zh_alt")));
            else
                prompt();
            ASSERT_NE(dialog(), nullptr);
            pages().render();
            QQuickItem *card = part("sherpaDialogCard");
            ASSERT_NE(card, nullptr);
            // Half a pixel of slack on the left and right allows for rounding.
            const QRectF sides = sceneBox(card).adjusted(-0.5, 0, 0.5, 0);
            for (QQuickItem *shown : zt::visibleTextItems(card)) {
                const QRectF own = sceneBox(shown);
                // A text item can be wider than what is drawn in it, so the drawn part is worked
                // out from its content width and alignment. An item 200 wide at x = 50 with
                // centred text 80 wide has its centre at 150, so the text runs from 110 to 190.
                const qreal width = std::min(own.width(), shown->property("contentWidth").toReal());
                qreal left = own.left();
                if (shown->property("horizontalAlignment").toInt() == Qt::AlignHCenter)
                    left = own.center().x() - width / 2;
                else if (shown->property("horizontalAlignment").toInt() == Qt::AlignRight)
                    left = own.right() - width;
                EXPECT_TRUE(left >= sides.left() && left + width <= sides.right())
                    << shown->property("text").toString().toStdString() << " runs past the card's side";
            }
            // Joined into one string so that a failure prints the clipped texts themselves.
            EXPECT_EQ(zt::clippedTexts(card).join(u'|').toStdString(), "");
            // The dialog has to be closed here so that the next round can open its own.
            ASSERT_TRUE(pages().tap(part("sherpaDialogLater")));
            pages().render();
            ASSERT_TRUE(dialogs().isEmpty());
        }
    }
}

TEST_F(SherpaDialogTest, AllReadyDialogOnlyCloses)
{
    startAll();
    markReady(QStringLiteral("ru"));
    markReady(QStringLiteral("zh"));
    prompt();
    // The facade does not open the dialog when both markers are there, so the part below calls
    // show itself, with its own flag and callback.
    EXPECT_TRUE(dialogs().isEmpty());

    // Opened directly, it says so and its button just closes it.
    QList<bool> states;
    zf::ObservableBool flag(false);
    drive(finished(SherpaDownloadDialog::show(flag, [&](bool open) { states << open; }, *sherpa)));
    ASSERT_NE(dialog(), nullptr);
    EXPECT_TRUE(text("sherpaDialogMessage").startsWith(QStringLiteral("所有离线语音包均已就绪。")));
    tap("sherpaDialogDownload");
    pages().render();
    EXPECT_TRUE(dialogs().isEmpty());
    // The callback ran once, with false, when the dialog closed. It does not report the opening.
    EXPECT_EQ(states, QList<bool>{false});
    EXPECT_EQ(host.requests().size(), 0);
    EXPECT_EQ(confirmTitle(), QString());
}

TEST_F(SherpaDialogTest, LaterClosesAndAllowsTheDialogAgain)
{
    startAll();
    prompt();
    ASSERT_NE(dialog(), nullptr);
    tap("sherpaDialogLater");
    pages().render();
    EXPECT_TRUE(dialogs().isEmpty());
    EXPECT_FALSE(hybrid->isSherpaDialogShowing());
    // Putting the offer off sends nothing to the host.
    EXPECT_EQ(host.requests().size(), 0);
    prompt();
    EXPECT_EQ(dialogs().size(), 1);
}

// While the dialog shows no key reaches the page under it: Tab moves no focus to the page's field
// and typing changes nothing there, Escape and Back close it as a tap on the barrier does (and
// reach no page), and the field has the keys again afterwards.
TEST_F(SherpaDialogTest, TheDialogHoldsTheKeysAndTheWheelWhileOpen)
{
    startSherpa();
    startServices();
    // This page counts what gets through to it: Escape and Back that the field passes up, and
    // wheel turns over its whole area. The field starts with the focus and takes part in Tab
    // order, so a leak would show there too.
    QQuickItem *page = loadSnippet(R"qml(
Rectangle {
    property int backKeys: 0
    property int wheels: 0
    Keys.onPressed: event => { if (event.key === Qt.Key_Escape || event.key === Qt.Key_Back) ++backKeys }
    MouseArea { anchors.fill: parent; onWheel: wheel => { parent.wheels += 1; wheel.accepted = true } }
    TextInput { objectName: "belowField"; width: 100; height: 30; focus: true; activeFocusOnTab: true }
    ToastHost {}
    DialogHost {}
})qml");
    ASSERT_NE(page, nullptr);
    QQuickItem *field = part("belowField");
    ASSERT_NE(field, nullptr);
    for (const Qt::Key closing : {Qt::Key_Escape, Qt::Key_Back}) {
        SCOPED_TRACE(closing);
        // Focus is put back on the field in each round, so that losing it to the dialog and
        // getting it back can both be seen.
        field->forceActiveFocus();
        prompt();
        ASSERT_NE(dialog(), nullptr);
        for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_X})
            QTest::keyClick(&pages().window(), key);
        pages().render();
        EXPECT_FALSE(field->hasActiveFocus()) << "the focus stayed under the barrier";
        EXPECT_EQ(field->property("text").toString(), QString());
        // A wheel over the barrier or the card reaches no page either.
        QQuickItem *card = part("sherpaDialogCard");
        ASSERT_NE(card, nullptr);
        // One point lies on the barrier in the corner, the other in the middle of the card, where
        // the dialog's own scrolling area could pass the wheel on.
        for (const QPointF &at : {QPointF(5, 5), card->mapToScene(QPointF(card->width() / 2, card->height() / 2))}) {
            // An angle of -120 is one notch of an ordinary wheel, turned towards the user.
            QWheelEvent wheel(at, at, QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(&pages().window(), &wheel);
        }
        EXPECT_EQ(page->property("wheels").toInt(), 0);
        // The wheel must not have closed the dialog, or the key below would go to the page.
        ASSERT_NE(dialog(), nullptr);
        QTest::keyClick(&pages().window(), closing);
        settleUntil([&] { return dialogs().isEmpty(); });
        EXPECT_FALSE(hybrid->isSherpaDialogShowing());
        // The dialog uses up the key that closes it; otherwise the same press would also act as
        // Back on the page.
        EXPECT_EQ(page->property("backKeys").toInt(), 0);
        EXPECT_TRUE(field->hasActiveFocus());
    }
}

TEST_F(SherpaDialogTest, WithoutAWindowTheFacadeIsNotLeftWaiting)
{
    // No window is loaded, so there is no DialogHost to show the dialog. The facade's flag has to
    // come down all the same.
    startSherpa();
    startServices();
    prompt();
    EXPECT_FALSE(hybrid->isSherpaDialogShowing());
}

TEST_F(SherpaDialogTest, DmitriPromptFetchesRuslansVoiceAndSaysSo)
{
    startAll();
    // Choosing a variant that is not installed is what opens the prompt; settle lets it appear.
    sherpa->setRuModelVariant(QStringLiteral("dmitri"));
    settle();
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(text("sherpaDialogMessage"), SherpaVariantDownloadPrompt::messageFor(QStringLiteral("ru_dmitri")));
    EXPECT_TRUE(text("sherpaDialogMessage").contains(QStringLiteral("下载的是 ruslan 的语音")));
    EXPECT_TRUE(enabled("sherpaDialogDownload"));
    shoot("voice-download-variant.png");

    // The hold is set on ruslan's archive because that is the one the dmitri variant downloads.
    host.setFault(zt::ModelHostPaths::ruslan, zt::StandInFault{.hold = true});
    tap("sherpaDialogDownload");
    ASSERT_TRUE(zt::runUntil([&] { return host.heldCount() == 1; }, 5s));
    pages().render();
    EXPECT_FALSE(enabled("sherpaDialogLater"));
    EXPECT_EQ(text("sherpaDialogProgressText"), QStringLiteral("正在下载（俄语）0%"));
    host.clearFaults();
    host.releaseHeld();
    settleUntil([&] { return dialogs().isEmpty(); });
    EXPECT_TRUE(ready(QStringLiteral("ru_dmitri")));
    // Readiness is kept per key: the archive is shared, but installing it as ru_dmitri does not
    // make ru_ruslan ready.
    EXPECT_FALSE(ready(QStringLiteral("ru_ruslan")));
    EXPECT_EQ(host.countFor(zt::ModelHostPaths::ruslan), 1);
    // No restart notice after a variant.
    EXPECT_EQ(confirmTitle(), QString());
}

TEST_F(SherpaDialogTest, VariantPromptWaitsForARunningDownloadAndClosesOnFailure)
{
    startAll();
    host.setFault(zt::ModelHostPaths::irina, zt::StandInFault{.hold = true});
    // Started directly on the service, with no dialog behind it, so that the prompt opens while a
    // foreign download is running.
    auto running = zt::start(sherpa->downloadModel(QStringLiteral("ru")));
    ASSERT_TRUE(zt::runUntil([&] { return host.heldCount() == 1; }, 5s));

    sherpa->setZhModelVariant(QStringLiteral("alt"));
    settle();
    ASSERT_NE(dialog(), nullptr);
    EXPECT_TRUE(text("sherpaDialogMessage").startsWith(QStringLiteral("需要下载备用模型（zh_alt）后才能使用：中文")));
    // Another download runs: both buttons wait for it; the line names the prompt's own language.
    EXPECT_FALSE(enabled("sherpaDialogLater"));
    EXPECT_FALSE(enabled("sherpaDialogDownload"));
    EXPECT_EQ(part("sherpaDialogDownload")->property("label").toString(), QStringLiteral("下载中…"));
    // The percentage comes from the service's running download, which is the Russian one, but the
    // label is the prompt's own language.
    EXPECT_EQ(text("sherpaDialogProgressText"), QStringLiteral("正在下载（中文）0%"));
    host.clearFaults();
    host.releaseHeld();
    ASSERT_TRUE(zt::runUntil([&] { return running->done; }, 5s));
    pages().render();
    // The prompt stayed open through the other download and becomes usable once that ends, without
    // being opened again.
    EXPECT_TRUE(enabled("sherpaDialogDownload"));
    EXPECT_FALSE(zt::isShown(part("sherpaDialogProgress")));

    // This is the archive behind zh_alt, so now the prompt's own download fails.
    host.setFault(zt::ModelHostPaths::theresa, zt::statusFault(404));
    tap("sherpaDialogDownload");
    settleUntil([&] { return dialogs().isEmpty(); });
    EXPECT_FALSE(ready(QStringLiteral("zh_alt")));
    EXPECT_EQ(confirmTitle(), QString());
    EXPECT_TRUE(pages().visibleTexts().contains(QStringLiteral("离线语音包下载失败，请检查网络后重试")));
}

TEST_F(SherpaDialogTest, DarkDialogFollowsTheTheme)
{
    startSherpa();
    startServices();
    // Toggled before the window is loaded, so that the first dialog is already built in the dark
    // theme.
    theme->toggleTheme();
    loadWindow();
    sherpa->setRuModelVariant(QStringLiteral("ruslan"));
    settle();
    ASSERT_NE(dialog(), nullptr);
    EXPECT_TRUE(dialog()->dark());
    shoot("voice-download-variant-dark.png");

    // A theme change while it is open (the system's, with "跟随系统" on) restyles it at once.
    QQuickItem *card = part("sherpaDialogCard");
    ASSERT_NE(card, nullptr);
    // The dark colour is remembered instead of being written out, so the test does not depend on
    // the palette's exact values.
    const QColor darkCard = card->property("color").value<QColor>();
    theme->toggleTheme();
    pages().render();
    // The change of theme has to restyle the open dialog and not close it.
    ASSERT_NE(dialog(), nullptr);
    EXPECT_FALSE(dialog()->dark());
    EXPECT_NE(card->property("color").value<QColor>(), darkCard) << "the card follows the light theme";
    theme->toggleTheme();
    pages().render();
    EXPECT_TRUE(dialog()->dark());
    // Going back to dark has to give exactly the first colour again.
    EXPECT_EQ(card->property("color").value<QColor>(), darkCard);
}

} // namespace
