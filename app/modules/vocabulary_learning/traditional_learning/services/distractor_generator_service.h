#pragma once

#include "modules/vocabulary/models/learning_word_data.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace word_games {

// Wrong translations for a word of a word game, chosen from the game's words by part of speech,
// meaning format and length, best first; a text once offered in a game is not offered again until
// the next game clears the set. Not the word-book generator of the same name, which the learning
// sessions use.
class DistractorGeneratorService
{
public:
    // At most `count` distinct wrong translations, best first; each one returned is remembered.
    QStringList generateDistractors(const QList<LearningWordData> &words, const QSet<QString> &excluded, int count,
                                    const LearningWordData &word);
    void registerUsedDistractors(const QStringList &texts);
    void clearSessionDistractors();

    const QStringList &usedDistractors() const { return m_used; }

    static bool _isSamePartOfSpeech(const QString &a, const QString &b);
    static bool _hasNumberedFormat(const QString &text);
    static bool _hasMultipleOptions(const QString &text);
    static int _getOptionCount(const QString &text);

private:
    QStringList _finalValidate(const QStringList &chosen, const QString &translation) const;
    void _remember(const QString &text);

    // Insertion-ordered.
    QStringList m_used;
    QSet<QString> m_usedSet;
};

} // namespace word_games
