#include <gtest/gtest.h>

#include "feature_test.h"

#include "modules/word_pronunciation/api/word_pronunciation_api.h"
#include "modules/word_pronunciation/pronunciation_recorder.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <qcoro/qcorotimer.h>

#include <chrono>

namespace {

Json parse(const char *text) { return Json::parse(text); }

} // namespace

TEST(WordPronunciationDecodeTest, ListRepliesOfEveryShape)
{
    const struct
    {
        const char *name;
        const char *body; // nullptr: no body
        int queryCode;
        qsizetype queryCount;
        std::optional<int> myListCode; // none: the envelope has no code
        qsizetype myListCount;
    } cases[] = {
        {"bare list", R"([{"id":1},{"id":2}])", 2000, 2, 2000, 2},
        {"data list", R"({"code":2000,"data":{"list":[{"id":1}]}})", 2000, 1, 2000, 1},
        {"data pronunciations", R"({"code":2000,"data":{"pronunciations":[{"id":1},{"id":2}]}})", 2000, 2, 2000, 2},
        {"data data", R"({"code":2000,"data":{"data":[{"id":1}]}})", 2000, 1, 2000, 1},
        {"data is a list", R"({"data":[{"id":1}]})", 2000, 1, std::nullopt, 1},
        {"no data", R"({"success":true})", 2000, 0, std::nullopt, 0},
        {"server failure", R"({"code":5000,"message":"x","data":{}})", 5000, 0, 5000, 0},
        {"data a number", R"({"code":2000,"data":3})", -1, 0, 2000, 0},
        {"a text", R"("oops")", -1, 0, -1, 0},
        {"no body", nullptr, -1, 0, -1, 0},
    };
    for (const auto &c : cases) {
        const Json body = c.body ? parse(c.body) : Json();
        const auto query = WordPronunciationApi::decodeQueryReply(body);
        ASSERT_TRUE(query.code) << c.name;
        EXPECT_EQ(*query.code, c.queryCode) << c.name;
        EXPECT_EQ(query.data->pronunciations.size(), c.queryCount) << c.name;
        const auto myList = WordPronunciationApi::decodeMyListReply(body);
        EXPECT_EQ(myList.code ? std::optional<int>(int(*myList.code)) : std::nullopt, c.myListCode) << c.name;
        EXPECT_EQ(myList.data->pronunciations.size(), c.myListCount) << c.name;
    }
    EXPECT_EQ(*WordPronunciationApi::decodeQueryReply(Json()).message, QStringLiteral("数据为空"));
    EXPECT_EQ(*WordPronunciationApi::decodeQueryReply(parse("5")).message, QStringLiteral("数据格式错误"));
    // A recording with a value of the wrong type fails the whole reply.
    EXPECT_THROW(WordPronunciationApi::decodeQueryReply(parse(R"([{"id":"1"}])")), DecodeError);
    EXPECT_THROW(WordPronunciationApi::decodeQueryReply(parse(R"([{"id":1,"user":{"id":7}}])")), DecodeError);
}

TEST(WordPronunciationDecodeTest, OwnerFieldsNameAndJson)
{
    const auto model = WordPronunciationModel::fromJson(parse(
        R"({"id":5,"word_id":"w","user_name":"top","audio_url":"/a.ogg","duration":3,"upload_time":"2026-11-02T08:30:00Z",
            "user":{"nickname":"小熊","username":"ignored","avatar":"/av.png","id":"10086"},"is_mine":true})"));
    EXPECT_EQ(model.username, QStringLiteral("top"));
    EXPECT_EQ(model.nickname, QStringLiteral("小熊"));
    EXPECT_EQ(model.avatar, QStringLiteral("/av.png"));
    EXPECT_EQ(model.userId, QStringLiteral("10086"));
    EXPECT_EQ(model.wordId, QStringLiteral("w"));
    ASSERT_TRUE(model.uploadTime);
    EXPECT_EQ(model.displayName(), QStringLiteral("小熊"));
    EXPECT_EQ(model.toJson().dump(),
              R"({"id":5,"wordId":"w","userId":"10086","username":"top","nickname":"小熊","avatar":"/av.png","audioUrl":"/a.ogg","duration":3,"uploadTime":"2026-11-02T08:30:00.000Z","isMine":true})");

    const auto plain = WordPronunciationModel::fromJson(parse(R"({"nickname":"","username":"anna"})"));
    EXPECT_EQ(plain.displayName(), QStringLiteral("anna"));
    EXPECT_EQ(plain.toJson().dump(), R"({"wordId":"","username":"anna","nickname":"","audioUrl":""})");
    EXPECT_EQ(WordPronunciationModel::fromJson(parse("{}")).displayName(), QStringLiteral("匿名用户"));
    EXPECT_FALSE(WordPronunciationModel::fromJson(parse(R"({"uploadTime":"yesterday"})")).uploadTime);
    const auto copy = plain.copyWith(std::nullopt, QStringLiteral("Аня"), std::nullopt, true);
    EXPECT_EQ(copy.displayName(), QStringLiteral("Аня"));
    EXPECT_EQ(copy.username, QStringLiteral("anna"));
}

TEST(WordPronunciationDecodeTest, UploadTimeIsTheValuesTextReadAsIso)
{
    const auto utc = [](int hour, int minute) { return QDateTime(QDate(2026, 11, 2), QTime(hour, minute), Qt::UTC); };
    const struct
    {
        const char *json;
        std::optional<QDateTime> expected;
    } cases[] = {
        {R"({"uploadTime":"2026-11-02T08:30:00Z"})", utc(8, 30)},
        {R"({"uploadTime":"2026-11-02T16:30:00+08:00"})", utc(8, 30)},
        // The basic form of the same time.
        {R"({"uploadTime":"20261102T083000Z"})", utc(8, 30)},
        {R"({"upload_time":"2026-11-02 08:30:00"})", QDateTime(QDate(2026, 11, 2), QTime(8, 30), Qt::LocalTime)},
        {R"({"uploadTime":"2026-11-02T09:00:00Z","upload_time":"2026-11-02T08:30:00Z"})", utc(9, 0)},
        // A value that is no text is read as its text: no date, and the recording still decodes.
        {R"({"uploadTime":1730536200000})", std::nullopt},
        {R"({"uploadTime":"yesterday"})", std::nullopt},
    };
    for (const auto &c : cases) {
        std::optional<WordPronunciationModel> model;
        EXPECT_NO_THROW(model = WordPronunciationModel::fromJson(parse(c.json))) << c.json;
        ASSERT_TRUE(model) << c.json;
        EXPECT_EQ(model->uploadTime, c.expected) << c.json;
    }
}

TEST(WordPronunciationRecorderTest, MediaBackendEncodesAacInMpeg4)
{
    EXPECT_TRUE(QtPronunciationRecorder::supportsAacInMpeg4())
        << "Qt Multimedia lists no AAC encoder for MPEG-4 (GStreamer's libav plug-ins missing?)";
}

namespace {

QCoro::Task<std::optional<QString>> recordBriefly(QtPronunciationRecorder *recorder, QString path)
{
    recorder->start(path, PronunciationRecordingSettings{});
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(1500);
    co_await timer;
    auto stop = recorder->stop();
    co_return co_await stop;
}

} // namespace

TEST(WordPronunciationRecorderTest, ARealRecordingIsAacInMpeg4)
{
    QtPronunciationRecorder recorder;
    if (!recorder.hasPermission())
        GTEST_SKIP() << "no capture device or virtual source on this machine";
    QTemporaryDir dir;
    const auto written = zt::await(recordBriefly(&recorder, dir.filePath(QStringLiteral("pronunciation_1.m4a"))),
                                   std::chrono::seconds(15));
    ASSERT_TRUE(written && *written);
    QFile file(**written);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_EQ(bytes.mid(4, 4), QByteArray("ftyp"));
    EXPECT_TRUE(bytes.contains("mp4a"));
}

namespace {

class WordPronunciationApiTest : public zt::FeatureTest
{
protected:
    QString file(const QString &name, qint64 size)
    {
        const QString path = folders.root() + u'/' + name;
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.resize(size);
        return path;
    }
    HttpResponse<ApiResponse<Json>> upload(const QString &path, std::optional<int> duration, const QString &wordId)
    {
        WordPronunciationApi api;
        return *zt::await(api.uploadPronunciation(path, duration, {}, wordId));
    }
};

} // namespace

TEST_F(WordPronunciationApiTest, UploadChecksSizeAndTypeBeforeSending)
{
    const QString uploadPath = WordPronunciationApi::uploadPath;
    backend.setFault(uploadPath, zt::StandInFault{.body = QByteArray(R"({"code":2000,"message":"ok"})")});
    const QString word = QStringLiteral("dd505c2a24c52eacdeae625d");

    EXPECT_EQ(upload(file("limit.m4a", 10485760), 2, word).statusCode, 200);
    EXPECT_EQ(backend.countFor(uploadPath), 1);
    // The word id first, then the seconds.
    EXPECT_EQ(backend.lastFor(uploadPath)->query.toString(), QStringLiteral("wordId=") + word + QStringLiteral("&duration=2"));
    const auto tooBig = upload(file("big.m4a", 10485761), 2, word);
    EXPECT_EQ(tooBig.statusCode, 2201);
    EXPECT_EQ(tooBig.statusMessage, QStringLiteral("文件过大"));
    EXPECT_EQ(*tooBig.data->message, QStringLiteral("文件大小不能超过10MB"));
    const auto flac = upload(file("a.flac", 10), 2, word);
    EXPECT_EQ(flac.statusCode, 2202);
    EXPECT_EQ(*flac.data->message, QStringLiteral("仅支持 MP3、WAV、M4A、AAC、OGG 格式"));
    EXPECT_EQ(upload(folders.root() + QStringLiteral("/missing.m4a"), 2, word).statusCode, 2200);
    EXPECT_EQ(backend.countFor(uploadPath), 1);

    EXPECT_EQ(upload(file("UPPER.M4A", 10), std::nullopt, word).statusCode, 200);
    const auto sent = backend.lastFor(uploadPath);
    ASSERT_TRUE(sent);
    EXPECT_TRUE(sent->body.contains("Content-Type: audio/mp4"));
    EXPECT_TRUE(sent->body.contains("filename=\"UPPER.M4A\""));
    EXPECT_FALSE(sent->query.hasQueryItem(QStringLiteral("duration")));
    EXPECT_EQ(sent->query.queryItemValue(QStringLiteral("wordId")), word);
}

TEST_F(WordPronunciationApiTest, UploadQueryValuesAreEncoded)
{
    const QString uploadPath = WordPronunciationApi::uploadPath;
    backend.setFault(uploadPath, zt::StandInFault{.body = QByteArray(R"({"code":2000})")});
    const QString hostile = QStringLiteral("a&duration=999#x");
    upload(file("a.ogg", 10), 4, hostile);
    const auto sent = backend.lastFor(uploadPath);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->query.queryItemValue(QStringLiteral("wordId"), QUrl::FullyDecoded), hostile);
    EXPECT_EQ(sent->query.allQueryItemValues(QStringLiteral("duration")), QStringList{QStringLiteral("4")});
}

TEST_F(WordPronunciationApiTest, BodiesAndFailedQueries)
{
    WordPronunciationApi api;
    const auto page = zt::await(api.getWordPronunciations(QStringLiteral("09265d344fe6720780fae6df"), 2));
    ASSERT_TRUE(page);
    EXPECT_EQ(backend.lastFor(WordPronunciationApi::wordQueryPath)->body,
              QByteArray(R"({"wordId":"09265d344fe6720780fae6df","page":2,"pageSize":20})"));
    EXPECT_EQ(page->data->data->pronunciations.size(), 5);

    zt::await(api.deletePronunciation(42));
    EXPECT_EQ(backend.lastFor(WordPronunciationApi::deletePath)->body, QByteArray(R"({"pronunciationId":42})"));

    backend.setFault(WordPronunciationApi::wordQueryPath, zt::StandInFault{.body = QByteArray(R"([{"id":"x"}])")});
    const auto broken = zt::await(api.getWordPronunciations(QStringLiteral("w"), 1));
    ASSERT_TRUE(broken);
    EXPECT_EQ(broken->statusCode, 500);
    EXPECT_EQ(broken->data->code, 500);
    EXPECT_TRUE(broken->data->data->pronunciations.isEmpty());
}
