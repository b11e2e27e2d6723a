#pragma once

#include "modules/epub_reader/services/epub_storage_service.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

// The reader's one-at-a-time position writer. Position saves rewrite the whole book list, so they
// run one at a time: a save asked for while one runs waits, and only the newest waiting position
// is written after it. The writer outlives the reader, so that the save started when the reader
// closes still reaches the store; it tells the reader of a written position only while the reader
// exists.
class EpubProgressSaver
{
public:
    // `saved(chapter, page)` hears of each written position while `owner` exists.
    EpubProgressSaver(QObject *owner, std::function<void(int chapter, int page)> saved)
        : m_owner(owner), m_saved(std::move(saved))
    {
    }

    void setBookId(const QString &bookId) { m_bookId = bookId; }

    // Asks for (chapter, page) of the book to be stored; completes once it, or a newer position,
    // has been written. The writer catches its own failures.
    static QCoro::Task<void> save(std::shared_ptr<EpubProgressSaver> saver, std::pair<int, int> position);

private:
    static QCoro::Task<void> drain(std::shared_ptr<EpubProgressSaver> saver);

    EpubStorageService m_storage;
    QPointer<QObject> m_owner;
    std::function<void(int, int)> m_saved;
    QString m_bookId;
    std::optional<std::pair<int, int>> m_pending;
    bool m_running = false;
};
