#include "epub_reader_controller.h"

#include "modules/epub_reader/reader/epub_reader_view_controller.h"
#include "modules/epub_reader/widgets/epub_book_card.h"
#include "modules/epub_reader/widgets/epub_book_info.h"

#include "base/controller/controller_of.h"
#include "config/app_routes.h"
#include "modules/feature_module.h"
#include "widgets/dialog_utils.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"

#include "epub_reader_pages.h"
#include "modules/epub_reader/services/epub_worker.h"

#include "container.h"
#include "error_text.h"
#include "router.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSet>
#include <QUrl>

#include <qcoro/qcorosignal.h>

namespace {

EpubReaderController::FilePicker &installedPicker()
{
    static EpubReaderController::FilePicker picker;
    return picker;
}

void log(const QString &message) { LogUtils::printLog(EpubReaderController::tag, message); }

// The picked file imported: copied into the books' folder, parsed and stored, and the outcome
// told. It runs on to its end also once the shelf has gone meanwhile (the learner went back while
// a large book was read): the book the learner picked is on the shelf at the next visit, and
// nothing of a file that did not become a book stays behind. Whether the book was stored.
QCoro::Task<bool> importedBook(QString picked)
{
    EpubStorageService storage;
    try {
        // Refused before anything is copied: the copy would be read whole into memory.
        const qint64 size = QFileInfo(picked).size();
        if (size > EpubLimits::current().maxFileBytes) {
            log(QStringLiteral("文件过大，未导入: %1 (%2 字节，上限 %3 字节)")
                    .arg(picked)
                    .arg(size)
                    .arg(EpubLimits::current().maxFileBytes));
            ToastUtils::showError(QStringLiteral("EPUB 文件解析失败: ")
                                  + EpubRefusal::reasonText(EpubRefusalReason::tooLarge));
        } else {
            auto copying = storage.copyEpubFile(picked);
            const std::optional<QString> copy = co_await std::move(copying);
            if (!copy) {
                ToastUtils::showError(QStringLiteral("文件复制失败"));
            } else {
                // Parsed on a worker: a large book must not hold the page (its loading shows).
                using Parsed = std::pair<std::optional<EpubBookModel>, QString>;
                auto parsing = epubInWorker<Parsed>([path = *copy] {
                    QString why;
                    std::optional<EpubBookModel> parsed = EpubService().parseEpubFile(path, &why);
                    return Parsed(std::move(parsed), why);
                });
                const Parsed parsed = co_await std::move(parsing);
                const auto &[book, refusal] = parsed;
                if (!book) {
                    // Nothing of a file that did not become a book stays in the books' folder.
                    EpubReaderController::removeOwnFile(*copy, QStringLiteral("删除未导入的副本失败: "));
                    ToastUtils::showError(refusal.isEmpty() ? QStringLiteral("EPUB 文件解析失败")
                                                            : QStringLiteral("EPUB 文件解析失败: ") + refusal);
                } else {
                    auto saving = storage.saveBook(*book);
                    if (co_await std::move(saving)) {
                        ToastUtils::showSuccess(QStringLiteral("书籍导入成功"));
                        co_return true;
                    } else {
                        EpubReaderController::removeOwnFile(*copy, QStringLiteral("删除未导入的副本失败: "));
                        if (book->coverPath)
                            EpubReaderController::removeOwnFile(*book->coverPath, QStringLiteral("删除未导入的封面失败: "));
                        ToastUtils::showError(QStringLiteral("保存书籍失败"));
                    }
                }
            }
        }
    } catch (...) {
        const QString error = zf::errorText(std::current_exception());
        LogUtils::printErrorStack(QStringLiteral("导入失败: ") + error, QString(), EpubReaderController::tag);
        ToastUtils::showError(QStringLiteral("导入失败: ") + error);
    }
    co_return false;
}

// The confirmed deletion of a book: its files, its record, and the outcome told. It runs on to its
// end also once the shelf has gone meanwhile: a book whose files went leaves no record behind.
// Whether the record is gone.
QCoro::Task<bool> deletedBook(EpubBookModel book)
{
    try {
        EpubReaderController::removeOwnFile(book.filePath, QStringLiteral("删除文件失败: "));
        if (book.coverPath)
            EpubReaderController::removeOwnFile(*book.coverPath, QStringLiteral("删除封面失败: "));
        EpubStorageService storage;
        auto deleting = storage.deleteBook(book.id);
        if (co_await std::move(deleting)) {
            ToastUtils::showSuccess(QStringLiteral("删除成功"));
            co_return true;
        }
        ToastUtils::showError(QStringLiteral("删除失败"));
    } catch (...) {
        const QString error = zf::errorText(std::current_exception());
        LogUtils::printErrorStack(QStringLiteral("删除失败: ") + error, QString(), EpubReaderController::tag);
        ToastUtils::showError(QStringLiteral("删除失败: ") + error);
    }
    co_return false;
}

} // namespace

void EpubReaderController::setFilePicker(FilePicker picker) { installedPicker() = std::move(picker); }

EpubReaderController::EpubReaderController()
{
    connect(this, &EpubReaderController::booksChanged, this, [this] { m_bookViewsModel.setRows(bookViews()); });
}
EpubReaderController::~EpubReaderController() = default;

void EpubReaderController::onInit()
{
    BaseController::onInit();
    launch(loadBooks(), QStringLiteral("加载书籍列表失败: "), false);
}

QVariantList EpubReaderController::bookViews() const
{
    QVariantList views;
    for (const EpubBookModel &book : m_books)
        views << EpubBookCard::view(book);
    return views;
}

void EpubReaderController::setBooks(QList<EpubBookModel> books)
{
    // The cards of books no longer stored (a deletion) go as removed rows, from the last: the grid
    // stays where it was scrolled and the cards after them move up (a shorter list put in would
    // throw it back to its top).
    QSet<QString> stored;
    for (const EpubBookModel &book : books)
        stored.insert(book.id);
    for (qsizetype row = m_books.size() - 1; row >= 0; --row) {
        if (stored.contains(m_books.at(row).id))
            continue;
        m_books.removeAt(row);
        m_bookViewsModel.removeRows(int(row), 1);
    }
    m_books = std::move(books);
    emit booksChanged();
}

QCoro::Task<void> EpubReaderController::loadBooks(bool showsLoading)
{
    if (showsLoading)
        showLoading(QStringLiteral("加载书籍..."));
    try {
        auto books = co_await whileAlive(m_storageService.getAllBooks());
        if (!books)
            co_return;
        setBooks(std::move(*books));
        log(QStringLiteral("加载了 %1 本书籍").arg(m_books.size()));
    } catch (...) {
        LogUtils::printErrorStack(QStringLiteral("加载书籍列表失败: ") + zf::errorText(std::current_exception()), QString(), tag);
        ToastUtils::showError(QStringLiteral("加载书籍列表失败"));
    }
    if (showsLoading)
        hideLoading();
}

QCoro::Task<std::optional<QString>> EpubReaderController::pickWithPage()
{
    auto answered = qCoro(this, &EpubReaderController::filePickAnswered);
    emit filePickRequested();
    const QString path = co_await std::move(answered);
    co_return path.isEmpty() ? std::nullopt : std::optional(path);
}

void EpubReaderController::filePicked(const QUrl &file)
{
    emit filePickAnswered(file.isLocalFile() ? file.toLocalFile() : QString());
}

QCoro::Task<void> EpubReaderController::importEpubFile()
{
    auto picking = installedPicker() ? installedPicker()() : pickWithPage();
    const auto answer = co_await whileAlive(std::move(picking));
    if (!answer || !*answer || (*answer)->isEmpty())
        co_return;
    showLoading(QStringLiteral("正在导入书籍..."));
    auto importing = importedBook(**answer);
    const std::optional<bool> stored = co_await whileAlive(std::move(importing));
    if (!stored)
        co_return;
    if (*stored && !co_await whileAlive(loadBooks()))
        co_return;
    hideLoading();
}

void EpubReaderController::openBook(const EpubBookModel &book)
{
    QVariantMap arguments{{QStringLiteral("book"), QVariant::fromValue(book)}};
    launch(readThenReload(std::move(arguments)), QStringLiteral("加载书籍列表失败: "), false);
}

QCoro::Task<void> EpubReaderController::readThenReload(QVariantMap arguments)
{
    // The reader stores its position as it closes; the cards show it from the stored list.
    if (co_await whileAlive(zf::Router::instance().toForResult(Routes::epubReaderView, std::move(arguments))))
        co_await loadBooks(false);
}

void EpubReaderController::openBookAt(int index)
{
    if (index >= 0 && index < m_books.size())
        openBook(m_books.at(index));
}

void EpubReaderController::deleteBookAt(int index)
{
    if (index >= 0 && index < m_books.size())
        launch(deleteBook(m_books.at(index)), QStringLiteral("删除失败: "));
}

QVariantMap EpubReaderController::bookInfo(int index) const
{
    if (index < 0 || index >= m_books.size())
        return {};
    return EpubBookInfoBottomSheet::view(m_books.at(index));
}

int EpubReaderController::bookIndex(const QString &id) const
{
    for (qsizetype row = 0; row < m_books.size(); ++row) {
        if (m_books.at(row).id == id)
            return int(row);
    }
    return -1;
}

QVariantList EpubReaderController::helpSections() const { return EpubReaderHelpBottomSheet::sections(); }

void EpubReaderController::removeOwnFile(const QString &path, const QString &failure)
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    // The paths come from the stored preferences: only our own book folders are touched.
    if (!EpubStorageService::isOwnFile(path)) {
        log(failure + QStringLiteral("不在书籍目录内，未删除: ") + path);
        return;
    }
    QFile file(path);
    if (!file.remove())
        log(failure + file.errorString());
}

QCoro::Task<void> EpubReaderController::deleteBook(EpubBookModel book)
{
    // Two text buttons.
    const QVariantMap look{{QStringLiteral("cancelAsText"), true}, {QStringLiteral("confirmAsText"), true}};
    auto asking = DialogUtils::showConfirmDialog(QStringLiteral("删除"),
                                                 QStringLiteral("确定要删除《%1》吗？").arg(book.title), {},
                                                 QStringLiteral("删除书籍"), QStringLiteral("取消"), true, true, {}, {},
                                                 look);
    const auto answer = co_await whileAlive(std::move(asking));
    if (!answer || *answer != true)
        co_return;
    showLoading(QStringLiteral("正在删除..."));
    auto deleting = deletedBook(std::move(book));
    const std::optional<bool> deleted = co_await whileAlive(std::move(deleting));
    if (!deleted)
        co_return;
    if (*deleted && !co_await whileAlive(loadBooks()))
        co_return;
    hideLoading();
}

std::shared_ptr<zf::Binding> epubReaderBinding()
{
    return zf::makeBinding([] {
        zf::Container::instance().lazyPut<EpubReaderController>([] { return std::make_unique<EpubReaderController>(); });
    });
}

ZORKAMO_FEATURE_ROUTES(epub_reader)
{
    return {
        zf::RouteEntry{Routes::epubReader, EpubReaderPages::EpubReaderPage, {epubReaderBinding()},
                       controllerOf<EpubReaderController>(), {}},
        zf::RouteEntry{Routes::epubReaderView, EpubReaderPages::EpubReaderViewPage, {epubReaderViewBinding()},
                       controllerOf<EpubReaderViewController>(), {}},
    };
}
