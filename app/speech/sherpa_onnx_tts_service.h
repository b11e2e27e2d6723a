#pragma once

#include "global/services/sherpa_model_archive.h"
#include "speech/sherpa_onnx_binding.h"
#include "speech/tts_types.h"

#include "container.h"
#include "reactive.h"

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// Where the voice-model archives are fetched from, and the host's catalogue of their sha256
// digests (lower-case hex) by archive path. An archive with a digest is checked after its
// download; one without is taken as it comes.
struct SherpaModelHost
{
    QString baseUrl = QStringLiteral("https://models.zorkamo.com");
    QHash<QString, QByteArray> sha256;
    static SherpaModelHost &settings() { return zf::Container::instance().service<SherpaModelHost>(); }
};

// The on-device voices: five downloadable models (three Russian, two Chinese), their download
// and unpacking, the engines made from them, the chosen variant per language, and synthesis of
// texts into cached WAV files.
class SherpaOnnxTtsService : public QObject, public zf::Lifecycle
{
    Q_OBJECT
public:
    using BindingMaker = std::function<std::unique_ptr<SherpaOnnxBinding>()>;

    static inline const QString ruVariantKey = QStringLiteral("sherpa_ru_model_variant");
    static inline const QString zhVariantKey = QStringLiteral("sherpa_zh_model_variant");
    static inline const QString markerName = QStringLiteral(".ok");
    static inline const QString archiveName = QStringLiteral("model.tar.bz2");
    static constexpr auto downloadTimeout = std::chrono::seconds(600);
    static constexpr int maxBatchLength = 72;

    explicit SherpaOnnxTtsService(BindingMaker binding = {});
    ~SherpaOnnxTtsService() override;

    static SherpaOnnxTtsService &to() { return *zf::Container::instance().find<SherpaOnnxTtsService>(); }

    void onInit() override;
    QCoro::Task<void> initFuture() const;

    QCoro::Task<bool> isModelReady(QString key) const;
    QCoro::Task<bool> downloadModel(QString key);
    void setRuModelVariant(const QString &variant);
    void setZhModelVariant(const QString &variant);
    QCoro::Task<std::optional<QString>> synthesizeToFile(QString language, QString text, double rate);
    QCoro::Task<void> clearCache();

    // The model keys in catalogue order, and what each is fetched as.
    static QStringList modelKeys();
    static QString archivePath(const QString &key);
    // The variant whose voice a model really holds when its archive is another model's ("ru_dmitri"
    // is unpacked from ruslan's archive, so it gives "ruslan"); empty for a model with a voice of its
    // own and for keys outside the catalogue.
    static QString sharedVoiceOf(const QString &key);
    // The model a language uses with the chosen variant.
    QString modelKeyFor(const QString &language) const;
    QString modelsDir() const { return _modelsDir; }
    QString cacheDir() const { return _cacheDir; }
    QString modelDir(const QString &key) const { return _modelDirs.value(key); }
    bool hasEngine(const QString &key) const { return _engines.count(key) > 0; }

    zf::ObservableBool isDownloading{false};
    zf::ObservableReal downloadProgress{0.0};
    zf::ObservableString currentModel{QString()};
    zf::ObservableBool isExtracting{false};
    zf::ObservableReal extractProgress{0.0};
    zf::ObservableString ruModelVariant{QStringLiteral("irina")};
    zf::ObservableString zhModelVariant{QStringLiteral("default")};

    // What the unpacking worker is given and gives back, copied in and out. (Named without the
    // leading underscore: one before a capital letter is reserved in C++.)
    struct ExtractParams
    {
        QString archivePath;
        QString targetDir;
    };
    using ExtractResult = SherpaExtractResult;
    // The worker's entry: unpacks the archive into the folder (sherpa::extractTarBz2).
    static ExtractResult _extractTarBz2Isolate(ExtractParams params);

    // Pure steps of synthesis, reachable by tests.
    static QStringList _splitTextToBatches(const QString &text, const QString &language);
    static QString _buildCacheKey(const QString &language, const QString &processedText, double rate);
    static QString _rateText(double rate);
    static std::vector<float> _silenceSamples(int sampleRate, int milliseconds);
    // Lead-in zeros, the samples, then zeros up to the tail and at least the minimum length.
    static std::vector<float> _padSamples(const std::vector<float> &samples, int sampleRate, int minTotalMs = 900,
                                          int leadInMs = 80, int tailMs = 320);
    static std::vector<float> _concatSamples(const std::vector<std::vector<float>> &chunks);
    static QByteArray _encodeWavPcm16(const std::vector<float> &samples, int sampleRate);
    // What the encoding worker is given, copied in (named without the leading underscore, as
    // ExtractParams is).
    struct ChunksEncodeParams
    {
        std::vector<std::vector<float>> chunks;
        int sampleRate = 0;
        int minTotalMs = 900;
        int leadInMs = 80;
        int tailMs = 320;
    };
    // The worker's entry: joins, shapes and encodes the chunks into WAV bytes.
    static QByteArray _encodeWavFromChunksIsolate(ChunksEncodeParams params);
    QCoro::Task<void> _writeFileAtomic(QString path, QByteArray bytes);
    // Lets pending UI work run before the next engine call, which blocks the UI thread.
    static QCoro::Task<void> _yieldToEventLoop();

signals:
    // A chosen variant's model is missing: the variant download prompt should open.
    void variantDownloadRequested(const QString &key);

private:
    QCoro::Task<void> _initService();
    QCoro::Task<bool> _ensureModelReady(QString key, bool allowDownload);
    QCoro::Task<void> _fetchModel(QString key, bool logUnpackStart);
    QCoro::Task<void> _fetchModelOnce(QString key, bool logUnpackStart);
    void _ensureEngineReady(const QString &key);
    // _ensureEngineReady; when the voice itself fails (its files missing, or an engine the library
    // cannot build from them) the model folder is emptied, marker included, so that the next
    // download fetches the voice again. A library that is not there leaves a ready voice alone.
    void _ensureEngineOrDiscard(const QString &key);
    static std::optional<QString> _findFirst(const QString &folder, const QString &suffix);
    // _findFirst for a file a model may lack: any failure of the search gives none.
    static std::optional<QString> _maybeFind(const QString &folder, const QString &suffix);
    QCoro::Task<void> _downloadWithProgress(QString address, QString target, QString key);
    QCoro::Task<void> _extractTarBz2(QString archive, QString folder);
    static QCoro::Task<void> _checkDigest(QString archive, QByteArray expected);
    void _promptDownloadVariant(const QString &key);
    void _promptIfMissing(QString key);

    BindingMaker _bindingMaker;
    std::unique_ptr<SherpaOnnxBinding> _binding;
    bool _bindingsReady = false;
    QString _rootDir;
    QString _modelsDir;
    QString _cacheDir;
    QMap<QString, QString> _modelDirs;
    std::map<QString, std::unique_ptr<SherpaOnnxEngine>> _engines;
    QMap<QString, tts::TtsCompleter<bool>> _fetches;
    QMap<QString, tts::TtsCompleter<bool>> _pendingWrites;
    tts::TtsCompleter<bool> _initCompleter;
    int _lastLoggedPercent = -1;
};
