#pragma once

#include "feature_test.h"

#include "base/api/api.h"
#include "utils/toast_utils.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <chrono>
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
        ToastUtils::resetForTest();
        ToastCenter::instance().attach(&m_toastHost);
        m_toasts = std::make_unique<QSignalSpy>(&ToastCenter::instance(), &ToastCenter::toastRequested);
    }
    void TearDown() override
    {
        // Held replies are let go while the client still exists, so no call outlives it.
        if (backend.heldCount() > 0) {
            backend.releaseHeld();
            zt::runUntil([] { return false; }, std::chrono::milliseconds(300));
        }
        ToastCenter::instance().detach(&m_toastHost);
        zt::FeatureTest::TearDown();
    }

    // Runs a call to its end, moving the fake clock while it waits. Answers what it threw as text
    // in `error` (empty when it completed).
    template<typename T>
    std::optional<T> drive(QCoro::Task<T> task, QString *error = nullptr)
    {
        auto pending = zt::start(std::move(task));
        for (int i = 0; i < 3000 && !pending->done; ++i)
            if (!zt::runUntil([&] { return pending->done; }, std::chrono::milliseconds(20)))
                time.advance(std::chrono::milliseconds(100));
        EXPECT_TRUE(pending->done);
        if (error)
            *error = pending->error;
        else
            EXPECT_TRUE(pending->error.isEmpty()) << pending->error.toStdString();
        return pending->value;
    }

    // Every request to `path` is answered with `body` and `status`.
    void reply(const QString &method, const QString &path, const QByteArray &body, int status = 200,
               const QByteArray &contentType = "application/json")
    {
        backend.addRoute(method, path, [=](const zt::RecordedRequest &) {
            return zt::StandInReply{status, body, contentType};
        });
    }

    QJsonObject lastBody(const QString &path) const
    {
        const auto request = backend.lastFor(path);
        return request ? QJsonDocument::fromJson(request->body).object() : QJsonObject();
    }

    QStringList toastMessages() const
    {
        QStringList out;
        for (const auto &args : *m_toasts)
            out << args.at(0).toMap().value(QStringLiteral("message")).toString();
        return out;
    }
    void clearToasts()
    {
        m_toasts->clear();
        ToastUtils::resetForTest();
    }

private:
    QObject m_toastHost;
    std::unique_ptr<QSignalSpy> m_toasts;
};
