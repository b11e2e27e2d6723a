#pragma once

#include <gtest/gtest.h>

#include "base/sp_service.h"
#include "harness.h"
#include "toast_recorder.h"
#include "utils/log_utils.h"

#include "container.h"
#include "preferences_store.h"

#include <memory>
#include <optional>

// A preferences store on temporary folders with a fake clock, registered in the container as the
// start-up sequence does; `restart` reads the store from its file again, as the next run would.
class ServiceFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Earlier than the harness' default start, so tests on that clock are outside the log
        // filters' windows of what these tests logged.
        time.clock.setNow(QDateTime(QDate(2025, 1, 1), QTime(9, 0)));
        zf::Container::instance().reset();
        zf::PreferencesStore::resetShared();
        startStore();
    }
    void TearDown() override
    {
        zt::processEvents();
        zf::Container::instance().reset();
        zf::PreferencesStore::resetShared();
        // LogUtils' repeat filter is process-wide: the store's start-up line would be dropped as a
        // repeat in the next test that checks it. Leave a different last line under that tag.
        time.advance(std::chrono::milliseconds(LogUtils::burstWindowMs + 1));
        LogUtils::printLog(QStringLiteral("SpService init"), QStringLiteral("test store closed"));
    }
    void startStore()
    {
        auto store = std::make_unique<SpService>();
        zt::await(store->init());
        sp = zf::Container::instance().put<SpService>(std::move(store));
    }
    // Drops every service, keeps the stored file.
    void restart()
    {
        zt::processEvents();
        zf::Container::instance().reset();
        zf::PreferencesStore::resetShared();
        startStore();
    }
    // Lets pending store writes finish.
    void settle()
    {
        for (int i = 0; i < 5; ++i)
            zt::processEvents();
    }

    zt::FakeTime time;
    zt::TempFolders folders;
    SpService *sp = nullptr;
};

// The service fixture that records the toasts shown while a test runs.
class ToastRecordingServiceFixture : public ServiceFixture
{
protected:
    void SetUp() override
    {
        ServiceFixture::SetUp();
        recorder.emplace();
    }
    void TearDown() override
    {
        recorder.reset();
        ServiceFixture::TearDown();
    }
    QStringList toasts() const { return recorder->messages(); }
    std::optional<zt::ToastRecorder> recorder;
};
