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

    // The process-wide last folder (empty before the first pick), for the tests.
    static QString lastFolder();
    static void forget();

signals:
    void folderChanged();
};
