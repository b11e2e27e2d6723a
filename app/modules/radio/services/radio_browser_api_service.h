#pragma once

#include "modules/radio/models/radio_station.h"

#include "container.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <optional>

class HttpUtils;

// What the playability filter made of one directory record.
struct RadioPlayabilityVerdict
{
    bool playable = false;
    // The log line of a rejection (empty for an accepted record or an empty address).
    QString reason;
    // The rule that decided, 1 to 11.
    int rule = 0;
};

// The client of the public internet-radio directory, served alike by six mirrors: up to 100
// playable Russian-language stations, the fixed whitelist, and the click report. It sends only
// its own headers (the client's identity headers go to our own services only), and every failure
// ends in the next mirror or an empty list, never in an exception.
class RadioBrowserApiService : public QObject, public zf::Lifecycle
{
    Q_OBJECT
public:
    static inline const QString tag = QStringLiteral("RadioBrowserApiService");
    static inline const QString userAgent = QStringLiteral("Velunar-Russian-Learning/1.0");
    static inline const QString searchPath = QStringLiteral(
        "/json/stations/search?language=russian&countrycode!=RU&codec=mp3&limit=200&offset=0&order=clickcount&reverse=true");
    static constexpr int maxStations = 100;
    static constexpr auto searchTimeout = std::chrono::seconds(10);
    static constexpr auto clickTimeout = std::chrono::seconds(5);

    explicit RadioBrowserApiService(HttpUtils &http);
    RadioBrowserApiService();

    static RadioBrowserApiService *to() { return zf::Container::instance().tryFind<RadioBrowserApiService>(); }

    void onInit() override;

    QCoro::Task<QList<RadioStation>> searchRussianStations();
    QList<RadioStation> getPlayableStationWhitelist() const;
    QCoro::Task<void> recordStationClick(QString stationUuid);

    QString currentServer() const { return _currentServer; }
    const QSet<int> &triedServerIndices() const { return _triedServerIndices; }
    // The mirrors in the order they are tried (the settings' list).
    static QStringList servers();

    // The filter and the record reading, on one decoded record.
    static RadioPlayabilityVerdict _isPlayableStation(const Json &record);
    // None for a record without an address or one that does not read; `fallbackId` is the id of a
    // record without either uuid.
    static std::optional<RadioStation> _parseStationFromJson(const Json &record, const QString &fallbackId);

private:
    struct Reading
    {
        QList<RadioStation> stations;
        int filtered = 0;
    };
    // Reads the records of one answer in order; throws when the body is not a JSON array.
    Reading readStations(const QString &bodyText, bool rotation);
    QCoro::Task<QList<RadioStation>> _retryWithNextServer();
    // One search request to `server`, bounded by the search time-out (throws on its end).
    QCoro::Task<std::pair<std::optional<int>, QString>> request(QString server);
    // An id for a record without uuids that no other record of this process gets.
    QString freshId();

    HttpUtils &_http;
    QString _currentServer;
    QSet<int> _triedServerIndices;
    qint64 _lastFreshMs = 0;
    int _freshSerial = 0;
};
