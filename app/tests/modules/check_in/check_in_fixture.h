#pragma once

#include "signed_in_feature_test.h"

#include "base/api/check_in_api.h"
#include "modules/check_in/check_in_controller.h"
#include "snackbar.h"

#include "container.h"
#include "stand_in_store.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <functional>

// A signed-in feature test for the check-in screens: the stand-in on the test's clock, the
// snackbars recorded from a clean start, and replies the test may put in place path by path.
class CheckInFixture : public zt::SignedInFeatureTest
{
protected:
    void SetUp() override
    {
        SignedInFeatureTest::SetUp();
        backend.store().setClock([this] { return time.clock.nowMs(); });
        Snackbar::instance().resetForTest();
    }
    void answer(const QString &path, std::function<QJsonValue(const zt::RecordedRequest &)> reply)
    {
        backend.replaceRoute(QStringLiteral("POST"), path, [reply](const zt::RecordedRequest &request) {
            const QJsonValue value = reply(request);
            if (value.isNull())
                return zt::StandInReply::json(QByteArray());
            return zt::StandInReply::json(value.isArray() ? QJsonDocument(value.toArray()).toJson() : QJsonDocument(value.toObject()).toJson());
        });
    }
    void answer(const QString &path, const QJsonValue &value)
    {
        answer(path, [value](const zt::RecordedRequest &) { return value; });
    }
    static QJsonObject ok(const QJsonValue &data, int code = 2000)
    {
        return {{"success", true}, {"code", code}, {"message", "ok"}, {"data", data}};
    }
    // Runs `task` to its end, moving the clock while it waits: its value, none when it threw.
    template<typename T>
    std::optional<T> drive(QCoro::Task<T> task)
    {
        QString error;
        return FeatureTest::drive(std::move(task), &error);
    }
    using SignedInFeatureTest::driveVoid;

    // The day's learning, reported as the learning tracker reports it.
    void report(int words, int minutes)
    {
        CheckInApi api;
        const auto reply = drive(api.updateLearningData(words, minutes));
        ASSERT_TRUE(reply && reply->data);
        ASSERT_EQ((*reply->data)["code"], 2000);
    }
    CheckInController *controller() { return zf::Container::instance().tryFind<CheckInController>(); }
    QString lastSnackbar() const
    {
        const auto &last = Snackbar::instance().last();
        return last ? last->title + u'|' + last->message : QString();
    }
};
