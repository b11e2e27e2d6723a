#pragma once

#include "base/api/vocabulary_api.h"
#include "modules/vocabulary/models/vocabulary_data.h"
#include "widgets/photo_browser_state.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

#include <qcoro/qcorotask.h>

#include <optional>

// The answer of one export dialog, delivered once.
class WordbookExportDialogAnswer : public QObject
{
    Q_OBJECT
signals:
    void answered(const QVariant &result);
};

// Turns a whole word book into page images (a title page, then six words a page) and, after the
// user has seen them in a preview, packs them into one ZIP archive in the documents folder. The
// archive is written beside its final name and renamed into place, so a failed export never
// leaves a partial archive; the page images live in the application's temporary folder only for
// the preview and the packing.
class WordbookExportService : public QObject
{
    Q_OBJECT
    // The text of the modal loading dialog; empty while none is shown.
    Q_PROPERTY(QString loadingText READ loadingText NOTIFY loadingTextChanged)

public:
    static inline const QString tag = QStringLiteral("WordbookExportService");
    static constexpr int fetchPageSize = 100;
    // Characters of the book title kept in the archive name (a file name holds at most 255 bytes).
    static constexpr int maxTitleLength = 60;
    static inline const QString previewDialogKind = QStringLiteral("wordbookExportPreview");
    static inline const QString successDialogKind = QStringLiteral("wordbookExportSuccess");

    explicit WordbookExportService(QObject *parent = nullptr);

    QCoro::Task<void> exportWordbookToImages(QString wordbookId, std::optional<WordbookInfoDto> info);

    // The preview: true when the user asked for the archive. False at once without a dialog host
    // or without items.
    QCoro::Task<bool> _showImagePreviewDialog(QList<PhotoItem> items, QString title);
    QCoro::Task<void> _showExportSuccessDialog(int wordCount, int imageCount, QString archivePath);

    // The book title as one file-name component: each path separator, each character the file
    // systems refuse in a name (: * ? " < > | and control characters) and each leading dot
    // becomes "_"; everything else stays as written. Cut to maxTitleLength characters, so that
    // no title makes a name too long for the file system.
    static QString safeTitle(const QString &title);
    // safeTitle + "_" + stamp + ".zip".
    static QString archiveFileName(const QString &title, qint64 stamp);
    // "封面.png" for the first image, "第" + index + "页.png" for the others.
    static QString entryName(int index);
    // "wordbook_export_<stamp>_<index>.png" in the application's temporary folder.
    static QString temporaryImagePath(qint64 stamp, int index);

    // Writes the images as the entries of a ZIP archive named `fileName` in `folder`, with UTF-8
    // entry names. The archive is written to a temporary file beside it and renamed over the
    // final name only when complete. Returns the archive's path; throws std::runtime_error when
    // the name would leave the folder or anything fails (no file is left then).
    static QString writeArchive(const QString &folder, const QString &fileName, const QList<QByteArray> &images);

    QString loadingText() const { return m_loadingText; }

signals:
    void loadingTextChanged();

private:
    void showLoading(const QString &text);
    void closeLoading();
    static void deleteFiles(const QStringList &paths, bool logFailures);

    VocabularyApi _vocabularyApi;
    QString m_loadingText;
};
