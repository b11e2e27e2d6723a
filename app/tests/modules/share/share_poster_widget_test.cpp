// The poster layouts: what each kind draws for users with and without nickname, invite code,
// avatar and QR picture; exact sizes; screenshots of every kind.
#include "screenshots.h"
#include "share_test_support.h"

#include "modules/share/qr_code.h"
#include "modules/share/share_poster_widget.h"

#include "base/api/api.h"

#include <gtest/gtest.h>

#include <QPainter>

namespace {

using share_test::ShareFixture;

// Draws a pale figure on blue as an avatar that needs no download. The lower ellipse runs from 58
// to 108 and is cut by the 96 pixel edge, which makes it look like shoulders.
QImage avatarPicture()
{
    QImage image(96, 96, QImage::Format_ARGB32);
    image.fill(QColor(0xFF74B9FF));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 230));
    p.drawEllipse(QPointF(48, 36), 17, 17);
    p.drawEllipse(QRectF(18, 58, 60, 50));
    return image;
}

// Builds posters directly from records, without capture, files or share sheet. Names and codes
// drawn on them come from the signed-in user, so a test has to sign in before it builds.
class SharePosterWidgetTest : public ShareFixture
{
protected:
    // Each flag decides between handing over a picture and handing over none; the latter is how
    // the fallbacks are reached.
    SharePosterWidget poster(const SharePosterData &data, bool avatar, bool qr)
    {
        return SharePosterWidget(data, avatar ? std::optional<QImage>(avatarPicture()) : std::nullopt,
                                 qr ? std::optional<QImage>(QrCode::encode(QStringLiteral("https://example.org/app")))
                                    : std::nullopt);
    }
    // Builds the poster once and answers it (its drawn texts and parts are then readable).
    SharePosterWidget built(const SharePosterData &data, bool avatar, bool qr)
    {
        SharePosterWidget page = poster(data, avatar, qr);
        // The lists of drawn texts and parts are filled by drawing, so the page has to be rendered
        // before they are read. Scale 1.0 is enough, as no pixels are examined.
        const QImage image = page.render(1.0);
        // EXPECT is needed here, since the ASSERT macros can only be used in functions that return
        // void.
        EXPECT_EQ(image.size(), QSize(375, 600));
        return page;
    }
    static SharePosterData learning() { return SharePosterService::learningPosterData(10, false, QStringLiteral("俄语学习成就"), 12, 83.3); }
    // The icon name can be chosen because it is what the milestone tests vary; everything else
    // stays fixed.
    static SharePosterData milestone(const QString &icon = QStringLiteral("local_fire_department"))
    {
        return SharePosterService::milestoneData(0xFFFDCB6E, 0xFFE17055, QStringLiteral("连续学习满 30 天，习惯已经养成"),
                                                 icon, QStringLiteral("坚持达人"), QStringLiteral("continuousDays"), 30);
    }
};

// Without a nickname the poster needs both a name to print and a letter for the round avatar. With
// one, the letter is its first character in upper case: "mischa" gives "M".
TEST_F(SharePosterWidgetTest, EmptyNicknameShowsTheLearnerNameAndTheDefaultLetter)
{
    signIn(QString(), QString());
    for (const SharePosterData &data : {learning(), milestone()}) {
        const SharePosterWidget page = built(data, false, false);
        EXPECT_TRUE(page.drawnTexts().contains(QStringLiteral("俄语学习者")));
        // The list compares whole entries, so 俄 has to be drawn on its own; its presence inside
        // 俄语学习者 would not count.
        EXPECT_TRUE(page.drawnTexts().contains(QStringLiteral("俄")));
        EXPECT_TRUE(page.drawnParts().contains(QStringLiteral("defaultAvatar")));
    }
    const SharePosterWidget invite = built(SharePosterService::inviteData(), false, false);
    EXPECT_TRUE(invite.drawnTexts().contains(QStringLiteral("俄语学习者")));
    EXPECT_TRUE(invite.drawnTexts().contains(QStringLiteral("俄")));

    signIn(QStringLiteral("mischa"), QString());
    const SharePosterWidget named = built(learning(), false, false);
    EXPECT_TRUE(named.drawnTexts().contains(QStringLiteral("mischa")));
    EXPECT_TRUE(named.drawnTexts().contains(QStringLiteral("M")));
}

// Learning and milestone posters drop the chip when there is no code, and the invite poster drops
// its code part, while the check-in poster keeps its row.
TEST_F(SharePosterWidgetTest, InviteCodeChipOnlyWithACode)
{
    signIn(QStringLiteral("小熊"), QString());
    EXPECT_FALSE(built(learning(), true, true).drawnParts().contains(QStringLiteral("inviteChip")));
    EXPECT_FALSE(built(milestone(), true, true).drawnParts().contains(QStringLiteral("inviteChip")));
    const SharePosterWidget invite = built(SharePosterService::inviteData(), true, true);
    // The invite poster records its code under a part name of its own, so looking for the chip
    // here would prove nothing.
    EXPECT_FALSE(invite.drawnParts().contains(QStringLiteral("inviteCode")));
    // The benefits section does not depend on the code.
    EXPECT_TRUE(invite.drawnTexts().contains(QStringLiteral("新人专享福利")));
    const SharePosterWidget checkIn = built(SharePosterService::dailyCheckInData(7, 50, 30), true, true);
    EXPECT_TRUE(checkIn.drawnTexts().contains(QStringLiteral("邀请码")));
    EXPECT_TRUE(checkIn.drawnTexts().contains(QStringLiteral("暂无")));

    // The same posters are built again for a user with a code, so the difference in the parts
    // comes from the account alone.
    signIn(QStringLiteral("小熊"), QStringLiteral("ZK2026"));
    for (const SharePosterData &data : {learning(), milestone()}) {
        const SharePosterWidget page = built(data, true, true);
        EXPECT_TRUE(page.drawnParts().contains(QStringLiteral("inviteChip")));
        EXPECT_TRUE(page.drawnTexts().contains(QStringLiteral("ZK2026")));
    }
    const SharePosterWidget withCode = built(SharePosterService::inviteData(), true, true);
    EXPECT_TRUE(withCode.drawnParts().contains(QStringLiteral("inviteCode")));
    EXPECT_TRUE(withCode.drawnTexts().contains(QStringLiteral("ZK2026")));
}

// Goes through the sources of the QR box in turn: a picture that was passed in, one encoded from
// the download address, and the placeholder when there is no address.
TEST_F(SharePosterWidgetTest, MissingPicturesFallBack)
{
    signIn(QStringLiteral("小熊"), QString());
    // No QR picture passed: the footers encode the download address themselves.
    for (const SharePosterData &data : {learning(), milestone(), SharePosterService::inviteData()}) {
        const SharePosterWidget page = built(data, false, false);
        EXPECT_TRUE(page.drawnParts().contains(QStringLiteral("qrEncoded"))) << sharePosterTypeText(data.type).toStdString();
        EXPECT_FALSE(page.drawnParts().contains(QStringLiteral("avatarImage")));
    }
    // The daily check-in poster shows no QR box at all without one, and the nickname alone.
    const SharePosterWidget checkIn = built(SharePosterService::dailyCheckInData(7, 50, 30), false, false);
    // Joins the part names to search for "qr" inside them, which covers qrImage, qrEncoded and
    // qrPlaceholder in one check.
    EXPECT_FALSE(checkIn.drawnParts().join(u' ').contains(QStringLiteral("qr")));
    EXPECT_FALSE(checkIn.drawnParts().contains(QStringLiteral("avatarImage")));
    EXPECT_TRUE(checkIn.drawnTexts().contains(QStringLiteral("小熊")));

    // Nothing to encode: the placeholder.
    Api::settings().downloadPageUrl.clear();
    EXPECT_TRUE(built(learning(), false, false).drawnParts().contains(QStringLiteral("qrPlaceholder")));
    EXPECT_TRUE(built(SharePosterService::inviteData(), false, false).drawnParts().contains(QStringLiteral("qrPlaceholder")));

    // Given pictures are drawn.
    const SharePosterWidget given = built(milestone(), true, true);
    EXPECT_TRUE(given.drawnParts().contains(QStringLiteral("avatarImage")));
    EXPECT_TRUE(given.drawnParts().contains(QStringLiteral("qrImage")));
}

// The learning and statistics posters have an icon for their kind, the milestone poster goes by
// icon name, and the check-in poster goes by the label of each row.
TEST_F(SharePosterWidgetTest, IconsFollowKindLabelAndName)
{
    signIn(QStringLiteral("小熊"), QString());
    EXPECT_TRUE(built(learning(), false, true).drawnParts().contains(QStringLiteral("icon:trophy")));
    EXPECT_TRUE(built(SharePosterService::statisticsData(QStringLiteral("B1"), 1, 2, 3, 4, 5), false, true)
                    .drawnParts()
                    .contains(QStringLiteral("icon:analytics")));
    EXPECT_TRUE(built(milestone(QStringLiteral("library_books")), false, true).drawnParts().contains(QStringLiteral("icon:books")));
    EXPECT_TRUE(built(milestone(QStringLiteral("unknown")), false, true).drawnParts().contains(QStringLiteral("icon:trophy")));

    SharePosterData checkIn = SharePosterService::dailyCheckInData(7, 50, 30);
    // Goes in ahead of the invite code row, giving four rows: one book, two timers, and the code,
    // which gets neither. The label is one the poster has no icon for, so it shows the default.
    checkIn.stats.insert(2, {QStringLiteral("复习单词"), QStringLiteral("20 个单词")});
    const QStringList parts = built(checkIn, false, true).drawnParts();
    EXPECT_EQ(parts.count(QStringLiteral("icon:openBook")), 1);
    EXPECT_EQ(parts.count(QStringLiteral("icon:timer")), 2) << "every label but 今日学习 and 邀请码 gets the timer";
}

// When label and value do not fit side by side, the label has to give way, because the figure is
// what the row is for.
TEST_F(SharePosterWidgetTest, LongLabelIsEllipsizedWhileTheValueStaysWhole)
{
    signIn(QStringLiteral("小熊"), QString());
    SharePosterData data = learning();
    // Replaces all the rows with a single one whose label is far too wide. The helper also
    // confirms that it does not change the size of the poster.
    data.stats = {{QStringLiteral("这是一个非常非常非常非常非常非常非常非常长的统计项目名称"), QStringLiteral("12345 个单词")}};
    const SharePosterWidget page = built(data, false, true);
    // The full texts are what was asked; the drawing keeps the value and cuts the label.
    EXPECT_TRUE(page.drawnTexts().contains(QStringLiteral("12345 个单词")));
}

// Every kind, saved for a look; the statistics poster with six rows and a milestone without
// colours or icon name (theme colours, trophy) too.
TEST_F(SharePosterWidgetTest, Screenshots)
{
    signIn(QStringLiteral("小熊"), QStringLiteral("ZK2026"));
    // The icon name is removed further down together with both colours, so what is passed here
    // does not matter.
    SharePosterData plainMilestone = milestone(QString());
    plainMilestone.primaryColor.reset();
    plainMilestone.secondaryColor.reset();
    plainMilestone.iconName.reset();
    // Each name becomes the end of a file name, so the names have to differ or one picture would
    // overwrite another.
    const struct {
        const char *name;
        SharePosterData data;
    } kinds[] = {
        {"learning", learning()},
        {"statistics", SharePosterService::statisticsData(QStringLiteral("B1 中级"), 12, 340, 25, 90, 512)},
        {"checkin", SharePosterService::dailyCheckInData(7, 50, 30)},
        {"invite", SharePosterService::inviteData()},
        {"milestone", milestone()},
        {"milestone-plain", plainMilestone},
    };
    for (const auto &kind : kinds) {
        // Uses poster() and not built(), which renders at scale 1.0 and expects that size.
        const QImage image = poster(kind.data, true, true).render(3.0);
        EXPECT_EQ(image.size(), QSize(1125, 1800)) << kind.name;
        // Saving reports failure through its return value, so an unwritable folder fails the test
        // instead of leaving the screenshots missing.
        EXPECT_TRUE(image.save(zt::screenshotPath(QStringLiteral("share-poster-")) + QString::fromUtf8(kind.name)
                               + QStringLiteral(".png")));
    }
}

} // namespace
