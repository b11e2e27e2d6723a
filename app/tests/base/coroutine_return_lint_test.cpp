// QCoro 0.8 stores a co_returned lvalue by moving from it (its forwarding return_value calls
// std::move), so `co_return m_cache;` empties the member it answers from: the next caller gets a
// value with its lists gone. A coroutine answers a member or what a member points to as a copy
// (`co_return T(m_value);`, or a function that returns one); this check keeps the plain form out.
#include <gtest/gtest.h>

#include "build_paths.h"
#include "source_text.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

namespace {

const QRegularExpression &memberReturn()
{
    static const QRegularExpression pattern(QStringLiteral(R"(\bco_return\s+\*?\s*(?:this\s*->\s*\w+|m_\w+|s_\w+)\s*;)"));
    return pattern;
}


TEST(CoroutineReturnLint, PatternFindsMembersAnsweredInPlace)
{
    const std::pair<const char *, bool> cases[] = {
        {"co_return m_cached;", true},
        {"co_return *m_info;", true},
        {"co_return this->cache;", true},
        {"co_return s_shared ;", true},
        {"co_return cachedStatistics();", false},
        {"co_return DeviceInfo(*m_info);", false},
        {"co_return m_cached.has_value();", false},
        {"co_return result;", false},
        {"co_return;", false},
    };
    for (const auto &[line, flagged] : cases)
        EXPECT_EQ(memberReturn().match(QString::fromUtf8(line)).hasMatch(), flagged) << line;
}

TEST(CoroutineReturnLint, NoCoroutineAnswersAMemberInPlace)
{
    const QString root = QString::fromUtf8(zorkamoAppSourceDir());
    QStringList offenders;
    int files = 0;
    QDirIterator it(root, {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = QDir(root).relativeFilePath(path);
        if (relative == QLatin1String("tests/base/coroutine_return_lint_test.cpp"))
            continue;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        ++files;
        const QString text = zt::withoutComments(QString::fromUtf8(file.readAll()));
        auto matches = memberReturn().globalMatch(text);
        while (matches.hasNext()) {
            const auto match = matches.next();
            const int line = int(text.left(match.capturedStart()).count(u'\n')) + 1;
            offenders << QStringLiteral("%1:%2: %3").arg(relative).arg(line).arg(match.captured());
        }
    }
    EXPECT_GT(files, 100) << "the sources were not found under " << root.toStdString();
    EXPECT_TRUE(offenders.isEmpty()) << "co_return of a member moves it away; return a copy:\n"
                                     << offenders.join(u'\n').toStdString();
}

} // namespace
