/*
 * Tests the configuration, upload, speech synthesis, error report, learning record and
 * announcement routes over HTTP against a backend that the fixture starts. Most calls go through
 * the client, which posts JSON and hands back the parsed reply. Multipart uploads and requests
 * with a session header are built by hand on the fixture's network manager and waited for with
 * runUntil(). The expected configuration and account are read from the data files through
 * BackendData, so those checks follow the data when it is edited.
 */
#include <gtest/gtest.h>

#include "backend_client.h"
#include "backend_data.h"
#include "stand_in_backend.h"

#include <QHttpMultiPart>
#include <QJsonArray>
#include <QtEndian>

namespace {

// The global endpoints with the account endpoints beside them (the configuration reads sessions).
class GlobalEndpointsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(started);
        zt::addFoundationEndpoints(backend);
        zt::addGlobalEndpoints(backend);
    }

    struct Part
    {
        QByteArray name;
        QByteArray fileName; // empty: a plain field
        QByteArray contentType;
        QByteArray content;
    };
    // Posts the parts in the given order as one multipart form and returns the parsed envelope. No
    // content type is set on the request, since Qt writes the multipart header with its boundary
    // itself.
    QJsonObject postForm(const QList<Part> &parts)
    {
        auto *form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        for (const Part &part : parts) {
            QHttpPart field;
            // For the part "file" with "42_avatar.png" this ends up as form-data; name="file";
            // filename="42_avatar.png". A part without a file name stops after the name.
            QByteArray disposition = "form-data; name=\"" + part.name + "\"";
            if (!part.fileName.isEmpty())
                disposition += "; filename=\"" + part.fileName + "\"";
            field.setHeader(QNetworkRequest::ContentDispositionHeader, disposition);
            if (!part.contentType.isEmpty())
                field.setHeader(QNetworkRequest::ContentTypeHeader, part.contentType);
            field.setBody(part.content);
            form->append(field);
        }
        QNetworkRequest request(QUrl(backend.baseUrl() + QStringLiteral("/api/file/upload")));
        std::unique_ptr<QNetworkReply> reply(network.post(request, form));
        // The manager does not take ownership of the form, which has to live as long as the upload
        // reads from it. As a child of the reply it is deleted with the reply, at the end of this
        // function.
        form->setParent(reply.get());
        zt::runUntil([&] { return reply->isFinished(); });
        return QJsonDocument::fromJson(reply->readAll()).object();
    }
    // The JSON for the fileDetail part. Only the name and type vary, because these are what the
    // tests set against the file part; the other fields are filler of the right type.
    static QByteArray detail(const QString &fileName, const QString &mime)
    {
        return QJsonDocument(QJsonObject{{"fileName", fileName}, {"uploadCategory", "avatar"}, {"duration", 0},
                                         {"aspectRatio", 0.0}, {"mime", mime}})
            .toJson(QJsonDocument::Compact);
    }

    zt::StandInBackend backend;
    // The order of these members matters: the backend has to be started before the client below is
    // built from its baseUrl().
    const bool started = backend.start();
    zt::BackendClient client{backend.baseUrl()};
    QNetworkAccessManager network;
};

} // namespace

TEST_F(GlobalEndpointsTest, ConfigurationCarriesTheSignedInUserOnly)
{
    const QJsonObject anonymous = client.post(QStringLiteral("/api/app/config"), {});
    ASSERT_EQ(zt::codeOf(anonymous), 2000);
    const QJsonObject config = anonymous[QStringLiteral("data")].toObject();
    EXPECT_EQ(config, zt::BackendData::json(QStringLiteral("global/config.json")).toObject());
    // Not implied by the line above: it also fails if the data file itself ever gains a userDto.
    EXPECT_FALSE(config.contains(QStringLiteral("userDto")));

    const QJsonObject bear = zt::BackendData::json(QStringLiteral("foundation/accounts.json")).toArray().first().toObject();
    // The token comes from a real login through the account endpoints, which is why SetUp adds
    // them too.
    const QString token = client.login(bear[QStringLiteral("email")].toString(), bear[QStringLiteral("password")].toString())
                              [QStringLiteral("data")][QStringLiteral("sessionToken")].toString();
    // The same path as the anonymous call, sent by hand so that the session header can be set.
    QNetworkRequest request(QUrl(backend.baseUrl() + QStringLiteral("/api/app/config")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    request.setRawHeader("session-token", token.toUtf8());
    std::unique_ptr<QNetworkReply> reply(network.post(request, QByteArrayLiteral("{}")));
    zt::runUntil([&] { return reply->isFinished(); });
    const QJsonObject user = QJsonDocument::fromJson(reply->readAll())[QStringLiteral("data")][QStringLiteral("userDto")].toObject();
    EXPECT_EQ(user[QStringLiteral("email")], bear[QStringLiteral("email")]);
    EXPECT_EQ(user[QStringLiteral("sessionToken")].toString(), token);
    EXPECT_EQ(user[QStringLiteral("loginType")].toString(), QStringLiteral("email"));
}

TEST_F(GlobalEndpointsTest, UploadNeedsBothPartsNamingTheSameFile)
{
    // At most 64 bytes of a model file, labelled as a picture: the upload is accepted on its
    // declared name and type.
    const QByteArray png = zt::BackendData::bytes(QStringLiteral("foundation/model.bin")).left(64);
    const QJsonObject stored = postForm({{"file", "42_avatar.png", "image/png", png},
                                         {"fileDetail", {}, {}, detail(QStringLiteral("42_avatar.png"), QStringLiteral("image/png"))}});
    ASSERT_EQ(zt::codeOf(stored), 2000);
    EXPECT_EQ(stored[QStringLiteral("data")].toString(), backend.baseUrl() + QStringLiteral("/files/uploads/42_avatar.png"));
    // Served at its address from then on; a second upload of the name replaces the bytes.
    EXPECT_EQ(client.bytes(QStringLiteral("/files/uploads/42_avatar.png")), png);
    // Five bytes longer than the first upload, so serving the old content, or the new one cut to
    // the old length, is noticed.
    const QByteArray newer = png + "newer";
    ASSERT_EQ(zt::codeOf(postForm({{"file", "42_avatar.png", "image/png", newer},
                                   {"fileDetail", {}, {}, detail(QStringLiteral("42_avatar.png"), QStringLiteral("image/png"))}})),
              2000);
    EXPECT_EQ(client.bytes(QStringLiteral("/files/uploads/42_avatar.png")), newer);

    // Each of these two differs from the file part in one field only, so a refusal can be traced
    // to that field.
    const QByteArray otherName = detail(QStringLiteral("7_avatar.png"), QStringLiteral("image/png"));
    const QByteArray otherType = detail(QStringLiteral("42_avatar.png"), QStringLiteral("image/jpeg"));
    // Each case breaks one rule and keeps the others. In the text file and "../a.png" cases both
    // parts agree, so the refusal comes from the type (4002) or the name (2006), not from a
    // mismatch. The label in what is printed when a case fails.
    const struct
    {
        const char *what;
        QList<Part> parts;
        int code;
    } refused[] = {
        {"no detail", {{"file", "42_avatar.png", "image/png", png}}, 2006},
        {"no file", {{"fileDetail", {}, {}, detail(QStringLiteral("42_avatar.png"), QStringLiteral("image/png"))}}, 2006},
        {"another name", {{"file", "42_avatar.png", "image/png", png}, {"fileDetail", {}, {}, otherName}}, 2006},
        {"another type", {{"file", "42_avatar.png", "image/png", png}, {"fileDetail", {}, {}, otherType}}, 2006},
        {"not a picture", {{"file", "42_avatar.txt", "text/plain", "hi"},
                           {"fileDetail", {}, {}, detail(QStringLiteral("42_avatar.txt"), QStringLiteral("text/plain"))}}, 4002},
        {"a name that is no single path segment", {{"file", "../a.png", "image/png", png},
                                                   {"fileDetail", {}, {}, detail(QStringLiteral("../a.png"), QStringLiteral("image/png"))}}, 2006},
    };
    for (const auto &c : refused)
        EXPECT_EQ(zt::codeOf(postForm(c.parts)), c.code) << c.what;
    EXPECT_EQ(zt::codeOf(client.post(QStringLiteral("/api/file/upload"), {{"file", "x"}})), 2006) << "JSON instead of a form";
}

TEST_F(GlobalEndpointsTest, SynthesisPointsAtAPlayableWav)
{
    const QJsonObject body{{"text", "Привет"}, {"voice", "ru-RU-DmitryNeural"}, {"languageType", "ru"}, {"forceRegenerate", false}};
    // Has to be the first request with this body on the backend: the identical one after it is
    // expected to come from the cache.
    const QJsonObject first = client.post(QStringLiteral("/api/tts/synthesize"), body);
    ASSERT_EQ(zt::codeOf(first), 2000);
    EXPECT_FALSE(first[QStringLiteral("data")][QStringLiteral("fromCache")].toBool());
    EXPECT_TRUE(client.post(QStringLiteral("/api/tts/synthesize"), body)[QStringLiteral("data")][QStringLiteral("fromCache")].toBool());

    // The address is used as it stands, so the reply has to give a full URL and not just a path.
    QNetworkRequest request(QUrl(first[QStringLiteral("data")][QStringLiteral("audioUrl")].toString()));
    std::unique_ptr<QNetworkReply> reply(network.get(request));
    zt::runUntil([&] { return reply->isFinished(); });
    const QByteArray wav = reply->readAll();
    // An ASSERT because the length field is read straight from offset 40 below, which needs at
    // least 44 bytes. Greater than 44 also means that there is sound after the header.
    ASSERT_GT(wav.size(), 44);
    EXPECT_TRUE(wav.startsWith("RIFF"));
    EXPECT_EQ(wav.mid(8, 8), QByteArrayLiteral("WAVEfmt "));
    // A plain PCM header takes 12 bytes for RIFF, 24 for the format chunk and 8 for the data
    // chunk's name and length, 44 in all. The length sits in the last four, at offset 40, and has
    // to count exactly the bytes that follow.
    EXPECT_EQ(qFromLittleEndian<quint32>(wav.constData() + 40), quint32(wav.size() - 44));

    EXPECT_EQ(zt::codeOf(client.post(QStringLiteral("/api/tts/synthesize"), {{"text", "  "}, {"voice", "v"}, {"languageType", "ru"}})), 2006);
}

TEST_F(GlobalEndpointsTest, ErrorReportAndRecordUploadCheckTheirShapes)
{
    const QJsonObject report{{"errorMessage", "boom"}, {"stackTrace", "#0 main"}, {"ip", QJsonValue::Null},
                             {"versionName", "1.0.0"}, {"buildNumber", "7"}};
    EXPECT_EQ(zt::codeOf(client.post(QStringLiteral("/api/monitoring/frontend-errors/report"), report)), 2000);
    // A null ip is accepted above, a missing one is refused: the key itself is required.
    QJsonObject withoutIp = report;
    withoutIp.remove(QStringLiteral("ip"));
    EXPECT_EQ(zt::codeOf(client.post(QStringLiteral("/api/monitoring/frontend-errors/report"), withoutIp)), 2006);

    // wordIds and correctList run in parallel, one result for each word.
    const QJsonObject records{{"wordbookId", "wb-1"}, {"learningMode", "flashcard"}, {"wordIds", QJsonArray{"w1", "w2"}},
                              {"correctList", QJsonArray{true, false}}, {"review", false}};
    const QJsonObject accepted = client.post(QStringLiteral("/api/learning/updateRecords"), records);
    EXPECT_EQ(zt::codeOf(accepted), 2000);
    EXPECT_EQ(accepted[QStringLiteral("data")], QJsonValue(true));
    QJsonObject uneven = records;
    // Two words against one result: data turns from true to null.
    uneven[QStringLiteral("correctList")] = QJsonArray{true};
    EXPECT_EQ(client.post(QStringLiteral("/api/learning/updateRecords"), uneven)[QStringLiteral("data")], QJsonValue(QJsonValue::Null));
}

TEST_F(GlobalEndpointsTest, AnnouncementPagesArePlainPagesOfTheAskedStatus)
{
    // Pages count from 1. With size 2, a-103 is the first record of page 1 and a-100 the second of
    // page 2, so a-100 stands three places after a-103 in the published list.
    const QJsonObject first = client.post(QStringLiteral("/api/announcements/page"), {{"current", 1}, {"size", 2}, {"status", "published"}});
    // These replies are the page itself, without the code and data envelope of the other routes;
    // codeOf() is therefore not used here.
    EXPECT_FALSE(first.contains(QStringLiteral("code")));
    EXPECT_EQ(first[QStringLiteral("total")].toInt(), 16);
    const QJsonArray records = first[QStringLiteral("records")].toArray();
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(records[0][QStringLiteral("modelId")].toString(), QStringLiteral("a-103"));
    EXPECT_FALSE(records[0][QStringLiteral("createdAt")].toString().isEmpty());

    const QJsonObject last = client.post(QStringLiteral("/api/announcements/page"), {{"current", 2}, {"size", 2}, {"status", "published"}});
    EXPECT_EQ(last[QStringLiteral("records")][1][QStringLiteral("modelId")].toString(), QStringLiteral("a-100"));
    // The total counts only the asked status, and a size far above it is accepted.
    EXPECT_EQ(client.post(QStringLiteral("/api/announcements/page"), {{"current", 1}, {"size", 50}, {"status", "draft"}})
                  [QStringLiteral("total")].toInt(),
              1);
}
