#pragma once

#include "modules/vocabulary/models/learning_word_data.h"
#include "modules/vocabulary/models/progressive_learning_data.h"
#include "modules/vocabulary_learning/session/learning_speech.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>

// The spoken audio of a progressive session: the words and their examples fetched into the speech
// cache before they are shown (the first words while the groups are built, the current group's
// first word at once and the rest after it, the next word after each answer), a moved-to word
// made ready while the word left is no longer fetched, the automatic playback of the current word
// and stopping. Background fetches are not cancelled with the session: they only fill the cache.
class ProgressiveLearningAudioService
{
public:
    static constexpr std::chrono::milliseconds stepPause{200};

    explicit ProgressiveLearningAudioService(std::shared_ptr<LearningSpeech> speech);
    ~ProgressiveLearningAudioService() { *m_alive = false; }
    ProgressiveLearningAudioService(const ProgressiveLearningAudioService &) = delete;
    ProgressiveLearningAudioService &operator=(const ProgressiveLearningAudioService &) = delete;

    static QString wordKey(const LearningWordData &word);
    // None when the word has no example.
    static std::optional<QString> exampleKey(const LearningWordData &word);

    void preloadHeadWordsDuringLoading(const QList<LearningWordData> &words);
    void preloadFirstWordImmediately(const ProgressiveLearningGroup &group);
    // Starts every fetch of the group and ends without waiting for them, so the group is read only
    // before it returns; callers need not wait.
    QCoro::Task<void> preloadCurrentGroupAudios(const ProgressiveLearningGroup &group);
    void preloadNextWordAudio(const ProgressiveLearningWord &word);
    // True once the word (and its example) are fetched; a second call for a word being fetched
    // waits for that fetch. False for a word cancelled and not yet cleared.
    QCoro::Task<bool> ensureWordAudioReady(ProgressiveLearningWordPtr word);
    void cancelAudioRequest(const ProgressiveLearningWord &word);
    void clearCancelledRequests() { m_cancelledKeys.clear(); }
    bool isCancelled(const QString &key) const { return m_cancelledKeys.contains(key); }
    // Speaks the word after a short pause, unless a stop, a spoken text or another automatic
    // play came in that time.
    QCoro::Task<void> autoPlayCurrentWord(ProgressiveLearningWordPtr word);
    QCoro::Task<void> stopAudio();
    // Speaks a text in its language ("ru" for Cyrillic, else "zh") at the current rate.
    QCoro::Task<void> speak(QString text);
    QCoro::Task<void> speak(QString text, QString language);
    // How many texts were spoken through speak so far: a change tells a play that waited that the
    // learner had something said meanwhile.
    quint64 spokenByHand() const { return m_spokenByHand; }

    LearningSpeech *speech() const { return m_speech.get(); }

private:
    struct PendingLoad;
    QCoro::Task<bool> _performLoadAudio(LearningWordData word, QString key, std::optional<QString> example);

    std::shared_ptr<LearningSpeech> m_speech;
    QHash<QString, std::shared_ptr<PendingLoad>> m_pendingLoads;
    QSet<QString> m_cancelledKeys;
    // Raised by every automatic play, stop and spoken text; an automatic play still waiting
    // speaks only while it is the latest of them.
    quint64 m_playTurn = 0;
    // The texts spoken by hand so far (a speaker the learner tapped).
    quint64 m_spokenByHand = 0;
    // Background work re-reads the service through this; it ends quietly once the service is gone.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
