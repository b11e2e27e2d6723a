// Every page of the route table keeps its texts inside their boxes in the three windows the view
// tests use (a phone's 400×800, a laptop's 1280×720, a desktop's 1920×1080): no text cut with an
// ellipsis, none on one line wider than its item, no field hint wider than its field. What is cut
// today is listed in clipped_texts_allowed.txt ("<route> <width>x<height> <QML file>": the file
// that declares the cut text, which stays the same when a list shows other rows), which only
// shrinks: a new cut text fails, and so does a listed one that now fits (remove its line).
// A preview of several lines that ends in an ellipsis (an article's first lines, a notice's
// summary) is cut on purpose and not counted. ZORKAMO_WRITE_CLIPPED_TEXTS=1 rewrites the list from the pages as they stand;
// ZORKAMO_PAGE_SCREENSHOTS=1 also writes each page at each size to the screenshot folder
// (pages/<route>_<width>x<height>.png) for a look by eye.
#include <gtest/gtest.h>

#include "route_walk_test.h"
#include "screenshots.h"
#include "text_fit.h"

#include <QDir>
#include <QFile>
#include <QQmlContext>
#include <QQuickItem>
#include <QSet>
#include <QTextStream>

#include <map>

namespace {

using namespace std::chrono_literals;

const QString kAllowList = QStringLiteral(ZORKAMO_ROOT_TESTS_DIR "/clipped_texts_allowed.txt");

// The application's QML file that declares `item` ("Zorkamo/Help/HelpTile.qml"): the first of
// the item and its ancestors made by one of the application's files, past the controls' own.
QString declaringFile(const QQuickItem *item)
{
    for (; item; item = item->parentItem()) {
        const QQmlContext *context = qmlContext(item);
        const QString file = context ? context->baseUrl().path() : QString();
        const qsizetype from = file.indexOf(QStringLiteral("/Zorkamo/"));
        if (from >= 0)
            return file.mid(from + 1);
    }
    return QStringLiteral("(no file)");
}

// The hints of the shown text fields under `item` that are wider than their field.
void collectCutHints(QQuickItem *item, QList<QQuickItem *> &cut)
{
    if (!item->isVisible() || item->opacity() <= 0)
        return;
    // A text area's hint wraps with its text; a field's stands on one line.
    if (item->inherits("QQuickTextInput")) {
        if (item->property("text").toString().isEmpty() && !zt::placeholderFits(item))
            cut << item;
    }
    for (QQuickItem *child : item->childItems())
        collectCutHints(child, cut);
}

// One line of the list: route, size and the declaring file.
QString entry(const QString &route, QSize size, const QString &file)
{
    return QStringLiteral("%1 %2x%3 %4").arg(route).arg(size.width()).arg(size.height()).arg(file);
}

QSet<QString> readList()
{
    QSet<QString> lines;
    QFile file(kAllowList);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return lines;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (!line.isEmpty() && !line.startsWith(u'#'))
            lines.insert(line);
    }
    return lines;
}

void writeList(const QStringList &lines)
{
    QFile file(kAllowList);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::Truncate));
    QTextStream out(&file);
    out << "# Texts the pages still cut at one of the view tests' window sizes: <route> <width>x<height> <the\n"
           "# QML file that declares the text>.\n"
           "# Only ever shortened (app/tests/root/page_fit_test.cpp).\n";
    for (const QString &line : lines)
        out << line << '\n';
}

QString sizeText(QSize size) { return QStringLiteral("%1x%2").arg(size.width()).arg(size.height()); }

const QSize kSizes[] = {QSize(400, 800), QSize(1280, 720), QSize(1920, 1080)};

// One case a window size (its index in kSizes), side by side: the walk of every route at all
// three in one case took minutes on a busy machine, near the test time-out.
class PageFitTest : public RouteWalkTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(PageFitTest, EveryPageKeepsItsTextsInTheirBoxes)
{
    const QSize size = kSizes[GetParam()];
    // The list's lines of this window size.
    const auto ofThisSize = [&](const QString &line) { return line.section(u' ', 1, 1) == sizeText(size); };
    const bool shots = qEnvironmentVariableIntValue("ZORKAMO_PAGE_SCREENSHOTS") == 1;
    if (shots)
        QDir().mkpath(zt::screenshotPath(QStringLiteral("pages")));
    QStringList found;
    // What was cut, for the failure message: line → the cut texts.
    std::map<QString, QStringList> cutTexts;
    const auto look = [&](const QString &name, QSize size) {
        QList<QQuickItem *> cut = zt::clippedTextItems(pages().root(), zt::Previews::allowed);
        collectCutHints(pages().root(), cut);
        for (const QQuickItem *item : cut) {
            const QString line = entry(name, size, declaringFile(item));
            found << line;
            const QString text = item->property("text").toString();
            cutTexts[line] << (text.isEmpty() ? item->property("placeholderText").toString() : text).left(40);
        }
        if (shots) {
            QString file = name.mid(1);
            file.replace(u'/', u'_');
            pages().screenshot(zt::screenshotPath(QStringLiteral("pages/%1_%2x%3.png").arg(file.isEmpty() ? QStringLiteral("root") : file).arg(size.width()).arg(size.height())));
        }
    };

    ASSERT_NE(openRoute(Routes::home), nullptr) << pages().errors().join(u'\n').toStdString();
    walkRoutes(size, [&](const QString &name) { look(name, size); });
    found.removeDuplicates();
    found.sort();

    QSet<QString> listed = readList();
    if (qEnvironmentVariableIntValue("ZORKAMO_WRITE_CLIPPED_TEXTS") == 1) {
        QStringList lines = found;
        for (const QString &line : std::as_const(listed))
            if (!ofThisSize(line))
                lines << line;
        lines.sort();
        writeList(lines);
        GTEST_SKIP() << "wrote " << found.size() << " lines of " << sizeText(size).toStdString() << " to "
                     << kAllowList.toStdString();
    }
    listed.removeIf([&](const QString &line) { return !ofThisSize(line); });
    QStringList added;
    QStringList fixedNow;
    for (const QString &line : found)
        if (!listed.contains(line))
            added << line + QStringLiteral("  (") + cutTexts[line].join(QStringLiteral(" | ")) + u')';
    const QSet<QString> foundSet(found.cbegin(), found.cend());
    for (const QString &line : listed)
        if (!foundSet.contains(line))
            fixedNow << line;
    fixedNow.sort();
    EXPECT_TRUE(added.isEmpty()) << "texts cut that the list does not hold:\n" << added.join(u'\n').toStdString();
    EXPECT_TRUE(fixedNow.isEmpty()) << "listed texts that now fit (remove their lines):\n" << fixedNow.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Size, PageFitTest, ::testing::Range(0, int(std::size(kSizes))),
                         [](const ::testing::TestParamInfo<int> &info) { return sizeText(kSizes[info.param]).toStdString(); });

} // namespace
