#include "asset_audio_player.h"

#include "utils/asset_utils.h"

#include <QAudioOutput>
#include <QFile>
#include <QMediaPlayer>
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
    return QFile::exists(AssetUtils::assetResourcePath(QStringLiteral("assets/") + path));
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

QMediaPlayer &QtAssetAudioPlayer::player()
{
    if (m_player)
        return *m_player;
    m_output = std::make_unique<QAudioOutput>();
    m_player = std::make_unique<QMediaPlayer>();
    m_player->setAudioOutput(m_output.get());
    connect(m_player.get(), &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::EndOfMedia && m_playing) {
            m_playing = false;
            emit completed();
        }
    });
    return *m_player;
}

QCoro::Task<void> QtAssetAudioPlayer::play(QString path)
{
    const QString resource = AssetUtils::assetResourcePath(QStringLiteral("assets/") + path);
    if (!QFile::exists(resource))
        throw std::runtime_error("asset not found: " + path.toStdString());
    stop();
    QMediaPlayer &media = player();
    tts::TtsCompleter<bool> began;
    m_starting = began;
    const QMetaObject::Connection playing =
        connect(&media, &QMediaPlayer::playbackStateChanged, this, [began](QMediaPlayer::PlaybackState state) mutable {
            if (state == QMediaPlayer::PlayingState)
                began.complete(true);
        });
    const QMetaObject::Connection failed =
        connect(&media, &QMediaPlayer::errorOccurred, this, [began](QMediaPlayer::Error) mutable { began.complete(false); });
    media.setSource(QUrl(QStringLiteral("qrc") + resource));
    media.play();
    if (media.error() != QMediaPlayer::NoError)
        began.complete(false);
    else if (media.playbackState() == QMediaPlayer::PlayingState)
        began.complete(true);
    auto waiting = began.waitFor(startLimit);
    const bool started = (co_await waiting).value_or(false);
    disconnect(playing);
    disconnect(failed);
    if (m_starting && m_starting->sharesStateWith(began))
        m_starting.reset();
    if (!started) {
        media.stop();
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
