#pragma once

#include <QList>

#include <cstddef>
#include <functional>
#include <utility>

// The random source of the level builds: answers a uniformly drawn index in [0, bound). The default
// draws from an unseeded system generator; tests pass a deterministic one.
using QuestRandomSource = std::function<std::size_t(std::size_t bound)>;

QuestRandomSource defaultQuestRandom();

// Fisher–Yates shuffle of `list` in place with `random`.
template<typename T>
void questShuffle(QList<T> &list, const QuestRandomSource &random)
{
    for (qsizetype i = list.size() - 1; i > 0; --i) {
        const auto j = static_cast<qsizetype>(random(static_cast<std::size_t>(i + 1)));
        if (j != i)
            list.swapItemsAt(i, j);
    }
}
