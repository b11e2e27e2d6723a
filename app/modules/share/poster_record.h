#pragma once

#include <QString>
#include <QStringList>

// What one build of a poster drew: every text, and marks of the pieces chosen where there is a
// choice. The poster's layouts and the pieces they stack write to it while they paint.
class PosterRecord
{
public:
    void noteText(const QString &text) { m_texts.append(text); }
    void notePart(const QString &part) { m_parts.append(part); }
    void clear()
    {
        m_texts.clear();
        m_parts.clear();
    }

    const QStringList &texts() const { return m_texts; }
    const QStringList &parts() const { return m_parts; }

private:
    QStringList m_texts;
    QStringList m_parts;
};
