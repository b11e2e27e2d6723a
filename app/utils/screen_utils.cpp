#include "screen_utils.h"

#include "container.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <algorithm>

ScreenClass ScreenClass::of(QSizeF size)
{
    return of(std::min(size.width(), size.height()), size.width() > size.height());
}

ScreenClass ScreenClass::of(double s, bool l)
{
    ScreenClass c;
    c.isLandscape = l;
    c.isDesktop = s >= 1200;
    c.isTabletLandscape = s >= 600 && s < 1200 && l;
    c.isPhone = s < 600 || (s >= 600 && s < 1200 && !l);
    return c;
}

ScreenUtils &ScreenUtils::_instance()
{
    return zf::Container::instance().service<ScreenUtils>([] { return new ScreenUtils; });
}

ScreenUtils::ScreenUtils()
{
    const QSizeF initial = currentSize();
    m_class = ScreenClass::of(initial);
    m_shortestSide = std::min(initial.width(), initial.height());
}

QSizeF ScreenUtils::currentSize() const
{
    // QWindow sizes are already logical (device-independent) pixels.
    QWindow *window = m_window;
    if (!window && qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        const auto windows = QGuiApplication::topLevelWindows();
        if (!windows.isEmpty())
            window = windows.first();
    }
    if (window)
        return QSizeF(window->size());
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        if (QScreen *screen = QGuiApplication::primaryScreen())
            return QSizeF(screen->availableSize());
    return {};
}

double ScreenUtils::shortestSide() const
{
    const QSizeF size = currentSize();
    return std::min(size.width(), size.height());
}

bool ScreenUtils::_currentIsLandscape() const
{
    const QSizeF size = currentSize();
    return size.width() > size.height();
}

void ScreenUtils::setWindow(QWindow *window)
{
    if (m_window == window)
        return;
    if (m_window)
        disconnect(m_window, nullptr, this, nullptr);
    m_window = window;
    if (_observerRegistered && window) {
        connect(window, &QWindow::widthChanged, this, &ScreenUtils::didChangeMetrics);
        connect(window, &QWindow::heightChanged, this, &ScreenUtils::didChangeMetrics);
    }
    didChangeMetrics();
}

void ScreenUtils::initScreenSize()
{
    if (!_observerRegistered) {
        _observerRegistered = true;
        if (!m_window && qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
            const auto windows = QGuiApplication::topLevelWindows();
            if (!windows.isEmpty())
                m_window = windows.first();
        }
        if (m_window) {
            connect(m_window, &QWindow::widthChanged, this, &ScreenUtils::didChangeMetrics);
            connect(m_window, &QWindow::heightChanged, this, &ScreenUtils::didChangeMetrics);
        }
    }
    didChangeMetrics();
}

void ScreenUtils::didChangeMetrics()
{
    _syncState();
    _updateOrientationSettings();
}

void ScreenUtils::_syncState()
{
    const double s = shortestSide();
    const ScreenClass next = ScreenClass::of(s, _currentIsLandscape());
    const bool sideChanged = s != m_shortestSide;
    m_shortestSide = s;
    if (next != m_class) {
        m_class = next;
        emit metricsChanged();
    }
    if (sideChanged)
        emit shortestSideChanged();
}

void ScreenUtils::_updateOrientationSettings()
{
    if (shortestSide() >= 600)
        m_orientations = {QStringLiteral("portraitUp"), QStringLiteral("portraitDown"), QStringLiteral("landscapeLeft"),
                          QStringLiteral("landscapeRight")};
    else
        m_orientations = {QStringLiteral("portraitUp"), QStringLiteral("portraitDown")};
}
