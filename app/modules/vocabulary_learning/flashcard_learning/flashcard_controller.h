#pragma once

#include "base/controller/base_controller.h"
#include "global/services/app_lifecycle_service.h"
#include "modules/vocabulary/models/flashcard_data.h"
#include "modules/vocabulary/models/learning_word_data.h"
#include "modules/vocabulary_learning/completion/learning_completion_widget_state.h"
#include "modules/vocabulary_learning/flashcard_learning/services/flashcard_audio_service.h"
#include "modules/vocabulary_learning/flashcard_learning/services/flashcard_brainwash_service.h"
#include "modules/vocabulary_learning/flashcard_learning/services/flashcard_learning_stats_service.h"
#include "modules/vocabulary_learning/models/learning_empty_reason.h"

#include "clock.h"
#include "reactive.h"

#include <QDateTime>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

// One flash-card session on a word book: a deck of word or sentence cards swiped right (mastered)
// or left (not yet), one more pass over the not-mastered cards at the end of a new-learning deck,
// the slash of a word, the brainwash loop, and the uploads (before the pass, at completion, when
// the learner leaves, when the app goes to the background and when the page closes).
//
// The deck as data (the cards made of the words, the views of a card, of the empty deck and of the
// brainwash selection) is FlashcardDeck's, the request for the words and the reading of its reply
// FlashcardDeckLoader's, the audio of the cards ahead FlashcardAudioAhead's; the audio, the answers
// and their upload, and the brainwash loop are the services'.
class FlashcardController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the route's binding")
    Q_PROPERTY(int emptyReason READ emptyReasonValue NOTIFY emptyReasonChanged)
    Q_PROPERTY(bool hasWords READ hasWords NOTIFY hasWordsChanged)
    Q_PROPERTY(int cardCount READ cardCount NOTIFY cardCountChanged)
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentIndexChanged)
    Q_PROPERTY(bool isCompleted READ isCompleted NOTIFY isCompletedChanged)
    Q_PROPERTY(bool isPracticeMode READ isPracticeMode NOTIFY isPracticeModeChanged)
    Q_PROPERTY(int flipTrigger READ flipTrigger NOTIFY flipTriggerChanged)
    Q_PROPERTY(bool isReviewMode READ isReviewMode NOTIFY isReviewModeChanged)
    Q_PROPERTY(bool isSentenceMode READ isSentenceMode NOTIFY isSentenceModeChanged)
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)
    Q_PROPERTY(bool canGoBack READ canGoBack NOTIFY canGoBackChanged)
    Q_PROPERTY(int masteredCount READ masteredCount NOTIFY masteredCountChanged)
    Q_PROPERTY(QVariantMap currentCard READ currentCardMap NOTIFY currentCardChanged)
    Q_PROPERTY(QVariantMap emptyState READ emptyState NOTIFY emptyStateChanged)
    Q_PROPERTY(LearningCompletion *completion READ completion NOTIFY completionChanged)
    Q_PROPERTY(FlashcardBrainwashService *brainwash READ brainwash CONSTANT)

public:
    static constexpr int reviewGoal = 9999;
    static constexpr std::chrono::milliseconds fastSwipeGap{300};
    static constexpr std::chrono::milliseconds fastSwipeEnd{500};
    static constexpr std::chrono::milliseconds moveDelay{50};
    static constexpr std::chrono::milliseconds pendingAudioDelay{100};

    // The services are taken from the container when registered there (the route's binding puts
    // them), else made and owned here.
    FlashcardController(bool isReviewMode, bool isSentenceMode, QString bookId, QObject *parent = nullptr);
    // The session is read from the current route's arguments when the controller is ready.
    explicit FlashcardController(QObject *parent = nullptr);
    ~FlashcardController() override;

    void onInit() override;
    void onReady() override;
    void onClose() override;
    void didChangeAppLifecycleState(AppLifecycleState state);

    // The route's arguments ({"bookId", "isReviewMode", "isSentenceMode"}; missing: "", false,
    // false).
    static std::tuple<bool, bool, QString> sessionOf(const QVariant &arguments);

    // Getters.
    const QString &bookId() const { return m_bookId; }
    bool isReviewMode() const { return m_isReviewMode; }
    bool isSentenceMode() const { return m_isSentenceMode; }
    const QList<LearningWordData> &learningWords() const { return m_learningWords; }
    const QList<FlashcardData> &flashcards() const { return m_flashcards; }
    int currentIndex() const { return m_currentIndex; }
    bool isCompleted() const { return m_isCompleted; }
    bool isPracticeMode() const { return m_isPracticeMode; }
    int flipTrigger() const { return m_flipTrigger; }
    bool hasSavedRecords() const { return m_hasSavedRecords; }
    bool isFastSwiping() const { return m_isFastSwiping; }
    std::optional<LearningEmptyReason> emptyReason() const { return m_emptyReason; }
    int emptyReasonValue() const { return m_emptyReason ? int(*m_emptyReason) : -1; }
    bool hasWords() const { return !m_learningWords.isEmpty(); }
    int cardCount() const { return int(m_flashcards.size()); }
    std::optional<FlashcardData> currentFlashcard() const;
    double progress() const;
    double accuracyRate() const { return m_stats->accuracyRate(); }
    int masteredCount() const { return m_stats->masteredCount(); }
    bool canGoBack() const { return m_currentIndex > 0; }
    QVariantMap currentCardMap() const;
    Q_INVOKABLE QVariantMap cardAt(int index) const;
    // The signed-in user's switch "flashcardFrontShowChinese", read afresh on every call.
    Q_INVOKABLE bool frontShowsChinese() const;
    Q_INVOKABLE bool morphologyEnabled() const;
    QVariantMap emptyState() const;
    LearningCompletion *completion() const { return m_completion.get(); }
    FlashcardBrainwashService *brainwash() const { return m_brainwash; }
    FlashcardAudioService &audio() const { return *m_audio; }
    FlashcardLearningStatsService &stats() const { return *m_stats; }

    // Swipes and moves.
    Q_INVOKABLE void handleSwipeRight() { _handleSwipe(true); }
    Q_INVOKABLE void handleSwipeLeft() { _handleSwipe(false); }
    Q_INVOKABLE void goToPreviousCard();

    // The learner's other actions.
    Q_INVOKABLE void toggleCard();
    Q_INVOKABLE void playWord() { playWordAudio(); }
    Q_INVOKABLE void playExample() { playExampleAudio(); }
    Q_INVOKABLE void flippedToBack() { autoPlayOnBackSideIfNeeded(); }
    Q_INVOKABLE void slash() { slashCurrentWord(); }
    Q_INVOKABLE void back() { backAndSaveRecords(); }
    Q_INVOKABLE void showFeedback();
    Q_INVOKABLE void openStudySettings();
    QCoro::Task<void> playWordAudio();
    QCoro::Task<void> playExampleAudio();
    QCoro::Task<void> autoPlayOnBackSideIfNeeded();
    QCoro::Task<void> slashCurrentWord();
    QCoro::Task<void> restartLearningPractice();
    QCoro::Task<void> restartReview();
    QCoro::Task<void> backAndSaveRecords();

    // Brainwash forwarders (the views bind the loop's own notifying values): the selection as card
    // indices.
    bool isBrainwashMode() const { return m_brainwash->isBrainwashMode(); }
    bool isBrainwashPaused() const { return m_brainwash->isBrainwashPaused(); }
    double brainwashPlaybackSpeed() const { return m_brainwash->brainwashPlaybackSpeed(); }
    Q_INVOKABLE void setBrainwashPlaybackSpeed(double speed) { m_brainwash->setBrainwashPlaybackSpeed(speed); }
    int brainwashRepeatCount() const { return m_brainwash->brainwashRepeatCount(); }
    Q_INVOKABLE void setBrainwashRepeatCount(int count) { m_brainwash->setBrainwashRepeatCount(count); }
    int brainwashSelectedCount() const { return m_brainwash->brainwashSelectedCount(); }
    bool brainwashIsPlayingRussian() const { return m_brainwash->brainwashIsPlayingRussian(); }
    int brainwashCurrentRepeat() const { return m_brainwash->brainwashCurrentRepeat(); }
    int brainwashCurrentWordIndex() const { return m_brainwash->brainwashCurrentWordIndex(); }
    Q_INVOKABLE void startBrainwash(const QVariantList &selection);
    Q_INVOKABLE void pauseBrainwash();
    Q_INVOKABLE void resumeBrainwash();
    Q_INVOKABLE void stopBrainwash();
    Q_INVOKABLE QVariantList getBrainwashSelectedIndices() const;
    Q_INVOKABLE void setBrainwashSelectedIndices(const QVariantList &selection);
    // The selector's rows: {word, translation, selectable} per card, in deck order.
    Q_INVOKABLE QVariantList brainwashItems() const;
    QVariantMap getBrainwashStatus() const { return m_brainwash->getBackgroundPlaybackInfo(); }

signals:
    void emptyReasonChanged();
    void hasWordsChanged();
    void cardCountChanged();
    void currentIndexChanged();
    void isCompletedChanged();
    void isPracticeModeChanged();
    void flipTriggerChanged();
    void isReviewModeChanged();
    void isSentenceModeChanged();
    void progressChanged();
    void canGoBackChanged();
    void masteredCountChanged();
    void currentCardChanged();
    void emptyStateChanged();
    void completionChanged();

private:
    // Lifecycle.
    void initLifecycle();
    void disposeLifecycle();
    void _clearAllData();
    void _saveOnAppBackground();
    // Starts an upload of the answers due; `hasSavedRecords` follows the server's confirmation.
    // `failure` begins the log line of an upload that fails outright.
    void _saveInBackground(const QString &failure);
    void _setCompleted();

    // Loading.
    QCoro::Task<void> _loadFlashcards();
    void _convertWordsToFlashcards();

    // Swipes.
    void _handleSwipe(bool mastered);
    QCoro::Task<void> _moveToNext(bool skipAudio);
    QCoro::Task<void> _completeSession();
    QCoro::Task<void> _handlePendingAudioRequests();

    QCoro::Task<void> _restart(bool review);
    void _followBrainwash(int index);
    // What the page shows of the session, to tell at each change which of it changed; the
    // completion by the number of the one made last, since a new one may take the old one's place.
    struct Shown
    {
        int emptyReason;
        bool hasWords;
        int cardCount;
        int currentIndex;
        bool isCompleted;
        bool isPracticeMode;
        int flipTrigger;
        bool isReviewMode;
        bool isSentenceMode;
        double progress;
        bool canGoBack;
        int masteredCount;
        QVariantMap currentCard;
        QVariantMap emptyState;
        quint64 completionSerial;
    };
    Shown _shown() const;
    // The signal of each property that changed since the page was last told.
    void _changed();
    void _setCompletion(std::unique_ptr<LearningCompletion> completion);

    QString m_bookId;
    bool m_isReviewMode = false;
    bool m_isSentenceMode = false;
    bool m_hasSession = false;
    bool m_started = false;

    QList<LearningWordData> m_learningWords;
    QList<FlashcardData> m_flashcards;
    int m_currentIndex = 0;
    bool m_isCompleted = false;
    // A slash is on its way (its dialog or its request).
    bool m_isSlashing = false;
    std::optional<LearningEmptyReason> m_emptyReason;
    bool m_isPracticeMode = false;
    int m_flipTrigger = 0;
    std::optional<QDateTime> m_lastSwipeTime;
    bool m_isProcessingSwipe = false;
    // A move has started and not yet advanced (or completed): swipes and going back meanwhile are
    // dropped.
    bool m_isMoving = false;
    // Counts the restarts: the move that completed an earlier run leaves the later runs' moves alone.
    int m_runNumber = 0;
    int m_lastMovedIndex = 0;
    zf::TimerHandle m_fastSwipeTimer;
    bool m_isFastSwiping = false;
    bool m_isHandlingPendingAudio = false;
    bool m_hasSavedRecords = false;

    std::unique_ptr<FlashcardBrainwashService> m_ownBrainwash;
    std::unique_ptr<FlashcardAudioService> m_ownAudio;
    std::unique_ptr<FlashcardLearningStatsService> m_ownStats;
    // The route's scope may release its services before this controller closes.
    QPointer<FlashcardBrainwashService> m_brainwash;
    QPointer<FlashcardAudioService> m_audio;
    QPointer<FlashcardLearningStatsService> m_stats;
    zf::Worker m_lifecycleWorker;
    QMetaObject::Connection m_brainwashFollower;
    // Where each card the loop was started with is in the deck now (-1 once slashed): the loop
    // goes on over its own copy of the cards and names them by their place in it.
    QList<int> m_loopPlaces;
    std::unique_ptr<LearningCompletion> m_completion;
    quint64 m_completionSerial = 0;
    Shown m_shown{};
};
