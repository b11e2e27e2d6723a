/*
 * Answers whether notes are shown by reading a property of another object by name, and passes that
 * object's change signal on as its own. follow() swaps the source and both connections together.
 */
#include "word_note_setting.h"

#include "container.h"

#include <QMetaMethod>
#include <QMetaProperty>

WordNoteSetting &WordNoteSetting::instance() { return zf::Container::instance().service<WordNoteSetting>(); }

bool WordNoteSetting::isWordNoteEnabled() const
{
    if (!m_source)
        return true;
    // An unknown property gives an invalid QVariant, which counts as on; only a valid value that
    // converts to false hides the notes.
    const QVariant value = m_source->property(m_property.constData());
    return !value.isValid() || value.toBool();
}

void WordNoteSetting::follow(QObject *source, const char *property)
{
    // Read before the source is replaced, so that listeners hear of the swap only if the answer
    // differs.
    const bool before = isWordNoteEnabled();
    disconnect(m_changed);
    disconnect(m_destroyed);
    m_source = source;
    m_property = property;
    if (source) {
        const QMetaObject *meta = source->metaObject();
        const int index = meta->indexOfProperty(property);
        // A property without a notify signal is still read, but its later changes are not
        // announced.
        if (index >= 0 && meta->property(index).hasNotifySignal()) {
            const QMetaMethod changed = meta->property(index).notifySignal();
            const QMetaMethod relay = metaObject()->method(metaObject()->indexOfSignal("isWordNoteEnabledChanged()"));
            m_changed = connect(source, changed, this, relay);
        }
        m_destroyed = connect(source, &QObject::destroyed, this, [this] {
            m_source.clear();
            emit isWordNoteEnabledChanged();
        });
    }
    if (isWordNoteEnabled() != before)
        emit isWordNoteEnabledChanged();
}
