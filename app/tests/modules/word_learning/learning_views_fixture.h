/*
 * Loads a page into a test window and drives it the way a user would, with real mouse clicks.
 * SetUp has to run first, because it registers the haptic service whose recorder the tests read
 * through `haptics`. `show` sizes the window and updates ScreenUtils before loading the page,
 * while `resize` repeats the sizing for the page already loaded. Lookups by name search the
 * window's whole item tree, and the actions end in `settle`, so a test reads the state after
 * pending events are processed and a frame is rendered.
 */
#pragma once

#include "screenshots.h"
#include "feature_test.h"

#include "global/services/haptic_feedback_service.h"
#include "global/services/theme_service.h"
#include "utils/screen_utils.h"
#include "word_learning_pages.h"

#include "container.h"

#include <QColor>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <memory>

// The learning views' tests: a window of a chosen size whose screen class the views follow, a
// haptic device that records, and helpers to find, read and tap items.
class LearningViewTest : public zt::FeatureTest
{
protected:
    static inline const QSize phone{420, 760};
    static inline const QSize tablet{1100, 700};
    static inline const QSize desktop{1600, 1200};

    void SetUp() override
    {
        zt::FeatureTest::SetUp();
        auto device = std::make_unique<RecordingHapticDevice>();
        // Taken before the move below empties `device`; the service owns the recorder from then
        // on, so this pointer must not be deleted.
        haptics = device.get();
        zf::Container::instance().put<HapticFeedbackService>(std::make_unique<HapticFeedbackService>(std::move(device)));
    }

    // Loads `page` with `properties` into a window of `size`.
    QQuickItem *show(const QUrl &page, const QVariantMap &properties, QSize size)
    {
        pages().resize(size);
        ScreenUtils::_instance().setWindow(&pages().window());
        ScreenUtils::_instance().didChangeMetrics();
        view = pages().load(page, properties);
        EXPECT_NE(view, nullptr) << pages().errors().join(u'\n').toStdString();
        settle();
        return view;
    }
    void resize(QSize size)
    {
        pages().resize(size);
        ScreenUtils::_instance().didChangeMetrics();
        settle();
    }
    void settle()
    {
        for (int i = 0; i < 4; ++i)
            zt::processEvents();
        pages().render();
    }
    void setDark(bool dark)
    {
        // The theme can only be flipped, so toggling when the mode already matches would give the
        // opposite one.
        if (dark != theme->isDarkMode())
            theme->toggleTheme();
        // The page's own background, and the cards' colour animations run to their end.
        pages().window().setColor(dark ? QColor(0xFF0F172A) : QColor(Qt::white));
        // The condition never holds, so this processes events for the full 600 ms.
        zt::runUntil([] { return false; }, std::chrono::milliseconds(600));
        settle();
    }

    QQuickItem *item(const QString &name) { return zt::findItem(pages().window().contentItem(), name); }
    bool shown(const QString &name) { return zt::isShown(item(name)); }
    QString textOf(const QString &name)
    {
        // A missing item and an item with empty text both read as an empty string.
        QQuickItem *found = item(name);
        return found ? found->property("text").toString() : QString();
    }
    QStringList texts() { return zt::shownTexts(pages().window().contentItem()); }
    void tap(QQuickItem *target)
    {
        // A failed assertion leaves only this helper; the calling test carries on.
        ASSERT_NE(target, nullptr);
        pages().render();
        const QPoint centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
        QTest::mouseClick(&pages().window(), Qt::LeftButton, {}, centre);
        settle();
    }
    void tap(const QString &name) { tap(item(name)); }
    // Scrolls the Flickable `scroll` until `target` is in view.
    void reveal(QQuickItem *target, const QString &scroll)
    {
        QQuickItem *flickable = item(scroll);
        ASSERT_TRUE(target && flickable);
        auto *content = flickable->property("contentItem").value<QQuickItem *>();
        const double top = target->mapToItem(content, QPointF(0, 0)).y();
        // Never negative, because std::clamp needs ordered bounds. With content 900 high in a view
        // of 700 the limit is 200, so a target at 500 asks for 460 and gets 200.
        const double most = std::max(0.0, flickable->property("contentHeight").toDouble() - flickable->height());
        flickable->setProperty("contentY", std::clamp(top - 40, 0.0, most));
        settle();
    }
    bool screenshot(const QString &name) { return pages().screenshot(zt::screenshotPath(QString()) + name); }

    RecordingHapticDevice *haptics = nullptr;
    QQuickItem *view = nullptr;
};
