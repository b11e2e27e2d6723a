// The reader's selection, its menu and the taps on a page's text.
#include "epub_selection_menu.h"

#include "modules/epub_reader/reader/epub_page_text.h"
#include "modules/epub_reader/reader/epub_reader_notes.h"
#include "modules/epub_reader/reader/epub_selection_read_aloud.h"

#include "base/controller/base_controller.h"

#include <QClipboard>
#include <QGuiApplication>

// Keeps the reader's text selection and carries out what menu entries and taps ask for. A page
// reports its selection in page offsets; these become chapter offsets, are stored with the text
// and are announced through changed(). Dictionary, translation, text check and page access go
// through the Reader callbacks, while speech, follow reading and notes are coroutines launched on
// the owner. The callbacks are called without a null check, so each of them must be set.
EpubSelectionMenu::EpubSelectionMenu(BaseController *owner, EpubSelectionReadAloud &readAloud, EpubReaderNotes &notes, Reader reader)
    : QObject(owner), m_owner(owner), m_readAloud(readAloud), m_notes(notes), m_reader(std::move(reader))
{
}

void EpubSelectionMenu::clearSelection()
{
    m_selectedText.clear();
    m_selectionStart = 0;
    m_selectionEnd = 0;
    m_hasSelection = false;
    emit changed();
}

void EpubSelectionMenu::handleTextSelection(const QString &text, int start, int end)
{
    // An empty range or text counts as no selection, so m_hasSelection is never true beside an
    // empty m_selectedText.
    if (start == end || text.isEmpty()) {
        clearSelection();
        return;
    }
    m_selectedText = text;
    m_selectionStart = start;
    m_selectionEnd = end;
    m_hasSelection = true;
    emit changed();
}

void EpubSelectionMenu::pageSelectionChanged(int pageIndex, int start, int end)
{
    if (pageIndex < 0 || pageIndex >= m_reader.laidOutPages().size())
        return;
    const EpubPageModel &page = m_reader.laidOutPages().at(pageIndex);
    if (start >= 0 && end >= 0 && start != end) {
        const QString text = EpubPageText::selectedPlainText(page.text, start, end);
        // Page offsets are shifted by the page's start in the chapter: 5 to 9 on a page starting
        // at 1200 is stored as 1205 to 1209.
        handleTextSelection(text, page.startOffset + start, page.startOffset + end);
        return;
    }
    // A collapsed selection is ignored during read-aloud, so the stored passage outlives the loss
    // of its mark on the page.
    if (!m_readAloud.isSpeaking() && m_hasSelection)
        clearSelection();
}

QVariantList EpubSelectionMenu::selectionMenu(const QString &selection, bool isSpeaking)
{
    QVariantList entries;
    for (const QString &key : EpubPageText::menuEntries(selection, isSpeaking))
        entries << QVariantMap{{QStringLiteral("key"), key},
                               {QStringLiteral("label"), EpubPageText::menuLabel(key, isSpeaking)}};
    return entries;
}

void EpubSelectionMenu::runMenuEntry(const QString &key, const QString &selection)
{
    if (key == u"copy") {
        if (QClipboard *clipboard = QGuiApplication::clipboard())
            clipboard->setText(selection);
        clearSelection();
    } else if (key == u"lookup") {
        if (const auto word = EpubPageText::_extractSingleRussianWord(selection))
            m_reader.showDictionary(*word);
    } else if (key == u"textCheck") {
        m_reader.showTextCheck(selection);
    } else if (key == u"translate") {
        m_reader.showTranslation(selection);
    } else if (key == u"speak") {
        if (m_readAloud.isSpeaking())
            m_owner->launch(m_readAloud.stop(), QString(), false);
        else
            m_owner->launch(m_readAloud.speakSelectedText(selection), QString(), false);
    } else if (key == u"followReading") {
        m_owner->launch(m_reader.startFollowReading(selection), QString(), false);
    } else if (key == u"note") {
        // The text comes from the caller but the offsets from the stored selection, so both must
        // still describe the same passage here.
        m_owner->launch(m_notes.createNote(selection, m_selectionStart, m_selectionEnd), QString(), false);
    }
}

void EpubSelectionMenu::setClickWordPending()
{
    m_isWordClickPending = true;
    m_wordClickTimer.cancel();
    // A further click starts the wait afresh: with clicks at 0 and 200 ms the flag falls at 500
    // ms, not at 300.
    m_wordClickTimer = zf::Clock::instance().singleShot(wordClickQuietTime, this, [this] { m_isWordClickPending = false; });
}

void EpubSelectionMenu::handleWordClick(const QString &word)
{
    if (m_reader.wordAction() == 0)
        return;
    setClickWordPending();
    if (m_reader.wordAction() == 1)
        m_reader.showTranslation(word);
    else if (m_reader.wordAction() == 2)
        m_reader.showDictionary(word);
}

bool EpubSelectionMenu::tapPageText(int pageIndex, int offset, bool words)
{
    if (pageIndex < 0 || pageIndex >= m_reader.laidOutPages().size())
        return false;
    const EpubPageModel &page = m_reader.laidOutPages().at(pageIndex);
    const int length = int(page.text.size());
    if (m_reader.tapNoteReference(page, offset))
        return true;
    // notesOfChapter() covers only the chapter shown, so a page of a neighbouring chapter must not
    // be matched against those offsets. Notes come before words: a tap on a word inside a note
    // opens the note.
    if (page.chapterIndex == m_reader.chapterShown()) {
        if (const auto note = EpubPageText::_findNoteAtTapOffset(page.startOffset, m_reader.notesOfChapter(), offset, length)) {
            clearSelection();
            emit noteDetailRequested(EpubReaderNotes::noteView(*note));
            return true;
        }
    }
    const auto word = words ? EpubPageText::_findWordAtTapOffset(offset, page.text) : std::nullopt;
    // False leaves the tap to the caller, as when word action 0 turns word taps off.
    if (!word || m_reader.wordAction() == 0)
        return false;
    handleWordClick(*word);
    return true;
}
