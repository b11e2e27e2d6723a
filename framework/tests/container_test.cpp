/*
 * Checks how zf::Container builds, finds and removes instances, and which lifecycle hooks it calls
 * on the way. Probe objects write each hook and their destruction into the shared `events` list,
 * so a test can compare the whole sequence with the expected one. Initialisation happens inside
 * the call that adds or builds an instance, while onReady waits for a microtask, which runs here
 * only when a test drains the fake clock. A type plus an optional tag names an entry, and scopes
 * decide which entries go together.
 */
#include "container.h"

#include "harness.h"

#include <gtest/gtest.h>

#include <QPointer>

namespace {

// Shared by all probes and emptied in SetUp. It lives at namespace level because probes still
// write to it while the fixture's container is being torn down.
QStringList events;

struct Probe : zf::Lifecycle
{
    explicit Probe(QString id) : id(std::move(id)) {}
    ~Probe() override { events << "destroy:" + id; }
    void onInit() override { events << "init:" + id; }
    void onReady() override { events << "ready:" + id; }
    void onClose() override { events << "close:" + id; }
    QString id;
};

struct Plain
{
    int value = 0;
};

// Logs only its close hook; its destruction is watched through a QPointer instead, since a QObject
// is not deleted within the removing call.
class QtProbe : public QObject, public zf::Lifecycle
{
public:
    void onClose() override { events << QStringLiteral("close:qt"); }
};

class ContainerTest : public testing::Test
{
protected:
    void SetUp() override { events.clear(); }
    void TearDown() override { container.reset(); }
    // Declared before the container, so the fake clock is in place first and is destroyed after
    // it.
    zt::FakeTime time;
    zf::Container container;
};

TEST_F(ContainerTest, SecondPutKeepsTheFirstAndDropsTheNewOneUnstarted)
{
    Probe *first = container.put(std::make_unique<Probe>("1"));
    Probe *second = container.put(std::make_unique<Probe>("2"));
    EXPECT_EQ(second, first);
    EXPECT_EQ(container.find<Probe>(), first);
    // Probe 2 is destroyed without an init or close entry: the rejected instance never starts, so
    // there is nothing to close.
    EXPECT_EQ(events, QStringList({"init:1", "destroy:2"}));
    time.clock.drainMicrotasks();
    EXPECT_EQ(events.last(), "ready:1");
}

TEST_F(ContainerTest, PutOrFindBuildsOnlyWhenAbsent)
{
    int builds = 0;
    auto builder = [&] {
        ++builds;
        return std::make_unique<Plain>();
    };
    Plain *a = container.putOrFind<Plain>(builder);
    Plain *b = container.putOrFind<Plain>(builder);
    EXPECT_EQ(a, b);
    EXPECT_EQ(builds, 1);
}

TEST_F(ContainerTest, LazyPutBuildsAtFirstLookupAndFenixDecidesTheRebuild)
{
    // Both passes go the same way up to the removal. With fenix false the registration goes with
    // the instance; with fenix true the builder stays and serves the next lookup.
    for (const bool fenix : {false, true}) {
        SCOPED_TRACE(fenix ? "fenix" : "no fenix");
        events.clear();
        int builds = 0;
        container.lazyPut<Probe>(
            [&] {
                ++builds;
                return std::make_unique<Probe>(QString::number(builds));
            },
            {}, fenix);
        EXPECT_TRUE(container.isRegistered<Probe>());
        EXPECT_EQ(builds, 0);
        Probe *built = container.find<Probe>();
        // The second lookup must hand back the built instance; the count of 1 below proves that
        // the builder did not run again.
        EXPECT_EQ(container.find<Probe>(), built);
        EXPECT_EQ(builds, 1);
        EXPECT_EQ(events, QStringList({"init:1"}));

        EXPECT_TRUE(container.remove<Probe>());
        EXPECT_EQ(events, QStringList({"init:1", "close:1", "destroy:1"}));
        EXPECT_EQ(container.isRegistered<Probe>(), fenix);
        if (fenix) {
            // The id comes from the build counter, so "2" shows a newly built instance and not the
            // removed one.
            EXPECT_EQ(container.find<Probe>()->id, "2");
            EXPECT_EQ(builds, 2);
        } else {
            EXPECT_EQ(container.tryFind<Probe>(), nullptr);
            EXPECT_EQ(builds, 1);
        }
        // Drops the entry that the fenix pass leaves registered, together with its rebuilt
        // instance.
        container.reset();
    }
}

TEST_F(ContainerTest, TagsKeepSeparateInstances)
{
    Probe *plain = container.put(std::make_unique<Probe>("plain"));
    // Same type under another tag: this is no duplicate, so unlike a second untagged put it is
    // kept.
    Probe *tagged = container.put(std::make_unique<Probe>("epub"), "epub_reader");
    EXPECT_NE(plain, tagged);
    EXPECT_EQ(container.find<Probe>("epub_reader"), tagged);
    EXPECT_TRUE(container.remove<Probe>("epub_reader"));
    EXPECT_EQ(container.find<Probe>(), plain);
    EXPECT_FALSE(container.isRegistered<Probe>("epub_reader"));
}

TEST_F(ContainerTest, PermanentEntryIsRemovedOnlyWithForce)
{
    container.put(std::make_unique<Probe>("p"), {}, true);
    // A refused removal answers false and leaves the entry usable; the second argument of remove()
    // is what overrides the permanence.
    EXPECT_FALSE(container.remove<Probe>());
    EXPECT_NE(container.tryFind<Probe>(), nullptr);
    EXPECT_TRUE(container.remove<Probe>({}, true));
    EXPECT_FALSE(container.isRegistered<Probe>());
}

TEST_F(ContainerTest, RemoveRunsTheCloseHookOnceThenDestroys)
{
    container.put(std::make_unique<Probe>("x"));
    events.clear();
    EXPECT_TRUE(container.remove<Probe>());
    // Answers false because the entry is already gone. Neither this call nor the reset may add a
    // second "close:x".
    EXPECT_FALSE(container.remove<Probe>());
    container.reset();
    EXPECT_EQ(events, QStringList({"close:x", "destroy:x"}));
}

TEST_F(ContainerTest, OnReadyFollowsOnTheNextMicrotaskUnlessRemovedFirst)
{
    container.put(std::make_unique<Probe>("kept"));
    container.put(std::make_unique<Probe>("gone"), "t");
    // Removed while its onReady is still queued. The drain below must skip it, or the hook would
    // run on a destroyed object.
    container.remove<Probe>("t");
    EXPECT_FALSE(events.contains("ready:kept"));
    time.clock.drainMicrotasks();
    EXPECT_TRUE(events.contains("ready:kept"));
    EXPECT_FALSE(events.contains("ready:gone"));
}

TEST_F(ContainerTest, FindOfAnUnknownTypeThrowsWithTheFragmentsTheErrorFilterKnows)
{
    // Caught by hand because the wording matters as well as the type: the checks below look for
    // fixed fragments in what().
    try {
        container.find<Plain>();
        FAIL() << "no throw";
    } catch (const zf::NotRegistered &error) {
        const QString text = QString::fromStdString(error.what());
        EXPECT_TRUE(text.contains("not found. You need to call")) << text.toStdString();
        EXPECT_TRUE(text.contains("Container::put")) << text.toStdString();
        EXPECT_TRUE(text.contains("Container::lazyPut")) << text.toStdString();
        // The second form admits a qualified type name, such as one ending in "::Plain", since
        // Plain sits in an unnamed namespace.
        EXPECT_TRUE(text.startsWith("\"Plain\" not found") || text.contains("Plain\" not found")) << text.toStdString();
    }
}

TEST_F(ContainerTest, QObjectInstancesAreClosedAtOnceAndDeletedLater)
{
    // The container owns the object; the QPointer only observes it and turns null when it is
    // deleted.
    QPointer<QtProbe> object = container.put(std::make_unique<QtProbe>());
    EXPECT_TRUE(container.remove<QtProbe>());
    EXPECT_EQ(events, QStringList({"close:qt"}));
    EXPECT_FALSE(object.isNull()) << "deleted inside the call that removed it";
    // Deletion needs a turn of the event loop, so code still running inside the object during its
    // removal does not lose it.
    zt::processEvents();
    EXPECT_TRUE(object.isNull());
}

TEST_F(ContainerTest, ClosingAScopeRemovesItsEntriesButKeepsPermanentAndProcessOnes)
{
    container.lazyPut<Plain>([] { return std::make_unique<Plain>(); }); // process scope, built later
    const auto scope = container.newScope();
    {
        // Entries registered while the guard lives belong to `scope`; without it they would stay
        // when the scope closes.
        zf::Container::ScopeGuard guard(container, scope);
        container.put(std::make_unique<Probe>("route"));
        container.put(std::make_unique<Probe>("kept"), "permanent", true);
        container.lazyPut<Probe>([] { return std::make_unique<Probe>("never"); }, "lazy");
        // Builds the process-wide Plain inside the route scope. Where it was registered decides
        // its owner, not where it was first used, so it outlives the scope.
        container.find<Plain>();
    }
    events.clear();
    container.closeScope(scope);
    // "never" does not appear: closing drops the unbuilt lazy entry without building it first.
    EXPECT_EQ(events, QStringList({"close:route", "destroy:route"}));
    EXPECT_FALSE(container.isRegistered<Probe>());
    EXPECT_FALSE(container.isRegistered<Probe>("lazy"));
    EXPECT_NE(container.tryFind<Probe>("permanent"), nullptr);
    EXPECT_NE(container.tryFind<Plain>(), nullptr);
    // The permanent one now belongs to the process: a later scope closing leaves it alone.
    container.closeScope(scope);
    EXPECT_NE(container.tryFind<Probe>("permanent"), nullptr);
}

TEST_F(ContainerTest, ABuilderMayLookUpOthersButNotItself)
{
    // Probe is registered only afterwards, which works because the builder looks it up when it
    // runs, not when it is registered.
    container.lazyPut<Plain>([this] {
        container.find<Probe>();
        return std::make_unique<Plain>();
    });
    container.lazyPut<Probe>([] { return std::make_unique<Probe>("dep"); });
    EXPECT_NE(container.tryFind<Plain>(), nullptr);
    EXPECT_TRUE(events.contains("init:dep"));

    container.lazyPut<Probe>([this] {
        container.find<Probe>("self");
        return std::make_unique<Probe>("self");
    }, "self");
    // The lookup finds its own build in progress and throws; without that check, builder and
    // lookup would call each other without end.
    EXPECT_THROW(container.find<Probe>("self"), std::logic_error);
}

} // namespace

TEST_F(ContainerTest, AServiceBelongsToTheProcessEvenWhenFirstUsedInsideARouteScope)
{
    const auto scope = container.newScope();
    Plain *first = nullptr;
    {
        zf::Container::ScopeGuard guard(container, scope);
        first = &container.service<Plain>();
        // A mark on the object: reading 7 after the scope has closed shows that it is the same
        // instance, while 0 would mean a new one.
        first->value = 7;
    }
    container.closeScope(scope);
    EXPECT_EQ(&container.service<Plain>(), first);
    EXPECT_EQ(container.service<Plain>().value, 7);

    // After a reset the next use starts from a fresh instance.
    container.reset();
    EXPECT_EQ(container.service<Plain>().value, 0);
    // With a builder the service need not be default-constructible, as Probe is not. The builder
    // returns a plain pointer from new.
    EXPECT_EQ(container.service<Probe>([] { return new Probe(QStringLiteral("built")); }).id, QStringLiteral("built"));
    // There is no "ready:built" since no microtask has been drained.
    EXPECT_EQ(events, QStringList{QStringLiteral("init:built")});
}
