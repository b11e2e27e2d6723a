#include "asset_audio_player.h"

#include "utils/asset_utils.h"

#include <QFile>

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

QtAssetAudioPlayer::QtAssetAudioPlayer()
{
    connect(&m_device, &TtsPlaybackDevice::stateChanged, this, [this](TtsPlaybackDevice::State state) {
        if (!m_playing)
            return;
        // Stopped without being asked (a media error while it plays): a stop all the same, so
        // whoever waits for the end is not left waiting.
        if (state == TtsPlaybackDevice::State::completed || state == TtsPlaybackDevice::State::stopped) {
            m_playing = false;
            if (state == TtsPlaybackDevice::State::completed)
                emit completed();
            else
                emit stopped();
        }
    });
}

QtAssetAudioPlayer::~QtAssetAudioPlayer()
{
    // A start still waiting ends as a failure while this player is still whole.
    m_device.disconnect(this);
    m_device.stop();
}

QCoro::Task<void> QtAssetAudioPlayer::play(QString path)
{
    if (!exists(path))
        throw std::runtime_error("asset not found: " + path.toStdString());
    stop();
    // Hand guard: the destructor stops the device, which ends a start still waiting as a failure;
    // only a start that succeeded touches the player.
    const bool started = co_await m_device.play(path);
    if (!started)
        throw std::runtime_error("cannot play asset: " + path.toStdString());
    m_playing = true;
}

void QtAssetAudioPlayer::stop()
{
    m_device.stop();
    if (m_playing) {
        m_playing = false;
        emit stopped();
    }
}
