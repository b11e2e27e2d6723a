#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The colours the quest pages give meaning to: the lesson blue, right (green), wrong (red), the
// retry orange, the score gold, the completion badge amber, and the map's label and node shadow.
class QuestStyle : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor blue READ blue CONSTANT)
    Q_PROPERTY(QColor green READ green CONSTANT)
    Q_PROPERTY(QColor greenDark READ greenDark CONSTANT)
    Q_PROPERTY(QColor red READ red CONSTANT)
    Q_PROPERTY(QColor orange READ orange CONSTANT)
    Q_PROPERTY(QColor orangeDark READ orangeDark CONSTANT)
    Q_PROPERTY(QColor gold READ gold CONSTANT)
    Q_PROPERTY(QColor amber READ amber CONSTANT)
    Q_PROPERTY(QColor grey READ grey CONSTANT)
    Q_PROPERTY(QColor labelText READ labelText CONSTANT)
    Q_PROPERTY(QColor labelBox READ labelBox CONSTANT)

public:
    using QObject::QObject;

    static QColor blue() { return QColor::fromRgba(0xFF4F7CFF); }
    static QColor green() { return QColor::fromRgba(0xFF2ECC71); }
    static QColor greenDark() { return QColor::fromRgba(0xFF27AE60); }
    static QColor red() { return QColor::fromRgba(0xFFE74C3C); }
    static QColor orange() { return QColor::fromRgba(0xFFFF9800); }
    static QColor orangeDark() { return QColor::fromRgba(0xFFF57C00); }
    static QColor gold() { return QColor::fromRgba(0xFFFFD700); }
    static QColor amber() { return QColor::fromRgba(0xFFFFC107); }
    static QColor grey() { return QColor::fromRgba(0xFF9E9E9E); }
    // Black at 87 % on white at 80 %.
    static QColor labelText() { return QColor(0, 0, 0, 222); }
    static QColor labelBox() { return QColor(255, 255, 255, 204); }

    // A node's shadow: each of red, green and blue at 80 % (truncated), at 60 % opacity.
    Q_INVOKABLE static QColor nodeShadow(const QColor &color);
    // `color` at `opacity` (0 to 1).
    Q_INVOKABLE static QColor faded(const QColor &color, double opacity);
};
