#pragma once

#include "modules/vocabulary/models/flashcard_data.h"
#include "modules/vocabulary_learning/session/learning_speech.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>
#include <optional>

// Speaks the cards of a flash-card session: the card shown or turned over by itself (auto-play),
// the word, sentence or example on request, and the audio of the coming cards ahead of time. Of
// several auto-plays started in quick succession only the last one speaks (a generation counter);
// while a play the learner asked for runs, no auto-play speaks.
class FlashcardAudioService : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds firstWordDelay{100};
    static constexpr std::chrono::milliseconds autoPlayDelay{250};
    static constexpr std::chrono::milliseconds backSideDelay{50};
    static constexpr std::chrono::milliseconds repeatDebounce{500};
    static constexpr std::chrono::milliseconds pollInterval{100};
    static constexpr int startPolls = 20;
    static constexpr int endPolls = 300;
    static constexpr std::chrono::milliseconds neverStartedWait{3000};

    explicit FlashcardAudioService(std::shared_ptr<LearningSpeech> speech = LearningSpeech::make(), QObject *parent = nullptr);
    ~FlashcardAudioService() override;

    QCoro::Task<void> autoPlayFirstWord(std::optional<FlashcardData> card);
    QCoro::Task<void> autoPlayCurrentWord(std::optional<FlashcardData> card);
    QCoro::Task<void> autoPlayOnBackSideIfNeeded(std::optional<FlashcardData> card);
    QCoro::Task<void> playWordAudio(std::optional<FlashcardData> card, bool isSentenceMode);
    QCoro::Task<void> playExampleAudio(std::optional<FlashcardData> card);
    QCoro::Task<void> playAudio(QString text, QString language);
    QCoro::Task<void> stopAudio();
    void cancelPendingAutoPlay();
    QCoro::Task<bool> ensureAudioReady(FlashcardData card, bool useSentence);
    QCoro::Task<void> preloadAndEnsureNextCardReady(QList<FlashcardData> deck, int index);
    QCoro::Task<void> preloadAudios(QList<FlashcardData> deck);

    bool isPlaying() const { return m_isPlaying; }
    QString currentPlayingText() const { return m_currentPlayingText; }
    int autoPlayGeneration() const { return m_generation; }
    LearningSpeech &speech() const { return *m_speech; }
    const std::shared_ptr<LearningSpeech> &sharedSpeech() const { return m_speech; }

    // The front-side mute of the signed-in user ("flashcardFrontMuteAutoplay"); false when unset
    // or unreadable.
    static bool isFlashcardFrontAutoplayMuted();
    // The spoken text of a card: its sentence when asked for and present, else its front text.
    static QString spokenText(const FlashcardData &card, bool useSentence);

signals:
    void changed();

private:
    QCoro::Task<void> _waitForTtsCompletion(QString text);
    void _setPlaying(bool playing, const QString &text);

    std::shared_ptr<LearningSpeech> m_speech;
    bool m_isPlaying = false;
    QString m_currentPlayingText;
    int m_generation = 0;
    std::optional<QDateTime> m_lastAutoPlayTime;
    std::optional<QString> m_lastAutoPlayWord;
};
