#pragma once

#include "services/stress_service.h"

#include "base/controller/while_alive.h"
#include "base/model/variant_list_model.h"

#include "clock.h"
#include "container.h"
#include "router.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>
#include <optional>

class HybridTtsService;
class TtsPreloadManager;

// The controller of the stress page: a Russian word or sentence is stressed by the stress service,
// its results are kept, spoken one by one or all at once, and the last 20 successful queries are
// kept in the preferences.
//
// Queries may overlap (the query button stays enabled): the newest one wins. An answer to an older
// query is dropped, so it never replaces the results or the error of a newer one, and the loading
// flag follows the current query only. The playing state is an estimate of the speaking time; a
// new play, stopAudio and closing the page cancel the pending estimate, so an old one never clears
// a newer play. It is a plain controller of the container, without the page controllers' base:
// after an await it touches its state only through whileAlive or whileCurrent below.
class StressController : public QObject, public zf::Lifecycle
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    // A query is running.
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY loadingChanged)
    Q_PROPERTY(QString queryText READ queryText WRITE setInputText NOTIFY queryTextChanged)
    // One map per result: stressedWord, originalWord, isMultiStress, confidenceLevel.
    // The results as rows {stressedWord, originalWord, isMultiStress, confidenceLevel}.
    Q_PROPERTY(QAbstractItemModel *results READ resultsModel CONSTANT)
    Q_PROPERTY(int resultCount READ resultCount NOTIFY resultsChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged)
    Q_PROPERTY(QStringList history READ history NOTIFY historyChanged)
    Q_PROPERTY(int selectedTabIndex READ selectedTabIndex NOTIFY selectedTabIndexChanged)
    Q_PROPERTY(bool isPlayingAudio READ isPlayingAudio NOTIFY playingChanged)
    Q_PROPERTY(QString currentPlayingText READ currentPlayingText NOTIFY playingChanged)
    // While every result is being spoken (the play-all button shows "停止播放").
    Q_PROPERTY(bool isPlayingAll READ isPlayingAll NOTIFY playingChanged)
    // The page shows its empty state (and no tabs): nothing running, no results, no error.
    Q_PROPERTY(bool showsEmptyState READ showsEmptyState NOTIFY contentChanged)
    // The reference tab's address; follows the query text and, while it gives no term, the results.
    Q_PROPERTY(QString gramotaUrl READ getGramotaUrl NOTIFY gramotaUrlChanged)

public:
    static inline const QString tag = QStringLiteral("StressController");
    static inline const QString historyKey = QStringLiteral("stress_query_history");
    static constexpr int maxHistory = 20;
    static constexpr int maxSingleWordLength = 50;
    static constexpr int preloadJoinedAbove = 3;
    static constexpr auto minPlayingTime = std::chrono::milliseconds(1000);
    static constexpr auto maxPlayingTime = std::chrono::milliseconds(10000);
    static inline const QString playingAllText = QStringLiteral("正在播放所有重音结果...");
    static inline const QString playingWordPrefix = QStringLiteral("正在播放: ");

    StressController();
    ~StressController() override;

    void onInit() override;
    void onClose() override;

    bool isLoading() const { return m_loading; }
    QString queryText() const { return m_queryText; }
    const QList<StressResult> &results() const { return m_results; }
    QVariantList resultsView() const;
    QAbstractItemModel *resultsModel() const { return m_resultsModel; }
    int resultCount() const { return int(m_results.size()); }
    QString errorText() const { return m_errorText; }
    QStringList history() const { return m_history; }
    int selectedTabIndex() const { return m_selectedTabIndex; }
    bool isPlayingAudio() const { return m_playing; }
    QString currentPlayingText() const { return m_playingText; }
    bool isPlayingAll() const;
    bool showsEmptyState() const { return !isLoading() && m_results.isEmpty() && m_errorText.isEmpty(); }

    Q_INVOKABLE void setInputText(const QString &text);
    QCoro::Task<void> queryStress();
    Q_INVOKABLE void query() { queryStress(); }
    Q_INVOKABLE void clearInput();
    Q_INVOKABLE void clearResults();
    Q_INVOKABLE void selectFromHistory(const QString &text);
    Q_INVOKABLE void clearHistory();
    Q_INVOKABLE void switchTab(int index);
    Q_INVOKABLE QString getGramotaUrl() const;
    QCoro::Task<void> playStressWord(QString word);
    QCoro::Task<void> playAllStressResults();
    QCoro::Task<void> stopAudio();
    Q_INVOKABLE void playWord(const QString &word) { playStressWord(word); }
    Q_INVOKABLE void playAll() { playAllStressResults(); }
    Q_INVOKABLE void stop() { stopAudio(); }
    // Puts `stressedWord` on the clipboard with the toast "复制成功".
    Q_INVOKABLE static void copyText(const QString &stressedWord);

    // Whether the card of `stressedWord` is the one being spoken (given the playing state, which
    // QML passes so that its bindings follow it).
    Q_INVOKABLE static bool playsWord(bool playing, const QString &playingText, const QString &stressedWord);
    // "极高", "可靠", "参考", or "重音库未收录" for a word the stress data does not hold.
    Q_INVOKABLE static QString confidenceLevel(double confidence, bool hasStress);
    // A history chip's text: the entry, cut to 15 characters and "..." when longer.
    Q_INVOKABLE static QString historyChipText(const QString &entry);

    // The stressed forms of the results that have a stress, in order: what is spoken and preloaded.
    static QStringList playableTexts(const QList<StressResult> &results);
    // The texts a successful query preloads: the playable forms one by one, and their joined
    // text (what playing all speaks) when there are more than three.
    struct PreloadPlan
    {
        QStringList words;
        std::optional<QString> joined;
    };
    static PreloadPlan preloadPlan(const QList<StressResult> &results);
    // The estimated speaking time of `text`: 0.3 s per UTF-16 unit, within 1 to 10 s.
    static std::chrono::milliseconds playingTime(const QString &text);

signals:
    void queryTextChanged();
    void resultsChanged();
    void loadingChanged();
    void errorTextChanged();
    void historyChanged();
    void selectedTabIndexChanged();
    void playingChanged();
    void contentChanged();
    void gramotaUrlChanged();

private:
    // The answer of `task`, empty once this controller is gone (and, for whileCurrent, once
    // `ticket` is no longer the latest of `slot`); a failure reaches the caller only while it counts.
    template<typename T>
    QCoro::Task<Guarded<T>> whileAlive(QCoro::Task<T> task)
    {
        return ::whileAlive(this, std::move(task));
    }
    template<typename T>
    QCoro::Task<Guarded<T>> whileCurrent(LatestRequest &slot, LatestRequest::Ticket ticket, QCoro::Task<T> task)
    {
        return lifetime::awaitedWhile(QPointer<QObject>(this), lifetime::Current{&slot, ticket}, std::move(task));
    }
    void setLoading(bool loading);
    // No space character and at most 50 characters: the single-word query.
    static bool _isSingleWord(const QString &query);
    // The pieces between runs of white space, trimmed, empty ones dropped.
    static QStringList _extractWords(const QString &query);
    void _addToHistory(const QString &query);
    QCoro::Task<void> _saveQueryHistory();
    void _loadQueryHistory();
    QCoro::Task<void> _preloadQueryResults();
    void setResults(QList<StressResult> results);
    void setErrorText(const QString &text);
    void setPlaying(bool playing, const QString &text);
    // Starts the estimate of play number `play` of `text`.
    void _waitForPlaybackCompletion(const QString &text, LatestRequest::Ticket play);
    // A new play (or a stop): the pending estimate and a start still awaited no longer count.
    LatestRequest::Ticket nextPlay();

    // Shared with the queries in flight, which may outlive the controller.
    std::shared_ptr<StressService> m_service;
    QPointer<HybridTtsService> m_tts;
    QPointer<TtsPreloadManager> m_preload;
    bool m_loading = false;
    QString m_queryText;
    QList<StressResult> m_results;
    VariantListModel *m_resultsModel =
        new VariantListModel({"stressedWord", "originalWord", "isMultiStress", "confidenceLevel"}, this);
    QString m_errorText;
    QStringList m_history;
    int m_selectedTabIndex = 0;
    bool m_playing = false;
    QString m_playingText;
    QString m_gramotaUrl;
    LatestRequest m_queries;
    // The newest play; a stop replaces it too.
    LatestRequest m_plays;
    bool m_closed = false;
    zf::TimerHandle m_playingEstimate;
};

// The binding of "/stress": registers the controller lazily.
std::shared_ptr<zf::Binding> stressBinding();
