/*
 * Runs the spelling exercise for the controller's current word. _sync() pulls the word and the
 * check's result in, and lays out fresh tiles when the word id changes. The learner's edits go the
 * other way: they change the local letters or typed text first, then pass through _setAnswer() to
 * the check's userInput. Both directions end in _tell(), which compares two snapshots and emits
 * just the signals whose values differ. Nothing is synced until componentComplete() has read the
 * input mode.
 */
#include "spelling_stage_state.h"

#include "base/next_frame.h"
#include "base/sp_service.h"
#include "global/services/user_manager.h"
#include "modules/vocabulary_learning/progressive_learning/progressive_learning_controller.h"
#include "modules/vocabulary_learning/session/device_haptics.h"
#include "modules/vocabulary_learning/session/tell_changes.h"
#include "utils/log_utils.h"

#include "clock.h"
#include "container.h"
#include "error_text.h"

#include <QQuickWindow>
#include <QRandomGenerator>

#include <utility>

namespace {

const QString kTag = QStringLiteral("SpellingStage");

} // namespace

// m_shown is the last member declared, so _shown() reads members that are already initialised.
// This first snapshot is the baseline for the first _tell().
SpellingStageState::SpellingStageState(QObject *parent)
    : QObject(parent), m_letterTiles(new VariantListModel({"letter", "used"}, this)), m_shown(_shown())
{
}

SpellingStageState::~SpellingStageState() = default;

bool SpellingStageState::_getKeyboardInputSetting()
{
    try {
        auto *sp = zf::Container::instance().tryFind<SpService>();
        if (!sp)
            return false;
        // The key is the user id directly followed by the setting name, with no separator. Any
        // exception on the way counts as keyboard off.
        return sp->getBool(UserManager::_instance().getUserid() + QString::fromLatin1(keyboardSettingName), false);
    } catch (...) {
        const QString error = zf::errorText(std::current_exception());
        LogUtils::printLog(kTag, QStringLiteral("读取键盘输入设置失败: ") + error);
        return false;
    }
}

void SpellingStageState::componentComplete()
{
    // The mode is read before the first _sync(), so the first word is announced together with the
    // right mode.
    m_keyboardMode = _getKeyboardInputSetting();
    m_complete = true;
    _sync();
}

void SpellingStageState::setController(ProgressiveLearningController *controller)
{
    if (controller == m_controller)
        return;
    if (m_controller) {
        // Both the controller and its helper were connected in the same way, so both must be
        // dropped; otherwise the old session would keep triggering _sync() here.
        disconnect(m_controller, nullptr, this, nullptr);
        disconnect(m_controller->spellingHelper(), nullptr, this, nullptr);
    }
    m_controller = controller;
    emit controllerChanged();
    if (m_controller) {
        connect(m_controller, &ProgressiveLearningController::stateChanged, this, &SpellingStageState::_sync);
        connect(m_controller->spellingHelper(), &ProgressiveSpellingHelper::changed, this, &SpellingStageState::_sync);
    }
    _sync();
}

SpellingStageState::Shown SpellingStageState::_shown() const
{
    // The values fill Shown by position, so their order must match its member declarations. Two
    // neighbouring bools or strings swapped here would still compile and send the wrong signals.
    return {hasWord(), word(), translation(), keyboardMode(), stageLabel(), tiles(), slotTexts(), answerText(), counterText(), counterFull(), canSubmit(), canClear(), showSuccess(), errorSheetOpen(), shownAnswer(), answerMissing()};
}

void SpellingStageState::_tell()
{
    QVariantList tiles;
    for (int i = 0; i < m_tiles.size(); ++i)
        tiles.append(QVariantMap{{QStringLiteral("letter"), m_tiles.at(i)}, {QStringLiteral("used"), m_usedTileIndices.contains(i)}});
    m_letterTiles->setRows(tiles);
    const Shown now = _shown();
    // Taken before any signal goes out: a listener that changes the stage again is told anew.
    const Shown before = std::exchange(m_shown, now);
    tellChanges(this, before, now,
                Told{&Shown::hasWord, &SpellingStageState::hasWordChanged},
                Told{&Shown::word, &SpellingStageState::wordChanged},
                Told{&Shown::translation, &SpellingStageState::translationChanged},
                Told{&Shown::keyboardMode, &SpellingStageState::keyboardModeChanged},
                Told{&Shown::stageLabel, &SpellingStageState::stageLabelChanged},
                Told{&Shown::tiles, &SpellingStageState::tilesChanged},
                Told{&Shown::letterSlots, &SpellingStageState::letterSlotsChanged},
                Told{&Shown::answerText, &SpellingStageState::answerTextChanged},
                Told{&Shown::counterText, &SpellingStageState::counterTextChanged},
                Told{&Shown::counterFull, &SpellingStageState::counterFullChanged},
                Told{&Shown::canSubmit, &SpellingStageState::canSubmitChanged},
                Told{&Shown::canClear, &SpellingStageState::canClearChanged},
                Told{&Shown::showSuccess, &SpellingStageState::showSuccessChanged},
                Told{&Shown::errorSheetOpen, &SpellingStageState::errorSheetOpenChanged},
                Told{&Shown::shownAnswer, &SpellingStageState::shownAnswerChanged},
                Told{&Shown::answerMissing, &SpellingStageState::answerMissingChanged});
}

QString SpellingStageState::stageLabel() const
{
    return m_keyboardMode ? QStringLiteral("键盘拼写") : QStringLiteral("点击字母拼写");
}

QVariantList SpellingStageState::tileUsed() const
{
    QVariantList used;
    for (int i = 0; i < m_tiles.size(); ++i)
        used.append(m_usedTileIndices.contains(i));
    return used;
}

QStringList SpellingStageState::slotTexts() const
{
    // For "дом" with only "о" picked this gives "о", "", "": letters fill the slots from the left
    // in the order they were tapped.
    QStringList texts;
    for (int i = 0; i < m_word.size(); ++i)
        texts.append(i < m_selectedLetters.size() ? m_selectedLetters.at(i) : QString());
    return texts;
}

QString SpellingStageState::answerText() const
{
    return m_controller ? m_controller->spellingHelper()->userInput() : QString();
}

QString SpellingStageState::counterText() const
{
    if (m_keyboardMode)
        return QStringLiteral("%1 / %2 个字母").arg(m_typed.size()).arg(m_word.size());
    return QStringLiteral("%1 / %2").arg(m_selectedLetters.size()).arg(m_word.size());
}

bool SpellingStageState::counterFull() const
{
    // Equality, not "at least": typing an eighth character for a seven-letter word turns the flag
    // off again.
    return m_keyboardMode ? m_typed.size() == m_word.size() : m_selectedLetters.size() == m_word.size();
}

bool SpellingStageState::canSubmit() const
{
    if (!m_controller || m_controller->spellingHelper()->showResult())
        return false;
    // The keyboard may submit any non-empty text, while tiles must all be placed. A word without
    // characters has no tiles and can't be submitted in tile mode.
    if (m_keyboardMode)
        return !m_typed.isEmpty();
    return !m_tiles.isEmpty() && m_usedTileIndices.size() == m_tiles.size();
}

bool SpellingStageState::canClear() const { return m_keyboardMode ? !m_typed.isEmpty() : !m_selectedLetters.isEmpty(); }

bool SpellingStageState::showSuccess() const
{
    return m_controller && m_controller->spellingHelper()->showResult()
        && ProgressiveSpellingHelper::isRightSpelling(answerText(), m_word);
}

QString SpellingStageState::shownAnswer() const
{
    const QString answer = answerText();
    return answer.isEmpty() ? QStringLiteral("（未完成）") : answer;
}

QString SpellingStageState::tileLabel(const QString &character)
{
    return character == QStringLiteral(" ") ? QStringLiteral("␣") : character;
}

void SpellingStageState::_sync()
{
    // Calls into the check below can announce a change and lead straight back here; m_syncing
    // drops such nested calls until the state is consistent.
    if (!m_complete || m_syncing)
        return;
    m_syncing = true;
    const QVariantMap current = m_controller ? m_controller->currentWordMap() : QVariantMap();
    m_wordId = current.value(QStringLiteral("id")).toString();
    m_word = current.value(QStringLiteral("word")).toString();
    m_translation = current.value(QStringLiteral("translation")).toString();
    // Without a current word the tiles and m_tilesWordId stay as they are, so the same id coming
    // back keeps its layout.
    if (current.isEmpty() || !m_controller) {
        m_syncing = false;
        _tell();
        return;
    }
    ProgressiveSpellingHelper *check = m_controller->spellingHelper();
    // Only the id decides whether the tiles are remade. m_tilesMade covers the first word, whose
    // id could be empty and so equal the initial m_tilesWordId.
    if (!m_tilesMade || m_wordId != m_tilesWordId) {
        m_tilesWordId = m_wordId;
        m_tilesMade = true;
        _initializeLetters(m_word);
        check->setUserInput(QString());
        m_typed.clear();
        emit clearField();
    }
    // The check was reset from outside while letters were placed: the word starts over.
    if (check->userInput().isEmpty() && !m_selectedLetters.isEmpty() && !check->showResult())
        _initializeLetters(m_word);
    const bool right = ProgressiveSpellingHelper::isRightSpelling(check->userInput(), m_word);
    if (check->showResult() && !right && !m_errorSheetFlag) {
        // The sheet comes over a stage that already shows the wrong answer.
        QPointer<SpellingStageState> self(this);
        _afterFrame([self] {
            // Several syncs can queue this step before the frame arrives. The first one to run
            // raises the flag and the others stop at it; a result withdrawn in the meantime stops
            // it as well.
            if (!self || self->m_errorSheetFlag || !self->m_controller || !self->m_controller->spellingHelper()->showResult())
                return;
            self->m_errorSheetFlag = true;
            self->_tell();
            emit self->openErrorSheet();
        });
    }
    // Lowering the flag once the result is gone, or is right, lets the next wrong answer open the
    // sheet again.
    if (!check->showResult() || right)
        m_errorSheetFlag = false;
    // Lifted before _tell(), so that a listener changing the stage in response gets a full sync.
    m_syncing = false;
    _tell();
}

void SpellingStageState::_afterFrame(std::function<void()> step)
{
    QQuickWindow *window = NextFrame::shownWindow();
    if (!window) {
        // Nothing is drawn: after the current event.
        zf::Clock::instance().microtask(std::move(step));
        return;
    }
    NextFrame::after(window, this, std::move(step));
}

void SpellingStageState::_initializeLetters(const QString &word)
{
    m_tiles.clear();
    // One tile per UTF-16 unit, which keeps the number of tiles equal to m_word.size(), the length
    // the slots and the counter use.
    for (const QChar ch : word)
        m_tiles.append(QString(ch));
    QRandomGenerator random(QRandomGenerator::global()->generate());
    // A Fisher-Yates shuffle: each position swaps with a random one from 0 to itself. For three
    // tiles, i = 2 picks from 0 to 2, then i = 1 picks from 0 to 1. The result may happen to be
    // the original order.
    for (qsizetype i = m_tiles.size() - 1; i >= 1; --i)
        m_tiles.swapItemsAt(i, qsizetype(random.bounded(quint32(i + 1))));
    // The used indices point into the old tile order and mean nothing after the shuffle.
    m_selectedLetters.clear();
    m_usedTileIndices.clear();
}

void SpellingStageState::_setAnswer(const QString &text)
{
    // The check gets the text before _tell(), because answerText() and the values derived from it
    // read it back from there.
    if (m_controller)
        m_controller->spellingHelper()->setUserInput(text);
    _tell();
}

void SpellingStageState::selectLetter(int tileIndex)
{
    // A tile already placed is refused, so each index occurs at most once and canSubmit() can
    // compare list sizes.
    if (m_keyboardMode || tileIndex < 0 || tileIndex >= m_tiles.size() || m_usedTileIndices.contains(tileIndex))
        return;
    devicePulse(DevicePulse::light);
    // The two lists run in parallel, entry for entry, and must grow and shrink together.
    m_usedTileIndices.append(tileIndex);
    m_selectedLetters.append(m_tiles.at(tileIndex));
    _setAnswer(m_selectedLetters.join(QString()));
}

void SpellingStageState::removeLastLetter()
{
    if (m_selectedLetters.isEmpty())
        return;
    devicePulse(DevicePulse::light);
    // Indices are stored in tapping order, so the last one is the tile behind the last letter, and
    // dropping it frees that tile.
    m_usedTileIndices.removeLast();
    m_selectedLetters.removeLast();
    _setAnswer(m_selectedLetters.join(QString()));
}

void SpellingStageState::clearAllSelections()
{
    if (m_selectedLetters.isEmpty())
        return;
    devicePulse(DevicePulse::medium);
    // Emptied before the check's input is: _sync() takes an empty input with letters still
    // selected for an outside reset and would shuffle the tiles.
    m_usedTileIndices.clear();
    m_selectedLetters.clear();
    _setAnswer(QString());
}

void SpellingStageState::setTypedText(const QString &text)
{
    // The equality test also absorbs the field's own report of "" after clearField(), since
    // m_typed is emptied before that signal goes out.
    if (!m_keyboardMode || text == m_typed)
        return;
    m_typed = text;
    _setAnswer(text);
}

void SpellingStageState::clearTyped()
{
    m_typed.clear();
    emit clearField();
    _setAnswer(QString());
}

void SpellingStageState::submit()
{
    // canSubmit() is false without a controller, which is why the pointer isn't tested again
    // below.
    if (!canSubmit())
        return;
    m_controller->submitSpellingAnswer();
}

void SpellingStageState::_resetState()
{
    _initializeLetters(m_word);
    m_typed.clear();
    emit clearField();
    _setAnswer(QString());
}

void SpellingStageState::retry()
{
    if (!m_controller)
        return;
    // The word id stays the same on a retry, so _sync() wouldn't remake the tiles; _resetState()
    // does it and empties the typed text too.
    m_controller->retrySpelling();
    _resetState();
}

void SpellingStageState::next()
{
    // No local state is cleared here, since _sync() lays out the tiles anew when the current
    // word's id changes.
    if (m_controller)
        m_controller->skipSpellingWord();
}

void SpellingStageState::sheetClosed()
{
    m_errorSheetFlag = false;
    // With the flag down and the result still showing, the next _sync() would treat the same wrong
    // answer as new and reopen the sheet, so the result is withdrawn too.
    if (m_controller && m_controller->spellingHelper()->showResult())
        m_controller->spellingHelper()->setShowResult(false);
    _tell();
}

void SpellingStageState::playWord()
{
    if (m_controller && !m_word.isEmpty())
        m_controller->speakRussian(m_word);
}
