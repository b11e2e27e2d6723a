#pragma once

#include "modules/vocabulary/models/sentence_reconstruction_data.h"
#include "modules/vocabulary_learning/session/learning_speech.h"

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlparserstatus.h>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

// The sentence exercise of a traditional session: the example sentence's words, shuffled once
// into a bank, are tapped into the answer in order (tapping an answer chip sends it back, a drag
// reorders), checked once against the sentence word by word, and "继续" hands back the verdict and
// the whole seconds since the exercise was set up. Haptics go straight to the device.
class SentenceReconstructionWidgetState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)

    // The sentence's words in the right order, and its Chinese translation.
    Q_PROPERTY(QStringList words READ words WRITE setWords NOTIFY wordsChanged)
    Q_PROPERTY(QString translation READ translation WRITE setTranslation NOTIFY wordsChanged)
    Q_PROPERTY(QStringList bankWords READ bankWords NOTIFY changed)
    Q_PROPERTY(QVariantList bankUsed READ bankUsedList NOTIFY changed)
    Q_PROPERTY(QStringList selectedWords READ selectedWords NOTIFY changed)
    Q_PROPERTY(bool isChecked READ isChecked NOTIFY changed)
    Q_PROPERTY(bool isCorrect READ isCorrect NOTIFY changed)
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY changed)
    // The main button takes taps: after the check, or before it with every word placed.
    Q_PROPERTY(bool buttonEnabled READ buttonEnabled NOTIFY changed)
    Q_PROPERTY(QString buttonText READ buttonText NOTIFY changed)
    // The words joined with single spaces: what is spoken and shown as the right answer.
    Q_PROPERTY(QString sentenceText READ sentenceText NOTIFY wordsChanged)
    Q_PROPERTY(bool isReconstructionMode READ isReconstructionMode CONSTANT)
    Q_PROPERTY(int shakeDuration READ shakeDuration CONSTANT)
    Q_PROPERTY(double shakeAmplitude READ shakeAmplitude CONSTANT)

public:
    explicit SentenceReconstructionWidgetState(QObject *parent = nullptr);
    ~SentenceReconstructionWidgetState() override;

    void classBegin() override {}
    // Set-up: the bank is shuffled, the sentence's speech fetched ahead and the time taken.
    void componentComplete() override;

    QStringList words() const { return m_correctWords; }
    void setWords(const QStringList &words);
    QString translation() const { return m_translation; }
    void setTranslation(const QString &translation);
    QStringList bankWords() const { return m_bankWords; }
    const QList<bool> &bankUsed() const { return m_bankUsed; }
    QVariantList bankUsedList() const;
    QStringList selectedWords() const { return m_selectedWords; }
    bool isChecked() const { return m_isChecked; }
    bool isCorrect() const { return m_isCorrect; }
    bool canSubmit() const { return m_selectedWords.size() == m_correctWords.size(); }
    bool buttonEnabled() const { return m_isChecked || canSubmit(); }
    QString buttonText() const { return m_isChecked ? QStringLiteral("继续") : QStringLiteral("检查"); }
    QString sentenceText() const { return m_correctWords.join(u' '); }
    // Every exercise made is of the reconstruction kind.
    bool isReconstructionMode() const { return true; }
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
    // "检查" before the check, "继续" (which reports the result) after it.
    Q_INVOKABLE void handleButtonPress();
    Q_INVOKABLE void playSentenceAudio() { _playSentenceAudio(); }
    // The hint sheet's opening and closing taps.
    Q_INVOKABLE void hintTapped();

    bool _isAnsweredCorrect() const;
    SentenceReconstructionResult _getResult() const;

signals:
    void wordsChanged();
    void changed();
    // A wrong check: the answer area shakes once.
    void shake();
    // "继续": the exercise's result.
    void completed(bool isCorrect, int timeSpentSeconds);

private:
    void _initData();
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
    qint64 m_startTimeMs = 0;
    std::shared_ptr<LearningSpeech> m_speech;
    // The preload of the whole sentence: done, and how it went.
    std::shared_ptr<std::optional<bool>> m_preload;
};
