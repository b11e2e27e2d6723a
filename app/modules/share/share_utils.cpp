/*
 * Offers texts and files to the user through a replaceable share sheet and turns the outcome into
 * success or error callbacks. A share call takes the current sheet, builds a request and awaits
 * `open`, which puts a QML dialog over the window and suspends until the session emits `finished`.
 * The dialog's actions run on that session, and each one that succeeds overwrites its result
 * string, so the last one is what the awaiting call receives. The current sheet and the picture
 * folder override are process-wide state. A session has to be closed or destroyed for the share to
 * complete.
 */
#include "share_utils.h"

#include "share_pages.h"

#include "utils/app_file_open_service.h"
#include "widgets/dialog_utils.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"

#include "clock.h"
#include "folders.h"
#include "error_text.h"

#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QUrl>

#include <qcoro/qcorosignal.h>

#include <stdexcept>

namespace {

const QString kTag = QStringLiteral("ShareUtils");

std::shared_ptr<ShareSheet> &currentSheet()
{
    // Returned by reference so that one function-local static serves reading, lazy creation and
    // replacement. It stays null until `shareSheet()` fills it.
    static std::shared_ptr<ShareSheet> sheet;
    return sheet;
}

QString &pictureFolderOverride()
{
    static QString folder;
    return folder;
}

bool isPicture(const QString &path)
{
    // Goes by the last extension in lower case, so "A.PNG" is a picture; the file's content is not
    // read.
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("png") || suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg")
        || suffix == QLatin1String("webp");
}

} // namespace

// ---------------------------------------------------------------------------------------------
// ShareSheetSession

ShareSheetSession::ShareSheetSession(ShareRequest request, QObject *parent)
    : QObject(parent), m_request(std::move(request))
{
    // Keeps the first picture and the first other file; later ones of each sort are ignored, as
    // are paths that don't exist. With no MIME type, a.png, b.mp3, c.jpg gives a.png as picture
    // and b.mp3 as file. With "text/plain", a.png itself becomes the file.
    for (const QString &file : m_request.files) {
        if (!QFileInfo::exists(file))
            continue;
        const bool picture = m_request.mimeType.isEmpty() ? isPicture(file) : m_request.mimeType.startsWith(QLatin1String("image/"));
        if (picture) {
            if (m_image.isEmpty())
                m_image = file;
        } else if (m_file.isEmpty()) {
            m_file = file;
        }
    }
}

QString ShareSheetSession::fileName() const { return m_file.isEmpty() ? QString() : QFileInfo(m_file).fileName(); }

void ShareSheetSession::openFolder()
{
    if (m_file.isEmpty())
        return;
    if (!AppFileOpenService::instance().showInFolder(m_file)) {
        ToastUtils::showError(QStringLiteral("无法打开文件夹"));
        return;
    }
    // Reached only when the folder was shown, so a refusal leaves the earlier result standing.
    m_result = QStringLiteral("folder");
}

ShareSheetSession::~ShareSheetSession() { close(); }

QUrl ShareSheetSession::imageUrl() const
{
    return m_image.isEmpty() ? QUrl() : QUrl::fromLocalFile(m_image);
}

void ShareSheetSession::copyText()
{
    QString text = m_request.text;
    // The subject is added only if it occurs nowhere in the text: "Hi" with "Hi there" copies the
    // text unchanged, while "Hi" with "Welcome" copies "Hi", a line break, then "Welcome".
    if (!m_request.subject.isEmpty() && !text.contains(m_request.subject))
        text = m_request.subject + u'\n' + text;
    if (auto *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
    m_result = QStringLiteral("copied");
    ToastUtils::showSuccess(QStringLiteral("文本已复制"));
}

QString ShareSheetSession::pictureFolder()
{
    if (!pictureFolderOverride().isEmpty())
        return pictureFolderOverride();
    QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (folder.isEmpty())
        folder = zf::Folders::documents();
    return folder;
}

void ShareSheetSession::setPictureFolder(const QString &folder) { pictureFolderOverride() = folder; }

QString ShareSheetSession::savePicture()
{
    if (m_image.isEmpty())
        return QString();
    const QString folder = pictureFolder();
    QString target;
    if (!folder.isEmpty() && QDir().mkpath(folder)) {
        const QString stem = QStringLiteral("Zorkamo_")
            + QString::number(zf::Clock::instance().now().toMSecsSinceEpoch());
        target = folder + u'/' + stem + QStringLiteral(".png");
        // `QFile::copy` refuses to overwrite, so a free name is sought first. If Zorkamo_1000.png
        // exists, _2 is tried, then _3, and so on.
        for (int n = 2; QFileInfo::exists(target); ++n)
            target = folder + u'/' + stem + u'_' + QString::number(n) + QStringLiteral(".png");
        if (!QFile::copy(m_image, target))
            target.clear();
    }
    // An empty target stands for each way to fail: no folder, a folder that can't be created, or a
    // failed copy.
    if (target.isEmpty()) {
        LogUtils::printLog(kTag, QStringLiteral("保存图片失败: ") + folder, QString(), LogLevel::error);
        ToastUtils::showError(QStringLiteral("图片保存失败"));
        return QString();
    }
    m_savedPath = target;
    m_result = QStringLiteral("saved");
    emit savedPathChanged();
    ToastUtils::showSuccess(QStringLiteral("图片已保存到 ") + target);
    return target;
}

void ShareSheetSession::close()
{
    // The flag is set before the signal goes out, so a repeated or re-entrant call, including the
    // one from the destructor, does not emit `finished` twice.
    if (m_closed)
        return;
    m_closed = true;
    emit finished();
}

// ---------------------------------------------------------------------------------------------
// DesktopShareSheet

QCoro::Task<QString> DesktopShareSheet::open(ShareRequest request)
{
    // The window's dialog overlay (or the object it attached) tells the window and its engine.
    QObject *attached = DialogCenter::instance().host();
    QQuickItem *host = nullptr;
    // Starts at the attached object itself and climbs its QObject parents until one is a visual
    // item.
    for (QObject *o = attached; o && !host; o = o->parent())
        host = qobject_cast<QQuickItem *>(o);
    QQmlEngine *engine = attached ? qmlEngine(attached) : nullptr;
    if (!engine && host)
        engine = qmlEngine(host);
    if (!host || !host->window() || !engine)
        throw std::runtime_error("没有可显示分享窗口的界面");

    // The session has no owner until the dialog item exists, which is why the failure branch below
    // deletes it by hand.
    auto *session = new ShareSheetSession(std::move(request));
    QPointer<ShareSheetSession> guard(session);
    QQmlComponent component(engine, SharePages::ShareSheetDialog);
    QObject *created = component.isReady()
        ? component.createWithInitialProperties({{QStringLiteral("session"), QVariant::fromValue(session)}})
        : nullptr;
    auto *item = qobject_cast<QQuickItem *>(created);
    if (!item) {
        delete created;
        const QString error = component.errorString();
        delete session;
        throw std::runtime_error(("分享窗口无法打开: " + error).toStdString());
    }
    QPointer<QQuickItem> view(item);
    // Over the whole view: under the window's topmost item, which holds every page and overlay.
    QQuickItem *top = host;
    // Stops at the ancestor directly below the window's content item.
    while (top->parentItem() && top->parentItem() != host->window()->contentItem())
        top = top->parentItem();
    item->setParentItem(top);
    // From here the item owns the session. If the window destroys the item, the session's
    // destructor closes it, and that ends the wait below.
    session->setParent(item);

    auto closed = qCoro(session, &ShareSheetSession::finished);
    co_await std::move(closed);

    // Either object may be gone after the suspension, hence the guarded pointers; a vanished
    // session counts as dismissed.
    const QString result = guard ? guard->result() : QStringLiteral("dismissed");
    if (view)
        view->deleteLater();
    co_return result;
}

// ---------------------------------------------------------------------------------------------
// ShareUtils

ShareSheet &ShareUtils::shareSheet()
{
    // Created on first use, and again after `setShareSheet(nullptr)`.
    if (!currentSheet())
        currentSheet() = std::make_shared<DesktopShareSheet>();
    return *currentSheet();
}

void ShareUtils::setShareSheet(std::shared_ptr<ShareSheet> sheet) { currentSheet() = std::move(sheet); }

QCoro::Task<void> ShareUtils::shareText(QString text, QString subject, std::function<void()> onSuccess,
                                        std::function<void(QString)> onError)
{
    LogUtils::printLog(kTag, QStringLiteral("开始分享文本内容"));
    // Held for the whole share, so a sheet replaced meanwhile stays alive until it answers.
    std::shared_ptr<ShareSheet> sheet;
    QString failure;
    try {
        // Called for its side effect: it makes sure a sheet exists before the shared pointer is
        // copied.
        shareSheet();
        sheet = currentSheet();
        auto opened = sheet->open(ShareRequest{text, subject, {}});
        const QString result = co_await std::move(opened);
        LogUtils::printLog(kTag, QStringLiteral("文本分享结果: ") + result);
    } catch (...) {
        failure = zf::errorText(std::current_exception());
        // An empty string means "no failure" below, so an error without a message needs a
        // substitute text.
        if (failure.isEmpty())
            failure = QStringLiteral("未知错误");
    }
    if (!failure.isEmpty()) {
        LogUtils::printLog(kTag, QStringLiteral("文本分享失败: ") + failure, QString(), LogLevel::error);
        if (onError)
            onError(failure);
        co_return;
    }
    // Runs for any outcome that did not throw, "dismissed" included. Both callbacks run outside
    // the try block, so an exception of theirs is not taken for a failed share.
    if (onSuccess)
        onSuccess();
}

QCoro::Task<void> ShareUtils::shareFiles(QStringList files, std::function<void(QString)> onError, QString subject,
                                         QString text, std::function<void()> onSuccess)
{
    LogUtils::printLog(kTag, QStringLiteral("开始分享文件: ") + QString::number(files.size()) + QStringLiteral("个"));
    std::shared_ptr<ShareSheet> sheet;
    QString failure;
    try {
        shareSheet();
        sheet = currentSheet();
        // `mimeType` stays empty here, so the session sorts the files by their extension.
        auto opened = sheet->open(ShareRequest{text, subject, files});
        const QString result = co_await std::move(opened);
        LogUtils::printLog(kTag, QStringLiteral("文件分享结果: ") + result);
    } catch (...) {
        failure = zf::errorText(std::current_exception());
        if (failure.isEmpty())
            failure = QStringLiteral("未知错误");
    }
    if (!failure.isEmpty()) {
        LogUtils::printLog(kTag, QStringLiteral("文件分享失败: ") + failure, QString(), LogLevel::error);
        if (onError)
            onError(failure);
        co_return;
    }
    if (onSuccess)
        onSuccess();
}
