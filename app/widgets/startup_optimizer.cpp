#include "startup_optimizer.h"

#include "container.h"

#include "global/performance_config.h"
#include "utils/log_utils.h"
#include "error_text.h"

#include <QFile>
#include <QGuiApplication>
#include <QWindow>

#include <stdexcept>

namespace {
const QString kTag = QStringLiteral("StartupOptimizer");

void logError(const QString &message)
{
    LogUtils::printLog(kTag, message, QString(), LogLevel::error);
}

// The text of the failure being handled, whatever was thrown.
QString what()
{
    return zf::errorText(std::current_exception());
}
} // namespace

StartupOptimizer &StartupOptimizer::instance()
{
    return zf::Container::instance().service<StartupOptimizer>([] { return new StartupOptimizer; });
}

StartupOptimizer::StartupOptimizer() : m_platform(defaults()) {}

StartupOptimizer::Platform StartupOptimizer::defaults()
{
    Platform p;
    p.setEdgeToEdge = []() -> QCoro::Task<void> { co_return; };
    p.firstViewSize = []() -> std::optional<QSizeF> {
        if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            return std::nullopt;
        const auto windows = QGuiApplication::topLevelWindows();
        if (windows.isEmpty())
            return std::nullopt;
        // QWindow sizes are logical pixels: the physical size over the device pixel ratio.
        return QSizeF(windows.first()->size());
    };
    p.setPreferredOrientations = [](QStringList) -> QCoro::Task<void> { co_return; };
    p.loadAsset = [](QString path) -> QCoro::Task<QByteArray> {
        QFile file(QStringLiteral(":/") + path);
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error(("Unable to load asset: " + path).toStdString());
        co_return file.readAll();
    };
    p.configurePerformance = [] { PerformanceConfig::instance().configureForDevice(); };
    return p;
}

void StartupOptimizer::setPlatform(Platform platform)
{
    const Platform d = defaults();
    m_platform.setEdgeToEdge = platform.setEdgeToEdge ? platform.setEdgeToEdge : d.setEdgeToEdge;
    m_platform.firstViewSize = platform.firstViewSize ? platform.firstViewSize : d.firstViewSize;
    m_platform.setPreferredOrientations =
        platform.setPreferredOrientations ? platform.setPreferredOrientations : d.setPreferredOrientations;
    m_platform.loadAsset = platform.loadAsset ? platform.loadAsset : d.loadAsset;
    m_platform.configurePerformance = platform.configurePerformance ? platform.configurePerformance : d.configurePerformance;
}

void StartupOptimizer::reset()
{
    m_platform = defaults();
    _optimized = false;
    _preloadFutures.clear();
    m_orientations.clear();
}

QStringList StartupOptimizer::orientationsFor(double shortestSide)
{
    if (shortestSide >= 600)
        return {QStringLiteral("portraitUp"), QStringLiteral("portraitDown"), QStringLiteral("landscapeLeft"),
                QStringLiteral("landscapeRight")};
    return {QStringLiteral("portraitUp"), QStringLiteral("portraitDown")};
}

const QStringList &StartupOptimizer::fontFamilies()
{
    static const QStringList families{QStringLiteral("MarckScript"), QStringLiteral("GreatVibes")};
    return families;
}

QString StartupOptimizer::fontPath(const QString &family)
{
    return QStringLiteral("lib/assets/fonts/") + family + QStringLiteral("-Regular.ttf");
}

const QStringList &StartupOptimizer::criticalImages()
{
    static const QStringList images{QStringLiteral("lib/assets/images/app_logo_4x.jpg"),
                                    QStringLiteral("lib/assets/images/mask_head.png")};
    return images;
}

QCoro::Task<void> StartupOptimizer::optimizeStartup()
{
    if (_optimized)
        co_return;
    try {
        co_await _criticalInitialization();
        _startBackgroundPreloading();
        _configurePerformance();
        _optimized = true;
    } catch (...) {
        logError(QStringLiteral("启动优化失败: ") + what());
    }
}

QCoro::Task<void> StartupOptimizer::requestSystemUiMode()
{
    auto request = m_platform.setEdgeToEdge();
    co_await std::move(request);
}

QCoro::Task<void> StartupOptimizer::_criticalInitialization()
{
    co_await requestSystemUiMode();
    const std::optional<QSizeF> view = m_platform.firstViewSize();
    if (!view)
        throw std::runtime_error("no platform view");
    const QStringList orientations = orientationsFor(std::min(view->width(), view->height()));
    co_await m_platform.setPreferredOrientations(orientations);
    m_orientations = orientations;
}

void StartupOptimizer::_startBackgroundPreloading()
{
    _preloadFutures.push_back(_preloadFonts());
    _preloadFutures.push_back(_preloadCriticalImages());
    _preloadFutures.push_back(_preloadAudioFiles());
    _preloadFutures.push_back(_warmupNetworkConnections());
}

void StartupOptimizer::_configurePerformance()
{
    m_platform.configurePerformance();
}

namespace {
// Reads one asset; a failure is logged with `failure` before the asset's name and swallowed.
QCoro::Task<void> readOne(std::function<QCoro::Task<QByteArray>(QString)> load, QString path, QString prefix,
                          QString name, QString suffix)
{
    try {
        co_await load(path);
    } catch (...) {
        logError(prefix + name + suffix + what());
    }
}
} // namespace

QCoro::Task<void> StartupOptimizer::_preloadFonts()
{
    try {
        std::vector<QCoro::Task<void>> reads;
        for (const QString &family : fontFamilies())
            reads.push_back(readOne(m_platform.loadAsset, fontPath(family), QStringLiteral("字体 "), family,
                                    QStringLiteral(" 加载失败: ")));
        for (auto &read : reads)
            co_await read;
    } catch (...) {
        logError(QStringLiteral("字体预加载失败: ") + what());
    }
}

QCoro::Task<void> StartupOptimizer::_preloadCriticalImages()
{
    try {
        std::vector<QCoro::Task<void>> reads;
        for (const QString &path : criticalImages())
            reads.push_back(readOne(m_platform.loadAsset, path, QStringLiteral("图片 "), path,
                                    QStringLiteral(" 预加载失败: ")));
        for (auto &read : reads)
            co_await read;
    } catch (...) {
        logError(QStringLiteral("图片预加载失败: ") + what());
    }
}

QCoro::Task<void> StartupOptimizer::_preloadAudioFiles()
{
    co_return;
}

QCoro::Task<void> StartupOptimizer::_warmupNetworkConnections()
{
    co_return;
}

QCoro::Task<void> StartupOptimizer::waitForPreloadCompletion()
{
    // Taken out first, so reads started meanwhile wait for the next call.
    std::vector<QCoro::Task<void>> pending = std::move(_preloadFutures);
    _preloadFutures.clear();
    try {
        for (auto &task : pending)
            co_await task;
    } catch (...) {
        logError(QStringLiteral("等待预加载完成时出错: ") + what());
    }
}
