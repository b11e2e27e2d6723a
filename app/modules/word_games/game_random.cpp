/*
 * Draws each bounded number from one generator, seeded by the system or by the caller.
 */
#include "game_random.h"

#include "container.h"

GameRandom::GameRandom() : m_generator(QRandomGenerator::securelySeeded()) {}

GameRandom::GameRandom(quint32 seed) : m_generator(seed) {}

GameRandom &GameRandom::current() { return zf::Container::instance().service<GameRandom>(); }

// n below 1 must not reach the unsigned conversion, where -1 would become 4294967295.
int GameRandom::bounded(int n) { return n < 1 ? 0 : int(m_generator.bounded(quint32(n))); }
