/*
 * Shows one book resource, downloads its file into a folder under the user's documents and offers
 * to open it. On start it looks for an earlier copy; a download then runs through the HTTP client,
 * repeats that check and asks before opening. The transfer lives in a shared record apart from the
 * controller, so it can outlast the page. The controller's pointer to that record marks which
 * transfer may change the progress shown, and the record's token tells every later step whether
 * the user has cancelled.
 */
#include "book_resource_detail_controller.h"

#include "modules/book_resources/controllers/book_resource_file_name.h"
#include "modules/book_resources/widgets/book_resource_look.h"

#include "base/controller/controller_of.h"
#include "base/http_utils.h"
#include "base/http_cancel_token.h"
#include "base/sp_service.h"
#include "utils/app_file_open_service.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"
#include "widgets/dialog_utils.h"

#include "book_resources_pages.h"

#include "clock.h"
#include "error_text.h"
#include "folders.h"
#include "page_transition.h"
#include "router.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QUrl>
#include <QUrlQuery>

#include <stdexcept>

using namespace std::chrono_literals;

namespace {

constexpr std::chrono::milliseconds detailSlide{300};

void log(const QString &message) { LogUtils::printLog(BookResourceDetailController::tag, message); }

// Empty when the system names no documents folder; the callers treat that as a failure instead of
// falling back to a relative path.
QString folderPath()
{
    const QString documents = zf::Folders::documents();
    return documents.isEmpty() ? QString() : documents + QLatin1Char('/') + BookResourceDetailController::folderName;
}

} // namespace

// One transfer: its token, and whether it still owns the controller's download state.
struct BookResourceDetailController::Download
{
    // Held jointly by the controller, the running coroutine and the progress callback, so a cancel
    // reaches all of them even after the controller has dropped the record.
    std::shared_ptr<HttpCancelToken> token = std::make_shared<HttpCancelToken>();
    // A copy, since the transfer may still need it when the controller is gone.
    BookResourceResponse resource;
    QString target;
};

BookResourceDetailController::BookResourceDetailController(BookResourceResponse resource) : m_resource(std::move(resource)) {}

// Cancels no transfer: a running one goes on and finds its pointer to the controller null.
BookResourceDetailController::~BookResourceDetailController() = default;

void BookResourceDetailController::onInit()
{
    zf::Lifecycle::onInit();
    // Nobody waits for the task, and nobody has to: a QCoro task starts at once, and this one
    // never suspends, so the check is over when the call returns.
    auto checking = checkFileExists();
    Q_UNUSED(checking);
}

QVariantMap BookResourceDetailController::view() const { return BookResourceLook::detailView(m_resource); }

QString BookResourceDetailController::_generateSafeFileName(const QString &url, const QString &fileType)
{
    return BookResourceFileName::generate(url, fileType);
}

// Empty when there is no folder or the name is refused, which checkFileExists turns into "no local
// file".
QString BookResourceDetailController::targetPath() const
{
    const QString folder = folderPath();
    if (folder.isEmpty())
        return {};
    // Confined again, whatever the name holds: the target lies in the folder or is refused.
    return zf::Folders::confined(folder, _generateSafeFileName(m_resource.fileUrl, m_resource.fileType));
}

// A length below 1 means the size is unknown, and only the amount is shown. 1572864 of 3145728
// bytes reads "下载中... 50.0% (1.5 MB / 3.0 MB)"; without a length it reads "下载中... 1.5 MB".
QString BookResourceDetailController::progressText(qint64 received, qint64 length)
{
    const auto mb = [](qint64 bytes) { return QString::number(double(bytes) / 1048576.0, 'f', 1); };
    if (length < 1)
        return QStringLiteral("下载中... ") + mb(received) + QStringLiteral(" MB");
    const double share = double(received) / double(length);
    return QStringLiteral("下载中... ") + QString::number(share * 100.0, 'f', 1) + QStringLiteral("% (") + mb(received)
        + QStringLiteral(" MB / ") + mb(length) + QStringLiteral(" MB)");
}

qint64 BookResourceDetailController::maxDownloadBytes()
{
    qint64 megabytes = 500;
    if (auto *sp = zf::Container::instance().tryFind<SpService>())
        megabytes = sp->getInt(QStringLiteral("book_resource_max_download_mb"), 500);
    // The setting is in megabytes: 500 gives 524288000 bytes. Zero or a negative value is raised
    // to 1 MB, so the limit is never zero or below.
    return std::max<qint64>(1, megabytes) * 1024 * 1024;
}

QCoro::Task<void> BookResourceDetailController::checkFileExists()
{
    // A finished check is not repeated until refreshFileCheck clears the flag. A failed one leaves
    // the flag unset, so the next call tries again.
    if (m_isCheckingFile || m_fileCheckDone)
        co_return;
    m_isCheckingFile = true;
    emit stateChanged();
    try {
        const QString path = targetPath();
        if (path.isEmpty())
            throw std::runtime_error("no place for the file");
        // A folder of that name does not count as the file. An empty path stands for "not
        // downloaded" and makes openLocalFile do nothing.
        m_localFilePath = QFileInfo(path).isFile() ? path : QString();
        m_fileCheckDone = true;
    } catch (...) {
        log(QStringLiteral("检查文件失败: ") + zf::errorText(std::current_exception()));
        m_localFilePath.clear();
    }
    m_isCheckingFile = false;
    emit stateChanged();
}

QCoro::Task<void> BookResourceDetailController::refreshFileCheck()
{
    // Without this, checkFileExists would return at once with the result from before the download.
    m_fileCheckDone = false;
    co_await checkFileExists();
}

void BookResourceDetailController::startDownload()
{
    auto downloading = downloadFile();
    Q_UNUSED(downloading);
}

QCoro::Task<void> BookResourceDetailController::downloadFile()
{
    if (m_isDownloading) {
        ToastUtils::showInfo(QStringLiteral("正在下载中，请稍候..."));
        co_return;
    }
    // A new record for each attempt: its identity, compared with m_download, is what tells this
    // transfer from an earlier one that is still winding down.
    auto download = std::make_shared<Download>();
    download->resource = m_resource;
    m_download = download;
    // Set before the first wait, so a second press during the transfer meets the guard above.
    m_isDownloading = true;
    m_downloadProgress = 0.0;
    m_downloadStatus = QStringLiteral("准备下载...");
    emit stateChanged();
    // The coroutine gets a guarded pointer because the controller may be destroyed while it waits;
    // nothing here touches the controller afterwards.
    co_await runDownload(QPointer<BookResourceDetailController>(this), download);
}

QCoro::Task<void> BookResourceDetailController::runDownload(QPointer<BookResourceDetailController> self,
                                                            std::shared_ptr<Download> download)
{
    // Hand guard: a download that ends after the page closed is still announced and its file opened.
    const BookResourceResponse resource = download->resource;
    try {
        const QString folder = folderPath();
        if (folder.isEmpty() || !QDir().mkpath(folder))
            throw std::runtime_error("无法创建下载目录");
        // Named by the same rule as in targetPath, so the check after the download looks for
        // exactly this file.
        download->target = zf::Folders::confined(folder, _generateSafeFileName(resource.fileUrl, resource.fileType));
        if (download->target.isEmpty())
            throw std::runtime_error("文件名不安全");
        log(QStringLiteral("开始下载: ") + resource.fileUrl + QStringLiteral(" -> ") + download->target);

        // Only web addresses; the client refuses redirects to another scheme.
        const QUrl url(resource.fileUrl, QUrl::StrictMode);
        const QString scheme = url.scheme().toLower();
        if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
            throw std::runtime_error("不支持的下载地址");
        // The client takes the address in parts. The base is rebuilt from scheme, host and port
        // alone, so user information and a fragment are dropped; port() is -1 when the address
        // names none.
        QString base = scheme + QStringLiteral("://") + url.host(QUrl::FullyEncoded);
        if (url.port() != -1)
            base += QLatin1Char(':') + QString::number(url.port());
        QString path = url.path(QUrl::FullyEncoded);
        if (path.isEmpty())
            path = QStringLiteral("/");
        // Kept by name, so a name given twice keeps its last value.
        QVariantMap query;
        for (const auto &item : QUrlQuery(url).queryItems(QUrl::FullyDecoded))
            query.insert(item.first, item.second);

        RequestOptions options;
        options.baseUrl = base;
        // Reports are dropped once the page is gone, the transfer cancelled or a newer one
        // started; otherwise a late report would overwrite the newer transfer's progress.
        auto progress = [self, download](qint64 received, qint64 length) {
            if (!self || self->m_download != download || download->token->isCancelled())
                return;
            // With an unknown length the bar keeps its last value and only the text moves on.
            if (length >= 1)
                self->m_downloadProgress = double(received) / double(length);
            self->m_downloadStatus = progressText(received, length);
            emit self->stateChanged();
        };
        const HttpResponse<QByteArray> response = co_await HttpUtils::_instance().downloadToFile(
            path, download->target, progress, options, query, downloadTimeout, maxDownloadBytes(), download->token);
        // A cancel may also surface as an ordinary return. cancelDownload has already told the
        // user, so neither success nor failure is announced.
        if (download->token->isCancelled())
            co_return;
        // The code is optional: a missing one differs from 200 too and counts as a failure, with
        // the status message shown in its place.
        if (response.statusCode != 200)
            throw std::runtime_error(("下载失败: HTTP " + (response.statusCode ? QString::number(*response.statusCode)
                                                                              : response.statusMessage))
                                         .toStdString());
        log(QStringLiteral("下载完成: ") + download->target);
        ToastUtils::showSuccess(QStringLiteral("下载完成！"));
        // The bar keeps the download state through the file check, the pause and the opening.
        if (self) {
            // Comes before the opening so that the page already knows the local path, even if the
            // user declines to open the file.
            co_await self->refreshFileCheck();
        }
        co_await zf::delay(500ms);
        // The transfer still owns the state during the pause, so it can be cancelled here as well;
        // the file then stays on disk but is not opened.
        if (download->token->isCancelled())
            co_return;
        if (self) {
            co_await self->openFile(download->target);
        } else {
            // The page closed meanwhile: the file is still offered.
            auto opening = openFileAt(download->target);
            co_await std::move(opening);
        }
    } catch (const HttpCancelledError &) {
        // The cancel already reset the state and told the user.
    } catch (...) {
        // An error that follows a cancel is only its echo and is not shown.
        if (!download->token->isCancelled()) {
            const QString error = zf::errorText(std::current_exception());
            LogUtils::printErrorStack(QStringLiteral("下载失败: ") + error, QString(), tag);
            ToastUtils::showError(QStringLiteral("下载失败: ") + error);
        }
    }
    // Only the current owner resets the state. If the user cancels and starts again before the
    // first transfer ends, m_download already points to the second, whose progress must stay.
    if (self && self->m_download == download && !download->token->isCancelled())
        self->finishDownload(download);
}

void BookResourceDetailController::finishDownload(const std::shared_ptr<Download> &download)
{
    if (m_download == download)
        m_download.reset();
    m_isDownloading = false;
    m_downloadProgress = 0.0;
    m_downloadStatus.clear();
    emit stateChanged();
}

void BookResourceDetailController::cancelDownload()
{
    if (!m_download)
        return;
    // Holds the record while finishDownload drops the controller's reference. The token is
    // cancelled first, so the transfer finds it set whenever it resumes.
    const std::shared_ptr<Download> download = m_download;
    download->token->cancel();
    finishDownload(download);
    ToastUtils::showInfo(QStringLiteral("已取消下载"));
}

void BookResourceDetailController::openLocalFile()
{
    if (m_localFilePath.isEmpty())
        return;
    auto opening = openFile(m_localFilePath);
    Q_UNUSED(opening);
}

QCoro::Task<void> BookResourceDetailController::openFile(QString path)
{
    auto opening = openFileAt(std::move(path));
    co_await std::move(opening);
}

QCoro::Task<void> BookResourceDetailController::openFileAt(QString path)
{
    log(QStringLiteral("尝试打开文件: ") + path);
    try {
        // Only a finished file of ours, and only when the user agrees.
        const QString folder = folderPath();
        // The expected path is rebuilt from the bare file name and compared with the whole path,
        // so a file of the same name in another folder is refused.
        if (folder.isEmpty() || zf::Folders::confined(folder, QFileInfo(path).fileName()) != QFileInfo(path).absoluteFilePath())
            throw std::runtime_error("文件不在下载目录中");
        auto asking = DialogUtils::showConfirmDialog(
            QStringLiteral("打开"), QStringLiteral("用系统默认程序打开「%1」吗？").arg(QFileInfo(path).fileName()), {},
            QStringLiteral("打开文件"));
        // A dialog closed without an answer gives no value, which counts as a refusal.
        const std::optional<bool> answer = co_await std::move(asking);
        if (answer != true)
            co_return;
        auto opening = AppFileOpenService::instance().openLocalFile(path);
        const bool opened = co_await std::move(opening);
        if (opened)
            ToastUtils::showSuccess(QStringLiteral("已打开文件"));
        else
            ToastUtils::showWarning(QStringLiteral("无法打开文件，请前往文件管理器查看"));
    } catch (...) {
        log(QStringLiteral("打开文件失败: ") + zf::errorText(std::current_exception()));
        ToastUtils::showError(QStringLiteral("打开文件失败"));
    }
}

std::shared_ptr<zf::Binding> bookResourceDetailBinding(BookResourceResponse resource)
{
    // Both closures hold their own copy of the resource, because they may run after the caller's
    // is gone.
    return zf::makeBinding([resource] {
        zf::Container::instance().lazyPut<BookResourceDetailController>(
            [resource] { return std::make_unique<BookResourceDetailController>(resource); });
    });
}

// The binding travels with the page request, so each opened page gets a controller made for the
// resource given here.
void BookResourceDetailController::openPage(const BookResourceResponse &resource)
{
    zf::PageRequest request;
    request.page = BookResourcesPages::BookResourceDetailPage;
    request.bindings = {bookResourceDetailBinding(resource)};
    request.controller = controllerOf<BookResourceDetailController>();
    request.name = QStringLiteral("/book-resources/detail");
    // Slides in from the right edge over the catalogue.
    zf::PageTransitions::push(std::move(request), {zf::PageTransition::Kind::slideFromRight, detailSlide, QEasingCurve::OutCubic});
}
