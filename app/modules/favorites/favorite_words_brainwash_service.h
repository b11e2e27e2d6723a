#pragma once

#include "favorite_word_records.h"

#include "services/looped_listening/looped_listening_service.h"

#include <QList>
#include <QSet>

// Looped listening of the favourites route: which favourites are chosen, the repeats per word and
// the speed, whether it is on or paused, and which word, repeat and language play now. The
// settings are taken as given; the selection follows the words through the list's changes.
class FavoriteWordsBrainwashService : public LoopedListeningService
{
    Q_OBJECT

public:
    explicit FavoriteWordsBrainwashService(QObject *parent = nullptr);

    const QList<FavoriteWordResponse> &words() const { return m_words; }

    void startBrainwash(const QList<FavoriteWordResponse> &favoriteWords, const QSet<int> &selection);

    // The selection follows the words, not their positions: after the list changed from `before`
    // to `after` (a category switch, a refresh, a deletion) it is found again by favourite id;
    // words that left the list drop out. Nothing happens while no selection was made.
    void reresolveSelection(const QList<FavoriteWordResponse> &before, const QList<FavoriteWordResponse> &after);

private:
    QList<FavoriteWordResponse> m_words;
};
