#include <gtest/gtest.h>

#include "translations.h"

TEST(Translations, LookupFallsBackByLanguageThenFallbackLocaleThenKey)
{
    zf::Translations t;
    t.setKeys({{QStringLiteral("zh_CN"), {{QStringLiteral("setting"), QStringLiteral("设置")}}},
               {QStringLiteral("en"), {{QStringLiteral("appName"), QStringLiteral("Zorkamo")}}}});
    EXPECT_EQ(t.tr(QStringLiteral("setting")), QStringLiteral("setting")) << "no locale shows the key";

    struct Case { QLocale locale; const char *key; QString expected; };
    const Case cases[] = {
        {QLocale(QLocale::Chinese, QLocale::China), "setting", QStringLiteral("设置")},
        {QLocale(QLocale::Chinese, QLocale::Taiwan), "setting", QStringLiteral("设置")}, // language part decides
        {QLocale(QLocale::English), "setting", QStringLiteral("setting")},
        {QLocale(QLocale::English), "appName", QStringLiteral("Zorkamo")},
        {QLocale(QLocale::Russian), "appName", QStringLiteral("Zorkamo")}, // fallback English
        {QLocale(QLocale::Chinese, QLocale::China), "missing", QStringLiteral("missing")},
    };
    for (const auto &c : cases) {
        t.setLocale(c.locale);
        EXPECT_EQ(t.tr(QString::fromLatin1(c.key)), c.expected) << c.locale.name().toStdString() << " " << c.key;
    }
}
