#include "file_dialog_folder.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QQmlProperty>
#include <QWindow>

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

void FileDialogFolder::keepSelectionReadable(QObject *dialog)
{
    if (!dialog)
        return;
    // The picker drawn in the window is an object of its own, not a child of the dialog: looked
    // for among the windows' objects.
    QList<QObject *> pickers = dialog->findChildren<QObject *>();
    for (QWindow *window : QGuiApplication::topLevelWindows())
        pickers += window->findChildren<QObject *>();
    for (QObject *child : std::as_const(pickers)) {
        if (!child->inherits("QQuickFileDialogImpl"))
            continue;
        const QColor text = QQmlProperty::read(child, QStringLiteral("palette.text")).value<QColor>();
        if (text.isValid())
            QQmlProperty::write(child, QStringLiteral("palette.highlightedText"), text);
    }
}
