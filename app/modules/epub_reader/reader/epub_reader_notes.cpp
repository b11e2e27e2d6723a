// The reader's notes: the editor, saving and deleting.
#include "epub_reader_notes.h"

#include "base/controller/while_alive.h"

#include "modules/epub_reader/reader/epub_page_text.h"
#include "modules/epub_reader/services/epub_note_service.h"

#include "modules/epub_reader/reader/epub_reader_log.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"
#include "widgets/dialog_utils.h"

#include "clock.h"
#include "error_text.h"

#include <QPointer>

#include <qcoro/qcorosignal.h>

#include <algorithm>
#include <cmath>

EpubReaderNotes::EpubReaderNotes(EpubNoteService &service, Reader reader, QObject *parent)
    : QObject(parent), m_service(service), m_reader(std::move(reader))
{
}

// The key strings are a contract: EpubReaderViewController::goToNote reads id, chapterIndex,
// startPosition and length back by the same names. A key renamed here would read as 0 or an empty
// string there.
QVariantMap EpubReaderNotes::noteView(const EpubNoteModel &note)
{
    return {{QStringLiteral("id"), note.id},
            {QStringLiteral("chapterIndex"), note.chapterIndex},
            {QStringLiteral("selectedText"), note.selectedText},
            {QStringLiteral("noteContent"), note.noteContent},
            {QStringLiteral("startPosition"), note.startPosition},
            {QStringLiteral("length"), note.length},
            {QStringLiteral("createTime"), note.createTime},
            {QStringLiteral("color"), EpubPageText::noteColor(note)}};
}

// Asks with one signal and waits for the other: editorRequested goes out, then the coroutine
// sleeps until closeEditor emits editorClosed, whose map becomes the result.
QCoro::Task<QVariantMap> EpubReaderNotes::showEditDialog(QString text)
{
    m_editorOpen = true;
    emit editorRequested(text);
    // The object comes in as a parameter and not as a capture: the lambda is a temporary that dies
    // at the end of this statement, and a capture would die with it while the coroutine still
    // waits.
    auto answered = [](EpubReaderNotes *notes) -> QCoro::Task<QVariantMap> {
        co_return co_await qCoro(notes, &EpubReaderNotes::editorClosed);
    }(this);
    const auto result = co_await whileAlive(this, std::move(answered));
    // No result means this object has gone, so the flag below must not be touched.
    if (!result)
        co_return QVariantMap();
    m_editorOpen = false;
    co_return *result;
}

void EpubReaderNotes::closeEditor(const QVariantMap &result)
{
    // An answer counts only while showEditDialog waits for one.
    if (!m_editorOpen)
        return;
    // Stays empty for a cancel. A content of "  hi " is answered as "hi", while one of blanks
    // alone leaves the map empty.
    QVariantMap answer;
    const QString content = result.value(QStringLiteral("content")).toString().trimmed();
    if (!content.isEmpty()) {
        const QVariant colour = result.value(QStringLiteral("colorValue"));
        answer = {{QStringLiteral("content"), content},
                  {QStringLiteral("colorValue"), colour.isValid() ? colour.toUInt() : EpubPageText::defaultNoteColor}};
    }
    emit editorClosed(answer);
}

QCoro::Task<void> EpubReaderNotes::createNote(QString text, int start, int end)
{
    try {
        // Taken before the editor opens, so the creation time is when the note was begun, however
        // long the typing takes.
        const QString id = EpubNoteService::generateNoteId();
        const QDateTime now = zf::Clock::instance().now();
        const auto answer = co_await whileAlive(this, showEditDialog(text));
        if (!answer || answer->isEmpty())
            co_return;
        const QVariantMap &result = *answer;
        EpubNoteModel note;
        note.id = id;
        note.bookId = m_reader.openBookId();
        note.chapterIndex = m_reader.chapterShown();
        note.selectedText = text;
        note.noteContent = result.value(QStringLiteral("content")).toString();
        // The two ends may come in either order: a start of 40 and an end of 25 store position 25
        // and length 15.
        note.startPosition = std::min(start, end);
        note.length = std::abs(end - start);
        note.createTime = now;
        note.updateTime = now;
        note.colorValue = result.value(QStringLiteral("colorValue")).toUInt();
        const auto saved = co_await whileAlive(this, m_service.saveNote(note));
        if (!saved)
            co_return;
        if (*saved) {
            ToastUtils::showSuccess(QStringLiteral("笔记已保存"));
            if (!co_await whileAlive(this, m_reader.reloadNotes()))
                co_return;
        } else {
            ToastUtils::showError(QStringLiteral("保存笔记失败"));
        }
        // Reached after a saved note and after a refused one; a cancelled editor returns earlier
        // and leaves the selection standing.
        m_reader.endSelection();
    } catch (...) {
        epub_reader_log::stack(QStringLiteral("创建笔记失败: "));
        ToastUtils::showError(QStringLiteral("创建笔记失败"));
    }
}

// A refusal by the service and an exception show the same message, but only the exception is
// logged.
QCoro::Task<void> EpubReaderNotes::deleteNote(QString noteId)
{
    try {
        const auto deleted = co_await whileAlive(this, m_service.deleteNote(noteId));
        if (!deleted)
            co_return;
        if (*deleted) {
            ToastUtils::showSuccess(QStringLiteral("笔记已删除"));
            co_await m_reader.reloadNotes();
        } else {
            ToastUtils::showError(QStringLiteral("删除笔记失败"));
        }
    } catch (...) {
        epub_reader_log::line(QStringLiteral("删除笔记失败: ") + epub_reader_log::failureText());
        ToastUtils::showError(QStringLiteral("删除笔记失败"));
    }
}

QCoro::Task<void> EpubReaderNotes::confirmDeleteNote(QString noteId, QJSValue closed)
{
    auto asking = DialogUtils::showConfirmDialog(QStringLiteral("确认删除"), QStringLiteral("确定要删除这条笔记吗？此操作无法撤销。"),
                                                 {}, QStringLiteral("删除笔记"), QStringLiteral("取消"), true);
    const auto answer = co_await whileAlive(this, std::move(asking));
    // Only an explicit true goes on to the deletion.
    if (!answer || *answer != true)
        co_return;
    // Runs before the deletion starts, so the sheet need not wait for the service. A value that is
    // no function is skipped.
    if (closed.isCallable())
        closed.call();
    co_await deleteNote(noteId);
}
