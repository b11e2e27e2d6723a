#pragma once

#include "modules/home/home_palette.h"

#include <QColor>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The colours of the feeds tab's own cards: the greeting card's blue and the quote card's violet,
// each with its dark look (the home palette).
class FeedsStyle : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit FeedsStyle(QObject *parent = nullptr) : QObject(parent) {}

    // Diagonal stops, first to last.
    Q_INVOKABLE static QVariantList greetingGradient(bool dark)
    {
        return {home_palette::color(QStringLiteral("greetingFrom"), dark), home_palette::color(QStringLiteral("greetingTo"), dark)};
    }
    Q_INVOKABLE static QVariantList quoteGradient(bool dark)
    {
        return {home_palette::color(QStringLiteral("quoteFrom"), dark), home_palette::color(QStringLiteral("quoteTo"), dark)};
    }
    Q_INVOKABLE static QColor quoteText(bool dark) { return home_palette::color(QStringLiteral("quoteText"), dark); }
    Q_INVOKABLE static QColor quoteAccent(bool dark) { return home_palette::color(QStringLiteral("quoteAccent"), dark); }
};
