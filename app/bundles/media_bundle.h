#pragma once

// Sound out and in lives in a library of its own (libzorkamo_media.so, beside the framework
// library): Qt Multimedia, Qt TextToSpeech and what they pull in (PulseAudio, the codec libraries)
// are loaded when the first sound is played, recorded or spoken, not with the application at every
// start. The application's players, recorder and platform voice drive the objects below; the
// library makes them over the Qt classes. Both sides are built together from this header, so the
// interfaces carry Qt and standard types freely.

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

namespace media {

enum class PlaybackState { stopped, playing, paused };

// A media player with its own audio output.
class Player
{
public:
    // Called on the thread that made the player.
    struct Events
    {
        std::function<void(PlaybackState)> stateChanged;
        std::function<void()> endOfMedia;
        std::function<void()> errorOccurred;
        std::function<void(qint64)> durationChanged;
        std::function<void(qint64)> positionChanged;
        // Whether the player waits for data (loading or refilling its buffer, a stream stalled).
        std::function<void(bool)> bufferingChanged;
    };

    virtual ~Player() = default;
    virtual void setSource(const QUrl &source) = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    virtual PlaybackState state() const = 0;
    // Whether the current source has played to its end.
    virtual bool atEnd() const = 0;
    // Whether the last source or command failed.
    virtual bool failed() const = 0;
    // The text of the last failure (empty without one).
    virtual QString errorText() const = 0;
    // Whether the player waits for data: a stream only sounds while this is false.
    virtual bool buffering() const = 0;
    virtual void setVolume(double volume) = 0;
    virtual void setPlaybackRate(double rate) = 0;
};

// AAC-LC in an MPEG-4 audio file from the default audio input.
class Recorder
{
public:
    struct Format
    {
        int bitRate = 128000;
        int sampleRate = 44100;
        int channels = 2;
    };

    virtual ~Recorder() = default;
    // Starts writing `path`; answers why it did not start, or an empty text.
    virtual QString start(const QString &path, const Format &format) = 0;
    virtual bool recording() const = 0;
    virtual void stop() = 0;
    // The file the recording went to, as the media framework reports it (may be empty).
    virtual QString writtenPath() const = 0;
};

enum class SpeechState { ready, speaking, paused, error };

// A text-to-speech engine of the platform.
class Speech
{
public:
    virtual ~Speech() = default;
    virtual SpeechState state() const = 0;
    // rate and pitch -1 … +1 around 0, volume 0 … 1.
    virtual void say(const QString &text, const QLocale &locale, double rate, double pitch, double volume) = 0;
    virtual void stop() = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
};

// What the library offers. Every object it makes belongs to the caller.
struct Backend
{
    Player *(*makePlayer)(Player::Events events);
    // `stopped` follows every end of a recording, asked for or not.
    Recorder *(*makeRecorder)(std::function<void()> stopped);
    bool (*hasAudioInput)();
    bool (*encodesAacInMpeg4)();
    QStringList (*speechEngines)();
    // None when the engine is not installed.
    Speech *(*makeSpeech)(const QString &engine, std::function<void(SpeechState)> stateChanged);
    // Whether the machine has a sound output (a sound server's sink or a sound card).
    bool (*hasAudioOutput)();
};

// The library once loaded (on first use, kept for the rest of the process), or none when it cannot
// be loaded; `error` then says why. Main thread.
const Backend *backend(QString *error = nullptr);

} // namespace media

extern "C" {
using ZorkamoMediaBackend = const media::Backend *(*)();
}

inline constexpr char zorkamoMediaLibrary[] = "libzorkamo_media.so";
inline constexpr char zorkamoMediaEntry[] = "zorkamo_media_backend";
