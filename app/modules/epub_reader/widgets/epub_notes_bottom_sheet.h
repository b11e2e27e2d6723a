#pragma once

#include "base/model/variant_list_model.h"

#include "modules/epub_reader/models/epub_note_model.h"
#include "modules/epub_reader/services/epub_note_service.h"

#include <QAbstractItemModel>
#include <QDateTime>
#include <QHash>
#include <QJSValue>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

// The state of the "我的笔记" sheet: the open book's notes with their chapter titles and ages,
// loaded when the sheet opens (and on a pull), and deleted one by one after a confirmation.
class EpubNotesBottomSheet : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString bookId READ bookId WRITE setBookId NOTIFY bookChanged)
    Q_PROPERTY(QString filePath READ filePath WRITE setFilePath NOTIFY bookChanged)
    // {id, chapterIndex, chapterTitle, selectedText, noteContent, startPosition, length, age, color}
    // The notes (EpubReaderViewController::noteView with chapterTitle and age), each field a role,
    // the whole view the role row.
    Q_PROPERTY(QAbstractItemModel *notes READ notesModel CONSTANT)
    Q_PROPERTY(int count READ count NOTIFY notesChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)

public:
    explicit EpubNotesBottomSheet(QObject *parent = nullptr);

    QString bookId() const { return m_bookId; }
    void setBookId(const QString &id);
    QString filePath() const { return m_filePath; }
    void setFilePath(const QString &path);
    QVariantList notesView() const;
    VariantListModel *notesModel() { return &m_notesModel; }
    int count() const { return int(m_notes.size()); }
    bool isLoading() const { return m_isLoading; }
    const QList<EpubNoteModel> &notes() const { return m_notes; }

    // `showLoading`: the loading indicator stands in for the list while the notes are read.
    QCoro::Task<void> _loadNotes(bool showLoading = true);
    QCoro::Task<void> _loadChapterTitles();
    QCoro::Task<void> _deleteNote(QString id);
    Q_INVOKABLE void load();
    // The list's pull: the notes again (not the chapter titles); `done` (a function) runs when
    // they are in.
    Q_INVOKABLE void refresh(const QJSValue &done = QJSValue());
    // Asks "确定要删除这条笔记吗？" and deletes on "删除".
    QCoro::Task<void> _confirmAndDelete(QString id);
    Q_INVOKABLE void confirmDelete(const QString &id) { auto asking = _confirmAndDelete(id); Q_UNUSED(asking); }

    // The stored title of the chapter, or "第 n 章" (n = index + 1).
    QString _getChapterTitle(int index) const;
    // The note's age at `now`: "刚刚", "n分钟前", "n小时前", "昨天", "n天前", then its date.
    static QString _formatTime(const QDateTime &time, const QDateTime &now);

signals:
    void bookChanged();
    void notesChanged();
    void isLoadingChanged();
    // A note was deleted here: the reader reloads its chapter's notes.
    void noteDeleted();

private:
    QCoro::Task<void> _refresh(QJSValue done);

    EpubNoteService m_noteService;
    QString m_bookId;
    QString m_filePath;
    QList<EpubNoteModel> m_notes;
    QHash<int, QString> m_chapterTitles;
    bool m_isLoading = false;
    VariantListModel m_notesModel{{"id", "chapterIndex", "selectedText", "noteContent", "startPosition", "length",
                                   "createTime", "color", "chapterTitle", "age"}};
};
