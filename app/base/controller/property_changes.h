#pragma once

#include <QList>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QObject>
#include <QVariant>

// The notify signals of a state whose properties follow from several members at once (a page
// state that many steps change together): after each change the state calls retell(), which
// reads every notifying property its own class declares, and emits the notify signal of each
// whose value differs from what it last read. capture() takes the first reading, at the end of
// the owner's constructor. A value whose type has no comparison counts as changed every time.
//
//   PropertyChanges m_changes{this};        // member
//   m_changes.capture();                    // end of the constructor
//   m_word = word; m_changes.retell();      // after a change
class PropertyChanges
{
public:
    explicit PropertyChanges(QObject *owner) : m_owner(owner) {}

    void capture()
    {
        const QMetaObject *meta = m_owner->metaObject();
        m_properties.clear();
        m_values.clear();
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            if (!property.hasNotifySignal())
                continue;
            m_properties.append(property);
            m_values.append(property.read(m_owner));
        }
    }

    void retell()
    {
        // Every value is read before any signal goes out, so that a listener sees them all new.
        QList<QMetaMethod> changed;
        for (qsizetype i = 0; i < m_properties.size(); ++i) {
            QVariant now = m_properties.at(i).read(m_owner);
            if (now == m_values.at(i) && now.isValid() == m_values.at(i).isValid())
                continue;
            m_values[i] = std::move(now);
            const QMetaMethod notify = m_properties.at(i).notifySignal();
            if (!changed.contains(notify))
                changed.append(notify);
        }
        for (const QMetaMethod &notify : changed)
            notify.invoke(m_owner, Qt::DirectConnection);
    }

private:
    QObject *m_owner;
    QList<QMetaProperty> m_properties;
    QList<QVariant> m_values;
};
