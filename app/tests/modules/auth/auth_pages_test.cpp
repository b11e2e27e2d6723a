#include "screenshots.h"
#include <gtest/gtest.h>

#include "feature_test.h"
#include "ink_checks.h"
#include "large_text.h"
#include "page_harness.h"

#include "base/sp_service.h"
#include "config/app_routes.h"
#include "global/global.h"
#include "global/services/auth_service.h"
#include "global/services/theme_service.h"
#include "modules/terms/terms_agreement_controller.h"
#include "modules/auth/forgot_password_controller.h"
#include "modules/auth/login_controller.h"
#include "modules/auth/register_controller.h"
#include "utils/screen_utils.h"

#include "container.h"
#include "navigation_host.h"
#include "page_transition.h"
#include "router.h"

#include <QImage>
#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtMath>
#include <QTest>

#include <functional>
#include <memory>

using namespace std::chrono_literals;

namespace {

// The item named `name` anywhere under `item`, popups included.
QQuickItem *itemIn(QQuickItem *item, const QString &name)
{
    if (!item)
        return nullptr;
    if (item->objectName() == name)
        return item;
    for (QQuickItem *child : item->childItems())
        if (QQuickItem *found = itemIn(child, name))
            return found;
    return nullptr;
}

void collect(QQuickItem *item, const QString &name, QList<QQuickItem *> &found)
{
    if (item->objectName() == name)
        found << item;
    for (QQuickItem *child : item->childItems())
        collect(child, name, found);
}

// The sign-in and registration pages, opened through the route table in a phone-sized window
// whose size the screen metrics follow.
class AuthPagesTest : public zt::FeatureTest
{
protected:
    AuthPagesTest() : zt::FeatureTest(QSize(400, 800)) {}
    void TearDown() override
    {
        ScreenUtils::_instance().setWindow(nullptr);
        zt::FeatureTest::TearDown();
    }

    QQuickItem *open(const QString &route)
    {
        QQuickItem *page = openRoute(route);
        EXPECT_NE(page, nullptr) << pages().errors().join(u'\n').toStdString();
        ScreenUtils::_instance().setWindow(&pages().window());
        ScreenUtils::_instance().didChangeMetrics();
        pages().render();
        return page;
    }
    void resize(QSize size)
    {
        pages().resize(size);
        ScreenUtils::_instance().didChangeMetrics();
        pages().render();
    }
    // Types `text` into the text input `input` with the keyboard.
    void type(QQuickItem *input, const QString &text)
    {
        ASSERT_NE(input, nullptr);
        input->forceActiveFocus();
        for (const QChar c : text)
            QTest::keyClick(&pages().window(), c.toLatin1());
        pages().render();
    }
    // The input inside one of the account forms' labelled fields.
    QQuickItem *inputOf(const QString &field) { return qvariant_cast<QQuickItem *>(find(field)->property("input")); }
    QQuickItem *emailInput(const QString &field) { return itemIn(find(field), QStringLiteral("emailField")); }
};

// What was typed lives in the controller, so switching between the phone and the desktop layout
// (either way) shows it again in the fields of the other layout.
TEST_F(AuthPagesTest, LayoutSwitchKeepsTheTypedInput)
{
    QQuickItem *page = open(Routes::registerPage);
    ASSERT_NE(page, nullptr);
    auto *reg = zf::Container::instance().find<RegisterController>();
    EXPECT_FALSE(page->property("large").toBool());
    // The e-mail field's label stands in line with the others'.
    const auto labelX = [&](const char *label) {
        QQuickItem *text = pages().findByText(QString::fromUtf8(label));
        return text ? text->mapToScene(QPointF(0, 0)).x() : -1.0;
    };
    EXPECT_GE(labelX("昵称"), 0);
    EXPECT_EQ(labelX("邮箱"), labelX("昵称"));
    EXPECT_EQ(labelX("密码"), labelX("昵称"));
    type(inputOf(QStringLiteral("nickname")), QStringLiteral("bear"));
    type(emailInput(QStringLiteral("registerEmail")), QStringLiteral("bear@example.com"));
    type(inputOf(QStringLiteral("password")), QStringLiteral("secret-1"));
    type(inputOf(QStringLiteral("code")), QStringLiteral("12ab34"));
    reg->toggleAgreement();
    ASSERT_EQ(reg->email(), QStringLiteral("bear@example.com"));

    const auto expectKept = [&] {
        EXPECT_EQ(inputOf(QStringLiteral("nickname"))->property("text").toString(), QStringLiteral("bear"));
        EXPECT_EQ(emailInput(QStringLiteral("registerEmail"))->property("text").toString(), QStringLiteral("bear@example.com"));
        EXPECT_EQ(inputOf(QStringLiteral("password"))->property("text").toString(), QStringLiteral("secret-1"));
        // Letters never reach the code input.
        EXPECT_EQ(inputOf(QStringLiteral("code"))->property("text").toString(), QStringLiteral("1234"));
        EXPECT_EQ(reg->code(), QStringLiteral("1234"));
        EXPECT_TRUE(reg->isAgreed());
    };
    resize(QSize(1280, 720));
    EXPECT_TRUE(page->property("large").toBool());
    EXPECT_TRUE(pages().visibleTexts().contains(QStringLiteral("开始您的俄语学习之旅")));
    expectKept();
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("auth-register-desktop.png"))));
    resize(QSize(400, 800));
    EXPECT_FALSE(page->property("large").toBool());
    expectKept();

    // The sign-in form lives only in the desktop card; it comes back filled, and what is typed
    // while it is hidden does not reach it.
    resize(QSize(1280, 720));
    zf::Router::instance().offAll(Routes::login);
    ASSERT_TRUE(zt::runUntil([&] { return zt::isShown(find(QStringLiteral("loginEmail"))); }, 3s));
    pages().render();
    type(emailInput(QStringLiteral("loginEmail")), QStringLiteral("olga@mail.ru"));
    type(inputOf(QStringLiteral("loginPassword")), QStringLiteral("pass-9"));
    resize(QSize(400, 800));
    EXPECT_TRUE(zt::isShown(find(QStringLiteral("mobileLayout"))));
    EXPECT_FALSE(zt::isShown(find(QStringLiteral("desktopLayout"))));
    // The hidden card's field that had the keys lets them go: what is typed now changes nothing.
    QTest::keyClick(&pages().window(), 'x');
    EXPECT_FALSE(inputOf(QStringLiteral("loginPassword"))->hasActiveFocus());
    resize(QSize(1280, 720));
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("auth-login-desktop.png"))));
    EXPECT_EQ(emailInput(QStringLiteral("loginEmail"))->property("text").toString(), QStringLiteral("olga@mail.ru"));
    EXPECT_EQ(inputOf(QStringLiteral("loginPassword"))->property("text").toString(), QStringLiteral("pass-9"));
    auto *login = zf::Container::instance().find<LoginController>();
    EXPECT_EQ(login->email(), QStringLiteral("olga@mail.ru"));
}

// On a phone the sign-in column starts below the top bar and, in a window too short for it,
// scrolls: the agreement row at its end can be brought into view, and the logo never slides under
// the back button.
TEST_F(AuthPagesTest, ThePhoneSignInColumnScrollsBelowTheTopBar)
{
    ASSERT_NE(open(Routes::login), nullptr);
    for (const QSize size : {QSize(400, 800), QSize(400, 420)}) {
        SCOPED_TRACE(size.height());
        resize(size);
        QQuickItem *column = find(QStringLiteral("mobileLayout"));
        QQuickItem *back = find(QStringLiteral("backButton"));
        ASSERT_TRUE(column && back);
        // The desktop card has a row of its own.
        QQuickItem *box = itemIn(column, QStringLiteral("agreementBox"));
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(zt::isShown(column));
        const double barBottom = back->mapToScene(QPointF(0, back->height())).y();
        EXPECT_GE(column->mapToScene(QPointF(0, 0)).y(), barBottom);
        const double contentHeight = column->property("contentHeight").toDouble();
        if (size.height() < 500) {
            ASSERT_GT(contentHeight, column->height()) << "the column must scroll";
            column->setProperty("contentY", contentHeight - column->height());
            pages().render();
            const double boxBottom = box->mapToScene(QPointF(0, box->height())).y();
            EXPECT_LE(boxBottom, size.height()) << "the agreement row comes into view";
        } else {
            EXPECT_LE(box->mapToScene(QPointF(0, box->height())).y(), size.height());
        }
    }
    // Taps still reach the column's controls: the tick box ticks, the e-mail button opens the
    // e-mail page.
    resize(QSize(400, 800));
    auto *login = zf::Container::instance().find<LoginController>();
    QQuickItem *column = find(QStringLiteral("mobileLayout"));
    ASSERT_FALSE(login->isAgreed());
    ASSERT_TRUE(pages().tap(itemIn(column, QStringLiteral("agreementBox"))));
    EXPECT_TRUE(login->isAgreed());
    ASSERT_TRUE(pages().tap(itemIn(column, QStringLiteral("emailLoginButton"))));
    EXPECT_TRUE(zt::runUntil([&] { return zt::isShown(find(QStringLiteral("loginCard"))); }, 3s));
}

// On a window too short for the e-mail page's card, the card scrolls below the top bar: nothing of
// it is drawn over the band that holds the back button and the register chip.
TEST_F(AuthPagesTest, TheEmailLoginCardScrollsBelowTheTopBar)
{
    for (const QSize size : {QSize(400, 420), QSize(760, 360)}) {
        SCOPED_TRACE(size.width());
        ASSERT_NE(open(Routes::login), nullptr);
        resize(size);
        zf::Container::instance().find<LoginController>()->openEmailLogin();
        ASSERT_TRUE(zt::runUntil([&] { return zt::isShown(find(QStringLiteral("loginCard"))); }, 3s));
        zt::processEvents();
        QQuickItem *card = find(QStringLiteral("loginCard"));
        QQuickItem *back = zt::findShownItem(pages().window().contentItem(), QStringLiteral("backButton"));
        ASSERT_TRUE(card && back);
        const QImage before = pages().render();
        const qreal ratio = before.devicePixelRatio();
        const double cardTop = card->mapToScene(QPointF(0, 0)).y();
        ASSERT_GE(cardTop, back->mapToScene(QPointF(0, back->height())).y());
        const QRect band(0, 0, before.width(), qFloor(cardTop * ratio));

        // The card's column: the Flickable whose content holds the card.
        QQuickItem *column = card->parentItem() ? card->parentItem()->parentItem() : nullptr;
        ASSERT_NE(column, nullptr);
        pages().dragUp(column, 200, 20);
        zt::runUntil([] { return false; }, 800ms);
        const QImage after = pages().render();
        ASSERT_LT(card->mapToScene(QPointF(0, 0)).y(), cardTop - 100) << "the card must have scrolled";
        int changed = 0;
        for (int y = band.top(); y <= band.bottom(); ++y)
            for (int x = band.left(); x <= band.right(); ++x)
                changed += after.pixel(x, y) != before.pixel(x, y);
        EXPECT_EQ(changed, 0) << "pixels of the top band changed by the scroll: the card shows over the top bar";
        zf::Router::instance().offAll(Routes::login);
        zt::processEvents();
    }
}

// The e-mail page asked for where no sign-in controller is registered registers one of its own:
// the page opens with it, what is typed reaches it, and it goes when the page is left.
TEST_F(AuthPagesTest, TheEmailPageBringsASignInControllerWhereNoneIsRegistered)
{
    ASSERT_NE(open(Routes::termsAgreement), nullptr);
    auto &container = zf::Container::instance();
    ASSERT_FALSE(container.isRegistered<LoginController>());
    LoginController opener;
    EXPECT_NO_THROW(opener.openEmailLogin());
    ASSERT_TRUE(zt::runUntil([&] { return zt::isShown(find(QStringLiteral("loginCard"))); }, 3s));
    auto *registered = container.tryFind<LoginController>();
    ASSERT_NE(registered, nullptr);
    EXPECT_NE(registered, &opener);
    pages().render();
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("auth-email-login-phone.png"))));
    type(emailInput(QStringLiteral("loginEmail")), QStringLiteral("olga@mail.ru"));
    EXPECT_EQ(registered->email(), QStringLiteral("olga@mail.ru"));
    EXPECT_TRUE(opener.email().isEmpty());
    zf::Router::instance().back();
    zt::processEvents();
    EXPECT_FALSE(container.isRegistered<LoginController>());
}

// The proposals under the registration page's e-mail field: 4 below it, as wide as it, the first
// 8 addresses at most, each with its at-sign and, between rows, a divider inset 48 and 16.
TEST_F(AuthPagesTest, EmailProposalsListEightRowsUnderTheField)
{
    ASSERT_NE(open(Routes::registerPage), nullptr);
    QQuickItem *field = find(QStringLiteral("registerEmail"));
    type(emailInput(QStringLiteral("registerEmail")), QStringLiteral("ivan"));
    QObject *popup = field->findChild<QObject *>(QStringLiteral("emailSuggestions"));
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->property("visible").toBool());
    EXPECT_DOUBLE_EQ(popup->property("y").toDouble(), field->height() + 4);
    EXPECT_DOUBLE_EQ(popup->property("width").toDouble(), field->width());

    auto *panel = qvariant_cast<QQuickItem *>(popup->property("contentItem"));
    QQuickItem *list = itemIn(panel, QStringLiteral("emailSuggestionList"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->property("count").toInt(), 8);
    EXPECT_LE(list->height(), 240);
    EXPECT_GT(list->property("contentHeight").toDouble(), list->height()); // it scrolls

    // Scroll through: every row has its at-sign, and all rows but the last a divider.
    list->setProperty("contentY", list->property("contentHeight").toDouble() - list->height());
    pages().render();
    QList<QQuickItem *> signs, dividers;
    collect(list, QStringLiteral("atSign"), signs);
    collect(list, QStringLiteral("rowDivider"), dividers);
    EXPECT_EQ(signs.size(), 8);
    ASSERT_EQ(dividers.size(), 8);
    int shownDividers = 0;
    for (QQuickItem *divider : dividers) {
        if (!divider->isVisible())
            continue;
        ++shownDividers;
        EXPECT_DOUBLE_EQ(divider->x(), 48);
        EXPECT_DOUBLE_EQ(divider->parentItem()->width() - divider->x() - divider->width(), 16);
    }
    EXPECT_EQ(shownDividers, 7);
    list->setProperty("contentY", 0);
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("email-proposals-phone.png"))));

    // A typed domain narrows the list; a pick fills the field and closes it.
    type(emailInput(QStringLiteral("registerEmail")), QStringLiteral("@YANDEX.K"));
    EXPECT_EQ(list->property("count").toInt(), 1);
    QList<QQuickItem *> rows;
    collect(list, QStringLiteral("atSign"), rows);
    ASSERT_FALSE(rows.isEmpty());
    QQuickItem *row = rows.first()->parentItem();
    QTest::mouseClick(&pages().window(), Qt::LeftButton, {}, row->mapToScene(QPointF(row->width() / 2, row->height() / 2)).toPoint());
    pages().render();
    EXPECT_EQ(zf::Container::instance().find<RegisterController>()->email(), QStringLiteral("ivan@yandex.kz"));
    EXPECT_FALSE(popup->property("visible").toBool());
}

// The sign-in card's proposals never stand between the learner and the password field: a complete
// address proposes nothing, Escape and a press beside the list close it (the press reaching what
// lies there), and the field's focus leaving closes it too.
TEST_F(AuthPagesTest, EmailProposalsGiveWayToThePasswordField)
{
    ASSERT_NE(open(Routes::login), nullptr);
    resize(QSize(1280, 720));
    ASSERT_TRUE(zt::runUntil([&] { return zt::isShown(find(QStringLiteral("loginEmail"))); }, 3s));
    pages().render();
    QQuickItem *field = find(QStringLiteral("loginEmail"));
    QQuickItem *email = emailInput(QStringLiteral("loginEmail"));
    QQuickItem *password = inputOf(QStringLiteral("loginPassword"));
    QObject *popup = field->findChild<QObject *>(QStringLiteral("emailSuggestions"));
    ASSERT_NE(popup, nullptr);
    auto *login = zf::Container::instance().find<LoginController>();
    const auto centre = [](QQuickItem *item) { return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint(); };
    const int depth = zf::Router::instance().depth();

    // A whole address: no list; a click on the password field focuses it and the password goes there.
    type(email, QStringLiteral("bear@163.com"));
    EXPECT_FALSE(popup->property("visible").toBool());
    QTest::mouseClick(&pages().window(), Qt::LeftButton, {}, centre(password));
    pages().render();
    EXPECT_TRUE(password->hasActiveFocus());
    for (const char c : QByteArray("pass-1234"))
        QTest::keyClick(&pages().window(), c);
    pages().render();
    EXPECT_EQ(login->password(), QStringLiteral("pass-1234"));
    EXPECT_EQ(login->email(), QStringLiteral("bear@163.com"));

    // Escape closes an open list and goes no further (the page stays).
    email->forceActiveFocus();
    QTest::keyClick(&pages().window(), Qt::Key_Backspace);
    pages().render();
    ASSERT_TRUE(popup->property("visible").toBool()) << "bear@163.co still has a proposal";
    QTest::keyClick(&pages().window(), Qt::Key_Escape);
    pages().render();
    EXPECT_FALSE(popup->property("visible").toBool());
    EXPECT_EQ(zf::Router::instance().depth(), depth);

    // A press beside the list closes it and reaches the control there (the register chip).
    QTest::keyClick(&pages().window(), 'm');
    QTest::keyClick(&pages().window(), Qt::Key_Backspace);
    pages().render();
    ASSERT_TRUE(popup->property("visible").toBool());
    QQuickItem *chip = find(QStringLiteral("switchChip"));
    ASSERT_NE(chip, nullptr);
    QTest::mouseClick(&pages().window(), Qt::LeftButton, {}, centre(chip));
    pages().render();
    EXPECT_FALSE(popup->property("visible").toBool());
    EXPECT_EQ(zf::Router::instance().current()->name(), Routes::registerPage);

    // Focus leaving the field closes the list (after the short grace for a pick).
    login->setEmail(QString());
    zf::Router::instance().offAll(Routes::login);
    ASSERT_TRUE(zt::runUntil([&] { return zt::isShown(find(QStringLiteral("loginEmail"))); }, 3s));
    pages().render();
    field = find(QStringLiteral("loginEmail"));
    popup = field->findChild<QObject *>(QStringLiteral("emailSuggestions"));
    type(emailInput(QStringLiteral("loginEmail")), QStringLiteral("bear"));
    ASSERT_TRUE(popup->property("visible").toBool());
    inputOf(QStringLiteral("loginPassword"))->forceActiveFocus();
    time.advance(250ms);
    pages().render();
    EXPECT_FALSE(popup->property("visible").toBool());
}

// A picked proposal is written into the field the way typing writes it, so the field goes on
// showing the sign-in controller's address: the sign-in card picked on a wide window shows the
// address corrected meanwhile on the e-mail page of the narrow one.
TEST_F(AuthPagesTest, ThePickedAddressLeavesTheFieldFollowingItsController)
{
    ASSERT_NE(open(Routes::login), nullptr);
    resize(QSize(1280, 720));
    ASSERT_TRUE(zt::runUntil([&] { return zt::isShown(find(QStringLiteral("loginEmail"))); }, 3s));
    pages().render();
    QQuickItem *card = find(QStringLiteral("loginEmail"));
    QQuickItem *cardInput = itemIn(card, QStringLiteral("emailField"));
    type(cardInput, QStringLiteral("olga@gm"));
    auto *popup = card->findChild<QObject *>(QStringLiteral("emailSuggestions"));
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->property("visible").toBool());
    QList<QQuickItem *> signs;
    collect(qvariant_cast<QQuickItem *>(popup->property("contentItem")), QStringLiteral("atSign"), signs);
    ASSERT_EQ(signs.size(), 1);
    QQuickItem *row = signs.first()->parentItem();
    QTest::mouseClick(&pages().window(), Qt::LeftButton, {}, row->mapToScene(QPointF(row->width() / 2, row->height() / 2)).toPoint());
    pages().render();
    auto *login = zf::Container::instance().find<LoginController>();
    ASSERT_EQ(login->email(), QStringLiteral("olga@gmail.com"));
    EXPECT_EQ(cardInput->property("text").toString(), QStringLiteral("olga@gmail.com"));

    // Narrow window: the e-mail page, where the address is corrected by hand.
    resize(QSize(400, 800));
    QQuickItem *button = find(QStringLiteral("emailLoginButton"));
    ASSERT_TRUE(zt::isShown(button));
    QTest::mouseClick(&pages().window(), Qt::LeftButton, {}, button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
    const int depth = zf::Router::instance().depth();
    ASSERT_TRUE(zt::runUntil([&] { return zt::isShown(find(QStringLiteral("loginCard"))); }, 3s));
    pages().render();
    QQuickItem *pageInput = itemIn(itemIn(find(QStringLiteral("loginCard")), QStringLiteral("loginEmail")), QStringLiteral("emailField"));
    ASSERT_NE(pageInput, nullptr);
    ASSERT_NE(pageInput, cardInput);
    EXPECT_EQ(pageInput->property("text").toString(), QStringLiteral("olga@gmail.com"));
    pageInput->forceActiveFocus();
    QTest::keySequence(&pages().window(), QKeySequence::SelectAll);
    type(pageInput, QStringLiteral("olga@163.com"));
    ASSERT_EQ(login->email(), QStringLiteral("olga@163.com"));

    // Back, and wide again: the card shows the address the sign-in will send.
    zf::Router::instance().back();
    ASSERT_TRUE(zt::runUntil([&] { return zf::Router::instance().depth() == depth - 1; }, 3s));
    resize(QSize(1280, 720));
    ASSERT_TRUE(zt::runUntil([&] { return zt::isShown(card); }, 3s));
    EXPECT_EQ(cardInput->property("text").toString(), QStringLiteral("olga@163.com"));
}

// The registration page's phone layout holds the form in the card, with the agreement and the
// button under it; the large layout holds all of them in the one card.
// The sign-in card's labels and boxes line up: the e-mail's with the password's.
TEST_F(AuthPagesTest, TheLoginFieldsLabelsAndBoxesLineUp)
{
    ASSERT_NE(open(Routes::login), nullptr);
    for (const QSize size : {QSize(1280, 720), QSize(1920, 1080)}) {
        SCOPED_TRACE(size.width());
        resize(size);
        ASSERT_TRUE(zt::runUntil([&] { return zt::isShown(find(QStringLiteral("loginEmail"))); }, 3s));
        pages().render();
        QQuickItem *emailLabel = pages().findByText(QStringLiteral("邮箱"));
        QQuickItem *passwordLabel = pages().findByText(QStringLiteral("密码"));
        ASSERT_NE(emailLabel, nullptr);
        ASSERT_NE(passwordLabel, nullptr);
        EXPECT_DOUBLE_EQ(emailLabel->mapToScene(QPointF()).x(), passwordLabel->mapToScene(QPointF()).x());
        QQuickItem *emailBox = find(QStringLiteral("loginEmail"))->parentItem();
        QQuickItem *passwordBox = inputOf(QStringLiteral("loginPassword"))->parentItem()->parentItem();
        EXPECT_DOUBLE_EQ(emailBox->height(), passwordBox->height());
        // And so do the texts (the hints) inside the boxes.
        QQuickItem *email = emailInput(QStringLiteral("loginEmail"));
        QQuickItem *password = inputOf(QStringLiteral("loginPassword"));
        const auto textStart = [](QQuickItem *input) {
            return input->mapToScene(QPointF(input->property("leftPadding").toReal(), 0)).x();
        };
        EXPECT_NEAR(textStart(email), textStart(password), 0.5);
    }
}

TEST_F(AuthPagesTest, RegistrationCardHoldsTheFormAndOnPhonesNotTheButton)
{
    ASSERT_NE(open(Routes::registerPage), nullptr);
    const auto scene = [](QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    struct Case
    {
        QSize size;
        bool footerInCard;
    };
    for (const Case &c : {Case{QSize(400, 800), false}, Case{QSize(1280, 720), true}}) {
        SCOPED_TRACE(c.size.width());
        resize(c.size);
        const QRectF card = scene(find(QStringLiteral("registerCard")));
        const QRectF form = scene(find(QStringLiteral("registerForm")));
        const QRectF agreement = scene(find(QStringLiteral("registerAgreement")));
        const QRectF button = scene(find(QStringLiteral("registerButton")));
        EXPECT_TRUE(card.contains(form)) << "the form lies in the card";
        EXPECT_GE(form.left() - card.left(), 20);
        EXPECT_EQ(card.contains(agreement), c.footerInCard);
        EXPECT_EQ(card.contains(button), c.footerInCard);
        EXPECT_LT(agreement.bottom(), button.top());
        if (!c.footerInCard) {
            EXPECT_DOUBLE_EQ(agreement.top() - card.bottom(), 12);
            EXPECT_DOUBLE_EQ(button.width(), card.width()) << "the button is as wide as the card";
        }
    }
    resize(QSize(400, 800));
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("auth-register-phone.png"))));
}

// In either theme the learner reads "选择图片" on its tinted pill under the avatar.
TEST_F(AuthPagesTest, TheAvatarPickersLabelReadsInBothThemes)
{
    ASSERT_NE(open(Routes::registerPage), nullptr);
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        if (theme->isDarkMode() != dark)
            theme->toggleTheme();
        zt::runUntil([] { return false; }, 300ms);
        pages().render();
        QQuickItem *pill = find(QStringLiteral("pickAvatar"));
        ASSERT_TRUE(zt::isShown(pill));
        const QString fault = zt::readingFault(pill, dark);
        EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
    }
}

// The desktop card scrolls under a back button and a pill that stay 24 from the top, starting
// 32 from the top itself; on phones the bar is the first row of the column and scrolls away with
// it. The send button stands centred on the code box beside it.
TEST_F(AuthPagesTest, RegistrationBarStaysOverTheDesktopCardAndScrollsWithThePhoneColumn)
{
    ASSERT_NE(open(Routes::registerPage), nullptr);
    const auto sceneY = [](QQuickItem *item) { return item->mapToScene(QPointF(0, 0)).y(); };
    struct Case
    {
        QSize size;
        bool barScrolls;
    };
    for (const Case &c : {Case{QSize(400, 800), true}, Case{QSize(1280, 720), false}}) {
        SCOPED_TRACE(c.size.width());
        resize(c.size);
        QQuickItem *scroller = find(QStringLiteral("registerScroller"));
        QQuickItem *bar = find(QStringLiteral("registerNavigation"));
        ASSERT_NE(scroller, nullptr);
        ASSERT_NE(bar, nullptr);
        scroller->setProperty("contentY", 0);
        pages().render();
        EXPECT_DOUBLE_EQ(sceneY(bar), c.barScrolls ? 16 : 24);
        if (!c.barScrolls)
            EXPECT_DOUBLE_EQ(sceneY(find(QStringLiteral("registerCard"))), 32);
        QQuickItem *send = find(QStringLiteral("sendCodeButton"));
        QQuickItem *codeBox = qvariant_cast<QQuickItem *>(find(QStringLiteral("code"))->property("input"))->parentItem();
        while (codeBox && codeBox->height() < 52)
            codeBox = codeBox->parentItem();
        ASSERT_NE(codeBox, nullptr);
        EXPECT_DOUBLE_EQ(sceneY(send) + send->height() / 2, sceneY(codeBox) + codeBox->height() / 2);

        const qreal end = scroller->property("contentHeight").toReal() - scroller->height();
        ASSERT_GT(end, 100);
        scroller->setProperty("contentY", end);
        pages().render();
        EXPECT_DOUBLE_EQ(sceneY(bar), c.barScrolls ? 16 - end : 24);
        scroller->setProperty("contentY", 0);
    }

    // Inside the scrolled column the phone's back button still goes back.
    resize(QSize(400, 800));
    zf::Router::instance().offAll(Routes::login);
    zf::Router::instance().to(Routes::registerPage);
    ASSERT_TRUE(zt::runUntil([&] { return find(QStringLiteral("registerNavigation")) != nullptr; }));
    pages().render();
    ASSERT_TRUE(pages().tap(itemIn(find(QStringLiteral("registerNavigation")), QStringLiteral("backButton"))));
    ASSERT_TRUE(zt::runUntil([] { return zf::Router::instance().currentRoute() == Routes::login; }, 3s));
}

// The send button: a spinner while the request runs, then the countdown, not tappable; the
// invitation field folds from the "收起" beside its label, keeps the code and gives up the keys.
// On a phone down to a narrow one the hints of the account forms' empty fields read whole, the
// code's beside its send button included.
TEST_F(AuthPagesTest, TheFormsHintsReadWholeOnAPhone)
{
    for (const QString &route : {Routes::registerPage, Routes::retrievePw}) {
        ASSERT_NE(open(route), nullptr);
        for (const QSize window : {QSize(360, 640), QSize(320, 568)}) {
            SCOPED_TRACE(QStringLiteral("%1 at %2 wide").arg(route).arg(window.width()).toStdString());
            resize(window);
            QStringList hints;
            for (QQuickItem *hint : pages().root()->findChildren<QQuickItem *>(QStringLiteral("hint"))) {
                if (!zt::isShown(hint))
                    continue;
                hints << hint->property("text").toString();
                EXPECT_FALSE(hint->property("truncated").toBool()) << hint->property("text").toString().toStdString() << " in " << hint->width();
            }
            EXPECT_FALSE(hints.isEmpty());
        }
        zf::Router::instance().back();
        zt::processEvents();
    }
}

TEST_F(AuthPagesTest, RegistrationSendButtonAndInvitationField)
{
    ASSERT_NE(open(Routes::registerPage), nullptr);
    auto *reg = zf::Container::instance().find<RegisterController>();
    ASSERT_NE(reg, nullptr);
    reg->setEmail(QStringLiteral("new@example.com"));
    QQuickItem *label = find(QStringLiteral("sendCodeLabel"));
    QQuickItem *spinner = find(QStringLiteral("sendCodeSpinner"));
    ASSERT_NE(label, nullptr);
    ASSERT_NE(spinner, nullptr);
    EXPECT_EQ(label->property("text").toString(), QStringLiteral("发送验证码"));
    EXPECT_FALSE(zt::isShown(spinner));

    backend.setFault(QStringLiteral("/api/auth/sendCode"), {.hold = true, .times = 1});
    reg->startSendCode();
    ASSERT_TRUE(zt::runUntil([this] { return backend.heldCount() == 1; }, 5s));
    pages().render();
    EXPECT_TRUE(zt::isShown(spinner));
    EXPECT_FALSE(zt::isShown(label));
    backend.releaseHeld();
    ASSERT_TRUE(zt::runUntil([&] { return !reg->isSendingCode(); }, 5s));
    pages().render();
    EXPECT_FALSE(zt::isShown(spinner));
    EXPECT_EQ(label->property("text").toString(), QStringLiteral("05:00"));
    EXPECT_LT(find(QStringLiteral("sendCodeButton"))->opacity(), 1.0) << "disabled during the countdown";

    reg->toggleInvitationCodeVisibility();
    pages().render();
    QQuickItem *collapse = find(QStringLiteral("collapseInvitation"));
    ASSERT_TRUE(zt::isShown(collapse));
    QQuickItem *field = inputOf(QStringLiteral("invitationCode"));
    EXPECT_LT(collapse->mapToScene(QPointF(0, collapse->height())).y(), field->mapToScene(QPointF(0, 0)).y())
        << "收起 stands in the label row, above the input";
    type(field, QStringLiteral("MU100001"));
    // The column scrolled to the label row, as a learner would to reach it.
    QQuickItem *column = collapse->parentItem();
    while (column && !column->inherits("QQuickFlickable"))
        column = column->parentItem();
    ASSERT_NE(column, nullptr);
    column->setProperty("contentY", collapse->mapToItem(column->property("contentItem").value<QQuickItem *>(), QPointF()).y()
                                        - column->height() / 2);
    ASSERT_TRUE(pages().tap(collapse));
    pages().render();
    EXPECT_FALSE(zt::isShown(field));
    EXPECT_EQ(reg->invitationCode(), QStringLiteral("MU100001"));
    // Folded away, the field takes no keys: what is typed next does not change the code unseen.
    QTest::keyClick(&pages().window(), 'x');
    EXPECT_EQ(reg->invitationCode(), QStringLiteral("MU100001")) << "typed into the folded field";
    EXPECT_FALSE(field->hasActiveFocus());
}

// The reset page follows its controller: the e-mail field asks for the e-mail keyboard, the
// send button reads the countdown once a code went out with the seconds under it, and the code
// and new-password section shows from then on, also after the countdown.
TEST_F(AuthPagesTest, ResetPageFollowsTheSentCodeAndTheCountdown)
{
    ASSERT_NE(open(Routes::retrievePw), nullptr);
    auto *reset = zf::Container::instance().find<ForgotPasswordController>();
    ASSERT_NE(reset, nullptr);
    EXPECT_TRUE(inputOf(QStringLiteral("resetEmail"))->property("inputMethodHints").toInt() & Qt::ImhEmailCharactersOnly);
    EXPECT_FALSE(inputOf(QStringLiteral("resetCode"))->property("inputMethodHints").toInt() & Qt::ImhEmailCharactersOnly);
    QQuickItem *button = find(QStringLiteral("sendCodeButton"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->property("text").toString(), QStringLiteral("发送验证码"));
    EXPECT_FALSE(zt::isShown(find(QStringLiteral("resendLine"))));
    EXPECT_FALSE(zt::isShown(find(QStringLiteral("resetSection"))));

    type(inputOf(QStringLiteral("resetEmail")), QStringLiteral("bear@example.com"));
    reset->startSendCode();
    ASSERT_TRUE(zt::runUntil([&] { return reset->isCodeSent() && !reset->isLoading(); }, 5s));
    pages().render();
    EXPECT_EQ(button->property("text").toString(), QStringLiteral("02:00"));
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(find(QStringLiteral("resendLine"))->property("text").toString(), QStringLiteral("120秒后可重新发送"));
    EXPECT_TRUE(zt::isShown(find(QStringLiteral("resetSection"))));
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("auth-reset-password-phone.png"))));

    time.advance(120s);
    pages().render();
    EXPECT_EQ(button->property("text").toString(), QStringLiteral("发送验证码"));
    EXPECT_TRUE(button->isEnabled());
    EXPECT_FALSE(zt::isShown(find(QStringLiteral("resendLine"))));
    EXPECT_TRUE(zt::isShown(find(QStringLiteral("resetSection"))));
}

// A send or a reset the page turns down (an address cut short, a password under six) leaves the
// learner typing on where they were: the rest lands in the field, without clicking it again.
TEST_F(AuthPagesTest, AfterARefusedSendOrResetTheFieldTakesTheRestOfTheEntry)
{
    ASSERT_NE(open(Routes::retrievePw), nullptr);
    auto *reset = zf::Container::instance().find<ForgotPasswordController>();
    ASSERT_NE(reset, nullptr);
    const struct
    {
        const char *field;
        const char *button;
        const char *typed;
        const char *rest;
        std::function<QString()> entry;
    } cases[] = {
        {"resetEmail", "sendCodeButton", "bear@example", ".com", [reset] { return reset->email(); }},
        {"resetPassword", "resetButton", "pass1", "23", [reset] { return reset->newPassword(); }},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.button);
        if (QString::fromUtf8(k.field) == QStringLiteral("resetPassword")) {
            // The code goes out first: the reset fields show from then on.
            reset->startSendCode();
            ASSERT_TRUE(zt::runUntil([&] { return reset->isCodeSent() && !reset->isLoading(); }, 5s));
            pages().render();
            type(inputOf(QStringLiteral("resetCode")), QStringLiteral("123456"));
        }
        QQuickItem *input = inputOf(QString::fromUtf8(k.field));
        ASSERT_NE(input, nullptr);
        ASSERT_TRUE(pages().tap(input));
        zt::typeText(pages().window(), QString::fromUtf8(k.typed));
        pages().render();
        ASSERT_TRUE(pages().tap(find(QString::fromUtf8(k.button))));
        ASSERT_EQ(k.entry(), QString::fromUtf8(k.typed)) << "turned down, nothing changed";
        zt::typeText(pages().window(), QString::fromUtf8(k.rest));
        EXPECT_EQ(k.entry(), QString::fromUtf8(k.typed) + QString::fromUtf8(k.rest));
        EXPECT_TRUE(input->hasActiveFocus());
    }
}

// The sign-in button is painted in its gradient, under its white label, on the desktop card and
// on the e-mail page (the harness renders with the software renderer, which the application
// uses by default).
TEST_F(AuthPagesTest, TheSignInButtonIsPainted)
{
    struct Case
    {
        const char *name;
        QSize size;
        bool emailPage;
    };
    for (const Case &c : {Case{"desktop card", QSize(1280, 720), false}, Case{"e-mail page", QSize(400, 800), true}}) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(open(Routes::login), nullptr);
        resize(c.size);
        if (c.emailPage) {
            zf::Container::instance().find<LoginController>()->openEmailLogin();
            ASSERT_TRUE(zt::runUntil([&] { return zt::isShown(find(QStringLiteral("loginCard"))); }, 3s));
        }
        pages().render();
        QQuickItem *button = nullptr;
        QList<QQuickItem *> buttons;
        collect(pages().window().contentItem(), QStringLiteral("loginButton"), buttons);
        for (QQuickItem *candidate : buttons)
            if (zt::isShown(candidate))
                button = candidate;
        ASSERT_NE(button, nullptr);
        const QImage shown = pages().render();
        const qreal ratio = shown.devicePixelRatio();
        // Beside the label, a quarter in from the left edge, half way down.
        const QPointF spot = button->mapToScene(QPointF(button->width() / 4, button->height() / 2)) * ratio;
        const QColor painted = shown.pixelColor(spot.toPoint());
        EXPECT_GT(painted.hsvSaturation(), 60) << painted.name().toStdString();
        zf::Router::instance().offAll(Routes::login);
        zt::processEvents();
    }
}

// The notices scroll under the bottom panel: nothing of them, icons included, is drawn outside
// their viewport (the harness renders with the software renderer).
TEST_F(AuthPagesTest, TermsNoticesStayInsideTheirViewport)
{
    ASSERT_NE(open(Routes::termsAgreement), nullptr);
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("terms-agreement-phone.png"))));
    QQuickItem *notices = find(QStringLiteral("phoneNotices"));
    ASSERT_NE(notices, nullptr);
    const int viewportBottom = qRound(notices->mapToScene(QPointF(0, notices->height())).y());
    const QImage shown = pages().render();
    notices->setVisible(false);
    const QImage without = pages().render();
    ASSERT_EQ(shown.size(), without.size());
    const qreal ratio = shown.devicePixelRatio();
    int differing = 0;
    for (int y = qCeil(viewportBottom * ratio) + 1; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            differing += shown.pixel(x, y) != without.pixel(x, y);
    EXPECT_EQ(differing, 0);
}

// The terms page opens each agreement in the shared web page, sliding in from the right edge
// over the terms page (350 ms, ease-out cubic); back returns to the terms page.
TEST_F(AuthPagesTest, TermsOpenTheAgreementsWithASlide)
{
    QQuickItem *termsPage = open(Routes::termsAgreement);
    ASSERT_NE(termsPage, nullptr);
    auto *terms = zf::Container::instance().find<TermsAgreementController>();
    zf::Router &router = zf::Router::instance();
    struct Case
    {
        void (TermsAgreementController::*open)();
        const char *title;
    };
    for (const Case &c : {Case{&TermsAgreementController::openUserAgreement, "用户服务协议"},
                          Case{&TermsAgreementController::openPrivacyPolicy, "隐私保护政策"}}) {
        SCOPED_TRACE(c.title);
        (terms->*c.open)();
        ASSERT_EQ(router.depth(), 2);
        const zf::PageTransition slide = zf::PageTransitions::of(router.current());
        EXPECT_EQ(slide.kind, zf::PageTransition::Kind::slideFromRight);
        EXPECT_EQ(slide.duration, 350ms);
        EXPECT_EQ(slide.easing, QEasingCurve::OutCubic);
        EXPECT_EQ(router.current()->controller()->property("title").toString(), QString::fromUtf8(c.title));
        QQuickItem *web = qobject_cast<zf::NavigationHost *>(termsPage->parentItem())->currentItem();
        ASSERT_NE(web, nullptr);
        EXPECT_GT(web->x(), 0);
        EXPECT_TRUE(termsPage->isVisible()) << "the terms page stays in view under the slide";
        ASSERT_TRUE(zt::runUntil([&] { return web->x() == 0; }, 3s));
        zt::processEvents();
        EXPECT_FALSE(termsPage->isVisible());
        router.back();
        zt::processEvents();
        EXPECT_EQ(router.depth(), 1);
        EXPECT_TRUE(termsPage->isVisible());
    }
}

// The terms page's agreement row with the text as large as the learner can make it on a phone: its
// words and both titles stay inside the window, going on to a second line where one does not hold
// them, and each title still opens its document; at the normal size the row keeps to one line
// where the phone is wide enough for it.
TEST_F(AuthPagesTest, TermsAgreementRowStaysInsideTheWindowAtEveryTextSize)
{
    ASSERT_NE(open(Routes::termsAgreement), nullptr);
    zf::Router &router = zf::Router::instance();
    const struct
    {
        QSize window;
        double scale;
        bool oneLine;
    } cases[] = {{QSize(320, 568), 1.0, false},
                 {QSize(360, 640), 1.0, true},
                 {QSize(360, 640), 1.6, false},
                 {QSize(320, 640), 1.35, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1x%2 at %3").arg(c.window.width()).arg(c.window.height()).arg(c.scale).toStdString());
        resize(c.window);
        ASSERT_TRUE(zt::setTextScale(pages(), c.scale));
        QQuickItem *row = find(QStringLiteral("agreementRow"));
        ASSERT_NE(row, nullptr);
        const QRectF window(QPointF(0, 0), QSizeF(c.window));
        QList<QRectF> words;
        for (QQuickItem *item : zt::visibleTextItems(row)) {
            const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            words << box;
            EXPECT_TRUE(window.contains(box)) << item->property("text").toString().toStdString() << " runs past the window";
        }
        ASSERT_EQ(words.size(), 4);
        if (c.oneLine)
            for (const QRectF &word : words)
                EXPECT_NEAR(word.center().y(), words.first().center().y(), 1) << "on the row's one line";
        for (const char *link : {"userAgreementLink", "privacyPolicyLink"}) {
            SCOPED_TRACE(link);
            QQuickItem *title = find(QString::fromLatin1(link));
            ASSERT_NE(title, nullptr);
            const QPointF at = title->mapToScene(QPointF(title->width() / 2, title->height() / 2));
            QTest::mouseClick(&pages().window(), Qt::LeftButton, {}, at.toPoint());
            zt::processEvents();
            EXPECT_EQ(router.depth(), 2) << "opens its document";
            if (router.depth() == 2) {
                router.back();
                zt::processEvents();
            }
            pages().render();
        }
    }
}

// The terms page's title block and notices on a phone with the text as large as the learner can
// make it: every text stays inside the window and each notice's texts inside its card, wrapping
// where a line does not hold them.
TEST_F(AuthPagesTest, TermsNoticesReadWholeOnAPhoneAtEveryTextSize)
{
    ASSERT_NE(open(Routes::termsAgreement), nullptr);
    for (const double scale : {1.0, 1.35, 1.6}) {
        SCOPED_TRACE(QStringLiteral("360x640 at %1").arg(scale).toStdString());
        resize(QSize(360, 640));
        ASSERT_TRUE(zt::setTextScale(pages(), scale));
        QQuickItem *notices = find(QStringLiteral("phoneNotices"));
        ASSERT_NE(notices, nullptr);
        const QList<QQuickItem *> texts = zt::visibleTextItems(notices);
        ASSERT_GE(texts.size(), 18);
        int inCards = 0;
        for (QQuickItem *item : texts) {
            const std::string text = item->property("text").toString().toStdString();
            const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            EXPECT_GE(box.left(), 0) << text << " runs past the window's left edge";
            EXPECT_LE(box.right(), 360) << text << " runs past the window's right edge";
            QQuickItem *card = item->parentItem();
            while (card && card->objectName() != QLatin1String("termsNotice"))
                card = card->parentItem();
            if (!card)
                continue;
            ++inCards;
            const QRectF cardBox = card->mapRectToScene(QRectF(0, 0, card->width(), card->height()));
            EXPECT_TRUE(cardBox.contains(box)) << text << " runs past its card";
        }
        EXPECT_EQ(inCards, 17) << "the notices' headings, bodies and permissions";
        EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
    }
}

// On the terms page the box and the plain words of the agreement row tick it; the two titles open
// their document and leave the tick as it was.
TEST_F(AuthPagesTest, TermsAgreementRowTicksOutsideItsTitles)
{
    ASSERT_NE(open(Routes::termsAgreement), nullptr);
    auto *terms = zf::Container::instance().find<TermsAgreementController>();
    zf::Router &router = zf::Router::instance();
    const auto tap = [&](QQuickItem *item, qreal x) {
        ASSERT_NE(item, nullptr);
        const QPointF at = item->mapToScene(QPointF(x, item->height() / 2));
        QTest::mouseClick(&pages().window(), Qt::LeftButton, {}, at.toPoint());
        zt::processEvents();
    };
    struct Case
    {
        const char *item;
        qreal x; // from the item's left edge
        bool ticks;
        bool opens;
    };
    const Case cases[] = {
        {"agreementBox", 11, true, false},
        {"agreementBox", 26, true, false}, // the gap between the box and the words
        {"agreementText", 4, true, false}, // "我已阅读并同意"
        {"userAgreementLink", 10, false, true},
        {"privacyPolicyLink", 10, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        const bool before = terms->isAgreed();
        tap(find(QString::fromUtf8(c.item)), c.x);
        EXPECT_EQ(terms->isAgreed(), c.ticks ? !before : before);
        EXPECT_EQ(router.depth(), c.opens ? 2 : 1);
        if (router.depth() == 2) {
            router.back();
            ASSERT_TRUE(zt::runUntil([&] { return router.depth() == 1 && zt::isShown(find(QStringLiteral("agreementBox"))); }, 3s));
            pages().render();
        }
    }
}

// "暂不同意，仅浏览" asks first: its dialog stays open after a double click on the link as after a
// single click (the double click's second click lands on the dialog's barrier), and a tap outside
// then closes it, leaving the terms page with nothing stored.
TEST_F(AuthPagesTest, TheBrowseModeDialogStaysOpenAfterADoubleClickOnItsLink)
{
    ASSERT_NE(open(Routes::termsAgreement), nullptr);
    QQmlComponent component(&pages().engine());
    component.setData("import QtQuick\nimport Zorkamo.Widgets\nDialogHost {}", QUrl());
    std::unique_ptr<QQuickItem> dialogs(qobject_cast<QQuickItem *>(component.create()));
    ASSERT_NE(dialogs, nullptr) << component.errorString().toStdString();
    dialogs->setParentItem(pages().window().contentItem());
    dialogs->setSize(pages().window().contentItem()->size());
    QQuickWindow &window = pages().window();
    const auto anywhere = [&](const char *name) { return zt::findItem(window.contentItem(), QString::fromUtf8(name)); };
    QQuickItem *link = find(QStringLiteral("browseLink"));
    ASSERT_NE(link, nullptr);
    const QPoint onLink = link->mapToScene(QPointF(link->width() / 2, link->height() / 2)).toPoint();

    for (const bool twice : {false, true}) {
        SCOPED_TRACE(twice ? "double click" : "click");
        if (twice)
            QTest::mouseDClick(&window, Qt::LeftButton, {}, onLink);
        else
            QTest::mouseClick(&window, Qt::LeftButton, {}, onLink);
        zt::processEvents();
        pages().render();
        ASSERT_TRUE(zt::isShown(anywhere("dialogCard")));
        EXPECT_EQ(anywhere("dialogTitle")->property("text").toString(), QStringLiteral("浏览模式"));

        QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(8, 8));
        zt::processEvents();
        pages().render();
        EXPECT_FALSE(zt::isShown(anywhere("dialogCard"))) << "a tap outside closes it";
        EXPECT_EQ(zf::Router::instance().current()->name(), Routes::termsAgreement);
        EXPECT_FALSE(sp->getBool(TermsAgreementController::agreedKey));
    }
}

// A successful sign-in takes the keyboard away from the form's field while the sign-in page is
// still the current one, before the stack is replaced.
TEST_F(AuthPagesTest, SignInDropsTheFieldsFocusBeforeLeaving)
{
    zf::Container::instance().put<AuthService>(std::make_unique<AuthService>());
    Global::connectSession(HttpUtils::_instance());
    resize(QSize(1280, 720));
    ASSERT_NE(open(Routes::login), nullptr);
    auto *login = zf::Container::instance().find<LoginController>();
    login->setEmail(QStringLiteral("bear@example.com"));
    login->setPassword(QStringLiteral("pass-1234"));
    login->toggleAgreement();
    QPointer<QQuickItem> password = inputOf(QStringLiteral("loginPassword"));
    ASSERT_NE(password, nullptr);
    password->forceActiveFocus();
    ASSERT_TRUE(password->hasActiveFocus());
    // Where the stack stood when the field let go of the keyboard.
    std::optional<QString> routeAtRelease;
    const QMetaObject::Connection released = QObject::connect(password, &QQuickItem::activeFocusChanged, [&] {
        if (!password->hasActiveFocus() && !routeAtRelease) {
            zf::Router &router = zf::Router::instance();
            routeAtRelease = router.depth() > 0 ? router.current()->name() : QString();
        }
    });
    ASSERT_TRUE(zt::awaitVoid(login->login()));
    QObject::disconnect(released);
    ASSERT_TRUE(AuthService::to()->isLoggedIn.value());
    EXPECT_EQ(routeAtRelease, std::optional<QString>(Routes::login));
}

TEST_F(AuthPagesTest, ScreenshotsPhone)
{
    ASSERT_NE(open(Routes::login), nullptr);
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("auth-login-phone.png"))));
    zf::Router::instance().to(Routes::registerPage);
    ASSERT_TRUE(zt::runUntil([&] { return find(QStringLiteral("registerButton")) != nullptr; }));
    pages().render();
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("auth-register-phone.png"))));
}

// The sign-in pages on a phone and on a short window with the text as large as the learner can
// make it: every text of the phone column stays inside the window, every text of the e-mail card
// inside the card, none cut with an ellipsis, in both themes.
TEST_F(AuthPagesTest, TheSignInPagesReadWholeAtTheLargestTextSize)
{
    ASSERT_NE(open(Routes::login), nullptr);
    zf::Router &router = zf::Router::instance();
    for (const bool dark : {false, true}) {
        if (theme->isDarkMode() != dark)
            theme->toggleTheme();
        for (const QSize window : {QSize(360, 640), QSize(320, 568), QSize(760, 360)}) {
            SCOPED_TRACE(QStringLiteral("%1x%2%3").arg(window.width()).arg(window.height()).arg(dark ? " dark" : "").toStdString());
            resize(window);
            ASSERT_TRUE(zt::setTextScale(pages(), 1.6));
            if (QQuickItem *column = find(QStringLiteral("mobileLayout")); column && zt::isShown(column)) {
                // Across only: the column scrolls down.
                for (QQuickItem *text : zt::visibleTextItems(column)) {
                    const QRectF box = text->mapRectToScene(QRectF(0, 0, std::min(text->width(), text->property("contentWidth").toReal()), text->height()));
                    EXPECT_TRUE(box.left() >= -0.5 && box.right() <= window.width() + 0.5)
                        << text->property("text").toString().toStdString() << " runs past the window: " << box.left() << ".." << box.right();
                }
                QQuickItem *button = find(QStringLiteral("emailLoginButton"));
                ASSERT_NE(button, nullptr);
                for (const QString &past : zt::textsPast(button))
                    ADD_FAILURE() << past.toStdString() << " (e-mail button)";
            }
            zf::Container::instance().find<LoginController>()->openEmailLogin();
            zt::processEvents();
            pages().render();
            QQuickItem *card = find(QStringLiteral("loginCard"));
            ASSERT_NE(card, nullptr);
            for (const QString &past : zt::textsPast(card))
                ADD_FAILURE() << past.toStdString() << " (card)";
            for (QQuickItem *text : zt::visibleTextItems(card))
                EXPECT_FALSE(text->property("truncated").toBool()) << text->property("text").toString().toStdString();
            router.back();
            zt::processEvents();
            ASSERT_TRUE(zt::setTextScale(pages(), 1.0));
        }
    }
}

// At the largest text size on a phone every proposed address reads whole, its domain included:
// a long one goes on over a second line inside its row, on both forms that propose addresses.
TEST_F(AuthPagesTest, EmailProposalsReadWholeAtTheLargestTextSize)
{
    const struct {
        QString route;
        QString field;
    } forms[] = {{Routes::registerPage, QStringLiteral("registerEmail")}, {Routes::login, QStringLiteral("loginEmail")}};
    for (const auto &form : forms) {
        ASSERT_NE(open(form.route), nullptr);
        for (const QSize window : {QSize(360, 640), QSize(320, 568)}) {
            SCOPED_TRACE(QStringLiteral("%1 at %2 wide").arg(form.route).arg(window.width()).toStdString());
            resize(window);
            ASSERT_TRUE(zt::setTextScale(pages(), 1.6));
            if (form.route == Routes::login) {
                zf::Container::instance().find<LoginController>()->openEmailLogin();
                zt::processEvents();
                pages().render();
            }
            // On a phone the sign-in form is the card opened over the page.
            QQuickItem *field = itemIn(form.route == Routes::login ? find(QStringLiteral("loginCard")) : pages().root(), form.field);
            ASSERT_NE(field, nullptr);
            QQuickItem *input = itemIn(field, QStringLiteral("emailField"));
            type(input, QStringLiteral("zhangwei.ivanova"));
            QObject *popup = field->findChild<QObject *>(QStringLiteral("emailSuggestions"));
            ASSERT_NE(popup, nullptr);
            ASSERT_TRUE(popup->property("visible").toBool());
            QList<QQuickItem *> addresses;
            collect(qvariant_cast<QQuickItem *>(popup->property("contentItem")), QStringLiteral("proposedAddress"), addresses);
            ASSERT_FALSE(addresses.isEmpty());
            for (QQuickItem *address : addresses) {
                const QString text = address->property("text").toString();
                EXPECT_FALSE(address->property("truncated").toBool()) << text.toStdString() << " is cut";
                QQuickItem *row = address->parentItem();
                const QRectF box = address->mapRectToItem(row, QRectF(0, 0, address->property("contentWidth").toReal(),
                                                                        address->property("contentHeight").toReal()));
                EXPECT_TRUE(QRectF(0, 0, row->width(), row->height()).contains(box))
                    << text.toStdString() << " runs past its row: " << box.top() << ".." << box.bottom() << " in " << row->height();
                const QRectF inWindow = address->mapRectToScene(QRectF(0, 0, box.width(), box.height()));
                EXPECT_LE(inWindow.right(), window.width() + 0.5) << text.toStdString() << " runs past the window";
            }
            input->setProperty("text", QString());
            ASSERT_TRUE(zt::setTextScale(pages(), 1.0));
            if (form.route == Routes::login) {
                zf::Router::instance().back();
                zt::processEvents();
            }
        }
        zf::Router::instance().back();
        zt::processEvents();
    }
}

// The proposals stay within reach on a short window and at the largest text size: the list lies
// inside the window beside the field, never over it, and shows at least a whole row; where the
// window has the room, it opens under the field.
TEST_F(AuthPagesTest, EmailProposalsStayInsideTheWindow)
{
    const struct {
        QSize window;
        double scale;
    } cases[] = {{QSize(760, 360), 1.0}, {QSize(320, 568), 1.6}, {QSize(1280, 720), 1.0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1x%2 at %3").arg(c.window.width()).arg(c.window.height()).arg(c.scale).toStdString());
        ASSERT_NE(open(Routes::login), nullptr);
        resize(c.window);
        ASSERT_TRUE(zt::setTextScale(pages(), c.scale));
        // On a phone the sign-in form is the card opened over the page.
        QQuickItem *scope = pages().root();
        const bool card = !zt::isShown(find(QStringLiteral("loginEmail")));
        if (card) {
            zf::Container::instance().find<LoginController>()->openEmailLogin();
            zt::processEvents();
            pages().render();
            scope = find(QStringLiteral("loginCard"));
        }
        QQuickItem *field = itemIn(scope, QStringLiteral("loginEmail"));
        ASSERT_NE(field, nullptr);
        QQuickItem *input = itemIn(field, QStringLiteral("emailField"));
        type(input, QStringLiteral("ivan"));
        QObject *popup = field->findChild<QObject *>(QStringLiteral("emailSuggestions"));
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(popup->property("visible").toBool());
        QQuickItem *list = itemIn(qvariant_cast<QQuickItem *>(popup->property("contentItem")), QStringLiteral("emailSuggestionList"));
        ASSERT_NE(list, nullptr);
        const QRectF fieldBox = field->mapRectToScene(QRectF(0, 0, field->width(), field->height()));
        const QRectF listBox = list->mapRectToScene(QRectF(0, 0, list->width(), list->height()));
        EXPECT_TRUE(QRectF(0, 0, c.window.width(), c.window.height()).contains(listBox))
            << "list " << listBox.top() << ".." << listBox.bottom() << " in a window " << c.window.height() << " high";
        EXPECT_FALSE(listBox.intersects(fieldBox)) << "the list covers the field";
        QList<QQuickItem *> signs;
        collect(list, QStringLiteral("atSign"), signs);
        ASSERT_FALSE(signs.isEmpty());
        EXPECT_GE(listBox.height(), signs.first()->parentItem()->height()) << "not one whole row in sight";
        if (c.window.height() >= 720)
            EXPECT_GT(listBox.top(), fieldBox.bottom()) << "opened over the field with room under it";
        input->setProperty("text", QString());
        ASSERT_TRUE(zt::setTextScale(pages(), 1.0));
        for (int left = card ? 2 : 1; left > 0; --left) {
            zf::Router::instance().back();
            zt::processEvents();
        }
    }
}

} // namespace
