#pragma once

#include "signed_in_feature_test.h"
#include "speech_stack.h"

#include "base/api/vocabulary_api.h"
#include "modules/listening_training/listening_study_settings.h"
#include "modules/listening_training/listening_training_controller.h"
#include "modules/listening_training/listening_training_service.h"

#include "container.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <chrono>
#include <functional>

// The fixture account signed in on the stand-in, with the speech services and the route's
// binding run; the service is seeded, so shuffles and template sentences repeat.
class ListeningTest : public zt::SignedInFeatureTest
{
protected:
    explicit ListeningTest(QSize size = QSize(420, 760)) : zt::SignedInFeatureTest(size) {}

    static inline const QString homeBook = QStringLiteral("66f1a3c0b2d4e6f8a0c2e402");

    void SetUp() override
    {
        zt::SignedInFeatureTest::SetUp();
        ASSERT_TRUE(speech.install(*sp));
        auto &container = zf::Container::instance();
        service = container.put(std::make_unique<ListeningTrainingService>(7u));
    }

    // A started controller, its books loaded.
    ListeningTrainingController *started()
    {
        auto &container = zf::Container::instance();
        controller = container.put(std::make_unique<ListeningTrainingController>());
        settle();
        return controller;
    }
    // `words` ({id, word, translation, examples?, exampleTranslation?}) as the reply of
    // every learning-words request; held until released when `hold` is set.
    void serveWords(const QJsonArray &words, int total = -1, bool hold = false)
    {
        const QJsonObject data{{QStringLiteral("words"), words}, {QStringLiteral("totalCount"), total < 0 ? words.size() : total}};
        const QJsonObject reply{{QStringLiteral("code"), 2000}, {QStringLiteral("message"), QStringLiteral("ok")},
                                {QStringLiteral("data"), data}};
        backend.setFault(VocabularyApi::learningWordsPath,
                         zt::StandInFault{.body = QJsonDocument(reply).toJson(QJsonDocument::Compact), .hold = hold});
    }
    static QJsonObject word(const QString &id, const QString &text, const QString &translation,
                            const QString &example = {}, const QString &exampleTranslation = {})
    {
        QJsonObject object{{QStringLiteral("id"), id}, {QStringLiteral("word"), text}, {QStringLiteral("translation"), translation}};
        if (!example.isEmpty())
            object.insert(QStringLiteral("examples"), example);
        if (!exampleTranslation.isEmpty())
            object.insert(QStringLiteral("exampleTranslation"), exampleTranslation);
        return object;
    }
    // Picks the book and starts; answers whether a session runs.
    bool startOn(const QString &bookId)
    {
        controller->selectWordbookById(bookId);
        driveVoid(controller->startTraining());
        return controller->isTraining();
    }
    // Runs the event loop and the fake clock for `span` of fake time, in 10 ms steps.
    void pass(std::chrono::milliseconds span)
    {
        for (auto left = span; left.count() > 0; left -= std::chrono::milliseconds(10)) {
            zt::runUntil([] { return false; }, std::chrono::milliseconds(2));
            time.advance(std::chrono::milliseconds(10));
        }
        zt::processEvents();
    }
    bool waitFor(const std::function<bool()> &done, int rounds = 300)
    {
        for (int i = 0; i < rounds && !done(); ++i)
            if (!zt::runUntil(done, std::chrono::milliseconds(10)))
                time.advance(std::chrono::milliseconds(10));
        return done();
    }

    zt::SpeechStack speech;
    ListeningTrainingService *service = nullptr;
    ListeningTrainingController *controller = nullptr;
};
