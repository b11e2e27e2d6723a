#pragma once

#include "../favorites/favorites_fixture.h"
#include "toast_recorder.h"

#include "base/api/api.h"
#include "global/services/auth_service.h"
#include "global/services/user_manager.h"
#include "modules/dictionary/controllers/dictionary_result_controller.h"
#include "modules/dictionary/dictionary_binding.h"
#include "modules/dictionary/dictionary_controller.h"
#include "modules/dictionary/managers/dictionary_study_settings.h"
#include "utils/toast_utils.h"

#include "base/http_utils.h"
#include "container.h"
#include "folders.h"

#include <QDir>
#include <QFile>

#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

#include <chrono>
#include <memory>

// Study settings with the switches a test chooses.
class FakeStudySettings : public DictionaryStudySettings
{
public:
    bool rootAnalysis = false;
    bool qianyiX = true;
    bool bkrs = true;
    bool isRootAnalysisEnabled() const override { return rootAnalysis; }
    bool isQianyiXTabEnabled() const override { return qianyiX; }
    bool isBkrsTabEnabled() const override { return bkrs; }
};

// The dictionary's tests: the stand-in backend answers the dictionary search, the case relation
// and the language-analysis host's morphology paths from canned replies keyed by word (a word
// without a reply gets an empty answer); the fixture account is signed in (as the favourites'
// tests sign it in) and the login flag is on; toasts are recorded.
class DictionaryTest : public FavoritesTest
{
protected:
    static constexpr auto morphPrefix = "/api/morph/";

    void SetUp() override
    {
        FavoritesTest::SetUp();
        auth = zf::Container::instance().put<AuthService>(std::make_unique<AuthService>());
        auth->isLoggedIn.setValue(true);
        Api::settings().languageAnalysisBaseUrl = backend.baseUrl();

        toasts = std::make_unique<zt::ToastRecorder>();

        backend.replaceRoute(QStringLiteral("POST"), QStringLiteral("/api/dictionary/search"), [this](const auto &request) {
            const QString keyword = QJsonDocument::fromJson(request.body).object().value(QStringLiteral("keyword")).toString();
            return zt::StandInReply::json(searchReplies.value(keyword, R"({"success":true,"code":2000,"data":[]})"));
        });
        backend.replaceRoute(QStringLiteral("POST"), QStringLiteral("/api/ai/case-relation"), [this](const auto &request) {
            const QString word = QJsonDocument::fromJson(request.body).object().value(QStringLiteral("russianWord")).toString();
            return zt::StandInReply::json(caseRelations.value(word, R"({"success":true,"code":2000})"));
        });
        for (const char *path : {"smart-analysis", "declension", "adjective-declension", "verb-conjugation",
                                 "root-aspect-analysis", "spell-check"}) {
            const QString full = QLatin1String(morphPrefix) + QLatin1String(path);
            backend.replaceRoute(QStringLiteral("GET"), full, [this, full](const auto &request) {
                const QString word = request.query.queryItemValue(QStringLiteral("word"), QUrl::FullyDecoded);
                return zt::StandInReply::json(morphReplies.value(full + u'|' + word, "[]"));
            });
        }
    }
    void TearDown() override
    {
        toasts.reset();
        FavoritesTest::TearDown();
    }

    // The controller as the route's binding registers it, started.
    DictionaryController &controller()
    {
        if (!m_controller) {
            DictionaryBinding().dependencies();
            m_controller = zf::Container::instance().find<DictionaryController>();
            settle();
        }
        return *m_controller;
    }

    // A hit (no detailed content, so its entry is always fetched by word) answering `word`.
    void hit(const QString &word, qint64 id, const QString &translation, const QString &partOfSpeech)
    {
        hits(word, {hitJson(word, id, translation, partOfSpeech)});
    }
    void hits(const QString &keyword, const QList<QByteArray> &items)
    {
        QByteArray data;
        for (const auto &item : items)
            data += (data.isEmpty() ? "" : ",") + item;
        searchReplies.insert(keyword, R"({"success":true,"code":2000,"data":[)" + data + "]}");
    }
    static QByteArray hitJson(const QString &word, qint64 id, const QString &translation, const QString &partOfSpeech)
    {
        QJsonObject hit{{QStringLiteral("id"), id},
                        {QStringLiteral("queryWord"), word},
                        {QStringLiteral("translation"), translation}};
        if (!partOfSpeech.isEmpty())
            hit.insert(QStringLiteral("partOfSpeech"), partOfSpeech);
        return QJsonDocument(hit).toJson(QJsonDocument::Compact);
    }
    void morph(const QString &path, const QString &word, const QByteArray &reply)
    {
        morphReplies.insert(QLatin1String(morphPrefix) + path + u'|' + word, reply);
    }
    // A smart analysis of `word` with the part of speech `pos` and its normal form.
    void smartAnalysis(const QString &word, const QString &pos)
    {
        morph(QStringLiteral("smart-analysis"), word,
              QStringLiteral(R"({"input":"%1","primary_pos":"%2","analysis":{"normal_forms":{"normal_forms":["%1"]}}})")
                  .arg(word, pos)
                  .toUtf8());
    }

    // Requests to `path` about `word` (its query "word" or a body naming it).
    int requestsTo(const QString &path, const QString &word) const
    {
        int count = 0;
        for (const auto &request : backend.requests()) {
            if (request.path == path && (request.query.queryItemValue(QStringLiteral("word"), QUrl::FullyDecoded) == word ||
                                         QString::fromUtf8(request.body).contains(word)))
                ++count;
        }
        return count;
    }
    using FavoritesTest::requestsTo;

public:
    using FavoritesTest::drive;
    void run(QCoro::Task<void> task) { driveVoid(std::move(task)); }
    // Lets scheduled follow-up work and its requests finish.
    void settle(std::chrono::milliseconds span = std::chrono::milliseconds(300))
    {
        for (auto passed = std::chrono::milliseconds(0); passed < span; passed += std::chrono::milliseconds(20)) {
            zt::runUntil([] { return false; }, std::chrono::milliseconds(15));
            time.advance(std::chrono::milliseconds(20));
        }
    }

    // Turns the preferences file into a folder, so every later save fails.
    void breakPreferencesStore()
    {
        const QString path = zf::Folders::support() + QStringLiteral("/preferences.json");
        QFile::remove(path);
        ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/blocked")));
    }

    QStringList toastMessages() const { return toasts->messages(); }

    AuthService *auth = nullptr;
    std::unique_ptr<zt::ToastRecorder> toasts;
    QHash<QString, QByteArray> searchReplies;
    QHash<QString, QByteArray> caseRelations;
    QHash<QString, QByteArray> morphReplies;

private:
    DictionaryController *m_controller = nullptr;
};
