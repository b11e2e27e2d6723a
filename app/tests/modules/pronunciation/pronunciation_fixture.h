#pragma once

// The speech stack as the start-up sequence registers it (silent player, stand-in voices), a
// recording-free asset player the test fills, the toasts collected, and the course's binding.
#include "../../global/services/tts/tts_fixture.h"

#include "modules/pronunciation/pronunciation_controller.h"
#include "modules/pronunciation/services/asset_audio_player.h"
#include "utils/toast_utils.h"

#include <QObject>
#include <QSet>
#include <QSignalSpy>
#include <QStringList>

#include <memory>
#include <stdexcept>

// Plays nothing: an asset exists when the test put its path in `present`; a start of a missing
// path fails as the platform player's would.
class FakeAssetPlayer : public AssetAudioPlayer
{
    Q_OBJECT
public:
    bool exists(const QString &path) const override
    {
        existsAsked << path;
        return present.contains(path);
    }
    QCoro::Task<void> play(QString path) override
    {
        attempts << path;
        if (brokenDevice.contains(path))
            throw DeviceGone{};
        if (!present.contains(path))
            throw std::runtime_error("missing asset " + path.toStdString());
        played << path;
        playing = true;
        co_return;
    }
    void stop() override
    {
        ++stops;
        if (playing) {
            playing = false;
            emit stopped();
        }
    }
    // The playing asset reaches its end.
    void finish()
    {
        if (!playing)
            return;
        playing = false;
        emit completed();
    }

    // The playing asset breaks off before its end without being asked to (a media error).
    void breakOff()
    {
        if (!playing)
            return;
        playing = false;
        emit stopped();
    }

    // A failure that is no std::exception, as a sound driver's own error type would be.
    struct DeviceGone
    {};

    QSet<QString> present;
    // Paths whose start fails with DeviceGone although the asset is there.
    QSet<QString> brokenDevice;
    mutable QStringList existsAsked;
    QStringList attempts;
    QStringList played;
    bool playing = false;
    int stops = 0;
};

class PronunciationTest : public TtsTest
{
protected:
    void SetUp() override
    {
        TtsTest::SetUp();
        ToastUtils::resetForTest();
        ToastCenter::instance().attach(&toastHost);
        toasts = std::make_unique<QSignalSpy>(&ToastCenter::instance(), &ToastCenter::toastRequested);
        AssetAudioPlayer::setFactory([this] {
            auto made = std::make_unique<FakeAssetPlayer>();
            made->present = assets;
            made->brokenDevice = brokenDevice;
            player = made.get();
            return made;
        });
    }
    void TearDown() override
    {
        AssetAudioPlayer::setFactory({});
        ToastCenter::instance().detach(&toastHost);
        TtsTest::TearDown();
    }

    // The speech services, then the course as its route's binding makes it.
    PronunciationController *startCourse()
    {
        startServices();
        PronunciationBinding().dependencies();
        controller = zf::Container::instance().find<PronunciationController>();
        return controller;
    }

    QStringList toastMessages() const
    {
        QStringList out;
        for (const QList<QVariant> &toast : *toasts)
            out << toast[0].toMap()[QStringLiteral("message")].toString();
        return out;
    }
    QString lastToast() const { return toastMessages().isEmpty() ? QString() : toastMessages().last(); }

    // Runs a sound operation until it has done what it does before its first wait on the clock.
    void run(QCoro::Task<void> task) { drive(finished(std::move(task))); }
    void settleFor(std::chrono::milliseconds span)
    {
        for (auto passed = std::chrono::milliseconds(0); passed < span; passed += std::chrono::milliseconds(50)) {
            time.advance(std::chrono::milliseconds(50));
            settle();
        }
    }
    // What the second neural-voice proxy was asked to speak, in order.
    QStringList spokenTexts() const
    {
        QStringList out;
        for (const auto &request : edgeV2.requests())
            if (request.path == zt::EdgeTtsV2ProxyPaths::generate)
                out << QString::fromStdString(Json::parse(request.body.toStdString())["text"].get<std::string>());
        return out;
    }

    QSet<QString> assets;
    QSet<QString> brokenDevice;
    FakeAssetPlayer *player = nullptr;
    PronunciationController *controller = nullptr;
    QObject toastHost;
    std::unique_ptr<QSignalSpy> toasts;
};
