#pragma once

#include "widgets_pages.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// One picture of the photo browser: a local file (`path`, preferred when not empty) or a network
// address (`url`, full or relative to the backend).
struct PhotoItem
{
    QString url;
    QString path;

    QVariantMap toVariant() const;
    static PhotoItem fromVariant(const QVariant &value);
};

// The full-screen picture viewer, opened as a page of its own without transition.
class PhotoBrowser
{
public:
    static inline const QString pageUrl = WidgetsPages::widgets_PhotoBrowser.toString();
    static inline const QString routeName = QStringLiteral("/PhotoBrowser");

    static void open(const QList<PhotoItem> &items, int index = 0);
};

// The viewer's state: the pictures, the one on screen and the position indicator.
class PhotoBrowserState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The route arguments: {"items": [{"url", "path"}...], "index"}.
    Q_PROPERTY(QVariant arguments READ arguments WRITE setArguments NOTIFY itemsChanged)
    Q_PROPERTY(int count READ count NOTIFY itemsChanged)
    Q_PROPERTY(int startIndex READ startIndex NOTIFY itemsChanged)
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY currentIndexChanged)
    Q_PROPERTY(bool indicatorVisible READ indicatorVisible NOTIFY itemsChanged)
    Q_PROPERTY(QString indicatorText READ indicatorText NOTIFY currentIndexChanged)
    // The pager's own swipe is off while the picture on screen is zoomed in (the drag pans it);
    // a drag that goes on past the picture's edge moves the pager instead (`pageStepAfter`).
    Q_PROPERTY(bool pagingEnabled READ pagingEnabled NOTIFY pagingEnabledChanged)
    // Zoom of each picture: 1 to 10 times, up to 0.8 and 12 during a pinch, springing back.
    Q_PROPERTY(double minScale READ minScale CONSTANT)
    Q_PROPERTY(double maxScale READ maxScale CONSTANT)
    Q_PROPERTY(double overshootMin READ overshootMin CONSTANT)
    Q_PROPERTY(double overshootMax READ overshootMax CONSTANT)
    // How far (logical pixels) a zoomed picture glides on after a pan released with speed.
    Q_PROPERTY(double inertialSpeed READ inertialSpeed CONSTANT)

public:
    explicit PhotoBrowserState(QObject *parent = nullptr) : QObject(parent) {}

    QVariant arguments() const { return m_arguments; }
    void setArguments(const QVariant &arguments);
    void setItems(const QList<PhotoItem> &items, int index);

    int count() const { return int(m_items.size()); }
    int startIndex() const { return m_currentIndex; }
    int currentIndex() const { return m_currentIndex; }
    void setCurrentIndex(int index);
    bool indicatorVisible() const { return m_items.size() > 1; }
    // "2 / 5" for the second of five.
    QString indicatorText() const;

    double minScale() const { return 1.0; }
    double maxScale() const { return 10.0; }
    double overshootMin() const { return 0.8; }
    double overshootMax() const { return 12.0; }
    double inertialSpeed() const { return 100; }

    // What page `index` loads: the file, else the completed address; empty for neither (the
    // broken-picture icon).
    Q_INVOKABLE QString sourceAt(int index) const;

    bool pagingEnabled() const { return !m_currentZoomed; }
    // A zoomed picture's drag went `overdrag` past its edge (negative: to the left) on a page
    // `pageWidth` wide: +1 to go on to the next picture, -1 back to the one before, 0 to stay.
    // A quarter of the page turns, where there is a picture to turn to.
    static constexpr double overdragTurnShare = 0.25;
    Q_INVOKABLE int pageStepAfter(double overdrag, double pageWidth) const;
    Q_INVOKABLE void setZoomedAt(int index, bool zoomed);

    Q_INVOKABLE void close();

signals:
    void itemsChanged();
    void currentIndexChanged();
    void pagingEnabledChanged();

private:
    QVariant m_arguments;
    QList<PhotoItem> m_items;
    int m_currentIndex = 0;
    bool m_currentZoomed = false;
};
