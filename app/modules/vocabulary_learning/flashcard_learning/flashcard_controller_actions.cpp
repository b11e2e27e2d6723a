// The learner's actions besides swiping: turning the card, listening, the slash, the restarts,
// the feedback sheet, the views' getters and the brainwash forwarders.
#include "flashcard_controller.h"

#include "base/api/vocabulary_api.h"
#include "config/app_routes.h"
#include "base/sp_service.h"
#include "global/services/user_manager.h"
#include "modules/word_learning/result/learning_study_settings.h"
#include "modules/word_lookup/word_feedback_bottom_sheet.h"
#include "widgets/dialog_utils.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"

#include "container.h"
#include "error_text.h"
#include "router.h"

namespace {

const QString kTag = QStringLiteral("FlashcardController");

void log(const QString &message) { LogUtils::printLog(kTag, message); }

// An absent text becomes an empty string, so the card maps hold a string under each such key
// rather than an invalid value.
QVariant textOrEmpty(const std::optional<QString> &text) { return text.value_or(QString()); }

// Turns a selection sent by a view into a set: repeats collapse, and a value that can't be read as
// an integer counts as 0, the first card. For example [2, "1", 2] gives {1, 2}. The range is not
// checked here.
QSet<int> indexSet(const QVariantList &list)
{
    QSet<int> set;
    for (const QVariant &value : list)
        set.insert(value.toInt());
    return set;
}

// A QSet has no dependable order, so the indices are sorted to give the view the same ascending
// list each time: {4, 0, 2} becomes [0, 2, 4].
QVariantList indexList(const QSet<int> &set)
{
    QList<int> sorted(set.begin(), set.end());
    std::sort(sorted.begin(), sorted.end());
    QVariantList list;
    for (int index : sorted)
        list.append(index);
    return list;
}

} // namespace

// Gives a copy of the card, so the caller's value stays valid when the deck is rebuilt or loses a
// card during a wait. An empty deck or an index outside it gives nullopt.
std::optional<FlashcardData> FlashcardController::currentFlashcard() const
{
    if (m_currentIndex < 0 || m_currentIndex >= m_flashcards.size())
        return std::nullopt;
    return m_flashcards.at(m_currentIndex);
}

// The card on show already counts as reached: in a deck of 20 the first card gives 0.05 and the
// last 1.0. The empty deck is answered apart because it would divide by zero.
double FlashcardController::progress() const
{
    return m_flashcards.isEmpty() ? 0.0 : double(m_currentIndex + 1) / double(m_flashcards.size());
}

// An index outside the deck gives an empty map. The current card's map goes through here too, so
// an empty deck shows the page a map without keys.
QVariantMap FlashcardController::cardAt(int index) const
{
    if (index < 0 || index >= m_flashcards.size())
        return {};
    const FlashcardData &card = m_flashcards.at(index);
    // The fallback from description to note looks at presence, not content: a description that is
    // present but empty is kept, and the note is then not used.
    return {{QStringLiteral("id"), card.id},
            {QStringLiteral("word"), card.word},
            {QStringLiteral("sentence"), textOrEmpty(card.sentence)},
            {QStringLiteral("translation"), card.translation},
            {QStringLiteral("pronunciation"), textOrEmpty(card.pronunciation)},
            {QStringLiteral("partOfSpeech"), textOrEmpty(card.partOfSpeech)},
            {QStringLiteral("exampleSentence"), textOrEmpty(card.exampleSentence)},
            {QStringLiteral("exampleTranslation"), textOrEmpty(card.exampleTranslation)},
            // The back's explanation: the description, else the note.
            {QStringLiteral("description"), card.description ? *card.description : textOrEmpty(card.note)},
            {QStringLiteral("progressLabel"), card.progressLabel}};
}

bool FlashcardController::frontShowsChinese() const
{
    // The key starts with the user's id, so each account on the device has its own switch. Without
    // a registered settings service the answer is false, the same as for a switch never set.
    auto *sp = zf::Container::instance().tryFind<SpService>();
    return sp && sp->getBool(UserManager::_instance().getUserid() + QStringLiteral("flashcardFrontShowChinese"), false);
}

bool FlashcardController::morphologyEnabled() const { return LearningStudySettings::morphologyAnalysisEnabled(); }

bool FlashcardController::pronunciationSharingEnabled() const { return LearningStudySettings::pronunciationSharingEnabled(); }

QVariantMap FlashcardController::currentCardMap() const { return cardAt(m_currentIndex); }

// Picks what the page shows in place of cards. An empty map means there is no empty state to show;
// otherwise "type" selects the kind, and the texts and icon come from the reason for the empty
// deck.
QVariantMap FlashcardController::emptyState() const
{
    if (!m_emptyReason) {
        // While a load is running, a deck without words is not yet known to be empty, so nothing
        // is reported until it ends.
        if (!m_learningWords.isEmpty() || isLoading())
            return {};
        // No words and no reason (the load failed before an answer): the state's own texts.
        return {{QStringLiteral("type"), m_isReviewMode ? 2 : 0}, {QStringLiteral("plain"), true}};
    }
    switch (*m_emptyReason) {
    case LearningEmptyReason::dailyGoalCompleted:
        return {{QStringLiteral("type"), 0},
                {QStringLiteral("title"), QStringLiteral("今日学习目标已完成")},
                {QStringLiteral("subtitle"), QStringLiteral("您已经完成今日的学习计划\n休息一下或先去复习巩固。🌸\n可前往学习设置调整每日学习目标💗")},
                {QStringLiteral("primaryButtonText"), QStringLiteral("先去复习")},
                {QStringLiteral("hasAdjustTarget"), true},
                {QStringLiteral("icon"), QStringLiteral("flag")}};
    case LearningEmptyReason::noReviewContent:
        return {{QStringLiteral("type"), 2},
                {QStringLiteral("title"), QStringLiteral("暂无需要复习的闪卡")},
                {QStringLiteral("subtitle"), QStringLiteral("所有卡片都记得很牢固，等待下一次复习提醒吧～")},
                {QStringLiteral("icon"), QStringLiteral("calendar_today")}};
    case LearningEmptyReason::noLearningContent:
        return {{QStringLiteral("type"), 1},
                {QStringLiteral("title"), QStringLiteral("暂无可学习的闪卡内容")},
                {QStringLiteral("subtitle"), QStringLiteral("该词书暂时没有新的卡片，试着切换其他词书或稍后再来。")},
                {QStringLiteral("icon"), QStringLiteral("book")}};
    case LearningEmptyReason::unknown:
        return {{QStringLiteral("type"), 1},
                {QStringLiteral("title"), QStringLiteral("闪卡加载失败")},
                {QStringLiteral("subtitle"), QStringLiteral("可能是网络波动导致，可返回重试或稍后再试。")},
                {QStringLiteral("icon"), QStringLiteral("wifi_off")}};
    }
    // Reached only by a reason that none of the cases names; it is then treated as no empty state.
    return {};
}

void FlashcardController::toggleCard()
{
    // A counter rather than a flag for the side: each call yields a new value (0, 1, 2...), so the
    // change signal goes out every time. Which side is up is not recorded here.
    ++m_flipTrigger;
    log(QStringLiteral("翻转卡片"));
    _changed();
}

// The card is read when the call is made, so a move during playback does not change what is being
// played. After the wait no member is used, since the controller may have closed by then.
QCoro::Task<void> FlashcardController::playWordAudio()
{
    QPointer<FlashcardAudioService> audio = m_audio;
    auto play = audio->playWordAudio(currentFlashcard(), m_isSentenceMode);
    co_await play;
}

QCoro::Task<void> FlashcardController::playExampleAudio()
{
    QPointer<FlashcardAudioService> audio = m_audio;
    auto play = audio->playExampleAudio(currentFlashcard());
    co_await play;
}

QCoro::Task<void> FlashcardController::autoPlayOnBackSideIfNeeded()
{
    QPointer<FlashcardAudioService> audio = m_audio;
    auto play = audio->autoPlayOnBackSideIfNeeded(currentFlashcard());
    co_await play;
}

// Asks for confirmation, sends the slash to the server and only after its success takes the card
// out of the deck, so a refusal or a failed request leaves the session as it was. Both waits can
// outlive the controller, hence the check of self after each before any member is touched.
QCoro::Task<void> FlashcardController::slashCurrentWord()
{
    const std::optional<FlashcardData> card = currentFlashcard();
    if (!card) {
        ToastUtils::showInfo(QStringLiteral("当前没有单词可斩"));
        co_return;
    }
    QPointer<FlashcardController> self(this);
    // The card is fixed before the dialog: the brainwash loop may move the deck meanwhile.
    const QString id = card->id;
    const QString bookId = m_bookId;
    const QString mode = FlashcardLearningStatsService::learningModeFor(m_isSentenceMode);
    try {
        auto dialog = DialogUtils::showSlashWordDialog(card->word);
        const std::optional<bool> confirmed = co_await dialog;
        // A dialog that returns no value counts as a refusal: an empty optional also differs from
        // true.
        if (!self || confirmed != true)
            co_return;
        VocabularyApi api;
        auto request = api.slashWords(mode, {id}, bookId);
        const auto response = co_await request;
        if (!self)
            co_return;
        // Success has two levels: first the HTTP status and a readable body, where a missing
        // status counts as 0 and so as a failure, then the result code inside the body.
        if (response.statusCode.value_or(0) != 200 || !response.data) {
            ToastUtils::showError(QStringLiteral("网络请求失败，请检查网络连接"));
            co_return;
        }
        if (!response.data->hasCode(2000)) {
            const QString message = response.data->message.value_or(QString());
            ToastUtils::showError(message.isEmpty() ? QStringLiteral("斩词失败") : message);
            co_return;
        }
        ToastUtils::showSuccess(QStringLiteral("斩词成功"));
        // Done before the deck is searched, so the word counts as mastered even if its card has
        // left the deck during the request.
        m_stats->markAsMastered(id);
        const auto at = std::find_if(m_flashcards.begin(), m_flashcards.end(), [&](const FlashcardData &c) { return c.id == id; });
        if (at == m_flashcards.end())
            co_return;
        const int removed = int(at - m_flashcards.begin());
        m_flashcards.erase(at);
        // The words must shrink with the cards: a restart rebuilds the deck from this list and
        // would otherwise bring the slashed word back.
        m_learningWords.removeIf([&](const LearningWordData &w) { return w.id == id; });
        // Removing a card before the current one shifts the rest down by one. If card 2 is slashed
        // after the deck has moved on to card 4, that card is now at 3 and the index follows it.
        // When the current card itself goes, the index stays and the next card slides into its
        // place.
        if (removed < m_currentIndex)
            --m_currentIndex;
        // Slashing the last remaining card ends the session, as there is nothing left to move to.
        if (m_flashcards.isEmpty()) {
            m_isCompleted = true;
            _setCompleted();
            co_return;
        }
        // Happens when the current card was the last in the deck: with five cards and index 4,
        // four remain and the index becomes 3.
        if (m_currentIndex >= m_flashcards.size())
            m_currentIndex = int(m_flashcards.size()) - 1;
        // The page is told of the new deck and index before the audio of the card now current is
        // started.
        _changed();
        m_audio->autoPlayCurrentWord(currentFlashcard());
    } catch (...) {
        // A wait may throw after the controller has closed, so this handler uses no member.
        LogUtils::printLog(kTag, QStringLiteral("斩词失败: ") + zf::errorText(std::current_exception()),
                           kTag + QStringLiteral(".slashCurrentWord"));
        ToastUtils::showError(QStringLiteral("斩词失败，请稍后重试"));
    }
}

QCoro::Task<void> FlashcardController::restartLearningPractice()
{
    auto restart = _restart(false);
    co_await restart;
}

QCoro::Task<void> FlashcardController::restartReview()
{
    auto restart = _restart(true);
    co_await restart;
}

// Both restarts run through here and differ only in their log and error texts; review or new
// learning stays as the session was opened. Position, completion and statistics are cleared before
// the deck is rebuilt.
QCoro::Task<void> FlashcardController::_restart(bool review)
{
    log(review ? QStringLiteral("重新开始复习（练习模式，不保存学习记录）")
               : QStringLiteral("重新开始学习（练习模式，不保存学习记录）"));
    QPointer<FlashcardController> self(this);
    try {
        m_currentIndex = 0;
        m_isCompleted = false;
        m_completion.reset();
        m_stats->resetStats();
        // The two flags go together: the first tells the page that this is practice, the second
        // stops the statistics service from recording answers, so repeating the deck adds no
        // learning records.
        m_isPracticeMode = true;
        m_stats->recordsAnswers = false;
        // Words already held are turned into a fresh deck without a new request; words slashed
        // earlier are no longer among them.
        if (!m_learningWords.isEmpty()) {
            log(QStringLiteral("使用已有单词列表重新生成闪卡，共 %1 个单词").arg(m_learningWords.size()));
            _convertWordsToFlashcards();
            if (!m_flashcards.isEmpty())
                m_audio->preloadAudios(m_flashcards);
            _changed();
        } else {
            log(QStringLiteral("单词列表为空，重新加载"));
            // The reset state is announced before the wait, so the page does not keep showing the
            // finished session while the words load.
            _changed();
            auto load = _loadFlashcards();
            co_await load;
        }
    } catch (...) {
        LogUtils::printLog(kTag, zf::errorText(std::current_exception()),
                           kTag + (review ? QStringLiteral(".restartReview") : QStringLiteral(".restartLearningPractice")));
        ToastUtils::showError(review ? QStringLiteral("重新开始复习失败，请稍后重试") : QStringLiteral("重新开始学习失败，请稍后重试"));
    }
}

void FlashcardController::showFeedback()
{
    const auto card = currentFlashcard();
    if (m_flashcards.isEmpty() || !card)
        return;
    // A part of speech that is absent or empty is reported as unknown, so the sheet's row is not
    // blank.
    WordFeedbackBottomSheet::show({{QStringLiteral("学习模式"), m_isReviewMode ? QStringLiteral("复习模式") : QStringLiteral("新学模式")},
                                   {QStringLiteral("闪卡类型"), m_isSentenceMode ? QStringLiteral("句子模式") : QStringLiteral("单词模式")},
                                   {QStringLiteral("词性"), card->partOfSpeech && !card->partOfSpeech->isEmpty() ? *card->partOfSpeech : QStringLiteral("未知")}},
                                  card->pronunciation, card->translation, card->id, card->word);
}

void FlashcardController::openStudySettings() { zf::Router::instance().to(Routes::studySettings); }

void FlashcardController::startBrainwash(const QVariantList &selection)
{
    // The selected indices are places in the deck as it stands at this call, which is why the deck
    // is handed over together with them.
    m_brainwash->startBrainwash(m_flashcards, m_isSentenceMode, indexSet(selection));
}

void FlashcardController::pauseBrainwash() { m_brainwash->pauseBrainwash(); }

void FlashcardController::resumeBrainwash() { m_brainwash->resumeBrainwash(); }

void FlashcardController::stopBrainwash() { m_brainwash->stopBrainwash(); }

// The deck's present size is passed along because the selection is expressed as places in it;
// after a slash the same number can mean another card.
QVariantList FlashcardController::getBrainwashSelectedIndices() const
{
    return indexList(m_brainwash->getSelectedIndices(int(m_flashcards.size())));
}

void FlashcardController::setBrainwashSelectedIndices(const QVariantList &selection)
{
    m_brainwash->setSelectedIndices(int(m_flashcards.size()), indexSet(selection));
}

// Row n is card n, so row numbers can be used directly as selection indices. A card with an empty
// word is kept as a row that can't be selected; leaving it out would shift the numbers of those
// after it.
QVariantList FlashcardController::brainwashItems() const
{
    QVariantList items;
    for (const FlashcardData &card : m_flashcards)
        items.append(QVariantMap{{QStringLiteral("word"), card.word},
                                 {QStringLiteral("translation"), card.translation},
                                 {QStringLiteral("selectable"), !card.word.isEmpty()}});
    return items;
}
