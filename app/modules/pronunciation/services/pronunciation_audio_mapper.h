#pragma once

#include <QString>
#include <QStringList>

// Where the recordings of a syllable lie among the application's assets: "rupd/<consonant>/<audio
// key>.<extension>", the consonant's preferred extension first; and those of a letter, under the
// same names as the alphabet course's.
class PronunciationAudioMapper
{
public:
    PronunciationAudioMapper() = delete;

    // Two asset paths (relative to "assets/") for a syllable of the table, in any letter case;
    // empty for any other text.
    static QStringList getAudioPaths(const QString &syllable);
    // "wav" or "mp3" for a consonant letter; "mp3" for anything else.
    static QString preferredExtension(const QString &consonant);
    // The recordings of a letter of the alphabet, in any case: the human one where the letter has
    // one, then the machine one, named by the alphabet course's file stem (Ё is "E_diaeresis");
    // for any other text the two names made of the text in upper case. Throws BundledDataError
    // when the letter table cannot be read.
    static QStringList getLetterAudioPaths(const QString &letter);
};
