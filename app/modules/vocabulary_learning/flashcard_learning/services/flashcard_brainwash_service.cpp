/*
 * Turns flash cards into items for the shared listening loop and passes the loop's state on to the
 * views. The base class does the playing, the queue and the repeats; this class supplies its
 * policy and item lists. Whatever changes in the loop arrives as one general signal, on which a
 * fresh snapshot of the state is compared with the previous one, so that notifications can go out
 * per property.
 */
#include "flashcard_brainwash_service.h"

#include "modules/vocabulary_learning/session/tell_changes.h"

#include <utility>

namespace {

LoopedListeningPolicy flashcardPolicy()
{
    LoopedListeningPolicy policy;
    policy.logTag = QStringLiteral("FlashcardBrainwashService");
    policy.noItemsToast = QStringLiteral("没有可用的单词");
    policy.nothingToPlayToast = QStringLiteral("没有可用的单词进行洗脑训练");
    policy.finishedToast = QStringLiteral("已完成所有单词的洗脑训练");
    policy.itemNoun = QStringLiteral("单词");
    policy.clampSettings = true;
    policy.readQueuePositionOnStart = true;
    policy.logSteps = true;
    return policy;
}

QList<LoopedListeningItem> loopItemsOf(const QList<FlashcardData> &cards, bool isSentenceMode)
{
    // Each card gives exactly one item, even when its text is empty, so an index into the items is
    // also an index into the cards; queueItems relies on this for its positions. In sentence mode
    // a card without a sentence gets an empty Russian text and does not fall back to its word.
    QList<LoopedListeningItem> items;
    items.reserve(cards.size());
    for (const FlashcardData &card : cards)
        items.append({isSentenceMode ? card.sentence.value_or(QString()) : card.word, card.translation, card.id});
    return items;
}

} // namespace

FlashcardBrainwashService::FlashcardBrainwashService(QObject *parent) : LoopedListeningService(flashcardPolicy(), parent)
{
    // The loop's state map is re-read by the views whenever the queue moves.
    connect(this, &LoopedListeningService::queueMoved, this, &LoopedListeningService::changed);
    connect(this, &LoopedListeningService::currentWordChanged, this, &FlashcardBrainwashService::currentCardChanged);
    connect(this, &LoopedListeningService::finished, this, &FlashcardBrainwashService::finishedAll);
    connect(this, &LoopedListeningService::changed, this, &FlashcardBrainwashService::_notifyChanges);
    // The baseline for the first comparison. The numbers and flags of Shown have no initial values
    // of their own, so this must be filled before _notifyChanges runs.
    m_shown = _shown();
}

FlashcardBrainwashService::Shown FlashcardBrainwashService::_shown() const
{
    // The values are matched to the fields of Shown by position. Swapping two neighbours of the
    // same type, such as the word index and the repeat index, would still compile and notify for
    // the wrong property.
    return {isBrainwashMode(),           isBrainwashPaused(),       brainwashRepeatCount(),
            brainwashPlaybackSpeed(),    brainwashCurrentWordIndex(), brainwashCurrentRepeat(),
            brainwashIsPlayingRussian(), brainwashCurrentText(),    brainwashSelectedCount(),
            getBackgroundPlaybackInfo()};
}

void FlashcardBrainwashService::_notifyChanges()
{
    const Shown now = _shown();
    // Taken before any signal goes out: a listener that changes the loop again is told anew.
    const Shown before = std::exchange(m_shown, now);
    tellChanges(this, before, now,
                Told{&Shown::isBrainwashMode, &FlashcardBrainwashService::isBrainwashModeChanged},
                Told{&Shown::isBrainwashPaused, &FlashcardBrainwashService::isBrainwashPausedChanged},
                Told{&Shown::brainwashRepeatCount, &FlashcardBrainwashService::brainwashRepeatCountChanged},
                Told{&Shown::brainwashPlaybackSpeed, &FlashcardBrainwashService::brainwashPlaybackSpeedChanged},
                Told{&Shown::brainwashCurrentWordIndex, &FlashcardBrainwashService::brainwashCurrentWordIndexChanged},
                Told{&Shown::brainwashCurrentRepeat, &FlashcardBrainwashService::brainwashCurrentRepeatChanged},
                Told{&Shown::brainwashIsPlayingRussian, &FlashcardBrainwashService::brainwashIsPlayingRussianChanged},
                Told{&Shown::brainwashCurrentText, &FlashcardBrainwashService::brainwashCurrentTextChanged},
                Told{&Shown::brainwashSelectedCount, &FlashcardBrainwashService::brainwashSelectedCountChanged},
                Told{&Shown::status, &FlashcardBrainwashService::statusChanged});
}

QList<QVariantMap> FlashcardBrainwashService::queueItems(const QList<FlashcardData> &cards, const QList<int> &positions,
                                                         bool isSentenceMode)
{
    // The qualification is needed: this class's queueItems hides the base's function of the same
    // name.
    return LoopedListeningService::queueItems(loopItemsOf(cards, isSentenceMode), positions);
}

void FlashcardBrainwashService::startBrainwash(const QList<FlashcardData> &cards, bool isSentenceMode, const QSet<int> &selection)
{
    startLoop(loopItemsOf(cards, isSentenceMode), selection);
}
