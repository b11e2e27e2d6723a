#pragma once

#include "feature_test.h"
#include "toast_recorder.h"

#include "base/api/api.h"
#include "base/http_utils.h"
#include "utils/toast_utils.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>

// The dictionary clients against canned replies on the stand-in backend, which also stands in for
// the language-analysis host. Calls run while the fake clock moves, so the HTTP client's retries
// and time-outs take no real time; toasts are recorded.
class DictionaryClientsTest : public zt::FeatureTest
{
protected:
    void SetUp() override
    {
        zt::FeatureTest::SetUp();
        Api::settings().languageAnalysisBaseUrl = backend.baseUrl();
        m_toasts = std::make_unique<zt::ToastRecorder>();
    }
    void TearDown() override
    {
        // Held replies are let go while the client still exists, so no call outlives it.
        if (backend.heldCount() > 0) {
            backend.releaseHeld();
            zt::runUntil([] { return false; }, std::chrono::milliseconds(300));
        }
        if (m_tokenReplaced)
            httpUtils().identity.sessionToken = m_savedToken;
        m_toasts.reset();
        zt::FeatureTest::TearDown();
    }

    // Every request to `path` is answered with `body` and `status`.
    void reply(const QString &method, const QString &path, const QByteArray &body, int status = 200,
               const QByteArray &contentType = "application/json")
    {
        backend.replaceRoute(method, path, [=](const zt::RecordedRequest &) {
            return zt::StandInReply{status, body, contentType};
        });
    }

    QJsonObject lastBody(const QString &path) const
    {
        const auto request = backend.lastFor(path);
        return request ? QJsonDocument::fromJson(request->body).object() : QJsonObject();
    }

    // From here on every request fails before it goes out, with a failure that is no
    // std::exception (thrown while its headers are made); undone when the test ends.
    void failRequestsWithANonStandardError()
    {
        if (!m_tokenReplaced)
            m_savedToken = httpUtils().identity.sessionToken;
        m_tokenReplaced = true;
        httpUtils().identity.sessionToken = []() -> QString { throw 42; };
    }

    QStringList toastMessages() const { return m_toasts->messages(); }
    void clearToasts() { m_toasts->reset(); }

private:
    std::unique_ptr<zt::ToastRecorder> m_toasts;
    std::function<QString()> m_savedToken;
    bool m_tokenReplaced = false;
};
