#pragma once

#include "signed_in_feature_test.h"

#include "vocabulary_state.h"

#include "modules/vocabulary_store/word_list/wordbook_words_controller.h"

#include "container.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

#include <chrono>
#include <memory>

// A book's word list on the stand-in backend with the fixture account signed in. Books of any
// size are put in place as the user's own; toasts are recorded as "kind:message" and dialogs go
// to a stand-in host that the test answers.
class WordListTest : public zt::SignedInFeatureTest
{
protected:
    void TearDown() override
    {
        if (controller)
            controller->onClose();
        controller.reset();
        zt::SignedInFeatureTest::TearDown();
    }

    // The controller of a book, started as its route would start it, with page 1 loaded.
    WordbookWordsController &open(const QString &bookId)
    {
        controller = std::make_unique<WordbookWordsController>(bookId);
        controller->onInit();
        settleLoads();
        return *controller;
    }
    // Settles once the list's loads have answered: on a busy machine a reply on loopback can take
    // longer than settle()'s few turns of the event loop.
    void settleLoads()
    {
        zt::runUntil([this] { return !controller || (!controller->isLoading() && !controller->isLoadingMore()); });
        settle();
    }
    // A book of `count` words ("w1" ...), the words cycling through a short list of real ones.
    QString putBook(const QString &title, int count)
    {
        static const QStringList russian{QStringLiteral("дом"),   QStringLiteral("книга"), QStringLiteral("вода"),
                                         QStringLiteral("город"), QStringLiteral("друг"),  QStringLiteral("окно"),
                                         QStringLiteral("стол"),  QStringLiteral("море"),  QStringLiteral("хлеб")};
        static const QStringList chinese{QStringLiteral("房子"), QStringLiteral("书"),   QStringLiteral("水"),
                                         QStringLiteral("城市"), QStringLiteral("朋友"), QStringLiteral("窗户"),
                                         QStringLiteral("桌子"), QStringLiteral("海"),   QStringLiteral("面包")};
        const QString id = QStringLiteral("book-") + QString::number(++m_books);
        QJsonArray words;
        for (int i = 1; i <= count; ++i)
            words.append(QJsonObject{{"wordId", QStringLiteral("w%1").arg(i)},
                                     {"word", russian[(i - 1) % russian.size()]},
                                     {"translation", chinese[(i - 1) % chinese.size()]},
                                     {"difficulty", QStringLiteral("初级")}});
        zt::vocabularyStateOf(backend).putBook(
            QJsonObject{{"wordbookId", id}, {"title", title}, {"difficulty", QStringLiteral("初级")}, {"isPublic", 0}},
            words, fixtureUserNumber);
        return id;
    }

    int wordPageRequests() const { return backend.countFor(QStringLiteral("/api/wordbooks/words")); }
    bool toasted(const QString &entry) const { return toasts.contains(entry); }

    std::unique_ptr<WordbookWordsController> controller;

private:
    int m_books = 0;
};
