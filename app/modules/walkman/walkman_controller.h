#pragma once

#include "modules/walkman/managers/walkman_data_loader.h"
#include "modules/walkman/managers/walkman_index_sync_manager.h"
#include "modules/walkman/managers/walkman_letter_spelling_service.h"
#include "modules/walkman/managers/walkman_playback_manager.h"
#include "modules/walkman/managers/walkman_playback_session.h"
#include "modules/walkman/managers/walkman_speech.h"
#include "modules/walkman/models/walkman_models.h"

#include "modules/word_learning/picker/walkman_word_picker_source.h"

#include "base/controller/base_controller.h"

#include "router.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class WalkmanController;

// The word picker's view of the walkman: forwards to the controller while it lives.
class WalkmanPickerSource : public WalkmanWordPickerSource
{
    Q_OBJECT
public:
    explicit WalkmanPickerSource(WalkmanController *controller);

    QList<WalkmanPickerWord> words() const override;
    bool isLoadingWords() const override;
    int currentIndex() const override;
    std::optional<WalkmanPickerWord> currentWord() const override;
    bool hasMoreData() const override;
    bool isLoadingNextPage() const override;
    int loadedWordCount() const override;
    int totalWordCount() const override;
    QString bookName() const override;
    bool hasSelectedBook() const override;
    QString learningModeLabel() const override;
    QString dataSourceLabel() const override;
    QCoro::Task<void> loadMoreWords() override;
    QCoro::Task<void> preloadAllWords() override;
    QCoro::Task<void> jumpToWord(int index) override;
    void openWordbookSelector() override;

private:
    QPointer<WalkmanController> m_controller;
};

// The walkman page's controller: the loaded words, the current word, the playback state, the
// settings and the turning record. The playback itself, through the shared media session's speech
// queue (spelling off) or through the local loop (spelling on, or no session), is its
// WalkmanPlaybackSession's.
class WalkmanController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the walkman route's binding")

    Q_PROPERTY(QVariantList words READ wordsView NOTIFY wordsChanged)
    Q_PROPERTY(int loadedWordCount READ loadedWordCount NOTIFY wordsChanged)
    Q_PROPERTY(bool isLoadingWords READ isLoadingWords NOTIFY isLoadingWordsChanged)
    // "loading", "empty" or "player": what the content area shows.
    Q_PROPERTY(QString contentView READ contentView NOTIFY contentViewChanged)
    Q_PROPERTY(int playbackState READ playbackStateValue NOTIFY playbackStateChanged)
    Q_PROPERTY(bool isPlaying READ isPlaying NOTIFY playbackStateChanged)
    Q_PROPERTY(bool isPaused READ isPaused NOTIFY playbackStateChanged)
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentIndexChanged)
    // {wordId, word, translation, pronunciation, examples, exampleTranslation}; empty without one.
    Q_PROPERTY(QVariantMap currentWordView READ currentWordView NOTIFY currentWordChanged)
    Q_PROPERTY(bool hasCurrentWord READ hasCurrentWord NOTIFY currentWordChanged)
    Q_PROPERTY(int currentPlayOrderIndex READ currentPlayOrderIndex NOTIFY progressChanged)
    Q_PROPERTY(int currentPlayOrderTotal READ currentPlayOrderTotal NOTIFY progressChanged)
    // "i + 1 / n" and the bar's fraction.
    Q_PROPERTY(QString progressText READ progressText NOTIFY progressChanged)
    Q_PROPERTY(double progressFraction READ progressFraction NOTIFY progressChanged)
    Q_PROPERTY(int currentRepeatCount READ currentRepeatCount NOTIFY progressChanged)
    // The local loop's item (a PlaybackItemType).
    Q_PROPERTY(int currentPlaybackItem READ currentPlaybackItemValue NOTIFY currentPlaybackItemChanged)
    // The repetition row: shown for a repeat count above 1, "k + 1 / r".
    Q_PROPERTY(bool showRepeatRow READ showRepeatRow NOTIFY progressChanged)
    Q_PROPERTY(QString repeatText READ repeatText NOTIFY progressChanged)
    Q_PROPERTY(double recordRotation READ recordRotation NOTIFY recordRotationChanged)
    // The interval of the disc's turning steps: a view that moves with the disc steps with it.
    Q_PROPERTY(int rotationTickMs READ rotationTickMs CONSTANT)
    // The settings: the eight fields and the sheet's labels repeatLabel, speedLabel, intervalLabel.
    Q_PROPERTY(QVariantMap config READ configView NOTIFY configChanged)
    Q_PROPERTY(bool showWordInfo READ showWordInfo NOTIFY configChanged)

public:
    static constexpr auto switchRestartDelay = WalkmanPlaybackSession::switchRestartDelay;
    static constexpr auto configRestartDelay = WalkmanPlaybackSession::configRestartDelay;
    static constexpr auto rotationTick = std::chrono::milliseconds(33);
    static constexpr double rotationStep = 1.2;
    // A vertical fling faster than this (logical pixels a second) switches the word.
    static constexpr double flingVelocity = 500;
    static inline const QString sessionMarker = WalkmanPlaybackSession::sessionMarker;
    // The first load waits this long at most for the page's first frame.
    static constexpr auto pageFrameFallback = std::chrono::milliseconds(1000);

    explicit WalkmanController(QObject *parent = nullptr);
    ~WalkmanController() override;

    void onInit() override;
    void onReady() override;
    void onClose() override;

    // Playback.
    Q_INVOKABLE void startPlayback() { m_session->startPlayback(); }
    QCoro::Task<void> startPlaybackTask() { return m_session->startPlaybackTask(); }
    Q_INVOKABLE void stopPlayback() { m_session->stopPlayback(); }
    Q_INVOKABLE void pausePlayback() { m_session->pausePlayback(); }
    Q_INVOKABLE void resumePlayback() { m_session->resumePlayback(); }
    Q_INVOKABLE void nextWord() { m_session->nextWord(); }
    Q_INVOKABLE void previousWord() { m_session->previousWord(); }
    // The play button: pause while playing, resume while paused, start while idle.
    Q_INVOKABLE void togglePlayback() { m_session->togglePlayback(); }
    // The end of a vertical drag over the player, `velocity` upwards negative.
    Q_INVOKABLE void flingEnded(double velocity);
    QCoro::Task<void> jumpToWord(int index);
    void _switchToWordIndex(int index, bool shouldCheckPreload = false) { m_session->switchToWordIndex(index, shouldCheckPreload); }
    bool _needsQueueRebuild() const { return m_session->needsQueueRebuild(); }

    // Words.
    QCoro::Task<void> loadMoreWords();
    QCoro::Task<void> preloadAllWords();
    Q_INVOKABLE void openWordbookSelector();
    // The app bar's "选择单词": the word picker with words loaded, else the word-book selector.
    Q_INVOKABLE void openWordPicker();
    Q_INVOKABLE void openStudySettings();
    // A tap on the word card: the dictionary's quick look-up of the current word.
    Q_INVOKABLE void tapWord();
    // Merges a loaded list into `words`; answers how many words were new.
    int mergeWords(const QList<WalkmanWord> &incoming);

    // Settings.
    void updateConfig(const WalkmanConfig &config);
    Q_INVOKABLE void setRepeatCount(double value);
    Q_INVOKABLE void setPlaybackSpeed(double value);
    Q_INVOKABLE void setWordInterval(double value);
    Q_INVOKABLE void setAutoPlayNext(bool value);
    Q_INVOKABLE void setSpellLettersEnabled(bool value);
    Q_INVOKABLE void setSkipExamples(bool value);
    Q_INVOKABLE void setOnlyPlayWord(bool value);
    // "恢复默认".
    Q_INVOKABLE void resetConfig();
    // "1.0x": one decimal, halves up.
    static QString speedLabel(double speed);
    // The page's sizes for the large-screen (`large`) or the phone layout.
    Q_INVOKABLE static QVariantMap layoutMetrics(bool large);

    // Getters.
    WalkmanConfig config() const;
    const QList<WalkmanWord> &words() const { return m_words; }
    QVariantList wordsView() const;
    PlaybackState playbackState() const { return m_playbackState; }
    int playbackStateValue() const { return int(m_playbackState); }
    bool isPlaying() const { return m_playbackState == PlaybackState::playing; }
    bool isPaused() const { return m_playbackState == PlaybackState::paused; }
    std::optional<WalkmanWord> currentWord() const;
    QVariantMap currentWordView() const;
    bool hasCurrentWord() const { return currentWord().has_value(); }
    int currentIndex() const { return m_currentIndex; }
    bool isLoadingWords() const { return m_isLoadingWords; }
    QString contentView() const;
    bool hasMoreData() const;
    bool isLoadingNextPage() const;
    int loadedWordCount() const { return int(m_words.size()); }
    int totalWordCount() const;
    int currentPlayOrderIndex() const;
    int currentPlayOrderTotal() const;
    QString progressText() const;
    double progressFraction() const;
    int currentRepeatCount() const { return m_currentRepeatCount; }
    bool showRepeatRow() const { return config().repeatCount > 1; }
    QString repeatText() const;
    PlaybackItemType currentPlaybackItem() const { return m_currentPlaybackItem; }
    int currentPlaybackItemValue() const { return int(m_currentPlaybackItem); }
    double recordRotation() const { return m_recordRotation; }
    static int rotationTickMs() { return int(rotationTick.count()); }
    QVariantMap configView() const;
    bool showWordInfo() const { return config().showWordInfo; }
    QString dataSourceLabel() const;
    QString learningModeLabel() const;
    QString bookName() const;
    bool hasSelectedBook() const;
    const QStringList &queueWordIds() const { return m_session->queueWordIds(); }
    bool isRotating() const { return m_rotationTimer.isActive(); }

    // The components (tests).
    WalkmanDataLoader *dataLoader() const { return m_dataLoader; }
    WalkmanPlaybackManager *playbackManager() const { return m_playbackManager; }
    WalkmanIndexSyncManager *indexSync() const { return m_indexSync.get(); }
    WalkmanConfigManager *configManager() const { return m_configManager.get(); }
    WalkmanPlaybackSession *playbackSession() const { return m_session; }

signals:
    void wordsChanged();
    void isLoadingWordsChanged();
    void contentViewChanged();
    void playbackStateChanged();
    void currentIndexChanged();
    void currentWordChanged();
    void progressChanged();
    void currentPlaybackItemChanged();
    void recordRotationChanged();
    void configChanged();

private:
    QCoro::Task<void> _showSwitchToReviewDialog();
    void _checkPreload();
    void _preloadNextWordAudio();
    // The local loop's spelling step: the letters' recordings or speech, else the spelling text.
    QCoro::Task<void> _handleLetterSpelling(QString word, QString language);
    void _startAudioPreloading();
    void _startRotation();
    void _stopRotation();
    bool _shouldPauseAnimation() const;
    // Runs `step` once the window has drawn its next frame (at once on the next turn without a
    // shown window).
    void afterPageFrame(std::function<void()> step);
    void setCurrentIndex(int index);
    void setPlaybackState(PlaybackState state);
    void setLoadingWords(bool loading);
    // Drops the words of an earlier book before a newly chosen one loads.
    void resetForNewBook();
    void applyChange(const WalkmanConfig::Changes &changes);

    std::unique_ptr<WalkmanSpeech> m_speech;
    std::unique_ptr<WalkmanConfigManager> m_configManager;
    WalkmanPlaybackManager *m_playbackManager = nullptr;
    std::unique_ptr<WalkmanIndexSyncManager> m_indexSync;
    WalkmanLetterSpellingService *m_letterSpelling = nullptr;
    WalkmanDataLoader *m_dataLoader = nullptr;
    // A child of the controller, made with it.
    WalkmanPlaybackSession *m_session = nullptr;

    QList<WalkmanWord> m_words;
    int m_currentIndex = 0;
    PlaybackState m_playbackState = PlaybackState::idle;
    PlaybackItemType m_currentPlaybackItem = PlaybackItemType::russianWord;
    int m_currentRepeatCount = 0;
    bool m_isLoadingWords = false;
    double m_recordRotation = 0;
    zf::TimerHandle m_rotationTimer;
    bool m_closed = false;
};

// Registers the walkman's controller lazily for its route.
std::shared_ptr<zf::Binding> walkmanBinding();
