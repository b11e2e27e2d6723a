// The region and stream probe against the stand-in stream host serving TLS with a certificate made
// for this run: a certificate nobody trusts is refused (never waved through), the http twin on the
// same port answers as an internet radio, and the controller plays that twin on the fallback
// player. Skipped, saying why, where openssl is missing.
#include "radio_fixture.h"
#include "radio_hosts.h"

#include "modules/radio/services/plain_http_probe.h"

#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>

#include <optional>

using namespace std::chrono_literals;

namespace {

QCoro::Task<std::optional<PlainHttpProbe::Answer>> ask(QString url, std::optional<PlainHttpProbe::Failure> *failure)
{
    try {
        PlainHttpProbe::Options options;
        options.method = QStringLiteral("HEAD");
        co_return co_await PlainHttpProbe::request(QUrl(url), options);
    } catch (const PlainHttpProbe::Failure &f) {
        *failure = f;
    }
    co_return std::nullopt;
}

} // namespace

class RadioTlsTwinTest : public RadioTest
{
protected:
    void SetUp() override
    {
        RadioTest::SetUp();
        if (HasFatalFailure())
            return;
        QString why;
        const auto certificate = zt::RadioStreamHost::makeTestCertificate(&why);
        if (!certificate)
            GTEST_SKIP() << "no test certificate: " << why.toStdString();
        streams.serveTls(*certificate);
        ASSERT_TRUE(streams.start());
    }
    // Lets real connections run: each step of the fake clock (which the probe's waits follow)
    // comes only after 200 ms of real time without `done`.
    void waitFor(const std::function<bool()> &done)
    {
        for (int i = 0; i < 150 && !done(); ++i)
            if (!zt::runUntil(done, 200ms))
                time.advance(100ms);
    }
    std::optional<PlainHttpProbe::Answer> probe(const QString &url, std::optional<PlainHttpProbe::Failure> *failure)
    {
        const auto pending = zt::start(ask(url, failure));
        waitFor([&] { return pending->done; });
        EXPECT_TRUE(pending->done) << url.toStdString();
        return pending->value.value_or(std::nullopt);
    }

    zt::RadioStreamHost streams;
};

TEST_F(RadioTlsTwinTest, AnUntrustedCertificateIsRefusedAndTheTwinAnswers)
{
    std::optional<PlainHttpProbe::Failure> failure;
    EXPECT_FALSE(probe(streams.secureBaseUrl() + QStringLiteral("/live.mp3"), &failure));
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->kind, PlainHttpProbe::FailureKind::tls) << failure->what();

    failure.reset();
    const auto twin = probe(streams.baseUrl() + QStringLiteral("/live.mp3"), &failure);
    ASSERT_TRUE(twin) << (failure ? failure->what() : "");
    EXPECT_EQ(twin->status, 200);
    EXPECT_EQ(twin->headers.value(QStringLiteral("content-type")), QStringLiteral("audio/mpeg"));
    EXPECT_EQ(twin->headers.value(QStringLiteral("icy-name")), QStringLiteral("Zorkamo Stand-in Radio"));
    // The refused handshake was no request: only the twin's reached the host.
    EXPECT_EQ(streams.requestCount(QStringLiteral("/live.mp3")), 1);
}

TEST_F(RadioTlsTwinTest, TheControllerPlaysTheHttpTwinOfAStationWhoseCertificateFails)
{
    RadioController::setStreamProbe({});
    start();
    const QString secure = streams.secureBaseUrl() + QStringLiteral("/live.mp3");
    controller->selectStation(station(QStringLiteral("tls"), secure));
    const QString twinLoad = QStringLiteral("fallback load ") + streams.baseUrl() + QStringLiteral("/live.mp3");
    waitFor([&] { return script->calls.contains(twinLoad); });
    EXPECT_TRUE(script->calls.contains(twinLoad)) << script->calls.join(u'\n').toStdString();
    for (const QString &call : std::as_const(script->calls))
        EXPECT_FALSE(call.startsWith(QLatin1String("primary play"))) << call.toStdString();
    pass(5s);
    EXPECT_EQ(controller->playbackState(), RadioPlaybackState::playing);

    // A page behind the certificate instead of a stream: its twin is no audio, so the station is
    // not played over http; the fallback player gets the https address and refuses the
    // certificate as the real one does.
    script->calls.clear();
    script->fallback = RadioPlayerScript::Start::fails;
    script->failText = QStringLiteral("TLS: certificate verify failed");
    controller->selectStation(station(QStringLiteral("page"), streams.secureBaseUrl() + QStringLiteral("/page.mp3")));
    waitFor([&] { return controller->playbackState() == RadioPlaybackState::error; });
    EXPECT_EQ(controller->playbackState(), RadioPlaybackState::error);
    EXPECT_TRUE(script->calls.contains(QStringLiteral("fallback load ") + streams.secureBaseUrl() + QStringLiteral("/page.mp3")))
        << script->calls.join(u'\n').toStdString();
    for (const QString &call : std::as_const(script->calls))
        EXPECT_FALSE(call.startsWith(QLatin1String("fallback load http://"))) << call.toStdString();
}

// A host whose answer's head never ends: the probe stops reading at its bound and fails at once,
// instead of holding whatever comes until its wait runs out.
TEST(RadioProbeHeadTest, AnEndlessHeadIsCutAtItsBound)
{
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    qint64 sent = 0;
    constexpr qint64 most = 64 * 1024 * 1024;
    QObject::connect(&server, &QTcpServer::newConnection, &server, [&] {
        QTcpSocket *socket = server.nextPendingConnection();
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        const QByteArray line = "X-Pad: " + QByteArray(1024, 'a') + "\r\n";
        const auto more = [socket, line, &sent] {
            while (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < 256 * 1024 && sent < most) {
                socket->write(line);
                sent += line.size();
            }
        };
        QObject::connect(socket, &QTcpSocket::bytesWritten, socket, more);
        socket->write("HTTP/1.1 200 OK\r\n");
        more();
    });
    std::optional<PlainHttpProbe::Failure> failure;
    auto asked = zt::start(ask(QStringLiteral("http://127.0.0.1:%1/live.mp3").arg(server.serverPort()), &failure));
    ASSERT_TRUE(zt::runUntil([&] { return asked->done; }, 20s));
    ASSERT_TRUE(asked->value);
    EXPECT_FALSE(*asked->value);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->kind, PlainHttpProbe::FailureKind::other);
    EXPECT_TRUE(QString::fromUtf8(failure->what()).contains(QStringLiteral("应答头过大"))) << failure->what();
    EXPECT_LT(sent, 8 * 1024 * 1024) << "the client stopped reading near its bound";
}

