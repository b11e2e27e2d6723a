#include "statistics_card_rows.h"

#include "base/controller/assign_if_changed.h"

#include <QVariantList>

StatisticsCardRows::StatisticsCardRows(QObject *parent) : QObject(parent) {}

void StatisticsCardRows::show(const QVariantMap &cards)
{
    m_header.setRows(cards.value(QStringLiteral("header")).toList());
    m_goal.setRows(cards.value(QStringLiteral("goal")).toList());
    m_growth.setRows(cards.value(QStringLiteral("growth")).toList());
    m_buckets.setRows(cards.value(QStringLiteral("insight")).toMap().value(QStringLiteral("buckets")).toList());
    const QVariantList slotRows = cards.value(QStringLiteral("slots")).toList();
    QString longest;
    for (const QVariant &slot : slotRows) {
        const QString label = slot.toMap().value(QStringLiteral("label")).toString();
        if (label.size() > longest.size())
            longest = label;
    }
    m_slots.setRows(slotRows);
    assignIfChanged(this, m_longestSlotLabel, longest, &StatisticsCardRows::longestSlotLabelChanged);
    QVariantList weeks;
    for (const QVariant &cells : cards.value(QStringLiteral("calendar")).toList())
        weeks.append(QVariantMap{{QStringLiteral("cells"), cells}});
    m_calendar.setRows(weeks);
}
