#pragma once

#include "global/services/media_session.h"

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

class MprisMediaSession;

// org.mpris.MediaPlayer2
class MprisRootAdaptor : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(QString Identity READ identity)
    Q_PROPERTY(bool CanQuit READ no)
    Q_PROPERTY(bool CanRaise READ no)
    Q_PROPERTY(bool HasTrackList READ no)
    Q_PROPERTY(QStringList SupportedUriSchemes READ none)
    Q_PROPERTY(QStringList SupportedMimeTypes READ none)
public:
    explicit MprisRootAdaptor(QObject *parent) : QDBusAbstractAdaptor(parent) {}
    QString identity() const { return QStringLiteral("Zorkamo"); }
    bool no() const { return false; }
    QStringList none() const { return {}; }
public slots:
    void Raise() {}
    void Quit() {}
};

// org.mpris.MediaPlayer2.Player
class MprisPlayerAdaptor : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ playbackStatus)
    Q_PROPERTY(QVariantMap Metadata READ metadata)
    Q_PROPERTY(bool CanPlay READ canPlay)
    Q_PROPERTY(bool CanPause READ canPause)
    Q_PROPERTY(bool CanGoNext READ canGoNext)
    Q_PROPERTY(bool CanGoPrevious READ canGoPrevious)
    Q_PROPERTY(bool CanControl READ yes)
    Q_PROPERTY(bool CanSeek READ no)
    Q_PROPERTY(double Rate READ one)
    Q_PROPERTY(double MinimumRate READ one)
    Q_PROPERTY(double MaximumRate READ one)
    Q_PROPERTY(qlonglong Position READ position)
public:
    MprisPlayerAdaptor(MprisMediaSession &session, QObject *parent);
    QString playbackStatus() const;
    QVariantMap metadata() const;
    bool canPlay() const;
    bool canPause() const;
    bool canGoNext() const;
    bool canGoPrevious() const;
    bool yes() const { return true; }
    bool no() const { return false; }
    double one() const { return 1.0; }
    qlonglong position() const { return 0; }
public slots:
    void Play();
    void Pause();
    void PlayPause();
    void Stop();
    void Next();
    void Previous();

private:
    MprisMediaSession &m_session;
};

// The media session as an MPRIS player on the session bus
// ("org.mpris.MediaPlayer2.zorkamo" + ".instance<pid>" when the plain name is taken).
class MprisMediaSession final : public QObject, public MediaSession
{
    Q_OBJECT
public:
    static inline const QString objectPath = QStringLiteral("/org/mpris/MediaPlayer2");
    static inline const QString serviceBase = QStringLiteral("org.mpris.MediaPlayer2.zorkamo");

    explicit MprisMediaSession(QDBusConnection bus = QDBusConnection::sessionBus());
    ~MprisMediaSession() override;

    void start(const MediaSessionConfig &config) override;
    void publishState(const MediaPlaybackState &state) override;
    void publishQueue(const QList<MediaItem> &queue) override;
    void publishItem(const MediaItem &item) override;

    QString serviceName() const { return m_serviceName; }
    const MediaPlaybackState &state() const { return m_state; }
    const MediaItem &item() const { return m_item; }
    bool hasItem() const { return m_hasItem; }
    void control(MediaControl control);

private:
    void notify(const QStringList &names);

    QDBusConnection m_bus;
    QString m_serviceName;
    MediaPlaybackState m_state;
    MediaItem m_item;
    bool m_hasItem = false;
    MprisPlayerAdaptor *m_player = nullptr;
};
