#pragma once

#include <QList>
#include <QMetaProperty>
#include <QObject>
#include <QVariantList>

// The notify signals of an object whose properties are read from state that many places change:
// notify() reads each notifying property the object's own class declares, and emits the notify
// signal of every one whose value differs from the last reading. Properties of the base classes
// and constant ones are left out.
class PropertyNotifier
{
public:
    // Reads the first values; `object` outlives the notifier (it is usually its member).
    explicit PropertyNotifier(QObject *object);

    void notify();

private:
    QObject *m_object;
    QList<QMetaProperty> m_properties;
    QVariantList m_values;
};
