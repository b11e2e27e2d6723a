/*
 * Holds the text, font, two end colours and line height of a painted QML text item. The getters
 * return the stored values inline, Qt Quick calls paint() when the item has to be drawn, and
 * geometryChange() is overridden so the item can react to its own resizing.
 */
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
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY changed)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY changed)
    Q_PROPERTY(QColor startColor READ startColor WRITE setStartColor NOTIFY changed)
    Q_PROPERTY(QColor endColor READ endColor WRITE setEndColor NOTIFY changed)
    Q_PROPERTY(double lineHeight READ lineHeight WRITE setLineHeight NOTIFY changed)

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
    // The one notifier of all five properties: emitting it re-evaluates QML bindings on each of
    // them, whichever value was altered.
    void changed();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void relayout();
    QRectF textBounds(double width) const;

    QString m_text;
    QFont m_font;
    // Both ends start black, so until a colour is set the gradient has the same colour throughout.
    QColor m_start = Qt::black;
    QColor m_end = Qt::black;
    double m_lineHeight = 1.2;
};
