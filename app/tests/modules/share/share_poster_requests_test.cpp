// What each poster request puts into its record, the share text, and the pipeline's outcomes:
// a poster file shared and kept in the temporary folder, the text alone when the capture yields nothing, a failing
// share sheet only logged.
#include "share_test_support.h"

#include "modules/share/share_poster_widget.h"

#include "base/api/api.h"
#include "base/image_utils.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QFileInfo>

namespace {

using share_test::ShareFixture;

// Returns the texts in row order, so comparing the list checks the order of the rows as well as
// their content.
QStringList values(const SharePosterData &data)
{
    QStringList list;
    for (const auto &row : data.stats)
        list << row.second;
    return list;
}

// The counterpart of values(): comparing both lists against one record pins which label stands
// beside which figure.
QStringList labels(const SharePosterData &data)
{
    QStringList list;
    for (const auto &row : data.stats)
        list << row.first;
    return list;
}

TEST(SharePosterRequests, StudyTimeTexts)
{
    const struct {
        int minutes;
        const char *checkIn;
        const char *statistics;
    } cases[] = {
        {0, "0分钟", "0.0 小时"},       {59, "59分钟", "1.0 小时"},    {60, "1小时0分钟", "1.0 小时"},
        {90, "1小时30分钟", "1.5 小时"}, {135, "2小时15分钟", "2.3 小时"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(SharePosterService::studyTimeText(c.minutes), QString::fromUtf8(c.checkIn)) << c.minutes;
        EXPECT_EQ(SharePosterService::studyHoursText(c.minutes), QString::fromUtf8(c.statistics)) << c.minutes;
    }
}

// Each known kind builds its own sentence around the value. An unknown or empty kind must still
// yield a subtitle, and the value 3 then appears nowhere in it.
TEST(SharePosterRequests, MilestoneSubtitleByKind)
{
    const struct {
        const char *kind;
        int value;
        const char *subtitle;
    } cases[] = {
        {"continuousDays", 30, "连续学习 30 天"},
        {"totalWords", 500, "累计学习 500 个单词"},
        {"masteryRate", 80, "掌握率达到 80%"},
        {"somethingNew", 3, "坚持不懈的学习者"},
        {"", 3, "坚持不懈的学习者"},
    };
    for (const auto &c : cases) {
        // The secondary colour comes first in the argument list and the main one second, so
        // swapping the two would go unnoticed by the compiler. The two colour checks below catch
        // it.
        const SharePosterData data = SharePosterService::milestoneData(
            0xFF00B894, 0xFFE17055, QStringLiteral("坚持不懈的学习者"), QStringLiteral("local_fire_department"),
            QStringLiteral("学习达人"), QString::fromUtf8(c.kind), c.value);
        EXPECT_EQ(data.subtitle, QString::fromUtf8(c.subtitle)) << c.kind;
        // The description has its own row whatever the kind is, so it is still there when the
        // subtitle is built from the value.
        EXPECT_EQ(data.stat(QStringLiteral("成就描述")), QStringLiteral("坚持不懈的学习者"));
        EXPECT_EQ(data.type, SharePosterType::milestoneAchievement);
        EXPECT_EQ(data.primaryColor, 0xFFE17055u) << "the colour is the main one";
        EXPECT_EQ(data.secondaryColor, 0xFF00B894u);
        EXPECT_EQ(data.footerText, QStringLiteral("🎉 解锁新成就，继续加油！"));
    }
}

// Maps the icon names stored with an achievement to the names the poster draws. A name without a
// mapping and a missing name both end at the trophy, so a new achievement still gets an icon.
TEST(SharePosterRequests, MilestoneIconNames)
{
    EXPECT_EQ(SharePosterWidget::milestoneIcon(QStringLiteral("local_fire_department")), QStringLiteral("flame"));
    EXPECT_EQ(SharePosterWidget::milestoneIcon(QStringLiteral("library_books")), QStringLiteral("books"));
    EXPECT_EQ(SharePosterWidget::milestoneIcon(QStringLiteral("star")), QStringLiteral("star"));
    EXPECT_EQ(SharePosterWidget::milestoneIcon(QStringLiteral("rocket")), QStringLiteral("trophy"));
    EXPECT_EQ(SharePosterWidget::milestoneIcon(std::nullopt), QStringLiteral("trophy"));
}

TEST(SharePosterRequests, LearningPosterRows)
{
    // The first argument is the number of correct answers and the fourth the number studied, the
    // reverse of the row order: 10 and 12 come out as "12 个", then "10 个". The percentage is
    // passed in, not computed here, and 83.333 is cut to one decimal.
    const SharePosterData review = SharePosterService::learningPosterData(10, true, QStringLiteral("俄语学习成就"), 12, 83.333);
    EXPECT_EQ(review.subtitle, QStringLiteral("复习完成"));
    EXPECT_EQ(labels(review), (QStringList{QStringLiteral("学习数量"), QStringLiteral("正确数量"), QStringLiteral("正确率")}));
    EXPECT_EQ(values(review), (QStringList{QStringLiteral("12 个"), QStringLiteral("10 个"), QStringLiteral("83.3%")}));
    // The footer is optional, and a learning record leaves it unset rather than empty.
    EXPECT_FALSE(review.footerText.has_value());

    // The flag selects the subtitle: true above gives 复习完成, false gives 学习完成. A whole percentage
    // keeps its decimal, so 85 reads "85.0%".
    const SharePosterData learn = SharePosterService::learningPosterData(17, false, QStringLiteral("俄语学习成就"), 20, 85);
    EXPECT_EQ(learn.subtitle, QStringLiteral("学习完成"));
    EXPECT_EQ(learn.stat(QStringLiteral("正确率")), QStringLiteral("85.0%"));
}

TEST(SharePosterRequests, StatisticsRowsInOrder)
{
    // The order of the arguments is not that of the rows: the word total, 512, is passed last but
    // listed first, and the level is passed first but listed last. The 90 minutes go through the
    // hours format and become "1.5 小时".
    const SharePosterData data = SharePosterService::statisticsData(QStringLiteral("B1 中级"), 12, 340, 25, 90, 512);
    EXPECT_EQ(data.title, QStringLiteral("我的学习统计"));
    EXPECT_EQ(data.subtitle, QStringLiteral("俄语学习进度报告"));
    EXPECT_EQ(labels(data), (QStringList{QStringLiteral("累计学习"), QStringLiteral("已掌握"), QStringLiteral("连续学习"),
                                         QStringLiteral("待复习"), QStringLiteral("学习时长"), QStringLiteral("学习等级")}));
    EXPECT_EQ(values(data), (QStringList{QStringLiteral("512 个单词"), QStringLiteral("340 个单词"), QStringLiteral("12 天"),
                                         QStringLiteral("25 个单词"), QStringLiteral("1.5 小时"), QStringLiteral("B1 中级")}));
    EXPECT_EQ(data.footerText, QStringLiteral("继续加油，一起进步！"));
}

using SharePosterRecordTest = ShareFixture;

// Signing in replaces the current user, and the records take the invite code from that user while
// they are built. The code is therefore no argument of either call.
TEST_F(SharePosterRecordTest, DailyCheckInAndInviteReadTheInviteCode)
{
    signIn(QStringLiteral("小熊"), QString());
    // The developer page's test poster.
    SharePosterData checkIn = SharePosterService::dailyCheckInData(7, 50, 30);
    EXPECT_EQ(checkIn.title, QStringLiteral("📚 今日学习打卡"));
    EXPECT_EQ(checkIn.subtitle, QStringLiteral("连续学习 7 天"));
    // The 7 days go into the subtitle alone; the rows hold the words, the time and the code. An
    // account without a code keeps the row and shows 暂无 in it.
    EXPECT_EQ(values(checkIn), (QStringList{QStringLiteral("50 个单词"), QStringLiteral("30分钟"), QStringLiteral("暂无")}));
    // The footer is optional, so this has to stop the test before the next line dereferences it.
    ASSERT_TRUE(checkIn.footerText);
    EXPECT_TRUE(checkIn.footerText->startsWith(QStringLiteral("和我一起学俄语吧！\n")));
    EXPECT_EQ(SharePosterService::inviteData().stat(QStringLiteral("我的邀请码")), QStringLiteral("暂无"));

    signIn(QStringLiteral("小熊"), QStringLiteral("ZK2026"));
    // The record is built again because the earlier one was made for the user without a code.
    checkIn = SharePosterService::dailyCheckInData(7, 50, 30);
    EXPECT_EQ(checkIn.stat(QStringLiteral("邀请码")), QStringLiteral("ZK2026"));
    const SharePosterData invite = SharePosterService::inviteData();
    EXPECT_EQ(invite.title, QStringLiteral("邀请好友一起学俄语"));
    EXPECT_EQ(invite.type, SharePosterType::inviteFriend);
    EXPECT_EQ(invite.stat(QStringLiteral("我的邀请码")), QStringLiteral("ZK2026"));
    EXPECT_EQ(invite.footerText, QStringLiteral("扫码下载ZorkamoAPP\n开启你的俄语学习之旅"));
}

// Compares whole texts, line breaks included, since the message is pasted as it stands into other
// apps. The invite line appears only for a user who has a code.
TEST_F(SharePosterRecordTest, ShareTextListsStatisticsOnlyForLearningPosters)
{
    // Gives the last line of both texts a known address; the setting has to be in place before the
    // text is built.
    Api::settings().downloadPageUrl = QStringLiteral("https://example.org/get");
    signIn(QStringLiteral("小熊"), QString());
    const QString learning = SharePosterService::_getShareText(
        SharePosterService::learningPosterData(10, true, QStringLiteral("俄语学习成就"), 12, 83.333));
    // With an empty invite code the 🎁 line is left out altogether, unlike the poster row, which
    // shows 暂无.
    EXPECT_EQ(learning, QStringLiteral("🎉 俄语学习成就\n\n📊 复习完成\n• 学习数量：12 个\n• 正确数量：10 个\n• 正确率：83.3%\n"
                                       "\nZorkamo｜一起高效学俄语！\n\n下载体验：https://example.org/get"));

    signIn(QStringLiteral("小熊"), QStringLiteral("ZK2026"));
    const QString statistics = SharePosterService::_getShareText(
        SharePosterService::statisticsData(QStringLiteral("B1"), 1, 2, 3, 4, 5));
    // Neither the subtitle nor any of the five figures is repeated for this kind, so the title is
    // followed directly by the blank lines and the closing part.
    EXPECT_EQ(statistics, QStringLiteral("🎉 我的学习统计\n\n\nZorkamo｜一起高效学俄语！\n\n🎁 我的邀请码：ZK2026\n"
                                         "\n下载体验：https://example.org/get"));
}

// --- the pipeline -------------------------------------------------------------------------------

using SharePosterPipelineTest = ShareFixture;

TEST_F(SharePosterPipelineTest, PosterIsSharedAsAFileOfExactSizeAndKeptAfterwards)
{
    signIn(QString(), QString()); // no avatar, no nickname, no invite code
    drive(SharePosterService::shareDailyCheckInPoster(7, 50, 30));

    // Stops here when nothing was shared, because front() on an empty list is undefined.
    ASSERT_EQ(sheet->requests.size(), 1);
    const ShareRequest &request = sheet->requests.front();
    EXPECT_EQ(request.subject, QStringLiteral("📚 今日学习打卡"));
    // The expected text is built by the same function under the same user, so this checks that the
    // pipeline hands it on unchanged; its wording is checked in the share text test.
    EXPECT_EQ(request.text, SharePosterService::_getShareText(SharePosterService::dailyCheckInData(7, 50, 30)));
    ASSERT_EQ(request.files.size(), 1);
    const QFileInfo file(request.files.front());
    EXPECT_EQ(file.absolutePath(), zf::Folders::temporary());
    EXPECT_TRUE(file.fileName().startsWith(QStringLiteral("share_poster_")));
    EXPECT_TRUE(file.fileName().endsWith(QStringLiteral(".png")));

    QImage shared;
    // fileBytes is indexed by request and then by file. It holds what the sheet was given at the
    // time of the share, which the comparison with the file further down relies on.
    ASSERT_TRUE(shared.loadFromData(sheet->fileBytes.front().front(), "PNG"));
    // The layout of 375 by 600 is rendered at three times its size: 375 × 3 = 1125 and 600 × 3 =
    // 1800.
    EXPECT_EQ(shared.size(), QSize(1125, 1800));
    // The file stays in the temporary folder once the share has ended, holding what was shared.
    EXPECT_EQ(posterFiles(), QStringList{file.fileName()});
    QFile kept(request.files.front());
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), sheet->fileBytes.front().front());
}

// A second share asked for while a poster is being made (a share button tapped twice) opens no
// second sheet; once the first has ended, the next share runs.
TEST_F(SharePosterPipelineTest, ASecondShareWhileAPosterIsOnItsWayIsIgnored)
{
    signIn(QStringLiteral("小熊"), QStringLiteral("ZK2026"));
    // A QCoro task starts running when it is called, so the first share is already under way when
    // the second is requested. Driving them afterwards only brings both to their end.
    auto first = SharePosterService::shareInvitePoster();
    auto second = SharePosterService::shareDailyCheckInPoster(7, 50, 30);
    drive(std::move(first));
    // The ignored share must still finish, otherwise its caller would wait for ever.
    drive(std::move(second));
    ASSERT_EQ(sheet->requests.size(), 1);
    // The two shares are of different kinds so that the subject tells which one got through.
    EXPECT_EQ(sheet->requests.front().subject, QStringLiteral("邀请好友一起学俄语"));

    // Shows that the block is lifted when the first share ends and does not outlast it.
    drive(SharePosterService::shareDailyCheckInPoster(7, 50, 30));
    ASSERT_EQ(sheet->requests.size(), 2);
    EXPECT_EQ(sheet->requests.back().subject, QStringLiteral("📚 今日学习打卡"));
}

TEST_F(SharePosterPipelineTest, EveryKindRendersAtExactlyThreeTimesItsSize)
{
    // This user has a nickname, a code and a relative avatar address, so the posters are also made
    // with the optional content filled in.
    signIn(QStringLiteral("小熊"), QStringLiteral("ZK2026"), QStringLiteral("/uploads/a.png"));
    drive(SharePosterService::shareLearningPoster(10, false, QStringLiteral("俄语学习成就"), 12, 83.3));
    drive(SharePosterService::shareStatisticsPoster(QStringLiteral("B1 中级"), 12, 340, 25, 90, 512));
    drive(SharePosterService::shareMilestonePoster(0xFF00B894, 0xFFE17055, QStringLiteral("连续学习一个月"),
                                                   QStringLiteral("local_fire_department"), QStringLiteral("坚持达人"),
                                                   QStringLiteral("continuousDays"), 30));
    drive(SharePosterService::shareInvitePoster());
    ASSERT_EQ(sheet->requests.size(), 4);
    for (int i = 0; i < 4; ++i) {
        QImage shared;
        // A poster that could not be captured would go out as text without a file, so the count is
        // checked before front() is used.
        ASSERT_EQ(sheet->fileBytes[i].size(), 1) << i;
        ASSERT_TRUE(shared.loadFromData(sheet->fileBytes[i].front(), "PNG")) << i;
        EXPECT_EQ(shared.size(), QSize(1125, 1800)) << i;
    }
}

TEST_F(SharePosterPipelineTest, FailedCaptureSharesTheTextAlone)
{
    signIn(QStringLiteral("小熊"), QStringLiteral("ZK2026"));
    // Replaces the capture step with one that yields no picture, which sends the pipeline down its
    // text-only path.
    SharePosterService::setCaptureForTesting([](const SharePosterWidget &) { return std::optional<QByteArray>(); });
    drive(SharePosterService::shareStatisticsPoster(QStringLiteral("B1"), 1, 2, 3, 90, 5));

    ASSERT_EQ(sheet->requests.size(), 1);
    EXPECT_TRUE(sheet->requests.front().files.isEmpty());
    EXPECT_EQ(sheet->requests.front().subject, QStringLiteral("我的学习统计"));
    EXPECT_TRUE(sheet->requests.front().text.contains(QStringLiteral("🎁 我的邀请码：ZK2026")));
    // Without a picture nothing may be written to the temporary folder either.
    EXPECT_TRUE(posterFiles().isEmpty());
}

TEST_F(SharePosterPipelineTest, FailingShareSheetIsOnlyLogged)
{
    signIn(QStringLiteral("小熊"), QString());
    // The sheet still records the request before it fails, which is why the requests can be
    // counted below.
    sheet->failWith = QStringLiteral("no sheet");
    drive(SharePosterService::shareInvitePoster());
    // The poster was offered once; its failure does not turn into a second, text-only share.
    ASSERT_EQ(sheet->requests.size(), 1);
    EXPECT_EQ(sheet->requests.front().files.size(), 1);
    // The poster file stays after a failed share just as it does after a successful one.
    EXPECT_EQ(posterFiles().size(), 1);
}

// Unlike the poster pipeline, which keeps a failure to itself, these calls report it to the
// caller, and the success callback must then stay silent.
TEST_F(SharePosterPipelineTest, ShareCallsHandTheirFailureToTheErrorCallback)
{
    sheet->failWith = QStringLiteral("share sheet gone");
    QString textError, fileError;
    bool succeeded = false;
    drive(ShareUtils::shareText(QStringLiteral("text"), QStringLiteral("subject"), [&] { succeeded = true; },
                                [&](const QString &e) { textError = e; }));
    // The callbacks are ordered differently here: the error callback directly follows the files
    // and the success callback comes last, while shareText takes success first. The message
    // expected below is the sheet's own, not one about the path.
    drive(ShareUtils::shareFiles({QStringLiteral("/nonexistent.png")}, [&](const QString &e) { fileError = e; },
                                 QStringLiteral("subject"), QStringLiteral("text"), [&] { succeeded = true; }));
    EXPECT_EQ(textError, QStringLiteral("share sheet gone"));
    EXPECT_EQ(fileError, QStringLiteral("share sheet gone"));
    EXPECT_FALSE(succeeded);

    sheet->failWith.reset();
    // The error callback may be left out.
    drive(ShareUtils::shareText(QStringLiteral("text"), QStringLiteral("subject"), [&] { succeeded = true; }));
    EXPECT_TRUE(succeeded);
}

// A picture that cannot be decoded is passed on as none (the poster then shows its placeholder).
TEST_F(SharePosterPipelineTest, DecodingGivesTheFirstFrameOrNothing)
{
    // Width and height differ so that exchanging them would show.
    QImage red(4, 3, QImage::Format_ARGB32);
    red.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && red.save(&buffer, "PNG"));

    const struct {
        const char *name;
        QByteArray bytes;
        std::optional<QSize> size;
    } cases[] = {
        {"png", png, QSize(4, 3)},
        {"not a picture", QByteArray("<html>404</html>"), std::nullopt},
        {"cut short", png.left(png.size() / 2), std::nullopt},
        {"empty", QByteArray(), std::nullopt},
    };
    for (const auto &c : cases) {
        // Starts with a picture in place, so an empty result can only come from the decoding and
        // not from a variable that was never written.
        std::optional<QImage> image = QImage(1, 1, QImage::Format_ARGB32);
        // The lambda captures nothing and takes its input as parameters, because a coroutine keeps
        // its parameters in its own frame, while captures live in the closure object.
        drive([](QByteArray bytes, std::optional<QImage> *out) -> QCoro::Task<void> {
            auto decode = SharePosterService::_decodeImageToUiImage(std::move(bytes));
            *out = co_await std::move(decode);
        }(c.bytes, &image));
        EXPECT_EQ(image.has_value(), c.size.has_value()) << c.name;
        // A size is compared only when a picture was both expected and obtained; the line above
        // already reports a mismatch between the two.
        if (image && c.size)
            EXPECT_EQ(image->size(), *c.size) << c.name;
    }
}

// A relative avatar address is a path on the backend: the stand-in serves the fixture account's
// picture there.
TEST_F(SharePosterPipelineTest, RelativeAvatarAddressIsDownloadedFromTheBackend)
{
    std::optional<QByteArray> bytes;
    drive([](std::optional<QByteArray> *out) -> QCoro::Task<void> {
        auto load = ImageUtils::getImageUint8ListFromUrl(QStringLiteral("/uploads/a.png"));
        *out = co_await std::move(load);
    }(&bytes));
    ASSERT_TRUE(bytes.has_value());
    QImage avatar;
    ASSERT_TRUE(avatar.loadFromData(*bytes, "PNG"));
    EXPECT_EQ(avatar.size(), QSize(96, 96));

    // Filled beforehand so that the check below proves the failed download cleared it.
    std::optional<QByteArray> missing = QByteArray("x");
    drive([](std::optional<QByteArray> *out) -> QCoro::Task<void> {
        auto load = ImageUtils::getImageUint8ListFromUrl(QStringLiteral("/uploads/nobody.png"));
        *out = co_await std::move(load);
    }(&missing));
    EXPECT_FALSE(missing.has_value());
}

} // namespace
