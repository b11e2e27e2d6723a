#pragma once

#include "modules/vocabulary/models/flashcard_data.h"
#include "modules/vocabulary_learning/flashcard_learning/services/flashcard_audio_service.h"
#include "modules/vocabulary_learning/session/learning_speech.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>

// The audio of the cards ahead of the one shown, made ready before the learner gets there. Each
// chain asks through the session's audio service and ends quietly once that is gone.
struct FlashcardAudioAhead
{
    // The first card's word, awaited before the deck shows; how long it took is logged.
    static QCoro::Task<void> firstWord(std::shared_ptr<LearningSpeech> speech, QString word);
    // The words and examples of the second and third cards, all at once on the next turn of the
    // event loop; logged when the last has ended, a failure only logged.
    static void nextTwoWhileLoading(std::shared_ptr<LearningSpeech> speech, QList<FlashcardData> deck);
    // The cards after card `from`, `count` of them, one after the other.
    static QCoro::Task<void> following(QPointer<FlashcardAudioService> audio, QList<FlashcardData> deck, int from,
                                       int count);
    // After a run of fast swipes settled on card `index`: the two cards after it, then the
    // three after those as following() prepares them.
    static QCoro::Task<void> afterSettling(QPointer<FlashcardAudioService> audio, QList<FlashcardData> deck, int index,
                                           bool sentenceMode);
};
