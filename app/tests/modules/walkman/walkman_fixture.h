#pragma once

#include "signed_in_feature_test.h"

#include "modules/walkman/managers/walkman_speech.h"
#include "modules/walkman/walkman_controller.h"

#include "global/services/app_audio_service.h"
#include "global/services/media_session.h"

#include "clock.h"
#include "container.h"
#include "keep_awake.h"

#include <QList>
#include <QString>

#include <algorithm>
#include <chrono>
#include <memory>

// What the walkman said, with the fake clock's time of each request.
struct SpeechLog
{
    struct Said
    {
        qint64 at;
        QString text;
        QString language;
        double speed;
    };
    QList<Said> said;
    std::chrono::milliseconds duration{1000};
    // How long a text takes to synthesise before its audio starts.
    std::chrono::milliseconds synthesis{0};
    bool fail = false;
    // The audio is paused: its time does not run.
    bool paused = false;
    // How long audio has been heard, all texts together.
    qint64 heardMs = 0;
    int stops = 0;
    int pauses = 0;
    int resumes = 0;
    // What is left of the audio that plays now. Kept here, not in the speech: a wait still under
    // way when the page closes (and the controller drops its speech) goes on with the clock.
    std::chrono::milliseconds left{0};

    QStringList texts() const
    {
        QStringList out;
        for (const Said &s : said)
            out << s.text;
        return out;
    }
};

// The walkman's speech on the fake clock: every text starts once synthesised (at once by
// default) and lasts `duration`, its paused time not counted; a wait gives up after its time-out,
// paused time included, as the player's does. Past a suspension its calls touch only the log,
// which outlives the speech.
class ScriptedSpeech final : public WalkmanSpeech
{
public:
    // Each controller's speech starts with no audio playing.
    explicit ScriptedSpeech(SpeechLog &log) : m_log(log) { m_log.left = std::chrono::milliseconds(0); }
    QCoro::Task<bool> speak(QString text, QString language, double speed) override
    {
        SpeechLog &log = m_log;
        log.said << SpeechLog::Said{zf::Clock::instance().nowMs(), text, language, speed};
        if (log.synthesis.count() > 0)
            co_await zf::delay(log.synthesis);
        // New audio starts playing, whatever was paused before.
        if (!log.fail) {
            log.paused = false;
            log.left = log.duration;
        }
        co_return !log.fail;
    }
    QCoro::Task<bool> waitForCompletion(std::chrono::milliseconds timeout) override
    {
        SpeechLog &log = m_log;
        // A wait after the audio's end waits as long as a text lasts.
        if (log.left.count() <= 0)
            log.left = log.duration;
        auto waited = std::chrono::milliseconds(0);
        while (log.left.count() > 0) {
            if (waited >= timeout)
                co_return false;
            const auto step = std::min(log.left, std::chrono::milliseconds(50));
            co_await zf::delay(step);
            waited += step;
            if (!log.paused) {
                log.left -= step;
                log.heardMs += step.count();
            }
        }
        co_return true;
    }
    void stop() override { ++m_log.stops; }
    void pause() override
    {
        ++m_log.pauses;
        m_log.paused = true;
    }
    void resume() override
    {
        ++m_log.resumes;
        m_log.paused = false;
    }

private:
    SpeechLog &m_log;
};

// A word with every text.
inline WalkmanWord walkmanWord(const QString &id, const QString &word, const QString &translation = QStringLiteral("意思"),
                               const QString &example = QStringLiteral("Пример."), const QString &exampleTranslation = QStringLiteral("例子。"))
{
    WalkmanWord w;
    w.wordId = id;
    w.word = word;
    w.translation = translation;
    if (!example.isEmpty())
        w.examples = example;
    if (!exampleTranslation.isEmpty())
        w.exampleTranslation = exampleTranslation;
    w.learningMode = QStringLiteral("new");
    return w;
}

inline QList<WalkmanWord> walkmanWords(int count)
{
    QList<WalkmanWord> list;
    for (int i = 0; i < count; ++i)
        list << walkmanWord(QStringLiteral("w%1").arg(i), QStringLiteral("слово%1").arg(i));
    return list;
}

// The walkman's tests: the fixture account signed in on the stand-in, the scripted speech, a
// media session that records what it shows (or fails to start), the keep-awake lock faked.
class WalkmanTest : public zt::SignedInFeatureTest
{
protected:
    using zt::SignedInFeatureTest::SignedInFeatureTest;

    void SetUp() override
    {
        zt::SignedInFeatureTest::SetUp();
        WalkmanSpeech::setMaker([this] { return std::make_unique<ScriptedSpeech>(speech); });
        AppAudioService::setSessionMaker([this] {
            auto made = std::make_unique<FakeMediaSession>();
            made->failStart = sessionFails;
            session = made.get();
            return made;
        });
        keepAwakeScope = std::make_unique<zf::KeepAwakeScope>(keepAwake);
    }
    void TearDown() override
    {
        if (controller)
            controller->onClose();
        controller.reset();
        keepAwakeScope.reset();
        AppAudioService::setSessionMaker({});
        WalkmanSpeech::setMaker({});
        zt::SignedInFeatureTest::TearDown();
    }

    // A started controller holding `words` (no load from the stand-in).
    WalkmanController *started(const QList<WalkmanWord> &words)
    {
        controller = std::make_unique<WalkmanController>();
        controller->onInit();
        controller->mergeWords(words);
        return controller.get();
    }
    void advance(std::chrono::milliseconds span, std::chrono::milliseconds step = std::chrono::milliseconds(50))
    {
        for (auto passed = std::chrono::milliseconds(0); passed < span; passed += step)
            time.advance(step);
    }
    qint64 now() const { return zf::Clock::instance().nowMs(); }

    SpeechLog speech;
    bool sessionFails = false;
    FakeMediaSession *session = nullptr;
    zf::FakeKeepAwake keepAwake;
    std::unique_ptr<zf::KeepAwakeScope> keepAwakeScope;
    std::unique_ptr<WalkmanController> controller;
};
