/*
 * Runs the export as one coroutine: it pages through the book's words, renders them to PNG images,
 * shows these in a preview and, once confirmed, packs them into a ZIP archive. Waits on the
 * network, the rendering and the dialogs go through whileAlive, and an empty result ends the
 * coroutine before it touches the service again. Helpers report failure by throwing; the handlers
 * in exportWordbookToImages delete the temporary images, close the loading dialog and show a
 * toast. One time stamp names both the temporary images and the archive.
 */
#include "wordbook_export_service.h"

#include "base/controller/current_error.h"
#include "base/controller/while_alive.h"
#include "modules/share/pdf_export_service.h"
#include "utils/app_file_open_service.h"
#include "widgets/dialog_utils.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"

#include "clock.h"
#include "folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QVariantList>

#include <qcoro/qcorosignal.h>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include <exception>
#include <stdexcept>

namespace {

void log(const QString &message) { LogUtils::printLog(WordbookExportService::tag, message); }

void logWithStack(const QString &message)
{
    LogUtils::printErrorStack(message, QString(), WordbookExportService::tag);
}

// Shows a dialog through the dialog overlay and waits for its answer: true, false or null.
QCoro::Task<QVariant> askDialog(QVariantMap dialog)
{
    // The waiter lives in this coroutine's frame. If the frame is destroyed before the user
    // answers, the guard turns null and the late answer is dropped instead of reaching a dead
    // object.
    WordbookExportDialogAnswer waiter;
    QPointer<WordbookExportDialogAnswer> guard(&waiter);
    DialogCenter::instance().enqueue(std::move(dialog), [guard](const QVariant &result) {
        if (guard)
            emit guard->answered(result);
    });
    co_return co_await qCoro(&waiter, &WordbookExportDialogAnswer::answered);
}

// Characters no file system of ours takes in a name: the path separators, the ones the desktop
// systems reserve, and control characters.
bool isRefused(char32_t c)
{
    // A dot is accepted here, since it only matters at the start of a name; safeTitle deals with
    // that case.
    return c < 0x20 || c == 0x7F || c == U'/' || c == U'\\' || c == U':' || c == U'*' || c == U'?' || c == U'"' ||
           c == U'<' || c == U'>' || c == U'|';
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A short write or a failed flush counts as a failure too, so a full disk is noticed here and
    // not when the destructor closes the file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() || !file.flush())
        throw std::runtime_error(QStringLiteral("无法写入临时图片: %1").arg(QFileInfo(path).fileName()).toStdString());
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("无法读取临时图片: %1").arg(QFileInfo(path).fileName()).toStdString());
    return file.readAll();
}

} // namespace

WordbookExportService::WordbookExportService(QObject *parent) : QObject(parent) {}

QString WordbookExportService::safeTitle(const QString &title)
{
    QString safe;
    bool leading = true;
    int kept = 0;
    // Walks code points, not UTF-16 units, so a character outside the basic plane counts once and
    // the cut never splits a surrogate pair. For example "..a/b" becomes "__a_b": both dots are
    // leading, and the slash is refused.
    for (const char32_t c : title.toUcs4()) {
        if (kept++ >= maxTitleLength)
            break;
        // Leading dots would hide the archive from the file manager ("." and ".." are no names).
        leading = leading && c == U'.';
        if (leading || isRefused(c))
            safe.append(u'_');
        else
            safe.append(QString::fromUcs4(&c, 1));
    }
    return safe;
}

QString WordbookExportService::archiveFileName(const QString &title, qint64 stamp)
{
    return safeTitle(title) + u'_' + QString::number(stamp) + QStringLiteral(".zip");
}

QString WordbookExportService::entryName(int index)
{
    // Index 0 is the title page, so the numbers of the word pages start at 1: index 3 gives
    // "第3页.png".
    return index == 0 ? QStringLiteral("封面.png") : QStringLiteral("第") + QString::number(index) + QStringLiteral("页.png");
}

QString WordbookExportService::temporaryImagePath(qint64 stamp, int index)
{
    return zf::Folders::temporary() + QStringLiteral("/wordbook_export_") + QString::number(stamp) + u'_' +
           QString::number(index) + QStringLiteral(".png");
}

QString WordbookExportService::writeArchive(const QString &folder, const QString &fileName, const QList<QByteArray> &images)
{
    if (folder.isEmpty())
        throw std::runtime_error("无法访问文档文件夹");
    const QString target = zf::Folders::confined(folder, fileName);
    // The archive must sit directly in the folder: a name that leads into a subfolder is refused
    // just like one that leaves the folder.
    if (target.isEmpty() || QFileInfo(target).absolutePath() != QFileInfo(folder).absoluteFilePath())
        throw std::runtime_error("压缩包文件名无效");
    // For "a_5.zip" this is ".a_5.zip.part" in the same folder, so the final rename stays within
    // one directory and needs no copy between file systems.
    const QString partial = QFileInfo(target).absolutePath() + QStringLiteral("/.") + QFileInfo(target).fileName() +
                            QStringLiteral(".part");
    QFile::remove(partial);
    try {
        // Declared inside the try block, so when something throws, the archive is closed before
        // the handler removes the partial file.
        QuaZip zip(partial);
        zip.setUtf8Enabled(true);
        if (!zip.open(QuaZip::mdCreate))
            throw std::runtime_error("无法创建压缩包");
        for (int i = 0; i < images.size(); ++i) {
            QuaZipFile entry(&zip);
            QuaZipNewInfo info(entryName(i));
            info.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                QFileDevice::ReadOther);
            if (!entry.open(QIODevice::WriteOnly, info) || entry.write(images[i]) != images[i].size())
                throw std::runtime_error(QStringLiteral("无法写入 %1").arg(entryName(i)).toStdString());
            entry.close();
            // Closing an entry still writes compressed data that was held back, so its error can
            // only be read afterwards.
            if (entry.getZipError() != 0)
                throw std::runtime_error(QStringLiteral("无法写入 %1").arg(entryName(i)).toStdString());
        }
        zip.close();
        // The central directory is written on close, and without it the archive is unreadable; the
        // error check has to follow the close.
        if (zip.getZipError() != 0)
            throw std::runtime_error("无法完成压缩包");
        // QFile::rename refuses to replace an existing file, so an earlier archive of the same
        // name has to go first.
        QFile::remove(target);
        if (!QFile::rename(partial, target))
            throw std::runtime_error("无法保存压缩包");
    } catch (...) {
        QFile::remove(partial);
        throw;
    }
    return target;
}

void WordbookExportService::showLoading(const QString &text)
{
    m_loadingText = text;
    emit loadingTextChanged();
}

void WordbookExportService::closeLoading()
{
    // Closing twice emits nothing the second time, which lets the error handlers call this without
    // knowing whether a text is shown.
    if (m_loadingText.isEmpty())
        return;
    m_loadingText.clear();
    emit loadingTextChanged();
}

void WordbookExportService::deleteFiles(const QStringList &paths, bool logFailures)
{
    for (const QString &path : paths) {
        // Files already gone are skipped, so overlapping cleanups are harmless. The function is
        // static and can therefore run after the service itself is gone.
        if (!QFile::exists(path))
            continue;
        QFile file(path);
        if (!file.remove() && logFailures)
            log(QStringLiteral("清理临时图片文件失败: ") + file.errorString());
    }
}

// The parameters are taken by value because the coroutine outlives the call; references could
// dangle after the first suspension.
QCoro::Task<void> WordbookExportService::exportWordbookToImages(QString wordbookId, std::optional<WordbookInfoDto> info)
{
    try {
        if (wordbookId.isEmpty()) {
            ToastUtils::showError(QStringLiteral("词书ID为空"));
            co_return;
        }
        showLoading(QStringLiteral("正在获取词书单词..."));
    } catch (...) {
        // Nothing was fetched yet: a short message, the details go to the log.
        const QString error = currentErrorText();
        closeLoading();
        logWithStack(QStringLiteral("导出图片异常: ") + error);
        ToastUtils::showError(QStringLiteral("导出失败，请稍后重试"));
        co_return;
    }
    // Declared outside the try block so that the handler at the end can still delete whatever was
    // written.
    QStringList temporaryFiles;
    try {
        QList<RussianWordDto> words;
        for (int page = 1;; ++page) {
            auto call = _vocabularyApi.getWordbookWords(page, fetchPageSize, wordbookId);
            const std::optional<HttpResponse<Json>> response = co_await whileAlive(this, std::move(call));
            if (!response)
                co_return;
            // A missing body ends the paging without an error. Words from earlier pages are kept,
            // and if there are none, the check after the loop tells the user.
            if (!response->data || response->data->is_null())
                break;
            const Json &body = *response->data;
            if (!body.is_object())
                throw std::runtime_error("返回数据格式错误");
            // A missing or null code is accepted. A present one must be a number equal to 2000;
            // the string "2000" is refused and ends the export.
            if (body.contains("code") && !body["code"].is_null() && !(body["code"].is_number() && body["code"].get<double>() == 2000)) {
                closeLoading();
                const bool hasMessage = body.contains("message") && body["message"].is_string();
                ToastUtils::showError(hasMessage ? QString::fromStdString(body["message"].get<std::string>())
                                                 : QStringLiteral("获取单词失败"));
                co_return;
            }
            if (!body.contains("data") || body["data"].is_null())
                break;
            const WordbookWordsResponse reply = WordbookWordsResponse::fromJson(body["data"]);
            if (reply.words.isEmpty())
                break;
            words.append(reply.words);
            if (!reply.hasNext)
                break;
            // Progress counts the words gathered so far: in a book of 250 words with full pages of
            // 100, the texts read (100/250) and then (200/250), and the last page leaves the loop
            // before this point.
            closeLoading();
            showLoading(QStringLiteral("正在获取词书单词... (") + QString::number(words.size()) + u'/' +
                        QString::number(reply.totalCount) + u')');
        }
        if (words.isEmpty()) {
            closeLoading();
            ToastUtils::showError(QStringLiteral("词书没有单词可以导出"));
            co_return;
        }
        closeLoading();
        const QString title = info ? info->title : QStringLiteral("词书单词");

        showLoading(QStringLiteral("正在生成图片..."));
        auto rendering = PdfExportService::generateWordbookImages(title, words);
        const std::optional<QList<QByteArray>> rendered = co_await whileAlive(this, std::move(rendering));
        if (!rendered)
            co_return;
        const QList<QByteArray> &images = *rendered;
        closeLoading();
        if (images.isEmpty()) {
            ToastUtils::showError(QStringLiteral("图片生成失败"));
            co_return;
        }

        const qint64 stamp = zf::Clock::instance().now().toMSecsSinceEpoch();
        if (zf::Folders::temporary().isEmpty())
            throw std::runtime_error("无法访问临时文件夹");
        QList<PhotoItem> items;
        for (int i = 0; i < images.size(); ++i) {
            const QString path = temporaryImagePath(stamp, i);
            // Noted before the write, so a file that was only partly written is deleted as well.
            temporaryFiles.append(path);
            writeFile(path, images[i]);
            items.append(PhotoItem{QString(), path});
        }

        auto preview = _showImagePreviewDialog(items, title);
        const std::optional<bool> confirmed = co_await whileAlive(this, std::move(preview));
        // The previews go whatever the answer, also once the page is gone.
        deleteFiles(temporaryFiles, true);
        // Empty means the service is gone, false means the user declined; either way nothing more
        // is shown.
        if (!confirmed || !*confirmed)
            co_return;

        showLoading(QStringLiteral("正在打包图片..."));
        QString archive;
        try {
            QList<QByteArray> packed;
            for (int i = 0; i < images.size(); ++i) {
                // The previews were deleted after the dialog closed, so each image is written
                // again and the archive is packed from the bytes read back.
                writeFile(temporaryFiles[i], images[i]);
                packed.append(readFile(temporaryFiles[i]));
            }
            archive = writeArchive(zf::Folders::documents(), archiveFileName(title, stamp), packed);
            deleteFiles(temporaryFiles, true);
        } catch (...) {
            // Failures to delete are not logged here, so that the log keeps to the error that is
            // rethrown. The outer handler reports it and finds these files already removed.
            deleteFiles(temporaryFiles, false);
            throw;
        }
        closeLoading();
        log(QStringLiteral("导出完成: ") + QFileInfo(archive).fileName());
        ToastUtils::showSuccess(QStringLiteral("图片导出成功！"));
        auto success = _showExportSuccessDialog(int(words.size()), int(images.size()), archive);
        co_await whileAlive(this, std::move(success));
    } catch (...) {
        const QString error = currentErrorText();
        deleteFiles(temporaryFiles, false);
        closeLoading();
        logWithStack(QStringLiteral("导出图片失败: ") + error);
        ToastUtils::showError(QStringLiteral("导出失败: ") + error);
    }
}

QCoro::Task<bool> WordbookExportService::_showImagePreviewDialog(QList<PhotoItem> items, QString title)
{
    // Without a host nobody could answer the dialog and the coroutine would wait forever, so this
    // counts as a refusal.
    if (!DialogCenter::instance().hasHost() || items.isEmpty())
        co_return false;
    QVariantList paths;
    for (const PhotoItem &item : items)
        paths.append(item.path);
    QVariantMap dialog{{QStringLiteral("kind"), previewDialogKind},
                       {QStringLiteral("title"), QStringLiteral("预览单词")},
                       {QStringLiteral("subtitle"), title},
                       {QStringLiteral("images"), paths},
                       {QStringLiteral("hint"), QStringLiteral("左右滑动查看")},
                       {QStringLiteral("cancelText"), QStringLiteral("取消")},
                       {QStringLiteral("confirmText"), QStringLiteral("导出压缩包")}};
    auto asking = askDialog(std::move(dialog));
    const QVariant answer = co_await asking;
    // Only a real boolean true confirms. A null answer or a value of another type counts as
    // cancelled, with no conversion attempted.
    co_return answer.typeId() == QMetaType::Bool && answer.toBool();
}

QCoro::Task<void> WordbookExportService::_showExportSuccessDialog(int wordCount, int imageCount, QString archivePath)
{
    if (!DialogCenter::instance().hasHost())
        co_return;
    QVariantMap dialog{{QStringLiteral("kind"), successDialogKind},
                       {QStringLiteral("title"), QStringLiteral("导出成功！")},
                       {QStringLiteral("imageCount"), QString::number(imageCount) + QStringLiteral(" 张")},
                       {QStringLiteral("wordCount"), QString::number(wordCount) + QStringLiteral(" 个")},
                       {QStringLiteral("cancelText"), QStringLiteral("稍后")},
                       {QStringLiteral("confirmText"), QStringLiteral("打开文件")}};
    auto asking = askDialog(std::move(dialog));
    const QVariant answer = co_await asking;
    // Any other answer leaves the finished archive in the documents folder. A failed opening is
    // reported separately, as the export itself has already succeeded.
    if (answer.typeId() == QMetaType::Bool && answer.toBool()) {
        auto opening = AppFileOpenService::instance().openLocalFile(archivePath);
        if (!co_await opening)
            ToastUtils::showError(QStringLiteral("无法打开文件，请前往文件管理器查看"));
    }
}
