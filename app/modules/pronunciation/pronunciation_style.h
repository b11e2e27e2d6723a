#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The colours the pronunciation pages give meaning to and the glyphs of their icons.
class PronunciationStyle : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // Soft syllables green, hard ones blue: border and text.
    Q_PROPERTY(QColor softBorder READ softBorder CONSTANT)
    Q_PROPERTY(QColor softText READ softText CONSTANT)
    Q_PROPERTY(QColor softFrom READ softFrom CONSTANT)
    Q_PROPERTY(QColor softTo READ softTo CONSTANT)
    Q_PROPERTY(QColor hardBorder READ hardBorder CONSTANT)
    Q_PROPERTY(QColor hardText READ hardText CONSTANT)
    Q_PROPERTY(QColor hardFrom READ hardFrom CONSTANT)
    Q_PROPERTY(QColor hardTo READ hardTo CONSTANT)
    Q_PROPERTY(QColor letterTile READ letterTile CONSTANT)
    // The practice: accent of a chosen option and the play control, right, wrong, and the
    // selected fill's second colour.
    Q_PROPERTY(QColor accent READ accent CONSTANT)
    Q_PROPERTY(QColor accentEnd READ accentEnd CONSTANT)
    Q_PROPERTY(QColor right READ right CONSTANT)
    Q_PROPERTY(QColor wrong READ wrong CONSTANT)
    Q_PROPERTY(QColor star READ star CONSTANT)
    Q_PROPERTY(QColor transcription READ transcription CONSTANT)
    Q_PROPERTY(QColor translation READ translation CONSTANT)

public:
    using QObject::QObject;

    static QColor softBorder() { return QColor(0x4C, 0xAF, 0x50); }
    static QColor softText() { return QColor(0x2E, 0x7D, 0x32); }
    static QColor softFrom() { return QColor(0xE8, 0xF5, 0xE9); }
    static QColor softTo() { return QColor(0xC8, 0xE6, 0xC9); }
    static QColor hardBorder() { return QColor(0x21, 0x96, 0xF3); }
    static QColor hardText() { return QColor(0x19, 0x76, 0xD2); }
    static QColor hardFrom() { return QColor(0xE3, 0xF2, 0xFD); }
    static QColor hardTo() { return QColor(0xBB, 0xDE, 0xFB); }
    static QColor letterTile() { return QColor(0xE1, 0xF5, 0xFE); }
    static QColor accent() { return QColor(0x66, 0x7E, 0xEA); }
    static QColor accentEnd() { return QColor(0x76, 0x4B, 0xA2); }
    static QColor right() { return QColor(0x4C, 0xAF, 0x50); }
    static QColor wrong() { return QColor(0xF4, 0x43, 0x36); }
    static QColor star() { return QColor(0xFF, 0xC1, 0x07); }
    static QColor transcription() { return QColor(0x21, 0x96, 0xF3); }
    static QColor translation() { return QColor(0x38, 0x8E, 0x3C); }

    // The glyph shown for an icon name of the pages.
    Q_INVOKABLE static QString glyph(const QString &icon);
    // "★★☆☆☆" for 2 of 5.
    Q_INVOKABLE static QString stars(int filled);
};
