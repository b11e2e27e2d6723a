#pragma once

#include <QByteArray>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <vector>

// Start-up work of the splash screen, run once: the system UI mode and the allowed orientations
// first, then background reads of a few fonts and pictures from the asset bundle, then the device
// performance settings. The splash screen waits for the reads before its own preloading.
class StartupOptimizer
{
public:
    // What the optimiser asks of the platform. The defaults suit the desktop: no system bars and
    // no orientation lock (the orientations are kept for pages that ask), the first top-level
    // window as the view, and assets read from the bundle's resources.
    struct Platform
    {
        std::function<QCoro::Task<void>()> setEdgeToEdge;
        // Logical size of the first platform view; none before a view exists.
        std::function<std::optional<QSizeF>()> firstViewSize;
        std::function<QCoro::Task<void>(QStringList)> setPreferredOrientations;
        // The asset's bytes; throws when it cannot be read.
        std::function<QCoro::Task<QByteArray>(QString)> loadAsset;
        std::function<void()> configurePerformance;
    };

    static StartupOptimizer &instance();

    // Replaces the platform hooks (tests); hooks left empty keep their defaults.
    void setPlatform(Platform platform);
    // Back to a fresh, not yet optimised instance with the default hooks (tests).
    void reset();

    // At most once successfully; a failure is logged and leaves it to run again later.
    QCoro::Task<void> optimizeStartup();
    // Asks the platform for the app's system UI mode (edge to edge) again, as a full-screen page
    // does when it is shown; the start-up asks it first.
    QCoro::Task<void> requestSystemUiMode();
    // Waits for the background reads started so far and forgets them.
    QCoro::Task<void> waitForPreloadCompletion();

    bool optimized() const { return _optimized; }
    int pendingPreloads() const { return int(_preloadFutures.size()); }
    QStringList preferredOrientations() const { return m_orientations; }

    // All four orientations from a shortest side of 600 on, else portrait only.
    static QStringList orientationsFor(double shortestSide);
    static const QStringList &fontFamilies();
    static QString fontPath(const QString &family);
    static const QStringList &criticalImages();

private:
    StartupOptimizer();
    static Platform defaults();

    QCoro::Task<void> _criticalInitialization();
    void _startBackgroundPreloading();
    void _configurePerformance();
    QCoro::Task<void> _preloadFonts();
    QCoro::Task<void> _preloadCriticalImages();
    QCoro::Task<void> _preloadAudioFiles();
    QCoro::Task<void> _warmupNetworkConnections();

    Platform m_platform;
    bool _optimized = false;
    std::vector<QCoro::Task<void>> _preloadFutures;
    QStringList m_orientations;
};
