/*
 * Checks which toasts are shown, which are dropped as repeats, and what each one carries. A
 * ToastUtils call ends in a signal of ToastCenter, whose single map argument the spy records in
 * order. Both keep state for the whole process, so every fixture test starts by forgetting the
 * last toast and attaching a host, and ends by detaching it. Time is faked and moves only when a
 * test advances it.
 */
#include <gtest/gtest.h>

#include "harness.h"
#include "utils/toast_utils.h"

#include <QSignalSpy>

using namespace std::chrono_literals;

namespace {

class ToastUtilsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ToastUtils::resetForTest();
        ToastCenter::instance().attach(&host);
    }
    void TearDown() override { ToastCenter::instance().detach(&host); }

    // Renders each recorded toast as "title/message", so one list comparison checks number, order
    // and text.
    QStringList shown() const
    {
        QStringList out;
        for (const auto &args : spy)
            out << args[0].toMap()[QStringLiteral("title")].toString() + QLatin1Char('/') +
                       args[0].toMap()[QStringLiteral("message")].toString();
        return out;
    }

    zt::FakeTime time;
    QObject host;
    QSignalSpy spy{&ToastCenter::instance(), &ToastCenter::toastRequested};
};

TEST_F(ToastUtilsTest, RepeatsWithinFiveSecondsAreDropped)
{
    ToastUtils::showError("网络错误");
    time.advance(4999ms);
    // This repeat comes after 4999 ms and is dropped. It does not restart the window: the third
    // call, only 1 ms later but 5000 ms after the first, is shown.
    ToastUtils::showError("网络错误");
    EXPECT_EQ(spy.count(), 1);
    time.advance(1ms); // 5 whole seconds since the first one
    ToastUtils::showError("网络错误");
    EXPECT_EQ(spy.count(), 2);
}

TEST_F(ToastUtilsTest, OnlyTheLastToastIsRemembered)
{
    ToastUtils::showError("A");
    ToastUtils::showInfo("A");          // kind is part of the key
    ToastUtils::showInfo("A", "另一个"); // so is the title
    ToastUtils::showInfo("B", "另一个");
    ToastUtils::showInfo("A", "另一个"); // A, B, A: all shown
    // Equal to the call just before it, with no time passed, so six calls give five toasts.
    ToastUtils::showInfo("A", "另一个");
    EXPECT_EQ(shown(), (QStringList{"错误/A", "提示/A", "另一个/A", "另一个/B", "另一个/A"}));
}

TEST_F(ToastUtilsTest, NoHostShowsAndRemembersNothing)
{
    ToastCenter::instance().detach(&host);
    ToastUtils::showSuccess("已保存");
    EXPECT_EQ(spy.count(), 0);
    ToastCenter::instance().attach(&host);
    // Had the call without a host been remembered, this one would be dropped as a repeat.
    ToastUtils::showSuccess("已保存");
    EXPECT_EQ(spy.count(), 1);
}

TEST_F(ToastUtilsTest, TheSingleInstanceShowsTheFileTooLargeToast)
{
    EXPECT_EQ(&ToastUtils::getIns(), &ToastUtils::getIns());
    ToastUtils::getIns().show();
    EXPECT_EQ(shown(), QStringList{"提示/文件太大了"});
    EXPECT_EQ(spy[0][0].toMap()["kind"].toString(), "info");
}

TEST(ToastTypeTest, TextFormNamesTheEnumeration)
{
    const QList<std::pair<ToastType, QString>> cases{{ToastType::success, "ToastType.success"},
                                                     {ToastType::error, "ToastType.error"},
                                                     {ToastType::warning, "ToastType.warning"},
                                                     {ToastType::info, "ToastType.info"},
                                                     {ToastType::loading, "ToastType.loading"}};
    for (const auto &[type, text] : cases)
        EXPECT_EQ(toString(type), text);
}

TEST_F(ToastUtilsTest, KindStylesAndLoading)
{
    ToastUtils::showLoading();
    ToastUtils::showWarning("小心");
    ASSERT_EQ(spy.count(), 2);
    const QVariantMap loading = spy[0][0].toMap();
    EXPECT_EQ(loading["title"].toString(), "加载中");
    EXPECT_EQ(loading["message"].toString(), "正在刷新词书列表...");
    EXPECT_EQ(loading["durationMs"].toLongLong(), 1000);
    const QVariantMap warning = spy[1][0].toMap();
    EXPECT_EQ(warning["title"].toString(), "警告");
    EXPECT_EQ(warning["durationMs"].toLongLong(), 3000);
    EXPECT_EQ(warning["textColor"].value<QColor>().rgba(), 0xFFF57C00u);
    // The tolerance allows for rounding of the stored alpha: in 8 bits, 0.15 becomes 38/255, about
    // 0.149.
    EXPECT_NEAR(warning["backgroundColor"].value<QColor>().alphaF(), 0.15, 0.01);
}

} // namespace
