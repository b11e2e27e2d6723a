#pragma once

#include "modules/vocabulary/models/learning_word_data.h"
#include "modules/vocabulary_learning/session/learning_speech.h"

#include "clock.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

class TtsPreloadManager;

// The words of a traditional session spoken: automatic pronunciation when a question shows (and,
// by the study switches, on the result page), playback on request, the preload plans, and the
// cancellation of stale work by generations.
class TraditionalLearningAudioService : public QObject
{
    Q_OBJECT

public:
    static constexpr auto sameWordWindow = std::chrono::milliseconds(300);
    static constexpr auto wordResetDelay = std::chrono::seconds(3);
    static constexpr auto exampleResetDelay = std::chrono::seconds(5);

    explicit TraditionalLearningAudioService(std::shared_ptr<LearningSpeech> speech, QObject *parent = nullptr);

    // Pronounces a word unless the autoplay switch, the question mute (when `checkTraditionalMute`)
    // or the same word within 300 ms says no; a running automatic pronunciation is stopped first.
    QCoro::Task<void> autoPlayWord(QString word, QString language, bool checkTraditionalMute = true);
    QCoro::Task<void> playWordAudio(QString word, QString language);
    QCoro::Task<void> playExampleAudio(QString sentence);
    QCoro::Task<void> stopAudio();
    void cancelPendingAutoPlay();
    void cancelAllPreloadTasks();
    QCoro::Task<void> preloadFirstWordImmediately(LearningWordData word);
    void startImmediatePreloading(const QList<LearningWordData> &words);
    void dispose();

    bool _isTraditionalQuestionAutoplayMuted() const;
    bool _isSimultaneousAudioEnabled() const;
    // Whether a question's word is spoken when the question shows, and on the result page.
    bool speaksOnQuestion() const { return _isSimultaneousAudioEnabled() || !_isTraditionalQuestionAutoplayMuted(); }
    bool speaksOnResultPage() const { return _isSimultaneousAudioEnabled() || _isTraditionalQuestionAutoplayMuted(); }

    bool isPlayingAudio() const { return m_isPlayingAudio; }
    QString currentPlayingText() const { return m_currentPlayingText; }
    int preloadGeneration() const { return m_preloadGeneration; }
    LearningSpeech &speech() const { return *m_speech; }

signals:
    void playingChanged();

private:
    QCoro::Task<void> _play(QString text, QString language, std::chrono::milliseconds resetAfter, QString tag);
    void _setPlaying(bool playing, const QString &text);
    bool _switch(const QString &name) const;
    // The first five of the taken words at once (the first at critical priority, the others at
    // high), and the rest at normal priority 100 ms later.
    void _preloadCriticalWordsImmediate(const QList<LearningWordData> &taken);
    void _preloadRemainingWordsAsync(const QList<LearningWordData> &taken);

    std::shared_ptr<LearningSpeech> m_speech;
    QPointer<TtsPreloadManager> m_preloadManager;
    bool m_isPlayingAudio = false;
    QString m_currentPlayingText;
    // When the text playing now was asked of the speech.
    std::optional<qint64> m_askedMs;
    int m_preloadGeneration = 0;
    std::optional<QDateTime> m_lastAutoPlayTime;
    std::optional<QString> m_lastAutoPlayWord;
    bool m_isAutoPlaying = false;
    int m_autoPlayTicket = 0;
};

// Fast switching between questions: two next-question requests less than 300 ms apart start a
// burst, in which no audio is requested and queued preloads are dropped; 500 ms after the last
// switch the question then on screen is spoken. Only the newest debounce timer acts.
class TraditionalLearningFastSwitchManager
{
public:
    static constexpr auto fastSwitchWindow = std::chrono::milliseconds(300);
    static constexpr auto debounceDelay = std::chrono::milliseconds(500);

    explicit TraditionalLearningFastSwitchManager(TraditionalLearningAudioService *audioService);
    ~TraditionalLearningFastSwitchManager() { dispose(); }

    bool detectFastSwitch();
    void markFastSwitchingStart();
    void markProcessingStart() { m_isProcessing = true; }
    void markProcessingEnd() { m_isProcessing = false; }
    void markHandlingAudioStart() { m_isHandlingAudio = true; }
    void markHandlingAudioEnd() { m_isHandlingAudio = false; }
    int incrementPreloadGeneration() { return ++m_preloadGeneration; }
    bool isPreloadGenerationValid(int generation) const;
    void setDebounceTimer(std::function<int()> currentIndex, std::function<void()> onBurstEnd, int targetIndex);
    void dispose();

    bool isFastSwitching() const { return m_isFastSwitching; }
    bool isProcessing() const { return m_isProcessing; }
    bool isHandlingAudio() const { return m_isHandlingAudio; }

private:
    QPointer<TraditionalLearningAudioService> m_audioService;
    std::optional<QDateTime> m_lastNextQuestionTime;
    bool m_isFastSwitching = false;
    bool m_isProcessing = false;
    bool m_isHandlingAudio = false;
    int m_preloadGeneration = 0;
    int m_debounceGeneration = 0;
    zf::TimerHandle m_debounceTimer;
};
