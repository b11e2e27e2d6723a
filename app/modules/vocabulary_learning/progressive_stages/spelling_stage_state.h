#pragma once

#include "base/model/variant_list_model.h"

#include <QAbstractListModel>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlparserstatus.h>
#include <QtQml/qqmlregistration.h>

#include <functional>

class ProgressiveLearningController;

// The spelling stage's state: the current word's Chinese meaning is shown and the learner writes
// the Russian word, with letter tiles (the word's own characters, shuffled, tapped into slots) or
// with the keyboard, as the learner's setting says (read once when the view starts). The answer is
// kept equal to the spelling check's `userInput`; the check's result flag shows a success overlay
// for a right answer and opens one error sheet for a wrong one. Haptics go straight to the device.
class SpellingStageState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(ProgressiveLearningController *controller READ controller WRITE setController NOTIFY controllerChanged)
    Q_PROPERTY(bool hasWord READ hasWord NOTIFY hasWordChanged)
    Q_PROPERTY(QString word READ word NOTIFY wordChanged)
    Q_PROPERTY(QString translation READ translation NOTIFY translationChanged)
    Q_PROPERTY(bool keyboardMode READ keyboardMode NOTIFY keyboardModeChanged)
    // "键盘拼写" or "点击字母拼写".
    Q_PROPERTY(QString stageLabel READ stageLabel NOTIFY stageLabelChanged)
    Q_PROPERTY(QStringList tiles READ tiles NOTIFY tilesChanged)
    // One row per tile, with the roles "letter" (its character) and "used" (placed in a slot).
    Q_PROPERTY(QAbstractListModel *letterTiles READ letterTiles CONSTANT)
    // One entry per character of the word: the selected letter at that place, or "".
    Q_PROPERTY(QStringList letterSlots READ slotTexts NOTIFY letterSlotsChanged)
    Q_PROPERTY(QString answerText READ answerText NOTIFY answerTextChanged)
    // "3 / 7" with tiles, "3 / 7 个字母" with the keyboard.
    Q_PROPERTY(QString counterText READ counterText NOTIFY counterTextChanged)
    Q_PROPERTY(bool counterFull READ counterFull NOTIFY counterFullChanged)
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY canSubmitChanged)
    Q_PROPERTY(bool canClear READ canClear NOTIFY canClearChanged)
    Q_PROPERTY(bool showSuccess READ showSuccess NOTIFY showSuccessChanged)
    Q_PROPERTY(bool errorSheetOpen READ errorSheetOpen NOTIFY errorSheetOpenChanged)
    // The error sheet's "您的答案": the answer, or "（未完成）" when there is none.
    Q_PROPERTY(QString shownAnswer READ shownAnswer NOTIFY shownAnswerChanged)
    Q_PROPERTY(bool answerMissing READ answerMissing NOTIFY answerMissingChanged)

public:
    static constexpr auto keyboardSettingName = "progressiveSpellingKeyboardEnabled";

    explicit SpellingStageState(QObject *parent = nullptr);
    ~SpellingStageState() override;

    void classBegin() override {}
    // Reads the input mode and lays out the first word.
    void componentComplete() override;

    ProgressiveLearningController *controller() const { return m_controller; }
    void setController(ProgressiveLearningController *controller);

    bool hasWord() const { return !m_wordId.isEmpty() || !m_word.isEmpty(); }
    QString word() const { return m_word; }
    QString translation() const { return m_translation; }
    bool keyboardMode() const { return m_keyboardMode; }
    QString stageLabel() const;
    QStringList tiles() const { return m_tiles; }
    // Whether each tile is placed, in the tiles' order.
    QVariantList tileUsed() const;
    QAbstractListModel *letterTiles() const { return m_letterTiles; }
    QStringList slotTexts() const;
    QString answerText() const;
    QString counterText() const;
    bool counterFull() const;
    bool canSubmit() const;
    bool canClear() const;
    bool showSuccess() const;
    bool errorSheetOpen() const { return m_errorSheetFlag; }
    QString shownAnswer() const;
    bool answerMissing() const { return answerText().isEmpty(); }

    // The per-user keyboard switch (the installation id's when signed out); false on any failure.
    static bool _getKeyboardInputSetting();
    // How a tile or slot shows its character (a space as "␣").
    Q_INVOKABLE static QString tileLabel(const QString &character);
    // A drag down on the error sheet closes it past a quarter of its height or on a downward fling.
    Q_INVOKABLE static bool sheetDragCloses(double distance, double velocity, double sheetHeight)
    {
        return distance > sheetHeight / 4 || velocity > 700;
    }

    // Tile mode.
    Q_INVOKABLE void selectLetter(int tileIndex);
    Q_INVOKABLE void removeLastLetter();
    Q_INVOKABLE void clearAllSelections();
    // Keyboard mode: the field's text on every change, and its clearing.
    Q_INVOKABLE void setTypedText(const QString &text);
    Q_INVOKABLE void clearTyped();
    // "提交答案" and Enter.
    Q_INVOKABLE void submit();
    // The error sheet's "再次拼写" and "下一个", and its closing however it closes.
    Q_INVOKABLE void retry();
    Q_INVOKABLE void next();
    Q_INVOKABLE void sheetClosed();
    Q_INVOKABLE void playWord();

signals:
    void controllerChanged();
    void hasWordChanged();
    void wordChanged();
    void translationChanged();
    void keyboardModeChanged();
    void stageLabelChanged();
    void tilesChanged();
    void letterSlotsChanged();
    void answerTextChanged();
    void counterTextChanged();
    void counterFullChanged();
    void canSubmitChanged();
    void canClearChanged();
    void showSuccessChanged();
    void errorSheetOpenChanged();
    void shownAnswerChanged();
    void answerMissingChanged();
    // The error sheet is due (once per wrong answer).
    void openErrorSheet();
    // The keyboard field is to be emptied.
    void clearField();

private:
    // What the view shows, to tell at each change which of it changed.
    struct Shown
    {
        bool hasWord;
        QString word;
        QString translation;
        bool keyboardMode;
        QString stageLabel;
        QStringList tiles;
        QStringList letterSlots;
        QString answerText;
        QString counterText;
        bool counterFull;
        bool canSubmit;
        bool canClear;
        bool showSuccess;
        bool errorSheetOpen;
        QString shownAnswer;
        bool answerMissing;
    };
    Shown _shown() const;
    // The signal of each property that changed since the view was last told.
    void _tell();
    void _sync();
    // Runs `step` after the window's next frame (at once after this event when none is drawn).
    void _afterFrame(std::function<void()> step);
    void _initializeLetters(const QString &word);
    void _resetState();
    void _setAnswer(const QString &text);

    QPointer<ProgressiveLearningController> m_controller;
    bool m_complete = false;
    bool m_syncing = false;
    QString m_tilesWordId;
    bool m_tilesMade = false;
    QString m_wordId;
    QString m_word;
    QString m_translation;
    bool m_errorSheetFlag = false;
    QStringList m_tiles;
    QStringList m_selectedLetters;
    QList<int> m_usedTileIndices;
    QString m_typed;
    bool m_keyboardMode = false;
    VariantListModel *m_letterTiles;
    Shown m_shown;
};
