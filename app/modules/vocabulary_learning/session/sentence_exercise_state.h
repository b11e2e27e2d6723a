#pragma once

#include "modules/vocabulary_learning/session/learning_speech.h"

#include "base/controller/while_alive.h"
#include "base/model/variant_list_model.h"

#include <QAbstractListModel>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlparserstatus.h>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

// The state of a sentence exercise, shared by the traditional session's exercise and the
// progressive sentence stage: the sentence's words come shuffled into a bank and are tapped into
// the answer in order (a tap on an answer chip sends it back, a drag reorders), the answer is
// checked once against the sentence word by word, and the main button then hands the answer on
// (`_continue`). A tapped word and a right sentence are spoken; haptics go straight to the device.
class SentenceExerciseState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The base of the sentence exercises' states")
    Q_INTERFACES(QQmlParserStatus)

    // The sentence's words in the right order, and the translation shown above the answer.
    Q_PROPERTY(QStringList words READ words WRITE setWords NOTIFY wordsChanged)
    Q_PROPERTY(QString translation READ translation WRITE setTranslation NOTIFY wordsChanged)
    Q_PROPERTY(QStringList bankWords READ bankWords NOTIFY bankWordsChanged)
    // One row per bank word, with the roles "word" and "used" (placed in the answer). A new
    // exercise shows on rows of its own.
    Q_PROPERTY(QAbstractListModel *bank READ bankModel CONSTANT)
    Q_PROPERTY(QStringList selectedWords READ selectedWords NOTIFY selectedWordsChanged)
    Q_PROPERTY(bool isChecked READ isChecked NOTIFY isCheckedChanged)
    Q_PROPERTY(bool isCorrect READ isCorrect NOTIFY isCorrectChanged)
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY canSubmitChanged)
    // The main button takes taps: after the check, or before it with every word placed.
    Q_PROPERTY(bool buttonEnabled READ buttonEnabled NOTIFY buttonEnabledChanged)
    Q_PROPERTY(QString buttonText READ buttonText NOTIFY buttonTextChanged)
    // The words joined with single spaces: what is spoken and shown as the right answer.
    Q_PROPERTY(QString sentenceText READ sentenceText NOTIFY wordsChanged)
    Q_PROPERTY(int shakeDuration READ shakeDuration CONSTANT)
    Q_PROPERTY(double shakeAmplitude READ shakeAmplitude CONSTANT)

public:
    explicit SentenceExerciseState(QObject *parent = nullptr);
    ~SentenceExerciseState() override;

    void classBegin() override {}
    void componentComplete() override;

    QStringList words() const { return m_correctWords; }
    void setWords(const QStringList &words);
    QString translation() const { return m_translation; }
    void setTranslation(const QString &translation);
    QStringList bankWords() const { return m_bankWords; }
    const QList<bool> &bankUsed() const { return m_bankUsed; }
    QAbstractListModel *bankModel() const { return m_bank; }
    QStringList selectedWords() const { return m_selectedWords; }
    bool isChecked() const { return m_isChecked; }
    bool isCorrect() const { return m_isCorrect; }
    bool canSubmit() const { return !m_correctWords.isEmpty() && m_selectedWords.size() == m_correctWords.size(); }
    bool buttonEnabled() const { return m_isChecked || canSubmit(); }
    QString buttonText() const { return m_isChecked ? QStringLiteral("继续") : QStringLiteral("检查"); }
    QString sentenceText() const { return m_correctWords.join(u' '); }
    int shakeDuration() const { return 500; }
    double shakeAmplitude() const { return 10; }

    // Puts bank word `bankIndex` at the end of the answer (before the check, a free slot only).
    Q_INVOKABLE void selectBankWord(int bankIndex);
    // Sends answer word `index` back: the first used bank slot with its text is freed.
    Q_INVOKABLE void removeReconstructionWord(int index);
    // The answer word at `from` moves to `to` (before the check).
    Q_INVOKABLE void onReorderSelectedWords(int from, int to);
    // After the check: whether answer chip `index` holds the right word for its place.
    Q_INVOKABLE bool chipCorrect(int index) const;
    // "检查" before the check, "继续" (which hands the answer on) after it.
    Q_INVOKABLE void handleButtonPress();
    Q_INVOKABLE void playSentenceAudio() { _playSentenceAudio(); }
    // The hint sheet's opening and closing taps.
    Q_INVOKABLE void hintTapped();

    bool _isAnsweredCorrect() const { return m_selectedWords == m_correctWords; }

signals:
    void wordsChanged();
    void bankWordsChanged();
    void selectedWordsChanged();
    void isCheckedChanged();
    void isCorrectChanged();
    void canSubmitChanged();
    void buttonEnabledChanged();
    void buttonTextChanged();
    // A wrong check: the answer area shakes once.
    void shake();

protected:
    // The exercise starts over (at set-up and for new words once set up).
    virtual void _restart() = 0;
    // "继续" after the check.
    virtual void _continue() = 0;
    // A fresh exercise over `bank` (the sentence's words in the bank's order): nothing placed, not
    // checked, the sentence's speech fetched ahead.
    void _start(const QStringList &bank);
    // Takes the right order without starting over.
    void _takeWords(const QStringList &words);
    bool isSetUp() const { return m_complete; }
    // The tag of this exercise's log lines: the class of the view it serves.
    virtual QString _logTag() const { return QStringLiteral("SentenceReconstructionWidget"); }

private:
    // What the page shows of the answer, to tell after a change which of it changed.
    struct Shown
    {
        QStringList bankWords;
        QStringList selectedWords;
        bool isChecked;
        bool isCorrect;
        bool canSubmit;
        bool buttonEnabled;
        QString buttonText;
    };
    Shown _shown() const;
    // The signal of each property that differs from `before`.
    void _notifySince(const Shown &before);
    void _preloadAudio();
    void _checkAnswer();
    QCoro::Task<void> _playSentenceAudio();
    void _playWordAudio(const QString &word);

    QStringList m_correctWords;
    QString m_translation;
    QStringList m_bankWords;
    QList<bool> m_bankUsed;
    QStringList m_selectedWords;
    bool m_isChecked = false;
    bool m_isCorrect = false;
    bool m_complete = false;
    std::shared_ptr<LearningSpeech> m_speech;
    VariantListModel *m_bank;
    // The preload of the whole sentence: done, and how it went.
    std::shared_ptr<std::optional<bool>> m_preload;
    // The sentence's playback after a right check: a new sentence set up replaces it.
    LatestRequest m_sentencePlays;
};
