#pragma once

#include "base/controller/base_controller.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <memory>

namespace zf {
class Binding;
}

// The splash screen's controller: animates the logo in, walks through the start-up stages
// (custom background, the start-up optimiser in the background) and then replaces the whole
// navigation stack by the home shell, or by the terms page while the terms are not accepted.
// After the hand-over a background preload refreshes what the signed-in user sees first.
class SplashController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by its route's binding")
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)
    Q_PROPERTY(QString statusText READ statusText NOTIFY statusTextChanged)
    Q_PROPERTY(double logoScale READ logoScale NOTIFY logoChanged)
    Q_PROPERTY(double logoOpacity READ logoOpacity NOTIFY logoChanged)
    Q_PROPERTY(QUrl logoSource READ logoSource CONSTANT)
    Q_PROPERTY(QString productName READ productName CONSTANT)
    Q_PROPERTY(QString slogan READ slogan CONSTANT)
    Q_PROPERTY(QString sloganFontFamily READ sloganFontFamily CONSTANT)
    Q_PROPERTY(QString footerText READ footerText CONSTANT)

public:
    static constexpr auto logoSteps = 16;
    static constexpr auto logoStep = std::chrono::milliseconds(40);
    static constexpr auto progressSteps = 8;
    static constexpr auto progressStep = std::chrono::milliseconds(30);
    static constexpr auto handOverPause = std::chrono::milliseconds(200);
    static constexpr auto preloadPause = std::chrono::milliseconds(500);
    static inline const QString hasAgreedToTermsKey = QStringLiteral("hasAgreedToTerms");

    explicit SplashController(QObject *parent = nullptr);

    void onInit() override;
    void onClose() override;

    double progress() const { return m_progress; }
    QString statusText() const { return m_statusText; }
    double logoScale() const { return m_logoScale; }
    double logoOpacity() const { return m_logoOpacity; }
    bool isDisposed() const { return _isDisposed; }

    QUrl logoSource() const;
    static QString productName() { return QStringLiteral("Zorkamo"); }
    static QString slogan() { return QStringLiteral("Добро пожаловать в мир русского языка"); }
    static QString sloganFontFamily();
    // "© <year> Zorkamo. All rights reserved.", the year of the clock's today.
    static QString footerText();

    // The preload that follows the hand-over (run by the splash screen, outliving it): records
    // the user's activity, then for a signed-in user the retention check, a fresh user record and,
    // half a second later, the first page of articles beside the unread announcements. Public so
    // tests can run it alone.
    static QCoro::Task<void> _startBackgroundPreloading();

signals:
    void progressChanged();
    void statusTextChanged();
    void logoChanged();

private:
    // The stages the page shows: the logo, the progress with its texts, the background image.
    // Answers whether the page reached the last stretch; the route may be left (and the
    // controller removed) before.
    QCoro::Task<bool> _showStages();
    QCoro::Task<void> _animateLogo();
    QCoro::Task<void> _updateProgress(double target);
    QCoro::Task<void> _preloadBackgroundImage();
    void _lightweightGlobalInit();
    // Runs `stages`, then hands over; static, since the hand-over deletes the controller.
    static QCoro::Task<void> _initializeApp(QCoro::Task<bool> stages);
    static void _preloadMarketingPoster();
    static void _navigateToHome();
    static void _safeDeleteSplashController();

    void setStatusText(const QString &text);

    double m_progress = 0;
    QString m_statusText = QStringLiteral("正在初始化...");
    double m_logoScale = 0;
    double m_logoOpacity = 0;
    bool _isDisposed = false;
};

// Registers the controller lazily: the page's lookup builds it, and it is not built again after
// the splash screen deleted it.
std::shared_ptr<zf::Binding> splashBinding();
