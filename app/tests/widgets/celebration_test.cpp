#include "screenshots.h"
#include "page_harness.h"
#include <gtest/gtest.h>

#include "themed_view_test.h"

#include "app_overlay.h"
#include "dancing_bear.h"
#include "effect_utils.h"
#include "fireworks_widget.h"
#include "heart_rain_widget.h"
#include "holiday_banner.h"
#include "snow_rain_widget.h"

#include "global/services/holiday_egg_service.h"

#include <QFontDatabase>
#include <QTest>
#include <QWheelEvent>

#include <cmath>
#include <deque>
#include <functional>

using namespace std::chrono_literals;

namespace {

// Draws the numbers it was given, then `rest` for ever.
class ScriptedRandom : public ParticleRandom
{
public:
    explicit ScriptedRandom(std::deque<double> values, double rest = 0.5) : m_values(std::move(values)), m_rest(rest) {}
    double nextDouble() override
    {
        if (m_values.empty())
            return m_rest;
        const double value = m_values.front();
        m_values.pop_front();
        return value;
    }
    int nextInt(int max) override { return int(nextDouble() * max); }

private:
    std::deque<double> m_values;
    double m_rest;
};

template<typename Widget>
std::unique_ptr<Widget> startedEffect(int count, std::deque<double> draws, double rest = 0.5)
{
    auto widget = std::make_unique<Widget>();
    widget->setSize(QSizeF(400, 800));
    widget->setCount(count);
    widget->setRandom(std::make_unique<ScriptedRandom>(std::move(draws), rest));
    widget->start();
    return widget;
}

TEST(ParticleStepTest, HeartsFallSwayAndComeBackAtTheTop)
{
    // x, y, size, speed, opacity, colour index.
    auto effect = startedEffect<HeartRainWidget>(1, {0.25, 0.5, 0.5, 0.5, 0.5, 0.9}, 0.75);
    const HeartParticle &heart = effect->hearts().at(0);
    EXPECT_DOUBLE_EQ(heart.x, 100);
    EXPECT_DOUBLE_EQ(heart.y, -100);
    EXPECT_DOUBLE_EQ(heart.size, 30);
    EXPECT_DOUBLE_EQ(heart.speed, 1);
    EXPECT_DOUBLE_EQ(heart.opacity, 0.8);
    EXPECT_EQ(heart.colorIndex, 2);

    effect->advanceFrame();
    EXPECT_DOUBLE_EQ(heart.y, -98);
    EXPECT_DOUBLE_EQ(heart.x, 100 + std::sin(-0.98) * 0.5);

    // Past the bottom edge + 50 it starts again at -50 at a new x (the next draw, 0.75).
    int frames = 1;
    for (double previous = heart.y; frames < 1000;) {
        effect->advanceFrame();
        ++frames;
        if (heart.y < previous)
            break;
        previous = heart.y;
    }
    EXPECT_DOUBLE_EQ(heart.y, -50);
    EXPECT_DOUBLE_EQ(heart.x, 300);
    // Frame 475 leaves it at 850, still on; frame 476 takes it to 852, past 800 + 50.
    EXPECT_EQ(frames, 476);
}

TEST(ParticleStepTest, SmallFlakesFallFastestAndRecycle)
{
    // Two flakes: size, x, y, opacity, rotation, rotation speed.
    auto effect = startedEffect<SnowRainWidget>(2, {0, 0.5, 0, 0, 0, 1, 1, 0.5, 0, 1, 0.25, 0});
    const SnowflakeParticle small = effect->snowflakes().at(0);
    const SnowflakeParticle large = effect->snowflakes().at(1);
    EXPECT_DOUBLE_EQ(small.size, 4);
    EXPECT_DOUBLE_EQ(large.size, 20);
    EXPECT_DOUBLE_EQ(small.y, -50);
    EXPECT_DOUBLE_EQ(small.rotationSpeed, 0.05);

    effect->advanceFrame();
    EXPECT_NEAR(effect->snowflakes().at(0).y - small.y, 2.4, 1e-9);
    EXPECT_NEAR(effect->snowflakes().at(1).y - large.y, 0.4, 1e-9);
    EXPECT_NEAR(effect->snowflakes().at(0).x, 200 + std::sin(-47.6 * 0.005) * 0.45, 1e-9);
    EXPECT_NEAR(effect->snowflakes().at(0).rotation, 0.05, 1e-9);
    EXPECT_NEAR(effect->snowflakes().at(1).rotation, 0.25 * 2 * M_PI - 0.05, 1e-9);

    // Painted stroke and opacity stay in their bands.
    EXPECT_DOUBLE_EQ(SnowRainWidget::strokeWidth(4), 1.5);
    EXPECT_DOUBLE_EQ(SnowRainWidget::strokeWidth(20), 2.5);
    EXPECT_DOUBLE_EQ(SnowRainWidget::drawnOpacity(0.4), 0.7);
    EXPECT_DOUBLE_EQ(SnowRainWidget::drawnOpacity(1), 1);
}

class FireworksStepTest : public ::testing::Test
{
protected:
    zt::FakeTime time;
};

TEST_F(FireworksStepTest, ARocketRisesBurstsAndIsDroppedAfterFourSeconds)
{
    // Colour (the first of ten), target height, x.
    auto effect = startedEffect<FireworksWidget>(8, {0.05, 0.5, 0.25});
    effect->_launchFirework(QSizeF(400, 800));
    const Firework &rocket = effect->fireworks().at(0);
    EXPECT_EQ(rocket.color, QColor::fromRgba(0xFFFF1744));
    EXPECT_DOUBLE_EQ(rocket.targetY, 240);
    EXPECT_DOUBLE_EQ(rocket.x, 100);
    EXPECT_DOUBLE_EQ(rocket.velocityY, -std::sqrt(560.0));

    effect->advanceFrame();
    EXPECT_DOUBLE_EQ(rocket.velocityY, -std::sqrt(560.0) + 0.35);
    EXPECT_DOUBLE_EQ(rocket.y, 800 - std::sqrt(560.0) + 0.35);
    ASSERT_EQ(rocket.trail.size(), 1u);
    EXPECT_FALSE(rocket.exploded);

    // It bursts on the first frame at its target height, once.
    int frames = 1;
    double above = rocket.y;
    while (!rocket.exploded && frames++ < 200) {
        above = rocket.y;
        effect->advanceFrame();
    }
    EXPECT_LE(rocket.trail.size(), std::size_t(Firework::maxTrail));
    EXPECT_LE(rocket.y, rocket.targetY);
    EXPECT_GT(above, rocket.targetY);
    EXPECT_EQ(rocket.particles.size(), 155u);
    EXPECT_TRUE(std::all_of(rocket.particles.begin(), rocket.particles.end(),
                            [](const Particle &p) { return p.alpha == 1.0 || p.alpha == 0.85; }));

    // Dropped 4 s after its launch (the launch timer has added the next one meanwhile).
    const QDateTime launched = rocket.launchTime;
    time.advance(4001ms);
    effect->advanceFrame();
    EXPECT_TRUE(std::none_of(effect->fireworks().begin(), effect->fireworks().end(),
                             [&](const Firework &f) { return f.launchTime == launched; }));
}

TEST_F(FireworksStepTest, AFadingSparkBurstsOnceIntoEightSmallerOnes)
{
    ScriptedRandom random({0.1, 0.1}, 0.1);
    Firework rocket(Qt::red, QDateTime::currentDateTime(), random, 800, 200, 100);
    rocket.exploded = true;
    rocket.particles.emplace_back(Qt::red, 0, random, 0.512, 4, 0, 0, 50, 50);

    rocket.update(QDateTime::currentDateTime());
    ASSERT_EQ(rocket.particles.size(), 1u);
    const Particle &spark = rocket.particles[0];
    EXPECT_TRUE(spark.hasExploded);
    ASSERT_EQ(spark.subParticles.size(), 8u);
    EXPECT_DOUBLE_EQ(spark.subParticles[0].alpha, 0.5);
    EXPECT_DOUBLE_EQ(spark.subParticles[0].size, 2.4);

    rocket.update(QDateTime::currentDateTime());
    EXPECT_EQ(spark.subParticles.size(), 8u);
    EXPECT_DOUBLE_EQ(spark.subParticles[0].alpha, 0.488);
}

TEST_F(FireworksStepTest, TheLaunchTimerAddsARocketEveryTwoAndAHalfSeconds)
{
    auto effect = startedEffect<FireworksWidget>(8, {});
    EXPECT_TRUE(effect->fireworks().empty());
    time.advance(2500ms);
    EXPECT_EQ(effect->fireworks().size(), 1u);
    time.advance(2500ms);
    effect->advanceFrame();
    EXPECT_EQ(effect->fireworks().size(), 2u);
    // At 7.5 s the first is dropped as the third rises: never more than two at once.
    time.advance(2500ms);
    effect->advanceFrame();
    EXPECT_EQ(effect->fireworks().size(), 2u);
    // Gone with its view: no further launch.
    effect.reset();
    time.advance(5000ms);
}

class OverlayViewTest : public ThemedViewTest
{
protected:
    AppOverlay *loadPage()
    {
        load(R"qml(
Rectangle {
    color: Tokens.pageBackground
    property int taps: 0
    property int keys: 0
    property int wheels: 0
    Keys.onPressed: keys++
    Text { x: 20; y: 200; text: "今日学习"; font.pixelSize: 24; color: Tokens.text }
    MouseArea {
        objectName: "page"
        anchors.fill: parent
        onClicked: parent.taps++
        onWheel: wheel => { parent.wheels++; wheel.accepted = true }
    }
    AppOverlay { objectName: "overlay"; anchors.fill: parent; z: 800 }
})qml");
        return qobject_cast<AppOverlay *>(find("overlay"));
    }
    void click(QQuickItem *item)
    {
        QTest::mouseClick(&harness->window(), Qt::LeftButton, {}, item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
    }
    HolidayEggService *greetingOn(QDate date)
    {
        time.clock.setNow(QDateTime(date, QTime(9, 0)));
        return zf::Container::instance().put<HolidayEggService>(std::make_unique<HolidayEggService>());
    }
};

TEST_F(OverlayViewTest, EachEffectRunsOnceAtATimeAndLetsTapsThrough)
{
    AppOverlay *overlay = loadPage();
    ASSERT_EQ(AppOverlay::root(), overlay);

    FireworksUtils::showFireworks();
    QQuickItem *first = FireworksUtils::entry();
    ASSERT_TRUE(first);
    FireworksUtils::showFireworks();
    SnowRainUtils::showSnowRain();
    HeartRainUtils::showHeartRain();
    EXPECT_EQ(overlay->entries().size(), 3);
    EXPECT_EQ(FireworksUtils::entry(), first);

    QQuickItem *page = find("page");
    click(page);
    EXPECT_EQ(harness->root()->property("taps").toInt(), 1);

    time.advance(HeartRainUtils::lifetime);
    EXPECT_FALSE(HeartRainUtils::entry());
    EXPECT_TRUE(SnowRainUtils::entry());
    time.advance(SnowRainUtils::lifetime - HeartRainUtils::lifetime);
    EXPECT_FALSE(SnowRainUtils::entry());
    time.advance(FireworksUtils::lifetime - SnowRainUtils::lifetime);
    EXPECT_FALSE(FireworksUtils::entry());

    // After the dismissal a new call starts a new run, which the old timer does not end.
    FireworksUtils::showFireworks();
    EXPECT_TRUE(FireworksUtils::entry());
    time.advance(FireworksUtils::lifetime - 1ms);
    EXPECT_TRUE(FireworksUtils::entry());
    time.advance(1ms);
    EXPECT_FALSE(FireworksUtils::entry());
}

TEST_F(OverlayViewTest, TheBannerShowsTheGreetingAndEachCloseMarksTheDay)
{
    AppOverlay *overlay = loadPage();
    HolidayEggService *egg = greetingOn(QDate(2026, 2, 17));
    HolidayBannerUtils::showHolidayBanner();
    harness->render();
    ASSERT_EQ(overlay->entries().size(), 1);
    EXPECT_EQ(find("holidayBannerName")->property("text").toString(), QStringLiteral("春节"));
    EXPECT_EQ(find("holidayBannerEmoji")->property("text").toString(), QStringLiteral("🧧"));
    // The greeting reads as it is: its opening emoji, then its text.
    EXPECT_EQ(find("holidayBannerGreetingEmoji")->property("text").toString() + find("holidayBannerGreeting")->property("text").toString(),
              egg->currentHoliday()->greeting);
    EXPECT_EQ(find("holidayBannerGreetingEmoji")->property("text").toString(), QStringLiteral("🧧"));
    EXPECT_EQ(find("holidayBanner")->y(), 10);

    // Tapped after 1 s: gone at once and the day is marked; no second banner today.
    time.advance(1s);
    click(find("holidayBannerCard"));
    EXPECT_TRUE(overlay->entries().isEmpty());
    EXPECT_TRUE(egg->hasShownToday());
    HolidayBannerUtils::showHolidayBanner();
    EXPECT_TRUE(overlay->entries().isEmpty());

    // The display time's end only marks again.
    time.advance(4s);
    zt::runUntil([&] { return sp->getString(HolidayEggService::lastShownDateKey) == QStringLiteral("2026-2-17"); }, 5s);
    EXPECT_EQ(sp->getString(HolidayEggService::lastShownDateKey), QStringLiteral("2026-2-17"));
    EXPECT_TRUE(sp->getBool(HolidayEggService::hasShownTodayKey));
}

// A greeting's opening emoji run, joiners and selectors included, is split off whole.
TEST(HolidayBannerGreetingTest, TheOpeningEmojiRunIsSplitOffWhole)
{
    const struct {
        const char *text;
        const char *emoji;
    } cases[] = {
        {"🏃‍♂️ 月末冲刺！", "🏃‍♂️"},
        {"🍀🍀 幸运日", "🍀🍀"},
        {"☀️ 夏日学习季！", "☀️"},
        {"✨ 对称日快乐！", "✨"},
        {"月末冲刺 🏃", ""},
        {"", ""},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(text.left(HolidayBanner::leadingEmojiLength(text)), QString::fromUtf8(c.emoji)) << c.text;
    }
}

// The month-end greeting's runner with its sign, "🏃‍♂️", is shaped as one glyph in the banner's
// text line: as wide as the runner alone in the emoji face, where the line's own face draws the
// sign beside the runner; the line's text starts after it.
TEST_F(OverlayViewTest, TheMonthEndRunnerDrawsAsOneGlyphInTheGreeting)
{
    if (!QFontDatabase::families().contains(QStringLiteral("Noto Color Emoji")))
        GTEST_SKIP() << "no colour emoji face installed";
    AppOverlay *overlay = loadPage();
    HolidayEggService *egg = greetingOn(QDate(2026, 12, 29));
    ASSERT_TRUE(egg->currentHoliday());
    ASSERT_TRUE(egg->currentHoliday()->greeting.startsWith(QStringLiteral("🏃‍♂️ ")));
    HolidayBannerUtils::showHolidayBanner();
    harness->render();
    ASSERT_EQ(overlay->entries().size(), 1);
    QQuickItem *emoji = find("holidayBannerGreetingEmoji");
    QQuickItem *line = find("holidayBannerGreeting");
    ASSERT_TRUE(emoji && line);
    EXPECT_EQ(emoji->property("text").toString(), QStringLiteral("🏃‍♂️"));
    const double sequence = emoji->implicitWidth();
    zt::runUntil([&] {
        harness->render();
        return find("holidayBanner")->opacity() == 1 && find("holidayBanner")->scale() == 1;
    }, 2000ms);
    const QImage frame = harness->render();
    EXPECT_TRUE(frame.save(zt::screenshotPath(QStringLiteral("holiday-banner-month-end.png"))));
    // The software renderer the view tests draw with paints the colour face's bitmap: the runner
    // shows in colours, not as an outline or an empty box (the banner is violet, the runner's skin
    // and clothes are not).
    const QRect at = emoji->mapRectToScene(QRectF(0, 0, emoji->width(), emoji->height())).toAlignedRect() & frame.rect();
    int coloured = 0;
    for (int y = at.top(); y <= at.bottom(); ++y)
        for (int x = at.left(); x <= at.right(); ++x) {
            const QColor pixel = frame.pixelColor(x, y);
            coloured += pixel.hsvSaturation() > 80 && (pixel.hsvHue() < 60 || (pixel.hsvHue() > 100 && pixel.hsvHue() < 220));
        }
    EXPECT_GT(coloured, 4) << "the runner in colour";

    load(R"qml(
Text { objectName: "runner"; text: "🏃"; font.family: Tokens.emojiFontFamily; font.pixelSize: Tokens.fontSizeSmall }
)qml");
    harness->render();
    const double runner = find("runner")->implicitWidth();
    ASSERT_GT(runner, 0);
    EXPECT_NEAR(sequence, runner, 1.0) << "the sequence split into " << sequence / runner << " glyphs";
}

TEST_F(OverlayViewTest, TheBannerClosesItselfAfterItsDisplayTime)
{
    AppOverlay *overlay = loadPage();
    HolidayEggService *egg = greetingOn(QDate(2026, 4, 1)); // 3 s
    HolidayBannerUtils::showHolidayBanner();
    HolidayBannerUtils::showHolidayBanner(); // marked only on closing, so a second one comes
    EXPECT_EQ(overlay->entries().size(), 2);
    time.advance(2999ms);
    EXPECT_EQ(overlay->entries().size(), 2);
    EXPECT_FALSE(egg->hasShownToday());
    time.advance(1ms);
    EXPECT_TRUE(overlay->entries().isEmpty());
    EXPECT_TRUE(egg->hasShownToday());
}

TEST_F(OverlayViewTest, TheBearChangesItsPhraseEveryThreeSecondsUntilClosed)
{
    AppOverlay *overlay = loadPage();
    DancingBearEasterEgg::show();
    harness->render();
    ASSERT_EQ(overlay->entries().size(), 1);
    QQuickItem *russian = find("dancingBearRussian");
    EXPECT_EQ(russian->property("text").toString(), QStringLiteral("Привет! Я танцующий медведь! 🐻"));
    time.advance(3s);
    EXPECT_EQ(find("dancingBearChinese")->property("text").toString(), QStringLiteral("让我们一起跳舞吧！"));
    time.advance(15s);
    EXPECT_EQ(russian->property("text").toString(), QStringLiteral("Привет! Я танцующий медведь! 🐻"));
    EXPECT_EQ(find("dancingBearCard")->width(), 420 * 0.8);
    // The rising notes are 🎵, 🎶 and 🎼 in the colour-emoji face; their glows and the footer's
    // sparkles are icons of the icon font, which draws them.
    const char *notes[] = {"🎵", "🎶", "🎼"};
    for (int i = 0; i < 3; ++i) {
        QQuickItem *note = find(QStringLiteral("dancingBearNote%1").arg(i));
        ASSERT_TRUE(note) << i;
        QObject *symbol = note->findChild<QObject *>(QStringLiteral("dancingBearNoteSymbol"));
        ASSERT_TRUE(symbol) << i;
        EXPECT_EQ(symbol->property("text").toString(), QString::fromUtf8(notes[i]));
        EXPECT_EQ(symbol->property("font").value<QFont>().family(),
                  find("dancingBearEmoji")->property("font").value<QFont>().family()) << "the bear's face";
    }
    const QStringList icons = zt::shownIconNames(find("dancingBearCard"));
    for (const char *name : {"music_note", "auto_awesome"})
        EXPECT_TRUE(icons.contains(QLatin1String(name))) << name;
    for (const QString &name : icons)
        EXPECT_TRUE(zt::iconFontHas(name)) << name.toStdString();

    zt::runUntil([&] {
        harness->render();
        return find("dancingBearDialog")->scale() == 1;
    }, 2000ms);
    click(find("dancingBearClose"));
    EXPECT_TRUE(overlay->entries().isEmpty());
    time.advance(3s);
}

// On a short window (a phone held sideways, a low desktop window) the bear's card stays inside
// it: its close button stays in reach and closes it, the stage, the phrase and the footer under it
// scroll, and it opens again at its top.
TEST_F(OverlayViewTest, OnAShortWindowTheBearsCloseButtonStaysInReach)
{
    struct Case
    {
        const char *name;
        QSize size;
        bool scrolls;
    };
    const Case cases[] = {
        {"a phone held sideways", QSize(760, 360), true},
        {"a low desktop window", QSize(1280, 440), true},
        {"a phone upright", QSize(420, 760), false},
    };
    AppOverlay *overlay = loadPage();
    const auto rectOf = [](QQuickItem *target) { return target->mapRectToScene(QRectF(0, 0, target->width(), target->height())); };
    const auto showBear = [&] {
        DancingBearEasterEgg::show();
        // Once it has popped in, so that the card is where it is drawn.
        zt::runUntil([&] {
            harness->render();
            QQuickItem *dialog = find("dancingBearDialog");
            return dialog && dialog->scale() == 1;
        }, 2000ms);
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        harness->resize(c.size);
        harness->render();
        const QRectF window(QPointF(), QSizeF(harness->window().size()));
        showBear();
        ASSERT_EQ(overlay->entries().size(), 1);
        EXPECT_TRUE(window.contains(rectOf(find("dancingBearCard"))));
        QQuickItem *close = find("dancingBearClose");
        ASSERT_NE(close, nullptr);
        ASSERT_TRUE(window.contains(rectOf(close)));

        // Two drags up the stage bring in the phrase and the footer at the card's foot.
        QQuickItem *body = find("dancingBearBody");
        ASSERT_NE(body, nullptr);
        const QPoint from = body->mapToScene(QPointF(body->width() / 2, body->height() / 2)).toPoint();
        for (int drag = 0; drag < 2; ++drag) {
            QTest::mousePress(&harness->window(), Qt::LeftButton, {}, from);
            for (int step = 1; step <= 8; ++step) {
                QTest::mouseMove(&harness->window(), from - QPoint(0, step * 20), 16);
                harness->render();
            }
            QTest::mouseRelease(&harness->window(), Qt::LeftButton, {}, from - QPoint(0, 160), 16);
            zt::runUntil([&] {
                harness->render();
                return false;
            }, 600ms); // the flick's frames
        }
        EXPECT_EQ(overlay->entries().size(), 1) << "a drag on the card does not close it";
        const QRectF sight = rectOf(body);
        EXPECT_EQ(body->property("contentY").toReal() > body->property("originY").toReal(), c.scrolls);
        EXPECT_TRUE(sight.contains(rectOf(find("dancingBearRussian"))));
        EXPECT_TRUE(sight.contains(rectOf(find("dancingBearFooter"))));

        click(close);
        EXPECT_TRUE(overlay->entries().isEmpty()) << "its close button closes it";
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        showBear();
        EXPECT_TRUE(rectOf(find("dancingBearBody")).contains(rectOf(find("dancingBearSpotlight")).center())) << "opened again at its top";
        click(find("dancingBearClose"));
        ASSERT_TRUE(overlay->entries().isEmpty());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The close button, a tap on the barrier, Escape and Back each close the bear; while it is open no
// key reaches the page below, which has the keys again afterwards.
TEST_F(OverlayViewTest, TheBearClosesByItsButtonTheBarrierAndBack)
{
    AppOverlay *overlay = loadPage();
    QQuickItem *page = harness->root();
    const struct {
        const char *how;
        std::function<void()> close;
    } ways[] = {
        {"close button", [&] { click(find("dancingBearClose")); }},
        {"barrier", [&] { QTest::mouseClick(&harness->window(), Qt::LeftButton, {}, QPoint(5, 5)); }},
        {"escape", [&] { QTest::keyClick(&harness->window(), Qt::Key_Escape); }},
        {"back", [&] { QTest::keyClick(&harness->window(), Qt::Key_Back); }},
    };
    for (const auto &way : ways) {
        page->forceActiveFocus();
        DancingBearEasterEgg::show();
        // Once it has popped in, so that the close button is where it is drawn.
        zt::runUntil([&] {
            harness->render();
            return find("dancingBearDialog")->scale() == 1;
        }, 2000ms);
        ASSERT_EQ(overlay->entries().size(), 1) << way.how;
        EXPECT_FALSE(page->hasActiveFocus()) << way.how << ": the dialog takes the keys while open";
        // Every other key stays with the dialog too (Tab moves no focus to the page).
        for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_X})
            QTest::keyClick(&harness->window(), key);
        EXPECT_EQ(page->property("keys").toInt(), 0) << way.how;
        // Nor does a wheel, over the barrier or over the card.
        QQuickItem *card = find("dancingBearCard");
        for (const QPointF &at : {QPointF(5, 5), card->mapToScene(QPointF(card->width() / 2, card->height() / 2))}) {
            QWheelEvent wheel(at, at, QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(&harness->window(), &wheel);
        }
        EXPECT_EQ(page->property("wheels").toInt(), 0) << way.how;
        ASSERT_EQ(overlay->entries().size(), 1) << way.how;
        way.close();
        EXPECT_TRUE(overlay->entries().isEmpty()) << way.how;
        EXPECT_TRUE(page->hasActiveFocus()) << way.how << ": the keys go back to the page";
        EXPECT_EQ(page->property("keys").toInt(), 0) << way.how;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST(DancingBearTest, CardWidthAndMotion)
{
    // 400 on a tablet in landscape, else 80 % of the window, however wide.
    EXPECT_DOUBLE_EQ(DancingBear::cardWidth(false, 400), 320);
    EXPECT_DOUBLE_EQ(DancingBear::cardWidth(true, 1280), 400);
    EXPECT_DOUBLE_EQ(DancingBear::cardWidth(false, 1280), 1024);

    const QVariantMap top = DancingBear::danceTransform(0.25);
    EXPECT_DOUBLE_EQ(top.value("scaleX").toDouble(), 1.05);
    EXPECT_DOUBLE_EQ(top.value("scaleY").toDouble(), 0.95);
    EXPECT_NEAR(top.value("lift").toDouble(), 15 * std::sin(M_PI / 4), 1e-9);

    // A note rises 100 px, halves and fades over half a cycle; the three are a third apart.
    const QVariantMap start = DancingBear::noteTransform(0, 0);
    EXPECT_DOUBLE_EQ(start.value("opacity").toDouble(), 1);
    EXPECT_DOUBLE_EQ(start.value("x").toDouble(), -40);
    const QVariantMap late = DancingBear::noteTransform(0, 0.4999);
    EXPECT_NEAR(late.value("y").toDouble(), -99.98, 1e-9);
    EXPECT_NEAR(late.value("scale").toDouble(), 0.5001, 1e-9);
    EXPECT_NEAR(DancingBear::noteTransform(1, 0).value("y").toDouble(), -33, 1e-9);
}

TEST_F(OverlayViewTest, BannerAndBearScreenshots)
{
    loadPage();
    greetingOn(QDate(2026, 2, 17));
    HolidayBannerUtils::showHolidayBanner();
    zt::runUntil([&] {
        harness->render();
        return find("holidayBanner")->opacity() == 1 && find("holidayBanner")->scale() == 1;
    }, 2000ms);
    EXPECT_TRUE(harness->screenshot(zt::screenshotPath(QStringLiteral("holiday-banner.png"))));

    AppOverlay::remove(AppOverlay::root()->entries().value(0));
    DancingBearEasterEgg::show();
    zt::runUntil([] { return false; }, 900ms);
    harness->render();
    EXPECT_TRUE(harness->screenshot(zt::screenshotPath(QStringLiteral("dancing-bear.png"))));
}

} // namespace
