#include "russian_spelling.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace zt {

SpellingCheck checkRussianSpelling(const QSet<QString> &words, const QSet<QString> &allowed)
{
    return checkSpelling(QStringLiteral("ru_RU"), words, allowed);
}

SpellingCheck checkSpelling(const QString &language, const QSet<QString> &words, const QSet<QString> &allowed)
{
    SpellingCheck check;
    const QString hunspell = QStandardPaths::findExecutable(QStringLiteral("hunspell"));
    if (hunspell.isEmpty()) {
        check.unavailable = QStringLiteral("hunspell is not installed (scripts/setup adds it with its Russian dictionary)");
        return check;
    }
    const QString dictionary = QStringLiteral("/usr/share/hunspell/") + language;
    if (!QFile::exists(dictionary + QStringLiteral(".dic"))) {
        check.unavailable = QStringLiteral("the dictionary %1 is missing (scripts/setup installs hunspell-ru, hunspell-uk and hunspell-pl)").arg(language);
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

Conversion simplifiedByOpenCc(const QStringList &texts)
{
    Conversion result;
    const QString opencc = QStandardPaths::findExecutable(QStringLiteral("opencc"));
    if (opencc.isEmpty()) {
        result.unavailable = QStringLiteral("opencc is not installed (scripts/setup adds it)");
        return result;
    }
    QProcess process;
    process.start(opencc, {QStringLiteral("-c"), QStringLiteral("t2s")});
    if (!process.waitForStarted()) {
        ADD_FAILURE() << "opencc did not start: " << process.errorString().toStdString();
        return result;
    }
    process.write(texts.join(u'\n').toUtf8() + '\n');
    process.closeWriteChannel();
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        ADD_FAILURE() << "opencc failed: " << process.readAllStandardError().toStdString();
        return result;
    }
    result.converted = QString::fromUtf8(process.readAllStandardOutput()).split(u'\n');
    if (result.converted.size() == texts.size() + 1 && result.converted.last().isEmpty())
        result.converted.removeLast();
    return result;
}

namespace {

// The runs of letters (with their combining marks) of `text`.
QStringList lettersRuns(const QString &text)
{
    static const QRegularExpression run(QStringLiteral("[\\p{L}\\p{M}]+"));
    QStringList runs;
    for (auto it = run.globalMatch(text); it.hasNext();)
        runs << it.next().captured();
    return runs;
}

bool isCyrillicVowel(QChar c) { return QStringLiteral("аеёиоуыэюяАЕЁИОУЫЭЮЯ").contains(c); }

} // namespace

QStringList mixedScriptWords(const QString &text)
{
    QStringList mixed;
    for (const QString &word : lettersRuns(text)) {
        bool cyrillic = false, latin = false;
        for (const QChar c : word) {
            if (c.category() == QChar::Letter_Modifier)
                continue;
            cyrillic = cyrillic || c.script() == QChar::Script_Cyrillic;
            latin = latin || c.script() == QChar::Script_Latin;
        }
        if (cyrillic && latin)
            mixed << word;
    }
    return mixed;
}

QStringList misplacedStressMarks(const QString &text)
{
    QStringList misplaced;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // The combining acute, and the spacing accents typed in its place.
        if (c != QChar(0x0301) && c != QChar(0x00B4) && c != QChar(0x02CA))
            continue;
        if (c == QChar(0x0301) && i > 0 && isCyrillicVowel(text.at(i - 1)))
            continue;
        qsizetype from = i, to = i + 1;
        while (from > 0 && !text.at(from - 1).isSpace())
            --from;
        while (to < text.size() && !text.at(to).isSpace())
            ++to;
        misplaced << text.mid(from, to - from);
    }
    return misplaced;
}

} // namespace zt
