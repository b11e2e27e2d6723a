#include "app_translations.h"

QHash<QString, zf::Translations::Table> AppTranslations::keys()
{
    return {
        {QStringLiteral("zh_CN"),
         {
             {QStringLiteral("edit profile"), QStringLiteral("编辑信息")},
             {QStringLiteral("log out"), QStringLiteral("登出")},
             {QStringLiteral("search"), QStringLiteral("搜索")},
             {QStringLiteral("setting"), QStringLiteral("设置")},
             {QStringLiteral("sign in"), QStringLiteral("登录")},
             {QStringLiteral("switchLanguage"), QStringLiteral("语言切换")},
             {QStringLiteral("appName"), QStringLiteral("Zorkamo")},
         }},
        {QStringLiteral("en"),
         {
             {QStringLiteral("appName"), QStringLiteral("Zorkamo")},
         }},
    };
}

QString languageTypeName(LanguageType type)
{
    return type == LanguageType::cn ? QStringLiteral("cn") : QStringLiteral("en");
}

LanguageType languageTypeForCode(const QString &languageCode)
{
    return languageCode == QLatin1String("zh") ? LanguageType::cn : LanguageType::en;
}

std::unique_ptr<Strings> &Strings::slot()
{
    static std::unique_ptr<Strings> instance;
    return instance;
}

const Strings &Strings::s()
{
    auto &instance = slot();
    if (!instance)
        instance.reset(new Strings);
    return *instance;
}

void Strings::reset() { slot().reset(); }

Strings::Strings()
{
    const auto &t = zf::Translations::instance();
    editProfile = t.tr(QStringLiteral("edit profile"));
    logOut = t.tr(QStringLiteral("log out"));
    search = t.tr(QStringLiteral("search"));
    setting = t.tr(QStringLiteral("setting"));
    signIn = t.tr(QStringLiteral("sign in"));
    switchLanguage = t.tr(QStringLiteral("switchLanguage"));
}
