// Binding of the core library at run time.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>

#include "audio/fake_devices.h"
#include "core_binding.h"
#include "engine.h"
#include "test_support.h"

namespace tonvex::testing {
namespace {


EngineOptions options(const char* core) {
    EngineOptions o;
    o.coreLibrary = core;
    o.devices.capture = [] { return audio::FileCapture::FromPcm(tone_pcm(1.0), audio::FileCapture::Pace::Fast); };
    o.devices.playback = nullptr;
    return o;
}

TEST(BindingTest, BoundOnceAndUnloadedWithTheLastEngine) {
    ASSERT_FALSE(qorel_library_bound());
    const int loads = qorel_library_loads();
    Events& events = Events::Fresh();
    tonvexEngine* first = engine_new("{}", Events::Record, &events, options(fake_core_path()));
    tonvexEngine* second = engine_new("{}", Events::Record, &events, options(fake_core_path()));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->core, second->core);
    EXPECT_EQ(qorel_library_holders(), 2);
    EXPECT_EQ(qorel_library_loads(), loads + 1);

    engine_delete(first);
    EXPECT_EQ(qorel_library_holders(), 1);
    EXPECT_TRUE(qorel_library_bound());
    // The second engine still records through the binding.
    char id[64];
    ASSERT_EQ(engine_start(second, "{}", id, Events::Record, &events), 0);
    ASSERT_TRUE(events.WaitFor(3));
    engine_stop(second);
    ASSERT_TRUE(events.WaitFor(5));

    engine_delete(second);
    EXPECT_EQ(qorel_library_holders(), 0);
    EXPECT_FALSE(qorel_library_bound());

    tonvexEngine* again = engine_new("{}", Events::Record, &events, options(fake_core_path()));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(qorel_library_loads(), loads + 2);
    engine_delete(again);
    EXPECT_FALSE(qorel_library_bound());
}

TEST(BindingTest, CoreThatCannotBeBoundGivesNoEngine) {
    struct Case {
        const char* core;
        const char* line;
    };
    const Case cases[] = {
        {fake_core_no_oov_path(), "_qorel_inquire_oov is nil"},
        {"/nonexistent/libqorel.so", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.core);
        Events& events = Events::Fresh();
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(engine_new("{}", Events::Record, &events, options(c.core)), nullptr);
        const std::string out = ::testing::internal::GetCapturedStdout();
        if (c.line) {
            EXPECT_NE(out.find(c.line), std::string::npos) << out;
        }
        const auto first = out.find("load qorel failed");
        ASSERT_NE(first, std::string::npos);
        EXPECT_NE(out.find("load qorel failed", first + 1), std::string::npos);
        ASSERT_TRUE(events.WaitFor(2));
        EXPECT_EQ(events.Text(2), "load qorel failed");
        EXPECT_EQ(qorel_library_holders(), 0);
        EXPECT_FALSE(qorel_library_bound());
    }
}

TEST(BindingTest, DefaultCoreLiesBesideTheLibraryThatHoldsTheEngine) {
    // Linked into this program, the engine's own file is the program.
    char self[PATH_MAX];
    ASSERT_NE(realpath("/proc/self/exe", self), nullptr);
    std::string folder(self);
    folder.erase(folder.rfind('/') + 1);
    EXPECT_EQ(default_core_library(), folder + "libqorel.so");
}

}  // namespace
}  // namespace tonvex::testing
