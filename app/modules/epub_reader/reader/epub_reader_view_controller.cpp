/*
 * Drives a reading session of an e-book: it takes the book from the route, loads chapters, images
 * and notes, cuts the text into pages and keeps page, chapter and saved progress in step. Layout
 * has a quick pass over the current chapter and its neighbours, then a background pass that adds
 * the others; both publish through replacePages. Moves by page, chapter, slider or note set the
 * page index first, then the chapter, then start a save. Helpers for settings, speech, notes and
 * selection reach this state through callbacks. Tasks resuming after a wait test whether the
 * reader is still there and open.
 */
#include "epub_reader_view_controller.h"

#include "modules/word_lookup/word_query_bottom_sheet_manager.h"

#include "base/controller/assign_if_changed.h"
#include "base/next_frame.h"

#include "modules/epub_reader/reader/epub_book_opening.h"
#include "modules/epub_reader/reader/epub_page_marks.h"

#include "modules/epub_reader/widgets/epub_book_info.h"
#include "widgets/startup_optimizer.h"

#include "speech/hybrid_tts_service.h"
#include "utils/app_fonts.h"
#include "modules/epub_reader/reader/epub_reader_log.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"
#include "snackbar.h"

#include "clock.h"
#include "container.h"
#include "error_text.h"
#include "router.h"

#include <QPointer>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>


namespace {

// Pauses of the framework's clock and turns of the event loop as tasks, for whileCurrent.
QCoro::Task<void> paused(std::chrono::milliseconds length) { co_await zf::delay(length); }
QCoro::Task<void> nextTurn() { co_await zf::nextMicrotask(); }

} // namespace

// The callbacks capture this and look the helpers up when called, which lets helpers refer to
// others made later: the follow-reading callbacks use m_readAloud, and those of m_readAloud use
// m_selection. None of them may be called before this constructor has made what it uses.
EpubReaderViewController::EpubReaderViewController()
    : m_saver(std::make_shared<EpubProgressSaver>(this,
                                                  [this](int chapter, int page) {
                                                      // Brings the copy in memory up to the position being
                                                      // saved. initializePagination takes its starting
                                                      // page from m_book, so a later layout depends on
                                                      // these fields.
                                                      EpubBookChanges changes;
                                                      changes.currentChapterIndex = chapter;
                                                      changes.currentPosition = page;
                                                      changes.lastReadTime = zf::Clock::instance().now();
                                                      m_book = m_book.copyWith(changes);
                                                  })),
      m_followReading(new EpubFollowReading(this, {.speechService = [this] { return m_ttsService.data(); },
                                                   .speaks = [this] { return m_readAloud->isSpeaking() || m_readAloud->isStarting(); },
                                                   .speechEnded = [this] { m_readAloud->speechStopped(); }}))
{
    m_settings = new EpubSettingsPanel(this, {.hasPageSize = [this] { return m_lastPageSize.has_value(); },
                                              .repaginateKeepingPosition = [this] { return _repaginateKeepingPosition(); },
                                              .layOutAgain =
                                                  [this] {
                                                      // Without a page size there is nothing to measure
                                                      // against yet; the first layout will read the
                                                      // settings as they are then. The forced run is
                                                      // needed because the size itself has not changed,
                                                      // and an unforced one would return at once.
                                                      if (m_lastPageSize) {
                                                          auto laying = initializePagination(*m_lastPageSize, true);
                                                          Q_UNUSED(laying);
                                                      }
                                                  }});
    m_readAloud = new EpubSelectionReadAloud(
        this, {.speech = [this] { return m_ttsService.data(); },
               .selectionActive = [this] { return m_selection->hasSelection(); },
               .selectionRange = [this] { return std::pair(m_selection->selectionStart(), m_selection->selectionEnd()); },
               .selectionText = [this] { return m_selection->selectedText(); },
               .chapterShown = [this] { return m_currentChapterIndex; },
               .canShowSheet = [this] { return isSignalConnected(QMetaMethod::fromSignal(&EpubReaderViewController::ttsSheetRequested)); }});
    m_notes = new EpubReaderNotes(m_noteService,
                                  {.openBookId = [this] { return m_book.id; },
                                   .chapterShown = [this] { return m_currentChapterIndex; },
                                   .reloadNotes = [this] { return loadChapterNotes(); },
                                   .endSelection = [this] { clearSelection(); }},
                                  this);
    // Made after m_readAloud and m_notes because it takes references to both; the two pointers
    // must already be set when they are dereferenced here.
    m_selection = new EpubSelectionMenu(
        this, *m_readAloud, *m_notes,
        {.laidOutPages = [this]() -> const QList<EpubPageModel> & { return m_pages; },
         .chapterShown = [this] { return m_currentChapterIndex; },
         .notesOfChapter = [this]() -> const QList<EpubNoteModel> & { return m_chapterNotes; },
         .wordAction = [this] { return m_settings->clickWordAction(); },
         .tapNoteReference = [this](const EpubPageModel &page, int offset) { return followNoteReference(page, offset); },
         .showDictionary = [this](const QString &word) { openDictionaryDrawer(word); },
         .showTranslation = [this](const QString &text) { openTranslateDrawer(text); },
         .showTextCheck = [this](const QString &text) { openTextCheckDrawer(text); },
         .startFollowReading = [this](QString text) { return openFollowReadingDialog(std::move(text)); }});
    connect(m_settings, &EpubSettingsPanel::changed, this, &EpubReaderViewController::settingsChanged);
    connect(m_readAloud, &EpubSelectionReadAloud::changed, this, &EpubReaderViewController::ttsChanged);
    connect(m_readAloud, &EpubSelectionReadAloud::sheetRequested, this, &EpubReaderViewController::ttsSheetRequested);
    connect(m_notes, &EpubReaderNotes::editorRequested, this, &EpubReaderViewController::noteEditorRequested);
    connect(m_notes, &EpubReaderNotes::editorClosed, this, &EpubReaderViewController::noteEditorClosed);
    connect(m_selection, &EpubSelectionMenu::changed, this, &EpubReaderViewController::selectionChanged);
    connect(m_selection, &EpubSelectionMenu::noteDetailRequested, this, &EpubReaderViewController::noteDetailRequested);
    // Marks depend on notes, speech and the current chapter, so one counter covers all three.
    // Turning into another chapter raises it twice: once for the new index and once when that
    // chapter's notes arrive.
    for (auto changed : {&EpubReaderViewController::chapterNotesChanged, &EpubReaderViewController::ttsChanged,
                         &EpubReaderViewController::currentChapterIndexChanged})
        connect(this, changed, this, [this] {
            ++m_marksVersion;
            emit marksChanged();
        });
}

EpubReaderViewController::~EpubReaderViewController() = default;

void EpubReaderViewController::onInit()
{
    BaseController::onInit();
    // The pointer may be empty, which is why onClose tests it before stopping speech.
    m_ttsService = zf::Container::instance().tryFind<HybridTtsService>();
}

void EpubReaderViewController::onReady()
{
    // Reads the book from the route's arguments under the key "book". A missing or unsuitable
    // value leaves m_hasBook unset, and the reader then reports it and goes back without starting
    // to load.
    BaseController::onReady();
    // The route is on the stack by now (the controller is made while it is being entered).
    if (zf::RouteContext *route = zf::Router::instance().current()) {
        const QVariant book = route->arguments().toMap().value(QStringLiteral("book"));
        if (book.canConvert<EpubBookModel>() && !book.isNull())
            setBook(book.value<EpubBookModel>());
    }
    if (!m_hasBook) {
        ToastUtils::showError(QStringLiteral("书籍信息缺失"));
        zf::Router::instance().back();
        return;
    }
    m_started = true;
    launch(_initializeReader(), QStringLiteral("加载书籍失败: "), false);
}

QStringList EpubReaderViewController::chapterTitles() const
{
    QStringList titles;
    for (const EpubChapterModel &chapter : m_chapters)
        titles << chapter.title;
    return titles;
}

QString EpubReaderViewController::fontFamily() const { return AppFonts::russianFamily(); }

// Gathers the values that pages are measured with. Layout and page marks both take their style
// from here, so a mark is placed with the same font and padding as the text it belongs to.
EpubPageStyle EpubReaderViewController::pageStyle() const
{
    return EpubPageStyle{fontFamily(), m_settings->fontSize(), m_settings->lineHeight(), m_settings->pagePadding(), m_textScale};
}

// Passes on the pixel size of each picture, not the picture itself, together with the page size.
// The images must be loaded before this is called, or the pagination knows of none.
EpubPagination EpubReaderViewController::paginationFor(QSizeF size) const
{
    EpubPagination pagination(pageStyle());
    QHash<QString, QSize> sizes;
    for (auto it = m_images.constBegin(); it != m_images.constEnd(); ++it)
        sizes.insert(it.key(), it.value().size());
    pagination.setImages(std::move(sizes), size);
    return pagination;
}

// A title is considered for chapter 0 alone, and dropped when the text already opens with it. The
// comparison ignores case and runs of white space: a heading of "CHAPTER  One" matches the title
// "Chapter One", so it is not shown twice.
bool EpubReaderViewController::chapterShowsTitle(int index) const
{
    if (index != 0 || index >= m_chapters.size())
        return false;
    const QString heading = index < m_chapterTexts.size() ? m_chapterTexts.at(index).leadingHeading() : QString();
    return heading.simplified().compare(m_chapters.at(index).title.simplified(), Qt::CaseInsensitive) != 0;
}

// Divides by the last index and not by the count, so the last page reads exactly 1: page index 3
// of 10 gives 3/9, index 9 gives 9/9. The lower bound of 1 keeps a single page from dividing by
// zero. Before any pages exist the chapters stand in for them.
double EpubReaderViewController::progressValue() const
{
    double value = 0;
    if (!m_pages.isEmpty())
        value = double(m_currentPageIndex) / std::max<qsizetype>(1, m_pages.size() - 1);
    else if (!m_chapters.isEmpty())
        value = double(m_currentChapterIndex) / std::max<qsizetype>(1, m_chapters.size() - 1);
    return std::clamp(value, 0.0, 1.0);
}

// Counts from one for the reader: page index 4 of 20 shows "5/20". Without pages it counts
// chapters instead.
QString EpubReaderViewController::positionText() const
{
    if (!m_pages.isEmpty())
        return QStringLiteral("%1/%2").arg(m_currentPageIndex + 1).arg(m_pages.size());
    return QStringLiteral("%1/%2").arg(m_currentChapterIndex + 1).arg(m_chapters.size());
}

// The order of the steps matters. The stored record replaces the one from the route, since its
// position is the newer basis for what follows; the chapters come next, because the index is
// checked against their number; the index must stand before the notes are asked for; and the page
// hears of the chapters last.
QCoro::Task<void> EpubReaderViewController::_initializeReader()
{
    showLoading(QStringLiteral("加载书籍..."));
    // However the opening ends (a reader left while it loads included), the loading flag drops.
    const auto loadingEnds = qScopeGuard([self = QPointer<EpubReaderViewController>(this)] {
        if (self)
            self->hideLoading();
    });
    try {
        // Two levels of emptiness: an empty outer value means the reader has gone, an empty inner
        // one that the storage has no such book. Only the second lets the opening go on, with the
        // book from the route.
        const auto stored = co_await whileAlive(m_storageService.getBookById(m_book.id));
        // The two tests differ: the first finds that the object no longer exists and must come
        // before any member is read, the second that it was closed but still exists.
        if (!stored || m_closed)
            co_return;
        if (!*stored) {
            epub_reader_log::line(QStringLiteral("未找到存储的书籍信息，使用传入的书籍信息"));
        } else {
            m_book = **stored;
            epub_reader_log::line(QStringLiteral("使用存储的书籍信息：章节 %1，位置 %2").arg(m_book.currentChapterIndex).arg(m_book.currentPosition));
        }
        m_saver->setBookId(m_book.id);
        emit bookChanged();
        if (!m_book.hasMetadata()) {
            epub_reader_log::line(QStringLiteral("检测到书籍缺少元数据，尝试重新提取..."));
            // The metadata task catches its own failures, so a book whose metadata cannot be read
            // still opens.
            if (!co_await whileAlive(_refreshBookMetadata()) || m_closed)
                co_return;
        }
        auto loaded = co_await whileAlive(epub_book_opening::contentsOf(m_book.filePath));
        if (!loaded || m_closed)
            co_return;
        m_chapters = std::move(loaded->chapters);
        m_chapterTexts = std::move(loaded->texts);
        m_images = std::move(loaded->images);
        // The stored index comes from the preferences: anything outside the book starts at 0.
        const int stored0 = m_book.currentChapterIndex;
        // Set before loadChapterNotes is called, which asks for the notes of whatever chapter is
        // current at that moment.
        setCurrentChapterIndex(stored0 >= 0 && stored0 < m_chapters.size() ? stored0 : 0);
        if (!co_await whileAlive(loadChapterNotes()) || m_closed)
            co_return;
        if (!co_await whileAlive(m_settings->loadSettings()) || m_closed)
            co_return;
        // The engine starts once the book is open; a reader left or failed while opening never
        // asks for it.
        launch(m_followReading->_initFollowReadingSDK(), QStringLiteral("初始化跟读SDK失败: "), false);
        // The page lays the chapters out as soon as it hears of them: only now, with the settings
        // it must measure with.
        emit chaptersChanged();
        // Sent even if the chapter index did not move, because the total did: with chapter 0
        // current, positionText goes from "1/0" to "1/12" once twelve chapters are loaded.
        emit positionChanged();
        epub_reader_log::line(QStringLiteral("书籍加载完成：%1 章，当前章节 %2，位置 %3")
                .arg(m_chapters.size())
                .arg(m_currentChapterIndex)
                .arg(m_book.currentPosition));
    } catch (...) {
        epub_reader_log::stack(QStringLiteral("加载书籍失败: "));
        ToastUtils::showError(QStringLiteral("加载书籍失败"));
        zf::Router::instance().back();
    }
}

// An empty inner value means there is nothing to change, and the book stays as it was.
QCoro::Task<void> EpubReaderViewController::_refreshBookMetadata()
{
    try {
        const auto changes = co_await whileAlive(epub_book_opening::metadataOf(m_book.filePath));
        if (!changes || m_closed || !*changes)
            co_return;
        const EpubBookModel updated = m_book.copyWith(**changes);
        // The book in memory changes before the write is awaited, so a failed write loses the data
        // for later sessions but not for this one.
        m_book = updated;
        if (!co_await whileAlive(m_storageService.saveBook(updated)))
            co_return;
        epub_reader_log::line(epub_book_opening::metadataLine(updated));
    } catch (...) {
        epub_reader_log::stack(QStringLiteral("刷新元数据失败: "));
    }
}

// Gives the chapter and the page within that chapter, not the index in m_pages. The latter shifts
// when the background pass puts earlier chapters in front: with 5 pages a chapter, page 1 of
// chapter 2 is index 6 in a quick list of chapters 1 to 3, but 14 once a chapter 0 of 8 pages
// precedes them.
std::optional<std::pair<int, int>> EpubReaderViewController::_getCurrentReadingPosition() const
{
    if (m_currentPageIndex < 0 || m_currentPageIndex >= m_pages.size())
        return std::nullopt;
    const EpubPageModel &page = m_pages.at(m_currentPageIndex);
    return std::pair(page.chapterIndex, page.pageIndexInChapter);
}

// No coroutine itself: the position is read during the call, before the saver's task can wait, so
// later page turns do not alter what this save writes. Without pages it falls back to page 0 of
// the current chapter.
QCoro::Task<void> EpubReaderViewController::saveReadingProgress()
{
    m_saver->setBookId(m_book.id);
    return EpubProgressSaver::save(m_saver, _getCurrentReadingPosition().value_or(std::pair(m_currentChapterIndex, 0)));
}

void EpubReaderViewController::startSave()
{
    // The writer catches its own failures.
    auto saving = saveReadingProgress();
    // The task has begun running at the call, so nobody needs to await it; this only quiets the
    // warning about the unused variable.
    Q_UNUSED(saving);
}

// Loads for the chapter current at the call, so callers set the chapter index first. Failures are
// logged here and do not reach the caller.
QCoro::Task<void> EpubReaderViewController::loadChapterNotes()
{
    try {
        auto notes = co_await whileAlive(m_noteService.getNotesByChapter(m_book.id, m_currentChapterIndex));
        if (!notes)
            co_return;
        m_chapterNotes = std::move(*notes);
        emit chapterNotesChanged();
    } catch (...) {
        epub_reader_log::stack(QStringLiteral("加载笔记失败: "));
    }
}

// Does not check the range; the callers do. The value is stored before the signals go out, so a
// handler that reads it back sees the new page, and positionChanged follows because the position
// text and progress derive from it.
void EpubReaderViewController::setCurrentPageIndex(int index)
{
    if (m_currentPageIndex == index)
        return;
    m_currentPageIndex = index;
    emit currentPageIndexChanged();
    emit positionChanged();
}

// The same pattern as for the page index. It does not load the chapter's notes; whoever changes
// the chapter starts that.
void EpubReaderViewController::setCurrentChapterIndex(int index)
{
    if (m_currentChapterIndex == index)
        return;
    m_currentChapterIndex = index;
    emit currentChapterIndexChanged();
    emit positionChanged();
}

void EpubReaderViewController::setToolbarVisible(bool visible)
{
    assignIfChanged(this, m_isToolbarVisible, visible, &EpubReaderViewController::isToolbarVisibleChanged);
}

void EpubReaderViewController::replacePages(QList<EpubPageModel> pages, int current, double titleReserve,
                                            double footerReserve)
{
    // Everything changes before anyone hears of it, and the new version is announced first: the
    // page views are then made anew on the new list, and the old ones never see it (a view whose
    // list shrank under it would report its clamped page as the learner's).
    m_pages = std::move(pages);
    // Assigned directly and announced below in any case, unlike in setCurrentPageIndex: the same
    // number may stand for another page in the new list.
    m_currentPageIndex = current;
    m_titleReserve = titleReserve;
    m_footerReserve = footerReserve;
    ++m_paginationVersion;
    emit paginationVersionChanged();
    emit pagesChanged();
    emit currentPageIndexChanged();
    emit positionChanged();
}

// Lays out the given chapters in the given order. Each page gets its place in the returned list as
// its global index: if chapter 3 fills 6 pages, the first page of chapter 4 is stored with chapter
// 4, page 0, global index 6. The list must therefore be published whole and unsorted, since
// goToChapter uses that number as an index into m_pages.
QList<EpubPageModel> EpubReaderViewController::layOut(const EpubPagination &pagination, QSizeF size,
                                                      const QList<int> &chapters) const
{
    QList<EpubPageModel> pages;
    for (const int index : chapters) {
        const EpubChapterModel &chapter = m_chapters.at(index);
        const EpubChapterText &text = m_chapterTexts.at(index);
        const QList<EpubPagePiece> pieces =
            pagination._splitTextIntoPages(text.text, size, chapter.title, chapterShowsTitle(index), &text);
        for (int j = 0; j < pieces.size(); ++j)
            pages << EpubPageModel{index, j, int(pages.size()), pieces[j].text, pieces[j].startOffset, pieces[j].title};
    }
    return pages;
}

// The quick pass. It shows the current chapter and its neighbours at once, then leaves the others
// to the background pass. The new list is published only when complete, so an exception during the
// layout leaves the old pages in place.
QCoro::Task<void> EpubReaderViewController::initializePagination(QSizeF size, bool force, std::optional<double> textScale)
{
    // A repeated request for the same size costs nothing. Force is for changes the size does not
    // show, such as a new font size.
    if (!force && m_lastPageSize == size && !m_pages.isEmpty())
        co_return;
    try {
        if (m_chapters.isEmpty())
            throw std::runtime_error("没有可分页的章节");
        m_lastPageSize = size;
        // Without a new value the scale of the previous layout stays in use.
        if (textScale)
            m_textScale = *textScale;
        const int last = int(m_chapters.size()) - 1;
        // The stored position comes from the preferences: limited to the book before use.
        const int c = std::clamp(m_book.currentChapterIndex, 0, last);
        // Filled in ascending order, because global indexes follow the order of this list. With 12
        // chapters, chapter 5 gives 4, 5, 6, chapter 0 gives 0, 1 and chapter 11 gives 10, 11.
        QList<int> quick;
        if (c > 0)
            quick << c - 1;
        quick << c;
        if (c < last)
            quick << c + 1;

        const EpubPagination pagination = paginationFor(size);
        // The width left for text between the side paddings: a page 400 wide with a padding of 16
        // leaves 368.
        const double width = size.width() - 2 * m_settings->pagePadding();
        QList<EpubPageModel> pages = layOut(pagination, size, quick);

        int start = -1;
        for (const EpubPageModel &page : pages)
            if (page.chapterIndex == c && page.pageIndexInChapter == m_book.currentPosition) {
                start = page.globalPageIndex;
                break;
            }
        const bool exact = start >= 0;
        // The saved page number may no longer exist, for instance page 9 of a chapter that now
        // fills only 6 pages in a smaller font. The chapter's first page is used then.
        if (!exact) {
            for (const EpubPageModel &page : pages)
                if (page.chapterIndex == c) {
                    start = page.globalPageIndex;
                    break;
                }
            epub_reader_log::line(QStringLiteral("未找到精确匹配，使用章节第一页：%1").arg(start));
        }
        // Covers a chapter that produced no page at all: the search leaves -1, and the list's
        // first page is taken.
        start = std::max(start, 0);

        // From here on onClose may save, because there is a real page position to write.
        m_hasPageController = true;
        // Only the book's first page carries a title: the first chapter's.
        replacePages(std::move(pages), start, pagination.titleReserve(m_chapters.first().title, size),
                     pagination.footerReserve(width));
        epub_reader_log::line(QStringLiteral("快速分页完成：起始页 %1（%2）").arg(start).arg(exact ? QStringLiteral("精确") : QStringLiteral("近似")));
        // Passes m_pages, since the local list has been moved away. Beginning a new ticket
        // outdates that of an earlier pass, which then stops at its next check instead of
        // publishing pages of the old layout.
        auto background = _paginateRemainingChapters(m_pages, quick, size, c, m_backgroundPasses.begin());
        Q_UNUSED(background);
    } catch (...) {
        epub_reader_log::stack(QStringLiteral("分页失败: "));
        ToastUtils::showError(QStringLiteral("分页失败"));
    }
}

// Takes its lists by value because it goes on after the caller has returned and its locals are
// gone.
QCoro::Task<void> EpubReaderViewController::_paginateRemainingChapters(QList<EpubPageModel> quickPages,
                                                                       QList<int> quickChapters, QSizeF size,
                                                                       int currentChapter, LatestRequest::Ticket pass)
{
    // Every pause may outlive the reader, or see a newer layout begin or the reader close: each
    // ends this pass.
    try {
        if (!co_await whileCurrent(m_backgroundPasses, pass, paused(backgroundStartPause)) || m_closed)
            co_return;
        const EpubPagination pagination = paginationFor(size);
        const QSet<int> quick(quickChapters.begin(), quickChapters.end());
        // One slot per chapter, with the quick pages filled in first. Chapters finish out of step
        // with the list, and the slots restore the book's order at the end.
        QList<QList<EpubPageModel>> byChapter(m_chapters.size());
        for (const EpubPageModel &page : quickPages)
            byChapter[page.chapterIndex] << page;
        for (int i = 0; i < m_chapters.size(); ++i) {
            if (quick.contains(i))
                continue;
            // The longer pause comes only at chapters whose index is a multiple of the constant
            // and which the quick pass did not already lay out.
            if (i % backgroundPauseEvery == 0
                && (!co_await whileCurrent(m_backgroundPasses, pass, paused(backgroundChapterPause)) || m_closed))
                co_return;
            // Page by page, with a turn of the event loop after each: a long chapter would
            // otherwise hold input and drawing for a good part of a second.
            const EpubChapterModel &chapter = m_chapters.at(i);
            const EpubChapterText &marked = m_chapterTexts.at(i);
            const QString &text = marked.text;
            const bool titled = chapterShowsTitle(i);
            QList<EpubPageModel> chapterPages;
            // An empty chapter still gets one blank page. The loop below would make none, and
            // goToChapter would then find no page to go to.
            if (text.isEmpty()) {
                chapterPages << EpubPageModel{i, 0, 0, QString(), 0, titled ? std::optional(chapter.title) : std::nullopt};
            }
            // The loop has no step of its own: _pageAt writes the start of the next page into
            // offset, and the chapter ends when that reaches the text's length.
            for (int offset = 0; offset < text.size();) {
                const EpubPagePiece piece = pagination._pageAt(text, size, chapter.title, titled,
                                                               int(chapterPages.size()), offset, &offset, &marked);
                // The third value, the global index, is a placeholder; it is unknown until all the
                // chapters before this one are laid out.
                chapterPages << EpubPageModel{i, int(chapterPages.size()), 0, piece.text, piece.startOffset, piece.title};
                if (!co_await whileCurrent(m_backgroundPasses, pass, nextTurn()) || m_closed)
                    co_return;
            }
            byChapter[i] = std::move(chapterPages);
        }
        QList<EpubPageModel> all;
        for (const QList<EpubPageModel> &chapter : byChapter)
            for (EpubPageModel page : chapter) {
                // Numbers the pages anew across the whole book, including the quick ones, whose
                // old indexes counted from the first quick chapter.
                page.globalPageIndex = int(all.size());
                all << page;
            }
        if (!m_backgroundPasses.isCurrent(pass) || m_closed)
            co_return;
        // Read only now and not when the pass began, as the reader may have turned pages
        // meanwhile. The page is then looked up in the full list by chapter and page within it, so
        // the view stays on the same page although its index changes.
        const std::optional<std::pair<int, int>> at = _getCurrentReadingPosition();
        int index = 0;
        if (at) {
            const auto found = std::find_if(all.begin(), all.end(), [&](const EpubPageModel &page) {
                return page.chapterIndex == at->first && page.pageIndexInChapter == at->second;
            });
            index = found == all.end() ? 0 : int(found - all.begin());
        }
        epub_reader_log::line(QStringLiteral("后台分页完成：共 %1 页（当前章节 %2）").arg(all.size()).arg(currentChapter));
        // The reserves of the quick pass are kept: this pass used the same page size.
        replacePages(std::move(all), index, m_titleReserve, m_footerReserve);
    } catch (...) {
        epub_reader_log::stack(QStringLiteral("后台分页失败: "));
    }
}

// Writes the page on show into m_book first, because initializePagination starts from the position
// there and not from the current index. Without a page size yet, only the position is noted.
QCoro::Task<void> EpubReaderViewController::_repaginateKeepingPosition()
{
    if (const auto at = _getCurrentReadingPosition()) {
        EpubBookChanges changes;
        changes.currentChapterIndex = at->first;
        changes.currentPosition = at->second;
        m_book = m_book.copyWith(changes);
        setCurrentChapterIndex(at->first);
    }
    if (m_lastPageSize)
        co_await initializePagination(*m_lastPageSize, true);
}

// Serves the first layout only: once pages exist the call does nothing. It also ignores calls made
// before the chapters are loaded and sizes that are zero or negative.
void EpubReaderViewController::startPagination(double width, double height)
{
    if (m_chapters.isEmpty() || width <= 0 || height <= 0 || !m_pages.isEmpty())
        return;
    // The latest size the page asks with counts; one layout is asked for.
    m_pendingPageSize = QSizeF(width, height);
    if (m_paginationPending)
        return;
    m_paginationPending = true;
    // After the frame that shows "正在分页...": the quick pass runs then, and its first page is
    // drawn in the frame after.
    const auto layOut = [this] {
        // The flag is cleared before the other tests, so an early return does not block later
        // requests. The tests are repeated because the reader may have closed, or pages may have
        // come from elsewhere, since the request.
        if (!std::exchange(m_paginationPending, false) || m_closed || !m_pages.isEmpty())
            return;
        auto laying = initializePagination(m_pendingPageSize);
        Q_UNUSED(laying);
    };
    // With no window shown there is no frame to wait for, so the layout goes through the event
    // queue. Giving this as context drops the call if the controller is destroyed first.
    if (QQuickWindow *window = NextFrame::shownWindow())
        NextFrame::after(window, this, layOut);
    else
        QMetaObject::invokeMethod(this, layOut, Qt::QueuedConnection);
}

// Derives the chapter from the page, so it must run after the page index is set. Notes are loaded
// again only when the chapter really changes, not on each page turn.
void EpubReaderViewController::updateChapterIndexFromPageIndex()
{
    if (m_currentPageIndex < 0 || m_currentPageIndex >= m_pages.size())
        return;
    const int chapter = m_pages.at(m_currentPageIndex).chapterIndex;
    if (chapter != m_currentChapterIndex) {
        setCurrentChapterIndex(chapter);
        launch(loadChapterNotes(), QStringLiteral("加载笔记失败: "), false);
    }
}

void EpubReaderViewController::onPageChanged(int index)
{
    // Also ends the echo of a jump: nextPage has already set the index when a view reports
    // arriving there, so that report stops here and no second save starts.
    if (index < 0 || index >= m_pages.size() || index == m_currentPageIndex)
        return;
    setCurrentPageIndex(index);
    updateChapterIndexFromPageIndex();
    startSave();
}

void EpubReaderViewController::nextPage()
{
    // Covers an empty list too: the size is signed, so the limit becomes -1 and index 0 is already
    // past it.
    if (m_currentPageIndex >= m_pages.size() - 1)
        return;
    // Set before the jump is requested, so a view that answers with onPageChanged reports a page
    // that is already current.
    setCurrentPageIndex(m_currentPageIndex + 1);
    emit pageJumpRequested(m_currentPageIndex, true);
    updateChapterIndexFromPageIndex();
    startSave();
}

void EpubReaderViewController::previousPage()
{
    if (m_currentPageIndex <= 0)
        return;
    setCurrentPageIndex(m_currentPageIndex - 1);
    emit pageJumpRequested(m_currentPageIndex, true);
    updateChapterIndexFromPageIndex();
    startSave();
}

void EpubReaderViewController::toggleToolbar()
{
    // A tap may also have started the wait for a word click; the bars are left alone while that is
    // pending.
    if (!m_selection->isWordClickPending())
        setToolbarVisible(!m_isToolbarVisible);
}

void EpubReaderViewController::goToChapter(int chapterIndex)
{
    if (chapterIndex < 0 || chapterIndex >= m_chapters.size())
        return;
    const auto first = std::find_if(m_pages.begin(), m_pages.end(),
                                    [&](const EpubPageModel &page) { return page.chapterIndex == chapterIndex; });
    // A chapter the background pass has not added yet has no page here, and the call leaves
    // everything as it was.
    if (first == m_pages.end())
        return;
    setCurrentPageIndex(first->globalPageIndex);
    setCurrentChapterIndex(chapterIndex);
    // Follows both setters, so listeners that read the chapter or page on this signal find them
    // agreeing.
    emit pageJumpRequested(m_currentPageIndex, true);
    launch(loadChapterNotes(), QStringLiteral("加载笔记失败: "), false);
    startSave();
}

void EpubReaderViewController::previousChapter()
{
    if (m_currentChapterIndex < 1) {
        Snackbar::show(QStringLiteral("提示"), QStringLiteral("已经是第一章了"));
        return;
    }
    goToChapter(m_currentChapterIndex - 1);
}

void EpubReaderViewController::nextChapter()
{
    if (m_currentChapterIndex < m_chapters.size() - 1) {
        goToChapter(m_currentChapterIndex + 1);
        return;
    }
    Snackbar::show(QStringLiteral("提示"), QStringLiteral("已经是最后一章了"));
}

void EpubReaderViewController::openDrawer()
{
    emit drawerRequested();
    setToolbarVisible(false);
}

void EpubReaderViewController::chooseChapter(int chapterIndex)
{
    goToChapter(chapterIndex);
    setToolbarVisible(false);
}

// The inverse of progressValue: with 10 pages a value of 0.5 gives 4.5, which rounds up to index
// 5, and 1.0 gives index 9. Values outside 0 to 1 are limited, and -1 stands for no pages.
int EpubReaderViewController::pageForSliderValue(double value) const
{
    if (m_pages.isEmpty())
        return -1;
    return int(std::lround(std::clamp(value, 0.0, 1.0) * double(m_pages.size() - 1)));
}

void EpubReaderViewController::seekTo(double value)
{
    if (!m_pages.isEmpty()) {
        const int index = pageForSliderValue(value);
        emit pageJumpRequested(index, false);
        onPageChanged(index);
    } else if (!m_chapters.isEmpty()) {
        goToChapter(int(std::lround(std::clamp(value, 0.0, 1.0) * double(m_chapters.size() - 1))));
    }
}

void EpubReaderViewController::handleTap(double x, double width, bool selectionAtPress)
{
    // A tap on a selection only lets go of it; one being read aloud is kept, and the bars stay.
    if (selectionAtPress || m_selection->selectionStart() != m_selection->selectionEnd()) {
        if (!isSpeaking())
            clearSelection();
        return;
    }
    // On a page 400 wide, a tap left of 100 goes back and one right of 300 goes on. The middle,
    // with both borders included, toggles the bars.
    if (x < 0.25 * width)
        previousPage();
    else if (x > 0.75 * width)
        nextPage();
    else
        toggleToolbar();
}

QString EpubReaderViewController::pageText(int index) const
{
    return index >= 0 && index < m_pages.size() ? m_pages.at(index).text : QString();
}

bool EpubReaderViewController::pageHasTitle(int index) const
{
    return index >= 0 && index < m_pages.size() && m_pages.at(index).title.has_value();
}

QString EpubReaderViewController::pageTitle(int index) const
{
    // pageHasTitle checks both the range and that a title is present, so the dereference is valid.
    return pageHasTitle(index) ? *m_pages.at(index).title : QString();
}

QString EpubReaderViewController::pageNumberText(int index) const
{
    return QStringLiteral("%1/%2").arg(index + 1).arg(m_pages.size());
}

void EpubReaderViewController::back() { zf::Router::instance().back(); }

void EpubReaderViewController::requestSystemUiMode()
{
    launch(StartupOptimizer::instance().requestSystemUiMode(), QStringLiteral("设置系统界面模式失败: "), false);
}

QVariantMap EpubReaderViewController::bookInfo() const { return EpubBookInfoBottomSheet::view(m_book); }

void EpubReaderViewController::openBookInfo() { emit bookInfoRequested(bookInfo()); }

// Marks the reader closed before anything else, so tasks that resume from now on find the flag and
// leave. The save and the cleaning up are started but not awaited.
void EpubReaderViewController::onClose()
{
    m_closed = true;
    // Outdates the running background pass, so it cannot publish pages to a closing reader.
    m_backgroundPasses.drop();
    // A reader closed before its pages were laid out keeps the stored position as it was.
    if (m_hasPageController)
        startSave();
    if (HybridTtsService *tts = m_ttsService.data()) {
        auto stopping = tts->stop();
        Q_UNUSED(stopping);
    }
    m_selection->cancelWordClickTimer();
    m_followReading->stopClock();
    // Stops a recording still running; finishes after the reader has gone.
    auto cleaning = m_followReading->_cleanupFollowReading();
    Q_UNUSED(cleaning);
    BaseController::onClose();
}

// ---- page marks, note references, notes' places and the sheets ----

QList<EpubTextSpan> EpubReaderViewController::spansOfPage(int pageIndex) const
{
    if (pageIndex < 0 || pageIndex >= m_pages.size())
        return {};
    const EpubPageModel &page = m_pages.at(pageIndex);
    const int length = int(page.text.size());
    if (page.text.trimmed().isEmpty())
        return {EpubTextSpan{0, length, std::nullopt, QColor()}};
    // The chapter notes belong to the current chapter; a page of another one marks none.
    const QList<EpubNoteModel> notes = page.chapterIndex == m_currentChapterIndex ? m_chapterNotes : QList<EpubNoteModel>();
    return EpubPageText::spans(length, EpubPageText::highlightRanges(length, page.startOffset, notes,
                                                                     m_readAloud->chapterRange(page.chapterIndex)));
}

// Adds the book's own marks to the stretches. A page index or chapter out of range still gives a
// valid view, built from the stretches alone.
QVariantList EpubReaderViewController::pageSpans(int pageIndex) const
{
    const QList<EpubTextSpan> spans = spansOfPage(pageIndex);
    if (pageIndex < 0 || pageIndex >= m_pages.size())
        return epub_page_marks::viewOf(spans);
    const EpubPageModel &page = m_pages.at(pageIndex);
    if (page.chapterIndex < 0 || page.chapterIndex >= m_chapterTexts.size())
        return epub_page_marks::viewOf(spans);
    const EpubPageStyle style = pageStyle();
    // Pages exist only after a layout has stored its size, so the default is merely a fallback.
    const QSizeF size = m_lastPageSize.value_or(QSizeF());
    const EpubPagination pagination = paginationFor(size);
    // The marks are asked for by chapter offsets: a page of 300 characters starting at 500 covers
    // 500 to 800.
    return epub_page_marks::viewOf(
        spans, m_chapterTexts.at(page.chapterIndex).marksIn(page.startOffset, page.startOffset + int(page.text.size())),
        &style, &pagination, size.width() - 2 * m_settings->pagePadding(), m_images);
}

// Returns whether the tap was used up by a reference. The offset counts within the page: 15 on a
// page starting at 300 is looked up at 315 in the chapter.
bool EpubReaderViewController::followNoteReference(const EpubPageModel &page, int offset)
{
    const auto place = epub_page_marks::noteReferenceTarget(m_chapterTexts, page.chapterIndex, page.startOffset + offset);
    if (!place)
        return false;
    // A note made up for the jump, with only the place filled in, since goToNotePosition reads
    // nothing else; it is never saved.
    EpubNoteModel note;
    note.chapterIndex = place->chapterIndex;
    note.startPosition = place->offset;
    clearSelection();
    goToNotePosition(note);
    return true;
}

void EpubReaderViewController::openDictionaryDrawer(const QString &word)
{
    try {
        clearSelection();
        // Opened at once, so that a sheet that cannot be shown is reported here and not lost in
        // a task nobody awaits.
        if (!wordQueryBottomSheetManager().show(word))
            throw std::runtime_error("the look-up sheet could not be shown");
    } catch (...) {
        epub_reader_log::line(QStringLiteral("打开查词抽屉失败: ") + zf::errorText(std::current_exception()));
        ToastUtils::showError(QStringLiteral("打开查词功能失败"));
    }
}

// Reports a missing listener to the log and to the user, so callers only need to emit when this
// returns true. The log text is a prefix and must end with its own separator.
bool EpubReaderViewController::canShowSheet(QMetaMethod request, const QString &logText, const QString &toastText) const
{
    // The sheets are the page's: without it (or before it listens) nothing would open.
    if (isSignalConnected(request))
        return true;
    epub_reader_log::line(logText + QStringLiteral("no reader page shows it"));
    ToastUtils::showError(toastText);
    return false;
}

void EpubReaderViewController::openTranslateDrawer(const QString &text)
{
    // Trimmed for the test only: the sheet gets the selection with its white space intact.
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

// Goes to the chapter's first page and then to the exact one. If no page holds the position, the
// reader is left at the start of the chapter.
void EpubReaderViewController::goToNotePosition(const EpubNoteModel &note)
{
    try {
        goToChapter(note.chapterIndex);
        if (note.chapterIndex < 0 || note.chapterIndex >= m_chapters.size())
            return;
        // By the pages' own start offsets: the same page as summing the lengths of the chapter's
        // pages while they are contiguous, and still the right one where a page left a line break
        // out.
        for (const EpubPageModel &page : std::as_const(m_pages)) {
            if (page.chapterIndex != note.chapterIndex)
                continue;
            // The end is exclusive: a page starting at 200 with 150 characters holds 200 to 349,
            // and position 350 belongs to the next page.
            if (page.startOffset <= note.startPosition && note.startPosition < page.startOffset + page.text.size()) {
                setCurrentPageIndex(page.globalPageIndex);
                setCurrentChapterIndex(note.chapterIndex);
                emit pageJumpRequested(page.globalPageIndex, true);
                launch(loadChapterNotes(), QStringLiteral("加载笔记失败: "), false);
                startSave();
                return;
            }
        }
    } catch (...) {
        epub_reader_log::stack(QStringLiteral("跳转到笔记失败: "));
        goToChapter(note.chapterIndex);
    }
}

// Rebuilds just the fields a jump needs from a map with the keys of EpubReaderNotes::noteView.
// Missing numbers become 0, so a map without a chapter leads to the first one.
void EpubReaderViewController::goToNote(const QVariantMap &view)
{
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

// Registers a way to make the controller, not a finished one.
std::shared_ptr<zf::Binding> epubReaderViewBinding()
{
    return zf::makeBinding([] {
        zf::Container::instance().lazyPut<EpubReaderViewController>(
            [] { return std::make_unique<EpubReaderViewController>(); });
    });
}
