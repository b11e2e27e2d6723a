// The desktop share dialog over the window: picture, subject and text, "复制文本" puts the text on
// the clipboard, "保存图片" copies the picture into the pictures folder, "关闭" ends the share.
#include "screenshots.h"
#include "share_test_support.h"

#include "modules/share/share_poster_widget.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QQuickItem>
#include <QTest>
#include <QWheelEvent>

namespace {

// Runs the real dialog in a window and operates it with mouse and keys. A share is started without
// waiting for it, the test works on the dialog, and the pending result tells when and how the
// share ended.
class ShareSheetDialogTest : public zt::FeatureTest
{
protected:
    void TearDown() override
    {
        // The picture folder is static and outlives the test, so it is reset here, also after a
        // failed assertion.
        ShareSheetSession::setPictureFolder(QString());
        zt::FeatureTest::TearDown();
    }

    // Clicks the middle of a named item as a user would, so an item that is covered by another
    // does not get the click. A missing item ends only this helper; the calling test goes on.
    void tap(const QString &objectName)
    {
        QQuickItem *item = pages().findByObjectName(objectName);
        ASSERT_NE(item, nullptr) << objectName.toStdString();
        // The click needs window coordinates, while the item knows its size only in its own, hence
        // the mapping to the scene.
        const QPoint centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        QTest::mouseClick(&pages().window(), Qt::LeftButton, {}, centre);
        // Lets the effect of the click reach the scene before the caller looks at it.
        pages().render();
    }
};

TEST_F(ShareSheetDialogTest, OffersThePictureAndTheText)
{
    ASSERT_NE(loadSnippet("Item { anchors.fill: parent; DialogHost {} }"), nullptr)
        << pages().errors().join(u'\n').toStdString();

    UserInfoBean user;
    user.nickname = QStringLiteral("小熊");
    user.inviteCode = QStringLiteral("ZK2026");
    // Has to come before the poster and the text are made, as both read the invite code from the
    // current user.
    UserManager::_instance().updateLoginUserInfo(user);
    const QString poster = zf::Folders::temporary() + QStringLiteral("/share_poster_1.png");
    // The dialog is given a real poster on disk. Its size, 375 × 600 at scale 3, is what the saved
    // copy is measured against later.
    ASSERT_TRUE(SharePosterWidget(SharePosterService::dailyCheckInData(7, 50, 30), std::nullopt, std::nullopt)
                    .render(3.0)
                    .save(poster));
    const QString pictures = folders.root() + QStringLiteral("/Pictures");
    // Keeps the saved picture within the folders of the test and out of the user's own pictures.
    ShareSheetSession::setPictureFolder(pictures);

    DesktopShareSheet sheet;
    const QString text = SharePosterService::_getShareText(SharePosterService::dailyCheckInData(7, 50, 30));
    // Starts the share without waiting, because it ends only when the dialog is closed, and the
    // test has to do that itself.
    auto pending = zt::start(sheet.open(ShareRequest{text, QStringLiteral("📚 今日学习打卡"), {poster}}));
    pages().render();
    zt::runUntil([&] { return pages().findByObjectName(QStringLiteral("shareCard")) != nullptr; },
                 std::chrono::milliseconds(2000));
    // The wait above also returns when its time is up, so the card is looked up once more before
    // anything relies on it.
    ASSERT_NE(pages().findByObjectName(QStringLiteral("shareCard")), nullptr) << pages().errors().join(u'\n').toStdString();
    // The condition is never true, so this runs the event loop for the full 300 milliseconds.
    zt::runUntil([] { return false; }, std::chrono::milliseconds(300)); // the picture loads asynchronously
    pages().render();
    const QStringList texts = pages().visibleTexts();
    EXPECT_TRUE(texts.contains(QStringLiteral("📚 今日学习打卡")));
    EXPECT_TRUE(texts.contains(QStringLiteral("复制文本")));
    EXPECT_TRUE(texts.contains(QStringLiteral("保存图片")));
    EXPECT_TRUE(zt::isShown(pages().findByObjectName(QStringLiteral("sharePicture"))));
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("share-dialog-phone.png"))));

    tap(QStringLiteral("copyTextButton"));
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains(QStringLiteral("🎁 我的邀请码：ZK2026")));

    tap(QStringLiteral("savePictureButton"));
    // Looks into the folder instead of for a certain name, since the name of the copy is up to the
    // dialog. Exactly one file also shows that a single click saves once.
    const QStringList saved = QDir(pictures).entryList({QStringLiteral("*.png")}, QDir::Files);
    ASSERT_EQ(saved.size(), 1);
    QImage copy(pictures + u'/' + saved.front());
    EXPECT_EQ(copy.size(), QSize(1125, 1800));
    EXPECT_FALSE(pending->done) << "the share lasts until the dialog is closed";

    tap(QStringLiteral("closeShareButton"));
    zt::runUntil([&] { return pending->done; }, std::chrono::milliseconds(2000));
    ASSERT_TRUE(pending->done);
    // The result tells what was done before closing: "saved" here, as against "dismissed" when the
    // dialog is left without using it.
    EXPECT_EQ(pending->value, QStringLiteral("saved"));
    pages().render();
    EXPECT_EQ(pages().findByObjectName(QStringLiteral("shareCard")), nullptr);
}

// The barrier and the card keep the wheel: the page under the dialog never gets it.
TEST_F(ShareSheetDialogTest, AWheelOverTheBarrierOrTheCardDoesNotReachThePage)
{
    // The counting area is declared after the DialogHost and would lie above it in plain sibling
    // order. The count stays at 0 only if the dialog still gets the wheel first.
    QQuickItem *page = loadSnippet("Item { anchors.fill: parent; property int wheels: 0; DialogHost {}"
                                   " MouseArea { anchors.fill: parent; onWheel: wheel => { parent.wheels += 1; wheel.accepted = true } } }");
    ASSERT_NE(page, nullptr) << pages().errors().join(u'\n').toStdString();
    DesktopShareSheet sheet;
    auto pending = zt::start(sheet.open(ShareRequest{QStringLiteral("文本"), QStringLiteral("主题"), {}}));
    pages().render();
    zt::runUntil([&] { return pages().findByObjectName(QStringLiteral("shareCard")) != nullptr; },
                 std::chrono::milliseconds(2000));
    QQuickItem *title = pages().findByObjectName(QStringLiteral("shareTitle"));
    ASSERT_NE(title, nullptr);
    // The first point lies near the corner, on the barrier, and the second in the middle of the
    // title, on the card.
    for (const QPointF &at : {QPointF(20, 20), title->mapToScene(QPointF(title->width() / 2, title->height() / 2))}) {
        SCOPED_TRACE(testing::Message() << at.x() << "," << at.y());
        // An angle of -120 is one ordinary notch of the wheel, turned towards the user.
        QWheelEvent wheel(at, at, QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        // sendEvent delivers the event before it returns, so the counter can be read straight
        // away.
        QCoreApplication::sendEvent(&pages().window(), &wheel);
        EXPECT_EQ(page->property("wheels").toInt(), 0);
    }
    tap(QStringLiteral("closeShareButton"));
    zt::runUntil([&] { return pending->done; }, std::chrono::milliseconds(2000));
    EXPECT_TRUE(pending->done);
}

// While the dialog shows no key reaches the page under it: Tab moves no focus to the page's field
// and typing changes nothing there, Escape and Back close the share as a tap on the barrier does
// (and reach no page), and the field has the keys again afterwards.
TEST_F(ShareSheetDialogTest, TheDialogHoldsTheKeysWhileOpen)
{
    // The page counts closing keys that reach it, and its text field would show any typing that
    // got through.
    QQuickItem *page = loadSnippet("Item { anchors.fill: parent; property int backKeys: 0; DialogHost {}"
                                   " Keys.onPressed: event => { if (event.key === Qt.Key_Escape || event.key === Qt.Key_Back) ++backKeys }"
                                   " TextInput { objectName: \"belowField\"; width: 100; height: 30; focus: true; activeFocusOnTab: true } }");
    ASSERT_NE(page, nullptr) << pages().errors().join(u'\n').toStdString();
    QQuickItem *field = pages().findByObjectName(QStringLiteral("belowField"));
    ASSERT_NE(field, nullptr);
    DesktopShareSheet sheet;
    // The same sheet is opened twice, which also shows that it can be used again after a share has
    // ended.
    for (const Qt::Key closing : {Qt::Key_Escape, Qt::Key_Back}) {
        SCOPED_TRACE(closing);
        // The field holds the focus before each opening, so the dialog has to take it away and
        // give it back.
        field->forceActiveFocus();
        auto pending = zt::start(sheet.open(ShareRequest{QStringLiteral("文本"), QStringLiteral("主题"), {}}));
        pages().render();
        zt::runUntil([&] { return pages().findByObjectName(QStringLiteral("shareCard")) != nullptr; },
                     std::chrono::milliseconds(2000));
        ASSERT_NE(pages().findByObjectName(QStringLiteral("shareCard")), nullptr);
        // Tab comes first because it could move the focus back to the field, where the X would
        // then be typed.
        for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_X})
            QTest::keyClick(&pages().window(), key);
        pages().render();
        EXPECT_FALSE(field->hasActiveFocus()) << "the focus stayed under the barrier";
        EXPECT_EQ(field->property("text").toString(), QString());
        EXPECT_FALSE(pending->done);
        QTest::keyClick(&pages().window(), closing);
        zt::runUntil([&] { return pending->done; }, std::chrono::milliseconds(2000));
        ASSERT_TRUE(pending->done);
        EXPECT_EQ(pending->value, QStringLiteral("dismissed"));
        // The share can be done while the card is still on the screen, so the focus is checked
        // only after the card has gone.
        zt::runUntil([&] { return pages().findByObjectName(QStringLiteral("shareCard")) == nullptr; },
                     std::chrono::milliseconds(2000));
        EXPECT_EQ(page->property("backKeys").toInt(), 0);
        EXPECT_TRUE(field->hasActiveFocus());
    }
}

// No page is loaded in this test, so the dialog has nowhere to appear. The share must then end
// with an error instead of waiting for a dialog that cannot be closed.
TEST_F(ShareSheetDialogTest, NoWindowFailsTheShare)
{
    auto sheet = std::make_shared<DesktopShareSheet>();
    // The sheet is shared by all callers of ShareUtils, so it is taken out again below before the
    // results are checked.
    ShareUtils::setShareSheet(sheet);
    QString error;
    // The task returns a value only so that it can be started like the others; the message comes
    // back through the pointer.
    auto pending = zt::start([](QString *out) -> QCoro::Task<bool> {
        auto share = ShareUtils::shareText(QStringLiteral("t"), QStringLiteral("s"), {}, [out](const QString &e) { *out = e; });
        co_await std::move(share);
        co_return true;
    }(&error));
    zt::runUntil([&] { return pending->done; }, std::chrono::milliseconds(2000));
    ShareUtils::setShareSheet(nullptr);
    EXPECT_TRUE(pending->done);
    // Only the presence of a message is required, not its wording.
    EXPECT_FALSE(error.isEmpty());
}

// A file is offered as a picture by its name, or, when the sender names a type, by that type: a
// log handed as text stays a file whatever it is called.
TEST_F(ShareSheetDialogTest, TheSendersTypeDecidesWhatIsAPicture)
{
    struct Case
    {
        const char *name;
        QString mimeType;
        bool picture;
    };
    // The second and third rows show the rule from both sides: without a type the name decides,
    // and with text/plain even a.png is a plain file.
    const Case cases[] = {
        {"a.png", QString(), true},
        {"a.log", QString(), false},
        {"a.png", QStringLiteral("text/plain"), false},
        {"a.log", QStringLiteral("text/plain"), false},
        {"a.jpg", QStringLiteral("image/jpeg"), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " " << c.mimeType.toStdString());
        const QString path = folders.root() + u'/' + QString::fromLatin1(c.name);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The content is a single letter in every case, so a.png counts as a picture without being
        // one: the content plays no part in the decision.
        file.write("x");
        file.close();
        // The session is made directly from the request, as the decision needs no dialog or
        // window.
        const ShareSheetSession session(ShareRequest{QStringLiteral("文本"), QStringLiteral("主题"), {path}, c.mimeType});
        EXPECT_EQ(session.hasImage(), c.picture);
        // A file is offered in exactly one of the two ways, never as both and never as neither.
        EXPECT_EQ(session.hasFile(), !c.picture);
    }
}

} // namespace
