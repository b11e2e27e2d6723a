#pragma once

#include "modules/vocabulary/models/progressive_learning_data.h"
#include "modules/vocabulary/services/distractor/distractor_generator_service.h"
#include "modules/vocabulary_learning/session/learning_speech.h"

#include "clock.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

// The questions of the listening, multiple-choice and sentence stages of a progressive session:
// the word's spelling among look-alike spellings, its translation among wrong translations, and
// its example sentence to put back in order. Keeps no state beyond the speech and the word-book
// distractor generator.
class ProgressiveLearningQuestionService
{
public:
    static constexpr int maxVariantSeeds = 50;
    static constexpr std::chrono::milliseconds listeningPlayDelay{300};

    explicit ProgressiveLearningQuestionService(std::shared_ptr<LearningSpeech> speech);
    ~ProgressiveLearningQuestionService() { m_listeningPlay.cancel(); }
    ProgressiveLearningQuestionService(const ProgressiveLearningQuestionService &) = delete;
    ProgressiveLearningQuestionService &operator=(const ProgressiveLearningQuestionService &) = delete;

    // The translation, the word's own distractors, translations of the session's other words when
    // those are fewer than three, "选项" placeholders up to four; shuffled. None without a
    // translation.
    std::optional<MultipleChoiceQuestion> prepareMultipleChoiceQuestion(const ProgressiveLearningWordPtr &word,
                                                                        const std::vector<ProgressiveLearningGroup> &groups) const;
    // The word and up to three look-alike spellings (endings when too few), shuffled; a
    // look-alike that only writes е for the word's ё is the word itself and is not offered.
    std::optional<ListeningQuestion> prepareListeningQuestion(const ProgressiveLearningWordPtr &word) const;
    // Speaks the text `listeningPlayDelay` later in its language, whatever the autoplay switch;
    // a later question's text replaces it, and once the session is gone nothing is spoken.
    void autoPlayListeningQuestion(const QString &text);
    // Drops the playing still waiting, if any.
    void cancelListeningPlay() { m_listeningPlay.cancel(); }
    // The example's words in order and shuffled into another order where one exists; none for an
    // example of fewer than two words.
    std::optional<SentenceReconstructionQuestion> prepareSentenceReconstructionQuestion(const ProgressiveLearningWordPtr &word) const;

    // A look-alike of `text` for `seed`, always the same for the same text and seed: one letter
    // (even seeds) or two changed to similar letters, never the first; empty for texts shorter
    // than three characters. May equal the text when no chosen letter has a look-alike.
    static QString _generateWordVariant(const QString &text, int seed);
    // The runs of letters of a sentence in order. A combining mark after a letter (the stress mark)
    // stays inside its word; every other character separates words (что-то gives что, то).
    static QStringList _extractWordsFromSentence(const QString &sentence);
    static bool _isSameOrder(const QStringList &a, const QStringList &b) { return a == b; }

private:
    std::shared_ptr<LearningSpeech> m_speech;
    DistractorGeneratorService m_distractorGenerator;
    // The pending spoken word of the listening question on screen.
    zf::TimerHandle m_listeningPlay;
};
