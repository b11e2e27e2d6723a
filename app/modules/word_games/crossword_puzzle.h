#pragma once

#include "game_word.h"

#include <QList>
#include <QString>

class GameRandom;

// One square of the crossword grid.
struct CrosswordCell
{
    QString letter; // the answer's letter, empty on a block
    QString input; // what the player typed, empty when nothing
    bool isBlock = true;
    bool isSelected = false;
    // The placed words through this square (two at a crossing), in placing order.
    QList<int> wordIndices;
};

// A word laid into the grid.
struct CrosswordWordInfo
{
    GameWord gameWord;
    int row = 0;
    int col = 0;
    bool isHorizontal = true;
    bool isSolved = false;

    // The answer: the word's Cyrillic letters (а–я, ё, in either case) in upper case; stress
    // marks, spaces, hyphens, Latin letters and digits go.
    static QString cleanWord(const QString &word);
    QString answer() const { return cleanWord(gameWord.word); }
    int length() const { return int(answer().size()); }
    // The square of letter `k`.
    int rowAt(int k) const { return isHorizontal ? row : row + k; }
    int colAt(int k) const { return isHorizontal ? col + k : col; }
};

using CrosswordGrid = QList<QList<CrosswordCell>>;

// The crossword's layout: up to eight words across and down a 12 by 12 grid, each new word
// crossing a placed one at a shared letter, with blocks around every word.
class CrosswordPuzzle
{
public:
    static constexpr int size = 12;
    static constexpr int maxWords = 8;
    static constexpr int tries = 20;

    CrosswordGrid grid = freshGrid();
    QList<CrosswordWordInfo> placedWords;

    static CrosswordGrid freshGrid();
    // The best of up to 20 tries (the most words; the earlier on a tie), stopping at 8.
    static CrosswordPuzzle generateBest(const QList<GameWord> &words, GameRandom &random);
    // One try: the first word centred across row 6, the others crossing placed ones.
    static CrosswordPuzzle tryGenerate(const QList<GameWord> &words, GameRandom &random);

    // Whether `answer` fits from (row, col) in the direction: inside the grid, the same letter
    // where it meets one, no letter beside its own squares and blocks just before and after it.
    bool canPlace(const QString &answer, int row, int col, bool horizontal) const;
    void placeWord(const CrosswordWordInfo &word);

    // A letter typed into a square: Е is taken for Ё (the keyboard has none).
    static bool matches(const QString &input, const QString &letter);
};
