#pragma once

#include "base/controller/while_alive.h"

#include "modules/radio/models/radio_station.h"
#include "modules/radio/radio_station_list.h"
#include "modules/radio/services/plain_http_probe.h"
#include "modules/radio/services/radio_stream_players.h"

#include "clock.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class RadioBrowserApiService;
class RadioStreamRelay;

// Playback of the current station on the primary or the fallback stream player, with up to three
// reconnects, and the background service's view of it.
//
// Playback attempts overlap with player events and further user actions: every waiting step of
// an attempt compares the station id it serves with `_currentPlayingStationId` and ends quietly
// (no state change, no toast) once a switch or a stop changed it. After the session closed,
// nothing touches its state.
class RadioPlaybackSession : public QObject
{
    Q_OBJECT

public:
    static inline const QString probeUserAgent = QStringLiteral(
        "Mozilla/5.0 (Linux; Android 10) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/91.0.4472.120 Mobile Safari/537.36");
    static constexpr int maxReconnectAttempts = 3;
    // How long a reconnected stream must play before its reconnects stop counting.
    static constexpr auto reconnectSettleTime = std::chrono::seconds(30);

    // The probe of a stream address (HEAD with the browser user agent); tests install another.
    using StreamProbe = std::function<QCoro::Task<PlainHttpProbe::Answer>(QUrl)>;
    static void setStreamProbe(StreamProbe probe);

    // `directory` answers the station directory a directory station's play is reported to.
    explicit RadioPlaybackSession(std::function<RadioBrowserApiService *()> directory, QObject *parent = nullptr);
    ~RadioPlaybackSession() override;

    // Makes the primary player.
    void init() { _initAudioPlayer(); }
    // Stops and releases the players; no state changes after this.
    void close();

    const std::optional<RadioStation> &currentStation() const { return m_currentStation; }
    QVariantMap currentStationView() const;
    RadioPlaybackState playbackState() const { return m_playbackState; }
    bool isPlaying() const { return m_playbackState == RadioPlaybackState::playing; }
    bool usingFallbackPlayer() const { return _usingFallbackPlayer; }
    int reconnectAttempts() const { return _reconnectAttempts; }
    bool isStopping() const { return _isStopping; }
    std::optional<QString> currentPlayingStationId() const { return _currentPlayingStationId; }
    RadioPrimaryPlayer *primaryPlayer() const { return _audioPlayer.get(); }
    RadioFallbackPlayer *fallbackPlayer() const { return _fallbackPlayer.get(); }

    // Another station plays; the current one pauses, resumes or plays again.
    QCoro::Task<void> selectStation(RadioStation station);
    QCoro::Task<void> play();
    QCoro::Task<void> pause();
    QCoro::Task<void> resume();
    QCoro::Task<void> togglePlayPause();
    QCoro::Task<void> stop();

signals:
    void currentStationChanged();
    void playbackStateChanged();

private:
    void setPlaybackState(RadioPlaybackState state);
    void _initAudioPlayer();
    void _setupAudioPlayerListeners();
    struct StreamChoice
    {
        QString url;
        QString contentType;
        bool switched = false;
    };
    QCoro::Task<std::optional<StreamChoice>> _chooseStream(QString url, QString attempt, quint64 serial);
    QCoro::Task<void> _playWithPrimary(RadioStation station, QString url, QString attempt, quint64 serial);
    QCoro::Task<void> _playWithFallbackPlayer(RadioStation station, QString url);
    void _dropFallbackPlayer();
    // The players read a station only through a relay of the attempt's own: a new one for every
    // attempt, gone with the players it served.
    void _newRelay();
    void _dropRelay();
    // The relay's address of `url` for a player; throws when there is none.
    QString _relayed(const QString &url);
    void _onRelayRefused(const QString &reason);
    void _stopPrimary();
    QCoro::Task<void> _attemptAutoReconnect();
    void _startBackgroundService();
    QCoro::Task<void> _stopBackgroundService();
    void _updateBackgroundServiceState(bool playing);
    void onPrimaryState(PrimaryPlayerState state);
    void onPrimaryComplete();
    void onPrimaryLog(const QString &line);
    // A failure's error toast. The next attempt tells its own failure even when it reads the
    // same and comes within the toasts' repeat window (a second tap on play right after a first
    // failure).
    void _showFailure(const QString &message, const QString &title = QStringLiteral("错误"));
    bool isCurrentAttempt(const QString &id) const
    {
        return !m_closed && _currentPlayingStationId && *_currentPlayingStationId == id;
    }
    // The same, and no later play() began: a station chosen away and back while its start was
    // still being checked has a new attempt, and the first one must not take itself for current.
    bool isCurrentAttempt(const QString &id, quint64 serial) const { return isCurrentAttempt(id) && serial == m_attemptSerial; }

    std::function<RadioBrowserApiService *()> m_directory;
    std::unique_ptr<RadioPrimaryPlayer> _audioPlayer;
    std::unique_ptr<RadioFallbackPlayer> _fallbackPlayer;
    RadioStreamRelay *m_relay = nullptr;
    // Counts the fallback players made, so that a wait can tell that its player was dropped.
    quint64 _fallbackGeneration = 0;
    bool _usingFallbackPlayer = false;
    // Counts the pauses, so that a resume still on its way can tell that one came after it.
    quint64 m_pauses = 0;
    std::optional<RadioStation> m_currentStation;
    RadioPlaybackState m_playbackState = RadioPlaybackState::idle;
    std::optional<QString> _currentPlayingStationId;
    // The station whose play() is on its way, and that attempt's number (a later attempt's end
    // leaves a newer one's mark).
    std::optional<QString> m_attemptOnItsWay;
    quint64 m_attemptSerial = 0;
    bool _isStopping = false;
    int _reconnectAttempts = 0;
    // The last failure told (message, title), until the next attempt starts.
    std::optional<std::pair<QString, QString>> m_lastFailure;
    zf::TimerHandle m_reconnectSettle;
    zf::TimerHandle m_logCheck;
    // Counts the switches begun, so that a switch overtaken while it stopped the previous
    // station's playback ends without taking the station back.
    // The station switches: each begins one and ends the one before.
    LatestRequest m_switches;
    bool m_closed = false;
};
