#include "article_cover.h"

#include "article_cover_generator.h"

#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>

ArticleCover::ArticleCover(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &QQuickItem::widthChanged, this, [this] { update(); });
    connect(this, &QQuickItem::heightChanged, this, [this] { update(); });
}

void ArticleCover::setArticleId(const QString &id)
{
    if (m_articleId == id)
        return;
    m_articleId = id;
    emit articleIdChanged();
    update();
}

void ArticleCover::setLeftRadius(double radius)
{
    if (qFuzzyCompare(m_leftRadius, radius))
        return;
    m_leftRadius = radius;
    emit articleIdChanged();
    update();
}

void ArticleCover::paint(QPainter *painter)
{
    const double dpr = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    QImage cover = ArticleCoverGenerator::generateCover(m_articleId, QSizeF(width(), height()), dpr);
    cover.setDevicePixelRatio(dpr);
    if (m_leftRadius > 0) {
        // Rounded on the left only: a rounded box reaching past the right edge.
        QPainterPath outline;
        outline.addRoundedRect(QRectF(0, 0, width() + m_leftRadius, height()), m_leftRadius, m_leftRadius);
        painter->setClipPath(outline);
    }
    painter->drawImage(QPointF(0, 0), cover);
}
