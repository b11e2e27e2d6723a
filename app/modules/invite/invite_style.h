#pragma once

#include <QColor>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The invitation page's own colours and type: the hero card's gradient (the primary colour, then
// the primary colour mixed 30 % towards black), the code's letters, the cards of either theme.
class InviteStyle : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int codeSize READ codeSize CONSTANT)
    Q_PROPERTY(int countSize READ countSize CONSTANT)
    Q_PROPERTY(QColor white READ white CONSTANT)

public:
    explicit InviteStyle(QObject *parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE static QColor heroEnd(const QColor &primary)
    {
        return QColor::fromRgbF(primary.redF() * 0.7f, primary.greenF() * 0.7f, primary.blueF() * 0.7f, primary.alphaF());
    }
    // The colours of the module's palette (palette.json).
    Q_INVOKABLE static QColor cardSurface(bool dark);
    Q_INVOKABLE static QColor cardText(bool dark);
    Q_INVOKABLE static QColor codeBox(bool dark);
    static int codeSize() { return 30; }
    static int countSize() { return 40; }
    static QColor white();

    // The names the page reads from the palette.
    static const QStringList &colorNames();
};
