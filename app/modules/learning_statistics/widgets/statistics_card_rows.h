#pragma once

#include "base/model/variant_list_model.h"

#include <QAbstractItemModel>
#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The rows the statistics cards repeat, each list of statistics_cards::cardsView as a list model
// with a role per field: the header figures, the goal and growth rows, the duration buckets, the
// time slots and the calendar's weeks.
// show() puts a new cardsView in; a list of the same length changes its rows in place, so these
// hold no delegate that plays an entrance (the tiles fade in with each new list and stay a list).
class StatisticsCardRows : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the statistics controller's")
    // value, caption, icon.
    Q_PROPERTY(QAbstractItemModel *header READ headerModel CONSTANT)
    // label, valueText, percent, fraction, accent.
    Q_PROPERTY(QAbstractItemModel *goal READ goalModel CONSTANT)
    // label, valueText, trend ("up", "down" or "none"), accent.
    Q_PROPERTY(QAbstractItemModel *growth READ growthModel CONSTANT)
    // label, daysText, fraction, accent.
    Q_PROPERTY(QAbstractItemModel *buckets READ bucketModel CONSTANT)
    // label, color, fraction, wordsText, percentText.
    Q_PROPERTY(QAbstractItemModel *timeSlots READ slotModel CONSTANT)
    // cells: the row's days, [{dayText, learned, opacity, tooltip}].
    Q_PROPERTY(QAbstractItemModel *calendar READ calendarModel CONSTANT)

public:
    explicit StatisticsCardRows(QObject *parent = nullptr);

    void show(const QVariantMap &cards);

    QAbstractItemModel *headerModel() { return &m_header; }
    QAbstractItemModel *goalModel() { return &m_goal; }
    QAbstractItemModel *growthModel() { return &m_growth; }
    QAbstractItemModel *bucketModel() { return &m_buckets; }
    QAbstractItemModel *calendarModel() { return &m_calendar; }
    QAbstractItemModel *slotModel() { return &m_slots; }
private:
    VariantListModel m_header{{"value", "caption", "icon"}};
    VariantListModel m_goal{{"label", "valueText", "percent", "fraction", "accent"}};
    VariantListModel m_growth{{"label", "valueText", "trend", "accent"}};
    VariantListModel m_buckets{{"label", "daysText", "fraction", "accent"}};
    VariantListModel m_slots{{"label", "color", "fraction", "wordsText", "percentText"}};
    VariantListModel m_calendar{{"cells"}};
};
