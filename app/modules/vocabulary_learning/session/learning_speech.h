#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>

// What the learning sessions need of speech: speak, stop, fetch ahead, the app-wide autoplay
// switch and rate, and whether the player is playing. The app's hybrid speech service stands
// behind it; tests put a recording fake in its place.
class LearningSpeech
{
public:
    virtual ~LearningSpeech() = default;
    virtual QCoro::Task<bool> speak(QString text, QString language, double rate) = 0;
    virtual QCoro::Task<void> stop() = 0;
    virtual QCoro::Task<bool> preloadAudio(QString text, QString language, double rate) = 0;
    virtual bool autoPlay() const = 0;
    virtual double rate() const = 0;
    virtual bool isPlaying() const = 0;

    // The speech the sessions use: what `setFactoryForTest` installed, else the hybrid speech
    // service of the container (none when it is not registered).
    static std::shared_ptr<LearningSpeech> make();
    static void setFactoryForTest(std::function<std::shared_ptr<LearningSpeech>()> factory);
};
