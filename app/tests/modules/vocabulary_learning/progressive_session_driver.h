#pragma once

#include "modules/vocabulary_learning/progressive_learning/progressive_learning_controller.h"

#include <chrono>
#include <functional>

// Plays a progressive session's later stages through in tests: the board paired pair by pair,
// and a whole group finished (every spelling right, every sentence in order, the board paired).
struct ProgressiveSessionDriver
{
    ProgressiveLearningController *session;
    std::function<void(std::chrono::milliseconds)> settle;

    // Each Russian card with the Chinese card of its own pair.
    void pairAll() const
    {
        const MatchingGameData board = *session->matchingHelper()->gameData();
        for (int ru = 0; ru < board.russianOrder.size(); ++ru) {
            session->handleMatchingSelection(ru, true);
            session->handleMatchingSelection(int(board.chineseOrder.indexOf(board.russianOrder.at(ru))), false);
        }
    }

    // Until the current group has ended (or the session with it).
    void finishGroup() const
    {
        using namespace std::chrono_literals;
        const int group = session->currentGroupIndex();
        for (int guard = 0; guard < 80 && !session->isCompleted() && session->currentGroupIndex() == group; ++guard) {
            switch (session->currentStage()) {
            case LearningStage::spelling:
                session->spellingHelper()->setUserInput(session->currentWord()->wordData.word);
                session->submitSpellingAnswer();
                settle(1600ms);
                break;
            case LearningStage::sentenceFill:
                if (const auto &question = session->sentenceReconstructionQuestion()) {
                    session->handleSentenceReconstructionAnswer(question->correctWords);
                    settle(1900ms);
                } else {
                    settle(50ms);
                }
                break;
            case LearningStage::matching:
                if (session->matchingHelper()->hasBoard()) {
                    pairAll();
                    settle(3400ms);
                } else {
                    settle(50ms);
                }
                break;
            default:
                session->skipCurrentWord();
                settle(400ms);
                break;
            }
        }
    }
};
