/*
 * Puts the container's speech service behind the `WalkmanSpeech` interface and decides which
 * implementation `make` hands out.
 */
#include "walkman_speech.h"

#include "speech/hybrid_tts_service.h"

#include "container.h"

#include <algorithm>

namespace {

HybridTtsService *tts() { return zf::Container::instance().tryFind<HybridTtsService>(); }

// An already decided answer in the form of a task, so the methods below can return either this or
// the service's own task without being coroutines themselves.
QCoro::Task<bool> answer(bool value) { co_return value; }

class HybridWalkmanSpeech final : public WalkmanSpeech
{
public:
    QCoro::Task<bool> speak(QString text, QString language, double speed) override
    {
        HybridTtsService *service = tts();
        if (!service)
            return answer(false);
        // The same per-request rate the media session's queue uses: the learner's rate moved by
        // the walkman's speed.
        const double rate = std::clamp(service->rate() + speed - 1.0, -0.5, 0.5);
        return service->speak(std::move(text), std::move(language), std::nullopt, rate);
    }
    QCoro::Task<bool> waitForCompletion(std::chrono::milliseconds timeout) override
    {
        HybridTtsService *service = tts();
        // Without a service nothing is being spoken, so the wait counts as completed at once.
        return service ? service->waitForCompletion(timeout) : answer(true);
    }
    void stop() override
    {
        if (HybridTtsService *service = tts())
            service->stop();
    }
    void pause() override
    {
        if (HybridTtsService *service = tts())
            service->pause();
    }
    void resume() override
    {
        if (HybridTtsService *service = tts())
            service->resume();
    }
};

// A function-local static is built on first use, so it does not depend on the order in which other
// globals are initialised.
WalkmanSpeech::Maker &maker()
{
    static WalkmanSpeech::Maker made;
    return made;
}

} // namespace

std::unique_ptr<WalkmanSpeech> WalkmanSpeech::hybrid() { return std::make_unique<HybridWalkmanSpeech>(); }

void WalkmanSpeech::setMaker(Maker value) { maker() = std::move(value); }

std::unique_ptr<WalkmanSpeech> WalkmanSpeech::make() { return maker() ? maker()() : hybrid(); }
