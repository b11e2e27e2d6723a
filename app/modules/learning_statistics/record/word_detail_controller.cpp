/*
 * Drives a pager over the words that the learning record's list has loaded: it keeps an index and
 * reads the word itself from the shared list controller each time. The index first comes from the
 * route's arguments and then from the pager, and is written back to the list so both stand on the
 * same word. Moving to another word ends the running speech, may ask the list for its next page,
 * and may start the new word's speech. Speech answers arrive later, so each is checked against a
 * turn counter before it changes the playing state. The menu sheet's actions work on a copy of the
 * word taken when asked.
 */
#include "word_detail_controller.h"

#include "learned_word_facts.h"
#include "learning_record_controller.h"

#include "speech/hybrid_tts_service.h"
#include "base/sp_service.h"
#include "utils/log_utils.h"
#include "widgets/word_query_opener.h"
#include "snackbar.h"

#include "clock.h"
#include "container.h"
#include "router.h"

#include <QClipboard>
#include <QGuiApplication>


namespace {

// Looked up at each use and null when nothing is registered, so callers check before they read or
// write.
SpService *detailPrefs() { return zf::Container::instance().tryFind<SpService>(); }
HybridTtsService *speechService() { return zf::Container::instance().tryFind<HybridTtsService>(); }

// One speaker shared by the whole process. While it is empty it tests false and speechOf goes on
// to the real service.
WordDetailController::Speaker &speakerSeam()
{
    static WordDetailController::Speaker speaker;
    return speaker;
}

// The speech of `text` in Russian, or none when no speech service is there.
std::optional<QCoro::Task<bool>> speechOf(const QString &text)
{
    // A speaker that has been set goes before the service, so the service is not even looked up.
    if (speakerSeam())
        return speakerSeam()(text, QStringLiteral("ru"));
    if (HybridTtsService *service = speechService())
        return service->speak(text, QStringLiteral("ru"));
    // No task at all differs from a task that answers false: speak() then leaves the playing state
    // untouched.
    return std::nullopt;
}

} // namespace

void WordDetailController::setSpeakerForTesting(Speaker speaker) { speakerSeam() = std::move(speaker); }

WordDetailController::WordDetailController(QObject *parent) : BaseController(parent)
{
    m_changes.capture();
}

WordDetailController::~WordDetailController() = default;

void WordDetailController::logLine(const QString &message) const { LogUtils::printLog(tag, message); }

void WordDetailController::onInit()
{
    BaseController::onInit();
    // The list must be in place before the arguments are applied below, since applyArguments hands
    // it the starting index.
    m_list = zf::Container::instance().find<LearningRecordController>();
    m_hideTranslation = detailPrefs() && detailPrefs()->getBool(hideTranslationKey, false);
    // The list's words and paging move the pager.
    subscriptions.push_back(connect(m_list.data(), &LearningRecordController::wordsChanged, this, [this] { m_changes.retell(); }));
    // Further-page and loading flags change with this signal, and canLoadMore() is computed from
    // them.
    subscriptions.push_back(connect(m_list.data(), &LearningRecordController::stateChanged, this, [this] { m_changes.retell(); }));
    // The route opening this page is still entering: its "wordIndex" is read now, so the pager's
    // first frame already stands on the tapped word.
    if (const zf::RouteContext *route = zf::Router::instance().entering())
        applyArguments(route->arguments());
    m_changes.retell();
}

void WordDetailController::onReady()
{
    BaseController::onReady();
    // Made outside a route's opening (a page built by hand): the arguments of the route it serves.
    if (!m_argumentsApplied) {
        // Stays null when no route on the stack holds this controller; applyArguments then gets an
        // empty variant and starts at index 0.
        zf::RouteContext *own = nullptr;
        for (zf::RouteContext *route : zf::Router::instance().stack())
            if (route->controller() == this)
                own = route;
        applyArguments(own ? own->arguments() : QVariant());
    }
    // Comes after the arguments, so the word spoken is the one the route asked for. With no word
    // loaded at that index, nothing is spoken here.
    auto *service = speechService();
    if (service && service->autoPlay() && hasCurrentWord())
        launch(playWordPronunciation(), QStringLiteral("播放发音失败"), false);
}

void WordDetailController::onClose()
{
    stopSpeech();
    BaseController::onClose();
}

// Takes effect once: onInit and onReady may both call it, and a second call would throw the pager
// back to its starting word.
void WordDetailController::applyArguments(const QVariant &arguments)
{
    if (m_argumentsApplied)
        return;
    m_argumentsApplied = true;
    const QVariant index = arguments.toMap().value(QStringLiteral("wordIndex"));
    // Not checked against the list, whose page may still be loading: index 25 with 20 loaded words
    // is kept, and currentWord() gives none until the list reaches 26.
    m_currentIndex = index.isValid() ? index.toInt() : 0;
    if (m_list)
        m_list->setCurrentWordIndex(m_currentIndex);
    logLine(QStringLiteral("初始化完成，当前索引: %1").arg(m_currentIndex));
    m_changes.retell();
}

QAbstractItemModel *WordDetailController::wordsModel() const { return m_list ? m_list->learnedWordsModel() : nullptr; }

int WordDetailController::totalCount() const { return m_list ? m_list->wordCount() : 0; }

// Returns a copy, so a caller can keep the word across a wait while the list reloads or grows.
// None without a list or when the index lies outside the loaded words.
std::optional<LearnedWordDto> WordDetailController::currentWord() const
{
    if (!m_list || m_currentIndex < 0 || m_currentIndex >= totalCount())
        return std::nullopt;
    return m_list->learnedWords().at(m_currentIndex);
}

QVariantMap WordDetailController::currentWordView() const
{
    const std::optional<LearnedWordDto> word = currentWord();
    if (!word || !m_list)
        return {};
    return m_list->wordView(*word);
}

double WordDetailController::getMasteryProgress(const LearnedWordDto &word) { return learned_word_facts::masteryProgress(word); }

// Calendar days in the learner's time zone, not elapsed 24-hour periods: at 00:30, 23:50 the
// evening before is "昨天", never "今天".
QString WordDetailController::formatDateTime(const QDateTime &time)
{
    return learning_record_dates::shortDate(time, zf::Clock::instance().now());
}

// The index counts from 0 and the text from 1: index 4 among 20 words reads "5/20". The second
// number is the loaded words, not the full count the list reports as its total.
QString WordDetailController::progressText() const { return QStringLiteral("%1/%2").arg(m_currentIndex + 1).arg(totalCount()); }

bool WordDetailController::showGrammar() const
{
    const std::optional<LearnedWordDto> word = currentWord();
    return word && isRussianWord(word->word);
}

bool WordDetailController::isRussianWord(const QString &text) { return learned_word_facts::isRussianWord(text); }

bool WordDetailController::canLoadMore() const { return m_list && m_list->hasNext() && !m_list->isLoadingMore(); }

void WordDetailController::setCurrentIndex(int index)
{
    // Also covers a missing list: totalCount() is then 0, so every index is turned away and m_list
    // can be used below without a check.
    if (index < 0 || index >= totalCount() || index == m_currentIndex)
        return;
    // Must come before the new word's speech starts: it raises the turn, which would otherwise
    // make the new speech's own answer count as outdated.
    stopSpeech();
    m_currentIndex = index;
    m_list->setCurrentWordIndex(index);
    // An opened example translation belongs to the word left behind; the grammar and statistics
    // sections keep their state from word to word.
    m_exampleTranslation = false;
    m_changes.retell();
    // The difference counts the shown word too: at index 17 of 20 it is 3, for indexes 17, 18 and
    // 19.
    if (totalCount() - index <= preloadDistance && canLoadMore())
        launch(loadMore(), QStringLiteral("加载更多单词失败"), false);
    auto *service = speechService();
    if (service && service->autoPlay())
        launch(playWordPronunciation(), QStringLiteral("播放发音失败"), false);
    logLine(QStringLiteral("切换到单词: %1").arg(index));
}

QCoro::Task<void> WordDetailController::loadMore()
{
    if (!m_list)
        co_return;
    auto call = m_list->loadMore();
    co_await call;
}

// Takes the text by value because the coroutine outlives the call that started it. Blank text ends
// it before any state changes.
QCoro::Task<void> WordDetailController::speak(QString text)
{
    if (text.trimmed().isEmpty())
        co_return;
    std::optional<QCoro::Task<bool>> speech = speechOf(text);
    if (!speech)
        co_return;
    m_playing = true;
    m_changes.retell();
    // Remembered before the wait; stopSpeech() raises the member, so a differing value afterwards
    // means this speech was stopped or its word was left.
    const int turn = m_speechTurn;
    std::exception_ptr failure;
    try {
        // Empty once the page has closed: touch nothing then.
        if (!co_await whileAlive(std::move(*speech)))
            co_return;
    } catch (...) {
        // Held back so that the playing state is reset first, then thrown again for whoever awaits
        // or launched this.
        failure = std::current_exception();
    }
    // An answer for a word no longer shown changes nothing.
    if (m_speechTurn == turn) {
        m_playing = false;
        m_changes.retell();
    }
    if (failure)
        std::rethrow_exception(failure);
}

void WordDetailController::startSpeaking(const QString &text) { launch(speak(text), QStringLiteral("播放发音失败"), false); }

QCoro::Task<void> WordDetailController::playWordPronunciation()
{
    const std::optional<LearnedWordDto> word = currentWord();
    if (!word)
        co_return;
    co_await speak(word->word);
}

QCoro::Task<void> WordDetailController::playExamplePronunciation()
{
    // The word whose page is shown, not the one a page was built with.
    const std::optional<LearnedWordDto> word = currentWord();
    const QString example = word ? word->examples.value_or(QString()) : QString();
    co_await speak(example);
}

// The turn goes up even when nothing is playing, which outdates any answer still under way. The
// service is asked to stop only if the playing flag was set, and the flag is cleared without
// waiting for it.
void WordDetailController::stopSpeech()
{
    ++m_speechTurn;
    if (m_playing) {
        m_playing = false;
        m_changes.retell();
        if (HybridTtsService *service = speechService())
            launch(service->stop(), QStringLiteral("停止播放失败"), false);
    }
}

QCoro::Task<void> WordDetailController::toggleHideTranslation()
{
    // Flipped before saving, so the page changes at once and does not wait for the store.
    m_hideTranslation = !m_hideTranslation;
    m_changes.retell();
    if (SpService *store = detailPrefs()) {
        // An empty result means the page has closed during the save, so the members, m_list
        // included, must not be read after it.
        if (!co_await whileAlive(store->setBool(hideTranslationKey, m_hideTranslation)))
            co_return;
    }
    if (m_list) {
        auto call = m_list->toggleHideTranslation();
        co_await call;
    }
}

void WordDetailController::toggleExampleTranslation()
{
    m_exampleTranslation = !m_exampleTranslation;
    m_changes.retell();
}

void WordDetailController::toggleGrammarExpanded()
{
    m_grammarExpanded = !m_grammarExpanded;
    m_changes.retell();
}

void WordDetailController::toggleStatsExpanded()
{
    m_statsExpanded = !m_statsExpanded;
    m_changes.retell();
}

void WordDetailController::speakWord() { launch(playWordPronunciation(), QStringLiteral("播放发音失败"), false); }

void WordDetailController::speakExample() { launch(playExamplePronunciation(), QStringLiteral("播放例句失败"), false); }

void WordDetailController::tapHideButton() { launch(toggleHideTranslation(), QStringLiteral("保存显示设置失败"), false); }

void WordDetailController::copyWord()
{
    if (const std::optional<LearnedWordDto> word = currentWord())
        copy(*word);
}

void WordDetailController::reportWord()
{
    if (const std::optional<LearnedWordDto> word = currentWord())
        report(*word);
}

// Keeps a copy for the sheet, so its speak, copy and report actions stay with that word even if
// the pager moves on. With no current word the earlier copy is cleared and the answer is false.
bool WordDetailController::takeSheetWord()
{
    m_sheetWord = currentWord();
    return m_sheetWord.has_value();
}

void WordDetailController::speakSheetWord()
{
    if (m_sheetWord)
        startSpeaking(m_sheetWord->word);
}

void WordDetailController::copySheetWord()
{
    if (m_sheetWord)
        copy(*m_sheetWord);
}

void WordDetailController::reportSheetWord()
{
    if (m_sheetWord)
        report(*m_sheetWord);
}

void WordDetailController::copy(const LearnedWordDto &word)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(word.word);
    Snackbar::show(SnackbarRequest{.title = QStringLiteral("已复制"),
                                   .message = word.word,
                                   .position = SnackPosition::bottom,
                                   .duration = std::chrono::seconds(2)});
}

// Works from the word passed in, so the page's button and the sheet share it. A missing
// pronunciation is sent as an empty text, which keeps the key present.
void WordDetailController::report(const LearnedWordDto &word)
{
    // The sheet's context entries, in their order: the word book, then the mastery.
    const QVariantList context{
        QVariantMap{{QStringLiteral("key"), QStringLiteral("词书")}, {QStringLiteral("value"), word.wordbookTitle}},
        QVariantMap{{QStringLiteral("key"), QStringLiteral("掌握状态")},
                    {QStringLiteral("value"), word.isMastered ? QStringLiteral("已掌握") : QStringLiteral("学习中")}}};
    WordQueryOpener::instance().report(QVariantMap{{QStringLiteral("word"), word.word},
                                                   {QStringLiteral("wordId"), word.wordId},
                                                   {QStringLiteral("translation"), word.translation},
                                                   {QStringLiteral("pronunciation"), word.pronunciation.value_or(QString())},
                                                   {QStringLiteral("context"), context}});
}

void WordDetailController::goBack() { zf::Router::instance().back(); }

// Gives the container a factory, not a ready controller; onInit then needs the list's controller
// to be found in the same container.
std::shared_ptr<zf::Binding> wordDetailBinding()
{
    return zf::makeBinding([] {
        zf::Container::instance().lazyPut<WordDetailController>([] { return std::make_unique<WordDetailController>(); });
    });
}
