#include "file_dialog_folder.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString &last()
{
    static QString folder;
    return folder;
}

} // namespace

FileDialogFolder::FileDialogFolder(QObject *parent) : QObject(parent) {}

QUrl FileDialogFolder::folder() const
{
    const QString folder = last();
    return QUrl::fromLocalFile(!folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QDir::homePath());
}

void FileDialogFolder::remember(const QUrl &picked)
{
    if (!picked.isLocalFile())
        return;
    const QFileInfo info(picked.toLocalFile());
    const QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    if (folder.isEmpty() || folder == last())
        return;
    last() = folder;
    emit folderChanged();
}

QString FileDialogFolder::lastFolder() { return last(); }

void FileDialogFolder::forget() { last().clear(); }
