#include "route_walk_test.h"

namespace {

const QSize kWindows[] = {QSize(420, 760), QSize(1280, 720)};

// One case a window size (its index in kWindows), side by side: both in one case took minutes on
// a busy machine.
class RunTimeWarningsTest : public RouteWalkTest, public ::testing::WithParamInterface<int>
{
};

// Every route of the table opens, in a phone's window and in a desktop's, and stays a while with
// its loads answered, then the home shell shows each of its tabs, without a binding loop or a
// polish loop (the test runner fails a test on either warning).
TEST_P(RunTimeWarningsTest, EveryRouteOpensWithoutABindingOrPolishLoop)
{
    ASSERT_NE(openRoute(Routes::home), nullptr) << pages().errors().join(u'\n').toStdString();
    walkRoutes(kWindows[GetParam()], [](const QString &) {});
}

INSTANTIATE_TEST_SUITE_P(Size, RunTimeWarningsTest, ::testing::Range(0, int(std::size(kWindows))),
                         [](const ::testing::TestParamInfo<int> &info) {
                             const QSize size = kWindows[info.param];
                             return QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toStdString();
                         });

} // namespace
