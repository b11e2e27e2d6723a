#include "asset_audio_player.h"

#include "global/services/media_player.h"
#include "utils/asset_utils.h"

#include <QFile>
#include <QUrl>

#include <stdexcept>

namespace {

AssetAudioPlayer::Factory &factory()
{
    static AssetAudioPlayer::Factory made;
    return made;
}

} // namespace

std::unique_ptr<AssetAudioPlayer> AssetAudioPlayer::create()
{
    if (factory())
        return factory()();
    return std::make_unique<QtAssetAudioPlayer>();
}

void AssetAudioPlayer::setFactory(Factory maker) { factory() = std::move(maker); }

bool AssetAudioPlayer::exists(const QString &path) const
{
    const QString resource = AssetUtils::bundledAssetPath(path);
    return !resource.isEmpty() && QFile::exists(resource);
}

QtAssetAudioPlayer::QtAssetAudioPlayer() = default;

QtAssetAudioPlayer::~QtAssetAudioPlayer()
{
    // A start still waiting ends as a failure while the player is still there.
    if (m_starting) {
        tts::TtsCompleter<bool> pending = *m_starting;
        m_starting.reset();
        pending.complete(false);
    }
    if (m_player)
        m_player->disconnect(this);
}

MediaPlayer *QtAssetAudioPlayer::player()
{
    if (m_player)
        return m_player.get();
    QString error;
    m_player = MediaPlayer::create(&error);
    if (!m_player)
        throw std::runtime_error(error.toStdString());
    connect(m_player.get(), &MediaPlayer::endOfMedia, this, [this] {
        if (m_playing) {
            m_playing = false;
            emit completed();
        }
    });
    return m_player.get();
}

QCoro::Task<void> QtAssetAudioPlayer::play(QString path)
{
    const QString resource = AssetUtils::bundledAssetPath(path);
    if (resource.isEmpty() || !QFile::exists(resource))
        throw std::runtime_error("asset not found: " + path.toStdString());
    stop();
    MediaPlayer &out = *player();
    tts::TtsCompleter<bool> began;
    m_starting = began;
    const QMetaObject::Connection playing =
        connect(&out, &MediaPlayer::stateChanged, this, [began](media::PlaybackState state) mutable {
            if (state == media::PlaybackState::playing)
                began.complete(true);
        });
    const QMetaObject::Connection failed =
        connect(&out, &MediaPlayer::errorOccurred, this, [began]() mutable { began.complete(false); });
    out.setSource(QUrl(QStringLiteral("qrc") + resource));
    out.play();
    if (out.failed())
        began.complete(false);
    else if (out.state() == media::PlaybackState::playing)
        began.complete(true);
    auto waiting = began.waitFor(startLimit);
    const bool started = (co_await waiting).value_or(false);
    disconnect(playing);
    disconnect(failed);
    if (m_starting && m_starting->sharesStateWith(began))
        m_starting.reset();
    if (!started) {
        out.stop();
        throw std::runtime_error("cannot play asset: " + path.toStdString());
    }
    m_playing = true;
}

void QtAssetAudioPlayer::stop()
{
    if (m_starting) {
        tts::TtsCompleter<bool> pending = *m_starting;
        m_starting.reset();
        pending.complete(false);
    }
    if (!m_player)
        return;
    m_player->stop();
    if (m_playing) {
        m_playing = false;
        emit stopped();
    }
}
