/*
 * Turns the bundled JSON letter table into RussianLetter values and prepares them for the pages.
 * Both all() and parse() go through lettersOf, which builds the list entry by entry; an exception
 * from one entry means no list at all. Example texts stay whole in the letter and are split into
 * word and translation only on request, as view does.
 */
#include "russian_letter.h"

#include "global/services/bundled_data.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QVariantList>

namespace {

// The blank is part of the separator, so a parenthesis directly after a word does not split the
// text.
const QString kSeparator = QStringLiteral(" (");

RussianLetter letterFrom(const QJsonObject &entry, const QString &where)
{
    using BundledData::requireString;
    RussianLetter letter;
    letter.letter = requireString(entry, QStringLiteral("letter"), where);
    letter.upperCase = letter.letter;
    letter.lowerCase = requireString(entry, QStringLiteral("lowerCase"), where);
    letter.transcription = requireString(entry, QStringLiteral("transcription"), where);
    letter.pronunciationHint = requireString(entry, QStringLiteral("pronunciationHint"), where);
    // An absent flag reads as false, so a vowel has to be marked in the table.
    letter.isVowel = entry.value(u"isVowel").toBool();
    const QString stem = requireString(entry, QStringLiteral("fileStem"), where);
    // Here an absent flag counts as true; only a written false leaves humanAudioPath empty.
    if (entry.value(u"humanRecording").toBool(true))
        letter.humanAudioPath = RussianLetters::humanAudioPath(stem);
    letter.machineAudioPath = RussianLetters::machineAudioPath(stem);
    const QJsonValue examples = entry.value(u"examples");
    // A missing list fails here as well, since an absent value is not an array; an empty list
    // passes.
    if (!examples.isArray())
        throw BundledDataError((where + QStringLiteral(": examples is not a list")).toStdString());
    for (const QJsonValue &example : examples.toArray()) {
        if (!example.isString())
            throw BundledDataError((where + QStringLiteral(": an example is not a text")).toStdString());
        letter.examples << example.toString();
    }
    return letter;
}

QList<RussianLetter> lettersOf(const QJsonValue &document, const QString &what)
{
    const QJsonValue list = document.toObject().value(u"letters");
    if (!list.isArray())
        throw BundledDataError((what + QStringLiteral(": no letter list")).toStdString());
    QList<RussianLetter> letters;
    const QJsonArray entries = list.toArray();
    // Letters keep the table's order, which callers rely on for the index. Errors count places
    // from 1, so entry 0 is named "letter 1".
    for (qsizetype i = 0; i < entries.size(); ++i)
        letters << letterFrom(entries.at(i).toObject(), what + QStringLiteral(" letter ") + QString::number(i + 1));
    return letters;
}

} // namespace

namespace RussianLetters {

const QList<RussianLetter> &all()
{
    // Initialised on the first call, once even when threads race. If reading throws, the static
    // stays uninitialised and the next call tries again.
    static const QList<RussianLetter> letters = [] {
        const QString path = QStringLiteral(":/alphabet/data/alphabet_letters.json");
        return lettersOf(BundledData::readJson(path), path);
    }();
    return letters;
}

QList<RussianLetter> parse(const QByteArray &json, const QString &what)
{
    return lettersOf(BundledData::parseJson(json, what), what);
}

QString humanAudioPath(const QString &fileStem) { return QStringLiteral("audio/fayingtwo/") + fileStem + QStringLiteral(".m4a"); }

QString machineAudioPath(const QString &fileStem) { return QStringLiteral("audio/zimump3/") + fileStem + QStringLiteral(".mp3"); }

QString exampleWord(const QString &example)
{
    const qsizetype at = example.indexOf(kSeparator);
    return at < 0 ? example : example.left(at);
}

QString exampleTranslation(const QString &example)
{
    const qsizetype at = example.indexOf(kSeparator);
    if (at < 0)
        return {};
    // In "мама (妈妈)" the separator is at 4 and two characters long, so the rest starts at 6 as
    // "妈妈)".
    QString rest = example.mid(at + kSeparator.size());
    // Only one closing parenthesis goes, so a nested pair inside the translation stays whole; a
    // text lacking it is kept as it is.
    if (rest.endsWith(u')'))
        rest.chop(1);
    return rest;
}

QVariantMap view(const RussianLetter &letter, int index)
{
    QVariantList examples;
    for (const QString &example : letter.examples)
        examples << QVariantMap{{QStringLiteral("text"), example},
                                {QStringLiteral("word"), exampleWord(example)},
                                {QStringLiteral("translation"), exampleTranslation(example)}};
    return {{QStringLiteral("index"), index},
            {QStringLiteral("letter"), letter.letter},
            {QStringLiteral("upperCase"), letter.upperCase},
            {QStringLiteral("lowerCase"), letter.lowerCase},
            {QStringLiteral("transcription"), letter.transcription},
            {QStringLiteral("hint"), letter.pronunciationHint},
            {QStringLiteral("isVowel"), letter.isVowel},
            {QStringLiteral("examples"), examples}};
}

} // namespace RussianLetters
