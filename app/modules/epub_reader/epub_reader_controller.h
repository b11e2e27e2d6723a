#pragma once

#include "modules/epub_reader/models/epub_book_model.h"
#include "modules/epub_reader/services/epub_service.h"
#include "modules/epub_reader/services/epub_storage_service.h"

#include "base/controller/base_controller.h"
#include "base/model/variant_list_model.h"

#include <QAbstractItemModel>
#include <QList>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace zf {
class Binding;
}

// The bookshelf ("/epub-reader"): loads the imported books, imports an EPUB the learner picks
// (refused before copying when over the size limit; a refused or unreadable file toasts
// "EPUB 文件解析失败" with the reason when there is one), opens a book in the reader and deletes
// a book with its copy and cover (only files inside the app's own book folders are removed).
class EpubReaderController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    // One map per book, in shelf order: the card's view (EpubBookCard::view).
    // The shelf's cards (EpubBookCard::view), each field a role, the whole view the role row.
    Q_PROPERTY(QAbstractItemModel *bookViews READ bookViewsModel CONSTANT)
    Q_PROPERTY(int bookCount READ bookCount NOTIFY booksChanged)

public:
    static inline const QString tag = QStringLiteral("EpubReaderController");

    // Answers the picked file's path, or nothing when the learner cancelled. The page's file
    // dialog serves by default; tests install another.
    using FilePicker = std::function<QCoro::Task<std::optional<QString>>()>;
    static void setFilePicker(FilePicker picker);

    EpubReaderController();
    ~EpubReaderController() override;

    void onInit() override;

    const QList<EpubBookModel> &books() const { return m_books; }
    QVariantList bookViews() const;
    VariantListModel *bookViewsModel() { return &m_bookViewsModel; }
    int bookCount() const { return int(m_books.size()); }

    // Reads the stored books; `showsLoading` false reloads behind the shown shelf.
    QCoro::Task<void> loadBooks(bool showsLoading = true);
    QCoro::Task<void> importEpubFile();
    // Opens the reader; once it is left, the shelf reloads the books for their new progress.
    void openBook(const EpubBookModel &book);
    QCoro::Task<void> deleteBook(EpubBookModel book);

    // For the page.
    Q_INVOKABLE void importBook() { launch(importEpubFile(), QStringLiteral("导入失败: ")); }
    Q_INVOKABLE void openBookAt(int index);
    Q_INVOKABLE void deleteBookAt(int index);
    // The information sheet's view of the book at `index` (EpubBookInfoBottomSheet::view).
    Q_INVOKABLE QVariantMap bookInfo(int index) const;
    // Where the book with `id` stands now, -1 when it is gone: the shelf may reload under an open
    // menu (an import finishing puts its book first).
    Q_INVOKABLE int bookIndex(const QString &id) const;
    Q_INVOKABLE QVariantList helpSections() const;
    // The grid's columns: 6 on a desktop-sized window, 5 on another large screen, else 3.
    Q_INVOKABLE static int gridColumns(bool largeScreen, bool desktop) { return largeScreen ? (desktop ? 6 : 5) : 3; }
    // The page's file dialog answers a pick request: the chosen file's URL, or an empty one.
    Q_INVOKABLE void filePicked(const QUrl &file);
    Q_INVOKABLE void filePickCancelled() { emit filePickAnswered(QString()); }

    // Removes a file of the books' folder, the failure logged after `failure`.
    static void removeOwnFile(const QString &path, const QString &failure);

signals:
    void booksChanged();
    // The page opens its file dialog (the default picker).
    void filePickRequested();
    void filePickAnswered(QString path);

private:
    QCoro::Task<std::optional<QString>> pickWithPage();
    QCoro::Task<void> readThenReload(QVariantMap arguments);
    void setBooks(QList<EpubBookModel> books);

    EpubService m_epubService;
    EpubStorageService m_storageService;
    VariantListModel m_bookViewsModel{{"id", "title", "author", "hasAuthor", "hasCover", "coverSource", "bookColor", "midColor",
                                       "darkColor", "progress", "progressText", "started"}};
    QList<EpubBookModel> m_books;
};

std::shared_ptr<zf::Binding> epubReaderBinding();
