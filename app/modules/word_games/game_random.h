#pragma once

#include <QList>
#include <QRandomGenerator>

#include <optional>
#include <utility>

// The one random source of the word games: every draw and shuffle of a game goes through it, so
// a test seeds it once (by registering a seeded one in the container) and the games repeat.
class GameRandom
{
public:
    // Unseeded: from the system's entropy.
    GameRandom();
    explicit GameRandom(quint32 seed);

    // The registered one, else a process-wide unseeded one.
    static GameRandom &current();

    // Uniform in 0 .. n - 1; 0 for n below 1.
    int bounded(int n);
    // true or false, each with the same chance.
    bool coin() { return bounded(2) == 1; }

    // Every order with the same chance (Fisher-Yates).
    template<typename T>
    void shuffle(QList<T> &items)
    {
        for (qsizetype i = items.size() - 1; i > 0; --i)
            items.swapItemsAt(i, bounded(int(i) + 1));
    }

private:
    QRandomGenerator m_generator;
};
