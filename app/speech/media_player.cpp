/*
 * Turns the media library's player callbacks into Qt signals: create loads the library, binds each
 * callback to a new object and lets that object own the library's player.
 */
#include "media_player.h"

std::unique_ptr<MediaPlayer> MediaPlayer::create(QString *error)
{
    const media::Backend *backend = media::backend(error);
    if (!backend)
        return nullptr;
    std::unique_ptr<MediaPlayer> made(new MediaPlayer);
    MediaPlayer *self = made.get();
    media::Player::Events events;
    // The raw pointer in these callbacks stays valid after the return, since only the owning
    // pointer moves, not the object.
    events.stateChanged = [self](media::PlaybackState state) { emit self->stateChanged(state); };
    events.endOfMedia = [self] { emit self->endOfMedia(); };
    events.errorOccurred = [self] { emit self->errorOccurred(); };
    events.durationChanged = [self](qint64 ms) { emit self->durationChanged(ms); };
    events.positionChanged = [self](qint64 ms) { emit self->positionChanged(ms); };
    events.bufferingChanged = [self](bool buffering) { emit self->bufferingChanged(buffering); };
    made->m_player.reset(backend->makePlayer(std::move(events)));
    return made;
}

// The library's player goes first: it reports nothing once it is being destroyed.
MediaPlayer::~MediaPlayer() { m_player.reset(); }
