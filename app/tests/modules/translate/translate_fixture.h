#pragma once

#include "feature_test.h"
#include "harness.h"
#include "toast_recorder.h"

#include "base/http_utils.h"
#include "modules/text_check/services/text_check_api_service.h"
#include "modules/text_check/text_check_controller.h"
#include "modules/translate/services/translate_api_service.h"
#include "modules/translate/translate_controller.h"
#include "utils/log_utils.h"

#include "container.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>

// This run's log so far.
inline QString languageToolsLog()
{
    LogWriteUtils::getIns().flush();
    QFile file(LogWriteUtils::getIns().logFilePath);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The feature fixture with the translation and text-check stand-ins answering at once (the
// program's realistic delay off) and the toasts recorded.
class LanguageToolsTest : public zt::FeatureTest
{
protected:
    explicit LanguageToolsTest(QSize size = QSize(420, 760)) : zt::FeatureTest(size) {}

    void SetUp() override
    {
        zt::FeatureTest::SetUp();
        backend.setReplyDelay(TranslateApiService::path, std::chrono::milliseconds(0));
        backend.setReplyDelay(TextCheckApiService::path, std::chrono::milliseconds(0));
        toasts = std::make_unique<zt::ToastRecorder>();
    }
    void TearDown() override
    {
        toasts.reset();
        zt::FeatureTest::TearDown();
    }

    // The clients as the routes' bindings register them.
    void registerClients()
    {
        auto &container = zf::Container::instance();
        container.lazyPut<TranslateApiService>([] { return std::make_unique<TranslateApiService>(); }, {}, true);
        container.lazyPut<TextCheckApiService>([] { return std::make_unique<TextCheckApiService>(); }, {}, true);
    }
    // Started controllers owned by the test.
    std::unique_ptr<TranslateController> startedTranslate()
    {
        registerClients();
        auto controller = std::make_unique<TranslateController>();
        controller->onInit();
        return controller;
    }
    std::unique_ptr<TextCheckController> startedTextCheck()
    {
        registerClients();
        auto controller = std::make_unique<TextCheckController>();
        controller->onInit();
        return controller;
    }

    // Moves the event loop and the fake clock until `done` (what was started without waiting).
    void settle(const std::function<bool()> &done)
    {
        for (int i = 0; i < 300 && !done(); ++i)
            if (!zt::runUntil(done, std::chrono::milliseconds(20)))
                time.advance(std::chrono::milliseconds(100));
    }

    // Lets whatever is in flight arrive (a few rounds of the event loop and the clock).
    void pump()
    {
        for (int i = 0; i < 10; ++i) {
            zt::runUntil([] { return false; }, std::chrono::milliseconds(20));
            time.advance(std::chrono::milliseconds(100));
        }
    }

    QStringList toastMessages() const { return toasts ? toasts->messages() : QStringList(); }
    // Forgets the toasts, and the toast centre's memory of them (a repeat within 5 s is dropped).
    void clearToasts()
    {
        if (toasts)
            toasts->reset();
    }

    static QString logText() { return languageToolsLog(); }

    static QByteArray json(const QJsonObject &object) { return QJsonDocument(object).toJson(QJsonDocument::Compact); }

    std::unique_ptr<zt::ToastRecorder> toasts;
};
