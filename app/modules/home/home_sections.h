#pragma once

#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <chrono>

// The four navigation sections of the first tab (quick entries, the word-learning dashboard, the
// feature cards and the tool grid): their tiles and what a tap on one does. A tile is a map of
// title, subtitle, icon (a Material Icons ligature name), accent colour and one action: "route" (opened by name), "tab"
// (a home tab selected), "mode" (the word-book tab switched to a learning mode) or "store".
class HomeSections : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList quickEntries READ quickEntries CONSTANT)
    Q_PROPERTY(QVariantList studyModes READ studyModes CONSTANT)
    Q_PROPERTY(QVariantList features READ features CONSTANT)
    Q_PROPERTY(QVariantList tools READ tools CONSTANT)

public:
    static constexpr auto modeSwitchDelay = std::chrono::milliseconds(100);

    explicit HomeSections(QObject *parent = nullptr) : QObject(parent) {}

    static QVariantList quickEntries();
    static QVariantList studyModes();
    static QVariantList features();
    static QVariantList tools();

    // Runs the tile's action.
    Q_INVOKABLE void activate(const QVariantMap &tile);
};
