#include "app_fonts.h"

#include "utils/log_utils.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QRawFont>
#include <QHash>

#include <future>
#include <optional>
#include <utility>
#include <vector>

namespace {
const QString kTag = QStringLiteral("AppFonts");

const QStringList &bundleNames()
{
    static const QStringList names{QStringLiteral("MarckScript"), QStringLiteral("GreatVibes")};
    return names;
}

// A bundled face as the font database took it: the families its file names, none when the file
// is missing or unreadable.
using LoadedFaces = std::vector<std::pair<QString, QStringList>>;

// Adds each bundled file to the font database (which may be done on any thread).
LoadedFaces loadBundled()
{
    LoadedFaces loaded;
    for (const QString &name : bundleNames()) {
        const QString path = QStringLiteral(":/lib/assets/fonts/") + name + QStringLiteral("-Regular.ttf");
        const int id = QFile::exists(path) ? QFontDatabase::addApplicationFont(path) : -1;
        loaded.emplace_back(name, id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList());
    }
    return loaded;
}

// Used on the GUI thread alone; only the files' loading runs on the worker.
struct Registry
{
    bool done = false;
    QStringList registered;
    QHash<QString, QString> families;
    std::optional<std::future<LoadedFaces>> loading;
};

Registry &registry()
{
    static Registry r;
    return r;
}
} // namespace

void AppFonts::startRegistering()
{
    Registry &r = registry();
    if (r.done || r.loading)
        return;
    r.loading = std::async(std::launch::async, loadBundled);
}

QStringList AppFonts::registerBundled()
{
    Registry &r = registry();
    if (r.done)
        return r.registered;
    r.done = true;
    LoadedFaces loaded = r.loading ? r.loading->get() : loadBundled();
    r.loading.reset();
    for (const auto &[name, families] : loaded) {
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

QString AppFonts::transcriptionFamily()
{
    static const QString family = [] {
        const QStringList installed = QFontDatabase::families();
        for (const QString &candidate : {QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Noto Sans Mono"),
                                         QStringLiteral("Liberation Mono")})
            if (installed.contains(candidate))
                return candidate;
        return QStringLiteral("monospace");
    }();
    return family;
}

QString AppFonts::familyCovering(const QString &preferred, const QString &text)
{
    const QString resolved = family(preferred);
    if (!QFontDatabase::families().contains(resolved))
        return transcriptionFamily();
    // The face's own characters: font metrics would count those of the fallback faces too.
    const QRawFont face = QRawFont::fromFont(QFont(resolved));
    for (const char32_t c : text.toUcs4())
        if (!QChar::isSpace(c) && !face.supportsCharacter(c))
            return transcriptionFamily();
    return resolved;
}
