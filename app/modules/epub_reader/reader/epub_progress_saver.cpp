/*
 * Writes reading positions through one drain loop at a time: save only replaces the pending
 * position while a loop runs, and that loop picks it up. The shared pointer held by the coroutine
 * keeps the writer alive across its waits.
 */
#include "epub_progress_saver.h"

#include "modules/epub_reader/reader/epub_reader_log.h"

QCoro::Task<void> EpubProgressSaver::save(std::shared_ptr<EpubProgressSaver> saver, std::pair<int, int> position)
{
    saver->m_pending = position;
    if (saver->m_running)
        co_return; // the running writer takes the newest position after its current write
    co_await drain(std::move(saver));
}

QCoro::Task<void> EpubProgressSaver::drain(std::shared_ptr<EpubProgressSaver> saver)
{
    saver->m_running = true;
    while (saver->m_pending) {
        const auto [chapter, page] = *saver->m_pending;
        // Cleared before the write, so a position that arrives during it stays pending for the
        // next round.
        saver->m_pending.reset();
        try {
            auto writing = saver->m_storage.updateReadingProgress(saver->m_bookId, chapter, page);
            const bool saved = co_await writing;
            if (!saved) {
                epub_reader_log::line(QStringLiteral("保存进度失败：存储服务返回false"));
            } else if (saver->m_owner) {
                saver->m_saved(chapter, page);
                epub_reader_log::line(QStringLiteral("保存进度：章节 %1，页 %2").arg(chapter).arg(page));
            }
        } catch (...) {
            epub_reader_log::stack(QStringLiteral("保存阅读进度失败: "));
        }
    }
    saver->m_running = false;
}
