#pragma once

#include "modules/book_resources/models/book_resource_records.h"

#include "container.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>

namespace zf {
class Binding;
}
class HttpCancelToken;

// The detail page of one resource: looks for its downloaded file, downloads it into the
// documents folder's "book_resources" (progress, cancel, a size bound), opens it after asking,
// and opens the report sheet. A download outlives the page: it ends with its toast and, when it
// succeeded, the file is offered for opening. A cancelled or failed download leaves no file.
// A plain page controller of the container: it has no loading state of its own.
class BookResourceDetailController : public QObject, public zf::Lifecycle
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by BookResourceDetailPage::withResource")
    Q_PROPERTY(QVariantMap view READ view CONSTANT)
    Q_PROPERTY(bool isDownloading READ isDownloading NOTIFY stateChanged)
    Q_PROPERTY(double downloadProgress READ downloadProgress NOTIFY stateChanged)
    Q_PROPERTY(QString downloadStatus READ downloadStatus NOTIFY stateChanged)
    Q_PROPERTY(QString localFilePath READ localFilePath NOTIFY stateChanged)
    Q_PROPERTY(bool isCheckingFile READ isCheckingFile NOTIFY stateChanged)

public:
    static inline const QString tag = QStringLiteral("BookResourceDetailController");
    static inline const QString folderName = QStringLiteral("book_resources");

    explicit BookResourceDetailController(BookResourceResponse resource);
    ~BookResourceDetailController() override;

    void onInit() override;

    const BookResourceResponse &resource() const { return m_resource; }
    QVariantMap view() const;
    bool isDownloading() const { return m_isDownloading; }
    double downloadProgress() const { return m_downloadProgress; }
    QString downloadStatus() const { return m_downloadStatus; }
    // Empty while no downloaded file is known.
    QString localFilePath() const { return m_localFilePath; }
    bool isCheckingFile() const { return m_isCheckingFile; }
    bool fileCheckDone() const { return m_fileCheckDone; }

    QCoro::Task<void> checkFileExists();
    QCoro::Task<void> refreshFileCheck();
    QCoro::Task<void> downloadFile();
    QCoro::Task<void> openFile(QString path);
    Q_INVOKABLE void cancelDownload();

    // For the page.
    Q_INVOKABLE void startDownload();
    Q_INVOKABLE void openLocalFile();

    // The local file's name (BookResourceFileName::generate) and its path in the folder; an
    // empty path when the folder cannot be made or the name would leave it.
    static QString _generateSafeFileName(const QString &url, const QString &fileType);
    QString targetPath() const;

    // The status line of a running download: with a length "下载中... 12.5% (0.1 MB / 0.8 MB)",
    // without one "下载中... 0.1 MB".
    static QString progressText(qint64 received, qint64 length);

    // The largest file a download may bring (bytes); the preference "book_resource_max_download_mb"
    // sets it in megabytes (500 when unset).
    static qint64 maxDownloadBytes();
    // The whole download, as a voice model's: a host that trickles the file, or never ends it, is
    // given up on.
    static constexpr std::chrono::milliseconds downloadTimeout = std::chrono::seconds(600);

    // The page of the resource, with its controller registered for it (the catalogue opens it).
    static void openPage(const BookResourceResponse &resource);

signals:
    void stateChanged();

private:
    struct Download;
    // Asks, then opens a file of the download folder; touches no controller.
    static QCoro::Task<void> openFileAt(QString path);
    static QCoro::Task<void> runDownload(QPointer<BookResourceDetailController> self, std::shared_ptr<Download> download);
    void finishDownload(const std::shared_ptr<Download> &download);

    BookResourceResponse m_resource;
    bool m_isDownloading = false;
    double m_downloadProgress = 0.0;
    QString m_downloadStatus;
    QString m_localFilePath;
    bool m_isCheckingFile = false;
    bool m_fileCheckDone = false;
    std::shared_ptr<Download> m_download;
};

// `BookResourceDetailPage::withResource`: the binding that registers the page's controller for
// `resource`.
std::shared_ptr<zf::Binding> bookResourceDetailBinding(BookResourceResponse resource);
