#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// One letter of the Russian alphabet as the course teaches it. Built only from the letter table.
struct RussianLetter
{
    // The capital letter: what is logged and spoken.
    QString letter;
    QString upperCase;
    QString lowerCase;
    // In square brackets, "[a]".
    QString transcription;
    // How to pronounce it, in Chinese.
    QString pronunciationHint;
    // "мама (妈妈)": the Russian word, a blank and the Chinese translation in parentheses.
    QStringList examples;
    // Relative to the assets folder; empty when the letter has no human recording.
    QString humanAudioPath;
    QString machineAudioPath;
    bool isVowel = false;

    bool operator==(const RussianLetter &) const = default;
};

namespace RussianLetters {

// The 33 letters in alphabetical order, read from the bundled letter table once per process.
// Throws BundledDataError when the table cannot be read.
const QList<RussianLetter> &all();
// The same from a given JSON text (tests); `what` names it in errors.
QList<RussianLetter> parse(const QByteArray &json, const QString &what);

// The recordings of a letter by its file stem: "audio/fayingtwo/<stem>.m4a" (human) and
// "audio/zimump3/<stem>.mp3" (machine).
QString humanAudioPath(const QString &fileStem);
QString machineAudioPath(const QString &fileStem);

// The Russian word of an example: the text before the first " (", or the whole text.
QString exampleWord(const QString &example);
// The translation of an example without its closing parenthesis; empty when there is none.
QString exampleTranslation(const QString &example);

// The letter as the pages draw it: index (in the full list), letter, upperCase, lowerCase,
// transcription, hint, isVowel and examples as [{text, word, translation}].
QVariantMap view(const RussianLetter &letter, int index);

} // namespace RussianLetters
