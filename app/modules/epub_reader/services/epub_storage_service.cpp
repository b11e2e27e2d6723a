#include "epub_storage_service.h"

#include "epub_store_entries.h"

#include "base/sp_service.h"
#include "utils/log_utils.h"

#include "clock.h"
#include "container.h"
#include "error_text.h"
#include "folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

void log(const QString &message) { LogUtils::printLog(EpubStorageService::tag, message); }

// The caught failure with its stack, under the store's tag; `prefix` leads the line when given.
void logFailure(const QString &prefix = QString())
{
    LogUtils::printErrorStack(prefix + zf::errorText(std::current_exception()), QString(), EpubStorageService::tag);
}

QString subfolder(const QString &name)
{
    const QString documents = zf::Folders::documents();
    if (documents.isEmpty())
        return QString();
    const QString path = documents + u'/' + name;
    return QDir().mkpath(path) ? path : QString();
}

bool inside(const QString &canonicalFile, const QString &folder)
{
    if (folder.isEmpty())
        return false;
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    return !canonicalFolder.isEmpty() && canonicalFile.startsWith(canonicalFolder + u'/');
}

} // namespace

EpubStorageService::EpubStorageService(SpService *sp) : m_sp(sp) {}

SpService *EpubStorageService::prefs() const
{
    return m_sp ? m_sp : zf::Container::instance().tryFind<SpService>();
}

QString EpubStorageService::booksFolder() { return subfolder(booksFolderName); }
QString EpubStorageService::coversFolder() { return subfolder(coversFolderName); }

bool EpubStorageService::isOwnFile(const QString &path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists() || !info.isFile())
        return false;
    const QString canonical = info.canonicalFilePath();
    return inside(canonical, booksFolder()) || inside(canonical, coversFolder());
}

EpubStoredEntries<EpubBookModel> EpubStorageService::stored() const
{
    SpService *sp = prefs();
    return EpubStoredEntries<EpubBookModel>::decode(sp ? sp->getList(storageKey) : QStringList(), tag,
                                                     QStringLiteral("解析书籍数据失败: "));
}

QList<EpubBookModel> EpubStorageService::readAll() const
{
    QList<EpubBookModel> books = stored().models;
    std::stable_sort(books.begin(), books.end(),
                     [](const EpubBookModel &a, const EpubBookModel &b) { return a.lastReadTime > b.lastReadTime; });
    log(QStringLiteral("加载了 %1 本书籍").arg(books.size()));
    return books;
}

QCoro::Task<QList<EpubBookModel>> EpubStorageService::getAllBooks()
{
    try {
        co_return readAll();
    } catch (...) {
        // The entry holds something other than a list of texts: nothing can be read from it.
        logFailure();
        co_return QList<EpubBookModel>{};
    }
}

QCoro::Task<bool> EpubStorageService::_saveAllBooks(QList<EpubBookModel> books)
{
    try {
        SpService *sp = prefs();
        if (!sp) {
            log(QStringLiteral("保存书籍列表失败: 偏好存储未注册"));
            co_return false;
        }
        // A stored record that does not read is written back as it was, never dropped.
        const QStringList texts =
            EpubStoredEntries<EpubBookModel>::encode(books, stored().unreadable, tag, QStringLiteral("书籍数据"));
        auto writing = sp->setList(storageKey, texts);
        const bool saved = co_await writing;
        if (!saved)
            log(QStringLiteral("保存书籍列表失败: 偏好存储写入失败"));
        co_return saved;
    } catch (...) {
        log(QStringLiteral("保存书籍列表失败: ") + zf::errorText(std::current_exception()));
        co_return false;
    }
}

// The writers read the list themselves: a list that cannot be read is a failure, never an empty
// list written over what the entry holds.
QCoro::Task<bool> EpubStorageService::saveBook(EpubBookModel book)
{
    try {
        QList<EpubBookModel> books = readAll();
        const auto it = std::find_if(books.begin(), books.end(), [&](const EpubBookModel &b) { return b.id == book.id; });
        if (it != books.end())
            *it = book;
        else
            books << book;
        auto saving = _saveAllBooks(std::move(books));
        const bool saved = co_await saving;
        co_return saved;
    } catch (...) {
        logFailure();
        co_return false;
    }
}

QCoro::Task<std::optional<EpubBookModel>> EpubStorageService::getBookById(QString id)
{
    try {
        for (const EpubBookModel &book : readAll()) {
            if (book.id == id) {
                log(QStringLiteral("获取书籍信息：%1，章节：%2，位置：%3")
                        .arg(book.title)
                        .arg(book.currentChapterIndex)
                        .arg(book.currentPosition));
                co_return book;
            }
        }
        log(QStringLiteral("获取书籍信息失败: 书籍不存在"));
    } catch (...) {
        log(QStringLiteral("获取书籍信息失败: ") + zf::errorText(std::current_exception()));
    }
    co_return std::nullopt;
}

QCoro::Task<bool> EpubStorageService::deleteBook(QString id)
{
    try {
        QList<EpubBookModel> books = readAll();
        books.removeIf([&](const EpubBookModel &b) { return b.id == id; });
        auto saving = _saveAllBooks(std::move(books));
        const bool saved = co_await saving;
        co_return saved;
    } catch (...) {
        logFailure();
        co_return false;
    }
}

QCoro::Task<bool> EpubStorageService::updateReadingProgress(QString id, int chapterIndex, int position)
{
    try {
        QList<EpubBookModel> books = readAll();
        const auto it = std::find_if(books.begin(), books.end(), [&](const EpubBookModel &b) { return b.id == id; });
        if (it == books.end())
            co_return false;
        EpubBookChanges changes;
        changes.currentChapterIndex = chapterIndex;
        changes.currentPosition = position;
        changes.lastReadTime = zf::Clock::instance().now();
        *it = it->copyWith(changes);
        auto saving = _saveAllBooks(std::move(books));
        const bool saved = co_await saving;
        co_return saved;
    } catch (...) {
        logFailure();
        co_return false;
    }
}

QCoro::Task<std::optional<QString>> EpubStorageService::copyEpubFile(QString sourcePath)
{
    try {
        const QFileInfo source(sourcePath);
        if (!source.exists() || !source.isFile()) {
            log(QStringLiteral("源文件不存在: ") + sourcePath);
            co_return std::nullopt;
        }
        const QString folder = booksFolder();
        if (folder.isEmpty()) {
            LogUtils::printErrorStack(QStringLiteral("无法创建书籍目录: ") + zf::Folders::documents() + u'/' + booksFolderName,
                                      QString(), tag);
            co_return std::nullopt;
        }
        QString name = source.fileName();
        QString target = zf::Folders::confined(folder, name);
        if (!target.isEmpty() && QFileInfo::exists(target)) {
            const int dot = name.lastIndexOf(u'.');
            const QString stem = dot > 0 ? name.left(dot) : name;
            const QString extension = dot > 0 ? name.mid(dot) : QString();
            name = stem + u'_' + QString::number(zf::Clock::instance().nowMs()) + extension;
            target = zf::Folders::confined(folder, name);
        }
        if (target.isEmpty()) {
            LogUtils::printErrorStack(QStringLiteral("文件复制失败: 文件名无效: ") + name, QString(), tag);
            co_return std::nullopt;
        }
        QFile copying(sourcePath);
        if (!copying.copy(target)) {
            LogUtils::printErrorStack(QStringLiteral("文件复制失败: ") + sourcePath + QStringLiteral(" -> ") + target + QStringLiteral(": ")
                                          + copying.errorString(),
                                      QString(), tag);
            co_return std::nullopt;
        }
        log(QStringLiteral("文件复制成功: ") + target);
        co_return target;
    } catch (...) {
        logFailure(QStringLiteral("文件复制失败: "));
        co_return std::nullopt;
    }
}
