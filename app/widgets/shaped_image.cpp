#include "shaped_image.h"

#include "kept_images.h"

#include "utils/optimized_image_cache.h"

#include "clock.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QPainterPath>
#include <QQmlEngine>

namespace {
QNetworkAccessManager &fallbackManager()
{
    static QNetworkAccessManager manager;
    return manager;
}

bool isNetwork(const QUrl &url)
{
    return url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
}

QString localPath(const QUrl &url)
{
    if (url.scheme() == QLatin1String("qrc"))
        return QLatin1Char(':') + url.path();
    if (url.isLocalFile())
        return url.toLocalFile();
    return url.toString();
}

// A local picture, decoded once for the process: the same file shown in several places (the logo
// in the shell and on a tab, a placeholder in every row) is read once. A file on disk is known by
// its size and time of change as well, so a picture written anew is read again; a file that
// cannot be read is not kept, and says why in `error`.
QImage decodedLocal(const QString &path, QString *error)
{
    static KeptImages decoded(32 << 20);
    QByteArray key = path.toUtf8();
    if (!path.startsWith(u':')) {
        const QFileInfo file(path);
        key += '\n' + QByteArray::number(file.size()) + '\n'
            + QByteArray::number(file.lastModified().toMSecsSinceEpoch());
    }
    QImage image = decoded.find(key);
    if (!image.isNull())
        return image;
    QImageReader reader(path);
    reader.setAutoTransform(true);
    image = reader.read();
    if (image.isNull())
        *error = reader.errorString();
    decoded.keep(key, image);
    return image;
}
} // namespace

ShapedImage::ShapedImage(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

ShapedImage::~ShapedImage()
{
    if (m_reply)
        m_reply->abort();
}

void ShapedImage::setSource(const QUrl &source)
{
    if (source == m_source)
        return;
    m_source = source;
    emit sourceChanged();
    if (isComponentComplete())
        load();
}

#define SHAPED_SETTER(name, member, type)                                                                              \
    void ShapedImage::name(type value)                                                                                 \
    {                                                                                                                  \
        if (member == value)                                                                                           \
            return;                                                                                                    \
        member = value;                                                                                                \
        emit appearanceChanged();                                                                                      \
        update();                                                                                                      \
    }
SHAPED_SETTER(setShape, m_shape, Shape)
SHAPED_SETTER(setRadius, m_radius, qreal)
SHAPED_SETTER(setFillMode, m_fillMode, FillMode)
SHAPED_SETTER(setBorderWidth, m_borderWidth, qreal)
SHAPED_SETTER(setBorderColor, m_borderColor, const QColor &)
#undef SHAPED_SETTER

void ShapedImage::setRetries(int retries)
{
    if (retries == m_retries)
        return;
    m_retries = retries;
    emit retriesChanged();
}

void ShapedImage::setRetryDelay(int ms)
{
    if (ms == m_retryDelay)
        return;
    m_retryDelay = ms;
    emit retriesChanged();
}

void ShapedImage::setDecodeSize(const QSizeF &size)
{
    const QSize whole = size.toSize();
    if (whole == m_decodeSize)
        return;
    m_decodeSize = whole;
    emit appearanceChanged();
    if (isComponentComplete() && isNetwork(m_source))
        load();
}

QString ShapedImage::cacheKey() const
{
    const QString key = m_source.toString();
    if (!m_decodeSize.isValid())
        return key;
    return key + QStringLiteral("#decoded=%1x%2").arg(m_decodeSize.width()).arg(m_decodeSize.height());
}

void ShapedImage::componentComplete()
{
    QQuickPaintedItem::componentComplete();
    load();
}

void ShapedImage::reload()
{
    if (m_source.isValid())
        OptimizedImageCache::instance().setLoading(m_source.toString(), false);
    load();
}

void ShapedImage::load()
{
    ++m_generation;
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
    }
    if (m_source.isEmpty()) {
        setResult(Null, {}, {});
        return;
    }
    setResult(Loading, {}, {});
    if (isNetwork(m_source)) {
        if (auto cached = OptimizedImageCache::instance().image(cacheKey())) {
            setResult(Ready, *cached, {});
            return;
        }
        fetch(0);
        return;
    }
    // Files are decoded on the next turn so the loading state is seen the same way for all.
    const quint64 generation = m_generation;
    QMetaObject::invokeMethod(
        this,
        [this, generation] {
            if (generation != m_generation)
                return;
            QString error;
            const QImage image = decodedLocal(localPath(m_source), &error);
            if (image.isNull())
                setResult(Error, {}, error);
            else
                setResult(Ready, image, {});
        },
        Qt::QueuedConnection);
}

void ShapedImage::fetch(int attempt)
{
    QQmlEngine *engine = qmlEngine(this);
    QNetworkAccessManager *manager = engine ? engine->networkAccessManager() : nullptr;
    if (!manager)
        manager = &fallbackManager();
    QNetworkRequest request(m_source);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
    OptimizedImageCache::instance().setLoading(m_source.toString(), true);
    QNetworkReply *reply = manager->get(request);
    m_reply = reply;
    const quint64 generation = m_generation;
    connect(reply, &QNetworkReply::finished, this,
            [this, reply, attempt, generation] { finishFetch(reply, attempt, generation); });
}

void ShapedImage::finishFetch(QNetworkReply *reply, int attempt, quint64 generation)
{
    reply->deleteLater();
    if (generation != m_generation)
        return;
    const QString key = m_source.toString();
    OptimizedImageCache::instance().setLoading(key, false);
    QString error;
    QImage image;
    if (reply->error() != QNetworkReply::NoError) {
        error = reply->errorString();
    } else {
        const QByteArray bytes = reply->readAll();
        if (m_decodeSize.isValid()) {
            QBuffer buffer;
            buffer.setData(bytes);
            buffer.open(QIODevice::ReadOnly);
            QImageReader reader(&buffer);
            const QSize full = reader.size();
            const QSize scaled = full.scaled(m_decodeSize, Qt::KeepAspectRatioByExpanding);
            if (full.isValid() && scaled.width() < full.width() && scaled.height() < full.height())
                reader.setScaledSize(scaled);
            image = reader.read();
        } else {
            image = QImage::fromData(bytes);
        }
        if (image.isNull())
            error = QStringLiteral("not a picture");
    }
    if (error.isEmpty()) {
        OptimizedImageCache::instance().insert(cacheKey(), image);
        setResult(Ready, image, {});
        return;
    }
    if (attempt < m_retries) {
        zf::Clock::instance().singleShot(std::chrono::milliseconds(m_retryDelay), this, [this, attempt, generation] {
            if (generation == m_generation)
                fetch(attempt + 1);
        });
        return;
    }
    setResult(Error, {}, error);
}

void ShapedImage::setResult(Status status, const QImage &image, const QString &error)
{
    const bool changed = status != m_status || error != m_error || image.size() != m_image.size() || !image.isNull()
                         || !m_image.isNull();
    m_status = status;
    m_image = image;
    m_error = error;
    if (changed)
        emit statusChanged();
    update();
}

QRectF ShapedImage::targetRect(const QSizeF &image, const QRectF &box, FillMode mode)
{
    if (image.isEmpty() || box.isEmpty())
        return box;
    const qreal sx = box.width() / image.width();
    const qreal sy = box.height() / image.height();
    const qreal scale = mode == Cover ? std::max(sx, sy) : std::min(sx, sy);
    const QSizeF size = image * scale;
    return QRectF(box.center() - QPointF(size.width() / 2, size.height() / 2), size);
}

void ShapedImage::paint(QPainter *painter)
{
    const QRectF box = boundingRect();
    const qreal inset = m_borderWidth / 2;
    const QRectF edge = box.adjusted(inset, inset, -inset, -inset);
    QPainterPath outline;
    switch (m_shape) {
    case Ellipse:
        outline.addEllipse(edge);
        break;
    case RoundedRectangle:
        outline.addRoundedRect(edge, m_radius, m_radius);
        break;
    case Rectangle:
        outline.addRect(edge);
        break;
    }
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    if (!m_image.isNull()) {
        painter->save();
        painter->setClipPath(outline);
        painter->drawImage(targetRect(m_image.size(), box, m_fillMode), m_image);
        painter->restore();
    }
    if (m_borderWidth > 0 && m_borderColor.alpha() > 0) {
        painter->setPen(QPen(m_borderColor, m_borderWidth));
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(outline);
    }
}
