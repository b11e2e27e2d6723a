/*
 * Walks the word list one question at a time: each question mixes a word with three different
 * misspellings, and picking a misspelt option counts as correct. Starting a game resets the
 * tallies and loads the first question; an answer locks the board, updates the tallies and, after
 * a pause, moves on, until the words run out and the completion dialog is shown. The option rows
 * are rebuilt on questionChanged, so the options, the misspelt positions and the choice must be
 * set before it is emitted.
 */
#include "word_spot_game.h"

#include "game_random.h"
#include "word_games_pages.h"

#include "clock.h"

WordSpotGame::WordSpotGame() : SmallGame(WordGamesPages::WordSpotGamePage)
{
    connect(this, &WordSpotGame::questionChanged, this, [this] { m_optionsModel.setRows(optionsView()); });
}

void WordSpotGame::onInit()
{
    SmallGame::onInit();
    // Not tied to a game: it ticks until the page closes, dialogs included.
    m_clockTimer = zf::Clock::instance().periodic(tick, this, [this] {
        if (isClosed())
            return;
        m_clock = zf::Clock::instance().nowMs();
        emit clockChanged();
    });
}

void WordSpotGame::onClose()
{
    m_clockTimer.cancel();
    SmallGame::onClose();
}

void WordSpotGame::initializeGame()
{
    // An advance still waiting from the last round would raise m_index in the new one and skip a
    // word.
    m_steps.cancelAll();
    m_startTime = zf::Clock::instance().now();
    // With the clock set to the start time, the timer reads 00:00 at once instead of after the
    // next tick.
    m_clock = m_startTime.toMSecsSinceEpoch();
    m_index = 0;
    m_answered = 0;
    m_correct = 0;
    emit statsChanged();
    emit clockChanged();
    _loadNextQuestion();
}

QString WordSpotGame::generateWrongWord(const QString &text, GameRandom &random)
{
    if (text.size() <= 1)
        return text;
    QString wrong = text;
    const int position = random.bounded(int(text.size()));
    const char16_t code = text.at(position).unicode();
    // The neighbouring code need not be a letter: "cat" changed at position 1 gives "cbt" or
    // "c`t".
    wrong[position] = QChar(char16_t(random.coin() ? code + 1 : code - 1));
    return wrong;
}

void WordSpotGame::_loadNextQuestion()
{
    // A word under two characters has no misspelling to offer: it is left out.
    while (m_index < words().size() && words().at(m_index).word.size() < 2)
        ++m_index;
    // The answered last question stays on the board under the completion dialog.
    if (m_index >= words().size()) {
        _showCompletionDialog();
        return;
    }
    GameRandom &random = GameRandom::current();
    const GameWord &word = words().at(m_index);
    QStringList wrongs;
    // Repeats are drawn again. Two characters allow four misspellings, enough for three different
    // ones; a single character would come back unchanged each time and the loop would not end,
    // hence the skip above.
    while (wrongs.size() < 3) {
        const QString candidate = generateWrongWord(word.word, random);
        if (candidate != word.word && !wrongs.contains(candidate))
            wrongs << candidate;
    }
    QStringList options{word.word};
    options << wrongs;
    random.shuffle(options);
    m_options = options;
    m_misspelt.clear();
    // Positions are taken after the shuffle, so they match the shown order: with the right word at
    // 2 they are 0, 1 and 3.
    for (int i = 0; i < m_options.size(); ++i)
        if (m_options.at(i) != word.word)
            m_misspelt << i;
    m_translation = word.translation;
    m_chosen.reset();
    m_isAnswered = false;
    emit questionChanged();
}

QVariantList WordSpotGame::optionsView() const
{
    QVariantList view;
    for (int i = 0; i < m_options.size(); ++i)
        view << QVariantMap{{QStringLiteral("text"), m_options.at(i)},
                            {QStringLiteral("letter"), QString(QChar(char16_t(65 + i)))},
                            {QStringLiteral("misspelt"), m_misspelt.contains(i)}};
    return view;
}

void WordSpotGame::selectAnswer(int position)
{
    // A second tap during the pause is ignored, so a question is counted once and queues one
    // advance.
    if (m_isAnswered || position < 0 || position >= m_options.size())
        return;
    m_chosen = position;
    m_isAnswered = true;
    if (m_misspelt.contains(position))
        ++m_correct;
    ++m_answered;
    emit questionChanged();
    emit statsChanged();
    m_steps.after(pause, [this] {
        ++m_index;
        _loadNextQuestion();
    });
}

QString WordSpotGame::formatElapsed(qint64 milliseconds)
{
    // A negative span counts as zero. 187000 ms is 187 s, shown as 03:07; 3725000 ms is shown as
    // 62:05.
    const qint64 seconds = std::max<qint64>(0, milliseconds / 1000);
    return QStringLiteral("%1:%2").arg(seconds / 60, 2, 10, QChar(u'0')).arg(seconds % 60, 2, 10, QChar(u'0'));
}

QString WordSpotGame::timerText() const
{
    if (!m_startTime.isValid() || m_clock == 0)
        return {};
    return formatElapsed(m_clock - m_startTime.toMSecsSinceEpoch());
}

void WordSpotGame::_showCompletionDialog()
{
    const Elapsed time = elapsed();
    showDialog(completionDelay, QStringLiteral("🎉 游戏完成！"),
               {QStringLiteral("完成题目: %1").arg(m_answered), QStringLiteral("正确数: %1").arg(m_correct),
                QStringLiteral("准确率: %1%").arg(accuracy(m_correct, m_answered)),
                QStringLiteral("用时: %1分%2秒").arg(time.minutes).arg(time.seconds)},
               {QStringLiteral("返回"), QStringLiteral("再来一局")});
}
