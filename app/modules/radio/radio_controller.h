#pragma once

#include "modules/radio/models/radio_station.h"
#include "modules/radio/radio_playback_session.h"
#include "modules/radio/radio_station_list.h"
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

// The radio's controller, shared by its pages: the station list (RadioStationList, also the list
// page's model), the playback session (RadioPlaybackSession), the region decision, the sleep
// timer's end and the disclaimer. The pages read all of them through it.
class RadioController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(bool isCheckingLocation READ isCheckingLocation NOTIFY regionChanged)
    Q_PROPERTY(bool isChinaMainland READ isChinaMainland NOTIFY regionChanged)
    Q_PROPERTY(bool isLoadingApiStations READ isLoadingApiStations NOTIFY loadingStationsChanged)
    Q_PROPERTY(bool apiStationsLoaded READ apiStationsLoaded NOTIFY loadingStationsChanged)
    // The stations that pass the filters, as a list model (the role `station` holds stationView).
    Q_PROPERTY(RadioStationList *stationList READ stationList CONSTANT)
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
    static inline const QString favoritesKey = RadioStationList::favoritesKey;
    static inline const QString checkResultKey = QStringLiteral("radio_google_check_result");
    static inline const QString checkTimeKey = QStringLiteral("radio_google_check_time");
    static inline const QString probeUserAgent = RadioPlaybackSession::probeUserAgent;
    static constexpr int maxReconnectAttempts = RadioPlaybackSession::maxReconnectAttempts;
    static constexpr qint64 cacheLifetimeUs = 86'400'000'000LL;
    // How long a reconnected stream must play before its reconnects stop counting.
    static constexpr auto reconnectSettleTime = RadioPlaybackSession::reconnectSettleTime;

    using StreamProbe = RadioPlaybackSession::StreamProbe;
    static void setStreamProbe(StreamProbe probe);

    RadioController();
    ~RadioController() override;

    void onInit() override;
    void onClose() override;

    RadioStationList *stationList() const { return m_list; }
    RadioPlaybackSession *session() const { return m_session; }

    // State.
    bool isCheckingLocation() const { return m_isCheckingLocation; }
    bool isChinaMainland() const { return m_isChinaMainland; }
    bool isLoadingApiStations() const { return m_list->isLoadingApiStations(); }
    bool apiStationsLoaded() const { return m_list->apiStationsLoaded(); }
    const QList<RadioStation> &stations() const { return m_list->stations(); }
    int stationCount() const { return int(stations().size()); }
    QStringList favoriteStationIds() const { return m_list->favoriteStationIds(); }
    bool hasFavorites() const { return !getFavoriteStations().isEmpty(); }
    const std::optional<RadioStation> &currentStation() const { return m_session->currentStation(); }
    QVariantMap currentStationView() const { return m_session->currentStationView(); }
    bool hasCurrentStation() const { return currentStation().has_value(); }
    QString currentStationId() const { return currentStation() ? currentStation()->id : QString(); }
    RadioPlaybackState playbackState() const { return m_session->playbackState(); }
    QString playbackStateName() const { return radioPlaybackStateName(playbackState()); }
    QString searchQuery() const { return m_list->searchQuery(); }
    std::optional<RadioCategory> selectedCategory() const { return m_list->selectedCategory(); }
    QString selectedCategoryName() const { return m_list->selectedCategoryName(); }
    QString contentState() const;
    // The first directory load is running and no station would show meanwhile.
    bool waitsForFirstLoad() const { return m_list->waitsForFirstLoad(); }
    bool isBlocked() const;
    bool isPlaying() const { return playbackState() == RadioPlaybackState::playing; }
    bool isPaused() const { return playbackState() == RadioPlaybackState::paused; }
    bool isRadioLoading() const { return playbackState() == RadioPlaybackState::loading; }
    bool usingFallbackPlayer() const { return m_session->usingFallbackPlayer(); }
    int reconnectAttempts() const { return m_session->reconnectAttempts(); }
    bool isStopping() const { return m_session->isStopping(); }
    std::optional<QString> currentPlayingStationId() const { return m_session->currentPlayingStationId(); }

    // Stations and filters.
    QList<RadioStation> getFilteredStations() const { return m_list->getFilteredStations(); }
    QList<RadioStation> getFavoriteStations() const { return m_list->getFavoriteStations(); }
    QVariantList filteredStationsView() const { return m_list->filteredStationsView(); }
    QVariantList allStationsView() const { return m_list->allStationsView(); }
    // The place of the station `id` in the station list; -1 when it is not listed.
    int stationIndex(const QString &id) const { return m_list->stationIndex(id); }
    Q_INVOKABLE QVariantList favoriteStationsView() const { return m_list->favoriteStationsView(); }
    Q_INVOKABLE void setSearchQuery(const QString &query) { m_list->setSearchQuery(query); }
    void setCategory(std::optional<RadioCategory> category) { m_list->setCategory(category); }
    // A chip's tap: its category's name, empty for all stations.
    Q_INVOKABLE void tapCategory(const QString &name) { m_list->tapCategory(name); }
    QCoro::Task<void> refreshApiStations() { return m_list->refreshApiStations(); }
    Q_INVOKABLE void refresh() { refreshApiStations(); }
    bool isFavorite(const RadioStation &station) const { return m_list->isFavorite(station); }
    Q_INVOKABLE bool isFavoriteId(const QString &id) const { return favoriteStationIds().contains(id); }
    void toggleFavorite(const RadioStation &station) { m_list->toggleFavorite(station); }
    // The station of `id` among the listed ones and the current one.
    Q_INVOKABLE void toggleFavoriteById(const QString &id);
    Q_INVOKABLE void enableAdvancedMode();

    // Playback.
    QCoro::Task<void> selectStation(RadioStation station) { return m_session->selectStation(std::move(station)); }
    Q_INVOKABLE void selectStationById(const QString &id);
    QCoro::Task<void> play() { return m_session->play(); }
    QCoro::Task<void> pause() { return m_session->pause(); }
    QCoro::Task<void> resume() { return m_session->resume(); }
    QCoro::Task<void> togglePlayPause() { return m_session->togglePlayPause(); }
    QCoro::Task<void> stop() { return m_session->stop(); }
    Q_INVOKABLE void playPause() { togglePlayPause(); }
    Q_INVOKABLE void stopRadio() { stop(); }

    // One station for QML: id, name, description, streamUrl, category, categoryLabel, iconUrl.
    static QVariantMap stationView(const RadioStation &station) { return RadioStationList::stationView(station); }
    // "88.0 MHz" for position 0: 88 + (position × 0.7 mod 20), one decimal.
    Q_INVOKABLE static QString frequencyLabel(int position);

    // The list components' palette and the disclaimer, for QML.
    Q_INVOKABLE static QColor categoryColor(const QString &category, bool dark);
    Q_INVOKABLE static QString categoryIcon(const QString &category);
    Q_INVOKABLE static QVariantList disclaimerSections(bool dark);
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
    // Stores the answer and the current time, kept across restarts; a failure is only logged. It
    // reads nothing of the controller, so it may outlive it.
    static QCoro::Task<void> _saveGoogleCheckResult(bool result);
    // The local time in the stored form: ISO 8601 without a zone, seconds with six decimals.
    static QString checkTimeText(const QDateTime &time);
    // Microseconds since the epoch of a stored time text; none when it does not parse.
    static std::optional<qint64> parseCheckTime(const QString &text);

    RadioSleepTimerService *sleepTimer() const { return _sleepTimer; }

    RadioPrimaryPlayer *primaryPlayer() const { return m_session->primaryPlayer(); }
    RadioFallbackPlayer *fallbackPlayer() const { return m_session->fallbackPlayer(); }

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
    void setRegion(bool checking, bool mainland);
    void _initSleepTimer();
    void onSleepTimerEnded();

    RadioStationList *m_list;
    RadioPlaybackSession *m_session;
    bool m_isCheckingLocation = true;
    bool m_isChinaMainland = false;
    RadioSleepTimerService *_sleepTimer = nullptr;
    QMetaObject::Connection m_sleepWatch;
    bool m_closed = false;
};

// The binding of "/radio": the directory client, the background service and the sleep timer
// permanently, the controller lazily.
std::shared_ptr<zf::Binding> radioBinding();
