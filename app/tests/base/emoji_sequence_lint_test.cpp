// A person emoji with a gender sign is one joined sequence (person, U+200D, ♀/♂, U+FE0F), and so
// is a person with the object of a trade (man, U+200D, school: the teacher); without the joiner
// the two draw side by side, a runner and a loose ♂, a man beside a school. Every text the
// application ships in its sources joins them.
#include "build_paths.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

TEST(EmojiSequences, APersonAndItsSignOrObjectAreJoined)
{
    static const QRegularExpression split(QStringLiteral(
        // A pictograph straight before ♀ or ♂, with no zero-width joiner between.
        "[\\x{1F300}-\\x{1FAFF}][\\x{2640}\\x{2642}]"
        // Man, woman or person straight before another pictograph (a skin tone, U+1F3FB to
        // U+1F3FF, belongs to the person and is no split).
        "|[\\x{1F468}\\x{1F469}\\x{1F9D1}][\\x{1F300}-\\x{1F3FA}\\x{1F400}-\\x{1FAFF}]"));
    QStringList found;
    int files = 0;
    QDirIterator it(QString::fromUtf8(zorkamoAppSourceDir()), {QStringLiteral("*.cpp"), QStringLiteral("*.h"),
                                                               QStringLiteral("*.qml"), QStringLiteral("*.json")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        ++files;
        const QString text = QString::fromUtf8(file.readAll());
        for (auto match = split.globalMatch(text); match.hasNext();) {
            const auto m = match.next();
            found << it.filePath() + QLatin1Char(':') + QString::number(text.left(m.capturedStart()).count(u'\n') + 1);
        }
    }
    EXPECT_GT(files, 100);
    EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
}
