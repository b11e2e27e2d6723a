#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

// One thing to share: a text with its subject, and files (pictures) to go with it. `mimeType` is
// the files' type when the sender names one ("text/plain"): then only an image type is shown as a
// picture; without it, a file's name tells.
struct ShareRequest
{
    QString text;
    QString subject;
    QStringList files;
    QString mimeType;
};

// Where a share goes. This desktop has no system share sheet, so the application brings its own
// (DesktopShareSheet); tests put a fake in its place.
class ShareSheet
{
public:
    virtual ~ShareSheet() = default;
    // Offers `request` to the user and completes when the user is done with it, with a short
    // description of the outcome. Throws (std::exception) when it cannot be offered.
    virtual QCoro::Task<QString> open(ShareRequest request) = 0;
};

// The application's share dialog over the window: the picture (when there is one), the subject
// and the text, with "复制文本" and "保存图片"; a file that is not a picture (an audio export) is
// shown by its name with "打开文件夹". Completes with "copied", "saved", "folder" or "dismissed"
// (the last action before the dialog closed); throws when no window is there to show it.
class DesktopShareSheet : public ShareSheet
{
public:
    QCoro::Task<QString> open(ShareRequest request) override;
};

// Sharing texts and files through the share sheet. Neither call throws: failures are logged and
// handed to the error callback.
class ShareUtils
{
public:
    static QCoro::Task<void> shareText(QString text, QString subject = QString(),
                                       std::function<void()> onSuccess = {},
                                       std::function<void(QString)> onError = {});
    static QCoro::Task<void> shareFiles(QStringList files, std::function<void(QString)> onError, QString subject,
                                        QString text = QString(), std::function<void()> onSuccess = {});

    static ShareSheet &shareSheet();
    // Replaces the share sheet (tests); nullptr restores the desktop dialog.
    static void setShareSheet(std::shared_ptr<ShareSheet> sheet);
};

// What the share dialog shows and does; one per open dialog.
class ShareSheetSession : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the share layer")
    Q_PROPERTY(QString text READ text CONSTANT)
    Q_PROPERTY(QString subject READ subject CONSTANT)
    // The first picture among the files, as a file address; empty when there is none.
    Q_PROPERTY(QUrl imageUrl READ imageUrl CONSTANT)
    Q_PROPERTY(bool hasImage READ hasImage CONSTANT)
    // The first file that is not a picture (an audio export, say): its name, and whether there is one.
    Q_PROPERTY(QString fileName READ fileName CONSTANT)
    Q_PROPERTY(bool hasFile READ hasFile CONSTANT)
    Q_PROPERTY(QString savedPath READ savedPath NOTIFY savedPathChanged)
public:
    explicit ShareSheetSession(ShareRequest request, QObject *parent = nullptr);
    // A dialog torn down with its window ends the share as dismissed.
    ~ShareSheetSession() override;

    QString text() const { return m_request.text; }
    QString subject() const { return m_request.subject; }
    QUrl imageUrl() const;
    bool hasImage() const { return !m_image.isEmpty(); }
    QString fileName() const;
    bool hasFile() const { return !m_file.isEmpty(); }
    QString savedPath() const { return m_savedPath; }
    QString result() const { return m_result; }

    // Puts the text (the subject above it when the text does not start with it) on the clipboard.
    Q_INVOKABLE void copyText();
    // Copies the picture into the user's pictures folder under a new name; answers the new path,
    // empty on failure (with an error toast).
    Q_INVOKABLE QString savePicture();
    // Shows the folder that holds the file (the desktop's file manager); an error toast when the
    // desktop refuses.
    Q_INVOKABLE void openFolder();
    Q_INVOKABLE void close();

    // The folder savePicture writes to (the pictures folder, else the documents folder).
    static QString pictureFolder();
    // Replaces pictureFolder (tests); empty restores it.
    static void setPictureFolder(const QString &folder);

signals:
    void savedPathChanged();
    void finished();

private:
    ShareRequest m_request;
    QString m_image;
    QString m_file;
    QString m_savedPath;
    QString m_result = QStringLiteral("dismissed");
    bool m_closed = false;
};
