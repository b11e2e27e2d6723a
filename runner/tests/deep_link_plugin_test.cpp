#include <gtest/gtest.h>

#include "harness.h"
#include "plugins/plugins.h"

#include "engine.h"
#include "method_channel.h"

TEST(DeepLinkPlugin, TheInitialLinkComesFromTheCommandLine)
{
    const auto link = [](QStringList arguments) { return host::initialDeepLink(arguments); };
    EXPECT_EQ(link({QStringLiteral("zorkamo_client")}), QString());
    EXPECT_EQ(link({QStringLiteral("velunar://invite/AB12")}), QString()); // the program's own name
    EXPECT_EQ(link({QStringLiteral("zorkamo_client"), QStringLiteral("--verbose"), QStringLiteral("https://x.test/"),
                    QStringLiteral("russian://dictionary?q=abc"), QStringLiteral("velunar://invite/AB12")}),
              QStringLiteral("russian://dictionary?q=abc"));
    EXPECT_EQ(link({QStringLiteral("zorkamo_client"), QStringLiteral("VELUNAR://invite/X")}), QStringLiteral("VELUNAR://invite/X"));
}

// Started without a link: the question is answered with none, so the application stops asking.
TEST(DeepLinkPlugin, AnswersTheChannel)
{
    QObject owner;
    zf::PluginRegistrar registrar(QStringLiteral("deep_link"), &owner);
    host::registerDeepLinkPlugin(&registrar);
    zf::MethodChannel app(QString::fromLatin1(host::kDeepLinkChannel));
    const auto answer = zt::await(app.invokeMethod(QStringLiteral("getInitialLink")));
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->isSuccess());
    EXPECT_FALSE(answer->value.isValid());
    EXPECT_EQ(zt::await(app.invokeMethod(QStringLiteral("other")))->kind, zf::MethodResult::Kind::NotImplemented);
}
