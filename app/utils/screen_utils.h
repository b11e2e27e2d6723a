#pragma once

#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QStringList>

class QWindow;

// Layout class of a window by its shortest side in logical pixels: below 600 a phone; 600 to
// below 1200 a tablet (phone layout unless landscape); 1200 and up a desktop.
struct ScreenClass
{
    bool isLandscape = false;
    bool isPhone = true;
    bool isTabletLandscape = false;
    bool isDesktop = false;
    bool isLargeScreen() const { return isTabletLandscape || isDesktop; }

    static ScreenClass of(QSizeF logicalSize);
    static ScreenClass of(double shortestSide, bool landscape);
    bool operator==(const ScreenClass &) const = default;
};

// Keeps the screen-class flags of the application window up to date; pages bind to them to
// choose between wide and narrow layouts.
class ScreenUtils : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isLandscape READ isLandscape NOTIFY metricsChanged)
    Q_PROPERTY(bool isPhone READ isPhone NOTIFY metricsChanged)
    Q_PROPERTY(bool isTabletLandscape READ isTabletLandscape NOTIFY metricsChanged)
    Q_PROPERTY(bool isDesktop READ isDesktop NOTIFY metricsChanged)
    Q_PROPERTY(bool isLargeScreen READ isLargeScreen NOTIFY metricsChanged)
    Q_PROPERTY(double shortestSide READ shortestSide NOTIFY shortestSideChanged)

public:
    static ScreenUtils &_instance();

    bool isLandscape() const { return m_class.isLandscape; }
    bool isPhone() const { return m_class.isPhone; }
    bool isTabletLandscape() const { return m_class.isTabletLandscape; }
    bool isDesktop() const { return m_class.isDesktop; }
    bool isLargeScreen() const { return m_class.isLargeScreen(); }
    double shortestSide() const;
    // Orientations a window of this size may take: all four from 600 on, else portrait only. A
    // desktop window has no orientation lock; the value is kept for pages that ask.
    QStringList preferredOrientations() const { return m_orientations; }

    // Recomputes the flags and, the first time, starts following the application window's size.
    void initScreenSize();
    // The window's metrics changed.
    void didChangeMetrics();
    // The window to follow (the first top-level window by default).
    void setWindow(QWindow *window);
    bool observerRegistered() const { return _observerRegistered; }

signals:
    // A screen class changed.
    void metricsChanged();
    // The shortest side changed, with or without a class.
    void shortestSideChanged();

private:
    ScreenUtils();
    QSizeF currentSize() const;
    // The followed window is wider than high.
    bool _currentIsLandscape() const;
    void _syncState();
    void _updateOrientationSettings();

    QPointer<QWindow> m_window;
    ScreenClass m_class;
    QStringList m_orientations;
    double m_shortestSide = 0;
    bool _observerRegistered = false;
};
