#include <gtest/gtest.h>

#include "harness.h"
#include "widgets/shaped_image.h"

#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QUrl>

namespace {

void writePicture(const QString &path, QSize size, const QDateTime &changed)
{
    QImage picture(size, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(path, "PNG"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(changed, QFileDevice::FileModificationTime));
}

// Loads `url` in a new item and answers it once its picture is read (or not).
std::unique_ptr<ShapedImage> loaded(const QUrl &url)
{
    auto item = std::make_unique<ShapedImage>();
    item->setSource(url);
    for (int turn = 0; turn < 50 && item->status() == ShapedImage::Loading; ++turn)
        zt::processEvents();
    return item;
}

} // namespace

// Local pictures are decoded once for the process; what is kept must not go stale or hide a
// failure.
TEST(ShapedImageTest, ALocalPictureIsReadOnceUntilItChangesAndAFailureSaysWhy)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("avatar.png"));
    const QDateTime first = QDateTime::currentDateTimeUtc().addSecs(-60);
    writePicture(path, QSize(4, 4), first);
    const QUrl url = QUrl::fromLocalFile(path);

    const auto one = loaded(url);
    const auto two = loaded(url);
    ASSERT_EQ(one->status(), ShapedImage::Ready);
    ASSERT_EQ(two->status(), ShapedImage::Ready);
    EXPECT_EQ(two->sourceSize(), QSize(4, 4));

    // Written anew (a new avatar saved under the same name): read again, by a new item and on reload.
    writePicture(path, QSize(8, 2), first.addSecs(30));
    EXPECT_EQ(loaded(url)->sourceSize(), QSize(8, 2));
    one->reload();
    for (int turn = 0; turn < 50 && one->status() == ShapedImage::Loading; ++turn)
        zt::processEvents();
    EXPECT_EQ(one->sourceSize(), QSize(8, 2));

    const auto missing = loaded(QUrl::fromLocalFile(dir.filePath(QStringLiteral("none.png"))));
    EXPECT_EQ(missing->status(), ShapedImage::Error);
    EXPECT_FALSE(missing->errorString().isEmpty());
    QFile::copy(path, dir.filePath(QStringLiteral("none.png")));
    EXPECT_EQ(loaded(QUrl::fromLocalFile(dir.filePath(QStringLiteral("none.png"))))->status(), ShapedImage::Ready)
        << "a file that could not be read is not kept as unreadable";
}
