/*
 * Wraps Qt's global generator as a random source; bounds 0 and 1 give 0 without a draw.
 */
#include "modules/quest/data/quest_random.h"

#include <QRandomGenerator>

QuestRandomSource defaultQuestRandom()
{
    return [](std::size_t bound) -> std::size_t {
        if (bound <= 1)
            return 0;
        return static_cast<std::size_t>(QRandomGenerator::global()->bounded(static_cast<quint64>(bound)));
    };
}
