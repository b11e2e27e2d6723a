#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// Keeps a growing multi-line field's caret in sight inside the scrolling column that holds it.
// The field itself has no scroll of its own (it grows with its text), so as the learner types at
// its end or moves the caret with the keys, the nearest Flickable above it is scrolled just far
// enough that the caret's line, and `margin` around it, lies in its viewport. Only while the field
// has the focus: a text set from elsewhere moves nothing.
//
//     TextArea { id: input; CaretFollower { field: input; margin: Tokens.spacingMedium } }
class CaretFollower : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *field READ field WRITE setField NOTIFY fieldChanged)
    Q_PROPERTY(double margin READ margin WRITE setMargin NOTIFY marginChanged)

public:
    explicit CaretFollower(QObject *parent = nullptr);

    QQuickItem *field() const { return m_field; }
    void setField(QQuickItem *field);
    double margin() const { return m_margin; }
    void setMargin(double margin);

signals:
    void fieldChanged();
    void marginChanged();

private slots:
    void follow();

private:
    QQuickItem *enclosingFlickable() const;
    void watch(QQuickItem *flickable);

    QPointer<QQuickItem> m_field;
    QPointer<QQuickItem> m_flickable;
    QMetaObject::Connection m_contentHeight;
    double m_margin = 0;
};
