#include "sherpa_onnx_binding.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <dlfcn.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>

// The copy fetched into the build's cache (sherpa_onnx_fetched.cpp).
const char *zorkamoFetchedSherpaOnnxLibrary();

namespace {

// The library's configuration records, declared from its C interface. The model record starts
// with the VITS family and the engine options; the other model families follow, and behind the
// whole model record come the generation options (rule FSTs, sentences per call, rule FARs,
// silence scale). Each release may append model families, which moves the generation options:
// their place is known only for the release whose layout was read (`kGenerationLayoutVersion`),
// and for any other release they stay zero, which the library reads as its defaults. The block is
// much larger than any known release needs, so fields a release adds read as zero ("not used").
struct VitsModelConfig
{
    const char *model;
    const char *lexicon;
    const char *tokens;
    const char *dataDir;
    float noiseScale;
    float noiseScaleW;
    float lengthScale;
    const char *dictDir;
};
struct ModelConfigHead
{
    VitsModelConfig vits;
    int32_t numThreads;
    int32_t debug;
    const char *provider;
};
constexpr const char *kGenerationLayoutVersion = "2.0.3";
// The size of that release's model record (every model family included).
constexpr std::size_t kModelConfigSize = 0x1a8;
struct GenerationOptions
{
    const char *ruleFsts;
    int32_t maxNumSentences;
    const char *ruleFars;
    float silenceScale;
};
struct ConfigBlock
{
    ModelConfigHead model;
    unsigned char otherModels[kModelConfigSize - sizeof(ModelConfigHead)];
    GenerationOptions generation;
    unsigned char rest[4096];
};
static_assert(offsetof(ConfigBlock, generation) == kModelConfigSize);
static_assert(offsetof(GenerationOptions, maxNumSentences) == 8 && offsetof(GenerationOptions, silenceScale) == 24);
struct GeneratedAudio
{
    const float *samples;
    int32_t n;
    int32_t sampleRate;
};

using CreateFn = const void *(*)(const void *config);
using DestroyFn = void (*)(const void *tts);
using GenerateFn = const GeneratedAudio *(*)(const void *tts, const char *text, int32_t sid, float speed);
using DestroyAudioFn = void (*)(const GeneratedAudio *audio);
using VersionFn = const char *(*)();

struct Symbols
{
    CreateFn create = nullptr;
    DestroyFn destroy = nullptr;
    GenerateFn generate = nullptr;
    DestroyAudioFn destroyAudio = nullptr;
    VersionFn version = nullptr;
};

class LibraryEngine final : public SherpaOnnxEngine
{
public:
    LibraryEngine(const Symbols &symbols, const void *tts) : m_symbols(symbols), m_tts(tts) {}
    ~LibraryEngine() override { m_symbols.destroy(m_tts); }

    SherpaGeneratedAudio generate(const QString &text, int speakerId, float speed) override
    {
        const QByteArray utf8 = text.toUtf8();
        const GeneratedAudio *audio = m_symbols.generate(m_tts, utf8.constData(), speakerId, speed);
        if (!audio)
            throw std::runtime_error("speech generation returned nothing");
        SherpaGeneratedAudio result;
        result.sampleRate = audio->sampleRate;
        if (audio->samples && audio->n > 0)
            result.samples.assign(audio->samples, audio->samples + audio->n);
        m_symbols.destroyAudio(audio);
        return result;
    }

private:
    Symbols m_symbols;
    const void *m_tts;
};

class LibraryBinding final : public SherpaOnnxBinding
{
public:
    explicit LibraryBinding(QString path) : m_path(std::move(path)) {}
    // The library stays loaded for the process: engines made from it may outlive the binding.

    void initBindings() override
    {
        if (m_handle)
            return;
        if (m_path.isEmpty() || !QFileInfo(m_path).isFile())
            throw std::runtime_error("sherpa-onnx library not found: " + m_path.toStdString());
        void *handle = dlopen(QFile::encodeName(m_path).constData(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char *reason = dlerror();
            throw std::runtime_error(std::string("sherpa-onnx library could not be loaded: ") + (reason ? reason : "?"));
        }
        Symbols symbols;
        symbols.create = reinterpret_cast<CreateFn>(dlsym(handle, "SherpaOnnxCreateOfflineTts"));
        symbols.destroy = reinterpret_cast<DestroyFn>(dlsym(handle, "SherpaOnnxDestroyOfflineTts"));
        symbols.generate = reinterpret_cast<GenerateFn>(dlsym(handle, "SherpaOnnxOfflineTtsGenerate"));
        symbols.destroyAudio = reinterpret_cast<DestroyAudioFn>(dlsym(handle, "SherpaOnnxDestroyOfflineTtsGeneratedAudio"));
        symbols.version = reinterpret_cast<VersionFn>(dlsym(handle, "SherpaOnnxGetVersionStr"));
        if (!symbols.create || !symbols.destroy || !symbols.generate || !symbols.destroyAudio) {
            dlclose(handle);
            throw std::runtime_error("sherpa-onnx library lacks the offline speech functions");
        }
        m_handle = handle;
        m_symbols = symbols;
    }

    std::unique_ptr<SherpaOnnxEngine> createEngine(const SherpaVitsConfig &config) override
    {
        if (!m_handle)
            throw std::runtime_error("sherpa-onnx library not initialised");
        const QByteArray model = QFile::encodeName(config.model);
        const QByteArray lexicon = QFile::encodeName(config.lexicon);
        const QByteArray tokens = QFile::encodeName(config.tokens);
        const QByteArray dataDir = QFile::encodeName(config.dataDir);
        const QByteArray dictDir = QFile::encodeName(config.dictDir);
        const QByteArray provider = config.provider.toUtf8();
        auto block = std::make_unique<ConfigBlock>();
        std::memset(block.get(), 0, sizeof(ConfigBlock));
        block->model.vits = {model.constData(), lexicon.constData(), tokens.constData(), dataDir.constData(),
                             config.noiseScale, config.noiseScaleW, config.lengthScale, dictDir.constData()};
        block->model.numThreads = config.numThreads;
        block->model.debug = config.debug ? 1 : 0;
        block->model.provider = provider.constData();
        if (passesGenerationOptions()) {
            block->generation.maxNumSentences = config.maxNumSentences;
            block->generation.silenceScale = config.silenceScale;
        }
        const void *tts = m_symbols.create(block.get());
        if (!tts)
            throw std::runtime_error("sherpa-onnx could not create an engine from " + config.model.toStdString());
        return std::make_unique<LibraryEngine>(m_symbols, tts);
    }

    QString version() const override
    {
        const char *text = m_symbols.version ? m_symbols.version() : nullptr;
        return text ? QString::fromUtf8(text) : QString();
    }
    bool passesGenerationOptions() const override { return m_handle && version() == QLatin1String(kGenerationLayoutVersion); }

private:
    QString m_path;
    void *m_handle = nullptr;
    Symbols m_symbols;
};

} // namespace

QString SherpaOnnxBinding::defaultLibraryPath()
{
    const QString fromEnvironment = qEnvironmentVariable("ZORKAMO_SHERPA_ONNX_LIB");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    // An installed program carries the library beside itself; a build tree uses the fetched copy.
    const QString installed = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("libsherpa-onnx-c-api.so"));
    if (QFileInfo(installed).isFile())
        return installed;
    return QString::fromUtf8(zorkamoFetchedSherpaOnnxLibrary());
}

std::unique_ptr<SherpaOnnxBinding> SherpaOnnxBinding::library(const QString &path)
{
    return std::make_unique<LibraryBinding>(path.isEmpty() ? defaultLibraryPath() : path);
}
