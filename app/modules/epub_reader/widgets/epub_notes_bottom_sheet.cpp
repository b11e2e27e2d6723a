/*
 * Keeps the open book's notes for a QML sheet in two forms, the m_notes list and the row model
 * derived from it. Loads and deletions end in notesChanged, whose handler rebuilds the rows.
 * Reading and deleting are coroutines that wait through whileAlive and stop without touching a
 * member when no answer comes back. The book id and path have to be set before load(), as the
 * setters themselves read nothing.
 */
#include "epub_notes_bottom_sheet.h"

#include "base/controller/assign_if_changed.h"
#include "base/controller/while_alive.h"

#include "modules/epub_reader/reader/epub_page_text.h"
#include "modules/epub_reader/reader/epub_reader_look.h"
#include "modules/epub_reader/reader/epub_reader_view_controller.h"
#include "modules/epub_reader/services/epub_service.h"
#include "modules/epub_reader/services/epub_worker.h"

#include "design/design_units.h"
#include "utils/toast_utils.h"
#include "widgets/dialog_utils.h"

#include "clock.h"

#include <QPointer>

EpubNotesBottomSheet::EpubNotesBottomSheet(QObject *parent) : QObject(parent)
{
    // One connection serves loaded notes, late chapter titles and deletions. The ages are worked
    // out here too, so they stand still until the next notesChanged.
    connect(this, &EpubNotesBottomSheet::notesChanged, this, [this] { m_notesModel.setRows(notesView()); });
}

void EpubNotesBottomSheet::setBookId(const QString &id)
{
    assignIfChanged(this, m_bookId, id, &EpubNotesBottomSheet::bookChanged);
}

void EpubNotesBottomSheet::setFilePath(const QString &path)
{
    assignIfChanged(this, m_filePath, path, &EpubNotesBottomSheet::bookChanged);
}

void EpubNotesBottomSheet::load()
{
    // Neither task is awaited. Each runs to its first suspension and continues on its own, so
    // notes and titles may arrive in either order.
    auto loading = _loadNotes();
    Q_UNUSED(loading);
    auto titles = _loadChapterTitles();
    Q_UNUSED(titles);
}

void EpubNotesBottomSheet::refresh(const QJSValue &done)
{
    auto refreshing = _refresh(done);
    Q_UNUSED(refreshing);
}

// The callback is taken by value because the coroutine outlives refresh() and a reference would
// dangle after the first suspension. It also runs after a failed read, since _loadNotes() catches
// its own errors, so the pull indicator can be ended in that case too.
QCoro::Task<void> EpubNotesBottomSheet::_refresh(QJSValue done)
{
    // The cards stay while the notes are read again: the pull's own indicator shows the reload.
    if (co_await whileAlive(this, _loadNotes(false)) && done.isCallable())
        done.call();
}

QCoro::Task<void> EpubNotesBottomSheet::_loadNotes(bool showLoading)
{
    if (showLoading) {
        m_isLoading = true;
        emit isLoadingChanged();
    }
    try {
        auto reading = m_noteService.getNotesByBookId(m_bookId);
        auto answer = co_await whileAlive(this, std::move(reading));
        if (!answer)
            co_return;
        QList<EpubNoteModel> &notes = *answer;
        // Replaced only once the whole answer is in, so a failed reload leaves the former notes
        // and cards as they were.
        m_notes = std::move(notes);
        emit notesChanged();
    } catch (...) {
        ToastUtils::showError(QStringLiteral("加载笔记失败"));
    }
    // Reached after success and failure alike, because the catch above does not return; an error
    // therefore cannot leave the indicator on.
    if (showLoading) {
        m_isLoading = false;
        emit isLoadingChanged();
    }
}

QCoro::Task<void> EpubNotesBottomSheet::_loadChapterTitles()
{
    try {
        // The book is read on a worker: the sheet opens at once and the titles follow.
        using Titles = QList<std::pair<int, QString>>;
        // The path is copied into the lambda so that the worker thread never reads a member that
        // the sheet may change or destroy meanwhile.
        auto reading = epubInWorker<Titles>([path = m_filePath] {
            Titles titles;
            for (const EpubChapterModel &chapter : EpubService().getChapters(path))
                titles << std::pair(chapter.index, chapter.title);
            return titles;
        });
        const auto titles = co_await whileAlive(this, std::move(reading));
        if (!titles)
            co_return;
        // Keyed by the chapter's own index, not its place in the list, because _getChapterTitle()
        // looks it up with a note's chapterIndex.
        for (const auto &[index, title] : *titles)
            m_chapterTitles.insert(index, title);
    } catch (...) {
        // The cards keep their fallback titles.
    }
    // If the notes came first, their rows were built with fallback titles and are rebuilt now. If
    // they come later, their own signal finds the titles already stored.
    emit notesChanged();
}

QCoro::Task<void> EpubNotesBottomSheet::_deleteNote(QString id)
{
    try {
        auto deleting = m_noteService.deleteNote(id);
        auto answer = co_await whileAlive(this, std::move(deleting));
        if (!answer)
            co_return;
        const bool &deleted = *answer;
        if (!deleted) {
            ToastUtils::showError(QStringLiteral("删除失败"));
            co_return;
        }
        ToastUtils::showSuccess(QStringLiteral("笔记已删除"));
        // The cards go as removed rows, from the last: the list stays where it was scrolled and
        // the cards below move up (a new list put in would throw it back to its top).
        for (qsizetype row = m_notes.size() - 1; row >= 0; --row) {
            // The same row number is used for m_notes and the model, so both must hold the notes
            // in the same order. Going backwards keeps the numbers still to be visited valid after
            // a removal.
            if (m_notes.at(row).id != id)
                continue;
            m_notes.removeAt(row);
            m_notesModel.removeRows(int(row), 1);
        }
        // Announces the new count. noteDeleted follows it, so a listener already finds the note
        // gone from this list.
        emit notesChanged();
        emit noteDeleted();
    } catch (...) {
        ToastUtils::showError(QStringLiteral("删除笔记失败"));
    }
}

QCoro::Task<void> EpubNotesBottomSheet::_confirmAndDelete(QString id)
{
    // The reader's own look: a card of radius 20, white or the notes' dark card colour, and "取消"
    // as a text button in grey.
    const QVariantMap look{
        {QStringLiteral("cardRadius"), DesignUnits::radiusXLarge},
        {QStringLiteral("cardColors"), QVariantList{QColor(Qt::white), EpubReaderLook::noteCardFill(true)}},
        {QStringLiteral("cancelAsText"), true},
        {QStringLiteral("cancelColors"), QVariantList{EpubReaderLook::noteBody(false), EpubReaderLook::noteBody(true)}},
    };
    auto asking = DialogUtils::showConfirmDialog(QStringLiteral("删除"), QStringLiteral("确定要删除这条笔记吗？"), {},
                                                 QStringLiteral("删除笔记"), QStringLiteral("取消"), true, true, {}, {},
                                                 look);
    const auto answer = co_await whileAlive(this, std::move(asking));
    // Deletes only when an answer came and it is true; every other outcome ends here without a
    // message.
    if (answer && *answer == true)
        co_await _deleteNote(id);
}

QString EpubNotesBottomSheet::_getChapterTitle(int index) const
{
    // value() gives an empty string for an unknown index, so a missing and an empty title share
    // the fallback: index 0 gives "第 1 章".
    const QString title = m_chapterTitles.value(index);
    return title.isEmpty() ? QStringLiteral("第 %1 章").arg(index + 1) : title;
}

QString EpubNotesBottomSheet::_formatTime(const QDateTime &time, const QDateTime &now)
{
    // Counts elapsed time, not calendar days: a note from 23:00 seen at 01:00 is 7200 seconds old
    // and reads "2小时前", while 90000 seconds (25 hours) read "昨天".
    const qint64 seconds = time.secsTo(now);
    const qint64 days = seconds / 86400;
    const qint64 hours = seconds / 3600;
    const qint64 minutes = seconds / 60;
    // Division truncates towards zero, so a time less than a day ahead of now also lands here. At
    // -7200 seconds, hours is -2, both tests fail and the result is "刚刚".
    if (days == 0) {
        if (hours >= 1)
            return QStringLiteral("%1小时前").arg(hours);
        if (minutes >= 1)
            return QStringLiteral("%1分钟前").arg(minutes);
        return QStringLiteral("刚刚");
    }
    if (days == 1)
        return QStringLiteral("昨天");
    if (days >= 2 && days <= 6)
        return QStringLiteral("%1天前").arg(days);
    // Seven days or more (and a creation time a day or more ahead of a changed clock): the date.
    return time.date().toString(QStringLiteral("yyyy-MM-dd"));
}

QVariantList EpubNotesBottomSheet::notesView() const
{
    // Read once, so that all ages in the list refer to the same moment.
    const QDateTime now = zf::Clock::instance().now();
    QVariantList out;
    for (const EpubNoteModel &note : m_notes) {
        QVariantMap view = EpubReaderViewController::noteView(note);
        // This key and "age" have to match the role names given to m_notesModel.
        view.insert(QStringLiteral("chapterTitle"), _getChapterTitle(note.chapterIndex));
        view.insert(QStringLiteral("age"), _formatTime(note.createTime, now));
        out << view;
    }
    return out;
}
