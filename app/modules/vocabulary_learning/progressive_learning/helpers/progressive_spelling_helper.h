#pragma once

#include "modules/vocabulary/models/progressive_learning_data.h"
#include "modules/vocabulary_learning/session/learning_speech.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

// The spelling check of a group's spelling stage: the answer the learner typed or assembled
// (`userInput`, kept equal to the view's answer) is compared with the word, both cleaned the same
// way, the verdict recorded on the word and the result shown until the next word, a retry or a
// skip. A right answer moves on after 1.5 s; after a wrong one the word is spoken half a second
// later, unless the learner has moved on meanwhile, and the stage waits for the learner.
class ProgressiveSpellingHelper : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the progressive session")
    Q_PROPERTY(QString userInput READ userInput WRITE setUserInput NOTIFY userInputChanged)
    // Set from a submit until the next word, a retry or a skip: the verdict is shown meanwhile.
    Q_PROPERTY(bool showResult READ showResult WRITE setShowResult NOTIFY showResultChanged)

public:
    static constexpr std::chrono::milliseconds rightPause{1500};
    static constexpr std::chrono::milliseconds wrongSpeechDelay{500};

    explicit ProgressiveSpellingHelper(QObject *parent = nullptr);
    ~ProgressiveSpellingHelper() override;

    const QString &userInput() const { return m_userInput; }
    void setUserInput(const QString &text);
    bool showResult() const { return m_showResult; }
    void setShowResult(bool show);

    // Checks `userInput` against `word`, records `spellingCorrect` on the group's entry of the
    // word (found by its id) and shows the result; `onNext` runs 1.5 s after a right answer,
    // `onWrong` at once after a wrong one. The verdict. Refused (false, nothing recorded) while a
    // result is shown: a second submit then would record again and move on twice.
    bool submitAnswer(ProgressiveLearningGroup &group, const ProgressiveLearningWordPtr &word, std::function<void()> onNext,
                      std::function<void()> onWrong);
    // Punctuation and symbols out, trimmed, runs of white space made single spaces.
    static QString _cleanInput(const QString &text);
    // The rule of the check: both sides cleaned, trimmed and lower-cased, then equal.
    static bool isRightSpelling(const QString &answer, const QString &word);

    void moveToNext();
    void skip();
    void retry();
    // The session's clearing.
    void clear() { _resetState(); }

signals:
    void userInputChanged();
    void showResultChanged();
    // After every change of the state (the stage's view follows it).
    void changed();

private:
    void _resetState();
    // Both at once, each one's signal when it changed, then `changed`.
    void _setState(const QString &input, bool show);

    std::shared_ptr<LearningSpeech> m_speech;
    QString m_userInput;
    bool m_showResult = false;
    // Counts the words moved past (next, skip, clear): the right word of a wrong answer is spoken
    // only while the learner is still on it.
    quint64 m_wordsLeft = 0;
};
