/*
 * Flattens a word list into speech items, each a small map of strings that carries its text, its
 * language and the word it belongs to. `buildForegroundTtsQueue` walks the list once around from
 * the start index and lets `_buildWordItems` expand each word according to the settings. Beside
 * the items it collects the distinct word ids, whose number later shows whether a queue still
 * matches the list.
 */
#include "walkman_queue_builder.h"

#include "utils/log_utils.h"

namespace {

const QString kTag = QStringLiteral("WalkmanQueueBuilder");

// Ё and ё are tested apart because their code points, U+0401 and U+0451, lie outside the run from
// А (U+0410) to я (U+044F).
bool isCyrillicLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'А' && u <= u'я') || u == u'Ё' || u == u'ё';
}

WalkmanQueueItem item(const QString &text, const char *language, int wordIndex, const QString &wordId)
{
    return {{QStringLiteral("text"), text},
            {QStringLiteral("language"), QString::fromLatin1(language)},
            {QStringLiteral("wordIndex"), QString::number(wordIndex)},
            {QStringLiteral("wordId"), wordId}};
}

bool present(const std::optional<QString> &text) { return text && !text->isEmpty(); }

} // namespace

// Keeps order and repeats and drops everything else, so "кто-то" gives к, т, о, т, о.
QStringList WalkmanQueueBuilder::cyrillicLetters(const QString &word)
{
    QStringList letters;
    for (const QChar c : word)
        if (isCyrillicLetter(c))
            letters << QString(c);
    return letters;
}

QString WalkmanQueueBuilder::letterSpelling(const QString &word)
{
    return cyrillicLetters(word).join(QLatin1Char(' '));
}

QList<WalkmanQueueItem> WalkmanQueueBuilder::_buildWordItems(const WalkmanConfig &config, const WalkmanWord &word, int wordIndex)
{
    QList<WalkmanQueueItem> items;
    // With a repeat count of 2, spelling off and all texts present, a word gives 2 × 4 = 8 items.
    const int passes = std::max(1, config.repeatCount);
    for (int pass = 0; pass < passes; ++pass) {
        items << item(word.word, "ru", wordIndex, word.wordId);
        if (config.spellLettersEnabled) {
            const QString spelling = letterSpelling(word.word);
            if (!spelling.isEmpty())
                items << item(spelling, "ru", wordIndex, word.wordId);
        }
        if (!config.onlyPlayWord && !word.translation.isEmpty())
            items << item(word.translation, "zh", wordIndex, word.wordId);
        // Independent of `onlyPlayWord`, which leaves out the meaning but not the examples.
        if (!config.skipExamples) {
            if (present(word.examples))
                items << item(*word.examples, "ru", wordIndex, word.wordId);
            if (present(word.exampleTranslation))
                items << item(*word.exampleTranslation, "zh", wordIndex, word.wordId);
        }
    }
    return items;
}

QueueBuildResult WalkmanQueueBuilder::buildForegroundTtsQueue(const WalkmanConfig &config, int startIndex,
                                                             const QList<WalkmanWord> &words)
{
    QueueBuildResult result;
    if (words.isEmpty()) {
        LogUtils::printLog(kTag, QStringLiteral(" 单词列表为空，返回空队列"));
        return result;
    }
    const int count = int(words.size());
    if (startIndex < 0 || startIndex >= count) {
        LogUtils::printLog(kTag, QStringLiteral("起始索引越界: ") + QString::number(startIndex) + QStringLiteral("，从 0 开始"));
        startIndex = 0;
    }
    // Only logged here; `_buildWordItems` does the raising to 1.
    if (config.repeatCount < 1)
        LogUtils::printLog(kTag, QStringLiteral("重复次数小于 1，按 1 次处理"));
    for (int step = 0; step < count; ++step) {
        // With 5 words and start index 3 the order is 3, 4, 0, 1, 2. Items carry this list index,
        // not the step, so they still point at the right word after the wrap.
        const int index = (startIndex + step) % count;
        const WalkmanWord &word = words[index];
        result.items << _buildWordItems(config, word, index);
        // A word id that occurs twice in the list is spoken twice but listed once, so `wordIds`
        // can be shorter than the word list.
        if (!result.wordIds.contains(word.wordId))
            result.wordIds << word.wordId;
    }
    LogUtils::printLog(kTag, QStringLiteral("队列构建完成: ") + QString::number(result.items.size()) + QStringLiteral(" 项, ")
                                 + QString::number(result.wordIds.size()) + QStringLiteral(" 个单词"));
    return result;
}
