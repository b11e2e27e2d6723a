/*
 * Lays a crossword out of a word list by random greedy attempts. generateBest calls tryGenerate
 * repeatedly and keeps the puzzle with the most words; an attempt puts a long word in the middle
 * row and hangs others on letters they share with placed words. canPlace decides whether a
 * position is allowed, and placeWord then writes without checking, so a crossing word must pass
 * the first before the second.
 */
#include "crossword_puzzle.h"

#include "game_random.h"

#include <algorithm>

QString CrosswordWordInfo::cleanWord(const QString &word)
{
    QString answer;
    for (const QChar c : word) {
        const char16_t u = c.unicode();
        // ё and Ё lie outside the two letter ranges and need their own tests. Hyphens, spaces and
        // stress marks drop out: кто-то becomes КТОТО.
        if ((u >= u'а' && u <= u'я') || (u >= u'А' && u <= u'Я') || u == u'ё' || u == u'Ё')
            answer.append(c);
    }
    return answer.toUpper();
}

CrosswordGrid CrosswordPuzzle::freshGrid()
{
    return CrosswordGrid(size, QList<CrosswordCell>(size));
}

bool CrosswordPuzzle::matches(const QString &input, const QString &letter)
{
    if (input == letter)
        return true;
    // This works one way only: Е passes for Ё, but Ё does not pass for Е.
    return letter == QStringLiteral("Ё") && input == QStringLiteral("Е");
}

bool CrosswordPuzzle::canPlace(const QString &answer, int row, int col, bool horizontal) const
{
    const int length = int(answer.size());
    if (row < 0 || col < 0)
        return false;
    // Keeps the loop below inside the grid. With size 12, a 5-letter word fits from column 7 (7 +
    // 5 = 12) but not from 8.
    if (horizontal ? col + length > size : row + length > size)
        return false;
    auto isBlock = [this](int r, int c) { return r < 0 || c < 0 || r >= size || c >= size || grid[r][c].isBlock; };
    for (int k = 0; k < length; ++k) {
        const int r = horizontal ? row : row + k;
        const int c = horizontal ? col + k : col;
        const CrosswordCell &cell = grid[r][c];
        // A filled square is a crossing: the letters must agree, and its side neighbours are not
        // tested, since the crossed word may occupy them.
        if (!cell.isBlock) {
            if (cell.letter != QString(answer.at(k)))
                return false;
            continue;
        }
        // A newly filled square must have blocks on both sides, or its letter would join a
        // neighbouring word. Squares off the grid count as blocks, so a word may run along the
        // edge.
        if (horizontal ? !isBlock(r - 1, c) || !isBlock(r + 1, c) : !isBlock(r, c - 1) || !isBlock(r, c + 1))
            return false;
    }
    if (horizontal ? !isBlock(row, col - 1) || !isBlock(row, col + length) : !isBlock(row - 1, col) || !isBlock(row + length, col))
        return false;
    return true;
}

void CrosswordPuzzle::placeWord(const CrosswordWordInfo &word)
{
    // Taken before the append, so it equals the word's position in placedWords; a square at a
    // crossing collects the index of each word through it.
    const int index = int(placedWords.size());
    const QString answer = word.answer();
    for (int k = 0; k < answer.size(); ++k) {
        CrosswordCell &cell = grid[word.rowAt(k)][word.colAt(k)];
        cell.letter = answer.at(k);
        cell.isBlock = false;
        cell.wordIndices << index;
    }
    placedWords << word;
}

CrosswordPuzzle CrosswordPuzzle::tryGenerate(const QList<GameWord> &words, GameRandom &random)
{
    CrosswordPuzzle puzzle;
    // A word without a single Cyrillic letter has nothing to place.
    QList<GameWord> sorted;
    for (const GameWord &word : words)
        if (!CrosswordWordInfo::cleanWord(word.word).isEmpty())
            sorted << word;
    if (sorted.isEmpty())
        return puzzle;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const GameWord &a, const GameWord &b) { return a.word.size() > b.word.size(); });
    int first = sorted.size() <= 3 ? 0 : random.bounded(3);
    // A first word longer than the grid gives way to the longest word that fits, so that a book
    // whose longest words are all too long still gets a puzzle.
    const auto fits = [](const GameWord &word) { return CrosswordWordInfo::cleanWord(word.word).size() <= size; };
    if (!fits(sorted.at(first))) {
        const auto longest = std::find_if(sorted.cbegin(), sorted.cend(), fits);
        if (longest == sorted.cend())
            return puzzle;
        first = int(longest - sorted.cbegin());
    }
    QList<GameWord> toAdd = sorted;
    const GameWord firstWord = toAdd.takeAt(first);
    random.shuffle(toAdd);

    const QString firstAnswer = CrosswordWordInfo::cleanWord(firstWord.word);
    // Centred in the row: with size 12, five letters start at column (12 - 5) / 2 = 3.
    puzzle.placeWord(CrosswordWordInfo{firstWord, size / 2, int((size - firstAnswer.size()) / 2), true, false});

    for (const GameWord &word : std::as_const(toAdd)) {
        if (puzzle.placedWords.size() >= maxWords)
            break;
        const QString answer = CrosswordWordInfo::cleanWord(word.word);
        if (answer.size() > size)
            continue;
        QList<int> order;
        for (int i = 0; i < puzzle.placedWords.size(); ++i)
            order << i;
        random.shuffle(order);
        bool placed = false;
        for (const int p : std::as_const(order)) {
            // A copy, because placeWord appends to placedWords and could move the element a
            // reference points to.
            const CrosswordWordInfo placedWord = puzzle.placedWords.at(p);
            const QString placedAnswer = placedWord.answer();
            for (int k = 0; k < answer.size() && !placed; ++k) {
                for (int l = 0; l < placedAnswer.size() && !placed; ++l) {
                    if (answer.at(k) != placedAnswer.at(l))
                        continue;
                    const bool horizontal = !placedWord.isHorizontal;
                    // Shifts the start so that letter k of the new word falls on letter l of the
                    // placed one. With КНИГА across from row 6, column 3, СТИХ meets it at И (k =
                    // 2, l = 2) and runs down from row 6 - 2 = 4 in column 3 + 2 = 5.
                    const int row = placedWord.isHorizontal ? placedWord.row - k : placedWord.row + l;
                    const int col = placedWord.isHorizontal ? placedWord.col + l : placedWord.col - k;
                    if (puzzle.canPlace(answer, row, col, horizontal)) {
                        puzzle.placeWord(CrosswordWordInfo{word, row, col, horizontal, false});
                        placed = true;
                    }
                }
            }
            if (placed)
                break;
        }
    }
    return puzzle;
}

CrosswordPuzzle CrosswordPuzzle::generateBest(const QList<GameWord> &words, GameRandom &random)
{
    CrosswordPuzzle best;
    for (int i = 0; i < tries; ++i) {
        CrosswordPuzzle attempt = tryGenerate(words, random);
        // Only a larger word count replaces the best, so the earliest of equal attempts stays.
        if (attempt.placedWords.size() > best.placedWords.size())
            best = std::move(attempt);
        if (best.placedWords.size() >= maxWords)
            break;
    }
    return best;
}
