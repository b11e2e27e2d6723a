#include "pronunciation_audio_mapper.h"

#include "pronunciation_service.h"

#include "modules/alphabet/russian_letter.h"

#include <QSet>

QString PronunciationAudioMapper::preferredExtension(const QString &consonant)
{
    static const QSet<QString> wav{QStringLiteral("в"), QStringLiteral("ж"), QStringLiteral("л"), QStringLiteral("м"),
                                   QStringLiteral("н"), QStringLiteral("р"), QStringLiteral("ф"), QStringLiteral("х"),
                                   QStringLiteral("ц"), QStringLiteral("ч"), QStringLiteral("ш"), QStringLiteral("щ")};
    return wav.contains(consonant) ? QStringLiteral("wav") : QStringLiteral("mp3");
}

QStringList PronunciationAudioMapper::getAudioPaths(const QString &syllable)
{
    const QString lower = syllable.toLower();
    const auto key = PronunciationService::audioKeys().constFind(lower);
    if (key == PronunciationService::audioKeys().constEnd())
        return {};
    const QString consonant = lower.left(1);
    const QString preferred = preferredExtension(consonant);
    const QString other = preferred == u"mp3" ? QStringLiteral("wav") : QStringLiteral("mp3");
    const QString stem = QStringLiteral("rupd/") + consonant + u'/' + *key + u'.';
    return {stem + preferred, stem + other};
}

QStringList PronunciationAudioMapper::getLetterAudioPaths(const QString &letter)
{
    const QString upper = letter.toUpper();
    for (const RussianLetter &known : RussianLetters::all()) {
        if (known.upperCase != upper)
            continue;
        QStringList paths;
        if (!known.humanAudioPath.isEmpty())
            paths << known.humanAudioPath;
        return paths << known.machineAudioPath;
    }
    return {RussianLetters::humanAudioPath(upper), RussianLetters::machineAudioPath(upper)};
}
