#pragma once

#include "listening_training_controller.h"

#include "clock.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

// What the session page does after an answer, on the application clock: 300 ms later it asks for
// the buttons to be scrolled into view; 500 ms after a wrong answer it asks for the wrong-answer
// sheet, once per answer, only while that question is still the one answered wrongly and no sheet
// is up. It goes with its page: the controller hears that the page closed (speech stops, pending
// auto-plays are dropped) and its pending steps are cancelled.
class ListeningSessionPageState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ListeningTrainingController *controller READ controller WRITE setController NOTIFY controllerChanged)
    Q_PROPERTY(bool sheetUp READ sheetUp NOTIFY sheetUpChanged)

public:
    explicit ListeningSessionPageState(QObject *parent = nullptr);
    ~ListeningSessionPageState() override;

    ListeningTrainingController *controller() const { return m_controller; }
    void setController(ListeningTrainingController *controller);
    bool sheetUp() const { return m_sheetUp; }

    // The sheet closed, whichever way.
    Q_INVOKABLE void sheetClosed();
    // The sheet's "下一题".
    Q_INVOKABLE void sheetNext();

    static constexpr auto scrollDelay = std::chrono::milliseconds(300);
    static constexpr auto sheetDelay = std::chrono::milliseconds(500);

signals:
    void controllerChanged();
    void sheetUpChanged();
    void scrollToActionsRequested();
    // The sheet with what was pending at the moment: the answer as typed, the right text and its
    // translation ("" when none).
    void wrongAnswerSheetRequested(const QString &userAnswer, const QString &correctText, const QString &translation);

private:
    void onAnswerSubmitted(bool correct);

    QPointer<ListeningTrainingController> m_controller;
    QMetaObject::Connection m_connection;
    zf::TimerHandle m_scroll;
    zf::TimerHandle m_sheet;
    bool m_sheetUp = false;
};

// The letter tiles of one question: the answer's UTF-16 units shuffled into a pool, the tiles
// placed so far, and the answer they spell, which goes to the controller on every change. The
// pool is built when the question changes and again when the answer was emptied from outside
// while tiles were placed (a retry); placing and removing tiles never reshuffles it.
class LetterSelectionState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ListeningTrainingController *controller READ controller WRITE setController NOTIFY controllerChanged)
    // The pool's letters; it changes only when the pool is built.
    Q_PROPERTY(QStringList pool READ pool NOTIFY poolChanged)
    // The pool positions placed so far, in order.
    Q_PROPERTY(QList<int> usedIndices READ usedIndices NOTIFY usedIndicesChanged)
    // The placed letters, in order.
    Q_PROPERTY(QStringList selected READ selected NOTIFY selectedChanged)
    Q_PROPERTY(int slotCount READ slotCount NOTIFY slotCountChanged)

public:
    explicit LetterSelectionState(QObject *parent = nullptr);

    ListeningTrainingController *controller() const { return m_controller; }
    void setController(ListeningTrainingController *controller);

    QStringList pool() const { return m_pool; }
    QList<int> usedIndices() const { return m_usedIndices; }
    QStringList selected() const { return m_selected; }
    int slotCount() const { return int(m_pool.size()); }

    // The tile at `index` is placed.
    Q_INVOKABLE bool isUsed(int index) const { return m_usedIndices.contains(index); }
    Q_INVOKABLE void selectLetter(int index);
    Q_INVOKABLE void removeLastLetter();
    Q_INVOKABLE void clearAllSelections();

signals:
    void controllerChanged();
    void poolChanged();
    void usedIndicesChanged();
    void selectedChanged();
    void slotCountChanged();

private:
    void sync();
    // Sets the pool (a new one, or none) and empties the selection, with the signals of what changed.
    void setPool(QStringList pool);
    void _initializeLetters(const QString &text);
    void write();

    QPointer<ListeningTrainingController> m_controller;
    QStringList m_pool;
    QStringList m_selected;
    QList<int> m_usedIndices;
    std::optional<QString> m_questionId;
};
