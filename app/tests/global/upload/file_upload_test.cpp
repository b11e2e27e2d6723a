/*
 * Sends small pictures made in memory through FileUploadUtils to the fixture's backend and checks
 * the returned bean, the multipart form and the toasts. A test encodes a picture, writes it to a
 * file and awaits the upload, then reads the backend's record to see whether anything left and
 * under which name and type. The toast spy and the request record gather over a whole test, so a
 * test with several uploads either clears them or counts the total.
 */
#include <gtest/gtest.h>

#include "feature_test.h"
#include "global/services/user_manager.h"
#include "global/upload/file_upload_utils.h"
#include "global/upload/upload_api.h"
#include "utils/toast_utils.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSignalSpy>

using namespace std::chrono_literals;

namespace {

class FileUploadTest : public zt::FeatureTest
{
protected:
    void SetUp() override
    {
        // The base fixture comes up first and goes down last, so the toast wiring exists only
        // while it stands.
        zt::FeatureTest::SetUp();
        ToastUtils::resetForTest();
        ToastCenter::instance().attach(&toastHost);
        spy = std::make_unique<QSignalSpy>(&ToastCenter::instance(), &ToastCenter::toastRequested);
    }
    void TearDown() override
    {
        // ToastCenter is a singleton that outlives this fixture, so the host is detached while the
        // member is still alive.
        ToastCenter::instance().detach(&toastHost);
        zt::FeatureTest::TearDown();
    }

    static QByteArray encoded(const char *format, QSize size = QSize(24, 16))
    {
        QImage image(size, QImage::Format_RGB32);
        // A new QImage has uninitialised pixels; filling them gives the encoder defined content.
        image.fill(Qt::darkCyan);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, format);
        return bytes;
    }
    // Opening for writing truncates, so a name used again replaces the earlier file. The QFile
    // closes when this returns, which flushes the bytes before an upload reads them.
    QString written(const QString &name, const QByteArray &bytes)
    {
        const QString path = folders.root() + u'/' + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // The picked name is passed apart from the path, so a test can make the two disagree. A
    // refused upload still yields a bean, with status -1; no result at all within 10 seconds is a
    // failure of its own and gives a default bean.
    ImgUrlBean upload(const QString &path, const QString &pickedName)
    {
        auto result = zt::await(FileUploadUtils::uploadFile(path, PickedFile{pickedName, path}), 10s);
        EXPECT_TRUE(result);
        return result ? *result : ImgUrlBean{};
    }
    QStringList toasts() const
    {
        QStringList out;
        for (const auto &args : *spy)
            out << args[0].toMap()[QStringLiteral("message")].toString();
        return out;
    }
    // The "file" part's headers and the "fileDetail" JSON of the last upload.
    std::pair<QString, QJsonObject> lastForm() const
    {
        // With no upload recorded both halves come back empty, so the checks on them fail instead
        // of reading a missing request.
        const auto request = backend.lastFor(UploadApi::uploadPath);
        if (!request)
            return {};
        const QString body = QString::fromUtf8(request->body);
        // Each [^\r]* stops at the line end, so the match closes right after the type and endsWith
        // can test it. The quote after "file" keeps "fileDetail" from matching.
        static const QRegularExpression filePart(QStringLiteral("name=\"file\"[^\\r]*\\r\\nContent-Type: [^\\r]*"));
        // The JSON must follow the name header after one blank line; any other layout gives an
        // empty object.
        static const QRegularExpression detail(QStringLiteral("name=\"fileDetail\"\\r\\n\\r\\n(\\{[^\\r]*\\})"));
        return {filePart.match(body).captured(0),
                QJsonDocument::fromJson(detail.match(body).captured(1).toUtf8()).object()};
    }

    QObject toastHost;
    std::unique_ptr<QSignalSpy> spy;
};

} // namespace

TEST_F(FileUploadTest, ThreeMegabytesAreRefusedOneByteLessIsSent)
{
    zt::await(UserManager::_instance().saveLoginUserInfo(UserInfoBean{.userId = QStringLiteral("42")}));
    // A real picture padded after its end, as some cameras write them.
    QByteArray png = encoded("PNG");
    const QByteArray atLimit = png + QByteArray(FileUploadUtils::maxFileBytes - png.size(), '\0');
    // 3 * 1024 * 1024, so a changed limit stops the test here, before the uploads.
    ASSERT_EQ(atLimit.size(), 3145728);

    EXPECT_EQ(upload(written(QStringLiteral("big.png"), atLimit), QStringLiteral("me.png")).toJson().dump(),
              R"({"status":-1,"msg":"Upload Failed","storage":null})");
    EXPECT_EQ(toasts(), QStringList{QStringLiteral("文件太大了")});
    // The size is refused on the client: no request was made.
    EXPECT_EQ(backend.countFor(UploadApi::uploadPath), 0);

    // 3145727 bytes are one under the limit; divided by 1048576 that is 2.999999, which reads
    // "3.00" at two decimals.
    const ImgUrlBean sent = upload(written(QStringLiteral("me.png"), atLimit.chopped(1)), QStringLiteral("me.png"));
    EXPECT_EQ(sent.toJson().dump(), R"({"status":0,"msg":"Upload Success","storage":{"backendStorageUrl":")"
                                        + (backend.baseUrl() + QStringLiteral("/files/uploads/42_avatar.png")).toStdString()
                                        + R"(","width":24.0,"height":16.0,"fileSize":"3.00"}})");
    const auto [fileHeaders, detail] = lastForm();
    EXPECT_TRUE(fileHeaders.contains(QStringLiteral("filename=\"42_avatar.png\""))) << fileHeaders.toStdString();
    EXPECT_TRUE(fileHeaders.endsWith(QStringLiteral("Content-Type: image/png"))) << fileHeaders.toStdString();
    // QJsonObject sorts its keys and prints 0.0 as 0, so this compares the values only; the order
    // and the 0.0 are checked on the raw body below.
    EXPECT_EQ(QJsonDocument(detail).toJson(QJsonDocument::Compact),
              R"({"aspectRatio":0,"duration":0,"fileName":"42_avatar.png","mime":"image/png","uploadCategory":"avatar"})");
    // The file part comes first, its description after it with its members in their order.
    const QByteArray body = backend.lastFor(UploadApi::uploadPath)->body;
    const qsizetype filePart = body.indexOf("name=\"file\";");
    const qsizetype detailPart = body.indexOf("name=\"fileDetail\"");
    ASSERT_GE(filePart, 0);
    // A missing detail part gives -1 and fails here too, as filePart is at least 0.
    EXPECT_LT(filePart, detailPart);
    EXPECT_TRUE(body.contains(
        R"({"fileName":"42_avatar.png","uploadCategory":"avatar","duration":0,"aspectRatio":0.0,"mime":"image/png"})"));
}

TEST_F(FileUploadTest, NameAndTypeComeFromTheDecodedPicture)
{
    struct Case
    {
        const char *what;
        QByteArray content;
        const char *pickedName;
        const char *sentName; // empty: refused before sending
    };
    // No user is saved in this test, so the sent name begins with this id where the test above has
    // 42.
    const QString installation = UserManager::_instance().getUuid();
    // The cut-off png keeps its signature and header chunk, 33 bytes together, within its 60; it
    // still looks like a PNG, and only decoding the pixels shows that it is broken.
    const Case cases[] = {
        {"jpeg named png", encoded("JPEG"), "photo.png", "_avatar.jpg"},
        {"webp without extension", encoded("WEBP"), "photo", "_avatar.webp"},
        {"gif is not accepted", encoded("GIF"), "anim.gif", ""},
        {"text named png", "<script>alert(1)</script>", "evil.png", ""},
        {"cut-off png", encoded("PNG").left(60), "half.png", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The checks below expect exactly one toast and no request, so nothing may remain from the
        // case before.
        backend.clearRequests();
        spy->clear();
        time.advance(6s); // past the toast repeat window
        // The file is picked.bin in each case, so its extension says nothing about the content.
        const ImgUrlBean result = upload(written(QStringLiteral("picked.bin"), c.content), QString::fromLatin1(c.pickedName));
        if (*c.sentName) {
            EXPECT_EQ(result.status, 0);
            EXPECT_TRUE(lastForm().first.contains(QStringLiteral("filename=\"") + installation + QLatin1String(c.sentName)));
        } else {
            EXPECT_EQ(result.status, -1);
            EXPECT_EQ(toasts(), QStringList{QStringLiteral("上传失败")});
            EXPECT_EQ(backend.countFor(UploadApi::uploadPath), 0);
        }
    }
}

TEST_F(FileUploadTest, RefusedUploadsFailWithAToast)
{
    const QString path = written(QStringLiteral("me.png"), encoded("PNG"));
    // The reply is a proper envelope that reports failure; the upload must turn it into status -1.
    backend.setFault(UploadApi::uploadPath, zt::StandInFault{.body = QByteArray(R"({"success":false,"code":500,"message":"x","data":null})")});
    EXPECT_EQ(upload(path, QStringLiteral("me.png")).status, -1);
    EXPECT_EQ(toasts(), QStringList{QStringLiteral("上传失败")});

    // A reply that is no envelope at all.
    backend.setFault(UploadApi::uploadPath, zt::StandInFault{.body = QByteArray("<html>bad gateway</html>")});
    time.advance(6s);
    EXPECT_EQ(upload(path, QStringLiteral("me.png")).status, -1);
    // The spy was not cleared, so the first toast is counted with the second.
    EXPECT_EQ(toasts().size(), 2);
}
