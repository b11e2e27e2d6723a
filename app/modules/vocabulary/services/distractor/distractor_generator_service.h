#pragma once

#include "modules/vocabulary/models/learning_word_data.h"

#include <QSet>
#include <QString>
#include <QStringList>

// The fallback for multiple-choice questions whose word has fewer than three usable distractors
// from the server: wrong options taken from the translations of the other words of the same
// book. Never invents text, never calls the network, keeps no state.
class DistractorGeneratorService
{
public:
    // At most `count` distinct candidates, as written in `candidates`, in random order: the
    // earliest ones in list order that are not blank, not the word's translation and not among
    // `exclusions`. Two texts are the same option when they match after lower-casing and trimming.
    QStringList generateDistractors(const QSet<QString> &exclusions, const QStringList &candidates, int count,
                                    const LearningWordData &word) const;

    // Lower-cased (Unicode-aware), then trimmed.
    static QString normalize(const QString &text);
};
