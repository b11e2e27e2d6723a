#pragma once

#include "signed_in_feature_test.h"

#include "modules/custom_wordbook/custom_wordbook_controller.h"

#include "container.h"
#include "router.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <chrono>

// The custom word-book views on the stand-in backend with the fixture account signed in. Toasts
// are recorded as "kind:message"; dialogs are shown to a stand-in host and answered by the test.
class CustomWordbookTest : public zt::SignedInFeatureTest
{
protected:
    void SetUp() override
    {
        zt::SignedInFeatureTest::SetUp();
        attachDialogHost();
    }

    // The registered custom word-book controller with its first load done.
    CustomWordbookController &controller()
    {
        if (!m_controller) {
            m_controller = &CustomWordbookController::registerOnce();
            m_controller->navigateBack = [this] { ++backs; };
            settle();
        }
        return *m_controller;
    }

    QJsonObject post(const QString &path, const QJsonObject &body)
    {
        auto call = httpUtils().post<Json>(path, PostBody(Json::parse(QJsonDocument(body).toJson().toStdString())));
        const HttpResponse<Json> response = drive(std::move(call));
        return response.data ? QJsonDocument::fromJson(QByteArray::fromStdString(response.data->dump())).object() : QJsonObject();
    }
    // A book of the fixture user with the first `words` search results of "слово"-free words.
    QString makeBook(const QString &title, int words, bool makePublic = false)
    {
        const QJsonObject created = post(QStringLiteral("/api/wordbooks/create"), {{"title", title}, {"isPublic", 0}});
        const QString id = created["data"]["wordbookId"].toString();
        if (words > 0) {
            QJsonArray ids;
            for (const QString &wordId : wordIds(words))
                ids.append(wordId);
            post(QStringLiteral("/api/wordbooks/addWords"), {{"wordbookId", id}, {"wordIds", ids}});
        }
        if (makePublic)
            post(QStringLiteral("/api/wordbooks/update"), {{"wordbookId", id}, {"isPublic", 1}});
        return id;
    }
    // The first `count` word ids of the shared word data.
    QStringList wordIds(int count);

    QJsonObject lastBodyTo(const QString &path) const
    {
        const auto request = backend.lastFor(path);
        return request ? QJsonDocument::fromJson(request->body).object() : QJsonObject();
    }
    QVariantMap dialog() const { return DialogCenter::instance().current(); }
    void answerDialog(const QVariant &answer)
    {
        DialogCenter::instance().finish(dialog().value(QStringLiteral("id")).toInt(), answer);
        settle(std::chrono::milliseconds(200));
    }
    bool toasted(const QString &entry) const { return toasts.contains(entry); }

    int backs = 0;

private:
    CustomWordbookController *m_controller = nullptr;
};
