#pragma once

#include <QColor>
#include <QFont>
#include <QQuickPaintedItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

// A line of text filled with a left-to-right gradient between two colours, centred, wrapping at
// its width. Its implicit height follows the text.
class GradientTextItem : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY fontChanged)
    Q_PROPERTY(QColor startColor READ startColor WRITE setStartColor NOTIFY startColorChanged)
    Q_PROPERTY(QColor endColor READ endColor WRITE setEndColor NOTIFY endColorChanged)
    Q_PROPERTY(double lineHeight READ lineHeight WRITE setLineHeight NOTIFY lineHeightChanged)

public:
    explicit GradientTextItem(QQuickItem *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    QFont font() const { return m_font; }
    void setFont(const QFont &font);
    QColor startColor() const { return m_start; }
    void setStartColor(const QColor &color);
    QColor endColor() const { return m_end; }
    void setEndColor(const QColor &color);
    double lineHeight() const { return m_lineHeight; }
    void setLineHeight(double lineHeight);

    void paint(QPainter *painter) override;

signals:
    void textChanged();
    void fontChanged();
    void startColorChanged();
    void endColorChanged();
    void lineHeightChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    // A property changed: the implicit height follows, the item repaints.
    void refresh();
    void relayout();
    QRectF textBounds(double width) const;

    QString m_text;
    QFont m_font;
    QColor m_start = Qt::black;
    QColor m_end = Qt::black;
    double m_lineHeight = 1.2;
};
