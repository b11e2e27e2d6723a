/*
 * Builds flash cards from the day's learning words and shapes them into the maps and lists that
 * QML reads. The functions work on their arguments alone and keep no state, so the order of calls
 * is free. Data runs one way: cardsOf makes the cards, and cardView and brainwashItems read them
 * without changing them. A selection crosses the QML border through indexSet and comes back
 * through indexList, while emptyState covers the case where there are no cards to show.
 */
#include "flashcard_deck.h"

#include "utils/log_utils.h"

#include <algorithm>

namespace {

void log(const QString &message) { LogUtils::printLog(QStringLiteral("FlashcardController"), message); }

// A missing text and an empty one count the same here.
bool deckHasText(const std::optional<QString> &text) { return text && !text->isEmpty(); }

// An absent optional becomes an empty string, so QML gets a text under the key and not an
// undefined value.
QVariant deckTextOrEmpty(const std::optional<QString> &text) { return text.value_or(QString()); }

} // namespace

QList<FlashcardData> FlashcardDeck::cardsOf(const QList<LearningWordData> &words, bool sentenceMode)
{
    QList<FlashcardData> cards;
    if (words.isEmpty()) {
        log(QStringLiteral("学习单词数据为空，无法创建闪卡"));
        return cards;
    }
    // The total includes words that are skipped below, and the label uses the word's own place.
    // Three words with an invalid second one give the cards "1/3" and "3/3", so a label is not the
    // card's index in the result.
    const int total = int(words.size());
    int skipped = 0;
    for (int i = 0; i < total; ++i) {
        const LearningWordData &word = words.at(i);
        if (word.id.isEmpty() || word.word.isEmpty()) {
            log(QStringLiteral("跳过无效单词: id=%1, word=%2").arg(word.id, word.word));
            ++skipped;
            continue;
        }
        FlashcardData card;
        card.id = word.id;
        if (sentenceMode) {
            // Without an example the card is the word's, its back too; an example whose
            // translation came empty is backed by the word's translation, never by a blank.
            const bool hasExample = deckHasText(word.exampleSentence);
            card.word = hasExample ? *word.exampleSentence : word.word;
            // Copied as it stands, so a sentence card without an example has the word as its text
            // and no sentence. In word mode the field keeps its default.
            card.sentence = word.exampleSentence;
            card.translation = hasExample && deckHasText(word.exampleTranslation) ? *word.exampleTranslation : word.translation;
        } else {
            card.word = word.word;
            card.translation = word.translation;
        }
        card.pronunciation = word.pronunciation;
        card.partOfSpeech = word.partOfSpeech;
        card.exampleSentence = word.exampleSentence;
        card.exampleTranslation = word.exampleTranslation;
        // The explanation lands in the note, which cardView falls back on when the card has no
        // description.
        card.note = word.explanation;
        card.description = word.description;
        card.progressLabel = QStringLiteral("%1/%2").arg(i + 1).arg(total);
        card.difficulty = 1;
        card.isMastered = word.isLearned;
        card.reviewCount = word.reviewCount;
        cards.append(card);
    }
    if (skipped > 0)
        log(QStringLiteral("共跳过 %1 个无效单词").arg(skipped));
    return cards;
}

QVariantMap FlashcardDeck::cardView(const FlashcardData &card)
{
    // The same ten keys are present for each card, whatever it lacks, so the view can read them
    // without checking.
    return {{QStringLiteral("id"), card.id},
            {QStringLiteral("word"), card.word},
            {QStringLiteral("sentence"), deckTextOrEmpty(card.sentence)},
            {QStringLiteral("translation"), card.translation},
            {QStringLiteral("pronunciation"), deckTextOrEmpty(card.pronunciation)},
            {QStringLiteral("partOfSpeech"), deckTextOrEmpty(card.partOfSpeech)},
            {QStringLiteral("exampleSentence"), deckTextOrEmpty(card.exampleSentence)},
            {QStringLiteral("exampleTranslation"), deckTextOrEmpty(card.exampleTranslation)},
            // The back's explanation: the description, else the note.
            {QStringLiteral("description"), card.description ? *card.description : deckTextOrEmpty(card.note)},
            {QStringLiteral("progressLabel"), card.progressLabel}};
}

// An empty map means there is no empty state to show. A given reason wins over both hasWords and
// loading; the review flag matters only when there is no reason.
QVariantMap FlashcardDeck::emptyState(std::optional<LearningEmptyReason> reason, bool hasWords, bool loading, bool review)
{
    if (!reason) {
        if (hasWords || loading)
            return {};
        // No words and no reason (the load failed before an answer): the state's own texts.
        return {{QStringLiteral("type"), review ? 2 : 0}, {QStringLiteral("plain"), true}};
    }
    switch (*reason) {
    case LearningEmptyReason::dailyGoalCompleted:
        return dailyGoalReachedState();
    case LearningEmptyReason::noReviewContent:
        return {{QStringLiteral("type"), 2},
                {QStringLiteral("title"), QStringLiteral("暂无需要复习的闪卡")},
                {QStringLiteral("subtitle"), QStringLiteral("所有卡片都记得很牢固，等待下一次复习提醒吧～")},
                {QStringLiteral("icon"), emptyNoReviewIcon}};
    case LearningEmptyReason::noLearningContent:
        return {{QStringLiteral("type"), 1},
                {QStringLiteral("title"), QStringLiteral("暂无可学习的闪卡内容")},
                {QStringLiteral("subtitle"), QStringLiteral("该词书暂时没有新的卡片，试着切换其他词书或稍后再来。")},
                {QStringLiteral("icon"), emptyNoContentIcon}};
    case LearningEmptyReason::unknown:
        return {{QStringLiteral("type"), 1},
                {QStringLiteral("title"), QStringLiteral("闪卡加载失败")},
                {QStringLiteral("subtitle"), QStringLiteral("可能是网络波动导致，可返回重试或稍后再试。")},
                {QStringLiteral("icon"), emptyLoadFailedIcon}};
    }
    // Reached only by a value outside the four cases. The switch has no default, so a compiler can
    // warn when a new reason is added without its own state.
    return {};
}

QVariantList FlashcardDeck::brainwashItems(const QList<FlashcardData> &cards)
{
    // A card with a blank word keeps its row and is only marked as not selectable. Row numbers
    // therefore stay equal to card indices, which a selection relies on.
    QVariantList items;
    for (const FlashcardData &card : cards)
        items.append(QVariantMap{{QStringLiteral("word"), card.word},
                                 {QStringLiteral("translation"), card.translation},
                                 {QStringLiteral("selectable"), !card.word.isEmpty()}});
    return items;
}

QSet<int> FlashcardDeck::indexSet(const QVariantList &list)
{
    // Duplicates collapse: [3, 1, 3] becomes {1, 3}. The list must hold numbers, because toInt
    // gives 0 for a value it cannot convert, and 0 is a real index.
    QSet<int> set;
    for (const QVariant &value : list)
        set.insert(value.toInt());
    return set;
}

QVariantList FlashcardDeck::indexList(const QSet<int> &set)
{
    QList<int> sorted(set.begin(), set.end());
    // QSet has no fixed order, so without the sort the same selection could come out differently
    // from one call to the next.
    std::sort(sorted.begin(), sorted.end());
    QVariantList list;
    for (int index : sorted)
        list.append(index);
    return list;
}
