#include <gtest/gtest.h>

#include "base/api/tts_api.h"
#include "feature_test.h"
#include "utils/log_utils.h"

#include <QFile>

using namespace std::chrono_literals;

namespace {

class TtsApiTest : public zt::FeatureTest
{
protected:
    std::optional<TtsSynthesisResponse> synthesize(const QString &text)
    {
        // The logger drops a second line of the same tag within its burst window: the reply is
        // held long enough in real time for the fake clock to move past it.
        const std::optional<std::optional<TtsSynthesisResponse>> result =
            drive(TtsApi::synthesize(TtsSynthesisRequest{text, QStringLiteral("Cherry"), QStringLiteral("Russian")}));
        // The outer optional is empty when the drive ended without a result, the inner one when
        // the API gave nothing. Both become nullopt here, so a test of failures also has to look
        // at the log.
        return result ? *result : std::nullopt;
    }
    // The log file's text from byte `from` on.
    static QString logText(qint64 from = 0)
    {
        // Lines may still wait in the logger's buffer; without the flush the file could lack the
        // very line a test looks for.
        LogWriteUtils::getIns().flush();
        QFile file(LogWriteUtils::getIns().logFilePath);
        if (!file.open(QIODevice::ReadOnly))
            return QString();
        // `from` counts bytes, not characters, so the seek comes before the decoding. An offset
        // taken from logSize lies between two writes and does not cut a character in half.
        file.seek(from);
        return QString::fromUtf8(file.readAll());
    }
    static qint64 logSize()
    {
        // Flushed first, or a waiting line of an earlier case would land behind the measured
        // offset and be taken for one of the next case.
        LogWriteUtils::getIns().flush();
        return QFile(LogWriteUtils::getIns().logFilePath).size();
    }
    void answer(QByteArray body, int status = 200)
    {
        backend.setFault(TtsApi::synthesizePath, zt::StandInFault{.status = status, .body = std::move(body), .delay = 120ms});
    }
};

} // namespace

TEST_F(TtsApiTest, SendsTheRequestAndReadsTheReply)
{
    // Just the delay is set here; the backend still answers with its ordinary reply.
    backend.setFault(TtsApi::synthesizePath, zt::StandInFault{.delay = 120ms});
    const QString text(120, u'д');
    const std::optional<TtsSynthesisResponse> reply = synthesize(text);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->audioUrl, backend.baseUrl() + QStringLiteral("/files/tts/synthesized.wav"));
    EXPECT_EQ(reply->fromCache, false);
    // Compared as bytes, so the order of the keys and the `forceRegenerate` default of false are
    // fixed too.
    EXPECT_EQ(backend.lastFor(TtsApi::synthesizePath)->body,
              QStringLiteral(R"({"text":"%1","voice":"Cherry","languageType":"Russian","forceRegenerate":false})")
                  .arg(text)
                  .toUtf8());

    const QString log = logText();
    EXPECT_TRUE(log.contains(QStringLiteral("请求TTS合成: text=") + QString(50, u'д')
                             + QStringLiteral("..., voice=Cherry, language=Russian")))
        << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("TTS合成成功: audioUrl=") + *reply->audioUrl + QStringLiteral(", fromCache=false")))
        << log.toStdString();
}

TEST_F(TtsApiTest, AnyFailureGivesNothingAndItsLogLine)
{
    struct Case
    {
        const char *what;
        int status;
        QByteArray body;
        QString line;
    };
    // 合成失败 stands for a reply that was understood but brings no audio, with the backend's message
    // or the HTTP status behind it. 合成异常 stands for data that could not be decoded; those lines
    // are checked up to the colon. For the 503 the status is logged, not the message "down" of the
    // body.
    const Case cases[] = {
        {"refused by the backend", 200, R"({"success":false,"code":500,"message":"语音服务繁忙","data":null})",
         QStringLiteral("TTS合成失败: 语音服务繁忙")},
        {"success without data", 200, R"({"success":true,"code":2000,"message":"ok","data":null})",
         QStringLiteral("TTS合成失败: ok")},
        {"an HTTP failure", 503, R"({"success":false,"code":503,"message":"down"})", QStringLiteral("TTS合成失败: HTTP 503")},
        {"a duration that is no number", 200,
         R"({"success":true,"code":2000,"message":"ok","data":{"audioUrl":"http://x/a.wav","fromCache":true,"duration":"2s"}})",
         QStringLiteral("TTS合成异常: ")},
        {"data that is no object", 200, R"({"success":true,"code":2000,"message":"ok","data":"http://x/a.wav"})",
         QStringLiteral("TTS合成异常: ")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case logs under the same tags, so what the logger remembers of the previous case
        // could make it drop this one's line.
        LogUtils::resetFilters();
        // Taken before the request, so that the check for a missing success line sees the output
        // of this case alone.
        const qint64 before = logSize();
        answer(c.body, c.status);
        EXPECT_FALSE(synthesize(QStringLiteral("привет")).has_value());
        const QString log = logText(before);
        EXPECT_TRUE(log.contains(c.line)) << log.toStdString();
        EXPECT_FALSE(log.contains(QStringLiteral("TTS合成成功")));
    }
}
