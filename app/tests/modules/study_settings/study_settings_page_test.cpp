#include "ink_checks.h"
#include "screenshots.h"
#include <gtest/gtest.h>

#include "large_text.h"
#include "text_fit.h"
#include "toast_recorder.h"
#include "screen_size.h"
#include "in_reach.h"

#include "study_settings_fixture.h"

#include "../../global/services/fake_notifications.h"

#include "config/app_routes.h"
#include "global/services/device_info_service.h"
#include "global/services/study_reminder_service.h"
#include "global/services/theme_service.h"
#include "speech/sherpa_onnx_tts_service.h"
#include "design/design_tokens.h"
#include "global/services/user_retention_service.h"
#include "modules/study_settings/delete_account_flow.h"
#include "widgets/snackbar.h"

#include "folders.h"
#include "router.h"

#include <QDir>
#include <QQmlComponent>
#include <QFile>
#include <QPointer>
#include <QQuickItem>
#include <QTest>

#include <functional>

using namespace std::chrono_literals;

namespace {

// The item named `name` anywhere under `item`, popups included.
QQuickItem *itemIn(QQuickItem *item, const QString &name)
{
    if (item->objectName() == name)
        return item;
    for (QQuickItem *child : item->childItems())
        if (QQuickItem *found = itemIn(child, name))
            return found;
    return nullptr;
}

class StudySettingsPageTest : public zt::StudySettingsTest
{
protected:
    explicit StudySettingsPageTest(QSize size = QSize(420, 760)) : StudySettingsTest(size) {}

    QQuickItem *inWindow(const QString &name) { return itemIn(pages().window().contentItem(), name); }

    void tap(QQuickItem *item)
    {
        ASSERT_NE(item, nullptr);
        QTest::mouseClick(&pages().window(), Qt::LeftButton, {},
                          item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
        pages().render();
    }
    // Opens the settings in a window of `window` with the text at `scale`: the first time through
    // the route table, afterwards by leaving for a page no route claims, choosing the size there
    // and coming back, so the page is made afresh at that size.
    void openAt(QSize window, double scale)
    {
        if (m_opened) {
            zf::Router::instance().offAll(QStringLiteral("/no-such-page"));
            settle();
        }
        pages().resize(window);
        ASSERT_TRUE(zt::setTextScale(pages(), scale));
        if (!m_opened) {
            ASSERT_NE(openRoute(Routes::studySettings), nullptr) << pages().errors().join(u'\n').toStdString();
            m_opened = true;
        } else {
            zf::Router::instance().offAll(Routes::studySettings);
            settle();
        }
    }
    // Scrolls the section so that `item` is in view, then taps it.
    void scrollAndTap(const QString &section, QQuickItem *item)
    {
        scrollTo(section, item);
        tap(item);
    }
    // Scrolls the section so that `item` is in view.
    void scrollTo(const QString &section, QQuickItem *item)
    {
        ASSERT_NE(item, nullptr);
        QQuickItem *flick = find(section);
        ASSERT_NE(flick, nullptr);
        const QPointF inContent = item->mapToItem(flick->property("contentItem").value<QQuickItem *>(), QPointF(0, 0));
        const double maxY = std::max(0.0, flick->property("contentHeight").toDouble() - flick->height());
        flick->setProperty("contentY", std::clamp(inContent.y() - 40, 0.0, maxY));
        pages().render();
    }
    // A category chosen after scrolling far down another one shows its own rows from their top:
    // the long "学习功能" scrolled to its end, then the short "常用设置".
    void expectChosenCategoryFromItsTop(const char *sectionName, const char *featuresTab, const char *basicTab)
    {
        QQuickItem *section = find(sectionName);
        ASSERT_NE(section, nullptr);
        tap(find(featuresTab));
        const double end = section->property("contentHeight").toDouble() - section->height();
        ASSERT_GT(end, section->height()) << "the features scroll well past one screen";
        section->setProperty("contentY", end);
        pages().render();
        tap(find(basicTab));
        EXPECT_EQ(section->property("contentY").toDouble(), 0.0);
        QQuickItem *goal = zt::findShownItem(section, QStringLiteral("goalCard"));
        ASSERT_NE(goal, nullptr);
        const double top = goal->mapToItem(section, QPointF(0, 0)).y();
        EXPECT_GE(top, 0.0);
        EXPECT_LT(top, section->height()) << "the goal card is in view, not scrolled away above it";
    }
    void shoot(const char *name)
    {
        pages().render();
        EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QString::fromLatin1(name))));
    }

private:
    bool m_opened = false;
};

class StudySettingsTabletTest : public StudySettingsPageTest
{
protected:
    StudySettingsTabletTest() : StudySettingsPageTest(QSize(1280, 720)) {}
};

// A phone window: the tab bar over one section; tabs switch the section, a row's switch flips
// its setting and the section follows; the account tile opens the deletion flow.
TEST_F(StudySettingsPageTest, PhoneTabsAndRows)
{
    startStore();
    QQuickItem *page = openRoute(Routes::studySettings);
    ASSERT_NE(page, nullptr) << pages().errors().join(u'\n').toStdString();
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
    EXPECT_TRUE(find("phoneLayout")->isVisible());
    EXPECT_FALSE(find("tabletLayout")->isVisible());
    EXPECT_TRUE(pages().visibleTexts().contains(QStringLiteral("每日学习目标")));
    shoot("study-settings-phone-basic-light.png");

    tap(find("phoneTab_1"));
    StudySettingsController *store = StudySettingsController::registered();
    EXPECT_EQ(store->selectedCategoryIndex(), 1);
    EXPECT_TRUE(pages().visibleTexts().contains(QStringLiteral("乱序模式")));
    EXPECT_FALSE(pages().visibleTexts().contains(QStringLiteral("每日学习目标")));
    scrollAndTap(QStringLiteral("phoneSection"), find("randomModeEnabledSwitch"));
    EXPECT_TRUE(store->boolValue(QStringLiteral("randomModeEnabled")));
    EXPECT_TRUE(find("randomModeEnabledSwitch")->property("checked").toBool());
    store->setProgressiveWordsPerGroup(15);
    pages().render();
    EXPECT_EQ(find("wordsPerGroupLine")->property("text").toString(), QStringLiteral("每组学习 15 个单词，学完后进入下一组"));
    find("phoneSection")->setProperty("contentY", 0);
    zt::runUntil([] { return false; }, 300ms); // the tabs' fade ends before the picture
    shoot("study-settings-phone-features-light.png");

    tap(find("phoneTab_2"));
    EXPECT_FALSE(pages().visibleTexts().contains(QStringLiteral("发音准确测评"))); // the phone never shows it
    theme->toggleTheme();
    zt::runUntil([] { return false; }, 300ms);
    shoot("study-settings-phone-advanced-dark.png");
    scrollAndTap(QStringLiteral("phoneSection"), find("deleteAccountCard"));
    settle();
    EXPECT_EQ(zf::Router::instance().currentRoute(), Routes::deleteAccountFlow);
}

// The phone's tab bar with the text as large as the learner can make it: each tab shows its whole
// label inside the tab (under its icon where the two do not fit side by side), the bar stays
// inside the window, and a tap on a tab chooses its category.
TEST_F(StudySettingsPageTest, ThePhoneTabsShowTheirWholeLabelsAtEveryTextSize)
{
    startStore();
    const auto sceneBox = [](const QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    const struct
    {
        QSize window;
        double scale;
    } cases[] = {{QSize(360, 640), 1.0}, {QSize(360, 640), 1.6}, {QSize(320, 640), 1.35}, {QSize(420, 760), 1.6}};
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1x%2 at %3").arg(c.window.width()).arg(c.window.height()).arg(c.scale).toStdString());
        ASSERT_NO_FATAL_FAILURE(openAt(c.window, c.scale));
        StudySettingsController *store = StudySettingsController::registered();
        QQuickItem *bar = find("phoneTabBar");
        ASSERT_NE(bar, nullptr);
        EXPECT_TRUE(QRectF(QPointF(0, 0), QSizeF(c.window)).contains(sceneBox(bar))) << "the tab bar runs past the window";
        EXPECT_TRUE(zt::clippedTexts(bar).isEmpty()) << zt::clippedTexts(bar).join(u'|').toStdString();
        for (const int index : {2, 0, 1}) {
            QQuickItem *tab = find(QStringLiteral("phoneTab_%1").arg(index));
            ASSERT_NE(tab, nullptr);
            const QRectF tabBox = sceneBox(tab).adjusted(-0.5, -0.5, 0.5, 0.5);
            for (const char *part : {"phoneTabIcon", "phoneTabLabel"}) {
                QQuickItem *item = zt::findShownItem(tab, QString::fromLatin1(part));
                ASSERT_NE(item, nullptr) << part;
                EXPECT_TRUE(tabBox.contains(sceneBox(item))) << part << " of tab " << index << " runs past its tab";
            }
            tap(tab);
            EXPECT_EQ(store->selectedCategoryIndex(), index);
        }
    }
}

// The speech engine card on a tablet and a desktop, with the text at its normal size and
// as large as the learner can make it: each engine's tile shows its whole name and line inside the
// tile, and the tiles stay inside the card.
TEST_F(StudySettingsPageTest, TheEngineTilesShowTheirWholeLinesAtEveryTextSize)
{
    startStore();
    const auto sceneBox = [](const QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    const struct
    {
        QSize window;
        double scale;
    } cases[] = {{QSize(1024, 768), 1.0}, {QSize(1024, 768), 1.6}, {QSize(1280, 800), 1.6}, {QSize(1280, 800), 1.35}};
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1x%2 at %3").arg(c.window.width()).arg(c.window.height()).arg(c.scale).toStdString());
        ASSERT_NO_FATAL_FAILURE(openAt(c.window, c.scale));
        pages().render();
        QQuickItem *card = zt::findShownItem(pages().window().contentItem(), QStringLiteral("ttsEngineCard"));
        ASSERT_NE(card, nullptr) << pages().errors().join(u'\n').toStdString();
        const QRectF cardBox = sceneBox(card).adjusted(-0.5, -0.5, 0.5, 0.5);
        for (const char *engine : {"edgeTts", "edgeTtsV2", "sherpaOnnx", "qwenTts"}) {
            QQuickItem *tile = zt::findShownItem(card, QStringLiteral("engine_%1").arg(QLatin1String(engine)));
            ASSERT_NE(tile, nullptr) << engine;
            EXPECT_TRUE(cardBox.contains(sceneBox(tile))) << engine << " runs past the card";
            EXPECT_TRUE(zt::clippedTexts(tile).isEmpty()) << engine << ": " << zt::clippedTexts(tile).join(u'|').toStdString();
            EXPECT_TRUE(zt::textsPast(tile).isEmpty()) << engine << ": " << zt::textsPast(tile).join(u'|').toStdString();
        }
    }
    ASSERT_TRUE(zt::setTextScale(pages(), 1.0));
}

// The cache sheet: "取消" changes nothing, "立即清除" clears and shows the snackbar.
TEST_F(StudySettingsPageTest, ClearCacheSheet)
{
    attachOverlay();
    startStore();
    ASSERT_NE(openRoute(Routes::studySettings), nullptr);
    tap(find("phoneTab_2"));
    // The card's button shows its icon and its whole label "清除", and so do the sheet's buttons.
    EXPECT_EQ(zt::clippedTexts(find("clearCacheButton")), QStringList());
    EXPECT_TRUE(zt::shownTexts(find("clearCacheButton")).contains(QStringLiteral("清除")));
    scrollAndTap(QStringLiteral("phoneSection"), find("clearCacheButton"));
    QQuickItem *sheet = nullptr;
    ASSERT_TRUE(zt::runUntil([&] { return (sheet = inWindow(QStringLiteral("cacheConfirm"))) && sheet->isVisible(); }));
    settle(); // the tab's cross-fade and the sheet's slide finish before the picture
    shoot("study-settings-cache-sheet-light.png");
    EXPECT_EQ(zt::clippedTexts(sheet), QStringList());
    tap(inWindow(QStringLiteral("cacheCancel")));
    settle();
    EXPECT_TRUE(toasts.filter(QStringLiteral("缓存清理完成")).isEmpty());

    // A drag down on the sheet moves it with the finger: past a quarter of its height, or on a
    // short quick swipe, it closes without clearing; a short slow drag lets it go back in place.
    QQuickWindow *window = &pages().window();
    struct Drag
    {
        double share;
        int stepMs; // 20 steps: 0.2 of the sheet in 0.8 s is slow, in 20 ms a swipe
        bool closes;
    };
    for (const auto &[share, stepMs, closes] : {Drag{0.2, 40, false}, Drag{0.2, 1, true}, Drag{0.5, 5, true}}) {
        SCOPED_TRACE(testing::Message() << share << " in steps of " << stepMs << " ms");
        scrollAndTap(QStringLiteral("phoneSection"), find("clearCacheButton"));
        QQuickItem *text = nullptr;
        ASSERT_TRUE(zt::runUntil([&] { return (text = inWindow(QStringLiteral("cacheSheetText"))) && text->isVisible(); }));
        settle();
        QQuickItem *confirm = inWindow(QStringLiteral("cacheConfirm"));
        const qreal top = confirm->mapToScene(QPointF(0, 0)).y();
        const int dy = int(confirm->height() * 4 * share);
        const QPoint from = text->mapToScene(QPointF(text->width() / 2, text->height() / 2)).toPoint();
        QTest::mousePress(window, Qt::LeftButton, {}, from, 20);
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(window, from + QPoint(0, dy * step / 20), stepMs);
        pages().render();
        EXPECT_GT(confirm->mapToScene(QPointF(0, 0)).y(), top + dy / 4) << "follows the finger";
        for (int step = 11; step <= 20; ++step)
            QTest::mouseMove(window, from + QPoint(0, dy * step / 20), stepMs);
        QTest::mouseRelease(window, Qt::LeftButton, {}, from + QPoint(0, dy), stepMs);
        settle();
        EXPECT_EQ(zt::isShown(inWindow(QStringLiteral("cacheConfirm"))), !closes);
        if (!closes) {
            EXPECT_NEAR(confirm->mapToScene(QPointF(0, 0)).y(), top, 0.5) << "back in place";
            tap(inWindow(QStringLiteral("cacheCancel")));
            settle();
        }
    }
    EXPECT_TRUE(toasts.filter(QStringLiteral("缓存清理完成")).isEmpty());

    scrollAndTap(QStringLiteral("phoneSection"), find("clearCacheButton"));
    ASSERT_TRUE(zt::runUntil([&] { return (sheet = inWindow(QStringLiteral("cacheConfirm"))) && sheet->isVisible(); }));
    tap(sheet);
    settle(800ms);
    EXPECT_FALSE(toasts.filter(QStringLiteral("success:缓存清理完成 (")).isEmpty()) << toasts.join(u'|').toStdString();
    ASSERT_TRUE(Snackbar::instance().last().has_value());
    EXPECT_EQ(Snackbar::instance().last()->title, QStringLiteral("已清除缓存"));
    EXPECT_EQ(Snackbar::instance().last()->message, QStringLiteral("缓存清理完成"));
}

// The cache sheet follows a drag down that starts anywhere on it: its top edge and sides, its
// bottom band below the buttons and its text alike; a long drag from each closes it unconfirmed.
TEST_F(StudySettingsPageTest, TheCacheSheetFollowsADragFromAnyPartOfIt)
{
    attachOverlay();
    startStore();
    ASSERT_NE(openRoute(Routes::studySettings), nullptr);
    tap(find("phoneTab_2"));
    QQuickWindow *window = &pages().window();
    struct Start
    {
        const char *where;
        double x; // shares of the sheet's width and height
        double y;
    };
    const Start starts[] = {{"top edge", 0.5, 0.03}, {"left side", 0.02, 0.5}, {"right side", 0.98, 0.3},
                            {"bottom band", 0.5, 0.97}, {"text", 0.6, 0.3}};
    for (const Start &start : starts) {
        SCOPED_TRACE(start.where);
        scrollAndTap(QStringLiteral("phoneSection"), find("clearCacheButton"));
        QQuickItem *confirm = nullptr;
        ASSERT_TRUE(zt::runUntil([&] { return (confirm = inWindow(QStringLiteral("cacheConfirm"))) && confirm->isVisible(); }));
        settle();
        // The sheet's own item: the last ancestor below the window's overlay.
        QQuickItem *sheet = confirm;
        while (sheet->parentItem() && qstrcmp(sheet->parentItem()->metaObject()->className(), "QQuickOverlay") != 0)
            sheet = sheet->parentItem();
        ASSERT_NE(sheet->parentItem(), nullptr);
        const QRectF box = sheet->mapRectToScene(QRectF(0, 0, sheet->width(), sheet->height()));
        const QPoint from = (box.topLeft() + QPointF(box.width() * start.x, box.height() * start.y)).toPoint();
        const qreal top = confirm->mapToScene(QPointF(0, 0)).y();
        const int dy = int(box.height() * 0.6);
        QTest::mousePress(window, Qt::LeftButton, {}, from, 20);
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(window, from + QPoint(0, dy * step / 20), 10);
        pages().render();
        EXPECT_GT(confirm->mapToScene(QPointF(0, 0)).y(), top + dy / 4) << "follows the finger";
        for (int step = 11; step <= 20; ++step)
            QTest::mouseMove(window, from + QPoint(0, dy * step / 20), 10);
        QTest::mouseRelease(window, Qt::LeftButton, {}, from + QPoint(0, dy), 10);
        settle();
        EXPECT_FALSE(zt::isShown(inWindow(QStringLiteral("cacheConfirm"))));
        if (zt::isShown(inWindow(QStringLiteral("cacheConfirm")))) {
            tap(inWindow(QStringLiteral("cacheCancel")));
            settle();
        }
    }
    EXPECT_TRUE(toasts.filter(QStringLiteral("缓存清理完成")).isEmpty());
}

// The two autoplay switches of the traditional session exclude each other: turning one on turns
// the other off, and both rows show the new positions.
TEST_F(StudySettingsPageTest, TheAutoplaySwitchesShowEachOthersChange)
{
    startStore();
    ASSERT_NE(openRoute(Routes::studySettings), nullptr);
    tap(find("phoneTab_1"));
    settle();
    QQuickItem *mute = find("traditionalMuteQuestionAutoplaySwitch");
    QQuickItem *all = find("simultaneousAudioEnabledSwitch");
    ASSERT_TRUE(mute && all);
    for (QQuickItem *turnedOn : {mute, all, mute}) {
        SCOPED_TRACE(turnedOn->objectName().toStdString());
        scrollAndTap(QStringLiteral("phoneSection"), turnedOn);
        settle();
        EXPECT_TRUE(turnedOn->property("checked").toBool());
        EXPECT_FALSE((turnedOn == mute ? all : mute)->property("checked").toBool());
    }
}

// The speech sample's button turns into its stop while the sample plays: the second click of a
// double click is no click of its own, so the sample the first one started goes on.
TEST_F(StudySettingsPageTest, ADoubleClickOnTheSpeechSampleLeavesItPlaying)
{
    startStore();
    startSpeech(1s);
    ASSERT_NE(openRoute(Routes::studySettings), nullptr) << pages().errors().join(u'\n').toStdString();
    QQuickItem *button = find("ttsTestButton");
    ASSERT_NE(button, nullptr);
    scrollTo(QStringLiteral("phoneSection"), button);
    ASSERT_EQ(button->property("text").toString(), QStringLiteral("试听语音"));
    QTest::mouseDClick(&pages().window(), Qt::LeftButton, {},
                       button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
    settle();
    pages().render();
    EXPECT_EQ(button->property("text").toString(), QStringLiteral("停止试听"));
    tap(button);
    settle();
    EXPECT_EQ(button->property("text").toString(), QStringLiteral("试听语音"));
}

// The advanced section's own rows: the greeting switch stores its preference with no toast; the
// poster switch moves at once, stores and confirms, and keeps the value it opened with when the
// preference changes elsewhere; rows of services that are not there are hidden.
TEST_F(StudySettingsPageTest, GreetingAndPosterRowsStoreTheirPreferences)
{
    startStore();
    ASSERT_NE(openRoute(Routes::studySettings), nullptr);
    tap(find("phoneTab_2"));
    settle();
    for (const char *row : {"badgeRow", "reminderCard", "retentionRow"})
        EXPECT_FALSE(zt::isShown(find(row))) << row;

    QQuickItem *greeting = find("greetingRowSwitch");
    ASSERT_TRUE(greeting->property("checked").toBool()) << "on when never stored";
    for (const bool now : {false, true}) {
        SCOPED_TRACE(now);
        toasts.clear();
        scrollAndTap(QStringLiteral("phoneSection"), greeting);
        settle();
        EXPECT_EQ(sp->getBool(QStringLiteral("greetingBannerEnabled"), !now), now);
        EXPECT_EQ(greeting->property("checked").toBool(), now);
        EXPECT_TRUE(toasts.isEmpty()) << toasts.join(u'|').toStdString();
    }

    QQuickItem *poster = find("posterRowSwitch");
    ASSERT_FALSE(poster->property("checked").toBool()) << "off when never stored";
    for (const bool now : {true, false}) {
        SCOPED_TRACE(now);
        toasts.clear();
        scrollAndTap(QStringLiteral("phoneSection"), poster);
        EXPECT_EQ(poster->property("checked").toBool(), now) << "moves at once";
        settle();
        EXPECT_EQ(sp->getBool(QStringLiteral("marketingPosterEnabled"), !now), now);
        EXPECT_EQ(toasts, QStringList{now ? QStringLiteral("success:已开启营销海报显示") : QStringLiteral("success:已关闭营销海报显示")});
    }
    ASSERT_TRUE(drive(sp->setBool(QStringLiteral("marketingPosterEnabled"), true)));
    pages().render();
    EXPECT_FALSE(poster->property("checked").toBool()) << "the row keeps its own copy";
}

// A poster switch whose preference cannot be written stays where the tap moved it and confirms
// nothing: the preferences file has become a folder, so every save fails.
TEST_F(StudySettingsPageTest, APosterSwitchWhoseWriteFailsConfirmsNothing)
{
    startStore();
    ASSERT_NE(openRoute(Routes::studySettings), nullptr);
    tap(find("phoneTab_2"));
    settle();
    const QString path = zf::Folders::support() + QStringLiteral("/preferences.json");
    QFile::remove(path);
    ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/blocked")));

    QQuickItem *poster = find("posterRowSwitch");
    ASSERT_FALSE(poster->property("checked").toBool());
    toasts.clear();
    scrollAndTap(QStringLiteral("phoneSection"), poster);
    settle();
    EXPECT_TRUE(poster->property("checked").toBool()) << "the switch has moved";
    EXPECT_TRUE(toasts.isEmpty()) << toasts.join(u'|').toStdString();
}

// On a short window (a phone held sideways, a low desktop window) the reminder's time picker shows
// whole: its tumblers keep their drags, so nothing of it may lie where only a scroll would bring it;
// opened at that size or with the window made short while it is open, "确定" still stores the time.
TEST_F(StudySettingsPageTest, OnAShortWindowTheReminderTimePickerShowsWhole)
{
    attachOverlay();
    FakePermission permission;
    FakeNotifications notifications;
    StudyReminderService *reminder = zf::Container::instance().put(std::make_unique<StudyReminderService>());
    settle();
    driveVoid(reminder->setReminderTime(7, 5));
    driveVoid(reminder->setReminderEnabled(true));
    startStore();
    ASSERT_NE(openRoute(Routes::studySettings), nullptr);
    tap(find("phoneTab_2"));
    settle();
    int hour = 8;
    for (const QSize size : {QSize(760, 360), QSize(400, 300)}) {
        for (const bool whileOpen : {false, true}) {
            SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height() << (whileOpen ? ", made short while open" : ""));
            zt::resizeScreen(pages(), whileOpen ? QSize(420, 760) : size);
            settle();
            scrollAndTap(QStringLiteral("phoneSection"), find("reminderSetTime"));
            settle();
            QQuickItem *hours = inWindow(QStringLiteral("hourTumbler"));
            ASSERT_TRUE(hours && zt::isShown(hours));
            if (whileOpen)
                zt::resizeScreen(pages(), size);
            settle();
            for (const char *name : {"hourTumbler", "minuteTumbler", "timeCancel", "timeConfirm"})
                EXPECT_TRUE(zt::wholeInSight(inWindow(QString::fromLatin1(name)))) << name << " shows whole";
            hours->setProperty("currentIndex", hour);
            tap(inWindow(QStringLiteral("timeConfirm")));
            settle();
            EXPECT_EQ(reminder->reminderHour(), hour) << "确定 takes its tap";
            ++hour;
        }
    }
}

// With the reminder on and the text at its largest on a narrow phone, the reminder card keeps its
// time line, its two buttons, its description and its switch inside the card: the buttons go
// under the time where the three do not fit on one line, and "设置时间" still opens the picker.
TEST_F(StudySettingsPageTest, TheReminderCardReadsWholeOnANarrowPhoneAtTheLargestTextSize)
{
    attachOverlay();
    FakePermission permission;
    FakeNotifications notifications;
    StudyReminderService *reminder = zf::Container::instance().put(std::make_unique<StudyReminderService>());
    settle();
    driveVoid(reminder->setReminderTime(7, 5));
    driveVoid(reminder->setReminderEnabled(true));
    startStore();
    const auto sceneBox = [](const QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    zt::resizeScreen(pages(), QSize(360, 640));
    ASSERT_TRUE(zt::setTextScale(pages(), 1.6));
    ASSERT_NE(openRoute(Routes::studySettings), nullptr) << pages().errors().join(u'\n').toStdString();
    tap(find("phoneTab_2"));
    settle();
    // As it opened, then on a narrower window and on a wider one.
    for (const int width : {360, 320, 420}) {
        SCOPED_TRACE(width);
        zt::resizeScreen(pages(), QSize(width, 640));
        settle();
        QQuickItem *card = zt::findShownItem(find("phoneSection"), QStringLiteral("reminderCard"));
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(zt::textsPast(card).join(u'|').toStdString(), "");
        EXPECT_EQ(zt::clippedTexts(card).join(u'|').toStdString(), "");
        const QRectF inside = sceneBox(card).adjusted(-0.5, -0.5, 0.5, 0.5);
        for (const char *name : {"reminderSwitch", "reminderSetTime", "reminderTest"}) {
            QQuickItem *control = find(name);
            ASSERT_TRUE(zt::isShown(control)) << name;
            EXPECT_TRUE(inside.contains(sceneBox(control))) << name << " runs past the card";
        }
        scrollAndTap(QStringLiteral("phoneSection"), find("reminderSetTime"));
        settle();
        QQuickItem *cancel = inWindow(QStringLiteral("timeCancel"));
        ASSERT_TRUE(cancel && zt::isShown(cancel)) << "设置时间 opens the picker";
        tap(cancel);
        settle();
    }
}

// The page opened again on the category the learner left it at (高级设置): its cards still follow
// their rows. Turning the reminder on brings its time line and buttons into the card.
TEST_F(StudySettingsPageTest, APageOpenedOnTheAdvancedRowsFollowsTheirChanges)
{
    FakePermission permission;
    FakeNotifications notifications;
    StudyReminderService *reminder = zf::Container::instance().put(std::make_unique<StudyReminderService>());
    settle();
    driveVoid(reminder->setReminderTime(7, 5));
    startStore();
    zt::resizeScreen(pages(), QSize(360, 640));
    StudySettingsController::registered()->setSelectedCategoryIndex(2);
    ASSERT_NE(openRoute(Routes::studySettings), nullptr) << pages().errors().join(u'\n').toStdString();
    settle();
    scrollAndTap(QStringLiteral("phoneSection"), find("reminderSwitch"));
    settle();
    ASSERT_TRUE(reminder->reminderEnabled());
    ASSERT_TRUE(zt::isShown(find("reminderSetTime")));
    QQuickItem *card = zt::findShownItem(find("phoneSection"), QStringLiteral("reminderCard"));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(zt::textsPast(card).join(u'|').toStdString(), "");
    const auto sceneBox = [](const QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    for (const char *name : {"reminderSetTime", "reminderTest"})
        EXPECT_TRUE(sceneBox(card).adjusted(-0.5, -0.5, 0.5, 0.5).contains(sceneBox(find(name)))) << name << " lies outside the card";
}

// The reminder's time: its line and buttons show only while the reminder is on; "设置时间" opens
// the picker at the shown time; "取消" (or Escape) changes nothing, "确定" stores the picked time.
TEST_F(StudySettingsPageTest, ReminderTimePickerStartsAtTheShownTimeAndCancelKeepsIt)
{
    attachOverlay();
    FakePermission permission;
    FakeNotifications notifications;
    StudyReminderService *reminder = zf::Container::instance().put(std::make_unique<StudyReminderService>());
    settle();
    driveVoid(reminder->setReminderTime(7, 5));
    startStore();
    ASSERT_NE(openRoute(Routes::studySettings), nullptr);
    tap(find("phoneTab_2"));
    settle();
    EXPECT_FALSE(zt::isShown(find("reminderSetTime"))) << "hidden while the reminder is off";
    driveVoid(reminder->setReminderEnabled(true));
    pages().render();
    ASSERT_TRUE(zt::isShown(find("reminderSetTime")));
    EXPECT_EQ(find("reminderTime")->property("text").toString(), QStringLiteral("提醒时间：07:05"));

    QQuickWindow *window = &pages().window();
    const auto openPicker = [&]() -> QQuickItem * {
        scrollAndTap(QStringLiteral("phoneSection"), find("reminderSetTime"));
        settle();
        QQuickItem *hours = inWindow(QStringLiteral("hourTumbler"));
        return hours && zt::isShown(hours) ? hours : nullptr;
    };
    const auto close = [&](const char *how) {
        if (QByteArray(how) == "escape")
            QTest::keyClick(window, Qt::Key_Escape);
        else
            tap(inWindow(QString::fromLatin1(how)));
        settle();
    };
    for (const char *how : {"timeCancel", "escape"}) {
        SCOPED_TRACE(how);
        toasts.clear();
        QQuickItem *hours = openPicker();
        ASSERT_NE(hours, nullptr);
        QQuickItem *minutes = inWindow(QStringLiteral("minuteTumbler"));
        EXPECT_EQ(hours->property("currentIndex").toInt(), 7);
        EXPECT_EQ(minutes->property("currentIndex").toInt(), 5);
        hours->setProperty("currentIndex", 9);
        close(how);
        EXPECT_FALSE(zt::isShown(inWindow(QStringLiteral("hourTumbler"))));
        EXPECT_EQ(reminder->reminderHour(), 7);
        EXPECT_EQ(reminder->reminderMinute(), 5);
        EXPECT_TRUE(toasts.isEmpty()) << toasts.join(u'|').toStdString();
    }

    QQuickItem *hours = openPicker();
    ASSERT_NE(hours, nullptr);
    EXPECT_EQ(hours->property("currentIndex").toInt(), 7) << "a cancelled choice is not kept";
    hours->setProperty("currentIndex", 8);
    inWindow(QStringLiteral("minuteTumbler"))->setProperty("currentIndex", 30);
    close("timeConfirm");
    EXPECT_EQ(reminder->reminderHour(), 8);
    EXPECT_EQ(reminder->reminderMinute(), 30);
    EXPECT_EQ(find("reminderTime")->property("text").toString(), QStringLiteral("提醒时间：08:30"));
    EXPECT_TRUE(toasts.contains(QStringLiteral("success:提醒时间已设置为 08:30"))) << toasts.join(u'|').toStdString();
}

// The reminder's time picker is a white card in either theme: its title, its wheels' digits and
// both buttons read on it in the dark theme as in the light one.
TEST_F(StudySettingsPageTest, TheReminderTimePickerReadsInBothThemes)
{
    attachOverlay();
    FakePermission permission;
    FakeNotifications notifications;
    StudyReminderService *reminder = zf::Container::instance().put(std::make_unique<StudyReminderService>());
    settle();
    driveVoid(reminder->setReminderTime(7, 5));
    driveVoid(reminder->setReminderEnabled(true));
    startStore();
    ASSERT_NE(openRoute(Routes::studySettings), nullptr);
    tap(find("phoneTab_2"));
    settle();
    for (const bool dark : {false, true}) {
        if (theme->isDarkMode() != dark)
            theme->toggleTheme();
        settle();
        scrollAndTap(QStringLiteral("phoneSection"), find("reminderSetTime"));
        settle();
        ASSERT_TRUE(zt::isShown(inWindow(QStringLiteral("hourTumbler"))));
        for (const char *name : {"hourTumbler", "minuteTumbler", "timeCancel", "timeConfirm"}) {
            SCOPED_TRACE(testing::Message() << (dark ? "dark: " : "light: ") << name);
            // The card is light in both themes.
            const QString fault = zt::readingFault(inWindow(QString::fromLatin1(name)), false);
            EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
        }
        tap(inWindow(QStringLiteral("timeCancel")));
        settle();
        ASSERT_FALSE(zt::isShown(inWindow(QStringLiteral("hourTumbler"))));
    }
}

// A large window: the category list beside the rows, sharing the chosen category with the
// phone's tabs; the advanced rows include the pronunciation-assessment switch.
TEST_F(StudySettingsTabletTest, CategoryListBesideTheRows)
{
    StudySettingsController *store = startStore();
    store->setSelectedCategoryIndex(2);
    ASSERT_NE(openRoute(Routes::studySettings), nullptr) << pages().errors().join(u'\n').toStdString();
    EXPECT_TRUE(find("tabletLayout")->isVisible());
    EXPECT_EQ(find("categoryPanel")->width(), 280);
    // Each category shows its own title and description after its icon.
    for (int i = 0; i < int(store->categories().size()); ++i) {
        const QStringList texts = zt::shownTexts(find(QStringLiteral("category_%1").arg(i)));
        EXPECT_EQ(texts.mid(1), QStringList({store->categories()[i].title, store->categories()[i].description})) << i;
    }
    EXPECT_TRUE(pages().visibleTexts().contains(QStringLiteral("发音准确测评")));
    shoot("study-settings-tablet-advanced-light.png");
    // The custom colour sheet over the display rows, light and dark.
    scrollAndTap(QStringLiteral("tabletSection"), find("scheme_custom"));
    settle();
    ASSERT_NE(inWindow(QStringLiteral("customColorClose")), nullptr);
    shoot("walk-settings-colours-1280.png");
    theme->toggleTheme();
    zt::runUntil([] { return false; }, 300ms);
    shoot("walk-settings-colours-dark-1280.png");
    tap(inWindow(QStringLiteral("customColorClose")));
    settle();
    theme->toggleTheme();
    zt::runUntil([] { return false; }, 300ms);
    find("tabletSection")->setProperty("contentY", 0);
    tap(find("category_1"));
    EXPECT_EQ(store->selectedCategoryIndex(), 1);
    theme->toggleTheme();
    zt::runUntil([] { return false; }, 300ms);
    shoot("study-settings-tablet-features-dark.png");
    tap(find("category_0"));
    shoot("study-settings-tablet-basic-dark.png");
    // The speech section's sample and reset card, scrolled into view.
    QQuickItem *section = find("tabletSection");
    const double end = std::max(0.0, section->property("contentHeight").toDouble() - section->height());
    section->setProperty("contentY", end);
    shoot("walk-settings-speech-dark-1280.png");
    theme->toggleTheme();
    zt::runUntil([] { return false; }, 300ms);
    shoot("walk-settings-speech-1280.png");
    theme->toggleTheme();
    zt::runUntil([] { return false; }, 300ms);
    section->setProperty("contentY", 0);
    // Every row's icon tile, in every category, names an icon of the icon font (none falls back
    // to the plain circle of a name the rows do not know).
    int tiles = 0;
    for (QQuickItem *icon : zt::findItems(pages().window().contentItem(), QStringLiteral("studyIconTileIcon"))) {
        ++tiles;
        EXPECT_NE(icon->property("name").toString(), QStringLiteral("circle"));
    }
    EXPECT_GT(tiles, 20);
    // An index out of range shows nothing on the right.
    store->setSelectedCategoryIndex(5);
    pages().render();
    EXPECT_FALSE(pages().visibleTexts().contains(QStringLiteral("每日学习目标")));
}

TEST_F(StudySettingsPageTest, AChosenTabShowsItsSectionFromTheTop)
{
    startStore();
    ASSERT_NE(openRoute(Routes::studySettings), nullptr) << pages().errors().join(u'\n').toStdString();
    expectChosenCategoryFromItsTop("phoneSection", "phoneTab_1", "phoneTab_0");
}

// A drag of the phone section takes the focus from the row that held it, so that a keyboard goes
// away; the row's setting stays as it was.
TEST_F(StudySettingsPageTest, ADragOfTheSectionTakesTheFocusFromItsRows)
{
    StudySettingsController *store = startStore();
    ASSERT_NE(openRoute(Routes::studySettings), nullptr) << pages().errors().join(u'\n').toStdString();
    tap(find("phoneTab_1"));
    QQuickItem *section = find("phoneSection");
    QQuickItem *row = find("randomModeEnabledSwitch");
    ASSERT_NE(section, nullptr);
    ASSERT_NE(row, nullptr);
    const bool before = store->boolValue(QStringLiteral("randomModeEnabled"));
    row->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_TRUE(row->hasActiveFocus());

    const QPoint from = section->mapToScene(QPointF(section->width() / 2, section->height() * 0.7)).toPoint();
    QTest::mousePress(&pages().window(), Qt::LeftButton, {}, from);
    for (int step = 1; step <= 10; ++step)
        QTest::mouseMove(&pages().window(), from - QPoint(0, 20 * step), 10);
    QTest::mouseRelease(&pages().window(), Qt::LeftButton, {}, from - QPoint(0, 200), 10);
    pages().render();
    EXPECT_GT(section->property("contentY").toDouble(), 0.0) << "the drag scrolled the section";
    EXPECT_FALSE(row->hasActiveFocus()) << "the focus left the row";
    EXPECT_EQ(store->boolValue(QStringLiteral("randomModeEnabled")), before);
}

// A window made small while the page is open keeps the large-screen layout until every screen is
// drawn anew: flipping the greeting or the recall switch chooses the layout again, on the same
// category.
TEST_F(StudySettingsTabletTest, ARedrawAfterTheGreetingOrRecallSwitchChoosesTheLayoutAgain)
{
    FakePermission permission;
    FakeNotifications notifications;
    zf::Container::instance().put(std::make_unique<UserRetentionService>());
    settle();
    StudySettingsController *store = startStore();
    store->setSelectedCategoryIndex(2);
    struct Case
    {
        const char *row;
        QSize size;
        bool tablet;
    };
    const QList<Case> cases{
        {"greetingRowSwitch", QSize(420, 760), false},
        {"retentionRowSwitch", QSize(1280, 720), true},
    };
    ASSERT_NE(openRoute(Routes::studySettings), nullptr) << pages().errors().join(u'\n').toStdString();
    ASSERT_TRUE(find("tabletLayout")->isVisible());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row);
        const bool before = find("tabletLayout")->isVisible();
        zt::resizeScreen(pages(), c.size);
        EXPECT_EQ(find("tabletLayout")->isVisible(), before) << "a resize alone keeps the layout";
        scrollAndTap(QString::fromLatin1(before ? "tabletSection" : "phoneSection"), find(c.row));
        settle();
        EXPECT_EQ(find("tabletLayout")->isVisible(), c.tablet);
        EXPECT_EQ(find("phoneLayout")->isVisible(), !c.tablet);
        EXPECT_EQ(store->selectedCategoryIndex(), 2);
        EXPECT_NE(find(c.tablet ? "category_2" : "phoneTab_2"), nullptr);
    }
}

TEST_F(StudySettingsTabletTest, AChosenCategoryShowsItsRowsFromTheTop)
{
    startStore();
    ASSERT_NE(openRoute(Routes::studySettings), nullptr) << pages().errors().join(u'\n').toStdString();
    expectChosenCategoryFromItsTop("tabletSection", "category_1", "category_0");
}

// "跟随系统主题" switched on and off says so; turning dark mode by hand while it is on stops the
// following, and the tile shows that at once.
TEST_F(StudySettingsTabletTest, TheFollowSystemTileFollowsTheDarkModeTile)
{
    StudySettingsController *store = startStore();
    store->setSelectedCategoryIndex(2);
    ASSERT_NE(openRoute(Routes::studySettings), nullptr) << pages().errors().join(u'\n').toStdString();
    zt::ToastRecorder toasts;
    theme->setFollowSystem(false);
    pages().render();
    QQuickItem *follow = find("followSystemRowSwitch");
    ASSERT_NE(follow, nullptr);
    const auto followTexts = [&] { return zt::shownTexts(find("followSystemRow")); };

    scrollAndTap(QStringLiteral("tabletSection"), follow);
    EXPECT_TRUE(theme->followSystem());
    EXPECT_TRUE(follow->property("checked").toBool());
    EXPECT_TRUE(followTexts().contains(QStringLiteral("应用主题将跟随系统设置自动切换")));
    EXPECT_EQ(toasts.messages(), QStringList{QStringLiteral("已开启跟随系统主题")});

    scrollAndTap(QStringLiteral("tabletSection"), find("darkModeRowSwitch"));
    EXPECT_TRUE(theme->isDarkMode());
    EXPECT_FALSE(theme->followSystem());
    EXPECT_FALSE(follow->property("checked").toBool());
    EXPECT_TRUE(followTexts().contains(QStringLiteral("关闭后将使用手动设置的主题")));

    toasts.reset(); // the toast centre leaves out a repeat of a toast it has just shown
    scrollAndTap(QStringLiteral("tabletSection"), follow);
    scrollAndTap(QStringLiteral("tabletSection"), follow);
    EXPECT_FALSE(theme->followSystem());
    EXPECT_EQ(toasts.messages(), QStringList({QStringLiteral("已开启跟随系统主题"), QStringLiteral("已关闭跟随系统主题")}));
}

// Only the layout in use makes rows, and a category's rows are made the first time it is chosen:
// "学习功能" then works like any row, and the rows shown before are kept.
TEST_F(StudySettingsTabletTest, ACategorysRowsAreMadeWhenItIsFirstChosen)
{
    StudySettingsController *store = startStore();
    ASSERT_NE(openRoute(Routes::studySettings), nullptr) << pages().errors().join(u'\n').toStdString();
    EXPECT_EQ(store->selectedCategoryIndex(), 0);
    QQuickItem *phone = find("phoneSection");
    QQuickItem *tablet = find("tabletSection");
    ASSERT_TRUE(phone && tablet);
    EXPECT_EQ(itemIn(phone, QStringLiteral("ttsParameterCard")), nullptr) << "the phone's rows are never made here";
    QPointer<QQuickItem> basic = itemIn(tablet, QStringLiteral("ttsParameterCard"));
    ASSERT_TRUE(basic);
    EXPECT_EQ(itemIn(tablet, QStringLiteral("randomModeEnabledSwitch")), nullptr) << "not chosen yet";

    tap(find("category_1"));
    QQuickItem *random = itemIn(tablet, QStringLiteral("randomModeEnabledSwitch"));
    ASSERT_NE(random, nullptr);
    EXPECT_TRUE(pages().visibleTexts().contains(QStringLiteral("乱序模式")));
    scrollAndTap(QStringLiteral("tabletSection"), random);
    EXPECT_TRUE(store->boolValue(QStringLiteral("randomModeEnabled")));
    EXPECT_TRUE(random->property("checked").toBool());
    ASSERT_FALSE(basic.isNull()) << "the basic rows are kept";
    EXPECT_FALSE(zt::isShown(basic));

    tablet->setProperty("contentY", 0);
    tap(find("category_0"));
    EXPECT_TRUE(zt::isShown(basic));
    EXPECT_EQ(itemIn(tablet, QStringLiteral("ttsParameterCard")), basic.data());
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

// The speech parameters' card holds its four rows one under the other, each with its slider,
// inside the card.
TEST_F(StudySettingsTabletTest, SpeechParameterRowsDoNotOverlap)
{
    startStore();
    ASSERT_NE(openRoute(Routes::studySettings), nullptr) << pages().errors().join(u'\n').toStdString();
    pages().render();
    QQuickItem *card = find("ttsParameterCard");
    ASSERT_NE(card, nullptr);
    qreal previousBottom = -1;
    for (const char *name : {"rate", "volume", "pitch", "playbackSpeed"}) {
        QQuickItem *value = find(QStringLiteral("parameter_") + QString::fromLatin1(name));
        ASSERT_NE(value, nullptr) << name;
        QQuickItem *slider = find(QStringLiteral("slider_") + QString::fromLatin1(name));
        ASSERT_NE(slider, nullptr) << name;
        const QRectF text = value->mapRectToItem(card, value->boundingRect());
        const QRectF bar = slider->mapRectToItem(card, slider->boundingRect());
        EXPECT_GT(bar.height(), 8) << name;
        EXPECT_GE(text.top(), previousBottom) << name << " overlaps the row above";
        EXPECT_GE(bar.top(), text.bottom() - 1) << name;
        EXPECT_LE(bar.bottom(), card->height()) << name << " leaves the card";
        previousBottom = bar.bottom();
    }
}

// On a 320 or 360 px phone with the text at its largest, the speech cards read whole: each engine
// tile holds its title and line (wrapped, the tile taller), and each parameter's label wraps
// beside its value, its slider still under it.
TEST_F(StudySettingsPageTest, TheSpeechCardsReadWholeOnANarrowPhoneAtTheLargestTextSize)
{
    startStore();
    const auto sceneBox = [](const QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    for (const int width : {320, 360}) {
        SCOPED_TRACE(width);
        ASSERT_NO_FATAL_FAILURE(openAt(QSize(width, 640), 1.6));
        for (const char *name : {"ttsEngineCard", "ttsVoiceCard", "ttsParameterCard", "ttsPlayCard"}) {
            QQuickItem *card = zt::findShownItem(find("phoneSection"), QString::fromLatin1(name));
            ASSERT_NE(card, nullptr) << name;
            EXPECT_EQ(zt::clippedTexts(card).join(u'|').toStdString(), "") << name;
            EXPECT_EQ(zt::textsPast(card).join(u'|').toStdString(), "") << name;
        }
        for (const char *engine : {"edgeTts", "edgeTtsV2", "sherpaOnnx", "qwenTts"}) {
            QQuickItem *tile = find(QStringLiteral("engine_") + QString::fromLatin1(engine));
            ASSERT_NE(tile, nullptr) << engine;
            EXPECT_EQ(zt::textsPast(tile).join(u'|').toStdString(), "") << engine;
        }
        for (const char *name : {"rate", "volume", "pitch", "playbackSpeed"}) {
            QQuickItem *value = find(QStringLiteral("parameter_") + QString::fromLatin1(name));
            QQuickItem *slider = find(QStringLiteral("slider_") + QString::fromLatin1(name));
            ASSERT_TRUE(value && slider) << name;
            EXPECT_GE(sceneBox(slider).top(), sceneBox(value).bottom() - 1) << name << "'s slider runs up over its label";
        }
    }
}

// The deletion flow's first and last steps as a learner sees them.
TEST_F(StudySettingsPageTest, DeletionFlowFirstAndLastStep)
{
    zf::Container::instance().put(std::make_unique<DeviceInfoService>());
    ASSERT_NE(openRoute(Routes::deleteAccountFlow), nullptr) << pages().errors().join(u'\n').toStdString();
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
    EXPECT_EQ(find("stepCounter")->property("text").toString(), QStringLiteral("步骤 1 / 14"));
    EXPECT_FALSE(find("nextStep")->isEnabled());
    for (const char *box : {"check_0", "check_1", "check_2"})
        tap(find(QLatin1String(box)));
    EXPECT_TRUE(find("nextStep")->isEnabled());
    shoot("delete-account-first-step-light.png");

    auto *flow = zf::Container::instance().tryFind<DeleteAccountFlowController>();
    ASSERT_NE(flow, nullptr);
    flow->next();
    flow->setOption(1, true);
    flow->setChecked(0, true);
    flow->next();
    flow->next();
    flow->setOption(0, true);
    flow->next();
    flow->next();
    flow->setProblemDescription(QStringLiteral("词库太少"));
    flow->next();
    flow->setOption(3, true);
    flow->next();
    flow->setOption(2, true);
    flow->next();
    flow->setConfirmationPhrase(QStringLiteral("确认注销"));
    flow->next();
    flow->setChecked(0, true);
    flow->setChecked(1, true);
    flow->next();
    flow->next();
    flow->next();
    flow->setChecked(0, true);
    flow->next();
    theme->toggleTheme();
    zt::runUntil([] { return false; }, 300ms);
    pages().render();
    EXPECT_TRUE(find("submitDeletion")->isVisible());
    EXPECT_FALSE(find("submitDeletion")->isEnabled());
    tap(find("check_0"));
    tap(find("check_1"));
    EXPECT_TRUE(find("submitDeletion")->isEnabled());
    shoot("delete-account-last-step-dark.png");
    tap(find("submitDeletion"));
    settle(1000ms);
    EXPECT_FALSE(auth->isLoggedInValue());
    EXPECT_EQ(zf::Router::instance().currentRoute(), Routes::login);
}

// The description (six lines) and the other feedback (four lines) grow with their text up to
// their height, then scroll inside their box: the text never runs over what lies below, and the
// line being typed stays in view.
TEST_F(StudySettingsPageTest, DeletionTextFieldsScrollPastTheirLines)
{
    zf::Container::instance().put(std::make_unique<DeviceInfoService>());
    ASSERT_NE(openRoute(Routes::deleteAccountFlow), nullptr) << pages().errors().join(u'\n').toStdString();
    auto *flow = zf::Container::instance().tryFind<DeleteAccountFlowController>();
    ASSERT_NE(flow, nullptr);
    QStringList lines;
    for (int i = 1; i <= 12; ++i)
        lines << QStringLiteral("第%1行：听力训练的音频有时加载很慢").arg(i);
    struct Field
    {
        const char *name;
        int step;
        int lines;
    };
    for (const auto &[name, step, maxLines] : {Field{"problemField", 5, 6}, Field{"otherField", 10, 4}}) {
        SCOPED_TRACE(name);
        while (flow->step() < step) {
            for (int box = 0; box < 3; ++box)
                flow->setChecked(box, true);
            flow->setOption(0, true);
            flow->setProblemDescription(QStringLiteral("x"));
            flow->setConfirmationPhrase(QStringLiteral("确认注销"));
            flow->next();
        }
        pages().render();
        QQuickItem *field = find(name);
        ASSERT_NE(field, nullptr);
        ASSERT_TRUE(field->isVisible());
        const qreal oneLine = field->height(); // empty: one line and the padding
        tap(field);
        QTest::keyClick(&pages().window(), Qt::Key_End, Qt::ControlModifier);
        for (const QString &line : lines) {
            for (const QChar ch : line)
                QTest::sendKeyEvent(QTest::Click, &pages().window(), Qt::Key_unknown, QString(ch), Qt::NoModifier);
            QTest::keyClick(&pages().window(), Qt::Key_Return);
        }
        pages().render();
        EXPECT_TRUE(field->property("text").toString().contains(lines.last()));
        // The box of the field: the nearest clipping item around it, inside the card.
        QQuickItem *box = field->parentItem();
        while (box && !box->clip() && box->objectName() != QStringLiteral("stepCard"))
            box = box->parentItem();
        ASSERT_NE(box, nullptr);
        ASSERT_FALSE(box->objectName() == QStringLiteral("stepCard")) << "no box of its own: the text runs over the card";
        // The box shows as many of the text's lines as the field has.
        const qreal padding = field->property("topPadding").toReal() + field->property("bottomPadding").toReal();
        ASSERT_GE(field->property("lineCount").toInt(), 13);
        const qreal lineHeight = field->property("contentHeight").toReal() / field->property("lineCount").toInt();
        EXPECT_NEAR((box->height() - padding) / lineHeight, maxLines, 0.5) << "its lines high";
        EXPECT_GT(field->height(), box->height() + oneLine) << "the rest of the text scrolls";
        // The cursor's line, the last, is in view.
        const QRectF cursor = field->property("cursorRectangle").toRectF();
        const QPointF inBox = field->mapToItem(box, cursor.bottomLeft());
        EXPECT_LE(inBox.y(), box->height() + 0.5);
        EXPECT_GE(inBox.y(), 0);
    }
}

} // namespace

namespace {

// The deletion flow on a short phone: the longer questionnaire steps run below the view.
// On a short window the deletion steps' text boxes sit low in the step's scrolling content: the
// line the learner types in either stays in sight, and so does the caret walked back up.
TEST_F(StudySettingsPageTest, AShortWindowKeepsTheDeletionCaretInSight)
{
    const QStringList lines{QStringLiteral("听力训练的音频有时加载很慢。"), QStringLiteral("单词卡片偶尔重复出现。"),
                            QStringLiteral("Мне не хватает времени."), QStringLiteral("希望以后能再回来学习。"),
                            QStringLiteral("Спасибо за приложение."), QStringLiteral("祝你们越来越好。")};
    struct Field
    {
        const char *name;
        int step;
    };
    for (const QSize size : {QSize(760, 360), QSize(1280, 480)}) {
        for (const Field &f : {Field{"problemField", 5}, Field{"otherField", 10}}) {
            SCOPED_TRACE(QStringLiteral("%1 %2x%3").arg(QString::fromLatin1(f.name)).arg(size.width()).arg(size.height()).toStdString());
            zt::resizeScreen(pages(), size);
            // Each round walks a fresh flow from its first step.
            zf::Container::instance().remove<DeleteAccountFlowController>({}, true);
            zf::Container::instance().put(std::make_unique<DeviceInfoService>());
            ASSERT_NE(openRoute(Routes::deleteAccountFlow), nullptr) << pages().errors().join(u'\n').toStdString();
            auto *flow = zf::Container::instance().tryFind<DeleteAccountFlowController>();
            ASSERT_NE(flow, nullptr);
            while (flow->step() < f.step) {
                for (int box = 0; box < 3; ++box)
                    flow->setChecked(box, true);
                flow->setOption(0, true);
                flow->setProblemDescription(QStringLiteral("x"));
                flow->setConfirmationPhrase(QStringLiteral("确认注销"));
                flow->next();
            }
            flow->setProblemDescription({});
            pages().render();
            QQuickItem *field = zt::findShownItem(pages().window().contentItem(), QString::fromLatin1(f.name));
            ASSERT_NE(field, nullptr);
            field->setProperty("text", QString());
            pages().render();
            const auto settled = [this] { pages().render(); };
            ASSERT_TRUE(zt::tapAtTheColumnsFoot(pages(), field, settled));
            const QStringList faults = zt::typeWatchingTheCaret(pages(), field, lines, settled);
            EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
        }
    }
}

class DeletionShortPhoneTest : public StudySettingsPageTest
{
protected:
    DeletionShortPhoneTest() : StudySettingsPageTest(QSize(360, 560)) {}

    DeleteAccountFlowController *openFlow()
    {
        zf::Container::instance().put(std::make_unique<DeviceInfoService>());
        EXPECT_NE(openRoute(Routes::deleteAccountFlow), nullptr) << pages().errors().join(u'\n').toStdString();
        return zf::Container::instance().tryFind<DeleteAccountFlowController>();
    }
    // Answers whatever the current step asks and goes on.
    void passStep(DeleteAccountFlowController &flow)
    {
        for (int box = 0; box < 3; ++box)
            flow.setChecked(box, true);
        flow.setOption(0, true);
        flow.next();
        pages().render();
    }
    // Drags the step's content up as a finger does, and waits for it to come to rest.
    void dragUp(QQuickItem *view)
    {
        const QPoint from = view->mapToScene(QPointF(view->width() / 2, view->height() - 20)).toPoint();
        QTest::mousePress(&pages().window(), Qt::LeftButton, {}, from);
        for (int step = 1; step <= 20; ++step)
            QTest::mouseMove(&pages().window(), from - QPoint(0, 15 * step));
        QTest::mouseRelease(&pages().window(), Qt::LeftButton, {}, from - QPoint(0, 300));
        zt::runUntil([view] { return !view->property("moving").toBool(); }, 2s);
        pages().render();
    }
};

// A learner scrolls down a long list of reasons and ticks the last one, then takes the tick off
// again: the step stays where it was scrolled, the row under the finger with its tick. "继续"
// then shows the next step from its top, its heading in sight.
TEST_F(DeletionShortPhoneTest, ATickStaysUnderTheFingerAndTheNextStepShowsFromItsTop)
{
    DeleteAccountFlowController *flow = openFlow();
    ASSERT_NE(flow, nullptr);
    const struct
    {
        int step;
        const char *row; // the last row of the step
    } cases[] = {
        {2, "multi_13"}, // 详细原因（可多选）
        {4, "multi_9"}, // 最不满意的功能（可多选）
    };
    for (const auto &item : cases) {
        SCOPED_TRACE(item.step);
        while (flow->step() < item.step)
            passStep(*flow);
        QQuickItem *view = find("stepScroll");
        ASSERT_NE(view, nullptr);
        dragUp(view);
        const double scrolled = view->property("contentY").toDouble();
        ASSERT_GT(scrolled, view->property("originY").toDouble() + 20) << "the step does not scroll at this size";

        for (const bool on : {true, false}) {
            SCOPED_TRACE(on);
            QQuickItem *row = find(item.row);
            ASSERT_NE(row, nullptr);
            const double rowY = row->mapToScene(QPointF(0, 0)).y();
            tap(row);
            EXPECT_DOUBLE_EQ(view->property("contentY").toDouble(), scrolled) << "the step jumped at the tap";
            row = find(item.row);
            ASSERT_NE(row, nullptr);
            EXPECT_DOUBLE_EQ(row->mapToScene(QPointF(0, 0)).y(), rowY) << "the tapped row moved from under the finger";
            EXPECT_EQ(row->property("checked").toBool(), on);
        }

        QQuickItem *next = find("nextStep");
        ASSERT_NE(next, nullptr);
        ASSERT_TRUE(QMetaObject::invokeMethod(next, "clicked"));
        pages().render();
        ASSERT_EQ(flow->step(), item.step + 1);
        EXPECT_DOUBLE_EQ(view->property("contentY").toDouble(), view->property("originY").toDouble());
        QQuickItem *heading = find("stepHeading");
        ASSERT_NE(heading, nullptr);
        EXPECT_GE(heading->mapToItem(view, QPointF(0, 0)).y(), 0.0) << "the next step's heading is out of sight";
    }
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

// The marks follow the answers, tap after tap, with the rows kept: a second choice takes the
// mark from the first, a second tap takes a tick or a check off, and going back shows the
// answers given.
TEST_F(DeletionShortPhoneTest, TheMarksFollowTheAnswersTapAfterTap)
{
    DeleteAccountFlowController *flow = openFlow();
    ASSERT_NE(flow, nullptr);
    const auto checked = [this](const char *name) {
        QQuickItem *item = find(name);
        return item && item->property("checked").toBool();
    };

    for (const char *name : {"check_0", "check_1", "check_2", "check_1"})
        tap(find(name));
    for (const auto &[name, on] : {std::pair{"check_0", true}, std::pair{"check_1", false}, std::pair{"check_2", true}})
        EXPECT_EQ(checked(name), on) << name;
    EXPECT_FALSE(flow->canProceed());
    tap(find("check_1"));
    ASSERT_TRUE(flow->canProceed());
    flow->next();
    pages().render();

    ASSERT_EQ(flow->step(), 1);
    tap(find("option_0"));
    tap(find("option_3"));
    for (const auto &[name, on] : {std::pair{"option_0", false}, std::pair{"option_3", true}, std::pair{"option_5", false}})
        EXPECT_EQ(checked(name), on) << name;
    tap(find("check_0"));
    ASSERT_TRUE(flow->canProceed());
    flow->next();
    pages().render();

    ASSERT_EQ(flow->step(), 2);
    for (const char *name : {"multi_0", "multi_2", "multi_0"})
        tap(find(name));
    for (const auto &[name, on] : {std::pair{"multi_0", false}, std::pair{"multi_1", false}, std::pair{"multi_2", true}})
        EXPECT_EQ(checked(name), on) << name;

    flow->previous();
    pages().render();
    ASSERT_EQ(flow->step(), 1);
    for (const auto &[name, on] : {std::pair{"option_0", false}, std::pair{"option_3", true}, std::pair{"check_0", true}})
        EXPECT_EQ(checked(name), on) << name;
    flow->previous();
    pages().render();
    for (const char *name : {"check_0", "check_1", "check_2"})
        EXPECT_TRUE(checked(name)) << name;
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

} // namespace

// The advanced rows follow a change of the text size made while they show, on a phone and on a
// desktop window: each row is laid out once (its wrapping texts had its row layout lay itself out
// again and again, and give up) and its texts stay inside their cards.
TEST_F(StudySettingsPageTest, TheAdvancedRowsFollowAChangeOfTheTextSizeWhileTheyShow)
{
    startStore();
    for (const QSize size : {QSize(360, 640), QSize(320, 640), QSize(1280, 800)}) {
        SCOPED_TRACE(size.width());
        openAt(size, 1.0);
        StudySettingsController::registered()->setSelectedCategoryIndex(2);
        settle();
        for (const double scale : {1.6, 1.0, 1.35}) {
            SCOPED_TRACE(scale);
            ASSERT_TRUE(zt::setTextScale(pages(), scale));
            settle();
            int rows = 0;
            for (const char *name : {"greetingRow", "posterRow", "badgeRow", "retentionRow", "followReadingRow"}) {
                // Some rows show only for a signed-in learner or a setting.
                if (QQuickItem *row = zt::findShownItem(pages().window().contentItem(), QString::fromLatin1(name))) {
                    ++rows;
                    EXPECT_EQ(zt::textsPast(row).join(u'|').toStdString(), "") << name;
                }
            }
            EXPECT_GE(rows, 2);
        }
    }
}

// The speech settings' reset question on a 320 and a 360 px phone and on a short window, at the
// largest text size: its title, question, the items it resets and both buttons read whole inside
// the card, the buttons within the window.
TEST_F(StudySettingsPageTest, TheSpeechResetQuestionReadsWholeOnAPhoneAndAShortWindow)
{
    startStore();
    for (const QSize window : {QSize(320, 640), QSize(360, 640), QSize(760, 360)}) {
        SCOPED_TRACE(testing::Message() << window.width() << "x" << window.height());
        ASSERT_NO_FATAL_FAILURE(openAt(window, 1.6));
        QQmlComponent component(&pages().engine());
        component.setData("import QtQuick\nimport Zorkamo.Widgets\nDialogHost {}", QUrl());
        std::unique_ptr<QQuickItem> dialogs(qobject_cast<QQuickItem *>(component.create()));
        ASSERT_NE(dialogs, nullptr) << component.errorString().toStdString();
        dialogs->setParentItem(pages().window().contentItem());
        dialogs->setSize(pages().window().contentItem()->size());
        QQuickItem *reset = find("ttsResetButton");
        ASSERT_NE(reset, nullptr);
        scrollAndTap(QStringLiteral("phoneSection"), reset);
        settle();
        QQuickItem *card = inWindow(QStringLiteral("dialogCard"));
        ASSERT_TRUE(zt::isShown(card));
        EXPECT_EQ(zt::clippedTexts(card).join(u'|').toStdString(), "");
        // On a short window the texts scroll above the buttons, inside the card's body.
        QQuickItem *body = inWindow(QStringLiteral("dialogBody"));
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(zt::textsPast(body->property("interactive").toBool() ? body->property("contentItem").value<QQuickItem *>() : card)
                      .join(u'|')
                      .toStdString(),
                  "");
        const QRectF screen(QPointF(0, 0), QSizeF(window));
        for (const char *name : {"dialogCancel", "dialogConfirm"}) {
            QQuickItem *button = inWindow(QString::fromLatin1(name));
            ASSERT_TRUE(zt::isShown(button)) << name;
            EXPECT_TRUE(screen.contains(button->mapRectToScene(QRectF(0, 0, button->width(), button->height())))) << name;
        }
        tap(inWindow(QStringLiteral("dialogCancel")));
        settle();
    }
}

// While an offline model downloads, the speech section's banner on a 320 and a 360 px phone at the
// largest text size reads whole in either theme: its line inside the card, its bar in the theme's
// primary colour.
TEST_F(StudySettingsPageTest, TheOfflineDownloadBannerReadsWholeOnANarrowPhone)
{
    startStore();
    auto *offline = zf::Container::instance().put(std::make_unique<SherpaOnnxTtsService>());
    offline->currentModel.setValue(QStringLiteral("ru-irina"));
    offline->downloadProgress.setValue(0.426);
    offline->isDownloading.setValue(true);
    auto *theme = zf::Container::instance().tryFind<ThemeService>();
    for (const int width : {320, 360}) {
        for (const bool dark : {false, true}) {
            SCOPED_TRACE(testing::Message() << width << (dark ? " px, dark" : " px, light"));
            if (theme && theme->isDarkMode() != dark)
                theme->toggleTheme();
            ASSERT_NO_FATAL_FAILURE(openAt(QSize(width, 640), 1.6));
            QQuickItem *banner = zt::findShownItem(find("phoneSection"), QStringLiteral("ttsDownloadBanner"));
            ASSERT_NE(banner, nullptr);
            EXPECT_TRUE(pages().visibleTexts().contains(QStringLiteral("正在下载离线模型（俄语）43%")));
            EXPECT_EQ(zt::clippedTexts(banner).join(u'|').toStdString(), "");
            EXPECT_EQ(zt::textsPast(banner).join(u'|').toStdString(), "");
            QQuickItem *bar = zt::findShownItem(banner, QStringLiteral("ttsDownloadBar"));
            ASSERT_NE(bar, nullptr);
            auto *filled = bar->property("contentItem").value<QQuickItem *>();
            ASSERT_TRUE(filled && !filled->childItems().isEmpty());
            QQuickItem *done = filled->childItems().first();
            EXPECT_EQ(done->property("color").value<QColor>(), DesignTokens::primary());
            EXPECT_NEAR(done->width(), 0.426 * filled->width(), 1.0);
        }
    }
    offline->isDownloading.setValue(false);
}
