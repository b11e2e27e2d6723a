#pragma once

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// Where the file pickers open (AppFileDialog): the folder of the last file picked in this run, or
// the learner's home folder before the first pick.
class FileDialogFolder : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QUrl folder READ folder NOTIFY folderChanged)

public:
    explicit FileDialogFolder(QObject *parent = nullptr);

    QUrl folder() const;
    // A file was picked: the next picker opens in its folder (a folder picked is taken itself).
    Q_INVOKABLE void remember(const QUrl &picked);

    // The picker drawn inside the window (no system dialog) marks its selected row with a tint of
    // the highlight colour under text in the highlighted-text colour, white on near-white: the
    // row's text takes the ordinary text colour instead. `dialog` is the FileDialog, once shown.
    Q_INVOKABLE static void keepSelectionReadable(QObject *dialog);

    // The process-wide last folder (empty before the first pick), for the tests.
    static QString lastFolder();
    static void forget();

signals:
    void folderChanged();
};
