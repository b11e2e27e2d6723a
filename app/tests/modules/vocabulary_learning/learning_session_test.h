#pragma once

#include "fake_learning_speech.h"
#include "signed_in_feature_test.h"

#include "global/services/app_lifecycle_service.h"

#include "container.h"

#include <chrono>
#include <memory>

// The learning sessions' controllers under test: signed in, with a recording speech and the
// application's lifecycle service. A subclass that ends its session in TearDown does so before
// calling this one's.
class LearningSessionTest : public zt::SignedInFeatureTest
{
protected:
    void SetUp() override
    {
        zt::SignedInFeatureTest::SetUp();
        speech = std::make_shared<FakeLearningSpeech>();
        LearningSpeech::setFactoryForTest([this] { return speech; });
        lifecycle = zf::Container::instance().putOrFind<AppLifecycleService>(
            [] { return std::make_unique<AppLifecycleService>(); });
    }
    void TearDown() override
    {
        LearningSpeech::setFactoryForTest({});
        zt::SignedInFeatureTest::TearDown();
    }
    // The application goes to the background and comes back.
    void pause()
    {
        lifecycle->lifecycleState.setValue(AppLifecycleState::paused);
        settle(std::chrono::milliseconds(400));
        lifecycle->lifecycleState.setValue(AppLifecycleState::resumed);
    }

    std::shared_ptr<FakeLearningSpeech> speech;
    AppLifecycleService *lifecycle = nullptr;
};
