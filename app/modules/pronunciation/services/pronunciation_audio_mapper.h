#pragma once

#include <QString>
#include <QStringList>

// Where the recordings of a syllable lie among the application's assets: "rupd/<consonant>/<audio
// key>.<extension>", the consonant's preferred extension first.
class PronunciationAudioMapper
{
public:
    PronunciationAudioMapper() = delete;

    // Two asset paths (relative to "assets/") for a syllable of the table, in any letter case;
    // empty for any other text.
    static QStringList getAudioPaths(const QString &syllable);
    // "wav" or "mp3" for a consonant letter; "mp3" for anything else.
    static QString preferredExtension(const QString &consonant);
};
