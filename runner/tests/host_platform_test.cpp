#include "plugins/url_handlers.h"
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "host_platform.h"
#include "host_window.h"
#include "plugin_registrant.h"

#include <QStringList>
#include <QTest>
#include <QWindow>

using host::WindowRect;

TEST(HostPlatform, WindowGeometryFollowsTheMonitorDpi)
{
    struct Case { unsigned dpi; WindowRect expected; };
    const Case cases[] = {
        {96, {10, 10, 1280, 720}},
        {120, {12, 12, 1600, 900}},
        {144, {15, 15, 1920, 1080}},
        {168, {17, 17, 2240, 1260}}, // 17.5 is truncated, not rounded
    };
    for (const auto &c : cases)
        EXPECT_EQ(host::scaleForDpi({10, 10, 1280, 720}, c.dpi), c.expected) << c.dpi;
}

// The bundle in "data": the assets are a folder of their own inside it, beside the ICU data file
// and the application library; the library's default entry point gets the arguments as given.
TEST(HostPlatform, TheProjectDescribesTheBundleInItsDataFolder)
{
    const zf::EngineProject project = host::bundleProject(QStringLiteral("/opt/z/data"),
                                                          {QStringLiteral("--verbose"), QStringLiteral("a b")});
    const struct
    {
        const char *field;
        QString value;
        QString expected;
    } paths[] = {
        {"assets", project.assetsPath, QStringLiteral("/opt/z/data/qml")},
        {"ICU data", project.icuDataPath, QStringLiteral("/opt/z/data/icudtl.dat")},
        {"application library", project.applicationLibraryPath, QStringLiteral("/opt/z/data/app.so")},
        {"entry point", project.entrypoint, QString()},
    };
    for (const auto &p : paths)
        EXPECT_EQ(p.value, p.expected) << p.field;
    EXPECT_EQ(project.entrypointArguments, (QStringList{QStringLiteral("--verbose"), QStringLiteral("a b")}));
    EXPECT_EQ(project.options[0], 0);
    EXPECT_EQ(project.options[1], 0);
}

TEST(HostPlatform, TheWindowTakesTheDpiOfTheScreenNearestToItsOrigin)
{
    const QPoint origin(10, 10);
    struct Case
    {
        const char *layout;
        QList<QRect> screens;
        int expected;
    };
    const Case cases[] = {
        {"one screen", {QRect(0, 0, 1920, 1080)}, 0},
        {"the second holds the origin", {QRect(1920, 0, 1920, 1080), QRect(0, 0, 1920, 1080)}, 1},
        // (10, 10) on no screen: the first is 90 px away, the second, left of it, 11.
        {"the nearest, not the first", {QRect(100, 0, 1280, 1024), QRect(-1920, 0, 1920, 1080)}, 1},
        {"below the origin", {QRect(1920, 0, 1280, 1024), QRect(0, 200, 1920, 1080)}, 1},
        {"no screen", {}, -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(host::nearestScreen(origin, c.screens), c.expected) << c.layout;
}

TEST(HostPlatform, TitleBarThemeRule)
{
    EXPECT_EQ(host::darkTitleBarFor(0u), std::optional<bool>(true));
    EXPECT_EQ(host::darkTitleBarFor(1u), std::optional<bool>(false));
    EXPECT_EQ(host::darkTitleBarFor(7u), std::optional<bool>(false));
    EXPECT_EQ(host::darkTitleBarFor(std::nullopt), std::nullopt);
    // The desktop's colour-scheme preference maps onto the same rule.
    EXPECT_EQ(host::darkTitleBarFor(host::appsUseLightThemeFromColorScheme(1u)), std::optional<bool>(true));
    EXPECT_EQ(host::darkTitleBarFor(host::appsUseLightThemeFromColorScheme(2u)), std::optional<bool>(false));
    EXPECT_EQ(host::darkTitleBarFor(host::appsUseLightThemeFromColorScheme(std::nullopt)), std::nullopt);
}

TEST(HostPlatform, WideToUtf8)
{
    EXPECT_EQ(host::wideToUtf8(u""), "");
    EXPECT_EQ(host::wideToUtf8(u"abc"), "abc");
    EXPECT_EQ(host::wideToUtf8(u"Привет 你好"), "Привет 你好");
    EXPECT_EQ(host::wideToUtf8(u"\U0001F600"), "\xF0\x9F\x98\x80");
    const char16_t lone[] = {u'a', 0xD800, u'b'};
    EXPECT_EQ(host::wideToUtf8(std::u16string_view(lone, 3)), "");
    const char16_t trailing[] = {u'a', 0xDC00};
    EXPECT_EQ(host::wideToUtf8(std::u16string_view(trailing, 2)), "");
}

TEST(HostPlatform, ArgumentsDropTheProgramPathAndKeepEmptyOnes)
{
    const char *argv[] = {"/opt/zorkamo/zorkamo_client", "--verbose", "two words", ""};
    EXPECT_EQ(host::commandLineArgumentsUtf8(4, argv),
              (QStringList{QStringLiteral("--verbose"), QStringLiteral("two words"), QString()}));
    const char *only[] = {"zorkamo_client"};
    EXPECT_TRUE(host::commandLineArgumentsUtf8(1, only).isEmpty());
}

// The scene graph by what the machine draws with: a GPU keeps OpenGL, OpenGL on the CPU or none at
// all gets the software renderer, and Qt's own variables win without the driver being probed.
TEST(HostPlatform, SceneGraphFollowsTheOpenGlRenderer)
{
    using host::SceneGraph;
    const std::optional<QString> none;
    struct Case
    {
        const char *quickBackend;
        const char *rhiBackend;
        std::optional<QString> renderer; // nothing: no context could be made
        SceneGraph expected;
    };
    const Case cases[] = {
        {"", "", QStringLiteral("AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)"), SceneGraph::OpenGL},
        {"", "", QStringLiteral("Mesa Intel(R) UHD Graphics 620 (KBL GT2)"), SceneGraph::OpenGL},
        {"", "", QStringLiteral("NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2"), SceneGraph::OpenGL},
        {"", "", QStringLiteral("llvmpipe (LLVM 15.0.6, 256 bits)"), SceneGraph::Software},
        {"", "", QStringLiteral("softpipe"), SceneGraph::Software},
        {"", "", QStringLiteral("Software Rasterizer"), SceneGraph::Software},
        {"", "", QStringLiteral("Mesa X11 swrast"), SceneGraph::Software},
        {"", "", QStringLiteral("GDI Generic"), SceneGraph::Software},
        {"", "", QString(), SceneGraph::Software},
        {"", "", none, SceneGraph::Software},
        // Qt's variables name the scene graph, whatever the driver.
        {"software", "", QStringLiteral("AMD Radeon RX 6600"), SceneGraph::NamedByVariable},
        {"rhi", "", QStringLiteral("llvmpipe (LLVM 15.0.6, 256 bits)"), SceneGraph::NamedByVariable},
        {"", "opengl", QStringLiteral("llvmpipe (LLVM 15.0.6, 256 bits)"), SceneGraph::NamedByVariable},
        {"", "vulkan", none, SceneGraph::NamedByVariable},
    };
    for (const Case &c : cases) {
        int probes = 0;
        const host::SceneGraphChoice choice =
            host::chooseSceneGraph(QString::fromLatin1(c.quickBackend), QString::fromLatin1(c.rhiBackend), [&] {
                ++probes;
                return c.renderer;
            });
        const std::string label = std::string(c.quickBackend) + "|" + c.rhiBackend + "|" + c.renderer.value_or("(none)").toStdString();
        EXPECT_EQ(choice.sceneGraph, c.expected) << label;
        EXPECT_EQ(probes, c.expected == SceneGraph::NamedByVariable ? 0 : 1) << label;
        EXPECT_FALSE(choice.reason.isEmpty()) << label;
        if (c.renderer && !c.renderer->isEmpty() && c.expected != SceneGraph::NamedByVariable)
            EXPECT_TRUE(choice.reason.contains(*c.renderer)) << "the reason names the driver: " << label;
    }
    EXPECT_EQ(host::chooseSceneGraph({}, QStringLiteral("opengl"), nullptr).reason, QStringLiteral("QSG_RHI_BACKEND=opengl"));
}

TEST(HostPlatform, PluginsRegisterInFixedOrder)
{
    struct Recorder : zf::PluginRegistry
    {
        QStringList names;
        std::vector<std::unique_ptr<zf::PluginRegistrar>> registrars;
        QObject owner;
        zf::PluginRegistrar *registrarForPlugin(const QString &name) override
        {
            names << name;
            registrars.push_back(std::make_unique<zf::PluginRegistrar>(name, &owner));
            return registrars.back().get();
        }
    } registry;
    host::registerAllPlugins(registry);
    EXPECT_EQ(registry.names,
              (QStringList{QStringLiteral("audio_player"), QStringLiteral("file_selector"),
                           QStringLiteral("crash_reporting_core"), QStringLiteral("speech_evaluation"),
                           QStringLiteral("stream_audio_player"), QStringLiteral("permissions"),
                           QStringLiteral("recorder"), QStringLiteral("share"), QStringLiteral("url_launcher")}));
}

TEST(HostWindow, TheQuitShortcutClosesTheWindow)
{
    QWindow window;
    window.resize(200, 100);
    host::closeOnQuitShortcut(&window);
    window.show();
    window.requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_TRUE(window.isVisible());

    // Another key with Ctrl does nothing.
    QTest::keyClick(&window, Qt::Key_W, Qt::ControlModifier);
    EXPECT_TRUE(window.isVisible());
    QTest::keyClick(&window, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(window.isVisible());
}

// The URL launcher offers an address only when the desktop has a program for its scheme: a fake
// xdg-mime on an otherwise empty PATH answers as the desktop would.
TEST(UrlHandlers, AnAddressIsLaunchableOnlyWithAProgramForItsScheme)
{
    struct Case
    {
        const char *what;
        const char *script; // the fake xdg-mime's body; none: no xdg-mime at all
        const char *browser;
        const char *scheme;
        bool registered;
    };
    const Case cases[] = {
        {"a default browser", "echo firefox.desktop", "", "https", true},
        {"no default handler", "exit 0", "", "https", false},
        {"a failing query", "echo firefox.desktop; exit 4", "", "https", false},
        {"no xdg-mime", nullptr, "", "https", false},
        {"$BROWSER names one", nullptr, "lynx", "https", true},
        {"$BROWSER opens no mail", nullptr, "lynx", "mailto", false},
        {"a mail program", "echo thunderbird.desktop", "", "mailto", true},
    };
    const QByteArray path = qgetenv("PATH");
    const QByteArray browser = qgetenv("BROWSER");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir bin;
        ASSERT_TRUE(bin.isValid());
        if (c.script) {
            QFile tool(bin.filePath(QStringLiteral("xdg-mime")));
            ASSERT_TRUE(tool.open(QIODevice::WriteOnly));
            tool.write(QByteArray("#!/bin/sh\n") + c.script + "\n");
            tool.close();
            tool.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        qputenv("PATH", bin.path().toLocal8Bit());
        qputenv("BROWSER", c.browser);
        EXPECT_EQ(host::schemeHandlerRegistered(QString::fromLatin1(c.scheme)), c.registered);
    }
    qputenv("PATH", path);
    qputenv("BROWSER", browser);
}
