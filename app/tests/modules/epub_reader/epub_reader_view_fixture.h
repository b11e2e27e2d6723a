#pragma once

#include "epub_fixture.h"
#include "screen_size.h"
#include "screenshots.h"

#include "modules/epub_reader/reader/epub_reader_view_controller.h"
#include "modules/epub_reader/services/epub_reader_settings_service.h"
#include "modules/epub_reader/services/epub_service.h"
#include "modules/epub_reader/services/epub_worker.h"

#include "config/app_routes.h"
#include "global/services/theme_service.h"

#include "page_harness.h"
#include "router.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSemaphore>
#include <QTest>
#include <QThreadPool>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

// Holds the book workers to one busy thread while it lives (or until release()), so a book being
// opened is still being read when the test goes on, however fast this machine parses it.
class HeldEpubWorkers
{
public:
    HeldEpubWorkers() : m_pool(epubWorkers()), m_threads(m_pool.maxThreadCount())
    {
        m_pool.waitForDone();
        m_pool.setMaxThreadCount(1);
        m_pool.start([this] { m_hold.acquire(); });
    }
    ~HeldEpubWorkers() { release(); }
    HeldEpubWorkers(const HeldEpubWorkers &) = delete;
    HeldEpubWorkers &operator=(const HeldEpubWorkers &) = delete;

    // Lets the workers go and gives the pool its threads back; a second call does nothing.
    void release()
    {
        if (m_released)
            return;
        m_released = true;
        m_hold.release();
        m_pool.waitForDone();
        m_pool.setMaxThreadCount(m_threads);
    }

private:
    QThreadPool &m_pool;
    const int m_threads;
    QSemaphore m_hold;
    bool m_released = false;
};

// The reader through the route table on the twelve-chapter fixture, at a desktop window.
class EpubReaderViewTest : public EpubTest
{
protected:
    EpubReaderViewTest() : EpubTest(QSize(1280, 800)) {}

    void SetUp() override
    {
        EpubTest::SetUp();
        m_toasts = std::make_unique<zt::ToastRecorder>();
    }
    void TearDown() override
    {
        m_toasts.reset();
        EpubTest::TearDown();
    }

    // The fixture imported as the shelf would, at the given stored position.
    EpubBookModel storedBook(int chapter = 0, int page = 0)
    {
        std::optional<EpubBookModel> book = EpubService().parseEpubFile(imported(QStringLiteral("twelve_chapters")));
        EXPECT_TRUE(book.has_value());
        book->currentChapterIndex = chapter;
        book->currentPosition = page;
        EXPECT_TRUE(drive(store.saveBook(*book)).value_or(false));
        return *book;
    }
    void storeSettings(const EpubReaderSettings &settings)
    {
        ASSERT_TRUE(drive(EpubReaderSettingsService().saveSettings(settings)).value_or(false));
    }
    // Opens the reader and waits for the quick pass only (the fake clock stands still).
    QQuickItem *openQuick(const EpubBookModel &book, QSize size = QSize(1280, 800))
    {
        attachOverlay();
        zt::resizeScreen(pages(), size);
        // The shelf below, as in the application, so that leaving the reader goes back to it.
        if (zf::Router::instance().depth() == 0)
            openRoute(Routes::epubReader);
        QQuickItem *page = openRoute(Routes::epubReaderView, QVariantMap{{QStringLiteral("book"), QVariant::fromValue(book)}});
        EXPECT_NE(page, nullptr) << pages().errors().join(u'\n').toStdString();
        zt::runUntil([this] { return reader() && reader()->pageCount() > 0; }, 10s);
        pages().render();
        return page;
    }
    // And lets the background pass finish.
    QQuickItem *open(const EpubBookModel &book, QSize size = QSize(1280, 800))
    {
        QQuickItem *page = openQuick(book, size);
        settle();
        return page;
    }
    EpubReaderViewController *reader() { return zf::Container::instance().tryFind<EpubReaderViewController>(); }
    QQuickItem *anywhere(const QString &name) { return zt::findItem(pages().window().contentItem(), name); }
    bool shown(const QString &name) { return zt::isShown(anywhere(name)); }
    void settle(std::chrono::milliseconds span = 400ms)
    {
        for (auto passed = 0ms; passed < span; passed += 50ms) {
            zt::runUntil([] { return false; }, 10ms);
            time.advance(50ms);
        }
        pages().render();
    }
    // The bars' slide, the drawers and the page turns animate on Qt's animation timer, not on the
    // framework clock: let them end.
    void finishAnimations()
    {
        zt::runUntil([] { return false; }, 400ms);
        pages().render();
    }
    // A sheet's slide and its drag's return run on the display's time, which a slow build
    // (the sanitizer's) outlasts by far: a drag measured before they end starts from a moving
    // sheet. Waits until the item named `still` (the sheet's handle) has kept its place a while.
    void letSheetsSettle(const QString &still = QStringLiteral("settingsHandle"))
    {
        zt::runUntil([] { return false; }, 400ms);
        double last = -1;
        int steady = 0;
        for (int i = 0; i < 200 && steady < 4; ++i) {
            zt::runUntil([] { return false; }, 50ms);
            pages().render();
            QQuickItem *item = zt::findShownItem(pages().window().contentItem(), still);
            const double y = item ? item->mapToScene(QPointF(0, 0)).y() : -1;
            steady = item && y == last ? steady + 1 : 0;
            last = y;
        }
        pages().render();
    }
    void clickAt(QPointF point)
    {
        pages().render();
        QTest::mouseClick(&pages().window(), Qt::LeftButton, {}, point.toPoint());
        settle(100ms);
        finishAnimations();
    }
    void tapShare(double share) { clickAt(QPointF(share * pages().window().width(), pages().window().height() / 2.0)); }
    void tapItem(const QString &name)
    {
        ASSERT_NE(anywhere(name), nullptr) << name.toStdString();
        pages().tap(anywhere(name));
        settle(100ms);
        finishAnimations();
    }
    std::pair<int, int> position()
    {
        const EpubPageModel &page = reader()->pages().at(reader()->currentPageIndex());
        return {page.chapterIndex, page.pageIndexInChapter};
    }
    std::pair<int, int> storedPosition(const QString &id)
    {
        const std::optional<EpubBookModel> book = drive(store.getBookById(id)).value_or(std::nullopt);
        return book ? std::pair(book->currentChapterIndex, book->currentPosition) : std::pair(-1, -1);
    }
    QList<int> laidOutChapters()
    {
        QList<int> chapters;
        for (const EpubPageModel &page : reader()->pages())
            if (!chapters.contains(page.chapterIndex))
                chapters << page.chapterIndex;
        return chapters;
    }
    void leave()
    {
        zf::Router::instance().back();
        settle();
    }
    void shoot(const QString &name) { EXPECT_TRUE(pages().screenshot(zt::screenshotPath(name + QStringLiteral(".png")))); }
    // In the light theme and the dark one ("-light", "-dark").
    void shootThemes(const QString &name)
    {
        shoot(name + QStringLiteral("-light"));
        theme->toggleTheme();
        pages().render();
        shoot(name + QStringLiteral("-dark"));
        theme->toggleTheme();
        pages().render();
    }

    zt::ToastRecorder &toasts() { return *m_toasts; }
    EpubStorageService store;

private:
    std::unique_ptr<zt::ToastRecorder> m_toasts;
};
