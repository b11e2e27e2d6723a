#include "russian_spelling.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace zt {

SpellingCheck checkRussianSpelling(const QSet<QString> &words, const QSet<QString> &allowed)
{
    SpellingCheck check;
    const QString hunspell = QStandardPaths::findExecutable(QStringLiteral("hunspell"));
    if (hunspell.isEmpty()) {
        check.unavailable = QStringLiteral("hunspell is not installed (scripts/setup adds it with its Russian dictionary)");
        return check;
    }
    const QString dictionary = QStringLiteral("/usr/share/hunspell/ru_RU");
    if (!QFile::exists(dictionary + QStringLiteral(".dic"))) {
        check.unavailable = QStringLiteral("the Russian dictionary is missing (Debian package hunspell-ru)");
        return check;
    }
    QStringList sorted(words.cbegin(), words.cend());
    sorted.sort();
    QProcess process;
    process.start(hunspell, {QStringLiteral("-i"), QStringLiteral("UTF-8"), QStringLiteral("-d"), dictionary,
                             QStringLiteral("-l")});
    if (!process.waitForStarted()) {
        ADD_FAILURE() << "hunspell did not start: " << process.errorString().toStdString();
        return check;
    }
    process.write(sorted.join(u'\n').toUtf8() + '\n');
    process.closeWriteChannel();
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        ADD_FAILURE() << "hunspell failed: " << process.readAllStandardError().toStdString();
        return check;
    }
    for (const QString &line : QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
        const QString word = line.trimmed();
        if (!word.isEmpty() && !allowed.contains(word) && !check.unknown.contains(word))
            check.unknown << word;
    }
    check.unknown.sort();
    return check;
}

} // namespace zt
