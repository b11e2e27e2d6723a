#pragma once

#include "modules/dictionary/models/dictionary_data.h"

#include "speech/tts_preload_manager.h"

#include <QPointer>

#include <qcoro/qcorotask.h>

// Fetches the speech of a shown entry into the cache ahead of playback: the Russian word first
// (waited for), then the translation and the first example (queued behind it).
class DictionaryAudioPreloader
{
public:
    // `manager` may be null (no speech preloading in this run); then nothing is fetched.
    explicit DictionaryAudioPreloader(TtsPreloadManager *manager) : m_manager(manager) {}

    QCoro::Task<void> preloadAudioForResult(DictionaryData entry);

private:
    QPointer<TtsPreloadManager> m_manager;
};
