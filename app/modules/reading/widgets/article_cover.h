#pragma once

#include "widgets/cached_paint_item.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

// The generated cover of one article, at the item's size. Its picture is kept by the article id
// and size (CachedPaintItem), so a card made again shows it without painting it again.
class ArticleCover : public CachedPaintItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString articleId READ articleId WRITE setArticleId NOTIFY articleIdChanged)
    // The corners on the left are rounded by this much (the card's outline).
    Q_PROPERTY(double leftRadius READ leftRadius WRITE setLeftRadius NOTIFY articleIdChanged)

public:
    explicit ArticleCover(QQuickItem *parent = nullptr);

    QString articleId() const { return m_articleId; }
    void setArticleId(const QString &id);
    double leftRadius() const { return m_leftRadius; }
    void setLeftRadius(double radius);

signals:
    void articleIdChanged();

protected:
    QByteArray pictureKey() const override;
    void paintPicture(QPainter &painter, QSizeF size) const override;

private:
    QString m_articleId;
    double m_leftRadius = 0;
};
