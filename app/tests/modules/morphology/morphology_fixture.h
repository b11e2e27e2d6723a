#pragma once

#include "feature_test.h"
#include "toast_recorder.h"

#include "base/api/api.h"

#include "dictionary_standins.h"

#include <QSize>
#include <QStringList>

#include <memory>

// The feature fixture with the language-analysis host on loopback (answering from the stand-in
// lexicon) and the toasts recorded.
class LanguageToolsTest : public zt::FeatureTest
{
protected:
    explicit LanguageToolsTest(QSize size = QSize(420, 760)) : zt::FeatureTest(size) {}

    void SetUp() override
    {
        zt::FeatureTest::SetUp();
        ASSERT_TRUE(analysis.start());
        zt::addLanguageAnalysisEndpoints(analysis);
        Api::settings().languageAnalysisBaseUrl = analysis.baseUrl();
        toasts = std::make_unique<zt::ToastRecorder>();
    }
    void TearDown() override
    {
        toasts.reset();
        zt::FeatureTest::TearDown();
    }

    QStringList toastMessages() const { return toasts->messages(); }
    // The paths asked of the analysis host, in order.
    QStringList analysisPaths() const
    {
        QStringList paths;
        for (const zt::RecordedRequest &request : analysis.requests())
            paths << request.path;
        return paths;
    }

    zt::StandInBackend analysis;
    std::unique_ptr<zt::ToastRecorder> toasts;
};
