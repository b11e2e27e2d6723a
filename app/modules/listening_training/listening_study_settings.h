#pragma once

#include <QObject>

// The study setting the dictation reads: ask for a word by its Chinese meaning instead of by its
// sound. Whoever holds the user's study settings registers an implementation in the service
// container and emits `changed`; while none is registered the drill asks by sound.
class ListeningStudySettings : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual bool isListeningSpellingModeMeaning() const = 0;

    // The registered settings, or null.
    static ListeningStudySettings *registered();
    // The registered setting; false without settings or when reading fails.
    static bool spellingModeMeaning();

signals:
    void changed();
};

// The setting held in memory (tests, and hosts that keep it elsewhere).
class FixedListeningStudySettings : public ListeningStudySettings
{
    Q_OBJECT

public:
    explicit FixedListeningStudySettings(bool meaning = false, QObject *parent = nullptr)
        : ListeningStudySettings(parent), m_meaning(meaning)
    {
    }
    bool isListeningSpellingModeMeaning() const override { return m_meaning; }
    void setListeningSpellingModeMeaning(bool value)
    {
        if (m_meaning == value)
            return;
        m_meaning = value;
        emit changed();
    }

private:
    bool m_meaning;
};
