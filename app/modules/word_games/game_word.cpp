/*
 * Turns study-plan words into game words, compares their meanings and lists the games on offer.
 * The data service awaits the API, converts each word in the order received and passes failures on
 * to its caller. Senses are worked out from the translation on every call and not stored, and the
 * comparison of two words is built on them. The catalogue is one shared list, which the view
 * function flattens into maps.
 */
#include "game_word.h"

#include "word_games_style.h"

#include "utils/log_utils.h"

#include "error_text.h"

#include <QRegularExpression>

#include <exception>

namespace {

const QString kTag = QStringLiteral("GameDataService");

} // namespace

QString gameTypeText(GameType type)
{
    // Indexed by the enumeration's number, so the names must stay in its order and a new game
    // needs a name here; type 2 gives "GameType.wordChain".
    static const char *const names[] = {"matchPairs", "puzzle", "wordChain", "wordSpot", "crossword", "adventure"};
    return QStringLiteral("GameType.") + QString::fromLatin1(names[int(type)]);
}

GameWord GameWord::fromTodayWordDto(const TodayWordDto &dto)
{
    GameWord word;
    word.id = dto.id;
    word.word = dto.word;
    word.translation = dto.translation;
    word.pronunciation = dto.pronunciation;
    // An empty example leaves the optional unset, so a reader has one case for "no example".
    if (!dto.exampleSentence.isEmpty())
        word.exampleSentence = dto.exampleSentence;
    word.partOfSpeech = dto.partOfSpeech;
    word.distractors = dto.distractors;
    return word;
}

QStringList GameWord::senses() const
{
    // Each alternative matches a bracket pair with no bracket of its own kind inside, so two notes
    // in one sense are removed separately and the text between them stays.
    static const QRegularExpression note(QStringLiteral("（[^（）]*）|\\([^()]*\\)"));
    QStringList result;
    for (QString sense : translation.split(QRegularExpression(QStringLiteral("[；;]")))) {
        sense = sense.remove(note).trimmed();
        // Empty parts come from doubled or trailing separators: "看 (书)；;读" splits into "看 (书)", ""
        // and "读" and gives 看 and 读.
        if (!sense.isEmpty())
            result << sense;
    }
    return result;
}

bool GameWord::sharesSenseWith(const GameWord &other) const
{
    // Senses are compared as whole strings, so 看 and 看见 do not match. A word without senses shares
    // none, not even with another such word.
    const QStringList mine = senses();
    for (const QString &sense : other.senses())
        if (mine.contains(sense))
            return true;
    return false;
}

const QList<GameCatalogueEntry> &gameCatalogue()
{
    // Built on the first call and kept for the life of the process, so the returned reference
    // stays valid and the colours are those read at that moment.
    static const QList<GameCatalogueEntry> entries{
        {GameType::adventure, QStringLiteral("俄语大冒险"), QStringLiteral("RPG 风格趣味答题"), QStringLiteral("adventure"),
         WordGamesStyle::gameColor(QStringLiteral("adventure")), 30},
        {GameType::matchPairs, QStringLiteral("连连看"), QStringLiteral("匹配单词与翻译"), QStringLiteral("matchPairs"),
         WordGamesStyle::gameColor(QStringLiteral("matchPairs")), 12},
        {GameType::puzzle, QStringLiteral("单词拼图"), QStringLiteral("重组字母拼单词"), QStringLiteral("puzzle"),
         WordGamesStyle::gameColor(QStringLiteral("puzzle")), 10},
        {GameType::wordChain, QStringLiteral("单词接龙"), QStringLiteral("首尾相接考验词汇量"), QStringLiteral("wordChain"),
         WordGamesStyle::gameColor(QStringLiteral("wordChain")), 15},
        {GameType::wordSpot, QStringLiteral("单词找茬"), QStringLiteral("找出拼写错误的单词"), QStringLiteral("wordSpot"),
         WordGamesStyle::gameColor(QStringLiteral("wordSpot")), 12},
        {GameType::crossword, QStringLiteral("填词游戏"), QStringLiteral("经典纵横填字谜题"), QStringLiteral("crossword"),
         WordGamesStyle::gameColor(QStringLiteral("crossword")), 20},
    };
    return entries;
}

QVariantList gameCatalogueView()
{
    QVariantList view;
    for (const GameCatalogueEntry &entry : gameCatalogue())
        view << QVariantMap{{QStringLiteral("type"), int(entry.type)},
                            {QStringLiteral("title"), entry.title},
                            {QStringLiteral("description"), entry.description},
                            {QStringLiteral("icon"), entry.icon},
                            {QStringLiteral("color"), entry.color},
                            {QStringLiteral("wordCount"), entry.wordCount}};
    return view;
}

// The strings are by value because the coroutine outlives the call expression. The service itself
// must live until the task ends, as its API member is used across the wait.
QCoro::Task<QList<GameWord>> GameDataService::getGameWords(QString wordbookId, QString mode, bool isReview, int count)
{
    LogUtils::printLog(kTag, QStringLiteral("获取游戏单词: wordbookId=%1, mode=%2, isReview=%3, count=%4")
                                 .arg(wordbookId, mode, isReview ? QStringLiteral("true") : QStringLiteral("false"))
                                 .arg(count));
    QList<GameWord> words;
    try {
        const TodayWordsPage page = co_await m_studyPlanApi.getWords(wordbookId, isReview, mode, 1, count);
        if (page.words.isEmpty()) {
            LogUtils::printLog(kTag, QStringLiteral("未获取到单词数据"));
            co_return words;
        }
        for (const TodayWordDto &dto : page.words)
            words << GameWord::fromTodayWordDto(dto);
        LogUtils::printLog(kTag, QStringLiteral("成功获取 %1 个单词").arg(words.size()));
    } catch (...) {
        // The hub tells a failed load ("加载单词失败") from a book without words.
        LogUtils::printErrorStack(QStringLiteral("获取游戏单词失败: ") + zf::errorText(std::current_exception()), QString(), kTag);
        // Rethrown after logging, so that an empty list only ever means a book without words.
        throw;
    }
    co_return words;
}
