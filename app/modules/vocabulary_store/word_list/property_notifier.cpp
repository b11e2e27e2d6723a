/*
 * Takes a first reading of the object's notifying properties, then on notify() compares fresh
 * readings with the stored ones.
 */
#include "property_notifier.h"

#include <QMetaObject>

PropertyNotifier::PropertyNotifier(QObject *object) : m_object(object)
{
    const QMetaObject *meta = object->metaObject();
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (property.hasNotifySignal() && !property.isConstant())
            m_properties.append(property);
    }
    for (const QMetaProperty &property : std::as_const(m_properties))
        m_values.append(property.read(object));
}

void PropertyNotifier::notify()
{
    for (int i = 0; i < m_properties.size(); ++i) {
        QVariant value = m_properties.at(i).read(m_object);
        if (value == m_values.at(i))
            continue;
        // Stored before the signal goes out, so a slot that calls notify() again finds this value
        // unchanged and does not emit it twice.
        m_values[i] = std::move(value);
        m_properties.at(i).notifySignal().invoke(m_object, Qt::DirectConnection);
    }
}
