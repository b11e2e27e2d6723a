#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// Keeps a multi-line field's caret in sight inside the scrolling columns that hold it. A field
// that grows with its text has no scroll of its own, and one in a ScrollView of its own keeps the
// caret only inside that box, which may reach below the column's visible part; so as the learner
// types at its end or moves the caret with the keys, every Flickable above the field (its own box
// aside) is scrolled just far enough that the caret's line, and `margin` around it, lies in its
// viewport. Only while the field has the focus: a text set from elsewhere moves nothing.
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
    QList<QQuickItem *> enclosingFlickables() const;
    void watch(const QList<QQuickItem *> &flickables);
    void bringIntoView(QQuickItem *flickable) const;

    QPointer<QQuickItem> m_field;
    QList<QPointer<QQuickItem>> m_watched;
    QList<QMetaObject::Connection> m_contentHeights;
    double m_margin = 0;
};
