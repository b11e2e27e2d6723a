#pragma once

#include <QColor>
#include <QFont>
#include <QQuickPaintedItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

// A soft shadow or glow of a text (the walkman card's word, the trophy's icon-font glyph): the
// text, wrapped and centred in the box the item leaves inside its margin, drawn in `color` and
// blurred by `blur` (a blur radius, as a box shadow's). The item reaches `margin` beyond the
// text's box on every side, the room the blur spreads into; place it around the text, offset as
// the shadow is.
class BlurredText : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY fontChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(double blur READ blur WRITE setBlur NOTIFY blurChanged)
    Q_PROPERTY(double margin READ margin NOTIFY blurChanged)

public:
    explicit BlurredText(QQuickItem *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    QFont font() const { return m_font; }
    void setFont(const QFont &font);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    double blur() const { return m_blur; }
    void setBlur(double blur);
    double margin() const;

    void paint(QPainter *painter) override;

signals:
    void textChanged();
    void fontChanged();
    void colorChanged();
    void blurChanged();

private:
    QString m_text;
    QFont m_font;
    QColor m_color;
    double m_blur = 0;
};
