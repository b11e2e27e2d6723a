/*
 * Pins down the look and arithmetic of the mine tab's cards and the requests of the account API.
 * Most card checks call static helpers of UserProfileCardStyle directly, so they need neither a
 * window nor a service. The tests built on zt::FeatureTest use its shared helpers: the swing and
 * holiday tests move time forward with time.advance, and the API test reads back the requests that
 * backend recorded. A last check compares the palette file with the colour names that the two card
 * styles ask for.
 */
#include <gtest/gtest.h>

#include "feature_test.h"

#include "base/api/mine_api.h"
#include "global/services/holiday_egg_service.h"
#include "modules/mine/widgets/decoration_swing.h"
#include "modules/mine/widgets/mine_cards.h"
#include "modules/mine/widgets/user_profile_card_style.h"
#include "palette_names.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <chrono>

using namespace std::chrono_literals;

namespace {

// Every gender code has its chip; codes outside 0 to 35 are the grey "未设置".
TEST(GenderChipTest, CodesLabelsIconsAndColours)
{
    struct Case
    {
        int code;
        const char *label;
        const char *icon;
        quint32 color;
    };
    // The rows sample the table and pin both edges: 35 still has a chip of its own, while -1 and
    // 36 fall just outside. Code 3 is a regular entry that looks exactly like the fallback.
    for (const Case &c : {Case{0, "女", "female", 0xFFE91E63}, Case{1, "男", "male", 0xFF2196F3}, Case{2, "其他", "person", 0xFF9C27B0},
                          Case{3, "未设置", "help_outline", 0xFF9E9E9E}, Case{4, "武装直升机", "airplanemode_active", 0xFF795548},
                          Case{11, "忍者", "sports_martial_arts", 0xFF212121}, Case{18, "凤凰", "local_fire_department", 0xFFFF5722},
                          Case{24, "跨性别", "transgender", 0xFF00BCD4}, Case{35, "性别和谐", "favorite", 0xFF9C27B0},
                          Case{-1, "未设置", "help_outline", 0xFF9E9E9E}, Case{36, "未设置", "help_outline", 0xFF9E9E9E}}) {
        const GenderChip chip = UserProfileCardStyle::genderChipOfCode(c.code);
        // The labels are Chinese and need UTF-8 decoding; the icon names are plain ASCII. EXPECT
        // lets the loop go on after a mismatch, so the streamed code tells which row failed.
        EXPECT_EQ(chip.label, QString::fromUtf8(c.label)) << c.code;
        EXPECT_EQ(chip.icon, QString::fromLatin1(c.icon)) << c.code;
        EXPECT_EQ(chip.color, c.color) << c.code;
    }
}

// Ten characters is the longest id shown whole. From eleven on, the first four and last four stay
// around three asterisks, so 01234567890 loses its 456 and reads 0123***7890. An empty id leaves
// just the prefix with its trailing space.
TEST(UserProfileCardTest, MasksIdsFromElevenCharacters)
{
    EXPECT_EQ(UserProfileCardStyle::formatUserId(QStringLiteral("10086")), QStringLiteral("ID: 10086"));
    EXPECT_EQ(UserProfileCardStyle::formatUserId(QStringLiteral("0123456789")), QStringLiteral("ID: 0123456789"));
    EXPECT_EQ(UserProfileCardStyle::formatUserId(QStringLiteral("01234567890")), QStringLiteral("ID: 0123***7890"));
    EXPECT_EQ(UserProfileCardStyle::formatUserId(QString()), QStringLiteral("ID: "));
}

// One look at a time, green holiday first; lanterns for the Spring Festival and the New Year,
// trees for Christmas.
TEST(UserProfileCardTest, HolidayPrecedenceAndOrnaments)
{
    using L = MineHolidayLook;
    // The flags stand in order of precedence: green holiday, Spring Festival, April Fools,
    // Christmas, New Year. The first four rows also set at least one later flag, so they fail if
    // that order is changed.
    EXPECT_EQ(UserProfileCardStyle::lookOf(true, true, true, true, true), L::greenHoliday);
    EXPECT_EQ(UserProfileCardStyle::lookOf(false, true, false, true, true), L::springFestival);
    EXPECT_EQ(UserProfileCardStyle::lookOf(false, false, true, true, false), L::aprilFools);
    EXPECT_EQ(UserProfileCardStyle::lookOf(false, false, false, true, true), L::christmas);
    EXPECT_EQ(UserProfileCardStyle::lookOf(false, false, false, false, true), L::newYear);
    EXPECT_EQ(UserProfileCardStyle::lookOf(false, false, false, false, false), L::standard);
    // The flag order differs from lookOf: Christmas comes last here. With a lantern flag and
    // Christmas both set, the lanterns win.
    EXPECT_EQ(UserProfileCardStyle::decorationOf(true, false, true), MineDecoration::lanterns);
    EXPECT_EQ(UserProfileCardStyle::decorationOf(false, true, false), MineDecoration::lanterns);
    EXPECT_EQ(UserProfileCardStyle::decorationOf(false, false, true), MineDecoration::trees);
    EXPECT_EQ(UserProfileCardStyle::decorationOf(false, false, false), MineDecoration::none);

    const ProfileCardColors christmas = UserProfileCardStyle::colorsOf(L::christmas);
    EXPECT_EQ(christmas.frame, (QList<quint32>{0xFFC62828, 0xFF2E7D32, 0xFFFFD700, 0xFFC62828}));
    EXPECT_EQ(christmas.ring, (QList<quint32>{0xFFD32F2F, 0xFF388E3C, 0xFFFFFFFF, 0xFFD32F2F}));
    const ProfileCardColors standard = UserProfileCardStyle::colorsOf(L::standard);
    EXPECT_EQ(standard.frame.first(), 0xFFFFD700u);
    // 0x99 is 153, and 153 / 255 = 0.6. This line compares the alpha alone.
    EXPECT_EQ(QColor::fromRgba(standard.glass.first()).alphaF(), QColor::fromRgba(0x991A1A1A).alphaF()) << "dark grey at 60 %";
    // Shifting an ARGB value right by 24 bits leaves its alpha byte; zero makes the outline fully
    // transparent whatever its other bytes hold.
    EXPECT_EQ(standard.glassOutline >> 24, 0u) << "no outline";
}

// The frame is one path of two rounded rectangles, the inner one `stroke` inside the outer.
TEST(UserProfileCardTest, FramePathIsARingOfTheStrokeWidth)
{
    // For a 100 by 50 frame with radius 20 and stroke 2, the outer top edge runs from x = 20 to
    // 100 - 20 = 80. The inner rectangle starts at 2 and has radius 20 - 2 = 18, so its top edge
    // also spans 20 to 80, but at y = 2.
    const QString path = UserProfileCardStyle::framePath(100, 50, 20, 2);
    EXPECT_EQ(path.count(u'M'), 2);
    EXPECT_TRUE(path.startsWith(QStringLiteral("M20.000 0.000H80.000"))) << path.toStdString();
    EXPECT_TRUE(path.contains(QStringLiteral("M20.000 2.000H80.000A18.000"))) << path.toStdString();
    // A frame without width gives an empty path instead of arcs around nothing.
    EXPECT_TRUE(UserProfileCardStyle::framePath(0, 50, 20, 2).isEmpty());
}

// The left ornament swings between 0 and 0.1 radians, the right one between -0.1 and 0, in
// phase: -0.05 off centre at the start, +0.05 after 3 s, back after 6 s.
class DecorationSwingTest : public zt::FeatureTest
{
};

TEST_F(DecorationSwingTest, SwingsWithinItsBoundsOnTheClock)
{
    DecorationSwing left;
    DecorationSwing right;
    right.setIsLeft(false);
    EXPECT_NEAR(left.angle(), 0.0, 1e-9);
    EXPECT_NEAR(right.angle(), -0.1, 1e-9);
    // The extremes start outside the range of either ornament, so the first sample replaces them.
    double leftMin = 1, leftMax = -1, rightMin = 1, rightMax = -1;
    int changes = 0;
    QObject::connect(&left, &DecorationSwing::angleChanged, [&changes] { ++changes; });
    // 200 steps of 50 ms make 10 s, more than one full 6 s swing, so the samples take in both
    // ends.
    for (int step = 0; step < 200; ++step) {
        time.advance(50ms);
        leftMin = std::min(leftMin, left.angle());
        leftMax = std::max(leftMax, left.angle());
        rightMin = std::min(rightMin, right.angle());
        rightMax = std::max(rightMax, right.angle());
        EXPECT_NEAR(left.angle() - right.angle(), 0.1, 1e-9) << "in phase";
    }
    EXPECT_GE(leftMin, 0.0);
    EXPECT_LE(leftMax, 0.1 + 1e-9);
    // The bounds above would also hold for an ornament that stood still; this shows that the left
    // one really reaches its far end.
    EXPECT_NEAR(leftMax, 0.1, 1e-3);
    EXPECT_LE(rightMax, 0.0 + 1e-9);
    EXPECT_GE(rightMin, -0.1 - 1e-9);
    EXPECT_GT(changes, 100) << "it follows the clock";
    // swingValue is the offset around the centre. The left ornament adds 0.05 to it and the right
    // one subtracts 0.05, which keeps them 0.1 apart; at 1500 ms, halfway through the first sweep,
    // it is 0.
    EXPECT_NEAR(DecorationSwing::swingValue(3000), 0.05, 1e-9);
    EXPECT_NEAR(DecorationSwing::swingValue(6000), -0.05, 1e-9);
    EXPECT_NEAR(DecorationSwing::swingValue(1500), 0.0, 1e-9);
}

// The card's style may be made before the holiday service starts: it shows the plain look until
// then and takes up the day's holiday once the service is there.
class CardStyleBeforeHolidaysTest : public zt::FeatureTest
{
};

TEST_F(CardStyleBeforeHolidaysTest, PlainUntilTheServiceStartsThenFollowsIt)
{
    // The test means something only if no service is registered yet, so it stops here otherwise.
    ASSERT_EQ(zf::Container::instance().tryFind<HolidayEggService>(), nullptr);
    std::unique_ptr<UserProfileCardStyle> style;
    ASSERT_NO_THROW(style = std::make_unique<UserProfileCardStyle>());
    EXPECT_EQ(style->decorationName(), QString());
    int changes = 0;
    QObject::connect(style.get(), &UserProfileCardStyle::holidayChanged, [&changes] { ++changes; });

    // The container takes ownership and hands back a plain pointer for the calls below. The style
    // is not told about the service; it has to find it itself.
    auto *holidays = zf::Container::instance().put<HolidayEggService>(std::make_unique<HolidayEggService>(HolidayGreetings{}));
    holidays->setDebugMode(true);
    HolidayInfo springFestival;
    springFestival.name = QStringLiteral("春节");
    holidays->setOverrideHoliday(springFestival);
    // The step gives the style time to notice the service. How often it signals is left open, so
    // one change is enough.
    time.advance(1s);
    EXPECT_GE(changes, 1);
    EXPECT_EQ(style->decorationName(), QStringLiteral("lanterns"));
    holidays->setOverrideHoliday(HolidayInfo{QStringLiteral("圣诞节")});
    // No clock step comes before this check: once the style follows the service, a new override
    // must show at once.
    EXPECT_EQ(style->decorationName(), QStringLiteral("trees"));
}

// The account requests: user info with neither body nor query, the inviter's code trimmed, the
// change of e-mail without the passwords it was not given.
class MineApiTest : public zt::FeatureTest
{
};

TEST_F(MineApiTest, RequestsCarryOnlyWhatTheyAreGiven)
{
    MineApi api;
    backend.replaceRoute(QStringLiteral("GET"), MineApi::userInfoPath, [](const zt::RecordedRequest &) {
        return zt::StandInReply::json(R"({"success":true,"code":2000,"data":{"userId":"7","nickname":"小熊","inviteCode":"ZK7"}})");
    });
    const auto info = drive(api.queryUserInfo());
    // All three layers, the result, the reply and its data, must be present before the next line
    // reads through them.
    ASSERT_TRUE(info && info->data && info->data->data);
    EXPECT_EQ(info->data->data->inviteCode, QStringLiteral("ZK7"));
    const std::optional<zt::RecordedRequest> sent = backend.lastFor(MineApi::userInfoPath);
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(sent->method, QStringLiteral("GET"));
    EXPECT_TRUE(sent->body.isEmpty());
    EXPECT_TRUE(sent->query.isEmpty());

    EXPECT_EQ(MineApi::bindInviteCodeBody(QStringLiteral("  AB12 \t")).dump(), R"({"inviteCode":"AB12"})");
    // A null string, an empty string and nullopt all leave the password keys out. The comparison
    // is on the dumped text, so the order of the keys counts too.
    EXPECT_EQ(MineApi::changeEmailBody(12345, QStringLiteral("b@example.com"), QString(), QStringLiteral("")).dump(),
              R"({"newEmail":"b@example.com","code":12345})");
    EXPECT_EQ(MineApi::changeEmailBody(12345, QStringLiteral("b@example.com"), std::nullopt, std::nullopt).dump(),
              R"({"newEmail":"b@example.com","code":12345})");
    // The new password is passed before the old one, and the old one travels under the key
    // "password"; swapping the two arguments would still compile.
    EXPECT_EQ(MineApi::changeEmailBody(1, QStringLiteral("b@example.com"), QStringLiteral("new-pass"), QStringLiteral("old-pass")).dump(),
              R"({"newEmail":"b@example.com","code":1,"password":"old-pass","newPassword":"new-pass"})");

    // This sends a real request, to show that the trimming reaches the wire and not just the body
    // builder. The body is parsed, so its spacing does not matter here.
    drive(api.bindInviteCode(QStringLiteral(" AB12 ")));
    const std::optional<zt::RecordedRequest> bound = backend.lastFor(MineApi::bindInviteCodePath);
    ASSERT_TRUE(bound.has_value());
    EXPECT_EQ(QJsonDocument::fromJson(bound->body).object().value(QStringLiteral("inviteCode")), QStringLiteral("AB12"));
}

} // namespace

TEST(MinePalette, TheFileHoldsEveryNameTheCardAsksForAndNoOther)
{
    // Both card styles share one palette file, so the expected names are their two lists joined. A
    // colour added to or dropped from either list needs the same change in the file.
    EXPECT_TRUE(zt::paletteHoldsExactly(QStringLiteral(":/mine/palette.json"),
                                        UserProfileCardStyle::colorNames() + MineCardsStyle::colorNames()));
}
