// The layers of the application hold: no file includes a header of a library that its own library
// does not link, directly or through what that links (a lower layer including a higher one, a
// module including a module it does not depend on). The compiler refuses most of these already,
// since a library sees only its own headers and those of what it links; it cannot see an include
// of a file beside the including one that another library owns, nor a header that no compiled file
// includes. The build writes which file belongs to which library, what each links and the tier
// of each module (app_layers.txt, zorkamo_write_layer_map).
//
// The modules come in two tiers: features (zorkamo_feature) and the shared libraries
// (zorkamo_library). A feature may depend on a library; a library depends on no feature, except
// where library_feature_links_allowed.txt still names the link (a list that only shrinks;
// ZORKAMO_WRITE_LIBRARY_FEATURE_LINKS=1 rewrites it from the build as it stands).
#include <gtest/gtest.h>

#include "build_paths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <functional>

namespace {

const QString kRoot = QString::fromUtf8(zorkamoAppSourceDir());
const QString kLayerMap = QString::fromUtf8(zorkamoLayerMap());

struct LayerMap
{
    // Path inside app/ -> library.
    QHash<QString, QString> owner;
    // Library -> the application libraries it links directly.
    QHash<QString, QStringList> links;
    // Module library -> "feature" or "library".
    QHash<QString, QString> tier;

    static LayerMap parse(const QString &text)
    {
        LayerMap map;
        for (const QString &line : text.split(u'\n', Qt::SkipEmptyParts)) {
            const QStringList words = line.split(u' ', Qt::SkipEmptyParts);
            if (words.size() >= 2 && words[0] == QLatin1String("link"))
                map.links.insert(words[1], words.mid(2));
            else if (words.size() == 3 && words[0] == QLatin1String("file"))
                map.owner.insert(words[1], words[2]);
            else if (words.size() == 3 && words[0] == QLatin1String("tier"))
                map.tier.insert(words[1], words[2]);
        }
        return map;
    }

    // Every library `library` sees: itself and what it links, through what those link.
    QSet<QString> visibleFrom(const QString &library) const
    {
        QSet<QString> seen{library};
        QStringList open{library};
        while (!open.isEmpty()) {
            for (const QString &next : links.value(open.takeLast())) {
                if (!seen.contains(next)) {
                    seen.insert(next);
                    open << next;
                }
            }
        }
        return seen;
    }

    // The library that owns the file `include` names, as the file `from` includes it: a path beside
    // the including file, a path inside app/, or the bare name of a widget header; empty for headers
    // outside the application (Qt, the framework, generated ones).
    QString ownerOfInclude(const QString &from, const QString &include) const
    {
        const QString beside = QDir::cleanPath(QFileInfo(from).path() + u'/' + include);
        if (owner.contains(beside))
            return owner.value(beside);
        if (owner.contains(include))
            return owner.value(include);
        if (!include.contains(u'/'))
            return owner.value(QStringLiteral("widgets/") + include);
        return {};
    }
};

// "<file>: <include> (<its library> from <the file's library>)" for every include that crosses to a
// library the file's own does not see. `read` answers the text of a file inside app/.
QStringList violations(const LayerMap &map, const std::function<QString(const QString &)> &read)
{
    static const QRegularExpression include(QStringLiteral(R"re(^\s*#\s*include\s+"([^"]+)")re"),
                                            QRegularExpression::MultilineOption);
    QHash<QString, QSet<QString>> visible;
    QStringList found;
    QStringList files = map.owner.keys();
    files.sort();
    for (const QString &file : files) {
        const QString library = map.owner.value(file);
        if (!visible.contains(library))
            visible.insert(library, map.visibleFrom(library));
        const QString text = read(file);
        for (auto it = include.globalMatch(text); it.hasNext();) {
            const QString name = it.next().captured(1);
            const QString target = map.ownerOfInclude(file, name);
            if (!target.isEmpty() && !visible.value(library).contains(target))
                found << QStringLiteral("%1: %2 (%3 from %4)").arg(file, name, target, library);
        }
    }
    return found;
}

// "<library> <feature>" for every feature a module of the library tier links directly, sorted. (One
// it reaches through another library is that library's line.)
QStringList libraryFeatureLinks(const LayerMap &map)
{
    QStringList found;
    for (auto it = map.tier.cbegin(); it != map.tier.cend(); ++it) {
        if (it.value() != QLatin1String("library"))
            continue;
        for (const QString &linked : map.links.value(it.key()))
            if (map.tier.value(linked) == QLatin1String("feature"))
                found << it.key() + u' ' + linked;
    }
    found.sort();
    return found;
}

const QString kLibraryFeatureLinks = kRoot + QStringLiteral("/tests/base/library_feature_links_allowed.txt");

QString readSource(const QString &path)
{
    QFile file(kRoot + u'/' + path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

LayerMap builtMap()
{
    QFile file(kLayerMap);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << kLayerMap.toStdString();
    return LayerMap::parse(QString::fromUtf8(file.readAll()));
}

TEST(Layers, NoFileIncludesALibraryItsOwnDoesNotLink)
{
    const LayerMap map = builtMap();
    for (const char *library : {"app_base", "app_services", "app_widgets", "app_module_api", "app_root", "app_favorites"})
        EXPECT_TRUE(map.links.contains(QString::fromLatin1(library))) << library;
    const QStringList found = violations(map, readSource);
    EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
}

TEST(Layers, EveryFileOfTheApplicationBelongsToALayer)
{
    const LayerMap map = builtMap();
    // Built into the libraries loaded on first use, the shared library made of the layers, or the
    // tool that makes the machine recordings.
    const QSet<QString> outside{QStringLiteral("app_library.cpp"), QStringLiteral("app_pch.cpp"),
                                QStringLiteral("assets/recordings/make_recordings.cpp"),
                                QStringLiteral("app_pch.h"), QStringLiteral("bundles/media_bundle.cpp"),
                                QStringLiteral("bundles/model_archive_bundle.cpp"),
                                QStringLiteral("global/services/sherpa_model_archive.cpp")};
    QStringList unowned;
    QDirIterator it(kRoot, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = QDir(kRoot).relativeFilePath(it.next());
        if (path.startsWith(QLatin1String("tests/")) || outside.contains(path))
            continue;
        if (!map.owner.contains(path))
            unowned << path;
    }
    EXPECT_TRUE(unowned.isEmpty()) << unowned.join(u'\n').toStdString();
    for (auto file = map.owner.cbegin(); file != map.owner.cend(); ++file)
        EXPECT_TRUE(QFileInfo::exists(kRoot + u'/' + file.key())) << file.key().toStdString();
}

TEST(Layers, TheCheckFindsWhatCrossesAndLetsThroughWhatIsLinked)
{
    const LayerMap map = LayerMap::parse(QStringLiteral(R"(
link app_base
link app_services app_base
link app_widgets app_services
link app_a app_widgets
link app_b app_widgets app_a
link app_c app_widgets app_b
file base/low.h app_base
file utils/tool.cpp app_base
file global/services/service.h app_services
file global/services/speech.cpp app_services
file global/services/high.h app_widgets
file widgets/kit.h app_widgets
file modules/a/a.h app_a
file modules/b/b.cpp app_b
file modules/c/c.h app_c
file modules/c/c.cpp app_c
)"));
    const QHash<QString, QString> sources{
        // A lower layer naming a higher one: by its path, beside itself, by a widget's bare name.
        {QStringLiteral("utils/tool.cpp"),
         QStringLiteral("#include \"base/low.h\"\n#include \"global/services/service.h\"\n#include <QString>\n")},
        {QStringLiteral("global/services/speech.cpp"),
         QStringLiteral("#include \"service.h\"\n#include \"high.h\"\n  #  include \"kit.h\"\n#include \"router.h\"\n")},
        // A module: one it depends on through another is fine, one it does not is not.
        {QStringLiteral("modules/b/b.cpp"), QStringLiteral("#include \"modules/a/a.h\"\n#include \"modules/c/c.h\"\n")},
        {QStringLiteral("modules/c/c.cpp"), QStringLiteral("#include \"modules/a/a.h\"\n#include \"kit.h\"\n")},
    };
    const QStringList found = violations(map, [&](const QString &path) { return sources.value(path); });
    EXPECT_EQ(found, (QStringList{
                         QStringLiteral("global/services/speech.cpp: high.h (app_widgets from app_services)"),
                         QStringLiteral("global/services/speech.cpp: kit.h (app_widgets from app_services)"),
                         QStringLiteral("modules/b/b.cpp: modules/c/c.h (app_c from app_b)"),
                         QStringLiteral("utils/tool.cpp: global/services/service.h (app_services from app_base)"),
                     }));
}

TEST(Layers, ALibraryDependsOnNoFeatureBeyondTheListedOnes)
{
    const LayerMap map = builtMap();
    for (const char *library : {"app_word_widgets", "app_word_lookup", "app_share"})
        EXPECT_EQ(map.tier.value(QString::fromLatin1(library)), QStringLiteral("library")) << library;
    for (const char *feature : {"app_favorites", "app_radio", "app_terms"})
        EXPECT_EQ(map.tier.value(QString::fromLatin1(feature)), QStringLiteral("feature")) << feature;

    const QStringList found = libraryFeatureLinks(map);
    if (qEnvironmentVariableIntValue("ZORKAMO_WRITE_LIBRARY_FEATURE_LINKS") == 1) {
        QFile out(kLibraryFeatureLinks);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write("# Features that a module of the library tier still links: <library> <feature>.\n"
                  "# Only ever shortened (app/tests/base/layers_test.cpp).\n");
        for (const QString &line : found)
            out.write((line + u'\n').toUtf8());
        return;
    }
    QFile file(kLibraryFeatureLinks);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << kLibraryFeatureLinks.toStdString();
    QStringList allowed;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts))
        if (!line.startsWith(u'#'))
            allowed << line.simplified();
    for (const QString &link : found)
        EXPECT_TRUE(allowed.contains(link)) << link.toStdString()
                                            << ": a library depends on a feature; move what it uses into a library";
    for (const QString &link : allowed)
        EXPECT_TRUE(found.contains(link)) << link.toStdString() << " no longer links: remove its line from "
                                          << kLibraryFeatureLinks.toStdString();
}

TEST(Layers, TheTierCheckFindsALibraryOnAFeatureAndLetsTheRestThrough)
{
    const LayerMap map = LayerMap::parse(QStringLiteral(R"(
link app_widgets
link app_words app_widgets
link app_lookup app_widgets app_words app_notes
link app_notes app_widgets
link app_page app_widgets app_lookup app_notes
tier app_words library
tier app_lookup library
tier app_notes feature
tier app_page feature
)"));
    // A feature on a library or a feature, a library on a library and on a lower layer: fine.
    EXPECT_EQ(libraryFeatureLinks(map), (QStringList{QStringLiteral("app_lookup app_notes")}));
}

} // namespace
