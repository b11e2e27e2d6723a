#pragma once

#include <QObject>
#include <QPointer>

// Whether the notes blocks show: the study setting "笔记：用户笔记" of the signed-in user. The
// study settings controller, when one is registered, hands its observable boolean
// `isWordNoteEnabled` to `follow`; while nothing is followed (or the followed object goes away)
// notes are shown.
class WordNoteSetting : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isWordNoteEnabled READ isWordNoteEnabled NOTIFY isWordNoteEnabledChanged)

public:
    explicit WordNoteSetting(QObject *parent = nullptr) : QObject(parent) {}

    // The process's instance, held by the service container.
    static WordNoteSetting &instance();

    bool isWordNoteEnabled() const;
    // Reads the boolean property `property` of `source` from now on and follows its change
    // signal; null returns to "on".
    void follow(QObject *source, const char *property = "isWordNoteEnabled");

signals:
    void isWordNoteEnabledChanged();

private:
    QPointer<QObject> m_source;
    QByteArray m_property;
    QMetaObject::Connection m_changed;
    QMetaObject::Connection m_destroyed;
};
