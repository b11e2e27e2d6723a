#pragma once

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QNetworkReply;

// A picture from a file, a bundled asset or a network address, drawn clipped to a rectangle, a
// rounded rectangle or an ellipse (Qt Quick's own Image clips only to rectangles). Network
// pictures go through the shared decoded-picture cache; a failed download is tried again
// `retries` times, `retryDelay` ms apart. `reload()` starts over.
class ShapedImage : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(Shape shape READ shape WRITE setShape NOTIFY appearanceChanged)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY appearanceChanged)
    Q_PROPERTY(FillMode fillMode READ fillMode WRITE setFillMode NOTIFY appearanceChanged)
    Q_PROPERTY(qreal borderWidth READ borderWidth WRITE setBorderWidth NOTIFY appearanceChanged)
    Q_PROPERTY(QColor borderColor READ borderColor WRITE setBorderColor NOTIFY appearanceChanged)
    Q_PROPERTY(int retries READ retries WRITE setRetries NOTIFY retriesChanged)
    Q_PROPERTY(int retryDelay READ retryDelay WRITE setRetryDelay NOTIFY retriesChanged)
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
    Q_PROPERTY(QString errorString READ errorString NOTIFY statusChanged)
    Q_PROPERTY(QSize sourceSize READ sourceSize NOTIFY statusChanged)
    // When set, a network picture larger than this is decoded down to it (its aspect kept, the
    // shorter side reaching it) instead of at its full size; set it before the source.
    Q_PROPERTY(QSizeF decodeSize READ decodeSize WRITE setDecodeSize NOTIFY appearanceChanged)

public:
    enum Shape { Rectangle, RoundedRectangle, Ellipse };
    Q_ENUM(Shape)
    enum FillMode { Cover, Contain };
    Q_ENUM(FillMode)
    enum Status { Null, Loading, Ready, Error };
    Q_ENUM(Status)

    explicit ShapedImage(QQuickItem *parent = nullptr);
    ~ShapedImage() override;

    QUrl source() const { return m_source; }
    void setSource(const QUrl &source);
    Shape shape() const { return m_shape; }
    void setShape(Shape shape);
    qreal radius() const { return m_radius; }
    void setRadius(qreal radius);
    FillMode fillMode() const { return m_fillMode; }
    void setFillMode(FillMode mode);
    qreal borderWidth() const { return m_borderWidth; }
    void setBorderWidth(qreal width);
    QColor borderColor() const { return m_borderColor; }
    void setBorderColor(const QColor &color);
    int retries() const { return m_retries; }
    void setRetries(int retries);
    int retryDelay() const { return m_retryDelay; }
    QSizeF decodeSize() const { return m_decodeSize; }
    void setDecodeSize(const QSizeF &size);
    void setRetryDelay(int ms);
    Status status() const { return m_status; }
    QString errorString() const { return m_error; }
    QSize sourceSize() const { return m_image.size(); }

    Q_INVOKABLE void reload();

    void paint(QPainter *painter) override;

    // Where `image` is drawn inside `box` for the fill mode (centred; cover crops, contain fits).
    static QRectF targetRect(const QSizeF &image, const QRectF &box, FillMode mode);

signals:
    void sourceChanged();
    void appearanceChanged();
    void retriesChanged();
    void statusChanged();

protected:
    void componentComplete() override;

private:
    void load();
    void fetch(int attempt);
    void finishFetch(QNetworkReply *reply, int attempt, quint64 generation);
    void setResult(Status status, const QImage &image, const QString &error);
    // The decoded-picture cache's key: the address, and the decode size where one is set.
    QString cacheKey() const;

    QUrl m_source;
    Shape m_shape = Rectangle;
    qreal m_radius = 0;
    FillMode m_fillMode = Cover;
    qreal m_borderWidth = 0;
    QColor m_borderColor = Qt::transparent;
    int m_retries = 0;
    int m_retryDelay = 100;
    QSize m_decodeSize;
    Status m_status = Null;
    QString m_error;
    QImage m_image;
    quint64 m_generation = 0;
    QPointer<QNetworkReply> m_reply;
};
