/*
 * Adapts the app's hybrid speech service to `LearningSpeech` and decides what `make` hands out:
 * the result of an installed factory, else a new adapter around the service found in the
 * container. Without a service the adapter still answers: speaking and preloading give false,
 * stopping does nothing, and the rate reads 0.0.
 */
#include "learning_speech.h"

#include "speech/hybrid_tts_service.h"

#include "container.h"

#include <QPointer>

#include <functional>

namespace {

class HybridLearningSpeech : public LearningSpeech
{
public:
    explicit HybridLearningSpeech(HybridTtsService *service) : m_service(service) {}

    QCoro::Task<bool> speak(QString text, QString language, double rate) override
    {
        if (!m_service)
            co_return false;
        auto call = m_service->speak(text, language, std::nullopt, rate);
        co_return co_await call;
    }
    QCoro::Task<void> stop() override
    {
        if (!m_service)
            co_return;
        auto call = m_service->stop();
        co_await call;
    }
    QCoro::Task<bool> preloadAudio(QString text, QString language, double rate) override
    {
        if (!m_service)
            co_return false;
        auto call = m_service->preloadAudio(text, language, std::nullopt, rate);
        co_return co_await call;
    }
    bool autoPlay() const override { return m_service && m_service->autoPlay(); }
    double rate() const override { return m_service ? m_service->rate() : 0.0; }
    bool isPlaying() const override { return m_service && m_service->isPlaying().value(); }

private:
    // Turns null by itself when the service is destroyed, so a session may keep its adapter longer
    // than the service lives.
    QPointer<HybridTtsService> m_service;
};

std::function<std::shared_ptr<LearningSpeech>()> &factory()
{
    static std::function<std::shared_ptr<LearningSpeech>()> instance;
    return instance;
}

} // namespace

std::shared_ptr<LearningSpeech> LearningSpeech::make()
{
    if (factory())
        return factory()();
    return std::make_shared<HybridLearningSpeech>(zf::Container::instance().tryFind<HybridTtsService>());
}

void LearningSpeech::setFactoryForTest(std::function<std::shared_ptr<LearningSpeech>()> make)
{
    // An empty function makes `make` fall back to the container's service.
    factory() = std::move(make);
}
