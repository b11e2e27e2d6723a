#pragma once

#include "modules/vocabulary_learning/session/learning_speech.h"
#include "speech/hybrid_tts_service.h"

#include "clock.h"

#include <QString>
#include <QStringList>

#include <chrono>

// The speech of the learning sessions' tests: notes every call as "speak:<text>@<ms>" (fake-clock
// milliseconds), "stop@<ms>", "preload:<text>@<ms>"; a preload takes `preloadDelay`; with `stopFails` a stop throws, with `preloadFails` a preload, with `speakFails` a speak.
// `sounding` is the text heard now (a stop ends it). With `refusesRepeats` it answers as the app's
// speech service does a text asked for again within its repeat window: it stops the text and
// answers false.
class FakeLearningSpeech : public LearningSpeech
{
public:
    QCoro::Task<bool> speak(QString text, QString language, double) override
    {
        calls << QStringLiteral("speak:%1:%2@%3").arg(text, language).arg(zf::Clock::instance().nowMs() - origin);
        if (speakFails)
            throw 9; // a failure that is no std::exception
        const qint64 now = zf::Clock::instance().nowMs();
        if (refusesRepeats && text == lastAsked && now - lastAskedMs < HybridTtsService::repeatWindow.count()) {
            calls << QStringLiteral("refused:%1").arg(text);
            sounding.clear();
            co_return false;
        }
        lastAsked = text;
        lastAskedMs = now;
        spoken << text;
        if (speakResult)
            sounding = text;
        co_return speakResult;
    }
    QCoro::Task<void> stop() override
    {
        calls << QStringLiteral("stop@%1").arg(zf::Clock::instance().nowMs() - origin);
        if (stopFails)
            throw 7; // a failure that is no std::exception
        sounding.clear();
        co_return;
    }
    QCoro::Task<bool> preloadAudio(QString text, QString, double) override
    {
        calls << QStringLiteral("preload:%1@%2").arg(text).arg(zf::Clock::instance().nowMs() - origin);
        if (preloadDelay.count() > 0)
            co_await zf::delay(preloadDelay);
        if (preloadFails)
            throw 8; // a failure that is no std::exception
        co_return true;
    }
    bool autoPlay() const override { return autoPlaySwitch; }
    double rate() const override { return 0.0; }
    bool isPlaying() const override { return false; }

    QStringList calls;
    QStringList spoken;
    QString sounding;
    bool refusesRepeats = false;
    QString lastAsked;
    qint64 lastAskedMs = 0;
    bool speakResult = true;
    bool autoPlaySwitch = true;
    bool stopFails = false;
    bool preloadFails = false;
    bool speakFails = false;
    std::chrono::milliseconds preloadDelay{0};
    qint64 origin = zf::Clock::instance().nowMs();
};
