/*
 * Hands each list of a cards map to its own list model, a missing key counting as an empty list.
 */
#include "statistics_card_rows.h"

#include <QVariantList>

StatisticsCardRows::StatisticsCardRows(QObject *parent) : QObject(parent) {}

void StatisticsCardRows::show(const QVariantMap &cards)
{
    m_header.setRows(cards.value(QStringLiteral("header")).toList());
    m_goal.setRows(cards.value(QStringLiteral("goal")).toList());
    m_growth.setRows(cards.value(QStringLiteral("growth")).toList());
    m_buckets.setRows(cards.value(QStringLiteral("insight")).toMap().value(QStringLiteral("buckets")).toList());
    m_slots.setRows(cards.value(QStringLiteral("slots")).toList());
    // Each week arrives as a bare list, so it is wrapped in a map under "cells", the calendar
    // model's single role.
    QVariantList weeks;
    for (const QVariant &cells : cards.value(QStringLiteral("calendar")).toList())
        weeks.append(QVariantMap{{QStringLiteral("cells"), cells}});
    m_calendar.setRows(weeks);
}
