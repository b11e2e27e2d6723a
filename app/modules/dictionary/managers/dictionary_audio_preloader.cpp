/*
 * Requests speech for up to three texts of an entry in falling priority and waits only for the
 * first. Failures are logged and go no further, so a caller awaiting the task gets no exception
 * from them.
 */
#include "dictionary_audio_preloader.h"

#include "utils/log_utils.h"

#include "error_text.h"

QCoro::Task<void> DictionaryAudioPreloader::preloadAudioForResult(DictionaryData entry)
{
    // The preloader may go with its controller while the first preload runs.
    const QPointer<TtsPreloadManager> manager = m_manager;
    if (!manager)
        co_return;
    try {
        const QString word = entry.russianWord();
        if (!word.isEmpty()) {
            auto preloading = manager->preload(word, QStringLiteral("ru"), TtsPreloadPriority::critical);
            co_await preloading;
        }
        // The manager may have been destroyed during the wait, which sets the pointer to null.
        // From here on only locals and the entry copy are used, no members.
        if (!manager)
            co_return;
        // The returned task is dropped, so the next request goes out at once, and a failure that
        // comes later does not reach the catch below.
        if (!entry.translation.isEmpty())
            manager->preload(entry.translation, QStringLiteral("zh"), TtsPreloadPriority::high);
        if (entry.usage && !entry.usage->examples.isEmpty())
            manager->preload(entry.usage->examples.first().russian, QStringLiteral("ru"), TtsPreloadPriority::normal);
    } catch (...) {
        LogUtils::printLog(QStringLiteral("DictionaryAudioPreloader"),
                           QStringLiteral("预加载音频失败: ") + zf::errorText(std::current_exception()));
    }
}
