#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The colour picker dialog's fixed part (EpubReaderColorPickerDialog.qml): its 38 colours in
// display order, eight a row, how a colour is compared and written, and the dialog's look (their
// colours are entries of the widgets' palette). Shared
// by the e-book reader's background selector and the article page's appearance sheet.
class EpubReaderColorPicker : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit EpubReaderColorPicker(QObject *parent = nullptr) : QObject(parent) {}
    static EpubReaderColorPicker *create(QQmlEngine *engine, QJSEngine *) { return new EpubReaderColorPicker(engine); }

    static constexpr int kPresetCount = 38;
    // The presets' ARGB values: the widgets palette's "readerSwatch1" ... "readerSwatch38".
    static const QList<quint32> &presetValues();
    Q_INVOKABLE static QVariantList presets();
    Q_INVOKABLE static int columns() { return 8; }
    // Equal when the 32-bit ARGB values are.
    Q_INVOKABLE static bool sameColor(const QColor &a, const QColor &b) { return a.rgba() == b.rgba(); }
    // The index of the preset equal to `colour`, or -1.
    Q_INVOKABLE static int presetIndex(const QColor &colour);
    // "#" and the ARGB value in upper-case hexadecimal without its first two digits ("#F5F5DC").
    Q_INVOKABLE static QString hexText(const QColor &colour);

    Q_INVOKABLE static QColor dialogBackground(bool dark);
    Q_INVOKABLE static QColor previewBorder(bool dark);
    Q_INVOKABLE static QColor cancelColor(bool dark);
    // The selected cell's glow: its own colour at 60 %.
    Q_INVOKABLE static QColor glow(const QColor &colour);
    Q_INVOKABLE static double dialogRadius() { return 20; }
    Q_INVOKABLE static double previewRadius() { return 16; }
    Q_INVOKABLE static double contentWidth() { return 300; }
    Q_INVOKABLE static double gap() { return 8; }
    Q_INVOKABLE static double previewHeight() { return 60; }
    Q_INVOKABLE static int previewFontSize() { return 16; }
    Q_INVOKABLE static int checkSize() { return 16; }
    Q_INVOKABLE static double cellBorder() { return 3; }
    // The glow's blur and spread; the inset of the content and of the actions.
    Q_INVOKABLE static double glowBlur() { return 8; }
    Q_INVOKABLE static double glowSpread() { return 2; }
    Q_INVOKABLE static double inset() { return 20; }
    Q_INVOKABLE static double previewBorderWidth() { return 2; }
};
