#pragma once

#include "bundles/media_bundle.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>


// The platform's own voice: Qt TextToSpeech over speech-dispatcher (espeak-ng's Russian and
// Mandarin voices). Behind this interface so that tests run without a speech daemon.
class TtsPlatformVoice : public QObject
{
    Q_OBJECT
public:
    struct Utterance
    {
        QString text;
        QString language; // "ru", "zh", ...
        double rate = 0;  // the speech rate around 0, already clamped to -0.5 … +0.5
        double pitch = 1; // factor around 1
        double volume = 1; // factor around 1
    };

    // Maps the application's values onto Qt TextToSpeech's ranges: rate and pitch -1 … +1 around
    // 0, volume 0 … 1. The rate's half range spans the whole platform range.
    static double qtRate(double rate);
    static double qtPitch(double pitch);
    static double qtVolume(double volume);

    // Answers whether the voice can speak (connecting to the speech service on first use).
    virtual QCoro::Task<bool> prepare() = 0;
    // Whether there is a sound output for the speech to go to. Asked before prepare(), which
    // starts the speech service: speech-dispatcher given speech while it can open no sound output
    // reports the speech begun and then never ended, and from then on answers no request, so
    // every later call of its client blocks.
    virtual bool hasSoundOutput() const = 0;
    // Starts speaking; answers true once speech has really begun, false when the service refused
    // or did not begin within its time.
    virtual QCoro::Task<bool> speak(Utterance utterance) = 0;
    virtual void stop() = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;

signals:
    // Speech that began has ended (finished or stopped).
    void finished();
    void paused();
    void resumed();
};

// The real platform voice: the media library's text-to-speech on its "speechd" engine.
class QtPlatformVoice : public TtsPlatformVoice
{
    Q_OBJECT
public:
    QtPlatformVoice();
    ~QtPlatformVoice() override;

    QCoro::Task<bool> prepare() override;
    // The media library's list of sound outputs is not empty.
    bool hasSoundOutput() const override;
    QCoro::Task<bool> speak(Utterance utterance) override;
    void stop() override;
    void pause() override;
    void resume() override;

signals:
    // The engine's own state, as it reports it.
    void stateChanged(media::SpeechState state);

private:
    std::unique_ptr<media::Speech> m_speech;
    bool m_speaking = false;
};
