#pragma once

#include "base/model/variant_list_model.h"
#include "crossword_puzzle.h"

#include "base/controller/base_controller.h"

#include "container.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

// The crossword: a puzzle of the hub's words, the selected word, the letters typed from the
// on-screen keyboard and the score of the page's visit. One controller per visit of the page.
class CrosswordGameController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the crossword page's binding")
    Q_PROPERTY(bool hasGrid READ hasGrid NOTIFY gridChanged)
    // {input, isBlock, isSelected} per square, row by row (144 once a puzzle is there).
    // Rows: input, isBlock, isSelected; twelve to a row of the grid.
    Q_PROPERTY(QAbstractItemModel *cells READ cellsModel CONSTANT)
    Q_PROPERTY(int selectedWordIndex READ selectedWordIndex NOTIFY gridChanged)
    // The selected word's translation, "" when none.
    Q_PROPERTY(QString clue READ clue NOTIFY gridChanged)
    // "5 个字母"
    Q_PROPERTY(QString lengthText READ lengthText NOTIFY gridChanged)
    Q_PROPERTY(int score READ score NOTIFY scoreChanged)
    Q_PROPERTY(QStringList keyboardRows READ keyboardRows CONSTANT)

public:
    CrosswordGameController();
    ~CrosswordGameController() override;

    void onInit() override;
    void onClose() override;

    // Fetches the words and deals a new game; a call again while the words are on their way does
    // nothing.
    QCoro::Task<void> startNewGame();
    Q_INVOKABLE void restart();
    // Lays a new puzzle from `words` (the hub's words after a fetch).
    void generate(const QList<GameWord> &words);
    Q_INVOKABLE void selectWord(int index);
    Q_INVOKABLE void onCellTap(int row, int col);
    Q_INVOKABLE void onInputChar(const QString &letter);
    Q_INVOKABLE void onDeleteChar();

    const CrosswordGrid &grid() const { return m_puzzle.grid; }
    const QList<CrosswordWordInfo> &placedWords() const { return m_puzzle.placedWords; }
    bool hasGrid() const { return m_hasGrid; }
    QVariantList cellsView() const;
    QAbstractItemModel *cellsModel() { return &m_cellsModel; }
    int selectedWordIndex() const { return m_selectedWordIndex; }
    QString clue() const;
    QString lengthText() const;
    int score() const { return m_score; }
    static QStringList keyboardRows();

    static constexpr int wordCount = 40;
    static constexpr int wordScore = 10;

signals:
    void gridChanged();
    void scoreChanged();
    // A new puzzle replaced the last one: the board is shown afresh, unzoomed and centred.
    void puzzleDealt();
    // The completion dialog is up (tests).
    void completeDialogShown();

private:
    VariantListModel m_cellsModel{{"input", "isBlock", "isSelected"}};
    void _checkCurrentWord();
    void _checkGameComplete();
    QCoro::Task<void> _showCompleteDialog();

    CrosswordPuzzle m_puzzle;
    bool m_hasGrid = false;
    int m_selectedWordIndex = -1;
    int m_score = 0;
    bool m_closed = false;
    bool m_fetchingWords = false;
};
