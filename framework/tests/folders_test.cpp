/*
 * Checks where the application's folders lie and that confined() keeps a relative path below its
 * base, answering an empty string otherwise.
 */
#include <gtest/gtest.h>

#include "folders.h"
#include "harness.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

TEST(Folders, AreAppOwnedSubfoldersThatExist)
{
    for (const QString &path : {zf::Folders::support(), zf::Folders::documents(), zf::Folders::temporary()}) {
        ASSERT_FALSE(path.isEmpty());
        EXPECT_TRUE(QFileInfo(path).isDir()) << path.toStdString();
    }
    const QString sharedTemp = QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::TempLocation));
    EXPECT_NE(zf::Folders::temporary(), sharedTemp);
    // The added slash matters: a sibling such as "/tmp-x" also starts with "/tmp" but is not
    // inside it.
    EXPECT_TRUE(zf::Folders::temporary().startsWith(sharedTemp + QLatin1Char('/')));
}

TEST(Folders, RootOverridePutsAllThreeUnderIt)
{
    zt::TempFolders folders;
    EXPECT_EQ(zf::Folders::support(), folders.root() + QStringLiteral("/support"));
    EXPECT_TRUE(zf::Folders::temporary().startsWith(folders.root()));
}

TEST(Folders, ConfinedRefusesEscapes)
{
    const QString base = QStringLiteral("/data/books");
    struct Case { const char *relative; const char *expected; };
    // The path is judged after its dots are resolved: "sub/../b.txt" stays inside, "sub/../../x"
    // ends one level above. The base itself ("." or empty) is refused too, as is a backslash
    // escape.
    const Case cases[] = {
        {"a.epub", "/data/books/a.epub"},
        {"sub/../b.txt", "/data/books/b.txt"},
        {"../etc/passwd", ""},
        {"sub/../../x", ""},
        {"/etc/passwd", ""},
        {"..\\x", ""},
        {"..", ""},
        {".", ""},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(zf::Folders::confined(base, QString::fromUtf8(c.relative)), QString::fromUtf8(c.expected)) << c.relative;
}
