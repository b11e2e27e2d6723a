/*
 * Plays a word's letters one after another as a coroutine, trying a recording through its own
 * player and then the speech service. The letter list and pronunciation type are fetched from the
 * alphabet controller on first use and kept, as the player is, until dispose. The sequence
 * remembers the run number it started with; stop and dispose raise that number, and the sequence
 * compares the two around its waits to learn that it was cut short. Waits go through whileAlive,
 * whose empty answer means this object is gone and no member may be touched.
 */
#include "walkman_letter_spelling_service.h"

#include "base/controller/while_alive.h"

#include "walkman_queue_builder.h"
#include "walkman_speech.h"

#include "modules/alphabet/alphabet_controller.h"

#include "speech/asset_playback_device.h"
#include "speech/tts_types.h"
#include "utils/log_utils.h"

#include "container.h"
#include "error_text.h"

#include <QPointer>

namespace {

const QString kTag = QStringLiteral("WalkmanLetterSpellingService");

WalkmanLetterSpellingService::PlayerMaker &playerMaker()
{
    // A function-local static is built on first use, so setting the maker does not depend on the
    // order in which globals are initialised.
    static WalkmanLetterSpellingService::PlayerMaker maker;
    return maker;
}

} // namespace

void WalkmanLetterSpellingService::setPlayerMaker(PlayerMaker maker) { playerMaker() = std::move(maker); }

WalkmanLetterSpellingService::WalkmanLetterSpellingService(WalkmanSpeech *speech, QObject *parent)
    : QObject(parent), m_speech(speech)
{
}

// Defined here because the header only forward-declares TtsPlaybackDevice, and the unique_ptr
// needs the complete type to delete it.
WalkmanLetterSpellingService::~WalkmanLetterSpellingService() = default;

QString WalkmanLetterSpellingService::buildRussianLetterSpelling(const QString &word)
{
    return WalkmanQueueBuilder::letterSpelling(word);
}

bool WalkmanLetterSpellingService::ensureAlphabetResources()
{
    if (m_cachedLetters && m_cachedPronunciationType)
        return true;
    try {
        auto &container = zf::Container::instance();
        AlphabetController *alphabet = container.tryFind<AlphabetController>();
        if (!alphabet)
            alphabet = container.put(std::make_unique<AlphabetController>());
        // Both values are kept as read here, so a pronunciation type changed later takes effect in
        // this service only after dispose has emptied the cache.
        m_cachedLetters = alphabet->letters();
        m_cachedPronunciationType = alphabet->pronunciationType();
        if (!m_cachedLetters->isEmpty()) {
            LogUtils::printLog(kTag, QStringLiteral(" 字母表资源已加载: ") + QString::number(m_cachedLetters->size()));
            return true;
        }
        LogUtils::printLog(kTag, QStringLiteral(" 字母表资源为空"));
        return false;
    } catch (...) {
        LogUtils::printLog(kTag, QStringLiteral("加载字母表资源失败: ") + zf::errorText(std::current_exception()));
        return false;
    }
}

std::optional<QString> WalkmanLetterSpellingService::findLetterAudioAsset(const QString &letter) const
{
    if (!m_cachedLetters || m_cachedLetters->isEmpty()) {
        LogUtils::printLog(kTag, QStringLiteral("字母表缓存为空"));
        return std::nullopt;
    }
    for (const RussianLetter &entry : *m_cachedLetters) {
        if (entry.upperCase != letter && entry.lowerCase != letter)
            continue;
        const bool human = m_cachedPronunciationType.value_or(QString()) == QLatin1String("human");
        // The pronunciation type sets the preference, not a limit: with "human" and an empty
        // humanAudioPath the machine recording is returned. If both paths are empty the answer is
        // an empty string rather than nullopt, so callers have to test for both.
        const QString &first = human ? entry.humanAudioPath : entry.machineAudioPath;
        const QString &second = human ? entry.machineAudioPath : entry.humanAudioPath;
        return first.isEmpty() ? second : first;
    }
    LogUtils::printLog(kTag, QStringLiteral("未找到字母: ") + letter);
    return std::nullopt;
}

// Answers whether the recording started, not whether it reached its end. The caller must have
// created m_letterPlayer.
QCoro::Task<bool> WalkmanLetterSpellingService::playAsset(QString path)
{
    TtsPlaybackDevice *player = m_letterPlayer.get();
    // Stopping before the connection is made keeps the end of the previous recording from being
    // taken for the end of this one.
    player->stop();
    tts::TtsCompleter<bool> ended;
    // Connected before play, so that a very short recording cannot end unnoticed. The stopped
    // state counts as an end too, otherwise a stop would leave the sequence waiting until the
    // timeout.
    const auto connection = connect(player, &TtsPlaybackDevice::stateChanged, this, [ended](TtsPlaybackDevice::State state) mutable {
        if (state == TtsPlaybackDevice::State::completed || state == TtsPlaybackDevice::State::stopped)
            ended.complete(true);
    });
    const auto started = co_await whileAlive(this, player->play(path));
    if (!started)
        co_return false;
    if (!*started) {
        disconnect(connection);
        co_return false;
    }
    const tts::TtsCompleter<bool> waiting = ended;
    // The check is for this object still being there; the answer of the wait itself is not looked
    // at, so a recording that reaches the timeout also counts as played.
    if (co_await whileAlive(this, waiting.waitFor(letterTimeout)))
        disconnect(connection);
    co_return true;
}

QCoro::Task<bool> WalkmanLetterSpellingService::playLetterSpellingSequence(QString word, double speed)
{
    try {
        if (word.isEmpty()) {
            LogUtils::printLog(kTag, QStringLiteral("单词为空"));
            co_return false;
        }
        const QStringList letters = WalkmanQueueBuilder::cyrillicLetters(word);
        if (letters.isEmpty()) {
            LogUtils::printLog(kTag, QStringLiteral("清理后单词为空: ") + word);
            co_return false;
        }
        if (!ensureAlphabetResources()) {
            LogUtils::printLog(kTag, QStringLiteral("字母表资源未就绪"));
            co_return false;
        }
        // Made on the first spelling and reused, so a maker set later matters only once dispose
        // has released this player.
        if (!m_letterPlayer)
            m_letterPlayer = playerMaker() ? playerMaker()() : std::make_unique<AssetPlaybackDevice>();
        LogUtils::printLog(kTag, QStringLiteral("拼读字母: ") + letters.join(QLatin1Char(' ')) + QStringLiteral(" (")
                                     + QString::number(letters.size()) + QStringLiteral(" 个)"));
        // Taken by value: any later stop makes m_run differ from it, even if another sequence has
        // started by then.
        const quint64 run = m_run;
        // A stop, a switch to another word or a pause ends the spelling: no letter after it.
        const auto cutShort = [this, run] {
            if (run == m_run)
                return false;
            LogUtils::printLog(kTag, QStringLiteral("字母序列已中止"));
            return true;
        };
        int successes = 0;
        int failures = 0;
        for (const QString &letter : letters) {
            if (cutShort())
                co_return false;
            // The recording first; a letter without one, or whose recording does not play, is spoken.
            bool heard = false;
            const std::optional<QString> asset = findLetterAudioAsset(letter);
            if (asset && !asset->isEmpty()) {
                try {
                    const auto played = co_await whileAlive(this, playAsset(*asset));
                    if (!played)
                        co_return false;
                    // False here leads to the spoken fallback below, and so does an exception,
                    // since heard then keeps its initial false.
                    heard = *played;
                    if (!heard)
                        LogUtils::printLog(kTag, QStringLiteral("播放字母 ") + letter + QStringLiteral(" 失败: 录音未能开始播放"));
                } catch (...) {
                    LogUtils::printLog(kTag, QStringLiteral("播放字母 ") + letter + QStringLiteral(" 失败: ")
                                                 + zf::errorText(std::current_exception()));
                }
            } else {
                LogUtils::printLog(kTag, QStringLiteral("字母无录音，使用语音: ") + letter);
            }
            if (!heard) {
                // The recording may have failed because of a stop during the wait; without this
                // check the letter would still be spoken after it.
                if (cutShort())
                    co_return false;
                const auto spoke = co_await whileAlive(this, m_speech->speak(letter, QStringLiteral("ru"), speed));
                if (!spoke)
                    co_return false;
                // Two levels of answer: an empty one means this object is gone, a false one that
                // the speech did not start, which counts as a failure and lets the next letter
                // follow.
                if (*spoke) {
                    if (!co_await whileAlive(this, m_speech->waitForCompletion(WalkmanSpeech::completionTimeout)))
                        co_return false;
                    heard = true;
                }
            }
            // A stop also ends the waits above in the normal way, so this keeps an interrupted
            // letter from being counted and the next one from starting.
            if (cutShort())
                co_return false;
            heard ? ++successes : ++failures;
        }
        LogUtils::printLog(kTag, QStringLiteral("字母序列播放完成: 成功=") + QString::number(successes) + QStringLiteral(", 失败=")
                                     + QString::number(failures));
        // One heard letter is enough: 1 success and 4 failures answer true, 0 and 5 answer false.
        co_return successes > 0;
    } catch (...) {
        LogUtils::printLog(kTag, QStringLiteral("播放字母序列异常: ") + zf::errorText(std::current_exception()));
        co_return false;
    }
}

void WalkmanLetterSpellingService::stop()
{
    // Raised before the player stops, because the stopped state ends the wait in playAsset and the
    // sequence must then find the number changed.
    ++m_run;
    if (m_letterPlayer)
        m_letterPlayer->stop();
}

void WalkmanLetterSpellingService::dispose()
{
    try {
        // The number goes up and is not reset with the rest, so a sequence still waiting cannot
        // mistake a later state for its own run.
        ++m_run;
        if (m_letterPlayer)
            m_letterPlayer->stop();
        m_letterPlayer.reset();
        m_cachedLetters.reset();
        m_cachedPronunciationType.reset();
        LogUtils::printLog(kTag, QStringLiteral("资源已清理"));
    } catch (...) {
        LogUtils::printLog(kTag, QStringLiteral("清理资源失败: ") + zf::errorText(std::current_exception()));
    }
}
