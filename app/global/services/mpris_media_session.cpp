#include "mpris_media_session.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>

#include <stdexcept>

MprisPlayerAdaptor::MprisPlayerAdaptor(MprisMediaSession &session, QObject *parent)
    : QDBusAbstractAdaptor(parent), m_session(session)
{
}

QString MprisPlayerAdaptor::playbackStatus() const
{
    const MediaPlaybackState &state = m_session.state();
    if (state.playing)
        return QStringLiteral("Playing");
    return state.processingState == QLatin1String("ready") ? QStringLiteral("Paused") : QStringLiteral("Stopped");
}

QVariantMap MprisPlayerAdaptor::metadata() const
{
    if (!m_session.hasItem())
        return {};
    const MediaItem &item = m_session.item();
    // Track ids are object paths: the item id's digest keeps them valid whatever the id holds.
    const QString digest = QString::fromLatin1(QCryptographicHash::hash(item.id.toUtf8(), QCryptographicHash::Md5).toHex());
    QVariantMap map{{QStringLiteral("mpris:trackid"), QVariant::fromValue(QDBusObjectPath(QStringLiteral("/com/zorkamo/track/") + digest))},
                    {QStringLiteral("xesam:title"), item.title},
                    {QStringLiteral("xesam:album"), item.album},
                    {QStringLiteral("xesam:artist"), QStringList{item.artist}},
                    {QStringLiteral("xesam:comment"), QStringList{item.displayDescription}}};
    if (item.durationMs)
        map.insert(QStringLiteral("mpris:length"), qlonglong(*item.durationMs * 1000));
    if (!item.artUri.isEmpty())
        map.insert(QStringLiteral("mpris:artUrl"), item.artUri);
    return map;
}

bool MprisPlayerAdaptor::canPlay() const { return m_session.state().controls.contains(MediaControl::play); }
bool MprisPlayerAdaptor::canPause() const { return m_session.state().controls.contains(MediaControl::pause); }
bool MprisPlayerAdaptor::canGoNext() const { return m_session.state().controls.contains(MediaControl::skipToNext); }
bool MprisPlayerAdaptor::canGoPrevious() const { return m_session.state().controls.contains(MediaControl::skipToPrevious); }

void MprisPlayerAdaptor::Play() { m_session.control(MediaControl::play); }
void MprisPlayerAdaptor::Pause() { m_session.control(MediaControl::pause); }
void MprisPlayerAdaptor::PlayPause()
{
    m_session.control(m_session.state().playing ? MediaControl::pause : MediaControl::play);
}
void MprisPlayerAdaptor::Stop() { m_session.control(MediaControl::stop); }
void MprisPlayerAdaptor::Next() { m_session.control(MediaControl::skipToNext); }
void MprisPlayerAdaptor::Previous() { m_session.control(MediaControl::skipToPrevious); }

MprisMediaSession::MprisMediaSession(QDBusConnection bus) : m_bus(std::move(bus)) {}

MprisMediaSession::~MprisMediaSession()
{
    if (!m_serviceName.isEmpty()) {
        m_bus.unregisterObject(objectPath);
        m_bus.unregisterService(m_serviceName);
    }
}

void MprisMediaSession::start(const MediaSessionConfig &)
{
    if (!m_bus.isConnected())
        throw std::runtime_error("no session bus");
    new MprisRootAdaptor(this);
    m_player = new MprisPlayerAdaptor(*this, this);
    if (!m_bus.registerObject(objectPath, this))
        throw std::runtime_error("cannot publish the media player object");
    QString name = serviceBase;
    if (!m_bus.registerService(name)) {
        name = serviceBase + QStringLiteral(".instance") + QString::number(QCoreApplication::applicationPid());
        if (!m_bus.registerService(name)) {
            m_bus.unregisterObject(objectPath);
            throw std::runtime_error("cannot claim the media player name: " + m_bus.lastError().message().toStdString());
        }
    }
    m_serviceName = name;
}

void MprisMediaSession::control(MediaControl control)
{
    if (onControl)
        onControl(control);
}

void MprisMediaSession::notify(const QStringList &names)
{
    if (m_serviceName.isEmpty() || !m_player)
        return;
    QVariantMap changed;
    for (const QString &name : names)
        changed.insert(name, m_player->property(name.toLatin1().constData()));
    QDBusMessage signal = QDBusMessage::createSignal(objectPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                     QStringLiteral("PropertiesChanged"));
    signal << QStringLiteral("org.mpris.MediaPlayer2.Player") << changed << QStringList();
    m_bus.send(signal);
}

void MprisMediaSession::publishState(const MediaPlaybackState &state)
{
    m_state = state;
    notify({QStringLiteral("PlaybackStatus"), QStringLiteral("CanPlay"), QStringLiteral("CanPause"),
            QStringLiteral("CanGoNext"), QStringLiteral("CanGoPrevious")});
}

void MprisMediaSession::publishQueue(const QList<MediaItem> &) {}

void MprisMediaSession::publishItem(const MediaItem &item)
{
    m_item = item;
    m_hasItem = true;
    notify({QStringLiteral("Metadata")});
}
