#include "epub_note_service.h"

#include "epub_store_entries.h"

#include "base/sp_service.h"
#include "utils/log_utils.h"

#include "clock.h"
#include "container.h"
#include "error_text.h"

#include <algorithm>

namespace {
void log(const QString &message) { LogUtils::printLog(EpubNoteService::tag, message); }
// A note that could not be saved: an error with its stack.
void logSaveFailure(const QString &message) { LogUtils::printErrorStack(message, QString(), EpubNoteService::tag); }
} // namespace

SpService *EpubNoteService::prefs() const { return m_sp ? m_sp : zf::Container::instance().tryFind<SpService>(); }

EpubStoredEntries<EpubNoteModel> EpubNoteService::stored() const
{
    SpService *sp = prefs();
    return EpubStoredEntries<EpubNoteModel>::decode(sp ? sp->getList(storageKey) : QStringList(), tag,
                                                     QStringLiteral("解析笔记数据失败: "));
}

QList<EpubNoteModel> EpubNoteService::readAll() const
{
    QList<EpubNoteModel> notes = stored().models;
    log(QStringLiteral("加载了 %1 条笔记").arg(notes.size()));
    return notes;
}

QCoro::Task<QList<EpubNoteModel>> EpubNoteService::getAllNotes()
{
    try {
        co_return readAll();
    } catch (...) {
        log(QStringLiteral("读取笔记失败: ") + zf::errorText(std::current_exception()));
        co_return {};
    }
}

QCoro::Task<QList<EpubNoteModel>> EpubNoteService::getNotesByBookId(QString bookId)
{
    QList<EpubNoteModel> notes = co_await getAllNotes();
    notes.removeIf([&](const EpubNoteModel &note) { return note.bookId != bookId; });
    std::stable_sort(notes.begin(), notes.end(),
                     [](const EpubNoteModel &a, const EpubNoteModel &b) { return a.createTime < b.createTime; });
    co_return notes;
}

QCoro::Task<QList<EpubNoteModel>> EpubNoteService::getNotesByChapter(QString bookId, int chapterIndex)
{
    QList<EpubNoteModel> notes = co_await getNotesByBookId(bookId);
    notes.removeIf([&](const EpubNoteModel &note) { return note.chapterIndex != chapterIndex; });
    std::stable_sort(notes.begin(), notes.end(),
                     [](const EpubNoteModel &a, const EpubNoteModel &b) { return a.startPosition < b.startPosition; });
    co_return notes;
}

QCoro::Task<bool> EpubNoteService::saveNote(EpubNoteModel note)
{
    QList<EpubNoteModel> notes;
    try {
        notes = readAll();
        const auto it = std::find_if(notes.begin(), notes.end(), [&](const EpubNoteModel &n) { return n.id == note.id; });
        if (it != notes.end())
            *it = note;
        else
            notes << note;
    } catch (...) {
        logSaveFailure(QStringLiteral("保存笔记失败: ") + zf::errorText(std::current_exception()));
        co_return false;
    }
    auto saving = _saveAllNotes(std::move(notes));
    const bool saved = co_await saving;
    co_return saved;
}

QCoro::Task<bool> EpubNoteService::deleteNote(QString noteId)
{
    QList<EpubNoteModel> notes;
    try {
        notes = readAll();
        notes.removeIf([&](const EpubNoteModel &n) { return n.id == noteId; });
    } catch (...) {
        log(QStringLiteral("删除笔记失败: ") + zf::errorText(std::current_exception()));
        co_return false;
    }
    auto saving = _saveAllNotes(std::move(notes));
    const bool saved = co_await saving;
    co_return saved;
}

QCoro::Task<bool> EpubNoteService::_saveAllNotes(QList<EpubNoteModel> notes)
{
    try {
        SpService *sp = prefs();
        if (!sp) {
            logSaveFailure(QStringLiteral("保存笔记列表失败: 偏好存储未注册"));
            co_return false;
        }
        // A stored note that does not read is written back as it was, never dropped.
        const QStringList texts =
            EpubStoredEntries<EpubNoteModel>::encode(notes, stored().unreadable, tag, QStringLiteral("笔记数据"));
        auto writing = sp->setList(storageKey, texts);
        const bool saved = co_await writing;
        co_return saved;
    } catch (...) {
        logSaveFailure(QStringLiteral("保存笔记列表失败: ") + zf::errorText(std::current_exception()));
        co_return false;
    }
}

QString EpubNoteService::generateNoteId()
{
    // Two notes made within one millisecond would otherwise share an id, and saving the second
    // would replace the first.
    static qint64 last = 0;
    last = std::max(zf::Clock::instance().nowMs(), last + 1);
    return QString::number(last);
}
