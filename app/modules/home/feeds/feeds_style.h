#pragma once

#include <QColor>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The colours of the feeds tab's own cards: the greeting card's blue and the quote card's violet,
// each with its dark look.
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
        return dark ? QVariantList{QColor(0xFF1E3A8A), QColor(0xFF0E7490)} : QVariantList{QColor(0xFF3B82F6), QColor(0xFF60A5FA)};
    }
    Q_INVOKABLE static QVariantList quoteGradient(bool dark)
    {
        return dark ? QVariantList{QColor(0xFF4C1D95), QColor(0xFF6D28D9)} : QVariantList{QColor(0xFFE0F2FE), QColor(0xFFEDE9FE)};
    }
    Q_INVOKABLE static QColor quoteText(bool dark) { return dark ? QColor(0xFFF5F3FF) : QColor(0xFF3B0764); }
    Q_INVOKABLE static QColor quoteAccent(bool dark) { return dark ? QColor(0xFFC4B5FD) : QColor(0xFF7C3AED); }
};
