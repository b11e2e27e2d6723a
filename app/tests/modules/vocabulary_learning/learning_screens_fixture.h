#pragma once

#include "screenshots.h"
#include "signed_in_feature_test.h"

#include "global/services/haptic_feedback_service.h"
#include "utils/screen_utils.h"

#include "container.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <chrono>
#include <memory>
#include <vector>

// A haptic device that also notes when each signal came, in fake-clock milliseconds.
class TimedHapticDevice : public RecordingHapticDevice
{
public:
    void lightImpact() override { note(); RecordingHapticDevice::lightImpact(); }
    void mediumImpact() override { note(); RecordingHapticDevice::mediumImpact(); }
    void heavyImpact() override { note(); RecordingHapticDevice::heavyImpact(); }
    void selectionClick() override { note(); RecordingHapticDevice::selectionClick(); }
    QList<qint64> times;

private:
    void note() { times << zf::Clock::instance().nowMs(); }
};

// The learning screens' tests: the fixture account signed in, a haptic service whose device
// records, and helpers to show a view in a window of a given size, find, read and tap items.
class LearningScreensTest : public zt::SignedInFeatureTest
{
protected:
    static inline const QSize phone{420, 760};
    static inline const QSize desktop{1280, 720};

    // The four pictures a screen is taken in: phone and 1280×720, light and dark.
    struct Shot
    {
        const char *name;
        QSize size;
        bool dark;
    };
    static const std::vector<Shot> &shots()
    {
        static const std::vector<Shot> all{{"phone", phone, false}, {"phone-dark", phone, true},
                                           {"desktop", desktop, false}, {"desktop-dark", desktop, true}};
        return all;
    }

    void SetUp() override
    {
        zt::SignedInFeatureTest::SetUp();
        auto device = std::make_unique<TimedHapticDevice>();
        haptics = device.get();
        zf::Container::instance().put<HapticFeedbackService>(std::make_unique<HapticFeedbackService>(std::move(device)));
    }

    qint64 nowMs() const { return zf::Clock::instance().nowMs(); }

    QQuickItem *show(const QUrl &page, const QVariantMap &properties, QSize size = phone)
    {
        pages().resize(size);
        ScreenUtils::_instance().setWindow(&pages().window());
        ScreenUtils::_instance().didChangeMetrics();
        view = pages().load(page, properties);
        EXPECT_NE(view, nullptr) << pages().errors().join(u'\n').toStdString();
        events();
        return view;
    }
    // Queued events and microtasks, then a frame; the clock stands still.
    void events()
    {
        for (int i = 0; i < 4; ++i)
            zt::processEvents();
        pages().render();
    }
    QQuickItem *item(const QString &name) { return zt::findItem(pages().window().contentItem(), name); }
    bool shown(const QString &name) { return zt::isShown(item(name)); }
    QString textOf(const QString &name)
    {
        QQuickItem *found = item(name);
        return found ? found->property("text").toString() : QString();
    }
    void tap(QQuickItem *target)
    {
        ASSERT_NE(target, nullptr);
        pages().render();
        const QPoint centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
        QTest::mouseClick(&pages().window(), Qt::LeftButton, {}, centre);
        events();
    }
    void tap(const QString &name) { tap(item(name)); }
    QRectF sceneRect(QQuickItem *target) const
    {
        return target ? target->mapRectToScene(QRectF(0, 0, target->width(), target->height())) : QRectF();
    }
    bool screenshot(const QString &name) { return pages().screenshot(zt::screenshotPath(name)); }

    TimedHapticDevice *haptics = nullptr;
    QQuickItem *view = nullptr;
};
