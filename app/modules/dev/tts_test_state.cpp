#include "tts_test_state.h"

#include "base/controller/assign_if_changed.h"
#include "base/controller/while_alive.h"

#include "speech/hybrid_tts_service.h"
#include "speech/tts_types.h"

#include "container.h"
#include "error_text.h"

#include <stdexcept>

namespace {

HybridTtsService &service()
{
    auto *tts = zf::Container::instance().tryFind<HybridTtsService>();
    if (!tts)
        throw std::runtime_error("混合TTS服务未初始化");
    return *tts;
}

// Runs a test to its end; it reports its own failures.
QCoro::Task<void> run(QCoro::Task<void> task)
{
    try {
        co_await task;
    } catch (...) {
    }
}

// The stored speech language of the service; its answer is not needed here.
QCoro::Task<void> setLanguage(HybridTtsService *tts, QString language)
{
    auto call = tts->setLanguage(language);
    co_await call;
}

} // namespace

TtsTestState::TtsTestState(QObject *parent) : QObject(parent)
{
    if (auto *tts = zf::Container::instance().tryFind<HybridTtsService>(); tts && tts->hasEngineFactory()) {
        connect(&tts->currentEngine(), &zf::ObservableObject::valueChanged, this, &TtsTestState::engineChanged);
        connect(&tts->isSystemTtsAvailable(), &zf::ObservableObject::valueChanged, this, &TtsTestState::engineChanged);
    }
}

void TtsTestState::setText(const QString &text)
{
    assignIfChanged(this, m_text, text, &TtsTestState::textChanged);
}

QString TtsTestState::engineName() const
{
    auto *tts = zf::Container::instance().tryFind<HybridTtsService>();
    return tts && tts->hasEngineFactory() ? tts::engineName(tts->currentEngine().value()) : QStringLiteral("未知");
}

bool TtsTestState::systemAvailable() const
{
    auto *tts = zf::Container::instance().tryFind<HybridTtsService>();
    return tts && tts->hasEngineFactory() && tts->isSystemTtsAvailable().value();
}

void TtsTestState::set(bool testing, const QString &status)
{
    assignIfChanged(this, m_isTesting, testing, &TtsTestState::isTestingChanged);
    assignIfChanged(this, m_status, status, &TtsTestState::statusChanged);
}

QCoro::Task<void> TtsTestState::testSystemTts()
{
    if (m_text.isEmpty())
        co_return;
    set(true, QStringLiteral("使用默认TTS引擎播放..."));
    QString status;
    try {
        const auto spoken = co_await whileAlive(this, service().speak(m_text));
        if (!spoken)
            co_return;
        status = *spoken ? QStringLiteral("默认引擎播放成功") : QStringLiteral("默认引擎播放失败");
    } catch (...) {
        status = QStringLiteral("TTS错误: ") + zf::errorText(std::current_exception());
    }
    set(false, status);
}

QCoro::Task<void> TtsTestState::testEdgeTts()
{
    if (m_text.isEmpty())
        co_return;
    set(true, QStringLiteral("使用Edge TTS播放..."));
    QString status;
    try {
        HybridTtsService &tts = service();
        tts.setEngineType(TtsEngineType::edgeTts);
        const auto spoken = co_await whileAlive(this, tts.speak(m_text));
        if (!spoken)
            co_return;
        status = *spoken ? QStringLiteral("Edge TTS播放成功") : QStringLiteral("Edge TTS播放失败");
    } catch (...) {
        status = QStringLiteral("Edge TTS错误: ") + zf::errorText(std::current_exception());
    }
    set(false, status);
}

QCoro::Task<void> TtsTestState::testConnection()
{
    setStatus(QStringLiteral("测试Edge TTS连接..."));
    QString status;
    try {
        const auto connected = co_await whileAlive(this, service().testEdgeTtsConnection());
        if (!connected)
            co_return;
        status = *connected ? QStringLiteral("Edge TTS连接正常") : QStringLiteral("Edge TTS连接失败");
    } catch (...) {
        status = QStringLiteral("连接测试失败: ") + zf::errorText(std::current_exception());
    }
    setStatus(status);
}

QCoro::Task<void> TtsTestState::clearCache()
{
    setStatus(QStringLiteral("清理缓存..."));
    QString status = QStringLiteral("缓存清理完成");
    try {
        if (!co_await whileAlive(this, service().clearCache()))
            co_return;
    } catch (...) {
        status = QStringLiteral("缓存清理失败: ") + zf::errorText(std::current_exception());
    }
    setStatus(status);
}

QCoro::Task<void> TtsTestState::stop()
{
    try {
        if (!co_await whileAlive(this, service().stop()))
            co_return;
    } catch (...) {
    }
    set(false, QStringLiteral("播放已停止"));
}

void TtsTestState::useRussian()
{
    setText(russianSample);
    if (auto *tts = zf::Container::instance().tryFind<HybridTtsService>())
        run(setLanguage(tts, QStringLiteral("ru")));
}

void TtsTestState::useChinese()
{
    setText(chineseSample);
    if (auto *tts = zf::Container::instance().tryFind<HybridTtsService>())
        run(setLanguage(tts, QStringLiteral("zh")));
}

void TtsTestState::runSystemTest() { run(testSystemTts()); }
void TtsTestState::runEdgeTest() { run(testEdgeTts()); }
void TtsTestState::runConnectionTest() { run(testConnection()); }
void TtsTestState::runClearCache() { run(clearCache()); }
void TtsTestState::runStop() { run(stop()); }
