#pragma once

#include "base/model/variant_list_model.h"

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
    // The tiles of the rows the page repeats, each with the roles title, subtitle and icon and the
    // whole tile as "row"; the dashboard reads its four modes (and the fifth, the store) by place.
    Q_PROPERTY(QAbstractItemModel *quickEntries READ quickEntryRows CONSTANT)
    Q_PROPERTY(QVariantList studyModes READ studyModes CONSTANT)
    Q_PROPERTY(QAbstractItemModel *features READ featureRows CONSTANT)
    Q_PROPERTY(QAbstractItemModel *tools READ toolRows CONSTANT)

public:
    static constexpr auto modeSwitchDelay = std::chrono::milliseconds(100);

    explicit HomeSections(QObject *parent = nullptr);

    static QVariantList quickEntries();
    static QVariantList studyModes();
    static QVariantList features();
    static QVariantList tools();

    QAbstractItemModel *quickEntryRows() { return &m_quickEntries; }
    QAbstractItemModel *featureRows() { return &m_features; }
    QAbstractItemModel *toolRows() { return &m_tools; }

    // Runs the tile's action.
    Q_INVOKABLE void activate(const QVariantMap &tile);

private:
    VariantListModel m_quickEntries{{"title", "subtitle", "icon"}};
    VariantListModel m_features{{"title", "subtitle", "icon"}};
    VariantListModel m_tools{{"title", "subtitle", "icon"}};
};
