#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

class FileUtils
{
public:
    // The application's support folder; the application's temporary folder when the support
    // folder cannot be had. Throws std::runtime_error when neither can be made.
    static QString getAppDirectory();

    // The folder of throw-away copies ("cache" inside the application folder). The application
    // folder also holds the preferences and the logs, so only this subfolder is ever emptied.
    // Throws like getAppDirectory.
    static QString getCacheDirectory();

    // File kinds by the lower-cased path's extension.
    static bool isImage(const QString &path);
    static bool isVideo(const QString &path);
    static bool isWebp(const QString &path);

    // Where the compressed copy of `file` goes: pictures keep their name in "compressImgDir"
    // (a WebP picture becomes <name before the first dot>.png), videos become
    // <name before the first dot>.mp4 in "compressVideoDir". Throws std::runtime_error
    // "不支持的文件格式" for anything else, and the folder error when a folder cannot be made.
    static QCoro::Task<QString> getCompressFilePath(QString file);

    // Starts deleting everything in the cache folder and returns without waiting; a failed
    // deletion is logged, not reported.
    static void clearExternalCache();

    // Forgets the remembered copy folders (tests).
    static void _resetRememberedFolders();

private:
    static QString _compressFolder(const QString &name, QString &remembered);
};
