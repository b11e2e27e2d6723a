/*
 * Drives the alphabet pages: the letter list, the current letter, the filter, two saved settings
 * and the playback of letters and words. A move changes the current index, emits updated, which
 * rebuilds the filtered card rows, and schedules a delayed play of the letter. Letter playback
 * tries the recordings in order and turns to speech when none starts; a ticket from m_letterPlays
 * lets a newer play or the closing of the controller end an older one. The speech and preload
 * services are optional, and without them the calls that need them log an error instead of
 * throwing to the caller.
 */
#include "alphabet_controller.h"

#include "alphabet_pages.h"
#include "base/controller/controller_of.h"
#include "speech/asset_playback_device.h"

#include "speech/hybrid_tts_service.h"
#include "base/sp_service.h"
#include "speech/tts_preload_manager.h"
#include "utils/app_fonts.h"
#include "utils/log_utils.h"

#include "clock.h"
#include "container.h"
#include "error_text.h"
#include "router.h"

#include <cmath>
#include <exception>
#include <stdexcept>

namespace {

const QString kTag = QStringLiteral("AlphabetController");
const QString kPlayTag = QStringLiteral("AlphabetController playLetterPronunciation");
const QString kFallbackTag = QStringLiteral("AlphabetController playLetterPronunciation TTS备选");
const QString kWordTag = QStringLiteral("AlphabetController playWordPronunciation");
const QString kPreloadTag = QStringLiteral("AlphabetController._preloadCurrentLetterExamples");

// The one replaceable player factory, empty unless setPlayerMaker fills it. The constructor
// creates the player, so a maker set later affects only controllers built after it.
AlphabetController::PlayerMaker &playerMaker()
{
    static AlphabetController::PlayerMaker maker;
    return maker;
}

std::unique_ptr<TtsPlaybackDevice> makePlayer()
{
    if (playerMaker())
        return playerMaker()();
    return std::make_unique<AssetPlaybackDevice>();
}

void logError(const QString &tag, const QString &message)
{
    LogUtils::printLog(tag, message, QString(), LogLevel::error);
}

} // namespace

AlphabetController::AlphabetController(QObject *parent) : BaseController(parent), m_player(makePlayer())
{
    auto &container = zf::Container::instance();
    // Both services are looked up once. One that is registered after this point stays unknown to
    // this controller.
    m_tts = container.tryFind<HybridTtsService>();
    m_preloadManager = container.tryFind<TtsPreloadManager>();
    if (!m_tts)
        LogUtils::printLog(kTag, QStringLiteral("语音服务未注册，字母和例词将无法朗读"));
    if (!m_preloadManager)
        LogUtils::printLog(kTag, QStringLiteral("预加载管理器未注册，例词不会预加载"));
    // Connected in the constructor so that the first updated, emitted from onInit when the letters
    // are loaded, already fills the model.
    connect(this, &AlphabetController::updated, this, [this] {
        QVariantList rows;
        for (const QVariant &card : filteredCards()) {
            QVariantMap row = card.toMap();
            // Inside a QML delegate "index" is the row number, which differs from the letter's
            // place in the full list once a filter is on. With vowels shown, row 1 may be the
            // letter at place 5, and openLetter needs the 5.
            row.insert(QStringLiteral("letterIndex"), row.value(QStringLiteral("index")));
            rows << row;
        }
        m_filteredCardModel.setRows(rows);
    });
}

AlphabetController::~AlphabetController() = default;

void AlphabetController::setPlayerMaker(PlayerMaker maker) { playerMaker() = std::move(maker); }

void AlphabetController::onInit()
{
    BaseController::onInit();
    _initializeLetters();
    _loadSettings();
}

void AlphabetController::onClose()
{
    // Dropped before the player stops, so a play still waiting for its recording to start ends as
    // overtaken and does not take the stop for a failure and begin to speak.
    m_letterPlays.drop();
    if (m_player) {
        m_player->stop();
        m_player.reset();
    }
    BaseController::onClose();
}

void AlphabetController::_initializeLetters()
{
    m_letters = RussianLetters::all();
    emit lettersChanged();
    emit updated();
}

void AlphabetController::_loadSettings()
{
    auto *sp = zf::Container::instance().tryFind<SpService>();
    const QString type = sp ? sp->getString(pronunciationTypeKey) : QString();
    const QString font = sp ? sp->getString(handwritingFontKey) : QString();
    // An empty stored value counts as not set. The same path covers a missing SpService, so both
    // settings still get their defaults.
    m_pronunciationType = type.isEmpty() ? defaultPronunciationType : type;
    m_handwritingFont = font.isEmpty() ? defaultHandwritingFont : font;
    emit pronunciationTypeChanged();
    emit handwritingFontChanged();
}

int AlphabetController::vowelCount() const
{
    int vowels = 0;
    for (const RussianLetter &letter : m_letters)
        vowels += letter.isVowel ? 1 : 0;
    return vowels;
}

RussianLetter AlphabetController::currentLetter() const
{
    // An index outside the list, such as any index before onInit has loaded the letters, gives a
    // default-constructed letter, so callers need no range check of their own.
    return m_currentIndex >= 0 && m_currentIndex < m_letters.size() ? m_letters.at(m_currentIndex) : RussianLetter{};
}

QString AlphabetController::handwritingFamily() const { return AppFonts::family(m_handwritingFont); }

QList<RussianLetter> AlphabetController::filteredLetters() const
{
    const bool vowels = m_currentFilter == QLatin1String("vowel");
    const bool others = m_currentFilter == QLatin1String("consonant");
    // A filter other than "vowel" or "consonant" shows the whole list. Past this point exactly one
    // flag is set, so comparing isVowel with the vowel flag serves both cases; whatever is not
    // marked as a vowel counts as a consonant.
    if (!vowels && !others)
        return m_letters;
    QList<RussianLetter> out;
    for (const RussianLetter &letter : m_letters)
        if (letter.isVowel == vowels)
            out << letter;
    return out;
}

QVariantList AlphabetController::filteredCards() const
{
    QVariantList cards;
    const QList<RussianLetter> shown = filteredLetters();
    // Each card carries its place in the full list, not in the filtered one. indexOf finds the
    // first equal letter, so the list must hold no duplicates.
    for (const RussianLetter &letter : shown)
        cards << RussianLetters::view(letter, int(m_letters.indexOf(letter)));
    return cards;
}

QVariantMap AlphabetController::currentView() const
{
    if (m_letters.isEmpty())
        return {};
    QVariantMap view = RussianLetters::view(currentLetter(), m_currentIndex);
    view.insert(QStringLiteral("hasPrevious"), m_currentIndex > 0);
    view.insert(QStringLiteral("hasNext"), m_currentIndex < m_letters.size() - 1);
    // The position is counted from 1: index 4 of 33 letters reads "5 / 33".
    view.insert(QStringLiteral("position"), QString::number(m_currentIndex + 1) + QStringLiteral(" / ")
                                                + QString::number(m_letters.size()));
    return view;
}

// ---- navigation and settings

void AlphabetController::setCurrentIndex(int index)
{
    if (index < 0 || index >= m_letters.size())
        return;
    m_currentIndex = index;
    emit updated();
    _scheduleAutoPlay();
    // Not awaited. The task catches its own exceptions, so a failed preload cannot disturb the
    // move.
    _preloadCurrentLetterExamples();
}

void AlphabetController::nextLetter()
{
    // With an empty list the right side is -1, so the index 0 already returns here.
    if (m_currentIndex >= m_letters.size() - 1)
        return;
    ++m_currentIndex;
    emit updated();
    _scheduleAutoPlay();
}

void AlphabetController::previousLetter()
{
    if (m_currentIndex <= 0)
        return;
    --m_currentIndex;
    emit updated();
    _scheduleAutoPlay();
}

void AlphabetController::_scheduleAutoPlay()
{
    // Every move plays the letter current when its delay ends; earlier moves keep their own.
    // Held in `timers`, so a closed controller plays nothing more; spent ones are dropped. A
    // speaker the learner tapped during the wait keeps its sound: the letter then would stop it
    // or play over it.
    std::erase_if(timers, [](const zf::TimerHandle &timer) { return !timer.isActive(); });
    // A snapshot of the learner's taps. If it is 3 now and a speaker is tapped during the wait,
    // the count is 4 when the timer fires and the automatic play is skipped.
    const quint64 taps = m_learnerPlays;
    timers.push_back(zf::Clock::instance().singleShot(autoPlayDelay, this, [this, taps] {
        if (taps == m_learnerPlays)
            playLetterPronunciation();
    }));
}

void AlphabetController::swipeEnded(double velocity)
{
    // A positive velocity goes back and a negative one forward. Zero, which swipeEndSpeed gives
    // for a drag that was too slow or had come to rest, changes nothing.
    if (velocity > 0)
        previousLetter();
    else if (velocity < 0)
        nextLetter();
}

double AlphabetController::swipeEndSpeed(double velocity, double msSinceLastMove)
{
    // The magnitude is compared, so both directions need the same speed, and the sign is kept for
    // swipeEnded. A value exactly on either limit still counts as a swipe.
    if (msSinceLastMove > swipeRestMs || std::abs(velocity) < swipeMinSpeed)
        return 0;
    return velocity;
}

void AlphabetController::setFilter(const QString &filter)
{
    // The current index stays as it is, since it refers to the full list and not to the filtered
    // one.
    m_currentFilter = filter;
    emit updated();
}

void AlphabetController::setPronunciationType(const QString &type)
{
    m_pronunciationType = type;
    emit pronunciationTypeChanged();
    // Without SpService the choice still applies, but only for as long as this controller lives.
    if (auto *sp = zf::Container::instance().tryFind<SpService>())
        sp->setString(pronunciationTypeKey, type);
}

void AlphabetController::setHandwritingFont(const QString &font)
{
    m_handwritingFont = font;
    emit handwritingFontChanged();
    if (auto *sp = zf::Container::instance().tryFind<SpService>())
        sp->setString(handwritingFontKey, font);
}

// ---- playback

QString AlphabetController::currentAudioPath() const
{
    // constFirst needs a non-empty list, which currentAudioPaths guarantees by returning at least
    // one entry, even if that entry is an empty string.
    return currentAudioPaths().constFirst();
}

QStringList AlphabetController::currentAudioPaths() const
{
    const RussianLetter letter = currentLetter();
    // The human recording comes first and the machine one stands in when it will not start. The
    // other types, and letters without a human recording, get the machine path alone.
    if (m_pronunciationType == QLatin1String("human") && !letter.humanAudioPath.isEmpty())
        return {letter.humanAudioPath, letter.machineAudioPath};
    return {letter.machineAudioPath};
}

QCoro::Task<void> AlphabetController::_speakLetter(QString letter)
{
    // Thrown rather than returned, so that a missing service takes the same path as failed speech
    // in playLetterPronunciation.
    if (!m_tts)
        throw std::runtime_error("speech service is not registered");
    const double rate = m_tts->rate();
    auto speaking = m_tts->speak(letter, QStringLiteral("ru"), std::nullopt, rate);
    co_await std::move(speaking);
}

QCoro::Task<void> AlphabetController::playLetterPronunciation()
{
    // Read before the first wait: the learner may move on meanwhile, and the speech below must
    // still say the letter this play began with.
    const QString letter = currentLetter().letter;
    // A later play or the page left stops this one's recording, whose start then answers that it
    // did not begin: that is no failure to fall back from.
    const LatestRequest::Ticket play = m_letterPlays.begin();
    // fallback means that a step failed, direct that the letter has no recording. With neither set
    // a recording is playing and nothing is left to do. The flags carry the outcome out of the try
    // block because C++ does not allow co_await inside a catch handler.
    bool fallback = false;
    bool direct = false;
    try {
        QStringList paths = currentAudioPaths();
        // currentAudioPaths may hold an empty entry for a letter without a recording. Removing it
        // keeps the player from being asked to play nothing.
        paths.removeAll(QString());
        if (paths.isEmpty()) {
            // No recording at all: speech is the letter's sound, not a fallback.
            LogUtils::printLog(kTag, QStringLiteral("本地音频文件不存在，使用TTS播放: ") + letter);
            direct = true;
        }
        if (!direct && !m_player)
            throw std::runtime_error("audio player is released");
        QString tried;
        bool started = false;
        for (const QString &path : std::as_const(paths)) {
            LogUtils::printLog(kTag, QStringLiteral("播放字母发音: ") + letter + QStringLiteral(", 音频路径: ") + path);
            m_player->stop();
            const auto answer = co_await whileCurrent(m_letterPlays, play, m_player->play(path));
            // No answer means that this play was overtaken. It leaves without an error, so no
            // speech starts over the newer sound.
            if (!answer)
                co_return;
            started = *answer;
            if (started) {
                LogUtils::printLog(kTag, QStringLiteral("本地音频播放启动: ") + path);
                break;
            }
            // Collects the failed paths for the error text, for example "a.mp3, b.mp3".
            tried += (tried.isEmpty() ? QString() : QStringLiteral(", ")) + path;
            // Checked again after the wait, because onClose can release the player meanwhile and
            // the next round would use it.
            if (!m_player)
                throw std::runtime_error("audio player is released");
        }
        if (!started && !direct)
            throw std::runtime_error(("cannot play asset " + tried).toStdString());
    } catch (...) {
        logError(kPlayTag, zf::errorText(std::current_exception()));
        fallback = true;
    }
    // A failed play that has been overtaken must not speak either, so the ticket is checked once
    // more before any speech.
    if ((!fallback && !direct) || !m_letterPlays.isCurrent(play))
        co_return;
    if (direct) {
        // Speech as the letter's own sound; when it fails, speech is tried once more as the
        // fallback of any failed step.
        try {
            // Spoken, taken over or the controller is gone.
            co_await whileCurrent(m_letterPlays, play, _speakLetter(letter));
            co_return;
        } catch (...) {
            logError(kPlayTag, zf::errorText(std::current_exception()));
        }
    }
    LogUtils::printLog(kTag, QStringLiteral("本地音频播放失败，使用TTS备选: ") + letter);
    // The last resort: a failure here is only logged and the letter stays silent.
    try {
        auto speaking = _speakLetter(letter);
        co_await std::move(speaking);
    } catch (...) {
        logError(kFallbackTag, zf::errorText(std::current_exception()));
    }
}

// The word is taken by value because the coroutine goes on after the caller's string may be gone.
QCoro::Task<void> AlphabetController::playWordPronunciation(QString word)
{
    LogUtils::printLog(kTag, QStringLiteral("播放单词发音: ") + word);
    try {
        // Thrown inside the try block so that a missing service is logged under the same tag as a
        // failed speech call.
        if (!m_tts)
            throw std::runtime_error("speech service is not registered");
        const double rate = m_tts->rate();
        auto speaking = m_tts->speak(word, QStringLiteral("ru"), std::nullopt, rate);
        const bool spoken = co_await std::move(speaking);
        LogUtils::printLog(kTag, (spoken ? QStringLiteral("单词发音播放成功: ") : QStringLiteral("单词发音播放失败: ")) + word);
    } catch (...) {
        logError(kWordTag, zf::errorText(std::current_exception()));
    }
}

QCoro::Task<void> AlphabetController::_preloadCurrentLetterExamples()
{
    const RussianLetter letter = currentLetter();
    if (letter.examples.isEmpty())
        co_return;
    try {
        LogUtils::printLog(kTag, QStringLiteral("预加载字母 ") + letter.letter + QStringLiteral(" 的例词"));
        QStringList words;
        for (const QString &example : letter.examples)
            words << RussianLetters::exampleWord(example);
        if (!m_preloadManager)
            throw std::runtime_error("preload manager is not registered");
        auto preloading = m_preloadManager->preloadBatch(words);
        co_await std::move(preloading);
    } catch (...) {
        // Logged without the error level used for playback: preloading only prepares the example
        // words, and playWordPronunciation does not depend on its result.
        LogUtils::printLog(kPreloadTag, QStringLiteral("预加载例词异常: ") + zf::errorText(std::current_exception()));
    }
}

void AlphabetController::playLetter()
{
    // Counted before the play starts, so every automatic play already scheduled finds a changed
    // count and stays quiet.
    ++m_learnerPlays;
    playLetterPronunciation();
}

void AlphabetController::playWord(const QString &word)
{
    ++m_learnerPlays;
    playWordPronunciation(word);
}

void AlphabetController::openLetter(int index)
{
    // Takes a place in the full list, the letterIndex of a card row. The range is checked here
    // too, because setCurrentIndex would ignore a bad index silently and the page would still
    // open, showing the previous letter.
    if (index < 0 || index >= m_letters.size())
        return;
    // Set before the page is requested, so the detail page opens on the chosen letter.
    setCurrentIndex(index);
    zf::PageRequest request;
    request.page = AlphabetPages::AlphabetDetailPage;
    request.bindings = {alphabetBinding()};
    request.controller = controllerOf<AlphabetController>();
    zf::Router::instance().toPage(std::move(request));
}

std::shared_ptr<zf::Binding> alphabetBinding()
{
    return zf::makeBinding([] {
        // Registers a factory rather than a finished controller, so none is built until one is
        // looked up.
        zf::Container::instance().lazyPut<AlphabetController>([] { return std::make_unique<AlphabetController>(); });
    });
}
