#pragma once

#include "modules/epub_reader/models/epub_note_model.h"
#include "modules/epub_reader/reader/epub_page_model.h"

#include "clock.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>

class BaseController;
class EpubReaderNotes;
class EpubSelectionReadAloud;

// The reader's selection and what it leads to: the selected text and its chapter offsets, the
// selection menu and its entries' actions, and taps on a page's text (a note opens its sheet, a
// Russian word runs the word action, which leaves the bars alone for a moment).
class EpubSelectionMenu : public QObject
{
    Q_OBJECT

public:
    static constexpr auto wordClickQuietTime = std::chrono::milliseconds(300);

    // What the selection asks of the reader: its pages, the current chapter and its notes, the
    // word action, a tap on a note reference, and the sheets and dialogs the menu opens.
    struct Reader
    {
        std::function<const QList<EpubPageModel> &()> laidOutPages;
        std::function<int()> chapterShown;
        std::function<const QList<EpubNoteModel> &()> notesOfChapter;
        std::function<int()> wordAction;
        std::function<bool(const EpubPageModel &, int)> tapNoteReference;
        std::function<void(const QString &)> showDictionary;
        std::function<void(const QString &)> showTranslation;
        std::function<void(const QString &)> showTextCheck;
        std::function<QCoro::Task<void>(QString)> startFollowReading;
    };

    // `owner` launches what the menu starts (and is its parent).
    EpubSelectionMenu(BaseController *owner, EpubSelectionReadAloud &readAloud, EpubReaderNotes &notes, Reader reader);

    const QString &selectedText() const { return m_selectedText; }
    int selectionStart() const { return m_selectionStart; }
    int selectionEnd() const { return m_selectionEnd; }
    bool hasSelection() const { return m_hasSelection; }
    bool isWordClickPending() const { return m_isWordClickPending; }
    // The reader closes: the word click's quiet time stops.
    void cancelWordClickTimer() { m_wordClickTimer.cancel(); }

    void clearSelection();
    void handleTextSelection(const QString &text, int start, int end);
    // A page's selection changed to [start, end) (page offsets; equal when collapsed).
    void pageSelectionChanged(int pageIndex, int start, int end);
    // The menu's entries for the selected text as {key, label} (the read-aloud entry as
    // `isSpeaking` asks).
    static QVariantList selectionMenu(const QString &selection, bool isSpeaking);
    void runMenuEntry(const QString &key, const QString &selection);
    void handleWordClick(const QString &word);
    // A tap at page offset `offset` of page `pageIndex`; true when the tap was taken.
    bool tapPageText(int pageIndex, int offset, bool words);

signals:
    void changed();
    void noteDetailRequested(const QVariantMap &note);

private:
    void setClickWordPending();

    BaseController *m_owner;
    EpubSelectionReadAloud &m_readAloud;
    EpubReaderNotes &m_notes;
    Reader m_reader;
    QString m_selectedText;
    int m_selectionStart = 0;
    int m_selectionEnd = 0;
    bool m_hasSelection = false;
    bool m_isWordClickPending = false;
    zf::TimerHandle m_wordClickTimer;
};
