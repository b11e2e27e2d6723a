/*
 * Paints an article's generated cover as a cached picture: a setter that changes a value signals
 * it and calls changeLook(), and pictureKey() tells the looks apart.
 */
#include "article_cover.h"

#include "article_cover_generator.h"
#include "widgets/kept_images.h"

#include <QPainter>
#include <QPainterPath>

ArticleCover::ArticleCover(QQuickItem *parent) : CachedPaintItem(parent) {}

void ArticleCover::setArticleId(const QString &id)
{
    if (m_articleId == id)
        return;
    m_articleId = id;
    emit articleIdChanged();
    changeLook();
}

void ArticleCover::setLeftRadius(double radius)
{
    if (qFuzzyCompare(m_leftRadius, radius))
        return;
    m_leftRadius = radius;
    emit articleIdChanged();
    changeLook();
}

// The zero byte separates the id from the radius, so the two parts cannot run into each other.
QByteArray ArticleCover::pictureKey() const { return m_articleId.toUtf8() + '\0' + KeptImages::key({m_leftRadius}); }

void ArticleCover::paintPicture(QPainter &painter, QSizeF size) const
{
    const double dpr = painter.device()->devicePixelRatio();
    QImage cover = ArticleCoverGenerator::generateCover(m_articleId, size, dpr);
    // The cover comes back in device pixels; with the ratio set it draws at its logical size.
    cover.setDevicePixelRatio(dpr);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    if (m_leftRadius > 0) {
        // Rounded on the left only: a rounded box reaching past the right edge.
        QPainterPath outline;
        // At width 90 and radius 12 the box is 102 wide, so its right corners curve outside the
        // picture.
        outline.addRoundedRect(QRectF(0, 0, size.width() + m_leftRadius, size.height()), m_leftRadius, m_leftRadius);
        painter.setClipPath(outline);
    }
    painter.drawImage(QPointF(0, 0), cover);
}
