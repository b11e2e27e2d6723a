#pragma once

#include "modules/walkman/models/walkman_models.h"

#include <QList>
#include <QString>

// Turns the loaded words into the flat speech queue of the media session.
class WalkmanQueueBuilder
{
public:
    WalkmanQueueBuilder() = delete;

    // Every word once, from `startIndex` to the end and then from the first word up to it; each
    // word's passes stand together. A start index out of range starts at word 0, a repeat count
    // below 1 counts as 1.
    static QueueBuildResult buildForegroundTtsQueue(const WalkmanConfig &config, int startIndex, const QList<WalkmanWord> &words);
    // The items of one word: `repeatCount` passes of the Russian word, its spelling (when on and
    // not empty), the meaning (unless only the word is read) and the example with its translation
    // (unless skipped); empty texts other than the word itself are left out.
    static QList<WalkmanQueueItem> _buildWordItems(const WalkmanConfig &config, const WalkmanWord &word, int wordIndex);

    // The Cyrillic letters of `word` (А to Я, а to я, Ё, ё) joined by single blanks: Привет! gives
    // "П р и в е т"; "" when none remain.
    static QString letterSpelling(const QString &word);
    // The Cyrillic letters of `word` alone.
    static QStringList cyrillicLetters(const QString &word);
};
