// The reader's actions on a page: selection and its menu, the word action, notes, read-aloud, the
// sheets it opens, and the settings panel's operations.
#include "epub_reader_view_controller.h"

#include "base/controller/assign_if_changed.h"

#include "modules/word_lookup/word_query_bottom_sheet_manager.h"

#include "speech/hybrid_tts_service.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"
#include "widgets/dialog_utils.h"

#include "clock.h"
#include "error_text.h"
#include "folders.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>

#include <qcoro/qcorosignal.h>

#include <algorithm>
#include <cmath>

namespace {

const QString &tag() { return EpubReaderViewController::tag; }
void log(const QString &message) { LogUtils::printLog(tag(), message); }
// Reads the exception being handled, so it has to be called from inside a catch block, as must
// logStack.
QString failureText() { return zf::errorText(std::current_exception()); }
void logStack(const QString &what) { LogUtils::printErrorStack(what + failureText(), QString(), tag()); }

// Waits until `tts` has finished speaking, `timeout` at most; a failure is logged and ends the wait.
QCoro::Task<void> speechEnd(HybridTtsService *tts, std::chrono::milliseconds timeout)
{
    try {
        // With no service there is nothing to wait for and the task ends at once. Since errors are
        // caught here too, whoever started it sees a normal end in each case.
        if (tts)
            co_await tts->waitForCompletion(timeout);
    } catch (...) {
        log(QStringLiteral("等待TTS完成失败: ") + failureText());
    }
}


} // namespace

// ---- page text, selection, menu ----

std::optional<EpubChapterRange> EpubReaderViewController::ttsChapterRange(int chapter) const
{
    // The range outlives the speech so that the same passage can be read again; this check keeps
    // it from being shown as a mark once speaking has ended.
    if (!m_isSpeaking || !m_ttsRange || m_ttsRange->first != chapter)
        return std::nullopt;
    return m_ttsRange->second;
}

QList<EpubTextSpan> EpubReaderViewController::spansOfPage(int pageIndex) const
{
    if (pageIndex < 0 || pageIndex >= m_pages.size())
        return {};
    const EpubPageModel &page = m_pages.at(pageIndex);
    const int length = int(page.text.size());
    // A blank page gets one plain span over its whole length, even 0 to 0, so it carries no note
    // or speech marks.
    if (page.text.trimmed().isEmpty())
        return {EpubTextSpan{0, length, std::nullopt, QColor()}};
    // The chapter notes belong to the current chapter; a page of another one marks none.
    const QList<EpubNoteModel> notes = page.chapterIndex == m_currentChapterIndex ? m_chapterNotes : QList<EpubNoteModel>();
    // Note positions count from the start of the chapter, so the page's start offset goes along to
    // place them on this page.
    return EpubPageText::spans(length, EpubPageText::highlightRanges(length, page.startOffset, notes,
                                                                     ttsChapterRange(page.chapterIndex)));
}

QVariantList EpubReaderViewController::pageSpans(int pageIndex) const
{
    // Builds one list in two layers: first the spans from spansOfPage, with an empty kind for
    // plain text, then entries for headings, note references and images. Entries of the second
    // layer may cover the same characters as the first, so a reader of the list can't expect
    // ranges that don't overlap.
    QVariantList out;
    for (const EpubTextSpan &span : spansOfPage(pageIndex)) {
        QString kind;
        if (span.type == EpubHighlightRange::Type::note)
            kind = QStringLiteral("note");
        else if (span.type == EpubHighlightRange::Type::tts)
            kind = QStringLiteral("tts");
        out << QVariantMap{{QStringLiteral("start"), span.start},
                           {QStringLiteral("end"), span.end},
                           {QStringLiteral("kind"), kind},
                           {QStringLiteral("color"), span.noteColor}};
    }
    // The looks of the page's headings, note references and images, over the marks above.
    if (pageIndex < 0 || pageIndex >= m_pages.size())
        return out;
    const EpubPageModel &page = m_pages.at(pageIndex);
    if (page.chapterIndex < 0 || page.chapterIndex >= m_chapterTexts.size())
        return out;
    const EpubPageStyle style = pageStyle();
    const QSizeF size = m_lastPageSize.value_or(QSizeF());
    const EpubPagination pagination = paginationFor(size);
    // The width is worked out as _pageAt does it, and imageBox is the same one that measured the
    // page, so an image is drawn in the box its line was given room for.
    const double width = size.width() - 2 * m_pagePadding;
    const QList<EpubTextMark> marks =
        m_chapterTexts.at(page.chapterIndex).marksIn(page.startOffset, page.startOffset + int(page.text.size()));
    for (const EpubTextMark &mark : marks) {
        QVariantMap view{{QStringLiteral("start"), mark.start}, {QStringLiteral("end"), mark.end}};
        if (mark.kind == EpubTextMark::Kind::heading) {
            view.insert(QStringLiteral("kind"), QStringLiteral("heading"));
            view.insert(QStringLiteral("pixelSize"), style.headingFont(mark.level).pixelSize());
        } else if (mark.kind == EpubTextMark::Kind::noteReference) {
            view.insert(QStringLiteral("kind"), QStringLiteral("noteReference"));
        } else {
            const auto image = m_images.constFind(mark.target);
            // An image that isn't loaded gets no entry, and the other marks still follow.
            if (image == m_images.constEnd())
                continue;
            const QSize box = pagination.imageBox(image->size(), width);
            view.insert(QStringLiteral("kind"), QStringLiteral("image"));
            view.insert(QStringLiteral("name"), QStringLiteral("epub-image:") + mark.target);
            view.insert(QStringLiteral("image"), *image);
            view.insert(QStringLiteral("width"), box.width());
            view.insert(QStringLiteral("height"), box.height());
        }
        out << view;
    }
    return out;
}

void EpubReaderViewController::pageSelectionChanged(int pageIndex, int start, int end)
{
    if (pageIndex < 0 || pageIndex >= m_pages.size())
        return;
    const EpubPageModel &page = m_pages.at(pageIndex);
    // Page positions become chapter positions by adding the page's start: 5 to 12 on a page that
    // starts at 1200 gives 1205 to 1212. The ends aren't put in order here, so code that uses them
    // takes the smaller one itself.
    if (start >= 0 && end >= 0 && start != end) {
        const QString text = EpubPageText::selectedPlainText(page.text, start, end);
        handleTextSelection(text, page.startOffset + start, page.startOffset + end);
        return;
    }
    // An empty selection from the page drops the current one, but not during speech, when the
    // selection stays.
    if (!m_isSpeaking && m_hasSelection)
        clearSelection();
}

QVariantList EpubReaderViewController::selectionMenu(const QString &selection, bool isSpeaking)
{
    QVariantList entries;
    for (const QString &key : EpubPageText::menuEntries(selection, isSpeaking))
        entries << QVariantMap{{QStringLiteral("key"), key},
                               {QStringLiteral("label"), EpubPageText::menuLabel(key, isSpeaking)}};
    return entries;
}

void EpubReaderViewController::runMenuEntry(const QString &key, const QString &selection)
{
    // Each key belongs to one entry of selectionMenu, and an unknown key does nothing. Work that
    // has to wait is launched as a task, so this returns before a note is saved or speech has
    // started.
    if (key == u"copy") {
        if (QClipboard *clipboard = QGuiApplication::clipboard())
            clipboard->setText(selection);
        clearSelection();
    } else if (key == u"lookup") {
        // When no single word comes back, nothing opens and the selection stays as it is.
        if (const auto word = EpubPageText::_extractSingleRussianWord(selection))
            openDictionaryDrawer(*word);
    } else if (key == u"textCheck") {
        openTextCheckDrawer(selection);
    } else if (key == u"translate") {
        openTranslateDrawer(selection);
    } else if (key == u"speak") {
        // One key both starts and stops speech, depending on whether something is being read at
        // this moment.
        if (m_isSpeaking)
            launch(stopTts(), QString(), false);
        else
            launch(speakSelectedText(selection), QString(), false);
    } else if (key == u"followReading") {
        launch(openFollowReadingDialog(selection), QString(), false);
    } else if (key == u"note") {
        launch(createNote(selection, m_selectionStart, m_selectionEnd), QString(), false);
    }
}

void EpubReaderViewController::setClickWordPending()
{
    m_isHandlingWordClick = true;
    // Without the cancel, the timer of an earlier tap could clear the flag too early. With it,
    // each new tap starts the quiet time afresh.
    m_wordClickTimer.cancel();
    m_wordClickTimer = zf::Clock::instance().singleShot(wordClickQuietTime, this, [this] { m_isHandlingWordClick = false; });
}

void EpubReaderViewController::handleWordClick(const QString &word)
{
    // 0 turns word taps off, 1 translates the word and 2 looks it up. Returning before
    // setClickWordPending means a tap with no action doesn't start the quiet time.
    if (m_clickWordAction == 0)
        return;
    setClickWordPending();
    if (m_clickWordAction == 1)
        openTranslateDrawer(word);
    else if (m_clickWordAction == 2)
        openDictionaryDrawer(word);
}

bool EpubReaderViewController::tapPageText(int pageIndex, int offset, bool words)
{
    if (pageIndex < 0 || pageIndex >= m_pages.size())
        return false;
    const EpubPageModel &page = m_pages.at(pageIndex);
    const int length = int(page.text.size());
    // The order decides what a tap means where things overlap: a note reference wins over a
    // reader's note, and that wins over a plain word. True tells the caller that the tap has been
    // used up.
    if (followNoteReference(page, offset))
        return true;
    // m_chapterNotes holds the current chapter's notes only, so on a page of another chapter their
    // positions would point at the wrong text.
    if (page.chapterIndex == m_currentChapterIndex) {
        if (const auto note = EpubPageText::_findNoteAtTapOffset(page.startOffset, m_chapterNotes, offset, length)) {
            clearSelection();
            emit noteDetailRequested(noteView(*note));
            return true;
        }
    }
    // With `words` false the tap can still open references and notes, but never a word.
    const auto word = words ? EpubPageText::_findWordAtTapOffset(offset, page.text) : std::nullopt;
    if (!word || m_clickWordAction == 0)
        return false;
    handleWordClick(*word);
    return true;
}

bool EpubReaderViewController::followNoteReference(const EpubPageModel &page, int offset)
{
    if (page.chapterIndex < 0 || page.chapterIndex >= m_chapterTexts.size())
        return false;
    // Marks count from the start of the chapter and their end is exclusive: a tap at 12 on a page
    // that starts at 300 is 312, which hits a mark 310 to 313 but not one 310 to 312.
    const int at = page.startOffset + offset;
    for (const EpubTextMark &mark : m_chapterTexts.at(page.chapterIndex).marks) {
        if (mark.kind != EpubTextMark::Kind::noteReference || at < mark.start || at >= mark.end)
            continue;
        // The note may be in this chapter or in any other one.
        for (int c = 0; c < m_chapterTexts.size(); ++c) {
            // Looks in the page's own chapter first and then wraps round the book, so an anchor
            // name used in several chapters leads to the near one. From chapter 3 of 5 the order
            // is 3, 4, 0, 1, 2.
            const int chapter = (page.chapterIndex + c) % int(m_chapterTexts.size());
            const auto found = m_chapterTexts.at(chapter).anchors.constFind(mark.target);
            if (found == m_chapterTexts.at(chapter).anchors.constEnd())
                continue;
            EpubNoteModel place;
            place.chapterIndex = chapter;
            // An anchor may stand at the very end of the text, where no page contains it. In a
            // text of 500 characters, 500 becomes 499 so that goToNotePosition can find a page; an
            // empty text gives 0.
            place.startPosition = std::min(*found, std::max(0, int(m_chapterTexts.at(chapter).text.size()) - 1));
            clearSelection();
            goToNotePosition(place);
            return true;
        }
        log(QStringLiteral("注释链接的目标不在书中: ") + mark.target);
        // Returning false lets the tap go on to notes and words in tapPageText. Later marks at the
        // same place aren't tried.
        return false;
    }
    return false;
}

void EpubReaderViewController::openDictionaryDrawer(const QString &word)
{
    try {
        clearSelection();
        wordQueryBottomSheetManager().open(word);
    } catch (...) {
        log(QStringLiteral("打开查词抽屉失败: ") + failureText());
        ToastUtils::showError(QStringLiteral("打开查词功能失败"));
    }
}

bool EpubReaderViewController::canShowSheet(QMetaMethod request, const QString &logText, const QString &toastText) const
{
    // The sheets are the page's: without it (or before it listens) nothing would open.
    if (isSignalConnected(request))
        return true;
    // The reason is appended straight to `logText`, so callers pass a text that ends in a colon
    // and a space.
    log(logText + QStringLiteral("no reader page shows it"));
    ToastUtils::showError(toastText);
    return false;
}

void EpubReaderViewController::openTranslateDrawer(const QString &text)
{
    // Blank text is turned away before the check for a listener, so the user is told to select
    // something rather than that opening failed.
    if (text.trimmed().isEmpty()) {
        ToastUtils::showWarning(QStringLiteral("请先选择要翻译的文本"));
        return;
    }
    if (canShowSheet(QMetaMethod::fromSignal(&EpubReaderViewController::translateSheetRequested),
                     QStringLiteral("打开翻译抽屉失败: "), QStringLiteral("打开翻译功能失败")))
        emit translateSheetRequested(text);
}

void EpubReaderViewController::openTextCheckDrawer(const QString &text)
{
    if (text.trimmed().isEmpty()) {
        ToastUtils::showWarning(QStringLiteral("请先选择要检查的文本"));
        return;
    }
    if (canShowSheet(QMetaMethod::fromSignal(&EpubReaderViewController::textCheckSheetRequested),
                     QStringLiteral("打开语法检查抽屉失败: "), QStringLiteral("打开语法检查功能失败")))
        emit textCheckSheetRequested(text);
}

// ---- notes ----

QVariantMap EpubReaderViewController::noteView(const EpubNoteModel &note)
{
    // goToNote reads some of these keys back to find the place again, so a key renamed here has to
    // be renamed there too; a missing one would silently read as 0 or an empty string.
    return {{QStringLiteral("id"), note.id},
            {QStringLiteral("chapterIndex"), note.chapterIndex},
            {QStringLiteral("selectedText"), note.selectedText},
            {QStringLiteral("noteContent"), note.noteContent},
            {QStringLiteral("startPosition"), note.startPosition},
            {QStringLiteral("length"), note.length},
            {QStringLiteral("createTime"), note.createTime},
            {QStringLiteral("color"), EpubPageText::noteColor(note)}};
}

QCoro::Task<QVariantMap> EpubReaderViewController::_showNoteEditDialog(QString text)
{
    QPointer<EpubReaderViewController> self(this);
    // Set before the request goes out, because closeNoteEditor ignores a close while the flag is
    // false. The answer has to come after the emit has returned, since the wait for
    // noteEditorClosed starts only then.
    m_noteEditorOpen = true;
    emit noteEditorRequested(text);
    const QVariantMap result = co_await qCoro(this, &EpubReaderViewController::noteEditorClosed);
    if (self)
        m_noteEditorOpen = false;
    co_return result;
}

void EpubReaderViewController::closeNoteEditor(const QVariantMap &result)
{
    if (!m_noteEditorOpen)
        return;
    // An empty map is the answer for a cancelled editor, and content of nothing but spaces counts
    // as cancelled. When content is there but no colour was chosen, the default note colour goes
    // in, so createNote can rely on both keys.
    QVariantMap answer;
    const QString content = result.value(QStringLiteral("content")).toString().trimmed();
    if (!content.isEmpty()) {
        const QVariant colour = result.value(QStringLiteral("colorValue"));
        answer = {{QStringLiteral("content"), content},
                  {QStringLiteral("colorValue"), colour.isValid() ? colour.toUInt() : EpubPageText::defaultNoteColor}};
    }
    emit noteEditorClosed(answer);
}

QCoro::Task<void> EpubReaderViewController::createNote(QString text, int start, int end)
{
    QPointer<EpubReaderViewController> self(this);
    try {
        const QString id = EpubNoteService::generateNoteId();
        // Taken before the editor opens, so the note's times tell when it was begun, not when it
        // was saved.
        const QDateTime now = zf::Clock::instance().now();
        const QVariantMap result = co_await _showNoteEditDialog(text);
        // The reader may have been closed while the editor was open, so `self` is tested before
        // any member is touched, here and after each later wait. A cancelled editor ends here too,
        // with the selection still in place.
        if (!self || result.isEmpty())
            co_return;
        EpubNoteModel note;
        note.id = id;
        note.bookId = m_book.id;
        note.chapterIndex = m_currentChapterIndex;
        note.selectedText = text;
        note.noteContent = result.value(QStringLiteral("content")).toString();
        // A selection may have been made backwards: from 1212 to 1205 gives start 1205 and length
        // 7, the same as from 1205 to 1212.
        note.startPosition = std::min(start, end);
        note.length = std::abs(end - start);
        note.createTime = now;
        note.updateTime = now;
        note.colorValue = result.value(QStringLiteral("colorValue")).toUInt();
        auto saving = m_noteService.saveNote(note);
        const bool saved = co_await saving;
        if (!self)
            co_return;
        if (saved) {
            ToastUtils::showSuccess(QStringLiteral("笔记已保存"));
            // The notes are loaded again so that the pages mark the new one; spansOfPage reads
            // them from m_chapterNotes.
            co_await loadChapterNotes();
            if (!self)
                co_return;
        } else {
            ToastUtils::showError(QStringLiteral("保存笔记失败"));
        }
        clearSelection();
    } catch (...) {
        logStack(QStringLiteral("创建笔记失败: "));
        if (self)
            ToastUtils::showError(QStringLiteral("创建笔记失败"));
    }
}

QCoro::Task<void> EpubReaderViewController::deleteNote(QString noteId)
{
    QPointer<EpubReaderViewController> self(this);
    try {
        auto deleting = m_noteService.deleteNote(noteId);
        const bool deleted = co_await deleting;
        if (!self)
            co_return;
        if (deleted) {
            ToastUtils::showSuccess(QStringLiteral("笔记已删除"));
            // Until this reload the deleted note is still in m_chapterNotes and would go on being
            // marked and found by taps.
            co_await loadChapterNotes();
        } else {
            ToastUtils::showError(QStringLiteral("删除笔记失败"));
        }
    } catch (...) {
        log(QStringLiteral("删除笔记失败: ") + failureText());
        if (self)
            ToastUtils::showError(QStringLiteral("删除笔记失败"));
    }
}

QCoro::Task<void> EpubReaderViewController::_confirmDeleteNote(QString noteId, QJSValue closed)
{
    QPointer<EpubReaderViewController> self(this);
    auto asking = DialogUtils::showConfirmDialog(QStringLiteral("确认删除"), QStringLiteral("确定要删除这条笔记吗？此操作无法撤销。"),
                                                 {}, QStringLiteral("删除笔记"), QStringLiteral("取消"), true);
    const std::optional<bool> answer = co_await std::move(asking);
    // The answer is optional, and an empty one differs from true just as false does. Only a clear
    // yes goes on to delete.
    if (!self || answer != true)
        co_return;
    // Runs after the user has agreed but before the delete starts, so it can't depend on whether
    // the delete succeeds.
    if (closed.isCallable())
        closed.call();
    co_await deleteNote(noteId);
}

void EpubReaderViewController::goToNotePosition(const EpubNoteModel &note)
{
    try {
        // Going to the chapter first gives a place to stay at if no page holds the exact position.
        // The loop below then only refines it.
        goToChapter(note.chapterIndex);
        if (note.chapterIndex < 0 || note.chapterIndex >= m_chapters.size())
            return;
        // By the pages' own start offsets: the same page as summing the lengths of the chapter's
        // pages while they are contiguous, and still the right one where a page left a line break
        // out.
        for (const EpubPageModel &page : std::as_const(m_pages)) {
            if (page.chapterIndex != note.chapterIndex)
                continue;
            // The end is exclusive, so a position on a page boundary belongs to the later page:
            // with a start of 1200 and 800 characters, 1999 is on this page and 2000 is not.
            if (page.startOffset <= note.startPosition && note.startPosition < page.startOffset + page.text.size()) {
                setCurrentPageIndex(page.globalPageIndex);
                setCurrentChapterIndex(note.chapterIndex);
                emit pageJumpRequested(page.globalPageIndex, true);
                // This jump sets the page and chapter itself, so it also has to load that
                // chapter's notes and start a save of the new position.
                launch(loadChapterNotes(), QStringLiteral("加载笔记失败: "), false);
                startSave();
                return;
            }
        }
    } catch (...) {
        logStack(QStringLiteral("跳转到笔记失败: "));
        goToChapter(note.chapterIndex);
    }
}

void EpubReaderViewController::goToNote(const QVariantMap &view)
{
    // Only the fields needed to find the place are filled in; text, colour and times stay at their
    // defaults, so this note must not be saved.
    EpubNoteModel note;
    note.id = view.value(QStringLiteral("id")).toString();
    note.chapterIndex = view.value(QStringLiteral("chapterIndex")).toInt();
    note.startPosition = view.value(QStringLiteral("startPosition")).toInt();
    note.length = view.value(QStringLiteral("length")).toInt();
    goToNotePosition(note);
}

void EpubReaderViewController::openNotesDrawer()
{
    setToolbarVisible(false);
    if (canShowSheet(QMetaMethod::fromSignal(&EpubReaderViewController::notesDrawerRequested),
                     QStringLiteral("打开笔记抽屉失败: "), QStringLiteral("打开笔记功能失败")))
        emit notesDrawerRequested();
}

// ---- read-aloud ----

void EpubReaderViewController::setSpeaking(bool speaking, int start, int end)
{
    m_isSpeaking = speaking;
    m_ttsHighlightStart = start;
    m_ttsHighlightEnd = end;
    // Sent once, after all three fields are set, so a listener never sees the new state with the
    // old highlight range.
    emit ttsChanged();
}

QCoro::Task<void> EpubReaderViewController::speakSelectedText(QString text)
{
    QPointer<EpubReaderViewController> self(this);
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        ToastUtils::showWarning(QStringLiteral("请先选择要朗读的文本"));
        co_return;
    }
    try {
        HybridTtsService *tts = m_ttsService.data();
        // Throwing sends a missing service down the same path as a failed start: logged, shown to
        // the user, and speaking set to false.
        if (!tts)
            throw std::runtime_error("语音服务不可用");
        if (m_isSpeaking) {
            // The old speech has to be stopped before the new one starts, and the state is reset
            // in between so that its mark doesn't stay on the page.
            co_await tts->stop();
            if (!self)
                co_return;
            setSpeaking(false);
        }
        // The passage's place in the chapter, for the pages' mark: the selection it came from, or
        // the place of the same passage read before (the sheet's button reads it again).
        if (m_hasSelection && m_selectionStart != m_selectionEnd)
            m_ttsRange = std::pair(m_currentChapterIndex, EpubChapterRange{std::min(m_selectionStart, m_selectionEnd),
                                                                           std::max(m_selectionStart, m_selectionEnd)});
        else if (trimmed != m_ttsText)
            m_ttsRange.reset();
        // Has to come after the comparison above: stored earlier, the text would always equal
        // itself and the range of an older passage would be kept for a new one.
        m_ttsText = trimmed;
        // When the sheet's own button asks for another reading, the sheet is already open and
        // isn't requested a second time. The flag is set before the signal, so a listener already
        // sees it as open.
        if (!m_isTtsSheetOpen) {
            m_isTtsSheetOpen = true;
            emit ttsSheetRequested(trimmed);
        }
        const bool started = co_await tts->speak(trimmed, EpubPageText::_detectLanguage(trimmed));
        if (!self)
            co_return;
        if (!started) {
            ToastUtils::showError(QStringLiteral("朗读失败"));
            co_return;
        }
        // The highlight covers the trimmed text that was handed to the service, not the raw
        // selection with its outer spaces.
        setSpeaking(true, 0, int(trimmed.size()));
        ToastUtils::showSuccess(QStringLiteral("开始朗读"));
        // Only starts the wait and returns, so this task ends while the speech goes on.
        _waitForTtsCompletion();
    } catch (...) {
        logStack(QStringLiteral("朗读失败: "));
        if (self) {
            ToastUtils::showError(QStringLiteral("朗读失败"));
            setSpeaking(false);
        }
    }
}

void EpubReaderViewController::_waitForTtsCompletion()
{
    // speechEnd handles its own errors, so the speaking state is cleared after a normal end, after
    // the timeout and after a failed wait.
    launch(speechEnd(m_ttsService.data(), EpubPageText::ttsTimeout(m_selectedText)), [this] { setSpeaking(false); },
           QStringLiteral("等待TTS完成失败: "), false);
}

QCoro::Task<void> EpubReaderViewController::stopTts()
{
    QPointer<EpubReaderViewController> self(this);
    // Set before the first wait, so that a sheet closed while the service is still stopping
    // doesn't start a second stop in ttsSheetClosed.
    m_isStoppingTts = true;
    try {
        if (HybridTtsService *tts = m_ttsService.data())
            co_await tts->stop();
        if (!self)
            co_return;
        setSpeaking(false);
        ToastUtils::showSuccess(QStringLiteral("已停止朗读"));
    } catch (...) {
        log(QStringLiteral("停止朗读失败: ") + failureText());
        if (self)
            ToastUtils::showError(QStringLiteral("停止朗读失败"));
    }
    // Reached after success and failure alike; a flag left on would keep later closings of the
    // sheet from stopping the speech.
    if (self)
        m_isStoppingTts = false;
}

void EpubReaderViewController::ttsSheetClosed()
{
    // A stop already under way (the sheet's buttons) is the one stop: one "已停止朗读".
    if (m_isSpeaking && !m_isStoppingTts)
        launch(stopTts(), QString(), false);
    resetTtsBottomSheetState();
}

// ---- settings panel ----

void EpubReaderViewController::setFontSizeLive(double value)
{
    // Changes the value and announces it only if it differs, without saving or paginating, so it
    // suits a slider being dragged. applyReaderSettingsAndRepaginate does the costly part.
    assignIfChanged(this, m_fontSize, value, &EpubReaderViewController::settingsChanged);
}

void EpubReaderViewController::setLineHeightLive(double value)
{
    assignIfChanged(this, m_lineHeight, value, &EpubReaderViewController::settingsChanged);
}

QCoro::Task<void> EpubReaderViewController::applyReaderSettingsAndRepaginate(bool showToast)
{
    // Before the first layout there is no page size to paginate for, and the task ends without
    // saving either.
    if (!m_lastPageSize)
        co_return;
    QPointer<EpubReaderViewController> self(this);
    try {
        // The settings are stored before the pages are laid out again, so a failed save skips the
        // new pagination and its toast.
        co_await saveReaderSettings();
        if (!self)
            co_return;
        co_await _repaginateKeepingPosition();
        if (self && showToast)
            ToastUtils::showSuccess(QStringLiteral("已重新分页"));
    } catch (...) {
        log(QStringLiteral("应用设置并重新分页失败: ") + failureText());
    }
}

void EpubReaderViewController::setPageMode(int mode)
{
    // 0 is neither flag, 1 page flip and 2 vertical scroll. Choosing the current mode again
    // returns early, which saves a full pagination. Both flags are set from the one number, so
    // they are never true together.
    if (mode == pageMode() || mode < 0 || mode > 2)
        return;
    m_isVerticalScroll = mode == 2;
    m_isPageFlipMode = mode == 1;
    emit settingsChanged();
    launch(applyReaderSettingsAndRepaginate(true), QString(), false);
}

void EpubReaderViewController::setClickWordAction(int action)
{
    // Values out of range move to the nearest end: -3 becomes 0, which turns word taps off, and 7
    // becomes 2.
    m_clickWordAction = std::clamp(action, 0, 2);
    emit settingsChanged();
    launch(saveReaderSettings(), QString(), false);
}

QCoro::Task<void> EpubReaderViewController::resetSettings()
{
    QPointer<EpubReaderViewController> self(this);
    try {
        // The defaults are applied before the save, so what is stored is the reset state, and the
        // pages are laid out after it with those same values.
        applySettings(EpubReaderSettings());
        co_await saveReaderSettings();
        if (!self)
            co_return;
        // Opens at the stored reading progress, as the reader's start does.
        if (m_lastPageSize) {
            // The task isn't awaited, so the toast below may appear while pages are still being
            // laid out, and a failure inside the task doesn't reach the catch here.
            auto laying = initializePagination(*m_lastPageSize, true);
            Q_UNUSED(laying);
        }
        ToastUtils::showSuccess(QStringLiteral("已恢复为默认设置"));
    } catch (...) {
        logStack(QStringLiteral("恢复默认设置失败: "));
        if (self)
            ToastUtils::showError(QStringLiteral("恢复默认设置失败"));
    }
}

QCoro::Task<void> EpubReaderViewController::pickBackgroundImage(QUrl picture)
{
    // Nothing in this coroutine waits, so it runs from start to end in one go. That is why it uses
    // members without the QPointer check found in the others; adding a wait would make the check
    // necessary.
    try {
        if (picture.isEmpty())
            co_return;
        // A picture that isn't a local file is passed on as its full URL text.
        const QString source = picture.isLocalFile() ? picture.toLocalFile() : picture.toString();
        QImageReader reader(source);
        // Applies the rotation stored in the picture, such as a camera's. The JPEG written below
        // gets pixels that are already upright.
        reader.setAutoTransform(true);
        // Only the header is read here: a picture too large to decode is refused before decoding.
        const QSize size = reader.size();
        if (!size.isValid())
            throw std::runtime_error(QStringLiteral("无法识别的图片: %1").arg(reader.errorString()).toStdString());
        // The product is formed in 64 bits, since two valid sides can overflow int: 50000 by 50000
        // is 2,500,000,000.
        if (qint64(size.width()) * size.height() > maxBackgroundSourcePixels)
            throw std::runtime_error(QStringLiteral("图片 %1×%2 像素过大").arg(size.width()).arg(size.height()).toStdString());
        // Scaling is set before reading, so the decoder can deliver the small picture directly.
        // Either side over the limit is enough to trigger it, the proportions are kept, and
        // smaller pictures aren't enlarged.
        if (size.width() > maxBackgroundSize.width() || size.height() > maxBackgroundSize.height())
            reader.setScaledSize(size.scaled(maxBackgroundSize, Qt::KeepAspectRatio));
        QImage image = reader.read();
        if (image.isNull())
            throw std::runtime_error(reader.errorString().toStdString());
        // JPEG has no alpha channel, so the picture is made opaque before it is written.
        if (image.hasAlphaChannel())
            image = image.convertToFormat(QImage::Format_RGB32);

        const QString folder = QDir(zf::Folders::documents()).filePath(QStringLiteral("epub_backgrounds"));
        if (!QDir().mkpath(folder))
            throw std::runtime_error("无法创建背景图片目录");
        // The time in milliseconds makes a new name for each pick, so the path changes even when
        // the same picture is chosen again and the file of the current background isn't
        // overwritten.
        const QString path = QDir(folder).filePath(
            QStringLiteral("background_%1.jpg").arg(zf::Clock::instance().now().toMSecsSinceEpoch()));
        // QSaveFile writes to a temporary file and puts it in place only on commit, so a failed
        // write leaves no half picture at `path`.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            throw std::runtime_error(file.errorString().toStdString());
        QImageWriter writer(&file, "jpeg");
        writer.setQuality(85);
        if (!writer.write(image) || !file.commit())
            throw std::runtime_error(QStringLiteral("保存背景图片失败: %1").arg(writer.errorString()).toStdString());

        // The setting changes only once the file is in place; a failure at any earlier step leaves
        // the former background as it was.
        m_backgroundImagePath = path;
        emit settingsChanged();
        launch(saveReaderSettings(), QString(), false);
        ToastUtils::showSuccess(QStringLiteral("背景图片设置成功"));
    } catch (...) {
        logStack(QStringLiteral("选择图片失败: "));
        ToastUtils::showError(QStringLiteral("选择图片失败"));
    }
}
