/*
 * Checks nicknames against a bundled word list by plain substring search. validateNickname() hands
 * the text to findSensitiveWords(), whose default list comes from words(), which loads and parses
 * the resource on first use and keeps it.
 */
#include "sensitive_words_validator.h"

#include "utils/log_utils.h"

#include <QFile>

const QStringList &SensitiveWordsPool::words()
{
    // The initialiser runs once, even with several threads calling. A failed read is kept too: the
    // list then stays empty and no word matches.
    static const QStringList list = [] {
        QFile file(QStringLiteral(":/data/sensitive_words.txt"));
        if (!file.open(QIODevice::ReadOnly)) {
            LogUtils::printLog(QStringLiteral("SensitiveWordsPool"), QStringLiteral("敏感词表读取失败"), QString(),
                               LogLevel::error);
            return QStringList();
        }
        return parse(QString::fromUtf8(file.readAll()));
    }();
    return list;
}

QStringList SensitiveWordsPool::parse(const QString &text)
{
    QStringList entries;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        const QString entry = line.trimmed();
        // Trimming comes first, so an indented "#" line is still skipped and the "\r" of a CRLF
        // file never becomes part of an entry. Blank entries must go, because contains() finds an
        // empty string in every text.
        if (!entry.isEmpty() && !entry.startsWith(QLatin1Char('#')))
            entries << entry;
    }
    return entries;
}

QStringList SensitiveWordsPool::findSensitiveWords(const QString &text, const QStringList &words)
{
    QStringList found;
    if (text.isEmpty())
        return found;
    const QString lowered = text.toLower();
    for (const QString &word : words)
        if (lowered.contains(word.toLower()))
            found << word;
    return found;
}

ValidationResult SensitiveWordsValidator::validateNickname(const QString &nickname)
{
    if (nickname.isEmpty())
        return {false, QStringLiteral("昵称不能为空")};
    if (!SensitiveWordsPool::findSensitiveWords(nickname).isEmpty())
        return {false, QStringLiteral("昵称包含敏感词汇，请使用其他昵称")};
    return {true, std::nullopt};
}
