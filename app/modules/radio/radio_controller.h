#pragma once

#include "modules/radio/models/radio_station.h"
#include "modules/radio/services/plain_http_probe.h"
#include "modules/radio/services/radio_sleep_timer_service.h"
#include "modules/radio/services/radio_stream_players.h"

#include "base/controller/base_controller.h"

#include "clock.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class RadioBrowserApiService;

namespace zf {
class Binding;
}

// The radio's one controller, shared by its pages: the station list (built-in stations, then the
// directory's or the whitelist's), the search and category filters, the favourites, the region
// decision, and playback on the primary or the fallback stream player with up to three
// reconnects.
//
// Playback attempts overlap with player events and further user actions: every waiting step of
// an attempt compares the station id it serves with `_currentPlayingStationId` and ends quietly
// (no state change, no toast) once a switch or a stop changed it. After the controller closed,
// nothing touches its state.
class RadioController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(bool isCheckingLocation READ isCheckingLocation NOTIFY regionChanged)
    Q_PROPERTY(bool isChinaMainland READ isChinaMainland NOTIFY regionChanged)
    Q_PROPERTY(bool isLoadingApiStations READ isLoadingApiStations NOTIFY loadingStationsChanged)
    Q_PROPERTY(bool apiStationsLoaded READ apiStationsLoaded NOTIFY loadingStationsChanged)
    // One map per station that passes the filters (stationView).
    Q_PROPERTY(QVariantList filteredStations READ filteredStationsView NOTIFY stationsViewChanged)
    Q_PROPERTY(int stationCount READ stationCount NOTIFY stationsViewChanged)
    // Every station in list order, whatever the filters (the full-screen player's pages).
    Q_PROPERTY(QVariantList allStations READ allStationsView NOTIFY stationsViewChanged)
    Q_PROPERTY(QStringList favoriteStationIds READ favoriteStationIds NOTIFY favoritesChanged)
    Q_PROPERTY(bool hasFavorites READ hasFavorites NOTIFY favoritesChanged)
    Q_PROPERTY(QVariantMap currentStation READ currentStationView NOTIFY currentStationChanged)
    Q_PROPERTY(bool hasCurrentStation READ hasCurrentStation NOTIFY currentStationChanged)
    Q_PROPERTY(QString currentStationId READ currentStationId NOTIFY currentStationChanged)
    // "idle", "loading", "playing", "paused" or "error".
    Q_PROPERTY(QString playbackState READ playbackStateName NOTIFY playbackStateChanged)
    Q_PROPERTY(QString searchQuery READ searchQuery WRITE setSearchQuery NOTIFY searchQueryChanged)
    // The category's name, empty for all stations.
    Q_PROPERTY(QString selectedCategory READ selectedCategoryName NOTIFY selectedCategoryChanged)
    // What the content section shows: "locating", "restricted", "loading", "empty" or "list".
    Q_PROPERTY(QString contentState READ contentState NOTIFY contentStateChanged)
    // Blocked or restricted: the header row is left out and the list does not scroll.
    Q_PROPERTY(bool isBlocked READ isBlocked NOTIFY contentStateChanged)
    // The sleep timer the binding registered; null without one.
    Q_PROPERTY(RadioSleepTimerService *sleepTimer READ sleepTimer CONSTANT)

public:
    static inline const QString tag = QStringLiteral("RadioController");
    static inline const QString favoritesKey = QStringLiteral("radio_favorite_stations");
    static inline const QString checkResultKey = QStringLiteral("radio_google_check_result");
    static inline const QString checkTimeKey = QStringLiteral("radio_google_check_time");
    static inline const QString probeUserAgent = QStringLiteral(
        "Mozilla/5.0 (Linux; Android 10) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/91.0.4472.120 Mobile Safari/537.36");
    static constexpr int maxReconnectAttempts = 3;
    static constexpr qint64 cacheLifetimeUs = 86'400'000'000LL;
    // How long a reconnected stream must play before its reconnects stop counting.
    static constexpr auto reconnectSettleTime = std::chrono::seconds(30);

    // The probe of a stream address (HEAD with the browser user agent); tests install another.
    using StreamProbe = std::function<QCoro::Task<PlainHttpProbe::Answer>(QUrl)>;
    static void setStreamProbe(StreamProbe probe);

    RadioController();
    ~RadioController() override;

    void onInit() override;
    void onClose() override;

    // State.
    bool isCheckingLocation() const { return m_isCheckingLocation; }
    bool isChinaMainland() const { return m_isChinaMainland; }
    bool isLoadingApiStations() const { return m_isLoadingApiStations; }
    bool apiStationsLoaded() const { return m_apiStationsLoaded; }
    const QList<RadioStation> &stations() const { return m_stations; }
    int stationCount() const { return int(m_stations.size()); }
    QStringList favoriteStationIds() const { return m_favoriteStationIds; }
    bool hasFavorites() const { return !getFavoriteStations().isEmpty(); }
    const std::optional<RadioStation> &currentStation() const { return m_currentStation; }
    QVariantMap currentStationView() const;
    bool hasCurrentStation() const { return m_currentStation.has_value(); }
    QString currentStationId() const { return m_currentStation ? m_currentStation->id : QString(); }
    RadioPlaybackState playbackState() const { return m_playbackState; }
    QString playbackStateName() const { return radioPlaybackStateName(m_playbackState); }
    QString searchQuery() const { return m_searchQuery; }
    std::optional<RadioCategory> selectedCategory() const { return m_selectedCategory; }
    QString selectedCategoryName() const;
    QString contentState() const;
    // The first directory load is running and no station would show meanwhile.
    bool waitsForFirstLoad() const;
    bool isBlocked() const;
    bool isPlaying() const { return m_playbackState == RadioPlaybackState::playing; }
    bool isPaused() const { return m_playbackState == RadioPlaybackState::paused; }
    bool isRadioLoading() const { return m_playbackState == RadioPlaybackState::loading; }
    bool usingFallbackPlayer() const { return _usingFallbackPlayer; }
    int reconnectAttempts() const { return _reconnectAttempts; }
    bool isStopping() const { return _isStopping; }
    std::optional<QString> currentPlayingStationId() const { return _currentPlayingStationId; }

    // Stations and filters.
    QList<RadioStation> getFilteredStations() const;
    QList<RadioStation> getFavoriteStations() const;
    QVariantList filteredStationsView() const;
    QVariantList allStationsView() const;
    // The place of the station `id` in the station list; -1 when it is not listed.
    int stationIndex(const QString &id) const;
    Q_INVOKABLE QVariantList favoriteStationsView() const;
    Q_INVOKABLE void setSearchQuery(const QString &query);
    void setCategory(std::optional<RadioCategory> category);
    // A chip's tap: its category's name, empty for all stations.
    Q_INVOKABLE void tapCategory(const QString &name);
    QCoro::Task<void> refreshApiStations();
    Q_INVOKABLE void refresh() { refreshApiStations(); }
    bool isFavorite(const RadioStation &station) const { return m_favoriteStationIds.contains(station.id); }
    Q_INVOKABLE bool isFavoriteId(const QString &id) const { return m_favoriteStationIds.contains(id); }
    void toggleFavorite(const RadioStation &station);
    // The station of `id` among the listed ones and the current one.
    Q_INVOKABLE void toggleFavoriteById(const QString &id);
    Q_INVOKABLE void enableAdvancedMode();

    // Playback.
    QCoro::Task<void> selectStation(RadioStation station);
    Q_INVOKABLE void selectStationById(const QString &id);
    QCoro::Task<void> play();
    QCoro::Task<void> pause();
    QCoro::Task<void> resume();
    QCoro::Task<void> togglePlayPause();
    QCoro::Task<void> stop();
    Q_INVOKABLE void playPause() { togglePlayPause(); }
    Q_INVOKABLE void stopRadio() { stop(); }

    // One station for QML: id, name, description, streamUrl, category, categoryLabel, iconUrl.
    static QVariantMap stationView(const RadioStation &station);
    // "88.0 MHz" for position 0: 88 + (position × 0.7 mod 20), one decimal.
    Q_INVOKABLE static QString frequencyLabel(int position);

    // The list components' palette and the disclaimer, for QML.
    Q_INVOKABLE static QColor categoryColor(const QString &category, bool dark);
    Q_INVOKABLE static QString categoryIcon(const QString &category);
    Q_INVOKABLE static QVariantList disclaimerSections();
    Q_INVOKABLE static QStringList disclaimerConfirmLines();
    // The confirmation lines, one a line.
    Q_INVOKABLE static QString disclaimerConfirmText() { return disclaimerConfirmLines().join(u'\n'); }
    static inline const QString disclaimerSeenKey = QStringLiteral("radio_legal_disclaimer_seen");
    // Whether the learner confirmed the disclaimer once.
    Q_INVOKABLE static bool disclaimerSeen();
    // The first-visit dialog's button: stores the confirmation for good.
    Q_INVOKABLE static void confirmDisclaimer();
    // The restriction view's "咨询客服": the customer-service chat in the in-app web page.
    Q_INVOKABLE static void openCustomerService();

    // Region decision.
    QCoro::Task<void> _checkUserLocation();
    static bool _isInNightTimeWindow(const QDateTime &now);
    std::optional<bool> _getCachedGoogleCheckResult() const;
    QCoro::Task<void> _saveGoogleCheckResult(bool result);
    // The local time in the stored form: ISO 8601 without a zone, seconds with six decimals.
    static QString checkTimeText(const QDateTime &time);
    // Microseconds since the epoch of a stored time text; none when it does not parse.
    static std::optional<qint64> parseCheckTime(const QString &text);

    RadioSleepTimerService *sleepTimer() const { return _sleepTimer; }

    RadioPrimaryPlayer *primaryPlayer() const { return _audioPlayer.get(); }
    RadioFallbackPlayer *fallbackPlayer() const { return _fallbackPlayer.get(); }

signals:
    void regionChanged();
    void loadingStationsChanged();
    void stationsViewChanged();
    void favoritesChanged();
    void currentStationChanged();
    void playbackStateChanged();
    void searchQueryChanged();
    void selectedCategoryChanged();
    void contentStateChanged();
    // A snackbar at the bottom of the screen.
    void snackbar(const QString &title, const QString &message);

private:
    void setPlaybackState(RadioPlaybackState state);
    void setRegion(bool checking, bool mainland);
    void setLoadingStations(bool loading, bool loaded);
    void stationsChanged();

    void _initAudioPlayer();
    void _initSleepTimer();
    void onSleepTimerEnded();
    void _setupAudioPlayerListeners();
    void _loadStations();
    void _loadFavorites();
    void _initApiService();
    QCoro::Task<void> _loadStationsFromApi();
    void _loadWhitelistStations();
    // Appends the stations whose stream address is not listed yet, in order; answers how many.
    int appendNewStations(const QList<RadioStation> &stations);

    QCoro::Task<void> _playWithFallbackPlayer(RadioStation station, QString url);
    void _dropFallbackPlayer();
    void _stopPrimary();
    QCoro::Task<void> _attemptAutoReconnect();
    void _startBackgroundService();
    QCoro::Task<void> _stopBackgroundService();
    void _updateBackgroundServiceState(bool playing);
    void onPrimaryState(PrimaryPlayerState state);
    void onPrimaryComplete();
    void onPrimaryLog(const QString &line);
    bool isCurrentAttempt(const QString &id) const
    {
        return !m_closed && _currentPlayingStationId && *_currentPlayingStationId == id;
    }

    std::unique_ptr<RadioPrimaryPlayer> _audioPlayer;
    std::unique_ptr<RadioFallbackPlayer> _fallbackPlayer;
    // Counts the fallback players made, so that a wait can tell that its player was dropped.
    quint64 _fallbackGeneration = 0;
    bool _usingFallbackPlayer = false;
    QList<RadioStation> m_stations;
    std::optional<RadioStation> m_currentStation;
    RadioPlaybackState m_playbackState = RadioPlaybackState::idle;
    QString m_searchQuery;
    std::optional<RadioCategory> m_selectedCategory;
    QStringList m_favoriteStationIds;
    bool m_isLoadingApiStations = false;
    bool m_apiStationsLoaded = false;
    RadioBrowserApiService *_apiService = nullptr;
    bool m_isCheckingLocation = true;
    bool m_isChinaMainland = false;
    std::optional<QString> _currentPlayingStationId;
    bool _isStopping = false;
    int _reconnectAttempts = 0;
    zf::TimerHandle m_reconnectSettle;
    zf::TimerHandle m_logCheck;
    // Counts the switches begun, so that a switch overtaken while it stopped the previous
    // station's playback ends without taking the station back.
    quint64 _switchGeneration = 0;
    RadioSleepTimerService *_sleepTimer = nullptr;
    QMetaObject::Connection m_sleepWatch;
    bool m_closed = false;
};

// The binding of "/radio": the directory client, the background service and the sleep timer
// permanently, the controller lazily.
std::shared_ptr<zf::Binding> radioBinding();
