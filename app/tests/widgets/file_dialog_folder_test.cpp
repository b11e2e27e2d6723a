// Where the file pickers open: the learner's home until a file is picked, then that file's folder.
#include <gtest/gtest.h>

#include "file_dialog_folder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

TEST(FileDialogFolder, OpensAtHomeThenWhereTheLastFileWasPicked)
{
    FileDialogFolder::forget();
    FileDialogFolder folder;
    int changes = 0;
    QObject::connect(&folder, &FileDialogFolder::folderChanged, [&] { ++changes; });
    EXPECT_EQ(folder.folder(), QUrl::fromLocalFile(QDir::homePath()));

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("books")));
    const QString books = dir.filePath(QStringLiteral("books"));
    QFile book(books + QStringLiteral("/war.epub"));
    ASSERT_TRUE(book.open(QIODevice::WriteOnly));
    book.close();

    folder.remember(QUrl::fromLocalFile(book.fileName()));
    EXPECT_EQ(folder.folder(), QUrl::fromLocalFile(books));
    EXPECT_EQ(changes, 1);
    // Another picker of the run opens there too.
    EXPECT_EQ(FileDialogFolder().folder(), QUrl::fromLocalFile(books));
    // A picked folder is taken itself; an address that is no local file changes nothing.
    folder.remember(QUrl::fromLocalFile(dir.path()));
    EXPECT_EQ(folder.folder(), QUrl::fromLocalFile(QDir(dir.path()).absolutePath()));
    folder.remember(QUrl(QStringLiteral("https://example.com/a.epub")));
    EXPECT_EQ(folder.folder(), QUrl::fromLocalFile(QDir(dir.path()).absolutePath()));
    EXPECT_EQ(changes, 2);

    // A folder gone since sends the picker home again.
    folder.remember(QUrl::fromLocalFile(book.fileName()));
    ASSERT_TRUE(QDir(books).removeRecursively());
    EXPECT_EQ(folder.folder(), QUrl::fromLocalFile(QDir::homePath()));
    FileDialogFolder::forget();
}
