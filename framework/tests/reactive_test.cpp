#include "reactive.h"

#include "container.h"
#include "harness.h"
#include "page_harness.h"

#include <gtest/gtest.h>

#include <QObject>
#include <QProperty>

using namespace std::chrono_literals;

namespace {

// A controller-like object whose state is a Qt bindable property.
class Counter : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int count READ count WRITE setCount NOTIFY countChanged BINDABLE bindableCount)
public:
    int count() const { return m_count; }
    void setCount(int count) { m_count = count; }
    QBindable<int> bindableCount() { return &m_count; }
signals:
    void countChanged();

private:
    Q_OBJECT_BINDABLE_PROPERTY(Counter, int, m_count, &Counter::countChanged)
};

class ReactiveTest : public testing::Test
{
protected:
    zt::FakeTime time;
};

TEST_F(ReactiveTest, QmlBindsToATaggedObservableAndWritesBack)
{
    zf::Container container;
    container.put(std::make_unique<zf::ObservableBool>(false), QStringLiteral("learning_completed"));
    auto *flag = container.find<zf::ObservableBool>(QStringLiteral("learning_completed"));

    zt::PageHarness page(QSize(200, 100));
    QQuickItem *root = page.loadData(R"(
        import QtQuick
        Item {
            id: root
            required property QtObject flag
            function lower() { root.flag.value = false }
            Text { objectName: "label"; text: root.flag.value ? "done" : "open" }
        })",
                                     {{QStringLiteral("flag"), QVariant::fromValue<QObject *>(flag)}});
    ASSERT_NE(root, nullptr) << page.errors().join('\n').toStdString();
    QQuickItem *label = page.findByObjectName(QStringLiteral("label"));
    EXPECT_EQ(label->property("text").toString(), "open");

    flag->setValue(true);
    EXPECT_EQ(label->property("text").toString(), "done");
    EXPECT_NE(page.findByText(QStringLiteral("done")), nullptr);

    QMetaObject::invokeMethod(root, "lower");
    EXPECT_FALSE(flag->value());
    container.reset();
}

TEST_F(ReactiveTest, EverFiresOnEveryRealChangeOfAnObservableAndOfABindableProperty)
{
    zf::ObservableString text;
    QStringList seen;
    zf::Worker onText = zf::ever<QString>(text.bindable(), [&](const QString &v) { seen << v; });
    text.setValue("a");
    text.setValue("a");
    text.setValue("b");
    EXPECT_EQ(seen, QStringList({"a", "b"}));

    Counter counter;
    QList<int> counts;
    zf::Worker onCount = zf::ever<int>(counter.bindableCount(), [&](const int &v) { counts << v; });
    int signals_ = 0;
    QObject::connect(&counter, &Counter::countChanged, [&] { ++signals_; });
    counter.setCount(3);
    EXPECT_EQ(counts, QList<int>({3}));
    EXPECT_EQ(signals_, 1);
}

TEST_F(ReactiveTest, WorkersDisposedWithTheirOwnerStopFiring)
{
    zf::ObservableInt value;
    int everCalls = 0, onceCalls = 0;
    auto workers = std::make_unique<zf::Workers>();
    zf::Worker &early = workers->add(zf::ever<int>(value.bindable(), [&](const int &) { ++everCalls; }));
    *workers << zf::once<int>(value.bindable(), [&](const int &) { ++onceCalls; });

    value.setValue(1);
    value.setValue(2);
    EXPECT_EQ(everCalls, 2);
    EXPECT_EQ(onceCalls, 1);

    early.dispose(); // disposed by its owner before the list: left alone by disposeAll
    workers->disposeAll();
    value.setValue(3);
    EXPECT_EQ(everCalls, 2);

    // A worker outliving its observable does no harm.
    auto gone = std::make_unique<zf::ObservableInt>();
    zf::Worker late = zf::ever<int>(gone->bindable(), [&](const int &) { ++everCalls; });
    gone.reset();
    late.dispose();
}

TEST_F(ReactiveTest, DebounceWaitsForQuietOnTheFakeClock)
{
    zf::ObservableString query;
    QStringList fired;
    zf::Worker worker = zf::debounce<QString>(query.bindable(), 300ms, [&](const QString &v) { fired << v; });
    query.setValue("p");
    time.advance(100ms);
    query.setValue("pr");
    time.advance(100ms);
    query.setValue("pri");
    time.advance(299ms);
    EXPECT_TRUE(fired.isEmpty());
    time.advance(1ms);
    EXPECT_EQ(fired, QStringList({"pri"}));

    query.setValue("priv");
    worker.dispose();
    time.advance(1s);
    EXPECT_EQ(fired, QStringList({"pri"})) << "a disposed debounce fired";
}

TEST_F(ReactiveTest, IntervalFiresOncePerPeriodWithTheLatestValue)
{
    zf::ObservableInt value;
    QList<int> fired;
    zf::Worker worker = zf::interval<int>(value.bindable(), 1s, [&](const int &v) { fired << v; });
    value.setValue(1);
    time.advance(400ms);
    value.setValue(2);
    time.advance(600ms);
    EXPECT_EQ(fired, QList<int>({2}));
    value.setValue(3);
    time.advance(1s);
    EXPECT_EQ(fired, QList<int>({2, 3}));
}

} // namespace

#include "reactive_test.moc"
