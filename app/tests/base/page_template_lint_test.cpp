// Module pages are built on the `AppPage` template, which lays out the app bar, the background and
// the content area. The pages that still lay out their own app bar on `AppBackground` are listed in
// page_template_allowed.txt; a module QML file whose root item is `AppBackground` and is not listed
// fails. A listed page that moved onto `AppPage` passes and says to remove its line.
// ZORKAMO_WRITE_PAGE_TEMPLATES=1 rewrites the list from the tree as it stands.
#include <gtest/gtest.h>

#include "build_paths.h"
#include "source_text.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>

#include <iostream>

namespace {

const QString kPagesRoot = QString::fromUtf8(zorkamoAppSourceDir());
const QString kPagesAllowList = kPagesRoot + QStringLiteral("/tests/base/page_template_allowed.txt");

// The type name of a QML document's root object ("AppBackground", "Widgets.AppPage"), without
// its qualifier; empty when there is none.
QString rootTypeOf(const QString &qml)
{
    static const QRegularExpression object(QStringLiteral(R"(^\s*(?:[A-Za-z_]\w*\.)*([A-Z]\w*)\s*\{)"),
                                           QRegularExpression::MultilineOption);
    static const QRegularExpression header(QStringLiteral(R"(^\s*(?:import|pragma)\b[^\n]*$)"), QRegularExpression::MultilineOption);
    QString code = zt::withoutComments(qml);
    code.remove(header);
    const QRegularExpressionMatch match = object.match(code);
    return match.hasMatch() ? match.captured(1) : QString();
}

QSet<QString> backgroundPages()
{
    QSet<QString> pages;
    QDirIterator it(kPagesRoot + QStringLiteral("/modules"), {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (file.open(QIODevice::ReadOnly) && rootTypeOf(QString::fromUtf8(file.readAll())) == u"AppBackground")
            pages.insert(path.mid(kPagesRoot.size() + 1));
    }
    return pages;
}

QSet<QString> listedPages()
{
    QSet<QString> pages;
    QFile file(kPagesAllowList);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return pages;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (!line.isEmpty() && !line.startsWith(u'#'))
            pages.insert(line);
    }
    return pages;
}

TEST(PageTemplate, TheRootItemIsFoundPastImportsAndComments)
{
    struct Case
    {
        const char *qml;
        const char *root;
    };
    const Case cases[] = {
        {"pragma ComponentBehavior: Bound\nimport QtQuick\nimport Zorkamo.Widgets\n\nAppBackground {\n    id: page\n}\n", "AppBackground"},
        {"import QtQuick\n// AppBackground {\n/* AppBackground { */\nAppPage {\n    AppBackground { }\n}\n", "AppPage"},
        {"import Zorkamo.Widgets as W\nW.AppBackground {\n}\n", "AppBackground"},
        {"import QtQuick\nItem {\n    AppBackground {\n    }\n}\n", "Item"},
        {"import QtQuick\n", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(rootTypeOf(QString::fromUtf8(c.qml)), QString::fromUtf8(c.root)) << c.qml;
}

TEST(PageTemplate, NoNewModulePageLaysOutItsOwnAppBarOnAppBackground)
{
    ASSERT_TRUE(QFile::exists(kPagesRoot + QStringLiteral("/modules"))) << "no module folder under " << kPagesRoot.toStdString();
    const QSet<QString> actual = backgroundPages();
    QStringList sorted(actual.begin(), actual.end());
    sorted.sort();
    if (qEnvironmentVariableIntValue("ZORKAMO_WRITE_PAGE_TEMPLATES") == 1) {
        QFile file(kPagesAllowList);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::Truncate));
        QTextStream out(&file);
        out << "# Module pages still on AppBackground instead of the AppPage template; only ever shortened\n"
               "# (app/tests/base/page_template_lint_test.cpp).\n";
        for (const QString &page : std::as_const(sorted))
            out << page << '\n';
        return;
    }
    const QSet<QString> listed = listedPages();
    for (const QString &page : std::as_const(sorted))
        EXPECT_TRUE(listed.contains(page)) << page.toStdString()
                                           << " is laid out on AppBackground: build it on AppPage (app bar, background, content)";
    for (const QString &page : listed) {
        if (!actual.contains(page))
            std::cout << "[ NOTE     ] " << page.toStdString() << " is no longer on AppBackground: remove its line from "
                      << kPagesAllowList.toStdString() << '\n';
    }
}

} // namespace
