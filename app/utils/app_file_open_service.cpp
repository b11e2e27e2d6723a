#include "app_file_open_service.h"

#include "container.h"

#include "utils/log_utils.h"
#include "utils/mime_type_utils.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QMimeDatabase>
#include "error_text.h"

namespace {
const QString kTag = QStringLiteral("AppFileOpenService");

bool desktopOpen(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}
} // namespace

AppFileOpenService &AppFileOpenService::instance()
{
    return zf::Container::instance().service<AppFileOpenService>([] { return new AppFileOpenService; });
}

AppFileOpenService::AppFileOpenService() : m_opener(desktopOpen) {}

void AppFileOpenService::setOpener(Opener opener)
{
    m_opener = opener ? std::move(opener) : Opener(desktopOpen);
}

bool AppFileOpenService::isOpenableDocument(const QString &path)
{
    static const QStringList documents{QStringLiteral("epub"), QStringLiteral("pdf"), QStringLiteral("txt"),
                                       QStringLiteral("zip")};
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (documents.contains(suffix))
        return true;
    // Pictures and audio by their extension's type, never by content: a renamed program stays a
    // program.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension);
    const QString name = type.name();
    return !suffix.isEmpty() && (name.startsWith(QLatin1String("image/")) || name.startsWith(QLatin1String("audio/")));
}

bool AppFileOpenService::showInFolder(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        LogUtils::printLog(kTag, QStringLiteral("文件不存在: ") + path);
        return false;
    }
    const bool shown = m_opener(QUrl::fromLocalFile(info.absolutePath()));
    LogUtils::printLog(kTag, QStringLiteral("打开文件夹: ") + info.absolutePath()
                                 + (shown ? QStringLiteral(" done") : QStringLiteral(" failed")));
    return shown;
}

QCoro::Task<bool> AppFileOpenService::openLocalFile(QString path)
{
    try {
        LogUtils::printLog(kTag, QStringLiteral("尝试打开本地文件: ") + path);
        const QFileInfo info(path);
        const QString mime = MimeTypeUtils::getMimeTypeByPath(path);
        if (!info.isFile()) {
            LogUtils::printLog(kTag, QStringLiteral("文件不存在: ") + path);
            co_return false;
        }
        if (!isOpenableDocument(path)) {
            const bool shown = m_opener(QUrl::fromLocalFile(info.absolutePath()));
            LogUtils::printLog(kTag, QStringLiteral("not a document type, folder shown: ") + mime +
                                         (shown ? QStringLiteral(" done") : QStringLiteral(" failed")));
            co_return false;
        }
        const bool done = m_opener(QUrl::fromLocalFile(info.absoluteFilePath()));
        LogUtils::printLog(kTag, QStringLiteral("打开结果: ") + (done ? QStringLiteral("done") : QStringLiteral("error")) +
                                     QStringLiteral(" ") + mime);
        co_return done;
    } catch (...) {
        LogUtils::printLog(kTag, QStringLiteral("打开本地文件失败: ") + zf::errorText(std::current_exception()));
        co_return false;
    }
}
