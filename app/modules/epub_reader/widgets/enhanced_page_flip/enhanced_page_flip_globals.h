#pragma once

#include <QHash>
#include <QImage>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The values the page curl's pieces share, one set for the whole application (one curl view
// works at a time): the page on top, the page that moves (-1 at rest) and each page's snapshot.
// A value notifies only when it changes.
class EnhancedPageFlipGlobals : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int currentPageIndex READ currentPageIndex NOTIFY currentPageIndexChanged)
    Q_PROPERTY(int currentPage READ currentPage NOTIFY currentPageChanged)
    Q_PROPERTY(int imageVersion READ imageVersion NOTIFY imagesChanged)

public:
    static EnhancedPageFlipGlobals &instance();
    static EnhancedPageFlipGlobals *create(QQmlEngine *, QJSEngine *);

    int currentPageIndex() const { return m_currentPageIndex; }
    void setCurrentPageIndex(int index);
    int currentPage() const { return m_currentPage; }
    void setCurrentPage(int page);

    Q_INVOKABLE bool hasImage(int page) const { return m_images.contains(page); }
    Q_INVOKABLE QImage image(int page) const { return m_images.value(page); }
    Q_INVOKABLE void setImage(int page, const QImage &image);
    void clearImage(int page);
    void clearImages();
    int imageVersion() const { return m_imageVersion; }

    // A fresh set (the curl view's set-up).
    void reset();

signals:
    void currentPageIndexChanged();
    void currentPageChanged();
    void imagesChanged();

private:
    EnhancedPageFlipGlobals() = default;
    int m_currentPageIndex = 0;
    int m_currentPage = -1;
    QHash<int, QImage> m_images;
    int m_imageVersion = 0;
};
