/*
 * Checks file kinds, cache paths, cache clearing, picture compression and image size lookup, using
 * real files in temporary folders. The remembered folders and the compressor are state shared by
 * the whole process, so the fixture resets them and no test sees what another left behind.
 * Coroutines are run to their end by the awaiting helper. Where an exception is expected, a small
 * wrapper coroutine catches it and passes the outcome out through a reference.
 */
#include <gtest/gtest.h>

#include "harness.h"
#include "utils/asset_utils.h"
#include "utils/file_utils.h"
#include "base/image_utils.h"

#include "folders.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QRandomGenerator>

namespace {

class FileUtilsTest : public ::testing::Test
{
protected:
    void SetUp() override { FileUtils::_resetRememberedFolders(); }
    void TearDown() override
    {
        FileUtils::_resetRememberedFolders();
        // A compressor set by a test refers to that test's locals, so it must not stay in place
        // after the test ends.
        ImageUtils::setCompressor({});
    }
    // Creates the parent folders as well, so a nested path can be given directly. A failed
    // assertion in here ends only this helper, not the test that called it.
    static void touch(const QString &path, const QByteArray &content = "x")
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // A picture that does not compress well, so a smaller copy really is smaller.
    static QString noisyPicture(const QString &path, int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        // The fixed seed gives the same pixels on each run, so the compressed sizes do not vary
        // from run to run.
        QRandomGenerator random(7);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.setPixel(x, y, random.generate() | 0xFF000000u);
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and so cannot
        // be used in a function that returns one.
        EXPECT_TRUE(image.save(path));
        return path;
    }

    zt::FakeTime time;
    zt::TempFolders folders;
};

TEST_F(FileUtilsTest, KindsFollowTheLowerCasedExtension)
{
    struct Case
    {
        const char *path;
        bool image, video, webp;
    };
    // Only the part after the last dot decides: "picture.png.exe" is no picture, and "gif" without
    // a dot has no extension at all. A webp file counts as an image too.
    const QList<Case> cases{
        {"a.jpeg", true, false, false},          {"DCIM/IMG_01.JPG", true, false, false},
        {"holiday.photo.WEBP", true, false, true}, {"scan.bmp", true, false, false},
        {"clip.final.avi", false, true, false},  {"movie.MOV", false, true, false},
        {"phone.3gp", false, true, false},       {"notes.txt", false, false, false},
        {"gif", false, false, false},            {"mp4", false, false, false},
        {"picture.png.exe", false, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(FileUtils::isImage(c.path), c.image);
        EXPECT_EQ(FileUtils::isVideo(c.path), c.video);
        EXPECT_EQ(FileUtils::isWebp(c.path), c.webp);
    }
}

TEST_F(FileUtilsTest, CompressedCopyPathsLiveInTheCacheFolders)
{
    const QString cache = FileUtils::getCacheDirectory();
    EXPECT_EQ(QFileInfo(cache).absolutePath(), QDir(zf::Folders::support()).absolutePath());
    // The copy's name is cut at the first dot, so "holiday.photo.WEBP" becomes "holiday". Webp
    // turns into png and avi into mp4, while jpeg and PNG keep their extension, upper case
    // included.
    const QList<std::pair<const char *, QString>> cases{
        {"/home/u/Pictures/holiday.photo.WEBP", cache + "/compressImgDir/holiday.png"},
        {"/home/u/Videos/clip.final.avi", cache + "/compressVideoDir/clip.mp4"},
        {"/tmp/a.jpeg", cache + "/compressImgDir/a.jpeg"},
        {"relative/face.PNG", cache + "/compressImgDir/face.PNG"},
    };
    for (const auto &[file, expected] : cases) {
        SCOPED_TRACE(file);
        EXPECT_EQ(zt::await(FileUtils::getCompressFilePath(file)), std::optional(expected));
        // Asking for a path also creates its folder, so a caller can write the copy straight away.
        EXPECT_TRUE(QFileInfo(expected).absoluteDir().exists());
    }

    for (const char *refused : {"notes.txt", "archive.tar.gz", "gif"}) {
        SCOPED_TRACE(refused);
        QString error;
        // The file name and the output are parameters, not captures: the lambda is a temporary
        // that dies after this statement, while parameters live on in the coroutine frame. The
        // referenced error outlives the task, which is awaited below.
        auto task = [](QString file, QString &out) -> QCoro::Task<bool> {
            try {
                co_await FileUtils::getCompressFilePath(file);
            } catch (const std::exception &e) {
                out = QString::fromUtf8(e.what());
            }
            co_return true;
        }(QString::fromLatin1(refused), error);
        zt::await(std::move(task));
        EXPECT_EQ(error, "不支持的文件格式");
    }
}

TEST_F(FileUtilsTest, ClearingEmptiesOnlyTheCacheFolderAndCompressingStillWorksAfterwards)
{
    // These three lie outside the cache: two beside it in the support folder and one in the
    // temporary folder. All must survive the clearing.
    const QString support = zf::Folders::support();
    const QString preferences = support + "/preferences.json";
    const QString log = support + "/log/01-01_10_00.txt";
    const QString scratch = zf::Folders::temporary() + "/share_poster.png";
    touch(preferences, "{}");
    touch(log);
    touch(scratch);
    const QString copy = *zt::await(FileUtils::getCompressFilePath("/x/face.jpg"));
    touch(copy);
    // A nested folder and a dot file, because a clearing that removed only plain top-level files
    // would miss them.
    touch(FileUtils::getCacheDirectory() + "/nested/deeper/file.bin");
    touch(FileUtils::getCacheDirectory() + "/.hidden");

    FileUtils::clearExternalCache();
    zt::processEvents();

    // Hidden entries are asked for explicitly; without that flag a leftover ".hidden" would go
    // unnoticed.
    EXPECT_TRUE(QDir(FileUtils::getCacheDirectory()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    EXPECT_TRUE(QFile::exists(preferences));
    EXPECT_TRUE(QFile::exists(log));
    EXPECT_TRUE(QFile::exists(scratch));

    // The remembered copy folder was deleted with the cache; the next path makes it again.
    const QString again = *zt::await(FileUtils::getCompressFilePath("/x/face.jpg"));
    EXPECT_EQ(again, copy);
    EXPECT_TRUE(QFileInfo(again).absoluteDir().exists());
}

TEST_F(FileUtilsTest, CompressionScalesTo720AndKeepsOnlySmallerCopies)
{
    const QString dir = folders.root();
    const QString wide = noisyPicture(dir + "/wide.png", 1080, 200);
    const QString narrow = noisyPicture(dir + "/narrow.png", 500, 200);

    EXPECT_EQ(zt::await(ImageUtils::compressImg(wide, dir + "/wide_copy.jpg")), std::optional(true));
    // Scaled to 720 wide with its proportions kept: 200 * 720 / 1080 = 133.3, giving 133.
    EXPECT_EQ(QImageReader(dir + "/wide_copy.jpg").size(), QSize(720, 133));
    EXPECT_EQ(zt::await(ImageUtils::compressImg(narrow, dir + "/narrow_copy.jpg")), std::optional(true));
    // A picture narrower than 720 keeps its width; it is not enlarged.
    EXPECT_EQ(QImageReader(dir + "/narrow_copy.jpg").size().width(), 500);

    // What the compressor is asked for, and what happens with its answer.
    int askedWidth = 0;
    struct Case
    {
        const char *name;
        std::function<bool(const QString &, const QString &)> compressor;
        bool result;
    };
    const QList<Case> cases{
        {"copy exactly as large as the source",
         [](const QString &source, const QString &target) { return QFile::copy(source, target); }, false},
        {"copy larger than the source",
         [](const QString &source, const QString &target) {
             // Copies the source and adds three bytes, then reports success, so the refusal has to
             // come from comparing the sizes.
             QFile::copy(source, target);
             QFile file(target);
             file.open(QIODevice::Append);
             return file.write("pad") == 3;
         },
         false},
        {"compressor gives nothing", [](const QString &, const QString &) { return false; }, false},
        {"compressor reports a copy that is not there", [](const QString &, const QString &) { return true; }, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString target = dir + "/copy.png";
        // QFile::copy does not overwrite, so a file left at the target would make the copying
        // cases fail for the wrong reason.
        QFile::remove(target);
        ImageUtils::setCompressor([&](const QString &source, const QString &t, int width) {
            askedWidth = width;
            return c.compressor(source, t);
        });
        EXPECT_EQ(zt::await(ImageUtils::compressImg(wide, target)), std::optional(c.result));
        EXPECT_EQ(askedWidth, 720);
        // A refused copy must not stay on disk, whether the compressor wrote one or not.
        EXPECT_FALSE(QFile::exists(target));
    }

    // A source that is no picture, or missing, gives false without throwing.
    touch(dir + "/fake.jpg", "not a picture");
    EXPECT_EQ(zt::await(ImageUtils::compressImg(dir + "/fake.jpg", dir + "/c1.jpg")), std::optional(false));
    EXPECT_EQ(zt::await(ImageUtils::compressImg(dir + "/missing.jpg", dir + "/c2.jpg")), std::optional(false));
}

TEST_F(FileUtilsTest, SizesComeFromAssetsOrFilesByThePathsPrefix)
{
    // Both paths exist as files under the working folder; only the second is read from there.
    const QString previous = QDir::currentPath();
    // Relative paths are resolved against the working folder, which belongs to the whole process,
    // hence the restoring at the end.
    QDir::setCurrent(folders.root());
    QDir().mkpath("assets/img");
    // Width and height differ in both pictures, so swapping them would show.
    QImage qr(12, 34, QImage::Format_RGB32);
    qr.fill(Qt::black);
    ASSERT_TRUE(qr.save("assets/img/qr.png"));
    QDir().mkpath("lib/assets/images");
    QImage logo(64, 48, QImage::Format_RGB32);
    logo.fill(Qt::red);
    ASSERT_TRUE(logo.save("lib/assets/images/app_logo_4x.jpg"));

    // Turns an exception into an empty size, so both outcomes can be compared as plain values.
    auto sizeOf = [](QString path) -> std::optional<QSizeF> {
        std::optional<QSizeF> size;
        auto task = [](QString p, std::optional<QSizeF> &out) -> QCoro::Task<bool> {
            try {
                out = co_await AssetUtils::getImageSizeFromPath(p);
            } catch (const std::exception &) {
            }
            co_return true;
        }(path, size);
        zt::await(std::move(task));
        return size;
    };
    EXPECT_EQ(sizeOf("lib/assets/images/app_logo_4x.jpg"), std::optional(QSizeF(64, 48)));
    EXPECT_EQ(sizeOf("assets/img/qr.png"), std::nullopt) << "an asset path must not be read from the file system";
    QDir::setCurrent(previous);
}

TEST_F(FileUtilsTest, BytesThatAreNoPictureEndWithAnError)
{
    bool failed = false;
    auto task = [](bool &out) -> QCoro::Task<bool> {
        try {
            // The bytes start with the GIF signature but hold no valid picture after it, so
            // recognising the format alone is not enough to pass.
            co_await AssetUtils::getImageSizeFromBytes(QByteArray("GIF89a but not really"));
        } catch (const std::exception &) {
            out = true;
        }
        co_return true;
    }(failed);
    // Makes sure that the wrapper ran to its end, so the flag below reflects a finished call.
    ASSERT_TRUE(zt::await(std::move(task)).has_value());
    EXPECT_TRUE(failed);
}

} // namespace
