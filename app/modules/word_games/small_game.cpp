/*
 * Carries a small game from opening to leaving: takes the hub's words, starts the subclass's game
 * on them, publishes a dialog as a map and closes the page when the player chooses to. Delayed
 * work goes through m_steps, which both onClose and the destructor close. The dialog map is the
 * single state behind the dialog: empty means that nothing is shown.
 */
#include "small_game.h"

#include "word_games_controller.h"
#include "word_games_style.h"

#include "design/design_units.h"

#include "widgets/dialog_utils.h"

#include "clock.h"

#include <QPointer>

SmallGame::SmallGame(QUrl page) : m_steps(this), m_page(std::move(page)) {}

SmallGame::~SmallGame() { m_steps.close(); }

void SmallGame::onInit()
{
    WordGamesController *hub = wordGamesController();
    useWords(hub ? hub->gameWords() : QList<GameWord>());
}

void SmallGame::useWords(const QList<GameWord> &words)
{
    m_words = words;
    emit wordsChanged();
    if (!m_words.isEmpty())
        initializeGame();
}

void SmallGame::onClose() { m_steps.close(); }

SmallGame::Elapsed SmallGame::elapsed() const
{
    // Clamped at 0 so that a clock set back during the game gives no negative time; 187 seconds
    // come out as 3 minutes and 7 seconds.
    const qint64 seconds = std::max<qint64>(0, m_startTime.secsTo(zf::Clock::instance().now()));
    return {seconds / 60, seconds % 60};
}

void SmallGame::showDialog(std::chrono::milliseconds delay, QString title, QStringList lines, QStringList actions)
{
    m_steps.after(delay, [this, title, lines, actions] {
        m_dialog = QVariantMap{{QStringLiteral("title"), title},
                               {QStringLiteral("lines"), lines},
                               {QStringLiteral("actions"), actions}};
        emit dialogChanged();
    });
}

void SmallGame::dismissDialog()
{
    if (m_dialog.isEmpty())
        return;
    m_dialog.clear();
    emit dialogChanged();
}

void SmallGame::dialogAction(const QString &action)
{
    // The action must be among the buttons of the dialog on screen. A second tap finds the map
    // already emptied and does nothing, so one dialog restarts or leaves once.
    if (m_dialog.isEmpty() || !m_dialog.value(QStringLiteral("actions")).toStringList().contains(action))
        return;
    m_dialog.clear();
    emit dialogChanged();
    if (action == QStringLiteral("返回"))
        closePage();
    else if (action == QStringLiteral("再来一局"))
        initializeGame();
    else
        onDialogAction(action);
}

void SmallGame::closePage() { closeGamePage(m_page); }

void SmallGame::requestExit() { _showExitDialog(); }

QCoro::Task<void> SmallGame::_showExitDialog()
{
    const std::optional<std::optional<bool>> leave = co_await whileAlive(this, DialogUtils::showConfirmDialog(
        QStringLiteral("确认退出"), QStringLiteral("确定要退出游戏吗？当前进度将会丢失。"), {}, QStringLiteral("确认退出"),
        QStringLiteral("取消"), false, true, {}, {},
        // The games' own dialog look: a card of radius 16 in the games' surface, "取消" as text,
        // "确认退出" in the games' red.
        QVariantMap{{QStringLiteral("cardRadius"), DesignUnits::radiusLarge},
                    {QStringLiteral("cancelAsText"), true},
                    {QStringLiteral("confirmColor"), WordGamesStyle::wrong()},
                    {QStringLiteral("cardColors"),
                     QVariantList{WordGamesStyle::dialogSurface(false), WordGamesStyle::dialogSurface(true)}}}));
    // The outer optional is empty when the game did not outlive the dialog, so it is tested before
    // isClosed() touches a member; an empty inner one counts as staying.
    if (leave && !isClosed() && leave->value_or(false))
        closePage();
}
