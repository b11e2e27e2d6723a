/*
 * Works out the application's folders and creates them on request. Each getter prefers the root
 * set by setRoot(), then the platform location, and passes the result through ensured(). Nothing
 * is cached, so a folder deleted while running is made again on the next call, and a changed root
 * takes effect at once.
 */
#include "folders.h"

#include <QDir>
#include <QStandardPaths>

namespace zf {

namespace {

QString &rootOverride()
{
    static QString root;
    return root;
}

// Creates missing parents as well; an empty path or a failed creation gives an empty text.
QString ensured(const QString &path)
{
    if (path.isEmpty())
        return {};
    QDir dir(path);
    if (!dir.exists() && !QDir().mkpath(path))
        return {};
    return QDir::cleanPath(dir.absolutePath());
}

QString appFolderName() { return QStringLiteral("Zorkamo"); }

} // namespace

void Folders::setRoot(const QString &root) { rootOverride() = root; }

QString Folders::support()
{
    if (!rootOverride().isEmpty())
        return ensured(rootOverride() + QStringLiteral("/support"));
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        return {};
    return ensured(base + QLatin1Char('/') + appFolderName());
}

QString Folders::documents()
{
    if (!rootOverride().isEmpty())
        return ensured(rootOverride() + QStringLiteral("/documents"));
    // Without a documents location the home folder serves as base, whereas support() gives up with
    // an empty text.
    QString base = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (base.isEmpty())
        base = QDir::homePath();
    return ensured(base + QLatin1Char('/') + appFolderName());
}

QString Folders::temporary()
{
    if (!rootOverride().isEmpty())
        return ensured(rootOverride() + QStringLiteral("/temporary"));
    // One folder per user inside the shared temporary folder, never the shared folder itself.
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty())
        user = QStringLiteral("user");
    return ensured(QStandardPaths::writableLocation(QStandardPaths::TempLocation) + QStringLiteral("/zorkamo-") + user);
}

QString Folders::confined(const QString &folder, const QString &relative)
{
    if (folder.isEmpty() || relative.isEmpty() || QDir::isAbsolutePath(relative) || relative.contains(QChar(u'\\'))
        || relative.contains(QChar(u'\0')))
        return {};
    // A purely textual check, so neither path has to exist. With folder "/a/b", "x/../y" gives
    // "/a/b/y", while "../bc/x" becomes "/a/bc/x" and is refused; the slash after the base is what
    // tells "/a/bc" from "/a/b". "." is refused too, as it names the folder itself.
    const QString base = QDir::cleanPath(QDir(folder).absolutePath());
    const QString joined = QDir::cleanPath(base + QLatin1Char('/') + relative);
    if (!joined.startsWith(base + QLatin1Char('/')))
        return {};
    return joined;
}

} // namespace zf
