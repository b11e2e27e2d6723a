// The reader's notes: the editor, saving and deleting.
#include "epub_reader_notes.h"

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

QCoro::Task<QVariantMap> EpubReaderNotes::showEditDialog(QString text)
{
    QPointer<EpubReaderNotes> self(this);
    m_editorOpen = true;
    emit editorRequested(text);
    const QVariantMap result = co_await qCoro(this, &EpubReaderNotes::editorClosed);
    if (self)
        m_editorOpen = false;
    co_return result;
}

void EpubReaderNotes::closeEditor(const QVariantMap &result)
{
    if (!m_editorOpen)
        return;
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
    QPointer<EpubReaderNotes> self(this);
    try {
        const QString id = EpubNoteService::generateNoteId();
        const QDateTime now = zf::Clock::instance().now();
        const QVariantMap result = co_await showEditDialog(text);
        if (!self || result.isEmpty())
            co_return;
        EpubNoteModel note;
        note.id = id;
        note.bookId = m_reader.openBookId();
        note.chapterIndex = m_reader.chapterShown();
        note.selectedText = text;
        note.noteContent = result.value(QStringLiteral("content")).toString();
        note.startPosition = std::min(start, end);
        note.length = std::abs(end - start);
        note.createTime = now;
        note.updateTime = now;
        note.colorValue = result.value(QStringLiteral("colorValue")).toUInt();
        auto saving = m_service.saveNote(note);
        const bool saved = co_await saving;
        if (!self)
            co_return;
        if (saved) {
            ToastUtils::showSuccess(QStringLiteral("笔记已保存"));
            co_await m_reader.reloadNotes();
            if (!self)
                co_return;
        } else {
            ToastUtils::showError(QStringLiteral("保存笔记失败"));
        }
        m_reader.endSelection();
    } catch (...) {
        epub_reader_log::stack(QStringLiteral("创建笔记失败: "));
        if (self)
            ToastUtils::showError(QStringLiteral("创建笔记失败"));
    }
}

QCoro::Task<void> EpubReaderNotes::deleteNote(QString noteId)
{
    QPointer<EpubReaderNotes> self(this);
    try {
        auto deleting = m_service.deleteNote(noteId);
        const bool deleted = co_await deleting;
        if (!self)
            co_return;
        if (deleted) {
            ToastUtils::showSuccess(QStringLiteral("笔记已删除"));
            co_await m_reader.reloadNotes();
        } else {
            ToastUtils::showError(QStringLiteral("删除笔记失败"));
        }
    } catch (...) {
        epub_reader_log::line(QStringLiteral("删除笔记失败: ") + epub_reader_log::failureText());
        if (self)
            ToastUtils::showError(QStringLiteral("删除笔记失败"));
    }
}

QCoro::Task<void> EpubReaderNotes::confirmDeleteNote(QString noteId, QJSValue closed)
{
    QPointer<EpubReaderNotes> self(this);
    auto asking = DialogUtils::showConfirmDialog(QStringLiteral("确认删除"), QStringLiteral("确定要删除这条笔记吗？此操作无法撤销。"),
                                                 {}, QStringLiteral("删除笔记"), QStringLiteral("取消"), true);
    const std::optional<bool> answer = co_await std::move(asking);
    if (!self || answer != true)
        co_return;
    if (closed.isCallable())
        closed.call();
    co_await deleteNote(noteId);
}
