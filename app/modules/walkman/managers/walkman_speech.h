#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>

// What the walkman asks of the speech service: speak one text at the walkman's speed, wait for
// its end, stop, pause and resume. The application's is the hybrid speech service of the
// container; tests give a scripted one.
class WalkmanSpeech
{
public:
    static constexpr auto completionTimeout = std::chrono::seconds(120);

    virtual ~WalkmanSpeech() = default;
    // `speed` is the walkman's own playback speed; it goes with this request only and never
    // changes the learner's stored rate or speed.
    virtual QCoro::Task<bool> speak(QString text, QString language, double speed) = 0;
    virtual QCoro::Task<bool> waitForCompletion(std::chrono::milliseconds timeout) = 0;
    virtual void stop() = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;

    // The speech service over the container's HybridTtsService (each call finds it anew; none
    // registered: nothing is spoken).
    static std::unique_ptr<WalkmanSpeech> hybrid();
    // Which speech the next controllers use (tests); empty restores hybrid().
    using Maker = std::function<std::unique_ptr<WalkmanSpeech>()>;
    static void setMaker(Maker maker);
    static std::unique_ptr<WalkmanSpeech> make();
};
