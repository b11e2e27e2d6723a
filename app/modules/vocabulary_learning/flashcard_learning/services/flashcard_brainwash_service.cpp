#include "flashcard_brainwash_service.h"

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
}

QList<QVariantMap> FlashcardBrainwashService::queueItems(const QList<FlashcardData> &cards, const QList<int> &positions,
                                                         bool isSentenceMode)
{
    return LoopedListeningService::queueItems(loopItemsOf(cards, isSentenceMode), positions);
}

void FlashcardBrainwashService::startBrainwash(const QList<FlashcardData> &cards, bool isSentenceMode, const QSet<int> &selection)
{
    startLoop(loopItemsOf(cards, isSentenceMode), selection);
}
