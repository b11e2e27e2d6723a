#pragma once

#include "game_steps.h"
#include "game_word.h"

#include "container.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

// The frame the small games share: the hub's words, the start time of the game, the delayed
// steps, the page's own dialog (a title, lines of results and its actions) and the exit
// confirmation. One instance per visit of the game's page.
class SmallGame : public QObject, public zf::Lifecycle
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The base of the small games")
    Q_PROPERTY(bool hasWords READ hasWords NOTIFY wordsChanged)
    Q_PROPERTY(int wordCount READ wordCount NOTIFY wordsChanged)
    // {title, lines, actions} of the dialog on screen, empty when none.
    Q_PROPERTY(QVariantMap dialog READ dialog NOTIFY dialogChanged)

public:
    explicit SmallGame(QUrl page);
    ~SmallGame() override;

    void onInit() override;
    void onClose() override;

    bool hasWords() const { return !m_words.isEmpty(); }
    int wordCount() const { return int(m_words.size()); }
    const QList<GameWord> &words() const { return m_words; }
    QVariantMap dialog() const { return m_dialog; }
    bool isClosed() const { return m_steps.isClosed(); }

    // Starts or restarts the game on the same words.
    virtual void initializeGame() = 0;
    // Takes `words` (the hub's, when the page opens) and starts the game when there are any.
    void useWords(const QList<GameWord> &words);
    // A button of the dialog: "返回", "再来一局", or one of the game's own.
    Q_INVOKABLE void dialogAction(const QString &action);
    // A tap outside the dialog closes it and leaves the board as it is.
    Q_INVOKABLE void dismissDialog();
    // The back button: "确认退出" leaves the game.
    Q_INVOKABLE void requestExit();

    // "3分7秒" style parts of the time since the game started.
    struct Elapsed
    {
        qint64 minutes;
        qint64 seconds;
    };
    Elapsed elapsed() const;
    // correct ÷ answered × 100, truncated; 0 with nothing answered.
    static int accuracy(int correct, int answered) { return answered > 0 ? correct * 100 / answered : 0; }

signals:
    void wordsChanged();
    void dialogChanged();

protected:
    // Opens the game's dialog after `delay`; "返回" and "再来一局" are handled here, other actions
    // go to onDialogAction.
    void showDialog(std::chrono::milliseconds delay, QString title, QStringList lines, QStringList actions);
    virtual void onDialogAction(const QString &action) { Q_UNUSED(action); }
    void closePage();

    GameSteps m_steps;
    QDateTime m_startTime;

private:
    QCoro::Task<void> _showExitDialog();

    QUrl m_page;
    QList<GameWord> m_words;
    QVariantMap m_dialog;
};
