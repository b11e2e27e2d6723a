#pragma once

#include "modules/alphabet/russian_letter.h"

#include <QList>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

class TtsPlaybackDevice;
class WalkmanSpeech;

// Spells a word letter by letter: each letter's recording from the alphabet's assets first, the
// speech service for a letter whose recording is missing or does not play.
class WalkmanLetterSpellingService : public QObject
{
    Q_OBJECT
public:
    // The longest wait for one letter's recording to end.
    static constexpr auto letterTimeout = std::chrono::seconds(120);

    using PlayerMaker = std::function<std::unique_ptr<TtsPlaybackDevice>()>;
    // Which player the next services make (tests); empty restores the asset player.
    static void setPlayerMaker(PlayerMaker maker);

    explicit WalkmanLetterSpellingService(WalkmanSpeech *speech, QObject *parent = nullptr);
    ~WalkmanLetterSpellingService() override;

    // The Cyrillic letters of `word` joined by single blanks; "" for none.
    static QString buildRussianLetterSpelling(const QString &word);
    // True when at least one letter was heard. A `stop` (or `dispose`) while it runs ends it
    // before its next letter, answering false.
    QCoro::Task<bool> playLetterSpellingSequence(QString word, double speed = 1.0);
    // The recording of `letter` for the alphabet's pronunciation type, or none.
    std::optional<QString> findLetterAudioAsset(const QString &letter) const;
    bool ensureAlphabetResources();
    void dispose();

    // Stops a recording that is playing and ends a sequence that runs.
    void stop();
    // Changes with every `stop` and `dispose`: a caller that saw it change while a sequence ran
    // knows the spelling was cut short.
    quint64 runId() const { return m_run; }

private:
    QCoro::Task<bool> playAsset(QString path);

    WalkmanSpeech *m_speech;
    std::unique_ptr<TtsPlaybackDevice> m_letterPlayer;
    std::optional<QList<RussianLetter>> m_cachedLetters;
    std::optional<QString> m_cachedPronunciationType;
    quint64 m_run = 0;
};
