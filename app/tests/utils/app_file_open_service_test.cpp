/*
 * Creates small files in a temporary folder and checks, through an opener that records URLs,
 * whether the service opens the file itself or only its folder.
 */
#include <gtest/gtest.h>

#include "harness.h"
#include "utils/app_file_open_service.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

TEST(AppFileOpenServiceTest, OnlyDocumentsAreOpenedOthersShowTheirFolder)
{
    zt::FakeTime time;
    QTemporaryDir dir;
    QList<QUrl> opened;
    auto &service = AppFileOpenService::instance();
    service.setOpener([&](const QUrl &url) {
        opened << url;
        return true;
    });

    const QList<std::pair<const char *, bool>> cases{
        {"book.epub", true}, {"paper.PDF", true}, {"notes.txt", true}, {"pack.zip", true},
        {"photo.jpg", true}, {"voice.mp3", true}, {"setup.sh", false}, {"tool.desktop", false},
        {"program", false},  {"archive.tar.gz", false},
    };
    for (const auto &[name, document] : cases) {
        SCOPED_TRACE(name);
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
        file.close();
        // Emptied for each name, so the single URL expected below belongs to this file.
        opened.clear();
        const auto result = zt::await(service.openLocalFile(path));
        // Showing the folder counts as false: the result is true only when the file itself was
        // opened.
        EXPECT_EQ(result, std::optional(document));
        ASSERT_EQ(opened.size(), 1);
        EXPECT_EQ(opened[0].toLocalFile(), document ? path : QDir(dir.path()).absolutePath());
    }

    // A missing file opens nothing.
    opened.clear();
    EXPECT_EQ(zt::await(service.openLocalFile(dir.filePath("gone.pdf"))), std::optional(false));
    EXPECT_TRUE(opened.isEmpty());
    // The service is a shared instance and the recording opener refers to this test's locals, so
    // it must be replaced before they go away.
    service.setOpener({});
}
