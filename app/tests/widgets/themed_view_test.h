#pragma once

#include <gtest/gtest.h>

#include "global/services/haptic_feedback_service.h"
#include "base/sp_service.h"
#include "global/services/theme_service.h"
#include "feature_test.h"

#include "container.h"

#include <QQuickItem>

#include <memory>

// A view test of the component kit: the feature fixture (fresh state, preferences, a light theme
// with the system's dark mode off, fake clock, temporary folders) with its page harness made up
// front, loading QML snippets importing Zorkamo.Widgets.
class ThemedViewTest : public zt::FeatureTest
{
protected:
    explicit ThemedViewTest(QSize pageSize = QSize(420, 760)) : zt::FeatureTest(pageSize) {}

    void SetUp() override
    {
        zt::FeatureTest::SetUp();
        pages();
    }

    // Registers a haptic service whose device records what it was asked to play.
    RecordingHapticDevice *installHaptics()
    {
        auto device = std::make_unique<RecordingHapticDevice>();
        RecordingHapticDevice *recording = device.get();
        haptics = zf::Container::instance().put<HapticFeedbackService>(std::make_unique<HapticFeedbackService>(std::move(device)));
        return recording;
    }

    // Loads `body` (after the imports) into the harness, in a window of `size` when given.
    QQuickItem *load(const QByteArray &body, QSize size = QSize()) { return loadSnippet(body, size); }

    HapticFeedbackService *haptics = nullptr;
};
