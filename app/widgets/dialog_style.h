#pragma once

#include <QColor>
#include <QObject>
#include <QQmlEngine>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// Colours of the dialog card and its buttons, by the dark-mode flag the dialog was built with.
class DialogStyle : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit DialogStyle(QObject *parent = nullptr) : QObject(parent) {}
    static DialogStyle *create(QQmlEngine *engine, QJSEngine *) { return new DialogStyle(engine); }

    // The opaque slate card in dark mode, white otherwise.
    Q_INVOKABLE static QColor cardColor(bool dark);
    // Black at 40 % (dark) or 10 %, 10 below the card, blur 20: {color, x, y, blur, spread}.
    Q_INVOKABLE static QVariantMap cardShadow(bool dark);
    Q_INVOKABLE static QColor titleColor(bool dark);
    Q_INVOKABLE static QColor messageColor(bool dark);

    // A primary button is filled red when dangerous, else with the theme's `primaryColor`; the
    // others white at 5 % (dark) or grey 100.
    Q_INVOKABLE static QColor buttonFill(bool dark, bool primary, bool danger, const QColor &primaryColor);
    // The far end of the left-to-right danger gradient that starts at the primary colour.
    Q_INVOKABLE static QColor gradientEnd();
    // White on primary buttons; white at 70 % (dark) or black at 54 % on the others.
    Q_INVOKABLE static QColor buttonLabel(bool dark, bool primary);
    // The ink that spreads from a press: light on filled buttons and in dark mode, dark otherwise.
    Q_INVOKABLE static QColor rippleColor(bool dark, bool primary);

    // The mastered-word dialog's badge: a diagonal gradient from the primary colour to this orange.
    Q_INVOKABLE static QColor badgeGradientEnd();
};
