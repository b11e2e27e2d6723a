/*
 * Gives store tests a signed-in controller, the catalogue it loads and counters for what it
 * causes. A test first shapes the backend with serveCatalogue, book and bean, then calls store(),
 * which builds the controller on first use and waits for its first load. Whatever that load should
 * meet must therefore be set before the call. Resetting the controller makes the next store()
 * start afresh.
 */
#pragma once

#include "signed_in_feature_test.h"

#include "modules/vocabulary_store/store/vocabulary_store_controller.h"

#include "container.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <chrono>
#include <memory>

// The store on the stand-in backend with the fixture account signed in. Toasts are recorded as
// "kind:message"; dialogs go to a stand-in host.
class StoreTest : public zt::SignedInFeatureTest
{
protected:
    void SetUp() override
    {
        zt::SignedInFeatureTest::SetUp();
        attachDialogHost();
    }
    // The controller goes first, while the backend and the account of the base fixture still
    // stand.
    void TearDown() override
    {
        controller.reset();
        zt::SignedInFeatureTest::TearDown();
    }
    void settle(std::chrono::milliseconds span = std::chrono::milliseconds(300)) { zt::SignedInFeatureTest::settle(span); }

    // Answers the catalogue with `beans` (the envelope's data) from now on.
    void serveCatalogue(const QJsonArray &beans, int code = 2000)
    {
        // The success flag follows the code: 2000 gives true, while 5000 gives false with the same
        // message and data.
        const QByteArray body = QJsonDocument(QJsonObject{{"success", code == 2000}, {"code", code}, {"message", "ok"}, {"data", beans}})
                                    .toJson(QJsonDocument::Compact);
        backend.replaceRoute(QStringLiteral("POST"), QStringLiteral("/api/wordbooks/allWordbooks"),
                         [body](const zt::RecordedRequest &) { return zt::StandInReply::json(body); });
    }
    // A listed book "b<n>" of `category`.
    static QJsonObject book(int n, const QString &category = QStringLiteral("动物"))
    {
        return {{"wordbookId", QStringLiteral("b%1").arg(n)}, {"title", QStringLiteral("词书%1").arg(n)},
                {"category", category}, {"isPublic", 1}, {"reviewStatus", "approved"}, {"wordCount", 10}};
    }
    static QJsonObject bean(const QString &category, const QJsonArray &books) { return {{"category", category}, {"wordbooks", books}}; }

    // A started store controller with its first load done.
    VocabularyStoreController &store()
    {
        if (!controller) {
            controller = std::make_unique<VocabularyStoreController>();
            // Both hooks are set before onInit, which starts the first load and may already need a
            // seed.
            controller->shuffleSeed = [this] { return ++seed; };
            controller->refreshVocabularyTab = [this] { ++tabRefreshes; };
            controller->onInit();
            settle();
        }
        return *controller;
    }
    static QStringList ids(const QList<Wordbook> &books)
    {
        QStringList list;
        // A book without an id still takes its place, as an empty string, so sizes and positions
        // match the input.
        for (const Wordbook &b : books)
            list << b.wordbookId.value_or(QString());
        return list;
    }
    int catalogueRequests() const
    {
        int count = 0;
        for (const auto &request : backend.requests())
            count += request.path == QLatin1String("/api/wordbooks/allWordbooks") ? 1 : 0;
        return count;
    }

    std::unique_ptr<VocabularyStoreController> controller;
    quint64 seed = 0;
    int tabRefreshes = 0;
};
