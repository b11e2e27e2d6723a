/*
 * Turns favourites into the items that the looped-listening base class plays and gives that class
 * its log and toast texts. Chosen words are held there as list positions, which are translated
 * through favourite ids when the list changes.
 */
#include "favorite_words_brainwash_service.h"

namespace {

LoopedListeningPolicy favoritesPolicy()
{
    LoopedListeningPolicy policy;
    policy.logTag = QStringLiteral("FavoriteWordsBrainwashService");
    policy.noItemsToast = QStringLiteral("没有可用的收藏单词");
    policy.nothingToPlayToast = QStringLiteral("没有可用的收藏单词进行洗脑训练");
    policy.finishedToast = QStringLiteral("已完成收藏单词的洗脑训练");
    policy.itemNoun = QStringLiteral("收藏单词");
    policy.failureLevel = LogLevel::error;
    policy.preloadStep = QStringLiteral("_preloadAudios");
    return policy;
}

} // namespace

FavoriteWordsBrainwashService::FavoriteWordsBrainwashService(QObject *parent) : LoopedListeningService(favoritesPolicy(), parent) {}

void FavoriteWordsBrainwashService::startBrainwash(const QList<FavoriteWordResponse> &favoriteWords, const QSet<int> &selection)
{
    QList<LoopedListeningItem> items;
    items.reserve(favoriteWords.size());
    for (const FavoriteWordResponse &word : favoriteWords)
        items.append({word.wordText, word.translation, QString::number(word.id)});
    // Kept in the same order as the items, so one index fits both lists. An empty list leaves the
    // words of the previous start in place, though startLoop still receives the empty items.
    if (!favoriteWords.isEmpty())
        m_words = favoriteWords;
    startLoop(items, selection);
}

void FavoriteWordsBrainwashService::reresolveSelection(const QList<FavoriteWordResponse> &before,
                                                       const QList<FavoriteWordResponse> &after)
{
    if (selectedIndices().isEmpty())
        return;
    QSet<qint64> ids;
    for (int position : selectedIndices()) {
        // A position outside the old list names no word and is skipped, as indexing with it would
        // be out of bounds.
        if (position >= 0 && position < before.size())
            ids.insert(before[position].id);
    }
    QList<int> positions;
    // With ids 7, 8, 9 before and position 2 chosen, the id kept is 9; after 7 is deleted it is
    // found at position 1. Positions come out ascending, and the list is empty if no chosen word
    // remains.
    for (int i = 0; i < after.size(); ++i) {
        if (ids.contains(after[i].id))
            positions.append(i);
    }
    replaceSelection(positions);
}
