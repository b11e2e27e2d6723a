#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The colours the grammar pages give meaning to: right and completed (green), wrong (red), the
// middle score band (orange), the difficulty stars (amber) and the category tones.
class GrammarStyle : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor right READ right CONSTANT)
    Q_PROPERTY(QColor wrong READ wrong CONSTANT)
    Q_PROPERTY(QColor fair READ fair CONSTANT)
    Q_PROPERTY(QColor star READ star CONSTANT)

public:
    using QObject::QObject;

    static QColor right() { return QColor(0x22, 0xC5, 0x5E); }
    static QColor wrong() { return QColor(0xEF, 0x44, 0x44); }
    static QColor fair() { return QColor(0xF5, 0x9E, 0x0B); }
    static QColor star() { return QColor(0xFB, 0xBF, 0x24); }

    // "blue", "green", "red", "purple", "orange"; anything else grey.
    Q_INVOKABLE static QColor tone(const QString &name);
    // A score band's colour: "good" green, "fair" orange, otherwise red.
    Q_INVOKABLE static QColor bandColor(const QString &tone);
    // The colour at `alpha` (0 to 1).
    Q_INVOKABLE static QColor faded(const QColor &color, double alpha);
    // The glyph shown for an icon name of the pages.
    Q_INVOKABLE static QString glyph(const QString &icon);
};
