// How often the application's sources guard asynchronous work by hand, idiom by idiom, printed for
// `ctest -V -R LifetimeIdioms`: the figures to follow while the guards move into the controller
// base. Comments do not count; nothing here fails on a figure.
#include <gtest/gtest.h>

#include "build_paths.h"
#include "source_text.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <iostream>

namespace {

// One spelling to look for: the label printed beside its figure, and the pattern that counts it.
struct Idiom
{
    const char *name;
    QRegularExpression pattern;
};

// Built once, on first use. Position is the only tie between an idiom and its figure: idiomCounts,
// the expected vector in the test below and the printed totals all follow this order, so an idiom
// added here needs a figure there as well.
const std::vector<Idiom> &idioms()
{
    static const std::vector<Idiom> all{
        {"QPointer<X> self(this)", QRegularExpression(QStringLiteral(R"(QPointer<[A-Za-z_:]+> self\(this\))"))},
        {"if (!self)", QRegularExpression(QStringLiteral(R"(if \(!self\))"))},
        {"std::weak_ptr<bool> alive", QRegularExpression(QStringLiteral(R"(std::weak_ptr<bool> alive)"))},
        {"runAlive", QRegularExpression(QStringLiteral(R"(\brunAlive\b)"))},
        {"m_alive", QRegularExpression(QStringLiteral(R"(\bm_alive\b)"))},
    };
    return all;
}

std::vector<int> idiomCounts(const QString &source)
{
    const QString code = zt::withoutComments(source);
    std::vector<int> counts;
    for (const Idiom &idiom : idioms()) {
        int n = 0;
        // The matches are counted one by one, since the iterator gives no total; next() in the
        // loop's step moves on to the following match.
        for (auto it = idiom.pattern.globalMatch(code); it.hasNext(); it.next())
            ++n;
        counts.push_back(n);
    }
    return counts;
}

// One line may count for two idioms: "std::weak_ptr<bool> alive = m_alive;" adds one to each. The
// guard named "guard" and m_aliveCount add nothing, the latter because \b requires the name to end
// after m_alive.
TEST(LifetimeIdioms, EachIdiomCountsOnceOutsideComments)
{
    const QString code = QStringLiteral(R"(
        QPointer<RadioController> self(this);   // QPointer<X> self(this) in a comment
        co_await reply;
        if (!self)
            co_return;
        std::weak_ptr<bool> alive = m_alive;
        runAlive(alive, [] {});
        /* if (!self) runAlive m_alive */
        QPointer<QObject> guard(this);
        bool m_aliveCount = false;
    )");
    EXPECT_EQ(idiomCounts(code), (std::vector<int>{1, 1, 1, 1, 1}));
}

TEST(LifetimeIdioms, TheTreeFiguresArePrinted)
{
    const QString root = QString::fromUtf8(zorkamoAppSourceDir());
    std::vector<int> total(idioms().size(), 0);
    int files = 0;
    QDirIterator it(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // What follows the root starts with a slash, hence "/tests/". Leaving the tests out keeps
        // the samples quoted above from adding to the figures.
        if (path.mid(root.size()).startsWith(QStringLiteral("/tests/")))
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        ++files;
        const std::vector<int> counts = idiomCounts(QString::fromUtf8(file.readAll()));
        for (size_t i = 0; i < counts.size(); ++i)
            total[i] += counts[i];
    }
    // Without this, a wrong root would print a row of zeros that reads like a finished clean-up.
    ASSERT_GT(files, 0) << "no source under " << root.toStdString();
    for (size_t i = 0; i < total.size(); ++i)
        std::cout << "[ COUNT    ] " << idioms()[i].name << ": " << total[i] << '\n';
}

} // namespace
