#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The colours the alphabet pages give meaning to: vowels in a warm scheme, every other letter in
// a cool one, and the amber of the handwritten forms.
class AlphabetStyle : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor handwriting READ handwriting CONSTANT)

public:
    using QObject::QObject;

    static QColor handwriting() { return QColor(0xD9, 0x77, 0x06); }
    // The letter colour: brown #8B4513 for a vowel, dark blue #1E3A8A otherwise.
    Q_INVOKABLE static QColor letterColor(bool vowel) { return vowel ? QColor(0x8B, 0x45, 0x13) : QColor(0x1E, 0x3A, 0x8A); }
    // The card colour: light red #FFB3B3 for a vowel, light blue #B3D9FF otherwise.
    Q_INVOKABLE static QColor cardColor(bool vowel) { return vowel ? QColor(0xFF, 0xB3, 0xB3) : QColor(0xB3, 0xD9, 0xFF); }
};
