/*
 * Speaks Russian and Chinese text offline: it fetches a voice model, unpacks it, builds an engine
 * from it and turns text into WAV files in a cache folder. A marker file in each model folder
 * decides whether the model counts as ready, and it is written only after an engine was built from
 * the files. Synthesis first waits for the start, never downloads, and returns an existing cache
 * file before generating anything. Engines generate on the calling thread with a pause between
 * batches, while hashing, unpacking and WAV encoding go to a worker. Engines and running fetches
 * are kept per model key, so repeated requests share them.
 */
#include "sherpa_onnx_tts_service.h"

#include "base/http_utils.h"
#include "utils/first_frame.h"
#include "speech/sherpa_download_dialogs.h"
#include "base/sp_service.h"
#include "utils/log_utils.h"

#include "clock.h"
#include "error_text.h"
#include "folders.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QPointer>
#include <QThread>
#include <QUrlQuery>
#include <QUrl>
#include <QtEndian>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {
const QString kTag = QStringLiteral("SherpaOnnxTtsService");

// Anything that does not start with "ru" counts as Chinese, so "ru_dmitri" gives "ru" and "zh_alt"
// gives "zh".
QString languageOf(const QString &key) { return key.startsWith(QLatin1String("ru")) ? QStringLiteral("ru") : QStringLiteral("zh"); }
bool isAlternative(const QString &key)
{
    return key == QLatin1String("ru_ruslan") || key == QLatin1String("ru_dmitri") || key == QLatin1String("zh_alt");
}
int roundHalf(double value) { return tts::roundHalfAway(value); }

// Microseconds since the epoch, for the names of temporary files (the process clock in tests).
qint64 nowMicros()
{
    // With a replaced clock the value is whole milliseconds times 1000, so 5 ms gives 5000 and
    // names stay predictable.
    const zf::Clock &clock = zf::Clock::instance();
    if (dynamic_cast<const zf::SystemClock *>(&clock))
        return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    return clock.nowMs() * 1000;
}

// Flushes the file's buffer and asks the system to put its bytes on the disk.
bool syncToDisk(QFile &file)
{
    // Two steps are needed: flush only hands Qt's own buffer to the system, which may still hold
    // the bytes in memory until the second call forces them out.
    if (!file.flush())
        return false;
#ifdef Q_OS_WIN
    return ::_commit(file.handle()) == 0;
#else
    return ::fsync(file.handle()) == 0;
#endif
}
} // namespace

// An empty maker selects the real library. Nothing is loaded here; the maker is called later, in
// _initService.
SherpaOnnxTtsService::SherpaOnnxTtsService(BindingMaker binding)
    : _bindingMaker(binding ? std::move(binding) : BindingMaker([] { return SherpaOnnxBinding::library(); }))
{
}

SherpaOnnxTtsService::~SherpaOnnxTtsService() = default;

// The task is not awaited: the coroutine runs on by itself after its first suspension, and callers
// learn the outcome through initFuture.
void SherpaOnnxTtsService::onInit() { _initService(); }

QCoro::Task<void> SherpaOnnxTtsService::initFuture() const { co_await _initCompleter.future(); }

// The order matters to sharedVoiceOf, which looks only at earlier keys: with "ru_ruslan" before
// "ru_dmitri", the second is reported as sharing the first one's voice.
QStringList SherpaOnnxTtsService::modelKeys()
{
    return {QStringLiteral("ru"), QStringLiteral("ru_ruslan"), QStringLiteral("ru_dmitri"), QStringLiteral("zh"),
            QStringLiteral("zh_alt")};
}

// The result is appended to the host's base address and is also the key of the digest table, so
// one digest covers both Russian male variants. A key that no test matches gets the default
// Chinese archive.
QString SherpaOnnxTtsService::archivePath(const QString &key)
{
    if (key == QLatin1String("ru"))
        return QStringLiteral("/mx/vits-piper-ru_RU-irina-medium.tar.bz2");
    // Both Russian male variants come from the one archive; each is unpacked into its own folder.
    if (key == QLatin1String("ru_ruslan") || key == QLatin1String("ru_dmitri"))
        return QStringLiteral("/mx/vits-piper-ru_RU-ruslan-medium.tar.bz2");
    if (key == QLatin1String("zh_alt"))
        return QStringLiteral("/mx/vits-zh-hf-theresa.tar.bz2");
    return QStringLiteral("/mx/vits-zh-hf-fanchen-C.tar.bz2");
}

// Finds an earlier key with the same archive and returns the part after its underscore:
// "ru_dmitri" gives "ruslan", while "ru_ruslan" gives an empty string because "ru" has another
// archive. An unknown key has index -1, so the loop does not run and the result is empty.
QString SherpaOnnxTtsService::sharedVoiceOf(const QString &key)
{
    const QStringList keys = modelKeys();
    const qsizetype index = keys.indexOf(key);
    for (qsizetype i = 0; i < index; ++i)
        if (archivePath(keys.at(i)) == archivePath(key))
            return keys.at(i).section(QLatin1Char('_'), 1);
    return QString();
}

// Reads the chosen variant on each call, so a changed setting takes effect with the next
// synthesis. An unrecognised variant falls back to the plain "ru" or "zh" model.
QString SherpaOnnxTtsService::modelKeyFor(const QString &language) const
{
    if (language == QLatin1String("ru")) {
        const QString variant = ruModelVariant.value();
        if (variant == QLatin1String("dmitri"))
            return QStringLiteral("ru_dmitri");
        if (variant == QLatin1String("ruslan"))
            return QStringLiteral("ru_ruslan");
        return QStringLiteral("ru");
    }
    return zhModelVariant.value() == QLatin1String("alt") ? QStringLiteral("zh_alt") : QStringLiteral("zh");
}

// Two kinds of failure are kept apart. Without usable folders the start fails and everyone waiting
// on it gets the error. A library that cannot be bound is only logged: the start still succeeds,
// and building an engine fails later in _ensureEngineReady.
QCoro::Task<void> SherpaOnnxTtsService::_initService()
{
    try {
        const QString documents = zf::Folders::documents();
        if (documents.isEmpty())
            throw std::runtime_error("no documents folder");
        _rootDir = QDir(documents).filePath(QStringLiteral("sherpa_tts"));
        _modelsDir = QDir(_rootDir).filePath(QStringLiteral("models"));
        _cacheDir = QDir(_rootDir).filePath(QStringLiteral("cache"));
        if (!QDir().mkpath(_modelsDir) || !QDir().mkpath(_cacheDir))
            throw std::runtime_error("cannot create " + _rootDir.toStdString());
        // Until this map is filled every key looks unknown: isModelReady answers false and
        // _ensureModelReady throws.
        for (const QString &key : modelKeys())
            _modelDirs.insert(key, QDir(_modelsDir).filePath(key));
        if (!_bindingsReady) {
            // The library is bound with every symbol resolved at once, tens of megabytes of it:
            // that waits until the first frame is on screen, which does not need it.
            QCoro::Task<void> frame = FirstFrame::shown();
            co_await frame;
            try {
                _binding = _bindingMaker();
                _binding->initBindings();
                // Set only after initBindings returned, because _binding may already hold an
                // object when the binding itself fails.
                _bindingsReady = true;
                LogUtils::printLog(kTag, QStringLiteral("Sherpa-ONNX 绑定初始化完成"));
            } catch (...) {
                LogUtils::printLog(kTag, QStringLiteral("Sherpa-ONNX 绑定初始化失败: ") + zf::errorText(std::current_exception()));
            }
        }
    } catch (...) {
        LogUtils::printLog(kTag, QStringLiteral("初始化失败: ") + zf::errorText(std::current_exception()));
        LogUtils::printErrorStack(zf::errorText(std::current_exception()), QString(), kTag + QStringLiteral("._initService"));
        _initCompleter.completeError(std::current_exception());
        co_return;
    }
    // The variants are restored before anyone waiting on the start resumes.
    if (auto *sp = zf::Container::instance().tryFind<SpService>()) {
        // A stored value outside the known names is ignored and the variant keeps its initial
        // value.
        const QString ru = sp->getString(ruVariantKey);
        if (ru == QLatin1String("irina") || ru == QLatin1String("ruslan") || ru == QLatin1String("dmitri"))
            ruModelVariant.setValue(ru);
        const QString zh = sp->getString(zhVariantKey);
        if (zh == QLatin1String("alt") || zh == QLatin1String("default"))
            zhModelVariant.setValue(zh);
    }
    _initCompleter.complete(true);
}

// Looks only for the marker, not for the model files or an engine, so it is cheap. An unknown key
// has no folder and is not ready.
QCoro::Task<bool> SherpaOnnxTtsService::isModelReady(QString key) const
{
    const QString folder = _modelDirs.value(key);
    co_return !folder.isEmpty() && QFileInfo::exists(QDir(folder).filePath(markerName));
}

// Gives true once the marker exists, without building an engine; callers do that next. With
// downloads disallowed a missing model gives false, though its empty folder is created. An unknown
// key throws, and so does a failed fetch.
QCoro::Task<bool> SherpaOnnxTtsService::_ensureModelReady(QString key, bool allowDownload)
{
    const QString folder = _modelDirs.value(key);
    if (folder.isEmpty())
        throw std::runtime_error("unknown model " + key.toStdString());
    if (QFileInfo::exists(QDir(folder).filePath(markerName)))
        co_return true;
    QDir().mkpath(folder);
    if (!allowDownload)
        co_return false;
    co_await _fetchModelOnce(key, true);
    co_return true;
}

// One fetch per model key at a time: a second request shares the running one's outcome.
QCoro::Task<void> SherpaOnnxTtsService::_fetchModelOnce(QString key, bool logUnpackStart)
{
    if (_fetches.contains(key)) {
        const tts::TtsCompleter<bool> running = _fetches.value(key);
        co_await running.future();
        co_return;
    }
    tts::TtsCompleter<bool> running;
    // Registered before the first suspension; otherwise a second request arriving during the
    // download would start its own fetch into the same folder. The map holds a copy of the
    // completer while this function completes the local one, so copies must share their state.
    _fetches.insert(key, running);
    std::exception_ptr failure;
    try {
        co_await _fetchModel(key, logUnpackStart);
    } catch (...) {
        failure = std::current_exception();
    }
    // The entry goes before the completer fires, so a waiter that resumes and tries again starts a
    // new fetch instead of finding the finished one.
    _fetches.remove(key);
    if (failure) {
        running.completeError(failure);
        std::rethrow_exception(failure);
    }
    running.complete(true);
}

// Runs download, digest check, unpacking, engine test and marker in that order. The marker comes
// last, so a run broken off at any earlier step leaves the model not ready and the next request
// fetches it again.
QCoro::Task<void> SherpaOnnxTtsService::_fetchModel(QString key, bool logUnpackStart)
{
    const QString folder = _modelDirs.value(key);
    const QString archive = QDir(folder).filePath(archiveName);
    const QString address = SherpaModelHost::settings().baseUrl + archivePath(key);
    LogUtils::printLog(kTag, QStringLiteral("开始下载模型 ") + key + QStringLiteral(": ") + address);
    isDownloading.setValue(true);
    // Observers get the language, not the key: all three Russian voices show as "ru".
    currentModel.setValue(languageOf(key));
    downloadProgress.setValue(0.0);
    _lastLoggedPercent = -1;
    std::exception_ptr failure;
    try {
        co_await _downloadWithProgress(address, archive, key);
        co_await _checkDigest(archive, SherpaModelHost::settings().sha256.value(archivePath(key)));
        isDownloading.setValue(false);
        if (logUnpackStart)
            LogUtils::printLog(kTag, QStringLiteral("开始解压模型 ") + key);
        isExtracting.setValue(true);
        extractProgress.setValue(0.0);
        co_await _extractTarBz2(archive, folder);
        LogUtils::printLog(kTag, QStringLiteral("解压完成 ") + key);
        isExtracting.setValue(false);
        extractProgress.setValue(1.0);
        QFile::remove(archive);
        // Ready means usable: the marker follows the model files found and the engine built.
        _ensureEngineOrDiscard(key);
        QFile marker(QDir(folder).filePath(markerName));
        // A short write or a failed flush counts as failure, so a model is not reported as fetched
        // without its marker.
        if (!marker.open(QIODevice::WriteOnly | QIODevice::Truncate) || marker.write("ok") != 2 || !marker.flush())
            throw std::runtime_error("cannot write the ready marker of " + key.toStdString());
        marker.close();
    } catch (...) {
        failure = std::current_exception();
    }
    // Reached after success and failure alike, since the exception was stored above; otherwise a
    // failed download would leave the progress state switched on.
    isDownloading.setValue(false);
    isExtracting.setValue(false);
    currentModel.setValue(QString());
    if (failure)
        std::rethrow_exception(failure);
}

// The HTTP helper takes the base address, path and query separately, so the address is split
// first. If a query name occurs twice, the later value replaces the earlier one. The file counts
// as downloaded only with status 200.
QCoro::Task<void> SherpaOnnxTtsService::_downloadWithProgress(QString address, QString target, QString key)
{
    const QUrl url(address);
    QString base = url.scheme() + QStringLiteral("://") + url.host();
    // QUrl reports -1 when the address names no port; the scheme's default then applies and
    // nothing is appended.
    if (url.port() != -1)
        base += QLatin1Char(':') + QString::number(url.port());
    const QString path = url.path().isEmpty() ? QStringLiteral("/") : url.path();
    QVariantMap query;
    for (const auto &item : QUrlQuery(url).queryItems(QUrl::FullyDecoded))
        query.insert(item.first, item.second);
    auto progress = [this, key](qint64 received, qint64 total) {
        // Without a known total there is no fraction to compute, so the progress value stays as it
        // is.
        if (total <= 0)
            return;
        const double fraction = double(received) / double(total);
        downloadProgress.setValue(fraction);
        const int percent = std::clamp(int(std::floor(fraction * 100)), 0, 100);
        // Logs only after a gain of at least ten points. Starting from -1, reports of 4, 12, 21
        // and 22 percent log 12 and 22: 4 is below 9, and 21 is below 12 + 10.
        if (percent >= _lastLoggedPercent + 10) {
            _lastLoggedPercent = percent;
            LogUtils::printLog(kTag, QStringLiteral("下载进度 ") + key + QStringLiteral(": ") + QString::number(percent) + QLatin1Char('%'));
        }
    };
    RequestOptions options;
    options.baseUrl = base;
    const auto response = co_await HttpUtils::_instance().downloadToFile(path, target, progress, options, query,
                                                                         std::chrono::milliseconds(downloadTimeout));
    // A response without a status is treated as 0 and reported as such.
    if (response.statusCode.value_or(0) != 200)
        throw std::runtime_error(("下载失败: HTTP " + QString::number(response.statusCode.value_or(0))).toStdString());
}

// A digest that does not match deletes the archive: a damaged or replaced download is never
// unpacked, and the next attempt fetches it afresh.
QCoro::Task<void> SherpaOnnxTtsService::_checkDigest(QString archive, QByteArray expected)
{
    // A model without a listed digest is accepted unchecked.
    if (expected.isEmpty())
        co_return;
    std::function<QByteArray()> work = [archive] {
        QFile file(archive);
        QCryptographicHash hash(QCryptographicHash::Sha256);
        // An archive that cannot be opened or read gives an empty digest, which differs from the
        // expected one and so ends in the same deletion and error as a wrong digest.
        return file.open(QIODevice::ReadOnly) && hash.addData(&file) ? hash.result().toHex() : QByteArray();
    };
    QCoro::Task<QByteArray> hashing = sherpa::runInWorker<QByteArray>(std::move(work));
    const QByteArray actual = co_await std::move(hashing);
    // toHex writes lower-case digits, so the expected value is trimmed and lowered before the
    // comparison.
    if (actual.compare(expected.trimmed().toLower()) == 0)
        co_return;
    QFile::remove(archive);
    throw std::runtime_error(("下载失败: 校验和不符 " + QFileInfo(archive).fileName()).toStdString());
}

// Unpacks in a worker, which gets only copied paths, while the observables are touched here after
// the await. On failure the whole model folder is emptied, including the archive stored in it.
QCoro::Task<void> SherpaOnnxTtsService::_extractTarBz2(QString archive, QString folder)
{
    // The work and its task are named: g++ 12 destroys a temporary in a co_await expression twice.
    std::function<ExtractResult()> work = [params = ExtractParams{archive, folder}] { return _extractTarBz2Isolate(params); };
    QCoro::Task<ExtractResult> unpacking = sherpa::runInWorker<ExtractResult>(std::move(work));
    const ExtractResult result = co_await std::move(unpacking);
    if (!result.ok) {
        // A half-unpacked model is worth nothing: the next attempt starts from an empty folder.
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        throw std::runtime_error(("解压失败: " + result.error).toStdString());
    }
    extractProgress.setValue(1.0);
}

SherpaOnnxTtsService::ExtractResult SherpaOnnxTtsService::_extractTarBz2Isolate(ExtractParams params)
{
    return sherpa::extractTarBz2(params.archivePath, params.targetDir);
}

// Searches all subfolders for a file whose path ends with the suffix in any letter case, including
// hidden files but not links. With model.int8.onnx and model.onnx in one folder the first is
// chosen, since "i" sorts before "o". A folder without a match gives none.
std::optional<QString> SherpaOnnxTtsService::_findFirst(const QString &folder, const QString &suffix)
{
    const QString wanted = suffix.toLower();
    QDirIterator it(folder, QDir::Files | QDir::NoSymLinks | QDir::Hidden, QDirIterator::Subdirectories);
    QStringList matches;
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.toLower().endsWith(wanted))
            matches << path;
    }
    // Listing order is the file system's; sorted, "the first" is the same on every run.
    if (matches.isEmpty())
        return std::nullopt;
    std::sort(matches.begin(), matches.end());
    return matches.first();
}

std::optional<QString> SherpaOnnxTtsService::_maybeFind(const QString &folder, const QString &suffix)
{
    try {
        return _findFirst(folder, suffix);
    } catch (...) {
        return std::nullopt;
    }
}

// Builds the engine for a key once and keeps it; later calls return at once. The model and token
// files are required, the lexicon and phoneme data optional, and their paths stay empty when not
// found. Throws when a required file or the library is missing.
void SherpaOnnxTtsService::_ensureEngineReady(const QString &key)
{
    if (_engines.count(key))
        return;
    const QString folder = _modelDirs.value(key);
    const auto model = _findFirst(folder, QStringLiteral(".onnx"));
    const auto tokens = _findFirst(folder, QStringLiteral("tokens.txt"));
    const auto lexicon = _maybeFind(folder, QStringLiteral("lexicon.txt"));
    const auto phontab = _maybeFind(folder, QStringLiteral("phontab"));
    if (!model || !tokens)
        throw std::runtime_error(("模型文件缺失: " + model.value_or(QStringLiteral("null")) + QStringLiteral(", ")
                                  + tokens.value_or(QStringLiteral("null")))
                                     .toStdString());
    if (!_bindingsReady || !_binding)
        throw std::runtime_error("sherpa-onnx binding not ready");
    SherpaVitsConfig config;
    config.model = *model;
    config.lexicon = lexicon.value_or(QString());
    config.tokens = *tokens;
    // The engine wants the folder that holds phontab, not the file itself.
    config.dataDir = phontab ? QFileInfo(*phontab).absolutePath() : QString();
    // One or two threads: a machine with 1 core gives 1, one with 8 gives 2. The lower bound also
    // covers a count that Qt cannot determine.
    config.numThreads = std::clamp(QThread::idealThreadCount(), 1, 2);
    _engines[key] = _binding->createEngine(config);
    LogUtils::printLog(kTag, QStringLiteral("引擎已创建: ") + key);
}

// Deletes a model that cannot give an engine, so that it no longer counts as ready and can be
// fetched again, then passes the error on.
void SherpaOnnxTtsService::_ensureEngineOrDiscard(const QString &key)
{
    try {
        _ensureEngineReady(key);
    } catch (...) {
        const QString folder = _modelDirs.value(key);
        // Without the library the files cannot be judged, so a model that already has its marker
        // is kept. During a fetch the marker does not exist yet, so the freshly unpacked folder is
        // deleted even then.
        const bool libraryMissing = !_bindingsReady || !_binding;
        if (!folder.isEmpty() && !(libraryMissing && QFileInfo::exists(QDir(folder).filePath(markerName)))) {
            LogUtils::printLog(kTag, QStringLiteral("模型不可用，已删除: ") + key);
            QDir(folder).removeRecursively();
            QDir().mkpath(folder);
        }
        throw;
    }
}

// Failures are logged and returned as false, never thrown to the caller. An alternative voice
// whose marker exists gives true straight away, without building its engine; a default voice
// builds it first.
QCoro::Task<bool> SherpaOnnxTtsService::downloadModel(QString key)
{
    try {
        if (!isAlternative(key)) {
            const bool ready = co_await _ensureModelReady(key, true);
            if (ready)
                _ensureEngineOrDiscard(key);
            co_return ready;
        }
        const QString folder = _modelDirs.value(key);
        QDir().mkpath(folder);
        if (QFileInfo::exists(QDir(folder).filePath(markerName)))
            co_return true;
        co_await _fetchModelOnce(key, false);
        // After a fetch of its own the engine already exists and this returns at once.
        _ensureEngineOrDiscard(key);
        co_return true;
    } catch (...) {
        LogUtils::printLog(kTag, QStringLiteral("模型下载失败(") + key + QStringLiteral("): ") + zf::errorText(std::current_exception()));
    }
    co_return false;
}

// Unknown names are ignored. The choice is stored even when its model is missing; synthesis then
// gives none until the model has been downloaded. "irina" raises no prompt here.
void SherpaOnnxTtsService::setRuModelVariant(const QString &variant)
{
    if (variant != QLatin1String("irina") && variant != QLatin1String("ruslan") && variant != QLatin1String("dmitri"))
        return;
    ruModelVariant.setValue(variant);
    if (auto *sp = zf::Container::instance().tryFind<SpService>())
        sp->setString(ruVariantKey, variant);
    if (variant != QLatin1String("irina"))
        _promptIfMissing(variant == QLatin1String("ruslan") ? QStringLiteral("ru_ruslan") : QStringLiteral("ru_dmitri"));
}

// Works as the Russian setter does; only "alt" can lead to a prompt.
void SherpaOnnxTtsService::setZhModelVariant(const QString &variant)
{
    if (variant != QLatin1String("default") && variant != QLatin1String("alt"))
        return;
    zhModelVariant.setValue(variant);
    if (auto *sp = zf::Container::instance().tryFind<SpService>())
        sp->setString(zhVariantKey, variant);
    if (variant == QLatin1String("alt"))
        _promptIfMissing(QStringLiteral("zh_alt"));
}

// Deferred to a microtask, so the setter returns before a dialog can open. The guarded pointer is
// needed because the service may be destroyed before the task runs.
void SherpaOnnxTtsService::_promptIfMissing(QString key)
{
    QPointer<SherpaOnnxTtsService> self(this);
    zf::Clock::instance().microtask([self, key] {
        if (!self)
            return;
        // The lambda captures nothing and takes its values as parameters, which are copied into
        // the coroutine. Captures would live in the lambda object, which is gone after this
        // statement while the coroutine may still be suspended.
        [](QPointer<SherpaOnnxTtsService> service, QString model) -> QCoro::Task<void> {
            const bool ready = co_await service->isModelReady(model);
            // Tested again because the service may have been destroyed during the await.
            if (service && !ready)
                service->_promptDownloadVariant(model);
        }(self, key);
    });
}

void SherpaOnnxTtsService::_promptDownloadVariant(const QString &key)
{
    // The signal goes out even when no dialog function is installed.
    emit variantDownloadRequested(key);
    if (const auto &show = SherpaDownloadDialogs::instance().showVariant)
        show(*this, key);
}

// ---- synthesis ----

QString SherpaOnnxTtsService::_rateText(double rate)
{
    // The shortest form drops the fraction of whole numbers, so ".0" is added back: 1 gives "1.0",
    // 0.5 stays "0.5". Exponent forms and non-finite values are left alone. The text is part of
    // the cache key, so changing its form orphans existing files.
    QString text = QString::number(rate, 'g', QLocale::FloatingPointShortest);
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')) && std::isfinite(rate))
        text += QStringLiteral(".0");
    return text;
}

// Hashes version prefix, language, rate and text into a fixed-length file name that is valid
// whatever the text contains. A change to how audio is produced needs a new prefix, or files made
// the old way would still be found.
QString SherpaOnnxTtsService::_buildCacheKey(const QString &language, const QString &processedText, double rate)
{
    const QString source = QStringLiteral("v9|") + language + QLatin1Char('|') + _rateText(rate) + QLatin1Char('|') + processedText;
    return language + QLatin1Char('_')
           + QString::fromLatin1(QCryptographicHash::hash(source.toUtf8(), QCryptographicHash::Md5).toHex());
}

// Cuts the text at sentence marks, dropping them, and packs the pieces into batches joined by
// commas. "Привет! Как дела?" becomes "Привет, Как дела" when that fits maxBatchLength. A single
// piece above the limit stays whole as its own batch.
QStringList SherpaOnnxTtsService::_splitTextToBatches(const QString &text, const QString &language)
{
    static const QRegularExpression splitter(QStringLiteral("[.!?;:，。！？]\\s*"));
    QStringList pieces;
    for (const QString &piece : text.split(splitter))
        if (!piece.trimmed().isEmpty())
            pieces << piece.trimmed();
    // Text made only of marks leaves no pieces and is passed on unchanged, so the result is never
    // empty.
    if (pieces.isEmpty())
        return {text};
    const QString joiner = language == QLatin1String("ru") ? QStringLiteral(", ") : QStringLiteral("，");
    QStringList batches;
    QString current;
    for (const QString &piece : pieces) {
        const QString candidate = current.isEmpty() ? piece : current + joiner + piece;
        if (candidate.size() > maxBatchLength && !current.isEmpty()) {
            batches << current;
            current = piece;
        } else {
            current = candidate;
        }
    }
    if (!current.isEmpty())
        batches << current;
    return batches;
}

// At 22050 Hz, 200 ms gives 4410 zero samples; a rate of 0 gives none.
std::vector<float> SherpaOnnxTtsService::_silenceSamples(int sampleRate, int milliseconds)
{
    return std::vector<float>(std::size_t(std::max(0, roundHalf(sampleRate * milliseconds / 1000.0))), 0.0f);
}

std::vector<float> SherpaOnnxTtsService::_padSamples(const std::vector<float> &samples, int sampleRate, int minTotalMs,
                                                     int leadInMs, int tailMs)
{
    const std::size_t lead = std::size_t(std::max(0, roundHalf(sampleRate * (leadInMs / 1000.0))));
    const std::size_t tail = std::size_t(std::max(0, roundHalf(sampleRate * (tailMs / 1000.0))));
    const std::size_t minimum = std::size_t(std::max(0, roundHalf(sampleRate * (minTotalMs / 1000.0))));
    // The buffer starts as silence and the speech is copied in behind the lead, so any length
    // added to reach the minimum falls at the end. At 1000 Hz, 100 samples with 50 ms on both
    // sides and a 500 ms minimum give 500 samples, with speech at 50 to 149.
    std::vector<float> shaped(std::max(lead + samples.size() + tail, minimum), 0.0f);
    std::copy(samples.begin(), samples.end(), shaped.begin() + std::ptrdiff_t(lead));
    return shaped;
}

// Writes a 44-byte header and then mono 16-bit samples, all little-endian as WAV requires. One
// second at 22050 Hz has 44100 data bytes, so the RIFF size field holds 44136, the file length
// less its first 8 bytes.
QByteArray SherpaOnnxTtsService::_encodeWavPcm16(const std::vector<float> &samples, int sampleRate)
{
    const quint32 dataSize = quint32(samples.size() * 2);
    QByteArray out;
    out.reserve(44 + int(dataSize));
    auto u32 = [&out](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        out.append(b, 4);
    };
    auto u16 = [&out](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        out.append(b, 2);
    };
    out.append("RIFF", 4);
    u32(36 + dataSize);
    out.append("WAVE", 4);
    out.append("fmt ", 4);
    u32(16);
    // Format 1 is uncompressed PCM, followed by one channel. The byte rate and block size below
    // follow from two bytes per sample and must change with these fields.
    u16(1);
    u16(1);
    u32(quint32(sampleRate));
    u32(quint32(sampleRate) * 2);
    u16(2);
    u16(16);
    out.append("data", 4);
    u32(dataSize);
    for (float s : samples)
        u16(quint16(qint16(roundHalf(std::clamp(double(s), -1.0, 1.0) * 32767))));
    return out;
}

std::vector<float> SherpaOnnxTtsService::_concatSamples(const std::vector<std::vector<float>> &chunks)
{
    std::size_t total = 0;
    for (const auto &chunk : chunks)
        total += chunk.size();
    std::vector<float> all;
    all.reserve(total);
    for (const auto &chunk : chunks)
        all.insert(all.end(), chunk.begin(), chunk.end());
    return all;
}

// Static and fed only by its parameters, so it can run in the worker without touching the service.
QByteArray SherpaOnnxTtsService::_encodeWavFromChunksIsolate(ChunksEncodeParams params)
{
    const std::vector<float> shaped = _padSamples(_concatSamples(params.chunks), params.sampleRate, params.minTotalMs,
                                                  params.leadInMs, params.tailMs);
    return _encodeWavPcm16(shaped, params.sampleRate);
}

// Lets pending events run between batches, since generating one blocks the thread.
QCoro::Task<void> SherpaOnnxTtsService::_yieldToEventLoop() { co_await zf::delay(std::chrono::milliseconds(0)); }

QCoro::Task<void> SherpaOnnxTtsService::_writeFileAtomic(QString path, QByteArray bytes)
{
    // Writes of one path follow each other.
    while (_pendingWrites.contains(path)) {
        const tts::TtsCompleter<bool> earlier = _pendingWrites.value(path);
        try {
            co_await earlier.future();
        } catch (...) {
        }
    }
    tts::TtsCompleter<bool> mine;
    _pendingWrites.insert(path, mine);
    QString error;
    // The temporary file lies beside the target, so the rename stays within one file system and
    // need not copy data.
    const QString temporary = path + QLatin1Char('.') + QString::number(nowMicros()) + QStringLiteral(".tmp");
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(temporary);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() || !syncToDisk(file)) {
        error = QStringLiteral("cannot write ") + temporary + QStringLiteral(": ") + file.errorString();
    } else {
        file.close();
        // QFile::rename refuses to replace an existing file, so the old one has to go first.
        QFile::remove(path);
        if (!QFile::rename(temporary, path)) {
            // When the rename fails, the same bytes are written straight to the target.
            QFile target(path);
            if (target.open(QIODevice::WriteOnly | QIODevice::Truncate) && target.write(bytes) == bytes.size()
                && syncToDisk(target)) {
                QFile::remove(temporary);
            } else {
                error = QStringLiteral("cannot write ") + path + QStringLiteral(": ") + target.errorString();
                // A part of a file at the cache path would be served as a finished one.
                target.close();
                QFile::remove(path);
            }
        }
    }
    // Removed on failure too: a leftover entry would hold later writers of this path in the
    // waiting loop above.
    _pendingWrites.remove(path);
    mine.complete(error.isEmpty());
    if (!error.isEmpty())
        throw std::runtime_error(error.toStdString());
}

// Returns the path of a finished WAV file, or none for blank text, a missing model or a failed
// synthesis. A failed start is different: it is awaited outside the try block, so its error
// reaches the caller.
QCoro::Task<std::optional<QString>> SherpaOnnxTtsService::synthesizeToFile(QString language, QString text, double rate)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        co_return std::nullopt;
    co_await initFuture();
    // "zh" is matched in any case, as "ru" is: "ZH-CN" read as Russian would give a Chinese text
    // the Russian voice. Anything else is Russian.
    const QString lang = language.toLower().startsWith(QLatin1String("zh")) ? QStringLiteral("zh") : QStringLiteral("ru");
    const QString key = modelKeyFor(lang);
    try {
        const bool ready = co_await _ensureModelReady(key, false);
        if (!ready) {
            LogUtils::printLog(kTag, QStringLiteral("模型未就绪(") + key + QStringLiteral(")，请先在设置中手动下载"));
            co_return std::nullopt;
        }
        _ensureEngineOrDiscard(key);
        // Maps the rate to engine speed within 0.5 to 1.1: rate 0 gives 0.65, 0.5 gives 1.0, and
        // 1.0 gives 1.35, which is cut to 1.1.
        const float speed = float(std::clamp(0.7 * rate + 0.65, 0.5, 1.1));
        static const QRegularExpression marks(QStringLiteral("[.!?;,]"));
        // Short means at most 30 UTF-16 units and none of these marks. A short Russian text gets a
        // full stop, so "Привет" becomes "Привет.", and skips the splitter, which would drop that
        // stop again.
        const bool isShort = trimmed.size() <= 30 && !trimmed.contains(marks);
        const QString processed = isShort && lang == QLatin1String("ru") ? trimmed + QLatin1Char('.') : trimmed;
        const QString path = QDir(_cacheDir).filePath(_buildCacheKey(lang, processed, rate) + QStringLiteral(".wav"));
        if (QFileInfo::exists(path))
            co_return path;
        const QStringList batches = isShort ? QStringList{processed} : _splitTextToBatches(processed, lang);
        std::vector<std::vector<float>> chunks;
        int sampleRate = 0;
        bool first = true;
        for (const QString &batch : batches) {
            co_await _yieldToEventLoop();
            // Looked up after each pause rather than held across it, since other code may have run
            // and changed the map meanwhile.
            auto found = _engines.find(key);
            if (found == _engines.end())
                throw std::runtime_error("engine gone");
            // The flag stays set until a batch returns samples, so if the first one yields
            // nothing, the next gets the leading spaces and the silence instead.
            const QString input = first && !batch.isEmpty() ? QStringLiteral("   ") + batch : batch;
            SherpaGeneratedAudio audio = found->second->generate(input, 0, speed);
            sampleRate = audio.sampleRate;
            std::vector<float> chunk = std::move(audio.samples);
            if (first && !chunk.empty()) {
                // Only the first 0.3 seconds are examined, 6615 samples at 22050 Hz, or the whole
                // chunk if it is shorter.
                const std::size_t window = std::min(chunk.size(), std::size_t(std::max(0, roundHalf(sampleRate * 0.3))));
                float peak = 0.0f;
                std::optional<std::size_t> onset;
                for (std::size_t i = 0; i < window; ++i) {
                    peak = std::max(peak, std::abs(chunk[i]));
                    if (!onset && std::abs(chunk[i]) > 0.005f)
                        onset = i;
                }
                LogUtils::printLog(kTag, QStringLiteral("首段峰值: ") + QString::number(peak));
                // Speech starting within the first 200 ms gets 500 ms of silence in front; a later
                // start, or none found, gets 600 ms. At 22050 Hz the limit is sample 4410: an
                // onset at 1000 adds 11025 samples, one at 5000 adds 13230.
                const int lead = onset && *onset < std::size_t(sampleRate / 5) ? 500 : 600;
                std::vector<float> protectedChunk = _silenceSamples(sampleRate, lead);
                protectedChunk.insert(protectedChunk.end(), chunk.begin(), chunk.end());
                chunk = std::move(protectedChunk);
                first = false;
            }
            chunks.push_back(std::move(chunk));
            // Separates the batches, whose closing marks the splitter removed; the last one gets
            // this silence too.
            chunks.push_back(_silenceSamples(sampleRate, 200));
        }
        // Named, not a temporary of the co_await expression (g++ 12 destroys those twice).
        ChunksEncodeParams params;
        params.chunks = std::move(chunks);
        params.sampleRate = sampleRate;
        // The samples are moved into the job, so the worker owns them and shares nothing with this
        // coroutine.
        std::function<QByteArray()> encode = [params = std::move(params)]() mutable {
            return _encodeWavFromChunksIsolate(std::move(params));
        };
        QCoro::Task<QByteArray> encoding = sherpa::runInWorker<QByteArray>(std::move(encode));
        const QByteArray wav = co_await std::move(encoding);
        co_await _writeFileAtomic(path, wav);
        co_return path;
    } catch (...) {
        LogUtils::printLog(kTag, QStringLiteral("合成失败: ") + zf::errorText(std::current_exception()));
        LogUtils::printErrorStack(zf::errorText(std::current_exception()), QString(), kTag + QStringLiteral(".synthesizeToFile"));
    }
    co_return std::nullopt;
}

// Empties the cache folder but keeps the folder itself and the models beside it. Failures are
// logged, not thrown, and an entry that cannot be removed does not stop the rest.
QCoro::Task<void> SherpaOnnxTtsService::clearCache()
{
    try {
        // An empty path would make QDir mean the current working directory, whose contents the
        // loop below would then delete.
        if (_cacheDir.isEmpty())
            throw std::runtime_error("cache folder not set");
        QDir dir(_cacheDir);
        if (!dir.exists()) {
            LogUtils::printLog(kTag, QStringLiteral("缓存目录不存在，无需清理: ") + _cacheDir);
            co_return;
        }
        for (const QFileInfo &entry : dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
            QString failure;
            // A link to a folder is removed as a link, so what it points to stays untouched.
            if (entry.isDir() && !entry.isSymLink()) {
                if (!QDir(entry.filePath()).removeRecursively())
                    failure = QStringLiteral("cannot remove the folder or part of its contents");
            } else {
                QFile file(entry.filePath());
                if (!file.remove())
                    failure = file.errorString();
            }
            if (!failure.isEmpty())
                LogUtils::printLog(kTag, QStringLiteral("删除缓存文件失败: ") + entry.filePath() + QStringLiteral(", 错误: ") + failure);
        }
    } catch (...) {
        LogUtils::printLog(kTag, QStringLiteral("清理缓存失败: ") + zf::errorText(std::current_exception()));
    }
}
