#include "app_fonts.h"

#include "utils/log_utils.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QHash>

namespace {
const QString kTag = QStringLiteral("AppFonts");

const QStringList &bundleNames()
{
    static const QStringList names{QStringLiteral("MarckScript"), QStringLiteral("GreatVibes")};
    return names;
}

struct Registry
{
    bool done = false;
    QStringList registered;
    QHash<QString, QString> families;
};

Registry &registry()
{
    static Registry r;
    return r;
}
} // namespace

QStringList AppFonts::registerBundled()
{
    Registry &r = registry();
    if (r.done)
        return r.registered;
    r.done = true;
    for (const QString &name : bundleNames()) {
        const QString path = QStringLiteral(":/lib/assets/fonts/") + name + QStringLiteral("-Regular.ttf");
        const int id = QFile::exists(path) ? QFontDatabase::addApplicationFont(path) : -1;
        const QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
        if (families.isEmpty()) {
            // A build without the fetched fonts: the name stands for a serif face.
            QFont::insertSubstitutions(name, {QStringLiteral("Noto Serif"), QStringLiteral("DejaVu Serif"),
                                              QStringLiteral("serif")});
            LogUtils::printLog(kTag, QStringLiteral("字体 ") + name + QStringLiteral(" 不在资源包中，使用后备字体"));
            continue;
        }
        r.families.insert(name, families.first());
        QFont::insertSubstitution(name, families.first());
        r.registered << name;
    }
    return r.registered;
}

QString AppFonts::family(const QString &bundleName)
{
    registerBundled();
    return registry().families.value(bundleName, bundleName);
}

QStringList AppFonts::chineseFamilies()
{
    return {QStringLiteral("PingFang SC"), QStringLiteral("Heiti SC"), QStringLiteral("Noto Sans CJK SC"),
            QStringLiteral("Noto Sans SC"), QStringLiteral("Source Han Sans SC"), QStringLiteral("Droid Sans Fallback"),
            QStringLiteral("sans-serif")};
}

QString AppFonts::russianFamily()
{
    static const QString family = [] {
        const QStringList installed = QFontDatabase::families();
        QString chosen = QStringLiteral("sans-serif");
        for (const QString &candidate : {QStringLiteral("Roboto"), QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans")})
            if (installed.contains(candidate)) {
                chosen = candidate;
                break;
            }
        QStringList chinese;
        for (const QString &face : chineseFamilies())
            if (installed.contains(face))
                chinese << face;
        if (!chinese.isEmpty())
            QFont::insertSubstitutions(chosen, chinese);
        return chosen;
    }();
    return family;
}
