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
    bool fail = false;
    int stops = 0;
    int pauses = 0;
    int resumes = 0;

    QStringList texts() const
    {
        QStringList out;
        for (const Said &s : said)
            out << s.text;
        return out;
    }
};

// The walkman's speech on the fake clock: every text starts at once and lasts `duration`.
class ScriptedSpeech final : public WalkmanSpeech
{
public:
    explicit ScriptedSpeech(SpeechLog &log) : m_log(log) {}
    QCoro::Task<bool> speak(QString text, QString language, double speed) override
    {
        m_log.said << SpeechLog::Said{zf::Clock::instance().nowMs(), text, language, speed};
        co_return !m_log.fail;
    }
    QCoro::Task<bool> waitForCompletion(std::chrono::milliseconds) override
    {
        co_await zf::delay(m_log.duration);
        co_return true;
    }
    void stop() override { ++m_log.stops; }
    void pause() override { ++m_log.pauses; }
    void resume() override { ++m_log.resumes; }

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
