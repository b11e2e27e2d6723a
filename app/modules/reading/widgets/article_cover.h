#pragma once

#include <QQuickPaintedItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The generated cover of one article, at the item's size.
class ArticleCover : public QQuickPaintedItem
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

    void paint(QPainter *painter) override;

signals:
    void articleIdChanged();

private:
    QString m_articleId;
    double m_leftRadius = 0;
};
