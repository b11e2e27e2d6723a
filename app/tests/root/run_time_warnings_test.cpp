#include "route_walk_test.h"

namespace {

class RunTimeWarningsTest : public RouteWalkTest
{
};

// Every route of the table opens, in a phone's window and in a desktop's, and stays a while with
// its loads answered, then the home shell shows each of its tabs, without a binding loop or a
// polish loop (the test runner fails a test on either warning).
TEST_F(RunTimeWarningsTest, EveryRouteOpensWithoutABindingOrPolishLoop)
{
    ASSERT_NE(openRoute(Routes::home), nullptr) << pages().errors().join(u'\n').toStdString();
    for (const QSize size : {QSize(420, 760), QSize(1280, 720)})
        walkRoutes(size, [](const QString &) {});
}

} // namespace
