#pragma once

#include "modules/radio/models/radio_station.h"

#include "global/services/media_session.h"

#include "container.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

// Keeps the radio going in the background: the keep-awake lock while a station plays on the
// primary player, and the station as the one item of the app's shared media session (never a
// session of its own). While its item is shown, the desktop's play, pause and stop go to the
// handler given to `setControls`.
class RadioBackgroundService : public QObject, public zf::Lifecycle
{
    Q_OBJECT
public:
    static inline const QString tag = QStringLiteral("RadioBackgroundService");
    static inline const QString artAsset = QStringLiteral(":/lib/assets/images/app_logo_4x.jpg");
    static inline const QString artFileName = QStringLiteral("radio_art.jpg");

    static RadioBackgroundService *to() { return zf::Container::instance().tryFind<RadioBackgroundService>(); }

    QCoro::Task<void> startBackgroundPlayback(RadioStation station);
    QCoro::Task<void> stopBackgroundPlayback();
    void updateMediaItem(const RadioStation &station);
    void updatePlaybackState(bool playing);
    void onClose() override;

    // The media item of `station`, with `artUri` as its artwork.
    static MediaItem buildMediaItem(const RadioStation &station, const std::optional<QString> &artUri);
    std::optional<QString> artUri() const { return _artUri; }

    // Where the desktop's controls go while the radio's item is shown (the radio controller).
    std::function<void(MediaControl)> controls;

private:
    QCoro::Task<void> _ensureInitialized();
    void _ensureArtworkPrepared();

    std::optional<QString> _artUri;
};
