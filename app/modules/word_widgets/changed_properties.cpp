/*
 * Compares each property a class declares with the value last told, stores the differences, then
 * emits the notify signals they need.
 */
#include "changed_properties.h"

#include <QMetaMethod>
#include <QMetaProperty>
#include <QSet>

void notifyChangedProperties(QObject *object, const QMetaObject &meta, QHash<int, QVariant> &shown)
{
    QList<QMetaMethod> changed;
    QSet<int> seen;
    // Starts at the class's own properties; inherited ones are left out.
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        if (!property.hasNotifySignal())
            continue;
        QVariant value = property.read(object);
        const auto known = shown.constFind(i);
        if (known != shown.cend() && *known == value)
            continue;
        shown.insert(i, std::move(value));
        if (!seen.contains(property.notifySignalIndex())) {
            seen.insert(property.notifySignalIndex());
            changed.append(property.notifySignal());
        }
    }
    // Emitted after the loop, so a slot that leads back here compares with complete new values.
    for (const QMetaMethod &signal : changed)
        signal.invoke(object, Qt::DirectConnection);
}
