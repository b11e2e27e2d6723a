#pragma once

#include "modules/epub_reader/models/epub_book_model.h"
#include "modules/epub_reader/reader/epub_follow_reading.h"
#include "modules/epub_reader/models/epub_note_model.h"
#include "modules/epub_reader/models/epub_reader_settings.h"
#include "modules/epub_reader/reader/epub_page_model.h"
#include "modules/epub_reader/reader/epub_page_text.h"
#include "modules/epub_reader/reader/epub_pagination.h"
#include "modules/epub_reader/reader/epub_progress_saver.h"
#include "modules/epub_reader/reader/epub_reader_notes.h"
#include "modules/epub_reader/reader/epub_selection_menu.h"
#include "modules/epub_reader/reader/epub_selection_read_aloud.h"
#include "modules/epub_reader/reader/epub_settings_panel.h"
#include "modules/epub_reader/services/epub_note_service.h"
#include "modules/epub_reader/services/epub_service.h"
#include "modules/epub_reader/services/epub_storage_service.h"

#include "modules/follow_reading/models/follow_reading_result.h"

#include "base/controller/base_controller.h"
#include "reactive.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QJSValue>
#include <QList>
#include <QMetaMethod>
#include <QPointer>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>
#include <optional>

class HybridTtsService;

namespace zf {
class Binding;
}

// The reader ("/epub-reader/view", opened with {"book": EpubBookModel}): the open book, its
// chapters and laid-out pages, the position, the reader settings, the selection, the notes of the
// current chapter and the bars. Opens at the stored position (chapter, page within the chapter);
// every page change stores it again.
//
// Layout: a quick pass lays out the current chapter and its neighbours at once; a background pass
// lays out the rest chapter by chapter, with pauses on the framework clock, and replaces the list
// unless a newer quick pass began meanwhile (each starts a new background pass) or the reader
// closed.
//
// The selection with its menu and the taps on a page's text (EpubSelectionMenu), the notes'
// editor (EpubReaderNotes), the read-aloud of a selection (EpubSelectionReadAloud), the
// follow-reading (EpubFollowReading) and the settings with the settings panel's operations
// (EpubSettingsPanel) are objects of their own, children of the controller, which joins them for
// the page.
//
// Position saves go through the one-at-a-time writer (EpubProgressSaver), which finishes even after
// the reader closed. Opening the book reads it on a worker (epub_book_opening); what a page shows
// over its text is epub_page_marks's.
class EpubReaderViewController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(QString bookTitle READ bookTitle NOTIFY bookChanged)
    Q_PROPERTY(QString bookId READ bookId NOTIFY bookChanged)
    Q_PROPERTY(QString bookFilePath READ bookFilePath NOTIFY bookChanged)
    Q_PROPERTY(QStringList chapterTitles READ chapterTitles NOTIFY chaptersChanged)
    Q_PROPERTY(int chapterCount READ chapterCount NOTIFY chaptersChanged)
    Q_PROPERTY(int pageCount READ pageCount NOTIFY pagesChanged)
    Q_PROPERTY(int currentChapterIndex READ currentChapterIndex NOTIFY currentChapterIndexChanged)
    Q_PROPERTY(int currentPageIndex READ currentPageIndex NOTIFY currentPageIndexChanged)
    Q_PROPERTY(int paginationVersion READ paginationVersion NOTIFY paginationVersionChanged)
    Q_PROPERTY(bool isVerticalScroll READ isVerticalScroll NOTIFY settingsChanged)
    Q_PROPERTY(bool isPageCurl READ isPageCurl NOTIFY settingsChanged)
    Q_PROPERTY(int clickWordAction READ clickWordAction NOTIFY settingsChanged)
    Q_PROPERTY(double fontSize READ fontSize NOTIFY settingsChanged)
    Q_PROPERTY(double lineHeight READ lineHeight NOTIFY settingsChanged)
    Q_PROPERTY(double pagePadding READ pagePadding NOTIFY settingsChanged)
    Q_PROPERTY(QColor textColor READ textColor NOTIFY settingsChanged)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor NOTIFY settingsChanged)
    Q_PROPERTY(QString backgroundImagePath READ backgroundImagePath NOTIFY settingsChanged)
    Q_PROPERTY(QUrl backgroundImageUrl READ backgroundImageUrl NOTIFY settingsChanged)
    // What the page's texts are drawn with, so that they match the measuring.
    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)
    Q_PROPERTY(int bodyPixelSize READ bodyPixelSize NOTIFY settingsChanged)
    Q_PROPERTY(int titlePixelSize READ titlePixelSize NOTIFY settingsChanged)
    // Added to every body line's own height, and the title line's height.
    Q_PROPERTY(double bodyLineDistance READ bodyLineDistance NOTIFY settingsChanged)
    Q_PROPERTY(double titleLineHeight READ titleLineHeight NOTIFY settingsChanged)
    // The gap between a titled page's title and its text (part of titleReserve).
    Q_PROPERTY(double titleGap READ titleGap CONSTANT)
    Q_PROPERTY(double letterSpacing READ letterSpacing CONSTANT)
    // Room the layout kept above a titled page's text and below every page's text.
    Q_PROPERTY(double titleReserve READ titleReserve NOTIFY pagesChanged)
    Q_PROPERTY(double footerReserve READ footerReserve NOTIFY pagesChanged)
    Q_PROPERTY(bool isToolbarVisible READ isToolbarVisible NOTIFY isToolbarVisibleChanged)
    Q_PROPERTY(QString selectedText READ selectedText NOTIFY selectionChanged)
    Q_PROPERTY(int selectionStart READ selectionStart NOTIFY selectionChanged)
    Q_PROPERTY(int selectionEnd READ selectionEnd NOTIFY selectionChanged)
    Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY selectionChanged)
    Q_PROPERTY(int chapterNoteCount READ chapterNoteCount NOTIFY chapterNotesChanged)
    // The progress slider's value (0..1) and the position text beside it.
    Q_PROPERTY(double progressValue READ progressValue NOTIFY positionChanged)
    Q_PROPERTY(QString positionText READ positionText NOTIFY positionChanged)
    // Read-aloud: the flag, the spoken text's marked range (offsets in that text) for the sheet,
    // and where it lies in the chapter for the pages.
    // Changes with everything a page's marks follow: the chapter's notes, the read-aloud, the chapter.
    Q_PROPERTY(int marksVersion READ marksVersion NOTIFY marksChanged)
    Q_PROPERTY(bool isSpeaking READ isSpeaking NOTIFY ttsChanged)
    Q_PROPERTY(int ttsHighlightStart READ ttsHighlightStart NOTIFY ttsChanged)
    Q_PROPERTY(int ttsHighlightEnd READ ttsHighlightEnd NOTIFY ttsChanged)

public:
    static inline const QString tag = QStringLiteral("EpubReaderViewController");
    static constexpr auto wordClickQuietTime = EpubSelectionMenu::wordClickQuietTime;
    static constexpr auto backgroundStartPause = std::chrono::milliseconds(100);
    static constexpr auto backgroundChapterPause = std::chrono::milliseconds(10);
    static constexpr int backgroundPauseEvery = 5;

    EpubReaderViewController();
    ~EpubReaderViewController() override;

    void onInit() override;
    void onReady() override;
    void onClose() override;

    // The book to open when no route argument gives one (tests, the benchmark).
    void setBook(const EpubBookModel &book) { m_book = book; m_hasBook = true; }

    const EpubBookModel &book() const { return m_book; }
    const QList<EpubChapterModel> &chapters() const { return m_chapters; }
    const QList<EpubChapterText> &chapterTexts() const { return m_chapterTexts; }
    // Whether chapter `index` shows its contents title above its first page: chapter 0 only, and
    // not when its text already begins with that heading.
    bool chapterShowsTitle(int index) const;
    const QList<EpubPageModel> &pages() const { return m_pages; }
    const QList<EpubNoteModel> &chapterNotes() const { return m_chapterNotes; }
    std::optional<QSizeF> lastPageSize() const { return m_lastPageSize; }

    QString bookTitle() const { return m_book.title; }
    QString bookId() const { return m_book.id; }
    QString bookFilePath() const { return m_book.filePath; }
    QStringList chapterTitles() const;
    int chapterCount() const { return int(m_chapters.size()); }
    int pageCount() const { return int(m_pages.size()); }
    int currentChapterIndex() const { return m_currentChapterIndex; }
    int currentPageIndex() const { return m_currentPageIndex; }
    int paginationVersion() const { return m_paginationVersion; }
    bool isVerticalScroll() const { return m_settings->isVerticalScroll(); }
    bool isPageCurl() const { return m_settings->isPageCurl(); }
    int clickWordAction() const { return m_settings->clickWordAction(); }
    double fontSize() const { return m_settings->fontSize(); }
    double lineHeight() const { return m_settings->lineHeight(); }
    double pagePadding() const { return m_settings->pagePadding(); }
    QColor textColor() const { return m_settings->textColor(); }
    QColor backgroundColor() const { return m_settings->backgroundColor(); }
    QString backgroundImagePath() const { return m_settings->backgroundImagePath(); }
    QUrl backgroundImageUrl() const
    {
        return backgroundImagePath().isEmpty() ? QUrl() : QUrl::fromLocalFile(backgroundImagePath());
    }
    QString fontFamily() const;
    int bodyPixelSize() const { return pageStyle().bodyFont().pixelSize(); }
    int titlePixelSize() const { return pageStyle().titleFont().pixelSize(); }
    double bodyLineDistance() const { return pageStyle().bodyLineDistance(); }
    double titleLineHeight() const { return pageStyle().titleLineHeightPixels(); }
    static double titleGap() { return EpubPageStyle::titleGap; }
    static double letterSpacing() { return EpubPageStyle::letterSpacing; }
    double titleReserve() const { return m_titleReserve; }
    double footerReserve() const { return m_footerReserve; }
    bool isToolbarVisible() const { return m_isToolbarVisible; }
    QString selectedText() const { return m_selection->selectedText(); }
    int selectionStart() const { return m_selection->selectionStart(); }
    int selectionEnd() const { return m_selection->selectionEnd(); }
    bool hasSelection() const { return m_selection->hasSelection(); }
    int chapterNoteCount() const { return int(m_chapterNotes.size()); }
    double progressValue() const;
    QString positionText() const;

    // The style the layout measures with, from the current settings.
    EpubPageStyle pageStyle() const;
    // A pagination in the page style that knows the book's images, for pages of `size`.
    EpubPagination paginationFor(QSizeF size) const;
    // A tap at page offset `offset` on a note reference turns to the page of its note.
    bool followNoteReference(const EpubPageModel &page, int offset);

    QCoro::Task<void> _initializeReader();
    QCoro::Task<void> saveReaderSettings() { return m_settings->saveReaderSettings(); }
    QCoro::Task<void> _refreshBookMetadata();
    // Asks for the current position to be stored (see the class comment); the task completes once
    // this position, or a newer one, has been written.
    QCoro::Task<void> saveReadingProgress();
    QCoro::Task<void> loadChapterNotes();

    // Layout (quick pass within the call, background pass afterwards).
    QCoro::Task<void> initializePagination(QSizeF size, bool force = false, std::optional<double> textScale = {});
    void updateChapterIndexFromPageIndex();
    // The reading position of the current page: (chapter, page within the chapter).
    std::optional<std::pair<int, int>> _getCurrentReadingPosition() const;
    QCoro::Task<void> _repaginateKeepingPosition();

    // For the page.
    Q_INVOKABLE QString pageText(int index) const;
    Q_INVOKABLE QString pageTitle(int index) const;
    Q_INVOKABLE bool pageHasTitle(int index) const;
    Q_INVOKABLE QString pageNumberText(int index) const;
    Q_INVOKABLE void startPagination(double width, double height);
    // The page views' report of the page they show.
    Q_INVOKABLE void onPageChanged(int index);
    Q_INVOKABLE void nextPage();
    Q_INVOKABLE void previousPage();
    Q_INVOKABLE void toggleToolbar();
    Q_INVOKABLE void clearSelection() { m_selection->clearSelection(); }
    Q_INVOKABLE void goToChapter(int chapterIndex);
    // The bottom bar's "上一章" and "下一章".
    Q_INVOKABLE void previousChapter();
    Q_INVOKABLE void nextChapter();
    Q_INVOKABLE void openDrawer();
    // A chapter chosen in the drawer: goes there; the page closes the drawer.
    Q_INVOKABLE void chooseChapter(int chapterIndex);
    Q_INVOKABLE void openSettingsSheet() { emit settingsSheetRequested(); }
    // The slider released at `value` (0..1).
    Q_INVOKABLE void seekTo(double value);
    // A tap that ended on the page at `x` of a window `width` wide; `selectionAtPress` when a
    // selection stood as it began (the text may have let go of it since).
    Q_INVOKABLE void handleTap(double x, double width, bool selectionAtPress = false);
    Q_INVOKABLE void setBackgroundColor(const QColor &colour) { m_settings->setBackgroundColor(colour); }
    Q_INVOKABLE void handleTextSelection(const QString &text, int start, int end)
    {
        m_selection->handleTextSelection(text, start, end);
    }
    // A word was clicked: the middle tap zone leaves the bars alone for a moment.
    Q_INVOKABLE void handleWordClick(const QString &word) { m_selection->handleWordClick(word); }
    Q_INVOKABLE void back();
    // The page is shown: the platform's system UI mode is asked for again (failures are logged).
    Q_INVOKABLE void requestSystemUiMode();
    // The information sheet's view of the open book (EpubBookInfoBottomSheet::view).
    Q_INVOKABLE QVariantMap bookInfo() const;
    // The top bar's information button: the page shows the sheet for the open book (without a
    // reader page listening, nothing opens).
    Q_INVOKABLE void openBookInfo();

    // Read-aloud.
    int marksVersion() const { return m_marksVersion; }
    bool isSpeaking() const { return m_readAloud->isSpeaking(); }
    int ttsHighlightStart() const { return m_readAloud->highlightStart(); }
    int ttsHighlightEnd() const { return m_readAloud->highlightEnd(); }
    bool isTtsSheetOpen() const { return m_readAloud->isSheetOpen(); }
    // The chapter range being read aloud on `chapter`, when one is.
    std::optional<EpubChapterRange> ttsChapterRange(int chapter) const { return m_readAloud->chapterRange(chapter); }
    QCoro::Task<void> speakSelectedText(QString text) { return m_readAloud->speakSelectedText(std::move(text)); }
    // Ends the speaking state once the reading has finished (or its wait has timed out).
    void _waitForTtsCompletion() { m_readAloud->waitForCompletion(); }
    QCoro::Task<void> stopTts() { return m_readAloud->stop(); }
    Q_INVOKABLE void speak(const QString &text) { launch(speakSelectedText(text), QString(), false); }
    Q_INVOKABLE void stopSpeaking() { launch(stopTts(), QString(), false); }
    // The read-aloud sheet closed, however it closed.
    Q_INVOKABLE void ttsSheetClosed() { m_readAloud->sheetClosed(); }
    void resetTtsBottomSheetState() { m_readAloud->resetSheetState(); }

    // The selection menu: its entries for the selected text as {key, label} (the read-aloud entry
    // as `isSpeaking` asks), and the action of one.
    Q_INVOKABLE static QVariantList selectionMenu(const QString &selection, bool isSpeaking)
    {
        return EpubSelectionMenu::selectionMenu(selection, isSpeaking);
    }
    Q_INVOKABLE void runMenuEntry(const QString &key, const QString &selection) { m_selection->runMenuEntry(key, selection); }
    Q_INVOKABLE void openDictionaryDrawer(const QString &word);
    Q_INVOKABLE void openTranslateDrawer(const QString &text);
    Q_INVOKABLE void openTextCheckDrawer(const QString &text);

    // Notes.
    QCoro::Task<void> createNote(QString text, int start, int end) { return m_notes->createNote(std::move(text), start, end); }
    // Completes with the editor's result: {"content", "colorValue"}, or empty when it was left.
    QCoro::Task<QVariantMap> _showNoteEditDialog(QString text) { return m_notes->showEditDialog(std::move(text)); }
    // The editor's answer (empty for cancel or dismissal; a blank content counts as cancel).
    Q_INVOKABLE void closeNoteEditor(const QVariantMap &result) { m_notes->closeEditor(result); }
    QCoro::Task<void> deleteNote(QString noteId) { return m_notes->deleteNote(std::move(noteId)); }
    // The detail sheet's delete button: asks, then on "确认删除" runs `closed` (the sheet closes)
    // and deletes.
    QCoro::Task<void> _confirmDeleteNote(QString noteId, QJSValue closed)
    {
        return m_notes->confirmDeleteNote(std::move(noteId), std::move(closed));
    }
    Q_INVOKABLE void confirmDeleteNote(const QString &noteId, const QJSValue &closed)
    {
        launch(_confirmDeleteNote(noteId, closed), QString(), false);
    }
    void goToNotePosition(const EpubNoteModel &note);
    Q_INVOKABLE void goToNote(const QVariantMap &note);
    Q_INVOKABLE void openNotesDrawer();
    Q_INVOKABLE void reloadChapterNotes() { launch(loadChapterNotes(), QStringLiteral("加载笔记失败: "), false); }
    // A tap at page offset `offset` of page `pageIndex`: a note opens its sheet, a Russian word
    // runs the word action (when `words`). True when the tap was taken.
    Q_INVOKABLE bool tapPageText(int pageIndex, int offset, bool words = true)
    {
        return m_selection->tapPageText(pageIndex, offset, words);
    }
    // A page's selection changed to [start, end) (page offsets; equal when collapsed).
    Q_INVOKABLE void pageSelectionChanged(int pageIndex, int start, int end)
    {
        m_selection->pageSelectionChanged(pageIndex, start, end);
    }
    // The runs of page `pageIndex`: {start, end, kind ("" / "note" / "tts"), colour}.
    Q_INVOKABLE QVariantList pageSpans(int pageIndex) const;
    QList<EpubTextSpan> spansOfPage(int pageIndex) const;
    static QVariantMap noteView(const EpubNoteModel &note) { return EpubReaderNotes::noteView(note); }

    // Follow-reading of a selection (EpubFollowReading).
    EpubFollowReading *followReading() const { return m_followReading; }
    bool isSdkInitialized() const { return m_followReading->isSdkInitialized().value(); }
    const std::optional<QString> &refText() const { return m_followReading->refText(); }
    zf::Observable<bool> &isRecording() { return m_followReading->isRecording(); }
    zf::Observable<int> &recordingDuration() { return m_followReading->recordingDuration(); }
    zf::Observable<QString> &recordingPath() { return m_followReading->recordingPath(); }
    zf::Observable<bool> &isEvaluating() { return m_followReading->isEvaluating(); }
    zf::Observable<std::optional<FollowReadingResult>> &followReadingResult()
    {
        return m_followReading->followReadingResult();
    }
    // Completes once the dialog has closed and its state is cleaned up.
    QCoro::Task<void> openFollowReadingDialog(QString text) { return m_followReading->openDialog(std::move(text)); }
    QCoro::Task<void> startFollowReadingRecording() { return m_followReading->startRecording(); }
    QCoro::Task<std::optional<QString>> stopFollowReadingRecording() { return m_followReading->stopRecording(); }
    QCoro::Task<void> playFollowReadingRecording() { return m_followReading->playRecording(); }
    QCoro::Task<void> _playFollowReadingOriginal(QString text) { return m_followReading->playOriginal(std::move(text)); }
    // The engine's score callback.
    void _handleFollowReadingResult(const QString &resultJson) { m_followReading->handleResult(resultJson); }
    static inline const QString learningMode = EpubFollowReading::learningMode;
    static inline const QString followReadingCoreType = EpubFollowReading::coreType;

    // Settings panel.
    Q_INVOKABLE void setFontSizeLive(double value) { m_settings->setFontSizeLive(value); }
    Q_INVOKABLE void setLineHeightLive(double value) { m_settings->setLineHeightLive(value); }
    QCoro::Task<void> applyReaderSettingsAndRepaginate(bool showToast)
    {
        return m_settings->applyReaderSettingsAndRepaginate(showToast);
    }
    Q_INVOKABLE void applyAndRepaginate(bool showToast) { launch(applyReaderSettingsAndRepaginate(showToast), QString(), false); }
    // 0 sliding pages, 1 page curl, 2 vertical scrolling.
    Q_INVOKABLE void setPageMode(int mode) { m_settings->setPageMode(mode); }
    Q_INVOKABLE int pageMode() const { return m_settings->pageMode(); }
    Q_INVOKABLE void setClickWordAction(int action) { m_settings->setClickWordAction(action); }
    QCoro::Task<void> resetSettings() { return m_settings->resetSettings(); }
    Q_INVOKABLE void reset() { launch(resetSettings(), QString(), false); }
    // The picture chosen in the file dialog: checked, scaled and copied into epub_backgrounds.
    QCoro::Task<void> pickBackgroundImage(QUrl picture) { return m_settings->pickBackgroundImage(std::move(picture)); }
    Q_INVOKABLE void setBackgroundPicture(const QUrl &picture) { launch(pickBackgroundImage(picture), QString(), false); }
    static constexpr QSize maxBackgroundSize = EpubSettingsPanel::maxBackgroundSize;
    static constexpr qint64 maxBackgroundSourcePixels = EpubSettingsPanel::maxBackgroundSourcePixels;

    // The page index the slider's `value` stands for, or -1 without pages.
    int pageForSliderValue(double value) const;

signals:
    void bookChanged();
    void chaptersChanged();
    void pagesChanged();
    void currentChapterIndexChanged();
    void currentPageIndexChanged();
    void paginationVersionChanged();
    void settingsChanged();
    void isToolbarVisibleChanged();
    void selectionChanged();
    void chapterNotesChanged();
    void positionChanged();
    // The page view moves to `index` (animated over 300 ms, or at once).
    void pageJumpRequested(int index, bool animated);
    void drawerRequested();
    void bookInfoRequested(const QVariantMap &view);
    void settingsSheetRequested();
    void ttsChanged();
    void marksChanged();
    void ttsSheetRequested(const QString &text);
    void noteEditorRequested(const QString &text);
    void noteEditorClosed(const QVariantMap &result);
    void noteDetailRequested(const QVariantMap &note);
    void notesDrawerRequested();
    void translateSheetRequested(const QString &text);
    void textCheckSheetRequested(const QString &text);

private:
    // True when the page listens for `request`; otherwise logs `logText` with the reason and shows
    // the error toast `toastText`.
    bool canShowSheet(QMetaMethod request, const QString &logText, const QString &toastText) const;


    QList<EpubPageModel> layOut(const EpubPagination &pagination, QSizeF size, const QList<int> &chapters) const;
    QCoro::Task<void> _paginateRemainingChapters(QList<EpubPageModel> quickPages, QList<int> quickChapters,
                                                 QSizeF size, int currentChapter, LatestRequest::Ticket pass);
    void setCurrentPageIndex(int index);
    void setCurrentChapterIndex(int index);
    void setToolbarVisible(bool visible);
    void replacePages(QList<EpubPageModel> pages, int current, double titleReserve, double footerReserve);
    void startSave();

    EpubService m_epubService;
    EpubStorageService m_storageService;
    EpubNoteService m_noteService;
    QPointer<HybridTtsService> m_ttsService;
    std::shared_ptr<EpubProgressSaver> m_saver;

    EpubBookModel m_book;
    bool m_hasBook = false;
    bool m_started = false;
    bool m_closed = false;
    QList<EpubChapterModel> m_chapters;
    // Each chapter's plain text with its marks, and the book's images by archive path (decoded
    // within the cover bounds), made when the chapters load.
    QList<EpubChapterText> m_chapterTexts;
    QHash<QString, QImage> m_images;
    QList<EpubPageModel> m_pages;
    int m_currentChapterIndex = 0;
    int m_currentPageIndex = 0;
    bool m_hasPageController = false;
    std::optional<QSizeF> m_lastPageSize;
    // The first layout the page asked for, waiting for the frame that shows its loading.
    bool m_paginationPending = false;
    QSizeF m_pendingPageSize;
    double m_textScale = 1.0;
    int m_paginationVersion = 0;
    // The background layout passes: each quick pass starts a new one, which ends the one before.
    LatestRequest m_backgroundPasses;
    double m_titleReserve = 0;
    double m_footerReserve = 0;
    bool m_isToolbarVisible = false;
    QList<EpubNoteModel> m_chapterNotes;
    int m_marksVersion = 0;
    // Children of the controller.
    EpubFollowReading *m_followReading = nullptr;
    EpubSettingsPanel *m_settings = nullptr;
    EpubSelectionReadAloud *m_readAloud = nullptr;
    EpubReaderNotes *m_notes = nullptr;
    EpubSelectionMenu *m_selection = nullptr;
};

// The binding of "/epub-reader/view": registers the controller lazily.
std::shared_ptr<zf::Binding> epubReaderViewBinding();
