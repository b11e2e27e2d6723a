#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// The export preview's pages: the page images by their local paths, the page on screen and the
// counter "n / total" (n from 1).
class WordbookExportPreviewState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The dialog's "images": local file paths, in page order.
    Q_PROPERTY(QVariant images READ images WRITE setImages NOTIFY imagesChanged)
    Q_PROPERTY(int count READ count NOTIFY imagesChanged)
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY currentIndexChanged)
    Q_PROPERTY(QString counterText READ counterText NOTIFY currentIndexChanged)

public:
    using QObject::QObject;

    QVariant images() const { return m_paths; }
    void setImages(const QVariant &images);
    int count() const { return int(m_paths.size()); }
    int currentIndex() const { return m_currentIndex; }
    void setCurrentIndex(int index);
    QString counterText() const;

    // The image of page `index` as a file address; empty outside the pages.
    Q_INVOKABLE QUrl sourceAt(int index) const;

signals:
    void imagesChanged();
    void currentIndexChanged();

private:
    QStringList m_paths;
    int m_currentIndex = 0;
};
