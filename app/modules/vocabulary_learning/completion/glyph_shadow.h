#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QQuickPaintedItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The soft shadow of a line of text (an icon-font glyph): the text drawn centred in the item in
// `color`, blurred by `blur` (a blur radius, as a box shadow's). The item is as large as the text's
// box plus the room the blur spreads into; place it under the text, offset as the shadow is.
class GlyphShadow : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY fontChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(double blur READ blur WRITE setBlur NOTIFY blurChanged)

public:
    explicit GlyphShadow(QQuickItem *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    QFont font() const { return m_font; }
    void setFont(const QFont &font);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    double blur() const { return m_blur; }
    void setBlur(double blur);

    void paint(QPainter *painter) override;

    // The three box-blur passes that approximate a Gaussian of the blur radius `blur`, on the
    // alpha of a premultiplied image (the colour follows the alpha).
    static QImage blurred(const QImage &source, double blur);

signals:
    void textChanged();
    void fontChanged();
    void colorChanged();
    void blurChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void invalidate();

    QString m_text;
    QFont m_font;
    QColor m_color = Qt::black;
    double m_blur = 0;
    QImage m_cache;
};
