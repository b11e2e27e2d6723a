#pragma once

#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <functional>

// Opens a downloaded or saved file with the desktop's default application. Only document types
// (epub, pdf, txt, zip, pictures, audio) are handed to the system; any other file is shown in its
// folder instead, so nothing executable is ever launched from here.
class AppFileOpenService
{
public:
    // Asks the desktop to open a URL; answers whether it accepted.
    using Opener = std::function<bool(const QUrl &)>;

    static AppFileOpenService &instance();

    // True when the system reports the file opened; false otherwise, and for a file of another
    // type (whose folder is shown). Never throws.
    QCoro::Task<bool> openLocalFile(QString path);

    static bool isOpenableDocument(const QString &path);

    // Shows the folder that holds the file at `path`; answers whether the desktop accepted.
    // Never throws.
    bool showInFolder(const QString &path);

    // Replaces the desktop opener (tests); an empty one restores it.
    void setOpener(Opener opener);

private:
    AppFileOpenService();
    Opener m_opener;
};
