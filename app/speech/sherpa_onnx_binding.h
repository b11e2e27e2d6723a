#pragma once

#include <QString>

#include <memory>
#include <vector>

// What one VITS voice engine is built from.
struct SherpaVitsConfig
{
    QString model;
    QString lexicon;
    QString tokens;
    QString dataDir;
    float noiseScale = 0.667f;
    float noiseScaleW = 0.8f;
    float lengthScale = 1.0f;
    QString dictDir;
    int numThreads = 1;
    bool debug = false;
    QString provider = QStringLiteral("cpu");
    int maxNumSentences = 1;
    float silenceScale = 0.35f;
};

struct SherpaGeneratedAudio
{
    std::vector<float> samples;
    int sampleRate = 0;
};

// One loaded voice engine. Used from the UI thread only.
class SherpaOnnxEngine
{
public:
    virtual ~SherpaOnnxEngine() = default;
    // Throws std::runtime_error when the engine produced nothing usable.
    virtual SherpaGeneratedAudio generate(const QString &text, int speakerId, float speed) = 0;
};

// The on-device speech library: loaded once, then makes engines. Failures throw
// std::runtime_error with a readable reason.
class SherpaOnnxBinding
{
public:
    virtual ~SherpaOnnxBinding() = default;
    virtual void initBindings() = 0;
    virtual std::unique_ptr<SherpaOnnxEngine> createEngine(const SherpaVitsConfig &config) = 0;
    // The library's release ("2.0.3"); empty before initBindings or when it does not say.
    virtual QString version() const { return {}; }
    // Whether engines get the configuration's generation options (sentences per call, silence
    // scale): only a release whose record layout is known takes them; others use their defaults.
    virtual bool passesGenerationOptions() const { return false; }

    // The library's C interface bound at run time from `path`; an empty path means the
    // environment variable ZORKAMO_SHERPA_ONNX_LIB, else the copy fetched into the build's cache.
    static std::unique_ptr<SherpaOnnxBinding> library(const QString &path = QString());
    static QString defaultLibraryPath();
};
