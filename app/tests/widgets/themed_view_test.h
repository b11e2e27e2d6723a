#pragma once

#include <gtest/gtest.h>

#include "global/services/haptic_feedback_service.h"
#include "global/services/sp_service.h"
#include "global/services/theme_service.h"
#include "harness.h"
#include "page_harness.h"

#include "container.h"
#include "preferences_store.h"

#include <QQuickItem>

#include <memory>

// A view test of the component kit: a fresh container holding the preferences and a light theme
// (the system's dark mode off), the fake clock, temporary folders and a page harness that loads
// QML snippets importing Zorkamo.Widgets.
class ThemedViewTest : public ::testing::Test
{
protected:
    explicit ThemedViewTest(QSize pageSize = QSize(420, 760)) : m_pageSize(pageSize) {}

    void SetUp() override
    {
        zf::Container::instance().reset();
        zf::PreferencesStore::resetShared();
        auto store = std::make_unique<SpService>();
        zt::await(store->init());
        sp = zf::Container::instance().put<SpService>(std::move(store));
        theme = zf::Container::instance().put<ThemeService>(std::make_unique<ThemeService>([] { return false; }));
        harness = std::make_unique<zt::PageHarness>(m_pageSize);
    }
    void TearDown() override
    {
        harness.reset();
        zt::processEvents();
        zf::Container::instance().reset();
        zf::PreferencesStore::resetShared();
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
    QQuickItem *load(const QByteArray &body, QSize size = QSize())
    {
        if (size.isValid() && size != m_pageSize) {
            m_pageSize = size;
            harness = std::make_unique<zt::PageHarness>(size);
        }
        const QByteArray qml = "import QtQuick\nimport QtQuick.Controls\nimport Zorkamo.Widgets\n" + body;
        QQuickItem *item = harness->loadData(qml);
        EXPECT_NE(item, nullptr) << harness->errors().join('\n').toStdString();
        harness->render();
        return item;
    }
    QQuickItem *find(const QString &name) { return harness->findByObjectName(name); }

    zt::FakeTime time;
    zt::TempFolders folders;
    SpService *sp = nullptr;
    ThemeService *theme = nullptr;
    HapticFeedbackService *haptics = nullptr;
    std::unique_ptr<zt::PageHarness> harness;

private:
    QSize m_pageSize;
};
