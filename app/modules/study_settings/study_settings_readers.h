#pragma once

#include "base/controller/property_changes.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

class StudySettingsController;

// What the other features read of the study settings: the live store while one is registered,
// else the values stored for the current user (the store would load the same). `changed` follows
// every change of the store, and its arrival and departure; the property tells its own change.
class StudySettingsReaders : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isWordNoteEnabled READ isWordNoteEnabled NOTIFY isWordNoteEnabledChanged)

public:
    explicit StudySettingsReaders(QObject *parent = nullptr) : QObject(parent)
    {
        connect(this, &StudySettingsReaders::changed, this, [this] { m_changes.retell(); });
        m_changes.capture();
    }

    // The process's instance, held by the service container.
    static StudySettingsReaders &instance();
    // Puts the readers of the dictionary, the learning views, listening training and word notes
    // in place, and the word-book tab's preview switch.
    static void install();

    static bool boolValue(const QString &name);
    bool isWordNoteEnabled() const { return boolValue(QStringLiteral("wordNoteEnabled")); }

    // A store has been registered: its changes are followed from now on.
    void attach(StudySettingsController *store);

signals:
    void changed();
    void isWordNoteEnabledChanged();

private:
    QPointer<StudySettingsController> m_store;
    PropertyChanges m_changes{this};
};
